#pragma once
// "상품 관리": the product list. A class grid of the small classes under the
// chosen large and middle class beside a product grid of the chosen class
// (or of all classes); products are added, changed, copied and deleted
// through the product editor, small classes added and renamed in the class
// grid (its last row marked as the input row).
#include "ui/controls/MasterForms.h"

class HCCombo;
class HCText;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmProd_admin : public MasterListForm {
    Q_OBJECT
public:
    enum Col {
        ColClassCode = 1, ColClass, ColCode, ColCode2, ColBCode, ColUser, ColState, ColName, ColNorm, ColShelf,
        ColUnit, ColSubQnt, ColColor, ColSale, ColBuy, ColCost, ColRate, ColSafe, ColSafeMax, ColLoad, ColBigo,
        ColTax, ColPic1, ColStock = 29, ColOnline, ColCount = 30
    };
    explicit FrmProd_admin(QWidget* parent = nullptr);

    void Refresh_SheetC();
    void Refresh_SheetP(const QString& sClassCode);
    void Refresh_Sheet() override { Refresh_SheetP(GetClassCode(-2)); }
    void DispRecordCount() override;
    void DispRecordCount(bool bBoth, const QString& sClassCode);
    QString GetClassCode(int nRow) const;
    QString GetProdCode(int nRow) const;
    bool DeleteProduct(const QString& sCode);
    void OpenProdEditor(int nMode);
    // Adds (mode 1, the new code back in sCode) or renames (mode 2) a small class.
    bool SaveClassName(QString& sCode, const QString& sName, int nMode);
    void AddClassInputRow();
    void btnPClsDel_Click();
    void btnRecAdd_Click() override;
    void btnRecEdit_Click() override;
    void btnRecDel_Click() override;
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;
    Q_INVOKABLE void SyncUpdateProd(QWidget* frm, int eUpdateMode) { SyncUpdate(qobject_cast<MasterEditorForm*>(frm), eUpdateMode); }
    // The set editor's call-back: the set's class grid and list are read again.
    Q_INVOKABLE void SyncUpdateProdSet(QWidget* frm, int eUpdateMode, bool bProdSet);
    bool RecDelete(int) override { return false; }
    void btnPrint_Click() override;
    void btnPrint_RightClick();
    void btnReCost_Click();
    void btnReCost2_Click();
    void PrintCatalog();
    // The selected rows in grid order; the active row when none is selected.
    QList<int> SelectedProductRows() const;
    void chkAllPList_Click();
    void chkHidePrice_Click();

    fpSpread* spCList() const { return m_spCList; }
    fpSpread* spPList() const { return spList(); }
    HCCombo* hcClass(int i) const { return i == 0 ? m_hcClass0 : m_hcClass1; }
    QCheckBox* chkAllPList() const { return m_chkAllPList; }
    QCheckBox* chkShowHidden() const { return m_chkShowHidden; }
    QCheckBox* chkSetView() const { return m_chkSetView; }
    QCheckBox* chkHidePrice() const { return m_chkHidePrice; }
    QCheckBox* ChkAll() const { return m_chkAll; }
    QComboBox* cmbOrderBy() const { return m_cmbOrderBy; }
    QComboBox* cmbYear() const { return m_cmbYear; }
    QLineEdit* txtBasicUnit() const { return m_txtBasicUnit; }
    HCText* htField(int i) const { return i >= 0 && i < 3 ? m_filter[i] : nullptr; }
    QLabel* lblRecCount(int i) const { return i == 0 ? m_count0 : m_count1; }
    // The class grid's input row for a new class (0 none).
    int InputRow() const { return m_inputRow; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void openEditor(int mode, const QString& code);
    // The class lists and the class grid again, after the class tree.
    void classesChanged();
    void classEdit(int col, int row, int mode, bool changed);
    bool canSeeBuy() const;

    fpSpread* m_spCList = nullptr;
    HCCombo *m_hcClass0 = nullptr, *m_hcClass1 = nullptr;
    QCheckBox *m_chkAllPList = nullptr, *m_chkShowHidden = nullptr, *m_chkSetView = nullptr,
              *m_chkHidePrice = nullptr, *m_chkAll = nullptr;
    QComboBox *m_cmbOrderBy = nullptr, *m_cmbYear = nullptr;
    QLineEdit* m_txtBasicUnit = nullptr;
    HCText* m_filter[3] = {nullptr, nullptr, nullptr};
    QLabel *m_count0 = nullptr, *m_count1 = nullptr;
    QString m_classCode;
    QString m_cellBefore;
    int m_inputRow = 0;
    bool m_ready = false;
};
