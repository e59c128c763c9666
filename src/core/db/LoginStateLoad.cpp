// Loading the login state: options, feature switches and the logged-in user.
#include "core/db/LoginStateLoad.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/modBasic.h"
#include <QDir>
#include <cmath>
#include <limits>

namespace {
QString Opt(const QString& name, const QString& def) { return modMain_SQL::GetOption(name, def); }

// A stored text as a whole number of a variable of type T: the leading
// number, rounded to a whole number; too large a value is an overflow.
template <class T>
T Whole(const QString& text)
{
    // Halves go to the even neighbour under the default rounding mode: "2.5" gives 2, "3.5" gives
    // 4.
    const double v = std::nearbyint(VbVal(text));
    // Tested after rounding and before the cast, because casting a double outside T's range is
    // undefined. For a short, 32767.4 passes as 32767, while 32767.5 becomes 32768 and throws
    // error 6.
    if (v < double(std::numeric_limits<T>::min()) || v > double(std::numeric_limits<T>::max()))
        throw VbError(6, QStringLiteral("modMain"), QStringLiteral("Overflow"));
    return T(v);
}

// A value read "as a whole number": a text that is no whole number is a
// type mismatch.
short StrictWhole(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    const double v = t.toDouble(&ok);
    // Unlike Whole, the entire text must be a number: "12abc" gives 12 there but error 13 here, as
    // does an empty text. A fraction is still accepted and rounded, so "2.6" gives 3.
    if (!ok || t.isEmpty())
        throw VbError(13, QStringLiteral("modMain"), QStringLiteral("Type mismatch"));
    const double r = std::nearbyint(v);
    if (r < -32768 || r > 32767)
        throw VbError(6, QStringLiteral("modMain"), QStringLiteral("Overflow"));
    return short(r);
}

// On for the exact text "1"; the default "0" and other texts such as "01" or "true" mean off.
bool Switch(const QString& name) { return Opt(name, QStringLiteral("0")) == QLatin1String("1"); }
}

namespace modMain {

// Fills the shared state one value at a time. When a value throws, those above it already hold
// their new values and those below keep their old ones, so false does not mean that nothing
// changed.
bool ReadOptions()
{
    namespace O = CommonOptions;
    namespace W = WorkstationSettings;
    try {
        OneLineSubTotal = Whole<short>(W::Get(W::OneLineSubTotal));
        SlipDCMode = Whole<short>(O::Get(O::SlipDCMode));
        WonUnitMode = Whole<int>(O::Get(O::WonUnitMode));
        WonUnitDigits = Whole<int>(O::Get(O::WonUnitDigits));
        MultiPriceBasis = Whole<short>(O::Get(O::MultiPriceBasis));
        ShareSiteStock = Whole<short>(O::Get(O::ShareSiteStock));
        QtyDecimals = Whole<int>(O::Get(O::QtyDecimals));
        PriceDecimals = Whole<int>(O::Get(O::PriceDecimals));
        // A fixed value, unlike the neighbouring decimals, which come from options.
        WeightDecimals = 1;
        AmountDecimals = Whole<int>(O::Get(O::AmountDecimals));
        VatRounding = Whole<int>(O::Get(O::VatRounding));
        for (int i = 0; i < 2; ++i) {
            BasePriceChange[size_t(i)] = Whole<int>(O::Get(O::BasePriceChange, i));
            OrderQtyToStock[size_t(i)] = Whole<int>(O::Get(O::OrderQtyToStock, i));
        }
        SafeStockAlarm = Whole<int>(O::Get(O::SafeStockAlarm));
        BoxDirectInput = Whole<short>(O::Get(O::BoxDirectInput));
        UseSpecialPrice = Whole<short>(O::Get(O::UseSpecialPrice));
        SetProdMode = Whole<short>(O::Get(O::SetProdMode));
        modBasic::SetShowZeroDec(W::Number(W::ShowZeroDecimals) == 1);
        StockValueMethod = Whole<short>(O::Get(O::StockValueMethod));
        StockValueSub = Whole<short>(O::Get(O::StockValueSub));
        // Kept as a double without Whole, so a fraction survives and no range is checked.
        DefCourierFee = VbVal(O::Get(O::DefCourierFee));
        BuyPriceEditAlarm = Whole<short>(O::Get(O::BuyPriceEditAlarm));
        return true;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("ReadOptions"), ErrObjKind::Module, QStringLiteral("modMain"));
        return false;
    }
}

// Runs again after a settings change, so both branches of a dependent switch assign its values;
// otherwise those of the former setting would remain.
bool LoadFeatureOptions()
{
    // ReadOptions has already shown its error, so this only passes the failure on.
    if (!ReadOptions())
        return false;
    // A failure from here on reaches InitApp's error report.
    MultiPricePicker = StrictWhole(CommonOptions::Get(CommonOptions::MultiPricePicker));
    CloseYearMonth = CommonOptions::Get(CommonOptions::CloseMonth);
    // The count goes through text so that Whole checks its range: more than 32767 offices throw an
    // overflow instead of wrapping in the short.
    OfficeCount = Whole<short>(QString::number(modMySQL_Func::GetRecordCount(QStringLiteral("office"))));
    SaleMemoSum = Switch(QStringLiteral("매출비고집계"));
    UseMaterial = Switch(QStringLiteral("재질사용보안키"));
    UseBarcode6 = Switch(QStringLiteral("바코드6개사용"));
    ShareProdImg = Switch(QStringLiteral("상품사진웹공유"));
    if (ShareProdImg) {
        ProdImgFolder = AppEnv::AppPath() + QStringLiteral("/DBS/상품이미지/");
        QDir().mkpath(ProdImgFolder);
    } else {
        ProdImgFolder.clear();
    }
    UseShopLink = Switch(QStringLiteral("쇼핑몰연동"));
    UseUserLog = Switch(QStringLiteral("사용자로그기록"));
    UseConstSite = Switch(QStringLiteral("공사현장관리"));
    UseBasePrice = Switch(QStringLiteral("기준단가관리"));
    UseGaSale = Switch(QStringLiteral("가매출관리"));
    UseSetProd = Switch(QStringLiteral("세트관리"));
    UseSalePriceMgmt = Switch(QStringLiteral("판매가관리"));
    UseImplant = Switch(QStringLiteral("병원이식관리"));
    OrderFormKind = Whole<short>(CommonOptions::Get(CommonOptions::OrderFormKind));
    // The option holds a percentage and PointRate a fraction: "5" becomes 0.05. With the switch
    // off the rate is 0, whatever the option says.
    if (Switch(QStringLiteral("포인트관리"))) {
        PointMgmtOn = true;
        PointRate = VbVal(CommonOptions::Get(CommonOptions::PointRate)) / 100.0;
    } else {
        PointMgmtOn = false;
        PointRate = 0;
    }
    const double biz = VbVal(CommonOptions::Get(CommonOptions::SpecialBizType));
    // Rounds halves away from zero, unlike Whole: 0.5 becomes 1 and 9.5 becomes 10. Anything
    // outside 1 to 9 then counts as 0 instead of raising an error.
    const long long b = std::llround(biz);
    SpecialBizType = (b >= 1 && b <= 9) ? int(b) : 0;
    return true;
}

// Takes at most three leading characters: "031-123-4567" gives "031", and a number without a
// leading zero, such as "1588-1234", gives an empty text.
QString AreaCodeOf(const QString& telno1)
{
    const QString three = telno1.left(3);
    if (three.isEmpty())
        return {};
    // Tested before the general case, as this code has two digits: "02-123-4567" would otherwise
    // give "02-".
    if (three.left(2) == QLatin1String("02"))
        return QStringLiteral("02");
    if (three.at(0) != u'0')
        return {};
    return three;
}

// Fills the user and site state from one joined row, then derives the rights from it. The inner
// join means that a user whose ocode has no office row counts as unknown.
bool GetLoginUserInfo(const QString& loginId)
{
    try {
        // The codes arrive as text and are converted by Whole below, so one too large for a short
        // is reported through the catch.
        QString siteCode, defStore, telNo;
        const SqlResult q = modMySQL_Func::ReadRow(
            QStringLiteral("SELECT u.code, u.ocode, u.name, u.def_scode, o.compname, o.telno1"
                           " FROM local_user AS u INNER JOIN office AS o ON u.ocode = o.code WHERE u.loginid = ?"),
            {loginId},
            {{"code", &CurUserCode}, {"name", &CurUserName}, {"ocode", &siteCode}, {"def_scode", &defStore},
             {"compname", &CurSiteName}, {"telno1", &telNo}});
        // A failed query is reported here; a login id without a row returns false silently,
        // leaving the message to the caller.
        if (q.Failed())
            q.Report(QStringLiteral("GetLoginUserInfo"), ErrObjKind::Module, QStringLiteral("modMain"));
        if (!q.Ok() || q.Empty())
            return false;
        CurSiteCode = Whole<short>(siteCode);
        DefSHouseCode = Whole<short>(defStore);
        SiteAreaCode = AreaCodeOf(telNo);
        // User "00" skips the rights check and may export. For others the right grants the export,
        // hence the negation.
        if (CurUserCode == QLatin1String("00"))
            DenyExcelExport = false;
        else
            DenyExcelExport = !modMain_SQL::PassAuthority(QStringLiteral("ExpExcel"), QStringLiteral("엑셀내보내기"), 0,
                                                          CurUserCode, false, false);
        // Reads CurUserCode, so it must come after the row has been read.
        CheckBuyPriceHide();
        // This option is looked up by site, so CurSiteCode must already be set.
        SpecialPriceMode = Whole<short>(CommonOptions::Get(CommonOptions::SpecialPriceMode, CurSiteCode));
        // A site code of zero or below, such as Whole gives for a text with no leading number,
        // becomes site 1.
        if (CurSiteCode <= 0)
            CurSiteCode = 1;
        return true;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetLoginUserInfo"), ErrObjKind::Module, QStringLiteral("modMain"));
        return false;
    }
}

// Here holding the right means that the price is hidden, so the result is taken without negation,
// unlike DenyExcelExport. User "00" is exempt, since the check would otherwise decide it.
void CheckBuyPriceHide()
{
    if (CurUserCode == QLatin1String("00"))
        BuyPriceHidden = false;
    else
        BuyPriceHidden = modMain_SQL::PassAuthority(QStringLiteral("BuyPriceHide"), QStringLiteral("매입가 숨김(특정화면)"), 0,
                                                    CurUserCode, false, false);
}

// Compares exact upper case, so "admin" in CurLoginID does not count. It goes by the login id,
// whereas the exemptions above go by user code "00".
bool IsAdminLogin() { return CurLoginID == QLatin1String("ADMIN"); }
}
