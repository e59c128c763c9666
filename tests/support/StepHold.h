#pragma once
// A job beside the test (a closing, a purge: its own connection and thread,
// told at each step through OnStep) held where the test must meet it: the
// first step that `at` takes stops there, inside the job's transaction,
// until Release; a hold not released (a test hung) lets it go on after
// Patience::kSeconds.
//
//   StepHold hold(job, [](const DataPurge::Progress& p) { return p.step == QStringLiteral("이월"); });
//   job.Start();
//   ASSERT_TRUE(hold.Standing());
//   ... what must meet the job there ...
//   hold.Release();
#include "support/Patience.h"
#include <QElapsedTimer>
#include <QTest>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

template <class Job>
class StepHold {
public:
    using Progress = std::decay_t<decltype(std::declval<const Job&>().Current())>;
    StepHold(Job& job, std::function<bool(const Progress&)> at) : m_job(job)
    {
        job.OnStep([l = m_latch, at = std::move(at)](const Progress& p) {
            if (!at(p))
                return;
            std::unique_lock lock(l->m);
            if (l->go)
                return;
            l->standing = true;
            l->cv.wait_for(lock, std::chrono::seconds(Patience::kSeconds), [&] { return l->go; });
        });
    }
    ~StepHold() { Release(); }
    StepHold(const StepHold&) = delete;
    StepHold& operator=(const StepHold&) = delete;
    // Waits until the job stands there; false when it ended or never came.
    bool Standing(int ms = Patience::kMs)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && !m_job.Done()) {
            {
                std::lock_guard lock(m_latch->m);
                if (m_latch->standing)
                    return true;
            }
            QTest::qWait(5);
        }
        return false;
    }
    // Whether it stands there now, without waiting (from a timer of the
    // window's event loop, say).
    bool StandingNow()
    {
        std::lock_guard lock(m_latch->m);
        return m_latch->standing && !m_latch->go;
    }
    void Release()
    {
        std::lock_guard lock(m_latch->m);
        m_latch->go = true;
        m_latch->cv.notify_all();
    }

private:
    struct Latch {
        std::mutex m;
        std::condition_variable cv;
        bool standing = false, go = false;
    };
    Job& m_job;
    std::shared_ptr<Latch> m_latch = std::make_shared<Latch>();
};
