"""A native plugin's configuration in the host of this build tree (x86 or
x64), seen from the probe (probe3_plugin.cpp): ConfigureW reached from the
plugins menu (Shift+F9) and from the plugins configuration menu
(Alt+Shift+F9), with the GUID of the line chosen; the options dialog's
check boxes, combo boxes, texts, separator and buttons as drawn, keyed and
read back through SendDlgMessage."""

import os
import unittest

from plughost_harness import DIALOG_TEXT, DIALOG_EDIT, WIDTH, HEIGHT
from test_native_host import NativeHostCase, probe_variant

ARCH = os.environ["PLUGHOST_ARCH"]
CONFIGURE_SIZE, INFO_SIZE, EXIT_SIZE = {"x86": (12, 64, 8), "x64": (24, 104, 16)}[ARCH]

# The probe's options dialog: 50 x 11, centred; its frame from (3,1) to (46,9).
LEFT, TOP = (WIDTH - 50) // 2, (HEIGHT - 11) // 2
OPTIONS = "{AltShiftF9}{Enter}"

# What the untouched dialog reads back after Enter.
UNTOUCHED = {"result": "9", "check": "0", "third": "0", "pos": "1", "record": "1,0", "null": "1",
             "kind": "Beta", "name": "typed", "free": "own", "freepos": "0", "label": "&Editor"}


def fields(line):
    """{name: value} of a log line of name=value words."""
    return dict(word.split("=", 1) for word in line.split()[1:] if "=" in word)


class ConfigureFromTheMenus(NativeHostCase):

    def test_each_way_in_hands_the_guid_of_its_line(self):
        cases = [
            ("Shift+F9 on the first plugins menu entry", "{ShiftF9}", "menu0"),
            ("Shift+F9 on the second entry", "{Down}{ShiftF9}", "menu1"),
            ("Enter in the configuration menu", OPTIONS, "config"),
        ]
        for label, keys, guid in cases:
            with self.subTest(label):
                self.setUp()
                self.run_probe(keys + "{Enter}")
                self.assertEqual(self.logged("configure "),
                                 ["configure size=%d guid=%s" % (CONFIGURE_SIZE, guid)])
                self.assertEqual(fields(self.logged("options result")[0])["result"], "9")
                self.assertEqual(self.logged("open "), [], "nothing is opened")

    def test_plugin_info_asked_again_after_a_change_only(self):
        # After ConfigureW the plugins menu is built again (one GetPluginInfoW);
        # a non-zero result asks for the plugin's information once more first.
        for label, keys, calls in (("OK", "{Enter}", 2), ("Esc", "{Esc}", 1)):
            with self.subTest(label):
                self.setUp()
                self.run_probe("{ShiftF9}" + keys)
                log = self.log()
                after = log[log.index("options array check=0") + 1:]
                self.assertEqual(after, ["info size=%d" % INFO_SIZE] * calls + ["exit size=%d" % EXIT_SIZE])

    def test_configuration_menu_stays_until_esc(self):
        run = self.run_probe(OPTIONS + "{Enter}")
        menu, options, back = run.screen(1).text(), run.screen(2).text(), run.screen(3).text()
        self.assertIn(" Plugins configuration ", menu)
        self.assertIn("Probe options", menu)
        self.assertIn(" Probe options ", options)
        self.assertIn(" Plugins configuration ", back, "the menu is shown again after ConfigureW")
        self.assertIn(" Plugin commands ", run.screen(4).text(), "Esc goes back to the plugins menu")

    def test_an_editor_opened_in_the_configuration_comes_up_under_the_menu(self):
        # The real host shows its configuration menu again over the editor;
        # the editor is current once the menu is closed.
        (self.work / "f.txt").write_bytes(b"first line\r\n")
        with probe_variant("PROBE3_CONFIG", "edit"):
            run = self.run_probe(OPTIONS + "{Enter}{Esc}{Down}{Esc}")
        over = run.screen(3).text()
        self.assertIn(" Plugins configuration ", over)
        self.assertIn("first line", over, "the editor behind the menu")
        editor = run.screen(4)
        self.assertTrue(editor.rows[0].startswith("Probe edit"), editor.rows[0])
        self.assertNotIn(" Plugins configuration ", editor.text())
        self.assertTrue(run.screen(5).rows[0].startswith("Probe edit"), "the editor takes the keys")
        self.assertIn(" Plugin commands ", run.screen(6).text())
        self.assertEqual(self.logged("editor "), ["editor config result=1"])

    def test_shift_f1_opens_config_then_configure_then_contents(self):
        topics = {"Config": " Help on the options.", "Configure": " Help on configuring.",
                  "Contents": " The contents."}
        cases = [
            (["Config", "Configure", "Contents"], "Help on the options."),
            (["Configure", "Contents"], "Help on configuring."),
            (["Contents"], "The contents."),
        ]
        for present, shown in cases:
            with self.subTest(present[0]):
                self.setUp()
                help_lines = [".Language=English,English", ".PluginContents=Probe"]
                for topic in present:
                    help_lines += ["@" + topic, "$ #%s topic#" % topic, topics[topic]]
                run = self.run_probe("{AltShiftF9}{ShiftF1}", help_lines=help_lines)
                self.assertIn(shown, run.screen(2).text())
                self.assertIn("%s topic" % present[0], run.screen(2).text())
                self.assertEqual(self.logged("configure "), [], "help runs no configuration")


class OptionsDialog(NativeHostCase):

    def options_rows(self, screen):
        return screen.region(LEFT, TOP, 50, 11)

    def test_drawn_as_the_real_host_draws_them(self):
        run = self.run_probe(OPTIONS + "{Space}")
        rows = self.options_rows(run.screen(2))
        self.assertEqual(rows[1][3:47], "╔" + " Probe options ".center(42, "═") + "╗")
        self.assertTrue(rows[2][5:].startswith("[ ] Editor"), rows[2])
        self.assertEqual(rows[2][32:41], "[ ] Third")
        self.assertEqual(rows[3][5:31].rstrip(), "Kind:  Beta")
        self.assertEqual(rows[3][31], "↓", "the combo's arrow at X2+1")
        self.assertEqual(rows[4][12:45].rstrip(), "typed")
        self.assertEqual(rows[7][3:47], "╟" + "─" * 42 + "╢", "the separator joins the frame")
        buttons = "{ OK } [ Cancel ]"
        self.assertEqual(rows[8][4:46].strip(), buttons)
        self.assertEqual(rows[8].index(buttons), (50 - len(buttons)) // 2, "centred as a group")
        screen = run.screen(2)
        self.assertEqual(screen.colour(LEFT + 12, TOP + 3), DIALOG_EDIT)
        self.assertEqual(screen.colour(LEFT + 5, TOP + 2), DIALOG_TEXT)
        self.assertTrue(self.options_rows(run.screen(3))[2][5:].startswith("[x] Editor"),
                        "Space checks the focused check box")

    def test_keys_and_what_is_read_back(self):
        cases = [
            ("Enter at once", "{Enter}", {}),
            ("Space checks", "{Space}{Enter}", {"check": "1"}),
            ("Space twice clears", "{Space}{Space}{Enter}", {"check": "0"}),
            ("Alt with the hotkey checks", "{AltE}{Enter}", {"check": "1"}),
            ("three states go round", "{ShiftTab}{Space}{Space}{Enter}", {"third": "2"}),
            ("three states back to clear", "{ShiftTab}{Space}{Space}{Space}{Enter}", {"third": "0"}),
            ("the list picks the third item", "{Tab}{CtrlDown}{Down}{Enter}{Enter}",
             {"pos": "2", "record": "2,0", "null": "2", "kind": "Gamma"}),
            ("Esc in the list keeps the choice", "{Tab}{CtrlDown}{Down}{Esc}{Enter}", {}),
            ("a text's hotkey leads to the combo", "{AltK}{CtrlDown}{Up}{Enter}{Enter}",
             {"pos": "0", "record": "0,0", "null": "0", "kind": "Alpha"}),
            ("a drop-down list takes no typing", "{Tab}xyz{Enter}", {}),
            ("the edit's text is replaced by typing", "{Tab}{Tab}Foo{Enter}", {"name": "Foo"}),
            ("an editable combo takes typing", "{Tab}{Tab}{Tab}{End}X{Enter}", {"free": "ownX"}),
            ("an editable combo's list", "{Tab}{Tab}{Tab}{CtrlDown}{Down}{Enter}{Enter}",
             {"free": "two", "freepos": "1"}),
            ("Enter on Cancel", "{ShiftTab}{ShiftTab}{Enter}", {"result": "10"}),
            ("Space on Cancel", "{ShiftTab}{ShiftTab}{Space}", {"result": "10"}),
            ("Cancel's hotkey", "{AltC}", {"result": "10"}),
            ("Tab comes round to OK", "{ShiftTab}{ShiftTab}{ShiftTab}{Space}", {"result": "9"}),
            ("Esc", "{Esc}", {"result": "-1"}),
        ]
        for label, keys, changed in cases:
            with self.subTest(label):
                self.setUp()
                self.run_probe(OPTIONS + keys)
                read, = self.logged("options result")
                self.assertEqual(fields(read), dict(UNTOUCHED, **changed))
                self.assertEqual(self.logged("options array"), ["options array check=0"],
                                 "the plugin's items are never written to")

    def test_state_given_and_set_before_the_dialog_runs(self):
        cases = [
            ("a stray check value comes back as given", "stray", "{Enter}", {"check": "85"}),
            ("set through DM_SETCHECK and DM_LISTSETCURPOS", "preset", "{Enter}",
             {"check": "1", "pos": "2", "record": "2,0", "null": "2", "kind": "Gamma"}),
        ]
        for label, variant, keys, changed in cases:
            with self.subTest(label):
                self.setUp()
                with probe_variant("PROBE3_CONFIG", variant):
                    run = self.run_probe(OPTIONS + keys)
                read, = self.logged("options result")
                self.assertEqual(fields(read), dict(UNTOUCHED, **changed))
        self.assertEqual(self.logged("preset "), ["preset check=0 pos=2"])
        self.assertIn("Kind:  Gamma", run.screen(2).text(), "the dialog opens with what was set")


if __name__ == "__main__":
    unittest.main()
