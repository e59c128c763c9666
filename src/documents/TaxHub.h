#pragma once
// The tax-invoice hub: a database of its own (bill_publish, one row per
// electronically issued invoice) on the second connection. Its host,
// account and database are deployment settings of the workstation
// ("전자세금계산서" section: "HubHost", "HubUser", "HubDatabase" default
// "webhost"); its password is never kept in the settings store but read
// through the reader the shell installs (the platform's credential store).
//
//   if (TaxHub::Open()) {
//       SqlResult r = TaxHub::RemovePublished(idx, issuer);   // NoChange: already gone
//   }
#include "core/db/SqlResult.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace TaxHub {
struct Settings {
    QString host, user, database = QStringLiteral("webhost");
};
Settings ReadSettings();
void SaveSettings(const Settings& s);
using PasswordReader = std::function<QString()>;
void SetPasswordReader(PasswordReader r);

// Opens the hub connection (reused while open); the connection's own box
// on failure. False when it cannot be opened.
bool Open();

// The issuer of the firm's hub rows: the hub login id when someone is
// logged in, else the business registration number of the site, without "-".
QString Issuer(int site);
// Deletes the hub row of that idx, and only when it is the issuer's.
// NoChange when no such row of the issuer is there (already gone).
SqlResult RemovePublished(int idx, const QString& issuer);

// One invoice as the hub row describes it.
struct Line {
    QString dealdate, pname;
    double qnt = 0, price = 0, amount = 0, tax = 0;
};
struct Invoice {
    QString issuer;        // from_companynum
    int bookno = 0, issueno = 0, taxsn = 0;
    bool printBook = true, printSerial = true;
    QString issuedate;     // "YYYY-MM-DD"
    bool recved = true;
    // The buyer's customer row.
    QString compsn, compname, ceoname, addr1, addr2, status, item, email, emaildomain;
    QList<Line> lines;
};
// The columns and values of the invoice's bill_publish row (at most three
// lines; the blocks of missing lines empty). Refusals (no tax, more than
// three lines, a missing registration number, an item or quantity too long)
// go to *problems; the row is made all the same.
QList<QPair<QString, QString>> PublishRow(const Invoice& inv, QStringList* problems = nullptr);
// Item name and size (규격) of a line for the hub: a name of more than
// 20 bytes is cut before its first "("; the text inside "(" ... ")" becomes
// the size when it is at most 10 bytes.
void SplitItem(const QString& pname, QString* item, QString* standard);
// Month and day of a deal date "YYYY-MM-DD" or a month "YYYY-MM".
void DealMonthDay(const QString& date, QString* month, QString* day);
// Empty digit boxes before the supply total on the official form.
int BlankCount(double supply);
// An amount as decimal text ("12000", "0.5").
QString AmountText(double v);
}
