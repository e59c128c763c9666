#pragma once
// The record side of the order book (ordbook_m, ordbook_d): the header
// written with its first line, single header columns, line edits, and the
// deletion of lines and whole orders. Every change that takes more than one
// statement is one transaction; line numbers are drawn inside it and drawn
// again when another workstation took the same number meanwhile.
//
//   OrderHeader h; h.part = 1; h.ccode = "C0000001"; h.orddate = "2026-12-16";
//   long ordno = 0; int seq = 0;
//   OrderBook::InsertDetail(ordno, h, line, seq);      // header + line 1
//   OrderBook::UpdateMaster(ordno, "deldate", "2026-12-20", true);
//
// Failures are told to the user here (message boxes), so the callers only
// put the grid back.
#include <QString>

class ShownRow;

struct OrderHeader {
    int part = 1;       // 0 purchase order, 1 sales order
    int route = 0;
    int ordstate = 0;
    QString ccode, orddate, deldate, extradate, bigo;
    int gcode = 0;
};

struct OrderLine {
    QString pcode, pname, pnorm;
    double ordqnt = 0, price = 0;
    QString bigo, dealdate;
};

namespace OrderBook {
// "yymmddhhmm" of now.
QString OrdTimeNow();

// Stores a new parent line; with ordno 0 the header first, both or neither.
// On success ordno is the order's number and seq the line's. With quiet
// given a failure shows no box: its message goes there instead (for callers
// without a user at the screen).
// rowNo gets the row number the database gave the line (never twice).
bool InsertDetail(long& ordno, const OrderHeader& h, const OrderLine& l, int& seq, QString* quiet = nullptr,
                  QString* rowNo = nullptr);

// One header column of a stored order (only the columns the order window
// writes). False (after a message) when the order is gone or the write
// failed.
bool UpdateMaster(long ordno, const QString& field, const QString& value, bool bQuote);

// Stale: the line under the number is not the one shown (told, nothing
// written).
enum class LineWrite { Done, Missing, Failed, Stale };
// Name, code, size and price of a line and its child lines. With shown
// (what the window shows of the line) a line under the number that is not
// that one is left alone.
LineWrite UpdateProduct(long ordno, int seq, const QString& pcode, const QString& pname, const QString& pnorm,
                        double price, const ShownRow* shown = nullptr);
// One column of one line: "pnorm", "ordqnt", "price", "dealdate", "bigo"
// (text columns take the text, the others its number); with pnorm a
// non-empty pcode switches the line's product too. Shown as above.
LineWrite UpdateColumn(long ordno, int seq, const QString& column, const QString& value,
                       const QString& pcode = {}, const ShownRow* shown = nullptr);
// The processed quantity of a child line, with its parent's state and
// delivered quantity following in the same transaction: the parent is
// 1 when nothing remains open, else 0. parentState gets the parent's state
// afterwards.
LineWrite UpdateChildQnt(long ordno, int childSeq, int parentSeq, double qnt, int* parentState,
                         const ShownRow* shown = nullptr);

// Whether a line (with its child lines when withChildren), or a whole
// order when seq is 0, has a delivery whose voucher line still exists.
bool HasLiveVoucher(long ordno, int seq, bool withChildren);

enum class DeleteResult { Done, Refused, Missing, Failed, Stale };
// A line; withChildren deletes its child lines too. A child line reopens
// its parent and the parent's delivered quantity is summed again. Refused
// (after a message) while a delivery of it still has its voucher line.
// With shown (what the window shows of the line) a line under the number
// that is not that one is refused as Stale (after a message).
DeleteResult DeleteLine(long ordno, int seq, bool withChildren, int parentSeq = 0, const ShownRow* shown = nullptr);
// The whole order with its lines; refused while a delivery has its voucher.
DeleteResult DeleteOrder(long ordno);

// Voucher table of an order part: "buy" for 0, "sale" otherwise.
QString SlipTable(int part);
}
