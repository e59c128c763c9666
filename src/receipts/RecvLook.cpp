/*
 * Builds the shared captions, number panels and buttons. Each belongs to the widget passed in as
 * its parent, so callers keep the returned pointers without deleting them.
 */
#include "receipts/RecvLook.h"
#include "core/util/modMsgBox.h"
#include "receipts/ReceiptForms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace RecvLook {
QLabel* FieldLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setMinimumWidth(80);
    return l;
}

QLabel* NumberPanel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(QStringLiteral("0 "), parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(130);
    return l;
}

QPushButton* AddButton(QWidget* owner, QHBoxLayout* bar, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a QDialog a push button is auto default unless told otherwise, and Enter in an input
    // field could then press it.
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}

void Calculator()
{
    if (!ReceiptForms::StartCalculator())
        modMsgBox::MsgWarn(QStringLiteral("계산기 파일을 찾을 수 없습니다."));
}
}
