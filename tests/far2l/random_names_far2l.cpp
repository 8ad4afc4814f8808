// Many random names through the far2l build in one process: each must be
// written exactly (on disk under the very UTF-8 bytes of its letters, both
// files byte for byte, LF) or refused with the one warning box and nothing
// else changed. Which it must be is known beforehand: a name holding a value
// that is no Unicode scalar value, one whose longer file name takes more
// than 255 bytes of UTF-8, one of only spaces, or "." or ".." is refused; every other is
// written. Half the names are of any values (surrogates and values above
// 0x10FFFF among them), half of letters of every plane.
//   random_names_far2l [--start N] [--count N]
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>

#include "driver_far2l.h"
#include "module/messages.h"
#include "letters.h"
#include "scratch.h"
#include "skeleton.h"

static unsigned long startValue;
static volatile int currentName = -1;

// One line for a crash, with what replays it.
static void ReportCrash(int signal)
{
    char line[160];
    int length = snprintf(line, sizeof(line),
                          "random names: crashed at name %d, signal %d (replay with --start %lu)\n"
                          "random names: wrong 0, crashed 1\n",
                          currentName, signal, startValue);
    if (write(1, line, static_cast<size_t>(length)) < 0)
        _exit(4);
    _exit(3);
}

static bool IsScalarValue(unsigned long value)
{
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

// Any values but the folder separator and NUL, of any length the field
// holds: mostly of the planes in use, now and then none at all.
static std::wstring RandomValues(std::mt19937 &random)
{
    std::wstring name(random() % 512, L' ');
    for (wchar_t &value : name) {
        do {
            unsigned long pick = random() % 8;
            unsigned long drawn = pick < 4   ? 1 + random() % 0xFFFF
                                  : pick < 6 ? 1 + random() % 0x10FFFF
                                  : pick < 7 ? 0xD800 + random() % 0x800
                                             : 0x110000 + random() % 0x7FEEFFFF;
            value = static_cast<wchar_t>(drawn);
        } while (value == L'/');
    }
    return name;
}

// Letters a file name may hold, from scripts of every plane, short enough
// that most of them fit.
static std::wstring RandomLetters(std::mt19937 &random)
{
    static const struct {
        unsigned long first, last;
    } ranges[] = {
        {0x20, 0x7E},       {0xA0, 0x24F},      {0x391, 0x3C9},     {0x410, 0x44F},
        {0x5D0, 0x5EA},     {0x3041, 0x3096},   {0x4E00, 0x9FA5},   {0xAC00, 0xD7A3},
        {0xE000, 0xF8FF},   {0x10000, 0x1007F}, {0x1F300, 0x1F64F}, {0x20000, 0x2A6DF},
        {0x30000, 0x3134A}, {0xE0001, 0xE007F}, {0xF0000, 0xFFFFD}, {0x100000, 0x10FFFD},
    };
    std::wstring name;
    size_t length = random() % 100;
    while (name.size() < length) {
        const auto &range = ranges[random() % (sizeof(ranges) / sizeof(ranges[0]))];
        wchar_t letter = static_cast<wchar_t>(range.first + random() % (range.last - range.first + 1));
        if (letter != L'/')
            name += letter;
    }
    return name;
}

static std::string Printable(const std::wstring &name)
{
    std::string shown;
    char hex[16];
    for (wchar_t value : name) {
        unsigned int number = static_cast<unsigned int>(value);
        snprintf(hex, sizeof(hex), number >= 0x20 && number < 0x7F && number != '\\' ? "%c" : "\\U%08x",
                 number);
        shown += hex;
    }
    return shown;
}

// The bytes a value takes in UTF-8, a value that is no character counted as
// its width would be, as the file system's limit is measured.
static size_t Utf8Width(unsigned int value)
{
    return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}

// Why a name must be refused, in the plugin's own words as its box says
// them, in the order the plugin looks: a name at all, its values, then its
// length. Empty when it must be written.
static std::wstring RefusalReason(const std::wstring &name, const std::wstring &source)
{
    // "." and ".." name folders, not modules.
    if (name.find_first_not_of(L' ') == std::wstring::npos || name == L"." || name == L"..")
        return FakeText2l(MsgNoModuleName);
    for (wchar_t value : name)
        if (!IsScalarValue(static_cast<unsigned int>(value)))
            return FakeText2l(MsgNameNotUnicode);
    size_t bytes = 0;
    for (wchar_t value : source)
        bytes += Utf8Width(static_cast<unsigned int>(value));
    if (bytes > 255)
        return FakeText2l(MsgNameTooLong);
    return L"";
}

enum Outcome { Written, Refused, Wrong };

// A name typed with a suffix of the kind is the module without it.
static Outcome Judge(Far2lDriver &driver, const std::wstring &typed, int kind, std::string *why)
{
    std::wstring name = ModuleOfTypedName(typed, kind, L"/");
    std::wstring source = name + (kind == 0 ? L".c" : L".cpp"), header = name + L".h";
    std::wstring reason = RefusalReason(name, source);
    std::vector<std::wstring> files = ListFolder(std::wstring(L"."));
    const std::vector<RecordedMessage2l> &boxes = driver.host().messages;
    if (reason.empty()) {
        std::vector<std::wstring> expected = {source, header};
        std::sort(expected.begin(), expected.end());
        std::string content = Utf8(name);
        if (boxes.empty() && files == expected &&
            ReadFileBytes(source) == ExpectedSource(content, "\n") &&
            ReadFileBytes(header) == ExpectedHeader(content, "\n"))
            return Written;
        *why = std::to_string(boxes.size()) + " boxes and " + std::to_string(files.size()) +
               " files, not the skeleton under the letters of the name";
        return Wrong;
    }
    std::vector<ShownBox> shown = driver.Boxes();
    bool saysWhy = boxes.size() == 1 && boxes[0].lines.size() == 8 && boxes[0].lines[2] == reason;
    if (shown.size() != 1 || !IsWarningBox(driver, shown[0]) || !saysWhy) {
        *why = std::to_string(boxes.size()) + " boxes, not the one warning box with the reason";
        return Wrong;
    }
    if (!files.empty()) {
        *why = "warning box, but " + std::to_string(files.size()) + " files left";
        return Wrong;
    }
    return Refused;
}

int main(int argc, char **argv)
{
    startValue = static_cast<unsigned long>(time(nullptr)) ^ (static_cast<unsigned long>(getpid()) << 16);
    int count = 20000;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--start") == 0 && i + 1 < argc)
            startValue = strtoul(argv[++i], nullptr, 10);
        else if (strcmp(argv[i], "--count") == 0 && i + 1 < argc)
            count = atoi(argv[++i]);
    }
    printf("random names: far2l build, start %lu, %d names\n", startValue, count);
    fflush(stdout);
    signal(SIGSEGV, ReportCrash);
    signal(SIGBUS, ReportCrash);
    signal(SIGABRT, ReportCrash);

    Far2lDriver driver;
    std::string reason;
    if (!driver.Load(&reason)) {
        printf("random names: %s\n", reason.c_str());
        return 2;
    }
    std::string folder = "scratch/random_names_far2l";
    MakeFolder("scratch");
    RemoveTree(folder);
    if (!MakeFolder(folder) || chdir(folder.c_str()) != 0) {
        printf("random names: no folder %s\n", folder.c_str());
        return 2;
    }
    driver.Start();

    std::mt19937 random(startValue);
    int outcomes[3] = {0, 0, 0};
    for (currentName = 0; currentName < count; ++currentName) {
        int kind = static_cast<int>(random() % 2);
        std::wstring name = currentName % 2 ? RandomLetters(random) : RandomValues(random);
        driver.AnswerDialogLetters(name, kind == 0 ? 3 : 4);
        driver.ForgetRuns();
        int storedBefore = driver.StoredKind();
        testing::AssertionResult opened = driver.Open();
        std::string why;
        Outcome outcome = opened ? Judge(driver, name, kind, &why) : Wrong;
        if (!opened)
            why = opened.message();
        // A name refused as the dialog closed leaves with Esc: the kind
        // stays as it was; one the writer refused was confirmed.
        std::vector<ShownDialog> dialogs = driver.Dialogs();
        bool keptOpen = !dialogs.empty() && dialogs[0].closes.size() > 1;
        if (outcome != Wrong && driver.StoredKind() != (keptOpen ? storedBefore : kind)) {
            outcome = Wrong;
            why = "stored kind " + std::to_string(driver.StoredKind());
        }
        ++outcomes[outcome];
        if (outcome == Wrong)
            printf("random names: wrong at name %d (%s): \"%s\"\n", static_cast<int>(currentName),
                   why.c_str(), Printable(name).c_str());
        RemoveTree(".");
        if (!ListFolder(std::wstring(L".")).empty()) {
            printf("random names: name %d left files that cannot be removed\n",
                   static_cast<int>(currentName));
            ++outcomes[Wrong];
            break;
        }
    }
    printf("random names: written %d, refused %d, wrong %d, crashed 0 (replay with --start %lu)\n",
           outcomes[Written], outcomes[Refused], outcomes[Wrong], startValue);
    return outcomes[Wrong] == 0 ? 0 : 1;
}
