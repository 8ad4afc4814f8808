// Faults of the system's file calls that no real file system shows on
// demand, for the plugin loaded into the test program: write and close are
// the program's own (it exports them), and hand every other call to the C
// library unchanged. Linux only: elsewhere the plugin binds to the C
// library's own calls, and SystemFaultsWork() is false.
#pragma once

#include <stddef.h>

bool SystemFaultsWork();

// From now on every write hands the system at most this many bytes, as a
// pipe, a signal or a network file system may; 0 takes the limit away.
void LimitEachWrite(size_t bytes);

// The next close of a file whose path holds part closes it and then
// fails with error, as a file system that could not store what was written
// reports it; a null part takes the fault away.
void FailCloseOf(const char *part, int error);
