#pragma once
// The one-line input box ("InputBox"). Tests install a handler that answers
// it; without one a modal input dialog is shown. The shell also answers the
// text questions of the UI-free services with it (UserPrompt::AskText).
#include "core/util/UserPrompt.h"
#include <QString>
#include <functional>

namespace modInputBox {
using InputRequest = UserPrompt::TextRequest;
// Returns the typed text, or an empty text for Cancel.
using Handler = std::function<QString(const InputRequest&)>;
void SetHandler(Handler h);
// An empty title takes the program title.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});
}
