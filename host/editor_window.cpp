/*
 * Shows an editor's lines below a status line and moves a cursor through them until Esc. RunEditor
 * loops over drawing, waiting for a key and moving the cursor; the text itself is not changed.
 * MoveCursor sets just the cursor's line and column, and DrawEditor then adjusts the first line
 * and column shown, so scrolling follows from the next draw. Positions are kept as 0-based
 * character indexes and turned into screen columns when the cursor is placed.
 */
#include "editor_window.h"

#include <algorithm>

#include "host_texts.h"
#include "palette.h"
#include "text_shortening.h"
#include "text_width.h"

namespace {

int Length(const std::wstring &text)
{
    return static_cast<int>(text.size());
}

// The screen column of a character's column of a line shown from its
// character left: wide characters before it take two; past the line's end
// one each.
int ShownColumn(const std::wstring &text, int left, int column)
{
    int length = Length(text);
    int from = std::min(left, length), to = std::min(column, length);
    int before = to > from ? ColumnsOf(text.substr(from, to - from)) : 0;
    // Adds the columns past the line's end. For "abc" shown from 0, column 5 gives 3 + (5 - 3) =
    // 5; shown from 4, column 6 gives 0 + (6 - 4) = 2.
    return before + std::max(0, column - std::max(length, left));
}

int TextRows(const EditorWindow &editor)
{
    // One row goes to the status line; a window too low for text still counts as one row, so
    // paging moves.
    return std::max(1, editor.at.Height() - 1);
}

// "Ln 2/4  Col 3" as the real editor's status line puts it, after the
// code page.
std::wstring Place(const EditorWindow &editor)
{
    int count = std::max<int>(1, static_cast<int>(editor.lines.size()));
    return editor.codePageName + L"\x2502" + HostString(HostText::EditorLine) + L" " +
           std::to_wstring(editor.line + 1) + L"/" + std::to_wstring(count) + L"\x2502" +
           HostString(HostText::EditorColumn) + L" " + std::to_wstring(editor.column + 1);
}

void DrawStatusLine(Screen &screen, const EditorWindow &editor)
{
    const Rect &at = editor.at;
    screen.Fill(Rect{at.left, at.top, at.right, at.top}, L' ', palette::StatusLine);
    std::wstring place = Place(editor);
    // Keeps three columns free beside the place. With a width of 80 and a place of 20 columns the
    // title gets 57.
    int room = at.Width() - ColumnsOf(place) - 3;
    screen.Write(at.left, at.top, ShortenedToFit(editor.title, std::max(room, 1)),
                 palette::StatusLine);
    // Written after the title, so in a narrow window the place covers it.
    screen.Write(std::max(at.left, at.right - ColumnsOf(place)), at.top, place,
                 palette::StatusLine);
}

void KeepCursorShown(EditorWindow &editor)
{
    int rows = TextRows(editor), width = editor.at.Width();
    editor.top = std::min(editor.top, editor.line);
    editor.top = std::max(editor.top, editor.line - rows + 1);
    editor.left = std::min(editor.left, editor.column);
    editor.left = std::max(editor.left, editor.column - width + 1);
}

int LineCount(const EditorWindow &editor)
{
    // Counts an empty list as one line, so the last index in MoveCursor is never negative.
    return std::max<int>(1, static_cast<int>(editor.lines.size()));
}

int LineLength(const EditorWindow &editor, int line)
{
    return line < static_cast<int>(editor.lines.size()) ? Length(editor.lines[line]) : 0;
}

void MoveCursor(EditorWindow &editor, const Key &key)
{
    int last = LineCount(editor) - 1, rows = TextRows(editor);
    switch (key.code) {
    case KeyCode::Up: editor.line = std::max(0, editor.line - 1); break;
    case KeyCode::Down: editor.line = std::min(last, editor.line + 1); break;
    case KeyCode::PageUp: editor.line = std::max(0, editor.line - rows); break;
    case KeyCode::PageDown: editor.line = std::min(last, editor.line + rows); break;
    case KeyCode::Left: editor.column = std::max(0, editor.column - 1); break;
    // Has no upper limit: the cursor may go past the line's end, and moving up or down keeps its
    // column.
    case KeyCode::Right: ++editor.column; break;
    case KeyCode::Home: editor.column = 0; break;
    case KeyCode::End: editor.column = LineLength(editor, editor.line); break;
    default: break;
    }
}

}  // namespace

void DrawEditor(Screen &screen, EditorWindow &editor)
{
    // Has to come before any drawing, since the rows and the cursor below are placed by top and
    // left.
    KeepCursorShown(editor);
    const Rect &at = editor.at;
    screen.Fill(at, L' ', palette::Desktop);
    DrawStatusLine(screen, editor);
    // Lines are written from left to their end without being cut, so the clip is what holds them
    // to the text rows. It is reset before the cursor is placed.
    screen.SetClip(Rect{at.left, at.top + 1, at.right, at.bottom});
    for (int row = 0; row < TextRows(editor); ++row) {
        int index = editor.top + row;
        if (index >= static_cast<int>(editor.lines.size()))
            break;
        const std::wstring &text = editor.lines[index];
        if (editor.left < Length(text))
            screen.Write(at.left, at.top + 1 + row, text.substr(editor.left), palette::Desktop);
    }
    screen.ResetClip();
    // Stands in for a line that does not exist; it must live as long as the reference below that
    // may bind to it.
    const std::wstring none;
    const std::wstring &line =
        editor.line < static_cast<int>(editor.lines.size()) ? editor.lines[editor.line] : none;
    screen.ShowCursor(at.left + ShownColumn(line, editor.left, editor.column),
                      at.top + 1 + editor.line - editor.top);
}

void RunEditor(Ui &ui, EditorWindow &editor)
{
    WindowArea area(ui);
    for (;;) {
        area.Clear();
        DrawEditor(ui.screen, editor);
        Key key = ui.WaitKey();
        if (key.code == KeyCode::Esc)
            return;
        MoveCursor(editor, key);
    }
}
