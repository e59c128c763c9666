#pragma once
// "특별단가 등록": one special price of one product, from today, for one
// customer or every customer of a group on the chosen side.
#include "ui/grid/TaskForm.h"

class HCText;
class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class ucFindBox;

class FrmTool_SpecialPrice : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_SpecialPrice(QWidget* parent = nullptr);

    QRadioButton* optSaleBuy(int i) const { return m_side[i]; }
    ucFindBox* fbProd() const { return m_fbProd; }
    ucFindBox* fbCust() const { return m_fbCust; }
    QComboBox* cboGroup() const { return m_cboGroup; }
    HCText* htPrice() const { return m_price; }
    QPushButton* btnSave() const { return m_btnSave; }
    QPushButton* btnList() const { return m_btnList; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    int side() const;
    void btnSave_Click();
    void ProcSave();
    void btnList_Click();

    QRadioButton* m_side[2] = {};
    ucFindBox *m_fbProd = nullptr, *m_fbCust = nullptr;
    QComboBox* m_cboGroup = nullptr;
    HCText* m_price = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton *m_btnSave = nullptr, *m_btnList = nullptr, *m_btnClose = nullptr;
};
