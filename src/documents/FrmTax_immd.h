#pragma once
// "매출/매입 계산서 임의발행": a tax invoice written by hand, header and free
// lines. The header row is written together with the first line; after that
// each header field and each line cell is saved the moment it is edited.
//
//   FormRegistry::OpenWithInit(kTaxImmd, ModeStart{1});   // sales side
#include "ui/grid/TaskForm.h"
#include "ui/grid/WindowStarts.h"
#include "core/db/SqlValue.h"

class fpSpread;
class HCDate;
class HCText;
class ucFindBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

class FrmTax_immd : public TaskForm {
    Q_OBJECT
public:
    // Line grid columns.
    enum Col : int { cDate = 1, cPName, cUnit, cQnt, cPrice, cAmount, cTax, cSeq, cSumAmount, cSumTax, ColCount = cSumTax };

    explicit FrmTax_immd(QWidget* parent = nullptr);

    // busiMode 0 purchases, 1 sales.
    void InitForm(const ModeStart& s);
    void ClearForm(bool keepCust);
    void btnNew_Click();
    void fbCust_AfterFind(bool succ);
    // Writes one header column of the shown invoice; false when nothing
    // could be written.
    bool UpdateMaster(const QString& column, const SqlValue& value);
    void DispMaster(const QString& code);
    void DispDetail();
    void btnRecDel_Click();
    void btnPrint_Click();
    void btnFind_Click();

    // ---- lines ----
    void AddNewRow();
    void SetTotalFormula();
    void spList_EditMode(int col, int row, int mode, bool changed);
    bool InsertDetail(int row, int& seq);
    bool UpdateDetail(const QString& code, int seq, const QString& column, const QString& value, const QString& oldValue,
                      int col, int row);
    bool CalcAmount(double prevQnt, double prevPrice, double& amount, double& tax, int row);
    int GetLineSeq(int row) const;
    void spList_KeyDown(int* key, int shift);
    void spList_KeyPress(int ascii);
    void spList_LeaveCell(int col, int row, int newCol, int newRow, bool* cancel);

    // 0 purchases, 1 sales: the side shown.
    int Part() const;
    QString Code() const;

    QLabel* lblCode() const { return m_lblCode; }
    ucFindBox* fbCust() const { return m_fbCust; }
    HCDate* hdField0() const { return m_hdField0; }
    HCText* htTaxSn() const { return m_htTaxSn; }
    HCText* htBookNo() const { return m_htBookNo; }
    HCText* htisueNo() const { return m_htisueNo; }
    HCText* htRemark() const { return m_htRemark; }
    QRadioButton* opRecved(int i) const { return m_opRecved[i]; }
    QRadioButton* OptBMode(int i) const { return m_optBMode[i]; }
    QRadioButton* OptVat(int i) const { return m_optVat[i]; }
    QCheckBox* chkFreeTax() const { return m_chkFreeTax; }
    QLabel* pnlTot(int i) const { return m_pnlTot[i]; }
    QWidget* pnlOptCtin2() const { return m_pnlNumbers; }
    fpSpread* spList() const { return m_spList; }
    QPushButton* btnNew() const { return m_btnNew; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    QPushButton* btnFind() const { return m_btnFind; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BuildUi();
    void InitSpread();
    void showNumbers();
    void lblCode_Change();
    void chkFreeTax_Click();
    void OptBMode_Click();
    void hdField0_Change();
    void numberLeft(HCText* box, const char* column);
    // The stored header values back on screen (after a refused save).
    void reloadHeader();
    // The stored line back into its row (after a refused change).
    void reloadLine(int row);
    void refreshTotals();
    // 0 VAT included, 1 VAT separate, 2 no VAT: what the window says for a new line.
    int windowVatMode() const;
    static void splitTotal(double total, int mode, double& amount, double& tax);
    bool productLookup(int row, const QString& text);
    void deleteLine();
    void moveLater(int col, int row);

    QLabel* m_lblCode = nullptr;
    ucFindBox* m_fbCust = nullptr;
    HCDate* m_hdField0 = nullptr;
    HCText *m_htTaxSn = nullptr, *m_htBookNo = nullptr, *m_htisueNo = nullptr, *m_htRemark = nullptr;
    QRadioButton *m_opRecved[2] = {}, *m_optBMode[2] = {}, *m_optVat[2] = {};
    QCheckBox* m_chkFreeTax = nullptr;
    QWidget *m_pnlVat = nullptr, *m_pnlNumbers = nullptr, *m_pnlTop = nullptr;
    QLabel* m_pnlTot[3] = {};
    fpSpread* m_spList = nullptr;
    QPushButton *m_btnNew = nullptr, *m_btnRecDel = nullptr, *m_btnPrint = nullptr, *m_btnFind = nullptr,
                *m_btnClose = nullptr;
    bool m_loading = false;
    bool m_ready = false;
    QString m_sOldText, m_sDefDate, m_sShownDate;
    bool m_bEnter = false, m_bUp = false;
    double m_geom[4] = {0, 0, 0, 0};
};

inline constexpr FormRegistry::InitKey<ModeStart> kTaxImmd{"FrmTax_immd"};
