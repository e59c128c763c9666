#pragma once
// The record side of the voucher window FrmSlip_sale: saving a line cell by
// cell with the price chain, deleting lines, the special discounts, the
// edit log, copying lines and receiving at a site, and the small aids of
// the grid. It works on the window's grid through SlipGrid and tells the
// window what to show through SlipView, so a test drives it without a
// window:
//
//   SlipGridRows grid;
//   SlipLines slip(grid);
//   slip.SetBusiMode(1);                       // sales
//   slip.Month = "2026-12"; slip.Day = "16";
//   slip.LoadCustomer("C0000001");
//   slip.AddInputRow();
//   grid.SetText(SlipCol::PCode, 1, "P00001"); grid.SetText(SlipCol::PName, 1, "볼트");
//   grid.SetText(SlipCol::Qnt, 1, "5");
//   QString code;
//   slip.RecSave(code, SlipCol::Qnt, 1, "", "5", 1);   // inserts and posts
//
// Every save, edit and delete is one transaction with its postings
// (modMain_SQL_Trans::SlipPosting): the stored row is read under its lock
// and the posting is the difference between the row as stored and as
// written, so a stale grid never moves a balance or a stock by anything but
// what the table holds; an edit of a row whose quantity, price or amounts
// the table no longer holds is refused and the row shows the stored line.
// A save that finds the server gone says so once and stops. Questions are asked before the transaction; notices
// come after it. Lines of a month up to the closing month are refused for
// add, change and delete.
#include "core/db/ShownRow.h"
#include "core/db/SqlTable.h"
#include "core/db/cMySQL.h"
#include "vouchers/SlipGrid.h"
#include <QHash>
#include <QString>

class SlipBatch;
class SqlTransaction;

// The customer panel values the save reads (DispCustInfo shows them).
struct SlipCustomer {
    QString code, name;
    double saleDC = 0;      // customer.sale_dc, percent
    int priceGrade = 0;     // customer.multypriceno
    int taxMode = 0;        // customer.taxmode
    int saleStop = 0;       // customer.salestop
    double limitBaln = 0;   // customer.limitbaln
    QString receName;       // customer.recename
};

// The customer that stands for the logged-in site at another site, for
// receiving at that site (from ocustlink when the customer is chosen).
struct SlipSiteLink {
    int site = 0;
    QString ccode, cname;
};

// The window's settings, read when it loads (and again when a settings
// window applies a change).
struct SlipSettings {
    // common settings
    int viewOnlyMine = 0;    // "자기전표만보기"
    int specialDC = 1;       // "특별DC사용"
    int allowEditSale = 0;   // "기능제한_전표수정"
    int editLog = 0;         // "전표수정로그기록"
    int batchDC = 0;         // "일괄DC적용방식"
    int priceInput = 0;      // "전표단가입력방식"
    int prodCharge = 0;      // "상품별영업담당자적용"
    double frameMin = 115, frameMax = 700, frameAdd = 15;  // "액자최소", "액자최대", "액자가산"
    // workstation settings
    int firstTradeNotice = 1;  // "첫거래상품알림"
    int prevQnt = 0;           // "전거래수량표시"
    int showProfit = 0;        // "전표에서이익보기"
    int showStock = 1;         // "전표에재고량보기"
    void Load();
};

// What the copy dialog FrmSlip_sale_copy gives back.
struct SlipCopyTarget {
    QString ccode, cname;
    QString date;        // "YYYY-MM-DD"
    int side = 1;        // 0 purchase, 1 sale
    int priceType = 0;   // 0 as is, 1 customer price, 2 base price
    int ocode = 1, scode = 1;
    bool isReturn = false;
};

// What the record side asks of the window; every member does nothing
// unless the window overrides it.
class SlipView {
public:
    virtual ~SlipView() = default;
    virtual void FocusGrid() {}
    // Totals of the customer for a date, with the balance cell unless skipped.
    virtual void DispSumInfo(const QString& sDate, bool bSkipBaln) {}
    // The stock label and the three profit labels.
    virtual void SetStockLabel(const QString& text) {}
    virtual void SetProfitLabel(int index, const QString& text) {}
    // Opens the copy dialog for button nIndex preset as the Part of the
    // copy says; false when the user did not confirm.
    virtual bool AskCopyTarget(int nIndex, const SlipCopyTarget& preset, SlipCopyTarget& chosen) { return false; }
    // Shows the target voucher of a copy (side, month, customer).
    virtual void ShowCopiedLines(const SlipCopyTarget& target) {}
    virtual void ProgressStart(const QString& title, int steps) {}
    virtual void ProgressStep() {}
    virtual void ProgressEnd() {}
    // Whether the customer's balance may grow by delta (the credit limit);
    // asked before a line is stored.
    virtual bool CreditAllows(double delta) { return true; }
};

class SlipLines {
public:
    explicit SlipLines(SlipGrid& grid, SlipView* view = nullptr);

    // ---- window state ----
    // 0 purchases (table buy), 1 sales (table sale).
    void SetBusiMode(int eBusiMode);
    int BusiMode() const { return m_eBusiMode; }
    const QString& Table() const { return m_sTable; }
    QString Month;          // the working month "YYYY-MM" (btnDate)
    QString Day;            // the selected day "DD"
    bool OneDay = true;     // the day view (optListDay(0)), else the month
    int SHouse = 1;         // the warehouse box hcmbSHouse
    SlipCustomer Cust;
    SlipSiteLink Link;
    SlipSettings Settings;
    // Fills Cust from the customer master; false when there is none.
    bool LoadCustomer(const QString& sCCode);

    // ---- grid rows ----
    void AddInputRow();
    QString GetRowSaleNo(int nRow) const;
    QString GetRowDate(int nRow) const;
    int GetRowGaType(int nRow) const;
    // The row number (rowno) of the stored line a row shows, by its code:
    // told by the list that read the line, kept by the saves of this side.
    // A change or delete meets only the line of that number.
    void ShowRowNo(const QString& sCode, const QString& rowNo);
    void ForgetRowNos() { m_rowNos.clear(); }
    QString RowNoOf(const QString& sCode) const { return m_rowNos.value(sCode); }

    // ---- saving a line ----
    // nMode 1 inserts the input line (sCode gets the new code), 2 applies
    // the edit of column nCol to the stored line sCode.
    bool RecSave(QString& sCode, int nCol, int nRow, const QString& sOld, const QString& sNew, int nMode);
    void CalcBoxQty(int nRow);

    // ---- deleting ----
    bool RecDelete(int nRow);
    bool RecDeleteDB(const QString& sCode);

    // ---- discount ----
    // A discount of row nRow over what its line is worth (LineDiscount):
    // told in Korean, true (nothing may be stored).
    bool DiscountRefused(int nRow, double fDC) const;

    // ---- special discount ----
    void SaveSpecialDC(const QString& sDate, double fAmount, const QString& sPCode, const QString& sCCode);

    // ---- copying and receiving at a site ----
    void CopySelectedLines(int nIndex);
    // One line from grid row nRow into side eBusiMode; with a batch the
    // line joins it (stored by the caller) instead of being stored now.
    bool RecCopy(int nRow, const QString& sCCode, const QString& sDate, int eBusiMode, int nOCode, int nSCode,
                 int nPType, double fSaleDC, int nMultiPriceNo, bool bReturn, SlipBatch* batch = nullptr);

    // ---- date of a stored line ----
    // Moves the line to another date under a new code of that date and the
    // logged-in user; false (after its box) when refused or not stored.
    bool MoveLineDate(const QString& sCode, const QString& sNewDate, QString& sNewCode);

    // ---- warehouse of a stored line ----
    bool ChangeLineSHouse(const QString& sCode, int nRow, const QString& sOldSCode, const QString& sNewSCode);

    // ---- line aids ----
    void ClearStockLabel();
    void DispStockInfo(int nRow);
    void ClearProfitLabels(bool bAll);
    void DispLineProfit(int nRow, bool bAll);
    double GetLastSaleQnt(const QString& sCCode, const QString& sPCode);
    double GetDelCarFare(long nCode);
    void AskSpecialDC(const QString& sCCode, const QString& sPCode, int eBusiMode, double fQnt, double& fDC);
    void CalcWeight(int nRow, double& fWeight);
    void CheckFrameSize(int nRow);
    bool IsPaidToday(const QString& sCCode, const QString& sDealDate);
    void LockSaleRow(int nRow);

    // The message of a refused closed month.
    static QString ClosedMonthText();

    // The weight of a plate line from its size "T x W x L" and
    // quantity (special business type 7).
    static double WeightOf(const QString& sNorm, double fQnt);

private:
    bool recSave(QString& sCode, int nCol, int nRow, const QString& sOld, const QString& sNew, int nMode);
    // True once the save in progress found the server gone, or a table
    // another session held past the wait: it goes no further.
    bool stopped() const;
    bool recSaveNew(QString& sCode, int nRow, const QString& d, int g);
    bool recSaveEdit(QString& sCode, int nCol, int nRow, const QString& sOld, const QString& sNew, const QString& d,
                     int g);
    void showStored(int nRow, const SqlRecord& stored);
    void showStoredLine(int nRow, const QString& sCode);
    // What the grid row of a stored line shows of it (customer, product,
    // date, quantity, total), for a change that must meet that line.
    ShownRow shownLine(const QString& sCode) const;
    void afterSave(const QString& d, double balnDelta, bool productNew, const QString& pcode, const QString& title,
                   int nCol, int nRow);
    void WriteSaleLog(SqlTransaction& tx, const SqlRecord& stored, const SqlRecord* changed, int nPart);
    // The closing month read afresh (another workstation may have closed
    // one meanwhile); closedMonth compares a date with the last one read.
    void refreshClosing();
    bool closedMonth(const QString& sDate) const;
    double discountRate(const QString& pcode, bool& factor);
    double discountOf(double s, double r, bool factor, double A, bool specialPriceFound, double* p);
    void saleColumns(int nRow, SqlRecord& rec) const;
    QString personInCharge(const QString& pcode, int nRow, QString* name) const;
    bool copyLine(int nRow, const QString& sCCode, const QString& sDate, int eBusiMode, int nOCode, int nSCode,
                  int nPType, double fSaleDC, int nMultiPriceNo, bool bReturn, SqlRecord& line);
    void focus();

    SlipGrid& m_grid;
    SlipView* m_view;
    int m_eBusiMode = 1;
    QString m_sTable = QStringLiteral("sale");
    QHash<QString, QString> m_rowNos;  // code -> rowno of the line shown
    QString m_closing;
    const cMySQL::ReportScope* m_watch = nullptr;  // the save in progress
    bool m_unknown = false;  // its commit's reply lost, and the look unanswered
};
