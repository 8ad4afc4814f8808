#include "file_names.h"

#include "text.h"

#include "file_port.h"
#include "host_port.h"
#include "messages.h"
#include "utf8_conversion.h"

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

// The name and extension's length less the longest the system's calls
// take: over 0, they are too long to join.
static int JoinedExcess(const TCHAR *moduleName, const TCHAR *extension)
{
    // As long a name as the single-byte file calls take, in both widths: a
    // longer wide one may still reach a short path through "..", where the
    // check for an existing file, which looks at the name as typed, and
    // the writer, which opens its full path, could see two files.
    int length = TextLength(moduleName) + TextLength(extension);
    int limit = PortLongestName() < ModuleFileNameSize ? PortLongestName() : ModuleFileNameSize;
    return length - (limit - 1);
}

// Joins name and extension into fileName, which they fit.
static void JoinFileName(const TCHAR *moduleName, const TCHAR *extension,
                         TCHAR (&fileName)[ModuleFileNameSize])
{
    TCHAR *to = fileName;
    for (const TCHAR *from = moduleName; *from;)
        *to++ = *from++;
    for (const TCHAR *from = extension; (*to++ = *from++) != 0;) {
    }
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

static NameVerdict Verdict(NameRefusal refusal, const TCHAR *subject, int excess = 0)
{
    return NameVerdict{refusal, subject, TEXT(""), excess};
}

// The module name plus the extension, placed; the name as typed is built in
// the buffer first and placed in it after the folder.
static NameVerdict NameOneFile(const TCHAR *moduleName, const TCHAR *extension,
                               ModuleFolder where, const TCHAR *folder, ModuleFile *file)
{
    static TCHAR typed[ModuleFileNameSize];
    int excess = JoinedExcess(moduleName, extension);
    if (excess > 0)
        return Verdict(NameTooLong, moduleName, excess);
    JoinFileName(moduleName, extension, typed);
    if (!PlaceTyped(typed, where, folder, file->placed, &file->typedAt)) {
        // The name as typed, for the box, where the placed one would stand.
        CopyText(file->placed, ModuleFileNameSize, typed);
        file->typedAt = 0;
        return Verdict(NameDoesNotFit, TypedName(*file));
    }
    excess = PortNameExcess(file->placed, TextLength(extension));
    return Verdict(excess > 0 ? NameTooLong : NameFits, TypedName(*file), excess);
}

// Where the folder typed before the file's last part ends in its placed
// name: the index of its separator, -1 when no folder was typed.
static int TypedFolderEnd(const ModuleFile &file)
{
    int end = -1;
    for (int i = file.typedAt; file.placed[i]; ++i)
        if (PortEndsFolder(file.placed[i]))
            end = i;
    return end;
}

// The placed name from `from` up to `end`, in a buffer of its own.
static const TCHAR *NamePart(const ModuleFile &file, int from, int end)
{
    static TCHAR part[ModuleFileNameSize];
    CopyText(part, end - from + 1, file.placed + from);
    return part;
}

// A folder of the placed name, its separator kept: "C:" stays a drive, "/"
// the root.
static const TCHAR *FolderUpTo(const ModuleFile &file, int separator)
{
    return NamePart(file, 0, separator + 1);
}

// The folder typed before the file's last part, when it is not there as a
// folder: a file in its place is for the making of the folder to report.
static NameVerdict FolderVerdict(const ModuleFile &file)
{
    int end = TypedFolderEnd(file);
    if (end < 0 || PortFolderExists(FolderUpTo(file, end)))
        return Verdict(NameFits, TypedName(file));
    return Verdict(NameFolderMissing, NamePart(file, file.typedAt, end));
}

// The letters of the name the system refuses, each once, a space apart;
// empty when there are none.
static const TCHAR *RefusedLetters(const TCHAR *moduleName)
{
    static TCHAR letters[64];
    int used = 0;
    for (int i = 0; moduleName[i] && used < 62; ++i) {
        if (!PortRefusesLetter(moduleName, i))
            continue;
        bool listed = false;
        for (int j = 0; j < used; j += 2)
            listed = listed || letters[j] == moduleName[i];
        if (listed)
            continue;
        letters[used++] = moduleName[i];
        letters[used++] = ' ';
    }
    letters[used ? used - 1 : 0] = '\0';
    return letters;
}

// True when the name holds a value that is no Unicode character (a
// surrogate not in a pair, or above U+10FFFF): the files hold the name in
// UTF-8, which has no such value.
static bool HoldsNoCharacter(const TCHAR *moduleName)
{
#ifdef UNICODE
    size_t length;
    return WideToUtf8(moduleName, nullptr, 0, &length) == Utf8Result::NotUnicode;
#else
    (void)moduleName;
    return false;
#endif
}

NameVerdict JudgeModuleFiles(const TCHAR *moduleName, const TCHAR *sourceExtension,
                             const TCHAR *headerExtension, ModuleFolder where,
                             const TCHAR *folder, ModuleFiles *files)
{
    if (NamesNoModule(moduleName))
        return Verdict(NameNeeded, moduleName);
    if (HoldsNoCharacter(moduleName))
        return Verdict(NameNotUnicode, moduleName);
    const TCHAR *letters = RefusedLetters(moduleName);
    if (letters[0])
        return NameVerdict{NameHasRefusedLetters, moduleName, letters, 0};
    if (!PortNamesPlainFile(moduleName))
        return Verdict(NameIsDevice, moduleName);
    NameVerdict verdict =
        NameOneFile(moduleName, sourceExtension, where, folder, &files->source);
    if (verdict.refusal == NameFits)
        verdict = NameOneFile(moduleName, headerExtension, where, folder, &files->header);
    if (verdict.refusal == NameFits)
        verdict = FolderVerdict(files->source);
    return verdict;
}

bool NameModuleFiles(const TCHAR *moduleName, const TCHAR *sourceExtension,
                     const TCHAR *headerExtension, ModuleFolder where, const TCHAR *folder,
                     ModuleFiles *files, CommandFailure *failure)
{
    NameVerdict verdict =
        JudgeModuleFiles(moduleName, sourceExtension, headerExtension, where, folder, files);
    if (verdict.refusal != NameFits)
        *failure = VerdictFailure(verdict);
    return verdict.refusal == NameFits;
}

bool MakeModuleFolders(const ModuleFile &file, CommandFailure *failure)
{
    int end = TypedFolderEnd(file);
    for (int i = file.typedAt; i <= end; ++i) {
        int error = 0;
        if (PortEndsFolder(file.placed[i]) && !PortFolderExists(FolderUpTo(file, i)) &&
            !CreatePortFolder(FolderUpTo(file, i), &error)) {
            *failure = SystemFailure(MsgFolderNotMade, NamePart(file, file.typedAt, i), error);
            return false;
        }
    }
    return true;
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
