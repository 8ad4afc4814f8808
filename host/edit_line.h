// The text of an edit field and its cursor, and the keys that change them.
#pragma once

#include <string>

#include "keys.h"

class EditLine {
public:
    EditLine(const std::string &text, size_t maxLength);

    const std::string &Text() const { return text_; }
    size_t Cursor() const { return cursor_; }

    // Replaces the text and puts the cursor after it; the first character
    // typed then replaces it in turn.
    void SetText(const std::string &text);

    // Typing, Backspace, Del, Left/Right, Home/End, Ctrl+Y (clears the
    // field); false for a key an edit field does not take.
    bool HandleKey(const Key &key);

    // The first character shown in a field of that width, moved so that the
    // cursor stays inside the field.
    size_t FirstShown(int width);

private:
    std::string text_;
    size_t maxLength_;
    size_t cursor_ = 0;
    size_t firstShown_ = 0;
    bool unchanged_ = false;
};
