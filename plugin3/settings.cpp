// The module kind and the options in the 3.x host's settings store:
// "ModuleType" and the options' values, numbers and texts under the
// plugin's own root. Every failure falls back without a word.
#include "guids.h"
#include "host.h"
#include "command_prefix.h"
#include "../module/host_port.h"
#include "../module/module_options.h"

static const wchar_t ModuleTypeValue[] = L"ModuleType";

// The plugin's settings, or null; SCTL_FREE closes them and commits.
static HANDLE OpenSettings()
{
    if (!HostStartupInfo.SettingsControl)
        return nullptr;
    FarSettingsCreate create = {sizeof(FarSettingsCreate), PluginGuid, INVALID_HANDLE_VALUE};
    if (!HostStartupInfo.SettingsControl(INVALID_HANDLE_VALUE, SCTL_CREATE, PSL_ROAMING, &create))
        return nullptr;
    return create.Handle;
}

static FarSettingsItem ModuleTypeItem()
{
    FarSettingsItem item = {};
    item.StructSize = sizeof(FarSettingsItem);
    item.Root = FSSF_ROOT;
    item.Name = ModuleTypeValue;
    item.Type = FST_QWORD;
    return item;
}

int LoadModuleType(int defaultValue)
{
    HANDLE settings = OpenSettings();
    if (!settings)
        return defaultValue;
    FarSettingsItem item = ModuleTypeItem();
    int value = defaultValue;
    if (HostStartupInfo.SettingsControl(settings, SCTL_GET, 0, &item))
        // A number no kind has selects neither, whatever its low bits are.
        value = item.Number <= 0x7FFFFFFF ? static_cast<int>(item.Number) : -1;
    HostStartupInfo.SettingsControl(settings, SCTL_FREE, 0, nullptr);
    return value;
}

void SaveModuleType(int moduleType)
{
    HANDLE settings = OpenSettings();
    if (!settings)
        return;
    FarSettingsItem item = ModuleTypeItem();
    item.Number = static_cast<unsigned long long>(moduleType);
    HostStartupInfo.SettingsControl(settings, SCTL_SET, 0, &item);
    HostStartupInfo.SettingsControl(settings, SCTL_FREE, 0, nullptr);
}

// ---- The options, beside the kind -------------------------------------------

static const wchar_t SourceSuffixValue[] = L"SourceSuffix";
static const wchar_t HeaderSuffixValue[] = L"HeaderSuffix";
static const wchar_t GuardValue[] = L"Guard";
static const wchar_t LicenceFileValue[] = L"LicenceFile";
static const wchar_t OpenInEditorValue[] = L"OpenInEditor";
static const wchar_t CommandPrefixValue[] = L"CommandPrefix";
static const wchar_t TemplateValue[] = L"Template";

static FarSettingsItem NamedItem(const wchar_t *name, FARSETTINGSTYPES type)
{
    FarSettingsItem item = ModuleTypeItem();
    item.Name = name;
    item.Type = type;
    return item;
}

// The stored number when it is below `limit`, else the value as it was.
static void GetChoice(HANDLE settings, const wchar_t *name, unsigned long long limit, int *value)
{
    FarSettingsItem item = NamedItem(name, FST_QWORD);
    if (HostStartupInfo.SettingsControl(settings, SCTL_GET, 0, &item) && item.Number < limit)
        *value = static_cast<int>(item.Number);
}

// The stored text when it fits, else the text as it was; false then.
static bool GetText(HANDLE settings, const wchar_t *name, wchar_t *text, int size)
{
    FarSettingsItem item = NamedItem(name, FST_STRING);
    if (!HostStartupInfo.SettingsControl(settings, SCTL_GET, 0, &item) || !item.String)
        return false;
    if (lstrlenW(item.String) >= size)
        return false;
    lstrcpyW(text, item.String);
    return true;
}

void LoadModuleOptions(ModuleOptions *options)
{
    DefaultModuleOptions(options);
    HANDLE settings = OpenSettings();
    if (!settings)
        return;
    GetChoice(settings, SourceSuffixValue, SourceSuffixCount, &options->sourceSuffix);
    GetChoice(settings, HeaderSuffixValue, HeaderSuffixCount, &options->headerSuffix);
    GetChoice(settings, GuardValue, GuardStyleCount, &options->guard);
    int openInEditor = options->openInEditor;
    GetChoice(settings, OpenInEditorValue, 2, &openInEditor);
    options->openInEditor = openInEditor != 0;
    GetText(settings, LicenceFileValue, options->licenceFile, LicencePathSize);
    // A name that does not fit names no set found: the built-in skeleton.
    if (!GetText(settings, TemplateValue, options->templateSet, TemplateSetNameSize))
        options->templateSet[0] = L'\0';
    wchar_t prefix[CommandPrefixSize];
    // A prefix the host's command line cannot take (not stored by the
    // options dialog) counts as the default.
    if (GetText(settings, CommandPrefixValue, prefix, CommandPrefixSize) &&
        CheckCommandPrefix(prefix) == PrefixFine)
        lstrcpyW(options->commandPrefix, prefix);
    HostStartupInfo.SettingsControl(settings, SCTL_FREE, 0, nullptr);
}

static void SetNumber(HANDLE settings, const wchar_t *name, unsigned long long number)
{
    FarSettingsItem item = NamedItem(name, FST_QWORD);
    item.Number = number;
    HostStartupInfo.SettingsControl(settings, SCTL_SET, 0, &item);
}

static void SetText(HANDLE settings, const wchar_t *name, const wchar_t *text)
{
    FarSettingsItem item = NamedItem(name, FST_STRING);
    item.String = text;
    HostStartupInfo.SettingsControl(settings, SCTL_SET, 0, &item);
}

void SaveModuleOptions(const ModuleOptions &options)
{
    HANDLE settings = OpenSettings();
    if (!settings)
        return;
    SetNumber(settings, SourceSuffixValue, static_cast<unsigned long long>(options.sourceSuffix));
    SetNumber(settings, HeaderSuffixValue, static_cast<unsigned long long>(options.headerSuffix));
    SetNumber(settings, GuardValue, static_cast<unsigned long long>(options.guard));
    SetNumber(settings, OpenInEditorValue, options.openInEditor ? 1 : 0);
    SetText(settings, LicenceFileValue, options.licenceFile);
    SetText(settings, CommandPrefixValue, options.commandPrefix);
    SetText(settings, TemplateValue, options.templateSet);
    HostStartupInfo.SettingsControl(settings, SCTL_FREE, 0, nullptr);
}
