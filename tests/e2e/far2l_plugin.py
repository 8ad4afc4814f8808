"""The built plugin in a real far2l: what its language files make far2l
show, and the case that runs it, with the steps a user takes through its
new-module dialog and its options dialog."""

import configparser
import os
import pathlib
import re

from far2l_terminal import TOOLS, Far2lCase, alt_key, hotkey, language_messages, without_hotkey

PLUGIN = pathlib.Path(os.environ["QUIMBRAL_FAR2L_PLUGIN"])

# far2l's own English texts on the way to a plugin's configuration.
MENU_OPTIONS = "Options"
MENU_PLUGINS_CONFIGURATION = "Plugins configuration"
CONFIGURATION_MENU_TITLE = "═ Plugins configuration ═"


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
        # The buttons, a box's last row: a box is whole once they show. The
        # failure box says OK, as far2l's own boxes do.
        self.ok = "{ %s }" % without_hotkey(text["MsgOkButton"])
        self.no_module_name = text["MsgNoModuleName"]
        self.folder_missing = text["MsgFolderMissing"]
        self.create_folder_question = text["MsgCreateFolderQuestion"]
        self.create_folder = without_hotkey(text["MsgCreateFolderButton"])
        self.cancel = "[ %s ]" % without_hotkey(text["MsgCancelButton"])
        # The options dialog: its labels as shown and their hotkeys.
        self.options_title = " %s " % text["MsgOptionsTitle"]
        self.options_ok = "{ %s }" % without_hotkey(text["MsgOkButton"])
        self.built_in = text["MsgBuiltInTemplate"]
        labels = {"source": "MsgSourceSuffix", "header": "MsgHeaderSuffix", "guard": "MsgGuardStyle",
                  "licence": "MsgLicenceFile", "editor": "MsgOpenInEditor", "prefix": "MsgCommandPrefix",
                  "template": "MsgTemplateSet"}
        self.labels = {option: without_hotkey(text[name]) for option, name in labels.items()}
        self.alt_keys = {option: alt_key(hotkey(text[name])) for option, name in labels.items()}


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

    # --- the options dialog ---------------------------------------------

    def options_box(self, pane):
        """The options dialog's rows, or None while it is not whole on the
        screen (far2l may draw the frame before the items) or a list of it
        is open."""
        if self.texts.options_title not in pane or self.texts.options_ok not in pane:
            return None
        box = self.box_around(pane, self.texts.options_title)
        return None if any("┌" in row for row in box) else box

    def wait_for_options(self, what="the options dialog"):
        pane = self.wait_for(what, self.options_box)
        return self.options_box(pane)

    def open_options_from_the_plugins_menu(self):
        """F11, Shift+F9 on the plugin's line."""
        self.open_plugins_menu(self.texts.menu_entry)
        self.send("S-F9")
        return self.wait_for_options()

    def open_options_from_the_configuration_menu(self):
        """F9, Options, Plugins configuration, Enter on the plugin's line."""
        self.send("F9")
        self.choose_item(MENU_OPTIONS, None, forward="Right")
        self.send("Enter")
        self.choose_item(MENU_PLUGINS_CONFIGURATION, "║")
        self.send("Enter")
        self.wait_for_text("the configuration menu", CONFIGURATION_MENU_TITLE, self.texts.menu_entry)
        self.choose_item(self.texts.menu_entry, "║")
        self.send("Enter")
        return self.wait_for_options()

    def options_shown(self, box):
        """{option: what the dialog shows}: the text of an edit or a combo
        box (without its arrow), True or False for the check box."""
        labels = self.texts.labels
        shown = {}
        for y, row in enumerate(box):
            inner = row[1:-1]
            for option in ("source", "header", "guard", "prefix", "template"):
                if inner.startswith(" " + labels[option]):
                    shown[option] = inner[1 + len(labels[option]):].rstrip().removesuffix("↓").strip()
            if inner.startswith(" " + labels["licence"]) and y + 1 < len(box):
                shown["licence"] = box[y + 1][1:-1].rstrip().removesuffix("↓").strip()
            for mark, ticked in (("[x] ", True), ("[ ] ", False)):
                if inner.startswith(" " + mark + labels["editor"]):
                    shown["editor"] = ticked
        return shown

    def wait_for_option(self, option, value):
        return self.wait_for("%s showing %r" % (option, value), lambda pane: (
            self.options_box(pane) and self.options_shown(self.options_box(pane)).get(option) == value))

    def set_options(self, **values):
        """Each option given set as a user does: its label's hotkey (Alt),
        then for a combo box the value chosen in the list it opens, for an
        edit the line cleared and the value typed, for the check box Space
        when it is not as asked."""
        for option, value in values.items():
            key = self.texts.alt_keys[option]
            if option in ("source", "header", "guard", "template"):
                self.send(key)
                self.choose_item(value, "│")
                self.send("Enter")
            elif option in ("licence", "prefix"):
                self.send(key, "C-y")
                self.wait_for_option(option, "")
                self.type(value)
            elif self.options_shown(self.wait_for_options())["editor"] != value:
                # The check box's hotkey toggles it.
                self.send(key)
            self.wait_for_option(option, value)

    def confirm_options(self):
        """Enter, which is OK from any item; the dialog closes."""
        self.send("Enter")
        self.wait_for("the options dialog closed", lambda pane: self.texts.options_title not in pane)

    def wait_for_stored_options(self, expected):
        """config.ini's [Settings] once it holds expected: the plugin writes
        it after the dialog has closed on the screen."""
        self.wait_for("config.ini holding %r" % expected,
                      lambda pane: self.stored_options() == expected)

    def stored_options(self):
        """The [Settings] of the plugin's config.ini in the profile; {}
        without the file."""
        path = self.profile / ".config" / "plugins" / "quimbral" / "config.ini"
        if not path.exists():
            return {}
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read_string(path.read_text())
        return dict(parser["Settings"]) if parser.has_section("Settings") else {}

