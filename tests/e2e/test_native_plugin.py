"""The native 3.x build of quimbral (the tree's dist3/quimbral) in the host of
this build tree, x86 or x64, as a user of a 3.x host drives it: a name in any
script, the kind in the host's settings, the history, the panel shown again
with its cursor on the new source file, the dialog whole in its 51 x 7, the
replace question and the warning box."""

import os
import pathlib
import unittest

from plughost_harness import (HEIGHT, HOST_KEY, WARNING_TEXT, WIDTH, HostTestCase,
                              expected_header, expected_source, exported_values,
                              read_language_file, shown, without_hotkey)

DIST3 = pathlib.Path(os.environ["PLUGHOST_DIST3"])
PLUGIN_GUID = "{6C50D684-D69F-4BB3-AFEF-7391D6837669}"
SETTINGS_KEY = HOST_KEY + r"\PluginsData" + "\\" + PLUGIN_GUID
HISTORY_KEY = HOST_KEY + r"\SavedDialogHistory\quimbral_LastModuleName"

# The dialog is its items' size: the frame (0,0)-(50,6) whole.
DIALOG_LEFT, DIALOG_TOP = (WIDTH - 51) // 2, (HEIGHT - 7) // 2


def shipped_messages():
    """The English texts of the 3.x build, as its folder holds them."""
    return read_language_file(DIST3 / "QuimbralEng.lng", "utf-8-sig")[1]


def dialog_rows(screen):
    return screen.region(DIALOG_LEFT, DIALOG_TOP, 51, 7)


def radio_marks(screen):
    row = dialog_rows(screen)[4]
    return row[5], row[15]


class NativePlugin(HostTestCase):

    def run_plugin(self, keys):
        return self.run_host_ok(keys, plugins=DIST3.parent)

    def test_a_name_in_any_script_and_what_the_next_run_remembers(self):
        for name in ("日本", "Ελλάδα", "Foo"):
            with self.subTest(name):
                self.setUp()
                run = self.run_plugin("{Enter}" + name + "{Tab}{Right}{Space}{Enter}")
                self.assertEqual(self.written_files(), sorted([name + ".cpp", name + ".h"]))
                utf8 = name.encode("utf-8")
                self.assertEqual((self.work / (name + ".cpp")).read_bytes(), expected_source(utf8))
                self.assertEqual((self.work / (name + ".h")).read_bytes(), expected_header(utf8))
                self.assertEqual(exported_values(SETTINGS_KEY, self.folder), {"ModuleType": 1})
                self.assertEqual(exported_values(HISTORY_KEY, self.folder), {"Line0": name})
                top_line = shown(run.screens[-1].rows[0]).rstrip()
                self.assertTrue(top_line.endswith(" " + name + ".cpp"),
                                "the panel's cursor on the source file: " + top_line)

                again = self.run_plugin("{Enter}")
                reopened = dialog_rows(again.screen(1))
                self.assertEqual(radio_marks(again.screen(1)), (" ", "•"), "\n".join(reopened))
                self.assertEqual(shown(reopened[1][2:49]).rstrip(), name,
                                 "the history fills the field")

    def test_the_dialog_is_whole_in_its_own_size(self):
        messages = shipped_messages()
        run = self.run_plugin("{Enter}")
        rows = dialog_rows(run.screen(1))
        title, group = " %s " % messages[5], " %s " % messages[7]
        self.assertTrue(rows[0].startswith("╔═") and rows[0].endswith("═╗") and title in rows[0],
                        "\n".join(rows))
        self.assertEqual(rows[1][0] + rows[1][49:], "║↓║")
        self.assertTrue(rows[3][2:36].startswith("┌─") and rows[3][2:36].endswith("─┐") and
                        group in rows[3], "\n".join(rows))
        self.assertEqual(rows[4][4:8 + len(without_hotkey(messages[8]))],
                         "(•) " + without_hotkey(messages[8]))
        self.assertEqual(rows[5][2:36], "└" + "─" * 32 + "┘")
        self.assertEqual(rows[6], "╚" + "═" * 49 + "╝")

    def test_replace_question_and_warning_box(self):
        (self.work / "日本.c").write_bytes(b"mine")
        cases = [("Esc keeps the file", "{Esc}", b"mine"),
                 ("Replace writes it", "{Enter}", expected_source("日本".encode()))]
        for label, answer, source in cases:
            with self.subTest(label):
                run = self.run_plugin("{Enter}日本{Enter}" + answer)
                question = run.screen(len("日本") + 2).text()
                self.assertIn("日本.c", question)
                self.assertEqual((self.work / "日本.c").read_bytes(), source)

        # A folder where the source would be: only the disk can tell.
        (self.work / "Foo.c").mkdir()
        run = self.run_plugin("{Enter}Foo{Enter}")
        screen = run.screen(len("Foo") + 2)
        left, top, right, bottom = screen.box_at()
        box = [row[left:right + 1] for row in screen.rows[top:bottom + 1]]
        messages = shipped_messages()
        self.assertIn(messages[1], box[0])
        self.assertTrue(any(messages[2] in row for row in box), "\n".join(box))
        # The file below the text, and the system's reason the host adds.
        self.assertTrue(any(row[1:-1].strip() == "Foo.c" for row in box), "\n".join(box))
        self.assertTrue(any("0x00000050 - " in row for row in box), "\n".join(box))
        # The host draws the one rule above the button itself: the plugin adds
        # none there, and a rule of its own (or the host's above the system's
        # error text) never doubles one.
        rules = [y for y, row in enumerate(box) if row.startswith("╟")]
        self.assertEqual(rules[-1], len(box) - 3, "\n".join(box))
        self.assertFalse(any(b - a == 1 for a, b in zip(rules, rules[1:])), "\n".join(box))
        self.assertEqual(screen.colour(left + 2, top + 1), WARNING_TEXT)
        self.assertFalse((self.work / "Foo.h").exists())

    def files_line(self, screen):
        return shown(dialog_rows(screen)[2][2:49]).rstrip()

    def test_a_refused_name_keeps_the_dialog_open_and_the_line_names_the_files(self):
        messages = shipped_messages()
        run = self.run_plugin("{Enter}{Enter}{Enter}Foo{Tab}{Right}{Space}{Enter}")
        # Enter on the empty name: the box over the dialog, which stays drawn.
        box = run.screen(2)
        self.assertIn(messages[15], box.box_text())
        rows = dialog_rows(box)
        self.assertEqual(rows[0][0] + rows[0][-1] + rows[6][0] + rows[6][-1], "╔╗╚╝",
                         "the dialog under the box")
        # OK on the box: the dialog as it was, the line saying why.
        again = run.screen(3)
        self.assertEqual(dialog_rows(again)[0][0], "╔")
        self.assertEqual(self.files_line(again), messages[15])
        self.assertEqual(self.files_line(run.screen(6)), "→ Foo.c, Foo.h")
        self.assertEqual(self.files_line(run.screen(9)), "→ Foo.cpp, Foo.h")
        self.assertEqual(self.written_files(), ["Foo.cpp", "Foo.h"])
        self.assertEqual(exported_values(SETTINGS_KEY, self.folder), {"ModuleType": 1})

    def test_a_line_longer_than_the_dialog_is_cut_at_its_last_column(self):
        name = "a" * 60
        run = self.run_plugin("{Enter}" + name + "{Esc}")
        screen = run.screen(len(name) + 1)
        row = dialog_rows(screen)[2]
        self.assertEqual(row[-1], "║", "the dialog's frame beside its line")
        line = self.files_line(screen)
        self.assertTrue(line.startswith("→ aaaa") and line.endswith("…"), line)
        self.assertEqual(len(line), 47, line)

    def test_a_missing_folder_is_made_only_on_request(self):
        messages = shipped_messages()
        name = "new\\deeper\\Foo"
        cases = [("Enter keeps the name", "{Enter}{Esc}", False),
                 ("the other button makes it", "{Right}{Enter}", True)]
        for label, answer, made in cases:
            with self.subTest(label):
                self.setUp()
                run = self.run_plugin("{Enter}" + name + "{Enter}" + answer)
                question = run.screen(len(name) + 2)
                self.assertIn(messages[42], question.box_text())
                self.assertIn("new\\deeper", question.box_text())
                self.assertEqual((self.work / "new").exists(), made)
                if made:
                    folder = self.work / "new" / "deeper"
                    self.assertEqual((folder / "Foo.c").read_bytes(),
                                     expected_source(name.encode()))
                    self.assertEqual((folder / "Foo.h").read_bytes(),
                                     expected_header(name.encode()))


if __name__ == "__main__":
    unittest.main()
