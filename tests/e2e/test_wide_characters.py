"""A name of characters two columns wide (日本語) through the 3.x build in a
real terminal: the dialog, its history list and the question about files
that exist each stay whole (every border in its column, the top line in
place, nothing wrapped), the --screen snapshots show the same screens, and
the files are right. The 1.x build's history list, which shares the name's
entries, shows them as whole."""

import os
import pathlib
import unicodedata
import unittest

from test_terminal import BEFORE, AFTER, TerminalCase
from plughost_harness import (DIST, PLUGHOST, expected_header, expected_source, host_locale,
                              read_language_file, read_snapshots, shown, wine, windows_path,
                              without_hotkey)

NAME = "日本語"
# The 3.x plugin's folder, and the plugins folder it is in.
QUIMBRAL3 = pathlib.Path(os.environ["PLUGHOST_DIST3"])
DIST3 = QUIMBRAL3.parent
LANGUAGES = {"English": "QuimbralEng.lng", "Russian": "QuimbralRus.lng"}
# What the terminal puts on the character before it.
ZERO_WIDTH = "\u200b\u200c\u200d\u2060\ufeff"


def width(ch):
    if unicodedata.combining(ch) or ch in ZERO_WIDTH:
        return 0
    return 2 if unicodedata.east_asian_width(ch) in "WF" else 1


def cells(row):
    """A row as the terminal's cells: a wide character, then None for its
    second cell; what takes no column is left out."""
    out = []
    for ch in row:
        if width(ch) == 2:
            out += [ch, None]
        elif width(ch) == 1:
            out.append(ch)
    return out


def columns(text):
    return len(cells(text))


def messages_of(language):
    return read_language_file(QUIMBRAL3 / LANGUAGES[language], "utf-8-sig")[1]


class WideCharacters(TerminalCase):

    def frame(self, grid, x, y, what):
        """(left, top, right, bottom) of the double frame whose top left
        corner is at (x, y), after checking that every edge is in place."""
        top = grid[y]
        self.assertEqual(top[x], "╔", what)
        right = top.index("╗", x)
        bottom = next(b for b in range(y + 1, len(grid)) if len(grid[b]) > x and grid[b][x] == "╚")
        for row in range(y + 1, bottom):
            self.assertIn(grid[row][x], "║╟", "%s: left edge of row %d" % (what, row))
            self.assertIn(grid[row][right], "║╢", "%s: right edge of row %d" % (what, row))
        self.assertEqual(grid[bottom][right], "╝", what)
        return x, y, right, bottom

    def screen_now(self, what, ready):
        """The pane once ready, as cells, after checking that it is whole:
        as many rows as the terminal, none wider, the top line in place."""
        # Wine draws row by row: the picture once it is whole, which is when
        # the host has drawn it all and waits for a key, writing its snapshot.
        pane = self.wait_for(what, lambda pane: ready(pane) and self.is_a_snapshot(pane))
        rows = pane.split("\n")[:30]
        message = "%s\n%s" % (what, pane)
        self.assertEqual(len(rows), 30, message)
        self.assertTrue(rows[0].startswith(" PlugHost  "), message)
        for row in rows:
            self.assertLessEqual(columns(row), 100, message)
        self.panes.append(rows)
        return [cells(row) + [" "] * (100 - columns(row)) for row in rows]

    def is_a_snapshot(self, pane):
        rows = [shown(row).rstrip() for row in pane.split("\n")[:30]]
        try:
            snapshots = read_snapshots(self.folder / "screen.txt", self.folder / "attributes.txt")
        except (OSError, ValueError):  # a snapshot being written
            return False
        return any([shown(row).rstrip() for row in screen.rows] == rows for screen in snapshots)

    def find(self, grid, text, start=0):
        """(x, y) in cells of the first place the text shows."""
        for y in range(start, len(grid)):
            row = "".join("" if c is None else c for c in grid[y])
            at = row.find(text)
            if at >= 0:
                return columns(row[:at]), y
        self.fail("%r is not on the screen" % text)

    def run_through_the_windows(self, language):
        messages = messages_of(language)
        menu_entry = without_hotkey(messages[0])
        # The dialog's title in its frame (the menu entry may hold its words).
        title = "═ %s ═" % messages[5]
        self.panes = []
        snapshots = self.folder / "screen.txt"
        self.start(100, 30, str(self.work), "--plugins", DIST3, "--lang", language,
                   "--screen", windows_path(snapshots),
                   "--attributes", windows_path(self.folder / "attributes.txt"), before=BEFORE)

        self.screen_now("the plugins menu", lambda pane: menu_entry in pane)
        self.send("Enter")
        empty = self.screen_now("the dialog", lambda pane: title in pane)
        title_at = self.find(empty, title)
        dialog = self.frame(empty, empty[title_at[1]].index("╔"), title_at[1], "the empty dialog")

        self.send("-l", NAME)
        typed = self.screen_now("the name typed", lambda pane: NAME in pane.replace("\u200b", ""))
        self.assertEqual(self.frame(typed, dialog[0], dialog[1], "the dialog with the name"), dialog)
        field = self.find(typed, NAME, dialog[1])
        self.assertEqual(field, (dialog[0] + 2, dialog[1] + 1))
        self.assertEqual(self.cursor(), (field[0] + 6, field[1]), "the cursor after the name")
        self.assertEqual(typed[dialog[1] + 1][dialog[2] - 1], "↓", "the history arrow")

        self.send("Enter")
        self.screen_now("back in the menu", lambda pane: title not in pane and menu_entry in pane)
        self.assertEqual(sorted(os.listdir(self.work)), [NAME + ".c", NAME + ".h"])

        # Once more: the field starts with the name, and the list shows it.
        self.send("Enter")
        self.screen_now("the dialog again", lambda pane: title in pane)
        self.send("C-Down")
        listed = self.screen_now("the history list", lambda pane: "╔═" in pane.split("\n")[dialog[1] + 2])
        self.frame(listed, dialog[0], dialog[1], "the dialog under the list")
        history = self.frame(listed, dialog[0] + 2, dialog[1] + 2, "the history list")
        self.assertEqual(self.find(listed, NAME, history[1]), (history[0] + 2, history[1] + 1))

        self.send("Enter")
        self.send("Enter")
        question = self.screen_now("the replace question", lambda pane: "╟" in pane)
        separator = next(y for y in range(30) if "╟" in question[y])
        corner = next(y for y in range(separator, 0, -1) if "╔" in question[y])
        box = self.frame(question, question[corner].index("╔"), corner, "the question")
        source_at = self.find(question, NAME + ".c", corner)
        header_at = self.find(question, NAME + ".h", corner)
        self.assertEqual(header_at[1], source_at[1] + 1)
        inner = box[2] - box[0] - 1
        self.assertEqual(source_at[0], box[0] + 1 + (inner - columns(NAME + ".c")) // 2,
                         "each name centred")
        self.assertEqual(header_at[0], source_at[0])

        self.send("Enter")
        self.screen_now("back in the menu", lambda pane: "╟" not in pane and menu_entry in pane)
        self.send("Escape")
        self.wait_for("the host to end", lambda pane: AFTER in pane)
        self.assertEqual(self.exit_status(), "0")

        self.assertEqual(sorted(os.listdir(self.work)), [NAME + ".c", NAME + ".h"])
        self.assertEqual((self.work / (NAME + ".c")).read_bytes(), expected_source(NAME))
        self.assertEqual((self.work / (NAME + ".h")).read_bytes(), expected_header(NAME))

        # Each screen the terminal showed is one of the snapshots, as it
        # showed it.
        snapshot_rows = [[shown(row).rstrip() for row in screen.rows]
                         for screen in read_snapshots(snapshots, self.folder / "attributes.txt")]
        for pane in self.panes:
            self.assertIn([shown(row).rstrip() for row in pane], snapshot_rows, "\n".join(pane))

    def test_a_wide_name_through_the_dialog_its_history_and_the_question(self):
        self.run_through_the_windows("English")

    def test_the_same_in_the_russian_locale(self):
        self.run_through_the_windows("Russian")

    @unittest.skipUnless(os.environ.get("PROBE_PLUGIN"), "the 1.x build is in the 32-bit tree")
    def test_the_1x_history_list_shows_the_shared_entries_whole(self):
        self.start(100, 30, str(self.work), "--plugins", DIST3, before=BEFORE)
        self.wait_for("the plugins menu", lambda pane: "║" in pane)
        self.send("Enter")
        self.send("-l", NAME)
        self.send("Enter")
        self.wait_for("the files", lambda pane: len(os.listdir(self.work)) == 2)
        self.send("Escape")
        self.wait_for("the host to end", lambda pane: AFTER in pane)

        text, attributes = self.folder / "screen1x.txt", self.folder / "attributes1x.txt"
        options = ["--keys", "{Enter}{CtrlDown}", "--size", "100x30", "--plugins",
                   windows_path(DIST), "--screen", windows_path(text),
                   "--attributes", windows_path(attributes)]
        completed = wine(PLUGHOST, *options, cwd=self.work, locale=host_locale(options))
        self.assertEqual(completed.returncode, 0, completed.stderr)
        screen = read_snapshots(text, attributes)[2]
        for row in screen.rows:
            self.assertEqual(columns(row), 100, "a snapshot row is as wide as the screen")
        grid = [cells(row) for row in screen.rows]
        field = self.find(grid, NAME, 1)
        history = self.frame(grid, field[0], field[1] + 1, "the 1.x history list")
        x, corner = history[0], history[1]
        self.assertEqual(self.find(grid, NAME, corner), (x + 2, corner + 1))
        # Both halves of each wide character in the selected line's colours.
        selected = {screen.colour(cx, corner + 1) for cx in range(x + 1, history[2])}
        self.assertEqual(len(selected), 1, selected)


if __name__ == "__main__":
    unittest.main()
