#include "edit_line.h"

#include <algorithm>

#include "text_codes.h"
#include "text_width.h"

namespace {

bool IsLowSurrogate(wchar_t ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

bool IsHighSurrogate(wchar_t ch)
{
    return ch >= 0xD800 && ch <= 0xDBFF;
}

// The UTF-16 units of the code point before index: a surrogate pair is
// never split by the cursor.
size_t UnitsBefore(const std::wstring &text, size_t index)
{
    return index >= 2 && IsLowSurrogate(text[index - 1]) && IsHighSurrogate(text[index - 2]) ? 2 : 1;
}

size_t UnitsAt(const std::wstring &text, size_t index)
{
    return index + 1 < text.size() && IsHighSurrogate(text[index]) && IsLowSurrogate(text[index + 1]) ? 2
                                                                                                      : 1;
}

}  // namespace

EditLine::EditLine(const std::wstring &text, size_t maxLength) : maxLength_(maxLength)
{
    SetText(text);
}

void EditLine::SetText(const std::wstring &text)
{
    text_ = text.substr(0, maxLength_);
    cursor_ = text_.size();
    unchanged_ = !text_.empty();
}

bool EditLine::HandleKey(const Key &key)
{
    // As in the real host, a text the field was given is replaced by the
    // first character typed; any other key keeps it for editing.
    if (key.code == KeyCode::Char && codePage_ && !InCodePage(key.ch, codePage_))
        return true;
    bool replace = unchanged_ && key.code == KeyCode::Char;
    unchanged_ = false;
    if (replace)
        SetText(L"");
    switch (key.code) {
    case KeyCode::Char:
        if (text_.size() < maxLength_)
            text_.insert(cursor_++, 1, key.ch);
        return true;
    case KeyCode::Backspace:
        if (cursor_ > 0) {
            size_t units = UnitsBefore(text_, cursor_);
            cursor_ -= units;
            text_.erase(cursor_, units);
        }
        return true;
    case KeyCode::Delete:
        if (cursor_ < text_.size())
            text_.erase(cursor_, UnitsAt(text_, cursor_));
        return true;
    case KeyCode::Left:
        if (cursor_ > 0)
            cursor_ -= UnitsBefore(text_, cursor_);
        return true;
    case KeyCode::Right:
        if (cursor_ < text_.size())
            cursor_ += UnitsAt(text_, cursor_);
        return true;
    case KeyCode::Home: cursor_ = 0; return true;
    case KeyCode::End: cursor_ = text_.size(); return true;
    case KeyCode::CtrlY: text_.clear(); cursor_ = 0; return true;
    default: return false;
    }
}

int EditLine::CursorColumn(size_t first) const
{
    return first < cursor_ ? ColumnsOf(text_.substr(first, cursor_ - first)) : 0;
}

size_t EditLine::FirstShown(int width)
{
    int columns = width > 0 ? width : 1;
    if (cursor_ < firstShown_ || firstShown_ > text_.size())
        firstShown_ = cursor_;
    // The character at the cursor shows whole, the cursor on its first column.
    std::wstring atCursor = text_.substr(cursor_, NextCharacter(text_, cursor_) - cursor_);
    int room = columns - std::max(1, ColumnsOf(atCursor));
    while (firstShown_ < cursor_ && CursorColumn(firstShown_) > room)
        firstShown_ = NextCharacter(text_, firstShown_);
    return firstShown_;
}
