/*
 * Nets provisional quantities and amounts against the entries that reduce them, one row per
 * product and customer over all dates. Two radio groups steer it: one decides whether product or
 * customer columns come first, the other sorts by name or code. Both choices are kept in the
 * settings, and Form_Load restores them. custFirst() is the shared switch: InitSheet picks the
 * column order by it and FillSheet the sort order and the cell positions, so the grid must be laid
 * out again whenever it changes.
 */
#include "detailrpt/FrmRPT_sale_gasum.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QButtonGroup>
#include <QRadioButton>

namespace {
const QString kSection = QStringLiteral("Config_Form");
const QString kSumKey = QStringLiteral("가매출미납현황_집계기준");
const QString kSortKey = QStringLiteral("가매출미납현황_정렬기준");

FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_sale_gasum");
    s.titleSale = QStringLiteral("가매출 미납현황");
    s.titleBuy = QStringLiteral("가매입 미납현황");
    s.controls = FrameSetup::Site | FrameSetup::Cust | FrameSetup::Prod;
    return s;
}

// Both layouts have nine columns, and only the first five change places: customer in 1 and 2 with
// product in 3 to 5, or product in 1 to 3 with customer in 4 and 5. Columns 6 to 9 stay put, so
// FillSheet can address them by fixed numbers.
std::vector<SaleRpt::Column> columns(bool custFirst)
{
    using SaleRpt::Cell;
    std::vector<SaleRpt::Column> prod = {{QStringLiteral("코드"), 6, Cell::Text, false, 1},
                                         {QStringLiteral("상  품  명"), 27.37, Cell::Text, false, 2},
                                         {QStringLiteral("규  격"), 23.75, Cell::Text, false, 2}};
    std::vector<SaleRpt::Column> cust = {{QStringLiteral("코드"), 6}, {QStringLiteral("거래처"), 23.75}};
    std::vector<SaleRpt::Column> c;
    if (custFirst) {
        cust[0].merge = 1;
        cust[1].merge = 2;
        // Only the leading block merges equal cells. The product columns are declared with merging
        // on, so it has to be taken off when they come second.
        prod[0].merge = prod[1].merge = prod[2].merge = 0;
        c = cust;
        c.insert(c.end(), prod.begin(), prod.end());
    } else {
        c = prod;
        c.insert(c.end(), cust.begin(), cust.end());
    }
    c.push_back({QStringLiteral("최종납품일"), 10});
    c.push_back({QStringLiteral("잔여수량"), 10, Cell::Qty});
    c.push_back({QStringLiteral("단위"), 4.5});
    c.push_back({QStringLiteral("잔여금액"), 11, Cell::Amount});
    return c;
}

// The button ids are the positions in `items`; the stored settings and the checkedId() tests rely
// on 0 and 1 in that order. Buttons are also appended to `made`, so that the constructor can place
// both groups in one sequence.
QButtonGroup* options(DetailFrame* w, const char* name, const QStringList& items, std::vector<QRadioButton*>& made)
{
    auto* g = new QButtonGroup(w);
    g->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), w);
        b->setObjectName(QString::fromLatin1(name) + QString::number(i));
        g->addButton(b, i);
        made.push_back(b);
    }
    // One button is checked from the start, so checkedId() does not return -1 before Form_Load has
    // run.
    g->button(0)->setChecked(true);
    return g;
}
}

FrmRPT_sale_gasum::FrmRPT_sale_gasum(QWidget* parent) : DetailFrame(setup(), parent)
{
    std::vector<QRadioButton*> made;
    m_optSum = options(this, "optSUMType", {QStringLiteral("상품별"), QStringLiteral("업체별")}, made);
    m_optSort = options(this, "optSort", {QStringLiteral("이름순"), QStringLiteral("코드순")}, made);
    for (QRadioButton* b : made)
        AddExtra(b);
    SetF3Target(fbCust());
    connect(m_optSum, &QButtonGroup::idClicked, this, Slot("optSUMType_Click", [this](int i) {
                // The columns must be laid out for the new choice before the query fills them,
                // otherwise FillSheet would write product data under customer headings.
                InitSheet();
                StoreAndQuery(kSection, kSumKey, QString::number(i));
            }));
    connect(m_optSort, &QButtonGroup::idClicked, this, Slot("optSort_Click", [this](int i) {
                // Sorting changes only the ORDER BY, so the layout can stay.
                StoreAndQuery(kSection, kSortKey, QString::number(i));
            }));
}

void FrmRPT_sale_gasum::Form_Load()
{
    const int sum = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, kSection, kSumKey, QStringLiteral("0"))));
    const int sort = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, kSection, kSortKey, QStringLiteral("0"))));
    // Any stored value other than 1 selects the first button. setChecked does not emit idClicked,
    // so restoring neither stores the setting again nor starts a query, and the base Form_Load
    // already finds the restored choice.
    m_optSum->button(sum == 1 ? 1 : 0)->setChecked(true);
    m_optSort->button(sort == 1 ? 1 : 0)->setChecked(true);
    DetailFrame::Form_Load();
}

bool FrmRPT_sale_gasum::custFirst() const { return m_optSum->checkedId() == 1; }

void FrmRPT_sale_gasum::InitSheet()
{
    SaleRpt::Design(spList(), columns(custFirst()), false);
    spList()->SetKeyColumn(spList()->MaxCols());  // 잔여금액
}

SaleRpt::Run FrmRPT_sale_gasum::FillSheet()
{
    fpSpread* sp = spList();
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    QString sql = QStringLiteral(
                      "SELECT s.gatype, s.pcode, s.pname, s.pnorm, p.unit, s.ccode, c.compname, SUM(s.qnt) AS sumqnt,"
                      " SUM(s.total) AS sumtot, MAX(s.dealdate) AS maxdate FROM ") +
                  Table() +
                  QStringLiteral(" AS s, product_m AS p, customer AS c WHERE s.pcode = p.code AND s.ccode = c.code AND s.gatype > 0");
    SqlValues v;
    // A customer code takes precedence over the site, which then has no effect. The first entry of
    // the site list, index 0, sets no filter.
    if (!fbCust()->CODE().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND s.ccode = ?");
        v.push_back(fbCust()->CODE().trimmed());
    } else if (hcmbBPlace()->ListIndex() > 0) {
        sql += QStringLiteral(" AND c.ocode = ?");
        v.push_back(int(VbVal(hcmbBPlace()->Text2())));
    }
    if (!fbProd()->CODE().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND s.pcode = ?");
        v.push_back(fbProd()->CODE().trimmed());
    }
    // Grouping by gatype keeps the two sides in separate rows with positive sums; the loop below
    // subtracts one from the other.
    sql += QStringLiteral(" GROUP BY s.gatype, s.pcode, s.pname, s.pnorm, p.unit, s.ccode, c.compname");
    const bool byCode = m_optSort->checkedId() == 1, cf = custFirst();
    // Each order keeps the leading block's columns first, so that its equal cells stand together
    // and rows of one product and customer can follow each other. gatype is not in the order, and
    // the loop does not depend on which side comes first.
    if (!byCode)
        sql += cf ? QStringLiteral(" ORDER BY c.compname, s.ccode, s.pname, s.pnorm, s.pcode")
                  : QStringLiteral(" ORDER BY s.pname, s.pnorm, s.pcode, c.compname, s.ccode");
    else
        sql += cf ? QStringLiteral(" ORDER BY s.ccode, c.compname, s.pcode, s.pname, s.pnorm")
                  : QStringLiteral(" ORDER BY s.pcode, s.pname, s.pnorm, s.ccode, c.compname");
    SqlResult rows;
    if (const auto none = ReadRows(sql, v, rows))
        return *none;
    const int n = rows.RowCount();
    // First column of the product block and of the customer block; these must match what columns()
    // builds for the same choice.
    const int pc = cf ? 3 : 1, cc = cf ? 1 : 4;
    // n is the upper limit, since several SQL rows may end in one grid row. The surplus is cut off
    // after the loop.
    sp->SetMaxRows(n);
    int out = 0;
    double q = 0, a = 0;
    QString last;
    for (int i = 0; i < n; ++i) {
        const SqlRow r = rows.Row(size_t(i));
        if (r.Int(QStringLiteral("gatype")) == 1) {
            q += r.Num(QStringLiteral("sumqnt"));
            a += r.Num(QStringLiteral("sumtot"));
        } else {
            q -= r.Num(QStringLiteral("sumqnt"));
            a -= r.Num(QStringLiteral("sumtot"));
            // Only the reducing rows set the date, so a pair with nothing but gatype 1 rows shows
            // none.
            last = r.Text(QStringLiteral("maxdate"));
        }
        // A grid row is written at the last SQL row of a pair. With gatype 1 at 30 and gatype 2 at
        // 12, the first row only sets q to 30, and the second brings it to 18 and is written. The
        // i + 1 == n test comes first so that no row past the end is read.
        const bool ends = i + 1 == n || rows.Row(size_t(i + 1)).Text(QStringLiteral("pcode")) != r.Text(QStringLiteral("pcode")) ||
                          rows.Row(size_t(i + 1)).Text(QStringLiteral("ccode")) != r.Text(QStringLiteral("ccode"));
        if (!ends)
            continue;
        ++out;
        sp->SetText(pc, out, r.Text(QStringLiteral("pcode")));
        sp->SetText(pc + 1, out, r.Text(QStringLiteral("pname")));
        sp->SetText(pc + 2, out, r.Text(QStringLiteral("pnorm")));
        sp->SetText(cc, out, r.Text(QStringLiteral("ccode")));
        sp->SetText(cc + 1, out, r.Text(QStringLiteral("compname")));
        sp->SetText(6, out, last);
        sp->SetText(7, out, q);
        sp->SetText(8, out, r.Text(QStringLiteral("unit")));
        sp->SetText(9, out, a);
        // The sums and the date must be cleared together, or the next pair would start with this
        // one's figures.
        q = a = 0;
        last.clear();
    }
    sp->SetMaxRows(out);
    // Column 4 or 2 is the product name in either layout. The check uses `out`, the rows before
    // total and subtotals are added.
    sp->SetActiveCell(cf ? 4 : 2, remembered >= 1 && remembered <= out ? remembered : 1);
    SaleRpt::AddTotalRow(sp, {true, 1, {7, 9}});
    modSpread60::InsertSubTotal(sp, 1, {7, 9}, 1, 1, 0, 1, true);
    return {true, out};
}
