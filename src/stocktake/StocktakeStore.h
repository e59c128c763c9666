#pragma once
// The record side of stocktaking: the counts of a date, site and warehouse
// (invn_chk), the differences written as "재고실사" adjustments, and the
// undo that takes both away again. Every change that takes more than one
// statement is one transaction through the stock-move services, so the
// current stock never keeps a posting whose row is gone, or the reverse.
//
// Months at or before the closing month are refused (Outcome::Closed):
// stocktaking writes dated stock rows like every other stock window.
//
//   Stocktake::Key k{"2024-03-20", 1, 1};
//   long code = 0;
//   Stocktake::SetCount(k, "P00001", 12.0, code);       // stored, code is the row
//   Stocktake::SetCount(k, "P00001", std::nullopt, code); // emptied: no count
//   int stored = 0;
//   Stocktake::SaveDifferences(k, {{"P00001", -3}}, stored);
//   Stocktake::Undo(k);
#include "stockmove/StockMoveStore.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class SqlTransaction;

namespace Stocktake {
using StockMove::Outcome;

// The reason that marks the adjustments stocktaking wrote.
QString Marker();

struct Key {
    QString dealdate;
    int ocode = 0;
    int scode = 0;
};

struct Count {
    long code = 0;
    QString pcode;
    double qnt = 0;
};
// The counts of the key (one per product), by product code; false after a
// failed statement.
bool LoadCounts(const Key& k, std::vector<Count>& out);

// Stores the count of a product (a new row or the product's row of the
// key); nullopt removes the product's count, so an emptied cell is no
// count. code gets the row (0 after a removal).
Outcome SetCount(const Key& k, const QString& pcode, std::optional<double> qnt, long& code);

// Several counts at once (the reset to 0), in one transaction.
Outcome SetCounts(const Key& k, const std::vector<Count>& counts);

struct Difference {
    QString pcode;
    double qnt = 0;  // count minus book stock
};
// The differences of the listed products that have a stored count: the
// count minus the book stock of the count date as it is now. A product
// without a count has none, whatever its book stock. False after a failure.
bool Differences(const Key& k, const QStringList& products, std::vector<Difference>& out);

// One "재고실사" adjustment per difference that is not 0, at the product's
// purchase price of the logged-in site, and its stock, all in one
// transaction. stored gets the number of rows written. A day whose book
// stock is not known after a purge (BookStock::Known) takes none: Invalid.
Outcome SaveDifferences(const Key& k, const std::vector<Difference>& diffs, int& stored);
// The differences of the listed products and their adjustments together,
// in one transaction: the counts and the stock rows of the counted
// products are locked before the book stock is read, so a save of their
// stock that runs meanwhile is waited for and counted, and none comes
// between the read and the adjustments.
Outcome SaveCountedDifferences(const Key& k, const QStringList& products, int& stored);

// Deletes every count and every "재고실사" adjustment of the key and takes
// the adjustments' stored quantities back out of the stock, in one
// transaction. removed gets the number of adjustments.
Outcome Undo(const Key& k, int* removed = nullptr);

// The adjustment of the history, with its stock. A "재고실사" adjustment
// takes its product's count of that date, site and warehouse with it, so
// the next save does not post the difference again.
Outcome RemoveAdjustment(long code, StockMove::Adjustment* removed = nullptr);
}
