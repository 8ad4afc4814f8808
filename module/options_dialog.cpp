// The options dialog, for the hosts that open a plugin's configuration:
// suffixes and the guard chosen from lists, the licence file with its own
// history, the editor check box, the command-line prefix and the template
// set, "Built in" first and every set found after it. Its values
// stand in one column after the longest label of the language shown.
#include "file_names.h"
#include "host_port.h"
#include "licence_text.h"
#include "messages.h"
#include "module_options.h"
#include "template_sets.h"

#define MSG_TEXT(id) reinterpret_cast<const TCHAR *>(static_cast<uintptr_t>(id))

static const TCHAR HelpTopic[] = TEXT("Config");
static const TCHAR LicenceHistory[] = TEXT("quimbral_LicenceFile");

enum { OptionsItems = 16 };

// Items that the dialog reads back, its labels and its buttons.
enum {
    FrameItem = 0,
    SourceSuffixItem = 2,
    HeaderSuffixItem = 4,
    GuardItem = 6,
    LicenceFileItem = 8,
    OpenInEditorItem = 9,
    CommandPrefixItem = 11,
    TemplateItem = 13,
    OkItem = 14,
};

static const DWORD List = DialogDropDownList | DialogListNoAmpersand;

// Columns 30 and on are placed by LayOut; the frame and the licence field
// widen with them.
static const DialogItemTemplate OptionsDialog[OptionsItems] = {
    /* 0 */ {DialogDoubleBox, 3, 1, 60, 15, 0, 0, 0, 0, MSG_TEXT(MsgOptionsTitle)},
    /* 1 */ {DialogText, 5, 2, 0, 2, 0, 0, 0, 0, MSG_TEXT(MsgSourceSuffix)},
    /* 2 */ {DialogComboBox, 30, 2, 44, 2, 1, 0, List, 0, TEXT("")},
    /* 3 */ {DialogText, 5, 3, 0, 3, 0, 0, 0, 0, MSG_TEXT(MsgHeaderSuffix)},
    /* 4 */ {DialogComboBox, 30, 3, 44, 3, 0, 0, List, 0, TEXT("")},
    /* 5 */ {DialogText, 5, 4, 0, 4, 0, 0, 0, 0, MSG_TEXT(MsgGuardStyle)},
    /* 6 */ {DialogComboBox, 30, 4, 44, 4, 0, 0, List, 0, TEXT("")},
    /* 7 */ {DialogText, 5, 6, 0, 6, 0, 0, 0, 0, MSG_TEXT(MsgLicenceFile)},
    /* 8 */ {DialogEdit, 5, 7, 57, 7, 0, 0, DialogHistory, 0, TEXT("")},
    /* 9 */ {DialogCheckBox, 5, 9, 0, 9, 0, 0, 0, 0, MSG_TEXT(MsgOpenInEditor)},
    /* 10 */ {DialogText, 5, 11, 0, 11, 0, 0, 0, 0, MSG_TEXT(MsgCommandPrefix)},
    /* 11 */ {DialogEdit, 30, 11, 44, 11, 0, 0, 0, 0, TEXT("")},
    /* 12 */ {DialogText, 5, 12, 0, 12, 0, 0, 0, 0, MSG_TEXT(MsgTemplateSet)},
    /* 13 */ {DialogComboBox, 30, 12, 57, 12, 0, 0, List, 0, TEXT("")},
    /* 14 */ {DialogButton, 0, 14, 0, 14, 0, 0, DialogCenterGroup, 1, MSG_TEXT(MsgOkButton)},
    /* 15 */ {DialogButton, 0, 14, 0, 14, 0, 0, DialogCenterGroup, 0, MSG_TEXT(MsgCancelButton)},
};

// The labels in front of a value in the same row.
static const int ValueLabels[] = {MsgSourceSuffix, MsgHeaderSuffix, MsgGuardStyle,
                                  MsgCommandPrefix, MsgTemplateSet};

// The cells a label takes: its letters without the hotkey's '&'.
static int LabelWidth(const TCHAR *label)
{
    int width = 0;
    for (; *label; ++label)
        width += *label != '&';
    return width;
}

// Moves the values after the longest label, two cells apart, and widens
// the frame and the licence field as far as they go then; the template's
// list ends where the licence field does.
static void LayOut(DialogItemTemplate (&items)[OptionsItems], int *width, int *height)
{
    int valueColumn = 30;
    for (int id : ValueLabels) {
        int after = items[1].X1 + LabelWidth(GetMessageText(id)) + 2;
        if (after > valueColumn)
            valueColumn = after;
    }
    int shift = valueColumn - 30;
    static const int values[] = {SourceSuffixItem, HeaderSuffixItem, GuardItem, CommandPrefixItem};
    for (int item : values) {
        items[item].X1 += shift;
        items[item].X2 += shift;
    }
    items[FrameItem].X2 += shift;
    items[LicenceFileItem].X2 += shift;
    items[TemplateItem].X1 += shift;
    items[TemplateItem].X2 += shift;
    *width = items[FrameItem].X2 + 4;
    *height = items[FrameItem].Y2 + 2;
}

// The template choices: "Built in", then the sets found. The place of the
// set in force; a set stored but gone is said in a box, and counts as
// "Built in".
static int ListTemplateSets(const TCHAR *chosen, const TCHAR *(&choices)[MaxTemplateSets + 1],
                            int *count)
{
    static TemplateSets sets;
    FindTemplateSets(&sets);
    choices[0] = GetMessageText(MsgBuiltInTemplate);
    for (int i = 0; i < sets.count; ++i)
        choices[i + 1] = sets.names[i];
    *count = sets.count + 1;
    if (!chosen[0])
        return 0;
    int found = TemplateSetIndex(sets, chosen);
    if (found < 0)
        ShowFailure(OwnRefusal(MsgTemplateGone, chosen));
    return found + 1;
}

// The dialog with the options in it; false when it was not confirmed with
// OK, else the options as the user left them.
static bool ShowOptions(ModuleOptions *options)
{
    static const TCHAR *templates[MaxTemplateSets + 1];
    int templateCount = 0;
    int templateShown = ListTemplateSets(options->templateSet, templates, &templateCount);
    static const TCHAR *sourceSuffixes[SourceSuffixCount], *headerSuffixes[HeaderSuffixCount];
    static const TCHAR *guards[GuardStyleCount];
    for (int i = 0; i < SourceSuffixCount; ++i)
        sourceSuffixes[i] = SourceSuffixText(i);
    for (int i = 0; i < HeaderSuffixCount; ++i)
        headerSuffixes[i] = HeaderSuffixText(i);
    for (int i = 0; i < GuardStyleCount; ++i)
        guards[i] = GuardStyleText(i);

    DialogItemTemplate items[OptionsItems];
    for (int i = 0; i < OptionsItems; ++i)
        items[i] = OptionsDialog[i];
    int width, height;
    LayOut(items, &width, &height);
    items[SourceSuffixItem].Selected = options->sourceSuffix;
    items[HeaderSuffixItem].Selected = options->headerSuffix;
    items[GuardItem].Selected = options->guard;
    items[LicenceFileItem].Selected = reinterpret_cast<intptr_t>(LicenceHistory);
    items[LicenceFileItem].Text = options->licenceFile;
    items[OpenInEditorItem].Selected = options->openInEditor ? 1 : 0;
    items[CommandPrefixItem].Text = options->commandPrefix;
    items[TemplateItem].Selected = templateShown;

    // The texts are read into copies: the template's are the old ones.
    static ModuleOptions edited;
    edited = *options;
    DialogValues values = {};
    values.choices[SourceSuffixItem] = sourceSuffixes;
    values.choiceCount[SourceSuffixItem] = SourceSuffixCount;
    values.choices[HeaderSuffixItem] = headerSuffixes;
    values.choiceCount[HeaderSuffixItem] = HeaderSuffixCount;
    values.choices[GuardItem] = guards;
    values.choiceCount[GuardItem] = GuardStyleCount;
    values.text[LicenceFileItem] = edited.licenceFile;
    values.textSize[LicenceFileItem] = LicencePathSize;
    values.text[CommandPrefixItem] = edited.commandPrefix;
    values.textSize[CommandPrefixItem] = CommandPrefixSize;
    values.choices[TemplateItem] = templates;
    values.choiceCount[TemplateItem] = templateCount;
    if (!RunHostDialog(OptionsDialogId, items, OptionsItems, width, height, HelpTopic, &values) ||
        values.closedBy != OkItem)
        return false;
    edited.sourceSuffix = values.selected[SourceSuffixItem];
    edited.headerSuffix = values.selected[HeaderSuffixItem];
    edited.guard = values.selected[GuardItem];
    edited.openInEditor = values.selected[OpenInEditorItem] != 0;
    int chosen = values.selected[TemplateItem];
    CopyText(edited.templateSet, TemplateSetNameSize,
             chosen > 0 && chosen < templateCount ? templates[chosen] : TEXT(""));
    *options = edited;
    return true;
}

// True when the licence file can serve from the panel's folder as it is
// now (none set serves too); false after the box that says why: the command
// would refuse every module with it.
static bool LicenceServes(const TCHAR *licenceFile)
{
    static TCHAR folder[MAX_PATH];
    LicenceText text;
    CommandFailure failure;
    if (!licenceFile[0])
        return true;
    if (ReadTypedLicence(licenceFile, PanelLanding(folder), folder, &text, &failure))
        return true;
    ShowFailure(failure);
    return false;
}

bool EditModuleOptions(ModuleOptions *options)
{
    while (ShowOptions(options))
        if (HostTakesPrefix(options->commandPrefix) && LicenceServes(options->licenceFile))
            return true;
    return false;
}

bool ConfigureModuleOptions()
{
    static ModuleOptions options;
    LoadModuleOptions(&options);
    if (!EditModuleOptions(&options))
        return false;
    SaveModuleOptions(options);
    return true;
}
