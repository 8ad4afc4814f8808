#include "file_names.h"

#include <string.h>

const char *LastPathPart(const char *path)
{
    const char *part = path;
    for (const char *c = path; *c; ++c)
        if (*c == '\\' || *c == '/' || *c == ':')
            part = c + 1;
    return part;
}

// True when the system would take the name's last part for a device (CON,
// NUL, COM1, ...), whatever extension follows: writing there loses the text
// while every call succeeds.
static bool NamesDevice(const char *moduleName)
{
    static const char *const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    const char *start = LastPathPart(moduleName);
    size_t length = strcspn(start, ".");
    while (length && start[length - 1] == ' ')
        --length;
    if (length == 4 && (_strnicmp(start, "COM", 3) == 0 || _strnicmp(start, "LPT", 3) == 0))
        return start[3] >= '1' && start[3] <= '9';
    for (const char *device : devices)
        if (strlen(device) == length && _strnicmp(start, device, length) == 0)
            return true;
    return false;
}

// True when the name has a colon other than after a drive letter: the system
// would write into a hidden stream of another file instead.
static bool NamesStream(const char *moduleName)
{
    const char *colon = strchr(moduleName, ':');
    char drive = moduleName[0];
    bool driveLetter = (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
    if (colon == moduleName + 1 && driveLetter)
        colon = strchr(colon + 1, ':');
    return colon != nullptr;
}

// Joins name and extension into fileName; false when they do not fit or
// would not name a plain file.
static bool JoinFileName(const char *moduleName, const char *extension,
                         char (&fileName)[ModuleFileNameSize])
{
    if (NamesDevice(moduleName) || NamesStream(moduleName))
        return false;
    size_t nameLength = strlen(moduleName);
    size_t extensionLength = strlen(extension);
    if (nameLength + extensionLength >= sizeof(fileName))
        return false;
    memcpy(fileName, moduleName, nameLength);
    memcpy(fileName + nameLength, extension, extensionLength + 1);
    return true;
}

bool BuildSourceFileName(const char *moduleName, int moduleType,
                         char (&fileName)[ModuleFileNameSize])
{
    return JoinFileName(moduleName, moduleType == ModuleTypeC ? ".c" : ".cpp", fileName);
}

bool BuildHeaderFileName(const char *moduleName, char (&fileName)[ModuleFileNameSize])
{
    return JoinFileName(moduleName, ".h", fileName);
}

