#pragma once
// "매입 세금계산서 관리": purchase lines of a period without invoice are
// marked and recorded as the invoices received from their suppliers (one
// per supplier), and recorded invoices are listed ("처리내역(&L)") and
// deleted, which frees their purchase lines again. Nothing is printed here.
#include "ui/grid/TaskForm.h"

class fpSpread;
class HCDate;
class HCTerm;
class HCText;
class ucFindBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SqlRow;

class FrmTax_buy : public TaskForm {
    Q_OBJECT
    // Set by the purchase voucher's hand-over before the window is shown.
    Q_PROPERTY(bool m_bCalledSub MEMBER m_bCalledSub)
public:
    enum Col : int {
        cMark = 1, cCust, cIssueDate, cSerial, cDealDate, cPName, cUnit, cQnt, cPrice, cAmount, cTax, cTotal, cLineNo,
        cTaxCode, ColCount = cTaxCode
    };

    explicit FrmTax_buy(QWidget* parent = nullptr);

    bool m_bCalledSub = false;
    // The automatic path of a hand-over: lists, marks all, asks, records.
    void Form_Activate();

    void btnQuery_Click();
    void Refresh_Sheet_NoPrn();
    void Refresh_Sheet_Prn();
    void ProcTaxList();
    void btnRecAdd_Click();
    void DelTaxList();
    void btnExcel_Click();

    // ---- marks ----
    bool IsListRow(int row) const;
    bool IsMarked(int row) const;
    void SetMark(int row, bool on);
    int MarkCount() const { return m_nMarked; }
    void chkAllSel_Click();
    void spList_DblClick(int col, int row);
    void spList_BlockSelected(int col, int row, int col2, int row2);
    void spList_KeyDown(int key);

    HCTerm* hmDate() const { return m_hmDate; }
    ucFindBox* fbCust() const { return m_fbCust; }
    HCText* htTaxSn() const { return m_htTaxSn; }
    HCDate* hdDate() const { return m_hdDate; }
    QCheckBox* chkAllSel() const { return m_chkAllSel; }
    QCheckBox* chkRePrn() const { return m_chkRePrn; }
    QRadioButton* optVat(int i) const { return m_optVat[i]; }
    QLabel* lblCountRec() const { return m_lblCountRec; }
    fpSpread* spList() const { return m_spList; }
    QPushButton* btnQuery() const { return m_btnQuery; }
    QPushButton* btnRecAdd() const { return m_btnRecAdd; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    QPushButton* btnExcel() const { return m_btnExcel; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;
    void showEvent(QShowEvent* e) override;

private:
    void BuildUi();
    void chkRePrn_Click();
    int VatOption() const;
    void mark(int row, bool on);
    void fillList(QString sql, const QString& alias, const QString& taxed, const QString& taxFree, const QString& order,
                  const QString& proc, const std::function<void(int, const SqlRow&)>& fill);

    HCTerm* m_hmDate = nullptr;
    ucFindBox* m_fbCust = nullptr;
    HCText* m_htTaxSn = nullptr;
    HCDate* m_hdDate = nullptr;
    QCheckBox *m_chkAllSel = nullptr, *m_chkRePrn = nullptr;
    QRadioButton* m_optVat[3] = {};
    QLabel* m_lblCountRec = nullptr;
    fpSpread* m_spList = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnRecAdd = nullptr, *m_btnRecDel = nullptr, *m_btnExcel = nullptr,
                *m_btnClose = nullptr;
    QWidget* m_pnlTop = nullptr;
    int m_nMarked = 0;
    bool m_loading = true;
    bool m_inQuery = false;
    double m_geom[4] = {0, 0, 0, 0};
};
