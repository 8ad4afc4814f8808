"""tools/run-host's own part of its options, for this tree's host (x86 or
x64): the usage names the host's own default plugins folder, an unknown
option points at a command that exists, and a relative --plugins folder is
the caller's, not the one the host runs in."""

import os
import pathlib
import shutil
import subprocess
import unittest

from plughost_harness import (RUN_TIMEOUT, SCRATCH, TOOLS, delete_host_key, expected_header,
                              expected_source, hold_wine_services, wine_server)

ARCH = os.environ["PLUGHOST_ARCH"]
BUILD = pathlib.Path(os.environ["BUILD_DIR"])
# The folder each host loads when no --plugins is given, and what its usage
# calls it.
DEFAULT_PLUGINS = {"x86": (BUILD / "dist", "build/dist"),
                   "x64": (BUILD / "dist3", "build/x64/dist3")}[ARCH]


def run_host(*arguments, cwd):
    completed = subprocess.run([str(TOOLS / "run-host"), *map(str, arguments)], cwd=cwd,
                               stdin=subprocess.DEVNULL, capture_output=True, text=True,
                               timeout=RUN_TIMEOUT,
                               env=dict(os.environ, HOST_ARCH=ARCH, PWD=str(cwd)))
    return completed.returncode, completed.stdout + completed.stderr


class RunHostOptions(unittest.TestCase):

    def setUp(self):
        self.folder = SCRATCH / "run_host_options" / self.id().split(".")[-1]
        shutil.rmtree(self.folder, ignore_errors=True)
        self.work = self.folder / "work"
        self.work.mkdir(parents=True)
        delete_host_key()
        hold_wine_services()

    def written(self, folder):
        return sorted(path.name for path in folder.iterdir())

    def test_usage_names_this_hosts_default_plugins_folder(self):
        folder, named = DEFAULT_PLUGINS
        status, output = run_host("--help", cwd=self.folder)
        self.assertEqual(status, 0, output)
        self.assertIn("(default: the built ", output)
        self.assertIn(", %s)" % named, output)
        # ... and it is the one the host loads when none is given.
        self.assertTrue((folder / "quimbral" / "quimbral.dll").is_file())
        status, output = run_host(self.work, "--keys", "{Enter}Default{Enter}", cwd=self.folder)
        self.assertEqual(status, 0, output)
        self.assertEqual(self.written(self.work), ["Default.c", "Default.h"])

    def test_the_trees_wine_server_outlives_the_run(self):
        # Other tests of the tree run in the same prefix meanwhile: a server
        # stopped as the host ends would end them all at once.
        server = wine_server()
        self.assertIsNotNone(server)
        status, output = run_host(self.work, "--keys", "{Enter}Kept{Enter}", cwd=self.folder)
        self.assertEqual(status, 0, output)
        self.assertEqual(self.written(self.work), ["Kept.c", "Kept.h"])
        self.assertEqual(wine_server(), server)

    def test_an_unknown_option_points_at_the_usage(self):
        status, output = run_host("--colour", "red", cwd=self.folder)
        self.assertEqual(status, 2, output)
        self.assertIn("unknown option --colour (tools/run-host --help shows the options)", output)
        self.assertNotIn("plughost --help", output)
        self.assertTrue(os.access(TOOLS / "run-host", os.X_OK))
        status, output = run_host(self.folder / "absent", cwd=self.folder)
        self.assertEqual(status, 1, output)
        self.assertIn("(tools/run-host --help shows the usage)", output)

    def test_a_relative_plugins_folder_is_the_callers(self):
        folder, _ = DEFAULT_PLUGINS
        shutil.copytree(folder / "quimbral", self.folder / "mine" / "quimbral")
        # (what, the caller's folder, --plugins as typed)
        cases = [
            ("beside the caller", self.folder, "mine"),
            ("above the caller", self.work, "../mine"),
            ("absolute", self.work, self.folder / "mine"),
        ]
        for what, caller, plugins in cases:
            with self.subTest(what):
                for path in self.work.iterdir():
                    path.unlink()
                delete_host_key()
                status, output = run_host(self.work, "--plugins", plugins,
                                          "--keys", "{Enter}Rel{Enter}", cwd=caller)
                self.assertEqual(status, 0, output)
                self.assertEqual(self.written(self.work), ["Rel.c", "Rel.h"])
                self.assertEqual((self.work / "Rel.c").read_bytes(), expected_source("Rel"))
                self.assertEqual((self.work / "Rel.h").read_bytes(), expected_header("Rel"))
        # A folder that exists only below the host's own folder is not taken.
        (self.work / "only-here").mkdir()
        status, output = run_host(self.work, "--plugins", "only-here", "--keys", "",
                                  cwd=self.folder)
        self.assertNotEqual(status, 0, output)


if __name__ == "__main__":
    unittest.main()
