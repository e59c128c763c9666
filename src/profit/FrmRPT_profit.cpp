/*
 * Builds the window of the operating-profit report on ReportFrame and turns its controls into one
 * ProfitReport::Choice, from which the listing, the missing-cost note and the counts are made.
 * LoadOwnSettings, AdjustFilter, InitSheet, FillSheet and PrintCentre are the frame's hooks, while
 * all SQL and arithmetic stay in ProfitReport. A query runs the report first and then counts the
 * lines without a cost. The cost fill-in is a separate action that writes to the sales lines,
 * takes just the period from the window and ends by querying again.
 */
#include "profit/FrmRPT_profit.h"
#include "core/db/modMain_SQL.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include <QCheckBox>
#include <QComboBox>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_profit");
    s.titleSale = QStringLiteral("영업이익 현황");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::SHouse | FrameSetup::Cust | FrameSetup::Project |
                 FrameSetup::Person | FrameSetup::Prod | FrameSetup::SumType;
    s.sumTypes = ProfitReport::SumTypeNames();
    s.sumTypeKey = QStringLiteral("영업이익집계방법");
    s.chargeKey = QStringLiteral("영업이익_담당구분");
    s.period = FrameSetup::PeriodStart::Today;
    s.salesPersonRule = false;
    s.width = 15300;
    s.height = 9195;
    return s;
}
}

FrmRPT_profit::FrmRPT_profit(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_cboGroup = new QComboBox(this);
    m_cboGroup->setObjectName(QStringLiteral("cboGroup"));
    AddExtra(m_cboGroup, QStringLiteral("유형:"));
    // activated is sent for a choice by the user and not for setCurrentIndex, so LoadOwnSettings
    // can select the first entry without emptying the list. Rows listed under the former type are
    // dropped, since they would no longer match the box above them.
    connect(m_cboGroup, qOverload<int>(&QComboBox::activated), this, Slot("cboGroup_Click", [this] {
                if (Visible())
                    spList()->SetMaxRows(0);
            }));
    m_chkAddVat = AddCheck("chkAddVat", QStringLiteral("매출 부가세포함"), QStringLiteral("Config"), QStringLiteral("영업이익부가세포함"), true, true);
    AddSort({QStringLiteral("이름순"), QStringLiteral("코드순")}, QStringLiteral("Config"), QStringLiteral("영업이익정렬방법"));
    m_btnFillCost = new QPushButton(QStringLiteral("원가채움"), this);
    m_btnFillCost->setObjectName(QStringLiteral("btnFillCost"));
    m_btnFillCost->setAutoDefault(false);
    m_btnFillCost->setToolTip(QStringLiteral("기간 내 원가가 없는 매출에 사업장별 평균원가를 채웁니다"));
    AddExtra(m_btnFillCost);
    m_btnCngCalc = new QPushButton(QStringLiteral("계산방법 변경"), this);
    m_btnCngCalc->setObjectName(QStringLiteral("btnCngCalc"));
    m_btnCngCalc->setAutoDefault(false);
    AddExtra(m_btnCngCalc);
    m_lblNoCost = new QLabel(this);
    m_lblNoCost->setObjectName(QStringLiteral("lblNoCost"));
    m_lblNoCost->setStyleSheet(QStringLiteral("color: #C00000"));
    // A line of its own over the list, there from the start: the note that
    // comes with a listing wraps within the window and moves no box or
    // button, nor the list while it takes one line.
    m_lblNoCost->setWordWrap(true);
    m_lblNoCost->setMinimumHeight(m_lblNoCost->fontMetrics().height());
    // With the Ignored policy the label's text has no say in the window's width: a long note wraps
    // instead of pushing the window wider.
    m_lblNoCost->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    // indexOf gives -1 when the list is not a direct item of the layout. max() turns that into 0,
    // and the note then goes to the top.
    if (auto* root = qobject_cast<QBoxLayout*>(layout()))
        root->insertWidget(std::max(0, root->indexOf(spList())), m_lblNoCost);
    connect(m_btnFillCost, &QPushButton::clicked, this, Slot("btnFillCost_Click", [this] { btnFillCost_Click(); }));
    connect(m_btnCngCalc, &QPushButton::clicked, this, Slot("btnCngCalc_Click", [] {
                // Authority is asked before the registry, so a user without the right gets no word
                // on whether the window exists. FormFocus is reached only for a registered form.
                if (!modMain_SQL::PassAuthority(QStringLiteral("FrmTool_CalcCost"), QStringLiteral("매출원가 재계산")))
                    return;
                if (!FormRegistry::IsRegistered(QStringLiteral("FrmTool_CalcCost"))) {
                    modMsgBox::MsgInfo(QStringLiteral("매출원가 재계산 화면은 아직 준비되지 않았습니다."));
                    return;
                }
                modFrmCtrl::FormFocus(QStringLiteral("FrmTool_CalcCost"));
            }));
}

void FrmRPT_profit::LoadOwnSettings()
{
    // Sales customers; the project box only with construction-site management.
    fbCust()->SetFilterVal(QStringLiteral("1"));
    // Whether the project box is hidden is read again by PrintCentre, which names a project only
    // if the box is on offer.
    fbConst()->setVisible(modMain::UseConstSite);
    fbCust()->SetCodeShow(!modMain::UseConstSite);
    modMain::FillCustTypeCombo(m_cboGroup, 0, true);
    m_cboGroup->setCurrentIndex(0);
}

void FrmRPT_profit::AdjustFilter(SaleRpt::Filter& f) const
{
    f.table = QStringLiteral("sale");
    f.multiColumn = QStringLiteral("c.code");
    f.pname.clear();  // the product is chosen, never typed
}

// Gathers the state of the controls into a plain value. FillSheet takes it once per query, so the
// list and the counts in the note rest on the same settings even though they are separate
// statements.
ProfitReport::Choice FrmRPT_profit::Choice() const
{
    ProfitReport::Choice c;
    c.filter = CurrentFilter();
    // The first entry stands for every type.
    if (m_cboGroup->currentIndex() > 0)
        c.custType = m_cboGroup->currentData().toInt();
    c.sumType = SumType();
    c.withVat = m_chkAddVat->isChecked();
    // Index 1 is the second entry given to AddSort, the order by code; index 0 is by name.
    c.byCode = SortIndex() == 1;
    return c;
}

void FrmRPT_profit::InitSheet() { ProfitReport::Design(spList()); }

void FrmRPT_profit::SumTypeChanged()
{
    // The same rule stands in ProfitReport::Run. Here it takes effect as soon as the grouping
    // changes, there again with each listing; change both together.
    spList()->SetUserColAction(SumType() == ProfitReport::ByProduct ? 1 : 0);
}

SaleRpt::Run FrmRPT_profit::FillSheet()
{
    const ProfitReport::Choice c = Choice();
    const SaleRpt::Run run = ProfitReport::Run(spList(), c, Name());
    // Lines without a cost make the profit look larger than it is.
    const int lines = ProfitReport::LinesWithoutCost(c);
    // The three counts differ in scope. The first and last follow all conditions of the window,
    // the middle one only the period: with one customer chosen the note may speak of 3 lines
    // without a cost and of 40 that the fill-in would fill. Without such lines the text is
    // cleared, so no note of an earlier query stays.
    m_lblNoCost->setText(lines > 0 ? ProfitReport::NoCostNote(lines, ProfitReport::LinesToFill(c.filter.from, c.filter.to),
                                                              ProfitReport::LinesLeftByFill(c))
                                   : QString());
    return run;
}

void FrmRPT_profit::btnFillCost_Click()
{
    const QString from = hmDate()->Text1(), to = hmDate()->Text2();
    // The dates are compared as text, which orders them rightly only while they are written year
    // first with padded months and days.
    if (from.isEmpty() || to.isEmpty() || from > to) {
        modMsgBox::MsgInfo(QStringLiteral("기간을 바르게 입력하세요."));
        return;
    }
    const int fills = ProfitReport::LinesToFill(from, to);
    // Both dates go in with one arg() call, and the count then takes the remaining %3. The number
    // asked about comes from the same rule as the update, but is counted beforehand; the message
    // afterwards gives the number really changed.
    if (modMsgBox::MsgYesNo(QStringLiteral("%1 ~ %2 기간의 원가가 없는 매출 %3건에 평균원가를 채우시겠습니까?").arg(from, to).arg(fills)) !=
        modMsgBox::AnsYes)
        return;
    const int n = ProfitReport::FillCosts(from, to, Name());
    // A negative result means the fill did not go through. FillCosts reports a failed statement
    // itself, so no second message follows here and the list stays as it is.
    if (n < 0)
        return;
    modMsgBox::MsgInfo(n > 0 ? QStringLiteral("%1건의 원가를 채웠습니다.").arg(n) : QStringLiteral("채울 원가가 없습니다."));
    // The costs just stored change profit, rates and the note, so the list is read anew.
    btnQuery_Click();
}

// Puts together the condition line of the printout, adding only the conditions in use. Index 0 of
// the site and store boxes counts as no choice. A person is named only when no customer is given,
// since the two share one if/else.
QString FrmRPT_profit::PrintCentre() const
{
    QString h = QStringLiteral("( 검색기간: ") + hmDate()->Text1() + QStringLiteral(" ~ ") + hmDate()->Text2();
    if (hcmbBPlace()->ListIndex() > 0)
        h += QStringLiteral(", 사업장: ") + hcmbBPlace()->Text();
    if (hcmbSHouse()->ListIndex() > 0)
        h += QStringLiteral(", 창고: ") + hcmbSHouse()->Text();
    if (!fbCust()->Text().isEmpty()) {
        h += QStringLiteral(", 거래처: ") + fbCust()->Text();
        // isHidden() tells whether the box itself was hidden. isVisible() would also be false
        // while the whole window is not shown, and the project would then be lost from the text.
        if (!fbConst()->isHidden() && !fbConst()->CODE().isEmpty())
            h += QLatin1Char('(') + fbConst()->Text() + QLatin1Char(')');
    } else if (!fbUser()->Text().isEmpty()) {
        h += QStringLiteral(", 담당자: ") + fbUser()->Text();
    }
    if (!fbProd()->Text().isEmpty())
        h += QStringLiteral(", 상품: ") + fbProd()->Text();
    return h + QStringLiteral(" )");
}
