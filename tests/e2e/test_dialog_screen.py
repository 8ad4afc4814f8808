"""The plugin's dialog on the host's screen: its picture and colours, the
history list of the name field, and the help window of F1."""

import re
import unittest

from plughost_harness import (DIALOG_EDIT, DIALOG_HOTKEY, DIALOG_LEFT, DIALOG_TEXT, DIALOG_TOP,
                              HISTORY_KEY, PLUGIN_KEY, QUIMBRAL_FOLDER, SHADOW, HostTestCase,
                              dialog_rows, english_messages, field_text, history_lines,
                              import_values, shipped_messages, without_hotkey)

ENGLISH = [".Language=English,English"]


class DialogPicture(HostTestCase):

    def test_picture_and_colours_as_the_real_host_draws_them(self):
        import_values(HISTORY_KEY, {"Line0": "Bar"}, self.folder)
        import_values(PLUGIN_KEY, {"ModuleType": 1}, self.folder)
        plugins = self.plugin_folder(lng=ENGLISH + english_messages())
        screen = self.run_host_ok("{Enter}", plugins=plugins).screen(1)

        self.assertEqual(dialog_rows(screen), [
            "╔══════════════════ New module ══════════════════╗",
            "║ Bar                                            ↓",
            "║                                                ║",
            "║ ┌───────── Module type ──────────┐             ║",
            "║ │ ( ) C     (•) C++              │             ║",
            "╚═└────────────────────────────────┘═════════════╝",
        ], screen.text())
        self.assertEqual(screen.rows[DIALOG_TOP][DIALOG_LEFT - 1], " ", "nothing left of it")

        def at(x, y):
            return screen.colour(DIALOG_LEFT + x, DIALOG_TOP + y)

        field = {(x, 1) for x in range(2, 50)}
        hotkeys = {(8, 4), (19, 4)}
        for y in range(6):
            for x in range(50):
                expected = (DIALOG_EDIT if (x, y) in field else
                            DIALOG_HOTKEY if (x, y) in hotkeys else DIALOG_TEXT)
                self.assertEqual(at(x, y), expected, (x, y))
        right_shadow = screen.colours(DIALOG_LEFT + 50, DIALOG_TOP + 1, 2, 6)
        bottom_shadow = screen.colours(DIALOG_LEFT + 2, DIALOG_TOP + 6, 48, 1)
        self.assertEqual(right_shadow | bottom_shadow, {SHADOW})

    def test_shipped_texts_in_their_places(self):
        messages = shipped_messages()
        rows = dialog_rows(self.run_host_ok("{Enter}").screen(1))

        title = " %s " % messages[5]
        self.assertEqual(rows[0].strip("═"), "╔" + "═" * ((48 - len(title)) // 2) + title +
                         "═" * (48 - len(title) - (48 - len(title)) // 2) + "╗")
        group = " %s " % messages[7]
        self.assertEqual(rows[3][2:36], "┌" + "─" * ((32 - len(group)) // 2) + group +
                         "─" * (32 - len(group) - (32 - len(group)) // 2) + "┐")
        self.assertEqual(rows[4][4:8], "(•) ")
        self.assertTrue(rows[4][8:].startswith(without_hotkey(messages[8])))
        self.assertEqual(rows[4][14:18], "( ) ")
        self.assertTrue(rows[4][18:].startswith(without_hotkey(messages[9])))


class NameHistory(HostTestCase):

    def preset(self, names):
        import_values(HISTORY_KEY, {"Line%d" % i: name for i, name in enumerate(names)},
                      self.folder)

    def test_ctrl_down_opens_the_list_and_enter_takes_an_entry(self):
        self.preset(["Alpha", "Beta", "Gamma"])
        run = self.run_host_ok("{Enter}{CtrlDown}{Down}{Enter}{Enter}")

        self.assertEqual(field_text(run.screen(1)), "Alpha", "the newest fills the field")
        listed = run.screen(2)
        list_rows = listed.region(DIALOG_LEFT + 2, DIALOG_TOP + 2, 48, 5)
        self.assertEqual([row[1:-1].strip() for row in list_rows[1:4]],
                         ["Alpha", "Beta", "Gamma"], listed.text())
        self.assertTrue(list_rows[0].startswith("╔") and list_rows[4].startswith("╚"),
                        "a frame right under the field")
        self.assertEqual(field_text(run.screen(4)), "Beta")
        self.assertEqual(self.written_files(), ["Beta.c", "Beta.h"])
        self.assertEqual(history_lines(), ["Beta", "Alpha", "Gamma"])

    def test_esc_closes_the_list_and_leaves_the_field(self):
        self.preset(["Alpha", "Beta"])
        run = self.run_host_ok("{Enter}{CtrlDown}{Down}{Esc}{Enter}")
        self.assertEqual(field_text(run.screen(4)), "Alpha")
        self.assertEqual(self.written_files(), ["Alpha.c", "Alpha.h"])

    def test_newest_first_no_duplicates_sixteen_kept(self):
        sixteen = ["Name%d" % i for i in range(16)]
        cases = [
            ("a new name goes first, the oldest goes",
             "{CtrlY}Fresh", ["Fresh"] + sixteen[:15]),
            ("a name already there moves to the front",
             "{CtrlY}Name7", ["Name7"] + sixteen[:7] + sixteen[8:]),
            ("the newest again changes nothing", "", sixteen),
        ]
        for label, typing, expected in cases:
            with self.subTest(label):
                self.setUp()
                self.preset(sixteen)
                self.run_host_ok("{Enter}" + typing + "{Enter}")
                self.assertEqual(history_lines(), expected)

    def test_cancelled_dialog_adds_nothing(self):
        self.preset(["Alpha"])
        self.run_host_ok("{Enter}{CtrlY}Other{Esc}")
        self.assertEqual(history_lines(), ["Alpha"])


def strip_markup(text):
    return re.sub(r"~([^~]*)~@[^@]*@", r"\1", text).replace("#", "")


class Help(HostTestCase):

    def test_f1_shows_the_shipped_topic_and_esc_goes_back(self):
        hlf = (QUIMBRAL_FOLDER / "QuimbralEng.hlf").read_bytes().decode("cp437").split("\r\n")
        topic = hlf[hlf.index("@Contents") + 1:]
        header = strip_markup(topic[0].lstrip("$")).strip()
        first_words = " ".join(strip_markup(topic[1]).split()[:4])
        run = self.run_host_ok("{Enter}{F1}{Esc}")

        shown = run.screen(2)
        frame = shown.box_at()
        self.assertIsNotNone(frame, shown.text())
        left, top, right, bottom = frame
        inside = [row[left + 1:right] for row in shown.rows[top + 1:bottom]]
        self.assertEqual(inside[0].strip(), header)
        self.assertTrue(inside[1].startswith("─"), "a line under the header")
        self.assertIn(first_words, " ".join(" ".join(inside[2:]).split()))
        self.assertEqual(shown.colours(left, top, right - left + 1, 1), {0x30},
                         "the help window's colours")
        self.assertEqual(run.screen(3).rows, run.screen(1).rows, "Esc closed the help")

    def test_markup_paragraphs_and_links(self):
        hlf = ENGLISH + [
            ".PluginContents=Probe",
            "",
            "@Contents",
            "$ #The title#",
            " A #bright# word, ## ~~ @@, in a",
            "paragraph.",
            "",
            "   Key    what it does",
            " See ~the other topic~@Other@.",
            "@Other",
            "$ #Other topic#",
            " Text of the other topic.",
        ]
        plugins = self.plugin_folder(lng=ENGLISH + english_messages(), hlf=hlf)
        run = self.run_host_ok("{Enter}{F1}{Enter}{BS}", plugins=plugins)

        def inside(screen):
            left, top, right, bottom = screen.box_at()
            return [row[left + 1:right].rstrip() for row in screen.rows[top + 1:bottom]]

        contents = run.screen(2)
        left, top, right, bottom = contents.box_at()
        self.assertEqual(inside(contents), [
            "  The title",
            "─" * (right - left - 1),
            "  A bright word, # ~ @, in a paragraph.",
            "",
            "    Key    what it does",
            "  See the other topic.",
        ], contents.text())
        bright = contents.find("bright")
        self.assertEqual(contents.colours(bright[0], bright[1], 6, 1), {0x3F}, "highlighted")
        link = contents.find("the other topic")
        self.assertEqual(contents.colours(link[0], link[1], 15, 1), {0x0E}, "the selected link")

        other = run.screen(3)
        self.assertEqual(inside(other)[0].strip(), "Other topic", "Enter followed the link")
        self.assertEqual(inside(other)[2].strip(), "Text of the other topic.")
        self.assertEqual(run.screen(4).rows, contents.rows, "Backspace went back")

    def test_missing_topic_or_file_is_said(self):
        cases = [
            ("no such topic", ENGLISH + ["@Other", " text"], 'The topic "Contents" is not in'),
            ("no help file", None, "has no help file"),
        ]
        for label, hlf, said in cases:
            with self.subTest(label):
                self.setUp()
                plugins = self.plugin_folder(lng=ENGLISH + english_messages(), hlf=hlf)
                run = self.run_host_ok("{Enter}{F1}", plugins=plugins)
                self.assertIn(said, " ".join(run.screen(2).text().split()))


if __name__ == "__main__":
    unittest.main()
