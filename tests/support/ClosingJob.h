#pragma once
// A month-end closing run beside the test as another workstation runs it
// (its own connection and thread): held at a known point of its run, and
// waited for to its end while the window's event loop goes on.
#include "core/db/modLockMon.h"
#include "support/StepHold.h"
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

// Holds the closing on its own thread, inside its transaction (its months
// and its own row held), when it tells `done` bases made (of the stock when
// `stock`), until Release; a hold not released lets it go on after 30 s.
class Hold : public StepHold<modLockMon::Job> {
public:
    // (stock: 1 the stock's base, 0 the customers', -1 either)
    Hold(modLockMon::Job& job, int done, int stock = -1)
        : StepHold(job, [done, stock](const modLockMon::Progress& p) {
              return p.done == done && (stock < 0 || p.stock == (stock == 1));
          })
    {
    }
};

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
