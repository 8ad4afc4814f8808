// A host made by the test: it records every service call the plugin makes
// and answers them as the test says.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "api/far_api.h"

struct RecordedDialog {
    int moduleNumber;
    int x1, y1, x2, y2;
    std::string helpTopic;
    int count;
    std::vector<FarDialogItem> items;  // as the plugin passed them in
    std::string history;               // the edit item's history name, copied
};

struct RecordedMessage {
    int moduleNumber;
    DWORD flags;
    std::string helpTopic;
    std::vector<std::string> lines;
    int buttons;
};

struct FakeHost {
    // Called with the items to fill in the user's answer; its result is the
    // dialog's. The default cancels.
    std::function<int(FarDialogItem *items, int count)> answerDialog;
    // Answers of Message calls in turn; -1 (Esc) when they run out.
    std::vector<int> messageAnswers;
    // Texts that differ from the default "<module>:<id>" for a message id.
    std::map<int, std::string> texts;
    // Ids the host has no text for: it answers null.
    std::set<int> missingTexts;
    // Run at each call, for a look at the world at that moment.
    std::function<void()> onMessage;

    std::vector<RecordedDialog> dialogs;
    std::vector<RecordedMessage> messages;
    std::vector<std::pair<int, int>> textRequests;  // (module, id)
};

// The one fake host of the test program, reset by ResetFakeHost.
FakeHost &TheFakeHost();
void ResetFakeHost();

// The text the fake host gives for a message id of a module.
std::string FakeText(int moduleNumber, int id);

// A full start-up record whose services are the fake host's; every other
// slot is filled with a pattern a plugin must not depend on.
PluginStartupInfo MakeStartupInfo(int moduleNumber, const char *rootKey);

// An answer for the new-module dialog: the name and the radio chosen
// (3 = C, 4 = C++, other = leave as the plugin set them), then confirm.
std::function<int(FarDialogItem *, int)> ConfirmDialog(const std::string &name, int radioItem);
