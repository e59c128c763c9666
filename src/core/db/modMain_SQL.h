#pragma once
// Shared business services of the firm's database: the rights gate and the
// menu catalogue, master-name lookups, value-added tax, product lookup by
// barcode, cost price and average cost, stock and offset lookups, and the
// sale-price check. (Further members of modMain_SQL live in the files
// modMain_SQL_*.h of this folder.)
//
// Site-bound lookups use the logged-in site modMain::CurSiteCode. Text keys
// go into statements through modMySQL_Func::EscapeSqlText; numeric keys are
// written as numbers. Unless a member says otherwise, a failure of the query
// services reaches the caller as those services report it (a box, then
// VbError 91 from the single-value services).
#include "core/db/Recordset.h"
#include <QString>

namespace modMain_SQL {
// ---- rights and menu catalogue ----
// The gate of every window and right. mode 0 checks, 1 revokes and 2 grants
// the right of the logged-in user, any other value only registers the name.
// An empty sUserCode checks the logged-in user (user "00" passes; bShow
// shows the refusal box and writes the user-log line); a code checks that
// user from priv_menu alone, silently. True only when a check ran and passed.
bool PassAuthority(const QString& sName, const QString& sTitle, int nMode = 0,
                   const QString& sUserCode = {}, bool bShow = true, bool bRegisterOnly = false);
// The check itself.
bool CheckMenuGrant(const QString& sUserCode, long nMenuID, const QString& sTitle,
                    bool bExplicitUser, bool bShow);

// ---- master-name lookups (empty text or 0 when nothing is found) ----
QString GetLUserName(const QString& sCode);
QString GetDCarNo(const QString& sCode);
QString GetConstName(const QString& sCode);
QString GetCustName(const QString& sCode, bool bAlias);
QString GetSHouseName(int nCode);
QString GetSaleTypeName(int nCode);
// Name, or name with "(norm)" when asked and the norm is not empty.
QString GetName_Prod(const QString& sCode, bool bWithNorm);
// Code of the product with exactly this name and norm; "000000" when none.
QString GetPCodeByName(const QString& sName, const QString& sNorm);
// Name with norm of a voucher line (nKind 1 sale, 0 buy; other values read
// nothing and leave sOut as it is).
void GetPnameInSale(long nKind, const QString& sCode, QString& sOut);
double GetCustPoint(const QString& sCode);
// nKind 0 payable, 1 receivable, any other value receivable minus payable.
double GetCustBaln(const QString& sCode, long nKind);
double GetAveCost(const QString& sPCode);
// nKind 1 sale price, any other value purchase price; nKind 2 also gives the
// sale and base price through the two arguments (untouched when no row).
double GetProdPrice(const QString& sPCode, long nKind, double& fSalePrice, double& fBasePrice);
// A number column of the product's site row ("buyprice", "saleprice",
// "baseprice"...).
double GetProdDValue(const QString& sPCode, const QString& sColumn);
// The name followed by the norm in parentheses, or the name alone.
QString NameWithNorm(const QString& sName, const QString& sNorm);

// ---- value-added tax ----
// 0 no tax, 1 price includes tax, 2 tax on top: 0 for a tax-free product,
// else the customer's mode.
int GetVATType(const QString& sCCode, const QString& sPCode);
// A tax amount cut to whole units by modMain::VatRounding (0 truncate, 1
// halves away from zero, 2 upwards); any other value truncates, after a
// warning (once per value).
double CutVAT(double fTax);
// Splits quantity x price into supply value and tax by the VAT type, with
// modMain::AmountDecimals and modMain::VatRounding.
void CalcVATByType(int& nVATType, double fQnt, double fPrice, double& fSupply, double& fVAT);
void CalcSupplyVAT(const QString& sCCode, const QString& sPCode, double fQnt, double fPrice,
                   double& fSupply, double& fVAT);

// ---- product by barcode ----
// The product of the logged-in site carrying the barcode (a scanner's prefix
// "&", "+" or ";" removed); asks for a number when several carry it. rs gets
// the product row, or with bExpandSet and a set product the component rows
// and sSetInfo their records. Returns the product code, empty when none.
QString GetProdByBarCode(RecordsetPtr& rs, const QString& sBarcode, bool bExpandSet, QString& sSetInfo);
// Separator of the records of sSetInfo: "|", NUL, NUL, "|".
QString SetInfoSeparator();

// ---- cost price, average cost, stock and offsets ----
double GetCostPrice(const QString& sPCode, const QString& sDate);
void UpdateAveCost(const QString& sPCode, const QString& sDate);
double CalcAveCost(const QString& sPCode, const QString& sDate, QString& sShelfLife);
// nOCode / nSCode 0 or less: every site / warehouse.
double GetRealStockQnt(const QString& sPCode, int nOCode, int nSCode);
QString GetProdCharge(const QString& sPCode, int nOCode, QString& sName);
// nKind 1 receipts, any other value payments; 0 when none.
long GetOffsetCode(const QString& sDate, const QString& sCCode, long nKind);

// ---- sale-price check ----
// True when the unit price may be taken for a sale of the product.
bool CheckSaleToBuyPrice(const QString& sPCode, double fPrice);
}
