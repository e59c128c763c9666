#pragma once
// The waiting sales (table sale_ready) and what becomes of them: saving and
// deleting one waiting sale, turning it into a sales line, the settlement
// figures carried to those lines, and the lists of the waiting-sales window
// and its search. UI-free apart from the messages the conversion shows;
// the front-desk ledger and the market-order import use the same calls.
//
//   WaitingSale s;                        // a new waiting sale
//   s.sdate = "2026-12-16"; s.ccode = "C0000001"; s.pcode = "P00001"; s.qnt = 2; ...
//   WaitingStore::Insert(s);              // s.code is the new code
//   s.qnt = 3; s.total = 3300;
//   WaitingStore::Update(s);              // Done, Unchanged, Missing, Stale or Failed
//
//   WaitingStore::Conversion c;           // what the sales line takes besides the stored row
//   c.dealdate = "2026-12-17";
//   QString line;
//   if (WaitingStore::ToSale(s.code, c, line) == WaitingStore::Convert::Done) ...
//
// A conversion is one transaction: the waiting sale is set to ordered only
// while it is still open (so two workstations never make two lines of it),
// and the sales line with its postings (balance, stock, set making, last
// trade date) goes through the voucher store; nothing is kept half-done.
#include "core/db/SqlResult.h"
#include "core/db/SqlTable.h"
#include "core/db/SqlValue.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// One row of sale_ready.
class SqlTransaction;

struct WaitingSale {
    long code = 0;
    int ocode = 1;
    QString sdate;
    int scode = 1;
    QString charge, ccode;
    QString pcode = QStringLiteral("000000");
    QString pname, pnorm;
    double qnt = 0, price = 0, amount = 0, tax = 0, dc = 0, total = 0;
    int c_deliver = 1, c_market = 1;
    QString packageno;
    int receipttype = 0;  // 1 "선불", 2 "착불", 0 none
    QString proof, message;
    QString decname, detel, dehp, dezip, deaddr1, deaddr2;
    QString bigo;
    double countrate = 0, chargerate = 0, countamt = 0;
    QString setcode;
    int print_ox = 0;
    QString chknum;
    double mileage = 0;
    QString lasteditnow, inserttime;
    // The stored row as it was read (EditDigest): Load, Insert and Update
    // keep it; an update of a row no longer as read is refused.
    QString seen;
};

namespace WaitingStore {
// Taken: the waiting sale was turned into a sales line meanwhile. Stale:
// it was changed elsewhere since it was read; nothing was written.
enum class Write { Done, Unchanged, Missing, Taken, Stale, Failed };

// The server's digest of the columns an update writes, its stamp apart, as
// an expression a list selects beside each row (alias: "r." for a table
// aliased r). Any change of one of them changes it, whatever the clock.
QString EditDigest(const QString& alias = QString());

// The workstation's time as the table keeps it: "YYYYMMDD HHMMSS".
QString Stamp();

// A new waiting sale of the logged-in site (print_ox, chknum and mileage as
// given, 0 and empty for a row of the window): s.code, ocode, inserttime
// and lasteditnow are set. Done or Failed.
Write Insert(WaitingSale& s);
// The same for a waiting sale of the site s.ocode (the market-order import
// files the lines of the site chosen in its window).
Write InsertAt(WaitingSale& s);
// Every column but ocode, inserttime, print_ox, chknum and mileage of the
// stored row s.code, while it is still open (print_ox 0; evenOrdered: also
// once ordered, for the settlement of ordered lines) and still as read
// (s.seen, then the row as written). Unchanged when it already held these
// values, Missing when there is no such row, Taken when it is ordered,
// Stale when it is no longer as read.
Write Update(WaitingSale& s, bool evenOrdered = false);
// An open waiting sale: Done, Missing (no such row), Taken (ordered) or
// Failed; with seen (the row as the list read it, EditDigest) also Stale
// when it was changed elsewhere since, and nothing is deleted.
Write Delete(long code, const QString& seen = QString());
// What the windows say when a change met a waiting sale already ordered.
QString TakenText();
bool Load(long code, WaitingSale& s);
// The settlement amounts of waiting sales gathered onto the first, in one
// transaction: the first's amount the sum at the rate, every other's
// amount and rate 0. Each row as read (seen, then as written), or nothing
// is written: Stale, Missing or Failed as the first row refused says.
struct SeenRow {
    long code = 0;
    QString seen;
};
Write GatherCountAmt(std::vector<SeenRow>& rows, double sum, double rate);

// ---- into sales ----
// What the sales line takes besides the stored waiting sale.
struct Conversion {
    // The line's cost is the product's average cost as the store holds its
    // site row, times the quantity (SlipBatch).
    QString dealdate;  // empty: the waiting sale's date
    QString location;  // the load-place letters of the shipment
};
enum class Convert {
    Done,      // the sales line is stored and posted, the waiting sale ordered
    Taken,     // already ordered (here or on another workstation) or deleted
    Closed,    // the sales date lies in a closed month
    Overflow,  // no line code left for the date and user (the numbering said so)
    Discount,  // its discount is more than the line is worth (LineDiscount); nothing was kept
    Failed     // a statement failed; nothing was kept
};
// The sales line a waiting sale becomes (every column but its code).
SqlRecord SaleLine(const WaitingSale& s, const Conversion& c);
// One waiting sale into one sales line. Shows no message: the caller
// tells the user (refusal: why a Discount was refused, in Korean).
Convert ToSale(long code, const Conversion& c, QString& saleCode, QString* refusal = nullptr);
// The same for the rows of one run, the closing month read once at its
// start; each row is still a transaction of its own.
class Converter {
public:
    Converter();
    // Reads rows ahead for Run: a row read so is taken by one statement
    // when it is still open and as read; any other row is read again
    // inside its own transaction. RunAll needs none of it.
    bool Prefetch(const QList<long>& codes);
    Convert Run(long code, const Conversion& c, QString& saleCode, QString* refusal = nullptr) const;
    // One row of a run: what it is to become, and what became of it.
    struct Job {
        long code = 0;
        Conversion conversion;
        Convert result = Convert::Failed;
        QString saleCode;
        QString refusal;  // why a Discount was refused
    };
    // The rows of a run, each ending exactly as Run would leave it. The
    // rows go together, many in one transaction that reads them as stored
    // now (locked while still open), orders them, and stores their lines
    // with one insert and their postings summed; a group in which any row
    // is no longer open, or cannot be made, is rolled back whole and its
    // rows are run one by one.
    void RunAll(std::vector<Job>& jobs) const;
    // The most rows of one group.
    static constexpr size_t kGroup = 50;

private:
    struct Seen {
        WaitingSale sale;
        QString digest;  // the server's digest of the row as it was read
    };
    bool closed(const QString& date) const;
    bool take(SqlTransaction& tx, long code, WaitingSale& s, Convert& why) const;
    // A group of rows read ahead in one transaction; false: nothing kept.
    bool runGroup(std::vector<Job*>& group) const;
    mutable QString m_closing;
    mutable bool m_closingRead = false;
    std::map<long, Seen> m_seen;
};
QString ClosedMonthText();

// ---- settlement on the sales lines ----
// countrate and countamt of the sales lines made from the waiting sale.
bool SettleSales(long readycode, double countrate, double countamt);
// The card fee rate of the sales lines and waiting sales of one run.
bool SetChargeRate(const QStringList& saleCodes, const QList<long>& readyCodes, double rate);
// t_market.c_bankbook of the market; 0 when none.
int MarketBankbook(int market);
// True when a sales line or a courier package of today (the server's
// date) has the customer and package number and a waybill already
// exported. A failed query counts as such a label, so nothing is printed twice.
bool LabelPrintedToday(const QString& ccode, const QString& packageno);

// ---- lists ----
struct ListFilter {
    QString date1, date2;
    int state = 0;             // print_ox
    QString findCols, findWord, findMode;  // findMode "*s*", "s*", "*s" or "="
    int custGroup = -1;        // -1 every group
    int market = -1;           // -1 every market
    QString charge;            // empty: every person in charge
    QString ccode;             // empty: every customer
    bool divisible = false;    // "분할대상만 보기"
    bool prepaid = false;      // "선입금거래처만 보기"
    bool special = false;      // "특수지역만 보기"
    int order = 0;             // 0 by registration, 1 by customer
};
// The columns of a list row, by name.
SqlResult List(const ListFilter& f);
// Ordered waiting sales of a period whose order number, phone or mobile
// ends with the word or whose recipient name contains it, newest first.
SqlResult SearchOrdered(const QString& word, const QString& date1, const QString& date2);
}
