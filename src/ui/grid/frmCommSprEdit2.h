#pragma once
// The customer-group editor that also picks: names and the waybill
// exclusion flag "송장제외" (print_ox); the picked code goes to the caller's
// property "g_iGCode" (0 = nothing picked).
#include "ui/grid/CommSprEdit.h"

class frmCommSprEdit2 : public CommSprEditBase {
    Q_OBJECT
public:
    frmCommSprEdit2();
    // Stores the caller and the table and loads the list at once; exactly one
    // row is picked at once and the window closes.
    void SetFormMode(QWidget* Frm, const QString& sTitle, const QString& sTblName, const QString& sFld_Code,
                     const QString& sFld_Name, const QString& sFilter);
    void PickCode();

protected:
    void afterLoad() override;
    void gridClick(int col, int row) override;
    void gridEnter() override;

private:
    QPointer<QWidget> m_frmCaller;
};
