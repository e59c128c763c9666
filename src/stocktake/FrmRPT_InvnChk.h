#pragma once
// "재고실사": the physical count of one warehouse of one site on a count
// date against the book stock of that date. Typed counts are stored at
// once; "오차맞춤" turns the differences into stock adjustments, "재고초기화"
// counts everything as 0 first, and "삭제 F4" undoes the stocktaking of the
// date and warehouse.
#include "stockrpt/StockViewForm.h"
#include "stocktake/StocktakeStore.h"

class HCDate;

class FrmRPT_InvnChk : public StockViewForm {
    Q_OBJECT
public:
    enum Col {
        cLoadPlace = 1, cClsCode, cClsName, cPCode, cCode2, cBCode, cPName, cPNorm, cBookBox, cBookPiece, cBook,
        cCountBox, cCountPiece, cCount, cDiffBox, cDiffPiece, cDiff, cPack, cChkCode,
        kColCount = cChkCode
    };
    explicit FrmRPT_InvnChk(QWidget* parent = nullptr);

    QString PrintCentre() const override;
    void btnSaveDiff_Click();
    void btnClearJego_Click();
    void btnRecDel_Click();

    HCDate* hcDate() const { return m_hcDate; }
    QPushButton* btnSaveDiff() const { return m_btnSaveDiff; }
    QPushButton* btnClearJego() const { return m_btnClearJego; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    Stocktake::Key CurrentKey() const;

protected:
    void SpreadDesign() override;
    bool Fill() override;
    void LoadLists() override;

private:
    void spList_EditMode(int col, int row, int mode, bool changed);
    // Stores the count of a row; false (text put back) when refused.
    bool StoreCount(int row);
    // false after the closed-month box.
    bool MonthOpen(const Stocktake::Key& k);

    HCDate* m_hcDate = nullptr;
    QPushButton *m_btnSaveDiff = nullptr, *m_btnClearJego = nullptr, *m_btnRecDel = nullptr;
    QString m_sOldText;
};
