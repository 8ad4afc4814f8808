"""Runs the built plughost.exe under Wine for the end-to-end tests, and reads
back what it left: the screen snapshots (--screen, --attributes), the files
in the scratch folder, the host's registry key.

CTest passes the paths in the environment (tests/e2e/CMakeLists.txt).
"""

import os
import pathlib
import shutil
import subprocess
import sys
import unicodedata
import unittest

PLUGHOST = os.environ["PLUGHOST"]
DIST = pathlib.Path(os.environ["PLUGHOST_DIST"])
QUIMBRAL_FOLDER = DIST / "quimbral"
# The 1.x probes exist in the 32-bit tree only.
PROBE_PLUGIN = pathlib.Path(os.environ.get("PROBE_PLUGIN", ""))
NO_EXPORTS_DLL = pathlib.Path(os.environ.get("NO_EXPORTS_DLL", ""))
SCRATCH = pathlib.Path(os.environ["E2E_SCRATCH"])
TOOLS = pathlib.Path(os.environ["TOOLS_DIR"])
WINE_RUN = str(TOOLS / "wine-run")

HOST_KEY = r"HKCU\Software\PlugHost"
PLUGIN_KEY = HOST_KEY + r"\Plugins\quimbral"
HISTORY_KEY = HOST_KEY + r"\SavedDialogHistory\quimbral_LastModuleName"

# The screen size of every scripted run, as in the pictures of the real host.
WIDTH, HEIGHT = 100, 30
# Where a centred 50 x 6 dialog lands on that screen.
DIALOG_LEFT, DIALOG_TOP = (WIDTH - 50) // 2, (HEIGHT - 6) // 2

# Colours as the host's attribute dump writes them.
DIALOG_TEXT = 0x70
DIALOG_EDIT = 0x30
DIALOG_HOTKEY = 0x7E
WARNING_TEXT = 0x4F
WARNING_FOCUSED_BUTTON = 0x70
SHADOW = 0x08

# Timeout for one run of the host: a hung host fails the test, never CTest.
RUN_TIMEOUT = 120

# --- the module files, byte for byte (tests/support/skeleton.cpp) ----------

RULE = b"//" + b"-" * 75 + b"\r\n"


def expected_source(name):
    """The source file for a name: bytes as they are, a str in UTF-8."""
    name = name if isinstance(name, bytes) else name.encode()
    return RULE + b'#include "' + name + b'.h"\r\n' + b"\r\n" + RULE


def expected_header(name):
    name = name if isinstance(name, bytes) else name.encode()
    return (RULE + b"#ifndef " + name + b"H\r\n" + b"#define " + name + b"H\r\n" + RULE +
            RULE + b"#endif\r\n")


# --- language files --------------------------------------------------------

CODE_PAGES = {"Russian": "cp866"}


def code_page_of(language):
    return CODE_PAGES.get(language, "cp437")


def read_language_file(path, codec):
    """(Name of the first line, the messages) of a .lng file, decoded."""
    lines = pathlib.Path(path).read_bytes().decode(codec).replace("\r\n", "\n").split("\n")
    name = lines[0].removeprefix(".Language=").split(",")[0]
    messages = []
    for line in lines:
        if line.startswith('"'):
            end = line.rfind('"')
            text = line[1:end] if end > 0 else line[1:]
            messages.append(unescape(text))
    return name, messages


def unescape(text):
    out, i = [], 0
    escapes = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"'}
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text) and text[i + 1] in escapes:
            out.append(escapes[text[i + 1]])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def shipped_messages(language="English"):
    file_name = "QuimbralRus.lng" if language == "Russian" else "QuimbralEng.lng"
    return read_language_file(QUIMBRAL_FOLDER / file_name, code_page_of(language))[1]


def without_hotkey(text):
    """A text as the host shows it: "&" hidden, "&&" one "&"."""
    return text.replace("&&", "\0").replace("&", "").replace("\0", "&")


def hotkey_of(text):
    at = text.replace("&&", "\0\0").find("&")
    return text[at + 1] if at >= 0 else None


def write_text_file(path, lines, codec="cp437"):
    """A .lng or .hlf file in the host's format: OEM code page, CR LF."""
    pathlib.Path(path).write_bytes("\r\n".join(lines + [""]).encode(codec))


def english_messages(**replace):
    """The messages of an English .lng as lines, ids 0..14, with some texts
    replaced (m5="New module" sets message 5)."""
    texts = ["New C/C++ module", "Error", "Cannot create the file", "", "Ok", "New module",
             "(unused)", "Module type", "&C", "C&++", "exist", "&Overwrite", "Cancel",
             "Not Unicode", "exists"]
    for key, value in replace.items():
        texts[int(key[1:])] = value
    return ['"%s"' % text for text in texts]


# --- screens ---------------------------------------------------------------

# A snapshot holds a character two columns wide once; the rows read here
# put this after it, for its second column, as the terminal's copy of the
# screen does, so that a row's index is its column.
SECOND_HALF = "\u200b"


def as_cells(text):
    return "".join(ch + SECOND_HALF if unicodedata.east_asian_width(ch) in "WF" else ch
                   for ch in text)


def shown(text):
    """A text of the rows as it reads, without the second halves."""
    return text.replace(SECOND_HALF, "")


class Screen:
    """One snapshot: rows of text, and the colour of every cell."""

    def __init__(self, rows, attributes):
        self.rows = rows
        self.attributes = attributes

    def text(self):
        return shown("\n".join(row.rstrip() for row in self.rows))

    def region(self, left, top, width, height):
        return [row[left:left + width] for row in self.rows[top:top + height]]

    def colour(self, x, y):
        return self.attributes[y][x]

    def colours(self, left, top, width, height):
        """The set of colours in a rectangle."""
        return {self.attributes[y][x]
                for y in range(top, top + height) for x in range(left, left + width)}

    def find(self, text, start_row=0):
        """(x, y) of the first place the text is shown, or None."""
        for y in range(start_row, len(self.rows)):
            x = self.rows[y].find(as_cells(text))
            if x >= 0:
                return x, y
        return None

    def box_at(self, top_left="╔", top_right="╗", bottom_left="╚"):
        """(left, top, right, bottom) of the first frame drawn with these
        corners, looked for from the top of the screen down (row 0 is the
        host's status line)."""
        corner = self.find(top_left, 1)
        if corner is None:
            return None
        left, top = corner
        right = self.rows[top].index(top_right, left)
        bottom = next(y for y in range(top + 1, len(self.rows))
                      if self.rows[y][left] == bottom_left)
        return left, top, right, bottom

    def box_text(self):
        """The words inside the first frame (see box_at), one space apart."""
        left, top, right, bottom = self.box_at()
        return shown(" ".join(" ".join(row[left + 1:right]
                                       for row in self.rows[top + 1:bottom]).split()))


def read_snapshots(text_path, attributes_path):
    if not text_path.exists():
        return []
    texts = text_path.read_text(encoding="utf-8").split("\f\n")
    colours = attributes_path.read_text().split("\f\n")
    screens = []
    for text, colour in zip(texts, colours):
        rows = [as_cells(row) for row in text.rstrip("\n").split("\n")]
        attributes = [[int(line[i:i + 2], 16) for i in range(0, len(line), 2)]
                      for line in colour.rstrip("\n").split("\n")]
        screens.append(Screen(rows, attributes))
    return screens


class HostRun:
    """What one run of the host left behind."""

    def __init__(self, completed, screens):
        self.status = completed.returncode
        self.stderr = completed.stderr.decode(errors="replace")
        self.screens = screens

    def screen(self, index):
        """The screen as the user saw it before the key of that index (0:
        before the first key)."""
        return self.screens[index]


# --- Wine and the registry -------------------------------------------------

def wine(*arguments, cwd=None, locale=None):
    environment = dict(os.environ, WINE_LOCALE=locale) if locale else None
    return subprocess.run([WINE_RUN, *arguments], cwd=cwd, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=RUN_TIMEOUT, env=environment)


def host_locale(options):
    """The Unix locale tools/run-host starts Wine in for these options."""
    completed = subprocess.run([str(TOOLS / "host-locale"), *options], capture_output=True,
                               text=True, check=True)
    return completed.stdout.strip()


def windows_path(path):
    """The path as a Windows program sees it, through Wine's drive Z:."""
    return "Z:" + str(pathlib.Path(path).resolve()).replace("/", "\\")


def wine_server():
    """The process number of the Wine server of this tree's prefix, or None:
    the server works in a folder named after the prefix's device and inode."""
    prefix = os.environ.get("WINEPREFIX_OVERRIDE") or pathlib.Path(os.environ["BUILD_DIR"]) / "wineprefix"
    try:
        status = os.stat(prefix)
    except OSError:
        return None
    folder = "server-%x-%x" % (status.st_dev, status.st_ino)
    for entry in pathlib.Path("/proc").iterdir():
        try:
            if entry.name.isdigit() and os.readlink(entry / "cwd").endswith("/" + folder):
                return int(entry.name)
        except OSError:
            continue
    return None


def hold_wine_services():
    """This test's own hold on Wine's services, which tools/run-host and make
    run, stopping theirs, leave running (tools/wine-services)."""
    subprocess.run([str(TOOLS / "wine-services"), "start"], stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=RUN_TIMEOUT)


def delete_host_key():
    wine("reg", "delete", HOST_KEY, "/f")


def query_values(key):
    """{name: (type, data)} of a registry key; empty when it does not exist."""
    completed = wine("reg", "query", key)
    values = {}
    for line in completed.stdout.decode(errors="replace").splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            values[parts[0]] = (parts[1], parts[2] if len(parts) == 3 else "")
    return values


def import_values(key, values, folder):
    """Stores string and DWORD values in a key in one go, through reg import."""
    lines = ["REGEDIT4", "", "[%s]" % key.replace("HKCU", "HKEY_CURRENT_USER")]
    for name, value in values.items():
        if isinstance(value, int):
            lines.append('"%s"=dword:%08x' % (name, value))
        else:
            lines.append('"%s"="%s"' % (name, value.replace("\\", "\\\\").replace('"', '\\"')))
    reg_file = pathlib.Path(folder) / "values.reg"
    reg_file.write_bytes("\r\n".join(lines + [""]).encode("cp1252"))
    completed = wine("reg", "import", windows_path(reg_file))
    assert completed.returncode == 0, completed.stderr


def exported_values(key, folder):
    """{name: value} of a registry key, through reg export (reg query
    shows neither QWORDs nor characters outside the console's code page):
    strings as text, QWORDs as numbers; the key's own values only."""
    path = pathlib.Path(folder) / "export.reg"
    path.unlink(missing_ok=True)
    if wine("reg", "export", key, windows_path(path)).returncode != 0:
        return {}
    values = {}
    section = "[%s]" % key.replace("HKCU", "HKEY_CURRENT_USER")
    inside = False
    for line in path.read_text(encoding="utf-16").splitlines():
        if line.startswith("["):
            inside = line.lower() == section.lower()
        if not inside or not line.startswith('"') or '"=' not in line:
            continue
        name, _, value = line[1:].partition('"=')
        if value.startswith("hex(b):"):
            values[name] = int.from_bytes(bytes.fromhex(value[7:].replace(",", "")), "little")
        elif value.startswith('"'):
            values[name] = value[1:-1].replace('\\"', '"').replace("\\\\", "\\")
    return values


def history_lines():
    """The name field's history list, Line0 first."""
    values = query_values(HISTORY_KEY)
    lines = []
    while "Line%d" % len(lines) in values:
        lines.append(values["Line%d" % len(lines)][1])
    return lines


# --- the test case ---------------------------------------------------------

class HostTestCase(unittest.TestCase):
    """A scratch folder per test (work/ is the host's current folder), and
    the host's registry key removed before each test."""

    def setUp(self):
        script = pathlib.Path(sys.argv[0]).stem
        self.folder = SCRATCH / script / self.id().removeprefix("__main__.")
        shutil.rmtree(self.folder, ignore_errors=True)
        self.work = self.folder / "work"
        self.work.mkdir(parents=True)
        delete_host_key()

    def run_host(self, keys, *options, plugins=None, locale=None):
        text_path = self.folder / "screen.txt"
        attributes_path = self.folder / "attributes.txt"
        for path in (text_path, attributes_path):
            path.unlink(missing_ok=True)
        arguments = [PLUGHOST, "--keys", keys, "--size", "%dx%d" % (WIDTH, HEIGHT),
                     "--screen", windows_path(text_path),
                     "--attributes", windows_path(attributes_path)]
        if plugins is not None:
            arguments += ["--plugins", windows_path(plugins)]
        completed = wine(*arguments, *options, cwd=self.work,
                         locale=locale or host_locale(options))
        return HostRun(completed, read_snapshots(text_path, attributes_path))

    def run_host_ok(self, keys, *options, plugins=None, locale=None):
        run = self.run_host(keys, *options, plugins=plugins, locale=locale)
        self.assertEqual(run.status, 0, run.stderr)
        return run

    def plugin_folder(self, lng=None, hlf=None, name="QuimbralEng"):
        """A plugins folder with the real quimbral.dll and language files of
        the test's own: lng and hlf are lists of lines, or dicts of file name
        to (lines, codec)."""
        folder = self.folder / "plugins"
        plugin = folder / "quimbral"
        plugin.mkdir(parents=True, exist_ok=True)
        shutil.copy(QUIMBRAL_FOLDER / "quimbral.dll", plugin)
        for files, extension in ((lng, ".lng"), (hlf, ".hlf")):
            if isinstance(files, list):
                files = {name + extension: (files, "cp437")}
            for file_name, (lines, codec) in (files or {}).items():
                write_text_file(plugin / file_name, lines, codec)
        return folder

    def written_files(self):
        return sorted(path.name for path in self.work.iterdir())

    def remove_written_files(self):
        for path in self.work.iterdir():
            path.unlink()

    def assert_module_pair(self, name, source_extension):
        self.assertEqual((self.work / (name + source_extension)).read_bytes(),
                         expected_source(name))
        self.assertEqual((self.work / (name + ".h")).read_bytes(), expected_header(name))


def dialog_rows(screen):
    """The 6 rows of the centred dialog, cut to its 50 columns."""
    return screen.region(DIALOG_LEFT, DIALOG_TOP, 50, 6)


def field_text(screen):
    """What the dialog's name field (columns 2..48 of its row 1) shows."""
    return dialog_rows(screen)[1][2:49].rstrip()


def radio_marks(screen):
    """The marks of the two radio buttons: "•" for the selected one."""
    row = dialog_rows(screen)[4]
    return row[5], row[15]
