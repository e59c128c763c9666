/*
 * Turns button clicks and key presses into edits of one text control, which the opener hands over
 * through SetFormMode. Buttons arrive through their clicked signals and keys through eventFilter,
 * and both end in PressNumber, PressBack or PressClear. These read and write the field through
 * CtlCommon and then put the focus on the close button. The field is held in a QPointer, so the
 * edits do nothing once it is destroyed or the form has unloaded.
 */
#include "ui/controls/FrmTool_KeyPad.h"
#include "ui/controls/CtlCommon.h"

#include "ui/grid/modMainLook.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

FrmTool_KeyPad::FrmTool_KeyPad(QWidget* parent)
    : TaskForm(QStringLiteral("FrmTool_KeyPad"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("숫자키패드"));
    auto* lay = new QGridLayout(this);
    static const char* const tags[3] = {"00", "000", "0000"};
    static const char* const caps[3] = {" 00  (/)", " 000  (*)", "0000 (+)"};
    for (int i = 0; i < 13; ++i) {
        const QString cap = i < 10 ? QString::number(i) : QString::fromUtf8(caps[i - 10]);
        m_num[i] = new QPushButton(cap, this);
        m_num[i]->setObjectName(QStringLiteral("btnNumber_%1").arg(i));
        // The text to type is kept in "tag" because the captions of 10 to 12 also name a shortcut
        // key: button 11 shows " 000  (*)" but types "000".
        m_num[i]->setProperty("tag", i < 10 ? cap : QString::fromLatin1(tags[i - 10]));
        m_num[i]->setMinimumSize(56, 44);
        connect(m_num[i], &QPushButton::clicked, this, [this, i] { PressNumber(i); });
    }
    m_back = new QPushButton(QStringLiteral("←"), this);
    m_clear = new QPushButton(QStringLiteral("지움 (Del)"), this);
    m_close = new QPushButton(QStringLiteral("닫기 (ESC)"), this);
    m_back->setObjectName(QStringLiteral("btnBack"));
    m_clear->setObjectName(QStringLiteral("btnClear"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    // 7 8 9 ←  /  4 5 6 지움  /  1 2 3 00  /  0 000 0000 닫기
    const int pad[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            lay->addWidget(m_num[pad[r][c]], r, c);
    lay->addWidget(m_back, 0, 3);
    lay->addWidget(m_clear, 1, 3);
    lay->addWidget(m_num[10], 2, 3);
    lay->addWidget(m_num[0], 3, 0);
    lay->addWidget(m_num[11], 3, 1);
    lay->addWidget(m_num[12], 3, 2);
    lay->addWidget(m_close, 3, 3);
    connect(m_back, &QPushButton::clicked, this, &FrmTool_KeyPad::PressBack);
    connect(m_clear, &QPushButton::clicked, this, &FrmTool_KeyPad::PressClear);
    connect(m_close, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmTool_KeyPad::Form_Load()
{
    modMain::InitFormLook(this, true);
}

void FrmTool_KeyPad::PressNumber(int index)
{
    // Keeps the index inside the 13 entries of m_num.
    if (index < 0 || index > 12)
        return;
    if (m_oField) {
        // The first key after opening starts a new value.
        if (m_bFirstKey) {
            m_bFirstKey = false;
            CtlCommon::SetTargetText(m_oField, QStringLiteral("0"));
        }
        CtlCommon::SetTargetText(m_oField, CtlCommon::TargetText(m_oField) +
                                               m_num[index]->property("tag").toString());
    }
    // Takes the focus off the digit button just clicked; a Space would otherwise press that digit
    // again.
    m_close->setFocus();
}

void FrmTool_KeyPad::PressBack()
{
    if (m_oField) {
        const QString t = CtlCommon::TargetText(m_oField);
        // The last character gives way to "0" rather than to an empty text: "125" becomes "12",
        // "7" becomes "0". An empty field stays as it is.
        if (t.size() == 1)
            CtlCommon::SetTargetText(m_oField, QStringLiteral("0"));
        else if (t.size() > 1)
            CtlCommon::SetTargetText(m_oField, t.left(t.size() - 1));
    }
    m_close->setFocus();
}

void FrmTool_KeyPad::PressClear()
{
    if (m_oField)
        CtlCommon::SetTargetText(m_oField, QStringLiteral("0"));
    m_close->setFocus();
}

bool FrmTool_KeyPad::eventFilter(QObject* o, QEvent* e)
{
    // The window sees every key first, keypad keys included.
    if (e->type() == QEvent::KeyPress && o->isWidgetType() &&
        (o == this || isAncestorOf(static_cast<QWidget*>(o)))) {
        const short k = CtlCommon::VbKeyCode(static_cast<QKeyEvent*>(e));
        // Digits of the main row and of the numeric keypad have separate code ranges; 55 and 103
        // both give 7. Returning true keeps the key from the focused button.
        if (k >= 48 && k <= 57) { PressNumber(k - 48); return true; }
        if (k >= 96 && k <= 105) { PressNumber(k - 96); return true; }
        switch (k) {
        case 111: PressNumber(10); return true;
        case 106: PressNumber(11); return true;
        case 107: PressNumber(12); return true;
        case 8: PressBack(); return true;
        case 46: PressClear(); return true;
        // Escape takes the same way as a click on the button, ending in Unload().
        case 27: m_close->click(); return true;
        default: break;
        }
    }
    return TaskForm::eventFilter(o, e);
}

void FrmTool_KeyPad::Form_Unload(int*)
{
    // Presses after this leave the former field alone until SetFormMode names another.
    m_oField = nullptr;
}
