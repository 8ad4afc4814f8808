// The text of an edit field and its cursor, and the keys that change them.
#pragma once

#include <string>

#include "keys.h"

class EditLine {
public:
    EditLine(const std::wstring &text, size_t maxLength);

    const std::wstring &Text() const { return text_; }

    // A field of a 1.x plugin holds only what its code page can: other
    // characters typed are not taken. 0: any character.
    void LimitToCodePage(unsigned codePage) { codePage_ = codePage; }
    size_t Cursor() const { return cursor_; }

    // Replaces the text and puts the cursor after it; the first character
    // typed then replaces it in turn.
    void SetText(const std::wstring &text);

    // Typing, Backspace, Del, Left/Right, Home/End, Ctrl+Y (clears the
    // field); false for a key an edit field does not take.
    bool HandleKey(const Key &key);

    // The first character shown in a field of that many columns, moved by
    // whole characters so that the cursor, and the character at it, stay
    // inside the field.
    size_t FirstShown(int width);
    // The cursor's column in the field when the field shows the text from
    // the character at index first.
    int CursorColumn(size_t first) const;

private:
    std::wstring text_;
    size_t maxLength_;
    unsigned codePage_ = 0;
    size_t cursor_ = 0;
    size_t firstShown_ = 0;
    bool unchanged_ = false;
};
