#include "orderrpt/OrderReportFrame.h"
#include "core/util/LoginState.h"
#include "orderrpt/OrderConditions.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include <QComboBox>

OrderReportFrame::OrderReportFrame(FrameSetup setup, QWidget* parent) : ReportFrame(std::move(setup), parent)
{
    SetPurgeNote(false);  // orders are purged without an archive
    m_titleStem = Setup().titleSale;
    m_cboDateType = new QComboBox(this);
    m_cboDateType->setObjectName(QStringLiteral("cboDateType"));
    m_cboDateType->addItems({QStringLiteral("주문기간"), QStringLiteral("납품기간")});
    AddExtra(m_cboDateType, QStringLiteral("기간구분:"));
    cboChType()->setEnabled(false);  // the staff box always means the customer's person in charge
    connect(m_cboDateType, qOverload<int>(&QComboBox::activated), this, [this] {
        if (Visible())
            spList()->SetMaxRows(0);
    });
    for (ucFindBox* b : {fbCust(), fbProd()})
        connect(b, &ucFindBox::AfterFind, this, Slot("AfterFind", [this](bool& ok) {
                    if (ok)
                        RunQueryIfShown();
                }));
}

bool OrderReportFrame::Shipping() const { return BusiMode() == 0 && modMain::SpecialBizType == 5; }

void OrderReportFrame::ModeChanged()
{
    SetCaption(m_titleStem + (BusiMode() == 0 ? QStringLiteral("(발주)") : QStringLiteral("(수주)")));
    if (Shipping() && m_cboDateType->count() == 2)
        m_cboDateType->addItem(QStringLiteral("선적기간"));
}

void OrderReportFrame::InitForm(const OrdReportStart& s)
{
    InitForm(ModeStart{s.busiMode});
    if (!s.bShowData)
        return;
    if (!s.CName.isEmpty())
        fbCust()->SetText(s.CName);
    if (!s.CCode.isEmpty()) {
        if (!s.CName.isEmpty())
            fbCust()->SetCODE(s.CCode);
        else
            fbCust()->FindName(s.CCode);
    }
    if (!s.PName.isEmpty())
        fbProd()->SetText(s.PName);
    if (!s.pcode.isEmpty()) {
        if (!s.PName.isEmpty())
            fbProd()->SetCODE(s.pcode);
        else
            fbProd()->FindName(s.pcode);
    }
    if (!s.TermFr.isEmpty())
        hmDate()->SetText1(s.TermFr);
    if (!s.TermTo.isEmpty())
        hmDate()->SetText2(s.TermTo);
    btnQuery_Click();
}

QString OrderReportFrame::Conditions(const SaleRpt::Filter& f, SqlValues& v) const
{
    static const char* cols[] = {"m.orddate", "m.deldate", "m.extradate"};
    const int t = std::clamp(m_cboDateType->currentIndex(), 0, 2);
    QString sql = QStringLiteral(" AND (m.deldate = '' OR ") + QString::fromLatin1(cols[t]) + QStringLiteral(" BETWEEN ? AND ?)");
    v.push_back(f.from);
    v.push_back(f.to);
    const QString cust = OrderRpt::CustomerCondition(f, v);
    sql += cust;
    if (cust.isEmpty() && !f.person.isEmpty()) {
        sql += QStringLiteral(" AND c.charge = ?");
        v.push_back(f.person);
    }
    sql += OrderRpt::ProductCondition(f, v);
    return sql;
}

QString OrderReportFrame::PrintCentre() const
{
    QString t = QStringLiteral("( ") + m_cboDateType->currentText() + QStringLiteral(": ") + hmDate()->Text1() +
                QStringLiteral(" ~ ") + hmDate()->Text2();
    if (!fbCust()->Text().isEmpty())
        t += QStringLiteral(", 거래처: ") + fbCust()->Text();
    if (!fbProd()->Text().isEmpty())
        t += QStringLiteral(", 상품: ") + fbProd()->Text();
    if (!fbUser()->Text().isEmpty())
        t += QStringLiteral(", 담당자: ") + fbUser()->Text();
    return t + QStringLiteral(" )");
}
