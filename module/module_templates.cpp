#include "module_templates.h"

#include "file_names.h"
#include "file_port.h"
#include "host_port.h"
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

// Where the set is looked for, the user's own folder first.
enum SetPlace { OwnSets, ShippedSets, SetPlaces };

// The kind's two files of the set in that place: TemplateSkeleton when
// both serve, TemplateRefused when the set is there and they do not,
// BuiltInSkeleton when the set is not there at all. The source is read
// first, with no look before it: a set found costs the two reads alone.
static TemplateChoice ReadFromPlace(const TCHAR *place, const TCHAR *setName, int kind,
                                    ModuleTemplates *templates, CommandFailure *failure)
{
    if (!place[0] || !JoinFolderPath(place, setName, SetFolder) ||
        !JoinFolderPath(SetFolder, SourceFileNames[kind], SourcePath) ||
        !JoinFolderPath(SetFolder, HeaderFileNames[kind], HeaderPath))
        return BuiltInSkeleton;
    templates->source = TextFileBytes{SourceBytes, 0, 0};
    templates->header = TextFileBytes{HeaderBytes, 0, 0};
    if (ReadTemplateFile(SourcePath, &templates->source, failure))
        return ReadTemplateFile(HeaderPath, &templates->header, failure) ? TemplateSkeleton
                                                                          : TemplateRefused;
    if (failure->textId != MsgTemplateMissing)
        return TemplateRefused;
    if (!PortFolderExists(SetFolder))
        return BuiltInSkeleton;
    // A set made for the other kind alone holds neither file of this one.
    if (!PortFileExists(HeaderPath) && !PortFolderExists(HeaderPath))
        *failure = OwnRefusal(kind == 0 ? MsgTemplateNoC : MsgTemplateNoCpp, SetFolder);
    return TemplateRefused;
}

TemplateChoice ReadModuleTemplates(const TCHAR *setName, int moduleType,
                                   ModuleTemplates *templates, CommandFailure *failure)
{
    if (!IsTemplateSetName(setName))
        return BuiltInSkeleton;
    static TCHAR places[SetPlaces][MAX_PATH];
    GetTemplateFolders(places[OwnSets], places[ShippedSets]);
    int kind = moduleType == ModuleTypeC ? 0 : 1;
    for (const TCHAR *place : places) {
        TemplateChoice choice = ReadFromPlace(place, setName, kind, templates, failure);
        if (choice != BuiltInSkeleton)
            return choice;
    }
    return BuiltInSkeleton;
}
