#pragma once
// The statement layouts: four procedures each (page header, line, page
// footer, statement end) that draw from the print context through the print
// engine, in rows of 1/6 inch and columns of 1/15 inch from the margins.
#include <QString>

class StatementJob;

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
}
