/*
 * Turns a licence file into bytes for the top of a module's files. A typed name is placed and
 * read, and the reader's fault becomes first a licence fault, then a message id. FillLicence then
 * combines the text with values whose year and date SetLicenceDate has written; the caller sets
 * the file and module names itself.
 */
#include "licence_text.h"

#include "messages.h"
#include "placeholders.h"
#include "text_file.h"

static char TextBytes[TextBytesSize];

LicenceFault ReadLicenceFile(const TCHAR *fileName, LicenceText *text, int *systemError)
{
    TextFileBytes read = {TextBytes, 0, 0};
    TextFileFault fault = ReadTextFile(fileName, &read, systemError);
    *text = fault == TextFileRead ? LicenceText{TextBytes, read.size, read.lines}
                                  : LicenceText{nullptr, 0, 0};
    // Indexed by the reader's fault, so the order must follow that enum; its sixth value has no
    // licence fault of its own and counts as unreadable.
    static const LicenceFault faults[] = {LicenceRead,       LicenceMissing,  LicenceUnreadable,
                                          LicenceTooLarge,   LicenceNotUtf8,  LicenceUnreadable};
    return faults[fault];
}

bool ReadTypedLicence(const TCHAR *typed, ModuleFolder where, const TCHAR *folder,
                      LicenceText *text, CommandFailure *failure)
{
    static TCHAR placed[ModuleFileNameSize];
    int error = 0;
    // A name that cannot be placed counts as missing: nothing is read and *text stays as it was.
    LicenceFault fault = PlaceName(typed, where, folder, placed)
                             ? ReadLicenceFile(placed, text, &error)
                             : LicenceMissing;
    // Indexed by LicenceFault. *failure is filled on success too, with text id 0, so only the
    // return value tells whether it means anything.
    static const int texts[] = {0, MsgLicenceMissing, MsgLicenceUnreadable, MsgLicenceTooLarge,
                                MsgLicenceNotUtf8};
    *failure = CommandFailure{texts[fault], typed, fault == LicenceUnreadable ? error : 0};
    return fault == LicenceRead;
}

static void PutNumber(char *to, int value, int digits)
{
    // Works back from the last digit, so month 7 in two digits gives "07". No NUL is written; the
    // caller adds it.
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        to[i] = static_cast<char>('0' + value % 10);
}

void SetLicenceDate(LicenceValues *values, const PortDate &today)
{
    PutNumber(values->year, today.year, 4);
    values->year[4] = '\0';
    PutNumber(values->date, today.year, 4);
    values->date[4] = '-';
    PutNumber(values->date + 5, today.month, 2);
    values->date[7] = '-';
    PutNumber(values->date + 8, today.day, 2);
    values->date[10] = '\0';
}

size_t FillLicence(const LicenceText &text, const LicenceValues &values, char *to)
{
    // "%%" lets a licence show a placeholder literally: "%%FILE%%" comes out as "%FILE%".
    const Placeholder placeholders[] = {TextPlaceholder("%%", "%"),
                                        TextPlaceholder("%FILE%", values.file),
                                        TextPlaceholder("%MODULE%", values.module),
                                        TextPlaceholder("%YEAR%", values.year),
                                        TextPlaceholder("%DATE%", values.date)};
    return FillPlaceholders(text.bytes, text.size, placeholders,
                            sizeof(placeholders) / sizeof(placeholders[0]), to, nullptr);
}
