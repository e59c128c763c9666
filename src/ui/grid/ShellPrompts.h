#pragma once
// The windows behind the UI-free services: message boxes, floating notices,
// text questions, the progress window and the desktop's opening of web
// addresses. The program installs them once at start; tests never do, so
// that no test waits on a modal dialog.
#include "core/util/modMsgBox.h"

namespace ShellPrompts {
void Install();
// The platform message box with Korean buttons; gives the focus back to the
// control that had it. Returns the answer code.
int ShowDialog(const modMsgBox::BoxRequest& r);
}
