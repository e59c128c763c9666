/*
 * Turns one customer's carried balance and movements into a grid with a running balance, a
 * subtotal and a total row. BuildStatement gets the carry from the ledger engine, then queries the
 * customer, the sale and purchase lines, and the money rows. The small helpers return SQL text and
 * push its values into the caller's list, so text and values have to grow in the same order.
 * Books::WriteBlock lays out the customer's rows while callbacks here fill the extra cells. A
 * failed carry or query ends the build with ok set to false.
 */
#include "frontdesk/FrontDeskStatement.h"
#include "books/AccountRows.h"
#include "books/BooksBuild.h"
#include "core/db/BalanceRule.h"
#include "core/db/LedgerEngine.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "salesrpt/ReportEngine.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

namespace FrontDesk {
namespace {
using SaleRpt::Cell;
using SaleRpt::Column;

// The entries go by position, so swapping two of them still compiles but puts values in the wrong
// columns.
const Books::AccountCols kCols{stDate, stKind, stPName, stPNorm, stQnt, stPrice, stDC, stValue, stMoney, stBaln, stMemo, true};

bool run(const QString& sql, const SqlValues& v, SqlResult& out, const QString& formName)
{
    return Books::RunQuery(sql, v, out, formName, QStringLiteral("Refresh_Sheet"));
}

// The customer condition: the one customer, and its person in charge.
QString custCond(const StatementOptions& o, SqlValues& v)
{
    // Values are matched to the ? marks by position, so each is pushed together with its text. The
    // query that takes this condition has to name the customer table c.
    QString sql = QStringLiteral(" AND c.code = ?");
    v.push_back(o.custCode);
    if (!o.person.isEmpty()) {
        sql += QStringLiteral(" AND c.charge = ?");
        v.push_back(o.person);
    }
    return sql;
}

// Empty without a class, so the join then costs no line. With one, the inner joins drop lines
// whose product or class row is missing. The alias is cp because the line query also joins
// product_m as p.
QString classJoin(const StatementOptions& o)
{
    return o.classPath.isEmpty() ? QString()
                                 : QStringLiteral(" INNER JOIN product_m AS cp ON s.pcode = cp.code"
                                                  " INNER JOIN pclass AS pc ON cp.classcode = pc.code");
}

// A prefix match: the path "A1" is bound as "A1%". It needs classJoin in the same query, which
// defines pc.
QString classCond(const StatementOptions& o, SqlValues& v)
{
    if (o.classPath.isEmpty())
        return {};
    v.push_back(o.classPath + QLatin1Char('%'));
    return QStringLiteral(" AND pc.fullpath LIKE ?");
}

// Puts a colon into a bare four-character time: "0930" gives "09:30". Other lengths, such as
// "930", come back only trimmed.
QString timeText(const QString& hhmm)
{
    const QString t = hhmm.trimmed();
    if (t.size() == 4 && !t.contains(u':'))
        return t.left(2) + u':' + t.mid(2);
    return t;
}

void summaryRow(fpSpread* sp, int row, const QString& caption, const QString& text, double baln)
{
    Books::BoldRow(sp, row);
    sp->SetText(stName, row, caption);
    sp->SetText(stDate, row, text);
    // The span covers 13 columns from stDate (3) to stMoney (15) and so ends just before the
    // balance in column 16. Adding a column in between means changing the 13.
    sp->AddCellSpan(stDate, row, 13, 1);
    sp->SetCol(stDate);
    sp->SetRow(row);
    sp->SetTypeHAlign(0);
    sp->SetText(stBaln, row, baln);
}
}

void DesignStatement(fpSpread* sp)
{
    // The joined lists have to follow StmtCol: the three entries here are columns 5 to 7, the time
    // is 14 and the last ten are 17 to 26. Columns of width 0 still count in that numbering.
    const std::vector<Column> cols = Books::Columns({Books::HeadColumns(),
                                                     {
                                                         {QStringLiteral("담당자"), 6.87},
                                                         {QStringLiteral("세트코드"), 0},
                                                         {QStringLiteral("관리코드"), 0},
                                                     },
                                                     Books::LineColumns(),
                                                     {{QStringLiteral("시간"), 4.5}},
                                                     Books::MoneyColumns(),
                                                     {
                                                         {QStringLiteral("거래구분"), 0},
                                                         {QStringLiteral("택배사"), 0},
                                                         {QStringLiteral("송장번호"), 11.83},
                                                         {QStringLiteral("마켓"), 0},
                                                         {QStringLiteral("라벨링"), 0},
                                                         {QStringLiteral("선/착불"), 0},
                                                         {QStringLiteral("증빙서류"), 0},
                                                         {QStringLiteral("메세지"), 0},
                                                         {QStringLiteral("비고"), 0},
                                                         {QStringLiteral("추가비고"), 0},
                                                     }});
    SaleRpt::Design(sp, cols, false);
    // Short of room the names give way to the balance; shorter still, the
    // customer, the date and the product stay in place while the grid
    // shows it.
    sp->SetKeyColumn(stBaln);
    sp->SetGiveWayColumns({{stPName, 10}, {stPNorm, 6}, {stName, 8}});
    sp->SetFrozenLead(stPName);
    modSpread60::SetColLock(sp, stCode2, true, true);
    sp->SetMaxRows(0);
}

StatementResult BuildStatement(fpSpread* sp, const StatementOptions& o, const QString& formName)
{
    StatementResult res;
    // The grid stays as it is here, and ok is still true; only built tells the caller that nothing
    // was done.
    if (o.custCode.isEmpty())
        return res;
    res.built = true;
    if (sp->MaxCols() != kStmtCols)
        DesignStatement(sp);
    // Emptied before the queries, so a failure leaves no earlier statement on view.
    sp->SetMaxRows(0);

    // The carry-forward: the customer's own latest month base not after the
    // start month (the opening row without a period) and both sides'
    // movements since, offsets included; a product class narrows the lines.
    LedgerEngine::CarryQuery cq;
    if (o.term)
        cq.date = o.from;
    cq.custCode = o.custCode;
    if (!o.person.isEmpty()) {
        cq.custCond = QStringLiteral(" AND c.charge = ?");
        cq.custValues.push_back(o.person);
    }
    cq.lineJoin = classJoin(o);
    // The class has to limit the carry as it limits the listed lines, or the balance would start
    // from goods the statement leaves out.
    cq.lineCond = classCond(o, cq.lineValues);
    const LedgerEngine::Carries carries = LedgerEngine::CarryForward(cq);
    if (!carries.ok) {
        carries.failure.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, formName);
        res.ok = false;
        return res;
    }

    SqlValues cv;
    const QString custSql = QStringLiteral("SELECT c.code, c.compname, c.compalias FROM customer AS c WHERE 1 = 1") +
                            custCond(o, cv) +
                            (o.orderBy == 0 ? QStringLiteral(" ORDER BY c.code") : QStringLiteral(" ORDER BY c.compalias, c.code"));
    SqlResult custs;
    if (!run(custSql, cv, custs, formName)) {
        res.ok = false;
        return res;
    }

    // The period's lines; people, couriers and channels that are gone leave
    // a line listed (it counts in the balance all the same).
    SqlValues lv;
    QStringList lineParts;
    const bool narrowed = !o.saleCodes.isEmpty();
    // Sales come first because a union takes its column names from the first select. Purchases
    // fill the sales-only places with '' so that both parts have the same 13 extra columns, read
    // below as fields 14 to 26.
    for (int side = 1; side >= 0; --side) {
        if (narrowed && side == 0)
            continue;  // waybill numbers belong to sales only
        QString part;
        if (side == 1)
            part = Books::LineSelect(1, QStringLiteral(", u.name, s.tradetype, d.name AS dname, s.invoiceno, m.name AS mname, s.packageno,"
                                                       " s.receipttype, s.proof, s.message, s.bigo AS bigo2, s.dealtime, s.setcode, p.code2")) +
                   QStringLiteral(" LEFT JOIN product_m AS p ON s.pcode = p.code LEFT JOIN local_user AS u ON s.charge = u.code"
                                  " LEFT JOIN t_deliver AS d ON s.c_deliver = d.code LEFT JOIN t_market AS m ON s.c_market = m.code");
        else
            part = Books::LineSelect(0, QStringLiteral(", u.name, '', '', '', '', '', '', '', '', '', s.dealtime, '', p.code2")) +
                   QStringLiteral(" LEFT JOIN product_m AS p ON s.pcode = p.code LEFT JOIN local_user AS u ON s.charge = u.code");
        // The conditions are added in separate statements so that their values reach lv in the
        // order of the ? marks. Within one expression C++ doesn't fix the order in which the calls
        // run.
        part += classJoin(o) + QStringLiteral(" WHERE 1 = 1") + Books::TermCond(o.term, o.from, o.to, lv);
        part += classCond(o, lv);
        part += custCond(o, lv);
        if (narrowed)
            part += QStringLiteral(" AND s.code IN ") + Books::BindList(o.saleCodes, lv);
        lineParts << part;
    }
    SqlResult lines;
    if (!run(lineParts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ccode, dealdate, code"), lv, lines,
             formName)) {
        res.ok = false;
        return res;
    }

    // Payments and receipts of the period (none while narrowed to a waybill).
    SqlValues mv;
    QStringList moneyParts;
    for (int side = 0; side <= 1; ++side) {
        QString part = Books::MoneySelect(side, QStringLiteral(", u.name, s.dealtime")) +
                       QStringLiteral(" LEFT JOIN local_user AS u ON s.charge = u.code WHERE 1 = 1");
        // Keeps the query's shape and bound values but returns no rows, so the code below needs no
        // special case.
        if (narrowed)
            part += QStringLiteral(" AND 1 = 0");
        part += Books::TermCond(o.term, o.from, o.to, mv);
        part += custCond(o, mv);
        moneyParts << part;
    }
    SqlResult money;
    if (!run(moneyParts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ccode, dealdate, code"), mv, money,
             formName)) {
        res.ok = false;
        return res;
    }

    sp->SetMaxRows(3 * custs.RowCount() + lines.RowCount() + money.RowCount() + 10);
    int row = 0;
    Books::Running grand;
    for (const SqlRow c : custs.Rows()) {
        const QString code = c.Text(0), key = code.toUpper(), alias = c.Text(2);
        // Both lists hold row numbers in query order, so each stays sorted by date. Comparing in
        // upper case keeps a row whose code differs only in case.
        std::vector<int> ls, ms;
        for (int i = 0; i < lines.RowCount(); ++i)
            if (lines.Row(size_t(i)).Text(1).toUpper() == key)
                ls.push_back(i);
        for (int i = 0; i < money.RowCount(); ++i)
            if (money.Row(size_t(i)).Text(1).toUpper() == key)
                ms.push_back(i);
        const bool moved = !ls.empty() || !ms.empty();
        double carry = 0;
        // With hideIdle the carry of an idle customer isn't looked up and stays 0, so the next
        // test drops the customer even if 500 is carried. Without it the 500 is shown and counted.
        if (!o.hideIdle || moved)
            if (const LedgerEngine::Carry* p = carries.Find(code))
                carry = p->Balance();
        if (carry == 0 && !moved)
            continue;
        res.carry += carry;
        auto custCells = [&](int r) {
            sp->SetText(stCCode, r, code);
            sp->SetText(stName, r, alias);
        };
        const LedgerEngine::Block blk = Books::WriteBlock(
            sp, kCols, row, carry, lines, ls, money, ms, o.addVat, o.showOffset, custCells,
            [&](int r, const LedgerEngine::Step& st, const SqlRow& l) {
                // The two queries number their extras differently: the person is field 9 in a
                // money row but 14 in a line, so money rows have to return before the line fields
                // are read.
                if (st.kind == LedgerEngine::Step::Money) {
                    sp->SetText(stCharge, r, l.Text(9));
                    sp->SetText(stTime, r, timeText(l.Text(10)));
                    return;
                }
                sp->SetText(stCharge, r, l.Text(14));
                sp->SetText(stSetCode, r, l.Text(25));
                sp->SetText(stCode2, r, l.Text(26));
                sp->SetText(stTime, r, timeText(l.Text(24)));
                // Sales only: for a purchase, fields 15 to 23 are just the '' fillers.
                if (l.Int(0) != 0) {
                    sp->SetText(stTrade, r, modBasic::GetMarketTypeName(l.Int(15)));
                    sp->SetText(stCourier, r, l.Text(16));
                    sp->SetText(stWaybill, r, l.Text(17));
                    sp->SetText(stMarket, r, l.Text(18));
                    sp->SetText(stPackage, r, l.Text(19));
                    sp->SetText(stFreight, r, modBasic::GetFreightName(l.Int(20)));
                    sp->SetText(stProof, r, l.Text(21));
                    sp->SetText(stMessage, r, l.Text(22));
                    sp->SetText(stMemo2, r, l.Text(23));
                }
            });
        // From here on in the loop body this name hides the query helper run().
        const Books::Running& run = blk.sums;
        // A period whose only movement is a hidden offset lists no row: no subtotal of nothing.
        if (!blk.steps.empty()) {
            ++row;
            summaryRow(sp, row, QStringLiteral("[소 계]"), Books::SummaryText(carry, run), run.baln);
        }
        if (moved)
            grand.AddSums(run);
        // Added for idle customers too, since the total has to include what they carry.
        res.baln += run.baln;
    }
    ++row;
    // Written even if no customer matched, so a completed build has at least one row. With a carry
    // of 100, sales of 50 and receipts of 30 the balance shown is 120.
    summaryRow(sp, row,
               QStringLiteral("[합 계]"),
               Books::SummaryText(res.carry, grand), res.baln);
    sp->SetMaxRows(row);
    // Bands: a new text in the date column starts a band of the other colour.
    bool odd = true;
    // Summary rows have their text in the date column too and so start a band: 01-05, 01-05, 01-07
    // and a subtotal give odd, odd, even, odd.
    for (int r = 1; r <= row; ++r) {
        if (r > 1 && sp->GetText(stDate, r) != sp->GetText(stDate, r - 1))
            odd = !odd;
        sp->SetCol(-1);
        sp->SetRow(r);
        sp->SetBackColor(odd ? modSpread60::GetOddRowColor() : modSpread60::GetEvenRowColor());
    }
    sp->SetActiveCell(stPName, row);
    res.rows = row;
    res.buy = grand.buy;
    res.pay = grand.pay;
    res.payDc = grand.payDc;
    res.sale = grand.sale;
    res.recv = grand.recv;
    res.recvDc = grand.recvDc;
    return res;
}
}
