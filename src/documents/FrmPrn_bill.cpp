/*
 * Gathers a period's billing data through BillingData::CreateReport, shows one summed row per
 * customer, and prints statements through a report template fed from the same work database.
 * RefreshList has to come first: it has billlist and tmp_customer filled and rebuilds the grid
 * from them. Ticking then goes through markChanged, which keeps the counter, the row colour and
 * tmp_customer.sel in step. btnPrint_Click relies on that state, since it hands the report a
 * database file and not the ticked rows. Form_Unload empties both work tables again.
 */
#include "documents/FrmPrn_bill.h"

#include "core/db/modMain_sel.h"
#include "documents/CheckMarks.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "documents/BillingData.h"
#include "print/FrmPrn_CRPTmargin.h"
#include "print/RptFormula.h"
#include "print/RptReport.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Names the print settings of this window. The margin dialog and LoadCRPTSetting must get the same
// key, or what is set in the dialog would not reach the report.
const QString kKey = QStringLiteral("FrmPrn_bill");
// Stands for a missing setting: Form_Load passes it to cfg as the default, and getting it back
// means that no text was saved, so kSampleMent is shown.
const QString kNotSet = QStringLiteral("미설정");
const QString kSampleMent = QStringLiteral("xx은행 000-00-000000 예금주: 홍길동  송금 부탁드립니다.");

QString cfg(const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), key, def);
}
void saveCfg(const QString& key, const QString& v)
{
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), key, v);
}
// Turns "2026-03-01" into "2026년 03월 01일". Text that is not a yyyy-MM-dd date makes an invalid
// QDate and so gives an empty string.
QString longDate(const QString& d)
{
    return QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("yyyy년 MM월 dd일"));
}
}

// Creates the controls and wires their signals; values, grid columns and saved settings follow in
// Form_Load. m_loading starts true, so a toggle before the end of Form_Load neither saves nor
// queries.
FrmPrn_bill::FrmPrn_bill(QWidget* parent)
    : TaskForm(QStringLiteral("FrmPrn_bill"), Kind::Task, parent), m_date(new HCTerm(this)), m_cust(new ucFindBox(this)),
      m_allSel(new QCheckBox(QStringLiteral("전체선택(&A)"), this)),
      m_daily(new QCheckBox(QStringLiteral("출력시 일별집계"), this)),
      m_draftOnly(new QCheckBox(QStringLiteral("거래명세표 발행분만"), this)),
      m_prnPrice(new QCheckBox(QStringLiteral("단위, 단가인쇄"), this)), m_ment(new QLineEdit(this)),
      m_query(new QPushButton(QStringLiteral("조회 F5"), this)), m_print(new QPushButton(QStringLiteral("발행 F7"), this)),
      m_excel(new QPushButton(QStringLiteral("엑셀 F8"), this)), m_close(new QPushButton(QStringLiteral("닫기 &C"), this)),
      m_list(new fpSpread(this)), m_report(std::make_unique<RptReport>())
{
    SetCaption(QStringLiteral("청구서 발행"));
    m_date->setObjectName(QStringLiteral("hmDate"));
    m_cust->setObjectName(QStringLiteral("fbCust"));
    m_allSel->setObjectName(QStringLiteral("chkAllSel"));
    m_daily->setObjectName(QStringLiteral("chkDailySum"));
    m_draftOnly->setObjectName(QStringLiteral("chkDraftOnly"));
    m_prnPrice->setObjectName(QStringLiteral("chkPrnPrice"));
    m_ment->setObjectName(QStringLiteral("txtMent"));
    m_query->setObjectName(QStringLiteral("btnQuery"));
    m_print->setObjectName(QStringLiteral("btnPrint"));
    m_excel->setObjectName(QStringLiteral("btnExcel"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_list->setObjectName(QStringLiteral("spList"));
    m_print->setToolTip(QStringLiteral("Ctrl + 클릭: 여백설정/프린터선택"));
    for (QPushButton* b : {m_query, m_print, m_excel, m_close})
        b->setAutoDefault(false);

    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    auto* row1 = new QHBoxLayout;
    row1->addWidget(new QLabel(QStringLiteral("기간:"), top));
    m_date->setMinimumWidth(270);
    row1->addWidget(m_date);
    row1->addWidget(new QLabel(QStringLiteral("거래처:"), top));
    row1->addWidget(m_cust, 1);
    row1->addWidget(m_query);
    row1->addWidget(m_print);
    row1->addWidget(m_excel);
    row1->addWidget(m_close);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(m_allSel);
    row2->addWidget(m_daily);
    row2->addWidget(m_draftOnly);
    row2->addWidget(m_prnPrice);
    row2->addWidget(m_ment, 1);
    auto* topLay = new QVBoxLayout(top);
    topLay->setContentsMargins(4, 2, 4, 2);
    topLay->addLayout(row1);
    topLay->addLayout(row2);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    lay->addWidget(top);
    lay->addWidget(m_list, 1);

    connect(m_query, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] {
        RefreshList();
        if (m_list->MaxRows() > 0)
            m_list->setFocus();
    }));
    connect(m_print, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_excel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_close, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_allSel, &QCheckBox::toggled, this, Slot("chkAllSel_Click", [this](bool on) { SetAllMarks(on); }));
    // Ties a check box to its setting. The two options that change what CreateReport writes also
    // rebuild the list; the price option just picks the template at print time, so the marks can
    // stay.
    auto option = [this](QCheckBox* box, const char* key, bool requery) {
        connect(box, &QCheckBox::toggled, this, Slot("chkOption_Click", [this, key, requery](bool on) {
            if (m_loading || !isVisible())
                return;
            saveCfg(QString::fromUtf8(key), on ? QStringLiteral("1") : QStringLiteral("0"));
            if (requery)
                RefreshList();
        }));
    };
    option(m_draftOnly, "청구서_명세표발행분", true);
    option(m_daily, "청구서_일별집계", true);
    option(m_prnPrice, "청구서_단가인쇄", false);
    connect(m_ment, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loading && isVisible())
            saveCfg(QStringLiteral("청구서_멘트"), t);
    });
    m_print->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    // A click has already changed the tick cell, so the new state is read back and just the
    // follow-up work runs; SetMark would find no difference and return.
    connect(m_list, &fpSpread::ButtonClicked, this, [this](int col, int row, int) {
        if (col == cMark && markable(row))
            markChanged(row, IsMarked(row));
    });
    connect(m_list, &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int col, int row) {
        if (col != cMark)
            toggle(row);
    }));
    // Space and Return toggle the row from the other columns; in the tick column the key is left
    // to the check box itself, or the row would be switched twice.
    connect(m_list, &fpSpread::KeyDown, this, Slot("spList_KeyDown", [this](int* key, int) {
        if ((*key == VbKeys::Space || *key == VbKeys::Return) && m_list->ActiveCol() != cMark) {
            toggle(m_list->ActiveRow());
            *key = 0;
        }
    }));
    // The grand total is an ordinary last row of the grid, so it is cut before a sort and put back
    // after it; otherwise it would be sorted in among the customers.
    connect(m_list, &fpSpread::BeforeUserSort, this, [this](int, bool*) {
        if (m_list->MaxRows() > 0)
            modSpread60::CutLastRow(m_list);
    });
    connect(m_list, &fpSpread::AfterUserSort, this, [this](int) {
        if (m_list->MaxRows() > 0) {
            modSpread60::RestoreLastRow(m_list);
            ShowTotals();
        }
    });
    connect(m_list, &fpSpread::ColWidthChange, this, [this](int c1, int c2) {
        for (int c = c1; c <= c2; ++c)
            modFormIni::SaveColWidthIni(this, m_list, c);
    });
    connect(m_list, &fpSpread::RightClick, this, [this](int, int, int, int, int) {
        modSpread60::ShowSpreadMenu(this, m_list, false, {}, false, true);
    });
    m_built = true;
}

// Defined here because the unique_ptr needs the complete RptReport to delete it, and the header
// only declares that class.
FrmPrn_bill::~FrmPrn_bill() = default;

void FrmPrn_bill::Form_Load()
{
    m_loading = true;
    double left = 0;
    // Form positions are in twips, 15 to a pixel. A main window 1920 pixels wide gives 28800, so
    // left is (28800 - 13500) / 2 = 7650; one narrower than the form gives 0.
    if (QWidget* main = FormRegistry::MainWindow())
        left = std::max(0.0, (main->width() * 15.0 - 13500) / 2);
    Move(left, 0, 13500, 9195);
    modMain::InitFormLook(this, true);
    m_date->ThisMonth();
    m_draftOnly->setChecked(cfg(QStringLiteral("청구서_명세표발행분"), QStringLiteral("0")) == QLatin1String("1"));
    m_daily->setChecked(cfg(QStringLiteral("청구서_일별집계"), QStringLiteral("0")) == QLatin1String("1"));
    m_prnPrice->setChecked(cfg(QStringLiteral("청구서_단가인쇄"), QStringLiteral("0")) == QLatin1String("1"));
    const QString ment = cfg(QStringLiteral("청구서_멘트"), kNotSet);
    m_ment->setText(ment == kNotSet ? kSampleMent : ment);
    m_cust->SetFilterVal(QStringLiteral("1"));
    m_cust->SetText({});
    designList();
    modFormIni::LoadFormIni(this);
    // Taken after LoadFormIni, so that Form_Unload compares with the restored position and saves
    // only when the window was moved or resized since.
    m_loadRect[0] = Left();
    m_loadRect[1] = Top();
    m_loadRect[2] = Width();
    m_loadRect[3] = Height();
    // Cleared once the saved values are in the controls; from here a change by the user is saved,
    // as soon as the window is visible.
    m_loading = false;
    Show();
}

// Lays out the columns in the order of the Col enum, which the two arrays must follow. The heading
// of the tick column is "0" because it doubles as the counter of marked rows.
void FrmPrn_bill::designList()
{
    fpSpread* sp = m_list;
    sp->SetMaxCols(ColCount);
    sp->SetMaxRows(0);
    static const char* const headers[ColCount] = {"0", "코드", "거래처", "전미수", "판매금액", "D/C금액", "입금액", "미수금"};
    static const double widths[ColCount] = {3.25, 6, 33.1, 13, 13, 13, 13, 13};
    for (int c = 1; c <= ColCount; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        sp->SetColWidth(c, widths[c - 1]);
    }
    modSpread60::CheckListSpreadDesign(sp, cMark);
    sp->SetCol(cMark);
    // Row -1 addresses the whole column, so rows added later by RefreshList get the check box too.
    sp->SetRow(-1);
    sp->SetCellType(fpSpread::CT_CheckBox);
    for (int c = cPrev; c <= cBaln; ++c)
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals, true, -1, true);
}

// The work tables can only be emptied while the report connection exists, hence the test; without
// it, closing the window after a failed start of the connection would use a null pointer.
void FrmPrn_bill::Form_Unload(int*)
{
    if (modReport::g_oRptConn) {
        modReport::ClearTable(QStringLiteral("billlist"));
        modReport::ClearTable(QStringLiteral("tmp_customer"));
    }
    if (Left() != m_loadRect[0] || Top() != m_loadRect[1] || Width() != m_loadRect[2] || Height() != m_loadRect[3])
        modFormIni::SaveFormIni(this);
}

void FrmPrn_bill::Form_Resize()
{
    modFrmCtrl::CheckFormMinSize(this);
}

// Handles F3, F5, F7 and F8, written as offsets from F1. A handled key is set to 0 so that it goes
// no further; other keys leave early and keep their value.
void FrmPrn_bill::Form_KeyDown(int* key, int)
{
    switch (*key) {
    case VbKeys::F1 + 2:
        m_date->setFocus();
        break;
    case VbKeys::F1 + 4:
        m_query->click();
        break;
    case VbKeys::F1 + 6:
        btnPrint_Click();
        break;
    case VbKeys::F1 + 7:
        btnExcel_Click();
        break;
    default:
        return;
    }
    *key = 0;
}

// Watches the print button for its modifier keys, which the clicked signal does not carry, and the
// grid for the end of a drag. Both events are still passed on, so the button and the grid behave
// as usual.
bool FrmPrn_bill::eventFilter(QObject* o, QEvent* e)
{
    if (!m_built)
        return TaskForm::eventFilter(o, e);
    if (o == m_print && e->type() == QEvent::MouseButtonPress) {
        const auto mods = static_cast<QMouseEvent*>(e)->modifiers() &
                          (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // Set anew at each press: Ctrl alone gives true, Ctrl+Shift or a plain click gives false
        // and so clears an earlier request.
        m_settingsReq = mods == Qt::ControlModifier;
    } else if (o == m_list->viewport() && e->type() == QEvent::MouseButtonRelease) {
        Guarded("spList_BlockSelected", [this] { blockSelected(); });
    }
    return TaskForm::eventFilter(o, e);
}

// ------------------------------------------------------------------ the list

void FrmPrn_bill::RefreshList()
{
    // The old rows and the count go before the new data is built. If CreateReport fails, the list
    // stays empty rather than showing customers who no longer match the work tables.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_list->SetReDraw(false);
    const int keep = m_list->ActiveRow();
    m_list->SetMaxRows(0);
    m_marked = 0;
    {
        // Unticking the box without the blocker would run SetAllMarks(false) in the middle of the
        // rebuild.
        const QSignalBlocker b(m_allSel);
        m_allSel->setChecked(false);
    }
    BillingQuery q;
    q.from = m_date->Text1();
    q.to = m_date->Text2();
    q.custCode = m_cust->CODE();
    q.daily = m_daily->isChecked();
    q.issuedOnly = m_draftOnly->isChecked();
    if (BillingData::CreateReport(q)) {
        try {
            // billlist holds several rows per customer, so the amounts are summed here. The alias
            // is selected for the ordering alone and is not shown.
            RecordsetPtr rs = modReport::g_oRptConn->OpenRecordset(QStringLiteral(
                "SELECT b.ccode, t.name, t.alias, SUM(b.prebaln), SUM(b.sale), SUM(b.dc), SUM(b.recv) "
                "FROM billlist AS b JOIN tmp_customer AS t ON t.code = b.ccode "
                "GROUP BY b.ccode, t.name, t.alias ORDER BY t.alias, b.ccode"));
            const int rows = rs ? int(rs->TotalRows()) : 0;
            m_list->SetMaxRows(rows);
            for (int r = 1; r <= rows; ++r) {
                m_list->SetText(cCode, r, rs->Value(r - 1, 0));
                m_list->SetText(cName, r, rs->Value(r - 1, 1));
                // Fields 0 to 2 are code, name and alias, so the amounts start at field 3: cPrev
                // (4) reads field 3 and cRecv (7) reads field 6.
                for (int c = cPrev; c <= cRecv; ++c)
                    m_list->SetText(c, r, rs->Value(r - 1, c - cPrev + 3));
            }
            if (rows > 0) {
                // Goes back to the row number that was active before, if the new list still
                // reaches that far, otherwise to row 1. It is the position that is kept, not the
                // customer.
                m_list->SetActiveCell(cName, keep >= 1 && keep <= rows ? keep : 1);
                // Balance = brought forward + sales - D/C - receipts. With 100000, 50000, 5000 and
                // 45000 the cell shows 100000.
                for (int r = 1; r <= rows; ++r)
                    m_list->SetFormula(cBaln, r, QStringLiteral("RC4+RC5-RC6-RC7"));
                // Added after the customer rows have their formulas; from now on the last row is
                // the total, which markable and the loops below MaxRows rely on.
                modSpread60::AddGrandTotalRow(m_list, cName, true, QStringLiteral("[합 계]"));
                ShowTotals();
            } else if (isVisible()) {
                modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."));
            }
        } catch (const VbError& e) {
            // A failure halfway would leave a partly filled grid, so it is emptied. The error
            // stops here, which lets the redraw and the wait cursor be restored below.
            ErrorReport::Show(e, QStringLiteral("RefreshList"), ErrObjKind::Form, Name());
            m_list->SetMaxRows(0);
        }
    }
    m_list->SetReDraw(true);
    m_list->SetText(cMark, 0, QStringLiteral("0"));
    QApplication::restoreOverrideCursor();
}

// Adds up the displayed cells of each amount column and writes the sums as plain text into the
// last row. Needed after a sort as well, when that row has just been put back.
void FrmPrn_bill::ShowTotals()
{
    const int last = m_list->MaxRows();
    if (last < 1)
        return;
    for (int c = cPrev; c <= cBaln; ++c) {
        double sum = 0;
        for (int r = 1; r < last; ++r)
            sum += VbVal(m_list->GetText(c, r));
        // The formula is removed first so that it cannot compete with the text set next.
        m_list->SetFormula(c, last, {});
        // Fixed notation is needed for large sums: by default QString::number would turn 1234567
        // into "1.23457e+06".
        m_list->SetText(c, last, QString::number(sum, 'f', 6));
    }
}

// Row 0 is the heading and the last row the grand total, so neither can be marked; a row without a
// customer code has nothing to update in tmp_customer.
bool FrmPrn_bill::markable(int row) const
{
    return row >= 1 && row < m_list->MaxRows() && !m_list->GetText(cCode, row).isEmpty();
}

bool FrmPrn_bill::IsMarked(int row) const { return m_list->GetText(cMark, row) == QLatin1String("1"); }

// Follow-up of a mark that has really changed. Calling it for an unchanged row would put the count
// out by one, which is why SetMark compares first.
void FrmPrn_bill::markChanged(int row, bool on)
{
    m_marked = std::max(0, m_marked + (on ? 1 : -1));
    m_list->SetText(cMark, 0, QString::number(m_marked));
    CheckMarks::PaintRow(m_list, row, ColCount, on);
    try {
        // Writes the mark at once, so printing needs no pass over the grid. If the update fails,
        // the error is shown while the tick and the count keep their new state.
        modReport::g_oRptConn->Execute(QStringLiteral("UPDATE tmp_customer SET sel = ? WHERE code = ?"),
                                       {on ? 1 : 0, m_list->GetText(cCode, row)});
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("spList_ButtonClicked"), ErrObjKind::Form, Name());
    }
}

void FrmPrn_bill::SetMark(int row, bool on)
{
    if (!markable(row) || IsMarked(row) == on)
        return;
    m_list->SetText(cMark, row, on ? QStringLiteral("1") : QStringLiteral("0"));
    markChanged(row, on);
}

void FrmPrn_bill::toggle(int row)
{
    if (markable(row))
        SetMark(row, !IsMarked(row));
}

// Stops before the total row. Rows already in the wanted state are passed over by SetMark, so each
// real change costs one update.
void FrmPrn_bill::SetAllMarks(bool on)
{
    for (int r = 1; r < m_list->MaxRows(); ++r)
        SetMark(r, on);
}

// Inverts each row of the block separately: a drag over three rows with one of them ticked leaves
// the other two ticked. A plain click is no block and changes nothing here.
void FrmPrn_bill::blockSelected()
{
    int r1 = 0, r2 = 0, lastCol = 0;
    if (!CheckMarks::DraggedRows(m_list, r1, r2, lastCol))
        return;
    for (int r = r1; r <= r2; ++r)
        toggle(r);
    m_list->SetActiveCell(lastCol, r2);
}

// ------------------------------------------------------------ print, export

void FrmPrn_bill::btnPrint_Click()
{
    // The request is used up before the dialog opens, so the next plain call prints. This path
    // comes before the check for marks because settings can be changed with nothing selected.
    if (m_settingsReq) {
        m_settingsReq = false;
        auto* m = new FrmPrn_CRPTmargin;
        m->Load();
        m->InitForm(kKey);
        m->ShowModal(this);
        if (m->IsLoaded())
            m->Unload();
        return;
    }
    // Only the count is tested; which customers are meant stands in tmp_customer.sel.
    if (m_marked == 0) {
        modMsgBox::MsgInfo(QStringLiteral("발행할 자료가 선택되지 않았습니다."));
        m_list->setFocus();
        return;
    }
    const bool withPrice = m_prnPrice->isChecked();
    const QString path = modReport::g_sRptPath + (withPrice ? QStringLiteral("/청구서B.rpt") : QStringLiteral("/청구서.rpt"));
    // Checked before the wait cursor is set, so that this early return leaves no cursor behind.
    if (!RptPrint::FileThere(path))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RptReport& r = *m_report;
    // The same RptReport object serves each print run, so the formulas of the previous run are
    // dropped before new ones are set.
    r.ClearFormulas();
    modMain::LoadCRPTSetting(r, kKey);
    r.DataFiles = modReport::g_sRptDBFile;
    r.ReportFileName = path;
    r.SetFormulas(0, QStringLiteral("QntDecNum = ") + QString::number(modMain::QtyDecimals));
    // The decimals of the unit price go only to the template with prices; for the other one the
    // slot is left empty.
    r.SetFormulas(1, withPrice ? QStringLiteral("PriDecNum = ") + QString::number(modMain::PriceDecimals) : QString());
    // Texts go in as quoted literals, so a quote in them stays text.
    r.SetFormulas(2, QStringLiteral("계좌정보 = ") + RptFormula::Quote(m_ment->text()));
    // The supplier shown on the statement is the company name of the current site, looked up at
    // print time.
    const QString supplier = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT compname FROM office WHERE code = ?"),
                                                        {(long long)modMain::CurSiteCode});
    r.SetFormulas(3, QStringLiteral("공급처 = ") + RptFormula::Quote(supplier));
    r.SetFormulas(4, QStringLiteral("기간 = ") + RptFormula::Quote(longDate(m_date->Text1()) + QStringLiteral(" - ") +
                                                                 longDate(m_date->Text2())));
    r.SetFormulas(5, QStringLiteral("WonDecNum = ") + QString::number(modMain::AmountDecimals));
    r.MailDocument = QStringLiteral("청구서");
    r.MailCustomerField = QStringLiteral("code");
    QApplication::restoreOverrideCursor();
    // The cursor is back to normal before the report starts. The lambda may hold r by reference
    // because m_report belongs to the window.
    Guarded("btnPrint_Click", [&r] { r.SetAction(1); });
}

void FrmPrn_bill::btnExcel_Click()
{
    // An empty path means that no file came about, so nothing is logged then.
    const QString path = modExcel_sp::ExportToExcelFile(m_list, QStringLiteral("Sheet1"), true, false, false, true, true);
    if (!path.isEmpty())
        modMain_sel::WriteExportLog(this, 1);
}
