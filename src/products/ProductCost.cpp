#include "products/ProductCost.h"
#include "core/db/CommonOptions.h"
#include "core/db/SqlResult.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modLockMon.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/LoginState.h"
#include "ui/controls/MasterData.h"

namespace ProductCost {
int RecalcYearAverage(const QDate& today, int priceDecimals)
{
    const QString from = today.addDays(-90).toString(QStringLiteral("yyyy-MM-dd"));
    QString after = from;
    // Lines of closed months keep the cost they were closed with.
    const QString close = CommonOptions::Get(CommonOptions::CloseMonth);
    if (close.size() == 6 && close != QLatin1String("000000")) {
        const QString lastClosed = modLockMon::LastDayBefore(modLockMon::AddMonths(close, 1));
        if (lastClosed >= after)
            after = QDate::fromString(lastClosed, QStringLiteral("yyyy-MM-dd")).addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    }
    // The averages read in the transaction that writes them, the purchases
    // under a shared lock: one another workstation is storing is waited for
    // and counted, and none comes in before the costs are written.
    SqlTransaction tx;
    const SqlResult groups = MasterData::Read(
        tx,
        QStringLiteral("SELECT LEFT(b.dealdate, 4) AS yyyy, b.pcode, b.ocode, ROUND(SUM(b.total) / SUM(b.qnt), ?) AS price "
                       "FROM buy AS b INNER JOIN product_m AS p ON p.code = b.pcode "
                       "WHERE b.dealdate >= ? AND b.qnt > 0 AND p.avgcost = 1 GROUP BY LEFT(b.dealdate, 4), b.pcode, b.ocode "
                       "LOCK IN SHARE MODE"),
        {priceDecimals, from.left(4) + QStringLiteral("-01-01")});
    if (!groups.Ok()) {
        tx.Rollback();
        return -1;
    }
    for (const SqlRow& g : groups.Rows()) {
        if (tx.Failed())
            break;
        const SqlResult r = MasterData::Run(
            tx,
            QStringLiteral("UPDATE sale SET cost = ? * qnt WHERE pcode = ? AND ocode = ? AND dealdate >= ? "
                           "AND LEFT(dealdate, 4) = ?"),
            {g.Num(3), g.Text(1), g.Int(2), after, g.Text(0)});
        if (r.Failed())
            tx.Fail();
    }
    if (tx.Failed()) {
        tx.Rollback();
        return -1;
    }
    return tx.Commit() ? int(groups.RowCount()) : -1;
}
}
