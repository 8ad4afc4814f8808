/*
 * Answers a far2l plugin's service calls in tests from one shared FakeHost2l and logs what each
 * call brought. MakeStartupInfo2l puts the functions here into the record the plugin starts with.
 * DialogInit records a dialog, DialogRun plays the test's answers to its procedure with the
 * notifications far2l would send, and SendDlgMessage lets that procedure read and change the same
 * state. Broken rules that the host checks for are added to misuses and do not stop the test.
 * Reset the host first and set noEditor before the start-up record is built, as it is read there.
 */
#include "fake_host2l.h"

#include <string.h>

#include "scratch.h"

using namespace far2l;

// How many dialogs run now: a box shown meanwhile comes from a procedure.
static int running = 0;

static int DialogsRunning()
{
    return running;
}

// Allocated once and never deleted. A reset assigns a fresh value to the same object, so a
// reference from TheFakeHost2l stays good from one test to the next.
static FakeHost2l *host = new FakeHost2l;

FakeHost2l &TheFakeHost2l()
{
    return *host;
}

// Clears answers, hooks and logs together. A handle given earlier loses its meaning, as it is a
// position in the dialogs list, which is now empty. The texts GetMsg has handed out are kept apart
// and survive.
void ResetFakeHost2l()
{
    *host = FakeHost2l();
    // Message notes in its record whether this is above zero, so a count left over from one test
    // would mark the next test's boxes as shown by a procedure.
    running = 0;
}

INT_PTR FakeModuleNumber2l()
{
    return 0x2100C;
}

std::wstring FakeText2l(int id)
{
    auto text = host->texts.find(id);
    return text != host->texts.end() ? text->second : L"2l:" + std::to_wstring(id);
}

// Null comes out as an empty string, so records that must tell the two apart keep a flag beside
// the copy, such as helpTopicGiven.
static std::wstring Copy(const wchar_t *text)
{
    return text ? std::wstring(text) : std::wstring();
}

// Notes a wrong number and lets the service go on, so the rest of the run is still recorded.
static void CheckModule(INT_PTR moduleNumber, const char *service)
{
    if (moduleNumber != FakeModuleNumber2l())
        host->misuses.push_back(std::string(service) + " with another module number");
}

static const wchar_t *GetMsg(INT_PTR moduleNumber, int id)
{
    // Logged before the lookup, so ids without a text appear too. A wrong module number shows as
    // false in the pair and is not counted as a misuse.
    host->textRequests.push_back({moduleNumber == FakeModuleNumber2l(), id});
    if (host->missingTexts.count(id))
        return nullptr;
    // Kept for as long as the plugin may hold the pointer: the whole run.
    static std::map<int, std::wstring> handedOut;
    std::wstring &text = handedOut[id];
    std::wstring now = FakeText2l(id);
    // Assigning only on a real change keeps pointers given for the same text valid. Entries of a
    // std::map do not move when other ids are added, so only a new text for this very id disturbs
    // an earlier pointer.
    if (text != now)
        text = now;
    return text.c_str();
}

static int Message(INT_PTR moduleNumber, DWORD flags, const wchar_t *helpTopic,
                   const wchar_t *const *items, int itemsNumber, int buttonsNumber)
{
    CheckModule(moduleNumber, "Message");
    RecordedMessage2l message = {moduleNumber, flags, helpTopic != nullptr, Copy(helpTopic), {},
                                 buttonsNumber, DialogsRunning() > 0};
    for (int i = 0; i < itemsNumber; ++i)
        message.lines.push_back(Copy(items[i]));
    // Recorded before the hook runs, so onMessage already finds this box at the end of messages.
    host->messages.push_back(message);
    if (host->onMessage)
        host->onMessage();
    if (itemsNumber < 2)
        return -1;
    // The answer is picked by the box's position in messages, and a box with fewer than two lines
    // takes a position too. If the first box has one line it gets -1, and the second gets
    // messageAnswers[1].
    size_t answered = host->messages.size() - 1;
    return answered < host->messageAnswers.size() ? host->messageAnswers[answered] : -1;
}

// A dialog handle is its index among the recorded dialogs, plus one.
static RecordedDialog2l *LiveDialog(HANDLE dialog, const char *service)
{
    // Zero is never a handle, and INVALID_HANDLE_VALUE turns into a huge unsigned number that
    // fails the upper bound. The pointer returned leads into host->dialogs, so it holds only until
    // DialogInit adds another record.
    uintptr_t index = reinterpret_cast<uintptr_t>(dialog);
    if (index == 0 || index > host->dialogs.size()) {
        host->misuses.push_back(std::string(service) + " with a handle DialogInit never gave");
        return nullptr;
    }
    RecordedDialog2l *recorded = &host->dialogs[index - 1];
    if (recorded->frees) {
        host->misuses.push_back(std::string(service) + " after DialogFree");
        return nullptr;
    }
    return recorded;
}

static HANDLE DialogInit(INT_PTR moduleNumber, int x1, int y1, int x2, int y2,
                         const wchar_t *helpTopic, FarDialogItem *items, unsigned itemsNumber,
                         DWORD reserved, DWORD flags, FARWINDOWPROC dialogProc, LONG_PTR param)
{
    CheckModule(moduleNumber, "DialogInit");
    // A refused dialog leaves no record here, so it uses up no handle and Editor does not count it
    // as alive.
    if (host->refuseDialog || !items || itemsNumber == 0)
        return InvalidHandle();
    RecordedDialog2l dialog = {};
    dialog.moduleNumber = moduleNumber;
    dialog.x1 = x1;
    dialog.y1 = y1;
    dialog.x2 = x2;
    dialog.y2 = y2;
    dialog.helpTopicGiven = helpTopic != nullptr;
    dialog.helpTopic = Copy(helpTopic);
    dialog.count = itemsNumber;
    dialog.reserved = reserved;
    dialog.flags = flags;
    dialog.dialogProcGiven = dialogProc != nullptr;
    dialog.procedure = dialogProc;
    dialog.param = param;
    // The recorded items keep the plugin's own pointers, so the strings are copied beside them for
    // a test to read after the plugin's buffers are gone. The state starts from the same texts and
    // is the part a run changes.
    for (unsigned i = 0; i < itemsNumber; ++i) {
        const FarDialogItem &item = items[i];
        dialog.items.push_back(item);
        dialog.data.push_back(Copy(item.PtrData));
        // History is read just for an edit with DIF_HISTORY, since in other items the same union
        // may hold something else. Selected is held back for the same reason below.
        bool history = (item.Type == DI_EDIT) && (item.Flags & DIF_HISTORY) && item.History;
        dialog.historyGiven.push_back(history);
        dialog.history.push_back(history ? Copy(item.History) : std::wstring());
        dialog.dataGiven.push_back(item.PtrData != nullptr);
        dialog.state.texts.push_back(Copy(item.PtrData));
        dialog.state.checks.push_back(item.Type == DI_RADIOBUTTON || item.Type == DI_CHECKBOX
                                          ? item.Selected
                                          : 0);
        dialog.state.listPositions.push_back(-1);
    }
    dialog.listTexts.resize(itemsNumber);
    dialog.listSelected.assign(itemsNumber, -1);
    host->dialogs.push_back(dialog);
    return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(host->dialogs.size()));
}

// The combo boxes' lists, read where far2l reads them: through the items'
// union as DialogInit was handed it, once the dialog starts to run. The
// starting choice is the item marked selected, else the first.
static void ReadLists(RecordedDialog2l *dialog)
{
    for (size_t i = 0; i < dialog->items.size(); ++i) {
        const FarDialogItem &item = dialog->items[i];
        if (item.Type != DI_COMBOBOX)
            continue;
        // The list is followed at run time, so the plugin must keep it alive past DialogInit.
        const FarList *list = static_cast<const FarList *>(item.ListItems);
        if (!list) {
            host->misuses.push_back("a combo box without its list");
            continue;
        }
        for (int k = 0; list->Items && k < list->ItemsNumber; ++k) {
            dialog->listTexts[i].push_back(Copy(list->Items[k].Text));
            // The first mark wins: with items 1 and 3 marked, listSelected becomes 1 and is no
            // longer negative when item 3 is reached.
            if ((list->Items[k].Flags & LIF_SELECTED) && dialog->listSelected[i] < 0)
                dialog->listSelected[i] = k;
        }
        // With nothing marked the position falls back to 0 while listSelected keeps -1. Items
        // without a list keep position -1, by which DM_LISTGETCURPOS knows them.
        dialog->state.listPositions[i] = dialog->listSelected[i] < 0 ? 0 : dialog->listSelected[i];
    }
}

// What far2l's own handling answers: closing allowed, a radio's or a check
// box's change accepted, a button let close the dialog.
static LONG_PTR DefDlgProc(HANDLE handle, int message, int param1, LONG_PTR)
{
    // Looked up for every message, so a dead handle is noted even where the answer does not depend
    // on the dialog.
    RecordedDialog2l *dialog = LiveDialog(handle, "DefDlgProc");
    switch (message) {
    case DN_CLOSE:
    case DN_EDITCHANGE:
        return 1;
    case DN_BTNCLICK:
        return dialog && dialog->items[param1].Type == DI_BUTTON ? 0 : 1;
    default:
        return 0;
    }
}

// The notifications of the changes the user's answer made: the text of
// each edit that changed, the pair of a radio button chosen. A radio change
// the procedure refuses is undone.
static void NotifyChanges(HANDLE handle, RecordedDialog2l *dialog, const DialogState2l &before)
{
    DialogState2l &state = dialog->state;
    // Edits are announced before radio buttons. Each text is compared when its turn comes, so one
    // that the procedure sets in a later edit during this loop is announced as well.
    for (size_t i = 0; i < state.texts.size(); ++i) {
        if (dialog->items[i].Type != DI_EDIT || state.texts[i] == before.texts[i])
            continue;
        // The recorded item still points at the text given to DialogInit, so the procedure gets a
        // copy aimed at the current text.
        FarDialogItem copy = dialog->items[i];
        copy.PtrData = state.texts[i].c_str();
        dialog->procedure(handle, DN_EDITCHANGE, static_cast<int>(i),
                          reinterpret_cast<LONG_PTR>(&copy));
    }
    // Moving the choice from item 3 to item 4 clears one check and sets the other, which gives was
    // = 3 and now = 4. The procedure then hears of item 3 with 0 and of item 4 with 1.
    int was = -1, now = -1;
    for (size_t i = 0; i < state.checks.size(); ++i) {
        if (dialog->items[i].Type != DI_RADIOBUTTON || state.checks[i] == before.checks[i])
            continue;
        (state.checks[i] ? now : was) = static_cast<int>(i);
    }
    if (now < 0)
        return;
    // A refusal of the first notification skips the second. If no button was cleared, was stays -1
    // and only the newly set one is announced.
    bool accepted = (was < 0 || dialog->procedure(handle, DN_BTNCLICK, was, 0)) &&
                    dialog->procedure(handle, DN_BTNCLICK, now, 1);
    if (!accepted)
        state.checks = before.checks;
}

// far2l keeps an edit's text in its history as a button or Enter closes
// the dialog, before anything else is asked.
static void AddEditHistories(RecordedDialog2l *dialog, int closedBy)
{
    // Esc arrives as -1 and adds nothing. Any other attempt logs the texts, even if the procedure
    // then refuses to close.
    if (closedBy < 0)
        return;
    for (size_t i = 0; i < dialog->items.size(); ++i) {
        const FarDialogItem &item = dialog->items[i];
        if (item.Type == DI_EDIT && (item.Flags & DIF_HISTORY) &&
            !(item.Flags & DIF_MANUALADDHISTORY))
            dialog->historyAdded.emplace_back(static_cast<int>(i), dialog->state.texts[i]);
    }
}

// The dialog run as far2l runs one with a procedure: DN_INITDIALOG, then
// each answer's changes and its close, until the procedure lets it close.
static int RunWithProcedure(HANDLE handle, RecordedDialog2l *dialog)
{
    // With no item marked the first one counts as focused; with several, the last.
    int focused = 0;
    for (size_t i = 0; i < dialog->items.size(); ++i)
        if (dialog->items[i].Focus)
            focused = static_cast<int>(i);
    dialog->procedure(handle, DN_INITDIALOG, focused, dialog->param);
    for (size_t turn = 0;; ++turn) {
        // Turn 0 takes answerDialog and turn n takes answersAfterRefusal[n - 1]. Past the end, or
        // with an empty function, the turn is an Esc.
        const std::function<int(DialogState2l &)> *answer =
            turn == 0 ? &host->answerDialog
            : turn <= host->answersAfterRefusal.size() ? &host->answersAfterRefusal[turn - 1]
                                                       : nullptr;
        // Taken anew each turn, after DN_INITDIALOG or the refused DN_CLOSE, so texts the
        // procedure set in those calls are not announced as the user's changes.
        DialogState2l before = dialog->state;
        int closedBy = answer && *answer ? (*answer)(dialog->state) : -1;
        NotifyChanges(handle, dialog, before);
        AddEditHistories(dialog, closedBy);
        LONG_PTR allowed = dialog->procedure(handle, DN_CLOSE, closedBy, 0);
        dialog->closes.push_back(CloseAttempt2l{closedBy, allowed});
        if (allowed)
            return closedBy;
        // Ends the run of a procedure that keeps refusing. With one entry in answersAfterRefusal,
        // turns 0 and 1 use the test's answers and turns 2 and 3 are Esc; a refusal on turn 3
        // stops here, as 3 > 2.
        if (turn > host->answersAfterRefusal.size() + 1) {
            host->misuses.push_back("the dialog would not close, even on Esc");
            return -1;
        }
    }
}

static int DialogRun(HANDLE handle)
{
    RecordedDialog2l *dialog = LiveDialog(handle, "DialogRun");
    if (!dialog)
        return -1;
    ++dialog->runs;
    ReadLists(dialog);
    // Without a procedure the first answer is final: closes stays empty, and boxes shown meanwhile
    // are not marked as coming from a dialog.
    if (!dialog->procedure) {
        int closedBy = host->answerDialog ? host->answerDialog(dialog->state) : -1;
        AddEditHistories(dialog, closedBy);
        return closedBy;
    }
    ++running;
    int result = RunWithProcedure(handle, dialog);
    --running;
    return result;
}

static void DialogFree(HANDLE handle)
{
    // The record is kept after the free, so a test can still read it and its handle is not given
    // out again. A second free is caught by LiveDialog, which leaves frees at 1.
    if (RecordedDialog2l *dialog = LiveDialog(handle, "DialogFree"))
        ++dialog->frees;
}

static LONG_PTR SendDlgMessage(HANDLE handle, int message, int param1, LONG_PTR param2)
{
    RecordedDialog2l *dialog = LiveDialog(handle, "SendDlgMessage");
    if (!dialog)
        return 0;
    // Checked before the message is looked at, so even DM_GETDLGDATA, which does not use the
    // index, needs that of an existing item.
    if (param1 < 0 || static_cast<size_t>(param1) >= dialog->items.size()) {
        host->misuses.push_back("SendDlgMessage for item " + std::to_string(param1));
        return 0;
    }
    switch (message) {
    case DM_GETDLGDATA:
        return dialog->param;
    case DM_SETTEXTPTR: {
        std::wstring text = Copy(reinterpret_cast<const wchar_t *>(param2));
        // The text changes at once and no DN_EDITCHANGE is sent from here; textsSet keeps the
        // order of such changes.
        dialog->state.texts[param1] = text;
        dialog->textsSet.emplace_back(param1, text);
        return static_cast<LONG_PTR>(text.size());
    }
    case DM_SETFOCUS:
        dialog->state.focus = param1;
        return 1;
    case DM_ADDHISTORY:
        if (dialog->items[param1].Type != DI_EDIT || !(dialog->items[param1].Flags & DIF_HISTORY) ||
            !param2) {
            host->misuses.push_back("DM_ADDHISTORY for item " + std::to_string(param1));
            return 0;
        }
        dialog->historyAdded.emplace_back(param1, Copy(reinterpret_cast<const wchar_t *>(param2)));
        return 1;
    case DM_GETCHECK:
        return dialog->state.checks[param1];
    case DM_GETCONSTTEXTPTR:
        return reinterpret_cast<LONG_PTR>(dialog->state.texts[param1].c_str());
    case DM_LISTGETCURPOS: {
        // Positions are filled in when the run starts, so asking before DialogRun is a misuse even
        // for a combo box.
        int position = dialog->state.listPositions[param1];
        if (position < 0) {
            host->misuses.push_back("DM_LISTGETCURPOS for item " + std::to_string(param1) +
                                    ", not a list");
            return 0;
        }
        if (param2) {
            FarListPos2l *pos = reinterpret_cast<FarListPos2l *>(param2);
            pos->SelectPos = position;
            pos->TopPos = 0;
        }
        return position;
    }
    default:
        host->misuses.push_back("SendDlgMessage " + std::to_string(message));
        return 0;
    }
}

static void ListPanel()
{
    // This is a snapshot: a file created later stays out of the panel until the next
    // FCTL_UPDATEPANEL.
    host->panelItems = {L".."};
    for (const std::wstring &name : ListFolder(host->panelFolder))
        host->panelItems.push_back(host->listedAs ? host->listedAs(name) : name);
}

static int PanelItem(int index, LONG_PTR param2)
{
    if (index < 0 || static_cast<size_t>(index) >= host->panelItems.size())
        return 0;
    const std::wstring &name = host->panelItems[index];
    // A call without a buffer only tells the size. No capacity is passed in, so the caller's
    // buffer must have at least this many bytes. The name follows the record directly: ".." adds
    // three wide characters, its end mark included.
    size_t size = sizeof(PluginPanelItem) + (name.size() + 1) * sizeof(wchar_t);
    if (param2) {
        unsigned char *buffer = reinterpret_cast<unsigned char *>(param2);
        PluginPanelItem item = {};
        wchar_t *text = reinterpret_cast<wchar_t *>(buffer + sizeof(PluginPanelItem));
        memcpy(text, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
        item.FindData.lpwszFileName = text;
        memcpy(buffer, &item, sizeof(item));
    }
    return static_cast<int>(size);
}

static int Control(HANDLE panel, int command, int param1, LONG_PTR param2)
{
    // The last two values stay -1 unless a redraw brings its record. The call is logged before the
    // panel is checked, so refused calls are seen too.
    PanelCall2l call = {panel, command, param1, param2 != 0, -1, -1};
    if (command == FCTL_REDRAWPANEL && param2) {
        const PanelRedrawInfo *redraw = reinterpret_cast<const PanelRedrawInfo *>(param2);
        call.currentItem = redraw->CurrentItem;
        call.topPanelItem = redraw->TopPanelItem;
    }
    host->panelCalls.push_back(call);
    if (panel != ActivePanel()) {
        host->misuses.push_back("Control of a panel other than the active one");
        return 0;
    }
    switch (command) {
    case FCTL_GETPANELINFO: {
        PanelInfo info = {};
        info.PanelType = host->panelType;
        info.Plugin = host->panelPlugin;
        info.ItemsNumber = static_cast<int>(host->panelItems.size());
        info.TopPanelItem = host->topPanelItem;
        info.Visible = 1;
        info.Focus = 1;
        memcpy(reinterpret_cast<void *>(param2), &info, sizeof(info));
        return 1;
    }
    case FCTL_UPDATEPANEL:
        ListPanel();
        return 1;
    case FCTL_REDRAWPANEL:
        return 1;
    case FCTL_GETPANELITEM:
        return PanelItem(param1, param2);
    case FCTL_GETPANELDIR: {
        // Sizes here count characters with the end mark. For the folder "/tmp" the answer is 5; a
        // buffer of 3 receives "/t" and its end mark, and the answer is still 5, which tells the
        // caller that the text was cut.
        int needed = static_cast<int>(host->panelFolder.size() + 1);
        if (param2 && param1 > 0) {
            wchar_t *buffer = reinterpret_cast<wchar_t *>(param2);
            size_t count = static_cast<size_t>(param1) < host->panelFolder.size() + 1
                               ? static_cast<size_t>(param1)
                               : host->panelFolder.size() + 1;
            memcpy(buffer, host->panelFolder.c_str(), count * sizeof(wchar_t));
            buffer[count - 1] = L'\0';
        }
        return needed;
    }
    default:
        host->misuses.push_back("Control command " + std::to_string(command));
        return 0;
    }
}

static int Editor(const wchar_t *fileName, const wchar_t *title, int x1, int y1, int x2, int y2,
                  DWORD flags, int startLine, int startChar, unsigned codePage)
{
    // Counts the dialogs not yet freed at this moment, so a test can tell whether the plugin freed
    // its dialog before opening the editor.
    int alive = 0;
    for (const RecordedDialog2l &dialog : host->dialogs)
        alive += dialog.frees == 0;
    host->editorCalls.push_back(EditorCall2l{Copy(fileName), title != nullptr, x1, y1, x2, y2,
                                             flags, startLine, startChar, codePage, alive});
    if (host->onEditor)
        host->onEditor();
    return fileName && fileName[0] ? 1 : 0;  // EEC_MODIFIED: opened; EEC_OPEN_ERROR
}

static INT_PTR AdvControl(INT_PTR moduleNumber, int command, void *, void *)
{
    CheckModule(moduleNumber, "AdvControl");
    return command == ACTL_GETFARVERSION ? 0x00020008 : 0;
}

static void UnusedService()
{
    host->misuses.push_back("a service the command does not need was called");
}

// Every slot after a record's StructSize is pointer-sized; the packed
// record puts them at 4 + k * size, misaligned for a pointer, so they are
// filled byte-wise (a reference to one would be misaligned).
template <typename Record>
static void FillUnusedSlots(Record *record)
{
    FARAPIANY unused = UnusedService;
    char *slots = reinterpret_cast<char *>(record) + sizeof(int);
    // The bound leaves out StructSize, so nothing is written past the record. With 8-byte slots, a
    // 28-byte record is filled at offsets 0, 8 and 16 behind its 4-byte StructSize.
    for (size_t at = 0; at + sizeof(unused) <= sizeof(Record) - sizeof(int); at += sizeof(unused))
        memcpy(slots + at, &unused, sizeof(unused));
}

PluginStartupInfo MakeStartupInfo2l(FarStandardFunctions *functions, const wchar_t *moduleName)
{
    FarStandardFunctions fsf;
    FillUnusedSlots(&fsf);
    fsf.StructSize = sizeof(fsf);
    fsf.BoxSymbols = L"";
    *functions = fsf;

    // The filling comes first and the supported slots are set over it; the other way round it
    // would wipe them out. The record keeps the two pointers passed in, so their targets must
    // outlive it.
    PluginStartupInfo info;
    FillUnusedSlots(&info);
    info.StructSize = sizeof(info);
    info.ModuleName = moduleName;
    info.ModuleNumber = FakeModuleNumber2l();
    info.RootKey = L"Software/Far2/Plugins";
    info.Message = Message;
    info.GetMsg = GetMsg;
    info.Control = Control;
    info.Editor = host->noEditor ? nullptr : Editor;
    info.FSF = functions;
    info.AdvControl = AdvControl;
    info.DialogInit = DialogInit;
    info.DialogRun = DialogRun;
    info.DialogFree = DialogFree;
    info.SendDlgMessage = SendDlgMessage;
    info.DefDlgProc = DefDlgProc;
    info.Reserved = 0;
    return info;
}

std::function<int(DialogState2l &)> AcceptDialog2l(int radioItem)
{
    return [radioItem](DialogState2l &state) -> int {
        // With fewer than five items there are no radio buttons at 3 and 4 to set, so the answer
        // is a cancel.
        if (state.texts.size() < 5)
            return -1;
        if (radioItem == 3 || radioItem == 4) {
            state.checks[3] = radioItem == 3 ? BSTATE_CHECKED : BSTATE_UNCHECKED;
            state.checks[4] = radioItem == 4 ? BSTATE_CHECKED : BSTATE_UNCHECKED;
        }
        return 1;  // Enter in the name field, its text as shown
    };
}

std::function<int(DialogState2l &)> ConfirmDialog2l(const std::wstring &name, int radioItem)
{
    return [name, radioItem](DialogState2l &state) -> int {
        if (state.texts.size() < 5)
            return -1;
        // Written straight into the state; in a dialog with a procedure, NotifyChanges finds the
        // difference afterwards and announces it.
        state.texts[1] = name;
        if (radioItem == 3 || radioItem == 4) {
            state.checks[3] = radioItem == 3 ? BSTATE_CHECKED : BSTATE_UNCHECKED;
            state.checks[4] = radioItem == 4 ? BSTATE_CHECKED : BSTATE_UNCHECKED;
        }
        return 1;  // Enter in the name field
    };
}
