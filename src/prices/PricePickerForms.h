#pragma once
// The two pickers the price chain opens while a voucher line is priced:
// "다중단가 선택" (the numbered prices of a product with their names) and
// "단가 변동표" (the customer's past prices of a product, also shown from the
// voucher to look at only).
#include "ui/grid/TaskForm.h"

class HCTerm;
class QCheckBox;
class QLabel;
class QPushButton;
class fpSpread;

class FrmProd_MPriceSel : public TaskForm {
    Q_OBJECT
public:
    explicit FrmProd_MPriceSel(QWidget* parent = nullptr);
    // Rows for every price number of the side; the cursor on midx. 0: the
    // side has no numbered prices (the window is not shown).
    Q_INVOKABLE long FindRecords(long midx, const QString& pcode, long busiMode);
    double Result() const { return m_fResult; }
    fpSpread* spList() const { return m_spList; }
    QLabel* lblPrice() const { return m_lblPrice; }
    void btnSel_Click();

signals:
    void Chosen(double price);

protected:
    void Form_Load() override;

private:
    void Refresh_Sheet();
    fpSpread* m_spList = nullptr;
    QLabel *m_lblPName = nullptr, *m_lblPrice = nullptr;
    QPushButton *m_btnSel = nullptr, *m_btnClose = nullptr;
    double m_fResult = 0, m_fBasePrice = 0;
    QString m_sPCode;
    long m_eBusiMode = 0;
};

class FrmSPrice_list : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSPrice_list(QWidget* parent = nullptr);
    // The customer's lines of the product on the side; FormMode 1 views
    // only. Returns the rows listed; with one row its price is the result.
    Q_INVOKABLE long FindRecords(const QString& ccode, const QString& pcode, int busiMode, int formMode);
    double Result() const { return m_fResult; }
    void Refresh_Sheet();
    void btnSel_Click();
    fpSpread* spList() const { return m_spList; }
    HCTerm* htDate() const { return m_htDate; }
    QCheckBox* chkOnlyCngView() const { return m_chkOnly; }
    QPushButton* btnSel() const { return m_btnSel; }

signals:
    void Chosen(double price);

protected:
    void Form_Load() override;

private:
    fpSpread* m_spList = nullptr;
    HCTerm* m_htDate = nullptr;
    QCheckBox* m_chkOnly = nullptr;
    QLabel *m_lblPName = nullptr, *m_lblPrice = nullptr;
    QPushButton *m_btnSel = nullptr, *m_btnClose = nullptr, *m_btnQuery = nullptr;
    QString m_sSlipTable = QStringLiteral("sale"), m_sCCode, m_sPCode;
    int m_nFormMode = 0;
    double m_fResult = 0;
    bool m_ready = false;
};

class FrmProd_MPriceName : public TaskForm {
    Q_OBJECT
public:
    explicit FrmProd_MPriceName(QWidget* parent = nullptr);
    fpSpread* spList() const { return m_spList; }
    QCheckBox* chkEditLock() const { return m_chkEditLock; }
    void LoadNames();
    void spList_EditMode(int col, int row, int mode, bool changeMade);

protected:
    void Form_Load() override;

private:
    fpSpread* m_spList = nullptr;
    QCheckBox* m_chkEditLock = nullptr;
    QPushButton* m_btnClose = nullptr;
    QString m_sOldText;
    int m_rows = 9;
    bool m_ready = false;
};

namespace PricePickerForms {
// Registers the three windows and hands the two pickers to the price chain.
void Register();
}
