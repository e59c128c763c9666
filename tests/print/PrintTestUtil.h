#pragma once
// Shared by the print tests: the printer pass goes to a recorder, and the
// recorded items are read back in inches.
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include <QList>
#include <QRectF>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

// The printer pass of every job draws on rec.
class RecordedPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modVBPrint::SetPrinterFactory([this](const QString& device, int copies) {
            lastDevice = device;
            lastCopies = copies;
            return PrnTargets::Recorder(&rec);
        });
    }
    void TearDown() override
    {
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
    }
    // A printer job in inches from the given origin.
    void StartInches(double x0 = 0, double y0 = 0) { modVBPrint::PrnInit(nullptr, {}, x0, y0, 1, 5); }
    QList<PrnRecorder::Item> Texts(int page = 1) const { return rec.Texts(page); }
    PrnRecorder::Item LastText() const { return rec.Texts(rec.Page()).last(); }

    PrnRecorder rec;
    QString lastDevice;
    int lastCopies = 0;
};

inline bool Near(double a, double b, double tol = 0.002) { return std::abs(a - b) <= tol; }

// A recorded rule or box as the rectangle between its two corners, in inches.
inline QRectF ElementInch(const PrnRecorder::Item& it)
{
    if (it.kind == PrnRecorder::Item::Rect)
        return it.RectInch();
    const QLineF l = it.LineInch();
    return QRectF(l.p1(), l.p2()).normalized();
}

// Rules and boxes of a page in drawing order (texts and images left out).
inline QList<PrnRecorder::Item> Elements(const PrnRecorder& rec, int page = 1)
{
    QList<PrnRecorder::Item> out;
    for (const auto& it : rec.Items())
        if (it.page == page &&
            (it.kind == PrnRecorder::Item::Rect || it.kind == PrnRecorder::Item::Line || it.kind == PrnRecorder::Item::Point))
            out.append(it);
    return out;
}
