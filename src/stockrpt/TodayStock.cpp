/*
 * Lists the products issued in a period, by default today, next to their current stock, one grid
 * row per product and warehouse. FromLogin supplies the starting options, Sql turns them into a
 * statement with its bound values, Design prepares the columns, and Fill runs the statement and
 * writes the rows with a total. Design has to run before Fill, since Fill relies on the column
 * layout and number cells set there.
 */
#include "stockrpt/TodayStock.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "stockrpt/StockQuery.h"
#include "stockrpt/StockReportCommon.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QDate>

namespace TodayStock {
Options FromLogin()
{
    Options o;
    o.issueSite = modMain::CurSiteCode;
    o.site = modMain::CurSiteCode;
    o.from = o.to = Clock::Today().toString(Qt::ISODate);
    o.qtyDecimals = modMain::QtyDecimals;
    return o;
}

// Values are bound by position, so each push_back must follow the order of the question marks in
// the finished text: first those of the inner issue query, then those of the outer conditions. A
// new condition has to add its text and its value at the same place.
QString Sql(const Options& o, SqlValues& v)
{
    // The issues are summed per product and warehouse before they meet the
    // stock rows, so that several sites' rows neither repeat an issue nor
    // average the stock.
    QString issues = QStringLiteral(
        "SELECT pcode, scode, SUM(qnt) AS outqnt FROM sale WHERE dealdate BETWEEN ? AND ? AND ocode = ? AND gatype <> 1");
    // The issuing site is a condition without an all case, unlike the stock site further down,
    // where 0 leaves the condition out.
    v.push_back(o.from);
    v.push_back(o.to);
    v.push_back(o.issueSite);
    // Restricting the warehouse here is enough, as the join on scode carries it over to the stock
    // rows.
    if (o.scode > 0) {
        issues += QStringLiteral(" AND scode = ?");
        v.push_back(o.scode);
    }
    if (!o.pcode.isEmpty()) {
        issues += QStringLiteral(" AND pcode = ?");
        v.push_back(o.pcode);
    } else {
        issues += QStringLiteral(" AND pcode <> '000000'");
    }
    issues += QStringLiteral(" GROUP BY pcode, scode");
    // With an issue of 10 and stock of 30 and 20 at two sites, the join gives two rows that both
    // carry outqnt 10. SUM makes the stock 50, while MAX keeps the issue at 10, where a sum would
    // show 20. The inner join also drops products that have stock but no issue, and issues that
    // have no stock row.
    QString sql = QStringLiteral(
        "SELECT p.classcode, c.name AS clsname, i.pcode, p.name AS pname, p.norm, i.scode, h.name AS sname, p.packqnt, "
        "p.unit, SUM(i.qnt) AS curqnt, MAX(s.outqnt) AS outqnt FROM (") + issues + QStringLiteral(
        ") AS s JOIN invn_real AS i ON s.pcode = i.pcode AND s.scode = i.scode "
        "JOIN product_m AS p ON i.pcode = p.code LEFT JOIN pclass AS c ON p.classcode = c.code "
        "JOIN storehouse AS h ON i.scode = h.code WHERE p.bmanage = 1");
    if (o.site > 0) {
        sql += QStringLiteral(" AND i.ocode = ?");
        v.push_back(o.site);
    }
    // A chosen product code makes the name, load place and class conditions void; site and
    // warehouse still apply.
    if (o.pcode.isEmpty()) {
        if (!o.pname.isEmpty()) {
            sql += QStringLiteral(" AND p.name LIKE ?");
            v.push_back(o.pname);
        }
        if (!o.loadPlace.isEmpty()) {
            // EXISTS rather than a join, so that several matching product_d rows cannot multiply
            // the summed stock.
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM product_d AS d WHERE d.pcode = i.pcode AND d.ocode = i.ocode "
                                  "AND UPPER(d.loadplace) = UPPER(?))");
            v.push_back(o.loadPlace);
        }
        if (!o.classPath.isEmpty()) {
            // A prefix match: "0102" becomes "0102%" and takes in the classes below it. Products
            // without a class have a null fullpath from the left join and drop out once this
            // condition is set.
            sql += QStringLiteral(" AND c.fullpath LIKE ?");
            v.push_back(o.classPath + QLatin1Char('%'));
        }
    }
    sql += QStringLiteral(
        " GROUP BY p.classcode, c.name, i.pcode, p.name, p.norm, i.scode, h.name, p.packqnt, p.unit"
        " ORDER BY c.name, p.classcode, p.name, p.norm, i.pcode, h.name, i.scode");
    return sql;
}

void Design(fpSpread* sp, const Options& o)
{
    modSpread60::CommonSpreadDesign(sp, true, true, true, true, true);
    sp->SetMaxCols(kColCount);
    // The entries stand in column order, as the loop writes entry c - 1 to column c; row 0 is the
    // header.
    const std::pair<const char*, double> cols[kColCount] = {
        {"C코드", 6}, {"분류명", 13.08}, {"코드", 6}, {"상품명", 14.08}, {"규격", 10.33}, {"단위", 4.12},
        {"창고코드", 4}, {"창고", 8.83}, {"출고량", 10.25}, {"현재고", 10.25}, {"박스", 5}, {"낱개", 5}};
    for (int c = 1; c <= kColCount; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    for (int c : {cClsCode, cPCode, cPName}) {
        sp->SetCol(c);
        sp->SetColMerge(1);
    }
    // In Spread's terms mode 2 merges equal cells only where the column to the left is merged as
    // well, so a unit shared by two different products is not joined; mode 1 above has no such
    // condition.
    for (int c : {cClsName, cPNorm, cUnit}) {
        sp->SetCol(c);
        sp->SetColMerge(2);
    }
    for (int c : {cOutQnt, cCurQnt})
        modSpread60::SetNumberCell(sp, c, o.qtyDecimals, true, -1, true);
    for (int c : {cBox, cPiece})
        modSpread60::SetNumberCell(sp, c, 0, true, -1, true);
    StockRpt::HideBoxColumns(sp, cBox, cPiece, cPName, cPNorm);
    // Hidden, but still filled by Fill, so the codes can be read from a row.
    for (int c : {cClsCode, cSCode})
        modSpread60::SetColHidden(sp, c, true);
}

Result Fill(fpSpread* sp, const Options& o)
{
    Result res;
    SqlValues v;
    const QString sql = Sql(o, v);
    const StockQuery::Start start = StockQuery::Run(sp, sql, v, QStringLiteral("FrmRPT_todayInvn"));
    const SqlResult& r = start.rows;
    res.ok = start.ok;
    const int rows = r.RowCount();
    // Leaves before any total row is added, so an empty result keeps res.rows at 0; res.ok tells a
    // failure from an empty list.
    if (rows == 0)
        return res;
    sp->SetMaxRows(rows);
    for (int i = 0; i < rows; ++i) {
        const SqlRow row = r.Row(size_t(i));
        const int n = i + 1;
        const QString norm = row.Text(QStringLiteral("norm"));
        const double cur = row.Num(QStringLiteral("curqnt")), out = row.Num(QStringLiteral("outqnt"));
        const double pack = row.Num(QStringLiteral("packqnt"));
        sp->SetText(cClsCode, n, row.Text(QStringLiteral("classcode")));
        sp->SetText(cClsName, n, row.Text(QStringLiteral("clsname")));
        sp->SetText(cPCode, n, row.Text(QStringLiteral("pcode")));
        sp->SetText(cPName, n, row.Text(QStringLiteral("pname")));
        sp->SetText(cPNorm, n, norm.isEmpty() ? QStringLiteral(" ") : norm);
        sp->SetText(cUnit, n, row.Text(QStringLiteral("unit")));
        sp->SetText(cSCode, n, row.Text(QStringLiteral("scode")));
        sp->SetText(cSName, n, row.Text(QStringLiteral("sname")));
        sp->SetText(cOutQnt, n, out);
        sp->SetText(cCurQnt, n, cur);
        // Boxes and pieces are worked out from the current stock, not from the issued quantity.
        StockRpt::FillBoxCells(sp, n, cBox, cPiece, cur, pack);
        res.outQnt += out;
        res.curQnt += cur;
    }
    // Counts the data rows without the total row added below. The sums in res are gathered in the
    // loop, while the grid's total row gets its own formulas.
    res.rows = rows;
    sp->SetActiveCell(cPName, StockQuery::CursorRow(start, rows));
    modSpread60::AddGrandTotalRow(sp, cClsName, true, QStringLiteral("[합 계]"), fpSpread::RGB(224, 240, 224));
    for (int c : {cOutQnt, cCurQnt})
        modSpread60::SetColSumFormula(sp, c, true);
    return res;
}
}
