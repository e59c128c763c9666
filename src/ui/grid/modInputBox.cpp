/*
 * Answers a one-line question through the installed handler or, when there is none, through a
 * modal Qt dialog.
 */
#include "ui/grid/modInputBox.h"
#include "core/util/AppEnv.h"
#include <QApplication>
#include <QInputDialog>

namespace modInputBox {
namespace {
Handler& handler()
{
    static Handler h;
    return h;
}
}

void SetHandler(Handler h) { handler() = std::move(h); }

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    InputRequest req{prompt, title.isEmpty() ? AppEnv::AppTitle() : title, defaultText};
    if (handler())
        return handler()(req);
    // Remembered so that the field being edited gets the focus back after the dialog closes.
    QWidget* focus = QApplication::focusWidget();
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), req.title, req.prompt,
                                               QLineEdit::Normal, req.defaultText, &ok);
    if (focus)
        focus->setFocus();
    // An empty entry and Cancel look the same to a caller that tests isEmpty().
    return ok ? text : QString();
}
}
