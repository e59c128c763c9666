/*
 * Fills the work table billlist with the rows of a customer billing statement: balance brought
 * forward, sales, receipts and a running balance. Source data is read through modMySQL_Func and
 * LedgerEngine, while everything written goes to the separate work connection. One customer filter
 * serves all the reads, so they cover the same customers. The inserts, the removal of idle
 * customers and the balance run share one transaction on the work connection; a failure rolls them
 * back and CreateReport returns false.
 */
#include "documents/BillingData.h"

#include "core/db/BalanceRule.h"
#include "core/db/LedgerEngine.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "core/util/VbVal.h"
#include "ui/grid/modBasic.h"

namespace {
const QString kProc = QStringLiteral("CreateReport");
const QString kForm = QStringLiteral("FrmPrn_bill");
// A failure whose error report was shown where it happened.
struct Reported {};

// The customer condition on customer AS c, with its values.
QString customerFilter(const BillingQuery& q, SqlValues& v)
{
    QString w;
    if (!q.custCode.isEmpty()) {
        w = QStringLiteral("c.code = ?");
        v.push_back(q.custCode);
    } else {
        w = QStringLiteral("c.ocode = ? AND c.hidden = 0");
        v.push_back((long long)modMain::CurSiteCode);
    }
    return w + QStringLiteral(" AND c.part IN (1, 2)");
}

// May be called whether or not BEGIN was reached, since the error handler also covers the
// statements before it; the error of a ROLLBACK without a transaction is therefore swallowed.
void rollback(AdoConnection* work)
{
    try {
        work->Execute(QStringLiteral("ROLLBACK"));
    } catch (const VbError&) {
        // Nothing was begun.
    }
}

// Shows the error report itself, so callers leave by Reported or a plain return and the user does
// not see the same failure twice.
bool failed(const SqlResult& r)
{
    if (!r.Failed())
        return false;
    r.Report(kProc, ErrObjKind::Form, kForm);
    return true;
}
}

namespace BillingData {
bool CreateReport(const BillingQuery& q)
{
    // Without the work database this reports the failure.
    if (!modReport::ClearTable(QStringLiteral("billlist")))
        return false;
    AdoConnection* work = modReport::g_oRptConn.get();
    // The statement that removes idle customers looks their codes up in tmp_customer, so the table
    // has to be loaded before it.
    modMain_SQL::LoadTmpCustomer(false);
    try {
        work->Execute(QStringLiteral("UPDATE tmp_customer SET sel = 0"));

        SqlValues fv;
        const QString filter = customerFilter(q, fv);
        // Puts the filter's value between head and tail. In the statements below the filter comes
        // first and the dates after it, so the dates go in as tail; the other order would bind a
        // date to the customer condition.
        auto values = [&](SqlValues head, const SqlValues& tail = {}) {
            for (const auto& v : fv)
                head.push_back(v);
            for (const auto& v : tail)
                head.push_back(v);
            return head;
        };

        // Balance brought forward: each customer's latest month base and the
        // movements from it to the day before, by the balance rule of every report.
        LedgerEngine::CarryQuery cq;
        cq.date = q.from;
        cq.side = 1;
        if (!q.custCode.isEmpty()) {
            // one customer: the engine's seek by code
            cq.custCode = q.custCode;
            cq.custCond = QStringLiteral(" AND c.part IN (1, 2)");
        } else {
            // This filter contains a question mark, so its value must go along in custValues; the
            // condition for a single customer has none.
            cq.custCond = QStringLiteral(" AND ") + filter;
            cq.custValues = fv;
        }
        const LedgerEngine::Carries forward = LedgerEngine::CarryForward(cq);
        if (!forward.ok) {
            // BEGIN has not run yet, so there is nothing to roll back here.
            failed(forward.failure);
            return false;
        }

        // From here on a failure has to leave through an exception, so that the handlers below end
        // the transaction.
        work->Execute(QStringLiteral("BEGIN"));
        for (const LedgerEngine::Carry& c : forward.rows)
            work->Execute(QStringLiteral("INSERT INTO billlist (ccode, sdate, prebaln) VALUES (?, '[전기이월]', ?)"),
                          {c.ccode, c.Side(1)});

        // Sales of the period.
        QString saleWhere = QStringLiteral(" WHERE ") + filter +
                            QStringLiteral(" AND s.dealdate BETWEEN ? AND ? AND ") + BalanceRule::LineBalanceWhere(QStringLiteral("s")) +
                            LedgerEngine::EveryKindCond(1, QStringLiteral("s"));
        // Narrows the sales only; receipts and the balance brought forward are not affected by it.
        if (q.issuedOnly)
            saleWhere += QStringLiteral(" AND s.deallistno <> ''");
        if (!q.daily) {
            const SqlResult lines = modMySQL_Func::Query(
                QStringLiteral("SELECT s.ccode, s.dealdate, s.pname, s.pnorm, s.qnt, s.total, s.dc, p.unit, s.price, "
                               "s.prnbigo FROM sale AS s JOIN customer AS c ON c.code = s.ccode "
                               "JOIN product_m AS p ON p.code = s.pcode") +
                    saleWhere + QStringLiteral(" ORDER BY s.ccode, s.dealdate, s.code"),
                values({}, {q.from, q.to}));
            if (failed(lines))
                throw Reported{};
            // The sale column holds the amount before discount, total plus dc, because the balance
            // run takes dc off again: total 9000 with dc 1000 is stored as 10000 and 1000 and
            // raises the balance by 9000.
            for (const SqlRow& r : lines.Rows())
                work->Execute(QStringLiteral("INSERT INTO billlist (ccode, sdate, pname, qnt, sale, dc, unit, price, "
                                             "bigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {r.Text(0), r.Text(1), modBasic::MakeNameNorm(r.Text(2), r.Text(3)), r.Num(4),
                               r.Num(5) + r.Num(6), r.Num(6), r.Text(7), r.Num(8), r.Text(9)});
        } else {
            // One row per customer and day. The smallest line code of the day is fetched along
            // with the sums to supply a product name; unit, price and note have no single value
            // for a day and are not filled.
            const SqlResult days = modMySQL_Func::Query(
                QStringLiteral("SELECT s.ccode, s.dealdate, MIN(s.code), COUNT(*), SUM(s.qnt), SUM(s.total), SUM(s.dc) "
                               "FROM sale AS s JOIN customer AS c ON c.code = s.ccode") +
                    saleWhere + QStringLiteral(" GROUP BY s.ccode, s.dealdate ORDER BY s.ccode, s.dealdate"),
                values({}, {q.from, q.to}));
            if (failed(days))
                throw Reported{};
            for (const SqlRow& r : days.Rows()) {
                QString name;
                modMain_SQL::GetPnameInSale(1, r.Text(2), name);
                const int n = r.Int(3);
                // The named line is not counted among the others: three lines give the name
                // followed by " 외 2건", a single line just the name.
                if (n > 1)
                    name += QStringLiteral(" 외 ") + QString::number(n - 1) + QStringLiteral("건");
                work->Execute(QStringLiteral("INSERT INTO billlist (ccode, sdate, pname, qnt, sale, dc) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"),
                              {r.Text(0), r.Text(1), name, r.Num(4), r.Num(5) + r.Num(6), r.Num(6)});
            }
        }

        // Receipts of the period.
        const SqlResult recv = modMySQL_Func::Query(
            QStringLiteral("SELECT r.ccode, r.dealdate, r.dc, r.amount + r.usepoint FROM receive AS r "
                           "JOIN customer AS c ON c.code = r.ccode WHERE ") +
                filter + QStringLiteral(" AND r.dealdate BETWEEN ? AND ? ORDER BY r.ccode, r.dealdate, r.code"),
            values({}, {q.from, q.to}));
        // The received amount already includes the points used, while the discount stays in its
        // own column; the balance run subtracts both.
        if (failed(recv))
            throw Reported{};
        for (const SqlRow& r : recv.Rows())
            work->Execute(QStringLiteral("INSERT INTO billlist (ccode, sdate, pname, dc, recv) VALUES (?, ?, '[입금]', ?, ?)"),
                          {r.Text(0), r.Text(1), r.Num(2), r.Num(3)});

        // Customers with nothing owed and no trade in the period are left out.
        work->Execute(QStringLiteral("DELETE FROM billlist WHERE ccode IN (SELECT ccode FROM billlist GROUP BY ccode "
                                     "HAVING COUNT(*) = 1 AND SUM(prebaln) = 0) AND ccode IN (SELECT code FROM tmp_customer)"));

        // Running balance, customer by customer.
        RecordsetPtr rs = work->OpenRecordset(
            QStringLiteral("SELECT seq, ccode, sale, dc, recv, prebaln FROM billlist ORDER BY ccode, sdate, seq"));
        QString cust;
        double balance = 0;
        // The test of rs keeps a missing recordset from being read; the loop then does nothing.
        // The balance starts anew whenever the customer code changes, which works because the rows
        // are sorted by ccode first.
        for (size_t i = 0; rs && i < rs->TotalRows(); ++i) {
            const QString cc = rs->Value(i, 1);
            const double sale = VbVal(rs->Value(i, 2)), dc = VbVal(rs->Value(i, 3)), rv = VbVal(rs->Value(i, 4));
            if (cc != cust) {
                cust = cc;
                balance = VbVal(rs->Value(i, 5));
            } else if (rv == 0) {
                // A receipt that consists of a discount alone has recv 0 and comes through here
                // too; with no sale on the row it still lowers the balance by dc.
                balance += sale - dc;
            } else {
                // A receipt of 5000 with a discount of 200 lowers the balance by 5200.
                balance -= rv + dc;
            }
            work->Execute(QStringLiteral("UPDATE billlist SET baln = ? WHERE seq = ?"), {balance, VbVal(rs->Value(i, 0))});
        }
        work->Execute(QStringLiteral("COMMIT"));
        return true;
    } catch (const Reported&) {
        // The report was already shown where the query failed, so only the rollback is left to do.
        rollback(work);
        return false;
    } catch (const VbError& e) {
        // Rolls back before the report is shown, so the transaction is not held open while the
        // user reads it.
        rollback(work);
        ErrorReport::Show(e, kProc, ErrObjKind::Form, kForm);
        return false;
    }
}
}
