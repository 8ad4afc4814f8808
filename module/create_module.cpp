#include "create_module.h"

#include "file_names.h"
#include "file_port.h"
#include "host_port.h"
#include "message_boxes.h"
#include "module_writer.h"
#include "messages.h"
#ifdef QUIMBRAL_MODULE_OPTIONS
#include "licence_text.h"
#include "module_options.h"
#endif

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

// Shows the dialog for the current kind, the name field holding startName
// (empty: the host's last one); false when it was cancelled.
static bool AskNewModule(const TCHAR *startName, DialogAnswer *answer)
{
    DialogItemTemplate templates[NewModuleDialogItems];
    for (int i = 0; i < NewModuleDialogItems; ++i)
        templates[i] = NewModuleDialog[i];
    templates[NameItem].Selected = reinterpret_cast<intptr_t>(NameHistory);
    templates[NameItem].Text = startName;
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
// the folder that cannot be used, is the writer's to refuse. True when both
// files were written; the source's placed name is left in placedSource.
static bool WriteAskedModule(const TCHAR *folder, const TCHAR *moduleName,
                             const ModuleLayout &layout,
                             TCHAR (&placedSource)[ModuleFileNameSize])
{
    TCHAR sourceName[ModuleFileNameSize];
    TCHAR headerName[ModuleFileNameSize], placedHeader[ModuleFileNameSize];
    placedSource[0] = '\0';
    bool named = BuildModuleFileName(moduleName, layout.sourceExtension, sourceName) &&
                 BuildModuleFileName(moduleName, layout.headerExtension, headerName) &&
                 PlaceFileName(folder, sourceName, placedSource) &&
                 PlaceFileName(folder, headerName, placedHeader);
    unsigned replaceable = ReplaceNeither;
    if (named &&
        !MayWriteModulePair(placedSource, placedHeader, sourceName, headerName, &replaceable))
        return false;
    WriteFailure failure;
    bool written = WriteModuleFiles(moduleName, layout, folder, replaceable, &failure);
    if (named)
        ShowWrittenFile(sourceName);
    if (!written)
        ShowWriteFailure(failure);
    return written;
}

#ifdef QUIMBRAL_MODULE_OPTIONS
enum { ExtensionSize = 8 };

// "." and the suffix.
static void DotExtension(const TCHAR *suffix, TCHAR (&extension)[ExtensionSize])
{
    extension[0] = '.';
    CopyOptionText(extension + 1, ExtensionSize - 1, suffix);
}

// Reads the licence file of the options, placed as a module name is; false,
// after the box that says why, when it cannot serve.
static bool ReadOptionsLicence(const ModuleOptions &options, const TCHAR *folder,
                               LicenceText *licence)
{
    TCHAR placed[ModuleFileNameSize];
    DWORD systemError = 0;
    LicenceFault fault = PlaceFileName(folder, options.licenceFile, placed)
                             ? ReadLicenceFile(placed, licence, &systemError)
                             : LicenceMissing;
    if (fault == LicenceRead)
        return true;
    ShowLicenceFault(fault, options.licenceFile, systemError);
    return false;
}

// The module as the options name, guard and head it; then the source in the
// editor when they ask for it.
static void WriteModuleWithOptions(const TCHAR *folder, const TCHAR *moduleName, int moduleType)
{
    ModuleOptions options;
    LoadModuleOptions(&options);
    LicenceText licence = {nullptr, 0, 0};
    if (options.licenceFile[0] && !ReadOptionsLicence(options, folder, &licence))
        return;
    TCHAR sourceExtension[ExtensionSize], headerExtension[ExtensionSize];
    DotExtension(moduleType == ModuleTypeC ? TEXT("c") : SourceSuffixText(options.sourceSuffix),
                 sourceExtension);
    DotExtension(moduleType == ModuleTypeC ? TEXT("h") : HeaderSuffixText(options.headerSuffix),
                 headerExtension);
    ModuleLayout layout = {sourceExtension, headerExtension, options.guard,
                           options.licenceFile[0] ? &licence : nullptr};
    TCHAR placedSource[ModuleFileNameSize], fullName[MAX_PATH];
    bool written = WriteAskedModule(folder, moduleName, layout, placedSource);
    DWORD length = written ? GetFullPathName(placedSource, MAX_PATH, fullName, nullptr) : 0;
    // The cursor on the empty line below the include.
    if (options.openInEditor && length && length < MAX_PATH)
        OpenInEditor(fullName, licence.lines + 3);
    FreeLicenceText(&licence);
}
#endif

void CreateModule(const TCHAR *startName)
{
    CurrentModuleType = LoadModuleType(ModuleTypeC);

    DialogAnswer answer;
    if (!AskNewModule(startName, &answer))
        return;

    CurrentModuleType = answer.selected[TypeCItem] ? ModuleTypeC : ModuleTypeCpp;
    SaveModuleType(CurrentModuleType);

    TCHAR folder[MAX_PATH];
    PanelFolder panel = GetPanelFolder(folder);
    if (panel == NoPanelFolder)
        folder[0] = '\0';
    // A full path needs no panel; any other name must not land elsewhere.
    const TCHAR *landing = panel == PanelFolderTooLong ? nullptr : folder;
#ifdef QUIMBRAL_MODULE_OPTIONS
    WriteModuleWithOptions(landing, answer.editText, CurrentModuleType);
#else
    TCHAR placedSource[ModuleFileNameSize];
    WriteAskedModule(landing, answer.editText, DefaultModuleLayout(CurrentModuleType),
                     placedSource);
#endif
}
