#pragma once
// The statement print job and its print context: the values every layout
// reads (presets of the calling window, the print settings of the run, the
// supplier and receiver, the statement's sums, the page and line values),
// the cutting of the ticked list rows into statements and pages, and the
// statement balances.
//
//   StmtContext c;  c.lineTable = "sale";
//   StatementJob job(c, list);
//   job.LoadSettings();
//   job.PrnDealList(nullptr);             // the printer; a preview target draws page 1 only
#include <QHash>
#include <QImage>
#include <QString>

class fpSpread;
class PrnTarget;
struct StmtFooterValues;

using StmtRecord = QHash<QString, QString>;

struct StmtContext {
    // presets of the calling window
    bool sample = false;
    QString prnSaleNo;
    int ocodeI = 0, ocodeO = 0, scodeI = 0, scodeO = 0;
    QString recvSiteName, sendSiteName;
    QString lineTable = QStringLiteral("sale");
    int priceChangePrn = 0;
    int supplierSite = 0;
    StmtRecord supplier, receiver;
    bool receiverLoaded = false;
    int prnTarget = 1;  // 0 drawing the preview, 1 printing
    QImage seal;
    QString sealPath;

    // settings of the run
    int paperStyle = 0, sealPrn = 1;
    double marginL = 0, marginT = 0;  // inches
    int vatIncl = 0, telPrn = 0, misuPrn = 0, lastMisuPrn = 0, recvPrn = 0, dcCalc = 0, qtySumPrn = 0;
    int serialPrn = 1, lineNoPrn = 0, codePrn = 0, issueDatePrn = 1, prevMisuCalc = 0, boxPrn = 0;
    int specSplit = 0, specWidth = 20, supplierPrn = 1, pricePrn = 1, amountPrn = 1, totalPrn = 1;
    int taxBigoPrn = 0, vatIntoSupply = 0, bothCopies = 1, totalPos = 0, misuPrnStmt = 0;
    bool prodBigo = false;
    QString issueDate, accountText, currency = QStringLiteral("￦");

    // job and page
    int linesPerPage = 15, pageLines = 0, lineSeq = 0, pageCount = 1, stmtPage = 1;
    int sheetSlot = 0, sheetSlotMax = 0;
    double slotX = 0, slotY = 0;
    int firstRow = 0, curRow = 0;
    QString lastLineDate;

    // the statement
    QString firstDate, lastDate;
    double sumQty = 0, sumWeight = 0, sumBox = 0, sumPiece = 0, sumAmount = 0, sumTax = 0, sumDC = 0,
           sumTotal = 0, sumRecv = 0;
    double pageAmount = 0, pageTax = 0, pageDC = 0;
    double runAmount = 0, runTax = 0, runDC = 0, runTotal = 0;
    // The receipts row: shown, and the figure it prints (see StatementJob::ReceiptsShown).
    bool recvShown = false;
    double recvFigure = 0;
    QString constName, chargeName, custGroup;
    bool pageRemarkDone = false;  // the remark box of the page is taken

    // the line
    QString lineNo, lineDate, lineCode, lineName, lineSpec, lineUnit, lineQtyText, lineBigo;
    double lineQty = 0, lineWeight = 0, linePrice = 0, lineAmount = 0, lineTax = 0, lineDC = 0, lineTotal = 0;
    double lineEndPrice = 0, lineBox = 0, linePiece = 0;
    int lineGaType = 0;
};

class StatementJob {
public:
    StatementJob(StmtContext& c, fpSpread* list) : ctx(c), sp(list) {}

    // The layouts that this build prints; others are refused before numbering.
    static bool LayoutBuilt(int mode);
    static int LinesPerPage(int mode);
    static bool UsesPreview(int mode);
    // Supply amount and tax of a line (or sums) by the VAT-included and DC options.
    static void SplitVatAmount(double& amount, double& tax, double dc, double total, int vatIncl, int dcCalc);
    // A warehouse as the supplier or receiver of a stock-move statement
    // (its site's name where the registration number stands).
    static StmtRecord WarehouseRecord(int code, const QString& siteName);

    // The settings of the run into the context (also reloads the supplier
    // when the configured site changed).
    void LoadSettings();
    // The supplier record of the context's site; false when there is none.
    bool LoadSupplier();
    // The whole job on the target (null: the printer). False when the
    // printer did not start or the print ended in failure (the user has
    // been told by the engine's box).
    bool PrnDealList(PrnTarget* target);
    // Ends the page and starts the next one (or the next quarter of the sheet).
    void PrnPGBreak(int& row);

    // Balance after and before the statement (receivables printing on).
    void GetDealListBaln(double& balance, double& prevBalance, int row) const;
    // The receipts a statement prints, for the statement whose first list row
    // is row. Where it prints both balances and they differ by its receipts
    // (the balance before is the balance after less the total plus them), the
    // row is shown with those receipts whenever they are not 0, whatever the
    // receipts option says: the page adds up for its reader. Otherwise the
    // option decides, with the statement's receipts (0 included).
    void ReceiptsShown(int row, bool& shown, double& figure) const;
    // "[잔량]name:qty,..." of the statement's provisional sales; empty for none.
    QString PrnLeftVirtualSale(const QString& dealListNo) const;
    // Receipts of the statement's customer from its first line to the next sale.
    double GetDealListRecv() const;
    // The earlier price of the product to the customer; text "(+)500", "첫거래"...
    double GetPrevSalePrice(const QString& date, const QString& ccode, const QString& pcode, QString& text) const;

    QString Cell(int col, int row) const;
    StmtContext& ctx;
    fpSpread* sp;

private:
    void statementStart(int row);
    void loadReceiver(int row);
    void PrnPGHeader(int& row);
    void PrnPGDetails(int& row);
    void PrnPGFooter(int row);
    void PrnRPTFooter(int row);
    void ClearRunTotals();
    // The receipts the balance before adds back: those of the statement's number, else sumRecv.
    double balanceReceipts(const QString& dealListNo) const;
    void footerExtras(StmtFooterValues& v) const;
    void nextSlot();
    bool m_preview = false;
};
