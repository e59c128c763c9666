#include "core/db/StockBalance.h"
#include "core/db/BalanceRule.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/UserPrompt.h"
#include "core/util/VbError.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

namespace StockBalance {
namespace {
const QString kModule = QStringLiteral("StockBalance");

// One kind of movement: its table (the line as s, a component as d), the
// columns of its product, site, warehouse and quantity, and how the
// quantity moves the stock (+1 received, -1 issued, 0 by its own sign).
struct Part {
    const char* from;
    const char* pcode;
    const char* ocode;
    const char* scode;
    const char* qnt;
    int sign;
    const char* cond;   // its own condition, or none
    bool provisional;   // a purchase or sale: the provisional kind rule
    const char* byCode; // its covering index that begins with the product, or none
};
const Part kParts[] = {
    {"buy AS s", "s.pcode", "s.ocode", "s.scode", "s.qnt", 1, nullptr, true, "idx_buy_stock"},
    {"sale AS s", "s.pcode", "s.ocode", "s.scode", "s.qnt", -1, nullptr, true, "idx_sale_stock"},
    {"invn_edit AS s", "s.pcode", "s.ocode", "s.scode", "s.qnt", 0, nullptr, false, nullptr},
    {"invn_move AS s", "s.pcode", "s.ocode_i", "s.scode_i", "s.qnt", 1, nullptr, false, nullptr},
    {"invn_move AS s", "s.pcode", "s.ocode_o", "s.scode_o", "s.qnt", -1, nullptr, false, nullptr},
    {"makelist_m AS s", "s.pcode", "s.ocode", "s.scode", "s.qnt", 1, "s.maketype <> 1", false, nullptr},
    {"makelist_m AS s INNER JOIN makelist_d AS d ON d.code = s.code", "d.pcode", "s.ocode", "s.scode", "d.qnt", -1,
     "s.maketype <> 2", false, nullptr},
};

QString L(const char* s) { return QString::fromLatin1(s); }

bool freeLine(const Scope& s) { return s.pcode.compare(BalanceRule::FreeLineCode, Qt::CaseInsensitive) == 0; }

// The key columns of a part as the grain keeps them (only those: a column
// of a constant costs the server a field of every group), and its GROUP BY.
QString keys(const Scope& s, const QString& pcode, const QString& ocode, const QString& scode, QString* group)
{
    QString sel = pcode + QStringLiteral(" AS pcode");
    *group = pcode;
    if (s.grain == BySiteHouse) {
        sel += QStringLiteral(", ") + ocode + QStringLiteral(" AS o");
        *group += QStringLiteral(", ") + ocode;
    }
    if (s.grain != ByProduct) {
        sel += QStringLiteral(", ") + scode + QStringLiteral(" AS h");
        *group += QStringLiteral(", ") + scode;
    }
    return sel;
}

// The number of key columns keys() selects: the sums follow them.
int keyColumns(const Scope& s) { return 1 + (s.grain == BySiteHouse) + (s.grain != ByProduct); }

// The place and product conditions of a part, on its own columns. Without
// a product the set of products leaves the free line out; `freeLine` tests
// it here too.
void place(const Scope& s, const QString& pcode, const QString& ocode, const QString& scode, QString& sql, SqlValues& v,
           bool freeLine = true)
{
    if (s.site > 0) {
        sql += QStringLiteral(" AND ") + ocode + QStringLiteral(" = ?");
        v.push_back(s.site);
    }
    if (s.house > 0) {
        sql += QStringLiteral(" AND ") + scode + QStringLiteral(" = ?");
        v.push_back(s.house);
    }
    if (!s.pcode.isEmpty()) {
        sql += QStringLiteral(" AND ") + pcode + QStringLiteral(" = ?");
        v.push_back(s.pcode);
    } else if (freeLine) {
        sql += QStringLiteral(" AND ") + pcode + QStringLiteral(" <> ?");
        v.push_back(BalanceRule::FreeLineCode);
    }
}

// Of one product the lines are few: the product is joined to them, line
// by line, as they are read. Of more the products are kept by a set read
// once (Products): joined to years of lines of a place they cost more.
bool joined(const Scope& s) { return !freeLine(s) && !s.pcode.isEmpty(); }

// Of one product or one place the groups are few.
bool fewGroups(const Scope& s) { return !s.pcode.isEmpty() || (s.site > 0 && s.house > 0); }

// The join of the products of the scope to a part's product column, and
// their conditions; nothing unless joined.
QString productJoin(const Scope& s, const QString& pcode)
{
    if (!joined(s))
        return {};
    QString j = QStringLiteral(" INNER JOIN product_m AS p ON p.code = ") + pcode;
    if (s.pcode.isEmpty() && !s.classPath.isEmpty())
        j += QStringLiteral(" INNER JOIN pclass AS pc ON pc.code = p.classcode");
    return j;
}
void productWhere(const Scope& s, QString& sql, SqlValues& v)
{
    if (!joined(s))
        return;
    if (!s.withHidden)
        sql += QStringLiteral(" AND p.hidden = 0");
    if (s.pcode.isEmpty() && !s.pname.isEmpty()) {
        sql += QStringLiteral(" AND p.name LIKE ?");
        v.push_back(s.pname);
    }
    if (s.pcode.isEmpty() && !s.classPath.isEmpty()) {
        sql += QStringLiteral(" AND pc.fullpath LIKE ?");
        v.push_back(s.classPath + QLatin1Char('%'));
    }
}

// Each part is grouped by its own index and read as it comes (no order):
// the parts' rows of a key are added up here, and the products of the
// scope are kept by a set read once, not joined to the lines or to a
// derived table of their sums (which the server materialises and sorts).
QString grouped(const QString& sql, const QString& group) { return sql + QStringLiteral(" GROUP BY ") + group + QStringLiteral(" ORDER BY NULL"); }

// Whether a row held a quantity, the last column where the scope asks (a
// test of every row).
QString held(const Scope& s, const QString& qnt) { return s.marks ? QStringLiteral(", MAX(%1 <> 0) AS n").arg(qnt) : QString(); }

// The base month's rows are read by the month alone, or with the place (the
// index of both): the free line is left to the set of products, where its
// test made a range of two of them.
QString baseSql(const Scope& s, const QString& month, SqlValues& v)
{
    QString group;
    QString sql = QStringLiteral("SELECT ") + keys(s, QStringLiteral("s.pcode"), QStringLiteral("s.ocode"), QStringLiteral("s.scode"), &group) +
                  QStringLiteral(", SUM(s.qnt) AS q") + held(s, QStringLiteral("s.qnt")) + QStringLiteral(" FROM invn_base AS s") +
                  productJoin(s, QStringLiteral("s.pcode")) + QStringLiteral(" WHERE s.yyyymm = ?");
    v.push_back(month);
    place(s, QStringLiteral("s.pcode"), QStringLiteral("s.ocode"), QStringLiteral("s.scode"), sql, v, false);
    productWhere(s, sql, v);
    return grouped(sql, group);
}

// A statement and its bound values.
struct Statement {
    QString sql;
    SqlValues v;
};

SqlResult read(const QString& sql, const SqlValues& v);

// Whether the days up to `last` hold most of a part's lines, by the days
// its lines span (two looks along its index of days).
bool mostLines(const Part& p, const QString& last)
{
    const QString table = L(p.from).section(QLatin1Char(' '), 0, 0);
    const SqlResult r = read(QStringLiteral("SELECT MIN(dealdate), MAX(dealdate) FROM ") + table, {});
    const QDate a = QDate::fromString(r.Row(0).Text(0), Qt::ISODate), b = QDate::fromString(r.Row(0).Text(1), Qt::ISODate),
                l = QDate::fromString(last, Qt::ISODate);
    return a.isValid() && b.isValid() && l.isValid() && 2 * a.daysTo(l) >= a.daysTo(b);
}

// The movements of the days `first` (empty: every dated one) to `last`, the
// purchases and the sales a statement each (the server sorts the groups of
// a part of a union, whatever it is told), the other parts in one:
// brought forward (carried) or received and issued. Each side reads only
// its own days, so a line's quantity is summed once, not tested per side.
// Whether a line moved a quantity is a MAX (where the scope asks): the
// server sums integers as decimals, far slower than the quantities
// themselves.
// split: both sides in one read of the days first to last, a line before
// the day `split` brought forward, the others received and issued.
std::vector<Statement> moveSql(const Scope& s, const QString& first, const QString& last, bool carried, const QString& split = {})
{
    // Over most of the lines from the opening stock on (no month base),
    // the product leads: the server sums each product's lines in the order
    // of the index that begins with it, where by the day it would gather
    // years of lines in a temporary table first; of one place too (it reads
    // the same lines either way, a place's groups of years of lines in a
    // temporary table cost more). Of one product the server's own choice
    // is the better.
    const bool fromOpening = first.isEmpty() || first.startsWith(QLatin1String("0000")) || first.startsWith(QLatin1Char('-'));
    std::vector<Statement> parts;
    for (const Part& p : kParts) {
        SqlValues v;
        const QString q = L(p.qnt);
        QString sums;
        if (!split.isEmpty()) {
            const QString in = p.sign > 0 ? q : p.sign < 0 ? QStringLiteral("0") : QStringLiteral("IF(%1 > 0, %1, 0)").arg(q);
            const QString out = p.sign < 0 ? q : p.sign > 0 ? QStringLiteral("0") : QStringLiteral("IF(%1 < 0, -%1, 0)").arg(q);
            sums = QStringLiteral("SUM(IF(s.dealdate < ?, %1, 0)) AS bf, SUM(IF(s.dealdate >= ?, %2, 0)) AS pin, "
                                  "SUM(IF(s.dealdate >= ?, %3, 0)) AS pout")
                       .arg(p.sign < 0 ? QStringLiteral("-") + q : q, in, out);
            v.insert(v.end(), {split, split, split});
        } else if (carried)
            sums = QStringLiteral("SUM(%1) AS bf, 0 AS pin, 0 AS pout").arg(p.sign < 0 ? QStringLiteral("-") + q : q);
        else if (p.sign > 0)
            sums = QStringLiteral("0 AS bf, SUM(%1) AS pin, 0 AS pout").arg(q);
        else if (p.sign < 0)
            sums = QStringLiteral("0 AS bf, 0 AS pin, SUM(%1) AS pout").arg(q);
        else
            sums = QStringLiteral("0 AS bf, SUM(IF(%1 > 0, %1, 0)) AS pin, SUM(IF(%1 < 0, -%1, 0)) AS pout").arg(q);
        QString group;
        QString sql = QStringLiteral("SELECT ") + keys(s, L(p.pcode), L(p.ocode), L(p.scode), &group) + QStringLiteral(", ") + sums +
                      held(s, q) + QStringLiteral(" FROM ") + L(p.from) +
                      (fromOpening && p.byCode && s.pcode.isEmpty() && mostLines(p, last) ? QStringLiteral(" FORCE INDEX (%1)").arg(L(p.byCode))
                                                                                   : QString()) +
                      productJoin(s, L(p.pcode)) + QStringLiteral(" WHERE s.dealdate <= ?");
        v.push_back(last);
        if (!first.isEmpty()) {
            sql += QStringLiteral(" AND s.dealdate >= ?");
            v.push_back(first);
        }
        if (p.cond)
            sql += QStringLiteral(" AND ") + L(p.cond);
        if (p.provisional) {
            sql += QStringLiteral(" AND s.gatype <> ?");
            v.push_back(s.leftOut);
        }
        place(s, L(p.pcode), L(p.ocode), L(p.scode), sql, v);
        productWhere(s, sql, v);
        // The purchases and sales each in a statement of its own; the
        // other parts, of few lines, in one union whose sorted groups cost
        // less than a statement each.
        if (p.byCode || parts.size() < 3) {
            parts.push_back({grouped(sql, group), std::move(v)});
        } else {
            Statement& rest = parts.back();
            rest.sql += QStringLiteral(") UNION ALL (") + grouped(sql, group);
            rest.v.insert(rest.v.end(), v.begin(), v.end());
        }
    }
    // The union's parts in their parentheses.
    Statement& rest = parts.back();
    rest.sql = QLatin1Char('(') + rest.sql + QLatin1Char(')');
    return parts;
}

SqlResult read(const QString& sql, const SqlValues& v)
{
    SqlResult r = modMySQL_Func::Query(sql, v);
    if (!r.Ok() || !r.Records())
        throw VbError(r.ErrorNumber() ? r.ErrorNumber() : 91, kModule, r.ErrorText());
    return r;
}

// Codes meet as the server compares them: without case or trailing blanks.
// A code of capitals, digits and signs (the usual one) is its own key.
QString codeKey(const QString& code)
{
    const bool plain = !code.endsWith(QLatin1Char(' ')) && std::none_of(code.begin(), code.end(), [](QChar c) {
        return c.unicode() >= 0x80 || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    });
    if (plain)
        return code;
    QString k = code;
    while (k.endsWith(QLatin1Char(' ')))
        k.chop(1);
    return k.toUpper();
}

// A row's key: the product's code key and the place the grain keeps.
struct Key {
    QString code;
    int o = 0, h = 0;
    bool operator==(const Key& k) const { return o == k.o && h == k.h && code == k.code; }
};
size_t qHash(const Key& k, size_t seed = 0) { return qHashMulti(seed, k.code, k.o, k.h); }

// The products of the scope as the lists show them: of the product table,
// not hidden (unless asked for), of the typed name and of the class and
// every class below it; one product by its code alone, the free line
// without a row of its own. Read once and looked up per summed row.
class Products {
public:
    explicit Products(const Scope& s)
    {
        if (freeLine(s) || joined(s)) {
            m_all = true;  // the statements took it by its code, or joined the products
            return;
        }
        const bool byClass = s.pcode.isEmpty() && !s.classPath.isEmpty();
        QString sql = QStringLiteral("SELECT p.code FROM product_m AS p");
        SqlValues v;
        if (byClass)
            sql += QStringLiteral(" INNER JOIN pclass AS pc ON pc.code = p.classcode");
        sql += QStringLiteral(" WHERE 1 = 1");
        if (!s.withHidden)
            sql += QStringLiteral(" AND p.hidden = 0");
        if (!s.pcode.isEmpty()) {
            sql += QStringLiteral(" AND p.code = ?");
            v.push_back(s.pcode);
        } else {
            sql += QStringLiteral(" AND p.code <> ?");
            v.push_back(BalanceRule::FreeLineCode);
            if (!s.pname.isEmpty()) {
                sql += QStringLiteral(" AND p.name LIKE ?");
                v.push_back(s.pname);
            }
            if (byClass) {
                sql += QStringLiteral(" AND pc.fullpath LIKE ?");
                v.push_back(s.classPath + QLatin1Char('%'));
            }
        }
        const SqlResult r = read(sql, v);
        m_codes.reserve(int(r.RowCount()));
        for (const SqlRow& row : r.Rows())
            m_codes.insert(codeKey(row.Text(0)));
    }
    bool Has(const QString& key) const { return m_all || m_codes.contains(key); }

private:
    bool m_all = false;
    QSet<QString> m_codes;
};

// Shows one phase of the progress and takes its rows; the window finishes it.
struct Progress {
    const QStringList& titles;
    int phase = 0;
    bool on = false;
    void start(long long rows)
    {
        if (phase < titles.size()) {
            if (on)
                UserPrompt::ProgressFinish();
            UserPrompt::ProgressStart(titles[phase], rows);
            on = true;
        }
        ++phase;
    }
    void step()
    {
        if (on)
            UserPrompt::ProgressStep();
    }
};
}

QString BaseMonth(const QString& from)
{
    const SqlResult b = read(QStringLiteral("SELECT MAX(yyyymm) FROM invn_base WHERE yyyymm <= ?"), {modMain_SQL::MonthOfDate(from)});
    return b.Value();
}

bool IsZero(double q) { return std::fabs(q) < 5e-7; }

std::vector<Row> Of(const Scope& s)
{
    // Without a period the opening stock alone is brought forward, and
    // every dated movement up to `to` is received or issued.
    QString month = QStringLiteral("000000");
    // The days brought forward and the days of the period: [first, last]
    // each, first empty for no first day; none when first is after last.
    struct Days {
        QString first, last;
        bool carried;
    };
    std::vector<Days> sides;
    if (s.from.isEmpty()) {
        if (!s.to.isEmpty())
            sides.push_back({QString(), s.to, false});
    } else {
        month = BaseMonth(s.from);
        const QString baseDay = modMain_SQL::BaseStartDay(month), dayBefore = modMain_SQL::DayBefore(s.from);
        // A period that begins on the base day brings no movement forward.
        if (baseDay <= dayBefore)
            sides.push_back({baseDay, dayBefore, true});
        if (!s.to.isEmpty() && s.from <= s.to)
            sides.push_back({s.from, s.to, false});
    }
    std::vector<Row> rows;
    QHash<Key, size_t> at;
    std::optional<Products> products;
    // The row of a summed row's key; none for a product the scope leaves out.
    const int keys = keyColumns(s);
    auto row = [&](const SqlRow& r) -> Row* {
        const QString code = r.Text(0);
        Key k{codeKey(code), s.grain == BySiteHouse ? r.Int(1) : 0, s.grain != ByProduct ? r.Int(keys - 1) : 0};
        if (!products->Has(k.code))
            return nullptr;
        auto it = at.constFind(k);
        if (it != at.constEnd())
            return &rows[*it];
        at.insert(k, rows.size());
        rows.push_back(Row{code, k.o, k.h});
        return &rows.back();
    };
    Progress progress{s.progress};
    try {
        products.emplace(s);
        if (!month.isEmpty()) {
            SqlValues v;
            const SqlResult b = read(baseSql(s, month, v), v);
            progress.start(b.RowCount());
            for (const SqlRow& r : b.Rows()) {
                if (Row* x = row(r)) {
                    x->bf += r.Num(keys);
                    x->based = s.marks && (x->based || r.Num(keys + 1) > 0);
                }
                progress.step();
            }
        }
        if (!sides.empty()) {
            std::vector<SqlResult> parts;
            long long n = 0;
            // Of one product or one place the groups are few: every part of
            // both sides goes in one union, whose sorted groups cost less
            // than a statement each.
            // Joined to the products, each product's lines are found by
            // their index once for both sides.
            std::vector<Statement> statements;
            if (joined(s) && sides.size() == 2)
                statements = moveSql(s, sides[0].first, sides[1].last, false, s.from);
            else
                for (const Days& d : sides)
                    for (Statement& st : moveSql(s, d.first, d.last, d.carried))
                        statements.push_back(std::move(st));
            if (fewGroups(s)) {
                Statement one;
                for (const Statement& st : statements) {
                    one.sql += (one.sql.isEmpty() ? QString() : QStringLiteral(" UNION ALL ")) +
                               (st.sql.startsWith(QLatin1Char('(')) ? st.sql : QLatin1Char('(') + st.sql + QLatin1Char(')'));
                    one.v.insert(one.v.end(), st.v.begin(), st.v.end());
                }
                statements = {std::move(one)};
            }
            for (const Statement& st : statements) {
                parts.push_back(read(st.sql, st.v));
                n += parts.back().RowCount();
            }
            progress.start(n);
            for (const SqlResult& m : parts)
                for (const SqlRow& r : m.Rows()) {
                    if (Row* x = row(r)) {
                        x->bf += r.Num(keys);
                        x->in += r.Num(keys + 1);
                        x->out += r.Num(keys + 2);
                        x->moved = s.marks && (x->moved || r.Num(keys + 3) > 0);
                    }
                    progress.step();
                }
        }
    } catch (const VbError&) {
        if (progress.on)
            UserPrompt::ProgressFinish();
        throw;
    }
    return rows;
}
}
