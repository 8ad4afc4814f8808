#include "services3.h"

#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include <algorithm>

#include <map>

#include "dialog.h"
#include "dialog_controls.h"
#include "message_box.h"
#include "services.h"
#include "text_codes.h"

using namespace far3;

const VersionInfo HostVersion = {3, 0, 0, 5825, VS_RELEASE};

namespace {

struct NativePlugin {
    Plugin *plugin;
    std::vector<std::wstring> messages;  // kept while loaded: GetMsg hands out pointers
};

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
    bool utf8 = false;
    if (!plugin.languageFile.empty()) {
        FILE *file = fopen(plugin.languageFile.c_str(), "rb");
        char mark[3] = {};
        if (file) {
            utf8 = fread(mark, 1, 3, file) == 3 && HasUtf8Mark(std::string(mark, 3));
            fclose(file);
        }
    }
    for (const std::string &message : plugin.messages)
        messages.push_back(utf8 ? FromUtf8(message) : FromOem(message));
    return messages;
}

std::wstring TextOf(const wchar_t *text)
{
    return text ? text : L"";
}

// A plain topic names one of the plugin's own help file; one starting with
// ':' is the host's own help, which this host does not have.
std::function<void()> HelpOf(NativePlugin *native, const wchar_t *topic)
{
    if (native == nullptr || topic == nullptr || *topic == L':')
        return nullptr;
    return HelpFor(*native->plugin, topic);
}

const wchar_t *WINAPI HostGetMsg(const GUID *pluginId, intptr_t id)
{
    NativePlugin *native = FindNative(pluginId);
    if (native == nullptr)
        return L"";
    if (id >= 0 && id < static_cast<intptr_t>(native->messages.size()))
        return native->messages[id].c_str();
    ReportMissingMessage(*native->plugin, static_cast<int>(id));
    return L"";
}

// The buttons the host gives for an FMSG_MB_* value.
std::vector<std::wstring> HostButtons(FARMESSAGEFLAGS flags)
{
    switch (flags & 0xF0000) {
    case FMSG_MB_OK: return {L"OK"};
    case FMSG_MB_OKCANCEL: return {L"OK", L"Cancel"};
    case FMSG_MB_ABORTRETRYIGNORE: return {L"Abort", L"Retry", L"Ignore"};
    case FMSG_MB_YESNO: return {L"Yes", L"No"};
    case FMSG_MB_YESNOCANCEL: return {L"Yes", L"No", L"Cancel"};
    case FMSG_MB_RETRYCANCEL: return {L"Retry", L"Cancel"};
    default: return {};
    }
}

// The items of an FMSG_ALLINONE box: one text, its lines split at '\n'.
std::vector<std::wstring> SplitLines(const wchar_t *text)
{
    std::vector<std::wstring> lines;
    std::wstring all = TextOf(text);
    size_t start = 0;
    for (size_t end; (end = all.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(all.substr(start, end - start));
    lines.push_back(all.substr(start));
    return lines;
}

intptr_t WINAPI HostMessage(const GUID *pluginId, const GUID *, FARMESSAGEFLAGS flags,
                            const wchar_t *helpTopic, const wchar_t *const *items,
                            size_t itemCount, intptr_t buttonCount)
{
    std::vector<std::wstring> lines;
    if (flags & FMSG_ALLINONE) {
        lines = SplitLines(items ? reinterpret_cast<const wchar_t *>(items) : nullptr);
    } else {
        if (items == nullptr || itemCount < 2)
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
    if (!request.buttons.empty())
        request.body.push_back(L"\x01");  // the host draws the rule above the buttons
    request.showHelp = HelpOf(FindNative(pluginId), helpTopic);
    return ShowMessageBox(*Services.ui, request);
}

// A dialog between DialogInit and DialogFree: the host's copy of the items,
// and after DialogRun their final state.
struct NativeDialog {
    NativePlugin *native;
    Rect at;
    std::vector<DialogItemSpec> items;
    std::function<void()> showHelp;
    std::vector<DialogControl> controls;  // empty until it has run
    std::vector<std::wstring> texts;      // what DM_GETCONSTTEXTPTR points to
};

DialogItemSpec SpecOf(const FarDialogItem &item)
{
    DialogItemSpec spec;
    spec.type = item.Type;
    spec.x1 = static_cast<int>(item.X1), spec.y1 = static_cast<int>(item.Y1);
    spec.x2 = static_cast<int>(item.X2), spec.y2 = static_cast<int>(item.Y2);
    spec.focus = (item.Flags & DIF_FOCUS) != 0;
    spec.defaultButton = (item.Flags & DIF_DEFAULTBUTTON) != 0;
    spec.selected = item.Type == DI_RADIOBUTTON && item.Selected != 0;
    spec.startsGroup = (item.Flags & DIF_GROUP) != 0;
    spec.data = TextOf(item.Data);
    if (item.Type == DI_EDIT && (item.Flags & DIF_HISTORY) && item.History)
        spec.history = item.History;
    spec.useLastHistory = (item.Flags & DIF_USELASTHISTORY) != 0;
    spec.maxLength = item.MaxLength ? item.MaxLength : static_cast<size_t>(-1);
    return spec;
}

// The text of an item now: an edit's as typed, another's as given.
std::wstring CurrentText(const NativeDialog &dialog, size_t index)
{
    if (!dialog.controls.empty() && dialog.controls[index].type == ItemEdit)
        return dialog.controls[index].edit.Text();
    return dialog.items[index].data;
}

bool CurrentCheck(const NativeDialog &dialog, size_t index)
{
    return dialog.controls.empty() ? dialog.items[index].selected
                                   : dialog.controls[index].selected;
}

HANDLE WINAPI HostDialogInit(const GUID *pluginId, const GUID *, intptr_t x1, intptr_t y1,
                             intptr_t x2, intptr_t y2, const wchar_t *helpTopic,
                             const FarDialogItem *items, size_t count, intptr_t, FARDIALOGFLAGS,
                             FARWINDOWPROC, void *)
{
    NativePlugin *native = FindNative(pluginId);
    bool centred = x1 == -1 && y1 == -1;
    if (native == nullptr || items == nullptr || count == 0 || (!centred && (x2 < 0 || y2 < 0)) ||
        (centred && (x2 <= 0 || y2 <= 0)))
        return INVALID_HANDLE_VALUE;
    NativeDialog *dialog = new NativeDialog();
    dialog->native = native;
    for (size_t i = 0; i < count; ++i)
        dialog->items.push_back(SpecOf(items[i]));
    dialog->at = PlaceDialog(Services.ui->screen, static_cast<int>(x1), static_cast<int>(y1),
                             static_cast<int>(x2), static_cast<int>(y2));
    dialog->showHelp = HelpOf(native, helpTopic);
    dialog->texts.resize(count);
    return dialog;
}

NativeDialog *DialogOf(HANDLE handle)
{
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ? nullptr
                                                               : static_cast<NativeDialog *>(handle);
}

intptr_t WINAPI HostDialogRun(HANDLE handle)
{
    NativeDialog *dialog = DialogOf(handle);
    if (dialog == nullptr)
        return -1;
    std::vector<int> unsupported = UnsupportedTypes(dialog->items);
    if (!unsupported.empty())
        ReportUnsupportedItems(*dialog->native->plugin, unsupported);
    return RunDialog(*Services.ui, dialog->at, dialog->items, dialog->showHelp, &dialog->controls);
}

void WINAPI HostDialogFree(HANDLE handle)
{
    delete DialogOf(handle);
}

intptr_t GetText(NativeDialog &dialog, size_t index, void *param2)
{
    FarDialogItemData *data = static_cast<FarDialogItemData *>(param2);
    std::wstring text = CurrentText(dialog, index);
    if (data == nullptr)
        return static_cast<intptr_t>(text.size());
    if (data->StructSize < sizeof(FarDialogItemData))
        return 0;
    if (data->PtrData != nullptr) {
        size_t length = std::min(text.size(), data->PtrLength);
        wmemcpy(data->PtrData, text.c_str(), length);
        data->PtrData[length] = L'\0';
    }
    return static_cast<intptr_t>(text.size());
}

intptr_t WINAPI HostSendDlgMessage(HANDLE handle, intptr_t message, intptr_t param1, void *param2)
{
    NativeDialog *dialog = DialogOf(handle);
    if (dialog == nullptr || param1 < 0 || static_cast<size_t>(param1) >= dialog->items.size())
        return 0;
    size_t index = static_cast<size_t>(param1);
    switch (message) {
    case DM_GETCHECK: return CurrentCheck(*dialog, index) ? BSTATE_CHECKED : BSTATE_UNCHECKED;
    case DM_GETCONSTTEXTPTR:
        dialog->texts[index] = CurrentText(*dialog, index);
        return reinterpret_cast<intptr_t>(dialog->texts[index].c_str());
    case DM_GETTEXT: return GetText(*dialog, index, param2);
    default: return 0;
    }
}

BOOL WINAPI HostShowHelp(const wchar_t *moduleName, const wchar_t *topic, FARHELPFLAGS flags)
{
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

void RegisterNativePlugin(Plugin &plugin, const GUID &guid)
{
    NativePlugins[guid] = NativePlugin{&plugin, DecodeMessages(plugin)};
}

void FillStartupInfo3(const Plugin &plugin, PluginStartupInfo *info, FarStandardFunctions *functions)
{
    static std::map<const Plugin *, std::wstring> moduleNames;
    std::wstring &moduleName = moduleNames[&plugin];
    moduleName = FromFileApi(plugin.path);

    memset(functions, 0, sizeof(*functions));
    functions->StructSize = sizeof(*functions);
    memset(info, 0, sizeof(*info));
    info->StructSize = sizeof(*info);
    info->ModuleName = moduleName.c_str();
    info->Message = HostMessage;
    info->GetMsg = HostGetMsg;
    info->PanelControl = HostPanelControl;
    info->FSF = functions;
    info->ShowHelp = HostShowHelp;
    info->DialogInit = HostDialogInit;
    info->DialogRun = HostDialogRun;
    info->DialogFree = HostDialogFree;
    info->SendDlgMessage = HostSendDlgMessage;
    info->SettingsControl = HostSettingsControl;
}
