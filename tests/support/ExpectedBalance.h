#pragma once
// A customer's balance on one side at the start of a day, recomputed from a
// test's own list of movements rather than by the program's rules: lines of
// every issue kind raise it, but deliveries against a provisional sale
// (gatype 2); money lowers it by its amount, discount and points. A movement
// has ccode, date, side, money, total, dc, point and gatype.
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
