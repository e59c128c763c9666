#pragma once
// "신용카드/현금영수증 결제취소": cancels an earlier card or cash-receipt
// approval at the network by its approval number and prints the cancel
// receipt. A cancelled card payment whose receipt row is still in the books
// is offered for reversal, so that the sale does not stay counted as paid.
// The POS window shows it modally.
#include "core/db/SqlTable.h"
#include "ui/grid/TaskForm.h"

class HCDate;
class HCText;
class QComboBox;
class QPushButton;
class QRadioButton;
class SSPanel;

class FrmSlip_posCardCCL : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_posCardCCL(QWidget* parent = nullptr);

    void btnOK_Click();
    void btnClose_Click();
    void Option1_Click(int index);
    void htField_LostFocus(int index);
    void Print_Receipt();

    HCText* htField(int i) const { return m_fields[i]; }
    HCDate* hcDate() const { return m_date; }
    QComboBox* cmbCardDiv() const { return m_cardDiv; }
    QRadioButton* Option1(int i) const { return m_kind[i]; }
    SSPanel* pnlLabel(int i) const { return m_labels[i]; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnClose() const { return m_close; }
    const QString& CardData() const { return m_sCardData; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool isCard() const;
    void offerReceiptReversal();
    HCText* m_fields[4] = {};
    HCDate* m_date;
    QComboBox* m_cardDiv;
    QRadioButton* m_kind[2];
    SSPanel* m_labels[7];
    QPushButton* m_ok;
    QPushButton* m_close;
    QString m_sCardData;
    QString m_termNo;
    SqlRecord m_office;
    bool m_hasOffice = false;
    bool m_cardEdited = false;
};
