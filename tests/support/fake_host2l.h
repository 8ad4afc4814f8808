// A far2l host made by the test, native: it records every service call the
// far2l build makes (texts, boxes, dialogs, the panel) and answers them as
// the test says. The records are the plugin's own declarations, whose
// layout static asserts pin to far2l's.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#define FAR2L_API_NAMESPACE far2l
#include "api/far2l_api.h"

// DM_LISTGETCURPOS's record: 8 bytes on every far2l, two ints.
struct FarListPos2l {
    int SelectPos;
    int TopPos;
};

// A dialog's items as the host holds them while it runs.
struct DialogState2l {
    std::vector<std::wstring> texts;
    std::vector<int> checks;
    std::vector<int> listPositions;  // a combo box's choice; -1 for other items
    int focus = -1;                  // the item DM_SETFOCUS put the focus on last
};

// One attempt to close a dialog that has a procedure: DN_CLOSE's Param1 and
// what the procedure answered.
struct CloseAttempt2l {
    int closedBy;
    far2l::LONG_PTR answer;
};

struct RecordedDialog2l {
    far2l::INT_PTR moduleNumber;
    int x1, y1, x2, y2;
    bool helpTopicGiven;
    std::wstring helpTopic;
    unsigned count;
    far2l::DWORD reserved, flags;
    bool dialogProcGiven;
    far2l::LONG_PTR param;
    std::vector<far2l::FarDialogItem> items;  // as passed; their pointers are the plugin's
    std::vector<std::wstring> data;           // each item's PtrData, copied
    std::vector<bool> historyGiven;
    std::vector<std::wstring> history;        // an edit's History, copied
    std::vector<bool> dataGiven;              // false for a null PtrData
    // A combo box's list as far2l reads it, when the dialog starts to run:
    // its texts and the item marked selected (-1: none).
    std::vector<std::vector<std::wstring>> listTexts;
    std::vector<int> listSelected;
    DialogState2l state;
    int runs = 0, frees = 0;
    far2l::FARWINDOWPROC procedure;
    // With a procedure: the texts it set (item, text) in turn, and each
    // attempt to close.
    std::vector<std::pair<int, std::wstring>> textsSet;
    std::vector<CloseAttempt2l> closes;
    // The texts added to an edit's history (item, text), in turn: by far2l
    // itself at each close by a button or Enter, before it asks the
    // procedure (unless DIF_MANUALADDHISTORY), and by DM_ADDHISTORY.
    std::vector<std::pair<int, std::wstring>> historyAdded;
};

struct RecordedMessage2l {
    far2l::INT_PTR moduleNumber;
    far2l::DWORD flags;
    bool helpTopicGiven;
    std::wstring helpTopic;
    std::vector<std::wstring> lines;
    int buttons;
    bool dialogRunning;  // shown while a dialog ran, from its procedure
};

struct PanelCall2l {
    far2l::HANDLE panel;
    int command;
    int param1;
    bool param2Given;
    // Of a redraw's PanelRedrawInfo: plain fields, as the packed record's
    // ints stand misaligned within this one.
    int currentItem, topPanelItem;
};

// A call of the editor service.
struct EditorCall2l {
    std::wstring fileName;
    bool titleGiven;
    int x1, y1, x2, y2;
    far2l::DWORD flags;
    int startLine, startChar;
    unsigned codePage;
    int dialogsAlive;  // dialogs not freed at the call
};

struct FakeHost2l {
    // Fills in the user's answer; its result is DialogRun's. The default
    // cancels (-1). A dialog with a procedure hears of each change the
    // answer made (DN_EDITCHANGE, the DN_BTNCLICK pair of a radio), then of
    // the close (DN_CLOSE); when it refuses, the next of answersAfterRefusal
    // is the user's, and once they run out, Esc.
    std::function<int(DialogState2l &state)> answerDialog;
    std::vector<std::function<int(DialogState2l &state)>> answersAfterRefusal;
    bool refuseDialog = false;  // DialogInit gives INVALID_HANDLE_VALUE
    std::vector<int> messageAnswers;  // in turn; -1 (Esc) when they run out
    std::map<int, std::wstring> texts;  // other than the default "2l:<id>"
    std::set<int> missingTexts;         // GetMsg answers null
    std::function<void()> onMessage;

    // The active panel: a file panel of panelFolder unless panelType or
    // panelPlugin say otherwise. Its items are the folder's names at the
    // last FCTL_UPDATEPANEL, ".." first, each passed through listedAs
    // when given (a file system that stores names in a form of its own).
    std::wstring panelFolder;
    std::function<std::wstring(const std::wstring &name)> listedAs;
    int panelType = far2l::PTYPE_FILEPANEL;
    int panelPlugin = 0;
    int topPanelItem = 0;
    std::vector<std::wstring> panelItems;
    std::vector<PanelCall2l> panelCalls;

    // The editor service's calls; each is run through onEditor first.
    std::vector<EditorCall2l> editorCalls;
    std::function<void()> onEditor;
    bool noEditor = false;  // the start-up record's Editor slot is null

    std::vector<RecordedDialog2l> dialogs;
    std::vector<RecordedMessage2l> messages;
    std::vector<std::pair<bool, int>> textRequests;  // (the plugin's module number, id)
    // Calls a host would not take: a dead dialog handle, a wrong module
    // number, a service the command has no business with.
    std::vector<std::string> misuses;
};

FakeHost2l &TheFakeHost2l();
void ResetFakeHost2l();

// The module number the fake host hands the plugin.
far2l::INT_PTR FakeModuleNumber2l();
std::wstring FakeText2l(int id);

// A full start-up record whose services are the fake host's; the slots of
// services the command does not use record a misuse when called. FSF points
// to *functions.
far2l::PluginStartupInfo MakeStartupInfo2l(far2l::FarStandardFunctions *functions,
                                           const wchar_t *moduleName);

// The new-module dialog answered with the name it shows, and the radio
// chosen, then Enter.
std::function<int(DialogState2l &)> AcceptDialog2l(int radioItem);

// The new-module dialog answered with the name and the radio chosen (3 C,
// 4 C++, other: as the plugin set them), then Enter in the name field.
std::function<int(DialogState2l &)> ConfirmDialog2l(const std::wstring &name, int radioItem);
