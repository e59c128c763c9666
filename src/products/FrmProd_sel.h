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
class QLabel;
class QPushButton;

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
    void chkHideImage_Click();
    void btnRecAdd_Click() override;
    void btnRecEdit_Click() override;
    // Opens the editor on the active row: 2 edit, 3 copy (a set is refused).
    void EditSelProd(int nMode);
    QString GetSelProdCode() const;

    // Sales marks: the change between the last two purchase prices of every
    // listed product (column 24), and the product last traded with the
    // customer whose name holds the word (the whole row red and bold).
    void MarkPrePrice();
    void MarkPreProduct(const QString& sWord);
    // The row's six pictures into the picture panel.
    void LoadProdImg(int row);
    // Multiple selection: the tick of column 1 clicked (quantity 1, or one
    // box of the inner quantity) and a quantity, box or piece cell edited.
    void TickClicked(int row);
    void QtyEdited(int col, int row);
    // The quantity as boxes and pieces (box quantities in use).
    void SplitBoxQty(int row);
    // The header count of the ticked rows.
    int TickCount() const;

    fpSpread* spCList() const { return m_spCList; }
    HCCombo* hcClass(int i) const { return i == 0 ? m_hcClass0 : m_hcClass1; }
    fpSpread* spPList() const { return spList(); }
    QCheckBox* chkAllClass() const { return m_chkAllClass; }
    QCheckBox* chkSelAll() const { return m_chkSelAll; }
    QCheckBox* chkSetOnly() const { return m_chkSetOnly; }
    QCheckBox* chkHidePrice() const { return m_chkHidePrice; }
    QComboBox* cmbOrderBy() const { return m_cmbOrderBy; }
    QComboBox* cmbCodeType() const { return m_cmbCodeType; }
    QComboBox* cmbYear() const { return m_cmbYear; }
    QCheckBox* chkHideImage() const { return m_chkHideImage; }
    QWidget* pnlPicture() const { return m_pnlPicture; }
    QLabel* imgPic(int i) const { return i >= 0 && i < 6 ? m_imgPic[i] : nullptr; }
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
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ApplyCodeType();
    void ApplyHidePrice();
    void searchEnter();
    void setTick(int row, const QString& v);
    void spList_DblClick(int col, int row);
    void spList_KeyDown(int* key, int shift);
    // The sales marks and the active row's pictures after every listing.
    void afterQuery();
    // "1" multiple, "0" single selection: the two modes keep their own layouts.
    QString layoutSuffix() const { return m_bMultiSel ? QStringLiteral("1") : QStringLiteral("0"); }

    fpSpread* m_spCList = nullptr;
    HCCombo *m_hcClass0 = nullptr, *m_hcClass1 = nullptr;
    QCheckBox *m_chkAllClass = nullptr, *m_chkSelAll = nullptr, *m_chkSetOnly = nullptr, *m_chkHidePrice = nullptr;
    QComboBox *m_cmbOrderBy = nullptr, *m_cmbCodeType = nullptr, *m_cmbYear = nullptr;
    QCheckBox* m_chkHideImage = nullptr;
    QWidget* m_pnlPicture = nullptr;
    QLabel* m_imgPic[6] = {};
    QString m_sShowPreProd, m_sShowPrePrice;
    HCText* m_narrow[3] = {nullptr, nullptr, nullptr};
    QString m_classCode;
    QString m_sCustCode;
    int m_nSHouse = 0, m_eBusiMode = 2;
    bool m_bMultiSel = false, m_bSetAllowed = false, m_bMainSupplierOnly = false;
    // The free line (product 000000) is offered as a choice of its own: reports that count it.
    bool m_bFreeLine = false;
    // The class row and combo positions of the last choice, kept for the run.
    static inline int m_nClassRow = 0;
    static inline int m_nClassIdx[2] = {0, 0};
    bool m_ready = false;
};
