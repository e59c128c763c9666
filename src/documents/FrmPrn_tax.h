#pragma once
// "세금계산서 발행": sales of a period without tax invoice become invoices
// (the unissued list), and the invoices issued in a period are printed
// again, exported for an outside e-invoice service or deleted (the issued
// list, "발행내역(&L)"). One grid holds either list; column 1 marks rows.
#include "ui/grid/TaskForm.h"
#include "ui/grid/WindowStarts.h"
#include "documents/TaxList.h"

#include "core/db/SqlValue.h"

#include <QHash>
#include <QImage>

class fpSpread;
class HCCombo;
class HCTerm;
class HCText;
class ucFindBox;
class PrnTarget;
class SqlTransaction;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

class FrmPrn_tax : public TaskForm {
    Q_OBJECT
    // Callers that know the window only by name (the sales voucher) set the
    // flag before showing it; the shown window then runs the hand-over.
    Q_PROPERTY(bool m_bCalledSub MEMBER m_bCalledSub)
public:
    // Grid columns of both lists.
    enum Col : int {
        cMark = 1, cCCode, cCName, cCompSn, cHp, cEmail, cIssueDate, cSerial, cDealDate, cPName, cUnit, cQnt,
        cPrice, cSupply, cVat, cTotal, cRemark, cE, cETaxNo, cSaleNo, cBlank, cTaxCode, cBook, cIssue, cPNameOnly,
        cPNorm, cGCode, c28, cBillType, ColCount = cBillType
    };
    static constexpr int ETaxCols = 60;

    explicit FrmPrn_tax(QWidget* parent = nullptr);

    // The hand-over of the sales voucher and the manual invoice window.
    void InitForm(const TaxIssueStart& s);
    // What an activation does after a hand-over (lists, marks, prints).
    void Form_Activate();

    bool m_bCalledSub = false;
    int m_iImmdMode = 0;

    // ---- lists ----
    void btnQuery_Click();
    void Refresh_Sheet_NoPrn();
    void Refresh_Sheet_Prn();
    bool SetListLock();
    QString GetSaleCode(int row) const;
    bool IsSaleRow(int row) const;
    int MarkCount() const;
    void SetMark(int row, bool on);
    bool IsMarked(int row) const;
    void chkAllSel_Click();
    void spList_DblClick(int col, int row);
    // A block of rows selected with the mouse flips the mark of each list row in it.
    void spList_BlockSelected(int col, int row, int col2, int row2);
    void spList_KeyDown(int key);
    void spList_TotalEdited(int row);
    void btnExcel_Click();

    // ---- issue, withdrawal, deletion ----
    void ProcTaxList();
    void CancelTaxList();
    void DelTaxList();
    static void ReCalcVAT(int mode, double& supply, double& vat, double& total)
    {
        TaxList::ReCalcVAT(mode, supply, vat, total);
    }

    // ---- the e-invoice export ----
    void InitSheet();
    void PrepareETaxSheet();
    void FillETaxRow(int listRow, int sheetRow);
    // The written file; empty when nothing was written.
    QString ExportETaxSheet();

    // ---- the print run ----
    void btnPrint_Click();
    void btnPrnForm_Click();
    void InputRemark(int row);
    void PrnReport(PrnTarget* target);
    void LoadSealImg();
    // The supplier (the site m_iOCode) for the page header.
    void LoadSupplier();
    // Prints the marked invoices as they stand, without options or preview.
    void PrintMarked();
    // Draws the marked invoices' preview page on the target, as the preview shows it.
    void PreviewMarked(PrnTarget* target);
    void SetPrnFormNext(bool on) { m_bPrnFormNext = on; }

    // ---- controls ----
    HCTerm* hmDate() const { return m_hmDate; }
    HCCombo* hcmbBPlace() const { return m_hcmbBPlace; }
    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbUser() const { return m_fbUser; }
    HCText* htTaxSn() const { return m_htTaxSn; }
    HCText* htBookNo() const { return m_htBookNo; }
    HCText* htisueNo() const { return m_htisueNo; }
    QCheckBox* chk0Skip() const { return m_chk0Skip; }
    QCheckBox* chkAllSel() const { return m_chkAllSel; }
    QCheckBox* chkGroupConst() const { return m_chkGroupConst; }
    QCheckBox* chkRePrn() const { return m_chkRePrn; }
    QRadioButton* optVat(int i) const { return m_optVat[i]; }
    QRadioButton* optPrnType(int i) const { return m_optPrnType[i]; }
    QRadioButton* optVatType(int i) const { return m_optVatType[i]; }
    fpSpread* spList() const { return m_spList; }
    fpSpread* spListE() const { return m_spListE; }
    QPushButton* btnQuery() const { return m_btnQuery; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    QPushButton* btnPrnForm() const { return m_btnPrnForm; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    QPushButton* btnExcel() const { return m_btnExcel; }
    QLabel* lblPeriod() const { return m_lblPeriod; }
    const QImage& picSign() const { return m_picSign; }

    int VatOption() const;
    int PrnTypeOption() const;
    int VatTypeOption() const;

    // ---- the print state ----
    int m_iPaperStyle = 0, m_iPrnSeal = 1, m_iPrnPhone = 0, m_iPrnSerial = 1, m_iPrnBookNo = 1;
    bool m_bFreeTaxForm = false;
    int m_iPrnSupplier = 1, m_iPrnIssueDate = 1, m_iPrnTradeDate = 1, m_iPrnCharge = 0, m_iFontSize = 10;
    QString m_sIssueDate, m_sSealPath, m_sBillType = QStringLiteral("영수"), m_sChargeName;
    int m_iVatMode = 0, m_iOCode = 1, m_iRecved = 1;
    bool m_bETax = false;
    int m_iToPrinter = 0;
    double m_fMarginLeft = 0, m_fMarginTop = 0;
    int m_nPageLines = 5, m_nPageLine = 0, m_nInvLine = 0;
    double m_fSumAmount = 0, m_fSumTax = 0, m_fSumTotal = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    // The handed-over run starts once the window has painted itself, so
    // that its first box opens over the window, not over what lay beneath.
    void ActivateAfterPaint();
    bool m_activateAfterPaint = false;
    void BuildUi();
    void chkRePrn_Click();
    void filterChanged();
    void mark(int row, bool on);
    // The conditions of the unissued list on sale AS s and customer AS c;
    // without byProof the proof kind is left out.
    void SaleConditions(QStringList& where, SqlValues& values, bool byProof = true) const;
    // Lines the list would show but for their proof kind, which is none of
    // the invoice kinds.
    int LinesWithoutInvoiceKind() const;
    static QString TaxFreeExpr();
    void readNumbers(TaxList::Numbers& n) const;
    void showNumbers(const TaxList::Numbers& n);
    void nextNumbers();
    // Stamps the sales lines of a list row; the rows stamped, -1 on failure.
    int stampRow(SqlTransaction& tx, int row, const QString& code);
    // The row's figures as the list showed them before the issue run.
    void restoreShown(int row);
    bool mode2AddsTax();
    // The print run's page drawing.
    void readPrintState();
    void PrnPGHeader(int row);
    void PrnPGDetails(int row, int folded, double qnt, double supply, double tax, double total);
    void PrnPGFooter(int row);
    // The grand total of a copy inside the drawn frame's total-amount box.
    void PrnRPTFooter();
    double CopyOffset(int copy) const;

    HCTerm* m_hmDate = nullptr;
    HCCombo* m_hcmbBPlace = nullptr;
    ucFindBox *m_fbCust = nullptr, *m_fbUser = nullptr;
    HCText *m_htTaxSn = nullptr, *m_htBookNo = nullptr, *m_htisueNo = nullptr;
    QCheckBox *m_chk0Skip = nullptr, *m_chkAllSel = nullptr, *m_chkGroupConst = nullptr, *m_chkRePrn = nullptr;
    QRadioButton *m_optVat[3] = {}, *m_optPrnType[3] = {}, *m_optVatType[5] = {};
    fpSpread *m_spList = nullptr, *m_spListE = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnPrint = nullptr, *m_btnPrnForm = nullptr, *m_btnRecDel = nullptr,
                *m_btnExcel = nullptr, *m_btnClose = nullptr;
    QLabel* m_lblPeriod = nullptr;
    QWidget* m_pnlTop = nullptr;
    QImage m_picSign;
    bool m_bPrnFormNext = false;
    // The conditions of the last unissued list, which the stamps repeat.
    QStringList m_qWhere;
    SqlValues m_qValues;
    bool m_qBySite = false;
    bool m_loading = true;
    bool m_inQuery = false;
    int m_nMarked = 0;
    // The figures each issued row showed before the run recomputed them: a
    // withdrawn issue shows the sales as they are stored again.
    QHash<int, QStringList> m_shownBeforeIssue;
    // The buyer cache of the export.
    QString m_eCompSn;
    QStringList m_eBuyer;
    // The print run's rows.
    QHash<QString, QString> m_office, m_cust;
    double m_geom[4] = {0, 0, 0, 0};
};
