"""What the stand-in host sends its terminal, now that a frame writes only
the cells that changed since the last: a key costs the bytes of what it
changed (tools/screen-bytes counts them, as `make bench` does), and a real
terminal (tmux) shows, after every key, every cell as the host's screen holds
it, characters two columns wide and colours included."""

import os
import pathlib
import re
import subprocess
import unicodedata
import unittest

from plughost_harness import RUN_TIMEOUT, TOOLS, read_snapshots, windows_path
from test_terminal import AFTER, BEFORE, PATIENCE, TerminalCase

# The 3.x build takes typed characters as UTF-16: wide ones can be typed.
DIST3 = pathlib.Path(os.environ["PLUGHOST_DIST3"]).parent
WIDTH, HEIGHT = 100, 30
SECOND_HALF = "\u200b"  # as read_snapshots puts it after a wide character


class BytesPerKey(unittest.TestCase):

    def test_a_key_sends_only_what_it_changed(self):
        # (the key in the dialog, the most bytes it may send drawing changes)
        cases = [
            ("a", 100),       # a letter typed in the name field
            ("{BS}", 100),    # and taken back
            ("{Left}", 50),   # the cursor alone moves
            ("{Tab}", 100),   # the focus goes to the kinds and back
        ]
        completed = subprocess.run([str(TOOLS / "screen-bytes"), *(key for key, _ in cases)],
                                   stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                   timeout=8 * RUN_TIMEOUT)
        self.assertEqual(completed.returncode, 0, completed.stdout + completed.stderr)
        said = dict(re.findall(r"^(\S+): (\d+ bytes as whole frames, \d+) as the cells that changed",
                               completed.stdout, re.MULTILINE))
        for key, most in cases:
            with self.subTest(key):
                whole, changed = map(int, said[key].split(" bytes as whole frames, "))
                # A whole frame of the 120x35 terminal is a byte a cell at least.
                self.assertGreaterEqual(whole, 120 * 35, completed.stdout)
                self.assertLessEqual(changed, most, completed.stdout)


def pane_cells(pane):
    """The rows of a pane captured with its colours (capture-pane -e -N) as
    (text, colours): the text as read_snapshots gives a row, a wide
    character followed by SECOND_HALF; one colour a column, as the host's
    attributes give it (background, foreground), the terminal's own colours
    being the console's default, light gray on black."""
    foreground, background = 7, 0
    rows = []
    for line in pane.split("\n")[:HEIGHT]:
        text, colours = "", []
        for match in re.finditer(r"\x1b\[([0-9;]*)m|(.)", line):
            if match[2] is None:
                for code in [int(c) for c in match[1].split(";") if c] or [0]:
                    if code == 0:
                        foreground, background = 7, 0
                    elif 30 <= code <= 37 or 90 <= code <= 97:
                        foreground = console_colour(code % 10) + (8 if code >= 90 else 0)
                    elif 40 <= code <= 47 or 100 <= code <= 107:
                        background = console_colour(code % 10) + (8 if code >= 100 else 0)
                    elif code == 39:
                        foreground = 7
                    elif code == 49:
                        background = 0
                    else:
                        raise AssertionError("a colour the host never sets: %r" % match[0])
                continue
            ch = match[2]
            if unicodedata.combining(ch) or ch == SECOND_HALF:
                continue
            wide = unicodedata.east_asian_width(ch) in "WF"
            text += ch + (SECOND_HALF if wide else "")
            colours += [background << 4 | foreground] * (2 if wide else 1)
        # What no character was written to since the terminal cleared it
        # comes without trailing blanks.
        blanks = WIDTH - len(colours)
        rows.append((text + " " * blanks, colours + [0x07] * blanks))
    return rows


def console_colour(ansi):
    """A terminal's colour number (red 1, green 2, blue 4) as the console's
    (blue 1, green 2, red 4)."""
    return (ansi & 1) << 2 | (ansi & 2) | (ansi & 4) >> 2


class TerminalShowsTheScreen(TerminalCase):

    def test_every_cell_after_every_key(self):
        snapshots = (self.folder / "screen.txt", self.folder / "attributes.txt")
        self.start(WIDTH, HEIGHT, str(self.work), "--plugins", DIST3,
                   "--screen", windows_path(snapshots[0]),
                   "--attributes", windows_path(snapshots[1]), before=BEFORE)
        # (what the screen shows then, the keys that lead there, how many)
        steps = [
            ("the plugins menu", [], 0),
            ("the dialog", ["Enter"], 1),
            ("a name of wide characters", ["-l", "日本語"], 3),
            ("a letter after them", ["-l", "x"], 1),
            ("the letter taken back", ["BSpace"], 1),
            ("the cursor two characters back", ["Left", "Left"], 2),
            ("a letter that moves wide characters by one column", ["-l", "a"], 1),
            ("the focus on the kinds", ["Tab"], 1),
            ("the other kind", ["Right", "Space"], 2),
            ("help over the dialog", ["F1"], 1),
            ("the help closed", ["Escape"], 1),
            ("the dialog closed", ["Escape"], 1),
        ]
        keys = 0
        for what, send, count in steps:
            if send:
                self.send(*send)
            keys += count
            screen = self.snapshot(keys, snapshots, what)
            expected = [(row, screen.attributes[y]) for y, row in enumerate(screen.rows)]
            self.wait_for_cells(what, expected)
        self.send("Escape")
        self.wait_for("the host to end", lambda pane: AFTER in pane)
        self.assertEqual(self.exit_status(), "0")

    def snapshot(self, index, paths, what):
        """The host's screen before key number index, once written whole."""
        screens = []

        def written(pane):
            screens[:] = read_snapshots(*paths)
            return len(screens) > index and len(screens[index].attributes) == HEIGHT

        self.wait_for("the host's screen: " + what, written)
        return screens[index]

    def wait_for_cells(self, what, expected):
        def same(pane):
            return self.cells() == expected

        try:
            self.wait_for(what, same)
        except AssertionError:
            for y, (shown, wanted) in enumerate(zip(self.cells(), expected)):
                self.assertEqual(shown, wanted, "%s: row %d" % (what, y))
            raise

    def cells(self):
        pane = self.tmux("capture-pane", "-p", "-e", "-N", "-t", "host").stdout
        return pane_cells(pane)


if __name__ == "__main__":
    unittest.main()
