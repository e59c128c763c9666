#pragma once
// The money of the funds over a period: the balance brought forward into
// it, the money in and out of its lines. One computation, asked by every
// book, window, sheet, count and summary that shows a fund's money.
//
// A fund is a receipt kind (receive.type, payment.type: 1 cash, 2 note,
// 3 current-account cheque, 4 household cheque, 5 card, 6 bank account,
// 7 offset, 8 card entered by hand) at a site, with the cash-book lines of
// its kind (ctype 1 cash, 2 bank account, 3 card). A cash receipt's own
// cash-book line (recvcode not 0) is the receipt itself: a fund counts it
// once, with the receipts. The cash book's own view (the cash-book window)
// is its lines alone, the receipts' own lines among them.
//
// What a purge carried (the cash book's rows marked carried, fundcarry) is
// the money of the lines before its cut-off, whatever their date: it
// belongs in the balance brought forward into a period that holds the
// cut-off day or begins after it, and in no list of lines. A period that
// begins before the cut-off thus opens with it and ends where it ended
// before the purge.
#include "core/db/SqlValue.h"
#include <QString>

namespace FundBalance {
struct Scope {
    QString from, to;  // the period; to empty: the day from alone
    int site = 0;      // 0 every site
    // A receipt kind, 0 every kind but the offsets; with cashBook the
    // cash-book kind (ctype), 0 every kind.
    int kind = 0;
    QString sub;             // one card or bank account as stored; empty all
    bool cashBook = false;   // the cash book's own view
    QString account;         // with cashBook: one account
    bool noTransfer = false;  // with cashBook: transfers left out
    bool hideCards = false;   // card receipts, payments and cash-book lines left out
    bool byAccount = false;   // the parts by cash-book account (receipts under the trade account)
};

// A fund kind (or with cashBook the cash-book kind) at a site over a period.
Scope Of(const QString& from, const QString& to, int site, int kind, const QString& sub = {});

// The parts of the money as one UNION ALL, values appended to v in their
// order. Each part's columns: k (fund kind), s (the card or bank account as
// text, "1" for kinds 1 to 4), a (the account, "전체" unless byAccount), bf
// (brought forward), pin, pout (money in and out of the period's lines),
// nin, nout (the period's lines in and out).
QString PartsSql(const Scope& s, SqlValues& v);

// The balance brought forward into the period. After a failure: reported,
// 0 and *ok false.
double BroughtForward(const Scope& s, bool* ok = nullptr);

// The period's money in and out (its lines, never what a purge carried).
struct Moves {
    bool ok = true;
    double in = 0, out = 0;
};
Moves Movement(const Scope& s);

// The cash-book kind of a fund kind: 1 for 1, 3 for 5, 2 for 6, else 0
// (no cash-book lines).
int BookTypeOf(int fundKind);
}
