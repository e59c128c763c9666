#include "core/db/AdoConnection.h"
#include <QFileInfo>
#include <sqlite3.h>
#include <cmath>

namespace {
const QString kSource = QStringLiteral("AdoConnection");

struct Stmt {
    sqlite3_stmt* p = nullptr;
    ~Stmt() { if (p) sqlite3_finalize(p); }
};

int errNumberOf(int rc)
{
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

int workTextCompare(void*, int n1, const void* p1, int n2, const void* p2)
{
    const QString a = QString::fromUtf8(static_cast<const char*>(p1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(p2), n2);
    const QList<uint> ua = a.toUcs4(), ub = b.toUcs4();
    const qsizetype n = qMin(ua.size(), ub.size());
    for (qsizetype i = 0; i < n; ++i) {
        char32_t ca = ua[i], cb = ub[i];
        if (ca < 0x80 && ca >= 'a' && ca <= 'z') ca -= 32;
        if (cb < 0x80 && cb >= 'a' && cb <= 'z') cb -= 32;
        const int ka = charClass(ca), kb = charClass(cb);
        if (ka != kb)
            return ka < kb ? -1 : 1;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return ua.size() == ub.size() ? 0 : (ua.size() < ub.size() ? -1 : 1);
}

void bindAll(sqlite3_stmt* st, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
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
            const QByteArray b = v.toString().toUtf8();
            sqlite3_bind_text(st, pos, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        }
    }
}
}

AdoConnection::~AdoConnection() { Close(); }

QString AdoConnection::DataSourceOf(const QString& connStr)
{
    if (!connStr.contains(QLatin1Char('=')))
        return connStr.trimmed();
    const auto parts = connStr.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (part.left(eq).trimmed().compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

QString AdoConnection::NumberText(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    if (std::fabs(v) < 1e15 && v == std::floor(v))
        return QString::number(qint64(v));
    // At most 15 significant digits, as the firm's record sets give them.
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        s = QString::number(v, 'f', 15);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

void AdoConnection::raise(int rc, const QString& sql) const
{
    QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw VbError(errNumberOf(rc), kSource, msg);
}

void AdoConnection::Open(const QString& connStr)
{
    if (!connStr.isEmpty())
        ConnectionString = connStr;
    Close();
    const QString file = DataSourceOf(ConnectionString);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        throw VbError(3024, kSource, QStringLiteral("Could not find file '%1'.").arg(file));
    sqlite3* db = nullptr;
    const QByteArray path = file.toUtf8();
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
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
    sqlite3_busy_timeout(db, qMax(0, ConnectionTimeout) * 1000);
    sqlite3_create_collation(db, "WORKTEXT", SQLITE_UTF8, nullptr, workTextCompare);
    m_db = db;
    m_file = file;
}

void AdoConnection::Close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

long AdoConnection::Execute(const QString& sql, const QVariantList& params)
{
    if (!m_db)
        throw VbError(91, kSource, QStringLiteral("Object variable or With block variable not set"));
    Stmt st;
    const QByteArray q = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db, q.constData(), int(q.size()), &st.p, nullptr);
    if (rc != SQLITE_OK)
        raise(rc, sql);
    if (!st.p)
        return 0;  // only blanks or a comment
    bindAll(st.p, params);
    while ((rc = sqlite3_step(st.p)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        raise(rc, sql);
    return sqlite3_stmt_readonly(st.p) ? 0 : long(sqlite3_changes(m_db));
}

void AdoConnection::ExecuteScript(const QString& sql)
{
    if (!m_db)
        throw VbError(91, kSource, QStringLiteral("Object variable or With block variable not set"));
    char* err = nullptr;
    const QByteArray q = sql.toUtf8();
    int rc = sqlite3_exec(m_db, q.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw VbError(errNumberOf(rc), kSource, msg);
    }
}

RecordsetPtr AdoConnection::OpenRecordset(const QString& sql, const QVariantList& params)
{
    if (!m_db)
        throw VbError(91, kSource, QStringLiteral("Object variable or With block variable not set"));
    Stmt st;
    const QByteArray q = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db, q.constData(), int(q.size()), &st.p, nullptr);
    if (rc != SQLITE_OK)
        raise(rc, sql);
    if (!st.p)
        throw VbError(3011, kSource, QStringLiteral("Invalid SQL statement"));
    bindAll(st.p, params);
    auto rs = std::make_unique<Recordset>();
    const int n = sqlite3_column_count(st.p);
    for (int i = 0; i < n; ++i) {
        QString name = QString::fromUtf8(sqlite3_column_name(st.p, i));
        // Two result columns of one name keep both: table + "." + column.
        if (rs->FieldIndex(name) >= 0) {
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
    if (rc != SQLITE_DONE)
        raise(rc, sql);
    rs->Open();
    return rs;
}

long long AdoConnection::LastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}
