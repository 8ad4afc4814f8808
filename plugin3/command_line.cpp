/*
 * Checks the host's record before its text is parsed; a missing, short or textless one leaves name
 * empty.
 */
#include "command_line.h"

#include "../module/command_line_name.h"

void CommandLineName(const OpenCommandLineInfo *line, wchar_t (&name)[DialogTextSize])
{
    name[0] = L'\0';
    if (!line || line->StructSize < sizeof(OpenCommandLineInfo) || !line->CommandLine)
        return;
    NameFromCommandLine(line->CommandLine, name);
}
