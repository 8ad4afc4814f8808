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
        # tools/run-host stopped Wine's services as it ended; the tests after
        # this one expect them running, detached from every pipe.
        subprocess.run([str(TOOLS / "wine-services"), "start"], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=PATIENCE)

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-S", self.socket, "-f", str(self.config), *arguments],
                              capture_output=True, text=True, timeout=30)

    def send(self, *keys):
        self.tmux("send-keys", "-t", "host", *keys)

    def pane(self):
        return self.tmux("capture-pane", "-p", "-t", "host").stdout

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
        """tools/run-host in the pane as make run starts it, in the work
        folder, for this tree (BUILD_DIR); its status lands in a file."""
        run_host = "env BUILD_DIR=%s %s %s" % (shlex.quote(os.environ["BUILD_DIR"]),
                                               shlex.quote(str(TOOLS / "run-host")),
                                               " ".join(shlex.quote(str(word))
                                                        for word in (self.work,) + options))
        command = "%s; echo $? > %s" % (run_host, shlex.quote(str(self.status_file)))
        self.tmux("new-session", "-d", "-s", "host", "-x", "100", "-y", "30", command)


class RealTerminal(TerminalCase):

    def test_make_run_program_in_a_terminal(self):
        messages = shipped_messages()
        menu_entry, title = without_hotkey(messages[0]), " %s " % messages[5]
        c_label, cpp_label = without_hotkey(messages[8]), without_hotkey(messages[9])
        self.start_run_host()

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

        self.send("-l", "Foo")
        self.send("Tab", "Right", "Space")
        self.wait_for("C++ chosen", lambda pane: "(•) " + cpp_label in pane)
        self.assertIn("Foo", self.pane().splitlines()[top + 1])
        self.send("Enter")
        self.wait_for("back in the menu", lambda pane: title not in pane and menu_entry in pane)
        self.send("Escape")
        self.wait_for("the host to end", lambda pane: self.exit_status() is not None)

        self.assertEqual(self.exit_status(), "0")
        self.assertEqual(sorted(path.name for path in self.work.iterdir()), ["Foo.cpp", "Foo.h"])
        self.assertEqual((self.work / "Foo.cpp").read_bytes(), expected_source("Foo"))
        self.assertEqual((self.work / "Foo.h").read_bytes(), expected_header("Foo"))


if __name__ == "__main__":
    unittest.main()
