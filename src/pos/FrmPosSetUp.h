#pragma once
// "POS 환경설정": the counter settings of one workstation (terminal number,
// card network and the simulator terminal, receipt copies, bold receipts,
// deleting without a question, the card log) and the default customer of
// counter sales of the logged-in site (options "POS_CCODE_" + site).
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ucFindBox;

class FrmPosSetUp : public TaskForm {
    Q_OBJECT
public:
    explicit FrmPosSetUp(QWidget* parent = nullptr);

    QLineEdit* txtTerminalNo() const { return m_termNo; }
    QRadioButton* optVan(int i) const { return m_van[i]; }
    QLineEdit* htField(int i) const { return m_copies[i]; }
    QCheckBox* chkBold() const { return m_bold; }
    QCheckBox* chkNoQMsg() const { return m_noQ; }
    QCheckBox* chkCRCardLodWrite() const { return m_cardLog; }
    QCheckBox* chkSimulator() const { return m_sim; }
    ucFindBox* fbCust() const { return m_cust; }

    void btnOK_Click();
    void btnCancel_Click() { Hide(); }
    void chkCRCardLodWrite_Click();
    void optVan_Click(int index);

protected:
    void Form_Load() override;

private:
    QLineEdit* m_termNo;
    QRadioButton* m_van[4];
    QLineEdit* m_copies[3];
    QCheckBox *m_bold, *m_noQ, *m_cardLog, *m_sim;
    ucFindBox* m_cust;
    QString m_storedKind, m_storedSim;
};
