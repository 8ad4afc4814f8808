// Line-drawing and symbol characters in the console's OEM code page. Code
// pages 437 and 866 agree on all of them, so every language draws alike.
#pragma once

namespace glyphs {

const char SingleTopLeft = '\xDA';
const char SingleTopRight = '\xBF';
const char SingleBottomLeft = '\xC0';
const char SingleBottomRight = '\xD9';
const char SingleHorizontal = '\xC4';
const char SingleVertical = '\xB3';

const char DoubleTopLeft = '\xC9';
const char DoubleTopRight = '\xBB';
const char DoubleBottomLeft = '\xC8';
const char DoubleBottomRight = '\xBC';
const char DoubleHorizontal = '\xCD';
const char DoubleVertical = '\xBA';

// Ends of a single line drawn across a double frame.
const char SeparatorLeft = '\xC7';
const char SeparatorRight = '\xB6';

// The selected radio button's mark and the history arrow are glyphs of
// control codes (0x07, 0x19), as in the real host: the console output draws
// such cells by their glyphs, see console_output.cpp.
const char RadioMark = '\x07';
const char HistoryArrow = '\x19';

}  // namespace glyphs
