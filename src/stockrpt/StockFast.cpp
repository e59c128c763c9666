#include "stockrpt/StockFast.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "stockrpt/StockQuery.h"
#include "stockrpt/StockReportCommon.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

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

namespace {
// The product conditions both statements share.
void productConds(const Options& o, QString& sql, SqlValues& v)
{
    if (!o.viewNoStock)
        sql += QStringLiteral(" AND p.bmanage = 1");
    if (!o.pcode.isEmpty()) {
        sql += QStringLiteral(" AND p.code = ?");
        v.push_back(o.pcode);
        return;
    }
    StockRpt::NameAndClassConds(o.pname, o.classPath, "c", sql, v);
}
}

QString StockSql(const Options& o, SqlValues& v)
{
    // Codes and figures only, in no order: the texts come once per product
    // with the products' order (ProductSql), and sorting every stock row by
    // them on the server took longer than the rest of the view. The list
    // keeps only the rows of the products and warehouses the other two
    // statements give, so without a product filter the stock rows are read
    // without joining them (the joins took half of the statement's time).
    const bool filtered = !o.pcode.isEmpty() || !o.pname.isEmpty() || !o.classPath.isEmpty();
    QString sql = QStringLiteral("SELECT i.pcode, i.ocode, i.scode, i.qnt, d.avecost ");
    if (filtered) {
        sql += QStringLiteral(
            "FROM product_m AS p LEFT JOIN pclass AS c ON p.classcode = c.code "
            "JOIN invn_real AS i ON p.code = i.pcode "
            "JOIN product_d AS d ON p.code = d.pcode AND i.ocode = d.ocode WHERE p.hidden = 0");
        productConds(o, sql, v);
    } else {
        sql += QStringLiteral("FROM invn_real AS i JOIN product_d AS d ON i.pcode = d.pcode AND i.ocode = d.ocode WHERE 1 = 1");
    }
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
    if (o.pcode.isEmpty() && !o.loadPlace.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(d.loadplace) = UPPER(?)");
        v.push_back(o.loadPlace);
    }
    return sql;
}

QString ProductSql(const Options& o, SqlValues& v)
{
    QString sql = QStringLiteral(
        "SELECT p.code, p.classcode, c.name, p.name, p.norm, p.packqnt, p.code2, p.bcode "
        "FROM product_m AS p LEFT JOIN pclass AS c ON p.classcode = c.code WHERE p.hidden = 0");
    productConds(o, sql, v);
    sql += QStringLiteral(" ORDER BY c.name, p.classcode, p.name, p.norm, p.code");
    return sql;
}

QString HouseSql() { return QStringLiteral("SELECT code, name FROM storehouse ORDER BY name, code"); }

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
    if (r.RowCount() == 0)
        return res;
    SqlValues pv;
    const SqlResult prods = modMySQL_Func::Query(ProductSql(o, pv), pv);
    const SqlResult houses = modMySQL_Func::Query(HouseSql());
    for (const SqlResult* q : {&prods, &houses})
        if (q->Failed()) {
            q->Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, QStringLiteral("FrmRPT_InvnFast"));
            res.ok = false;
            return res;
        }
    QHash<QString, double> net;
    if (!OpenOrders(o, net))
        res.ok = false;
    const bool orders = o.OrdersCount();

    // The rows in the list's order: class name, class, product name, size
    // and code, then warehouse name and code (and site), the ranks as the
    // server sorted them. Rows of a product or warehouse the other
    // statements do not give are not listed.
    QHash<QString, int> prodRank;
    prodRank.reserve(prods.RowCount());
    for (int i = 0; i < prods.RowCount(); ++i)
        prodRank.insert(prods.Row(size_t(i)).Text(0), i);
    QHash<int, int> houseRank;
    std::vector<QString> houseName;
    for (int i = 0; i < houses.RowCount(); ++i) {
        const SqlRow h = houses.Row(size_t(i));
        houseRank.insert(h.Int(0), i);
        houseName.push_back(h.Text(1));
    }
    struct Key {
        int prod, house, site, row;
    };
    std::vector<Key> order;
    order.reserve(size_t(r.RowCount()));
    for (int i = 0; i < r.RowCount(); ++i) {
        const SqlRow row = r.Row(size_t(i));
        const auto p = prodRank.constFind(row.Text(0));
        const auto h = houseRank.constFind(row.Int(2));
        if (p != prodRank.constEnd() && h != houseRank.constEnd())
            order.push_back({*p, *h, row.Int(1), i});
    }
    std::sort(order.begin(), order.end(), [](const Key& a, const Key& b) {
        return std::tie(a.prod, a.house, a.site, a.row) < std::tie(b.prod, b.house, b.site, b.row);
    });
    const int rows = int(order.size());
    if (rows == 0)
        return res;

    // The subtotals are placed as the rows are written, each after the last
    // row of its product: one for each product of two or more rows (or of
    // one, when one-row subtotals are on), and none when the list holds one
    // product, whose total says it all. They hold the sums of the figures
    // as the cells show them.
    const bool oneRowSubs = modMain::OneLineSubTotal == 1;
    std::vector<bool> subAfter(size_t(rows), false);
    int subs = 0;
    if (!o.noSubTotal && order.front().prod != order.back().prod)
        for (int i = 0, run = 1; i < rows; ++i, ++run) {
            if (i + 1 < rows && order[size_t(i + 1)].prod == order[size_t(i)].prod)
                continue;
            if (run > 1 || oneRowSubs) {
                subAfter[size_t(i)] = true;
                ++subs;
            }
            run = 0;
        }
    sp->SetMaxRows(rows + subs);
    enum { sQnt, sBox, sPiece, sOrd, sValue, kSums };
    std::array<double, kSums> group{}, total{};
    // What a number cell reads back as: whole numbers as they are, others
    // at the ten decimals the grid writes them with.
    auto shown = [](double v) { return v == std::trunc(v) ? v : VbVal(QString::number(v, 'f', 10)); };
    QString clsCode, clsName, pcode, pname, pnorm, pack, code2, bcode;
    double packQnt = 0;
    int prevProd = -1;
    const bool boxesShown = modMain::UseBoxQty == 1;
    int n = 0;
    for (int i = 0; i < rows; ++i) {
        const Key& k = order[size_t(i)];
        const SqlRow row = r.Row(size_t(k.row));
        ++n;
        const bool first = k.prod != prevProd;
        if (first) {
            // A product's texts once, shared by its rows.
            const SqlRow p = prods.Row(size_t(k.prod));
            pcode = p.Text(0);
            clsCode = p.Text(1);
            clsName = p.Text(2);
            pname = p.Text(3);
            pnorm = p.Text(4);
            if (pnorm.isEmpty())
                pnorm = QStringLiteral(" ");
            pack = p.Text(5);
            packQnt = p.Num(5);
            code2 = p.Text(6);
            bcode = p.Text(7);
            prevProd = k.prod;
        }
        const double qnt = row.Num(3), cost = row.Num(4);
        sp->SetText(cClsCode, n, clsCode);
        sp->SetText(cClsName, n, clsName);
        sp->SetText(cPCode, n, pcode);
        sp->SetText(cCode2, n, code2);
        sp->SetText(cBCode, n, bcode);
        sp->SetText(cPName, n, pname);
        sp->SetText(cPNorm, n, pnorm);
        sp->SetText(cSCode, n, row.Text(2));
        sp->SetText(cSName, n, houseName[size_t(k.house)]);
        std::array<double, kSums> v{qnt, 0, 0, 0, qnt * cost};
        if (StockRpt::UsesBoxes(packQnt)) {
            StockRpt::SplitBoxes(qnt, packQnt, v[sBox], v[sPiece]);
            sp->SetText(cBox, n, v[sBox]);
            sp->SetText(cPiece, n, v[sPiece]);
        }
        // The server's number texts are plain numbers already.
        sp->SetText(cPack, n, pack);
        sp->SetText(cQnt, n, row.Text(3));
        sp->SetText(cCost, n, row.Text(4));
        sp->SetText(cValue, n, v[sValue]);
        // A product's open orders count once, on its first warehouse row.
        if (orders && first) {
            v[sOrd] = net.value(pcode, 0.0);
            sp->SetText(cOrdQnt, n, v[sOrd]);
            res.ordQnt += v[sOrd];
        }
        if (orders)
            sp->SetText(cAvail, n, qnt + v[sOrd]);
        res.qnt += qnt;
        res.value += v[sValue];
        for (int s2 = 0; s2 < kSums; ++s2) {
            const double c = s2 == sQnt ? qnt : shown(v[size_t(s2)]);
            group[size_t(s2)] += c;
            total[size_t(s2)] += c;
        }
        if (subAfter[size_t(i)]) {
            ++n;
            modSpread60::InsertSubTotRows(sp, n, true, true, true, 0);
            sp->SetText(cPNorm, n, QStringLiteral("[소 계]"));
            const int cols[kSums] = {cQnt, cBox, cPiece, cOrdQnt, cValue};
            for (int s2 = 0; s2 < kSums; ++s2)
                sp->SetText(cols[s2], n, group[size_t(s2)]);
            // Available stock is stock plus the order quantity on the
            // subtotal and total rows too.
            if (orders)
                sp->SetText(cAvail, n, shown(group[sQnt]) + shown(group[sOrd]));
        }
        if (i + 1 == rows || order[size_t(i + 1)].prod != k.prod)
            group.fill(0);
    }
    res.rows = rows;
    sp->SetActiveCell(cPName, StockQuery::CursorRow(start, rows));
    // The total row holds the sums of the data rows as numbers.
    modSpread60::AddGrandTotalRow(sp, cClsName, true, QStringLiteral("[합 계]"), fpSpread::RGB(224, 240, 224));
    const int last = sp->MaxRows();
    sp->SetText(cQnt, last, res.qnt);
    sp->SetText(cValue, last, res.value);
    if (boxesShown) {
        sp->SetText(cBox, last, total[sBox]);
        sp->SetText(cPiece, last, total[sPiece]);
    }
    if (orders) {
        sp->SetText(cOrdQnt, last, res.ordQnt);
        sp->SetText(cAvail, last, shown(res.qnt) + shown(res.ordQnt));
    }
    return res;
}
}
