/*
 * Settles which path a product picture is kept under and how a kept path is read here. With a
 * shared folder in use, TakePicture copies the chosen file into it and gives back the copy's path,
 * and MappedPath points a path from elsewhere at the same file name in that folder. With sharing
 * off or no folder set, both leave the path as it is.
 */
#include "masters/SetPictures.h"
#include "core/util/AppEnv.h"
#include "core/util/FreeFileName.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SetPictures {
namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString baseName(const QString& path)
{
    // Either separator may come last, and a missing one counts as -1, so a bare file name is
    // returned whole.
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? path : path.mid(cut + 1);
}
QString folderOf(const QString& dir) { return dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')) ? dir : dir + QLatin1Char('/'); }
}

QString MappedPath(const QString& path)
{
    if (path.isEmpty() || !modMain::ShareProdImg || modMain::ProdImgFolder.isEmpty())
        return path;
    if (path.startsWith(modMain::ProdImgFolder) ||
        (!path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char('/'))))
        return path;
    // With the folder Z:/img, D:\pics\a.jpg becomes Z:/img/a.jpg; the file is not looked for.
    return folderOf(modMain::ProdImgFolder) + baseName(path);
}

QString LocalPath(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

bool TakePicture(const QString& chosen, QString& path)
{
    const int bytes = modString::LenByte(chosen);
    if (bytes > kMaxPathBytes) {
        modMsgBox::MsgInfo(QStringLiteral("이미지 경로가 너무 깁니다. 최대 100자까지 허용됩니다. 현재길이:") +
                           QString::number(bytes) + kCrLf + kCrLf + chosen);
        return false;
    }
    // Set before the copy is tried, so path is the final one only when the call returns true.
    path = chosen;
    const QString appPath = AppEnv::AppPath();
    const bool sharing = modMain::ShareProdImg && !modMain::ProdImgFolder.isEmpty();
    if (!sharing) {
        if (!appPath.isEmpty() && LocalPath(chosen).startsWith(LocalPath(appPath)))
            modMsgBox::MsgWarn(QStringLiteral("프로그램 설치 폴더(") + appPath + QStringLiteral(")") + kCrLf + kCrLf +
                               QStringLiteral("내에 상품이미지 보관시 재설치(업그레이드) 도중 삭제됩니다.") + kCrLf + kCrLf +
                               QStringLiteral("다른 경로에 저장하길 권장합니다."));
        return true;
    }
    const QString folder = folderOf(LocalPath(modMain::ProdImgFolder));
    // The folder ends in a separator here, so Z:/img/ does not take in Z:/img2/a.jpg.
    if (LocalPath(chosen).startsWith(folder))
        return true;
    QDir().mkpath(folder);
    // Another product's picture of the same name is never replaced: the
    // copy takes the next free name, unless that file is this very picture.
    const QFileInfo src(LocalPath(chosen));
    bool same = false;
    const QString target = FreeFileName::Target(folder, src.filePath(), &same);
    if (same) {
        path = target;
        return true;
    }
    // Measured again, as the shared folder can make the path longer than the chosen one.
    if (modString::LenByte(target) > kMaxPathBytes) {
        modMsgBox::MsgInfo(QStringLiteral("이미지 경로가 너무 깁니다. 최대 100자까지 허용됩니다. 현재길이:") +
                           QString::number(modString::LenByte(target)) + kCrLf + kCrLf + target);
        return false;
    }
    if (!QFile::copy(src.filePath(), target)) {
        modMsgBox::MsgWarn(QStringLiteral("상품 이미지를 공유 폴더로 복사하지 못했습니다.") + kCrLf + kCrLf + target);
        return false;
    }
    path = target;
    return true;
}
}
