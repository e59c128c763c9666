/*
 * Evaluates spreadsheet formulas and converts between cell text, numbers and column letters.
 * Evaluate runs a recursive-descent Parser that computes while it reads: expr handles sums, term
 * products, unary signs, and primary numbers, brackets, SUM and references. All of them advance
 * the shared position m_pos and report failure by clearing m_ok, which run checks at the end. Cell
 * values come from the caller's callback.
 */
#include "ui/grid/SpreadFormula.h"
#include "core/util/VbVal.h"
#include <cmath>

namespace SpreadFormula {
namespace {

struct Ref { int col = 0, row = 0; };

class Parser {
public:
    // The text and the callback are held by reference, so both must outlive the parser.
    Parser(const QString& s, int col, int row, int style, const CellValue& cell)
        : m_s(s), m_col(col), m_row(row), m_style(style), m_cell(cell) {}

    bool run(double* out)
    {
        skip();
        if (m_pos < m_s.size() && m_s[m_pos] == '=') { ++m_pos; }
        double v = expr();
        skip();
        // The whole text must be used up: "1+2)" computes 3 but fails on the leftover bracket.
        if (!m_ok || m_pos != m_s.size()) return false;
        *out = v;
        return true;
    }

private:
    // Skips blanks for good, not just for the look ahead. At the end it returns a null character,
    // which matches no operator.
    QChar peek() { skip(); return m_pos < m_s.size() ? m_s[m_pos] : QChar(); }
    void skip() { while (m_pos < m_s.size() && m_s[m_pos].isSpace()) ++m_pos; }
    bool eat(QChar c) { if (peek() == c) { ++m_pos; return true; } return false; }

    double expr()
    {
        // Looping instead of recursing keeps operators left-associative: 10-4-3 gives 3, not 9.
        double v = term();
        for (;;) {
            if (eat('+')) v += term();
            else if (eat('-')) v -= term();
            else return v;
        }
    }
    double term()
    {
        double v = unary();
        for (;;) {
            if (eat('*')) v *= unary();
            else if (eat('/')) {
                double d = unary();
                // Division by zero fails the whole formula rather than yielding infinity.
                if (d == 0) { m_ok = false; return 0; }
                v /= d;
            } else return v;
        }
    }
    double unary()
    {
        if (eat('-')) return -unary();
        if (eat('+')) return unary();
        return primary();
    }
    double primary()
    {
        if (!m_ok) return 0;
        QChar c = peek();
        if (c == '(') {
            ++m_pos;
            double v = expr();
            if (!eat(')')) m_ok = false;
            return v;
        }
        if (c.isDigit() || c == '.') return number();
        if (c.isLetter() || c == '$') {
            int save = m_pos;
            QString word;
            while (m_pos < m_s.size() && m_s[m_pos].isLetter()) word += m_s[m_pos++];
            // The bracket is required, so a bare SUM is not taken as the function; the position is
            // then rewound and the letters are tried as a reference. SUM() gives 0.
            if (word.compare(QLatin1String("SUM"), Qt::CaseInsensitive) == 0 && peek() == '(') {
                ++m_pos;
                double total = 0;
                if (!eat(')')) {
                    do { total += sumArg(); } while (m_ok && eat(','));
                    if (!eat(')')) m_ok = false;
                }
                return total;
            }
            m_pos = save;
            Ref a;
            if (!ref(&a)) { m_ok = false; return 0; }
            if (eat(':')) { m_ok = false; return 0; }  // a range outside SUM
            return m_cell(a.col, a.row);
        }
        m_ok = false;
        return 0;
    }
    // One argument of SUM: a range, or an expression.
    double sumArg()
    {
        // A reference counts here only when a colon follows. In SUM(A1+2) A1 is read, no colon is
        // found, and the argument is read again from its start as an expression.
        int save = m_pos;
        Ref a, b;
        if (ref(&a)) {
            if (eat(':')) {
                if (!ref(&b)) { m_ok = false; return 0; }
                double t = 0;
                // Corners may come in either order: B3:A1 covers the same six cells as A1:B3.
                int c1 = std::min(a.col, b.col), c2 = std::max(a.col, b.col);
                int r1 = std::min(a.row, b.row), r2 = std::max(a.row, b.row);
                for (int r = r1; r <= r2; ++r)
                    for (int c = c1; c <= c2; ++c) t += m_cell(c, r);
                return t;
            }
        }
        m_pos = save;
        return expr();
    }
    double number()
    {
        int start = m_pos;
        while (m_pos < m_s.size() && (m_s[m_pos].isDigit() || m_s[m_pos] == '.')) ++m_pos;
        if (m_pos < m_s.size() && (m_s[m_pos] == 'e' || m_s[m_pos] == 'E')) {
            int e = m_pos + 1;
            if (e < m_s.size() && (m_s[e] == '+' || m_s[e] == '-')) ++e;
            // An exponent is taken only when a digit follows. In "2e" the letter stays unread and
            // the formula fails.
            if (e < m_s.size() && m_s[e].isDigit()) {
                m_pos = e;
                while (m_pos < m_s.size() && m_s[m_pos].isDigit()) ++m_pos;
            }
        }
        bool ok = false;
        double v = m_s.mid(start, m_pos - start).toDouble(&ok);
        if (!ok) m_ok = false;
        return v;
    }
    // R1C1 part: after 'R' or 'C': nothing (same), n (absolute), [n] (relative).
    bool rcPart(int base, int* out)
    {
        // Brackets are an offset from the formula's own cell: in row 5, R[-2] means row 3, R2
        // means row 2 and a plain R row 5.
        if (m_pos < m_s.size() && m_s[m_pos] == '[') {
            int e = m_s.indexOf(']', m_pos);
            if (e < 0) return false;
            bool ok = false;
            int d = m_s.mid(m_pos + 1, e - m_pos - 1).trimmed().toInt(&ok);
            if (!ok) return false;
            *out = base + d;
            m_pos = e + 1;
            return true;
        }
        int start = m_pos;
        while (m_pos < m_s.size() && m_s[m_pos].isDigit()) ++m_pos;
        if (m_pos == start) { *out = base; return true; }
        *out = m_s.mid(start, m_pos - start).toInt();
        return true;
    }
    bool refR1C1(Ref* r)
    {
        int save = m_pos;
        skip();
        if (m_pos >= m_s.size() || m_s[m_pos].toUpper() != 'R') { m_pos = save; return false; }
        ++m_pos;
        if (!rcPart(m_row, &r->row)) { m_pos = save; return false; }
        if (m_pos >= m_s.size() || m_s[m_pos].toUpper() != 'C') { m_pos = save; return false; }
        ++m_pos;
        if (!rcPart(m_col, &r->col)) { m_pos = save; return false; }
        if (m_pos < m_s.size() && m_s[m_pos].isLetter()) { m_pos = save; return false; }
        return true;
    }
    bool refA1(Ref* r)
    {
        int save = m_pos;
        skip();
        if (m_pos < m_s.size() && m_s[m_pos] == '$') ++m_pos;
        int col = 0, n = 0;
        while (m_pos < m_s.size() && m_s[m_pos].isLetter() && m_s[m_pos].unicode() < 128) {
            // Letters count in base 26 with A as 1, so AB is 1 * 26 + 2 = 28.
            col = col * 26 + (m_s[m_pos].toUpper().unicode() - 'A' + 1);
            ++m_pos; ++n;
        }
        if (n == 0 || n > 3) { m_pos = save; return false; }
        if (m_pos < m_s.size() && m_s[m_pos] == '$') ++m_pos;
        int start = m_pos;
        while (m_pos < m_s.size() && m_s[m_pos].isDigit()) ++m_pos;
        if (m_pos == start) { m_pos = save; return false; }
        r->col = col;
        r->row = m_s.mid(start, m_pos - start).toInt();
        return true;
    }
    bool ref(Ref* r)
    {
        if (m_style == 2) return refR1C1(r);
        // R1C1 is tried first and rewinds on failure: R5 lacks its C part and becomes column R,
        // row 5, while RC5 is read as this row, column 5.
        return refR1C1(r) || refA1(r);
    }

    const QString& m_s;
    int m_pos = 0;
    int m_col, m_row, m_style;
    const CellValue& m_cell;
    bool m_ok = true;
};
}

// On false, result is left untouched. The callback may already have been called for some cells by
// then, since values are fetched during parsing.
bool Evaluate(const QString& f, int col, int row, int refStyle, const CellValue& cell, double* result)
{
    if (f.trimmed().isEmpty()) return false;
    Parser p(f, col, row, refStyle, cell);
    double v = 0;
    if (!p.run(&v) || !std::isfinite(v)) return false;
    *result = v;
    return true;
}

double LeadingNumber(const QString& text)
{
    // Most cells hold a plain number (subtotals sum thousands of them).
    double plain = 0;
    if (ReadPlainNumber(text, plain))
        return plain;
    // Slower path for text with separators or a unit: "1,234.5 kg" becomes "1234.5 kg", the scan
    // stops at the blank, and 1234.5 is returned.
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    int i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    const int digitsStart = i;
    while (i < t.size() && t[i].isDigit()) ++i;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i].isDigit()) ++i;
    }
    // No digits at all, or a lone point after the optional sign, counts as 0.
    if (i == digitsStart || (i == digitsStart + 1 && t[digitsStart] == '.')) return 0;
    return t.left(i).toDouble();
}

QString ColumnLetters(int col)
{
    QString s;
    while (col > 0) {
        // There is no zero digit, hence the col - 1: 28 gives B, then 27 / 26 = 1 gives A in
        // front, making AB. Zero or a negative column gives an empty string.
        int m = (col - 1) % 26;
        s.prepend(QChar('A' + m));
        col = (col - 1) / 26;
    }
    return s;
}
}
