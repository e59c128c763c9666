// korvex-dbsetup: first use of the private database server, run by
// scripts/run. Kept out of the library (the .cxx name is not collected with
// the folder's sources).
//   korvex-dbsetup --socket PATH --port N [--database NAME] [--user NAME] [--schema-only]
#include "core/db/DatabaseSetup.h"
#include "core/util/AppEnv.h"
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    auto arg = [&](const char* name, const QString& def) {
        const qsizetype i = a.indexOf(QString::fromLatin1(name));
        return i >= 0 && i + 1 < a.size() ? a[i + 1] : def;
    };
    const QString socket = arg("--socket", {});
    if (socket.isEmpty()) {
        std::fputs("usage: korvex-dbsetup --socket PATH --port N [--database NAME] [--user NAME]\n", stderr);
        return 2;
    }
    AppEnv::SetAppTitle(QStringLiteral("벼루솔CS"));
    const QString db = arg("--database", QStringLiteral("norhaldb"));
    const bool schemaOnly = a.contains(QStringLiteral("--schema-only"));
    const DatabaseSetup::Result r =
        schemaOnly ? DatabaseSetup::ApplySchema(socket, db)
                   : DatabaseSetup::FirstUse(socket, arg("--port", QStringLiteral("0")).toInt(), db,
                                             arg("--user", QStringLiteral("norhal")));
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", r.message.toLocal8Bit().constData());
        return 1;
    }
    if (!schemaOnly)
        std::puts("데이터베이스와 접속 설정을 만들었습니다.");
    return 0;
}
