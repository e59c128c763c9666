#include "app/FrmLogin.h"
#include "app/CredentialStore.h"
#include "core/db/LoginCheck.h"
#include "core/db/PrivateServer.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "core/util/LoginPassword.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modHostInfo.h"
#include "core/util/modMsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QValidator>

namespace {
const QString kAdmin = QStringLiteral("ADMIN");
const QString kHint = QStringLiteral("엔터를 치세요");
const QString kPasswordKey = QStringLiteral("passwd");

std::function<void()> s_homeLink;

QString app() { return AppEnv::AppTitle(); }

QString mismatchText()
{
    return QStringLiteral("유저명과 암호가 일치하지 않습니다.\r\n\r\n존재하지 않는 유저명이거나,\r\n"
                          "암호가 잘못 입력되었습니다.\r\n\r\n※최초 접속인 경우, 암호란을 비우고 엔터키를 치세요.");
}

QString noStoreText()
{
    return QStringLiteral("이 컴퓨터에서는 암호를 안전하게 보관할 저장소를 사용할 수 없어\r\n"
                          "암호를 저장하지 않습니다.");
}

// Typed letters become capitals, as the login ids are kept.
class UpperValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// An earlier installation kept the remembered password in the settings
// store (Base64); it moves to the credential store once and leaves the
// settings store in any case.
void migrateLegacyPassword()
{
    const QString old = VbSettings::GetSetting(app(), QStringLiteral("Config"), kPasswordKey);
    bool present = !old.isEmpty();
    if (!present) {
        const auto all = VbSettings::GetAllSettings(app(), QStringLiteral("Config"));
        for (const auto& kv : all)
            if (kv.first.compare(kPasswordKey, Qt::CaseInsensitive) == 0)
                present = true;
    }
    if (!present)
        return;
    if (!old.isEmpty()) {
        const QString plain = Cp949::ToUnicode(QByteArray::fromBase64(old.toLatin1()));
        CredentialStore::WritePassword(app(), kPasswordKey, plain);
    }
    VbSettings::DeleteSetting(app(), QStringLiteral("Config"), kPasswordKey);
}
}

// ---- checks ----

bool FrmLogin::CheckPassword(const QString& loginId, const QString& password)
{
    return LoginCheck::PasswordMatches(loginId, password);
}

void FrmLogin::CapitalIds(QLineEdit* box) { box->setValidator(new UpperValidator(box)); }

bool FrmLogin::HasEmptyPassword(const QString& loginId)
{
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT loginpwd FROM local_user WHERE loginid = ? AND hidden = 0"), {loginId.trimmed().toUpper()});
    return !q.Failed() && q.Value().isEmpty();
}

namespace {
FrmLogin::PasswordAsker s_asker;

std::optional<QString> askPassword(const QString& prompt)
{
    if (s_asker)
        return s_asker(prompt);
    bool ok = false;
    const QString t = QInputDialog::getText(QApplication::activeWindow(), AppEnv::AppTitle(), prompt,
                                            QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return t;
}
}

void FrmLogin::SetPasswordAsker(PasswordAsker asker) { s_asker = std::move(asker); }

bool FrmLogin::SetFirstPassword(const QString& loginId)
{
    for (;;) {
        const auto first = askPassword(QStringLiteral("처음 사용하는 관리자입니다.\r\n사용할 암호를 입력하세요."));
        if (!first)
            return false;
        if (first->trimmed().isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("암호를 입력하세요."));
            continue;
        }
        const auto again = askPassword(QStringLiteral("확인을 위해 암호를 한번 더 입력하세요."));
        if (!again)
            return false;
        if (*again != *first) {
            modMsgBox::MsgInfo(QStringLiteral("입력한 암호가 일치하지 않습니다."));
            continue;
        }
        const SqlResult r = modMySQL_Func::Execute(
            QStringLiteral("UPDATE local_user SET loginpwd = ? WHERE UPPER(loginid) = ? AND loginpwd = ''"),
            {LoginPassword::Hash(*first), loginId.trimmed().toUpper()});
        if (r.Failed() || r.Unknown())
            r.Report(QStringLiteral("SetFirstPassword"), ErrObjKind::Form, QStringLiteral("FrmLogin"));
        return r.status() == SqlResult::Status::Done;
    }
}

bool FrmLogin::IsWorkstationAllowed(const QString& loginId)
{
    if (loginId == kAdmin)
        return true;
    const QString mac = modBasic::GetMacAddress();
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT 1 FROM regmacaddress WHERE macaddr = ? AND (allowid IS NULL OR allowid = '' OR allowid = ?) "
                       "LIMIT 1"),
        {mac, loginId});
    return !q.Empty();
}

void FrmLogin::SetHomeLinkHandler(std::function<void()> handler)
{
    s_homeLink = std::move(handler);
}

// ---- recent ids ----

QStringList FrmLogin::RecentIDs()
{
    QStringList ids;
    for (int k = 1;; ++k) {
        const QString v = VbSettings::GetSetting(app(), QStringLiteral("RecentIDs"), QString::number(k));
        if (v.isEmpty())
            break;
        ids << v;
    }
    return ids;
}

void FrmLogin::LoadRecentIDs()
{
    m_settingText = true;
    const QString keep = m_cmbUser->currentText();
    m_cmbUser->clear();
    m_cmbUser->addItems(RecentIDs());
    m_cmbUser->setCurrentText(keep);
    m_settingText = false;
}

void FrmLogin::SaveRecentID(const QString& loginId)
{
    QStringList ids = RecentIDs();
    if (!ids.isEmpty() && ids.first() == loginId)
        return;
    const int p = int(ids.indexOf(loginId));
    if (p >= 0)
        ids.removeAt(p);  // the old place is taken by the entries above it
    ids.prepend(loginId);
    for (int k = 0; k < ids.size(); ++k)
        VbSettings::SaveSetting(app(), QStringLiteral("RecentIDs"), QString::number(k + 1), ids[k]);
}

// ---- the window ----

FrmLogin::Result FrmLogin::Run(const QString& fixedLoginId)
{
    FrmLogin w(fixedLoginId);
    w.exec();
    return w.result();
}

FrmLogin::FrmLogin(const QString& fixedLoginId, QWidget* parent)
    : QDialog(parent), m_fixedId(fixedLoginId.trimmed().toUpper())
{
    setObjectName(QStringLiteral("FrmLogin"));
    // "(자체서버)" names this machine's own server; a workstation of the
    // firm's network server is not told so.
    setWindowTitle(m_fixedId.isEmpty() && PrivateServer::IsPrivate()
                       ? app() + QStringLiteral(" 로그인") + QStringLiteral("(자체서버)")
                       : app() + QStringLiteral(" 로그인"));

    auto* grid = new QGridLayout(this);
    auto* lblId = new QLabel(QStringLiteral("아이디:"), this);
    auto* lblPw = new QLabel(QStringLiteral("암호:"), this);
    m_cmbUser = new QComboBox(this);
    m_cmbUser->setObjectName(QStringLiteral("cmbUser"));
    m_cmbUser->setEditable(true);
    m_cmbUser->setInsertPolicy(QComboBox::NoInsert);
    CapitalIds(m_cmbUser->lineEdit());
    m_cmbUser->lineEdit()->setMaxLength(20);
    m_txtPass = new QLineEdit(this);
    m_txtPass->setObjectName(QStringLiteral("txtPass"));
    m_txtPass->setEchoMode(QLineEdit::Password);
    m_chkSavePwd = new QCheckBox(QStringLiteral("저장"), this);
    m_chkSavePwd->setObjectName(QStringLiteral("chkSavePwd"));
    m_btnAdmin = new QPushButton(QStringLiteral("관리자 ID (ADMIN)"), this);
    m_btnAdmin->setObjectName(QStringLiteral("btnAdmin"));
    m_btnAdmin->setAutoDefault(false);
    m_btnLogin = new QPushButton(QStringLiteral("로그인"), this);
    m_btnLogin->setObjectName(QStringLiteral("btnLogin"));
    m_btnLogin->setDefault(true);
    m_lblHomeLink = new QLabel(QStringLiteral("<a href=\"#\">고객지원센터</a>"), this);
    m_lblHomeLink->setObjectName(QStringLiteral("lblHomeLink"));
    m_lblHomeLink->setAttribute(Qt::WA_TranslucentBackground);
    m_lblHomeLink->setVisible(bool(s_homeLink));

    grid->addWidget(lblId, 0, 0);
    grid->addWidget(m_cmbUser, 0, 1);
    grid->addWidget(m_btnAdmin, 0, 2);
    grid->addWidget(lblPw, 1, 0);
    grid->addWidget(m_txtPass, 1, 1);
    grid->addWidget(m_chkSavePwd, 1, 2);
    grid->addWidget(m_btnLogin, 2, 1, 1, 2);
    grid->addWidget(m_lblHomeLink, 3, 0, 1, 3, Qt::AlignRight);
    setTabOrder(m_cmbUser, m_txtPass);
    setTabOrder(m_txtPass, m_btnLogin);

    // Background picture of the program folder, when there is one.
    const QString bg = AppEnv::AppFile(QStringLiteral("Image/loginbg.jpg"));
    if (QFileInfo::exists(bg)) {
        QPixmap pm(bg);
        if (!pm.isNull()) {
            QPalette pal = palette();
            pal.setBrush(QPalette::Window, QBrush(pm));
            setPalette(pal);
            setAutoFillBackground(true);
            resize(pm.size());
        }
    }

    m_cmbUser->lineEdit()->installEventFilter(this);
    m_txtPass->installEventFilter(this);

    connect(m_cmbUser, &QComboBox::currentTextChanged, this, &FrmLogin::cmbUser_Change);
    connect(m_txtPass, &QLineEdit::textChanged, this, &FrmLogin::txtPass_Change);
    connect(m_chkSavePwd, &QCheckBox::clicked, this, &FrmLogin::chkSavePwd_Click);
    connect(m_btnLogin, &QPushButton::clicked, this, &FrmLogin::btnLogin_Click);
    connect(m_btnAdmin, &QPushButton::clicked, this, [this] {
        m_cmbUser->setCurrentText(kAdmin);
        m_txtPass->setFocus();
    });
    connect(m_lblHomeLink, &QLabel::linkActivated, this, [] {
        if (s_homeLink)
            s_homeLink();
    });

    // Opening: settings, recent ids, the id shown, its password.
    migrateLegacyPassword();
    m_settingText = true;
    m_chkSavePwd->setChecked(VbSettings::GetSetting(app(), QStringLiteral("Config"),
                                                    QStringLiteral("SavePWD"), QStringLiteral("0")).toInt() != 0);
    m_settingText = false;
    LoadRecentIDs();
    QString id = m_fixedId;
    if (id.isEmpty()) {
        id = VbSettings::GetSetting(app(), QStringLiteral("Config"), QStringLiteral("RecentID")).toUpper();
        if (id.isEmpty())
            id = kAdmin;
    }
    m_cmbUser->setCurrentText(id);
    cmbUser_Change(id);
    if (!m_fixedId.isEmpty()) {
        m_cmbUser->setEnabled(false);
        m_btnAdmin->setVisible(false);
    }
    if (HasEmptyPassword(id)) {
        ShowHint(true);
    } else if (m_chkSavePwd->isChecked()) {
        QString remembered;
        if (CredentialStore::ReadPassword(app(), kPasswordKey, &remembered) == CredentialStore::Status::Ok) {
            m_settingText = true;
            m_txtPass->setText(remembered);
            m_settingText = false;
        }
    }
}

FrmLogin::~FrmLogin() = default;

void FrmLogin::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_visibleNow = true;
    // An id is filled in (the last login's, else ADMIN): what the user types
    // next is its password, on every road to the server alike.
    if (m_cmbUser->isEnabled() && m_cmbUser->currentText().trimmed().isEmpty())
        m_cmbUser->setFocus();
    else
        m_txtPass->setFocus();
}

void FrmLogin::ShowHint(bool on)
{
    m_settingText = true;
    m_showsHint = on;
    if (on) {
        m_txtPass->setEchoMode(QLineEdit::Normal);
        m_txtPass->setText(kHint);
    } else {
        m_txtPass->setEchoMode(QLineEdit::Password);
        m_txtPass->clear();
    }
    m_settingText = false;
}

void FrmLogin::cmbUser_Change(const QString& text)
{
    if (m_settingText)
        return;
    if (m_visibleNow && m_showsHint)
        ShowHint(false);
    m_btnAdmin->setVisible(m_fixedId.isEmpty() && text.toUpper() != kAdmin);
}

void FrmLogin::txtPass_Change(const QString&)
{
    if (m_settingText)
        return;
    if (m_showsHint) {
        // The user typed over the hint: it is a password from now on.
        m_showsHint = false;
        m_txtPass->setEchoMode(QLineEdit::Password);
    }
    if (m_visibleNow)
        m_passwordTyped = true;
}

void FrmLogin::chkSavePwd_Click(bool checked)
{
    if (!m_visibleNow)
        return;
    if (checked && !m_showsHint) {
        if (CredentialStore::WritePassword(app(), kPasswordKey, m_txtPass->text()) !=
            CredentialStore::Status::Ok) {
            modMsgBox::MsgInfo(noStoreText());
            m_chkSavePwd->setChecked(false);
            checked = false;
        }
    } else {
        CredentialStore::DeletePassword(app(), kPasswordKey);
    }
    VbSettings::SaveSetting(app(), QStringLiteral("Config"), QStringLiteral("SavePWD"),
                            checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmLogin::btnLogin_Click()
{
    if (m_closing)
        return;
    const QString id = m_cmbUser->currentText().trimmed().toUpper();
    if (id.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("사용자 ID를 입력하세요."));
        m_cmbUser->setFocus();
        return;
    }
    ++m_attempts;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString pwd = m_showsHint ? QString() : m_txtPass->text();
    m_loggedIn = CheckPassword(id, pwd);
    QApplication::restoreOverrideCursor();

    if (m_loggedIn && pwd.isEmpty() && id == kAdmin && HasEmptyPassword(id)) {
        // A fresh database: the administrator sets the first password now.
        if (!SetFirstPassword(id)) {
            modMsgBox::MsgInfo(QStringLiteral("관리자 암호를 정해야 프로그램을 사용할 수 있습니다."));
            m_loggedIn = false;
            m_txtPass->setFocus();
            return;
        }
    }
    if (m_loggedIn) {
        m_result.loginId = id;
        if (m_fixedId.isEmpty() &&
            id != VbSettings::GetSetting(app(), QStringLiteral("Config"), QStringLiteral("RecentID"))) {
            VbSettings::SaveSetting(app(), QStringLiteral("Config"), QStringLiteral("RecentID"), id);
            SaveRecentID(id);
        }
        if (m_chkSavePwd->isChecked() && m_passwordTyped)
            CredentialStore::WritePassword(app(), kPasswordKey, pwd);
        FinishClose();
        return;
    }
    if (m_attempts >= 3) {
        modMsgBox::MsgInfo(QStringLiteral("암호입력 제한 횟수를 초과하여, 프로그램이 종료됩니다."));
        m_failOutcome = Outcome::TooManyTries;
        FinishClose();
        return;
    }
    modMsgBox::MsgInfo(mismatchText());
    m_txtPass->setFocus();
}

void FrmLogin::FinishClose()
{
    if (m_closing)
        return;
    m_closing = true;
    if (m_loggedIn && !IsWorkstationAllowed(m_result.loginId)) {
        modMsgBox::MsgInfo(QStringLiteral("프로그램 실행이 허가되지 않은 시스템입니다."));
        m_loggedIn = false;
        m_failOutcome = Outcome::NotAllowed;
    }
    if (m_loggedIn) {
        m_result.outcome = Outcome::LoggedIn;
    } else {
        m_result.outcome = m_failOutcome;
        m_result.loginId.clear();
    }
    done(m_loggedIn ? QDialog::Accepted : QDialog::Rejected);
}

void FrmLogin::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        if (modMsgBox::MsgYesNo(QStringLiteral("프로그램을 종료하시겠습니까?"), QString(), true) == modMsgBox::AnsYes) {
            m_failOutcome = Outcome::Cancelled;
            FinishClose();
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmLogin::closeEvent(QCloseEvent* e)
{
    if (!m_closing) {
        m_failOutcome = Outcome::Cancelled;
        FinishClose();
    }
    e->accept();
}

void FrmLogin::reject()
{
    // The close box: the program ends without a question.
    if (!m_closing) {
        m_failOutcome = Outcome::Cancelled;
        FinishClose();
    }
}

bool FrmLogin::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (auto* le = qobject_cast<QLineEdit*>(obj))
            QTimer::singleShot(0, le, &QLineEdit::selectAll);
    } else if (e->type() == QEvent::KeyPress && obj == m_cmbUser->lineEdit()) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right:
            focusNextChild();
            return true;
        case Qt::Key_Left:
            focusPreviousChild();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(obj, e);
}
