#pragma once
// What a handheld sends back, one record a request: order lines ("901"),
// purchase and sales lines ("902", "903"), receipts ("904") and stock
// counts ("910"). Each record goes through the store of its kind (vouchers,
// order book, receipts, stocktaking) with its postings, together with its
// key in pda_upload, in one transaction: a record sent again finds its key
// and posts nothing a second time. A record without a key posts each time.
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

// The longest key a record may carry.
inline constexpr int kMaxKey = 40;
// The fields of a record of the code, without its key.
int Fields(const QString& code);

// Stores one record of an upload code: its own fields, stored each time it
// comes, or those and its key, stored once by the key. A key cut by a late
// piece is the same key: a record whose key begins with, or is the
// beginning of, a key stored before from the same handheld and user, with
// every other field equal, is that record (Repeated; a stored cut key
// takes the whole one). why gets a line for the log when it was not stored,
// was such a record, or was stored beside a near key of another record;
// ref what the stored record became.
Result Store(const QString& code, const QString& body, const Context& ctx, OrderState& orders, QString* why = nullptr,
             QString* ref = nullptr);

// Whether a key may be the beginning of one stored before (or that key
// itself): a record sent again whose key came cut would otherwise pass.
bool KeyInDoubt(const Context& ctx, const QString& code, const QString& key);
// Whether the handheld has sent records with keys before.
bool UsesKeys(const Context& ctx);

// A record stored without a key as ref whose last field came cut: body
// is the record with its whole last field, which the stored one takes.
bool CompleteLast(const QString& code, const QString& ref, const QString& body, const Context& ctx);

enum class KeyChange { Done, Taken, Refused, Merged };
// A record's key that came late: from (empty: the record was stored
// without a key, as ref) becomes to. When to is stored already, as
// storedRef: Merged when that record holds every field of this one, which
// is then taken back with its postings in the same transaction; Taken when
// it is another record.
KeyChange ChangeKey(const Context& ctx, const QString& code, const QString& from, const QString& to, const QString& ref,
                    QString* storedRef = nullptr);

// The answer the handheld gets: "ss" for Stored and Repeated, else the
// failure code.
QByteArray Answer(Result r);
}
