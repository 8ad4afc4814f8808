#include "edit_line.h"

#include "text_codes.h"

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
        if (cursor_ > 0)
            text_.erase(--cursor_, 1);
        return true;
    case KeyCode::Delete:
        if (cursor_ < text_.size())
            text_.erase(cursor_, 1);
        return true;
    case KeyCode::Left:
        if (cursor_ > 0)
            --cursor_;
        return true;
    case KeyCode::Right:
        if (cursor_ < text_.size())
            ++cursor_;
        return true;
    case KeyCode::Home: cursor_ = 0; return true;
    case KeyCode::End: cursor_ = text_.size(); return true;
    case KeyCode::CtrlY: text_.clear(); cursor_ = 0; return true;
    default: return false;
    }
}

size_t EditLine::FirstShown(int width)
{
    size_t columns = width > 0 ? static_cast<size_t>(width) : 1;
    if (cursor_ < firstShown_)
        firstShown_ = cursor_;
    else if (cursor_ >= firstShown_ + columns)
        firstShown_ = cursor_ - columns + 1;
    return firstShown_;
}
