/*
 * Opens a file in the host's editor window, either at once until the user closes it or put off
 * until the plugin's call is back. HostEditor reads the bytes, picks a code page, decodes and
 * splits them into lines, then places the window and cursor. A put-off window is drawn immediately
 * and stored in Pending, together with its flags and the screen it covers. RunPendingEditors later
 * takes windows from the end of that list, so the list's order decides which one the user gets
 * first.
 */
#include "editor3.h"

#include <string.h>
#include <wchar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor_window.h"
#include "host_texts.h"
#include "message_box.h"
#include "services.h"
#include "text_codes.h"

using namespace far3;

namespace {

const int TabSize = 8;
// The limit also keeps every length within the DWORD that ReadFile takes and the int that
// MultiByteToWideChar takes, which the casts below rely on.
const size_t MostBytes = 64u << 20;  // more than anyone edits in this host

// An editor opened as a window of its own, waiting for the plugin's call to
// return, with the screen it was opened over.
struct PendingEditor {
    EditorWindow window;
    EDITOR_FLAGS flags;
    Screen::Saved under;
};

// Pointers from OpenEditorOf point into this vector and are good only until it next grows or
// shrinks.
std::vector<PendingEditor> Pending;

enum class FileState { Read, Missing, Unreadable };

FileState ReadWholeFile(const std::wstring &path, std::string *bytes)
{
    // Sharing for writing lets a file be read while another program still has it open for writing.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        // A missing file is told apart from an unreadable one because OpenWindow shows the first
        // as an empty text and fails on the second.
        bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return missing ? FileState::Missing : FileState::Unreadable;
    }
    LARGE_INTEGER size = {};
    bool ok = GetFileSizeEx(file, &size) && static_cast<unsigned long long>(size.QuadPart) <= MostBytes;
    if (ok) {
        bytes->resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // An empty file needs no read. A read that returns fewer bytes than the size asked for
        // counts as a failure.
        ok = bytes->empty() ||
             (ReadFile(file, &(*bytes)[0], static_cast<DWORD>(bytes->size()), &read, nullptr) &&
              read == bytes->size());
    }
    CloseHandle(file);
    return ok ? FileState::Read : FileState::Unreadable;
}

bool StartsWith(const std::string &bytes, const char *mark)
{
    return bytes.compare(0, strlen(mark), mark) == 0;
}

bool IsUtf8(const std::string &bytes)
{
    // MB_ERR_INVALID_CHARS makes the call return 0 for malformed UTF-8. It also returns 0 for no
    // input, hence the separate test for empty bytes.
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                               static_cast<int>(bytes.size()), nullptr, 0) > 0 ||
           bytes.empty();
}

bool HasHighBytes(const std::string &bytes)
{
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// CP_DEFAULT and CP_REDETECT: a byte-order mark, then UTF-8 if the bytes
// are, else the ANSI code page (this host remembers no file's code page).
uintptr_t DetectCodePage(const std::string &bytes)
{
    if (StartsWith(bytes, "\xEF\xBB\xBF"))
        return CP_UTF8;
    if (StartsWith(bytes, "\xFF\xFE"))
        return CP_UNICODE;
    if (StartsWith(bytes, "\xFE\xFF"))
        return CP_REVERSEBOM;
    // Pure ASCII goes to the ANSI code page, since only high bytes can tell the two apart. The
    // bytes C3 A9 are valid UTF-8 and give CP_UTF8; a lone E9 is not and gives GetACP().
    return HasHighBytes(bytes) && IsUtf8(bytes) ? CP_UTF8 : GetACP();
}

std::wstring CodePageName(uintptr_t codePage)
{
    if (codePage == CP_UTF8)
        return L"UTF-8";
    if (codePage == CP_UNICODE)
        return L"UTF-16LE";
    if (codePage == CP_REVERSEBOM)
        return L"UTF-16BE";
    // The tests go in order, so a system whose ANSI code page is UTF-8 shows "UTF-8", and one
    // whose ANSI and OEM pages are equal shows "ANSI".
    if (codePage == GetACP())
        return L"ANSI";
    if (codePage == GetOEMCP())
        return L"OEM";
    return std::to_wstring(codePage);
}

std::wstring Utf16(const std::string &bytes, bool bigEndian)
{
    std::wstring text;
    // Takes whole pairs only, so an odd last byte is dropped. The bytes 00 41 give 0x0041 when
    // bigEndian is set and 0x4100 when not.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        unsigned char a = bytes[i], b = bytes[i + 1];
        text += static_cast<wchar_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    return text;
}

std::wstring Decode(const std::string &bytes, uintptr_t codePage)
{
    if (codePage == CP_UNICODE || codePage == CP_REVERSEBOM) {
        // A byte-order mark is removed only when it belongs to the code page in use; otherwise it
        // is decoded as text.
        bool marked = StartsWith(bytes, codePage == CP_UNICODE ? "\xFF\xFE" : "\xFE\xFF");
        return Utf16(bytes.substr(marked ? 2 : 0), codePage == CP_REVERSEBOM);
    }
    std::string body = codePage == CP_UTF8 && StartsWith(bytes, "\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    if (body.empty())
        return L"";
    UINT page = static_cast<UINT>(codePage);
    // The first call measures and the second converts. Empty input has returned already, because a
    // length of 0 is an error for this function.
    int length = MultiByteToWideChar(page, 0, body.data(), static_cast<int>(body.size()), nullptr, 0);
    std::wstring text(length > 0 ? length : 0, L'\0');
    if (length > 0)
        MultiByteToWideChar(page, 0, body.data(), static_cast<int>(body.size()), &text[0], length);
    return text;
}

std::wstring ExpandTabs(const std::wstring &line)
{
    std::wstring shown;
    for (wchar_t c : line) {
        if (c == L'\t')
            shown.append(TabSize - shown.size() % TabSize, L' ');
        else
            shown += c;
    }
    return shown;
}

// Lines end at CR LF, LF or CR; text after the last ending is a line too,
// so a file ending in one shows an empty last line, as the editor has it.
std::vector<std::wstring> SplitLines(const std::wstring &text)
{
    std::vector<std::wstring> lines;
    std::wstring line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n') {
            line += text[i];
            continue;
        }
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        lines.push_back(ExpandTabs(line));
        line.clear();
    }
    // Added even when empty, so the result has at least one line; StartIndex needs a count of 1 or
    // more to give a valid index.
    lines.push_back(ExpandTabs(line));
    return lines;
}

std::wstring FullPath(const wchar_t *name)
{
    wchar_t full[32768];
    DWORD length = GetFullPathNameW(name, 32768, full, nullptr);
    // On success the length leaves out the terminator; a larger value would be the buffer size
    // needed. In that case and on failure the name stays as given. Full paths let OpenEditorOf
    // match a file named in different ways.
    return length > 0 && length < 32768 ? std::wstring(full, length) : std::wstring(name);
}

// Negative values, and values past the screen, are its edges.
Rect EditorArea(const Screen &screen, intptr_t x1, intptr_t y1, intptr_t x2, intptr_t y2)
{
    auto edge = [](intptr_t value, int size, bool farEdge) {
        // A negative value means the near edge for x1 and y1 but the far edge for x2 and y2. On an
        // 80 by 25 screen, four times -1 gives columns 0 to 79 and rows 0 to 24.
        if (value < 0 || value >= size)
            return farEdge ? size - 1 : (value < 0 ? 0 : size - 1);
        return static_cast<int>(value);
    };
    Rect at{edge(x1, screen.Width(), false), edge(y1, screen.Height(), false),
            edge(x2, screen.Width(), true), edge(y2, screen.Height(), true)};
    at.right = std::max(at.right, at.left);
    // Leaves one row for the status line and at least one for text.
    at.bottom = std::max(at.bottom, at.top + 1);
    return at;
}

// 1-based; -1 would be the place remembered for the file, which this host
// does not keep, so it is the top as well.
int StartIndex(intptr_t value, int count)
{
    // With 3 lines, a start line of 5 becomes min(4, 2) = 2, the last one.
    return value <= 1 ? 0 : static_cast<int>(std::min<intptr_t>(value - 1, count - 1));
}

bool OpenWindow(const std::wstring &path, const wchar_t *title, uintptr_t codePage, EditorWindow *window)
{
    std::string bytes;
    FileState state = path.empty() ? FileState::Missing : ReadWholeFile(path, &bytes);
    if (state == FileState::Unreadable)
        return false;
    uintptr_t page = codePage == CP_DEFAULT || codePage == CP_REDETECT ? DetectCodePage(bytes) : codePage;
    // Decode handles the two UTF-16 pages itself, and IsValidCodePage does not accept them, so
    // they are exempt from the test. Any other page the system lacks falls back to ANSI.
    if (page != CP_UNICODE && page != CP_REVERSEBOM && !IsValidCodePage(static_cast<UINT>(page)))
        page = GetACP();
    window->path = path;
    window->title = title && *title ? std::wstring(title) : path;
    window->codePageName = CodePageName(page);
    window->lines = SplitLines(Decode(bytes, page));
    return true;
}

// Runs once the user has closed the window. EF_DELETEONCLOSE removes the file and then its folder,
// EF_DELETEONLYFILEONCLOSE just the file; the file has to go first, or the folder would not be
// empty.
void CloseWindow(const EditorWindow &window, EDITOR_FLAGS flags)
{
    if (!(flags & (EF_DELETEONCLOSE | EF_DELETEONLYFILEONCLOSE)) || window.path.empty())
        return;
    DeleteFileW(window.path.c_str());
    if (flags & EF_DELETEONCLOSE) {
        std::wstring folder = window.path.substr(0, window.path.find_last_of(L"\\/"));
        RemoveDirectoryW(folder.c_str());  // only when nothing else is left in it
    }
}

PendingEditor *OpenEditorOf(const std::wstring &path)
{
    for (PendingEditor &pending : Pending)
        if (!path.empty() && _wcsicmp(pending.window.path.c_str(), path.c_str()) == 0)
            return &pending;
    return nullptr;
}

// The order is that of the buttons in AskAboutOpenFile, whose index is cast to this type; change
// both together.
enum class OpenAnswer { Current, NewInstance, Reload, Cancel };

OpenAnswer AskAboutOpenFile(const std::wstring &path, EDITOR_FLAGS flags)
{
    // An open mode in the flags settles the answer without asking the user.
    switch (flags & EF_OPENMODE_MASK) {
    case EF_OPENMODE_NEWIFOPEN: return OpenAnswer::NewInstance;
    case EF_OPENMODE_USEEXISTING: return OpenAnswer::Current;
    case EF_OPENMODE_BREAKIFOPEN: return OpenAnswer::Cancel;
    case EF_OPENMODE_RELOADIFOPEN: return OpenAnswer::Reload;
    default: break;
    }
    MessageBoxRequest request;
    request.title = HostString(HostText::Editor);
    request.body = {path, HostString(HostText::AlreadyOpen), L"\x01"};
    request.buttons = {HostString(HostText::CurrentEditor), HostString(HostText::NewInstance),
                       HostString(HostText::Reload), HostString(HostText::ButtonCancel)};
    int chosen = ShowMessageBox(*Services.ui, request);
    return chosen < 0 ? OpenAnswer::Cancel : static_cast<OpenAnswer>(chosen);
}

// The last pending window is the one the user will be in.
void BringToFront(PendingEditor *pending)
{
    // The entry is moved out before the erase, which shifts later entries over its place. The
    // caller's pointer must not be used afterwards.
    PendingEditor moved = std::move(*pending);
    Pending.erase(Pending.begin() + (pending - Pending.data()));
    Pending.push_back(std::move(moved));
}

}  // namespace

intptr_t WINAPI HostEditor(const wchar_t *fileName, const wchar_t *title, intptr_t x1, intptr_t y1,
                           intptr_t x2, intptr_t y2, EDITOR_FLAGS flags, intptr_t startLine,
                           intptr_t startChar, uintptr_t codePage)
{
    bool unnamed = fileName == nullptr || *fileName == L'\0';
    if (unnamed && !(flags & EF_CREATENEW))
        return EEC_OPEN_ERROR;
    std::wstring path = unnamed ? L"" : FullPath(fileName);
    // Both flags are needed to put the window off; with just one of them the editor runs here
    // until it is closed.
    bool immediate = (flags & EF_NONMODAL) && (flags & EF_IMMEDIATERETURN);
    if (PendingEditor *open = OpenEditorOf(path)) {
        switch (AskAboutOpenFile(path, flags)) {
        case OpenAnswer::Cancel: return EEC_LOADING_INTERRUPTED;
        // The existing window stays as it is, with its own cursor place and flags, and comes up in
        // RunPendingEditors.
        case OpenAnswer::Current: BringToFront(open); return EEC_MODIFIED;
        // Dropped without CloseWindow, which could delete the very file that is read again below.
        case OpenAnswer::Reload: Pending.erase(Pending.begin() + (open - Pending.data())); break;
        case OpenAnswer::NewInstance: break;
        }
    }
    Ui &ui = *Services.ui;
    EditorWindow window;
    if (!OpenWindow(path, title, codePage, &window))
        return EEC_OPEN_ERROR;
    window.at = EditorArea(ui.screen, x1, y1, x2, y2);
    window.line = StartIndex(startLine, static_cast<int>(window.lines.size()));
    // The column is not held to the line's length, as the cursor may stand past a line's end.
    window.column = StartIndex(startChar, INT32_MAX);
    if (!immediate) {
        RunEditor(ui, window);
        CloseWindow(window, flags);
        return EEC_NOT_MODIFIED;
    }
    // Already current and drawn: what the plugin shows next is on top of it.
    PendingEditor pending{window, flags, ui.screen.Save()};
    // The screen was saved just above, before this draw, so that RunPendingEditors can bring back
    // what the window covers.
    DrawEditor(ui.screen, pending.window);
    ui.Show();
    Pending.push_back(std::move(pending));
    return EEC_MODIFIED;
}

void RunPendingEditors(Ui &ui)
{
    while (!Pending.empty()) {
        PendingEditor editor = std::move(Pending.back());
        // The entry leaves the list before its window runs, so no reference into Pending is held
        // while the user is in the editor.
        Pending.pop_back();
        RunEditor(ui, editor.window);
        CloseWindow(editor.window, editor.flags);
        // RunEditor began with the window already drawn by HostEditor, so the picture from before
        // that draw has to come from the saved copy.
        ui.screen.Restore(editor.under);
    }
}
