#pragma once
// "미수금 현황(약식)": partners with the balance posting keeps on the
// customer record, on three tabs by kind (suppliers, buyers, both), with a
// balance threshold, a search field and the total; a receipt (or payment)
// for a partner is taken straight from its balance cell.
#include "salesrpt/ReportFrame.h"

class HCCombo;
class HCLimit;
class HCText;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;

class FrmRPT_baln_Sub : public ReportFrame {
    Q_OBJECT
public:
    enum Col { Code = 1, CompName, Alias, CType, Group, Ceo, Charge, Tel1, Tel2, Hp, Fax, CompSn, Baln, LastTrade, Zip,
               Addr1, Addr2, Status, Item, Email, LoginId, Bigo, Note, TaxMode, Tel3, Tel4, Limit, ColCount = Limit };
    explicit FrmRPT_baln_Sub(QWidget* parent = nullptr);

    // 0 suppliers, 1 buyers, 2 both.
    int Tab() const;
    void SetTab(int i);
    QString TabCaption(int i) const;
    QString RecCount() const;
    // The tab counts (every kind, the site and hidden filters only).
    void DispRecordCount();
    // A double click on a cell: the balance cell takes a receipt or payment.
    void OpenCell(int col, int row);

    QComboBox* cboGroup() const { return m_cboGroup; }
    HCCombo* cmbFindKey() const { return m_cmbFindKey; }
    HCCombo* cmbFindOP() const { return m_cmbFindOP; }
    HCText* htName() const { return m_htName; }
    QCheckBox* chkBalance() const { return m_chkBalance; }
    HCText* htBalance() const { return m_htBalance; }
    QCheckBox* chkFront() const { return m_chkFront; }
    QCheckBox* chkShowHidden() const { return m_chkShowHidden; }
    QCheckBox* chkViewCName() const { return m_chkViewCName; }
    QComboBox* cmbOrderBy() const { return m_cmbOrderBy; }

protected:
    void InitSheet() override;
    void LoadOwnSettings() override;
    SaleRpt::Run FillSheet() override;
    void OpenRow(int row) override;
    QString PrintTitle() const override;
    QString PrintCentre() const override;
    void Form_KeyDown(int* key, int shift) override;

private:
    QString balanceExpr() const;
    void addTotal();
    void btnGroup_Click();

    QTabBar* m_tabs = nullptr;
    QComboBox *m_cboGroup = nullptr, *m_cmbOrderBy = nullptr;
    HCCombo *m_cmbFindKey = nullptr, *m_cmbFindOP = nullptr;
    HCText *m_htName = nullptr, *m_htBalance = nullptr;
    QCheckBox *m_chkBalance = nullptr, *m_chkFront = nullptr, *m_chkShowHidden = nullptr, *m_chkViewCName = nullptr,
              *m_chkAll = nullptr;
    HCLimit* m_hclimit = nullptr;
    QPushButton* m_btnGroup = nullptr;
    QLabel* m_lblRecCount = nullptr;
};
