#include "file_names.h"

#include "text.h"

#include "file_port.h"
#include "host_port.h"
#include "messages.h"

const TCHAR *LastPathPart(const TCHAR *path)
{
    const TCHAR *part = path;
    for (const TCHAR *c = path; *c; ++c)
        if (PortEndsFolder(*c))
            part = c + 1;
    return part;
}

// Static: a part of PortNameSize wide characters is no load for the stack.
static TCHAR ListedPart[PortNameSize];

const TCHAR *ListedName(const ModuleFile &file, TCHAR (&shown)[ModuleFileNameSize])
{
    const TCHAR *typed = TypedName(file);
    CopyText(shown, ModuleFileNameSize, typed);
    if (!PortListedName(file.placed, ListedPart))
        return shown;
    int folderLength = static_cast<int>(LastPathPart(typed) - typed);
    if (!CopyText(shown + folderLength, ModuleFileNameSize - folderLength, ListedPart))
        CopyText(shown, ModuleFileNameSize, typed);
    return shown;
}

// True when nothing but spaces follows the name's last folder or drive: the
// files would be a bare ".c" and ".h" guarded by the macro "H", which no one
// asks for by pressing Enter on an empty field. A last part "." or ".."
// names a folder as well: "...cpp" and "..h" are no module's files.
bool NamesNoModule(const TCHAR *moduleName)
{
    const TCHAR *part = LastPathPart(moduleName);
    if (part[0] == '.' && (!part[1] || (part[1] == '.' && !part[2])))
        return true;
    for (const TCHAR *c = part; *c; ++c)
        if (*c != ' ')
            return false;
    return true;
}

// Joins name and extension into fileName; false when they do not fit what
// the system's calls take.
static bool JoinFileName(const TCHAR *moduleName, const TCHAR *extension,
                         TCHAR (&fileName)[ModuleFileNameSize])
{
    int nameLength = TextLength(moduleName);
    int extensionLength = TextLength(extension);
    // As long a name as the single-byte file calls take, in both widths: a
    // longer wide one may still reach a short path through "..", where the
    // check for an existing file, which looks at the name as typed, and
    // the writer, which opens its full path, could see two files.
    if (nameLength + extensionLength >= PortLongestName() ||
        nameLength + extensionLength >= ModuleFileNameSize)
        return false;
    TCHAR *to = fileName;
    for (const TCHAR *from = moduleName; *from;)
        *to++ = *from++;
    for (const TCHAR *from = extension; (*to++ = *from++) != 0;) {
    }
    return true;
}

// The folder PlacePortName takes: the panel's, empty for the current one,
// null for none.
static const TCHAR *PortFolder(ModuleFolder where, const TCHAR *folder)
{
    return where == InPanelFolder ? folder : where == InCurrentFolder ? TEXT("") : nullptr;
}

// Places a typed name: below the home when the host reads it from there
// (shown whole then, the home being part of what was typed), else as
// PlacePortName does from the folder `where` names.
static bool PlaceTyped(const TCHAR *typed, ModuleFolder where, const TCHAR *folder,
                       TCHAR (&placed)[ModuleFileNameSize], int *typedAt)
{
    static TCHAR home[MAX_PATH];
    const TCHAR *rest;
    if (!HostHomeName(typed, home, &rest))
        return PlacePortName(PortFolder(where, folder), typed, placed, typedAt);
    bool fits = PlacePortName(home, rest, placed, typedAt);
    *typedAt = 0;
    return fits;
}

bool PlaceName(const TCHAR *name, ModuleFolder where, const TCHAR *folder,
               TCHAR (&placed)[ModuleFileNameSize])
{
    int typedAt;
    return PlaceTyped(name, where, folder, placed, &typedAt);
}

// The module name plus the extension, placed; the name as typed is built in
// the buffer first and placed in it after the folder.
static bool NameOneFile(const TCHAR *moduleName, const TCHAR *extension, ModuleFolder where,
                        const TCHAR *folder, ModuleFile *file, CommandFailure *failure)
{
    static TCHAR typed[ModuleFileNameSize];
    if (!JoinFileName(moduleName, extension, typed)) {
        *failure = SystemFailure(MsgCreateFailed, moduleName, UnusableNameError());
        return false;
    }
    if (!PlaceTyped(typed, where, folder, file->placed, &file->typedAt)) {
        // The name as typed, for the box, where the placed one would stand.
        for (int i = 0; (file->placed[i] = typed[i]) != 0; ++i) {
        }
        file->typedAt = 0;
        *failure = SystemFailure(MsgCreateFailed, TypedName(*file), UnusableNameError());
        return false;
    }
    return true;
}

bool NameModuleFiles(const TCHAR *moduleName, const TCHAR *sourceExtension,
                     const TCHAR *headerExtension, ModuleFolder where, const TCHAR *folder,
                     ModuleFiles *files, CommandFailure *failure)
{
    if (NamesNoModule(moduleName)) {
        *failure = OwnRefusal(MsgNoModuleName, moduleName);
        return false;
    }
    if (!PortNamesPlainFile(moduleName)) {
        *failure = SystemFailure(MsgCreateFailed, moduleName, UnusableNameError());
        return false;
    }
    return NameOneFile(moduleName, sourceExtension, where, folder, &files->source, failure) &&
           NameOneFile(moduleName, headerExtension, where, folder, &files->header, failure);
}

ModuleFolder PanelLanding(TCHAR (&folder)[MAX_PATH])
{
    switch (GetPanelFolder(folder)) {
    case PanelFolderGiven:
        return InPanelFolder;
    case NoPanelFolder:
        break;
    case PanelFolderTooLong:
        return InNoFolder;
    }
    folder[0] = '\0';
    return InCurrentFolder;
}
