/*
 * Builds the ledger of one customer in two stages, with the work table salerecv between them.
 * CreateReport fills salerecv through the report connection with an opening row per block, the
 * period's voucher lines and its money rows, then writes a running balance into them in date
 * order. Display calls it first, reads the table back joined to tmp_customer, writes the grid, and
 * adds the grand total and subtotals. A block is the customer, or with byConst the customer and a
 * construction site, kept as gcode. The text "[전기이월]" in dealdate marks an opening row in both
 * stages.
 */
#include "reports/LedgerOld.h"
#include "core/db/BalanceRule.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QHash>
#include <QLocale>
#include <cmath>

using namespace Ledger;

namespace LedgerOld {
namespace {
// Stands in dealdate in place of a date. "[" sorts behind the digits, so a plain sort would put
// the opening row last; the CASE in both ORDER BY clauses brings it to the front. Those clauses
// spell the text out again, so a change here must be made there too.
const QString kOpen = QStringLiteral("[전기이월]");
const QString kForm = QStringLiteral("FrmRPT_ledger");

// Turns a failed query into a VbError, so that the one catch in CreateReport reports it and the
// commit there is not reached. An error number of 0 is replaced by 91.
SqlResult readOrRaise(const QString& sql, const SqlValues& v)
{
    SqlResult q = modMySQL_Func::Query(sql, v);
    if (!q.Ok())
        throw VbError(q.ErrorNumber() ? q.ErrorNumber() : 91, kForm, q.ErrorText());
    return q;
}

// The conditions every shared query of one run carries.
struct Conds {
    // A reference, not a copy: the Options must outlive the Conds. CreateReport keeps both within
    // one call.
    const Options& o;
    // True when the person in charge is looked up on the site (t.charge) rather than on the
    // customer (c.charge). A query that uses cust() while this is set must have constrt joined as
    // t.
    bool constCharge;
    // Customer and person; `t` is constrt joined on the row's site.
    QString cust(SqlValues& v) const
    {
        // Appends its values to v as it writes the placeholders, one for the customer and a second
        // when a person is given. The call must therefore come where its text stands in the
        // statement: values for earlier placeholders are pushed before it, those for later ones
        // after it.
        QString s = QStringLiteral(" AND c.code = ?");
        v.push_back(o.custCode);
        if (!o.charge.isEmpty()) {
            s += constCharge ? QStringLiteral(" AND t.charge = ?") : QStringLiteral(" AND c.charge = ?");
            v.push_back(o.charge);
        }
        return s;
    }
    // The site number is an int written straight into the text, so it adds no placeholder and may
    // stand anywhere after the bound conditions.
    QString site() const { return o.siteCode > 0 ? QStringLiteral(" AND s.gcode = %1").arg(o.siteCode) : QString(); }
    // Used by the line queries alone; the money queries do not add it. The statement number counts
    // for sales only, the tax-invoice number in both modes.
    QString issued() const
    {
        QString s;
        if (o.draftOnly && o.busiMode == 1)
            s += QStringLiteral(" AND s.deallistno <> ''");
        if (o.taxOnly)
            s += QStringLiteral(" AND s.taxlistno <> ''");
        return s;
    }
    // An inner join: with constCharge, lines and money whose gcode matches no site drop out of the
    // result.
    QString join() const { return constCharge ? QStringLiteral(" INNER JOIN constrt AS t ON s.gcode = t.code") : QString(); }
    // The constant 0 puts the movements of all sites into one block, matching the gcode 0 of the
    // customer's opening row.
    QString gcode() const { return o.byConst ? QStringLiteral("s.gcode") : QStringLiteral("0"); }
};

// Shared by the opening, line and money rows, which bind the same 21 values by position; a column
// added here has to be added in all three places. seq is not bound, so the table itself numbers
// the rows, and later sorting relies on that.
const QString kInsert = QStringLiteral(
    "INSERT INTO salerecv (ccode, dealdate, pname, pnorm, qnt, weight, price, suply, vat, dc, tot, recv, baln, bigo,"
    " gcode, gatype, box, pcode, sprice, pcode2, bcode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

// Refills salerecv and returns the grand carry-forward and closing balance. The steps depend on
// their order: opening rows, earlier movements added to them, lines, money, removal of idle
// blocks, running balance. The two sums mean something only when true is returned.
bool CreateReport(const Options& o, double& prevSum, double& balnSum)
{
    prevSum = balnSum = 0;
    if (!modReport::g_oRptConn || modReport::g_oRptConn->State() != AdoConnection::StateOpen) {
        ErrorReport::Show(91, QStringLiteral("Object variable not set"), QStringLiteral("CreateReport"), ErrObjKind::Form, kForm);
        return false;
    }
    AdoConnection& w = *modReport::g_oRptConn;
    try {
        // Without a period there is no day before it; the zero date then switches off the step for
        // earlier movements, and all movements are listed as lines instead.
        const QString prevDay = o.term ? modMain_SQL::DayBefore(o.from) : QStringLiteral("0000-00-00");
        if (!modReport::ClearTable(QStringLiteral("salerecv")))
            return false;
        // Display takes names, telephone and address from tmp_customer by an inner join, so a
        // customer absent from it would not appear in the grid.
        modMain_SQL::LoadTmpCustomer(true);
        const Conds k{o, !o.charge.isEmpty() && o.specialBiz == 2 && o.byConst};
        const QString lineTable = BalanceRule::LineTable(o.busiMode), moneyTable = BalanceRule::MoneyTable(o.busiMode);
        const QString word = o.busiMode == 0 ? QStringLiteral("출금") : QStringLiteral("입금");
        // Opened after the table is cleared and committed as the last step; an exception on the
        // way leaves the block without the commit.
        WorkBatch batch(w);

        // Opening rows, and the first day the earlier movements count from.
        QString from = QStringLiteral("0000-00-00");
        {
            SqlValues v;
            QString sql;
            const QString baseCol = BalanceRule::BaseBalanceColumn(o.busiMode);
            // By site, the site blocks open at 0 and collect their movements from the zero date
            // on, since from keeps its first value in this branch.
            if (o.byConst) {
                sql = QStringLiteral("SELECT c.code, 0 AS baln, t.code AS gcode FROM customer AS c INNER JOIN constrt AS t ON c.code = t.ccode"
                                     " WHERE 1 = 1") + k.cust(v);
                // This second part opens the gcode 0 block, for movements without a site, with the
                // customer's first base. It is left out with constCharge because its condition
                // would name t, which is not joined here.
                if (!k.constCharge)
                    sql += QStringLiteral(" UNION ALL SELECT c.code, b.") + baseCol +
                           QStringLiteral(", 0 FROM customer AS c INNER JOIN cust_base AS b ON c.code = b.ccode"
                                          " WHERE b.yyyymm = '000000'") + k.cust(v);
            } else {
                // The customer's own latest month base not after the period's month.
                const QString month = o.term ? modMain_SQL::MonthOfDate(o.from) : QStringLiteral("000000");
                const SqlResult bm = readOrRaise(
                    QStringLiteral("SELECT MAX(yyyymm) FROM cust_base WHERE ccode = ? AND yyyymm <= ?"), {o.custCode, month});
                const QString m = bm.Value();
                from = modMain_SQL::BaseStartDay(m.isEmpty() ? QStringLiteral("000000") : m);
                sql = QStringLiteral("SELECT c.code, b.") + baseCol +
                      QStringLiteral(" AS baln, 0 AS gcode FROM customer AS c INNER JOIN cust_base AS b ON c.code = b.ccode WHERE b.yyyymm = ?");
                // Pushed before cust() runs, because the month's placeholder stands first in the
                // WHERE.
                v.push_back(m);
                sql += k.cust(v);
            }
            const SqlResult q = readOrRaise(sql, v);
            // The balance goes into baln while tot and recv stay 0, so the opening row adds
            // nothing to the column sums.
            for (const SqlRow& r : q.Rows())
                w.Execute(kInsert, {r.Text(0), kOpen, QString(), QString(), 0, 0, 0, 0, 0, 0, 0, 0, r.Num(1), QString(),
                                    r.Int(2), 0, 0, QString(), 0, QString(), QString()});
        }
        // Earlier movements into the opening rows.
        if (prevDay != QLatin1String("0000-00-00")) {
            SqlValues v{from, prevDay};
            QString sql = QStringLiteral("SELECT s.ccode, ") + k.gcode() + QStringLiteral(" AS gcode, SUM(s.total) AS sumtot FROM ") + lineTable +
                          QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code") + k.join() +
                          QStringLiteral(" WHERE s.dealdate BETWEEN ? AND ? AND ") +
                          BalanceRule::LineBalanceWhere(QStringLiteral("s")) + k.issued() + k.cust(v) + k.site() +
                          QStringLiteral(" GROUP BY s.ccode") + (o.byConst ? QStringLiteral(", s.gcode") : QString());
            v.push_back(from);
            v.push_back(prevDay);
            // Money is negated so that both halves can simply be added. UNION ALL matters: a line
            // sum of -100 and a money sum of +100 turned to -100 would be equal rows, and a plain
            // UNION would keep just one of them.
            sql += QStringLiteral(" UNION ALL SELECT s.ccode, ") + k.gcode() + QStringLiteral(" AS gcode, -SUM(") +
                   BalanceRule::MoneyBalanceSql(QStringLiteral("s")) + QStringLiteral(") FROM ") + moneyTable +
                   QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code") + k.join() +
                   QStringLiteral(" WHERE s.dealdate BETWEEN ? AND ?") + k.cust(v) + k.site() + QStringLiteral(" GROUP BY s.ccode") +
                   (o.byConst ? QStringLiteral(", s.gcode") : QString());
            const SqlResult q = readOrRaise(sql, v);
            for (const SqlRow& r : q.Rows())
                if (!r.Text(2).isEmpty())
                    w.Execute(QStringLiteral("UPDATE salerecv SET baln = baln + ? WHERE ccode = ? AND gcode = ? AND dealdate = ?"),
                              {r.Num(2), r.Text(0), r.Int(1), kOpen});
        }
        // Lines of the period by the summarising kind.
        {
            SqlValues v;
            QString cond = QStringLiteral(" WHERE 1 = 1");
            if (o.term) {
                cond += QStringLiteral(" AND s.dealdate BETWEEN ? AND ?");
                v.push_back(o.from);
                v.push_back(o.to);
            }
            cond += k.issued();
            // Detail lists the lines with their gatype and leaves it to LineBalance, in the
            // running balance, to decide what counts. The summarised kinds store gatype 0, so the
            // rule has to be applied here, before the lines are added together.
            if (o.sumType != Detail)
                cond += QStringLiteral(" AND ") + BalanceRule::LineBalanceWhere(QStringLiteral("s"));
            cond += k.cust(v) + k.site();
            const QString g = k.gcode();
            const QString siteGroup = o.byConst ? QStringLiteral(", s.gcode") : QString();
            QString sql;
            // The three SELECTs return the same 19 columns in the same order, with 0 or '' as
            // fillers, because the insert below reads them by index.
            if (o.sumType == Detail) {
                // The site condition for product_d belongs to the ON clause; in the WHERE it would
                // drop lines that have no price row for the current site.
                sql = QStringLiteral("SELECT s.ccode, s.dealdate, s.pname, s.pnorm, s.qnt, s.weight, s.price, s.amount, s.tax,"
                                     " s.dc, s.total, s.prnbigo, ") + g +
                      QStringLiteral(" AS gcode, s.gatype, p.packqnt, s.pcode, ") +
                      (o.specialBiz == 3 ? QStringLiteral("pd.saleprice") : QStringLiteral("0 AS saleprice")) +
                      QStringLiteral(", p.code2, p.bcode FROM ") + lineTable +
                      QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code LEFT JOIN product_m AS p ON s.pcode = p.code") +
                      (o.specialBiz == 3 ? QStringLiteral(" LEFT JOIN product_d AS pd ON pd.pcode = s.pcode AND pd.ocode = %1").arg(o.curSite)
                                         : QString()) +
                      k.join() + cond + QStringLiteral(" ORDER BY s.ccode, s.dealdate, s.code");
            } else if (o.sumType == ByProduct) {
                // The price is part of the grouping: 10 pieces at 100 and 5 at 120 of one product
                // on one day stay two rows.
                sql = QStringLiteral("SELECT s.ccode, s.dealdate, s.pname, s.pnorm, SUM(s.qnt), SUM(s.weight), s.price,"
                                     " SUM(s.amount), SUM(s.tax), SUM(s.dc), SUM(s.total), '' AS prnbigo, ") + g +
                      QStringLiteral(" AS gcode, 0 AS gatype, p.packqnt, s.pcode, 0 AS saleprice, p.code2, p.bcode FROM ") + lineTable +
                      QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code LEFT JOIN product_m AS p ON s.pcode = p.code") +
                      k.join() + cond +
                      QStringLiteral(" GROUP BY s.ccode, s.dealdate, s.pcode, p.code2, p.bcode, s.pname, s.pnorm, s.price, p.packqnt") +
                      siteGroup + QStringLiteral(" ORDER BY s.ccode, s.dealdate, s.pname, s.pnorm, s.price");
            } else {
                // By month the date is cut to "2024-03". As a shorter text it sorts before
                // "2024-03-05", so the month's line comes ahead of that month's money rows.
                const QString day = o.sumType == ByMonth ? QStringLiteral("LEFT(s.dealdate, 7)") : QStringLiteral("s.dealdate");
                sql = QStringLiteral("SELECT s.ccode, ") + day +
                      QStringLiteral(" AS dd, '전체' AS pname, '' AS pnorm, SUM(s.qnt), SUM(s.weight), 0 AS price, SUM(s.amount),"
                                     " SUM(s.tax), SUM(s.dc), SUM(s.total), '' AS prnbigo, ") + g +
                      QStringLiteral(" AS gcode, 0 AS gatype, 0 AS packqnt, '' AS pcode, 0 AS saleprice, '' AS code2, '' AS bcode FROM ") + lineTable +
                      QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code") + k.join() + cond +
                      QStringLiteral(" GROUP BY s.ccode, dd") + siteGroup + QStringLiteral(" ORDER BY s.ccode, dd");
            }
            const SqlResult q = readOrRaise(sql, v);
            for (const SqlRow& r : q.Rows()) {
                // The test on the pack quantity keeps Boxes from being called with 0, which the
                // day and month kinds always deliver. 25 pieces in packs of 10 count as 2 boxes.
                const double box = o.useBox && r.Num(14) > 0 ? Ledger::Boxes(r.Num(4), r.Num(14)) : 0;
                w.Execute(kInsert, {r.Text(0), r.Text(1), r.Text(2), r.Text(3), r.Num(4), r.Num(5), r.Num(6), r.Num(7),
                                    r.Num(8), r.Num(9), r.Num(10), 0, 0, r.Text(11), r.Int(12), r.Int(13), box, r.Text(15),
                                    r.Num(16), r.Text(17), r.Text(18)});
            }
        }
        // Money rows.
        {
            // Inserted after the lines on purpose of order: rows of one date are sorted by seq, so
            // money follows the vouchers of the same day.
            SqlValues v;
            QString sql = QStringLiteral("SELECT s.ccode, s.dealdate, s.type, s.amount, s.dc, s.usepoint, s.submemo, s.bigo, ") +
                          k.gcode() + QStringLiteral(" AS gcode FROM ") + moneyTable +
                          QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code") + k.join() +
                          QStringLiteral(" WHERE 1 = 1");
            if (o.term) {
                sql += QStringLiteral(" AND s.dealdate BETWEEN ? AND ?");
                v.push_back(o.from);
                v.push_back(o.to);
            }
            sql += k.cust(v) + k.site() + QStringLiteral(" ORDER BY s.dealdate, s.code");
            const SqlResult q = readOrRaise(sql, v);
            for (const SqlRow& r : q.Rows()) {
                const double amount = r.Num(3), dc = r.Num(4), point = r.Num(5);
                // The full effect on the balance goes negated into tot, while recv holds what the
                // money column shows. If all is 100 for 90 paid and 10 discount, tot is -100 and
                // recv is 90 with dc 10; with dcInMoney recv is 100 and dc is 0, so the discount
                // is not shown twice.
                const double all = BalanceRule::MoneyBalance(amount, dc, point);
                w.Execute(kInsert, {r.Text(0), r.Text(1), Ledger::MoneyLineName(word, r.Int(2), amount, dc, point), r.Text(6),
                                    0, 0, 0, 0, 0, o.dcInMoney ? 0.0 : dc, -all, o.dcInMoney ? all : amount + point, 0,
                                    r.Text(7), r.Int(8), 0, 0, QString(), 0, QString(), QString()});
            }
        }
        // Groups of an opening row alone: dropped when the balance is 0, or
        // always when idle customers are hidden.
        w.Execute(QStringLiteral("DELETE FROM salerecv WHERE dealdate = ?") +
                      (o.hideIdle ? QString() : QStringLiteral(" AND baln = 0")) +
                      QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM salerecv AS r WHERE r.ccode = salerecv.ccode"
                                     " AND r.gcode = salerecv.gcode AND r.seq <> salerecv.seq)"),
                  {kOpen});
        // The running balance.
        RecordsetPtr rs = w.OpenRecordset(QStringLiteral(
            "SELECT seq, ccode, gcode, dealdate, tot, gatype, baln FROM salerecv"
            " ORDER BY ccode, gcode, CASE WHEN dealdate = '[전기이월]' THEN 0 ELSE 1 END, dealdate, seq"));
        // The separator keeps customer and site apart: "1" with "23" and "12" with "3" would
        // otherwise give the same key.
        QString lastKey;
        bool first = true;
        double run = 0;
        // Runs after the idle blocks are deleted, so they do not enter the sums. The balance is
        // carried in run and not read back from the rows being updated.
        while (!rs->Eof()) {
            const QString key = rs->Fields(1) + QChar(0x1f) + rs->Fields(2);
            // A new key closes the block before it, whose last balance goes into balnSum, and
            // starts from the stored baln of its first row. That row is not rewritten.
            if (first || key != lastKey) {
                if (!first)
                    balnSum += run;
                first = false;
                lastKey = key;
                run = VbVal(rs->Fields(6));
                prevSum += run;
            } else {
                // For an opening of 1000 and counted amounts of 500 and -300 the rows get 1500 and
                // 1200.
                run += BalanceRule::LineBalance(VbVal(rs->Fields(4)), int(VbVal(rs->Fields(5))));
                w.Execute(QStringLiteral("UPDATE salerecv SET baln = ? WHERE seq = ?"), {run, rs->Fields(0).toLongLong()});
            }
            rs->MoveNext();
        }
        // The loop adds a block when the next one begins, so the final block is added here. Blocks
        // closing at 1200 and 800 give 2000.
        if (!first)
            balnSum += run;
        batch.commit();
        return true;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("CreateReport"), ErrObjKind::Form, kForm);
        return false;
    }
}

// Fills the grid from salerecv. On a failure ok is false and the grid stays empty; a ledger
// without rows returns ok with rows 0.
Result Display(fpSpread* sp, const Options& o)
{
    Result res;
    // The caller's redraw state is remembered and restored on each way out, so a caller that has
    // already switched drawing off keeps it off.
    const bool redraw = sp->ReDraw();
    sp->SetReDraw(false);
    // Read before the rows are removed, to put the cursor back on the same row number afterwards.
    const int lastActive = sp->ActiveRow();
    sp->SetMaxRows(0);
    double prevSum = 0, balnSum = 0;
    if (!CreateReport(o, prevSum, balnSum)) {
        res.ok = false;
        sp->SetReDraw(redraw);
        return res;
    }
    RecordsetPtr rs;
    try {
        rs = modReport::g_oRptConn->OpenRecordset(
            QStringLiteral("SELECT s.ccode, c.name, c.tel, c.fax, c.ceoname, c.addr1, c.addr2, s.bigo, s.dealdate, s.pcode,"
                           " s.pcode2, s.bcode, s.pname, s.pnorm, s.qnt, s.weight, s.price, s.suply, s.vat, s.dc, s.tot,"
                           " s.recv, s.baln, s.gcode, s.gatype, s.box, s.sprice FROM salerecv AS s"
                           " INNER JOIN tmp_customer AS c ON s.ccode = c.code ORDER BY ") +
            (o.orderBy == 1 ? QStringLiteral("c.alias, s.ccode") : QStringLiteral("s.ccode")) +
            QStringLiteral(", s.gcode, CASE WHEN s.dealdate = '[전기이월]' THEN 0 ELSE 1 END, s.dealdate, s.seq"));
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("Refresh_Sheet222"), ErrObjKind::Form, kForm);
        res.ok = false;
        sp->SetReDraw(redraw);
        return res;
    }
    const int n = int(rs->TotalRows());
    if (n == 0) {
        sp->SetReDraw(redraw);
        return res;
    }
    // The row count is set up front from the recordset; the total rows are added later and raise
    // it further.
    sp->SetMaxRows(n);
    QHash<int, QString> sites;
    if (o.byConst) {
        const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code, constname FROM constrt WHERE ccode = ?"), {o.custCode});
        for (const SqlRow& r : q.Rows())
            sites.insert(r.Int(0), r.Text(1));
    }
    QString lastKey;
    for (int row = 1; !rs->Eof(); ++row, rs->MoveNext()) {
        const QString date = rs->Fields(8);
        const QString key = rs->Fields(0) + rs->Fields(23);
        sp->SetText(cCCode, row, rs->Fields(0));
        sp->SetText(cName, row, rs->Fields(1));
        sp->SetText(cKey, row, key);
        // "2024-03-15" becomes "2024-03" for the month subtotal; the opening text is kept whole.
        sp->SetText(cMonth, row, date.startsWith(QLatin1Char('[')) ? date : date.left(7));
        sp->SetText(cDate, row, date);
        // The first row of a block is treated as the opening row: it gets its own colour and, by
        // site, the site's name across two cells, but no product or amount.
        if (row == 1 || key != lastKey) {
            if (o.byConst) {
                sp->SetText(cPName, row, sites.value(int(VbVal(rs->Fields(23)))));
                sp->AddCellSpan(cPName, row, 2, 1);
            }
            sp->SetCol(-1);
            sp->SetRow(row);
            sp->SetForeColor(fpSpread::RGB(0, 80, 250));
        } else {
            sp->SetText(cPCode, row, rs->Fields(9));
            sp->SetText(cPCode2, row, rs->Fields(10).isEmpty() ? QStringLiteral(" ") : rs->Fields(10));
            sp->SetText(cBCode, row, rs->Fields(11).isEmpty() ? QStringLiteral(" ") : rs->Fields(11));
            sp->SetText(cPName, row, rs->Fields(12));
            sp->SetText(cPNorm, row, rs->Fields(13));
            sp->SetText(cDC, row, VbVal(rs->Fields(19)));
            const double recv = VbVal(rs->Fields(21));
            sp->SetText(cMoney, row, recv);
            // A row with money received or paid. Since tot is the negated effect on the balance,
            // recv + tot leaves the part the money column does not show: 90 - 100 = -10 for a
            // discount of 10, and 0 when the discount is included in recv.
            if (recv != 0) {
                sp->SetCol(-1);
                sp->SetRow(row);
                sp->SetForeColor(fpSpread::RGB(250, 80, 0));
                sp->SetText(cTotal, row, recv + VbVal(rs->Fields(20)));
            } else {
                // Rows with recv 0 come here, which includes a money row made up of a discount
                // alone; its negative tot then appears in the total column.
                sp->SetText(cQnt, row, VbVal(rs->Fields(14)));
                if (o.specialBiz == 3)
                    sp->SetText(cListPrice, row, VbVal(rs->Fields(26)));
                if (VbVal(rs->Fields(25)) != 0)
                    sp->SetText(cBox, row, VbVal(rs->Fields(25)));
                sp->SetText(cPrice, row, VbVal(rs->Fields(16)));
                sp->SetText(cSupply, row, VbVal(rs->Fields(17)));
                sp->SetText(cTax, row, VbVal(rs->Fields(18)));
                sp->SetText(cTotal, row, VbVal(rs->Fields(20)));
            }
        }
        lastKey = key;
        sp->SetText(cBaln, row, VbVal(rs->Fields(22)));
        sp->SetText(cMemo, row, rs->Fields(7).isEmpty() ? QStringLiteral(" ") : rs->Fields(7));
        sp->SetText(cCeo, row, rs->Fields(4));
        sp->SetText(cTel, row, rs->Fields(2));
        sp->SetText(cFax, row, rs->Fields(3));
        sp->SetText(cAddr, row, rs->Fields(5) + QLatin1Char(' ') + rs->Fields(6));
        const int gatype = int(VbVal(rs->Fields(24)));
        // Opening, money and summarised rows carry gatype 0, so marks can appear on detail lines
        // only.
        if (gatype > 0)
            modMain::MarkGaTypeCells2(sp, row, gatype, cQnt, {cSupply, cTax, cTotal});
    }
    // n counts the data rows before any totals are inserted; an old position outside them falls
    // back to row 1.
    sp->SetActiveCell(cPName, lastActive >= 1 && lastActive <= n ? lastActive : 1);

    // The grand total, then the subtotals above it.
    std::vector<int> sumCols{cQnt, cWeight, cSupply, cTax, cDC, cTotal, cMoney};
    std::vector<int> totalCols = sumCols;
    if (o.memoSum)
        totalCols.push_back(cMemo);
    if (o.useBox)
        totalCols.push_back(cBox);
    // Added while the grid holds data rows alone; it remains the last row through all later
    // inserts, which the code below relies on.
    modSpread60::AddGrandTotalRow(sp, cName, true, QStringLiteral("[합 계]"), fpSpread::RGB(224, 240, 224));
    for (int c : totalCols)
        modSpread60::SetColSumFormula(sp, c, true);
    static const QLocale en(QLocale::English);
    // Shown in whole units with grouped digits: 1234567.4 reads "1,234,567".
    sp->SetText(cPName, sp->MaxRows(), QStringLiteral("이월: ") + en.toString(std::round(prevSum), 'f', 0));
    // The closing balance comes from CreateReport and is written as a value instead of a column
    // formula.
    sp->SetText(cBaln, sp->MaxRows(), balnSum);
    if (o.useBox)
        sumCols.push_back(cBox);
    if (o.memoSum)
        sumCols.push_back(cMemo);
    // Index of the last column in sumCols, not their number: 6 for the seven basic columns, 8 with
    // boxes and memo. It must be taken after the optional columns are pushed.
    const int last = int(sumCols.size()) - 1;
    // Subtotals go in from the finest level outwards. A level that would repeat single rows is
    // skipped: day totals for the day and month kinds, month totals for the month kind.
    if (o.byConst) {
        modSpread60::InsertSubTotal(sp, cKey, sumCols, last, cDate, cCCode, 1, true, 0, false, cName, false, 0, true,
                                    false, 0, QStringLiteral("[공사계]"));
    } else {
        if (o.sumType <= ByProduct)
            modSpread60::InsertSubTotal(sp, cDate, sumCols, last, cPName, 0, 1, true, 0, true, 0, false, cCCode, false,
                                        false, cDate, QStringLiteral("[일 계]"));
        if (o.sumType <= ByDay)
            modSpread60::InsertSubTotal(sp, cMonth, sumCols, last, cDate, 0, 1, true, 0, true, 0, false, cCCode, true,
                                        false, cDate, QStringLiteral("[월 계]"));
        modSpread60::InsertSubTotal(sp, cCCode, sumCols, last, cDate, cCCode, 1, true, 0, false, cName, false, 0, true,
                                    false, 0, QStringLiteral("[소 계]"), 1);
    }
    const int total = sp->MaxRows();
    if (o.hideLineBaln) {
        // Blanks the balance on dated rows only. The opening row starts with "[" and keeps its
        // figure, as do the subtotals and, through r < total, the grand total.
        for (int r = 1; r < total; ++r) {
            const QString d = sp->GetText(cDate, r);
            if (!modSpread60::IsSubTotRow(sp, r) && !d.isEmpty() && d[0].isDigit())
                sp->SetText(cBaln, r, QString());
        }
    }
    if (o.blankDay && o.sumType <= ByProduct) {
        // Only dates and month totals take part in the comparison, so no blank row is put next to
        // an opening row.
        auto dated = [](const QString& d) { return (!d.isEmpty() && d[0].isDigit()) || d == QStringLiteral("[월 계]"); };
        // The limit is read again on each pass because the loop adds rows; the grand total is
        // never the row compared with the one above it.
        for (int r = 2; r < sp->MaxRows(); ++r) {
            const QString a = sp->GetText(cDate, r - 1), b = sp->GetText(cDate, r);
            if (a != b && dated(a) && dated(b)) {
                // The grid grows first, so that the rows pushed down, the grand total among them,
                // have room.
                sp->SetMaxRows(sp->MaxRows() + 1);
                sp->InsertRows(r, 1);
                // The blank row takes over customer, key and month from the row above and so stays
                // within its block.
                for (int c = cCCode; c <= cMonth; ++c)
                    sp->SetText(c, r, sp->GetText(c, r - 1));
                sp->AddCellSpan(cDate, r, kColCount - cDate + 1, 1);
                // Steps past the inserted row. A blank put in at 5 moves the old row 5 to 6; the
                // next pass compares 6 with 7 and does not meet the empty date.
                ++r;
            }
        }
    }
    res.rows = sp->MaxRows();
    res.prev = prevSum;
    res.baln = balnSum;
    // The grand total is still the last row after all inserts, so the nine figures are read back
    // from its cells, in the order of kSumCols.
    const int g = sp->MaxRows();
    for (int i = 0; i < 9; ++i)
        res.sums[i] = VbVal(sp->GetText(kSumCols[i], g));
    sp->SetReDraw(redraw);
    return res;
}
}
