#include "ui/grid/StorableText.h"
#include "core/util/Cp949.h"
#include "core/util/modMsgBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>

namespace {
const char* const kGuarded = "korvexStorableGuard";

void tellLater(const QString& character)
{
    QTimer::singleShot(0, qApp, [character] { modMsgBox::MsgInfo(Cp949::UnstorableMessage(character)); });
}

// Refuses an edit of the line that would bring in a character the code page
// lacks; the user hears of it when the edit was theirs (the box has the focus).
class StorableValidator : public QValidator {
public:
    explicit StorableValidator(QLineEdit* box) : QValidator(box), m_box(box) {}
    State validate(QString& input, int&) const override
    {
        const QString c = Cp949::FirstUnstorable(input);
        if (c.isEmpty())
            return Acceptable;
        if (m_box && m_box->hasFocus())
            tellLater(c);
        return Invalid;
    }

private:
    QPointer<QLineEdit> m_box;
};

bool isTextBox(const QObject* o)
{
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
           qobject_cast<const QPlainTextEdit*>(o);
}

void guardDocument(QWidget* box, QTextDocument* doc)
{
    QPointer<QWidget> w(box);
    QObject::connect(doc, &QTextDocument::contentsChange, box, [w, doc](int pos, int, int added) {
        if (!w || added <= 0 || !w->hasFocus())
            return;
        QTextCursor c(doc);
        c.setPosition(pos);
        c.setPosition(std::min(pos + added, doc->characterCount() - 1), QTextCursor::KeepAnchor);
        const QString ch = Cp949::FirstUnstorable(c.selectedText());
        if (ch.isEmpty())
            return;
        // The edit is taken back whole, once the document has finished it.
        QTimer::singleShot(0, w, [w, doc] {
            if (w && doc->isUndoAvailable())
                doc->undo();
        });
        tellLater(ch);
    });
}

void attach(QObject* o)
{
    if (o->property(kGuarded).toBool())
        return;
    o->setProperty(kGuarded, true);
    if (auto* le = qobject_cast<QLineEdit*>(o)) {
        // Boxes with a validator of their own (numbers, codes) take no letters
        // of other scripts anyway.
        if (!le->validator())
            le->setValidator(new StorableValidator(le));
    } else if (auto* te = qobject_cast<QTextEdit*>(o)) {
        guardDocument(te, te->document());
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(o)) {
        guardDocument(pe, pe->document());
    }
}

class Guard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
        case QEvent::FocusIn:
        case QEvent::DragEnter:
            if (isTextBox(o))
                attach(o);
            break;
        case QEvent::KeyPress:
            if (isTextBox(o)) {
                attach(o);
                const QString t = static_cast<QKeyEvent*>(e)->text();
                if (const QString c = t.isEmpty() ? QString() : Cp949::FirstUnstorable(t); !c.isEmpty()) {
                    // Said, not only heard: a beep alone does not tell why.
                    QApplication::beep();
                    tellLater(c);
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return false;
    }
};
}

namespace StorableText {
void Install()
{
    static QPointer<Guard> guard;
    if (guard || !qApp)
        return;
    guard = new Guard(qApp);
    qApp->installEventFilter(guard);
}

QString NulMessage() { return QStringLiteral("NUL 문자(\\0)가 있어 저장할 수 없습니다."); }

bool Accept(const QString& text)
{
    // A NUL would cut the text where it stands.
    if (text.contains(QChar(0))) {
        modMsgBox::MsgInfo(NulMessage());
        return false;
    }
    const QString c = Cp949::FirstUnstorable(text);
    if (c.isEmpty())
        return true;
    modMsgBox::MsgInfo(Cp949::UnstorableMessage(c));
    return false;
}
}
