// The bench's 3.x host: the language texts, the boxes and the dialog,
// answered as a user who types the bench's module name, picks C++ and
// confirms with Enter in the name field.
#include "host3_services.h"

#include "module_files.h"

enum { NameItem = 1, TypeCItem = 3, TypeCppItem = 4, FilesLineItem = 5, DialogItems = 6 };

static const std::wstring TypedName = Wide(BenchModuleName);

const wchar_t *WINAPI AnswerGetMsg(const GUID *pluginId, intptr_t messageId)
{
    (void)messageId;
    ++Plugin3ServiceCalls.getMsg;
    CheckPluginId(pluginId);
    return L"quimbral bench";
}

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

// The one dialog, as the host keeps it while it is alive: its procedure
// and Param, the name field's text, the radio buttons' states and the
// files' line the procedure writes.
struct LiveDialog {
    FARWINDOWPROC procedure;
    void *param;
    intptr_t focused;
    std::wstring name, line;
    intptr_t checks[DialogItems];
};
static LiveDialog Dialog;  // its address is the one dialog's handle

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
    if (!items || count != DialogItems || items[NameItem].Type != DI_EDIT ||
        items[TypeCItem].Type != DI_RADIOBUTTON || items[TypeCppItem].Type != DI_RADIOBUTTON ||
        items[FilesLineItem].Type != DI_TEXT)
        return INVALID_HANDLE_VALUE;
    Dialog.procedure = proc;
    Dialog.param = param;
    Dialog.focused = 0;
    for (size_t i = 0; i < count; ++i) {
        Dialog.checks[i] = items[i].Type == DI_RADIOBUTTON ? items[i].Selected : 0;
        if (items[i].Flags & DIF_FOCUS)
            Dialog.focused = static_cast<intptr_t>(i);
    }
    Dialog.name = items[NameItem].Data ? items[NameItem].Data : L"";
    Dialog.line = items[FilesLineItem].Data ? items[FilesLineItem].Data : L"";
    ++ThisRun.dialogsShown;
    ++ThisRun.dialogsOpen;
    return &Dialog;
}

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
    switch (message) {
    case DN_CLOSE:
    case DN_EDITCHANGE:
        return 1;
    case DN_BTNCLICK:
        return item == TypeCItem || item == TypeCppItem;
    default:
        return 0;
    }
}

static intptr_t Notify(intptr_t message, intptr_t item, void *param)
{
    return Dialog.procedure(&Dialog, message, item, param);
}

// The user's answer as the host tells the procedure of it: the bench's
// name typed into the field, C++ chosen when it is not (the old radio
// button's click first, then the new one's), a change the procedure
// refuses undone.
static void TypeAnswer()
{
    if (Dialog.name != TypedName) {
        Dialog.name = TypedName;
        FarDialogItem copy = {};
        copy.Type = DI_EDIT;
        copy.Data = Dialog.name.c_str();
        Notify(DN_EDITCHANGE, NameItem, &copy);
    }
    if (Dialog.checks[TypeCppItem])
        return;
    Dialog.checks[TypeCItem] = BSTATE_UNCHECKED;
    Dialog.checks[TypeCppItem] = BSTATE_CHECKED;
    if (!Notify(DN_BTNCLICK, TypeCItem, nullptr) ||
        !Notify(DN_BTNCLICK, TypeCppItem, reinterpret_cast<void *>(1))) {
        Dialog.checks[TypeCItem] = BSTATE_CHECKED;
        Dialog.checks[TypeCppItem] = BSTATE_UNCHECKED;
    }
}

// Enter in the name field. With a procedure the host tells it of the start,
// of the answer's changes and of the close, which the procedure may refuse:
// a refused close here is a run gone wrong, and the dialog is left with Esc.
intptr_t WINAPI AnswerDialogRun(HANDLE dialog)
{
    ++Plugin3ServiceCalls.dialogRun;
    CheckDialog(dialog);
    if (!Dialog.procedure) {
        Dialog.name = TypedName;
        Dialog.checks[TypeCItem] = BSTATE_UNCHECKED;
        Dialog.checks[TypeCppItem] = BSTATE_CHECKED;
        return NameItem;
    }
    Notify(DN_INITDIALOG, Dialog.focused, Dialog.param);
    TypeAnswer();
    if (Notify(DN_CLOSE, NameItem, nullptr))
        return NameItem;
    ++ThisRun.closesRefused;
    Notify(DN_CLOSE, -1, nullptr);
    return -1;
}

intptr_t WINAPI AnswerSendDlgMessage(HANDLE dialog, intptr_t message, intptr_t item,
                                            void *param)
{
    ++Plugin3ServiceCalls.sendDlgMessage;
    CheckDialog(dialog);
    if (item < 0 || item >= DialogItems) {
        ++ThisRun.refused;
        return 0;
    }
    switch (message) {
    case DM_GETDLGDATA:
        return reinterpret_cast<intptr_t>(Dialog.param);
    case DM_GETCHECK:
        return Dialog.checks[item];
    case DM_GETCONSTTEXTPTR:
        if (item == NameItem)
            return reinterpret_cast<intptr_t>(Dialog.name.c_str());
        break;
    case DM_SETTEXTPTR:
        // The host copies the text; only the files' line is written.
        if (item == FilesLineItem && param) {
            Dialog.line = static_cast<const wchar_t *>(param);
            ++ThisRun.linesShown;
            return static_cast<intptr_t>(Dialog.line.size());
        }
        break;
    case DM_SETFOCUS:
        Dialog.focused = item;
        return 1;
    default:
        break;
    }
    ++ThisRun.refused;
    return 0;
}

void WINAPI AnswerDialogFree(HANDLE dialog)
{
    ++Plugin3ServiceCalls.dialogFree;
    CheckDialog(dialog);
    --ThisRun.dialogsOpen;
}
