"""Checks the language and help files that the build writes from lang/ for
each host generation, the writer itself, and the plugin folder and ZIP that
users install.

CMake passes the paths in the environment:
  QUIMBRAL_SOURCE_DIR     the source tree (README.md, plugin3/guids.cpp)
  QUIMBRAL_BUILD_DIR      the build tree (CMakeCache.txt)
  QUIMBRAL_MESSAGE_IDS    the header of the message ids written from lang/,
                          build/generated/module/messages.h
  QUIMBRAL_LANG_OEM_DIR   the files for 1.x hosts, build/lang/oem
  QUIMBRAL_LANG_UTF8_DIR  the files for 3.x hosts, build/lang/utf8
  QUIMBRAL_LANG_FAR2L_DIR the files for far2l, build/lang/far2l
  QUIMBRAL_LANG_WRITER    the script that writes them, lang/write_lang_files.py
  QUIMBRAL_IDS_WRITER     the one that writes the header, lang/write_message_ids.py
  QUIMBRAL_PACKAGES       the tree's plugin folders and their ZIPs, as
                          FOLDER|ZIP|HOST, separated by ";"; HOST is the
                          host generation the folder is for (1.x or 3.x)
"""

import collections
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile


def env_path(name):
    value = os.environ.get(name)
    if not value:
        raise unittest.SkipTest(name + " is not set; run the test through CTest")
    return pathlib.Path(value)


# Each language: the name of its files, the code page of its 1.x files, and
# the first line of both its .lng and its .hlf.
LANGUAGES = [
    ("QuimbralEng", "ascii", ".Language=English,English"),
    ("QuimbralRus", "cp866", ".Language=Russian,Russian (Русский)"),
]

# Each Windows host generation: the folder of its files, and their form: in
# the language's OEM code page (1.x) or in UTF-8 with a byte-order mark
# (3.x), both with CR LF. Both have the same texts and help.
GENERATIONS = [
    ("1.x", "QUIMBRAL_LANG_OEM_DIR", "oem"),
    ("3.x", "QUIMBRAL_LANG_UTF8_DIR", "utf8-bom"),
]
# far2l's files: UTF-8 without the mark, LF, with far2l's own help.
FAR2L = ("far2l", "QUIMBRAL_LANG_FAR2L_DIR", "utf8-lf")

UTF8_BOM = b"\xef\xbb\xbf"

# The files of the plugin folder, and so of the ZIP's quimbral/ folder.
SHIPPED_FILES = {
    "quimbral.dll",
    "QuimbralEng.lng", "QuimbralRus.lng",
    "QuimbralEng.hlf", "QuimbralRus.hlf",
    "file_id.diz", "ReadMe.txt",
}
# The native builds' template sets beside them, as the repository's
# templates/ holds them; the 1.x build has none.
TEMPLATES = pathlib.Path(__file__).resolve().parents[2] / "templates"
SHIPPED_TEMPLATES = {"templates/" + path.relative_to(TEMPLATES).as_posix()
                     for path in TEMPLATES.rglob("*") if path.is_file()}


def shipped_files(host):
    """Every file of the plugin folder of that host generation."""
    return SHIPPED_FILES if host == "1.x" else SHIPPED_FILES | SHIPPED_TEMPLATES

# Texts shown together in one dialog or box, where hotkeys must differ, and
# whether each of them needs a hotkey.
HOTKEY_GROUPS = [
    ("new module dialog", [("MsgTypeGroup", False), ("MsgTypeC", True), ("MsgTypeCpp", True)]),
    ("replace question", [("MsgReplaceButton", True), ("MsgCancelButton", True)]),
    ("options dialog", [("MsgOptionsTitle", False), ("MsgSourceSuffix", True),
                        ("MsgHeaderSuffix", True), ("MsgGuardStyle", True),
                        ("MsgLicenceFile", True), ("MsgOpenInEditor", True),
                        ("MsgCommandPrefix", True), ("MsgTemplateSet", True),
                        ("MsgOkButton", False),
                        ("MsgCancelButton", True)]),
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
    """Decodes a 1.x file as the host would and checks it is in its code page."""
    test.assertFalse(data.startswith(UTF8_BOM), name + ": a byte-order mark in a 1.x file")
    if codec == "ascii":
        bad = sorted({b for b in data if b >= 0x80 or (b < 0x20 and b not in (0x0D, 0x0A))})
        test.assertEqual(bad, [], name + ": bytes outside printable ASCII")
        return data.decode("ascii")
    with test.assertRaises(UnicodeDecodeError, msg=name + " decodes as UTF-8"):
        data.decode("utf-8")
    text = data.decode(codec)
    test.assertRegex(text, CYRILLIC, name + ": no Cyrillic text")
    return text


def check_lf(test, name, data):
    """Every line ends with LF alone, the last one too."""
    test.assertNotIn(b"\r", data, name + ": a CR")
    test.assertTrue(data.endswith(b"\n"), name + ": last line has no line end")


def decode_utf8(test, name, data, bom):
    """Decodes a 3.x file, which the host reads as UTF-8 only after a BOM,
    or a far2l one, which has none."""
    test.assertEqual(data.startswith(UTF8_BOM), bom,
                     name + (": no UTF-8 byte-order mark" if bom else ": a byte-order mark"))
    start = len(UTF8_BOM) if bom else 0
    try:
        text = data[start:].decode("utf-8")
    except UnicodeDecodeError as error:
        test.fail("%s: not UTF-8 at byte %d" % (name, error.start + start))
    test.assertNotIn("\ufeff", text, name + ": a byte-order mark within")
    bad = sorted({c for c in text if ord(c) < 0x20 and c not in "\r\n"})
    test.assertEqual(bad, [], name + ": control characters")
    return text


GeneratedFile = collections.namedtuple("GeneratedFile", "label data codec first_line form")


def generated_files(extension, generations=GENERATIONS):
    """Every language's file of each generation, labelled such as
    "3.x QuimbralRus.hlf"."""
    for generation, folder_variable, form in generations:
        folder = env_path(folder_variable)
        for base, codec, first_line in LANGUAGES:
            name = base + extension
            yield GeneratedFile(generation + " " + name, (folder / name).read_bytes(), codec, first_line, form)


def file_text(test, file):
    """The file's text as its host reads it, once its line ends and its
    encoding are checked; its lines end in LF."""
    if file.form == "utf8-lf":
        check_lf(test, file.label, file.data)
        return decode_utf8(test, file.label, file.data, bom=False)
    check_crlf(test, file.label, file.data)
    if file.form == "utf8-bom":
        text = decode_utf8(test, file.label, file.data, bom=True)
    else:
        text = decode_in_code_page(test, file.label, file.data, file.codec)
    return text.replace("\r\n", "\n")


def line_kinds(text):
    """What each line of a .lng file is to the host: a message, a blank or
    anything else (the header, comments)."""
    return ["message" if line.startswith('"') else "blank" if not line.strip() else "other"
            for line in text.split("\n")]


def parse_language_file(text):
    """The host's reading: only lines starting with a quote are messages, in
    order; a message runs to the last quote of its line. Returns the texts
    and a list of problems (an unclosed line, an unknown escape, a quote
    that is not escaped)."""
    messages, problems = [], []
    for number, line in enumerate(text.split("\n"), 1):
        if line.lstrip().startswith('"') and not line.startswith('"'):
            problems.append("line %d: blanks before the quote (a message for 3.x hosts only)" % number)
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
    """The names of enum MessageId with their values, and MsgCount's."""
    body = re.search(r"enum\s+MessageId\s*\{(.*?)\}", header_text, re.S)
    if not body:
        raise AssertionError("enum MessageId not found in the header")
    text = re.sub(r"//[^\n]*", "", body.group(1))
    names = [name.strip() for name in text.split(",") if name.strip()]
    if names[-1:] != ["MsgCount"]:
        raise AssertionError("MsgCount is not the last of enum MessageId")
    return {name: value for value, name in enumerate(names[:-1])}, len(names) - 1


def hotkey(text):
    """The hotkey characters marked in a text ('&' before each); a doubled
    '&&' stands for the character itself and marks nothing."""
    return re.findall(r"&(.)", text.replace("&&", ""))


# Texts that are the same in every language.
LANGUAGE_NEUTRAL = {"MsgFillerLine", "MsgTypeC", "MsgTypeCpp"}


class LanguageFileTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ids, _ = parse_message_enum(env_path("QUIMBRAL_MESSAGE_IDS").read_text())

    def messages(self, file):
        text = file_text(self, file)
        messages, problems = parse_language_file(text)
        self.assertEqual(problems, [], file.label)
        return text, messages

    def test_format_and_code_page(self):
        for file in generated_files(".lng"):
            with self.subTest(file=file.label):
                text, messages = self.messages(file)
                self.assertEqual(text.split("\n", 1)[0], file.first_line)
                if file.codec != "ascii":
                    self.assertTrue(any(CYRILLIC.search(m) for m in messages),
                                    file.label + ": no message in Cyrillic")

    def test_no_message_is_empty(self):
        for file in generated_files(".lng"):
            with self.subTest(file=file.label):
                _, messages = self.messages(file)
                for id_name, index in sorted(self.ids.items(), key=lambda item: item[1]):
                    if id_name not in MAY_BE_EMPTY:
                        self.assertTrue(messages[index].strip(),
                                        "%s: %s (id %d) is empty" % (file.label, id_name, index))

    def test_same_ids_in_every_language(self):
        # Messages and comments on the same lines in every language, so that
        # each group of ids stays under its comment, in the same order.
        layouts, neutral = {}, {}
        for file in generated_files(".lng"):
            text, messages = self.messages(file)
            layouts[file.label] = line_kinds(text)
            neutral[file.label] = {name: messages[self.ids[name]] for name in LANGUAGE_NEUTRAL}
        first = next(iter(layouts))
        for label in layouts:
            with self.subTest(file=label):
                self.assertEqual(layouts[label], layouts[first], "%s and %s differ in layout" % (label, first))
                self.assertEqual(neutral[label], neutral[first], "%s and %s differ in the texts of %s"
                                 % (label, first, ", ".join(sorted(LANGUAGE_NEUTRAL))))

    def test_hotkeys(self):
        for file in generated_files(".lng"):
            _, messages = self.messages(file)
            for group, members in HOTKEY_GROUPS:
                with self.subTest(file=file.label, group=group):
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


class SameTextsTest(unittest.TestCase):
    def test_every_host_gets_the_same_texts(self):
        for extension in (".lng", ".hlf"):
            texts = {}
            for file in generated_files(extension):
                texts.setdefault(file.label.split(" ", 1)[1], []).append((file.label, file_text(self, file)))
            for name, versions in texts.items():
                with self.subTest(file=name):
                    self.assertEqual(len(versions), len(GENERATIONS))
                    (first_label, first), *others = versions
                    for label, text in others:
                        self.assertTrue(text == first, "%s and %s differ" % (label, first_label))


def help_topics(lines):
    """{topic name: its lines}; a topic runs from its @Name line to the next
    line starting with @."""
    topics, current = {}, None
    for line in lines:
        if line.startswith("@") and not line.startswith("@@"):
            current = topics.setdefault(line[1:], [])
        elif current is not None:
            current.append(line)
    return topics


def paragraphs(lines):
    """The topic's paragraphs: each starts at a line that starts with a
    space and runs to the next such line or blank line."""
    found = [[]]
    for line in lines:
        if not line.strip() or line.startswith(" "):
            found.append([])
        if line.strip():
            found[-1].append(line)
    return [" ".join(" ".join(paragraph).split()) for paragraph in found if paragraph]


def without_markup(text):
    return re.sub(r"~([^~]*)~@[^@]*@", r"\1", text).replace("##", "\0").replace("#", "").replace("\0", "#")


# The settings key of the 1.x build below HKEY_CURRENT_USER, as each host
# generation that loads it has it.
SETTINGS_KEYS = [
    ("FAR 1.7x", r"Software\Far\Plugins\quimbral"),
    ("FAR 2.0", r"Software\Far2\Plugins\quimbral"),
    ("FAR 3.x", r"Software\Far Manager\Plugins\quimbral"),
]


# What far2l's help must not name: the places of Windows, which far2l has
# not; and what it names instead: where the kind and the options are kept,
# and a name in a folder as far2l takes it.
WINDOWS_PLACES = [
    ("a registry key", re.compile(r"HKEY|Software\\")),
    ("the registry", re.compile(r"registry|реестр", re.I)),
    ("a path with a backslash", re.compile(r"\S\\|\\\S")),
]
FAR2L_PLACES = [".config/far2l/plugins/quimbral/config.ini", "#sub/Foo#"]


class HelpFileTest(unittest.TestCase):
    def test_help_files(self):
        for file in generated_files(".hlf", GENERATIONS + [FAR2L]):
            with self.subTest(file=file.label):
                lines = file_text(self, file).split("\n")[:-1]
                self.assertEqual(lines[0], file.first_line)
                contents = [line for line in lines if line.startswith(".PluginContents=")]
                self.assertEqual(len(contents), 1, "one .PluginContents= line")
                self.assertTrue(contents[0].split("=", 1)[1].strip(), ".PluginContents= without a title")

                topics = [line[1:] for line in lines if line.startswith("@")]
                self.assertIn("Contents", topics)
                # The options' topic, which the host's configuration menu
                # opens with Shift+F1, reached from the contents too.
                self.assertIn("Config", topics)
                contents = help_topics(lines).get("Contents", [])
                self.assertTrue(any("@Config@" in line for line in contents), "no link to Config")
                self.assertEqual(len(topics), len(set(topics)), "a topic given twice")
                start = lines.index("@Contents")
                self.assertRegex(lines[start + 1], r"^\$ ?#[^#]+#\s*$", "the Contents topic has no $ #Title# header")

                for number, line in enumerate(lines, 1):
                    if line.startswith("$"):
                        self.assertTrue(lines[number - 2].startswith("@"),
                                        "line %d: a title line not below a topic's name: %r" % (number, line))
                    if line.startswith("@"):
                        continue
                    plain = line.replace("##", "").replace("~~", "").replace("@@", "")
                    for mark in "#~@":
                        self.assertEqual(plain.count(mark) % 2, 0,
                                         "line %d: single %r breaks the markup: %r" % (number, mark, line))
                    for target in re.findall(r"~[^~]*~@([^@]*)@", plain):
                        self.assertIn(target, topics, "line %d: link to a topic that does not exist" % number)

                # The skeleton that the help shows is the one the plugin writes.
                shown = "\n".join(lines).replace("##", "#")
                for skeleton_line in ('#include "Foo.h"', "#ifndef FooH", "#define FooH", "#endif"):
                    self.assertTrue(skeleton_line in shown, "the skeleton lacks " + skeleton_line)
                # ... the rule as the files begin with it, shortened, no word in
                # its place, and the guard named as it stands in the header.
                shown_lines = [without_markup(line).strip() for line in lines]
                self.assertEqual(shown_lines.count("//---...---"), 5, "the rules of the skeleton")
                self.assertTrue(any(line.startswith("#pragma once: ") for line in shown_lines),
                                "the guard #pragma once is not named whole")



class HelpOfEachBuildTest(unittest.TestCase):
    """The help each build gets from the one source of its language."""

    def test_windows_help_names_the_registry_keys(self):
        for file in generated_files(".hlf"):
            with self.subTest(file=file.label):
                topic = help_topics(file_text(self, file).split("\n")).get("Contents", [])
                shown = [without_markup(line) for line in topic]
                self.assertTrue(any("HKEY_CURRENT_USER" in line for line in shown), "HKEY_CURRENT_USER not named")
                for host, key in SETTINGS_KEYS:
                    naming = [line for line in shown if key in line]
                    self.assertEqual(len(naming), 1, "%s: named on %d lines, not on one" % (key, len(naming)))
                    self.assertTrue(naming[0].split()[:len(host.split())] == host.split()
                                    and naming[0].endswith(" " + key), "%s: not on the line of %s" % (key, host))
                # The native 3.x build keeps the kind in the host's settings store.
                native = [text for text in paragraphs(shown) if "PluginsData" in text]
                self.assertEqual(len(native), 1, "no paragraph on the 3.x host's settings store")
                for word in ("3.x", "64", "GUID"):
                    self.assertIn(word, native[0])

    def test_far2l_help_names_no_place_of_windows(self):
        for file in generated_files(".hlf", [FAR2L]):
            with self.subTest(file=file.label):
                lines = file_text(self, file).split("\n")
                for number, line in enumerate(lines, 1):
                    for what, pattern in WINDOWS_PLACES:
                        self.assertIsNone(pattern.search(line), "line %d names %s: %r" % (number, what, line))
                for place in FAR2L_PLACES:
                    self.assertTrue(any(place in line for line in lines), "%s not named" % place)


# A small source for the writer: comments, the header, both sections,
# messages with their ids, and help lines of one build alone.
WRITER_SOURCE = [
    "# Texts of a test",
    ".Language=Test,Test (Тест)",
    "",
    "[lng]",
    "// The menu",
    'MsgMenu "Меню"',
    "",
    "// The box: title, filler",
    'MsgTitle   "Окно \\"Тест\\""',
    'MsgFiller ""',
    "[hlf]",
    ".PluginContents=Title",
    "",
    "@Contents",
    "$ #Title#",
    "{win} Windows: sub\\Foo.",
    "{far2l} far2l: sub/Foo.",
    "{far2l}",
    " Text.",
]

# The .lng file it makes, and the help each build gets: the unmarked lines
# and its own, without their markers.
WRITER_MESSAGES = ["// The menu", '"Меню"', "", "// The box: title, filler", '"Окно \\"Тест\\""', '""']
WRITER_HELP = {
    "win": [".PluginContents=Title", "", "@Contents", "$ #Title#", " Windows: sub\\Foo.", " Text."],
    "far2l": [".PluginContents=Title", "", "@Contents", "$ #Title#", " far2l: sub/Foo.", "", " Text."],
}


def changed(old, *new):
    """WRITER_SOURCE with its line old replaced by the lines new."""
    index = WRITER_SOURCE.index(old)
    return WRITER_SOURCE[:index] + list(new) + WRITER_SOURCE[index + 1:]


# What the writer must refuse: (code page, the line where a character is
# slipped in before the last one, the character, what the message names).
STRAY_CHARACTERS = [
    ("ascii", 'MsgMenu "Меню"', "é", "U+00E9"),
    ("ascii", " Text.", "é", "U+00E9"),
    ("cp866", 'MsgMenu "Меню"', "é", "U+00E9"),
    ("cp866", " Text.", "\u2014", "U+2014"),
    ("cp866", "{win} Windows: sub\\Foo.", "\u2014", "U+2014"),
    ("cp866", ".Language=Test,Test (Тест)", "日", "U+65E5"),
    ("cp866", 'MsgMenu "Меню"', "\t", "U+0009"),
    ("cp866", " Text.", "\u200b", "U+200B"),
    ("cp866", "{far2l} far2l: sub/Foo.", "\u200b", "U+200B"),
    ("cp866", ".PluginContents=Title", "\ufeff", "U+FEFF"),
]

# Sources that are not in the writer's format, and what the message says.
MALFORMED_SOURCES = [
    ("no [hlf] section", WRITER_SOURCE[:WRITER_SOURCE.index("[hlf]")], "no section [hlf]"),
    ("no header", changed(".Language=Test,Test (Тест)"), "no .Language="),
    ("text before the sections", changed("# Texts of a test", "# Texts of a test", "stray"),
     "text before the first section"),
    ("a section twice", WRITER_SOURCE + ["[lng]"], "section [lng] given twice"),
    ("an unknown marker", WRITER_SOURCE + ["{mac} Text."],
     "Test.txt:%d: unknown marker '{mac}'" % (len(WRITER_SOURCE) + 1)),
    ("a marker in capitals", WRITER_SOURCE + ["{Win} Text."], "unknown marker '{Win}'"),
    ("a marker not closed", WRITER_SOURCE + ["{win Text."], "unknown marker '{win'"),
    ("a marker in [lng]", changed('MsgMenu "Меню"', '{far2l}MsgMenu "Меню"'), "Test.txt:6: marker {far2l} in [lng]"),
    ("a message without its id", changed('MsgMenu "Меню"', '"Меню"'), "Test.txt:6: a message without its id"),
    ("an id without its message", changed('MsgMenu "Меню"', "MsgMenu"), "Test.txt:6: neither a message"),
    ("a blank before the id", changed('MsgMenu "Меню"', ' MsgMenu "Меню"'), "Test.txt:6: neither a message"),
    ("text after the message", changed('MsgMenu "Меню"', 'MsgMenu "Меню" x'), "Test.txt:6: neither a message"),
    ("an id that is no name", changed('MsgFiller ""', '2Msg ""'), "Test.txt:10: neither a message"),
    ("an id given twice", changed('MsgFiller ""', 'MsgMenu ""'), "Test.txt:10: id MsgMenu given twice (first on line 6)"),
    ("the count as an id", changed('MsgFiller ""', 'MsgCount ""'), "Test.txt:10: MsgCount is the count of the ids"),
]


class WriterTest(unittest.TestCase):
    """The script that writes each language's files from its source."""

    @classmethod
    def setUpClass(cls):
        cls.writer = env_path("QUIMBRAL_LANG_WRITER")

    def write(self, folder, source_bytes, code_page):
        source = folder / "Test.txt"
        source.write_bytes(source_bytes)
        run = subprocess.run([sys.executable, str(self.writer), "--source", str(source), "--code-page", code_page,
                              "--name", "QuimbralTst", "--oem-dir", str(folder / "oem"),
                              "--utf8-dir", str(folder / "utf8"), "--far2l-dir", str(folder / "far2l")],
                             capture_output=True, text=True, timeout=60)
        written = sorted(path.relative_to(folder).as_posix() for path in folder.rglob("*") if path.is_file())
        written.remove("Test.txt")
        return run, written

    def written_files(self, folder):
        """{(folder, extension): bytes} of the files written in folder."""
        return {(place, extension): (folder / place / ("QuimbralTst." + extension)).read_bytes()
                for place in ("oem", "utf8", "far2l") for extension in ("lng", "hlf")}

    def test_writes_each_encoding_from_one_source(self):
        header, lng = WRITER_SOURCE[1], WRITER_MESSAGES
        windows = {"lng": [header] + lng, "hlf": [header] + WRITER_HELP["win"]}
        far2l = {"lng": [header] + lng, "hlf": [header] + WRITER_HELP["far2l"]}
        expected = {}
        for extension in ("lng", "hlf"):
            text = "".join(line + "\r\n" for line in windows[extension])
            expected["oem", extension] = text.encode("cp866")
            expected["utf8", extension] = UTF8_BOM + text.encode("utf-8")
            expected["far2l", extension] = "".join(line + "\n" for line in far2l[extension]).encode("utf-8")
        # Also as a Windows editor may save it: a byte-order mark, CR LF.
        for label, source in [("LF", "\n".join(WRITER_SOURCE) + "\n"),
                              ("BOM and CR LF", "\ufeff" + "\r\n".join(WRITER_SOURCE) + "\r\n")]:
            with self.subTest(source=label), tempfile.TemporaryDirectory() as scratch:
                folder = pathlib.Path(scratch)
                run, written = self.write(folder, source.encode("utf-8"), "cp866")
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(written, ["far2l/QuimbralTst.hlf", "far2l/QuimbralTst.lng",
                                           "oem/QuimbralTst.hlf", "oem/QuimbralTst.lng",
                                           "utf8/QuimbralTst.hlf", "utf8/QuimbralTst.lng"])
                files = self.written_files(folder)
                for key in sorted(expected):
                    self.assertEqual(files[key], expected[key], "/".join(key))
                self.assertIn(b'"\x8c\xa5\xad\xee"\r\n', files["oem", "lng"])

    def test_far2l_lines_need_not_fit_the_code_page(self):
        # Only the Windows builds' lines go into the OEM files.
        line = "{far2l} far2l: sub/Foo."
        lines = [entry.replace(line, line + " 日本 \u2014") for entry in WRITER_SOURCE]
        with tempfile.TemporaryDirectory() as scratch:
            folder = pathlib.Path(scratch)
            run, _ = self.write(folder, ("\n".join(lines) + "\n").encode("utf-8"), "cp866")
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertIn(" far2l: sub/Foo. 日本 \u2014\n".encode("utf-8"), self.written_files(folder)["far2l", "hlf"])

    def test_stray_character_stops_it_and_writes_nothing(self):
        for code_page, line, char, code in STRAY_CHARACTERS:
            with self.subTest(code_page=code_page, line=line, char=code), \
                    tempfile.TemporaryDirectory() as scratch:
                number = WRITER_SOURCE.index(line) + 1
                lines = list(WRITER_SOURCE)
                lines[number - 1] = line[:-1] + char + line[-1]
                run, written = self.write(pathlib.Path(scratch), ("\n".join(lines) + "\n").encode("utf-8"),
                                          code_page)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn("Test.txt:%d:%d:" % (number, len(line)), run.stderr)
                self.assertIn(code, run.stderr)
                self.assertEqual(written, [])

    def test_malformed_source_stops_it(self):
        for label, lines, said in MALFORMED_SOURCES:
            with self.subTest(label), tempfile.TemporaryDirectory() as scratch:
                run, written = self.write(pathlib.Path(scratch), ("\n".join(lines) + "\n").encode("utf-8"), "cp866")
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(said, run.stderr)
                self.assertEqual(written, [])


def swapped(first, second):
    """WRITER_SOURCE with two of its lines swapped."""
    lines = list(WRITER_SOURCE)
    i, j = lines.index(first), lines.index(second)
    lines[i], lines[j] = lines[j], lines[i]
    return lines


# A second language whose ids differ from the first's, and what the message
# names: the second's line and the first's.
DIFFERING_IDS = [
    ("two ids swapped", swapped('MsgTitle   "Окно \\"Тест\\""', 'MsgFiller ""'),
     "Other.txt:9: id MsgFiller where ", "Test.txt:9 has MsgTitle"),
    ("an id renamed", changed('MsgMenu "Меню"', 'MsgMenuEntry "Меню"'),
     "Other.txt:6: id MsgMenuEntry where ", "Test.txt:6 has MsgMenu"),
    ("an id missing", changed('MsgFiller ""'), "Other.txt: no id MsgFiller after its last, which ", "Test.txt:10 has"),
    ("an id more", changed('MsgFiller ""', 'MsgFiller ""', 'MsgMore "Ещё"'),
     "Other.txt:11: id MsgMore after the last of ", "Test.txt"),
    ("a malformed message", changed('MsgMenu "Меню"', '"Меню"'), "Other.txt:6: a message without its id", ""),
]


class MessageIdsTest(unittest.TestCase):
    """The script that writes enum MessageId from the languages' sources."""

    @classmethod
    def setUpClass(cls):
        cls.writer = env_path("QUIMBRAL_IDS_WRITER")

    def write(self, folder, first, second):
        sources = []
        for name, lines in (("Test.txt", first), ("Other.txt", second)):
            (folder / name).write_bytes(("\n".join(lines) + "\n").encode("utf-8"))
            sources.append(str(folder / name))
        header = folder / "generated" / "messages.h"
        run = subprocess.run([sys.executable, str(self.writer), "--header", str(header)] + sources,
                             capture_output=True, text=True, timeout=60)
        return run, header

    def test_writes_the_ids_in_order_below_the_first_source_comments(self):
        # The second language has texts and comments of its own.
        other = [line.replace("Меню", "Menu").replace("// The menu", "// Меню") for line in WRITER_SOURCE]
        with tempfile.TemporaryDirectory() as scratch:
            run, header = self.write(pathlib.Path(scratch), WRITER_SOURCE, other)
            self.assertEqual(run.returncode, 0, run.stderr)
            text = header.read_text()
            self.assertEqual(parse_message_enum(text), ({"MsgMenu": 0, "MsgTitle": 1, "MsgFiller": 2}, 3))
            body = text[text.index("{") + 1:text.index("}")]
            self.assertEqual([line.strip() for line in body.split("\n") if line.strip()],
                             ["// The menu", "MsgMenu,  // 0", "// The box: title, filler", "MsgTitle,  // 1",
                              "MsgFiller,  // 2", "MsgCount"])
            self.assertIn("#pragma once", text)

    def test_ids_that_differ_stop_it_and_keep_the_old_header(self):
        for label, other, said, first_said in DIFFERING_IDS:
            with self.subTest(label), tempfile.TemporaryDirectory() as scratch:
                folder = pathlib.Path(scratch)
                (folder / "generated").mkdir()
                (folder / "generated" / "messages.h").write_text("// the old one\n")
                run, header = self.write(folder, WRITER_SOURCE, other)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(said, run.stderr)
                self.assertIn(first_said, run.stderr)
                self.assertEqual(header.read_text(), "// the old one\n")
                self.assertEqual(sorted(path.name for path in header.parent.iterdir()), ["messages.h"])

    def test_the_header_stays_untouched_while_the_ids_stay(self):
        with tempfile.TemporaryDirectory() as scratch:
            folder = pathlib.Path(scratch)
            run, header = self.write(folder, WRITER_SOURCE, WRITER_SOURCE)
            self.assertEqual(run.returncode, 0, run.stderr)
            os.utime(header, (1000000000, 1000000000))
            # New texts and help, the same ids: the header is not written.
            texts = [line.replace("Меню", "Главное меню").replace(" Text.", " More text.") for line in WRITER_SOURCE]
            run, _ = self.write(folder, texts, texts)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(header.stat().st_mtime, 1000000000)
            # One id more: it is.
            more = changed('MsgFiller ""', 'MsgFiller ""', 'MsgMore "Ещё"')
            run, _ = self.write(folder, more, more)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertNotEqual(header.stat().st_mtime, 1000000000)
            self.assertEqual(parse_message_enum(header.read_text())[1], 4)


def cached_project_version(build_dir):
    cache = (build_dir / "CMakeCache.txt").read_text()
    match = re.search(r"^CMAKE_PROJECT_VERSION:\w+=(.+)$", cache, re.M)
    if not match:
        raise AssertionError("CMAKE_PROJECT_VERSION not in the CMake cache")
    return match.group(1).strip()


def packages():
    """(folder, ZIP, host generation) of each plugin folder of the tree."""
    value = os.environ.get("QUIMBRAL_PACKAGES")
    if not value:
        raise unittest.SkipTest("QUIMBRAL_PACKAGES is not set; run the test through CTest")
    return [tuple(entry.split("|")) for entry in value.split(";") if entry]


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.build = env_path("QUIMBRAL_BUILD_DIR")
        cls.version = cached_project_version(cls.build)
        cls.packages = [(pathlib.Path(folder), pathlib.Path(zip_path), host)
                        for folder, zip_path, host in packages()]

    def test_plugin_folder(self):
        for dist, _, host in self.packages:
            top = {name.split("/")[0] for name in shipped_files(host)}
            self.assertEqual({path.name for path in dist.iterdir()}, top, dist)
            for name in shipped_files(host) - SHIPPED_FILES:
                self.assertEqual((dist / name).read_bytes(),
                                 (TEMPLATES / name[len("templates/"):]).read_bytes(), name)
            written = env_path(dict((g, d) for g, d, _ in GENERATIONS)[host])
            for base, _, _ in LANGUAGES:
                for name in (base + ".lng", base + ".hlf"):
                    with self.subTest(folder=str(dist), file=name):
                        self.assertTrue((dist / name).read_bytes() == (written / name).read_bytes(),
                                        "the folder's copy differs from the %s file written from lang/"
                                        % host)

    def test_description_files(self):
        for dist, zip_path, host in self.packages:
            with self.subTest(folder=str(dist)):
                self.check_description_files(dist, zip_path, host)

    def check_description_files(self, dist, zip_path, host):
        for name in ("file_id.diz", "ReadMe.txt"):
            data = (dist / name).read_bytes()
            check_crlf(self, name, data)
            text = decode_in_code_page(self, name, data, "ascii")
            self.assertTrue("quimbral " + self.version in text, name + " lacks quimbral " + self.version)
            self.assertNotIn("@", text, "a variable left unreplaced")

        box = (dist / "file_id.diz").read_bytes().decode("ascii").split("\r\n")[:-1]
        self.assertGreaterEqual(len(box), 3)
        rule = box[0]
        self.assertRegex(rule, r"^\+-+\+$")
        self.assertLessEqual(len(rule), 45)
        self.assertEqual(box[-1], rule)
        for line in box[1:-1]:
            self.assertEqual(len(line), len(rule), "box line %r out of line" % line)
            self.assertRegex(line, r"^\| .*\|$")

        readme = (dist / "ReadMe.txt").read_bytes().decode("ascii")
        self.assertIn("Plugins", readme)
        for name in sorted(SHIPPED_FILES):
            self.assertTrue(name in readme, "ReadMe.txt does not name " + name)
        # Which host each build is for, in the folder and in the ZIP's name,
        # so that nobody installs the wrong one.
        diz = "\n".join(box)
        if host == "1.x":
            self.assertIn("FAR 1.70", diz)
            self.assertIn("FAR Manager 1.70", readme)
            self.assertRegex(zip_path.name, r"-far1-x86\.zip$")
        else:
            bits = "64" if zip_path.name.endswith("-x64.zip") else "32"
            self.assertRegex(zip_path.name, r"-far3-x(86|64)\.zip$")
            self.assertIn("FAR 3.x %s-bit" % bits, diz)
            self.assertIn("FAR Manager 3.0", readme)
            self.assertIn("%s-bit" % bits, readme)
            self.assertNotIn("registry", readme)

    def test_readme_agrees_with_the_project_readme(self):
        # A user reads one or the other: both must send the folder to the
        # same place and name the same settings to remove.
        source = env_path("QUIMBRAL_SOURCE_DIR")
        project = (source / "README.md").read_text(encoding="utf-8")
        guid = re.search(r"^// ([0-9A-F-]{36})\n(?=const GUID PluginGuid)",
                         (source / "plugin3" / "guids.cpp").read_text(encoding="utf-8"), re.M).group(1)
        for dist, _, host in self.packages:
            readme = (dist / "ReadMe.txt").read_bytes().decode("ascii")
            if host == "1.x":
                example = r"C:\Program Files\Far\Plugins\quimbral\quimbral.dll"
                places = [(r"HKEY_CURRENT_USER\Software\Far\Plugins\quimbral",
                           r"HKCU\Software\Far\Plugins\quimbral")]
            elif host == "3.x":
                example = r"C:\Program Files\Far Manager\Plugins\quimbral\quimbral.dll"
                store = "%APPDATA%\\Far Manager\\Profile\\PluginsData\\" + guid + ".db"
                places = [(store, "%APPDATA%\\Far Manager\\Profile\\PluginsData\\"), (store, guid + ".db")]
            else:
                continue  # another host's package, with a ReadMe of its own
            with self.subTest(folder=str(dist)):
                self.assertIn(example, readme)
                self.assertIn(example, project)
                self.assertIn("(F11)", readme)
                self.assertIn("F11", project)
                for in_readme, in_project in places:
                    self.assertIn(in_readme, readme)
                    self.assertIn(in_project, project)

    def test_zip(self):
        for dist, zip_path, host in self.packages:
            with self.subTest(zip=zip_path.name):
                self.assertTrue(zip_path.name.startswith("quimbral-%s-" % self.version))
                self.assertTrue(zip_path.is_file(), "the build made no " + zip_path.name)
                with zipfile.ZipFile(zip_path) as archive:
                    entries = archive.namelist()
                    outside = [entry for entry in entries if not entry.startswith("quimbral/")]
                    self.assertEqual(outside, [], "entries outside quimbral/")
                    files = {entry[len("quimbral/"):] for entry in entries if not entry.endswith("/")}
                    self.assertEqual(files, shipped_files(host))
                    for name in sorted(files):
                        self.assertTrue(archive.read("quimbral/" + name) == (dist / name).read_bytes(),
                                        "the ZIP's copy of %s differs from the plugin folder" % name)


if __name__ == "__main__":
    unittest.main()
