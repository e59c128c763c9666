/*
 * Writes statement numbers into the database for the ticked rows of the list, and takes them out
 * again. Stamping holds the server lock around one transaction, in which nextNumber makes a number
 * per group and UPDATEs put it on the lines and receipts; the two undo methods share unstamp. The
 * grid is touched after the transaction has succeeded, so a rolled-back run leaves the list as it
 * was. Rows are compared with the row handled before them, so the rows of one statement must stand
 * together.
 */
#include "documents/StatementNumbering.h"

#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "documents/StatementList.h"
#include "ui/grid/fpSpread.h"
#include "vouchers/StatementNo.h"

#include <QDate>

namespace {
using namespace StmtCol;

// Both 2024-03-05 and 20240305 are understood, the second by the fallback parse. A numeric user
// code is padded to two digits, so user 7 on that day gives 24030507; a code with letters goes in
// as it stands. VoucherForm and PrintForm cut at fixed places and rely on these eight characters.
QString prefixOf(const QString& date)
{
    QDate d = QDate::fromString(date.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(date.trimmed(), QStringLiteral("yyyyMMdd"));
    QString user = modMain::CurUserCode;
    bool isNum = false;
    const int u = user.toInt(&isNum);
    if (isNum && u >= 0)
        user = QStringLiteral("%1").arg(u, 2, 10, QLatin1Char('0'));
    return d.toString(QStringLiteral("yyMMdd")) + user;
}

// Two outcomes must be kept apart: ok false means the number could not be fetched, while ok true
// with an empty result means the serial has run out. The box for the second case is shown here, so
// callers just stop.
QString nextNumber(SqlTransaction* tx, const QString& date, const QString& table, bool& ok)
{
    QString a = StatementNo::Next(tx, table, prefixOf(date), ok);
    if (ok && a.isEmpty())
        modMsgBox::ShowBox(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다."), QString(),
                           modMsgBox::StyleInformation);
    return a;
}

// The code is bound as a number for invn_move and as text for other tables, so that both can share
// the same UPDATE text.
SqlValue codeValue(const QString& table, const QString& code)
{
    if (table == QLatin1String("invn_move"))
        return SqlValue((long long)VbVal(code));
    return SqlValue(code);
}

// A receipt row passes this test as well, because its column 19 holds R. The loops in unstamp and
// SetDealListNo therefore break at the first R before they ask.
bool lineRow(const fpSpread* sp, int r)
{
    return StatementList::Ticked(sp, r) && !StatementList::RowCode(sp, r).isEmpty();
}

bool lockOrSay(const StatementNumbering::NumberLock& lock)
{
    if (!lock.Held())
        modMsgBox::MsgInfo(QStringLiteral("다른 작업장에서 명세표 번호를 부여하고 있습니다.\r\n잠시 후 다시 시도하세요."));
    return lock.Held();
}
// Takes the number off the ticked lines in one transaction: every line of
// each ticked statement (byLine false), or only the ticked lines themselves;
// the statement's receipts lose it too. done: the list rows changed.
bool unstamp(fpSpread* sp, const QString& table, bool byLine, QList<int>& done, bool& missing)
{
    const bool sales = table == QLatin1String("sale");
    const int last = StatementList::LastRow(sp);
    return SqlTransaction::Run([&](SqlTransaction& tx) {
               done.clear();
               missing = false;
               QString prev;
               for (int r = 1; r <= last; ++r) {
                   if (sp->GetText(Code, r).trimmed() == QLatin1String("R"))
                       break;
                   if (!lineRow(sp, r))
                       continue;
                   const QString no = sp->GetText(DealNo, r);
                   // In statement mode one UPDATE clears the whole number, so the next rows with
                   // the same number are passed over: ticked rows numbered A, A, B lead to two
                   // UPDATEs. Without the skip the second A would find nothing to change and count
                   // as missing.
                   if (!byLine && (no == prev || no == StatementList::NotIssued))
                       continue;
                   prev = no;
                   const SqlResult u =
                       byLine ? tx.Execute(QStringLiteral("UPDATE ") + table +
                                               QStringLiteral(" SET deallistno = '' WHERE code = ? AND deallistno = ?"),
                                           {codeValue(table, StatementList::RowCode(sp, r)), no})
                              : tx.Execute(QStringLiteral("UPDATE ") + table +
                                               QStringLiteral(" SET deallistno = '' WHERE deallistno = ?"),
                                           {no});
                   if (!u.Ok())
                       return false;
                   // Finding no line is not a failure here: the other rows are still cleared and
                   // committed, and the caller shows its box afterwards. The row stays out of done
                   // and its receipts are left alone.
                   if (u.NoChange()) {
                       missing = true;
                       continue;
                   }
                   if (sales &&
                       !tx.Execute(QStringLiteral("UPDATE receive SET deallistno = '' WHERE deallistno = ?"), {no}).Ok())
                       return false;
                   done.append(r);
               }
               return true;
           })
        .Ok();
}
}

namespace StatementNumbering {
// A number is the stored maximum + 1, so two runs must not read it together.
NumberLock::NumberLock()
{
    // LockName is an SQL expression and not a value, so it goes into the text while the wait time
    // is bound. GET_LOCK answers 1 when the lock was obtained, 0 after the timeout and NULL on an
    // error; the last two leave m_held false.
    const SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT GET_LOCK(%1, ?)").arg(QLatin1String(LockName)),
                                             {(long long)StatementNumbering::LockWaitSeconds});
    m_held = r.Ok() && r.Value() == QLatin1String("1");
}

NumberLock::~NumberLock()
{
    if (m_held)
        modMySQL_Func::Query(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(QLatin1String(LockName)));
}

// Runs without the lock and outside a transaction, so nothing is reserved: another caller can be
// given the same number until a line carrying it is stored.
QString GetNextDealNo(const QString& date, const QString& table)
{
    bool ok = true;
    return nextNumber(nullptr, date, table, ok);
}

// 240305070012 becomes 240305-07-0012. Shorter text, such as the mark of an unissued line, comes
// back unchanged.
QString VoucherForm(const QString& no)
{
    if (no.size() < 12)
        return no;
    return no.left(6) + QLatin1Char('-') + no.mid(6, 2) + QLatin1Char('-') + no.mid(8, 4);
}

QString PrintForm(const QString& no)
{
    const QString s = no.right(6);
    return QStringLiteral("  ") + s.left(2) + QLatin1Char('-') + s.mid(2);
}

bool SetDealListNo(fpSpread* sp, const QString& table, bool perDay, Stamps* stamped)
{
    // The lock lives until the method returns, so the transaction commits before the release.
    // Released earlier, another workstation could still read the old maximum and make the same
    // number.
    NumberLock lock;
    if (!lockOrSay(lock))
        return false;
    const bool sales = table == QLatin1String("sale");
    const int last = StatementList::LastRow(sp);
    QList<QPair<int, QString>> rows;  // list row, number
    bool overflow = false, changed = false;
    const SqlResult res = SqlTransaction::Run([&](SqlTransaction& tx) {
        rows.clear();
        overflow = changed = false;
        QString lastKey, number;
        for (int r = 1; r <= last; ++r) {
            if (sp->GetText(Code, r).trimmed() == QLatin1String("R"))
                break;
            if (!lineRow(sp, r))
                continue;
            const QString date = sp->GetText(Date, r);
            const QString key = sp->GetText(Group, r) + (perDay ? date : QString());
            // A new number starts when the key differs from the row before: one customer group
            // with lines on two days gets one number, or two with perDay. The empty test covers
            // the first row, whose key could equal the still empty lastKey.
            if (number.isEmpty() || key != lastKey) {
                bool ok = true;
                // Asked through the transaction, where the stamps of the groups before, not yet
                // committed, can be seen.
                number = nextNumber(&tx, date, table, ok);
                if (!ok)
                    return false;
                if (number.isEmpty()) {
                    overflow = true;
                    return false;
                }
                // Receipts go by the date of the group's first row, hence the UPDATE here, where a
                // number begins, and not per line. A customer without receipts that day is no
                // error.
                if (sales &&
                    !tx.Execute(QStringLiteral("UPDATE receive SET deallistno = ? WHERE dealdate = ? AND ccode = ? "
                                               "AND ocode = ? AND deallistno = ''"),
                                {number, date, sp->GetText(CCode, r), (long long)modMain::CurSiteCode})
                         .Ok())
                    return false;
                lastKey = key;
            }
            // The condition on an empty deallistno detects a stale list: a line that already has a
            // number is not overwritten but matches nothing, which ends the run and rolls back the
            // numbers given so far.
            const SqlResult u = tx.Execute(QStringLiteral("UPDATE ") + table +
                                               QStringLiteral(" SET deallistno = ? WHERE code = ? AND deallistno = ''"),
                                           {number, codeValue(table, StatementList::RowCode(sp, r))});
            if (!u.Ok())
                return false;
            if (u.NoChange()) {
                // Deleted or issued on another workstation since the list was read.
                changed = true;
                return false;
            }
            rows.append({r, number});
        }
        return true;
    });
    // nextNumber has shown its box for this case already.
    if (overflow)
        return false;
    if (changed) {
        modMsgBox::MsgInfo(QStringLiteral("명세표 번호 부여중 오류가 발생했습니다.\r\n"
                                          "다른 곳에서 변경된 자료가 있습니다. 다시 조회 후 발행하세요."));
        return false;
    }
    if (!res.Ok())
        return false;
    for (const auto& p : rows) {
        sp->SetText(DealNo, p.first, p.second);
        if (stamped)
            stamped->append({StatementList::RowCode(sp, p.first), p.second});
    }
    return true;
}

// Needs no lock, since it hands on numbers the lines already have. One UPDATE per statement uses
// the date of its first ticked row, and receipts that carry a number keep it.
bool SetRecvDealListNo(fpSpread* sp, const QString& table)
{
    if (table != QLatin1String("sale"))
        return true;
    const int last = StatementList::LastRow(sp);
    return SqlTransaction::Run([&](SqlTransaction& tx) {
               QString prev;
               for (int r = 1; r <= last; ++r) {
                   if (!lineRow(sp, r))
                       continue;
                   const QString no = sp->GetText(DealNo, r);
                   if (no == prev)
                       continue;
                   prev = no;
                   if (!tx.Execute(QStringLiteral("UPDATE receive SET deallistno = ? WHERE dealdate = ? AND ccode = ? "
                                                  "AND ocode = ? AND deallistno = ''"),
                                   {no, sp->GetText(Date, r), sp->GetText(CCode, r),
                                    (long long)modMain::CurSiteCode})
                            .Ok())
                       return false;
               }
               return true;
           })
        .Ok();
}

// Returns true even when a statement was no longer found, since the rest has been committed; false
// means that the transaction failed and the list was not changed.
bool ClearDealListNo(fpSpread* sp, const QString& table)
{
    QList<int> firsts;
    bool missing = false;
    if (!unstamp(sp, table, false, firsts, missing))
        return false;
    for (int r : firsts)
        sp->SetText(DealNo, r, StatementList::NotIssued);
    if (missing)
        modMsgBox::MsgInfo(QStringLiteral("인쇄취소 중 오류가 발생했습니다."));
    return true;
}

bool DelDealListNo(fpSpread* sp, const QString& table, Stamps* cleared)
{
    QList<int> done;
    bool missing = false;
    if (!unstamp(sp, table, true, done, missing))
        return false;
    for (int r : done) {
        // An empty number in the pair tells the caller that the line was cleared, in the same form
        // in which SetDealListNo reports a stamped one.
        if (cleared)
            cleared->append({StatementList::RowCode(sp, r), QString()});
        sp->SetText(DealNo, r, StatementList::NotIssued);
    }
    if (missing)
        modMsgBox::MsgInfo(QStringLiteral("발행내역 삭제중 오류가 발생했습니다."));
    return true;
}
}
