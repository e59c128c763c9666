/*
 * Gives each test a leased working database made equal to a template. The constructor connects and
 * calls Prepare, which gets the template and its recorded State from Template, takes a server lock
 * on a free working name and has Sync repair what differs. That one connection then serves Exec
 * and Scalar and must stay open as long as the database is in use, because the server drops the
 * lock with the session. Failures after the socket check become test failures and leave m_ok
 * false.
 */
#include "support/TestDb.h"
#include "core/db/SchemaSetup.h"
#include "core/util/Cp949.h"
#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <mysql.h>

namespace {
// Upper bound on databases leased at one time under one prefix: the names end in w0 to w63.
constexpr int kSlots = 64;

// What decides whether a working table still equals its template table.
struct Table {
    QByteArray create;  // definition, without the counter
    // CHECKSUM TABLE's value as text; it stays empty for a view, which is never checksummed.
    QByteArray checksum;
    QByteArray autoinc;  // empty: no counter
    bool view = false;
};
using State = std::map<QByteArray, Table>;
using Rows = QList<QList<QByteArray>>;

QString ServerError(MYSQL* c) { return Cp949::ToUnicode(QByteArray(mysql_error(c))); }

// Runs one or more statements and collects the rows of every result.
bool Query(MYSQL* c, const QByteArray& sql, QString* err, QList<Rows>* results = nullptr)
{
    // Only a failure of the first statement shows here. The error quotes the first 300 bytes of
    // the whole batch, not necessarily the statement that failed.
    if (mysql_real_query(c, sql.constData(), sql.size()) != 0) {
        *err = ServerError(c) + QLatin1Char('\n') + Cp949::ToUnicode(sql.left(300));
        return false;
    }
    int status = 0;
    do {
        // Each result must be fetched and freed before the connection takes another command.
        // Statements without a result set add no entry, so results counts result sets, not
        // statements.
        if (MYSQL_RES* r = mysql_store_result(c)) {
            if (results) {
                Rows rows;
                const unsigned n = mysql_num_fields(r);
                while (MYSQL_ROW row = mysql_fetch_row(r)) {
                    unsigned long* len = mysql_fetch_lengths(r);
                    QList<QByteArray> v;
                    // The length keeps values with zero bytes whole; SQL NULL becomes an empty
                    // array, which is how a table without a counter gets its empty autoinc.
                    for (unsigned i = 0; i < n; ++i)
                        v << (row[i] ? QByteArray(row[i], int(len[i])) : QByteArray());
                    rows << v;
                }
                *results << rows;
            }
            mysql_free_result(r);
        }
    } while ((status = mysql_next_result(c)) == 0);
    // -1 means no more results, above 0 that a later statement failed. The statements before it
    // have already taken effect.
    if (status > 0) {
        *err = ServerError(c) + QLatin1Char('\n') + Cp949::ToUnicode(sql.left(300));
        return false;
    }
    return true;
}

// Doubles backticks inside the name: a`b becomes `a``b`.
QByteArray Ident(const QByteArray& name)
{
    QByteArray n = name;
    return '`' + n.replace('`', "``") + '`';
}

// Adds quotes and escapes nothing, so the text must hold no quote or backslash. Callers pass
// database names built from dbPrefix().
QByteArray Lit(const QString& text) { return '\'' + text.toLatin1() + '\''; }

// Works in three batches: the table list, every SHOW CREATE, then one CHECKSUM TABLE. Answers are
// matched to tables by position, so names and tables must keep the order in which the statements
// were put together.
bool ReadState(MYSQL* c, const QString& db, State* out, QString* err)
{
    QList<Rows> res;
    if (!Query(c, "SELECT table_name, table_type, auto_increment FROM information_schema.tables WHERE table_schema=" +
                      Lit(db), err, &res))
        return false;
    out->clear();
    // A database without tables is a valid, empty state; going on would send an empty statement,
    // which the server refuses.
    if (res.isEmpty() || res[0].isEmpty())
        return true;
    const QByteArray qdb = Ident(db.toLatin1()) + '.';
    QByteArray show, checksum;
    QList<QByteArray> names, tables;
    for (const auto& row : res[0]) {
        Table& t = (*out)[row[0]];
        t.view = row[1] == "VIEW";
        t.autoinc = row[2];
        names << row[0];
        show += "SHOW CREATE TABLE " + qdb + Ident(row[0]) + ';';
        if (!t.view) {
            tables << row[0];
            checksum += (checksum.isEmpty() ? "CHECKSUM TABLE " : ", ") + qdb + Ident(row[0]);
        }
    }
    res.clear();
    if (!Query(c, show, err, &res))
        return false;
    // Cut out so that a moved counter alone does not look like a changed definition:
    // "ENGINE=InnoDB AUTO_INCREMENT=57 DEFAULT" becomes "ENGINE=InnoDB DEFAULT".
    static const QRegularExpression counter(QStringLiteral(" AUTO_INCREMENT=\\d+"));
    // Column 1 holds the CREATE text. Latin-1 maps each byte to one character and back, so Korean
    // bytes come through unchanged.
    for (qsizetype i = 0; i < names.size() && i < res.size(); ++i)
        if (!res[i].isEmpty() && res[i][0].size() > 1)
            (*out)[names[i]].create = QString::fromLatin1(res[i][0][1]).remove(counter).toLatin1();
    if (checksum.isEmpty())
        return true;
    res.clear();
    if (!Query(c, checksum, err, &res))
        return false;
    for (qsizetype i = 0; i < tables.size() && !res.isEmpty() && i < res[0].size(); ++i)
        (*out)[tables[i]].checksum = res[0][i].value(1);
    return true;
}

// Copies back every table of the working database that differs from the
// template, and drops the ones the template does not have.
bool Sync(MYSQL* c, const QString& work, const QString& tpl, const State& want, QString* err)
{
    State have;
    if (!ReadState(c, work, &have, err))
        return false;
    const QByteArray w = Ident(work.toLatin1()) + '.';
    const QByteArray t = Ident(tpl.toLatin1()) + '.';
    // Gathers all repairs into one batch; it stays empty when the last test changed nothing.
    QByteArray sql;
    // The schema has no triggers: one left by an earlier test (a refused
    // write it provoked) would fail the next test that reuses the database.
    QList<Rows> trig;
    if (!Query(c, "SELECT trigger_name FROM information_schema.triggers WHERE trigger_schema=" + Lit(work), err, &trig))
        return false;
    // These drops lead the batch, so a leftover trigger cannot fire on the DELETE and INSERT
    // statements after them.
    if (!trig.isEmpty())
        for (const auto& row : trig[0])
            sql += "DROP TRIGGER " + w + Ident(row[0]) + ';';
    for (const auto& [name, table] : have)
        if (!want.count(name) || table.view)
            sql += (table.view ? "DROP VIEW " : "DROP TABLE ") + w + Ident(name) + ';';
    for (const auto& [name, table] : want) {
        auto it = have.find(name);
        // A view standing under this name was dropped by the loop above, so it counts as absent
        // and gets no DROP TABLE.
        const bool present = it != have.end() && !it->second.view;
        const bool rebuild = !present || it->second.create != table.create;
        if (rebuild) {
            if (present)
                sql += "DROP TABLE " + w + Ident(name) + ';';
            sql += table.create + ';';  // the connection's database is the working one
        } else if (it->second.checksum != table.checksum || it->second.autoinc != table.autoinc) {
            // The definition still matches, so emptying and refilling is enough.
            sql += "DELETE FROM " + w + Ident(name) + ';';
        } else {
            continue;
        }
        // DELETE leaves the counter where it was. If a test added one row to an empty table, the
        // counter is 2 against the template's 1: the row goes, the counter returns to 1 and
        // nothing is copied. It is set while the table is empty because InnoDB will not put it
        // below the ids present.
        if (!table.autoinc.isEmpty())
            sql += "ALTER TABLE " + w + Ident(name) + " AUTO_INCREMENT=" + table.autoinc + ';';
        // An empty table's checksum is 0, so there is nothing to copy.
        if (table.checksum != "0")
            sql += "INSERT INTO " + w + Ident(name) + " SELECT * FROM " + t + Ident(name) + ';';
    }
    if (sql.isEmpty())
        return true;
    // Without foreign key checks, tables can be dropped, emptied and filled in name order,
    // whichever refers to which.
    return Query(c, "SET FOREIGN_KEY_CHECKS=0;" + sql + "SET FOREIGN_KEY_CHECKS=1", err);
}

// The first part of the names of the test databases and their locks:
// KORVEX_TEST_DB_PREFIX (letters, digits and underscores) keeps the
// databases of one user of a shared server apart, else "kvt_".
QByteArray dbPrefix()
{
    static const QByteArray p = [] {
        const QByteArray e = qgetenv("KORVEX_TEST_DB_PREFIX");
        // An unfit value falls back to "kvt_" without a message. With 20 characters the longest
        // database name is 20 + 2 + 12 = 34, within the server's limit of 64.
        const bool ok = !e.isEmpty() && e.size() <= 20 &&
                        std::all_of(e.begin(), e.end(), [](char ch) { return std::isalnum((unsigned char)ch) || ch == '_'; });
        return ok ? e : QByteArray("kvt_");
    }();
    return p;
}

// Builds the template once per server (other test processes wait for it)
// and reads its state once per process.
bool Template(MYSQL* c, const QString& dataSql, QString* name, const State** state, QString* err)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    const QStringList files = SchemaSetup::SchemaFiles();
    if (files.isEmpty()) {
        *err = QStringLiteral("no schema files in ") + SchemaSetup::SchemaDir();
        return false;
    }
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            *err = QStringLiteral("cannot read ") + path;
            return false;
        }
        h.addData(f.readAll());
    }
    // The name comes from the contents of the schema files and the data, so changing either leads
    // to a new template instead of a stale one.
    h.addData(dataSql.toUtf8());
    *name = QString::fromLatin1(dbPrefix()) + QStringLiteral("t_") + QString::fromLatin1(h.result().toHex().left(12));
    // A std::map does not move its entries, so the State pointers handed out stay valid as more
    // templates are added.
    static std::map<QString, State> s_states;
    if (auto it = s_states.find(*name); it != s_states.end()) {
        *state = &it->second;
        return true;
    }
    QList<Rows> res;
    const QByteArray meta = dbPrefix() + "meta";
    if (!Query(c, "CREATE DATABASE IF NOT EXISTS " + meta + ";"
                  "CREATE TABLE IF NOT EXISTS " + meta + ".ready (name VARCHAR(64) PRIMARY KEY);"
                  "SELECT GET_LOCK('" + dbPrefix() + "template', 600)", err, &res))
        return false;
    bool ok = true;
    res.clear();
    // Read after asking for the lock, so a process that waited for the builder finds the name and
    // does not build again.
    if (!Query(c, "SELECT COUNT(*) FROM " + meta + ".ready WHERE name=" + Lit(*name), err, &res)) {
        ok = false;
    } else if (res.value(0).value(0).value(0) != "1") {
        // A database without its row in ready may be half built, so it is dropped and started
        // afresh.
        ok = Query(c, "DROP DATABASE IF EXISTS " + Ident(name->toLatin1()), err) &&
             SchemaSetup::CreateDatabase(c, *name, err) && mysql_select_db(c, name->toLatin1().constData()) == 0 &&
             SchemaSetup::Apply(c, err);
        for (const QString& s : SchemaSetup::SplitStatements(dataSql))
            if (ok)
                ok = Query(c, Cp949::FromUnicode(s), err);
        // Recorded last: a build that breaks off leaves no row, and the next process repeats it.
        if (ok)
            ok = Query(c, "INSERT INTO " + meta + ".ready (name) VALUES (" + Lit(*name) + ')', err);
    }
    // The lock is released after a failed build too, and a separate text keeps the build's error
    // in *err.
    QString ignored;
    Query(c, "SELECT RELEASE_LOCK('" + dbPrefix() + "template')", &ignored);
    State st;
    if (!ok || !ReadState(c, *name, &st, err))
        return false;
    *state = &(s_states[*name] = std::move(st));
    return true;
}
}

QString TestDb::Socket() { return QString::fromLocal8Bit(qgetenv("KORVEX_TEST_MYSQL_SOCKET")); }
int TestDb::Port() { return qEnvironmentVariableIntValue("KORVEX_TEST_MYSQL_PORT"); }

TestDb::TestDb(const QString& dataSql)
{
    // No socket named means no server: Ok() stays false without a test failure, which lets
    // REQUIRE_TEST_DB skip the test.
    if (Socket().isEmpty())
        return;
    m_conn = mysql_init(nullptr);
    mysql_options(m_conn, MYSQL_SET_CHARSET_NAME, "euckr");
    QByteArray sock = Socket().toLocal8Bit();
    // Query's batches need CLIENT_MULTI_STATEMENTS.
    if (!mysql_real_connect(m_conn, "localhost", "root", "", nullptr, 0, sock.constData(),
                            CLIENT_MULTI_RESULTS | CLIENT_MULTI_STATEMENTS)) {
        ADD_FAILURE() << "test server: " << mysql_error(m_conn);
        return;
    }
    QString err;
    if (!Prepare(dataSql, &err)) {
        ADD_FAILURE() << "test database: " << err.toStdString();
        return;
    }
    m_ok = true;
}

bool TestDb::Prepare(const QString& dataSql, QString* err)
{
    QString tpl;
    const State* want = nullptr;
    if (!Template(m_conn, dataSql, &tpl, &want, err))
        return false;
    // A working database is leased for as long as this connection holds its lock.
    for (int i = 0; i < kSlots && m_name.isEmpty(); ++i) {
        QList<Rows> res;
        const QString slot = QString::fromLatin1(dbPrefix()) + QStringLiteral("w%1").arg(i);
        // A timeout of 0 returns at once. With w0 and w1 leased elsewhere the answers are 0, 0, 1,
        // and w2 becomes m_name, which ends the loop.
        if (!Query(m_conn, "SELECT GET_LOCK(" + Lit(slot) + ", 0)", err, &res))
            return false;
        if (res.value(0).value(0).value(0) == "1")
            m_name = slot;
    }
    if (m_name.isEmpty()) {
        *err = QStringLiteral("every working database is in use");
        return false;
    }
    // The database must be selected before Sync, whose CREATE statements name none.
    return SchemaSetup::CreateDatabase(m_conn, m_name, err) &&
           mysql_select_db(m_conn, m_name.toLatin1().constData()) == 0 && Sync(m_conn, m_name, tpl, *want, err);
}

TestDb::~TestDb()
{
    // Ends the lease. The test's changes stay behind until the next lease's Sync.
    if (m_conn)
        mysql_close(m_conn);
}

bool TestDb::Exec(const QString& sql)
{
    QString err;
    if (!Query(m_conn, Cp949::FromUnicode(sql), &err)) {
        ADD_FAILURE() << "fixture SQL failed: " << err.toStdString();
        return false;
    }
    return true;
}

// A failed statement, no row and NULL all give an empty text; unlike Exec, a failure here is not
// reported to the test.
QString TestDb::Scalar(const QString& sql)
{
    QString err;
    QList<Rows> res;
    if (!Query(m_conn, Cp949::FromUnicode(sql), &err, &res) || res.isEmpty() || res[0].isEmpty() ||
        res[0][0].isEmpty())
        return {};
    return Cp949::ToUnicode(res[0][0][0]);
}
