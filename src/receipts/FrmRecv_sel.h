#pragma once
// "입금 검색" / "출금 검색" / "상계처리 검색": the receipts, payments or
// offsets of the login site for a period and customer. It hands the chosen
// row's code to its opener and deletes rows with everything they posted.
#include "ui/controls/MasterForms.h"

class HCTerm;
class ucFindBox;

class FrmRecv_sel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmRecv_sel(QWidget* parent = nullptr);

    long FindRecords(int eBMode, const QString& sFromDate, const QString& sToDate, const QString& sCCode,
                     const QString& sCName, bool bOffSetOnly);
    // The chosen code; -1 when the window was closed without a choice.
    long ResultCode() const;
    // "삭제 F4": the row under the cursor; true when it was deleted.
    bool RecDelete();

    HCTerm* hmDate() const { return m_hmDate; }
    ucFindBox* fbCust() const { return m_fbCust; }
    QPushButton* btnRecDel() const { return m_btnDel; }
    QPushButton* btnQuery() const { return m_btnQuery; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    QString QuerySql(MasterValues& values) override;

private:
    int m_eBMode = 1;
    bool m_offsetOnly = false;
    HCTerm* m_hmDate = nullptr;
    ucFindBox* m_fbCust = nullptr;
    QPushButton *m_btnDel = nullptr, *m_btnQuery = nullptr;
};
