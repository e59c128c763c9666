// korvex-dbsetup: the database server of a workstation or of the firm.
// Kept out of the library (the .cxx name is not collected with the folder's
// sources).
//   korvex-dbsetup --private-server [--database NAME] [--user NAME]
//       starts the private server under the data root, making the firm's
//       database and the connection settings on first use (what the program
//       does itself at its first start)
//   korvex-dbsetup --stop-server
//   korvex-dbsetup --serve-network --workstation NAME [--workstation NAME...]
//                  [--listen ADDR] [--name HOST...] [--cert F --key F --ca F]
//       opens the private server to the office network, TLS required, and
//       prints what each workstation must be given
//   korvex-dbsetup --add-workstation NAME --socket PATH --database NAME
//       the account alone, on the firm's own server (as its administrator)
//   korvex-dbsetup --workstation-accounts [--socket PATH] [--database NAME]
//       the program's workstation accounts as statements, for a replica
//   korvex-dbsetup --export-ca FILE
//       the firm's certificate authority for a replica's machine, its key
//       encrypted by a passphrase asked on the terminal
//   korvex-dbsetup --replica-of HOST:PORT --firm-ca FILE --dump FILE
//                  [--repl-user NAME] [--listen ADDR] [--name HOST...] [--server-id N]
//                  [--cert F --key F --ca F instead of --firm-ca]
//       makes the private server a replica of the firm's primary (the
//       passphrase and the replication password asked on the terminal)
//   korvex-dbsetup --promote
//       the replica made the firm's primary, for good
//   korvex-dbsetup --socket PATH --port N [--database NAME] [--user NAME] [--schema-only]
//       the database and settings on a server started elsewhere (tests)
#include "core/db/DatabaseSetup.h"
#include "core/db/PrivateServer.h"
#include "core/db/ReplicaSetup.h"
#include "core/db/WorkstationSetup.h"
#include "core/util/AppEnv.h"
#include "core/util/TerminalSecret.h"
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {
int fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return 1;
}

// An older database's change of structure, told as each table begins.
void tell(const QString& step)
{
    std::fprintf(stderr, "%s\n", step.toLocal8Bit().constData());
}

// What the change of an older database left as it found it, and why: said
// once, as the change is not made again.
void sayLeft(const QStringList& told)
{
    for (const QString& t : told)
        std::printf("%s\n", t.toLocal8Bit().constData());
}

// The owner's lines of server.cnf kept aside as it was written anew.
void sayKept(const QString& kept)
{
    if (!kept.isEmpty())
        std::fprintf(stderr, "%s\n", kept.toLocal8Bit().constData());
}

QStringList all(const QStringList& a, const char* name)
{
    QStringList out;
    for (qsizetype i = 0; i + 1 < a.size(); ++i)
        if (a[i] == QLatin1String(name))
            out << a[i + 1];
    return out;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    auto arg = [&](const char* name, const QString& def) {
        const qsizetype i = a.indexOf(QString::fromLatin1(name));
        return i >= 0 && i + 1 < a.size() ? a[i + 1] : def;
    };
    auto has = [&](const char* name) { return a.contains(QString::fromLatin1(name)); };
    AppEnv::SetAppTitle(QStringLiteral("벼루솔CS"));

    if (has("--stop-server")) {
        const PrivateServer::Result r = PrivateServer::Stop();
        return r.ok ? 0 : fail(r.message);
    }
    if (has("--private-server")) {
        const PrivateServer::Result r = PrivateServer::Prepare(arg("--database", {}), arg("--user", {}), tell);
        sayLeft(r.told);
        sayKept(r.settingsKept);
        if (!r.ok)
            return fail(r.message);
        std::printf(r.replica ? "데이터베이스 서버가 복제 서버로 실행 중입니다 (주 서버를 따라가며 읽기만 합니다): %s\n"
                              : "데이터베이스 서버가 실행 중입니다: %s\n",
                    PrivateServer::SocketPath().toLocal8Bit().constData());
        return 0;
    }
    if (has("--workstation-accounts")) {
        const QString socket = arg("--socket", PrivateServer::SocketPath());
        QString sql;
        const PrivateServer::Result r = ReplicaSetup::WorkstationAccounts(
            socket, arg("--database", PrivateServer::DefaultDatabase()), &sql);
        if (!r.ok)
            return fail(r.message);
        std::fputs(sql.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (has("--export-ca")) {
        const QString file = arg("--export-ca", {});
        if (file.isEmpty() || file.startsWith(QLatin1String("--")))
            return fail(QStringLiteral("--export-ca 에는 쓸 파일 이름이 필요합니다."));
        const QString pass = TerminalSecret::Read(QStringLiteral("인증기관 파일의 암호 (%1자 이상): ").arg(ReplicaSetup::kMinPassphrase));
        if (TerminalSecret::Interactive() && TerminalSecret::Read(QStringLiteral("같은 암호를 한 번 더: ")) != pass)
            return fail(QStringLiteral("두 번 넣은 암호가 다릅니다. 다시 실행해 주세요."));
        const PrivateServer::Result r = ReplicaSetup::ExportAuthority(file, pass);
        if (!r.ok)
            return fail(r.message);
        std::printf("회사 인증기관을 %s 에 썼습니다 (이 사용자만 읽을 수 있고, 개인 키는 그 암호로 잠겨 있습니다). 복제 서버의 "
                    "컴퓨터로 복사하고, 암호는 따로 전해 주세요.\n",
                    file.toLocal8Bit().constData());
        return 0;
    }
    if (has("--replica-of")) {
        ReplicaSetup::Options o;
        if (!WorkstationSetup::ParseAddress(arg("--replica-of", {}), &o.primaryHost, &o.primaryPort))
            return fail(QStringLiteral("--replica-of 에는 주 서버의 이름:포트 가 필요합니다."));
        o.dumpFile = arg("--dump", {});
        o.authorityFile = arg("--firm-ca", {});
        o.certFile = arg("--cert", {});
        o.keyFile = arg("--key", {});
        o.caFile = arg("--ca", {});
        o.replUser = arg("--repl-user", o.replUser);
        o.listen = arg("--listen", o.listen);
        o.names = all(a, "--name");
        o.database = arg("--database", {});
        o.serverId = arg("--server-id", QStringLiteral("0")).toUInt();
        if (o.dumpFile.isEmpty())
            return fail(QStringLiteral("--replica-of 에는 주 서버에서 받은 회사의 복사본이 필요합니다 (--dump firm.sql)."));
        if (!o.authorityFile.isEmpty())
            o.passphrase = TerminalSecret::Read(QStringLiteral("회사 인증기관 파일의 암호: "));
        o.replPassword = TerminalSecret::Read(QStringLiteral("복제 계정 %1 의 암호: ").arg(o.replUser));
        const ReplicaSetup::Made r = ReplicaSetup::MakeReplica(o, tell);
        if (!r.ok)
            return fail(r.message);
        std::printf("이 컴퓨터의 데이터베이스 서버가 주 서버 %s:%d 의 복제 서버가 되었습니다: 포트 %d, TLS 접속만, 읽기 전용.\n"
                    "작업장 계정: %s\n"
                    "주 서버가 멈추면 이 컴퓨터에서 korvex-dbsetup --promote 를 실행한 뒤, 작업장마다\n"
                    "  korvex --connect <이 컴퓨터의 이름이나 주소>:%d\n"
                    "를 실행합니다.\n",
                    o.primaryHost.toLocal8Bit().constData(), o.primaryPort, r.port,
                    (r.workstations.isEmpty() ? QStringLiteral("없음 (주 서버에서 korvex-dbsetup --workstation-accounts 를 복사본에 "
                                                               "붙여 주세요)")
                                              : r.workstations.join(QStringLiteral(", ")))
                        .toLocal8Bit()
                        .constData(),
                    r.port);
        return 0;
    }
    if (has("--promote")) {
        const PrivateServer::Result r = ReplicaSetup::Promote(tell);
        if (!r.ok)
            return fail(r.message);
        std::printf("이 컴퓨터의 데이터베이스 서버가 회사의 주 서버가 되었습니다 (포트 %d, 다시 시작해도 그대로입니다).\n"
                    "작업장마다 korvex --connect <이 컴퓨터의 이름이나 주소>:%d 를 실행해 주세요.\n",
                    PrivateServer::Port(), PrivateServer::Port());
        return 0;
    }
    if (has("--serve-network")) {
        PrivateServer::NetworkOptions o;
        o.workstations = all(a, "--workstation");
        o.listen = arg("--listen", o.listen);
        o.names = all(a, "--name");
        o.certFile = arg("--cert", {});
        o.keyFile = arg("--key", {});
        o.caFile = arg("--ca", {});
        o.database = arg("--database", {});
        const PrivateServer::NetworkResult r = PrivateServer::ServeNetwork(o);
        sayLeft(r.told);
        sayKept(r.settingsKept);
        if (!r.ok)
            return fail(r.message);
        std::printf("데이터베이스 서버가 %s 포트 %d 에서 TLS 접속만 받습니다.\n\n", o.listen.toLocal8Bit().constData(),
                    PrivateServer::Port());
        for (const PrivateServer::Handover& h : r.workstations)
            std::printf("%s\n", PrivateServer::HandoverText(h).toLocal8Bit().constData());
        return 0;
    }
    if (has("--add-workstation")) {
        const QString socket = arg("--socket", {}), db = arg("--database", {}), user = arg("--add-workstation", {});
        if (socket.isEmpty() || db.isEmpty())
            return fail(QStringLiteral("--add-workstation 에는 --socket 과 --database 가 필요합니다."));
        QString pw;
        const PrivateServer::Result r = PrivateServer::AddWorkstationAccount(socket, db, user, &pw);
        if (!r.ok)
            return fail(r.message);
        std::printf("%s\n", PrivateServer::HandoverText({QStringLiteral("<서버 주소>"), 0, db, user, pw,
                                                           QStringLiteral("<서버의 CA 인증서>")})
                                .toLocal8Bit()
                                .constData());
        return 0;
    }

    const QString socket = arg("--socket", {});
    if (socket.isEmpty()) {
        std::fputs("usage: korvex-dbsetup --private-server | --stop-server | --serve-network --workstation NAME ... |\n"
                   "       --add-workstation NAME --socket PATH --database NAME |\n"
                   "       --workstation-accounts | --export-ca FILE |\n"
                   "       --replica-of HOST:PORT --firm-ca FILE --dump FILE | --promote |\n"
                   "       --socket PATH --port N [--database NAME] [--user NAME] [--schema-only]\n",
                   stderr);
        return 2;
    }
    const QString db = arg("--database", QStringLiteral("norhaldb"));
    const bool schemaOnly = has("--schema-only");
    const DatabaseSetup::Result r =
        schemaOnly ? DatabaseSetup::ApplySchema(socket, db, tell)
                   : DatabaseSetup::FirstUse(socket, arg("--port", QStringLiteral("0")).toInt(), db,
                                             arg("--user", QStringLiteral("norhal")));
    sayLeft(r.told);
    if (!r.ok)
        return fail(r.message);
    if (!schemaOnly)
        std::puts("데이터베이스와 접속 설정을 만들었습니다.");
    return 0;
}
