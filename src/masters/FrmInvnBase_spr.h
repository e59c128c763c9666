#pragma once
// "기초재고 관리": the products of one warehouse of the logged-in site with
// their opening stock (invn_base of month 000000) and current stock
// (invn_real). A typed quantity changes both rows by the same difference in
// one transaction; once any month is closed quantities are locked, prices
// stay editable.
#include "masters/CellEditGrid.h"

class HCCombo;
class QCheckBox;

class FrmInvnBase_spr : public CellEditGrid {
    Q_OBJECT
public:
    explicit FrmInvnBase_spr(QWidget* parent = nullptr);

    void DispList() override;
    // Adds the change to the opening and the current stock of the product in
    // the warehouse at the logged-in site; false (after the box) when
    // nothing was stored.
    // With shown (the column typed over, its value before and its row): a
    // stored value changed since the grid showed it refuses the change
    // (ChangedElsewhere) and the row shows what is stored.
    struct Shown {
        bool current;  // the current-stock column, else the opening one
        double value;
        int row;
    };
    bool SaveBaseQnt(const QString& pcode, double change, int scode, const Shown* shown = nullptr);
    // With shown (the price the grid showed): refused the same way.
    bool SaveBasePrice(const QString& pcode, double price, int scode, const double* shown = nullptr);
    void chkViewCurJego_Click();

    HCCombo* hcmbSHouse() const { return m_hcmbSHouse; }
    HCCombo* hcmbPCls() const { return m_hcmbPCls; }
    QCheckBox* chkViewCurJego() const { return m_chkViewCurJego; }

protected:
    void PrepareLoad() override;
    bool SaveCell(int col, int row, const QString& prev) override;
    QString RecordCount() const override;

private:
    int Warehouse() const;
    bool StoredAsShownQnt(SqlTransaction& tx, const QString& pcode, int scode, const Shown& shown);
    HCCombo* m_hcmbSHouse = nullptr;
    HCCombo* m_hcmbPCls = nullptr;
    QCheckBox* m_chkViewCurJego = nullptr;
};
