"""The host of this build tree (x86 or x64) in a real terminal with the 3.x
probe: keys typed in the console reach the plugin's edit field as UTF-16,
and the screen shows them."""

import os
import pathlib
import shutil
import unittest

from test_terminal import TerminalCase
from plughost_harness import write_text_file

PROBE3 = pathlib.Path(os.environ["PROBE3_PLUGIN"])
MESSAGES = ["Диалог", "Panel", "Ελλάδα", "Kind", "Error", "Cannot create the file", "Ok"]


class NativeInTerminal(TerminalCase):

    def test_unicode_typed_into_a_native_dialog(self):
        plugins = self.folder / "plugins"
        (plugins / "probe3").mkdir(parents=True)
        shutil.copy(PROBE3, plugins / "probe3")
        write_text_file(plugins / "probe3" / "probe3.lng",
                        [".Language=English,English"] + ['"%s"' % m for m in MESSAGES], "utf-8-sig")
        self.start_run_host("--plugins", plugins)

        self.wait_for("the plugins menu", lambda pane: "Диалог" in pane)
        self.send("Enter")
        self.wait_for("the dialog", lambda pane: " Ελλάδα " in pane)
        self.send("-l", "Ζήτω")
        self.wait_for("the typed name", lambda pane: "║ Ζήτω " in pane)
        self.send("Enter")
        self.wait_for("back in the menu", lambda pane: " Ελλάδα " not in pane and "Ζήτω.txt" in pane)
        self.send("Escape")
        self.wait_for("the host to end", lambda pane: self.exit_status() is not None)

        self.assertEqual(self.exit_status(), "0")
        self.assertIn("Ζήτω.txt", os.listdir(self.work))
        log = (self.work / "probe3.log").read_text(encoding="utf-8")
        self.assertIn("name=Ζήτω length=4 text=Ζήτω", log)

    def test_configuration_keys_command_line_and_editor_from_the_console(self):
        plugins = self.folder / "plugins"
        (plugins / "probe3").mkdir(parents=True)
        shutil.copy(PROBE3, plugins / "probe3")
        write_text_file(plugins / "probe3" / "probe3.lng",
                        [".Language=English,English"] + ['"%s"' % m for m in MESSAGES], "utf-8-sig")
        (self.work / "f.txt").write_bytes("Ζήτω\r\n".encode("utf-8"))
        self.start_run_host("--plugins", plugins)

        self.wait_for("the plugins menu", lambda pane: "Диалог" in pane)
        self.send("S-F9")
        self.wait_for("the options", lambda pane: " Probe options " in pane)
        self.send("Space")
        self.wait_for("the check box checked", lambda pane: "[x] Editor" in pane)
        self.send("Escape")
        self.send("M-S-F9")
        self.wait_for("the configuration menu", lambda pane: " Plugins configuration " in pane)
        self.send("Escape")
        self.wait_for("back in the menu", lambda pane: " Plugins configuration " not in pane)
        self.send("-l", "pq:edit f.txt")
        pane = self.wait_for("the command line",
                             lambda pane: pane.splitlines()[-1].endswith(">pq:edit f.txt"))
        rows = pane.splitlines()
        self.assertEqual(self.cursor(), (len(rows[-1]), len(rows) - 1), "the cursor after the typed text")
        self.send("Enter")
        self.wait_for("the editor", lambda pane: pane.startswith("Probe edit") and "Ζήτω" in pane)
        self.send("Escape")
        self.wait_for("back in the menu", lambda pane: "Диалог" in pane)
        self.send("Escape")
        self.wait_for("the host to end", lambda pane: self.exit_status() is not None)

        self.assertEqual(self.exit_status(), "0")
        log = (self.work / "probe3.log").read_text(encoding="utf-8")
        self.assertIn("configure size=", log)
        self.assertIn("options result=-1 check=1", log)
        self.assertIn("command size=", log)
        self.assertIn("editor window result=1", log)


if __name__ == "__main__":
    unittest.main()
