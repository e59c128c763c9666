/*
 * Lets the user settle the points of one payment and keeps the remaining balance on screen up to
 * date. Form_Load resets every figure. After that, a change in either point box runs DispLeftPT,
 * and a typed rate goes through txtPtPct_Change, which works out the earned points from
 * m_fRecvMoney first. btnOK_Click checks the figures, copies them to m_AddPoint and m_UsePoint and
 * may store a new point rate for the whole system. The m_ready flag keeps the change handlers
 * quiet while the form fills itself.
 */
#include "masters/FrmRecvPoint.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCText.h"
#include "ui/grid/modMainLook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Turns the stored fraction into percent text, 0.05 into "5". Twelve significant digits drop the
// binary rounding noise: 0.07 * 100 is 7.000000000000001 as a double but shows as "7".
QString rateText(double rate) { return QString::number(rate * 100, 'g', 12); }
}

FrmRecvPoint::FrmRecvPoint(QWidget* parent) : TaskForm(QStringLiteral("FrmRecvPoint"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("포인트"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_pnlPrev = new QLabel(this);
    m_pnlPrev->setObjectName(QStringLiteral("pnlPrev"));
    m_pnlLast = new QLabel(this);
    m_pnlLast->setObjectName(QStringLiteral("pnlLast"));
    for (QLabel* l : {m_pnlPrev, m_pnlLast}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    m_earned = new HCText(this);
    m_earned->setObjectName(QStringLiteral("htField0"));
    m_used = new HCText(this);
    m_used->setObjectName(QStringLiteral("htField1"));
    for (HCText* t : {m_earned, m_used}) {
        t->SetAcceptType(1);
        t->SetShowSeparate(true);
    }
    m_txtPtPct = new QLineEdit(this);
    m_txtPtPct->setObjectName(QStringLiteral("txtPtPct"));
    const int chars = fontMetrics().averageCharWidth();
    m_txtPtPct->setFixedWidth(chars * 6);
    for (QWidget* w : {static_cast<QWidget*>(m_pnlPrev), static_cast<QWidget*>(m_pnlLast),
                       static_cast<QWidget*>(m_earned), static_cast<QWidget*>(m_used)})
        w->setMinimumWidth(chars * 16);
    grid->addWidget(new QLabel(QStringLiteral("이전 포인트:"), this), 0, 0);
    grid->addWidget(m_pnlPrev, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("적립 포인트:"), this), 1, 0);
    grid->addWidget(m_earned, 1, 1);
    auto* rate = new QHBoxLayout;
    rate->addWidget(new QLabel(QStringLiteral("(입금액의"), this));
    rate->addWidget(m_txtPtPct);
    rate->addWidget(new QLabel(QStringLiteral("%적립)"), this));
    grid->addLayout(rate, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("사용 포인트:"), this), 2, 0);
    grid->addWidget(m_used, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("잔여 포인트:"), this), 3, 0);
    grid->addWidget(m_pnlLast, 3, 1);
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnOK = new QPushButton(QStringLiteral("확인 &O"), this);
    m_btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    for (QPushButton* b : {m_btnOK, m_btnClose}) {
        // Qt would otherwise let Enter in an edit field of a dialog press one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    // textChanged also fires when the program sets the text, so the remaining points follow a
    // caller's SetText as well as typing. Until m_ready is set, the handler does nothing.
    connect(m_earned->txtBox(), &QLineEdit::textChanged, this, [this] {
        if (m_ready)
            Guarded("htField_Change", [this] { DispLeftPT(); });
    });
    connect(m_used->txtBox(), &QLineEdit::textChanged, this, [this] {
        if (m_ready)
            Guarded("htField_Change", [this] { DispLeftPT(); });
    });
    // textEdited fires for typing only. Setting the rate in Form_Load therefore does not recompute
    // the earned points and overwrite them.
    connect(m_txtPtPct, &QLineEdit::textEdited, this, Slot("txtPtPct_Change", [this] { txtPtPct_Change(); }));
    connect(m_btnOK, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    // Closing clears m_bOk but leaves m_AddPoint and m_UsePoint as they were, so a caller has to
    // test m_bOk before reading them.
    connect(m_btnClose, &QPushButton::clicked, this, [this] {
        m_bOk = false;
        Hide();
    });
}

void FrmRecvPoint::Form_Load()
{
    modMain::InitFormLook(this, true);
    // Held false during the resets, because each SetText below could otherwise run DispLeftPT on
    // half-filled fields.
    m_ready = false;
    m_pnlPrev->setText(QStringLiteral("0 "));
    m_pnlLast->setText(QStringLiteral("0 "));
    m_earned->SetText(QStringLiteral("0"));
    m_used->SetText(QStringLiteral("0"));
    // Figures set before this method runs are lost, so a caller has to fill them in after the
    // load.
    m_fRecvMoney = 0;
    m_bOk = false;
    m_AddPoint = m_UsePoint = 0;
    m_txtPtPct->setText(rateText(modMain::PointRate));
    m_ready = true;
}

void FrmRecvPoint::DispLeftPT()
{
    // The previous points are read back from the panel's display text, so the group commas and the
    // trailing blank come off first. "12,000 " with 500 earned and 2000 used leaves 10500.
    const double left = VbVal(m_pnlPrev->text().remove(QLatin1Char(',')).trimmed()) + VbVal(m_earned->Text()) -
                        VbVal(m_used->Text());
    m_pnlLast->setText(modBasic::FormatDecNum(left, modMain::AmountDecimals, true, true) + QLatin1Char(' '));
}

// Replaces whatever stands in the earned box, also a figure typed there by hand. With m_fRecvMoney
// at 0 the result is 0 at any rate.
void FrmRecvPoint::txtPtPct_Change()
{
    // The points earned follow the rate, unrounded (5 % of 12345 is 617.25).
    m_earned->SetText(QString::number(VbVal(m_txtPtPct->text()) / 100.0 * m_fRecvMoney, 'g', 15));
    DispLeftPT();
}

bool FrmRecvPoint::btnOK_Click()
{
    const double prev = VbVal(m_pnlPrev->text().remove(QLatin1Char(',')).trimmed());
    const double earned = VbVal(m_earned->Text()), used = VbVal(m_used->Text());
    // Points never go below zero: neither typed nor as what remains.
    if (earned < 0 || used < 0) {
        modMsgBox::MsgInfo(QStringLiteral("적립 포인트와 사용 포인트는 0보다 작을 수 없습니다."));
        return false;
    }
    // Points earned now may be spent at once. With 1000 previous and 100 earned, 1100 used passes
    // and leaves 0, while 1101 is refused.
    if (prev + earned - used < 0) {
        modMsgBox::MsgInfo(QStringLiteral("사용 포인트가 사용할 수 있는 포인트(이전 포인트 + 적립 포인트)보다 많습니다."));
        m_used->txtBox()->setFocus();
        return false;
    }
    // Reached only when both checks have passed; a refusal leaves the result members untouched.
    // Trouble with storing the rate below does not take the acceptance back.
    m_bOk = true;
    m_AddPoint = earned;
    m_UsePoint = used;
    const QString typed = m_txtPtPct->text().trimmed();
    if (VbVal(typed) != modMain::PointRate * 100) {
        const bool stored = CommonOptions::Set(CommonOptions::PointRate, QString::number(VbVal(typed), 'g', 12));
        if (!stored)
            modMsgBox::MsgInfo(QStringLiteral("변경된 포인트율(") + typed + QStringLiteral("%) 저장도중 오류가 발생했습니다."));
        // The rate in memory comes from the option read back, not from the typed text, and returns
        // to a fraction: 5 becomes 0.05.
        modMain::PointRate = VbVal(CommonOptions::Get(CommonOptions::PointRate)) / 100.0;
        if (stored)
            modMsgBox::MsgInfo(QStringLiteral("포인트율이 ") + typed +
                               QStringLiteral("%로 변경되었습니다.\r\n이미 로그인한 사용자들에게 적용이 되지 않으므로\r\n"
                                              "모든 사용자들이 종료후 다시 시작하길 권장합니다."));
    }
    // The form is only hidden, so the caller can still read the result members.
    Hide();
    return true;
}
