#include "app/PrivateServerStart.h"
#include "core/db/PrivateServer.h"
#include "core/db/ReleaseChanges.h"
#include "core/db/SchemaSetup.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/WorkstationSetup.h"
#include "core/db/DatabaseSetup.h"
#include "core/db/cMySQL.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/TerminalSecret.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProgressDialog>
#include <QTimer>
#include <cstdio>
#include <future>
#include <mutex>

namespace PrivateServerStart {
namespace {
void logDetail(const QString& detail);

// What the change of an older database left as it found it: said once, in
// the start's log too, as the change is recorded and not made again.
void sayWhatWasLeft(const QStringList& told)
{
    if (told.isEmpty())
        return;
    for (const QString& t : told)
        logDetail(QStringLiteral("구조의 변경: ") + t);
    modMsgBox::MsgInfo(QStringLiteral("데이터베이스의 구조를 이 판에 맞게 바꾸면서 다음 자료는 아래와 같이 했습니다.\r\n\r\n") +
                       told.join(QStringLiteral("\r\n\r\n")) +
                       QStringLiteral("\r\n\r\n이 내용은 %1 에도 적었습니다.").arg(LogPath()));
}

// An owner's edit of the server's settings file, kept aside as that file
// was written anew: said once, in the start's log too.
void sayKeptSettings(const QString& kept)
{
    if (kept.isEmpty())
        return;
    logDetail(kept);
    modMsgBox::MsgInfo(kept + QStringLiteral("\r\n\r\n이 내용은 %1 에도 적었습니다.").arg(LogPath()));
}

// The question every start that could not end asks.
bool askAgain(const QString& why, bool yesIsDefault = true)
{
    return modMsgBox::MsgYesNo(why + QStringLiteral("\r\n\r\n지금 다시 시도할까요? [예]는 다시 시도하고, "
                                                    "[아니오]는 이 프로그램을 끝냅니다."),
                               {}, yesIsDefault) == modMsgBox::AnsYes;
}
}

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
        sayKeptSettings(r.settingsKept);
        sayWhatWasLeft(r.told);
        // A replica's server takes no clerk's work: its saves would be refused.
        if (r.ok && r.replica) {
            modMsgBox::MsgWarn(PrivateServer::ReplicaStartText());
            return false;
        }
        if (r.ok)
            return true;
        // The installed program is older than the database: a retry would
        // meet the same.
        if (r.newerDatabase) {
            modMsgBox::MsgWarn(r.message);
            return false;
        }
        // Every start that did not end (the server not started, others
        // connected, a change refused or the server lost during it) says why
        // and may be tried again: what was changed stays.
        if (askAgain(r.othersMustClose ? r.message
                                       : QStringLiteral("데이터베이스 서버를 준비하지 못했습니다.\r\n\r\n") + r.message))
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

QString LogPath() { return cMySQL::ConnectLogPath(); }

namespace {
// What the server answered, for whoever looks into a start that failed:
// the box says it in Korean only.
void logDetail(const QString& detail) { cMySQL::LogConnectFailure(detail); }

QString setting(const char* key)
{
    return VbSettings::GetSetting(DatabaseSetup::ConnSettingsApp(), DatabaseSetup::ServerSection(), QString::fromLatin1(key));
}

// A connection the server refused or could not take, in Korean, with what
// to do about it.
QString refusedText(long number, const QString& server, const QString& host, const QString& user, const QString& db)
{
    const bool tls = setting("TLS") == QLatin1String("1"), socket = !setting("Socket").isEmpty();
    QString t;
    if (cMySQL::IsServerLoss(number)) {
        t = QStringLiteral("데이터베이스 서버 (%1) 에 접속할 수 없습니다. 서버 컴퓨터가 켜져 있고 그 데이터베이스 서버가 "
                           "돌고 있는지, 이 컴퓨터가 네트워크에 연결되어 있는지 확인해 주세요.")
                .arg(socket ? setting("Socket") : host);
    } else {
        // Through the socket no encryption is asked: no word of it then.
        t = cMySQL::RefusalText(unsigned(number), server, tls || socket);
        if (t.isEmpty())
            t = QStringLiteral("데이터베이스 서버에 접속하지 못했습니다 (데이터베이스 오류 번호 %1).").arg(number);
    }
    // A password the server no longer takes: the settings get the new one.
    if (number == 1045 || number == 1862 || number == 1820) {
        t += QStringLiteral("\r\n\r\n서버에서 이 계정 (%1) 의 암호를 바꾸었으면, 서버 관리자에게 새 암호를 받아 이 컴퓨터의 "
                            "터미널에서 다음 명령을 실행한 뒤 새 암호를 입력하고 Enter 를 눌러 주세요. 암호는 접속 설정에 보관됩니다:\r\n  ")
                 .arg(user);
        if (tls)
            t += QStringLiteral("korvex --connect %1:%2 --database %3 --user %4 --ca %5")
                     .arg(host, setting("Port").isEmpty() ? QStringLiteral("3306") : setting("Port"), db, user, setting("CA"));
        else
            t += QStringLiteral("korvex --store-db-password");
        t += QStringLiteral("\r\n서버의 암호를 접속 설정의 암호로 되돌렸으면 [예]로 다시 접속합니다.");
    }
    return t + QStringLiteral("\r\n\r\n서버가 알린 내용은 %1 에 적었습니다.").arg(LogPath());
}

QString versionWords(const SchemaSetup::Recorded& r)
{
    if (r.version == 0)
        return QStringLiteral("데이터베이스에 구조의 판이 적혀 있지 않습니다");
    if (r.version == SchemaSetup::StructureVersion)
        return QStringLiteral("데이터베이스 구조 %1판의 변경을 다 마치지 못했습니다").arg(r.version);
    return QStringLiteral("데이터베이스 구조 %1판, 이 프로그램 %2판").arg(r.version).arg(SchemaSetup::StructureVersion);
}

// A database this workstation's program is newer than: the server's
// machine changes it (a workstation's account may not change a structure).
QString behindText(const SchemaSetup::Recorded& r, const QString& db)
{
    return QStringLiteral("회사 데이터베이스가 아직 이 프로그램의 판에 맞게 바뀌지 않았습니다 (%1). 이 프로그램은 맞지 않는 "
                          "구조의 데이터베이스에서는 시작하지 않고, 이 작업장에서는 데이터베이스의 구조를 바꾸지 않습니다."
                          "\r\n\r\n서버 컴퓨터 (회사 데이터베이스가 있는 컴퓨터) 에 이 판의 프로그램을 설치하고 먼저 "
                          "시작해 주세요. 그 시작이 데이터베이스를 이 판에 맞게 바꿉니다. 회사가 따로 운영하는 데이터베이스 "
                          "서버라면 서버 관리자가 그 서버에서 korvex-dbsetup --socket <서버의 소켓> --database %2 "
                          "--schema-only 를 실행합니다. 다 바뀐 뒤 [예]를 누르면 이 작업장이 이어서 시작합니다.")
        .arg(versionWords(r), db);
}

enum class Structure { Known, Behind, Newer, Unread };

Structure readStructure(SchemaSetup::Recorded* r, QString* why, bool* cutOff)
{
    const SqlResult q = modMySQL_Func::Query(SchemaSetup::RecordedSql());
    QList<QPair<QString, int>> rows;
    if (q.Ok()) {
        for (const SqlRow& row : q.Rows())
            rows.append({row.Text(0), row.Int(1)});
    } else if (q.ErrorNumber() != long(SchemaSetup::NoSuchTable)) {
        *why = QStringLiteral("Error %1 (%2)").arg(q.ErrorNumber()).arg(q.ErrorText());
        *cutOff = cMySQL::IsClusterCutOff(q.ErrorNumber(), q.ErrorText());
        return Structure::Unread;
    }
    *r = SchemaSetup::RecordedFrom(rows);
    return r->Newer() ? Structure::Newer : r->Current() ? Structure::Known : Structure::Behind;
}
}

bool ConnectAtStart(QString host, QString user, QString password, QString db, const Reread& reread)
{
    for (bool first = true;; first = false) {
        if (!first && reread)
            reread(host, user, password, db);
        bool connected = false;
        {
            // The start's own box below says it.
            const cMySQL::ReportScope quiet(cMySQL::ReportScope::Hold::All);
            connected = modMySQL_Func::DBInit(host, user, password, db, QString(), false);
        }
        QString why;
        if (!connected) {
            const long number = ErrorReport::LastNumber();
            const QString server = ErrorReport::LastDescription();
            logDetail(QStringLiteral("접속 %1@%2/%3: Error %4 (%5)").arg(user, host, db).arg(number).arg(server));
            why = refusedText(number, server, host, user, db);
        } else if (WorkstationSetup::ReadOnly(modMySQL_Func::MainConnection())) {
            // A replica still following the primary: every save of the
            // start and of the clerk would be refused.
            why = WorkstationSetup::ReadOnlyServerText(host, setting("Port").isEmpty() ? 3306 : setting("Port").toInt());
            modMySQL_Func::CloseDatabase();
        } else {
            // Before the first read of a table the server's machine may be rebuilding.
            if (!WaitWhileChanging())
                return false;
            SchemaSetup::Recorded recorded;
            QString detail;
            bool cutOff = false;
            switch (readStructure(&recorded, &detail, &cutOff)) {
            case Structure::Known:
                // A newer release changed it last: this one works on, and says
                // what it leaves to the newer release.
                if (recorded.NewerRelease())
                    modMsgBox::MsgInfo(ReleaseChanges::NewerReleaseText(recorded.release));
                return true;
            case Structure::Newer:
                modMySQL_Func::CloseDatabase();
                modMsgBox::MsgWarn(SchemaSetup::NewerDatabaseText(recorded.version));
                return false;
            case Structure::Behind:
                why = behindText(recorded, db);
                break;
            case Structure::Unread:
                logDetail(QStringLiteral("구조의 판 %1: %2").arg(db, detail));
                why = (cutOff ? cMySQL::ClusterCutOffText()
                              : QStringLiteral("회사 데이터베이스의 구조를 읽지 못했습니다. 서버와 네트워크를 확인해 주세요.")) +
                      QStringLiteral("\r\n\r\n서버가 알린 내용은 %1 에 적었습니다.").arg(LogPath());
                break;
            }
            modMySQL_Func::CloseDatabase();
        }
        // What keeps the connection out (a password, a server that is off)
        // is mended elsewhere first: Enter alone does not knock again.
        if (!askAgain(why, false))
            return false;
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
        std::fputs("usage: korvex --connect HOST[:PORT] --database NAME --user NAME --ca FILE  (암호는 표준 입력)\n"
                   "       korvex --connect HOST[:PORT]  (이 작업장의 접속 설정을 새 서버로 옮김)\n",
                   stderr);
        return 2;
    }
    t.database = arg("--database");
    t.user = arg("--user");
    t.caFile = arg("--ca");
    // The address alone: the firm's server moved (a replica promoted), the
    // account, its sealed password and the certificate stay as they are.
    const bool moved = t.database.isEmpty() && t.user.isEmpty() && t.caFile.isEmpty();
    if (!moved)
        t.password = TerminalSecret::Read(QStringLiteral("암호: "));
    const WorkstationSetup::Result r = moved ? WorkstationSetup::MoveTo(t.host, t.port) : WorkstationSetup::Connect(t);
    std::fprintf(r.ok ? stdout : stderr, "%s\n", r.message.toLocal8Bit().constData());
    return r.ok ? 0 : 1;
}
}
