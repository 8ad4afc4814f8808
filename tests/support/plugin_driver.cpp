/*
 * Holds what the tests share whatever host binding they drive: the choice of bindings and drivers
 * by build macros, PluginDriver's fallback answers, and the expected lines of message boxes. A
 * test gets a driver from Make and hands the boxes it recorded to IsWarningBox, which checks the
 * frame and then leaves the lines to a check for the binding. The expected lines are built from
 * driver.Text, so they follow the texts that the driver's host gives.
 */
#include "plugin_driver.h"

#include "module/messages.h"

// The macros decide at compile time. The 1.x build lists Far3 too, so its tests run against both
// interfaces in one program.
std::vector<Binding> BuiltBindings()
{
#if defined(QUIMBRAL_TESTS_FAR2L)
    return {Binding::Far2l};
#elif defined(QUIMBRAL_TESTS_FAR1)
    return {Binding::Far1, Binding::Far3};
#else
    return {Binding::Far3};
#endif
}

const char *BindingName(Binding binding)
{
    switch (binding) {
    case Binding::Far1:
        return "Far1";
    case Binding::Far3:
        return "Far3";
    case Binding::Far2l:
        return "Far2l";
    }
    // Reached only for a value outside the three named bindings.
    return "?";
}

// Gives null for a binding this build has no driver for, so a caller should pass one from
// BuiltBindings.
std::unique_ptr<PluginDriver> PluginDriver::Make(Binding binding, const std::string &rootKey)
{
#if defined(QUIMBRAL_TESTS_FAR2L)
    return binding == Binding::Far2l ? MakeFar2lDriver(rootKey) : nullptr;
#else
#ifdef QUIMBRAL_TESTS_FAR1
    if (binding == Binding::Far1)
        return MakeFar1Driver(rootKey);
#endif
    return binding == Binding::Far3 ? MakeFar3Driver(rootKey) : nullptr;
#endif
}

// Compares only the half in use, so the number 1 and the text "1" differ, and the unused half has
// no say.
bool StoredValue::operator==(const StoredValue &other) const
{
    return isText == other.isText && (isText ? text == other.text : number == other.number);
}

StoredValue NumberValue(long long number)
{
    return StoredValue{false, number, L""};
}

StoredValue TextValue(const std::wstring &text)
{
    return StoredValue{true, 0, text};
}

void PrintTo(const StoredValue &value, std::ostream *os)
{
    if (!value.isText) {
        *os << value.number;
        return;
    }
    *os << "text \"";
    // Letters outside printable ASCII are shown by code, U+0410 as <U+410>, so that a failure
    // message reads the same on any console. The stream is set back to decimal after each, or
    // later numbers would come out in hex.
    for (wchar_t letter : value.text) {
        unsigned code = static_cast<unsigned>(letter);
        if (code >= 0x20 && code < 0x7F)
            *os << static_cast<char>(code);
        else
            *os << "<U+" << std::hex << code << std::dec << ">";
    }
    *os << "\"";
}

// What the 1.x build's driver answers for what only the builds with options
// have: a failure, never a value that could pass for one.
static testing::AssertionResult NoOptions(const PluginDriver &driver)
{
    // Methods that return an AssertionResult pass this on; the others give its message to
    // ADD_FAILURE, which marks the test failed but lets it run on, so they still return some
    // value.
    return testing::AssertionFailure() << BindingName(driver.binding()) << " has no options";
}

// Unlike most fallbacks here, this one reports no failure: a driver that doesn't replace it simply
// counts no moves.
int PluginDriver::PanelCursorMoves() const
{
    return 0;
}

void PluginDriver::AnswerDialogLetters(const std::wstring &, int)
{
    ADD_FAILURE() << NoOptions(*this).message();
}

void PluginDriver::AnswerDialogAfterRefusal(const std::string &, int)
{
    ADD_FAILURE() << BindingName(binding()) << " keeps no dialog open";
}

void PrintTo(const DialogClose &close, std::ostream *os)
{
    *os << "{closedBy " << close.closedBy << (close.allowed ? ", allowed}" : ", refused}");
}

void PluginDriver::AcceptDialog(int)
{
    ADD_FAILURE() << NoOptions(*this).message();
}

// By default a path is expected back as it was given, and asking is no failure.
std::wstring PluginDriver::PathLetters(const std::wstring &path) const
{
    return path;
}

std::string PluginDriver::Spelled(const std::wstring &) const
{
    ADD_FAILURE() << NoOptions(*this).message();
    return "";
}

void PluginDriver::StoreOption(const std::string &, const StoredValue &)
{
    ADD_FAILURE() << NoOptions(*this).message();
}

StoredValues PluginDriver::StoredOptions() const
{
    ADD_FAILURE() << NoOptions(*this).message();
    return {};
}

// The count is set to -1 even though the call fails, so a caller that reads it anyway finds no
// plausible number.
testing::AssertionResult PluginDriver::Configure(ConfigureFrom, long long *changed)
{
    *changed = -1;
    return NoOptions(*this);
}

void PluginDriver::AnswerOptions(const std::vector<OptionsAnswer> &)
{
    ADD_FAILURE() << NoOptions(*this).message();
}

testing::AssertionResult PluginDriver::OpenCommandLine(const std::wstring &)
{
    return NoOptions(*this);
}

// The prefix is cleared as well, so nothing the caller had in it can pass for an answer.
bool PluginDriver::PublishedPrefix(std::wstring *prefix)
{
    ADD_FAILURE() << NoOptions(*this).message();
    prefix->clear();
    return false;
}

std::vector<EditorOpening> PluginDriver::EditorCalls() const
{
    // An empty list and no failure, so a test may check on any driver that no editor was opened.
    return {};
}

void PluginDriver::OnEditor(std::function<void()>)
{
    ADD_FAILURE() << NoOptions(*this).message();
}

void PluginDriver::LeaveNoEditor()
{
    ADD_FAILURE() << NoOptions(*this).message();
}

// Keeps the order of BuiltBindings and leaves out Far1, whose driver has no options; the 1.x build
// thus yields Far3 alone.
std::vector<Binding> OptionBindings()
{
    std::vector<Binding> bindings;
    for (Binding binding : BuiltBindings())
        if (binding != Binding::Far1)
            bindings.push_back(binding);
    return bindings;
}

// Sorts by the number of buttons alone: one is a warning, two a question, and none or more than
// two counts as other. Boxes with 1, 2 and 1 buttons give two warnings and one question.
RunBoxes CountBoxes(const std::vector<ShownBox> &boxes)
{
    RunBoxes counts = {0, 0, 0};
    for (const ShownBox &box : boxes) {
        if (box.buttons.size() == 1)
            ++counts.warnings;
        else if (box.buttons.size() == 2)
            ++counts.questions;
        else
            ++counts.others;
    }
    return counts;
}

unsigned long long WarningBoxFlags(Binding binding)
{
    // For Far3 this is only the base value; IsFar3FailureBox adds 0x2 when the system refused.
    return binding == Binding::Far3 ? 0x9 : 0x11;
}

unsigned long long QuestionFlags(Binding)
{
    return 0x1;
}

// Outside Far3 a box ends in one more line, a lone 0x01. The lines are taken by value, so the
// caller's list stays as it was.
std::vector<std::string> BoxLines(Binding binding, std::vector<std::string> lines)
{
    if (binding != Binding::Far3)
        lines.push_back("\x01");
    return lines;
}

// Only far2l's box carries the reason, and with the closing 0x01 line it has seven lines. Far3
// shows the file name without the reason, and Far1 neither.
std::vector<std::string> FailureLines(const PluginDriver &driver, const std::string &fileName,
                                      const std::string &reason)
{
    std::string filler = driver.Text(3), text = driver.Text(2);
    if (driver.binding() == Binding::Far2l)
        return BoxLines(driver.binding(), {filler, text, fileName, reason, filler, filler});
    if (driver.binding() == Binding::Far3)
        return Far3FailureLines(driver, MsgCreateFailed, fileName);
    return BoxLines(driver.binding(), {filler, text, filler, filler});
}

std::vector<std::string> Far3FailureLines(const PluginDriver &driver, int textId,
                                          const std::string &subject)
{
    return {driver.Text(MsgFillerLine), driver.Text(textId), subject, driver.Text(MsgFillerLine),
            driver.Text(MsgFillerLine)};
}

// A refusal by the plugin itself has no system words, so far2l's box has six lines, one fewer than
// in FailureLines. Far1 shows its one general text whatever textId is, and no subject.
std::vector<std::string> RefusalLines(const PluginDriver &driver, int textId,
                                      const std::string &subject)
{
    std::string filler = driver.Text(MsgFillerLine);
    switch (driver.binding()) {
    case Binding::Far3:
        return Far3FailureLines(driver, textId, subject);
    case Binding::Far2l:
        return BoxLines(driver.binding(), {filler, driver.Text(textId), subject, filler, filler});
    case Binding::Far1:
        break;
    }
    return BoxLines(driver.binding(), {filler, driver.Text(MsgCreateFailed), filler, filler});
}

// Texts of failures that come without the system's reason. A failure text must stand in this list
// or the next, or the box checks below reject any box that shows it.
static const int OwnRefusals[] = {
    MsgNoFileName,     MsgNameNotKept,     MsgNameNotUnicode, MsgNoModuleName,
    MsgLicenceMissing, MsgLicenceTooLarge, MsgLicenceNotUtf8, MsgPrefixHasColon,
    MsgPrefixHasBlank, MsgPrefixHasSlash,  MsgPrefixIsDrive,  MsgPrefixHasQuote,
    MsgPrefixHasOnlySlash, MsgPrefixTooLong, MsgRefusedLetters, MsgNameIsDevice,
    MsgNameTooLong,    MsgFolderMissing,   MsgTemplateGone,   MsgTemplateMissing,
    MsgTemplateTooLarge, MsgTemplateNotUtf8, MsgTemplateIsFolder, MsgTemplateNoC,
    MsgTemplateNoCpp};
static const int SystemFailures[] = {MsgCreateFailed, MsgLicenceUnreadable, MsgFolderNotMade,
                                     MsgTemplateUnreadable};

// far2l's failure box: its text above what it failed at, and the system's
// words below it exactly when the system refused.
static testing::AssertionResult IsFar2lFailureBox(const PluginDriver &driver,
                                                  const std::vector<std::string> &lines)
{
    std::string filler = driver.Text(MsgFillerLine);
    // The line count tells the two kinds apart: seven with the system's words, six without. The
    // subject and the reason are taken from the box itself, so only their places are checked and
    // that the reason is not empty; a test that cares about the file name must compare it
    // separately.
    if (lines.size() == 7) {
        for (int id : SystemFailures)
            if (lines == BoxLines(Binding::Far2l, {filler, driver.Text(id), lines[2], lines[3],
                                                   filler, filler}) &&
                !lines[3].empty())
                return testing::AssertionSuccess();
    } else if (lines.size() == 6) {
        for (int id : OwnRefusals)
            if (lines == RefusalLines(driver, id, lines[2]))
                return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << lines.size() << " lines, not a failure's: "
                                       << (lines.size() > 1 ? lines[1] : "");
}

// The 3.x failure box: its text, one of the failures' own, above what it
// failed at; with the system's reason exactly when the system refused.
static testing::AssertionResult IsFar3FailureBox(const PluginDriver &driver, const ShownBox &box)
{
    if (box.lines.size() != 5)
        return testing::AssertionFailure() << box.lines.size() << " lines, not the failure's";
    bool system = false, known = false;
    for (int id : SystemFailures)
        if (box.lines == Far3FailureLines(driver, id, box.lines[2]))
            known = system = true;
    for (int id : OwnRefusals)
        if (box.lines == Far3FailureLines(driver, id, box.lines[2]))
            known = true;
    if (!known)
        return testing::AssertionFailure() << "not a failure's text: " << box.lines[1];
    // The flags depend on which list the text came from: 0x9 for the plugin's own refusals, 0x9 |
    // 0x2 = 0xB for the system's.
    unsigned long long flags = WarningBoxFlags(Binding::Far3) | (system ? 0x2 : 0);
    if (box.flags != flags)
        return testing::AssertionFailure() << "flags 0x" << std::hex << box.flags << " for "
                                           << box.lines[1];
    // A box that asks for the system's reason needs a non-zero error code recorded with it, or
    // there would be no reason to show.
    if (system && box.systemError == 0)
        return testing::AssertionFailure() << "the system's reason asked for with no error";
    return testing::AssertionSuccess();
}

std::string FailureButton(const PluginDriver &driver)
{
    return driver.Text(driver.binding() == Binding::Far1 ? MsgErrorButton : MsgOkButton);
}

const char *LineEnd(Binding binding)
{
    return binding == Binding::Far2l ? "\n" : "\r\n";
}

testing::AssertionResult IsWarningBox(const PluginDriver &driver, const ShownBox &box)
{
    auto text = [&driver](int id) { return driver.Text(id); };
    Binding binding = driver.binding();
    // Far3 leaves before the common flag test because its flags vary with the failure;
    // IsFar3FailureBox checks them once the text is known.
    if (binding == Binding::Far3) {
        if (!box.fromThisPlugin || box.helpTopic != "Contents")
            return testing::AssertionFailure() << "not the plugin's, or help topic " << box.helpTopic;
        if (box.title != text(MsgErrorTitle) ||
            box.buttons != std::vector<std::string>{FailureButton(driver)})
            return testing::AssertionFailure() << "title " << box.title;
        return IsFar3FailureBox(driver, box);
    }
    if (box.flags != WarningBoxFlags(binding))
        return testing::AssertionFailure() << "flags 0x" << std::hex << box.flags;
    if (!box.fromThisPlugin || box.helpTopic != "Contents")
        return testing::AssertionFailure() << "not the plugin's, or help topic " << box.helpTopic;
    if (box.title != text(1) || box.buttons != std::vector<std::string>{FailureButton(driver)})
        return testing::AssertionFailure() << "title " << box.title;
    if (binding == Binding::Far2l)
        return IsFar2lFailureBox(driver, box.lines);
    // Only Far1 gets here. Its failure box has one fixed set of lines, four and the closing 0x01,
    // which is what FailureLines builds for it.
    if (box.lines != BoxLines(binding, {text(3), text(2), text(3), text(3)}))
        return testing::AssertionFailure() << box.lines.size() << " lines, not the failure's";
    return testing::AssertionSuccess();
}

std::string CaseName(Binding binding, const std::string &what)
{
    return std::string(BindingName(binding)) + "_" + what;
}
