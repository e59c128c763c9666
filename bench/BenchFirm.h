#pragma once
// The firm of a benchmark that measures a window beside hand-written SQL:
// a test database of the fixture firm plus the benchmark's own rows on the
// server at the socket, the query services on it with user 01 logged in,
// and a plain client-library connection to the same database for the
// hand-written side. For the benchmarks linked with the test support.
#include "core/db/modMySQL_Func.h"
#include "support/FirmFixture.h"

#include <QApplication>
#include <memory>
#include <mysql.h>

// Runs windows offscreen unless a platform is named.
inline void BenchOffscreen()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
        qputenv("KORVEX_TEST_MYSQL_SOCKET", socket.toLocal8Bit());
        if (!qEnvironmentVariableIsSet("KORVEX_SCHEMA_DIR"))
            qputenv("KORVEX_SCHEMA_DIR", schemaDir);
        m_db = std::make_unique<TestDb>(sql);
        if (!m_db->Ok() || !TestFirm::ConnectQueryServices(*m_db))
            return false;
        TestFirm::LogIn();
        m_plain = mysql_init(nullptr);
        mysql_options(m_plain, MYSQL_SET_CHARSET_NAME, "euckr");
        return mysql_real_connect(m_plain, "localhost", "root", "", m_db->Name().toLatin1().constData(), 0,
                                  socket.toLocal8Bit().constData(), 0) != nullptr;
    }
    TestDb& Db() { return *m_db; }
    MYSQL* Plain() const { return m_plain; }

private:
    std::unique_ptr<TestDb> m_db;
    MYSQL* m_plain = nullptr;
};
