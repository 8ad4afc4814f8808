// The skeleton of a module's two files from a template set the user chose:
// each kind's source and header, as c.source and c.header, cpp.source and
// cpp.header in the set's folder.
#pragma once

#include "command_failure.h"
#include "portable.h"
#include "text_file.h"

struct ModuleTemplates {
    TextFileBytes source, header;
};

enum TemplateChoice {
    BuiltInSkeleton,  // no set chosen, or the one chosen is gone
    TemplateSkeleton,  // both files read, in *templates
    TemplateRefused,   // *failure says which file and why
};

// Reads the kind's two files of the named set (empty: none). Both must
// serve before anything is written: a file missing, unreadable, over
// 64 KiB, not UTF-8 or a folder is refused naming that file; a set with
// neither file of the kind, naming the set's folder.
TemplateChoice ReadModuleTemplates(const TCHAR *setName, int moduleType,
                                   ModuleTemplates *templates, CommandFailure *failure);
