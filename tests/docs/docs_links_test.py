#!/usr/bin/env python3
"""The README and docs/ name only files that a clone of the repository has.

Every relative link ([text](path), [text](path#heading), [name]: path) must
lead to a file inside the repository, and to a heading of it when it names
one; every file named in backticks that is a path into the repository
(`tools/run-host`, `../x.md`) or a bare name of a source or document
(`far_api.h`, `x.md`) must be there too. Not checked: what the build makes
(`build/...`, `ReadMe.txt`, `.dll`, `.lng` and the like), the modules the
plugin writes (`Foo.cpp`: a capital or a letter outside ASCII first), and
paths of Windows, the registry and the user's system.
"""
import os
import pathlib
import re
import sys
import tempfile
import unittest

# Bare names with these endings are sources or documents of the repository.
SOURCE_SUFFIXES = {".md", ".py", ".c", ".cpp", ".h", ".txt", ".cmake", ".in", ".json", ".def", ".sh"}
# Files the build writes from a template: named in the docs, not in the tree.
BUILT_FILES = {"ReadMe.txt"}
MODULE_SUFFIXES = {".c", ".cpp", ".h"}
# Not in the repository by nature: the build tree, and what git keeps.
OUTSIDE = ("build", ".git")

FENCE = re.compile(r"^\s*(```|~~~)")
INLINE_LINK = re.compile(r"(?<!!)\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
IMAGE_LINK = re.compile(r"!\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE_LINK = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$", re.M)
CODE_SPAN = re.compile(r"(?<!`)`([^`]+)`(?!`)")
NOT_A_PATH = re.compile(r"[\s<>*{}$%=\\|\"',;()\[\]]|://|^[-~/]|^[A-Za-z]:")


def prose_of(text):
    """The text outside fenced code blocks, where links and spans count."""
    kept, fenced = [], False
    for line in text.split("\n"):
        if FENCE.match(line):
            fenced = not fenced
            continue
        kept.append("" if fenced else line)
    return "\n".join(kept)


def heading_slugs(text):
    """The anchors a Markdown renderer gives the headings of a document."""
    slugs, seen = set(), {}
    for line in prose_of(text).split("\n"):
        match = re.match(r"^\s{0,3}#{1,6}\s+(.*?)\s*#*\s*$", line)
        if not match:
            continue
        title = re.sub(r"[`*_]|\[([^\]]*)\]\([^)]*\)", lambda m: m.group(1) or "", match.group(1))
        slug = re.sub(r"[^\w\- ]", "", title.strip().lower()).replace(" ", "-")
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        slugs.add(slug if count == 0 else "%s-%d" % (slug, count))
    return slugs


def inside(root, path):
    """Whether PATH (resolved) is a file or folder of the repository at ROOT."""
    try:
        relative = path.resolve().relative_to(root.resolve())
    except ValueError:
        return False
    if relative.parts and relative.parts[0] in OUTSIDE:
        return False
    return path.exists()


def repository_names(root):
    """The base names of every file of the repository, for bare names."""
    names = set()
    for folder, subfolders, files in os.walk(root):
        if pathlib.Path(folder) == root:
            subfolders[:] = [name for name in subfolders if name not in OUTSIDE]
        names.update(files)
    return names


def link_problems(root, document, text):
    problems = []
    prose = prose_of(text)
    targets = INLINE_LINK.findall(prose) + IMAGE_LINK.findall(prose) + REFERENCE_LINK.findall(prose)
    for target in targets:
        if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I):
            continue  # a URL: not a file of the repository
        path_part, _, anchor = target.partition("#")
        path = document if not path_part else document.parent / path_part
        if path_part and not inside(root, path):
            problems.append("%s: the link %s leads to no file of the repository" % (document.name, target))
            continue
        if anchor and path.suffix == ".md" and path.is_file():
            if anchor not in heading_slugs(path.read_text(encoding="utf-8")):
                problems.append("%s: the link %s names no heading of %s" % (document.name, target, path.name))
    return problems


def named_path_problems(root, document, text, names):
    problems = []
    top_level = {entry.name for entry in root.iterdir()} - set(OUTSIDE)
    for span in CODE_SPAN.findall(prose_of(text)):
        span = span.strip()
        if not span or NOT_A_PATH.search(span):
            continue
        suffix = pathlib.PurePosixPath(span.rstrip("/")).suffix
        if "/" in span:
            first = span.split("/", 1)[0]
            if first in OUTSIDE:
                continue  # what the build makes
            if first in (".", ".."):
                path = document.parent / span
            elif first in top_level or suffix in SOURCE_SUFFIXES:
                path = root / span
            else:
                continue  # a folder of a plugin or a host, not of the repository
            if not inside(root, path):
                problems.append("%s: `%s` is no file of the repository" % (document.name, span))
        elif suffix in SOURCE_SUFFIXES and span not in BUILT_FILES:
            if suffix in MODULE_SUFFIXES and not re.match(r"[a-z0-9_]", span):
                continue  # a module the plugin writes, such as Foo.cpp
            if span not in names:
                problems.append("%s: `%s` is no file of the repository" % (document.name, span))
    return problems


def documents(root):
    readme = root / "README.md"
    return ([readme] if readme.is_file() else []) + sorted((root / "docs").rglob("*.md"))


def problems_in(root):
    root = pathlib.Path(root)
    names = repository_names(root)
    problems = []
    for document in documents(root):
        text = document.read_text(encoding="utf-8")
        problems += link_problems(root, document, text)
        problems += named_path_problems(root, document, text, names)
    return problems


class RepositoryDocsTest(unittest.TestCase):
    def test_every_link_and_named_file_resolves(self):
        root = pathlib.Path(os.environ.get("QUIMBRAL_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
        self.assertTrue((root / "README.md").is_file(), root)
        self.assertGreater(len(documents(root)), 1, "no documents under docs/")
        self.assertEqual(problems_in(root), [])


class CheckerTest(unittest.TestCase):
    """The checker on a small repository of its own: each case is a README
    and the problems it must give (a part of each message), or none."""

    CASES = [
        ("a link to a document", "[x](docs/topic.md)", []),
        ("a link to a heading", "[x](docs/topic.md#the-host-and-its-keys)", []),
        ("a link to a heading of the same file", "# Top\n\n[x](#top)", []),
        ("a link to a folder", "[x](tools/)", []),
        ("a URL", "[x](https://example.org/missing.md)", []),
        ("a link in a code block", "```\n[x](missing.md)\n```", []),
        ("a missing document", "[x](docs/missing.md)", ["docs/missing.md"]),
        ("a link out of the repository", "[x](../shared/topic.md)", ["../shared/topic.md"]),
        ("a link into the build tree", "[x](build/dist/quimbral/ReadMe.txt)", ["build/dist"]),
        ("a missing heading", "[x](docs/topic.md#no-such-heading)", ["no-such-heading"]),
        ("a missing heading here", "# Top\n\n[x](#bottom)", ["#bottom"]),
        ("a reference link", "[x]: docs/gone.md", ["docs/gone.md"]),
        ("a path of the repository", "`tools/run-host` and `module/host_port.h`", []),
        ("a folder of the repository", "`tests/e2e/`", []),
        ("a bare name of the repository", "`host_port.h` and `topic.md`", []),
        ("what the build makes", "`build/dist/quimbral/` and `ReadMe.txt`, `quimbral.dll`", []),
        ("modules the plugin writes", "`Foo.cpp`, `Name.h`, `Café.c`", []),
        ("Windows and registry paths", "`C:\\Far\\Plugins`, `HKCU\\Software\\Far`, `%APPDATA%\\x.db`", []),
        ("a plugin's folder", "`quimbral/` and `dist/`", []),
        ("commands and options", "`make run HOST=far3`, `--plugins DIR`, `/tmp/x.md`", []),
        ("a missing path", "`tools/run-guest`", ["tools/run-guest"]),
        ("a missing source under a new folder", "`tests/docs/gone.py`", ["tests/docs/gone.py"]),
        ("a path out of the repository", "`../shared/host-screens.md`", ["../shared/host-screens.md"]),
        ("a missing bare document", "`host3-abi.md`", ["host3-abi.md"]),
        ("a missing bare source", "`far_api.h`", ["far_api.h"]),
    ]

    def make_repository(self, folder, readme):
        root = pathlib.Path(folder)
        (root / "docs").mkdir()
        (root / "docs" / "topic.md").write_text("# Topic\n\n## The host and its `keys`\n", encoding="utf-8")
        (root / "tools").mkdir()
        (root / "tools" / "run-host").write_text("", encoding="utf-8")
        (root / "module").mkdir()
        (root / "module" / "host_port.h").write_text("", encoding="utf-8")
        (root / "tests" / "e2e").mkdir(parents=True)
        (root / "build" / "dist" / "quimbral").mkdir(parents=True)
        (root / "build" / "dist" / "quimbral" / "ReadMe.txt").write_text("", encoding="utf-8")
        (root / "build" / "far_api.h").write_text("", encoding="utf-8")
        (root / "README.md").write_text(readme, encoding="utf-8")
        return root

    def test_cases(self):
        for name, readme, expected in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                problems = problems_in(self.make_repository(folder, readme))
                self.assertEqual(len(problems), len(expected), problems)
                for problem, part in zip(problems, expected):
                    self.assertIn(part, problem)

    def test_documents_under_docs_are_checked(self):
        with tempfile.TemporaryDirectory() as folder:
            root = self.make_repository(folder, "")
            (root / "docs" / "more").mkdir()
            (root / "docs" / "more" / "deep.md").write_text("[up](../topic.md) [gone](../gone.md)\n",
                                                             encoding="utf-8")
            problems = problems_in(root)
            self.assertEqual(len(problems), 1, problems)
            self.assertIn("deep.md: the link ../gone.md", problems[0])


if __name__ == "__main__":
    unittest.main()
