#pragma once
// Receivables (mode 1: sale, receive, baln_sale) and payables (mode 0: buy,
// payment, baln_buy) per customer, or per customer and project: the balance
// carried into a period, the period's trade and money, the closing balance,
// and the month movements that split the carry-forward by age.
//
// The figures follow the shared balance rule (core/db/BalanceRule.h) the way
// the customer ledger applies it: each customer starts from its own latest
// month base not after the period's month (the opening row "000000" and the
// whole history in the project view), adds its ordinary voucher lines and
// takes off its money from that month's first day; so the closing balance of
// a row equals the ledger's for the same customer and period.
//
// Compute reads the firm's database with a fixed number of grouped queries,
// whatever the number of customers, and writes the rows into the work table
// balnlist of the report work database in one transaction.
#include "core/db/SqlValue.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

class AdoConnection;

class fpSpread;
class SqlResult;

namespace Receivables {
struct Options {
    int busiMode = 1;          // 0 payables, 1 receivables
    QString from, to;          // the period, "YYYY-MM-DD", both included
    QString custCode;          // one chosen customer: listed whatever its site and part
    QStringList custCodes;     // a multiple selection (when no customer is chosen)
    int site = 0;              // the customer's site (0 every site)
    QString person;            // person in charge
    int group = 0;             // customer group (0 every group)
    bool bothHide = false;     // leave out customers that both buy and sell (part 2)
    bool byConst = false;      // one row per project plus one per customer
    int splitCount = 0;        // months of the age split (0 to 12)
    QString splitFrom, splitTo;  // the split range (see Split)
};

// A customer's (and project's) net movement of one month in the split range:
// a sales sum positive, a money sum negative.
struct Movement {
    QString ccode;
    int gcode = 0;
    QString mon;  // "YYYY-MM"
    double tot = 0;
};

struct Row {
    QString ccode, cname, calias, tel, ceoname, addr1, addr2, bigo;
    double prebaln = 0, suply = 0, vat = 0, dc = 0, tot = 0, recv = 0, baln = 0;
    bool trade = false, money = false;  // a line / a money row in the period
    QString dname;
    int gcode = 0;
    QString gname;
    int group = 1;        // customer group (customer.gcode)
    QString groupName;    // its name; empty when the group has no row
};

struct Result {
    bool ok = false;   // false: nothing usable (the failure was reported)
    int rows = 0;      // rows written into balnlist
    std::vector<Movement> moves;  // ordered by customer, project, month, amount downwards
};

struct SplitRange {
    QString from, to;     // the range; both the period start when n is 0
    QStringList captions;  // "3월분 미수" ... for the n month columns
};

// The split range of n months before the period start s: it ends the day
// before s and covers n calendar months, the last of them s's own month up to
// the day before s when s is not the first.
SplitRange Split(const QString& s, int n);

// Computes and fills balnlist on the work connection. A failed query or
// write is reported and gives ok false with the work table left empty.
Result Compute(const Options& o, AdoConnection& work);
// The same rows in memory, in no particular order, without the work table;
// ok false after a reported failure.
std::vector<Row> Collect(const Options& o, Result& res);

// The rows of balnlist, zero balances left out unless withZero, ordered by
// code (orderBy 0) or by alias (1).
std::vector<Row> ReadList(AdoConnection& work, bool withZero, int orderBy);

// The 13 buckets of one row: B0 the carry-forward older than the split
// range, B1..Bn what is unpaid of the n months (oldest first). moves are the
// row's own movements in order; splitFrom the first day of the range.
std::array<double, 13> Age(double prebaln, const std::vector<const Movement*>& moves, const QString& splitFrom, int n);

// Latest money date (offsets, type 7, left out) per customer, or per
// customer and project, of the mode's money table and of the money a purge
// deleted (moneylast); a query of each. Keys are ccode + "\x1f" + gcode.
// ok false after a reported failure.
std::map<QString, QString> LastMoneyDates(int busiMode, bool byConst, const QString& custCode, bool* ok = nullptr);
// The cut-off before which a purge's deleted money left no last date
// behind (a purge of a version before they were kept), as the purges noted
// it; empty when no purge cut the money, or every one kept its dates.
QString LastMoneyLostBefore();
QString Key(const QString& ccode, int gcode);
// Days from the date to today; -1 for an empty or invalid date.
int DelayDays(const QString& date, const QDate& today);

// The rows of a list window's statement with its grid sized to them; -1
// after a failure, reported as proc of the window.
int ListRows(fpSpread* sp, const QString& sql, const SqlValues& v, SqlResult& q, const QString& proc, const QString& form);
}
