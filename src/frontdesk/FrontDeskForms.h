#pragma once
// Registers the front-desk ledger. The shell hands over the services of its
// own that the window uses: the customer look-up log, the sales of a
// waybill number, the purchase-price alert and opening a web page.
#include <QString>
#include <functional>

namespace FrontDeskForms {
struct Services {
    // kind 1 looked up, 2 changed, 3 registered; rowCode 0 inserts and receives the key
    std::function<void(const QString& custCode, long kind, long& rowCode)> writeCustQueryLog;
    // "'code1', 'code2'" of the sales carrying the waybill number
    std::function<QString(const QString& invoiceNo)> saleCodesByInvoice;
    std::function<void(const QString& pcode)> alarmBuyPriceEdit;
    // opens the address without a question
    std::function<void(const QString& address)> openWebPage;
};
void Register(Services services);
const Services& Current();
}
