#pragma once
#include "ui/grid/FormKit.h"
// "매출처 원장" / "매입처 원장": the account statement of a customer with
// its carried-forward balance, every line and receipt or payment with a
// running balance and the day, month, site, customer and grand totals.
// The customer list at the left loads a customer's ledger at a click; the
// panel under the grid shows the current row's customer.
#include "reports/LedgerBuild.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/WindowStarts.h"

class HCTerm;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class fpSpread;
class ucFindBox;

class FrmRPT_ledger : public TaskForm {
    Q_OBJECT
public:
    explicit FrmRPT_ledger(QWidget* parent = nullptr);

    void InitForm(const ModeStart& s);
    Q_INVOKABLE void InitForm(int busiMode) { InitForm(ModeStart{busiMode}); }
    // The current method's query; the receivables report calls it directly.
    Q_INVOKABLE void Refresh_Sheet();
    // The old method's query.
    void Refresh_Sheet222();
    // The query button: refuses without a customer, then the chosen method.
    void btnQuery_Click();
    void btnQueryNo_Click();
    void btnQueryCust_Click();
    void SelectCListRow(int row);
    void DispCustPanel(int row);
    // Opens the voucher or the receipt of a grid row (double click).
    void OpenLine(int row);
    void btnCustEdit_Click();
    Q_INVOKABLE void SyncUpdateCust(QWidget* frm, int eUpdateMode);
    // The options of the next query as the controls stand.
    Ledger::Options QueryOptions() const;

    int BusiMode() const { return m_eBusiMode; }
    fpSpread* spList() const { return m_sp; }
    fpSpread* spCList() const { return m_cList; }
    HCTerm* hmDate() const { return m_hmDate; }
    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbConst() const { return m_fbConst; }
    ucFindBox* fbUser() const { return m_fbUser; }
    QCheckBox* chkTerm() const { return m_chkTerm; }
    QCheckBox* chkOldVer() const { return m_chkOldVer; }
    QCheckBox* chkDC() const { return m_chkDC; }
    QCheckBox* chkSumConst() const { return m_chkSumConst; }
    QCheckBox* chkDraftOnly() const { return m_chkDraftOnly; }
    QCheckBox* chkTaxOnly() const { return m_chkTaxOnly; }
    QCheckBox* chkSetup(int i) const { return m_chkSetup[i]; }
    QComboBox* cboSUMType() const { return m_cboSUMType; }
    QComboBox* cmbOrderBy() const { return m_cmbOrderBy; }
    QLineEdit* htSearch() const { return m_search; }
    QLabel* pnlInfo(int i) const { return m_info[i]; }
    // Under the list: that the lines before a purge's cut-off were purged
    // into an archive, when the period begins before it.
    QLabel* lblPurged() const { return m_purged; }
    QPushButton* btnQuery() const { return m_btnQuery; }
    const Ledger::Result& LastResult() const { return m_last; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    void Form_Unload(int* cancel) override;

private:
    void SpreadDesign();
    void SumTypeColumns();
    void OptionChanged(QCheckBox* box, const QString& section, const QString& key, bool query);
    void EmptyGrid();
    void ShowPurged(const Ledger::Options& o);
    void ClearCustPanel();
    void Print();
    void SendSMS();
    void CallPhone();

    int m_eBusiMode = 1;
    bool m_bByConst = false;
    QString m_sSaleCodes;
    int m_nLastCListRow = -1;
    FormKit::Place m_place;
    Ledger::Result m_last;

    fpSpread *m_sp = nullptr, *m_cList = nullptr;
    HCTerm* m_hmDate = nullptr;
    ucFindBox *m_fbCust = nullptr, *m_fbConst = nullptr, *m_fbUser = nullptr;
    QCheckBox *m_chkTerm = nullptr, *m_chkOldVer = nullptr, *m_chkDC = nullptr, *m_chkSumConst = nullptr,
              *m_chkDraftOnly = nullptr, *m_chkTaxOnly = nullptr;
    QCheckBox* m_chkSetup[6] = {};
    QComboBox *m_cboSUMType = nullptr, *m_cmbOrderBy = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_info[13] = {};
    QLabel* m_purged = nullptr;
    QGroupBox* m_fraSetup = nullptr;
    QWidget* m_pnlTop = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr, *m_btnClose = nullptr,
                *m_btnSetup = nullptr, *m_btnQueryNo = nullptr, *m_btnQueryCust = nullptr, *m_btnSMS = nullptr,
                *m_btnTel = nullptr, *m_btnCustEdit = nullptr;
};
