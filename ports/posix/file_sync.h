// Makes what was written to an open file last a crash or a power cut,
// before a new file takes the place of an old one.
#pragma once

// False, with errno, when the system cannot promise the bytes are on disk.
bool SyncFileToDisk(int file);
