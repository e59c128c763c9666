/*
 * Paints the main window's MDI area with a background colour and an optional logo, tiled or
 * centred, and runs the menu that changes them. LoadMainBG brings the stored colour, picture and
 * layout into memory; ReDrawMainBG composes them into one pixmap and sets it as the area's brush.
 * RunBGCommand writes a changed path or colour to the settings first and then reloads or repaints.
 * The loaded logo and its layout are one process-wide state, while the colour in use travels as a
 * property of the MDI area.
 */
#include "app/MainBackground.h"
#include "app/frmMain.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "ui/grid/modCMDialog.h"
#include "core/util/modMsgBox.h"
#include <QCursor>
#include <QFileInfo>
#include <QImageReader>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace modCompileEnv {
namespace {
const QString kApp = QStringLiteral("노르할공통");
const QString kSec = QStringLiteral("메인배경");
// The logo may be drawn only while loaded is true. Layout 0 tiles it and 1 centres it.
struct Bg {
    bool loaded = false;
    QPixmap logo;
    int layout = 0;
};
Bg& bg()
{
    // Built on the first call and not at program start, because a QPixmap needs the application
    // object to exist.
    static Bg b;
    return b;
}
MenuChooser& chooser()
{
    static MenuChooser c;
    return c;
}
QString Get(const QString& key, const QString& def) { return VbSettings::GetSetting(kApp, kSec, key, def); }
void Put(const QString& key, const QString& v) { VbSettings::SaveSetting(kApp, kSec, key, v); }
// The colour number holds red in its lowest byte, then green, then blue: 0xFF8000 gives red 0,
// green 128, blue 255.
QColor FromVb(long v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }
long StoredColor() { return long(VbVal(Get(QStringLiteral("배경색상"), QString::number(DefaultColor)))); }
void ApplyColor(frmMain* frm, long v)
{
    // The number is kept on the area so that ReDrawMainBG can repaint in the same colour without
    // reading the settings.
    frm->MdiArea()->setProperty("BackColor", qlonglong(v));
    frm->MdiArea()->setBackground(FromVb(v));
}
void Fail(const VbError& e, const char* proc)
{
    ErrorReport::Show(e, QString::fromLatin1(proc), ErrObjKind::Module, QStringLiteral("modCompileEnv"));
}
}

QString DefaultLogoPath() { return AppEnv::AppFile(QStringLiteral("Image/mainbg.jpg")); }
bool LogoLoaded() { return bg().loaded; }
int LogoLayout() { return bg().layout; }
void SetMenuChooser(MenuChooser c) { chooser() = std::move(c); }

// Loads without drawing the logo; ReDrawMainBG has to follow. The colour is applied first, so it
// holds even when the path is empty, the file is missing or the picture cannot be read.
void LoadMainBG(frmMain* frm)
{
    Bg& b = bg();
    ApplyColor(frm, StoredColor());
    b.loaded = false;
    const QString path = Get(QStringLiteral("로고파일경로"), DefaultLogoPath());
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    try {
        QImageReader reader(path);
        const QImage img = reader.read();
        // Thrown so that an unreadable picture takes the same route as other errors: it is
        // reported and the function returns with loaded still false.
        if (img.isNull())
            throw VbError(481, QStringLiteral("modCompileEnv"), QStringLiteral("Invalid picture"));
        b.logo = QPixmap::fromImage(img);
    } catch (const VbError& e) {
        Fail(e, "LoadMainBG");
        return;
    }
    b.loaded = true;
    const int l = int(VbVal(Get(QStringLiteral("로고배치형태"), QStringLiteral("0"))));
    // A stored value outside 0 and 1 falls back to tiling, so 5 becomes 0.
    b.layout = (l < 0 || l > 1) ? 0 : l;
}

// Gives the top-left corner for each copy of the logo. Tiling a 40 x 40 logo over 100 x 100 starts
// copies at 0, 40 and 80 each way, nine in all; centring it gives the single point (30, 30).
std::vector<QPoint> LogoPositions(int layout, int areaW, int areaH, int logoW, int logoH)
{
    std::vector<QPoint> out;
    // Besides having nothing to draw, a zero size would keep the tiling loops below from ever
    // advancing.
    if (logoW <= 0 || logoH <= 0)
        return out;
    if (layout == 1) {
        // Halved, then truncated toward zero: a logo larger than the area
        // shows its middle part.
        out.emplace_back(int((areaW - logoW) / 2.0), int((areaH - logoH) / 2.0));
        return out;
    }
    for (int x = 0; x <= areaW; x += logoW)
        for (int y = 0; y <= areaH; y += logoH)
            out.emplace_back(x, y);
    return out;
}

// The picture is made for the viewport's present size, so it has to be called again when the area
// changes size. Without a logo the plain colour is enough.
void ReDrawMainBG(frmMain* frm)
{
    if (frm->isMinimized())
        return;
    Bg& b = bg();
    QMdiArea* area = frm->MdiArea();
    const QColor colour = FromVb(area->property("BackColor").isValid() ? long(area->property("BackColor").toLongLong()) : StoredColor());
    if (!b.loaded) {
        area->setBackground(colour);
        return;
    }
    const QSize size = area->viewport()->size();
    // At least one pixel, since a painter cannot work on an empty pixmap.
    QPixmap canvas(size.isEmpty() ? QSize(1, 1) : size);
    canvas.fill(colour);
    QPainter p(&canvas);
    for (const QPoint& pt : LogoPositions(b.layout, size.width(), size.height(), b.logo.width(), b.logo.height()))
        p.drawPixmap(pt, b.logo);
    // Painting must be finished before the pixmap is handed to the brush.
    p.end();
    area->setBackground(QBrush(canvas));
    area->viewport()->update();
}

// Gives up the picture's memory but leaves layout and colour as they are.
void FreeMainBG()
{
    Bg& b = bg();
    if (!b.loaded)
        return;
    b.loaded = false;
    b.logo = QPixmap();
}

// Changes only the state in memory and the screen; RunBGCommand stores the choice.
void SetLogoLayout(int layout, frmMain* frm)
{
    bg().layout = layout;
    if (frm->isVisible())
        ReDrawMainBG(frm);
}

void ShowBGMenu(frmMain* frm)
{
    const QStringList entries{QStringLiteral("Logo 타일형 배치"), QStringLiteral("Logo 가운데 배치"), QString(),
                              QStringLiteral("Logo 이미지 변경"), QStringLiteral("Logo 없애기"),
                              QStringLiteral("Logo 기본 이미지"), QString(), QStringLiteral("배경색 변경"),
                              QStringLiteral("기본 배경색"), QString(), QStringLiteral("메    뉴      닫    기")};
    // Runs parallel to entries: each row's command number, with 0 for the separators and the
    // closing row. A new row needs its number at the same index.
    static const int numbers[] = {1, 2, 0, 3, 4, 5, 0, 6, 7, 0, 0};
    const int ticked = bg().layout == 1 ? 2 : 1;
    int choice = 0;
    if (chooser()) {
        // The chooser replaces the pop-up menu and must return a command number, not a row index:
        // "Logo 이미지 변경" is row 3 by index 3, but "배경색 변경" is index 7 and command 6.
        choice = chooser()(entries, ticked);
    } else {
        QMenu menu(frm);
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i].isEmpty()) {
                menu.addSeparator();
                continue;
            }
            QAction* a = menu.addAction(entries[i]);
            a->setData(numbers[i]);
            if (numbers[i] == ticked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
        }
        if (QAction* a = menu.exec(QCursor::pos()))
            choice = a->data().toInt();
    }
    if (choice != 0)
        RunBGCommand(choice, frm);
}

// The layout commands finish inside the switch. The others only decide on a new path or colour,
// and return early when there is nothing to change; the two blocks at the end carry the change
// out.
void RunBGCommand(int command, frmMain* frm)
{
    Bg& b = bg();
    QString newPath;
    bool pathChanged = false, colourChanged = false;
    long colour = 0;
    const QString stored = Get(QStringLiteral("로고파일경로"), DefaultLogoPath());
    switch (command) {
    case 1:
        if (b.layout != 0) {
            SetLogoLayout(0, frm);
            Put(QStringLiteral("로고배치형태"), QStringLiteral("0"));
        }
        return;
    case 2:
        if (b.layout != 1) {
            SetLogoLayout(1, frm);
            Put(QStringLiteral("로고배치형태"), QStringLiteral("1"));
        }
        return;
    case 3: {
        const QString f = modCMDialog::ShowOpenDlg(frm, QStringLiteral("메인 Logo이미지 선택"), stored,
                                                   modCMDialog::DefaultPictureFilter);
        if (f.isEmpty())
            return;
        newPath = f;
        pathChanged = true;
        break;
    }
    case 4:
        if (stored.isEmpty())
            return;
        // newPath stays empty, and an empty path makes LoadMainBG stop before it reads a picture,
        // leaving the plain colour.
        pathChanged = true;
        break;
    case 5:
        if (stored == DefaultLogoPath())
            return;
        newPath = DefaultLogoPath();
        pathChanged = true;
        break;
    case 6: {
        const long c = modCMDialog::ShowColorDlg(frm, QStringLiteral("배경색상 선택"), StoredColor());
        if (c == -1)
            return;
        colour = c;
        colourChanged = true;
        break;
    }
    case 7:
        if (StoredColor() == DefaultColor)
            return;
        colour = DefaultColor;
        colourChanged = true;
        break;
    default:
        return;
    }
    if (pathChanged) {
        // Stored first, because LoadMainBG takes the path from the settings and not from a
        // parameter.
        Put(QStringLiteral("로고파일경로"), newPath);
        FreeMainBG();
        LoadMainBG(frm);
        ReDrawMainBG(frm);
    }
    if (colourChanged) {
        Put(QStringLiteral("배경색상"), QString::number(colour));
        if (b.layout == 0)
            modMsgBox::MsgInfo(QStringLiteral("로고가 타일형으로 배치되어 있으면 배경색이 적용되지 않습니다.\n\n"
                                              "가운데 배치 또는 로고를 없앨 경우만 적용됩니다."));
        // Must come before the redraw, which takes its colour from the property set here.
        ApplyColor(frm, colour);
        ReDrawMainBG(frm);
    }
}
}
