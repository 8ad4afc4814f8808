#!/usr/bin/env python3
"""Checks a built plugin DLL as a host's loader will see it: the 1.x DLL
(PE32 for i386, three exports) or the 3.x DLL of either architecture (PE32
for i386 or PE32+ for x86-64, five exports), each with no C runtime."""
import argparse
import os
import re
import subprocess
import sys
import unittest

# No C runtime: the plugin writes its files and copies its records itself.
# The 1.x build keeps its kind in the registry; the 3.x build in the host's
# settings, so it needs nothing but KERNEL32.
BUILDS = {
    "far1": {
        "exports": ["GetPluginInfo", "OpenPlugin", "SetStartupInfo"],
        "imports": {"kernel32.dll", "advapi32.dll"},
        "required_imports": {"kernel32.dll"},
    },
    "far3": {
        "exports": ["ConfigureW", "GetGlobalInfoW", "GetPluginInfoW", "OpenW", "SetStartupInfoW"],
        "imports": {"kernel32.dll"},
        "required_imports": {"kernel32.dll"},
    },
}
ARCHES = {
    # objdump's format name, the optional header's magic, the entry symbol
    "i386": ("pei-i386", 0x10B, "_DllEntryPoint@12"),
    "x86-64": ("pei-x86-64", 0x20B, "DllEntryPoint"),
}
SIZE_LIMIT = 32 * 1024

args = None


def objdump(*options):
    return subprocess.run([args.objdump, *options], check=True, capture_output=True,
                          text=True).stdout


def header_value(dump, name):
    match = re.search(r"^%s\s+([0-9a-fA-F]+)" % name, dump, re.M)
    return int(match.group(1), 16)


def export_names(dump):
    section = dump.split("[Ordinal/Name Pointer] Table", 1)
    if len(section) < 2:
        return []
    return re.findall(r"^\s*\[\s*\d+\]\s+(\S+)\s*$", section[1], re.M)


class ShippedDll(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dump = objdump("-p", args.shipped)
        cls.build = BUILDS[args.build]
        cls.format, cls.magic, cls.entry_symbol = ARCHES[args.arch]

    def test_is_a_dll_of_its_architecture(self):
        self.assertIn("file format %s" % self.format, self.dump)
        self.assertEqual(header_value(self.dump, "Magic"), self.magic)

    def test_exports_exactly_its_plain_names(self):
        self.assertEqual(sorted(export_names(self.dump)), self.build["exports"])

    def test_imports_only_system_dlls(self):
        imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", self.dump)}
        self.assertTrue(imports, "no import table found")
        self.assertLessEqual(imports, self.build["imports"])
        self.assertLessEqual(self.build["required_imports"], imports)

    def test_entry_point_is_dll_entry_point(self):
        linked = objdump("-p", args.linked)
        entry = header_value(self.dump, "AddressOfEntryPoint")
        self.assertEqual(entry, header_value(linked, "AddressOfEntryPoint"))
        base = header_value(linked, "ImageBase")
        symbols = objdump("-t", args.linked)
        match = re.search(r"^\[.*\]\(sec\s+(\d+)\).* 0x([0-9a-f]+) %s$"
                          % re.escape(self.entry_symbol), symbols, re.M)
        self.assertIsNotNone(match, "no %s symbol in the linked DLL" % self.entry_symbol)
        # A symbol's value counts from the start of its section (numbered from 1).
        section_addresses = [int(vma, 16) for vma in re.findall(
            r"^\s*\d+\s+\S+\s+[0-9a-f]+\s+([0-9a-f]+)\s", objdump("-h", args.linked), re.M)]
        section, value = int(match.group(1)), int(match.group(2), 16)
        self.assertEqual(entry, section_addresses[section - 1] - base + value)

    def test_has_no_start_up_sections(self):
        sections = objdump("-h", args.shipped)
        for name in (".tls", ".CRT", ".ctors", ".init_array"):
            self.assertNotRegex(sections, r"\s%s\s" % re.escape(name))

    def test_is_small(self):
        self.assertLess(os.path.getsize(args.shipped), SIZE_LIMIT)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--build", choices=sorted(BUILDS), default="far1")
    parser.add_argument("--arch", choices=sorted(ARCHES), default="i386")
    parser.add_argument("--shipped", required=True)
    parser.add_argument("--linked", help="the DLL with its symbols (default: the shipped one)")
    args, rest = parser.parse_known_args()
    args.linked = args.linked or args.shipped
    unittest.main(argv=[sys.argv[0], "-v", *rest])
