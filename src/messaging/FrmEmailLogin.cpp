#include "messaging/FrmEmailLogin.h"

#include "core/util/AppEnv.h"
#include "core/util/DesktopOpener.h"
#include "core/util/SecretStore.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "messaging/FrmSendMail.h"
#include "messaging/HttpPost.h"
#include "messaging/MailSetup.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/modMainLook.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kConfig = QStringLiteral("Config");
const QString kPwd = QStringLiteral("email_passwd");

QString setting(const QString& key, const QString& def = {})
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), kConfig, key, def);
}
void store(const QString& key, const QString& v) { VbSettings::SaveSetting(AppEnv::AppTitle(), kConfig, key, v); }

QString rememberedPassword()
{
    QString pw;
    if (SecretStore::Read(AppEnv::AppTitle(), kPwd, &pw) == SecretStore::Status::Ok)
        return pw;
    // One left in the settings store in the clear moves to the credential store.
    pw = setting(kPwd);
    if (!pw.isEmpty() && SecretStore::Write(AppEnv::AppTitle(), kPwd, pw) == SecretStore::Status::Ok)
        VbSettings::DeleteSetting(AppEnv::AppTitle(), kConfig, kPwd);
    return pw;
}

void remember(const QString& pw)
{
    if (pw.isEmpty())
        SecretStore::Remove(AppEnv::AppTitle(), kPwd);
    else
        SecretStore::Write(AppEnv::AppTitle(), kPwd, pw);
    VbSettings::DeleteSetting(AppEnv::AppTitle(), kConfig, kPwd);
}
}

FrmEmailLogin::FrmEmailLogin(QWidget* parent) : TaskForm(QStringLiteral("FrmEmailLogin"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("e메일 발송 서비스 로그인"));
    auto* root = new QVBoxLayout(this);
    const QString tel = MailSetup::LoadMaker().supportTel;
    // Without a support number there is no one to ask: the lines stay out.
    if (!tel.trimmed().isEmpty()) {
        root->addWidget(new QLabel(QStringLiteral("e메일 발송 서비스 도입 문의"), this));
        root->addWidget(new QLabel(QStringLiteral("노르할소프트 고객지원실 : ") + tel, this));
    }
    auto* form = new QFormLayout;
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("아이디:"), txtUserID);
    form->addRow(QString(), new QLabel(QStringLiteral("( 통합 포인트를 충전한 ID를 입력 )"), this));
    form->addRow(QStringLiteral("암호:"), txtPassword);
    chkpwdSave = new QCheckBox(QStringLiteral("암호 저장"), this);
    chkpwdSave->setObjectName(QStringLiteral("chkpwdSave"));
    form->addRow(QString(), chkpwdSave);
    root->addLayout(form);
    for (const QString& n : {QStringLiteral("● 2010.12.21부터 포인트 제도가 변경되었습니다. 이제부터 통합포인트로 편리하게  여러 서비스를 이용하실 수 있습니다. "
                                            "(구 포인트는 통합포인트로 전환하셔야 합니다.") +
                                 (tel.trimmed().isEmpty() ? QString() : QStringLiteral(" 문의: ") + tel) + QLatin1Char(')'),
                             QStringLiteral("● 포인트 충전후 사용가능합니다. (C/S제품 사용자는 무료사용)"),
                             QStringLiteral("● C/S제품(벼루솔CS,새결공정CS등) 사용자는 무료로 사용가능합니다.")}) {
        auto* l = new QLabel(n, this);
        l->setWordWrap(true);
        root->addWidget(l);
    }
    auto* bar = new QHBoxLayout;
    btnCharge = FormKit::Button(this, QStringLiteral("이용 요금 안내"), "btnCharge");
    btnPointCharge = FormKit::Button(this, QStringLiteral("포인트 충전"), "btnPointCharge");
    cmdOK = FormKit::Button(this, QStringLiteral("로그인(&O)"), "cmdOK");
    cmdCancel = FormKit::Button(this, QStringLiteral("닫기"), "cmdCancel");
    for (QPushButton* b : {btnCharge, btnPointCharge})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(cmdOK);
    bar->addWidget(cmdCancel);
    root->addLayout(bar);

    connect(cmdOK, &QPushButton::clicked, this, Slot("cmdOK_Click", [this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    connect(txtPassword, &QLineEdit::returnPressed, this, Slot("cmdOK_Click", [this] { cmdOK_Click(); }));
    connect(chkpwdSave, &QCheckBox::clicked, this, Slot("chkpwdSave_Click", [this] { chkpwdSave_Click(); }));
    connect(txtUserID, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (isVisible() && !m_loading)
            store(QStringLiteral("email_userid"), t);
    });
    connect(txtPassword, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (isVisible() && !m_loading && chkpwdSave->isChecked())
            remember(t);
    });
    connect(btnCharge, &QPushButton::clicked, this, Slot("btnCharge_Click", [this] {
                openPage(QStringLiteral("이용요금 안내 페이지로 이동하시겠습니까?"), QStringLiteral("/html/byeorusol/buyservice2.php"));
            }));
    connect(btnPointCharge, &QPushButton::clicked, this, Slot("btnPointCharge_Click", [this] {
                openPage(QStringLiteral("포인트 충전을 위한 웹페이지로 이동하시겠습니까?"), QStringLiteral("/html/byeorusol/pointbuynow.php"));
            }));
}

void FrmEmailLogin::Form_Load()
{
    m_loading = true;
    modMain::InitFormLook(this, true);
    txtUserID->setText(setting(QStringLiteral("email_userid")));
    chkpwdSave->setChecked(VbVal(setting(QStringLiteral("email_passwdsave"), QStringLiteral("0"))) != 0);
    if (chkpwdSave->isChecked())
        txtPassword->setText(rememberedPassword());
    if (!txtUserID->text().isEmpty())
        txtUserID->setFocusPolicy(Qt::ClickFocus);
    m_loading = false;
}

void FrmEmailLogin::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    Form_Activate();
}

void FrmEmailLogin::Form_Activate()
{
    m_loading = true;
    if (chkpwdSave->isChecked()) {
        const QString pw = rememberedPassword();
        if (!pw.isEmpty())
            txtPassword->setText(pw);
    } else {
        txtPassword->clear();
    }
    m_loading = false;
    if (!txtUserID->text().isEmpty())
        txtPassword->setFocus();
}

void FrmEmailLogin::Form_Unload(int*)
{
    if (TaskForm* f = FormRegistry::Find(QStringLiteral("FrmSendMail")))
        if (auto* mail = qobject_cast<FrmSendMail*>(f))
            mail->EMAILDBClose();
}

void FrmEmailLogin::chkpwdSave_Click()
{
    if (!isVisible())
        return;
    store(QStringLiteral("email_passwdsave"), chkpwdSave->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    remember(chkpwdSave->isChecked() ? txtPassword->text() : QString());
}

void FrmEmailLogin::openPage(const QString& question, const QString& path)
{
    const QString web = MailSetup::LoadMaker().webServer;
    if (web.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("웹서버 주소가 설정되지 않았습니다."));
        return;
    }
    if (modMsgBox::MsgYesNo(question) == modMsgBox::AnsYes)
        DesktopOpener::Open(web + path);
}

QString FrmEmailLogin::priv_CheckMemberID(const QString& id, const QString& password)
{
    const QString url = MailSetup::LoadMaker().memberCheckUrl;
    if (url.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("e메일 발송 서비스의 회원 확인 주소가 설정되지 않았습니다."));
        return {};
    }
    const HttpPost::Answer a = HttpPost::Send(url, {{QStringLiteral("id"), id}, {QStringLiteral("password"), password}}, {});
    if (!a.ok) {
        modMsgBox::MsgInfo(QStringLiteral("e메일 발송 서비스에 접속할 수 없습니다.\r\n\r\n") + a.error);
        return {};
    }
    const QJsonObject o = QJsonDocument::fromJson(a.body).object();
    if (a.status != 200 || o.value(QStringLiteral("result")).toString() != QLatin1String("ok"))
        return {};
    const QString company = o.value(QStringLiteral("company")).toString().trimmed();
    const QString name = o.value(QStringLiteral("name")).toString().trimmed();
    if (!company.isEmpty())
        return company;
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

void FrmEmailLogin::cmdOK_Click()
{
    const QString name = priv_CheckMemberID(txtUserID->text(), txtPassword->text());
    if (name.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("ID 또는 비밀번호가 맞지 않습니다.\r\n확인후 다시 시도하여 주시기 바랍니다."));
        txtPassword->setFocus();
        return;
    }
    FrmSendMail::g_sEmailUserID = txtUserID->text();
    FrmSendMail::g_sEmailUserName = name;
    Hide();
    auto* mail = new FrmSendMail;
    mail->Load();
    mail->ShowModal();
    if (mail->IsLoaded())
        mail->Unload();
}
