#pragma once
// Stock moves that are neither purchases nor sales: adjustments (invn_edit),
// transfers between warehouses and sites (invn_move) and sample or other
// non-sale issues (sale lines whose tcode is not 1).
//
// Every add, change and remove is one transaction: the row is read under
// lock, written, and the stock of every product, site and warehouse it
// touches moves by the difference between the stored row's effect before
// and after, through the posting services (SlipPosting, in their lock
// order). So the stock never drifts from its rows, whatever a window shows:
//
//   StockMove::Adjustment a;
//   a.dealdate = "2026-12-17"; a.scode = 2; a.pcode = "P00001"; a.qnt = -3;
//   if (StockMove::AddAdjustment(a) == StockMove::Outcome::Done) use(a.code);
//
//   StockMove::TransferChange c;
//   c.qntDelta = 3;                                 // 5 -> 8, added to the stored quantity
//   StockMove::ChangeTransfer(code, c);
//
// Rows whose month (of the stored date or of a new date) is at or before the
// closing month are refused with Outcome::Closed and nothing is written.
// The *In variants run inside the caller's transaction (stocktaking writes
// many adjustments at once); the others open one of their own.
#include "core/db/cMySQL.h"
#include <functional>
#include <QString>
#include <optional>

class ShownRow;
class SqlTransaction;

namespace StockMove {
enum class Outcome {
    Done,
    NoChange,  // the row holds these values already
    Closed,    // a month at or before the closing month
    Gone,      // no such row (deleted meanwhile)
    Invalid,   // the values cannot be stored (no product, no warehouse, same sides)
    Stale,     // changed elsewhere since the window read it; nothing stored
    Failed,    // a statement failed (already reported)
    Lost       // the server was lost: told once, nothing stored or not known whether
};

// Runs body in a transaction of its own (or joins the caller's); kept only
// when body answers Done and the commit went through. A commit whose reply
// was lost is settled by `made`, a read of what body wrote (whether it is
// there; nothing when the read was not answered). A server lost on the way
// is told once, as not saved (deleted) or as not known, and is Lost.
Outcome InTransaction(const std::function<Outcome(SqlTransaction&)>& body, const std::function<std::optional<bool>()>& made = {},
                      cMySQL::Work work = cMySQL::Work::Save);

// The month ("yyyymm") of the date is not after the closing month; an empty
// or short date counts as closed.
bool MonthClosed(const QString& date);
// The two-line refusal and the box that shows it.
QString ClosedMonthText();
void ShowClosedMonth();

// ---- adjustments ----
struct Adjustment {
    long code = 0;
    QString dealdate;
    int ocode = -1;  // -1: the logged-in site
    int scode = 1;
    QString pcode;
    double qnt = 0;  // signed: positive into stock
    double price = 0;
    QString bigo;    // at most 50 characters are kept
};
bool LoadAdjustment(long code, Adjustment& out);
// Inserts the row (code gets the new number) and adds qnt to its stock.
Outcome AddAdjustment(Adjustment& a);
Outcome AddAdjustmentIn(SqlTransaction& tx, Adjustment& a);
// Date, warehouse, quantity, cost and reason of row a.code; its site and
// product stay. The stock follows at the row's own site. With asRead (the
// row as the window read it) a row stored otherwise meanwhile is refused
// as Stale; stored gets the row as it is then.
Outcome ChangeAdjustment(const Adjustment& a, const Adjustment* asRead = nullptr, Adjustment* stored = nullptr);
// Deletes the row and takes its stored quantity back out of the stock;
// removed gets the row as it was.
Outcome RemoveAdjustment(long code, Adjustment* removed = nullptr);
Outcome RemoveAdjustmentIn(SqlTransaction& tx, long code, Adjustment* removed = nullptr);

// ---- transfers ----
struct Transfer {
    long code = 0;
    QString dealdate;
    int ocodeO = -1, ocodeI = -1;  // -1: the logged-in site
    int scodeO = 0, scodeI = 0;
    QString pcode;
    double boxqnt = 0, piceqnt = 0;
    double qnt = 0;
    double price = 0;
    QString regucode;  // empty: the logged-in user
    QString prnbigo;
    QString deallistno;
};
bool LoadTransfer(long code, Transfer& out);
// Inserts a new line: its price becomes the product's purchase price at the
// logged-in site (0 without a site row); code and price come back in t.
// Equal sides (same site and warehouse) are Invalid.
Outcome AddTransfer(Transfer& t);
// A change of one or more fields of a stored line; unset fields stay.
struct TransferChange {
    std::optional<QString> dealdate;
    std::optional<int> scodeO, scodeI, ocodeI;
    std::optional<QString> pcode;   // the price moves to the new product's purchase price
    double qntDelta = 0;            // added to the stored quantity
    // The quantity the window showed: a line stored with another one
    // changed elsewhere meanwhile and is refused (Stale, stored gets it).
    std::optional<double> shownQnt;
    std::optional<double> boxqnt, piceqnt;
    std::optional<double> price;
    std::optional<QString> prnbigo;
};
// stored gets the line as it is afterwards (as stored when Stale).
Outcome ChangeTransfer(long code, const TransferChange& c, Transfer* stored = nullptr);
// With shown (what the window shows of the line) a line under the code
// that is not that one is refused as Stale and nothing changes.
Outcome RemoveTransfer(long code, Transfer* removed = nullptr, const ShownRow* shown = nullptr);

// ---- sample and other non-sale issues ----
struct SampleIssue {
    QString code;  // yymmdd + user code + 4-digit serial, given on insert
    QString dealdate;
    int ocode = -1;
    QString ccode;
    int scode = 1;
    QString pcode, pname, pnorm;
    double qnt = 0;    // 0: 1
    double price = 0;  // 0: the product's sale price at the site
    QString prnbigo;
    int tcode = 2;     // never 1
    // Read from the stored row: 0 as this window writes them, but the sales
    // voucher may change the row too.
    double total = 0;
    int gatype = 0;
    QString rowno;  // the row number the database gave it, never twice
};
bool LoadSample(const QString& code, SampleIssue& out);
// A new sale line without money (amount, tax, dc, total 0) and its issue
// out of the stock; the customer's balance stays. qnt, price, code and
// rowno come back in s.
Outcome AddSample(SampleIssue& s);
struct SampleChange {
    std::optional<QString> dealdate;
    std::optional<int> scode, tcode;
    std::optional<QString> ccode;
    std::optional<QString> pcode, pname, pnorm;  // the product, set together
    double qntDelta = 0;
    std::optional<double> shownQnt;  // as TransferChange::shownQnt
    std::optional<double> price;
    std::optional<QString> prnbigo;
    // The row number the window read with the line: another line under
    // its code (the code came free and was taken again) is Gone.
    QString shownRowNo;
};
Outcome ChangeSample(const QString& code, const SampleChange& c, SampleIssue* stored = nullptr);
// Only lines whose tcode is not 1 are removed here.
// shown as for RemoveTransfer.
Outcome RemoveSample(const QString& code, SampleIssue* removed = nullptr, const ShownRow* shown = nullptr);
}
