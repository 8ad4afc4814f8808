// The same job as the 3.x command without the plugin: only the wide system
// calls it needs, on the same bytes. The kind and the options go through the
// host's settings service, which asks nothing of the system, so the floor
// has no settings step.
#pragma once

#include <string>

struct Floor3Steps {
    bool checkFiles;    // GetFileAttributesW on each file
    bool writeFiles;    // CreateFileW of a new file, one WriteFile, CloseHandle per file
    bool fullPaths;     // GetFullPathNameW before each CreateFileW
    bool searchFiles;   // FindFirstFileW and FindClose on each file written
    bool replacing;     // CreateFileW as for a file to replace (CREATE_ALWAYS), no sharing
    // The text files the options name (the licence, the templates) each
    // opened, read to its end and closed, and the date.
    bool readTexts;
    // GetFullPathNameW on each name twice while the dialog is open: the
    // names judged for the files' line once the name is typed, and again as
    // the dialog closes, where a name that makes no file keeps it open.
    bool judgesInDialog;
};

// Takes the current folder for the panel's, places the files' names below it
// as the plugin does, and builds the files' bytes; call once before
// RunFloor3Job, after the licence is put on top of the files when there is
// one (module_files.h).
void PrepareFloor3Job();

// A text file the options name (the licence, a template), as the plugin
// finds it, and its size; the floor's readTexts step reads each.
void PrepareFloor3Text(const std::wstring &fileName, size_t size);

// Does the steps once; false when a system call failed, or a text read was
// not of its size.
bool RunFloor3Job(const Floor3Steps &steps);
