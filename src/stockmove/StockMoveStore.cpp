/*
 * Loads, adds, changes and removes adjustments, transfers and sample issues, and keeps the stock
 * and balance postings in step with the stored rows. A change or removal locks its row, checks it
 * and its month, writes, and then posts the old effect with sign -1 and, for a change, the new one
 * with +1. The three kinds share changeLocked and removeLocked and differ in their column list,
 * reader, lock and effect functions. InTransaction wraps this work, keeps it only when the body
 * ends with Done, and looks at the database again when the reply to a commit was lost.
 */
#include "stockmove/StockMoveStore.h"
#include "core/db/modMain_SQL_Stock.h"
#include "core/db/modLockMon.h"
#include "core/db/BalanceRule.h"
#include "core/db/ShownRow.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include <cmath>
#include <functional>

namespace StockMove {
namespace {
using modMain_SQL_Trans::SlipPosting;

// Equality within 1e-9, because sums of decimals are rarely exact in a double: 0.1 + 0.2 equals
// 0.3 here, though not with ==. It also serves as the test for a quantity or price of 0.
bool same(double a, double b) { return std::fabs(a - b) < 1e-9; }
// An ocode of -1 stands for the logged-in site; other values pass through unchanged, 0 included.
int site(int ocode) { return ocode == -1 ? int(modMain::CurSiteCode) : ocode; }


// The last step of each add, change and removal. A posting that fails gives Failed, which
// InTransaction passes on as false, so the row is not kept without its effect on stock.
Outcome posted(SqlTransaction& tx, SlipPosting& post) { return post.Post(tx) ? Outcome::Done : Outcome::Failed; }

// The row a read answered: found (read into out), none, or nothing when
// the read failed.
template <class Row>
std::optional<bool> rowOf(const SqlResult& q, void (*read)(const SqlRow&, Row&), Row& out)
{
    // A failed read must stay apart from a missing row: the locking callers answer nullopt with
    // Failed and false with Gone, and the checks after a lost commit answer nullopt with "not
    // known".
    if (!q.Ok())
        return std::nullopt;
    if (q.Empty())
        return false;
    read(q.Row(0), out);
    return true;
}

// The stored row under a lock: found, gone, or failed (nullopt).
template <class Row, class Key>
std::optional<bool> lockRow(SqlTransaction& tx, const QString& sql, const Key& code, void (*read)(const SqlRow&, Row&), Row& out)
{
    // The statement has to end in FOR UPDATE, as those of lockAdj, lockMove and lockSamp do.
    // Without the lock another workstation could change the row between this read and the write,
    // and the effect taken off would no longer be the one that was put on.
    return rowOf(tx.Query(sql, {code}), read, out);
}

// Every stored movement is changed and removed alike: locked, refused when
// gone or in a closed month, written, and its old effect on stock and
// balances taken off (and the new one put on).
template <class Row, class Key, class Lock, class Effect>
Outcome removeLocked(SqlTransaction& tx, const Key& code, Lock lock, Effect effect, const QString& deleteSql, Row& old,
                     const ShownRow* shown = nullptr, const QString& table = {})
{
    // Only the row the window shows: its code may name another row by now.
    if (shown)
        switch (shown->Lock(tx, table, QStringLiteral("code = ?"), {code})) {
        case ShownRow::Held::Same: break;
        case ShownRow::Held::Gone: return Outcome::Gone;
        case ShownRow::Held::Other: return Outcome::Stale;
        case ShownRow::Held::Failed: return Outcome::Failed;
        }
    // The row is read even after the ShownRow check, since the effect needs the quantity, place
    // and date as stored. It has to happen before the DELETE, after which these values could not
    // be read any more.
    const auto found = lock(tx, code, old);
    if (!found)
        return Outcome::Failed;
    if (!*found)
        return Outcome::Gone;
    if (MonthClosed(old.dealdate))
        return Outcome::Closed;
    if (!tx.Execute(deleteSql, {code}).Ok())
        return Outcome::Failed;
    SlipPosting post;
    effect(post, old, -1);
    return posted(tx, post);
}

// change makes the new row from the old one, or ends with an outcome.
template <class Row, class Key, class Lock, class Effect, class Change, class Write>
Outcome changeLocked(SqlTransaction& tx, const Key& code, Lock lock, Effect effect, Change change, Write write, Row& now)
{
    Row old;
    const auto found = lock(tx, code, old);
    if (!found)
        return Outcome::Failed;
    if (!*found)
        return Outcome::Gone;
    // now starts as a full copy, so change sets just the fields that differ and the rest is
    // written back as it was. When change ends with an outcome, nothing has been written or posted
    // yet.
    now = old;
    if (const std::optional<Outcome> end = change(old, now))
        return *end;
    if (!write(now))
        return Outcome::Failed;
    // Both effects go into one posting. An adjustment changed from 10 to 12 adds -10 and +12, a
    // net +2 on the same stock; if its scode changed as well, the old one gets -10 and the new one
    // +12.
    SlipPosting post;
    effect(post, old, -1);
    effect(post, now, +1);
    return posted(tx, post);
}

// The first checks of a change the user typed: the quantity they were shown
// is still the stored one, and neither the old nor the new date lies in a
// closed month.
template <class Row, class Change>
std::optional<Outcome> shownAndOpen(const Row& old, Row& now, const Change& c)
{
    // This comparison comes before now is touched, so with Stale the caller still finds the plain
    // stored row in now and can show it. A window that showed 10 while 12 is stored gets Stale;
    // without shownQnt nothing is compared.
    if (c.shownQnt && !same(old.qnt, *c.shownQnt))
        return Outcome::Stale;
    if (c.dealdate)
        now.dealdate = *c.dealdate;
    if (MonthClosed(old.dealdate) || MonthClosed(now.dealdate))
        return Outcome::Closed;
    return std::nullopt;
}

// ---- adjustments ----
const QString kAdjCols = QStringLiteral("code, dealdate, ocode, scode, pcode, qnt, price, bigo");

// Fields are taken by position, so the numbers here must follow the order of kAdjCols. A column
// added in the middle of the list shifts all later ones. readMove with kMoveCols and readSamp with
// kSampCols are tied in the same way.
void readAdj(const SqlRow& r, Adjustment& a)
{
    a.code = long(r.Long(0));
    a.dealdate = r.Text(1);
    a.ocode = r.Int(2);
    a.scode = r.Int(3);
    a.pcode = r.Text(4);
    a.qnt = r.Num(5);
    a.price = r.Num(6);
    a.bigo = r.Text(7);
}

std::optional<bool> lockAdj(SqlTransaction& tx, long code, Adjustment& a)
{
    return lockRow(tx, QStringLiteral("SELECT ") + kAdjCols + QStringLiteral(" FROM invn_edit WHERE code = ? FOR UPDATE"), code, readAdj, a);
}

// The quantity has its own sign: an adjustment of -3 takes 3 off the stock when added (sign +1)
// and gives 3 back when removed (sign -1).
void adjEffect(SlipPosting& p, const Adjustment& a, int sign)
{
    p.AddStock(a.pcode, a.ocode, a.scode, sign * a.qnt);
    p.AddDate(a.dealdate);
}

// ---- transfers ----
const QString kMoveCols = QStringLiteral("code, dealdate, ocode_o, ocode_i, scode_o, scode_i, pcode, boxqnt, piceqnt, qnt, price, "
                                         "regucode, prnbigo, deallistno");

void readMove(const SqlRow& r, Transfer& t)
{
    t.code = long(r.Long(0));
    t.dealdate = r.Text(1);
    t.ocodeO = r.Int(2);
    t.ocodeI = r.Int(3);
    t.scodeO = r.Int(4);
    t.scodeI = r.Int(5);
    t.pcode = r.Text(6);
    t.boxqnt = r.Num(7);
    t.piceqnt = r.Num(8);
    t.qnt = r.Num(9);
    t.price = r.Num(10);
    t.regucode = r.Text(11);
    t.prnbigo = r.Text(12);
    t.deallistno = r.Text(13);
}

std::optional<bool> lockMove(SqlTransaction& tx, long code, Transfer& t)
{
    return lockRow(tx, QStringLiteral("SELECT ") + kMoveCols + QStringLiteral(" FROM invn_move WHERE code = ? FOR UPDATE"), code, readMove, t);
}

// One transfer touches two stocks with opposite signs, so the total stays the same. Adding a
// transfer of 5 posts -5 at ocodeO/scodeO and +5 at ocodeI/scodeI; with sign -1 both are reversed.
void moveEffect(SlipPosting& p, const Transfer& t, int sign)
{
    p.AddStock(t.pcode, t.ocodeO, t.scodeO, -sign * t.qnt);
    p.AddStock(t.pcode, t.ocodeI, t.scodeI, sign * t.qnt);
    p.AddDate(t.dealdate);
}

// The product's site row at the logged-in site as the save holds it (its
// prices as committed, whatever the save read before); 0s without a row.
std::optional<modMain_SQL::SiteRow> siteRow(SqlTransaction& tx, const QString& pcode)
{
    modMain_SQL::HeldSiteRows held;
    if (!modMain_SQL::LockSiteRows(tx, {{pcode, int(modMain::CurSiteCode)}}, &held))
        return std::nullopt;
    return held.Of(pcode, int(modMain::CurSiteCode));
}

// The purchase price of the product at the logged-in site; 0 without a row.
std::optional<double> buyPrice(SqlTransaction& tx, const QString& pcode)
{
    const auto row = siteRow(tx, pcode);
    if (!row)
        return std::nullopt;
    return row->buyPrice;
}

// ---- samples ----
const QString kSampCols = QStringLiteral("code, dealdate, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, prnbigo, tcode, "
                                         "total, gatype, rowno");

// total and gatype are not editable through SampleChange but are read all the same, because
// sampEffect works out the balance from them.
void readSamp(const SqlRow& r, SampleIssue& s)
{
    s.code = r.Text(0);
    s.dealdate = r.Text(1);
    s.ocode = r.Int(2);
    s.ccode = r.Text(3);
    s.scode = r.Int(4);
    s.pcode = r.Text(5);
    s.pname = r.Text(6);
    s.pnorm = r.Text(7);
    s.qnt = r.Num(8);
    s.price = r.Num(9);
    s.prnbigo = r.Text(10);
    s.tcode = r.Int(11);
    s.total = r.Num(12);
    s.gatype = r.Int(13);
    s.rowno = r.Text(14);
}

std::optional<bool> lockSamp(SqlTransaction& tx, const QString& code, SampleIssue& s)
{
    // A row with tcode 1 is answered as not found, so the change and removal of samples cannot
    // reach it even when its code is given.
    return lockRow(tx, QStringLiteral("SELECT ") + kSampCols + QStringLiteral(" FROM sale WHERE code = ? AND tcode <> 1 FOR UPDATE"), code,
                   readSamp, s);
}

// An issue is posted by the rule of a sale line, from the stored row: its
// stock (a set made from its parts under set making), and a balance only
// when the sales voucher has given the row money since. The customer's last
// trade date stays.
void sampEffect(SlipPosting& p, const SampleIssue& s, int sign)
{
    modMain_SQL_Trans::SlipLine line;
    line.pcode = s.pcode;
    line.qnt = s.qnt;
    line.gatype = s.gatype;
    line.scode = s.scode;
    line.ocode = s.ocode;
    line.dealdate = s.dealdate;
    p.AddLine(1, line, sign);
    // The balance goes to the ccode of the row passed in. When a change names another customer,
    // the old row takes the amount off the former one and the new row puts it on the other.
    p.AddBalance(1, s.ccode, sign * BalanceRule::LineBalance(s.total, s.gatype));
}
}

// Runs body in a transaction and gives back its outcome; anything but Done keeps the work from
// being committed. made is asked only when it is unknown whether the commit took place, and
// answers true if the change is stored, false if not, and nullopt if that cannot be told. Without
// made such a commit counts as not settled.
Outcome InTransaction(const std::function<Outcome(SqlTransaction&)>& body, const std::function<std::optional<bool>()>& made,
                      cMySQL::Work work)
{
    // Joined to the caller's transaction, the caller tells what its commit meets.
    const bool outermost = !modMySQL_Func::g_oMySQL[0] || !modMySQL_Func::g_oMySQL[0]->InTransaction();
    cMySQL::ReportScope watch(cMySQL::ReportScope::Hold::ServerLoss);
    // The transaction may run body more than once, so out holds the outcome of the last run. A
    // body therefore has to start from the caller's values each time and not from what an earlier
    // run left behind.
    Outcome out = Outcome::Failed;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        out = body(tx);
        return out == Outcome::Done;
    });
    // Success needs no further look. Inside a caller's transaction a Done that did not go through
    // becomes Failed, and no message is given and made is not asked, since the outer commit is
    // still to come.
    if (r.Ok() || !outermost)
        return r.Ok() || out != Outcome::Done ? out : Outcome::Failed;
    // false means the work is known not to be stored, which holds for failures other than an
    // unknown commit. nullopt means that nobody could tell, and TellLoss is passed that
    // difference.
    std::optional<bool> settled = false;
    if (r.Unknown())
        settled = made ? made() : std::nullopt;
    if (settled && *settled)
        return Outcome::Done;
    if (cMySQL::TellLoss(watch, !settled, work))
        return Outcome::Lost;
    // Here body may have reached Done while the commit itself failed, so Done must not be
    // returned. Other outcomes such as Closed or Stale pass through as body gave them.
    return out == Outcome::Done ? Outcome::Failed : out;
}

namespace {
// The look after a lost commit reply: the row under code as stored now
// (false: none), nothing when the server did not answer.
template <class Row, class Key>
std::optional<bool> readBack(const QString& sql, const Key& code, void (*read)(const SqlRow&, Row&), Row& out)
{
    // A plain read without a lock, made after the transaction has ended. Its result is compared
    // with the values that were to be written.
    return rowOf(modMySQL_Func::Query(sql, {code}), read, out);
}
// Whether the row under code is gone; nothing when the server did not answer.
template <class Key>
std::optional<bool> goneNow(const QString& table, const Key& code)
{
    const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code FROM ") + table + QStringLiteral(" WHERE code = ?"), {code});
    // For a removal the missing row is the proof of success: an empty result gives true, which
    // InTransaction turns into Done.
    return q.Ok() ? std::optional<bool>(q.Empty()) : std::nullopt;
}
}

bool MonthClosed(const QString& date)
{
    // A date too short to hold a year and month, such as an empty one, counts as closed. Callers
    // therefore refuse to write a row without a usable date and need no check of their own for it.
    if (date.size() < 7)
        return true;
    return modLockMon::DateInClosedMonth(date);
}

QString ClosedMonthText()
{
    return QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.\r\n전표를 처리하실려면 마감을 풀어주세요.");
}

void ShowClosedMonth() { modMsgBox::MsgInfo(ClosedMonthText()); }

// ---------------------------------------------------------------- adjustments

bool LoadAdjustment(long code, Adjustment& out)
{
    // A failed read and a missing row both give false, and out then keeps its former values.
    // LoadTransfer and LoadSample behave alike.
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT ") + kAdjCols + QStringLiteral(" FROM invn_edit WHERE code = ?"), {code});
    if (!q.Ok() || q.Empty())
        return false;
    readAdj(q.Row(0), out);
    return true;
}

// Works inside the caller's transaction and changes a directly: site, shortened note and new code.
// Since these values can be set even when a later step fails, AddAdjustment passes a copy. A
// negative quantity is accepted; only 0 is refused.
Outcome AddAdjustmentIn(SqlTransaction& tx, Adjustment& a)
{
    if (a.pcode.isEmpty() || same(a.qnt, 0))
        return Outcome::Invalid;
    if (MonthClosed(a.dealdate))
        return Outcome::Closed;
    a.ocode = site(a.ocode);
    a.bigo = a.bigo.left(50);
    SqlResult r = tx.Execute(QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price, bigo) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             {a.dealdate, a.ocode, a.scode, a.pcode, a.qnt, a.price, a.bigo});
    if (!r.Ok() || r.NoChange())
        return Outcome::Failed;
    // The code is given by the insert, so it is known only from here on.
    a.code = long(r.InsertId());
    SlipPosting post;
    adjEffect(post, a, +1);
    return posted(tx, post);
}

Outcome AddAdjustment(Adjustment& a)
{
    Adjustment work;
    const Outcome o = InTransaction([&](SqlTransaction& tx) {
        work = a;  // a retry starts again from the caller's values
        return AddAdjustmentIn(tx, work);
    });
    // The caller's row takes over the new code and the resolved site only once the add is Done.
    // After any other outcome it is as it was passed in.
    if (o == Outcome::Done)
        a = work;
    return o;
}

// Replaces date, scode, quantity, price and note of a stored adjustment with those of a; product
// and site stay as stored. With asRead, the row the user was shown, the change goes ahead only if
// these five fields are still the same. Otherwise the outcome is Stale and stored receives the
// current row.
Outcome ChangeAdjustment(const Adjustment& a, const Adjustment* asRead, Adjustment* stored)
{
    return InTransaction([&](SqlTransaction& tx) {
        auto change = [&](const Adjustment& old, Adjustment& now) -> std::optional<Outcome> {
            // The whole row is written, so any field changed elsewhere
            // would be put back without a word.
            if (asRead && !(old.dealdate == asRead->dealdate && old.scode == asRead->scode && same(old.qnt, asRead->qnt) &&
                            same(old.price, asRead->price) && old.bigo == asRead->bigo)) {
                if (stored)
                    *stored = old;
                return Outcome::Stale;
            }
            // Both dates count: the old one because its effect is taken off, the new one because
            // the effect is put on there. A row can thus be moved neither out of a closed month
            // nor into one.
            if (MonthClosed(old.dealdate) || MonthClosed(a.dealdate))
                return Outcome::Closed;
            if (same(a.qnt, 0))
                return Outcome::Invalid;
            now.dealdate = a.dealdate;
            now.scode = a.scode;
            now.qnt = a.qnt;
            now.price = a.price;
            now.bigo = a.bigo.left(50);
            // The note is compared after it was cut to 50 characters. A longer text whose first 50
            // characters match the stored note is therefore no change, and neither an UPDATE nor a
            // posting follows.
            if (now.dealdate == old.dealdate && now.scode == old.scode && same(now.qnt, old.qnt) && same(now.price, old.price) &&
                now.bigo == old.bigo)
                return Outcome::NoChange;
            return std::nullopt;
        };
        auto write = [&](const Adjustment& now) {
            return tx.Execute(QStringLiteral("UPDATE invn_edit SET dealdate = ?, scode = ?, qnt = ?, price = ?, bigo = ? WHERE code = ?"),
                              {now.dealdate, now.scode, now.qnt, now.price, now.bigo, now.code})
                .Ok();
        };
        Adjustment now;
        return changeLocked(tx, a.code, lockAdj, adjEffect, change, write, now);
    }, [&]() -> std::optional<bool> {
        // After a lost commit reply the change counts as made only if each written field is found
        // as wanted. The note is compared in its cut form, since a longer text would never match
        // the stored one.
        Adjustment back;
        const std::optional<bool> found = readBack(QStringLiteral("SELECT ") + kAdjCols + QStringLiteral(" FROM invn_edit WHERE code = ?"),
                                                   a.code, readAdj, back);
        if (!found)
            return std::nullopt;
        return *found && back.dealdate == a.dealdate && back.scode == a.scode && same(back.qnt, a.qnt) && same(back.price, a.price) &&
               back.bigo == a.bigo.left(50);
    });
}

// Works inside the transaction it is given and leaves the commit to the caller. removed may be
// null; it is filled only with Done and then holds the row as it was before the deletion.
Outcome RemoveAdjustmentIn(SqlTransaction& tx, long code, Adjustment* removed)
{
    Adjustment old;
    const Outcome o = removeLocked(tx, code, lockAdj, adjEffect, QStringLiteral("DELETE FROM invn_edit WHERE code = ?"), old);
    if (o == Outcome::Done && removed)
        *removed = old;
    return o;
}

Outcome RemoveAdjustment(long code, Adjustment* removed)
{
    return InTransaction([&](SqlTransaction& tx) { return RemoveAdjustmentIn(tx, code, removed); },
                         [&] { return goneNow(QStringLiteral("invn_edit"), code); }, cMySQL::Work::Delete);
}

// ---------------------------------------------------------------- transfers

bool LoadTransfer(long code, Transfer& out)
{
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT ") + kMoveCols + QStringLiteral(" FROM invn_move WHERE code = ?"), {code});
    if (!q.Ok() || q.Empty())
        return false;
    readMove(q.Row(0), out);
    return true;
}

Outcome AddTransfer(Transfer& t)
{
    Transfer work;
    const Outcome o = InTransaction([&](SqlTransaction& tx) {
        work = t;
        work.ocodeO = site(work.ocodeO);
        work.ocodeI = site(work.ocodeI);
        // Source and target must differ in scode or in site. From scode 1 at site 1 to scode 1 at
        // site 2 is a valid transfer; the same scode within one site is not. The sites are
        // resolved first, so that -1 and the number of the logged-in site compare as equal.
        if (work.pcode.isEmpty() || work.scodeO == 0 || work.scodeI == 0 || same(work.qnt, 0) ||
            (work.scodeO == work.scodeI && work.ocodeO == work.ocodeI))
            return Outcome::Invalid;
        if (MonthClosed(work.dealdate))
            return Outcome::Closed;
        const auto price = buyPrice(tx, work.pcode);
        if (!price)
            return Outcome::Failed;
        // A price passed in by the caller is replaced by the purchase price at the logged-in site,
        // which is 0 if the product has no row there.
        work.price = *price;
        if (work.regucode.isEmpty())
            work.regucode = modMain::CurUserCode;
        SqlResult r = tx.Execute(QStringLiteral("INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, boxqnt, piceqnt, qnt, "
                                                "price, dealdate, regucode, prnbigo, arrive) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, '', 1)"),
                                 {work.ocodeO, work.ocodeI, work.scodeO, work.scodeI, work.pcode, work.boxqnt, work.qnt, work.price,
                                  work.dealdate, work.regucode});
        if (!r.Ok() || r.NoChange())
            return Outcome::Failed;
        work.code = long(r.InsertId());
        // The INSERT writes 0 pieces and an empty note whatever the caller passed. The copy is
        // brought in line with that, so the caller gets back what is stored.
        work.piceqnt = 0;
        work.prnbigo.clear();
        SlipPosting post;
        moveEffect(post, work, +1);
        return posted(tx, post);
    });
    if (o == Outcome::Done)
        t = work;
    return o;
}

// Applies only the fields that are set in c and leaves the others as stored. stored is filled with
// the new row on Done and with the current one on Stale, so the window can show either; after
// other outcomes it is not touched.
Outcome ChangeTransfer(long code, const TransferChange& c, Transfer* stored)
{
    // Kept outside the transaction because the check after a lost reply compares the database with
    // it. changeLocked fills it again from the locked row on each run.
    Transfer now;
    const Outcome o = InTransaction([&](SqlTransaction& tx) {
        auto change = [&](const Transfer& old, Transfer& now) -> std::optional<Outcome> {
            if (const std::optional<Outcome> end = shownAndOpen(old, now, c))
                return end;
            if (c.scodeO)
                now.scodeO = *c.scodeO;
            if (c.scodeI)
                now.scodeI = *c.scodeI;
            if (c.ocodeI)
                now.ocodeI = *c.ocodeI;
            // Only a different product fetches a new purchase price; naming the stored one keeps
            // the price of the line. A price given in c is applied further down and so wins over
            // the fetched one.
            if (c.pcode && *c.pcode != old.pcode) {
                now.pcode = *c.pcode;
                const auto price = buyPrice(tx, now.pcode);
                if (!price)
                    return Outcome::Failed;
                now.price = *price;
            }
            // The quantity arrives as a difference and is added to the locked value. With 10
            // stored and a delta of 3 the row gets 13; if another workstation has made it 12 and
            // shownQnt was not given, it gets 15 and that other change is kept.
            now.qnt = old.qnt + c.qntDelta;
            if (c.boxqnt)
                now.boxqnt = *c.boxqnt;
            if (c.piceqnt)
                now.piceqnt = *c.piceqnt;
            if (c.price)
                now.price = *c.price;
            if (c.prnbigo)
                now.prnbigo = *c.prnbigo;
            if (now.pcode.isEmpty() || now.scodeO == 0 || now.scodeI == 0)
                return Outcome::Invalid;
            if (now.dealdate == old.dealdate && now.scodeO == old.scodeO && now.scodeI == old.scodeI && now.ocodeI == old.ocodeI &&
                now.pcode == old.pcode && same(now.qnt, old.qnt) && same(now.boxqnt, old.boxqnt) && same(now.piceqnt, old.piceqnt) &&
                same(now.price, old.price) && now.prnbigo == old.prnbigo)
                return Outcome::NoChange;
            return std::nullopt;
        };
        auto write = [&](const Transfer& now) {
            return tx.Execute(QStringLiteral("UPDATE invn_move SET dealdate = ?, scode_o = ?, scode_i = ?, ocode_i = ?, pcode = ?, qnt = ?, "
                                             "boxqnt = ?, piceqnt = ?, price = ?, prnbigo = ? WHERE code = ?"),
                              {now.dealdate, now.scodeO, now.scodeI, now.ocodeI, now.pcode, now.qnt, now.boxqnt, now.piceqnt, now.price,
                               now.prnbigo, code})
                .Ok();
        };
        return changeLocked(tx, code, lockMove, moveEffect, change, write, now);
    }, [&]() -> std::optional<bool> {
        // All ten fields of the UPDATE are compared with now, the row as it was to be written,
        // because c holds only part of them and the quantity merely as a difference.
        Transfer back;
        const std::optional<bool> found =
            readBack(QStringLiteral("SELECT ") + kMoveCols + QStringLiteral(" FROM invn_move WHERE code = ?"), code, readMove, back);
        if (!found)
            return std::nullopt;
        return *found && back.dealdate == now.dealdate && back.scodeO == now.scodeO && back.scodeI == now.scodeI &&
               back.ocodeI == now.ocodeI && back.pcode == now.pcode && same(back.qnt, now.qnt) && same(back.boxqnt, now.boxqnt) &&
               same(back.piceqnt, now.piceqnt) && same(back.price, now.price) && back.prnbigo == now.prnbigo;
    });
    if ((o == Outcome::Done || o == Outcome::Stale) && stored)
        *stored = now;
    return o;
}

// With shown, the row is removed only while it is still the one the window displays; a null shown
// skips that check and goes by the code alone. removed is filled only with Done.
Outcome RemoveTransfer(long code, Transfer* removed, const ShownRow* shown)
{
    Transfer old;
    const Outcome o = InTransaction([&](SqlTransaction& tx) {
        return removeLocked(tx, code, lockMove, moveEffect, QStringLiteral("DELETE FROM invn_move WHERE code = ?"), old,
                            shown, QStringLiteral("invn_move"));
    }, [&] { return goneNow(QStringLiteral("invn_move"), code); }, cMySQL::Work::Delete);
    if (o == Outcome::Done && removed)
        *removed = old;
    return o;
}

// ---------------------------------------------------------------- samples

bool LoadSample(const QString& code, SampleIssue& out)
{
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT ") + kSampCols + QStringLiteral(" FROM sale WHERE code = ? AND tcode <> 1"),
                                       {code});
    if (!q.Ok() || q.Empty())
        return false;
    readSamp(q.Row(0), out);
    return true;
}

Outcome AddSample(SampleIssue& s)
{
    SampleIssue work;
    const Outcome o = InTransaction([&](SqlTransaction& tx) {
        work = s;
        work.ocode = site(work.ocode);
        // A new issue carries no money, whatever the caller passed. The INSERT writes total as 0
        // too, so the posting below and a later one from the stored row work with the same total.
        work.total = 0;
        work.gatype = 0;
        if (work.pcode.isEmpty() || work.ccode.isEmpty() || work.tcode == 1 || work.scode == 0)
            return Outcome::Invalid;
        if (MonthClosed(work.dealdate))
            return Outcome::Closed;
        // A quantity left at 0 becomes 1 rather than being refused, unlike in the adjustments and
        // transfers.
        if (same(work.qnt, 0))
            work.qnt = 1;
        // A price of 0 is filled with the sale price at the logged-in site, while a price that was
        // typed stays. The free-line code is left out and keeps its 0.
        if (same(work.price, 0) && work.pcode != BalanceRule::FreeLineCode) {
            const auto row = siteRow(tx, work.pcode);
            if (!row)
                return Outcome::Failed;
            work.price = row->salePrice;
        }
        SqlResult ch = tx.Query(QStringLiteral("SELECT charge FROM customer WHERE code = ?"), {work.ccode});
        if (!ch.Ok())
            return Outcome::Failed;
        const QString charge = ch.Value();
        // yymmdd + user code + the next serial under that prefix; a code that
        // another workstation took meanwhile runs the transaction again.
        const QString prefix = work.dealdate.mid(2, 2) + work.dealdate.mid(5, 2) + work.dealdate.mid(8, 2) +
                               modMain::CurUserCode.left(2).rightJustified(2, QLatin1Char('0'));
        // For 2024-05-17 and user code 7 the prefix is 24051707: the user code is padded to two
        // places, and a longer one is cut to its first two characters. The last code is searched
        // under this prefix alone, so each user and day has its own serials.
        SqlResult top = tx.Query(SqlLike::LastCode(QStringLiteral("sale"), prefix.size()), SqlLike::LastCodeBounds(prefix));
        if (!top.Ok())
            return Outcome::Failed;
        work.code = SqlLike::NextCode(prefix, top.Value());
        // An empty code means that the serials under this prefix are used up. The user is told
        // here, and Invalid ends the add before anything is inserted.
        if (work.code.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다."));
            return Outcome::Invalid;
        }
        SqlResult r = tx.Execute(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, amount, tax, "
                                                "dc, total, dealdate, charge, regucode, boxqnt, piceqnt, delcarcode, cartage, prnbigo, "
                                                "tcode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, 0, 0, 0, 0, ?, ?)"),
                                 {work.code, work.ocode, work.ccode, work.scode, work.pcode, work.pname, work.pnorm, work.qnt,
                                  work.price, work.dealdate, charge, modMain::CurUserCode, work.prnbigo, work.tcode});
        // 1062 is MySQL's error for a duplicate key. It alone asks for another run, which reads
        // the last code afresh and so arrives at a new serial; other errors end in Failed straight
        // away.
        if (r.ErrorNumber() == 1062) {
            tx.RetryLaterTold(SqlLike::CodeTakenText());
            return Outcome::Failed;
        }
        if (!r.Ok() || r.NoChange())
            return Outcome::Failed;
        // The insert id is kept as rowno. It identifies this very row, whereas the code can be
        // given to a new row after a deletion.
        work.rowno = QString::number(r.InsertId());
        SlipPosting post;
        sampEffect(post, work, +1);
        return posted(tx, post);
    }, [&]() -> std::optional<bool> {
        // Finding the code is not enough after a lost reply, since another workstation may have
        // taken the same one. Only the matching rowno proves that this insert was stored.
        SampleIssue back;
        const std::optional<bool> found =
            readBack(QStringLiteral("SELECT ") + kSampCols + QStringLiteral(" FROM sale WHERE code = ?"), work.code, readSamp, back);
        return found ? std::optional<bool>(*found && back.rowno == work.rowno) : std::nullopt;
    });
    if (o == Outcome::Done)
        s = work;
    return o;
}

// Works like ChangeTransfer: only the fields set in c are applied, and stored receives the new row
// on Done or the current one on Stale. The row is found by its code and, if shownRowNo is given,
// must also be the one that was shown.
Outcome ChangeSample(const QString& code, const SampleChange& c, SampleIssue* stored)
{
    SampleIssue now;
    const Outcome o = InTransaction([&](SqlTransaction& tx) {
        auto change = [&](const SampleIssue& old, SampleIssue& now) -> std::optional<Outcome> {
            // Another rowno under the same code means that the shown line was deleted and its code
            // used again. That is Gone, and it is tested before the quantity, which could happen
            // to be equal in both rows.
            if (!c.shownRowNo.isEmpty() && old.rowno != c.shownRowNo)
                return Outcome::Gone;
            if (const std::optional<Outcome> end = shownAndOpen(old, now, c))
                return end;
            if (c.scode)
                now.scode = *c.scode;
            if (c.tcode)
                now.tcode = *c.tcode;
            if (c.ccode)
                now.ccode = *c.ccode;
            // A new product brings neither name, size nor price with it here; the caller has to
            // set pname, pnorm and price in c, or the former values stay on the line.
            if (c.pcode)
                now.pcode = *c.pcode;
            if (c.pname)
                now.pname = *c.pname;
            if (c.pnorm)
                now.pnorm = *c.pnorm;
            now.qnt = old.qnt + c.qntDelta;
            if (c.price)
                now.price = *c.price;
            if (c.prnbigo)
                now.prnbigo = *c.prnbigo;
            // The checks look at the merged row, so they also catch an empty value that was
            // already stored. Setting tcode to 1 is refused, since the row would then drop out of
            // all reads and locks for samples.
            if (now.tcode == 1 || now.pcode.isEmpty() || now.ccode.isEmpty() || now.scode == 0)
                return Outcome::Invalid;
            if (now.dealdate == old.dealdate && now.scode == old.scode && now.tcode == old.tcode && now.ccode == old.ccode &&
                now.pcode == old.pcode && now.pname == old.pname && now.pnorm == old.pnorm && same(now.qnt, old.qnt) &&
                same(now.price, old.price) && now.prnbigo == old.prnbigo)
                return Outcome::NoChange;
            return std::nullopt;
        };
        auto write = [&](const SampleIssue& now) {
            return tx.Execute(QStringLiteral("UPDATE sale SET dealdate = ?, scode = ?, tcode = ?, ccode = ?, pcode = ?, pname = ?, pnorm = ?, "
                                             "qnt = ?, price = ?, prnbigo = ? WHERE code = ?"),
                              {now.dealdate, now.scode, now.tcode, now.ccode, now.pcode, now.pname, now.pnorm, now.qnt, now.price,
                               now.prnbigo, code})
                .Ok();
        };
        // total and gatype are not part of the UPDATE and remain in now as they were stored. Both
        // effects thus use the same amount, and the balance moves only if the customer changes.
        return changeLocked(tx, code, lockSamp, sampEffect, change, write, now);
    }, [&]() -> std::optional<bool> {
        SampleIssue back;
        const std::optional<bool> found = readBack(
            QStringLiteral("SELECT ") + kSampCols + QStringLiteral(" FROM sale WHERE code = ? AND tcode <> 1"), code, readSamp, back);
        if (!found)
            return std::nullopt;
        return *found && back.rowno == now.rowno && back.dealdate == now.dealdate && back.scode == now.scode && back.tcode == now.tcode &&
               back.ccode == now.ccode && back.pcode == now.pcode && back.pname == now.pname && back.pnorm == now.pnorm &&
               same(back.qnt, now.qnt) && same(back.price, now.price) && back.prnbigo == now.prnbigo;
    });
    if ((o == Outcome::Done || o == Outcome::Stale) && stored)
        *stored = now;
    return o;
}

Outcome RemoveSample(const QString& code, SampleIssue* removed, const ShownRow* shown)
{
    // Declared outside the transaction because the check after a lost reply needs the rowno of the
    // row that was locked and deleted.
    SampleIssue old;
    const Outcome o = InTransaction([&](SqlTransaction& tx) {
        return removeLocked(tx, code, lockSamp, sampEffect, QStringLiteral("DELETE FROM sale WHERE code = ? AND tcode <> 1"), old,
                            shown, QStringLiteral("sale"));
    }, [&]() -> std::optional<bool> {
        // The line removed, not one that took its code since.
        const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code FROM sale WHERE rowno = ?"), {old.rowno});
        return q.Ok() ? std::optional<bool>(q.Empty()) : std::nullopt;
    }, cMySQL::Work::Delete);
    if (o == Outcome::Done && removed)
        *removed = old;
    return o;
}
}
