// The options dialog of the 3.x build, reached from the host's plugins
// configuration: suffixes and the guard chosen from lists, the licence file
// with its own history, the editor check box and the command-line prefix.
#include "guids.h"
#include "host.h"
#include "options.h"
#include "../module/host_port.h"
#include "../module/message_boxes.h"
#include "../module/messages.h"

static const wchar_t HelpTopic[] = L"Config";
static const wchar_t LicenceHistory[] = L"quimbral_LicenceFile";

// The frame spans columns 3 to 60 and rows 1 to 14 of this size, which leaves three columns and
// one row free on each side.
enum { OptionsWidth = 64, OptionsHeight = 16, OptionsItems = 14 };

// Items that the dialog reads back, and its buttons.
enum {
    // Each value is the index of its row in the table of BuildItems, and the host's messages
    // address items by it. A row added or removed there shifts those after it, and these must
    // follow.
    SourceSuffixItem = 2,
    HeaderSuffixItem = 4,
    GuardItem = 6,
    LicenceFileItem = 8,
    OpenInEditorItem = 9,
    CommandPrefixItem = 11,
    OkItem = 12,
};

// The counts passed to FillChoices must not exceed this, since it writes that many entries.
enum { MaxChoices = 4 };

// A combo box's list, alive until the dialog is freed.
struct ChoiceList {
    FarListItem items[MaxChoices];
    // Points into items of this same object, so a copied ChoiceList would still refer to the
    // original's entries.
    FarList list;
};

// text gives the wording for an index from 0 to count - 1, so a position in the list and the
// stored option value are the same number; ReadChoice relies on that.
static void FillChoices(ChoiceList *choices, const wchar_t *(*text)(int), int count, int chosen)
{
    for (int i = 0; i < count; ++i)
        choices->items[i] = {i == chosen ? LIF_SELECTED : LIF_NONE, text(i), 0, 0};
    choices->list = {sizeof(FarList), static_cast<size_t>(count), choices->items};
}

static FarDialogItem Item(FARDIALOGITEMTYPES type, intptr_t x1, intptr_t y1, intptr_t x2,
                          intptr_t y2, FARDIALOGITEMFLAGS flags, const wchar_t *text)
{
    FarDialogItem item = {};
    item.Type = type;
    item.X1 = x1;
    item.Y1 = y1;
    item.X2 = x2;
    item.Y2 = y2;
    item.Flags = flags;
    item.Data = text;
    return item;
}

static const wchar_t *Text(int id)
{
    return GetMessageText(id);
}

// The items for the options, their lists in choices.
static void BuildItems(const ModuleOptions &options, ChoiceList (&choices)[3],
                       FarDialogItem (&items)[OptionsItems])
{
    FillChoices(&choices[0], SourceSuffixText, SourceSuffixCount, options.sourceSuffix);
    FillChoices(&choices[1], HeaderSuffixText, HeaderSuffixCount, options.headerSuffix);
    FillChoices(&choices[2], GuardStyleText, GuardStyleCount, options.guard);
    // A drop-down list takes no typed text, so its position alone is enough to read the answer.
    const FARDIALOGITEMFLAGS list = DIF_DROPDOWNLIST | DIF_LISTNOAMPERSAND;
    // The host centres the buttons of one row as a group, so their column 0 in the table is no
    // real position.
    const FARDIALOGITEMFLAGS button = DIF_CENTERGROUP;
    const FarDialogItem table[OptionsItems] = {
        /* 0 */ Item(DI_DOUBLEBOX, 3, 1, 60, 14, 0, Text(MsgOptionsTitle)),
        /* 1 */ Item(DI_TEXT, 5, 2, 0, 2, 0, Text(MsgSourceSuffix)),
        /* 2 */ Item(DI_COMBOBOX, 30, 2, 44, 2, list | DIF_FOCUS, SourceSuffixText(options.sourceSuffix)),
        /* 3 */ Item(DI_TEXT, 5, 3, 0, 3, 0, Text(MsgHeaderSuffix)),
        /* 4 */ Item(DI_COMBOBOX, 30, 3, 44, 3, list, HeaderSuffixText(options.headerSuffix)),
        /* 5 */ Item(DI_TEXT, 5, 4, 0, 4, 0, Text(MsgGuardStyle)),
        /* 6 */ Item(DI_COMBOBOX, 30, 4, 44, 4, list, GuardStyleText(options.guard)),
        /* 7 */ Item(DI_TEXT, 5, 6, 0, 6, 0, Text(MsgLicenceFile)),
        /* 8 */ Item(DI_EDIT, 5, 7, 57, 7, DIF_HISTORY, options.licenceFile),
        /* 9 */ Item(DI_CHECKBOX, 5, 9, 0, 9, 0, Text(MsgOpenInEditor)),
        /* 10 */ Item(DI_TEXT, 5, 11, 0, 11, 0, Text(MsgCommandPrefix)),
        /* 11 */ Item(DI_EDIT, 30, 11, 44, 11, 0, options.commandPrefix),
        /* 12 */ Item(DI_BUTTON, 0, 13, 0, 13, button | DIF_DEFAULTBUTTON, Text(MsgOkButton)),
        /* 13 */ Item(DI_BUTTON, 0, 13, 0, 13, button, Text(MsgCancelButton)),
    };
    for (int i = 0; i < OptionsItems; ++i)
        items[i] = table[i];
    items[SourceSuffixItem].ListItems = &choices[0].list;
    items[HeaderSuffixItem].ListItems = &choices[1].list;
    items[GuardItem].ListItems = &choices[2].list;
    items[LicenceFileItem].History = LicenceHistory;
    // One less than the buffer, which leaves room for the terminating zero when ReadText copies
    // the text back.
    items[LicenceFileItem].MaxLength = LicencePathSize - 1;
    items[OpenInEditorItem].Selected = options.openInEditor ? 1 : 0;
    items[CommandPrefixItem].MaxLength = CommandPrefixSize - 1;
}

// A combo box's choice, or the one it had when the host gives none in range.
static int ReadChoice(HANDLE dialog, int item, int count, int before)
{
    intptr_t choice = HostStartupInfo.SendDlgMessage(dialog, DM_LISTGETCURPOS, item, nullptr);
    return choice >= 0 && choice < count ? static_cast<int>(choice) : before;
}

static void ReadText(HANDLE dialog, int item, wchar_t *text, int size)
{
    const wchar_t *typed = reinterpret_cast<const wchar_t *>(
        HostStartupInfo.SendDlgMessage(dialog, DM_GETCONSTTEXTPTR, item, nullptr));
    // typed points to the host's own text, so it is copied while the dialog still exists; a null
    // pointer counts as an empty field.
    CopyOptionText(text, size, typed ? typed : L"");
}

static void ReadOptions(HANDLE dialog, ModuleOptions *options)
{
    options->sourceSuffix = ReadChoice(dialog, SourceSuffixItem, SourceSuffixCount,
                                       options->sourceSuffix);
    options->headerSuffix = ReadChoice(dialog, HeaderSuffixItem, HeaderSuffixCount,
                                       options->headerSuffix);
    options->guard = ReadChoice(dialog, GuardItem, GuardStyleCount, options->guard);
    ReadText(dialog, LicenceFileItem, options->licenceFile, LicencePathSize);
    options->openInEditor =
        HostStartupInfo.SendDlgMessage(dialog, DM_GETCHECK, OpenInEditorItem, nullptr) ==
        BSTATE_CHECKED;
    ReadText(dialog, CommandPrefixItem, options->commandPrefix, CommandPrefixSize);
}

// Shows the dialog with the options; false when it was not confirmed, else
// the options as the user left them.
static bool EditOptions(ModuleOptions *options)
{
    if (!HostStartupInfo.DialogInit)
        return false;
    // Both arrays outlast the dialog, as they must: the items point into choices.
    ChoiceList choices[3];
    FarDialogItem items[OptionsItems];
    BuildItems(*options, choices, items);
    HANDLE dialog = HostStartupInfo.DialogInit(&PluginGuid, &OptionsDialogGuid, -1, -1,
                                               OptionsWidth, OptionsHeight, HelpTopic, items,
                                               OptionsItems, 0, FDLG_NONE, nullptr, nullptr);
    if (dialog == INVALID_HANDLE_VALUE)
        return false;
    // DialogRun returns the index of the item that closed the dialog: 12 for OK, 13 for Cancel, a
    // negative number for Esc. Only 12 confirms.
    bool confirmed = HostStartupInfo.DialogRun(dialog) == OkItem;
    // The answers are asked of the live dialog, so this comes before DialogFree; after a cancel
    // the options stay as they were.
    if (confirmed)
        ReadOptions(dialog, options);
    HostStartupInfo.DialogFree(dialog);
    return confirmed;
}

bool ConfigureModuleOptions()
{
    ModuleOptions options;
    LoadModuleOptions(&options);
    // ReadOptions leaves the user's entries in options, so after a refused prefix such as "a:b"
    // the dialog returns with that prefix and the other changes still in it. Saving waits until
    // the prefix passes, as an empty one does; cancelling in any round stores nothing.
    while (EditOptions(&options)) {
        PrefixFault fault = CheckCommandPrefix(options.commandPrefix);
        if (fault == PrefixFine) {
            SaveModuleOptions(options);
            return true;
        }
        ShowPrefixFault(fault, options.commandPrefix);
    }
    return false;
}
