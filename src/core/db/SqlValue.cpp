#include "core/db/SqlValue.h"
#include "core/util/Cp949.h"
#include "core/util/modMath.h"
#include <algorithm>
#include <cmath>

namespace {
void appendEscaped(QByteArray& out, const QByteArray& b)
{
    // Grown as appending does (geometrically): reserving the exact size
    // for every value would copy a long statement once per value.
    if (out.capacity() < out.size() + b.size() + 2)
        out.reserve(std::max(out.capacity() * 2, out.size() + b.size() + 2));
    out.append('\'');
    // Code page 949 trail bytes are 0x41 or above, so no byte of a
    // double-byte character is taken for one of these. Runs without one
    // go in whole.
    const char* p = b.constData();
    const char* end = p + b.size();
    const char* run = p;
    for (; p < end; ++p) {
        const char* esc = nullptr;
        switch (*p) {
        case '\0': esc = "\\0"; break;
        case '\'': esc = "\\'"; break;
        case '"': esc = "\\\""; break;
        case '\\': esc = "\\\\"; break;
        case '\n': esc = "\\n"; break;
        case '\r': esc = "\\r"; break;
        case '\x1a': esc = "\\Z"; break;
        default: continue;
        }
        out.append(run, p - run);
        out.append(esc, 2);
        run = p + 1;
    }
    out.append(run, end - run);
    out.append('\'');
}

// Walks the statement's bytes; calls hole(pos) for each placeholder and
// returns their count. ASCII marks are never part of a double-byte
// character in code page 949, so bytes can be scanned directly.
template <class F>
int scan(const QByteArray& s, F&& hole)
{
    int n = 0;
    const qsizetype len = s.size();
    for (qsizetype i = 0; i < len; ++i) {
        const char c = s[i];
        if (c == '\'' || c == '"' || c == '`') {
            for (++i; i < len && s[i] != c; ++i)
                if (s[i] == '\\' && c != '`')
                    ++i;
        } else if (c == '#' || (c == '-' && i + 1 < len && s[i + 1] == '-')) {
            while (i < len && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < len && s[i + 1] == '*') {
            const qsizetype e = s.indexOf("*/", i + 2);
            i = e < 0 ? len : e + 1;
        } else if (c == '?') {
            hole(i);
            ++n;
        }
    }
    return n;
}
}

QString SqlValue::toText() const
{
    switch (m_kind) {
    case Kind::Null: return {};
    case Kind::Text: return m_text;
    case Kind::Whole: return QString::number(m_whole);
    case Kind::Decimal: return modMath::DecimalText(m_decimal);
    case Kind::Date: return m_date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return {};
}

bool SqlValue::operator==(const SqlValue& o) const
{
    if (m_kind != o.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Null: return true;
    case Kind::Text: return m_text == o.m_text;
    case Kind::Whole: return m_whole == o.m_whole;
    case Kind::Decimal: return m_decimal == o.m_decimal;
    case Kind::Date: return m_date == o.m_date;
    }
    return false;
}

void SqlValue::appendLiteral(QByteArray& out) const
{
    switch (m_kind) {
    case Kind::Null:
        out.append("NULL", 4);
        return;
    case Kind::Text:
        appendEscaped(out, Cp949::FromUnicode(m_text));
        return;
    case Kind::Whole:
        out.append(QByteArray::number(m_whole));
        return;
    case Kind::Decimal:
        if (!std::isfinite(m_decimal))
            out.append("NULL", 4);
        else
            out.append(modMath::DecimalText(m_decimal).toLatin1());
        return;
    case Kind::Date:
        out.append('\'');
        out.append(m_date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1());
        out.append('\'');
        return;
    }
}

namespace SqlLike {
QString Escape(const QString& word)
{
    QString s;
    s.reserve(word.size() + 4);
    for (const QChar c : word) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            s += QLatin1Char('!');
        s += c;
    }
    return s;
}
}

namespace SqlIn {
QString Of(const QStringList& items, SqlValues& values)
{
    if (items.isEmpty())
        return QStringLiteral(" IN (NULL)");
    if (items.size() == 1) {
        values.push_back(items.first());
        return QStringLiteral(" = ?");
    }
    QString s = QStringLiteral(" IN (");
    for (qsizetype i = 0; i < items.size(); ++i) {
        s += i ? QStringLiteral(", ?") : QStringLiteral("?");
        values.push_back(items.at(i));
    }
    return s + QLatin1Char(')');
}
}

namespace SqlBind {
bool Bind(const QString& sql, const SqlValues& values, QByteArray& out)
{
    out.clear();
    QByteArray s = Cp949::FromUnicode(sql);
    if (const qsizetype z = s.indexOf('\0'); z >= 0)
        s.truncate(z);
    if (values.empty()) {
        if (scan(s, [](qsizetype) {}) != 0)
            return false;
        out = std::move(s);
        return true;
    }
    std::vector<qsizetype> holes;
    holes.reserve(values.size());
    scan(s, [&](qsizetype i) { holes.push_back(i); });
    if (holes.size() != values.size())
        return false;
    out.reserve(s.size() + qsizetype(values.size()) * 8);
    qsizetype from = 0;
    for (size_t k = 0; k < holes.size(); ++k) {
        out.append(s.constData() + from, holes[k] - from);
        values[k].appendLiteral(out);
        from = holes[k] + 1;
    }
    out.append(s.constData() + from, s.size() - from);
    return true;
}

int Placeholders(const QString& sql)
{
    return scan(Cp949::FromUnicode(sql), [](qsizetype) {});
}

QString Text(const QString& sql, const SqlValues& values)
{
    QByteArray b;
    if (!Bind(sql, values, b))
        return sql;
    return Cp949::ToUnicode(b);
}
}
