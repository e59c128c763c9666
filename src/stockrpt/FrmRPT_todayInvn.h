#pragma once
// "당일 출고분 재고": of the products the login site issued in the period
// (today by default), how much each warehouse holds now.
#include "stockrpt/StockViewForm.h"
#include "stockrpt/TodayStock.h"

class HCTerm;

class FrmRPT_todayInvn : public StockViewForm {
    Q_OBJECT
public:
    explicit FrmRPT_todayInvn(QWidget* parent = nullptr);

    QString PrintCentre() const override;
    TodayStock::Options Selection() const;
    HCTerm* hmDate() const { return m_hmDate; }

protected:
    void SpreadDesign() override;
    bool Fill() override;
    void LoadLists() override;

private:
    TodayStock::Options m_design;
    HCTerm* m_hmDate = nullptr;
};
