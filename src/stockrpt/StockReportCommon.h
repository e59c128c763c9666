#pragma once
// What the stock report windows share: the rule for other sites' stock, the
// window keys, the box split of a quantity, the optional product-code
// columns and each window's own copies of the report work tables.
#include "core/db/SqlValue.h"
#include <QString>

class QAbstractButton;
class QBoxLayout;
class QWidget;
class TaskForm;
class fpSpread;

namespace StockRpt {
// ---- other sites ----
// True when the user may look at the stock of every site: one site only, or
// the right "AllOfficeStockView" (user "00" always).
bool MaySeeOtherSites();
// Applies the rule to a window's site list: without the right, the notice
// "조회권한 알림" (unless silenced under MSGSKIP / "재고조회 권한설명", for all
// stock windows at once) and the list disabled on the user's own site, which
// the window has already selected. True when the list was locked.
bool LockSiteList(QWidget* siteList);

// ---- keys ----
// The key set every stock report window sees before its controls: F3 the
// product box, F5 query, F7 print, F8 export. A missing control skips its key.
struct KeySet {
    QWidget* product = nullptr;
    QAbstractButton* query = nullptr;
    QAbstractButton* print = nullptr;
    QAbstractButton* excel = nullptr;
};
// For Form_KeyDown: handles one of the four keys (without Shift, Ctrl, Alt),
// eats it (*key = 0) and returns true; other keys are left alone.
bool HandleKey(const KeySet& keys, int* key, int shift);

// ---- product conditions ----
// A typed product name (" AND p.name LIKE ?", as typed) and a chosen class
// and those below it (" AND <classAlias>.fullpath LIKE ?"), with their values.
void NameAndClassConds(const QString& pname, const QString& classPath, const char* classAlias, QString& sql, SqlValues& v);

// ---- boxes ----
// Whether a quantity of a product shows as boxes and loose pieces: box
// quantities in use and more than one piece per box.
bool UsesBoxes(double perBox);
// Whole boxes and loose pieces: both numbers rounded to whole numbers
// (halves to even), boxes the quotient cut toward zero, pieces the remainder
// with the sign of the quantity. Pieces per box of 0 give 0 boxes.
void SplitBoxes(double qty, double perBox, double& boxes, double& pieces);
// Writes the split into two cells when UsesBoxes(perBox), else empties them.
void FillBoxCells(fpSpread* sp, int row, int boxCol, int pieceCol, double qty, double perBox);
// Without box quantities: the two neighbours take the width of the box and
// piece columns, which are hidden.
void HideBoxColumns(fpSpread* sp, int boxCol, int pieceCol, int widenForBox, int widenForPiece);

// ---- the list panel ----
// The panel "pnlList" holding the grid "spList", added to the window's
// layout to take the room left, and the grid menu with subtotals and the
// window's print and export buttons (their keys come with the key set
// above). Returns the grid.
fpSpread* AddListPanel(TaskForm* form, QBoxLayout* root, QAbstractButton* print, QAbstractButton* excel, int margin);

// ---- product-code columns ----
enum : int { CodeBitProduct = 1, CodeBitManage = 2, CodeBitBarcode = 4 };
// The workstation setting "전표_표시상품코드" (section "Config", default 0).
int ProductCodeBits();
// Shows each code column whose bit is set and hides it otherwise; a column
// of 0 is left alone.
void ShowCodeColumns(fpSpread* sp, int codeCol, int manageCol, int barcodeCol);

// ---- the window's own work tables ----
// Copies of invnlist, tmp_product and tmp_shouse in the report work database
// that belong to one window instance, so that two open stock windows never
// empty or fill each other's tables. Made on first use from the template's
// definitions, dropped when the window goes.
class WorkTables {
public:
    WorkTables();
    ~WorkTables();
    WorkTables(const WorkTables&) = delete;
    WorkTables& operator=(const WorkTables&) = delete;

    QString Invnlist() const { return m_invnlist; }
    QString TmpProduct() const { return m_product; }
    QString TmpSHouse() const { return m_shouse; }

    // Makes the three tables when missing; false after the error report
    // (no work database, or it cannot be written).
    bool Ensure();
    // Empties the layers; false after the error report.
    bool ClearLayers();
    // Fill the product and warehouse lists unless they already hold rows.
    void LoadProducts(bool bNoProgress, bool bWithHidden);
    void LoadSHouses();
    // Empties all three (the window closes); false after the error report.
    bool ClearAll();
    // Drops the three tables; nothing when the work database is gone.
    void Drop();

private:
    QString m_invnlist, m_product, m_shouse;
};
}
