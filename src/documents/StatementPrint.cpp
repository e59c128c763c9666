/*
 * Prints or previews the ticked rows of the list as statements, one per run of rows with the same
 * column 3. PrnDealList walks the rows and calls, for each statement, statementStart for the
 * receiver and the totals, then header, details and footer, which fill ctx and hand over to the
 * layout chosen by paperStyle. The layouts draw from ctx, so values must be set before the layout
 * call and cleared after it. Line figures add up to page sums in PrnPGDetails, and PrnPGFooter
 * moves these into the running sums. LoadSettings has to fill ctx before a job starts.
 */
#include "documents/StatementPrint.h"
#include "core/util/Clock.h"

#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "core/util/modVerifyRule.h"
#include "documents/StatementLayouts.h"
#include "documents/StatementList.h"
#include "documents/StatementNumbering.h"
#include "print/modVBPrint.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modMainLook.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {
using namespace StmtCol;

QString cfg(const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), key, def);
}
int cfgNum(const QString& key, const QString& def) { return int(VbVal(cfg(key, def))); }

QString shared(const QString& key)
{
    return VbSettings::GetSetting(QStringLiteral("노르할공통"), QStringLiteral("양식인쇄"), key);
}

// Keeps the first row as a map from field name to text. A failed query and a query without rows
// both give an empty record, which is what the callers test for.
StmtRecord readRecord(const QString& sql, const SqlValues& v)
{
    StmtRecord rec;
    const SqlResult r = modMySQL_Func::Query(sql, v);
    if (r.RowCount() < 1 || !r.Records())
        return rec;
    const Recordset* rs = r.Records();
    for (int c = 0; c < rs->FieldCount(); ++c)
        rec.insert(rs->FieldName(c), rs->Value(0, c));
    // The layouts print the party's registration number in the one printed form.
    if (rec.contains(QStringLiteral("compsn")))
        rec.insert(QStringLiteral("compsn"), modVerifyRule::FormatBizNo(rec.value(QStringLiteral("compsn"))));
    return rec;
}
}

// The aliases give a storehouse row the field names of a customer row, so layouts can print either
// as receiver. The site name takes the place of the registration number, and fields a warehouse
// lacks hold one blank.
StmtRecord StatementJob::WarehouseRecord(int code, const QString& siteName)
{
    return readRecord(QStringLiteral("SELECT code, telno AS telno1, fax, hpno, ? AS compsn, name AS compname, "
                                     "' ' AS ceoname, addr1, addr2, ' ' AS status, ' ' AS item "
                                     "FROM storehouse WHERE code = ?"),
                      {siteName, (long long)code});
}

namespace {
// Receivable and receipt rows carry such a key in column 3 instead of a statement number. It must
// not be looked up as a deallistno, so callers pass an empty number in its place.
bool groupKey(const QString& key)
{
    return key.startsWith(QStringLiteral("미수-")) || key.startsWith(QStringLiteral("입금-"));
}

QString plainNumber(double v)
{
    if (v == std::trunc(v))
        return QString::number((long long)v);
    return QString::number(v, 'g', 15);
}
}

bool StatementJob::LayoutBuilt(int mode) { return StmtLayoutOf(mode) != nullptr; }

// The result is a divisor in statementStart and must stay above zero. PrnDealList breaks the page
// when this many lines are on it, so 9999 in practice means one unbroken run; an unlisted mode
// gets 15.
int StatementJob::LinesPerPage(int mode)
{
    switch (mode) {
    case 0: case 1: case 15: case 22: return 15;
    case 10: return 7;
    case 16: return 14;
    case 23: case 5: case 26: return 12;
    case 2: case 3: case 18: case 19: case 20: case 21: return 42;
    case 7: case 8: case 11: return 21;
    case 27: return 30;
    case 4: case 12: return 27;
    case 6: case 25: return 10;
    case 14: return 46;
    case 24: return 18;
    case 9: case 13: return 9999;
    case 17: return 20;
    default: return 15;
    }
}

bool StatementJob::UsesPreview(int mode)
{
    static const int modes[] = {0, 1, 2, 3, 7, 8, 9, 10, 11, 13, 15, 16, 18, 19, 20, 21, 26};
    for (int m : modes)
        if (m == mode)
            return true;
    return false;
}

// Changes amount and tax in place so that they fit the discount and the VAT setting. The tax is
// the total less the rounded amount, never rounded by itself, so the two add up to the total
// again: 1000 gives 909 and 91.
void StatementJob::SplitVatAmount(double& amount, double& tax, double dc, double total, int vatIncl, int dcCalc)
{
    auto whole = [](double x) { return modMath::RoundNum(x, 0); };
    if (vatIncl == 0) {
        // With VAT kept apart, a line changes only if its discount is to be spread. Amount 10000,
        // tax 1000, discount 1100 and total 9900 become 9000 and 900; a line without tax just
        // takes the total as its amount.
        if (dc == 0 || dcCalc == 1)
            return;
        if (tax == 0) {
            amount = total;
            tax = 0;
            return;
        }
        amount = whole(total / 1.1);
        tax = total - amount;
        return;
    }
    // With VAT included, a line that has its tax already is left as it is unless a discount must
    // be spread. A line without tax is split: 11000 becomes 10000 and 1000.
    if (tax != 0 && (dc == 0 || dcCalc == 1))
        return;
    // When discounts are shown separately, the split works on the sum before discount: total 10500
    // with discount 500 is split as 11000.
    const double t = dcCalc == 1 ? total + dc : total;
    amount = whole(t / 1.1);
    tax = t - amount;
}

QString StatementJob::Cell(int col, int row) const { return sp->GetText(col, row); }

bool StatementJob::LoadSupplier()
{
    ctx.supplier = readRecord(QStringLiteral("SELECT * FROM office WHERE code = ?"), {(long long)ctx.supplierSite});
    return !ctx.supplier.isEmpty();
}

void StatementJob::LoadSettings()
{
    StmtContext& c = ctx;
    c.paperStyle = cfgNum(QStringLiteral("거래명세표_양식종류"), QStringLiteral("0"));
    const QString seal = cfg(QStringLiteral("거래명세표_공급자도장경로"), {});
    // The image is read from disk when the path has changed, not at each call. An empty path
    // removes the seal.
    if (seal != c.sealPath) {
        c.sealPath = seal;
        if (seal.isEmpty())
            c.seal = QImage();
        else if (QFileInfo(seal).isFile()) {
            QImage img(seal);
            if (img.isNull())
                modMsgBox::MsgInfo(QStringLiteral("도장 그림을 읽을 수 없습니다.\r\n") + seal);
            else
                c.seal = img;
        }
    }
    c.sealPrn = cfgNum(QStringLiteral("거래명세표_도장인쇄"), QStringLiteral("1"));
    // The margins are divided by 2.54 here, and PrnDealList multiplies them by 2.54 again for mode
    // 26, which thus gets the figure as it was entered.
    c.marginL = VbVal(cfg(QStringLiteral("거래명세표_Margin_L"), QStringLiteral("0"))) / 2.54;
    c.marginT = VbVal(cfg(QStringLiteral("거래명세표_Margin_T"), QStringLiteral("0"))) / 2.54;
    c.vatIncl = cfgNum(QStringLiteral("거래명세표_부가세포함"), QStringLiteral("0"));
    c.telPrn = cfgNum(QStringLiteral("거래명세표_전화번호"), QStringLiteral("0"));
    c.misuPrn = cfgNum(QStringLiteral("거래명세표_미수금인쇄"), QStringLiteral("0"));
    c.lastMisuPrn = cfgNum(QStringLiteral("거래명세표_최종미수표시"), QStringLiteral("0"));
    c.recvPrn = cfgNum(QStringLiteral("거래명세표_입금인쇄"), QStringLiteral("0"));
    c.dcCalc = cfgNum(QStringLiteral("거래명세표_DC계산법"), QStringLiteral("0"));
    c.qtySumPrn = cfgNum(QStringLiteral("거래명세표_수량합계인쇄"), QStringLiteral("0"));
    c.serialPrn = cfgNum(QStringLiteral("거래명세표_일련번호인쇄"), QStringLiteral("1"));
    c.lineNoPrn = cfgNum(QStringLiteral("거래명세표_거래순번인쇄"), QStringLiteral("0"));
    c.codePrn = cfgNum(QStringLiteral("거래명세표_바코드인쇄"), QStringLiteral("0"));
    c.issueDate = cfg(QStringLiteral("거래명세표_발행일임의지정"), {}).trimmed();
    c.issueDatePrn = cfgNum(QStringLiteral("거래명세표_발행일자인쇄"), QStringLiteral("1"));
    // The site code is part of the key, so each site has an account text of its own: site 3 reads
    // the key ending in 3.
    c.accountText = cfg(QStringLiteral("거래명세표_계좌번호") + QString::number(modMain::CurSiteCode), {});
    c.prevMisuCalc = cfgNum(QStringLiteral("거래명세표_전미수계산법"), QStringLiteral("0"));
    c.boxPrn = cfgNum(QStringLiteral("거래명세표_박스인쇄"), QStringLiteral("0"));
    // These four styles print the plain quantity whatever the box setting says; PrnPGDetails tests
    // boxPrn when it builds the quantity text.
    if (c.paperStyle == 15 || c.paperStyle == 16 || c.paperStyle == 22 || c.paperStyle == 23)
        c.boxPrn = 0;
    c.specSplit = cfgNum(QStringLiteral("거래명세표_규격분리"), QStringLiteral("0"));
    c.specWidth = cfgNum(QStringLiteral("거래명세표_규격넓이"), QStringLiteral("20"));
    c.supplierPrn = cfgNum(QStringLiteral("거래명세표_공급자인쇄"), QStringLiteral("1"));
    c.pricePrn = cfgNum(QStringLiteral("거래명세표_단가인쇄"), QStringLiteral("1"));
    c.amountPrn = cfgNum(QStringLiteral("거래명세표_금액인쇄"), QStringLiteral("1"));
    c.totalPrn = cfgNum(QStringLiteral("거래명세표_합계금액인쇄"), QStringLiteral("1"));
    c.taxBigoPrn = cfgNum(QStringLiteral("거래명세표_세액란비고인쇄"), QStringLiteral("0"));
    c.vatIntoSupply = cfgNum(QStringLiteral("거래명세표_부가세공급가에합산"), QStringLiteral("0"));
    c.currency = cfg(QStringLiteral("거래명세표_화폐기호"), QStringLiteral("￦")).trimmed();
    // The setting asks for the upper copy alone, so its meaning is turned round: 1 gives
    // bothCopies 0, and anything else gives 1.
    c.bothCopies = cfg(QStringLiteral("거래명세표_윗면만인쇄"), QStringLiteral("0")) == QLatin1String("1") ? 0 : 1;
    c.totalPos = cfgNum(QStringLiteral("거래명세표_합계인쇄위치"), QStringLiteral("0"));
    c.prodBigo = cfg(QStringLiteral("거래명세표_비고란상품비고인쇄"), QStringLiteral("0")) == QLatin1String("1");
    // Must follow the reads above, or the stored settings would switch prices and amounts on again
    // for a sample.
    if (c.sample) {
        c.misuPrn = c.recvPrn = c.pricePrn = c.amountPrn = c.totalPrn = 0;
        c.misuPrnStmt = 0;
    }
    // The configured site counts as supplier only while scodeO is 0; otherwise supplierSite stays
    // as the caller set it. The office row is read again only when the site differs.
    const int site = cfgNum(QStringLiteral("거래명세표_처리사업장"), QString::number(modMain::CurSiteCode));
    if (c.scodeO == 0 && site != c.supplierSite) {
        c.supplierSite = site;
        if (!LoadSupplier())
            modMsgBox::MsgInfo(QStringLiteral("공급자정보를 구할수 없습니다."));
    }
}

// A warehouse move has one receiver for the whole job, so it is read once and a missing one is
// reported once. For other tables the customer is read anew for each statement, since it can
// change from one to the next.
void StatementJob::loadReceiver(int row)
{
    if (ctx.lineTable == QLatin1String("invn_move")) {
        if (!ctx.receiverLoaded) {
            ctx.receiver = WarehouseRecord(ctx.scodeI, ctx.recvSiteName);
            ctx.receiverLoaded = true;
            if (ctx.receiver.isEmpty())
                modMsgBox::MsgInfo(QStringLiteral("공급받는 창고(入창고) 정보를 구할수 없습니다.\r\n") + Cell(Group, row));
        }
        return;
    }
    ctx.receiver = readRecord(QStringLiteral("SELECT code, telno1, fax, hpno, compsn, compname, ceoname, addr1, "
                                             "addr2, status, item, prnmisu, gcode, charge FROM customer WHERE code = ?"),
                              {Cell(CCode, row)});
    if (ctx.receiver.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("공급받는자 정보를 구할수 없습니다.\r\n") + Cell(Group, row));
        return;
    }
    // The customer's own mark goes before the general setting: 1 prints the balance, 2 leaves it
    // out, and any other value follows misuPrn.
    const int mark = int(VbVal(ctx.receiver.value(QStringLiteral("prnmisu"))));
    ctx.misuPrnStmt = mark == 1 ? 1 : mark == 2 ? 0 : ctx.misuPrn;
}

// Adds up the whole statement before its first page is drawn, because the totals may be printed on
// page one. row must be the first ticked row of the statement, and the scan ends at the first
// ticked row with another key; unticked rows in between are skipped.
void StatementJob::statementStart(int row)
{
    StmtContext& c = ctx;
    loadReceiver(row);
    c.sumQty = c.sumWeight = c.sumBox = c.sumPiece = c.sumAmount = c.sumTax = c.sumDC = c.sumTotal = c.sumRecv = 0;
    c.pageAmount = c.pageTax = c.pageDC = 0;
    c.runAmount = c.runTax = c.runDC = c.runTotal = 0;
    // The first date is simply that of the first row, while the last date is searched below by
    // comparing text, which works because year, month and day stand in that order.
    c.firstDate = c.lastDate = Cell(Date, row);
    c.stmtPage = 1;
    const QString key = Cell(DealNo, row);
    const int last = StatementList::LastRow(sp);
    int rows = 0;
    for (int r = row; r <= last; ++r) {
        if (!StatementList::Ticked(sp, r))
            continue;
        if (Cell(DealNo, r) != key)
            break;
        ++rows;
        if (Cell(Date, r) > c.lastDate)
            c.lastDate = Cell(Date, r);
        // A receipt or receivable row carries money received or owed, not a sale.
        if (Cell(Code, r).trimmed() == QLatin1String("R"))
            continue;
        double a = VbVal(Cell(Amount, r)), t = VbVal(Cell(Tax, r));
        const double dc = VbVal(Cell(DC, r)), tot = VbVal(Cell(Total, r));
        // Split line by line, as PrnPGDetails does, because rounding at another level gives other
        // sums: six untaxed lines of 1000 with VAT included add up to 5454, whereas 6000 split at
        // once gives 5455.
        SplitVatAmount(a, t, dc, tot, c.vatIncl, c.dcCalc);
        c.sumQty += VbVal(Cell(Qty, r));
        c.sumWeight += VbVal(Cell(Weight, r));
        c.sumBox += VbVal(Cell(Box, r));
        c.sumPiece += VbVal(Cell(Piece, r));
        c.sumAmount += a;
        c.sumTax += t;
        c.sumDC += dc;
    }
    // With 15 lines per page, 15 rows give one page and 16 give two. The max keeps the count at
    // one at least.
    c.pageCount = (std::max(rows, 1) - 1) / c.linesPerPage + 1;
    c.sumTotal = c.sumAmount + c.sumTax;
    // A discount shown separately still has to come off: amount 10000, tax 1000 and discount 500
    // give 10500. In the other method the split has taken it out already.
    if (c.dcCalc == 1 && c.sumDC != 0)
        c.sumTotal -= c.sumDC;
    if (c.lineTable == QLatin1String("sale")) {
        const QString no = groupKey(key) ? QString() : key;
        c.sumRecv = modMain_SQL::GetSumRecv(c.firstDate, c.lastDate, c.receiver.value(QStringLiteral("code")), 1, no,
                                            false);
    }
    // Comes last because it reads misuPrnStmt from loadReceiver and the sumRecv just set.
    ReceiptsShown(row, c.recvShown, c.recvFigure);
}

// Called between statements, so line numbers start at 1 again and the first line shows its date.
void StatementJob::ClearRunTotals()
{
    ctx.runAmount = ctx.runTax = ctx.runDC = ctx.runTotal = 0;
    ctx.lineSeq = 0;
    ctx.lastLineDate.clear();
}

void StatementJob::PrnPGHeader(int& row)
{
    StmtContext& c = ctx;
    StmtHeaderTexts t;
    t.issueDate = c.issueDate.isEmpty() ? c.lastDate : c.issueDate;
    const QString key = Cell(DealNo, row);
    // Only a full twelve-character number is printed as a serial; the mark for unissued lines and
    // the keys of receipt or receivable rows leave it empty.
    t.serial = c.serialPrn == 1 && key.size() == 12 ? StatementNumbering::PrintForm(key) : QString();
    if (c.telPrn == 1) {
        t.recvTel = QStringLiteral("[수신T:") + c.receiver.value(QStringLiteral("telno1"));
        const QString hp = c.receiver.value(QStringLiteral("hpno")).trimmed();
        if ((c.paperStyle == 15 || c.paperStyle == 16) && !hp.isEmpty())
            t.recvTel += QLatin1Char(',') + hp;
        t.recvTel += QStringLiteral(" F:") + c.receiver.value(QStringLiteral("fax")) + QLatin1Char(']');
        t.sendTel = QStringLiteral("[송신T:") + c.supplier.value(QStringLiteral("telno1")) + QStringLiteral(" F:") +
                    c.supplier.value(QStringLiteral("fax")) + QLatin1Char(']');
    }
    // Cleared first because the lookups below depend on style and table; a name from the statement
    // before would otherwise be printed on this one.
    c.constName.clear();
    c.chargeName.clear();
    c.custGroup.clear();
    const bool sale = c.lineTable == QLatin1String("sale");
    if (sale && modMain::UseConstSite && !c.sample)
        c.constName = modMySQL_Func::Query(QStringLiteral("SELECT g.constname FROM sale s JOIN constrt g "
                                                          "ON g.code = s.gcode WHERE s.code = ?"),
                                           {StatementList::RowCode(sp, row)})
                          .Value();
    t.siteName = c.constName;
    if ((c.paperStyle == 0 || c.paperStyle == 1 || c.paperStyle == 26) && sale)
        c.chargeName = modMySQL_Func::Query(QStringLiteral("SELECT u.name FROM sale s JOIN local_user u "
                                                           "ON u.code = s.charge WHERE s.code = ?"),
                                            {StatementList::RowCode(sp, row)})
                           .Value();
    // This style takes the person in charge from the customer's record, where the styles above
    // take it from the sale line.
    if (c.paperStyle == 18) {
        const QString cc = c.receiver.value(QStringLiteral("code"));
        c.custGroup = modMySQL_Func::Query(QStringLiteral("SELECT g.name FROM customer c JOIN custgroup g "
                                                          "ON g.code = c.gcode WHERE c.code = ?"),
                                           {cc})
                          .Value();
        c.chargeName = modMySQL_Func::Query(QStringLiteral("SELECT u.name FROM customer c JOIN local_user u "
                                                           "ON u.code = c.charge WHERE c.code = ?"),
                                            {cc})
                           .Value();
    }
    if (const StmtLayout* l = StmtLayoutOf(c.paperStyle); l && l->header)
        l->header(*this, t);
}

// Works out the printed values of one list row and hands them to the layout. row is the loop
// variable of PrnDealList and is moved forward when following rows are merged into this line.
void StatementJob::PrnPGDetails(int& row)
{
    StmtContext& c = ctx;
    // The caller has counted this row already. Since a receipt row prints no line, both counters
    // are taken back, and the next line gets the number this one would have had.
    if (Cell(Code, row).trimmed() == QLatin1String("R")) {
        --c.pageLines;
        --c.lineSeq;
        return;
    }
    c.lineNo = c.lineNoPrn == 1 ? QString::number(c.lineSeq).rightJustified(2, QLatin1Char('0')) + QLatin1Char(' ')
                                : QString();
    c.lineDate.clear();
    const QString date = Cell(Date, row);
    const bool manyDays = c.firstDate != c.lastDate;
    // The date appears when the statement covers several days and the setting does not suppress
    // it, when a fixed issue date differs from the day of the line, or with order form kind 2.
    const bool showDate =
        (manyDays && cfg(QStringLiteral("거래명세표_거래내역일자생략"), QStringLiteral("0")) == QLatin1String("0")) ||
        (!manyDays && !c.issueDate.isEmpty() && c.issueDate != date) || modMain::OrderFormKind == 2;
    if (showDate) {
        const QString d = date.mid(5, 5);
        // 2024-03-05 is shortened to 03-05. A repeated day becomes five blanks, the same width, so
        // the text after it keeps its place. PrnPGFooter clears the remembered day, so a new page
        // shows it again.
        if (d == c.lastLineDate) {
            c.lineDate = QStringLiteral("     ");
        } else {
            c.lastLineDate = d;
            c.lineDate = d;
        }
        c.lineDate += QLatin1Char(' ');
    }
    c.lineCode.clear();
    if (c.codePrn > 0) {
        // With sale price management on, the row itself says which code to print; otherwise the
        // setting decides for the whole job. An unknown kind leaves just the blank.
        const int kind = modMain::UseSalePriceMgmt ? int(VbVal(Cell(WhatCode, row))) : c.codePrn;
        const QString code = kind == 1 ? Cell(BCode, row) : kind == 2 ? Cell(Code2, row) : kind == 3 ? Cell(PCode, row)
                                                                                                 : QString();
        c.lineCode = code + QLatin1Char(' ');
    }
    c.lineGaType = int(VbVal(Cell(GaType, row)));
    c.lineBigo = c.prodBigo ? Cell(ProdBigo, row) : Cell(Bigo, row);
    c.lineName = Cell(PName, row);
    c.lineSpec = Cell(PNorm, row);
    c.lineUnit = Cell(Unit, row);
    c.lineWeight = VbVal(Cell(Weight, row));
    c.linePrice = VbVal(Cell(Price, row));
    c.lineBox = VbVal(Cell(Box, row));
    c.linePiece = VbVal(Cell(Piece, row));
    // Rows of type 1 have their quantity, and rows of type 2 their amounts, read through
    // GetParenCellValue; the other figures are read as plain numbers.
    c.lineQty = c.lineGaType == 1 ? modMain::GetParenCellValue(sp, Qty, row) : VbVal(Cell(Qty, row));
    if (c.lineGaType == 2) {
        c.lineAmount = modMain::GetParenCellValue(sp, Amount, row);
        c.lineTax = modMain::GetParenCellValue(sp, Tax, row);
        c.lineTotal = modMain::GetParenCellValue(sp, Total, row);
    } else {
        c.lineAmount = VbVal(Cell(Amount, row));
        c.lineTax = VbVal(Cell(Tax, row));
        c.lineTotal = VbVal(Cell(Total, row));
    }
    c.lineDC = VbVal(Cell(DC, row));
    c.lineEndPrice = 0;
    if (modMain::UseSalePriceMgmt && c.lineGaType != 2) {
        const double rate = VbVal(Cell(EndRate, row));
        // A rate of 30 on a price of 1000 gives 1300, which is then passed through Round50. A rate
        // of 0 leaves the end price at 0.
        if (rate != 0)
            c.lineEndPrice = modMath::Round50(modMath::RoundNum((rate + 100) / 100 * c.linePrice, 0));
    }
    // Neighbouring ticked rows of the same statement and product name become one printed line: the
    // specs are joined with commas and the figures added. When rows 6 and 7 are merged into row 5,
    // row comes back as 7 and the caller's loop goes on with 8, so they are not printed twice.
    if (cfg(QStringLiteral("거래명세표_동일상품묶기"), QStringLiteral("0")) == QLatin1String("1")) {
        const QString key = Cell(DealNo, row);
        const int last = StatementList::LastRow(sp);
        int r = row + 1;
        for (; r < last; ++r) {
            if (!StatementList::Ticked(sp, r))
                continue;
            if (Cell(DealNo, r) != key || Cell(PName, r) != c.lineName)
                break;
            c.lineSpec += QStringLiteral(", ") + Cell(PNorm, r);
            c.lineQty += VbVal(Cell(Qty, r));
            c.lineWeight += VbVal(Cell(Weight, r));
            c.lineAmount += VbVal(Cell(Amount, r));
            c.lineTax += VbVal(Cell(Tax, r));
            c.lineDC += VbVal(Cell(DC, r));
            c.lineTotal += VbVal(Cell(Total, r));
        }
        // The job goes on with the row that stopped the merging.
        row = r - 1;
    }
    auto fmt = [](double v, int dec) { return modBasic::FormatDecNum(v, dec, true, false); };
    if (modMain::UseBoxQty == 1 && c.boxPrn == 1) {
        // 3 boxes, 2 pieces and a quantity of 38 print as 3/2(38). The piece count loses its sign,
        // since box and quantity show it; without whole boxes the quantity stands alone.
        c.lineQtyText = c.lineBox != 0 ? fmt(c.lineBox, 0) + QLatin1Char('/') + fmt(std::fabs(c.linePiece), 0) +
                                             QLatin1Char('(') + fmt(c.lineQty, modMain::QtyDecimals) + QLatin1Char(')')
                                       : fmt(c.lineQty, modMain::QtyDecimals);
    } else if (modMain::SpecialBizType == 7) {
        c.lineQtyText = fmt(c.lineQty, modMain::QtyDecimals) + QLatin1Char('/') +
                        fmt(c.lineWeight, modMain::WeightDecimals);
    } else {
        c.lineQtyText = fmt(c.lineQty, modMain::QtyDecimals);
    }
    // Follows the merging, so that a merged line is split as a whole, and comes before the page
    // sums, which must hold the figures as printed.
    SplitVatAmount(c.lineAmount, c.lineTax, c.lineDC, c.lineTotal, c.vatIncl, c.dcCalc);
    c.pageAmount += c.lineAmount;
    c.pageTax += c.lineTax;
    c.pageDC += c.lineDC;
    c.curRow = row;
    if (const StmtLayout* l = StmtLayoutOf(c.paperStyle); l && l->details)
        l->details(*this, row);
}

// Closes a page, also where no footer is drawn: the sums move on and the counters are reset.
// pageLines at 0 tells PrnDealList that the next row needs a header.
void StatementJob::PrnPGFooter(int row)
{
    StmtContext& c = ctx;
    StmtFooterValues v;
    v.linesOnPage = c.pageLines;
    c.pageLines = 0;
    c.lastLineDate.clear();
    c.runAmount += c.pageAmount;
    c.runTax += c.pageTax;
    c.runDC += c.pageDC;
    // A discount spread by the VAT split is inside amount and tax already.
    c.runTotal += c.pageAmount + c.pageTax - (c.dcCalc == 1 ? c.pageDC : 0);
    // Totals are drawn on one page of a statement: of three pages, the third when totalPos is set,
    // otherwise the first. A preview and style 14 call the footer on every page they close.
    const int target = c.totalPos != 0 ? c.pageCount : 1;
    if (c.stmtPage == target || m_preview || c.paperStyle == 14) {
        GetDealListBaln(v.balance, v.prevBalance, row);
        footerExtras(v);
        if (const StmtLayout* l = StmtLayoutOf(c.paperStyle); l && l->footer)
            l->footer(*this, v);
    }
    // Cleared after the layout call, because the layout can still read the page sums.
    c.pageAmount = c.pageTax = c.pageDC = 0;
}

// One query serves both the points and the discount of style 18; when neither is wanted, it is not
// sent. After a failed query the error is reported and the values stay as they came in.
void StatementJob::footerExtras(StmtFooterValues& v) const
{
    const StmtContext& c = ctx;
    if (!modMain::PointMgmtOn && c.paperStyle != 18)
        return;
    const QString cc = c.receiver.value(QStringLiteral("code"));
    const SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT SUM(savepoint), SUM(usepoint), SUM(dc) FROM receive "
                                                            "WHERE ccode = ? AND dealdate BETWEEN ? AND ?"),
                                             {cc, c.firstDate, c.lastDate});
    if (r.Failed()) {
        r.Report(QStringLiteral("PrnPGFooter"), ErrObjKind::Form, QStringLiteral("FrmPrn_sale"));
        return;
    }
    const bool any = !r.Empty();
    if (modMain::PointMgmtOn) {
        v.pointsSaved = any ? VbVal(r.Row(0).Text(0)) : 0;
        v.pointsUsed = any ? VbVal(r.Row(0).Text(1)) : 0;
        v.pointBalance = modMain_SQL::GetCustPoint(cc);
    }
    if (c.paperStyle == 18)
        v.recvDC = any ? VbVal(r.Row(0).Text(2)) : 0;
}

void StatementJob::PrnRPTFooter(int row)
{
    if (const StmtLayout* l = StmtLayoutOf(ctx.paperStyle); l && l->rptFooter)
        l->rptFooter(*this, row);
}

// The order matters: the footer compares stmtPage with its target page and so must run before the
// count goes up, and the header must be drawn on the new slot.
void StatementJob::PrnPGBreak(int& row)
{
    PrnPGFooter(row);
    nextSlot();
    ++ctx.stmtPage;
    PrnPGHeader(row);
}

// Slots run from 0 to sheetSlotMax, which is 3 for style 25: slot 1 lies at 60, 0, slot 2 at 0, 35
// and slot 3 at 60, 35. For other styles the maximum is 0, so each call starts a sheet.
void StatementJob::nextSlot()
{
    // The next quarter of a four-statement sheet, else a new sheet.
    if (ctx.sheetSlot < ctx.sheetSlotMax) {
        ++ctx.sheetSlot;
        ctx.slotX = (ctx.sheetSlot % 2) * 60;
        ctx.slotY = (ctx.sheetSlot / 2) * 35;
    } else {
        modVBPrint::PrnNewPage();
        ctx.sheetSlot = 0;
        ctx.slotX = ctx.slotY = 0;
    }
}

// A target means preview, and null means the printer. The result is false only when PrnEndDoc
// fails; a preview, or a list without ticked rows, returns true. The printer is restored in either
// case.
bool StatementJob::PrnDealList(PrnTarget* target)
{
    StmtContext& c = ctx;
    m_preview = target != nullptr;
    c.prnTarget = m_preview ? 0 : 1;
    const int mode = c.paperStyle;
    c.sheetSlotMax = mode == 25 ? 3 : 0;
    c.linesPerPage = LinesPerPage(mode);
    const short scale = mode == 26 ? 7 : 5;
    int passes = 1;
    short copies = 1;
    if (cfg(QStringLiteral("거래명세표_2부인쇄"), QStringLiteral("0")) == QLatin1String("1")) {
        // Modes 9 and 13 run the whole job twice for two copies; the others leave the second copy
        // to the printer.
        if (mode == 9 || mode == 13)
            passes = 2;
        else
            copies = 2;
    }
    const QString printer = cfg(QStringLiteral("거래명세표_Printer"), {});
    double x0 = 0, y0 = 0;
    if (!m_preview) {
        x0 = c.marginL * (mode == 26 ? 2.54 : 1);
        y0 = c.marginT * (mode == 26 ? 2.54 : 1);
    }
    if (const StmtLayout* l = StmtLayoutOf(mode); !m_preview && l && l->stationery >= 0)
        modVBPrint::PrnSetStationery(l->stationery);
    modVBPrint::PrnInit(target, printer, x0, y0, copies, scale);
    c.pageLines = c.lineSeq = c.sheetSlot = 0;
    c.slotX = c.slotY = 0;
    c.lastLineDate.clear();
    modVBPrint::g_sPrnTitle.clear();
    if (mode == 1) {
        const int n = int(VbVal(shared(QStringLiteral("명세표A4반_인쇄부수"))));
        // A pass carries two copy labels, so the number of passes is half the copies, rounded up:
        // 3 copies need 2 passes and 5 need 3. Pass 2 uses labels 3 and 4.
        if (n > 2)
            passes = (n + 1) / 2;
        if (c.sample)
            modVBPrint::g_sPrnTitle = c.ocodeO != 0 ? QStringLiteral("이  동  전  표") : QStringLiteral("출  고  전  표");
    }
    const int last = StatementList::LastRow(sp);
    bool started = false;
    for (int k = 1; k <= passes; ++k) {
        if (mode == 1) {
            modVBPrint::g_sPrnCopyLabel1 = shared(QStringLiteral("명세표A4반_WHO_USE") + QString::number(2 * k - 1));
            modVBPrint::g_sPrnCopyLabel2 = shared(QStringLiteral("명세표A4반_WHO_USE") + QString::number(2 * k));
        }
        QString key;
        int lastRow = 0;
        bool stop = false;
        for (int r = 1; r <= last && !stop; ++r) {
            if (!StatementList::Ticked(sp, r))
                continue;
            c.curRow = r;
            // The key is empty until the first statement has begun, so there is nothing to close
            // before it. The closing calls get lastRow, the last row printed, and not r, which
            // belongs to the next statement.
            if (Cell(DealNo, r) != key) {
                if (!key.isEmpty()) {
                    PrnRPTFooter(lastRow);
                    PrnPGFooter(lastRow);
                    ClearRunTotals();
                    if (m_preview) {
                        key.clear();
                        stop = true;
                        break;
                    }
                    // Each statement starts on a sheet (or quarter) of its own.
                    nextSlot();
                }
                c.firstRow = r;
                statementStart(r);
                key = Cell(DealNo, r);
            }
            // Tested when a further row arrives, not when the page fills up, so a statement that
            // exactly fills its page is not followed by an empty one.
            if (c.pageLines == c.linesPerPage) {
                PrnPGBreak(r);
                // A preview ends with the first page. PrnPGBreak has drawn its footer, so the key
                // is emptied to keep the closing calls after the loop from drawing another.
                if (m_preview) {
                    key.clear();
                    stop = true;
                    break;
                }
            } else if (c.pageLines == 0) {
                PrnPGHeader(r);
            }
            // Counted before the call because PrnPGDetails prints lineSeq and takes both counts
            // back for a receipt row.
            ++c.pageLines;
            ++c.lineSeq;
            started = true;
            PrnPGDetails(r);
            // Taken after the call, which may have moved r over merged rows.
            lastRow = r;
        }
        if (!key.isEmpty()) {
            PrnRPTFooter(lastRow);
            PrnPGFooter(lastRow);
            ClearRunTotals();
        }
        if (m_preview)
            break;
        if (k < passes)
            modVBPrint::PrnNewPage();
    }
    // A job that printed nothing is not ended through PrnEndDoc.
    const bool printed = m_preview || !started || modVBPrint::PrnEndDoc();
    modVBPrint::PrnRestorePrinter();
    return printed;
}

// ------------------------------------------------------------------ balances

void StatementJob::GetDealListBaln(double& balance, double& prevBalance, int row) const
{
    const StmtContext& c = ctx;
    if (c.misuPrnStmt == 0)
        return;
    try {
        const QString key = Cell(DealNo, row);
        const QString head = key.left(3);
        const QString no = groupKey(key) ? QString() : key;
        // A receivable-only row has no sale whose day could count, so its balance is taken as of
        // today.
        const QString date = head == QStringLiteral("미수-") ? Clock::Today().toString(QStringLiteral("yyyy-MM-dd"))
                                                          : c.lastDate;
        const bool offset = cfg(QStringLiteral("거래명세표_자동상계"), QStringLiteral("1")) == QLatin1String("1");
        const bool twoSided = Cell(Part, row).trimmed() == QLatin1String("2");
        const QString cc = c.receiver.value(QStringLiteral("code"));
        // Either the customer's current balance, or the balance as it stood at the statement's
        // date. For a two-sided customer with offsetting on, the other side's balance is taken off
        // in both cases.
        if (c.lastMisuPrn == 1) {
            balance = modMain_SQL::GetCustBaln(cc, offset && twoSided ? 2 : 1);
        } else {
            balance = modMain_SQL::GetCustBalnAt(cc, 1, date, {}, no);
            if (offset && twoSided)
                balance -= modMain_SQL::GetCustBalnAt(cc, 0, date, {}, {});
        }
        const double recv = balanceReceipts(no);
        if (c.paperStyle == 25) {
            prevBalance = modMain_SQL::GetCustBalnAt(cc, 1, modMain_SQL::DayBefore(c.lastDate), {}, {});
            return;
        }
        // Works backwards from the balance. By the first method 50000 less a statement of 70000
        // stops at 0. By the second, a balance of 150000 after a sale of 100000 and receipts of
        // 30000 gives 80000 before them. A receivable-only row sold nothing, so both balances are
        // equal.
        if (c.prevMisuCalc == 1)
            prevBalance = std::max(0.0, balance - c.sumTotal);
        else if (head != QStringLiteral("미수-"))
            prevBalance = balance - c.sumTotal + recv;
        else
            prevBalance = balance;
        if (offset && twoSided)
            prevBalance -= modMain_SQL::GetCustBalnAt(cc, 0, date, c.firstDate, {});
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetDealListBaln"), ErrObjKind::Form, QStringLiteral("FrmPrn_sale"));
    }
}

// A numbered statement counts the receipts stamped with its number, with discount and used points,
// since these lower the debt too: 20000 + 1000 + 500 gives 21500. Without a number it falls back
// on the sum statementStart took for the period.
double StatementJob::balanceReceipts(const QString& dealListNo) const
{
    if (dealListNo.isEmpty())
        return ctx.sumRecv;
    return VbVal(modMySQL_Func::GetSqlValue(
        QStringLiteral("SELECT SUM(amount + dc + usepoint) FROM receive WHERE deallistno = ?"), {dealListNo}));
}

// The condition follows the branch of GetDealListBaln that adds receipts back, and the two must
// change together. There a nonzero sum is shown even with the receipt setting off, or the previous
// balance, sales and balance on the paper would not add up.
void StatementJob::ReceiptsShown(int row, bool& shown, double& figure) const
{
    const StmtContext& c = ctx;
    const QString key = Cell(DealNo, row);
    const bool addedBack = c.misuPrnStmt == 1 && c.prevMisuCalc != 1 && c.paperStyle != 25 &&
                           key.left(3) != QStringLiteral("미수-") && c.lineTable == QLatin1String("sale");
    if (addedBack) {
        figure = balanceReceipts(groupKey(key) ? QString() : key);
        shown = figure != 0 || c.recvPrn == 1;
        return;
    }
    shown = c.recvPrn == 1;
    figure = c.sumRecv;
}

// Lists what is left of each product on the statement that has a nonzero gatype. The remainder
// counts all of the customer's such lines, not just this statement's: 100 of type 1 less 30 of
// other types gives 70.
QString StatementJob::PrnLeftVirtualSale(const QString& dealListNo) const
{
    if (dealListNo.isEmpty())
        return {};
    const SqlResult prods = modMySQL_Func::Query(
        QStringLiteral("SELECT DISTINCT s.pcode, p.name, p.norm, s.ccode FROM sale s JOIN product_m p ON p.code = "
                       "s.pcode WHERE s.deallistno = ? AND s.gatype <> 0 ORDER BY p.name, p.norm"),
        {dealListNo});
    if (prods.Failed())
        prods.Report(QStringLiteral("PrnLeftVirtualSale"), ErrObjKind::Form, QStringLiteral("FrmPrn_sale"));
    if (prods.Empty())
        return {};
    QString text = QStringLiteral("[잔량]");
    bool first = true;
    for (const SqlRow& row : prods.Rows()) {
        const SqlResult q = modMySQL_Func::Query(
            QStringLiteral("SELECT SUM(CASE WHEN gatype = 1 THEN qnt ELSE -qnt END) FROM sale "
                           "WHERE ccode = ? AND pcode = ? AND gatype <> 0"),
            {row.Text(3), row.Text(0)});
        if (q.Failed())
            q.Report(QStringLiteral("PrnLeftVirtualSale"), ErrObjKind::Form, QStringLiteral("FrmPrn_sale"));
        if (!first)
            text += QLatin1Char(',');
        first = false;
        text += modBasic::MakeNameNorm(row.Text(1), row.Text(2)) + QLatin1Char(':') + plainNumber(VbVal(q.Value()));
    }
    return text;
}

// Sums the receipts from the statement's first line up to the customer's next sale, both ends
// included. Only rows from firstRow to curRow are looked at, so the result depends on how far the
// job has come. A database error gives 0 without a message.
double StatementJob::GetDealListRecv() const
{
    const QString cc = Cell(CCode, ctx.firstRow);
    const QString key = Cell(DealNo, ctx.firstRow);
    // The limits start reversed, so the first matching row replaces both. Date and time are
    // compared as text.
    QString lo = QStringLiteral("9999-99-99 9999"), hi = QStringLiteral("0000-00-00 0000");
    for (int r = ctx.firstRow; r <= ctx.curRow; ++r) {
        if (!StatementList::Ticked(sp, r) || Cell(DealNo, r) != key)
            continue;
        const QString k = Cell(Date, r) + QLatin1Char(' ') + Cell(Time, r);
        lo = std::min(lo, k);
        hi = std::max(hi, k);
    }
    try {
        QString next = modMySQL_Func::GetSqlValue(
            QStringLiteral("SELECT MIN(CONCAT(dealdate, ' ', dealtime)) FROM sale WHERE ccode = ? AND "
                           "CONCAT(dealdate, ' ', dealtime) > ?"),
            {cc, hi});
        // With no later sale the range stays open, and receipts up to now are counted.
        if (next.isEmpty())
            next = QStringLiteral("9999-99-99 9999");
        return VbVal(modMySQL_Func::GetSqlValue(
            QStringLiteral("SELECT SUM(amount + dc) FROM receive WHERE ccode = ? AND "
                           "CONCAT(dealdate, ' ', dealtime) BETWEEN ? AND ?"),
            {cc, lo, next}));
    } catch (const VbError&) {
        return 0;
    }
}

// Compares with ctx.linePrice, so PrnPGDetails must have set the current line. Rows with a
// quantity of zero or less do not count as an earlier sale, and the highest code decides within a
// day.
double StatementJob::GetPrevSalePrice(const QString& date, const QString& ccode, const QString& pcode,
                                      QString& text) const
{
    if (ctx.sample || pcode == QLatin1String("000000"))
        return 0;
    try {
        const double price = VbVal(modMySQL_Func::GetSqlValue(
            QStringLiteral("SELECT price FROM sale WHERE dealdate < ? AND qnt > 0 AND ccode = ? AND pcode = ? AND "
                           "tcode = 1 ORDER BY dealdate DESC, code DESC LIMIT 1"),
            {date, ccode, pcode}));
        // No earlier sale and an earlier price of 0 are treated alike: the result is 0, and the
        // first-deal mark is set if the setting allows it.
        if (price == 0) {
            if (cfg(QStringLiteral("첫거래상품알림"), QStringLiteral("1")) == QLatin1String("1"))
                text = QStringLiteral("첫거래");
            return 0;
        }
        text.clear();
        // The sign tells how the price moved since then: 1000 before and 1200 now gives a plus and
        // the difference of 200. An unchanged price leaves the text empty.
        if (price < ctx.linePrice)
            text = QStringLiteral("(+)");
        else if (price > ctx.linePrice)
            text = QStringLiteral("(-)");
        if (!text.isEmpty())
            text += modBasic::FormatDecNum(std::fabs(ctx.linePrice - price), modMain::PriceDecimals, true, true);
        return price;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetPrevSalePrice"), ErrObjKind::Form, QStringLiteral("FrmPrn_sale"));
        return 0;
    }
}
