// Where the far2l build finds template sets: the user's own in templates/
// of the plugin's config folder (beside config.ini), and the shipped ones in
// templates/ beside the plugin's shared object.
#include <stdio.h>

#include "config_folder.h"
#include "host.h"
#include "../module/host_port.h"
#include "../module/text.h"
#include "../module/utf8_conversion.h"

static const wchar_t ShippedTemplates[] = L"templates";

static void OwnFolder(wchar_t (&own)[MAX_PATH])
{
    char folder[PATH_MAX], path[PATH_MAX];
    own[0] = L'\0';
    if (!PluginConfigFolder(folder))
        return;
    int length = snprintf(path, sizeof(path), "%s/templates", folder);
    if (length > 0 && length < static_cast<int>(sizeof(path)))
        Utf8ToWide(path, own, MAX_PATH);
}

void GetTemplateFolders(wchar_t (&own)[MAX_PATH], wchar_t (&shipped)[MAX_PATH])
{
    OwnFolder(own);
    shipped[0] = L'\0';
    const wchar_t *module = HostStartupInfo.ModuleName;
    if (!module || !CopyText(shipped, MAX_PATH, module))
        return;
    int folderEnd = 0;
    for (int i = 0; shipped[i]; ++i)
        if (shipped[i] == L'/')
            folderEnd = i + 1;
    if (folderEnd == 0 || !CopyText(shipped + folderEnd, MAX_PATH - folderEnd, ShippedTemplates))
        shipped[0] = L'\0';
}
