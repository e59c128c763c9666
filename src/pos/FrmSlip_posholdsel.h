#pragma once
// "보류자료 검색": the logged-in user's held sales, one row per held line;
// the chosen row gives its hold number. The counter window opens it from its
// hold button when there is nothing to hold.
#include "ui/controls/MasterForms.h"

class FrmSlip_posholdsel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmSlip_posholdsel(QWidget* parent = nullptr);
    // Fills the list (the caller calls it before showing the window).
    void DoReport() { Refresh_Sheet(); }
    void btnUp_Click();
    void btnDown_Click();

protected:
    void ExtraConditions(QStringList& where, MasterValues& values) const override;
};
