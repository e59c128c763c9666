#pragma once
// "거래명세표 발행": lists the unissued sales lines of a period (or sample
// issues, stock moves, one statement, or in reissue mode the statements
// issued in the period), per customer with subtotals; the ticked lines are
// numbered and printed as transaction statements.
//
//   auto* f = FrmPrn_sale::OpenFresh();            // closes an open one first
//   f->hmDate()->SetText1(date); f->hmDate()->SetText2(date);
//   f->fbCust()->SetText(name); f->fbCust()->SetCODE(code);
//   f->AutoPrint();                                 // refresh, tick all, print, close
#include "documents/StatementNumbering.h"
#include "documents/StatementPrint.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/WindowStarts.h"

class HCTerm;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class fpSpread;
class ucFindBox;

class FrmPrn_sale : public TaskForm {
    Q_OBJECT
public:
    explicit FrmPrn_sale(QWidget* parent = nullptr);

    // Unloads an open statement window and loads a new one (shown).
    static FrmPrn_sale* OpenFresh();

    // presets of the calling windows
    bool m_bSample = false;
    QString m_sPrnSaleNo;
    int m_iOCODE_o = 0, m_iSCODE_o = 0, m_iOCODE_i = 0, m_iSCODE_i = 0;

    // A voucher window's start: presets, and with a customer (or a stock
    // move) the automatic print of that day's lines.
    void InitForm(const StatementStart& s);

    void Refresh_Sheet();
    void Refresh_SheetRecv();
    void AutoPrint();
    void btnPrint_Click();
    void btnPrnForm_Click();
    void DelDealListNo();
    void InputLineBigo(int row);
    // Select all: ticks or clears every selectable row.
    void SetAllSelected(bool on);
    // A row's tick, with the count and the row colour.
    void SetTick(int row, bool on);
    int SelectedCount() const { return m_count; }
    QString LineTable() const { return m_ctx.lineTable; }
    StmtContext& Context() { return m_ctx; }
    // Shift and Ctrl held on the print button: the next click prints the empty form.
    void SetBlankFormRequest(bool on) { m_bBlankFormReq = on; }

    HCTerm* hmDate() const { return m_date; }
    ucFindBox* fbCust() const { return m_cust; }
    QCheckBox* chkRePrn() const { return m_rePrn; }
    QCheckBox* chkSlipBigo() const { return m_slipBigo; }
    QCheckBox* chkAllSel() const { return m_allSel; }
    QComboBox* cmbSort(int i) const { return m_sort[i]; }
    QLabel* lblCountRec() const { return m_countLabel; }
    QPushButton* btnQuery() const { return m_query; }
    QPushButton* btnPrint() const { return m_print; }
    QPushButton* btnRecDel() const { return m_recDel; }
    QPushButton* btnExcel() const { return m_excel; }
    QPushButton* btnClose() const { return m_close; }
    fpSpread* spList() const { return m_list; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void query();
    void exportList();
    void toggleRow(int row);
    void doubleClick(int col, int row);
    void blockSelected();
    void tickChanged(int row, bool ticked);
    void paintRow(int row, bool ticked);
    void stampVoucher(const QString& code, const QString& shown);
    // Takes back the numbers of a fresh issue that did not print, and the voucher's stamps.
    void takeBack(const StatementNumbering::Stamps& stamped);
    bool visibleNow() const;

    // The window filters every event of the program from its construction on.
    bool m_built = false;
    StmtContext m_ctx;
    int m_count = 0;
    bool m_bBlankFormReq = false;
    bool m_settingAll = false;
    double m_loadRect[4] = {0, 0, 0, 0};

    QFrame* m_top;
    QFrame* m_top2;
    HCTerm* m_date;
    ucFindBox* m_cust;
    QComboBox* m_sort[2];
    QCheckBox* m_rePrn;
    QCheckBox* m_slipBigo;
    QCheckBox* m_allSel;
    QLabel* m_countLabel;
    QPushButton* m_query;
    QPushButton* m_print;
    QPushButton* m_recDel;
    QPushButton* m_excel;
    QPushButton* m_close;
    QPushButton* m_prnForm;
    fpSpread* m_list;
};
