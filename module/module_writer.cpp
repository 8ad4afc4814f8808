#include "module_writer.h"

#include "kept_name_file.h"
#include "module_options.h"
#ifdef QUIMBRAL_MODULE_OPTIONS
#include "guard_name.h"
#include "licence_text.h"
#endif

// A name as it stands in a file: its own bytes, or UTF-8 of a UTF-16 name,
// which takes up to 3 bytes a unit.
enum { NameBytesSize = ModuleFileNameSize * 3 };
// The skeleton's bytes: the name at most twice, and the fixed lines.
enum { SkeletonBytesSize = 2 * NameBytesSize + 512 };
// An extension's bytes, ASCII.
enum { ExtensionBytesSize = 16 };

static const char SeparatorLine[] =
    "//---------------------------------------------------------------------------";

// A file's bytes: the skeleton's buffer on the stack, or a larger one on the
// heap for a licence on top.
struct FileBytes {
    char *data;
    DWORD size, capacity;
};

// A text as the bytes the files hold; false when it has none.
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

static void ExtensionBytes(const TCHAR *extension, char (&bytes)[ExtensionBytesSize])
{
    int length = 0;
    for (; extension[length] && length < ExtensionBytesSize - 1; ++length)
        bytes[length] = static_cast<char>(extension[length]);
    bytes[length] = '\0';
}

// Adds a null-terminated list of pieces; false when they do not fit.
static bool AddPieces(const char *const *pieces, FileBytes *bytes)
{
    for (; *pieces; ++pieces)
        for (const char *c = *pieces; *c; ++c) {
            if (bytes->size == bytes->capacity)
                return false;
            bytes->data[bytes->size++] = *c;
        }
    return true;
}

static void FailAt(WriteResult *result, WriteOutcome outcome, const TCHAR *fileName, DWORD error)
{
    result->outcome = outcome;
    result->systemError = error;
    int length = 0;
    for (; fileName[length] && length < ModuleFileNameSize - 1; ++length)
        result->fileName[length] = fileName[length];
    result->fileName[length] = '\0';
}

// Creates fileName with exactly the given bytes; true only when every byte
// reached the file and it was closed.
static bool WriteNewFile(const TCHAR *fileName, const FileBytes &bytes, WriteResult *result)
{
    // The full path is bounded as the system's single-byte calls bound it,
    // and has no ".." left for the search that checks a long name.
    TCHAR fullName[MAX_PATH];
    DWORD length = GetFullPathName(fileName, MAX_PATH, fullName, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        FailAt(result, NoFileName, fileName, 0);
        return false;
    }
    bool refused = false;
    HANDLE file = lstrlen(LastPathPart(fullName)) > MaxUncutName
                      ? CreateKeptNameFile(fullName, &refused)
                      : CreateFile(fullName, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        FailAt(result, refused ? NameNotKept : FileFailed, fullName, refused ? 0 : GetLastError());
        return false;
    }
    DWORD written = 0;
    bool complete = WriteFile(file, bytes.data, bytes.size, &written, nullptr) &&
                    written == bytes.size;
    // A write cut short without an error is a full disk.
    DWORD error = complete ? 0 : GetLastError() ? GetLastError() : ERROR_DISK_FULL;
    bool closed = CloseHandle(file) != 0;
    if (complete && !closed)
        error = GetLastError();
    if (!complete || !closed) {
        FailAt(result, FileFailed, fullName, error);
        return false;
    }
    return true;
}

// The bytes of one file: its licence (if any) filled in for it, then the
// skeleton's pieces.
struct FileText {
    const TCHAR *fileName;  // as placed
    const char *name;       // the module name's bytes
    const char *const *pieces;
};

static bool WriteFileText(const FileText &text, const ModuleLayout &layout, WriteResult *result)
{
    char skeleton[SkeletonBytesSize];
    FileBytes bytes = {skeleton, 0, SkeletonBytesSize};
#ifdef QUIMBRAL_MODULE_OPTIONS
    char fileBytes[NameBytesSize];
    LicenceValues values = {fileBytes, text.name, {}, {}};
    if (layout.licence) {
        if (!NameBytes(LastPathPart(text.fileName), fileBytes)) {
            FailAt(result, NoFileName, text.fileName, 0);
            return false;
        }
        SetLicenceDate(&values);
        DWORD licenceSize = FillLicence(*layout.licence, values, nullptr);
        bytes.capacity = SkeletonBytesSize + licenceSize;
        bytes.data = static_cast<char *>(HeapAlloc(GetProcessHeap(), 0, bytes.capacity));
        if (!bytes.data) {
            FailAt(result, FileFailed, text.fileName, ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
        bytes.size = FillLicence(*layout.licence, values, bytes.data);
    }
#else
    (void)layout;
#endif
    bool written = AddPieces(text.pieces, &bytes) ? WriteNewFile(text.fileName, bytes, result)
                                                  : (FailAt(result, NoFileName, text.fileName, 0), false);
    if (bytes.data != skeleton)
        HeapFree(GetProcessHeap(), 0, bytes.data);
    return written;
}

static bool WriteSourceFile(const TCHAR *fileName, const char *name, const ModuleLayout &layout,
                            WriteResult *result)
{
    char headerExtension[ExtensionBytesSize];
    ExtensionBytes(layout.headerExtension, headerExtension);
    const char *const pieces[] = {
        SeparatorLine, "\r\n",
        "#include \"", name, headerExtension, "\"\r\n\r\n",
        SeparatorLine, "\r\n",
        nullptr,
    };
    return WriteFileText(FileText{fileName, name, pieces}, layout, result);
}

static bool WriteHeaderFile(const TCHAR *fileName, const TCHAR *moduleName, const char *name,
                            const ModuleLayout &layout, WriteResult *result)
{
    const char *guard = name, *guardEnd = "H\r\n";
#ifdef QUIMBRAL_MODULE_OPTIONS
    char upperGuard[GuardNameSize];
    if (layout.guard == GuardUpperH) {
        if (!BuildUpperGuard(moduleName, upperGuard)) {
            FailAt(result, NoFileName, fileName, 0);
            return false;
        }
        guard = upperGuard;
        guardEnd = "\r\n";
    }
    if (layout.guard == GuardPragmaOnce) {
        const char *const pieces[] = {
            SeparatorLine, "\r\n",
            "#pragma once\r\n",
            SeparatorLine, "\r\n",
            SeparatorLine, "\r\n",
            nullptr,
        };
        return WriteFileText(FileText{fileName, name, pieces}, layout, result);
    }
#else
    (void)moduleName;
#endif
    const char *const pieces[] = {
        SeparatorLine, "\r\n",
        "#ifndef ", guard, guardEnd,
        "#define ", guard, guardEnd,
        SeparatorLine, "\r\n",
        SeparatorLine, "\r\n",
        "#endif\r\n",
        nullptr,
    };
    return WriteFileText(FileText{fileName, name, pieces}, layout, result);
}

ModuleLayout DefaultModuleLayout(int moduleType)
{
    return ModuleLayout{moduleType == ModuleTypeC ? TEXT(".c") : TEXT(".cpp"), TEXT(".h"),
                        GuardNameH, nullptr};
}

WriteResult WriteModuleFiles(const TCHAR *moduleName, const ModuleLayout &layout,
                             const TCHAR *folder)
{
    WriteResult result;
    result.outcome = ModuleWritten;
    result.systemError = 0;
    result.fileName[0] = '\0';
    char name[NameBytesSize];
    TCHAR fileName[ModuleFileNameSize], placed[ModuleFileNameSize];
    if (!NameBytes(moduleName, name)) {
        FailAt(&result, NoFileName, moduleName, 0);
        return result;
    }
    if (!BuildModuleFileName(moduleName, layout.sourceExtension, fileName) ||
        !PlaceFileName(folder, fileName, placed)) {
        FailAt(&result, NoFileName, moduleName, 0);
        return result;
    }
    if (!WriteSourceFile(placed, name, layout, &result))
        return result;
    if (!BuildModuleFileName(moduleName, layout.headerExtension, fileName) ||
        !PlaceFileName(folder, fileName, placed)) {
        FailAt(&result, NoFileName, moduleName, 0);
        return result;
    }
    WriteHeaderFile(placed, moduleName, name, layout, &result);
    return result;
}

bool WriteModulePair(const TCHAR *moduleName, int moduleType, const TCHAR *folder)
{
    return WriteModuleFiles(moduleName, DefaultModuleLayout(moduleType), folder)
               .outcome == ModuleWritten;
}
