#pragma once
// The address of the maker's management server: kept in "config.ini"
// (section manageserver, key ip) and, when it stops working, fetched anew as
// the small file "cs_manageip.txt" from the maker's download site.
//
// The download site is reached only over HTTPS with a verified certificate
// (its host is the setting "DownloadHost" of section "Options"), and an
// address read from it is taken only when it is a plain host name or IP
// address, so that a forged answer cannot point the mail service elsewhere
// with a port, a path or a scheme of its own.
#include <QByteArray>
#include <QString>
#include <functional>

namespace modMyServerInfo {
inline QString g_sManageDBHost;

QString GetManageDBHostName();
void SetManageDBHostName(const QString& sAddr);
// The address published on the download site; empty on failure or when the
// file holds no plain host name. quiet: a failed fetch shows no box (a log
// line says it).
QString GetManageDBHostWeb(bool quiet = false);
// The first 20 bytes of a file of the download site as text; empty on
// failure and for an error page ("<!...").
QString GetFTPIP(const QString& sFileName, bool quiet = false);
// Whether the download site's host (setting "DownloadHost" of section
// "Options") is set, not only taken by default.
bool DownloadHostSet();

// True for "db.example.co.kr", "10.1.2.3" and the like: letters, digits,
// dots and hyphens in labels of at most 63 characters.
bool IsPlainHostName(const QString& s);
// Address of a file of the download site.
QString DownloadFileUrl(const QString& sFileName);

// How a file is fetched: returns false with the failing step ("open" or
// "read") in *step; at most maxBytes bytes go to *data. The default uses a
// verified HTTPS request that bypasses every cache; tests put their own.
using Fetcher = std::function<bool(const QString& url, int maxBytes, QByteArray* data, QString* step)>;
void SetFetcher(Fetcher f);
}
