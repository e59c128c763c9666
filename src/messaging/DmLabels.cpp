#include "messaging/DmLabels.h"

#include "core/util/modString.h"
#include "print/modVBPrint.h"

namespace {
constexpr qint32 kBlue = 0xFF0000;  // RGB(0, 0, 255)
const QString kFont = QStringLiteral("굴림체");
}

namespace DmLabels {
void Origin(int slot, double top, double left, double* x, double* y)
{
    *x = left + 3 + (slot % 2) * 102.06;
    *y = top + (slot / 2) * 33.86;
}

QString ZipPlaces(const QString& zip)
{
    // Longer codes keep their last seven characters' places and the rest in front.
    QString z = zip;
    while (z.size() < 7)
        z.prepend(QLatin1Char(' '));
    QString out;
    for (int i = 0; i < z.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(' ');
        out += z[i];
    }
    return out;
}

void Draw(const QList<Label>& labels, int startPos, double top, double left, bool phone)
{
    int slot = qBound(1, startPos, 16) - 1;
    for (int i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        double x, y;
        Origin(slot, top, left, &x, &y);
        modVBPrint::PrintText_abs(x + 3, y + 5, l.addr1, kBlue, 12, false, kFont);
        modVBPrint::PrintText_abs(x + 3, y + 10, l.addr2, kBlue, 12, false, kFont);
        modVBPrint::PrintText_abs(x + 3, y + 19, modString::LPad(l.name, 27), 0, 16, false, kFont);
        modVBPrint::PrintText_abs(x + 83, y + 20, QStringLiteral("귀하"), 0, 14, false, kFont);
        if (phone)
            modVBPrint::PrintText_abs(x + 3, y + 26, QStringLiteral("Tel.") + l.tel, 0, 12, false, kFont);
        modVBPrint::PrintText_abs(x + 60, y + 26, ZipPlaces(l.zip), 0, 14, false, kFont);
        if (++slot == 16 && i + 1 < labels.size()) {
            modVBPrint::PrnNewPage();
            slot = 0;
        }
        if (slot == 16)
            slot = 0;
    }
}
}
