/*
 * Makes, copies, checks and opens the databases the benchmarks run on. OpenFirm is the main path:
 * it generates a fresh database or takes the named one, perhaps through a copy, then raises the
 * schema, runs the preparation once and connects the query services. State lasts between runs in
 * three tables inside the databases: bench_firm marks one as a benchmark's, bench_prepared lists
 * the steps done and bench_copy says what a copy was taken from. Functions with an err parameter
 * leave the message there for their caller, while the query helpers without one print it.
 */
#include "FirmDb.h"
#include "BenchArgs.h"
#include "FirmStock.h"
#include "core/db/SchemaSetup.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mysql.h>

namespace FirmDb {
st_mysql* Connect(const QString& socket, const QString& db, QString* err)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    // The converted bytes are kept in named variables because the pointers passed to the connect
    // call must stay valid until it returns.
    const QByteArray s = socket.toLocal8Bit(), d = db.toLatin1();
    if (!mysql_real_connect(c, "localhost", "root", "", db.isEmpty() ? nullptr : d.constData(), 0, s.constData(), 0)) {
        *err = QString::fromUtf8(mysql_error(c));
        // The message belongs to the handle, so it is copied into *err before the close.
        mysql_close(c);
        return nullptr;
    }
    return c;
}

st_mysql* ConnectServer(const char* bench, const QString& socket)
{
    QString err;
    MYSQL* c = Connect(socket, {}, &err);
    if (!c)
        std::fprintf(stderr, "%s: %s\n", bench, err.toUtf8().constData());
    return c;
}

bool Create(st_mysql* c, const QString& db, QString* err)
{
    bool exists = false, made = false;
    if (!Made(c, db, &exists, &made, err))
        return false;
    // A database that does not exist gives false for both flags and passes; only one that is there
    // without the mark is refused, before the DROP.
    if (exists && !made) {
        *err = QStringLiteral("the database %1 was not made by a benchmark: it is left as it is").arg(db);
        return false;
    }
    const QByteArray drop = "DROP DATABASE IF EXISTS `" + db.toLatin1() + '`';
    if (mysql_query(c, drop.constData()) != 0) {
        *err = QString::fromUtf8(mysql_error(c));
        return false;
    }
    // The order matters: Apply and Mark work on the connection's current database, so it has to be
    // created and selected first.
    return SchemaSetup::CreateDatabase(c, db, err) && mysql_select_db(c, db.toLatin1().constData()) == 0 &&
           SchemaSetup::Apply(c, err) && Mark(c, err);
}

bool Raised(st_mysql* c, QString* err)
{
    if (mysql_query(c, "SELECT ver FROM dbversion WHERE dbid = 'main'") != 0) {
        *err = QString::fromUtf8(mysql_error(c));
        return false;
    }
    // Stays 0 when there is no 'main' row or its value is NULL, which counts as older and has the
    // schema applied.
    int ver = 0;
    if (MYSQL_RES* r = mysql_store_result(c)) {
        if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0])
            ver = std::atoi(row[0]);
        mysql_free_result(r);
    }
    if (ver >= SchemaSetup::StructureVersion)
        return true;
    // A schema folder already set in the environment is kept; the source tree's is only the
    // fallback.
    if (!qEnvironmentVariableIsSet("KORVEX_SCHEMA_DIR"))
        qputenv("KORVEX_SCHEMA_DIR", KORVEX_BENCH_SOURCE_DIR "/db/schema");
    return SchemaSetup::Apply(c, err);
}

bool ConnectServices(const QString& socket, const QString& db)
{
    auto c = std::make_unique<cMySQL>();
    if (!c->real_connect(QStringLiteral("localhost"), QStringLiteral("root"), QString(), db, 0, socket, 0, false))
        return false;
    // The new connection is opened before the old ones are reset, so a failure above leaves the
    // present services and login as they were. Slot 0 is filled after the reset.
    modMySQL_Func::ResetConnections();
    modMySQL_Func::g_oMySQL[0] = std::move(c);
    modMySQL_Func::g_iDBIndex = 0;
    modMain::CurUserCode = QStringLiteral("01");
    modMain::CurSiteCode = 1;
    return true;
}

FirmGen::Shape ShapeArgs(FirmGen::Shape s)
{
    // Each value already in s is passed along as the default, so an option that is not given
    // leaves its field as it was.
    s.lines = BenchArg("--lines", QString::number(s.lines)).toLongLong();
    s.customers = BenchArg("--customers", QString::number(s.customers)).toInt();
    s.products = BenchArg("--products", QString::number(s.products)).toInt();
    return s;
}

namespace {
bool query(st_mysql* c, const QByteArray& sql, QString* err)
{
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) == 0)
        return true;
    *err = QString::fromUtf8(mysql_error(c));
    return false;
}

QByteArray quoted(st_mysql* c, const QString& s)
{
    const QByteArray in = s.toLatin1();
    // Escaping can at most double each byte, and the library adds a terminating zero, hence 2n +
    // 1. For a'b the buffer has 7 bytes, 4 are used after escaping, and the resize cuts off the
    // rest.
    QByteArray out(in.size() * 2 + 1, '\0');
    out.resize(int(mysql_real_escape_string(c, out.data(), in.constData(), (unsigned long)in.size())));
    return '\'' + out + '\'';
}
}

bool Mark(st_mysql* c, QString* err)
{
    // The row is added only when the table is empty, so marking again, as Generate does after
    // Create, keeps the first time. CopyFirm relies on that time to tell one making of a firm from
    // another.
    return query(c, "CREATE TABLE IF NOT EXISTS bench_firm (made DATETIME NOT NULL)", err) &&
           query(c, "INSERT INTO bench_firm (made) SELECT NOW() FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM bench_firm)", err) &&
           query(c, "COMMIT", err);
}

bool Made(st_mysql* c, const QString& db, bool* exists, bool* made, QString* err)
{
    // DATABASE() has to stay outside quotes to be run as a function. With no database selected it
    // is NULL, both counts are 0 and both flags come out false.
    const QByteArray name = db.isEmpty() ? QByteArray("DATABASE()") : quoted(c, db);
    if (!query(c, "SELECT (SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = " + name +
                      "), (SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = " + name +
                      " AND table_name = 'bench_firm')",
               err))
        return false;
    MYSQL_RES* res = mysql_store_result(c);
    if (!res) {
        *err = QString::fromUtf8(mysql_error(c));
        return false;
    }
    MYSQL_ROW row = mysql_fetch_row(res);
    *exists = row && row[0] && std::atoi(row[0]) > 0;
    *made = row && row[1] && std::atoi(row[1]) > 0;
    mysql_free_result(res);
    return true;
}

bool Prepared(st_mysql* c, const QString& prefix, QString* name, QString* err)
{
    // An empty name with a true result means that no such step ran; false is kept for a failed
    // read.
    name->clear();
    // Only looked at: a database without the table has had no step.
    if (!query(c, "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() AND table_name = 'bench_prepared'", err))
        return false;
    if (MYSQL_RES* t = mysql_store_result(c)) {
        MYSQL_ROW row = mysql_fetch_row(t);
        const bool there = row && row[0] && std::atoi(row[0]) > 0;
        mysql_free_result(t);
        if (!there)
            return true;
    } else {
        *err = QString::fromUtf8(mysql_error(c));
        return false;
    }
    // The prefix is matched literally, so LIKE's wildcards are escaped. The backslash goes first,
    // or those added for % and _ would be doubled too: a_b becomes a\_b, and quoted then doubles
    // the backslash for the string literal.
    QString like = prefix;
    like.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('%'), QLatin1String("\\%")).replace(QLatin1Char('_'), QLatin1String("\\_"));
    if (!query(c, "SELECT step FROM bench_prepared WHERE step LIKE " + quoted(c, like + QLatin1Char('%')) + " ORDER BY step LIMIT 1", err))
        return false;
    MYSQL_RES* res = mysql_store_result(c);
    if (!res) {
        *err = QString::fromUtf8(mysql_error(c));
        return false;
    }
    if (MYSQL_ROW row = mysql_fetch_row(res))
        *name = QString::fromLatin1(row[0]);
    mysql_free_result(res);
    return true;
}

bool Once(st_mysql* c, const QString& step, const More& run, QString* err)
{
    QString done;
    if (!Prepared(c, step, &done, err))
        return false;
    // Prepared gives the first name in order that starts with step. The exact name sorts before
    // longer ones, so if a longer name comes back, the step itself has not run.
    if (done == step)
        return true;
    // A benchmark changes only a firm a benchmark made, never one it is
    // pointed at by mistake (a firm's own database).
    bool exists = false, made = false;
    if (!Made(c, {}, &exists, &made, err))
        return false;
    if (!made) {
        *err = QStringLiteral("this database was not made by a benchmark (gen_firm): its preparation is not put on it");
        return false;
    }
    // The step's name is written only after run has succeeded, so a preparation that failed is run
    // again by the next call.
    return query(c, "CREATE TABLE IF NOT EXISTS bench_prepared (step VARCHAR(200) NOT NULL PRIMARY KEY)", err) &&
           run(c, err) && query(c, "INSERT INTO bench_prepared (step) VALUES (" + quoted(c, step) + ")", err) &&
           query(c, "COMMIT", err);
}

namespace {
// A list of names the query answers in its first column; false with *err.
bool names(st_mysql* c, const QByteArray& sql, QStringList* out, QString* err)
{
    out->clear();
    if (!query(c, sql, err))
        return false;
    MYSQL_RES* res = mysql_store_result(c);
    if (!res) {
        *err = QString::fromUtf8(mysql_error(c));
        return false;
    }
    // A NULL in the first column is added as an empty entry, so the list has one entry for each
    // row.
    while (MYSQL_ROW row = mysql_fetch_row(res))
        out->push_back(QString::fromLatin1(row[0]));
    mysql_free_result(res);
    return true;
}
}

bool CopyFirm(st_mysql* c, const QString& from, const QString& to, QString* err)
{
    bool exists = false, made = false;
    if (!Made(c, from, &exists, &made, err))
        return false;
    if (!made) {
        *err = QStringLiteral("the database %1 was not made by a benchmark: no copy is made of it").arg(from);
        return false;
    }
    const QByteArray f = '`' + from.toLatin1() + '`', t = '`' + to.toLatin1() + '`';
    // Views are left out by the table type. The fixed order by name matters for the digest below,
    // which depends on the order in which the tables are added.
    QStringList tables;
    if (!names(c, "SELECT table_name FROM information_schema.tables WHERE table_schema = " + quoted(c, from) +
                      " AND table_type = 'BASE TABLE' AND table_name <> 'bench_copy' ORDER BY table_name",
               &tables, err))
        return false;
    // The firm's own mark, kept in the copy, with the rows of each of its
    // tables and the content of its settings: a firm made again, purged or
    // otherwise changed since is copied again.
    QStringList stamp, state;
    if (!names(c, "SELECT CAST(MIN(made) AS CHAR) FROM " + f + ".bench_firm", &stamp, err))
        return false;
    // Each table adds a line of its name and row count, such as "sale 100", so a table added,
    // dropped or grown changes the digest. Contents count only for options, through its checksum.
    QCryptographicHash rows(QCryptographicHash::Md5);
    for (const QString& name : tables) {
        const QByteArray n = f + ".`" + name.toLatin1() + '`';
        if (!names(c, "SELECT COUNT(*) FROM " + n, &state, err))
            return false;
        rows.addData((name + QLatin1Char(' ') + state.value(0) + QLatin1Char('\n')).toLatin1());
    }
    if (tables.contains(QStringLiteral("options"))) {
        if (!query(c, "CHECKSUM TABLE " + f + ".options", err))
            return false;
        // CHECKSUM TABLE answers with the table's name in column 0 and the checksum, which can be
        // NULL, in column 1.
        if (MYSQL_RES* r = mysql_store_result(c)) {
            if (MYSQL_ROW row = mysql_fetch_row(r); row && row[1])
                rows.addData(QByteArray("options ") + row[1]);
            mysql_free_result(r);
        }
    }
    // Kept in its quoted form, as it serves both in the comparison below and in the INSERT at the
    // end. It fits the 200 characters of the column: a name of at most 64, a time of 19, a digest
    // of 32 and two spaces make 117.
    const QByteArray source = quoted(c, from + QLatin1Char(' ') + stamp.value(0) + QLatin1Char(' ') + QString::fromLatin1(rows.result().toHex()));
    if (!Made(c, to, &exists, &made, err))
        return false;
    if (exists && made) {
        QStringList marked, copied;
        if (!names(c, "SELECT table_name FROM information_schema.tables WHERE table_schema = " + quoted(c, to) +
                          " AND table_name = 'bench_copy'",
                   &marked, err))
            return false;
        // The source is read only when bench_copy is there, since a SELECT from a missing table
        // would be an error. Without it copied stays empty and the copy is made again.
        if (!marked.isEmpty() && !names(c, "SELECT source FROM " + t + ".bench_copy", &copied, err))
            return false;
        if (copied.size() == 1 && quoted(c, copied.front()) == source)
            return true;
    }
    // Checked before the DROP below. An earlier copy passes because bench_firm is among the tables
    // copied, so a copy carries the mark as well.
    if (exists && !made) {
        *err = QStringLiteral("the database %1 was not made by a benchmark: it is left as it is").arg(to);
        return false;
    }
    // A copy's own mark (a copy of a copy) is made anew below, not copied.
    if (!query(c, "DROP DATABASE IF EXISTS " + t, err) || !SchemaSetup::CreateDatabase(c, to, err) ||
        !query(c, "SET foreign_key_checks = 0, unique_checks = 0", err))
        return false;
    bool ok = true;
    // The commit after each table keeps a transaction to the rows of one table. The first failure
    // ends the loop with its message in *err.
    for (const QString& name : tables) {
        const QByteArray n = '`' + name.toLatin1() + '`';
        ok = query(c, "CREATE TABLE " + t + '.' + n + " LIKE " + f + '.' + n, err) &&
             query(c, "INSERT INTO " + t + '.' + n + " SELECT * FROM " + f + '.' + n, err) && query(c, "COMMIT", err);
        if (!ok)
            break;
    }
    // bench_copy is written after the last table, so a copy that broke off has no source row and
    // is not taken for a finished one. ANALYZE then refreshes the index statistics of the tables
    // just filled.
    ok = ok && query(c, "CREATE TABLE " + t + ".bench_copy (source VARCHAR(200) NOT NULL)", err) &&
         query(c, "INSERT INTO " + t + ".bench_copy (source) VALUES (" + source + ")", err) &&
         query(c, "ANALYZE TABLE " + t + ".sale, " + t + ".buy, " + t + ".product_m, " + t + ".customer", err);
    // ANALYZE answers with rows, which must be fetched before the connection accepts the next
    // statement.
    if (ok)
        if (MYSQL_RES* r = mysql_store_result(c))
            mysql_free_result(r);
    // The checks are switched on again after a failure too, with a string of their own so that the
    // first error in *err is not overwritten.
    QString ignored;
    query(c, "SET foreign_key_checks = 1, unique_checks = 1", &ignored);
    return ok;
}

st_mysql* OpenFirm(const char* bench, const QString& socket, const QString& fresh, const FirmGen::Shape& shape, const More& more,
                   const QString& copyAs)
{
    QString err, db = BenchArg("--database");
    // Captures err by reference and prints what it holds when called, so err must be set before
    // each return through it.
    auto fail = [&] {
        std::fprintf(stderr, "%s: %s\n", bench, err.toUtf8().constData());
        return nullptr;
    };
    if (db.isEmpty()) {
        db = fresh;
        if (!qEnvironmentVariableIsSet("KORVEX_SCHEMA_DIR"))
            qputenv("KORVEX_SCHEMA_DIR", KORVEX_BENCH_SOURCE_DIR "/db/schema");
        // Connects without a database, since the one to be made need not exist yet.
        MYSQL* c = Connect(socket, {}, &err);
        FirmGen::Report r;
        const bool made = c && Create(c, db, &err) && FirmGen::Generate(c, shape, &r, &err);
        // Generate leaves unique_checks and foreign_key_checks at 0 for its session. Closing the
        // connection ends those settings, and the benchmark gets a new one below.
        if (c)
            mysql_close(c);
        if (!made)
            return fail();
        std::printf("firm made: %lld voucher lines, %d customers, %d products, %lld stock-base rows in %.1f s\n",
                    r.sales + r.buys + r.receipts + r.payments, shape.customers, shape.products, r.stockRows, r.seconds);
    } else if (!copyAs.isEmpty()) {
        // The benchmark changes the lines or products it measures: the firm
        // it was given stays as it is for the others.
        const QString copy = db + QLatin1Char('_') + copyAs;
        MYSQL* c = Connect(socket, {}, &err);
        QElapsedTimer t;
        t.start();
        const bool copied = c && CopyFirm(c, db, copy, &err);
        if (c)
            mysql_close(c);
        if (!copied)
            return fail();
        std::printf("working on %s, a copy of %s (%.1f s)\n", copy.toLatin1().constData(), db.toLatin1().constData(), t.nsecsElapsed() / 1e9);
        db = copy;
    }
    // All three ways meet here: the fresh database, the copy or the named one itself, with db
    // holding its name.
    MYSQL* c = Connect(socket, db, &err);
    if (!c)
        return fail();
    // A firm made by an older program gets what the schema added since, as
    // the program's start gives it.
    if (!Raised(c, &err)) {
        mysql_close(c);
        return fail();
    }
    BenchSayFit(c);
    // A firm given by name gets the preparation a fresh one gets: without
    // it the benchmark would compare the figures of rows that are not there.
    if (more && !Once(c, QString::fromLatin1(bench), more, &err)) {
        mysql_close(c);
        return fail();
    }
    // The services use a connection of their own next to c. They come last, so the schema and the
    // preparation are complete before the program's code can query the database.
    if (!ConnectServices(socket, db)) {
        mysql_close(c);
        err = QStringLiteral("no query services on ") + db;
        return fail();
    }
    // The caller owns the connection from here and closes it.
    return c;
}

bool Query(st_mysql* c, const QByteArray& sql)
{
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) == 0)
        return true;
    std::fprintf(stderr, "%s\n", mysql_error(c));
    return false;
}

// A failed query, an answer without rows and a NULL value all give an empty string; only the
// failure also prints a message.
QString Scalar(st_mysql* c, const QByteArray& sql)
{
    QString v;
    if (!Query(c, sql))
        return v;
    MYSQL_RES* res = mysql_store_result(c);
    if (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr)
        v = row[0] ? QString::fromLatin1(row[0]) : QString();
    if (res)
        mysql_free_result(res);
    return v;
}

bool Steps(st_mysql* c, std::initializer_list<const char*> steps, QString* err)
{
    for (const char* s : steps) {
        if (!query(c, s, err))
            return false;
        // Each result is taken and freed before the next statement, which the client library would
        // otherwise refuse as out of sync. Statements without rows give null here.
        if (MYSQL_RES* r = mysql_store_result(c))
            mysql_free_result(r);
    }
    return true;
}

// The fullpath has two digits for each level, filled up with zeros: 01, then 0101, then 010101 and
// 010102 for the two lowest classes. IGNORE lets the rows be there already.
const char* const kClasses =
    "INSERT IGNORE INTO pclass (code, name, plevel, fullpath) VALUES ('01', '공구', 0, '01000000'),"
    " ('0101', '체결류', 1, '01010000'), ('A1', '체결', 2, '01010100'), ('B1', '소모품', 2, '01010200')";
// The class depends on the product's code alone, so the same product gets the same class on every
// firm.
const char* const kProductClasses = "UPDATE product_m SET classcode = IF(CRC32(code) % 2 = 0, 'A1', 'B1')";
const char* const kPersons = "INSERT IGNORE INTO local_user (code, loginid, name) VALUES ('01', 'KIM', '김철수'), ('02', 'LEE', '이영희')";

bool ReadRows(st_mysql* c, const QByteArray& sql, long long* rows, double* last)
{
    *rows = 0;
    *last = 0;
    // A failed query and a statement that returns no result set both end as null and are reported
    // alike.
    MYSQL_RES* res = mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) == 0 ? mysql_store_result(c) : nullptr;
    if (!res) {
        std::fprintf(stderr, "%s\n", mysql_error(c));
        return false;
    }
    // The index of the last column, 2 for a query of three. *last is overwritten with each row, so
    // the final row's value remains, or 0 if that is NULL.
    const unsigned col = mysql_num_fields(res) - 1;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        ++*rows;
        *last = row[col] ? std::atof(row[col]) : 0;
    }
    mysql_free_result(res);
    return true;
}

bool SumRows(st_mysql* c, const QByteArray& sql, int col, long long* rows, double* sum)
{
    *rows = 0;
    *sum = 0;
    MYSQL_RES* res = mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) == 0 ? mysql_store_result(c) : nullptr;
    if (!res) {
        std::fprintf(stderr, "%s\n", mysql_error(c));
        return false;
    }
    // col counts from 0 and must be below the query's number of columns. A NULL is counted as a
    // row but adds nothing: 5, NULL and 7 give 3 rows and a sum of 12.
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        ++*rows;
        if (row[col])
            *sum += std::atof(row[col]);
    }
    mysql_free_result(res);
    return true;
}

bool SaleDays(st_mysql* c, const char* bench, QString* first, QString* last)
{
    first->clear();
    last->clear();
    // MIN and MAX over an empty table still return one row, of NULLs, so the value is tested as
    // well as the row. When the smallest date is not NULL, neither is the largest.
    if (mysql_query(c, "SELECT MIN(dealdate), MAX(dealdate) FROM sale") == 0) {
        MYSQL_RES* res = mysql_store_result(c);
        MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr;
        if (row && row[0]) {
            *first = QString::fromLatin1(row[0]);
            *last = QString::fromLatin1(row[1]);
        }
        if (res)
            mysql_free_result(res);
    }
    if (last->isEmpty())
        std::fprintf(stderr, "%s: the firm has no sales\n", bench);
    return !last->isEmpty();
}

st_mysql* OpenStockFirm(const char* bench, const QString& socket, const QString& fresh, const QString& copyAs)
{
    const FirmGen::Shape shape = ShapeArgs();
    FirmStock::Shape stock;
    // The stock side is generated for as many products as the firm's shape has, so --products
    // governs both.
    stock.products = shape.products;
    // The lambda may capture the locals by reference because OpenFirm runs it before it returns.
    // It runs through Once under the name in bench, so the stock is not generated twice for the
    // same benchmark on one database.
    return OpenFirm(bench, socket, fresh, shape, [&](st_mysql* m, QString* err) {
        FirmStock::Report sr;
        return FirmStock::Generate(m, stock, &sr, err);
    }, copyAs);
}
}
