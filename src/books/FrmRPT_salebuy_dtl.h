#pragma once
// "매입매출장 일(월)집계": per customer of the site a carried-forward row, a
// row per day or month with movements and the two balances running on, a
// customer subtotal and the total.
#include "books/BooksBuild.h"
#include "salesrpt/ReportFrame.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class FrmRPT_salebuy_dtl : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_salebuy_dtl(QWidget* parent = nullptr);
    Books::Options CurrentOptions() const;
    const Books::Result& LastResult() const { return m_result; }
    void btnCallSum_Click();

    QCheckBox* chkAddVat() const { return m_chkAddVat; }
    QCheckBox* chkBothBOnly() const { return m_chkBothBOnly; }
    QComboBox* cmbDay() const { return m_cmbDay; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void LoadOwnSettings() override;
    QString PrintCentre() const override;
    void Form_Unload(int* cancel) override;

private:
    QCheckBox *m_chkAddVat = nullptr, *m_chkBothBOnly = nullptr;
    QComboBox* m_cmbDay = nullptr;
    QPushButton* m_btnCallSum = nullptr;
    Books::Result m_result;
};
