#pragma once
// The product record between the editor and the product tables: one
// product_m row and the product_d row of a site, as column name -> text.
//
//   MasterRecord r = ProductStore::Load("P00001", site);
//   ProductStore::SaveArgs a{2, /*allSites*/ true, /*basePrice*/ false, oldName, oldNorm};
//   ProductStore::Save(r, a);            // one transaction
//
// A new product gets its product_d row for every site and its stock rows for
// every site and warehouse in the same transaction as its product_m row.
#include "ui/controls/MasterForms.h"

#include <QStringList>

namespace ProductStore {
// product_m columns the editor writes, in the order of its insert (code,
// regdate and lastmodify apart).
const QStringList& MasterColumns();
// product_d columns the editor writes.
const QStringList& SiteColumns();
// Columns stored as numbers (an empty text stores 0).
bool IsNumber(const QString& column);

// The product at the site; empty without a product_d row of that site.
// NULL percentages read as "0".
MasterRecord Load(const QString& code, int site);

struct SaveArgs {
    int mode = 1;            // 1 new (or copy), 2 edit
    bool allSites = true;    // edit: every site's product_d row, else the site's
    bool basePrice = false;  // edit: base price and percentages too
    QString oldName, oldNorm;  // edit: the texts as loaded, for the voucher lines
    int site = 1;
    // Edit: the product as loaded (Load). Only the columns typed are
    // written, and only over stored values that are still the loaded ones
    // (else Stale, nothing written).
    const MasterRecord* loaded = nullptr;
    // Edit: the record as the window's controls showed it after the load.
    // A column whose control shows the same is not typed and not written
    // (a stored value a control cannot show stays as stored).
    const MasterRecord* shown = nullptr;
};
// Refused: a job of another workstation (a running month-end closing)
// refused it; refusal gets the job's own words.
enum class SaveResult { Saved, Exists, Gone, Failed, Stale, Refused };
// Writes the record (mode 1 inserts, 2 updates); the user is told nothing.
SaveResult Save(const MasterRecord& r, const SaveArgs& a, QString* refusal = nullptr);

// The label of the first use that keeps the product from being deleted
// (sets, order lines, special prices, voucher lines, stock not zero);
// empty when it may go.
QString UseOf(const QString& code);
// Deletes the product with its site and zero-stock rows in one transaction.
bool Delete(const QString& code);

// Automatic numbers: the product code (prefix + zero padding to 6), the
// management code (4 digits, "9999" left out) and the barcode of the length
// (only all-digit barcodes count).
QString NextCode(const QString& prefix);
QString NextCode2(const QString& prefix = {});
QString NextBarcode(int length);

// The eight fields of a product record joined by NUL: code, name, norm,
// first barcode, sale price, unit, quantity, management code.
QString RecordText(const QStringList& fields, bool nulAfterEach);
}
