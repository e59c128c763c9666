#pragma once
// The customer ledger (거래처원장) of the current method: per customer (or
// customer and construction site) the balance carried forward to the first
// day of the period, the period's voucher and money lines merged by date
// with a running balance, and day, month, site, customer and grand totals,
// written into the ledger grid of the window. The carry-forward follows the
// shared balance rule (core/db/BalanceRule.h): each customer's latest month
// base not after the period's month plus its counted lines less its money
// from that month's first day to the day before the period.
#include <QString>

class fpSpread;

namespace Ledger {
// Grid columns of the ledger window (37 columns, one header row).
enum Col {
    cCCode = 1, cName, cKey, cMonth, cDate, cPCode, cPCode2, cBCode, cPName, cPNorm, cBox, cQnt, cUnit, cWeight,
    cListPrice, cPriceRate, cPrice, cSupply, cTax, cDC, cTotal, cMoney, cBaln, cTrade, cCourier, cWaybill,
    cMarket, cPackage, cFreight, cProof, cMessage, cMemo, cGaType, cCeo, cTel, cFax, cAddr,
    kColCount = cAddr
};
// The nine total figures and their columns (quantity, boxes, weight, supply,
// tax, discount, total, money, memo sum).
inline constexpr int kSumCols[9] = {cQnt, cBox, cWeight, cSupply, cTax, cDC, cTotal, cMoney, cMemo};

// The cell tag of the date column of a listed line: "S" + line code for a
// voucher line, "M" + code for a receipt or payment.
inline constexpr char kLineTag = 'S';
inline constexpr char kMoneyTag = 'M';

enum SumType { Detail = 0, ByProduct = 1, ByDay = 2, ByMonth = 3 };

struct Options {
    int busiMode = 1;        // 0 purchases (buy, payment), 1 sales (sale, receive)
    bool term = true;        // limited to the period from..to
    QString from, to;        // "YYYY-MM-DD"
    QString custCode;        // one customer; empty: multiSql or every customer of the site
    QString multiSql;        // the lookup box's condition of a multiple selection (" IN (...)")
    QString charge;          // person in charge
    int siteCode = 0;        // construction site chosen in the site box (0 none)
    bool byConst = false;    // one block per customer and site
    bool draftOnly = false;  // sales lines with a statement number only
    bool taxOnly = false;    // lines with a tax-invoice number only
    int sumType = Detail;
    int orderBy = 1;         // 0 by code, 1 by short name
    bool blankDay = false;   // "일별 빈줄삽입"
    bool hideLineBaln = false;  // "건별잔액 숨김"
    bool hideIdle = false;   // "무거래업체 숨김"
    bool noDayTotal = false;    // "일계생략"
    bool noMonthTotal = false;  // "월계생략"
    bool blankCust = false;  // "거래처별 빈줄삽입"
    bool dcInMoney = false;  // "입금시의 할인금액 입금액에 포함"
    QString saleCodes;       // quoted sale codes of a waybill: only these lines
    // From the login state.
    int specialBiz = 0;
    bool useBox = false;
    bool memoSum = false;
    int curSite = 1;
};

struct Result {
    bool ok = true;           // false after a failed query (reported)
    int rows = 0;             // grid rows written
    int blocks = 0;           // blocks listed
    double prev = 0, baln = 0;  // grand carry-forward and closing balance
    double sums[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
};

// The options of the ledger from the login state (box counting, memo sums,
// special business type, current site).
Options FromLogin();

// Empties sp and fills it with the ledger; sp has the window's 37 columns.
// A query that finds nothing leaves it empty (rows 0).
Result Build(fpSpread* sp, const Options& o);

// The number a memo begins with ("12개" 12, "a1" 0), blanks ignored.
double LeadingNumber(const QString& text);
// Whole boxes of a quantity: both rounded half to even, the rest dropped.
double Boxes(double qnt, double packQnt);
// Name of a money line: "입금(현금)", "입금(할인)", "출금(카드+포인트)", ...
QString MoneyLineName(const QString& word, int type, double amount, double dc, double usepoint);
}
