#pragma once
// Receipts (receive) and payments (payment): one voucher a row. Saving,
// editing and deleting a voucher, its balance and point postings, its
// cash-book line and the date of its note are one transaction, so that a
// voucher never stands without its postings. Edits and deletes work from
// the stored row as it is read under lock, not from what a window shows.
//
// A voucher lowers its customer's balance of the side (receivable for a
// receipt, payable for a payment) by amount + dc + usepoint and adds
// savepoint - usepoint to the customer's points.
//
// Offsets: a payment row and a receipt row of fund kind 7 with the same
// customer, date, site and amount; at most one a customer and day.
#include <QDate>
#include <QString>

class ShownRow;

namespace RecvStore {
// busiMode 1 receipts ("receive"), 0 payments ("payment").
QString Table(int busiMode);
// "현금" 1 … "수기카드" 8; empty for other kinds.
QString KindName(int type);

struct Voucher {
    long code = 0;
    int ocode = 0;
    QString dealdate;
    QString ccode;
    QString custName;  // the cash-book line's description
    double amount = 0, dc = 0;
    int type = 1;
    QString expiredate;  // empty: none
    double fee = 0;
    QString subcode, submemo;
    QString charge, bigo, regucode, deallistno;
    int gcode = 0;
    double savepoint = 0, usepoint = 0;
    QString approveno, proof, installment;
    // "HHMM" of a new voucher; empty: the workstation's clock at the save.
    QString dealtime;

    double Total() const { return amount + dc + usepoint; }
    double PointNet() const { return savepoint - usepoint; }
};

// The stored row; false when there is none. Raises VbError when the read fails.
bool Read(int busiMode, long code, Voucher& v);

// Whether a date "YYYY-MM-DD" lies in or before the closing month.
bool InClosedMonth(const QString& date);

// Refused: a rule checked inside the transaction (one offset per customer
// and day) did not allow it; nothing was stored.
// Stale: the stored row is no longer as the window read it (changed on
// another workstation); nothing was stored.
// Told: a job of another workstation (a closing of the voucher's month, a
// purge) refused it in the job's own words, the one box shown; nothing was
// stored and the caller adds no box of its own.
enum class Outcome { Saved, NoChange, Failed, Refused, Stale, Told };

// A new voucher (v.code 0: gets the new code) or an edit of the stored row
// v.code. An edit keeps the stored kind, site, entering user and time, and
// for notes the note number; a moved date leaves its statement. A new cash
// receipt enters the cash book under "상품매출" (linked to the receipt); an
// edited one carries its line along.
// With asRead (the voucher as the window read it) an edit of a row that
// was changed elsewhere since is refused as Stale.
Outcome Save(int busiMode, Voucher& v, const Voucher* asRead = nullptr);
// Deletes a voucher and gives back what it posted; a note that no voucher
// names any more goes too, and so does a receipt's cash-book line. With
// shown (what the window shows of the voucher) a voucher stored otherwise
// is refused as Stale and nothing changes.
Outcome Delete(int busiMode, long code, const ShownRow* shown = nullptr);

// The customer's voucher total of the day less the day's receipts or
// payments (amount + dc); 0 for a day paid over.
double DayRest(int busiMode, const QString& date, const QString& ccode);

// ---- card and fee arithmetic ----
// today + setday days, a Saturday or Sunday moved on to the Monday.
QDate CardSettleDate(const QDate& today, int setday);
// amount x fee %, cut towards zero.
double CardFee(double amount, double feePct);
// The rate's share of (total - courier) becomes the discount, the rest the amount.
void FeeSplit(double total, double courier, double rate, double& amount, double& discount);

// ---- offsets ----
// The smaller balance in magnitude, with its sign; the receivable on a tie.
double OffsetProposal(double payable, double receivable);
// The payment row of an offset of the customer on that date at any site,
// other than exceptPayCode; 0 when none.
long OffsetOnDay(const QString& date, const QString& ccode, long exceptPayCode = 0);
struct Offset {
    long payCode = 0;   // 0: a new offset
    long recvCode = 0;  // read back by Save/Read
    QString dealdate, ccode, charge, bigo;
    double amount = 0;
};
bool ReadOffset(long payCode, Offset& o);
// Writes both rows and lowers (or, for an edit, moves) both balances.
Outcome SaveOffset(Offset& o);
// Deletes both rows and gives both balances back; shown as for Delete,
// of the payment row.
Outcome DeleteOffset(long payCode, const ShownRow* shown = nullptr);
}
