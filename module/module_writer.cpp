#include "module_writer.h"

#include "file_port.h"
#include "module_options.h"
#ifdef QUIMBRAL_MODULE_OPTIONS
#include "guard_name.h"
#include "licence_text.h"
#endif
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
// An extension's bytes, ASCII.
enum { ExtensionBytesSize = 16 };

static const char SeparatorLine[] =
    "//---------------------------------------------------------------------------";

// Each system's own line end: Windows editors and compilers expect CR LF,
// those of Linux and macOS LF.
#ifdef _WIN32
static const char LineEnd[] = "\r\n";
#else
static const char LineEnd[] = "\n";
#endif

// A file's bytes: in the skeleton's buffer on the stack, or in a larger one
// on the heap for a licence on top.
struct FileBytes {
    char *data;
    size_t size, capacity;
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

// Adds a null-terminated list of pieces; false when they do not fit.
static bool JoinPieces(const char *const *pieces, FileBytes *bytes)
{
    for (; *pieces; ++pieces)
        for (const char *c = *pieces; *c; ++c) {
            if (bytes->size == bytes->capacity)
                return false;
            bytes->data[bytes->size++] = *c;
        }
    return true;
}

static void ExtensionBytes(const TCHAR *extension, char (&bytes)[ExtensionBytesSize])
{
    int length = 0;
    for (; extension[length] && length < ExtensionBytesSize - 1; ++length)
        bytes[length] = static_cast<char>(extension[length]);
    bytes[length] = '\0';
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

static bool SourceBytes(const char *name, const ModuleLayout &layout, FileBytes *bytes)
{
    char headerExtension[ExtensionBytesSize];
    ExtensionBytes(layout.headerExtension, headerExtension);
    const char *const lines[] = {
        SeparatorLine, LineEnd,
        "#include \"", name, headerExtension, "\"", LineEnd, LineEnd,
        SeparatorLine, LineEnd,
        nullptr,
    };
    return JoinPieces(lines, bytes);
}

static bool HeaderBytes(const TCHAR *moduleName, const char *name, const ModuleLayout &layout,
                        FileBytes *bytes)
{
    const char *guard = name, *guardEnd = "H";
#ifdef QUIMBRAL_MODULE_OPTIONS
    char upperGuard[GuardNameSize];
    if (layout.guard == GuardUpperH) {
        if (!BuildUpperGuard(moduleName, upperGuard))
            return false;
        guard = upperGuard;
        guardEnd = "";
    }
    if (layout.guard == GuardPragmaOnce) {
        const char *const lines[] = {
            SeparatorLine, LineEnd,
            "#pragma once", LineEnd,
            SeparatorLine, LineEnd,
            SeparatorLine, LineEnd,
            nullptr,
        };
        return JoinPieces(lines, bytes);
    }
#else
    (void)moduleName;
    (void)layout;
#endif
    const char *const lines[] = {
        SeparatorLine, LineEnd,
        "#ifndef ", guard, guardEnd, LineEnd,
        "#define ", guard, guardEnd, LineEnd,
        SeparatorLine, LineEnd,
        SeparatorLine, LineEnd,
        "#endif", LineEnd,
        nullptr,
    };
    return JoinPieces(lines, bytes);
}

#ifdef QUIMBRAL_MODULE_OPTIONS
// Makes room for the licence, filled in for the file, on top of the
// skeleton; false when the file's name has no bytes or there is no memory.
static bool AddLicence(const LicenceText &licence, const TCHAR *fileName, const char *name,
                       FileBytes *bytes, int *error)
{
    char fileBytes[NameBytesSize];
    if (!NameBytes(LastPathPart(fileName), fileBytes, error))
        return false;
    LicenceValues values = {fileBytes, name, {}, {}};
    SetLicenceDate(&values);
    size_t size = FillLicence(licence, values, nullptr);
    char *data = static_cast<char *>(HeapAlloc(GetProcessHeap(), 0, FileBytesSize + size));
    if (!data) {
        *error = ERROR_NOT_ENOUGH_MEMORY;
        return false;
    }
    *bytes = FileBytes{data, FillLicence(licence, values, data), FileBytesSize + size};
    return true;
}
#endif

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

// The bytes of one file: its licence (if any) filled in for it, then the
// skeleton.
static bool FileContent(const TCHAR *moduleName, const char *name, const TCHAR *fileName,
                        const ModuleLayout &layout, bool header, FileBytes *bytes, int *error)
{
#ifdef QUIMBRAL_MODULE_OPTIONS
    if (layout.licence && !AddLicence(*layout.licence, fileName, name, bytes, error))
        return false;
#else
    (void)fileName;
#endif
    *error = UnusableNameError();
    return header ? HeaderBytes(moduleName, name, layout, bytes) : SourceBytes(name, layout, bytes);
}

// Builds, places and writes one of the two files.
static bool WriteOneFile(const TCHAR *moduleName, const ModuleLayout &layout, bool header,
                         const TCHAR *folder, bool mayReplace, const char *name,
                         WriteFailure *failure)
{
    TCHAR fileName[ModuleFileNameSize], placed[ModuleFileNameSize];
    if (!BuildModuleFileName(moduleName, header ? layout.headerExtension : layout.sourceExtension,
                             fileName))
        return Fail(failure, moduleName,
                    NamesNoModule(moduleName) ? NoModuleNameError : UnusableNameError());
    if (!PlaceFileName(folder, fileName, placed))
        return Fail(failure, fileName, UnusableNameError());
    char skeleton[FileBytesSize];
    FileBytes bytes = {skeleton, 0, FileBytesSize};
    int error = 0;
    bool written = FileContent(moduleName, name, fileName, layout, header, &bytes, &error) &&
                   WriteNewFile(placed, mayReplace, bytes, &error);
#ifdef QUIMBRAL_MODULE_OPTIONS
    if (bytes.data != skeleton)
        HeapFree(GetProcessHeap(), 0, bytes.data);
#endif
    return written || Fail(failure, fileName, error);
}

ModuleLayout DefaultModuleLayout(int moduleType)
{
    return ModuleLayout{moduleType == ModuleTypeC ? TEXT(".c") : TEXT(".cpp"), TEXT(".h"),
                        GuardNameH, nullptr};
}

bool WriteModuleFiles(const TCHAR *moduleName, const ModuleLayout &layout, const TCHAR *folder,
                      unsigned replaceable, WriteFailure *failure)
{
    char name[NameBytesSize];
    int error = 0;
    if (!NameBytes(moduleName, name, &error)) {
        TCHAR fileName[ModuleFileNameSize];
        return Fail(failure,
                    BuildModuleFileName(moduleName, layout.sourceExtension, fileName) ? fileName
                                                                                      : moduleName,
                    error);
    }
    return WriteOneFile(moduleName, layout, false, folder, replaceable & ReplaceSource, name,
                        failure) &&
           WriteOneFile(moduleName, layout, true, folder, replaceable & ReplaceHeader, name,
                        failure);
}

bool WriteModulePair(const TCHAR *moduleName, int moduleType, const TCHAR *folder,
                     unsigned replaceable, WriteFailure *failure)
{
    return WriteModuleFiles(moduleName, DefaultModuleLayout(moduleType), folder, replaceable,
                            failure);
}
