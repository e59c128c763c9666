/*
 * Writes order headers to ordbook_m and their lines to ordbook_d, and decides whether a line or an
 * order may still be deleted. A parent line carries its own seq in parentseq while a child line
 * carries its parent's, so sums over child lines leave out the row whose seq is the parent's. Line
 * edits compare the caller's ShownRow and write in one transaction; changing a child's quantity or
 * deleting it also brings the parent's delqnt and deltype up to date. A transaction body may run
 * several times, so flags such as missing and stale are cleared when an attempt starts.
 */
#include "orders/OrderBook.h"
#include "core/util/Clock.h"
#include "core/db/ShownRow.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "vouchers/BookColumns.h"

#include <QDateTime>

namespace {
const int kTries = 5;

// The header columns the window writes, and whether each holds text.
bool headerColumn(const QString& f, bool* text)
{
    // The first list holds the text columns, the second the number columns. A name that is in
    // neither must not get through, because UpdateMaster joins it into its SQL text.
    return BookColumns::Find(f,
                             {"orddate", "deldate", "extradate", "bigo", "shop_receiver_uname", "shop_receiver_phone01",
                              "shop_receiver_zipcode", "shop_receiver_address", "shop_memo"},
                             {"route", "ordstate", "gcode"}, text);
}

bool lineExists(long ordno, int seq)
{
    SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*) FROM ordbook_d WHERE ordno = ? AND seq = ?"),
                                       {ordno, seq});
    return r.Ok() && VbVal(r.Value()) > 0;
}

const QString kLineMissing = QStringLiteral("수정할 주문내역을 찾을 수 없습니다.\r\n다른 곳에서 삭제되었는지 주문서를 다시 조회하세요.");

// Sorts the result of a plain UPDATE made without a shown line. Storing a value that is already
// there also counts as no change, so the line is looked up before it is called missing: saving
// price 500 over 500 gives Done, the same on a deleted line gives Missing and a message.
OrderBook::LineWrite outcome(const SqlResult& r, long ordno, int seq)
{
    if (r.Failed())
        return OrderBook::LineWrite::Failed;
    if (r.NoChange() && !lineExists(ordno, seq)) {
        modMsgBox::MsgInfo(kLineMissing);
        return OrderBook::LineWrite::Missing;
    }
    return OrderBook::LineWrite::Done;
}

const QString kLiveRefused = QStringLiteral("납품되어 전표가 생성된 내역은 삭제할 수 없습니다.\r\n"
                                            "먼저 납품으로 생성된 전표를 삭제한 후 다시 삭제하세요.");
}

namespace OrderBook {
// Two digits for each part on a 24-hour clock: 16 December 2026, 14:05 becomes 2612161405, so
// within a century the texts sort by time.
QString OrdTimeNow() { return Clock::Now().toString(QStringLiteral("yyMMddHHmm")); }

QString SlipTable(int part) { return part == 0 ? QStringLiteral("buy") : QStringLiteral("sale"); }

// Works on newNo and newSeq and hands them to the caller only after the transaction succeeded, so
// a failed call leaves ordno at 0 and the next one stores the header again. The new line is
// written as its own parent, with the same number in seq and parentseq, which the queries for
// child lines rely on.
bool InsertDetail(long& ordno, const OrderHeader& h, const OrderLine& l, int& seq, QString* quiet, QString* rowNo)
{
    enum { None, Master, Detail } failedAt = None;
    long newNo = ordno;
    int newSeq = 0;
    long long newRowNo = 0;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            tx.SetReport(false);
            // A header inserted by an attempt that was rolled back no longer exists. Without this
            // reset the next attempt would skip the header and put the line under a number that
            // has no order.
            newNo = ordno;
            if (newNo == 0) {
                SqlResult m = tx.Execute(
                    QStringLiteral("INSERT INTO ordbook_m (part, route, ordstate, ocode, ccode, orddate, deldate, "
                                   "extradate, ordtime, bigo, gcode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {h.part, h.route, h.ordstate, int(modMain::CurSiteCode), h.ccode, h.orddate, h.deldate, h.extradate,
                     OrdTimeNow(), h.bigo, h.gcode});
                if (!m.Ok() || m.Affected() < 1) {
                    failedAt = Master;
                    return false;
                }
                newNo = long(m.InsertId());
            }
            SqlResult q = tx.Query(QStringLiteral("SELECT MAX(seq) FROM ordbook_d WHERE ordno = ? FOR UPDATE"), {newNo});
            if (!q.Ok()) {
                failedAt = Detail;
                return false;
            }
            newSeq = int(VbVal(q.Value())) + 1;
            SqlResult d = tx.Execute(QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, pnorm, ordqnt, "
                                                    "price, bigo, dealdate, parentseq) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                     {newNo, newSeq, l.pcode, l.pname, l.pnorm, l.ordqnt, l.price, l.bigo, l.dealdate,
                                      newSeq});
            // 1062 is MySQL's duplicate key error. The whole body has to run again so that
            // MAX(seq) is read afresh; when the tries run out, the Detail message below is the one
            // shown.
            if (d.ErrorNumber() == 1062) {
                tx.RetryLater();  // another workstation took the number
                return false;
            }
            if (!d.Ok() || d.Affected() < 1) {
                failedAt = Detail;
                return false;
            }
            newRowNo = d.InsertId();
            failedAt = None;
            return true;
        },
        kTries);
    if (!r.Ok()) {
        const QString message = failedAt == Master ? QStringLiteral("자료 저장중 Master에서 오류가 발생했습니다.")
                                                   : QStringLiteral("자료 저장중 Detail에서 오류가 발생했습니다.");
        if (quiet)
            *quiet = message;
        else
            modMsgBox::MsgWarn(message);
        return false;
    }
    ordno = newNo;
    seq = newSeq;
    // The text is empty when the database reported no row number for the insert.
    if (rowNo)
        *rowNo = newRowNo > 0 ? QString::number(newRowNo) : QString();
    return true;
}

// The column name becomes part of the SQL text and therefore has to pass headerColumn; an unknown
// one returns false without a message. The value and the order number are bound as parameters.
bool UpdateMaster(long ordno, const QString& field, const QString& value, bool bQuote)
{
    if (ordno <= 0) {
        modMsgBox::MsgWarn(QStringLiteral("전표코드 정의 오류입니다."));
        return false;
    }
    bool text = false;
    if (!headerColumn(field, &text))
        return false;
    // A text column stays text even with bQuote false, so a zip code such as 01234 keeps its
    // leading zero. The number columns go through VbVal unless bQuote asks for text.
    const SqlValue v = (bQuote || text) ? SqlValue(value) : SqlValue(double(VbVal(value)));
    SqlResult r = modMySQL_Func::Execute(QStringLiteral("UPDATE ordbook_m SET ") + field + QStringLiteral(" = ? WHERE ordno = ?"),
                                         {v, ordno});
    if (r.Failed()) {
        modMsgBox::MsgWarn(QStringLiteral("주문서 정보를 저장하지 못했습니다."));
        return false;
    }
    // Saving the stored value once more is a success. Only a count of 0 shows that the order
    // itself is gone.
    if (r.NoChange()) {
        SqlResult c = modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*) FROM ordbook_m WHERE ordno = ?"), {ordno});
        if (c.Ok() && VbVal(c.Value()) == 0) {
            modMsgBox::MsgInfo(QStringLiteral("주문서 자료를 찾을 수 없습니다.(코드:") + QString::number(ordno) +
                               QStringLiteral(")"));
            return false;
        }
    }
    return true;
}

// How a line's change ended: a line not the one shown and a line gone are
// told here.
static LineWrite settled(const SqlResult& r, bool stale, bool missing)
{
    // The flags are looked at before r, because a body that sets one also returns false and would
    // otherwise end as Failed. A plain failure gets no message from this function.
    if (stale) {
        ChangedElsewhere::TellGone();
        return LineWrite::Stale;
    }
    if (missing) {
        modMsgBox::MsgInfo(kLineMissing);
        return LineWrite::Missing;
    }
    return r.Ok() ? LineWrite::Done : LineWrite::Failed;
}

// A line's change that meets the line shown first, inside one transaction.
static LineWrite shownWrite(long ordno, int seq, const ShownRow* shown, const QString& sql, const SqlValues& values)
{
    // With no shown line there is nothing to compare, so the single statement runs without a
    // transaction of its own and outcome sorts the result.
    if (!shown)
        return outcome(modMySQL_Func::Execute(sql, values), ordno, seq);
    bool missing = false, stale = false;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            // A flag left over from an earlier attempt would be reported even though the last
            // attempt went well.
            missing = stale = false;
            // Line numbers are drawn again after a delete: the number may
            // name another line by now.
            if (!shown->Meets(tx, QStringLiteral("ordbook_d"), QStringLiteral("ordno = ? AND seq = ?"), {ordno, seq}, missing,
                              stale))
                return false;
            // The number of changed rows does not matter here: the line was met in this same
            // transaction, so writing equal values still ends as Done.
            return tx.Execute(sql, values).Ok();
        },
        kTries);
    return settled(r, stale, missing);
}

LineWrite UpdateProduct(long ordno, int seq, const QString& pcode, const QString& pname, const QString& pnorm,
                        double price, const ShownRow* shown)
{
    return shownWrite(ordno, seq, shown,
                      QStringLiteral("UPDATE ordbook_d SET pname = ?, pcode = ?, pnorm = ?, price = ? WHERE ordno = ? AND "
                                     "(seq = ? OR parentseq = ?)"),
                      {pname, pcode, pnorm, price, ordno, seq, seq});
}

LineWrite UpdateColumn(long ordno, int seq, const QString& column, const QString& value, const QString& pcode,
                       const ShownRow* shown)
{
    // The column name is joined into the SQL text, so a name outside this list ends as Failed
    // before the database is asked, and without a message. Writing delqnt here changes just the
    // one line; UpdateChildQnt is what carries a child's quantity on to its parent.
    static const char* const allowed[] = {"pnorm", "ordqnt", "delqnt", "price", "dealdate", "bigo"};
    bool ok = false;
    for (const char* a : allowed)
        ok = ok || column == QLatin1String(a);
    if (!ok)
        return LineWrite::Failed;
    const bool text = column == QLatin1String("pnorm") || column == QLatin1String("dealdate") ||
                      column == QLatin1String("bigo");
    const SqlValue v = text ? SqlValue(value) : SqlValue(double(VbVal(value)));
    // Size and product code go into one statement, so the line cannot end up with the new size and
    // the old code. An empty pcode falls through to the general UPDATE and leaves the product as
    // it is.
    if (column == QLatin1String("pnorm") && !pcode.isEmpty())
        return shownWrite(ordno, seq, shown, QStringLiteral("UPDATE ordbook_d SET pnorm = ?, pcode = ? WHERE ordno = ? AND seq = ?"),
                          {v, pcode, ordno, seq});
    return shownWrite(ordno, seq, shown,
                      QStringLiteral("UPDATE ordbook_d SET ") + column + QStringLiteral(" = ? WHERE ordno = ? AND seq = ?"),
                      {v, ordno, seq});
}

// Locks the parent, stores the child's quantity, sums the children and then sets the parent's
// state and delqnt. With 10 ordered and children at 4 and 3, raising the 3 to 6 gives a sum of 10,
// nothing open and state 1; raising it to 5 gives 9, leaves 1 open and state 0.
LineWrite UpdateChildQnt(long ordno, int childSeq, int parentSeq, double qnt, int* parentState, const ShownRow* shown)
{
    bool missing = false, stale = false;
    int state = 0;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            missing = stale = false;
            if (shown && !shown->Meets(tx, QStringLiteral("ordbook_d"), QStringLiteral("ordno = ? AND seq = ?"), {ordno, childSeq},
                                       missing, stale))
                return false;
            // The parent is locked before the child is written, so another change made through
            // here under the same parent waits until this one ends.
            SqlResult p = tx.Query(QStringLiteral("SELECT ordqnt, deltype FROM ordbook_d WHERE ordno = ? AND seq = ? FOR UPDATE"),
                                   {ordno, parentSeq});
            if (!p.Ok())
                return false;
            if (p.Empty()) {
                missing = true;
                return false;
            }
            SqlResult c = tx.Execute(QStringLiteral("UPDATE ordbook_d SET delqnt = ? WHERE ordno = ? AND seq = ? AND parentseq = ?"),
                                     {qnt, ordno, childSeq, parentSeq});
            if (!c.Ok())
                return false;
            // Has to come after the child's UPDATE, so that the sum already holds the new
            // quantity.
            SqlResult s = tx.Query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(delqnt), 0) FROM ordbook_d WHERE ordno = ? "
                                                  "AND parentseq = ? AND seq <> ?"),
                                   {ordno, parentSeq, parentSeq});
            if (!s.Ok())
                return false;
            // An equal quantity and a child that is gone look the same in c, so the line is
            // counted before the parent is touched.
            if (c.NoChange()) {
                SqlResult e = tx.Query(QStringLiteral("SELECT COUNT(*) FROM ordbook_d WHERE ordno = ? AND seq = ?"),
                                       {ordno, childSeq});
                if (!e.Ok())
                    return false;
                if (VbVal(e.Value()) == 0) {
                    missing = true;
                    return false;
                }
            }
            const double sum = s.Row(0).Num(1);
            const double open = p.Row(0).Num(0) - sum;
            // The margin takes up rounding in doubles: ten children of 0.1 add up to slightly less
            // than 1, and that rest must not keep the parent open. A sum above the ordered
            // quantity gives state 1 as well.
            state = open > 1e-9 ? 0 : 1;
            // The parent's dealdate is cleared only when its state changes; a parent already in
            // the right state keeps its date.
            if (p.Row(0).Int(1) != state &&
                !tx.Execute(QStringLiteral("UPDATE ordbook_d SET deltype = ?, dealdate = '' WHERE ordno = ? AND seq = ?"),
                            {state, ordno, parentSeq})
                     .Ok())
                return false;
            return tx.Execute(QStringLiteral("UPDATE ordbook_d SET delqnt = ? WHERE ordno = ? AND seq = ?"),
                              {sum, ordno, parentSeq})
                .Ok();
        },
        kTries);
    const LineWrite w = settled(r, stale, missing);
    if (w != LineWrite::Done)
        return w;
    if (parentState)
        *parentState = state;
    return LineWrite::Done;
}

// Matches slipcode against the voucher table chosen by the order's part, so a code left on a line
// whose voucher has since been deleted does not count. With seq 0 no line condition is added and
// withChildren makes no difference.
bool HasLiveVoucher(long ordno, int seq, bool withChildren)
{
    SqlResult part = modMySQL_Func::Query(QStringLiteral("SELECT part FROM ordbook_m WHERE ordno = ?"), {ordno});
    if (!part.Ok() || part.Empty())
        return false;
    const QString t = SlipTable(part.Row(0).Int(0));
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ordbook_d AS d, ") + t +
                  QStringLiteral(" AS s WHERE s.code = d.slipcode AND d.slipcode <> '' AND d.ordno = ?");
    SqlValues v{ordno};
    if (seq > 0) {
        if (withChildren) {
            sql += QStringLiteral(" AND (d.seq = ? OR d.parentseq = ?)");
            v.push_back(seq);
            v.push_back(seq);
        } else {
            sql += QStringLiteral(" AND d.seq = ?");
            v.push_back(seq);
        }
    }
    SqlResult r = modMySQL_Func::Query(sql, v);
    // A check that cannot be made counts as a live voucher: nothing is lost.
    return !r.Ok() || VbVal(r.Value()) > 0;
}

// Asks for live vouchers first, then compares, deletes and corrects the parent in one transaction.
// A parentSeq of 0 or equal to seq means that no other line has to follow, so the work ends with
// the DELETE.
DeleteResult DeleteLine(long ordno, int seq, bool withChildren, int parentSeq, const ShownRow* shown)
{
    if (HasLiveVoucher(ordno, seq, withChildren)) {
        modMsgBox::MsgInfo(kLiveRefused);
        return DeleteResult::Refused;
    }
    bool missing = false, stale = false;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            missing = stale = false;
            // Line numbers are drawn again after a delete: the number may
            // name another line by now.
            if (shown && !shown->Meets(tx, QStringLiteral("ordbook_d"), QStringLiteral("ordno = ? AND seq = ?"), {ordno, seq},
                                       missing, stale))
                return false;
            SqlResult d = withChildren
                              ? tx.Execute(QStringLiteral("DELETE FROM ordbook_d WHERE ordno = ? AND (seq = ? OR parentseq = ?)"),
                                           {ordno, seq, seq})
                              : tx.Execute(QStringLiteral("DELETE FROM ordbook_d WHERE ordno = ? AND seq = ?"), {ordno, seq});
            if (!d.Ok())
                return false;
            if (d.Affected() < 1) {
                missing = true;
                return false;
            }
            if (parentSeq > 0 && parentSeq != seq) {
                // A child line went: its parent is open again and counts
                // only the child lines left.
                if (!tx.Execute(QStringLiteral("UPDATE ordbook_d SET deltype = 0, dealdate = '' WHERE ordno = ? AND seq = ? "
                                               "AND deltype <> 0"),
                                {ordno, parentSeq})
                         .Ok())
                    return false;
                // MySQL does not let an UPDATE select from its own target table directly in a
                // subquery, hence the derived table c. With children of 4 and 6, deleting the 6
                // leaves the parent's delqnt at 4; deleting the last child gives 0 through
                // COALESCE rather than NULL.
                return tx.Execute(QStringLiteral("UPDATE ordbook_d SET delqnt = (SELECT COALESCE(SUM(c.delqnt), 0) FROM "
                                                 "(SELECT delqnt FROM ordbook_d WHERE ordno = ? AND parentseq = ? AND seq <> ?) "
                                                 "AS c) WHERE ordno = ? AND seq = ?"),
                                  {ordno, parentSeq, parentSeq, ordno, parentSeq})
                    .Ok();
            }
            return true;
        },
        kTries);
    if (stale) {
        ChangedElsewhere::TellGone();
        return DeleteResult::Stale;
    }
    if (missing) {
        modMsgBox::MsgWarn(QStringLiteral("삭제도중 오류가 발생했습니다."));
        return DeleteResult::Missing;
    }
    return r.Ok() ? DeleteResult::Done : DeleteResult::Failed;
}

DeleteResult DeleteOrder(long ordno)
{
    // Line number 0 makes the check cover the whole order, so a single line with a live voucher is
    // enough to refuse.
    if (HasLiveVoucher(ordno, 0, true)) {
        modMsgBox::MsgInfo(QStringLiteral("납품되어 전표가 생성된 내역이 있는 주문서는 삭제할 수 없습니다.\r\n"
                                          "먼저 납품으로 생성된 전표를 삭제한 후 다시 삭제하세요."));
        return DeleteResult::Refused;
    }
    SqlResult r = modMySQL_Func::Execute(QStringLiteral("DELETE FROM ordbook_m WHERE ordno = ?"), {ordno});
    if (r.Ok() && r.Affected() > 0)
        return DeleteResult::Done;
    // No row deleted and no error means that the order was already gone: the message is the same,
    // but the caller gets Missing instead of Failed.
    modMsgBox::MsgInfo(QStringLiteral("삭제도중 오류가 발생하였습니다."));
    return r.Failed() ? DeleteResult::Failed : DeleteResult::Missing;
}
}
