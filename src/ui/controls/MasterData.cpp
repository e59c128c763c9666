#include "ui/controls/MasterData.h"
#include "core/db/cMySQL.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"

QString MasterRows::Value(int row, const QString& column) const
{
    auto it = m_index.constFind(column.toLower());
    if (it == m_index.constEnd() || row < 0 || row >= m_rows.size())
        return {};
    return m_rows[row].value(*it);
}

QHash<QString, QString> MasterRows::Row(int row) const
{
    QHash<QString, QString> h;
    for (int i = 0; i < m_names.size(); ++i)
        h.insert(m_names[i].toLower(), m_rows.value(row).value(i));
    return h;
}

void MasterRows::SetColumns(const QStringList& names)
{
    m_names = names;
    m_index.clear();
    for (int i = 0; i < names.size(); ++i)
        m_index.insert(names[i].toLower(), i);
}

namespace MasterData {
namespace {
QString literal(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(v.toLongLong());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'f', 6);
    default:
        return QLatin1Char('\'') + modMySQL_Func::EscapeSqlText(v.toString()) + QLatin1Char('\'');
    }
}
}

QString Bind(const QString& sql, const MasterValues& values)
{
    QString out;
    out.reserve(sql.size() + 16 * values.size());
    int next = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('?') && next < values.size()) {
            out += literal(values[next++]);
        } else {
            out += c;
        }
    }
    return out;
}

MasterRows Query(const QString& sql, const MasterValues& values)
{
    MasterRows rows;
    RecordsetPtr rs;
    if (modMySQL_Func::OpenRecordset(rs, Bind(sql, values)) < 0 || !rs) {
        rows.SetFailed();
        return rows;
    }
    QStringList names;
    for (int i = 0; i < rs->FieldCount(); ++i)
        names << rs->FieldName(i);
    rows.SetColumns(names);
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList v;
        v.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            v << rs->Fields(i);
        rows.AddRow(std::move(v));
    }
    modAdoDB::CloseAdoObject(rs);
    return rows;
}

QString Value(const QString& sql, const MasterValues& values)
{
    return Query(sql, values).First();
}

Outcome Execute(const QString& sql, const MasterValues& values)
{
    const int n = modMySQL_Func::ExecSql(Bind(sql, values));
    if (n > 0)
        return Outcome::Done;
    return modMySQL_Func::MainConnection().err_no() != 0 ? Outcome::Failed : Outcome::NoChange;
}

Outcome Execute(SqlTransaction& tx, const QString& sql, const MasterValues& values)
{
    const int n = tx.Exec(Bind(sql, values));
    if (tx.Failed())
        return Outcome::Failed;
    return n > 0 ? Outcome::Done : Outcome::NoChange;
}

QString LikePattern(const QString& word, const QString& mode)
{
    QString w = word;
    w.replace(QLatin1Char('!'), QStringLiteral("!!"));
    w.replace(QLatin1Char('%'), QStringLiteral("!%"));
    w.replace(QLatin1Char('_'), QStringLiteral("!_"));
    const QString m = mode.left(3).trimmed();
    if (m == QLatin1String("s*"))
        return w + QLatin1Char('%');
    if (m == QLatin1String("*s"))
        return QLatin1Char('%') + w;
    if (m == QLatin1String("="))
        return word;
    return QLatin1Char('%') + w + QLatin1Char('%');
}

QString FindCond(const QString& columns, const QString& word, const QString& mode, MasterValues& values)
{
    const bool equal = mode.left(3).trimmed() == QLatin1String("=");
    QStringList parts;
    for (const QString& c : columns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        parts << c.trimmed() + (equal ? QStringLiteral(" = ?") : QStringLiteral(" LIKE ? ESCAPE '!'"));
        values << LikePattern(word, mode);
    }
    if (parts.size() == 1)
        return parts[0];
    return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

bool TableExists(const QString& table)
{
    return Value(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                "AND TABLE_NAME = ?"),
                 {table})
               .toInt() > 0;
}
}
