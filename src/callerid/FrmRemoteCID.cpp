#include "callerid/FrmRemoteCID.h"
#include "callerid/RemoteCidLink.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/modMsgBox.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
namespace W = WorkstationSettings;
constexpr W::Key kLogLast{"RCidLogLast", ""};
constexpr W::Key kPort{"RemoteCIDPort", "16580"};
constexpr W::Key kAllowHosts{"RemoteCIDAllowHosts", ""};

std::function<void(const QString&)>& router()
{
    static std::function<void(const QString&)> r;
    return r;
}
QHostAddress& sendTo()
{
    static QHostAddress a;
    return a;
}
QHostAddress& bindTo()
{
    static QHostAddress a(QHostAddress::AnyIPv4);
    return a;
}
}

quint16 RemoteCidSettings::Port()
{
    const int p = W::Whole(kPort);
    return quint16(p >= 1 && p <= 65534 ? p : W::RemoteCidPort);
}

QString RemoteCidSettings::AllowedHosts() { return W::Get(kAllowHosts); }

void FrmRemoteCID::SetRouter(std::function<void(const QString&)> r) { router() = std::move(r); }
void FrmRemoteCID::SetNetwork(const QHostAddress& to, const QHostAddress& bind)
{
    sendTo() = to;
    bindTo() = bind.isNull() ? QHostAddress(QHostAddress::AnyIPv4) : bind;
}

FrmRemoteCID::FrmRemoteCID(QWidget* parent) : TaskForm(QStringLiteral("FrmRemoteCID"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("원격CID"));
    auto* row = new QHBoxLayout(this);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Command2 = new QPushButton(QStringLiteral("Action!"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    row->addWidget(Text2);
    row->addWidget(Command2);
    connect(Command2, &QPushButton::clicked, this, Slot("Command2_Click", [this] { SendSock(Text2->text()); }));
}

FrmRemoteCID::~FrmRemoteCID() = default;

void FrmRemoteCID::WriteCIDLog(const QString& msg)
{
    if (m_sLogFile.isEmpty())
        return;
    QFile f(m_sLogFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write(Cp949::FromUnicode(Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u' ' + msg + QStringLiteral("\r\n")));
}

void FrmRemoteCID::PrepareCIDLog()
{
    const QString logDir = AppEnv::AppPath() + QStringLiteral("/log");
    QDir().mkpath(logDir);
    const QString dir = logDir + QStringLiteral("/원격CID");
    const QDate today = Clock::Today();
    m_sLogFile = dir + QStringLiteral("/원격CID_Log_") + today.toString(QStringLiteral("dd")) + QStringLiteral(".txt");
    const QString stamp = today.toString(QStringLiteral("yyyy-MM-dd"));
    if (QFileInfo(dir).isDir()) {
        if (W::Get(kLogLast) == stamp)
            return;  // later starts of the day append
        QFile::remove(m_sLogFile);  // last month's file of this day
    } else {
        QDir().mkpath(dir);
    }
    W::Save(kLogLast, stamp);
}

void FrmRemoteCID::Form_Load()
{
    PrepareCIDLog();
    RemoteCidLink::Config c;
    c.tcp = W::Get(W::RemoteCidNetworkType) != QLatin1String("0");
    c.server = W::IsOne(W::RemoteCidServer);
    c.client = W::IsOne(W::RemoteCidClient);
    c.serverIp = W::Get(W::RemoteCidServerIP);
    c.innerNum = W::Get(W::RemoteCidInnerNum);
    c.port = RemoteCidSettings::Port();
    c.allowHosts = RemoteCidSettings::AllowedHosts();
    c.sendTo = sendTo();
    c.bindTo = bindTo();
    m_link = new RemoteCidLink(
        c, [](const QString& n) { if (router()) router()(n); }, [this](const QString& l) { WriteCIDLog(l); },
        [](const QString& t) { modMsgBox::MsgInfo(t); }, this);
    m_link->Start();
}

void FrmRemoteCID::SendSock(const QString& sText)
{
    if (!m_link)
        return;
    m_link->SendSock(sText);
}

void FrmRemoteCID::Form_Unload(int*)
{
    if (m_link)
        m_link->CloseClient();
    delete m_link;  // the sockets go with the window, not later
    m_link = nullptr;
    WriteCIDLog(QStringLiteral("원격CID Unload"));
}
