/*
 * Runs a body on a thread of its own while a 100 ms timer, living on the job's thread, emits
 * tick() until the run ends.
 */
#include "core/db/WorkerJob.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/VbError.h"
#include <QThread>
#include <QTimer>
#include <memory>

WorkerJob::WorkerJob(QObject* parent) : QObject(parent) {}

WorkerJob::~WorkerJob()
{
    if (m_thread) {
        m_cancel = true;
        m_thread->wait();
        delete m_thread;
    }
}

bool WorkerJob::Start(const std::function<void(cMySQL* db, const QString& why)>& body)
{
    // Copied before the thread starts, so OpenWorker works from the copy and not from the main
    // connection.
    cMySQL::Settings s;
    try {
        s = cMySQL::SettingsOf(modMySQL_Func::MainConnection());
    } catch (const VbError&) {
        return false;
    }
    m_thread = QThread::create([s, body] {
        QString why;
        std::unique_ptr<cMySQL> db = cMySQL::OpenWorker(s, &why);
        body(db.get(), why);
    });
    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &WorkerJob::tick);
    // With this as context the lambda runs on the job's thread, so m_done is not written by the
    // worker.
    connect(m_thread, &QThread::finished, this, [this] {
        m_timer->stop();
        m_done = true;
        emit tick();
        emit finished();
    });
    m_timer->start();
    m_thread->start();
    return true;
}
