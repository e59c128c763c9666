#pragma once
// Balances and stock at a date, the report work tables, receipt sums,
// finance lists and order-line delivery (members of modMain_SQL).
//
// A balance at a date is a month base (cust_base, invn_base) plus the
// movements from the first day of that base month. Each customer starts
// from its own latest base row not after the date's month, so a customer
// that missed a month base (created by an import, say) still gets its whole
// balance; in consistent data this is the latest base month of the table.
//
// A computation that fails never hands back a partial figure as if whole:
// the services without a handler of their own raise VbError to the caller;
// those with a handler show the error report and answer failure (false, 0
// with *pOk false).
#include "core/db/Recordset.h"
#include "core/db/SqlValue.h"
#include <QString>

namespace modMain_SQL {
// ---- customer balances and month bases ----
// Balance of sCCode on side nKind (0 purchase, 1 sale) at the end of sDate.
// sFrom empty: from the base with the base balance; sFrom a date: only the
// net movement from sFrom to sDate. sDealListNo: only lines and money whose
// deallistno is not greater (as text). nKind > 1 gives 0 without a query.
// Raises VbError when a statement fails.
double GetCustBalnAt(const QString& sCCode, long nKind, const QString& sDate,
                     const QString& sFrom = {}, const QString& sDealListNo = {});
// Latest base month not after the month of sDate (or the latest of all when
// sDate is empty); empty when none, and after the error report.
QString GetLastMonBaseCust(const QString& sDate);
QString GetLastMonBaseInvn(const QString& sDate);
// Fills prevbaln of the report work database with the balances before sDate
// (one row per customer, or one summed row "000000" with bSum). False when
// the work table could not be filled (reported). With sCharge and
// bVoucherCharge the balances are those of the person's own lines and money
// from the first day (the month bases hold every person's).
bool GetCustPrev(const QString& sDate, const QString& sCCode, long nKind, bool bSum,
                 bool bProgress, bool bBothOnly, const QString& sCharge, bool bVoucherCharge,
                 int nOCode, const QString& sCodeCond);
// The money of a fund before a date: FundBalance.h.

// ---- report work tables ----
// Fill tmp_product, tmp_shouse, tmp_customer unless they already hold rows.
// sTable names a copy of the table with the same columns (a window's own).
void LoadTmpProduct(bool bNoProgress, bool bWithHidden, const QString& sTable = QStringLiteral("tmp_product"));
void LoadTmpSHouse(const QString& sTable = QStringLiteral("tmp_shouse"));
void LoadTmpCustomer(bool bNoProgress);
// invnlist = the stock of site nOCode and warehouse nSCode at the start of
// sDate (StockBalance.h), one row per product with a quantity in the month
// base or a movement before the day. False after a failure (reported).
bool GetStockList(const QString& sDate, long nOCode, long nSCode);
// ---- receipt sums, finance lists, order lines ----
// Money received (nKind 1) or paid (other) on a day, a period or under a
// statement number; bWithDC adds the discount. After a failure: the error
// report, 0 and *pOk false.
double GetSumRecv(const QString& sDate1, const QString& sDate2, const QString& sCCode, long nKind,
                  const QString& sDealListNo, bool bWithDC, bool* pOk = nullptr);
// Bank books of the logged-in site / card companies as (code, aname, aname2).
// These raise VbError when the query fails.
void GetBankBookList(RecordsetPtr& rs);
void GetCRCardList(RecordsetPtr& rs);
// Reload the list when the number of its rows in the table has changed.
void SyncBankBookList(RecordsetPtr& rs);
void SyncCRCardList(RecordsetPtr& rs);
// Writes the delivery state of one order line; shows
// "납품처리도중 오류가 발생했습니다." and returns false when nothing changed.
bool SetOrdDelivery(long nDelType, double fDelQnt, long nOrdNo, long nSeq, const QString& sDealDate);
// Delivered quantity of an order line as the sum of its child lines;
// bUpdate writes it into the line. Raises VbError when the sum fails.
double SumOrdChildDelQnt(long nOrdNo, long nSeq, bool bUpdate);

// ---- helpers shared by the balance computations ----
// "yyyymm" of a date text "yyyy-mm-dd" (the first six digits).
QString MonthOfDate(const QString& sDate);
// First day of a base month: "yyyymm" formatted "0000-00" + "-01".
QString BaseStartDay(const QString& sYYYYMM);
// The day before a date, "yyyy-mm-dd"; raises VbError 13 for a text that is
// no date.
QString DayBefore(const QString& sDate);
}
