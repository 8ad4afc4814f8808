"""A real far2l in a terminal for the end-to-end tests: tmux (a private
server per test) starts it through tools/run-far2l, as `make run HOST=far2l`
does, with a profile and a plugins folder of the test's own; the keys go in
with send-keys and the screen comes back with capture-pane.

The far2l is the one tools/find-far2l finds (FAR2L=, PATH, or the copy
.ci/run unpacks); with none, the tests are skipped with one line saying so.
CTest passes the paths in the environment: TOOLS_DIR, E2E_SCRATCH, and the
plugin folders (QUIMBRAL_FAR2L_PLUGIN, FAR2L_PROBE_PLUGIN).
"""

import os
import pathlib
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

TOOLS = pathlib.Path(os.environ["TOOLS_DIR"])
SCRATCH = pathlib.Path(os.environ["E2E_SCRATCH"]) / "far2l"

# far2l is up within about 2 s; a loaded machine gets more, nothing waits longer.
PATIENCE = 60
# Two keys of the key bar, the same in every language far2l ships, and
# shown in a terminal of 80 columns too.
KEY_BAR = ("9", "10")
# A UTF-8 locale for far2l and tmux, which tools/setup generates.
LOCALE = "en_US.UTF-8"
# The exit status of a script whose far2l tests were all skipped, for CTest.
SKIPPED = 77


def find_far2l():
    """(path, None), or (None, the one line saying why there is none). A
    FAR2L that names no program is an error, not a skip."""
    found = subprocess.run([str(TOOLS / "find-far2l"), "--tests"], capture_output=True, text=True)
    if found.returncode == 2:
        raise RuntimeError(found.stderr.strip())
    if found.returncode != 0:
        return None, found.stderr.strip()
    return found.stdout.strip(), None


FAR2L, MISSING = find_far2l()
if MISSING:
    # One line for the log; every test of the module is skipped with it.
    print("far2l tests skipped: " + MISSING, flush=True)


def main():
    """unittest's main; a run that passed without a far2l to run in ends
    with SKIPPED, so that CTest shows the script skipped."""
    result = unittest.main(module="__main__", exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(SKIPPED if FAR2L is None else 0)


RULE = b"//" + b"-" * 75 + b"\n"


def skeleton_source(name, header=".h", licence=b""):
    """The source file far2l's build writes for a name: UTF-8, LF; the
    licence, filled in, on top."""
    return licence + RULE + b'#include "' + (name + header).encode() + b'"\n\n' + RULE


def skeleton_header(name, guard=None, licence=b""):
    """The header: guarded by NameH, by the macro given, or with guard
    "#pragma once" by that line."""
    if guard == "#pragma once":
        return licence + RULE + b"#pragma once\n" + RULE + RULE
    guard = (guard or name + "H").encode()
    return licence + RULE + b"#ifndef " + guard + b"\n#define " + guard + b"\n" + RULE + RULE + b"#endif\n"


def filled_licence(text, file, module, date):
    """A licence file's text as it stands on top of a file: the
    placeholders filled in left to right (date: a time.struct_time), the
    byte-order mark gone, every line ended with LF."""
    values = {"FILE": file, "MODULE": module, "YEAR": "%04d" % date.tm_year,
              "DATE": "%04d-%02d-%02d" % (date.tm_year, date.tm_mon, date.tm_mday), "": "%"}
    text = re.sub(r"%(FILE|MODULE|YEAR|DATE|)%", lambda match: values[match.group(1)],
                  text.removeprefix("\ufeff"))
    return "".join(line + "\n" for line in text.splitlines()).encode()


def language_messages(folder, language):
    """The messages of the .lng file in folder whose header names language."""
    for path in sorted(pathlib.Path(folder).glob("*.lng")):
        lines = path.read_bytes().decode("utf-8-sig").splitlines()
        if not lines or not lines[0].lower().startswith(".language=" + language.lower() + ","):
            continue
        messages = []
        for line in lines[1:]:
            line = line.strip()
            if line.startswith('"'):
                text = line[1:line.rfind('"')] if line.rfind('"') > 0 else line[1:]
                messages.append(text.replace('\\"', '"').replace("\\\\", "\\"))
        return messages
    raise AssertionError("no %s .lng file in %s" % (language, folder))


def help_title(folder, language):
    """The .PluginContents title of the .hlf file in folder for language."""
    for path in sorted(pathlib.Path(folder).glob("*.hlf")):
        lines = path.read_bytes().decode("utf-8-sig").splitlines()
        if lines and lines[0].lower().startswith(".language=" + language.lower() + ","):
            for line in lines:
                if line.startswith(".PluginContents="):
                    return line.split("=", 1)[1].strip()
    raise AssertionError("no %s .hlf file with a title in %s" % (language, folder))


def without_hotkey(text):
    """A text as the host shows it: "&" hidden, "&&" one "&"."""
    return text.replace("&&", "\0").replace("&", "").replace("\0", "&")


def hotkey(text):
    """The letter after a lone "&", lower case; None without one."""
    match = re.search(r"(?<!&)&([^&])", text)
    return match.group(1).lower() if match else None


# The Russian keyboard's letters and the Latin ones on the same keys.
RUSSIAN_KEYS = str.maketrans("йцукенгшщзхъфывапролджэячсмитьбюё", "qwertyuiop[]asdfghjkl;'zxcvbnm,.`")


def alt_key(letter):
    """The key that Alt+letter is sent as. far2l in a terminal takes Alt
    with a Cyrillic hotkey by its key on a Russian keyboard, the Latin
    letter there (so in its own dialogs too): Alt+Д is Alt+L."""
    return "M-" + letter.lower().translate(RUSSIAN_KEYS)


# A control sequence in tmux's capture with colours; only SGR ("m") counts.
CONTROL = re.compile(r"\x1b\[([0-9;:?]*)([A-Za-z])")


def coloured_rows(capture):
    """The rows of `capture-pane -e` as lists of (character, background),
    the background being the SGR parameters that set it (None: the
    terminal's own). tmux writes a colour only where it changes, so a
    colour carries on into the next rows."""
    rows, row, background = [], [], None
    position = 0
    for match in list(CONTROL.finditer(capture)) + [None]:
        end = match.start() if match else len(capture)
        for character in capture[position:end]:
            if character == "\n":
                rows.append(row)
                row = []
            else:
                row.append((character, background))
        if match is None:
            break
        position = match.end()
        if match.group(2) != "m":
            continue
        codes = match.group(1).replace(":", ";").split(";")
        i = 0
        while i < len(codes):
            code = codes[i]
            if code in ("", "0", "49"):
                background = None
            elif code in ("38", "48"):
                # 5;N or 2;R;G;B follow
                length = 2 if i + 1 < len(codes) and codes[i + 1] == "5" else 4
                if code == "48":
                    background = tuple(codes[i:i + 1 + length])
                i += length
            elif code.isdigit() and (40 <= int(code) <= 47 or 100 <= int(code) <= 107):
                background = (code,)
            i += 1
    if row:
        rows.append(row)
    return rows


def row_text(row):
    return "".join(character for character, _ in row)


@unittest.skipIf(FAR2L is None, "no far2l found")
class Far2lCase(unittest.TestCase):
    """One far2l at a time in a tmux server of the test's own; the work
    folder is both panels' folder, the profile and the plugins folder are
    the test's."""

    # The plugin folders under the personal plugins path: {name: folder}.
    PLUGINS = {}

    def setUp(self):
        self.assertIsNotNone(shutil.which("tmux"), "tmux is needed (tools/setup installs it)")
        self.folder = SCRATCH / self.id().split(".", 1)[1]
        shutil.rmtree(self.folder, ignore_errors=True)
        self.profile = self.folder / "profile"
        self.plugins = self.folder / "plugins"
        self.folder.mkdir(parents=True)
        # A short path, which the panel's title shows whole.
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="qf2l-"))
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        # A copy: far2l scans its plugins path recursively, which in a build
        # tree would also find the tests' own plugins.
        for name, source in self.PLUGINS.items():
            shutil.copytree(source, self.plugins / name)
        self.plugins.mkdir(exist_ok=True)
        # A server per start: one just killed may still be going away.
        self.starts = 0
        self.server = None
        self.status_file = self.folder / "status"
        self.pid_file = self.folder / "pid"

    def tearDown(self):
        self.tmux("kill-server")
        self.end_far2l()

    # --- the terminal ---------------------------------------------------

    def tmux(self, *arguments):
        if self.server is None:
            return subprocess.CompletedProcess(arguments, 1, "", "")
        return subprocess.run(["tmux", "-u", "-L", self.server, "-f", os.devnull, *arguments],
                              capture_output=True, text=True, timeout=30)

    def send(self, *keys):
        self.tmux("send-keys", "-t", "far2l", *keys)

    def type(self, text):
        self.tmux("send-keys", "-t", "far2l", "-l", text)

    def escape(self, what, ready):
        """Esc, and the wait for what it does: a key sent before far2l has
        told a lone Esc from the start of a key's sequence is lost with it."""
        self.send("Escape")
        return self.wait_for(what, ready)

    def pane(self):
        return self.tmux("capture-pane", "-p", "-t", "far2l").stdout

    def wait_for(self, what, ready):
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            pane = self.pane()
            if ready(pane):
                return pane
            time.sleep(0.1)
        self.fail("waited for %s; the pane shows:\n%s" % (what, self.pane()))

    def wait_for_text(self, what, *texts):
        return self.wait_for(what, lambda pane: all(text in pane for text in texts))

    def coloured_pane(self):
        return coloured_rows(self.tmux("capture-pane", "-p", "-e", "-t", "far2l").stdout)

    def wait_for_colours(self, what, ready):
        """As wait_for, on the rows with their backgrounds; what ready
        returned."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            found = ready(self.coloured_pane())
            if found:
                return found
            time.sleep(0.1)
        self.fail("waited for %s; the pane shows:\n%s" % (what, self.pane()))

    # --- menus and lists ------------------------------------------------

    @staticmethod
    def find_item(rows, item, frame):
        """(y, x, frame x) of the item of a menu or list whose text is item:
        the first text of a run between two frame characters (║ for a menu,
        │ for a combo box's list), a menu's key set apart by blanks after it;
        with no frame, an item of the menu bar, row 0. None when not shown."""
        for y, row in enumerate(rows):
            text = row_text(row)
            if frame is None:
                x = (" " + text + " ").find("  " + item + "  ") if y == 0 else -1
                if x >= 0:
                    return y, x + 1, 0
                continue
            left = text.find(frame)
            while left >= 0:
                right = text.find(frame, left + 1)
                if right < 0:
                    break
                run = text[left + 1:right]
                after = run[1 + len(item):]
                if run.startswith(" " + item) and (after.strip() == "" or after.startswith("  ")):
                    return y, left + 2, left
                left = right
        return None

    @staticmethod
    def chosen(rows, y, x, frame_x):
        """The cursor of a menu or list is on the item at (y, x): it is drawn
        on another background than the frame beside it."""
        return rows[y][x][1] != rows[y][frame_x][1]

    def choose_item(self, item, frame, forward="Down", back="Up"):
        """The cursor of the menu or list on the screen moved onto item (the
        keys: one way, the other), one key at a time, each waited for."""
        for _ in range(100):
            rows = self.wait_for_colours("%r in a menu" % item,
                                         lambda rows: self.find_item(rows, item, frame) and rows)
            y, x, frame_x = self.find_item(rows, item, frame)
            if self.chosen(rows, y, x, frame_x):
                return
            key = forward
            if frame is not None:
                # Up when the cursor is on an item below, in the same frame:
                # a list does not wrap round.
                now = [other for other, row in enumerate(rows)
                       if len(row) > x and row[frame_x][0] == frame and self.chosen(rows, other, x, frame_x)]
                key = back if now and now[0] > y else forward
            self.send(key)
            self.wait_for_colours("the cursor moved by " + key, lambda moved: moved != rows)
        self.fail("the cursor never reached %r:\n%s" % (item, self.pane()))

    def run_command_line(self, line):
        """The line typed on far2l's command line, Enter."""
        self.type(line)
        self.wait_for("the line typed", lambda pane: line in pane.splitlines()[-2])
        self.send("Enter")

    def wait_for_the_shell(self, line):
        """The line went to the shell, which found no such command; Esc
        brings the panels back."""
        self.wait_for("the shell's answer to " + line,
                      lambda pane: any(line in row and "not found" in row for row in pane.splitlines()))
        self.send("Escape")
        self.wait_for_panels()

    # --- far2l ------------------------------------------------------------

    def start(self, *far2l_arguments, width=100, height=30, environment=(), command=None):
        """far2l through tools/run-far2l (or the command given, which ends
        in it) in a pane of that size; waits for the panels. The pane's
        shell notes far2l's process id (run-far2l ends in exec) and, when it
        is gone, its exit status."""
        if self.status_file.exists():
            self.status_file.unlink()
        self.starts += 1
        self.server = "quimbral-far2l-%d-%d" % (os.getpid(), self.starts)
        variables = ["LANG=" + LOCALE, "LC_ALL=" + LOCALE, "FAR2L=" + FAR2L,
                     "FAR2L_PROFILE=%s" % self.profile, *environment]
        if command is None:
            command = "%s %s %s %s" % (
                shlex.quote(str(TOOLS / "run-far2l")), shlex.quote(str(self.plugins)),
                shlex.quote(str(self.work)), " ".join(shlex.quote(a) for a in far2l_arguments))
        run = "echo $$ > %s; exec env %s %s" % (
            shlex.quote(str(self.pid_file)), " ".join(shlex.quote(v) for v in variables), command)
        line = "sh -c %s; echo $? > %s; exec sleep %d" % (
            shlex.quote(run), shlex.quote(str(self.status_file)), 10 * PATIENCE)
        self.tmux("new-session", "-d", "-s", "far2l", "-x", str(width), "-y", str(height), line)
        return self.wait_for_panels()

    def wait_for_panels(self):
        def ready(pane):
            rows = pane.rstrip("\n").splitlines()
            return (len(rows) > 2 and rows[-1].lstrip().startswith("1") and
                    all(key in rows[-1] for key in KEY_BAR) and "╔" in rows[0] and
                    str(self.work) in rows[0])
        return self.wait_for("far2l's panels on the work folder", ready)

    def exit_status(self):
        text = self.status_file.read_text() if self.status_file.exists() else ""
        return text.strip() if text.endswith("\n") else None

    def quit(self):
        """F10 and its question answered Yes (the default); far2l ends."""
        before = self.pane()
        self.send("F10")
        self.wait_for("the quit question", lambda pane: pane != before)
        self.send("Enter")
        deadline = time.monotonic() + PATIENCE
        while self.exit_status() is None and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.exit_status(), "0", "far2l ended; the pane shows:\n" + self.pane())
        self.tmux("kill-server")

    def restart(self, *far2l_arguments, **options):
        self.quit()
        return self.start(*far2l_arguments, **options)

    def end_far2l(self):
        """A far2l left running (a failed test) is ended by its process id."""
        try:
            pid = int(self.pid_file.read_text())
        except (OSError, ValueError):
            return
        for sent in (signal.SIGTERM, signal.SIGKILL):
            try:
                if not os.readlink("/proc/%d/exe" % pid).endswith("far2l"):
                    return
                os.kill(pid, sent)
            except OSError:
                return
            for _ in range(50):
                if not os.path.exists("/proc/%d" % pid):
                    return
                time.sleep(0.1)

    # --- what the screen shows ------------------------------------------

    def open_plugins_menu(self, entry):
        self.send("F11")
        return self.wait_for_text("the plugins menu with " + entry, entry)

    def box_around(self, pane, text):
        """The rows of the innermost double-framed box that holds text (in
        its title or inside it), each cut to the box's columns, its frame
        included."""
        rows = pane.splitlines()
        y = next((y for y, row in enumerate(rows) if text in row), None)
        self.assertIsNotNone(y, "%r on the screen:\n%s" % (text, pane))
        x = rows[y].index(text)
        if rows[y].rfind("╔", 0, x) > rows[y].rfind("║", 0, x):
            top, left, right = y, rows[y].rfind("╔", 0, x), rows[y].find("╗", x)
        else:
            left, right = rows[y].rfind("║", 0, x), rows[y].find("║", x)
            top = y
            while top > 0 and rows[top][left] != "╔":
                top -= 1
        self.assertTrue(0 <= left < right, "a box around %r:\n%s" % (text, pane))
        bottom = y
        while bottom + 1 < len(rows) and rows[bottom][left] != "╚":
            bottom += 1
        return [row[left:right + 1] for row in rows[top:bottom + 1]]

    def current_item_line(self, pane):
        """The active (left) panel's status line: the row above its bottom
        frame, which names the item under the cursor."""
        rows = pane.splitlines()
        bottom = max(y for y, row in enumerate(rows) if row.startswith("╚"))
        return rows[bottom - 1][1:rows[bottom - 1].index("║", 1)]
