/*
 * Stores counts in invn_chk and turns their distance from the book stock into stock adjustments.
 * The changes made by key check the key and the closed month first, then run their statements in a
 * lambda given to StockMove::InTransaction, and report codes or row numbers only when the outcome
 * is Done. Adjustments go in and out through AddAdjustmentIn and RemoveAdjustmentIn, which work
 * inside the same transaction. The marker text links both sides: Undo and RemoveAdjustment use it
 * to tell stocktaking's adjustments from others.
 */
#include "stocktake/StocktakeStore.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Stock.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "stocktake/BookStock.h"
#include <QHash>
#include <cmath>
#include <functional>

namespace Stocktake {
namespace {

// Only the length of the date is tested: "2024-03-20" passes, an empty or shortened date does not,
// and neither does a site or warehouse of 0.
bool usable(const Key& k) { return k.dealdate.size() == 10 && k.ocode > 0 && k.scode > 0; }
}

// Compared as exact text with the stored bigo. If it changed, Undo would no longer find the
// adjustments written under the old text.
QString Marker() { return QStringLiteral("재고실사"); }

namespace {
// countsOf needs the rows of one product side by side, hence pcode first; code second puts the
// lowest row code in front. SaveCountedDifferences appends FOR UPDATE to this text, so the ORDER
// BY has to stay its last clause.
const QString kCounts = QStringLiteral("SELECT code, pcode, qnt FROM invn_chk WHERE dealdate = ? AND ocode = ? AND scode = ? ORDER BY pcode, code");

// Looks only at the last product kept, so the rows must come sorted by product. Rows (5, A, 10),
// (8, A, 12), (6, B, 3) give A with 10 and B with 3.
std::vector<Count> countsOf(const SqlResult& r)
{
    std::vector<Count> out;
    for (const SqlRow row : r.Rows()) {
        if (!out.empty() && out.back().pcode == row.Text(1))
            continue;  // the first row of a product counts
        out.push_back({long(row.Long(0)), row.Text(1), row.Num(2)});
    }
    return out;
}
}

bool LoadCounts(const Key& k, std::vector<Count>& out)
{
    // Cleared before the query, so a failure leaves the list empty too; only the return value
    // tells that from a key without counts.
    out.clear();
    const SqlResult r = modMySQL_Func::Query(kCounts, {k.dealdate, k.ocode, k.scode});
    if (!r.Ok())
        return false;
    out = countsOf(r);
    return true;
}

namespace {
// The count of one product inside tx; code gets its row (0 when removed).
Outcome writeCount(SqlTransaction& tx, const Key& k, const QString& pcode, std::optional<double> qnt, long& code)
{
    code = 0;
    if (pcode.trimmed().isEmpty())
        return Outcome::Invalid;
    // Removing a count that does not exist is also Done, since only the success of the statement
    // is looked at.
    if (!qnt)
        return tx.Execute(QStringLiteral("DELETE FROM invn_chk WHERE dealdate = ? AND ocode = ? AND scode = ? AND pcode = ?"),
                          {k.dealdate, k.ocode, k.scode, pcode})
                       .Ok()
                   ? Outcome::Done
                   : Outcome::Failed;
    // Another workstation may have stored the same count meanwhile: the
    // count of the key is one row, whoever wrote it first.
    const SqlResult w = tx.Execute(QStringLiteral("INSERT INTO invn_chk (dealdate, ocode, scode, pcode, qnt, bigo) "
                                                  "VALUES (?, ?, ?, ?, ?, '') ON DUPLICATE KEY UPDATE qnt = VALUES(qnt)"),
                                   {k.dealdate, k.ocode, k.scode, pcode, *qnt});
    if (!w.Ok())
        return Outcome::Failed;
    // The code is read back by key because an insert that turned into an update keeps the code of
    // the row already there.
    const SqlResult c = tx.Query(QStringLiteral("SELECT code FROM invn_chk WHERE dealdate = ? AND ocode = ? AND scode = ? AND pcode = ?"),
                                 {k.dealdate, k.ocode, k.scode, pcode});
    if (!c.Ok() || c.RowCount() == 0)
        return Outcome::Failed;
    code = long(c.Row(0).Long(0));
    return Outcome::Done;
}
}

Outcome SetCount(const Key& k, const QString& pcode, std::optional<double> qnt, long& code)
{
    // A blank product is refused here before a transaction starts; SetCounts leaves that check to
    // writeCount.
    if (!usable(k) || pcode.trimmed().isEmpty())
        return Outcome::Invalid;
    if (StockMove::MonthClosed(k.dealdate))
        return Outcome::Closed;
    // The row code is collected in a local, so the caller's code keeps its old value unless the
    // outcome is Done.
    long result = 0;
    const Outcome o = StockMove::InTransaction([&](SqlTransaction& tx) { return writeCount(tx, k, pcode, qnt, result); });
    if (o == Outcome::Done)
        code = result;
    return o;
}

Outcome SetCounts(const Key& k, const std::vector<Count>& counts)
{
    if (!usable(k))
        return Outcome::Invalid;
    if (StockMove::MonthClosed(k.dealdate))
        return Outcome::Closed;
    // The first count that is not Done ends the batch with its outcome. An empty list is Done. The
    // code in each Count is not read and new codes are not handed back, so a caller that needs
    // them has to load the counts again.
    return StockMove::InTransaction([&](SqlTransaction& tx) {
        for (const Count& c : counts) {
            long code = 0;
            const Outcome one = writeCount(tx, k, c.pcode, c.qnt, code);
            if (one != Outcome::Done)
                return one;
        }
        return Outcome::Done;
    });
}

namespace {
// The counted products' differences: the count less the book stock.
std::vector<Difference> differences(const QHash<QString, double>& book, const std::vector<Count>& counts, const QStringList& products)
{
    // The products list decides which differences appear and in what order, so it should name each
    // product once. A count of 7 against a book stock of 10 gives -3; a product missing from the
    // book counts as 0 there, so a count of 5 gives 5.
    QHash<QString, double> counted;
    for (const Count& c : counts)
        counted.insert(c.pcode, c.qnt);
    std::vector<Difference> out;
    for (const QString& pcode : products) {
        const auto c = counted.constFind(pcode);
        if (c == counted.constEnd())
            continue;
        // Sums of fractions leave tails a count never has.
        const double d = std::round((*c - book.value(pcode)) * 1e6) / 1e6;
        // The rounding to six decimals comes first, so a count of 0.3 against a book sum of 0.1 +
        // 0.2 ends as 0 and posts nothing.
        if (d != 0)
            out.push_back({pcode, d});
    }
    return out;
}

// The products' site rows at this site, locked first in the save: each
// adjustment's price is the purchase price its row holds once taken.
bool lockSites(SqlTransaction& tx, const QStringList& pcodes, modMain_SQL::HeldSiteRows& held)
{
    // The rows are those of the logged-in site, not of the key's ocode; writeDifferences has to
    // ask held for the same site.
    std::vector<std::pair<QString, int>> sites;
    sites.reserve(size_t(pcodes.size()));
    for (const QString& pcode : pcodes)
        sites.emplace_back(pcode, int(modMain::CurSiteCode));
    return modMain_SQL::LockSiteRows(tx, std::move(sites), &held);
}

// One "재고실사" adjustment per difference inside tx, priced from the site
// rows the save holds (lockSites); written counts them.
Outcome writeDifferences(SqlTransaction& tx, const Key& k, const std::vector<Difference>& diffs,
                         const modMain_SQL::HeldSiteRows& held, int& written)
{
    written = 0;
    for (const Difference& d : diffs) {
        // SaveDifferences passes its caller's list on unfiltered, so blank products and zero
        // quantities are dropped here and not counted as written.
        if (d.pcode.isEmpty() || d.qnt == 0)
            continue;
        StockMove::Adjustment a;
        a.dealdate = k.dealdate;
        a.ocode = k.ocode;
        a.scode = k.scode;
        a.pcode = d.pcode;
        a.qnt = d.qnt;
        a.price = held.Of(d.pcode, int(modMain::CurSiteCode)).buyPrice;
        a.bigo = Marker();
        const Outcome one = StockMove::AddAdjustmentIn(tx, a);
        if (one != Outcome::Done)
            return one;
        ++written;
    }
    return Outcome::Done;
}

// What a save of differences refuses before it starts.
std::optional<Outcome> refused(const Key& k)
{
    // A day a purge took has no book stock of its own to take a difference from.
    if (!usable(k) || !BookStock::Known(k.dealdate))
        return Outcome::Invalid;
    if (StockMove::MonthClosed(k.dealdate))
        return Outcome::Closed;
    // Empty means the save may start. Callers test whether an outcome is present, not which one it
    // is.
    return std::nullopt;
}
}

bool Differences(const Key& k, const QStringList& products, std::vector<Difference>& out)
{
    out.clear();
    QHash<QString, double> book;
    std::vector<Count> counts;
    // Both reads run without the locks of a save, so the result can be out of date by the time it
    // is stored; SaveCountedDifferences works it out again under locks.
    if (!BookStock::At(k.dealdate, k.ocode, k.scode, book) || !LoadCounts(k, counts))
        return false;
    out = differences(book, counts, products);
    return true;
}

// Posts the quantities exactly as given, without reading the counts or the book stock again. Use
// SaveCountedDifferences when stock may have moved since they were worked out.
Outcome SaveDifferences(const Key& k, const std::vector<Difference>& diffs, int& stored)
{
    stored = 0;
    if (const auto no = refused(k))
        return *no;
    int written = 0;
    const Outcome o = StockMove::InTransaction([&](SqlTransaction& tx) {
        QStringList pcodes;
        for (const Difference& d : diffs)
            pcodes << d.pcode;
        modMain_SQL::HeldSiteRows held;
        if (!lockSites(tx, pcodes, held))
            return Outcome::Failed;
        return writeDifferences(tx, k, diffs, held, written);
    });
    if (o == Outcome::Done)
        stored = written;
    return o;
}

Outcome SaveCountedDifferences(const Key& k, const QStringList& products, int& stored)
{
    stored = 0;
    if (const auto no = refused(k))
        return *no;
    int written = 0;
    const Outcome o = StockMove::InTransaction([&](SqlTransaction& tx) {
        // Needed for the early return below, which never reaches the reset in writeDifferences.
        written = 0;
        // The counts, then the site rows and the stock rows of the counted
        // products, in the postings' order: a save of their stock that is
        // running is waited for, a later one waits for this one, and the
        // book stock read after the locks holds every save before.
        const SqlResult c = tx.Query(kCounts + QStringLiteral(" FOR UPDATE"), {k.dealdate, k.ocode, k.scode});
        if (!c.Ok())
            return Outcome::Failed;
        const std::vector<Count> counts = countsOf(c);
        // Without counts there is nothing to compare, so the save ends as Done with 0 stored
        // before site or stock rows are locked.
        if (counts.empty())
            return Outcome::Done;
        QStringList pcodes;
        // Every counted product is locked, not just the listed ones; the products list narrows the
        // result later, in differences.
        for (const Count& n : counts)
            pcodes << n.pcode;
        modMain_SQL::HeldSiteRows held;
        if (!lockSites(tx, pcodes, held) ||
            !tx.Query(QStringLiteral("SELECT r.pcode FROM invn_real AS r INNER JOIN invn_chk AS c ON c.pcode = r.pcode "
                                     "WHERE c.dealdate = ? AND c.ocode = ? AND c.scode = ? AND r.ocode = c.ocode AND r.scode = c.scode "
                                     "ORDER BY r.pcode FOR UPDATE"),
                      {k.dealdate, k.ocode, k.scode})
                 .Ok())
            return Outcome::Failed;
        QHash<QString, double> book;
        try {
            book = BookStock::Of(k.dealdate, k.ocode, k.scode);
        } catch (const VbError&) {
            // The book stock is not read through tx, so its error has to be reported to the
            // transaction by hand. Catching it here also keeps the exception from leaving the
            // lambda.
            tx.Fail();
            return Outcome::Failed;
        }
        return writeDifferences(tx, k, differences(book, counts, products), held, written);
    });
    if (o == Outcome::Done)
        stored = written;
    return o;
}

Outcome Undo(const Key& k, int* removed)
{
    if (!usable(k))
        return Outcome::Invalid;
    if (StockMove::MonthClosed(k.dealdate))
        return Outcome::Closed;
    int n = 0;
    const Outcome o = StockMove::InTransaction([&](SqlTransaction& tx) {
        n = 0;
        // The counts are taken first, as in SaveCountedDifferences, so two runs on one key meet at
        // the same rows instead of each holding what the other waits for.
        if (!tx.Execute(QStringLiteral("DELETE FROM invn_chk WHERE dealdate = ? AND ocode = ? AND scode = ?"),
                        {k.dealdate, k.ocode, k.scode})
                 .Ok())
            return Outcome::Failed;
        // The marker in the condition spares adjustments entered for other reasons on the same
        // date, site and warehouse.
        const SqlResult r = tx.Query(QStringLiteral("SELECT code FROM invn_edit WHERE dealdate = ? AND ocode = ? AND scode = ? "
                                                    "AND bigo = ? ORDER BY code FOR UPDATE"),
                                     {k.dealdate, k.ocode, k.scode, Marker()});
        if (!r.Ok())
            return Outcome::Failed;
        for (const SqlRow row : r.Rows()) {
            const Outcome one = StockMove::RemoveAdjustmentIn(tx, long(row.Long(0)));
            if (one == Outcome::Gone)
                continue;  // removed elsewhere meanwhile, with its stock
            if (one != Outcome::Done)
                return one;
            ++n;
        }
        return Outcome::Done;
    });
    if (removed)
        *removed = o == Outcome::Done ? n : 0;
    return o;
}

Outcome RemoveAdjustment(long code, StockMove::Adjustment* removed)
{
    StockMove::Adjustment was;
    const Outcome o = StockMove::InTransaction([&](SqlTransaction& tx) {
        // was is filled from the adjustment being removed, so the count deleted below is found by
        // the stored date, site, warehouse and product; the caller needs to know only the code.
        const Outcome one = StockMove::RemoveAdjustmentIn(tx, code, &was);
        if (one != Outcome::Done)
            return one;
        // Other adjustments leave the counts alone. A failed delete returns Failed from the same
        // transaction that removed the adjustment, so the two are not split.
        if (was.bigo == Marker() &&
            !tx.Execute(QStringLiteral("DELETE FROM invn_chk WHERE dealdate = ? AND ocode = ? AND scode = ? AND pcode = ?"),
                        {was.dealdate, was.ocode, was.scode, was.pcode})
                 .Ok())
            return Outcome::Failed;
        return Outcome::Done;
    });
    if (o == Outcome::Done && removed)
        *removed = was;
    return o;
}
}
