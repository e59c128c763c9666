#pragma once
// The rows of a two-way account (the books' combined ledger and the
// front-desk statement): the period's line and money statements of both
// sides with the same leading columns, and one customer's block written
// from the shared ledger walk (core/db/LedgerEngine.h): the carry-forward
// row, then a row per listed line and money with its running balance. The
// windows add their own cells and rows around it.
#include "core/db/LedgerEngine.h"
#include "core/db/SqlValue.h"
#include "salesrpt/ReportEngine.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class fpSpread;
class SqlResult;
class SqlRow;

namespace Books {
// Grid places of the cells both accounts show.
struct AccountCols {
    int date, kind, pname, pnorm, qnt, price, dc, value, money, baln, memo;
    bool blankMemo = false;  // an empty memo written as one blank
};

// The design of the columns both accounts fill alike: the customer, date
// and kind heading a row; a line's product to its total; the money and
// the balance.
std::vector<SaleRpt::Column> HeadColumns();
std::vector<SaleRpt::Column> LineColumns();
std::vector<SaleRpt::Column> MoneyColumns();
// The parts of a grid's design one after the other.
std::vector<SaleRpt::Column> Columns(std::initializer_list<std::vector<SaleRpt::Column>> parts);

// The head of a side's period line statement, columns 0-13: kind (the
// side), ccode, dealdate, code, pname, pnorm, price, qnt, amount, tax, dc,
// total, prnbigo, gatype; then extra and the tables (s the lines, c the
// customer) up to " FROM ... AS s INNER JOIN customer AS c ON s.ccode = c.code".
QString LineSelect(int side, const QString& extra = {});
// The same of money, columns 0-8: kind, ccode, dealdate, code, type, dc,
// amount, bigo, usepoint.
QString MoneySelect(int side, const QString& extra = {});
// " AND s.dealdate BETWEEN ? AND ?" of a period (nothing without one).
QString TermCond(bool term, const QString& from, const QString& to, SqlValues& v);
// "(?, ?, ...)" of the codes, their values bound.
QString BindList(const QStringList& codes, SqlValues& v);
// A query with its failure reported as proc of formName.
bool RunQuery(const QString& sql, const SqlValues& v, SqlResult& out, const QString& formName, const QString& proc);
void BoldRow(fpSpread* sp, int row);
void SetIfNotZero(fpSpread* sp, int col, int row, double v);

// Writes one customer's block into empty rows from row + 1 on and leaves
// row on its last row. custCells fills the customer's cells of every row;
// extra (may be empty) the window's own cells of a listed line or money row.
using ExtraCells = std::function<void(int row, const LedgerEngine::Step& step, const SqlRow& r)>;
LedgerEngine::Block WriteBlock(fpSpread* sp, const AccountCols& c, int& row, double carry, const SqlResult& lines,
                               const std::vector<int>& ls, const SqlResult& money, const std::vector<int>& ms, bool addVat,
                               bool showOffset, const std::function<void(int)>& custCells, const ExtraCells& extra);
}
