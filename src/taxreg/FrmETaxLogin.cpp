/*
 * Checks a password against the tax hub account of the current site's business number and, on a
 * match, puts that number in modMain::ETaxLoginID and closes. Form_Load sets m_sCompSN and the
 * remembered password, on which the button handlers then work; sign-in, sign-up and password
 * change all pass numberGuard first. Wrong passwords at sign-in and at a change of firm data share
 * the counter m_nFail, which closes the dialog at the third. Form_Unload stores or clears the
 * remembered password.
 */
#include "taxreg/FrmETaxLogin.h"

#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "core/util/modVerifyRule.h"
#include "documents/TaxHub.h"
#include "taxreg/FrmETaxPwdCng.h"
#include "taxreg/HubAccount.h"
#include "ui/controls/HCText.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kThird = QStringLiteral("암호가 연속3번 일치하지 않아 창이 닫힙니다.");
}

FrmETaxLogin::FrmETaxLogin(QWidget* parent) : TaskForm(QStringLiteral("FrmETaxLogin"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("전자세금계산서 로그인"));
    m_txtInput = new QLineEdit(this);
    m_txtInput->setObjectName(QStringLiteral("txtInput"));
    m_txtInput->setEchoMode(QLineEdit::Password);
    m_chkSave = new QCheckBox(QStringLiteral("저장"), this);
    m_chkSave->setObjectName(QStringLiteral("chkSave"));
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // An auto-default button in a dialog can be pressed by Enter. Enter in the password box is
        // connected to m_btnOK below, so the buttons must not react to it on their own.
        b->setAutoDefault(false);
        return b;
    };
    m_btnOK = button("btnOK", QStringLiteral("확인(&O)"));
    m_btnCancel = button("btnCancel", QStringLiteral("닫기(&C)"));
    m_btnRegist = button("btnRegist", QStringLiteral("지금가입"));
    m_btnCngPwd = button("btnCngPwd", QStringLiteral("암호설정"));
    m_btnHelp = button("btnHelp", QStringLiteral("전자세금계산서 도움말 보기"));

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("암호:"), this), 0, 0);
    g->addWidget(m_txtInput, 0, 1);
    g->addWidget(m_chkSave, 0, 2);
    g->addWidget(m_btnOK, 1, 1);
    g->addWidget(m_btnCancel, 1, 2);
    g->addWidget(m_btnRegist, 2, 0);
    g->addWidget(m_btnCngPwd, 2, 1);
    g->addWidget(m_btnHelp, 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("- [지금가입]버튼을 눌러서 [전자 세금계산서] 사용등록/신청을 하세요."), this), 4, 0, 1, 3);

    connect(m_btnOK, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnRegist, &QPushButton::clicked, this, Slot("btnRegist_Click", [this] { btnRegist_Click(); }));
    connect(m_btnCngPwd, &QPushButton::clicked, this, Slot("btnCngPwd_Click", [this] { btnCngPwd_Click(); }));
    connect(m_btnHelp, &QPushButton::clicked, this, Slot("btnHelp_Click", [this] { btnHelp_Click(); }));
    // Goes through the button rather than calling btnOK_Click, so Enter takes the same Slot
    // wrapper as a mouse click and does nothing while the button is disabled.
    connect(m_txtInput, &QLineEdit::returnPressed, this, [this] { m_btnOK->click(); });
}

void FrmETaxLogin::Form_Load()
{
    // An open hub connection is kept; one that failed is tried again.
    TaxHub::Open();
    modMain::InitFormLook(this, true);
    m_sCompSN = HubAccount::SiteNumber(modMain::CurSiteCode);
    m_sSavedPwd = HubAccount::Remembered();
    m_txtInput->setText(m_sSavedPwd);
    // Ticked only when a password was remembered, so closing the dialog untouched leaves the
    // stored state as it was.
    m_chkSave->setChecked(!m_txtInput->text().isEmpty());
    m_nFail = 0;
}

void FrmETaxLogin::Form_Unload(int*)
{
    // A ticked box writes only when the text differs from what was loaded; an unticked one stores
    // an empty password, which Form_Load shows next time as an empty field and no tick.
    if (m_chkSave->isChecked()) {
        if (m_txtInput->text() != m_sSavedPwd)
            HubAccount::Remember(m_txtInput->text());
    } else {
        HubAccount::Remember(QString());
    }
}

void FrmETaxLogin::openSiteEditor()
{
    // The cast gives null both when no form is made and when the form is not a MasterEditorForm,
    // so one test covers both.
    auto* ed = qobject_cast<MasterEditorForm*>(FormRegistry::Make(QStringLiteral("FrmOffice_save")));
    if (!ed) {
        modMsgBox::MsgInfo(QStringLiteral("사업장 등록 화면이 아직 준비되지 않았습니다."));
        return;
    }
    // This dialog is passed as the caller; SyncUpdateBPlace is where it takes over a changed
    // business number.
    ed->SetFormMode(2, this, QString::number(modMain::CurSiteCode));
    modFrmCtrl::MoveFormByCtrl(ed, m_btnHelp, 2, 3);
    ed->ShowModal(this);
    ed->Unload();
}

// Returns false even if the user has just entered the number in the editor: the button has to be
// pressed again, and then works with the new m_sCompSN.
bool FrmETaxLogin::numberGuard()
{
    if (!m_sCompSN.trimmed().isEmpty())
        return true;
    modMsgBox::MsgInfo(QStringLiteral("사용자의 사업자 등록번호가 입력되어 있지 않습니다.\r\n먼저 사업자 등록번호를 입력하세요."));
    openSiteEditor();
    return false;
}

bool FrmETaxLogin::accountGuard()
{
    // Below 0 the lookup failed, and the guard stops without a message of its own; 0 means no
    // account, and anything above passes.
    const int n = HubAccount::Exists(m_sCompSN);
    if (n < 0)
        return false;
    if (n == 0) {
        modMsgBox::MsgInfo(QStringLiteral("가입되지 않은 사업자번호 입니다.(") + m_sCompSN +
                           QStringLiteral(")\r\n\r\n먼저 [지금가입]버튼을 눌러 가입해 주시기 바랍니다."));
        return false;
    }
    return true;
}

// Counts one wrong password. The first and second return false and leave the message to the
// caller; the third shows its own, unloads the dialog and returns true, after which the caller
// should do nothing more.
bool FrmETaxLogin::failed()
{
    if (++m_nFail < 3)
        return false;
    modMsgBox::MsgInfo(kThird);
    Unload();
    return true;
}

void FrmETaxLogin::btnOK_Click()
{
    if (!numberGuard())
        return;
    if (m_txtInput->text().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("암호를 입력하세요."));
        m_txtInput->setFocus();
        return;
    }
    switch (HubAccount::Check(m_sCompSN, m_txtInput->text())) {
    case HubAccount::Outcome::Match:
        // Set before Unload, so the number is in place by the time the dialog has closed.
        modMain::ETaxLoginID = m_sCompSN;
        Unload();
        return;
    // A check that could not be made is not a wrong password and does not count towards the three.
    case HubAccount::Outcome::Failed:
        return;
    case HubAccount::Outcome::NoAccount:
        // Called for its message only. It asks the hub again, so the user is told to sign up only
        // if the account is still missing.
        accountGuard();
        return;
    case HubAccount::Outcome::NoPassword:
        modMsgBox::MsgInfo(QStringLiteral("암호가 설정되지 않은 사업자번호 입니다.(") + m_sCompSN +
                           QStringLiteral(")\r\n\r\n전자세금계산서 관리자에게 암호 설정을 요청해 주시기 바랍니다."));
        return;
    case HubAccount::Outcome::Wrong:
        if (!failed())
            modMsgBox::MsgInfo(QStringLiteral("암호가 일치하지 않습니다. 사업자번호:") + m_sCompSN);
        return;
    }
}

void FrmETaxLogin::btnRegist_Click()
{
    if (!numberGuard())
        return;
    // A malformed number is a warning, not a refusal: the question appears only when the check
    // fails, Yes carries on, and any other answer opens the site editor and ends the sign-up.
    if (!modVerifyRule::BizNo_Check(m_sCompSN) &&
        modMsgBox::MsgYesNo(QStringLiteral("사용자의 사업자등록번호(") + m_sCompSN +
                                QStringLiteral(")가 올바른 형식이 아닙니다.\r\n그래도, 등록하시겠습니까?"),
                            {}, false) != modMsgBox::AnsYes) {
        openSiteEditor();
        return;
    }
    const int exists = HubAccount::Exists(m_sCompSN);
    if (exists < 0)
        return;
    if (exists == 0) {
        // For a new account the password box holds the password to be set; for an existing one,
        // below, it must match the account's.
        if (m_txtInput->text().isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("가입할 암호를 [암호]칸에 입력하세요.\r\n\r\n암호 없이는 가입할 수 없습니다."));
            m_txtInput->setFocus();
            return;
        }
        if (modMsgBox::MsgYesNo(QStringLiteral("사업자 번호(") + m_sCompSN +
                                    QStringLiteral(")로 가입하시겠습니까?\r\n\r\n사업자 정보가 변경시,\r\n\r\n"
                                                   "다시 [지금가입]버튼을 눌러 정보수정을 하시면 됩니다.\r\n\r\n"
                                                   "※2개이상의 사업장은 지원되지 않습니다.(하나만 지원됩니다.)"),
                                {}, false) != modMsgBox::AnsYes)
            return;
    } else {
        if (modMsgBox::MsgYesNo(QStringLiteral("이미 가입된 사업자 번호입니다.(") + m_sCompSN +
                                    QStringLiteral(")\r\n사업자 정보(업태,종목,주소등)을 수정하시겠습니까?"),
                                {}, false) != modMsgBox::AnsYes)
            return;
        const HubAccount::Outcome o = HubAccount::Check(m_sCompSN, m_txtInput->text());
        if (o == HubAccount::Outcome::Failed)
            return;
        // Wrong, NoPassword and NoAccount all land here and count as a failed try; only Failed has
        // been let out above.
        if (o != HubAccount::Outcome::Match) {
            if (!failed())
                modMsgBox::MsgInfo(QStringLiteral("암호가 일치하지 않아 사업자 정보를 수정할 수 없습니다. 사업자번호: ") + m_sCompSN);
            return;
        }
    }
    HubAccount::Firm firm;
    if (!HubAccount::ReadFirm(m_sCompSN, &firm)) {
        modMsgBox::MsgInfo(QStringLiteral("사업자정보를 가져오는중 오류가 발생했습니다."));
        return;
    }
    // The lookup made before the questions decides the path: 0 signs up with the typed password,
    // otherwise only the firm data is passed on.
    const SqlResult r = exists == 0 ? HubAccount::SignUp(firm, m_txtInput->text()) : HubAccount::Update(firm);
    // A statement that ran but changed no row is reported like an error, so updating with
    // identical data shows this message too.
    if (!r || r.NoChange()) {
        modMsgBox::MsgInfo(QStringLiteral("수정된 내용이 없거나, 가입도중 오류가 발생했습니다."));
    } else if (exists == 0) {
        modMsgBox::MsgInfo(QStringLiteral("가입이 완료 되었습니다.\r\n\r\n입력하신 암호로 로그인 하세요."));
    } else {
        modMsgBox::MsgInfo(QStringLiteral("전자세금계산서의 공급자 정보가 수정되었습니다."));
    }
}

void FrmETaxLogin::btnCngPwd_Click()
{
    if (!numberGuard() || !accountGuard())
        return;
    auto* f = new FrmETaxPwdCng;
    f->Load();
    // Set after Load and before ShowModal, so the number is there before the user can press
    // anything in the password dialog.
    f->m_sCompSN = m_sCompSN;
    f->ShowModal(this);
    f->Unload();
}

QString FrmETaxLogin::HelpText()
{
    const char* lines[] = {"    전자세금계산서 사용방법",
                           "",
                           "1.사용자정보등록",
                           "-[지금가입]버튼을 눌러서 [사업자정보]등록및 비밀번호를 설정합니다.",
                           "-비밀번호는 사업자정보 수정시 사용됩니다.",
                           "",
                           "2.도장등록",
                           "-계산서발행화면의 [E-TAX도장이미지]버튼을 눌러서 도장이미지를 등록합니다.",
                           "-도장이미지 등록방법은 [E-TAX도장이미지]버튼을 누르면 나옵니다.",
                           "-도장이미지 등록시 먼저 로그인을 해야합니다.",
                           "-도장이미지의 용량은 1MB이내여야 합니다.",
                           "",
                           "3.세금계산서 전송",
                           "-[E-TAX]버튼을 누르면 계산서 내용이 상대방 E메일로 전송됩니다.",
                           "-공급받는자 정보에 E메일 정보가 없으면 노르할소프트 홈페이지로 전송되며",
                           "노르할소프트 홈페이지 상단 [세금계산서발행]메뉴를 방문하여 출력합니다.",
                           "",
                           nullptr};
    QString t = QStringLiteral("\r\n");
    // Stops at the nullptr that closes the array, so new lines of text must go in before it.
    for (int i = 0; lines[i]; ++i) {
        const QString l = QString::fromUtf8(lines[i]);
        // Text lines are indented by three spaces, while an empty entry becomes a bare line break.
        t += (l.isEmpty() ? QString() : QStringLiteral("   ") + l) + QStringLiteral("\r\n");
    }
    return t + QStringLiteral("   전자세금계산서 관련문의:") + HubAccount::SupportTel() + QStringLiteral("\r\n");
}

void FrmETaxLogin::btnHelp_Click() { modMsgBox::MsgInfo(HelpText()); }

void FrmETaxLogin::SyncUpdateBPlace(MasterEditorForm* frm, int eUpdateMode)
{
    // Mode 2 is the mode openSiteEditor opens the editor with. Any other mode, a null form or a
    // missing field 6 leaves the number as it was.
    if (eUpdateMode == 2 && frm && frm->htField(6))
        m_sCompSN = frm->htField(6)->Text();
}
