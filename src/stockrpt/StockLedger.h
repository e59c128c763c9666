#pragma once
// The receipts-and-issues ledger (수불 현황): per product the stock carried
// forward to the first day of the period ("[전기이월]"), every receipt and
// issue of the period with its running stock, a subtotal per product and a
// grand total, written into the ledger grid of FrmRPT_invnIO.
//
//   StockLedger::Options o;
//   o.pcode = "P00001"; o.from = "2026-01-01"; o.to = "2026-12-31";
//   StockLedger::Result r = StockLedger::Build(&sp, o);   // sp has kColCount columns
//
// Receipts are purchases, transfers in, upward adjustments and sets made;
// issues sales, transfers out, downward adjustments and the components a set
// making consumed. The opening of a product is the stock StockBalance brings
// forward to the period's first day, for the same site, warehouse, product
// and class, whatever customer or receipts-only choice. A product is listed
// when it moves in the period; over a period that begins before the
// vouchers' last purge, whose purged movements no one can tell, every
// product whose stock was carried is listed too (unless a customer is
// chosen).
#include "core/db/SqlValue.h"
#include <QHash>
#include <QString>
#include <vector>

class AdoConnection;
class fpSpread;

namespace StockLedger {
// Grid columns of the ledger window.
enum Col { cCode2 = 1, cBCode, cPCode, cPName, cPNorm, cDate, cPrice, cIn, cOut, cStock, cLabel, kColCount = cLabel };
enum Order { ByDate = 0, InOut = 1 };
// Sections of the movements: 0..3 receipts, 4..7 issues, in the order a day lists them.
enum Sect { Purchase = 0, MoveIn, AdjustUp, SetMade, Sale, MoveOut, AdjustDown, Component };

// Blue of the carried-forward stock and of receipts.
inline constexpr long kBlue = 0 + 256L * 80 + 65536L * 250;

struct Options {
    int site = 0;        // 0: every site
    int shouse = 0;      // 0: every warehouse
    QString pcode;       // one product; when empty:
    QString pname;       // a typed name, matched with LIKE as typed
    QString classPath;   // the class and every class below it; empty: all
    bool term = true;    // limited to from..to
    QString from, to;    // "YYYY-MM-DD"
    QString custCode;    // purchases and sales of one customer, or
    QString multiSql;    // the lookup box's condition of a multiple selection
    bool inOnly = false; // receipts only
    int order = ByDate;
    // The window's work table of the openings and the connection it lives
    // on; without a connection the openings are kept in memory only.
    AdoConnection* work = nullptr;
    QString workTable = QStringLiteral("invnlist");
};

struct Movement {
    QString pcode, pname, pnorm, dealdate, partner, code2, bcode;
    QString setNorm;  // a component's set: partner is its name
    int sect = 0, tcode = 1;
    int siteOut = 0, siteIn = 0;  // sites of a transfer
    double price = 0, qnt = 0, unitQnt = 1;
    bool Receipt() const { return sect <= SetMade; }
};

struct Result {
    bool ok = true;      // false after a failed statement (reported)
    bool found = false;  // the period holds movements
    int rows = 0;        // grid rows, subtotals and total included
    int products = 0;
    double opening = 0, in = 0, out = 0, closing = 0;  // of the listed products
};

// The movements of the period in the ledger's order (product by name,
// size (규격) and code; then date, section and line code). ok false after
// a failed statement, which has been reported.
std::vector<Movement> Movements(const Options& o, bool* ok);
// The opening stock of every product of the filters (products without any
// stock before the period are left out); written into the work table when
// the options name one. Raises VbError when a statement fails.
QHash<QString, double> Openings(const Options& o);
// The text of column 11 of a movement, the names of sites, warehouses and
// issue types looked up once per query.
class Labels {
public:
    QString Of(const Movement& m);

private:
    QString site(int code);
    QString shouse(int code);
    QString saleType(int code);
    bool m_sites = false, m_houses = false, m_types = false;
    QHash<int, QString> m_siteNames, m_houseNames, m_typeNames;
};

// Empties sp and fills it with the ledger in the chosen order; sp has
// kColCount columns. With nothing to list: the information box
// "기간내 입출자료가 존재하지 않습니다." (naming a purge that cut the
// period) and an empty grid.
Result Build(fpSpread* sp, const Options& o);
}
