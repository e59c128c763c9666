// The stock alert of modMain_SQL_Trans: a box and a notice-board entry when
// a stock-managed product has run out or fallen below its safe minimum.
#include "core/db/modDate2Db.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"

namespace modMain_SQL_Trans {
namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Open quantity of the product's top-level open order lines of one kind
// (0 purchase orders, 1 sales orders); a failing query counts 0.
double openOrders(const QString& sPCode, int kind)
{
    // Open is ordered less delivered: a line of 10 with 4 delivered counts 6. Lines whose
    // parentseq names another line are left out.
    QString sql = QStringLiteral("SELECT SUM(d.ordqnt - d.delqnt) FROM ordbook_d d INNER JOIN ordbook_m m "
                                 "ON m.ordno = d.ordno WHERE m.part = ? "
                                 "AND (d.seq = d.parentseq OR d.parentseq = 0) AND d.deltype = 0 AND d.pcode = ?");
    // Values go in the order of the question marks, so the site condition below and its value are
    // added together.
    SqlValues v{kind, sPCode};
    if (!modMain::ShareSiteStock) {
        sql += QStringLiteral(" AND m.ocode = ?");
        v.emplace_back(int(modMain::CurSiteCode));
    }
    SqlResult q = modMySQL_Func::Query(sql, v);
    return q.Ok() && !q.Empty() ? q.Row(0).Num(0) : 0.0;
}

QString plain(double v) { return modMath::DecimalText(v); }
}

// Sums the product's stock, corrects it by the open orders the settings include, and compares the
// result with the limits kept for site nOCode. A call gives at most one of the two alerts.
// bToBoard leaves out the box; the notice is added either way.
void AlertStock(const QString& sPCode, int nOCode, int nSCode, bool bToBoard)
{
    const int alarm = modMain::SafeStockAlarm;
    try {
        // nOCode fills the first mark, in the join, so the limits are that site's even when shared
        // stock sums the rows of every site. A product without a product_d row for the site yields
        // no row and no alert.
        QString sql = QStringLiteral("SELECT SUM(r.qnt), d.safeqnt, d.safeqntmax, m.bmanage FROM invn_real r "
                                     "INNER JOIN product_d d ON d.pcode = r.pcode AND d.ocode = ? "
                                     "INNER JOIN product_m m ON m.code = r.pcode WHERE r.pcode = ?");
        SqlValues v{nOCode, sPCode};
        if (!modMain::ShareSiteStock) {
            sql += QStringLiteral(" AND r.ocode = ?");
            v.emplace_back(nOCode);
        }
        if (nSCode > 0) {
            sql += QStringLiteral(" AND r.scode = ?");
            v.emplace_back(nSCode);
        }
        // Because of the grouping, a product without stock rows gives no row at all, where a bare
        // SUM would give one row holding NULL. The Empty test below then ends the call.
        sql += QStringLiteral(" GROUP BY d.safeqnt, d.safeqntmax, m.bmanage");
        SqlResult q = modMySQL_Func::Query(sql, v);
        if (!q.Ok()) {
            q.Report(QStringLiteral("AlertStock"), ErrObjKind::Module, QStringLiteral("modMain_SQL_Trans"));
            return;
        }
        if (q.Empty())
            return;
        const SqlRow row = q.Row(0);
        const double stock = row.Num(0);
        const double safeMin = row.Num(1);
        const double safeMax = row.Num(2);
        if (row.Num(3) != 1)
            return;

        const bool ordersOn = modMain::OrderQtyToStock[0] == 1 || modMain::OrderQtyToStock[1] == 1;
        const double buyOrders = modMain::OrderQtyToStock[0] == 1 ? openOrders(sPCode, 0) : 0.0;
        const double saleOrders = modMain::OrderQtyToStock[1] == 1 ? openOrders(sPCode, 1) : 0.0;
        // Stock 10 with 5 on purchase orders and 20 on sales orders gives -5; with only sales
        // orders switched on it gives -10.
        const double available = stock + buyOrders - saleOrders;
        const bool empty = available < 0 && (alarm & 2);
        // A minimum of 0 or less switches this test off. With a minimum of 3 and -5 available,
        // diff is -8. safeMax takes no part in the test and is only shown.
        const double diff = (safeMin > 0 && available < safeMin) ? available - safeMin : 0.0;
        // Bit 2 of alarm admits the out-of-stock alert, bit 1 the one for the minimum. With bit 2
        // off, a negative quantity can still raise the second.
        if (!empty && (!(alarm & 1) || diff == 0))
            return;

        QString figures = QStringLiteral("현재 재고량: ") + plain(stock) + kCrLf;
        // A kind of order that is switched off shows as 0 here.
        if (ordersOn)
            figures += QStringLiteral("발주량: ") + plain(buyOrders) + kCrLf + QStringLiteral("수주량: ") +
                       plain(saleOrders) + kCrLf + kCrLf + QStringLiteral("가용 재고량: ") + plain(available) + kCrLf;
        figures += kCrLf;

        // The name only for an alert that is shown.
        const QString name = modMain_SQL::GetName_Prod(sPCode, true);
        const QString hint = QStringLiteral("※이 메시지를 숨기고 싶을 경우 [환경설정]의 [전표]탭 부분에 있는") + kCrLf;

        // Tested first, so a product that meets both conditions gets this alert alone.
        if (empty) {
            const QString head = QStringLiteral("『") + name + QStringLiteral("』의 재고가 없습니다!");
            if (!bToBoard)
                modMsgBox::MsgInfo(head + kCrLf + kCrLf + figures + hint +
                                   QStringLiteral("[재고가 없을 경우 알림]의 체크를 해제하세요."));
            modDate2::AddAutoNotice(head);
            return;
        }
        const QString head = QStringLiteral("『") + name + QStringLiteral("』의 재고가 적정 보유량을 벗어납니다!");
        if (!bToBoard)
            modMsgBox::MsgInfo(head + kCrLf + kCrLf + figures + QStringLiteral("적정 보유량: ") +
                               modBasic::FormatDecNum(safeMin, 0, true, false) + QStringLiteral(" ~ ") +
                               modBasic::FormatDecNum(safeMax, 0, true, false) + kCrLf + kCrLf +
                               QStringLiteral("차이 재고량: ") + plain(diff) + kCrLf + kCrLf + hint +
                               QStringLiteral("[재고량이 적정보유량을 벗어날 경우 알림]의 체크를 해제하세요."));
        modDate2::AddAutoNotice(head);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("AlertStock"), ErrObjKind::Module, QStringLiteral("modMain_SQL_Trans"));
    }
}
}
