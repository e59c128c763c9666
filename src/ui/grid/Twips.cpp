#include "ui/grid/Twips.h"
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace Twips {
namespace {
double g_dpiX = 0, g_dpiY = 0;

double dpi(bool x)
{
    double o = x ? g_dpiX : g_dpiY;
    if (o > 0) return o;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        double d = x ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
        if (d > 0) return d;
    }
    return 96.0;
}
}

double PerPixelX() { return PerInch / dpi(true); }
double PerPixelY() { return PerInch / dpi(false); }
int ToPixelsX(double twips) { return int(std::lround(twips / PerPixelX())); }
int ToPixelsY(double twips) { return int(std::lround(twips / PerPixelY())); }
double FromPixelsX(int pixels) { return pixels * PerPixelX(); }
double FromPixelsY(int pixels) { return pixels * PerPixelY(); }

QRect ToPixels(double left, double top, double width, double height)
{
    return QRect(ToPixelsX(left), ToPixelsY(top), ToPixelsX(width), ToPixelsY(height));
}

void SetDpiOverride(double dpiX, double dpiY)
{
    g_dpiX = dpiX;
    g_dpiY = dpiY;
}
}
