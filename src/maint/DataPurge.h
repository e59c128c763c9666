#pragma once
// The purge of the data before a cut-off date ("작업전표 정리"): the rows
// of the chosen kinds dated before the date are deleted, for every site.
// Vouchers and expenses are first copied into an archive file
// (DBS/dbDelete_<yyMMddhhmmss>.db, read by the ledger of purged data) and
// their effect is carried forward, so that balances, points and stock
// worked out from the opening values and the remaining rows stay what they
// were:
// - customers' opening balances (customer and the opening rows of
//   cust_base) take the deleted lines and money by the balance rule, their
//   opening points the deleted receipts' points; month bases from before
//   the date take what was deleted after their start; each project's part
//   of it and the customer's own go into const_base besides, for the view
//   by project;
// - one opening stock row per site, warehouse and product (made when
//   missing) takes the deleted stock movements, and so do the month bases;
// - the cash book gets one carried row ("전기이월", its account in the
//   detail) per site, kind and account on the cut-off date with the net
//   of its deleted rows (the cash receipts' own lines in rows of their
//   own, recvcode -1), and the money of the
//   deleted receipts and payments goes into carried rows of its own
//   (fundcarry, one per site, kind and account as stored), so the money
//   before the cut-off day and every later one stays what it was: the
//   reports read both as the balance brought forward into that day;
// - each customer's last money date (and project's) goes into moneylast,
//   so the receivables' delay days stay what they were, and the settings
//   say that the dates were kept (CommonOptions::PurgeMoneyLost);
// - a billed rent month stays billed (its lease_bill row loses the line).
// Everything runs in one transaction that takes every table it reaches
// first (JobGuard::HoldTables: a table another workstation or a tool holds
// is told before anything is written) and holds the purge's job guard
// (JobGuard.h) from before the archive is written to its commit: the rows
// it deletes are copied with their locks taken, so the other workstations'
// saves that meet them are told within seconds and the purge deletes
// exactly the rows of its archive, each compared with its copy (a
// difference deletes nothing). Its own lock waits are as short: a save
// that holds it ends it with JobGuard::SavingText(); a lock that no
// workstation holds (the server's rollback after a crash) is waited for. A statement that fails
// leaves the database as it was and the archive is removed. The large
// deletes go in chunks along their key within it.
//
//   DataPurge::Outcome o = DataPurge::Run("2025-01-01", {DataPurge::Vouchers, DataPurge::Expenses});
//
// Beside a window (Job) the run works on a connection of its own on its
// own thread; a stop asked for before the commit rolls everything back
// and removes the new archive, as a failure does.
#include "core/db/WorkerJob.h"
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace DataPurge {
// How long a run waits, starting again every few seconds, for the server's
// rollback of what it was doing when it stopped (a purge killed with it),
// which holds that work's locks without a workstation.
inline int RecoveryWaitSeconds = 600;

enum Kind { Orders = 1, Estimates = 2, Vouchers = 3, AfterService = 4, Expenses = 5 };
// The list texts of the kinds, in the order of work.
QString KindText(int kind);

struct Outcome {
    bool ok = false;
    QString archive;     // the archive file written (empty: none)
    QStringList log;     // "[자료삭제]: n건의 [매출]자료가 삭제되었습니다." and so on
    QString error;       // what failed, for the user
    bool cancelled = false;  // stopped by the user: nothing was changed
};

// Where a run is: done of total steps (a table of the archive, a statement
// of the purge), the step's text ("자료 백업", "이월", "자료 삭제"), the
// table worked on and the rows copied or deleted of it so far.
struct Progress {
    int done = 0, total = 0;
    QString step, table;
    qint64 rows = 0;
};
// progress(done, total) as the work goes on: a step per archived table and
// per statement of the purge.
Outcome Run(const QString& cutoff, const QList<int>& kinds, const std::function<void(int, int)>& progress = {});

// The archive alone: the rows before cutoff and the master tables into a
// new file under DBS/; its path, or empty after a failure (error says why).
QString WriteArchive(const QString& cutoff, QString* error, const std::function<void(int, int)>& progress = {});

// One run beside the window: the purge works on its own thread and
// connection while the event loop goes on; progress is told about ten
// times a second and once at the end, then finished. Its failures come
// back in Result(), never as a box of the worker.
class Job : public QObject {
    Q_OBJECT
public:
    Job(const QString& cutoff, const QList<int>& kinds, QObject* parent = nullptr);
    ~Job() override;  // stops a run still going and waits for it
    // False (Result().error says why) when it could not start.
    bool Start();
    // Asks the run to stop; taken between chunks and statements, never
    // once the commit is under way.
    void Cancel();
    bool Done() const { return m_worker.Done(); }
    Progress Current() const;
    Outcome Result() const;
    // Told on the run's thread whenever the run tells where it is, its
    // transaction open (set before Start): a caller that must meet the run
    // where it stands keeps it there until it returns.
    void OnStep(std::function<void(const Progress&)> step) { m_step = std::move(step); }

signals:
    void progress(const DataPurge::Progress& p);
    void finished();

private:
    QString m_cutoff;
    QList<int> m_kinds;
    mutable QMutex m_mutex;
    Progress m_progress;
    Outcome m_outcome;
    std::function<void(const Progress&)> m_step;
    // Last: destroyed first, it waits for a run still going before what
    // the run writes is gone.
    WorkerJob m_worker;
};
}
