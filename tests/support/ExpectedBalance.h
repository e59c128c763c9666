#pragma once
// A customer's balance on one side at the start of a day, recomputed from a
// test's own list of movements rather than by the program's rules: lines of
// every issue kind raise it, but deliveries against a provisional sale
// (gatype 2); money lowers it by its amount, discount and points. A movement
// has ccode, date, side, money, total, dc, point and gatype (and, for the
// statement that stores it, tcode and type).
#include <QString>

template <class Moves, class Keep>
double ExpectedBalance(const Moves& moves, double opening, const QString& c, int side, const QString& day, Keep keep)
{
    double b = opening;
    for (const auto& m : moves) {
        if (c != QLatin1String(m.ccode) || m.side != side || QString::fromLatin1(m.date) >= day || !keep(m))
            continue;
        if (m.money)
            b -= m.total + m.dc + m.point;
        else if (m.gatype != 2)
            b += m.total;
    }
    return b;
}

template <class Moves>
double ExpectedBalance(const Moves& moves, double opening, const QString& c, int side, const QString& day)
{
    return ExpectedBalance(moves, opening, c, side, day, [](const auto&) { return true; });
}

// The statement that stores movement number n of such a list: a receipt or
// payment of its fund kind, or a line of product P00001 at site 1, on the
// construction site gcode.
template <class Move>
QString MoveInsertSql(const Move& m, int n, int gcode = 0)
{
    const QString table = m.money ? (m.side == 0 ? QStringLiteral("payment") : QStringLiteral("receive"))
                                  : (m.side == 0 ? QStringLiteral("buy") : QStringLiteral("sale"));
    if (m.money)
        return QStringLiteral("INSERT INTO %1 (ocode, gcode, dealdate, ccode, amount, dc, usepoint, type) "
                              "VALUES (1, %2, '%3', '%4', %5, %6, %7, %8)")
            .arg(table)
            .arg(gcode)
            .arg(QLatin1String(m.date), QLatin1String(m.ccode))
            .arg(m.total)
            .arg(m.dc)
            .arg(m.point)
            .arg(m.type);
    return QStringLiteral("INSERT INTO %1 (code, ocode, gcode, ccode, pcode, pname, qnt, price, amount, tax, total, dealdate,"
                          " tcode, gatype) VALUES ('L%2', 1, %3, '%4', 'P00001', '볼트', 1, %5, %5, 0, %5, '%6', %7, %8)")
        .arg(table)
        .arg(n, 6, 10, QLatin1Char('0'))
        .arg(gcode)
        .arg(QLatin1String(m.ccode))
        .arg(m.total)
        .arg(QLatin1String(m.date))
        .arg(m.tcode)
        .arg(m.gatype);
}
