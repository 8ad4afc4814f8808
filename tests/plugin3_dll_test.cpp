// What only the native 3.x build shows, through its DLL and the 3.x fake
// host: its identity and records, the active panel's folder, the panel's
// refresh, and the dialog's and boxes' own ids.
#include <windows.h>

#include <string.h>

#include "driver_far3.h"
#include "driver_test.h"
#include "letters.h"
#include "scratch.h"
#include "skeleton.h"

using namespace far3;

// Drives the plugin DLL through a fake host and checks what passes between them: the records the
// DLL fills in, the ids it gives its dialog and boxes, the files it writes and the commands it
// sends to the panel. A test typically sets the host's answers and state first, then calls Run or
// driver->Open, and reads the outcome from the host's recorded calls and from the scratch folder.
// Answers have to be in place before the run, because the dialog and the boxes are answered while
// it is going on. PanelFolder, further down, makes the panel's folder and the current folder
// differ, so that where a file lands shows which one was used.
class Plugin3 : public Far3Test {
protected:
    static std::wstring CurrentFolder()
    {
        // On success the call returns the length without the terminating null, so it can size the
        // string directly. This holds for a folder whose path fits in MAX_PATH.
        wchar_t buffer[MAX_PATH];
        DWORD length = GetCurrentDirectoryW(MAX_PATH, buffer);
        return std::wstring(buffer, length);
    }
    std::wstring Letters(const std::string &path) { return OemLetters(path); }
};

// --- identity and records --------------------------------------------------------

TEST_F(Plugin3, GlobalInfoNamesThePluginAndTheHostItNeeds)
{
    GlobalInfo info;
    // The fill makes a field the DLL never sets stand out: a version part expected to be 0 would
    // read 0xCCCCCCCC. StructSize is set after it, or the fill would wipe it out.
    memset(&info, 0xCC, sizeof(info));
    info.StructSize = sizeof(info);
    GlobalInfo before = info;
    far3().plugin().GetGlobalInfoW(&info);

    EXPECT_EQ(info.StructSize, sizeof(GlobalInfo));
    // One size field, two versions of 20 bytes, a 16-byte GUID and four pointers: 4 + 40 + 16 + 16
    // = 76 with 4-byte pointers, 8 + 40 + 16 + 32 = 96 with 8-byte ones.
    EXPECT_EQ(sizeof(GlobalInfo), sizeof(void *) == 4 ? 76u : 96u);
    ASSERT_TRUE(info.Title && info.Description && info.Author);
    EXPECT_GT(lstrlenW(info.Title), 0);
    EXPECT_GT(lstrlenW(info.Description), 0);
    EXPECT_GT(lstrlenW(info.Author), 0);
    EXPECT_FALSE(IsZeroGuid(info.Guid));
    // 3.0 build 5825: the build has a field of its own, after the revision.
    EXPECT_EQ(info.MinFarVersion.Major, 3u);
    EXPECT_EQ(info.MinFarVersion.Minor, 0u);
    EXPECT_EQ(info.MinFarVersion.Revision, 0u);
    EXPECT_EQ(info.MinFarVersion.Build, 5825u);
    EXPECT_EQ(info.Version.Major, static_cast<DWORD>(QUIMBRAL_VERSION_MAJOR));
    EXPECT_EQ(info.Version.Minor, static_cast<DWORD>(QUIMBRAL_VERSION_MINOR));
    EXPECT_EQ(info.Version.Build, static_cast<DWORD>(QUIMBRAL_VERSION_PATCH));
    EXPECT_EQ(info.Version.Stage, VS_RELEASE);
    // The host's own field is left as the host set it.
    EXPECT_EQ(memcmp(&info.Instance, &before.Instance, sizeof(info.Instance)), 0);
    // The same identity at every call.
    GlobalInfo again = {};
    // This record starts from zeros, not from 0xCC, so equal GUIDs cannot be bytes left over from
    // the fill.
    again.StructSize = sizeof(again);
    far3().plugin().GetGlobalInfoW(&again);
    EXPECT_EQ(GuidText(again.Guid), GuidText(info.Guid));
}

TEST_F(Plugin3, PluginInfoHasOneMenuItemWithItsOwnGuid)
{
    // The texts checked below are the host's message 0, which a plugin can fetch only through the
    // services it receives at startup, so the start comes before the question.
    driver->Start();
    PluginInfo info;
    memset(&info, 0xCC, sizeof(info));
    info.StructSize = sizeof(info);
    PluginInfo before = info;
    far3().plugin().GetPluginInfoW(&info);

    EXPECT_EQ(info.StructSize, sizeof(PluginInfo));
    EXPECT_EQ(info.Flags, PF_NONE);  // the panels' plugins menu only
    ASSERT_EQ(info.PluginMenu.Count, 1u);
    ASSERT_TRUE(info.PluginMenu.Guids && info.PluginMenu.Strings);
    EXPECT_FALSE(IsZeroGuid(info.PluginMenu.Guids[0]));
    EXPECT_NE(GuidText(info.PluginMenu.Guids[0]), GuidText(far3().globalInfo().Guid));
    EXPECT_EQ(std::wstring(info.PluginMenu.Strings[0]), FakeText3(0));
    // No disk menu: as the host left it.
    EXPECT_EQ(memcmp(&info.DiskMenu, &before.DiskMenu, sizeof(info.DiskMenu)), 0);
    // One configuration line, named like the menu entry, with a GUID of its
    // own; the default prefix.
    ASSERT_EQ(info.PluginConfig.Count, 1u);
    ASSERT_TRUE(info.PluginConfig.Guids && info.PluginConfig.Strings);
    EXPECT_FALSE(IsZeroGuid(info.PluginConfig.Guids[0]));
    EXPECT_NE(GuidText(info.PluginConfig.Guids[0]), GuidText(info.PluginMenu.Guids[0]));
    EXPECT_NE(GuidText(info.PluginConfig.Guids[0]), GuidText(far3().globalInfo().Guid));
    EXPECT_EQ(std::wstring(info.PluginConfig.Strings[0]), FakeText3(0));
    ASSERT_TRUE(info.CommandPrefix);
    EXPECT_EQ(std::wstring(info.CommandPrefix), L"module");
}

TEST_F(Plugin3, ExportsOnlyThePlainNames)
{
    // GetProcAddress matches a name exactly, so each decorated form would be an export of its own.
    // The "@4" and "@12" endings are the argument bytes that 32-bit stdcall adds to a name.
    for (const char *name : {"GetGlobalInfoW@4", "_GetGlobalInfoW@4", "SetStartupInfoW@4",
                             "_OpenW@4", "OpenW@4", "DllEntryPoint", "_DllEntryPoint@12",
                             "SetStartupInfo", "OpenPlugin", "GetMessageText", "CreateModule",
                             "WriteModulePair", "ExitFARW"})
        EXPECT_EQ(GetProcAddress(far3().plugin().dll, name), nullptr) << name;
}

TEST_F(Plugin3, KeepsItsOwnCopiesOfTheStartupRecords)
{
    // Both records live on the heap so that the test can end their lives before the plugin is
    // used. The startup record points at the functions, so copying the outer one alone would not
    // be enough.
    auto functions = std::make_unique<FarStandardFunctions>();
    auto info = std::make_unique<PluginStartupInfo>(MakeStartupInfo3(functions.get()));
    far3().plugin().SetStartupInfoW(info.get());
    // The host's records were temporaries: gone now.
    memset(info.get(), 0, sizeof(*info));
    // Zeroed before they are freed, because freed memory may keep its old contents and so hide a
    // pointer the plugin had kept.
    memset(functions.get(), 0, sizeof(*functions));
    info.reset();
    functions.reset();

    EXPECT_EQ(driver->MenuEntries(), std::vector<std::string>{driver->Text(0)});
    driver->AnswerDialog("Foo", 4);
    EXPECT_TRUE(driver->Open());
    EXPECT_EQ(driver->Dialogs().size(), 1u);
    // Item 4 is the C++ choice and is stored as kind 1. Item 3 is C.
    EXPECT_EQ(driver->StoredKind(), 1);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
}

TEST_F(Plugin3, AnOlderHostsShorterRecordLeavesTheServicesPastItsEndAlone)
{
    FarStandardFunctions functions;
    PluginStartupInfo info = MakeStartupInfo3(&functions);
    // A record that ends before SettingsControl, with an FSF of one slot.
    info.StructSize = offsetof(PluginStartupInfo, SettingsControl);
    // The only slot is the size field itself, so this record offers no function at all.
    functions.StructSize = sizeof(size_t);
    far3().plugin().SetStartupInfoW(&info);
    // The panel's folder and the current folder are made the same, so the relative Foo.cpp read
    // below is the file written for the panel.
    host().panelFolder = CurrentFolder();
    driver->AnswerDialog("Foo", 4);
    EXPECT_TRUE(driver->Open());
    // The settings service lies past the record's end, so no stored kind can be read and the
    // dialog has to open on its default, whatever the answer then picks.
    EXPECT_TRUE(host().settingsOpened.empty());
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->Dialogs()[0].items[3].selected, 1);  // the default, C
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
    ExpectNoBox();
}

TEST_F(Plugin3, DialogAndBoxesHaveFixedIdsOfTheirOwn)
{
    WriteFileBytes("Foo.cpp", "my source");
    ASSERT_TRUE(CreateDirectoryA("Foo.h", nullptr));
    // Answer 0 agrees to replace Foo.cpp. The run then goes on to the header, which fails because
    // a folder holds its name, and that brings up the second box.
    driver->AnswerBoxes({0});
    Run("Foo", 4);  // the question, then the failure at the header
    ASSERT_EQ(host().dialogs.size(), 1u);
    ASSERT_EQ(host().messages.size(), 2u);
    // Taken as text now, because the host's lists hold only the new run after ForgetRuns.
    std::string dialog = GuidText(host().dialogs[0].id);
    std::string question = GuidText(host().messages[0].id);
    std::string warning = GuidText(host().messages[1].id);
    std::string plugin = GuidText(far3().globalInfo().Guid);
    for (const GUID *id : {&host().dialogs[0].id, &host().messages[0].id, &host().messages[1].id})
        EXPECT_FALSE(IsZeroGuid(*id));
    EXPECT_NE(dialog, question);
    EXPECT_NE(dialog, warning);
    EXPECT_NE(question, warning);
    EXPECT_NE(dialog, plugin);
    EXPECT_NE(question, plugin);
    EXPECT_NE(warning, plugin);
    EXPECT_EQ(host().dialogs[0].flags, FDLG_NONE);
    // Its procedure checks the name as it closes and keeps the files' line.
    EXPECT_TRUE(host().dialogs[0].dialogProcGiven);
    EXPECT_EQ(host().dialogs[0].reserved, 0);

    // The next run, in a host loaded afresh, shows the same ids.
    driver->ForgetRuns();
    // With a plain file in place of the folder, the second run meets an existing file and asks
    // again. Answer 1 declines, so no failure box follows the question.
    RemoveTree(folder + "\\Foo.h");
    WriteFileBytes("Foo.h", "my header");
    driver->AnswerBoxes({1});
    Run("Foo", 4);
    ASSERT_EQ(host().dialogs.size(), 1u);
    ASSERT_EQ(host().messages.size(), 1u);
    EXPECT_EQ(GuidText(host().dialogs[0].id), dialog);
    EXPECT_EQ(GuidText(host().messages[0].id), question);
}

TEST_F(Plugin3, OpenIsCalledWithTheMenuItemsGuid)
{
    driver->Start();
    OpenInfo info = {sizeof(OpenInfo), OPEN_PLUGINSMENU, &far3().menuGuid(), 0, nullptr};
    driver->AnswerDialog("Foo", 3);
    // A null result tells the host that no panel was opened. The work is done inside the call.
    EXPECT_EQ(far3().plugin().OpenW(&info), nullptr);
    EXPECT_EQ(ReadFileBytes("Foo.c"), ExpectedSource("Foo"));
}

// --- the dialog's results ----------------------------------------------------

struct DialogResultCase {
    const char *what;
    // When set, the host refuses to create the dialog, so the result below is never returned to
    // the plugin.
    bool initFails;
    intptr_t result;  // of DialogRun
    bool written;
};

class DialogResults : public Plugin3, public testing::WithParamInterface<DialogResultCase> {};

TEST_P(DialogResults, OnlyAConfirmedDialogWrites)
{
    const DialogResultCase &c = GetParam();
    host().refuseDialog = c.initFails;
    driver->Start();
    // The name and the kind are filled in even for the cancelled cases, and only the returned
    // result differs. Nothing but that result can therefore keep the files from being written.
    host().answerDialog = [&c](DialogState3 &state) {
        ConfirmDialog3(L"Foo", 4)(state);
        return c.result;
    };
    EXPECT_TRUE(driver->Open());
    ASSERT_EQ(host().dialogs.size(), 1u);
    EXPECT_EQ(host().dialogs[0].runs, c.initFails ? 0 : 1);
    // A dialog that was never created must not be freed, and one that was is freed exactly once,
    // also after a cancel.
    EXPECT_EQ(host().dialogs[0].frees, c.initFails ? 0 : 1);
    EXPECT_EQ(ListFolder(folder).size(), c.written ? 2u : 0u);
    // Here -1 means that no kind was stored: a cancelled or refused dialog leaves the settings
    // alone too.
    EXPECT_EQ(driver->StoredKind(), c.written ? 1 : -1);
    ExpectNoBox();
}

// Negative results cancel. Zero and above confirm, even when the item is no button: 0 is the frame
// and 4 the C++ radio.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogResults,
    testing::Values(DialogResultCase{"InitFails", true, 1, false},
                    DialogResultCase{"Esc", false, -1, false},
                    DialogResultCase{"CtrlBreak", false, -2, false},
                    DialogResultCase{"EnterOnTheFrame", false, 0, true},
                    DialogResultCase{"EnterOnARadio", false, 4, true}),
    [](const testing::TestParamInfo<DialogResultCase> &info) { return std::string(info.param.what); });

// --- the active panel ----------------------------------------------------------

// The panel shows one folder while the process's current folder is another,
// as in a 3.x host with only native plugins loaded.
class PanelFolder : public Plugin3 {
protected:
    void SetUp() override
    {
        Plugin3::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so the failure has to
        // be checked here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(CreateDirectoryA("panel", nullptr));
        ASSERT_TRUE(CreateDirectoryA("elsewhere", nullptr));
        host().panelFolder = Letters(folder + "\\panel");
        // The switch comes last, because the two folders above are created by relative names in
        // the scratch folder.
        ASSERT_TRUE(SetCurrentDirectoryA("elsewhere"));
        current = CurrentFolder();
    }
    void TearDown() override
    {
        // Windows does not remove a folder that is a process's current one, so "elsewhere" is left
        // before the base teardown runs.
        SetCurrentDirectoryA(folder.c_str());
        Plugin3::TearDown();
    }

    // The path of "elsewhere" as the system spells it, read after the switch, so that later
    // comparisons are like with like.
    std::wstring current;
};

struct PanelNameCase {
    const char *what;
    std::string name;
    std::vector<std::string> panelFiles;  // below panel\, after the run
};

class PanelNames : public PanelFolder, public testing::WithParamInterface<PanelNameCase> {};

TEST_P(PanelNames, LandInThePanelsFolderAndTheCurrentFolderStays)
{
    const PanelNameCase &c = GetParam();
    ASSERT_TRUE(CreateDirectoryA((folder + "\\panel\\sub").c_str(), nullptr));
    Run(c.name, 4);
    ExpectNoBox();
    EXPECT_EQ(CurrentFolder(), current);
    EXPECT_TRUE(ListFolder(folder + "\\elsewhere").empty());
    // The panel folder's own files come first, then those in "sub" with its prefix. One comparison
    // thus shows both that the pair is in the right place and that nothing else was written.
    std::vector<std::string> files;
    for (const std::string &name : ListFolder(folder + "\\panel"))
        if (name != "sub")
            files.push_back(name);
    for (const std::string &name : ListFolder(folder + "\\panel\\sub"))
        files.push_back("sub\\" + name);
    EXPECT_EQ(files, c.panelFiles);
}

// In DotDot the path goes into "sub" and back out, so the pair is expected beside "sub", not in
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelNames,
    testing::Values(PanelNameCase{"Bare", "Foo", {"Foo.cpp", "Foo.h"}},
                    PanelNameCase{"Relative", "sub\\Foo", {"sub\\Foo.cpp", "sub\\Foo.h"}},
                    PanelNameCase{"DotDot", "sub\\..\\Foo", {"Foo.cpp", "Foo.h"}},
                    PanelNameCase{"Cyrillic", "\x8c\xae\xa4\xe3\xab\xec",
                                  {"\x8c\xae\xa4\xe3\xab\xec.cpp", "\x8c\xae\xa4\xe3\xab\xec.h"}}),
    [](const testing::TestParamInfo<PanelNameCase> &info) { return std::string(info.param.what); });

TEST_F(PanelFolder, ExistingFileInThePanelsFolderIsAskedAbout)
{
    WriteFileBytes(folder + "\\panel\\Foo.cpp", "my source");
    // A relative name, so this file lands in "elsewhere". A check made against the current folder
    // would list Foo.h in the box, which must name Foo.cpp alone.
    WriteFileBytes("Foo.h", "not the panel's");
    driver->AnswerBoxes({1});
    Run("Foo", 4);
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(driver->Boxes()[0].lines, (std::vector<std::string>{driver->Text(14), "Foo.cpp"}));
    EXPECT_EQ(ReadFileBytes(folder + "\\panel\\Foo.cpp"), "my source");
    EXPECT_EQ(CurrentFolder(), current);
}

TEST_F(PanelFolder, FailureInThePanelsFolderIsReportedAndTheCurrentFolderStays)
{
    // A folder under the source's name makes creating the file fail. It is no file to replace, so
    // one warning is expected and no question.
    ASSERT_TRUE(CreateDirectoryA((folder + "\\panel\\Foo.cpp").c_str(), nullptr));
    Run("Foo", 4);
    ExpectOneWarning();
    EXPECT_EQ(CurrentFolder(), current);
    EXPECT_TRUE(ListFolder(folder + "\\elsewhere").empty());
}

TEST_F(PanelFolder, PluginsOwnPanelLeavesTheCurrentFolderToServe)
{
    // Any nonzero id marks the panel as another plugin's. The panel still reports the folder set
    // in SetUp, so the choice must rest on the owner and not on a missing folder.
    host().panelPluginId = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
    Run("Foo", 3);
    ExpectNoBox();
    EXPECT_EQ(ListFolder(folder + "\\elsewhere"), (std::vector<std::string>{"Foo.c", "Foo.h"}));
    EXPECT_TRUE(ListFolder(folder + "\\panel").empty());
    EXPECT_EQ(CurrentFolder(), current);
}

// A plugin's panel may name anything, however long: the record that does not
// fit the buffer is no folder of the build's, and the current folder serves.
TEST_F(PanelFolder, PluginsOwnPanelOfALongNameLeavesTheCurrentFolderToServe)
{
    host().panelPluginId = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
    host().panelFolder = std::wstring(6000, L'n');
    Run("Foo", 3);
    ExpectNoBox();
    EXPECT_EQ(ListFolder(folder + "\\elsewhere"), (std::vector<std::string>{"Foo.c", "Foo.h"}));
    EXPECT_TRUE(ListFolder(folder + "\\panel").empty());
}

TEST_F(PanelFolder, PanelIsUpdatedAndRedrawnOnTheSourceFile)
{
    // The two names sort before and after the new pair, so Foo.cpp lands at index 2, neither first
    // nor last.
    WriteFileBytes(folder + "\\panel\\Aaa.txt", "a");
    WriteFileBytes(folder + "\\panel\\Zzz.txt", "z");
    // A top item other than 0 shows whether the redraw keeps the scroll position or resets it.
    host().topPanelItem = 1;
    Run("Foo", 4);
    ExpectNoBox();
    // Re-read, then the cursor on the source file: "..", Aaa.txt, Foo.cpp.
    ASSERT_EQ(host().panelItems,
              (std::vector<std::wstring>{L"..", L"Aaa.txt", L"Foo.cpp", L"Foo.h", L"Zzz.txt"}));
    const std::vector<PanelCall3> &calls = host().panelCalls;
    int updates = 0, redraws = 0;
    // Starting at calls.size() means "not seen", an index no real call can have.
    size_t update = calls.size(), redraw = calls.size();
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].panel, FAR3_PANEL_ACTIVE);
        if (calls[i].command == FCTL_UPDATEPANEL) {
            ++updates;
            update = i;
        } else if (calls[i].command == FCTL_REDRAWPANEL) {
            ++redraws;
            redraw = i;
        }
    }
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(redraws, 1);
    ASSERT_LT(redraw, calls.size());
    // The new file has an index only once the panel has been read again, so a redraw sent first
    // could not point at it.
    EXPECT_LT(update, redraw);
    EXPECT_NE(calls[update].param1, 0);  // keeps the selection
    EXPECT_TRUE(calls[redraw].param2Given);
    EXPECT_EQ(calls[redraw].currentItem, 2u);
    EXPECT_EQ(calls[redraw].topPanelItem, 1u);
}

// The dialog's line reads the panel's folder; a cancelled one changes
// nothing there.
TEST_F(PanelFolder, CancelOnlyReadsThePanel)
{
    driver->Start();
    // No answer was set, so the dialog ends as cancelled, and Open still reports success.
    EXPECT_TRUE(driver->Open());
    for (const PanelCall3 &call : host().panelCalls)
        EXPECT_TRUE(call.command != FCTL_UPDATEPANEL && call.command != FCTL_REDRAWPANEL)
            << call.command;
    EXPECT_EQ(CurrentFolder(), current);
}
