/*
 * Builds SQL fragments and computes single-line amounts from the same gatype and free-line tests,
 * without state or database access, so a change to a rule has to be made in both forms.
 */
#include "core/db/BalanceRule.h"

namespace BalanceRule {
namespace {
// The alias goes into the SQL unescaped, so it must be a plain identifier.
QString col(const QString& alias, const char* name)
{
    return alias.isEmpty() ? QString::fromLatin1(name) : alias + QLatin1Char('.') + QLatin1String(name);
}
}

QString LineTable(int nKind) { return nKind == 0 ? QStringLiteral("buy") : QStringLiteral("sale"); }
QString MoneyTable(int nKind) { return nKind == 0 ? QStringLiteral("payment") : QStringLiteral("receive"); }
QString CurrentBalanceColumn(int nKind)
{
    return nKind == 0 ? QStringLiteral("curn_baln_buy") : QStringLiteral("curn_baln_sale");
}
QString BaseBalanceColumn(int nKind) { return nKind == 0 ? QStringLiteral("baln_buy") : QStringLiteral("baln_sale"); }

QString LineBalanceSql(const QString& alias)
{
    return QStringLiteral("IF(%1 = 2, 0, %2)").arg(col(alias, "gatype"), col(alias, "total"));
}

QString MoneyBalanceSql(const QString& alias)
{
    // The parentheses keep the sum whole when a caller subtracts it.
    return QStringLiteral("(%1 + %2 + %3)").arg(col(alias, "amount"), col(alias, "dc"), col(alias, "usepoint"));
}

QString LineStockSql(int nKind, const QString& alias)
{
    // Side 1 with alias "a" gives "IF(a.gatype = 1 OR a.pcode = '000000', 0, -a.qnt)".
    return QStringLiteral("IF(%1 = 1 OR %2 = '%3', 0, %4%5)")
        .arg(col(alias, "gatype"), col(alias, "pcode"), FreeLineCode,
             nKind == 0 ? QString() : QStringLiteral("-"), col(alias, "qnt"));
}

QString LineBalanceWhere(const QString& alias) { return col(alias, "gatype") + QStringLiteral(" <> 2"); }

QString LineStockWhere(const QString& alias)
{
    return QStringLiteral("%1 <> 1 AND %2 <> '%3'").arg(col(alias, "gatype"), col(alias, "pcode"), FreeLineCode);
}

double LineBalance(double total, int gatype) { return gatype == 2 ? 0.0 : total; }

double MoneyBalance(double amount, double dc, double usepoint) { return amount + dc + usepoint; }

double LineStock(int nKind, const QString& pcode, double qnt, int gatype)
{
    // A null pcode counts as empty too and moves no stock.
    if (gatype == 1 || pcode == FreeLineCode || pcode.isEmpty())
        return 0.0;
    // A sale line with qnt -2 yields 2, which raises the stock.
    return nKind == 0 ? qnt : -qnt;
}
}
