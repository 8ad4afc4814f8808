"""Writes a language's .lng and .hlf files for each host generation from its
one source in lang/.

The source is UTF-8 text. Before the first section: blank lines, comments
starting with '#', and the header line '.Language=Name,Description' that
both files begin with. Then the sections '[lng]' and '[hlf]', each running
to the next section or the end of the file; their lines are taken as they
are, blank lines included.

Each message of [lng] is a line of its own: the message's id, blanks, the
message in quotes (MsgMenuEntry "New C/C++ module"). The id is dropped; the
n-th message of the file is id n, as enum MessageId has it, which
write_message_ids.py writes from the same lines. The other lines of [lng]
are blank or '//' comments; anything else, or an id given twice, is an
error.

A line of [hlf] may belong to the help of some builds only: '{win}' at its
very start keeps it for the Windows builds (1.x and 3.x), '{far2l}' for
far2l. The marker is dropped and the rest of the line taken as it is, so
'{win} Text' is ' Text' and '{win}' alone a blank line. Every other line
starting with '{' is an error, and so is a marker in [lng], whose messages
are the same in every build.

For the 1.x host the files are written in its OEM code page, for the 3.x
host in UTF-8 with a byte-order mark (the only thing it looks at to tell
UTF-8 from OEM); CR LF after every line in both, and the same lines: those
of the Windows builds. For far2l (--far2l-dir), which reads every file as
UTF-8, they are UTF-8 without a mark and end each line in LF, as files on
Linux and macOS do, with far2l's lines. A character that the OEM code page
lacks (in a line of the Windows builds), or a control or format character
anywhere, stops the run before any file is written.

    write_lang_files.py --source lang/Russian.txt --code-page cp866 \\
        --name QuimbralRus --oem-dir build/lang/oem --utf8-dir build/lang/utf8
"""

import argparse
import os
import pathlib
import re
import sys
import tempfile
import unicodedata

SECTIONS = ("lng", "hlf")
# The help of each build: the markers that keep a line for it alone.
BUILD_MARKERS = {"{win}": "win", "{far2l}": "far2l"}
BUILDS = ("win", "far2l")
# A message of [lng]: its id, blanks, the message in quotes. COUNT_ID, the
# id after the last, is the number of ids and no message's.
MESSAGE_LINE = re.compile(r'([A-Za-z_][A-Za-z0-9_]*) +(".*")$')
COUNT_ID = "MsgCount"
HEADER_PREFIX = ".Language="
UTF8_BOM = b"\xef\xbb\xbf"

# A temporary file is made for the owner alone; the written file gets the
# permissions of any other new file.
CURRENT_UMASK = os.umask(0o022)
os.umask(CURRENT_UMASK)


class SourceError(Exception):
    pass


def source_lines(path):
    """The lines of the source with their numbers. A byte-order mark at the
    start and a CR before each LF, as some Windows editors write them, are
    dropped."""
    try:
        text = path.read_bytes().decode("utf-8")
    except UnicodeDecodeError as error:
        raise SourceError("%s: not UTF-8 (byte %d)" % (path, error.start))
    if text.startswith("\ufeff"):
        text = text[1:]
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [(number, line[:-1] if line.endswith("\r") else line)
            for number, line in enumerate(lines, 1)]


def split_source(path):
    """(header line, {section: [(number, line)]}) of a source file."""
    header, sections, current = None, {}, None
    for number, line in source_lines(path):
        marker = line.strip()
        if marker.startswith("[") and marker.endswith("]") and marker[1:-1] in SECTIONS:
            if marker[1:-1] in sections:
                raise SourceError("%s:%d: section %s given twice" % (path, number, marker))
            current = sections.setdefault(marker[1:-1], [])
            continue
        if current is not None:
            current.append((number, line))
        elif line.startswith(HEADER_PREFIX):
            if header is not None:
                raise SourceError("%s:%d: a second %s line" % (path, number, HEADER_PREFIX))
            header = (number, line)
        elif line.strip() and not line.startswith("#"):
            raise SourceError("%s:%d: text before the first section: %r" % (path, number, line))
    if header is None:
        raise SourceError("%s: no %sName,Description line before the sections" % (path, HEADER_PREFIX))
    missing = [name for name in SECTIONS if name not in sections]
    if missing:
        raise SourceError("%s: no section [%s]" % (path, "], [".join(missing)))
    return header, sections


def lines_of_each_build(path, section, numbered_lines):
    """{build: [(number, line)]}: every unmarked line, and each marked one
    without its marker for the build it names."""
    taken = {build: [] for build in BUILDS}
    for number, line in numbered_lines:
        if not line.startswith("{"):
            for build in BUILDS:
                taken[build].append((number, line))
            continue
        marker = line[:line.find("}") + 1] or line.split()[0]
        if marker not in BUILD_MARKERS:
            raise SourceError("%s:%d: unknown marker %r (known: %s)"
                              % (path, number, marker, ", ".join(BUILD_MARKERS)))
        if section != "hlf":
            raise SourceError("%s:%d: marker %s in [%s]: only the help may differ between builds"
                              % (path, number, marker, section))
        taken[BUILD_MARKERS[marker]].append((number, line[len(marker):]))
    return taken


def message_lines(path, numbered_lines):
    """([(number, id)], [(number, line)]): the ids of [lng] in order, and its
    lines as the host reads them, each message without its id."""
    ids, lines, seen = [], [], {}
    for number, line in numbered_lines:
        if not line.strip() or line.startswith("//"):
            lines.append((number, line))
            continue
        match = MESSAGE_LINE.match(line)
        if not match:
            what = "a message without its id" if line.lstrip().startswith('"') else \
                'neither a message (Id "text"), a // comment nor a blank line'
            raise SourceError("%s:%d: %s: %r" % (path, number, what, line))
        name, message = match.groups()
        if name == COUNT_ID:
            raise SourceError("%s:%d: %s is the count of the ids, not an id" % (path, number, name))
        if name in seen:
            raise SourceError("%s:%d: id %s given twice (first on line %d)" % (path, number, name, seen[name]))
        seen[name] = number
        ids.append((number, name))
        lines.append((number, message))
    return ids, lines


def read_language(path):
    """The source as its files take it: the header line, {section: {build:
    [(number, line)]}} with the messages' ids dropped, the ids [(number,
    id)] in order, and every line of the source with its number."""
    (header_number, header), sections = split_source(path)
    builds = {section: lines_of_each_build(path, section, sections[section]) for section in SECTIONS}
    ids, messages = message_lines(path, builds["lng"]["win"])
    builds["lng"] = {build: messages for build in BUILDS}
    every_line = [(header_number, header)] + [item for section in SECTIONS for item in sections[section]]
    return header, builds, ids, every_line


def describe(char):
    return "%r (U+%04X %s)" % (char, ord(char), unicodedata.name(char, "unnamed"))


def stray_characters(path, numbered_lines, code_page, far2l_only=frozenset()):
    """One message per character that cannot go into the files: a control
    or format character anywhere, and a character outside the code page in
    a line that the 1.x files take (every line but those of far2l_only)."""
    problems = []
    for number, line in numbered_lines:
        for column, char in enumerate(line, 1):
            if unicodedata.category(char).startswith("C"):
                problems.append("%s:%d:%d: control or format character %s"
                                % (path, number, column, describe(char)))
                continue
            if number in far2l_only:
                continue
            try:
                char.encode(code_page)
            except UnicodeEncodeError:
                problems.append("%s:%d:%d: %s has no place in code page %s"
                                % (path, number, column, describe(char), code_page))
    return problems


def file_text(header, numbered_lines, line_end="\r\n"):
    return "".join(line + line_end for line in [header] + [line for _, line in numbered_lines])


def write_whole(path, data):
    """Writes through a temporary file, so that a reader never sees half a
    file. A file that would not change is written all the same: its time
    stamp is what tells the build that it is up to date."""
    path.parent.mkdir(parents=True, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=path.parent, prefix=path.name + ".")
    try:
        with os.fdopen(handle, "wb") as stream:
            stream.write(data)
        os.chmod(temporary, 0o666 & ~CURRENT_UMASK)
        os.replace(temporary, path)
    except OSError:
        os.unlink(temporary)
        raise


def write_language(source, code_page, name, oem_dir, utf8_dir, far2l_dir=None):
    header, builds, _, every_line = read_language(source)
    windows_lines = {number for section in SECTIONS for number, _ in builds[section]["win"]}
    far2l_only = {number for number, _ in every_line[1:]} - windows_lines
    problems = stray_characters(source, every_line, code_page, far2l_only)
    if problems:
        raise SourceError("\n".join(problems))
    outputs = []
    for section in SECTIONS:
        text = file_text(header, builds[section]["win"])
        outputs.append((oem_dir / (name + "." + section), text.encode(code_page)))
        outputs.append((utf8_dir / (name + "." + section), UTF8_BOM + text.encode("utf-8")))
        if far2l_dir is not None:
            text_lf = file_text(header, builds[section]["far2l"], "\n")
            outputs.append((far2l_dir / (name + "." + section), text_lf.encode("utf-8")))
    for path, data in outputs:
        write_whole(path, data)


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", type=pathlib.Path, required=True, help="the language's source file")
    parser.add_argument("--code-page", required=True, help="the 1.x files' code page, a Python codec (cp866)")
    parser.add_argument("--name", required=True, help="the files' name without extension (QuimbralRus)")
    parser.add_argument("--oem-dir", type=pathlib.Path, required=True, help="folder of the 1.x files")
    parser.add_argument("--utf8-dir", type=pathlib.Path, required=True, help="folder of the 3.x files")
    parser.add_argument("--far2l-dir", type=pathlib.Path, help="folder of the far2l files (UTF-8, LF)")
    options = parser.parse_args(arguments)
    try:
        "".encode(options.code_page)
    except LookupError:
        parser.error("unknown code page " + options.code_page)
    try:
        write_language(options.source, options.code_page, options.name, options.oem_dir, options.utf8_dir,
                       options.far2l_dir)
    except SourceError as error:
        for line in str(error).split("\n") + ["nothing written for " + options.name]:
            print("write_lang_files: " + line, file=sys.stderr)
        return 1
    except OSError as error:
        print("write_lang_files: " + str(error), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
