// Texts too long for their place, cut as the file manager shortens paths:
// the end, where a path has its file name and extension, stays visible.
#pragma once

#include <string>

// The text itself when it fits in width columns; else "..." and as much of
// its end as fits, in whole characters (a character two columns wide that
// does not fit leaves one column short), after the root ("C:\", "\\server\share\") of a path that
// has one and leaves room for it.
std::wstring ShortenedToFit(const std::wstring &text, int width);
