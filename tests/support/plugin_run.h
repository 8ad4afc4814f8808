// One run of the plugin's command through the loaded DLL and the fake host,
// and what it left behind.
#pragma once

#include <string>
#include <vector>

#include "fake_host.h"
#include "plugin_loader.h"

// The boxes a run showed, told apart by their shape.
struct RunBoxes {
    int warnings;   // the one-button failure box
    int questions;  // the two-button replace question
    int others;
};

RunBoxes CountBoxes(const std::vector<RecordedMessage> &messages);

// True when the failure box is exactly as the plugin must show it for the
// given module: title, filler, text, two fillers, separator, button.
bool IsWarningBox(const RecordedMessage &message, int moduleNumber);
