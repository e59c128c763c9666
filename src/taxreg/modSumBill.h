#pragma once
// The summary tables of tax invoices (세금계산서 합계표, 계산서 합계표) on the
// official forms. The caller fills a local work file (a fresh copy of the
// template DBS/dbSumBill.db made at Init, deleted at Close) with the
// submitting site and one line per counterparty and form kind, then prints:
//
//   modSumBill::SumBill_Init(AppEnv::AppFile("DBS"), "dbSumBill.db");   // window opens
//   modSumBill::SumBill_EditUser(compsn, compname, ceoname, addr1, addr2);
//   QString made;                                       // empty: today
//   if (modSumBill::SumBill_QueryInit(from, to, made)) {
//       modSumBill::SumBill_InsDetail(regno, name, 3, 120000, 12000, alias, 1, {});
//       modSumBill::SumBill_Print();                    // preview, then the printer
//   }
//   modSumBill::SumBill_Close();                        // window closes
//
// Form kinds: 0 taxed purchases, 1 taxed sales, 2 tax-free purchases,
// 3 tax-free sales. Positions on the forms are centimetres from the origin
// (left margin, top margin + 2 cm of "A4일반").
#include <QString>
#include <QStringList>

namespace modSumBill {
bool SumBill_Init(const QString& folder, const QString& templateName);
bool SumBill_EditUser(const QString& regno, const QString& cname, const QString& pname, const QString& addr1,
                      const QString& addr2);
// Empties the details and writes the period; an empty preparation date
// becomes today's ("yyyy-mm-dd") and is written back into date3.
bool SumBill_QueryInit(const QString& date1, const QString& date2, QString& date3);
bool SumBill_InsDetail(const QString& regno, const QString& cname, short pages, double price, double vat,
                       QString calias, short formtype, const QString& bigo);
// Preview (page 1), then on the user's word the printer pass; without
// preview the printer pass alone (print samples).
void SumBill_Print(bool preview = true);
// Releases the work file and deletes it.
void SumBill_Close();

bool IsReady();
QString WorkFile();
// The work file's script (the template is built from it when missing).
QString TemplateScriptPath();

// One pass of the whole work file on the job PrnInit started (tests draw
// it on a recorder); false when the work file could not be read.
bool PrintPass();
// The empty form of one page.
void SumBill_PrintHeadForm(short formtype, bool firstPage);

// 1 for a resident registration number (13 or 14 characters once trimmed).
int Personal(const QString& regno);
// The pieces of an amount for the digit boxes, rightmost first: the amount
// rounded to whole won, cut from the right into threes.
QStringList DigitGroups(double amount);
// "( " + page right-aligned in three characters + ")쪽".
QString PageText(int page);
// The half-year (1 or 2) of a date "yyyy-mm-dd"; 0 for no date.
int HalfYear(const QString& date);
// Title and form number of a page.
QString Title(short formtype, bool firstPage);
QString FormNumber(short formtype, bool firstPage);
}
