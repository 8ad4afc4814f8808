/*
 * Answers a Far 3 plugin's service calls in tests from one static FakeHost3 and records them.
 * MakeStartupInfo3 builds the record that leads the plugin here. Dialogs and settings get handles
 * from one rising counter, and maps beside the host hold what is alive behind them. FakeDialogRun
 * plays the test's answers to a dialog's procedure, which reaches the same DialogState3 through
 * FakeSendDlgMessage. These services write to the newest entry of host.dialogs, so that must be
 * the dialog in use. Settings writes wait with their handle and reach host.settings when it is
 * freed.
 */
#include "fake_host3.h"

#include <string.h>

#include <algorithm>

#include "letters.h"
#include "scratch.h"

using namespace far3;

static FakeHost3 host;
// What the host keeps while a dialog is alive, by handle; and the texts it
// has given, which stay valid for the whole test.
static std::map<intptr_t, std::unique_ptr<DialogState3>> liveDialogs;
static std::map<int, std::wstring> givenTexts;
// Settings handles not yet freed, with the writes they have not committed.
struct OpenSettings3 {
    // The GUID as text, which is the key of the committed values in host.settings.
    std::string guid;
    std::map<std::wstring, StoredSetting3> pending;
};
static std::map<intptr_t, OpenSettings3> liveSettings;
// Shared by dialogs and settings and not set back by a reset, so a handle from an earlier test, or
// of the other kind, is not found where it is looked up.
static intptr_t nextHandle = 0x5000;
// A dialog's procedure and Param, by handle, and how many dialogs run now.
struct DialogProcedure3 {
    // Null for a dialog without a procedure; FakeDialogRun then takes the first answer as final.
    FARWINDOWPROC procedure;
    void *param;
};
// Entries stay here after DialogFree and go at a reset. Whether a handle is alive is told by
// liveDialogs alone.
static std::map<intptr_t, DialogProcedure3> procedures;
static int dialogsRunning = 0;

FakeHost3 &TheFakeHost3()
{
    return host;
}

// The host and the maps beside it are cleared together, so no handle of one test works in the
// next. Text pointers given by FakeGetMsg end here, and settings still open are dropped without
// being committed.
void ResetFakeHost3()
{
    host = FakeHost3();
    liveDialogs.clear();
    procedures.clear();
    dialogsRunning = 0;
    givenTexts.clear();
    liveSettings.clear();
}

std::wstring FakeText3(int id)
{
    return L"3x:" + std::to_wstring(id);
}

// A null GUID matches nothing, so a call without one counts as coming from another plugin.
static bool SameGuid(const GUID *a, const GUID &b)
{
    return a && memcmp(a, &b, sizeof(GUID)) == 0;
}

// Null and empty both come out empty; the flags recorded beside some of the copies tell them
// apart.
static std::wstring Copy(const wchar_t *text)
{
    return text ? std::wstring(text) : std::wstring();
}

static const wchar_t *WINAPI FakeGetMsg(const GUID *pluginId, intptr_t id)
{
    bool ours = SameGuid(pluginId, host.pluginGuid);
    // Logged before an answer is chosen, so requests that get null or an empty text show up as
    // well, with whether the plugin gave its own GUID.
    host.textRequests.emplace_back(ours, static_cast<int>(id));
    if (host.missingTexts.count(static_cast<int>(id)))
        return nullptr;
    if (!ours)
        return L"";  // an unknown plugin has no language file
    auto custom = host.texts.find(static_cast<int>(id));
    // Each id has a string of its own in the map, so asking for other ids does not disturb a
    // pointer already given. Asking for the same id again assigns to that same string.
    std::wstring &kept = givenTexts[static_cast<int>(id)];
    kept = custom != host.texts.end() ? custom->second : FakeText3(static_cast<int>(id));
    return kept.c_str();
}

static intptr_t WINAPI FakeMessage(const GUID *pluginId, const GUID *id, FARMESSAGEFLAGS flags,
                                   const wchar_t *helpTopic, const wchar_t *const *items,
                                   size_t itemsNumber, intptr_t buttons)
{
    RecordedMessage3 call{};
    // Read ahead of the copying below, which could change it, so the test sees the error code that
    // stood when the plugin showed the box.
    call.lastError = GetLastError();
    call.pluginId = pluginId ? *pluginId : GUID{};
    call.id = id ? *id : GUID{};
    call.flags = flags;
    call.helpTopicGiven = helpTopic != nullptr;
    call.helpTopic = Copy(helpTopic);
    for (size_t i = 0; i < itemsNumber; ++i) {
        call.lines.push_back(Copy(items[i]));
        call.lineGiven.push_back(items[i] != nullptr);
    }
    call.buttons = buttons;
    call.dialogRunning = dialogsRunning > 0;
    // The record goes in before the hook runs, so onMessage can look at the box being shown.
    host.messages.push_back(call);
    if (host.onMessage)
        host.onMessage();
    if (itemsNumber < 2)
        return -1;
    // Each box uses up the place in messageAnswers that matches its position, even a box of fewer
    // than two lines, which gets -1 whatever stands there.
    size_t turn = host.messages.size() - 1;
    return turn < host.messageAnswers.size() ? host.messageAnswers[turn] : -1;
}

// A combo box's list as the host reads it when the dialog starts; its
// starting choice is the item marked selected, else the first.
static void RecordList(const FarDialogItem &item, RecordedDialog3 *call, DialogState3 *state)
{
    // Every item adds one entry to each of these vectors, combo box or not, so that all of them
    // can be indexed by the item's number.
    std::vector<std::wstring> texts;
    intptr_t selected = -1;
    bool sized = false;
    const FarList *list = item.Type == DI_COMBOBOX ? static_cast<const FarList *>(item.ListItems)
                                                   : nullptr;
    if (list) {
        // Only noted for the test to check; the list is read whatever its StructSize says.
        sized = list->StructSize == sizeof(FarList);
        for (size_t i = 0; list->Items && i < list->ItemsNumber; ++i) {
            texts.push_back(Copy(list->Items[i].Text));
            if ((list->Items[i].Flags & LIF_SELECTED) && selected < 0)
                selected = static_cast<intptr_t>(i);
        }
    }
    call->listTexts.push_back(texts);
    call->listSelected.push_back(selected);
    call->listSized.push_back(sized);
    // A list without a mark starts at 0, while listSelected keeps -1 to show that nothing was
    // marked. A position of -1 means that the item has no list.
    state->listPositions.push_back(list ? (selected < 0 ? 0 : selected) : -1);
}

static HANDLE WINAPI FakeDialogInit(const GUID *pluginId, const GUID *id, intptr_t x1, intptr_t y1,
                                    intptr_t x2, intptr_t y2, const wchar_t *helpTopic,
                                    const FarDialogItem *items, size_t count, intptr_t reserved,
                                    FARDIALOGFLAGS flags, FARWINDOWPROC dialogProc, void *param)
{
    (void)param;
    RecordedDialog3 call{};
    call.pluginId = pluginId ? *pluginId : GUID{};
    call.id = id ? *id : GUID{};
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.helpTopicGiven = helpTopic != nullptr;
    call.helpTopic = Copy(helpTopic);
    call.count = count;
    call.reserved = reserved;
    call.flags = flags;
    call.dialogProcGiven = dialogProc != nullptr;
    auto state = std::make_unique<DialogState3>();
    // A null items pointer is recorded as a dialog with no items, whatever count says, and is
    // refused further down.
    for (size_t i = 0; items && i < count; ++i) {
        call.items.push_back(items[i]);
        call.data.push_back(Copy(items[i].Data));
        call.historyGiven.push_back(items[i].History != nullptr);
        call.history.push_back(Copy(items[i].History));
        call.maskGiven.push_back(items[i].Mask != nullptr);
        state->texts.push_back(Copy(items[i].Data));
        // Selected means a check state just for these two types; for others 0 is kept, as the same
        // place may hold a list pointer.
        bool checkable = items[i].Type == DI_RADIOBUTTON || items[i].Type == DI_CHECKBOX;
        state->checks.push_back(checkable ? items[i].Selected : 0);
        RecordList(items[i], &call, state.get());
    }
    // Recorded ahead of the refusal, so a test can inspect a dialog that was turned down. Such a
    // dialog gets no handle and no live state.
    host.dialogs.push_back(call);
    if (host.refuseDialog || !items || count == 0 || !SameGuid(pluginId, host.pluginGuid))
        return INVALID_HANDLE_VALUE;
    intptr_t handle = nextHandle++;
    liveDialogs[handle] = std::move(state);
    procedures[handle] = DialogProcedure3{dialogProc, param};
    return reinterpret_cast<HANDLE>(handle);
}

// The live dialog of a handle, with its record; null when it is dead.
static DialogState3 *LiveDialog(HANDLE dialog, const char *call)
{
    // Refused, freed and unknown handles are all simply not found. The state sits behind a
    // unique_ptr, so the pointer returned stays good while other dialogs are added and ends when
    // this one is freed.
    auto found = liveDialogs.find(reinterpret_cast<intptr_t>(dialog));
    if (found == liveDialogs.end()) {
        host.misuses.push_back(std::string(call) + " on a dialog handle not alive");
        return nullptr;
    }
    return found->second.get();
}

// What the real host's own handling answers: closing allowed, a radio's or
// a check box's change accepted, a button let close the dialog.
static intptr_t WINAPI FakeDefDlgProc(HANDLE dialog, intptr_t message, intptr_t param1, void *)
{
    DialogState3 *state = liveDialogs.count(reinterpret_cast<intptr_t>(dialog))
                              ? liveDialogs[reinterpret_cast<intptr_t>(dialog)].get()
                              : nullptr;
    if (!state)
        host.misuses.push_back("DefDlgProc on a dialog handle not alive");
    switch (message) {
    case DN_CLOSE:
    case DN_EDITCHANGE:
        return 1;
    case DN_BTNCLICK:
        return host.dialogs.back().items[param1].Type == DI_BUTTON ? 0 : 1;
    default:
        return 0;
    }
}

// The notifications of the changes the user's answer made: the text of
// each edit that changed, the pair of a radio button chosen. A radio change
// the procedure refuses is undone.
static void NotifyChanges(HANDLE dialog, const DialogProcedure3 &proc, const DialogState3 &before,
                          DialogState3 &state)
{
    const RecordedDialog3 &call = host.dialogs.back();
    // Edits come first, each compared with the snapshot at its turn. A text the procedure changes
    // further down the list during the loop is therefore announced too.
    for (size_t i = 0; i < state.texts.size(); ++i) {
        if (call.items[i].Type != DI_EDIT || state.texts[i] == before.texts[i])
            continue;
        // A copy is sent because the recorded item must keep the plugin's original Data pointer,
        // while the procedure has to see the current text.
        FarDialogItem copy = call.items[i];
        copy.Data = state.texts[i].c_str();
        proc.procedure(dialog, DN_EDITCHANGE, static_cast<intptr_t>(i), &copy);
    }
    // If the answer moves the choice from item 4 to item 3, checks[3] is now set and checks[4]
    // cleared, so now = 3 and was = 4. With no button newly set, now stays -1 and nothing is
    // announced.
    intptr_t was = -1, now = -1;
    for (size_t i = 0; i < state.checks.size(); ++i) {
        if (call.items[i].Type != DI_RADIOBUTTON || state.checks[i] == before.checks[i])
            continue;
        (state.checks[i] ? now : was) = static_cast<intptr_t>(i);
    }
    if (now < 0)
        return;
    // The last argument is the new state: null for the button cleared, 1 for the button set.
    // Either refusal puts back all the checks from the snapshot, so the old choice stands again.
    bool accepted = (was < 0 || proc.procedure(dialog, DN_BTNCLICK, was, nullptr)) &&
                    proc.procedure(dialog, DN_BTNCLICK, now, reinterpret_cast<void *>(1));
    if (!accepted)
        state.checks = before.checks;
}

// The dialog run as the host runs one with a procedure: DN_INITDIALOG, then
// each answer's changes and its close, until the procedure lets it close.
static intptr_t RunWithProcedure(HANDLE dialog, const DialogProcedure3 &proc,
                                 DialogState3 &state)
{
    RecordedDialog3 &call = host.dialogs.back();
    // Item 0 is reported when no item has DIF_FOCUS, and the last one when several have it.
    intptr_t focused = 0;
    for (size_t i = 0; i < call.items.size(); ++i)
        if (call.items[i].Flags & DIF_FOCUS)
            focused = static_cast<intptr_t>(i);
    proc.procedure(dialog, DN_INITDIALOG, focused, proc.param);
    for (size_t turn = 0;; ++turn) {
        // The first turn uses answerDialog, the following ones use answersAfterRefusal in order,
        // and any turn after those has no answer and closes with -1, as Esc does.
        const std::function<intptr_t(DialogState3 &)> *answer =
            turn == 0 ? &host.answerDialog
            : turn <= host.answersAfterRefusal.size() ? &host.answersAfterRefusal[turn - 1]
                                                      : nullptr;
        // A new snapshot per turn keeps texts set during DN_INITDIALOG or a refused DN_CLOSE from
        // being announced as the user's.
        DialogState3 before = state;
        intptr_t closedBy = answer && *answer ? (*answer)(state) : -1;
        NotifyChanges(dialog, proc, before, state);
        intptr_t allowed = proc.procedure(dialog, DN_CLOSE, closedBy, nullptr);
        host.dialogs.back().closes.push_back(CloseAttempt3{closedBy, allowed});
        if (allowed)
            return closedBy;
        // Keeps a procedure that always refuses from looping for ever. With answersAfterRefusal
        // empty, turn 0 is the test's answer and turns 1 and 2 are Esc; a refusal on turn 2 ends
        // the run, as 2 > 1.
        if (turn > host.answersAfterRefusal.size() + 1) {
            host.misuses.push_back("the dialog would not close, even on Esc");
            return -1;
        }
    }
}

static intptr_t WINAPI FakeDialogRun(HANDLE dialog)
{
    DialogState3 *state = LiveDialog(dialog, "DialogRun");
    if (!state)
        return -1;
    ++host.dialogs.back().runs;
    const DialogProcedure3 &proc = procedures[reinterpret_cast<intptr_t>(dialog)];
    // No notifications and no close attempt are recorded on this path, and dialogsRunning stays as
    // it is, so boxes shown meanwhile are not marked.
    if (!proc.procedure)
        return host.answerDialog ? host.answerDialog(*state) : -1;
    ++dialogsRunning;
    intptr_t result = RunWithProcedure(dialog, proc, *state);
    --dialogsRunning;
    return result;
}

static void WINAPI FakeDialogFree(HANDLE dialog)
{
    DialogState3 *state = LiveDialog(dialog, "DialogFree");
    if (!state)
        return;
    ++host.dialogs.back().frees;
    // Focus and texts are saved to the record first, because the erase below destroys the state,
    // along with any text pointer got through DM_GETCONSTTEXTPTR.
    host.dialogs.back().focusSet = state->focus;
    host.dialogs.back().finalTexts = state->texts;
    liveDialogs.erase(reinterpret_cast<intptr_t>(dialog));
}

static intptr_t WINAPI FakeSendDlgMessage(HANDLE dialog, intptr_t message, intptr_t param1,
                                          void *param2)
{
    DialogState3 *state = LiveDialog(dialog, "SendDlgMessage");
    if (!state)
        return 0;
    // This check covers all messages, so DM_GETDLGDATA also needs an existing item's index
    // although its answer does not depend on it.
    if (param1 < 0 || static_cast<size_t>(param1) >= state->texts.size()) {
        host.misuses.push_back("SendDlgMessage for item " + std::to_string(param1));
        return 0;
    }
    if (message == DM_GETDLGDATA)
        return reinterpret_cast<intptr_t>(procedures[reinterpret_cast<intptr_t>(dialog)].param);
    if (message == DM_SETTEXTPTR) {
        const wchar_t *text = static_cast<const wchar_t *>(param2);
        // Changes the running state directly and sends no DN_EDITCHANGE. The answer is the new
        // length without the end mark.
        state->texts[param1] = Copy(text);
        host.dialogs.back().textsSet.emplace_back(param1, Copy(text));
        return static_cast<intptr_t>(state->texts[param1].size());
    }
    if (message == DM_SETFOCUS) {
        // Only remembered here; FakeDialogFree copies it to the record's focusSet.
        state->focus = param1;
        return 1;
    }
    if (message == DM_GETCHECK)
        return state->checks[param1];
    if (message == DM_GETCONSTTEXTPTR)
        return reinterpret_cast<intptr_t>(state->texts[param1].c_str());
    if (message == DM_LISTGETCURPOS) {
        intptr_t position = state->listPositions[param1];
        if (position < 0) {
            host.misuses.push_back("DM_LISTGETCURPOS for item " + std::to_string(param1) +
                                   ", not a list");
            return 0;
        }
        FarListPos *pos = static_cast<FarListPos *>(param2);
        // The record is optional and is filled only when its StructSize fits exactly; the position
        // is returned in either case.
        if (pos && pos->StructSize == sizeof(FarListPos)) {
            pos->SelectPos = position;
            pos->TopPos = 0;
        }
        return position;
    }
    host.misuses.push_back("SendDlgMessage " + std::to_string(message) + " not expected");
    return 0;
}

static intptr_t CreateSettings(intptr_t location, void *param2)
{
    FarSettingsCreate *create = static_cast<FarSettingsCreate *>(param2);
    if (!create || create->StructSize < sizeof(FarSettingsCreate)) {
        host.misuses.push_back("SCTL_CREATE without its record");
        return 0;
    }
    // Logged before refuseSettings is looked at, so a test can see that a refused plugin did ask,
    // and for which GUID and location.
    host.settingsOpened.push_back(create->Guid);
    host.settingsLocations.push_back(location);
    if (host.refuseSettings)
        return 0;
    intptr_t handle = nextHandle++;
    liveSettings[handle] = OpenSettings3{GuidText(create->Guid), {}};
    // Goes up here and down at SCTL_FREE, so a test finds zero when every handle opened has been
    // freed.
    ++host.settingsOpen;
    create->Handle = reinterpret_cast<HANDLE>(handle);
    return 1;
}

// The item of a GET or SET, or null when the host would refuse it.
static FarSettingsItem *SettingsItem(void *param2, const char *call)
{
    FarSettingsItem *item = static_cast<FarSettingsItem *>(param2);
    if (!item || item->StructSize < sizeof(FarSettingsItem) || !item->Name) {
        host.misuses.push_back(std::string(call) + " without a whole item");
        return nullptr;
    }
    // Only the root key, 0, is accepted, as no command handled here opens a key below it.
    if (item->Root != 0) {
        host.misuses.push_back(std::string(call) + " below a key never opened");
        return nullptr;
    }
    return item;
}

static intptr_t WINAPI FakeSettingsControl(HANDLE handle, FAR_SETTINGS_CONTROL_COMMANDS command,
                                           intptr_t param1, void *param2)
{
    // Creation is handled first because it has no open handle yet; every other command must name
    // one.
    if (command == SCTL_CREATE)
        return CreateSettings(param1, param2);
    auto open = liveSettings.find(reinterpret_cast<intptr_t>(handle));
    if (open == liveSettings.end()) {
        host.misuses.push_back("settings call on a handle not open");
        return 0;
    }
    // For a GUID met for the first time this makes an empty entry, so reads find nothing stored.
    std::map<std::wstring, StoredSetting3> &committed = host.settings[open->second.guid];
    switch (command) {
    case SCTL_FREE:
        // This is the only place where writes reach host.settings, so values set on a handle that
        // is never freed are lost. The erase that follows also ends strings SCTL_GET returned from
        // the pending writes.
        for (auto &write : open->second.pending)
            committed[write.first] = write.second;
        liveSettings.erase(open);
        --host.settingsOpen;
        return 1;
    case SCTL_SET: {
        FarSettingsItem *item = SettingsItem(param2, "SCTL_SET");
        if (!item || (item->Type != FST_QWORD && item->Type != FST_STRING))
            return 0;
        if (item->Type == FST_STRING && !item->String) {
            host.misuses.push_back("SCTL_SET of a null string");
            return 0;
        }
        // A second write to the same name replaces the first. The string is copied, so the
        // plugin's buffer may go after the call.
        open->second.pending[item->Name] =
            item->Type == FST_QWORD ? StoredSetting3{FST_QWORD, item->Number, L""}
                                    : StoredSetting3{FST_STRING, 0, item->String};
        return 1;
    }
    case SCTL_GET: {
        FarSettingsItem *item = SettingsItem(param2, "SCTL_GET");
        if (!item)
            return 0;
        auto pending = open->second.pending.find(item->Name);
        auto stored = committed.find(item->Name);
        // A handle sees its own pending write before the committed value. If 3 is stored and this
        // handle sets 5, it reads 5 at once, while another handle reads 3 until this one is freed.
        const StoredSetting3 *value = pending != open->second.pending.end() ? &pending->second
                                      : stored != committed.end()          ? &stored->second
                                                                           : nullptr;
        // A value stored under another type counts as absent: asking for a string where a number
        // is kept returns 0 and leaves the item as it was.
        if (!value || value->type != item->Type)
            return 0;
        if (value->type == FST_STRING)
            item->String = value->text.c_str();  // valid until the handle is freed
        else
            item->Number = value->number;
        return 1;
    }
    default:
        host.misuses.push_back("settings command " + std::to_string(command) + " not expected");
        return 0;
    }
}

// The names in the panel's folder, ".." first, as a refresh shows them.
static std::vector<std::wstring> ListPanelFolder()
{
    std::vector<std::wstring> names = ListFolder(host.panelFolder);
    names.insert(names.begin(), L"..");
    return names;
}

static intptr_t PanelDirectory(intptr_t size, void *buffer)
{
    // Both sizes are in bytes. A folder of four characters takes five wide characters with its end
    // mark, and two more are added behind it, the first of which becomes the empty string.
    size_t name = (host.panelFolder.size() + 1) * sizeof(wchar_t);
    size_t needed = sizeof(FarPanelDirectory) + name + 2 * sizeof(wchar_t);
    // A missing or short buffer gets the size needed and is not written to, so the caller asks
    // once for the size and again for the data. StructSize is read only after the buffer has
    // proved large enough.
    if (!buffer || size < static_cast<intptr_t>(needed))
        return static_cast<intptr_t>(needed);
    FarPanelDirectory *directory = static_cast<FarPanelDirectory *>(buffer);
    if (directory->StructSize < sizeof(FarPanelDirectory)) {
        host.misuses.push_back("FCTL_GETPANELDIRECTORY without StructSize");
        return 0;
    }
    wchar_t *strings = reinterpret_cast<wchar_t *>(directory + 1);
    memcpy(strings, host.panelFolder.c_str(), name);
    wchar_t *empty = strings + host.panelFolder.size() + 1;
    empty[0] = L'\0';
    // All the strings lie in the caller's buffer behind the record, so they live as long as it
    // does. Param and File share the one empty string.
    directory->Name = strings;
    directory->Param = empty;
    directory->PluginId = host.panelPluginId;
    directory->File = empty;
    return static_cast<intptr_t>(needed);
}

static intptr_t PanelItem(intptr_t index, void *param2)
{
    FarGetPluginPanelItem *request = static_cast<FarGetPluginPanelItem *>(param2);
    if (index < 0 || static_cast<size_t>(index) >= host.panelItems.size())
        return 0;
    const std::wstring &name = host.panelItems[index];
    size_t needed = sizeof(PluginPanelItem) + (name.size() + 1) * sizeof(wchar_t);
    // The same two-step protocol as for the folder, except that the capacity comes in the
    // request's Size and the item is written to a separate buffer.
    if (!request || !request->Item || request->Size < needed)
        return static_cast<intptr_t>(needed);
    if (request->StructSize < sizeof(FarGetPluginPanelItem)) {
        host.misuses.push_back("FCTL_GETPANELITEM without StructSize");
        return 0;
    }
    memset(request->Item, 0, sizeof(PluginPanelItem));
    // The name starts right behind the fixed part of the item, in the space that needed has
    // counted for it.
    wchar_t *text = reinterpret_cast<wchar_t *>(request->Item + 1);
    memcpy(text, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    request->Item->FileName = text;
    return static_cast<intptr_t>(needed);
}

static intptr_t PanelInformation(void *param2)
{
    PanelInfo *info = static_cast<PanelInfo *>(param2);
    if (!info || info->StructSize < sizeof(PanelInfo)) {
        host.misuses.push_back("FCTL_GETPANELINFO without StructSize");
        return 0;
    }
    // Derived from panelPluginId, the field FCTL_GETPANELDIRECTORY hands out too, so the two
    // answers agree. Members not set here keep what the caller had in them.
    info->Flags = IsZeroGuid(host.panelPluginId) ? 0 : PFLAGS_PLUGIN;
    info->ItemsNumber = host.panelItems.size();
    info->CurrentItem = 0;
    info->TopPanelItem = host.topPanelItem;
    info->PanelType = PTYPE_FILEPANEL;
    return 1;
}

static intptr_t WINAPI FakePanelControl(HANDLE panel, FILE_CONTROL_COMMANDS command,
                                        intptr_t param1, void *param2)
{
    PanelCall3 call{panel, command, param1, param2 != nullptr, 0, 0};
    // The positions are copied now, as the caller's record need not outlive the call; for other
    // commands they stay 0.
    if (command == FCTL_REDRAWPANEL && param2) {
        const PanelRedrawInfo *redraw = static_cast<const PanelRedrawInfo *>(param2);
        call.currentItem = redraw->CurrentItem;
        call.topPanelItem = redraw->TopPanelItem;
    }
    host.panelCalls.push_back(call);
    // A call for another panel stays in panelCalls but gets 0, and no misuse is noted.
    if (panel != FAR3_PANEL_ACTIVE)
        return 0;
    switch (command) {
    case FCTL_GETPANELDIRECTORY:
        return PanelDirectory(param1, param2);
    case FCTL_UPDATEPANEL:
        // The panel shows the folder as it was at this moment; a file made later appears only
        // after another update.
        host.panelItems = ListPanelFolder();
        return 1;
    case FCTL_GETPANELINFO:
        return PanelInformation(param2);
    case FCTL_GETPANELITEM:
        return PanelItem(param1, param2);
    case FCTL_REDRAWPANEL:
        return 1;
    default:
        return 0;
    }
}

static intptr_t WINAPI FakeEditor(const wchar_t *fileName, const wchar_t *title, intptr_t x1,
                                  intptr_t y1, intptr_t x2, intptr_t y2, EDITOR_FLAGS flags,
                                  intptr_t startLine, intptr_t startChar, uintptr_t codePage)
{
    // The size of liveDialogs is the number of dialogs not yet freed, which shows whether the
    // plugin still held one when it opened the editor.
    EditorCall3 call{Copy(fileName), title != nullptr, x1, y1, x2, y2, flags, startLine,
                     startChar, codePage, static_cast<int>(liveDialogs.size())};
    host.editorCalls.push_back(call);
    if (host.onEditor)
        host.onEditor();
    return fileName && fileName[0] ? EEC_MODIFIED : EEC_OPEN_ERROR;
}

PluginStartupInfo MakeStartupInfo3(FarStandardFunctions *functions)
{
    // Both records are first filled with a pattern and then get the supported members. A slot left
    // over is therefore not null and leads to no service here. The start-up record keeps the
    // functions pointer, so its target must outlive it.
    memset(functions, 0xA5, sizeof(*functions));
    functions->StructSize = sizeof(*functions);
    PluginStartupInfo info;
    memset(&info, 0xA5, sizeof(info));
    info.StructSize = sizeof(info);
    info.ModuleName = L"C:\\Host\\Plugins\\quimbral\\quimbral.dll";
    info.Message = FakeMessage;
    info.GetMsg = FakeGetMsg;
    info.PanelControl = FakePanelControl;
    info.FSF = functions;
    info.DialogInit = FakeDialogInit;
    info.DialogRun = FakeDialogRun;
    info.DialogFree = FakeDialogFree;
    info.SendDlgMessage = FakeSendDlgMessage;
    info.DefDlgProc = FakeDefDlgProc;
    info.SettingsControl = FakeSettingsControl;
    // Read once, while the record is built, so a test must set noEditor before this call.
    info.Editor = host.noEditor ? nullptr : FakeEditor;
    return info;
}

std::function<intptr_t(DialogState3 &)> ConfirmDialog3(const std::wstring &name, int radioItem)
{
    return [name, radioItem](DialogState3 &state) -> intptr_t {
        // A dialog too short to hold the name field and both radio buttons is cancelled rather
        // than written past its end.
        if (state.texts.size() < 5)
            return -1;
        state.texts[1] = name;
        // Both buttons are written, so choosing 4 also clears 3, as a user's click would. Any
        // other number leaves the plugin's own choice in place.
        if (radioItem == 3 || radioItem == 4) {
            state.checks[3] = radioItem == 3 ? BSTATE_CHECKED : BSTATE_UNCHECKED;
            state.checks[4] = radioItem == 4 ? BSTATE_CHECKED : BSTATE_UNCHECKED;
        }
        return 1;  // Enter in the name field
    };
}
