/*
 * Fills the grid with one line per customer, kept together by customer group, then adds group
 * subtotals and a grand total. FillSheet picks the source: balanceView takes carry-forwards and
 * balances from Receivables::Collect and filters and sorts them in memory, while classView lets
 * one SQL query sum the lines of the chosen product class. Both read the active row before they
 * clear the sheet and write their rows in group order. They hand over to finish, whose subtotals
 * depend on that order.
 */
#include "receivables/FrmRPT_sum_cgroup.h"
#include "core/db/BalanceRule.h"
#include "core/db/LedgerEngine.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbVal.h"
#include "receivables/Receivables.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QCheckBox>
#include <QComboBox>
#include <QSet>
#include <algorithm>

namespace {
// The base class takes this as a constructor argument, so it is put together in a free function
// that needs no member of the form.
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_sum_cgroup");
    s.purgedAs = QStringLiteral("전기이월");
    s.titleSale = QStringLiteral("지역/그룹별 매출집계");
    s.titleBuy = QStringLiteral("지역/그룹별 매입집계");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::Person | FrameSetup::PClass;
    s.chargeKey = QStringLiteral("그룹집계_담당구분");
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.classQueries = true;
    s.salesPersonRule = false;
    s.orientation = 1;
    s.margins[0] = 0.2;
    s.margins[1] = 0.1;
    s.width = 11430;
    return s;
}

// Group code 1 reads 미지정 whatever name its row carries; other codes show their own name, which is
// empty when custgroup has no row for them.
QString groupText(int code, const QString& name) { return code == 1 ? QStringLiteral("미지정") : name; }
}

FrmRPT_sum_cgroup::FrmRPT_sum_cgroup(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_cboGroup = new QComboBox(this);
    m_cboGroup->setObjectName(QStringLiteral("cboGroup"));
    AddExtra(m_cboGroup, QStringLiteral("그룹:"));
    m_chkZeroView = AddCheck("chkZeroView", QStringLiteral("잔액0포함"), QStringLiteral("Config"), QStringLiteral("그룹집계_잔액0포함"), false, true);
    // activated fires only when the user picks an entry, so filling the combo from code in
    // LoadOwnSettings starts no query.
    connect(m_cboGroup, qOverload<int>(&QComboBox::activated), this, Slot("cboGroup_Click", [this] { RunQueryIfShown(); }));
}

void FrmRPT_sum_cgroup::InitSheet()
{
    using SaleRpt::Cell;
    // Cells are written by the numbers of Col, so the order here has to follow that enum. The
    // Trade and Money headings given here are those of the sales side; ModeChanged sets them for
    // the current mode.
    SaleRpt::Design(spList(), {{QStringLiteral("그룹코드"), 6, Cell::Text, true, 1},
                               {QStringLiteral("그룹"), 10.75, Cell::Text, false, 2},
                               {QStringLiteral("거래처"), 19.12},
                               {QStringLiteral("전기이월"), 12.5, Cell::Amount},
                               {QStringLiteral("매출금액"), 11, Cell::Amount},
                               {QStringLiteral("수금액"), 11, Cell::Amount},
                               {QStringLiteral("할인금액"), 10, Cell::Amount},
                               {QStringLiteral("잔액"), 12.5, Cell::Amount}},
                     false);
}

void FrmRPT_sum_cgroup::LoadOwnSettings() { modMain::FillCustGroupCombo(m_cboGroup, 0, true); }

void FrmRPT_sum_cgroup::ModeChanged()
{
    const bool sale = BusiMode() == 1;
    spList()->SetText(Trade, 0, sale ? QStringLiteral("매출금액") : QStringLiteral("매입금액"));
    spList()->SetText(Money, 0, sale ? QStringLiteral("수금액") : QStringLiteral("지불액"));
}

SaleRpt::Run FrmRPT_sum_cgroup::FillSheet()
{
    // Text2 becomes the path prefix in classView, where an empty prefix would match every class,
    // so an entry without one gets the balances instead.
    return cmbPCls()->ListIndex() > 0 && !cmbPCls()->Text2().isEmpty() ? classView() : balanceView();
}

void FrmRPT_sum_cgroup::finish(const std::vector<int>& sums, int remembered)
{
    fpSpread* sp = spList();
    // Counted before the total row is added, so the remembered row is checked against customer
    // rows only: row 12 remembered with 5 customers falls back to row 1. An empty sheet gets the
    // total row but no subtotals.
    const int n = sp->MaxRows();
    if (n > 0)
        sp->SetActiveCell(GroupName, remembered >= 1 && remembered <= n ? remembered : 1);
    SaleRpt::AddTotalRow(sp, {true, GroupName, sums});
    if (n > 0)
        modSpread60::InsertSubTotal(sp, GroupCode, sums, int(sums.size()) - 1, GroupName, 0, 1, true);
}

SaleRpt::Run FrmRPT_sum_cgroup::balanceView()
{
    fpSpread* sp = spList();
    // Has to be read before SetMaxRows(0) removes the rows.
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    const SaleRpt::Filter f = CurrentFilter();
    Receivables::Options o;
    o.busiMode = BusiMode();
    o.from = f.from;
    o.to = f.to;
    o.site = f.site;
    // Entry 0 of the combo stands for all groups; Collect adds no group condition for 0.
    o.group = m_cboGroup->currentIndex() > 0 ? m_cboGroup->currentData().toInt() : 0;
    // With ChargeKind 1 the person belongs to the vouchers, not to the customer, so Collect runs
    // without a person and the rows are narrowed afterwards.
    const bool linePerson = !f.person.isEmpty() && ChargeKind() == 1;
    if (!linePerson)
        o.person = f.person;
    Receivables::Result res;
    std::vector<Receivables::Row> rows = Receivables::Collect(o, res);
    // Collect has already reported its error, so the failure is only passed on.
    if (!res.ok)
        return {false, 0};
    if (linePerson) {
        // "실적:": the customers with a line or money of that person in the
        // period, each with its whole figures, so the balances stay those of
        // the ledger.
        const QString sql = QStringLiteral("SELECT ccode FROM ") + BalanceRule::LineTable(o.busiMode) +
                            QStringLiteral(" WHERE charge = ? AND dealdate BETWEEN ? AND ? UNION SELECT ccode FROM ") +
                            BalanceRule::MoneyTable(o.busiMode) + QStringLiteral(" WHERE charge = ? AND dealdate BETWEEN ? AND ?");
        // Each half of the UNION has its own three placeholders, hence the same three values
        // twice.
        const SqlResult q = modMySQL_Func::Query(sql, {f.person, f.from, f.to, f.person, f.from, f.to});
        if (!q.Ok()) {
            q.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, Name());
            return {false, 0};
        }
        QSet<QString> keep;
        for (const SqlRow& r : q.Rows())
            keep.insert(r.Text(0));
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const Receivables::Row& r) { return !keep.contains(r.ccode); }),
                   rows.end());
    }
    // Only the closing balance counts: a customer with no carry-forward who bought for 500 and
    // paid 500 is left out too unless the box is checked.
    if (!m_chkZeroView->isChecked())
        rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Receivables::Row& r) { return r.baln == 0; }), rows.end());
    // Sorted by the group text as displayed, then by code, so that two groups sharing a name do
    // not mix and each code forms one unbroken block for the subtotals. Alias and customer code
    // settle the order within a group.
    std::sort(rows.begin(), rows.end(), [](const Receivables::Row& a, const Receivables::Row& b) {
        const QString ga = groupText(a.group, a.groupName), gb = groupText(b.group, b.groupName);
        if (ga != gb)
            return ga < gb;
        if (a.group != b.group)
            return a.group < b.group;
        if (a.calias != b.calias)
            return a.calias < b.calias;
        return a.ccode < b.ccode;
    });
    // res.rows is Collect's own count, taken before the person and zero-balance filters. A list
    // emptied by those filters goes on and still gets its total row.
    if (res.rows == 0)
        return {true, 0};  // nobody listed: no total row either
    sp->SetMaxRows(int(rows.size()));
    int row = 0;
    // Trade shows the amount before discounts, since tot is already reduced by the money discounts
    // and dc holds both kinds. A line total of 95 after a discount of 5, with 10 more discounted
    // on payment, gives tot 85 and dc 15, so Trade is 100 and Prev + Trade - Money - Dc equals
    // Baln.
    for (const Receivables::Row& r : rows) {
        ++row;
        sp->SetText(GroupCode, row, QString::number(r.group));
        sp->SetText(GroupName, row, groupText(r.group, r.groupName));
        sp->SetText(Alias, row, r.calias);
        sp->SetText(Prev, row, r.prebaln);
        // Without a line or money row of the period its columns stay empty.
        if (r.trade)
            sp->SetText(Trade, row, r.tot + r.dc);
        if (r.money)
            sp->SetText(Money, row, r.recv);
        if (r.trade || r.money)
            sp->SetText(Dc, row, r.dc);
        sp->SetText(Baln, row, r.baln);
    }
    finish({Prev, Trade, Money, Dc, Baln}, remembered);
    return {true, row};
}

SaleRpt::Run FrmRPT_sum_cgroup::classView()
{
    fpSpread* sp = spList();
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    const SaleRpt::Filter f = CurrentFilter();
    // The class condition is a prefix match on fullpath, so classes below the chosen one count as
    // well. Lines whose product has no row in product_m drop out through the inner join.
    QString sql = QStringLiteral("SELECT c.gcode, IFNULL(g.name, '') AS gname, s.ccode, c.compalias, SUM(s.total + s.dc) AS sumtot,"
                                 " SUM(s.dc) AS sumdc FROM ") +
                  BalanceRule::LineTable(BusiMode()) +
                  QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code INNER JOIN product_m AS p ON s.pcode = p.code"
                                 " LEFT JOIN pclass AS pc ON p.classcode = pc.code LEFT JOIN custgroup AS g ON c.gcode = g.code"
                                 " WHERE (? = '' OR pc.fullpath LIKE CONCAT(?, '%')) AND s.dealdate BETWEEN ? AND ? AND ") +
                  BalanceRule::LineBalanceWhere(QStringLiteral("s")) + LedgerEngine::EveryKindCond(BusiMode(), QStringLiteral("s"));
    // The values follow the order of the question marks; each condition appended below pushes its
    // value in the same step.
    SqlValues v{cmbPCls()->Text2(), cmbPCls()->Text2(), f.from, f.to};
    if (f.site > 0) {
        sql += QStringLiteral(" AND c.ocode = ?");
        v.push_back(f.site);
    }
    sql += QStringLiteral(" AND (c.part = 2 OR c.part = ?)");
    v.push_back(BusiMode());
    if (!f.person.isEmpty()) {
        sql += ChargeKind() == 1 ? QStringLiteral(" AND s.charge = ?") : QStringLiteral(" AND c.charge = ?");
        v.push_back(f.person);
    }
    if (m_cboGroup->currentIndex() > 0) {
        sql += QStringLiteral(" AND c.gcode = ?");
        v.push_back(m_cboGroup->currentData().toInt());
    }
    sql += QStringLiteral(" GROUP BY c.gcode, g.name, s.ccode, c.compalias ORDER BY c.gcode, g.name, c.compalias, s.ccode");
    SqlResult q;
    // ListRows clears nothing but sizes the sheet for the rows found. It gives -1 on a failed
    // query and 0 for no rows, so only the latter returns as a successful, empty run.
    const int n = Receivables::ListRows(sp, sql, v, q, QStringLiteral("Refresh_SheetPCls"), Name());
    if (n <= 0)
        return {n == 0, 0};
    int row = 0;
    for (const SqlRow& r : q.Rows()) {
        ++row;
        sp->SetText(GroupCode, row, r.Text(0));
        sp->SetText(GroupName, row, groupText(r.Int(0), r.Text(1)));
        sp->SetText(Alias, row, r.Text(3));
        sp->SetText(Trade, row, r.Num(4));
        sp->SetText(Dc, row, r.Num(5));
    }
    // Prev, Money and Baln are not filled in this view, so they are not summed either.
    finish({Trade, Dc}, remembered);
    return {true, row};
}

QString FrmRPT_sum_cgroup::PrintCentre() const
{
    QString h = QStringLiteral("( 검색기간: ") + hmDate()->Text1() + QStringLiteral(" ~ ") + hmDate()->Text2();
    if (cmbPCls()->ListIndex() > 0)
        h += QStringLiteral(", 상품분류: ") + cmbPCls()->Text();
    return h + QStringLiteral(" )");
}
