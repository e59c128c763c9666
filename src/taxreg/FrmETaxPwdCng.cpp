/*
 * Replaces a firm's hub password once the present one has been confirmed against the hub.
 * Form_Load clears the account number and the failure count, so the opener must set m_sCompSN
 * after it has run. btnOK_Click then has HubAccount check the present password, tests the new one
 * locally and stores it only when every test has passed. Wrong entries add up in m_nFail from one
 * press of OK to the next, and the third closes the window.
 */
#include "taxreg/FrmETaxPwdCng.h"

#include "core/util/modMsgBox.h"
#include "taxreg/HubAccount.h"
#include "ui/grid/modMainLook.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

FrmETaxPwdCng::FrmETaxPwdCng(QWidget* parent) : TaskForm(QStringLiteral("FrmETaxPwdCng"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("전자세금계산서 암호변경"));
    auto* g = new QGridLayout(this);
    const QString labels[3] = {QStringLiteral("이전 암호:"), QStringLiteral("새 암호:"), QStringLiteral("암호확인:")};
    for (int i = 0; i < 3; ++i) {
        m_txt[i] = new QLineEdit(this);
        m_txt[i]->setObjectName(QStringLiteral("txtInput%1").arg(i));
        m_txt[i]->setEchoMode(QLineEdit::Password);
        g->addWidget(new QLabel(labels[i], this), i, 0);
        g->addWidget(m_txt[i], i, 1, 1, 2);
    }
    m_btnOK = new QPushButton(QStringLiteral("확인(&O)"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel = new QPushButton(QStringLiteral("닫기(&C)"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // An auto-default button in a dialog would take Enter for itself, while here Enter has to move
    // from box to box.
    for (QPushButton* b : {m_btnOK, m_btnCancel})
        b->setAutoDefault(false);
    g->addWidget(m_btnOK, 3, 1);
    g->addWidget(m_btnCancel, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("- 처음 가입자는 암호가 없습니다."), this), 4, 0, 1, 3);
    // Enter moves on; the text of a box that takes the focus is selected.
    SetKeyToTab(true);
    for (QLineEdit* t : m_txt)
        connect(qApp, &QApplication::focusChanged, t, [t](QWidget*, QWidget* now) {
            // The selection waits for the event loop: a mouse click that brings the focus also
            // places the cursor, which would undo a selection made at once.
            if (now == t)
                QTimer::singleShot(0, t, &QLineEdit::selectAll);
        });
    connect(m_btnOK, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmETaxPwdCng::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_sCompSN.clear();
    m_nFail = 0;
}

void FrmETaxPwdCng::btnOK_Click()
{
    const QString present = m_txt[0]->text(), fresh = m_txt[1]->text(), again = m_txt[2]->text();
    // The present password is checked before the new one is looked at. Outcome::Failed ends the
    // attempt with the boxes untouched and does not count as a wrong password.
    const HubAccount::Outcome o = HubAccount::Check(m_sCompSN, present);
    if (o == HubAccount::Outcome::Failed)
        return;
    // An account without a password is not opened by an empty one: anyone
    // who knows the firm's public number could take it over. The hub's
    // administrator sets its first password.
    if (o == HubAccount::Outcome::NoPassword) {
        modMsgBox::MsgInfo(QStringLiteral("암호가 설정되지 않은 사업자번호 입니다.(") + m_sCompSN +
                           QStringLiteral(")\r\n\r\n전자세금계산서 관리자에게 암호 설정을 요청해 주시기 바랍니다."));
        Unload();
        return;
    }
    if (o != HubAccount::Outcome::Match) {
        if (++m_nFail >= 3) {
            modMsgBox::MsgInfo(QStringLiteral("이전암호가 연속3번 일치하지 않아 창이 닫힙니다."));
            Unload();
            return;
        }
        modMsgBox::MsgInfo(QStringLiteral("이전암호가 일치하지 않습니다. 사업자번호:") + m_sCompSN);
        m_txt[0]->setFocus();
        return;
    }
    if (fresh == present) {
        modMsgBox::MsgInfo(QStringLiteral("이전암호와 새암호가 똑같습니다."));
        m_txt[1]->setFocus();
        return;
    }
    if (fresh != again) {
        modMsgBox::MsgInfo(QStringLiteral("새암호와 암호확인이 일치하지 않습니다."));
        m_txt[1]->setFocus();
        return;
    }
    // Two empty boxes are equal and differ from a non-empty present password, so they pass both
    // tests above: with present "a1", new "" and again "", only this test stops the change.
    if (fresh.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("새암호를 입력하세요. 빈 암호는 사용할 수 없습니다."));
        m_txt[1]->setFocus();
        return;
    }
    // A statement that succeeds but touches no row has changed no account, so it is reported as an
    // error and the window stays open.
    const SqlResult r = HubAccount::SetPassword(m_sCompSN, fresh);
    if (r.Ok() && r.Affected() > 0) {
        modTindrel::ShowFloatNotice(QStringLiteral("암호가 변경되었습니다."), 500);
        Unload();
    } else {
        modMsgBox::MsgInfo(QStringLiteral("암호저장도중 오류가 발생했습니다."));
    }
}
