// The bench's 3.x host: the settings service, on a store in memory.
#include "host3_services.h"

// A number, or with a text a string value.
struct StoredNumber {
    std::wstring name;
    unsigned long long number;
    // Chooses which value counts: number when false, text when true. SetNumber leaves an older
    // text in place but clears this, so GetNumber no longer gives it out.
    bool isText;
    std::wstring text;
};

// Slots are taken front to back and StoredCount never falls, so a value outlives the run that
// stored it and later runs find it again.
static StoredNumber Store[8];
static int StoredCount;
static int SettingsHandle;  // its address is the plugin's settings handle

static StoredNumber *FindStored(const wchar_t *name)
{
    for (int i = 0; i < StoredCount; ++i)
        if (Store[i].name == name)
            return &Store[i];
    return nullptr;
}

static intptr_t CreateSettings(void *param)
{
    FarSettingsCreate *create = static_cast<FarSettingsCreate *>(param);
    if (!create || create->StructSize < sizeof(FarSettingsCreate) ||
        !IsEqualGUID(create->Guid, HostedPluginId)) {
        ++ThisRun.refused;
        return 0;
    }
    create->Handle = &SettingsHandle;
    ++ThisRun.settingsOpen;
    return 1;
}

// A number or a string under the plugin's root, or null for what the host
// refuses.
static FarSettingsItem *NumberItem(void *param)
{
    FarSettingsItem *item = static_cast<FarSettingsItem *>(param);
    if (!item || item->StructSize < sizeof(FarSettingsItem) || item->Root != FSSF_ROOT ||
        (item->Type != FST_QWORD && item->Type != FST_STRING) || !item->Name) {
        ++ThisRun.refused;
        return nullptr;
    }
    return item;
}

static intptr_t GetNumber(void *param)
{
    FarSettingsItem *item = NumberItem(param);
    StoredNumber *stored = item ? FindStored(item->Name) : nullptr;
    // The type asked for must match the stored one: FST_QWORD on a text entry gives 0, just as an
    // unknown name does, and neither is counted as refused.
    if (!stored || stored->isText != (item->Type == FST_STRING))
        return 0;
    // The string handed out points into the store, so it holds only until StoreHostText replaces
    // that text.
    if (stored->isText)
        item->String = stored->text.c_str();
    else
        item->Number = stored->number;
    return 1;
}

void StoreHostText(const wchar_t *name, const std::wstring &text)
{
    StoredNumber *stored = FindStored(name);
    // A ninth name finds no free slot and is dropped, while a name already stored can still be
    // changed.
    if (!stored && StoredCount < 8) {
        stored = &Store[StoredCount++];
        stored->name = name;
    }
    if (stored) {
        stored->isText = true;
        stored->text = text;
    }
}

static intptr_t SetNumber(void *param)
{
    FarSettingsItem *item = NumberItem(param);
    if (!item || item->Type != FST_QWORD)
        return 0;
    StoredNumber *stored = FindStored(item->Name);
    if (!stored && StoredCount < 8) {
        stored = &Store[StoredCount++];
        stored->name = item->Name;
    }
    if (!stored)
        return 0;
    stored->isText = false;
    stored->number = item->Number;
    ++ThisRun.kindsStored;
    return 1;
}

intptr_t WINAPI AnswerSettingsControl(HANDLE settings, FAR_SETTINGS_CONTROL_COMMANDS command,
                                             intptr_t param1, void *param2)
{
    (void)param1;
    ++Plugin3ServiceCalls.settingsControl;
    if (command == SCTL_CREATE)
        return CreateSettings(param2);
    // Exactly one handle may be open. Create raises the count to 1 and free takes it to 0, so a
    // later get is refused; after two creates the count is 2, and even SCTL_FREE is refused until
    // the record is reset.
    if (settings != &SettingsHandle || ThisRun.settingsOpen != 1) {
        ++ThisRun.refused;
        return 0;
    }
    switch (command) {
    case SCTL_GET:
        return GetNumber(param2);
    case SCTL_SET:
        return SetNumber(param2);
    case SCTL_FREE:
        --ThisRun.settingsOpen;
        return 1;
    default:
        return 0;
    }
}

bool StoredNumberIs(const wchar_t *name, unsigned long long number)
{
    StoredNumber *stored = FindStored(name);
    return stored && stored->number == number;
}
