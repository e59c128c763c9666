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
//   korvex-dbsetup --socket PATH --port N [--database NAME] [--user NAME] [--schema-only]
//       the database and settings on a server started elsewhere (tests)
#include "core/db/DatabaseSetup.h"
#include "core/db/PrivateServer.h"
#include "core/util/AppEnv.h"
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
        std::printf("데이터베이스 서버가 실행 중입니다: %s\n", PrivateServer::SocketPath().toLocal8Bit().constData());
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
