/*
 * Shows the totals per customer by day or by month and offers a button to the totals window. Each
 * query reads the controls afresh through CurrentOptions and passes them to BuildDtl, whose result
 * is kept in m_result. The day-or-month choice lives in the settings: LoadOwnSettings restores it,
 * and a change by the clerk stores it and queries again.
 */
#include "books/FrmRPT_salebuy_dtl.h"
#include "books/BooksWindow.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {
const QString kConfig = QStringLiteral("Config");
// Used for both loading and storing the choice, so the two cannot drift apart.
const QString kDayKey = QStringLiteral("매입매출장_일월구분");
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_salebuy_dtl");
    s.purgedAs = QStringLiteral("[전기이월]");
    s.titleSale = QStringLiteral("매입매출장 일(월)집계");
    s.controls = FrameSetup::Period | FrameSetup::Cust;
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.salesPersonRule = false;
    return s;
}
}

FrmRPT_salebuy_dtl::FrmRPT_salebuy_dtl(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_cmbDay = new QComboBox(this);
    m_cmbDay->setObjectName(QStringLiteral("cmbDay"));
    m_cmbDay->addItems({QStringLiteral("일"), QStringLiteral("월")});
    AddExtra(m_cmbDay);
    // This window's tax and two-way boxes have setting keys of their own, apart from the detailed
    // ledger's, so a choice made in one does not carry over to the other.
    m_chkAddVat = AddCheck("chkAddVat", QStringLiteral("부가세포함(&V)"), kConfig, QStringLiteral("매입매출장_부가세"), true, true);
    m_chkBothBOnly = AddCheck("chkBothBOnly", QStringLiteral("양거래 업체만"), kConfig, QStringLiteral("매입매출장_동시거래처만"), false, true);
    m_btnCallSum = new QPushButton(QStringLiteral("집계화면"), this);
    m_btnCallSum->setObjectName(QStringLiteral("btnCallSum"));
    m_btnCallSum->setAutoDefault(false);
    AddExtra(m_btnCallSum);
    connect(m_btnCallSum, &QPushButton::clicked, this, Slot("btnCallSum_Click", [this] { btnCallSum_Click(); }));
    connect(m_cmbDay, qOverload<int>(&QComboBox::activated), this, Slot("cmbDay_Click", [this] {
                // The stored text is the box's index, "0" for day and "1" for month; max turns an
                // empty selection, -1, into 0.
                StoreAndQuery(kConfig, kDayKey, QString::number(std::max(0, m_cmbDay->currentIndex())));
            }));
}

void FrmRPT_salebuy_dtl::LoadOwnSettings()
{
    fbCust()->SetFilterVal(QStringLiteral("2"));
    fbCust()->SetCodeShow(false);
    const int day = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, kConfig, kDayKey, QStringLiteral("0"))));
    // Only a stored 1 selects month; any other value falls back to day. Setting the index from
    // code does not emit activated, so nothing is stored or queried here.
    m_cmbDay->setCurrentIndex(day == 1 ? 1 : 0);
    modMain::SetFormModeColor(this, BooksWindow::kColour);
}

void FrmRPT_salebuy_dtl::InitSheet() { Books::DesignDtl(spList()); }

Books::Options FrmRPT_salebuy_dtl::CurrentOptions() const
{
    // The term option keeps its default, true: this window has no tick box to lift the period.
    Books::Options o;
    o.from = hmDate()->Text1();
    o.to = hmDate()->Text2();
    BooksWindow::CustomerChoice(fbCust(), o.custCode, o.custCodes);
    o.addVat = m_chkAddVat->isChecked();
    o.bothOnly = m_chkBothBOnly->isChecked();
    o.byMonth = m_cmbDay->currentIndex() == 1;
    // There is no order box here. The shared setting is read at each query, so an order chosen in
    // the detailed ledger applies from the next query on.
    o.orderBy = BooksWindow::CustomerOrder();
    return o;
}

SaleRpt::Run FrmRPT_salebuy_dtl::FillSheet()
{
    m_result = Books::BuildDtl(spList(), CurrentOptions(), Name());
    // The run reports the number of customers, not of grid rows, which also include subtotals.
    return {m_result.ok, m_result.customers};
}

QString FrmRPT_salebuy_dtl::PrintCentre() const { return VatCentre(m_chkAddVat->isChecked(), false); }

// The totals window comes to the front as it is: no period, no query.
void FrmRPT_salebuy_dtl::btnCallSum_Click() { modFrmCtrl::FormFocus(QStringLiteral("FrmRPT_salebuy_sum")); }

void FrmRPT_salebuy_dtl::Form_Unload(int* cancel)
{
    // The work table is emptied first, then the frame does its own closing.
    BooksWindow::ClearWorkTable();
    ReportFrame::Form_Unload(cancel);
}
