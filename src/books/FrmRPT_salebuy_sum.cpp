#include "books/FrmRPT_salebuy_sum.h"
#include "books/BooksWindow.h"
#include "books/FrmRPT_salebuy_dtl.h"
#include "core/db/modMain_SQL.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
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
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_salebuy_sum");
    s.purgedAs = QStringLiteral("전기이월");
    s.titleSale = QStringLiteral("매입매출장 업체집계");
    s.controls = FrameSetup::Period | FrameSetup::Cust | FrameSetup::Person;
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.chargeKey = QStringLiteral("업체별매입출집계_담당구분");
    s.salesPersonRule = false;
    return s;
}
}

FrmRPT_salebuy_sum::FrmRPT_salebuy_sum(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_chkAddVat = AddCheck("chkAddVat", QStringLiteral("부가세포함(&V)"), kConfig, QStringLiteral("업체별매입매출집계_부가세"), true, true);
    m_chkBothBOnly = AddCheck("chkBothBOnly", QStringLiteral("양거래 업체만"), kConfig, QStringLiteral("매입매출집계_동시거래처만"), false, true);
    m_chkZeroView = AddCheck("chkZeroView", QStringLiteral("잔액0포함"), kConfig, QStringLiteral("거래장업체집계_잔액0포함"), false, true);
    m_btnCallSum = new QPushButton(QStringLiteral("일집계화면"), this);
    m_btnCallSum->setObjectName(QStringLiteral("btnCallSum"));
    m_btnCallSum->setAutoDefault(false);
    AddExtra(m_btnCallSum);
    connect(m_btnCallSum, &QPushButton::clicked, this, Slot("btnCallSum_Click", [this] { btnCallSum_Click(); }));
    // The person kind applies from the next query on.
    disconnect(cboChType(), nullptr, this, nullptr);
    connect(cboChType(), qOverload<int>(&QComboBox::activated), this, Slot("cboChType_Click", [this] {
                if (Visible())
                    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_Form"), Setup().chargeKey,
                                            QString::number(ChargeKind()));
            }));
}

void FrmRPT_salebuy_sum::LoadOwnSettings()
{
    fbCust()->SetFilterVal(QStringLiteral("2"));
    modMain::SetFormModeColor(this, BooksWindow::kColour);
}

void FrmRPT_salebuy_sum::InitSheet() { Books::DesignSum(spList()); }

Books::Options FrmRPT_salebuy_sum::CurrentOptions() const
{
    Books::Options o;
    o.from = hmDate()->Text1();
    o.to = hmDate()->Text2();
    BooksWindow::CustomerChoice(fbCust(), o.custCode, o.custCodes);
    o.person = fbUser()->CODE().trimmed();
    o.chargeKind = ChargeKind();
    o.addVat = m_chkAddVat->isChecked();
    o.bothOnly = m_chkBothBOnly->isChecked();
    o.zeroView = m_chkZeroView->isChecked();
    o.orderBy = BooksWindow::CustomerOrder();
    return o;
}

SaleRpt::Run FrmRPT_salebuy_sum::FillSheet()
{
    m_result = Books::BuildSum(spList(), CurrentOptions(), Name());
    return {m_result.ok, m_result.customers};
}

QString FrmRPT_salebuy_sum::PrintCentre() const { return VatCentre(m_chkAddVat->isChecked(), true); }

void FrmRPT_salebuy_sum::btnCallSum_Click()
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("FRMRPT_SALEBUY_DTL"), QStringLiteral("매입매출장 일(월)집계")))
        return;
    auto* dtl = qobject_cast<FrmRPT_salebuy_dtl*>(modFrmCtrl::FormFocus(QStringLiteral("FrmRPT_salebuy_dtl")));
    if (!dtl)
        return;
    fpSpread* sp = spList();
    const int row = sp->ActiveRow();
    if (sp->MaxRows() < 2 || row < 1 || row >= sp->MaxRows())
        return;
    dtl->fbCust()->SetText(sp->GetText(Books::sName, row));
    dtl->fbCust()->SetCODE(sp->GetText(Books::sCode, row));
    dtl->hmDate()->SetText1(hmDate()->Text1());
    dtl->hmDate()->SetText2(hmDate()->Text2());
    dtl->Refresh_Sheet();
}

void FrmRPT_salebuy_sum::OpenRow(int row)
{
    if (row > 0 && row < spList()->MaxRows()) {
        spList()->SetActiveCell(Books::sName, row);
        btnCallSum_Click();
    }
}

void FrmRPT_salebuy_sum::Form_Unload(int* cancel)
{
    BooksWindow::ClearWorkTable();
    ReportFrame::Form_Unload(cancel);
}
