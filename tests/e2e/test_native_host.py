"""The host's side of the 3.x interface, seen from a native probe plugin
(probe3_plugin.cpp) in the host of this build tree: the loader's rules, the
startup record, the menu, a dialog in Unicode read back through
SendDlgMessage, the settings store, the panel's folder and cursor, the
warning box, help and history. The same script runs in the x86 and the x64
tree, each against its own host and probe."""

import contextlib
import os
import pathlib
import shutil
import unittest

from plughost_harness import (HOST_KEY, PROBE_PLUGIN, SHADOW, WARNING_TEXT, WIDTH, HEIGHT,
                              HostTestCase, as_cells, exported_values, shown, windows_path,
                              write_text_file)

ARCH = os.environ["PLUGHOST_ARCH"]
PROBE3 = pathlib.Path(os.environ["PROBE3_PLUGIN"])
OTHER_ARCH_PROBE3 = pathlib.Path(os.environ["OTHER_ARCH_PROBE3"])

# Record sizes the host hands over: GlobalInfo, PluginStartupInfo, the
# standard functions, PluginInfo, OpenInfo, ExitInfo.
SIZES = {
    "x86": {"global": 76, "start": 140, "fsf": 196, "info": 64, "open": 20, "exit": 8},
    "x64": {"global": 96, "start": 280, "fsf": 392, "info": 104, "open": 40, "exit": 16},
}[ARCH]

PROBE_GUID = "{6D1A6B8E-3C2F-4E11-9A57-0B4C2D9E7F10}"
SETTINGS_KEY = HOST_KEY + r"\PluginsData" + "\\" + PROBE_GUID
HISTORY_KEY = HOST_KEY + r"\SavedDialogHistory\probe3_names"

MESSAGES = ["Диалог", "Πάνελ", "Ελλάδα 日本", "Kind", "Error", "Cannot create the file", "Ok"]

# The probe's dialog: 51 x 7, centred.
DIALOG_LEFT, DIALOG_TOP = (WIDTH - 51) // 2, (HEIGHT - 7) // 2


def dialog_rows(screen):
    return screen.region(DIALOG_LEFT, DIALOG_TOP, 51, 7)


@contextlib.contextmanager
def probe_variant(variable, value):
    """The probe's variant for the runs inside (PROBE3_GLOBAL, PROBE3_DIALOG)."""
    os.environ[variable] = value
    try:
        yield
    finally:
        del os.environ[variable]


class NativeHostCase(HostTestCase):

    def probe_folder(self, messages=MESSAGES, codec="utf-8-sig", help_lines=None, lines=None):
        """A plugins folder with the probe, its .lng (UTF-8 with its mark, or
        an OEM code page: the messages quoted, or the message lines as
        given) and maybe a .hlf in UTF-8 with its mark."""
        folder = self.folder / "plugins"
        plugin = folder / "probe3"
        plugin.mkdir(parents=True, exist_ok=True)
        shutil.copy(PROBE3, plugin)
        lines = lines if lines is not None else ['"%s"' % m for m in messages]
        write_text_file(plugin / "probe3.lng", [".Language=English,English"] + lines, codec)
        if help_lines is not None:
            write_text_file(plugin / "probe3.hlf", help_lines, "utf-8-sig")
        return folder

    def log(self):
        path = self.work / "probe3.log"
        return path.read_text(encoding="utf-8").splitlines() if path.exists() else []

    def logged(self, prefix):
        return [line for line in self.log() if line.startswith(prefix)]

    def run_probe(self, keys, **folder):
        return self.run_host_ok(keys, plugins=self.probe_folder(**folder))


class StartupAndMenu(NativeHostCase):

    def test_records_menu_and_open(self):
        run = self.run_probe("{Down}{Enter}{Enter}{Up}{Enter}{Esc}")
        dll = windows_path(self.folder / "plugins" / "probe3" / PROBE3.name).lower()

        self.assertEqual(self.logged("global "), ["global size=%d" % SIZES["global"]])
        start, = self.logged("start ")
        self.assertEqual(start.split(" module=")[0],
                         "start size=%d fsf=%d services=set" % (SIZES["start"], SIZES["fsf"]))
        self.assertEqual(start.split(" module=")[1].lower(), dll, "ModuleName is the DLL's path")
        self.assertTrue(self.logged("info "))
        self.assertEqual(set(self.logged("info ")), {"info size=%d" % SIZES["info"]})
        self.assertEqual(self.logged("open "), [
            "open size=%d from=1 item=1" % SIZES["open"],
            "open size=%d from=1 item=0" % SIZES["open"],
        ], "OpenW learns the item from its GUID")
        self.assertEqual(self.log()[-1], "exit size=%d" % SIZES["exit"])

        menu = run.screen(0)
        left, top, right, bottom = menu.box_at()
        self.assertEqual([row[left + 1:right].strip() for row in menu.rows[top + 1:bottom]],
                         ["Диалог", "Πάνελ"])
        self.assertEqual(run.screen(2).box_text(),
                         "The plugin probe3_plugin opened a panel, which this host cannot show. Ok")

    def test_language_file_read_by_its_mark(self):
        cases = [
            ("UTF-8 with its mark", "utf-8-sig", ['"Ελλάδα"', '"日本"'], ["Ελλάδα", "日本"]),
            ("OEM without a mark", "cp437", ['"Café"', '"Zürich"'], ["Café", "Zürich"]),
            ("blanks before, doubled quotes", "utf-8-sig", ['  "say ""hi"""', '\t"a\\\\b"'],
             ['say "hi"', "a\\b"]),
        ]
        for label, codec, lines, texts in cases:
            with self.subTest(label):
                run = self.run_probe("", lines=lines + ['"Title"', '"Kind"'], codec=codec)
                menu = run.screen(0)
                left, top, right, bottom = menu.box_at()
                self.assertEqual([shown(row[left + 1:right]).strip()
                                  for row in menu.rows[top + 1:bottom]], texts)


class LoaderRules(NativeHostCase):

    def test_what_the_loader_takes_and_skips(self):
        cases = [
            # label, PROBE3_GLOBAL, status, what stderr or the first screen says
            ("no title: skipped without a word", "untitled", 1, "no plugins for this host"),
            ("a host too old: refused with a warning", "future", 0,
             "Required Far version is 3.0.99999.0, current Far version is 3.0.5825.0."),
        ]
        for label, variant, status, said in cases:
            with self.subTest(label):
                (self.work / "probe3.log").unlink(missing_ok=True)
                with probe_variant("PROBE3_GLOBAL", variant):
                    run = self.run_host("{Enter}", plugins=self.probe_folder())
                self.assertEqual(run.status, status, run.stderr)
                shown = run.stderr if status else run.screen(0).box_text()
                self.assertIn(said, shown)
                self.assertEqual(self.logged("start "), [], "SetStartupInfoW is not called")

    def test_dlls_of_the_other_machine_are_skipped(self):
        if not OTHER_ARCH_PROBE3.exists():
            self.skipTest("the other build tree's probe is not built")
        folder = self.probe_folder()
        (folder / "other").mkdir()
        shutil.copy(OTHER_ARCH_PROBE3, folder / "other" / "other_probe3.dll")
        run = self.run_host_ok("", plugins=folder)
        self.assertEqual(len(self.logged("start ")), 1)
        menu = run.screen(0)
        left, top, right, bottom = menu.box_at()
        self.assertEqual(bottom - top - 1, 2, "only the probe of this host's machine")

    @unittest.skipUnless(ARCH == "x86", "the 32-bit host alone speaks 1.x")
    def test_one_menu_for_both_interfaces(self):
        folder = self.probe_folder()
        (folder / "old").mkdir()
        shutil.copy(PROBE_PLUGIN, folder / "old")
        write_text_file(folder / "old" / "probe.lng", [".Language=English,English", '"old"'])
        run = self.run_host_ok("", plugins=folder)
        menu = run.screen(0)
        left, top, right, bottom = menu.box_at()
        self.assertEqual([row[left + 1:right].strip() for row in menu.rows[top + 1:bottom]],
                         ["old first", "old second", "Диалог", "Πάνελ"])


class NativeDialog(NativeHostCase):

    def test_unicode_dialog_read_back_and_not_written_back(self):
        run = self.run_probe("{Enter}Ελλάδα{Tab}{Right}{Space}{Enter}")

        screen = run.screen(10)  # before the last Enter
        # Both frames whole in a 51 x 7 dialog, the history arrow right of
        # the field (X2 + 1).
        self.assertEqual(dialog_rows(screen), [
            as_cells("╔══════════════════ Ελλάδα 日本 ══════════════════╗"),
            "║ Ελλάδα                                        ↓ ║",
            "║                                                 ║",
            "║ ┌───────────── Kind ─────────────┐              ║",
            "║ │ ( ) C     (•) C++              │              ║",
            "║ └────────────────────────────────┘              ║",
            "╚═════════════════════════════════════════════════╝",
        ], screen.text())
        self.assertEqual(self.logged("dialog "), [
            "dialog result=4 name=Ελλάδα length=6 text=Ελλάδα checks=0,1 array=1,0"])
        self.assertEqual(self.written(), ["Ελλάδα.txt"])

    def test_enter_gives_the_default_or_focused_item_and_esc_minus_one(self):
        cases = [
            ("Enter in the field", "", "{Enter}Foo{Enter}", 1),
            ("Enter with a default button", "default", "{Enter}Foo{Enter}", 0),
            ("Esc", "", "{Enter}Foo{Esc}", -1),
        ]
        for label, variant, keys, result in cases:
            with self.subTest(label):
                (self.work / "probe3.log").unlink(missing_ok=True)
                with probe_variant("PROBE3_DIALOG", variant):
                    self.run_probe(keys)
                dialog, = self.logged("dialog ")
                self.assertTrue(dialog.startswith("dialog result=%d name=Foo" % result), dialog)

    def test_help_of_the_plugin_folder(self):
        help_lines = [".Language=English,English", ".PluginContents=Probe",
                      "@Contents", "$ #Probe help#", " Ελλάδα and 日本 in the help."]
        run = self.run_probe("{Enter}{F1}", help_lines=help_lines)
        text = run.screen(2).text()
        self.assertIn("Probe help", text)
        self.assertIn("Ελλάδα and 日本 in the help.", text)

    def written(self):
        return sorted(p.name for p in self.work.iterdir() if p.name != "probe3.log")


class SettingsAndHistory(NativeHostCase):

    def test_kind_kept_in_the_host_store(self):
        self.run_probe("{Enter}Foo{Tab}{Right}{Space}{Enter}")
        self.assertEqual(self.logged("settings "), ["settings get=-1 unsized=0",
                                                    "settings set=1 result=1"])
        self.assertEqual(exported_values(SETTINGS_KEY, self.folder), {"Kind": 1})

        run = self.run_probe("{Enter}{Esc}")
        self.assertEqual(self.logged("settings ")[-1], "settings get=1 unsized=0")
        self.assertEqual(dialog_rows(run.screen(1))[4][4:19], "( ) C     (•) C")

    def test_what_is_set_is_kept_only_when_freed(self):
        with probe_variant("PROBE3_SETTINGS", "unfreed"):
            self.run_probe("{Enter}Foo{Tab}{Right}{Space}{Enter}")
        self.assertEqual(self.logged("settings ")[-1], "settings set=1 result=1")
        self.assertEqual(exported_values(SETTINGS_KEY, self.folder), {})

    def test_history_fills_the_field_and_keeps_what_enter_took(self):
        self.run_probe("{Enter}日本{Enter}")
        self.assertEqual(exported_values(HISTORY_KEY, self.folder), {"Line0": "日本"})

        run = self.run_probe("{Enter}{Esc}")
        self.assertEqual(shown(dialog_rows(run.screen(1))[1][2:10]).rstrip(), "日本")
        self.run_probe("{Enter}Other{Esc}")
        self.assertEqual(exported_values(HISTORY_KEY, self.folder), {"Line0": "日本"},
                         "Esc adds nothing")
        with probe_variant("PROBE3_DIALOG", "manual"):
            self.run_probe("{Enter}Manual{Enter}")
        self.assertEqual(exported_values(HISTORY_KEY, self.folder), {"Line0": "日本"},
                         "nor Enter with DIF_MANUALADDHISTORY")


class PanelAndWarning(NativeHostCase):

    def test_panel_folder_and_cursor_on_the_new_file(self):
        (self.work / "Aaa").mkdir()
        run = self.run_probe("{Enter}Ζ{Enter}")
        self.assertEqual(self.logged("panel "), ["panel folder=" + windows_path(self.work)])
        # "..", "Aaa", "probe3.log", "Ζ.txt": the panel was read again.
        self.assertEqual(self.logged("cursor "), ["cursor index=3 of=4"])
        top_line = run.screens[-1].rows[0].rstrip()
        self.assertTrue(top_line.endswith(" Ζ.txt"), top_line)

    def test_warning_box_left_aligned_with_separators_and_the_hosts_rule(self):
        (self.work / "Foo.txt").mkdir()
        for key, result in (("{Enter}", 0), ("{Esc}", -1)):
            with self.subTest(key):
                (self.work / "probe3.log").unlink(missing_ok=True)
                run = self.run_probe("{Enter}Foo{Enter}" + key)
                screen = run.screen(5)
                left, top, right, bottom = screen.box_at()
                rows = [row[left:right + 1] for row in screen.rows[top:bottom + 1]]
                inner = right - left - 1
                self.assertEqual(rows, [
                    "╔" + " Error ".center(inner, "═") + "╗",
                    "║ " + "Cannot create the file".ljust(inner - 1) + "║",
                    "╠" + "═" * inner + "╣",
                    "║ " + "Foo.txt".ljust(inner - 1) + "║",
                    "╟" + "─" * inner + "╢",
                    "║" + " Ok ".center(inner) + "║",
                    "╚" + "═" * inner + "╝",
                ], screen.text())
                self.assertEqual(screen.colour(left + 2, top + 1), WARNING_TEXT)
                self.assertEqual(screen.colour(right + 4, top + 1), SHADOW)
                self.assertEqual(self.logged("warning "), ["warning result=%d" % result])


if __name__ == "__main__":
    unittest.main()
