#pragma once
// Stock of the day's issues (당일 출고분 재고): per product and warehouse the
// quantity the login site issued on sale lines in the period (provisional
// sales left out, their deliveries and returns counted) beside the stock the
// running stock table holds for that product and warehouse now. Issues are
// counted once however many sites' stock rows meet them; with every site
// chosen the stock is the sum of the sites' rows.
//
//   TodayStock::Options o = TodayStock::FromLogin();
//   o.from = o.to = "2026-12-17";
//   TodayStock::Design(sp, o);
//   TodayStock::Result r = TodayStock::Fill(sp, o);
#include "core/db/SqlValue.h"
#include <QString>

class fpSpread;

namespace TodayStock {
enum Col {
    cClsCode = 1, cClsName, cPCode, cPName, cPNorm, cUnit, cSCode, cSName, cOutQnt, cCurQnt, cBox, cPiece,
    kColCount = cPiece
};

struct Options {
    int issueSite = 1;     // whose issues: always the login site
    int site = 0;          // whose stock: 0 every site
    int scode = 0;         // 0: every warehouse
    QString from, to;      // "YYYY-MM-DD", both included
    QString pcode;         // a chosen product: name, place and class not applied
    QString pname;         // typed name, compared with LIKE as typed
    QString loadPlace;     // the stock row's site's place, compared upper-cased
    QString classPath;     // fullpath prefix of the chosen class
    int qtyDecimals = 0;
};

struct Result {
    bool ok = true;
    int rows = 0;
    double outQnt = 0, curQnt = 0;
};

// The login site and the login state; today's period, every warehouse.
Options FromLogin();
QString Sql(const Options& o, SqlValues& v);
void Design(fpSpread* sp, const Options& o);
// Runs the statement and fills the grid (emptied first) with one row per
// product and warehouse and the grand-total row.
Result Fill(fpSpread* sp, const Options& o);
}
