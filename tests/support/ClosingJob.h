#pragma once
// A month-end closing run beside the test as another workstation runs it
// (its own connection and thread): held at a known point of its run, and
// waited for to its end while the window's event loop goes on.
#include "core/db/modLockMon.h"
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace ClosingJob {
// Waits until the closing carries the stock of the base it counts `done`
// from (the customers of that base made), or ends; true when it stands there.
inline bool WaitAtStock(modLockMon::Job& job, int done, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!(job.Current().done == done && job.Current().stock) && !job.Done() && t.elapsed() < ms)
        QTest::qWait(5);
    return !job.Done() && job.Current().done == done;
}

// Waits for the closing's end; it must have built its bases.
inline void Finish(modLockMon::Job& job)
{
    QElapsedTimer t;
    t.start();
    while (!job.Done() && t.elapsed() < 60000)
        QTest::qWait(5);
    ASSERT_TRUE(job.Done());
    EXPECT_EQ(job.Result(), modLockMon::LockResult::Done) << job.Error().toStdString();
}
}
