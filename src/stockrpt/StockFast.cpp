#include "stockrpt/StockFast.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "stockrpt/StockQuery.h"
#include "stockrpt/StockReportCommon.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

namespace StockFast {
namespace {
QString cfg(const char* key, const char* def)
{
    return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QString::fromUtf8(key), QString::fromUtf8(def));
}
}

Options FromLogin()
{
    Options o;
    o.site = modMain::CurSiteCode;
    o.orderToStock = modMain::OrderQtyToStock;
    o.hideCost = cfg("HideBuyPrice", "0") != QLatin1String("0");
    o.viewZero = cfg("재고현황_재고0보기", "1") == QLatin1String("1");
    o.viewNoStock = cfg("재고현황_비재고포함", "0") == QLatin1String("1");
    o.noSubTotal = cfg("재고현황_소계생략", "0") == QLatin1String("1");
    o.qtyDecimals = modMain::QtyDecimals;
    o.priceDecimals = modMain::PriceDecimals;
    o.amountDecimals = modMain::AmountDecimals;
    return o;
}

QString StockSql(const Options& o, SqlValues& v)
{
    QString sql = QStringLiteral(
        "SELECT p.classcode, c.name AS clsname, p.code AS pcode, p.name AS pname, p.norm, s.name AS sname, i.scode, "
        "p.packqnt, i.qnt, d.avecost AS buyprice, p.code2, p.bcode "
        "FROM product_m AS p JOIN pclass AS c ON p.classcode = c.code "
        "JOIN invn_real AS i ON p.code = i.pcode "
        "JOIN storehouse AS s ON i.scode = s.code "
        "JOIN product_d AS d ON p.code = d.pcode AND i.ocode = d.ocode WHERE p.hidden = 0");
    if (!o.viewNoStock)
        sql += QStringLiteral(" AND p.bmanage = 1");
    if (!o.viewZero)
        sql += QStringLiteral(" AND i.qnt <> 0");
    if (o.site > 0) {
        sql += QStringLiteral(" AND i.ocode = ?");
        v.push_back(o.site);
    }
    if (o.scode > 0) {
        sql += QStringLiteral(" AND i.scode = ?");
        v.push_back(o.scode);
    }
    if (!o.pcode.isEmpty()) {
        sql += QStringLiteral(" AND i.pcode = ?");
        v.push_back(o.pcode);
    } else {
        if (!o.pname.isEmpty()) {
            sql += QStringLiteral(" AND p.name LIKE ?");
            v.push_back(o.pname);
        }
        if (!o.loadPlace.isEmpty()) {
            sql += QStringLiteral(" AND UPPER(d.loadplace) = UPPER(?)");
            v.push_back(o.loadPlace);
        }
        if (!o.classPath.isEmpty()) {
            sql += QStringLiteral(" AND c.fullpath LIKE ?");
            v.push_back(o.classPath + QLatin1Char('%'));
        }
    }
    sql += QStringLiteral(" ORDER BY c.name, p.classcode, p.name, p.norm, p.code, s.name, i.scode");
    return sql;
}

QString OrderSql(const Options& o, SqlValues& v)
{
    QString sql = QStringLiteral(
        "SELECT d.pcode, m.part, SUM(d.ordqnt - d.delqnt) AS sumqnt FROM ordbook_m AS m JOIN ordbook_d AS d "
        "ON m.ordno = d.ordno WHERE (d.seq = d.parentseq OR d.parentseq = 0) AND d.deltype = 0");
    if (o.site > 0) {
        sql += QStringLiteral(" AND m.ocode = ?");
        v.push_back(o.site);
    }
    if (o.orderToStock[0] == 0)
        sql += QStringLiteral(" AND m.part = 1");
    else if (o.orderToStock[1] == 0)
        sql += QStringLiteral(" AND m.part = 0");
    sql += QStringLiteral(" GROUP BY d.pcode, m.part ORDER BY d.pcode");
    return sql;
}

bool OpenOrders(const Options& o, QHash<QString, double>& net)
{
    net.clear();
    if (!o.OrdersCount())
        return true;
    SqlValues v;
    const SqlResult r = modMySQL_Func::Query(OrderSql(o, v), v);
    if (r.Failed()) {
        r.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, QStringLiteral("FrmRPT_InvnFast"));
        return false;
    }
    for (const SqlRow row : r.Rows()) {
        const double q = row.Num(2);
        net[row.Text(0)] += row.Int(1) == 0 ? q : -q;
    }
    return true;
}

void Design(fpSpread* sp, const Options& o)
{
    modSpread60::CommonSpreadDesign(sp, true, true, true, true, true);
    sp->SetMaxCols(kColCount);
    const std::pair<const char*, double> cols[kColCount] = {
        {"C코드", 6}, {"분류명", 9.33}, {"코드", 6}, {"관리코드", 8}, {"바코드", 10}, {"상품명", 9.83}, {"규격", 7.37},
        {"창고코드", 4}, {"창고", 6.5}, {"최종재고", 7}, {"박스", 5}, {"낱개", 5}, {"내품수", 5}, {"주문수량", 7.5},
        {"가용재고", 7.5}, {"매입단가", 7}, {"재고금액", 9}};
    for (int c = 1; c <= kColCount; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    for (int c = cClsCode; c <= cSName; ++c) {
        sp->SetCol(c);
        sp->SetColMerge(c >= cSCode ? 2 : 1);
    }
    for (int c : {cQnt, cOrdQnt, cAvail})
        modSpread60::SetNumberCell(sp, c, o.qtyDecimals, true, -1, true);
    modSpread60::SetNumberCell(sp, cCost, o.priceDecimals, true, -1, true);
    modSpread60::SetNumberCell(sp, cValue, o.amountDecimals, true, -1, true);
    for (int c : {cBox, cPiece, cPack})
        modSpread60::SetNumberCell(sp, c, 0, true, -1, true);
    auto widen = [sp](int into, int from) { sp->SetColWidth(into, sp->ColWidth(into) + sp->ColWidth(from)); };
    StockRpt::HideBoxColumns(sp, cBox, cPiece, cPName, cPNorm);
    if (!o.OrdersCount()) {
        widen(cPName, cOrdQnt);
        widen(cPNorm, cAvail);
    }
    modSpread60::SetColHidden(sp, cOrdQnt, !o.OrdersCount());
    modSpread60::SetColHidden(sp, cAvail, !o.OrdersCount());
    StockRpt::ShowCodeColumns(sp, cPCode, cCode2, cBCode);
    if (o.hideCost)
        widen(cPName, cCost);
    modSpread60::SetColHidden(sp, cCost, o.hideCost);
    for (int c : {cClsCode, cSCode, cPack})
        modSpread60::SetColHidden(sp, c, true);
}

Result Fill(fpSpread* sp, const Options& o)
{
    Result res;
    SqlValues v;
    const QString sql = StockSql(o, v);
    const StockQuery::Start start = StockQuery::Run(sp, sql, v, QStringLiteral("FrmRPT_InvnFast"));
    const SqlResult& r = start.rows;
    res.ok = start.ok;
    const int rows = r.RowCount();
    if (rows == 0)
        return res;
    QHash<QString, double> net;
    if (!OpenOrders(o, net))
        res.ok = false;
    const bool orders = o.OrdersCount();
    sp->SetMaxRows(rows);
    const int cCls = r.Col(QStringLiteral("classcode")), cClsN = r.Col(QStringLiteral("clsname")),
              cPc = r.Col(QStringLiteral("pcode")), cPn = r.Col(QStringLiteral("pname")), cNorm = r.Col(QStringLiteral("norm")),
              cSn = r.Col(QStringLiteral("sname")), cSc = r.Col(QStringLiteral("scode")), cPk = r.Col(QStringLiteral("packqnt")),
              cQ = r.Col(QStringLiteral("qnt")), cCost_ = r.Col(QStringLiteral("buyprice")), cC2 = r.Col(QStringLiteral("code2")),
              cBc = r.Col(QStringLiteral("bcode"));
    QString prev;
    double boxes = 0, pieces = 0;
    for (int i = 0; i < rows; ++i) {
        const SqlRow row = r.Row(size_t(i));
        const int n = i + 1;
        const QString pcode = row.Text(cPc);
        const QString norm = row.Text(cNorm);
        const double qnt = row.Num(cQ), pack = row.Num(cPk), cost = row.Num(cCost_);
        sp->SetText(cClsCode, n, row.Text(cCls));
        sp->SetText(cClsName, n, row.Text(cClsN));
        sp->SetText(cPCode, n, pcode);
        sp->SetText(cCode2, n, row.Text(cC2));
        sp->SetText(cBCode, n, row.Text(cBc));
        sp->SetText(cPName, n, row.Text(cPn));
        sp->SetText(cPNorm, n, norm.isEmpty() ? QStringLiteral(" ") : norm);
        sp->SetText(cSCode, n, row.Text(cSc));
        sp->SetText(cSName, n, row.Text(cSn));
        if (StockRpt::UsesBoxes(pack)) {
            double b = 0, p = 0;
            StockRpt::SplitBoxes(qnt, pack, b, p);
            sp->SetText(cBox, n, b);
            sp->SetText(cPiece, n, p);
            boxes += b;
            pieces += p;
        }
        // The server's number texts are plain numbers already.
        sp->SetText(cPack, n, row.Text(cPk));
        sp->SetText(cQnt, n, row.Text(cQ));
        sp->SetText(cCost, n, row.Text(cCost_));
        sp->SetText(cValue, n, qnt * cost);
        // A product's open orders count once, on its first warehouse row.
        double ord = 0;
        if (orders && pcode != prev) {
            ord = net.value(pcode, 0.0);
            sp->SetText(cOrdQnt, n, ord);
            res.ordQnt += ord;
        }
        if (orders)
            sp->SetText(cAvail, n, qnt + ord);
        prev = pcode;
        res.qnt += qnt;
        res.value += qnt * cost;
    }
    res.rows = rows;
    sp->SetActiveCell(cPName, StockQuery::CursorRow(start, rows));
    // The total row holds the sums of the rows above it as numbers (the
    // subtotal rows come after it and do not count).
    modSpread60::AddGrandTotalRow(sp, cClsName, true, QStringLiteral("[합 계]"), fpSpread::RGB(224, 240, 224));
    const int last = sp->MaxRows();
    sp->SetText(cQnt, last, res.qnt);
    sp->SetText(cValue, last, res.value);
    if (modMain::UseBoxQty == 1) {
        sp->SetText(cBox, last, boxes);
        sp->SetText(cPiece, last, pieces);
    }
    if (orders)
        sp->SetText(cOrdQnt, last, res.ordQnt);
    if (!o.noSubTotal)
        modSpread60::InsertSubTotal(sp, cPCode, {cQnt, cBox, cPiece, cOrdQnt, cValue}, 4, cPNorm, 0, 1, true);
    // Available stock is stock plus the order quantity on the total and
    // subtotal rows too.
    if (orders)
        for (int n = 1; n <= sp->MaxRows(); ++n)
            if (!sp->RowTag(n).isEmpty())
                sp->SetText(cAvail, n, VbVal(sp->GetText(cQnt, n)) + VbVal(sp->GetText(cOrdQnt, n)));
    return res;
}
}
