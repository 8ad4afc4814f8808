"""A real far2l in a terminal for the end-to-end tests: tmux (a private
server per test) starts it through tools/run-far2l, as `make run HOST=far2l`
does, with a profile and a plugins folder of the test's own; the keys go in
with send-keys and the screen comes back with capture-pane.

The far2l is the one tools/find-far2l finds (FAR2L=, PATH, or the copy
.ci/run unpacks); with none, the tests are skipped with one line saying so.
CTest passes the paths in the environment: TOOLS_DIR, E2E_SCRATCH, and the
plugin folders (QUIMBRAL_FAR2L_PLUGIN, FAR2L_PROBE_PLUGIN).
"""

import os
import pathlib
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

TOOLS = pathlib.Path(os.environ["TOOLS_DIR"])
SCRATCH = pathlib.Path(os.environ["E2E_SCRATCH"]) / "far2l"

# far2l is up within about 2 s; a loaded machine gets more, nothing waits longer.
PATIENCE = 60
# The key bar's last two keys, the same in every language far2l ships.
KEY_BAR = ("11", "12")
# A UTF-8 locale for far2l and tmux, which tools/setup generates.
LOCALE = "en_US.UTF-8"
# The exit status of a script whose far2l tests were all skipped, for CTest.
SKIPPED = 77


def find_far2l():
    """(path, None), or (None, the one line saying why there is none). A
    FAR2L that names no program is an error, not a skip."""
    found = subprocess.run([str(TOOLS / "find-far2l"), "--tests"], capture_output=True, text=True)
    if found.returncode == 2:
        raise RuntimeError(found.stderr.strip())
    if found.returncode != 0:
        return None, found.stderr.strip()
    return found.stdout.strip(), None


FAR2L, MISSING = find_far2l()
if MISSING:
    # One line for the log; every test of the module is skipped with it.
    print("far2l tests skipped: " + MISSING, flush=True)


def main():
    """unittest's main; a run that passed without a far2l to run in ends
    with SKIPPED, so that CTest shows the script skipped."""
    result = unittest.main(module="__main__", exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(SKIPPED if FAR2L is None else 0)


def skeleton_source(name):
    """The source file far2l's build writes for a name: UTF-8, LF."""
    rule = b"//" + b"-" * 75 + b"\n"
    return rule + b'#include "' + name.encode() + b'.h"\n\n' + rule


def skeleton_header(name):
    rule = b"//" + b"-" * 75 + b"\n"
    guard = name.encode() + b"H"
    return rule + b"#ifndef " + guard + b"\n#define " + guard + b"\n" + rule + rule + b"#endif\n"


def language_messages(folder, language):
    """The messages of the .lng file in folder whose header names language."""
    for path in sorted(pathlib.Path(folder).glob("*.lng")):
        lines = path.read_bytes().decode("utf-8-sig").splitlines()
        if not lines or not lines[0].lower().startswith(".language=" + language.lower() + ","):
            continue
        messages = []
        for line in lines[1:]:
            line = line.strip()
            if line.startswith('"'):
                text = line[1:line.rfind('"')] if line.rfind('"') > 0 else line[1:]
                messages.append(text.replace('\\"', '"').replace("\\\\", "\\"))
        return messages
    raise AssertionError("no %s .lng file in %s" % (language, folder))


def help_title(folder, language):
    """The .PluginContents title of the .hlf file in folder for language."""
    for path in sorted(pathlib.Path(folder).glob("*.hlf")):
        lines = path.read_bytes().decode("utf-8-sig").splitlines()
        if lines and lines[0].lower().startswith(".language=" + language.lower() + ","):
            for line in lines:
                if line.startswith(".PluginContents="):
                    return line.split("=", 1)[1].strip()
    raise AssertionError("no %s .hlf file with a title in %s" % (language, folder))


def without_hotkey(text):
    """A text as the host shows it: "&" hidden, "&&" one "&"."""
    return text.replace("&&", "\0").replace("&", "").replace("\0", "&")


@unittest.skipIf(FAR2L is None, "no far2l found")
class Far2lCase(unittest.TestCase):
    """One far2l at a time in a tmux server of the test's own; the work
    folder is both panels' folder, the profile and the plugins folder are
    the test's."""

    # The plugin folders under the personal plugins path: {name: folder}.
    PLUGINS = {}

    def setUp(self):
        self.assertIsNotNone(shutil.which("tmux"), "tmux is needed (tools/setup installs it)")
        self.folder = SCRATCH / self.id().split(".", 1)[1]
        shutil.rmtree(self.folder, ignore_errors=True)
        self.profile = self.folder / "profile"
        self.plugins = self.folder / "plugins"
        self.folder.mkdir(parents=True)
        # A short path, which the panel's title shows whole.
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="qf2l-"))
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        # A copy: far2l scans its plugins path recursively, which in a build
        # tree would also find the tests' own plugins.
        for name, source in self.PLUGINS.items():
            shutil.copytree(source, self.plugins / name)
        self.plugins.mkdir(exist_ok=True)
        # A server per start: one just killed may still be going away.
        self.starts = 0
        self.server = None
        self.status_file = self.folder / "status"
        self.pid_file = self.folder / "pid"

    def tearDown(self):
        self.tmux("kill-server")
        self.end_far2l()

    # --- the terminal ---------------------------------------------------

    def tmux(self, *arguments):
        if self.server is None:
            return subprocess.CompletedProcess(arguments, 1, "", "")
        return subprocess.run(["tmux", "-u", "-L", self.server, "-f", os.devnull, *arguments],
                              capture_output=True, text=True, timeout=30)

    def send(self, *keys):
        self.tmux("send-keys", "-t", "far2l", *keys)

    def type(self, text):
        self.tmux("send-keys", "-t", "far2l", "-l", text)

    def escape(self, what, ready):
        """Esc, and the wait for what it does: a key sent before far2l has
        told a lone Esc from the start of a key's sequence is lost with it."""
        self.send("Escape")
        return self.wait_for(what, ready)

    def pane(self):
        return self.tmux("capture-pane", "-p", "-t", "far2l").stdout

    def wait_for(self, what, ready):
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            pane = self.pane()
            if ready(pane):
                return pane
            time.sleep(0.1)
        self.fail("waited for %s; the pane shows:\n%s" % (what, self.pane()))

    def wait_for_text(self, what, *texts):
        return self.wait_for(what, lambda pane: all(text in pane for text in texts))

    # --- far2l ------------------------------------------------------------

    def start(self, *far2l_arguments, width=100, height=30, environment=(), command=None):
        """far2l through tools/run-far2l (or the command given, which ends
        in it) in a pane of that size; waits for the panels. The pane's
        shell notes far2l's process id (run-far2l ends in exec) and, when it
        is gone, its exit status."""
        if self.status_file.exists():
            self.status_file.unlink()
        self.starts += 1
        self.server = "quimbral-far2l-%d-%d" % (os.getpid(), self.starts)
        variables = ["LANG=" + LOCALE, "LC_ALL=" + LOCALE, "FAR2L=" + FAR2L,
                     "FAR2L_PROFILE=%s" % self.profile, *environment]
        if command is None:
            command = "%s %s %s %s" % (
                shlex.quote(str(TOOLS / "run-far2l")), shlex.quote(str(self.plugins)),
                shlex.quote(str(self.work)), " ".join(shlex.quote(a) for a in far2l_arguments))
        run = "echo $$ > %s; exec env %s %s" % (
            shlex.quote(str(self.pid_file)), " ".join(shlex.quote(v) for v in variables), command)
        line = "sh -c %s; echo $? > %s; exec sleep %d" % (
            shlex.quote(run), shlex.quote(str(self.status_file)), 10 * PATIENCE)
        self.tmux("new-session", "-d", "-s", "far2l", "-x", str(width), "-y", str(height), line)
        return self.wait_for_panels()

    def wait_for_panels(self):
        def ready(pane):
            rows = pane.rstrip("\n").splitlines()
            return (len(rows) > 2 and rows[-1].lstrip().startswith("1") and
                    all(key in rows[-1] for key in KEY_BAR) and "╔" in rows[0] and
                    str(self.work) in rows[0])
        return self.wait_for("far2l's panels on the work folder", ready)

    def exit_status(self):
        text = self.status_file.read_text() if self.status_file.exists() else ""
        return text.strip() if text.endswith("\n") else None

    def quit(self):
        """F10 and its question answered Yes (the default); far2l ends."""
        before = self.pane()
        self.send("F10")
        self.wait_for("the quit question", lambda pane: pane != before)
        self.send("Enter")
        deadline = time.monotonic() + PATIENCE
        while self.exit_status() is None and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.exit_status(), "0", "far2l ended; the pane shows:\n" + self.pane())
        self.tmux("kill-server")

    def restart(self, *far2l_arguments, **options):
        self.quit()
        return self.start(*far2l_arguments, **options)

    def end_far2l(self):
        """A far2l left running (a failed test) is ended by its process id."""
        try:
            pid = int(self.pid_file.read_text())
        except (OSError, ValueError):
            return
        for sent in (signal.SIGTERM, signal.SIGKILL):
            try:
                if not os.readlink("/proc/%d/exe" % pid).endswith("far2l"):
                    return
                os.kill(pid, sent)
            except OSError:
                return
            for _ in range(50):
                if not os.path.exists("/proc/%d" % pid):
                    return
                time.sleep(0.1)

    # --- what the screen shows ------------------------------------------

    def open_plugins_menu(self, entry):
        self.send("F11")
        return self.wait_for_text("the plugins menu with " + entry, entry)

    def box_around(self, pane, text):
        """The rows of the innermost double-framed box that holds text (in
        its title or inside it), each cut to the box's columns, its frame
        included."""
        rows = pane.splitlines()
        y = next((y for y, row in enumerate(rows) if text in row), None)
        self.assertIsNotNone(y, "%r on the screen:\n%s" % (text, pane))
        x = rows[y].index(text)
        if rows[y].rfind("╔", 0, x) > rows[y].rfind("║", 0, x):
            top, left, right = y, rows[y].rfind("╔", 0, x), rows[y].find("╗", x)
        else:
            left, right = rows[y].rfind("║", 0, x), rows[y].find("║", x)
            top = y
            while top > 0 and rows[top][left] != "╔":
                top -= 1
        self.assertTrue(0 <= left < right, "a box around %r:\n%s" % (text, pane))
        bottom = y
        while bottom + 1 < len(rows) and rows[bottom][left] != "╚":
            bottom += 1
        return [row[left:right + 1] for row in rows[top:bottom + 1]]

    def current_item_line(self, pane):
        """The active (left) panel's status line: the row above its bottom
        frame, which names the item under the cursor."""
        rows = pane.splitlines()
        bottom = max(y for y, row in enumerate(rows) if row.startswith("╚"))
        return rows[bottom - 1][1:rows[bottom - 1].index("║", 1)]
