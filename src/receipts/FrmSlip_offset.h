#pragma once
// "매입매출 상계처리": settles a customer's receivable against its payable
// with a payment and a receipt of fund kind 7 of the same amount and date.
// Modal; SetFormMode(1, customer) starts a new offset, SetFormMode(2, the
// payment row's code) edits one.
#include "receipts/RecvStore.h"
#include "ui/grid/TaskForm.h"

class HCDate;
class HCText;
class QCheckBox;
class QLabel;
class QPushButton;
class ucFindBox;

class FrmSlip_offset : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_offset(QWidget* parent = nullptr);

    Q_INVOKABLE void SetFormMode(int SaveMode, const QString& param);
    void DispCustInfo(const QString& code);
    void DispBaln();
    // "저장 F2": true when saved.
    bool btnSave_Click();
    void btnListRecv_Click();

    int FormMode() const { return m_mode; }
    HCDate* hdField(int i) const { return i == 0 ? m_date : nullptr; }
    HCText* htField(int i) const { return i == 0 ? m_remark : i == 2 ? m_amount : i == 13 ? m_memo : nullptr; }
    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbUser() const { return m_fbUser; }
    QLabel* pnlBaln(int i) const { return m_baln[i]; }
    QCheckBox* chkContinueAdd() const { return m_chkContinue; }
    QPushButton* btnNewRecv() const { return m_btnNew; }
    QPushButton* btnListRecv() const { return m_btnList; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void ClearSlip();
    void DispRec(long payCode);
    double Baln(int i) const;
    void SetBaln(int i, double v);

    int m_mode = 0, m_part = -1;
    RecvStore::Offset m_edit;  // the offset being edited as stored
    QString m_balnDate;
    bool m_ready = false;
    HCDate* m_date = nullptr;
    HCText *m_remark = nullptr, *m_amount = nullptr, *m_memo = nullptr;
    ucFindBox *m_fbCust = nullptr, *m_fbUser = nullptr;
    QLabel* m_baln[3] = {};
    QCheckBox* m_chkContinue = nullptr;
    QPushButton *m_btnSave = nullptr, *m_btnNew = nullptr, *m_btnList = nullptr, *m_btnCalc = nullptr,
                *m_btnClose = nullptr;
};
