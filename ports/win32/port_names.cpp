// Windows' names: both slashes between folders, a colon after a drive,
// devices that answer to a name in every folder, streams after a colon.
#include "port_names.h"

#include "../../module/file_port.h"

static bool IsSeparator(TCHAR c)
{
    return c == '\\' || c == '/';
}

const TCHAR *PortLastPart(const TCHAR *path)
{
    const TCHAR *part = path;
    for (const TCHAR *c = path; *c; ++c)
        if (PortEndsFolder(*c))
            part = c + 1;
    return part;
}

static TCHAR UpperAscii(TCHAR c)
{
    return c >= 'a' && c <= 'z' ? static_cast<TCHAR>(c - 'a' + 'A') : c;
}

// True when the first length characters of text are word, ASCII case aside;
// device names are ASCII, and no other letter may match one.
static bool StartsAsWord(const TCHAR *text, const char *word, int length)
{
    for (int i = 0; i < length; ++i)
        if (!word[i] || UpperAscii(text[i]) != static_cast<TCHAR>(word[i]))
            return false;
    return word[length] == '\0';
}

// True when the system would take the name's last part for a device (CON,
// NUL, COM1, ...), whatever extension follows: writing there loses the text
// while every call succeeds.
static bool NamesDevice(const TCHAR *name)
{
    static const char *const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    const TCHAR *start = PortLastPart(name);
    int length = 0;
    while (start[length] && start[length] != '.')
        ++length;
    while (length && start[length - 1] == ' ')
        --length;
    if (length == 4 && (StartsAsWord(start, "COM", 3) || StartsAsWord(start, "LPT", 3)))
        return start[3] >= '1' && start[3] <= '9';
    for (const char *device : devices)
        if (StartsAsWord(start, device, length))
            return true;
    return false;
}

// True when the name has a colon other than after a drive letter: the system
// would write into a hidden stream of another file instead.
static bool NamesStream(const TCHAR *name)
{
    TCHAR drive = UpperAscii(name[0]);
    int from = drive >= 'A' && drive <= 'Z' && name[1] == ':' ? 2 : 0;
    for (const TCHAR *c = name + from; *c; ++c)
        if (*c == ':')
            return true;
    return false;
}

bool PortNamesPlainFile(const TCHAR *name)
{
    return !NamesDevice(name) && !NamesStream(name);
}

// Copies count characters of from after the *length characters already in
// to; false when they do not fit with the NUL.
static bool AppendText(TCHAR (&to)[PortNameSize], int *length, const TCHAR *from, int count)
{
    if (*length + count >= PortNameSize)
        return false;
    for (int i = 0; i < count; ++i)
        to[(*length)++] = from[i];
    to[*length] = '\0';
    return true;
}

// The length of the folder's root: its "X:" or its "\\server\share".
static int RootLength(const TCHAR *folder)
{
    if (folder[0] && folder[1] == ':')
        return 2;
    if (!(IsSeparator(folder[0]) && IsSeparator(folder[1])))
        return 0;
    int root = 2, separators = 0;
    while (folder[root] && !(IsSeparator(folder[root]) && ++separators == 2))
        ++root;
    return root;
}

bool PlacePortName(const TCHAR *folder, const TCHAR *fileName, TCHAR (&placed)[PortNameSize],
                   int *typedAt)
{
    int length = 0;
    placed[0] = '\0';
    *typedAt = 0;
    bool standsAlone = (fileName[0] && fileName[1] == ':') ||
                       (IsSeparator(fileName[0]) && IsSeparator(fileName[1]));
    if (standsAlone || (folder && !folder[0]))
        return AppendText(placed, &length, fileName, lstrlen(fileName));
    if (!folder)
        return false;
    if (IsSeparator(fileName[0])) {
        if (!AppendText(placed, &length, folder, RootLength(folder)))
            return false;
    } else {
        int folderLength = lstrlen(folder);
        if (!AppendText(placed, &length, folder, folderLength) ||
            (!IsSeparator(folder[folderLength - 1]) && !AppendText(placed, &length, TEXT("\\"), 1)))
            return false;
    }
    *typedAt = length;
    return AppendText(placed, &length, fileName, lstrlen(fileName));
}

bool PortRefusesLetter(const TCHAR *name, int at)
{
    // Unsigned: OEM letters above 0x7F are letters like any other.
#ifdef UNICODE
    unsigned c = name[at];
#else
    unsigned c = static_cast<unsigned char>(name[at]);
#endif
    if (c < 0x20)
        return true;
    switch (c) {
    case '<': case '>': case '"': case '|': case '?': case '*':
        return true;
    case ':':
        // A drive's colon only right after its letter at the start.
        return !(at == 1 && UpperAscii(name[0]) >= 'A' && UpperAscii(name[0]) <= 'Z');
    default:
        return false;
    }
}

// The longest last part NTFS and FAT keep, in characters.
enum { LongestPart = 255 };

int PortNameExcess(const TCHAR *fileName, int)
{
    TCHAR fullName[PortNameSize];
    DWORD length = GetFullPathName(fileName, PortNameSize, fullName, nullptr);
    if (length == 0)
        return 0;  // the writer's call will say what the system makes of it
    if (length >= PortNameSize)
        return static_cast<int>(length) - (MAX_PATH - 1);
    int pathExcess = static_cast<int>(length) - (MAX_PATH - 1);
    int partExcess = lstrlen(PortLastPart(fullName)) - LongestPart;
    int excess = pathExcess > partExcess ? pathExcess : partExcess;
    return excess > 0 ? excess : 0;
}

bool PortFolderExists(const TCHAR *folder)
{
    DWORD attributes = GetFileAttributes(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreatePortFolder(const TCHAR *folder, int *error)
{
    if (CreateDirectory(folder, nullptr))
        return true;
    *error = static_cast<int>(GetLastError());
    return false;
}
