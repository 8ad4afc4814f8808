"""The front door as a user meets it: `make run` in a real terminal (tmux)
and scripted, and a bare `make`. make run builds and runs the project's own
32-bit tree (build/), so these run only when that is the tree under test;
everything is up to date by then, and make run only checks it."""

import os
import pathlib
import re
import shlex
import shutil
import subprocess
import unittest

from plughost_harness import (RUN_TIMEOUT, delete_host_key, expected_header, expected_source,
                              shipped_messages, without_hotkey)
from test_terminal import AFTER, PATIENCE, TerminalCase

ROOT = pathlib.Path(os.environ["TOOLS_DIR"]).parent
OWN_TREE = pathlib.Path(os.environ["BUILD_DIR"]).resolve() == (ROOT / "build").resolve()
# What make run says when the files go to its scratch folder.
SCRATCH_LINE = "make run: the files land in build/run/"


def without_makes_own(environment):
    """The environment without what an enclosing make (make test) or the
    user's shell put there: make run must see what a user's shell gives it."""
    return {name: value for name, value in environment.items()
            if not name.startswith("MAKE") and name not in ("MFLAGS", "HOST", "DIR", "ARGS")}


# The tmux servers started here inherit it too.
for name in set(os.environ) - set(without_makes_own(os.environ)):
    del os.environ[name]


def clean_environment(**more):
    return dict(os.environ, **more)


def make(*arguments, cwd, **environment):
    """make in cwd, with no terminal: (status, output and errors)."""
    completed = subprocess.run(["make", *arguments], cwd=cwd, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               timeout=RUN_TIMEOUT,
                               env=clean_environment(PWD=str(cwd), **environment))
    return completed.returncode, completed.stdout


def git_status():
    completed = subprocess.run(["git", "-C", str(ROOT), "status", "--porcelain"],
                               capture_output=True, text=True)
    return completed.stdout if completed.returncode == 0 else None


@unittest.skipUnless(OWN_TREE, "make run runs the project's own build/")
class MakeRunInATerminal(TerminalCase):
    """make run as typed in a terminal, Ctrl+C among the keys."""

    def start_command(self, command):
        """The command in a 100 x 30 pane as its shell's one job; then the
        shell notes the status and writes AFTER."""
        line = "%s; echo $? > %s; echo %s; exec sleep %d" % (
            command, shlex.quote(str(self.status_file)), AFTER, PATIENCE)
        self.tmux("new-session", "-d", "-s", "host", "-x", "100", "-y", "30", line)

    def press_through_the_dialog(self):
        """Enter opens the dialog; Ctrl+C there is the host's key; Esc
        closes the dialog and Esc quits."""
        menu_entry = without_hotkey(shipped_messages()[0])
        title = " %s " % shipped_messages()[5]
        self.wait_for("the plugins menu", lambda pane: menu_entry in pane)
        self.send("Enter")
        self.wait_for("the dialog", lambda pane: title in pane)
        self.send("C-c")
        self.send("-l", "Foo")
        self.wait_for("Foo typed after Ctrl+C", lambda pane: "║ Foo" in pane)
        self.send("Escape")
        self.wait_for("back in the menu", lambda pane: title not in pane and menu_entry in pane)
        self.send("Escape")

    def test_ctrl_c_is_the_hosts_key_in_an_interactive_shell(self):
        self.tmux("new-session", "-d", "-s", "host", "-x", "100", "-y", "30",
                  "env -i PATH=%s HOME=%s TERM=xterm bash --norc --noprofile -i" % (
                      shlex.quote(os.environ["PATH"]), shlex.quote(str(self.folder))))
        # The status goes to a file by the next command of the same line: an
        # interactive shell drops the rest of a line whose job died of SIGINT.
        self.send("-l", "cd %s && make run; echo $? > %s" % (
            shlex.quote(str(ROOT)), shlex.quote(str(self.status_file))))
        self.send("Enter")
        self.press_through_the_dialog()
        self.wait_for("the host to end", lambda pane: self.exit_status() is not None)
        self.assertEqual(self.exit_status(), "0", self.pane())
        self.assertNotIn("make: ***", self.pane())

    def test_ctrl_z_stops_make_run_and_fg_brings_the_host_back(self):
        menu_entry = without_hotkey(shipped_messages()[0])
        self.tmux("new-session", "-d", "-s", "host", "-x", "100", "-y", "30",
                  "env -i PATH=%s HOME=%s TERM=xterm bash --norc --noprofile -i" % (
                      shlex.quote(os.environ["PATH"]), shlex.quote(str(self.folder))))
        self.send("-l", "cd %s && make run" % shlex.quote(str(ROOT)))
        self.send("Enter")
        self.wait_for("the plugins menu", lambda pane: menu_entry in pane)
        self.send("C-z")
        self.wait_for("the shell's job stopped", lambda pane: "Stopped" in pane)
        self.assertIn("make run", [line for line in self.pane().splitlines() if "Stopped" in line][-1])
        self.send("-l", "fg; echo $? > %s" % shlex.quote(str(self.status_file)))
        self.send("Enter")
        # Back in the host, its screen drawn whole again over what the shell
        # wrote, before any key.
        self.wait_for("the plugins menu again", lambda pane: menu_entry in pane and
                      "Stopped" not in pane and "fg; echo" not in pane)
        # Its dialog opens, and Esc twice ends it.
        title = " %s " % shipped_messages()[5]
        self.send("Enter")
        self.wait_for("the dialog after fg", lambda pane: title in pane)
        self.send("Escape")
        self.wait_for("back in the menu", lambda pane: title not in pane)
        self.send("Escape")
        self.wait_for("the host to end", lambda pane: self.exit_status() is not None)
        self.assertEqual(self.exit_status(), "0", self.pane())
        self.assertNotIn("make: ***", self.pane())

    def test_a_shell_script_goes_on_after_make_run(self):
        self.start_command("cd %s && sh -c 'make run; echo done'" % shlex.quote(str(ROOT)))
        self.press_through_the_dialog()
        pane = self.wait_for("the script to end", lambda pane: AFTER in pane)
        # Only make run's own lines may come before it: no make message.
        rows = [row for row in pane.splitlines()
                if row.strip() and not row.startswith("make run: ")]
        self.assertEqual(rows[:2], ["done", AFTER], pane)
        self.assertEqual(self.exit_status(), "0")


@unittest.skipUnless(OWN_TREE, "make run runs the project's own build/")
class MakeRunScripted(unittest.TestCase):
    """make run with keys of a script (ARGS), from folders of the test's own."""

    def setUp(self):
        self.folder = pathlib.Path(os.environ["E2E_SCRATCH"]) / "make_run" / self.id().split(".")[-1]
        subprocess.run(["rm", "-rf", str(self.folder)], check=True)
        self.work = self.folder / "work"
        (self.work / "sub").mkdir(parents=True)
        delete_host_key()

    def files_below(self, folder):
        return sorted(str(path.relative_to(folder)) for path in folder.rglob("*") if path.is_file())

    def test_where_the_files_land(self):
        # (what, make's arguments, the folder written, the files there)
        cases = [
            ("make -C from another folder", [], ".", ["Foo.c", "Foo.h"]),
            ("DIR relative to that folder", ["DIR=sub"], "sub", ["Foo.c", "Foo.h"]),
            ("DIR absolute", ["DIR=%s" % (self.work / "sub")], "sub", ["Foo.c", "Foo.h"]),
        ]
        for what, arguments, folder, files in cases:
            with self.subTest(what):
                subprocess.run(["rm", "-rf", str(self.work)], check=True)
                (self.work / "sub").mkdir(parents=True)
                status, output = make("-C", str(ROOT), "run", *arguments,
                                      "ARGS=--keys {Enter}Foo{Enter}", cwd=self.work)
                self.assertEqual(status, 0, output)
                self.assertNotIn(SCRATCH_LINE, output)
                self.assertNotIn("Entering directory", output)
                self.assertNotIn("Leaving directory", output)
                self.assertEqual(self.files_below(self.work),
                                 sorted(str(pathlib.Path(folder) / f) for f in files))
                self.assertEqual((self.work / folder / "Foo.c").read_bytes(),
                                 expected_source("Foo"))
                self.assertEqual((self.work / folder / "Foo.h").read_bytes(),
                                 expected_header("Foo"))

    def test_the_project_folder_itself_stays_clean(self):
        scratch = ROOT / "build" / "run"
        for name in ("Clean.c", "Clean.h"):
            (scratch / name).unlink(missing_ok=True)
        before = git_status()
        status, output = make("run", "ARGS=--keys {Enter}Clean{Enter}", cwd=ROOT)
        try:
            self.assertEqual(status, 0, output)
            self.assertIn(SCRATCH_LINE, output)
            self.assertEqual((scratch / "Clean.c").read_bytes(), expected_source("Clean"))
            self.assertFalse((ROOT / "Clean.c").exists())
            if before is not None:
                self.assertEqual(git_status(), before, "make run changed what git sees")
        finally:
            for name in ("Clean.c", "Clean.h"):
                (scratch / name).unlink(missing_ok=True)

    def test_args_reach_the_host_as_typed(self):
        # (ARGS as a shell would hand it to make, the files written below work/)
        cases = [
            ("--keys {Enter}sub\\Bar{Enter}", ["sub/Bar.c", "sub/Bar.h"]),
            ("--keys '{Enter}sub\\Quoted{Enter}'", ["sub/Quoted.c", "sub/Quoted.h"]),
            ('--lang "English" --keys {Enter}Plain{Tab}{Right}{Space}{Enter}',
             ["Plain.cpp", "Plain.h"]),
        ]
        for args, files in cases:
            with self.subTest(args):
                subprocess.run(["rm", "-rf", str(self.work)], check=True)
                (self.work / "sub").mkdir(parents=True)
                status, output = make("-C", str(ROOT), "run", "ARGS=" + args, cwd=self.work)
                self.assertEqual(status, 0, output)
                self.assertEqual(self.files_below(self.work), files)

    def screen_of(self, *arguments, **environment):
        """The dialog's screen as a make run shows it, and make's output."""
        delete_host_key()
        screen = self.folder / "screen.txt"
        screen.unlink(missing_ok=True)
        status, output = make("-C", str(ROOT), "run", *arguments,
                              "ARGS=--keys {Enter} --size 100x30 --screen %s" % screen,
                              cwd=self.work, **environment)
        self.assertEqual(status, 0, output)
        return screen.read_text(encoding="utf-8").split("\f\n")[1], output

    def test_host_from_the_environment(self):
        far1, _ = self.screen_of("HOST=far1")
        far3, _ = self.screen_of("HOST=far3")
        self.assertNotEqual(far1, far3, "the two builds' dialogs differ")
        ignored = "the environment's HOST (%s) names none of far1, far3, far3-x64"
        # (the environment's HOST, the build that runs, what make run says)
        cases = [
            ("far3", far3, None),
            ("far1", far1, None),
            ("buildbox", far1, ignored % "buildbox"),
        ]
        for host, expected, said in cases:
            with self.subTest(host):
                screen, output = self.screen_of(HOST=host)
                self.assertEqual(screen, expected)
                if said:
                    self.assertIn(said, output)
                    self.assertIn("runs the far1 build", output)
                else:
                    self.assertNotIn("HOST", output)
        screen, output = self.screen_of("HOST=far3", HOST="far1")
        self.assertEqual(screen, far3, "make's own HOST= comes first")

    def test_a_failure_is_said_once_by_the_project_alone(self):
        # (what, make run's arguments, what make run says of it)
        cases = [
            ("a HOST no build has", ["HOST=far9"],
             "make run: HOST is one of far1, far3, far3-x64, far2l, not far9"),
            ("a quote of ARGS not closed", ["ARGS=--keys '{Enter}"],
             "make run: ARGS has a ' that is not closed"),
            ("the host refusing its options", ["ARGS=--lang Klingon"],
             "no plugin offers the language Klingon"),
            ("a far2l that is none", ["HOST=far2l", "FAR2L=%s" % self.work],
             "is not a far2l program"),
        ]
        for what, arguments, said in cases:
            with self.subTest(what):
                status, output = make("-C", str(ROOT), "run", *arguments, cwd=self.work)
                self.assertEqual(status, 1, output)
                self.assertEqual(output.count(said), 1, output)
                for line in ("make: ***", "Entering directory", "Leaving directory"):
                    self.assertNotIn(line, output)


# Stand-ins for the scripts the Makefile runs: each notes that it ran, and
# make-run says its line and ends with the status it is given.
STAND_IN = """#!/bin/sh
echo "$(basename "$0") $*" >> "$STAND_IN_LOG"
[ "$(basename "$0")" = make-run ] || exit 0
echo "make-run says its own line"
exit "${MAKE_RUN_STATUS:-0}"
"""
SCRIPTS = ["setup", "build-trees", "run-tests", "make-run", "run-bench", "install-far2l",
           "wine-services"]


class FrontDoorOnItsOwn(unittest.TestCase):
    """The project's Makefile beside stand-ins of the scripts it runs: what
    make itself says and does around them."""

    def setUp(self):
        self.folder = pathlib.Path(os.environ["E2E_SCRATCH"]) / "front_door" / self.id().split(".")[-1]
        subprocess.run(["rm", "-rf", str(self.folder)], check=True)
        self.project = self.folder / "project"
        (self.project / "tools").mkdir(parents=True)
        (self.project / "build" / "x64").mkdir(parents=True)
        shutil.copy(ROOT / "Makefile", self.project)
        for name in SCRIPTS:
            script = self.project / "tools" / name
            script.write_text(STAND_IN)
            script.chmod(0o755)
        self.log = self.folder / "ran"
        self.outside = self.folder / "elsewhere"
        self.outside.mkdir()

    def make(self, *arguments, **environment):
        return make("-C", str(self.project), *arguments, cwd=self.outside,
                    STAND_IN_LOG=str(self.log), **environment)

    def ran(self):
        text = self.log.read_text() if self.log.exists() else ""
        self.log.unlink(missing_ok=True)
        return [line.split()[0] for line in text.splitlines()]

    def test_make_only_says_what_it_would_run_when_asked_to(self):
        # (make's option, the status it ends with)
        options = [("-n", 0), ("--dry-run", 0), ("--just-print", 0), ("-t", 0), ("-q", 1),
                   ("-sn", 0)]
        targets = ["help", "setup", "build", "test", "run", "bench", "install", "clean"]
        for option, status in options:
            for target in targets:
                with self.subTest(option=option, target=target):
                    got, output = self.make(option, target)
                    self.assertEqual(got, status, output)
                    self.assertEqual(self.ran(), [], output)
                    self.assertTrue((self.project / "build" / "x64").is_dir(), output)
        # ... and without the option each does run what it stands for.
        # (the target, the scripts it runs, in their order)
        cases = [
            ("setup", ["setup"]),
            ("build", ["setup", "build-trees"]),
            ("test", ["setup", "build-trees", "run-tests"]),
            ("run", ["setup", "make-run"]),
            ("bench", ["setup", "build-trees", "run-bench"]),
            ("install", ["setup", "build-trees", "install-far2l"]),
            ("clean", ["wine-services", "wine-services"]),
        ]
        for target, scripts in cases:
            with self.subTest(target=target):
                got, output = self.make(target)
                self.assertEqual(got, 0, output)
                self.assertEqual(self.ran(), scripts, output)
        self.assertFalse((self.project / "build").exists())

    def test_a_failing_run_ends_with_status_1_and_the_scripts_line_alone(self):
        for status in (1, 2, 3, 130):
            with self.subTest(status=status):
                got, output = self.make("run", MAKE_RUN_STATUS=str(status))
                self.assertEqual(got, 1, output)
                self.assertEqual(output.splitlines(), ["make-run says its own line"])
        got, output = self.make("run")
        self.assertEqual(got, 0, output)
        self.assertEqual(output.splitlines(), ["make-run says its own line"])

    def test_from_another_folder_make_says_nothing_of_its_folder(self):
        # (make's arguments, the status, make-run's status)
        cases = [([], 0, 0), (["run"], 0, 0), (["run"], 1, 2), (["test"], 0, 0)]
        for arguments, status, run_status in cases:
            with self.subTest(arguments=arguments, run_status=run_status):
                got, output = self.make(*arguments, MAKE_RUN_STATUS=str(run_status))
                self.assertEqual(got, status, output)
                self.assertNotIn("Entering directory", output)
                self.assertNotIn("Leaving directory", output)


class FrontDoorUsage(unittest.TestCase):
    """What the front door says about itself."""

    def test_lists_every_target(self):
        status, output = make(cwd=ROOT)
        self.assertEqual(status, 0, output)
        makefile = (ROOT / "Makefile").read_text()
        targets = sorted(set(re.findall(r"^([a-z][a-z0-9-]*):", makefile, re.MULTILINE)))
        self.assertIn("run", targets)
        for target in targets:
            if target != "help":
                self.assertRegex(output, r"\n  make %s " % target, "bare make names %s" % target)
        self.assertNotIn("Entering directory", output)

    def test_run_bench_says_its_usage_once(self):
        # (the options, the exit status, what it says besides the usage)
        cases = [
            (["--help"], 0, None),
            (["--colour"], 2, "run-bench: unknown option --colour"),
            (["--runs", "0"], 2, "run-bench: --runs takes a count"),
            (["--loads"], 2, "run-bench: --loads takes a count"),
        ]
        for options, status, said in cases:
            with self.subTest(options):
                completed = subprocess.run([str(ROOT / "tools" / "run-bench"), *options],
                                           stdin=subprocess.DEVNULL, capture_output=True,
                                           text=True, timeout=RUN_TIMEOUT)
                output = completed.stdout + completed.stderr
                self.assertEqual(completed.returncode, status, output)
                self.assertEqual(output.count("usage: tools/run-bench "), 1, output)
                self.assertNotIn("went wrong", output)
                self.assertNotIn("==", output, "no bench ran")
                if said:
                    self.assertIn(said, output)


if __name__ == "__main__":
    unittest.main()
