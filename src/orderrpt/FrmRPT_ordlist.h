#pragma once
// "주문처별 주문현황": the purchase or sales orders of the site, one row per
// order with its state, customer, line count, amount and open lines,
// subtotalled per order date. From the list the orders are opened, accepted
// in one step ("일괄접수"), completed into vouchers ("일괄완납") and their
// order sheets printed.
#include "orderrpt/OrderListFrame.h"

class QComboBox;

class FrmRPT_ordlist : public OrderListFrame {
    Q_OBJECT
public:
    enum Col { Date = 1, OrdNo, Route, State, DelDate, CName, Cnt, Amount, Memo, Open, StateCode, CCode };
    explicit FrmRPT_ordlist(QWidget* parent = nullptr);

    QPushButton* btnBatchRcpt() const { return m_btnBatchRcpt; }
    QPushButton* btnBatchSale() const { return m_btnBatchSale; }

    void btnBatchRcpt_Click() { ProcBatchRcpt(true); }
    void btnBatchSale_Click();
    void btnPrint2_Click();
    // The order number of a grid row; 0 for subtotal and total rows.
    long GetOrdNo(int row) const;
    // The prescription layout: its template grid, the switch (read at
    // loading), and the remark spread into the block whose third row is d.
    fpSpread* spPrintForm() const { return m_spPrintForm; }
    bool PrescriptionLayout() const { return m_prescription; }
    void DispData(int d, const QString& remark);
    // The template grid filled with one block per line of the listed orders; the block count.
    int BuildPrescription();

protected:
    void InitSheet() override;
    SaleRpt::ListReport Describe() const override;
    void ModeChanged() override;
    void OpenRow(int row) override;
    QString PrintCentre() const override;
    void Form_Load() override;

private:
    void ProcBatchRcpt(bool ask);
    void InitPrintForm();
    void PrintOrdSheetGrid();
    void printSheets();
    fpSpread* m_spPrintForm = nullptr;
    bool m_prescription = false;
    QPushButton *m_btnBatchRcpt = nullptr, *m_btnBatchSale = nullptr;
    int m_autoBuy = 0;
};
