#include "create_module.h"

#include "file_names.h"
#include "file_port.h"
#include "host_port.h"
#include "licence_text.h"
#include "message_boxes.h"
#include "messages.h"
#include "module_options.h"
#include "module_templates.h"
#include "module_writer.h"

#define MSG_TEXT(id) reinterpret_cast<const TCHAR *>(static_cast<uintptr_t>(id))

static const TCHAR NameHistory[] = TEXT("quimbral_LastModuleName");
static const TCHAR HelpTopic[] = TEXT("Contents");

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

// One command at a time: what a run works on lives here, not on the stack,
// which a few paths of PATH_MAX wide characters would fill.
struct CommandState {
    TCHAR name[DialogTextSize];
    TCHAR folder[MAX_PATH];
    ModuleOptions options;
    ModuleTemplates templates;
    ModuleFiles files;
    TCHAR shown[2][ModuleFileNameSize];  // the existing files, as the question names them
    TCHAR fullName[PortNameSize];
};
static CommandState Run;

// Shows the dialog for the current kind, the name field holding startName
// (empty: the host's last one); false when it was cancelled. The name typed
// is left in Run.name.
static bool AskNewModule(const TCHAR *startName)
{
    DialogItemTemplate templates[NewModuleDialogItems];
    for (int i = 0; i < NewModuleDialogItems; ++i)
        templates[i] = NewModuleDialog[i];
    templates[NameItem].Selected = reinterpret_cast<intptr_t>(NameHistory);
    templates[NameItem].Text = startName;
    templates[TypeCItem].Selected = CurrentModuleType == ModuleTypeC;
    templates[TypeCppItem].Selected = CurrentModuleType == ModuleTypeCpp;
    DialogValues values = {};
    values.text[NameItem] = Run.name;
    values.textSize[NameItem] = DialogTextSize;
    Run.name[0] = '\0';
    if (!RunHostDialog(NewModuleDialogId, templates, NewModuleDialogItems, DialogWidth,
                       DialogHeight, HelpTopic, &values))
        return false;
    CurrentModuleType = values.selected[TypeCItem] ? ModuleTypeC : ModuleTypeCpp;
    return true;
}

// True when nothing would be replaced, or the user agreed to replace it; the
// question names the files as typed, each last part as the folder lists it:
// where case does not count, foo.h is the Foo.h there, and the user is told
// so. *replaceable gets the files agreed to: a file that appears only after
// the question is not among them.
static bool MayWriteModule(const ModuleFiles &files, unsigned *replaceable)
{
    const TCHAR *existing[2];
    int count = 0;
    *replaceable = ReplaceNeither;
    if (PortFileExists(files.source.placed)) {
        existing[count] = ListedName(files.source, Run.shown[count]);
        ++count;
        *replaceable |= ReplaceSource;
    }
    if (PortFileExists(files.header.placed)) {
        existing[count] = ListedName(files.header, Run.shown[count]);
        ++count;
        *replaceable |= ReplaceHeader;
    }
    return count == 0 || AskReplaceFiles(existing, count);
}

enum { ExtensionSize = 8 };

// "." and the suffix.
static void DotExtension(const TCHAR *suffix, TCHAR (&extension)[ExtensionSize])
{
    extension[0] = '.';
    CopyText(extension + 1, ExtensionSize - 1, suffix);
}

// How a run ended.
enum RunEnd { ModuleWritten, FilesKept, RunFailed };

// Names, asks about and writes the module as the options say.
static RunEnd WriteModule(ModuleFolder where, CommandFailure *failure)
{
    const ModuleOptions &options = Run.options;
    LicenceText licence = {nullptr, 0, 0};
    if (options.licenceFile[0] &&
        !ReadTypedLicence(options.licenceFile, where, Run.folder, &licence, failure))
        return RunFailed;
    TemplateChoice skeleton =
        ReadModuleTemplates(options.templateSet, CurrentModuleType, &Run.templates, failure);
    if (skeleton == TemplateRefused)
        return RunFailed;
    bool isC = CurrentModuleType == ModuleTypeC;
    TCHAR sourceExtension[ExtensionSize], headerExtension[ExtensionSize];
    DotExtension(isC ? TEXT("c") : SourceSuffixText(options.sourceSuffix), sourceExtension);
    DotExtension(isC ? TEXT("h") : HeaderSuffixText(options.headerSuffix), headerExtension);
    ModuleLayout layout = {sourceExtension, headerExtension, options.guard,
                           options.licenceFile[0] ? &licence : nullptr,
                           skeleton == TemplateSkeleton ? &Run.templates : nullptr};
    if (options.dropsTypedSuffix)
        DropTypedSuffix(Run.name, sourceExtension, headerExtension);
    if (!NameModuleFiles(Run.name, sourceExtension, headerExtension, where, Run.folder,
                         &Run.files, failure))
        return RunFailed;
    unsigned replaceable = ReplaceNeither;
    if (!MayWriteModule(Run.files, &replaceable))
        return FilesKept;
    bool written = WriteModuleFiles(Run.name, layout, Run.files, replaceable, failure);
    ShowWrittenFile(TypedName(Run.files.source));
    return written ? ModuleWritten : RunFailed;
}

void CreateModule(const TCHAR *startName)
{
    CurrentModuleType = LoadModuleType(ModuleTypeC);
    if (!AskNewModule(startName))
        return;
    SaveModuleType(CurrentModuleType);

    LoadModuleOptions(&Run.options);
    ModuleFolder where = PanelLanding(Run.folder);
    CommandFailure failure = {0, TEXT(""), 0};
    RunEnd end = WriteModule(where, &failure);
    if (end == RunFailed)
        ShowFailure(failure);
    if (end != ModuleWritten)
        return;
    // The cursor on the line below the include: an empty one in the
    // built-in skeleton.
    if (Run.options.openInEditor && PortFullName(Run.files.source.placed, Run.fullName))
        OpenInEditor(Run.fullName, WrittenSourceCursorLine());
}
