"""The host's side of the plugin interface, seen from a probe plugin that
reports what it is handed, and the host's exit status with its reasons."""

import os
import shutil
import subprocess
import unittest

from plughost_harness import (NO_EXPORTS_DLL, PLUGHOST, PROBE_PLUGIN, TOOLS, HostTestCase,
                              host_locale, wine, windows_path, write_text_file)


class StartupAndMenu(HostTestCase):

    def probe_folder(self):
        """Two copies of the probe, each with its own language file."""
        folder = self.folder / "plugins"
        for name in ("probe_a", "probe_b"):
            (folder / name).mkdir(parents=True)
            shutil.copy(PROBE_PLUGIN, folder / name)
            write_text_file(folder / name / "probe.lng",
                            [".Language=English,English", '"text of %s"' % name])
        return folder

    def log(self):
        return (self.work / "probe.log").read_text().splitlines()

    def test_records_menu_and_open_plugin(self):
        folder = self.probe_folder()
        run = self.run_host_ok("{Enter}{End}{Enter}{Enter}", plugins=folder)

        dll = {name: windows_path(folder / name / PROBE_PLUGIN.name).lower()
               for name in ("probe_a", "probe_b")}
        starts = [line for line in self.log() if line.startswith("start ")]
        self.assertEqual([line.split(" module=")[0] for line in starts], [
            r"start number=0 size=372 root=Software\PlugHost\Plugins services=set others=null",
            r"start number=1 size=372 root=Software\PlugHost\Plugins services=set others=null",
        ])
        self.assertEqual([line.split(" module=")[1].lower() for line in starts],
                         [dll["probe_a"], dll["probe_b"]], "ModuleName is the DLL's full path")

        infos = [line for line in self.log() if line.startswith("info ")]
        self.assertIn("info number=0 size=44 rest=zero", infos)
        self.assertIn("info number=1 size=44 rest=zero", infos)
        self.assertEqual([line for line in self.log() if line.startswith(("open ", "close "))], [
            "open number=0 from=1 item=0 text=text of probe_a",
            "open number=1 from=1 item=1 text=text of probe_b",
            "close number=1 handle=panel",
        ])

        menu = run.screen(0)
        left, top, right, bottom = menu.box_at()
        self.assertEqual([row[left + 1:right].strip() for row in menu.rows[top + 1:bottom]],
                         ["probe_a first", "probe_a second", "probe_b first", "probe_b second"])
        self.assertIn("Plugin commands", menu.rows[top])
        self.assertEqual(run.screen(3).box_text(),
                         "The plugin probe_plugin opened a panel, which this host cannot show. Ok")


class CheckBoxes(HostTestCase):

    def test_check_boxes_given_toggled_and_written_back(self):
        folder = self.folder / "plugins"
        (folder / "probe").mkdir(parents=True)
        shutil.copy(PROBE_PLUGIN, folder / "probe")
        write_text_file(folder / "probe" / "probe.lng", [".Language=English,English", '"text"'])
        cases = [
            ("as given", "checks", "{Enter}{Enter}", "dialog result=1 checks=0,1", None),
            ("Space on the first", "checks", "{Enter}{Space}{Enter}", "dialog result=1 checks=1,1",
             None),
            ("the hotkey of the second", "checks", "{Enter}{AltS}{Enter}",
             "dialog result=2 checks=0,0", None),
            ("a combo box, which this interface's list keeps from the host", "combo",
             "{Enter}{Enter}{Enter}", "dialog result=1 checks=0,1", "of type 10,"),
        ]
        for label, variant, keys, logged, reported in cases:
            with self.subTest(label):
                (self.work / "probe.log").unlink(missing_ok=True)
                os.environ["PROBE_DIALOG"] = variant
                try:
                    run = self.run_host_ok(keys, plugins=folder)
                finally:
                    del os.environ["PROBE_DIALOG"]
                log = (self.work / "probe.log").read_text().splitlines()
                self.assertEqual([line for line in log if line.startswith("dialog ")], [logged])
                screen = run.screen(1).text()
                if reported:
                    self.assertIn(reported, screen)
                else:
                    self.assertIn("[ ] First", screen)
                    self.assertIn("[x] Second", screen)


class ExitStatus(HostTestCase):

    def run_plain(self, *arguments):
        completed = wine(PLUGHOST, *arguments, cwd=self.work)
        return completed.returncode, completed.stderr.decode(errors="replace")

    def test_status_and_one_line_reason(self):
        empty = self.folder / "empty"
        empty.mkdir()
        not_a_dll = self.folder / "not_a_dll"
        (not_a_dll / "broken").mkdir(parents=True)
        (not_a_dll / "broken" / "broken.dll").write_text("not a DLL at all")
        no_exports = self.folder / "no_exports"
        (no_exports / "lone").mkdir(parents=True)
        shutil.copy(NO_EXPORTS_DLL, no_exports / "lone")
        plugins = ["--plugins", windows_path(self.folder / "plugins_of_nobody")]

        cases = [
            ("no plugins found", ["--plugins", windows_path(empty), "--keys", ""], 1,
             "no plugins found in"),
            ("no plugins folder", plugins + ["--keys", ""], 1, "does not exist"),
            ("a DLL that does not load", ["--plugins", windows_path(not_a_dll), "--keys", ""], 1,
             "cannot load"),
            ("a missing export", ["--plugins", windows_path(no_exports), "--keys", ""], 1,
             "does not export SetStartupInfo"),
            ("an unknown option", ["--colour", "red"], 2, "unknown option --colour"),
            ("an unknown key", ["--keys", "Foo{Return}"], 2, "unknown key {Return}"),
            ("an open brace", ["--keys", "Foo{Enter"], 2, "is not closed"),
            ("a size below the smallest", ["--size", "30x5", "--keys", ""], 2,
             "bad value for --size: 30x5 (COLSxROWS, from 20x10 to 1000x1000)"),
            ("no console and no keys", [], 2, "no console"),
            # Run in the English locale (OEM 437), as run_plain does.
            ("a code page that is not the system's", ["--codepage", "866", "--keys", ""], 2,
             "--codepage 866 is not the system's OEM code page 437"),
        ]
        for label, arguments, status, reason in cases:
            with self.subTest(label):
                got_status, stderr = self.run_plain(*arguments)
                self.assertEqual(got_status, status, stderr)
                lines = stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, stderr)
                self.assertTrue(lines[0].startswith("plughost: "), stderr)
                self.assertIn(reason, lines[0])

    def test_the_locale_of_a_run_gives_the_code_page_asked_for(self):
        cases = [
            ("English by default", [], "en_US.UTF-8"),
            ("Russian", ["--lang", "Russian"], "ru_RU.UTF-8"),
            ("the code page names it outright", ["--lang", "Russian", "--codepage", "437"],
             "en_US.UTF-8"),
            ("an option's value is not an option", ["--keys", "--lang", "--size", "80x25"],
             "en_US.UTF-8"),
        ]
        for label, options, locale in cases:
            with self.subTest(label):
                self.assertEqual(host_locale(options), locale)
        # And plughost agrees with the code page of that locale.
        run = self.run_host_ok("", "--lang", "Russian", "--codepage", "866")
        self.assertEqual(run.stderr, "")
        refused = subprocess.run([str(TOOLS / "host-locale"), "--codepage", "850"],
                                 capture_output=True, text=True)
        self.assertEqual(refused.returncode, 2)
        self.assertIn("no Unix locale is set up for code page 850", refused.stderr)

    def test_keys_running_out_end_the_host(self):
        status, stderr = self.run_plain("--keys", "{Enter}Foo")
        self.assertEqual((status, stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
