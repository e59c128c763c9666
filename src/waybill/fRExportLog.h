#pragma once
// "자료 변환 로그": the prints and spreadsheet exports the report windows
// recorded, of a period and optionally one user, every site's.
#include "salesrpt/ReportFrame.h"

class fRExportLog : public ReportFrame {
    Q_OBJECT
public:
    explicit fRExportLog(QWidget* parent = nullptr);

protected:
    // Opens on the list of its filters as they start.
    void Form_Load() override;
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
};
