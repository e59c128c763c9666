/*
 * Shows one day or period of business in four lists and twelve figures, all taken from a single
 * query. FillSheet keeps the result in m_sheet, passes its parts to fillCust and fillBook, and
 * writes the figures to labels that SummaryText later reads back. For printing, the four lists are
 * copied under each other into a separate grid, which exists only to be previewed and to hold the
 * column widths of the printout; export takes the lists themselves. The column enums tie these
 * steps together: the sheet layouts, the row formulas and the print copy rely on the same numbers.
 */
#include "funds/FrmRPT_dailysum.h"
#include "funds/FundsGrid.h"
#include "core/db/CommonOptions.h"
#include "core/db/modReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "ui/controls/FrmEasyDate.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDateAdv.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.purgedWithCashBook = true;
    s.form = QStringLiteral("FrmRPT_dailysum");
    s.purgedAs = QStringLiteral("전일 금액");
    s.titleSale = QStringLiteral("일계표");
    s.controls = FrameSetup::Site;
    s.noticeEmpty = false;
    s.width = 15270;
    s.height = 9165;
    s.minWidth = 15270;
    s.minHeight = 9165;
    return s;
}

// The order of the figures on screen: cash, bank, payables, receivables.
constexpr int kPanelOrder[12] = {6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5};
constexpr long kHeadGrey = fpSpread::RGB(240, 240, 240);

// Rounds to a whole number with English digit grouping and a trailing space that keeps the digits
// off the right edge of the label: 1234567.4 becomes "1,234,567 ".
QString figureText(double v) { return QLocale(QLocale::English).toString(std::round(v), 'f', 0) + QLatin1Char(' '); }
}

FrmRPT_dailysum::FrmRPT_dailysum(QWidget* parent) : ReportFrame(setup(), parent)
{
    // The frame's own sheet serves as the first list. The call is qualified because spList(int) of
    // this class hides the frame's spList().
    m_sp[0] = ReportFrame::spList();
    for (int i = 1; i < 4; ++i) {
        m_sp[i] = new fpSpread(this);
        m_sp[i]->setObjectName(QStringLiteral("spList%1").arg(i));
    }
    m_sp[0]->setProperty("Index", 0);
    for (int i = 0; i < 2; ++i) {
        m_date[i] = new HCDateAdv(this);
        m_date[i]->setObjectName(QStringLiteral("hcDate%1").arg(i));
        m_date[i]->setMinimumWidth(140);
    }
    // The quick period, marked as the period boxes mark theirs.
    m_btnEasyDate = new QPushButton(QStringLiteral("▼"), this);
    m_btnEasyDate->setObjectName(QStringLiteral("btnEasyDate"));
    m_btnEasyDate->setToolTip(QStringLiteral("기간 간편설정"));
    m_btnEasyDate->setFixedWidth(24);
    m_btnEasyDate->setAutoDefault(false);
    AddExtra(m_date[0], QStringLiteral("기간"));
    AddExtra(m_date[1], QStringLiteral("~"));
    AddExtra(m_btnEasyDate);
    m_chkAddVat = AddCheck("chkAddVat", QStringLiteral("부가세"), QStringLiteral("Config"), QStringLiteral("일계표_부가세"), true, true);
    m_btnSetup = new QPushButton(QStringLiteral("인쇄설정    "), this);
    m_btnSetup->setObjectName(QStringLiteral("btnSetup"));
    m_btnSetup->setCheckable(true);
    m_btnSetup->setAutoDefault(false);
    AddExtra(m_btnSetup);
    btnQuery()->setText(QStringLiteral("조회 F5  "));
    btnClose()->setText(QStringLiteral("닫기 &C   "));
    btnExcel()->setText(QStringLiteral("엑셀  "));
    btnPrint()->setText(QStringLiteral("인쇄  "));
    btnPrint()->setToolTip(QStringLiteral("Ctrl + 클릭: 여백설정/프린터선택"));

    // Four lists and the figures in place of the one list of the frame.
    auto* root = static_cast<QVBoxLayout*>(layout());
    root->removeWidget(m_sp[0]);
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    auto* figs = new QFrame(this);
    figs->setObjectName(QStringLiteral("pnl2"));
    figs->setFrameShape(QFrame::StyledPanel);
    figs->setFixedWidth(230);
    auto* fl = new QGridLayout(figs);
    for (int i = 0; i < 12; ++i) {
        // i is the place on screen and panel the number of the figure. Place 0 shows panel 6 and
        // place 6 shows panel 0, while m_sum is filled by panel number, so the rest of the class
        // can ignore the screen order.
        const int panel = kPanelOrder[i];
        auto* label = new QLabel(Funds::DailyLabel(panel), figs);
        m_sum[panel] = new QLabel(figs);
        m_sum[panel]->setObjectName(QStringLiteral("pnlSum%1").arg(panel));
        m_sum[panel]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_sum[panel]->setFrameShape(QFrame::Panel);
        m_sum[panel]->setFrameShadow(QFrame::Sunken);
        m_sum[panel]->setMinimumWidth(110);
        fl->addWidget(label, i, 0);
        fl->addWidget(m_sum[panel], i, 1);
    }
    grid->addWidget(m_sp[0], 0, 0, 1, 2);
    // The figures stand to the right of the two upper lists and span both of their rows; the
    // income and expense lists take the full width below.
    grid->addWidget(figs, 0, 2, 2, 1);
    grid->addWidget(m_sp[1], 1, 0, 1, 2);
    // Income and expenses side by side, half the width each.
    auto* lower = new QHBoxLayout;
    lower->addWidget(m_sp[2], 1);
    lower->addWidget(m_sp[3], 1);
    grid->addLayout(lower, 2, 0, 1, 3);
    grid->setRowStretch(0, 2);
    grid->setRowStretch(1, 3);
    grid->setRowStretch(2, 3);
    root->addLayout(grid, 1);

    // The print set-up frame over the lists.
    m_fraSetup = new QFrame(this);
    m_fraSetup->setObjectName(QStringLiteral("fraSetup"));
    m_fraSetup->setFrameShape(QFrame::Box);
    m_fraSetup->setAutoFillBackground(true);
    auto* sl = new QGridLayout(m_fraSetup);
    sl->addWidget(new QLabel(QStringLiteral("인쇄설정"), m_fraSetup), 0, 0);
    sl->addWidget(new QLabel(QStringLiteral("* 아래 그리드의 열 넓이를 조절하면 인쇄시 반영됩니다."), m_fraSetup), 1, 0);
    m_btnInitColWidth = new QPushButton(QStringLiteral("열 넓이 초기화"), m_fraSetup);
    m_btnInitColWidth->setObjectName(QStringLiteral("btnInitColWidth"));
    m_btnHideSetup = new QPushButton(QStringLiteral("설정숨김    "), m_fraSetup);
    m_btnHideSetup->setObjectName(QStringLiteral("btnHideSetup"));
    sl->addWidget(m_btnInitColWidth, 1, 1);
    sl->addWidget(m_btnHideSetup, 1, 2);
    m_spPrint = new fpSpread(m_fraSetup);
    m_spPrint->setObjectName(QStringLiteral("spPrint"));
    sl->addWidget(m_spPrint, 2, 0, 1, 3);
    // The frame is in no layout: it has a fixed place over the lists and does not move or grow
    // with the window.
    m_fraSetup->setGeometry(32, 84, 757, 177);
    m_fraSetup->hide();

    // The checked state of the button decides whether the frame is shown. Code that closes the
    // frame unchecks the button instead of hiding the frame, which keeps the two in step.
    connect(m_btnSetup, &QPushButton::toggled, this, [this](bool on) { showSetup(on); });
    connect(m_btnHideSetup, &QPushButton::clicked, this, [this] { m_btnSetup->setChecked(false); });
    connect(m_btnInitColWidth, &QPushButton::clicked, this, Slot("btnInitColWidth_Click", [this] {
                // Only the stored widths are dropped here; the open grids keep theirs, which is
                // why the message asks for the window to be reopened.
                modFormIni::DelFormIni(Name());
                modMsgBox::MsgInfo(QStringLiteral("열넓이를 초기화 하였습니다.\r\n일계표 화면을 닫고 다시 열면 적용됩니다."));
            }));
    connect(m_spPrint, &fpSpread::ColWidthChange, this, [this](int c1, int c2) {
        for (int c = c1; c <= c2; ++c) {
            int col = c;
            // The print grid is saved under index -1, the lists below under their own number 1 to
            // 3, which tells the grids of this window apart.
            modFormIni::SaveColWidthIni(this, m_spPrint, col, QString(), -1);
        }
    });
    for (int i = 1; i < 4; ++i)
        connect(m_sp[i], &fpSpread::ColWidthChange, this, [this, i](int c1, int c2) {
            for (int c = c1; c <= c2; ++c) {
                int col = c;
                modFormIni::SaveColWidthIni(this, m_sp[i], col, QString(), i);
            }
        });
    connect(m_sp[1], &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int, int row) {
                // Row 0 is the heading row and opens nothing. The leading 1 stands for the sales
                // side; OpenRow passes 0 for the purchases.
                if (row > 0)
                    OpenVoucher(1, m_sp[1]->GetText(cCode, row), m_sp[1]->GetText(cName, row), m_date[0]->Text(), QString(), this);
            }));
    connect(m_btnEasyDate, &QPushButton::clicked, this, Slot("btnEasyDate_Click", [this] {
                FrmEasyDate dlg(this);
                dlg.SetText1(m_date[0]->Text());
                dlg.SetText2(m_date[1]->Text());
                dlg.exec();
                // The dates are written back only when the dialog was confirmed; otherwise the
                // boxes keep their period. No query is started here in either case.
                if (dlg.OK()) {
                    m_date[0]->SetText(dlg.Text1());
                    m_date[1]->SetText(dlg.Text2());
                }
                m_date[0]->setFocus();
            }));
    // Printing and export are the sheet's own: one document, four files, no export log.
    disconnect(btnPrint(), &QPushButton::clicked, this, nullptr);
    disconnect(btnExcel(), &QPushButton::clicked, this, nullptr);
    connect(btnPrint(), &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { print(); }));
    connect(btnExcel(), &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { exportAll(); }));
}

void FrmRPT_dailysum::LoadOwnSettings()
{
    m_date[0]->ToDay();
    m_date[1]->ToDay();
    // Read when the settings are loaded and then used by each query, so a change of the option
    // reaches this window only with the next load.
    m_ownOnly = VbVal(CommonOptions::Get(CommonOptions::ViewOnlyMine)) == 1;
    m_btnSetup->setChecked(false);
}

void FrmRPT_dailysum::InitSheet()
{
    using SaleRpt::Cell;
    for (int side = 0; side < 2; ++side) {
        const bool sale = side == 1;
        auto h = [sale](const char* buy, const char* sl) { return QString::fromUtf8(sale ? sl : buy); };
        // Purchases and sales share one layout and differ only in headings. The columns must
        // follow CustCol, because fillCust adds up columns 5 to 8 by number in its formulas; a
        // column put in before them would shift the sums.
        SaleRpt::Design(m_sp[side],
                        {{h("매입처", "매출처"), sale ? 22.75 : 22.87},
                         {h("매입금액", "매출금액"), 11, Cell::Amount},
                         {QStringLiteral("D/C금액"), 11, Cell::Amount},
                         {QStringLiteral(" "), 0.11},
                         {h("현금지불", "현금수금"), 10, Cell::Amount},
                         {h("통장지불", "통장수금"), 10, Cell::Amount},
                         {h("카드지불", "카드수금"), 10, Cell::Amount},
                         {h("어음지불", "어음수금"), 10, Cell::Amount},
                         {h("지불합계", "수금합계"), 11, Cell::Amount},
                         {QStringLiteral("상계금액"), 10, Cell::Amount},
                         {h("매입계", "매출계"), 10, Cell::Amount, true},
                         {h("지불계", "수금계"), 10, Cell::Amount, true},
                         {QStringLiteral("거래처코드"), 10, Cell::Text, true}},
                        false);
        modSpread60::SetColLock(m_sp[side], cSep, true, true);
        // The separator is a rule between the voucher and the money columns, no column of its own.
        modSpread60::SetColHidden(m_sp[side], cSep, true);
    }
    for (int side = 0; side < 2; ++side) {
        const bool out = side == 1;
        auto h = [out](const char* in, const char* o) { return QString::fromUtf8(out ? o : in); };
        SaleRpt::Design(m_sp[2 + side],
                        {{h("수입내역", "지출내역"), 24},
                         {h("현금수입", "현금지출"), 10, Cell::Amount},
                         {h("통장수입", "통장지출"), 10, Cell::Amount},
                         {h("카드수입", "카드지출"), 10, Cell::Amount},
                         {h("수입합계", "지출합계"), 11, Cell::Amount}},
                        false);
    }
    // These headings serve the set-up frame, where the user drags the widths. BuildPrintGrid
    // writes the headings of each list as ordinary rows.
    SaleRpt::Design(m_spPrint,
                    {{QStringLiteral("매입처"), 17},
                     {QStringLiteral("매입금액"), 9.5, Cell::Amount},
                     {QStringLiteral("D/C금액"), 9.5, Cell::Amount},
                     {QStringLiteral("현금지불"), 10, Cell::Amount},
                     {QStringLiteral("통장지불"), 10, Cell::Amount},
                     {QStringLiteral("카드지불"), 10, Cell::Amount},
                     {QStringLiteral("어음지불"), 10, Cell::Amount},
                     {QStringLiteral("지불합계"), 11, Cell::Amount}},
                    false);
}

void FrmRPT_dailysum::fillCust(fpSpread* sp, const std::vector<Funds::DailyCust>& rows)
{
    // Emptied before it is sized again, because the loop skips cells without a value and would
    // otherwise leave those of the previous query standing.
    sp->SetMaxRows(0);
    sp->SetMaxRows(int(rows.size()));
    int r = 0;
    for (const Funds::DailyCust& c : rows) {
        ++r;
        sp->SetText(cName, r, c.name);
        sp->SetText(cCode, r, c.ccode);
        // The has-flags decide here, not the value, so an amount or discount of 0 is written when
        // the record has one. Payments, offset and settled sum are left blank at 0.
        if (c.hasAmount) {
            sp->SetText(cAmount, r, c.amount);
            sp->SetText(cTotal, r, c.total);
        }
        if (c.hasDc)
            sp->SetText(cDC, r, c.dc);
        // The four ways of payment lie in the order of the columns: k = 0 is cash in column 5, 1
        // bank in 6, 2 card in 7 and 3 note in 8.
        for (int k = 0; k < 4; ++k)
            if (c.paid[size_t(k)] != 0)
                sp->SetText(cCash + k, r, c.paid[size_t(k)]);
        if (c.offset != 0)
            sp->SetText(cOffset, r, c.offset);
        if (c.settled != 0)
            sp->SetText(cSettled, r, c.settled);
        // R without a number means the same row. With 10,000 in cash and 5,000 by card the cell
        // shows 15,000; blank cells add nothing.
        sp->SetFormula(cPaid, r, QStringLiteral("RC5+RC6+RC7+RC8"));
    }
    FundsGrid::AddTotal(sp, cName, {cAmount, cDC, cCash, cBank, cCard, cNote, cOffset, cTotal, cSettled});
    // The paid column is not in the list given to AddTotal; its total is summed across the last
    // row, which therefore has to be the total row by now.
    sp->SetFormula(cPaid, sp->MaxRows(), QStringLiteral("RC5+RC6+RC7+RC8"));
    sp->SetActiveCell(cName, 1);
}

void FrmRPT_dailysum::fillBook(fpSpread* sp, const std::vector<Funds::DailyCash>& rows)
{
    sp->SetMaxRows(0);
    sp->SetMaxRows(int(rows.size()));
    int r = 0;
    for (const Funds::DailyCash& c : rows) {
        ++r;
        sp->SetText(bName, r, c.name);
        // The kind is also the distance from the name column: 1 goes to cash (2), 2 to bank (3), 3
        // to card (4). With another kind the row shows its name without an amount.
        if (c.ctype >= 1 && c.ctype <= 3)
            sp->SetText(bName + c.ctype, r, c.value);
        sp->SetFormula(bSum, r, QStringLiteral("RC2+RC3+RC4"));
    }
    FundsGrid::AddTotal(sp, bName, {bCash, bBank, bCard});
    sp->SetFormula(bSum, sp->MaxRows(), QStringLiteral("RC2+RC3+RC4"));
    sp->SetActiveCell(bName, 1);
}

SaleRpt::Run FrmRPT_dailysum::FillSheet()
{
    // Cleared before the query, so the figures of the previous period do not stand beside the new
    // one while it runs.
    for (QLabel* l : m_sum)
        l->clear();
    Funds::DailyQuery q;
    q.from = m_date[0]->Text();
    q.to = m_date[1]->Text();
    q.site = hcmbBPlace()->ListIndex() > 0 ? int(VbVal(hcmbBPlace()->Text2())) : 0;
    q.withVat = m_chkAddVat->isChecked();
    q.ownOnly = m_ownOnly;
    q.user = modMain::CurUserCode;
    m_sheet = Funds::Daily(q);
    // Drawing is held back while the four lists are filled and has to be switched on again for
    // each of them before the messages below appear.
    for (fpSpread* sp : m_sp)
        sp->SetReDraw(false);
    fillCust(m_sp[0], m_sheet.buy);
    fillCust(m_sp[1], m_sheet.sale);
    fillBook(m_sp[2], m_sheet.income);
    fillBook(m_sp[3], m_sheet.outlay);
    for (fpSpread* sp : m_sp)
        sp->SetReDraw(true);
    for (int kind : m_sheet.unknownKinds)
        modMsgBox::MsgWarn(QStringLiteral("알수없는 결제구분: ") + QString::number(kind));
    // The figures carry the same numbers as the labels, so the screen order plays no part here.
    for (int i = 0; i < 12; ++i)
        m_sum[i]->setText(figureText(m_sheet.fig[size_t(i)]));
    // The figures are stored under the last day of the period: a query from the 1st to the 10th is
    // filed under the 10th.
    Funds::StoreDailySum(q.to, m_sheet.fig);
    // Counts the records of the four lists without their total rows, so a period without business
    // reports 0.
    const int rows = int(m_sheet.buy.size() + m_sheet.sale.size() + m_sheet.income.size() + m_sheet.outlay.size());
    return {m_sheet.ok, rows};
}

void FrmRPT_dailysum::OpenRow(int row)
{
    OpenVoucher(0, m_sp[0]->GetText(cCode, row), m_sp[0]->GetText(cName, row), m_date[0]->Text(), QString(), this);
}

void FrmRPT_dailysum::Form_KeyDown(int* key, int shift)
{
    // F3 without a modifier goes to the start date. The key is set to 0 and the frame is not
    // called, so nothing the frame does with F3 runs; other keys are passed on.
    if (shift == 0 && *key == 114) {  // F3
        *key = 0;
        m_date[0]->setFocus();
        return;
    }
    ReportFrame::Form_KeyDown(key, shift);
}

void FrmRPT_dailysum::Form_Unload(int* cancel)
{
    ReportFrame::Form_Unload(cancel);
    // The report connection may never have been made or may be closed already, so both are
    // checked, the pointer first, before the table is cleared.
    if (modReport::g_oRptConn && modReport::g_oRptConn->State() == AdoConnection::StateOpen)
        modReport::ClearTable(QStringLiteral("dailysum"));
}

void FrmRPT_dailysum::showSetup(bool on)
{
    m_fraSetup->setVisible(on);
    if (on)
        m_fraSetup->raise();
}

// The frame is set up with the site box only and has no period boxes, so the two dates of this
// window are handed to it here.
std::optional<QString> FrmRPT_dailysum::PeriodStart() const { return m_date[0]->Text(); }
QString FrmRPT_dailysum::PeriodEnd() const { return m_date[1]->Text(); }

QString FrmRPT_dailysum::PrintCentre() const
{
    const QString a = m_date[0]->Text(), b = m_date[1]->Text();
    return a == b ? QStringLiteral("( 일자: ") + a + QStringLiteral(" )") : QStringLiteral("( 일자: ") + a + QStringLiteral(" ~ ") + b + QStringLiteral(" )");
}

QString FrmRPT_dailysum::SummaryText() const
{
    const QString gap(15, QLatin1Char(' '));
    // Takes the text from the labels, so the printout shows the figures exactly as on screen;
    // before the first query they are empty.
    auto p = [this](int n) { return modString::LPad(m_sum[n]->text(), 15); };
    auto line = [&](const char* a, int n) {
        const QString s = QString::fromUtf8(a);
        return QStringLiteral("당일") + s + QStringLiteral(": ") + p(n) + gap + QStringLiteral("전일") + s + QStringLiteral(": ") + p(n + 1) + gap +
               QStringLiteral("총 ") + s + QStringLiteral(": ") + p(n + 2) + QStringLiteral("\r\n");
    };
    // Each number is the first of three neighbouring figures: the day, the day before and the
    // total. Cash thus uses 6, 7 and 8, payables 0, 1 and 2.
    return line("현금", 6) + line("통장", 9) + line("미불", 0) + line("미수", 3);
}

void FrmRPT_dailysum::BuildPrintGrid()
{
    fpSpread* pr = m_spPrint;
    pr->SetMaxRows(0);
    int row = 0;
    // Formats columns 1 to 8 of one row as a block. Block mode has to be switched off at the end,
    // since the code that follows addresses single cells again.
    auto heading = [pr](int r) {
        pr->SetBlockMode(true);
        pr->SetCol(1);
        pr->SetCol2(8);
        pr->SetRow(r);
        pr->SetRow2(r);
        pr->SetCellType(fpSpread::CT_StaticText);
        pr->SetTypeHAlign(2);  // centred
        pr->SetFontBold(true);
        pr->SetBackColor(kHeadGrey);
        pr->SetBlockMode(false);
    };
    // Picks eight of the thirteen columns for the eight of the print grid; separator, offset, both
    // hidden sums and the code are not printed.
    static const int custCols[8] = {cName, cAmount, cDC, cCash, cBank, cCard, cNote, cPaid};
    for (int side = 0; side < 2; ++side) {
        fpSpread* src = m_sp[side];
        // Room for the rows of the list, its total row included, and one for the heading: three
        // suppliers and a total need 5 rows.
        pr->SetMaxRows(pr->MaxRows() + src->MaxRows() + 1);
        ++row;
        heading(row);
        for (int k = 0; k < 8; ++k)
            pr->SetText(k + 1, row, src->GetText(custCols[k], 0));
        for (int r = 1; r <= src->MaxRows(); ++r) {
            ++row;
            // Copies the text as displayed, so the paid sums arrive as finished numbers; the
            // formulas would point at other columns in this grid.
            for (int k = 0; k < 8; ++k)
                pr->SetText(k + 1, row, src->FormattedText(custCols[k], r));
        }
    }
    for (int side = 2; side < 4; ++side) {
        fpSpread* src = m_sp[side];
        pr->SetMaxRows(pr->MaxRows() + src->MaxRows() + 1);
        ++row;
        heading(row);
        pr->SetText(1, row, src->GetText(bName, 0));
        for (int k = 0; k < 4; ++k)
            pr->SetText(4 + k, row, src->GetText(bCash + k, 0));
        for (int r = 1; r <= src->MaxRows(); ++r) {
            ++row;
            // A book list has five columns against eight here. The name spans columns 1 to 3, the
            // four amounts go to 4 to 7, and column 8 stays blank.
            pr->AddCellSpan(1, row, 3, 1);
            pr->SetText(1, row, src->GetText(bName, r));
            for (int k = 0; k < 4; ++k)
                pr->SetText(4 + k, row, src->FormattedText(bCash + k, r));
        }
    }
    // Two more rows: a grey band across all columns, then one merged cell with the summary.
    pr->SetMaxRows(pr->MaxRows() + 2);
    ++row;
    pr->SetCol(-1);
    pr->SetRow(row);
    pr->SetBackColor(kHeadGrey);
    ++row;
    pr->SetCol(1);
    pr->SetRow(row);
    pr->SetCellType(fpSpread::CT_Edit);
    pr->SetTypeEditMultiLine(true);
    pr->AddCellSpan(1, row, 8, 1);
    const QString text = SummaryText();
    pr->SetText(1, row, text);
    // The height is set from the line breaks: four lines, each ending in one, give 12 x 4.5 = 54.
    pr->SetRowHeight(row, 12.0 * (text.count(QStringLiteral("\r\n")) + 0.5));
}

void FrmRPT_dailysum::print()
{
    if (m_fraSetup->isVisible())
        m_btnSetup->setChecked(false);
    BuildPrintGrid();
    if (GridPreview)
        GridPreview->SpreadPreview(m_spPrint, Name(), QStringLiteral("일 계 표"), modMain::CurSiteName, PrintCentre(), 1, 0.2, 0.1, 0.5,
                                   0.5, true, 1, QString(), false, 16);
    // The set-up frame shows this same grid, so its rows are removed after the preview and only
    // the columns for setting widths remain.
    m_spPrint->SetMaxRows(0);
}

void FrmRPT_dailysum::exportAll()
{
    if (modMsgBox::MsgYesNo(QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?"), QString(), true) != modMsgBox::AnsYes)
        return;
    // Has to be a named object outside the loop: it lives until the method returns and so spans
    // all four exports.
    const modExcel_sp::NoticeBatch oneNotice;
    for (int i = 0; i < 4; ++i) {
        modExcel_sp::ExportToExcelFile(m_sp[i], QStringLiteral("Sheet1"), true, true, false, true, true);
        // Waits after each file, the last included, on the calling thread, so the window does not
        // respond for at least four seconds in all.
        QThread::msleep(1000);
    }
}
