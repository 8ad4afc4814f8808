"""The far2l build in a real far2l: the command from F11 to the files on
disk, its dialog, questions and boxes, the kind and the name kept from one
start to the next, names beyond ASCII, and the Russian texts."""

import os
import pathlib
import re

from far2l_terminal import (Far2lCase, help_title, language_messages, main, skeleton_header,
                            skeleton_source, without_hotkey)

PLUGIN = pathlib.Path(os.environ["QUIMBRAL_FAR2L_PLUGIN"])



def message_ids():
    """{name: id} of enum MessageId, in .lng order, as the build wrote it
    from lang/ (generated/module/messages.h in the build tree)."""
    text = (pathlib.Path(os.environ["BUILD_DIR"]) / "generated" / "module" / "messages.h").read_text()
    body = text[text.index("{", text.index("enum MessageId")) + 1:text.index("}")]
    names = re.findall(r"^\s*(Msg\w+)", body, re.M)
    return {name: number for number, name in enumerate(names)}


IDS = message_ids()


class Texts:
    """What the plugin's language file of one language makes far2l show."""

    def __init__(self, language):
        messages = language_messages(PLUGIN, language)
        text = {name: messages[number] for name, number in IDS.items() if number < len(messages)}
        self.menu_entry = without_hotkey(text["MsgMenuEntry"])
        self.title = " %s " % text["MsgDialogTitle"]
        self.group = text["MsgTypeGroup"]
        self.c = without_hotkey(text["MsgTypeC"])
        self.cpp = without_hotkey(text["MsgTypeCpp"])
        self.error_title = " %s " % text["MsgErrorTitle"]
        self.create_failed = text["MsgCreateFailed"]
        self.files_exist = text["MsgFileExists"]
        self.file_exists = text["MsgOneFileExists"]
        # The buttons, a box's last row: a box is whole once they show.
        self.ok = "{ %s }" % without_hotkey(text["MsgErrorButton"])
        self.cancel = "[ %s ]" % without_hotkey(text["MsgCancelButton"])


class ModuleCase(Far2lCase):
    PLUGINS = {"quimbral": PLUGIN}
    texts = None

    def setUp(self):
        super().setUp()
        self.texts = Texts("English")

    def open_dialog(self):
        self.open_plugins_menu(self.texts.menu_entry)
        self.send("Enter")
        # Whole: far2l may show the frame before the items.
        pane = self.wait_for_text("the dialog", self.texts.title, "(•) ")
        return self.box_around(pane, self.texts.title)

    def name_field(self, box):
        """The edit line's text: the dialog's row below its title, without
        the history arrow."""
        return box[1][1:-1].rstrip().removesuffix("↓").strip()

    def field_shown(self, pane):
        """The name field's text on the screen, or None without the dialog."""
        rows = pane.splitlines()
        top = next((y for y, row in enumerate(rows) if self.texts.title in row), None)
        if top is None or top + 1 >= len(rows):
            return None
        # Up to the frame, not to a column: a wide letter is one character
        # of the captured row but two columns.
        left = rows[top].rfind("╔", 0, rows[top].index(self.texts.title))
        return rows[top + 1][left + 1:].split("║")[0].rstrip().removesuffix("↓").strip()

    def kinds(self, box):
        """The row of the radio buttons."""
        return next((row for row in box if "(•) " in row), "")

    def choose(self, kind):
        """From the name field: the radio button of kind selected."""
        self.send("Tab")
        self.send("Right" if kind == self.texts.cpp else "Left", "Space")
        self.wait_for_text(kind + " chosen", "(•) %s " % kind)

    def confirm(self):
        """Enter in the dialog; it closes (its radio buttons go: a question
        after it has the dialog's title)."""
        self.send("Enter")
        return self.wait_for("the dialog closed", lambda pane: "(•) " not in pane)

    def new_module(self, name, kind=None):
        """The command run through: the name typed over the one offered,
        the kind chosen when given, Enter."""
        self.open_dialog()
        self.send("C-y")
        self.type(name)
        self.wait_for("the typed name", lambda pane: self.field_shown(pane) == name)
        if kind:
            self.choose(kind)
        self.confirm()

    def files(self):
        return sorted(os.listdir(os.fsencode(self.work)))

    def wait_for_cursor_on(self, name):
        """The panel's cursor on the file: the command's last step, after
        the files are written."""
        return self.wait_for("the cursor on " + name,
                             lambda pane: self.current_item_line(pane).startswith(name + " "))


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
        def listed(pane):
            return [match.group(1) for match in
                    (re.search(r"│ \d\d:\d\d:\d\d (\S+) +│", row) for row in pane.splitlines()) if match]
        pane = self.wait_for("the history list", listed)
        self.assertEqual(listed(pane), ["Bar", "Foo"], pane)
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

    def test_a_folder_that_does_not_exist_gets_the_warning_box(self):
        self.start()
        self.new_module("nowhere/Foo")
        pane = self.wait_for_text("the warning box", self.texts.error_title, self.texts.ok)
        box = "\n".join(self.box_around(pane, self.texts.error_title))
        self.assertIn(self.texts.create_failed, box)
        self.assertIn("nowhere/Foo.c", box, "the file that failed")
        self.assertIn("No such file or directory", box, "and why")
        self.send("Enter")
        self.wait_for("the box closed", lambda pane: self.texts.error_title not in pane)
        self.assertEqual(self.files(), [])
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
        self.send("C-y")
        self.type("nowhere/Foo")
        self.confirm()
        pane = self.wait_for_text("the warning box", self.texts.error_title, self.texts.ok)
        self.assertIn(self.texts.create_failed, "\n".join(self.box_around(pane, self.texts.error_title)))
        self.send("Enter")
        self.wait_for("the box closed", lambda pane: self.texts.error_title not in pane)
        self.quit()


if __name__ == "__main__":
    main()
