/*
 * Lists every fund with its balances and movements for a period and leads from a row to the book
 * behind it. FillSheet writes the figures of Funds::FundSummary and also puts the kind and account
 * code of each fund into two hidden columns. ShowDetail depends on those columns: it reads them
 * from the active row, picks the cash book for kind 1 or the fund book for the other kinds, and
 * opens that window on the same period.
 */
#include "funds/FrmRPT_fund_sum.h"
#include "core/db/modMain_SQL.h"
#include "core/util/LoginState.h"
#include "funds/FrmRPT_fund_dtl1.h"
#include "funds/FrmRPT_fund_dtl2.h"
#include "funds/FundsGrid.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.purgedWithCashBook = true;
    s.form = QStringLiteral("FrmRPT_fund_sum");
    s.purgedAs = QStringLiteral("이월");
    s.titleSale = QStringLiteral("자금현황");
    s.controls = FrameSetup::Period;
    s.orientation = 1;
    s.margins[0] = 0.3;
    s.margins[1] = 0.2;
    s.width = 11040;
    s.height = 8790;
    s.queryKeepsFocus = true;
    return s;
}
}

FrmRPT_fund_sum::FrmRPT_fund_sum(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_chkHideCRCard = AddCheck("chkHideCRCard", QStringLiteral("신용카드 숨김"), QStringLiteral("Config_Form"),
                               QStringLiteral("자금현황_카드숨김"), false, true);
    m_chkCashDetail = AddCheck("chkCashDetail", QStringLiteral("계정별로 상세히 보기"), QString(), QString(), false, true);
    m_btnDetail = new QPushButton(QStringLiteral("상세내역    "), this);
    m_btnDetail->setObjectName(QStringLiteral("btnDetail"));
    m_btnDetail->setAutoDefault(false);
    AddExtra(m_btnDetail);
    connect(m_btnDetail, &QPushButton::clicked, this, Slot("btnDetail_Click", [this] { ShowDetail(); }));
}

void FrmRPT_fund_sum::InitSheet()
{
    using SaleRpt::Cell;
    SaleRpt::Design(spList(),
                    {{QStringLiteral("종류"), 6, Cell::Text, false, 1},
                     {QStringLiteral("상세구분"), 18.5, Cell::Text, false, 2},
                     {QStringLiteral("계정과목"), 15.5, Cell::Text, false, 2},
                     {QStringLiteral("이월"), 10, Cell::Amount},
                     {QStringLiteral("입금"), 9, Cell::Amount},
                     {QStringLiteral("출금"), 9, Cell::Amount},
                     {QStringLiteral("기간잔액"), 10, Cell::Amount},
                     {QStringLiteral("최종잔액"), 10, Cell::Amount},
                     {QStringLiteral("typecode"), 4, Cell::Text, true},
                     {QStringLiteral("subcode"), 4, Cell::Text, true}},
                    false);
    spList()->setToolTip(QStringLiteral("더블클릭: 상세내역 보기"));
}

SaleRpt::Run FrmRPT_fund_sum::FillSheet()
{
    fpSpread* sp = spList();
    // The old rows go first, so a query that fails or finds nothing leaves an empty sheet instead
    // of the figures of the previous period.
    sp->SetMaxRows(0);
    Funds::SummaryQuery q;
    q.from = hmDate()->Text1();
    q.to = hmDate()->Text2();
    q.site = modMain::CurSiteCode;
    q.hideCards = m_chkHideCRCard->isChecked();
    q.byAccount = m_chkCashDetail->isChecked();
    const Funds::Summary s = Funds::FundSummary(q);
    if (s.rows.empty())
        return {s.ok, 0};
    sp->SetMaxRows(int(s.rows.size()));
    int r = 0;
    for (const Funds::SummaryRow& f : s.rows) {
        ++r;
        sp->SetText(cKind, r, modBasic::GetPayKindName(f.kind));
        sp->SetText(cDetail, r, f.detail);
        sp->SetText(cAcnt, r, f.account);
        // A side without a line in the period stays empty.
        if (f.anyIn)
            sp->SetText(cIn, r, f.in);
        if (f.anyOut)
            sp->SetText(cOut, r, f.out);
        // Receipts and payments that cancel out leave the net cell empty, although both sides are
        // shown.
        if (f.net() != 0)
            sp->SetText(cNet, r, f.net());
        // A note is paid out as it came in: its balance says nothing.
        if (f.kind != 2) {
            sp->SetText(cCarry, r, f.carry());
            sp->SetText(cFinal, r, f.fin);
        }
        // These hidden cells are the key of the row for ShowDetail; a change to what they hold
        // changes which book opens.
        sp->SetText(cType, r, QString::number(f.kind));
        sp->SetText(cSub, r, f.sub);
    }
    // The totals need the finished rows, so they are added after the loop.
    FundsGrid::AddTotal(sp, cKind, {cCarry, cIn, cOut, cNet, cFinal});
    modSpread60::InsertSubTotal(sp, cKind, {cCarry, cIn, cOut, cNet, cFinal}, 4, cKind, 0, 1, true);
    // The count is the number of funds, without the total rows added above.
    return {s.ok, int(s.rows.size())};
}

void FrmRPT_fund_sum::OpenRow(int row)
{
    // The row passed in is not used: the button and the double click both go by the active row of
    // the sheet.
    Q_UNUSED(row);
    ShowDetail();
}

void FrmRPT_fund_sum::ShowDetail()
{
    fpSpread* sp = spList();
    const int row = sp->ActiveRow();
    if (row < 1)
        return;
    const QString kind = sp->GetText(cType, row).trimmed();
    // A row without a kind stands for no fund, so there is no book to open.
    if (kind.isEmpty())
        return;
    // The period is taken from this window before another one is opened, so that both show the
    // same dates.
    const QString from = hmDate()->Text1(), to = hmDate()->Text2();
    if (kind == QLatin1String("1")) {
        if (!modMain_SQL::PassAuthority(QStringLiteral("FrmRPT_fund_dtl1"), QStringLiteral("현금 출납장")))
            return;
        // A window already open is closed first, so the book starts from a new form and not with
        // the choices left in the old one.
        if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmRPT_fund_dtl1")))
            old->Unload();
        auto* w = qobject_cast<FrmRPT_fund_dtl1*>(FormRegistry::Get(QStringLiteral("FrmRPT_fund_dtl1")));
        if (!w)
            return;
        // The dates must be set before DoReport, since the query reads them from the window.
        w->hmDate()->SetText1(from);
        w->hmDate()->SetText2(to);
        w->DoReport();
        modFrmCtrl::FormFocus(w);
        return;
    }
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmRPT_fund_dtl2"), QStringLiteral("자금출납 상세내역")))
        return;
    const QString sub = sp->GetText(cSub, row);
    if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmRPT_fund_dtl2")))
        old->Unload();
    auto* w = qobject_cast<FrmRPT_fund_dtl2*>(FormRegistry::Get(QStringLiteral("FrmRPT_fund_dtl2")));
    if (!w)
        return;
    w->hmDate()->SetText1(from);
    w->hmDate()->SetText2(to);
    // The account code is passed on only for kinds 5 and up. For the lower kinds the fund book
    // covers the whole kind and takes no account.
    w->DoReport(kind.toInt(), kind.toInt() >= 5 ? sub : QString());
    modFrmCtrl::FormFocus(w);
}
