#include "file_names.h"

// Windows takes both slashes between folders and a colon after a drive;
// POSIX systems only the slash, the rest being letters of a name.
static bool IsSeparator(TCHAR c)
{
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

const TCHAR *LastPathPart(const TCHAR *path)
{
    const TCHAR *part = path;
    for (const TCHAR *c = path; *c; ++c)
#ifdef _WIN32
        if (IsSeparator(*c) || *c == ':')
#else
        if (IsSeparator(*c))
#endif
            part = c + 1;
    return part;
}

#ifdef _WIN32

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
static bool NamesDevice(const TCHAR *moduleName)
{
    static const char *const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    const TCHAR *start = LastPathPart(moduleName);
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
static bool NamesStream(const TCHAR *moduleName)
{
    TCHAR drive = UpperAscii(moduleName[0]);
    int from = drive >= 'A' && drive <= 'Z' && moduleName[1] == ':' ? 2 : 0;
    for (const TCHAR *c = moduleName + from; *c; ++c)
        if (*c == ':')
            return true;
    return false;
}

#endif

// True when the system would write the name into a plain file of that name.
static bool NamesPlainFile(const TCHAR *moduleName)
{
#ifdef _WIN32
    return !NamesDevice(moduleName) && !NamesStream(moduleName);
#else
    (void)moduleName;  // devices live in /dev, and a colon is a letter
    return true;
#endif
}

// As long a name as the system's file calls take: on Windows the single-byte
// calls' MAX_PATH; on POSIX the buffer's, the byte limits being the file
// port's to check once the name is UTF-8.
#ifdef _WIN32
enum { LongestFileName = MAX_PATH };
#else
enum { LongestFileName = ModuleFileNameSize };
#endif

// True when nothing but spaces follows the name's last folder or drive: the
// files would be a bare ".c" and ".h" guarded by the macro "H", which no one
// asks for by pressing Enter on an empty field.
bool NamesNoModule(const TCHAR *moduleName)
{
    for (const TCHAR *c = LastPathPart(moduleName); *c; ++c)
        if (*c != ' ')
            return false;
    return true;
}

// Joins name and extension into fileName; false when they do not fit or
// would not name a plain file.
static bool JoinFileName(const TCHAR *moduleName, const TCHAR *extension,
                         TCHAR (&fileName)[ModuleFileNameSize])
{
    if (NamesNoModule(moduleName) || !NamesPlainFile(moduleName))
        return false;
    int nameLength = lstrlen(moduleName);
    int extensionLength = lstrlen(extension);
    // As long a name as the single-byte file calls take, in both widths: a
    // longer wide one may still reach a short path through "..", where the
    // check for an existing file, which looks at the name as typed, and
    // the writer, which opens its full path, could see two files.
    if (nameLength + extensionLength >= LongestFileName)
        return false;
    TCHAR *to = fileName;
    for (const TCHAR *from = moduleName; *from;)
        *to++ = *from++;
    for (const TCHAR *from = extension; (*to++ = *from++) != 0;) {
    }
    return true;
}

// Copies the first length characters of from after the length characters
// already in to; false when they do not fit with the NUL.
static bool AppendText(TCHAR (&to)[ModuleFileNameSize], int *length, const TCHAR *from, int count)
{
    if (*length + count >= ModuleFileNameSize)
        return false;
    for (int i = 0; i < count; ++i)
        to[(*length)++] = from[i];
    to[*length] = '\0';
    return true;
}

#ifdef _WIN32
bool PlaceFileName(const TCHAR *folder, const TCHAR *fileName,
                   TCHAR (&placed)[ModuleFileNameSize])
{
    int length = 0;
    placed[0] = '\0';
    bool fromDrive = fileName[0] && fileName[1] == ':';
    if (fromDrive || (IsSeparator(fileName[0]) && IsSeparator(fileName[1])))
        return AppendText(placed, &length, fileName, lstrlen(fileName));
    if (!folder)
        return false;
    if (!folder[0])
        return AppendText(placed, &length, fileName, lstrlen(fileName));
    if (IsSeparator(fileName[0])) {
        // From the root of the folder's drive: its "X:" or its "\\server\share".
        int root = folder[0] && folder[1] == ':' ? 2 : 0;
        if (!root && IsSeparator(folder[0]) && IsSeparator(folder[1])) {
            int separators = 0;
            for (root = 2; folder[root] && !(IsSeparator(folder[root]) && ++separators == 2);)
                ++root;
        }
        return AppendText(placed, &length, folder, root) &&
               AppendText(placed, &length, fileName, lstrlen(fileName));
    }
    int folderLength = lstrlen(folder);
    return AppendText(placed, &length, folder, folderLength) &&
           (IsSeparator(folder[folderLength - 1]) || AppendText(placed, &length, TEXT("\\"), 1)) &&
           AppendText(placed, &length, fileName, lstrlen(fileName));
}

#else
bool PlaceFileName(const TCHAR *folder, const TCHAR *fileName,
                   TCHAR (&placed)[ModuleFileNameSize])
{
    int length = 0;
    placed[0] = '\0';
    if (IsSeparator(fileName[0]) || (folder && !folder[0]))
        return AppendText(placed, &length, fileName, lstrlen(fileName));
    if (!folder)
        return false;
    int folderLength = lstrlen(folder);
    return AppendText(placed, &length, folder, folderLength) &&
           (IsSeparator(folder[folderLength - 1]) || AppendText(placed, &length, TEXT("/"), 1)) &&
           AppendText(placed, &length, fileName, lstrlen(fileName));
}
#endif

bool BuildSourceFileName(const TCHAR *moduleName, int moduleType,
                         TCHAR (&fileName)[ModuleFileNameSize])
{
    return JoinFileName(moduleName, moduleType == ModuleTypeC ? TEXT(".c") : TEXT(".cpp"),
                        fileName);
}

bool BuildHeaderFileName(const TCHAR *moduleName, TCHAR (&fileName)[ModuleFileNameSize])
{
    return JoinFileName(moduleName, TEXT(".h"), fileName);
}

bool BuildModuleFileName(const TCHAR *moduleName, const TCHAR *extension,
                         TCHAR (&fileName)[ModuleFileNameSize])
{
    return JoinFileName(moduleName, extension, fileName);
}
