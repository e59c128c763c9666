/*
 * Holds callbacks back while any transaction is open and runs them in the order they were queued
 * once the last one ends. The count and the queue are shared by every connection.
 */
#include "core/db/SqlDeferred.h"
#include <vector>

namespace {
int s_open = 0;
struct Item {
    std::function<void()> fn;
    bool onlyOnCommit;
};
std::vector<Item> s_items;
}

namespace SqlDeferred {
void WhenIdle(std::function<void()> fn)
{
    if (s_open == 0)
        fn();
    else
        s_items.push_back({std::move(fn), false});
}

void AfterCommit(std::function<void()> fn)
{
    if (s_open == 0)
        fn();
    else
        s_items.push_back({std::move(fn), true});
}

int OpenTransactions() { return s_open; }

void TransactionBegun() { ++s_open; }

void TransactionEnded(bool committed)
{
    if (s_open > 0)
        --s_open;
    if (s_open > 0)
        return;
    // A follow-up may itself open a transaction and queue more.
    std::vector<Item> items;
    // The list is emptied before the walk, so a callback that queues more work does not change the
    // vector being read.
    items.swap(s_items);
    for (Item& it : items)
        if (committed || !it.onlyOnCommit)
            it.fn();
}

void Reset()
{
    s_open = 0;
    s_items.clear();
}
}
