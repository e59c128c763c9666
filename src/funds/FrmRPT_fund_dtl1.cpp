/*
 * Fills a sheet with the cash lines of a period, for a site and an account the user picks.
 * Funds::CashBook chooses its sources by the position of the account entry, so the order
 * LoadOwnSettings gives the combo and the index FillSheet passes on must stay in step.
 */
#include "funds/FrmRPT_fund_dtl1.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "funds/FundsGrid.h"
#include "masters/modCashBook_Link.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.purgedWithCashBook = true;
    s.form = QStringLiteral("FrmRPT_fund_dtl1");
    s.purgedAs = QStringLiteral("[전기이월]");
    s.titleSale = QStringLiteral("현금 출납장");
    s.controls = FrameSetup::Period | FrameSetup::Site;
    FundsGrid::BookFrame(s);
    return s;
}
}

FrmRPT_fund_dtl1::FrmRPT_fund_dtl1(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_cmbAcnt = new QComboBox(this);
    m_cmbAcnt->setObjectName(QStringLiteral("cmbAcnt"));
    m_cmbAcnt->setMinimumWidth(160);
    AddExtra(m_cmbAcnt, QStringLiteral("계정:"));
}

void FrmRPT_fund_dtl1::LoadOwnSettings()
{
    modCashBook_Link::FillAccountCombo(m_cmbAcnt, true);
    // The empty entry (all), trade money only, everything but trade money, then the accounts.
    m_cmbAcnt->insertItem(1, Funds::TradeAccount());
    m_cmbAcnt->insertItem(2, Funds::TradeAccount() + QStringLiteral("외"));
    m_cmbAcnt->setCurrentIndex(0);
}

void FrmRPT_fund_dtl1::InitSheet() { FundsGrid::DesignBook(spList()); }

SaleRpt::Run FrmRPT_fund_dtl1::FillSheet()
{
    const int site = hcmbBPlace()->ListIndex() > 0 ? int(VbVal(hcmbBPlace()->Text2())) : 0;
    // A combo without a selection reports -1, which is raised to 0 and so means all accounts.
    const int acnt = std::max(0, m_cmbAcnt->currentIndex());
    const Funds::Book b = Funds::CashBook(hmDate()->Text1(), hmDate()->Text2(), site, acnt, m_cmbAcnt->currentText());
    // A balance carried in is reason enough for a sheet: with no lines but 500 brought forward,
    // the carried row is shown and the notice is not.
    const bool carry = !b.lines.empty() || b.prev != 0;
    if (!carry && Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    FundsGrid::FillBook(spList(), b, carry, true);
    if (!carry)
        spList()->SetText(FundsGrid::cBaln, spList()->MaxRows(), 0.0);
    return {b.ok, int(b.lines.size())};
}
