/*
 * Stores, edits, deletes, parks and reloads counter sales. The writers run their statements in
 * transactions: the body reads under lock what it derives from, writes the rows, then posts the
 * effect on balance and stock where there is one. Flags set inside a body, such as overflow or
 * missing, are read after the run to choose the message. Results go to the caller's arguments only
 * after success. A parked sale lives in `salehold` without postings until SaveSlip turns it into
 * `sale` rows and removes it.
 */
#include "pos/PosStore.h"
#include "vouchers/StatementNo.h"
#include "core/db/modLockMon.h"
#include "core/util/Clock.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/SqlValue.h"
#include "core/db/modMain_SQL_Stock.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "vouchers/SlipStore.h"

#include <QDateTime>
#include <map>

namespace {
const QString kModule = QStringLiteral("PosStore");

// Builds the `sale` row that SaveSlip and SaveLine both store, so a new slip and a line added
// later carry the same columns. The row's own code is not set here; it comes back from the batch.
SqlRecord saleRecord(const PosHead& h, const PosLine& l, const QString& slipNo, const QString& time)
{
    SqlRecord rec;
    rec.Set(QStringLiteral("ocode"), int(modMain::CurSiteCode));
    rec.Set(QStringLiteral("ccode"), h.ccode);
    rec.Set(QStringLiteral("scode"), h.scode);
    rec.Set(QStringLiteral("pcode"), l.pcode);
    rec.Set(QStringLiteral("pname"), l.name);
    rec.Set(QStringLiteral("pnorm"), l.norm);
    rec.Set(QStringLiteral("qnt"), l.qnt);
    rec.Set(QStringLiteral("price"), l.price);
    rec.Set(QStringLiteral("amount"), l.amount);
    rec.Set(QStringLiteral("tax"), l.tax);
    rec.Set(QStringLiteral("dc"), l.dc);
    // Derived, not taken from the grid: amount 10000, tax 1000 and dc 500 give 10500.
    rec.Set(QStringLiteral("total"), l.Total());
    rec.Set(QStringLiteral("dealdate"), h.date);
    rec.Set(QStringLiteral("charge"), modMain::CurUserCode);
    rec.Set(QStringLiteral("regucode"), modMain::CurUserCode);
    rec.Set(QStringLiteral("boxqnt"), 0.0);
    rec.Set(QStringLiteral("piceqnt"), 0.0);
    rec.Set(QStringLiteral("deallistno"), slipNo);
    rec.Set(QStringLiteral("prnbigo"), QString());
    rec.Set(QStringLiteral("dealtime"), time);
    return rec;
}

QString nowHHMM() { return Clock::Time().toString(QStringLiteral("HHmm")); }

// The stored line as the posting reads it, under its lock.
bool storedLine(SqlTransaction& tx, const QString& code, modMain_SQL_Trans::SlipLine& l)
{
    // The row lock lasts until the transaction ends, so the quantity and total that the caller
    // takes back cannot change between this read and its own write.
    SqlResult q = tx.Query(QStringLiteral("SELECT ccode, pcode, qnt, total, gatype, scode, ocode, dealdate FROM sale "
                                          "WHERE code = ? FOR UPDATE"),
                           {code});
    // l is left untouched when this answers false.
    if (!q.Ok() || q.Empty())
        return false;
    const SqlRow r = q.Row(0);
    l.ccode = r.Text(0);
    l.pcode = r.Text(1);
    l.qnt = r.Num(2);
    l.total = r.Num(3);
    l.gatype = r.Int(4);
    l.scode = r.Int(5);
    l.ocode = r.Int(6);
    l.dealdate = r.Text(7);
    return true;
}

// Runs a store action and turns a thrown VbError into the error box, named after proc, and a false
// result. Other exception types pass through.
bool guarded(const char* proc, const std::function<bool()>& fn)
{
    try {
        return fn();
    } catch (const VbError& e) {
        ErrorReport::Show(e, QString::fromLatin1(proc), ErrObjKind::Module, kModule);
        return false;
    }
}
}

namespace PosStore {
QString MaskSlipNo(const QString& n)
{
    // Only a full number is split: "261217010001" becomes "26-12-17 01 0001". Any other length is
    // shown as it came, which also keeps the fixed positions below within the text.
    if (n.size() != 12)
        return n;
    return n.mid(0, 2) + QLatin1Char('-') + n.mid(2, 2) + QLatin1Char('-') + n.mid(4, 2) + QLatin1Char(' ') +
           n.mid(6, 2) + QLatin1Char(' ') + n.mid(8, 4);
}

bool InClosedMonth(const QString& date)
{
    return modLockMon::DateInClosedMonth(date);
}

void ShowClosedMonth()
{
    modMsgBox::MsgInfo(QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.\r\n"
                                      "전표를 처리하실려면 마감을 풀어주세요."));
}

void ShowSaveFailed() { modMsgBox::MsgNotSaved(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")); }

bool SaveSlip(const PosHead& head, std::vector<PosLine>& lines, const QString& holdNo, QString& slipNo)
{
    // Without lines no number is drawn and nothing is stored; this return shows no box.
    if (lines.empty())
        return false;
    return guarded("SaveSlip", [&] {
        // A lost server is told once: not saved, or not known whether.
        cMySQL::ReportScope watch(cMySQL::ReportScope::Hold::ServerLoss);
        // One prefix of date and user serves both the slip number and the codes of its lines.
        const QString prefix = SlipBatch::CodePrefix(head.date, modMain::CurUserCode);
        const QString time = nowHHMM();
        QString number;
        QStringList codes;
        // Set inside the transaction and read after it, because the result alone does not say that
        // the serial ran out.
        bool overflow = false;
        std::vector<std::pair<QString, int>> sold;
        for (const PosLine& l : lines)
            sold.emplace_back(l.pcode, int(modMain::CurSiteCode));
        SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
            // The products' site rows first, as every save that derives
            // from them takes them: the lines' cost is read from them.
            modMain_SQL::HeldSiteRows held;
            // The rows stay locked to the end of the transaction, and held carries them on to the
            // batch.
            if (!modMain_SQL::LockSiteRows(tx, sold, &held))
                return false;
            // The next slip number, a statement number of the day (above
            // the free statements' too), read locked: the same user's slip
            // on a second workstation meets it (a deadlock, run again)
            // instead of taking it too.
            bool read = true;
            number = StatementNo::Next(&tx, QStringLiteral("sale"), prefix, read);
            if (!read)
                return false;
            // An empty number with read still true means that the serial has no room left, as
            // opposed to a query that failed. Nothing has been written yet at this point.
            if (number.isEmpty()) {
                overflow = true;
                tx.Fail();
                return false;
            }
            SlipBatch batch(1);
            // Hands over the rows locked above, so that the batch works from the same locked
            // values.
            batch.HoldSiteRows(held);
            for (const PosLine& l : lines)
                batch.Add(saleRecord(head, l, number, time), prefix);
            // The body may be repeated after a deadlock; codes of the earlier try must not be
            // counted with the new ones.
            codes.clear();
            // StoreIn writes inside this transaction, which ties the lines to the number read
            // above and to the removal of the held sale below.
            if (!batch.StoreIn(tx, &codes))
                return false;
            // Only an error stops the save. A held sale that is already gone deletes no row and
            // the new slip still stands.
            if (!holdNo.isEmpty() &&
                !tx.Execute(QStringLiteral("DELETE FROM salehold WHERE holdno = ?"), {holdNo}).Ok())
                return false;
            return true;
        }, 8);
        // Handled before the general failure check, so that the user reads the reason instead of
        // the save-failed box.
        if (overflow) {
            modMsgBox::MsgInfo(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다."));
            modMsgBox::MsgInfo(QStringLiteral("거래번호가 없습니다."));
            return false;
        }
        if (r.Unknown()) {
            // The commit's reply was lost: the slip's lines are all there
            // or none is; a look the server does not answer leaves it open.
            const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*) FROM sale WHERE deallistno = ? AND code = ?"),
                                                     {number, codes.value(0)});
            // One line speaks for the whole slip because all were committed together. The code is
            // matched along with the slip number, so a slip of another workstation under that
            // number does not count as this one.
            if (q.Ok() && VbVal(q.Value()) == 1) {
                // The commit did arrive: the unknown result is replaced by a success with the
                // number of codes as its row count, and the normal path below goes on.
                r = SqlResult();
                r.setDone(codes.size(), 0, false);
            } else if (q.Ok()) {
                // The server answered and the line is not there, so the doubt becomes a definite
                // failure. When the query itself fails, r stays unknown and is reported that way.
                r = SqlResult::Failure(2013, QStringLiteral("Lost connection to server during query"), QStringLiteral("COMMIT"));
            }
        }
        // Every line needs its code: three lines with two codes are refused, since the loop below
        // pairs them by position.
        if (!r.Ok() || codes.size() != int(lines.size())) {
            // The save-failed box is the last choice, shown only when TellLoss reported nothing
            // and the result carries no error of its own.
            if (!cMySQL::TellLoss(watch, r.Unknown()) && !r.Failed())
                ShowSaveFailed();
            return false;
        }
        // Codes follow the order in which the lines were added. Until here the lines keep their
        // "*", so after a failed save they still count as unwritten and can be saved again.
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i].code = codes[int(i)];
        slipNo = number;
        return true;
    });
}

// Adds a line to a slip that already has its number; none is drawn here. The batch is stored by
// its own Store call rather than within a transaction opened here, and line.code changes only on
// success.
bool SaveLine(const PosHead& head, const QString& slipNo, PosLine& line)
{
    if (slipNo.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래번호가 없습니다."));
        return false;
    }
    return guarded("SaveLine", [&] {
        // A lost server is told once: not saved, or not known whether.
        cMySQL::ReportScope watch(cMySQL::ReportScope::Hold::ServerLoss);
        SlipBatch batch(1);
        // The line's code is built from the date and the current user, not from slipNo. A second
        // user adding to the slip therefore gets a code under their own prefix.
        batch.Add(saleRecord(head, line, slipNo, nowHHMM()), SlipBatch::CodePrefix(head.date, modMain::CurUserCode));
        QStringList codes;
        SqlResult r = batch.Store(&codes);
        if (!r.Ok() || codes.isEmpty()) {
            // As in SaveSlip, with one more case: the box is also held back when the batch ran out
            // of codes.
            if (!cMySQL::TellLoss(watch, r.Unknown()) && !r.Failed() && !batch.Overflowed())
                ShowSaveFailed();
            return false;
        }
        line.code = codes.front();
        return true;
    });
}

// Rewrites a stored line and posts the change. What is taken back comes from the row in the
// database, not from the grid, so a change made elsewhere in the meantime is still reversed with
// its true figures.
bool UpdateLine(const PosLine& line)
{
    return guarded("UpdateLine", [&] {
        bool missing = false;
        SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
            // The cost of the new quantity from the product's site row, taken
            // first as every save that derives from it takes it.
            modMain_SQL::HeldSiteRows held;
            if (!modMain_SQL::LockSiteRows(tx, {{line.pcode, int(modMain::CurSiteCode)}}, &held))
                return false;
            modMain_SQL_Trans::SlipLine old;
            if (!storedLine(tx, line.code, old)) {
                missing = true;
                tx.Fail();
                return false;
            }
            // A negative site in the stored row stands for the current site.
            const int site = old.ocode < 0 ? int(modMain::CurSiteCode) : old.ocode;
            // The stored row decides which product and site are posted. If they differ from the
            // pair locked above, their site row is locked too before the cost is read from it.
            if (!held.Asked(old.pcode, site) && !modMain_SQL::LockSiteRows(tx, {{old.pcode, site}}, &held))
                return false;
            // Copying the stored line keeps its customer, product, site and date, so only quantity
            // and total can differ between the two postings.
            modMain_SQL_Trans::SlipLine now = old;
            now.qnt = line.qnt;
            now.total = line.Total();
            if (!tx.Execute(QStringLiteral("UPDATE sale SET qnt = ?, price = ?, amount = ?, tax = ?, total = ?, cost = ? WHERE code = ?"),
                            {line.qnt, line.price, line.amount, line.tax, line.Total(), held.SaleCost(old.pcode, site, line.qnt),
                             line.code})
                     .Ok())
                return false;
            modMain_SQL_Trans::SlipPosting post;
            // The old line is taken back and the new one applied. Going from 5 pieces at 50000 to
            // 3 at 30000 nets to 2 pieces and 20000 less sold.
            post.AddLine(1, old, -1);
            post.AddLine(1, now, 1);
            return post.Post(tx);
        });
        if (missing) {
            ShowSaveFailed();
            return false;
        }
        return r.Ok();
    });
}

bool DeleteLine(const QString& code)
{
    return guarded("DeleteLine", [&] {
        bool missing = false;
        SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
            modMain_SQL_Trans::SlipLine old;
            if (!storedLine(tx, code, old)) {
                missing = true;
                tx.Fail();
                return false;
            }
            // The row was locked just above, so exactly one must go. Any other count abandons the
            // transaction before a posting is made.
            if (tx.Execute(QStringLiteral("DELETE FROM sale WHERE code = ?"), {code}).Affected() != 1)
                return false;
            modMain_SQL_Trans::SlipPosting post;
            // Uses the values read before the delete, as the row can no longer be asked for them.
            post.AddLine(1, old, -1);
            return post.Post(tx);
        });
        if (missing || !r.Ok()) {
            modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n"
                                              "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
            return false;
        }
        return true;
    });
}

// Parks the lines under a number made of the minute, the user and a serial. A recalled sale is
// removed in the same transaction, so it is never parked under both its old and its new number.
bool HoldSale(const PosHead& head, const std::vector<PosLine>& lines, const QString& replaceHoldNo, QString& holdNo)
{
    return guarded("HoldSale", [&] {
        const QTime now = Clock::Time();
        const QString time = now.toString(QStringLiteral("HHmmss"));
        // At 12:34 user "1" gives "123401". A longer code keeps its last two characters, "123"
        // giving "23", so the prefix is six characters long for user codes of any length.
        const QString prefix = now.toString(QStringLiteral("HHmm")) + modMain::CurUserCode.rightJustified(2, QLatin1Char('0')).right(2);
        QString number;
        bool overflow = false;
        SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
            // Eight places less the six of the prefix leave two for the serial within one minute.
            const SqlLike::CodeForm form{QStringLiteral("salehold"), QStringLiteral("holdno"), 8};
            SqlResult q = tx.Query(SqlLike::LastCode(form, prefix.size()) + QStringLiteral(" FOR UPDATE"),
                                   SqlLike::LastCodeBounds(form, prefix));
            if (!q.Ok())
                return false;
            // The last code found under the lock is the base for the next; an empty result means
            // that the two places are used up.
            number = SqlLike::NextCode(prefix, q.Value(), form.length);
            if (number.isEmpty()) {
                overflow = true;
                tx.Fail();
                return false;
            }
            if (!replaceHoldNo.isEmpty() &&
                !tx.Execute(QStringLiteral("DELETE FROM salehold WHERE holdno = ?"), {replaceHoldNo}).Ok())
                return false;
            // Starts anew with each run of the body, so the lines are numbered from 1. LoadSlip
            // sorts by it to restore their order.
            int seq = 0;
            for (const PosLine& l : lines) {
                SqlResult ins = tx.Execute(
                    QStringLiteral("INSERT INTO salehold (holdno, seq, scode, charge, dealdate, dealtime, ccode, pcode, "
                                   "qnt, price, amount, tax, dc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {number, ++seq, head.scode, modMain::CurUserCode, head.date, time, head.ccode, l.pcode, l.qnt,
                     l.price, l.amount, l.tax, l.dc});
                if (ins.Affected() != 1) {
                    // 1062 is MySQL's duplicate-key error: another workstation took the number
                    // first. The run is asked to repeat, which reads the last code again and moves
                    // on to a new number.
                    if (ins.ErrorNumber() == 1062)
                        tx.RetryLater();
                    return false;
                }
            }
            return true;
        }, 8);
        if (overflow) {
            modMsgBox::MsgInfo(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다."));
            return false;
        }
        if (!r.Ok()) {
            if (!r.Failed())
                ShowSaveFailed();
            return false;
        }
        // Assigned only after success, so a failed attempt leaves the caller's number alone.
        holdNo = number;
        return true;
    });
}

bool LoadSlip(const QString& key, bool held, Loaded& out)
{
    // Cleared first, so that a false return never leaves lines of an earlier slip in out.
    out = Loaded{};
    if (key.isEmpty())
        return false;
    // Both queries give their columns in the same order, so one loop reads either. They differ in
    // the table, the key, the sort order and the last column.
    const QString sql =
        held ? QStringLiteral("SELECT s.dealdate, s.scode, s.ccode, c.compname, p.bcode, p.name AS pname, p.norm, s.qnt, "
                              "s.price, s.amount, s.tax, s.dc, s.pcode, s.holdno FROM salehold AS s "
                              "INNER JOIN product_m AS p ON s.pcode = p.code INNER JOIN customer AS c ON s.ccode = c.code "
                              "WHERE s.holdno = ? ORDER BY s.seq")
             : QStringLiteral("SELECT s.dealdate, s.scode, s.ccode, c.compname, p.bcode, p.name AS pname, p.norm, s.qnt, "
                              "s.price, s.amount, s.tax, s.dc, s.pcode, s.code FROM sale AS s "
                              "INNER JOIN product_m AS p ON s.pcode = p.code INNER JOIN customer AS c ON s.ccode = c.code "
                              "WHERE s.deallistno = ? ORDER BY s.code");
    SqlResult q = modMySQL_Func::Query(sql, {key});
    if (!q.Ok())
        return false;
    // Because of the inner joins this is also reached when rows exist but none still has both its
    // product and its customer.
    if (q.Empty()) {
        modMsgBox::MsgInfo(QStringLiteral("자료를 찾을 수 없습니다.(거래번호:") + key + QLatin1Char(')'));
        return false;
    }
    // The head is taken from the first row, as the slip has no header row of its own.
    const SqlRow first = q.Row(0);
    out.head.date = first.Text(0);
    out.head.scode = first.Int(1);
    out.head.ccode = first.Text(2);
    out.custName = first.Text(3);
    for (const SqlRow row : q.Rows()) {
        PosLine l;
        l.bcode = row.Text(4);
        l.name = row.Text(5);
        l.norm = row.Text(6);
        l.qnt = row.Num(7);
        l.price = row.Num(8);
        l.amount = row.Num(9);
        l.tax = row.Num(10);
        l.dc = row.Num(11);
        l.pcode = row.Text(12);
        // A held line has no `sale` row yet. The "*" marks it as unwritten until SaveSlip gives it
        // a code.
        l.code = held ? QStringLiteral("*") : row.Text(13);
        out.lines.push_back(l);
    }
    return true;
}

long ReceiptCode(const QString& slipNo)
{
    if (slipNo.isEmpty())
        return 0;
    // Sorted by code, so that the lowest one counts as the first receipt when cash and card were
    // both taken.
    return long(VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT code FROM receive WHERE deallistno = ? ORDER BY code"),
                                                 {slipNo})));
}

// Changes dates only and makes no posting. Slip and receipts move in one transaction, so they
// cannot end up on different days through a failure halfway.
bool SetSlipDate(const QString& slipNo, const QString& date, bool paid)
{
    if (slipNo.isEmpty()) {
        modMsgBox::MsgWarn(QStringLiteral("전표코드 정의 오류입니다."));
        return false;
    }
    return guarded("SetSlipDate", [&] {
        bool none = false;
        SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
            SqlResult u = tx.Execute(QStringLiteral("UPDATE sale SET dealdate = ? WHERE deallistno = ?"), {date, slipNo});
            if (!u.Ok())
                return false;
            // No row moved counts as a failure, and the receipts are then not touched.
            if (u.Affected() == 0) {
                none = true;
                tx.Fail();
                return false;
            }
            // An unpaid slip is finished here. For a paid one the receipt update only has to run
            // without error; its row count is not checked.
            return !paid ||
                   tx.Execute(QStringLiteral("UPDATE receive SET dealdate = ? WHERE deallistno = ?"), {date, slipNo}).Ok();
        });
        if (none) {
            ShowSaveFailed();
            return false;
        }
        return r.Ok();
    });
}

int ChangeSlipCustomer(const QString& slipNo, const QString& ccode, bool paid)
{
    int result = 0;
    guarded("ChangeSlipCustomer", [&] {
        SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
            // Reset for each run, so that a repeated body does not keep the 1 of an abandoned try.
            result = 0;
            // The sums must be read before the update below: afterwards the rows carry the new
            // customer, and the old one's share could not be told.
            SqlResult g = tx.Query(QStringLiteral("SELECT ccode, SUM(total) AS sumtot FROM sale WHERE deallistno = ? "
                                                  "GROUP BY ccode FOR UPDATE"),
                                   {slipNo});
            if (!g.Ok())
                return false;
            // Nothing to move: the transaction ends well and result stays 0.
            if (g.Empty() || g.Row(0).Text(0) == ccode)
                return true;
            modMain_SQL_Trans::SlipPosting post;
            if (!tx.Execute(QStringLiteral("UPDATE sale SET ccode = ? WHERE deallistno = ?"), {ccode, slipNo}).Ok())
                return false;
            for (const SqlRow row : g.Rows()) {
                // A total of 30000 leaves the old customer's balance and is added to the new
                // one's.
                post.AddBalance(1, row.Text(0), -row.Num(1));
                post.AddBalance(1, ccode, row.Num(1));
            }
            if (paid) {
                SqlResult m = tx.Query(QStringLiteral("SELECT ccode, SUM(amount + dc + usepoint) AS sumtot FROM receive "
                                                      "WHERE deallistno = ? GROUP BY ccode FOR UPDATE"),
                                       {slipNo});
                if (!m.Ok())
                    return false;
                // No receipts is no error; the sale's balance still moves.
                if (!m.Empty()) {
                    if (!tx.Execute(QStringLiteral("UPDATE receive SET ccode = ? WHERE deallistno = ?"), {ccode, slipNo}).Ok())
                        return false;
                    for (const SqlRow row : m.Rows()) {
                        // Payments carry the opposite sign. With 30000 sold and 10000 paid, the
                        // old customer's balance falls by 20000 in all and the new one's rises by
                        // 20000.
                        post.AddBalance(1, row.Text(0), row.Num(1));
                        post.AddBalance(1, ccode, -row.Num(1));
                    }
                }
            }
            result = 1;
            return post.Post(tx);
        });
        // Overrides the 1 set in the body when the posting or the commit did not succeed.
        if (!r.Ok())
            result = -1;
        return true;
    });
    return result;
}
}
