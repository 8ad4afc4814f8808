// Ctrl+C and Ctrl+Break as the file manager takes them: keys of its own,
// which do not end it.
#pragma once

// From here on the console's interrupt events leave the host running, with
// its windows as they are; closing the console still ends it.
void KeepRunningOnInterrupts();
