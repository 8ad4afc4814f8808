// The conversions between wide text (UTF-32 here) and UTF-8, and the UTF-8
// check, against the encoding's own definition: the first byte of an input
// sizes the output buffers (each exactly as large as asked, so that a write
// past one is the sanitizer's), the rest is both a UTF-32 text and a UTF-8
// one.
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "module/utf8_conversion.h"

static bool IsScalarValue(uint32_t value)
{
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

static size_t EncodedLength(uint32_t value)
{
    return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}

// The letters up to the first NUL, each 4 bytes of the input.
static std::wstring LettersOf(const uint8_t *data, size_t size)
{
    std::wstring letters;
    for (size_t at = 0; at + 4 <= size; at += 4) {
        uint32_t value;
        memcpy(&value, data + at, 4);
        if (value == 0)
            break;
        letters.push_back(static_cast<wchar_t>(value));
    }
    return letters;
}

static std::wstring FromUtf8(const std::string &bytes, size_t room)
{
    std::vector<wchar_t> letters(room);
    Utf8ToWide(bytes.c_str(), letters.data(), room);
    return std::wstring(letters.data());
}

// Wide to UTF-8: a value that is no scalar value anywhere is named as such,
// else the text is too long exactly when its bytes and NUL do not fit; once
// written, the bytes are UTF-8 and come back the same.
static void CheckWideToUtf8(const std::wstring &letters, size_t room)
{
    bool valid = true;
    size_t needed = 1;
    for (wchar_t letter : letters) {
        uint32_t value = static_cast<uint32_t>(letter);
        valid = valid && IsScalarValue(value);
        needed += IsScalarValue(value) ? EncodedLength(value) : 0;
    }
    std::vector<char> bytes(room);
    size_t length = 0;
    Utf8Result result = WideToUtf8(letters.c_str(), bytes.data(), room, &length);
    Utf8Result expected = !valid            ? Utf8Result::NotUnicode
                          : needed > room   ? Utf8Result::TooLong
                                            : Utf8Result::Written;
    FUZZ_REQUIRE(result == expected);
    if (result != Utf8Result::Written)
        return;
    FUZZ_REQUIRE(length == needed - 1 && strlen(bytes.data()) == length);
    FUZZ_REQUIRE(IsUtf8(bytes.data(), length));
    FUZZ_REQUIRE(FromUtf8(std::string(bytes.data(), length), letters.size() + 1) == letters);
}

// UTF-8 to wide: every result is scalar values; bytes that pass the check
// come back byte for byte, and bytes that fail it do not; a short buffer
// holds the first letters of the whole result.
static void CheckUtf8ToWide(const std::string &bytes, size_t room)
{
    bool utf8 = IsUtf8(bytes.data(), bytes.size());
    std::wstring whole = FromUtf8(bytes, bytes.size() + 1);
    FUZZ_REQUIRE(whole.size() <= bytes.size());
    std::vector<char> again(4 * whole.size() + 1);
    size_t length = 0;
    FUZZ_REQUIRE(WideToUtf8(whole.c_str(), again.data(), again.size(), &length) ==
                 Utf8Result::Written);
    FUZZ_REQUIRE((std::string(again.data(), length) == bytes) == utf8);
    if (room == 0)
        return;
    std::wstring part = FromUtf8(bytes, room);
    FUZZ_REQUIRE(part.size() == std::min(whole.size(), room - 1));
    FUZZ_REQUIRE(whole.compare(0, part.size(), part) == 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    size_t room = data[0];
    ++data;
    --size;
    CheckWideToUtf8(LettersOf(data, size), room);
    std::string bytes(reinterpret_cast<const char *>(data), size);
    CheckUtf8ToWide(bytes.substr(0, strlen(bytes.c_str())), room);
    return 0;
}
