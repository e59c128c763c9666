// Draws the pictures that ship under share/korvex/Image: the start-up notice
// (program name, maker and version) and the default background logo.
//   korvex-pictures FOLDER
// The notice carries its version as the picture text "Version", so a test can
// tell when the shipped picture lags behind the program.
#include "app/modMain.h"
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

namespace {
QFont Font(int px, bool bold)
{
    QFont f(QStringLiteral("NanumGothic"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

bool Save(const QImage& img, const QString& file)
{
    QImageWriter w(file, "jpeg");
    w.setQuality(92);
    w.setText(QStringLiteral("Version"), modMain::VersionText());
    if (!w.write(img)) {
        std::fprintf(stderr, "korvex-pictures: %s: %s\n", qPrintable(file), qPrintable(w.errorString()));
        return false;
    }
    return true;
}

QImage Notice()
{
    QImage img(480, 320, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, 320);
    g.setColorAt(0, QColor(35, 78, 140));
    g.setColorAt(1, QColor(120, 170, 230));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::white);
    p.setFont(Font(40, true));
    p.drawText(QRect(0, 40, 480, 60), Qt::AlignCenter, modMain::ProductName());
    p.setFont(Font(18, false));
    p.drawText(QRect(0, 100, 480, 30), Qt::AlignCenter, QStringLiteral("Ver. ") + modMain::VersionText());
    p.fillRect(QRect(60, 145, 360, 2), QColor(255, 255, 255, 160));
    p.setFont(Font(15, false));
    const QString lines = QStringLiteral("판매·구매, 재고, 입출금, 거래명세표와 보고서를\n"
                                         "한 곳에서 관리하는 업무 관리 프로그램입니다.\n\n"
                                         "처음 사용하실 때에는 기초등록 메뉴에서\n"
                                         "사업장과 사용자를 먼저 등록하세요.");
    p.drawText(QRect(20, 160, 440, 120), Qt::AlignHCenter | Qt::AlignTop, lines);
    p.setFont(Font(13, true));
    p.drawText(QRect(0, 285, 470, 24), Qt::AlignRight | Qt::AlignVCenter, modMain::CompanyName());
    return img;
}

QImage Logo()
{
    // One tile of the background (tiled by default): the program's name
    // faintly on the default background colour RGB(241, 241, 241).
    QImage img(360, 200, QImage::Format_RGB32);
    img.fill(QColor(241, 241, 241));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(226, 228, 233));
    p.setFont(Font(30, true));
    p.translate(180, 100);
    p.rotate(-12);
    p.drawText(QRect(-170, -40, 340, 50), Qt::AlignCenter, modMain::ProductName());
    p.setFont(Font(14, false));
    p.drawText(QRect(-170, 8, 340, 26), Qt::AlignCenter, modMain::CompanyName());
    return img;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: korvex-pictures FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const bool ok = Save(Notice(), folder + QStringLiteral("/SoftwareInfoMsg.jpg"))
                    && Save(Logo(), folder + QStringLiteral("/mainbg.jpg"));
    return ok ? 0 : 1;
}
