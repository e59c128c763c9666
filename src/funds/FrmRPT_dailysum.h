#pragma once
// "일계표": for a period and site the purchases and payments per supplier, the
// sales and receipts per buyer, the other income and expenses of the cash
// book, and twelve figures of cash, bank, payables and receivables. Prints as
// one document through a print grid whose column widths the user sets.
#include "funds/FundsData.h"
#include "salesrpt/ReportFrame.h"

class HCDateAdv;
class QFrame;

class FrmRPT_dailysum : public ReportFrame {
    Q_OBJECT
public:
    enum CustCol { cName = 1, cAmount, cDC, cSep, cCash, cBank, cCard, cNote, cPaid, cOffset, cTotal, cSettled, cCode };
    enum BookCol { bName = 1, bCash, bBank, bCard, bSum };
    explicit FrmRPT_dailysum(QWidget* parent = nullptr);

    fpSpread* spList(int i) const { return m_sp[i]; }
    fpSpread* spPrint() const { return m_spPrint; }
    HCDateAdv* hcDate(int i) const { return m_date[i]; }
    QCheckBox* chkAddVat() const { return m_chkAddVat; }
    QLabel* pnlSum(int i) const { return m_sum[i]; }
    QPushButton* btnSetup() const { return m_btnSetup; }
    QPushButton* btnEasyDate() const { return m_btnEasyDate; }
    QFrame* fraSetup() const { return m_fraSetup; }
    const Funds::DailySheet& Sheet() const { return m_sheet; }
    // The print grid filled from the four lists and the figures.
    void BuildPrintGrid();
    QString PrintCentre() const override;
    // The summary text of the printout (four lines).
    QString SummaryText() const;

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void LoadOwnSettings() override;
    void OpenRow(int row) override;
    void Form_KeyDown(int* key, int shift) override;
    void Form_Unload(int* cancel) override;
    std::optional<QString> PeriodStart() const override;
    QString PeriodEnd() const override;

private:
    void print();
    void exportAll();
    void showSetup(bool on);
    void fillCust(fpSpread* sp, const std::vector<Funds::DailyCust>& rows);
    void fillBook(fpSpread* sp, const std::vector<Funds::DailyCash>& rows);
    fpSpread* m_sp[4] = {nullptr, nullptr, nullptr, nullptr};
    fpSpread* m_spPrint = nullptr;
    HCDateAdv* m_date[2] = {nullptr, nullptr};
    QCheckBox* m_chkAddVat = nullptr;
    QLabel* m_sum[12] = {};
    QPushButton *m_btnSetup = nullptr, *m_btnEasyDate = nullptr, *m_btnInitColWidth = nullptr, *m_btnHideSetup = nullptr;
    QFrame* m_fraSetup = nullptr;
    bool m_ownOnly = false;
    Funds::DailySheet m_sheet;
};
