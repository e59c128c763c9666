#pragma once
// A month-end closing run beside the test as another workstation runs it
// (its own connection and thread): held at a known point of its run, and
// waited for to its end while the window's event loop goes on.
#include "core/db/modLockMon.h"
#include "support/Patience.h"
#include "support/StepHold.h"
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace ClosingJob {
// Waits until the closing carries the stock of the base it counts `done`
// from (the customers of that base made), or ends; true when it stands there.
inline bool WaitAtStock(modLockMon::Job& job, int done, int ms = Patience::kMs)
{
    QElapsedTimer t;
    t.start();
    while (!(job.Current().done == done && job.Current().stock) && !job.Done() && t.elapsed() < ms)
        QTest::qWait(5);
    return !job.Done() && job.Current().done == done;
}

// Holds the closing on its own thread, inside its transaction (its months
// and its own row held), when it tells `done` bases made (of the stock when
// `stock`), until Release; a hold not released lets it go on after
// Patience::kSeconds.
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
    while (!job.Done() && t.elapsed() < Patience::kMs)
        QTest::qWait(5);
    ASSERT_TRUE(job.Done());
    EXPECT_EQ(job.Result(), modLockMon::LockResult::Done) << job.Error().toStdString();
}

// A closing of the months from `first` to `typed` ("yyyy-mm") begun as
// another workstation begins it and standing inside its run, its months
// held, when it tells `done` bases made; End lets it finish and opens its
// months again for the saves that follow.
class Running {
public:
    void Start(const QString& typed, const QString& first, int done = 2)
    {
        m_first = first;
        m_job = std::make_unique<modLockMon::Job>(typed, first);
        m_hold = std::make_unique<Hold>(*m_job, done);
        ASSERT_TRUE(m_job->Start()) << m_job->Error().toStdString();
        ASSERT_TRUE(m_hold->Standing());
    }
    void End()
    {
        ASSERT_TRUE(m_job && m_hold);
        m_hold->Release();
        Finish(*m_job);
        ASSERT_EQ(modLockMon::UnlockMonths(m_first), modLockMon::UnlockResult::Done);
    }

private:
    QString m_first;
    std::unique_ptr<modLockMon::Job> m_job;
    std::unique_ptr<Hold> m_hold;
};
}
