// A 3.x host made by the test: it records every service call the plugin
// makes (texts, boxes, dialogs, settings, the panel) and answers them as the
// test says, with a settings store and a panel of its own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "far3.h"

// A dialog's items as the host holds them while it runs: the edit texts
// and the check states, which the plugin reads back with SendDlgMessage.
struct DialogState3 {
    std::vector<std::wstring> texts;
    std::vector<intptr_t> checks;
    std::vector<intptr_t> listPositions;  // a combo box's choice; -1 for other items
    intptr_t focus = -1;                  // the item DM_SETFOCUS put the focus on last
};

// One attempt to close a dialog that has a procedure: DN_CLOSE's Param1 and
// what the procedure answered.
struct CloseAttempt3 {
    intptr_t closedBy, answer;
};

struct RecordedDialog3 {
    GUID pluginId, id;
    intptr_t x1, y1, x2, y2;
    bool helpTopicGiven;
    std::wstring helpTopic;
    size_t count;
    intptr_t reserved;
    far3::FARDIALOGFLAGS flags;
    bool dialogProcGiven;
    std::vector<far3::FarDialogItem> items;  // as passed; their pointers are the plugin's
    std::vector<std::wstring> data;          // each item's Data, copied
    std::vector<bool> historyGiven;
    std::vector<std::wstring> history;       // each item's History, copied
    std::vector<bool> maskGiven;
    // A combo box's list as the host read it at DialogInit: its texts, the
    // item marked selected (-1: none), and whether its StructSize was set.
    std::vector<std::vector<std::wstring>> listTexts;
    std::vector<intptr_t> listSelected;
    std::vector<bool> listSized;
    int runs = 0, frees = 0;
    // With a procedure: the texts it set (item, text) in turn, and each
    // attempt to close.
    std::vector<std::pair<intptr_t, std::wstring>> textsSet;
    std::vector<CloseAttempt3> closes;
    // As the dialog was freed: the item DM_SETFOCUS named last, the texts.
    intptr_t focusSet = -1;
    std::vector<std::wstring> finalTexts;
};

// A call of the editor service.
struct EditorCall3 {
    std::wstring fileName;
    bool titleGiven;
    intptr_t x1, y1, x2, y2;
    unsigned long long flags;
    intptr_t startLine, startChar;
    uintptr_t codePage;
    int dialogsAlive;  // dialogs not freed at the call
};

struct RecordedMessage3 {
    GUID pluginId, id;
    far3::FARMESSAGEFLAGS flags;
    bool helpTopicGiven;
    std::wstring helpTopic;
    std::vector<std::wstring> lines;
    std::vector<bool> lineGiven;  // false for a null line
    intptr_t buttons;
    DWORD lastError;  // the thread's, as the call began
    bool dialogRunning;  // shown while a dialog ran, from its procedure
};

struct PanelCall3 {
    HANDLE panel;
    far3::FILE_CONTROL_COMMANDS command;
    intptr_t param1;
    bool param2Given;
    size_t currentItem, topPanelItem;  // of a redraw's PanelRedrawInfo
};

struct StoredSetting3 {
    far3::FARSETTINGSTYPES type;
    unsigned long long number;
    std::wstring text;
};

struct FakeHost3 {
    // The plugin's identity, as its GetGlobalInfoW told it.
    GUID pluginGuid = {};
    // Fills in the user's answer; its result is DialogRun's. The default
    // cancels (-1). A dialog with a procedure hears of each change the
    // answer made (DN_EDITCHANGE, the DN_BTNCLICK pair of a radio), then of
    // the close (DN_CLOSE); when it refuses, the next of answersAfterRefusal
    // is the user's, and once they run out, Esc.
    std::function<intptr_t(DialogState3 &state)> answerDialog;
    std::vector<std::function<intptr_t(DialogState3 &state)>> answersAfterRefusal;
    // DialogInit fails (INVALID_HANDLE_VALUE) when set.
    bool refuseDialog = false;
    // Answers of Message calls in turn; -1 (Esc) when they run out.
    std::vector<int> messageAnswers;
    // Texts that differ from the default "3x:<id>" for a message id.
    std::map<int, std::wstring> texts;
    // Ids the host has no text for: it answers null.
    std::set<int> missingTexts;
    // Run at each Message call, for a look at the world at that moment.
    std::function<void()> onMessage;

    // The committed settings, per plugin GUID (GuidText) and value name;
    // a write reaches them at SCTL_FREE.
    std::map<std::string, std::map<std::wstring, StoredSetting3>> settings;
    bool refuseSettings = false;  // SCTL_CREATE fails
    std::vector<GUID> settingsOpened;
    std::vector<intptr_t> settingsLocations;
    int settingsOpen = 0;  // handles not freed yet

    // The active panel: its folder, or with a non-zero PluginId a plugin's
    // own panel named panelFolder. Its items are the folder's files at the
    // last FCTL_UPDATEPANEL, ".." first.
    std::wstring panelFolder;
    GUID panelPluginId = {};
    size_t topPanelItem = 0;
    std::vector<std::wstring> panelItems;
    std::vector<PanelCall3> panelCalls;

    // The editor service's calls; each is run through onEditor first.
    std::vector<EditorCall3> editorCalls;
    std::function<void()> onEditor;
    bool noEditor = false;  // the startup record's Editor slot is null

    std::vector<RecordedDialog3> dialogs;
    std::vector<RecordedMessage3> messages;
    std::vector<std::pair<bool, int>> textRequests;  // (the plugin's GUID, id)
    // Calls that a host would not take: a dead dialog handle, a record
    // without its StructSize, a settings handle not open.
    std::vector<std::string> misuses;
};

// The one fake 3.x host of the test program, reset by ResetFakeHost3.
FakeHost3 &TheFakeHost3();
void ResetFakeHost3();

// The text the fake host gives for a message id.
std::wstring FakeText3(int id);

// A full start-up record whose services are the fake host's, and its FSF
// record; every slot not used is filled with a pattern a plugin must not
// depend on. The record's FSF points to *functions.
far3::PluginStartupInfo MakeStartupInfo3(far3::FarStandardFunctions *functions);

// An answer for the new-module dialog: the name and the radio chosen
// (3 = C, 4 = C++, other = leave as the plugin set them), then Enter in the
// name field.
std::function<intptr_t(DialogState3 &)> ConfirmDialog3(const std::wstring &name, int radioItem);
