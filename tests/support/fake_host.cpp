/*
 * Plays the 1.x host: its callbacks record each call in one static FakeHost and answer from what
 * the test scripted there. MakeStartupInfo hands these callbacks to the plugin, and ConfirmDialog
 * builds a ready answer for its dialog. ResetFakeHost separates one test from the next.
 */
#include "fake_host.h"

#include <string.h>

static FakeHost host;
static std::map<std::pair<int, int>, std::string> givenTexts;  // stable storage

FakeHost &TheFakeHost()
{
    return host;
}

void ResetFakeHost()
{
    host = FakeHost();
    givenTexts.clear();
}

std::string FakeText(int moduleNumber, int id)
{
    return std::to_string(moduleNumber) + ":" + std::to_string(id);
}

static const char *FAR_API FakeGetMsg(int moduleNumber, int id)
{
    host.textRequests.emplace_back(moduleNumber, id);
    if (host.missingTexts.count(id))
        return nullptr;
    auto custom = host.texts.find(id);
    std::string text = custom != host.texts.end() ? custom->second : FakeText(moduleNumber, id);
    // Map entries do not move when others are added, so the pointer returned stays good until the
    // reset. Asking again for the same text rewrites it in place.
    std::string &kept = givenTexts[{moduleNumber, id}];
    kept = text;
    return kept.c_str();
}

static int FAR_API FakeDialog(int moduleNumber, int x1, int y1, int x2, int y2,
                              const char *helpTopic, FarDialogItem *items, int count)
{
    // The items are copied before the answer changes them, so the record shows the dialog as the
    // plugin filled it.
    RecordedDialog call{moduleNumber, x1, y1, x2, y2, helpTopic ? helpTopic : "(null)", count,
                        std::vector<FarDialogItem>(items, items + count), ""};
    for (int i = 0; i < count; ++i)
        if (items[i].Type == DI_EDIT && (items[i].Flags & DIF_HISTORY) && items[i].History)
            call.history = items[i].History;
    host.dialogs.push_back(call);
    return host.answerDialog ? host.answerDialog(items, count) : -1;
}

static int FAR_API FakeMessage(int moduleNumber, DWORD flags, const char *helpTopic,
                               const char *const *lines, int lineCount, int buttons)
{
    RecordedMessage call{moduleNumber, flags, helpTopic ? helpTopic : "(null)", {}, buttons};
    for (int i = 0; i < lineCount; ++i)
        call.lines.push_back(lines[i]);
    host.messages.push_back(call);
    if (host.onMessage)
        host.onMessage();
    // The number of recorded boxes picks the answer: with two given, the third box gets -1.
    // Clearing the messages starts the answers over.
    size_t turn = host.messages.size() - 1;
    return turn < host.messageAnswers.size() ? host.messageAnswers[turn] : -1;
}

PluginStartupInfo MakeStartupInfo(int moduleNumber, const char *rootKey)
{
    PluginStartupInfo info;
    // Fields not set below hold junk instead of zero, so a plugin relying on them shows it.
    memset(&info, 0xA5, sizeof(info));
    info.StructSize = sizeof(info);
    strcpy(info.ModuleName, "C:\\Host\\Plugins\\quimbral\\quimbral.dll");
    info.ModuleNumber = moduleNumber;
    info.RootKey = rootKey;
    info.Menu = nullptr;
    info.Dialog = FakeDialog;
    info.Message = FakeMessage;
    info.GetMsg = FakeGetMsg;
    return info;
}

std::function<int(FarDialogItem *, int)> ConfirmDialog(const std::string &name, int radioItem)
{
    return [name, radioItem](FarDialogItem *items, int count) {
        if (count < 5)
            return -1;
        // A longer name is cut to fit, and strncpy would then leave no terminator.
        strncpy(items[1].Data, name.c_str(), sizeof(items[1].Data) - 1);
        items[1].Data[sizeof(items[1].Data) - 1] = '\0';
        if (radioItem == 3 || radioItem == 4) {
            items[3].Selected = radioItem == 3;
            items[4].Selected = radioItem == 4;
        }
        return 1;  // Enter in the name field
    };
}
