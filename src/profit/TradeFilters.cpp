/*
 * Builds the filter controls of a trade-analysis window, gives them their start values and turns
 * their state into a TradeQuery::Choice. The constructor only makes and wires the widgets, so Load
 * has to follow before the stored settings and the site list are in place. The person basis and
 * the grouping persist through the Save functions under the keys given at construction. The
 * customer box depends on the trade direction and must be given a new filter whenever that
 * changes.
 */
#include "profit/TradeFilters.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>

// Every widget has the owner as its Qt parent, as this object does, so the window destroys them
// and nothing is deleted here.
TradeFilters::TradeFilters(QWidget* owner, int groupings, QString chargeKeyIn, QString groupingKeyIn)
    : QObject(owner), chargeKey(std::move(chargeKeyIn)), groupingKey(std::move(groupingKeyIn))
{
    optCustType = new QButtonGroup(owner);
    optBuy = new QRadioButton(QStringLiteral("매입"), owner);
    optBuy->setObjectName(QStringLiteral("optCustType0"));
    optSale = new QRadioButton(QStringLiteral("매출"), owner);
    optSale->setObjectName(QStringLiteral("optCustType1"));
    optCustType->addButton(optBuy, 0);
    optCustType->addButton(optSale, 1);
    optSale->setChecked(true);
    cmbData[0] = new QComboBox(owner);
    cmbData[0]->setObjectName(QStringLiteral("cmbData0"));
    cmbData[0]->addItems({QStringLiteral("수량"), QStringLiteral("금액")});
    cmbData[1] = new QComboBox(owner);
    cmbData[1]->setObjectName(QStringLiteral("cmbData1"));
    cmbData[1]->addItems({QStringLiteral("합계"), QStringLiteral("평균")});
    hmDate = new HCTerm(owner);
    hmDate->setObjectName(QStringLiteral("hmDate"));
    hmDate->setMinimumSize(270, 24);
    cboChType = new QComboBox(owner);
    cboChType->setObjectName(QStringLiteral("cboChType"));
    cboChType->addItems({QStringLiteral("담당:"), QStringLiteral("실적:")});
    fbCust = new ucFindBox(owner);
    fbCust->setObjectName(QStringLiteral("fbCust"));
    fbCust->SetFindType(0);
    fbCust->SetUseMultiSelect(true);
    fbUser = new ucFindBox(owner);
    fbUser->setObjectName(QStringLiteral("fbUser"));
    fbUser->SetFindType(2);
    hcmbBPlace = new HCCombo(owner);
    hcmbBPlace->setObjectName(QStringLiteral("hcmbBPlace"));
    fbProd = new ucFindBox(owner);
    fbProd->setObjectName(QStringLiteral("fbProd"));
    fbProd->SetFindType(1);
    for (ucFindBox* b : {fbCust, fbUser, fbProd}) {
        b->setMinimumWidth(220);
        b->setMinimumHeight(24);
    }
    cboChType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    optType = new QButtonGroup(owner);
    const QStringList caps = TradeQuery::Captions();
    // The button id is the caption's index, which Choice passes on as the grouping, so the order
    // of the captions must agree with TradeQuery. A smaller count drops captions from the end.
    for (int i = 0; i < groupings && i < caps.size(); ++i) {
        auto* b = new QRadioButton(caps.at(i), owner);
        b->setObjectName(QStringLiteral("optType%1").arg(i));
        optType->addButton(b, i);
        optTypes << b;
    }
    // A customer found empties the person.
    connect(fbCust, &ucFindBox::AfterFind, this, [this](bool& ok) {
        if (!ok)
            return;
        // TradeQuery::Build ignores the person once a customer is given, so a name left here would
        // show a filter that has no effect.
        fbUser->SetText(QString());
        fbUser->SetCODE(QString());
    });
}

void TradeFilters::Load()
{
    hmDate->ThisMonth();
    for (ucFindBox* b : {fbUser, fbCust, fbProd}) {
        b->SetText(QString());
        b->SetCODE(QString());
    }
    // Only a stored 1 selects the second basis; any other value falls back to the first.
    const int kind = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config_Form"), chargeKey, QStringLiteral("0"))));
    cboChType->setCurrentIndex(kind == 1 ? 1 : 0);
    cmbData[0]->setCurrentIndex(1);
    cmbData[1]->setCurrentIndex(0);
    modMain::FillOfficeCombo(hcmbBPlace, true);
    // The administrator alone may choose another site or every site.
    hcmbBPlace->setEnabled(modMain::CurUserCode == QLatin1String("00"));
    SetCustomerFilter(false);
    const int g = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), groupingKey, QStringLiteral("0"))));
    // A stored grouping outside the buttons made, such as 12 in a window with twelve of them,
    // falls back to the first.
    const int pick = g >= 0 && g < optTypes.size() ? g : 0;
    if (!optTypes.isEmpty())
        optTypes.at(pick)->setChecked(true);
}

int TradeFilters::Direction() const { return optBuy->isChecked() ? 0 : 1; }
// checkedId gives -1 while no button is checked; that counts as grouping 0.
int TradeFilters::Grouping() const { return std::max(0, optType->checkedId()); }

void TradeFilters::SetCustomerFilter(bool withSite)
{
    QString v = QString::number(Direction());
    // The filter is a list split by zero characters, with an empty second field: sales at site 3
    // gives "1", "" and "3". Entry 0 of the site list adds nothing.
    if (withSite && hcmbBPlace->ListIndex() > 0)
        v += QChar(0) + QString() + QChar(0) + QString::number(int(VbVal(hcmbBPlace->Text2())));
    fbCust->SetFilterVal(v);
}

void TradeFilters::DirectionChanged()
{
    // Text and code are cleared together, since Choice reads only the code and would go on
    // filtering by a customer no longer displayed.
    fbCust->SetText(QString());
    fbCust->SetCODE(QString());
    SetCustomerFilter(false);
}

void TradeFilters::SaveChargeKind(int kind) const
{
    // Section and key must stay the same as in Load, or the saved value is never found again.
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_Form"), chargeKey, QString::number(kind));
}

void TradeFilters::SaveGrouping(int grouping) const
{
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), groupingKey, QString::number(grouping));
}

TradeQuery::Choice TradeFilters::Choice() const
{
    TradeQuery::Choice c;
    c.direction = Direction();
    c.measure = std::max(0, cmbData[0]->currentIndex());
    c.aggregate = std::max(0, cmbData[1]->currentIndex());
    c.from = hmDate->Text1();
    c.to = hmDate->Text2();
    c.chargeKind = cboChType->currentIndex() == 1 ? 1 : 0;
    c.custCode = fbCust->CODE().trimmed();
    // A single code outranks a multiple selection, which is read only while the code is empty.
    if (c.custCode.isEmpty() && fbCust->GetMultiSelCount() > 0)
        c.custCodes = fbCust->SelectedCodes();
    c.person = fbUser->CODE().trimmed();
    if (hcmbBPlace->ListIndex() > 0)
        c.site = int(VbVal(hcmbBPlace->Text2()));
    c.pcode = fbProd->CODE().trimmed();
    c.grouping = Grouping();
    return c;
}
