#include "module_writer.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

// The longest last part of a path that no file system cuts: they hold 255
// bytes (or UTF-16 units), and one byte of the code page takes up to 3.
enum { MaxUncutName = 255 / 3 };

static const char SeparatorLine[] =
    "//---------------------------------------------------------------------------";

// True when the folder lists the file under the very name asked for, case
// aside: a file system may cut a name it cannot hold and open another file.
static bool NameKeptExactly(const char *fullName)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(fullName, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return _stricmp(found.cFileName, LastPathPart(fullName)) == 0;
}

// Writes the pieces, a null-terminated list, to a new text-mode file (each
// LF becomes CR LF); true only when every byte reached the file.
static bool WriteTextFile(const char *fileName, const char *const *pieces)
{
    // The full path is bounded as the system's single-byte calls bound it,
    // and has no ".." left for the search that checks the name.
    char fullName[MAX_PATH];
    DWORD length = GetFullPathNameA(fileName, sizeof(fullName), fullName, nullptr);
    if (length == 0 || length >= sizeof(fullName))
        return false;
    bool mayBeCut = strlen(LastPathPart(fullName)) > MaxUncutName;
    bool existed = mayBeCut && GetFileAttributesA(fullName) != INVALID_FILE_ATTRIBUTES;
    FILE *file = fopen(fullName, "wt");
    if (!file)
        return false;
    if (mayBeCut && !NameKeptExactly(fullName)) {
        // Under another name this is not the file asked for: leave no stray.
        fclose(file);
        if (!existed)
            DeleteFileA(fullName);
        return false;
    }
    bool written = true;
    for (; *pieces; ++pieces)
        written = fputs(*pieces, file) >= 0 && written;
    // The stream is buffered, so a full disk shows only when it is flushed,
    // and fclose of some C runtimes does not report a failed final flush.
    written = fflush(file) == 0 && written;
    bool closed = fclose(file) == 0;
    return written && closed;
}

static bool WriteSourceFile(const char *fileName, const char *moduleName)
{
    const char *const lines[] = {
        SeparatorLine, "\n",
        "#include \"", moduleName, ".h\"\n\n",
        SeparatorLine, "\n",
        nullptr,
    };
    return WriteTextFile(fileName, lines);
}

static bool WriteHeaderFile(const char *fileName, const char *moduleName)
{
    const char *const lines[] = {
        SeparatorLine, "\n",
        "#ifndef ", moduleName, "H\n",
        "#define ", moduleName, "H\n",
        SeparatorLine, "\n",
        SeparatorLine, "\n",
        "#endif\n",
        nullptr,
    };
    return WriteTextFile(fileName, lines);
}

bool WriteModulePair(const char *moduleName, int moduleType)
{
    char fileName[ModuleFileNameSize];
    if (!BuildSourceFileName(moduleName, moduleType, fileName) ||
        !WriteSourceFile(fileName, moduleName))
        return false;
    return BuildHeaderFileName(moduleName, fileName) && WriteHeaderFile(fileName, moduleName);
}
