#!/usr/bin/env python3
"""tools/wine-share-dlls on two small prefixes laid out as the project's two
trees lay theirs out: identical 32-bit DLLs become one file, nothing else
changes, and a prefix chosen by hand or not yet made is left alone."""
import os
import pathlib
import subprocess
import tempfile
import unittest

TOOLS = pathlib.Path(os.environ.get("QUIMBRAL_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2])) / "tools"

# The 32-bit prefix's system32 and the 64-bit prefix's syswow64.
X86_FILES = {"same.dll": b"MZ same", "differs.dll": b"MZ x86", "only_x86.dll": b"MZ alone", "l_intl.nls": b"nls"}
X64_FILES = {"same.dll": b"MZ same", "differs.dll": b"MZ x64", "only_x64.dll": b"MZ alone", "l_intl.nls": b"nls"}
SHARED = {"same.dll", "l_intl.nls"}


def make_trees(folder, complete=("x86", "x64")):
    tree = pathlib.Path(folder) / "build"
    prefixes = {"x86": tree / "wineprefix", "x64": tree / "x64" / "wineprefix"}
    folders = {"x86": prefixes["x86"] / "drive_c/windows/system32",
               "x64": prefixes["x64"] / "drive_c/windows/syswow64"}
    for arch, files in (("x86", X86_FILES), ("x64", X64_FILES)):
        folders[arch].mkdir(parents=True)
        (folders[arch] / "subfolder").mkdir()
        for name, data in files.items():
            (folders[arch] / name).write_bytes(data)
        if arch in complete:
            (prefixes[arch] / "system.reg").write_text("")
    return tree, folders


def share(tree, arch, override=None):
    environment = dict(os.environ, WINEARCH="win64" if arch == "x64" else "win32",
                       BUILD_DIR=str(tree / "x64" if arch == "x64" else tree))
    environment.pop("WINEPREFIX_OVERRIDE", None)
    if override:
        environment["WINEPREFIX_OVERRIDE"] = override
    subprocess.run(["bash", "-c", '. "$1/wine-share-dlls" && share_wine_dlls', "-", str(TOOLS)],
                   env=environment, check=True)


class ShareWineDllsTest(unittest.TestCase):
    # (case, the tree that starts, prefixes already made, a prefix by hand, files shared)
    CASES = [
        ("from the 64-bit tree", "x64", ("x86", "x64"), None, SHARED),
        ("from the 32-bit tree", "x86", ("x86", "x64"), None, SHARED),
        ("the other prefix not made yet", "x64", ("x64",), None, set()),
        ("this prefix not made yet", "x86", ("x64",), None, set()),
        ("a prefix chosen by hand", "x64", ("x86", "x64"), "/tmp/elsewhere", set()),
    ]

    def test_cases(self):
        for name, arch, complete, override, shared in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                tree, folders = make_trees(folder, complete)
                share(tree, arch, override)
                share(tree, arch, override)  # a second start finds nothing left to do
                for arch_files, files in (("x86", X86_FILES), ("x64", X64_FILES)):
                    names = {path.name for path in folders[arch_files].iterdir()}
                    self.assertEqual(names, set(files) | {"subfolder"}, "files added or lost")
                    for file_name, data in files.items():
                        self.assertEqual((folders[arch_files] / file_name).read_bytes(), data, file_name)
                for file_name in X86_FILES.keys() & X64_FILES.keys():
                    one = os.stat(folders["x86"] / file_name)
                    other = os.stat(folders["x64"] / file_name)
                    self.assertEqual(one.st_ino == other.st_ino, file_name in shared, file_name)


if __name__ == "__main__":
    unittest.main()
