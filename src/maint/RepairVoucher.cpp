// Offsets, tax invoices without lines, note dates and sales line totals.
#include "core/db/BalanceRule.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/modMath.h"
#include "maint/FrmTool_Repair.h"
#include "maint/RepairCommon.h"

using namespace RepairCommon;

namespace {
// A relative change of a customer's figure inside the repair's transaction.
bool addToCustomer(SqlTransaction& tx, const QString& col, const QString& ccode, Fix change)
{
    // Without a change the customer row is not touched at all, so its lastmodify stays as it was.
    if (change == 0)
        return true;
    // The change is added by the server to the value it holds, so postings of other sessions to
    // the same customer are kept. `col` becomes part of the statement's text and cannot be bound:
    // pass only fixed column names.
    return tx.Execute(QStringLiteral("UPDATE customer SET %1 = %1 + ?, lastmodify = ? WHERE code = ?").arg(col),
                      {double(change) / 10000.0, NowStamp(), ccode})
        .Ok();
}

// Expects the receipt under the alias `r`. Two halves belong together by customer, date and site.
// The search and the check inside the transaction share this text, so they cannot disagree on what
// counts as an orphan.
const QString kOrphanOffset = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM payment p WHERE p.type = 7 AND p.ccode = r.ccode AND p.dealdate = r.dealdate "
    "AND p.ocode = r.ocode)");
}

// Lists the orphaned receipts first, then removes each in its own transaction, which checks the
// condition once more before deleting. It returns true on every path; the outcome is in the log
// and the reports.
bool FrmTool_Repair::rprOffSet()
{
    try {
        const FreshReads fresh;
        stepOverall();
        // Receipt halves of offsets at this site without their payment half.
        const SqlResult q = modMySQL_Func::Query(
            QStringLiteral("SELECT r.code FROM receive r WHERE r.type = 7 AND r.ocode = ? AND ") + kOrphanOffset +
                QStringLiteral(" ORDER BY r.code"),
            {int(modMain::CurSiteCode)});
        if (ReadFailed(q, "rprOffSet"))
            return true;
        if (!q.Empty())
            startCurrent(q.RowCount());
        int repaired = 0;
        for (const SqlRow& r : q.Rows()) {
            const long long code = r.Long(0);
            bool gone = false;
            // The receipt leaves together with what it took off the balance
            // and the points it saved or used.
            const SqlResult t = SqlTransaction::Run([&](SqlTransaction& tx) {
                // Reset on entry, since the body may run more than once and only its last run
                // counts.
                gone = false;
                // The two sums are what has to be undone. With amount 1000, dc 50, usepoint 100
                // and savepoint 10, the balance figure is 1150 and the point figure is 10 - 100 =
                // -90.
                const SqlResult row = tx.Query(
                    QStringLiteral("SELECT r.ccode, r.amount + r.dc + r.usepoint, r.savepoint - r.usepoint FROM receive r "
                                   "WHERE r.code = ? AND r.type = 7 AND ") + kOrphanOffset + QStringLiteral(" FOR UPDATE"),
                    {code});
                if (!row.Ok())
                    return false;
                // The payment half has been entered meanwhile, or the receipt is already gone.
                // Nothing is left to repair, which is success but not counted.
                if (row.Empty())
                    return true;
                const QString ccode = row.Row(0).Text(0);
                const SqlResult d = tx.Execute(QStringLiteral("DELETE FROM receive WHERE code = ?"), {code});
                if (!d.Ok())
                    return false;
                if (d.NoChange())
                    return true;
                gone = true;
                // The signs reverse the receipt: in the example above the balance rises by 1150,
                // and the points change by -(-90) = +90, giving back the 100 used less the 10
                // saved. If either update fails the body returns false, so the deletion does not
                // stand without them.
                return addToCustomer(tx, QStringLiteral("curn_baln_sale"), ccode, ToFix(row.Row(0).Num(1))) &&
                       addToCustomer(tx, QStringLiteral("curnpoint"), ccode, -ToFix(row.Row(0).Num(2)));
            });
            if (t.Ok() && gone)
                ++repaired;
            stepCurrent();
        }
        if (repaired > 0)
            WriteLog(QStringLiteral("[☆복구] %1건의 상계자료 오류 복구가 완료되었습니다.").arg(repaired));
        else
            WriteLog(QStringLiteral("[○정상] 모든 상계자료가 정상입니다."));
    } catch (const VbError& e) {
        ShowError(e, "rprOffSet");
    }
    return true;
}

// Tries all invoices found in one transaction and falls back to one transaction for each when that
// does not succeed.
bool FrmTool_Repair::rprTax()
{
    try {
        const FreshReads fresh;
        stepOverall();
        // The left join leaves d.code NULL exactly for invoices without a line in taxlist_d.
        const SqlResult q = modMySQL_Func::Query(QStringLiteral(
            "SELECT m.code FROM taxlist_m m LEFT JOIN taxlist_d d ON d.code = m.code WHERE d.code IS NULL "
            "GROUP BY m.code ORDER BY m.code"));
        if (ReadFailed(q, "rprTax"))
            return true;
        if (q.Empty()) {
            WriteLog(QStringLiteral("[○정상] 모든 계산서가 정상입니다."));
            return true;
        }
        startCurrent(q.RowCount());
        int repaired = 0;
        // All invoices found go in one transaction: each only while it still
        // has no line, and with it its number on the sales and purchase
        // lines. When one of them got a line meanwhile, or the batch fails,
        // they go one at a time, so that each is told on its own.
        QString marks;
        SqlValues codes;
        // Three invoices give " IN (?,?,?)" and three codes. The same text and the same values
        // serve the deletion and both updates of the batch.
        for (const SqlRow& r : q.Rows()) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            codes.emplace_back(r.Text(0));
        }
        const QString in = QStringLiteral(" IN (") + marks + QLatin1Char(')');
        // (A list longer than a statement's bound values allow goes one at a time.)
        const bool together = q.RowCount() <= 1000 && SqlTransaction::RunQuiet([&](SqlTransaction& tx) {
            const SqlResult d = tx.Execute(QStringLiteral("DELETE FROM taxlist_m WHERE code") + in +
                                               QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM taxlist_d WHERE taxlist_d.code = taxlist_m.code)"),
                                           codes);
            // Fewer deletions than codes means that at least one invoice got a line or vanished
            // since the search. The batch does not know which one, so it gives up before it clears
            // a number of an invoice that still exists.
            if (!d.Ok() || d.Affected() != (long long)codes.size())
                return false;
            // The number is cleared on both tables, as an invoice may stand on sales or on
            // purchase lines; otherwise these lines would still name an invoice that no longer
            // exists.
            return tx.Execute(QStringLiteral("UPDATE sale SET taxlistno = '' WHERE taxlistno") + in, codes).Ok() &&
                   tx.Execute(QStringLiteral("UPDATE buy SET taxlistno = '' WHERE taxlistno") + in, codes).Ok();
        }, 1).Ok();
        if (together) {
            repaired = q.RowCount();
            stepCurrent(q.RowCount());
        }
        // Runs only when the batch did not go through; after a successful batch the condition is
        // false from the start.
        for (int i = 0; !together && i < q.RowCount(); ++i) {
            const QString code = q.Row(size_t(i)).Text(0);
            const SqlResult t = SqlTransaction::Run([&](SqlTransaction& tx) {
                const SqlResult d = tx.Execute(
                    QStringLiteral("DELETE FROM taxlist_m WHERE code = ? AND NOT EXISTS "
                                   "(SELECT 1 FROM taxlist_d WHERE taxlist_d.code = ?)"),
                    {code, code});
                // An invoice that got a line in the meantime is not deleted. It ends as a failure
                // with its code in the log, and its number stays on the lines.
                if (!d.Ok() || d.NoChange())
                    return false;
                return tx.Execute(QStringLiteral("UPDATE sale SET taxlistno = '' WHERE taxlistno = ?"), {code}).Ok() &&
                       tx.Execute(QStringLiteral("UPDATE buy SET taxlistno = '' WHERE taxlistno = ?"), {code}).Ok();
            });
            if (t.Ok())
                ++repaired;
            else
                WriteLog(QStringLiteral("[※오류] 계산서복구 중 오류가 발생했습니다.(CODE:") + code + QStringLiteral(")"));
            stepCurrent();
        }
        // No all-clear is needed here, as the case without findings has already been logged and
        // left above.
        if (repaired > 0)
            WriteLog(QStringLiteral("[☆복구] %1건의 계산서 오류 복구가 완료되었습니다.").arg(repaired));
    } catch (const VbError& e) {
        ShowError(e, "rprTax");
    }
    return true;
}

// Compares each note's date with that of its voucher and corrects it with a single UPDATE per
// note, so no transaction is opened.
bool FrmTool_Repair::rprBillNote()
{
    try {
        stepOverall();
        // Each note with the first trade date of the payment (notes issued)
        // or receipt (notes received) that holds it, of the matching type.
        const QString voucher = QStringLiteral(
            "(SELECT v.dealdate FROM %1 v WHERE v.subcode = b.code AND (b.type NOT IN (1, 2, 3) OR v.type = b.type + 1) "
            "ORDER BY v.code LIMIT 1)");
        // `part` chooses the table: 0 looks in payment, anything else in receive. For types 1 to 3
        // the voucher's type must be one higher, so a note of type 2 needs a voucher of type 3;
        // notes of other types take any voucher with their code. Of several, the one with the
        // lowest code gives the date.
        const SqlResult q = modMySQL_Func::Query(
            QStringLiteral("SELECT b.code, b.dealdate, ") + voucher.arg(QStringLiteral("payment")) +
            QStringLiteral(" FROM billnote b WHERE b.part = 0 UNION ALL SELECT b.code, b.dealdate, ") +
            voucher.arg(QStringLiteral("receive")) + QStringLiteral(" FROM billnote b WHERE b.part <> 0 ORDER BY 1"));
        if (ReadFailed(q, "rprBillNote"))
            return true;
        if (!q.Empty())
            startCurrent(q.RowCount());
        int repaired = 0;
        for (const SqlRow& r : q.Rows()) {
            const QString date = r.Text(2);
            // An empty date is skipped, so that a note for which no voucher date was found keeps
            // the one it has.
            if (!date.isEmpty() && date != r.Text(1)) {
                const SqlResult u = modMySQL_Func::Execute(
                    QStringLiteral("UPDATE billnote SET dealdate = ? WHERE code = ?"), {date, r.Text(0)});
                // A failed note is reported and the loop goes on with the next. Only an update
                // that changed the row is counted.
                if (u.Failed() || u.Unknown())
                    u.Report(QStringLiteral("rprBillNote"), ErrObjKind::Form, QStringLiteral("FrmTool_Repair"));
                else if (!u.NoChange())
                    ++repaired;
            }
            stepCurrent();
        }
        if (repaired > 0)
            WriteLog(QStringLiteral("[☆복구] %1건의 어음거래일 오류 복구가 완료되었습니다.").arg(repaired));
        else
            WriteLog(QStringLiteral("[○정상] 모든 어음의 거래일자가 정상입니다."));
    } catch (const VbError& e) {
        ShowError(e, "rprBillNote");
    }
    return true;
}

// Corrects the stored total of a sales line and, in the same transaction, moves the customer's
// balance by the difference this makes.
bool FrmTool_Repair::rprErrTotal()
{
    try {
        const FreshReads fresh;
        stepOverall();
        // This search compares the unrounded sum, so it can also list lines whose total is right
        // after rounding; the transaction sorts those out.
        const SqlResult q = modMySQL_Func::Query(
            QStringLiteral("SELECT code FROM sale WHERE total <> amount + tax - dc ORDER BY code"));
        if (ReadFailed(q, "rprErrTotal"))
            return true;
        if (!q.Empty())
            startCurrent(q.RowCount());
        int repaired = 0;
        for (const SqlRow& r : q.Rows()) {
            const QString code = r.Text(0);
            bool wrote = false;
            const SqlResult t = SqlTransaction::Run([&](SqlTransaction& tx) {
                wrote = false;
                const SqlResult row = tx.Query(
                    QStringLiteral("SELECT ccode, amount + tax - dc, total, gatype FROM sale WHERE code = ? FOR UPDATE"),
                    {code});
                // A failed read returns false. A line deleted since the search returns true with
                // `wrote` still false, so it is passed over.
                if (!row.Ok() || row.Empty())
                    return row.Ok();
                const SqlRow l = row.Row(0);
                // The expected total is rounded to the set number of amount decimals. With 0
                // decimals, 1000 + 100.4 - 0 becomes 1100, and a line that already holds 1100 is
                // left alone by the comparison below.
                const double fresh = modMath::RoundNum(l.Num(1), modMain::AmountDecimals);
                const double old = l.Num(2);
                if (ToFix(fresh) == ToFix(old))
                    return true;
                if (!tx.Execute(QStringLiteral("UPDATE sale SET total = ? WHERE code = ?"), {fresh, code}).Ok())
                    return false;
                wrote = true;
                // A delivery against a provisional sale is not in the balance.
                const int gatype = l.Int(3);
                // The balance moves by the difference of what the line counted before and counts
                // now, not by the whole new total. If LineBalance takes both in full, 1000
                // corrected to 1100 adds 100; if it gives 0 for both, the change is 0 and
                // addToCustomer leaves the customer alone.
                return addToCustomer(tx, QStringLiteral("curn_baln_sale"), l.Text(0),
                                     ToFix(BalanceRule::LineBalance(fresh, gatype)) -
                                         ToFix(BalanceRule::LineBalance(old, gatype)));
            });
            // Counts only lines whose new total was written by a transaction that succeeded.
            if (t.Ok() && wrote)
                ++repaired;
            stepCurrent();
        }
        if (repaired > 0)
            WriteLog(QStringLiteral("[☆복구] %1건의 매출합계 계산오류 복구가 완료되었습니다.").arg(repaired));
        else
            WriteLog(QStringLiteral("[○정상] 모든 매출합계가 정상입니다."));
    } catch (const VbError& e) {
        ShowError(e, "rprErrTotal");
    }
    return true;
}
