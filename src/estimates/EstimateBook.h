#pragma once
// The record side of estimates (estimate_m, estimate_d): the header written
// with its first line, single header columns, line edits and deletes with
// the header amount following in the same transaction, the deletion of a
// whole estimate and its turning into sales lines.
//
//   EstimateHeader h; h.ccode = "C0000001"; h.estidate = "2026-12-16";
//   QString code; int seq = 0; double amount = 0;
//   EstimateBook::SaveNewLine(code, h, line, seq, &amount);   // header + line 1
//   EstimateBook::UpdateMaster(code, "refer", "김과장");
//   EstimateBook::ToSales({code, "2026-12-17", 1, false}, result);
//
// Codes and line numbers are drawn inside the transaction and drawn again
// when another workstation took the same one meanwhile. Failures are told
// to the user here (message boxes), so callers only put the grid back.
#include "core/db/SqlValue.h"
#include <QString>
#include <QStringList>

struct EstimateHeader {
    QString ccode, estidate, derivedate, title;
    double amount = 0;
    int vattype = 1;  // 0 added, 1 included, 2 exempt
    QString refer, validate, paytype, bigo;
    int gcode = 0;
    QString extra1, extra2;
};

struct EstimateLine {
    QString pcode = QStringLiteral("000000"), pname, pnorm, unit;
    double qnt = 0, price = 0, amount = 0, vat = 0;
    QString dtlbigo;
    double Total() const { return amount + vat; }
};

class ShownRow;

namespace EstimateBook {
enum Vat : int { VatAdded = 0, VatIncluded = 1, VatExempt = 2 };

// Supply amount and tax of quantity q at unit price p under the estimate's
// tax mode; with tax switched off the whole amount and no tax.
void CalcLine(double q, double p, int vatMode, bool vatHidden, double& amount, double& vat);
// An amount typed while tax is switched off split by the tax mode.
void SplitTotal(double t, int vatMode, double& supply, double& tax, double& total);

// "yymmdd" of the date followed by the user code (8 characters).
QString CodePrefix(const QString& sDate, const QString& sUserCode);

// Stores a new line; with an empty code the header first (the code drawn
// from the header's date and the logged-in user), both or neither. The
// header amount grows by the line's total. On success code and seq name
// the line and amount (when given) is the header amount afterwards.
// With rows: rows.header in is the row number of the estimate the window
// shows (another estimate under the code is refused, after a message); out
// both row numbers the database gave, which no later row shares.
struct RowNos {
    QString header, line;
};
bool SaveNewLine(QString& code, const EstimateHeader& h, const EstimateLine& l, int& seq, double* amount = nullptr,
                 RowNos* rows = nullptr);

// One header column the window writes ("estidate", "derivedate", "title",
// "amount", "vattype", "refer", "validate", "paytype", "bigo", "gcode",
// "extra1", "extra2"). False (after a message) when the estimate is gone or
// the write failed.
// With shownRowNo (the row number of the estimate the window shows)
// another estimate under the code is left alone and refused.
bool UpdateMaster(const QString& code, const QString& field, const SqlValue& value, const QString& shownRowNo = {});

// Stale: the line under the number is not the one the window shows.
enum class LineWrite { Done, Missing, Failed, Stale };
// Columns of one line (name and value pairs of estimate_d), and the header
// amount following the change of the line's total, in one transaction.
// amount (when given) is the header amount afterwards.
// With shown (what the window shows of the line and its estimate, columns
// "d." of the line and "m." of the estimate) another line or estimate under
// the code is refused as Stale (after a message).
LineWrite UpdateLine(const QString& code, int seq, const QStringList& cols, const SqlValues& values,
                     double* amount = nullptr, const ShownRow* shown = nullptr);

// A line; the header goes with the last line. headerGone tells which;
// amount is the header amount afterwards; shown as for UpdateLine.
LineWrite DeleteLine(const QString& code, int seq, bool* headerGone, double* amount = nullptr,
                     const ShownRow* shown = nullptr);
// The whole estimate with its lines; with shown (columns of estimate_m)
// another estimate under the code is refused as Stale (after a message).
LineWrite DeleteEstimate(const QString& code, const ShownRow* shown = nullptr);

// The turning into sales.
struct SalesInput {
    QString code;
    QString date;         // "YYYY-MM-DD"
    int scode = 1;        // the warehouse the stock leaves
    bool vatHidden = false;  // tax switched off: the line amount is split by the tax mode
};
struct SalesResult {
    QStringList saleCodes;
    int failedSeq = 0;    // the line that stopped the conversion
    QString failedName;
};
// Whether the month of a date "YYYY-MM-DD" is closed.
bool InClosedMonth(const QString& date);
// Every line of the estimate becomes one sales line posted to balance and
// stock (set products made as the voucher does), and the header is marked
// turned into sales: all in one transaction. A line that cannot go (its
// product has gone from the product master) stops it all: nothing is
// written and the estimate stays as it was; so does a date in a closed
// month. False after a message.
bool ToSales(const SalesInput& in, SalesResult& out);
}
