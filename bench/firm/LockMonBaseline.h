#pragma once
// Month-end closing's bases computed by hand: one plain statement set a
// base month into tables of their own (bench_lm_cust, bench_lm_invn), and
// the closing's rows compared with them. The customers carry the previous
// base with the gap's lines less its money; the stock carries the lots that
// hold stock, adds the gap's purchase runs and other incoming stock, and
// takes what went out first in first out, what is left over beyond every
// lot standing as a lot of its own.
#include <QString>

struct st_mysql;

namespace LockMonBaseline {
// Empty tables for the hand-computed bases.
bool Reset(st_mysql* c);
// The bases of the months first+1 .. first+n ("yyyymm"), the first from
// the firm's own bases before it, each later one from the one before;
// *ms the time they took.
bool Months(st_mysql* c, const QString& first, int n, double* ms);

struct Compared {
    bool ok = false, same = false;
    long long rows = 0;           // the closing's rows of the month
    double ours = 0, theirs = 0;  // the month's balances and stock, summed
};
// The closing's rows of base month M against the hand-computed ones: every
// column, the lots also in the order they were made. Same only when both
// have rows of both tables and every one agrees.
Compared Compare(st_mysql* c, const QString& M);
// The month bases of stock first+1 .. first+n ("yyyymm") written into
// invn_base as the closing writes them (the lots first in first out, in
// the closing's order), each from the one before, the first from the
// firm's own base not after `first` (its opening stock, or every movement
// where it has none); bases of those months there already are made again.
// *rows the rows written; false with *err.
bool StockBases(st_mysql* c, const QString& first, int n, long long* rows, QString* err);
// Drops the tables again.
void Drop(st_mysql* c);
}
