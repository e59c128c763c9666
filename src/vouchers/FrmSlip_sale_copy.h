#pragma once
// "거래복사 설정": where ticked voucher lines are copied to (date, customer,
// site, warehouse, purchase or sale, price handling), or received at a
// linked site. It writes nothing itself; the voucher reads its choices.
#include "ui/grid/TaskForm.h"
#include "vouchers/SlipLines.h"

class HCCombo;
class HCDateAdv;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ucFindBox;

class FrmSlip_sale_copy : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_sale_copy(QWidget* parent = nullptr);

    void InitForm(int busiMode, const QString& defccode, const QString& defcname, int ocode, int sCode);
    // The receipt at a linked site: only the date and the warehouse are chosen.
    void SetSiteReceipt();
    bool isOK() const { return m_isOK; }
    // What was chosen (valid when isOK).
    const SlipCopyTarget& Target() const { return m_target; }

    void btnOK_Click(bool asReturn);

    HCDateAdv* hcDate() const { return m_hcDate; }
    ucFindBox* fbCust() const { return m_fbCust; }
    HCCombo* hcmbBPlace() const { return m_hcmbBPlace; }
    HCCombo* hcmbSHouse() const { return m_hcmbSHouse; }
    QRadioButton* optSType(int i) const { return m_optSType[i]; }
    QRadioButton* optPType(int i) const { return m_optPType[i]; }

protected:
    void Form_Load() override;

private:
    void setFilter(int kind, int site);
    HCDateAdv* m_hcDate = nullptr;
    ucFindBox* m_fbCust = nullptr;
    HCCombo *m_hcmbBPlace = nullptr, *m_hcmbSHouse = nullptr;
    QRadioButton* m_optSType[2] = {nullptr, nullptr};
    QRadioButton* m_optPType[3] = {nullptr, nullptr, nullptr};
    QGroupBox *m_frameSType = nullptr, *m_framePType = nullptr;
    QLabel* m_lblDate = nullptr;
    QPushButton *m_btnOK = nullptr, *m_btnReturn = nullptr, *m_btnCancel = nullptr;
    SlipCopyTarget m_target;
    int m_sType = 0;
    bool m_isOK = false, m_ready = false;
};
