#pragma once
// "청구서 발행": the customers of a period with their balance brought
// forward, sales, D/C, receipts and balance; the ticked customers' billing
// statements print through a report template, the list exports to a file.
#include "ui/grid/TaskForm.h"

#include <memory>

class HCTerm;
class QCheckBox;
class QLineEdit;
class QPushButton;
class RptReport;
class fpSpread;
class ucFindBox;

class FrmPrn_bill : public TaskForm {
    Q_OBJECT
public:
    enum Col : int { cMark = 1, cCode, cName, cPrev, cSale, cDC, cRecv, cBaln, ColCount = cBaln };

    explicit FrmPrn_bill(QWidget* parent = nullptr);
    ~FrmPrn_bill() override;

    void RefreshList();
    void ShowTotals();
    void btnPrint_Click();
    void btnExcel_Click();
    // A row's print mark, with the count, the row colour and tmp_customer.sel.
    void SetMark(int row, bool on);
    bool IsMarked(int row) const;
    int MarkCount() const { return m_marked; }
    void SetAllMarks(bool on);
    // Ctrl held alone on the print button: the next click opens the report settings.
    void SetSettingsRequest(bool on) { m_settingsReq = on; }
    RptReport& Report() { return *m_report; }

    HCTerm* hmDate() const { return m_date; }
    ucFindBox* fbCust() const { return m_cust; }
    QCheckBox* chkAllSel() const { return m_allSel; }
    QCheckBox* chkDailySum() const { return m_daily; }
    QCheckBox* chkDraftOnly() const { return m_draftOnly; }
    QCheckBox* chkPrnPrice() const { return m_prnPrice; }
    QLineEdit* txtMent() const { return m_ment; }
    QPushButton* btnQuery() const { return m_query; }
    QPushButton* btnPrint() const { return m_print; }
    QPushButton* btnExcel() const { return m_excel; }
    fpSpread* spList() const { return m_list; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void designList();
    void markChanged(int row, bool on);
    void toggle(int row);
    bool markable(int row) const;
    void blockSelected();

    // First: the event filter reads it while the controls below are being made.
    bool m_built = false;
    HCTerm* m_date;
    ucFindBox* m_cust;
    QCheckBox *m_allSel, *m_daily, *m_draftOnly, *m_prnPrice;
    QLineEdit* m_ment;
    QPushButton *m_query, *m_print, *m_excel, *m_close;
    fpSpread* m_list;
    std::unique_ptr<RptReport> m_report;
    int m_marked = 0;
    bool m_settingsReq = false;
    bool m_loading = true;
    double m_loadRect[4] = {0, 0, 0, 0};
};
