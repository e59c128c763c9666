#pragma once
// Month-end closing: the closing month (option "마감년월", login state
// CloseYearMonth) and the month bases behind it. Closing months F .. T
// builds the bases F+1 .. T+1, each from the one before; releasing a month U
// removes the bases from U+1 on. Month X is closed exactly while base X+1
// exists. The window FrmTool_LockMon is the only caller; it shows the
// messages.
//
// A closing builds all its base months in one transaction: a failure or a
// stop leaves every base as it was and the closing month unchanged; a
// table another workstation or a tool holds is told before it starts
// (JobGuard::HoldTables). The
// bases are made by set statements; sales and other stock going out leave
// the lots first in first out.
//
// Beside the window (Job) the closing works on a connection of its own on
// its own thread; the window stores the closing month when it is done.
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>
#include <functional>
#include "core/db/CommonOptions.h"
#include "core/db/WorkerJob.h"

namespace modLockMon {
inline const QString kOptionName = CommonOptions::Name(CommonOptions::CloseMonth);

// "yyyymm" -> "yyyy-mm" and back; month arithmetic on "yyyymm".
QString Dashed(const QString& sYYYYMM);
QString Plain(const QString& sYYYY_MM);
QString AddMonths(const QString& sYYYYMM, int n);
// Last day of the month before base month sYYYYMM, "yyyy-mm-dd".
QString LastDayBefore(const QString& sYYYYMM);

// The typed month of the year and month boxes: "yyyy-mm" with at least four
// and two digits; empty when it is not a valid month.
QString TypedMonth(const QString& sYear, const QString& sMon);

// The first open month "yyyy-mm": the month after the closing month, or,
// when nothing is closed, the month of the earliest recorded date; "000000"
// when nothing at all is recorded; empty when the dates could not be read
// (the read's failure told).
QString FirstOpenMonth(const QString& sCloseMonth);

// True when the typed month "yyyy-mm" is closed (base of the next month).
bool IsClosed(const QString& sYYYY_MM);

// True when the date "yyyy-mm-dd" (or "yyyymmdd") lies in or before the
// closing month. The setting is read at each call: another workstation may
// have closed a month since this one logged in.
bool DateInClosedMonth(const QString& date);

// Rebuild the bases of base month sYYYYMM from the previous base month and
// the movements between. False when a statement failed.
bool CarryCustBase(const QString& sYYYYMM);
bool CarryInvnBase(const QString& sYYYYMM);

// Running: a closing of another workstation runs; PurgeRunning: its purge
// does; Beside: the closing met the work of another workstation (a
// deadlock, a lock wait run out); TableHeld: another workstation or a tool
// holds one of its tables (the job's Error() says it). Nothing was changed
// in all four.
enum class LockResult { Done, AlreadyClosed, CurrentMonth, Failed, StoreFailed, Cancelled, Running, PurgeRunning, Beside, TableHeld };
// Whether sTyped ("yyyy-mm") may be closed from sFirstOpen: Done when it
// may, else AlreadyClosed or CurrentMonth. today is the workstation's
// month "yyyy-mm" (tests pass their own).
LockResult CheckLock(const QString& sTyped, const QString& sFirstOpen, const QString& sToday = {});
// Stores sTyped as the closing month (option and login state).
bool StoreClosed(const QString& sTyped);
// Closes every month from sFirstOpen to sTyped (both "yyyy-mm") on the
// program's connection. progress(done, total), when given, is told before
// the first base and after each base made (customers and stock of each
// month); "FIXME! 선매출 발견" is shown once per product, site and
// warehouse whose sales of a gap exceed its lots.
LockResult LockMonths(const QString& sTyped, const QString& sFirstOpen, const QString& sToday = {},
                      const std::function<void(int, int)>& progress = {});

// Where a closing beside its window is: done of total bases (customers and
// stock of each month) and the month being closed ("yyyy-mm").
struct Progress {
    int done = 0, total = 0;
    QString month;
    bool stock = false;  // the stock's base of that month, else the customers'
};

// One closing beside the window: the bases are built on their own thread
// and connection while the event loop goes on; progress is told about ten
// times a second and once at the end, then finished. A sale found before
// its purchase is told by "FIXME! 선매출 발견" on the window's thread, and
// the run waits until the box is closed. The window checks the month
// first (CheckLock) and stores it after a run that is Done (StoreClosed).
class Job : public QObject {
    Q_OBJECT
public:
    Job(const QString& sTyped, const QString& sFirstOpen, QObject* parent = nullptr);
    ~Job() override;  // stops a run still going and waits for it
    // False (Error() says why) when it could not start.
    bool Start();
    // Asks the run to stop; taken between statements. Everything it built
    // is rolled back.
    void Cancel();
    bool Done() const { return m_done; }
    Progress Current() const;
    LockResult Result() const;
    QString Error() const;
    // Told on the run's thread at each step, the closing's transaction
    // open (before Start): a caller that must meet the run where it stands
    // keeps it there until it returns.
    void OnStep(std::function<void(const Progress&)> step) { m_step = std::move(step); }

signals:
    void progress(const modLockMon::Progress& p);
    void finished();

private:
    QString m_typed, m_first;
    bool m_done = false;
    mutable QMutex m_mutex;
    QWaitCondition m_shown;
    int m_pendingBoxes = 0;
    Progress m_progress;
    std::function<void(const Progress&)> m_step;
    LockResult m_result = LockResult::Failed;
    QString m_error;
    WorkerJob m_worker;  // last: its thread is gone before the rest
};

enum class UnlockResult { Done, NotClosed, Failed, StoreFailed };
// Releases sTyped ("yyyy-mm") and every later month; *pNewClose gets the
// closing month stored.
UnlockResult UnlockMonths(const QString& sTyped, QString* pNewClose = nullptr);
}
