#pragma once
// The walk of one customer's account through a period, shared by every
// report that shows a customer's running balance (the customer ledger, the
// purchase-and-sales books, the front-desk statement): the period's voucher
// lines and money merged by date (a line before money of the same day), each
// moving the balance by the shared balance rule (core/db/BalanceRule.h), the
// day and month runs closed where the date moves on, and the closing
// balance. The caller reads its lines from the database (every issue kind:
// the rule alone decides what counts) and keeps its own columns; the walk
// gives each listed entry its balance and says where a run ends.
//
//   LedgerEngine::Options o;  o.twoWay = true;  o.showOffset = false;
//   const LedgerEngine::Block b = LedgerEngine::Walk(carry, lines, money, o);
//   for (const LedgerEngine::Step& s : b.steps) ... s.baln ...
#include "core/db/SqlResult.h"
#include "core/db/SqlValue.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace LedgerEngine {
// The fund kind of an offset between purchases and sales.
inline constexpr int kOffsetType = 7;

// One voucher line or one payment or receipt of the period.
struct Entry {
    QString date;          // "YYYY-MM-DD" (or "YYYY-MM" for month sums)
    int side = 1;          // 0 purchase side, 1 sales side
    double value = 0;      // a line's value (with or without tax, as the report shows it)
    int gatype = 0;        // a line's provisional kind
    double amount = 0, dc = 0, usepoint = 0;  // money
    int type = 0;          // money's fund kind
    int src = -1;          // the caller's own row of it
};

// The running figures of a block: the balance and the sums of each side (a
// delivery against a provisional sale moves nothing; money sums hold
// amount + points, their discounts apart).
struct Running {
    double baln = 0, buy = 0, pay = 0, payDc = 0, sale = 0, recv = 0, recvDc = 0;
    bool twoWay = true;  // false: one side only, lines raise and money lowers the balance
    void AddLine(bool isBuy, double value, int gatype);
    void AddMoney(bool isPay, double amount, double dc, double usepoint);
    // Adds another block's sums (not its balance).
    void AddSums(const Running& r);
};

struct Options {
    // Two-way: sales and payments raise the balance, purchases and receipts
    // lower it. One side: that side's lines raise it and its money lowers it.
    bool twoWay = true;
    bool showOffset = true;  // offsets listed; hidden ones still count
    bool dayRuns = false;    // a DayEnd step where the day moves on and at the end
    bool monthRuns = false;  // a MonthEnd step where the month moves on and at the end
};

struct Step {
    enum Kind { Line, Money, DayEnd, MonthEnd } kind = Line;
    int entry = -1;  // Line and Money: the index into the lines or money given
    QString date;    // the entry's date, or the day ("YYYY-MM-DD") or month ("YYYY-MM") ended
    double baln = 0;  // the balance after the step
};

struct Block {
    double carry = 0, closing = 0;
    Running sums;  // the period's sums (closing in sums.baln)
    std::vector<Step> steps;
    bool moved = false;  // any line or money in the period, hidden offsets included
};

// The columns of a result that hold a line's or a money row's figures.
struct LineCols {
    int side, date, total, tax, gatype;
};
struct MoneyCols {
    int side, date, type, dc, amount, usepoint;
};
// The entries of the given rows of a result (src their row numbers); a
// line's value is its total, or total - tax without tax.
std::vector<Entry> Lines(const SqlResult& q, const std::vector<int>& rows, const LineCols& c, bool addVat);
std::vector<Entry> Money(const SqlResult& q, const std::vector<int>& rows, const MoneyCols& c);

// " AND a.tcode IN (1, 2, ...)" over every issue kind the side's line table
// holds: the same lines as no condition, but a scan of a period over many
// customers then reads each kind's range of the report index (issue kind,
// date, ...) instead of the whole index. Empty (no condition) when the
// kinds are too many to list or could not be read.
QString EveryKindCond(int side, const QString& alias);

// The walk of one block from its carry-forward; lines and money each in
// date order.
Block Walk(double carry, const std::vector<Entry>& lines, const std::vector<Entry>& money, const Options& o);
}

// ---------------------------------------------------------------------------
// The carry-forward: each chosen customer's balance at the end of the day
// before a date, its month base plus the lines (less deliveries against a
// provisional sale) and money since that base's first day.
//
//   LedgerEngine::CarryQuery q;  q.date = from;  q.side = 2;
//   q.custCond = " AND c.ocode = ?";  q.custValues = {site};
//   const LedgerEngine::Carries c = LedgerEngine::CarryForward(q);
//   if (!c.ok) c.failure.Report(...);
//   ... c.Find(code)->Balance() ...
namespace LedgerEngine {
// Which month base the carry-forward starts from.
enum class CarryBase {
    Latest,   // each customer's own latest month base not after the date's month
    Opening,  // the opening row ("000000"): every earlier movement counts
    None,     // no base: every earlier movement counts, from nothing
};

struct CarryQuery {
    // The period's first day ("YYYY-MM-DD"): the carry is the balance at
    // the end of the day before. Empty: nothing lies before (the base of
    // month "000000" alone).
    QString date;
    int side = 2;  // 0 purchases, 1 sales, 2 both
    CarryBase base = CarryBase::Latest;
    // A customer without a row of its base month is left out (else it
    // starts from 0 and its earlier movements from the first day count).
    bool baseRowOnly = false;
    bool withTax = true;  // lines at their total; false: total - tax
    bool bothOnly = false;  // customers of both kinds only (c.part = 2)
    // One carry per customer and project (s.gcode); the base belongs to
    // project 0, every other project starts from what the purges carried of
    // it (const_base, narrowed as the movements are), which the opening
    // base then holds without; of the customer's own part a purge folded
    // into the opening base only what the narrowing keeps counts.
    bool bySite = false;
    // The customers: one code (its own ranges are constants the indexes
    // seek), and further conditions on customer AS c (" AND c....").
    QString custCode;
    QString custCond;
    SqlValues custValues;
    // The caller's own columns of the listed customers (", c.telno1, ...")
    // and the joins they need (no bound values), read with the bases in one
    // statement: Carry::cols.
    QString custCols, custJoins;
    // What narrows the earlier movements: joins and conditions on lines and
    // money alike (s is the line or money table), and on lines only. They
    // never name c: the carry's movement statements read no customer rows
    // (the listed customers are matched in memory).
    QString moveJoin, moveCond;
    SqlValues moveValues;
    QString lineJoin, lineCond;
    SqlValues lineValues;
};

struct Carry {
    QString ccode, compname, compalias;
    int gcode = 0;
    QString baseMonth;         // "yyyymm" of the base row taken, empty without one
    double base[2] = {0, 0};   // the base of each side (0 purchases, 1 sales)
    double moved[2] = {0, 0};  // the earlier movements of each side since the base
    QStringList cols;          // the caller's own columns (CarryQuery::custCols)
    double Side(int s) const { return base[s] + moved[s]; }
    double Balance() const { return Side(1) - Side(0); }  // sales less purchases
};

struct Carries {
    bool ok = true;
    SqlResult failure;  // the failed statement (ok false), for the caller's report
    // The listed customers in the order the database gives them, then
    // (by site) the projects that moved.
    std::vector<Carry> rows;
    // The customer's (project's) row, codes compared without case; null when
    // it is not listed.
    const Carry* Find(const QString& ccode, int gcode = 0) const;
    QHash<QString, size_t> at;
};

Carries CarryForward(const CarryQuery& q);

// The sums of the chosen customers' lines (by the balance rule, with or
// without tax) and money (amount + dc + usepoint) from `first` to `last`,
// both included, per customer (project), side and kind, and per day
// ("YYYY-MM-DD") or month ("YYYY-MM") when asked (then in customer and day
// order); `codes`: only these customers. The date and base of the query do
// not matter here. Columns: ccode, gcode, grp, side (0/1), line (1 a line,
// 0 money), sumtot (money positive).
enum class SumGroup { None, Day, Month };
SqlResult Sums(const CarryQuery& q, const QString& first, const QString& last, SumGroup by = SumGroup::None,
               const QStringList& codes = {});
}
