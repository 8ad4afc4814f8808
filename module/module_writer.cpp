#include "module_writer.h"

#include "kept_name_file.h"

// A name as it stands in a file: its own bytes, or UTF-8 of a UTF-16 name,
// which takes up to 3 bytes a unit.
enum { NameBytesSize = ModuleFileNameSize * 3 };
// A file's bytes: the name at most twice, and the fixed lines.
enum { FileBytesSize = 2 * NameBytesSize + 512 };

static const char SeparatorLine[] =
    "//---------------------------------------------------------------------------";

struct FileBytes {
    char data[FileBytesSize];
    DWORD size;
};

// The module name as the bytes the files hold; false when it has none.
static bool NameBytes(const TCHAR *moduleName, char (&bytes)[NameBytesSize])
{
#ifdef UNICODE
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, moduleName, -1, bytes,
                               NameBytesSize, nullptr, nullptr) > 0;
#else
    int length = lstrlenA(moduleName);
    if (length >= NameBytesSize)
        return false;
    for (int i = 0; i <= length; ++i)
        bytes[i] = moduleName[i];
    return true;
#endif
}

// Joins a null-terminated list of pieces; false when they do not fit.
static bool JoinPieces(const char *const *pieces, FileBytes *bytes)
{
    DWORD size = 0;
    for (; *pieces; ++pieces)
        for (const char *c = *pieces; *c; ++c) {
            if (size == FileBytesSize)
                return false;
            bytes->data[size++] = *c;
        }
    bytes->size = size;
    return true;
}

// Creates fileName with exactly the given bytes; true only when every byte
// reached the file and it was closed.
static bool WriteNewFile(const TCHAR *fileName, const FileBytes &bytes)
{
    // The full path is bounded as the system's single-byte calls bound it,
    // and has no ".." left for the search that checks a long name.
    TCHAR fullName[MAX_PATH];
    DWORD length = GetFullPathName(fileName, MAX_PATH, fullName, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return false;
    HANDLE file = lstrlen(LastPathPart(fullName)) > MaxUncutName
                      ? CreateKeptNameFile(fullName)
                      : CreateFile(fullName, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool complete = WriteFile(file, bytes.data, bytes.size, &written, nullptr) &&
                    written == bytes.size;
    bool closed = CloseHandle(file) != 0;
    return complete && closed;
}

static bool WriteSourceFile(const TCHAR *fileName, const char *name)
{
    const char *const lines[] = {
        SeparatorLine, "\r\n",
        "#include \"", name, ".h\"\r\n\r\n",
        SeparatorLine, "\r\n",
        nullptr,
    };
    FileBytes bytes;
    return JoinPieces(lines, &bytes) && WriteNewFile(fileName, bytes);
}

static bool WriteHeaderFile(const TCHAR *fileName, const char *name)
{
    const char *const lines[] = {
        SeparatorLine, "\r\n",
        "#ifndef ", name, "H\r\n",
        "#define ", name, "H\r\n",
        SeparatorLine, "\r\n",
        SeparatorLine, "\r\n",
        "#endif\r\n",
        nullptr,
    };
    FileBytes bytes;
    return JoinPieces(lines, &bytes) && WriteNewFile(fileName, bytes);
}

bool WriteModulePair(const TCHAR *moduleName, int moduleType, const TCHAR *folder)
{
    char name[NameBytesSize];
    TCHAR fileName[ModuleFileNameSize], placed[ModuleFileNameSize];
    if (!NameBytes(moduleName, name))
        return false;
    if (!BuildSourceFileName(moduleName, moduleType, fileName) ||
        !PlaceFileName(folder, fileName, placed) || !WriteSourceFile(placed, name))
        return false;
    return BuildHeaderFileName(moduleName, fileName) && PlaceFileName(folder, fileName, placed) &&
           WriteHeaderFile(placed, name);
}
