#include "module_templates.h"

#include "file_names.h"
#include "file_port.h"
#include "messages.h"
#include "template_sets.h"
#include "text.h"

static const TCHAR *const SourceFileNames[] = {TEXT("c.source"), TEXT("cpp.source")};
static const TCHAR *const HeaderFileNames[] = {TEXT("c.header"), TEXT("cpp.header")};

// The texts, one buffer a file: both are read before either is filled in.
static char SourceBytes[TextBytesSize], HeaderBytes[TextBytesSize];
static TCHAR SetFolder[MAX_PATH], SourcePath[MAX_PATH], HeaderPath[MAX_PATH];

// Reads one file; false, with *failure naming it and why, when it cannot
// serve.
static bool ReadTemplateFile(const TCHAR *path, TextFileBytes *text, CommandFailure *failure)
{
    int error = 0;
    TextFileFault fault = ReadTextFile(path, text, &error);
    static const int texts[] = {0,
                                MsgTemplateMissing,
                                MsgTemplateUnreadable,
                                MsgTemplateTooLarge,
                                MsgTemplateNotUtf8,
                                MsgTemplateIsFolder};
    *failure = CommandFailure{texts[fault], path, fault == TextFileUnreadable ? error : 0};
    return fault == TextFileRead;
}

TemplateChoice ReadModuleTemplates(const TCHAR *setName, int moduleType,
                                   ModuleTemplates *templates, CommandFailure *failure)
{
    if (!setName[0] || !FindTemplateSet(setName, SetFolder))
        return BuiltInSkeleton;
    int kind = moduleType == ModuleTypeC ? 0 : 1;
    bool named = JoinFolderPath(SetFolder, SourceFileNames[kind], SourcePath) &&
                 JoinFolderPath(SetFolder, HeaderFileNames[kind], HeaderPath);
    if (!named) {
        *failure = OwnRefusal(MsgTemplateMissing, SetFolder);
        return TemplateRefused;
    }
    // A set made for the other kind alone holds neither file of this one.
    if (!PortFileExists(SourcePath) && !PortFileExists(HeaderPath) &&
        !PortFolderExists(SourcePath) && !PortFolderExists(HeaderPath)) {
        *failure = OwnRefusal(kind == 0 ? MsgTemplateNoC : MsgTemplateNoCpp, SetFolder);
        return TemplateRefused;
    }
    templates->source = TextFileBytes{SourceBytes, 0, 0};
    templates->header = TextFileBytes{HeaderBytes, 0, 0};
    return ReadTemplateFile(SourcePath, &templates->source, failure) &&
                   ReadTemplateFile(HeaderPath, &templates->header, failure)
               ? TemplateSkeleton
               : TemplateRefused;
}
