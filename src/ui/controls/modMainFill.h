#pragma once
// The shared list fillers: every window shows the same sites, warehouses,
// users, classes, fund kinds, cards, accounts and code tables with the same
// entries, first entries and codes. A code combo (HCCombo) carries each
// entry's code; a plain combo (QComboBox) carries the code as item data.
// Drop-down sizes are in twips.
#include <QString>

class HCCombo;
class QComboBox;

namespace modMain {
// Fixed lists.
void FillCustKind(QComboBox* cmb, bool bBlank);
void FillCustKind(HCCombo* cmb, bool bBlank);
void FillPayKind(QComboBox* cmb, bool bAll, bool bOffset);
void FillNoteKind(QComboBox* cmb, bool bAll);
void FillMailDomain(QComboBox* cmb);
void FillMailDomain(HCCombo* cmb);
void FillVatMode(QComboBox* cmb, bool bBlank);
void FillVatMode(HCCombo* cmb, bool bBlank);
void FillStockValueMethod(QComboBox* cmb, QComboBox* cmbPeriod, int nMethod, int nPeriod);
// 0 "면세", 1 "포함", 2 "별도", other values "".
QString GetVatModeName(int nMode);

// Lists from the firm's database.
void FillUserCombo(HCCombo* cmb, bool bAll);
void FillLoadPlace(QComboBox* cmb);
void FillLoadPlace(HCCombo* cmb);
void FillOfficeCombo(HCCombo* cmb, bool bAll);
void FillOfficeCombo2(QComboBox* cmb, bool bAll);
// nSHouse -1: the user's default warehouse (or the all entry with bAll).
void FillSHouseCombo(HCCombo* cmb, bool bAll, int nSHouse, long nListWidth);
void FillPClassCombo(HCCombo* cmb, bool bAll, int nIndex, int nLevel, const QString& sParentPath);
void FillPClassCombos(HCCombo* cmbLarge, HCCombo* cmbMiddle, HCCombo* cmbSmall, bool bAll, int nIndex);
void FillPClassTree(HCCombo* cmb, bool bAll, int nIndex, bool bSmallOnly);
void FillCRCardCombo(QComboBox* cmb, bool bAll, int nIndex);
void FillBBookCombo(QComboBox* cmb, bool bAll, int nIndex);
void FillQltyCombo(QComboBox* cmb, int nIndex);
void FillUnitCombo(QComboBox* cmb);
void FillCustTypeCombo(QComboBox* cmb, int nIndex, bool bAll);
void FillCustGroupCombo(QComboBox* cmb, int nIndex, bool bAll);
// table, code and text columns are names written by the calling window.
void FillCodeCombo(QComboBox* cmb, const QString& sTable, const QString& sCodeCol, const QString& sTextCol,
                   int nIndex, bool bAll);
void FillSaleTypeCombo(QComboBox* cmb, bool bAll, int nIndex);
}
