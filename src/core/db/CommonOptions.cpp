/*
 * Turns catalogue entries into the names and defaults under which modMain_SQL reads and writes the
 * stored options. Get, Number and Set all build the name through Name, so a numbered option must
 * be given the same number in each to reach the same row. All lists names and defaults without
 * reading a stored value.
 */
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/VbVal.h"

namespace CommonOptions {
QString Name(const Option& o, int number)
{
    QString n = QString::fromUtf8(o.name);
    // 0 is a real suffix (purchases), so only a negative number leaves the name bare:
    // BasePriceChange with 0 ends in "_0", with -1 in "_".
    if (number >= 0)
        n += QString::number(number);
    return n;
}

QString Default(const Option& o) { return QString::fromUtf8(o.def); }

QString Get(const Option& o, int number) { return modMain_SQL::GetOption(Name(o, number), Default(o)); }

double Number(const Option& o, int number) { return VbVal(Get(o, number)); }

bool Set(const Option& o, const QString& value, int number)
{
    return modMain_SQL::SetOption(Name(o, number), value);
}

QList<Row> All(int site)
{
    QList<Row> out;
    auto add = [&](const Option& o, int number = -1) { out.push_back({Name(o, number), Default(o)}); };
    for (const Option* o : {&QtyDecimals, &PriceDecimals, &AmountDecimals, &VatRounding, &UseSpecialPrice})
        add(*o);
    // The one entry that depends on the site: site 3 gives "특별단가적용방식3".
    add(SpecialPriceMode, site);
    for (const Option* o : {&UseSpecialDC, &WonUnitMode, &WonUnitDigits, &AdminEditSale, &AdminSellToStopped,
                            &ServerOnlyWrite, &BarcodeLength, &BoxDirectInput, &SlipEditLog, &BuyPriceEditAlarm})
        add(*o);
    add(BasePriceChange, 0);
    add(BasePriceChange, 1);
    for (const Option* o : {&ViewOnlyMine, &ProductCharge, &SlipQtyLimit, &SafeStockAlarm})
        add(*o);
    add(OrderQtyToStock, 0);
    add(OrderQtyToStock, 1);
    for (const Option* o : {&ShareSiteStock, &SlipPriceInput, &SlipDCMode, &BatchDCMode, &BuyConstSite, &SetProdMode,
                            &OnlineNewCustomer, &OnlineSpecialPrice, &OnlineHidePrice, &OrderBuyAuto,
                            &PrepaidOrderOnly, &HideOrderLimit, &FrameMin, &FrameMax, &FrameSurcharge,
                            &MultiPriceBasis, &StockValueMethod, &StockValueSub, &DefCourierFee})
        add(*o);
    return out;
}
}
