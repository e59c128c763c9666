#pragma once
// "어음 현황": the notes and cheques the firm issued or received, by maturity,
// trade or issue date, with their state and, for a received note passed on,
// to whom and when. Reads only.
#include "salesrpt/ReportFrame.h"

class QRadioButton;

class FrmRPT_billnote : public ReportFrame {
    Q_OBJECT
public:
    enum Col { cDeal = 1, cExpire, cIssue, cCode, cAmount, cState, cCust, cBank, cPublisher, cBacksign, cBigo };
    explicit FrmRPT_billnote(QWidget* parent = nullptr);
    QRadioButton* optGubun(int i) const { return m_opt[i]; }
    QComboBox* cboType() const { return m_cboType; }
    QComboBox* cboStatus() const { return m_cboStatus; }
    QComboBox* cboDateType() const { return m_cboDateType; }
    HCText* htNoteNo() const { return m_htNoteNo; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void LoadOwnSettings() override;
    QString PrintCentre() const override;

private:
    void numberChanged();
    QRadioButton* m_opt[2] = {nullptr, nullptr};
    QComboBox *m_cboType = nullptr, *m_cboStatus = nullptr, *m_cboDateType = nullptr;
    HCText* m_htNoteNo = nullptr;
};
