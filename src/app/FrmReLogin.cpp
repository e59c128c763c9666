/*
 * Lets another user log in over the running session. One press of the login button runs the
 * password check, the workstation check and the loading of the user values in that order, and
 * modMain::CurLoginID moves to the new id only when all three succeed. The first two are static
 * methods of FrmLogin, so both windows judge an id by the same rules. Form_Load resets the try
 * counter that btnOK_Click raises, and the event filter only selects text and moves the focus.
 */
#include "app/FrmReLogin.h"
#include "app/FrmLogin.h"
#include "app/frmMain.h"
#include "app/modMain.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

FrmReLogin::FrmReLogin(QWidget* parent)
    : TaskForm(QStringLiteral("FrmReLogin"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("다른 ID로 로그인"));
    auto* grid = new QGridLayout(this);
    auto* l0 = new QLabel(QStringLiteral("아이디:"), this);
    l0->setObjectName(QStringLiteral("Label1_0"));
    auto* l1 = new QLabel(QStringLiteral("암호:"), this);
    l1->setObjectName(QStringLiteral("Label1_1"));
    m_cmbUser = new QComboBox(this);
    m_cmbUser->setEditable(true);
    m_cmbUser->setInsertPolicy(QComboBox::NoInsert);
    FrmLogin::CapitalIds(m_cmbUser->lineEdit());
    m_txtPass = new QLineEdit(this);
    m_txtPass->setEchoMode(QLineEdit::Password);
    m_btnOK = new QPushButton(QStringLiteral("로그인"), this);
    m_btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    m_btnOK->setAutoDefault(false);
    m_btnClose->setAutoDefault(false);
    grid->addWidget(l0, 0, 0);
    grid->addWidget(m_cmbUser, 0, 1, 1, 2);
    grid->addWidget(l1, 1, 0);
    grid->addWidget(m_txtPass, 1, 1, 1, 2);
    grid->addWidget(m_btnOK, 2, 1);
    grid->addWidget(m_btnClose, 2, 2);
    // The filter sits on the combo box's inner line edit because that is the widget that gets the
    // focus and the keys while an id is typed.
    m_cmbUser->lineEdit()->installEventFilter(this);
    m_txtPass->installEventFilter(this);
    connect(m_btnOK, &QPushButton::clicked, this, &FrmReLogin::btnOK_Click);
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_txtPass, &QLineEdit::returnPressed, this, &FrmReLogin::btnOK_Click);
}

// The counter starts again at each load, so three tries are granted per opening. The current id is
// set after the list is filled, since LoadLoginIDs clears the box.
void FrmReLogin::Form_Load()
{
    m_attempts = 0;
    m_loggedIn = false;
    LoadLoginIDs();
    m_cmbUser->setCurrentText(modMain::CurLoginID);
}

void FrmReLogin::LoadLoginIDs()
{
    m_cmbUser->clear();
    const SqlResult q =
        modMySQL_Func::Query(QStringLiteral("SELECT loginid FROM local_user WHERE hidden = 0 AND loginid <> '' ORDER BY loginid"));
    for (const SqlRow& r : q.Rows())
        m_cmbUser->addItem(r.Text(0));
}

bool FrmReLogin::CheckPassword(const QString& loginId, const QString& password)
{
    return FrmLogin::CheckPassword(loginId, password);
}

// An empty id or the current user's own id returns before the counter is raised, so only attempts
// that reach the password check use up a try.
void FrmReLogin::btnOK_Click()
{
    // Trimmed and put in capitals before any comparison: " kim " becomes "KIM" and is then
    // recognised as the current user if CurLoginID is "KIM".
    const QString id = m_cmbUser->currentText().trimmed().toUpper();
    if (id.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("사용자 ID를 입력하세요."));
        m_cmbUser->setFocus();
        return;
    }
    if (id == modMain::CurLoginID) {
        modMsgBox::MsgInfo(QStringLiteral("현재 로그인한 사용자ID와 동일합니다."));
        m_cmbUser->setFocus();
        return;
    }
    ++m_attempts;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_loggedIn = CheckPassword(id, m_txtPass->text());
    QApplication::restoreOverrideCursor();
    if (m_loggedIn) {
        if (!FrmLogin::IsWorkstationAllowed(id)) {
            modMsgBox::MsgInfo(QStringLiteral("프로그램 실행이 허가되지 않은 시스템입니다."));
            m_loggedIn = false;
            return;
        }
        // The user values of the new id replace those of the previous user
        // only when the id is found with its site.
        if (!modMain::GetLoginUserInfo(id)) {
            modMsgBox::MsgInfo(QStringLiteral("[") + id + QStringLiteral("] 로그인 ID가 등록되어 있지 않습니다."));
            m_loggedIn = false;
            return;
        }
        // Set before the status bar and the user log are called, so whatever they read from it
        // already belongs to the new user.
        modMain::CurLoginID = id;
        if (frmMain* main = frmMain::Instance())
            main->DispLUserInfo();
        modMain_SQL_Trans::WriteUserLog(QStringLiteral("◈로그인"));
        modTindrel::ShowFloatNotice(QStringLiteral("새사용자로 로그인하였습니다."), 500);
        Unload();
        return;
    }
    // Reached only after a wrong password: tries 1 and 2 fall through to the mismatch message, try
    // 3 closes the window.
    if (m_attempts >= 3) {
        modMsgBox::MsgInfo(QStringLiteral("암호입력 제한 횟수를 초과하여, 로그인 화면이 닫힙니다."));
        Unload();
        return;
    }
    modMsgBox::MsgInfo(QStringLiteral("유저명과 암호가 일치하지 않습니다.\r\n\r\n존재하지 않는 유저명이거나,\r\n"
                                      "암호가 잘못 입력되었습니다.\r\n\r\n※최초 접속인 경우, 암호란을 비우고 엔터키를 치세요."));
    m_txtPass->setFocus();
}

bool FrmReLogin::eventFilter(QObject* o, QEvent* e)
{
    if (m_cmbUser && m_txtPass) {
        if (e->type() == QEvent::FocusIn && (o == m_txtPass || o == m_cmbUser->lineEdit())) {
            // Selecting waits for the next turn of the event loop: a mouse click delivers its
            // press after the focus event, and that press would clear a selection made here.
            if (auto* le = qobject_cast<QLineEdit*>(o))
                QTimer::singleShot(0, le, &QLineEdit::selectAll);
        } else if (e->type() == QEvent::KeyPress && o == m_cmbUser->lineEdit()) {
            auto* ke = static_cast<QKeyEvent*>(e);
            // Enter and Right go on to the next control and Left goes back. Returning true keeps
            // the key from the line edit, so these arrows do not move the text cursor in the id
            // box.
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter || ke->key() == Qt::Key_Right) {
                focusNextChild();
                return true;
            }
            if (ke->key() == Qt::Key_Left) {
                focusPreviousChild();
                return true;
            }
        }
    }
    return TaskForm::eventFilter(o, e);
}
