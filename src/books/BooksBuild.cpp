#include "books/BooksBuild.h"
#include "books/AccountRows.h"
#include "core/db/BalanceRule.h"
#include "core/db/SqlText.h"
#include "core/db/modAdoDB.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/LoginState.h"
#include "core/util/RunSort.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "salesrpt/ReportEngine.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include <QFontMetrics>
#include <QHash>
#include <QStyle>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace Books {
namespace {
using SaleRpt::Cell;
using SaleRpt::Column;

// One customer of the work table: the balances carried forward.
struct Prev {
    QString code, name;
    double buy = 0, sale = 0;
};

const AccountCols kCols{lDate, lKind, lPName, lPNorm, lQnt, lPrice, lDC, lValue, lMoney, lBaln, lMemo};

QString amountText(double v) { return modBasic::FormatDecNum(v, modMain::AmountDecimals, true, true); }

QString wholeText(double v)
{
    static const QLocale en(QLocale::English);
    return en.toString(std::round(v), 'f', 0);
}

// The customer condition of the period's statements. A chosen customer (or
// a selection) voids the site and kind filters, as GetCustPrev does for the
// carry-forward, so both sides of the balance come from the same customers.
QString custCond(const Options& o, SqlValues& v, bool withGroup, bool lineCharge)
{
    QString sql;
    if (!o.custCode.isEmpty()) {
        sql += QStringLiteral(" AND c.code = ?");
        v.push_back(o.custCode);
    } else if (!o.custCodes.isEmpty()) {
        sql += QStringLiteral(" AND c.code IN ") + BindList(o.custCodes, v);
    } else {
        sql += QStringLiteral(" AND c.ocode = ?");
        v.push_back(int(modMain::CurSiteCode));
        if (o.bothOnly)
            sql += QStringLiteral(" AND c.part = 2");
        if (withGroup && o.group > 0) {
            sql += QStringLiteral(" AND c.gcode = ?");
            v.push_back(o.group);
        }
    }
    if (!o.person.isEmpty()) {
        sql += lineCharge ? QStringLiteral(" AND s.charge = ?") : QStringLiteral(" AND c.charge = ?");
        v.push_back(o.person);
    }
    return sql;
}

// Rebuilds prevbaln through GetCustPrev and reads it in the customer order.
// False after a failure (reported by GetCustPrev or the record-set service).
bool loadPrev(const Options& o, bool bothOnly, bool voucherCharge, std::vector<Prev>& out)
{
    // The whole history: before the first day nothing but the opening row.
    const QString date = o.term ? o.from : QStringLiteral("1900-01-01");
    QString codes;
    if (o.custCode.isEmpty() && !o.custCodes.isEmpty()) {
        QStringList q;
        for (const QString& c : o.custCodes)
            q << SqlText::Quote(c);
        codes = QStringLiteral("IN (") + q.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (!modMain_SQL::GetCustPrev(date, o.custCode, 2, false, false, bothOnly, o.person, voucherCharge, -1, codes))
        return false;
    RecordsetPtr rs;
    const QString order = o.orderBy == 0 ? QStringLiteral(" ORDER BY ccode") : QStringLiteral(" ORDER BY compalias, compname, ccode");
    if (!modAdoDB::OpenAdoRecordset(modReport::g_oRptConn.get(), rs,
                                    QStringLiteral("SELECT ccode, compalias, baln_buy, baln_sale FROM prevbaln") + order,
                                    modAdoDB::adOpenForwardOnly, modAdoDB::adLockReadOnly, modAdoDB::adCmdText))
        return false;
    const size_t n = rs->TotalRows();
    out.reserve(n);
    for (size_t r = 0; r < n; ++r)
        out.push_back(Prev{rs->Value(r, 0), rs->Value(r, 1), VbVal(rs->Value(r, 2)), VbVal(rs->Value(r, 3))});
    modAdoDB::CloseAdoObject(rs);
    return true;
}

// Rows of a result by customer code (the customer's own code as customer
// holds it, so letter case never splits a customer), each customer's in
// the result's order. A code is folded and looked up where it changes
// from the row before, not on every row.
QHash<QString, std::vector<int>> byCustomer(const SqlResult& q, int codeCol)
{
    QHash<QString, std::vector<int>> m;
    const Recordset* rs = q.Records();
    const int n = q.RowCount();
    std::vector<int>* rows = nullptr;
    QStringView last;
    for (int i = 0; i < n; ++i) {
        const QStringView code = rs->View(size_t(i), codeCol);
        if (!rows || code != last) {
            rows = &m[code.toString().toUpper()];
            last = code;
        }
        rows->push_back(i);
    }
    return m;
}

// a < b, b < a or equal, of two codes upper-cased and compared by their
// code units (as QString::toUpper and compare give it), without copies
// where both are plain ASCII.
int compareUpper(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.toString().toUpper().compare(b.toString().toUpper());
        if (x >= u'a' && x <= u'z')
            x -= 0x20;
        if (y >= u'a' && y <= u'z')
            y -= 0x20;
        if (x != y)
            return x < y ? -1 : 1;
    }
    for (QStringView rest : {a.mid(n), b.mid(n)})
        for (const QChar c : rest)
            if (c.unicode() >= 0x80)
                return a.toString().toUpper().compare(b.toString().toUpper());
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A line's or a money row's keys as read: its date, its code (money's also
// as the number it is) and its side.
struct RowKey {
    QStringView date, code;
    long long number;
    int side;
};

// The rows of a result (LineSelect's or MoneySelect's columns) by customer,
// each customer's in the order `less` gives their keys. Each side's rows
// mostly come in its customer index's order: their runs are merged.
template <class Less>
QHash<QString, std::vector<int>> inOrder(const SqlResult& q, bool numberCode, Less less)
{
    QHash<QString, std::vector<int>> m = byCustomer(q, 1);
    const Recordset* rs = q.Records();
    std::vector<RowKey> keys(size_t(q.RowCount()));
    for (size_t i = 0; i < keys.size(); ++i) {
        const SqlRow r = q.Row(i);
        keys[i] = {rs->View(i, 2), rs->View(i, 3), numberCode ? r.Long(3) : 0, r.Int(0)};
    }
    for (std::vector<int>& rows : m)
        SortRuns(rows, [&](int a, int b) { return less(keys[size_t(a)], keys[size_t(b)]); });
    return m;
}

// The period's lines by customer, each customer's by day, purchases before
// sales, then code, letter case ignored as the server's collation ignores it.
QHash<QString, std::vector<int>> linesInOrder(const SqlResult& q)
{
    return inOrder(q, false, [](const RowKey& x, const RowKey& y) {
        if (const int d = x.date.compare(y.date))
            return d < 0;
        if (x.side != y.side)
            return x.side < y.side;
        return compareUpper(x.code, y.code) < 0;
    });
}

// The period's payments and receipts by customer, each customer's by day
// and number, a payment before a receipt of the same number.
QHash<QString, std::vector<int>> moneyInOrder(const SqlResult& q)
{
    return inOrder(q, true, [](const RowKey& x, const RowKey& y) {
        if (const int d = x.date.compare(y.date))
            return d < 0;
        if (x.number != y.number)
            return x.number < y.number;
        return x.side < y.side;
    });
}

// The rows of both sides' statements as one result, the purchase side's
// first: the server reads each by its own indexes and sends its rows on as
// read (it took longer over the two as one UNION ALL).
bool readBothSides(const std::function<QString(int side, SqlValues& v)>& statement, SqlResult& out, const QString& formName,
                   const QString& proc)
{
    for (int side = 0; side <= 1; ++side) {
        SqlValues v;
        const QString sql = statement(side, v);
        SqlResult part;
        if (!RunQuery(sql, v, side == 0 ? out : part, formName, proc))
            return false;
        if (side == 1) {
            RecordsetPtr all = out.TakeRecords();
            all->AppendRows(*part.Records());
            out.setRecords(std::move(all));
        }
    }
    return true;
}

// The period's sums per customer (and day or month) from the ledger engine,
// with the customers and person of the period's statements.
bool periodSums(const Options& o, LedgerEngine::SumGroup by, SqlResult& out, const QString& formName, const QString& proc)
{
    LedgerEngine::CarryQuery q;
    q.withTax = o.addVat;
    // The one customer also as the engine's own, for its constant ranges.
    q.custCode = o.custCode;
    q.custCond = custCond(o, q.custValues, false, o.chargeKind == 1);
    out = LedgerEngine::Sums(q, o.from, o.to, by);
    if (!out.Ok()) {
        out.Report(proc, ErrObjKind::Form, formName);
        return false;
    }
    return true;
}

// A sum's column: 0 purchases, 1 payments, 2 sales, 3 receipts.
int kindOf(const SqlRow& r) { return r.Int(3) * 2 + (r.Int(4) != 0 ? 0 : 1); }
}

QString SummaryText(double prev, double buy, double pay, double payDc, double sale, double recv, double recvDc)
{
    QString t = QStringLiteral("이월: ") + amountText(prev) + QStringLiteral("   매입: ") + amountText(buy) +
                QStringLiteral("   출금: ") + amountText(pay);
    if (payDc != 0)
        t += QStringLiteral("(DC:") + amountText(payDc) + QLatin1Char(')');
    t += QStringLiteral("   매출: ") + amountText(sale) + QStringLiteral("   입금: ") + amountText(recv);
    if (recvDc != 0)
        t += QStringLiteral("(DC:") + amountText(recvDc) + QLatin1Char(')');
    return t;
}

QString SummaryText(double prev, const Running& r)
{
    return SummaryText(prev, r.buy, r.pay, r.payDc, r.sale, r.recv, r.recvDc);
}

QString MoneyKindText(int type, double amount, double dc, double usepoint)
{
    if (amount == 0 && dc != 0)
        return QStringLiteral("할인");
    if (usepoint != 0)
        return amount == 0 && dc == 0 ? QStringLiteral("포인트") : modBasic::GetPayKindName(type) + QStringLiteral("+포인트");
    return modBasic::GetPayKindName(type);
}

// ---------------------------------------------------------------------------
// Designs

void DesignLedger(fpSpread* sp)
{
    const std::vector<Column> cols = Columns({HeadColumns(), LineColumns(), MoneyColumns(),
                                              {
                                                  {QStringLiteral("비고"), 7.75},
                                                  {QStringLiteral("대표자명"), 8, Cell::Text, true},
                                                  {QStringLiteral("전화번호"), 8, Cell::Text, true},
                                                  {QStringLiteral("주소"), 8, Cell::Text, true},
                                              }});
    SaleRpt::Design(sp, cols, false);
    // Short of room the names give way to the balance; shorter still, the
    // customer stays in place while the grid shows it (the summaries of the
    // total rows span the columns after it, never under it).
    sp->SetKeyColumn(lBaln);
    sp->SetGiveWayColumns({{lPName, 8}, {lPNorm, 5}, {lName, 6}});
    sp->SetFrozenLead(lName);
    sp->SetMaxRows(0);
}

void FitLedgerSummaries(fpSpread* sp)
{
    const int pad = 2 * (sp->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, sp) + 1);
    const double dpi = sp->logicalDpiY() > 0 ? sp->logicalDpiY() : 96;
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        const QString label = sp->GetText(lName, r);
        if (label != QStringLiteral("[소 계]") && label != QStringLiteral("[합 계]"))
            continue;
        int width = 0;
        for (int c = lDate; c <= lMoney; ++c)
            if (!sp->IsColHidden(c))
                width += sp->columnWidth(c - 1);
        const QVariant f = sp->model()->index(r - 1, lDate - 1).data(Qt::FontRole);
        const QFontMetrics fm(f.canConvert<QFont>() ? f.value<QFont>() : sp->font());
        const QString text = sp->GetText(lDate, r);
        double height = sp->RowHeight(-1);
        if (fm.horizontalAdvance(text) + pad > width) {
            const int need = fm.boundingRect(QRect(0, 0, std::max(1, width - pad), 1 << 20), Qt::TextWordWrap, text).height();
            height = std::max(height, (need + 4) * 72.0 / dpi);
        }
        if (std::fabs(sp->RowHeight(r) - height) > 0.01)
            sp->SetRowHeight(r, height);
    }
}

void DesignSum(fpSpread* sp)
{
    const std::vector<Column> cols = {
        {QStringLiteral("코드"), 6},
        {QStringLiteral("거래처명"), 18.25},
        {QStringLiteral("매입 전기이월"), 11, Cell::Amount},
        {QStringLiteral("매입금액"), 10, Cell::Amount},
        {QStringLiteral("지급액"), 10, Cell::Amount},
        {QStringLiteral("매입잔액"), 12, Cell::Amount},
        {QStringLiteral("매출 전기이월"), 11, Cell::Amount},
        {QStringLiteral("매출금액"), 10, Cell::Amount},
        {QStringLiteral("수금액"), 10, Cell::Amount},
        {QStringLiteral("매출잔액"), 12, Cell::Amount},
        {QStringLiteral("상계잔액"), 12, Cell::Amount},
    };
    SaleRpt::Design(sp, cols, false);
    sp->SetKeyColumn(sOffset);
    for (int c : {int(sBuyBaln), int(sSaleBaln), int(sOffset)}) {
        sp->SetCol(c);
        sp->SetRow(-1);
        sp->SetFontBold(true);
    }
    sp->SetMaxRows(0);
}

void DesignDtl(fpSpread* sp)
{
    const std::vector<Column> cols = {
        {QStringLiteral("코드"), 6, Cell::Text, false, 1},
        {QStringLiteral("거래처명"), 19.62, Cell::Text, false, 2},
        {QStringLiteral("일자"), 9.75},
        {QStringLiteral("매입금액"), 12, Cell::Amount},
        {QStringLiteral("지급액"), 12, Cell::Amount},
        {QStringLiteral("매입잔액"), 13, Cell::Amount},
        {QStringLiteral("매출금액"), 12, Cell::Amount},
        {QStringLiteral("수금액"), 12, Cell::Amount},
        {QStringLiteral("매출잔액"), 13, Cell::Amount},
        {QStringLiteral("상계잔액"), 13, Cell::Amount},
    };
    SaleRpt::Design(sp, cols, false);
    sp->SetKeyColumn(dOffset);
    for (int c : {int(dBuyBaln), int(dSaleBaln), int(dOffset)}) {
        sp->SetCol(c);
        sp->SetRow(-1);
        sp->SetFontBold(true);
    }
    sp->SetMaxRows(0);
}

// ---------------------------------------------------------------------------
// The combined ledger

Result BuildLedger(fpSpread* sp, const Options& o, const QString& formName)
{
    Result res;
    if (sp->MaxCols() != kLedgerCols)
        DesignLedger(sp);
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    const QString proc = QStringLiteral("FillSheet");

    // Carry-forwards: each customer from its own latest month base.
    std::vector<Prev> prevRows;
    if (!loadPrev(o, o.custCode.isEmpty() && o.custCodes.isEmpty() && o.bothOnly, false, prevRows)) {
        res.ok = false;
        return res;
    }
    QHash<QString, const Prev*> prevOf;
    for (const Prev& p : prevRows)
        prevOf.insert(p.code.toUpper(), &p);

    // 1. Customers.
    SqlValues cv;
    QString sql = QStringLiteral("SELECT c.code, c.compname, c.compalias, c.telno1, c.ceoname, c.addr1, c.addr2"
                                 " FROM customer AS c WHERE 1 = 1") +
                  custCond(o, cv, true, false) +
                  (o.orderBy == 0 ? QStringLiteral(" ORDER BY c.code") : QStringLiteral(" ORDER BY c.compalias, c.code"));
    SqlResult custs;
    if (!RunQuery(sql, cv, custs, formName, proc)) {
        res.ok = false;
        return res;
    }

    // 2. The period's voucher lines, purchases and sales, in no order:
    // sorted on the server, the lines with their texts went through a
    // temporary table on disk. Each customer's are put in order here.
    SqlResult lines;
    if (!readBothSides(
            [&](int side, SqlValues& lv) {
                QString part = LineSelect(side);
                if (!o.classPath.isEmpty())
                    part += QStringLiteral(" INNER JOIN product_m AS p ON s.pcode = p.code INNER JOIN pclass AS pc ON p.classcode = pc.code");
                part += QStringLiteral(" WHERE 1 = 1") + TermCond(o.term, o.from, o.to, lv);
                if (!o.classPath.isEmpty()) {
                    part += QStringLiteral(" AND pc.fullpath LIKE ?");
                    lv.push_back(o.classPath + QLatin1Char('%'));
                }
                return part + custCond(o, lv, true, false);
            },
            lines, formName, proc)) {
        res.ok = false;
        return res;
    }

    // 3. Payments and receipts, put in order here as well. Offsets are
    // always read: hidden ones still move the running balance, as they move
    // the next carry-forward.
    SqlResult money;
    if (!readBothSides(
            [&](int side, SqlValues& mv) {
                const QString part = MoneySelect(side) + QStringLiteral(" WHERE 1 = 1") + TermCond(o.term, o.from, o.to, mv);
                return part + custCond(o, mv, true, false);
            },
            money, formName, proc)) {
        res.ok = false;
        return res;
    }

    const auto linesOf = linesInOrder(lines);
    const auto moneyOf = moneyInOrder(money);
    sp->SetMaxRows(3 * custs.RowCount() + lines.RowCount() + money.RowCount() + 10);
    int row = 0;
    Running grand;
    static const std::vector<int> none;
    for (const SqlRow c : custs.Rows()) {
        const QString code = c.Text(0), key = code.toUpper();
        const auto li = linesOf.constFind(key);
        const auto mi = moneyOf.constFind(key);
        const std::vector<int>& ls = li == linesOf.cend() ? none : li.value();
        const std::vector<int>& ms = mi == moneyOf.cend() ? none : mi.value();
        const bool moved = !ls.empty() || !ms.empty();
        if (o.hideIdle && !moved)
            continue;
        const Prev* p = prevOf.value(key, nullptr);
        const double carry = p ? p->sale - p->buy : 0;
        if (carry == 0 && !moved)
            continue;
        const QString name = c.Text(2), tel = c.Text(3), ceo = c.Text(4);
        const QString addr = c.Text(5) + QLatin1Char(' ') + c.Text(6);
        auto custCols = [&](int r) {
            sp->SetText(lCCode, r, code);
            sp->SetText(lName, r, name);
            sp->SetText(lCeo, r, ceo);
            sp->SetText(lTel, r, tel);
            sp->SetText(lAddr, r, addr);
        };
        ++res.customers;
        res.prev += carry;
        const LedgerEngine::Block blk =
            WriteBlock(sp, kCols, row, carry, lines, ls, money, ms, o.addVat, o.showOffset, custCols, {});
        const Running& run = blk.sums;
        if (moved) {
            ++row;
            modSpread60::InsertSubTotRows(sp, row, true, true, true, 0);
            BoldRow(sp, row);
            sp->SetText(lName, row, QStringLiteral("[소 계]"));
            sp->SetText(lDate, row, SummaryText(carry, run));
            sp->AddCellSpan(lDate, row, 9, 1);
            sp->SetCol(lDate);
            sp->SetRow(row);
            sp->SetTypeHAlign(0);
            sp->SetTypeEditMultiLine(true);
            sp->SetText(lBaln, row, run.baln);
            grand.AddSums(run);
        }
        res.baln += run.baln;
    }
    sp->SetMaxRows(row);
    modSpread60::AddGrandTotalRow(sp, lName, true, QStringLiteral("[합 계]"));
    const int t = sp->MaxRows();
    sp->SetText(lDate, t, SummaryText(res.prev, grand));
    sp->AddCellSpan(lDate, t, 9, 1);
    sp->SetCol(lDate);
    sp->SetRow(t);
    sp->SetTypeHAlign(0);
    sp->SetTypeEditMultiLine(true);
    sp->SetText(lBaln, t, res.baln);
    res.buy = grand.buy;
    res.pay = grand.pay + grand.payDc;
    res.sale = grand.sale;
    res.recv = grand.recv + grand.recvDc;
    res.rows = sp->MaxRows();
    sp->SetActiveCell(lPName, remembered >= 1 && remembered <= row ? remembered : 1);
    return res;
}

// ---------------------------------------------------------------------------
// Totals per customer

Result BuildSum(fpSpread* sp, const Options& o, const QString& formName)
{
    Result res;
    if (sp->MaxCols() != kSumCols)
        DesignSum(sp);
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    std::vector<Prev> prevRows;
    // With "실적:" the carry-forward comes from the person's own lines too.
    if (!loadPrev(o, o.bothOnly, o.chargeKind == 1 && !o.person.isEmpty(), prevRows)) {
        res.ok = false;
        return res;
    }
    SqlResult moves;
    if (!periodSums(o, LedgerEngine::SumGroup::None, moves, formName, QStringLiteral("FillSheet"))) {
        res.ok = false;
        return res;
    }
    if (prevRows.empty())
        return res;
    const auto movesOf = byCustomer(moves, 0);
    sp->SetMaxRows(int(prevRows.size()));
    int row = 0;
    for (const Prev& p : prevRows) {
        const auto it = movesOf.constFind(p.code.toUpper());
        if (p.buy == 0 && p.sale == 0 && it == movesOf.cend())
            continue;
        double m[4] = {0, 0, 0, 0};
        if (it != movesOf.cend())
            for (int i : it.value()) {
                const SqlRow r = moves.Row(size_t(i));
                m[kindOf(r)] += r.Num(5);
            }
        const double buyBaln = p.buy + m[0] - m[1], saleBaln = p.sale + m[2] - m[3];
        if (!o.zeroView && std::fabs(saleBaln - buyBaln) < 1e-9)
            continue;
        ++row;
        sp->SetText(sCode, row, p.code);
        sp->SetText(sName, row, p.name);
        sp->SetText(sBuyPrev, row, p.buy);
        sp->SetText(sSalePrev, row, p.sale);
        if (it != movesOf.cend()) {
            for (int i : it.value()) {
                const SqlRow r = moves.Row(size_t(i));
                static const int cols[4] = {sBuy, sPay, sSale, sRecv};
                sp->SetText(cols[kindOf(r)], row, m[kindOf(r)]);
            }
        }
        ++res.customers;
        res.prev += p.sale - p.buy;
        res.baln += saleBaln - buyBaln;
        res.buy += m[0];
        res.pay += m[1];
        res.sale += m[2];
        res.recv += m[3];
    }
    sp->SetMaxRows(row);
    if (row > 0)
        sp->SetActiveCell(sName, remembered >= 1 && remembered <= row ? remembered : 1);
    modSpread60::AddGrandTotalRow(sp, sCode, true, QStringLiteral("[합 계]"));
    for (int c : {int(sBuyPrev), int(sBuy), int(sPay), int(sSalePrev), int(sSale), int(sRecv)})
        modSpread60::SetColSumFormula(sp, c, true);
    const int t = sp->MaxRows();
    sp->SetText(sName, t, QStringLiteral("이월상계액: ") + wholeText(res.prev));
    sp->SetCol(sName);
    sp->SetRow(t);
    sp->SetTypeHAlign(1);
    for (int r = 1; r <= t; ++r) {
        sp->SetFormula(sBuyBaln, r, QStringLiteral("RC3+RC4-RC5"));
        sp->SetFormula(sSaleBaln, r, QStringLiteral("RC7+RC8-RC9"));
        sp->SetFormula(sOffset, r, QStringLiteral("RC10-RC6"));
    }
    res.rows = t;
    return res;
}

// ---------------------------------------------------------------------------
// Totals by day or month

Result BuildDtl(fpSpread* sp, const Options& o, const QString& formName)
{
    Result res;
    if (sp->MaxCols() != kDtlCols)
        DesignDtl(sp);
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    std::vector<Prev> prevRows;
    Options oo = o;
    oo.person.clear();
    if (!loadPrev(oo, o.bothOnly, false, prevRows)) {
        res.ok = false;
        return res;
    }
    SqlResult moves;
    if (!periodSums(oo, o.byMonth ? LedgerEngine::SumGroup::Month : LedgerEngine::SumGroup::Day, moves, formName,
                    QStringLiteral("Refresh_Sheet"))) {
        res.ok = false;
        return res;
    }
    if (prevRows.empty() && moves.RowCount() == 0)
        return res;
    const auto movesOf = byCustomer(moves, 0);
    sp->SetMaxRows(int(prevRows.size()) + moves.RowCount());
    int row = 0;
    double buyTotal = 0, saleTotal = 0;
    for (const Prev& p : prevRows) {
        const auto it = movesOf.constFind(p.code.toUpper());
        if (p.buy == 0 && p.sale == 0 && it == movesOf.cend())
            continue;
        double b = p.buy, s = p.sale;
        res.prev += s - b;
        ++res.customers;
        ++row;
        sp->SetText(dCode, row, p.code);
        sp->SetText(dName, row, p.name);
        sp->SetText(dDay, row, QStringLiteral("[전기이월]"));
        sp->SetText(dBuyBaln, row, b);
        sp->SetText(dSaleBaln, row, s);
        QString day;
        if (it != movesOf.cend()) {
            for (int i : it.value()) {
                const SqlRow r = moves.Row(size_t(i));
                const QString g = r.Text(2);
                if (g != day || day.isEmpty()) {
                    day = g;
                    ++row;
                    sp->SetText(dCode, row, p.code);
                    sp->SetText(dName, row, p.name);
                    sp->SetText(dDay, row, g);
                }
                const double x = r.Num(5);
                switch (kindOf(r)) {
                case 0: sp->SetText(dBuy, row, x); b += x; res.buy += x; break;
                case 1: sp->SetText(dPay, row, x); b -= x; res.pay += x; break;
                case 2: sp->SetText(dSale, row, x); s += x; res.sale += x; break;
                default: sp->SetText(dRecv, row, x); s -= x; res.recv += x; break;
                }
                sp->SetText(dBuyBaln, row, b);
                sp->SetText(dSaleBaln, row, s);
            }
        }
        buyTotal += b;
        saleTotal += s;
    }
    res.baln = saleTotal - buyTotal;
    sp->SetMaxRows(row);
    if (row > 0)
        sp->SetActiveCell(dName, remembered >= 1 && remembered <= row ? remembered : 1);
    modSpread60::AddGrandTotalRow(sp, dCode, true, QStringLiteral("[합 계]"));
    for (int c : {int(dBuy), int(dPay), int(dSale), int(dRecv)})
        modSpread60::SetColSumFormula(sp, c, true);
    int t = sp->MaxRows();
    sp->SetText(dName, t, QStringLiteral("이월상계액: ") + wholeText(res.prev));
    sp->SetCol(dName);
    sp->SetRow(t);
    sp->SetTypeHAlign(1);
    sp->SetText(dBuyBaln, t, buyTotal);
    sp->SetText(dSaleBaln, t, saleTotal);
    modSpread60::InsertSubTotal(sp, dCode, {dBuy, dPay, dSale, dRecv}, 3, dCode, dBuyBaln, 1, true, 0, false, dSaleBaln);
    t = sp->MaxRows();
    for (int r = 1; r <= t; ++r)
        sp->SetFormula(dOffset, r, QStringLiteral("RC9-RC6"));
    res.rows = t;
    return res;
}
}
