// The driver of the 1.x build: build/dist's quimbral.dll, the 1.x fake host,
// the kind in the registry below the test's root key.
#include "plugin_driver.h"

#include "fake_host.h"
#include "plugin_loader.h"
#include "registry.h"

namespace {

// Handed to the plugin at startup and compared with the number it passes back in its boxes,
// dialogs and text requests.
const int Module = 11;

// Use it in order: Load, Start, then MenuEntries or Open. Answers and texts must be set before the
// Open that needs them, since the fake host uses them while the plugin runs; Boxes and Dialogs
// then turn the host's recordings into the form shared by the drivers.
class Far1Driver : public PluginDriver {
public:
    explicit Far1Driver(const std::string &rootKey)
        : root(rootKey), pluginKey(rootKey + "\\quimbral")
    {
        // The fake host is reached through one global accessor, so without the reset a test would
        // see the recordings and answers of the one before it.
        ResetFakeHost();
        DeleteKeyTree(root);
    }
    ~Far1Driver() override
    {
        // The plugin goes first, so none of its code can still be running when its key is deleted.
        UnloadPlugin(&plugin);
        DeleteKeyTree(root);
    }

    Binding binding() const override { return Binding::Far1; }
    bool Load(std::string *reason) override { return LoadPlugin(&plugin, reason); }

    void Start() override
    {
        // The struct lives only until Start returns, so the plugin has to copy what it needs from
        // it.
        PluginStartupInfo info = MakeStartupInfo(Module, root.c_str());
        plugin.SetStartupInfo(&info);
    }

    std::vector<std::string> MenuEntries() override
    {
        // Zeroed so that a plugin which fills in nothing yields an empty list instead of a garbage
        // count.
        PluginInfo info = {};
        plugin.GetPluginInfo(&info);
        std::vector<std::string> entries;
        // A null entry is spelled "(null)", because building a std::string from a null pointer is
        // undefined.
        for (int i = 0; i < info.PluginMenuStringsNumber; ++i)
            entries.push_back(info.PluginMenuStrings[i] ? info.PluginMenuStrings[i] : "(null)");
        return entries;
    }

    testing::AssertionResult Open() override
    {
        HANDLE result = plugin.OpenPlugin(OPEN_PLUGINSMENU, 0);
        // INVALID_HANDLE_VALUE means that no panel was opened, the only result accepted here.
        if (result != INVALID_HANDLE_VALUE)
            return testing::AssertionFailure() << "OpenPlugin returned " << result;
        return testing::AssertionSuccess();
    }

    void AnswerDialog(const std::string &name, int radioItem) override
    {
        TheFakeHost().answerDialog = ConfirmDialog(name, radioItem);
    }
    // Removes the callback, so the host has no answer to give to the next dialog.
    void CancelDialog() override { TheFakeHost().answerDialog = nullptr; }
    void AnswerBoxes(const std::vector<int> &answers) override
    {
        TheFakeHost().messageAnswers = answers;
    }
    void OnBox(std::function<void()> look) override { TheFakeHost().onMessage = look; }

    std::string Text(int id) const override { return FakeText(Module, id); }
    void SetText(int id, const std::string &text) override { TheFakeHost().texts[id] = text; }
    void MissText(int id) override { TheFakeHost().missingTexts.insert(id); }
    // Also true when no text was asked for, so a test that relies on it should know that there
    // were requests.
    bool TextsAskedAsThisPlugin() const override
    {
        for (const auto &request : TheFakeHost().textRequests)
            if (request.first != Module)
                return false;
        return true;
    }

    std::vector<ShownBox> Boxes() const override
    {
        std::vector<ShownBox> boxes;
        for (const RecordedMessage &message : TheFakeHost().messages) {
            ShownBox box = {};
            box.flags = message.flags;
            box.warning = message.flags & FMSG_WARNING;
            box.leftAligned = message.flags & FMSG_LEFTALIGN;
            box.fromThisPlugin = message.moduleNumber == Module;
            box.helpTopic = message.helpTopic;
            SplitLines(message.lines, message.buttons, &box);
            boxes.push_back(box);
        }
        return boxes;
    }

    std::vector<ShownDialog> Dialogs() const override
    {
        std::vector<ShownDialog> dialogs;
        for (const RecordedDialog &call : TheFakeHost().dialogs) {
            ShownDialog dialog = {call.x1, call.y1, call.x2, call.y2, call.moduleNumber == Module,
                                  call.helpTopic, {}};
            for (const FarDialogItem &from : call.items) {
                // Data is read up to its terminating zero. The history starts empty and is filled
                // in below only where it applies.
                ShownItem item = {from.Type, from.X1, from.Y1, from.X2, from.Y2,
                                  from.Focus != 0, from.DefaultButton != 0, from.Flags,
                                  from.Selected, "", std::string(from.Data)};
                // The recording holds one history name for the whole dialog, so it is given only
                // to edit fields that ask for a history.
                if (from.Type == DI_EDIT && (from.Flags & DIF_HISTORY))
                    item.history = call.history;
                dialog.items.push_back(item);
            }
            dialogs.push_back(dialog);
        }
        return dialogs;
    }

    // Drops only what was recorded. Answers, replaced texts and missing texts stay in force for
    // the next run.
    void ForgetRuns() override
    {
        TheFakeHost().messages.clear();
        TheFakeHost().dialogs.clear();
        TheFakeHost().textRequests.clear();
    }

    void StoreKind(int kind) override
    {
        // Written straight to the registry, without going through the plugin, so a test can also
        // store a kind that the plugin itself would not write.
        StoreRawValue(pluginKey, "ModuleType", REG_DWORD, DwordBytes(static_cast<DWORD>(kind)));
    }
    int StoredKind() const override { return LoadStoredKind(pluginKey); }

    std::string ContentName(const std::string &name) const override { return name; }

    // The folder is ignored, and false tells the caller that nothing was set.
    bool SetPanelFolder(const std::string &) override { return false; }

private:
    static void SplitLines(const std::vector<std::string> &lines, int buttons, ShownBox *box)
    {
        int count = static_cast<int>(lines.size());
        for (int i = 0; i < count; ++i) {
            if (i == 0)
                box->title = lines[i];
            else if (i >= count - buttons)
                box->buttons.push_back(lines[i]);
            else
                box->lines.push_back(lines[i]);
        }
    }

    std::string root, pluginKey;
    // Zeroed so that the destructor hands UnloadPlugin empty fields, not garbage, if Load was
    // never called.
    LoadedPlugin plugin = {};
};

}  // namespace

std::unique_ptr<PluginDriver> MakeFar1Driver(const std::string &rootKey)
{
    return std::make_unique<Far1Driver>(rootKey);
}
