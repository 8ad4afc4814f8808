// The bench's 3.x host: the language texts, the boxes and the dialog,
// answered as a user who types the bench's module name, picks C++ and
// confirms with Enter in the name field.
#include "host3_services.h"

#include "bench_dialog.h"
#include "module_files.h"

// Converted once at start-up, so that no run spends time on it.
static const std::wstring TypedName = Wide(BenchModuleName);

const wchar_t *WINAPI AnswerGetMsg(const GUID *pluginId, intptr_t messageId)
{
    (void)messageId;
    ++Plugin3ServiceCalls.getMsg;
    CheckPluginId(pluginId);
    return L"quimbral bench";
}

// Answers 0, the first button, whatever the box asks, and counts the box in ThisRun.
intptr_t WINAPI AnswerMessage(const GUID *pluginId, const GUID *id, FARMESSAGEFLAGS flags,
                                     const wchar_t *helpTopic, const wchar_t *const *items,
                                     size_t itemCount, intptr_t buttonCount)
{
    (void)id;
    (void)flags;
    (void)helpTopic;
    (void)items;
    (void)itemCount;
    (void)buttonCount;
    ++Plugin3ServiceCalls.message;
    CheckPluginId(pluginId);
    ++ThisRun.boxes;
    return 0;
}

// The one dialog while it is alive, with the procedure and Param the
// plugin gave.
static BenchDialog Dialog;  // its address is the one dialog's handle
static FARWINDOWPROC Procedure;
static void *ProcedureParam;

HANDLE WINAPI AnswerDialogInit(const GUID *pluginId, const GUID *id, intptr_t x1,
                                      intptr_t y1, intptr_t x2, intptr_t y2,
                                      const wchar_t *helpTopic, const FarDialogItem *items,
                                      size_t count, intptr_t reserved, FARDIALOGFLAGS flags,
                                      FARWINDOWPROC proc, void *param)
{
    (void)id;
    (void)x1;
    (void)y1;
    (void)x2;
    (void)y2;
    (void)helpTopic;
    (void)reserved;
    (void)flags;
    ++Plugin3ServiceCalls.dialogInit;
    CheckPluginId(pluginId);
    // The null and count tests come first because the rest index items. A refusal leaves the
    // earlier dialog, its procedure and the dialogsOpen count as they were.
    if (!items || count != BenchDialogItems || items[BenchNameItem].Type != DI_EDIT ||
        items[BenchTypeCItem].Type != DI_RADIOBUTTON ||
        items[BenchTypeCppItem].Type != DI_RADIOBUTTON || items[BenchFilesLineItem].Type != DI_TEXT)
        return INVALID_HANDLE_VALUE;
    Dialog = NewBenchDialog(proc != nullptr, items[BenchNameItem].Data,
                            items[BenchFilesLineItem].Data, items[BenchTypeCItem].Selected,
                            items[BenchTypeCppItem].Selected);
    Procedure = proc;
    ProcedureParam = param;
    // The last item with DIF_FOCUS wins; with none, the focus NewBenchDialog chose stays.
    for (size_t i = 0; i < count; ++i)
        Dialog.focused = (items[i].Flags & DIF_FOCUS) ? static_cast<int>(i) : Dialog.focused;
    ++ThisRun.dialogsShown;
    // Goes down again in AnswerDialogFree; CheckDialog relies on it being exactly 1 while a dialog
    // is in use.
    ++ThisRun.dialogsOpen;
    return &Dialog;
}

// Counts a wrong call but does not stop it: the callers carry on with the one Dialog. A second
// dialog opened before the first is freed makes dialogsOpen 2, so each checked call counts as
// refused until a free brings it back to 1.
static void CheckDialog(HANDLE dialog)
{
    if (dialog != &Dialog || ThisRun.dialogsOpen != 1)
        ++ThisRun.refused;
}

// What the host's own handling answers: a close allowed, a radio button's
// change accepted.
intptr_t WINAPI AnswerDefDlgProc(HANDLE dialog, intptr_t message, intptr_t item, void *param)
{
    (void)param;
    ++Plugin3ServiceCalls.defDlgProc;
    CheckDialog(dialog);
    if (message == DN_CLOSE || message == DN_EDITCHANGE)
        return 1;
    // Yields 1 for the two type buttons and 0 for a click elsewhere or another message.
    return message == DN_BTNCLICK && (item == BenchTypeCItem || item == BenchTypeCppItem);
}

static intptr_t DialogStarts(int focused)
{
    return Procedure(&Dialog, DN_INITDIALOG, focused, ProcedureParam);
}

// The host hands the procedure a copy of the edit with its new text.
static intptr_t NameChanged(const wchar_t *text)
{
    // Only the type and text are filled in, the rest is zero; the procedure must not keep the
    // pointer, as the copy ends with this call.
    FarDialogItem copy = {};
    copy.Type = DI_EDIT;
    copy.Data = text;
    return Procedure(&Dialog, DN_EDITCHANGE, BenchNameItem, &copy);
}

static intptr_t RadioClicked(int item, bool chosen)
{
    // Param is a pointer in this API, so the button's state travels as the pointer's value: 1 for
    // chosen, null for cleared.
    return Procedure(&Dialog, DN_BTNCLICK, item, reinterpret_cast<void *>(chosen ? 1 : 0));
}

static intptr_t DialogCloses(int closedBy)
{
    return Procedure(&Dialog, DN_CLOSE, closedBy, nullptr);
}

// Filled by position, so the order must follow the fields of DialogEvents.
static const DialogEvents Events = {DialogStarts, NameChanged, RadioClicked, DialogCloses};

// The plugin's procedure runs inside this call, and its messages change the same Dialog that
// RunBenchDialog is working on.
intptr_t WINAPI AnswerDialogRun(HANDLE dialog)
{
    ++Plugin3ServiceCalls.dialogRun;
    CheckDialog(dialog);
    return RunBenchDialog(&Dialog, TypedName, Events);
}

intptr_t WINAPI AnswerSendDlgMessage(HANDLE dialog, intptr_t message, intptr_t item,
                                            void *param)
{
    ++Plugin3ServiceCalls.sendDlgMessage;
    CheckDialog(dialog);
    // Keeps the index into checks in range; it applies to each message, so even DM_GETDLGDATA
    // needs an item number that exists.
    if (item < 0 || item >= BenchDialogItems) {
        ++ThisRun.refused;
        return 0;
    }
    if (message == DM_GETDLGDATA)
        return reinterpret_cast<intptr_t>(ProcedureParam);
    if (message == DM_GETCHECK)
        return Dialog.checks[item];
    // Points into Dialog.name itself, so the plugin must copy the text if it needs it after the
    // name changes.
    if (message == DM_GETCONSTTEXTPTR && item == BenchNameItem)
        return reinterpret_cast<intptr_t>(Dialog.name.c_str());
    // The host copies the text and answers its length.
    if (message == DM_SETTEXTPTR &&
        SetBenchDialogText(&Dialog, static_cast<int>(item), static_cast<const wchar_t *>(param)))
        return static_cast<intptr_t>(Dialog.line.size());
    if (message == DM_SETFOCUS) {
        Dialog.focused = static_cast<int>(item);
        return 1;
    }
    // Messages not handled above end here, as does a text that SetBenchDialogText did not take.
    ++ThisRun.refused;
    return 0;
}

void WINAPI AnswerDialogFree(HANDLE dialog)
{
    ++Plugin3ServiceCalls.dialogFree;
    // Checked before the count goes down: a proper free finds dialogsOpen at 1, and after the
    // decrement it would look like a refused call.
    CheckDialog(dialog);
    --ThisRun.dialogsOpen;
    ThisRun.linesShown += Dialog.linesShown;
    ThisRun.closesRefused += Dialog.closesRefused;
}
