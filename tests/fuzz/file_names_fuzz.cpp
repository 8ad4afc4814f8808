// A typed module name to its two files' names: an input's first byte picks
// where bare names land and the suffixes, its second lengthens the panel's
// folder (so that the limits are near), the rest is the folder and the name
// in UTF-8, split at the first LF (no LF: the name alone). Each file's name
// must hold the name as typed with its suffix, placed where it belongs; a
// name that names no module, or does not fit, is refused.
#include <wchar.h>

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "messages.h"
#include "module/file_names.h"
#include "module/utf8_conversion.h"
#include "plugin2l/home_folder.h"

static std::wstring Home;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const char *home = HomeFolder();
    FUZZ_REQUIRE(home != nullptr);
    Home = WidePath(home);
    return 0;
}

static std::wstring Letters(const std::string &bytes)
{
    std::vector<wchar_t> letters(bytes.size() + 1);
    Utf8ToWide(bytes.c_str(), letters.data(), letters.size());
    return letters.data();
}

// Where the typed name must be placed, or empty when it cannot be.
static std::wstring ExpectedPlace(const std::wstring &typed, ModuleFolder where,
                                  const std::wstring &folder)
{
    std::wstring placed;
    if (typed.compare(0, 2, L"~/") == 0)
        placed = Home + L"/" + typed.substr(2);  // far2l's reading of a home name
    else if (typed[0] == L'/' || where == InCurrentFolder)
        placed = typed;
    else if (where == InPanelFolder)
        placed = folder + (folder.back() == L'/' ? L"" : L"/") + typed;
    return placed.size() < ModuleFileNameSize ? placed : std::wstring();
}

static bool SamePath(const std::wstring &placed, const std::wstring &expected)
{
    // A home name's folder may end in its own "/": "~//x" is the home's x.
    std::wstring a = placed, b = expected;
    for (std::wstring *path : {&a, &b})
        for (size_t at; (at = path->find(L"//")) != std::wstring::npos;)
            path->erase(at, 1);
    return a == b;
}

static void CheckFile(const ModuleFile &file, const std::wstring &typed, const std::wstring &placed)
{
    FUZZ_REQUIRE(wcsnlen(file.placed, ModuleFileNameSize) < ModuleFileNameSize);
    FUZZ_REQUIRE(SamePath(file.placed, placed));
    FUZZ_REQUIRE(file.typedAt >= 0 && file.typedAt <= static_cast<int>(wcslen(file.placed)));
    if (typed.compare(0, 2, L"~/") != 0)
        FUZZ_REQUIRE(TypedName(file) == typed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static const ModuleFolder places[] = {InPanelFolder, InCurrentFolder, InNoFolder,
                                          InPanelFolder};
    static const wchar_t *const suffixes[][2] = {
        {L".cpp", L".h"}, {L".c", L".h"}, {L".c++", L".hxx"}, {L"", L""}};
    ModuleFolder where = places[data[0] & 3];
    const wchar_t *const *suffix = suffixes[(data[0] >> 2) & 3];
    std::string rest(reinterpret_cast<const char *>(data + 2), size - 2);
    size_t split = rest.find('\n');
    std::wstring folder = L"/panel", name = Letters(rest);
    if (split != std::string::npos) {
        folder = Letters(rest.substr(0, split)) + std::wstring(data[1] * 16u, L'a');
        name = Letters(rest.substr(split + 1));
        if (folder.empty() || folder.size() >= MAX_PATH)
            return 0;  // a panel gives no such folder
    }
    ModuleFiles files;
    CommandFailure failure = {};
    bool named = NameModuleFiles(name.c_str(), suffix[0], suffix[1], where, folder.c_str(),
                                 &files, &failure);
    if (NamesNoModule(name.c_str())) {
        FUZZ_REQUIRE(!named && failure.textId == MsgNoModuleName);
        return 0;
    }
    std::wstring source = name + suffix[0], header = name + suffix[1];
    std::wstring sourcePlace = ExpectedPlace(source, where, folder);
    std::wstring headerPlace = ExpectedPlace(header, where, folder);
    // A name that does not fit is never taken; one that fits may still be
    // refused by the system's rules for a part or for a typed folder not
    // there, with a failure that names it.
    if (!named) {
        FUZZ_REQUIRE(failure.textId != 0 && failure.subject != nullptr);
        return 0;
    }
    FUZZ_REQUIRE(!sourcePlace.empty() && !headerPlace.empty());
    CheckFile(files.source, source, sourcePlace);
    CheckFile(files.header, header, headerPlace);
    return 0;
}
