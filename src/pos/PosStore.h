#pragma once
// The record side of the counter window FrmSlip_pos: a counter sale is a
// slip, every `sale` row with one slip number in `deallistno` (yymmdd + user
// code + a 4-digit serial), without a header row. Lines are stored through
// the voucher services (SlipBatch, SlipPosting), so a line never stands
// without its balance and stock posting:
//
//   PosHead head{"2026-12-17", "C0000001", 1};
//   std::vector<PosLine> lines = ...;            // from the grid, code "*"
//   QString slipNo;
//   PosStore::SaveSlip(head, lines, holdNo, slipNo);   // all lines or none
//
// A new slip is stored whole or not at all; a held sale that was recalled
// leaves `salehold` in the same transaction. Edits and deletes of a stored
// line post the difference between the row as stored and as written.
// Failures have shown their box when a member returns false.
#include <QString>
#include <vector>

struct PosLine {
    QString code = QStringLiteral("*");  // sale.code; "*" while unwritten
    QString pcode, bcode, name, norm;
    double qnt = 0, price = 0, amount = 0, tax = 0, dc = 0;
    double Total() const { return amount + tax - dc; }
};

struct PosHead {
    QString date;  // "YYYY-MM-DD"
    QString ccode;
    int scode = 1;
};

namespace PosStore {
// The slip number shown as "yy-mm-dd uu nnnn".
QString MaskSlipNo(const QString& slipNo);
// True when the month of the date is closed; ShowClosedMonth tells the user.
bool InClosedMonth(const QString& date);
void ShowClosedMonth();
void ShowSaveFailed();  // "수정된 내용이 없거나, 자료저장을 실패하였습니다."

// Numbers a new slip and stores all its lines (codes filled in); a recalled
// held sale (holdNo not empty) is deleted with it.
bool SaveSlip(const PosHead& head, std::vector<PosLine>& lines, const QString& holdNo, QString& slipNo);
// One more line of a numbered slip.
bool SaveLine(const PosHead& head, const QString& slipNo, PosLine& line);
// Quantity, price, supply, tax and total of a stored line from the grid
// values; the balance and stock move by the difference to the stored row.
bool UpdateLine(const PosLine& line);
// Deletes a stored line and takes its posting back.
bool DeleteLine(const QString& code);

// Holds the lines under a new hold number (replacing the held sale
// replaceHoldNo, when one was recalled); false after its box.
bool HoldSale(const PosHead& head, const std::vector<PosLine>& lines, const QString& replaceHoldNo, QString& holdNo);

// The lines of a stored slip (held false) or a held sale (held true);
// lines of a product or customer that no longer exists are left out.
struct Loaded {
    PosHead head;
    QString custName;
    std::vector<PosLine> lines;
};
bool LoadSlip(const QString& key, bool held, Loaded& out);
// Code of the first receipt of the slip; 0 when unpaid.
long ReceiptCode(const QString& slipNo);

// Moves every line (and, when paid, every receipt) of the slip to the date.
bool SetSlipDate(const QString& slipNo, const QString& date, bool paid);
// Gives the slip (and, when paid, its receipts) to another customer, with
// the balances moved. 1 changed, 0 nothing to change, -1 failed.
int ChangeSlipCustomer(const QString& slipNo, const QString& ccode, bool paid);
}
