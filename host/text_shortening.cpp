#include "text_shortening.h"

#include "text_width.h"

namespace {

const wchar_t Ellipsis[] = L"...";
const int EllipsisLength = 3;

// "C:\" of a drive path, "\\server\share\" of a network path, else empty.
std::wstring RootOf(const std::wstring &path)
{
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\')
        return path.substr(0, 3);
    if (path.compare(0, 2, L"\\\\") != 0)
        return L"";
    size_t server = path.find(L'\\', 2);
    size_t share = server == std::wstring::npos ? server : path.find(L'\\', server + 1);
    return share == std::wstring::npos ? L"" : path.substr(0, share + 1);
}

// As much of the text's end as fits in the columns, of whole characters.
std::wstring EndOf(const std::wstring &text, int columns)
{
    return text.substr(FittingEnd(text, columns));
}

}  // namespace

std::wstring ShortenedToFit(const std::wstring &text, int width)
{
    if (width <= 0)
        return L"";
    if (ColumnsOf(text) <= width)
        return text;
    if (width <= EllipsisLength)
        return EndOf(text, width);
    std::wstring root = RootOf(text);
    // The root is worth keeping only with a few characters of the end.
    if (ColumnsOf(root) + EllipsisLength + EllipsisLength > width)
        root.clear();
    return root + Ellipsis + EndOf(text, width - ColumnsOf(root) - EllipsisLength);
}
