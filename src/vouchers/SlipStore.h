#pragma once
// New voucher lines stored together with their postings in one
// transaction: every line gets its code (date yymmdd + user code + a 4-digit
// serial) inside the transaction, and a code that another workstation took
// meanwhile (the same user on two workstations) makes the whole transaction
// run again with the next serial; a line is never stored without its
// posting nor posted without being stored.
//
//   SlipBatch batch(1);                            // sales
//   batch.Add(line, SlipBatch::CodePrefix("2026-12-16", "01"));
//   SqlResult r = batch.Store(&codes);             // Done, Failed, or Unknown (not known)
//
// Many lines of one column list go faster as values:
//
//   batch.SetColumns({"ocode", "ccode", "scode", "pcode", "qnt", "total", "dealdate", ...});
//   batch.AddValues({1, ccode, 1, pcode, 5.0, 5500.0, "2026-12-16", ...}, prefix);
#include <functional>
#include "core/db/SqlResult.h"
#include "core/db/SqlTable.h"
#include "core/db/SqlValue.h"
#include "vouchers/SlipDerived.h"
#include <QString>
#include <QStringList>
#include <vector>

class SqlTransaction;

class SlipBatch {
public:
    explicit SlipBatch(int nBusiMode);
    // A line to insert: every column but `code`; prefix: yymmdd + user code.
    // The columns a line derives from its product and customer (cost,
    // settlement rate, recipient, boxes) are filled where the line leaves
    // them unset (SlipDerived::Fill: a rate given, 0 too, stays), from what
    // the store reads inside its transaction.
    void Add(const SqlRecord& line, const QString& prefix);
    // The column list of the lines that AddValues adds (without `code`).
    void SetColumns(const QStringList& columns);
    void AddValues(SqlValues values, const QString& prefix);
    // The line added last is a copy: its cost is sign times the cost of
    // the line `code` of `table` as the store reads it under that line's
    // lock, not as it was read before (another workstation's edit of it
    // moves its cost).
    void CostFrom(const QString& table, const QString& code, double sign);
    int Count() const { return int(m_lines.size()); }
    bool Empty() const { return m_lines.empty(); }
    // Whether purchases recompute the average cost of their products
    // (default yes).
    void SetAveCost(bool b) { m_aveCost = b; }
    // Site rows the caller's transaction locked first (LockSiteRows): the
    // store takes its figures from them and locks only the rows it lacks.
    void HoldSiteRows(const modMain_SQL::HeldSiteRows& held) { m_held = held; }

    // Stores every line and posts them; a line whose discount breaks the
    // line's rule (LineDiscount) stores none, its refusal told once after the
    // rollback. The transaction's first read looks
    // at a month-end closing of its earliest day (JobGuard::ClosingLook),
    // takes the day's highest codes and reads what the lines derive.
    // Ok when stored; codes gets the new
    // codes in the order the lines were added. A commit whose reply was
    // lost is settled by reading the lines back; a read-back the server did
    // not answer leaves the result Unknown (stored or not: not known). When
    // 9999 codes of a date and user are used up nothing is stored and the
    // numbering message is shown.
    SqlResult Store(QStringList* codes = nullptr);
    // The same with the caller's own statements run first in each attempt
    // of the transaction (false rolls back).
    SqlResult Store(QStringList* codes, const std::function<bool(SqlTransaction&)>& first);
    // The same inside the caller's transaction (no retry of its own).
    bool StoreIn(SqlTransaction& tx, QStringList* codes = nullptr);
    // True when the last Store failed because the serials ran out.
    bool Overflowed() const { return m_overflow; }
    // The row number the database gave stored line i (in the order added),
    // known where its statement stored it alone; else empty.
    QString RowNo(int i) const;

    static QString CodePrefix(const QString& sDate, const QString& sUserCode);
    // `dealtime` of a line made now ("HHMM" of the workstation clock), as a
    // typed line carries it.
    static QString DealTime();

private:
    // The derived columns a line list may leave to the store.
    enum Derived { Boxes, Pieces, Cost, Rate, Recipient, DerivedCount };
    // A column list and where the store finds its values in it.
    struct Columns {
        QStringList names;
        QString joined;  // names, then the derived columns the list leaves out
        QString head, one;  // the insert up to its values, and one line's marks
        int ccode = -1, pcode = -1, qnt = -1, total = -1, gatype = -1, scode = -1, ocode = -1, dealdate = -1;
        int pname = -1, amount = -1, tax = -1, dc = -1;
        int derived[DerivedCount] = {-1, -1, -1, -1, -1};  // position in names, -1 added after them
        std::vector<int> added;  // the derived columns added, in order
    };
    struct Line {
        int columns;  // index into m_columns
        SqlValues values;
        QString prefix;
        QString costTable, costCode;  // CostFrom
        double costSign = 1;
    };
    bool readCopiedCosts(SqlTransaction& tx);
    int columnsOf(const QStringList& names);
    QString text(const Line& l, int Columns::*col) const;
    double number(const Line& l, int Columns::*col) const;
    int m_mode;
    bool m_aveCost = true;
    bool m_overflow = false;
    std::vector<Columns> m_columns;
    int m_current = -1;  // the list of AddValues
    std::vector<Line> m_lines;
    QStringList m_codes;
    std::vector<long long> m_rowNos;
    SlipDerived::Source m_derived;
    modMain_SQL::HeldSiteRows m_held;
};
