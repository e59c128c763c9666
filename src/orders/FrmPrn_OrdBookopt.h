#pragma once
// "발주서 발행": the purchase order sheet through the report templates
// "발주서.rpt", "발주서_A.rpt" and "발주서_주문개발.rpt".
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class RptReport;

class FrmPrn_OrdBookopt : public TaskForm {
    Q_OBJECT
public:
    explicit FrmPrn_OrdBookopt(QWidget* parent = nullptr);
    ~FrmPrn_OrdBookopt() override;
    void SetOrdNo(long n) { m_ordNo = n; }
    long OrdNo() const { return m_ordNo; }
    // ctrl: Ctrl held, which opens the margin dialog instead.
    void btnPrint_Click(bool ctrl = false);
    // The template file of the chosen layout.
    QString TemplatePath() const;
    QComboBox* cmbPaperStyle() const { return m_cmbPaperStyle; }
    QCheckBox* chkPrnPrice() const { return m_chkPrnPrice; }
    QLineEdit* txtInput(int i) const { return m_txtInput[i]; }
    RptReport& Report() { return *m_report; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QComboBox* m_cmbPaperStyle = nullptr;
    QCheckBox* m_chkPrnPrice = nullptr;
    QLineEdit* m_txtInput[2] = {};
    QPushButton *m_btnPrint = nullptr, *m_btnClose = nullptr;
    RptReport* m_report = nullptr;
    long m_ordNo = 0;
    QString m_focusText;
};
