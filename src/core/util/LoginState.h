#pragma once
// The login state: process-wide values that every window reads. They belong
// to the shell (modMain), which loads them at start-up and login; they are
// declared here, at the bottom of the dependency chain, so that the shared
// services below the shell can read them too.
#include <QString>
#include <array>

namespace modMain {
// Every value with its fresh-process default: a reset is assigning LoginState{}.
struct LoginState {
    // Start-up and connection.
    QString AppTitle = QStringLiteral("벼루솔CS");
    short OwnServerMode = 1;
    QString DBHost, DBUser, DBSchema, DBPassword;
    QString CurLoginID;
    bool FormLookOn = true;
    QString SqlIfFunc = QStringLiteral("IF");
    QString ETaxLoginID;
    int UseBoxQty = 0;
    short WinVerCode = 0;      // Windows version code; 0 where the platform has none
    QString ReportConnStr;     // connection text of the report-template engine

    // Options read by ReadOptions.
    short OneLineSubTotal = 0;
    bool ShowZeroDecimals = false;
    short SlipDCMode = 0;
    int WonUnitMode = 0;
    int WonUnitDigits = 0;
    short MultiPriceBasis = 0;
    short ShareSiteStock = 0;
    int QtyDecimals = 0;
    int PriceDecimals = 0;
    int WeightDecimals = 1;
    int AmountDecimals = 0;
    int VatRounding = 0;
    std::array<int, 2> BasePriceChange{0, 0};
    std::array<int, 2> OrderQtyToStock{0, 0};
    int SafeStockAlarm = 3;
    short BoxDirectInput = 0;
    short UseSpecialPrice = 1;
    short SetProdMode = 0;
    short StockValueMethod = 0, StockValueSub = 0;
    double DefCourierFee = 2500;
    short BuyPriceEditAlarm = 10;

    // Feature switches and options read by LoadFeatureOptions.
    short MultiPricePicker = 0;
    QString CloseYearMonth = QStringLiteral("000000");
    short OfficeCount = 1;
    bool SaleMemoSum = false, UseMaterial = false, UseBarcode6 = false, ShareProdImg = false;
    QString ProdImgFolder;
    bool UseShopLink = false, UseUserLog = false, UseConstSite = false, UseBasePrice = false;
    bool UseGaSale = false, UseSetProd = false, UseSalePriceMgmt = false, UseImplant = false;
    short OrderFormKind = 0;
    bool PointMgmtOn = false;
    double PointRate = 0;
    int SpecialBizType = 0;

    // The logged-in user.
    QString CurUserCode;
    QString CurUserName;
    short CurSiteCode = 1;
    short DefSHouseCode = 0;
    QString CurSiteName;
    QString SiteAreaCode;
    bool DenyExcelExport = false;
    bool BuyPriceHidden = false;
    short SpecialPriceMode = 0;

    // Set by the main window at load.
    bool UseDelCar = false;       // delivery-vehicle management shown
    bool UseCustDisplay = false;  // customer display pole in use

    bool operator==(const LoginState&) const = default;
};
inline LoginState g_login;

// The names the program uses, bound to the one state.
inline QString& AppTitle = g_login.AppTitle;
inline short& OwnServerMode = g_login.OwnServerMode;
inline QString& DBHost = g_login.DBHost;
inline QString& DBUser = g_login.DBUser;
inline QString& DBSchema = g_login.DBSchema;
inline QString& DBPassword = g_login.DBPassword;
inline QString& CurLoginID = g_login.CurLoginID;
inline bool& FormLookOn = g_login.FormLookOn;
inline QString& SqlIfFunc = g_login.SqlIfFunc;
inline QString& ETaxLoginID = g_login.ETaxLoginID;
inline int& UseBoxQty = g_login.UseBoxQty;
inline short& WinVerCode = g_login.WinVerCode;
inline QString& ReportConnStr = g_login.ReportConnStr;
inline short& OneLineSubTotal = g_login.OneLineSubTotal;
inline bool& ShowZeroDecimals = g_login.ShowZeroDecimals;
inline short& SlipDCMode = g_login.SlipDCMode;
inline int& WonUnitMode = g_login.WonUnitMode;
inline int& WonUnitDigits = g_login.WonUnitDigits;
inline short& MultiPriceBasis = g_login.MultiPriceBasis;
inline short& ShareSiteStock = g_login.ShareSiteStock;
inline int& QtyDecimals = g_login.QtyDecimals;
inline int& PriceDecimals = g_login.PriceDecimals;
inline int& WeightDecimals = g_login.WeightDecimals;
inline int& AmountDecimals = g_login.AmountDecimals;
inline int& VatRounding = g_login.VatRounding;
inline std::array<int, 2>& BasePriceChange = g_login.BasePriceChange;
inline std::array<int, 2>& OrderQtyToStock = g_login.OrderQtyToStock;
inline int& SafeStockAlarm = g_login.SafeStockAlarm;
inline short& BoxDirectInput = g_login.BoxDirectInput;
inline short& UseSpecialPrice = g_login.UseSpecialPrice;
inline short& SetProdMode = g_login.SetProdMode;
inline short& StockValueMethod = g_login.StockValueMethod;
inline short& StockValueSub = g_login.StockValueSub;
inline double& DefCourierFee = g_login.DefCourierFee;
inline short& BuyPriceEditAlarm = g_login.BuyPriceEditAlarm;
inline short& MultiPricePicker = g_login.MultiPricePicker;
inline QString& CloseYearMonth = g_login.CloseYearMonth;
inline short& OfficeCount = g_login.OfficeCount;
inline bool& SaleMemoSum = g_login.SaleMemoSum;
inline bool& UseMaterial = g_login.UseMaterial;
inline bool& UseBarcode6 = g_login.UseBarcode6;
inline bool& ShareProdImg = g_login.ShareProdImg;
inline QString& ProdImgFolder = g_login.ProdImgFolder;
inline bool& UseShopLink = g_login.UseShopLink;
inline bool& UseUserLog = g_login.UseUserLog;
inline bool& UseConstSite = g_login.UseConstSite;
inline bool& UseBasePrice = g_login.UseBasePrice;
inline bool& UseGaSale = g_login.UseGaSale;
inline bool& UseSetProd = g_login.UseSetProd;
inline bool& UseSalePriceMgmt = g_login.UseSalePriceMgmt;
inline bool& UseImplant = g_login.UseImplant;
inline short& OrderFormKind = g_login.OrderFormKind;
inline bool& PointMgmtOn = g_login.PointMgmtOn;
inline double& PointRate = g_login.PointRate;
inline int& SpecialBizType = g_login.SpecialBizType;
inline QString& CurUserCode = g_login.CurUserCode;
inline QString& CurUserName = g_login.CurUserName;
inline short& CurSiteCode = g_login.CurSiteCode;
inline short& DefSHouseCode = g_login.DefSHouseCode;
inline QString& CurSiteName = g_login.CurSiteName;
inline QString& SiteAreaCode = g_login.SiteAreaCode;
inline bool& DenyExcelExport = g_login.DenyExcelExport;
inline bool& BuyPriceHidden = g_login.BuyPriceHidden;
inline short& SpecialPriceMode = g_login.SpecialPriceMode;
inline bool& UseDelCar = g_login.UseDelCar;
inline bool& UseCustDisplay = g_login.UseCustDisplay;

// Back to the values of a fresh process (tests).
inline void ResetLoginState() { g_login = LoginState{}; }
}
