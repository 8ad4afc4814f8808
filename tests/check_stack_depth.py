#!/usr/bin/env python3
"""Checks the deepest stack one call of the plugin's entry points takes, from
the call graphs the compiler wrote (-fcallgraph-info=su): every path from an
entry point through the plugin's own functions, each frame as the compiler
laid it out. Calls into the host or the system end a path there.

    check_stack_depth.py --limit 32768 --entries OpenPluginW ConfigureW \\
        --folders build/CMakeFiles/quimbral2l_core.dir ...
"""
import argparse
import pathlib
import re
import sys
import unittest

NODE = re.compile(r'node:\s*\{\s*title:\s*"([^"]+)"\s*label:\s*"([^"]*)"')
EDGE = re.compile(r'edge:\s*\{\s*sourcename:\s*"([^"]+)"\s*targetname:\s*"([^"]+)"')
BYTES = re.compile(r"\\n(\d+) bytes \(")

args = None


def read_graph(folders):
    """Frames by node, names by node and callees by node, over every .ci
    file below the folders."""
    frames, names, callees = {}, {}, {}
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*.ci"):
            text = path.read_text(encoding="utf-8", errors="replace")
            for title, label in NODE.findall(text):
                size = BYTES.search(label)
                if size:
                    frames[title] = int(size.group(1))
                names.setdefault(title, label.split("\\n")[0])
            for source, target in EDGE.findall(text):
                callees.setdefault(source, set()).add(target)
    return frames, names, callees


def deepest(node, frames, callees, path, memo):
    """The bytes of the deepest path from node, and that path."""
    if node in memo:
        return memo[node]
    if node in path:
        raise RecursionError(" -> ".join(path + [node]))
    best = (0, [])
    for callee in callees.get(node, ()):
        depth, below = deepest(callee, frames, callees, path + [node], memo)
        if depth > best[0]:
            best = (depth, below)
    memo[node] = (frames.get(node, 0) + best[0], [node] + best[1])
    return memo[node]


def plain_name(label):
    """The function's name from the compiler's label: "void CreateModule(...)"
    gives CreateModule; an extern "C" export keeps its own."""
    head = label.split("(")[0]
    return head.split()[-1] if head.split() else head


class StackDepth(unittest.TestCase):
    def test_each_entry_point_stays_within_the_limit(self):
        frames, names, callees = read_graph(args.folders)
        entries = [t for t, label in names.items() if plain_name(label) in args.entries]
        found = {plain_name(names[t]) for t in entries}
        self.assertEqual(found, set(args.entries), "entry points without a call graph")
        for entry in entries:
            depth, path = deepest(entry, frames, callees, [], {})
            shown = " -> ".join("%s %d" % (plain_name(names.get(n, n)), frames.get(n, 0))
                                for n in path if frames.get(n, 0))
            print("%s: %d bytes: %s" % (plain_name(names[entry]), depth, shown))
            self.assertLessEqual(depth, args.limit, shown)


def main():
    global args
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--limit", type=int, required=True, help="bytes")
    parser.add_argument("--entries", nargs="+", required=True)
    parser.add_argument("--folders", nargs="+", required=True)
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
