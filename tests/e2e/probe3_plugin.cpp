// A native 3.x plugin that reports what the host hands it and does one
// round of every service a command needs, for the tests of the host's 3.x
// side (built for x86 and x64 alike). Every call appends a line in UTF-8 to
// probe3.log in the current folder.
//
// Its first menu entry opens a dialog (title from message 2, a name field
// with a history, a radio group preset from the stored kind), reads the
// result back, stores the kind, and creates "<name>.txt" in the active
// panel's folder with the cursor put on it, or shows a warning box when that
// fails. The second entry opens a panel. PROBE3_GLOBAL=untitled leaves the
// title out of GlobalInfo, PROBE3_GLOBAL=future asks for a host too new;
// PROBE3_DIALOG=manual gives the name field DIF_MANUALADDHISTORY,
// PROBE3_DIALOG=default makes the frame the default button; PROBE3_SETTINGS=
// unfreed leaves out the SCTL_FREE after storing the kind.
//
// It has a configuration line and ConfigureW: an options dialog with check
// boxes, combo boxes, an edit, texts, a separator and centred buttons, read
// back through SendDlgMessage (PROBE3_CONFIG=preset sets a check and a
// choice through it before the dialog runs, PROBE3_CONFIG=stray starts a
// check box at 85, PROBE3_CONFIG=edit opens f.txt in the editor after it). Its command-line prefixes are "probe" and "pq"
// (PROBE3_PREFIX replaces them, PROBE3_FULLCMDLINE=1 asks for the whole
// line); the text after the prefix is a command: "dialog" opens the menu's
// dialog, "edit PATH" opens PATH in the editor as a window of its own (and
// shows a box over it with PROBE3_EDIT=box; in UTF-8, or in the code page
// PROBE3_CODEPAGE gives, "default" for CP_DEFAULT), "editdel PATH" the same with
// the file deleted on close, "twice PATH" opens it twice, "modal PATH" in a
// modal editor, "error PATH" fails to create PATH and shows the system's
// error text, "errortitle" shows a title alone with error 5.
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "api/far3_api.h"

namespace {

// {6D1A6B8E-3C2F-4E11-9A57-0B4C2D9E7F10}
const GUID PluginGuid = {0x6d1a6b8e, 0x3c2f, 0x4e11, {0x9a, 0x57, 0x0b, 0x4c, 0x2d, 0x9e, 0x7f, 0x10}};
// The index ties things together: entry i here goes with MenuTexts[i] in GetPluginInfoW, and OpenW
// turns the GUID it receives back into that index. Reordering one array without the other would
// start the wrong action.
const GUID MenuGuids[2] = {
    {0x6d1a6b8e, 0x3c2f, 0x4e11, {0x9a, 0x57, 0x0b, 0x4c, 0x2d, 0x9e, 0x7f, 0x11}},
    {0x6d1a6b8e, 0x3c2f, 0x4e11, {0x9a, 0x57, 0x0b, 0x4c, 0x2d, 0x9e, 0x7f, 0x12}},
};
const GUID DialogGuid = {0x6d1a6b8e, 0x3c2f, 0x4e11, {0x9a, 0x57, 0x0b, 0x4c, 0x2d, 0x9e, 0x7f, 0x13}};
// Serves two boxes: the one ShowWarning shows and the one RunCommand puts over the editor.
const GUID WarningGuid = {0x6d1a6b8e, 0x3c2f, 0x4e11, {0x9a, 0x57, 0x0b, 0x4c, 0x2d, 0x9e, 0x7f, 0x14}};
const GUID ConfigGuid = {0x6d1a6b8e, 0x3c2f, 0x4e11, {0x9a, 0x57, 0x0b, 0x4c, 0x2d, 0x9e, 0x7f, 0x15}};
const GUID OptionsGuid = {0x6d1a6b8e, 0x3c2f, 0x4e11, {0x9a, 0x57, 0x0b, 0x4c, 0x2d, 0x9e, 0x7f, 0x16}};
const GUID ErrorGuid = {0x6d1a6b8e, 0x3c2f, 0x4e11, {0x9a, 0x57, 0x0b, 0x4c, 0x2d, 0x9e, 0x7f, 0x17}};

// These values are passed to GetMsg as message numbers, counted from 0, so their order must match
// the order of the texts in the language file.
enum { MsgMenuDialog, MsgMenuPanel, MsgDialogTitle, MsgKindTitle, MsgErrorTitle, MsgCannotCreate, MsgOk };

// Filled by SetStartupInfoW. Msg, the settings, panel, dialog and editor helpers all call through
// it, so none of them may run earlier; GetGlobalInfoW gets by with Log and Variant, which do not
// touch it.
PluginStartupInfo Host;
FarStandardFunctions HostFunctions;
// Static, because GetPluginInfoW hands out a pointer to this array that has to stay good after it
// returns.
const wchar_t *MenuTexts[2];
const wchar_t *const ConfigTexts[1] = {L"Probe options"};
// Owns the characters behind CommandPrefix. A later GetPluginInfoW rebuilds the string, so a
// pointer handed out before that must no longer be used.
std::wstring Prefixes;
// An arbitrary non-null value that tells the host a panel was opened. Nothing here dereferences
// it.
HANDLE const PanelHandle = reinterpret_cast<HANDLE>(0x1234);

// Gives "(null)" for a null pointer, so that the log tells a missing text from an empty one.
std::string Utf8(const wchar_t *text)
{
    if (text == nullptr)
        return "(null)";
    char buffer[2048];
    // A length of -1 converts up to and including the terminating NUL, which is counted too: "abc"
    // gives 4, hence the length - 1 below. Text that needs more than 2048 bytes with its NUL makes
    // the call return 0 and comes out empty.
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof(buffer), nullptr, nullptr);
    return length > 0 ? std::string(buffer, length - 1) : std::string();
}

// Declared apart from its definition to carry the attribute, which lets the compiler check the
// arguments against the format string.
void Log(const char *format, ...) __attribute__((format(printf, 1, 2)));

void Log(const char *format, ...)
{
    // Opened and closed on every call, so each line has left the process's buffers before the next
    // host call. Binary mode keeps '\n' a single byte. If the file can't be opened the line is
    // dropped and the plugin carries on.
    FILE *log = fopen("probe3.log", "ab");
    if (!log)
        return;
    va_list arguments;
    va_start(arguments, format);
    vfprintf(log, format, arguments);
    va_end(arguments);
    fputc('\n', log);
    fclose(log);
}

const wchar_t *Msg(int id)
{
    return Host.GetMsg(&PluginGuid, id);
}

// An exact, case-sensitive match; an unset variable matches no name.
bool Variant(const char *variable, const char *name)
{
    const char *value = getenv(variable);
    return value && strcmp(value, name) == 0;
}

// ---- settings ----

HANDLE OpenSettings()
{
    // There is no settings object yet, so the create call goes to INVALID_HANDLE_VALUE and the new
    // handle comes back in the record. Failure is turned into nullptr, which is what callers test
    // for. On success the caller has to release the handle with SCTL_FREE.
    FarSettingsCreate create = {sizeof(create), PluginGuid, INVALID_HANDLE_VALUE};
    if (!Host.SettingsControl(INVALID_HANDLE_VALUE, SCTL_CREATE, PSL_ROAMING, &create))
        return nullptr;
    return create.Handle;
}

// Used for reading and writing alike, so both address the same value: "Kind" in the root, as a
// 64-bit number.
FarSettingsItem KindItem()
{
    FarSettingsItem item;
    memset(&item, 0, sizeof(item));
    item.StructSize = sizeof(item);
    item.Root = FSSF_ROOT;
    item.Name = L"Kind";
    item.Type = FST_QWORD;
    return item;
}

// -1 when nothing is stored.
long long StoredKind()
{
    HANDLE settings = OpenSettings();
    if (!settings)
        return -1;
    FarSettingsItem item = KindItem();
    long long kind = Host.SettingsControl(settings, SCTL_GET, 0, &item) ? (long long)item.Number : -1;
    // A second read with a record size of 0, made just to log how the host answers it. The kind
    // returned is the one from the first read.
    FarSettingsItem unsized = KindItem();
    unsized.StructSize = 0;
    Log("settings get=%lld unsized=%d", kind, (int)Host.SettingsControl(settings, SCTL_GET, 0, &unsized));
    Host.SettingsControl(settings, SCTL_FREE, 0, nullptr);
    return kind;
}

void StoreKind(unsigned long long kind)
{
    HANDLE settings = OpenSettings();
    if (!settings)
        return;
    FarSettingsItem item = KindItem();
    item.Number = kind;
    // The store itself happens while the arguments of Log are evaluated, so dropping this line
    // would drop the write as well.
    Log("settings set=%llu result=%d", kind, (int)Host.SettingsControl(settings, SCTL_SET, 0, &item));
    if (!Variant("PROBE3_SETTINGS", "unfreed"))
        Host.SettingsControl(settings, SCTL_FREE, 0, nullptr);
}

// ---- the panel ----

std::wstring PanelFolder()
{
    // The usual two-step query: without a buffer the call returns the size needed, and the second
    // call fills a buffer of that size.
    intptr_t size = Host.PanelControl(PANEL_ACTIVE, FCTL_GETPANELDIRECTORY, 0, nullptr);
    std::string buffer(size > 0 ? size : 0, '\0');
    FarPanelDirectory *directory = reinterpret_cast<FarPanelDirectory *>(&buffer[0]);
    // Catches zero, negative and too small sizes before the record is written to; the folder is
    // then reported as empty.
    if (size < (intptr_t)sizeof(*directory))
        return L"";
    directory->StructSize = sizeof(*directory);
    Host.PanelControl(PANEL_ACTIVE, FCTL_GETPANELDIRECTORY, size, directory);
    // Name points to host-filled data that may lie in the local buffer, so it is copied into the
    // returned string before the buffer goes away.
    return directory->Name ? directory->Name : L"";
}

// Rereads the panel, then walks its items until one has exactly this name, and redraws with that
// item as the current one. If none matches, the cursor is left alone and the miss is logged.
void PutCursorOn(const std::wstring &name)
{
    // The file has only just been created, so the panel's list has to be refreshed before it can
    // be searched.
    Host.PanelControl(PANEL_ACTIVE, FCTL_UPDATEPANEL, 1, nullptr);
    // Zeroed so that ItemsNumber stays 0 and the loop is skipped if the host does not fill the
    // record.
    PanelInfo info;
    memset(&info, 0, sizeof(info));
    info.StructSize = sizeof(info);
    Host.PanelControl(PANEL_ACTIVE, FCTL_GETPANELINFO, 0, &info);
    for (size_t i = 0; i < info.ItemsNumber; ++i) {
        // With no item buffer the first call just reports the size. It differs from item to item,
        // because the names are stored along with the record, so it is asked for on each round.
        FarGetPluginPanelItem request = {sizeof(request), 0, nullptr};
        size_t size = Host.PanelControl(PANEL_ACTIVE, FCTL_GETPANELITEM, i, &request);
        std::string buffer(size, '\0');
        request.Size = size;
        request.Item = reinterpret_cast<PluginPanelItem *>(&buffer[0]);
        Host.PanelControl(PANEL_ACTIVE, FCTL_GETPANELITEM, i, &request);
        if (request.Item->FileName && name == request.Item->FileName) {
            PanelRedrawInfo redraw = {sizeof(redraw), i, 0};
            Host.PanelControl(PANEL_ACTIVE, FCTL_REDRAWPANEL, 0, &redraw);
            Log("cursor index=%u of=%u", (unsigned)i, (unsigned)info.ItemsNumber);
            return;
        }
    }
    Log("cursor not found");
}

// ---- the command ----

void ShowWarning(const std::wstring &name)
{
    // The first text is the title and the last the button, as the final 1 in the call says. The
    // line "\x02" is drawn as a separator, not as text.
    const wchar_t *items[] = {Msg(MsgErrorTitle), Msg(MsgCannotCreate), L"\x02", name.c_str(),
                              Msg(MsgOk)};
    intptr_t pressed = Host.Message(&PluginGuid, &WarningGuid, FMSG_WARNING | FMSG_LEFTALIGN,
                                    L"Contents", items, 5, 1);
    Log("warning result=%d", (int)pressed);
}

void CreateNamedFile(const std::wstring &name)
{
    std::wstring folder = PanelFolder();
    Log("panel folder=%s", Utf8(folder.c_str()).c_str());
    std::wstring file = name + L".txt";
    // CREATE_ALWAYS empties a file that already has this name, so an existing file is no error and
    // no warning appears for it.
    HANDLE created = CreateFileW((folder + L"\\" + file).c_str(), GENERIC_WRITE, 0, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
        ShowWarning(file);
        return;
    }
    // Closed before the panel is reread, as the share mode of 0 keeps others from opening the file
    // while this handle is open.
    CloseHandle(created);
    PutCursorOn(file);
}

// Zeroing the record leaves the fields that depend on the type, such as Selected, History and
// ListItems, empty; callers set them afterwards on the array element.
FarDialogItem Item(FARDIALOGITEMTYPES type, int x1, int y1, int x2, int y2, const wchar_t *data,
                   FARDIALOGITEMFLAGS flags)
{
    FarDialogItem item;
    memset(&item, 0, sizeof(item));
    item.Type = type;
    item.X1 = x1, item.Y1 = y1, item.X2 = x2, item.Y2 = y2;
    item.Data = data;
    item.Flags = flags;
    return item;
}

void RunDialog()
{
    long long kind = StoredKind();
    // The position in this array is the item's number in every dialog message below: 1 is the name
    // field, 3 and 4 are the radio buttons. Moving an item means changing those numbers too.
    FarDialogItem items[] = {
        Item(DI_DOUBLEBOX, 0, 0, 50, 6, Msg(MsgDialogTitle), DIF_NONE),
        Item(DI_EDIT, 2, 1, 47, 1, L"", DIF_HISTORY | DIF_USELASTHISTORY | DIF_FOCUS),
        Item(DI_SINGLEBOX, 2, 3, 35, 5, Msg(MsgKindTitle), DIF_NONE),
        Item(DI_RADIOBUTTON, 4, 4, 0, 4, L"&C", DIF_GROUP),
        Item(DI_RADIOBUTTON, 14, 4, 0, 4, L"C&++", DIF_NONE),
    };
    items[1].History = L"probe3_names";
    if (Variant("PROBE3_DIALOG", "manual"))
        items[1].Flags |= DIF_MANUALADDHISTORY;
    if (Variant("PROBE3_DIALOG", "default"))
        items[0].Flags |= DIF_DEFAULTBUTTON;
    // Only a stored 1 picks the second button. Nothing stored (-1), 0 or an unexpected number all
    // fall to the first, so exactly one button starts selected.
    items[3].Selected = kind != 1;
    items[4].Selected = kind == 1;
    HANDLE dialog = Host.DialogInit(&PluginGuid, &DialogGuid, -1, -1, 51, 7, L"Contents", items, 5, 0,
                                    FDLG_NONE, nullptr, nullptr);
    if (dialog == INVALID_HANDLE_VALUE) {
        Log("dialog init failed");
        return;
    }
    intptr_t result = Host.DialogRun(dialog);
    // The pointer belongs to the dialog, so the text is copied to a string before DialogFree.
    const wchar_t *name = reinterpret_cast<const wchar_t *>(
        Host.SendDlgMessage(dialog, DM_GETCONSTTEXTPTR, 1, nullptr));
    std::wstring typed = name ? name : L"";
    wchar_t buffer[64] = L"";
    // The limit of 63 leaves room for the NUL in the 64-character buffer. The same text is thus
    // read in two ways, and the length is asked for separately with a null record, so the log can
    // compare them.
    FarDialogItemData data = {sizeof(data), 63, buffer};
    intptr_t length = Host.SendDlgMessage(dialog, DM_GETTEXT, 1, nullptr);
    Host.SendDlgMessage(dialog, DM_GETTEXT, 1, &data);
    int checkC = (int)Host.SendDlgMessage(dialog, DM_GETCHECK, 3, nullptr);
    int checkCpp = (int)Host.SendDlgMessage(dialog, DM_GETCHECK, 4, nullptr);
    Host.DialogFree(dialog);
    // The last pair comes from the plugin's own array, not from messages, and shows whether the
    // host wrote the final state back into it.
    Log("dialog result=%d name=%s length=%d text=%s checks=%d,%d array=%d,%d", (int)result,
        Utf8(typed.c_str()).c_str(), (int)length, Utf8(buffer).c_str(), checkC, checkCpp,
        (int)items[3].Selected, (int)items[4].Selected);
    // A negative result means cancelled: nothing is stored or created. 0 has to pass, since it is
    // the frame's number and the frame can be the default button.
    if (result < 0)
        return;
    StoreKind(checkCpp == BSTATE_CHECKED ? 1 : 0);
    CreateNamedFile(typed);
}

// ---- the options ----

const char *GuidName(const GUID *guid)
{
    // Lets the log tell a GUID of all zeros from a null pointer, two different ways for a host to
    // say "none".
    static const GUID zero = {};
    if (guid == nullptr)
        return "null";
    if (memcmp(guid, &ConfigGuid, sizeof(GUID)) == 0)
        return "config";
    if (memcmp(guid, &MenuGuids[0], sizeof(GUID)) == 0)
        return "menu0";
    if (memcmp(guid, &MenuGuids[1], sizeof(GUID)) == 0)
        return "menu1";
    return memcmp(guid, &zero, sizeof(GUID)) == 0 ? "zero" : "other";
}

// Returns a copy, so the result outlives the dialog; a null answer shows up as "(null)".
std::string TextOf(HANDLE dialog, int item)
{
    return Utf8(reinterpret_cast<const wchar_t *>(Host.SendDlgMessage(dialog, DM_GETCONSTTEXTPTR, item, nullptr)));
}

intptr_t RunOptions()
{
    // Beta is marked selected, so the list starts at position 1. The lists and their items are
    // referred to by pointer and must live until the dialog is freed.
    FarListItem kinds[3] = {{LIF_NONE, L"Alpha", 0, 0}, {LIF_SELECTED, L"Beta", 0, 0}, {LIF_NONE, L"Gamma", 0, 0}};
    FarList kindList = {sizeof(FarList), 3, kinds};
    FarListItem frees[2] = {{LIF_NONE, L"one", 0, 0}, {LIF_NONE, L"two", 0, 0}};
    FarList freeList = {sizeof(FarList), 2, frees};
    // The numbers at the line ends are the item numbers used in the messages and in the final test
    // for 9. Inserting an item in the middle would shift them, so a new one belongs at the end.
    FarDialogItem items[] = {
        Item(DI_DOUBLEBOX, 3, 1, 46, 9, L"Probe options", DIF_NONE),       // 0
        Item(DI_CHECKBOX, 5, 2, 0, 2, L"&Editor", DIF_FOCUS),              // 1
        Item(DI_TEXT, 5, 3, 0, 3, L"&Kind:", DIF_NONE),                    // 2
        Item(DI_COMBOBOX, 12, 3, 30, 3, L"", DIF_DROPDOWNLIST),            // 3
        Item(DI_TEXT, 5, 4, 0, 4, L"&Name:", DIF_NONE),                    // 4
        Item(DI_EDIT, 12, 4, 44, 4, L"typed", DIF_NONE),                   // 5
        Item(DI_TEXT, 5, 5, 0, 5, L"&Free:", DIF_NONE),                    // 6
        Item(DI_COMBOBOX, 12, 5, 30, 5, L"own", DIF_NONE),                 // 7
        Item(DI_TEXT, -1, 7, 0, 7, L"", DIF_SEPARATOR),                    // 8
        Item(DI_BUTTON, 0, 8, 0, 8, L"OK", DIF_CENTERGROUP | DIF_DEFAULTBUTTON),  // 9
        Item(DI_BUTTON, 0, 8, 0, 8, L"&Cancel", DIF_CENTERGROUP),          // 10
        Item(DI_CHECKBOX, 32, 2, 0, 2, L"&Third", DIF_3STATE),             // 11
    };
    items[1].Selected = Variant("PROBE3_CONFIG", "stray") ? 85 : 0;
    items[3].ListItems = &kindList;
    items[7].ListItems = &freeList;
    HANDLE dialog = Host.DialogInit(&PluginGuid, &OptionsGuid, -1, -1, 50, 11, L"Config", items, 12, 0,
                                    FDLG_NONE, nullptr, nullptr);
    if (dialog == INVALID_HANDLE_VALUE) {
        Log("options init failed");
        return 0;
    }
    if (Variant("PROBE3_CONFIG", "preset")) {
        // Position 2 counts from 0 and so means Gamma. The messages need the handle from
        // DialogInit and must come before DialogRun to affect what is shown.
        FarListPos third = {sizeof(FarListPos), 2, 0};
        Log("preset check=%d pos=%d", (int)Host.SendDlgMessage(dialog, DM_SETCHECK, 1, (void *)BSTATE_CHECKED),
            (int)Host.SendDlgMessage(dialog, DM_LISTSETCURPOS, 3, &third));
    }
    intptr_t result = Host.DialogRun(dialog);
    // Starts at -1, -1, so the log shows whether the host filled the record in.
    FarListPos position = {sizeof(FarListPos), -1, -1};
    // A statement of its own, because the order in which arguments are evaluated is not fixed:
    // inside the Log call the record's fields could be read before the host had set them.
    intptr_t chosen = Host.SendDlgMessage(dialog, DM_LISTGETCURPOS, 3, &position);
    Log("options result=%d check=%d third=%d pos=%d record=%d,%d null=%d kind=%s name=%s free=%s "
        "freepos=%d label=%s",
        (int)result, (int)Host.SendDlgMessage(dialog, DM_GETCHECK, 1, nullptr),
        (int)Host.SendDlgMessage(dialog, DM_GETCHECK, 11, nullptr), (int)chosen, (int)position.SelectPos,
        (int)position.TopPos, (int)Host.SendDlgMessage(dialog, DM_LISTGETCURPOS, 3, nullptr),
        TextOf(dialog, 3).c_str(), TextOf(dialog, 5).c_str(), TextOf(dialog, 7).c_str(),
        (int)Host.SendDlgMessage(dialog, DM_LISTGETCURPOS, 7, nullptr), TextOf(dialog, 1).c_str());
    Host.DialogFree(dialog);
    Log("options array check=%d", (int)items[1].Selected);
    // 9 is the OK button. Cancel (10) and a closed dialog (negative) both report no change.
    return result == 9 ? 1 : 0;
}

// ---- the command line ----

std::wstring AfterWord(const std::wstring &text, std::wstring *word)
{
    // Splits off the first word: "  edit a b.txt" gives the word "edit" and returns "a b.txt".
    // Leading spaces are skipped, but just one space after the word is dropped, so paths may
    // contain spaces and any further leading ones are kept.
    size_t start = text.find_first_not_of(L' ');
    if (start == std::wstring::npos) {
        *word = L"";
        return L"";
    }
    size_t end = text.find(L' ', start);
    *word = text.substr(start, end == std::wstring::npos ? end : end - start);
    return end == std::wstring::npos ? L"" : text.substr(end + 1);
}

void OpenInEditor(const std::wstring &path, EDITOR_FLAGS flags, const char *label)
{
    const char *page = getenv("PROBE3_CODEPAGE");
    // Unset means UTF-8 (65001), "default" the host's CP_DEFAULT, and anything else is read as a
    // decimal number.
    uintptr_t codePage = page == nullptr ? 65001 : strcmp(page, "default") == 0 ? CP_DEFAULT : strtoul(page, nullptr, 10);
    // The numbers are the window's corners (0, 0, -1, -1) and the starting line and character (2,
    // 3). Flags of 0, used for the modal editor, also leave out the title.
    intptr_t result = Host.Editor(path.c_str(), flags ? L"Probe edit" : nullptr, 0, 0, -1, -1, flags, 2, 3, codePage);
    Log("editor %s result=%d", label, (int)result);
}

void ShowSystemError(const std::wstring &path)
{
    HANDLE created = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The path could be created after all, so there is no error to show. The new file is left in
    // place.
    if (created != INVALID_HANDLE_VALUE) {
        CloseHandle(created);
        Log("error none");
        return;
    }
    // Taken at once, before another call can replace it, and set again right before Message,
    // because FMSG_ERRORTYPE makes the host show the text of the thread's last error.
    DWORD error = GetLastError();
    const wchar_t *items[] = {L"Probe error", L"Cannot create the file", path.c_str(), L"Ok"};
    SetLastError(error);
    intptr_t pressed = Host.Message(&PluginGuid, &ErrorGuid, FMSG_WARNING | FMSG_ERRORTYPE, nullptr, items, 4, 1);
    Log("error code=%u result=%d", (unsigned)error, (int)pressed);
}

// Runs the command named by the first word, with the rest as its path. A null line counts as
// empty, and an empty or unknown word does nothing.
void RunCommand(const wchar_t *line)
{
    // The order of the declaration matters: word has to be constructed before AfterWord writes to
    // it while rest is being initialised.
    std::wstring word, rest = AfterWord(line ? line : L"", &word);
    if (word == L"dialog") {
        RunDialog();
    } else if (word == L"edit") {
        OpenInEditor(rest, EF_NONMODAL | EF_IMMEDIATERETURN, "window");
        // EF_IMMEDIATERETURN gives control back while the editor is still open, which is what lets
        // this box appear over it.
        if (Variant("PROBE3_EDIT", "box")) {
            const wchar_t *items[] = {L"Probe", L"Over the editor", L"Ok"};
            Host.Message(&PluginGuid, &WarningGuid, FMSG_NONE, nullptr, items, 3, 1);
        }
    } else if (word == L"editdel") {
        OpenInEditor(rest, EF_NONMODAL | EF_IMMEDIATERETURN | EF_DELETEONCLOSE, "window");
    } else if (word == L"twice") {
        OpenInEditor(rest, EF_NONMODAL | EF_IMMEDIATERETURN, "first");
        OpenInEditor(rest, EF_NONMODAL | EF_IMMEDIATERETURN, "second");
    } else if (word == L"modal") {
        OpenInEditor(rest, 0, "modal");
    } else if (word == L"error") {
        ShowSystemError(rest);
    } else if (word == L"errortitle") {
        const wchar_t *items[] = {L"Probe title"};
        SetLastError(ERROR_ACCESS_DENIED);
        // Message runs as an argument, before Log opens its file, so the error code set above is
        // still the current one. FMSG_MB_OK supplies the button, hence the count of 0 for buttons
        // in the items.
        Log("errortitle result=%d",
            (int)Host.Message(&PluginGuid, &ErrorGuid, FMSG_MB_OK | FMSG_ERRORTYPE, nullptr, items, 1, 0));
    }
}

}  // namespace

extern "C" __declspec(dllexport) void WINAPI GetGlobalInfoW(GlobalInfo *info)
{
    // Logged before the next line overwrites the size the host passed in.
    Log("global size=%u", (unsigned)info->StructSize);
    info->StructSize = sizeof(*info);
    info->MinFarVersion = FarInterfaceVersion;
    // A build number far above the host's, so the version check should find the host too old.
    if (Variant("PROBE3_GLOBAL", "future"))
        info->MinFarVersion.Build = 99999;
    info->Version = VersionInfo{1, 0, 0, 1, VS_RELEASE};
    info->Guid = PluginGuid;
    info->Title = Variant("PROBE3_GLOBAL", "untitled") ? L"" : L"probe3";
    info->Description = L"Reports what the host hands it";
    info->Author = L"quimbral tests";
}

extern "C" __declspec(dllexport) void WINAPI SetStartupInfoW(const PluginStartupInfo *info)
{
    Host = *info;
    // The function table is copied as well and the copy's pointer redirected to it, so that Host
    // does not depend on the host's records after this call.
    HostFunctions = *info->FSF;
    Host.FSF = &HostFunctions;
    // Tests that the pointers the plugin calls are set, without calling them. A missing one is
    // logged and loading goes on.
    bool services = Host.GetMsg && Host.Message && Host.DialogInit && Host.DialogRun &&
                    Host.DialogFree && Host.SendDlgMessage && Host.SettingsControl &&
                    Host.PanelControl;
    Log("start size=%u fsf=%u services=%s module=%s", (unsigned)info->StructSize,
        (unsigned)HostFunctions.StructSize, services ? "set" : "missing",
        Utf8(info->ModuleName).c_str());
}

extern "C" __declspec(dllexport) void WINAPI GetPluginInfoW(PluginInfo *info)
{
    Log("info size=%u", (unsigned)info->StructSize);
    info->StructSize = sizeof(*info);
    // Msg goes through Host, so SetStartupInfoW must have run before this.
    MenuTexts[0] = Msg(MsgMenuDialog);
    MenuTexts[1] = Msg(MsgMenuPanel);
    info->PluginMenu.Guids = MenuGuids;
    info->PluginMenu.Strings = MenuTexts;
    info->PluginMenu.Count = 2;
    info->PluginConfig.Guids = &ConfigGuid;
    info->PluginConfig.Strings = ConfigTexts;
    info->PluginConfig.Count = 1;
    const char *prefixes = getenv("PROBE3_PREFIX");
    Prefixes.clear();
    // Widens byte by byte, which is right for ASCII prefixes. The colon separates them, so the
    // default "probe:pq" registers two.
    for (const char *c = prefixes ? prefixes : "probe:pq"; *c; ++c)
        Prefixes += static_cast<wchar_t>(*c);
    info->CommandPrefix = Prefixes.c_str();
    if (Variant("PROBE3_FULLCMDLINE", "1"))
        info->Flags |= PF_FULLCMDLINE;
}

extern "C" __declspec(dllexport) intptr_t WINAPI ConfigureW(const ConfigureInfo *info)
{
    Log("configure size=%u guid=%s", (unsigned)info->StructSize, GuidName(info->Guid));
    intptr_t changed = RunOptions();
    // Runs whether the options were accepted or cancelled; the value returned is still that of the
    // dialog.
    if (Variant("PROBE3_CONFIG", "edit"))
        OpenInEditor(L"f.txt", EF_NONMODAL | EF_IMMEDIATERETURN, "config");
    return changed;
}

extern "C" __declspec(dllexport) HANDLE WINAPI OpenW(const OpenInfo *info)
{
    // A null or foreign GUID gives -1, which starts neither menu action.
    int item = info->Guid && memcmp(info->Guid, &MenuGuids[1], sizeof(GUID)) == 0 ? 1
               : info->Guid && memcmp(info->Guid, &MenuGuids[0], sizeof(GUID)) == 0 ? 0
                                                                                      : -1;
    Log("open size=%u from=%d item=%d", (unsigned)info->StructSize, (int)info->OpenFrom, item);
    // Data is a command-line record only for this kind of opening, so the cast has to stay behind
    // the test. The branch returns on its own and does not look at item.
    if (info->OpenFrom == OPEN_COMMANDLINE) {
        const OpenCommandLineInfo *line = reinterpret_cast<const OpenCommandLineInfo *>(info->Data);
        Log("command size=%u guid=%s line=[%s]", (unsigned)line->StructSize, GuidName(info->Guid),
            Utf8(line->CommandLine).c_str());
        RunCommand(line->CommandLine);
        return nullptr;
    }
    if (item == 0)
        RunDialog();
    // Only the second entry yields a panel; nullptr tells the host that there is none to show.
    return item == 1 ? PanelHandle : nullptr;
}

extern "C" __declspec(dllexport) void WINAPI ExitFARW(const ExitInfo *info)
{
    // Nothing is released here, not even a settings handle that StoreKind left open under
    // PROBE3_SETTINGS=unfreed.
    Log("exit size=%u", (unsigned)info->StructSize);
}
