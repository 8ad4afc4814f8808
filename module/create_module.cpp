#include "create_module.h"


#include "message_boxes.h"
#include "module_writer.h"
#include "../plugin/host.h"
#include "../settings/settings_store.h"

#define MSG_TEXT(id) reinterpret_cast<const char *>(static_cast<uintptr_t>(id))

static const char HelpTopic[] = "Contents";
static const char NameHistory[] = "quimbral_LastModuleName";
static const char ModuleTypeValue[] = "ModuleType";

enum { DialogWidth = 50, DialogHeight = 6 };

// Items that the command reads back after the dialog.
enum { NameItem = 1, TypeCItem = 3, TypeCppItem = 4 };

static const DialogItemTemplate NewModuleDialog[NewModuleDialogItems] = {
    /* 0 */ {DI_DOUBLEBOX, 0, 0, 50, 6, 0, 0, 0, 0, MSG_TEXT(MsgDialogTitle)},
    /* 1 */ {DI_EDIT, 2, 1, 48, 0, 1, 0, DIF_HISTORY | DIF_USELASTHISTORY, 0, ""},
    /* 2 */ {DI_SINGLEBOX, 2, 3, 35, 5, 0, 0, 0, 0, MSG_TEXT(MsgTypeGroup)},
    /* 3 */ {DI_RADIOBUTTON, 4, 4, 0, 0, 0, 0, DIF_GROUP, 0, MSG_TEXT(MsgTypeC)},
    /* 4 */ {DI_RADIOBUTTON, 14, 4, 0, 0, 0, 0, 0, 0, MSG_TEXT(MsgTypeCpp)},
};

int CurrentModuleType;

// Copies text into an item's Data, cut to what Data holds.
static void CopyItemText(char (&data)[sizeof(FarDialogItem::Data)], const char *text)
{
    size_t length = lstrlenA(text);
    if (length >= sizeof(data))
        length = sizeof(data) - 1;
    memcpy(data, text, length);
    data[length] = '\0';
}

void ExpandDialogItems(const DialogItemTemplate *templates, FarDialogItem *items, int count)
{
    for (int i = 0; i < count; ++i) {
        const DialogItemTemplate &from = templates[i];
        FarDialogItem &to = items[i];
        to.Type = from.Type;
        to.X1 = from.X1;
        to.Y1 = from.Y1;
        to.X2 = from.X2;
        to.Y2 = from.Y2;
        to.Focus = from.Focus;
        to.History = reinterpret_cast<const char *>(from.Selected);
        to.Flags = from.Flags;
        to.DefaultButton = from.DefaultButton;
        uintptr_t text = reinterpret_cast<uintptr_t>(from.Text);
        CopyItemText(to.Data, text < MessageTextLimit ? GetMessageText(static_cast<int>(text))
                                                      : from.Text);
    }
}

// Shows the dialog for the current kind; false when it was cancelled.
static bool AskNewModule(FarDialogItem (&items)[NewModuleDialogItems])
{
    DialogItemTemplate templates[NewModuleDialogItems];
    memcpy(templates, NewModuleDialog, sizeof(templates));
    templates[NameItem].Selected = reinterpret_cast<intptr_t>(NameHistory);
    templates[TypeCItem].Selected = CurrentModuleType == ModuleTypeC;
    templates[TypeCppItem].Selected = CurrentModuleType == ModuleTypeCpp;
    ExpandDialogItems(templates, items, NewModuleDialogItems);
    int result = HostStartupInfo.Dialog(HostStartupInfo.ModuleNumber, -1, -1, DialogWidth,
                                        DialogHeight, HelpTopic, items, NewModuleDialogItems);
    return result != -1;
}

// True when a file (not a folder) of that name exists.
static bool FileExists(const char *fileName)
{
    DWORD attributes = GetFileAttributesA(fileName);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// True when nothing would be replaced, or the user agreed to replace it.
static bool MayWriteModulePair(const char *moduleName, int moduleType)
{
    char sourceName[ModuleFileNameSize];
    char headerName[ModuleFileNameSize];
    if (!BuildSourceFileName(moduleName, moduleType, sourceName) ||
        !BuildHeaderFileName(moduleName, headerName))
        return true;  // the writer reports such a name as not creatable
    const char *existing[2];
    int count = 0;
    if (FileExists(sourceName))
        existing[count++] = sourceName;
    if (FileExists(headerName))
        existing[count++] = headerName;
    return count == 0 || AskReplaceFiles(existing, count);
}

void CreateModule()
{
    CurrentModuleType = ReadSettingInt(HKEY_CURRENT_USER, "", ModuleTypeValue, ModuleTypeC);

    FarDialogItem items[NewModuleDialogItems];
    if (!AskNewModule(items))
        return;

    CurrentModuleType = items[TypeCItem].Selected ? ModuleTypeC : ModuleTypeCpp;
    WriteSettingDword(HKEY_CURRENT_USER, "", ModuleTypeValue, CurrentModuleType);

    // The host owns the text while the dialog runs; make sure it ends.
    char *moduleName = items[NameItem].Data;
    moduleName[sizeof(items[NameItem].Data) - 1] = '\0';
    if (!MayWriteModulePair(moduleName, CurrentModuleType))
        return;
    if (!WriteModulePair(moduleName, CurrentModuleType))
        ShowErrorMessage(MsgErrorTitle, MsgCreateFailed);
}
