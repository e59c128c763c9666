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
//   SqlResult r = batch.Store(&codes);             // Done, Failed or Unknown-settled
#include "core/db/SqlResult.h"
#include "core/db/SqlTable.h"
#include <QString>
#include <QStringList>
#include <vector>

class SqlTransaction;

class SlipBatch {
public:
    explicit SlipBatch(int nBusiMode);
    // A line to insert: every column but `code`; prefix: yymmdd + user code.
    void Add(const SqlRecord& line, const QString& prefix);
    int Count() const { return int(m_lines.size()); }
    bool Empty() const { return m_lines.empty(); }
    // Whether purchases recompute the average cost of their products
    // (default yes).
    void SetAveCost(bool b) { m_aveCost = b; }

    // Stores every line and posts them. Ok when stored; codes gets the new
    // codes in the order the lines were added. A commit whose reply was
    // lost is settled by reading the lines back. When 9999 codes of a date
    // and user are used up nothing is stored and the numbering message is
    // shown.
    SqlResult Store(QStringList* codes = nullptr);
    // The same inside the caller's transaction (no retry of its own).
    bool StoreIn(SqlTransaction& tx, QStringList* codes = nullptr);
    // True when the last Store failed because the serials ran out.
    bool Overflowed() const { return m_overflow; }

    static QString CodePrefix(const QString& sDate, const QString& sUserCode);

private:
    struct Line {
        SqlRecord rec;
        QString prefix;
    };
    int m_mode;
    bool m_aveCost = true;
    bool m_overflow = false;
    std::vector<Line> m_lines;
    QStringList m_codes;
};
