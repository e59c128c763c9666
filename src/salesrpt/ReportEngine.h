#pragma once
// The engines that draw a report described as data, without a window: a
// list of grouped rows with provisional marks, a total row and subtotals,
// and the month pivot. A report window states its description and hands
// the engine its grid; tests and benchmarks drive the same engines on a grid
// of their own.
//
//   SaleRpt::ListReport r;
//   r.select = "SELECT s.ccode, c.compalias, SUM(s.qnt) AS sumqnt";
//   r.from = SaleRpt::FrameFrom(filter);
//   r.groupBy = " GROUP BY s.ccode, c.compalias";
//   r.orderBy = " ORDER BY c.compalias";
//   r.columns = {{"코드", 8}, {"거래처", 20}, {"수량", 10, SaleRpt::Cell::Qty}};
//   r.places = {{1, "ccode"}, {2, "compalias"}, {3, "sumqnt", true}};   // true: times the returns sign
//   r.totals = {true, 2, {3}};                                            // "[합 계]" in column 2
//   r.subtotals = {SaleRpt::Subtotals::Always, 1, 2};                     // "[소 계]" per run of column 1
//   SaleRpt::Design(sp, r.columns, false);
//   SaleRpt::Run run = SaleRpt::Query(sp, r, filter, "FrmX");
//
// The statement is select + from + the filter's conditions + groupBy +
// having + orderBy, with the condition values then havingValues bound.
#include "salesrpt/SaleFilter.h"
#include "core/db/SqlResult.h"
#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

class fpSpread;

namespace SaleRpt {
// How a column's cells show: text, or a number cell with the decimals of
// the login state (quantity, unit price, amount) or none (Whole).
enum class Cell { Text, Qty, Price, Amount, Whole, Picture };

struct Column {
    QString header;
    double width = 10;
    Cell cell = Cell::Text;
    bool hidden = false;
    int merge = 0;  // 0 none, 1 always, 2 within the column to the left
};

// A result field into a column; `sign` multiplies it by the returns sign.
struct Place {
    int col;
    QString field;
    bool sign = false;
};

// Marks of provisional lines by the record's `gatype`: form 1 wraps a
// provisional sale's quantity and a delivery's money cells in parentheses;
// form 2 shows a provisional sale's quantity in blue and wraps a delivery's
// quantity and money cells. Wrapped cells count 0 in every sum.
struct Marks {
    int form = 0;
    int qtyCol = -1;
    QList<long> moneyCols;
};

struct Totals {
    bool on = true;
    int labelCol = 1;
    std::vector<int> sumCols;
};

struct Subtotals {
    enum When { Never, Always, WithGaSale };  // WithGaSale: only with the provisional-sales feature
    When when = Never;
    int keyCol = 1;
    int labelCol = 1;
    bool twoColKey = false;  // the key is the key column with the one before it
    int copyCol1 = 0, copyCol2 = 0;
    std::vector<int> sumCols;  // empty: the total row's
};

struct ListReport {
    QString select, from, groupBy, having, orderBy;
    SqlValues havingValues;
    // Around the grouped statement (before the ordering), for fields joined
    // to the groups: wrapBefore + select..having + wrapAfter + orderBy.
    QString wrapBefore, wrapAfter;
    // A statement of its own in place of the pieces (two halves of a union).
    std::function<QString(const Filter&, SqlValues&)> statement;
    bool returnsSign = true;  // false: returns keep their negative numbers
    std::vector<Column> columns;
    std::vector<Place> places;
    QString gatypeField = QStringLiteral("gatype");  // empty: no marks
    Marks marks;
    Totals totals;
    Subtotals subtotals;
    int cursorCol = 1;
    // Cells of the row the places do not give (texts built from several fields).
    std::function<void(fpSpread*, int row, const SqlRow&, double sign)> rowExtra;
    // After the total row is summed, before the subtotals.
    std::function<void(fpSpread*, int totalRow)> afterTotals;
};

struct Run {
    bool ok = true;  // false: the statement failed and was reported
    int rows = 0;    // data rows filled
};

// Column count, headers (row 0), widths, cell types, merges and hidden
// columns on the common locked design.
void Design(fpSpread* sp, const std::vector<Column>& cols, bool headerSort);
QString Sql(const ListReport& r, const Filter& f, SqlValues& values);
// Fills the grid (emptied first) from rows already read: the places, the
// row extras and marks, the active cell on the remembered row, the total
// row and the subtotals.
Run Fill(fpSpread* sp, const ListReport& r, const SqlResult& rows, double sign, int rememberedRow = 0);
// Builds the statement, runs it (a failure is reported in formName's name)
// and fills the grid.
Run Query(fpSpread* sp, const ListReport& r, const Filter& f, const QString& formName);
// The total row of a list again (after a header sort took it out). With
// sums (one per sum column, of the rows above as LeadingNumber reads their
// texts) the row takes them instead of reading the rows again.
void AddTotalRow(fpSpread* sp, const Totals& t, const std::vector<double>* sums = nullptr);
// Whole boxes of a quantity: both rounded to whole numbers (halves to even),
// the quotient cut toward zero; 0 when there are no boxes.
double Boxes(double qty, double perBox);

namespace MonthPivot {
// "yyyy-mm" of every calendar month the period touches; empty when the end
// lies before the start.
QStringList Months(const QString& from, const QString& to);
struct Row {
    QString code, name, norm;
    std::vector<double> values;
    std::vector<bool> has;
};
// Records in key order, with the fields code, name, norm, month ("yyyy-mm")
// and value. A new row starts when code, name or size change, so
// two products of one name and size (규격) keep rows of their own.
std::vector<Row> Pivot(const SqlResult& rows, const QStringList& months, const QString& codeField,
                       const QString& nameField, const QString& specField, const QString& monthField,
                       const QString& valueField);
}
}
