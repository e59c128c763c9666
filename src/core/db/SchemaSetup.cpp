#include "core/db/SchemaSetup.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <mysql.h>

namespace SchemaSetup {
QString SchemaDir()
{
    QString d = QString::fromLocal8Bit(qgetenv("KORVEX_SCHEMA_DIR"));
    if (!d.isEmpty())
        return d;
    return AppEnv::ResourceRoot() + QStringLiteral("/db/schema");
}

QStringList SchemaFiles(const QString& dir)
{
    QDir d(dir);
    QStringList names = d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    QStringList r;
    for (const QString& n : names)
        r << d.absoluteFilePath(n);
    return r;
}

QStringList SplitStatements(const QString& sql)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        QChar c = sql[i];
        QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (!quote.isNull()) {
            cur += c;
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`')) {
                if (i + 1 < sql.size())
                    cur += sql[++i];
            } else if (c == quote) {
                if (next == quote) {
                    cur += sql[++i];
                } else {
                    quote = QChar();
                }
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-') &&
                   (i + 2 >= sql.size() || sql[i + 2].isSpace())) {
            while (i < sql.size() && sql[i] != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
        } else if (c == QLatin1Char('#')) {
            while (i < sql.size() && sql[i] != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
            cur += QLatin1Char(' ');
        } else if (c == QLatin1Char(';')) {
            if (!cur.trimmed().isEmpty())
                out << cur.trimmed();
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

namespace {
// Tables that older databases hold without a primary key: the key, and the
// indexes it makes redundant.
struct KeyStep {
    const char* table;
    const char* key;
    const char* dropIndexes;
};
const KeyStep kKeySteps[] = {
    {"options", "optname", "ix_options_optname"},
    {"priv_menu", "menuid, ucode", "idx_priv_menu_menuid_ucode"},
    {"cust_base", "ccode, yyyymm", "uq_cust_base"},
};

bool run(MYSQL* conn, const QByteArray& q, QString* err)
{
    if (mysql_real_query(conn, q.constData(), q.size()) == 0) {
        if (MYSQL_RES* r = mysql_store_result(conn))
            mysql_free_result(r);
        return true;
    }
    if (err)
        *err = Cp949::ToUnicode(QByteArray(mysql_error(conn))) + QLatin1Char('\n') + QString::fromLatin1(q);
    return false;
}

// -1 when the server cannot be asked.
int hasPrimaryKey(MYSQL* conn, const char* table)
{
    const QByteArray q = QByteArray("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                                    "AND TABLE_NAME = '") + table + "' AND INDEX_NAME = 'PRIMARY'";
    if (mysql_real_query(conn, q.constData(), q.size()) != 0)
        return -1;
    MYSQL_RES* r = mysql_store_result(conn);
    if (!r)
        return -1;
    MYSQL_ROW row = mysql_fetch_row(r);
    const int n = row && row[0] ? std::atoi(row[0]) : -1;
    mysql_free_result(r);
    return n > 0 ? 1 : n;
}
}

bool ApplyKeys(MYSQL* conn, QString* err)
{
    for (const KeyStep& s : kKeySteps) {
        const int has = hasPrimaryKey(conn, s.table);
        if (has < 0) {
            if (err)
                *err = Cp949::ToUnicode(QByteArray(mysql_error(conn)));
            return false;
        }
        if (has == 1)
            continue;
        // The rows go into a keyed copy in stored order, so the first row of
        // each key (the one a reader met first) is kept and its later copies
        // are left out; the copy then takes the table's place in one rename.
        // (ALTER IGNORE ... ADD PRIMARY KEY loses rows on this server.)
        const QByteArray t(s.table), keyed = t + "_keyed", old = t + "_unkeyed";
        QByteArray alter = "ALTER TABLE " + keyed;
        for (const QByteArray& ix : QByteArray(s.dropIndexes).split(','))
            if (!ix.isEmpty())
                alter += " DROP INDEX IF EXISTS " + ix + ",";
        alter += QByteArray(" ADD PRIMARY KEY (") + s.key + ")";
        if (!run(conn, "DROP TABLE IF EXISTS " + keyed + ", " + old, err) ||
            !run(conn, "CREATE TABLE " + keyed + " LIKE " + t, err) || !run(conn, alter, err) ||
            !run(conn, "INSERT IGNORE INTO " + keyed + " SELECT * FROM " + t, err) ||
            !run(conn, "RENAME TABLE " + t + " TO " + old + ", " + keyed + " TO " + t, err) ||
            !run(conn, "DROP TABLE " + old, err))
            return false;
    }
    return true;
}

namespace {
// One row's first two columns; false when the server cannot be asked.
bool fetchPair(MYSQL* conn, const QByteArray& q, QByteArray* a, QByteArray* b, QString* err)
{
    if (mysql_real_query(conn, q.constData(), q.size()) != 0) {
        if (err)
            *err = Cp949::ToUnicode(QByteArray(mysql_error(conn))) + QLatin1Char('\n') + QString::fromLatin1(q);
        return false;
    }
    MYSQL_RES* r = mysql_store_result(conn);
    if (!r)
        return false;
    MYSQL_ROW row = mysql_fetch_row(r);
    *a = row && row[0] ? QByteArray(row[0]) : QByteArray();
    *b = row && mysql_num_fields(r) > 1 && row[1] ? QByteArray(row[1]) : QByteArray();
    mysql_free_result(r);
    return true;
}

// Older databases hold the implant table with a product key that deletes the
// records with their product and a patient number column too narrow for a
// sealed number. Changed once: a later start finds the new shape and leaves
// the table (and its key) alone.
bool applyImplantShape(MYSQL* conn, QString* err)
{
    QByteArray width, dummy, fkName, rule;
    if (!fetchPair(conn,
                   "SELECT CHARACTER_MAXIMUM_LENGTH, 0 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                   "AND TABLE_NAME = 'surgery' AND COLUMN_NAME = 'patid'",
                   &width, &dummy, err) ||
        !fetchPair(conn,
                   "SELECT CONSTRAINT_NAME, DELETE_RULE FROM information_schema.REFERENTIAL_CONSTRAINTS "
                   "WHERE CONSTRAINT_SCHEMA = DATABASE() AND TABLE_NAME = 'surgery' "
                   "AND REFERENCED_TABLE_NAME = 'product_m' ORDER BY CONSTRAINT_NAME LIMIT 1",
                   &fkName, &rule, err))
        return false;
    if (!width.isEmpty() && width.toLongLong() < 160 &&
        !run(conn, "ALTER TABLE surgery MODIFY patid VARCHAR(160) NOT NULL DEFAULT ''", err))
        return false;
    if (rule != "CASCADE")
        return true;
    // Names from the server's own catalogue, quoted as names.
    return run(conn, "ALTER TABLE surgery DROP FOREIGN KEY IF EXISTS `" + fkName.replace('`', "``") + "`", err) &&
           run(conn, "ALTER TABLE surgery ADD CONSTRAINT surgery_pm_fk FOREIGN KEY IF NOT EXISTS (pcode) "
                     "REFERENCES product_m (code) ON DELETE RESTRICT ON UPDATE CASCADE", err);
}

// Older databases key the rent billing by its sales line, so a purge that
// deletes the line would free the billed month. Changed once: the month
// becomes the key and the line may be absent.
bool applyLeaseBillShape(MYSQL* conn, QString* err)
{
    QByteArray nullable, dummy;
    if (!fetchPair(conn,
                   "SELECT IS_NULLABLE, 0 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                   "AND TABLE_NAME = 'lease_bill' AND COLUMN_NAME = 'salecode'",
                   &nullable, &dummy, err))
        return false;
    if (nullable != "NO")
        return true;
    return run(conn,
               "ALTER TABLE lease_bill ADD UNIQUE KEY uq_lease_bill_sale (salecode), DROP PRIMARY KEY, "
               "MODIFY salecode VARCHAR(12) NULL, ADD PRIMARY KEY (ccode, pcode, yyyymm), DROP INDEX uq_lease_bill_month",
               err);
}
// The tables whose rows a window changes or deletes by a key that comes
// free again (a day's next number, a line's next seq): older databases hold
// them without the row number the database gives each row once. The rows
// stored get theirs in stored order; a later start finds the column.
bool applyRowNumbers(MYSQL* conn, QString* err)
{
    for (const char* table : {"sale", "buy", "ordbook_d", "estimate_m", "estimate_d"}) {
        QByteArray has, dummy;
        if (!fetchPair(conn,
                       QByteArray("SELECT COUNT(*), 0 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                  "AND TABLE_NAME = '") + table + "' AND COLUMN_NAME = 'rowno'",
                       &has, &dummy, err))
            return false;
        if (has.toInt() > 0)
            continue;
        const QByteArray t(table);
        if (!run(conn, "ALTER TABLE " + t + " ADD COLUMN rowno BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, ADD UNIQUE KEY uq_" + t +
                           "_rowno (rowno)",
                 err))
            return false;
    }
    return true;
}

// Older databases hold the cash book without the mark of a purge's carried
// rows: the column comes once, and the rows their last purge carried (its
// account "전기이월" on the cut-off the options hold) get the mark, so the
// reports read them as the balance brought forward into that day. A later
// start finds the column and marks nothing.
bool applyCarriedMark(MYSQL* conn, QString* err)
{
    QByteArray has, dummy;
    if (!fetchPair(conn,
                   "SELECT COUNT(*), 0 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                   "AND TABLE_NAME = 'cashbook' AND COLUMN_NAME = 'carried'",
                   &has, &dummy, err))
        return false;
    if (has.toInt() > 0)
        return true;
    return run(conn, "ALTER TABLE cashbook ADD COLUMN carried TINYINT UNSIGNED NOT NULL DEFAULT 0", err) &&
           run(conn,
               Cp949::FromUnicode(QStringLiteral("UPDATE cashbook c JOIN options o ON o.optname = '자료정리기준일' AND o.optvalue = c.sdate "
                                                 "SET c.carried = 1 WHERE c.acntname = '전기이월' AND c.recvcode = 0")),
               err);
}
}

bool Apply(MYSQL* conn, QString* err, const QString& dir)
{
    for (const QString& path : SchemaFiles(dir)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            if (err)
                *err = QStringLiteral("스키마 파일을 읽을 수 없습니다: ") + path;
            return false;
        }
        const QStringList stmts = SplitStatements(QString::fromUtf8(f.readAll()));
        for (const QString& s : stmts) {
            QByteArray b = Cp949::FromUnicode(s);
            if (mysql_real_query(conn, b.constData(), b.size()) != 0) {
                if (err)
                    *err = QStringLiteral("%1: %2\n%3")
                               .arg(QDir(dir).relativeFilePath(path),
                                    Cp949::ToUnicode(QByteArray(mysql_error(conn))), s);
                return false;
            }
            // Drain any result so that the connection is ready for the next one.
            if (MYSQL_RES* r = mysql_store_result(conn))
                mysql_free_result(r);
        }
    }
    // A database already raised by a newer program keeps its version.
    return ApplyKeys(conn, err) && applyImplantShape(conn, err) && applyLeaseBillShape(conn, err) &&
           applyRowNumbers(conn, err) &&
           applyCarriedMark(conn, err) &&
           run(conn,
               "INSERT INTO dbversion (dbid, ver) VALUES ('main', " + QByteArray::number(StructureVersion) +
                   ") ON DUPLICATE KEY UPDATE ver = GREATEST(ver, VALUES(ver))",
               err);
}

bool CreateDatabase(MYSQL* conn, const QString& name, QString* err)
{
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 0x7f) {
            if (err)
                *err = QStringLiteral("데이터베이스 이름이 올바르지 않습니다: ") + name;
            return false;
        }
    QByteArray q = "CREATE DATABASE IF NOT EXISTS `" + name.toLatin1() +
                   "` DEFAULT CHARACTER SET euckr COLLATE euckr_korean_ci";
    if (mysql_real_query(conn, q.constData(), q.size()) != 0) {
        if (err)
            *err = QString::fromLocal8Bit(mysql_error(conn));
        return false;
    }
    return true;
}
}
