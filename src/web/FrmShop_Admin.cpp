#include "web/FrmShop_Admin.h"
#include "web/FrmWebBrowser.h"
#include "web/WebView.h"
#include "core/db/CommonOptions.h"
#include "core/util/Cp949.h"
#include "core/db/SealedOption.h"
#include "core/util/SealedText.h"
#include "core/util/VbVal.h"
#include "messaging/HttpPost.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCText.h"
#include "ui/grid/FormKit.h"
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
namespace O = CommonOptions;
const O::Option* kOption[3] = {&O::ShopId, &O::ShopPassword, &O::ShopUrl};
}

QByteArray FrmShop_Admin::FormEncode(const QString& text)
{
    const QByteArray bytes = Cp949::FromUnicode(text);
    QByteArray out;
    for (const char ch : bytes) {
        const auto c = quint8(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '*')
            out += char(c);
        else if (c == ' ')
            out += '+';
        else
            out += '%' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
    }
    return out;
}

QByteArray FrmShop_Admin::MakePostData(const QString& id, const QString& password)
{
    return QByteArray("mode=login&uid=") + FormEncode(id) + "&passwd=" + FormEncode(password);
}

QUrl FrmShop_Admin::LoginUrl(const QString& typed)
{
    const QString t = typed.trimmed();
    QUrl u = QUrl::fromUserInput(t);
    if (!t.contains(QLatin1String("://")) && u.scheme() == QLatin1String("http"))
        u.setScheme(QStringLiteral("https"));
    if (!u.isValid() || u.host().isEmpty())
        return QUrl();
    if (u.scheme() == QLatin1String("https") || (u.scheme() == QLatin1String("http") && HttpPost::IsLoopbackHost(u.host())))
        return u;
    return QUrl();
}

FrmShop_Admin::FrmShop_Admin(QWidget* parent) : TaskForm(QStringLiteral("FrmShop_Admin"), Kind::Dialog, parent)
{
    // A window of its own, as its page windows (FrmWebBrowser.h): never in
    // the main window's work area, even while it is loaded for a modal show.
    setWindowFlags(Qt::Window);
    SetCaption(QStringLiteral("쇼핑몰 관리자 페이지"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    pnlTop1 = new QWidget(this);
    pnlTop1->setObjectName(QStringLiteral("pnlTop1"));
    auto* top = new QHBoxLayout(pnlTop1);
    const char* captions[3] = {"쇼핑몰 관리자 ID:", "암호:", "URL:"};
    for (int i = 0; i < 3; ++i) {
        HCText1[i] = new HCText(pnlTop1);
        HCText1[i]->setObjectName(QStringLiteral("HCText1_%1").arg(i));
        HCText1[i]->txtBox()->installEventFilter(this);
        top->addWidget(FormKit::FieldCaption(pnlTop1, QString::fromUtf8(captions[i])));
        top->addWidget(HCText1[i], i == 2 ? 3 : 1);
    }
    HCText1[1]->SetPasswordChar(QStringLiteral("*"));
    chkLock = new QCheckBox(QStringLiteral("입력잠금"), pnlTop1);
    chkLock->setObjectName(QStringLiteral("chkLock"));
    btnRefresh = FormKit::Button(pnlTop1, QStringLiteral("페이지 열기"), "btnRefresh");
    btnClose = FormKit::Button(pnlTop1, QStringLiteral("닫기 &C"), "btnClose");
    top->addWidget(chkLock);
    top->addWidget(btnRefresh);
    top->addWidget(btnClose);
    root->addWidget(pnlTop1);
    Web = WebWindows::AddView(this, root, false);
    connect(btnRefresh, &QPushButton::clicked, this, Slot("btnRefresh_Click", [this] { btnRefresh_Click(); }));
    connect(btnClose, &QPushButton::clicked, this, Slot("btnClose_Click", [this] { Unload(); }));
    connect(chkLock, &QCheckBox::toggled, this, Slot("chkLock_Click", [this] { applyLock(Visible()); }));
    resize(900, 640);
}

void FrmShop_Admin::Form_Load()
{
    if (QWidget* main = FormRegistry::MainWindow())
        setWindowIcon(main->windowIcon());
    m_toldNoKey = false;
    HCText1[2]->SetText(O::Get(O::ShopUrl));
    HCText1[0]->SetText(O::Get(O::ShopId));
    // A password kept in the clear before still reads; one sealed by another
    // firm's key does not.
    HCText1[1]->SetText(SealedOption::Read(O::ShopPassword).value_or(QString()));
    for (int i = 0; i < 3; ++i)
        m_stored[i] = HCText1[i]->Text();
    if (!HCText1[2]->Text().isEmpty() && !HCText1[1]->Text().isEmpty() && !HCText1[0]->Text().isEmpty())
        btnRefresh_Click();
    const QSignalBlocker quiet(chkLock);
    chkLock->setChecked(int(VbVal(O::Get(O::ShopLock))) != 0);
    applyLock(false);
}

void FrmShop_Admin::applyLock(bool store)
{
    const bool locked = chkLock->isChecked();
    for (HCText* t : HCText1)
        t->SetEnabled(!locked);
    if (store)
        O::Set(O::ShopLock, locked ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmShop_Admin::btnRefresh_Click()
{
    const char* missing[3] = {"먼저 쇼핑몰 관리자 id를 입력하세요.", "먼저 쇼핑몰 관리자 암호를 입력하세요.", "먼저 쇼핑몰 URL을 입력하세요."};
    for (int i = 0; i < 3; ++i) {
        if (HCText1[i]->Text().isEmpty()) {
            modMsgBox::MsgInfo(QString::fromUtf8(missing[i]));
            HCText1[i]->txtBox()->setFocus();
            return;
        }
    }
    const QUrl url = LoginUrl(HCText1[2]->Text());
    if (url.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("쇼핑몰 URL은 보안 연결(https://)로 시작해야 합니다.\r\n"
                                          "관리자 ID와 암호가 암호화되지 않은 채 전송되지 않도록 로그인하지 않았습니다."));
        HCText1[2]->txtBox()->setFocus();
        return;
    }
    if (Web)
        Web->Post(url, MakePostData(HCText1[0]->Text(), HCText1[1]->Text()));
}

void FrmShop_Admin::fieldLeft(int i)
{
    const QString text = HCText1[i]->Text();
    if (text == m_stored[i])
        return;  // unchanged: no write, no new seal
    // Without the firm key the password serves this opening's login only:
    // the user hears it once, not each time the box is left.
    if (i == 1 && m_toldNoKey)
        return;
    const bool stored = i == 1 ? SealedOption::Write(O::ShopPassword, text, QStringLiteral("이번 로그인에만 사용됩니다."))
                               : O::Set(*kOption[i], text);
    if (stored)
        m_stored[i] = text;
    else if (i == 1 && FirmKey::KeyState() != FirmKey::State::Installed)
        m_toldNoKey = true;
}

bool FrmShop_Admin::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut)
        for (int i = 0; i < 3; ++i)
            if (o == HCText1[i]->txtBox())
                Guarded("HCText1_LostFocus", [this, i] { fieldLeft(i); });
    return TaskForm::eventFilter(o, e);
}

void FrmShop_Admin::Form_Resize() { WebWindows::KeepAtLeast(this, 4500, 4500); }
