"""`make run`'s program in a real terminal: tmux starts tools/run-host as
make does, the keys go in with send-keys, the pane is read back with
capture-pane, and the files land in the folder given."""

import os
import shlex
import shutil
import subprocess
import tempfile
import time
import unittest

from plughost_harness import (SCRATCH, TOOLS, delete_host_key, expected_header, expected_source,
                              shipped_messages, without_hotkey)

# Wine's first start in a terminal can take a while; nothing waits longer.
PATIENCE = 90
# What the pane's shell writes once the host has ended.
AFTER = "after the host"
# Lines in the terminal before the host starts, as make's output would be.
BEFORE = "".join("printf 'before the host %d\\n'; " % n for n in range(40))


class TerminalCase(unittest.TestCase):
    """A tmux server of the test's own with one pane, "host"."""

    def setUp(self):
        self.assertIsNotNone(shutil.which("tmux"), "tmux is needed (tools/setup installs it)")
        self.folder = SCRATCH / self.id().split(".")[-2]
        shutil.rmtree(self.folder, ignore_errors=True)
        self.work = self.folder / "work"
        self.work.mkdir(parents=True)
        delete_host_key()
        # Its own server on its own socket, so that nothing of the user's
        # tmux is touched; the pane stays after the program ends, for a last
        # look. (A short path: a socket's path is limited.)
        self.socket_folder = tempfile.mkdtemp(prefix="plughost-e2e-")
        self.socket = os.path.join(self.socket_folder, "tmux")
        self.config = self.folder / "tmux.conf"
        self.config.write_text("set -g remain-on-exit on\n")
        self.status_file = self.folder / "status"

    def tearDown(self):
        self.tmux("kill-server")
        shutil.rmtree(self.socket_folder, ignore_errors=True)

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-S", self.socket, "-f", str(self.config), *arguments],
                              capture_output=True, text=True, timeout=30)

    def send(self, *keys):
        self.tmux("send-keys", "-t", "host", *keys)

    def pane(self):
        return self.tmux("capture-pane", "-p", "-t", "host").stdout

    def cursor(self):
        """(x, y) of the pane's cursor, or None when it is hidden."""
        x, y, shown = self.tmux("display-message", "-p", "-t", "host",
                                "#{cursor_x} #{cursor_y} #{cursor_flag}").stdout.split()
        return (int(x), int(y)) if shown == "1" else None

    def start(self, width, height, *arguments, before=""):
        """tools/run-host with the arguments, in a terminal of that size, as
        `make run` starts it; then the shell notes the status, writes AFTER and
        waits, so that the pane stays as the host left it (a dead pane's
        notice would scroll it)."""
        run_host = "env BUILD_DIR=%s %s %s" % (shlex.quote(os.environ["BUILD_DIR"]),
                                               shlex.quote(str(TOOLS / "run-host")),
                                               " ".join(shlex.quote(str(a)) for a in arguments))
        command = "%s%s; echo $? > %s; echo %s; exec sleep %d" % (
            before, run_host, shlex.quote(str(self.status_file)), AFTER, PATIENCE)
        self.tmux("new-session", "-d", "-s", "host", "-x", str(width), "-y", str(height), command)

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "host", "-x", str(width), "-y", str(height))

    def wait_for(self, what, ready):
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            pane = self.pane()
            if ready(pane):
                return pane
            time.sleep(0.2)
        self.fail("waited for %s; the pane shows:\n%s" % (what, self.pane()))

    def exit_status(self):
        """The program's exit status once it has ended, else None. The pane's
        shell writes it to a file: tmux does not always tell a pane's end
        (it can leave the pane's process unreaped)."""
        text = self.status_file.read_text() if self.status_file.exists() else ""
        return text.strip() if text.endswith("\n") else None

    def start_run_host(self, *options):
        """tools/run-host in a 100 x 30 pane as make run starts it, in the
        work folder, for this tree (BUILD_DIR)."""
        self.start(100, 30, str(self.work), *options)


class RealTerminal(TerminalCase):

    def test_make_run_program_in_a_terminal(self):
        messages = shipped_messages()
        menu_entry, title = without_hotkey(messages[0]), " %s " % messages[5]
        c_label, cpp_label = without_hotkey(messages[8]), without_hotkey(messages[9])
        self.start(100, 30, str(self.work), before=BEFORE)

        self.wait_for("the plugins menu", lambda pane: menu_entry in pane)
        self.send("Enter")
        dialog = self.wait_for("the dialog", lambda pane: title in pane)
        rows = dialog.splitlines()
        top = next(y for y, row in enumerate(rows) if title in row)
        left = rows[top].index("╔")
        self.assertEqual(rows[top][left + 49], "╗", dialog)
        self.assertEqual(rows[top + 1][left + 49], "↓", "the history arrow\n" + dialog)
        self.assertEqual(rows[top + 4][left + 4:left + 8 + len(c_label)], "(•) " + c_label)
        self.assertTrue(rows[top + 5].startswith("╚═└", left), dialog)

        # Ctrl+C is a key of the host's own: the dialog takes the next keys.
        self.send("C-c")
        self.send("-l", "Foo")
        self.send("Tab", "Right", "Space")
        self.wait_for("C++ chosen", lambda pane: "(•) " + cpp_label in pane)
        self.assertIn("Foo", self.pane().splitlines()[top + 1])
        self.assertIsNone(self.exit_status(), "still running after Ctrl+C")
        self.send("Enter")
        self.wait_for("back in the menu", lambda pane: title not in pane and menu_entry in pane)
        # Wine follows no resize, but quitting after some leaves nothing behind.
        self.resize(40, 10)
        self.resize(120, 40)
        self.send("Escape")
        pane = self.wait_for("the host to end", lambda pane: AFTER in pane)

        self.assertEqual(self.exit_status(), "0")
        rows = pane.splitlines()
        self.assertEqual(rows[0], AFTER, "the shell's next output starts at the top line\n" + pane)
        left_over = [row for row in rows[1:] if row.strip() and not row.startswith("Pane is dead")]
        self.assertEqual(left_over, [], "nothing of the host, nor of what was there before")
        self.assertEqual(sorted(path.name for path in self.work.iterdir()), ["Foo.cpp", "Foo.h"])
        self.assertEqual((self.work / "Foo.cpp").read_bytes(), expected_source("Foo"))
        self.assertEqual((self.work / "Foo.h").read_bytes(), expected_header("Foo"))

    def test_a_terminal_smaller_than_the_dialog_shows_it_cut(self):
        self.start(40, 12, str(self.work))
        self.wait_for("the plugins menu", lambda pane: without_hotkey(shipped_messages()[0]) in pane)
        self.send("Enter")
        self.send("-l", "Foo")
        pane = self.wait_for("Foo typed", lambda pane: "║ Foo" in pane)
        rows = pane.splitlines()
        y = next(y for y, row in enumerate(rows) if "║ Foo" in row)
        self.assertTrue(rows[y - 1].startswith("╔═"), "the dialog's top left shows\n" + pane)
        self.assertEqual(self.cursor(), (rows[y].index("Foo") + 3, y), "typing shows\n" + pane)
        self.send("Enter")
        self.wait_for("back in the menu", lambda pane: "Foo" not in pane)
        self.send("Escape")
        self.wait_for("the host to end", lambda pane: AFTER in pane)
        self.assertEqual(self.exit_status(), "0")
        self.assertEqual(sorted(path.name for path in self.work.iterdir()), ["Foo.c", "Foo.h"])

    def test_a_terminal_too_small_for_any_window_is_refused(self):
        self.start(15, 8, str(self.work))
        self.wait_for("the host to end", lambda pane: AFTER in pane)
        self.assertEqual(self.exit_status(), "2")
        # The one line wraps in so narrow a terminal; only it comes before AFTER.
        said = "plughost: the console is 15x8; the host needs at least 20x10\n" + AFTER
        pane = self.pane()
        self.assertTrue("".join(pane.split()).startswith("".join(said.split())), pane)

    def test_help(self):
        self.start(100, 30, "--help")
        pane = self.wait_for("the help", lambda pane: AFTER in pane)
        self.assertEqual(self.exit_status(), "0")
        self.assertIn("usage: tools/run-host [DIR] [OPTIONS...]", pane)
        for option in ("--plugins DIR", "--lang NAME", "--keys TEXT", "--size COLSxROWS"):
            self.assertIn(option, pane)

if __name__ == "__main__":
    unittest.main()
