#include "text_shortening.h"

namespace {

const char Ellipsis[] = "...";
const int EllipsisLength = sizeof(Ellipsis) - 1;

// "C:\" of a drive path, "\\server\share\" of a network path, else empty.
std::string RootOf(const std::string &path)
{
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\')
        return path.substr(0, 3);
    if (path.compare(0, 2, "\\\\") != 0)
        return "";
    size_t server = path.find('\\', 2);
    size_t share = server == std::string::npos ? server : path.find('\\', server + 1);
    return share == std::string::npos ? "" : path.substr(0, share + 1);
}

std::string EndOf(const std::string &text, int length)
{
    return text.substr(text.size() - static_cast<size_t>(length));
}

}  // namespace

std::string ShortenedToFit(const std::string &text, int width)
{
    if (width <= 0)
        return "";
    if (static_cast<int>(text.size()) <= width)
        return text;
    if (width <= EllipsisLength)
        return EndOf(text, width);
    std::string root = RootOf(text);
    // The root is worth keeping only with a few characters of the end.
    if (static_cast<int>(root.size()) + EllipsisLength + EllipsisLength > width)
        root.clear();
    return root + Ellipsis + EndOf(text, width - static_cast<int>(root.size()) - EllipsisLength);
}
