#pragma once
// What a handheld sends back, one record a request: order lines ("901"),
// purchase and sales lines ("902", "903"), receipts ("904") and stock
// counts ("910"). Each record goes through the store of its kind (vouchers,
// order book, receipts, stocktaking) with its postings, together with its
// key in pda_upload, in one transaction: a record sent again finds its key
// and posts nothing a second time.
//
// The user is the one the link proved, whatever the record names; amounts,
// tax and totals are computed here from quantity and price as a voucher
// would; dated records in a closed month are refused.
//
//   HandheldUpload::Context ctx{"03", "PDA-7", CurSiteCode, false};
//   HandheldUpload::OrderState orders;   // lives as long as the window
//   QString why;
//   auto r = HandheldUpload::Store("903", body, ctx, orders, &why);
#include <QByteArray>
#include <QString>

namespace HandheldUpload {
enum class Result { Stored, Repeated, BadRecord, Closed, Failed };

struct Context {
    QString user;          // the proven user's code
    QString device;        // the handheld's id, empty when it gave none
    int site = 1;
    bool specialPrice = false;  // "PDA로 처리한 단가를 특별단가에 적용"
};

// Consecutive order lines of one customer make one order.
struct OrderState {
    QString user;
    QString cust;
    long ordno = 0;
};

// Stores one record of an upload code; why gets a line for the log when it
// was not stored.
Result Store(const QString& code, const QString& body, const Context& ctx, OrderState& orders, QString* why = nullptr);

// The answer the handheld gets: "ss" for Stored and Repeated, else the
// failure code.
QByteArray Answer(Result r);
}
