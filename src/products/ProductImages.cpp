/*
 * Turns the picture file a user picks into the path stored with a product, and shows stored
 * pictures in small boxes or a zoom window. The sharing switch and folder in modMain steer both
 * directions: Take copies into the folder when storing, SharedPath redirects into it when reading.
 * Show leaves the resolved path on the box as a property and Zoom loads the file again from there,
 * so a box must go through Show before it can be zoomed.
 */
#include "products/ProductImages.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "ui/controls/FrmImageZoom.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace {
QString fileName(const QString& path)
{
    // Either separator counts and the later one wins. A text without one gives an empty name, on
    // which SharedPath returns the path unchanged.
    const qsizetype p = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return p < 0 ? QString() : path.mid(p + 1);
}

QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(&f);
    return h.result();
}
}

namespace ProductImages {
QString SharedPath(const QString& path)
{
    const QString folder = modMain::ProdImgFolder;
    if (!modMain::ShareProdImg || folder.isEmpty() || path.isEmpty() || path.startsWith(folder))
        return path;
    const QString name = fileName(path);
    return name.isEmpty() ? path : folder + name;
}

QString Take(const QString& chosen)
{
    const int bytes = modString::LenByte(chosen);
    if (bytes > 250) {
        modMsgBox::MsgInfo(QStringLiteral("이미지 경로가 너무 깁니다. 최대 250자까지 허용됩니다. 현재길이:") +
                           QString::number(bytes) + QStringLiteral("\r\n\r\n") + chosen);
        return {};
    }
    const QString folder = modMain::ProdImgFolder;
    // Without sharing the chosen path itself is stored; a file under the program folder brings a
    // warning, not a refusal.
    if (!modMain::ShareProdImg || folder.isEmpty()) {
        const QString app = AppEnv::AppPath();
        if (!app.isEmpty() && chosen.startsWith(app))
            modMsgBox::MsgInfo(QStringLiteral("프로그램 설치 폴더(") + app + QStringLiteral(")\r\n\r\n") +
                               QStringLiteral("내에 상품이미지 보관시 재설치(업그레이드) 도중 삭제됩니다.\r\n\r\n") +
                               QStringLiteral("다른 경로에 저장하길 권장합니다."));
        return chosen;
    }
    if (chosen.startsWith(folder))
        return chosen;
    // Another product's picture of the same name stays: the copy takes a
    // free name unless the file there is this very picture.
    QDir().mkpath(folder);
    const QFileInfo src(chosen);
    QString target = SharedPath(chosen);
    // When a.jpg belongs to another picture, a_1.jpg and then a_2.jpg are tried, until a name is
    // free or holds the same content.
    for (int n = 1; QFileInfo::exists(target) && digest(target) != digest(chosen); ++n)
        target = folder + src.completeBaseName() + QStringLiteral("_%1").arg(n) +
                 (src.suffix().isEmpty() ? QString() : QLatin1Char('.') + src.suffix());
    // A target that exists here already has the same content, so its path is returned without a
    // copy.
    if (!QFileInfo::exists(target) && !QFile::copy(chosen, target)) {
        modMsgBox::MsgInfo(QStringLiteral("Error 75 (파일을 복사할 수 없습니다.) in procedure btnPic_Click of Form FrmProd_save"));
        return {};
    }
    return target;
}

void Show(QLabel* box, const QString& path)
{
    const QString p = SharedPath(path);
    QPixmap pic;
    if (!p.isEmpty() && QFileInfo::exists(p))
        pic.load(p);
    // A missing file leaves the box empty, never the picture shown before.
    if (pic.isNull())
        box->setPixmap(QPixmap());
    else
        box->setPixmap(pic.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    box->setProperty("picture", p);
}

QLabel* NewBox(QWidget* parent, int i, QSize size, QObject* filter)
{
    auto* box = new QLabel(parent);
    box->setObjectName(QStringLiteral("imgPic%1").arg(i));
    box->setFixedSize(size);
    box->setFrameShape(QFrame::Box);
    box->setAlignment(Qt::AlignCenter);
    box->setToolTip(QStringLiteral("확대: 클릭"));
    box->installEventFilter(filter);
    return box;
}

bool Zoom(QWidget* owner, QLabel* box)
{
    const QString p = box->property("picture").toString();
    QPixmap pic;
    if (p.isEmpty() || !pic.load(p))
        return false;
    auto* z = new FrmImageZoom;
    z->Load();
    z->SetPicture(pic);
    z->ShowModal(owner);
    if (z->IsLoaded())
        z->Unload();
    return true;
}
}
