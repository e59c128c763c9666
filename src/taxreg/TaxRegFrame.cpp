/*
 * Adds the kind combos to the report frame and turns the choices in them and in the period, site,
 * staff and customer boxes into one WHERE fragment with bound values. Conditions also stores the
 * period it used, and QueriedFrom and QueriedTo return that one until the form loads again, even
 * if the date boxes have changed since.
 */
#include "taxreg/TaxRegFrame.h"

#include "core/util/VbVal.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"

#include <QComboBox>

TaxRegFrame::TaxRegFrame(FrameSetup setup, Kinds kinds, QWidget* parent)
    : DetailFrame(std::move(setup), parent), m_kinds(std::move(kinds))
{
    // The note is switched off here, before the window loads.
    SetPurgeNote(false);  // tax invoices are never purged
    m_cboRoot = AddCombo("cboRoot", QStringLiteral("구분:"),
                         {QStringLiteral("일반,임의"), QStringLiteral("일반만"), QStringLiteral("임의만")});
    m_cboTaxType = AddCombo("cboTaxType", QString(), m_kinds.taxType);
    m_cboBMode = AddCombo("cboBMode", QString(), m_kinds.bMode);
    if (m_kinds.young)
        m_cboYoung = AddCombo("cboYoung", QString(), {QStringLiteral("영수/청구"), QStringLiteral("청구만"), QStringLiteral("영수만")});
    // A choice of kind queries at once (once the window shows); 영수/청구
    // waits for the next query.
    for (QComboBox* c : {m_cboRoot, m_cboTaxType, m_cboBMode})
        connect(c, qOverload<int>(&QComboBox::activated), this, Slot("cbo_Click", [this] { RunQueryIfShown(); }));
}

void TaxRegFrame::Form_Load()
{
    DetailFrame::Form_Load();
    m_cboRoot->setCurrentIndex(0);
    // Index 2 filters on m.taxtype = 1, as pick subtracts one. The side combo starts unfiltered
    // when it offers both sides, otherwise on m.part = 1.
    m_cboTaxType->setCurrentIndex(2);
    m_cboBMode->setCurrentIndex(m_kinds.bModeBoth ? 0 : 1);
    if (m_cboYoung)
        m_cboYoung->setCurrentIndex(0);
    m_queried = false;
}

QString TaxRegFrame::QueriedFrom() const { return m_queried ? m_from : hmDate()->Text1(); }
QString TaxRegFrame::QueriedTo() const { return m_queried ? m_to : hmDate()->Text2(); }

QString TaxRegFrame::Conditions(SqlValues& v)
{
    m_from = hmDate()->Text1();
    m_to = hmDate()->Text2();
    m_queried = true;
    QString w = QStringLiteral(" AND m.issuedate BETWEEN ? AND ?");
    v.push_back(m_from);
    v.push_back(m_to);
    const int site = hcmbBPlace()->ListIndex();
    // Index 0 means all sites only when siteAll is set; otherwise it is a real site and must
    // filter.
    if (site > 0 || (!m_kinds.siteAll && site == 0)) {
        w += QStringLiteral(" AND m.ocode = ?");
        v.push_back(int(VbVal(hcmbBPlace()->Text2())));
    }
    // Index 0 sets no condition and index n asks for n - 1, so item order must follow the column's
    // values. A combo that was not made (null) is passed over.
    auto pick = [&](QComboBox* c, const char* col) {
        if (c && c->currentIndex() > 0) {
            w += QStringLiteral(" AND ") + QString::fromLatin1(col) + QStringLiteral(" = ?");
            v.push_back(c->currentIndex() - 1);
        }
    };
    pick(m_cboRoot, "m.immd");
    pick(m_cboTaxType, "m.taxtype");
    pick(m_cboYoung, "m.recved");
    if (m_kinds.bModeBoth) {
        pick(m_cboBMode, "m.part");
    } else {
        // Without an entry for both sides the index is the value itself; no selection (-1) counts
        // as 0.
        w += QStringLiteral(" AND m.part = ?");
        v.push_back(std::max(0, m_cboBMode->currentIndex()));
    }
    // Each value is pushed together with its placeholder; the order of the two must stay the same.
    if (!fbUser()->CODE().trimmed().isEmpty()) {
        w += QStringLiteral(" AND c.charge = ?");
        v.push_back(fbUser()->CODE().trimmed());
    }
    if (m_kinds.cust) {
        DetailRpt::CustCondition(fbCust(), QStringLiteral("c.code"), QString(), w, v);
    }
    return w;
}
