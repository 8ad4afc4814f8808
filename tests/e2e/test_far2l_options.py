"""The far2l build's options in a real far2l: the dialog from far2l's
configuration menu and from F11, laid out in English and in Russian; options
set there shaping the files written and opening the new source in far2l's
editor; the command-line prefix, at once, from far2l's plugin cache in the
next session, and after a change by hand; the options kept across a
restart."""

import re
import shutil
import time

from far2l_plugin import PLUGIN, ModuleCase, Texts
from far2l_terminal import filled_licence, help_title, main, skeleton_header, skeleton_source

# What a first start shows.
DEFAULTS = {"source": "cpp", "header": "h", "guard": "NameH", "licence": "", "editor": False,
            "prefix": "module", "template": "Built in"}
# config.ini's values for them.
STORED_DEFAULTS = {"SourceSuffix": "0", "HeaderSuffix": "0", "Guard": "0", "LicenceFile": "",
                   "OpenInEditor": "0", "CommandPrefix": "module", "Template": ""}

# A licence file as a user may keep one: a byte-order mark, CR LF, the last
# line not ended, letters beyond ASCII, every placeholder, %% and a % of its
# own.
LICENCE = ("\ufeff// %FILE%, of the module %MODULE%\r\n"
           "// © %YEAR% Жук, %DATE%: 100%% ours, 5%x\r\n"
           "// end")

RUSSIAN = ("-set:Language.Main=Russian", "-set:Language.Help=Russian")


class OptionsCase(ModuleCase):

    def assert_licensed_module(self, name, source_suffix, header_suffix, guard, dates):
        """Both files, byte for byte: the licence filled in for each, on top
        of the skeleton. dates: the days the run may have been on."""
        source, header = name + source_suffix, name + header_suffix
        written = (self.work / source).read_bytes(), (self.work / header).read_bytes()
        expected = [(skeleton_source(name, header_suffix, filled_licence(LICENCE, source, name, date)),
                     skeleton_header(name, guard, filled_licence(LICENCE, header, name, date)))
                    for date in dates]
        self.assertIn(written, expected)
        self.assertNotIn(b"\r", b"".join(written), "LF line ends")

    def wait_for_dialog_with(self, name):
        """The new-module dialog, whole, with name in its field."""
        return self.wait_for("the dialog with " + name,
                             lambda pane: "(•) " in pane and self.field_shown(pane) == name)


class OptionsDialog(OptionsCase):

    def test_the_configuration_menu_and_shift_f9_open_the_same_options(self):
        self.start()
        first = self.open_options_from_the_configuration_menu()
        self.assertEqual(self.options_shown(first), DEFAULTS, "\n".join(first))
        # Esc changes nothing, and far2l shows the menu it came from again.
        self.set_options(prefix="zz", editor=True)
        self.escape("the configuration menu again", lambda pane: (
            self.texts.options_title not in pane and self.texts.menu_entry in pane))
        self.escape("the menu closed", lambda pane: self.texts.menu_entry not in pane)
        self.assertEqual(self.stored_options(), {}, "nothing stored")

        second = self.open_options_from_the_plugins_menu()
        self.assertEqual(second, first, "the same dialog, as it was first shown")
        # F1: the plugin's help on its options, the topic under the dialog's title.
        self.send("F1")
        pane = self.wait_for_text("the help", "Help - " + help_title(PLUGIN, "English"))
        heading = self.box_around(pane, "Help - ")[1]
        self.assertEqual(heading[1:-1].strip(), self.texts.options_title.strip(), pane)
        self.escape("back in the dialog", self.options_box)
        self.escape("the plugins menu again", lambda pane: (
            self.texts.options_title not in pane and self.texts.menu_entry in pane))
        self.escape("the menu closed", lambda pane: self.texts.menu_entry not in pane)
        self.quit()

    def assert_laid_out(self, box, texts):
        """Every label whole on its row, the values in one column after the
        longest label, the frame closed on every row."""
        shown = "\n".join(box)
        self.assertTrue(box[0].startswith("╔") and box[0].endswith("╗"), shown)
        self.assertIn(texts.options_title, box[0], shown)
        self.assertTrue(box[-1].startswith("╚") and box[-1].endswith("╝"), shown)
        self.assertEqual({len(row) for row in box}, {len(box[0])}, "rows of one width\n" + shown)
        for row in box[1:-1]:
            self.assertTrue(row.startswith("║") and row.endswith("║"), shown)
        columns = set()
        for option in ("source", "header", "guard", "prefix"):
            label = texts.labels[option]
            row = next((row for row in box if row.startswith("║ " + label + " ")), None)
            self.assertIsNotNone(row, "%r whole, a blank after it\n%s" % (label, shown))
            value = DEFAULTS[option]
            columns.add(row.index(" " + value, 2 + len(label)) + 1)
        longest = max(len(texts.labels[option]) for option in ("source", "header", "guard", "prefix"))
        self.assertEqual(len(columns), 1, "the values in one column\n" + shown)
        self.assertGreater(columns.pop(), 2 + longest, "a blank between a label and its value\n" + shown)
        arrows = {row.rindex("↓") for row in box[1:4]}
        self.assertEqual(len(arrows), 1, "the combo boxes' arrows in one column\n" + shown)
        self.assertTrue(any(row.startswith("║ " + texts.labels["licence"] + " ") for row in box), shown)
        self.assertTrue(any(row.startswith("║ [ ] " + texts.labels["editor"] + " ") for row in box), shown)
        self.assertIn(texts.options_ok + " " + texts.cancel, box[-2], shown)

    def test_the_dialog_is_laid_out_in_english_and_in_russian(self):
        # In the smallest terminal far2l is commonly run in.
        for language, arguments in [("English", ()), ("Russian", RUSSIAN)]:
            with self.subTest(language=language):
                texts = self.texts = Texts(language)
                # A profile of its own: far2l caches the menu entry's language.
                shutil.rmtree(self.profile, ignore_errors=True)
                self.start(*arguments, width=80, height=24)
                box = self.open_options_from_the_plugins_menu()
                self.assertEqual(self.options_shown(box), dict(DEFAULTS, template=texts.built_in),
                                 "\n".join(box))
                self.assert_laid_out(box, texts)
                # A list open over the dialog, its values whole.
                self.send(texts.alt_keys["guard"])
                pane = self.wait_for_text("the guard's list", "#pragma once", "┌")
                listed = [match.group(1) for row in self.box_around(pane, texts.options_title)
                          for match in re.finditer(r"│ (\S+(?: \S+)*) *│", row)]
                self.assertEqual(listed, ["NameH", "NAME_H", "#pragma once"], pane)
                self.escape("the list closed", lambda pane: self.options_box(pane))
                # The template's list, whole below the dialog's last rows:
                # Built in, then the shipped sets.
                self.send(texts.alt_keys["template"])
                pane = self.wait_for_text("the template's list", "extern-c", "└")
                rows = pane.splitlines()
                top = max(y for y, row in enumerate(rows) if "┌" in row)
                left = rows[top].index("┌")
                right = rows[top].index("┐", left)
                listed = [row[left + 1:right].strip() for row in rows[top + 1:]
                          if len(row) > right and row[left] == "│"]
                self.assertEqual(listed, [texts.built_in, "class", "classic", "extern-c"], pane)
                self.escape("the list closed", lambda pane: self.options_box(pane))
                self.escape("the dialog closed", lambda pane: texts.options_title not in pane)
                self.escape("the menu closed", lambda pane: texts.menu_entry not in pane)
                self.quit()


class OptionsAtWork(OptionsCase):

    def test_options_set_in_the_dialog_shape_the_files_and_open_the_editor(self):
        (self.work / "licence.txt").write_bytes(LICENCE.encode())
        self.start()
        self.open_options_from_the_plugins_menu()
        # A relative licence file is taken from the panel's folder.
        self.set_options(header="hpp", guard="#pragma once", licence="licence.txt", editor=True)
        self.confirm_options()
        self.wait_for_stored_options(dict(STORED_DEFAULTS, HeaderSuffix="1", Guard="2",
                                          LicenceFile="licence.txt", OpenInEditor="1"))
        self.escape("the menu closed", lambda pane: self.texts.menu_entry not in pane)

        before = time.localtime()
        self.new_module("Foo", self.texts.cpp)
        # The editor, a screen of its own (F12 lists it), on the new source.
        pane = self.wait_for("the editor on Foo.cpp",
                             lambda pane: pane.splitlines()[0].startswith(str(self.work / "Foo.cpp")))
        dates = [before, time.localtime()]
        self.assert_licensed_module("Foo", ".cpp", ".hpp", "#pragma once", dates)
        rows = pane.splitlines()
        source = (self.work / "Foo.cpp").read_text()
        self.assertEqual([row.rstrip() for row in rows[1:source.count("\n") + 1]], source.splitlines(), pane)
        # The cursor on the empty line below the include.
        position = re.search(r"Line\s+(\d+)/\d+\s+Col\s+(\d+)", rows[0])
        self.assertIsNotNone(position, rows[0])
        lines = source.splitlines()
        self.assertEqual((lines[int(position.group(1)) - 2], lines[int(position.group(1)) - 1]),
                         ('#include "Foo.hpp"', ""), rows[0])
        self.assertEqual(position.group(2), "1")
        self.assertRegex(rows[-1], r"(^|\s)12\S", "not modal: the key bar has far2l's screens key")

        self.escape("the editor closed", lambda pane: str(self.work / "Foo.cpp") not in pane.splitlines()[0])
        self.wait_for_cursor_on("Foo.cpp")
        self.assertEqual(self.files(), [b"Foo.cpp", b"Foo.hpp", b"licence.txt"])
        self.assert_licensed_module("Foo", ".cpp", ".hpp", "#pragma once", dates)
        self.quit()

    def test_a_module_written_from_the_shipped_class_set(self):
        self.start()
        self.open_options_from_the_plugins_menu()
        self.set_options(guard="NAME_H", template="class")
        self.confirm_options()
        self.wait_for_stored_options(dict(STORED_DEFAULTS, Guard="1", Template="class"))
        self.escape("the menu closed", lambda pane: self.texts.menu_entry not in pane)
        self.new_module("Foo", self.texts.cpp)
        self.wait_for_cursor_on("Foo.cpp")
        self.assertEqual((self.work / "Foo.cpp").read_bytes(),
                         b'#include "Foo.h"\n\nFoo::Foo()\n{\n}\n\nFoo::~Foo()\n{\n}\n')
        self.assertEqual((self.work / "Foo.h").read_bytes(),
                         b"#ifndef FOO_H\n#define FOO_H\n\nclass Foo\n{\npublic:\n    Foo();\n"
                         b"    ~Foo();\n\n    Foo(const Foo &) = delete;\n"
                         b"    Foo &operator=(const Foo &) = delete;\n};\n#endif\n")
        self.quit()

    def test_the_prefix_on_the_command_line_opens_the_dialog_with_the_name(self):
        self.start()
        # far2l takes the prefix in any case and hands over the blanks after
        # it, which the command drops, as it drops the quotes around a name.
        for line, name in [("module:Bar", "Bar"), ('module:"My unit"', "My unit"), ("MODULE:  Baz", "Baz")]:
            with self.subTest(line=line):
                self.run_command_line(line)
                pane = self.wait_for_dialog_with(name)
                self.assertNotIn(line, pane.splitlines()[-2], "the command line cleared")
                self.confirm()
                self.wait_for_cursor_on(name + ".c")
                self.assertEqual((self.work / (name + ".c")).read_bytes(), skeleton_source(name))
                self.assertEqual((self.work / (name + ".h")).read_bytes(), skeleton_header(name))
        self.assertEqual(self.files(), sorted(n.encode() for n in
                                              ["Bar.c", "Bar.h", "My unit.c", "My unit.h", "Baz.c", "Baz.h"]))
        self.quit()

    def test_the_options_are_kept_across_a_restart(self):
        licence = self.work / "lic.txt"
        licence.write_bytes(LICENCE.encode())
        kept = {"source": "cc", "header": "hh", "guard": "NAME_H", "licence": str(licence),
                "editor": False, "prefix": "mk", "template": "Built in"}
        self.start()
        self.open_options_from_the_configuration_menu()
        self.set_options(**kept)
        self.confirm_options()
        self.escape("the configuration menu closed", lambda pane: self.texts.menu_entry not in pane)
        self.restart()

        # The plugin not loaded yet in this session: far2l knows the prefix
        # from its plugin cache.
        before = time.localtime()
        self.run_command_line("mk:Baz")
        self.wait_for_dialog_with("Baz")
        self.choose(self.texts.cpp)
        self.confirm()
        self.wait_for_cursor_on("Baz.cc")
        self.assert_licensed_module("Baz", ".cc", ".hh", "BAZ_H", [before, time.localtime()])
        self.assertEqual(self.files(), [b"Baz.cc", b"Baz.hh", b"lic.txt"])

        box = self.open_options_from_the_configuration_menu()
        self.assertEqual(self.options_shown(box), kept, "\n".join(box))
        self.escape("the configuration menu again", lambda pane: self.texts.options_title not in pane)
        self.escape("the menu closed", lambda pane: self.texts.menu_entry not in pane)
        self.quit()

    def test_a_prefix_set_in_the_dialog_works_at_once_and_in_the_next_session(self):
        self.start()
        self.open_options_from_the_plugins_menu()
        self.set_options(prefix="mod2")
        self.confirm_options()
        self.escape("the menu closed", lambda pane: self.texts.menu_entry not in pane)
        self.run_command_line("mod2:Baz")
        self.wait_for_dialog_with("Baz")
        self.confirm()
        self.wait_for_cursor_on("Baz.c")
        self.run_command_line("module:Qux")
        self.wait_for_the_shell("module:Qux")
        self.assertEqual(self.files(), [b"Baz.c", b"Baz.h"])

        self.restart()
        self.run_command_line("mod2:Next")
        self.wait_for_dialog_with("Next")
        self.escape("the dialog cancelled", lambda pane: "(•) " not in pane)
        self.quit()

    def test_a_prefix_changed_by_hand_works_once_the_plugin_is_loaded_again(self):
        # The first start loads the plugin; far2l caches "module".
        self.start()
        self.quit()
        path = self.profile / ".config" / "plugins" / "quimbral" / "config.ini"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("[Settings]\nCommandPrefix=hand\n")

        self.start()
        self.run_command_line("hand:One")
        self.wait_for_the_shell("hand:One")
        # The cached prefix loads the plugin, which then names its own.
        self.run_command_line("module:Two")
        self.wait_for_dialog_with("Two")
        self.escape("the dialog cancelled", lambda pane: "(•) " not in pane)
        self.run_command_line("hand:Three")
        self.wait_for_dialog_with("Three")
        self.escape("the dialog cancelled", lambda pane: "(•) " not in pane)
        self.run_command_line("module:Four")
        self.wait_for_the_shell("module:Four")
        self.assertEqual(self.files(), [])
        self.quit()


if __name__ == "__main__":
    main()
