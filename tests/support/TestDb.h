#pragma once
// A fresh database on the test server that scripts/test starts, made from
// db/schema, dropped again when the object goes.
#include <QString>

typedef struct st_mysql MYSQL;

class TestDb {
public:
    // Creates the database; fails the current test when the server is missing.
    TestDb();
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
