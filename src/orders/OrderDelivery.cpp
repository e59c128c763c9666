/*
 * Records deliveries against order lines and posts their vouchers. LoadLine takes a snapshot of a
 * line; Deliver settles the checks, tax and amounts from that snapshot and the input, then opens a
 * transaction that locks the line, compares it with the snapshot and writes the voucher together
 * with the line, a child line or a follow-up order. DeliverWhole closes an untouched line of a
 * batch in one step. Both use SplitTax before the transaction and readLocked and storeSlip inside
 * it, and keep the cause of a failure in outer variables, so that they show their own messages
 * after the transaction has ended.
 */
#include "orders/OrderDelivery.h"
#include "core/db/modLockMon.h"
#include "core/util/Clock.h"
#include "core/db/SqlTable.h"
#include "core/db/SqlTransaction.h"
#include "core/db/JobGuard.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "orders/OrderBook.h"
#include "ui/grid/modBasic.h"
#include "vouchers/SlipStore.h"

#include <QDate>
#include <cmath>

namespace {
const int kTries = 5;
const QString kStale = QStringLiteral("다른 곳에서 이미 처리된 주문내역입니다.\r\n주문서를 다시 조회한 후 처리하세요.");

QString plain(double v) { return modMath::DecimalText(v); }

// The line as stored now, read under its lock; false when it is gone.
struct Stored {
    int deltype = 0;
    // delqnt is the figure stored on the line itself, childSum the total over its child lines
    // without the line.
    double delqnt = 0, childSum = 0;
    int children = 0;
    QString slipcode;
};
// False has two meanings: *failed is set when a query failed and left alone when the line is gone,
// so the caller must start it at false. The line is locked first and its children next, and the
// locks last until the transaction ends, so the compared figures still hold when the writes
// follow.
bool readLocked(SqlTransaction& tx, long ordno, int seq, Stored& s, bool* failed)
{
    SqlResult r = tx.Query(QStringLiteral("SELECT deltype, delqnt, slipcode FROM ordbook_d WHERE ordno = ? AND seq = ? FOR UPDATE"),
                           {ordno, seq});
    if (!r.Ok()) {
        *failed = true;
        return false;
    }
    if (r.Empty())
        return false;
    s.deltype = r.Row(0).Int(0);
    s.delqnt = r.Row(0).Num(1);
    s.slipcode = r.Row(0).Text(2);
    // A parent line has its own number in parentseq, so seq <> ? is needed to keep it out of its
    // children's count and sum.
    SqlResult c = tx.Query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(delqnt), 0) FROM ordbook_d WHERE ordno = ? AND "
                                          "parentseq = ? AND seq <> ? FOR UPDATE"),
                           {ordno, seq, seq});
    if (!c.Ok()) {
        *failed = true;
        return false;
    }
    s.children = c.Row(0).Int(0);
    s.childSum = c.Row(0).Num(1);
    return true;
}

// Quantities are doubles, so an exact comparison would take 0.1 + 0.2 and 0.3 for different values
// and report an unchanged line as stale.
bool same(double a, double b) { return std::fabs(a - b) < 1e-9; }

// The voucher line of a delivery, stored and posted inside tx.
bool storeSlip(SqlTransaction& tx, const DeliverySlip& s, double supply, double tax, double total, QString* code)
{
    const QString charge = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT charge FROM customer WHERE code = ?"), {s.ccode});
    SlipBatch batch(s.busiMode);
    SqlRecord rec;
    rec.Set(QStringLiteral("ocode"), int(modMain::CurSiteCode));
    rec.Set(QStringLiteral("ccode"), s.ccode);
    rec.Set(QStringLiteral("scode"), s.scode);
    rec.Set(QStringLiteral("pcode"), s.pcode);
    rec.Set(QStringLiteral("pname"), s.pname);
    rec.Set(QStringLiteral("pnorm"), s.pnorm);
    rec.Set(QStringLiteral("qnt"), s.qnt);
    // Only the price is rounded here; the amounts are stored as passed in, so quantity times
    // stored price may differ slightly from them.
    rec.Set(QStringLiteral("price"), modMath::RoundNum(s.price, modMain::PriceDecimals));
    rec.Set(QStringLiteral("amount"), supply);
    rec.Set(QStringLiteral("tax"), tax);
    rec.Set(QStringLiteral("dc"), 0.0);
    rec.Set(QStringLiteral("total"), total);
    rec.Set(QStringLiteral("dealdate"), s.date);
    rec.Set(QStringLiteral("dealtime"), SlipBatch::DealTime());
    rec.Set(QStringLiteral("charge"), charge);
    rec.Set(QStringLiteral("regucode"), modMain::CurUserCode);
    rec.Set(QStringLiteral("gcode"), s.gcode);
    rec.Set(QStringLiteral("prnbigo"), s.bigo);
    batch.Add(rec, SlipBatch::CodePrefix(s.date, modMain::CurUserCode));
    QStringList codes;
    // One record went in, so the first code belongs to it. Success without a code counts as a
    // failure, because the order line could not be linked to its voucher.
    if (!batch.StoreIn(tx, &codes) || codes.isEmpty())
        return false;
    *code = codes.front();
    return true;
}

void slipFailed() { modMsgBox::MsgNotSaved(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")); }
}

namespace OrderDelivery {
// An empty date is judged as today.
bool InClosedMonth(const QString& date)
{
    return modLockMon::DateInClosedMonth(date.isEmpty() ? Clock::Today().toString(QStringLiteral("yyyy-MM-dd")) : date);
}

void ShowClosedMonth()
{
    modMsgBox::MsgInfo(QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.\r\n"
                                      "전표를 처리하실려면 마감을 풀어주세요."));
}

// Splits the amount a according to the tax type of customer and product, and returns false only
// for an unknown rounding setting. The three outputs are then not complete and must not be used.
bool SplitTax(const QString& ccode, const QString& pcode, double a, double& supply, double& tax, double& total)
{
    switch (modMain_SQL::GetVATType(ccode, pcode)) {
    case 1:
        // The amount already includes the tax: 11000 gives a supply of 10000 and a tax of 1000.
        // The tax is taken as the difference and not rounded by itself, so that supply and tax add
        // up to the total again.
        supply = modMath::RoundNum(a / 1.1, modMain::AmountDecimals);
        tax = a - supply;
        total = a;
        return true;
    case 2: {
        // The tax comes on top of the amount. For 1234 it is 123.4 before rounding; with setting 0
        // the fraction is cut off, leaving a tax of 123 and a total of 1357.
        supply = a;
        const double t = a * 0.1;
        switch (modMain::VatRounding) {
        case 0: tax = std::trunc(t); break;
        case 1: tax = modMath::RoundNum(t, 0); break;
        case 2: tax = modMath::RoundUpNum(t, 0); break;
        default:
            // A tax of 0 would be posted silently: refuse instead.
            modMsgBox::MsgWarn(QStringLiteral("부가세 소수처리 설정이 올바르지 않습니다.(값:") +
                               QString::number(modMain::VatRounding) +
                               QStringLiteral(")\r\n환경설정에서 부가세 소수처리 방식을 확인하세요."));
            return false;
        }
        total = supply + tax;
        return true;
    }
    default:
        supply = a;
        tax = 0;
        total = a;
        return true;
    }
}

// Fills the snapshot that Deliver later compares with the locked line, so deltype, delqnt,
// hasChildren and childSum have to reach Deliver unchanged. out is cleared first and may be half
// filled after a failure; use it only when the result is true.
bool LoadLine(long ordno, int seq, DeliveryLine& out)
{
    out = DeliveryLine();
    SqlResult c = modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(delqnt), 0) FROM ordbook_d WHERE ordno = ? "
                                                      "AND parentseq = ? AND seq <> ?"),
                                       {ordno, seq, seq});
    if (!c.Ok())
        return false;
    out.hasChildren = c.Row(0).Int(0) > 0;
    out.childSum = c.Row(0).Num(1);
    // The customer is joined with LEFT JOIN, so a line whose customer record is gone still loads,
    // without a name. A line without its header does not load.
    SqlResult r = modMySQL_Func::Query(
        QStringLiteral("SELECT m.orddate, c.compname, m.deldate, d.pname, d.pnorm, d.ordqnt, d.price, d.bigo, m.ordno, "
                       "m.ccode, d.pcode, d.seq, d.parentseq, d.deltype, d.delqnt, m.part, m.route, m.bigo AS mbigo, "
                       "d.slipcode FROM ordbook_m AS m INNER JOIN ordbook_d AS d ON m.ordno = d.ordno "
                       "LEFT JOIN customer AS c ON m.ccode = c.code WHERE m.ordno = ? AND d.seq = ?"),
        {ordno, seq});
    if (!r.Ok() || r.Empty())
        return false;
    const SqlRow row = r.Row(0);
    out.ordno = ordno;
    out.seq = seq;
    out.orddate = row.Text(QStringLiteral("orddate"));
    out.cname = row.Text(QStringLiteral("compname"));
    out.deldate = row.Text(QStringLiteral("deldate"));
    out.pname = row.Text(QStringLiteral("pname"));
    out.pnorm = row.Text(QStringLiteral("pnorm"));
    out.ordqnt = row.Num(QStringLiteral("ordqnt"));
    out.price = row.Num(QStringLiteral("price"));
    out.bigo = row.Text(QStringLiteral("bigo"));
    out.ccode = row.Text(QStringLiteral("ccode"));
    out.pcode = row.Text(QStringLiteral("pcode"));
    out.parentseq = row.Int(QStringLiteral("parentseq"));
    out.deltype = row.Int(QStringLiteral("deltype"));
    out.delqnt = row.Num(QStringLiteral("delqnt"));
    out.part = row.Int(QStringLiteral("part"));
    out.route = row.Int(QStringLiteral("route"));
    out.headerBigo = row.Text(QStringLiteral("mbigo"));
    out.slipcode = row.Text(QStringLiteral("slipcode"));
    return true;
}

// Inputs are checked and amounts worked out before the transaction, which then either stores
// everything or leaves the line as it was. The delivery goes on a new child line when asChild is
// set, otherwise onto the line itself. Example: with 10 open and 4 delivered, endType 0 adds a
// child line of 4 and leaves 6 open; endType 3 on a line without children or voucher closes it
// with code 4 and opens a new order for the 6.
bool Deliver(const DeliveryLine& line, const DeliveryInput& inRaw, DeliveryResult& out)
{
    // A copy, because closing a line without delivery changes endType and qnt further down.
    DeliveryInput in = inRaw;
    out = DeliveryResult();
    const double open = line.Open();
    double remain = open - in.qnt;
    if (in.delType == 1 && in.endType == 1) {
        modMsgBox::MsgInfo(QStringLiteral("납품처리구분과 잔여수량 처리구분이 똑같습니다."));
        return false;
    }
    if (remain < -1e-9) {
        modMsgBox::MsgInfo(QStringLiteral("주문수량보다 납품수량이 많습니다."));
        return false;
    }
    // Reached with nothing open and nothing entered. A quantity of 0 with something still open
    // passes, since the rest can be closed without a delivery.
    if (std::fabs(remain) < 1e-9 && std::fabs(in.qnt) < 1e-9) {
        modMsgBox::MsgInfo(QStringLiteral("수량을 입력하세요."));
        return false;
    }
    // Later steps compare remain with exactly 0. With 0.3 open and 0.1 + 0.2 entered the
    // difference is a tiny negative number, which would miss the rounded closing amount.
    if (std::fabs(remain) < 1e-9)
        remain = 0;
    // Before anything is written: n lines under the line (itself included).
    SqlResult nq = modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*) FROM ordbook_d WHERE ordno = ? AND parentseq = ?"),
                                        {line.ordno, line.seq});
    if (!nq.Ok())
        return false;
    // The line counts itself through its own parentseq, so 1 means no children and anything above
    // 1 means that deliveries are already kept on child lines.
    const int n = int(VbVal(nq.Value()));
    const bool willSlip = in.makeSlip && in.delType == 0 && std::fabs(in.qnt) > 1e-9;
    // A second voucher of a line closed in one step goes on a child line,
    // so that the line keeps the link to its first one.
    const bool asChild = (remain > 0 && in.endType == 0) || n > 1 || (willSlip && !line.slipcode.isEmpty());
    int code;
    if (asChild) {
        // On a child line the code tells only how this delivery was made, 1 or 2. endType plays no
        // further part, and no follow-up order is created.
        code = in.delType + 1;
    } else {
        // Closing the line without a delivery: the quantity is dropped, the full open amount
        // becomes the rest again and the code comes out as 2.
        if (in.delType == 1) {
            in.endType = 1;
            in.qnt = 0;
            remain = open;
        }
        code = in.endType + 1;
    }
    const bool makeSlip = in.makeSlip && in.delType == 0 && std::fabs(in.qnt) > 1e-9;
    double supply = 0, tax = 0, total = 0;
    DeliverySlip slip;
    if (makeSlip) {
        // The voucher's own date decides, not the order's.
        if (InClosedMonth(in.slipDate)) {
            ShowClosedMonth();
            return false;
        }
        // A delivery that takes the whole rest is charged as open times price, rounded to a whole
        // number: 3 at 333.3 gives 1000 instead of 999.9. A partial one of 2 stays at 666.6 here.
        const double a = remain == 0 ? modMath::RoundNum(open * line.price, 0) : line.price * in.qnt;
        if (!SplitTax(line.ccode, line.pcode, a, supply, tax, total))
            return false;
        slip.busiMode = in.busiMode;
        slip.ccode = line.ccode;
        slip.pcode = line.pcode;
        slip.pname = line.pname;
        slip.pnorm = line.pnorm;
        slip.bigo = line.bigo;
        slip.date = in.slipDate;
        slip.qnt = in.qnt;
        slip.price = line.price;
        slip.amount = a;
        slip.scode = in.scode;
        slip.gcode = line.gcode;
    }

    // Carries the reason out of the transaction body; the message for it is chosen after Run has
    // returned.
    enum class Why { None, Stale, Slip, Master, Detail } why = Why::None;
    int newSeq = 0;
    long newOrd = 0;
    QString slipCode;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            tx.SetReport(false);
            // Each attempt starts clean, so that the reason, numbers and voucher code of an
            // attempt that was rolled back do not show up in the result.
            why = Why::None;
            newSeq = 0;
            newOrd = 0;
            slipCode.clear();
            Stored s;
            bool failed = false;
            if (!readLocked(tx, line.ordno, line.seq, s, &failed)) {
                if (!failed)
                    why = Why::Stale;
                return false;
            }
            // If another workstation delivered, reopened or changed a child since the line was
            // loaded, open and the amounts above no longer fit, so nothing is written.
            if (s.deltype != line.deltype || !same(s.delqnt, line.delqnt) || (s.children > 0) != line.hasChildren ||
                !same(s.childSum, line.childSum)) {
                why = Why::Stale;
                return false;
            }
            // The voucher comes first because its code is stored in the slipcode of the line or
            // child line written next.
            if (makeSlip && !storeSlip(tx, slip, supply, tax, total, &slipCode)) {
                why = Why::Slip;
                return false;
            }
            if (asChild) {
                // Brings the parent's state in line with the rest: closed when nothing remains,
                // reopened when something does and it was marked as closed. The delqnt of 0 set
                // here is replaced by the sum over the children below.
                if (remain <= 0) {
                    if (!tx.Execute(QStringLiteral("UPDATE ordbook_d SET deltype = 1, delqnt = 0, dealdate = '' WHERE ordno = ? AND seq = ?"),
                                    {line.ordno, line.seq})
                             .Ok())
                        return false;
                } else if (s.deltype > 0) {
                    if (!tx.Execute(QStringLiteral("UPDATE ordbook_d SET deltype = 0, delqnt = 0, dealdate = '' WHERE ordno = ? AND seq = ?"),
                                    {line.ordno, line.seq})
                             .Ok())
                        return false;
                }
                SqlResult q = tx.Query(QStringLiteral("SELECT MAX(seq) FROM ordbook_d WHERE ordno = ?"), {line.ordno});
                if (!q.Ok())
                    return false;
                newSeq = int(VbVal(q.Value())) + 1;
                // The child gets an ordered quantity of 0, since the order stays on the parent,
                // and carries only what was processed now. Its parentseq ties it to the line, and
                // slipcode stays empty without a voucher.
                SqlResult d = tx.Execute(
                    QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, pnorm, ordqnt, price, bigo, delqnt, deltype, "
                                   "dealdate, parentseq, slipcode) VALUES (?, ?, ?, ?, ?, 0, ?, '', ?, ?, ?, ?, ?)"),
                    {line.ordno, newSeq, line.pcode, line.pname, line.pnorm, line.price, in.qnt, in.delType + 1, in.date,
                     line.seq, slipCode});
                // Another workstation took the line number. The next attempt repeats everything,
                // including the voucher stored above, which is rolled back together with this
                // attempt.
                if (d.ErrorNumber() == 1062) {
                    tx.RetryLater();
                    return false;
                }
                if (!d.Ok() || d.Affected() < 1) {
                    why = Why::Detail;
                    return false;
                }
                // Runs after the insert so that the new child is counted: an earlier child of 4
                // and a new one of 3 give the parent 7. The derived table c is needed because
                // MySQL does not let an UPDATE read its own table directly in a subquery.
                if (!tx.Execute(QStringLiteral("UPDATE ordbook_d SET delqnt = (SELECT COALESCE(SUM(c.delqnt), 0) FROM "
                                               "(SELECT delqnt FROM ordbook_d WHERE ordno = ? AND parentseq = ? AND seq <> ?) AS c) "
                                               "WHERE ordno = ? AND seq = ?"),
                                {line.ordno, line.seq, line.seq, line.ordno, line.seq})
                         .Ok())
                    return false;
            } else {
                SqlValues v{code, in.qnt, in.date};
                QString sql = QStringLiteral("UPDATE ordbook_d SET deltype = ?, delqnt = ?, dealdate = ?");
                // slipcode is written only when there is a new voucher, so closing a line without
                // one does not wipe an existing link.
                if (!slipCode.isEmpty()) {
                    sql += QStringLiteral(", slipcode = ?");
                    v.push_back(slipCode);
                }
                sql += QStringLiteral(" WHERE ordno = ? AND seq = ?");
                v.push_back(line.ordno);
                v.push_back(line.seq);
                if (!tx.Execute(sql, v).Ok())
                    return false;
                // Codes 3 and 4, from endType 2 and 3, move the rest to a new order. Only code 4
                // gives it a delivery date, the delayDate; with code 3 the date stays empty.
                if (code == 3 || code == 4) {
                    // Route, customer and order date are copied from the stored header inside the
                    // transaction, not from the snapshot.
                    SqlResult h = tx.Query(QStringLiteral("SELECT route, ccode, orddate FROM ordbook_m WHERE ordno = ?"), {line.ordno});
                    if (!h.Ok())
                        return false;
                    if (h.Empty()) {
                        why = Why::Stale;
                        return false;
                    }
                    SqlResult m = tx.Execute(
                        QStringLiteral("INSERT INTO ordbook_m (part, route, ordstate, ocode, ccode, orddate, deldate, ordtime, bigo) "
                                       "VALUES (?, ?, 0, ?, ?, ?, ?, ?, '')"),
                        {in.busiMode, h.Row(0).Int(0), int(modMain::CurSiteCode), h.Row(0).Text(1), h.Row(0).Text(2),
                         code == 4 ? in.delayDate : QString(), OrderBook::OrdTimeNow()});
                    if (!m.Ok() || m.Affected() < 1) {
                        why = Why::Master;
                        return false;
                    }
                    newOrd = long(m.InsertId());
                    // The new order has no lines yet, so 1 needs no lookup; parentseq 1 makes the
                    // line its own parent. Its ordered quantity is the rest, such as 6 after 4 of
                    // 10.
                    SqlResult d = tx.Execute(
                        QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, pnorm, ordqnt, price, bigo, dealdate, parentseq) "
                                       "VALUES (?, 1, ?, ?, ?, ?, ?, ?, '', 1)"),
                        {newOrd, line.pcode, line.pname, line.pnorm, remain, line.price,
                         modBasic::GetOrdStateName(code) + QStringLiteral("된 주문")});
                    if (!d.Ok() || d.Affected() < 1) {
                        why = Why::Detail;
                        return false;
                    }
                }
            }
            // A ship row is written only beside a voucher. It takes the delivery date, not the
            // voucher's date, and the note of the order header, not that of the line.
            if (makeSlip && in.ship)
                tx.Execute(QStringLiteral("INSERT INTO ship (dealdate, pcode, qnt, bigo) VALUES (?, ?, ?, ?)"),
                           {in.date, line.pcode, in.qnt, line.headerBigo});
            return true;
        },
        kTries);
    if (!r.Ok()) {
        // When Told answers true, the function ends without adding a message of its own.
        if (JobGuard::Told(r))
            return false;
        switch (why) {
        case Why::Stale: modMsgBox::MsgInfo(kStale); break;
        case Why::Slip: slipFailed(); break;
        case Why::Master:
            modMsgBox::MsgInfo(QStringLiteral("새납품 자동 등록도중 오류가 발생했습니다.(Master)"));
            break;
        case Why::Detail:
            modMsgBox::MsgInfo(asChild ? QStringLiteral("납품내역 처리도중 오류가 발생했습니다.(Detail)")
                                       : QStringLiteral("새납품 자동 등록도중 오류가 발생했습니다.(Detail)"));
            break;
        case Why::None: modMsgBox::MsgInfo(QStringLiteral("납품처리도중 오류가 발생했습니다.")); break;
        }
        return false;
    }
    // out is filled only after success. newSubSeq is 0 when no child line was made, newOrdNo is 0
    // without a follow-up order, and delQnt is 0 when the line was closed without delivery.
    out.code = code;
    out.newSubSeq = newSeq;
    out.delQnt = in.qnt;
    out.remain = remain;
    out.slipCode = slipCode;
    out.newOrdNo = newOrd;
    // Date, code and rest in one text, separated by single blanks.
    out.result = in.date + QLatin1Char(' ') + QString::number(code) + QLatin1Char(' ') + plain(remain);
    return true;
}

// Closes a whole line with the amount given in l and never makes a child line or a follow-up
// order. Skipped covers a tax or voucher that could not be made for this line; a stale line or
// another failure gives Stop.
BatchOutcome DeliverWhole(long ordno, int busiMode, const QString& ccode, int gcode, const BatchLine& l,
                          const QString& date, int scode, QString* slipCodeOut)
{
    double supply = 0, tax = 0, total = 0;
    if (!SplitTax(ccode, l.pcode, l.amount, supply, tax, total))
        return BatchOutcome::Skipped;
    DeliverySlip slip;
    slip.busiMode = busiMode;
    slip.ccode = ccode;
    slip.pcode = l.pcode;
    slip.pname = l.pname;
    slip.pnorm = l.pnorm;
    slip.bigo = l.bigo;
    slip.date = date;
    slip.qnt = l.qnt;
    slip.price = l.price;
    slip.amount = l.amount;
    slip.scode = scode;
    slip.gcode = gcode;
    bool stale = false, slipBad = false;
    QString code;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            tx.SetReport(false);
            stale = slipBad = false;
            Stored s;
            bool failed = false;
            if (!readLocked(tx, ordno, l.seq, s, &failed)) {
                // No row and no failed query means that the line is gone, which is treated like a
                // line already handled elsewhere.
                stale = !failed;
                return false;
            }
            // Only a line that nothing has touched yet: a rerun posts nothing.
            if (s.deltype != 0 || std::fabs(s.delqnt) > 1e-9 || s.children > 0) {
                stale = true;
                return false;
            }
            // A line with neither quantity nor total is closed without a voucher and gets an empty
            // slipcode. Quantity 0 with a total of 500 still gets one, because either figure is
            // enough.
            if (std::fabs(l.qnt) > 1e-9 || std::fabs(total) > 1e-9) {
                if (!storeSlip(tx, slip, supply, tax, total, &code)) {
                    slipBad = true;
                    return false;
                }
            }
            // Done in the same transaction as the voucher: if this write fails, the voucher is
            // undone too and the line stays open for another run.
            return tx.Execute(QStringLiteral("UPDATE ordbook_d SET deltype = 1, delqnt = ?, dealdate = ?, slipcode = ? "
                                             "WHERE ordno = ? AND seq = ?"),
                              {l.qnt, date, code, ordno, l.seq})
                .Ok();
        },
        kTries);
    if (r.Ok()) {
        // The caller's text is set only on success and is empty when the line needed no voucher.
        if (slipCodeOut)
            *slipCodeOut = code;
        return BatchOutcome::Done;
    }
    // Has to come before the checks below, which would otherwise show a message of their own.
    if (JobGuard::Told(r))
        return BatchOutcome::Stop;
    if (slipBad) {
        slipFailed();
        return BatchOutcome::Skipped;
    }
    modMsgBox::MsgInfo(stale ? kStale : QStringLiteral("납품처리도중 오류가 발생했습니다."));
    return BatchOutcome::Stop;
}
}
