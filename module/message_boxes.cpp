#include "message_boxes.h"

#include "../plugin/host.h"

static const char HelpTopic[] = "Contents";
static const char SeparatorItem[] = "\x01";

void ShowErrorMessage(int titleId, int textId)
{
    ShowMessageBox(GetMessageText(titleId), GetMessageText(textId));
}

void ShowMessageBox(const char *titleText, const char *bodyText)
{
    const char *filler = GetMessageText(MsgFillerLine);
    const char *const lines[] = {
        titleText, filler, bodyText, filler, filler, SeparatorItem, GetMessageText(MsgErrorButton),
    };
    HostStartupInfo.Message(HostStartupInfo.ModuleNumber, FMSG_WARNING | FMSG_LEFTALIGN, HelpTopic,
                            lines, 7, 1);
}

bool AskReplaceFiles(const char *const *fileNames, int count)
{
    const char *lines[7];
    int used = 0;
    lines[used++] = GetMessageText(MsgDialogTitle);
    lines[used++] = GetMessageText(MsgFileExists);
    for (int i = 0; i < count && i < 2; ++i)
        lines[used++] = fileNames[i];
    lines[used++] = SeparatorItem;
    lines[used++] = GetMessageText(MsgReplaceButton);
    lines[used++] = GetMessageText(MsgCancelButton);
    return HostStartupInfo.Message(HostStartupInfo.ModuleNumber, FMSG_WARNING, HelpTopic, lines,
                                   used, 2) == 0;
}
