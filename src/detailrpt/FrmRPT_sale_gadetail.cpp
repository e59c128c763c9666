/*
 * Lists provisional lines and the entries that reduce them, with a running open quantity and
 * amount for each customer and product. InitSheet lays out the grid, and FillSheet fills it in
 * three passes. The first turns the SQL rows into Out records while the balance runs, noting where
 * each customer and product begins and ends. The second copies these records to a new list and
 * puts the subtotal rows between them. The third writes that list to the grid. The passes depend
 * on the ORDER BY, since a group is recognised only by its rows standing next to each other.
 */
#include "detailrpt/FrmRPT_sale_gadetail.h"
#include "detailrpt/HeaderLook.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/modBasic.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QCheckBox>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_sale_gadetail");
    s.titleSale = QStringLiteral("가매출 명세서");
    s.titleBuy = QStringLiteral("가매입 명세서");
    // Without a Site control the user cannot pick a site, so FillSheet falls back on the current
    // one when no customer is chosen.
    s.controls = FrameSetup::Period | FrameSetup::Cust | FrameSetup::Prod;
    s.period = FrameSetup::PeriodStart::ThisMonth;
    return s;
}

std::vector<SaleRpt::Column> columns()
{
    using SaleRpt::Cell;
    // Grid columns count from 1 in this order, the hidden codes included. FillSheet, the Out
    // arrays and the header spans address them by number, so a column added or moved here shifts
    // all of those.
    return {{QStringLiteral("ccode"), 8, Cell::Text, true, 1},
            {QStringLiteral("거래처명"), 24.12, Cell::Text, false, 2},
            {QStringLiteral("pcode"), 6, Cell::Text, true, 2},
            {QStringLiteral("상  품  명"), 23.12, Cell::Text, false, 2},
            {QStringLiteral("규  격"), 20.12, Cell::Text, false, 2},
            {QStringLiteral("일자"), 10},
            {QStringLiteral("가매출 수량"), 7, Cell::Qty},
            {QStringLiteral("가매출 금액"), 10, Cell::Amount},
            {QStringLiteral("가매출 대체 수량"), 7, Cell::Qty},
            {QStringLiteral("가매출 대체 금액"), 10, Cell::Amount},
            {QStringLiteral("미납 수량"), 7, Cell::Qty},
            {QStringLiteral("미납 금액"), 10, Cell::Amount}};
}

// A row of the list before it reaches the grid.
struct Out {
    // Line is one entry of the period and Carry the joined balance of a pair before it. The two
    // subtotal kinds are made in the second pass and do not occur in `data`.
    enum Kind { Line, Carry, PairSub, CustSub } kind = Line;
    QString text[7];  // columns 1 to 6
    // Indexed by grid column like `text`, so only 7 to 12 are used. `has` tells a blank cell from
    // a zero: a gatype 1 line leaves columns 9 and 10 blank, while a subtotal row shows its zeros.
    double v[13] = {};
    bool has[13] = {};
};
}

FrmRPT_sale_gadetail::FrmRPT_sale_gadetail(QWidget* parent) : DetailFrame(setup(), parent)
{
    m_chkTerm = new QCheckBox(QStringLiteral("기간:"), this);
    m_chkTerm->setObjectName(QStringLiteral("chkTerm"));
    m_chkTerm->setChecked(true);
    AddExtra(m_chkTerm);
    SetF3Target(fbCust());
}

void FrmRPT_sale_gadetail::InitSheet()
{
    SaleRpt::Design(spList(), columns(), false);
    spList()->SetKeyColumn(spList()->MaxCols());  // 미납 금액
    const std::vector<QString> qa{QStringLiteral("수량"), QStringLiteral("금액")};
    // The spans name columns by number, so they must follow Design, which lays those columns out.
    DetailRpt::SetTwoHeaderRows(spList(), {{7, 8, QStringLiteral("가매출"), qa}, {9, 10, QStringLiteral("가매출 대체"), qa},
                                           {11, 12, QStringLiteral("미납"), qa}});
}

SaleRpt::Run FrmRPT_sale_gadetail::FillSheet()
{
    fpSpread* sp = spList();
    // Taken before the rows are cleared, because the cursor is put back on this row once the new
    // list stands.
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    // The same condition text serves both halves of the UNION, so a filter added here reaches the
    // carried balance and the period lines alike. If they differed, the balance would start from
    // other entries than it continues with.
    QString cond = QStringLiteral(" FROM ") + Table() +
                   QStringLiteral(" AS s, product_m AS p, customer AS c WHERE s.pcode = p.code AND s.ccode = c.code AND s.gatype > 0");
    SqlValues cv;
    if (!fbCust()->CODE().trimmed().isEmpty()) {
        cond += QStringLiteral(" AND s.ccode = ?");
        cv.push_back(fbCust()->CODE().trimmed());
    } else {
        // The site counts only when no customer is given; a chosen customer is listed whatever its
        // ocode.
        cond += QStringLiteral(" AND c.ocode = ?");
        cv.push_back(modMain::CurSiteCode);
    }
    if (!fbProd()->CODE().trimmed().isEmpty()) {
        cond += QStringLiteral(" AND s.pcode = ?");
        cv.push_back(fbProd()->CODE().trimmed());
    }
    // The carried-forward row of a pair sorts before its period lines.
    const QString sql =
        QStringLiteral("SELECT 0 AS ord, s.gatype, s.ccode, c.compname, s.pcode, s.pname, s.pnorm, '[전기이월]' AS dealdate,"
                       " SUM(s.qnt) AS sumqnt, SUM(s.total) AS sumtot") +
        cond + QStringLiteral(" AND s.dealdate < ? GROUP BY s.gatype, s.ccode, c.compname, s.pcode, s.pname, s.pnorm UNION ALL"
                              " SELECT 1 AS ord, s.gatype, s.ccode, c.compname, s.pcode, s.pname, s.pnorm, s.dealdate,"
                              " s.qnt AS sumqnt, s.total AS sumtot") +
        cond + QStringLiteral(" AND s.dealdate BETWEEN ? AND ? ORDER BY ccode, pname, pnorm, pcode, ord, dealdate, gatype");
    // Values must follow the question marks: the filters and the start date for the first half,
    // then the filters again with start and end for the second. The start date is exclusive in the
    // first half and inclusive in the second, so no entry is counted twice.
    SqlValues v = cv;
    v.push_back(hmDate()->Text1());
    v.insert(v.end(), cv.begin(), cv.end());
    v.push_back(hmDate()->Text1());
    v.push_back(hmDate()->Text2());
    SqlResult rows;
    if (const auto none = ReadRows(sql, v, rows))
        return *none;
    const int n = rows.RowCount();

    // Runs of one customer, product and stored name and size.
    struct Run {
        // Both ends are inclusive. A new run starts with last = first - 1, which means empty, and
        // `last` moves on as its records are appended.
        int first, last;  // indexes in `data`
    };
    std::vector<Out> data;
    std::vector<std::vector<Run>> custs;  // the runs of each customer
    QString runKey, custKey;
    double q = 0, a = 0;
    for (int i = 0; i < n; ++i) {
        const SqlRow r = rows.Row(size_t(i));
        const QString cc = r.Text(QStringLiteral("ccode"));
        // The zero character keeps neighbouring parts apart: without it "AB" + "C" and "A" + "BC"
        // would give the same key.
        const QString key = cc + QChar(0) + r.Text(QStringLiteral("pname")) + QChar(0) + r.Text(QStringLiteral("pnorm")) + QChar(0) +
                            r.Text(QStringLiteral("pcode"));
        const bool newRun = i == 0 || key != runKey;
        if (i == 0 || cc != custKey)
            custs.emplace_back();
        if (newRun) {
            // The balance belongs to one run, so it restarts here, before the row's own figures
            // are added below.
            q = a = 0;
            custs.back().push_back({int(data.size()), int(data.size()) - 1});
        }
        runKey = key;
        custKey = cc;
        const bool carry = r.Int(QStringLiteral("ord")) == 0;
        // With 10 of gatype 1 and then 4 of gatype 2, q goes from 10 to 6.
        const double sign = r.Int(QStringLiteral("gatype")) == 1 ? 1.0 : -1.0;
        q += sign * r.Num(QStringLiteral("sumqnt"));
        a += sign * r.Num(QStringLiteral("sumtot"));
        // The other carried-forward row of the pair joins this one.
        if (carry && !newRun && !data.empty() && data.back().kind == Out::Carry) {
            // The SQL groups by gatype, so a pair can bring several carried rows. q and a already
            // include this one, so replacing the balance is enough, and `last` already points at
            // the record. The newRun test protects the carried row of the preceding pair, which
            // may be the last record when that pair has no period lines.
            data.back().v[11] = q;
            data.back().v[12] = a;
            continue;
        }
        Out o;
        o.kind = carry ? Out::Carry : Out::Line;
        o.text[1] = cc;
        o.text[2] = r.Text(QStringLiteral("compname"));
        o.text[3] = r.Text(QStringLiteral("pcode"));
        o.text[4] = r.Text(QStringLiteral("pname"));
        const QString norm = r.Text(QStringLiteral("pnorm"));
        // The writing loop at the end skips empty texts, so a blank size is stored as a space to
        // get its cell written.
        o.text[5] = norm.isEmpty() ? QStringLiteral(" ") : norm;
        o.text[6] = r.Text(QStringLiteral("dealdate"));
        if (!carry) {
            // Gatype 1 goes to columns 7 and 8, the rest to 9 and 10, both with the sign as
            // stored; the sign is applied only to the balance.
            const int qc = sign > 0 ? 7 : 9;
            const double qv = r.Num(QStringLiteral("sumqnt")), av = r.Num(QStringLiteral("sumtot"));
            if (qv != 0) {
                o.v[qc] = qv;
                o.has[qc] = true;
            }
            if (av != 0) {
                o.v[qc + 1] = av;
                o.has[qc + 1] = true;
            }
        }
        o.v[11] = q;
        o.v[12] = a;
        o.has[11] = o.has[12] = true;
        data.push_back(o);
        custs.back().back().last = int(data.size()) - 1;
    }

    // The list with its subtotal rows; a level of one block gets none, a
    // block of one row only with the one-line setting.
    const bool oneLine = modMain::OneLineSubTotal == 1;
    size_t runCount = 0;
    for (const auto& c : custs)
        runCount += c.size();
    // A single run or a single customer would only have its subtotal repeat the total row.
    const bool pairLevel = runCount > 1, custLevel = custs.size() > 1;
    std::vector<Out> list;
    int dataRows = 0;
    for (const auto& c : custs) {
        Out cs;
        cs.kind = Out::CustSub;
        double carryQ = 0, carryA = 0;
        int rowsOfCust = 0;
        for (const Run& run : c) {
            Out ps;
            ps.kind = Out::PairSub;
            for (int k = run.first; k <= run.last; ++k) {
                const Out& o = data[size_t(k)];
                list.push_back(o);
                ++rowsOfCust;
                ++dataRows;
                for (int col = 7; col <= 10; ++col) {
                    ps.v[col] += o.v[col];
                    cs.v[col] += o.v[col];
                }
                if (o.kind == Out::Carry) {
                    // A carried row has nothing in columns 7 to 10, so its opening balance is
                    // collected separately for the text of the customer subtotal.
                    carryQ += o.v[11];
                    carryA += o.v[12];
                }
            }
            const Out& lastRow = data[size_t(run.last)];
            if (pairLevel && (run.last > run.first || oneLine)) {
                for (int t = 1; t <= 5; ++t)
                    ps.text[t] = lastRow.text[t];
                ps.text[6] = QStringLiteral("[소 계]");
                // Columns 11 and 12 already run, so the closing balance is that of the last row
                // and not a sum. Rows with balances 10, 6 and 1 give 1, where adding them up would
                // give 17.
                ps.v[11] = lastRow.v[11];
                ps.v[12] = lastRow.v[12];
                for (int col = 7; col <= 12; ++col)
                    ps.has[col] = true;
                cs.v[11] += ps.v[11];
                cs.v[12] += ps.v[12];
                list.push_back(ps);
            }
        }
        if (custLevel && (rowsOfCust > 1 || oneLine)) {
            // The last list row is a line, a carried row or a pair subtotal of this same customer,
            // and each of these holds the code and name in columns 1 and 2.
            cs.text[1] = list.back().text[1];
            cs.text[2] = list.back().text[2];
            cs.text[4] = QStringLiteral("이월수량:") + modBasic::FormatDecNum(carryQ, modMain::QtyDecimals, true, true);
            cs.text[5] = QStringLiteral("이월금액:") + modBasic::FormatDecNum(carryA, modMain::AmountDecimals, true, true);
            for (int col = 7; col <= 12; ++col)
                cs.has[col] = true;
            list.push_back(cs);
        }
    }

    sp->SetMaxRows(int(list.size()));
    for (int i = 0; i < int(list.size()); ++i) {
        const Out& o = list[size_t(i)];
        const int row = i + 1;
        for (int t = 1; t <= 6; ++t)
            if (!o.text[t].isEmpty())
                sp->SetText(t, row, o.text[t]);
        for (int col = 7; col <= 12; ++col)
            if (o.has[col])
                sp->SetText(col, row, o.v[col]);
        if (o.kind == Out::PairSub || o.kind == Out::CustSub)
            modSpread60::InsertSubTotRows(sp, row, true, true, true, 0);
    }
    // The old row may lie beyond the new list or have become a subtotal; row 1 is taken then. This
    // comes before the total row is added, so MaxRows still counts list rows only.
    sp->SetActiveCell(4, remembered >= 1 && remembered <= sp->MaxRows() && !modSpread60::IsSubTotRow(sp, remembered) ? remembered : 1);
    // The balance columns 11 and 12 are left out, as adding up running figures has no meaning.
    SaleRpt::AddTotalRow(sp, {true, 2, {7, 8, 9, 10}});
    // Counts carried rows and period lines, not the subtotals.
    return {true, dataRows};
}
