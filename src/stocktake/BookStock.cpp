/*
 * Reads the book stock of a day through StockBalance and tells whether a purge of the vouchers
 * still leaves that stock knowable. Of builds the map and lets errors through; At wraps it for
 * callers outside a transaction. Known and UnknownText share the cut-off from PurgeNote.
 */
#include "stocktake/BookStock.h"
#include "core/db/StockBalance.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbError.h"
#include "ui/grid/PurgeNote.h"
#include <QDate>

namespace BookStock {
bool IsDay(const QString& day)
{
    return day.size() == 10 && QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid();
}

namespace {
QString dayAfter(const QString& day) { return QDate::fromString(day, Qt::ISODate).addDays(1).toString(Qt::ISODate); }
}

bool Known(const QString& day)
{
    // ISO dates compare rightly as text. With the cut-off 2024-04-01 the day 2024-03-31 is known,
    // since its next day is the cut-off, but 2024-03-30 is not.
    const QString cutoff = PurgeNote::VouchersCutoff();
    return cutoff.isEmpty() || dayAfter(day) >= cutoff;
}

QString UnknownText(const QString& day)
{
    const QString cutoff = PurgeNote::VouchersCutoff();
    const QString last = QDate::fromString(cutoff, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
    return QStringLiteral("%1 이전의 거래가 자료정리로 삭제되어 %2의 현재고를 알 수 없으므로 오차를 맞출 수 없습니다.\n"
                          "오차는 %3 이후의 실사에서 맞출 수 있습니다.")
        .arg(cutoff, day, last);
}

QHash<QString, double> Of(const QString& day, int ocode, int scode)
{
    StockBalance::Scope s;
    s.from = s.to = day;
    s.site = ocode;
    s.house = scode;
    QHash<QString, double> out;
    // Rows of the same product add up, starting from 0.
    for (const StockBalance::Row& r : StockBalance::Of(s))
        out[r.pcode] += r.End();
    return out;
}

bool At(const QString& day, int ocode, int scode, QHash<QString, double>& out)
{
    out.clear();
    if (!IsDay(day))
        return false;
    try {
        out = Of(day, ocode, scode);
    } catch (const VbError& e) {
        out.clear();
        ErrorReport::Show(e, QStringLiteral("At"), ErrObjKind::Module, QStringLiteral("BookStock"));
        return false;
    }
    return true;
}
}
