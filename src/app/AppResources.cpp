/*
 * Fills the program folder with shipped files and loads Qt's Korean texts. Install walks the
 * folders from SourceFolders in order and copies only what is absent, so for a file present in
 * several folders the first one wins. Running it again copies just what has since gone missing.
 */
#include "app/AppResources.h"
#include "core/util/AppEnv.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace AppResources {
QStringList SourceFolders()
{
    QStringList out;
    // Drops empty, nonexistent and repeated paths; cleaning first lets two spellings of one folder
    // compare equal.
    auto add = [&out](const QString& p) {
        if (p.isEmpty())
            return;
        const QString clean = QDir::cleanPath(p);
        if (QFileInfo(clean).isDir() && !out.contains(clean))
            out << clean;
    };
    add(QString::fromLocal8Bit(qgetenv("KORVEX_SHARE")));
    // The program's directory is known only once an application object exists.
    if (QCoreApplication::instance())
        add(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/korvex"));
    // A build tree: the resource root is the source tree.
    add(AppEnv::ResourceRoot() + QStringLiteral("/share/korvex"));
    return out;
}

int Install()
{
    int copied = 0;
    const QString root = AppEnv::AppPath();
    for (const QString& folder : SourceFolders()) {
        const QDir base(folder);
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString src = it.next();
            const QString rel = base.relativeFilePath(src);
            // The schema ships beside the pictures for the installed program;
            // it is read where it lies.
            if (rel.startsWith(QLatin1String("db/")))
                continue;
            const QString dst = root + u'/' + rel;
            if (QFileInfo::exists(dst))
                continue;
            QDir().mkpath(QFileInfo(dst).absolutePath());
            if (QFile::copy(src, dst)) {
                // A copy inherits the source's permissions, possibly read-only, so owner writing
                // is switched on.
                QFile::setPermissions(dst, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
                ++copied;
            }
        }
    }
    return copied;
}

bool LoadQtTranslation(QCoreApplication* app)
{
    auto* tr = new QTranslator(app);
    // Tries qt_ko_KR first, then shorter names such as qt_ko.
    if (!tr->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qt"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete tr;
        return false;
    }
    // The application owns the translator, which therefore lives as long as its texts are needed.
    return app->installTranslator(tr);
}
}
