/*
 * Picks the path for a copy by probing names until one is free or already holds the same bytes; it
 * copies nothing itself.
 */
#include "core/util/FreeFileName.h"
#include <QFile>
#include <QFileInfo>

namespace FreeFileName {
bool SameContent(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    // Sizes are compared first, so files of different length are never read. A file that cannot be
    // opened counts as different.
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.readAll() == fb.readAll();
}

QString Target(const QString& folder, const QString& source, bool* same)
{
    const QString dir = folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
    const QFileInfo src(source);
    // The name is cut at its last dot: "a.tar.gz" becomes "a.tar_1.gz".
    const QString stem = src.completeBaseName(), ext = src.suffix().isEmpty() ? QString() : u'.' + src.suffix();
    QString target = dir + src.fileName();
    *same = false;
    for (int n = 1; QFileInfo::exists(target); ++n) {
        if (SameContent(target, src.filePath())) {
            *same = true;
            return target;
        }
        target = dir + stem + QStringLiteral("_%1").arg(n) + ext;
    }
    return target;
}
}
