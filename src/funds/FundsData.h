#pragma once
// The figures of the funds reports, read from receipts, payments, the cash
// book and the notes without a window, so that the windows, the tests and
// the benchmark share one computation.
//
// Fund kinds (receive.type, payment.type): 1 cash, 2 note, 3 current-account
// cheque, 4 household cheque, 5 card, 6 bank account, 7 offset, 8 card
// entered by hand. A cash-book line of ctype 1 belongs to kind 1, 2 to kind
// 6 and 3 to kind 5. A cash receipt's own cash-book line (recvcode not 0)
// is the receipt itself and is counted once, with the receipts.
//
// What a purge carried (the cash book's rows marked carried, fundcarry) is
// the balance brought forward, never a movement: it counts in the balance
// brought forward into any period that holds its day or begins after it
// (FundBalance, the one computation of it), as 이월 in the summary, and in
// no list of lines.
//
// A failing statement is reported (ErrorReport) and gives ok = false with
// whatever was read before it; a window then shows what it has.
#include <QMap>
#include <QString>
#include <array>
#include <vector>

namespace Funds {
// The trade money account of receipts and payments.
QString TradeAccount();  // "매입/매출대금"
// Names by code: the visible bank accounts of the logged-in site ("bank
// holder") and the visible cards.
QMap<QString, QString> BankNames();
QMap<QString, QString> CardNames();

// ---- funds summary ----
struct SummaryQuery {
    QString from, to;
    int site = 1;
    bool hideCards = false;  // card receipts, payments (kind 5) and card cash-book lines left out
    bool byAccount = false;  // one row per cash-book account
};
struct SummaryRow {
    int kind = 0;
    QString sub;      // "1" for kinds 1 to 4, otherwise the card or bank-account code
    QString account;  // "전체", or the account with byAccount
    QString detail;   // the card's name, "bank holder" of the account, " " for kinds 1 to 4
    double in = 0, out = 0, fin = 0;
    bool anyIn = false, anyOut = false;  // some line in / out lies inside the period
    double net() const { return in - out; }
    double carry() const { return fin - net(); }
};
struct Summary {
    bool ok = true;
    std::vector<SummaryRow> rows;  // by kind, sub-account (as text) and account
};
Summary FundSummary(const SummaryQuery& q);

// ---- books ----
struct BookLine {
    int src = 0;  // 1 receipt or payment, 2 cash-book line
    long code = 0;
    QString date, account, detail, subcode;
    double in = 0, out = 0;
};
struct Book {
    bool ok = true;
    double prev = 0;  // balance before the period
    std::vector<BookLine> lines;
};
// The cash book. site 0: all sites. acntIndex 0 all, 1 trade money only,
// 2 cash-book lines only, 3 the cash-book lines of account acntName.
Book CashBook(const QString& from, const QString& to, int site, int acntIndex, const QString& acntName);

// The book of fund kind 2 to 6 of the logged-in site. sub: a card or bank
// account code, empty for all. noteSide for kind 2: 0 every note, 1 issued
// notes, 2 received notes. byEntry: receipts and payments of a day before
// its cash-book lines, else by account. Cards and bank accounts carry
// their balance; the other kinds have prev 0.
int CashTypeOf(int fundKind);  // 3 for 5, 2 for 6, else 0
Book FundBook(int kind, const QString& sub, const QString& from, const QString& to, int noteSide, bool byEntry);

// ---- cash book by account ----
struct CashBookQuery {
    QString from, to;
    int site = 0;        // 0 all
    QString account;     // part of the account name
    QString detail;      // part of the detail text
    int gubun = 2;       // 0 income only, 1 outlay only, 2 both
    int ctype = 0;       // 0 all, 1 cash, 2 bank, 3 card
    long subcode = 0;    // above 0: one bank account or card
    bool hideTransfer = false;
};
struct CashLine {
    QString account, date, detail;
    int ctype = 0;
    long subcode = 0;
    double income = 0, outlay = 0;
};
std::vector<CashLine> CashBookLines(const CashBookQuery& q, bool* ok = nullptr);

// ---- daily sheet ----
struct DailyQuery {
    QString from, to;
    int site = 0;          // 0 all sites
    bool withVat = true;   // voucher amounts with tax
    bool ownOnly = false;  // only the lines the user registered
    QString user;
};
struct DailyCust {
    QString ccode, name;
    double amount = 0, dc = 0;
    std::array<double, 4> paid{};  // cash, bank, card, notes
    double offset = 0;
    double total = 0;    // voucher totals with tax
    double settled = 0;  // money plus D/C of every payment kind
    bool hasAmount = false, hasDc = false;
    double paidSum() const { return paid[0] + paid[1] + paid[2] + paid[3]; }
};
struct DailyCash {
    QString name;   // account (detail)
    int ctype = 0;  // 1 cash, 2 bank, 3 card; other kinds show only the name
    double value = 0;
};
struct DailySheet {
    bool ok = true;
    std::vector<DailyCust> buy, sale;
    std::vector<DailyCash> income, outlay;
    // The twelve figures by panel: 3k 당일, 3k+1 전일, 3k+2 총 of side k
    // (0 payables, 1 receivables, 2 cash, 3 bank).
    std::array<double, 12> fig{};
    // The kind of every payment row of a kind the sheet does not know (counted
    // as cash), purchases first, in the order of the rows.
    std::vector<int> unknownKinds;
};
// The column of the purchases and sales grids a payment kind goes to: 0
// cash, 1 bank, 2 card, 3 notes, 4 offset; a kind none of 1 to 8 is cash.
int DailyPayColumn(int kind);
bool DailyKnownKind(int kind);
DailySheet Daily(const DailyQuery& q);
// The customer balances (payables, receivables) at the end of a day over the
// customers the daily sheet lists for a site (0 all): those of the site and
// the shared ones. False when the work table could not be filled.
bool DailyEndBalances(const QString& to, int site, double* payables, double* receivables);
// Writes the twelve figures into the work table dailysum (emptied first).
bool StoreDailySum(const QString& date, const std::array<double, 12>& fig);
// The label of a figure ("당일 미불:" ...).
QString DailyLabel(int panel);

// ---- promissory notes ----
struct NoteQuery {
    int side = 1;       // 0 issued, 1 received
    int noteType = 0;   // 0 all, 1 어음, 2 당좌, 3 가계
    int status = 0;     // 0 전체, 1 보관, 2 지불, 3 유효, 4 만기
    int dateType = 0;   // 0 expiredate, 1 dealdate, 2 issuedate
    QString from, to, number;
    QString today;      // "YYYY-MM-DD"
};
struct NoteRow {
    QString dealdate, expiredate, issuedate, code, state, customer, bank, publisher, backsign, bigo;
    double amount = 0;
};
std::vector<NoteRow> Notes(const NoteQuery& q, bool* ok = nullptr);
}
