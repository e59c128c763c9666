#pragma once
// "매출전표 수정/삭제 내역": the voucher edit log, each edit as its line before
// and after, deletions in red, the changed cells in blue. Every log row is
// listed (courier and market joined loosely); the purge up to a date takes
// its own right, spares rows logged after the listing and leaves a trace.
#include "detailrpt/DetailFrame.h"

class QButtonGroup;
class QCheckBox;
class QLabel;

namespace DetailRpt {
struct EditLogArgs {
    QString from, to;
    int site = 0;          // 0 every site
    QString pcode, regucode;
    int group = 0, market = 0;
    int branch = 0;        // 0 edits and deletions, 1 edits, 2 deletions
    int bmode = 1;         // 1 sale, 0 purchase
    bool hideBefore = false;
};
QString EditLogSql(const EditLogArgs& a, SqlValues& v);
// The columns of the list (SaleRpt::Design).
std::vector<SaleRpt::Column> EditLogColumns();
// Fills a grid designed with EditLogColumns from the rows of EditLogSql, in
// one pass: deletions in red, and in blue the cells an edit changed (the
// after row under its before row); the active cell on the remembered row.
SaleRpt::Run FillEditLog(fpSpread* sp, const SqlResult& rows, int rememberedRow = 0);
// Deletes the entries logged on or before the day (of one site, 0 every
// site) whose number is at most upTo; rows deleted, -1 on failure.
long long PurgeSaleLog(const QDate& day, int site, long long upTo);
}

class FrmRPT_sale_editlog : public DetailFrame {
    Q_OBJECT
public:
    explicit FrmRPT_sale_editlog(QWidget* parent = nullptr);
    void RecDelete() override;
    DetailRpt::EditLogArgs Args() const;
    QComboBox* cmbCustGroup() const { return m_cmbCustGroup; }
    QComboBox* cmbMarket() const { return m_cmbMarket; }
    QComboBox* cmbBranch() const { return m_cmbBranch; }
    QButtonGroup* opBMode() const { return m_opBMode; }
    QCheckBox* chkHiddenEdit() const { return m_chkHiddenEdit; }
    QLabel* lblCnt() const { return m_lblCnt; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    QString PrintCentre() const override;
    void Form_Load() override;

private:
    QComboBox *m_cmbCustGroup = nullptr, *m_cmbMarket = nullptr, *m_cmbBranch = nullptr;
    QButtonGroup* m_opBMode = nullptr;
    QCheckBox* m_chkHiddenEdit = nullptr;
    QLabel* m_lblCnt = nullptr;
    long long m_upTo = 0;  // the largest log number when the list was read
};
