#pragma once
// The login state: process-wide values that every window reads. They belong
// to the shell (modMain), which loads them at start-up and login; they are
// declared here, at the bottom of the dependency chain, so that the shared
// services below the shell can read them too.
#include <QString>
#include <array>

namespace modMain {
// Start-up and connection.
inline QString AppTitle = QStringLiteral("벼루솔CS");
inline short OwnServerMode = 1;
inline QString DBHost, DBUser, DBSchema, DBPassword;
inline QString CurLoginID;
inline bool FormLookOn = true;
inline QString SqlIfFunc = QStringLiteral("IF");
inline QString ETaxLoginID;
inline int UseBoxQty = 0;
inline short WinVerCode = 0;      // Windows version code; 0 where the platform has none
inline QString ReportConnStr;     // connection text of the report-template engine

// Options read by ReadOptions.
inline short OneLineSubTotal = 0;
inline bool ShowZeroDecimals = false;
inline short SlipDCMode = 0;
inline int WonUnitMode = 0;
inline int WonUnitDigits = 0;
inline short MultiPriceBasis = 0;
inline short ShareSiteStock = 0;
inline int QtyDecimals = 0;
inline int PriceDecimals = 0;
inline int WeightDecimals = 1;
inline int AmountDecimals = 0;
inline int VatRounding = 0;
inline std::array<int, 2> BasePriceChange{0, 0};
inline std::array<int, 2> OrderQtyToStock{0, 0};
inline int SafeStockAlarm = 3;
inline short BoxDirectInput = 0;
inline short UseSpecialPrice = 1;
inline short SetProdMode = 0;
inline short StockValueMethod = 0, StockValueSub = 0;
inline double DefCourierFee = 2500;
inline short BuyPriceEditAlarm = 10;

// Feature switches and options read by LoadFeatureOptions.
inline short MultiPricePicker = 0;
inline QString CloseYearMonth = QStringLiteral("000000");
inline short OfficeCount = 1;
inline bool SaleMemoSum = false, UseMaterial = false, UseBarcode6 = false, ShareProdImg = false;
inline QString ProdImgFolder;
inline bool UseShopLink = false, UseUserLog = false, UseConstSite = false, UseBasePrice = false;
inline bool UseGaSale = false, UseSetProd = false, UseSalePriceMgmt = false, UseImplant = false;
inline short OrderFormKind = 0;
inline bool PointMgmtOn = false;
inline double PointRate = 0;
inline int SpecialBizType = 0;

// The logged-in user.
inline QString CurUserCode;
inline QString CurUserName;
inline short CurSiteCode = 1;
inline short DefSHouseCode = 0;
inline QString CurSiteName;
inline QString SiteAreaCode;
inline bool DenyExcelExport = false;
inline bool BuyPriceHidden = false;
inline short SpecialPriceMode = 0;

// Set by the main window at load.
inline bool UseDelCar = false;       // delivery-vehicle management shown
inline bool UseCustDisplay = false;  // customer display pole in use

// Back to the values of a fresh process (tests).
inline void ResetLoginState()
{
    OwnServerMode = 1;
    DBHost.clear(); DBUser.clear(); DBSchema.clear(); DBPassword.clear();
    CurLoginID.clear(); FormLookOn = true; SqlIfFunc = QStringLiteral("IF"); ETaxLoginID.clear();
    UseBoxQty = 0; WinVerCode = 0; ReportConnStr.clear(); UseDelCar = false; UseCustDisplay = false;
    OneLineSubTotal = 0; ShowZeroDecimals = false; SlipDCMode = 0;
    WonUnitMode = 0; WonUnitDigits = 0; MultiPriceBasis = 0; ShareSiteStock = 0;
    QtyDecimals = 0; PriceDecimals = 0; WeightDecimals = 1; AmountDecimals = 0; VatRounding = 0;
    BasePriceChange = {0, 0}; OrderQtyToStock = {0, 0}; SafeStockAlarm = 3; BoxDirectInput = 0;
    UseSpecialPrice = 1; SetProdMode = 0; StockValueMethod = 0; StockValueSub = 0;
    DefCourierFee = 2500; BuyPriceEditAlarm = 10; MultiPricePicker = 0;
    CloseYearMonth = QStringLiteral("000000"); OfficeCount = 1;
    SaleMemoSum = UseMaterial = UseBarcode6 = ShareProdImg = false; ProdImgFolder.clear();
    UseShopLink = UseUserLog = UseConstSite = UseBasePrice = false;
    UseGaSale = UseSetProd = UseSalePriceMgmt = UseImplant = false;
    OrderFormKind = 0; PointMgmtOn = false; PointRate = 0; SpecialBizType = 0;
    CurUserCode.clear(); CurUserName.clear(); CurSiteCode = 1; DefSHouseCode = 0;
    CurSiteName.clear(); SiteAreaCode.clear(); DenyExcelExport = false; BuyPriceHidden = false;
    SpecialPriceMode = 0;
}
}
