/*
 * Lists the site's purchase or sales orders and runs the batch work on them: opening, accepting,
 * completing and printing order sheets. Describe hands the frame the columns, the SQL and the
 * totals; the buttons then work from the filled grid, taking order numbers through GetOrdNo so
 * that subtotal rows drop out. Accepting and completing write to the database and then call
 * Refresh_Sheet, since the grid is not updated in place. Order sheets go through OrderSheet::Print
 * or, with the prescription layout, through a hidden template grid that InitPrintForm has to build
 * before BuildPrescription copies it.
 */
#include "orderrpt/FrmRPT_ordlist.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/db/modMain_sel.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "orderrpt/OrderCompletion.h"
#include "orderrpt/OrderSheet.h"
#include "orders/FrmSlip_ord.h"
#include "ui/controls/ucFindBox.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/WindowStarts.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/WindowInit.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"
#include "ui/grid/modBasic.h"
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

namespace {
const long kBlue = 0xFA5000;  // RGB(0, 80, 250) as 0x00BBGGRR

FrameSetup setup()
{
    FrameSetup s = OrderListFrame::Setup(QStringLiteral("FrmRPT_ordlist"), QStringLiteral("주문처별 주문현황"));
    // Both modes share one title here; ModeChanged adds the purchase or sales suffix to the
    // caption.
    s.titleBuy = s.titleSale;
    return s;
}


QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without this, Enter could press the button when the form is shown as a dialog.
    b->setAutoDefault(false);
    return b;
}

// The index is ordstate, 0 to 4. A code outside that range gives an empty text, because
// QStringList::value returns a default for a bad index.
QString stateName(int s)
{
    static const QStringList names{QStringLiteral("작성"), QStringLiteral("신청"), QStringLiteral("접수"),
                                   QStringLiteral("배송"), QStringLiteral("도착")};
    return names.value(s);
}
}

FrmRPT_ordlist::FrmRPT_ordlist(QWidget* parent) : OrderListFrame(setup(), parent)
{
    setObjectName(QStringLiteral("FrmRPT_ordlist"));
    // Has to come before m_btnPrint2 is used below; the F7 handling in OrderListFrame clicks the
    // same button.
    SetPrint2(button(this, "btnPrint2", QStringLiteral("주문서F7")));
    m_btnBatchRcpt = button(this, "btnBatchRcpt", QStringLiteral("일괄접수"));
    m_btnBatchSale = button(this, "btnBatchSale", QStringLiteral("일괄완납"));
    AddExtra(m_btnPrint2);
    AddExtra(m_btnBatchRcpt);
    AddExtra(m_btnBatchSale);
    // A child of the form, so Qt deletes it with the form. It stays hidden because it serves as
    // the page source of the preview.
    m_spPrintForm = new fpSpread(this);
    m_spPrintForm->setObjectName(QStringLiteral("spPrintForm"));
    m_spPrintForm->hide();
    connect(m_btnBatchRcpt, &QPushButton::clicked, this, Slot("btnBatchRcpt_Click", [this] { btnBatchRcpt_Click(); }));
    connect(m_btnBatchSale, &QPushButton::clicked, this, Slot("btnBatchSale_Click", [this] { btnBatchSale_Click(); }));
    connect(m_btnPrint2, &QPushButton::clicked, this, Slot("btnPrint2_Click", [this] { btnPrint2_Click(); }));
}

void FrmRPT_ordlist::Form_Load()
{
    ReportFrame::Form_Load();
    // Setting the combos from code does not start a query, as the frame listens to activated,
    // which Qt sends for user choices. The first query comes from the frame's first showEvent.
    m_cboField[0]->setCurrentIndex(0);
    // Index 2 is the filter Describe turns into ordstate < 2, so the list opens with the orders
    // that still wait for acceptance.
    m_cboField[1]->setCurrentIndex(2);
    m_cboDateType->setCurrentIndex(0);
    fbCust()->SetFilterVal(QStringLiteral("0"));
    // The statement in Describe reads custCode and not the multiple selection, so a second chosen
    // customer would have no effect.
    fbCust()->SetUseMultiSelect(false);
    m_autoBuy = int(CommonOptions::Number(CommonOptions::OrderBuyAuto));
    // The workstation's order sheet layout: 1 the prescription sheets.
    m_prescription = VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("주문서_처방양식"),
                                                  QStringLiteral("0"))) == 1;
    InitPrintForm();
}

namespace {
// Merges the cells of one eight-row block that starts after row base: base 0 is the template, base
// 8 covers rows 9 to 16. Row 6 merges columns 2 to 5 and leaves 6 to 8 free for three labels of
// their own.
void spanBlock(fpSpread* sp, int base)
{
    sp->AddCellSpan(2, base + 1, 7, 1);
    sp->AddCellSpan(2, base + 2, 7, 1);
    sp->AddCellSpan(2, base + 6, 4, 1);
    sp->AddCellSpan(1, base + 8, 8, 1);
}
}

// Rows 1 to 8 are the template of one order line: customer, date and product, the headings, R, L,
// the remark, a row for the values under the remark's labels, and the dashed line.
// BuildPrescription copies these texts, so a change of row here also has to be made in spanBlock
// and DispData.
void FrmRPT_ordlist::InitPrintForm()
{
    fpSpread* sp = m_spPrintForm;
    sp->SetMaxCols(8);
    sp->SetMaxRows(8);
    sp->SetColWidth(0, 3);
    sp->SetColWidth(1, 8.25);
    for (int c = 2; c <= 8; ++c)
        sp->SetColWidth(c, 10);
    const QStringList heads{QStringLiteral("상  호"), QStringLiteral("주문일자"), QStringLiteral("도수"), QStringLiteral("R"),
                            QStringLiteral("L"), QStringLiteral("비고"), QString(), QString(87, QLatin1Char('-'))};
    for (int r = 1; r <= 8; ++r)
        sp->SetText(1, r, heads[r - 1]);
    const QStringList eye{QStringLiteral("sph"), QStringLiteral("cyl"), QStringLiteral("axis"), QStringLiteral("add"),
                          QStringLiteral("prism"), QStringLiteral("Rx"), QStringLiteral("prs")};
    for (int c = 2; c <= 8; ++c)
        sp->SetText(c, 3, eye[c - 2]);
    sp->SetRowHeadersShow(false);
    sp->SetColHeadersShow(false);
    // The customer, the date with the product, the remark and the dashed line run over their rows.
    spanBlock(sp, 0);
    sp->SetText(6, 6, QStringLiteral("m/m"));
    sp->SetText(7, 6, QStringLiteral("curve"));
    sp->SetText(8, 6, QStringLiteral("inside"));
    // The template rows stay in the grid as the copy source but must not print; BuildPrescription
    // shows the rows of each copy again.
    for (int r = 1; r <= 8; ++r) {
        sp->SetRow(r);
        sp->SetRowHidden(true);
    }
}

// Spreads a remark of up to 18 parts separated by semicolons: part 1 is the remark text, the next
// seven go to the R row, seven more to the L row and the last three under m/m, curve and inside.
// For the first block d is 11, so these land in rows 14, 12, 13 and 15.
void FrmRPT_ordlist::DispData(int d, const QString& remark)
{
    if (remark.isEmpty())
        return;
    fpSpread* sp = m_spPrintForm;
    const QStringList f = remark.split(QLatin1Char(';'));
    sp->SetText(2, d + 3, f[0]);
    // Shared by the three fill calls, so each goes on where the one before stopped; their order is
    // the order of the parts. A short remark leaves the remaining cells as copied from the
    // template, and surplus parts are dropped.
    int k = 1;
    auto fill = [&](int row, int from) {
        for (int c = from; c <= sp->MaxCols() && k < f.size(); ++c)
            sp->SetText(c, row, f[k++]);
    };
    fill(d + 1, 2);
    fill(d + 2, 2);
    fill(d + 4, 6);
}

void FrmRPT_ordlist::PrintOrdSheetGrid()
{
    BuildPrescription();
    if (GridPreview)
        GridPreview->SpreadPreview(m_spPrintForm, Name(), QString(), QString(), QString(), 1, 0.6, 0.3, 0.1, 0.3, true, 0,
                                   QString(), false, 16);
    modMain_sel::WriteExportLog(this, 0);
}

// Reads the orders from the list grid and their lines through OrderSheet::ReadLines, and appends
// one block per line. Two orders with two and one lines give three blocks.
int FrmRPT_ordlist::BuildPrescription()
{
    fpSpread* sp = m_spPrintForm;
    fpSpread* list = spList();
    // Cuts the grid back to the template, so blocks of an earlier run are not printed again.
    sp->SetMaxRows(8);
    int k = 0;
    for (int r = 1; r <= list->MaxRows(); ++r) {
        const long ordno = GetOrdNo(r);
        if (ordno <= 0)
            continue;
        for (const OrderSheet::Line& l : OrderSheet::ReadLines(ordno)) {
            ++k;
            // k counts from 1 because block 0 is the template: the first line gets rows 9 to 16,
            // the second rows 17 to 24.
            const int base = 8 * k;
            sp->SetMaxRows(base + 8);
            for (int t = 1; t <= 8; ++t) {
                // Copies the fixed texts of the template first; the order's own values are written
                // over them afterwards.
                for (int c = 1; c <= sp->MaxCols(); ++c)
                    sp->SetText(c, base + t, sp->GetText(c, t));
                sp->SetRow(base + t);
                sp->SetRowHidden(false);
            }
            // Copying text does not carry the merged cells over, so they are set for each block.
            spanBlock(sp, base);
            const int R = base + 1;
            sp->SetText(2, R, QStringLiteral("  ") + list->GetText(CName, r));
            sp->SetText(2, R + 1, QStringLiteral("  ") + list->GetText(Date, r) + QStringLiteral("    상품명: ") +
                                      modBasic::MakeNameNorm(l.pname, l.pnorm));
            // R + 2 is the third row of the block, the heading row from which DispData counts.
            DispData(R + 2, l.bigo);
        }
    }
    if (k > 0)
        sp->SetMaxRows(sp->MaxRows() - 1);  // the dashed line of the last block
    return k;
}

void FrmRPT_ordlist::ModeChanged()
{
    SetCaption(QStringLiteral("주문처별 주문현황") + (BusiMode() == 0 ? QStringLiteral("(발주)") : QStringLiteral("(수주)")));
    if (BusiMode() == 0)
        modMain::SetFormModeColor(this, modMain::ColBuyMode);
}

// Takes the columns from Describe, so the designed sheet and the filled fields follow one
// definition.
void FrmRPT_ordlist::InitSheet() { SaleRpt::Design(spList(), Describe().columns, false); }

SaleRpt::ListReport FrmRPT_ordlist::Describe() const
{
    using SaleRpt::Cell;
    SaleRpt::ListReport r;
    // The order has to match enum Col, which counts from 1: the first entry is Date and the
    // twelfth is CCode. The last two are hidden and carry codes for the program, such as the state
    // that ProcBatchRcpt tests.
    r.columns = {{QStringLiteral("주문일자"), 9, Cell::Text, false, 1},
                 {QStringLiteral("주문번호"), 8},
                 {QStringLiteral("유형"), 4},
                 {QStringLiteral("상태"), 4},
                 {QStringLiteral("납품예정일"), 9},
                 {QStringLiteral("거래처명"), 17.75},
                 {QStringLiteral("건수"), 4.5, Cell::Whole},
                 {QStringLiteral("금액"), 12, Cell::Amount},
                 {QStringLiteral("주문메모"), 7.12},
                 {QStringLiteral("미납"), 4, Cell::Whole},
                 {QStringLiteral("상태코드"), 4, Cell::Text, true},
                 {QStringLiteral("거래처코드"), 8, Cell::Text, true}};
    // The choices are read now and captured by value, so the statement does not depend on what the
    // combos show when it is run.
    const int mode = BusiMode();
    const int dateType = m_cboDateType->currentIndex();
    const int route = m_cboField[0]->currentIndex();
    const int state = m_cboField[1]->currentIndex();
    r.statement = [mode, dateType, route, state](const SaleRpt::Filter& f, SqlValues& v) {
        // One of two fixed names, so it can be joined into the SQL; the values themselves go
        // through placeholders.
        const QString col = dateType == 1 ? QStringLiteral("m.deldate") : QStringLiteral("m.orddate");
        // The parentseq test keeps the ordered lines and leaves out the child lines that record
        // later deliveries, which would otherwise raise the count. An order of three lines with
        // one undelivered gives cnt 3 and sumwcnt 1. Orders without a delivery date are listed
        // whatever the period, and the left join keeps an order whose customer row is gone.
        QString sql = QStringLiteral(
            "SELECT m.orddate, m.ordno, m.route, m.ordstate, m.deldate, m.ccode, m.bigo, c.compname, "
            "SUM(d.ordqnt * d.price) AS sumamt, COUNT(*) AS cnt, SUM(CASE WHEN d.deltype = 0 THEN 1 ELSE 0 END) AS sumwcnt "
            "FROM ordbook_m m JOIN ordbook_d d ON d.ordno = m.ordno LEFT JOIN customer c ON c.code = m.ccode "
            "WHERE m.ocode = ? AND m.part = ? AND (d.parentseq = 0 OR d.parentseq = d.seq) AND (m.deldate = '' OR ") +
            col + QStringLiteral(" BETWEEN ? AND ?)");
        // The values must follow the order of the question marks, so every condition added below
        // pushes its value as it appends its text.
        v = {int(modMain::CurSiteCode), mode, f.from, f.to};
        if (!f.custCode.isEmpty()) {
            sql += QStringLiteral(" AND m.ccode = ?");
            v.push_back(f.custCode);
        }
        sql += RouteCondition(route, v);
        // Choice 2 takes in drafted as well as requested orders, states 0 and 1. The other choices
        // match one state, the index less one: choice 4 gives ordstate = 3.
        if (state == 2) {
            sql += QStringLiteral(" AND m.ordstate < 2");
        } else if (state > 0) {
            sql += QStringLiteral(" AND m.ordstate = ?");
            v.push_back(state - 1);
        }
        sql += QStringLiteral(" GROUP BY m.orddate, m.ordno, m.route, m.ordstate, m.deldate, m.ccode, c.compname, m.bigo "
                              "ORDER BY m.orddate, c.compname, m.ordno");
        return sql;
    };
    r.gatypeField.clear();
    r.returnsSign = false;
    r.places = {{Date, "orddate"}, {OrdNo, "ordno"}, {CName, "compname"}, {Cnt, "cnt"}, {Amount, "sumamt"},
                {Memo, "bigo"}, {Open, "sumwcnt"}, {StateCode, "ordstate"}, {CCode, "ccode"}};
    // Fills the three columns that places leaves out, because their text is derived and not copied
    // from a field.
    r.rowExtra = [](fpSpread* sp, int row, const SqlRow& rec, double) {
        sp->SetText(Route, row, rec.Int(QStringLiteral("route")) == 0 ? QStringLiteral("OFF") : QStringLiteral("ON"));
        const int st = rec.Int(QStringLiteral("ordstate"));
        sp->SetText(State, row, stateName(st));
        // Every state short of the last one, 4, is shown in blue.
        if (st != 4) {
            sp->SetCol(State);
            sp->SetRow(row);
            sp->SetForeColor(kBlue);
        }
        const QString del = rec.Text(QStringLiteral("deldate"));
        sp->SetText(DelDate, row, del.isEmpty() ? QStringLiteral("보관중") : del);
    };
    // btnBatchSale_Click reads the sum of Open from the last row, so it depends on this total.
    r.totals = {true, Date, {Cnt, Amount, Open}};
    r.subtotals.when = SaleRpt::Subtotals::Always;
    // The subtotals break on the date, which works because the statement sorts by orddate first.
    r.subtotals.keyCol = Date;
    r.subtotals.labelCol = OrdNo;
    r.cursorCol = CName;
    return r;
}

QString FrmRPT_ordlist::PrintCentre() const { return CentreWith(QStringLiteral("거래처")); }

long FrmRPT_ordlist::GetOrdNo(int row) const
{
    fpSpread* sp = spList();
    if (sp->MaxRows() == 0 || row < 1 || row > sp->MaxRows())
        return 0;
    // Tested before the number is read: a subtotal row carries its label in the OrdNo column, and
    // digits in it could pass for an order number.
    if (!sp->RowTag(row).isEmpty())
        return 0;
    return long(VbVal(sp->GetText(OrdNo, row)));
}

// Rows without an order are ignored. The right asked for depends on the mode, since purchase and
// sales orders have separate permissions.
void FrmRPT_ordlist::OpenRow(int row)
{
    const long ordno = GetOrdNo(row);
    if (ordno <= 0)
        return;
    const bool buy = BusiMode() == 0;
    if (!modMain_SQL::PassAuthority(buy ? QStringLiteral("FrmSlip_ord_B") : QStringLiteral("FrmSlip_ord_S"),
                                    buy ? QStringLiteral("발주관리") : QStringLiteral("수주관리"), 1))
        return;
    // An order form still open may stand in the other mode; it is closed so that the next one
    // starts with the mode of this list.
    if (TaskForm* old = FormRegistry::Find(QString::fromLatin1(kSlipOrd.name)))
        old->Unload();
    if (auto* f = qobject_cast<FrmSlip_ord*>(FormRegistry::OpenWithInit(kSlipOrd, ModeStart{BusiMode()}))) {
        modFrmCtrl::FormFocus(f);
        f->DispData(ordno);
    }
}

// Moves the listed orders in state 0 or 1 to accepted, state 2. With ask false the question is
// skipped, as btnPrint2_Click has already put it.
void FrmRPT_ordlist::ProcBatchRcpt(bool ask)
{
    fpSpread* sp = spList();
    const int n = sp->MaxRows();
    std::vector<long> orders;
    for (int r = 1; r <= n; ++r) {
        // The hidden code column is read because the visible State column holds a display text.
        const int st = int(VbVal(sp->GetText(StateCode, r)));
        if (GetOrdNo(r) > 0 && (st == 0 || st == 1))
            orders.push_back(GetOrdNo(r));
    }
    if (orders.empty()) {
        modMsgBox::MsgInfo(QStringLiteral("접수처리할 자료가 없습니다.\r\n상태가 [작성/신청]인 경우만 접수처리 가능합니다."));
        return;
    }
    if (ask && modMsgBox::MsgYesNo(QStringLiteral("정말로 일괄접수 처리를 하시겠습니까?"), QString(), false) != modMsgBox::AnsYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (long o : orders) {
        // Only what is still drafted or requested: another workstation may have moved it on.
        modMySQL_Func::Execute(QStringLiteral("UPDATE ordbook_m SET ordstate = 2 WHERE ordno = ? AND ordstate < 2"), {o});
    }
    QApplication::restoreOverrideCursor();
    modMsgBox::MsgInfo(QStringLiteral("일괄접수처리가 완료되었습니다."));
    // With the filter on choice 2 the accepted orders disappear from the list here, as their state
    // is now 2.
    Refresh_Sheet();
}

// Completes the listed orders one by one through OrderCompletion::Complete, each in its own
// transaction. Orders completed before a stop therefore stay completed.
void FrmRPT_ordlist::btnBatchSale_Click()
{
    fpSpread* sp = spList();
    const int rows = sp->MaxRows();
    // The last row is the grand total, so this is the number of open lines in the whole list; an
    // empty grid counts as 0.
    const int open = rows > 0 ? int(VbVal(sp->GetText(Open, rows))) : 0;
    if (open < 1) {
        modMsgBox::MsgInfo(QStringLiteral("주문내역중 미납인 자료가 없습니다."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("미납상태인 모든 내역을 한꺼번에 완납처리(매입/매출로 넘김) 하시겠습니까?")) != modMsgBox::AnsYes)
        return;
    // The progress runs in order lines, not in orders: two orders with three and one open lines
    // give a length of 4.
    FrmProgress::SetFormMode(QStringLiteral("일괄완납 처리중..."), open);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OrderCompletion::Options o;
    o.busiMode = BusiMode();
    o.autoBuy = m_autoBuy == 1;
    // Taken once before the loop, so a run that passes midnight still gives all its orders one
    // date.
    const QString date = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    // Stops before the total row; GetOrdNo sorts out the subtotal rows in between.
    for (int r = 1; r < rows; ++r) {
        const long ordno = GetOrdNo(r);
        if (ordno <= 0)
            continue;
        const OrderCompletion::Outcome out = OrderCompletion::Complete(ordno, o, date);
        if (out.told)
            break;
        // An order that wrote nothing still moves the bar by one step.
        for (int i = 0; i < std::max(1, out.written); ++i)
            FrmProgress::ProgInc();
    }
    QApplication::restoreOverrideCursor();
    FrmProgress::Unload();
    Refresh_Sheet();
}

void FrmRPT_ordlist::btnPrint2_Click()
{
    fpSpread* sp = spList();
    // An order brings a subtotal and a total row with it, so a grid of one row has nothing to
    // print.
    if (sp->MaxRows() <= 1) {
        modMsgBox::MsgInfo(QStringLiteral("발행할 자료가 없습니다."));
        return;
    }
    // The prescription layout opens a preview, so the question before printing is put for the
    // plain sheets alone.
    if (m_prescription) {
        PrintOrdSheetGrid();
    } else {
        if (modMsgBox::MsgYesNo(QStringLiteral("정말로 주문서를 발행하시겠습니까?")) != modMsgBox::AnsYes)
            return;
        printSheets();
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("주문서 인쇄가 완료되었습니다. 일괄접수를 하시겠습니까?")) == modMsgBox::AnsYes)
        ProcBatchRcpt(false);
}

// Gathers the heads from the grid and the lines through ReadLines, then passes all orders to one
// Print call.
void FrmRPT_ordlist::printSheets()
{
    fpSpread* sp = spList();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<OrderSheet::Order> orders;
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        const long ordno = GetOrdNo(r);
        if (ordno <= 0)
            continue;
        OrderSheet::Order o;
        o.ordno = ordno;
        o.orddate = sp->GetText(Date, r);
        o.cname = sp->GetText(CName, r);
        o.amount = VbVal(sp->GetText(Amount, r));
        o.lines = OrderSheet::ReadLines(ordno);
        orders.push_back(o);
    }
    OrderSheet::Print(orders);
    QApplication::restoreOverrideCursor();
}

