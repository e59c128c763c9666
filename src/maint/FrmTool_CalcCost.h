#pragma once
// "매출원가 계산": the common setting of the stock valuation method, and the
// recalculation of the cost of sales (quantity times the site's purchase
// price) and of production runs' unit costs. Lines and runs of closed
// months are left as they were closed.
#include "ui/grid/TaskForm.h"

class HCTerm;
class QCheckBox;
class QComboBox;
class QPushButton;

class FrmTool_CalcCost : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_CalcCost(QWidget* parent = nullptr);

    QComboBox* cboCalcType = nullptr;
    QComboBox* cboCalcTypeSub = nullptr;
    QCheckBox* chkAddVat = nullptr;
    HCTerm* hmDate = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnMakeCost = nullptr;
    QPushButton* btnClose = nullptr;

    // The start action without any box while the window is not visible;
    // the dates are accepted and not used.
    Q_INVOKABLE void AutoCalc(const QString& sDate1, const QString& sDate2);

    void cboCalcType_Click();
    void cboCalcTypeSub_Click();
    void chkAddVat_Click();
    void btnStart_Click();
    void btnMakeCost_Click();

    // First date that may still change: the day after the closing month,
    // empty when nothing is closed.
    static QString FirstOpenDate();

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;

private:
    void ProcCalc_BASE();
    bool m_loading = false;
};
