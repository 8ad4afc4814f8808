/*
 * Holds the usage text and turns the command line into an Options value. ParseOptions goes through
 * the arguments from left to right: it sets plain flags itself, and for a name that TakesValue
 * knows it passes the next argument to ApplyOption. The first error ends the parse with a message,
 * and the options read until then stay set. When an option is repeated, the later value replaces
 * the earlier one.
 */
#include "options.h"

#include <windows.h>
#include <wchar.h>

#include "host_files.h"

// The size limits and key names are written out by hand here, while ValueRule builds its limits
// from the constants and the parser has its own key table. A change to either has to be repeated
// in this text.
const char Usage[] =
    "usage: plughost [options]\n"
    "  --plugins DIR      load every plugin in DIR, one sub-folder per plugin\n"
#ifdef _WIN64
    "                     (default: the built 3.x x64 plugins, build/x64/dist3)\n"
#else
    "                     (default: the built 1.x plugins, build/dist)\n"
#endif
    "  --lang NAME        language of the plugins' .lng and .hlf files (default English)\n"
    "  --codepage N       the OEM code page to run in; it must be the system's\n"
    "  --keys TEXT        take the keys from TEXT instead of the console: characters\n"
    "                     are typed, {Enter} {Esc} {Tab} {ShiftTab} {Up} {Down} {Left}\n"
    "                     {Right} {Home} {End} {PgUp} {PgDn} {Space} {BS} {Del} {F1}\n"
    "                     {CtrlDown} {CtrlY} {ShiftF1} {ShiftF9} {AltShiftF9} {AltX}\n"
    "                     are keys; then Esc until the end\n"
    "  --screen FILE      write the screen to FILE each time a key is awaited\n"
    "  --attributes FILE  the same for the colours, two hex digits per cell\n"
    "  --size COLSxROWS   the screen's size, 20x10 to 1000x1000 (default: the console's)\n"
    "  --whole-frames     draw every frame whole, not only the cells that changed\n"
    "keys:\n"
    "  plugins menu       Enter runs the entry, Esc ends the host; Shift+F9 is the\n"
    "                     entry's plugin configuration, Alt+Shift+F9 the plugins\n"
    "                     configuration menu (Shift+F1 there: the plugin's help)\n"
    "  command line       typing a character that is no entry's hotkey starts it on\n"
    "                     the last row; Enter hands prefix:text to the plugin whose\n"
    "                     prefix it is, Esc clears it\n"
    "  dialogs            Tab/Shift+Tab move, Space checks a box or presses a button,\n"
    "                     Ctrl+Down opens a history or combo list, F1 is help\n"
    "  editor             arrows, PgUp/PgDn, Home/End move; Esc closes it\n";

namespace {

// Paths go to the ...A file functions, so they are in those functions' code
// page (OEM, once the host has switched them).
std::string ToAnsi(const std::wstring &text)
{
    // The first call only measures. Given -1 as the source length, it counts the terminating zero
    // too.
    UINT codePage = FileNameCodePage();
    int length = WideCharToMultiByte(codePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // For "abc" the length is 4 and the string gets 3 characters; the second call writes its zero
    // over the string's own terminator. If measuring fails, the length is 0 and the result is
    // empty.
    std::string narrow(length > 0 ? length - 1 : 0, '\0');
    WideCharToMultiByte(codePage, 0, text.c_str(), -1, &narrow[0], length, nullptr, nullptr);
    return narrow;
}

bool ParseSize(const std::wstring &text, Options *options)
{
    int width = 0, height = 0;
    wchar_t extra = 0;
    // The third conversion is there to catch trailing text: "80x25" converts 2 values, "80x25a"
    // converts 3 and "80" only 1, so just the first passes.
    if (swscanf(text.c_str(), L"%dx%d%lc", &width, &height, &extra) != 2)
        return false;
    // The values are stored before their range is checked. The caller has to give up on false, as
    // ParseOptions does.
    options->width = width;
    options->height = height;
    return width >= SmallestWidth && height >= SmallestHeight && width <= LargestWidth &&
           height <= LargestHeight;
}

bool ParseCodePage(const std::wstring &text, Options *options)
{
    wchar_t *end = nullptr;
    // Base 10 is fixed, so a leading zero does not mean octal. The end pointer stops at the first
    // character that is not part of the number, so "437x" is refused.
    unsigned long value = wcstoul(text.c_str(), &end, 10);
    options->codePage = static_cast<unsigned>(value);
    // This asks only whether the system has the code page; Run later compares it with the OEM one.
    return end && *end == 0 && IsValidCodePage(options->codePage);
}

// The name must already have passed TakesValue, because one not handled here is ignored and
// reported as success. A new option with a value has to be added in both functions.
bool ApplyOption(const std::wstring &name, const std::wstring &value, Options *options)
{
    if (name == L"--plugins")
        options->pluginsFolder = ToAnsi(value);
    else if (name == L"--lang") {
        options->language = ToAnsi(value);
        // Records that the language was asked for, so that CheckLanguage can tell it from the
        // default. Naming the default language explicitly therefore gets it checked as well.
        options->languageAsked = true;
    }
    else if (name == L"--codepage")
        return ParseCodePage(value, options);
    else if (name == L"--keys") {
        // Kept apart from the text, so that an empty script still counts as scripted and does not
        // wait for the console.
        options->scripted = true;
        // The key text stays wide, unlike the paths and the language, so its characters do not
        // pass through a code page.
        options->keysText = value;
    } else if (name == L"--screen")
        options->screenFile = ToAnsi(value);
    else if (name == L"--attributes")
        options->attributesFile = ToAnsi(value);
    else if (name == L"--size")
        return ParseSize(value, options);
    return true;
}

// What a value must be, for the options whose value can be wrong.
std::string ValueRule(const std::wstring &name)
{
    // The text begins with a blank because ParseOptions appends it directly to the bad value.
    if (name == L"--size")
        return " (COLSxROWS, from " + std::to_string(SmallestWidth) + "x" +
               std::to_string(SmallestHeight) + " to " + std::to_string(LargestWidth) + "x" +
               std::to_string(LargestHeight) + ")";
    if (name == L"--codepage")
        return " (the number of a code page the system has)";
    return "";
}

bool TakesValue(const std::wstring &name)
{
    // These are compared by content, since name is a wstring. A name missing from this list is
    // reported as unknown before ApplyOption sees it.
    for (const wchar_t *known : {L"--plugins", L"--lang", L"--codepage", L"--keys", L"--screen",
                                 L"--attributes", L"--size"})
        if (name == known)
            return true;
    return false;
}

}  // namespace

bool ParseOptions(int argc, wchar_t **argv, Options *options, std::string *error)
{
    // Starts at 1 because the first argument is the program's own name.
    for (int i = 1; i < argc; ++i) {
        std::wstring name = argv[i];
        if (name == L"--help" || name == L"-h") {
            // Parsing goes on after a help request, so a wrong option later on the line gives its
            // error instead of the usage text.
            options->showUsage = true;
            continue;
        }
        if (name == L"--whole-frames") {
            options->wholeFrames = true;
            continue;
        }
        if (!TakesValue(name)) {
            *error = "unknown option " + ToAnsi(name);
            return false;
        }
        // Checked before the value is read, so a value option at the end of the line does not
        // reach past the last argument.
        if (i + 1 == argc) {
            *error = ToAnsi(name) + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: in "--keys --size" the script text is
        // "--size". Moving i here keeps the value from being read as an option name.
        std::wstring value = argv[++i];
        if (!ApplyOption(name, value, options)) {
            *error = "bad value for " + ToAnsi(name) + ": " + ToAnsi(value) + ValueRule(name);
            return false;
        }
    }
    return true;
}
