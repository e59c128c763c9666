/*
 * Shows the stock movements of products as a ledger: the controls are gathered into an options
 * record, StockLedger::Build fills the grid from it, and the window adds the purge note, the
 * active row and the print header. RefreshLedger drives this path and may change the options
 * before the build. Changes of site, warehouse, class, product, receipts-only or sort order empty
 * the grid, while period and customer changes leave it standing. For that reason the period of the
 * list shown is remembered separately for printing.
 */
#include "stockrpt/FrmRPT_invnIO.h"
#include "ui/grid/PurgeNote.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/BarWidgets.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/Twips.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace StockLedger;

namespace {
const QString kForm = QStringLiteral("FrmRPT_invnIO");
const QString kConfigForm = QStringLiteral("Config_Form");
// Holds the index of the chosen sort button as text: "0" by date, "1" by in and out.
const QString kSortKey = QStringLiteral("수불현황_정렬방식");

}

FrmRPT_invnIO::FrmRPT_invnIO(QWidget* parent) : TaskForm(kForm, Kind::Task, parent)
{
    SetCaption(QStringLiteral("수불 현황"));
    auto* root = new QVBoxLayout(this);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    auto* topBar = new QHBoxLayout(top);
    topBar->setContentsMargins(0, 0, 0, 0);
    m_site = BarLabelled<HCCombo>(top, topBar, QStringLiteral("사업장:"), "hcmbBPlace", 130);
    m_shouse = BarLabelled<HCCombo>(top, topBar, QStringLiteral("창고:"), "hcmbSHouse", 110);
    m_class = BarLabelled<HCCombo>(top, topBar, QStringLiteral("상품분류:"), "cmbPCls", 160);
    topBar->addStretch();
    m_btnQuery = BarButton(top, topBar, QStringLiteral("조회 F5"), "btnQuery");
    m_btnPrint = BarButton(top, topBar, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnExcel = BarButton(top, topBar, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnClose = BarButton(top, topBar, QStringLiteral("닫기"), "btnClose");
    root->addWidget(top);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(0, 0, 0, 0);
    m_chkTerm = new QCheckBox(QStringLiteral("기간:"), bottom);
    m_chkTerm->setObjectName(QStringLiteral("chkTerm"));
    m_hmDate = new HCTerm(bottom);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    m_hmDate->setMinimumSize(260, 24);
    bar->addWidget(m_chkTerm);
    bar->addWidget(m_hmDate);
    bar->addWidget(new QLabel(QStringLiteral("상  품:"), bottom));
    m_fbProd = new ucFindBox(bottom);
    m_fbProd->setObjectName(QStringLiteral("fbProd"));
    m_fbProd->SetFindType(1);
    bar->addWidget(m_fbProd, 2);
    bar->addWidget(new QLabel(QStringLiteral("거래처:"), bottom));
    m_fbCust = new ucFindBox(bottom);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    m_fbCust->SetUseMultiSelect(true);
    bar->addWidget(m_fbCust, 2);
    m_chkInOnly = new QCheckBox(QStringLiteral("입고만"), bottom);
    m_chkInOnly->setObjectName(QStringLiteral("chkInOnly"));
    bar->addWidget(m_chkInOnly);
    const char* sorts[2] = {"일자순", "입출순"};
    // The index i identifies a button throughout: in its object name, in m_optSort and in the
    // stored setting. Swapping the two captions would therefore change what a stored choice means.
    for (int i = 0; i < 2; ++i) {
        m_optSort[i] = new QRadioButton(QString::fromUtf8(sorts[i]), bottom);
        m_optSort[i]->setObjectName(QStringLiteral("optSort(%1)").arg(i));
        bar->addWidget(m_optSort[i]);
    }
    root->addWidget(bottom);

    m_sp = StockRpt::AddListPanel(this, root, m_btnPrint, m_btnExcel, 4);
    m_purged = PurgeNote::NewLabel(this);
    root->addWidget(m_purged);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] {
                RefreshLedger();
                if (m_sp->MaxRows() > 0)
                    m_sp->setFocus();
            }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { Print(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { GridMenu::Export(this, m_sp); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_chkInOnly, &QCheckBox::toggled, this, [this] { EmptyGrid(); });
    // Setting up the list may raise Click before the window is shown; the visibility check ignores
    // that.
    connect(m_class, &HCCombo::Click, this, [this] {
        if (isVisible())
            EmptyGrid();
    });
    connect(m_shouse, &HCCombo::Click, this, [this] {
        if (isVisible())
            EmptyGrid();
    });
    connect(m_site, &HCCombo::Click, this, [this] {
        if (!isVisible())
            return;
        // The customer lookup offers customers of every kind of that site.
        m_fbCust->SetFilterVal(QStringLiteral("2") + QChar(0) + QChar(0) + QString::number(int(VbVal(m_site->Text2()))));
        EmptyGrid();
    });
    connect(m_fbProd, &ucFindBox::AfterFind, this, [this](bool&) { EmptyGrid(); });
    for (int i = 0; i < 2; ++i)
        connect(m_optSort[i], &QRadioButton::toggled, this, Slot("optSort_Click", [this, i](bool on) {
                    // Changing the choice toggles two radio buttons, one off and one on. Dropping
                    // the off signal saves the setting once, with the index of the newly chosen
                    // button, and the visibility check keeps Form_Load from writing back what it
                    // has just read.
                    if (!on || !isVisible())
                        return;
                    VbSettings::SaveSetting(AppEnv::AppTitle(), kConfigForm, kSortKey, QString::number(i));
                    EmptyGrid();
                }));
}

void FrmRPT_invnIO::Form_Load()
{
    // Centres the window across the main window, in twips, and keeps the left edge from going
    // negative: a main window 19200 wide gives 1950, one 12000 wide gives 0. Without a main window
    // the position is left as it is.
    if (QWidget* main = FormRegistry::MainWindow())
        Move(std::max(0.0, (Twips::FromPixelsX(main->width()) - 15300) / 2), 0, 15300, 9195);
    modMain::InitFormLook(this, true);
    SpreadDesign();
    m_place.Load(this);
    modMain::FillPClassTree(m_class, true, 0, false);
    modMain::FillOfficeCombo(m_site, true);
    StockRpt::LockSiteList(m_site);
    modMain::FillSHouseCombo(m_shouse, true, modMain::DefSHouseCode, 2500);
    m_fbProd->SetText(QString());
    m_fbProd->SetCODE(QString());
    m_chkTerm->setChecked(true);
    m_hmDate->ToDay();
    m_fbCust->SetText(QString());
    m_fbCust->SetCODE(QString());
    m_fbCust->SetFilterVal(QStringLiteral("2"));
    // Anything but 1, including a missing or unreadable value, selects the first button, so one of
    // the two is always checked and QueryOptions finds a definite order.
    const int sort = int(VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), kConfigForm, kSortKey, QStringLiteral("0"))));
    m_optSort[sort == 1 ? 1 : 0]->setChecked(true);
}

// Entry c - 1 of cols describes column c, so headers and widths have to stay in the order of the
// column constants used below.
void FrmRPT_invnIO::SpreadDesign()
{
    modSpread60::CommonSpreadDesign(m_sp, true, true, false, true, true);
    m_sp->SetMaxCols(kColCount);
    static const struct {
        const char* header;
        double width;
    } cols[kColCount] = {{"관리코드", 10}, {"바코드", 12},  {"상품코드", 8}, {"상품명", 19.5}, {"규격", 15.33}, {"일자", 10},
                         {"입출단가", 11}, {"입고", 11},     {"출고", 11},    {"현재고", 10},   {"거래처명/비고", 26.25}};
    for (int c = 1; c <= kColCount; ++c) {
        m_sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].header));
        m_sp->SetColWidth(c, cols[c - 1].width);
    }
    // Codes merge always; name, size (규격) and date only inside one product.
    for (int c : {cCode2, cBCode, cPCode}) {
        m_sp->SetCol(c);
        m_sp->SetColMerge(1);
    }
    for (int c : {cPName, cPNorm, cDate}) {
        m_sp->SetCol(c);
        m_sp->SetColMerge(2);
    }
    for (int c : {cIn, cOut, cStock})
        modSpread60::SetNumberCell(m_sp, c, modMain::QtyDecimals, true, -1, true);
    modSpread60::SetNumberCell(m_sp, cPrice, modMain::PriceDecimals, true, -1, true);
    StockRpt::ShowCodeColumns(m_sp, cPCode, cCode2, cBCode);
}

// Turns the controls into options without changing them. A site or warehouse index of 0 or below
// becomes code 0, and the typed product name is passed on just when no product code was found, so
// the code takes precedence.
StockLedger::Options FrmRPT_invnIO::QueryOptions() const
{
    Options o;
    o.site = m_site->ListIndex() > 0 ? int(VbVal(m_site->Text2())) : 0;
    o.shouse = m_shouse->ListIndex() > 0 ? int(VbVal(m_shouse->Text2())) : 0;
    o.pcode = m_fbProd->CODE();
    if (o.pcode.isEmpty())
        o.pname = m_fbProd->Text();
    o.classPath = m_class->ListIndex() > 0 ? m_class->Text2() : QString();
    o.term = m_chkTerm->isChecked();
    o.from = m_hmDate->Text1();
    o.to = m_hmDate->Text2();
    o.custCode = m_fbCust->CODE();
    // A single customer code goes before a multiple selection; the selection's SQL is passed on
    // just when there is no code and at least one customer is marked.
    if (o.custCode.isEmpty() && m_fbCust->GetMultiSelCount() > 0)
        o.multiSql = m_fbCust->GetSQL();
    o.inOnly = m_chkInOnly->isChecked();
    o.order = m_optSort[1]->isChecked() ? InOut : ByDate;
    // A borrowed pointer: the shared report connection keeps ownership and must live until Build
    // has returned.
    o.work = modReport::g_oRptConn.get();
    o.workTable = m_work.Invnlist();
    return o;
}

void FrmRPT_invnIO::RefreshLedger()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_sp->SetReDraw(false);
    const int remembered = m_sp->ActiveRow();
    m_sp->SetMaxRows(0);
    Options o = QueryOptions();
    // Sorting by in and out needs one warehouse. For all warehouses the user is told and the copy
    // in o falls back to date order; the radio button and the stored setting keep their choice for
    // a later query. The wait cursor is lifted while the message is open.
    if (o.order == InOut && o.shouse == 0) {
        QApplication::restoreOverrideCursor();
        modMsgBox::MsgInfo(QStringLiteral("전체창고로 조회시 입출순이 지원되지 않기 때문에\n일자순으로 정렬됩니다."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        o.order = ByDate;
    }
    // If the work tables cannot be prepared, Build is called without a work connection instead of
    // the query being given up.
    if (o.work && !m_work.Ensure())
        o.work = nullptr;
    m_last = StockLedger::Build(m_sp, o);
    // The stock a purge carried stands in the opening row; an empty list
    // has none.
    PurgeNote::Show(m_purged, o.term ? o.from : QString(), m_sp->MaxRows() > 0 ? QStringLiteral("[전기이월]") : QString(),
                     PurgeNote::Of::Vouchers);
    // Taken from the options just used and not from the controls, so PrintHeader can name the
    // period the rows were really built for.
    m_shownPeriod = o.term ? o.from + QLatin1Char('~') + o.to : QStringLiteral("전체");
    // Returns to the row active before the refresh, or to row 1 if the list has become shorter
    // than that.
    if (m_sp->MaxRows() > 0)
        m_sp->SetActiveCell(cPName, remembered >= 1 && remembered <= m_sp->MaxRows() ? remembered : 1);
    m_sp->SetReDraw(true);
    QApplication::restoreOverrideCursor();
}

// Leaves m_shownPeriod as it was; PrintHeader looks at the row count first and ignores the old
// period while the grid is empty.
void FrmRPT_invnIO::EmptyGrid() { m_sp->SetMaxRows(0); }

// Site and warehouse can be read from the controls as they stand, because changing either one
// empties the grid. An empty grid gets the period now set, or "전체" when the period box is off.
QString FrmRPT_invnIO::PrintHeader() const
{
    // The period of the list shown, which a later change of the period box
    // has not recomputed.
    const QString period = m_sp->MaxRows() > 0 && !m_shownPeriod.isEmpty()
                               ? m_shownPeriod
                               : (m_chkTerm->isChecked() ? m_hmDate->Text1() + QLatin1Char('~') + m_hmDate->Text2()
                                                         : QStringLiteral("전체"));
    return QStringLiteral("( 기간: ") + period + QStringLiteral(", 사업장: ") + m_site->Text() + QStringLiteral(", 창고: ") +
           m_shouse->Text() + QStringLiteral(" )");
}

void FrmRPT_invnIO::Print()
{
    GridMenu::PrintLandscape(this, m_sp, PrintHeader(), 0.4, 0.2);
}

void FrmRPT_invnIO::Form_KeyDown(int* key, int shift)
{
    StockRpt::HandleKey({m_fbProd, m_btnQuery, m_btnPrint, m_btnExcel}, key, shift);
}

void FrmRPT_invnIO::Form_Resize()
{
    // The layouts place the panels and the grid; only the smallest size is ours.
    modFrmCtrl::CheckFormMinSize(this);
}

void FrmRPT_invnIO::Form_Unload(int*)
{
    // Clears the work tables this window handed to Build. The position saved next is what
    // m_place.Load reads in Form_Load.
    m_work.ClearAll();
    m_place.SaveIfMoved(this);
}
