#!/usr/bin/env python3
"""Checks that the command's own object files call nothing of the system or
of a host directly: every name they need is defined by one of them, declared
by the ports (module/file_port.h, module/host_port.h), or a helper the
compiler calls on its own (memcpy, memset, stack probes). A system call
slipped into module/ shows up here as the name it needs.

    check_command_objects.py --nm nm --ports module/file_port.h module/host_port.h \\
        --objects "a.o;b.o"
"""
import argparse
import re
import subprocess
import sys
import unittest

COMPILER_HELPERS = {"memcpy", "memset", "memmove"}
# Stack probes, 64-bit division on 32-bit machines, the stack protector.
COMPILER_HELPER_PATTERN = re.compile(r"^_*(chkstk|alloca|u?divdi3|u?moddi3|stack_chk_\w+)")

args = None


def symbols(obj, flag):
    """The demangled names an object defines (flag "--defined-only") or
    needs ("-u"), without their parameter lists."""
    out = subprocess.run([args.nm, "-C", flag, obj], check=True, capture_output=True,
                         text=True).stdout
    names = set()
    for line in out.splitlines():
        # "<address> <type> <name>", the address blank for a name needed.
        match = re.match(r"^\s*(?:[0-9a-fA-F]+\s+)?[A-Za-z?]\s+(.+)$", line)
        if match:
            names.add(match.group(1).split("(")[0].strip())
    return names


def port_names():
    """Every name called in the ports' headers' declarations."""
    names = set()
    for header in args.ports:
        with open(header, encoding="utf-8") as stream:
            text = re.sub(r"//[^\n]*", "", stream.read())
        names.update(re.findall(r"\b([A-Za-z_]\w*)\s*\(", text))
    return names


class CommandObjects(unittest.TestCase):
    def test_call_only_their_ports(self):
        objects = [o for o in args.objects.split(";") if o]
        self.assertTrue(objects, "no object files given")
        defined = set().union(*(symbols(o, "--defined-only") for o in objects))
        allowed = defined | port_names() | COMPILER_HELPERS
        for obj in objects:
            needed = symbols(obj, "-u")
            stray = sorted(n for n in needed
                           if n not in allowed and not COMPILER_HELPER_PATTERN.match(n))
            self.assertEqual(stray, [], "%s needs what no port declares" % obj)


def main():
    global args
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--nm", required=True)
    parser.add_argument("--ports", nargs="+", required=True)
    parser.add_argument("--objects", required=True, help="object files, separated by ';'")
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
