#pragma once
// Window positions and sizes are kept in twips, 1440 to the inch, as every
// form and layout file states them. This is the one place that turns them
// into screen pixels and back.
#include <QPoint>
#include <QRect>

class QWidget;

namespace Twips {
constexpr int PerInch = 1440;
// Twips per screen pixel in each direction (15 on a 96 dpi screen).
double PerPixelX();
double PerPixelY();
int ToPixelsX(double twips);
int ToPixelsY(double twips);
double FromPixelsX(int pixels);
double FromPixelsY(int pixels);
QRect ToPixels(double left, double top, double width, double height);
// Geometry of a control or window in twips (a task window: its frame).
double Left(const QWidget* w);
double Top(const QWidget* w);
double Width(const QWidget* w);
double Height(const QWidget* w);
void SetLeft(QWidget* w, double twips);
void SetTop(QWidget* w, double twips);
void SetWidth(QWidget* w, double twips);
void SetHeight(QWidget* w, double twips);
// Overrides the screen resolution (tests); 0 goes back to the screen's.
void SetDpiOverride(double dpiX, double dpiY);
}
