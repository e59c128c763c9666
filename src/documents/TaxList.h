#pragma once
// Tax invoice records (taxlist_m, taxlist_d) and their numbering, shared by
// the issue from sales, the manual invoice window and the purchase invoice
// window.
//
//   TaxList::Numbers n = TaxList::GetNextTaxNumbers(1, CurSiteCode, "2026-12-31");
//   TaxList::AdvanceNumbers(n);                       // the next invoice of one run
//   QString code = TaxList::NextSalesCode("2026-12-17", "01");   // 2612170001 01
//   double s = 0, v = 0, t = 11000;
//   TaxList::ReCalcVAT(1, s, v, t);                   // 10000, 1000, 11000
//   TaxList::RemoveInvoice(code, 1);                   // stamps, lines, header
#include <QString>

class SqlTransaction;

namespace TaxList {
struct Numbers {
    QString serial = QStringLiteral("000001");  // "000000"
    QString book = QStringLiteral("001");       // "000"
    QString issue = QStringLiteral("001");      // "000", 1 to 999
};

// The next serial, book and issue of a side (0 purchases, 1 sales) at a
// site, counted within the calendar year of the reference date.
Numbers GetNextTaxNumbers(int part, int site, const QString& refDate);
// The numbers of the next invoice of one run: serial + 1; issue + 1, or
// book + 1 and issue "001" after issue "999".
void AdvanceNumbers(Numbers& n);
// The numeric value a number box stores (0 for anything but a number).
int NumberValue(const QString& text);

// The code of an invoice from sales: "yymmdd" of the deal date (a month
// "YYYY-MM" counts as its first day), a four-character serial counting on
// in hexadecimal after 9999, the two-digit user code. A code already taken
// (by a code of the other layout, say) is skipped. Empty on overflow.
QString NextSalesCode(const QString& dealDate, const QString& userCode);
// The code of a manual or purchase invoice: "yymmdd" + user code + a
// four-digit serial; a taken code is skipped; empty on overflow.
QString NextManualCode(const QString& date, const QString& userCode);
// "yymmdd" of a date "YYYY-MM-DD" or a month "YYYY-MM" (its first day).
QString DatePrefix(const QString& date);
// The user code as two digits ("1" -> "01").
QString UserCode2(const QString& userCode);

// A line counts as tax-free when it carries no tax but has a total.
inline bool IsTaxFree(double vat, double total) { return vat == 0 && total != 0; }

// Recomputes one line's amounts by the print option "세금계산서_부가세포함":
// 0 as the voucher says; 1 the total includes the tax (supply = total / 1.1
// rounded, tax = the rest); 2 the tax is added (supply = total, tax = 10 %
// cut by the VAT rounding option). Mode 1 leaves a tax-free line without
// tax; mode 2 works only on lines without tax, so that a tax-inclusive
// total never becomes the supply amount (the print run asks before it adds
// tax to lines without any).
void ReCalcVAT(int mode, double& supply, double& vat, double& total);

// Removes an invoice: clears the stamps of its voucher lines (sale for
// part 1, buy for part 0), deletes its lines, deletes its header, in one
// transaction (or in the caller's). Returns the header rows removed (0 when
// there was none), -1 when a statement failed (nothing removed).
int RemoveInvoice(const QString& code, int part);
}
