/*
 * Writes typed values as SQL literals in code page 949 bytes and sets them into a statement's `?`
 * places; beside this it builds LIKE words, IN lists and the reads that find a table's last code.
 * Bind converts the statement, has scan find the places, and lets appendLiteral write each value
 * between the copied stretches. Text goes through Bind too, so a report shows the bytes a bound
 * statement has. The code helpers work as a chain: LastCodeBounds gives the two values for
 * LastCode or TopCode, and NextCode counts on from the answer. Nothing here keeps state between
 * calls.
 */
#include "core/db/SqlValue.h"
#include "core/util/Cp949.h"
#include "core/util/modMath.h"
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// Room for n more bytes, grown as appending does (geometrically): reserving
// the exact size for every value would copy a long statement once per value.
void makeRoom(QByteArray& out, qsizetype n)
{
    if (out.capacity() < out.size() + n)
        out.reserve(std::max(out.capacity() * 2, out.size() + n));
}

// The escape of a byte of a text literal, null when it goes in as it is.
const char* escapeOf(char16_t c)
{
    // Each escape is exactly two bytes long; both writers below copy two bytes without measuring,
    // so a longer one would be cut.
    switch (c) {
    case u'\0': return "\\0";
    case u'\'': return "\\'";
    case u'"': return "\\\"";
    case u'\\': return "\\\\";
    case u'\n': return "\\n";
    case u'\r': return "\\r";
    case u'\x1a': return "\\Z";
    default: return nullptr;
    }
}

void appendEscaped(QByteArray& out, const QByteArray& b)
{
    // Room for the text and its two quotes only; escapes beyond that grow the buffer as they are
    // appended.
    makeRoom(out, b.size() + 2);
    out.append('\'');
    // Code page 949 trail bytes are 0x41 or above, so no byte of a
    // double-byte character is taken for one of these. Runs without one
    // go in whole.
    const char* p = b.constData();
    const char* end = p + b.size();
    const char* run = p;
    for (; p < end; ++p) {
        const char* esc = escapeOf(char16_t(uchar(*p)));
        if (!esc)
            continue;
        // The plain bytes since the last escape go in first, then the escape; the next run starts
        // after the replaced byte.
        out.append(run, p - run);
        out.append(esc, 2);
        run = p + 1;
    }
    out.append(run, end - run);
    out.append('\'');
}


// ASCII text as a quoted literal, straight from the string.
void appendAsciiEscaped(QByteArray& out, const char16_t* u, qsizetype n)
{
    // The worst case is every character escaped, plus two quotes. For a'b that is 8 bytes, of
    // which 6 are written; the truncate at the end drops the rest.
    makeRoom(out, 2 * n + 2);
    const qsizetype at = out.size();
    out.resize(at + 2 * n + 2);
    char* w = out.data() + at;
    *w++ = '\'';
    for (qsizetype i = 0; i < n; ++i) {
        if (const char* esc = escapeOf(u[i])) {
            *w++ = esc[0];
            *w++ = esc[1];
        } else {
            *w++ = char(u[i]);
        }
    }
    *w++ = '\'';
    out.truncate(w - out.constData());
}


template <class Int>
void appendWhole(QByteArray& out, Int v)
{
    // The longest 64-bit number takes 20 characters with its sign. to_chars writes no closing NUL,
    // so the length comes from r.ptr.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

// Walks the statement's bytes (or UTF-16 units); calls hole(pos) for each
// placeholder and returns their count. ASCII marks are never part of a
// double-byte character in code page 949, so bytes can be scanned directly.
template <class Ch, class F>
int scan(const Ch* s, qsizetype len, F&& hole)
{
    int n = 0;
    for (qsizetype i = 0; i < len; ++i) {
        const Ch c = s[i];
        if (c == '\'' || c == '"' || c == '`') {
            // A backslash hides the next character inside quotes, but not inside back-quotes. A
            // doubled quote ends one literal and opens the next at once, so the text after it is
            // still skipped.
            for (++i; i < len && s[i] != c; ++i)
                if (s[i] == '\\' && c != '`')
                    ++i;
        } else if (c == '#' || (c == '-' && i + 1 < len && s[i + 1] == '-')) {
            while (i < len && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < len && s[i + 1] == '*') {
            qsizetype e = i + 2;
            while (e + 1 < len && !(s[e] == '*' && s[e + 1] == '/'))
                ++e;
            i = e + 1 < len ? e + 1 : len;
        } else if (c == '?') {
            hole(i);
            ++n;
        }
    }
    return n;
}
template <class F>
int scan(const QByteArray& s, F&& hole)
{
    return scan(s.constData(), s.size(), hole);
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
    // The kinds must agree first: a whole 1 and a decimal 1.0 differ. Two NULLs are equal here,
    // unlike in SQL.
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
    case Kind::Text: {
        // ASCII, which code page 949 keeps as it is, goes in from the text.
        if (QtPrivate::isAscii(QStringView(m_text)))
            appendAsciiEscaped(out, reinterpret_cast<const char16_t*>(m_text.utf16()), m_text.size());
        else
            appendEscaped(out, Cp949::FromUnicode(m_text));
        return;
    }
    case Kind::Whole:
        appendWhole(out, m_whole);
        return;
    case Kind::Decimal:
        // A whole number of fewer than 16 digits is its digits (a negative
        // zero 0), as DecimalText writes it.
        if (!std::isfinite(m_decimal))
            out.append("NULL", 4);
        else if (std::fabs(m_decimal) < 1e15 && m_decimal == std::trunc(m_decimal))
            appendWhole(out, static_cast<long long>(m_decimal));
        else
            out.append(modMath::DecimalText(m_decimal).toLatin1());
        return;
    case Kind::Date: {
        const int y = m_date.year(), m = m_date.month(), d = m_date.day();
        // The digits below are worked out for four-digit years; other years are left to Qt's own
        // formatting.
        if (y < 1 || y > 9999) {
            out.append('\'');
            out.append(m_date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1());
            out.append('\'');
            return;
        }
        // Two quotes and ten characters with no closing NUL, hence the fixed 12 in the append.
        const char text[12] = {'\'',         char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10),
                               char('0' + y % 10), '-', char('0' + m / 10), char('0' + m % 10), '-', char('0' + d / 10),
                               char('0' + d % 10), '\''};
        out.append(text, 12);
        return;
    }
    }
}

namespace SqlLike {
QString Escape(const QString& word)
{
    QString s;
    s.reserve(word.size() + 4);
    for (const QChar c : word) {
        // The escape sign itself is doubled as well: "50%!" becomes "50!%!!". The statement must
        // name it with ESCAPE '!'.
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            s += QLatin1Char('!');
        s += c;
    }
    return s;
}

QString LastCode(const CodeForm& form, qsizetype prefixLength, const QString& more)
{
    // The pattern also fixes the length: with a prefix of 8 and a length of 12 it is
    // ^.{8}[0-9]{4}$, so a ten-character code between the bounds is passed over.
    const qsizetype width = form.length - prefixLength;
    const QString rest = form.rest.isEmpty() ? QStringLiteral("[0-9]{%1}").arg(width) : form.rest;
    const QString& c = form.column;
    return QStringLiteral("SELECT ") + c + QStringLiteral(" FROM ") + form.table + QStringLiteral(" WHERE ") + c +
           QStringLiteral(" BETWEEN ? AND ? AND ") + c + QStringLiteral(" REGEXP '^.{%1}").arg(prefixLength) + rest +
           QStringLiteral("$'") + (more.isEmpty() ? QString() : QStringLiteral(" AND ") + more) + QStringLiteral(" ORDER BY ") + c +
           QStringLiteral(" DESC LIMIT 1");
}

QString TopCode(const QString& table)
{
    return QStringLiteral("SELECT code FROM ") + table + QStringLiteral(" WHERE code BETWEEN ? AND ? ORDER BY code DESC LIMIT 1");
}

bool OwnForm(const QString& code, qsizetype prefixLength)
{
    // Only length and serial are tested, not the prefix's own characters. With 8, "261210010012"
    // passes and "26121001A001" fails at its ninth character.
    if (code.size() != kCodeLength || prefixLength > kCodeLength)
        return false;
    for (qsizetype i = prefixLength; i < code.size(); ++i)
        if (code[i] < u'0' || code[i] > u'9')
            return false;
    return true;
}

SqlValues LastCodeBounds(const CodeForm& form, const QString& prefix)
{
    // Prefix "26121001" at length 12 gives "261210010000" and "261210019999", both included by
    // BETWEEN.
    const qsizetype width = form.length - prefix.size();
    return {SqlValue(prefix + QString(width, QLatin1Char('0'))), SqlValue(prefix + QString(width, form.high))};
}

QString NextCode(const QString& prefix, const QString& last, int length)
{
    const qsizetype width = length - prefix.size();
    // No last code counts as serial 0, so the first one is 0001. A serial that is not a number
    // clears ok and gives an empty result.
    bool ok = last.isEmpty();
    const qlonglong top = ok ? 0 : last.mid(prefix.size()).toLongLong(&ok);
    // Padding never shortens: after 0012 comes 0013, but after 9999 comes 10000, five characters
    // for a width of four, which the next line turns into an empty result.
    const QString serial = QString::number(top + 1).rightJustified(width, QLatin1Char('0'));
    return !ok || width <= 0 || serial.size() > width ? QString() : prefix + serial;
}
}

namespace SqlIn {
QString Of(const QStringList& items, SqlValues& values)
{
    // A comparison with NULL is never true, so no row matches; no value is added, as there is no
    // `?` either.
    if (items.isEmpty())
        return QStringLiteral(" IN (NULL)");
    if (items.size() == 1) {
        values.push_back(items.first());
        return QStringLiteral(" = ?");
    }
    QString s = QStringLiteral(" IN (");
    for (qsizetype i = 0; i < items.size(); ++i) {
        s += i ? QStringLiteral(", ?") : QStringLiteral("?");
        // Values go behind those already in the list, so call this in the order the `?` stand in
        // the statement.
        values.push_back(items.at(i));
    }
    return s + QLatin1Char(')');
}
}

namespace SqlBind {
bool Bind(const QString& sql, const SqlValues& values, QByteArray& out)
{
    out.clear();
    // An ASCII statement (nearly every one) needs no converter.
    QByteArray s = QtPrivate::isAscii(QStringView(sql)) ? sql.toLatin1() : Cp949::FromUnicode(sql);
    // The statement ends at its first NUL. This comes before the scan, so marks behind it take no
    // value.
    if (const qsizetype z = s.indexOf('\0'); z >= 0)
        s.truncate(z);
    if (values.empty()) {
        // Without values the count is still checked: a `?` left over refuses the statement.
        if (scan(s, [](qsizetype) {}) != 0)
            return false;
        out = std::move(s);
        return true;
    }
    std::vector<qsizetype> holes;
    holes.reserve(values.size());
    // The places are all found before a value is written, so the count is checked while out is
    // still empty and a `?` inside a value is never taken for a place.
    scan(s, [&](qsizetype i) { holes.push_back(i); });
    if (holes.size() != values.size())
        return false;
    out.reserve(s.size() + qsizetype(values.size()) * 8);
    qsizetype from = 0;
    for (size_t k = 0; k < holes.size(); ++k) {
        // Copies up to the mark and then steps over it. "a = ? AND b = ?" has its marks at 4 and
        // 14; with 5 and "x" it becomes a = 5 AND b = 'x'.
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
    // When the counts differ, the statement comes back with its `?` unfilled, so a report still
    // has something to show.
    if (!Bind(sql, values, b))
        return sql;
    return Cp949::ToUnicode(b);
}
}
