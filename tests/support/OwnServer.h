#pragma once
// A server of the test's own that it stops and starts on the same socket:
// the workstation's private server under the test's data folder, with the
// database "firm" and the account clerk for the connections under test.
// Made in the test body (the folders are the test's own only from then);
// stopped when it goes.
//
//   OwnServer server;
//   ASSERT_TRUE(server.Ok()) << server.Why();
//   std::unique_ptr<cMySQL> c = server.Connect();
//   server.Stop(); ... server.Start();
#include "core/db/PrivateServer.h"
#include "core/db/cMySQL.h"
#include <QFile>
#include <memory>
#include <mysql.h>

class OwnServer {
public:
    OwnServer()
    {
        const PrivateServer::Result r = PrivateServer::Start();
        m_why = r.message;
        m_ok = r.ok && Admin("CREATE DATABASE firm") &&
               Admin("CREATE USER clerk@localhost IDENTIFIED BY 'clerk-pw'") &&
               Admin("GRANT ALL ON firm.* TO clerk@localhost");
    }
    ~OwnServer() { PrivateServer::Stop(); }
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    bool Ok() const { return m_ok; }
    const QString& Why() const { return m_why; }
    static QString Socket() { return PrivateServer::SocketPath(); }

    bool Stop() { return PrivateServer::Stop().ok; }
    // Started again; Why() says what stopped it.
    bool Start()
    {
        const PrivateServer::Result r = PrivateServer::Start();
        m_why = r.message;
        return r.ok;
    }

    // A statement as the server's administrator; false (Why() says) on error.
    bool Admin(const QByteArray& sql)
    {
        MYSQL* c = mysql_init(nullptr);
        const QByteArray so = QFile::encodeName(Socket());
        bool ok = mysql_real_connect(c, "localhost", "root", nullptr, "mysql", 0, so.constData(), 0) &&
                  mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) == 0;
        if (!ok)
            m_why = QString::fromUtf8(sql + ": " + mysql_error(c));
        mysql_close(c);
        return ok;
    }

    // The first column of a statement's first row as the administrator;
    // empty on error (Why() says).
    QString Value(const QByteArray& sql) { return AdminValue(sql, &m_why); }

    // The same without a server of the test's own: the private server of
    // the data root as it stands.
    static QString AdminValue(const QByteArray& sql, QString* why = nullptr)
    {
        MYSQL* c = mysql_init(nullptr);
        const QByteArray so = QFile::encodeName(Socket());
        QString v;
        if (mysql_real_connect(c, "localhost", "root", nullptr, "mysql", 0, so.constData(), 0) &&
            mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) == 0) {
            if (MYSQL_RES* r = mysql_store_result(c)) {
                if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0])
                    v = QString::fromUtf8(row[0]);
                mysql_free_result(r);
            }
        } else if (why) {
            *why = QString::fromUtf8(sql + ": " + mysql_error(c));
        }
        mysql_close(c);
        return v;
    }

    // The program's connection class as the clerk on the firm's database.
    std::unique_ptr<cMySQL> Connect() const
    {
        auto c = std::make_unique<cMySQL>();
        if (!c->real_connect(QStringLiteral("localhost"), QStringLiteral("clerk"), QStringLiteral("clerk-pw"),
                             QStringLiteral("firm"), 0, Socket(), 0, false))
            return nullptr;
        return c;
    }

private:
    bool m_ok = false;
    QString m_why;
};
