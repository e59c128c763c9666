#pragma once
// The free-form statement on the half-A4 statement form: every A4 page
// carries the supplier's copy above and the recipient's copy 35 rows below,
// each with its header block, up to 15 lines and the totals row (on the
// first page, or on the last when "거래명세표_합계첫장" is 0).
//
//   DealPrintDoc doc = ...;                  // what the window shows
//   DealPrintSettings s = DealPrintSettings::Load();
//   DealListPrint::Print(doc, s);            // preview first unless skipped
#include "deallist/DealListStore.h"
#include <QImage>
#include <QList>
#include <QString>

struct DealPrintDoc {
    // Supplier and recipient: business number, representative, address 1
    // and 2, business type, item, telephone, fax (office / customer columns).
    QString supplier, recipient;
    QString fr[8], to[8];
    QString dealdate;  // "YYYY-MM-DD"
    QString number;    // "00-0000"
    QString remark;
    double prebaln = 0, curbaln = 0;
    QList<DealLine> lines;
    double supplyTotal = 0, taxTotal = 0, qntTotal = 0;
};

struct DealPrintSettings {
    bool issueDate = true, serial = true, supplier = true, phones = false, lineNo = false, amounts = true,
         balances = false, qntTotal = false, sumFirstPage = true, skipPreview = false, twoCopies = false;
    QString account, currency = QStringLiteral("￦"), printer, sealPath;
    double marginL = 0, marginT = 0;  // centimetres
    double sealDiameter = 1.7;        // centimetres
    QImage seal;
    // The statement keys of the settings store (section "Config").
    static DealPrintSettings Load();
};

namespace DealListPrint {
// Draws the document on the current job: preview draws page 1 only.
void PrintDealList(const DealPrintDoc& doc, const DealPrintSettings& s, bool preview);
// The whole print: preview (unless skipped), then the printer. False when
// the preview was left without printing or nothing was printed.
bool Print(const DealPrintDoc& doc, const DealPrintSettings& s);
// The seal picture of path; a file that cannot be read keeps the old one, no path none.
void LoadSealImg(const QString& path, QImage& keep);
}
