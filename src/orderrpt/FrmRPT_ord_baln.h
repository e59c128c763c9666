#pragma once
// "주문 BALANCE현황": product by product, the current stock against the open
// quantities of purchase and sales orders (B/L = stock + purchase orders -
// sales orders), with two further balances over periods of their own and
// the safety stock; a double click opens the orders by date.
#include "salesrpt/ReportFrame.h"
#include "ui/grid/TaskForm.h"

class HCTerm;
class QCheckBox;
class QComboBox;
class QLineEdit;

// "BL 기간설정": the purchase and sales periods of B/L(1) and B/L(2).
class FrmRPT_ord_baln_sub : public TaskForm {
    Q_OBJECT
public:
    explicit FrmRPT_ord_baln_sub(QWidget* parent = nullptr);
    HCTerm* hmDate(int i) const { return m_term[i]; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnClose() const { return m_close; }
    bool m_bOk = false;
    void GetTerm(QString* fr, QString* to) const;

private:
    HCTerm* m_term[4];
    QString m_fr[4], m_to[4];
    QPushButton *m_ok, *m_close;
};

class FrmRPT_ord_baln : public ReportFrame {
    Q_OBJECT
public:
    enum Col { PCode = 1, PName, PNorm, DelDate, CCode, CName, BuyQ, SaleQ, Stock, BL, BL1, BL2, Bigo, Safe };
    explicit FrmRPT_ord_baln(QWidget* parent = nullptr);
    HCTerm* hmDate2() const { return m_hmSale; }
    QComboBox* cboDateType() const { return m_cboDateType; }
    QLineEdit* txtNorm() const { return m_txtNorm; }
    QCheckBox* chkSubOnly() const { return m_chkSubOnly; }
    QCheckBox* chkHideBL(int i) const { return m_chkHideBL[i]; }
    QCheckBox* chkHideBigo() const { return m_chkHideBigo; }
    QPushButton* btnTerm() const { return m_btnTerm; }
    // The B/L periods: 0 purchases and 1 sales of B/L(1), 2 and 3 of B/L(2).
    QString m_sTermFr[4], m_sTermTo[4];
    void btnTerm_Click();

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    QString PrintCentre() const override { return {}; }
    void OpenCell(int col, int row);

private:
    QString where(const QString& pFr, const QString& pTo, const QString& sFr, const QString& sTo, int dateFlag,
                  SqlValues& v) const;
    void ShowSubOnly(bool on);
    HCTerm* m_hmSale = nullptr;
    QComboBox* m_cboDateType = nullptr;
    QLineEdit* m_txtNorm = nullptr;
    QCheckBox *m_chkSubOnly = nullptr, *m_chkHideBL[2] = {nullptr, nullptr}, *m_chkHideBigo = nullptr;
    QPushButton *m_btnTerm = nullptr, *m_btnHelp = nullptr;
};
