#pragma once
// "매입매출장 업체집계": per customer of the site the purchase side and the
// sales side of one period (carried forward, moved, closing) and their
// difference; a customer row opens the day-or-month book for it.
#include "books/BooksBuild.h"
#include "salesrpt/ReportFrame.h"

class QCheckBox;
class QPushButton;

class FrmRPT_salebuy_sum : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_salebuy_sum(QWidget* parent = nullptr);
    // The choices of the filter bar as the engine takes them.
    Books::Options CurrentOptions() const;
    const Books::Result& LastResult() const { return m_result; }
    void btnCallSum_Click();

    QCheckBox* chkAddVat() const { return m_chkAddVat; }
    QCheckBox* chkBothBOnly() const { return m_chkBothBOnly; }
    QCheckBox* chkZeroView() const { return m_chkZeroView; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void LoadOwnSettings() override;
    QString PrintCentre() const override;
    void OpenRow(int row) override;
    void Form_Unload(int* cancel) override;

private:
    QCheckBox *m_chkAddVat = nullptr, *m_chkBothBOnly = nullptr, *m_chkZeroView = nullptr;
    QPushButton* m_btnCallSum = nullptr;
    Books::Result m_result;
};
