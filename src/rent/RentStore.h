#pragma once
// Monthly rent billing: which rent customers are due in a range of days,
// and the saving of their rent lines as sales lines.
//
//   QList<RentStore::Due> due;
//   RentStore::DueCustomers(from, to, "P00009", due);   // one entry per customer and month due
//   RentStore::Line l; l.dealdate = ...; l.ccode = due[0].ccode; l.month = due[0].month; ...
//   RentStore::Outcome out = RentStore::Save({l}, codes);
//
// A customer's billing day is the day of its contract date. In a month
// shorter than that day it is billed on the month's last day; a range of
// days may run into the next months. Every month of a rent product is billed
// once per customer (lease_bill): a month already billed is not due again,
// and a save that would bill it twice keeps nothing. The lines go through the
// voucher store, so the receivable, the stock and the last trade date are
// posted with them, all lines in one transaction.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace RentStore {
// The day of the month of a contract date "YYYY-MM-DD" (its last two
// characters, 1 to 31); 0 when it has none.
int ContractDay(const QString& contractdate);
// The dates from `from` to `to` on which a customer with the billing day
// `day` is billed: in each month the day itself, or the month's last day
// when the month is shorter.
QList<QDate> BillingDates(const QDate& from, const QDate& to, int day);

struct Due {
    QString ccode, compname, contractdate;
    QDate billDate;  // the day of the range the customer is billed for
    QString month;   // "yyyyMM" of billDate
};
// The sales customers (not hidden, not stopped) with a contract day due
// between from and to, each month not yet billed for the product; ordered
// by billing date and customer code. billed (when given) gets those whose
// month is billed already. False when a query failed.
bool DueCustomers(const QDate& from, const QDate& to, const QString& pcode, QList<Due>& due,
                  QList<Due>* billed = nullptr);

// One rent line of the window.
struct Line {
    QString dealdate;  // "YYYY-MM-DD"
    int scode = 0;
    QString charge, ccode, pcode, pname, pnorm, bigo;
    double qnt = 0, price = 0, amount = 0, tax = 0, dc = 0, total = 0;
    QString month;  // "yyyyMM" billed; empty: the month of the line date
};
QString MonthOf(const Line& l);

enum class Refusal {
    None,
    Incomplete,  // no customer, product or warehouse, or no valid date
    Closed,      // the line date lies in a closed month
    Billed,      // the month is billed already (or twice among the lines)
    Discount,    // the discount is more than the line is worth (LineDiscount)
};
// Why each line cannot be saved (None when it can); a month that two of the
// lines bill refuses the later one.
QList<Refusal> Check(const QList<Line>& lines);
QString RefusalText(Refusal r);

enum class Outcome {
    Done,      // every line stored and posted
    Billed,    // a month was billed meanwhile; nothing was kept
    Overflow,  // no line code left for a date and user; nothing was kept
    Failed,    // a statement failed; nothing was kept
};
// The lines as sales lines of the logged-in site and user, with their
// postings and billed months, in one transaction; codes gets the new line
// codes in the order of the lines.
Outcome Save(const QList<Line>& lines, QStringList& codes);
}
