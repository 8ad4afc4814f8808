// Line-drawing and symbol characters, as the console shows them in the OEM
// code pages 437 and 866 (which agree on all of them), so every language
// draws alike.
#pragma once

namespace glyphs {

const wchar_t SingleTopLeft = L'\x250C';
const wchar_t SingleTopRight = L'\x2510';
const wchar_t SingleBottomLeft = L'\x2514';
const wchar_t SingleBottomRight = L'\x2518';
const wchar_t SingleHorizontal = L'\x2500';
const wchar_t SingleVertical = L'\x2502';

const wchar_t DoubleTopLeft = L'\x2554';
const wchar_t DoubleTopRight = L'\x2557';
const wchar_t DoubleBottomLeft = L'\x255A';
const wchar_t DoubleBottomRight = L'\x255D';
const wchar_t DoubleHorizontal = L'\x2550';
const wchar_t DoubleVertical = L'\x2551';

// Ends of a single line drawn across a double frame.
const wchar_t SeparatorLeft = L'\x255F';
const wchar_t SeparatorRight = L'\x2562';
// A double line across a double frame.
const wchar_t DoubleSeparatorLeft = L'\x2560';
const wchar_t DoubleSeparatorRight = L'\x2563';

// The glyphs of the control codes 0x07 and 0x19, as in the real host.
const wchar_t RadioMark = L'\x2022';
const wchar_t HistoryArrow = L'\x2193';

// The help window's scroll bar (0xB0, 0xDB).
const wchar_t ScrollTrack = L'\x2591';
const wchar_t ScrollThumb = L'\x2588';

}  // namespace glyphs
