#pragma once
// The fixed frames of the transaction statements and tax invoices: the
// empty forms (rules, boxes and labels) that statement and tax-invoice
// printing draws at the top of each page before it prints the values. They
// draw on the print engine's current target and page; x is the left margin
// in twelfths of an inch and y the top margin in sixths of an inch (0 and 0
// on a preview). Each returns with the target in inches, black, "돋움체".
//
//   modVBPrint::PrnInit(nullptr, printer, 0, 0, 1, 5);
//   modVBPrint::Print_Form_DealList_A4Half(marginL / 2.54 * 12, marginT / 2.54 * 6, 0);
#include <QPointF>
#include <QRectF>
#include <QString>

namespace modVBPrint {
// Full-A4 statement, blue. nFlag non-zero: the first heading names the
// barcode number (ordinary and B form); nFlag2: 0 ordinary, 2 B, 3 C (lens), 4 D (totals).
void Print_Form_DealList_A4All(double x, double y, short nFlag, short nFlag2);
// Half-A4 statement, two copies; nFlag non-zero: seven columns with "비 고".
void Print_Form_DealList_A4Half(double x, double y, short nFlag);
void Print_Form_DealList_A4Half_Sub(double x, double y, qint32 nColor, short nCopy, short nFlag);
// Half-A4 statement with a totals block (always seven columns, "합 계").
void Print_Form_DealList_A4Half1000(double x, double y, short nFlag);
void Print_Form_DealList_A4Half1000_Sub(double x, double y, qint32 nColor, short nCopy, short nFlag);
// Half-A4 statement with approval boxes and the firm's footer line.
void Print_Form_DealList_A4HalfAppr(double x, double y);
void Print_Form_DealList_A4HalfAppr_Sub(double x, double y, qint32 nColor, short nCopy);
// Tax invoice (nKind 0) or tax-exempt invoice (non-zero), two copies.
void Print_Form_TaxBill(double x, double y, short nKind);
void Print_Form_TaxBill_Sub(double x, double y, qint32 nColor, short nCopy, short nKind);
// The total-amount box (below "합 계 금 액") of copy 0 (upper) or 1 (lower)
// of the tax invoice frame, in inches from the point (x / 12, y / 6) that
// Print_Form_TaxBill is given.
QRectF TaxBillTotalBox(short copy);
// The gap of the closing sentence "이 금액을        함." of a copy, where the
// word (영수 or 청구) goes, the same way in inches.
QRectF TaxBillWordBox(short copy);
// The band above the title of a copy, left of the book number (the phones).
QRectF TaxBillPhoneBand(short copy);
// The grid column (1/15 inch from the point Print_Form_TaxBill is given) of
// the frame's x, inches from a copy's left edge: the edges of its cells.
double TaxBillColumn(double x);
// The grid row of the frame's y (inches from copy 0's or 1's top), the same way.
double TaxBillRow(short copy, double y);

// A party of a statement or invoice: 상호, 성명, 주소 (two parts), 업태, 종목.
struct FormParty {
    QString name, ceo, addr1, addr2, kind, item;
};
// The party blocks of a half-A4 statement's copy (0 upper, 1 lower) whose
// text rows begin at row b, each value inside its cell of the frame: a
// name of two lines in the cell's halves, every value shrunk or cut to its
// cell by the fitting rule. supplier null: the supplier's block is left blank.
void PrintStatementHalfParties(short copy, double b, const FormParty* supplier, const FormParty& receiver);

// Where the half-A4 statement frames put copy 0 (upper) or 1 (lower), in
// inches from the point (x / 12, y / 6) they are given: the copy origin of
// their coordinate tables.
QPointF StatementHalfOrigin(short copy);
// The grid column of a half-A4 frame's x (inches from a copy's left edge),
// counted from that same point: the edges of the frame's cells.
double StatementHalfColumn(double x);

// The grid column and row (inch grid, from the point (x / 12, y / 6) the
// full-A4 frame is given) of the frame's dx and dy, centimetres from its
// origin: the edges of its cells.
double StatementFullColumn(double dx);
double StatementFullRow(double dy);

// The footer line of the approval-box statement: firm name, "  TEL:" +
// telephone, "  FAX:" + fax, from the form-printing settings; empty when
// none of the three is set.
QString ApprovalFooterText();
}
