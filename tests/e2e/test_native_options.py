"""The options of quimbral's 3.x build (the tree's dist3/quimbral) in the
host of this build tree, x86 or x64, as a user sets them: opened from the
plugins menu (Shift+F9) or the plugins configuration menu, the header's
suffix and the guard chosen from their lists, a licence file with the
editor option, and the command line's prefix."""

import datetime
import os
import re
import pathlib
import unittest

from plughost_harness import HEIGHT, RULE, WARNING_TEXT, WIDTH, HostTestCase, windows_path

DIST3 = pathlib.Path(os.environ["PLUGHOST_DIST3"])

# The module dialog: its frame (0,0)-(50,6) whole, centred.
DIALOG_LEFT, DIALOG_TOP = (WIDTH - 51) // 2, (HEIGHT - 7) // 2

# The options dialog's items in Tab order from the first, focused one: the
# source suffix, the header suffix, the guard, the licence file, the editor
# check box, the prefix, the template, then OK.
TO_HEADER, TO_GUARD, TO_LICENCE = "{Tab}", "{Tab}{Tab}", "{Tab}{Tab}{Tab}"
TO_TEMPLATE = "{Tab}" * 6


def key_count(keys):
    """How many keys a --keys text holds: each name in braces is one."""
    return len(re.sub(r"\{[^}]*\}", "k", keys))


def field_text(screen):
    return screen.region(DIALOG_LEFT, DIALOG_TOP, 51, 7)[1][2:49].rstrip()


class Options(HostTestCase):

    def run_plugin(self, keys):
        return self.run_host_ok(keys, plugins=DIST3.parent)

    def test_hpp_and_pragma_once_from_either_menu(self):
        # The header list is h, hpp, hh, hxx; the guards NameH, NAME_H, #pragma once.
        choose = (TO_HEADER + "{CtrlDown}{Down}{Enter}" + "{Tab}{CtrlDown}{Down}{Down}{Enter}" +
                  "{Enter}")
        write_foo = "{Enter}Foo{Tab}{Right}{Space}{Enter}"
        cases = [
            ("Shift+F9 in the plugins menu", "{ShiftF9}" + choose + write_foo),
            ("the plugins configuration menu", "{AltShiftF9}{Enter}" + choose + "{Esc}" + write_foo),
        ]
        for label, keys in cases:
            with self.subTest(label):
                self.setUp()
                run = self.run_plugin(keys)
                self.assertEqual(self.written_files(), ["Foo.cpp", "Foo.hpp"], run.screens[-1].text())
                self.assertEqual((self.work / "Foo.cpp").read_bytes(),
                                 RULE + b'#include "Foo.hpp"\r\n\r\n' + RULE)
                self.assertEqual((self.work / "Foo.hpp").read_bytes(),
                                 RULE + b"#pragma once\r\n" + RULE + RULE)

                again = self.run_plugin("{ShiftF9}")
                shown = again.screen(1).text()
                self.assertIn("hpp", shown, "the dialog opens with what is in force")
                self.assertIn("#pragma once", shown)

    def test_a_module_from_the_shipped_class_set(self):
        # The template list is Built in, then the sets beside the DLL:
        # class, classic, extern-c. The guard NAME_H is the second.
        choose = (TO_GUARD + "{CtrlDown}{Down}{Enter}" + "{Tab}{Tab}{Tab}{Tab}" +
                  "{CtrlDown}{Down}{Enter}" + "{Enter}")
        run = self.run_plugin("{ShiftF9}" + choose + "{Enter}Foo{Tab}{Right}{Space}{Enter}")
        self.assertEqual(self.written_files(), ["Foo.cpp", "Foo.h"], run.screens[-1].text())
        self.assertEqual((self.work / "Foo.cpp").read_bytes(),
                         b'#include "Foo.h"\r\n\r\nFoo::Foo()\r\n{\r\n}\r\n\r\n'
                         b"Foo::~Foo()\r\n{\r\n}\r\n")
        self.assertEqual((self.work / "Foo.h").read_bytes(),
                         b"#ifndef FOO_H\r\n#define FOO_H\r\n\r\nclass Foo\r\n{\r\npublic:\r\n"
                         b"    Foo();\r\n    ~Foo();\r\n\r\n    Foo(const Foo &) = delete;\r\n"
                         b"    Foo &operator=(const Foo &) = delete;\r\n};\r\n#endif\r\n")
        again = self.run_plugin("{ShiftF9}")
        self.assertIn(" class ", again.screen(1).text().replace("║", " "),
                      "the dialog opens with the set in force")

    def test_licence_on_top_in_the_editor_window(self):
        (self.work / "licence.txt").write_bytes(b"// (c) %YEAR% %FILE%\n// %MODULE%\n")
        licence = windows_path(self.work / "licence.txt")
        keys = ("{ShiftF9}" + TO_LICENCE + licence + "{Tab}{Space}{Enter}" +
                "{Enter}Foo{Enter}")
        run = self.run_plugin(keys + "{Down}{Esc}")
        year = str(datetime.date.today().year)
        source = ("// (c) %s Foo.c\r\n// Foo\r\n" % year).encode() + RULE + b'#include "Foo.h"\r\n\r\n' + RULE
        self.assertEqual((self.work / "Foo.c").read_bytes(), source)
        self.assertTrue((self.work / "Foo.h").read_bytes().startswith(("// (c) %s Foo.h\r\n" % year).encode()))

        screens = [s for s in run.screens if "Foo.c" in s.rows[0] and "Ln " in s.rows[0]]
        self.assertTrue(screens, "the editor window came up")
        rows = [row.rstrip() for row in screens[0].rows]
        self.assertEqual(rows[1:5], ["// (c) %s Foo.c" % year, "// Foo", RULE.decode().rstrip(),
                                     '#include "Foo.h"'])
        self.assertIn(" Plugin commands ", run.screens[-1].text(), "Esc closed the editor")

    def test_module_prefix_opens_the_dialog_with_the_name(self):
        cases = [
            ("a name", "module:Bar", "Bar"),
            ("blanks and quotes", 'module:  "Bar Baz"', "Bar Baz"),
            ("the prefix alone", "module:", ""),
        ]
        for label, line, name in cases:
            with self.subTest(label):
                self.setUp()
                run = self.run_plugin(line + "{Enter}")
                self.assertEqual(field_text(run.screen(len(line) + 1)), name)

        self.setUp()
        self.run_plugin("module:Bar{Enter}{Enter}")
        self.assertEqual(self.written_files(), ["Bar.c", "Bar.h"])

    def test_a_new_prefix_is_taken_at_once(self):
        # The prefix field is the last before OK; Ctrl+Y clears it.
        to_prefix = TO_LICENCE + "{Tab}{Tab}{CtrlY}"
        cases = [
            ("the new prefix", "mod:Bar{Enter}", "Bar"),
            ("the old one no longer", "module:Bar{Enter}", None),
        ]
        for label, line, name in cases:
            with self.subTest(label):
                self.setUp()
                run = self.run_plugin("{ShiftF9}" + to_prefix + "mod{Enter}" + line)
                after = [s for s in run.screens if " New module " in s.text()]
                if name is None:
                    self.assertEqual(after, [])
                    self.assertTrue(any('"module:"' in s.text() for s in run.screens))
                else:
                    self.assertEqual(field_text(after[0]), name)

    def test_a_prefix_the_command_line_cannot_take_is_refused(self):
        typed = "{ShiftF9}" + TO_LICENCE + "{Tab}{Tab}{CtrlY}a b"
        run = self.run_plugin(typed + "{Enter}")
        refused = run.screen(key_count(typed) + 1)
        left, top, _, _ = refused.box_at()
        self.assertEqual(refused.colour(left, top), WARNING_TEXT)
        self.assertIn("a b", refused.box_text(), "the box names the prefix")
        again = run.screen(key_count(typed) + 2)
        self.assertIn(" a b ", again.text().replace("║", " "), "the dialog again, with what was typed")
        self.assertIn(" New C/C++ module options ", again.text())

    def test_the_warning_box_names_the_file_and_the_systems_reason(self):
        # A folder where the source would be: what only the disk can tell.
        (self.work / "sub").mkdir()
        (self.work / "sub" / "Foo.c").mkdir()
        run = self.run_plugin("{Enter}sub\\Foo{Enter}")
        screen = run.screen(len("sub\\Foo") + 2)
        text = screen.box_text()
        self.assertIn("sub\\Foo.c", text)
        self.assertIn("0x00000050 - File exists.", text)


if __name__ == "__main__":
    unittest.main()
