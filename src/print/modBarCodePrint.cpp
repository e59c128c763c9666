#include "print/modBarCodePrint.h"

#include "core/util/VbError.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"

#include <QList>
#include <QPair>
#include <zint.h>

namespace modBarCodePrint {
bool Code128Bars(const QString& sCode, QList<QPair<double, double>>* bars, double* modules)
{
    if (sCode.isEmpty())
        return false;
    for (QChar c : sCode)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    zint_symbol* sym = ZBarcode_Create();
    if (!sym)
        return false;
    sym->symbology = BARCODE_CODE128;
    sym->show_hrt = 0;
    sym->whitespace_width = 0;
    sym->border_width = 0;
    const QByteArray data = sCode.toLatin1();
    const int rc = ZBarcode_Encode(sym, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    bool ok = rc < ZINT_ERROR;
    if (ok) {
        // One row: the module pattern of the symbol.
        bars->clear();
        int start = -1;
        for (int i = 0; i <= sym->width; ++i) {
            const bool dark = i < sym->width && ((sym->encoded_data[0][i / 8] >> (i % 8)) & 1);
            if (dark && start < 0)
                start = i;
            if (!dark && start >= 0) {
                bars->append({double(start), double(i - start)});
                start = -1;
            }
        }
        *modules = sym->width;
    }
    ZBarcode_Delete(sym);
    return ok && !bars->isEmpty();
}

void DrawBarCode(const QString& sCode, double x, double y, double w, double h, double& dOrgY, double& dOrgX,
                 PrnTarget* target, short)
{
    PrnTarget* t = target ? target : modVBPrint::g_oPrnTarget;
    if (!t)
        return;
    QList<QPair<double, double>> bars;
    double modules = 0;
    if (!Code128Bars(sCode, &bars, &modules))
        throw VbError(5, QStringLiteral("modBarCodePrint"),
                      QStringLiteral("Code 128로 인쇄할 수 없는 바코드입니다: ") + sCode);
    const short old = t->SetScaleMode(PrnTarget::ScaleMillimeters);
    const int oldWidth = t->DrawWidth, oldStyle = t->DrawStyle;
    t->DrawWidth = 0;
    t->DrawStyle = 5;  // bars are filled boxes without an outline
    const double unit = w / modules;
    for (const auto& b : bars) {
        const double bx = dOrgX + x + b.first * unit;
        t->Line(bx, dOrgY + y, bx + b.second * unit, dOrgY + y + h, 0, true, true);
    }
    t->DrawWidth = oldWidth;
    t->DrawStyle = oldStyle;
    t->SetScaleMode(old);
}
}
