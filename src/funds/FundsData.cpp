/*
 * Reads the figures for the funds summary, the cash and fund books, the daily sheet and the note
 * list from the database. The functions build SQL text and its list of values side by side, so a
 * condition and its value must be added together and in the same order as the question marks.
 * Books join receipts and payments with cash-book lines in one union and take the opening balance
 * from FundBalance separately. Daily combines customer totals, cash-book lines and balances. A
 * failed query is passed on through an ok flag or a false result, often next to whatever was read
 * before it.
 */
#include "funds/FundsData.h"
#include "core/db/AdoConnection.h"
#include "core/db/BalanceRule.h"
#include "core/db/FundBalance.h"
#include "core/db/LedgerEngine.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/db/SqlValue.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "ui/grid/modBasic.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <map>
#include <tuple>

namespace Funds {
namespace {
const QString kModule = QStringLiteral("FundsData");

SqlValues& operator<<(SqlValues& v, const SqlValue& x)
{
    v.push_back(x);
    return v;
}

// A failure is reported here under the name given in proc, so callers only have to pass the false
// result on and need no message of their own.
bool run(const QString& proc, const QString& sql, const SqlValues& v, SqlResult& out)
{
    out = modMySQL_Func::Query(sql, v);
    if (out.Failed()) {
        out.Report(proc, ErrObjKind::Module, kModule);
        return false;
    }
    return true;
}
}

QString TradeAccount() { return QStringLiteral("매입/매출대금"); }

// The map is keyed by the code as text, the form in which the summary carries it. A failed query
// gives an empty map, so the names go blank but the figures remain.
QMap<QString, QString> BankNames()
{
    QMap<QString, QString> m;
    SqlResult r;
    if (run(QStringLiteral("bankNames"), QStringLiteral("SELECT code, bkname, name FROM bankbook WHERE ocode = ? AND hidden = 0"),
            {int(modMain::CurSiteCode)}, r))
        for (const SqlRow& row : r.Rows())
            m.insert(row.Text(0), (row.Text(1) + QLatin1Char(' ') + row.Text(2)).trimmed());
    return m;
}

QMap<QString, QString> CardNames()
{
    QMap<QString, QString> m;
    SqlResult r;
    if (run(QStringLiteral("cardNames"), QStringLiteral("SELECT code, name FROM crcard WHERE hidden = 0"), {}, r))
        for (const SqlRow& row : r.Rows())
            m.insert(row.Text(0), row.Text(1));
    return m;
}

// The cash book numbers its types differently from the fund kinds: card 5 is type 3 there and bank
// account 6 is type 2. The other kinds give 0, and callers test for a value above 1 before they
// read cash-book lines.
int CashTypeOf(int fundKind) { return fundKind == 5 ? 3 : fundKind == 6 ? 2 : 0; }

// ---------------------------------------------------------------------------
// Funds summary: one pass that gives for every fund its figures up to the
// period end and inside the period.

Summary FundSummary(const SummaryQuery& q)
{
    Summary out;
    FundBalance::Scope scope = FundBalance::Of(q.from, q.to, q.site, 0);
    scope.hideCards = q.hideCards;
    scope.byAccount = q.byAccount;
    SqlValues v;
    // The server tells the funds apart once, over every part, as it groups
    // each: an account stored as a blank is the one stored as none.
    const QString sql = QStringLiteral("SELECT k, s, a, SUM(bf + pin - pout), SUM(pin), SUM(pout), SUM(nin), SUM(nout) FROM (") +
                        FundBalance::PartsSql(scope, v) + QStringLiteral(") u GROUP BY k, s, a");
    SqlResult r;
    if (!run(QStringLiteral("FundSummary"), sql, v, r)) {
        out.ok = false;
        return out;
    }
    using Key = std::tuple<int, QString, QString>;
    // The map also sets the order of the rows: by kind, then code, then account. Codes compare as
    // text, so "10" comes before "9".
    std::map<Key, SummaryRow> funds;
    for (const SqlRow& row : r.Rows()) {
        const int kind = row.Int(0);
        SummaryRow& f = funds[Key{kind, row.Text(1), row.Text(2)}];
        f.kind = kind;
        f.sub = row.Text(1);
        f.account = row.Text(2);
        // This is the balance at the end of the period: 100 brought forward, 50 in and 30 out give
        // 120.
        f.fin += row.Num(3);
        // The counts decide whether a side had lines, not the sums: a receipt of 50 and one of -50
        // give a sum of 0 that still has to be shown.
        f.anyIn = f.anyIn || row.Num(6) > 0;
        f.anyOut = f.anyOut || row.Num(7) > 0;
        f.in += row.Num(4);
        f.out += row.Num(5);
    }
    if (funds.empty())
        return out;
    const QMap<QString, QString> banks = BankNames(), cards = CardNames();
    for (auto& [k, f] : funds) {
        if (f.kind >= 1 && f.kind <= 4)
            f.detail = QStringLiteral(" ");
        else if (f.kind == 5)
            f.detail = cards.value(f.sub);
        else if (f.kind == 6)
            f.detail = banks.value(f.sub);
        out.rows.push_back(f);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Books

namespace {
// Both books share this reader, so each part of their unions must select the same eight columns in
// this order. The first column tells the source: 1 for a receipt or payment, 2 for a cash-book
// line.
void readLines(const SqlResult& r, Book& b)
{
    b.lines.reserve(size_t(r.RowCount()));
    for (const SqlRow& row : r.Rows()) {
        BookLine l;
        l.src = row.Int(0);
        l.code = long(row.Long(1));
        l.date = row.Text(2);
        l.account = row.Text(3);
        l.detail = row.Text(4);
        l.in = row.Num(5);
        l.out = row.Num(6);
        l.subcode = row.Text(7);
        b.lines.push_back(std::move(l));
    }
}
}

Book CashBook(const QString& from, const QString& to, int site, int acntIndex, const QString& acntName)
{
    Book b;
    SqlValues v;
    QStringList parts;
    const QString siteCond = site > 0 ? QStringLiteral(" AND s.ocode = ?") : QString();
    // Receipts and payments stay listed when their customer row is missing:
    // the carried-forward balance counts them too.
    auto money = [&](const QString& table, bool in) {
        // The values are pushed as the text is built: the account label of the select list comes
        // first, then the dates, then the site. The label is a value too, since these tables
        // supply no account name to the query.
        v << TradeAccount() << from << to;
        if (site > 0)
            v << site;
        // Both directions share one layout with a zero on the other side: a payment of 500 gives
        // in 0 and out 500, a receipt of 500 the reverse.
        return QStringLiteral("SELECT 1, s.code, s.dealdate, ?, IFNULL(c.compalias, ''), %1, %2, s.subcode FROM ")
                   .arg(in ? QStringLiteral("s.amount") : QStringLiteral("0"), in ? QStringLiteral("0") : QStringLiteral("s.amount")) +
               table + QStringLiteral(" AS s LEFT JOIN customer AS c ON s.ccode = c.code"
                                      " WHERE s.dealdate BETWEEN ? AND ? AND s.amount <> 0 AND s.type = 1") + siteCond;
    };
    // Index 0 takes both sources, 1 only receipts and payments, 2 only cash-book lines, and from 3
    // on the cash-book lines of the one account named in acntName.
    if (acntIndex == 0 || acntIndex == 1) {
        parts << money(QStringLiteral("payment"), false);
        parts << money(QStringLiteral("receive"), true);
    }
    if (acntIndex != 1) {
        QString s = QStringLiteral("SELECT 2, s.code, s.sdate, s.acntname, s.detail, s.income, s.outlay, CAST(s.subcode AS CHAR)"
                                   " FROM cashbook AS s WHERE s.sdate BETWEEN ? AND ? AND s.ctype = 1 AND s.recvcode = 0"
                                   " AND s.carried = 0") + siteCond;
        // These values must follow those of the receipts and payments, because this part comes
        // last in the union.
        v << from << to;
        if (site > 0)
            v << site;
        if (acntIndex >= 3) {
            s += QStringLiteral(" AND s.acntname = ?");
            v << acntName;
        }
        parts << s;
    }
    SqlResult r;
    // UNION ALL keeps lines that look alike, which plain UNION would merge. The order goes by
    // column position: date, account, detail, then source and code to settle ties.
    if (!run(QStringLiteral("CashBook"), parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 3, 4, 5, 1, 2"), v, r))
        b.ok = false;
    else
        readLines(r, b);
    bool ok = true;
    b.prev = FundBalance::BroughtForward(FundBalance::Of(from, to, site, 1), &ok);
    // Either failure clears the flag, but lines that were read stay in the book even when only the
    // opening balance failed.
    b.ok = b.ok && ok;
    return b;
}

Book FundBook(int kind, const QString& sub, const QString& from, const QString& to, int noteSide, bool byEntry)
{
    Book b;
    const int cashType = CashTypeOf(kind);
    SqlValues v;
    QStringList parts;
    // The note side only matters for kind 2: 0 takes all notes, 1 the issued ones and 2 the
    // received ones. The part column counts from 0, so the filter below compares it with noteSide
    // - 1.
    const bool notes = kind == 2 && noteSide > 0;
    auto money = [&](const QString& table, bool in) {
        QString s = QStringLiteral("SELECT 1, s.code, s.dealdate, ?, IFNULL(c.compname, ''), %1, %2, s.subcode FROM ")
                        .arg(in ? QStringLiteral("s.amount") : QStringLiteral("0"), in ? QStringLiteral("0") : QStringLiteral("s.amount")) +
                    table + QStringLiteral(" AS s LEFT JOIN customer AS c ON s.ccode = c.code");
        if (notes)
            s += QStringLiteral(" LEFT JOIN billnote AS b ON b.code = s.subcode");
        s += QStringLiteral(" WHERE s.dealdate BETWEEN ? AND ? AND s.ocode = ? AND s.amount <> 0 AND s.type = ?");
        v << TradeAccount() << from << to << int(modMain::CurSiteCode) << kind;
        // Only for cards and bank accounts does the subcode name an account to filter by. For
        // notes the same column holds the note number.
        if (!sub.isEmpty() && cashType > 1) {
            s += QStringLiteral(" AND s.subcode = ?");
            v << sub;
        }
        if (notes) {
            // A number without a note row reads as an issued note.
            s += QStringLiteral(" AND IFNULL(b.part, 0) = ?");
            v << noteSide - 1;
        }
        return s;
    };
    parts << money(QStringLiteral("payment"), false) << money(QStringLiteral("receive"), true);
    if (cashType > 1) {
        QString s = QStringLiteral("SELECT 2, code, sdate, acntname, detail, income, outlay, CAST(subcode AS CHAR) FROM cashbook"
                                   " WHERE sdate BETWEEN ? AND ? AND ocode = ? AND ctype = ? AND recvcode = 0 AND carried = 0");
        v << from << to << int(modMain::CurSiteCode) << cashType;
        if (!sub.isEmpty()) {
            s += QStringLiteral(" AND subcode = ?");
            // The cash book is compared with a number here, while receipts and payments take the
            // code as text. The select list casts it to text so that both parts of the union
            // deliver the same type.
            v << int(VbVal(sub));
        }
        parts << s;
    }
    // By entry, a day lists its receipts and payments by code and then its cash-book lines by
    // code. Otherwise account and detail come before the source, so the two can mix within a day.
    const QString order = byEntry ? QStringLiteral(" ORDER BY 3, 1, 2") : QStringLiteral(" ORDER BY 3, 4, 5, 1, 2");
    SqlResult r;
    if (!run(QStringLiteral("FundBook"), parts.join(QStringLiteral(" UNION ALL ")) + order, v, r))
        b.ok = false;
    else
        readLines(r, b);
    // The note number is added after the query, so it plays no part in the sort: the detail ABC
    // with note 123 becomes ABC(123).
    if (kind == 2)
        for (BookLine& l : b.lines)
            if (l.src == 1)
                l.detail += QLatin1Char('(') + l.subcode + QLatin1Char(')');
    // The other kinds have no carried-forward row, so their opening balance is not asked for.
    if (cashType > 1) {
        bool ok = true;
        b.prev = FundBalance::BroughtForward(FundBalance::Of(from, to, int(modMain::CurSiteCode), kind, sub), &ok);
        b.ok = b.ok && ok;
    }
    return b;
}

// ---------------------------------------------------------------------------
// Cash book by account

std::vector<CashLine> CashBookLines(const CashBookQuery& q, bool* ok)
{
    std::vector<CashLine> out;
    // A purge's carried rows are balances, never lines of income or outlay.
    QString sql = QStringLiteral("SELECT acntname, sdate, ctype, subcode, detail, income, outlay FROM cashbook WHERE sdate BETWEEN ? AND ?"
                                 " AND carried = 0");
    SqlValues v{q.from, q.to};
    if (q.site > 0) {
        sql += QStringLiteral(" AND ocode = ?");
        v << q.site;
    }
    if (!q.account.isEmpty()) {
        sql += QStringLiteral(" AND acntname LIKE ? ESCAPE '!'");
        v << SqlLike::Contains(q.account);
    }
    if (!q.detail.isEmpty()) {
        sql += QStringLiteral(" AND detail LIKE ? ESCAPE '!'");
        v << SqlLike::Contains(q.detail);
    }
    // Any other value of gubun leaves both sides in. A line that has income and outlay at once
    // passes either filter.
    if (q.gubun == 0)
        sql += QStringLiteral(" AND income <> 0");
    else if (q.gubun == 1)
        sql += QStringLiteral(" AND outlay <> 0");
    if (q.ctype > 0) {
        sql += QStringLiteral(" AND ctype = ?");
        v << q.ctype;
        // A subcode is applied only together with a type: the same number can stand for a card
        // under one type and for a bank account under another.
        if (q.subcode > 0) {
            sql += QStringLiteral(" AND subcode = ?");
            v << q.subcode;
        }
    }
    if (q.hideTransfer)
        sql += QStringLiteral(" AND transfer = 0");
    sql += QStringLiteral(" ORDER BY acntname, sdate, code");
    SqlResult r;
    const bool good = run(QStringLiteral("CashBookLines"), sql, v, r);
    // The caller may pass no flag.
    if (ok)
        *ok = good;
    // The values are listed in the order of the CashLine fields, not of the columns: detail is
    // column 4 but comes before type and subcode.
    for (const SqlRow& row : r.Rows())
        out.push_back({row.Text(0), row.Text(1), row.Text(4), row.Int(2), long(row.Long(3)), row.Num(5), row.Num(6)});
    return out;
}

// ---------------------------------------------------------------------------
// Daily sheet

int DailyPayColumn(int kind)
{
    switch (kind) {
    case 6: return 1;
    case 5:
    case 8: return 2;  // a card entered by hand is a card
    case 2:
    case 3:
    case 4: return 3;
    case 7: return 4;
    default: return 0;
    }
}

bool DailyKnownKind(int kind) { return kind >= 1 && kind <= 8; }

// The panel must lie between 0 and 11 and counts in threes, in the same order as the figures of
// Daily. Panel 7 gives group 2 and position 1, the cash balance of the day before.
QString DailyLabel(int panel)
{
    static const char* side[] = {"미불", "미수", "현금", "통장"};
    const int k = panel / 3, p = panel % 3;
    const QString s = QString::fromUtf8(side[k]);
    if (p == 0)
        return QStringLiteral("당일 ") + s + QLatin1Char(':');
    if (p == 1)
        return QStringLiteral("전일 ") + s + QLatin1Char(':');
    return QStringLiteral(" 총  ") + s + QLatin1Char(':');
}

namespace {
// The customers the sheet lists for a site: its own and the shared ones.
QString custSet(int site) { return QStringLiteral("(c.ocode = %1 OR c.custshare = 1)").arg(site); }

// Gathers one side of the daily sheet per customer: buys with payments, or sales with receipts. In
// the query result part 0 is trade, with the site as k, and part 1 is money, with the payment kind
// as k.
bool dailySide(const DailyQuery& q, bool sale, std::vector<DailyCust>& out, std::vector<int>& unknownKinds)
{
    const QString vt = sale ? QStringLiteral("sale") : QStringLiteral("buy");
    const QString pt = sale ? QStringLiteral("receive") : QStringLiteral("payment");
    SqlValues v;
    // Both halves of the union call this once, and each call pushes its own dates and user. It
    // must be called in the order in which the halves stand in the text.
    auto common = [&] {
        QString s = QStringLiteral(" WHERE s.dealdate BETWEEN ? AND ?");
        v << q.from << q.to;
        // User "00" sees the lines of all users even when only own lines are asked for.
        if (q.ownOnly && q.user != QLatin1String("00")) {
            s += QStringLiteral(" AND s.regucode = ?");
            v << q.user;
        }
        return s;
    };
    // The lines are summed per customer first and the customer rows joined to
    // the sums: grouped by the names, every line of the year went through a
    // temporary table keyed by text.
    QString sql = QStringLiteral("SELECT g.part, g.k, c.compalias, c.compname, g.ccode, g.amt, g.dc, g.baln FROM ("
                                 "SELECT 0 AS part, s.ocode AS k, s.ccode, ") +
                  (q.withVat ? QStringLiteral("SUM(s.total)") : QStringLiteral("SUM(s.total - s.tax)")) +
                  QStringLiteral(" AS amt, SUM(s.dc) AS dc, SUM(s.total) AS baln FROM ") + vt + QStringLiteral(" AS s");
    sql += common() + QStringLiteral(" AND ") + BalanceRule::LineBalanceWhere(QStringLiteral("s")) +
           LedgerEngine::EveryKindCond(sale ? 1 : 0, QStringLiteral("s")) + QStringLiteral(" GROUP BY s.ccode, s.ocode");
    sql += QStringLiteral(" UNION ALL SELECT 1, s.type, s.ccode, SUM(s.amount), SUM(s.dc), SUM(s.amount + s.dc) FROM ") + pt +
           QStringLiteral(" AS s");
    sql += common() + QStringLiteral(" GROUP BY s.ccode, s.type) AS g JOIN customer AS c ON c.code = g.ccode");
    if (q.site > 0)
        sql += QStringLiteral(" WHERE ") + custSet(q.site);
    sql += QStringLiteral(" ORDER BY c.compalias, c.compname, g.ccode");
    SqlResult r;
    if (!run(QStringLiteral("Daily"), sql, v, r))
        return false;
    QString last;
    for (const SqlRow& row : r.Rows()) {
        const QString cc = row.Text(4);
        // The query sorts by name and then by code, so the rows of one customer follow each other
        // and comparing with the last code is enough. Two customers of the same name stay apart by
        // their codes.
        if (out.empty() || cc != last) {
            DailyCust c;
            c.ccode = cc;
            c.name = row.Text(2);
            out.push_back(c);
            last = cc;
        }
        DailyCust& c = out.back();
        const double amount = row.Num(5), dc = row.Num(6), baln = row.Num(7);
        // Discounts of the trade lines and of the payments go into the same sum.
        if (dc != 0) {
            c.dc += dc;
            c.hasDc = true;
        }
        if (row.Int(0) == 0) {
            c.amount += amount;
            c.hasAmount = true;
            // The balance always counts the tax, whatever withVat says: a line of 110 with 10 tax
            // can show an amount of 100 but raises the total by 110.
            c.total += baln;
        } else {
            // A discount settles debt just as money does: 90 paid with a discount of 10 settles
            // 100.
            c.settled += baln;
            // The kind is noted for the caller and the amount is still added below. The list can
            // hold the same kind more than once, as each customer adds its own.
            if (!DailyKnownKind(row.Int(1)))
                unknownKinds.push_back(row.Int(1));
            const int col = DailyPayColumn(row.Int(1));
            if (col == 4)
                c.offset += amount;
            else
                c.paid[size_t(col)] += amount;
        }
    }
    return true;
}
}

// Gives what is owed to and by the customers at the end of the day in to. It asks for the balances
// before the following day, so the day itself is included. On an early failure the two results are
// left untouched, so the caller has to initialise them.
bool DailyEndBalances(const QString& to, int site, double* payables, double* receivables)
{
    const QString next = QDate::fromString(to, QStringLiteral("yyyy-MM-dd")).addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    // The condition follows "c.code" on the customer row itself: a subquery
    // here would be run for every line.
    const QString cond = site > 0 ? QStringLiteral("IS NOT NULL AND ") + custSet(site) : QString();
    // This must succeed before prevbaln is read, since the sums below are taken from that table.
    if (!modMain_SQL::GetCustPrev(next, QString(), 2, true, false, false, QString(), false, 0, cond))
        return false;
    if (!modReport::g_oRptConn || modReport::g_oRptConn->State() != AdoConnection::StateOpen)
        return false;
    try {
        RecordsetPtr rs = modReport::g_oRptConn->OpenRecordset(QStringLiteral("SELECT SUM(baln_buy), SUM(baln_sale) FROM prevbaln"));
        *payables = rs && rs->TotalRows() > 0 ? VbVal(rs->Value(0, 0)) : 0;
        *receivables = rs && rs->TotalRows() > 0 ? VbVal(rs->Value(0, 1)) : 0;
    } catch (...) {
        return false;
    }
    return true;
}

bool StoreDailySum(const QString& date, const std::array<double, 12>& fig)
{
    if (!modReport::g_oRptConn || modReport::g_oRptConn->State() != AdoConnection::StateOpen)
        return false;
    static const char* kinds[] = {"미불", "미수", "현금", "통장"};
    static const char* names[] = {"당일", "전일", "총"};
    try {
        AdoConnection& w = *modReport::g_oRptConn;
        // The table holds one sheet at a time, so the rows of the last one are removed first.
        w.Execute(QStringLiteral("DELETE FROM dailysum"));
        for (int i = 0; i < 12; ++i)
            w.Execute(QStringLiteral("INSERT INTO dailysum (sdate, kind, name, amount) VALUES (?, ?, ?, ?)"),
                      {date, QString::fromUtf8(kinds[i / 3]), QString::fromUtf8(names[i % 3]), fig[size_t(i)]});
    } catch (...) {
        return false;
    }
    return true;
}

DailySheet Daily(const DailyQuery& q)
{
    DailySheet d;
    // If the buying side fails the selling side is not read at all. Both add to the same list of
    // unknown kinds.
    d.ok = dailySide(q, false, d.buy, d.unknownKinds) && dailySide(q, true, d.sale, d.unknownKinds);
    // The cash book of the period, without transfers and the balances a
    // purge carried, read once for both grids.
    QString sql = QStringLiteral("SELECT acntname, detail, income, outlay, ctype FROM cashbook WHERE sdate BETWEEN ? AND ? AND transfer = 0"
                                 " AND recvcode = 0 AND carried = 0");
    SqlValues v{q.from, q.to};
    if (q.site > 0) {
        sql += QStringLiteral(" AND ocode = ?");
        v << q.site;
    }
    SqlResult r;
    if (run(QStringLiteral("Daily"), sql + QStringLiteral(" ORDER BY code"), v, r)) {
        for (const SqlRow& row : r.Rows()) {
            const QString name = modBasic::MakeNameNorm(row.Text(0), row.Text(1));
            // A line with both amounts is entered in both lists, once for each side.
            if (row.Num(2) != 0)
                d.income.push_back({name, row.Int(4), row.Num(2)});
            if (row.Num(3) != 0)
                d.outlay.push_back({name, row.Int(4), row.Num(3)});
        }
    } else {
        d.ok = false;
    }
    double buyTotal = 0, buySettled = 0, saleTotal = 0, saleSettled = 0;
    for (const DailyCust& c : d.buy) {
        buyTotal += c.total;
        buySettled += c.settled;
    }
    for (const DailyCust& c : d.sale) {
        saleTotal += c.total;
        saleSettled += c.settled;
    }
    // Balances are recomputed at every query, over the customers the lists show.
    double pay = 0, recv = 0;
    if (!DailyEndBalances(q.to, q.site, &pay, &recv))
        d.ok = false;
    // Each group of three holds the movement of the period, the balance before it and the balance
    // at its end. The middle one is derived: buys of 300 with 100 settled move 200, and with 1000
    // owed at the end, 800 was owed before.
    d.fig[0] = buyTotal - buySettled;
    d.fig[2] = pay;
    d.fig[1] = pay - d.fig[0];
    d.fig[3] = saleTotal - saleSettled;
    d.fig[5] = recv;
    d.fig[4] = recv - d.fig[3];
    const QString next = QDate::fromString(q.to, QStringLiteral("yyyy-MM-dd")).addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    for (int k = 0; k < 2; ++k) {
        // The first round is cash, kind 1, for figures 6 to 8, and the second the bank accounts,
        // kind 6, for figures 9 to 11.
        const int kind = k == 0 ? 1 : 6;
        bool ok1 = true, ok2 = true;
        const double before = FundBalance::BroughtForward(FundBalance::Of(q.from, q.to, q.site, kind), &ok1);
        // Here the balances before and at the end are read and the movement is derived. The
        // balance brought forward to the day after the period is the one at its end: 500 before
        // and 650 at the end give 150.
        const double end = FundBalance::BroughtForward(FundBalance::Of(next, next, q.site, kind), &ok2);
        d.ok = d.ok && ok1 && ok2;
        d.fig[size_t(6 + 3 * k)] = end - before;
        d.fig[size_t(7 + 3 * k)] = before;
        d.fig[size_t(8 + 3 * k)] = end;
    }
    return d;
}

// ---------------------------------------------------------------------------
// Promissory notes

std::vector<NoteRow> Notes(const NoteQuery& q, bool* ok)
{
    std::vector<NoteRow> out;
    if (ok)
        *ok = true;
    static const char* dateCols[] = {"b.expiredate", "b.dealdate", "b.issuedate"};
    QString sql = QStringLiteral("SELECT b.dealdate, b.expiredate, b.issuedate, b.code, b.amount, b.bkname, b.publisher, b.backsign, b.bigo,"
                                 " IFNULL(c.compalias, ''), b.part FROM billnote AS b LEFT JOIN customer AS c ON b.ccode = c.code WHERE ");
    SqlValues v;
    // A number search replaces the filters for period, status and side. Only the site, the hidden
    // flag and the note type still apply to it.
    const bool byNumber = !q.number.trimmed().isEmpty();
    if (byNumber) {
        sql += QStringLiteral("b.code LIKE ? ESCAPE '!'");
        v << SqlLike::StartsWith(q.number.trimmed());
    } else {
        // A column name cannot be bound as a value, so it is taken from the fixed list. The clamp
        // keeps any dateType inside that list.
        sql += QString::fromLatin1(dateCols[std::clamp(q.dateType, 0, 2)]) + QStringLiteral(" BETWEEN ? AND ?");
        v << q.from << q.to;
        // Status 3 takes notes that expire today or later, status 4 those that expired before
        // today. These two are settled by the date alone, the others only after the payments are
        // known.
        if (q.status == 3) {
            sql += QStringLiteral(" AND b.expiredate >= ?");
            v << q.today;
        } else if (q.status == 4) {
            sql += QStringLiteral(" AND b.expiredate < ?");
            v << q.today;
        }
        sql += QStringLiteral(" AND b.part = ?");
        v << q.side;
    }
    sql += QStringLiteral(" AND b.ocode = ? AND b.hidden = 0");
    v << int(modMain::CurSiteCode);
    if (q.noteType > 0) {
        sql += QStringLiteral(" AND b.type = ?");
        v << q.noteType;
    }
    sql += QStringLiteral(" ORDER BY b.dealdate, b.expiredate, b.code");
    SqlResult r;
    if (!run(QStringLiteral("Refresh_Sheet"), sql, v, r)) {
        if (ok)
            *ok = false;
        return out;
    }
    // The first payment that passed each received note on, by payment date.
    QMap<QString, QString> payee;
    if (!r.Empty()) {
        QString p = QStringLiteral("SELECT p.dealdate, p.subcode, IFNULL(c.compalias, '') FROM payment AS p JOIN billnote AS b ON p.subcode = b.code"
                                   " LEFT JOIN customer AS c ON p.ccode = c.code WHERE p.ocode = ? AND ");
        SqlValues pv{int(modMain::CurSiteCode)};
        if (q.noteType > 0) {
            p += QStringLiteral("p.type = ?");
            // Payments number the note kinds one higher than the note table does: note type 1 is
            // payment type 2. Without a type, 2 to 4 covers all three.
            pv << q.noteType + 1;
        } else {
            p += QStringLiteral("p.type IN (2, 3, 4)");
        }
        p += QStringLiteral(" ORDER BY p.dealdate, p.subcode, 3");
        SqlResult pr;
        if (!run(QStringLiteral("Refresh_Sheet"), p, pv, pr)) {
            if (ok)
                *ok = false;
            return out;
        }
        for (const SqlRow& row : pr.Rows()) {
            // The rows come by date, so the first one met for a note is the earliest, and later
            // payments with the same number are skipped.
            if (payee.contains(row.Text(1)))
                continue;
            const QDate d = QDate::fromString(row.Text(0), QStringLiteral("yyyy-MM-dd"));
            // The text is ready to be appended to the customer name, as in ,ABC(03.15). A date
            // that cannot be read is shown as it is stored.
            payee.insert(row.Text(1), QLatin1Char(',') + row.Text(2) + QLatin1Char('(') +
                                          (d.isValid() ? d.toString(QStringLiteral("MM.dd")) : row.Text(0)) + QLatin1Char(')'));
        }
    }
    static const char* states[] = {"전체", "보관", "지불", "유효", "만기"};
    for (const SqlRow& row : r.Rows()) {
        NoteRow n;
        n.dealdate = row.Text(0);
        n.expiredate = row.Text(1);
        n.issuedate = row.Text(2);
        n.code = row.Text(3);
        n.amount = row.Num(4);
        n.bank = row.Text(5);
        n.publisher = row.Text(6);
        n.backsign = row.Text(7);
        n.bigo = row.Text(8);
        n.customer = row.Text(9);
        // A number search lists both sides: each note by its own side.
        const int side = byNumber ? row.Int(10) : q.side;
        // Dates in the form yyyy-MM-dd compare correctly as text. A note that expires today has
        // not matured yet.
        const bool matured = n.expiredate < q.today;
        if (side == 0) {
            // An issued note has no payee to look up: it is paid out until it matures.
            n.state = matured ? QStringLiteral("만기") : QStringLiteral("지불");
        } else if (matured && q.status == 4 && !byNumber) {
            // In the list of matured notes every row has this state, so neither the payee nor the
            // suffix is added.
            n.state = QStringLiteral("만기");
        } else {
            const auto it = payee.constFind(n.code);
            const bool passed = it != payee.constEnd();
            if (passed)
                n.customer += *it;
            // A received note counts as passed on once a payment carries its number, and as kept
            // otherwise. Maturity is added as a suffix, so a passed note past its date reads
            // 지불(만기).
            n.state = QString::fromUtf8(passed ? "지불" : "보관") + (matured ? QStringLiteral("(만기)") : QString());
        }
        // Statuses 3 and 4 were already applied in the query, and 0 lets everything through. For 1
        // and 2 the whole state text must match, so one with the maturity suffix does not. The
        // status serves as an index into states and must not exceed 4.
        if (!byNumber && q.status != 0 && q.status != 3 && q.status != 4 && n.state != QString::fromUtf8(states[q.status]))
            continue;
        out.push_back(std::move(n));
    }
    return out;
}
}
