// A far2l plugin that shows what its host hands it, for the checks of the
// far2l harness itself (tools/run-far2l, the terminal driver) apart from
// the real plugin. Its one menu entry, "far2l probe", reads the active
// panel's folder and shows it in a box titled "Probe", and writes it to
// probe.log in that folder.
//
// Only the few slots it calls are declared; far2l packs its records to
// 2 bytes and passes a PluginStartupInfo of an int and 34 pointer slots.
#include <fcntl.h>
#include <stddef.h>
#include <stdint.h>
#include <unistd.h>

#include <string>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

#pragma pack(push, 2)
struct PluginInfo {
    int StructSize;
    uint32_t Flags;
    const wchar_t *const *DiskMenuStrings;
    int *Reserved0;
    int DiskMenuStringsNumber;
    const wchar_t *const *PluginMenuStrings;
    int PluginMenuStringsNumber;
    const wchar_t *const *PluginConfigStrings;
    int PluginConfigStringsNumber;
    const wchar_t *CommandPrefix;
    uint32_t SysID;
};
struct PluginStartupInfo {
    int StructSize;
    void *Slots[34];
};
#pragma pack(pop)
static_assert(sizeof(PluginInfo) == (sizeof(void *) == 8 ? 64 : 44), "PluginInfo");
static_assert(offsetof(PluginInfo, PluginMenuStrings) == (sizeof(void *) == 8 ? 28 : 20), "menu");
static_assert(sizeof(PluginStartupInfo) == (sizeof(void *) == 8 ? 276 : 140), "PluginStartupInfo");

// Slot numbers, counted from ModuleName as 1.
enum { SlotModuleNumber = 2, SlotMessage = 5, SlotControl = 7 };
const int FctlGetPanelDir = 25;
const intptr_t ActivePanel = -1;

typedef intptr_t (*MessageFunction)(intptr_t, uint32_t, const wchar_t *, const wchar_t *const *, int,
                                    int);
typedef int (*ControlFunction)(void *, int, int, intptr_t);

PluginStartupInfo Host;
const wchar_t *const MenuTexts[] = {L"far2l probe"};

std::string Utf8(const std::wstring &text)
{
    std::string out;
    for (wchar_t c : text) {
        uint32_t v = static_cast<uint32_t>(c);
        if (v < 0x80) {
            out += static_cast<char>(v);
        } else if (v < 0x800) {
            out += static_cast<char>(0xc0 | (v >> 6));
            out += static_cast<char>(0x80 | (v & 0x3f));
        } else if (v < 0x10000) {
            out += static_cast<char>(0xe0 | (v >> 12));
            out += static_cast<char>(0x80 | ((v >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (v & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (v >> 18));
            out += static_cast<char>(0x80 | ((v >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((v >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (v & 0x3f));
        }
    }
    return out;
}

std::wstring PanelFolder()
{
    auto control = reinterpret_cast<ControlFunction>(Host.Slots[SlotControl - 1]);
    void *panel = reinterpret_cast<void *>(ActivePanel);
    int size = control(panel, FctlGetPanelDir, 0, 0);
    if (size <= 0)
        return std::wstring();
    std::wstring folder(static_cast<size_t>(size), L'\0');
    control(panel, FctlGetPanelDir, size, reinterpret_cast<intptr_t>(&folder[0]));
    folder.resize(static_cast<size_t>(size) - 1);
    return folder;
}

void Log(const std::string &folder)
{
    std::string line = "folder=" + folder + "\n";
    int file = open((folder + "/probe.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (file < 0)
        return;
    ssize_t written = write(file, line.data(), line.size());
    (void)written;
    close(file);
}

}  // namespace

EXPORT int GetMinFarVersionW() { return 0x00020006; }

EXPORT void SetStartupInfoW(const PluginStartupInfo *info) { Host = *info; }

EXPORT void GetPluginInfoW(PluginInfo *info)
{
    info->StructSize = sizeof(PluginInfo);
    info->PluginMenuStrings = MenuTexts;
    info->PluginMenuStringsNumber = 1;
}

EXPORT void *OpenPluginW(int, intptr_t)
{
    std::wstring folder = PanelFolder();
    Log(Utf8(folder));
    auto message = reinterpret_cast<MessageFunction>(Host.Slots[SlotMessage - 1]);
    const wchar_t *items[] = {L"Probe", folder.c_str(), L"Ok"};
    message(reinterpret_cast<intptr_t>(Host.Slots[SlotModuleNumber - 1]), 0, nullptr, items, 3, 1);
    return reinterpret_cast<void *>(-1);
}
