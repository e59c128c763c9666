/*
 * Converts between twips and pixels at the current logical resolution, and applies that to widget
 * geometry. A TaskForm is handed to its own methods, because its frame may be an MDI sub-window;
 * other widgets use their position and size directly.
 */
#include "ui/grid/Twips.h"
#include "ui/grid/TaskForm.h"
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace Twips {
namespace {
double g_dpiX = 0, g_dpiY = 0;

// Looked up on every call, so an override or a changed resolution counts from the next conversion;
// the non-zero fallback keeps the divisions below valid.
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
// Rounds to the nearest pixel, so a round trip can shift a value: at 96 dpi 100 twips give 7
// pixels, which read back as 105.
int ToPixelsX(double twips) { return int(std::lround(twips / PerPixelX())); }
int ToPixelsY(double twips) { return int(std::lround(twips / PerPixelY())); }
double FromPixelsX(int pixels) { return pixels * PerPixelX(); }
double FromPixelsY(int pixels) { return pixels * PerPixelY(); }

// Each value is rounded alone: at 96 dpi left 7 and width 7 both give 0, though their sum 14 gives
// 1.
QRect ToPixels(double left, double top, double width, double height)
{
    return QRect(ToPixelsX(left), ToPixelsY(top), ToPixelsX(width), ToPixelsY(height));
}

double Left(const QWidget* w)
{
    if (auto* f = qobject_cast<const TaskForm*>(w)) return f->Left();
    return FromPixelsX(w->x());
}
double Top(const QWidget* w)
{
    if (auto* f = qobject_cast<const TaskForm*>(w)) return f->Top();
    return FromPixelsY(w->y());
}
double Width(const QWidget* w)
{
    if (auto* f = qobject_cast<const TaskForm*>(w)) return f->Width();
    return FromPixelsX(w->width());
}
double Height(const QWidget* w)
{
    if (auto* f = qobject_cast<const TaskForm*>(w)) return f->Height();
    return FromPixelsY(w->height());
}
void SetLeft(QWidget* w, double t)
{
    if (auto* f = qobject_cast<TaskForm*>(w)) { f->SetLeft(t); return; }
    w->move(ToPixelsX(t), w->y());
}
void SetTop(QWidget* w, double t)
{
    if (auto* f = qobject_cast<TaskForm*>(w)) { f->SetTop(t); return; }
    w->move(w->x(), ToPixelsY(t));
}
void SetWidth(QWidget* w, double t)
{
    if (auto* f = qobject_cast<TaskForm*>(w)) { f->SetWidth(t); return; }
    // A negative width becomes 0 here, while a TaskForm receives it unchanged.
    w->resize(std::max(0, ToPixelsX(t)), w->height());
}
void SetHeight(QWidget* w, double t)
{
    if (auto* f = qobject_cast<TaskForm*>(w)) { f->SetHeight(t); return; }
    w->resize(w->width(), std::max(0, ToPixelsY(t)));
}

void SetDpiOverride(double dpiX, double dpiY)
{
    g_dpiX = dpiX;
    g_dpiY = dpiY;
}
}
