/*
 * Finds the last trade of each product and customer in a period and shows that line's price and
 * quantity. The form collects its boxes into a LastPriceArgs, LastPriceSql turns that into a
 * statement with bound values, and LastPriceList says which field goes to which column. The
 * purchase or sale button decides three things that must agree: the table read, the filter of the
 * customer box and the suffix of the printed title.
 */
#include "detailrpt/FrmRPT_lastprice.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include <QButtonGroup>
#include <QDate>
#include <QRadioButton>

namespace DetailRpt {
QString LastPriceSql(const LastPriceArgs& a, SqlValues& v)
{
    v.clear();
    // A table name can't be bound, so the argument is reduced to one of two literals; anything but
    // "buy" reads the sales.
    const QString t = a.table == QLatin1String("buy") ? QStringLiteral("buy") : QStringLiteral("sale");
    QString w = QStringLiteral(" WHERE s.ccode = c.code AND s.dealdate BETWEEN ? AND ?");
    v.push_back(a.from);
    v.push_back(a.to);
    // One customer wins over a list, and a list over the site. Once customers are chosen the site
    // is not tested, so their trades at other sites count too.
    if (!a.custCode.isEmpty()) {
        w += QStringLiteral(" AND s.ccode = ?");
        v.push_back(a.custCode);
    } else if (!a.custCodes.isEmpty()) {
        w += QStringLiteral(" AND s.ccode") + SqlIn::Of(a.custCodes, v);
    } else {
        w += QStringLiteral(" AND s.ocode = ?");
        v.push_back(a.site);
    }
    if (!a.pcode.isEmpty()) {
        w += QStringLiteral(" AND s.pcode = ?");
        v.push_back(a.pcode);
    } else if (!a.pname.isEmpty()) {
        // The name is bound as it stands, without added wildcards, and matters only when no
        // product code is given.
        w += QStringLiteral(" AND s.pname LIKE ?");
        v.push_back(a.pname);
    }
    // The last line of the day is the greatest line code of any site.
    return QStringLiteral("SELECT g.pcode, g.pname, g.pnorm, g.ccode, g.compalias, g.lastdate, x.price, x.qnt FROM"
                          " (SELECT s.pcode, s.pname, s.pnorm, s.ccode, c.compalias, MAX(s.dealdate) AS lastdate FROM ") +
           t + QStringLiteral(" AS s, customer AS c") + w +
           QStringLiteral(" GROUP BY s.pcode, s.pname, s.pnorm, s.ccode, c.compalias) AS g LEFT JOIN ") + t +
           QStringLiteral(" AS x ON x.code = (SELECT MAX(y.code) FROM ") + t +
           QStringLiteral(" AS y WHERE y.ccode = g.ccode AND y.pcode = g.pcode AND y.dealdate = g.lastdate)"
                          " ORDER BY g.pname, g.pnorm, g.pcode, g.compalias, g.ccode");
}

std::vector<SaleRpt::Column> LastPriceColumns()
{
    using SaleRpt::Cell;
    return {{QStringLiteral("코드"), 8, Cell::Text, false, 1},
            {QStringLiteral("상  품  명"), 25.87, Cell::Text, false, 2},
            {QStringLiteral("규  격"), 26.37, Cell::Text, false, 2},
            {QStringLiteral("ccode"), 8, Cell::Text, true},
            {QStringLiteral("거래처"), 28.87},
            {QStringLiteral("단가"), 11.5, Cell::Price},
            {QStringLiteral("거래일자"), 11},
            {QStringLiteral("거래수량"), 10, Cell::Qty}};
}

SaleRpt::ListReport LastPriceList()
{
    SaleRpt::ListReport r;
    r.columns = LastPriceColumns();
    // The numbers are positions in LastPriceColumns(), which InitSheet also uses, so the two lists
    // must change together.
    r.places = {{1, QStringLiteral("pcode")}, {2, QStringLiteral("pname")}, {3, QStringLiteral("pnorm")}, {4, QStringLiteral("ccode")},
                {5, QStringLiteral("compalias")}, {6, QStringLiteral("price")}, {7, QStringLiteral("lastdate")}, {8, QStringLiteral("qnt")}};
    r.totals.on = false;
    r.cursorCol = 2;
    return r;
}
}

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_lastprice");
    s.titleSale = QStringLiteral("상품별 거래처별 최종단가표");
    s.controls = FrameSetup::Period | FrameSetup::Cust | FrameSetup::Prod;
    s.headerSort = true;
    return s;
}
}

FrmRPT_lastprice::FrmRPT_lastprice(QWidget* parent) : DetailFrame(setup(), parent)
{
    m_option1 = new QButtonGroup(this);
    m_option1->setObjectName(QStringLiteral("Option1"));
    auto* buy = new QRadioButton(QStringLiteral("매입"), this);
    buy->setObjectName(QStringLiteral("Option1_0"));
    auto* sale = new QRadioButton(QStringLiteral("매출"), this);
    sale->setObjectName(QStringLiteral("Option1_1"));
    // The ids carry meaning: 0 is purchase and 1 is sale in Args(), in PrintTitle() and as the
    // customer box's filter value.
    m_option1->addButton(buy, 0);
    m_option1->addButton(sale, 1);
    sale->setChecked(true);
    AddExtra(buy);
    AddExtra(sale);
    SetF3Target(fbProd());
    // Text and code are both cleared, as a code left behind would still reach the statement
    // through Args(). The signal follows user clicks, not setChecked(), so Form_Load sets the
    // first filter itself.
    connect(m_option1, &QButtonGroup::idClicked, this, Slot("Option1_Click", [this](int id) {
                fbCust()->SetText(QString());
                fbCust()->SetCODE(QString());
                fbCust()->SetFilterVal(QString::number(id));
            }));
}

void FrmRPT_lastprice::Form_Load()
{
    DetailFrame::Form_Load();
    const QDate today = Clock::Today();
    // The period is 365 days back to today, set after the base load: on 2024-03-01 it starts at
    // 2023-03-02.
    hmDate()->SetText1(today.addDays(-365).toString(QStringLiteral("yyyy-MM-dd")));
    hmDate()->SetText2(today.toString(QStringLiteral("yyyy-MM-dd")));
    // checkedId() is -1 when no button is checked; max turns that into 0.
    fbCust()->SetFilterVal(QString::number(std::max(0, m_option1->checkedId())));
    fbCust()->SetCodeShow(false);
    fbProd()->SetCodeShow(false);
}

void FrmRPT_lastprice::InitSheet() { SaleRpt::Design(spList(), DetailRpt::LastPriceColumns(), true); }

DetailRpt::LastPriceArgs FrmRPT_lastprice::Args() const
{
    DetailRpt::LastPriceArgs a;
    a.table = m_option1->checkedId() == 0 ? QStringLiteral("buy") : QStringLiteral("sale");
    a.from = hmDate()->Text1();
    a.to = hmDate()->Text2();
    a.custCode = fbCust()->CODE().trimmed();
    // The multiple selection counts only while the single code is empty.
    if (a.custCode.isEmpty() && fbCust()->GetMultiSelCount() > 0)
        a.custCodes = fbCust()->SelectedCodes();
    a.site = modMain::CurSiteCode;
    a.pcode = fbProd()->CODE().trimmed();
    a.pname = fbProd()->Text();
    return a;
}

SaleRpt::Run FrmRPT_lastprice::FillSheet()
{
    SqlValues v;
    const QString sql = DetailRpt::LastPriceSql(Args(), v);
    return RunList(DetailRpt::LastPriceList(), sql, v);
}

QString FrmRPT_lastprice::PrintTitle() const
{
    return Caption() + (m_option1->checkedId() == 0 ? QStringLiteral("(매입)") : QStringLiteral("(매출)"));
}

QString FrmRPT_lastprice::PrintCentre() const
{
    return PeriodHeader(QStringLiteral("기간"), {{QStringLiteral("거래처"), fbCust()->Text()}, {QStringLiteral("상품"), fbProd()->Text()}});
}
