/*
 * Serves plugins that identify themselves by GUID and use wide-character text.
 * RegisterNativePlugin decodes a plugin's messages and files them under its GUID; HostGetMsg,
 * HostMessage and the help functions later find the plugin in that map. FillStartupInfo3 hands out
 * the callbacks. A message box is put together in steps: lines from the caller, buttons from the
 * flags or the last lines, then the error text and the rules between the parts.
 */
#include "services3.h"

#include <string.h>
#include <wchar.h>

#include <algorithm>
#include <map>

#include "editor3.h"
#include "host_texts.h"
#include "language_files.h"
#include "message_box.h"
#include "services.h"
#include "text_codes.h"
#include "text_lines.h"

using namespace far3;

const VersionInfo HostVersion = {3, 0, 0, 5825, VS_RELEASE};

namespace {

struct NativePlugin {
    // Not owned: the plugin must outlive its entry in the map.
    Plugin *plugin;
    std::vector<std::wstring> messages;  // kept while loaded: GetMsg hands out pointers
};

// GUID has no ordering of its own, so the raw bytes are compared; the map needs only a consistent
// order, not a meaningful one.
struct GuidOrder {
    bool operator()(const GUID &a, const GUID &b) const { return memcmp(&a, &b, sizeof(GUID)) < 0; }
};

std::map<GUID, NativePlugin, GuidOrder> NativePlugins;

NativePlugin *FindNative(const GUID *id)
{
    if (id == nullptr)
        return nullptr;
    auto found = NativePlugins.find(*id);
    return found == NativePlugins.end() ? nullptr : &found->second;
}

// The messages as the language file's byte-order mark says: UTF-8, or
// without one the OEM code page.
std::vector<std::wstring> DecodeMessages(const Plugin &plugin)
{
    std::vector<std::wstring> messages;
    std::vector<std::string> lines;
    // An absent or unreadable file gives an empty list, so HostGetMsg treats every id as missing.
    if (plugin.languageFile.empty() || !ReadTextLines(plugin.languageFile, &lines))
        return messages;
    bool utf8 = !lines.empty() && HasUtf8Mark(lines[0]);
    for (const std::string &message : ParseNativeMessages(lines))
        messages.push_back(utf8 ? FromUtf8(message) : FromOem(message));
    return messages;
}

std::wstring TextOf(const wchar_t *text)
{
    return text ? text : L"";
}

const wchar_t *WINAPI HostGetMsg(const GUID *pluginId, intptr_t id)
{
    NativePlugin *native = FindNative(pluginId);
    if (native == nullptr)
        return L"";
    // Compared at full width before the cast to int, so a large id cannot wrap round into the
    // valid range; 10 messages allow ids 0 to 9.
    if (id >= 0 && id < static_cast<intptr_t>(native->messages.size()))
        return native->messages[id].c_str();
    ReportMissingMessage(*native->plugin, static_cast<int>(id));
    return L"";
}

// The buttons the host gives for an FMSG_MB_* value.
std::vector<std::wstring> HostButtons(FARMESSAGEFLAGS flags)
{
    const HostText ok = HostText::ButtonOk, cancel = HostText::ButtonCancel,
                   yes = HostText::ButtonYes, no = HostText::ButtonNo,
                   retry = HostText::ButtonRetry;
    std::vector<HostText> buttons;
    // A value matching no case leaves the list empty, which HostMessage takes to mean that the
    // caller's last lines are the buttons.
    switch (flags & 0xF0000) {
    case FMSG_MB_OK: buttons = {ok}; break;
    case FMSG_MB_OKCANCEL: buttons = {ok, cancel}; break;
    case FMSG_MB_ABORTRETRYIGNORE: buttons = {HostText::ButtonAbort, retry, HostText::ButtonIgnore}; break;
    case FMSG_MB_YESNO: buttons = {yes, no}; break;
    case FMSG_MB_YESNOCANCEL: buttons = {yes, no, cancel}; break;
    case FMSG_MB_RETRYCANCEL: buttons = {retry, cancel}; break;
    default: break;
    }
    std::vector<std::wstring> texts;
    for (HostText button : buttons)
        texts.push_back(HostString(button));
    return texts;
}

// The items of an FMSG_ALLINONE box: one text, its lines split at '\n'.
std::vector<std::wstring> SplitLines(const wchar_t *text)
{
    std::vector<std::wstring> lines;
    std::wstring all = TextOf(text);
    size_t start = 0;
    for (size_t end; (end = all.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(all.substr(start, end - start));
    // The rest after the last break is added even when empty, so there is at least one line to
    // serve as the title; a null text gives one empty line.
    lines.push_back(all.substr(start));
    return lines;
}

// "0x00000003 - Path not found.", as the system words it.
std::wstring ErrorLine(DWORD error)
{
    wchar_t code[16];
    swprintf(code, 16, L"0x%08X", static_cast<unsigned>(error));
    wchar_t *text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system stores the address of its own buffer in text,
    // hence the cast; LocalFree gives it back once the words are copied.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring said = length && text ? std::wstring(text, length) : HostString(HostText::UnknownError);
    if (text)
        LocalFree(text);
    while (!said.empty() && (said.back() == L'\r' || said.back() == L'\n' || said.back() == L' '))
        said.pop_back();
    return std::wstring(code) + L" - " + said;
}

// A line too long for the screen goes on over the next ones, broken at
// blanks where it has them.
std::vector<std::wstring> Wrapped(const std::wstring &line, size_t width)
{
    std::vector<std::wstring> lines;
    std::wstring rest = line;
    while (rest.size() > width) {
        // Searching from width itself also finds a blank just after a full line. "Path not found."
        // at width 10 is cut at 8 into "Path not" and "found."; a blank at 0 would give an empty
        // line, so the cut is then made at the full width.
        size_t cut = rest.rfind(L' ', width);
        if (cut == std::wstring::npos || cut == 0)
            cut = width;
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(cut);
        while (!rest.empty() && rest[0] == L' ')
            rest.erase(0, 1);
    }
    lines.push_back(rest);
    return lines;
}

// Room in a box for a line: the screen less the frame, its margin and the
// shadow.
size_t BoxLineRoom()
{
    // 80 columns leave 66. The floor of 10 keeps a narrow screen from giving a negative number,
    // which would become huge as size_t.
    return static_cast<size_t>(std::max(10, Services.ui->screen.Width() - 14));
}

intptr_t WINAPI HostMessage(const GUID *pluginId, const GUID *, FARMESSAGEFLAGS flags,
                            const wchar_t *helpTopic, const wchar_t *const *items,
                            size_t itemCount, intptr_t buttonCount)
{
    // Read first: anything the host calls could change it.
    DWORD lastError = GetLastError();
    bool withError = (flags & FMSG_ERRORTYPE) != 0;
    std::vector<std::wstring> lines;
    // In this mode items is itself the text, not an array, and itemCount is not looked at.
    if (flags & FMSG_ALLINONE) {
        lines = SplitLines(items ? reinterpret_cast<const wchar_t *>(items) : nullptr);
    } else {
        // The error's line makes a box of a title alone worth showing.
        if (items == nullptr || itemCount < (withError ? 1u : 2u))
            return -1;
        for (size_t i = 0; i < itemCount; ++i)
            lines.push_back(TextOf(items[i]));
    }
    std::vector<std::wstring> hostButtons = HostButtons(flags);
    size_t buttons = !hostButtons.empty() ? 0
                     : buttonCount < 0    ? 0
                                          : std::min<size_t>(buttonCount, lines.size() - 1);
    MessageBoxRequest request;
    request.warning = (flags & FMSG_WARNING) != 0;
    request.leftAlign = (flags & FMSG_LEFTALIGN) != 0;
    request.title = lines[0];
    request.body.assign(lines.begin() + 1, lines.end() - buttons);
    request.buttons.assign(lines.end() - buttons, lines.end());
    if (!hostButtons.empty())
        request.buttons = hostButtons;
    if (withError) {
        if (!request.body.empty())
            request.body.push_back(L"\x01");
        for (const std::wstring &line : Wrapped(ErrorLine(lastError), BoxLineRoom()))
            request.body.push_back(line);
    }
    if (!request.buttons.empty())
        request.body.push_back(L"\x01");  // the host draws the rule above the buttons
    // An unknown id gives no plugin and so no help, but the box is still shown.
    request.showHelp = NativeHelp(FindNativePlugin(pluginId), helpTopic);
    return ShowMessageBox(*Services.ui, request);
}

BOOL WINAPI HostShowHelp(const wchar_t *moduleName, const wchar_t *topic, FARHELPFLAGS flags)
{
    // Only help by module path is served, with or without FHELP_NOSHOWERROR; other flags are
    // refused.
    if ((flags & ~FHELP_NOSHOWERROR) != FHELP_SELFHELP || moduleName == nullptr || topic == nullptr)
        return FALSE;
    for (auto &entry : NativePlugins) {
        Plugin &plugin = *entry.second.plugin;
        if (_wcsicmp(FromFileApi(plugin.path).c_str(), moduleName) == 0) {
            HelpFor(plugin, topic)();
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace

Plugin *FindNativePlugin(const GUID *id)
{
    NativePlugin *native = FindNative(id);
    return native ? native->plugin : nullptr;
}

// A plain topic names one of the plugin's own help file; one starting with
// ':' is the host's own help, which this host does not have.
std::function<void()> NativeHelp(Plugin *plugin, const wchar_t *topic)
{
    // A null function means no help; an empty topic ends the same way in HelpFor.
    if (plugin == nullptr || topic == nullptr || *topic == L':')
        return nullptr;
    return HelpFor(*plugin, topic);
}

void RegisterNativePlugin(Plugin &plugin, const GUID &guid)
{
    // A second registration under the same GUID replaces the entry and frees the old texts, so
    // pointers HostGetMsg gave out for it no longer hold.
    NativePlugins[guid] = NativePlugin{&plugin, DecodeMessages(plugin)};
}

void FillStartupInfo3(const wchar_t *moduleName, PluginStartupInfo *info,
                      FarStandardFunctions *functions)
{
    // Both records are zeroed before they are filled, so a slot not set here is null.
    memset(functions, 0, sizeof(*functions));
    functions->StructSize = sizeof(*functions);
    memset(info, 0, sizeof(*info));
    info->StructSize = sizeof(*info);
    // Only the pointers are stored, here and for FSF, so the name and the functions record must
    // live as long as the plugin uses them.
    info->ModuleName = moduleName;
    info->Message = HostMessage;
    info->GetMsg = HostGetMsg;
    info->PanelControl = HostPanelControl;
    info->FSF = functions;
    info->ShowHelp = HostShowHelp;
    info->DialogInit = HostDialogInit;
    info->DialogRun = HostDialogRun;
    info->DialogFree = HostDialogFree;
    info->SendDlgMessage = HostSendDlgMessage;
    info->DefDlgProc = HostDefDlgProc;
    info->SettingsControl = HostSettingsControl;
    info->Editor = HostEditor;
}
