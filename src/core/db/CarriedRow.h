#pragma once
// What a cash-book row is (cashbook.carried), one rule for the purge that
// writes the carried rows and for every book, window, sheet and filter that
// reads them:
// - 0 (Line): a line of its day;
// - 1 (Account): a purge's carry of the lines of one account, that account
//   in its detail; an empty detail is the carry of the lines without one;
// - 2 (Unsplit): an older purge's carry that no archive split by account
//   (one a site, kind and bank or card account): it stands under its own
//   "전기이월", beside the clerks' own lines of that name.
// A carried row (1 or 2) is a balance brought forward into its day, never a
// line of it.
#include <QString>

namespace CarriedRow {
inline constexpr int Line = 0, Account = 1, Unsplit = 2;

// SQL of a row (columns of table alias t, "t." or empty): a purge's carry.
inline QString Carried(const QString& t = {}) { return t + QStringLiteral("carried <> 0"); }
// The account it stands under.
inline QString AccountOf(const QString& t = {})
{
    return QStringLiteral("IF(%1carried = 1, %1detail, %1acntname)").arg(t);
}
// What a purge's carry of it is marked and keeps in its detail.
inline QString CarryMark(const QString& t = {}) { return QStringLiteral("IF(%1carried = 2, 2, 1)").arg(t); }
inline QString CarryDetail(const QString& t = {}) { return QStringLiteral("IF(%1carried = 2, '', %2)").arg(t, AccountOf(t)); }
}
