/*
 * Turns the open lines of one order into voucher lines and marks them delivered, inside a single
 * transaction. Complete locks the header and its open lines, checks each product's site row,
 * builds a sales or purchase batch and, if asked, a second batch buying from the suppliers. The
 * voucher codes that come back from storing are written into the order lines, so the vouchers have
 * to be stored first. A false return from the transaction body gives up the whole order, and the
 * messages are shown after the transaction has ended.
 */
#include "orderrpt/OrderCompletion.h"
#include "core/db/modMain_SQL_Stock.h"
#include "core/db/JobGuard.h"
#include "core/db/SqlTable.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "orders/OrderDelivery.h"
#include "receipts/RecvStore.h"
#include "ui/grid/modBasic.h"
#include "vouchers/SlipStore.h"

#include <QTime>
#include "core/util/Clock.h"
#include <cmath>

namespace {
// How many times SqlTransaction::Run may try the body; a repeated run has to start from clean
// results.
const int kTries = 5;

// One open order line as read under lock, with what the vouchers need: the quantity still to
// deliver, both prices and the supplier.
struct Open {
    int seq = 0;
    QString pcode, pname, pnorm;
    double open = 0, price = 0, buyprice = 0;
    bool processed = false;  // part of it was delivered before: a child line records the rest
    bool hasProduct = true;
    QString supplier;
};

// Builds one voucher line for the open quantity, not the ordered one. The same function serves the
// main voucher and the automatic purchase; the caller passes the partner, the price and the split
// amounts that belong together.
SqlRecord slipLine(const QString& ccode, const Open& l, double price, double supply, double tax, double total,
                   const QString& date, const QString& charge)
{
    SqlRecord rec;
    rec.Set(QStringLiteral("ocode"), int(modMain::CurSiteCode));
    rec.Set(QStringLiteral("ccode"), ccode);
    rec.Set(QStringLiteral("scode"), 1);
    rec.Set(QStringLiteral("pcode"), l.pcode);
    rec.Set(QStringLiteral("pname"), l.pname);
    rec.Set(QStringLiteral("pnorm"), l.pnorm);
    rec.Set(QStringLiteral("qnt"), l.open);
    rec.Set(QStringLiteral("price"), price);
    rec.Set(QStringLiteral("amount"), supply);
    rec.Set(QStringLiteral("tax"), tax);
    rec.Set(QStringLiteral("dc"), 0.0);
    rec.Set(QStringLiteral("total"), total);
    rec.Set(QStringLiteral("dealdate"), date);
    rec.Set(QStringLiteral("dealtime"), SlipBatch::DealTime());
    rec.Set(QStringLiteral("charge"), charge);
    rec.Set(QStringLiteral("regucode"), modMain::CurUserCode);
    return rec;
}

// An unknown customer and a failed query both give an empty text, so the voucher line is then
// stored without a person in charge.
QString chargeOf(SqlTransaction& tx, const QString& ccode)
{
    SqlResult r = tx.Query(QStringLiteral("SELECT charge FROM customer WHERE code = ?"), {ccode});
    return r.Ok() && !r.Empty() ? r.Row(0).Text(0) : QString();
}
}

namespace OrderCompletion {
QString MissingText(const QStringList& names)
{
    if (names.isEmpty())
        return {};
    return QStringLiteral("이 사업장의 상품정보가 없어 완납처리하지 못한 주문내역이 있습니다.\r\n") + names.join(QStringLiteral(", ")) +
           QStringLiteral("\r\n주문의 처리상태는 그대로 둡니다.");
}

// Checks the closing first, then does all the work in the transaction body, and finally turns the
// result into an Outcome and a message. Calling it again for a completed order writes nothing,
// because its lines are no longer read as open.
Outcome Complete(long ordno, const Options& o, const QString& date)
{
    Outcome out;
    if (OrderDelivery::InClosedMonth(date)) {
        // Only an order that has something to write hears of the closing.
        const QString n = modMySQL_Func::GetSqlValue(
            QStringLiteral("SELECT COUNT(*) FROM ordbook_d WHERE ordno = ? AND deltype = 0 AND (parentseq = 0 OR parentseq = seq)"),
            {ordno});
        // The caller learns of the closing through closedMonth even when report is off.
        if (VbVal(n) > 0) {
            out.closedMonth = true;
            if (o.report)
                OrderDelivery::ShowClosedMonth();
        }
        return out;
    }
    // Any mode other than 0 is treated as sales.
    const int mode = o.busiMode == 0 ? 0 : 1;
    bool overflow = false, taxBad = false;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            tx.SetReport(false);
            // The body can run more than once. Without this reset the missing names and noProduct
            // of a broken-off try would be counted twice.
            out = Outcome();
            overflow = taxBad = false;
            SqlResult h = tx.Query(QStringLiteral("SELECT ccode, ordstate FROM ordbook_m WHERE ordno = ? FOR UPDATE"), {ordno});
            if (!h.Ok())
                return false;
            // An order that no longer exists is not a failure; written stays 0.
            if (h.Empty())
                return true;
            const QString ccode = h.Row(0).Text(0);
            // The lines as they are now, under their locks: a line another
            // workstation completed meanwhile is no longer open here.
            SqlResult d = tx.Query(QStringLiteral("SELECT seq, pcode, pname, pnorm, ordqnt, price, delqnt FROM ordbook_d "
                                                  "WHERE ordno = ? AND deltype = 0 AND (parentseq = 0 OR parentseq = seq) "
                                                  "ORDER BY seq FOR UPDATE"),
                                   {ordno});
            if (!d.Ok())
                return false;
            std::vector<Open> lines;
            for (int i = 0; i < int(d.RowCount()); ++i) {
                const SqlRow row = d.Row(i);
                Open l;
                l.seq = row.Int(0);
                l.pcode = row.Text(1);
                l.pname = row.Text(2);
                l.pnorm = row.Text(3);
                l.price = row.Num(5);
                const double done = row.Num(6);
                // A tolerance is used because the quantities are floating point numbers; a
                // negative delivered quantity counts as processed too.
                l.processed = std::fabs(done) > 1e-9;
                // With 10 ordered and 4 delivered, 6 stay open and the line is marked processed.
                l.open = row.Num(4) - done;
                // The purchase's price as the product's site row holds it
                // once taken.
                modMain_SQL::HeldSiteRows held;
                if (!modMain_SQL::LockSiteRows(tx, {{l.pcode, int(modMain::CurSiteCode)}}, &held))
                    return false;
                const modMain_SQL::SiteRow site = held.Of(l.pcode, int(modMain::CurSiteCode));
                // The line is left open and its name kept for the message, while the other lines
                // of the order go on. The count also holds back the header update at the end.
                if (!site.found) {
                    l.hasProduct = false;
                    ++out.noProduct;
                    out.missing << modBasic::MakeNameNorm(l.pname, l.pnorm);
                    continue;
                }
                SqlResult p = tx.Query(QStringLiteral("SELECT ccode FROM product_m WHERE code = ?"), {l.pcode});
                if (!p.Ok())
                    return false;
                l.buyprice = site.buyPrice;
                l.supplier = p.Value().trimmed();
                lines.push_back(l);
            }
            // Nothing to write is a success; noProduct and the names survive for the message
            // below.
            if (lines.empty())
                return true;
            const QString prefix = SlipBatch::CodePrefix(date, modMain::CurUserCode);
            const QString charge = chargeOf(tx, ccode);
            // The main batch follows the mode, while the second is a purchase batch in every case
            // and stays empty unless automatic buying applies.
            SlipBatch slips(mode);
            SlipBatch buys(0);
            std::vector<double> totals;
            for (const Open& l : lines) {
                double supply = 0, tax = 0, total = 0;
                // The amount is the open quantity times the price: 6 at 1000 gives 6000 to be
                // split into supply and tax. A failed split gives up the whole order, and taxBad
                // suppresses the general failure message.
                if (!OrderDelivery::SplitTax(ccode, l.pcode, l.open * l.price, supply, tax, total)) {
                    taxBad = true;
                    return false;
                }
                slips.Add(slipLine(ccode, l, l.price, supply, tax, total, date, charge), prefix);
                totals.push_back(total);
                // A product without a supplier is sold without a matching purchase; the order is
                // still completed.
                if (mode == 1 && o.autoBuy && !l.supplier.isEmpty()) {
                    double bs = 0, bt = 0, btot = 0;
                    if (!OrderDelivery::SplitTax(l.supplier, l.pcode, l.open * l.buyprice, bs, bt, btot)) {
                        taxBad = true;
                        return false;
                    }
                    buys.Add(slipLine(l.supplier, l, l.buyprice, bs, bt, btot, date, chargeOf(tx, l.supplier)), prefix);
                }
            }
            QStringList codes;
            // The codes are matched to the lines by position below, so a differing count has to
            // end the transaction before a wrong code is written.
            if (!slips.StoreIn(tx, &codes) || codes.size() != int(lines.size())) {
                overflow = slips.Overflowed();
                return false;
            }
            // The purchase codes are not asked for, as the order lines keep the code of the main
            // voucher.
            if (!buys.Empty() && !buys.StoreIn(tx)) {
                overflow = buys.Overflowed();
                return false;
            }
            for (size_t i = 0; i < lines.size(); ++i) {
                const Open& l = lines[i];
                // A line with an earlier delivery keeps its own date and code, and the rest gets a
                // child line. With 10 ordered and 4 delivered, the child records 6 and the
                // parent's delqnt becomes 10.
                if (l.processed) {
                    // The rest of a partly delivered line is one more delivery of it.
                    SqlResult m = tx.Query(QStringLiteral("SELECT MAX(seq) FROM ordbook_d WHERE ordno = ?"), {ordno});
                    if (!m.Ok())
                        return false;
                    const int child = int(VbVal(m.Value())) + 1;
                    // The child has ordqnt 0, so it adds nothing to the ordered quantity, and its
                    // parentseq points to the parent, which keeps it out of the queries for open
                    // lines.
                    if (!tx.Execute(QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, pnorm, ordqnt, price, bigo, "
                                                   "delqnt, deltype, dealdate, parentseq, slipcode) VALUES (?, ?, ?, ?, ?, 0, ?, '', ?, 1, ?, ?, ?)"),
                                    {ordno, child, l.pcode, l.pname, l.pnorm, l.price, l.open, date, l.seq, codes[int(i)]})
                             .Ok())
                        return false;
                    if (!tx.Execute(QStringLiteral("UPDATE ordbook_d SET deltype = 1, delqnt = ordqnt WHERE ordno = ? AND seq = ?"),
                                    {ordno, l.seq})
                             .Ok())
                        return false;
                } else if (!tx.Execute(QStringLiteral("UPDATE ordbook_d SET deltype = 1, delqnt = ?, dealdate = ?, slipcode = ? "
                                                      "WHERE ordno = ? AND seq = ? AND deltype = 0"),
                                       {l.open, date, codes[int(i)], ordno, l.seq})
                                .Ok()) {
                    return false;
                }
                // The receipt takes the line's total including tax and the code of its sales line.
                // If saving it fails, the vouchers are given up as well.
                if (o.receipt && mode == 1) {
                    RecvStore::Voucher v;
                    v.ocode = modMain::CurSiteCode;
                    v.dealdate = date;
                    v.ccode = ccode;
                    v.amount = totals[i];
                    v.type = o.receiptKind;
                    v.charge = charge;
                    v.bigo = QStringLiteral("쇼핑몰 결제");
                    v.regucode = modMain::CurUserCode;
                    v.deallistno = codes[int(i)];
                    if (RecvStore::Save(1, v) != RecvStore::Outcome::Saved)
                        return false;
                }
            }
            // Skipped while a line had to stay open, so the order can be completed later. The
            // state test keeps an order already at 3 or 4 from being set back or getting a new
            // delivery date.
            if (out.noProduct == 0 &&
                !tx.Execute(QStringLiteral("UPDATE ordbook_m SET ordstate = 3, deldate = ? WHERE ordno = ? AND ordstate < 3"),
                            {date, ordno})
                     .Ok())
                return false;
            out.written = int(lines.size());
            out.codes = codes;
            return true;
        },
        kTries);
    // The body may have filled the outcome before a later step failed, so it is cleared and set
    // again from the two flags; nothing may be reported as written.
    if (!r.Ok()) {
        out = Outcome();
        out.overflow = overflow;
        out.failed = !overflow;
        // A job of another workstation has told it in its own words.
        out.told = JobGuard::Told(r);
        if (o.report && !out.told) {
            if (overflow)
                modMsgBox::MsgInfo(QStringLiteral("전표번호를 더 만들 수 없어 주문번호 ") + QString::number(ordno) +
                                   QStringLiteral("을(를) 완납처리하지 못했습니다.\r\n주문의 처리상태는 그대로 둡니다."));
            else if (!taxBad)
                modMsgBox::MsgInfo(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.\r\n주문번호 ") +
                                   QString::number(ordno) + QStringLiteral("은(는) 처리되지 않았습니다."));
        }
        return out;
    }
    // Reached after a successful transaction, so the other lines of the order may well have been
    // completed.
    if (o.report && out.noProduct > 0)
        modMsgBox::MsgInfo(QStringLiteral("주문번호 ") + QString::number(ordno) + QStringLiteral(": ") + MissingText(out.missing));
    return out;
}
}
