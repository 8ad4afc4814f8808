/*
 * Puts the caller's title and lines into a left-aligned warning box with a single Ok button and
 * shows it.
 */
#include "host_errors.h"

#include "host_texts.h"
#include "message_box.h"

void ShowHostError(Ui &ui, const std::wstring &title, const std::vector<std::wstring> &lines)
{
    MessageBoxRequest request;
    request.warning = true;
    request.leftAlign = true;
    request.title = title;
    request.body = lines;
    request.body.push_back(L"\x01");
    request.buttons = {HostString(HostText::Ok)};
    ShowMessageBox(ui, request);
}
