"""Checks the language and help files as the host reads them, and the
plugin folder and ZIP that users install.

CMake passes the paths in the environment:
  QUIMBRAL_SOURCE_DIR  the source tree (lang/, plugin/messages.h, the code)
  QUIMBRAL_BUILD_DIR   the build tree (CMakeCache.txt, where cpack runs)
  QUIMBRAL_DIST        the plugin folder, build/dist/quimbral
  QUIMBRAL_CPACK       the cpack program
  QUIMBRAL_CONFIG      the build configuration given to cpack
"""

import os
import pathlib
import re
import subprocess
import unittest
import zipfile


def env_path(name):
    value = os.environ.get(name)
    if not value:
        raise unittest.SkipTest(name + " is not set; run the test through CTest")
    return pathlib.Path(value)


# Each file shipped with the texts: its code page and its first line.
LANGUAGE_FILES = [
    ("QuimbralEng.lng", "ascii", ".Language=English,English"),
    ("QuimbralRus.lng", "cp866", ".Language=Russian,Russian (Русский)"),
]
HELP_FILES = [
    ("QuimbralEng.hlf", "ascii", ".Language=English,English"),
    ("QuimbralRus.hlf", "cp866", ".Language=Russian,Russian (Русский)"),
]

# The files of the plugin folder, and so of the ZIP's quimbral/ folder.
SHIPPED_FILES = {
    "quimbral.dll",
    "QuimbralEng.lng", "QuimbralRus.lng",
    "QuimbralEng.hlf", "QuimbralRus.hlf",
    "file_id.diz", "ReadMe.txt",
}

# Texts shown together in one dialog or box, where hotkeys must differ, and
# whether each of them needs a hotkey.
HOTKEY_GROUPS = [
    ("new module dialog", [("MsgTypeGroup", False), ("MsgTypeC", True), ("MsgTypeCpp", True)]),
    ("replace question", [("MsgReplaceButton", True), ("MsgCancelButton", True)]),
]

# Texts that may be empty: the warning box's filler line.
MAY_BE_EMPTY = {"MsgFillerLine"}

ESCAPES = {"\\": "\\", '"': '"', "n": "\n", "r": "\r", "t": "\t"}

CYRILLIC = re.compile("[\u0400-\u04ff]")


def check_crlf(test, name, data):
    """Every line ends with CR LF: no bare LF, no bare CR, none missing."""
    pairs = data.count(b"\r\n")
    test.assertEqual(data.count(b"\n"), pairs, name + ": LF without CR")
    test.assertEqual(data.count(b"\r"), pairs, name + ": CR without LF")
    test.assertTrue(data.endswith(b"\r\n"), name + ": last line has no line end")


def decode_in_code_page(test, name, data, codec):
    """Decodes the file as the host would and checks it is in its code page."""
    if codec == "ascii":
        bad = sorted({b for b in data if b >= 0x80 or (b < 0x20 and b not in (0x0D, 0x0A))})
        test.assertEqual(bad, [], name + ": bytes outside printable ASCII")
        return data.decode("ascii")
    with test.assertRaises(UnicodeDecodeError, msg=name + " decodes as UTF-8"):
        data.decode("utf-8")
    text = data.decode(codec)
    test.assertRegex(text, CYRILLIC, name + ": no Cyrillic text")
    return text


def parse_language_file(text):
    """The host's reading: only lines starting with a quote are messages, in
    order; a message runs to the last quote of its line. Returns the texts
    and a list of problems (an unclosed line, an unknown escape, a quote
    that is not escaped)."""
    messages, problems = [], []
    for number, line in enumerate(text.split("\r\n"), 1):
        if not line.startswith('"'):
            continue
        end = line.rfind('"')
        if end == 0:
            problems.append("line %d: message not closed" % number)
            continue
        if line[end + 1:].strip():
            problems.append("line %d: text after the closing quote" % number)
        body, out, i = line[1:end], [], 0
        while i < len(body):
            char = body[i]
            if char == "\\":
                following = body[i + 1:i + 2]
                if following not in ESCAPES:
                    problems.append("line %d: unknown escape \\%s" % (number, following))
                    out.append(char)
                    i += 1
                    continue
                out.append(ESCAPES[following])
                i += 2
                continue
            if char == '"':
                problems.append("line %d: quote inside the message not escaped" % number)
            out.append(char)
            i += 1
        messages.append("".join(out))
    return messages, problems


def parse_message_enum(header_text):
    """The names of enum MessageId in order, up to MsgCount."""
    body = re.search(r"enum\s+MessageId\s*\{(.*?)\}", header_text, re.S)
    if not body:
        raise AssertionError("enum MessageId not found in plugin/messages.h")
    text = re.sub(r"//[^\n]*|/\*.*?\*/", "", body.group(1), flags=re.S)
    names, next_value = {}, 0
    for entry in filter(None, (item.strip() for item in text.split(","))):
        name, value = (piece.strip() for piece in (entry.split("=", 1) + [""])[:2])
        if value:
            next_value = int(value, 0)
        if name == "MsgCount":
            return names, next_value
        names[name] = next_value
        next_value += 1
    raise AssertionError("MsgCount missing from enum MessageId")


# Headers that use no message: the enum itself, and the host's declarations
# (whose GetMsg parameter is named MsgId).
NOT_USING_MESSAGES = {"messages.h", "far_api.h"}


def message_names_used(source_dir):
    """Every Msg... name that the plugin's code mentions, with where."""
    used = {}
    for folder in ("plugin", "module", "settings"):
        for path in sorted((source_dir / folder).rglob("*")):
            if path.suffix not in (".c", ".cpp", ".h") or path.name in NOT_USING_MESSAGES:
                continue
            for name in re.findall(r"\bMsg[A-Z]\w*", path.read_text(errors="replace")):
                used.setdefault(name, path.relative_to(source_dir).as_posix())
    return used


def hotkey(text):
    """The hotkey characters marked in a text ('&' before each); a doubled
    '&&' stands for the character itself and marks nothing."""
    return re.findall(r"&(.)", text.replace("&&", ""))


class LanguageFileTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.source = env_path("QUIMBRAL_SOURCE_DIR")
        header = (cls.source / "plugin" / "messages.h").read_text()
        cls.ids, cls.count = parse_message_enum(header)

    def files(self):
        for name, codec, first_line in LANGUAGE_FILES:
            data = (self.source / "lang" / name).read_bytes()
            yield name, codec, first_line, data

    def messages(self, name, codec, data):
        text = decode_in_code_page(self, name, data, codec)
        messages, problems = parse_language_file(text)
        self.assertEqual(problems, [], name)
        return text, messages

    def test_format_and_code_page(self):
        for name, codec, first_line, data in self.files():
            with self.subTest(file=name):
                check_crlf(self, name, data)
                text, messages = self.messages(name, codec, data)
                self.assertEqual(text.split("\r\n", 1)[0], first_line)
                if codec != "ascii":
                    self.assertTrue(any(CYRILLIC.search(m) for m in messages),
                                    name + ": no message in Cyrillic")

    def test_every_id_has_its_message(self):
        self.assertEqual(sorted(self.ids.values()), list(range(self.count)),
                         "the ids of enum MessageId are not 0 .. MsgCount-1")
        used = message_names_used(self.source)
        self.assertIn("MsgMenuEntry", used, "no message use found in the code")
        for used_name, where in sorted(used.items()):
            with self.subTest(name=used_name):
                self.assertIn(used_name, self.ids, where + " uses an id missing from the enum")
        for name, codec, _, data in self.files():
            with self.subTest(file=name):
                _, messages = self.messages(name, codec, data)
                self.assertEqual(len(messages), self.count,
                                 name + ": message lines and enum MessageId differ in count")
                for id_name, index in sorted(self.ids.items(), key=lambda item: item[1]):
                    if id_name not in MAY_BE_EMPTY and index < len(messages):
                        self.assertTrue(messages[index].strip(),
                                        "%s: %s (id %d) is empty" % (name, id_name, index))

    def test_hotkeys(self):
        for name, codec, _, data in self.files():
            _, messages = self.messages(name, codec, data)
            self.assertEqual(len(messages), self.count, name + ": message lines and enum MessageId differ in count")
            for group, members in HOTKEY_GROUPS:
                with self.subTest(file=name, group=group):
                    keys = {}
                    for id_name, needs_key in members:
                        text = messages[self.ids[id_name]]
                        marks = hotkey(text)
                        self.assertLessEqual(len(marks), 1, "%s: %r has several hotkeys" % (id_name, text))
                        if needs_key:
                            self.assertEqual(len(marks), 1, "%s: %r has no hotkey" % (id_name, text))
                        for key in marks:
                            self.assertFalse(key.isspace(), "%s: %r marks a space" % (id_name, text))
                            other = keys.setdefault(key.lower(), id_name)
                            self.assertEqual(other, id_name, "%s and %s share hotkey %r" % (other, id_name, key))


class HelpFileTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.source = env_path("QUIMBRAL_SOURCE_DIR")

    def test_help_files(self):
        for name, codec, first_line in HELP_FILES:
            with self.subTest(file=name):
                data = (self.source / "lang" / name).read_bytes()
                check_crlf(self, name, data)
                lines = decode_in_code_page(self, name, data, codec).split("\r\n")[:-1]
                self.assertEqual(lines[0], first_line)
                contents = [line for line in lines if line.startswith(".PluginContents=")]
                self.assertEqual(len(contents), 1, "one .PluginContents= line")
                self.assertTrue(contents[0].split("=", 1)[1].strip(), ".PluginContents= without a title")

                topics = [line[1:] for line in lines if line.startswith("@")]
                self.assertIn("Contents", topics)
                self.assertEqual(len(topics), len(set(topics)), "a topic given twice")
                start = lines.index("@Contents")
                self.assertRegex(lines[start + 1], r"^\$ ?#[^#]+#\s*$", "the Contents topic has no $ #Title# header")

                for number, line in enumerate(lines, 1):
                    if line.startswith("@"):
                        continue
                    plain = line.replace("##", "").replace("~~", "").replace("@@", "")
                    for mark in "#~@":
                        self.assertEqual(plain.count(mark) % 2, 0,
                                         "line %d: single %r breaks the markup: %r" % (number, mark, line))
                    for target in re.findall(r"~[^~]*~@([^@]*)@", plain):
                        self.assertIn(target, topics, "line %d: link to a topic that does not exist" % number)

                # The skeleton that the help shows is the one the plugin writes.
                shown = "\r\n".join(lines).replace("##", "#")
                for skeleton_line in ('#include "Foo.h"', "#ifndef FooH", "#define FooH", "#endif"):
                    self.assertTrue(skeleton_line in shown, "the skeleton lacks " + skeleton_line)


def cached_project_version(build_dir):
    cache = (build_dir / "CMakeCache.txt").read_text()
    match = re.search(r"^CMAKE_PROJECT_VERSION:\w+=(.+)$", cache, re.M)
    if not match:
        raise AssertionError("CMAKE_PROJECT_VERSION not in the CMake cache")
    return match.group(1).strip()


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.source = env_path("QUIMBRAL_SOURCE_DIR")
        cls.build = env_path("QUIMBRAL_BUILD_DIR")
        cls.dist = env_path("QUIMBRAL_DIST")
        cls.version = cached_project_version(cls.build)

    def test_plugin_folder(self):
        self.assertEqual({path.name for path in self.dist.iterdir()}, SHIPPED_FILES)
        for name, _, _ in LANGUAGE_FILES + HELP_FILES:
            with self.subTest(file=name):
                self.assertTrue((self.dist / name).read_bytes() == (self.source / "lang" / name).read_bytes(),
                                "the folder's copy differs from lang/")

    def test_description_files(self):
        for name in ("file_id.diz", "ReadMe.txt"):
            with self.subTest(file=name):
                data = (self.dist / name).read_bytes()
                check_crlf(self, name, data)
                text = decode_in_code_page(self, name, data, "ascii")
                self.assertTrue("quimbral " + self.version in text, name + " lacks quimbral " + self.version)
                self.assertNotIn("@", text, "a variable left unreplaced")

        box = (self.dist / "file_id.diz").read_bytes().decode("ascii").split("\r\n")[:-1]
        self.assertGreaterEqual(len(box), 3)
        rule = box[0]
        self.assertRegex(rule, r"^\+-+\+$")
        self.assertLessEqual(len(rule), 45)
        self.assertEqual(box[-1], rule)
        for line in box[1:-1]:
            self.assertEqual(len(line), len(rule), "box line %r out of line" % line)
            self.assertRegex(line, r"^\| .*\|$")

        readme = (self.dist / "ReadMe.txt").read_bytes().decode("ascii")
        self.assertIn("Plugins", readme)
        for name in sorted(SHIPPED_FILES):
            self.assertTrue(name in readme, "ReadMe.txt does not name " + name)

    def test_zip(self):
        zip_path = self.build / ("quimbral-%s-win32.zip" % self.version)
        if zip_path.exists():
            zip_path.unlink()
        run = subprocess.run([os.environ.get("QUIMBRAL_CPACK", "cpack"), "-G", "ZIP",
                              "-C", os.environ.get("QUIMBRAL_CONFIG") or "MinSizeRel"],
                             cwd=self.build, capture_output=True, text=True, timeout=600)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertTrue(zip_path.is_file(), "cpack made no " + zip_path.name)
        with zipfile.ZipFile(zip_path) as archive:
            entries = archive.namelist()
            outside = [entry for entry in entries if not entry.startswith("quimbral/")]
            self.assertEqual(outside, [], "entries outside quimbral/")
            files = {entry[len("quimbral/"):] for entry in entries if not entry.endswith("/")}
            self.assertEqual(files, SHIPPED_FILES)
            for name in sorted(files):
                with self.subTest(file=name):
                    self.assertTrue(archive.read("quimbral/" + name) == (self.dist / name).read_bytes(),
                                    "the ZIP's copy differs from the plugin folder")


if __name__ == "__main__":
    unittest.main()
