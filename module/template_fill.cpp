/*
 * Turns a module's name and options into the strings that a template's placeholders stand for,
 * then fills a template's text with them. SetTemplateValues comes first, and FillTemplate may use
 * the values only when it returned true, because a step that fails leaves the later ones undone.
 * The same values then serve each file of the module, while TemplateFile brings what differs
 * between files.
 */
#include "template_fill.h"

#include "file_port.h"
#include "licence_text.h"
#include "module_options.h"
#include "placeholders.h"
#include "text.h"
#include "utf8_conversion.h"

// The name as the bytes the files hold; false when it has none.
static bool NameBytes(const TCHAR *name, char (&bytes)[NameBytesSize])
{
#ifdef UNICODE
    size_t length;
    // A name that is not Unicode and one that is too long both end as false here.
    return WideToUtf8(name, bytes, NameBytesSize, &length) == Utf8Result::Written;
#else
    return CopyText(bytes, NameBytesSize, name);
#endif
}

// Appends the NUL-ended pieces to `to`; false when they do not fit.
static bool Join(char *to, size_t size, const char *const *pieces, int count)
{
    size_t used = 0;
    for (int i = 0; i < count; ++i)
        for (const char *c = pieces[i]; *c; ++c) {
            // Keeps one byte for the NUL: with size 4, "abc" fits and a fourth character fails. On
            // failure the bytes written so far have no NUL, so they must not be read as a string.
            if (used + 1 >= size)
                return false;
            to[used++] = *c;
        }
    to[used] = '\0';
    return true;
}

// The guard's macro and the lines that open the header with it.
static bool SetGuard(const TCHAR *moduleName, const char *moduleBytes, int guard,
                     TemplateValues *values)
{
    if (guard == GuardPragmaOnce) {
        values->guard[0] = '\0';
        values->guardClose = "";
        const char *const open[] = {"#pragma once"};
        return Join(values->guardOpen, GuardLinesSize, open, 1);
    }
    // NameH: the name as typed and H, folders and all, as the built-in
    // skeleton writes it.
    static char upper[GuardNameSize];
    // Every guard form but the two tested for ends here: Foo gives FooH.
    const char *const typed[] = {moduleBytes, "H"};
    const char *const upperOnly[] = {upper};
    bool made = guard == GuardUpperH ? BuildUpperGuard(moduleName, upper) &&
                                           Join(values->guard, sizeof(values->guard), upperOnly, 1)
                                     : Join(values->guard, sizeof(values->guard), typed, 2);
    values->guardClose = "#endif";
    // Two lines, "#ifndef FooH" and "#define FooH"; the second gets no line end of its own.
    const char *const open[] = {"#ifndef ", values->guard, PortLineEnd(), "#define ",
                                values->guard};
    // The pieces include values->guard, which ends in a NUL only when it was made, so made is
    // tested first.
    return made && Join(values->guardOpen, GuardLinesSize, open, 5);
}

bool SetTemplateValues(const TCHAR *moduleName, const char *moduleBytes, const ModuleFiles &files,
                       const TCHAR *headerExtension, int guard, TemplateValues *values)
{
    // Only the pointer is kept: moduleBytes must live as long as the values are used.
    values->module = moduleBytes;
    static char extension[NameBytesSize];
    SetLicenceDate(&values->dated, PortLocalDate());
    // The extension is still to be filled here; the chain below does that before Join reads it, so
    // the order of those two calls matters.
    const char *const include[] = {moduleBytes, extension};
    return NameBytes(LastPathPart(moduleName), values->name) &&
           BuildIdentifier(moduleName, values->identifier) &&
           NameBytes(LastPathPart(TypedName(files.source)), values->source) &&
           NameBytes(LastPathPart(TypedName(files.header)), values->header) &&
           NameBytes(headerExtension, extension) &&
           Join(values->include, NameBytesSize, include, 2) &&
           SetGuard(moduleName, moduleBytes, guard, values);
}

size_t FillTemplate(const TextFileBytes &text, const TemplateValues &values,
                    const TemplateFile &file, char *to, bool *licencePlaced)
{
    // The licence is a block of lines: its own last line end is the
    // template's line's.
    size_t licenceSize = file.licence ? file.licenceSize : 0;
    const char *lineEnd = PortLineEnd();
    size_t endSize = 0;
    while (lineEnd[endSize])
        ++endSize;
    // Cuts by length without looking at the bytes, so the licence must already end in the system's
    // line end: 40 bytes ending in CR LF become 38. The test keeps an empty licence from wrapping
    // below zero.
    if (licenceSize >= endSize)
        licenceSize -= endSize;
    Placeholder table[] = {
        TextPlaceholder("%%", "%"),
        TextPlaceholder("%MODULE%", values.module),
        TextPlaceholder("%NAME%", values.name),
        TextPlaceholder("%CLASS%", values.identifier),
        TextPlaceholder("%SOURCE%", values.source),
        TextPlaceholder("%HEADER%", values.header),
        TextPlaceholder("%INCLUDE%", values.include),
        TextPlaceholder("%FILE%", file.fileName),
        TextPlaceholder("%GUARD_OPEN%", values.guardOpen),
        TextPlaceholder("%GUARD_CLOSE%", values.guardClose),
        TextPlaceholder("%GUARD%", values.guard),
        Placeholder{"%LICENCE%", file.licence ? file.licence : "", licenceSize, true},
        TextPlaceholder("%YEAR%", values.dated.year),
        TextPlaceholder("%DATE%", values.dated.date),
    };
    // Rows count from 0 in the table above, so a placeholder put in before %LICENCE% moves these
    // numbers.
    enum { GuardCloseRow = 9, LicenceRow = 11, Rows = sizeof(table) / sizeof(table[0]) };
    table[GuardCloseRow].dropsEmptyLine = true;
    int hits[Rows] = {};
    size_t size = FillPlaceholders(text.bytes, text.size, table, Rows, to, hits);
    *licencePlaced = hits[LicenceRow] > 0;
    return size;
}
