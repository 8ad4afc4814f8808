// The --screen and --attributes files: a copy of the screen each time the
// host waits for a key, so that a test can check what the user saw.
#pragma once

#include <windows.h>
#include <stdio.h>

#include <string>

#include "screen.h"

// The line between two snapshots in both files: a form feed alone.
extern const char SnapshotSeparator[];

class SnapshotWriter {
public:
    ~SnapshotWriter();

    // Starts the files afresh; an empty path leaves that file out. False,
    // with the reason, when a file cannot be created.
    bool Open(const std::string &textPath, const std::string &attributesPath, std::string *error);

    // The text file holds the characters in UTF-8, one line per row; a
    // character two columns wide is there once, as a terminal shows it. The
    // attributes file holds one line per row with two hex digits per cell:
    // background then foreground ("4F" is bright white on red).
    void Write(const Screen &screen);

private:
    void WriteText(const Screen &screen);
    void WriteAttributes(const Screen &screen);

    FILE *text_ = nullptr;
    FILE *attributes_ = nullptr;
    bool first_ = true;
};
