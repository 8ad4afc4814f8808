/*
 * Answers the Dialog, Message and GetMsg calls of plugins that pass OEM text and fixed records.
 * Each call first turns its module number into a plugin through FindPlugin; Dialog and Message
 * then convert their arguments to the host's wide-character types and hand them to the shared
 * dialog and message box code. Dialog results travel back through StoreControls into the caller's
 * own items. FillStartupInfo gives a plugin the addresses of these functions together with the
 * number it must pass back.
 */
#include "services1x.h"

#include <string.h>

#include <algorithm>

#include "dialog.h"
#include "dialog_controls.h"
#include "host_errors.h"
#include "host_texts.h"
#include "message_box.h"
#include "services.h"
#include "text_codes.h"

// Static storage, so the RootKey pointer handed out below stays valid while the host runs.
const char PluginsRootKey[] = "Software\\PlugHost\\Plugins";

namespace {

// The module number is the plugin's position in Services.plugins, so that list must keep its order
// once numbers are given out. A number outside it brings up a box titled with the service's name
// and yields null.
Plugin *FindPlugin(int moduleNumber, const char *service)
{
    if (moduleNumber >= 0 && moduleNumber < static_cast<int>(Services.plugins->size()))
        return (*Services.plugins)[moduleNumber].get();
    std::wstring name = FromOem(service);
    ShowHostError(*Services.ui, name,
                  {HostString(HostText::UnknownModule, {name, std::to_wstring(moduleNumber)}),
                   HostString(HostText::NotALoadedPlugin)});
    return nullptr;
}

// A text of the plugin's, as the console shows it; the separator line
// "\x01" stays what it is.
std::wstring TextOf(const char *text)
{
    if (text == nullptr)
        return std::wstring();
    if (strcmp(text, "\x01") == 0)
        return L"\x01";
    return FromOem(text);
}

std::wstring DataOf(const FarDialogItem &item)
{
    // The length is bounded by the array, so Data filled to its last byte without a terminating
    // zero is not read past its end.
    return FromOem(std::string(item.Data, strnlen(item.Data, sizeof(item.Data))));
}

bool HasHistory(const FarDialogItem &item)
{
    return item.Type == DI_EDIT && (item.Flags & DIF_HISTORY) && item.History != nullptr;
}

// Enter gives the focused item in this interface: no item is the default.
std::vector<DialogItem> ItemsOf(const FarDialogItem *items, int count)
{
    std::vector<DialogItem> asked;
    // One entry per item in the same order, because StoreControls matches them by index.
    for (int i = 0; i < count; ++i) {
        const FarDialogItem &item = items[i];
        DialogItem wanted;
        wanted.type = item.Type;
        wanted.x1 = item.X1, wanted.y1 = item.Y1, wanted.x2 = item.X2, wanted.y2 = item.Y2;
        wanted.focus = item.Focus != 0;
        wanted.selected = item.Type == DI_RADIOBUTTON && item.Selected != 0;
        wanted.check = item.Type == DI_CHECKBOX ? item.Selected : 0;
        wanted.startsGroup = (item.Flags & DIF_GROUP) != 0;
        wanted.data = DataOf(item);
        if (HasHistory(item))
            wanted.history = FromOem(item.History);
        wanted.useLastHistory = (item.Flags & DIF_USELASTHISTORY) != 0;
        // One byte stays free for the terminating zero.
        wanted.maxLength = sizeof(item.Data) - 1;
        wanted.codePage = HostCodePage();
        asked.push_back(wanted);
    }
    return asked;
}

// Gives the final text, radio and check box states back to the plugin's
// items.
void StoreControls(const std::vector<DialogControl> &controls, FarDialogItem *items)
{
    for (size_t i = 0; i < controls.size(); ++i) {
        const DialogControl &control = controls[i];
        FarDialogItem &item = items[i];
        if (control.type == DI_EDIT) {
            std::string text = ToOem(control.edit.Text());
            // Cut after the conversion, as the limit counts OEM bytes: an array of 512 would take
            // at most 511, and the copy adds the zero from c_str.
            text.resize(std::min(text.size(), sizeof(item.Data) - 1));
            memcpy(item.Data, text.c_str(), text.size() + 1);
        } else if (control.type == DI_RADIOBUTTON) {
            item.Selected = control.selected ? 1 : 0;
        } else if (control.type == DI_CHECKBOX) {
            item.Selected = static_cast<int>(control.check);
        }
    }
}

int FAR_API HostDialog(int moduleNumber, int x1, int y1, int x2, int y2, const char *helpTopic,
                       FarDialogItem *items, int count)
{
    Plugin *plugin = FindPlugin(moduleNumber, "Dialog");
    if (!plugin || !items || count <= 0)
        return -1;
    std::vector<DialogItem> asked = ItemsOf(items, count);
    std::vector<int> unsupported = UnsupportedTypes(asked);
    // This interface's combo boxes take a list of another shape, which the
    // host does not read.
    bool combo = std::any_of(asked.begin(), asked.end(),
                             [](const DialogItem &item) { return item.type == ItemComboBox; });
    if (combo)
        unsupported.push_back(ItemComboBox);
    // The report is only a warning: the dialog still runs afterwards, with the full item list.
    if (!unsupported.empty())
        ReportUnsupportedItems(*plugin, unsupported);
    Ui &ui = *Services.ui;
    Rect dialog = PlaceDialog(ui.screen, x1, y1, x2, y2);
    std::vector<DialogControl> controls;
    int result = RunDialog(ui, dialog, asked, HelpFor(*plugin, TextOf(helpTopic)), &controls);
    StoreControls(controls, items);
    return result;
}

int FAR_API HostMessage(int moduleNumber, DWORD flags, const char *helpTopic,
                        const char *const *lines, int lineCount, int buttonCount)
{
    Plugin *plugin = FindPlugin(moduleNumber, "Message");
    if (!plugin || !lines || lineCount <= 0)
        return -1;
    MessageBoxRequest request;
    request.warning = (flags & FMSG_WARNING) != 0;
    request.leftAlign = (flags & FMSG_LEFTALIGN) != 0;
    request.title = TextOf(lines[0]);
    int buttons = buttonCount < 0 ? 0 : buttonCount > lineCount - 1 ? lineCount - 1 : buttonCount;
    for (int i = 1; i < lineCount - buttons; ++i)
        request.body.push_back(TextOf(lines[i]));
    for (int i = lineCount - buttons; i < lineCount; ++i)
        request.buttons.push_back(TextOf(lines[i]));
    request.showHelp = HelpFor(*plugin, TextOf(helpTopic));
    return ShowMessageBox(*Services.ui, request);
}

const char *FAR_API HostGetMsg(int moduleNumber, int id)
{
    Plugin *plugin = FindPlugin(moduleNumber, "GetMsg");
    if (!plugin)
        return "";
    // The pointer leads into the plugin's message list, so it holds only while that list is
    // unchanged; a bad id gets an empty string, not null.
    if (id >= 0 && id < static_cast<int>(plugin->messages.size()))
        return plugin->messages[id].c_str();
    ReportMissingMessage(*plugin, id);
    return "";
}

}  // namespace

void FillStartupInfo(const Plugin &plugin, int moduleNumber, PluginStartupInfo *info)
{
    // Zeroed first: strncpy below leaves the last byte alone, so a path too long for the field
    // still ends in the zero set here.
    memset(info, 0, sizeof(*info));
    info->StructSize = sizeof(*info);
    strncpy(info->ModuleName, plugin.path.c_str(), sizeof(info->ModuleName) - 1);
    info->ModuleNumber = moduleNumber;
    info->RootKey = PluginsRootKey;
    info->Dialog = HostDialog;
    info->Message = HostMessage;
    info->GetMsg = HostGetMsg;
}
