// Many random module names through a build's DLL in one process, with the
// file functions in the OEM code page as in the host: each must be written
// exactly, under the very letters of its name, or refused with the warning
// box and nothing else changed.
//
// The 1.x build gets bytes of the OEM code page (the Wine locale's): half of
// any bytes but the path separators, half of only bytes a file name may
// hold. The 3.x build (--far3) gets UTF-16: first the fixed names below, then
// half of any units (lone surrogates too, which UTF-8 cannot hold: those
// must be refused), half of letters of many scripts a file name may hold,
// most of them outside any OEM code page. Prints its counts and the start
// value that replays the same names:
//   random_names [--far3] [--start N] [--count N]
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <string>

#include "driver_far3.h"
#include "letters.h"
#include "plugin_driver.h"
#include "scratch.h"
#include "skeleton.h"

static unsigned long startValue;
static int currentName = -1;

// One line for a crash, with what replays it; the process then ends.
static LONG WINAPI ReportCrash(EXCEPTION_POINTERS *exception)
{
    printf("random names: crashed at name %d, exception 0x%08lx (replay with --start %lu)\n",
           currentName, exception->ExceptionRecord->ExceptionCode, startValue);
    printf("random names: wrong 0, crashed 1\n");
    fflush(stdout);
    ExitProcess(3);
}

// --- 1.x: OEM bytes ----------------------------------------------------------

// Any bytes but the path separators, of any length a name field holds.
static std::string RandomName(std::mt19937 &random)
{
    std::string name(random() % 512, ' ');
    for (char &c : name) {
        do
            c = static_cast<char>(1 + random() % 255);
        while (c == '\\' || c == '/' || c == ':');
    }
    return name;
}

// Only bytes a file name may hold, short enough for one: most of these
// must be written, so the written path is tried as often as the refusals.
static std::string RandomFileName(std::mt19937 &random)
{
    static const char refused[] = "\\/:<>\"|?*";
    std::string name(random() % 240, ' ');
    for (char &c : name) {
        do
            c = static_cast<char>(0x20 + random() % 0xE0);
        while (strchr(refused, c));
    }
    return name;
}

// --- 3.x: UTF-16 -----------------------------------------------------------------

static bool IsSeparator(wchar_t unit)
{
    return unit == L'\\' || unit == L'/' || unit == L':';
}

// Any units but the path separators, of any length the field holds.
static std::wstring RandomUnits(std::mt19937 &random)
{
    std::wstring name(random() % 512, L' ');
    for (wchar_t &unit : name) {
        do
            unit = static_cast<wchar_t>(1 + random() % 0xFFFF);
        while (IsSeparator(unit));
    }
    return name;
}

// Letters a file name may hold, from scripts in and outside the OEM code
// pages, a character beyond the first plane now and then as its pair.
static std::wstring RandomLetters(std::mt19937 &random)
{
    static const struct {
        wchar_t first, last;
    } ranges[] = {
        {0x20, 0x7E},     {0xA0, 0xFF},     {0x391, 0x3C9},   {0x410, 0x44F},
        {0x5D0, 0x5EA},   {0x2500, 0x257F}, {0x3041, 0x3096}, {0x4E00, 0x9FA5},
        {0xAC00, 0xD7A3},
    };
    static const wchar_t refused[] = L"\\/:<>\"|?*";
    std::wstring name;
    size_t length = random() % 120;
    while (name.size() < length) {
        if (random() % 16 == 0) {
            name += static_cast<wchar_t>(0xD83D);  // U+1F600 and on: a pair
            name += static_cast<wchar_t>(0xDE00 + random() % 0x40);
            continue;
        }
        const auto &range = ranges[random() % (sizeof(ranges) / sizeof(ranges[0]))];
        wchar_t letter = static_cast<wchar_t>(range.first + random() % (range.last - range.first + 1));
        if (!wcschr(refused, letter))
            name += letter;
    }
    return name;
}

// Names that must each be tried: outside any OEM page, and lone surrogates.
static const wchar_t *const FixedNames[] = {
    L"\x65E5\x672C",                          // Japan
    L"\x0395\x03BB\x03BB\x03AC\x03B4\x03B1",  // Greece
    L"\x041C\x043E\x0434\x0443\x043B\x044C",  // a Russian word, in the OEM page 866
    L"smile\xD83D\xDE00",                     // a pair
    L"a\xD800" L"b",                          // a high surrogate alone
    L"\xDC00",                                // a low surrogate alone
    L"Foo\xDBFF",                             // a high surrogate at the end
    L"\xDE00\xD83D",                          // a pair the wrong way round
};

// True when the UTF-16 units hold a surrogate without its partner.
static bool HasLoneSurrogate(const std::wstring &name)
{
    for (size_t i = 0; i < name.size(); ++i) {
        wchar_t unit = name[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 &&
            name[i + 1] <= 0xDFFF) {
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

// --- judging ---------------------------------------------------------------------

static std::string Printable(const std::wstring &name)
{
    std::string shown;
    char hex[16];
    for (wchar_t unit : name) {
        snprintf(hex, sizeof(hex), unit >= 0x20 && unit < 0x7F && unit != '\\' ? "%c" : "\\u%04x",
                 static_cast<unsigned>(unit));
        shown += hex;
    }
    return shown;
}

// One name as a run must leave it: its two files' letters and the name's
// bytes inside them; or, when UTF-8 cannot hold it, only the warning box.
struct ExpectedModule {
    std::wstring letters;
    std::wstring source, header;
    std::string content;
    bool refused;
};

enum Outcome { Written, Refused, Wrong };

// Judges what one run left in the (empty before) current folder.
static Outcome Judge(const PluginDriver &driver, const ExpectedModule &module, std::string *why)
{
    std::vector<std::wstring> files = ListFolder(std::wstring(L"."));
    bool sourceComplete = ReadFileBytes(module.source) == ExpectedSource(module.content);
    std::vector<ShownBox> boxes = driver.Boxes();
    if (boxes.empty()) {
        std::vector<std::wstring> expected = {module.source, module.header};
        std::sort(expected.begin(), expected.end());
        if (module.refused) {
            *why = "no box for a name UTF-8 cannot hold";
            return Wrong;
        }
        if (files == expected && sourceComplete &&
            ReadFileBytes(module.header) == ExpectedHeader(module.content))
            return Written;
        *why = "no box, but " + std::to_string(files.size()) +
               " files, not the skeleton under the letters of the name";
        return Wrong;
    }
    if (boxes.size() != 1 || !IsWarningBox(driver, boxes[0])) {
        *why = std::to_string(boxes.size()) + " boxes, not the one warning box";
        return Wrong;
    }
    // After a header failure the complete source stays; nothing else may.
    if (files.empty() || (files.size() == 1 && files[0] == module.source && sourceComplete))
        return Refused;
    *why = "warning box, but " + std::to_string(files.size()) + " files left";
    return Wrong;
}

static ExpectedModule OemModule(const std::string &name, int kind)
{
    std::wstring letters = OemLetters(name);
    return {letters, letters + (kind == 0 ? L".c" : L".cpp"), letters + L".h", name, false};
}

// The 3.x build takes a name typed with a suffix of the kind as the module
// without it.
static ExpectedModule UnicodeModule(const std::wstring &typed, int kind)
{
    std::wstring name = ModuleOfTypedName(typed, kind, L"\\/:");
    return {name, name + (kind == 0 ? L".c" : L".cpp"), name + L".h", Utf8(name),
            HasLoneSurrogate(name)};
}

int main(int argc, char **argv)
{
    startValue = GetTickCount() ^ (GetCurrentProcessId() << 16);
    int count = 20000;
    Binding binding = Binding::Far1;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--far3") == 0)
            binding = Binding::Far3;
        else if (strcmp(argv[i], "--start") == 0 && i + 1 < argc)
            startValue = strtoul(argv[++i], nullptr, 10);
        else if (strcmp(argv[i], "--count") == 0 && i + 1 < argc)
            count = atoi(argv[++i]);
    }
    SetFileApisToOEM();
    printf("random names: %s build, start %lu, %d names, code page %u\n", BindingName(binding),
           startValue, count, GetOEMCP());
    fflush(stdout);
    SetUnhandledExceptionFilter(ReportCrash);

    // A folder and key per build and code page, so that the runs may overlap.
    std::string suffix = std::string(BindingName(binding)) + "_" + std::to_string(GetOEMCP());
    std::string folder = "scratch\\random_names_" + suffix;
    std::string rootKey = "Software\\QuimbralTests\\random_names_" + suffix;
    std::unique_ptr<PluginDriver> driver = PluginDriver::Make(binding, rootKey);
    std::string reason;
    if (!driver || !driver->Load(&reason)) {
        printf("random names: %s\n", driver ? reason.c_str() : "build not made in this tree");
        return 2;
    }
    CreateDirectoryA("scratch", nullptr);
    RemoveTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    SetCurrentDirectoryA(folder.c_str());
    driver->Start();

    std::mt19937 random(startValue);
    int fixed = binding == Binding::Far3 ? static_cast<int>(sizeof(FixedNames) / sizeof(FixedNames[0])) : 0;
    int outcomes[3] = {0, 0, 0};
    for (currentName = 0; currentName < fixed + count; ++currentName) {
        int kind = static_cast<int>(random() % 2);
        int radio = kind == 0 ? 3 : 4;
        ExpectedModule module;
        if (binding == Binding::Far1) {
            std::string name = currentName % 2 ? RandomFileName(random) : RandomName(random);
            module = OemModule(name, kind);
            driver->AnswerDialog(name, radio);
        } else {
            std::wstring name = currentName < fixed     ? FixedNames[currentName]
                                : currentName % 2       ? RandomLetters(random)
                                                        : RandomUnits(random);
            module = UnicodeModule(name, kind);
            static_cast<Far3Driver &>(*driver).AnswerDialogLetters(name, radio);
        }
        driver->ForgetRuns();
        int storedBefore = driver->StoredKind();
        testing::AssertionResult opened = driver->Open();

        std::string why;
        Outcome outcome = opened ? Judge(*driver, module, &why) : Wrong;
        if (!opened)
            why = opened.message();
        // A name the 3.x dialog refused as it closed leaves with Esc: the
        // kind stays as it was; one the writer refused was confirmed.
        int stored = driver->StoredKind();
        std::vector<ShownDialog> dialogs = driver->Dialogs();
        bool keptOpen = !dialogs.empty() && dialogs[0].closes.size() > 1;
        if (outcome != Wrong && stored != (keptOpen ? storedBefore : kind)) {
            outcome = Wrong;
            why = "stored kind " + std::to_string(stored);
        }
        if (currentName < fixed)
            printf("random names: fixed name \"%s\" %s\n", Printable(module.letters).c_str(),
                   outcome == Written ? "written" : outcome == Refused ? "refused" : "wrong");
        ++outcomes[outcome];
        if (outcome == Wrong) {
            printf("random names: wrong at name %d (%s): \"%s\"\n", currentName, why.c_str(),
                   Printable(module.letters).c_str());
            for (const std::wstring &file : ListFolder(std::wstring(L".")))
                printf("random names:   left \"%s\" (%zu bytes)\n", Printable(file).c_str(),
                       ReadFileBytes(file).size());
        }
        RemoveTree(".");
        if (!ListFolder(std::wstring(L".")).empty()) {
            printf("random names: name %d left files that cannot be removed: \"%s\"\n", currentName,
                   Printable(module.letters).c_str());
            ++outcomes[Wrong];
            break;
        }
    }
    driver.reset();
    printf("random names: written %d, refused %d, wrong %d, crashed 0 (replay with --start %lu)\n",
           outcomes[Written], outcomes[Refused], outcomes[Wrong], startValue);
    return outcomes[Wrong] == 0 ? 0 : 1;
}
