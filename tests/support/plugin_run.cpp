/*
 * Judges recorded message boxes: one check compares a failure box with its exact expected form,
 * the other sorts a run's boxes by button count alone.
 */
#include "plugin_run.h"

bool IsWarningBox(const RecordedMessage &message, int moduleNumber)
{
    auto text = [moduleNumber](int id) { return FakeText(moduleNumber, id); };
    // Any extra, missing or reordered line fails, as the whole vector is compared.
    return message.flags == (FMSG_WARNING | FMSG_LEFTALIGN) && message.helpTopic == "Contents" &&
           message.buttons == 1 &&
           message.lines == std::vector<std::string>{text(1), text(3), text(2), text(3), text(3),
                                                     "\x01", text(4)};
}

RunBoxes CountBoxes(const std::vector<RecordedMessage> &messages)
{
    RunBoxes boxes = {0, 0, 0};
    for (const RecordedMessage &message : messages) {
        if (message.buttons == 1)
            ++boxes.warnings;
        else if (message.buttons == 2)
            ++boxes.questions;
        else
            ++boxes.others;
    }
    return boxes;
}
