/*
 * Maps the keys of the catalogue to the per-user store, under the program title. Number, Whole and
 * IsOne all read through Get, so each call goes to the store again and a missing key is converted
 * from its default text.
 */
#include "core/util/WorkstationSettings.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include <cmath>

namespace WorkstationSettings {
QString KeyName(const Key& k) { return QString::fromUtf8(k.key); }
QString Default(const Key& k) { return QString::fromUtf8(k.def); }
QString Section(const Key& k) { return QString::fromUtf8(k.section); }

QString Get(const Key& k) { return VbSettings::GetSetting(AppEnv::AppTitle(), Section(k), KeyName(k), Default(k)); }

double Number(const Key& k) { return VbVal(Get(k)); }

int Whole(const Key& k)
{
    // With the usual rounding mode a half goes to the even neighbour: "2.5" gives 2, "3.5" gives
    // 4.
    const double v = std::nearbyint(Number(k));
    // Stored text is outside input: a huge number reads as 0, not as a wrap.
    return std::fabs(v) < 2147483647.0 ? int(v) : 0;
}

// Compares text, not numbers: "01" or "1.0" does not count as on.
bool IsOne(const Key& k) { return Get(k) == QLatin1String("1"); }

bool Save(const Key& k, const QString& value)
{
    return VbSettings::SaveSetting(AppEnv::AppTitle(), Section(k), KeyName(k), value);
}

QString StoreFile() { return VbSettings::StoreFile(AppEnv::AppTitle()); }

QList<const Key*> All()
{
    // Holds the addresses of constants that last as long as the program, so the pointers stay
    // valid. A new key joins this list only when it is added here by hand.
    QList<const Key*> out{&StartForm, &StartProgram, &SpecialPriceMsgSkip, &OneLineSubTotal, &PrintSalePriceChange,
                          &ShowPrevProducts, &ShowBuyPriceChange, &UseBoxQty, &SumSameProduct, &FirstProdMsg,
                          &SkipQty, &SkipNormMsg, &SlipNoLock, &AutoToday, &PrevQty, &ShowStock, &ShowZeroDecimals,
                          &SkipPrintOptions, &FilterMainSupplier, &SlipProductCodes, &QtyNextPos, &ViewProfit,
                          &DelCarUse, &CdpUse, &CdpPort, &CdpWidth, &CdpLines, &CdpHangul2Byte, &ScaleBarcode,
                          &SerialBarcode};
    // By reference, since the address of a loop copy would dangle.
    for (const Key& k : ScannerSetting)
        out << &k;
    out << &CidType << &CidPort1 << &CidPort2 << &RemoteCidServer << &RemoteCidClient << &RemoteCidNetworkType
        << &RemoteCidServerIP << &RemoteCidInnerNum << &PdaHideBuyPrice << &PdaSpecialPrice << &PdaQuietMs;
    return out;
}
}
