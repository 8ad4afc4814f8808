#!/usr/bin/env python3
"""Checks the far2l plugin folder and its archive: the language and help
files as far2l reads them (UTF-8 without a byte-order mark, LF, the header
far2l picks them by, every message id), the same messages as the 3.x files
and far2l's own help,
the plugin's dynamic symbols (exactly its five exports, nothing undefined
but the C library's, none newer than glibc 2.28), and the archive holding
exactly the folder.

CMake passes the paths in the environment:
  QUIMBRAL_MESSAGE_IDS  the header of the message ids written from lang/,
                        build/native/generated/module/messages.h
  QUIMBRAL_DIST2L       the plugin folder, build/native/dist2l/quimbral
  QUIMBRAL_ARCHIVE2L    its archive
  QUIMBRAL_LANG_UTF8    the 3.x files of the same tree, build/native/lang/utf8
  QUIMBRAL_LANG_FAR2L   the far2l files as written, build/native/lang/far2l
  QUIMBRAL_LINKED2L     the plugin as linked, with its symbols
  QUIMBRAL_TREE         the build tree, installed by CMAKE_COMMAND
  QUIMBRAL_MACHINE      the machine the tree builds for (CMAKE_SYSTEM_PROCESSOR)
  QUIMBRAL_NM, QUIMBRAL_READELF  the tree's own tools, which read its objects
                        whatever the machine
"""
import os
import pathlib
import re
import subprocess
import shutil
import tarfile
import tempfile
import unittest


def env_path(name):
    value = os.environ.get(name)
    if not value:
        raise unittest.SkipTest(name + " is not set; run the test through CTest")
    return pathlib.Path(value)


LANGUAGES = [
    ("QuimbralEng", ".Language=English,English"),
    ("QuimbralRus", ".Language=Russian,Russian (Русский)"),
]
EXPORTS = {"GetMinFarVersionW", "SetStartupInfoW", "GetPluginInfoW", "OpenPluginW", "ConfigureW"}
SHIPPED = {"quimbral.far-plug-wide", "QuimbralEng.lng", "QuimbralRus.lng",
           "QuimbralEng.hlf", "QuimbralRus.hlf", "ReadMe.txt"}
# The template sets, as the repository's templates/ holds them.
TEMPLATES = pathlib.Path(__file__).resolve().parents[2] / "templates"
SHIPPED_TEMPLATES = {"templates/" + path.relative_to(TEMPLATES).as_posix()
                     for path in TEMPLATES.rglob("*") if path.is_file()}


# The ELF header's e_machine for each machine a tree builds for.
ELF_MACHINES = {"x86_64": 62, "amd64": 62, "aarch64": 183, "arm64": 183, "i386": 3, "i686": 3}


def elf_machine(image):
    """The e_machine of an ELF image, read in the byte order it declares."""
    if image[:4] != b"\x7fELF":
        return None
    order = "little" if image[5] == 1 else "big"
    return int.from_bytes(image[18:20], order)


def tool(name):
    return os.environ.get("QUIMBRAL_" + name.upper()) or name


def message_count():
    text = env_path("QUIMBRAL_MESSAGE_IDS").read_text()
    body = text[text.index("enum MessageId"):]
    names = re.findall(r"^\s*(Msg\w+)", body, re.M)
    return names.index("MsgCount")


class LanguageFilesTest(unittest.TestCase):
    def test_utf8_lf_and_their_header(self):
        dist = env_path("QUIMBRAL_DIST2L")
        for name, header in LANGUAGES:
            for extension in ("lng", "hlf"):
                with self.subTest(file=name + "." + extension):
                    data = (dist / (name + "." + extension)).read_bytes()
                    self.assertFalse(data.startswith(b"\xef\xbb\xbf"), "a byte-order mark")
                    self.assertNotIn(b"\r", data)
                    self.assertTrue(data.endswith(b"\n"))
                    text = data.decode("utf-8")
                    self.assertEqual(text.split("\n", 1)[0], header)

    def test_every_message_id(self):
        dist = env_path("QUIMBRAL_DIST2L")
        for name, _ in LANGUAGES:
            with self.subTest(file=name):
                lines = (dist / (name + ".lng")).read_text(encoding="utf-8").split("\n")
                messages = [line for line in lines if line.lstrip().startswith('"')]
                self.assertEqual(len(messages), message_count())

    def test_the_3x_messages_and_far2l_help(self):
        # The messages are the same in every build; the help is far2l's own,
        # written from the same source (tests/lang checks what it says).
        dist, utf8 = env_path("QUIMBRAL_DIST2L"), env_path("QUIMBRAL_LANG_UTF8")
        far2l = env_path("QUIMBRAL_LANG_FAR2L")
        for name, _ in LANGUAGES:
            with self.subTest(file=name + ".lng"):
                far3 = (utf8 / (name + ".lng")).read_bytes()[3:].replace(b"\r\n", b"\n")
                self.assertEqual((dist / (name + ".lng")).read_bytes(), far3)
            with self.subTest(file=name + ".hlf"):
                far3 = (utf8 / (name + ".hlf")).read_bytes()[3:].replace(b"\r\n", b"\n")
                shipped = (dist / (name + ".hlf")).read_bytes()
                self.assertEqual(shipped, (far2l / (name + ".hlf")).read_bytes())
                self.assertNotEqual(shipped, far3, "the Windows builds' help")


class PluginTest(unittest.TestCase):
    def symbols(self, path, *options):
        output = subprocess.run([tool("nm"), "-D", *options, str(path)], capture_output=True,
                                text=True, check=True).stdout
        return [line.split() for line in output.splitlines() if line.strip()]

    def test_exports_and_imports(self):
        for path in (env_path("QUIMBRAL_DIST2L") / "quimbral.far-plug-wide",
                     env_path("QUIMBRAL_LINKED2L")):
            with self.subTest(file=str(path)):
                defined = {fields[-1] for fields in self.symbols(path, "--defined-only")
                           if fields[-2] == "T"}
                self.assertEqual(defined, EXPORTS)
                for fields in self.symbols(path, "--undefined-only"):
                    if fields[0] == "w":
                        continue  # weak references the C runtime's start-up code leaves
                    self.assertRegex(fields[-1], r"@GLIBC_", "a symbol not of the C library")
                needed = subprocess.run([tool("readelf"), "-d", str(path)], capture_output=True,
                                        text=True, check=True).stdout
                self.assertEqual(re.findall(r"NEEDED.*\[(.*)\]", needed), ["libc.so.6"])

    def test_loads_on_glibc_2_28(self):
        # The oldest glibc of the systems far2l runs on (Debian 10, RHEL 8):
        # a symbol of a later version keeps the plugin from loading there.
        oldest = (2, 28)
        for path in (env_path("QUIMBRAL_DIST2L") / "quimbral.far-plug-wide",
                     env_path("QUIMBRAL_LINKED2L")):
            with self.subTest(file=str(path)):
                output = subprocess.run(["readelf", "--version-info", str(path)],
                                        capture_output=True, text=True, check=True).stdout
                versions = [tuple(int(part) for part in version.split("."))
                            for version in re.findall(r"Name: GLIBC_([0-9.]+)", output)]
                if not versions:
                    self.skipTest("no glibc symbol versions: built with another C library")
                self.assertLessEqual(max(versions), oldest,
                                     "needs GLIBC_" + ".".join(map(str, max(versions))))


class ArchiveTest(unittest.TestCase):
    def test_holds_exactly_the_folder(self):
        dist, archive = env_path("QUIMBRAL_DIST2L"), env_path("QUIMBRAL_ARCHIVE2L")
        self.assertEqual({p.name for p in dist.iterdir()}, SHIPPED | {"templates"})
        self.assertTrue(SHIPPED_TEMPLATES)
        for name in SHIPPED_TEMPLATES:
            self.assertEqual((dist / name).read_bytes(),
                             (TEMPLATES / name[len("templates/"):]).read_bytes(), name)
        with tarfile.open(archive) as tar:
            members = {m.name: m for m in tar.getmembers()}
            files = {name for name, m in members.items() if m.isfile()}
            self.assertEqual(files, {"quimbral/" + name for name in SHIPPED | SHIPPED_TEMPLATES})
            for name in SHIPPED | SHIPPED_TEMPLATES:
                self.assertEqual(tar.extractfile("quimbral/" + name).read(),
                                 (dist / name).read_bytes(), name)
            self.assertTrue(members["quimbral/quimbral.far-plug-wide"].mode & 0o111)

    def test_named_for_its_system_and_machine(self):
        archive = env_path("QUIMBRAL_ARCHIVE2L")
        machine = os.environ["QUIMBRAL_MACHINE"]
        self.assertRegex(archive.name,
                         r"^quimbral-\d+\.\d+\.\d+-far2l-(linux|macos|[a-z]+)-"
                         + re.escape(machine) + r"\.tar\.gz$")

    def test_plugin_of_the_trees_machine(self):
        # A cross-built tree ships the target's code, not this machine's.
        archive = env_path("QUIMBRAL_ARCHIVE2L")
        expected = ELF_MACHINES[os.environ["QUIMBRAL_MACHINE"]]
        with tarfile.open(archive) as tar:
            image = tar.extractfile("quimbral/quimbral.far-plug-wide").read()
        self.assertEqual(elf_machine(image), expected)


def folder_files(folder):
    """Each file below the folder, by its path in it: its bytes and mode."""
    return {str(path.relative_to(folder)): (path.read_bytes(), path.stat().st_mode & 0o777)
            for path in folder.rglob("*") if path.is_file()}


class InstallTest(unittest.TestCase):
    def install(self, prefix, *component):
        subprocess.run([os.environ.get("CMAKE_COMMAND", "cmake"), "--install",
                        str(env_path("QUIMBRAL_TREE")), "--prefix", str(prefix), *component],
                       capture_output=True, text=True, check=True)

    def test_the_folder_where_far2l_looks_and_the_archives(self):
        dist = env_path("QUIMBRAL_DIST2L")
        shipped = {"quimbral/" + name: files for name, files in folder_files(dist).items()}
        with tempfile.TemporaryDirectory() as scratch:
            scratch = pathlib.Path(scratch)
            # (what is installed, where below the prefix the folder lands)
            for component, below in (([], "lib/far2l/Plugins"), (["--component", "far2l"], "")):
                with self.subTest(component=component or "all"):
                    prefix = scratch / (component[-1] if component else "all")
                    self.install(prefix, *component)
                    self.assertEqual(folder_files(prefix), {
                        str(pathlib.PurePosixPath(below, name)): files
                        for name, files in shipped.items()})
                    shutil.rmtree(prefix)
            with tarfile.open(env_path("QUIMBRAL_ARCHIVE2L")) as tar:
                tar.extractall(scratch / "archive")
            self.assertEqual(folder_files(scratch / "archive"), shipped)


if __name__ == "__main__":
    unittest.main()
