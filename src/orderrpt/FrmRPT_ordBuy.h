#pragma once
// "구매처별 주문현황": the sales order lines of a period grouped by the
// supplier the product master names, at the site's purchase price, and the
// supplier statements printed from the list.
#include "salesrpt/ReportFrame.h"

class QComboBox;

class FrmRPT_ordBuy : public ReportFrame {
    Q_OBJECT
public:
    enum Col { SCode = 1, SName, CName, PName, PNorm, Qty, BuyPrice, Amount };
    explicit FrmRPT_ordBuy(QWidget* parent = nullptr);
    QComboBox* cboDateType() const { return m_cboDateType; }
    QComboBox* cboField(int i) const { return m_cboField[i]; }
    QPushButton* btnPrint2() const { return m_btnPrint2; }
    void btnPrint2_Click();

protected:
    void InitSheet() override;
    SaleRpt::ListReport Describe() const override;
    QString PrintCentre() const override;
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    void showEvent(QShowEvent* e) override;

private:
    QComboBox* m_cboDateType = nullptr;
    QComboBox* m_cboField[2] = {nullptr, nullptr};
    QPushButton* m_btnPrint2 = nullptr;
    bool m_firstShow = true;
};
