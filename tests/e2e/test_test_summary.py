"""tools/run-tests (make test) on a tree of made-up tests: quiet while all
goes well, every line a failing test wrote, one summary line per tree from
ctest's JUnit results, and the verdict at the end, which says what did not
run. The tree borrows this tree's Wine prefix."""

import os
import pathlib
import shutil
import subprocess
import unittest

from plughost_harness import RUN_TIMEOUT, SCRATCH, TOOLS

BUILD = pathlib.Path(os.environ["BUILD_DIR"])

PASSES = 'add_test(Writer.WritesFoo /bin/sh -c "echo fine")\n'
FAILS = ('add_test(Writer.WritesBar /bin/sh -c '
         '"echo the first line of the failure; echo its last line; exit 1")\n')
# As root, the read-only cases skip and the plain-user test runs them.
READ_ONLY_SKIPPED = ('add_test(Writer.ReadOnlyIsKept /bin/sh -c "exit 77")\n'
                     'set_tests_properties(Writer.ReadOnlyIsKept PROPERTIES SKIP_RETURN_CODE 77)\n')
AS_NOBODY = 'add_test(read_only_files_as_plain_user /bin/sh -c "echo ran as nobody")\n'
# Fails at its first run only, as a Wine process now and then does.
FAILS_ONCE = ('add_test(Writer.WritesBaz /bin/sh -c '
              '"if [ -f tried ]; then echo fine; else touch tried; echo why it failed; exit 1; fi")\n')
FAR2L_SKIPPED = ('add_test(e2e.test_far2l_module /bin/sh -c "exit 77")\n'
                 'set_tests_properties(e2e.test_far2l_module PROPERTIES SKIP_RETURN_CODE 77)\n')
NO_FAR2L = "/nonexistent/far2l"


class TestSummary(unittest.TestCase):

    def setUp(self):
        self.folder = SCRATCH / "test_summary" / self.id().split(".")[-1]
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir(parents=True)

    def run_tests(self, name, tests):
        tree = self.folder / name
        tree.mkdir()
        (tree / "CTestTestfile.cmake").write_text(tests)
        shutil.copy(BUILD / "wine-arch", tree)
        (tree / "wineprefix").symlink_to(BUILD / "wineprefix")
        completed = subprocess.run([str(TOOLS / "run-tests")], stdin=subprocess.DEVNULL,
                                   capture_output=True, text=True, timeout=RUN_TIMEOUT,
                                   env=dict(os.environ, BUILD_DIR=str(tree), JOBS="2",
                                            FAR2L=NO_FAR2L))
        return completed.returncode, (completed.stdout + completed.stderr).splitlines()

    def test_summary_and_verdict(self):
        arch = (BUILD / "wine-arch").read_text().strip()
        # (tree, its tests, exit status, the last lines, lines that must show anywhere)
        cases = [
            ("passing", PASSES + READ_ONLY_SKIPPED + AS_NOBODY, 0,
             ["%%s (%s): 3 tests, all passed; 1 plain-user case skipped as root ran as the plain"
              " user nobody instead" % arch, "quimbral: all 3 tests passed"], []),
            ("failing", PASSES + FAILS, 1,
             ["%%s (%s): 1 of 2 tests failed" % arch, "quimbral: 1 of 2 tests failed"],
             ["the first line of the failure", "its last line",
              "==== %s: Writer.WritesBar failed (the whole log: %stest.log)"]),
            ("not-as-root", PASSES + READ_ONLY_SKIPPED, 0,
             ["%%s (%s): 2 tests, all passed; 1 plain-user case skipped as root" % arch,
              "quimbral: 1 passed; 1 plain-user case skipped as root"], []),
            ("second-try", PASSES + FAILS_ONCE, 0,
             ["%%s (%s): 2 tests, all passed; passed only at a second try: Writer.WritesBaz"
              % arch, "quimbral: all 2 tests passed"],
             ["==== %s: Writer.WritesBaz passed only at its second try; its first try ended:",
              "why it failed"]),
            ("no-far2l", PASSES + FAR2L_SKIPPED, 0,
             ["%%s (%s): 2 tests, all passed; 1 other case skipped" % arch,
              "quimbral: 1 passed; the far2l end-to-end tests skipped: find-far2l: FAR2L=%s"
              " is not a far2l program" % NO_FAR2L], []),
        ]
        for name, tests, status, last, shown in cases:
            with self.subTest(name):
                code, lines = self.run_tests(name, tests)
                # A tree inside the project is named from the project's folder.
                tree = os.path.relpath(self.folder / name, TOOLS.parent) + "/"
                self.assertEqual(code, status, "\n".join(lines))
                self.assertEqual(lines[-2:], [last[0] % tree, last[1]], "\n".join(lines))
                for line in shown:
                    self.assertIn(line.replace("%s", tree), lines)
                # What passed is counted, not listed.
                self.assertFalse([line for line in lines if "Writer.WritesFoo" in line], lines)
                self.assertTrue((self.folder / name / "test.log").is_file())
                self.assertTrue((self.folder / name / "test-results.xml").is_file())


if __name__ == "__main__":
    unittest.main()
