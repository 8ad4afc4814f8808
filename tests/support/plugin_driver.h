// One table of cases, run through each build of the plugin: a driver loads
// the build's DLL (or far2l's shared object), starts it as its host does,
// answers the dialog and the questions, and gives back what the run showed
// in one shape. Names are the tests' OEM bytes with "\\" between folders;
// the 3.x build gets their letters in UTF-16, the far2l build in UTF-32 with
// "/" between folders (and the native tree's file helpers spell them so on
// disk, in UTF-8), and what it shows is spelled back the same way.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

enum class Binding { Far1, Far3, Far2l };

// The bindings this tree builds: both in the 32-bit tree, 3.x in the 64-bit,
// far2l in the native tree.
std::vector<Binding> BuiltBindings();
const char *BindingName(Binding binding);

// A message box as the host received it.
struct ShownBox {
    unsigned long long flags;
    bool warning, leftAligned;
    bool fromThisPlugin;  // the module number, or the plugin's GUID
    std::string boxId;    // 3.x: the box's GUID; 1.x: empty
    std::string helpTopic;
    std::string title;
    std::vector<std::string> lines;  // between the title and the buttons
    std::vector<std::string> buttons;
    // 3.x: the box asked for the system's text (FMSG_ERRORTYPE), and the
    // thread's last error as the call began.
    bool systemText;
    unsigned long systemError;
    // Shown while the dialog ran: from its procedure, over the dialog.
    bool overDialog = false;
};

// A dialog item as the host received it.
struct ShownItem {
    int type;
    long long x1, y1, x2, y2;
    bool focus, defaultButton;  // 1.x: their fields; 3.x: their flags
    unsigned long long flags;   // as passed, focus and default flags included
    long long selected;         // 1.x: the union with the history name
    std::string history;        // the history list's name, when given
    std::string text;
    // The text as the letters the host was handed; an edit's longest text,
    // as passed.
    std::wstring letters = {};
    long long maxLength = 0;
    // A combo box's list as the host read it: its texts and the item marked
    // selected (-1: none).
    std::vector<std::wstring> list = {};
    long long listSelected = -1;
};

// A dialog's attempt to close: the item it closed by (-1 Esc) and whether
// the plugin let it.
struct DialogClose {
    long long closedBy;
    bool allowed;
    bool operator==(const DialogClose &other) const
    {
        return closedBy == other.closedBy && allowed == other.allowed;
    }
};
void PrintTo(const DialogClose &close, std::ostream *os);

struct ShownDialog {
    long long x1, y1, x2, y2;
    bool fromThisPlugin;
    std::string helpTopic;
    std::vector<ShownItem> items;
    // With a procedure (the native builds): the texts it set in turn, by
    // item, each close it was asked about, and the item it put the focus on
    // last (-1: none).
    std::vector<std::pair<long long, std::wstring>> textsSet = {};
    std::vector<DialogClose> closes = {};
    long long focusSet = -1;
    // What the dialog's items hold when it closed.
    std::vector<std::string> finalTexts = {};
};

// A value of the plugin's store: a number, or a text of letters.
struct StoredValue {
    bool isText;
    long long number;
    std::wstring text;
    bool operator==(const StoredValue &other) const;
    bool operator!=(const StoredValue &other) const { return !(*this == other); }
};
StoredValue NumberValue(long long number);
StoredValue TextValue(const std::wstring &text);
void PrintTo(const StoredValue &value, std::ostream *os);
// Everything stored, by the value's name.
using StoredValues = std::map<std::string, StoredValue>;

// What the user leaves in the options dialog, and how it is closed.
struct OptionsAnswer {
    int sourceSuffix, headerSuffix, guard;  // the lists' positions
    std::wstring licenceFile;
    bool openInEditor;
    std::wstring commandPrefix;
    int closedBy;  // a button (OK 14, Cancel 15), -1 Esc, -2 Ctrl+Break
    int templateChoice = -1;  // the template list's position; -1: as shown
};

// Where the host calls ConfigureW from: its configuration menu, or Shift+F9
// on the plugin's line in the plugins menu.
enum class ConfigureFrom { ConfigurationMenu, PluginsMenu };

// A call of the host's editor service.
struct EditorOpening {
    std::wstring fileName;
    bool titleGiven;
    long long x1, y1, x2, y2;
    unsigned long long flags;
    long long line, column;
    unsigned long long codePage;
    int dialogsAlive;  // dialogs not freed at the call
};

// The boxes a run showed, told apart by their shape.
struct RunBoxes {
    int warnings;   // the one-button failure box
    int questions;  // the two-button replace question
    int others;
};

class PluginDriver {
public:
    // A driver of the binding; its settings live below rootKey (1.x: that
    // registry key; 3.x: the fake host's store, the key only naming it).
    static std::unique_ptr<PluginDriver> Make(Binding binding, const std::string &rootKey);
    virtual ~PluginDriver() = default;

    virtual Binding binding() const = 0;
    // Loads the build's DLL and finds its exports; false, with a reason.
    virtual bool Load(std::string *reason) = 0;
    // Hands the plugin a fresh start-up record of the fake host, as the
    // host does after loading it.
    virtual void Start() = 0;
    // The plugins-menu entries, asked for now.
    virtual std::vector<std::string> MenuEntries() = 0;
    // Runs the command from the plugins menu: a failure names what the host
    // would not take (a result other than "no panel", a dialog or settings
    // handle left open, a service called wrong).
    virtual testing::AssertionResult Open() = 0;

    // The dialog of later runs is confirmed with this name and radio item
    // (3 C, 4 C++, other: as the plugin set them), or cancelled.
    virtual void AnswerDialog(const std::string &name, int radioItem) = 0;
    virtual void CancelDialog() = 0;
    // Answers of the boxes in turn; -1 (Esc) when they run out.
    virtual void AnswerBoxes(const std::vector<int> &answers) = 0;
    virtual void OnBox(std::function<void()> look) = 0;

    // The fake host's text for a message id, and texts of the test's own.
    virtual std::string Text(int id) const = 0;
    virtual void SetText(int id, const std::string &text) = 0;
    virtual void MissText(int id) = 0;
    // True when every text was asked for under the plugin's own identity.
    virtual bool TextsAskedAsThisPlugin() const = 0;

    virtual std::vector<ShownBox> Boxes() const = 0;
    virtual std::vector<ShownDialog> Dialogs() const = 0;
    // Forgets the boxes, dialogs and texts shown so far.
    virtual void ForgetRuns() = 0;

    // The stored kind: 0, 1, another number, or -1 when none is stored.
    virtual void StoreKind(int kind) = 0;
    virtual int StoredKind() const = 0;

    // The name as it stands inside the files: the 1.x build keeps its
    // bytes, the 3.x build writes UTF-8 of its letters.
    virtual std::string ContentName(const std::string &name) const = 0;

    // The active panel's folder for later runs, spelled as the tests spell
    // paths; false for a build whose host gives none (the 1.x host keeps the
    // current folder in step with its panel).
    virtual bool SetPanelFolder(const std::string &path) = 0;
    // The times the plugin put the panel's cursor on an item.
    virtual int PanelCursorMoves() const;

    // ---- The builds with options (3.x and far2l); the 1.x build has none,
    // and its driver fails each of these.

    // The same as AnswerDialog with a name of any letters; "\\" is not
    // turned into the host's folder separator here (PathLetters does).
    virtual void AnswerDialogLetters(const std::wstring &name, int radioItem);
    // The dialog of later runs is confirmed with the name it shows.
    virtual void AcceptDialog(int radioItem);
    // What the user does next when the plugin keeps the dialog open: types
    // this name (as AnswerDialog spells it), chooses the radio and presses
    // Enter; in turn, one a refusal; Esc once they run out.
    virtual void AnswerDialogAfterRefusal(const std::string &name, int radioItem);
    // The letters the host hands over for a path of letters with "\\"
    // between folders (far2l: "/"), and the tests' spelling of letters the
    // plugin showed (as the boxes and items are spelled).
    virtual std::wstring PathLetters(const std::wstring &path) const;
    virtual std::string Spelled(const std::wstring &letters) const;

    // Stores a value beside the kind, as the plugin would find it: 3.x in
    // the fake host's store (a number as a QWORD, a text as a string),
    // far2l as a line of config.ini's [Settings] (the number in decimal,
    // the text in UTF-8).
    virtual void StoreOption(const std::string &name, const StoredValue &value);
    // Everything stored, the kind among it; far2l's values as config.ini
    // holds them, the kind's and the options' numbers read as numbers.
    virtual StoredValues StoredOptions() const;
    // ConfigureW as the host calls it from there; its result in *changed.
    // A failure names what the host would not take.
    virtual testing::AssertionResult Configure(ConfigureFrom from, long long *changed);
    // The options dialog of later calls answered in turn, one answer a run;
    // Esc once they run out.
    virtual void AnswerOptions(const std::vector<OptionsAnswer> &answers);
    // The plugin opened from the command line: text is what the host hands
    // over after "prefix:", and lives only during the call.
    virtual testing::AssertionResult OpenCommandLine(const std::wstring &text);
    // The prefix GetPluginInfoW publishes now; false when it gives none.
    virtual bool PublishedPrefix(std::wstring *prefix);
    // The editor service's calls, each run through `look` first; the host
    // of later starts has no editor service at all.
    virtual std::vector<EditorOpening> EditorCalls() const;
    virtual void OnEditor(std::function<void()> look);
    virtual void LeaveNoEditor();
};

std::unique_ptr<PluginDriver> MakeFar1Driver(const std::string &rootKey);
std::unique_ptr<PluginDriver> MakeFar3Driver(const std::string &rootKey);
std::unique_ptr<PluginDriver> MakeFar2lDriver(const std::string &rootKey);

RunBoxes CountBoxes(const std::vector<ShownBox> &boxes);

// The flags each build passes: a warning, and for the failure box left
// aligned (FMSG_LEFTALIGN moved from 0x10 in 1.x and far2l to 0x8 in 3.x).
unsigned long long WarningBoxFlags(Binding binding);
unsigned long long QuestionFlags(Binding binding);

// The text lines of a box from the command's lines: the 1.x and far2l hosts
// are handed the separator "\x01" before the buttons, the 3.x host draws
// that rule itself.
std::vector<std::string> BoxLines(Binding binding, std::vector<std::string> lines);

// The lines of the failure box for a file and the system's reason: the 1.x
// build shows neither (filler, text, two fillers); far2l's names both after
// the text; the 3.x one names the file and has the host add the system's
// reason (FMSG_ERRORTYPE), which each case checks.
std::vector<std::string> FailureLines(const PluginDriver &driver, const std::string &fileName,
                                      const std::string &reason);

// The lines of the failure box for a refusal of the plugin's own (textId)
// at the subject, no system's reason: the 1.x build shows its fixed lines.
std::vector<std::string> RefusalLines(const PluginDriver &driver, int textId,
                                      const std::string &subject);

// The 3.x failure box's lines: the text of textId above the subject (the
// file or the name it failed at), between the fillers.
std::vector<std::string> Far3FailureLines(const PluginDriver &driver, int textId,
                                          const std::string &subject);

// True when the failure box is exactly as the plugin must show it: title,
// filler, text, (far2l: a file and a reason,) two fillers, (1.x and far2l:
// separator,) button. The 3.x box names below its text the file (or name)
// it failed at, says in its own words which refusal of its own it was, and
// asks for the system's reason for a failure of the system's.
testing::AssertionResult IsWarningBox(const PluginDriver &driver, const ShownBox &box);

// The failure box's one button: "OK" as the native hosts' own boxes say it;
// the 1.x box keeps its own.
std::string FailureButton(const PluginDriver &driver);

// The line end of the build's files: CR LF on Windows, LF for far2l.
const char *LineEnd(Binding binding);

// The bindings of this tree whose builds have options: all but 1.x.
std::vector<Binding> OptionBindings();

// "Far1", "Far3" or "Far2l" and the case's own name, for parameterized tests.
std::string CaseName(Binding binding, const std::string &what);
