#include "app/PrivateServerStart.h"
#include "core/db/PrivateServer.h"
#include "core/db/SchemaSetup.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/WorkstationSetup.h"
#include "core/util/modMsgBox.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <future>
#include <mutex>
#include <termios.h>
#include <unistd.h>

namespace PrivateServerStart {
bool Run()
{
    if (!PrivateServer::FirstStart() && !PrivateServer::IsPrivate())
        return true;
    for (;;) {
        // The server's first making takes some seconds, an older database's
        // change of structure longer: the window stays alive and says which.
        QProgressDialog progress(PrivateServer::FirstStart() ? QStringLiteral("처음 시작합니다. 회사 데이터베이스를 만들고 있습니다...")
                                                             : QStringLiteral("데이터베이스 서버를 시작하고 있습니다..."),
                                 QString(), 0, 0);
        progress.setWindowTitle(QStringLiteral("벼루솔"));
        progress.setCancelButton(nullptr);
        progress.setMinimumDuration(500);
        std::mutex told;
        QString step;
        auto job = std::async(std::launch::async, [&] {
            return PrivateServer::Prepare({}, {}, [&](const QString& s) {
                const std::lock_guard<std::mutex> hold(told);
                step = s;
            });
        });
        QEventLoop loop;
        QTimer poll;
        QElapsedTimer since;
        QString shown;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            // Asked once the job is done: a box shown afterwards runs this
            // thread's timers in its own loop, and the future is spent then.
            if (!job.valid() || job.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
                poll.stop();
                loop.quit();
                return;
            }
            QString now;
            {
                const std::lock_guard<std::mutex> hold(told);
                now = step;
            }
            if (now.isEmpty())
                return;
            if (now != shown) {
                shown = now;
                since.start();
                // A long change is shown at once, not after the usual delay.
                progress.show();
            }
            progress.setLabelText(shown + QStringLiteral("\n(%1초 지남)").arg(since.elapsed() / 1000));
        });
        poll.start(50);
        loop.exec();
        poll.stop();
        progress.close();
        const PrivateServer::Result r = job.get();
        if (r.ok)
            return true;
        // Every start that did not end (the server not started, others
        // connected, a change refused or the server lost during it) says why
        // and may be tried again: what was changed stays.
        const QString why = r.othersMustClose
                                ? r.message
                                : QStringLiteral("데이터베이스 서버를 준비하지 못했습니다.\r\n\r\n") + r.message;
        if (modMsgBox::MsgYesNo(why + QStringLiteral("\r\n\r\n지금 다시 시도할까요? [예]는 다시 시도하고, "
                                                     "[아니오]는 이 프로그램을 끝냅니다.")) == modMsgBox::AnsYes)
            continue;
        return false;
    }
}

bool WaitWhileChanging()
{
    auto changing = [] {
        const SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT IFNULL(IS_USED_LOCK(CONCAT(?, DATABASE())), 0)"),
                                                 {QString::fromLatin1(SchemaSetup::ChangeLockPrefix)});
        return r.Ok() && r.Value() != QLatin1String("0");
    };
    if (!changing())
        return true;
    // Connected but holding no table, and known as waiting, so the change
    // of the next table does not count this workstation as one to close.
    modMySQL_Func::Query(QStringLiteral("SELECT GET_LOCK(CONCAT(?, CONNECTION_ID()), 0)"),
                         {QString::fromLatin1(SchemaSetup::WaitLockPrefix)});
    const QString text = QStringLiteral("서버 컴퓨터에서 새 판의 프로그램이 데이터베이스의 구조를 바꾸고 있습니다.\n"
                                        "끝나면 이 프로그램이 이어서 시작합니다.");
    QProgressDialog progress(text, QStringLiteral("프로그램 끝내기"), 0, 0);
    progress.setWindowTitle(QStringLiteral("벼루솔"));
    progress.setMinimumDuration(0);
    progress.show();
    QElapsedTimer since;
    since.start();
    QEventLoop loop;
    QTimer poll;
    bool ended = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!changing()) {
            poll.stop();
            ended = true;
            loop.quit();
            return;
        }
        progress.setLabelText(text + QStringLiteral("\n(%1초 지남)").arg(since.elapsed() / 1000));
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        poll.stop();
        loop.quit();
    });
    poll.start(500);
    loop.exec();
    progress.close();
    modMySQL_Func::Query(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(?, CONNECTION_ID()))"),
                         {QString::fromLatin1(SchemaSetup::WaitLockPrefix)});
    return ended;
}

namespace {
QString readPassword()
{
    const bool tty = isatty(STDIN_FILENO);
    termios old{};
    if (tty) {
        std::fputs("암호: ", stderr);
        tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QTextStream in(stdin);
    const QString pw = in.readLine();
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fputs("\n", stderr);
    }
    return pw;
}
}

int ConnectCommand(const QStringList& a)
{
    auto arg = [&](const char* name) {
        const qsizetype i = a.indexOf(QString::fromLatin1(name));
        return i >= 0 && i + 1 < a.size() ? a[i + 1] : QString();
    };
    WorkstationSetup::Target t;
    if (!WorkstationSetup::ParseAddress(arg("--connect"), &t.host, &t.port)) {
        std::fputs("usage: korvex --connect HOST[:PORT] --database NAME --user NAME --ca FILE  (암호는 표준 입력)\n", stderr);
        return 2;
    }
    t.database = arg("--database");
    t.user = arg("--user");
    t.caFile = arg("--ca");
    t.password = readPassword();
    const WorkstationSetup::Result r = WorkstationSetup::Connect(t);
    std::fprintf(r.ok ? stdout : stderr, "%s\n", r.message.toLocal8Bit().constData());
    return r.ok ? 0 : 1;
}
}
