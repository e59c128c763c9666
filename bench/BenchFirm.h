#pragma once
// The firm of a benchmark that measures a window beside hand-written SQL:
// a test database of the fixture firm plus the benchmark's own rows on the
// server at the socket, the query services on it with user 01 logged in,
// and a plain client-library connection to the same database for the
// hand-written side. For the benchmarks linked with the test support.
#include "BenchArgs.h"
#include "core/db/modMySQL_Func.h"
#include "support/FirmFixture.h"

#include <QApplication>
#include <cstdio>
#include <memory>
#include <mysql.h>

// Runs windows offscreen unless a platform is named.
inline void BenchOffscreen()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Points the test databases at the server on the socket, made with the
// schema in schemaDir unless KORVEX_SCHEMA_DIR names one.
inline void BenchUseServer(const QString& socket, const char* schemaDir)
{
    qputenv("KORVEX_TEST_MYSQL_SOCKET", socket.toLocal8Bit());
    if (!qEnvironmentVariableIsSet("KORVEX_SCHEMA_DIR"))
        qputenv("KORVEX_SCHEMA_DIR", schemaDir);
}

// Sends the query and reads every field of every row, as a client of the
// library does: the rows, and the bytes of their fields in *bytes; -1,
// printed, when it fails.
inline long ReadEveryField(MYSQL* c, const QByteArray& sql, size_t* bytes)
{
    *bytes = 0;
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0) {
        std::fprintf(stderr, "plain: %s\n", mysql_error(c));
        return -1;
    }
    MYSQL_RES* r = mysql_store_result(c);
    if (!r)
        return -1;
    long rows = 0;
    const unsigned n = mysql_num_fields(r);
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        unsigned long* len = mysql_fetch_lengths(r);
        for (unsigned i = 0; i < n; ++i)
            *bytes += row[i] ? len[i] : 0;
        ++rows;
    }
    mysql_free_result(r);
    return rows;
}

class BenchFirm {
public:
    BenchFirm() = default;
    BenchFirm(const BenchFirm&) = delete;
    BenchFirm& operator=(const BenchFirm&) = delete;
    ~BenchFirm()
    {
        if (m_plain)
            mysql_close(m_plain);
        if (m_db)
            modMySQL_Func::ResetConnections();
    }

    // schemaDir: the schema the test database is made from. False when the
    // database or a connection could not be made.
    bool Open(const QString& socket, const char* schemaDir, const QString& sql)
    {
        BenchUseServer(socket, schemaDir);
        m_db = std::make_unique<TestDb>(sql);
        if (!m_db->Ok() || !TestFirm::ConnectQueryServices(*m_db))
            return false;
        TestFirm::LogIn();
        m_plain = mysql_init(nullptr);
        mysql_options(m_plain, MYSQL_SET_CHARSET_NAME, "euckr");
        if (!mysql_real_connect(m_plain, "localhost", "root", "", m_db->Name().toLatin1().constData(), 0,
                                socket.toLocal8Bit().constData(), 0))
            return false;
        BenchSayFit(m_plain);
        return true;
    }
    TestDb& Db() { return *m_db; }
    MYSQL* Plain() const { return m_plain; }

private:
    std::unique_ptr<TestDb> m_db;
    MYSQL* m_plain = nullptr;
};
