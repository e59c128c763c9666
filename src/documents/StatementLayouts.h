#pragma once
// The statement layouts: four procedures each (page header, line, page
// footer, statement end) that draw from the print context through the print
// engine, in rows of 1/6 inch and columns of 1/15 inch from the margins.
// The print job finds the procedures of a layout mode in one table.
#include <QString>
#include <initializer_list>

class StatementJob;

// Texts the job builds for every page header.
struct StmtHeaderTexts {
    QString issueDate, serial, recvTel, sendTel, siteName;
};
// Values the job hands to a page footer.
struct StmtFooterValues {
    double balance = 0, prevBalance = 0;
    double pointsSaved = 0, pointsUsed = 0, pointBalance = 0, recvDC = 0;
    int linesOnPage = 0;
};

// The four procedures of a layout; a null procedure draws nothing.
struct StmtLayout {
    void (*header)(StatementJob&, const StmtHeaderTexts&) = nullptr;
    void (*details)(StatementJob&, int row) = nullptr;
    void (*footer)(StatementJob&, const StmtFooterValues&) = nullptr;
    void (*rptFooter)(StatementJob&, int row) = nullptr;
    // Continuous stationery (the dot-matrix forms): the printer's own paper,
    // at least this many inches wide in a PDF file; below 0, A4.
    double stationery = -1;
};
// The layout of a mode; null for a mode this build does not print.
const StmtLayout* StmtLayoutOf(int mode);

// Half-page A4: the statement on the upper half and again on the lower half
// of the sheet (modes 0 and 10 on pre-printed forms or blank paper with the
// frame, 1 on blank paper with the frame).
namespace StmtA4Half {
void PrnPGHeader(StatementJob& j, const QString& issueDate, const QString& serial, const QString& recvTel,
                 const QString& sendTel);
void PrnPGDetails(StatementJob& j, int row);
void PrnPGFooter(StatementJob& j, double balance, double prevBalance);
void PrnPGFooterB(StatementJob& j);
void PrnRPTFooter(StatementJob& j, int row, bool narrow);
// Shared with the variants: the copies printed, the row of line slot n on
// copy k, the next slot for a row that closes the statement.
int Copies(const StatementJob& j);
double SlotRow(const StatementJob& j, int n, int k);
int TakeSlot(StatementJob& j, int row);
// An amount with thousands separators and the amount decimals; blank for
// zero unless zero is shown.
QString Money(double v, bool zero = false);
// The currency sign and the amount right-aligned in width bytes; empty when
// the amount prints as nothing.
QString CurrencyItem(const StatementJob& j, double v, int width, bool zero);
// Footer items (column, text) on row r of every copy, bold; empty texts
// skipped. With a box (its columns from and to), a figure stays inside it.
struct FooterItem {
    double col;
    QString text;
    double from = 0, to = 0;
};
void PrintFooterRow(const StatementJob& j, double r, double copyOffset, std::initializer_list<FooterItem> items);
}

// Half-page A4 variants: remark and total forms (15, 16), book trade (22),
// code and remark columns (23).
namespace StmtA4HalfVar {
void PrnPGDetailsTotal(StatementJob& j, int row);
void PrnPGDetailsBook(StatementJob& j, int row);
void PrnPGDetailsBarcode(StatementJob& j, int row);
void PrnPGFooterTotal(StatementJob& j);
void PrnPGFooterBook(StatementJob& j, double balance, double prevBalance);
void PrnPGFooterBarcode(StatementJob& j, double balance, double prevBalance);
void PrnRPTFooterBook(StatementJob& j, int row);
void PrnRPTFooterBarcode(StatementJob& j, int row);
}

// Full-page A4: one statement per sheet, 42 lines (single spacing) or 21
// (double spacing).
namespace StmtA4Full {
void PrnPGHeader(StatementJob& j, const StmtHeaderTexts& t);
void PrnPGDetails(StatementJob& j, bool doubled, int row);
void PrnRPTFooter(StatementJob& j, int row, bool doubled);
void PrnPGFooter(StatementJob& j, const StmtFooterValues& v);
}

// Receipt roll (8 cm): type A with the supplier's details and a totals
// block, type B the short form; one page per statement.
namespace StmtRoll {
void PrnPGHeaderA(StatementJob& j, const StmtHeaderTexts& t);
void PrnPGDetailsA(StatementJob& j, int row);
void PrnPGFooterA(StatementJob& j, const StmtFooterValues& v);
void PrnPGHeaderB(StatementJob& j, const StmtHeaderTexts& t);
void PrnPGDetailsB(StatementJob& j, int row);
void PrnPGFooterB(StatementJob& j, const StmtFooterValues& v);
}

// Continuous forms of 27 lines (12 plain, 4 boxes and pieces), and the A4
// 30-line form (27) and the estimate (17) on pre-printed paper.
namespace StmtDot27 {
void PrnPGHeader(StatementJob& j, const StmtHeaderTexts& t);
void PrnPGDetails(StatementJob& j, int row);
void PrnPGDetailsBox(StatementJob& j, int row);
void PrnPGFooter(StatementJob& j, const StmtFooterValues& v);
void PrnPGFooterBox(StatementJob& j, const StmtFooterValues& v);
void PrnRPTFooter(StatementJob& j, int row);
void PrnRPTFooterBox(StatementJob& j, int row);
void PrnPGHeader30(StatementJob& j, const StmtHeaderTexts& t);
void PrnPGFooter30(StatementJob& j, const StmtFooterValues& v);
void PrnPGHeaderEsti(StatementJob& j, const StmtHeaderTexts& t);
void PrnPGDetailsEsti(StatementJob& j, int row);
void PrnRPTFooterEsti(StatementJob& j, int row);
}

// Continuous short forms: 11 lines with a discount rate (5), 10 lines (6),
// 18 lines (24).
namespace StmtDotShort {
void PrnPGHeader11(StatementJob& j, const StmtHeaderTexts& t);
void PrnPGDetails11(StatementJob& j, int row);
void PrnPGFooter11(StatementJob& j, const StmtFooterValues& v);
void PrnRPTFooter11(StatementJob& j, int row);
void PrnPGHeader10(StatementJob& j, const StmtHeaderTexts& t);
void PrnPGDetails10(StatementJob& j, int row);
void PrnPGFooter10(StatementJob& j, const StmtFooterValues& v);
void PrnRPTFooter10(StatementJob& j, int row);
void PrnPGHeader18(StatementJob& j, const StmtHeaderTexts& t);
void PrnPGDetails18(StatementJob& j, int row);
void PrnPGFooter18(StatementJob& j, const StmtFooterValues& v);
void PrnRPTFooter18(StatementJob& j, int row);
}

// Continuous 46-line form (14): page numbers, page subtotals and running totals.
namespace StmtDot46 {
void PrnPGHeader(StatementJob& j, const StmtHeaderTexts& t);
void PrnPGDetails(StatementJob& j, int row);
void PrnPGFooter(StatementJob& j, const StmtFooterValues& v);
void PrnRPTFooter(StatementJob& j, int row);
}

// Quarter A4 (25): four statements of 10 lines on one sheet, each in the
// quarter the job gives it; the frame is drawn with the sheet's first.
namespace StmtA4Quarter {
void PrnPGHeader(StatementJob& j, const StmtHeaderTexts& t);
void PrnPGDetails(StatementJob& j, int row);
void PrnPGFooter(StatementJob& j, const StmtFooterValues& v);
}

// A4 contract form (26), drawn whole on blank paper in centimetres.
namespace StmtContract {
void PrnPGHeader(StatementJob& j, const StmtHeaderTexts& t);
void PrnPGDetails(StatementJob& j, int row);
void PrnPGFooter(StatementJob& j, const StmtFooterValues& v);
void PrnRPTFooter(StatementJob& j, int row);
}
