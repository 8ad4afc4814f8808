"""Writes messages.h, enum MessageId, from the [lng] sections of the
language sources in lang/, so that the ids and the texts have one source:
the n-th message of every .lng file is id n, and MsgCount is their number.

Every source must name the same ids in the same order; otherwise nothing is
written. The comments of the first source's [lng] go into the enum above
the ids they stand above there. The header is written only when its text
changes, so that a change of a text or of the help recompiles nothing.

    write_message_ids.py --header build/generated/module/messages.h \\
        lang/English.txt lang/Russian.txt
"""

import argparse
import pathlib
import sys

from write_lang_files import COUNT_ID, SourceError, read_language, write_whole


def id_problem(first, first_ids, other, other_ids):
    """What tells other's ids from first's, at the first place they differ;
    None when they are the same."""
    for (first_number, first_id), (other_number, other_id) in zip(first_ids, other_ids):
        if first_id != other_id:
            return "%s:%d: id %s where %s:%d has %s" % (other, other_number, other_id, first, first_number, first_id)
    if len(other_ids) < len(first_ids):
        number, name = first_ids[len(other_ids)]
        return "%s: no id %s after its last, which %s:%d has" % (other, name, first, number)
    if len(other_ids) > len(first_ids):
        number, name = other_ids[len(first_ids)]
        return "%s:%d: id %s after the last of %s" % (other, number, name, first)
    return None


def header_text(source_names, lng_lines, ids):
    """The header: the ids in order, numbered, below the comments of [lng]."""
    position = {number: (index, name) for index, (number, name) in enumerate(ids)}
    text = ["// The ids of the texts in the language files: the n-th message of every",
            "// .lng file is id n. Written by lang/write_message_ids.py from the [lng]",
            "// sections of %s; change those, not this file." % " and ".join(source_names),
            "#pragma once",
            "",
            "enum MessageId {"]
    for number, line in lng_lines:
        if number in position:
            text.append("    %s,  // %d" % (position[number][1], position[number][0]))
        elif line.startswith("//"):
            text.append("    " + line)
    text += ["    " + COUNT_ID, "};", ""]
    return "\n".join(text)


def write_message_ids(header, sources):
    languages = [read_language(source) for source in sources]
    first_ids = languages[0][2]
    problems = [id_problem(sources[0], first_ids, source, language[2])
                for source, language in zip(sources[1:], languages[1:])]
    problems = [problem for problem in problems if problem]
    if problems:
        raise SourceError("\n".join(problems))
    text = header_text([source.name for source in sources], languages[0][1]["lng"]["win"], first_ids)
    data = text.encode("utf-8")
    if not header.is_file() or header.read_bytes() != data:
        write_whole(header, data)


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--header", type=pathlib.Path, required=True, help="the header to write")
    parser.add_argument("sources", type=pathlib.Path, nargs="+", help="the languages' sources; the comments come from the first")
    options = parser.parse_args(arguments)
    try:
        write_message_ids(options.header, options.sources)
    except SourceError as error:
        for line in str(error).split("\n") + ["nothing written to " + str(options.header)]:
            print("write_message_ids: " + line, file=sys.stderr)
        return 1
    except OSError as error:
        print("write_message_ids: " + str(error), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
