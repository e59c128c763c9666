/*
 * Builds the grid from which statements are chosen for printing, out of sale lines or stock
 * transfer lines. DesignGrid lays out the columns once; Refresh then empties the grid, runs one of
 * two queries, writes a row per line and adds the totals. For sales it may go on to append rows
 * for customers who only paid, or only owe, and bought nothing in the period. The StmtCol column
 * numbers tie the parts together, hidden columns included, and the login state in modMain decides
 * site, decimals and box handling.
 */
#include "documents/StatementList.h"

#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/BoxSplit.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modWinApi.h"
#include "vouchers/LineEntry.h"

#include <QApplication>
#include <QDate>
#include <cmath>

namespace {
using namespace StmtCol;

// Gives the six digits that open a statement number: "2024-03-05" becomes "240305". Only the first
// ten characters are read, so a time after the date does no harm; text that is not a date gives an
// empty string.
QString yymmdd(const QString& date)
{
    const QDate d = QDate::fromString(date.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyMMdd")) : QString();
}

// Fifteen significant digits drop trailing zeros and binary rounding noise: 12.0 gives "12", and
// 0.1 + 0.2 gives "0.3".
QString num(double v) { return QString::number(v, 'g', 15); }

// Turns the customer's setting into the word shown in the grid: 1 is print, 2 is leave blank, and
// other values fall back to the default.
QString misuMark(const QString& prnmisu)
{
    const int v = int(VbVal(prnmisu));
    return v == 1 ? QStringLiteral("인쇄") : v == 2 ? QStringLiteral("공란") : QStringLiteral("기본");
}

// Fills the box and piece cells in one of three ways: the counts stored with the line, a split
// worked out from the quantity, or the whole quantity as pieces. Stored counts are written as they
// are and are not checked against qty.
void fillBoxes(fpSpread* sp, int r, double qty, double perBox, const QString& boxqnt, const QString& piceqnt)
{
    // A pack size of 0 or 1 means the product has no boxes. The Box cell then stays untouched and
    // the full quantity goes to Piece, as it does when box counting is off.
    if (modMain::UseBoxQty == 1 && perBox > 1) {
        if (modMain::BoxDirectInput != 0) {
            sp->SetText(Box, r, boxqnt);
            sp->SetText(Piece, r, piceqnt);
        } else {
            double b = 0, p = 0;
            StatementList::SplitBoxes(qty, perBox, b, p);
            sp->SetText(Box, r, num(b));
            sp->SetText(Piece, r, num(p));
        }
    } else {
        sp->SetText(Piece, r, num(qty));
    }
}

// Grand total and subtotals over the line rows just filled.
void addTotals(fpSpread* sp, bool sales, bool reissue)
{
    // The grand total row and its column formulas come first and the subtotals last. Transfers sum
    // only quantities, because fillMove writes no weight, amount, tax, discount or total.
    modSpread60::AddGrandTotalRow(sp, Group, true, QStringLiteral("[합 계]"), fpSpread::RGB(224, 240, 224));
    std::vector<int> cols = sales ? std::vector<int>{Qty, Weight, Amount, Tax, DC, Total} : std::vector<int>{Qty};
    if (modMain::UseBoxQty == 1) {
        cols.push_back(Box);
        cols.push_back(Piece);
    }
    for (int c : cols)
        modSpread60::SetColSumFormula(sp, c, true);
    const std::vector<int> sums = sales ? std::vector<int>{Box, Piece, Qty, Weight, Amount, Tax, DC, Total}
                                        : std::vector<int>{Box, Piece, Qty};
    // A reissue list is broken by statement number, a first issue by group, since its lines all
    // carry the same "not issued" text instead of a number. The ORDER BY of the queries must keep
    // equal values of the break column together.
    modSpread60::InsertSubTotal(sp, reissue ? DealNo : Group, sums, int(sums.size()) - 1, Group, 0, 1, true);
}

// Reads the current site's sale lines, ordinary (tcode 1) or sample. The inner joins drop a line
// whose customer, product or sale type is gone, while a missing product class only leaves the
// class name empty. Each condition with a question mark adds its value to v at the same point, so
// text and values must be extended in step.
SqlResult saleLines(const StatementQuery& q)
{
    QString sql = QStringLiteral(
        "SELECT s.ccode, c.compname, s.dealdate, s.pname, s.pnorm, s.qnt, s.weight, s.price, s.amount, s.tax, "
        "s.dc, s.total, s.gcode, s.prnbigo, s.code, s.deallistno, s.pcode, p.bcode, p.unit, p.packqnt, "
        "s.boxqnt, s.piceqnt, c.part, s.gatype, t.name AS tname, c.endsalerate, c.whatcode, p.code2, "
        "p.bigo AS pbigo, IFNULL(k.name, '') AS classname, c.prnmisu, s.dealtime "
        "FROM sale s JOIN customer c ON c.code = s.ccode JOIN product_m p ON p.code = s.pcode "
        "JOIN saletype t ON t.code = s.tcode LEFT JOIN pclass k ON k.code = p.classcode "
        "WHERE s.ocode = ? AND ");
    SqlValues v{(long long)modMain::CurSiteCode};
    sql += q.sample ? QStringLiteral("s.tcode <> 1") : QStringLiteral("s.tcode = 1");
    // One given statement number replaces the period, the customer and the issued or unissued
    // choice; site and sample filters still apply.
    if (!q.prnSaleNo.isEmpty()) {
        sql += QStringLiteral(" AND s.deallistno = ?");
        v.emplace_back(q.prnSaleNo);
    } else {
        if (q.reissue) {
            sql += QStringLiteral(" AND s.deallistno BETWEEN ? AND ?");
            // Reissue selects by the day inside the statement number, not by dealdate. For
            // 2024-03-05 alone the range runs from 240305000000 to 240305999999, which takes in
            // every six-digit serial of that day.
            v.emplace_back(yymmdd(q.from) + QStringLiteral("000000"));
            v.emplace_back(yymmdd(q.to) + QStringLiteral("999999"));
        } else {
            // An empty statement number means the line has not been issued yet, so a first issue
            // never offers an issued line again.
            sql += QStringLiteral(" AND s.dealdate BETWEEN ? AND ? AND s.deallistno = ''");
            v.emplace_back(q.from);
            v.emplace_back(q.to);
        }
        if (!q.custCode.isEmpty()) {
            sql += QStringLiteral(" AND s.ccode = ?");
            v.emplace_back(q.custCode);
        }
    }
    // The customer code follows the name so that two customers with the same name do not mix. The
    // statement number leads only in a reissue ordered by number.
    if (q.reissue && q.groupOrder == 1)
        sql += QStringLiteral(" ORDER BY s.deallistno, c.compname, s.ccode, s.gcode, s.dealdate");
    else
        sql += QStringLiteral(" ORDER BY c.compname, s.ccode, s.deallistno, s.gcode, s.dealdate");
    // The choice affects only the order within a group. The line code comes last in both cases and
    // settles ties between lines of the same product.
    sql += q.lineOrder == 1 ? QStringLiteral(", s.pname, s.pnorm, s.pcode, s.code") : QStringLiteral(", s.code");
    return modMySQL_Func::Query(sql, v);
}

// Reads the transfers between one pair of office and storehouse and another. The four codes are
// bound in the order out office, out storehouse, in office, in storehouse. The sample, customer
// and single number fields of the query play no part here.
SqlResult moveLines(const StatementQuery& q)
{
    QString sql = QStringLiteral(
        "SELECT m.code, m.dealdate, m.pcode, m.qnt, m.price, m.prnbigo, m.deallistno, m.boxqnt, m.piceqnt, "
        "p.name, p.norm, p.bcode, p.unit, p.packqnt, p.code2, p.bigo AS pbigo, IFNULL(k.name, '') AS classname, "
        "oi.compname AS oname, si.name AS sname "
        "FROM invn_move m JOIN product_m p ON p.code = m.pcode LEFT JOIN pclass k ON k.code = p.classcode "
        "JOIN storehouse so ON so.code = m.scode_o JOIN storehouse si ON si.code = m.scode_i "
        "JOIN office oo ON oo.code = m.ocode_o JOIN office oi ON oi.code = m.ocode_i "
        "WHERE m.ocode_o = ? AND m.scode_o = ? AND m.ocode_i = ? AND m.scode_i = ? AND ");
    SqlValues v{(long long)q.ocodeO, (long long)q.scodeO, (long long)q.ocodeI, (long long)q.scodeI};
    if (q.reissue) {
        // Compares just the six date digits, which picks the same days as the full number range
        // used for sales.
        sql += QStringLiteral("LEFT(m.deallistno, 6) BETWEEN ? AND ?");
        v.emplace_back(yymmdd(q.from));
        v.emplace_back(yymmdd(q.to));
    } else {
        sql += QStringLiteral("m.dealdate BETWEEN ? AND ? AND m.deallistno = ''");
        v.emplace_back(q.from);
        v.emplace_back(q.to);
    }
    if (q.reissue && q.groupOrder == 1)
        sql += QStringLiteral(" ORDER BY m.deallistno, oi.compname, m.ocode_i, si.name, m.scode_i, m.dealdate");
    else
        sql += QStringLiteral(" ORDER BY oi.compname, m.ocode_i, si.name, m.scode_i, m.deallistno, m.dealdate");
    sql += q.lineOrder == 1 ? QStringLiteral(", p.name, p.norm, m.pcode, m.code") : QStringLiteral(", m.code");
    return modMySQL_Func::Query(sql, v);
}

// Writes result row n to grid row n, counting from 1 because row 0 holds the headers. The grid
// must already have as many rows as the result, which Refresh sees to.
void fillSale(fpSpread* sp, const SqlResult& rs, const StatementQuery& q)
{
    int r = 0;
    for (const SqlRow& row : rs.Rows()) {
        ++r;
        // Code and name together form the group text, so customers sharing a name still differ in
        // the column used for subtotals.
        sp->SetText(Group, r, row[QStringLiteral("ccode")] + QLatin1Char(' ') + row[QStringLiteral("compname")]);
        const QString no = row[QStringLiteral("deallistno")];
        sp->SetText(DealNo, r, no.isEmpty() ? StatementList::NotIssued : no);
        sp->SetText(Date, r, row[QStringLiteral("dealdate")]);
        sp->SetText(PClass, r, row[QStringLiteral("classname")]);
        sp->SetText(PName, r, row[QStringLiteral("pname")]);
        sp->SetText(PNorm, r, row[QStringLiteral("pnorm")]);
        const double qty = row.Num(QStringLiteral("qnt"));
        fillBoxes(sp, r, qty, row.Num(QStringLiteral("packqnt")), row[QStringLiteral("boxqnt")],
                  row[QStringLiteral("piceqnt")]);
        sp->SetText(Qty, r, row[QStringLiteral("qnt")]);
        sp->SetText(Weight, r, row[QStringLiteral("weight")]);
        sp->SetText(Price, r, row[QStringLiteral("price")]);
        sp->SetText(Amount, r, row[QStringLiteral("amount")]);
        sp->SetText(Tax, r, row[QStringLiteral("tax")]);
        sp->SetText(DC, r, row[QStringLiteral("dc")]);
        sp->SetText(Total, r, row[QStringLiteral("total")]);
        // With remarks written by hand the cell starts empty instead of showing the stored remark.
        sp->SetText(Bigo, r, q.remarkByHand ? QString() : row[QStringLiteral("prnbigo")]);
        sp->SetText(Misu, r, misuMark(row[QStringLiteral("prnmisu")]));
        sp->SetText(Code, r, row[QStringLiteral("code")]);
        sp->SetText(PCode, r, row[QStringLiteral("pcode")]);
        sp->SetText(BCode, r, row[QStringLiteral("bcode")]);
        sp->SetText(Unit, r, row[QStringLiteral("unit")]);
        sp->SetText(PackQnt, r, row[QStringLiteral("packqnt")]);
        sp->SetText(CCode, r, row[QStringLiteral("ccode")]);
        sp->SetText(Part, r, row[QStringLiteral("part")]);
        sp->SetText(GaType, r, row[QStringLiteral("gatype")]);
        sp->SetText(SaleType, r, row[QStringLiteral("tname")]);
        sp->SetText(EndRate, r, row[QStringLiteral("endsalerate")]);
        sp->SetText(WhatCode, r, row[QStringLiteral("whatcode")]);
        sp->SetText(Code2, r, row[QStringLiteral("code2")]);
        sp->SetText(ProdBigo, r, row[QStringLiteral("pbigo")]);
        sp->SetText(Time, r, row[QStringLiteral("dealtime")]);
        modMain::MarkGaTypeCells(sp, r, int(row.Num(QStringLiteral("gatype"))), Qty, {Amount, Tax, Total});
    }
}

// Fills the columns a transfer has; weight, amounts, customer code and the sale settings stay
// empty. The group is the receiving office and storehouse, and as the query fixes both, it is the
// same on each row.
void fillMove(fpSpread* sp, const SqlResult& rs, const StatementQuery& q)
{
    int r = 0;
    for (const SqlRow& row : rs.Rows()) {
        ++r;
        sp->SetText(Group, r, row[QStringLiteral("oname")] + QLatin1Char(' ') + row[QStringLiteral("sname")]);
        const QString no = row[QStringLiteral("deallistno")];
        sp->SetText(DealNo, r, no.isEmpty() ? StatementList::NotIssued : no);
        sp->SetText(Date, r, row[QStringLiteral("dealdate")]);
        sp->SetText(PClass, r, row[QStringLiteral("classname")]);
        sp->SetText(PName, r, row[QStringLiteral("name")]);
        sp->SetText(PNorm, r, row[QStringLiteral("norm")]);
        sp->SetText(Qty, r, row[QStringLiteral("qnt")]);
        sp->SetText(Price, r, row[QStringLiteral("price")]);
        sp->SetText(Bigo, r, q.remarkByHand ? QString() : row[QStringLiteral("prnbigo")]);
        sp->SetText(Code, r, row[QStringLiteral("code")]);
        sp->SetText(PCode, r, row[QStringLiteral("pcode")]);
        sp->SetText(BCode, r, row[QStringLiteral("bcode")]);
        sp->SetText(ProdBigo, r, row[QStringLiteral("pbigo")]);
        sp->SetText(Unit, r, row[QStringLiteral("unit")]);
        // A transfer has no customer to take this value from, so each line gets the fixed value 1.
        sp->SetText(Part, r, QStringLiteral("1"));
        sp->SetText(Code2, r, row[QStringLiteral("code2")]);
        sp->SetText(PackQnt, r, row[QStringLiteral("packqnt")]);
        fillBoxes(sp, r, row.Num(QStringLiteral("qnt")), row.Num(QStringLiteral("packqnt")),
                  row[QStringLiteral("boxqnt")], row[QStringLiteral("piceqnt")]);
    }
}
}

namespace StatementList {
void SplitBoxes(double qty, double perBox, double& boxes, double& pieces) { BoxSplit::Split(qty, perBox, boxes, pieces); }

QString RowCode(const fpSpread* sp, int row)
{
    // Without this check row 0 would return the header text of the Code column as if it were a
    // line's code.
    if (sp->MaxRows() == 0 || row < 1)
        return {};
    return sp->GetText(Code, row).trimmed();
}

bool Ticked(const fpSpread* sp, int row) { return sp->GetText(Tick, row) == QLatin1String("1"); }

// Counts the total and subtotal rows too, so it marks the end of the filled grid, not the number
// of lines.
int LastRow(const fpSpread* sp) { return sp->DataRowCnt(); }

void DesignGrid(fpSpread* sp)
{
    sp->SetReDraw(false);
    sp->SetMaxCols(Count);
    // Entry c - 1 belongs to column c, so the order here must follow StmtCol. A column added there
    // needs its header at the same place, and the width list covers only the first 18 columns.
    static const char* const headers[Count] = {" ", "거래처", "거래번호", "거래일자", "상품분류", "상품명", "규격",
                                               "박스", "낱개", "수량", "중량", "단가", "공급가액", "부가세", "할인",
                                               "합계액", "비고", "미수", "전표NO", "pcode", "bcode", "단위",
                                               "내품수", "ccode", "거래구분", "가매출구분", "샘플명", "판매가율",
                                               "인쇄코드", "관리코드", "상품비고", ""};
    static const double widths[18] = {3.25, 9.83, 10.33, 9.25, 7.62, 9.75, 6.12, 5, 5,
                                      4.62, 6, 7, 8.58, 7, 6.25, 8.58, 5.37, 4};
    for (int c = 1; c <= Count; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        if (c <= 18)
            sp->SetColWidth(c, widths[c - 1]);
    }
    modSpread60::CheckListSpreadDesign(sp, Tick, false, false);
    sp->SetCol(Tick);
    // Row -1 addresses the whole column, so rows added later get the check box as well.
    sp->SetRow(-1);
    sp->SetCellType(fpSpread::CT_CheckBox);
    sp->SetCol(Group);
    sp->SetColMerge(1);
    for (int c : {DealNo, Date, PName}) {
        sp->SetCol(c);
        sp->SetColMerge(2);
    }
    modSpread60::SetNumberCell(sp, Qty, modMain::QtyDecimals);
    modSpread60::SetNumberCell(sp, Weight, modMain::WeightDecimals);
    modSpread60::SetNumberCell(sp, Price, modMain::PriceDecimals);
    for (int c : {Amount, Tax, DC, Total})
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals);
    for (int c : {Box, Piece, PackQnt})
        modSpread60::SetNumberCell(sp, c, 0);
    // The columns from Code to Time are hidden but filled; RowCode, for one, reads the line code
    // from there. The loop relies on these columns standing next to each other in StmtCol.
    for (int c = Code; c <= Time; ++c)
        modSpread60::SetColHidden(sp, c, true);
    // The weight column shows only for business type 7, though its cells are filled and summed for
    // sales in any case.
    modSpread60::SetColHidden(sp, Weight, modMain::SpecialBizType != 7);
    LineEntry::FoldBoxColumns(sp, PName, Box, PNorm, Piece);
    sp->SetReDraw(true);
}

// Reloads the list and returns the name of the table the lines came from. A set out office
// switches from sales to transfers. With visible false an empty result passes without a notice.
QString Refresh(fpSpread* sp, const StatementQuery& q, bool visible)
{
    const bool moves = q.ocodeO != 0;
    // Qt stacks override cursors, so this call needs its restore at the end. Keep the function
    // free of early returns, or the wait cursor and the stopped redraw would remain.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sp->SetReDraw(false);
    // Must be read before the rows are removed on the next line.
    const int active = sp->ActiveRow();
    sp->SetMaxRows(0);
    const SqlResult rs = moves ? moveLines(q) : saleLines(q);
    // A failure is reported but does not leave the function, so that redraw and cursor are still
    // restored below.
    if (rs.Failed())
        rs.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, QStringLiteral("FrmPrn_sale"));
    const int n = rs.RowCount();
    if (n > 0) {
        sp->SetMaxRows(n);
        if (moves)
            fillMove(sp, rs, q);
        else
            fillSale(sp, rs, q);
        // The old position is kept by row number, not by line: row 12 stays row 12 if the new list
        // has at least 12 lines, otherwise the first row is chosen.
        sp->SetActiveCell(Group, active >= 1 && active <= n ? active : 1);
        addTotals(sp, !moves, q.reissue);
    } else if (visible) {
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    }
    // Order form kind 2 lists open balances for first issue and reissue alike; the other kinds
    // list receipts, and only for a first issue. This runs after addTotals, so the appended rows
    // stand below the grand total, and it runs even when no lines were found.
    if (!moves && modMain::OrderFormKind == 2)
        AppendReceivables(sp, q);
    else if (!moves && !q.reissue)
        AppendReceipts(sp, q);
    sp->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    return moves ? QStringLiteral("invn_move") : QStringLiteral("sale");
}

namespace {
// The customer box's customer (any site), else the current site's.
QString custOrSite(const StatementQuery& q, const char* custCol, const char* siteCol, SqlValues& v)
{
    // Adds the value to v and returns the matching condition, so the caller must place the text
    // after the placeholders it has already bound. A chosen customer takes the place of the site
    // filter; the two are never combined.
    if (!q.custCode.isEmpty()) {
        v.emplace_back(q.custCode);
        return QStringLiteral(" AND ") + QString::fromLatin1(custCol) + QStringLiteral(" = ?");
    }
    v.emplace_back((long long)modMain::CurSiteCode);
    return QStringLiteral(" AND ") + QString::fromLatin1(siteCol) + QStringLiteral(" = ?");
}

// Customers with ordinary sales in the period, by the same condition.
QStringList buyersOf(const StatementQuery& q)
{
    // Issued and unissued sales both count, so a customer whose statements are already out still
    // counts as a buyer. Sample lines do not count.
    SqlValues v{q.from, q.to};
    const QString cond = custOrSite(q, "s.ccode", "s.ocode", v);
    const SqlResult buyers = modMySQL_Func::Query(
        QStringLiteral("SELECT DISTINCT s.ccode FROM sale s WHERE s.tcode = 1 AND s.dealdate BETWEEN ? AND ?") + cond +
            QStringLiteral(" ORDER BY s.ccode"),
        v);
    if (buyers.Failed())
        buyers.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, QStringLiteral("FrmPrn_sale"));
    QStringList out;
    for (const SqlRow& row : buyers.Rows())
        out << row.Text(0);
    return out;
}

// Rows after the list's last for the groups the query finds whose customer
// bought nothing in the period: "입금-" or "미수-" and a count, the date,
// "거래없음" and the sum.
void appendNoTrade(fpSpread* sp, const StatementQuery& q, const QString& sql, const SqlValues& v, const char* proc,
                   const QString& prefix)
{
    const SqlResult rs = modMySQL_Func::Query(sql, v);
    if (rs.Failed())
        rs.Report(QString::fromLatin1(proc), ErrObjKind::Form, QStringLiteral("FrmPrn_sale"));
    if (rs.Empty())
        return;
    const QStringList buyers = buyersOf(q);
    // New rows start below the last filled row, totals included; on an empty grid they start at
    // row 1.
    int n = LastRow(sp);
    // Makes room for all rows found, before the buyers are skipped. With 20 rows filled, 5 found
    // and 2 of them buyers, the grid grows to 25, rows 21 to 23 are written, and the last step
    // cuts it back to 23.
    sp->SetMaxRows(n + rs.RowCount());
    int k = 0;
    for (const SqlRow& row : rs.Rows()) {
        const QString cc = row[QStringLiteral("ccode")];
        if (buyers.contains(cc))
            continue;
        ++n;
        // Only written rows are counted, so the numbers run 001, 002 without gaps where a buyer
        // was skipped.
        ++k;
        sp->SetText(Group, n, cc + QLatin1Char(' ') + row[QStringLiteral("compname")]);
        sp->SetText(DealNo, n, prefix + QString::number(k).rightJustified(3, QLatin1Char('0')));
        sp->SetText(Date, n, row[QStringLiteral("maxdate")].left(10));
        sp->SetText(PName, n, QStringLiteral("거래없음"));
        sp->SetText(Total, n, row[QStringLiteral("tot")]);
        sp->SetText(Bigo, n, QString());
        sp->SetText(CCode, n, cc);
        // Not a line code but a mark that this row has no sale line behind it; RowCode returns it
        // as it is.
        sp->SetText(Code, n, QStringLiteral("R"));
        sp->SetText(Part, n, row[QStringLiteral("part")]);
    }
    sp->SetMaxRows(LastRow(sp));
}
}

// Sums the receipts of the period per customer. The two dates are bound first and the customer or
// site value third, as they stand in the SQL. A sample list gets no such rows.
void AppendReceipts(fpSpread* sp, const StatementQuery& q)
{
    if (q.sample)
        return;
    SqlValues v{q.from, q.to};
    const QString cond = custOrSite(q, "r.ccode", "r.ocode", v);
    appendNoTrade(sp, q,
                  QStringLiteral("SELECT r.ccode, c.compname, c.part, MAX(r.dealdate) AS maxdate, SUM(r.amount) AS tot "
                                 "FROM receive r JOIN customer c ON c.code = r.ccode WHERE r.dealdate BETWEEN ? AND ?") +
                      cond + QStringLiteral(" GROUP BY r.ccode, c.compname, c.part ORDER BY c.compname, r.ccode"),
                  v, "Refresh_SheetRecv", QStringLiteral("입금-"));
}

// Lists customers with a positive balance. The balance is the current one, not that of the period,
// which serves only to leave out buyers. The HAVING clause tests the computed day, which WHERE
// cannot see, and drops customers without any receipt day.
void AppendReceivables(fpSpread* sp, const StatementQuery& q)
{
    if (q.sample)
        return;
    SqlValues v;
    const QString cond = custOrSite(q, "c.code", "c.ocode", v);
    // A customer whose receipts a purge deleted keeps the day it kept.
    appendNoTrade(sp, q,
                  QStringLiteral("SELECT c.code AS ccode, c.compname, c.part, ") + LastReceiptDaySql(QStringLiteral("c.code"), false) +
                      QStringLiteral(" AS maxdate, c.curn_baln_sale AS tot FROM customer c "
                                     "WHERE c.curn_baln_sale > 0 AND c.part IN (1, 2)") +
                      cond + QStringLiteral(" HAVING maxdate <> '' ORDER BY c.compname, c.code"),
                  v, "Refresh_SheetGaon", QStringLiteral("미수-"));
}

// Builds an SQL expression for the later of the last days in receive and moneylast. GREATEST would
// give NULL if either side were NULL, so a missing day becomes an empty text, which sorts before
// any date: '' and '2023-12-31' give '2023-12-31'. cust goes in as SQL text, such as a column
// name. With before set, the limit appears twice, so the caller must bind the date two times.
QString LastReceiptDaySql(const QString& cust, bool before)
{
    const QString until = before ? QStringLiteral(" AND dealdate < ?") : QString();
    return QStringLiteral("GREATEST(COALESCE((SELECT MAX(dealdate) FROM receive WHERE ccode = %1%2), ''), "
                          "COALESCE((SELECT MAX(dealdate) FROM moneylast WHERE part IN (1, 3) AND ccode = %1%2), ''))")
        .arg(cust, until);
}
}
