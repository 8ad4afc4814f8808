/*
 * Writes each screen it is given to a text file and a colour file, either of which may be left
 * out. Open creates the files, and a null file pointer makes the matching write step do nothing.
 * Write then adds one snapshot to both, with the separator before every snapshot but the first, so
 * the two files stay in step.
 */
#include "snapshots.h"

#include "text_codes.h"

#include "host_files.h"

const char SnapshotSeparator[] = "\f";

namespace {

bool OpenFresh(const std::string &path, FILE **file, std::string *error)
{
    // The file pointer stays null here, which the write steps take as this file not being wanted.
    if (path.empty())
        return true;
    *file = OpenHostFile(path, L"wb");
    if (*file == nullptr) {
        *error = "cannot create " + path;
        return false;
    }
    return true;
}

// One row's characters as the terminal shows them, in UTF-8: a character
// two columns wide once, for both its cells.
std::string RowAsUtf8(const Screen &screen, int y)
{
    // The trailing half of a wide character is skipped, so a row may have fewer characters than
    // the screen has columns.
    std::wstring row;
    for (int x = 0; x < screen.Width(); ++x)
        if (!Screen::IsTrailingHalf(screen.At(x, y)))
            row += screen.At(x, y).Char.UnicodeChar;
    return ToUtf8(row);
}

// The terminal gives both columns of a wide character the colours of its
// first.
WORD ColoursShown(const Screen &screen, int x, int y)
{
    if (x > 0 && Screen::IsTrailingHalf(screen.At(x, y)))
        return Screen::Colours(screen.At(x - 1, y));
    return Screen::Colours(screen.At(x, y));
}

}  // namespace

SnapshotWriter::~SnapshotWriter()
{
    if (text_)
        fclose(text_);
    if (attributes_)
        fclose(attributes_);
}

bool SnapshotWriter::Open(const std::string &textPath, const std::string &attributesPath,
                          std::string *error)
{
    // If the text file fails, the attributes file is not tried, and its old content is kept.
    return OpenFresh(textPath, &text_, error) && OpenFresh(attributesPath, &attributes_, error);
}

void SnapshotWriter::Write(const Screen &screen)
{
    WriteText(screen);
    WriteAttributes(screen);
    // Cleared after both files are written, because both look at it to decide on the separator.
    first_ = false;
}

void SnapshotWriter::WriteText(const Screen &screen)
{
    if (!text_)
        return;
    if (!first_)
        fprintf(text_, "%s\n", SnapshotSeparator);
    for (int y = 0; y < screen.Height(); ++y)
        fprintf(text_, "%s\n", RowAsUtf8(screen, y).c_str());
    // Flushed after each snapshot, so a reader finds it complete while the host waits for its key.
    fflush(text_);
}

void SnapshotWriter::WriteAttributes(const Screen &screen)
{
    if (!attributes_)
        return;
    if (!first_)
        fprintf(attributes_, "%s\n", SnapshotSeparator);
    for (int y = 0; y < screen.Height(); ++y) {
        // Unlike the text, this has two digits for each column, trailing halves included: a row of
        // 80 columns is 160 digits.
        for (int x = 0; x < screen.Width(); ++x)
            fprintf(attributes_, "%02X", ColoursShown(screen, x, y) & 0xFF);
        fputc('\n', attributes_);
    }
    fflush(attributes_);
}
