#include "core/db/SchemaSetup.h"
#include "core/db/CashBookCarry.h"
#include "core/db/RawSql.h"
#include "core/db/ReleaseChanges.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "core/util/modMsgBox.h"
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QPair>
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
using RawSql::Error;

bool run(MYSQL* conn, const QByteArray& q, Error* err) { return RawSql::Run(conn, q, err); }

// One row's first two columns (empty when there is none).
bool fetchPair(MYSQL* conn, const QByteArray& q, QByteArray* a, QByteArray* b, Error* err)
{
    return RawSql::Pair(conn, q, a, b, err);
}

// Every row's first two columns; false when the server cannot be asked.
bool fetchRows(MYSQL* conn, const QByteArray& q, QList<QPair<QByteArray, QByteArray>>* rows, Error* err)
{
    QList<QByteArrayList> all;
    if (!RawSql::Rows(conn, q, &all, err))
        return false;
    for (const QByteArrayList& r : all)
        rows->append({r.value(0), r.value(1)});
    return true;
}

// The set-up's own session waits StructureWaitSeconds for a lock, on a
// table's structure as on a row; its earlier waits come back after it.
class ShortWaits {
public:
    explicit ShortWaits(MYSQL* conn) : m_conn(conn)
    {
        m_ok = fetchPair(conn, "SELECT @@SESSION.lock_wait_timeout, @@SESSION.innodb_lock_wait_timeout", &m_structure,
                         &m_row, &m_err) &&
               run(conn,
                   "SET SESSION lock_wait_timeout = " + QByteArray::number(StructureWaitSeconds) +
                       ", SESSION innodb_lock_wait_timeout = " + QByteArray::number(StructureWaitSeconds),
                   &m_err);
    }
    ~ShortWaits()
    {
        if (m_ok)
            run(m_conn, "SET SESSION lock_wait_timeout = " + m_structure + ", SESSION innodb_lock_wait_timeout = " + m_row,
                nullptr);
    }
    ShortWaits(const ShortWaits&) = delete;
    ShortWaits& operator=(const ShortWaits&) = delete;
    bool Ok(Error* err) const
    {
        if (!m_ok && err)
            *err = m_err;
        return m_ok;
    }

private:
    MYSQL* m_conn;
    QByteArray m_structure, m_row;
    Error m_err;
    bool m_ok = false;
};

// A change an older database still needs: the data it touches, as the
// start names it, and how it is made (whole or not at all).
struct Step {
    QString what;
    std::function<bool(MYSQL*, Error*)> make;
    // A copy of the table, which would hold another workstation's saves for
    // as long as it lasts: made only while no one else is connected.
    bool alone = true;
};

// Tables that older databases hold without a primary key: the key, and the
// indexes it makes redundant.
struct KeyStep {
    const char* table;
    const char* key;
    const char* dropIndexes;
    const char* what;
};
const KeyStep kKeySteps[] = {
    {"options", "optname", "ix_options_optname", "설정"},
    {"priv_menu", "menuid, ucode", "idx_priv_menu_menuid_ucode", "메뉴 권한"},
    {"cust_base", "ccode, yyyymm", "uq_cust_base", "거래처 기초 잔액"},
};

// -1 when the server cannot be asked.
int hasPrimaryKey(MYSQL* conn, const char* table, Error* err)
{
    QByteArray n, dummy;
    if (!fetchPair(conn,
                   QByteArray("SELECT COUNT(*), 0 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                              "AND TABLE_NAME = '") + table + "' AND INDEX_NAME = 'PRIMARY'",
                   &n, &dummy, err))
        return -1;
    return n.toInt() > 0 ? 1 : 0;
}

QByteArray keyedOf(const QByteArray& t) { return t + "_keyed"; }
QByteArray unkeyedOf(const QByteArray& t) { return t + "_unkeyed"; }

// The rows go into a keyed copy in stored order, so the first row of each
// key (the one a reader met first) is kept and its later copies are left
// out; the copy then takes the table's place in one rename. (ALTER IGNORE
// ... ADD PRIMARY KEY loses rows on this server.) A row written meanwhile
// would stay in the old table: made only while no one else is connected.
bool addKey(MYSQL* conn, const KeyStep& s, Error* err)
{
    const QByteArray t(s.table), keyed = keyedOf(t), old = unkeyedOf(t);
    QByteArray alter = "ALTER TABLE " + keyed;
    for (const QByteArray& ix : QByteArray(s.dropIndexes).split(','))
        if (!ix.isEmpty())
            alter += " DROP INDEX IF EXISTS " + ix + ",";
    alter += QByteArray(" ADD PRIMARY KEY (") + s.key + ")";
    return run(conn, "DROP TABLE IF EXISTS " + keyed + ", " + old, err) &&
           run(conn, "CREATE TABLE " + keyed + " LIKE " + t, err) && run(conn, alter, err) &&
           run(conn, "INSERT IGNORE INTO " + keyed + " SELECT * FROM " + t, err) &&
           run(conn, "RENAME TABLE " + t + " TO " + old + ", " + keyed + " TO " + t, err) &&
           run(conn, "DROP TABLE " + old, err);
}

// A table copied into its new shape: the copy (NAME_next) is made empty in
// the new shape, filled along its key in statements of kChunkRows rows each,
// then takes the table's place. Each statement is short, so a start killed
// meanwhile leaves nothing running on the server for long. The table is held
// for the copy (read or written by no one else: it is made only while no one
// else is connected), and a copy an earlier start left is made again, as the
// table may have been written since.
constexpr int kChunkRows = 10000;

QByteArray nextOf(const QByteArray& t) { return t + "_next"; }

// The session's foreign-key checks off while the copy takes the table's
// place: the other tables' keys that name it then name the copy.
class NoKeyChecks {
public:
    explicit NoKeyChecks(MYSQL* conn) : m_conn(conn) { m_ok = run(conn, "SET SESSION foreign_key_checks = 0", &m_err); }
    ~NoKeyChecks()
    {
        if (m_ok)
            run(m_conn, "SET SESSION foreign_key_checks = 1", nullptr);
    }
    NoKeyChecks(const NoKeyChecks&) = delete;
    NoKeyChecks& operator=(const NoKeyChecks&) = delete;
    bool Ok(Error* err) const
    {
        if (!m_ok && err)
            *err = m_err;
        return m_ok;
    }

private:
    MYSQL* m_conn;
    Error m_err;
    bool m_ok = false;
};

// Held for the copy, and given back however it ends.
class HeldTables {
public:
    HeldTables(MYSQL* conn, const QByteArray& tables, Error* err) : m_conn(conn) { m_held = run(conn, "LOCK TABLES " + tables, err); }
    ~HeldTables()
    {
        if (m_held)
            run(m_conn, "UNLOCK TABLES", nullptr);
    }
    HeldTables(const HeldTables&) = delete;
    HeldTables& operator=(const HeldTables&) = delete;
    bool Held() const { return m_held; }
    // Given back early: the server renames no table a session holds.
    bool Release(Error* err)
    {
        m_held = false;
        return run(m_conn, "UNLOCK TABLES", err);
    }

private:
    MYSQL* m_conn;
    bool m_held = false;
};

QByteArray oldOf(const QByteArray& t) { return t + "_old"; }
// Where the rows of a table made anew since its copy was begun are kept that
// the copy holds under the same key with other content.
QByteArray anewOf(const QByteArray& t) { return t + "_anew"; }

// dbversion's row that a table named by another's key was being dropped for
// its whole copy, from before the drop until the copy had its name: written
// by the builds that swapped such a table in two statements (the releases
// before them wrote none), read only as a help where the server's record
// cannot tell which of a table and its copy was made first.
QByteArray swapMarkOf(const QByteArray& t) { return "swap_" + t; }

// Whether the mark is there; a database without dbversion has none.
bool swapMarked(MYSQL* conn, const QByteArray& t, bool* marked, Error* err)
{
    QByteArray n, dummy;
    Error why;
    *marked = false;
    if (fetchPair(conn, "SELECT COUNT(*), 0 FROM dbversion WHERE dbid = '" + swapMarkOf(t) + "'", &n, &dummy, &why)) {
        *marked = n.toInt() > 0;
        return true;
    }
    if (why.number == NoSuchTable)
        return true;
    if (err)
        *err = why;
    return false;
}

bool unmarkSwap(MYSQL* conn, const QByteArray& t, Error* err)
{
    bool marked = false;
    return swapMarked(conn, t, &marked, err) &&
           (!marked || run(conn, "DELETE FROM dbversion WHERE dbid = '" + swapMarkOf(t) + "'", err));
}

// The other tables' keys that name a copied table, as the schema files make
// them: the swap drops them and adds them again, so a start killed between
// the two leaves them for the next start to add (missingKeysAdded).
struct ChildKey {
    const char* child;
    const char* name;
    const char* column;
    const char* parent;
    // As the start names the child's rows.
    const char* what;
};
const ChildKey kChildKeys[] = {
    {"lease_bill", "fk_lease_bill_sale", "salecode", "sale", "임대료 청구"},
    {"buy_add", "fk_buy_buyadd", "buycode", "buy", "매입 추가자료"},
};
QByteArray keyClause(const ChildKey& k)
{
    return QByteArray("CONSTRAINT ") + k.name + " FOREIGN KEY (" + k.column + ") REFERENCES " + k.parent +
           " (code) ON DELETE CASCADE ON UPDATE CASCADE";
}

// Whether the key's table is there (*child empty: not), and the table the
// key names (*named empty: no such key).
bool keyNames(MYSQL* conn, const ChildKey& k, QByteArray* child, QByteArray* named, Error* err)
{
    QByteArray dummy;
    if (!fetchPair(conn,
                   QByteArray("SELECT (SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '") +
                       k.child + "'), 0",
                   child, &dummy, err) ||
        !fetchPair(conn,
                   QByteArray("SELECT REFERENCED_TABLE_NAME, 0 FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = "
                              "DATABASE() AND TABLE_NAME = '") + k.child + "' AND CONSTRAINT_NAME = '" + k.name + "'",
                   named, &dummy, err))
        return false;
    if (child->toInt() == 0)
        child->clear();
    return true;
}

using Exec = std::function<bool(const QByteArray&, Error*)>;

// The key added again: the child's rows whose line is gone first deleted, as
// the key's cascade would have (an older workstation may have deleted lines
// while it was missing), and said; the session's key checks are off.
bool keyAdded(MYSQL* conn, const ChildKey& k, const Exec& exec, QStringList* told, Error* err)
{
    const QByteArray gone = QByteArray(" FROM ") + k.child + " c LEFT JOIN " + k.parent + " p ON p.code = c." + k.column +
                            " WHERE c." + k.column + " IS NOT NULL AND p.code IS NULL";
    QByteArray n, dummy;
    QList<QByteArrayList> codes;
    if (!fetchPair(conn, "SELECT COUNT(*), 0" + gone, &n, &dummy, err) ||
        (n.toLongLong() > 0 && !RawSql::Rows(conn, QByteArray("SELECT c.") + k.column + gone + " ORDER BY 1 LIMIT 10", &codes, err)))
        return false;
    if (n.toLongLong() > 0) {
        if (!exec("DELETE c" + gone, err))
            return false;
        QStringList list;
        for (const QByteArrayList& c : codes)
            list << Cp949::ToUnicode(c.value(0));
        if (codes.size() < n.toLongLong())
            list << QStringLiteral("…");
        if (told)
            *told << QStringLiteral("%1: 지난 시작이 데이터베이스의 구조를 바꾸던 중에 끝난 사이 지워진 전표의 자료 %2건 (%3) 을 함께 "
                                    "지웠습니다.")
                         .arg(QString::fromUtf8(k.what), QLocale(QLocale::Korean).toString(n.toLongLong()),
                              list.join(QStringLiteral(", ")));
    }
    return exec(QByteArray("ALTER TABLE ") + k.child + " ADD " + keyClause(k), err);
}

// A start's check: every key of kChildKeys whose table is there names its
// table; one a killed swap left out (or that names another) is added.
bool missingKeysAdded(MYSQL* conn, QStringList* told, Error* err)
{
    for (const ChildKey& k : kChildKeys) {
        QByteArray child, named;
        if (!keyNames(conn, k, &child, &named, err))
            return false;
        if (child.isEmpty() || named == k.parent)
            continue;
        const NoKeyChecks off(conn);
        const Exec exec = [conn](const QByteArray& q, Error* e) { return run(conn, q, e); };
        if (!off.Ok(err) || (!named.isEmpty() && !run(conn, QByteArray("ALTER TABLE ") + k.child + " DROP FOREIGN KEY " + k.name, err)) ||
            !keyAdded(conn, k, exec, told, err))
            return false;
    }
    return true;
}

// The copy takes the table's place in one statement, and the table it
// replaced (NAME_old) is dropped after: the table is never missing, so no
// older release's schema step can make it anew. Another table's key would
// go with the renamed table, so the keys that name it are dropped first
// and added again after the rename, naming the copy; a key the schema does
// not list here is not dropped, the swap refused. Each statement is first
// asked of SwapStepHook. The copy is NAME_next, or the table a start
// settles as the firm's (NAME_keyed).
bool swapIn(MYSQL* conn, const QByteArray& t, const QByteArray& copy, QStringList* told, Error* err)
{
    int step = 0;
    const Exec exec = [&](const QByteArray& q, Error* e) {
        if (SwapStepHook && !SwapStepHook(QString::fromLatin1(t), step++)) {
            if (e)
                *e = {2013, QStringLiteral("stopped before: ") + QString::fromLatin1(q)};
            return false;
        }
        return run(conn, q, e);
    };
    QList<QByteArrayList> named;
    if (!RawSql::Rows(conn,
                      "SELECT TABLE_NAME, CONSTRAINT_NAME FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = "
                      "DATABASE() AND REFERENCED_TABLE_NAME = '" + t + "' AND TABLE_NAME <> '" + t + "' ORDER BY 1, 2",
                      &named, err))
        return false;
    QList<ChildKey> keys;
    for (const QByteArrayList& r : named) {
        const ChildKey* known = nullptr;
        for (const ChildKey& k : kChildKeys)
            if (r.value(0) == k.child && r.value(1) == k.name && t == k.parent)
                known = &k;
        if (!known) {
            if (err)
                *err = {0, QStringLiteral("%1: the key %2 of %3 names it, and is not one the swap adds again")
                               .arg(QString::fromLatin1(t), QString::fromLatin1(r.value(1)), QString::fromLatin1(r.value(0)))};
            return false;
        }
        keys << *known;
    }
    const NoKeyChecks off(conn);
    if (!off.Ok(err))
        return false;
    for (const ChildKey& k : keys)
        if (!exec(QByteArray("ALTER TABLE ") + k.child + " DROP FOREIGN KEY " + k.name, err))
            return false;
    if (!exec("RENAME TABLE " + t + " TO " + oldOf(t) + ", " + copy + " TO " + t, err))
        return false;
    for (const ChildKey& k : keys)
        if (!keyAdded(conn, k, exec, told, err))
            return false;
    return exec("DROP TABLE " + oldOf(t), err);
}

// The table's primary key, "`a`, `b`" (empty: none).
bool primaryKey(MYSQL* conn, const QByteArray& t, QByteArrayList* key, Error* err)
{
    QList<QByteArrayList> rows;
    if (!RawSql::Rows(conn,
                      "SELECT COLUMN_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '" + t +
                          "' AND INDEX_NAME = 'PRIMARY' ORDER BY SEQ_IN_INDEX",
                      &rows, err))
        return false;
    for (const QByteArrayList& r : rows)
        *key << r.value(0);
    return true;
}

long long countOf(MYSQL* conn, const QByteArray& q, bool* ok, Error* err)
{
    QByteArray n, dummy;
    *ok = fetchPair(conn, q, &n, &dummy, err);
    return n.toLongLong();
}

// The rows of `from` held against `into` by into's primary key (from's,
// where into has none): those whose key into lacks go into it (its own
// numbering, an AUTO_INCREMENT column, left to it) unless only counted;
// those whose key into holds with other content are counted, their keys in
// *keys, and copied into `keep` when it is named.
struct Held {
    long long moved = 0, differing = 0;
    QStringList keys;
};
bool moveLacking(MYSQL* conn, const QByteArray& into, const QByteArray& from, const QByteArray& keep, Held* held, Error* err,
                 bool move = true)
{
    QByteArrayList key, fromKey;
    QList<QByteArrayList> cols;
    if (!primaryKey(conn, into, &key, err) || !primaryKey(conn, from, &fromKey, err) ||
        !RawSql::Rows(conn,
                      "SELECT f.COLUMN_NAME FROM information_schema.COLUMNS f JOIN information_schema.COLUMNS i ON i.TABLE_SCHEMA = "
                      "f.TABLE_SCHEMA AND i.TABLE_NAME = '" + into + "' AND i.COLUMN_NAME = f.COLUMN_NAME WHERE f.TABLE_SCHEMA = "
                      "DATABASE() AND f.TABLE_NAME = '" + from + "' AND i.EXTRA NOT LIKE '%auto_increment%' ORDER BY f.ORDINAL_POSITION",
                      &cols, err))
        return false;
    if (key.isEmpty())
        key = fromKey;
    if (key.isEmpty() || cols.isEmpty()) {
        if (err)
            *err = {0, QStringLiteral("%1: no key to hold %2 against").arg(QString::fromLatin1(into), QString::fromLatin1(from))};
        return false;
    }
    QByteArray on, list, same, keyText, order;
    for (const QByteArray& k : key) {
        on += (on.isEmpty() ? "" : " AND ") + ("i.`" + k + "` = f.`" + k + "`");
        keyText += (keyText.isEmpty() ? "" : ", '/', ") + ("f.`" + k + "`");
        order += (order.isEmpty() ? " ORDER BY " : ", ") + ("f.`" + k + "`");
    }
    for (const QByteArrayList& c : cols) {
        list += (list.isEmpty() ? "" : ", ") + ("f.`" + c.value(0) + "`");
        same += (same.isEmpty() ? "" : " AND ") + ("f.`" + c.value(0) + "` <=> i.`" + c.value(0) + "`");
    }
    const QByteArray lacking = " FROM " + from + " f LEFT JOIN " + into + " i ON " + on + " WHERE i.`" + key.first() + "` IS NULL";
    const QByteArray other = " FROM " + from + " f JOIN " + into + " i ON " + on + " WHERE NOT (" + same + ")";
    bool ok = false;
    held->moved = countOf(conn, "SELECT COUNT(*), 0" + lacking, &ok, err);
    if (!ok)
        return false;
    held->differing = countOf(conn, "SELECT COUNT(*), 0" + other, &ok, err);
    if (!ok)
        return false;
    if (held->differing > 0) {
        QList<QByteArrayList> keys;
        if (!RawSql::Rows(conn, "SELECT CONCAT(" + keyText + ")" + other + " ORDER BY 1 LIMIT 10", &keys, err))
            return false;
        for (const QByteArrayList& k : keys)
            held->keys << Cp949::ToUnicode(k.value(0));
        if (!keep.isEmpty() && (!run(conn, "CREATE TABLE IF NOT EXISTS " + keep + " LIKE " + from, err) ||
                                !run(conn, "INSERT IGNORE INTO " + keep + " SELECT f.*" + other, err)))
            return false;
    }
    // Rows of a table without a key (an older shape): the first of each key.
    const QByteArray names = QByteArray(list).replace("f.`", "`");
    return held->moved == 0 || !move ||
           run(conn, QByteArray(fromKey.isEmpty() ? "INSERT IGNORE INTO " : "INSERT INTO ") + into + " (" + names + ") SELECT " +
                         list + lacking + order,
               err);
}

// When the server last wrote each table's definition, to the second (-1:
// it cannot tell): information_schema's CREATE_TIME, the time the table's
// definition file last changed. CREATE TABLE (LIKE too), every ALTER TABLE
// (a rebuild, an index added in place, a column added at once) and RENAME
// TABLE write it anew; rows written, TRUNCATE and a restart of the server
// leave it. So a copy a start made of its table is never older than the
// table, unless the table was made after it; and a table a swap's one
// rename replaced was renamed in the same statement as the copy that took
// its name. No other record of the order (the engine's table numbers) is
// open to the firm's account.
bool madeAt(MYSQL* conn, const QByteArrayList& names, QHash<QByteArray, long long>* at, Error* err)
{
    QByteArray in;
    for (const QByteArray& n : names)
        in += (in.isEmpty() ? "'" : ", '") + n + "'";
    QList<QByteArrayList> rows;
    if (!RawSql::Rows(conn,
                      "SELECT TABLE_NAME, IFNULL(UNIX_TIMESTAMP(CREATE_TIME), -1) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                      "DATABASE() AND TABLE_NAME IN (" + in + ")",
                      &rows, err))
        return false;
    at->clear();
    for (const QByteArrayList& r : rows)
        at->insert(r.value(0), r.value(1).toLongLong());
    return true;
}

// A table the start cannot show is no longer the firm's, holding rows the
// firm's table lacks: renamed aside (NAME_kept, NAME_kept2, ...), a name
// no start touches, and said.
bool keptAside(MYSQL* conn, const QByteArray& t, const QByteArray& table, const QString& what, long long rows, QStringList* told,
               Error* err)
{
    for (int i = 1; i < 100; ++i) {
        const QByteArray name = t + "_kept" + (i > 1 ? QByteArray::number(i) : QByteArray());
        QByteArray n, dummy;
        if (!fetchPair(conn, "SELECT COUNT(*), 0 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '" + name + "'",
                       &n, &dummy, err))
            return false;
        if (n.toInt() > 0)
            continue;
        const NoKeyChecks off(conn);
        if (!off.Ok(err) || !run(conn, "RENAME TABLE " + table + " TO " + name, err))
            return false;
        *told << QStringLiteral("%1: 지난 시작이 이 표를 바꾸던 중에 끝나 남은 표 %2 에 이 표에 없는 자료 %3건이 있었습니다. 그 표가 "
                                "이 표보다 먼저 만들어졌는지 데이터베이스 서버의 기록으로 알 수 없어, 지우지 않고 %4 표에 따로 "
                                "두었습니다. 그 자료를 확인해 필요한 것은 다시 입력해 주세요.")
                     .arg(what, QString::fromLatin1(table), QLocale(QLocale::Korean).toString(rows), QString::fromLatin1(name));
        return true;
    }
    if (err)
        *err = {0, QStringLiteral("%1: no free name to keep %2 aside").arg(QString::fromLatin1(t), QString::fromLatin1(table))};
    return false;
}

bool otherSessions(MYSQL* conn, QStringList* out, Error* err);

// What a start puts back from a copy, written in dbversion before its first
// change (back_NAME: the copy's rows, backnew_NAME: the rows stored since
// that go with them, backkept_NAME: those kept in NAME_anew, backanew_NAME:
// 1 where the table was made anew): a start killed meanwhile leaves them, so
// the next start says what was done with the counts that were true, whether
// it finds the copy still beside its table or already in place.
struct PutBack {
    long long inCopy = 0, moved = 0, differing = 0;
    bool anew = false;
    QStringList keys;
};
const char* const kPutBackMarks[] = {"back_", "backnew_", "backkept_", "backanew_"};
QByteArray putBackRows(const QByteArray& t)
{
    QByteArray in;
    for (const char* m : kPutBackMarks)
        in += (in.isEmpty() ? "'" : ", '") + (m + t) + "'";
    return "dbid IN (" + in + ")";
}

bool putBackRead(MYSQL* conn, const QByteArray& t, PutBack* p, bool* had, Error* err)
{
    QList<QPair<QByteArray, QByteArray>> rows;
    Error why;
    *had = false;
    if (!fetchRows(conn, "SELECT dbid, ver FROM dbversion WHERE " + putBackRows(t), &rows, &why)) {
        if (why.number == NoSuchTable)
            return true;
        if (err)
            *err = why;
        return false;
    }
    for (const auto& [dbid, ver] : rows) {
        *had = *had || dbid == "back_" + t;
        if (dbid == "back_" + t)
            p->inCopy = ver.toLongLong();
        else if (dbid == "backnew_" + t)
            p->moved = ver.toLongLong();
        else if (dbid == "backkept_" + t)
            p->differing = ver.toLongLong();
        else if (dbid == "backanew_" + t)
            p->anew = ver.toInt() != 0;
    }
    return true;
}

bool putBackMarked(MYSQL* conn, const QByteArray& t, const PutBack& p, Error* err)
{
    const QByteArray n = QByteArray::number(p.inCopy), m = QByteArray::number(p.moved), d = QByteArray::number(p.differing);
    return run(conn, "INSERT INTO dbversion (dbid, ver) VALUES ('back_" + t + "', " + n + "), ('backnew_" + t + "', " + m +
                         "), ('backkept_" + t + "', " + d + "), ('backanew_" + t + "', " + (p.anew ? "1" : "0") +
                         ") ON DUPLICATE KEY UPDATE ver = VALUES(ver)",
               err);
}

bool putBackUnmarked(MYSQL* conn, const QByteArray& t, Error* err)
{
    Error why;
    if (run(conn, "DELETE FROM dbversion WHERE " + putBackRows(t), &why) || why.number == NoSuchTable)
        return true;
    if (err)
        *err = why;
    return false;
}

QString putBackText(const QString& what, const QByteArray& t, const PutBack& p)
{
    auto number = [](long long n) { return QLocale(QLocale::Korean).toString(n); };
    QString said = p.anew ? QStringLiteral("%1: 지난 시작이 이 표를 바꾸던 중에 끝난 뒤 빈 표가 새로 만들어져 있었습니다 (이전 판의 "
                                           "프로그램이 데이터베이스를 준비했을 때). 옮겨 두었던 %2건을 제자리에 두었습니다.")
                          : QStringLiteral("%1: 지난 시작이 이 표를 바꾸던 중에 끝나 옮겨 두던 표가 남아 있었고, 그 표에 이 표에 "
                                           "없는 자료가 있었습니다. 두 표 중 어느 쪽이 먼저 만들어졌는지 데이터베이스 서버의 기록으로 "
                                           "알 수 없어, 자료를 잃지 않도록 옮겨 두었던 %2건을 제자리에 두었습니다. 그 사이 다른 "
                                           "작업장에서 지운 자료가 다시 보이면 다시 지워 주세요.");
    said = said.arg(what, number(p.inCopy));
    const QString source = p.anew ? QStringLiteral("새로 만들어진 표") : QStringLiteral("원래 표");
    if (p.moved > 0)
        said += QStringLiteral(" %1에 그 뒤 저장된 %2건도 함께 옮겼습니다.").arg(source, number(p.moved));
    if (p.differing > 0) {
        QStringList keys = p.keys;
        if (keys.size() < p.differing)
            keys << QStringLiteral("…");
        said += QStringLiteral(" %1의 %2건 (%3) 은 같은 번호의 자료가 이미 있어 옮기지 못하고 %4 표에 따로 두었습니다. "
                               "그 자료를 확인해 다시 입력해 주세요.")
                    .arg(source, number(p.differing), keys.join(QStringLiteral(", ")), QString::fromLatin1(anewOf(t)));
    }
    return said;
}

// A table a start killed during its change left beside its copy (NAME_next,
// NAME_keyed) or beside the table it replaced (NAME_old, NAME_unkeyed),
// settled before the schema files could make a missing table anew; no table
// holding a row the firm's table lacks is dropped unless the server's record
// shows that the rows were deleted since:
// - the table a swap replaced, beside the table (killed after the swap's one
//   rename, which wrote both names in the same second): dropped, its rows
//   the table lacks having been deleted since; made after the table, or its
//   time unreadable, it is dropped only when the table holds all it holds,
//   else kept aside;
// - the table it replaced, or the copy, alone (the table's drop and the
//   copy's rename in two statements, killed between): takes its place;
// - the table beside a copy made after it (killed during the copy, or before
//   the swap's rename): the table is the firm's, whatever it lost since (an
//   older workstation deletes lines too); the copy is dropped and made again
//   by its step;
// - the table beside a copy that holds nothing the table lacks: the copy is
//   dropped;
// - the table beside a copy that holds rows it lacks, the table made after
//   the copy (made anew by an older release's schema files after the drop,
//   whether or not the drop was marked in dbversion), or the record unable to
//   tell which came first: the copy is the firm's table, nothing it holds is
//   lost. Rows stored since in the table go into the copy, and the copy takes
//   the place; the table's rows the copy holds under the same key with other
//   content are kept in NAME_anew, named in told.
bool settleCopy(MYSQL* conn, const QByteArray& t, const QString& what, QStringList* told, QStringList* others, Error* err)
{
    const QByteArrayList names{t, nextOf(t), oldOf(t), keyedOf(t), unkeyedOf(t)};
    QHash<QByteArray, long long> at;
    if (!madeAt(conn, names, &at, err))
        return false;
    auto known = [&](const QByteArray& a) { return at.value(a, -1) >= 0; };
    auto older = [&](const QByteArray& a, const QByteArray& b) { return known(a) && known(b) && at.value(a) < at.value(b); };
    auto inPlace = [&](const QByteArray& table) {
        const NoKeyChecks off(conn);
        return off.Ok(err) && run(conn, "RENAME TABLE " + table + " TO " + t, err) && madeAt(conn, names, &at, err);
    };
    for (const QByteArray& replaced : {oldOf(t), unkeyedOf(t)}) {
        if (!at.contains(replaced))
            continue;
        if (!at.contains(t)) {
            if (!inPlace(replaced))
                return false;
            continue;
        }
        bool gone = known(replaced) && known(t) && at.value(replaced) <= at.value(t);
        Held lacked;
        if (!gone) {
            if (!moveLacking(conn, t, replaced, {}, &lacked, err, false))
                return false;
            gone = lacked.moved == 0 && lacked.differing == 0;
        }
        if (gone ? !run(conn, "DROP TABLE " + replaced, err)
                 : !keptAside(conn, t, replaced, what, lacked.moved + lacked.differing, told, err))
            return false;
        at.remove(replaced);
    }
    bool marked = false;
    if (!swapMarked(conn, t, &marked, err))
        return false;
    for (const QByteArray& copy : {nextOf(t), keyedOf(t)}) {
        if (!at.contains(copy))
            continue;
        if (!at.contains(t)) {
            if (!inPlace(copy))
                return false;
            continue;
        }
        if (older(t, copy)) {
            if (!run(conn, "DROP TABLE " + copy, err))
                return false;
            at.remove(copy);
            continue;
        }
        Held lacked;
        if (!moveLacking(conn, t, copy, {}, &lacked, err, false))
            return false;
        if (lacked.moved == 0 && lacked.differing == 0) {
            if (!run(conn, "DROP TABLE " + copy, err))
                return false;
            at.remove(copy);
            continue;
        }
        if (!otherSessions(conn, others, err))
            return false;
        if (!others->isEmpty())
            return true;
        // The mark helps where the record cannot tell: the table was dropped for the copy.
        // What an earlier start cut short had counted stands: its moves are in the copy now.
        PutBack p;
        bool had = false;
        if (!putBackRead(conn, t, &p, &had, err))
            return false;
        if (!had) {
            p.anew = older(copy, t) || marked;
            bool ok = false;
            p.inCopy = countOf(conn, "SELECT COUNT(*), 0 FROM " + copy, &ok, err);
            Held counted;
            if (!ok || !moveLacking(conn, copy, t, {}, &counted, err, false))
                return false;
            p.moved = counted.moved;
            p.differing = counted.differing;
            if (!putBackMarked(conn, t, p, err))
                return false;
        }
        Held stored;
        if (!moveLacking(conn, copy, t, anewOf(t), &stored, err))
            return false;
        p.keys = stored.keys;
        p.differing = std::max(p.differing, stored.differing);
        if (!swapIn(conn, t, copy, told, err) || !madeAt(conn, names, &at, err))
            return false;
        *told << putBackText(what, t, p);
        if (!putBackUnmarked(conn, t, err))
            return false;
    }
    // An earlier start killed after its copy took the table's place: said
    // now, where the table holds what was put back (an older release's
    // start in between may have dropped the copy instead).
    PutBack p;
    bool had = false;
    if (!putBackRead(conn, t, &p, &had, err))
        return false;
    bool ok = true;
    if (had && at.contains(t) && countOf(conn, "SELECT COUNT(*), 0 FROM " + t, &ok, err) >= p.inCopy && ok) {
        QByteArrayList key;
        QList<QByteArrayList> keys;
        if (p.differing > 0) {
            if (!primaryKey(conn, anewOf(t), &key, err))
                return false;
            QByteArray text;
            for (const QByteArray& k : key)
                text += (text.isEmpty() ? "`" : ", '/', `") + k + "`";
            Error why;
            if (!key.isEmpty() && !RawSql::Rows(conn, "SELECT CONCAT(" + text + ") FROM " + anewOf(t) + " ORDER BY 1 LIMIT 10", &keys, &why) &&
                why.number != NoSuchTable) {
                if (err)
                    *err = why;
                return false;
            }
        }
        for (const QByteArrayList& k : keys)
            p.keys << Cp949::ToUnicode(k.value(0));
        *told << putBackText(what, t, p);
    }
    if (!ok || (had && !putBackUnmarked(conn, t, err)))
        return false;
    return unmarkSwap(conn, t, err);
}

// Whether the table can be copied along the new shape's key in chunks: it
// has no foreign keys of its own (the copy would not take them) and an
// index that leads with the key (each chunk a range of it). -1: the server
// cannot be asked.
int copiesInChunks(MYSQL* conn, const QByteArray& t, const QByteArray& key, Error* err)
{
    QByteArray own, led;
    if (!fetchPair(conn,
                   "SELECT (SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = DATABASE() "
                   "AND TABLE_NAME = '" + t + "'), (SELECT COUNT(*) FROM (SELECT INDEX_NAME FROM information_schema.STATISTICS "
                   "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '" + t + "' GROUP BY INDEX_NAME "
                   "HAVING CONCAT(GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX), ',') LIKE '" + QByteArray(key).replace(' ', "") +
                       ",%') i)",
                   &own, &led, err))
        return -1;
    return own.toInt() == 0 && led.toInt() > 0 ? 1 : 0;
}

// Copies the table into the shape `shape` (what ALTER TABLE makes of a copy
// of its definition) along key (the new shape's primary key, "a, b"); a
// new counting column (numbered) gives the rows 1, 2, ... in key order, as
// one statement would, and the next row the number after them.
bool copyInChunks(MYSQL* conn, const QByteArray& t, const QByteArray& shape, const QByteArray& key, bool firstOfEachKey,
                  const QByteArray& numbered, QStringList* told, Error* err)
{
    const QByteArray next = nextOf(t);
    QByteArray cols, dummy;
    if (!run(conn, "DROP TABLE IF EXISTS " + next, err) || !run(conn, "CREATE TABLE " + next + " LIKE " + t, err) ||
        !run(conn, "ALTER TABLE " + next + " " + shape, err) ||
        !fetchPair(conn,
                   "SELECT GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '`') ORDER BY ORDINAL_POSITION), 0 FROM information_schema.COLUMNS "
                   "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '" + t + "'",
                   &cols, &dummy, err))
        return false;
    // The copy's plain indexes are built once its rows are in (sorted, as a
    // rebuild builds them), each in a statement of its own: kept row by row
    // they cost the copy several times a rebuild.
    QList<QByteArrayList> plain;
    if (!RawSql::Rows(conn,
                      "SELECT CONCAT('`', INDEX_NAME, '`'), GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '`', IFNULL(CONCAT('(', SUB_PART, ')'), '')) "
                      "ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '" +
                          next + "' AND NON_UNIQUE = 1 GROUP BY INDEX_NAME HAVING MAX(INDEX_TYPE) = 'BTREE' AND MIN(INDEX_TYPE) = 'BTREE'",
                      &plain, err))
        return false;
    if (!plain.isEmpty()) {
        QByteArray drop;
        for (const QByteArrayList& ix : plain)
            drop += (drop.isEmpty() ? "" : ", ") + ("DROP INDEX " + ix.value(0));
        if (!run(conn, "ALTER TABLE " + next + " " + drop, err))
            return false;
    }
    QList<QByteArray> keys;
    for (const QByteArray& k : key.split(','))
        keys << k.trimmed();
    QByteArray order, last;
    for (const QByteArray& k : keys) {
        order += (order.isEmpty() ? "" : ", ") + k;
        last += (last.isEmpty() ? "" : ", ") + k + " DESC";
    }
    // The rows after the copy's last key: (a > ?) OR (a = ? AND b > ?) ...
    QByteArray after;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QByteArray term;
        for (qsizetype j = 0; j < i; ++j)
            term += keys[j] + " = ? AND ";
        after += (after.isEmpty() ? "" : " OR ") + ("(" + term + keys[i] + " > ?)");
    }
    HeldTables held(conn, t + " WRITE, " + next + " WRITE", err);
    if (!held.Held()) {
        // Not left for the next start to find.
        run(conn, "DROP TABLE IF EXISTS " + next, nullptr);
        return false;
    }
    const QByteArray into = QByteArray(firstOfEachKey ? "INSERT IGNORE INTO " : "INSERT INTO ") + next + " (" + cols +
                            (numbered.isEmpty() ? QByteArray() : ", " + numbered) + ") ";
    for (;;) {
        // The copy's last key, and the last number given.
        QList<QByteArrayList> at;
        if (!RawSql::Rows(conn, "SELECT " + order + (numbered.isEmpty() ? QByteArray() : ", " + numbered) + " FROM " + next +
                                    " ORDER BY " + last + " LIMIT 1",
                          &at, err))
            return false;
        QVariantList values;
        if (!at.isEmpty())
            for (qsizetype i = 0; i < keys.size(); ++i)
                for (qsizetype j = 0; j <= i; ++j)
                    values << Cp949::ToUnicode(at.first().value(j));
        const QByteArray chunk = "SELECT " + cols + " FROM " + t + (at.isEmpty() ? QByteArray() : " WHERE " + after) + " ORDER BY " +
                                 order + " LIMIT " + QByteArray::number(kChunkRows);
        // Server-given numbers would leave gaps between statements.
        if (!numbered.isEmpty())
            values.prepend(at.isEmpty() ? 0LL : at.first().value(keys.size()).toLongLong());
        const QByteArray select = numbered.isEmpty()
                                      ? chunk
                                      : "SELECT " + cols + ", ? + ROW_NUMBER() OVER (ORDER BY " + order + ") FROM (" + chunk + ") c";
        long long copied = 0;
        if (!RawSql::Bound(conn, into + select, values, err, &copied))
            return false;
        if (copied == 0)
            break;
    }
    for (const QByteArrayList& ix : plain)
        if (!run(conn, "ALTER TABLE " + next + " ADD KEY " + ix.value(0) + " (" + ix.value(1) + ")", err))
            return false;
    return held.Release(err) && swapIn(conn, t, next, told, err);
}

// The tables copied so (their copies' names are theirs and _next), as the
// start names them.
const struct {
    const char* table;
    const char* what;
} kCopiedTables[] = {{"cust_base", "거래처 기초 잔액"}, {"sale", "매출 자료"}, {"buy", "매입 자료"},
                     {"ordbook_d", "주문서 품목"},     {"estimate_m", "견적서"}, {"estimate_d", "견적서 품목"}};

// Every table a start copies or keys anew, as the start names it.
QList<QPair<QByteArray, QString>> settledTables()
{
    QList<QPair<QByteArray, QString>> out;
    for (const auto& c : kCopiedTables)
        out.append({c.table, QString::fromUtf8(c.what)});
    for (const KeyStep& s : kKeySteps)
        if (std::none_of(out.cbegin(), out.cend(), [&](const auto& c) { return c.first == s.table; }))
            out.append({s.table, QString::fromUtf8(s.what)});
    return out;
}

// What an older database still lacks, in the order it is made; false when
// the server cannot be asked. A later change is one more step here: its
// test (the structure it makes, or the name a change of data records), its
// name as the start shows it and how it is made, whole or not at all.
bool pendingSteps(MYSQL* conn, QList<Step>* steps, QStringList* told, Error* err)
{
    // First, as it copies no table: it is made beside other workstations.
    bool cashBook = false;
    if (!CashBookCarry::Pending(conn, &cashBook, err))
        return false;
    bool marks = false;
    if (!cashBook && !CashBookCarry::MarksPending(conn, &marks, err))
        return false;
    if (cashBook)
        steps->append({QStringLiteral("현금 출납장"), [told](MYSQL* c, Error* e) { return CashBookCarry::Make(c, told, e); }, false});
    else if (marks)
        steps->append({QStringLiteral("현금 출납장"), [told](MYSQL* c, Error* e) { return CashBookCarry::MakeMarks(c, told, e); }, false});

    for (const KeyStep& s : kKeySteps) {
        const int has = hasPrimaryKey(conn, s.table, err);
        if (has < 0)
            return false;
        if (has == 0)
            steps->append({QString::fromUtf8(s.what), [s, told](MYSQL* c, Error* e) {
                               // Its copy along the key in short statements where an index leads with it.
                               const int chunks = copiesInChunks(c, s.table, s.key, e);
                               if (chunks < 0)
                                   return false;
                               if (chunks == 0)
                                   return addKey(c, s, e);
                               QByteArray shape;
                               for (const QByteArray& ix : QByteArray(s.dropIndexes).split(','))
                                   if (!ix.isEmpty())
                                       shape += "DROP INDEX IF EXISTS " + ix + ", ";
                               return copyInChunks(c, s.table, shape + "ADD PRIMARY KEY (" + s.key + ")", s.key, true, {}, told, e);
                           }});
    }

    // Older databases hold the implant table with a product key that deletes
    // the records with their product and a patient number column too narrow
    // for a sealed number. Changed once: a later start finds the new shape
    // and leaves the table (and its key) alone.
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
    const bool narrow = !width.isEmpty() && width.toLongLong() < 160, cascade = rule == "CASCADE";
    if (narrow || cascade)
        steps->append({QStringLiteral("임플란트 기록"), [narrow, cascade, fkName](MYSQL* c, Error* e) mutable {
                           if (narrow && !run(c, "ALTER TABLE surgery MODIFY patid VARCHAR(160) NOT NULL DEFAULT ''", e))
                               return false;
                           if (!cascade)
                               return true;
                           // Names from the server's own catalogue, quoted as names.
                           return run(c, "ALTER TABLE surgery DROP FOREIGN KEY IF EXISTS `" + fkName.replace('`', "``") + "`", e) &&
                                  run(c, "ALTER TABLE surgery ADD CONSTRAINT surgery_pm_fk FOREIGN KEY IF NOT EXISTS (pcode) "
                                         "REFERENCES product_m (code) ON DELETE RESTRICT ON UPDATE CASCADE", e);
                       }});

    // Older databases key the rent billing by its sales line, so a purge that
    // deletes the line would free the billed month. Changed once: the month
    // becomes the key and the line may be absent.
    QByteArray nullable;
    if (!fetchPair(conn,
                   "SELECT IS_NULLABLE, 0 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                   "AND TABLE_NAME = 'lease_bill' AND COLUMN_NAME = 'salecode'",
                   &nullable, &dummy, err))
        return false;
    if (nullable == "NO")
        steps->append({QStringLiteral("임대료 청구"), [](MYSQL* c, Error* e) {
                           return run(c,
                                      "ALTER TABLE lease_bill ADD UNIQUE KEY uq_lease_bill_sale (salecode), DROP PRIMARY KEY, "
                                      "MODIFY salecode VARCHAR(12) NULL, ADD PRIMARY KEY (ccode, pcode, yyyymm), "
                                      "DROP INDEX uq_lease_bill_month",
                                      e);
                       }});

    // The tables whose rows a window changes or deletes by a key that comes
    // free again (a day's next number, a line's next seq): older databases
    // hold them without the row number the database gives each row once.
    // The rows stored get theirs in key order; a later start finds the
    // column. The table is copied in chunks along its key (held meanwhile),
    // or, with foreign keys of its own, rebuilt in one statement (read
    // meanwhile, never written).
    static const struct {
        const char* table;
        const char* what;
    } kNumbered[] = {{"sale", "매출 자료"}, {"buy", "매입 자료"}, {"ordbook_d", "주문서 품목"},
                     {"estimate_m", "견적서"}, {"estimate_d", "견적서 품목"}};
    for (const auto& n : kNumbered) {
        QByteArray has;
        if (!fetchPair(conn,
                       QByteArray("SELECT COUNT(*), 0 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                  "AND TABLE_NAME = '") + n.table + "' AND COLUMN_NAME = 'rowno'",
                       &has, &dummy, err))
            return false;
        if (has.toInt() > 0)
            continue;
        const QByteArray t(n.table);
        steps->append({QString::fromUtf8(n.what), [t, told](MYSQL* c, Error* e) {
                           const QByteArray shape = "ADD COLUMN rowno BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, "
                                                    "ADD UNIQUE KEY uq_" + t + "_rowno (rowno)";
                           QByteArray key, dummy;
                           if (!fetchPair(c,
                                          "SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX SEPARATOR ', '), 0 FROM "
                                          "information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '" + t +
                                              "' AND INDEX_NAME = 'PRIMARY'",
                                          &key, &dummy, e))
                               return false;
                           const int chunks = key.isEmpty() ? 0 : copiesInChunks(c, t, key, e);
                           if (chunks < 0)
                               return false;
                           if (chunks > 0)
                               return copyInChunks(c, t, shape, key, false, "rowno", told, e);
                           return run(c, "ALTER TABLE " + t + " " + shape + ", LOCK = SHARED", e);
                       }});
    }
    return true;
}

// The other sessions on this database, as "account (address)"; the
// server's own threads have none, and a workstation waiting for the change
// (holding its wait lock, no table) does not count.
bool otherSessions(MYSQL* conn, QStringList* out, Error* err)
{
    QList<QPair<QByteArray, QByteArray>> rows;
    if (!fetchRows(conn,
                   "SELECT USER, HOST FROM information_schema.PROCESSLIST WHERE DB = DATABASE() AND ID <> CONNECTION_ID() "
                   "AND IFNULL(IS_USED_LOCK(CONCAT('" + QByteArray(WaitLockPrefix) + "', ID)), 0) <> ID ORDER BY ID",
                   &rows, err))
        return false;
    for (const auto& [user, host] : rows) {
        QString h = QString::fromLatin1(host);
        // A network client's address ends in its port.
        const qsizetype colon = h.lastIndexOf(QLatin1Char(':'));
        bool port = false;
        if (colon > 0)
            h.mid(colon + 1).toUInt(&port);
        if (port)
            h.truncate(colon);
        *out << QStringLiteral("%1 (%2)").arg(Cp949::ToUnicode(user), h);
    }
    out->removeDuplicates();
    return true;
}

QString namesOf(const QList<Step>& steps)
{
    QStringList n;
    for (const Step& s : steps)
        n << s.what;
    return n.join(QStringLiteral(", "));
}

QString closeAndStartAgain()
{
    return QStringLiteral("다른 작업장에서 프로그램을 모두 끝낸 뒤 다시 시작해 주세요. 이미 바꾼 것은 그대로 두고, "
                          "다음 시작 때 나머지를 바꿉니다.");
}

QString othersText(const QList<Step>& left, const QStringList& others)
{
    return QStringLiteral("이 판은 처음 시작할 때 데이터베이스의 구조를 바꿉니다 (%1). 바꾸는 동안 그 자료는 다른 작업장에서 "
                          "저장할 수 없어, 다른 작업장이 회사 데이터베이스에 접속해 있는 동안에는 바꾸지 않았습니다.\r\n\r\n"
                          "접속해 있는 작업장: %2\r\n\r\n")
               .arg(namesOf(left), others.join(QStringLiteral(", "))) +
           closeAndStartAgain();
}

// The client's own codes for a server that went away or a connection cut.
bool lostConnection(unsigned code)
{
    return code == 2006 || code == 2013 || code == 2055 || code == 1927 || code == 4031;
}

QString lostText(const QString& what)
{
    return QStringLiteral("데이터베이스의 구조를 바꾸는 동안 (%1) 데이터베이스 서버와의 연결이 끊어졌습니다.\r\n\r\n"
                          "이미 바꾼 것은 그대로 두고, 다음 시작 때 나머지를 바꿉니다. 데이터베이스 서버가 다시 돌면 "
                          "프로그램을 다시 시작해 주세요.")
        .arg(what);
}

QString refusedText(const QString& what, const QString& server)
{
    return QStringLiteral("데이터베이스 서버가 구조의 변경 (%1) 을 받아들이지 않았습니다: %2\r\n\r\n"
                          "이미 바꾼 것은 그대로 두고, 다음 시작 때 나머지를 바꿉니다.")
        .arg(what, server);
}

// Held by the start's session while it changes tables: the name a
// workstation's start asks after (ChangeLockPrefix).
class ChangeLock {
public:
    ChangeLock(MYSQL* conn, bool take) : m_conn(conn)
    {
        m_held = take && run(conn, "DO GET_LOCK(CONCAT('" + QByteArray(ChangeLockPrefix) + "', DATABASE()), 0)", nullptr);
    }
    ~ChangeLock()
    {
        if (m_held)
            run(m_conn, "DO RELEASE_LOCK(CONCAT('" + QByteArray(ChangeLockPrefix) + "', DATABASE()))", nullptr);
    }
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

private:
    MYSQL* m_conn;
    bool m_held = false;
};

// An earlier start whose session still holds the change's lock: killed
// (or ended) during a statement of its change, which the server finishes
// first. Waited for a while, as each statement is short; false when it
// still holds it, or the server cannot be asked (*asked false then).
bool earlierStartEnded(MYSQL* conn, bool* asked, Error* err)
{
    *asked = true;
    for (int i = 0; i <= StructureWaitSeconds * 5; ++i) {
        QByteArray holder, self;
        if (!fetchPair(conn, "SELECT IFNULL(IS_USED_LOCK(CONCAT('" + QByteArray(ChangeLockPrefix) + "', DATABASE())), 0), CONNECTION_ID()",
                       &holder, &self, err)) {
            *asked = false;
            return false;
        }
        if (holder == "0" || holder == self)
            return true;
        if (i < StructureWaitSeconds * 5)
            run(conn, "DO SLEEP(0.2)", nullptr);
    }
    return false;
}

QString earlierStartText()
{
    return QStringLiteral("먼저 시작한 프로그램이 아직 데이터베이스의 구조를 바꾸고 있습니다. 그 프로그램이 끝났으면 (끝낸 "
                          "프로그램의 마지막 변경은 데이터베이스 서버가 마칩니다) 곧 끝납니다.\r\n\r\n"
                          "이미 바꾼 것은 그대로 두고, 잠시 뒤 다시 시작하면 나머지를 바꿉니다.");
}

QString waitedText(const QString& what)
{
    return modMain_MSG::FormatMsg(QStringLiteral("다른 작업장이 %0을(를) 쓰고 있어 %1초를 기다린 뒤 데이터베이스의 구조를 바꾸지 "
                                                 "않았습니다.\r\n\r\n"),
                                  {what, QString::number(StructureWaitSeconds)}) +
           closeAndStartAgain();
}
}

// A copy left shows as a row of its own ('+' and its name): a database whose
// dbversion is current still has it settled by the start.
QString RecordedSql()
{
    QStringList left;
    for (const auto& c : settledTables())
        for (const QByteArray& n : {nextOf(c.first), oldOf(c.first), keyedOf(c.first), unkeyedOf(c.first)})
            left << QStringLiteral("'%1'").arg(QString::fromLatin1(n));
    return QStringLiteral("SELECT dbid, ver FROM dbversion UNION ALL SELECT CONCAT('+', TABLE_NAME), 0 FROM information_schema.TABLES "
                          "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN (%1)")
        .arg(left.join(QStringLiteral(", ")));
}

bool Recorded::NewerRelease() const { return release > ReleaseChanges::ThisRelease(); }

Recorded RecordedFrom(const QList<QPair<QString, int>>& rows)
{
    Recorded r;
    QStringList names;
    for (const auto& [dbid, ver] : rows) {
        if (dbid == QLatin1String("main"))
            r.version = ver;
        else if (dbid == QLatin1String(ReleaseChanges::ReleaseRow))
            r.release = ver;
        else if (dbid.startsWith(QLatin1Char('+')))
            r.copiesLeft << dbid.mid(1);
        // A start cut short after putting a copy back: the next start says it.
        else if (dbid.startsWith(QLatin1String("back_")))
            r.copiesLeft << dbid;
        else
            names << dbid;
    }
    for (const ReleaseChanges::Change& c : ReleaseChanges::kChanges)
        if (!names.contains(QLatin1String(c.name)))
            r.missing << QLatin1String(c.name);
    return r;
}

namespace {
bool readRecorded(MYSQL* conn, Recorded* out, Error* err)
{
    QList<QPair<QByteArray, QByteArray>> rows;
    Error why;
    if (!fetchRows(conn, RecordedSql().toLatin1(), &rows, &why)) {
        if (why.number != NoSuchTable) {
            if (err)
                *err = why;
            return false;
        }
        rows.clear();
    }
    QList<QPair<QString, int>> recorded;
    for (const auto& [dbid, ver] : rows)
        recorded.append({QString::fromLatin1(dbid), ver.toInt()});
    *out = RecordedFrom(recorded);
    return true;
}
}

bool ReadRecorded(MYSQL* conn, Recorded* out, QString* err)
{
    Error why;
    const bool ok = readRecorded(conn, out, &why);
    if (!ok && err)
        *err = why.text;
    return ok;
}

QString NewerDatabaseText(int version)
{
    return QStringLiteral("회사 데이터베이스는 이 프로그램보다 새 판의 프로그램이 바꾸어 놓았습니다 (데이터베이스 구조 %1판, "
                          "이 프로그램이 아는 구조 %2판). 모르는 구조의 자료를 잘못 다루지 않도록, 이 프로그램은 "
                          "데이터베이스에 아무것도 하지 않고 끝납니다.\r\n\r\n"
                          "이 컴퓨터에 새 판의 프로그램을 설치한 뒤 다시 시작해 주세요.")
        .arg(version)
        .arg(StructureVersion);
}

bool Apply(MYSQL* conn, QString* err, const QString& dir, Report* report)
{
    if (report) {
        report->othersMustClose = false;
        report->newerDatabase = false;
        report->detail.clear();
        report->told.clear();
    }
    auto othersHold = [&](const QString& text) {
        if (err)
            *err = text;
        if (report)
            report->othersMustClose = true;
        return false;
    };
    // The statement and the server's text are for the log; the box says in
    // Korean what happened and what stays.
    // The number is the failed statement's own, carried out with it: a lock
    // another workstation holds is told as the wait it is.
    auto failed = [&](const QString& what, const Error& why) {
        if (why.number == RawSql::LockWait || why.number == RawSql::Deadlock)
            return othersHold(waitedText(what));
        const QString text = lostConnection(why.number) ? lostText(what) : refusedText(what, why.text.section(QLatin1Char('\n'), 0, 0));
        if (err)
            *err = report ? text : text + QStringLiteral("\n\n") + why.text;
        if (report)
            report->detail = why.text;
        return false;
    };
    Error detail;
    // A structure this program does not know gets nothing of it.
    Recorded recorded;
    if (!readRecorded(conn, &recorded, &detail))
        return failed(QStringLiteral("회사 자료"), detail);
    if (recorded.Newer()) {
        if (err)
            *err = NewerDatabaseText(recorded.version);
        if (report)
            report->newerDatabase = true;
        return false;
    }
    // Its files (reserved rows a newer release may have changed) are this
    // release's older ones.
    if (recorded.NewerRelease())
        return true;
    const ShortWaits waits(conn);
    if (!waits.Ok(&detail))
        return failed(QStringLiteral("회사 자료"), detail);
    bool asked = true;
    if (!earlierStartEnded(conn, &asked, &detail))
        return asked ? othersHold(earlierStartText()) : failed(QStringLiteral("회사 자료"), detail);
    QStringList told;
    QStringList* said = report ? &report->told : &told;
    for (const auto& [table, what] : settledTables()) {
        QStringList others;
        if (!settleCopy(conn, table, what, said, &others, &detail))
            return failed(what, detail);
        if (!others.isEmpty())
            return othersHold(othersText({{what, {}}}, others));
    }
    if (!missingKeysAdded(conn, said, &detail))
        return failed(QStringLiteral("회사 자료"), detail);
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
            if (mysql_real_query(conn, b.constData(), b.size()) != 0)
                return failed(QStringLiteral("회사 자료"),
                              {mysql_errno(conn), QStringLiteral("%1: %2\n%3")
                                                      .arg(QDir(dir).relativeFilePath(path),
                                                           Cp949::ToUnicode(QByteArray(mysql_error(conn))), s)});
            // Drain any result so that the connection is ready for the next one.
            if (MYSQL_RES* r = mysql_store_result(conn))
                mysql_free_result(r);
        }
    }
    QList<Step> steps;
    if (!pendingSteps(conn, &steps, said, &detail))
        return failed(QStringLiteral("회사 자료"), detail);
    // Workstations that start meanwhile see that the structure is changing
    // and wait for it, connected but holding no table.
    const ChangeLock changing(conn, !steps.isEmpty());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // Asked again before each table: a workstation started meanwhile
        // would wait for the whole of the table's copy.
        if (steps[i].alone) {
            QStringList others;
            if (!otherSessions(conn, &others, &detail))
                return failed(steps[i].what, detail);
            if (!others.isEmpty())
                return othersHold(othersText(steps.mid(i), others));
        }
        if (report && report->progress)
            report->progress(QStringLiteral("데이터베이스의 구조를 바꾸고 있습니다 (%1/%2): %3\n"
                                            "자료가 많으면 몇 분 걸립니다. 끝날 때까지 다른 작업장에서 프로그램을 시작하지 마세요.")
                                 .arg(i + 1)
                                 .arg(steps.size())
                                 .arg(steps[i].what));
        if (!steps[i].make(conn, &detail)) {
            // A step's open transaction ends with nothing of it (a lock
            // wait leaves the transaction open).
            run(conn, "ROLLBACK", nullptr);
            return failed(steps[i].what, detail);
        }
    }
    // The changes the schema files made, all of them run; the structure and
    // the release never lowered, should a newer program have raised them
    // meanwhile.
    QByteArray rows = "('main', " + QByteArray::number(StructureVersion) + "), ('" + ReleaseChanges::ReleaseRow + "', " +
                      QByteArray::number(ReleaseChanges::LastChange()) + ")";
    for (const ReleaseChanges::Change& c : ReleaseChanges::kChanges)
        if (c.schemaDigest)
            rows += ", ('" + QByteArray(c.name) + "', " + QByteArray::number(c.release) + ")";
    if (!run(conn, "INSERT INTO dbversion (dbid, ver) VALUES " + rows + " ON DUPLICATE KEY UPDATE ver = IF(dbid IN ('main', '" +
                       ReleaseChanges::ReleaseRow + "'), GREATEST(ver, VALUES(ver)), ver)",
             &detail))
        return failed(QStringLiteral("회사 자료"), detail);
    return true;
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
