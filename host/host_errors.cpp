#include "host_errors.h"

#include "message_box.h"

void ShowHostError(Ui &ui, const std::string &title, const std::vector<std::string> &lines)
{
    MessageBoxRequest request;
    request.warning = true;
    request.leftAlign = true;
    request.title = title;
    request.body = lines;
    request.body.push_back("\x01");
    request.buttons = {"Ok"};
    ShowMessageBox(ui, request);
}
