/*
 * Declares two forms that work on one kind of record: a grid with one job to a row, and a box for
 * the long text of a single job. The record code links them, since GetRowCode yields it for a grid
 * row and LoadData takes it as its argument. SyncASMemo accepts a text for the grid side. Both
 * forms plug into TaskForm through its Form_ handlers.
 */
#pragma once
// "AS관리": the after-service jobs of a period, typed and changed in the
// grid (a job is stored when its product is chosen on the entry row, each
// later cell as it is left), with the memo editor, the delete, the grid
// print and the export.
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"

class HCCombo;
class HCTerm;
class HCText;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class fpSpread;
class ucFindBox;

namespace AsCol {
// Numbering starts at 1 because grid row and column 0 are for headers. Count equals the last
// entry, here 19, so a new column must go before Code or Count would no longer give the number of
// columns.
enum : int {
    DealDate = 1, CCode, RegUser, CName, EndCust, Tel, Addr, PCode, PName, PNorm, Memo, MemoBtn, MakeNo, PlanDate, Cost,
    Charge, Done, Bigo, Code, Count = Code
};
}

class FrmSlip_as : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_as(QWidget* parent = nullptr);

    void Refresh_Sheet();
    void AddNewRow();
    void RecDelete();
    void SyncASMemo(const QString& text);
    long GetRowCode(int row) const;

    fpSpread* spList() const { return m_sp; }
    HCTerm* hmDate() const { return m_hmDate; }
    HCCombo* hcmbBPlace() const { return m_hcmbBPlace; }
    // The index is ignored: any number gives the same text box.
    HCText* htField(int) const { return m_htField; }
    QComboBox* cboDateType() const { return m_cboDateType; }
    QComboBox* cboOver() const { return m_cboOver; }
    ucFindBox* fbProd() const { return m_fbProd; }
    QString LastDealDate() const { return m_sDealDate; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void spreadDesign();
    bool isEntryRow(int row) const;
    void editMode(int col, int row, int mode, bool changed);
    // cancel is an out parameter, through which the handler can hold the grid on the cell being
    // left.
    void leaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    bool pickCustomer(int row, const QString& text);
    bool pickProduct(int row, const QString& text);
    bool storeNew(int row);
    bool storeChange(int row, int col);
    void openMemo(int row);

    QString m_sDealDate;
    QString m_sOldText;
    QStringList m_oldRow;
    bool m_bEnterKey = false;
    FormKit::Place m_place;

    // These pointers have no initial value, so the constructor has to set them before any accessor
    // is called.
    QWidget* m_pnlTop;
    HCCombo* m_hcmbBPlace;
    HCText* m_htField;
    QComboBox* m_cboDateType;
    QComboBox* m_cboOver;
    HCTerm* m_hmDate;
    ucFindBox* m_fbProd;
    QPushButton* m_btnRecDel;
    QPushButton* m_btnClose;
    QPushButton* m_btnQuery;
    QPushButton* m_btnPrint;
    QPushButton* m_btnExcel;
    fpSpread* m_sp;
};

// "AS내용": the text of one job in a larger box.
class FrmSlip_asMemo : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_asMemo(QWidget* parent = nullptr);
    void LoadData(long code);
    bool Save();
    bool Changed() const { return m_changed; }
    QPlainTextEdit* txtASMemo() const { return m_txt; }
    QCheckBox* chkSaveUnload() const { return m_chkSaveUnload; }
    QPushButton* btnSave() const { return m_btnSave; }
    QPushButton* btnClose() const { return m_btnClose; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int* cancel, int mode) override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;

private:
    // Zero until a job has been given to the form.
    long m_code = 0;
    bool m_changed = false;
    FormKit::Place m_place;
    QPlainTextEdit* m_txt;
    QCheckBox* m_chkSaveUnload;
    QPushButton* m_btnSave;
    QPushButton* m_btnClose;
};
