#include "core/db/StatementWait.h"
#include "core/util/UserPrompt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <mysql.h>
#include <poll.h>
#include <utility>

namespace {
// The look at the socket between two turns of the events.
constexpr int kSliceMs = 10;

// Holds back, while a wait lets the events run, what would act under the
// statement: sockets' handlers (they come again, their bytes still there),
// deletions (done after the wait) and the window system's close of a window.
class Holdback : public QObject {
public:
    void Release()
    {
        // Asked again now: done once the program is back in its loop.
        const QList<QPointer<QObject>> later = std::exchange(m_deletions, {});
        for (const QPointer<QObject>& o : later)
            if (o)
                o->deleteLater();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::SockAct:
        case QEvent::SockClose:
            return true;
        case QEvent::DeferredDelete:
            if (!m_deletions.contains(o))
                m_deletions.append(o);
            return true;
        case QEvent::Close:
            if (!e->spontaneous())
                return false;
            e->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    QList<QPointer<QObject>> m_deletions;
};

int s_depth = 0;       // waits of the main thread that let the events run
bool s_told = false;   // the outermost of them has been told
Holdback* s_holdback = nullptr;
}

StatementWait::StatementWait(bool interactive)
{
    const QCoreApplication* app = QCoreApplication::instance();
    m_interactive = interactive && app && QThread::currentThread() == app->thread();
    m_since.start();
}

StatementWait::~StatementWait()
{
    if (!m_begun || --s_depth > 0)
        return;
    QCoreApplication::instance()->removeEventFilter(s_holdback);
    s_holdback->Release();
    s_told = false;
    UserPrompt::WaitEnd();
}

bool StatementWait::Waiting() { return s_depth > 0; }

QString StatementWait::WaitingText()
{
    return QStringLiteral("데이터베이스 서버의 응답을 기다리고 있습니다. 다른 작업장이나 관리 도구(백업, 표 구조 변경 "
                          "등)가 같은 자료를 쓰고 있으면 잠시 기다립니다.\r\n그동안 누른 키는 기다림이 끝난 뒤 "
                          "처리됩니다.");
}

void StatementWait::begin()
{
    m_begun = true;
    if (s_depth++ > 0)
        return;
    if (!s_holdback)
        s_holdback = new Holdback;
    QCoreApplication::instance()->installEventFilter(s_holdback);
    UserPrompt::WaitBegin();
}

void StatementWait::pump()
{
    // Never waits for events: the program's wait for the user (which ends
    // the marks an action keeps, see StateReset) is not this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    if (!s_told && m_since.elapsed() >= kTellMs) {
        s_told = true;
        UserPrompt::WaitTell(WaitingText());
    }
}

int StatementWait::Next(int fd, int status, unsigned timeoutMs)
{
    const int asked = status & (MYSQL_WAIT_READ | MYSQL_WAIT_WRITE | MYSQL_WAIT_EXCEPT);
    short events = 0;
    if (status & MYSQL_WAIT_READ)
        events |= POLLIN;
    if (status & MYSQL_WAIT_WRITE)
        events |= POLLOUT;
    if (status & MYSQL_WAIT_EXCEPT)
        events |= POLLPRI;
    const QDeadlineTimer limit =
        (status & MYSQL_WAIT_TIMEOUT) ? QDeadlineTimer(qint64(timeoutMs)) : QDeadlineTimer(QDeadlineTimer::Forever);
    for (;;) {
        qint64 slice = -1;
        if (m_interactive)
            slice = m_begun ? kSliceMs : std::max<qint64>(0, kQuietMs - m_since.elapsed());
        if (!limit.isForever())
            slice = slice < 0 ? limit.remainingTime() : std::min(slice, limit.remainingTime());
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, int(slice));
        if (n > 0) {
            int got = 0;
            if (p.revents & POLLIN)
                got |= MYSQL_WAIT_READ;
            if (p.revents & POLLOUT)
                got |= MYSQL_WAIT_WRITE;
            if (p.revents & POLLPRI)
                got |= MYSQL_WAIT_EXCEPT;
            // A closed or broken line: the library's next read or write
            // finds the failure.
            return got != 0 ? got : asked;
        }
        if (n < 0 && errno != EINTR)
            return asked;
        if (limit.hasExpired())
            return MYSQL_WAIT_TIMEOUT;
        if (!m_interactive)
            continue;
        if (!m_begun && m_since.elapsed() >= kQuietMs)
            begin();
        if (m_begun)
            pump();
    }
}
