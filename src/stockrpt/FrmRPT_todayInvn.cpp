/*
 * Builds a stock view whose grid lists today's stock of the products issued in a period, on top of
 * the shared form StockViewForm. The constructor arranges the base class's controls and adds the
 * one control of its own, the issue period. SpreadDesign keeps the login options in m_design, and
 * Selection later copies them and adds the filters as the controls stand. Fill and PrintCentre
 * both read the controls at the moment they are called.
 */
#include "stockrpt/FrmRPT_todayInvn.h"
#include "core/util/LoginState.h"
#include "stockrpt/StockReportCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrmRPT_todayInvn::FrmRPT_todayInvn(QWidget* parent)
    : StockViewForm(QStringLiteral("FrmRPT_todayInvn"), QStringLiteral("당일 출고분 재고"), parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    auto* top = new QHBoxLayout;
    top->addWidget(Label(QStringLiteral("사업장:")));
    top->addWidget(hcmbBPlace(), 1);
    top->addWidget(Label(QStringLiteral("창고:")));
    top->addWidget(hcmbSHouse(), 1);
    top->addWidget(Label(QStringLiteral("상품분류:")));
    top->addWidget(cmbPCls(), 1);
    top->addWidget(Label(QStringLiteral("위치:")));
    top->addWidget(cmbLoadPlace(), 1);
    top->addWidget(btnExcel());
    top->addWidget(btnClose());
    root->addLayout(top);
    auto* second = new QHBoxLayout;
    second->addWidget(Label(QStringLiteral("출고일:")));
    // LoadLists, Selection and PrintCentre use this pointer without a null check, so it has to be
    // set here before any of them runs.
    m_hmDate = new HCTerm(this);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    m_hmDate->setMinimumSize(260, 24);
    second->addWidget(m_hmDate);
    second->addWidget(Label(QStringLiteral("상  품:")));
    second->addWidget(fbProd(), 1);
    second->addWidget(btnPrint());
    second->addWidget(btnQuery());
    root->addLayout(second);
    root->addWidget(spList(), 1);

    EnterMovesOn(cmbLoadPlace());
    // A new class or warehouse queries at once.
    for (HCCombo* c : {hcmbSHouse(), cmbPCls()})
        connect(c, &HCCombo::Click, this, [this] {
            // A Click raised before the form is visible starts no query. The site, place, period
            // and product are not connected here.
            if (Visible())
                Guarded("btnQuery_Click", [this] {
                    // Emptied first, so rows of the previous choice do not stay under the new one
                    // if the query stops early.
                    spList()->SetMaxRows(0);
                    btnQuery_Click();
                });
        });
}

void FrmRPT_todayInvn::SpreadDesign()
{
    m_design = TodayStock::FromLogin();
    TodayStock::Design(spList(), m_design);
}

void FrmRPT_todayInvn::LoadLists()
{
    modMain::FillLoadPlace(cmbLoadPlace());
    modMain::FillPClassTree(cmbPCls(), true, 0, false);
    modMain::FillOfficeCombo(hcmbBPlace(), true);
    StockRpt::LockSiteList(hcmbBPlace());
    modMain::FillSHouseCombo(hcmbSHouse(), true, modMain::DefSHouseCode, 2500);
    fbProd()->SetText(QString());
    fbProd()->SetCODE(QString());
    m_hmDate->ToDay();
    spList()->SetMaxRows(0);
}

TodayStock::Options FrmRPT_todayInvn::Selection() const
{
    // Starts from the options the grid was designed with, so SpreadDesign must have run; otherwise
    // these are plain defaults.
    TodayStock::Options o = m_design;
    // Two sites: the issues are those of the login site, while the site chosen in the list goes
    // into o.site.
    o.issueSite = modMain::CurSiteCode;
    o.site = SiteCode();
    o.scode = SHouseCode();
    o.from = m_hmDate->Text1();
    o.to = m_hmDate->Text2();
    o.pcode = fbProd()->CODE();
    o.pname = fbProd()->Text();
    o.loadPlace = cmbLoadPlace()->currentText();
    o.classPath = ClassPath();
    return o;
}

bool FrmRPT_todayInvn::Fill() { return TodayStock::Fill(spList(), Selection()).ok; }

QString FrmRPT_todayInvn::PrintCentre() const
{
    // mid(5) drops the first five characters: 2024-03-15 prints as 03-15.
    QString centre = QStringLiteral("( 출고일: ") + m_hmDate->Text1().mid(5) + QStringLiteral(" ~ ") + m_hmDate->Text2().mid(5) +
                     QStringLiteral(", ") + SiteText() + QStringLiteral(", ") + SHouseText();
    if (!cmbLoadPlace()->currentText().isEmpty())
        centre += QStringLiteral(", 위치: ") + cmbLoadPlace()->currentText();
    return centre + QStringLiteral(" )");
}
