#pragma once
// "매입매출장 상세": the combined ledger of customers who buy from and sell
// to the firm: carried-forward balance, every purchase, sale, payment and
// receipt of the period by date with one running balance (sales side less
// purchase side), a subtotal per customer and the total. On its left the
// list of two-way customers with a search field: choosing one fills the
// ledger for it alone, so the arrow keys walk through them; the strip
// above the ledger shows the customer of the current row and opens the
// customer editor.
#include "books/BooksBuild.h"
#include "salesrpt/ReportFrame.h"

class HCCombo;
class HCText;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class FrmRPT_ledgerAll : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_ledgerAll(QWidget* parent = nullptr);

    Books::Options CurrentOptions() const;
    const Books::Result& LastResult() const { return m_result; }

    void btnLedgerQuery_Click();
    void ShowCustInfo(int row);
    void ClearCustInfo();
    void SearchCustList();
    void SelectListCust(int row);
    void btnCustEdit_Click();
    Q_INVOKABLE void SyncUpdateCust(QWidget* frm, int eUpdateMode);

    fpSpread* spCList() const { return m_spCList; }
    HCText* htField() const { return m_htField; }
    QPushButton* btnQueryCust() const { return m_btnQueryCust; }
    QPushButton* btnCustEdit() const { return m_btnCustEdit; }
    QCheckBox* chkTerm() const { return m_chkTerm; }
    QCheckBox* chkAddVat() const { return m_chkAddVat; }
    QCheckBox* chkBothBOnly() const { return m_chkBothBOnly; }
    QCheckBox* chkShowOffset() const { return m_chkShowOffset; }
    QCheckBox* chkHideNoData() const { return m_chkHideNoData; }
    QComboBox* cmbOrderBy() const { return m_cmbOrderBy; }
    QComboBox* cboGroup() const { return m_cboGroup; }
    // The information strip: name, CEO, phone, address, code.
    QString InfoText(int field) const;
    int LastCustRow() const { return m_nLastCustRow; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void LoadOwnSettings() override;
    QString PrintCentre() const override;
    std::optional<QString> PeriodStart() const override;
    void Form_Unload(int* cancel) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QCheckBox *m_chkTerm = nullptr, *m_chkAddVat = nullptr, *m_chkBothBOnly = nullptr, *m_chkShowOffset = nullptr,
              *m_chkHideNoData = nullptr;
    QComboBox *m_cmbOrderBy = nullptr, *m_cboGroup = nullptr;
    QLabel* m_info[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QWidget* m_pnlBottom = nullptr;
    HCText* m_htField = nullptr;
    QPushButton *m_btnQueryCust = nullptr, *m_btnCustEdit = nullptr;
    fpSpread* m_spCList = nullptr;
    int m_nLastCustRow = -1;
    bool m_fitPending = false;
    Books::Result m_result;
};
