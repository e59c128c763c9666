#pragma once
// The firm the previous release made with its own program, kept as it left
// it (tests/fixtures/older-firm, whose README tells how it was made): the
// firm purged before kCutoff, its twin never purged (the same lines typed
// on the cut-off day and after), each a dump of the whole database, and the
// archive the purge wrote. For the tests of the start that brings such a
// database to this version. Header only.
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <mysql.h>

namespace OlderFirm {
// The purge's cut-off: no line of that day or later existed when it ran.
inline const QString kCutoff = QStringLiteral("2025-07-01");
// Its archive, by the name the purge gave it.
inline const QString kArchive = QStringLiteral("dbDelete_250701073000.db");
// The last day a line was typed on.
inline const QString kLastDay = QStringLiteral("2025-09-15");

// Released020: the purged firm as release 0.2.0's start left it
// (tests/fixtures/release-0.2.0).
enum class Which { Purged, Unpurged, Released020 };

inline QString Folder()
{
    return QString::fromLocal8Bit(qgetenv("KORVEX_SOURCE_DIR")) + QStringLiteral("/tests/fixtures/older-firm");
}

inline QString DumpOf(Which which)
{
    if (which == Which::Released020)
        return QString::fromLocal8Bit(qgetenv("KORVEX_SOURCE_DIR")) + QStringLiteral("/tests/fixtures/release-0.2.0/purged.sql.gz");
    return Folder() + (which == Which::Purged ? QStringLiteral("/purged.sql.gz") : QStringLiteral("/unpurged.sql.gz"));
}

namespace detail {
// gzip started unpacking the file to its output (a file or a process the
// caller set); false with why it did not start.
inline bool Unpack(const QString& file, QProcess& gz, QString* err)
{
    gz.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), file});
    if (!gz.waitForStarted(10000)) {
        *err = QStringLiteral("gzip: ") + gz.errorString();
        return false;
    }
    return true;
}
}

// The database `name` on the server at `socket` made afresh (the server's
// character set) and filled with the dump, as the administrator; false with
// *err.
inline bool Load(const QString& socket, const QString& name, Which which, QString* err)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    const QByteArray so = QFile::encodeName(socket), n = name.toLatin1();
    bool ok = mysql_real_connect(c, "localhost", "root", nullptr, nullptr, 0, so.constData(), 0) &&
              mysql_query(c, ("DROP DATABASE IF EXISTS `" + n + '`').constData()) == 0 &&
              mysql_query(c, ("CREATE DATABASE `" + n + "` DEFAULT CHARACTER SET euckr COLLATE euckr_korean_ci").constData()) == 0;
    if (!ok)
        *err = Cp949::ToUnicode(QByteArray(mysql_error(c)));
    mysql_close(c);
    if (!ok)
        return false;
    QProcess gz, client;
    gz.setStandardOutputProcess(&client);
    client.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    client.start(program.isEmpty() ? QStringLiteral("mysql") : program,
                 {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + socket, QStringLiteral("-uroot"), name});
    if (!client.waitForStarted(10000)) {
        *err = QStringLiteral("client: ") + client.errorString();
        return false;
    }
    if (!detail::Unpack(DumpOf(which), gz, err))
        return false;
    gz.waitForFinished(120000);
    client.waitForFinished(120000);
    if (gz.exitStatus() != QProcess::NormalExit || gz.exitCode() != 0 || client.exitStatus() != QProcess::NormalExit ||
        client.exitCode() != 0) {
        *err = QString::fromLocal8Bit(gz.readAllStandardError() + client.readAll());
        return false;
    }
    return true;
}

// The purge's archive in the data root's DBS/, where the purge left it; its
// path, or an empty text.
inline QString PlaceArchive()
{
    const QString folder = AppEnv::AppFile(QStringLiteral("DBS"));
    QDir().mkpath(folder);
    const QString to = folder + QLatin1Char('/') + kArchive;
    QFile::remove(to);
    QProcess gz;
    gz.setStandardOutputFile(to);
    QString err;
    if (!detail::Unpack(Folder() + QLatin1Char('/') + kArchive + QStringLiteral(".gz"), gz, &err) || !gz.waitForFinished(60000) ||
        gz.exitCode() != 0)
        return {};
    return QFileInfo(to).size() > 0 ? to : QString();
}
}
