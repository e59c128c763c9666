#pragma once
// A file system of a few megabytes of the test's own (a tmpfs mounted on a
// folder under the test's root, which takes root), and a firm's table moved
// onto it and filled there until the server refuses rows as full: a save
// into that table then meets a full disk, as on a server whose disk ran
// full. Where mounting is impossible the test skips and says why. The server
// is one of the test's own (FullDiskServer): one that meets a full disk may
// go down, which the server the run shares must not.
//
//   class SaveOnAFullDisk : protected FullDiskServer, public FirmTest {};   // the firm made on it
//   ...
//   ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
//   SmallDisk disk(4);
//   if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
//   ASSERT_TRUE(disk.Hold(db.Raw(), "sale", "code", "ccode", &why)) << why.toStdString();
#include "support/OwnTestServer.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <mysql.h>
#include <utility>
#include <vector>
#include <sys/mount.h>

class SmallDisk {
public:
    // On a folder of the test's own (a server's temporary space, say), else
    // on one under the test's root.
    explicit SmallDisk(int megabytes, const QString& on = {})
        : m_dir(on.isEmpty() ? TestEnv::TempRoot() + QStringLiteral("/small-disk") : on)
    {
        QDir().mkpath(m_dir);
        const QByteArray dir = QFile::encodeName(m_dir), size = "size=" + QByteArray::number(megabytes) + "m,mode=0777";
        if (::mount("tmpfs", dir.constData(), "tmpfs", 0, size.constData()) != 0)
            m_why = QStringLiteral("a small file system cannot be mounted here (%1): the full disk is not tried")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
        else
            m_mounted = true;
    }
    ~SmallDisk()
    {
        // The tables moved here are dropped first, so that nothing of the
        // server holds a file on it.
        for (const auto& [conn, table] : m_tables) {
            mysql_query(conn, "SET SESSION foreign_key_checks = 0");
            mysql_query(conn, ("DROP TABLE IF EXISTS `" + table + "`").constData());
            mysql_query(conn, "SET SESSION foreign_key_checks = 1");
        }
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    // Space made on the disk, as an administrator makes it: the file system
    // grown to `megabytes`, what it holds kept.
    bool Grow(int megabytes)
    {
        const QByteArray size = "size=" + QByteArray::number(megabytes) + "m";
        return m_mounted && ::mount("tmpfs", QFile::encodeName(m_dir).constData(), "tmpfs", MS_REMOUNT, size.constData()) == 0;
    }
    QString Why() const { return m_why; }
    QString Dir() const { return m_dir; }

    // Moves table (of conn's database) onto the small disk, with its
    // definition and rows, then fills it with rows of its own until the
    // server refuses them as full. Its rows of its own: twelve-character
    // keys (column key) of prefix and a number from first up, the column
    // mark "ZZFILL".
    bool Hold(MYSQL* conn, const QByteArray& table, const QByteArray& key, const QByteArray& mark, QString* why,
              const QByteArray& prefix = "Z", int first = 0)
    {
        auto fail = [&](const char* step) {
            *why = QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromUtf8(mysql_error(conn)));
            return false;
        };
        if (mysql_query(conn, ("SHOW CREATE TABLE `" + table + "`").constData()) != 0)
            return fail("show create");
        MYSQL_RES* r = mysql_store_result(conn);
        MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr;
        QByteArray create = row && row[1] ? QByteArray(row[1]) : QByteArray();
        if (r)
            mysql_free_result(r);
        if (create.isEmpty())
            return fail("no definition");
        const QByteArray moved = table + "_small";
        create.replace("CREATE TABLE `" + table + "`", "CREATE TABLE `" + moved + "`");
        create += " DATA DIRECTORY='" + QFile::encodeName(m_dir) + "'";
        if (mysql_query(conn, create.constData()) != 0)
            return fail("create on the small disk");
        m_tables.push_back({conn, moved});
        if (mysql_query(conn, ("INSERT INTO `" + moved + "` SELECT * FROM `" + table + "`").constData()) != 0)
            return fail("copy");
        mysql_query(conn, "SET SESSION foreign_key_checks = 0");
        const bool swapped = mysql_query(conn, ("DROP TABLE `" + table + "`").constData()) == 0 &&
                             mysql_query(conn, ("RENAME TABLE `" + moved + "` TO `" + table + "`").constData()) == 0;
        mysql_query(conn, "SET SESSION foreign_key_checks = 1");
        if (!swapped)
            return fail("swap");
        m_tables.back().second = table;
        // Rows one a statement, their keys ascending, until the server
        // refuses one: each page they filled is full then, and a row among
        // them or before needs a page the disk has no room for. (A refused row whose first index took it makes
        // the server roll it back on the full disk, which it may not
        // survive: the server is the test's own, see FullDiskServer.)
        int refusedInARow = 0;
        const qsizetype digits = 12 - prefix.size();
        for (int i = first; QByteArray::number(i).size() <= digits && refusedInARow == 0; ++i) {
            const QByteArray fill = "INSERT INTO `" + table + "` (" + key + ", " + mark + ") VALUES ('" + prefix +
                                    QByteArray::number(i).rightJustified(digits, '0') + "', 'ZZFILL')";
            if (mysql_query(conn, fill.constData()) == 0)
                continue;
            if (mysql_errno(conn) != 1114)
                return fail("fill");
            ++refusedInARow;
        }
        if (refusedInARow == 0) {
            *why = QStringLiteral("the table never filled the small disk");
            return false;
        }
        return true;
    }

private:
    QString m_dir, m_why;
    bool m_mounted = false;
    std::vector<std::pair<MYSQL*, QByteArray>> m_tables;
};

// A base before the fixture's: the test's own server, on which the fixture
// then makes its database.
struct FullDiskServer {
    OwnTestServer server;
};
