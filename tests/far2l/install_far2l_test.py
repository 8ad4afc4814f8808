#!/usr/bin/env python3
"""make install's part after the build, tools/install-far2l, on the built
native tree: where it puts the plugin folder and the line it says, for a
PREFIX, for root with the prefix of the far2l it finds, and for a user
without root, in a personal folder and with what to set in far2l.

CMake passes the paths in the environment:
  QUIMBRAL_DIST2L  the plugin folder, build/native/dist2l/quimbral
  QUIMBRAL_TREE    the build tree
  TOOLS_DIR        the project's tools/
"""
import os
import pathlib
import subprocess
import tempfile
import unittest


def env_path(name):
    value = os.environ.get(name)
    if not value:
        raise unittest.SkipTest(name + " is not set; run the test through CTest")
    return pathlib.Path(value)


def folder_files(folder):
    return {str(path.relative_to(folder)): path.read_bytes()
            for path in folder.rglob("*") if path.is_file()}


class InstallFar2lTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.scratch = pathlib.Path(scratch.name)
        self.shipped = folder_files(env_path("QUIMBRAL_DIST2L"))

    def install(self, **environment):
        completed = subprocess.run(
            [str(env_path("TOOLS_DIR") / "install-far2l")], capture_output=True, text=True,
            stdin=subprocess.DEVNULL, timeout=120,
            env=dict(os.environ, BUILD_DIR=str(env_path("QUIMBRAL_TREE")),
                     FAR2L=str(self.fake_far2l()), **environment))
        self.assertEqual(completed.returncode, 0, completed.stdout + completed.stderr)
        return completed.stdout.splitlines()

    def fake_far2l(self):
        """A program named far2l in <scratch>/far2l-prefix/bin, for the
        prefix root's install takes from it."""
        program = self.scratch / "far2l-prefix" / "bin" / "far2l"
        program.parent.mkdir(parents=True, exist_ok=True)
        program.write_text("#!/bin/sh\nexit 0\n")
        program.chmod(0o755)
        return program

    def test_into_the_prefix_named(self):
        prefix = self.scratch / "usr"
        lines = self.install(PREFIX=str(prefix))
        folder = prefix / "lib" / "far2l" / "Plugins" / "quimbral"
        self.assertEqual(folder_files(folder), self.shipped)
        self.assertEqual(lines, ["make install: installed into %s; far2l loads it at its next"
                                 " start" % folder])

    def test_as_root_into_the_prefix_of_the_far2l_found(self):
        if os.geteuid() != 0:
            self.skipTest("root's install")
        self.install(PREFIX="")
        folder = self.scratch / "far2l-prefix" / "lib" / "far2l" / "Plugins" / "quimbral"
        self.assertEqual(folder_files(folder), self.shipped)

    def test_without_root_into_a_personal_folder(self):
        if os.geteuid() == 0:
            self.skipTest("a user without root")
        data = self.scratch / "data"
        lines = self.install(PREFIX="", XDG_DATA_HOME=str(data))
        self.assertEqual(folder_files(data / "far2l-plugins" / "quimbral"), self.shipped)
        self.assertEqual(len(lines), 1)
        self.assertIn("set the personal plugins path to %s" % (data / "far2l-plugins"), lines[0])
        self.assertIn("save the setup (Shift+F9)", lines[0])


if __name__ == "__main__":
    unittest.main()
