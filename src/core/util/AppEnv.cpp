/*
 * Finds the program's folders from environment variables, with fallbacks below the home folder.
 * The data and settings folders are worked out and created on first use, then kept until Reset, so
 * a changed variable has no effect before that. The resource folder is looked up afresh on each
 * call.
 */
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString s_appPath;
QString s_settingsRoot;

QString envPath(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}
}

namespace AppEnv {
QString AppTitle() { return modMain::AppTitle; }
void SetAppTitle(const QString& title) { modMain::AppTitle = title; }

QString AppPath()
{
    if (s_appPath.isEmpty()) {
        QString p = envPath("KORVEX_HOME");
        if (p.isEmpty()) {
            QString x = envPath("XDG_DATA_HOME");
            if (x.isEmpty())
                x = QDir::homePath() + QStringLiteral("/.local/share");
            p = x + QStringLiteral("/korvex");
        }
        QDir().mkpath(p);
        s_appPath = QDir::cleanPath(p);
    }
    return s_appPath;
}

QString AppFile(const QString& relative)
{
    QString r = relative;
    // Turns "\FormIni\X.ini" into "FormIni/X.ini", so the join below has exactly one slash.
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (r.startsWith(QLatin1Char('/')))
        r.remove(0, 1);
    return AppPath() + QLatin1Char('/') + r;
}

QString SettingsRoot()
{
    if (s_settingsRoot.isEmpty()) {
        QString x = envPath("XDG_CONFIG_HOME");
        if (x.isEmpty())
            x = QDir::homePath() + QStringLiteral("/.config");
        s_settingsRoot = QDir::cleanPath(x + QStringLiteral("/korvex"));
        QDir().mkpath(s_settingsRoot);
    }
    return s_settingsRoot;
}

// The first match wins: KORVEX_SHARE, the installed folder, KORVEX_SOURCE_DIR, then the built-in
// default or the current folder. Only the installed folder is checked for existence; the variables
// are taken as given.
QString ResourceRoot()
{
    QString p = envPath("KORVEX_SHARE");
    if (!p.isEmpty())
        return p;
    // Installed: <prefix>/bin/korvex -> <prefix>/share/korvex.
    if (QCoreApplication::instance()) {
        // The program's directory is known only once the application object exists; earlier calls
        // skip this step.
        QDir d(QCoreApplication::applicationDirPath());
        QString installed = d.absoluteFilePath(QStringLiteral("../share/korvex"));
        if (QFileInfo::exists(installed))
            return QDir::cleanPath(installed);
    }
    QString src = envPath("KORVEX_SOURCE_DIR");
    if (!src.isEmpty())
        return src;
#ifdef KORVEX_SOURCE_DIR_DEFAULT
    return QStringLiteral(KORVEX_SOURCE_DIR_DEFAULT);
#else
    return QDir::currentPath();
#endif
}

void Reset()
{
    s_appPath.clear();
    s_settingsRoot.clear();
}
}
