#pragma once
// "입금현황" / "출금현황": the receipts (mode 1) or payments (mode 0) of a
// period, one line per voucher, with subtotals per customer or day and the
// grand total; a listed voucher opens in its own window and its line,
// subtotal and total follow the edit without a new query.
#include "salesrpt/ReportFrame.h"

class QComboBox;
class QPushButton;

class FrmRPT_recv_cust : public ReportFrame {
    Q_OBJECT
public:
    enum Col {
        Project = 4, Person, Kind, Memo, Instal, Amount, Dc, Sum, Fee, SavePt, UsePt, Bigo, Proof, RowKey, KindCode,
        ColCount = KindCode
    };
    explicit FrmRPT_recv_cust(QWidget* parent = nullptr);

    int CodeCol() const { return m_cCode; }
    int NameCol() const { return m_cName; }
    int DateCol() const { return m_cDate; }
    QComboBox* cboType() const { return m_cboType; }
    QComboBox* cboSubcode() const { return m_cboSubcode; }
    QPushButton* btnRecEdit() const { return m_btnRecEdit; }
    // Opens the voucher of the active row and brings its line, subtotal and
    // total up to date after the voucher window closed.
    void btnRecEdit_Click();

protected:
    void InitSheet() override;
    void LoadOwnSettings() override;
    void ModeChanged() override;
    SaleRpt::Run FillSheet() override;
    void OpenRow(int row) override;
    QString PrintCentre() const override;

private:
    void fillSubcodes();
    void setLayout(int sort);
    void fillRow(int row, const SqlRow& r, const QHash<int, QString>& projects, bool projectNames);

    int m_cCode = 1, m_cName = 2, m_cDate = 3;
    QComboBox *m_cboType = nullptr, *m_cboSubcode = nullptr;
    QPushButton* m_btnRecEdit = nullptr;
    bool m_skipSub = false;
};
