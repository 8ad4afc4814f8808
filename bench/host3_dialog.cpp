// The bench's 3.x host: the language texts, the boxes and the dialog,
// answered as a user who types the bench's module name, picks C++ and
// confirms with Enter in the name field.
#include "host3_services.h"

#include "module_files.h"

enum { NameItem = 1, TypeCItem = 3, TypeCppItem = 4, DialogItems = 5 };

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

static int DialogHandle;  // its address is the one dialog's handle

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
    (void)proc;
    (void)param;
    ++Plugin3ServiceCalls.dialogInit;
    CheckPluginId(pluginId);
    if (!items || count != DialogItems || items[NameItem].Type != DI_EDIT ||
        items[TypeCItem].Type != DI_RADIOBUTTON || items[TypeCppItem].Type != DI_RADIOBUTTON)
        return INVALID_HANDLE_VALUE;
    ++ThisRun.dialogsShown;
    ++ThisRun.dialogsOpen;
    return &DialogHandle;
}

static void CheckDialog(HANDLE dialog)
{
    if (dialog != &DialogHandle || ThisRun.dialogsOpen != 1)
        ++ThisRun.refused;
}

// Enter in the name field.
intptr_t WINAPI AnswerDialogRun(HANDLE dialog)
{
    ++Plugin3ServiceCalls.dialogRun;
    CheckDialog(dialog);
    return NameItem;
}

intptr_t WINAPI AnswerSendDlgMessage(HANDLE dialog, intptr_t message, intptr_t item,
                                            void *param)
{
    (void)param;
    ++Plugin3ServiceCalls.sendDlgMessage;
    CheckDialog(dialog);
    if (message == DM_GETCHECK)
        return item == TypeCppItem ? BSTATE_CHECKED : BSTATE_UNCHECKED;
    if (message == DM_GETCONSTTEXTPTR && item == NameItem)
        return reinterpret_cast<intptr_t>(TypedName.c_str());
    return 0;
}

void WINAPI AnswerDialogFree(HANDLE dialog)
{
    ++Plugin3ServiceCalls.dialogFree;
    CheckDialog(dialog);
    --ThisRun.dialogsOpen;
}
