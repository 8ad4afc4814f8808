// The host's one screen together with where its keys come from and where
// each picture of it goes: the console, the snapshot files, or both.
#pragma once

#include "console_output.h"
#include "keys.h"
#include "screen.h"
#include "snapshots.h"

class Ui {
public:
    // console and snapshots may be null: a scripted run without a console,
    // a run without --screen.
    Ui(int width, int height, KeySource &keys, ConsoleOutput *console, SnapshotWriter *snapshots)
        : screen(width, height), keys_(keys), console_(console), snapshots_(snapshots)
    {
    }

    Screen screen;

    // Puts the screen on the console without waiting.
    void Show();
    // Shows the screen, records it as a snapshot, and returns the next key.
    Key WaitKey();

private:
    KeySource &keys_;
    ConsoleOutput *console_;
    SnapshotWriter *snapshots_;
};

// The saved screen under a window, put back when the window closes however
// it ends.
class WindowArea {
public:
    explicit WindowArea(Ui &ui) : ui_(ui), under_(ui.screen.Save()) {}
    ~WindowArea() { ui_.screen.Restore(under_); }

    // Before each redraw: the screen as it was when the window opened.
    void Clear() { ui_.screen.Restore(under_); }

private:
    Ui &ui_;
    Screen::Saved under_;
};
