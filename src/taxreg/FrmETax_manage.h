#pragma once
// "전자 세금계산서 관리": the invoices issued electronically through the
// tax-invoice hub under the registration number logged in, for a period of
// issue dates, with a subtotal per date; deleting one removes the firm's
// own hub row and makes its invoice unsent again.
#include "detailrpt/DetailFrame.h"

class QLineEdit;

class FrmETax_manage : public DetailFrame {
    Q_OBJECT
public:
    explicit FrmETax_manage(QWidget* parent = nullptr);
    void RecDelete() override;
    QComboBox* cmbAdmission() const { return m_cmbAdmission; }
    QLineEdit* txtCompNo() const { return m_txtCompNo; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void Form_Load() override;

private:
    QComboBox* m_cmbAdmission;
    QLineEdit* m_txtCompNo;
};
