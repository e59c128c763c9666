/*
 * Lists payable or receivable notes for a period, or by note number, with a total of their
 * amounts. The constructor adds the form's own filters to the shared report frame, and
 * LoadOwnSettings gives them their starting values. FillSheet turns the filters into a
 * Funds::NoteQuery, writes one grid row for each note returned and reports success and the row
 * count to the frame. The combo boxes are read by index, so the order of their items is part of
 * the query's meaning.
 */
#include "funds/FrmRPT_billnote.h"
#include "core/util/Clock.h"
#include "core/util/modMsgBox.h"
#include "funds/FundsData.h"
#include "funds/FundsGrid.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>
#include <QRadioButton>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_billnote");
    s.purgeNote = false;  // the notes are never purged
    s.titleSale = QStringLiteral("어음 현황");
    s.controls = FrameSetup::Period;
    s.orientation = 1;
    s.margins[0] = 0.2;
    s.margins[1] = 0.2;
    s.headerSort = true;
    s.noticeEmpty = false;
    return s;
}
}

FrmRPT_billnote::FrmRPT_billnote(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_opt[0] = new QRadioButton(QStringLiteral("지급어음(&P)"), this);
    m_opt[0]->setObjectName(QStringLiteral("optGubun0"));
    m_opt[1] = new QRadioButton(QStringLiteral("받을어음(&R)"), this);
    m_opt[1]->setObjectName(QStringLiteral("optGubun1"));
    m_cboType = new QComboBox(this);
    m_cboType->setObjectName(QStringLiteral("cboType"));
    m_cboStatus = new QComboBox(this);
    m_cboStatus->setObjectName(QStringLiteral("cboStatus"));
    // FillSheet passes the index on as the status, 0 for all up to 4 for matured, so new entries
    // can't be put in between without changing what the query receives.
    m_cboStatus->addItems({QStringLiteral("전체"), QStringLiteral("보관"), QStringLiteral("지불"), QStringLiteral("유효"), QStringLiteral("만기")});
    m_cboDateType = new QComboBox(this);
    m_cboDateType->setObjectName(QStringLiteral("cboDateType"));
    m_cboDateType->addItems({QStringLiteral("만기일자"), QStringLiteral("거래일자"), QStringLiteral("발행일자")});
    m_htNoteNo = new HCText(this);
    m_htNoteNo->setObjectName(QStringLiteral("htNoteNo"));
    m_htNoteNo->setMinimumWidth(100);
    AddExtra(m_opt[0]);
    AddExtra(m_opt[1]);
    AddExtra(m_cboType, QStringLiteral("구분:"));
    AddExtra(m_cboStatus);
    AddExtra(m_cboDateType);
    AddExtra(m_htNoteNo, QStringLiteral("번호:"));
    // Qt emits activated only when the user picks an item, so filling or presetting the box in
    // LoadOwnSettings doesn't start a query.
    connect(m_cboType, qOverload<int>(&QComboBox::activated), this, Slot("cboType_Click", [this] { RunQueryIfShown(); }));
    connect(m_htNoteNo, &HCText::Change, this, [this] { numberChanged(); });
}

void FrmRPT_billnote::numberChanged()
{
    // A number search ignores side, state and date type.
    const bool on = m_htNoteNo->Text().trimmed().isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(m_cboStatus), static_cast<QWidget*>(m_opt[0]), static_cast<QWidget*>(m_opt[1]),
                       static_cast<QWidget*>(m_cboDateType)})
        w->setEnabled(on);
}

void FrmRPT_billnote::LoadOwnSettings()
{
    m_opt[1]->setChecked(true);
    modMain::FillNoteKind(m_cboType, true);
    m_cboStatus->setCurrentIndex(0);
    m_cboDateType->setCurrentIndex(0);
}

void FrmRPT_billnote::InitSheet()
{
    using SaleRpt::Cell;
    // The order has to match the column constants used in FillSheet, from cDeal to cBigo.
    SaleRpt::Design(spList(),
                    {{QStringLiteral("거래일자"), 10, Cell::Text, false, 1},
                     {QStringLiteral("만기일자"), 10},
                     {QStringLiteral("발행일자"), 10},
                     {QStringLiteral("어음번호"), 14},
                     {QStringLiteral("액면가"), 12, Cell::Amount},
                     {QStringLiteral("상태"), 9},
                     {QStringLiteral("거래처명"), 24},
                     {QStringLiteral("지급은행"), 12},
                     {QStringLiteral("발행인"), 10},
                     {QStringLiteral("배서인"), 10},
                     {QStringLiteral("비고"), 16}},
                    true);
}

// Reads the controls as they stand when it is called, not the values the listed rows were queried
// with.
QString FrmRPT_billnote::PrintCentre() const
{
    return QStringLiteral("( ") + m_cboDateType->currentText() + QStringLiteral(": ") + hmDate()->Text1() + QStringLiteral(" ~ ") +
           hmDate()->Text2() + (m_opt[0]->isChecked() ? QStringLiteral(", 지급어음") : QStringLiteral(", 받을어음")) + QStringLiteral(" )");
}

SaleRpt::Run FrmRPT_billnote::FillSheet()
{
    fpSpread* sp = spList();
    const bool byNumber = !m_htNoteNo->Text().trimmed().isEmpty();
    // Payable notes have no "kept" state, so this choice is refused before the grid is cleared:
    // the earlier rows stay, and their count is returned as a success. A number search skips the
    // test because it ignores the state.
    if (!byNumber && m_cboStatus->currentIndex() == 1 && m_opt[0]->isChecked()) {
        modMsgBox::MsgInfo(QStringLiteral("지급어음은 보관중 상태가 없습니다."));
        if (m_cboStatus->isEnabled())
            m_cboStatus->setFocus();
        return {true, sp->MaxRows()};
    }
    sp->SetMaxRows(0);
    Funds::NoteQuery q;
    q.side = m_opt[0]->isChecked() ? 0 : 1;
    // The first entry, or no selection at all, gives 0; any other entry gives the number stored
    // with the item, not its index.
    q.noteType = m_cboType->currentIndex() > 0 ? m_cboType->currentData().toInt() : 0;
    // An index of -1, which Qt uses for no selection, becomes 0 here and in the next line.
    q.status = std::max(0, m_cboStatus->currentIndex());
    q.dateType = std::max(0, m_cboDateType->currentIndex());
    q.from = hmDate()->Text1();
    q.to = hmDate()->Text2();
    q.number = m_htNoteNo->Text();
    q.today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    bool ok = true;
    const std::vector<Funds::NoteRow> rows = Funds::Notes(q, &ok);
    sp->SetMaxRows(int(rows.size()));
    int r = 0;
    for (const Funds::NoteRow& n : rows) {
        ++r;
        sp->SetText(cDeal, r, n.dealdate);
        sp->SetText(cExpire, r, n.expiredate);
        sp->SetText(cIssue, r, n.issuedate);
        sp->SetText(cCode, r, n.code);
        sp->SetText(cAmount, r, n.amount);
        sp->SetText(cState, r, n.state);
        sp->SetText(cCust, r, n.customer);
        sp->SetText(cBank, r, n.bank);
        sp->SetText(cPublisher, r, n.publisher);
        sp->SetText(cBacksign, r, n.backsign);
        sp->SetText(cBigo, r, n.bigo);
    }
    // Stays silent after a failed query, so an error isn't presented as an empty result.
    if (ok && rows.empty() && Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    // Added after the note rows are written. The count returned below leaves the total out: 12
    // notes give 12.
    FundsGrid::AddTotal(sp, cDeal, {cAmount});
    sp->SetActiveCell(cDeal, 1);
    return {ok, int(rows.size())};
}
