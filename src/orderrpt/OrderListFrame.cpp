/*
 * Gives the order lists their common filters, title line, F7 key and first query. The constructor
 * adds the combos to the report frame, and a user's choice in the route or state combo, or a found
 * customer, runs the query again. A derived list reads the combos for its statement and uses
 * RouteCondition for the route part.
 */
#include "orderrpt/OrderListFrame.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

namespace {
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    return c;
}
}

OrderListFrame::OrderListFrame(FrameSetup setup, QWidget* parent) : ReportFrame(std::move(setup), parent)
{
    SetPurgeNote(false);  // orders are purged without an archive
    m_cboDateType = combo(this, "cboDateType", {QStringLiteral("주문기간"), QStringLiteral("납품기간")});
    m_cboField[0] = combo(this, "cboField(0)", {QStringLiteral("전체"), QStringLiteral("오프라인"), QStringLiteral("온라인")});
    m_cboField[1] = combo(this, "cboField(1)", {QStringLiteral("전체"), QStringLiteral("작성"), QStringLiteral("신청"),
                                                QStringLiteral("접수"), QStringLiteral("배송"), QStringLiteral("도착")});
    AddExtra(m_cboDateType);
    AddExtra(m_cboField[0], QStringLiteral("구분:"));
    AddExtra(m_cboField[1], QStringLiteral("처리상태:"));
    btnPrint()->setText(QStringLiteral("인쇄 &P"));
    for (QComboBox* c : m_cboField)
        connect(c, qOverload<int>(&QComboBox::activated), this, Slot("cboField_Click", [this] { RunQueryIfShown(); }));
    // The query runs after a successful find; a failed one leaves the list as it is.
    connect(fbCust(), &ucFindBox::AfterFind, this, Slot("fbCust_AfterFind", [this](bool& ok) {
                if (ok)
                    RunQueryIfShown();
            }));
}

FrameSetup OrderListFrame::Setup(const QString& form, const QString& title)
{
    FrameSetup s;
    s.form = form;
    s.focusEmptyGrid = true;
    s.titleSale = title;
    s.controls = FrameSetup::Period | FrameSetup::Cust;
    s.orientation = 1;
    s.margins[0] = 0.6;
    s.width = 10575;
    s.height = 8895;
    return s;
}

// Builds the period line for the printout and adds the customer when the find box has a text.
QString OrderListFrame::CentreWith(const QString& custLabel) const
{
    QString t = QStringLiteral("( ") + m_cboDateType->currentText() + QStringLiteral(": ") + hmDate()->Text1() +
                QStringLiteral(" ~ ") + hmDate()->Text2();
    if (!fbCust()->Text().isEmpty())
        t += QStringLiteral(", ") + custLabel + QStringLiteral(": ") + fbCust()->Text();
    return t + QStringLiteral(" )");
}

void OrderListFrame::showEvent(QShowEvent* e)
{
    ReportFrame::showEvent(e);
    if (!m_firstShow)
        return;
    m_firstShow = false;
    // Delayed until the event loop runs again, so the query starts after the show event has been
    // handled. m_firstShow keeps a later show from repeating it.
    QTimer::singleShot(0, this, [this] { Guarded("Form_Activate", [this] { btnQuery_Click(); }); });
}

void OrderListFrame::Form_KeyDown(int* key, int shift)
{
    // Applies to lists that have set a second print button; the key is cleared so it counts as
    // handled.
    if (m_btnPrint2 && shift == 0 && *key == 118) {  // F7
        *key = 0;
        m_btnPrint2->click();
        return;
    }
    ReportFrame::Form_KeyDown(key, shift);
}

// Choice 0 means all routes and adds nothing. Otherwise the stored route is one less than the
// index: choice 2, online, gives route 1. The value is pushed to v, so the text must be appended
// at the matching place.
QString OrderListFrame::RouteCondition(int route, SqlValues& v)
{
    if (route <= 0)
        return {};
    v.push_back(route - 1);
    return QStringLiteral(" AND m.route = ?");
}
