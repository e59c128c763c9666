/*
 * Only builds SQL text; the caller runs it. Two functions turn stored rows into signed moves and
 * sum them, one per customer, one per product, site and warehouse. The others embed those selects
 * as derived tables, so a sign or filter changed there changes the single-value queries and the
 * difference counts alike.
 */
#include "support/Recompute.h"

namespace Recompute {
QString BalanceMovesSql()
{
    // UNION ALL keeps equal rows that UNION would merge: two receipts of 500 from one customer
    // must lower the balance by 1000, not 500.
    return QStringLiteral(
        "SELECT ccode, SUM(sale) AS sale, SUM(buy) AS buy FROM ("
        " SELECT ccode, CASE WHEN gatype = 2 THEN 0 ELSE total END AS sale, 0 AS buy FROM sale UNION ALL"
        " SELECT ccode, 0, CASE WHEN gatype = 2 THEN 0 ELSE total END FROM buy UNION ALL"
        " SELECT ccode, -(amount + dc + usepoint), 0 FROM receive UNION ALL"
        " SELECT ccode, 0, -(amount + dc + usepoint) FROM payment) moves GROUP BY ccode");
}

QString CustomerMoveSql(int side, const QString& ccode)
{
    return QStringLiteral("SELECT IFNULL(SUM(%1), 0) FROM (%2) m WHERE m.ccode = '%3'")
        .arg(side == 0 ? QStringLiteral("buy") : QStringLiteral("sale"), BalanceMovesSql(), ccode);
}

QString BalanceDiffersSql(const QString& openingSale, const QString& openingBuy)
{
    // The left join keeps customers without moves, whose sums then count as 0. Stored 1300 against
    // opening 1000 and moves of 300 leaves 0 and is not counted.
    return QStringLiteral("SELECT COUNT(*) FROM customer c LEFT JOIN (%1) m ON m.ccode = c.code "
                          "WHERE ABS(c.curn_baln_sale - (%2) - IFNULL(m.sale, 0)) > 1e-6 "
                          "OR ABS(c.curn_baln_buy - (%3) - IFNULL(m.buy, 0)) > 1e-6")
        .arg(BalanceMovesSql(), openingSale, openingBuy);
}

QString StockMovesSql()
{
    // A transfer yields two rows: 5 pieces give -5 at the source and +5 at the target.
    return QStringLiteral(
        "SELECT pcode, ocode, scode, SUM(q) AS qnt FROM ("
        " SELECT pcode, ocode, scode, qnt AS q FROM buy WHERE gatype <> 1 AND pcode <> '000000' UNION ALL"
        " SELECT pcode, ocode, scode, -qnt FROM sale WHERE gatype <> 1 AND pcode <> '000000' UNION ALL"
        " SELECT d.pcode, m.ocode, m.scode, -d.qnt FROM makelist_d d JOIN makelist_m m ON m.code = d.code UNION ALL"
        " SELECT pcode, ocode, scode, qnt FROM invn_edit UNION ALL"
        " SELECT pcode, ocode_o, scode_o, -qnt FROM invn_move UNION ALL"
        " SELECT pcode, ocode_i, scode_i, qnt FROM invn_move) moves "
        "GROUP BY pcode, ocode, scode");
}

QString ProductStockSql(const QString& pcode, int ocode, int scode)
{
    return QStringLiteral("SELECT IFNULL(SUM(qnt), 0) FROM (%1) s WHERE s.pcode = '%2' AND s.ocode = %3 AND s.scode = %4")
        .arg(StockMovesSql(), pcode)
        .arg(ocode)
        .arg(scode);
}

QString StockDiffersSql(const QString& holdsNone)
{
    // Counting starts from invn_real, so moves without a stock row there are not counted.
    return QStringLiteral("SELECT COUNT(*) FROM invn_real r JOIN product_m p ON p.code = r.pcode LEFT JOIN (%1) s "
                          "ON s.pcode = r.pcode AND s.ocode = r.ocode AND s.scode = r.scode "
                          "WHERE ABS(r.qnt - IF(%2, 0, IFNULL(s.qnt, 0))) > 1e-6")
        .arg(StockMovesSql(), holdsNone);
}
}
