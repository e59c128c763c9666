#pragma once
// What the fixed frames share: their tables of rules and texts, the guard
// that reports a failed drawing step and goes on, and the set-up of the
// target.
#include <QList>
#include <QString>
#include <functional>

class PrnTarget;

namespace PrintFormCommon {
// A rule or box, inches from the copy origin (an outline between two
// corners; equal x or y values make a straight rule).
struct FrameLine {
    double x1, y1, x2, y2;
    short width;
};
// A text with its top-left corner, inches from the copy origin.
struct FrameText {
    double x, y;
    QString text;
    short size;
    bool bold;
};
// Runs one drawing step; a failure shows the error report naming proc of
// the module "modPrintForm" and drawing goes on.
void Step(const QString& proc, const std::function<void()>& fn);
// Scale mode, font "돋움체", transparent text.
void PrepareTarget(PrnTarget* t, short scaleMode);
// Black, inches, "돋움체" 9 pt, not bold.
void FinishTarget(PrnTarget* t);
// Draws the rules, then the texts, of one copy in its colour, each as a step of proc.
void DrawCopy(const QString& proc, double x0, double y0, qint32 color, const QList<FrameLine>& lines,
              const QList<FrameText>& texts);
}
