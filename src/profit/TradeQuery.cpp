/*
 * Turns a trade-analysis choice into one grouped SQL statement and its result rows into labelled
 * groups. Build picks the key expressions k1 to k3, the joins and the conditions for the grouping,
 * and names the measured value sumval. Read finds the columns by those names and shapes them by
 * the same grouping, so it must get the choice the statement was built from. A change to the keys
 * in one has to be matched in the other.
 */
#include "profit/TradeQuery.h"
#include "core/util/modDate2.h"
#include <QDate>
#include <QLocale>
#include <cmath>

namespace TradeQuery {
namespace {
const QString kUnassigned = QStringLiteral("미지정");

// Has to mirror the order of the conditions in Build, where a customer outranks the person. Build
// joins the customer table on the strength of this, and the filter on c.charge would name an
// unjoined table if the two differed.
bool personScope(const Choice& c) { return c.custCode.isEmpty() && c.custCodes.isEmpty() && !c.person.isEmpty(); }
// Basis 0 takes the person in charge of the customer, any other the person on the line itself. The
// first needs the customer join.
QString personColumn(const Choice& c) { return c.chargeKind == 0 ? QStringLiteral("c.charge") : QStringLiteral("s.charge"); }

// The class path prefix of the middle (4) or large (2) class.
int prefixLength(int g) { return g == MiddleClass ? 4 : 2; }
}

QStringList Captions()
{
    // The position in this list is the grouping number. The hour of day stands last so that a
    // window can leave it out by asking for twelve entries.
    return {QStringLiteral("일  별"), QStringLiteral("월  별"), QStringLiteral("년도별"), QStringLiteral("소분류"),
            QStringLiteral("요일별"), QStringLiteral("업체별"), QStringLiteral("상품별"), QStringLiteral("담당별"),
            QStringLiteral("주  별"), QStringLiteral("지역별"), QStringLiteral("중분류"), QStringLiteral("대분류"),
            QStringLiteral("시간대")};
}

Statement Build(const Choice& c)
{
    Statement st;
    const QString table = c.direction == 0 ? QStringLiteral("buy") : QStringLiteral("sale");
    // The average is taken over lines: two lines of 100 and 300 in a group give 400 as the sum and
    // 200 as the average.
    const QString value = (c.aggregate == 1 ? QStringLiteral("AVG(") : QStringLiteral("SUM(")) +
                          (c.measure == 0 ? QStringLiteral("s.qnt") : QStringLiteral("s.total")) + QStringLiteral(") AS sumval");
    const int g = std::clamp(c.grouping, 0, int(GroupingCount) - 1);
    const bool byPerson = personScope(c);
    // The customer joins for its columns, and for the person filter on the
    // customer's person in charge in every grouping.
    const bool needCustomer = g == Customer || g == Region || (g == Person && c.chargeKind == 0) ||
                              (byPerson && c.chargeKind == 0);
    // The classes hang on the product's classcode, so a class grouping needs the product join as
    // well.
    const bool needClass = g == SmallClass || g == MiddleClass || g == LargeClass;
    const bool needProduct = needClass || g == Product;

    QString select, groupBy, orderBy;
    switch (g) {
    case Day:
        select = QStringLiteral("s.dealdate AS k1");
        groupBy = orderBy = QStringLiteral("s.dealdate");
        break;
    case Week:
        // The first day of the week, Sunday, keys the group; its first date
        // with lines names it.
        select = QStringLiteral("MIN(s.dealdate) AS k1");
        // DAYOFWEEK counts Sunday as 1. Thursday 2026-01-01 is day 5, goes back 4 days and falls
        // under 2025-12-28, so a week across the turn of the year stays one group.
        groupBy = QStringLiteral("DATE_SUB(s.dealdate, INTERVAL DAYOFWEEK(s.dealdate) - 1 DAY)");
        orderBy = QStringLiteral("k1");
        break;
    case Month:
        select = QStringLiteral("LEFT(s.dealdate, 7) AS k1");
        groupBy = orderBy = QStringLiteral("LEFT(s.dealdate, 7)");
        break;
    case Year:
        select = QStringLiteral("LEFT(s.dealdate, 4) AS k1");
        groupBy = orderBy = QStringLiteral("LEFT(s.dealdate, 4)");
        break;
    case SmallClass:
        select = QStringLiteral("a.code AS k1, a.name AS k2");
        groupBy = QStringLiteral("a.code, a.name");
        orderBy = QStringLiteral("a.name, a.code");
        break;
    case Weekday:
        // %w numbers Sunday 0 to Saturday 6, so the list starts with Sunday; WeekdayName expects
        // these numbers.
        select = QStringLiteral("DATE_FORMAT(s.dealdate, '%w') AS k1");
        groupBy = orderBy = QStringLiteral("DATE_FORMAT(s.dealdate, '%w')");
        break;
    case Customer:
        select = QStringLiteral("s.ccode AS k1, c.compalias AS k2");
        groupBy = QStringLiteral("s.ccode, c.compalias");
        orderBy = QStringLiteral("c.compalias, s.ccode");
        break;
    case Product:
        select = QStringLiteral("s.pcode AS k1, p.name AS k2, p.norm AS k3");
        groupBy = QStringLiteral("s.pcode, p.name, p.norm");
        orderBy = QStringLiteral("p.name, p.norm, s.pcode");
        break;
    case Person:
        // Lines without a valid person stay in the list, under one group.
        select = QStringLiteral("COALESCE(u.code, '') AS k1, COALESCE(u.name, '') AS k2");
        groupBy = QStringLiteral("COALESCE(u.code, ''), COALESCE(u.name, '')");
        orderBy = QStringLiteral("k2, k1");
        break;
    case Region:
        select = QStringLiteral("c.gcode AS k1, g.name AS k2");
        groupBy = QStringLiteral("c.gcode, g.name");
        orderBy = QStringLiteral("g.name, c.gcode");
        break;
    case MiddleClass:
    case LargeClass: {
        const QString prefix = QStringLiteral("LEFT(a.fullpath, %1)").arg(prefixLength(g));
        // The name is not part of the grouping, so it has to pass through an aggregate; MAX picks
        // it from the class row joined for the prefix.
        select = prefix + QStringLiteral(" AS k1, MAX(pp.name) AS k2");
        groupBy = orderBy = prefix;
        break;
    }
    case Hour:
        select = QStringLiteral("LEFT(s.dealtime, 2) AS k1");
        groupBy = orderBy = QStringLiteral("LEFT(s.dealtime, 2)");
        break;
    default: break;
    }

    // The joins build on one another: pclass needs p, its parent row needs a, and custgroup needs
    // c, so their order must stay.
    QString from = QStringLiteral(" FROM ") + table + QStringLiteral(" AS s");
    if (needCustomer)
        from += QStringLiteral(" JOIN customer AS c ON c.code = s.ccode");
    if (needProduct)
        from += QStringLiteral(" JOIN product_m AS p ON p.code = s.pcode");
    // A left join keeps the lines of products whose class is not found; they gather under a null
    // key.
    if (needClass)
        from += QStringLiteral(" LEFT JOIN pclass AS a ON a.code = p.classcode");
    // The parent class is found by padding the prefix with zeros to eight places: from 12345678
    // the middle class looks for 12340000 and the large class for 12000000.
    if (g == MiddleClass || g == LargeClass)
        from += QStringLiteral(" LEFT JOIN pclass AS pp ON pp.fullpath = RPAD(LEFT(a.fullpath, %1), 8, '0')").arg(prefixLength(g));
    if (g == Region)
        from += QStringLiteral(" JOIN custgroup AS g ON g.code = c.gcode");
    if (g == Person)
        from += QStringLiteral(" LEFT JOIN local_user AS u ON u.code = ") + personColumn(c);

    // Both ends of the period are included. Placeholders are positional, so each value below must
    // be pushed in the order its question mark is appended.
    QString where = QStringLiteral(" WHERE s.dealdate BETWEEN ? AND ? AND s.tcode = 1 AND s.gatype <> 2");
    st.values.push_back(c.from);
    st.values.push_back(c.to);
    // A period with an empty end matches no line.
    if (c.from.isEmpty() || c.to.isEmpty())
        where += QStringLiteral(" AND 1 = 0");
    // Only the first condition that applies is used: customer, customer list, person, then site. A
    // chosen site therefore does not narrow a list already filtered by customer or person, while
    // the product condition below is added in every case.
    if (!c.custCode.isEmpty()) {
        where += QStringLiteral(" AND s.ccode = ?");
        st.values.push_back(c.custCode);
    } else if (!c.custCodes.isEmpty()) {
        where += QStringLiteral(" AND s.ccode") + SqlIn::Of(c.custCodes, st.values);
    } else if (!c.person.isEmpty()) {
        where += QStringLiteral(" AND ") + personColumn(c) + QStringLiteral(" = ?");
        st.values.push_back(c.person);
    } else if (c.site > 0) {
        where += QStringLiteral(" AND s.ocode = ?");
        st.values.push_back(c.site);
    }
    if (!c.pcode.isEmpty()) {
        where += QStringLiteral(" AND s.pcode = ?");
        st.values.push_back(c.pcode);
    }
    st.sql = QStringLiteral("SELECT ") + select + QStringLiteral(", ") + value + from + where + QStringLiteral(" GROUP BY ") +
             groupBy + QStringLiteral(" ORDER BY ") + orderBy;
    return st;
}

// Halves go to the even neighbour under the default rounding mode: 2.5 becomes 2 and 3.5 becomes
// 4.
double RoundEven(double v) { return std::nearbyint(v); }

QString WeekLabel(const QString& date) { return modDate2::GetWeekOfMonth(date, true); }

// Takes 0 for Sunday to 6 for Saturday. Only Sunday needs moving, from 0 to 7; numbers below 0
// count as Sunday and those above 6 as Saturday. The name follows the application's default
// locale.
QString WeekdayName(int number, bool abbreviated)
{
    const int qtDay = number <= 0 ? 7 : std::min(number, 6);  // Qt counts Monday 1 … Sunday 7
    return QLocale().dayName(qtDay, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

// Gives one group per row in the order of the statement, and an empty vector when there are no
// rows.
std::vector<Group> Read(const Choice& c, const SqlResult& rows)
{
    std::vector<Group> out;
    const int n = rows.RowCount();
    if (n <= 0)
        return out;
    out.reserve(size_t(n));
    // The second and third keys of the groupings that have them.
    const int g = c.grouping;
    // Must list exactly the groupings for which Build selects k2; the others have no such column
    // to look up.
    const bool hasK2 = g == SmallClass || g == Customer || g == Product || g == Person || g == Region || g == MiddleClass ||
                       g == LargeClass;
    const int k1 = rows.Col(QStringLiteral("k1"));
    const int k2 = hasK2 ? rows.Col(QStringLiteral("k2")) : -1;
    const int k3 = g == Product ? rows.Col(QStringLiteral("k3")) : -1;
    const int v = rows.Col(QStringLiteral("sumval"));
    for (int i = 0; i < n; ++i) {
        const SqlRow row = rows.Row(size_t(i));
        const QString a = row.Text(k1);
        const QString b = k2 >= 0 ? row.Text(k2) : QString();
        Group gr;
        gr.value = row.Num(v);
        switch (c.grouping) {
        case Day: {
            // 2026-03-15 becomes key1 2026-03, key2 15 with the weekday in brackets, and label
            // 03-15. A text that is no valid date leaves the brackets empty.
            gr.key1 = a.left(7);
            const QDate d = QDate::fromString(a, QStringLiteral("yyyy-MM-dd"));
            gr.key2 = a.right(2) + QStringLiteral(" (") + (d.isValid() ? modDate2::GetWeekdayName(d, false) : QString()) + QLatin1Char(')');
            gr.label = a.mid(5);
            break;
        }
        case Month:
            // 2026-03 splits into 2026 and 03, while the label keeps the whole.
            gr.key1 = a.left(4);
            gr.key2 = a.right(2);
            gr.label = a;
            break;
        case Year:
        case Hour:
            gr.key1 = gr.label = a;
            break;
        case SmallClass:
        case MiddleClass:
        case LargeClass:
            gr.key1 = a;
            gr.key2 = gr.label = b;
            break;
        case Weekday:
            gr.key1 = gr.label = WeekdayName(a.toInt(), true);
            break;
        case Customer:
            gr.key1 = a;
            gr.key2 = gr.label = b;
            break;
        case Product: {
            const QString norm = k3 >= 0 ? row.Text(k3) : QString();
            gr.key1 = a;
            // Name Bolt with norm M8 reads Bolt(M8) in the key and Bolt M8 in the label; without a
            // norm both are just the name.
            gr.key2 = norm.isEmpty() ? b : b + QLatin1Char('(') + norm + QLatin1Char(')');
            gr.label = (b + QLatin1Char(' ') + norm).trimmed();
            break;
        }
        case Person:
            gr.key1 = a;
            // Build turns a person that was not found into empty texts, and they get their caption
            // here. A user whose name is empty is shown the same way, but key1 still holds the
            // code.
            gr.key2 = gr.label = a.isEmpty() || b.isEmpty() ? kUnassigned : b;
            break;
        case Region:
            // Group code 1 is shown as unassigned whatever its name; the code itself is not passed
            // on.
            gr.key1 = gr.label = a.toInt() == 1 ? kUnassigned : b;
            break;
        case Week:
            // The date is the first one with lines in the week, not the Sunday that keys the
            // group, so the label is worked out from a day inside the period.
            gr.key1 = gr.label = WeekLabel(a);
            break;
        default: gr.key1 = gr.label = a; break;
        }
        out.push_back(std::move(gr));
    }
    return out;
}
}
