#include "create_module.h"

#include "file_names.h"
#include "file_port.h"
#include "host_port.h"
#include "message_boxes.h"
#include "module_writer.h"
#include "messages.h"

#define MSG_TEXT(id) reinterpret_cast<const TCHAR *>(static_cast<uintptr_t>(id))

static const TCHAR NameHistory[] = TEXT("quimbral_LastModuleName");

enum { DialogWidth = 50, DialogHeight = 6 };

// Items that the command reads back after the dialog.
enum { NameItem = 1, TypeCItem = 3, TypeCppItem = 4 };

static const DialogItemTemplate NewModuleDialog[NewModuleDialogItems] = {
    /* 0 */ {DialogDoubleBox, 0, 0, 50, 6, 0, 0, 0, 0, MSG_TEXT(MsgDialogTitle)},
    /* 1 */ {DialogEdit, 2, 1, 48, 0, 1, 0, DialogHistory | DialogUseLastHistory, 0, TEXT("")},
    /* 2 */ {DialogSingleBox, 2, 3, 35, 5, 0, 0, 0, 0, MSG_TEXT(MsgTypeGroup)},
    /* 3 */ {DialogRadioButton, 4, 4, 0, 0, 0, 0, DialogGroup, 0, MSG_TEXT(MsgTypeC)},
    /* 4 */ {DialogRadioButton, 14, 4, 0, 0, 0, 0, 0, 0, MSG_TEXT(MsgTypeCpp)},
};

int CurrentModuleType;

// Shows the dialog for the current kind; false when it was cancelled.
static bool AskNewModule(DialogAnswer *answer)
{
    DialogItemTemplate templates[NewModuleDialogItems];
    for (int i = 0; i < NewModuleDialogItems; ++i)
        templates[i] = NewModuleDialog[i];
    templates[NameItem].Selected = reinterpret_cast<intptr_t>(NameHistory);
    templates[TypeCItem].Selected = CurrentModuleType == ModuleTypeC;
    templates[TypeCppItem].Selected = CurrentModuleType == ModuleTypeCpp;
    return RunHostDialog(templates, NewModuleDialogItems, DialogWidth, DialogHeight, answer);
}

// True when nothing would be replaced, or the user agreed to replace it; the
// question names the files as typed. *replaceable gets the files agreed to:
// a file that appears only after the question is not among them.
static bool MayWriteModulePair(const TCHAR *placedSource, const TCHAR *placedHeader,
                               const TCHAR *sourceName, const TCHAR *headerName,
                               unsigned *replaceable)
{
    const TCHAR *existing[2];
    int count = 0;
    *replaceable = ReplaceNeither;
    if (PortFileExists(placedSource)) {
        existing[count++] = sourceName;
        *replaceable |= ReplaceSource;
    }
    if (PortFileExists(placedHeader)) {
        existing[count++] = headerName;
        *replaceable |= ReplaceHeader;
    }
    return count == 0 || AskReplaceFiles(existing, count);
}

// Writes the module in the folder (empty: the current one; null: one that
// cannot be used) unless the user keeps the files it would replace; the
// question names them as typed. A name that makes no file names, or needs
// the folder that cannot be used, is the writer's to refuse.
static void WriteAskedModule(const TCHAR *folder, const TCHAR *moduleName, int moduleType)
{
    TCHAR sourceName[ModuleFileNameSize], placedSource[ModuleFileNameSize];
    TCHAR headerName[ModuleFileNameSize], placedHeader[ModuleFileNameSize];
    bool named = BuildSourceFileName(moduleName, moduleType, sourceName) &&
                 BuildHeaderFileName(moduleName, headerName) &&
                 PlaceFileName(folder, sourceName, placedSource) &&
                 PlaceFileName(folder, headerName, placedHeader);
    unsigned replaceable = ReplaceNeither;
    if (named &&
        !MayWriteModulePair(placedSource, placedHeader, sourceName, headerName, &replaceable))
        return;
    WriteFailure failure;
    bool written = WriteModulePair(moduleName, moduleType, folder, replaceable, &failure);
    if (named)
        ShowWrittenFile(sourceName);
    if (!written)
        ShowWriteFailure(failure);
}

void CreateModule()
{
    CurrentModuleType = LoadModuleType(ModuleTypeC);

    DialogAnswer answer;
    if (!AskNewModule(&answer))
        return;

    CurrentModuleType = answer.selected[TypeCItem] ? ModuleTypeC : ModuleTypeCpp;
    SaveModuleType(CurrentModuleType);

    TCHAR folder[MAX_PATH];
    PanelFolder panel = GetPanelFolder(folder);
    if (panel == NoPanelFolder)
        folder[0] = '\0';
    // A full path needs no panel; any other name must not land elsewhere.
    WriteAskedModule(panel == PanelFolderTooLong ? nullptr : folder, answer.editText,
                     CurrentModuleType);
}
