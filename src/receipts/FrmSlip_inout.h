#pragma once
// "경비 입출 관리": the cash book of other income and expenses. Lines of a
// period with the balance carried forward and a running balance; new lines
// are typed into the last row and saved as soon as their account is
// entered, every later change of a cell is written at once.
#include "ui/grid/TaskForm.h"

class HCCombo;
class HCTerm;
class HCText;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class fpSpread;

class FrmSlip_inout : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_inout(QWidget* parent = nullptr);

    void ListRecords();
    // The grid's cell edit: mode 1 begins, 0 ends.
    void spList_EditMode(int col, int row, int mode, bool changeMade);
    // "삭제 F4": the line under the cursor; true when deleted.
    bool RecDelete();
    void CalcBalance(int firstRow);
    void CalcTotal();
    void SetEnterFlag() { m_enter = true; }

    fpSpread* spList() const { return m_sp; }
    fpSpread* spTotal() const { return m_total; }
    QLabel* lblPurged() const { return m_purged; }
    HCTerm* hmDate() const { return m_hmDate; }
    QComboBox* cboType() const { return m_cboType; }
    QComboBox* cboSubcode() const { return m_cboSub; }
    QComboBox* cmbAcnt() const { return m_cmbAcnt; }
    HCText* HCTxtDetail() const { return m_detail; }
    QComboBox* cmbGubun() const { return m_cmbGubun; }
    HCCombo* hcmbBPlace() const { return m_site; }
    QCheckBox* chkTransfer() const { return m_chkTransfer; }
    QCheckBox* chkUseDetail() const { return m_chkUseDetail; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    void Form_Unload(int* cancel) override;
    void showEvent(QShowEvent* e) override;

private:
    void SpreadDesign();
    void AddNewRow();
    long GetRowCode(int row) const;
    bool RecSave(long& code, int col, int row, const QString& text, int mode);
    // True (after telling the user) when the line is a cash receipt's own.
    bool receiptLine(long code);
    bool PickFund(int row, const QString& word);
    bool PickAccount(int row, const QString& word, QString& name);
    void ShowColumns(QCheckBox* box);
    void cboType_Click();
    void Print();
    int SiteChosen() const;

    fpSpread *m_sp = nullptr, *m_total = nullptr;
    QLabel* m_purged = nullptr;
    HCTerm* m_hmDate = nullptr;
    QComboBox *m_cboType = nullptr, *m_cboSub = nullptr, *m_cmbAcnt = nullptr, *m_cmbGubun = nullptr;
    HCText* m_detail = nullptr;
    HCCombo* m_site = nullptr;
    QCheckBox *m_chkTransfer = nullptr, *m_chkUseDetail = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnDel = nullptr, *m_btnAccount = nullptr, *m_btnPrint = nullptr,
                *m_btnExcel = nullptr, *m_btnList = nullptr, *m_btnClose = nullptr, *m_btnHelp = nullptr;
    QString m_lastDate, m_prev;
    bool m_enter = false, m_first = true, m_ready = false;
    double m_geom[4] = {0, 0, 0, 0};
};
