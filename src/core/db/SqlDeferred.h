#pragma once
// Work that must not run while a transaction holds row locks: error
// reports (shown once the transaction has ended, committed or rolled back)
// and follow-ups of a change (run after the outermost commit, dropped when
// it rolls back).
//
//   SqlDeferred::WhenIdle([=] { ErrorReport::Show(...); });   // now when no transaction is open
//   SqlDeferred::AfterCommit([=] { AlertStock(pcode, site, store, board); });
//
// The connection class tells when its outermost transaction begins and ends.
#include <functional>

namespace SqlDeferred {
void WhenIdle(std::function<void()> fn);
void AfterCommit(std::function<void()> fn);
// Open transactions on every connection.
int OpenTransactions();
// For the connection class.
void TransactionBegun();
void TransactionEnded(bool committed);
// Drops everything queued (tests).
void Reset();
}
