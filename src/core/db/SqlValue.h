#pragma once
// Bound values: the only way outside text goes into a statement.
//
//   SqlResult r = db.Query("SELECT code, name FROM customer WHERE ocode = ? AND name LIKE ? ESCAPE '!'",
//                          {site, SqlLike::Contains(word)});
//   db.Execute("UPDATE options SET optvalue = ? WHERE optname = ?", {value, name});
//   db.Execute("INSERT INTO t (d, memo, qty) VALUES (?, ?, ?)", {Clock::Today(), SqlNull, 2.5});
//
// Each `?` outside quotes, back-quotes and comments takes the next value,
// written by its type in one pass over the statement: text as a quoted
// code page 949 literal with NUL, quote, backslash, CR, LF and ^Z escaped,
// whole numbers and decimals as plain digits (never an exponent), a date as
// 'yyyy-MM-dd', an empty value (or an invalid date) as NULL. A value is never
// read again after it is written, so "?" or "%1" inside a value stay as they are.
// A count of `?` that differs from the count of values makes no statement.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class SqlValue {
public:
    enum class Kind { Null, Text, Whole, Decimal, Date };

    SqlValue() = default;  // NULL
    SqlValue(std::nullptr_t) {}
    SqlValue(const QString& s) : m_kind(Kind::Text), m_text(s) {}
    SqlValue(const char* s) : m_kind(Kind::Text), m_text(QString::fromUtf8(s)) {}
    SqlValue(int v) : m_kind(Kind::Whole), m_whole(v) {}
    SqlValue(long v) : m_kind(Kind::Whole), m_whole(v) {}
    SqlValue(long long v) : m_kind(Kind::Whole), m_whole(v) {}
    SqlValue(unsigned v) : m_kind(Kind::Whole), m_whole(v) {}
    SqlValue(short v) : m_kind(Kind::Whole), m_whole(v) {}
    SqlValue(double v) : m_kind(Kind::Decimal), m_decimal(v) {}
    SqlValue(const QDate& d) : m_kind(d.isValid() ? Kind::Date : Kind::Null), m_date(d) {}
    // A flag is stored as 0 or 1; explicit so that no pointer becomes one.
    static SqlValue Flag(bool b) { return SqlValue(b ? 1 : 0); }

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    const QString& text() const { return m_text; }
    long long whole() const { return m_whole; }
    double decimal() const { return m_decimal; }
    const QDate& date() const { return m_date; }
    // The value as the record set would read it back (NULL empty).
    QString toText() const;
    bool operator==(const SqlValue& o) const;

    // Appends the value as an SQL literal in code page 949 bytes.
    void appendLiteral(QByteArray& out) const;

private:
    Kind m_kind = Kind::Null;
    QString m_text;
    long long m_whole = 0;
    double m_decimal = 0;
    QDate m_date;
};

inline const SqlValue SqlNull{};
using SqlValues = std::vector<SqlValue>;

// Patterns for LIKE ? ESCAPE '!': the word's own %, _ and ! match themselves.
namespace SqlLike {
QString Escape(const QString& word);
inline QString Contains(const QString& w) { return QLatin1Char('%') + Escape(w) + QLatin1Char('%'); }
inline QString StartsWith(const QString& w) { return Escape(w) + QLatin1Char('%'); }
inline QString EndsWith(const QString& w) { return QLatin1Char('%') + Escape(w); }
// The read of a table's highest code (or number) of the program's own form
// under a prefix: every road that makes the next one from the stored top
// reads it here. The form: `length` characters, the prefix, then `rest` (a
// pattern of what follows the prefix; a serial of digits when empty), whose
// highest character is `high`. A code of another form there (an older
// program's or a hand import's, "2612100112", "26121001A001") is passed
// over: read as the top, every next code would be one stored already. The
// statement gives no row when there is none; the last key read backwards,
// where MAX would pass every key under the prefix. Table, column and rest
// are the program's own names, never outside text.
//
//   const SqlLike::CodeForm form{QStringLiteral("salehold"), QStringLiteral("holdno"), 8};
//   SqlResult top = tx.Query(SqlLike::LastCode(form, prefix.size()) + " FOR UPDATE", SqlLike::LastCodeBounds(form, prefix));
//   const QString next = SqlLike::NextCode(prefix, top.Value(), form.length);   // empty: the serial ran out
inline constexpr int kCodeLength = 12;
struct CodeForm {
    CodeForm(QString t, QString c = QStringLiteral("code"), int len = kCodeLength, QString r = {}, QChar h = QLatin1Char('9'))
        : table(std::move(t)), column(std::move(c)), length(len), rest(std::move(r)), high(h)
    {
    }
    QString table;
    QString column;
    int length;
    QString rest;
    QChar high;
};
// `more`: a further condition of the caller's own, its values bound after
// the bounds.
QString LastCode(const CodeForm& form, qsizetype prefixLength, const QString& more = {});
SqlValues LastCodeBounds(const CodeForm& form, const QString& prefix);
// The code after `last` (the read's answer; empty when there was none): the
// prefix and one more than last's serial after it, zero-padded to `length`;
// empty when it would not fit.
QString NextCode(const QString& prefix, const QString& last, int length = kCodeLength);
// A twelve-character code with a serial of digits in the column `code`.
inline QString LastCode(const QString& table, qsizetype prefixLength = 8) { return LastCode(CodeForm{table}, prefixLength); }
inline SqlValues LastCodeBounds(const QString& prefix) { return LastCodeBounds(CodeForm{QString()}, prefix); }
// The same read of a twelve-character code without the form's pattern,
// which the server matches at a cost on every read: the top key under the
// prefix, whatever its form. Of the own form (OwnForm) it is LastCode's
// answer; else LastCode's read gives it.
QString TopCode(const QString& table);
bool OwnForm(const QString& code, qsizetype prefixLength);
// A save whose new code collided with a stored one on every try, told so
// instead of the server's text.
inline QString CodeTakenText()
{
    return QStringLiteral("새 자료의 번호가 이미 저장된 자료와 겹쳐 저장하지 못했습니다.\r\n"
                          "아무것도 저장되지 않았습니다. 잠시 뒤 다시 저장하세요.");
}
}

// The tail of "column = ?" for one value, "column IN (?, ?, …)" for more,
// the values appended in order. An empty list matches nothing.
namespace SqlIn {
QString Of(const QStringList& items, SqlValues& values);
}

namespace SqlBind {
// The statement with its values in place, as code page 949 bytes; false
// (and `out` empty) when the count of `?` and of values differ.
bool Bind(const QString& sql, const SqlValues& values, QByteArray& out);
// Count of placeholders that Bind sees.
int Placeholders(const QString& sql);
// Text form of a bound statement (for error reports and the SQL log).
QString Text(const QString& sql, const SqlValues& values);
}
