// A template's placeholders filled in for one module's file: the names,
// the guard in the form chosen, the licence, the date.
#pragma once

#include <stddef.h>

#include "file_names.h"
#include "guard_name.h"
#include "licence_text.h"
#include "text_file.h"

// A name as it stands in a file: its own bytes, or UTF-8 of a wide name,
// which takes up to 3 bytes a UTF-16 unit and 4 a UTF-32 one.
enum { NameBytesSize = ModuleFileNameSize * 4 };
enum { GuardLinesSize = 2 * GuardNameSize + NameBytesSize + 32 };

// What the placeholders stand for, alike in both files.
struct TemplateValues {
    const char *module;            // %MODULE%: as typed, folders and all
    char name[NameBytesSize];      // %NAME%: the last part
    char identifier[GuardNameSize];  // %CLASS%
    char source[NameBytesSize];    // %SOURCE%: the file's name without folders
    char header[NameBytesSize];    // %HEADER%
    char include[NameBytesSize];   // %INCLUDE%: as typed, with the header's suffix
    char guard[NameBytesSize + GuardNameSize];  // %GUARD%: empty for #pragma once
    char guardOpen[GuardLinesSize];  // %GUARD_OPEN%
    const char *guardClose;        // %GUARD_CLOSE%
    LicenceValues dated;           // %YEAR% and %DATE%, its names unused
};

// The values of the module; moduleBytes is its name as the files hold it.
// False when a name has no bytes or the guard does not fit.
bool SetTemplateValues(const TCHAR *moduleName, const char *moduleBytes, const ModuleFiles &files,
                       const TCHAR *headerExtension, int guard, TemplateValues *values);

// What one file's filling takes beyond the values: its own name (%FILE%)
// and the licence, filled in already for it (null: none).
struct TemplateFile {
    const char *fileName;
    const char *licence;
    size_t licenceSize;
};

// Writes the text with its placeholders filled to `to` (null: nothing
// written) and returns the bytes that takes. *licencePlaced says whether
// %LICENCE% stood in the text: where it stands the licence goes, without
// its last line end, which the template's own line gives.
size_t FillTemplate(const TextFileBytes &text, const TemplateValues &values,
                    const TemplateFile &file, char *to, bool *licencePlaced);
