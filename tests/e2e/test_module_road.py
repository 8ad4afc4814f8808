"""The plugin's one command as a user drives it: from the plugins menu
through the dialog to the files, with the real quimbral.dll in the real
host."""

import unittest

from plughost_harness import (HISTORY_KEY, PLUGIN_KEY, HostTestCase, expected_header,
                              expected_source, field_text, history_lines, import_values,
                              query_values, radio_marks, shipped_messages, without_hotkey)


class RoadOfOneRequest(HostTestCase):

    def test_menu_dialog_files_and_what_the_next_run_remembers(self):
        messages = shipped_messages()
        first = self.run_host_ok("{Enter}Foo{Tab}{Right}{Space}{Enter}")

        menu = first.screen(0)
        self.assertIn(without_hotkey(messages[0]), menu.text())
        opened = first.screen(1)
        self.assertEqual(radio_marks(opened), ("•", " "), "C is preselected\n" + opened.text())
        self.assertEqual(field_text(opened), "")
        self.assertEqual(field_text(first.screen(4)), "Foo")
        self.assertEqual(radio_marks(first.screen(7)), (" ", "•"), "C++ chosen")
        self.assertIn(without_hotkey(messages[0]), first.screen(8).text(), "back in the menu")

        self.assertEqual(self.written_files(), ["Foo.cpp", "Foo.h"])
        self.assert_module_pair("Foo", ".cpp")
        self.assertEqual(query_values(PLUGIN_KEY)["ModuleType"], ("REG_DWORD", "0x1"))
        self.assertEqual(history_lines(), ["Foo"])

        second = self.run_host_ok("{Enter}")
        reopened = second.screen(1)
        self.assertEqual(radio_marks(reopened), (" ", "•"), "C++ preselected\n" + reopened.text())
        self.assertEqual(field_text(reopened), "Foo", "the history fills the field")


class NamesOutsideAscii(HostTestCase):
    """A name typed in the host's OEM code page: the files are named by its
    letters, hold its OEM bytes, and the replace question names them."""

    def test_files_are_named_by_the_letters_typed(self):
        cases = [
            ("English run, cp437", (), "Café", "cp437", b"Caf\x82"),
            ("Russian run, cp866", ("--lang", "Russian"), "Жук", "cp866", b"\x86\xe3\xaa"),
        ]
        for label, options, name, codec, oem in cases:
            with self.subTest(label):
                self.setUp()
                self.run_host_ok("{Enter}" + name + "{Enter}", *options)
                self.assertEqual(self.written_files(), [name + ".c", name + ".h"])
                self.assertEqual(name.encode(codec), oem)
                self.assertEqual((self.work / (name + ".c")).read_bytes(), expected_source(oem))
                self.assertEqual((self.work / (name + ".h")).read_bytes(), expected_header(oem))

                again = self.run_host_ok("{Enter}{Enter}", *options)
                question = again.screen(2).text()
                self.assertIn(name + ".c", question)
                self.assertIn(name + ".h", question)
                self.assertEqual(self.written_files(), [name + ".c", name + ".h"])


class NameFromHistory(HostTestCase):

    def test_typing_replaces_the_offered_name_and_editing_keeps_it(self):
        cases = [
            ("typing replaces it", "Bar", "Bar"),
            ("End, then typing, appends", "{End}Bar", "FooBar"),
            ("Backspace edits it", "{BS}x", "Fox"),
            ("Enter takes it as offered", "", "Foo"),
        ]
        for label, keys, name in cases:
            with self.subTest(label):
                self.setUp()
                self.run_host_ok("{Enter}Foo{Enter}")
                self.remove_written_files()
                self.run_host_ok("{Enter}" + keys + "{Enter}")
                self.assertEqual(self.written_files(), [name + ".c", name + ".h"])
                self.assertEqual(history_lines()[0], name)


class Cancel(HostTestCase):

    def test_esc_writes_nothing(self):
        cases = [
            ("Esc in the dialog", "{Enter}Foo{Esc}"),
            ("Esc after choosing C++", "{Enter}Foo{Tab}{Right}{Space}{Esc}"),
            ("keys run out in the dialog", "{Enter}Foo"),
        ]
        for label, keys in cases:
            with self.subTest(label):
                self.setUp()
                run = self.run_host_ok(keys)
                self.assertEqual(self.written_files(), [])
                self.assertNotIn("ModuleType", query_values(PLUGIN_KEY))
                self.assertEqual(query_values(HISTORY_KEY), {})
                self.assertIn(without_hotkey(shipped_messages()[0]), run.screens[-1].text(),
                              "the host is back in its menu before it ends")


class DialogKeys(HostTestCase):

    def test_edit_field_keys(self):
        cases = [
            ("Backspace", "Fox{BS}o", "Foo"),
            ("Home, then typing", "oo{Home}F", "Foo"),
            ("Left and Del", "Fooo{Left}{Del}", "Foo"),
            ("Left, typing, End", "Fo{Left}X{End}Y", "FXoY"),
            ("Right at the end does nothing", "Foo{Right}{Right}", "Foo"),
            ("Ctrl+Y clears the field", "Bar{CtrlY}Foo", "Foo"),
        ]
        for label, typing, name in cases:
            with self.subTest(label):
                self.setUp()
                self.run_host_ok("{Enter}" + typing + "{Enter}")
                self.assertEqual(self.written_files(), [name + ".c", name + ".h"])

    def test_radio_group_keys(self):
        cpp_hotkey = shipped_messages()[9]
        cases = [
            ("Tab, Right, Space", "{Tab}{Right}{Space}", ".cpp"),
            ("Tab, Down, Space", "{Tab}{Down}{Space}", ".cpp"),
            ("Right then Left again", "{Tab}{Right}{Left}{Space}", ".c"),
            ("Up stops at the group's first button", "{Tab}{Up}{Space}", ".c"),
            ("Shift+Tab goes round to the group", "{ShiftTab}{Right}{Space}", ".cpp"),
            ("moving alone selects nothing", "{Tab}{Right}", ".c"),
            ("Alt with the hotkey", "{Alt%s}" % cpp_hotkey[cpp_hotkey.index("&") + 1], ".cpp"),
            ("Tab leaves the group for the field",
             "{Tab}{Right}{Space}{Tab}{BS}{BS}{BS}Bar", ".cpp"),
        ]
        for label, keys, extension in cases:
            with self.subTest(label):
                self.setUp()
                run = self.run_host_ok("{Enter}Foo" + keys + "{Enter}")
                name = "Bar" if keys.endswith("Bar") else "Foo"
                self.assertEqual(self.written_files(), sorted([name + extension, name + ".h"]),
                                 run.screens[-2].text())
                self.assert_module_pair(name, extension)

    def test_tab_comes_into_the_group_on_the_selected_button(self):
        cases = [
            ("Space on the button Tab lands on", "{Tab}{Space}", ".cpp"),
            ("Left from there", "{Tab}{Left}{Space}", ".c"),
        ]
        for label, keys, extension in cases:
            with self.subTest(label):
                self.setUp()
                import_values(PLUGIN_KEY, {"ModuleType": 1}, self.folder)
                self.run_host_ok("{Enter}Foo" + keys + "{Enter}")
                self.assertEqual(self.written_files(), sorted(["Foo" + extension, "Foo.h"]))


if __name__ == "__main__":
    unittest.main()
