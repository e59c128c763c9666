/*
 * Runs SQL on one SQLite file and reports failures as VbError with numbers of its own. Execute and
 * OpenRecordset take their statement from a cache keyed by the SQL text, bind the parameters, step
 * it to the end and give it back reset. OpenRecordset copies the whole result as text, so a record
 * set does not depend on the statement afterwards. WorkBatch puts a transaction around such calls,
 * and WorkRows gathers rows into inserts of many rows through the same cache. Open must have
 * succeeded before any of these run, and WorkRows needs finish() after its last row.
 */
#include "core/db/AdoConnection.h"
#include <QFileInfo>
#include <sqlite3.h>
#include <cmath>

namespace {
const QString kSource = QStringLiteral("AdoConnection");

// A cached statement in use: reset and unbound when the use ends, however
// it ends, so that it holds no lock and keeps no value for the next use.
struct StmtUse {
    // Null when the SQL held no statement; the destructor then does nothing.
    sqlite3_stmt* p = nullptr;
    ~StmtUse()
    {
        if (p) {
            sqlite3_reset(p);
            sqlite3_clear_bindings(p);
        }
    }
};
constexpr int kMaxCachedStatements = 64;

// Maps an SQLite result code to the error number callers see. Codes without a number of their own
// become 3000 plus the base code: a broken constraint, 19, gives 3019.
int errNumberOf(int rc)
{
    // Extended codes carry the base code in their low byte: 2067, a unique constraint, is 8 * 256
    // + 19 and so counts as 19.
    const int base = rc & 0xff;
    if (base == SQLITE_BUSY || base == SQLITE_LOCKED)
        return 3261;
    if (base == SQLITE_CANTOPEN || base == SQLITE_NOTADB)
        return 3024;
    if (base == SQLITE_ERROR || base == SQLITE_RANGE)
        return 3011;
    return 3000 + base;
}

// Text order of the work tables: blanks and punctuation before digits,
// digits before letters, Latin letters without case, then everything else
// in code-point order. "[전기이월]" therefore sorts before every date.
int charClass(char32_t c)
{
    if (c < 0x80) {
        if (c >= '0' && c <= '9')
            return 1;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return 2;
        return 0;
    }
    return 3;
}

// Next code point of UTF-8 text at p (before end); a byte that starts no
// character reads as U+FFFD, as the text decoder gives it.
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    // The number of continuation bytes the lead byte calls for, -1 when it cannot start a
    // character. Lead bytes above 0xF4 come out as 2 here and are turned away by the next test.
    int more = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
    if (more < 0 || c > 0xF4)
        return 0xFFFD;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // bytes to follow.
    char32_t v = c & (0x3F >> more);
    // The reading goes on in a copy. When a continuation byte is missing, p stays just behind the
    // lead byte, so the next call starts at the byte after it and the comparison still moves
    // forward.
    const unsigned char* q = p;
    for (int i = 0; i < more; ++i, ++q) {
        if (q >= end || (*q & 0xC0) != 0x80)
            return 0xFFFD;
        v = (v << 6) | (*q & 0x3F);
    }
    p = q;
    return v;
}

// Called for every comparison of a sort: reads both texts in place.
int workTextCompare(void*, int n1, const void* p1, int n2, const void* p2)
{
    auto* a = static_cast<const unsigned char*>(p1);
    auto* b = static_cast<const unsigned char*>(p2);
    const unsigned char* ea = a + n1;
    const unsigned char* eb = b + n2;
    while (a < ea && b < eb) {
        char32_t ca = nextCodePoint(a, ea), cb = nextCodePoint(b, eb);
        // Folded before the comparison, so the code points compared below are those of the
        // capitals.
        if (ca >= 'a' && ca <= 'z') ca -= 32;
        if (cb >= 'a' && cb <= 'z') cb -= 32;
        const int ka = charClass(ca), kb = charClass(cb);
        if (ka != kb)
            return ka < kb ? -1 : 1;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // The shorter text comes first.
    return a < ea ? 1 : b < eb ? -1 : 0;
}

// Binds the parameters in order to the placeholders of a statement. Types not listed in the switch
// go in as their text. Placeholders beyond the list stay NULL, since StmtUse cleared the bindings
// after the last use.
void bindAll(sqlite3_stmt* st, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        // SQLite counts placeholders from 1, the list from 0.
        const int pos = i + 1;
        if (!v.isValid() || v.isNull()) {
            sqlite3_bind_null(st, pos);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            sqlite3_bind_int64(st, pos, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(st, pos, v.toDouble());
            break;
        default: {
            // The bytes live only to the end of this block, so SQLite is told to take its own copy
            // (SQLITE_TRANSIENT).
            const QByteArray b = v.toString().toUtf8();
            sqlite3_bind_text(st, pos, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        }
    }
}
}

AdoConnection::~AdoConnection() { Close(); }

// Finds the file in a connection string. Text without "=" is taken as the path itself; otherwise
// the first "Data Source" part wins, in any case: "Mode=x;data source=C:\a.db" gives "C:\a.db".
// Without such a part the result is empty, which Open refuses.
QString AdoConnection::DataSourceOf(const QString& connStr)
{
    if (!connStr.contains(QLatin1Char('=')))
        return connStr.trimmed();
    const auto parts = connStr.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        // Only the first "=" parts name from value, so a path may hold one itself.
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (part.left(eq).trimmed().compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

// Gives a number as plain decimal text without an exponent. 2.0 gives "2", and 0.1 + 0.2 gives
// "0.3" because the 15 digits round the binary remainder away.
QString AdoConnection::NumberText(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    // Below 1e15 a whole double fits a qint64 exactly, so the cast loses nothing.
    if (std::fabs(v) < 1e15 && v == std::floor(v))
        return QString::number(qint64(v));
    // At most 15 significant digits, as the firm's record sets give them.
    QString s = QString::number(v, 'g', 15);
    // 0.00001 first comes as "1e-05", is written again as "0.000010000000000" and trimmed to
    // "0.00001". The trimming stops at the decimal point at the latest, so zeros of the whole part
    // stay.
    if (s.contains(QLatin1Char('e'))) {
        s = QString::number(v, 'f', 15);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

// Throws the connection's last error. It must be called before anything else runs on the
// connection, as a further SQLite call may replace the message; StmtUse resets its statement only
// while the exception unwinds, after the text was taken.
void AdoConnection::raise(int rc, const QString& sql) const
{
    QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw VbError(errNumberOf(rc), kSource, msg);
}

void AdoConnection::Open(const QString& connStr)
{
    // An empty argument opens again with the string kept from before.
    if (!connStr.isEmpty())
        ConnectionString = connStr;
    // The old connection goes first, so a failed Open leaves the object closed and not on the
    // former file.
    Close();
    const QString file = DataSourceOf(ConnectionString);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        throw VbError(3024, kSource, QStringLiteral("Could not find file '%1'.").arg(file));
    sqlite3* db = nullptr;
    const QByteArray path = file.toUtf8();
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails: the message is read from it,
        // then it must be closed.
        QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        if (db)
            sqlite3_close(db);
        throw VbError(errNumberOf(rc), kSource, msg);
    }
    // A file that is not a database only shows when it is first read.
    rc = sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        throw VbError(errNumberOf(rc), kSource, msg);
    }
    // ConnectionTimeout is in seconds, SQLite wants milliseconds; a negative value counts as 0, no
    // waiting.
    sqlite3_busy_timeout(db, qMax(0, ConnectionTimeout) * 1000);
    // A collation belongs to the connection, not to the file, so it has to be registered at each
    // opening before SQL can name WORKTEXT.
    sqlite3_create_collation(db, "WORKTEXT", SQLITE_UTF8, nullptr, workTextCompare);
    // Set only after every check has passed: a non-null m_db means a usable connection.
    m_db = db;
    m_file = file;
}

void AdoConnection::Close()
{
    if (m_db) {
        // Statements belong to the connection; with one left unfinalized, sqlite3_close_v2 would
        // keep the file open behind the scenes.
        finalizeStatements();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

// Gives the cached statement for exactly this SQL text, or prepares and keeps it. Values passed as
// parameters leave the text the same and reuse one statement; values written into the SQL make a
// new entry each time. The connection owns the result, so callers must not finalize it or hold it
// across another call to this method, which may empty the cache.
sqlite3_stmt* AdoConnection::prepared(const QString& sql)
{
    if (sqlite3_stmt* st = m_stmts.value(sql, nullptr))
        return st;
    sqlite3_stmt* st = nullptr;
    const QByteArray q = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db, q.constData(), int(q.size()), &st, nullptr);
    if (rc != SQLITE_OK)
        raise(rc, sql);
    if (!st)
        return nullptr;  // only blanks or a comment
    // A full cache is emptied whole, before the new statement goes in, so the one returned stays
    // valid.
    if (m_stmts.size() >= kMaxCachedStatements)
        finalizeStatements();
    m_stmts.insert(sql, st);
    return st;
}

void AdoConnection::finalizeStatements()
{
    for (sqlite3_stmt* st : std::as_const(m_stmts))
        sqlite3_finalize(st);
    m_stmts.clear();
}

// Runs one statement and gives the number of rows it changed, 0 for one that only reads. Rows it
// yields are passed over.
long AdoConnection::Execute(const QString& sql, const QVariantList& params)
{
    if (!m_db)
        throw VbError(91, kSource, QStringLiteral("Object variable or With block variable not set"));
    StmtUse st{prepared(sql)};
    if (!st.p)
        return 0;
    bindAll(st.p, params);
    int rc;
    while ((rc = sqlite3_step(st.p)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        raise(rc, sql);
    // sqlite3_changes still holds the count of an earlier insert, update or delete after a mere
    // read, so a read-only statement must answer 0 itself.
    return sqlite3_stmt_readonly(st.p) ? 0 : long(sqlite3_changes(m_db));
}

// Runs several statements in one text, without parameters and outside the cache. When one fails,
// those before it stay done unless the caller opened a transaction.
void AdoConnection::ExecuteScript(const QString& sql)
{
    if (!m_db)
        throw VbError(91, kSource, QStringLiteral("Object variable or With block variable not set"));
    char* err = nullptr;
    const QByteArray q = sql.toUtf8();
    int rc = sqlite3_exec(m_db, q.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The text in err was allocated by SQLite: it is copied first, then freed, before the
        // throw.
        QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw VbError(errNumberOf(rc), kSource, msg);
    }
}

RecordsetPtr AdoConnection::OpenRecordset(const QString& sql, const QVariantList& params)
{
    if (!m_db)
        throw VbError(91, kSource, QStringLiteral("Object variable or With block variable not set"));
    StmtUse st{prepared(sql)};
    if (!st.p)
        throw VbError(3011, kSource, QStringLiteral("Invalid SQL statement"));
    int rc;
    bindAll(st.p, params);
    auto rs = std::make_unique<Recordset>();
    const int n = sqlite3_column_count(st.p);
    for (int i = 0; i < n; ++i) {
        QString name = QString::fromUtf8(sqlite3_column_name(st.p, i));
        // Two result columns of one name keep both: table + "." + column.
        if (rs->FieldIndex(name) >= 0) {
            // With "code" selected from two tables, the first stays "code" and the second becomes,
            // say, "items.code". A computed column has no table and takes its position instead, as
            // "col2.code".
            const char* t = sqlite3_column_table_name(st.p, i);
            name = (t ? QString::fromUtf8(t) : QStringLiteral("col%1").arg(i)) + QLatin1Char('.') + name;
        }
        rs->AppendColumn(name, 0);
    }
    while ((rc = sqlite3_step(st.p)) == SQLITE_ROW) {
        rs->BeginRow();
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st.p, i)) {
            case SQLITE_NULL:
                rs->AppendValue(QString());
                break;
            case SQLITE_INTEGER:
                rs->AppendValue(QString::number(sqlite3_column_int64(st.p, i)));
                break;
            case SQLITE_FLOAT:
                rs->AppendValue(NumberText(sqlite3_column_double(st.p, i)));
                break;
            default: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.p, i));
                QString v = QString::fromUtf8(t, sqlite3_column_bytes(st.p, i));
                // Text values are right-trimmed, as in every record set.
                int e = int(v.size());
                while (e > 0 && v.at(e - 1) == QLatin1Char(' '))
                    --e;
                v.truncate(e);
                rs->AppendValue(v);
            }
            }
        }
        rs->EndRow();
    }
    // The loop also ends on an error, for instance a lock met halfway; the rows read so far are
    // then dropped with rs.
    if (rc != SQLITE_DONE)
        raise(rc, sql);
    rs->Open();
    return rs;
}

long long AdoConnection::LastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

// Opens the transaction that commit() ends. SQLite refuses a BEGIN inside a transaction, so
// batches on one connection cannot be nested. When BEGIN throws, the destructor does not run and
// nothing is rolled back.
WorkBatch::WorkBatch(AdoConnection& c) : m_c(c)
{
    m_c.Execute(QStringLiteral("BEGIN"));
    m_open = true;
}

WorkBatch::~WorkBatch()
{
    if (!m_open)
        return;
    // A destructor must not throw, least of all while another error unwinds. ROLLBACK itself can
    // fail when SQLite has already ended the transaction after a grave error.
    try {
        m_c.Execute(QStringLiteral("ROLLBACK"));
    } catch (const VbError&) {
    }
}

void WorkBatch::commit()
{
    m_c.Execute(QStringLiteral("COMMIT"));
    // Reached only when COMMIT succeeded; after a failed one the batch counts as open and the
    // destructor rolls back.
    m_open = false;
}

namespace {
// Rows per insert: enough to spread the statement's own cost (the table's
// row counter among it) thin, few enough for SQLite's limit of values.
constexpr int kRowsPerInsert = 100;
}

struct WorkRows::Value {
    enum Kind { Int, Real, Text } kind = Int;
    long long i = 0;
    double d = 0;
    QByteArray t;  // its room kept from row to row
};

// The width is the number of commas in the column list plus one: "a, b, c" gives 3 and room for
// 300 values. The room is never resized later, so the buffers inside are reused from batch to
// batch.
WorkRows::WorkRows(AdoConnection& c, const QString& table, const QString& columns)
    : m_c(c), m_table(table), m_columns(columns), m_width(int(columns.count(QLatin1Char(','))) + 1)
{
    if (!c.m_db)
        throw VbError(91, kSource, QStringLiteral("Object variable or With block variable not set"));
    m_values.resize(size_t(m_width) * kRowsPerInsert);
    // Prepared at once: a wrong table or column shows before any row.
    m_full = insertOf(kRowsPerInsert);
    // The pointer is not kept, as the cache may be emptied between batches; write() asks again by
    // the text.
    m_c.prepared(m_full);
}

// Writes nothing: rows gathered since the last full batch are lost unless finish() was called.
WorkRows::~WorkRows() = default;

QString WorkRows::insertOf(int rows) const
{
    QString row = QStringLiteral("(?");
    for (int i = 1; i < m_width; ++i)
        row += QStringLiteral(", ?");
    row += QLatin1Char(')');
    QString sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + m_columns + QStringLiteral(") VALUES ") + row;
    for (int i = 1; i < rows; ++i)
        sql += QStringLiteral(", ") + row;
    return sql;
}

// Gives the place for the next value of the current row. m_given cannot run past the room, because
// end() writes and empties it as soon as it is full.
WorkRows::Value& WorkRows::next()
{
    if (m_inRow == m_width)
        throw VbError(3011, kSource, QStringLiteral("More values than the columns of ") + m_table);
    ++m_inRow;
    return m_values[m_given++];
}

WorkRows& WorkRows::operator<<(long long v)
{
    Value& x = next();
    x.kind = Value::Int;
    x.i = v;
    return *this;
}

WorkRows& WorkRows::operator<<(double v)
{
    Value& x = next();
    x.kind = Value::Real;
    x.d = v;
    return *this;
}

WorkRows& WorkRows::operator<<(QStringView v)
{
    Value& x = next();
    x.kind = Value::Text;
    // Codes and dates are plain ASCII: copied into the kept room as they are.
    const qsizetype n = v.size();
    bool ascii = true;
    for (qsizetype k = 0; k < n && ascii; ++k)
        ascii = v[k].unicode() < 0x80;
    if (ascii) {
        x.t.resize(n);
        char* o = x.t.data();
        for (qsizetype k = 0; k < n; ++k)
            o[k] = char(v[k].unicode());
    } else {
        x.t = v.toUtf8();
    }
    return *this;
}

// Ends a row, and inserts the batch when this was its hundredth. With 220 rows, two inserts run
// from here and finish() writes the last 20.
void WorkRows::end()
{
    if (m_inRow != m_width)
        throw VbError(3011, kSource, QStringLiteral("Fewer values than the columns of ") + m_table);
    m_inRow = 0;
    if (m_given == m_values.size())
        write();
}

void WorkRows::finish()
{
    if (m_inRow != 0)
        throw VbError(3011, kSource, QStringLiteral("A row not ended in ") + m_table);
    write();
}

void WorkRows::write()
{
    const int rows = int(m_given / size_t(m_width));
    if (rows == 0)
        return;
    // A full batch and the rest of a run each have their statement, kept by
    // the connection like every other.
    StmtUse use{m_c.prepared(rows == kRowsPerInsert ? m_full : insertOf(rows))};
    for (size_t k = 0; k < m_given; ++k) {
        const Value& x = m_values[k];
        const int pos = int(k) + 1;
        switch (x.kind) {
        case Value::Int:
            sqlite3_bind_int64(use.p, pos, x.i);
            break;
        case Value::Real:
            sqlite3_bind_double(use.p, pos, x.d);
            break;
        // An empty text must not reach SQLite as a null pointer, which would store NULL in place
        // of "".
        case Value::Text:
            // The room stays unchanged until the statement has run.
            sqlite3_bind_text(use.p, pos, x.t.isNull() ? "" : x.t.constData(), int(x.t.size()), SQLITE_STATIC);
            break;
        }
    }
    // Cleared before the insert runs, so a batch that fails is not sent again by a later finish().
    m_given = 0;
    const int rc = sqlite3_step(use.p);
    if (rc != SQLITE_DONE)
        m_c.raise(rc, QStringLiteral("INSERT INTO ") + m_table);
}
