#include "stocktake/BookStock.h"
#include "core/db/StockBalance.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbError.h"
#include <QDate>

namespace BookStock {
bool IsDay(const QString& day)
{
    return day.size() == 10 && QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid();
}

bool At(const QString& day, int ocode, int scode, QHash<QString, double>& out)
{
    out.clear();
    if (!IsDay(day))
        return false;
    StockBalance::Scope s;
    s.from = s.to = day;
    s.site = ocode;
    s.house = scode;
    try {
        for (const StockBalance::Row& r : StockBalance::Of(s))
            out[r.pcode] += r.End();
    } catch (const VbError& e) {
        out.clear();
        ErrorReport::Show(e, QStringLiteral("At"), ErrObjKind::Module, QStringLiteral("BookStock"));
        return false;
    }
    return true;
}
}
