/*
 * Offers three sample receipts to the print-sample registry, built from a made-up sale on the
 * stored office data. Registration only stores closures; when one runs, it opens a PDF target,
 * points PosPrint's shared device factory at it, prints through the ordinary PosReceipt functions
 * and clears the factory again. The samples thus go through the same layout code as real receipts.
 */
#include "pos/PosReceiptSamples.h"
#include "core/db/Tables.h"
#include "print/PrintSamples.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "pos/PosPrint.h"
#include "pos/PosReceipt.h"

#include <cstdio>

namespace PosReceiptSamples {
namespace {
// A counter sale of three lines paid by card and cash, on the site's data.
PosReceipt::Data sale()
{
    PosReceipt::Data d;
    const SqlResult r = Tables::office().Load({1}, d.office);
    // Without an office row the sample is still printed, with the site's rows reported as missing.
    d.hasOffice = r.Ok() && !r.Empty();
    d.saleNoCaption = QStringLiteral("26-12-17 01 0007");
    // Values follow the member order of Item: barcode, name, norm, qnt, price, amount, supply,
    // tax. The second item has no tax and so shows the tax-free mark and sum.
    d.items = {{QStringLiteral("8801"), QStringLiteral("볼트"), QStringLiteral("M6"), QStringLiteral("3"),
                QStringLiteral("1000"), QStringLiteral("3000"), QStringLiteral("2727"), QStringLiteral("273")},
               {QStringLiteral("8802"), QStringLiteral("너트"), QString(), QStringLiteral("12"), QStringLiteral("150"),
                QStringLiteral("1800"), QStringLiteral("1800"), QStringLiteral("0")},
               {QStringLiteral("8803"), QStringLiteral("스테인리스 육각 공구세트"), QStringLiteral("대형"), QStringLiteral("1"),
                QStringLiteral("32000"), QStringLiteral("32000"), QStringLiteral("29091"), QStringLiteral("2909")}};
    // Must match the items and the payment: 3000 + 1800 + 32000 = 36800 = 10000 cash + 26800 card.
    d.due = 36800;
    d.cash = 10000;
    d.card = 26800;
    d.changeCaption = QStringLiteral("0");
    CardApproval(d, QStringLiteral("26800"));
    d.ccode = QStringLiteral("C0000001");
    d.saleDate = QStringLiteral("2026-12-17");
    return d;
}

// The receipt job draws on the sample's PDF.
PrintSamples::Draw toPdf(std::function<void(const PosReceipt::Data&)> print)
{
    return [print] {
        std::unique_ptr<PrnTarget> t = modVBPrint::MakePrinterPass(QString(), 1);
        if (!t || !t->Device()) {
            std::fprintf(stderr, "no PDF target\n");
            // Leaves before the factory is touched, so a failed target does not disturb later
            // receipts.
            return false;
        }
        QPaintDevice* dev = t->Device();
        // The printer name is ignored. The device belongs to t, which lives until the closure
        // returns and so outlasts the print job drawing on it.
        PosPrint::SetDeviceFactory([dev](const QString&) { return dev; });
        print(sale());
        // Has to be cleared before t goes away: the factory would otherwise hand later jobs a
        // deleted device.
        PosPrint::SetDeviceFactory({});
        return true;
    };
}
}

void CardApproval(PosReceipt::Data& d, const QString& amount)
{
    // The field is already masked, as in the counter window, while vanCardNo below has all its
    // digits and is masked by the receipt.
    d.cardNo = QStringLiteral("9410-1234-****-1234");
    d.vanCardNo = QStringLiteral("9410123456781234");
    d.vanValidYYMM = QStringLiteral("2512");
    d.vanIssuerName = QStringLiteral("모의카드");
    d.vanMerchantNo = QStringLiteral("00000000001");
    d.vanAmount = amount;
    d.vanInstalment = QStringLiteral("00");
    d.vanApprovalNo = QStringLiteral("30001234");
    d.vanTradeNo = QStringLiteral("000000000007");
}

void Register()
{
    PrintSamples::Register(QStringLiteral("pos-receipt-card"), QStringLiteral("POS 영수증 (신용카드 승인, 기본형)"),
                           toPdf([](const PosReceipt::Data& d) { PosReceipt::Print(3, d, QStringLiteral("FrmSlip_posrecv")); }));
    PrintSamples::Register(QStringLiteral("pos-receipt-cash"), QStringLiteral("POS 영수증 (현금영수증 승인, 2줄인쇄)"),
                           toPdf([](PosReceipt::Data d) {
                               // Turns the copy into a pure cash sale: 40000 received for 36800
                               // leaves the 3,200 of change, and the emptied card number leaves
                               // the card row without a figure.
                               d.card = 0;
                               d.cash = 40000;
                               d.cardNo.clear();
                               d.changeCaption = QStringLiteral("3,200");
                               d.vanCardNo = QStringLiteral("01012345678");
                               d.vanAmount = QStringLiteral("36800");
                               d.twoLine = true;
                               PosReceipt::Print(2, d, QStringLiteral("FrmSlip_posrecv"));
                           }));
    PrintSamples::Register(QStringLiteral("pos-receipt-b"), QStringLiteral("POS 영수증 B형 (미수금 인쇄)"),
                           toPdf([](const PosReceipt::Data& d) { PosReceipt::PrintCustom(d, QStringLiteral("FrmSlip_posrecv")); }));
}
}
