"""The host's command line, editor and error boxes in the host of this build
tree (x86 or x64), seen from the probe (probe3_plugin.cpp): a typed
"prefix:text" reaches the plugin that registered the prefix with OpenW's
command-line record; the editor service opens the file's text in a window
of its own or modally; FMSG_ERRORTYPE adds the system's error text to a
box."""

import os
import pathlib
import shutil
import unittest

from plughost_harness import HEIGHT, WARNING_TEXT
from test_native_host import NativeHostCase, probe_variant

ARCH = os.environ["PLUGHOST_ARCH"]
COMMAND_SIZE = {"x86": 8, "x64": 16}[ARCH]
QUIMBRAL3 = pathlib.Path(os.environ["PLUGHOST_DIST3"])

FILE_TEXT = "first line\r\nsecond\tline é\r\nthird\r\n"


def command_row(screen):
    """The command line: the folder as the prompt (its start cut when long),
    then what is typed."""
    return screen.rows[HEIGHT - 1].rstrip()


class CommandLine(NativeHostCase):

    def test_prefixes_and_the_text_handed_over(self):
        no_plugin = 'No plugin takes the prefix "%s:".'
        no_prefix = "This host runs no programs"
        cases = [
            ("the prefix", "probe:Foo", "Foo", None),
            ("the prefix in capitals", "PROBE:Baz", "Baz", None),
            ("the second prefix, blanks kept", "pq:  Bar  x  ", "  Bar  x  ", None),
            ("the prefix alone", "probe:", "", None),
            ("a blank before the prefix", "  probe:Qux", None, no_plugin % "  probe"),
            ("a prefix no plugin has", "other:x", None, no_plugin % "other"),
            ("a drive letter", "p:dir", None, no_prefix),
            ("a path before the colon", r"a\probe:x", None, no_prefix),
            ("no colon", "dir", None, no_prefix),
        ]
        for label, line, text, box in cases:
            with self.subTest(label):
                self.setUp()
                run = self.run_probe(line + "{Enter}")
                self.assertTrue(command_row(run.screen(len(line))).endswith(">" + line.rstrip()),
                                "the typed line on the last row")
                after = run.screen(len(line) + 1).text()
                if text is None:
                    self.assertEqual(self.logged("open "), [])
                    self.assertIn(box, after)
                    continue
                self.assertEqual(self.logged("open "), ["open size=%d from=4 item=-1" % (20 if ARCH == "x86" else 40)])
                self.assertEqual(self.logged("command "),
                                 ["command size=%d guid=zero line=[%s]" % (COMMAND_SIZE, text)])
                self.assertTrue(command_row(run.screen(len(line) + 1)).endswith("work>"),
                                "the line is cleared")

    def test_prefixes_the_plugin_registers(self):
        cases = [
            ("the whole line when the plugin asks for it", "PROBE3_FULLCMDLINE", "1", "pq:Full", "pq:Full"),
            ("one prefix of its own", "PROBE3_PREFIX", "ref8", "REF8:Baz", "Baz"),
            ("a single letter is a drive, never a prefix", "PROBE3_PREFIX", "x", "x:y", None),
        ]
        for label, variable, value, line, text in cases:
            with self.subTest(label):
                self.setUp()
                with probe_variant(variable, value):
                    self.run_probe(line + "{Enter}")
                expected = [] if text is None else ["command size=%d guid=zero line=[%s]" % (COMMAND_SIZE, text)]
                self.assertEqual(self.logged("command "), expected)

    def test_a_prefix_two_plugins_claim_asks_which(self):
        folder = self.probe_folder()
        shutil.copytree(QUIMBRAL3, folder / "quimbral")
        line = "module:Foo"
        cases = [("the probe", "{Enter}", ["command size=%d guid=zero line=[Foo]" % COMMAND_SIZE]),
                 ("Esc runs neither", "{Esc}", [])]
        for label, choice, logged in cases:
            with self.subTest(label):
                (self.work / "probe3.log").unlink(missing_ok=True)
                with probe_variant("PROBE3_PREFIX", "module"):
                    run = self.run_host_ok(line + "{Enter}" + choice, plugins=folder)
                chooser = run.screen(len(line) + 1).text()
                self.assertIn(" Plugins ", chooser)
                self.assertIn("probe3_plugin  (module:)", chooser)
                self.assertIn("quimbral  (module:)", chooser)
                self.assertEqual(self.logged("command "), logged)

    def test_editing_keys_and_esc_clears_the_line(self):
        cases = [
            ("Backspace", "probe:Fooo{BS}{Enter}", "Foo"),
            ("Home and typing", "robe:Foo{Home}p{Enter}", "Foo"),
            ("Left and Del", "probe:Fxoo{Left}{Left}{Left}{Del}{Enter}", "Foo"),
            ("Ctrl+Y clears", "probe:Bar{CtrlY}probe:Foo{Enter}", "Foo"),
        ]
        for label, keys, text in cases:
            with self.subTest(label):
                self.setUp()
                self.run_probe(keys)
                self.assertEqual(self.logged("command "),
                                 ["command size=%d guid=zero line=[%s]" % (COMMAND_SIZE, text)])
        # Esc takes the typed text away; the next Enter is the menu's again.
        self.setUp()
        run = self.run_probe("probe:Foo{Esc}{Enter}{Esc}")
        self.assertEqual(self.logged("command "), [])
        self.assertEqual(self.logged("open "), ["open size=%d from=1 item=0" % (20 if ARCH == "x86" else 40)])
        self.assertTrue(command_row(run.screen(10)).endswith("work>"))


class Editor(NativeHostCase):

    def setUp(self):
        super().setUp()
        (self.work / "f.txt").write_bytes(FILE_TEXT.encode("utf-8"))

    def editor_screen(self, run, line):
        """The screen once the line has been run: the editor is up."""
        return run.screen(len(line) + 1)

    def test_a_window_of_its_own_shows_the_file_and_esc_closes_it(self):
        line = "probe:edit f.txt"
        run = self.run_probe(line + "{Enter}{Down}{Esc}")
        rows = self.editor_screen(run, line).rows
        self.assertTrue(rows[0].startswith("Probe edit"), rows[0])
        self.assertTrue(rows[0].rstrip().endswith("UTF-8│Ln 2/4│Col 3"), rows[0])
        self.assertEqual([row.rstrip() for row in rows[1:5]], ["first line", "second  line é", "third", ""])
        self.assertEqual(self.logged("editor "), ["editor window result=1"])
        self.assertTrue(run.screen(len(line) + 2).rows[0].rstrip().endswith("Ln 3/4│Col 3"),
                        "Down moves the cursor")
        self.assertIn(" Plugin commands ", run.screen(len(line) + 3).text(), "Esc closes it")
        self.assertTrue((self.work / "f.txt").exists())

    def test_what_the_plugin_shows_next_is_on_top_of_it(self):
        line = "probe:edit f.txt"
        with probe_variant("PROBE3_EDIT", "box"):
            run = self.run_probe(line + "{Enter}{Enter}")
        box = self.editor_screen(run, line).text()
        self.assertIn("Over the editor", box)
        self.assertIn("first line", box)
        self.assertIn("first line", run.screen(len(line) + 2).text(), "the editor after the box")

    def test_modal_blocks_until_closed_and_says_not_modified(self):
        line = "probe:modal f.txt"
        run = self.run_probe(line + "{Enter}{Esc}")
        rows = self.editor_screen(run, line).rows
        self.assertIn("\\work\\f.txt ", rows[0], "without a title the path shows")
        self.assertEqual(self.logged("editor "), ["editor modal result=2"])

    def test_files_missing_deleted_and_open_twice(self):
        cases = [
            ("a missing file opens empty", "probe:edit new.txt{Enter}", ["editor window result=1"], True),
            ("deleted on close", "probe:editdel f.txt{Enter}{Esc}", ["editor window result=1"], False),
            ("open twice: Current", "probe:twice f.txt{Enter}{Enter}",
             ["editor first result=1", "editor second result=1"], True),
            ("open twice: Cancel", "probe:twice f.txt{Enter}{Left}{Enter}",
             ["editor first result=1", "editor second result=3"], True),
        ]
        for label, keys, logged, kept in cases:
            with self.subTest(label):
                self.setUp()
                run = self.run_probe(keys)
                self.assertEqual(self.logged("editor "), logged)
                self.assertEqual((self.work / "f.txt").exists(), kept)
                self.assertFalse((self.work / "new.txt").exists(), "nothing is written")
        asked = run.screen(len("probe:twice f.txt") + 1).text()
        for button in ("Current", "New instance", "Reload", "Cancel"):
            self.assertIn(button, asked)

    def test_code_pages(self):
        cases = [
            ("UTF-8 without a mark, detected", "default", "é".encode("utf-8"), "UTF-8", "é"),
            ("plain ASCII, detected", "default", b"plain", "ANSI", "plain"),
            ("UTF-16 by its mark", "default", "\ufeffΖω".encode("utf-16-le"), "UTF-16LE", "Ζω"),
            ("UTF-8 as asked", "65001", "\ufeffé".encode("utf-8"), "UTF-8", "é"),
            ("a code page asked for", "1252", b"caf\xe9", "ANSI", "café"),
        ]
        for label, code_page, data, name, shown in cases:
            with self.subTest(label):
                self.setUp()
                (self.work / "c.txt").write_bytes(data)
                with probe_variant("PROBE3_CODEPAGE", code_page):
                    run = self.run_probe("probe:edit c.txt{Enter}")
                rows = run.screen(len("probe:edit c.txt") + 1).rows
                self.assertIn(name + "│Ln 1/1", rows[0])
                self.assertEqual(rows[1].rstrip(), shown)


class HostsOwnTexts(NativeHostCase):
    """The editor's status line and the host's buttons in the host's
    language: English, and Russian under --lang Russian."""

    def test_in_english_and_in_russian(self):
        (self.work / "f.txt").write_bytes(FILE_TEXT.encode("utf-8"))
        # (what, the line typed, the texts in English, the same in Russian)
        cases = [
            ("the editor's status line", "probe:edit f.txt",
             ["UTF-8│Ln 2/4│Col 3"], ["UTF-8│Стр 2/4│Кол 3"]),
            ("the question about a file open twice", "probe:twice f.txt",
             ["Editor", "is already open in an editor.", "Current", "New instance", "Reload",
              "Cancel"],
             ["Редактор", "уже открыт в редакторе.", "Текущий", "Новая копия", "Перечитать",
              "Отмена"]),
            ("FMSG_MB_OK's button", "probe:errortitle", ["OK"], ["Ок"]),
        ]
        for what, line, english, russian in cases:
            for language, texts, others in (("English", english, russian),
                                            ("Russian", russian, english)):
                with self.subTest(what, language=language):
                    options = ["--lang", language] if language == "Russian" else []
                    plugins = self.probe_folder()
                    # The probe's texts in Russian too, for the language to be one it offers.
                    shutil.copy(plugins / "probe3" / "probe3.lng", plugins / "probe3" / "ru.lng")
                    ru = plugins / "probe3" / "ru.lng"
                    ru.write_bytes(ru.read_bytes().replace(b"=English,English", b"=Russian,Russian"))
                    run = self.run_host_ok(line + "{Enter}", *options, plugins=plugins)
                    shown = run.screen(len(line) + 1).text()
                    for text in texts:
                        self.assertIn(text, shown)
                    self.assertNotIn(others[0], shown)


class ErrorText(NativeHostCase):

    def test_the_last_error_below_the_lines(self):
        path = r"Z:\no_such_dir\x.cpp"
        line = "probe:error " + path
        run = self.run_probe(line + "{Enter}{Enter}")
        screen = run.screen(len(line) + 1)
        left, top, right, bottom = screen.box_at()
        inside = [row[left:right + 1] for row in screen.rows[top:bottom + 1]]
        width = right - left - 1
        self.assertEqual([row[1:-1].strip() for row in inside[1:-1]],
                         ["Cannot create the file", path, "─" * width,
                          "0x00000003 - Path not found.", "─" * width, "Ok"])
        self.assertEqual(inside[3][0] + inside[3][-1], "╟╢")
        error_row = inside[4]
        self.assertEqual(error_row.index("0x"), (len(error_row) - len("0x00000003 - Path not found.")) // 2,
                         "centred like the other lines")
        self.assertEqual(screen.colour(left, top), WARNING_TEXT)
        self.assertEqual(self.logged("error "), ["error code=3 result=0"])

    def test_a_title_alone_with_the_error(self):
        line = "probe:errortitle"
        run = self.run_probe(line + "{Enter}{Enter}")
        text = run.screen(len(line) + 1).box_text()
        self.assertEqual(" ".join(text.replace("─", " ").split()), "0x00000005 - Access denied. OK")
        self.assertIn(" Probe title ", run.screen(len(line) + 1).text())
        self.assertEqual(self.logged("errortitle "), ["errortitle result=0"])


if __name__ == "__main__":
    unittest.main()
