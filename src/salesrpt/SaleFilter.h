#pragma once
// The conditions of a report over the voucher lines (`sale` or `buy` under
// the alias s), built from what the filter bar holds. Every outside value
// goes in as a bound value; the text holds only `?` where one stands.
//
//   SaleRpt::Filter f;
//   f.table = "sale"; f.from = "2026-01-01"; f.to = "2026-01-31";
//   f.custCode = "C0000001"; f.returns = SaleRpt::Returns::Only;
//   SaleRpt::Cond c = SaleRpt::Conditions(f);
//   QString sql = "SELECT SUM(s.total)" + SaleRpt::FrameFrom(f) + c.sql;
//   modMySQL_Func::Query(sql, c.values);
//
// A field left at its default adds nothing. The order of the pieces is the
// order the reports have always had; the rules between them:
// - a chosen customer code wins over a multiple selection, and either over
//   the site of the customer (or the login site, by `siteRule`);
// - a project narrows only with a chosen customer;
// - a chosen product code wins over the typed name, the load place, the
//   class, the tax type and the sales-person rule.
#include "core/db/SqlValue.h"
#include <QString>
#include <QStringList>

namespace SaleRpt {
enum class Returns { All, Exclude, Only };

struct Filter {
    QString table = QStringLiteral("sale");  // "sale" (mode 1) or "buy" (mode 0)
    QString from, to;                         // "YYYY-MM-DD", both included
    bool ordinaryOnly = true;                 // s.tcode = 1

    int chargeKind = 0;                       // 0 the customer's person (c.charge), 1 the line's (s.charge)
    QString custCode;                         // one chosen customer
    QStringList custCodes;                    // a multiple selection
    QString multiColumn = QStringLiteral("s.ccode");  // what the selection is tested on
    int project = 0;                          // s.gcode with a chosen customer
    int site = 0;                             // the customer's home site; 0 for every site
    enum class SiteRule { CustomerSite, LineLoginSite, None } siteRule = SiteRule::CustomerSite;
    int loginSite = 1;                        // for LineLoginSite and the product_d join
    bool hideSaleStop = false;                // c.salestop = 0 when no customer is chosen
    int scode = 0;                            // warehouse
    QString person;                           // the charge column equals it
    int group = 0;                            // c.gcode

    QString pcode;                            // chosen product
    QString pname;                            // typed product text, a LIKE pattern as typed
    QString loadPlace;                        // compared upper-cased with d.loadplace
    QString classPath;                        // pc.fullpath prefix
    QString salesPerson;                      // d.salecharge (the per-site sales person rule)
    int prodVat = 0;                          // 0 every product, 1 exempt only, 2 taxable only
    int taxInvoice = 0;                       // 0 any line, 1 not issued, 2 issued
    QString memo;                             // s.prnbigo contains it
    Returns returns = Returns::All;
};

struct Cond {
    QString sql;
    SqlValues values;
    void Add(const QString& piece) { sql += piece; }
    void Add(const QString& piece, const SqlValue& v)
    {
        sql += piece;
        values.push_back(v);
    }
};

// "c.charge" or "s.charge".
QString ChargeColumn(const Filter& f);
// Whether the product-per-site table joins: a load place is typed, or the
// sales-person rule applies.
bool JoinsProductD(const Filter& f);
// The frame's FROM and join: the lines, products, customers and classes,
// with product_d of the login site when JoinsProductD; starts " FROM ",
// ends with a WHERE that the conditions continue.
QString FrameFrom(const Filter& f);
// The conditions, each beginning " AND ": ordinary lines, the period, then
// the filter bar's pieces in their order.
Cond Conditions(const Filter& f);
// -1 for a returns-only list (returns read as positive numbers), else +1.
inline double ReturnsSign(const Filter& f) { return f.returns == Returns::Only ? -1.0 : 1.0; }
}
