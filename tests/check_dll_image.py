#!/usr/bin/env python3
"""Checks the built plugin DLL as a host's loader will see it."""
import argparse
import os
import re
import subprocess
import sys
import unittest

# No C runtime: the plugin writes its files and copies its records itself.
ALLOWED_IMPORTS = {"kernel32.dll", "advapi32.dll"}
EXPORTS = ["GetPluginInfo", "OpenPlugin", "SetStartupInfo"]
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

    def test_is_pe32_for_i386(self):
        self.assertIn("file format pei-i386", self.dump)
        self.assertEqual(header_value(self.dump, "Magic"), 0x10B)

    def test_exports_exactly_the_three_plain_names(self):
        self.assertEqual(sorted(export_names(self.dump)), EXPORTS)

    def test_imports_only_system_dlls(self):
        imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", self.dump)}
        self.assertTrue(imports, "no import table found")
        self.assertLessEqual(imports, ALLOWED_IMPORTS)

    def test_entry_point_is_dll_entry_point(self):
        linked = objdump("-p", args.linked)
        entry = header_value(self.dump, "AddressOfEntryPoint")
        self.assertEqual(entry, header_value(linked, "AddressOfEntryPoint"))
        base = header_value(linked, "ImageBase")
        symbols = objdump("-t", args.linked)
        match = re.search(r"^\[.*\]\(sec\s+(\d+)\).* 0x([0-9a-f]+) _DllEntryPoint@12$",
                          symbols, re.M)
        self.assertIsNotNone(match, "no _DllEntryPoint@12 symbol in the linked DLL")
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
    parser.add_argument("--shipped", required=True)
    parser.add_argument("--linked", required=True)
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], "-v", *rest])
