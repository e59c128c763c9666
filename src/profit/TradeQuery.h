#pragma once
// The trade analysis behind both graph windows: the purchase or sales lines
// of a period totalled along one of thirteen groupings, built as one bound
// statement, and the rules that turn its rows into labelled points.
//
//   TradeQuery::Choice c;
//   c.direction = 1; c.from = "2026-01-01"; c.to = "2026-12-31"; c.grouping = TradeQuery::Month;
//   const TradeQuery::Statement st = TradeQuery::Build(c);
//   const SqlResult rows = modMySQL_Func::Query(st.sql, st.values);
//   for (const TradeQuery::Group& g : TradeQuery::Read(c, rows)) ...
//
// Counted lines: the period (both ends), ordinary trade (tcode 1), no
// delivery against a provisional sale (gatype 2). Scope: a chosen customer,
// else a multiple selection, else a person, else a site; the product always.
// The week grouping totals per calendar week (Sunday first) in the
// database, so an average is the average of the week's lines.
#include "core/db/SqlResult.h"
#include "core/db/SqlValue.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace TradeQuery {
enum Grouping {
    Day = 0, Month, Year, SmallClass, Weekday, Customer, Product, Person, Week, Region, MiddleClass, LargeClass, Hour,
    GroupingCount
};
// The captions of the groupings, in index order.
QStringList Captions();

struct Choice {
    int direction = 1;  // 0 purchases (buy), 1 sales (sale)
    int measure = 1;    // 0 quantity, 1 line total
    int aggregate = 0;  // 0 SUM, 1 AVG
    QString from, to;
    int chargeKind = 0;  // 0 the customer's person in charge, 1 the line's person
    QString custCode;
    QStringList custCodes;
    QString person;
    int site = 0;  // the line's site; 0 every site
    QString pcode;
    int grouping = Day;
};

struct Statement {
    QString sql;
    SqlValues values;
};
Statement Build(const Choice& c);

// One group as the windows show it: the keys of graph B's first two
// columns, the label of graph A's point and the value.
struct Group {
    QString key1, key2;
    QString label;
    double value = 0;
};
std::vector<Group> Read(const Choice& c, const SqlResult& rows);

// The short week label of a date: "MM-w", the week of the month counted
// from the week that holds the 1st (Sunday first); the last days of a month
// that share their week with the next month's 1st are week 1 of it.
QString WeekLabel(const QString& date);
// The abbreviated (or full) weekday name of a weekday number, 0 Sunday.
QString WeekdayName(int number, bool abbreviated = true);
// Halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundEven(double v);
}
