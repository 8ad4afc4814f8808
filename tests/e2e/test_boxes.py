"""The plugin's message boxes as the host shows them: the warning box when
a file cannot be created, and the question before files are replaced."""

import unittest

from plughost_harness import (HEIGHT, HostTestCase, PLUGIN_KEY, SHADOW, WARNING_FOCUSED_BUTTON,
                              WARNING_TEXT, WIDTH, english_messages, expected_header, expected_source,
                              hotkey_of, import_values, shipped_messages, windows_path,
                              without_hotkey)

# The screen before the first key after "{Enter}Foo{Enter}": the menu, the
# dialog before each of F, o, o and Enter, then the box.
BOX_AFTER_FOO = 5


def frame_top(inner, title):
    shown = " %s " % title
    left = (inner - len(shown)) // 2
    return "╔" + "═" * left + shown + "═" * (inner - len(shown) - left) + "╗"


def frame_rows(screen, frame):
    left, top, right, bottom = frame
    return screen.region(left, top, right - left + 1, bottom - top + 1)


class BoxChecks:
    """Checks shared by the boxes: the colour of the box with its margin of
    three columns and one row, and the shadow outside that."""

    def assert_warning_colours(self, screen, frame, focused_button):
        left, top, right, bottom = frame
        area = (left - 3, top - 1, right + 3, bottom + 1)
        button_x, button_y, button_width = focused_button
        for y in range(area[1], area[3] + 1):
            for x in range(area[0], area[2] + 1):
                in_button = y == button_y and button_x <= x < button_x + button_width
                if not in_button:
                    self.assertEqual(screen.colour(x, y), WARNING_TEXT, (x, y))
        self.assertEqual(screen.colours(button_x, button_y, button_width, 1) - {0x7E},
                         {WARNING_FOCUSED_BUTTON}, "the focused button, its hotkey aside")
        right_shadow = screen.colours(area[2] + 1, area[1] + 1, 2, area[3] - area[1] + 1)
        bottom_shadow = screen.colours(area[0] + 2, area[3] + 1, area[2] - area[0] - 1, 1)
        self.assertEqual(right_shadow | bottom_shadow, {SHADOW})


class WarningBox(HostTestCase, BoxChecks):

    def make_header_uncreatable(self, name="Foo"):
        # The tests run as root, for whom read-only files are writable: a
        # folder of the header's name is what cannot be created over.
        (self.work / (name + ".h")).mkdir()

    def test_picture_and_colours_as_the_real_host_draws_them(self):
        self.make_header_uncreatable()
        plugins = self.plugin_folder(lng=[".Language=English,English"] + english_messages())
        run = self.run_host_ok("{Enter}Foo{Enter}", plugins=plugins)

        screen = run.screen(BOX_AFTER_FOO)
        frame = screen.box_at()
        self.assertEqual(frame_rows(screen, frame), [
            "╔════════ Error ═════════╗",
            "║                        ║",
            "║ Cannot create the file ║",
            "║                        ║",
            "║                        ║",
            "╟────────────────────────╢",
            "║           Ok           ║",
            "╚════════════════════════╝",
        ], screen.text())
        left, top, right, bottom = frame
        area_width, area_height = right - left + 1 + 6, bottom - top + 1 + 2
        self.assertEqual((left - 3, top - 1), ((WIDTH - area_width) // 2, (HEIGHT - area_height) // 2),
                         "the box with its margin is centred on the screen")
        ok_x = screen.rows[bottom - 1].index("Ok") - 1
        self.assert_warning_colours(screen, frame, (ok_x, bottom - 1, 4))

    def test_shipped_texts_and_the_box_closing(self):
        messages = shipped_messages()
        self.make_header_uncreatable()
        run = self.run_host_ok("{Enter}Foo{Enter}{Enter}")

        screen = run.screen(BOX_AFTER_FOO)
        frame = screen.box_at()
        rows = frame_rows(screen, frame)
        inner = frame[2] - frame[0] - 1
        self.assertEqual(rows[0], frame_top(inner, messages[1]))
        body = [row[2:-1].rstrip() for row in rows[1:5]]
        self.assertEqual(body, [messages[3], messages[2], messages[3], messages[3]],
                         "left-aligned after one space")
        self.assertEqual(rows[5], "╟" + "─" * inner + "╢")
        self.assertEqual(rows[6][1:-1].strip(), without_hotkey(messages[4]))
        ok_x = rows[6].index(without_hotkey(messages[4])) - 1 + frame[0]
        self.assert_warning_colours(screen, frame, (ok_x, frame[3] - 1, len(messages[4]) + 2))

        self.assertIn(without_hotkey(messages[0]), run.screen(BOX_AFTER_FOO + 1).text(),
                      "Enter closed the box; the command is over")
        self.assertTrue((self.work / "Foo.h").is_dir())


class ReplaceQuestion(HostTestCase, BoxChecks):

    def test_picture_as_the_real_host_draws_it(self):
        (self.work / "Bar.cpp").write_bytes(b"old")
        import_values(PLUGIN_KEY, {"ModuleType": 1}, self.folder)
        plugins = self.plugin_folder(lng=[".Language=English,English"] + english_messages())
        run = self.run_host_ok("{Enter}Bar{Enter}", plugins=plugins)

        screen = run.screen(BOX_AFTER_FOO)
        frame = screen.box_at()
        self.assertEqual(frame_rows(screen, frame), [
            "╔════ New module ═════╗",
            "║       exists        ║",
            "║       Bar.cpp       ║",
            "╟─────────────────────╢",
            "║  Overwrite  Cancel  ║",
            "╚═════════════════════╝",
        ], screen.text())
        button_x = screen.rows[frame[3] - 1].index("Overwrite") - 1
        self.assert_warning_colours(screen, frame, (button_x, frame[3] - 1, len(" Overwrite ")))
        self.assertEqual(screen.colour(button_x + 1, frame[3] - 1), 0x7E, "hotkey O")

    def test_answered_both_ways(self):
        messages = shipped_messages()
        replace_hotkey = hotkey_of(messages[11])
        cases = [
            ("Enter on the first button", "{Enter}", True),
            ("Right, Enter: the second button", "{Right}{Enter}", False),
            ("Tab, Enter: the second button", "{Tab}{Enter}", False),
            ("Right, Left, Enter", "{Right}{Left}{Enter}", True),
            ("Esc", "{Esc}", False),
        ]
        if replace_hotkey:
            cases.append(("the replace button's hotkey", "{Right}" + replace_hotkey, True))
        for label, answer, replaced in cases:
            with self.subTest(label):
                self.setUp()
                for name in ("Foo.c", "Foo.h"):
                    (self.work / name).write_bytes(b"old")
                run = self.run_host_ok("{Enter}Foo{Enter}" + answer)

                screen = run.screen(BOX_AFTER_FOO)
                rows = frame_rows(screen, screen.box_at())
                body = [row[1:-1].strip() for row in rows[1:-1]]
                self.assertEqual(body, [messages[10], "Foo.c", "Foo.h", "─" * (len(rows[0]) - 2),
                                        "%s  %s" % (without_hotkey(messages[11]),
                                                    without_hotkey(messages[12]))])
                self.assertTrue(rows[0].startswith("╔") and " %s " % messages[5] in rows[0])
                expected = ((expected_source("Foo"), expected_header("Foo")) if replaced
                            else (b"old", b"old"))
                self.assertEqual(((self.work / "Foo.c").read_bytes(),
                                  (self.work / "Foo.h").read_bytes()), expected)

    def test_names_too_long_for_the_screen_keep_their_end(self):
        name = "Q" * 100
        absolute = windows_path(self.work) + "\\" + name
        cases = [("a long name: its end", name, ""),
                 ("a long path: its root and its end", absolute, absolute[:3])]
        for label, typed, root in cases:
            with self.subTest(label):
                self.setUp()
                for extension in (".c", ".h"):
                    (self.work / (name + extension)).write_bytes(b"old")
                run = self.run_host_ok("{Enter}" + typed + "{Enter}{Enter}")

                screen = run.screen(len(typed) + 2)
                left, top, right, bottom = screen.box_at()
                self.assertLess(right, WIDTH, "the box is on the screen")
                inner = right - left - 1
                for row, extension in ((top + 2, ".c"), (top + 3, ".h")):
                    shown = screen.rows[row][left + 1:right]
                    end = (typed + extension)[-(inner - 2 - len(root) - 3):]
                    self.assertEqual(shown, " %s...%s " % (root, end), screen.text())
                    self.assertTrue(end.endswith("Q" + extension))
                self.assertEqual(((self.work / (name + ".c")).read_bytes(),
                                  (self.work / (name + ".h")).read_bytes()),
                                 (expected_source(typed), expected_header(typed)), "replaced")


if __name__ == "__main__":
    unittest.main()
