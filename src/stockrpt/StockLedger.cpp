#include "stockrpt/StockLedger.h"
#include "core/db/AdoConnection.h"
#include "core/db/StockBalance.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/RunSort.h"
#include "core/util/VbError.h"
#include "core/util/UserPrompt.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "stockrpt/StockReportCommon.h"
#include "ui/grid/PurgeNote.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/SpreadFormula.h"
#include "ui/grid/modSpread60.h"
#include <QSet>
#include <algorithm>
#include <cmath>

namespace StockLedger {
namespace {
const QString kForm = QStringLiteral("FrmRPT_invnIO");

// The columns a section's filter names: the stock side of a transfer, or
// the component of a set-making run (site and warehouse stay the run's).
struct Cols {
    const char* ocode;
    const char* scode;
    const char* qnt;
    const char* pcode;
};
constexpr Cols kStd{"s.ocode", "s.scode", "s.qnt", "s.pcode"};
constexpr Cols kIn{"s.ocode_i", "s.scode_i", "s.qnt", "s.pcode"};
constexpr Cols kOut{"s.ocode_o", "s.scode_o", "s.qnt", "s.pcode"};
constexpr Cols kComp{"s.ocode", "s.scode", "d.qnt", "d.pcode"};

QString L(const char* s) { return QString::fromLatin1(s); }

// The conditions every section shares, in the order of the window's filter.
void filter(const Options& o, const Cols& c, QString& sql, SqlValues& v, bool joined = true)
{
    sql += QStringLiteral(" AND ") + L(c.qnt) + QStringLiteral(" <> 0");
    if (joined)
        sql += QStringLiteral(" AND p.hidden = 0");
    if (o.site > 0) {
        sql += QStringLiteral(" AND ") + L(c.ocode) + QStringLiteral(" = ?");
        v.push_back(o.site);
    }
    if (o.shouse > 0) {
        sql += QStringLiteral(" AND ") + L(c.scode) + QStringLiteral(" = ?");
        v.push_back(o.shouse);
    }
    if (!o.pcode.isEmpty()) {
        sql += QStringLiteral(" AND ") + L(c.pcode) + QStringLiteral(" = ?");
        v.push_back(o.pcode);
        return;
    }
    StockRpt::NameAndClassConds(o.pname, o.classPath, "pc", sql, v);
    sql += QStringLiteral(" AND ") + L(c.pcode) + QStringLiteral(" <> '000000'");
}

// The product of a section and, when a class is chosen, its class. A
// product without a class is listed under every class choice but one.
QString productJoin(const Options& o, const char* pcode)
{
    QString j = QStringLiteral(" INNER JOIN product_m AS p ON p.code = ") + L(pcode);
    if (o.pcode.isEmpty() && !o.classPath.isEmpty())
        j += QStringLiteral(" INNER JOIN pclass AS pc ON pc.code = p.classcode");
    return j;
}

void customerCond(const Options& o, QString& sql, SqlValues& v)
{
    if (!o.custCode.isEmpty()) {
        sql += QStringLiteral(" AND s.ccode = ?");
        v.push_back(o.custCode);
    } else if (!o.multiSql.isEmpty()) {
        sql += QStringLiteral(" AND s.ccode ") + o.multiSql;
    }
}

void period(const Options& o, QString& sql, SqlValues& v)
{
    if (!o.term)
        return;
    sql += QStringLiteral(" AND s.dealdate BETWEEN ? AND ?");
    v.push_back(o.from);
    v.push_back(o.to);
}

// One SELECT of the movement statement. Every part gives the same columns:
// pcode, pname, pnorm, dealdate, sect, price, qnt, partner, tcode, code2,
// bcode, the two sites of a transfer, the quantity of one set, the line code
// as a sort key (numeric codes padded) and the size (규격) of the set a
// component went into. One chosen product's parts leave out its code and
// texts (read once, with its hidden flag: see OneProduct) and the join to
// the products: their columns start at dealdate (oDate below).
QString part(int sect, const Options& o, SqlValues& v)
{
    const bool one = !o.pcode.isEmpty();
    const QString head = one ? QStringLiteral("SELECT s.dealdate, %1 AS sect, ").arg(sect)
                             : QStringLiteral("SELECT %1 AS pcode, p.name AS pname, p.norm AS pnorm, s.dealdate, %2 AS sect, ")
                                   .arg(L(sect == Component ? "d.pcode" : "s.pcode"))
                                   .arg(sect);
    const QString codes = one ? QString() : QStringLiteral(", p.code2, p.bcode");
    auto product = [&](const char* pcode) { return one ? QString() : productJoin(o, pcode); };
    auto where = [&](const Cols& c, QString& sql) { filter(o, c, sql, v, !one); };
    QString sql;
    switch (sect) {
    case Purchase:
    case Sale:
        sql = head +
              QStringLiteral("s.price, s.qnt, c.compalias AS partner, s.tcode") + codes +
              QStringLiteral(", 0 AS siteout, 0 AS sitein, 1 AS unitqnt, s.code AS okey, '' AS setnorm FROM ") +
              (sect == Purchase ? QStringLiteral("buy") : QStringLiteral("sale")) + QStringLiteral(" AS s") +
              product("s.pcode") + QStringLiteral(" LEFT JOIN customer AS c ON c.code = s.ccode WHERE 1 = 1");
        period(o, sql, v);
        where(kStd, sql);
        sql += QStringLiteral(" AND s.gatype <> 1");
        customerCond(o, sql, v);
        return sql;
    case MoveIn:
    case MoveOut:
        sql = head +
              (sect == MoveIn ? QStringLiteral("s.price, s.qnt, s.scode_o AS partner, 1 AS tcode")
                              : QStringLiteral("s.price, s.qnt, s.scode_i AS partner, 1 AS tcode")) +
              codes + QStringLiteral(", s.ocode_o, s.ocode_i, 1, LPAD(s.code, 11, '0'), '' FROM invn_move AS s") +
              product("s.pcode") + QStringLiteral(" WHERE 1 = 1");
        period(o, sql, v);
        where(sect == MoveIn ? kIn : kOut, sql);
        return sql;
    case AdjustUp:
    case AdjustDown:
        sql = head +
              (sect == AdjustUp ? QStringLiteral("s.price, s.qnt") : QStringLiteral("s.price, s.qnt * -1")) +
              QStringLiteral(", s.bigo, 1") + codes +
              QStringLiteral(", 0, 0, 1, LPAD(s.code, 11, '0'), '' FROM invn_edit AS s") + product("s.pcode") +
              QStringLiteral(" WHERE 1 = 1");
        period(o, sql, v);
        sql += sect == AdjustUp ? QStringLiteral(" AND s.qnt > 0") : QStringLiteral(" AND s.qnt < 0");
        where(kStd, sql);
        return sql;
    case SetMade:
        sql = head + QStringLiteral("s.price, s.qnt, s.bigo, 1") + codes +
              QStringLiteral(", 0, 0, 1, LPAD(s.code, 11, '0'), '' FROM makelist_m AS s") + product("s.pcode") +
              QStringLiteral(" WHERE 1 = 1");
        period(o, sql, v);
        sql += QStringLiteral(" AND s.maketype <> 1");
        where(kStd, sql);
        return sql;
    default:  // Component
        sql = head +
              QStringLiteral("d.price, d.qnt, IFNULL(p2.name, ''), 1") + codes +
              QStringLiteral(", 0, 0, d.unitqnt, LPAD(s.code, 11, '0'), IFNULL(p2.norm, '') FROM makelist_m AS s"
                             " INNER JOIN makelist_d AS d ON d.code = s.code") +
              product("d.pcode") + QStringLiteral(" LEFT JOIN product_m AS p2 ON p2.code = s.pcode WHERE 1 = 1");
        period(o, sql, v);
        sql += QStringLiteral(" AND s.maketype <> 2");
        where(kComp, sql);
        return sql;
    }
}

// Columns of the statement for several products, and for one.
enum { cxPCode, cxPName, cxPNorm, cxDate, cxSect, cxPrice, cxQnt, cxPartner, cxTcode, cxCode2, cxBCode, cxSiteOut,
       cxSiteIn, cxUnit, cxKey, cxSetNorm };
enum { oDate, oSect, oPrice, oQnt, oPartner, oTcode, oSiteOut, oSiteIn, oUnit, oKey, oSetNorm };

QString statement(const Options& o, SqlValues& v)
{
    QStringList parts;
    const int last = o.inOnly ? SetMade : Component;
    for (int sect = Purchase; sect <= last; ++sect)
        parts << part(sect, o, v);
    return parts.join(QStringLiteral(" UNION ALL "));
}

// The movements of one chosen product as read, put in the ledger's order
// here (date, section, line key, letter case ignored as by the server's
// collation; equal keys keep the statement's order): sorted on the server,
// its rows went through a temporary table on disk. A movement is made from
// its row when it is listed, so that a long ledger keeps no second copy.
class OneProduct {
public:
    explicit OneProduct(const Options& o) : m_pcode(o.pcode) { read(o); }
    bool Ok() const { return m_ok; }
    // The product as the ledger names it: false for a hidden one or a code of none.
    bool Named() const { return m_named; }
    Movement Product() const
    {
        Movement m;
        m.pcode = m_pcode;
        m.pname = m_pname;
        m.pnorm = m_pnorm;
        m.code2 = m_code2;
        m.bcode = m_bcode;
        return m;
    }
    size_t Size() const { return m_order.size(); }
    int Sect(size_t k) const { return row(k).Int(oSect); }
    bool Receipt(size_t k) const { return Sect(k) <= SetMade; }
    // The k-th movement in order, in a movement kept by the caller: its
    // product's texts and a date like the row before's are shared.
    void At(size_t k, Movement& m) const
    {
        const SqlRow r = row(k);
        if (m.pcode.isNull()) {
            m.pcode = m_pcode;
            m.pname = m_pname;
            m.pnorm = m_pnorm;
            m.code2 = m_code2;
            m.bcode = m_bcode;
        }
        if (m_records->View(r.Index(), oDate) != m.dealdate)
            m.dealdate = r.Text(oDate);
        m.sect = r.Int(oSect);
        m.price = r.Num(oPrice);
        m.qnt = r.Num(oQnt);
        m.partner = r.Text(oPartner);
        m.tcode = r.Int(oTcode);
        m.siteOut = r.Int(oSiteOut);
        m.siteIn = r.Int(oSiteIn);
        m.unitQnt = r.Num(oUnit);
        m.setNorm = r.Text(oSetNorm);
    }

private:
    SqlRow row(size_t k) const { return m_q.Row(m_order[k]); }
    void read(const Options& o)
    {
        // A hidden product or a code of none lists nothing.
        const SqlResult named = modMySQL_Func::Query(
            QStringLiteral("SELECT name, norm, code2, bcode FROM product_m WHERE code = ? AND hidden = 0"), {o.pcode});
        if (!named.Ok()) {
            m_ok = false;
            named.Report(QStringLiteral("FillByDate"), ErrObjKind::Form, kForm);
            return;
        }
        if (named.RowCount() == 0)
            return;
        m_named = true;
        const SqlRow t = named.Row(0);
        m_pname = t.Text(0);
        m_pnorm = t.Text(1);
        m_code2 = t.Text(2);
        m_bcode = t.Text(3);
        SqlValues v;
        m_q = modMySQL_Func::Query(statement(o, v), v);
        if (!m_q.Ok()) {
            m_ok = false;
            m_q.Report(QStringLiteral("FillByDate"), ErrObjKind::Form, kForm);
            return;
        }
        m_records = m_q.Records();
        sort();
    }
    void sort();

    QString m_pcode, m_pname, m_pnorm, m_code2, m_bcode;
    SqlResult m_q;
    const Recordset* m_records = nullptr;
    std::vector<size_t> m_order;
    bool m_ok = true, m_named = false;
};

// A date "YYYY-MM-DD" as one number in the same order; 0 for any other text.
uint32_t dayNumber(QStringView d)
{
    if (d.size() != 10 || d[4] != QLatin1Char('-') || d[7] != QLatin1Char('-'))
        return 0;
    uint32_t n = 0;
    for (qsizetype i = 0; i < 10; ++i) {
        if (i == 4 || i == 7)
            continue;
        const char16_t c = d[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + (c - u'0');
    }
    return n + 1;
}

void OneProduct::sort()
{
    // Keys read in place: the date as a number (as text when one is not
    // a plain date), the line key upper-cased only where it has letters
    // that change.
    struct Key {
        uint32_t day;
        int sect;
        QStringView date, okey;
        size_t at;
    };
    const size_t n = size_t(m_q.RowCount());
    std::vector<Key> keys;
    keys.reserve(n);
    std::vector<QString> upper;
    bool dates = true;
    for (size_t i = 0; i < n; ++i) {
        const QStringView date = m_records->View(i, oDate), okey = m_records->View(i, oKey);
        const uint32_t day = dayNumber(date);
        dates = dates && day != 0;
        const bool changes = std::any_of(okey.begin(), okey.end(), [](QChar c) {
            return c.unicode() >= 0x80 || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        });
        // A moved text keeps its characters where they are.
        if (changes)
            upper.push_back(okey.toString().toUpper());
        keys.push_back({day, m_q.Row(i).Int(oSect), date, changes ? QStringView(upper.back()) : okey, i});
    }
    // Each section mostly comes in its index's order.
    SortRuns(keys, [dates](const Key& a, const Key& b) {
        if (dates ? a.day != b.day : a.date != b.date)
            return dates ? a.day < b.day : a.date.compare(b.date) < 0;
        if (a.sect != b.sect)
            return a.sect < b.sect;
        return a.okey.compare(b.okey) < 0;
    });
    m_order.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_order[i] = keys[i].at;
}

QString number(double v) { return modMath::DecimalText(v); }
}

std::vector<Movement> Movements(const Options& o, bool* ok)
{
    *ok = true;
    std::vector<Movement> rows;
    if (!o.pcode.isEmpty()) {
        const OneProduct one(o);
        *ok = one.Ok();
        rows.resize(one.Size());
        for (size_t k = 0; k < rows.size(); ++k) {
            if (k > 0)
                rows[k] = rows[k - 1];
            one.At(k, rows[k]);
        }
        return rows;
    }
    SqlValues v;
    const SqlResult q = modMySQL_Func::Query(statement(o, v) + QStringLiteral(" ORDER BY pname, pnorm, pcode, dealdate, sect, okey"), v);
    if (!q.Ok()) {
        *ok = false;
        q.Report(QStringLiteral("FillByDate"), ErrObjKind::Form, kForm);
        return rows;
    }
    rows.reserve(size_t(q.RowCount()));
    for (const SqlRow& r : q.Rows()) {
        Movement m;
        m.pcode = r.Text(cxPCode);
        // A product's rows come together and name it alike: its texts are
        // shared with the row before instead of read again.
        if (!rows.empty() && rows.back().pcode == m.pcode) {
            const Movement& p = rows.back();
            m.pname = p.pname;
            m.pnorm = p.pnorm;
            m.code2 = p.code2;
            m.bcode = p.bcode;
        } else {
            m.pname = r.Text(cxPName);
            m.pnorm = r.Text(cxPNorm);
            m.code2 = r.Text(cxCode2);
            m.bcode = r.Text(cxBCode);
        }
        m.dealdate = r.Text(cxDate);
        m.sect = r.Int(cxSect);
        m.price = r.Num(cxPrice);
        m.qnt = r.Num(cxQnt);
        m.partner = r.Text(cxPartner);
        m.tcode = r.Int(cxTcode);
        m.siteOut = r.Int(cxSiteOut);
        m.siteIn = r.Int(cxSiteIn);
        m.unitQnt = r.Num(cxUnit);
        m.setNorm = r.Text(cxSetNorm);
        rows.push_back(std::move(m));
    }
    return rows;
}

QHash<QString, double> Openings(const Options& o)
{
    // Whatever customer or receipts-only choice; without a period the
    // opening stock alone.
    StockBalance::Scope s;
    if (o.term)
        s.from = o.from;
    s.site = o.site;
    s.house = o.shouse;
    s.pcode = o.pcode;
    if (o.pcode.isEmpty()) {
        s.pname = o.pname;
        s.classPath = o.classPath;
    }
    s.progress = {QStringLiteral("자료 처리중(기초 STEP1)..."), QStringLiteral("자료 처리중(기초 STEP2)...")};
    const std::vector<StockBalance::Row> rows = StockBalance::Of(s);
    UserPrompt::ProgressFinish();
    QHash<QString, double> open;
    for (const StockBalance::Row& r : rows)
        open[r.pcode] += r.bf;
    if (o.work) {
        AdoConnection& w = *o.work;
        w.Execute(QStringLiteral("DELETE FROM ") + o.workTable);
        WorkBatch batch(w);
        for (auto it = open.cbegin(); it != open.cend(); ++it)
            w.Execute(QStringLiteral("INSERT INTO ") + o.workTable + QStringLiteral(" (pcode, indate, preqnt) VALUES (?, '', ?)"),
                      {it.key(), it.value()});
        batch.commit();
    }
    return open;
}

namespace {
// Code -> name of a small master table, read once.
QHash<int, QString> names(const QString& sql)
{
    QHash<int, QString> h;
    const SqlResult q = modMySQL_Func::Query(sql);
    for (const SqlRow& r : q.Rows())
        h.insert(r.Int(0), r.Text(1));
    return h;
}
}

QString Labels::site(int code)
{
    if (!m_sites) {
        m_sites = true;
        m_siteNames = names(QStringLiteral("SELECT code, compname FROM office"));
    }
    return m_siteNames.value(code);
}

QString Labels::shouse(int code)
{
    if (!m_houses) {
        m_houses = true;
        m_houseNames = names(QStringLiteral("SELECT code, name FROM storehouse"));
    }
    return m_houseNames.value(code);
}

QString Labels::saleType(int code)
{
    if (!m_types) {
        m_types = true;
        m_typeNames = names(QStringLiteral("SELECT code, name FROM saletype"));
    }
    return m_typeNames.value(code);
}

QString Labels::Of(const Movement& m)
{
    switch (m.sect) {
    case Purchase: return m.partner;
    case Sale: return m.tcode > 1 ? QLatin1Char('[') + saleType(m.tcode) + QLatin1Char(']') + m.partner : m.partner;
    case MoveIn:
    case MoveOut: {
        const bool in = m.sect == MoveIn;
        const QString word = in ? QStringLiteral("入") : QStringLiteral("出"), other = in ? QStringLiteral("出") : QStringLiteral("入");
        if (m.siteOut != m.siteIn)
            return modBasic::MakeNameNorm(QStringLiteral("사업장이동") + word, site(in ? m.siteOut : m.siteIn) + other);
        return modBasic::MakeNameNorm(QStringLiteral("창고이동") + word, shouse(int(VbVal(m.partner))) + other);
    }
    case AdjustUp: return modBasic::MakeNameNorm(QStringLiteral("재고조정入"), m.partner);
    case AdjustDown: return modBasic::MakeNameNorm(QStringLiteral("재고조정出"), m.partner);
    case SetMade: return QStringLiteral("세트구성");
    default:
        return QStringLiteral("세트: ") + m.partner + QLatin1Char(' ') + m.setNorm +
               (m.unitQnt != 0 ? QLatin1Char('(') + number(m.qnt / m.unitQnt) + QLatin1Char(')') : QString());
    }
}

namespace {
class Filler {
public:
    Filler(fpSpread* sp, const Options& o, const QHash<QString, double>& open) : sp(sp), o(o), open(open) {}

    void Product(const Movement& first)
    {
        ++row;
        cells(first);
        sp->SetText(cDate, row, QStringLiteral("[전기이월]"));
        S = open.value(first.pcode, 0);
        T += S;
        sp->SetText(cStock, row, S);
        foreColour(cStock, row);
        ++res.products;
    }
    void Line(const Movement& m)
    {
        ++row;
        cells(m);
        sp->SetText(cDate, row, m.dealdate);
        sp->SetText(cPrice, row, m.price);
        if (m.Receipt()) {
            sp->SetText(cIn, row, m.qnt);
            shownIn += shown(cIn, m.qnt);
            S += m.qnt;
            res.in += m.qnt;
            if (o.order == InOut)
                foreColour(-1, row);
            else
                foreColour(cPrice, row);
        } else {
            sp->SetText(cOut, row, m.qnt);
            shownOut += shown(cOut, m.qnt);
            S -= m.qnt;
            res.out += m.qnt;
        }
        sp->SetText(cStock, row, S);
        sp->SetText(cLabel, row, labels.Of(m));
    }
    Result Totals()
    {
        sp->SetMaxRows(row);
        modSpread60::AddGrandTotalRow(sp, cPName, true, QStringLiteral("[합 계]"));
        // The sums of the quantities as the grid holds them, in its order.
        const int t = sp->MaxRows();
        sp->SetText(cIn, t, shownIn);
        sp->SetText(cOut, t, shownOut);
        sp->SetText(cDate, t, QStringLiteral("이월계:"));
        sp->SetText(cPrice, t, T);
        const double in = VbVal(sp->GetText(cIn, t)), out = VbVal(sp->GetText(cOut, t));
        sp->SetText(cStock, t, T + in - out);
        // One product's rows share their key: no subtotal would go in.
        if (res.products > 1)
            modSpread60::InsertSubTotal(sp, cPCode, {cIn, cOut}, 1, cDate, cStock, 1, true);
        res.opening = T;
        res.closing = T + res.in - res.out;
        res.rows = sp->MaxRows();
        res.found = true;
        return res;
    }

    double Stock() const { return S; }
    int row = 0;
    Result res;

private:
    void cells(const Movement& m)
    {
        sp->SetText(cPCode, row, m.pcode);
        sp->SetText(cCode2, row, m.code2);
        sp->SetText(cBCode, row, m.bcode);
        sp->SetText(cPName, row, m.pname);
        sp->SetText(cPNorm, row, m.pnorm.isEmpty() ? QStringLiteral(" ") : m.pnorm);
    }
    // A quantity as its cell holds it: a whole one as it is, else as written.
    double shown(int col, double q) const
    {
        return std::fabs(q) < 1e15 && q == std::trunc(q) ? q : SpreadFormula::LeadingNumber(sp->GetText(col, row));
    }
    void foreColour(int col, int r)
    {
        sp->SetCol(col);
        sp->SetRow(r);
        sp->SetForeColor(kBlue);
    }

    fpSpread* sp;
    const Options& o;
    const QHash<QString, double>& open;
    Labels labels;
    double S = 0, T = 0, shownIn = 0, shownOut = 0;
};

// Fills the grid from the movements in order: at(k) gives the k-th
// (a reference valid until the next call), receipt(k) and same(a, b)
// (of one product) what the order needs.
// A product listed with its stock brought forward alone, before the
// movement row `at` (the movements' count: after them all).
struct Bare {
    size_t at;
    Movement product;
};

// Fills the grid from the movements in order: at(k) gives the k-th
// (a reference valid until the next call), receipt(k) and same(a, b)
// (of one product) what the order needs; the bare products go in their place.
template <class At, class IsReceipt, class Same>
Result fill(fpSpread* sp, const Options& o, const QHash<QString, double>& open, size_t n, At at, IsReceipt receipt, Same same,
            const std::vector<Bare>& bare = {})
{
    // One row per movement and one carried-forward row per product.
    int products = int(bare.size());
    for (size_t i = 0; i < n; ++i)
        if (i == 0 || !same(i, i - 1))
            ++products;
    sp->SetMaxRows(int(n) + products);
    Filler f(sp, o, open);
    size_t b = 0;
    for (size_t i = 0; i < n;) {
        while (b < bare.size() && bare[b].at <= i)
            f.Product(bare[b++].product);
        size_t end = i + 1;
        while (end < n && same(end, i))
            ++end;
        f.Product(at(i));
        if (o.order == InOut) {
            // Issues against the stock they draw on: a receipt comes only when
            // the running stock has fallen to 0 or below.
            std::vector<size_t> in, out;
            for (size_t k = i; k < end; ++k)
                (receipt(k) ? in : out).push_back(k);
            size_t ri = 0, ii = 0;
            for (;;) {
                while (ii < out.size() && (f.Stock() > 0 || ri >= in.size()))
                    f.Line(at(out[ii++]));
                if (ri >= in.size())
                    break;
                f.Line(at(in[ri++]));
            }
        } else {
            for (size_t k = i; k < end; ++k)
                f.Line(at(k));
        }
        i = end;
    }
    while (b < bare.size())
        f.Product(bare[b++].product);
    return f.Totals();
}

// Whether the stock a purge carried may stand for movements of the period:
// the period begins before the vouchers' cut-off (or has none), and no
// customer narrows the lines, whose purged part no one can tell.
bool carriedOver(const Options& o)
{
    const QString cutoff = PurgeNote::VouchersCutoff();
    return !cutoff.isEmpty() && (!o.term || o.from < cutoff) && o.custCode.isEmpty() && o.multiSql.isEmpty();
}

QString codeKey(const QString& code) { return code.trimmed().toUpper(); }

// The products of the filters that have stock brought forward and no
// movement of the period, each before the first movement row of the
// product after it in the ledger's order (name, size (규격), code).
std::vector<Bare> bareProducts(const Options& o, const QHash<QString, double>& open, const std::vector<Movement>& rows)
{
    QSet<QString> moving;
    QHash<QString, QString> stocked;  // key -> the code as the openings spell it
    for (const Movement& m : rows)
        moving.insert(codeKey(m.pcode));
    for (auto it = open.cbegin(); it != open.cend(); ++it)
        if (!StockBalance::IsZero(it.value()) && !moving.contains(codeKey(it.key())))
            stocked.insert(codeKey(it.key()), it.key());
    std::vector<Bare> bare;
    if (stocked.isEmpty())
        return bare;
    SqlValues v;
    QString sql = QStringLiteral("SELECT p.code, p.name, p.norm, p.code2, p.bcode FROM product_m AS p");
    if (!o.classPath.isEmpty())
        sql += QStringLiteral(" INNER JOIN pclass AS pc ON pc.code = p.classcode");
    sql += QStringLiteral(" WHERE p.hidden = 0 AND p.code <> '000000'");
    StockRpt::NameAndClassConds(o.pname, o.classPath, "pc", sql, v);
    const SqlResult q = modMySQL_Func::Query(sql + QStringLiteral(" ORDER BY p.name, p.norm, p.code"), v);
    if (!q.Ok()) {
        q.Report(QStringLiteral("CreateReport"), ErrObjKind::Form, kForm);
        return bare;
    }
    // Both lists in the same order: the next movement group is the one to pass.
    size_t at = 0;
    for (const SqlRow& r : q.Rows()) {
        const QString code = codeKey(r.Text(0));
        if (at < rows.size() && codeKey(rows[at].pcode) == code) {
            while (at < rows.size() && codeKey(rows[at].pcode) == code)
                ++at;
            continue;
        }
        if (!stocked.contains(code))
            continue;
        Movement m;
        m.pcode = stocked.value(code);
        m.pname = r.Text(1);
        m.pnorm = r.Text(2);
        m.code2 = r.Text(3);
        m.bcode = r.Text(4);
        bare.push_back({at, m});
    }
    return bare;
}

// Over a period a purge cut, the purged movements may have been all there
// was: the box says so.
Result nothing(const Options& o)
{
    QString text = QStringLiteral("기간내 입출자료가 존재하지 않습니다.");
    const QString purged = PurgeNote::Text(o.term ? o.from : QString(), QString(), o.term ? o.to : QString(), true);
    if (!purged.isEmpty())
        text += QStringLiteral("\n\n") + purged;
    modMsgBox::MsgInfo(text);
    return {};
}
}

Result Build(fpSpread* sp, const Options& o)
{
    sp->SetMaxRows(0);
    Result failed;
    failed.ok = false;
    // Over a period a purge cut a product may have moved in its purged part
    // alone: every product whose stock it carried is listed too. (Of one
    // product that moved it is not asked: a look-up less.)
    QHash<QString, double> open;
    auto openings = [&] {
        try {
            open = Openings(o);
            return true;
        } catch (const VbError& e) {
            ErrorReport::Show(e, QStringLiteral("CreateReport"), ErrObjKind::Form, kForm);
            return false;
        }
    };
    if (!o.pcode.isEmpty()) {
        // One product: each movement made from its row as it is listed.
        const OneProduct one(o);
        if (!one.Ok())
            return failed;
        if (one.Size() == 0 && !(one.Named() && carriedOver(o)))
            return nothing(o);
        if (!openings())
            return failed;
        Movement m;
        std::vector<Bare> bare;
        if (one.Size() == 0) {
            const double q = open.value(o.pcode, 0);
            if (StockBalance::IsZero(q))
                return nothing(o);
            bare.push_back({0, one.Product()});
        }
        return fill(
            sp, o, open, one.Size(), [&](size_t k) -> const Movement& { one.At(k, m); return m; },
            [&](size_t k) { return one.Receipt(k); }, [](size_t, size_t) { return true; }, bare);
    }
    const bool carried = carriedOver(o);
    bool ok = true;
    const std::vector<Movement> rows = Movements(o, &ok);
    if (!ok)
        return failed;
    if (rows.empty() && !carried)
        return nothing(o);
    if (!openings())
        return failed;
    const std::vector<Bare> bare = carried ? bareProducts(o, open, rows) : std::vector<Bare>{};
    if (rows.empty() && bare.empty())
        return nothing(o);
    return fill(
        sp, o, open, rows.size(), [&](size_t k) -> const Movement& { return rows[k]; },
        [&](size_t k) { return rows[k].Receipt(); }, [&](size_t a, size_t b) { return rows[a].pcode == rows[b].pcode; }, bare);
}
}
