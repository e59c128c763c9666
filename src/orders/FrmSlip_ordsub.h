/*
 * Declares the delivery dialog, which holds a single order line at a time and hands its outcome
 * back through public fields rather than a return value. DispRec sets the line, the two handlers
 * work on it, and syncEnabled keeps the controls in step.
 */
#pragma once
// "납품처리": one processing of an order line (OrderDelivery does the
// writing). The order window loads it, calls DispRec and SetBusiMode, shows
// it modally and reads Result, m_nNewSubCode and m_fDelQnt.
#include "orders/OrderDelivery.h"
#include "ui/grid/TaskForm.h"

// The controls are held as pointers, so their names are enough here; DeliveryLine is a value
// member and needs its full header.
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class HCCombo;
class HCDate;
class HCText;

class FrmSlip_ordsub : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_ordsub(QWidget* parent = nullptr);

    void DispRec(long nOrdNo, long nOrdSeq, long nGcode);
    // Call it after loading, which sets the mode back to 1.
    void SetBusiMode(int mode);
    int busiMode() const { return m_busiMode; }

    // Empty after loading and after the close button; filled only by a successful delivery.
    QString Result;
    double m_fDelQnt = 0;
    int m_nNewSubCode = 0;

    void btnOK_Click();
    void hcTxtDelQnt_LostFocus();

    // Controls, for the tests.
    HCDate* hdDeal() const { return m_hdDeal; }
    HCText* hcTxtDelQnt() const { return m_hcTxtDelQnt; }
    QLabel* lblRemaind() const { return m_lblRemaind; }
    HCDate* hdDelay() const { return m_hdDelay; }
    QRadioButton* optDelType(int i) const { return m_optDelType[i]; }
    QRadioButton* optEndType(int i) const { return m_optEndType[i]; }
    QGroupBox* fraEnd() const { return m_fraEnd; }
    QCheckBox* chkLinkSale() const { return m_chkLinkSale; }
    QCheckBox* chkShipping() const { return m_chkShipping; }
    HCCombo* hcmbSHouse() const { return m_hcmbSHouse; }
    HCDate* hdSale() const { return m_hdSale; }
    QLabel* lblInfo(int i) const { return m_info[i]; }
    const DeliveryLine& Line() const { return m_line; }

protected:
    void Form_Load() override;

private:
    void ClearFields();
    void syncEnabled();
    // The widgets belong to their Qt parents, so the form never deletes them itself.
    QLabel* m_info[9] = {};
    HCDate *m_hdDeal = nullptr, *m_hdDelay = nullptr, *m_hdSale = nullptr;
    HCText* m_hcTxtDelQnt = nullptr;
    QLabel *m_lblRemaind = nullptr, *m_lblSaleDate = nullptr;
    QRadioButton* m_optDelType[2] = {};
    QRadioButton* m_optEndType[4] = {};
    QGroupBox *m_fraEnd = nullptr, *m_fraSale = nullptr;
    QCheckBox *m_chkLinkSale = nullptr, *m_chkShipping = nullptr;
    HCCombo* m_hcmbSHouse = nullptr;
    QPushButton *m_btnOK = nullptr, *m_btnClose = nullptr;
    // Quantity checks use this copy, taken when DispRec ran.
    DeliveryLine m_line;
    int m_busiMode = 1;
    // While true, the quantity and enabling handlers return at once.
    bool m_loading = false;
};
