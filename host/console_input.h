// Keys from the real console: each key press turned into the host's Key.
#pragma once

#include <windows.h>

#include "console_output.h"
#include "keys.h"

class ConsoleKeys : public KeySource {
public:
    // Takes the console's input in raw mode; false when standard input is
    // not a console.
    bool Open(UINT codePage);
    void Close();

    // A window event in the input (the console's window changed, or the
    // host was resumed: console_interrupts.h) draws the console's last
    // frame whole again while the key is awaited.
    void RedrawOnWindowEvents(ConsoleOutput *output) { output_ = output; }

    Key NextKey() override;

private:
    HANDLE input_ = INVALID_HANDLE_VALUE;
    ConsoleOutput *output_ = nullptr;
    DWORD previousMode_ = 0;
    UINT previousCodePage_ = 0;
    bool open_ = false;
};

// The host's key for one console key event; false for a key it ignores
// (a key release, Shift or Ctrl alone, keys no window uses).
bool TranslateKeyEvent(const KEY_EVENT_RECORD &event, Key *key);
