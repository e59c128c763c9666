/*
 * Stores receipts, payments and the offsets that pair one of each, and keeps customer balances,
 * points, the cashbook and bill notes in step with them. Each write runs in one SqlTransaction: it
 * checks the closing, changes the rows and lets Postings write the balances last, so a false
 * return on the way gives up the whole job. Edits and deletes take back the figures read from the
 * locked row, not those a window held. busiMode picks the table and the balance side, 1 for
 * receive and 0 for payment. The remaining functions are lookups and small calculations that
 * propose values.
 */
#include "receipts/RecvStore.h"
#include "core/db/CommonOptions.h"
#include "core/db/ShownRow.h"
#include "core/util/Clock.h"
#include "core/db/JobGuard.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "core/util/modCompileEnv.h"

#include <QTime>
#include <algorithm>
#include <cmath>
#include <map>

namespace RecvStore {
namespace {
// Stands for "no date" in the expiredate column. orNoDate puts it in on writing and fill turns it
// back into an empty string on reading.
const QString kNoDate = QStringLiteral("0000-00-00");
const QString kOffsetMemo = QStringLiteral("매입매출상계");
const QString kSalesAccount = QStringLiteral("상품매출");

// fill reads these by position, from code at 0 to installment at 20, so a column added, removed or
// moved here needs the same change there.
const char* const kColumns =
    "code, ocode, dealdate, ccode, amount, dc, type, expiredate, fee, subcode, submemo, charge, bigo, regucode, "
    "deallistno, gcode, savepoint, usepoint, approveno, proof, installment";

QString orNoDate(const QString& d) { return d.trimmed().isEmpty() ? kNoDate : d; }
QString nowHHMM() { return Clock::Time().toString(QStringLiteral("HHmm")); }
// Kinds 2 to 4 keep in subcode the number of a billnote row. Delete repeats this range in its SQL
// as BETWEEN 2 AND 4, so the two must change together.
bool isNote(int type) { return type >= 2 && type <= 4; }
bool isCard(int type) { return type == 5 || type == 8; }
// The registering user: the one given (a handheld's user), else the one logged in.
QString registrar(const Voucher& v) { return v.regucode.isEmpty() ? modMain::CurUserCode : v.regucode; }

void fill(const SqlRow& r, Voucher& v)
{
    v.code = r.Long(0);
    v.ocode = r.Int(1);
    v.dealdate = r.Text(2);
    v.ccode = r.Text(3);
    v.amount = r.Num(4);
    v.dc = r.Num(5);
    v.type = r.Int(6);
    v.expiredate = r.Text(7) == kNoDate ? QString() : r.Text(7);
    v.fee = r.Num(8);
    v.subcode = r.Text(9);
    v.submemo = r.Text(10);
    v.charge = r.Text(11);
    v.bigo = r.Text(12);
    v.regucode = r.Text(13);
    v.deallistno = r.Text(14);
    v.gcode = r.Int(15);
    v.savepoint = r.Num(16);
    v.usepoint = r.Num(17);
    v.approveno = r.Text(18);
    v.proof = r.Text(19);
    v.installment = r.Text(20);
}

// The stored row, locked until the transaction ends.
bool readLocked(SqlTransaction& tx, int busiMode, long code, Voucher& v)
{
    // Figures that are to be taken back from a balance must come from this locked read; after a
    // plain read another workstation could still change the row before the write.
    const SqlResult q = tx.Query(QStringLiteral("SELECT ") + QString::fromLatin1(kColumns) + QStringLiteral(" FROM ") +
                                     Table(busiMode) + QStringLiteral(" WHERE code = ? FOR UPDATE"),
                                 {qlonglong(code)});
    if (!q.Ok() || q.Empty())
        return false;
    fill(q.Row(0), v);
    return true;
}

// The kind's own columns, as the kind uses them.
void kindColumns(Voucher& v)
{
    // Kinds 5, 6 and 8 keep fee, subcode and submemo, and of these only the card kinds 5 and 8
    // keep expiredate. A note carries its number in both subcode and submemo. Other kinds get
    // blanks, so card details left over in a voucher switched to cash are not stored.
    if (isCard(v.type) || v.type == 6) {
        v.submemo = modCompileEnv::LeftByte(v.submemo, 30, true);
        if (v.type == 6)
            v.expiredate.clear();
    } else {
        v.fee = 0;
        v.expiredate.clear();
        if (isNote(v.type))
            v.submemo = v.subcode;
        else
            v.subcode.clear(), v.submemo.clear();
    }
}

// What vouchers do to their customers (receivable or payable, points),
// gathered and written by the transaction's own statements, customers in
// code order as every posting locks them: a statement met by another
// workstation's job is told once, by the transaction.
class Postings {
public:
    // A voucher of side busiMode lowers the balance by total and adds pointNet.
    void Add(int busiMode, const QString& ccode, double total, double pointNet = 0)
    {
        // The sign turns here: callers pass a voucher's total as it stands and undo a voucher by
        // passing it negated. A receipt of 10,000 puts -10,000 on the receivable, and its reversal
        // puts +10,000 back.
        m_balances.AddBalance(busiMode, ccode, -total);
        if (pointNet != 0)
            m_points[ccode] += pointNet;
    }
    bool Post(SqlTransaction& tx)
    {
        // Callers run some statements without looking at their result, such as the cashbook update
        // in Save; this first test is where such a failure stops the job.
        if (tx.Failed() || !m_balances.Post(tx))
            return false;
        // Points that cancel out need no statement: an edit that takes back 50 and grants 50 again
        // leaves 0 for the customer.
        for (const auto& [ccode, points] : m_points)
            if (std::fabs(points) > 1e-9 &&
                tx.Execute(QStringLiteral("UPDATE customer SET curnpoint = curnpoint + ?, lastmodify = ? WHERE code = ?"),
                           {points, Clock::NowStamp(), ccode})
                    .Failed())
                return false;
        return !tx.Failed();
    }

private:
    modMain_SQL_Trans::SlipPosting m_balances;
    std::map<QString, double> m_points;
};

bool insertRow(SqlTransaction& tx, const QString& table, Voucher& v)
{
    const SqlResult r = tx.Execute(
        QStringLiteral("INSERT INTO ") + table +
            QStringLiteral(" (ocode, dealdate, ccode, amount, dc, type, expiredate, fee, subcode, submemo, charge, bigo, "
                           "regucode, deallistno, gcode, savepoint, usepoint, dealtime, approveno, proof, installment) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?)"),
        {int(modMain::CurSiteCode), v.dealdate, v.ccode, v.amount, v.dc, v.type, orNoDate(v.expiredate), v.fee,
         v.subcode, v.submemo, v.charge, v.bigo, registrar(v), v.gcode, v.savepoint, v.usepoint,
         v.dealtime.isEmpty() ? nowHHMM() : v.dealtime, v.approveno, v.proof, v.installment});
    if (r.Affected() <= 0)
        return false;
    // The voucher takes its new code while the transaction is still open, because the cashbook
    // line needs it. If a later step fails, Save has to clear it again.
    v.code = long(r.InsertId());
    v.ocode = modMain::CurSiteCode;
    v.regucode = registrar(v);
    return true;
}

bool insertCashLine(SqlTransaction& tx, const Voucher& v)
{
    // Must follow insertRow, since recvcode holds the voucher's new code and later edits and
    // deletes find the cash line by it. Income is the amount alone, without the discount, which
    // brings in no cash.
    return tx.Execute(QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, "
                                     "outlay, uname, cname, transfer, regucode, recvcode) "
                                     "VALUES (?, ?, 1, 1, ?, ?, ?, 0, '', '', 0, ?, ?)"),
                      {int(modMain::CurSiteCode), v.dealdate, kSalesAccount, v.custName, v.amount,
                       registrar(v), qlonglong(v.code)})
               .Affected() > 0;
}
}

QString Table(int busiMode) { return busiMode == 1 ? QStringLiteral("receive") : QStringLiteral("payment"); }

QString KindName(int type)
{
    // Index 0 belongs to kind 1, so kind 5 gives 카드 and kind 8 gives 수기카드. A kind outside 1 to 8
    // gives a null string instead of reading past the table.
    static const char* const names[] = {"현금", "어음", "당좌", "가계", "카드", "통장", "상계", "수기카드"};
    return type >= 1 && type <= 8 ? QString::fromUtf8(names[type - 1]) : QString();
}

bool Read(int busiMode, long code, Voucher& v)
{
    const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT ") + QString::fromLatin1(kColumns) +
                                                 QStringLiteral(" FROM ") + Table(busiMode) +
                                                 QStringLiteral(" WHERE code = ?"),
                                             {qlonglong(code)});
    // Throwing keeps a database error apart from the result false, which then means only that no
    // voucher has this code.
    if (q.Failed())
        throw VbError(q.ErrorNumber(), QStringLiteral("RecvStore"), q.ErrorText());
    if (q.Empty())
        return false;
    fill(q.Row(0), v);
    return true;
}

bool InClosedMonth(const QString& date)
{
    const QString closing = CommonOptions::Get(CommonOptions::CloseMonth);
    // The first six digits form the month, and months compare as texts: 2024-03-15 becomes 202403,
    // which is closed when the closing month is 202403 or 202404 but open when it is 202402. A
    // date too short to give six characters, such as an empty one, counts as not closed.
    const QString month = QString(date).remove(QLatin1Char('-')).left(6);
    return month.size() == 6 && month <= closing;
}

namespace {
// The figures of a voucher an edit writes back whole.
bool sameFigures(const Voucher& a, const Voucher& b)
{
    // Doubles are compared within 1e-6, so a difference in the last bits does not pass for a
    // change made by somebody else.
    auto eq = [](double x, double y) { return std::fabs(x - y) < 1e-6; };
    return a.dealdate == b.dealdate && a.ccode == b.ccode && eq(a.amount, b.amount) && eq(a.dc, b.dc) &&
           eq(a.fee, b.fee) && eq(a.savepoint, b.savepoint) && eq(a.usepoint, b.usepoint) && a.type == b.type;
}
}

// A code of 0 inserts, any other code edits. An edit locks the stored row, compares it with
// asRead, checks the closing, updates the row, and then takes back the old effect and adds the new
// one. v is written to on the way: after a successful edit it carries the stored kind, site and
// registering user.
Outcome Save(int busiMode, Voucher& v, const Voucher* asRead)
{
    kindColumns(v);
    const QString table = Table(busiMode);
    bool changed = true, stale = false;
    const bool isNew = v.code == 0;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        // Set again on each entry, so that a repeated run of this body does not report what an
        // earlier run found.
        changed = true;
        stale = false;
        if (isNew) {
            if (!JobGuard::MeetClosing(tx, v.dealdate) || !insertRow(tx, table, v))
                return false;
            // Of the new vouchers only a cash receipt gets a cashbook line; payments and the other
            // kinds skip this step.
            if (busiMode == 1 && v.type == 1 && !insertCashLine(tx, v))
                return false;
            Postings post;
            post.Add(busiMode, v.ccode, v.Total(), v.PointNet());
            return post.Post(tx);
        }
        Voucher old;
        if (!readLocked(tx, busiMode, v.code, old)) {
            // Without a stored row there is nothing to write, and clearing this flag turns the
            // result into NoChange instead of Failed.
            changed = false;
            return false;
        }
        // asRead is the voucher as the caller first read it. If the locked row now has other
        // figures, saving would overwrite another job's work and the caller gets Stale. Passing
        // null, or a voucher with another code, skips the comparison.
        if (asRead && asRead->code == v.code && !sameFigures(old, *asRead)) {
            stale = true;
            return false;
        }
        // Dates are year-first texts, so the smaller text is the earlier day, and the earlier day
        // decides. Moving a voucher from 2024-03-31 to 2024-04-02 takes it out of March, so March
        // has to be open as well.
        if (!JobGuard::MeetClosing(tx, std::min(old.dealdate, v.dealdate)))
            return false;
        // The stored kind and note number stay.
        v.type = old.type;
        if (isNote(old.type))
            v.subcode = v.submemo = old.subcode;
        // Run a second time because the kind may just have gone back to the stored one, and the
        // columns have to suit that kind.
        kindColumns(v);
        QString sql = QStringLiteral("UPDATE ") + table +
                      QStringLiteral(" SET dealdate = ?, ccode = ?, amount = ?, dc = ?, charge = ?, bigo = ?, gcode = ?, "
                                     "savepoint = ?, usepoint = ?");
        SqlValues values{v.dealdate, v.ccode, v.amount, v.dc, v.charge, v.bigo, v.gcode, v.savepoint, v.usepoint};
        // A voucher moved to another day loses its deallistno, while one that stays on its day
        // keeps it.
        if (v.dealdate != old.dealdate)
            sql += QStringLiteral(", deallistno = ''");
        // The statement and its values grow side by side: each column added to the text needs its
        // value at the same place in the list, and the code for the WHERE clause goes in last.
        // Cash and notes add nothing here, so a note's number is not rewritten.
        if (isCard(v.type)) {
            sql += QStringLiteral(", expiredate = ?, fee = ?, subcode = ?, submemo = ?, approveno = ?, proof = ?, "
                                  "installment = ?");
            values.insert(values.end(), {orNoDate(v.expiredate), v.fee, v.subcode, v.submemo, v.approveno, v.proof,
                                         v.installment});
        } else if (v.type == 6) {
            sql += QStringLiteral(", fee = ?, subcode = ?, submemo = ?");
            values.insert(values.end(), {v.fee, v.subcode, v.submemo});
        }
        sql += QStringLiteral(" WHERE code = ?");
        values.push_back(qlonglong(v.code));
        const SqlResult u = tx.Execute(sql, values);
        // An update that leaves the row as it was ends as NoChange. Returning here also keeps the
        // balances untouched.
        if (u.Affected() <= 0) {
            changed = !u.NoChange();
            return false;
        }
        // Reversal and new effect are posted separately because the customer may have changed.
        // With the same customer they net out: an old total of 10,000 and a new one of 12,000 give
        // +10,000 and -12,000, so the balance falls by 2,000. With a new customer, the old one
        // gets 10,000 back and the new one is lowered by 12,000.
        Postings post;
        post.Add(busiMode, old.ccode, -old.Total(), -old.PointNet());
        post.Add(busiMode, v.ccode, v.Total(), v.PointNet());
        if (busiMode == 1 && old.type == 1)
            tx.Execute(QStringLiteral("UPDATE cashbook SET sdate = ?, detail = ?, income = ? WHERE recvcode = ?"),
                       {v.dealdate, v.custName, v.amount, qlonglong(v.code)});
        // A note still dated with the voucher moves along with it.
        if (isNote(old.type) && v.dealdate != old.dealdate)
            tx.Execute(QStringLiteral("UPDATE billnote SET dealdate = ? WHERE code = ? AND part = ? AND dealdate = ?"),
                       {v.dealdate, old.subcode, busiMode, old.dealdate});
        // The update leaves these two columns alone, so the caller's copy takes the stored values.
        v.ocode = old.ocode;
        v.regucode = old.regucode;
        return post.Post(tx);
    });
    if (r.Ok())
        return Outcome::Saved;
    // insertRow may have set a code for a row that was not kept. Left in place, it would make the
    // next attempt an edit of a voucher that does not exist.
    if (isNew)
        v.code = 0;
    // Asked before the flags: the transaction has already informed the user in this case, and
    // another outcome would lead to a second message.
    if (JobGuard::Told(r))
        return Outcome::Told;
    if (stale)
        return Outcome::Stale;
    return changed ? Outcome::Failed : Outcome::NoChange;
}

Outcome Delete(int busiMode, long code, const ShownRow* shown)
{
    bool found = true, stale = false;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        bool gone = false;
        // With a shown row given, the delete goes on only if Meets accepts it. A row that is gone
        // ends as NoChange, one that differs from what was shown as Stale.
        if (shown && !shown->Meets(tx, Table(busiMode), QStringLiteral("code = ?"), {qlonglong(code)}, gone, stale)) {
            found = !gone;
            return false;
        }
        Voucher old;
        found = readLocked(tx, busiMode, code, old);
        if (!found || !JobGuard::MeetClosing(tx, old.dealdate))
            return false;
        if (tx.Execute(QStringLiteral("DELETE FROM ") + Table(busiMode) + QStringLiteral(" WHERE code = ?"),
                       {qlonglong(code)})
                .Affected() <= 0)
            return false;
        // Several vouchers, receipts and payments alike, can name the same note. The count runs
        // after this voucher's own row is deleted, so 0 means it was the last one, and only then
        // does the note go too. With one other voucher left, the note stays.
        if (isNote(old.type) && !old.subcode.isEmpty()) {
            const char* const named = "SELECT COUNT(*) FROM %1 WHERE type BETWEEN 2 AND 4 AND subcode = ?";
            const int left = tx.Query(QString::fromLatin1(named).arg(QStringLiteral("receive")), {old.subcode})
                                 .Value()
                                 .toInt() +
                             tx.Query(QString::fromLatin1(named).arg(QStringLiteral("payment")), {old.subcode})
                                 .Value()
                                 .toInt();
            if (left == 0)
                tx.Execute(QStringLiteral("DELETE FROM billnote WHERE code = ?"), {old.subcode});
        }
        // Counterpart of the line a cash receipt wrote in Save; the stored kind decides, and the
        // line is found by the voucher's code.
        if (busiMode == 1 && old.type == 1)
            tx.Execute(QStringLiteral("DELETE FROM cashbook WHERE recvcode = ?"), {qlonglong(code)});
        Postings post;
        post.Add(busiMode, old.ccode, -old.Total(), -old.PointNet());
        return post.Post(tx);
    });
    if (r.Ok())
        return Outcome::Saved;
    if (JobGuard::Told(r))
        return Outcome::Told;
    if (stale)
        return Outcome::Stale;
    return found ? Outcome::Failed : Outcome::NoChange;
}

double DayRest(int busiMode, const QString& date, const QString& ccode)
{
    if (ccode.isEmpty())
        return 0;
    const QString slips = busiMode == 1 ? QStringLiteral("sale") : QStringLiteral("buy");
    // The sum over no rows is NULL, which converts to 0, so a day without slips or without
    // vouchers needs no special case. With sales of 50,000 and receipts of 30,000 including
    // discounts the rest is 20,000; with receipts of 60,000 it is 0.
    const double total = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT SUM(total) FROM ") + slips +
                                                        QStringLiteral(" WHERE dealdate = ? AND ccode = ?"),
                                                    {date, ccode})
                             .toDouble();
    const double paid = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT SUM(amount + dc) FROM ") + Table(busiMode) +
                                                       QStringLiteral(" WHERE dealdate = ? AND ccode = ?"),
                                                   {date, ccode})
                            .toDouble();
    // A day paid over proposes nothing: taken, a negative amount would raise
    // what the customer owes.
    return std::max(0.0, total - paid);
}

QDate CardSettleDate(const QDate& today, int setday)
{
    // A settlement date on a weekend moves to the following Monday: from a Wednesday, 3 days lead
    // to Saturday and 2 more to Monday, while 4 days lead to Sunday and 1 more to the same Monday.
    QDate d = today.addDays(setday);
    if (d.dayOfWeek() == Qt::Saturday)
        d = d.addDays(2);
    else if (d.dayOfWeek() == Qt::Sunday)
        d = d.addDays(1);
    return d;
}

double CardFee(double amount, double feePct)
{
    // Decimal fractions such as 2.5 % are not exact in binary: cut after a
    // rounding far below a won.
    const double fee = amount * feePct / 100.0;
    // The fraction of a won is dropped, not rounded: 12,345 at 2.5 % is 308.625 and gives 308. The
    // inner rounding to six decimals keeps a product stored as 289.9999999999 from being cut to
    // 289 instead of 290.
    return std::trunc(std::round(fee * 1e6) / 1e6);
}

void FeeSplit(double total, double courier, double rate, double& amount, double& discount)
{
    // The courier charge earns no discount but remains part of the amount: a total of 103,000 with
    // 3,000 courier at 10 % gives a discount of 10,000 and an amount of 93,000.
    discount = (total - courier) * rate / 100.0;
    amount = total - discount;
}

double OffsetProposal(double payable, double receivable)
{
    // The balance nearer to zero is proposed, with its sign: payable 30,000 against receivable
    // 50,000 gives 30,000. At equal size the receivable is returned.
    return std::fabs(receivable) > std::fabs(payable) ? payable : receivable;
}

long OffsetOnDay(const QString& date, const QString& ccode, long exceptPayCode)
{
    // Gives 0 when the customer has no other offset that day. exceptPayCode leaves out the offset
    // being edited, which would otherwise find itself. This read takes no lock, so SaveOffset
    // repeats the check inside its transaction.
    return modMySQL_Func::GetSqlValue(QStringLiteral("SELECT code FROM payment WHERE type = 7 AND dealdate = ? AND "
                                                     "ccode = ? AND code <> ? ORDER BY code LIMIT 1"),
                                      {date, ccode, qlonglong(exceptPayCode)})
        .toLong();
}

namespace {
long offsetRecvCode(SqlTransaction* tx, const QString& date, const QString& ccode, int ocode)
{
    // The payment row holds no code of its receipt. The pair is found by kind 7, day, customer and
    // site, which works because SaveOffset allows one offset per customer and day. Inside a
    // transaction the row is locked as well.
    const QString sql = QStringLiteral("SELECT code FROM receive WHERE type = 7 AND dealdate = ? AND ccode = ? AND "
                                       "ocode = ? ORDER BY code LIMIT 1");
    const SqlValues values{date, ccode, ocode};
    return (tx ? tx->Query(sql + QStringLiteral(" FOR UPDATE"), values) : modMySQL_Func::Query(sql, values))
        .Value()
        .toLong();
}
}

bool ReadOffset(long payCode, Offset& o)
{
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT code, dealdate, ccode, amount, charge, bigo, ocode FROM payment WHERE code = ? AND type = 7"),
        {qlonglong(payCode)});
    if (q.Failed())
        throw VbError(q.ErrorNumber(), QStringLiteral("RecvStore"), q.ErrorText());
    if (q.Empty())
        return false;
    const SqlRow r = q.Row(0);
    o.payCode = r.Long(0);
    o.dealdate = r.Text(1);
    o.ccode = r.Text(2);
    o.amount = r.Num(3);
    o.charge = r.Text(4);
    o.bigo = r.Text(5);
    o.recvCode = offsetRecvCode(nullptr, o.dealdate, o.ccode, r.Int(6));
    return true;
}

Outcome SaveOffset(Offset& o)
{
    bool changed = true, twice = false;
    const bool isNew = o.payCode == 0;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        changed = true;
        twice = false;
        // Once a day per customer: checked under the customer's row lock, so
        // that two workstations saving at once see each other's offset.
        tx.Query(QStringLiteral("SELECT code FROM customer WHERE code = ? FOR UPDATE"), {o.ccode});
        const SqlResult other = tx.Query(QStringLiteral("SELECT code FROM payment WHERE type = 7 AND dealdate = ? AND "
                                                        "ccode = ? AND code <> ? ORDER BY code LIMIT 1 FOR UPDATE"),
                                         {o.dealdate, o.ccode, qlonglong(o.payCode)});
        if (!other.Ok())
            return false;
        // Another offset on the same day ends as Refused. An edit does not meet itself here, since
        // its own payment code is excluded.
        if (!other.Empty()) {
            twice = true;
            return false;
        }
        if (isNew) {
            if (!JobGuard::MeetClosing(tx, o.dealdate))
                return false;
            long codes[2] = {0, 0};
            Postings post;
            // Side 0 writes the payment and side 1 the receipt, both with the same amount, so an
            // offset of 30,000 lowers the payable and the receivable by 30,000 each. The codes
            // array follows the same order.
            for (int side = 0; side < 2; ++side) {
                const SqlResult ins = tx.Execute(
                    QStringLiteral("INSERT INTO ") + Table(side) +
                        QStringLiteral(" (ocode, dealdate, ccode, amount, dc, type, expiredate, fee, subcode, submemo, "
                                       "charge, bigo, regucode, deallistno, gcode, savepoint, usepoint, dealtime) "
                                       "VALUES (?, ?, ?, ?, 0, 7, ?, 0, '', ?, ?, ?, ?, '', 0, 0, 0, ?)"),
                    {int(modMain::CurSiteCode), o.dealdate, o.ccode, o.amount, kNoDate, kOffsetMemo, o.charge, o.bigo,
                     modMain::CurUserCode, nowHHMM()});
                if (ins.Affected() <= 0)
                    return false;
                codes[side] = long(ins.InsertId());
                post.Add(side, o.ccode, o.amount);
            }
            o.payCode = codes[0];
            o.recvCode = codes[1];
            return post.Post(tx);
        }
        const SqlResult q = tx.Query(QStringLiteral("SELECT dealdate, ccode, amount, ocode FROM payment WHERE code = ? "
                                                    "AND type = 7 FOR UPDATE"),
                                     {qlonglong(o.payCode)});
        if (!q.Ok() || q.Empty()) {
            changed = false;
            return false;
        }
        const QString oldDate = q.Row(0).Text(0), oldCust = q.Row(0).Text(1);
        const double oldAmount = q.Row(0).Num(2);
        if (!JobGuard::MeetClosing(tx, std::min(oldDate, o.dealdate)))
            return false;
        // The receipt must be looked up by the old day and customer, before the loop changes them;
        // with the new values the search would miss it.
        const long codes[2] = {o.payCode, offsetRecvCode(&tx, oldDate, oldCust, q.Row(0).Int(3))};
        Postings post;
        for (int side = 0; side < 2; ++side) {
            const SqlResult u = tx.Execute(QStringLiteral("UPDATE ") + Table(side) +
                                               QStringLiteral(" SET dealdate = ?, ccode = ?, amount = ?, charge = ?, "
                                                              "bigo = ? WHERE code = ? AND type = 7"),
                                           {o.dealdate, o.ccode, o.amount, o.charge, o.bigo, qlonglong(codes[side])});
            // Both halves change or neither does: if the receipt is not updated, returning false
            // also gives up the payment updated just before.
            if (u.Affected() <= 0) {
                changed = !u.NoChange();
                return false;
            }
            post.Add(side, oldCust, -oldAmount);
            post.Add(side, o.ccode, o.amount);
        }
        o.recvCode = codes[1];
        return post.Post(tx);
    });
    if (r.Ok())
        return Outcome::Saved;
    // Codes given to rows that were not kept are cleared, so another attempt inserts the pair
    // again.
    if (isNew)
        o.payCode = o.recvCode = 0;
    if (JobGuard::Told(r))
        return Outcome::Told;
    if (twice)
        return Outcome::Refused;
    return changed ? Outcome::Failed : Outcome::NoChange;
}

Outcome DeleteOffset(long payCode, const ShownRow* shown)
{
    bool found = true, stale = false;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        bool gone = false;
        if (shown && !shown->Meets(tx, QStringLiteral("payment"), QStringLiteral("code = ?"), {qlonglong(payCode)}, gone, stale)) {
            found = !gone;
            return false;
        }
        const SqlResult q = tx.Query(QStringLiteral("SELECT dealdate, ccode, amount, ocode FROM payment WHERE code = ? "
                                                    "AND type = 7 FOR UPDATE"),
                                     {qlonglong(payCode)});
        found = q.Ok() && !q.Empty();
        if (!found)
            return false;
        const QString date = q.Row(0).Text(0), cust = q.Row(0).Text(1);
        const double amount = q.Row(0).Num(2);
        if (!JobGuard::MeetClosing(tx, date))
            return false;
        // The day and customer come from the locked payment, so the receipt is searched while the
        // payment can't move to another day.
        const long codes[2] = {payCode, offsetRecvCode(&tx, date, cust, q.Row(0).Int(3))};
        Postings post;
        for (int side = 0; side < 2; ++side) {
            // A receipt that can't be found has code 0 and stops the job, so the payment is not
            // deleted alone. That case ends as NoChange, while a payment that fails to delete ends
            // as Failed.
            if (codes[side] == 0 || tx.Execute(QStringLiteral("DELETE FROM ") + Table(side) +
                                                   QStringLiteral(" WHERE code = ?"),
                                               {qlonglong(codes[side])})
                                            .Affected() <= 0) {
                found = side == 0;
                return false;
            }
            // The negated amount takes the offset back on this side: deleting one of 30,000 raises
            // the payable and the receivable by 30,000 each.
            post.Add(side, cust, -amount);
        }
        return post.Post(tx);
    });
    if (r.Ok())
        return Outcome::Saved;
    if (JobGuard::Told(r))
        return Outcome::Told;
    if (stale)
        return Outcome::Stale;
    return found ? Outcome::Failed : Outcome::NoChange;
}
}
