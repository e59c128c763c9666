/*
 * Declares a task form with a date field and a warehouse combo, whose m_bOk, m_sDate and m_iSCode
 * start as false, empty and 0.
 */
#pragma once
// "일괄 납품처리": the date and warehouse of a batch delivery.
#include "ui/grid/TaskForm.h"

class HCCombo;
class HCDate;

class FrmSlip_ordsub2 : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_ordsub2(QWidget* parent = nullptr);
    bool m_bOk = false;
    QString m_sDate;
    int m_iSCode = 0;
    void btnOK_Click();
    HCDate* hdDate() const { return m_hdDate; }
    HCCombo* hcmbSHouse() const { return m_hcmbSHouse; }

protected:
    void Form_Load() override;

private:
    // Null until assigned, so hdDate and hcmbSHouse return null before then.
    HCDate* m_hdDate = nullptr;
    HCCombo* m_hcmbSHouse = nullptr;
};
