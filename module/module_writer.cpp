#include "module_writer.h"

#include "text.h"

#include "file_port.h"
#include "guard_name.h"
#include "licence_text.h"
#include "messages.h"
#include "module_options.h"
#include "module_templates.h"
#include "template_fill.h"
#include "utf8_conversion.h"

// A file's bytes: the name at most twice, and the fixed lines.
enum { FileBytesSize = 2 * NameBytesSize + 512 };
// An extension's bytes, ASCII.
enum { ExtensionBytesSize = 16 };

static const char SeparatorLine[] =
    "//---------------------------------------------------------------------------";

// A file's bytes: in the skeleton's buffer, or in a larger one from the port
// for a licence on top (memory, to be freed; null for the writer's own).
struct FileBytes {
    char *data;
    size_t size, capacity;
    char *memory;
    size_t onTop;  // the licence's bytes before the skeleton
};

// The line of the source just written that the editor's cursor goes to.
static int SourceCursorLine = 1;

// One command writes one module at a time: its buffers are the writer's own,
// not the stack's, which a path of PATH_MAX wide characters would fill.
static char ModuleNameBytes[NameBytesSize];
static char FileNameBytes[NameBytesSize];
static char SkeletonBytes[FileBytesSize];
// A template filled in, with the licence before it, when that fits.
static char TemplateBytes[TextBytesSize];
static TemplateValues Values;

// The name as the bytes the files hold; false when it has none (a wide name
// with a value that is no character, or one too long).
static bool NameBytes(const TCHAR *name, char (&bytes)[NameBytesSize])
{
#ifdef UNICODE
    size_t length;
    return WideToUtf8(name, bytes, NameBytesSize, &length) == Utf8Result::Written;
#else
    int length = TextLength(name);
    if (length >= NameBytesSize)
        return false;
    for (int i = 0; i <= length; ++i)
        bytes[i] = name[i];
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
    const char *lineEnd = PortLineEnd();
    char headerExtension[ExtensionBytesSize];
    ExtensionBytes(layout.headerExtension, headerExtension);
    const char *const lines[] = {
        SeparatorLine, lineEnd,
        "#include \"", name, headerExtension, "\"", lineEnd, lineEnd,
        SeparatorLine, lineEnd,
        nullptr,
    };
    return JoinPieces(lines, bytes);
}

static bool PragmaOnceBytes(FileBytes *bytes)
{
    const char *lineEnd = PortLineEnd();
    const char *const lines[] = {
        SeparatorLine, lineEnd,
        "#pragma once", lineEnd,
        SeparatorLine, lineEnd,
        SeparatorLine, lineEnd,
        nullptr,
    };
    return JoinPieces(lines, bytes);
}

static bool HeaderBytes(const TCHAR *moduleName, const char *name, const ModuleLayout &layout,
                        FileBytes *bytes)
{
    if (layout.guard == GuardPragmaOnce)
        return PragmaOnceBytes(bytes);
    const char *guard = name, *guardEnd = "H";
    static char upperGuard[GuardNameSize];
    if (layout.guard == GuardUpperH) {
        if (!BuildUpperGuard(moduleName, upperGuard))
            return false;
        guard = upperGuard;
        guardEnd = "";
    }
    const char *lineEnd = PortLineEnd();
    const char *const lines[] = {
        SeparatorLine, lineEnd,
        "#ifndef ", guard, guardEnd, lineEnd,
        "#define ", guard, guardEnd, lineEnd,
        SeparatorLine, lineEnd,
        SeparatorLine, lineEnd,
        "#endif", lineEnd,
        nullptr,
    };
    return JoinPieces(lines, bytes);
}

// Puts the licence, filled in for the file, into a buffer of the port's
// with room for the skeleton after it; false when there is no memory. The
// file's name has bytes, being the module's and an extension.
static bool AddLicence(const LicenceText &licence, const TCHAR *fileName, const char *name,
                       FileBytes *bytes)
{
    NameBytes(LastPathPart(fileName), FileNameBytes);
    LicenceValues values = {FileNameBytes, name, {}, {}};
    SetLicenceDate(&values, PortLocalDate());
    size_t size = FillLicence(licence, values, nullptr);
    char *data = static_cast<char *>(PortAllocate(FileBytesSize + size));
    if (!data)
        return false;
    size_t filled = FillLicence(licence, values, data);
    *bytes = FileBytes{data, filled, FileBytesSize + size, data, filled};
    return true;
}

// The template filled in for the file, in the writer's buffer or one of the
// port's; false when there is no memory. The licence is filled in first,
// before the template's bytes, and written on top unless the template
// places it itself.
static bool FillTemplateFile(const TextFileBytes &text, const LicenceText *licence,
                             const TCHAR *fileName, FileBytes *bytes)
{
    NameBytes(LastPathPart(fileName), FileNameBytes);
    LicenceValues values = {FileNameBytes, ModuleNameBytes, {}, {}};
    if (licence)
        SetLicenceDate(&values, PortLocalDate());
    size_t licenceSize = licence ? FillLicence(*licence, values, nullptr) : 0;
    // Sizes alone need no bytes of the licence yet.
    TemplateFile file = {FileNameBytes, licence ? TemplateBytes : nullptr, licenceSize};
    bool placed = false;
    size_t size = licenceSize + FillTemplate(text, Values, file, nullptr, &placed);
    char *data = TemplateBytes;
    if (size > sizeof(TemplateBytes) && !(data = static_cast<char *>(PortAllocate(size))))
        return false;
    if (licence)
        FillLicence(*licence, values, data);
    file.licence = licence ? data : nullptr;
    size_t filled = FillTemplate(text, Values, file, data + licenceSize, &placed);
    *bytes = FileBytes{placed ? data + licenceSize : data, placed ? filled : licenceSize + filled,
                       size, data == TemplateBytes ? nullptr : data, placed ? 0 : licenceSize};
    return true;
}

// The line below the first #include of the skeleton, the licence on top
// counted; the skeleton's first line when it includes nothing.
static int CursorLine(const FileBytes &bytes)
{
    static const char Include[] = "#include";
    int line = 1;
    for (size_t at = 0; at < bytes.size; ++at) {
        bool lineStart = at == 0 || bytes.data[at - 1] == '\n';
        if (lineStart && at >= bytes.onTop) {
            size_t matched = 0;
            while (Include[matched] && at + matched < bytes.size &&
                   bytes.data[at + matched] == Include[matched])
                ++matched;
            if (!Include[matched])
                return line + 1;
        }
        line += bytes.data[at] == '\n';
    }
    int topLines = 1;
    for (size_t at = 0; at < bytes.onTop; ++at)
        topLines += bytes.data[at] == '\n';
    return topLines;
}

// Writes one of the two files; *error when it fails (0: the bytes did not
// come together).
static bool WriteOneFile(const TCHAR *moduleName, const char *name, const ModuleLayout &layout,
                         bool header, const ModuleFile &file, bool mayReplace, int *error)
{
    // Member by member: from an initializer list the compiler keeps a copy
    // of these values in a .data section, the DLL's only one, which the
    // loader then maps at every load.
    FileBytes bytes;
    bytes.data = SkeletonBytes;
    bytes.size = 0;
    bytes.capacity = FileBytesSize;
    bytes.memory = nullptr;
    bytes.onTop = 0;
    if (layout.templates) {
        const ModuleTemplates &texts = *layout.templates;
        if (!FillTemplateFile(header ? texts.header : texts.source, layout.licence,
                              TypedName(file), &bytes)) {
            *error = PortOutOfMemoryError();
            return false;
        }
    } else if (layout.licence && !AddLicence(*layout.licence, TypedName(file), name, &bytes)) {
        *error = PortOutOfMemoryError();
        return false;
    }
    bool made = layout.templates || (header ? HeaderBytes(moduleName, name, layout, &bytes)
                                            : SourceBytes(name, layout, &bytes));
    *error = UnusableNameError();  // a guard too long for its buffer
    if (made && !header)
        SourceCursorLine = CursorLine(bytes);
    bool written = made && WriteNewFile(file.placed, mayReplace, bytes, error);
    PortFree(bytes.memory);
    return written;
}

ModuleLayout DefaultModuleLayout(int moduleType)
{
    return ModuleLayout{moduleType == ModuleTypeC ? TEXT(".c") : TEXT(".cpp"), TEXT(".h"),
                        GuardNameH, nullptr, nullptr};
}

bool WriteModuleFiles(const TCHAR *moduleName, const ModuleLayout &layout,
                      const ModuleFiles &files, unsigned replaceable, CommandFailure *failure)
{
    if (!NameBytes(moduleName, ModuleNameBytes)) {
        *failure = OwnRefusal(MsgNameNotUnicode, TypedName(files.source));
        return false;
    }
    if (layout.templates && !SetTemplateValues(moduleName, ModuleNameBytes, files,
                                               layout.headerExtension, layout.guard, &Values)) {
        *failure = OwnRefusal(MsgNoFileName, TypedName(files.source));
        return false;
    }
    int error = 0;
    const ModuleFile *failed = &files.source;
    bool written = WriteOneFile(moduleName, ModuleNameBytes, layout, false, files.source,
                                replaceable & ReplaceSource, &error) &&
                   (failed = &files.header,
                    WriteOneFile(moduleName, ModuleNameBytes, layout, true, files.header,
                                 replaceable & ReplaceHeader, &error));
    // A value the system could not take as a character may stand in the
    // panel's folder as well as in the name: the box shows the name placed.
    if (!written)
        *failure = SystemFailure(MsgCreateFailed,
                                 PortRefusalOf(error) == PortRefusesNonUnicode ? failed->placed
                                                                               : TypedName(*failed),
                                 error);
    return written;
}

bool WriteModulePair(const TCHAR *moduleName, int moduleType, ModuleFolder where,
                     const TCHAR *folder, unsigned replaceable, CommandFailure *failure)
{
    static ModuleFiles files;
    CommandFailure ignored;
    if (!failure)
        failure = &ignored;
    ModuleLayout layout = DefaultModuleLayout(moduleType);
    return NameModuleFiles(moduleName, layout.sourceExtension, layout.headerExtension, where,
                           folder, &files, failure) &&
           WriteModuleFiles(moduleName, layout, files, replaceable, failure);
}

int WrittenSourceCursorLine()
{
    return SourceCursorLine;
}
