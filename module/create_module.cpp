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

// Items that the command reads back after the dialog, and its line.
enum { NameItem = 1, TypeCItem = 3, TypeCppItem = 4, FilesLineItem = 5 };

static const DialogItemTemplate NewModuleDialog[NewModuleDialogItems] = {
    /* 0 */ {DialogDoubleBox, 0, 0, 50, 6, 0, 0, 0, 0, MSG_TEXT(MsgDialogTitle)},
    /* 1 */ {DialogEdit, 2, 1, 48, 0, 1, 0, DialogHistory | DialogUseLastHistory, 0, TEXT("")},
    /* 2 */ {DialogSingleBox, 2, 3, 35, 5, 0, 0, 0, 0, MSG_TEXT(MsgTypeGroup)},
    /* 3 */ {DialogRadioButton, 4, 4, 0, 0, 0, 0, DialogGroup, 0, MSG_TEXT(MsgTypeC)},
    /* 4 */ {DialogRadioButton, 14, 4, 0, 0, 0, 0, 0, 0, MSG_TEXT(MsgTypeCpp)},
    /* 5 */ {DialogText, 2, 2, 48, 2, 0, 0, 0, 0, TEXT("")},
};

int CurrentModuleType;

enum { ExtensionSize = 8 };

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
    ModuleFolder where;
    TCHAR sourceExtension[ExtensionSize], headerExtension[ExtensionSize];
    // The dialog let itself close with Run.name and the kind: Run.files are
    // theirs, judged a moment before.
    bool judgedAsClosed;
};
static CommandState Run;

// "." and the suffix.
static void DotExtension(const TCHAR *suffix, TCHAR (&extension)[ExtensionSize])
{
    extension[0] = '.';
    CopyText(extension + 1, ExtensionSize - 1, suffix);
}

// The kind the dialog's radio buttons stand for: C only when C is chosen.
static int ChosenKind(const DialogValues &values)
{
    return values.selected[TypeCItem] ? ModuleTypeC : ModuleTypeCpp;
}

// The kind's extensions in Run, and Run.name without a suffix of theirs
// typed after it.
static void TakeKind(int kind)
{
    const ModuleOptions &options = Run.options;
    bool isC = kind == ModuleTypeC;
    DotExtension(isC ? TEXT("c") : SourceSuffixText(options.sourceSuffix), Run.sourceExtension);
    DotExtension(isC ? TEXT("h") : HeaderSuffixText(options.headerSuffix), Run.headerExtension);
    if (options.dropsTypedSuffix)
        DropTypedSuffix(Run.name, Run.sourceExtension, Run.headerExtension);
}

// What Run.name and the kind taken would make, by the rule the writer goes
// by: Run.files named.
static NameVerdict JudgeTakenName()
{
    return JudgeModuleFiles(Run.name, Run.sourceExtension, Run.headerExtension, Run.where,
                            Run.folder, &Run.files);
}

static NameVerdict JudgeModule(int kind)
{
    TakeKind(kind);
    return JudgeTakenName();
}

#ifdef UNICODE
static const TCHAR FilesArrow[] = TEXT("\x2192 ");
#else
static const TCHAR FilesArrow[] = TEXT("-> ");
#endif

// The dialog's line: the two files, or why the name makes none.
static void DescribeModule(const DialogValues &now, TCHAR *line, int size)
{
    NameVerdict verdict = JudgeModule(ChosenKind(now));
    const TCHAR *values[3] = {FilesArrow, TypedName(Run.files.source),
                              TypedName(Run.files.header)};
    if (verdict.refusal == NameFits) {
        FillText(line, size, TEXT("%s%s, %s"), values, 3);
        return;
    }
    CommandFailure failure = VerdictFailure(verdict);
    values[0] = FailureText(failure);
    values[1] = failure.subject;
    // The name itself stands above the line; a file or a folder is named.
    bool named = verdict.refusal == NameTooLong || verdict.refusal == NameFolderMissing;
    FillText(line, size, named ? TEXT("%s %s") : TEXT("%s"), values, named ? 2 : 1);
}

// A missing folder is made when the user agrees; true once it is there.
static bool AgreedFolderMade(const NameVerdict &verdict)
{
    if (!AskCreateFolder(verdict.subject))
        return false;
    CommandFailure failure = {0, TEXT(""), 0};
    if (MakeModuleFolders(Run.files.source, &failure))
        return true;
    ShowFailure(failure);
    return false;
}

// The name is checked as the dialog closes, so that a refused one can be
// mended where it was typed.
static bool MayCloseWith(const DialogValues &now)
{
    NameVerdict verdict = JudgeModule(ChosenKind(now));
    if (verdict.refusal == NameFits ||
        (verdict.refusal == NameFolderMissing && AgreedFolderMade(verdict))) {
        Run.judgedAsClosed = true;
        return true;
    }
    if (verdict.refusal != NameFolderMissing)
        ShowFailure(VerdictFailure(verdict));
    return false;
}

static const DialogWatch NewModuleWatch = {FilesLineItem, DescribeModule, MayCloseWith, NameItem};

// Shows the dialog for the current kind, the name field holding startName
// (empty: the host's last one); false when it was cancelled. The name typed
// is left in Run.name.
static bool AskNewModule(const TCHAR *startName)
{
    DialogItemTemplate templates[NewModuleDialogItems];
    bool watched = HostWatchesDialogs();
    int count = watched ? NewModuleDialogItems : PlainDialogItems;
    for (int i = 0; i < count; ++i)
        templates[i] = NewModuleDialog[i];
    templates[NameItem].Selected = reinterpret_cast<intptr_t>(NameHistory);
    templates[NameItem].Text = startName;
    templates[TypeCItem].Selected = CurrentModuleType == ModuleTypeC;
    templates[TypeCppItem].Selected = CurrentModuleType == ModuleTypeCpp;
    DialogValues values = {};
    values.text[NameItem] = Run.name;
    values.textSize[NameItem] = DialogTextSize;
    values.watch = watched ? &NewModuleWatch : nullptr;
    Run.name[0] = '\0';
    Run.judgedAsClosed = false;
    if (!RunHostDialog(NewModuleDialogId, templates, count, DialogWidth, DialogHeight, HelpTopic,
                       &values))
        return false;
    CurrentModuleType = ChosenKind(values);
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

// How a run ended.
enum RunEnd { ModuleWritten, FilesKept, RunFailed };

// Names, asks about and writes the module as the options say.
static RunEnd WriteModule(CommandFailure *failure)
{
    const ModuleOptions &options = Run.options;
    LicenceText licence = {nullptr, 0, 0};
    if (options.licenceFile[0] &&
        !ReadTypedLicence(options.licenceFile, Run.where, Run.folder, &licence, failure))
        return RunFailed;
    TemplateChoice skeleton =
        ReadModuleTemplates(options.templateSet, CurrentModuleType, &Run.templates, failure);
    if (skeleton == TemplateRefused)
        return RunFailed;
    TakeKind(CurrentModuleType);
    // Judged here only where no close check did it: what the disk says
    // since is for the writing to tell.
    if (!Run.judgedAsClosed) {
        NameVerdict verdict = JudgeTakenName();
        if (verdict.refusal != NameFits) {
            *failure = VerdictFailure(verdict);
            return RunFailed;
        }
    }
    ModuleLayout layout = {Run.sourceExtension, Run.headerExtension, options.guard,
                           options.licenceFile[0] ? &licence : nullptr,
                           skeleton == TemplateSkeleton ? &Run.templates : nullptr};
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
    // Before the dialog, whose line names the files as the options and the
    // panel make them.
    LoadModuleOptions(&Run.options);
    Run.where = PanelLanding(Run.folder);
    if (!AskNewModule(startName))
        return;
    SaveModuleType(CurrentModuleType);

    CommandFailure failure = {0, TEXT(""), 0};
    RunEnd end = WriteModule(&failure);
    if (end == RunFailed)
        ShowFailure(failure);
    if (end != ModuleWritten)
        return;
    // The cursor on the line below the include: an empty one in the
    // built-in skeleton.
    if (Run.options.openInEditor && PortFullName(Run.files.source.placed, Run.fullName))
        OpenInEditor(Run.fullName, WrittenSourceCursorLine());
}
