#pragma once
// The two counter-sale receipts on the receipt printer ("영수증_Printer"),
// one print job per copy, lines of 38 bytes (separators 40) on the
// character grid of PosPrint: the site, the sale's lines with the tax split,
// the payment, the card or cash-receipt block and the closing message; the
// second layout names the buyer and his receivable before and after the sale.
//
//   PosReceipt::Data d;  d.office = site; d.items = ...; d.due = 12300; ...
//   PosReceipt::Print(3, d, QStringLiteral("FrmSlip_posrecv"));   // card approval receipt
//   PosReceipt::PrintCustom(d, QStringLiteral("FrmSlip_posrecv"));
//
// Card and identification numbers are printed only masked.
#include "core/db/SqlTable.h"
#include <QString>
#include <vector>

namespace PosReceipt {
// One line of the counter window's grid, its cells as text.
struct Item {
    QString barcode, name, norm, qnt, price, amount, supply, tax;
};
struct Data {
    bool hasOffice = false;
    SqlRecord office;        // the site's office row
    QString saleNoCaption;   // "00-00-00 00 0000"
    std::vector<Item> items;
    double cash = 0, card = 0, due = 0, dc = 0, usePoint = 0;
    QString cardNo;          // the card-number field (masked)
    QString changeCaption;   // the change as shown ("7,700")
    bool twoLine = false;
    // The approval of the card terminal (kinds 2 and 3).
    QString vanCardNo, vanValidYYMM, vanIssuerName, vanMerchantNo, vanAmount, vanInstalment, vanApprovalNo,
        vanTradeNo;
    // The buyer's layout: the sale's customer and date.
    QString ccode, saleDate;

    double Change() const;  // the value of the change caption
};
// Kind 1 plain receipt, 2 cash-receipt approval, 3 card approval (any other
// value prints as 1). form names the caller in error reports.
void Print(int iType, const Data& d, const QString& form);
// The layout with the buyer and the receivable.
void PrintCustom(const Data& d, const QString& form);
// The closing message ("POS영수증전달사항", lines joined by CR LF) with its default.
QString Notice();
void SaveNotice(const QString& text);
}
