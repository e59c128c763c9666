#pragma once
// The courier road's statements: the address completion, the shipping list,
// the export and total-sheet marks and the package saves. Every outside
// value is bound.
#include "core/db/SqlResult.h"
#include <QString>
#include <QStringList>

namespace WaybillStore {
// Print states of the list filter.
enum class PrintFilter { All = 0, TotalPrinted, Exported, Changed, NotExported };

struct Filter {
    QString from, to;          // period "YYYY-MM-DD"
    int site = 1;              // site of the lines
    int loginSite = 1;         // site of the product data (load place, person in charge)
    QString custCode, userCode, checkNo, loadPlace;
    int deliver = 0, market = 0;   // 0: all
    int tradeType = -1;        // -1 all, 0 blank, 1..3
    bool specialOnly = false, wrongAddress = false;
    PrintFilter print = PrintFilter::All;
    QStringList shortNumbers;  // booking-number list: matched by the last six characters
    bool byCustomer = false;   // sort "거래처"
};

// Delivery data of the period's lines of the site, from their customers:
// empty fields only, and a first address line shortened below 14 bytes
// with the customer's postcode and second line; from the recipient block,
// and where the customer has none from its own name, phones and address.
// A name longer than the recipient's column goes in cut to it, each told
// by a line of the courier log. False when a statement failed.
bool CompleteAddresses(const QString& from, const QString& to, int site);
// A line that has neither postcode nor address: a courier cannot deliver it.
bool HasNoAddress(const QString& zip, const QString& address);

// The shipping list: lines without packages, then packages, in the chosen order.
SqlResult List(const Filter& f);

// Load places of a site: the distinct first characters, sorted.
QStringList LoadPlaces(int site);

// The export of one list row: state 2 becomes 3, every other 1, with the
// booking number. True when the row exists (matched), also when nothing in
// it changed.
bool MarkExported(bool package, const QString& code, const QString& checkNo);
// The total sheet of one row: print2_ox 1 with the booking number.
bool MarkTotalSheet(bool package, const QString& code, const QString& checkNo);

// A package saved from the list; state 1 becomes 2.
struct PackageEdit {
    long code = 0;
    double qnt = 0;
    int deliver = 1;
    QString invoiceNo, packageNo;
    int freight = 0;
};
bool SavePackage(const PackageEdit& e);
// Two packages of one line saved together: both or neither.
bool SavePackages(const PackageEdit& a, const PackageEdit& b);
// The per-unit total stored with a package (its amount is qnt × this).
double PackageUnitTotal(long code);
}
