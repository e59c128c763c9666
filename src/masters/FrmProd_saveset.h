#pragma once
// "세트 추가, 수정": one set product — a product_m row with bmanage 2, its
// price rows at every site, its stock rows — with its components (prodset)
// in a grid and up to six pictures. New, edit and copy; one save writes the
// header, the prices, the stock rows and the components together or not at
// all.
//
// The product list opens it by name: SetFormMode (mode, caller, code) of the
// lookup's editor interface, with the class to preselect as the editor
// argument classCode. After each save it calls the caller's invokable
//   SyncUpdateProdSet(QWidget* editor, int eUpdateMode, bool bProdSet)
// when the caller has one; SavedRecord() gives what was saved.
#include "ui/controls/modMain_sel.h"
#include "ui/grid/TaskForm.h"

#include <QPointer>
#include <QVariantMap>

class fpSpread;
class HCCombo;
class HCText;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

class FrmProd_saveset : public TaskForm, public modMain_sel::EditorForm {
    Q_OBJECT
public:
    enum { ColCode = 1, ColName, ColNorm, ColQnt, ColPrice, ColAmount, ColBuyPrice, ColBuyAmount };

    explicit FrmProd_saveset(QWidget* parent = nullptr);

    // Mode 1 new (in class classcode), 2 edit, 3 copy of the set `param`.
    void SetFormMode(int Mode, const QString& classcode, QWidget* Frm, const QString& param);
    void SetFormMode(int mode, QWidget* caller, const QString& param) override;
    void ApplyEditorArgs(const modMain_sel::EditorArgs& args) override;
    QString AddedRec() const override { return m_addedRec; }
    int Mode() const { return m_eMode; }
    bool ListChanged() const { return m_bListChanged; }
    // The header as saved last (the columns of product_m and the two prices).
    Q_INVOKABLE QVariantMap SavedRecord() const { return m_saved; }

    HCCombo* cmbField() const { return m_cmbField; }
    HCText* htField(int i) const;
    QComboBox* cmbUnit() const { return m_cmbUnit; }
    QComboBox* cmbVatType() const { return m_cmbVatType; }
    QCheckBox* chkHidden() const { return m_chkHidden; }
    QCheckBox* chkAutoCode(int i) const { return m_chkAutoCode[i]; }
    QCheckBox* chkSkipCode(int i) const { return m_chkSkipCode[i]; }
    QCheckBox* chkKeepData() const { return m_chkKeepData; }
    QCheckBox* chkContinueAdd() const { return m_chkContinueAdd; }
    QPushButton* btnSave() const { return m_btnSave; }
    QPushButton* cmdMultuCost() const { return m_cmdMultuCost; }
    fpSpread* spList() const { return m_spList; }
    QLabel* imgPic(int i) const { return m_imgPic[i]; }
    QString PicPath(int i) const { return m_picPath[i]; }

    // True when the set was stored.
    bool btnSave_Click();
    void btnDelRow_Click();
    void btnPic_Click(int slot);
    void btnPicDel_Click(int slot);
    void imgPic_Click(int slot);
    void cmdMultuCost_Click();
    // The cell edit of the components grid: mode 1 entering, 0 leaving.
    void spList_EditMode(int col, int row, int mode, bool changeMade);
    void spList_EnterKey() { m_bEnterKey = true; }
    // Leaving the code, barcode and management-code fields.
    bool ValidateCode();
    void ValidateBarcode();
    void ValidateCode2();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int* cancel, int unloadMode) override;
    void Form_KeyDown(int* key, int shift) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void InitSpread();
    void DispRec(const QString& code);
    bool RecSave();
    void ClearInput();
    void LoadProdImg();
    void SetPicture(int slot, const QString& path);
    bool AddPickedRow(QString& text, int& row);
    void appendEmptyRow();
    void setRowProduct(int row, const QString& code, const QString& name, const QString& norm, const QString& price);
    void applyAutoCode(int i, bool store);
    void applySkipCode(int i, bool store);
    void applyIme(int i, bool store);
    // The component rows (all but the empty last row).
    int componentRows() const;
    // The header columns of product_m as the controls show them now.
    QVariantMap shownHeader() const;

    HCCombo* m_cmbField = nullptr;
    HCText* m_fields[10] = {};
    QComboBox *m_cmbUnit = nullptr, *m_cmbVatType = nullptr;
    QCheckBox* m_chkHidden = nullptr;
    QCheckBox* m_chkAutoCode[4] = {};
    QCheckBox* m_chkSkipCode[3] = {};
    QRadioButton* m_optIME[2] = {};
    QCheckBox *m_chkKeepData = nullptr, *m_chkContinueAdd = nullptr;
    QPushButton *m_btnSave = nullptr, *m_btnClose = nullptr, *m_cmdMultuCost = nullptr, *m_btnDelRow = nullptr;
    QPushButton* m_btSPChars[3] = {};
    QPushButton* m_btnPic[6] = {};
    QPushButton* m_btnPicDel[6] = {};
    QLabel* m_imgPic[6] = {};
    QString m_picPath[6];
    fpSpread* m_spList = nullptr;
    QProgressBar* m_progress = nullptr;

    int m_eMode = 0;
    QPointer<QWidget> m_frmCaller;
    bool m_bFirstActivate = true;
    bool m_bListChanged = false;
    bool m_bEnterKey = false;
    bool m_barcodeEdited = false, m_code2Edited = false;
    QString m_loadedCode;  // the stored set's code in edit mode
    double m_loadedSale = 0, m_loadedBuy = 0;  // its prices at the site as loaded (or last saved)
    // Edit: the header as stored when loaded (or last saved), and as the
    // controls showed it then; a column whose control still shows the same
    // is not written, so a value a control cannot show stays as stored.
    QVariantMap m_storedHead, m_shownHead;
    QString m_addedRec;
    QVariantMap m_saved;
    QString m_prev;
};
