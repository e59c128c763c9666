#include "messaging/FrmSendMail.h"

#include "core/db/cMySQL.h"
#include "core/db/modMyServerInfo.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/DesktopOpener.h"
#include "core/util/modHostInfo.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "messaging/FrmSendWebMail.h"
#include "messaging/modEMail_CDO.h"
#include "print/PreviewMail.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modMainLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr qint64 kMaxAttach = 1000000;

void plainBox(const QString& text) { modMsgBox::ShowBox(text, QString(), modMsgBox::StyleOkOnly); }

QString quoted(const QString& name, const QString& addr) { return QLatin1Char('"') + name + QStringLiteral("\" <") + addr + QLatin1Char('>'); }
}

FrmSendMail::FrmSendMail(QWidget* parent) : TaskForm(QStringLiteral("FrmSendMail"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("EMail 전송 v2"));
    auto* root = new QVBoxLayout(this);
    LabName = new QLabel(this);
    LabName->setObjectName(QStringLiteral("LabName"));
    root->addWidget(LabName);
    m_pages = new QStackedWidget(this);
    root->addWidget(m_pages, 1);

    auto* compose = new QWidget(m_pages);
    auto* form = new QFormLayout(compose);
    auto line = [&](QLineEdit*& e, const char* name, const char* label) {
        e = new QLineEdit(compose);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(QString::fromUtf8(label), e);
    };
    line(TxtSendName, "TxtSendName", "보내는 사람 명 :");
    TxtSendMail = new QLineEdit(compose);
    TxtSendMail->setObjectName(QStringLiteral("TxtSendMail"));
    TxtSendMail->setReadOnly(true);
    auto* sendRow = new QHBoxLayout;
    sendRow->addWidget(TxtSendMail, 1);
    sendRow->addWidget(new QLabel(QStringLiteral("※ 보내는 메일 변경불가"), compose));
    form->addRow(QStringLiteral("보내는 사람 메일 :"), sendRow);
    line(TxtReceName, "TxtReceName", "받는 사람 명 :");
    line(TxtRecMail, "TxtRecMail", "받는 사람 메일 :");
    line(TxtSubject, "TxtSubject", "제목 :");
    TxtDetail = new QPlainTextEdit(compose);
    TxtDetail->setObjectName(QStringLiteral("TxtDetail"));
    form->addRow(QStringLiteral("내용 :"), TxtDetail);
    for (int i = 0; i < 3; ++i) {
        txtPathFile[i] = new QLineEdit(compose);
        txtPathFile[i]->setObjectName(QStringLiteral("txtPathFile%1").arg(i));
        btnGetFile[i] = FormKit::Button(compose, QStringLiteral("..."), nullptr);
        btnGetFile[i]->setObjectName(QStringLiteral("btnGetFile%1").arg(i));
        auto* row = new QHBoxLayout;
        row->addWidget(txtPathFile[i], 1);
        row->addWidget(btnGetFile[i]);
        form->addRow(QStringLiteral("파일경로:"), row);
        connect(btnGetFile[i], &QPushButton::clicked, this, Slot("btnGetFile_Click", [this, i] {
                    const QString path = QFileDialog::getOpenFileName(
                        this, QStringLiteral("첨부파일 선택"),
                        txtPathFile[i]->text().isEmpty() ? AppEnv::AppPath() : txtPathFile[i]->text());
                    if (!path.isEmpty())
                        txtPathFile[i]->setText(path);
                }));
    }
    for (const char* n : {"* 상대방의 E-Mail로 이미지 파일이 첨부되어 전송 됩니다.", "* 수신자는 첨부파일을 다운로드 후 출력가능 합니다.",
                          "* 일부 무료 웹메일은 스팸 설정 때문에 메일이 누락될 수 있으니 회사 메일 주소로 보내 주십시오."})
        form->addRow(new QLabel(QString::fromUtf8(n), compose));
    pnlSending = new QLabel(QStringLiteral("이메일 전송중입니다.\r\n\r\n잠시만 기다려 주십시요..."), compose);
    pnlSending->setObjectName(QStringLiteral("pnlSending"));
    pnlSending->setAlignment(Qt::AlignCenter);
    pnlSending->hide();
    form->addRow(pnlSending);
    m_pages->addWidget(compose);

    fraEMailSetup = new QFrame(m_pages);
    fraEMailSetup->setObjectName(QStringLiteral("fraEMailSetup"));
    auto* sl = new QVBoxLayout(fraEMailSetup);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("메일서버 구분:"), fraEMailSetup));
    optMailType[0] = new QRadioButton(QStringLiteral("노르할Soft 서버"), fraEMailSetup);
    optMailType[1] = new QRadioButton(QStringLiteral("직접설정"), fraEMailSetup);
    for (int i : {0, 1}) {
        optMailType[i]->setObjectName(QStringLiteral("optMailType%1").arg(i));
        typeRow->addWidget(optMailType[i]);
        connect(optMailType[i], &QRadioButton::toggled, this, Slot("optMailType_Click", [this] { optMailType_Click(); }));
    }
    sl->addLayout(typeRow);
    auto* method = new QGroupBox(QStringLiteral("메일 전송 방식"), fraEMailSetup);
    auto* ml = new QVBoxLayout(method);
    optMailMethod[0] = new QRadioButton(QStringLiteral("CDO방식(구방식)"), method);
    optMailMethod[1] = new QRadioButton(QStringLiteral("닷넷방식(권장) - 내컴퓨터명이 한글일 경우 사용불가"), method);
    for (int i : {0, 1}) {
        optMailMethod[i]->setObjectName(QStringLiteral("optMailMethod%1").arg(i));
        ml->addWidget(optMailMethod[i]);
    }
    chkWeb = new QCheckBox(QStringLiteral("웹 전송 방식(권장안함. 오류 발생시만 체크하세요.)"), method);
    chkWeb->setObjectName(QStringLiteral("chkWeb"));
    ml->addWidget(chkWeb);
    sl->addWidget(method);
    fraMailSetupDetail = new QGroupBox(QStringLiteral("서버정보"), fraEMailSetup);
    fraMailSetupDetail->setObjectName(QStringLiteral("fraMailSetupDetail"));
    auto* dl = new QFormLayout(fraMailSetupDetail);
    const char* labels[5] = {"보내는 메일서버(SMTP):", "PORT:", "사용자 ID:", "암호:", "보내는 메일주소:"};
    for (int i = 0; i < 5; ++i) {
        txtSetup[i] = new QLineEdit(fraMailSetupDetail);
        txtSetup[i]->setObjectName(QStringLiteral("txtSetup%1").arg(i));
        dl->addRow(QString::fromUtf8(labels[i]), txtSetup[i]);
    }
    txtSetup[3]->setEchoMode(QLineEdit::Password);
    chkSSL = new QCheckBox(QStringLiteral("보안 암호 인증(SSL)"), fraMailSetupDetail);
    chkSSL->setObjectName(QStringLiteral("chkSSL"));
    btnHelp = FormKit::Button(fraMailSetupDetail, QStringLiteral("설정 도움말"), "btnHelp");
    auto* sslRow = new QHBoxLayout;
    sslRow->addWidget(chkSSL);
    sslRow->addStretch();
    sslRow->addWidget(btnHelp);
    dl->addRow(sslRow);
    sl->addWidget(fraMailSetupDetail);
    auto* setupBar = new QHBoxLayout;
    btnTest = FormKit::Button(fraEMailSetup, QStringLiteral("메일 전송 테스트"), "btnTest");
    btnSaveSetup = FormKit::Button(fraEMailSetup, QStringLiteral("저장"), "btnSaveSetup");
    btnCloseSetup = FormKit::Button(fraEMailSetup, QStringLiteral("닫기"), "btnCloseSetup");
    setupBar->addStretch();
    for (QPushButton* b : {btnTest, btnSaveSetup, btnCloseSetup})
        setupBar->addWidget(b);
    sl->addLayout(setupBar);
    m_pages->addWidget(fraEMailSetup);

    auto* bar = new QHBoxLayout;
    btnMailSetup = FormKit::Button(this, QStringLiteral("메일설정"), "btnMailSetup");
    BtnSend = FormKit::Button(this, QStringLiteral("전 송 &S"), "BtnSend");
    btnClose = FormKit::Button(this, QStringLiteral("취 소 &C"), "btnClose");
    bar->addWidget(btnMailSetup);
    bar->addStretch();
    bar->addWidget(BtnSend);
    bar->addWidget(btnClose);
    root->addLayout(bar);

    connect(BtnSend, &QPushButton::clicked, this, Slot("BtnSend_Click", [this] { BtnSend_Click(); }));
    connect(btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(btnMailSetup, &QPushButton::clicked, this, [this] { m_pages->setCurrentIndex(1); });
    connect(btnCloseSetup, &QPushButton::clicked, this, [this] { m_pages->setCurrentIndex(0); });
    connect(btnSaveSetup, &QPushButton::clicked, this, Slot("btnSaveSetup_Click", [this] { btnSaveSetup_Click(); }));
    connect(btnTest, &QPushButton::clicked, this, Slot("btnTest_Click", [this] { btnTest_Click(); }));
    connect(btnHelp, &QPushButton::clicked, this, Slot("btnHelp_Click", [this] {
                const QString web = MailSetup::LoadMaker().webServer;
                if (web.isEmpty()) {
                    modMsgBox::MsgInfo(QStringLiteral("도움말 웹서버 주소가 설정되지 않았습니다."));
                    return;
                }
                if (modMsgBox::MsgYesNo(QStringLiteral("메일설정 도움말을 보시겠습니까?")) == modMsgBox::AnsYes)
                    DesktopOpener::Open(web + QStringLiteral("/apphelp/common/smtp.htm"));
            }));
}

FrmSendMail::~FrmSendMail() = default;

void FrmSendMail::Form_Load()
{
    modMain::InitFormLook(this, true);
    const MailSetup::Settings s = MailSetup::Load();
    txtSetup[0]->setText(s.url);
    txtSetup[1]->setText(s.port);
    txtSetup[2]->setText(s.id);
    txtSetup[3]->setText(s.pwd);
    txtSetup[4]->setText(s.email);
    chkSSL->setChecked(s.ssl);
    chkWeb->setChecked(s.web);
    optMailType[s.type]->setChecked(true);
    optMailMethod[s.method]->setChecked(true);
    optMailType_Click();
    MailSetup::Apply(s);
    const PreviewMail::Draft& d = PreviewMail::Current();
    TxtSendName->setText(d.sendName);
    TxtSendMail->setText(MailSetup::SenderAddress(s));
    TxtReceName->setText(d.recName);
    TxtRecMail->setText(d.recMail);
    TxtSubject->setText(d.subject);
    LabName->setText(g_sEmailUserName);
    m_pages->setCurrentIndex(0);
}

void FrmSendMail::Form_Unload(int*) { EMAILDBClose(); }

bool FrmSendMail::SetupShown() const { return m_pages->currentIndex() == 1; }

MailSetup::Settings FrmSendMail::PanelSettings() const
{
    MailSetup::Settings s;
    s.type = optMailType[1]->isChecked() ? 1 : 0;
    s.method = optMailMethod[1]->isChecked() ? 1 : 0;
    s.web = chkWeb->isChecked();
    s.url = txtSetup[0]->text();
    s.port = txtSetup[1]->text();
    s.id = txtSetup[2]->text();
    s.pwd = txtSetup[3]->text();
    s.email = txtSetup[4]->text();
    s.ssl = chkSSL->isChecked();
    return s;
}

void FrmSendMail::optMailType_Click()
{
    const bool own = optMailType[1]->isChecked();
    fraMailSetupDetail->setVisible(own);
    chkWeb->setEnabled(!own);
}

bool FrmSendMail::CheckMailSetup()
{
    if (optMailMethod[1]->isChecked()) {
        const QString name = modHostInfo::GetMyComputerName();
        if (modString::LenByte(name) != name.size()) {
            modMsgBox::MsgInfo(QStringLiteral("내컴퓨터명이 한글인 경우, [닷넷방식]을 사용하면 전송오류가 발생합니다.\r\n\r\n내컴퓨터명: ") + name);
            optMailMethod[1]->setFocus();
            return false;
        }
    }
    if (optMailType[0]->isChecked())
        return true;
    const char* empty[5] = {"[보내는 메일서버]가 입력되지 않았습니다.", "[PORT]가 입력되지 않았습니다.",
                            "[사용자 ID]가 입력되지 않았습니다.", "[암호]가 입력되지 않았습니다.",
                            "[메일주소]가 입력되지 않았습니다."};
    for (int i = 0; i < 5; ++i)
        if (txtSetup[i]->text().isEmpty()) {
            modMsgBox::MsgInfo(QString::fromUtf8(empty[i]));
            txtSetup[i]->setFocus();
            return false;
        }
    if (!MailSetup::IsMailAddress(txtSetup[4]->text())) {
        modMsgBox::MsgInfo(QStringLiteral("[메일주소] 형식이 잘못되었습니다. (입력예: sales@example.co.kr)"));
        txtSetup[4]->setFocus();
        return false;
    }
    return true;
}

bool FrmSendMail::SaveMailSetup()
{
    if (!CheckMailSetup())
        return false;
    const MailSetup::Settings s = PanelSettings();
    if (!MailSetup::Save(s))
        modMsgBox::MsgInfo(QStringLiteral("이 컴퓨터에서는 암호를 안전하게 보관할 수 없어 암호는 저장하지 않았습니다.\r\n"
                                          "프로그램을 다시 시작하면 암호를 다시 입력해 주십시오."));
    TxtSendMail->setText(MailSetup::SenderAddress(s));
    MailSetup::Apply(s);
    return true;
}

void FrmSendMail::btnSaveSetup_Click()
{
    if (!SaveMailSetup())
        return;
    modTindrel::ShowFloatNotice(QStringLiteral("저장하였습니다."), 500);
    m_pages->setCurrentIndex(0);
}

void FrmSendMail::sending(bool on)
{
    pnlSending->setVisible(on);
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FrmSendMail::btnTest_Click()
{
    if (!CheckMailSetup())
        return;
    if (chkWeb->isChecked() && chkWeb->isEnabled()) {
        modMsgBox::MsgInfo(QStringLiteral("웹 전송 방식은 [메일 전송 테스트]를 지원하지 않습니다."));
        return;
    }
    const QString to = modInputBox::InputBox(QStringLiteral("받을 메일주소를 입력하세요.(네이트 메일은 누락될 수 있습니다.)"),
                                             QStringLiteral("메일 테스트"), txtSetup[4]->text());
    if (to.isEmpty())
        return;
    if (!SaveMailSetup())
        return;
    sending(true);
    const QString from = TxtSendMail->text();
    const QString subject = QStringLiteral("테스트 메일입니다.");
    const QString body = QStringLiteral("[본 메일은 테스트입니다. 보낸시각: ") +
                         Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(']');
    const bool ok = optMailMethod[0]->isChecked()
                        ? modEMail_CDO::CDOSendMail(quoted(QString(), to), quoted(QString(), from), subject, body, QString())
                        : modEMail_CDO::SendMailByProgram(to, QString(), from, QString(), subject, body, {});
    sending(false);
    if (!ok)
        plainBox(QStringLiteral("이메일 전송 실패!"));
    else
        plainBox(QStringLiteral("이메일을 전송하였습니다.\r\n\r\n[") + to + QStringLiteral("]메일을 확인해보세요.\r\n\r\n"
                                                                                   "메일이 보이지 않을 경우 스팸함을 확인해 보세요."));
}

void FrmSendMail::BtnSend_Click()
{
    struct Required {
        QLineEdit* box;
        const char* message;
    } required[] = {{TxtSendName, "보내는 사람 명을 입력하세요."}, {TxtSendMail, "보내는 사람 메일을 입력하세요."},
                    {TxtReceName, "받는 사람 명을 입력하세요."},   {TxtRecMail, "받는 사람 메일을 입력하세요."},
                    {TxtSubject, "제목을 입력하세요."}};
    for (const Required& r : required)
        if (r.box->text().trimmed().isEmpty()) {
            plainBox(QString::fromUtf8(r.message));
            r.box->setFocus();
            return;
        }
    const QString page = PreviewMail::Current().filePath;
    if (page.isEmpty()) {
        plainBox(QStringLiteral("첨부파일 설정 오류!!!"));
        return;
    }
    QStringList files{page};
    bool extra = false;
    for (QLineEdit* box : txtPathFile) {
        const QString path = box->text().trimmed();
        if (path.isEmpty())
            continue;
        extra = true;
        const QFileInfo fi(path);
        if (!fi.isFile()) {
            modMsgBox::MsgInfo(QStringLiteral("첨부파일을 찾을 수 없습니다.\r\n") + path);
            box->setFocus();
            return;
        }
        if (fi.size() > kMaxAttach) {
            modMsgBox::MsgInfo(QStringLiteral("파일의 용량이 커서 전송할수 없습니다.\r\n용량제한 : 1MB"));
            box->setFocus();
            return;
        }
        files << path;
    }
    const MailSetup::Settings s = PanelSettings();
    const QString body = MailSetup::BodyNotice(s) + TxtDetail->toPlainText();
    BtnSend->setEnabled(false);
    sending(true);
    bool ok = false;
    if (chkWeb->isChecked() && chkWeb->isEnabled()) {
        if (extra) {
            sending(false);
            plainBox(QStringLiteral("웹전송방식은 첨부파일이 지원되지 않습니다!!!"));
            Unload();
            return;
        }
        auto* web = new FrmSendWebMail;
        web->Load();
        web->SetMail(TxtSendName->text(), TxtSendMail->text(), TxtReceName->text(), TxtRecMail->text(),
                     TxtSubject->text(), TxtDetail->toPlainText(), page);
        web->ShowModal(this);
        ok = web->m_bSucc;
        web->Unload();
    } else if (s.method == 0) {
        ok = modEMail_CDO::CDOSendMail_sFile(quoted(TxtReceName->text(), TxtRecMail->text()),
                                             quoted(TxtSendName->text(), TxtSendMail->text()), TxtSubject->text(), body,
                                             files);
    } else {
        ok = modEMail_CDO::SendMailByProgram(TxtRecMail->text(), TxtReceName->text(), TxtSendMail->text(),
                                             TxtSendName->text(), TxtSubject->text(), body, files);
    }
    sending(false);
    if (!ok) {
        BtnSend->setEnabled(true);
        plainBox(QStringLiteral("이메일 전송 실패!"));
        return;
    }
    modTindrel::ShowFloatNotice(QStringLiteral("이메일을 전송하였습니다."), 500);
    PreviewMail::MailSent();
    writeUsageLog();
    Unload();
}

void FrmSendMail::writeUsageLog()
{
    // The count goes to the maker's business log, where the deployment set
    // it up: its account, and the management server's address or the
    // download site that publishes it.
    const MailSetup::Maker m = MailSetup::LoadMaker();
    if (m.logUser.isEmpty() || (modMyServerInfo::GetManageDBHostName().isEmpty() && !modMyServerInfo::DownloadHostSet())) {
        qInfo().noquote() << "mail: the maker's business log is not set (MakerService/LogUser, the management server's "
                             "address): the sent mail is not counted";
        return;
    }
    const QString bigo = TxtSendName->text() + QStringLiteral("//") + TxtSendMail->text() + QStringLiteral("//") +
                         TxtReceName->text() + QStringLiteral("//") + TxtRecMail->text() + QStringLiteral("//") +
                         TxtSubject->text() + QStringLiteral("//") + modHostInfo::GetMyComputerName();
    const long n = SQLExecute_EMAIL(QStringLiteral("INSERT INTO emaillog (regdate, regtime, gubun, inprice, appcnt, ucode, recuserid, "
                                                   "recusername, bigo) VALUES (?, ?, 0, 0, -1, 0, ?, ?, ?)"),
                                    {Clock::Today().toString(QStringLiteral("yyyy-MM-dd")),
                                     Clock::Now().toString(QStringLiteral("HH:mm")), g_sEmailUserID, g_sEmailUserName, bigo});
    // The mail is out whatever the log says: a box of failure would only
    // make the user send it again.
    if (n <= 0)
        modMsgBox::MsgInfo(QStringLiteral("이메일은 정상적으로 전송되었습니다.\r\n"
                                          "보낸 건수만 제작사 서버에 알리지 못했습니다. 다시 보내지 않아도 됩니다."));
}

long FrmSendMail::SQLExecute_EMAIL(const QString& sql, const QList<QVariant>& values)
{
    if (!OpenEmailDB())
        return 0;
    SqlValues v;
    for (const QVariant& x : values)
        v.push_back(SqlValue(x.toString()));
    const SqlResult r = m_db->Execute(sql, v);
    if (!r.Ok()) {
        qWarning().noquote() << "mail: the usage log refused the row:" << r.ErrorNumber() << r.ErrorText();
        return 0;
    }
    return long(r.Affected());
}

// Quiet: a usage log that cannot be reached is said once by the caller.
bool FrmSendMail::OpenEmailDB()
{
    if (m_bDBOpened)
        return true;
    const MailSetup::Maker m = MailSetup::LoadMaker();
    const QString tried = modMyServerInfo::GetManageDBHostName();
    m_db = std::make_unique<cMySQL>();
    if (!tried.isEmpty() && m_db->real_connect(tried, m.logUser, m.logPassword, m.logDatabase, m.logPort, {}, 0, true)) {
        m_bDBOpened = true;
        return true;
    }
    const QString published = modMyServerInfo::GetManageDBHostWeb(true);
    if (!published.isEmpty() && published != tried &&
        m_db->real_connect(published, m.logUser, m.logPassword, m.logDatabase, m.logPort, {}, 0, true)) {
        modMyServerInfo::SetManageDBHostName(published);
        m_bDBOpened = true;
        return true;
    }
    qWarning().noquote() << "mail: the maker's business log cannot be reached at" << (tried.isEmpty() ? QStringLiteral("-") : tried)
                         << "/" << (published.isEmpty() ? QStringLiteral("-") : published);
    return false;
}

void FrmSendMail::EMAILDBClose()
{
    if (!m_bDBOpened)
        return;
    m_db.reset();
    m_bDBOpened = false;
}
