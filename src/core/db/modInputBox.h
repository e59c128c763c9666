#pragma once
// The one-line input box of the services ("InputBox"). Tests install a
// handler that answers it; without one a modal input dialog is shown.
#include <QString>
#include <functional>

namespace modInputBox {
struct InputRequest {
    QString prompt;
    QString title;     // already resolved: never empty
    QString defaultText;
};
// Returns the typed text, or an empty text for Cancel.
using Handler = std::function<QString(const InputRequest&)>;
void SetHandler(Handler h);
// An empty title takes the program title.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});
}
