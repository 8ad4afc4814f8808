/*
 * Draws the screen, records snapshots and fetches keys; console and snapshots are optional.
 */
#include "ui.h"

void Ui::Show()
{
    if (console_)
        console_->Draw(screen);
}

Key Ui::WaitKey()
{
    Show();
    if (snapshots_)
        snapshots_->Write(screen);
    return keys_.NextKey();
}
