/*
 * Lays products out on pages of two columns by four rows and runs the drawing as a print job.
 * Print hands Draw to PrnJob::Run as a callback; Draw puts down the empty page with frame, then
 * fills one cell per product with item. Both helpers work from the cell size kW by kH and matching
 * offsets, so a label moved in frame needs its value moved in item.
 */
#include "products/ProductCatalog.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/modCompileEnv.h"
#include "print/PrnJob.h"
#include "print/modVBPrint.h"
#include "products/ProductImages.h"
#include "core/util/modBasic.h"

#include <QDate>
#include <QFileInfo>
#include <QImage>

namespace {
constexpr qint32 kGrey = 200 + (200 << 8) + (200 << 16);
constexpr double kW = 8.5, kH = 6.5;

void frame(const QString& footer)
{
    using namespace modVBPrint;
    PrnSetFont(12, 1);
    PrintLine_abs(8.5, 0, 8.5, 26.0, 3, kGrey);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 2; ++c) {
            const double x0 = kW * c, y0 = kH * r + 0.2;
            PrintLine_abs(x0 + 0.2, y0, x0 + 8.3, y0 + 0.8, 1, kGrey, false, 0, true);
            PrintLine_abs(x0 + 0.3, y0 + 0.9, x0 + 4.3, y0 + 4.9, 1, 0, false);
            PrintText_abs(x0 + 0.3, y0 + 0.2, QStringLiteral("코드:"), 0, 12, true);
            PrintText_abs(x0 + 3.3, y0 + 0.2, QStringLiteral("품명:"), 0, 12, true);
            PrintText_abs(x0 + 4.5, y0 + 1.1, QStringLiteral("가격:"), 0, 12, true);
            PrintText_abs(x0 + 4.5, y0 + 1.6, QStringLiteral("규격:"), 0, 12, true);
            PrintText_abs(x0 + 4.5, y0 + 2.1, QStringLiteral("비고:"), 0, 12, true);
        }
        const double y = kH * (r + 1);
        if (r < 3)
            PrintLine_abs(0, y, 17.0, y, 3, kGrey);
        else
            PrintLine_abs(0, y, 17.0, y, 9, 0);
    }
    PrintText_abs(0.3, 26.2, footer, 0, 12, true);
    PrintText_abs(12.5, 26.2, Clock::Today().toString(QStringLiteral("'출력날짜: 'yyyy.MM.dd")), 0, 12, false);
}

void item(const ProductCatalog::Item& it, int index)
{
    using namespace modVBPrint;
    // The index counts from 1, left to right and then down: 4 gives r = 1 and c = 1, so that cell
    // starts at x0 = 8.5, y0 = 6.7.
    const int r = (index - 1) / 2, c = (index - 1) % 2;
    const double x0 = kW * c, y0 = kH * r + 0.2;
    PrnSetFont(12, 0);
    const QString pic = ProductImages::SharedPath(it.picture);
    QImage img;
    // A picture that is missing or does not load leaves its box empty, and the other fields still
    // print.
    if (!pic.isEmpty() && QFileInfo::exists(pic) && img.load(pic))
        PrintPicture_abs(img, x0 + 0.35, y0 + 0.95, 3.9f, 3.9f);
    PrintText_abs(x0 + 1.4, y0 + 0.2, it.code2);
    PrintText_abs(x0 + 4.4, y0 + 0.2, modCompileEnv::LeftByte(it.name, 18, true));
    PrintText_abs(x0 + 5.6, y0 + 1.1, modBasic::FormatDecNum(it.price, modMain::PriceDecimals, true, true) + QStringLiteral("원"));
    PrintText_abs(x0 + 5.6, y0 + 1.6, it.norm);
    PrintMultiLine_abs(x0 + 4.5, y0 + 2.6, it.bigo, 9, 20, 0, 10);
    PrnSetFont(12, 0);
    if (!it.bcode.isEmpty()) {
        // Positions here are in tenths of the unit used by the other calls, hence the factor 10:
        // x0 = 8.5 becomes 88.5.
        PrintBCode_abs(x0 * 10 + 3.5, y0 * 10 + 50.5, 40, 7, it.bcode);
        PrintText_abs(x0 + 0.3, y0 + 5.8, it.bcode, 0, 12, true);
    }
}
}

namespace ProductCatalog {
void Draw(const QList<Item>& items, const QString& footer, bool)
{
    int index = 1;
    frame(footer);
    for (const Item& it : items) {
        // Tested before drawing, so exactly eight items start no second page; an empty list still
        // gives one page of empty frames.
        if (index > 8) {
            modVBPrint::PrnNewPage();
            index = 1;
            frame(footer);
        }
        item(it, index++);
    }
}

bool Print(const QList<Item>& items, const QString& footer, bool preview)
{
    return PrnJob::Run(PrnJob::PlainA4(preview), [&](bool pv) { Draw(items, footer, pv); });
}
}
