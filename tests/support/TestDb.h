#pragma once
// A clean database on the test server that scripts/test starts.
//
// Creating the 49 tables takes far longer than most tests, so the schema is
// made once per server as a template database (one per schema and fixture
// data), and each test leases one of a pool of working databases. On lease
// the working database is compared with its template (table definitions,
// checksums, auto-increment counters) and only the tables that differ are
// copied back, so a test pays for what the test before it changed.
#include <QString>

typedef struct st_mysql MYSQL;

class TestDb {
public:
    // A clean database made from db/schema, plus dataSql (statements applied
    // once to the template, e.g. the fixture firm). Fails the current test
    // when the server is there but the database cannot be made.
    explicit TestDb(const QString& dataSql = {});
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    bool Ok() const { return m_ok; }
    const QString& Name() const { return m_name; }
    static QString Socket();
    static int Port();
    static QString User() { return QStringLiteral("root"); }
    static QString Password() { return {}; }
    // Host text for a connection: "localhost" goes through the socket.
    static QString Host() { return QStringLiteral("localhost"); }

    // Runs a statement as the administrator (fixtures); false on error.
    bool Exec(const QString& sql);
    // First column of the first row, or an empty text.
    QString Scalar(const QString& sql);
    MYSQL* Raw() const { return m_conn; }

private:
    bool Prepare(const QString& dataSql, QString* err);
    MYSQL* m_conn = nullptr;
    QString m_name;
    bool m_ok = false;
};

// Skips (by hand) or fails (under CI) when no test server runs.
#define REQUIRE_TEST_DB(db)                                                   \
    do {                                                                      \
        if (!(db).Ok()) {                                                     \
            if (qEnvironmentVariableIsSet("CI") ||                            \
                qEnvironmentVariableIsSet("KORVEX_TEST_MYSQL_SOCKET"))        \
                FAIL() << "test database could not be created";              \
            GTEST_SKIP() << "no test server (run through scripts/test)";      \
        }                                                                     \
    } while (0)
