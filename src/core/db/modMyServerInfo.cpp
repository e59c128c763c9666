/*
 * Supplies the management server's address, either from config.ini through a cached copy or from a
 * small text file fetched over HTTPS. The web path runs from GetManageDBHostWeb through GetFTPIP
 * to the replaceable s_fetcher, and the answer has to pass IsPlainHostName. A fetched address is
 * only returned: the caller has to hand it to SetManageDBHostName for it to be cached and saved.
 */
#include "core/db/modMyServerInfo.h"
#include "core/util/StateReset.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbSettings.h"
#include "core/util/modINI.h"
#include "core/util/modMsgBox.h"
#include <QDebug>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace {
const QString kModule = QStringLiteral("modMyServerInfo");

IniFile configIni() { return IniFile(AppEnv::AppFile(QStringLiteral("config.ini"))); }

// Waits for the answer in a local event loop, so timers and window events still run meanwhile and
// the caller can be entered again.
bool httpsFetch(const QString& url, int maxBytes, QByteArray* data, QString* step)
{
    QNetworkAccessManager nam;
    QNetworkRequest req{QUrl(url)};
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    req.setRawHeader("Cache-Control", "no-cache");
    req.setHeader(QNetworkRequest::UserAgentHeader,
                  VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Options"), QStringLiteral("DownloadAgent"),
                                         AppEnv::AppTitle()));
    // In milliseconds: a stalled transfer is aborted after 15 seconds, which also ends the loop
    // below and is reported as step "open".
    req.setTransferTimeout(15000);
    QNetworkReply* reply = nam.get(req);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Certificate failures end the request as errors: nothing is ignored.
    if (reply->error() != QNetworkReply::NoError) {
        *step = QStringLiteral("open");
        reply->deleteLater();
        return false;
    }
    *data = reply->read(maxBytes);
    reply->deleteLater();
    return true;
}

modMyServerInfo::Fetcher s_fetcher = httpsFetch;
}

namespace modMyServerInfo {
// Emptying the cache makes the next GetManageDBHostName read config.ini again.
[[maybe_unused]] const bool s_reset = StateReset::Add([] { g_sManageDBHost.clear(); });

// An empty function puts the HTTPS fetcher back.
void SetFetcher(Fetcher f) { s_fetcher = f ? std::move(f) : Fetcher(httpsFetch); }

QString GetManageDBHostName()
{
    try {
        // An empty address does not count as cached, so config.ini is read on each call until one
        // is set.
        if (!g_sManageDBHost.isEmpty())
            return g_sManageDBHost;
        IniFile ini = configIni();
        ini.Load();
        const QString v = ini.Get(QStringLiteral("manageserver"), QStringLiteral("ip")).left(99).trimmed();
        g_sManageDBHost = v;
        return v;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetManageDBHostName"), ErrObjKind::Module, kModule);
        return {};
    }
}

void SetManageDBHostName(const QString& sAddr)
{
    // Cache and file change together, so the next lookup returns the new address without reading
    // the file.
    g_sManageDBHost = sAddr;
    IniFile ini = configIni();
    ini.Load();
    ini.Set(QStringLiteral("manageserver"), QStringLiteral("ip"), sAddr);
    ini.Save();
}

bool IsPlainHostName(const QString& s)
{
    // A label is one character, or up to 61 between two letters or digits, which makes 63.
    // "db-1.example" passes; "-db", "a..b", "host:3306" and an empty text fail.
    static const QRegularExpression re(
        QStringLiteral("^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return re.match(s).hasMatch();
}

QString DownloadFileUrl(const QString& sFileName)
{
    const QString host = VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Options"),
                                                QStringLiteral("DownloadHost"), QStringLiteral("www.korvex.co.kr"));
    return QStringLiteral("https://") + host + QLatin1Char('/') + sFileName;
}

bool DownloadHostSet()
{
    // No default is passed here, unlike in DownloadFileUrl, so a missing setting shows as empty.
    return !VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Options"), QStringLiteral("DownloadHost")).trimmed().isEmpty();
}

QString GetManageDBHostWeb(bool quiet)
{
    // The trim removes a line end after the address. An IPv4 address has at most 15 characters, so
    // it fits the 20 bytes with its line end.
    const QString addr = GetFTPIP(QStringLiteral("cs_manageip.txt"), quiet).trimmed();
    return IsPlainHostName(addr) ? addr : QString();
}

QString GetFTPIP(const QString& sFileName, bool quiet)
{
    try {
        QByteArray data;
        QString step;
        if (!s_fetcher(DownloadFileUrl(sFileName), 20, &data, &step)) {
            if (quiet) {
                qWarning().noquote() << "download site:" << sFileName << "could not be fetched (" + step + ")";
                return {};
            }
            modMsgBox::MsgInfo(step == QLatin1String("read") ? QStringLiteral("InternetReadFile() 실패!")
                                                             : QStringLiteral("InternetOpenUrl() 실패!"));
            return {};
        }
        // Cut again because a fetcher set from outside may hand over more than it was asked for.
        const QString text = QString::fromLatin1(data.left(20));
        if (text.startsWith(QStringLiteral("<!")))
            return {};
        return text;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetFTPIP"), ErrObjKind::Module, kModule);
        return {};
    }
}
}
