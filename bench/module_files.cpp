/*
 * Builds the text expected in the module's source and header and compares it byte for byte with
 * the files in the current folder. The pieces are joined with LF ends, turned to CR LF by
 * WithCrLf, and put after the licence text held in two static strings. PutLicenceOnTop therefore
 * has to come before ModuleFilesMatch for a licence to count.
 */
#include "module_files.h"

#include <windows.h>

const char BenchModuleName[] = "Bench";
const char BenchSourceName[] = "Bench.cpp";
const char BenchHeaderName[] = "Bench.h";

static const char Rule[] =
    "//---------------------------------------------------------------------------";

std::vector<std::string> SourcePieces(const std::string &moduleName)
{
    return {Rule, "\n", "#include \"", moduleName, ".h\"\n\n", Rule, "\n"};
}

std::vector<std::string> HeaderPieces(const std::string &moduleName)
{
    return {Rule, "\n", "#ifndef ", moduleName, "H\n", "#define ", moduleName, "H\n",
            Rule, "\n", Rule, "\n", "#endif\n"};
}

std::string JoinPieces(const std::vector<std::string> &pieces)
{
    std::string text;
    for (const std::string &piece : pieces)
        text += piece;
    return text;
}

std::string WithCrLf(const std::string &text)
{
    std::string converted;
    for (char c : text) {
        // The input must have bare LF ends; a CR already there would be kept and a second one
        // added.
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}

static std::string SourceOnTop, HeaderOnTop;

void PutLicenceOnTop(const std::string &source, const std::string &header)
{
    SourceOnTop = source;
    HeaderOnTop = header;
}

std::string ExpectedSourceBytes()
{
    return SourceOnTop + WithCrLf(JoinPieces(SourcePieces(BenchModuleName)));
}

std::string ExpectedHeaderBytes()
{
    return HeaderOnTop + WithCrLf(JoinPieces(HeaderPieces(BenchModuleName)));
}

// The whole file, or an empty string with ok false when it cannot be read.
static std::string ReadWholeFile(const char *fileName, bool *ok)
{
    std::string bytes;
    *ok = false;
    // Sharing for reading only makes the open fail while some handle still has the file open for
    // writing, so a file left open that way counts as not matching.
    HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    // A single read fills at most this buffer, so the expected text has to fit in 8192 bytes.
    char buffer[8192];
    DWORD got = 0;
    *ok = ReadFile(file, buffer, sizeof(buffer), &got, nullptr) != 0;
    bytes.assign(buffer, got);
    CloseHandle(file);
    return bytes;
}

static bool FileHolds(const char *fileName, const std::string &expected)
{
    bool ok;
    std::string bytes = ReadWholeFile(fileName, &ok);
    return ok && bytes == expected;
}

bool ModuleFilesMatch()
{
    const std::string source = ExpectedSourceBytes();
    const std::string header = ExpectedHeaderBytes();
    return FileHolds(BenchSourceName, source) && FileHolds(BenchHeaderName, header);
}

void RemoveModuleFiles()
{
    DeleteFileA(BenchSourceName);
    DeleteFileA(BenchHeaderName);
}
