"""The far2l build in a real far2l: the command from F11 to the files on
disk, its dialog, questions and boxes, the kind and the name kept from one
start to the next, names beyond ASCII, and the Russian texts."""

import re

from far2l_plugin import PLUGIN, ModuleCase, Texts
from far2l_terminal import help_title, main, skeleton_header, skeleton_source


def history_entries(pane):
    """The names far2l's history list shows under the field, newest first."""
    return [match.group(1) for match in
            (re.search(r"│ \d\d:\d\d:\d\d (\S+) +│", row) for row in pane.splitlines()) if match]


class CommandInFar2l(ModuleCase):

    def test_foo_as_cpp_from_the_plugins_menu(self):
        self.start()
        box = self.open_dialog()
        shown = "\n".join(box)
        self.assertEqual(self.name_field(box), "", "an empty name field at the first run\n" + shown)
        self.assertTrue(box[1][:-1].rstrip().endswith("↓"), "the field's history arrow\n" + shown)
        self.assertIn(" %s " % self.texts.group, box[3], shown)
        self.assertIn("(•) " + self.texts.c, self.kinds(box), "C, the kind of a first run\n" + shown)
        self.assertIn("( ) " + self.texts.cpp, self.kinds(box))

        self.type("Foo")
        self.choose(self.texts.cpp)
        self.confirm()
        # The panel lists the new files, its cursor on the source.
        pane = self.wait_for_cursor_on("Foo.cpp")
        self.assertIn("Foo.h", pane)

        self.assertEqual(self.files(), [b"Foo.cpp", b"Foo.h"])
        source, header = (self.work / "Foo.cpp").read_bytes(), (self.work / "Foo.h").read_bytes()
        self.assertEqual((len(source), len(header)), (174, 267))
        self.assertEqual(source, skeleton_source("Foo"))
        self.assertEqual(header, skeleton_header("Foo"))
        self.assertNotIn(b"\r", source + header, "LF line ends")
        self.quit()

    def test_the_kind_and_the_name_are_kept_across_a_restart(self):
        self.start()
        for name, kind, written in [("Foo", self.texts.cpp, "Foo.cpp"), ("Bar", self.texts.c, "Bar.c")]:
            with self.subTest(kind=kind):
                self.new_module(name, kind)
                self.wait_for_cursor_on(written)
                self.restart()
                box = self.open_dialog()
                self.assertIn("(•) " + kind, self.kinds(box), "the kind of the last run\n" + "\n".join(box))
                self.assertEqual(self.name_field(box), name, "the last name offered")
                self.escape("the dialog cancelled", lambda pane: self.texts.title not in pane)
        # Both names are in the field's history list, the newest first, and
        # the older one taken from there fills the field.
        self.open_dialog()
        self.send("C-Down")
        pane = self.wait_for("the history list", history_entries)
        self.assertEqual(history_entries(pane), ["Bar", "Foo"], pane)
        self.send("Down", "Enter")
        pane = self.wait_for("the list closed", lambda pane: not re.search(r"│ \d\d:\d\d:\d\d ", pane))
        self.assertEqual(self.name_field(self.box_around(pane, self.texts.title)), "Foo")
        self.escape("the dialog cancelled", lambda pane: self.texts.title not in pane)
        self.quit()

    def test_existing_files_are_replaced_only_when_asked(self):
        self.start()
        for existing, question in [(["Foo.c"], self.texts.file_exists),
                                   (["Foo.c", "Foo.h"], self.texts.files_exist)]:
            with self.subTest(existing=existing):
                for name in ["Foo.c", "Foo.h"]:
                    if (self.work / name).exists():
                        (self.work / name).unlink()
                for name in existing:
                    (self.work / name).write_bytes(b"old\n")
                self.new_module("Foo")
                pane = self.wait_for_text("the replace question", question, self.texts.cancel)
                asked = self.box_around(pane, question)
                self.assertEqual([name for name in ["Foo.c", "Foo.h"] if name in "".join(asked)],
                                 existing, "the files that exist\n" + "\n".join(asked))

                self.escape("the question answered Esc", lambda pane: question not in pane)
                self.assertEqual(self.files(), [n.encode() for n in existing], "nothing written")
                for name in existing:
                    self.assertEqual((self.work / name).read_bytes(), b"old\n")

                self.open_dialog()
                self.send("Enter")
                self.wait_for_text("the replace question", question)
                self.send("Enter")
                self.wait_for("the question answered Enter", lambda pane: question not in pane)
                # The cursor may be on Foo.c already: the files tell.
                written = lambda: ((self.work / "Foo.c").read_bytes(), (self.work / "Foo.h").read_bytes())
                self.wait_for("both files replaced",
                              lambda pane: written() == (skeleton_source("Foo"), skeleton_header("Foo")))
                self.assertEqual(self.files(), [b"Foo.c", b"Foo.h"])
        self.quit()

    def type_name(self, name):
        """Into the open dialog's field, over what it holds."""
        self.send("C-y")
        self.type(name)
        self.wait_for("the typed name", lambda pane: self.field_shown(pane) == name)

    def test_a_refused_name_keeps_the_dialog_open_and_the_line_names_the_files(self):
        self.start()
        self.open_dialog()
        self.type_name("")
        self.wait_for_text("the line asking for a name", self.texts.no_module_name)
        self.send("Enter")
        pane = self.wait_for_text("the box over the dialog", self.texts.error_title, self.texts.ok)
        self.assertIn(self.texts.no_module_name, "\n".join(self.box_around(pane, self.texts.error_title)))
        self.assertIn("(•) ", pane, "the dialog under the box")
        self.send("Enter")
        self.wait_for("the box closed, the dialog open",
                      lambda pane: self.texts.error_title not in pane and "(•) " in pane)
        self.type("Foo")
        self.wait_for_text("the line naming the files", "→ Foo.c, Foo.h")
        self.confirm()
        self.wait_for_cursor_on("Foo.c")
        self.assertEqual(self.files(), [b"Foo.c", b"Foo.h"])
        self.quit()

    def test_a_refused_name_is_not_kept_in_the_history(self):
        self.start()
        self.open_dialog()
        self.type_name("..")
        self.wait_for_text("the line asking for a name", self.texts.no_module_name)
        self.send("Enter")
        self.wait_for_text("the box over the dialog", self.texts.error_title, self.texts.ok)
        self.send("Enter")
        self.wait_for("the box closed, the dialog open",
                      lambda pane: self.texts.error_title not in pane and "(•) " in pane)
        self.type_name("Foo")
        self.confirm()
        self.wait_for_cursor_on("Foo.c")
        self.open_dialog()
        self.send("C-Down")
        pane = self.wait_for("the history list", history_entries)
        self.assertEqual(history_entries(pane), ["Foo"], pane)
        self.escape("the list closed", lambda pane: not history_entries(pane))
        self.escape("the dialog cancelled", lambda pane: self.texts.title not in pane)
        self.quit()

    def test_a_missing_folder_is_made_only_on_request(self):
        self.start()
        self.open_dialog()
        self.type_name("nowhere/deeper/Foo")
        self.wait_for_text("the line naming the folder", self.texts.folder_missing + " nowhere/deeper")
        question = self.texts.create_folder_question
        self.send("Enter")
        self.wait_for_text("the question", question, self.texts.create_folder)
        self.send("Enter")
        self.wait_for("Enter keeps the name", lambda pane: question not in pane and "(•) " in pane)
        self.assertEqual(self.files(), [])
        self.send("Enter")
        self.wait_for_text("the question again", question, self.texts.create_folder)
        self.send("Right", "Enter")
        made = self.work / "nowhere" / "deeper"
        self.wait_for("the folders made and the module written",
                      lambda pane: (made / "Foo.h").exists())
        self.assertEqual((made / "Foo.c").read_bytes(), skeleton_source("nowhere/deeper/Foo"))
        self.assertEqual((made / "Foo.h").read_bytes(), skeleton_header("nowhere/deeper/Foo"))
        self.quit()

    def test_names_beyond_ascii_are_written_in_utf8(self):
        self.start()
        for name in ["Жук", "日本"]:
            with self.subTest(name=name):
                self.new_module(name)
                self.wait_for_cursor_on(name + ".c")
                self.assertEqual((self.work / (name + ".c")).read_bytes(), skeleton_source(name))
                self.assertEqual((self.work / (name + ".h")).read_bytes(), skeleton_header(name))
        self.assertEqual(self.files(), sorted(n.encode() for n in ["Жук.c", "Жук.h", "日本.c", "日本.h"]))
        self.quit()


class RussianInFar2l(ModuleCase):
    """far2l with its interface in Russian picks the plugin's Russian files."""

    RUSSIAN = ("-set:Language.Main=Russian", "-set:Language.Help=Russian")

    def setUp(self):
        super().setUp()
        self.texts = Texts("Russian")

    def test_russian_menu_dialog_help_and_warning(self):
        self.start(*self.RUSSIAN)
        box = self.open_dialog()
        self.assertIn("(•) " + self.texts.c, self.kinds(box))
        self.assertIn("( ) " + self.texts.cpp, self.kinds(box))
        self.assertIn(" %s " % self.texts.group, box[3])
        # F1: the topic Contents of the Russian help, under its own title.
        title = help_title(PLUGIN, "Russian")
        self.send("F1")
        pane = self.wait_for_text("the help", " - " + title)
        self.escape("the help closed", lambda pane: " - " + title not in pane)
        self.assertIn(self.texts.title, self.pane(), "back in the dialog")
        # An empty name: the box says why in Russian, over the dialog.
        self.send("C-y")
        self.send("Enter")
        pane = self.wait_for_text("the warning box", self.texts.error_title, self.texts.ok)
        self.assertIn(self.texts.no_module_name,
                      "\n".join(self.box_around(pane, self.texts.error_title)))
        self.send("Enter")
        self.wait_for("the box closed, the dialog open",
                      lambda pane: self.texts.error_title not in pane and "(•) " in pane)
        self.escape("the dialog closed", lambda pane: "(•) " not in pane)
        self.quit()


if __name__ == "__main__":
    main()
