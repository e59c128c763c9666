#include "stockrpt/StockStatus.h"
#include "stockrpt/StockReportCommon.h"
#include "core/db/BalanceRule.h"
#include "core/db/AdoConnection.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/db/Recordset.h"
#include "core/db/StockBalance.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/UserPrompt.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {
const QString kForm = QStringLiteral("FrmRPT_Invn");
using Fixed = long long;
constexpr double kScale = 10000.0;

// Which side of a movement the filter tests: the line itself, the receiving
// or issuing side of a transfer, or the component of a making run.
enum class Side { Line, In, Out, Component };

// The conditions of the selection on a movement line, rewritten for a side.
// The product conditions are the Products set's.
struct Filter {
    QString sql;
    SqlValues values;
};

Filter filterFor(const StockStatus::Selection& s, Side side)
{
    const QString ocode = side == Side::In ? QStringLiteral("s.ocode_i") : side == Side::Out ? QStringLiteral("s.ocode_o") : QStringLiteral("s.ocode");
    const QString scode = side == Side::In ? QStringLiteral("s.scode_i") : side == Side::Out ? QStringLiteral("s.scode_o") : QStringLiteral("s.scode");
    const QString pcode = side == Side::Component ? QStringLiteral("d.pcode") : QStringLiteral("s.pcode");
    Filter f;
    if (s.site > 0) {
        f.sql += QStringLiteral(" AND ") + ocode + QStringLiteral(" = ?");
        f.values.push_back(s.site);
    }
    if (s.store > 0) {
        f.sql += QStringLiteral(" AND ") + scode + QStringLiteral(" = ?");
        f.values.push_back(s.store);
    }
    if (!s.productCode.isEmpty()) {
        f.sql += QStringLiteral(" AND ") + pcode + QStringLiteral(" = ?");
        f.values.push_back(s.productCode);
    }
    return f;
}

SqlResult resultOrRaise(SqlResult q)
{
    if (!q.Ok() || !q.Records())
        throw VbError(q.ErrorNumber() ? q.ErrorNumber() : 91, kForm, q.ErrorText());
    return q;
}

SqlResult queryOrRaise(const QString& sql, const SqlValues& values) { return resultOrRaise(modMySQL_Func::Query(sql, values)); }

// The products a run shows: not hidden (unless asked), and of the typed
// name and the class path unless one product is chosen; a product whose
// class is empty or gone is shown unless a class path is asked for. Read once and tested on each movement line: joining the product
// and class tables to every line took a third of a month's run.
class Products {

public:
    explicit Products(const StockStatus::Selection& s)
    {
        QString cls = QStringLiteral("SELECT code FROM pclass");
        SqlValues clsValues;
        // The free line keeps no master data of its own (it is hidden and has
        // no class); chosen by its code it is taken on the code alone.
        if (key(s.productCode) == key(BalanceRule::FreeLineCode)) {
            m_codes.insert(key(BalanceRule::FreeLineCode));
            return;
        }
        QString prod = QStringLiteral("SELECT code, classcode FROM product_m WHERE 1");
        SqlValues prodValues;
        if (!s.withHidden)
            prod += QStringLiteral(" AND hidden = 0");
        if (!s.productCode.isEmpty()) {
            prod += QStringLiteral(" AND code = ?");
            prodValues.push_back(s.productCode);
        } else {
            prod += QStringLiteral(" AND code <> ?");
            prodValues.push_back(BalanceRule::FreeLineCode);
            if (!s.productName.isEmpty()) {
                prod += QStringLiteral(" AND name LIKE ?");
                prodValues.push_back(s.productName);
            }
            if (!s.classPath.isEmpty()) {
                cls += QStringLiteral(" WHERE fullpath LIKE ?");
                clsValues.push_back(s.classPath + QLatin1Char('%'));
            }
        }
        const bool byClass = s.productCode.isEmpty() && !s.classPath.isEmpty();
        QSet<QString> classes;
        if (byClass) {
            const SqlResult c = queryOrRaise(cls, clsValues);
            for (const SqlRow& r : c.Rows())
                classes.insert(key(r.Text(0)));
        }
        const SqlResult p = queryOrRaise(prod, prodValues);
        for (const SqlRow& r : p.Rows())
            if (!byClass || classes.contains(key(r.Text(1))))
                m_codes.insert(key(r.Text(0)));
    }
    bool Has(const QString& pcode) const { return m_codes.contains(key(pcode)); }

private:
    // Codes compare as the server compares them: without case or trailing blanks.
    static QString key(const QString& code)
    {
        qsizetype n = code.size();
        while (n > 0 && code.at(n - 1) == QLatin1Char(' '))
            --n;
        return code.first(n).toUpper();
    }
    QSet<QString> m_codes;
};

// One part of a UNION ALL: its text and values appended.
struct Statement {
    QString sql;
    SqlValues values;
    void add(const QString& text, const SqlValues& v = {})
    {
        sql += text;
        values.insert(values.end(), v.begin(), v.end());
    }
    void add(const Filter& f) { add(f.sql, f.values); }
};

const QString kLines = QStringLiteral(" AS s WHERE s.dealdate BETWEEN ? AND ?");
const QString kComponentLines = QStringLiteral(" WHERE s.code = d.code AND s.dealdate BETWEEN ? AND ?");
// A making run's head leads the join: its date picks the runs.
const QString kSelect = QStringLiteral("SELECT STRAIGHT_JOIN ");

// The provisional-sales condition of purchase and sales lines.
void addGa(Statement& st, const StockStatus::Selection& s)
{
    st.add(QStringLiteral(" AND s.gatype <> ?"), {StockStatus::LeftOut(s)});
}

SqlResult queryOrRaise(const Statement& st) { return queryOrRaise(st.sql, st.values); }

// The dates of a run: the base month M, its first day B.
struct Dates {
    QString month, baseDay;
};

Dates datesOf(const StockStatus::Selection& s)
{
    Dates d;
    d.month = StockBalance::BaseMonth(s.from);
    if (d.month.isEmpty())
        d.month = QStringLiteral("000000");
    d.baseDay = modMain_SQL::BaseStartDay(d.month);
    return d;
}

// The purchase price of the logged-in site, read once per run for every product.
class BuyPrices {
public:
    Fixed Of(const QString& pcode)
    {
        if (!m_loaded) {
            const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT pcode, buyprice FROM product_d WHERE ocode = ?"),
                                                     {int(modMain::CurSiteCode)});
            if (!q.Ok())
                throw VbError(q.ErrorNumber() ? q.ErrorNumber() : 91, kForm, q.ErrorText());
            for (const SqlRow& r : q.Rows())
                m_prices.insert(r.Text(0), StockStatus::ToFixed(r.Num(1)));
            m_loaded = true;
        }
        return m_prices.value(pcode, 0);
    }

private:
    bool m_loaded = false;
    QHash<QString, Fixed> m_prices;
};

struct Progress {
    bool on = false;
    void start(const QString& title, long long n)
    {
        UserPrompt::ProgressStart(title, n);
        on = true;
    }
    void step() { UserPrompt::ProgressStep(); }
    void fail()
    {
        if (on)
            UserPrompt::ProgressFinish();
        on = false;
    }
};

// ---- the layers of one run ----

// A date "YYYY-MM-DD" as a number in the same order, -1 for any other text:
// the walk compares dates many times, numbers far quicker than texts.
int dayNumber(QStringView s)
{
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-')
        return -1;
    int v = 0;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// Dates in text order, by their numbers when both have one.
int compareDays(int a, QStringView as, int b, QStringView bs)
{
    if (a >= 0 && b >= 0)
        return a < b ? -1 : a > b ? 1 : 0;
    return as.compare(bs);
}

struct Layer {
    QString indate;
    int day = -1;  // dayNumber(indate)
    Fixed pre = 0, in = 0, out = 0, cur = 0, price = 0;
    long long seq = 0;
};

struct PoolKey {
    QString pcode;
    int scode = 0;
    bool operator==(const PoolKey& o) const { return scode == o.scode && pcode == o.pcode; }
};
size_t qHash(const PoolKey& k, size_t seed = 0) { return ::qHash(k.pcode, seed) ^ size_t(k.scode * 2654435761u); }

struct Pool {
    PoolKey key;
    std::vector<Layer> layers;  // in insertion order
};

class Layers {
public:
    // The position of a product and warehouse's pool, made when new; it
    // stays valid as pools are added (a reference would not).
    int index(const QString& pcode, int scode)
    {
        PoolKey k{pcode, scode};
        auto it = m_index.constFind(k);
        if (it != m_index.constEnd())
            return *it;
        m_index.insert(k, int(m_pools.size()));
        m_pools.push_back(Pool{k, {}});
        return int(m_pools.size()) - 1;
    }
    Pool& at(int i) { return m_pools[size_t(i)]; }
    Pool& pool(const QString& pcode, int scode) { return at(index(pcode, scode)); }
    Pool* find(const QString& pcode, int scode)
    {
        auto it = m_index.constFind(PoolKey{pcode, scode});
        return it == m_index.constEnd() ? nullptr : &m_pools[*it];
    }
    void add(Pool& p, Layer l)
    {
        l.seq = ++m_seq;
        p.layers.push_back(std::move(l));
    }
    std::vector<Pool>& pools() { return m_pools; }
    long long count() const { return m_seq; }

private:
    std::vector<Pool> m_pools;
    QHash<PoolKey, int> m_index;
    long long m_seq = 0;
};

// Oldest first: date, then insertion.
bool older(const Layer& a, const Layer& b)
{
    const int c = compareDays(a.day, a.indate, b.day, b.indate);
    return c != 0 ? c < 0 : a.seq < b.seq;
}

// Nets each negative layer against the newest earlier layers that hold
// stock, of its own unit cost first.
void netNegatives(Pool& p, const QString& from, int fromDay)
{
    std::vector<Layer>& ls = p.layers;
    // Nearly always in order already: openings, then receipts by date.
    if (!std::is_sorted(ls.begin(), ls.end(), older))
        std::sort(ls.begin(), ls.end(), older);
    std::vector<size_t> negatives;
    for (size_t i = 0; i < ls.size(); ++i)
        if (ls[i].cur < 0)
            negatives.push_back(i);
    for (size_t n : negatives) {
        Layer& neg = ls[n];
        auto candidates = [&](bool samePrice) {
            std::vector<size_t> c;
            for (size_t i = 0; i < ls.size(); ++i)
                if (ls[i].cur > 0 && compareDays(ls[i].day, ls[i].indate, neg.day, neg.indate) <= 0 && (!samePrice || ls[i].price == neg.price))
                    c.push_back(i);
            return c;
        };
        std::vector<size_t> c = candidates(true);
        if (c.empty())
            c = candidates(false);
        if (c.empty())
            continue;
        const bool before = compareDays(neg.day, neg.indate, fromDay, from) < 0;
        Fixed r = -neg.cur;
        for (auto it = c.rbegin(); it != c.rend() && r > 0; ++it) {
            Layer& l = ls[*it];
            const Fixed w = std::min(r, l.cur);
            (before ? l.pre : l.in) -= w;
            l.cur -= w;
            r -= w;
        }
        neg.pre = before ? -r : 0;
        neg.in = before ? 0 : -r;
        neg.cur = -r;
    }
}

// Takes an issue of q from the oldest layers that hold stock; the last
// layer takes what is left.
void consume(Pool& p, Fixed q, bool inPeriod)
{
    std::vector<Layer>& ls = p.layers;
    const size_t n = ls.size();
    for (size_t i = 0; i < n; ++i) {
        Layer& l = ls[i];
        const bool last = i + 1 == n;
        if (!(l.cur > 0 || last))
            continue;
        const Fixed t = (q <= l.cur || last) ? q : l.cur;
        if (inPeriod)
            l.out += t;
        else
            l.pre -= t;
        l.cur -= t;
        q -= t;
        if (q == 0)
            break;
    }
}

// The layer rows of a work table, in the order they are given.
class LayerRows {
public:
    LayerRows(AdoConnection& c, const QString& table)
        : m_rows(c, table, QStringLiteral("pcode, scode, indate, preqnt, inqnt, outqnt, curqnt, price, amount"))
    {
    }
    void add(const QString& pcode, int scode, const QString& indate, double pre, double in, double out, double cur, double price,
             double amount)
    {
        m_rows << pcode << scode << indate << pre << in << out << cur << price << amount;
        m_rows.end();
    }
    void finish() { m_rows.finish(); }

private:
    WorkRows m_rows;
};

AdoConnection& workDb()
{
    if (!modReport::g_oRptConn || modReport::g_oRptConn->State() != AdoConnection::StateOpen)
        throw VbError(91, kForm, QStringLiteral("Data Base MDB가 선언되지 않았습니다."));
    return *modReport::g_oRptConn;
}

// The receipt statement over a date window, one row per line or, summed,
// per product and warehouse.
Statement receipts(const StockStatus::Selection& s, const QString& from, const QString& to, bool summed)
{
    const SqlValues dates{from, to};
    Statement st;
    auto head = [&](int kind, const QString& table, const QString& scode, const QString& total) {
        if (summed)
            return kSelect + QStringLiteral("s.pcode, ") + scode + QStringLiteral(", SUM(s.qnt) AS sumqnt FROM ") + table;
        return kSelect + QStringLiteral("%1, s.pcode, ").arg(kind) + scode +
               QStringLiteral(", s.qnt, s.price, s.dealdate, s.code, ") + total + QStringLiteral(" AS total FROM ") + table;
    };
    auto group = [&](const QString& scode) { return summed ? QStringLiteral(" GROUP BY s.pcode, ") + scode : QString(); };
    st.add(head(1, QStringLiteral("buy"), QStringLiteral("s.scode"), QStringLiteral("s.total - s.tax")) + kLines, dates);
    st.add(filterFor(s, Side::Line));
    addGa(st, s);
    st.add(group(QStringLiteral("s.scode")) + QStringLiteral(" UNION ALL "));
    st.add(head(2, QStringLiteral("invn_move"), QStringLiteral("s.scode_i AS scode"), QStringLiteral("0")) + kLines, dates);
    st.add(filterFor(s, Side::In));
    st.add(group(QStringLiteral("s.scode_i")) + QStringLiteral(" UNION ALL "));
    st.add(head(3, QStringLiteral("invn_edit"), QStringLiteral("s.scode"), QStringLiteral("0")) + kLines +
               QStringLiteral(" AND s.qnt > 0"),
           dates);
    st.add(filterFor(s, Side::Line));
    st.add(group(QStringLiteral("s.scode")) + QStringLiteral(" UNION ALL "));
    st.add(head(4, QStringLiteral("makelist_m"), QStringLiteral("s.scode"), QStringLiteral("0")) + kLines +
               QStringLiteral(" AND s.maketype <> 1"),
           dates);
    st.add(filterFor(s, Side::Line));
    st.add(group(QStringLiteral("s.scode")));
    // No order: the walk puts the lines of each product and warehouse in
    // order itself, which is far cheaper than the server sorting them all.
    return st;
}

// The issue statement, summed per product and warehouse; for the layers
// also per kind and per side of the split day (0 before it, 1 from it on). A
// split day on the first day splits nothing, and the grouping is cheaper
// without the test.
Statement issues(const StockStatus::Selection& s, const QString& from, const QString& to, bool layered,
                 const QString& splitDay = {})
{
    const SqlValues dates{from, to};
    const bool split = layered && splitDay > from;
    const QString sect = QStringLiteral("IF(s.dealdate < ?, 0, 1)");
    Statement st;
    auto part = [&](int kind, const QString& pcode, const QString& scode, const QString& sum, const QString& tables,
                    const QString& join, const QString& extra, const Filter& f, const QString& groupScode, bool ga) {
        st.add(kSelect);
        if (layered)
            st.add(QStringLiteral("%1, ").arg(kind));
        st.add(pcode + QStringLiteral(", ") + scode);
        if (split)
            st.add(QStringLiteral(", ") + sect + QStringLiteral(" AS sect"), {splitDay});
        else if (layered)
            st.add(QStringLiteral(", 1 AS sect"));
        st.add(QStringLiteral(", ") + sum + QStringLiteral(" AS sumqnt FROM ") + tables + join + extra, dates);
        st.add(f);
        if (ga)
            addGa(st, s);
        st.add(QStringLiteral(" GROUP BY ") + pcode + QStringLiteral(", ") + groupScode);
        if (split)
            st.add(QStringLiteral(", sect"));
    };
    part(1, QStringLiteral("s.pcode"), QStringLiteral("s.scode"), QStringLiteral("SUM(s.qnt)"), QStringLiteral("sale"), kLines, {},
         filterFor(s, Side::Line), QStringLiteral("s.scode"), true);
    st.add(QStringLiteral(" UNION ALL "));
    part(2, QStringLiteral("s.pcode"), QStringLiteral("s.scode_o AS scode"), QStringLiteral("SUM(s.qnt)"), QStringLiteral("invn_move"),
         kLines, {}, filterFor(s, Side::Out), QStringLiteral("s.scode_o"), false);
    st.add(QStringLiteral(" UNION ALL "));
    part(3, QStringLiteral("s.pcode"), QStringLiteral("s.scode"), QStringLiteral("SUM(s.qnt)*-1"), QStringLiteral("invn_edit"), kLines,
         QStringLiteral(" AND s.qnt < 0"), filterFor(s, Side::Line), QStringLiteral("s.scode"), false);
    st.add(QStringLiteral(" UNION ALL "));
    part(4, QStringLiteral("d.pcode"), QStringLiteral("s.scode"), QStringLiteral("SUM(d.qnt)"),
         QStringLiteral("makelist_m AS s, makelist_d AS d"), kComponentLines, QStringLiteral(" AND s.maketype <> 2"),
         filterFor(s, Side::Component), QStringLiteral("s.scode"), false);
    // No order: the walk sorts each product's issues itself (side, then kind).
    return st;
}

// The base rows of month M (each row, or summed per product and warehouse).
Statement openings(const StockStatus::Selection& s, const QString& month, bool summed)
{
    Statement st;
    st.add(kSelect + (summed ? QStringLiteral("s.pcode, s.scode, SUM(s.qnt) AS sumqnt")
                             : QStringLiteral("s.pcode, s.scode, s.price, s.qnt, s.indate")));
    st.add(QStringLiteral(" FROM invn_base AS s WHERE s.yyyymm = ?"),
           {month});
    st.add(filterFor(s, Side::Line));
    st.add(summed ? QStringLiteral(" GROUP BY s.pcode, s.scode ORDER BY s.pcode, s.scode")
                  : QStringLiteral(" ORDER BY s.pcode, s.scode, s.indate, s.code"));
    return st;
}

// The unit cost of a line at the price decimals, half away from zero. A
// cost already on the decimals (nearly every line) needs no rounding; the
// rest go through the decimal rule.
double unitCost(double total, double qnt, int decimals)
{
    const double x = total / qnt, scale = std::pow(10.0, decimals), scaled = x * scale;
    const double whole = std::nearbyint(scaled);
    if (std::fabs(scaled - whole) <= 1e-9 * std::max(1.0, std::fabs(scaled)))
        return whole / scale;
    return modMath::RoundNum(x, decimals);
}

// Codes in the server's order: without case, as Products compares them,
// otherwise by code point; trailing blanks were cut when the rows came.
int compareCodes(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].toUpper().unicode(), y = b[i].toUpper().unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Layers that take the site's purchase price (a receipt other than a
// purchase without a price of its own): pool and place in it.
using Unpriced = std::vector<std::pair<int, size_t>>;

// One layer per receipt line. The lines come in no order; each product and
// warehouse takes its lines by date, kind and line (the order the layers are
// taken in), and the pools take their layers by product and warehouse.
// Layers without a price are left to the caller (reading the prices here
// would wait for a read sent ahead).
Unpriced receiptLayers(const SqlResult& q, const QString& from, const Products& products, Layers& layers, Progress& progress)
{
    progress.start(QStringLiteral("자료 처리중(입고)..."), q.RowCount());
    const Recordset& rs = *q.Records();
    const size_t n = rs.TotalRows();
    // Per product code, whether the filter takes it and its pools by
    // warehouse. Keys and dates view the record set, which outlives the maps.
    struct Product {
        bool wanted = false;
        std::vector<std::pair<int, int>> pools;  // warehouse, pool
    };
    QHash<QStringView, Product> byCode;
    std::vector<std::vector<size_t>> linesOf;  // per pool, its lines
    std::vector<int> dayOf(n, -1);
    for (size_t i = 0; i < n; ++i) {
        progress.step();
        const QStringView code = rs.View(i, 1);
        auto it = byCode.find(code);
        if (it == byCode.end())
            it = byCode.insert(code, Product{products.Has(code.toString()), {}});
        if (!it->wanted)
            continue;
        const int scode = SqlRow(&rs, i).Int(2);
        int pool = -1;
        for (const auto& [w, p] : it->pools)
            if (w == scode)
                pool = p;
        if (pool < 0) {
            pool = layers.index(code.toString(), scode);
            it->pools.push_back({scode, pool});
        }
        if (linesOf.size() <= size_t(pool))
            linesOf.resize(size_t(pool) + 1);
        linesOf[size_t(pool)].push_back(i);
        dayOf[i] = dayNumber(rs.View(i, 5));
    }
    std::vector<int> order;
    for (size_t p = 0; p < linesOf.size(); ++p)
        if (!linesOf[p].empty())
            order.push_back(int(p));
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const PoolKey &x = layers.at(a).key, &y = layers.at(b).key;
        if (const int c = compareCodes(x.pcode, y.pcode))
            return c < 0;
        return x.pcode != y.pcode ? x.pcode < y.pcode : x.scode < y.scode;
    });
    QHash<QStringView, QString> dates;  // one text per date for all its layers
    const int fromDay = dayNumber(from);
    Unpriced unpriced;
    for (int p : order) {
        std::vector<size_t>& lines = linesOf[size_t(p)];
        std::sort(lines.begin(), lines.end(), [&](size_t a, size_t b) {
            if (const int c = compareDays(dayOf[a], rs.View(a, 5), dayOf[b], rs.View(b, 5)))
                return c < 0;
            if (const QStringView ka = rs.View(a, 0), kb = rs.View(b, 0); ka != kb)
                return ka < kb;  // kinds are one digit
            if (const int c = compareCodes(rs.View(a, 6), rs.View(b, 6)))
                return c < 0;
            return a < b;
        });
        Pool& pool = layers.at(p);
        pool.layers.reserve(pool.layers.size() + lines.size());
        for (size_t i : lines) {
            const SqlRow r(&rs, i);
            const int kind = r.Int(0);
            const double qnt = r.Num(3), total = r.Num(7);
            const double cost = (qnt != 0 && total != 0) ? unitCost(total, qnt, modMain::PriceDecimals) : r.Num(4);
            const Fixed price = StockStatus::ToFixed(cost);
            if (kind != 1 && price == 0)
                unpriced.push_back({p, pool.layers.size()});
            Layer l;
            const QStringView day = rs.View(i, 5);
            auto known = dates.constFind(day);
            if (known == dates.constEnd())
                known = dates.insert(day, day.toString());
            l.indate = *known;
            l.day = dayOf[i];
            const Fixed fq = StockStatus::ToFixed(qnt);
            (compareDays(l.day, l.indate, fromDay, from) < 0 ? l.pre : l.in) = fq;
            l.cur = fq;
            l.price = price;
            layers.add(pool, std::move(l));
        }
    }
    return unpriced;
}

// The start of both computations: the layers emptied, the window's lists
// loaded. False when the layers cannot be emptied.
bool prepare(StockRpt::WorkTables& t, const StockStatus::Selection& s)
{
    if (!t.ClearLayers())
        return false;
    t.LoadProducts(false, s.withHidden);
    t.LoadSHouses();
    return true;
}

void report(const VbError& e, const char* proc) { ErrorReport::Show(e, QString::fromLatin1(proc), ErrObjKind::Form, kForm); }

// Reads a statement and gives take(row, pcode) its rows of the chosen
// products (the code in the first column); the progress steps on every row.
template <typename Take>
void eachProductRow(const Statement& st, const QString& title, Progress& progress, const Products& products, Take take)
{
    const SqlResult q = queryOrRaise(st);
    progress.start(title, q.RowCount());
    for (const SqlRow& r : q.Rows()) {
        progress.step();
        const QString pcode = r.Text(0);
        if (products.Has(pcode))
            take(r, pcode);
    }
}

// A report build on fresh work tables; a failure ends the progress and is
// shown under proc.
template <typename Build>
bool buildReport(StockRpt::WorkTables& t, const StockStatus::Selection& s, const char* proc, Build build)
{
    Progress progress;
    try {
        if (!prepare(t, s))
            return false;
        return build(progress);
    } catch (const VbError& e) {
        progress.fail();
        report(e, proc);
        return false;
    }
}
}

namespace StockStatus {

Fixed ToFixed(double v) { return std::llround(v * kScale); }
double FromFixed(Fixed f) { return double(f) / kScale; }

int GaCondition(int comboIndex) { return modMain::UseGaSale && comboIndex >= 0 ? comboIndex : -1; }

int LeftOut(const Selection& s) { return s.gaItem == 1 ? 2 : 1; }

bool CreateReport(StockRpt::WorkTables& t, const Selection& s)
{
    return buildReport(t, s, "CreateReport", [&](Progress& progress) {
        const Dates d = datesOf(s);
        const Products products(s);
        Layers layers;
        BuyPrices buyPrices;

        // Opening layers.
        eachProductRow(openings(s, d.month, false), QStringLiteral("자료 처리중(기초)..."), progress, products,
                       [&](const SqlRow& r, const QString& pcode) {
                           const Fixed qnt = ToFixed(r.Num(3));
                           Layer l;
                           l.indate = r.Text(4);
                           l.day = dayNumber(l.indate);
                           l.pre = l.cur = qnt;
                           l.price = ToFixed(r.Num(2));
                           layers.add(layers.pool(pcode, r.Int(1)), std::move(l));
                       });
        // Receipt layers, one per line. The issues go to the server as soon
        // as the receipts have come, and it sums them while the layers are made.
        std::optional<modMySQL_Func::ReadAhead> issuesAhead;
        Unpriced unpriced;
        {
            const SqlResult lines = queryOrRaise(receipts(s, d.baseDay, s.to, false));
            const Statement sums = issues(s, d.baseDay, s.to, true, s.from);
            issuesAhead.emplace(sums.sql, sums.values);
            unpriced = receiptLayers(lines, s.from, products, layers, progress);
        }
        const SqlResult issueSums = resultOrRaise(issuesAhead->Result());
        for (const auto& [pool, at] : unpriced) {
            Pool& p = layers.at(pool);
            p.layers[at].price = buyPrices.Of(p.key.pcode);
        }
        // Returns netted against earlier layers.
        const int fromDay = dayNumber(s.from);
        for (Pool& p : layers.pools())
            netNegatives(p, s.from, fromDay);
        // Issues, oldest layer first.
        {
            const SqlResult& q = issueSums;
            struct Issue {
                int kind, sect;
                Fixed qnt;
                size_t order;
            };
            QHash<PoolKey, std::vector<Issue>> byPool;
            std::vector<PoolKey> keys;
            size_t n = 0;
            for (const SqlRow& r : q.Rows()) {
                PoolKey k{r.Text(1), r.Int(2)};
                if (!products.Has(k.pcode))
                    continue;
                auto it = byPool.find(k);
                if (it == byPool.end()) {
                    keys.push_back(k);
                    it = byPool.insert(k, {});
                }
                it->push_back(Issue{r.Int(0), r.Int(3), ToFixed(r.Num(4)), n++});
            }
            progress.start(QStringLiteral("자료 처리중(출고)..."), q.RowCount());
            for (const PoolKey& k : keys) {
                std::vector<Issue>& list = byPool[k];
                // Issues before the period first, then by kind.
                std::stable_sort(list.begin(), list.end(), [](const Issue& a, const Issue& b) {
                    return a.sect != b.sect ? a.sect < b.sect : a.kind < b.kind;
                });
                Pool* p = layers.find(k.pcode, k.scode);
                for (const Issue& is : list) {
                    if (!p || p->layers.empty()) {
                        Pool& np = layers.pool(k.pcode, k.scode);
                        Layer l;
                        l.indate = QStringLiteral("0000-00-00");
                        l.day = 0;
                        if (is.sect == 0)
                            l.pre = -is.qnt;
                        else
                            l.out = is.qnt;
                        l.cur = -is.qnt;
                        l.price = buyPrices.Of(k.pcode);
                        layers.add(np, std::move(l));
                        p = &np;
                    } else {
                        consume(*p, is.qnt, is.sect == 1);
                    }
                    progress.step();
                }
            }
        }
        // Values, and the rows in the order they came in.
        AdoConnection& w = workDb();
        std::vector<std::pair<long long, std::pair<const Pool*, const Layer*>>> all;
        all.reserve(size_t(layers.count()));
        for (const Pool& p : layers.pools())
            for (const Layer& l : p.layers)
                all.push_back({l.seq, {&p, &l}});
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        WorkBatch batch(w);
        LayerRows out(w, t.Invnlist());
        for (const auto& e : all) {
            const Pool& p = *e.second.first;
            const Layer& l = *e.second.second;
            const double cur = FromFixed(l.cur), price = FromFixed(l.price);
            out.add(p.key.pcode, p.key.scode, l.indate, FromFixed(l.pre), FromFixed(l.in), FromFixed(l.out), cur, price, cur * price);
        }
        out.finish();
        batch.commit();
        return true;
    });
}

bool CreateReport2(StockRpt::WorkTables& t, const Selection& s)
{
    return buildReport(t, s, "CreateReport2", [&](Progress&) {
        StockBalance::Scope b;
        b.from = s.from;
        b.to = s.to;
        b.site = s.site;
        b.house = s.store;
        b.pcode = s.productCode;
        b.pname = s.productName;
        b.classPath = s.classPath;
        b.withHidden = s.withHidden;
        b.leftOut = LeftOut(s);
        b.grain = StockBalance::ByHouse;
        b.progress = {QStringLiteral("자료 처리중(기초)..."), QStringLiteral("자료 처리중(입출고)...")};
        const std::vector<StockBalance::Row> rows = StockBalance::Of(b);
        AdoConnection& w = workDb();
        WorkBatch batch(w);
        LayerRows out(w, t.Invnlist());
        for (const StockBalance::Row& r : rows)
            out.add(r.pcode, r.house, QString(), r.bf, r.in, r.out, r.End(), 0, 0);
        out.finish();
        batch.commit();
        return true;
    });
}
}
