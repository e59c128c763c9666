/*
 * Paints an image file as a widget's background through its palette; a null form, an absent file
 * or one that cannot be decoded leaves the form unchanged.
 */
#include "ui/grid/LoginBackground.h"
#include "core/util/AppEnv.h"
#include <QFileInfo>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace modAdoDB {
void LoadLoginBG(QWidget* form)
{
    if (!form)
        return;
    const QString file = AppEnv::AppFile(QStringLiteral("Image/loginbg.jpg"));
    if (!QFileInfo::exists(file))
        return;
    QPixmap pm(file);
    if (pm.isNull())
        return;
    QPalette pal = form->palette();
    pal.setBrush(QPalette::Window, QBrush(pm));
    form->setPalette(pal);
    form->setAutoFillBackground(true);
}
}
