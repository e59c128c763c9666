/*
 * Gives the frame drawings their error guard, their target set-up and a loop that draws tables of
 * rules and texts. DrawCopy runs each entry through Step, so a failing one is reported and the
 * rest still print. The target must already be in the unit of the tables, inches.
 */
#include "print/PrintFormCommon.h"

#include "core/util/ErrorReport.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"

#include <exception>

namespace PrintFormCommon {
void Step(const QString& proc, const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const VbError& e) {
        ErrorReport::Show(e, proc, ErrObjKind::Module, QStringLiteral("modPrintForm"));
    } catch (const std::exception& e) {
        // Exceptions without a VbError number are reported under 5; types outside std::exception
        // pass through to the caller.
        ErrorReport::Show(5, QString::fromLocal8Bit(e.what()), proc, ErrObjKind::Module, QStringLiteral("modPrintForm"));
    }
}

void PrepareTarget(PrnTarget* t, short scaleMode)
{
    t->SetScaleMode(scaleMode);
    t->FontName = QStringLiteral("돋움체");
    // Text never erases the rules under it, on the printer as well.
    t->FontTransparent = true;
}

// Transparent text stays switched on; only colour, unit and font are reset.
void FinishTarget(PrnTarget* t)
{
    t->ForeColor = 0;
    t->SetScaleMode(PrnTarget::ScaleInches);
    t->FontName = QStringLiteral("돋움체");
    t->FontSize = 9;
    t->FontBold = false;
}

void DrawCopy(const QString& proc, double x0, double y0, qint32 color, const QList<FrameLine>& lines,
              const QList<FrameText>& texts)
{
    // Rules go first so that the texts lie on top.
    for (const FrameLine& l : lines)
        Step(proc, [&] { modVBPrint::PrintFormLine(x0 + l.x1, y0 + l.y1, x0 + l.x2, y0 + l.y2, l.width, color, false, 0); });
    for (const FrameText& t : texts)
        Step(proc, [&] { modVBPrint::PrintFormText(x0 + t.x, y0 + t.y, t.text, color, t.size, t.bold); });
}
}
