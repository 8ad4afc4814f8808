#include "host_files.h"

#include <windows.h>

unsigned FileNameCodePage()
{
    return AreFileApisANSI() ? CP_ACP : CP_OEMCP;
}

FILE *OpenHostFile(const std::string &path, const wchar_t *mode)
{
    // The -1 makes the length count the closing zero; 0 means the name could not be converted.
    int length = MultiByteToWideChar(FileNameCodePage(), 0, path.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return nullptr;
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(FileNameCodePage(), 0, path.c_str(), -1, &wide[0], length);
    return _wfopen(wide.c_str(), mode);
}
