#pragma once
// "주문서 검색(발주)" / "주문서 검색(수주)": the lines of the site's orders
// of one kind, filtered by period, customer or person in charge, product,
// channel, processing state, delivery state and memo, with a subtotal per
// order; the chosen order opens in the order window.
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class HCTerm;
class fpSpread;
class ucFindBox;

class FrmSlip_ordsel : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_ordsel(QWidget* parent = nullptr);

    int m_eBusiMode = 1;
    long Result() const { return m_result; }
    void DoReport(int busiMode, const QString& CCode, const QString& CName, int iTerm);
    void Refresh_Sheet();
    void ApplyHideSubTot();
    long GetSelOrdNo() const;
    void btnSel_Click();
    void btnPrint_Click();
    void btnExcel_Click();

    fpSpread* spList() const { return m_spList; }
    HCTerm* hmDate() const { return m_hmDate; }
    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbProd() const { return m_fbProd; }
    ucFindBox* fbUser() const { return m_fbUser; }
    QComboBox* cboDateType() const { return m_cboDateType; }
    QComboBox* cboField(int i) const { return m_cboField[i]; }
    QCheckBox* chkDelState(int i) const { return m_chkDelState[i]; }
    QCheckBox* chkAll() const { return m_chkAll; }
    QCheckBox* chkHideSubTot() const { return m_chkHideSubTot; }
    QLineEdit* txtMemo() const { return m_txtMemo; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void InitSpread();
    fpSpread* m_spList = nullptr;
    HCTerm* m_hmDate = nullptr;
    ucFindBox *m_fbCust = nullptr, *m_fbUser = nullptr, *m_fbProd = nullptr;
    QComboBox *m_cboDateType = nullptr, *m_cboField[2] = {};
    QLineEdit* m_txtMemo = nullptr;
    QCheckBox* m_chkDelState[5] = {};
    QCheckBox *m_chkAll = nullptr, *m_chkHideSubTot = nullptr;
    QPushButton *m_btnFind = nullptr, *m_btnSel = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr,
                *m_btnClose = nullptr;
    long m_result = 0;
    FormKit::Place m_place;
    bool m_allSkip = false, m_boxSkip = false;
};
