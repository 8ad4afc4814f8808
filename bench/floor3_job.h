// The same job as the 3.x command without the plugin: only the wide system
// calls it needs, on the same bytes. The kind goes through the host's
// settings service, which asks nothing of the system, so the floor has no
// settings step.
#pragma once

struct Floor3Steps {
    bool checkFiles;    // GetFileAttributesW on each file
    bool writeFiles;    // CreateFileW of a new file, one WriteFile, CloseHandle per file
    bool fullPaths;     // GetFullPathNameW before each CreateFileW, and of the source after
    bool searchFiles;   // FindFirstFileW and FindClose on each file written
    bool replacing;     // CreateFileW as for a file to replace (CREATE_ALWAYS), no sharing
};

// Takes the current folder for the panel's, places the files' names below it
// as the plugin does, and builds the files' bytes; call
// once before RunFloor3Job.
void PrepareFloor3Job();

// Does the steps once; false when a system call failed.
bool RunFloor3Job(const Floor3Steps &steps);
