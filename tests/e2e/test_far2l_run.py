"""tools/run-far2l, what `make run HOST=far2l` runs: a real far2l with a
probe plugin (far2l_probe_plugin.cpp) in the personal plugins path, in a
profile of its own; and the one line it says where there is no far2l."""

import os
import pathlib
import shlex
import shutil
import subprocess
import tempfile
import unittest

from far2l_terminal import FAR2L, TOOLS, Far2lCase, language_messages, main, without_hotkey

PROBE = pathlib.Path(os.environ["FAR2L_PROBE_PLUGIN"])
ROOT = TOOLS.parent
# make run builds and runs the project's own native tree.
OWN_TREE = pathlib.Path(os.environ["BUILD_DIR"]).resolve() == (ROOT / "build" / "native").resolve()


class RunFar2l(Far2lCase):
    PLUGINS = {"probe": PROBE}

    def test_plugin_from_the_personal_path_in_a_profile_of_its_own(self):
        home = self.folder / "home"
        home.mkdir()
        pane = self.start(environment=["HOME=%s" % home, "XDG_CONFIG_HOME="])
        # A fresh profile greets with neither the help nor the OSC52 question.
        self.assertNotIn("Help - ", pane)
        self.assertNotIn("OSC52", pane)
        rows = pane.splitlines()
        self.assertEqual(rows[0].count(str(self.work)), 2, "both panels on the folder:\n" + pane)

        self.open_plugins_menu("far2l probe")
        self.send("Enter")
        pane = self.wait_for_text("the probe's box", " Probe ", "{ Ok }")
        box = self.box_around(pane, " Probe ")
        self.assertIn(str(self.work), "".join(box), "the panel's folder, handed to the plugin")
        self.assertEqual((self.work / "probe.log").read_text(), "folder=%s\n" % self.work)
        self.send("Enter")
        self.wait_for("the box closed", lambda pane: " Probe " not in pane)
        self.quit()

        state = (self.profile / ".config" / "plugins" / "state.ini").read_text()
        self.assertIn("PluginMenuString0=far2l probe", state)
        self.assertIn(str(self.plugins / "probe"), state)
        self.assertEqual(list(home.iterdir()), [], "nothing of far2l in the user's home")

    def test_a_new_profile_takes_the_language_of_the_locale(self):
        # As far2l's own first start does: Russian under a Russian locale.
        for locale, quit_key in [("en_US.UTF-8", "10Quit"), ("ru_RU.UTF-8", "10Выход")]:
            with self.subTest(locale=locale):
                shutil.rmtree(self.profile, ignore_errors=True)
                pane = self.start(environment=["LANG=" + locale, "LC_ALL=" + locale])
                self.assertIn(quit_key, pane.splitlines()[-1])
                self.quit()

    def test_the_profile_is_kept_from_run_to_run(self):
        self.start()
        self.open_plugins_menu("far2l probe")
        self.escape("the menu closed", lambda pane: "far2l probe" not in pane)
        self.quit()
        settings = (self.profile / ".config" / "settings" / "config.ini").read_text()
        self.assertIn("PersonalPluginsPath=%s" % self.plugins, settings)
        # The second start, from the plugin cache, still opens the plugin.
        pane = self.start()
        self.assertNotIn("Help - ", pane)
        self.open_plugins_menu("far2l probe")
        self.send("Enter")
        self.wait_for_text("the probe's box", " Probe ", "{ Ok }")
        self.send("Enter")
        self.quit()
        self.assertEqual((self.work / "probe.log").read_text(), "folder=%s\n" % self.work)


@unittest.skipUnless(OWN_TREE, "make run runs the project's own build/native")
class MakeRunFar2l(Far2lCase):
    """make run HOST=far2l as typed in a terminal: the built plugin folder in
    the far2l FAR2L names."""

    def test_make_run_host_far2l(self):
        entry = without_hotkey(language_messages(ROOT / "build/native/dist2l/quimbral", "English")[0])
        # What an enclosing make (make test) put in the environment stays out.
        clean = " ".join("-u " + name for name in os.environ
                         if name.startswith("MAKE") or name in ("MFLAGS", "HOST", "DIR", "ARGS"))
        command = "env %s make -C %s run HOST=far2l DIR=%s FAR2L=%s" % (
            clean, shlex.quote(str(ROOT)), shlex.quote(str(self.work)), shlex.quote(FAR2L))
        self.start(command=command)
        self.open_plugins_menu(entry)
        self.escape("the menu closed", lambda pane: entry not in pane)
        self.quit()


class WithoutFar2l(unittest.TestCase):
    """No far2l on PATH and none named: one line on where to get one."""

    def run_far2l(self, **environment):
        bin_folder = tempfile.mkdtemp(prefix="qf2l-bin-")
        self.addCleanup(shutil.rmtree, bin_folder, ignore_errors=True)
        # The few programs the scripts use, and no far2l.
        for program in ("bash", "dirname", "mkdir", "chmod", "env"):
            os.symlink(shutil.which(program), os.path.join(bin_folder, program))
        variables = {key: value for key, value in os.environ.items() if key != "FAR2L"}
        variables.update(PATH=bin_folder, **environment)
        return subprocess.run(["bash", str(TOOLS / "run-far2l"), tempfile.gettempdir()],
                              env=variables, capture_output=True, text=True, timeout=60,
                              stdin=subprocess.DEVNULL)

    def test_says_in_one_line_where_to_get_far2l(self):
        for environment, said in [({}, "no far2l found"),
                                  ({"FAR2L": "/no/such/far2l"}, "FAR2L=/no/such/far2l")]:
            with self.subTest(environment=environment):
                ran = self.run_far2l(**environment)
                self.assertEqual(ran.returncode, 1)
                self.assertEqual(ran.stdout, "")
                self.assertEqual(len(ran.stderr.splitlines()), 1, ran.stderr)
                self.assertIn(said, ran.stderr)
                if not environment:
                    self.assertIn("FAR2L=", ran.stderr)
                    self.assertIn("https://github.com/elfmz/far2l", ran.stderr)


if __name__ == "__main__":
    main()
