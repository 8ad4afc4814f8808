#include "module_writer.h"

#include "file_port.h"
#ifndef _WIN32
#include <errno.h>

#include "utf8_conversion.h"
#endif

// A name as it stands in a file: its own bytes, or UTF-8 of a wide name,
// which takes up to 3 bytes a UTF-16 unit and 4 a UTF-32 one.
#ifdef _WIN32
enum { NameBytesSize = ModuleFileNameSize * 3 };
#else
enum { NameBytesSize = ModuleFileNameSize * 4 };
#endif
// A file's bytes: the name at most twice, and the fixed lines.
enum { FileBytesSize = 2 * NameBytesSize + 512 };

static const char SeparatorLine[] =
    "//---------------------------------------------------------------------------";

// Each system's own line end: Windows editors and compilers expect CR LF,
// those of Linux and macOS LF.
#ifdef _WIN32
static const char LineEnd[] = "\r\n";
#else
static const char LineEnd[] = "\n";
#endif

struct FileBytes {
    char data[FileBytesSize];
    size_t size;
};

// The module name as the bytes the files hold; false, and *error, when it
// has none.
static bool NameBytes(const TCHAR *moduleName, char (&bytes)[NameBytesSize], int *error)
{
#if !defined(_WIN32)
    size_t length;
    if (Utf32ToUtf8(moduleName, bytes, NameBytesSize, &length))
        return true;
    *error = EILSEQ;
    return false;
#elif defined(UNICODE)
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, moduleName, -1, bytes, NameBytesSize,
                            nullptr, nullptr) > 0)
        return true;
    *error = static_cast<int>(GetLastError());
    return false;
#else
    int length = lstrlenA(moduleName);
    if (length >= NameBytesSize) {
        *error = UnusableNameError();
        return false;
    }
    for (int i = 0; i <= length; ++i)
        bytes[i] = moduleName[i];
    return true;
#endif
}

// Joins a null-terminated list of pieces; false when they do not fit.
static bool JoinPieces(const char *const *pieces, FileBytes *bytes)
{
    size_t size = 0;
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
static bool WriteNewFile(const TCHAR *fileName, bool mayReplace, const FileBytes &bytes,
                         int *error)
{
    PortFile file = CreatePortFile(fileName, mayReplace, error);
    if (file == NoPortFile)
        return false;
    bool complete = WritePortFile(file, bytes.data, bytes.size, error);
    int closeError = 0;
    bool closed = ClosePortFile(file, &closeError);
    if (complete && !closed)
        *error = closeError;
    return complete && closed;
}

static bool SourceBytes(const char *name, FileBytes *bytes)
{
    const char *const lines[] = {
        SeparatorLine, LineEnd,
        "#include \"", name, ".h\"", LineEnd, LineEnd,
        SeparatorLine, LineEnd,
        nullptr,
    };
    return JoinPieces(lines, bytes);
}

static bool HeaderBytes(const char *name, FileBytes *bytes)
{
    const char *const lines[] = {
        SeparatorLine, LineEnd,
        "#ifndef ", name, "H", LineEnd,
        "#define ", name, "H", LineEnd,
        SeparatorLine, LineEnd,
        SeparatorLine, LineEnd,
        "#endif", LineEnd,
        nullptr,
    };
    return JoinPieces(lines, bytes);
}

// Keeps which file failed and why, when the caller asked.
static bool Fail(WriteFailure *failure, const TCHAR *fileName, int error)
{
    if (failure) {
        int i = 0;
        for (; fileName[i] && i < ModuleFileNameSize - 1; ++i)
            failure->fileName[i] = fileName[i];
        failure->fileName[i] = '\0';
        failure->error = error;
    }
    return false;
}

// Builds, places and writes one of the two files.
static bool WriteOneFile(const TCHAR *moduleName, int moduleType, bool header,
                         const TCHAR *folder, bool mayReplace, const char *name,
                         WriteFailure *failure)
{
    TCHAR fileName[ModuleFileNameSize], placed[ModuleFileNameSize];
    bool named = header ? BuildHeaderFileName(moduleName, fileName)
                        : BuildSourceFileName(moduleName, moduleType, fileName);
    if (!named)
        return Fail(failure, moduleName,
                    NamesNoModule(moduleName) ? NoModuleNameError : UnusableNameError());
    if (!PlaceFileName(folder, fileName, placed))
        return Fail(failure, fileName, UnusableNameError());
    FileBytes bytes;
    if (!(header ? HeaderBytes(name, &bytes) : SourceBytes(name, &bytes)))
        return Fail(failure, fileName, UnusableNameError());
    int error = 0;
    if (!WriteNewFile(placed, mayReplace, bytes, &error))
        return Fail(failure, fileName, error);
    return true;
}

bool WriteModulePair(const TCHAR *moduleName, int moduleType, const TCHAR *folder,
                     unsigned replaceable, WriteFailure *failure)
{
    char name[NameBytesSize];
    int error = 0;
    if (!NameBytes(moduleName, name, &error)) {
        TCHAR fileName[ModuleFileNameSize];
        return Fail(failure, BuildSourceFileName(moduleName, moduleType, fileName) ? fileName
                                                                                 : moduleName,
                    error);
    }
    return WriteOneFile(moduleName, moduleType, false, folder, replaceable & ReplaceSource, name,
                        failure) &&
           WriteOneFile(moduleName, moduleType, true, folder, replaceable & ReplaceHeader, name,
                        failure);
}
