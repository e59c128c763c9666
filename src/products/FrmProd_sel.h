#pragma once
// "상품 검색": the product picker of every product lookup. The filter text
// of FindRecords holds up to six fields joined by NUL: warehouse, customer,
// business mode (0 purchase, 1 sale), 1 for multiple selection, a field
// without effect, 1 when sets may be listed.
//
// Result: per product eight fields (code, name, norm, barcode, sale price,
// unit, quantity, management code), each followed by NUL; several products
// are joined by NUL "|" NUL NUL "|"; a set picked in multiple selection
// gives its components (a ninth field: the set's management code) joined by
// "|" NUL NUL "|".
#include "ui/controls/MasterForms.h"

class HCCombo;
class HCText;
class QCheckBox;
class QComboBox;

class FrmProd_sel : public MasterPickerForm {
    Q_OBJECT
public:
    enum Col {
        ColTick = 1, ColKind, ColCode, ColCode2, ColBCode, ColQnt, ColUser, ColState, ColName, ColNorm, ColShelf,
        ColBox, ColPiece, ColStock, ColStockBox, ColStockPiece, ColUnit, ColColor, ColTax, ColBuy, ColCost, ColSale,
        ColBigo, ColBuyChange, ColClass, ColPic1, ColSet = 32, ColPack, ColCount = 33
    };
    explicit FrmProd_sel(QWidget* parent = nullptr);

    long FindRecords(const QString& sFWord, const QString& sExtra = {}) override;
    void Refresh_SheetP(const QString& classcode);
    void Refresh_SheetC();
    QString GetClassCode(int nRow) const;
    QString GetProdRecord(int row) const;
    void btnSel_Click() override;
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;
    void chkAllClass_Click();
    void chkSelAll_Click();

    fpSpread* spCList() const { return m_spCList; }
    HCCombo* hcClass(int i) const { return i == 0 ? m_hcClass0 : m_hcClass1; }
    fpSpread* spPList() const { return spList(); }
    QCheckBox* chkAllClass() const { return m_chkAllClass; }
    QCheckBox* chkSelAll() const { return m_chkSelAll; }
    QCheckBox* chkSetOnly() const { return m_chkSetOnly; }
    QCheckBox* chkHidePrice() const { return m_chkHidePrice; }
    QComboBox* cmbOrderBy() const { return m_cmbOrderBy; }
    QComboBox* cmbCodeType() const { return m_cmbCodeType; }
    HCText* htField(int i) const { return i >= 0 && i < 3 ? m_narrow[i] : nullptr; }
    bool MultiSel() const { return m_bMultiSel; }
    bool SetAllowed() const { return m_bSetAllowed; }
    int BusiMode() const { return m_eBusiMode; }
    int SHouse() const { return m_nSHouse; }

    // The components of a set as records (a ninth field: setCode2), quantity
    // times qnt (times 1 for 0), joined by "|" NUL NUL "|".
    static QString SetRecords(const QString& setCode, double qnt, const QString& setCode2);

protected:
    void Form_Load() override;
    void ApplyFilter(const QString& sExtra) override;
    QString QuerySql(MasterValues& values) override;
    void FillList(const MasterRows& rows) override;
    QString RecordOf(int row) const override;
    void Form_KeyDown(int* key, int shift) override;
    void OpenEditor(int mode, const QString& code) override;

private:
    void ApplyCodeType();
    void ApplyHidePrice();
    void searchEnter();

    fpSpread* m_spCList = nullptr;
    HCCombo *m_hcClass0 = nullptr, *m_hcClass1 = nullptr;
    QCheckBox *m_chkAllClass = nullptr, *m_chkSelAll = nullptr, *m_chkSetOnly = nullptr, *m_chkHidePrice = nullptr;
    QComboBox *m_cmbOrderBy = nullptr, *m_cmbCodeType = nullptr;
    HCText* m_narrow[3] = {nullptr, nullptr, nullptr};
    QString m_classCode;
    QString m_sCustCode;
    int m_nSHouse = 0, m_eBusiMode = 2;
    bool m_bMultiSel = false, m_bSetAllowed = false, m_bMainSupplierOnly = false;
    // The class row and combo positions of the last choice, kept for the run.
    static inline int m_nClassRow = 0;
    static inline int m_nClassIdx[2] = {0, 0};
    bool m_ready = false;
};
