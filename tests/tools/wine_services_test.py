#!/usr/bin/env python3
"""tools/wine-services with a stand-in for Wine's server that notes what it
is asked: the server of a prefix stops only when the last process that
started it stops it, a process that ended without stopping it holds it no
more, a link to a prefix is the same prefix, and the server, which outlives
the script, never keeps others from starting."""
import os
import pathlib
import subprocess
import tempfile
import unittest

TOOLS = pathlib.Path(os.environ.get("QUIMBRAL_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2])) / "tools"
TIMEOUT = 60

# The server's stand-in: notes its options; -p leaves a process behind that
# holds every descriptor it was given, as the real server does.
WINESERVER = """#!/bin/sh
echo "wineserver $*" >> "$WINE_CALLS"
if [ "$1" = -p ]; then
    sleep 300 </dev/null >/dev/null 2>&1 &
    echo $! >> "$WINE_CALLS.left"
fi
"""
WINE = """#!/bin/sh
echo "wine $*" >> "$WINE_CALLS"
"""


class WineServicesTest(unittest.TestCase):

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = pathlib.Path(folder.name)
        programs = self.folder / "bin"
        programs.mkdir()
        for name, text in (("wineserver", WINESERVER), ("wine", WINE)):
            (programs / name).write_text(text)
            (programs / name).chmod(0o755)
        self.calls = self.folder / "calls"
        self.environment = dict(os.environ, PATH="%s:%s" % (programs, os.environ["PATH"]),
                                WINE_CALLS=str(self.calls))
        self.environment.pop("WINEPREFIX_OVERRIDE", None)
        self.addCleanup(self.end_servers_left)
        self.tree = self.tree_named("build")

    def end_servers_left(self):
        left = pathlib.Path(str(self.calls) + ".left")
        for pid in left.read_text().split() if left.exists() else []:
            try:
                os.kill(int(pid), 15)
            except ProcessLookupError:
                pass

    def tree_named(self, name):
        tree = self.folder / name
        tree.mkdir()
        (tree / "wine-arch").write_text("win32\n")
        return tree

    def services(self, tree, *actions):
        """The actions, one after another, by one process of its own."""
        script = "; ".join('"$1/wine-services" %s' % action for action in actions) + "; :"
        subprocess.run(["bash", "-c", script, "-", str(TOOLS)], check=True, timeout=TIMEOUT,
                       stdin=subprocess.DEVNULL, env=dict(self.environment, BUILD_DIR=str(tree)))

    def user(self, tree):
        """A process that has started the services and stops them when told."""
        process = subprocess.Popen(
            ["bash", "-c", '"$1/wine-services" start; echo started; read _; "$1/wine-services" stop',
             "-", str(TOOLS)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            env=dict(self.environment, BUILD_DIR=str(tree)))
        self.assertEqual(process.stdout.readline(), "started\n")
        return process

    def stop(self, user):
        user.communicate("\n", timeout=TIMEOUT)
        self.assertEqual(user.returncode, 0)

    def stops(self):
        """How many times the server was told to stop."""
        lines = self.calls.read_text().splitlines() if self.calls.exists() else []
        return lines.count("wineserver -k")

    def test_the_server_stops_with_its_last_user(self):
        first = self.user(self.tree)
        self.services(self.tree, "start", "stop")
        self.assertEqual(self.stops(), 0, "another process still uses the server")
        second = self.user(self.tree)
        self.stop(first)
        self.assertEqual(self.stops(), 0)
        self.stop(second)
        self.assertEqual(self.stops(), 1)

    def test_a_process_that_ended_without_stopping_holds_it_no_more(self):
        self.services(self.tree, "start")
        self.services(self.tree, "start", "stop")
        self.assertEqual(self.stops(), 1)

    def test_a_link_to_the_prefix_is_the_same_prefix(self):
        (self.tree / "wineprefix").mkdir()
        borrowed = self.tree_named("borrowed")
        (borrowed / "wineprefix").symlink_to(self.tree / "wineprefix")
        user = self.user(self.tree)
        self.services(borrowed, "start", "stop")
        self.assertEqual(self.stops(), 0)
        self.stop(user)
        self.assertEqual(self.stops(), 1)

    def test_another_prefix_is_not_held(self):
        user = self.user(self.tree)
        self.services(self.tree_named("other"), "start", "stop")
        self.assertEqual(self.stops(), 1)
        self.stop(user)

    def test_the_server_left_running_keeps_nobody_waiting(self):
        # Each start leaves a server behind; the next start and the stops
        # go on all the same.
        self.services(self.tree, "start")
        self.services(self.tree, "start", "stop")
        self.services(self.tree, "start", "stop")
        self.assertEqual(self.stops(), 2)


if __name__ == "__main__":
    unittest.main()
