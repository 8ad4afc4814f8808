// The licence reader on any file: an input is the file's bytes. What it
// reads must be the file's text with a byte-order mark dropped and every
// line ended as the system's files end theirs, and filling its
// placeholders must write exactly the bytes it counts.
#include <string.h>

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "module/licence_text.h"
#include "module/text_file.h"
#include "module/utf8_conversion.h"

static const std::string &LicencePath()
{
    static const std::string path = FuzzFolder() + "/licence.txt";
    return path;
}

static std::string WithoutMark(const uint8_t *data, size_t size)
{
    std::string bytes(reinterpret_cast<const char *>(data), size);
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    return bytes;
}

// The lines' letters alike, each line ended by one LF; an LF, a CR and a
// CR LF end one line each, and a last line without an end gets one.
static void CheckLines(const std::string &file, const LicenceText &text)
{
    std::string read(text.bytes, text.size), letters, readLetters;
    int lines = 0;
    for (size_t i = 0; i < file.size(); ++i) {
        if (file[i] != '\r' && file[i] != '\n') {
            letters += file[i];
            continue;
        }
        if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n')
            ++i;
        ++lines;
    }
    if (!file.empty() && file.back() != '\r' && file.back() != '\n')
        ++lines;
    for (char c : read)
        if (c != '\n')
            readLetters += c;
    FUZZ_REQUIRE(read.find('\r') == std::string::npos);
    FUZZ_REQUIRE(readLetters == letters);
    FUZZ_REQUIRE(text.lines == lines);
    FUZZ_REQUIRE(static_cast<int>(read.size() - letters.size()) == lines);
    FUZZ_REQUIRE(read.empty() || read.back() == '\n');
}

// The filled text into a buffer of exactly the size counted; UTF-8 when the
// values are, the text itself when it has no placeholder.
static void CheckFill(const LicenceText &text)
{
    LicenceValues values = {"\xD0\x96%MODULE%.cpp", "\xD0\x96%%", {}, {}};
    SetLicenceDate(&values, PortDate{2026, 12, 25});
    size_t counted = FillLicence(text, values, nullptr);
    std::vector<char> filled(counted);
    FUZZ_REQUIRE(FillLicence(text, values, filled.data()) == counted);
    FUZZ_REQUIRE(IsUtf8(filled.data(), counted));
    if (memchr(text.bytes, '%', text.size) == nullptr)
        FUZZ_REQUIRE(std::string(filled.data(), counted) == std::string(text.bytes, text.size));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FUZZ_REQUIRE(WriteWholeFile(LicencePath(), data, size));
    static const std::wstring name = WidePath(LicencePath());
    LicenceText text;
    int error = -1;
    LicenceFault fault = ReadLicenceFile(name.c_str(), &text, &error);
    std::string file = WithoutMark(data, size);
    if (size > MaxTextFileSize) {
        FUZZ_REQUIRE(fault == LicenceTooLarge);
        return 0;
    }
    FUZZ_REQUIRE(fault == (IsUtf8(file.data(), file.size()) ? LicenceRead : LicenceNotUtf8));
    FUZZ_REQUIRE(error == 0);
    if (fault != LicenceRead) {
        FUZZ_REQUIRE(text.bytes == nullptr && text.size == 0);
        return 0;
    }
    CheckLines(file, text);
    CheckFill(text);
    return 0;
}
