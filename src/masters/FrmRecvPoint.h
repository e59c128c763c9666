#pragma once
// "포인트": the points of one payment. The caller (the receipt voucher, the
// counter sale) fills the previous points, the points earned and used so
// far and the money received, calls DispLeftPT and shows it modally; after
// it closes, m_bOk tells whether the earned and used points are taken.
#include "ui/grid/TaskForm.h"

class HCText;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmRecvPoint : public TaskForm {
    Q_OBJECT
public:
    explicit FrmRecvPoint(QWidget* parent = nullptr);

    // Remaining = previous + earned - used, shown with the amount decimals.
    void DispLeftPT();
    // "확인 &O": false (the dialog stays) when the points are refused.
    bool btnOK_Click();
    void txtPtPct_Change();

    QLabel* pnlPrev() const { return m_pnlPrev; }
    QLabel* pnlLast() const { return m_pnlLast; }
    HCText* htField(int i) const { return i == 0 ? m_earned : i == 1 ? m_used : nullptr; }
    QLineEdit* txtPtPct() const { return m_txtPtPct; }

    double m_fRecvMoney = 0;
    bool m_bOk = false;
    double m_AddPoint = 0;
    double m_UsePoint = 0;

protected:
    void Form_Load() override;

private:
    QLabel *m_pnlPrev = nullptr, *m_pnlLast = nullptr;
    HCText *m_earned = nullptr, *m_used = nullptr;
    QLineEdit* m_txtPtPct = nullptr;
    QPushButton *m_btnOK = nullptr, *m_btnClose = nullptr;
    bool m_ready = false;
};
