#include "web/WebEngineModule.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace {
QStringList candidates()
{
    // Installed: beside the program's folder, as the package lays it out.
    QStringList paths{QCoreApplication::applicationDirPath() + QStringLiteral("/" KORVEX_WEBVIEW_RELATIVE "/korvex-webview.so")};
#ifdef KORVEX_WEBVIEW_BUILT
    // A build with its tests and benchmarks: the module where it was built.
    paths << QStringLiteral(KORVEX_WEBVIEW_BUILT);
#endif
    return paths;
}

struct Loaded {
    WebViewMaker* maker = nullptr;
    QString why;
};

Loaded load()
{
    Loaded r;
    for (const QString& path : candidates()) {
        if (!QFileInfo::exists(path))
            continue;
        QLibrary lib(path);
        // The engine's threads and handlers outlive any window: never unloaded.
        lib.setLoadHints(QLibrary::PreventUnloadHint);
        if (!lib.load()) {
            r.why = lib.errorString();
            continue;
        }
        if (auto entry = reinterpret_cast<KorvexWebViewEntry>(lib.resolve(KORVEX_WEBVIEW_ENTRY))) {
            r.maker = entry();
            return r;
        }
        r.why = lib.errorString();
    }
    if (r.why.isEmpty())
        r.why = QStringLiteral("korvex-webview.so 모듈이 없습니다 (") + candidates().join(QStringLiteral(", ")) + QLatin1Char(')');
    return r;
}
}

WebViewMaker* WebEngineModule::Maker(QString* why)
{
    static const Loaded loaded = load();
    if (why)
        *why = loaded.why;
    return loaded.maker;
}
