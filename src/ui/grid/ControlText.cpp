/*
 * Reads and writes the text of a widget by trying its own "Text" property first, then the common
 * Qt classes one after another, and last the lower-case "text" property.
 */
#include "ui/grid/ControlText.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace ControlText {

QString Get(const QWidget* w)
{
    if (!w) return QString();
    QVariant v = w->property("Text");
    if (v.isValid()) return v.toString();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    return w->property("text").toString();
}

bool Set(QWidget* w, const QString& text)
{
    if (!w) return false;
    if (w->property("Text").isValid()) return w->setProperty("Text", text);
    if (auto* e = qobject_cast<QLineEdit*>(w)) { e->setText(text); return true; }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // findText matches the whole item, letter case included, by default. A list that cannot be
        // edited and lacks the text keeps its choice and reports false.
        int i = c->findText(text);
        if (i >= 0) c->setCurrentIndex(i);
        else if (c->isEditable()) c->setEditText(text);
        else return false;
        return true;
    }
    if (auto* t = qobject_cast<QTextEdit*>(w)) { t->setPlainText(text); return true; }
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) { t->setPlainText(text); return true; }
    if (auto* l = qobject_cast<QLabel*>(w)) { l->setText(text); return true; }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) { b->setText(text); return true; }
    // setProperty returns true only for a property the class declares; any other name is stored as
    // a dynamic property and gives false.
    return w->setProperty("text", text);
}
}
