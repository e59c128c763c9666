#pragma once
// "시재확인": the day's starting cash of the logged-in site (table posmoney,
// every entry kept, the last one counts), the day's cash income and expense
// from receipts, payments and the cash book, and the cash on hand; under
// them, for a day a purge took, that its lines were purged.
#include "ui/grid/TaskForm.h"

class HCDate;
class QLabel;

class FrmPosMoney : public TaskForm {
    Q_OBJECT
public:
    explicit FrmPosMoney(QWidget* parent = nullptr);
    HCDate* hcDate() const { return m_date; }
    QLabel* lblData(int i) const { return m_data[i]; }

    void DispTotal();
    void btnStartMoney_Click();
    void btnEditList_Click();

protected:
    void Form_Load() override;

private:
    HCDate* m_date;
    QLabel* m_data[4];
    QLabel* m_purged = nullptr;
    double m_start = 0;
};
