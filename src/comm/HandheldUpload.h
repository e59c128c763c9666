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
//   HandheldUpload::Outcome o = HandheldUpload::Store("903", body, ctx, orders, HandheldUpload::Arrival::Ended);
//   send(HandheldUpload::Answer(o.result));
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

// How a record arrived: ended by CR, whole; or taken on quiet without
// CR, when its key's last bytes may still be on their way.
enum class Arrival { Ended, OnQuiet };

// What became of a record.
struct Outcome {
    Result result = Result::BadRecord;
    QString ref;    // what the stored record became: a line code, a receipt's number, order "no-seq"
    QString why;    // lines for the window's log
    QString check;  // what the clerk must check afterwards: two records kept where one may be a copy
    // A stored record that this one, taken on quiet under the beginning of
    // its key, may be a cut copy of. Only what comes after it tells: its own
    // rest (then it is taken back, ChangeKey), the next request (then it is
    // a record of its own) or nothing before its connection ends (then both
    // stay, and the clerk is told).
    QString twinKey, twinRef;
};

// Stores one record of an upload code: its own fields, stored each time it
// comes, or those and its key, stored once by the key (the same key and
// fields again: Repeated). A record already answered as stored is never
// taken back, renamed or merged because another record came: keys near one
// another (one begins the other), every other field equal, are two records,
// and where a cut could have made them so near (this one taken on quiet
// under the beginning of a stored key, or a stored one under the beginning
// of this key whose end was never seen) the outcome says so (twin, check).
Outcome Store(const QString& code, const QString& body, const Context& ctx, OrderState& orders, Arrival arrival);

// The record stored on quiet under key has ended there: the next request
// came after it with nothing between. False when that could not be kept.
bool Ended(const Context& ctx, const QString& code, const QString& key);

// Whether a key may be the beginning of one stored before (or that key
// itself): a record sent again whose key came cut would otherwise pass.
bool KeyInDoubt(const Context& ctx, const QString& code, const QString& key);
// Whether the handheld has sent records with keys before.
bool UsesKeys(const Context& ctx);

// A record stored without a key as ref whose last field came cut: body
// is the record with its whole last field, which the stored one takes.
bool CompleteLast(const QString& code, const QString& ref, const QString& body, const Context& ctx);

enum class KeyChange { Done, Taken, Refused, Merged, Failed, NotTakenBack };
// The rest of a record's key that came late: from (empty: the record was
// stored without a key, as ref) becomes to. When to is stored already, as
// storedRef: Merged when that record holds every field of this one, which
// its own rest shows to be a cut copy of it: it is taken back with its
// postings in the same transaction; Taken when it is another record.
// Refused: to is no key; Failed: the key could not be changed,
// NotTakenBack: the record could not be taken back; in both nothing
// changed.
KeyChange ChangeKey(const Context& ctx, const QString& code, const QString& from, const QString& to, const QString& ref,
                    QString* storedRef = nullptr);

// The answer the handheld gets: "ss" for Stored and Repeated, else the
// failure code.
QByteArray Answer(Result r);
}
