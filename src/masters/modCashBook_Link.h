#pragma once
// The cash book's services: the names of its kinds (cashbook.ctype), the
// account and fund lists of its filters. The settlement-kind picker, the
// funds reports and the cash book use them.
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
// The balance brought forward into a period: FundBalance::BroughtForward
// with cashBook.
}
