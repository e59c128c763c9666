#include "support/TestDb.h"
#include "core/db/SchemaSetup.h"
#include "core/util/Cp949.h"
#include <QCoreApplication>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <mysql.h>

QString TestDb::Socket() { return QString::fromLocal8Bit(qgetenv("KORVEX_TEST_MYSQL_SOCKET")); }
int TestDb::Port() { return qEnvironmentVariableIntValue("KORVEX_TEST_MYSQL_PORT"); }

TestDb::TestDb()
{
    if (Socket().isEmpty())
        return;
    m_conn = mysql_init(nullptr);
    mysql_options(m_conn, MYSQL_SET_CHARSET_NAME, "euckr");
    QByteArray sock = Socket().toLocal8Bit();
    if (!mysql_real_connect(m_conn, "localhost", "root", "", nullptr, 0, sock.constData(),
                            CLIENT_MULTI_RESULTS)) {
        ADD_FAILURE() << "test server: " << mysql_error(m_conn);
        return;
    }
    m_name = QStringLiteral("kvt_%1_%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
    QString err;
    if (!SchemaSetup::CreateDatabase(m_conn, m_name, &err) ||
        mysql_select_db(m_conn, m_name.toLatin1().constData()) != 0 ||
        !SchemaSetup::Apply(m_conn, &err)) {
        ADD_FAILURE() << "schema: " << err.toStdString();
        return;
    }
    m_ok = true;
}

TestDb::~TestDb()
{
    if (m_conn) {
        if (!m_name.isEmpty())
            Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_name));
        mysql_close(m_conn);
    }
}

bool TestDb::Exec(const QString& sql)
{
    QByteArray b = Cp949::FromUnicode(sql);
    if (mysql_real_query(m_conn, b.constData(), b.size()) != 0) {
        ADD_FAILURE() << "fixture SQL failed: " << mysql_error(m_conn) << "\n" << sql.toStdString();
        return false;
    }
    if (MYSQL_RES* r = mysql_store_result(m_conn))
        mysql_free_result(r);
    return true;
}

QString TestDb::Scalar(const QString& sql)
{
    QByteArray b = Cp949::FromUnicode(sql);
    if (mysql_real_query(m_conn, b.constData(), b.size()) != 0)
        return {};
    MYSQL_RES* r = mysql_store_result(m_conn);
    if (!r)
        return {};
    QString v;
    if (MYSQL_ROW row = mysql_fetch_row(r))
        if (row[0])
            v = Cp949::ToUnicode(QByteArray(row[0], int(mysql_fetch_lengths(r)[0])));
    mysql_free_result(r);
    return v;
}
