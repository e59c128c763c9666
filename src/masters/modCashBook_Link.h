#pragma once
// The cash book's services: the names of its kinds (cashbook.ctype), the
// account and fund lists of its filters, and its balance before a date.
// The settlement-kind picker, the funds reports and the cash book use them.
#include <QString>

class QComboBox;

namespace modCashBook_Link {
// "현금" for 1, "통장" for 2, "카드" for 3, empty otherwise.
QString GetCashTypeName(int nType);
// Every account name in name order, after a blank entry with bAddBlank;
// sWhere is a further clause of fixed text written by the caller.
void FillAccountCombo(QComboBox* cmb, bool bAddBlank, const QString& sWhere = {});
// The funds of a kind (1 cash; 2 or 6 bank accounts; 3 or 5 cards), item
// data their codes, after "전체" (0) with bAddAll. nOCode -1 is the login
// site (written back), 0 every site; cards belong to no site. For bank
// accounts and cards the first entry is selected.
void FillSTLDtl(QComboBox* cmb, long nKind, bool bShowHidden, long& nOCode, bool bAddAll);
// income - outlay of the lines before sDate, carried-forward lines
// ("전기이월(입출전표)") left out. nOCode -2 the login site, above 0 that
// site, otherwise every site; nCType, nSubCode above 0 and a non-blank
// account name narrow it; bNoTransfer leaves transfer lines out.
// After a failure: the error report and 0.
double GetCashBookPrevBaln(const QString& sDate, long nCType, long nSubCode, const QString& sAcntName, long nOCode,
                           bool bNoTransfer);
}
