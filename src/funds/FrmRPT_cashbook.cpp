/*
 * Builds the filter boxes of a cash book report and fills its one sheet from them. LoadOwnSettings
 * sets the starting choices, the handlers keep the sub-list in step with the money kind, and
 * FillSheet gathers the choices into one query. The lines that come back are written row by row,
 * then the total and the account subtotals are added. InitSheet must keep the column order of the
 * Col enum, since FillSheet writes by those numbers.
 */
#include "funds/FrmRPT_cashbook.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "funds/FundsGrid.h"
#include "masters/modCashBook_Link.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMap>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.purgedWithCashBook = true;
    s.form = QStringLiteral("FrmRPT_cashbook");
    s.titleSale = QStringLiteral("계정별 입출현황");
    s.controls = FrameSetup::Period | FrameSetup::Site;
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.orientation = 1;
    s.exportLog = false;  // this window keeps no export log of its prints and files
    s.margins[0] = 0.2;
    s.margins[1] = 0.2;
    s.periodCaption = QStringLiteral("기간");
    s.width = 11160;
    return s;
}
}

FrmRPT_cashbook::FrmRPT_cashbook(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_cmbAcnt = new QComboBox(this);
    m_cmbAcnt->setObjectName(QStringLiteral("cmbAcnt"));
    m_cmbAcnt->setEditable(true);
    m_cmbAcnt->setMinimumWidth(140);
    m_detail = new HCText(this);
    m_detail->setObjectName(QStringLiteral("HCTxtDetail"));
    m_detail->setMinimumWidth(120);
    m_cboType = new QComboBox(this);
    m_cboType->setObjectName(QStringLiteral("cboType"));
    m_cboType->addItems({QStringLiteral("전체"), QStringLiteral("현금"), QStringLiteral("통장"), QStringLiteral("카드")});
    m_cboSubcode = new QComboBox(this);
    m_cboSubcode->setObjectName(QStringLiteral("cboSubcode"));
    m_cboSubcode->setMinimumWidth(160);
    m_cmbGubun = new QComboBox(this);
    m_cmbGubun->setObjectName(QStringLiteral("cmbGubun"));
    m_cmbGubun->addItems({QStringLiteral("수입만"), QStringLiteral("지출만"), QStringLiteral("수입지출")});
    AddExtra(m_cmbAcnt, QStringLiteral("계정:"));
    AddExtra(m_detail, QStringLiteral("내역:"));
    AddExtra(m_cboType, QStringLiteral("구분:"));
    AddExtra(m_cboSubcode);
    AddExtra(m_cmbGubun);
    m_chkHideTransfer = AddCheck("chkHideTransfer", QStringLiteral("대체제외"), QStringLiteral("Config_Form"),
                                 QStringLiteral("경비현황_대체제외"), false, false);
    m_chkViewHidden = AddCheck("chkViewHidden", QStringLiteral("숨김포함"), QString(), QString(), false, false);
    // activated comes only from a choice by the user, not from setCurrentIndex, so code that sets
    // the kind must call fillSubcode itself, as LoadOwnSettings does.
    connect(m_cboType, qOverload<int>(&QComboBox::activated), this, [this] { fillSubcode(); });
    connect(m_chkViewHidden, &QCheckBox::clicked, this, [this] { fillSubcode(); });
    connect(m_cmbGubun, qOverload<int>(&QComboBox::activated), this, Slot("cmbGubun_Click", [this] { RunQueryIfShown(); }));
}

void FrmRPT_cashbook::LoadOwnSettings()
{
    modCashBook_Link::FillAccountCombo(m_cmbAcnt, true);
    m_cmbAcnt->setCurrentIndex(0);
    m_cboType->setCurrentIndex(0);
    m_cmbGubun->setCurrentIndex(2);
    fillSubcode();
}

void FrmRPT_cashbook::fillSubcode()
{
    // A combo box without a selection reports -1, which counts here as 0, the choice of all kinds.
    const int kind = std::max(0, m_cboType->currentIndex());
    long site = -1;
    if (kind == 0) {
        m_cboSubcode->clear();
        m_cboSubcode->addItem(QStringLiteral("전체"), 0);
        m_cboSubcode->setCurrentIndex(0);
        return;
    }
    modCashBook_Link::FillSTLDtl(m_cboSubcode, kind, m_chkViewHidden->isChecked(), site, true);
    // Cash (1) starts with nothing selected, so FillSheet leaves the subcode of the query at its
    // default; bank accounts (2) and cards (3) start on the first entry.
    m_cboSubcode->setCurrentIndex(kind == 1 ? -1 : 0);
}

void FrmRPT_cashbook::InitSheet()
{
    using SaleRpt::Cell;
    SaleRpt::Design(spList(),
                    {{QStringLiteral("계정명"), 15, Cell::Text, false, 1},
                     {QStringLiteral("일자"), 10, Cell::Text, false, 2},
                     {QStringLiteral("구분"), 16, Cell::Text, false, 2},
                     {QStringLiteral("내역"), 28},
                     {QStringLiteral("수입금액"), 11, Cell::Amount},
                     {QStringLiteral("지출금액"), 11, Cell::Amount}},
                    false);
}

SaleRpt::Run FrmRPT_cashbook::FillSheet()
{
    fpSpread* sp = spList();
    sp->SetMaxRows(0);
    Funds::CashBookQuery q;
    q.from = hmDate()->Text1();
    q.to = hmDate()->Text2();
    // Place 0 in the list, or no selection, gives site 0; from place 1 on the number is read from
    // the second text of the box.
    q.site = hcmbBPlace()->ListIndex() > 0 ? int(VbVal(hcmbBPlace()->Text2())) : 0;
    q.account = m_cmbAcnt->currentText().trimmed();
    q.detail = m_detail->Text().trimmed();
    q.gubun = std::max(0, m_cmbGubun->currentIndex());
    q.ctype = std::max(0, m_cboType->currentIndex());
    if (m_cboSubcode->currentIndex() >= 0)
        q.subcode = m_cboSubcode->currentData().toInt();
    q.hideTransfer = m_chkHideTransfer->isChecked();
    bool ok = true;
    const std::vector<Funds::CashLine> lines = Funds::CashBookLines(q, &ok);
    // Both name lists are read once for the whole run and looked up by the code as text; a code
    // without an entry leaves the kind column empty.
    const QMap<QString, QString> banks = Funds::BankNames(), cards = Funds::CardNames();
    sp->SetMaxRows(int(lines.size()));
    int r = 0;
    for (const Funds::CashLine& l : lines) {
        ++r;
        sp->SetText(cAcnt, r, l.account);
        sp->SetText(cDate, r, l.date);
        sp->SetText(cKind, r, l.ctype == 1 ? QStringLiteral("현금") : l.ctype == 2 ? banks.value(QString::number(l.subcode)) : l.ctype == 3 ? cards.value(QString::number(l.subcode)) : QString());
        sp->SetText(cDetail, r, l.detail);
        // Zero amounts are not written, so a line with income only has a blank under outlay
        // instead of a 0.
        if (l.income != 0)
            sp->SetText(cIncome, r, l.income);
        if (l.outlay != 0)
            sp->SetText(cOutlay, r, l.outlay);
    }
    // The total is added while the sheet holds just the cash book lines; the subtotals insert rows
    // of their own, so they come after it.
    FundsGrid::AddTotal(sp, cAcnt, {cIncome, cOutlay});
    modSpread60::InsertSubTotal(sp, cAcnt, {cIncome, cOutlay}, 1, cDate, 0, 1, true);
    sp->SetActiveCell(cAcnt, 1);
    // The count is that of the lines read: 12 lines under 3 accounts report 12, although the total
    // and subtotals make the sheet longer.
    return {ok, int(lines.size())};
}
