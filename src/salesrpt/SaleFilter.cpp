/*
 * Turns the state of the filter bar into the FROM clause and the bound conditions that a report
 * puts behind its SELECT. FrameFrom ends in a WHERE that is always true, so the pieces of
 * Conditions can follow it directly. The pieces name the aliases s, c, p, pc and d, so a FROM
 * written elsewhere has to supply those its filter uses.
 */
#include "salesrpt/SaleFilter.h"

namespace SaleRpt {
QString ChargeColumn(const Filter& f) { return f.chargeKind == 0 ? QStringLiteral("c.charge") : QStringLiteral("s.charge"); }

// Has to hold whenever Conditions can name the alias d: these two fields are the ones that add
// d.loadplace and d.salecharge.
bool JoinsProductD(const Filter& f) { return !f.loadPlace.isEmpty() || !f.salesPerson.isEmpty(); }

QString FrameFrom(const Filter& f)
{
    // The lines of the period lead: their covering index holds every column
    // the lists group and sum, and each line meets its product, customer and
    // class by key (a line whose product names no class row is kept). Left to itself the optimiser starts from the few classes
    // and reads every line of every product row by row.
    QString s = QStringLiteral(" FROM ") + f.table + QStringLiteral(" AS s STRAIGHT_JOIN product_m AS p ON p.code = s.pcode");
    // The site is fixed in the join, so a product kept at several sites does not repeat its
    // voucher lines and swell the sums.
    if (JoinsProductD(f))
        s += QStringLiteral(" STRAIGHT_JOIN product_d AS d ON d.pcode = p.code AND d.ocode = ") + QString::number(f.loginSite);
    return s + QStringLiteral(" STRAIGHT_JOIN customer AS c ON c.code = s.ccode"
                              " LEFT JOIN pclass AS pc ON pc.code = p.classcode WHERE 1 = 1");
}

Cond Conditions(const Filter& f)
{
    Cond c;
    if (f.ordinaryOnly)
        c.Add(QStringLiteral(" AND s.tcode = 1"));
    c.Add(QStringLiteral(" AND s.dealdate BETWEEN ?"), f.from);
    c.Add(QStringLiteral(" AND ?"), f.to);

    if (f.taxInvoice == 1)
        c.Add(QStringLiteral(" AND s.taxlistno = ''"));
    else if (f.taxInvoice == 2)
        c.Add(QStringLiteral(" AND s.taxlistno <> ''"));

    if (!f.custCode.isEmpty()) {
        c.Add(QStringLiteral(" AND s.ccode = ?"), f.custCode);
        if (f.project != 0)
            c.Add(QStringLiteral(" AND s.gcode = ?"), f.project);
    } else if (!f.custCodes.isEmpty()) {
        c.sql += QStringLiteral(" AND ") + f.multiColumn + SqlIn::Of(f.custCodes, c.values);
    } else {
        // Reached only without a customer selection: a customer chosen by code is listed even if
        // it belongs to another site or its sales are stopped.
        if (f.siteRule == Filter::SiteRule::CustomerSite && f.site > 0)
            c.Add(QStringLiteral(" AND c.ocode = ?"), f.site);
        else if (f.siteRule == Filter::SiteRule::LineLoginSite)
            c.Add(QStringLiteral(" AND s.ocode = ?"), f.loginSite);
        if (f.hideSaleStop)
            c.Add(QStringLiteral(" AND c.salestop = 0"));
    }

    if (!f.memo.isEmpty())
        c.Add(QStringLiteral(" AND s.prnbigo LIKE ?"), QLatin1Char('%') + f.memo + QLatin1Char('%'));
    if (f.scode > 0)
        c.Add(QStringLiteral(" AND s.scode = ?"), f.scode);
    if (!f.person.isEmpty())
        c.Add(QStringLiteral(" AND ") + ChargeColumn(f) + QStringLiteral(" = ?"), f.person);
    if (f.group > 0)
        c.Add(QStringLiteral(" AND c.gcode = ?"), f.group);

    if (!f.pcode.isEmpty()) {
        c.Add(QStringLiteral(" AND s.pcode = ?"), f.pcode);
    } else {
        if (!f.pname.isEmpty())
            c.Add(QStringLiteral(" AND s.pname LIKE ?"), f.pname);
        if (!f.salesPerson.isEmpty())
            c.Add(QStringLiteral(" AND d.salecharge = ?"), f.salesPerson);
        if (!f.loadPlace.isEmpty())
            c.Add(QStringLiteral(" AND UPPER(d.loadplace) = ?"), f.loadPlace.toUpper());
        if (!f.classPath.isEmpty())
            c.Add(QStringLiteral(" AND pc.fullpath LIKE ?"), f.classPath + QLatin1Char('%'));
        // The choice counts from 1 because 0 means every product, while taxmode counts from 0:
        // choice 2 tests taxmode 1.
        if (f.prodVat == 1 || f.prodVat == 2)
            c.Add(QStringLiteral(" AND p.taxmode = ?"), f.prodVat - 1);
    }

    // A line of quantity 0 is no return: Exclude keeps it and Only leaves it out.
    if (f.returns == Returns::Exclude)
        c.Add(QStringLiteral(" AND s.qnt >= 0"));
    else if (f.returns == Returns::Only)
        c.Add(QStringLiteral(" AND s.qnt < 0"));
    return c;
}
}
