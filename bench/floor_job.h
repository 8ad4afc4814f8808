// The same job as the plugin's command without the plugin: only the system
// calls it needs, on the same key and the same bytes, so that its time is
// the floor the command can come close to but not go below.
#pragma once

// How the two files are written.
enum FileWay {
    NoFiles,
    // GetFullPathNameA, CreateFileA of a new file, one WriteFile of the
    // final bytes (CR LF already in), CloseHandle: the floor.
    OneWriteFile,
    // msvcrt text mode as the plugin writes: fopen("wt"), fputs per piece,
    // fflush, fclose.
    StdioPerPiece,
    // msvcrt text mode, the whole text in one fputs, then fflush, fclose.
    StdioOneFputs,
    // msvcrt binary mode: fopen("wb"), one fwrite of the final bytes, fclose.
    StdioBinary,
};

struct FloorSteps {
    bool readSetting;   // RegOpenKeyExA, RegQueryValueExA, RegCloseKey
    bool writeSetting;  // RegCreateKeyExA, RegSetValueExA, RegCloseKey
    bool checkFiles;    // GetFileAttributesA on each file
    FileWay files;
    bool searchFiles;   // FindFirstFileA and FindClose on each file written
};

// Builds the key path and the files' bytes; call once before RunFloorJob.
void PrepareFloorJob(const char *rootKey);

// Does the steps once; false when a system call failed.
bool RunFloorJob(const FloorSteps &steps);
