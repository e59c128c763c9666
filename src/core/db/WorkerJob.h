#pragma once
// Work beside a window: the body runs on a thread of its own with a
// database connection of its own (cMySQL::OpenWorker: the program's
// server, account and database, no boxes) while the window's event loop
// goes on. tick() comes about ten times a second while it runs and once at
// the end, then finished().
//
//   WorkerJob w;
//   connect(&w, &WorkerJob::tick, this, [&] { show(progressSoFar()); });
//   w.Start([&](cMySQL* db, const QString& why) { ...db null: why says it could not connect... });
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>

class QThread;
class QTimer;
class cMySQL;

class WorkerJob : public QObject {
    Q_OBJECT
public:
    explicit WorkerJob(QObject* parent = nullptr);
    ~WorkerJob() override;  // asks a run still going to stop and waits for it
    // False when the program has no connection to copy; the body then
    // never runs.
    bool Start(const std::function<void(cMySQL* db, const QString& why)>& body);
    // Asks the body to stop: it reads Stopping() between its steps.
    void Cancel() { m_cancel = true; }
    bool Stopping() const { return m_cancel.load(); }
    bool Done() const { return m_done; }

signals:
    void tick();
    void finished();

private:
    QThread* m_thread = nullptr;
    QTimer* m_timer = nullptr;
    std::atomic<bool> m_cancel{false};
    bool m_done = false;
};
