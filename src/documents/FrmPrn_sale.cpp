/*
 * Lists the sales lines, or warehouse moves, that can go on a transaction statement, gives the
 * ticked ones a statement number and prints them. Refresh_Sheet loads the grid and keeps the
 * source table in m_ctx.lineTable, which numbering, deletion and printing use afterwards. SetTick
 * and tickChanged hold the tick count that guards those actions. btnPrint_Click numbers before it
 * prints, and takeBack undoes new numbers when the preview is declined or printing fails. InitForm
 * presets the window for a caller and may run the whole course through AutoPrint.
 */
#include "documents/FrmPrn_sale.h"

#include "core/db/modMain_sel.h"
#include "documents/CheckMarks.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "documents/FrmPrn_saleopt.h"
#include "documents/StatementList.h"
#include "documents/StatementNumbering.h"
#include "print/FrmPrintPreview.h"
#include "print/PreviewMail.h"
#include "print/PrnPagePicture.h"
#include "print/PrnSettings.h"
#include "print/modPrintForm.h"
#include "print/modVBPrint.h"
#include "ui/controls/FrmMLnInput.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "vouchers/SlipGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using namespace StmtCol;
const QString kCaption = QStringLiteral("거래명세표 발행");

QString cfg(const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), key, def);
}
// The sort orders go to the section Config_Form and the other options to Config; Form_Load has to
// read each from the section used here.
void saveCfg(const QString& section, const QString& key, const QString& value)
{
    VbSettings::SaveSetting(modMain::AppTitle, section, key, value);
}

QLabel* label(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(56);
    return l;
}
}

// Creates and wires the controls. Saved values are loaded in Form_Load, before the window is
// shown, and the option handlers check visibleNow so that this loading does not count as a change
// by the user.
FrmPrn_sale::FrmPrn_sale(QWidget* parent)
    : TaskForm(QStringLiteral("FrmPrn_sale"), Kind::Task, parent), m_top(new QFrame(this)), m_top2(new QFrame(this)),
      m_date(new HCTerm(this)), m_cust(new ucFindBox(this)), m_sort{new QComboBox(this), new QComboBox(this)},
      m_rePrn(new QCheckBox(QStringLiteral("발행내역(&L)"), this)),
      m_slipBigo(new QCheckBox(QStringLiteral("비고직접입력"), this)),
      m_allSel(new QCheckBox(QStringLiteral("전체선택(&A)"), this)), m_countLabel(new QLabel(QStringLiteral("000"), this)),
      m_query(new QPushButton(QStringLiteral("조회 F5"), this)), m_print(new QPushButton(QStringLiteral("발행 F7"), this)),
      m_recDel(new QPushButton(QStringLiteral("삭제 F4"), this)), m_excel(new QPushButton(QStringLiteral("엑셀 F8"), this)),
      m_close(new QPushButton(QStringLiteral("닫기 &C"), this)), m_prnForm(new QPushButton(QStringLiteral("양식인쇄"), this)),
      m_list(new fpSpread(this))
{
    SetCaption(kCaption);
    m_top->setObjectName(QStringLiteral("pnlTop"));
    m_top2->setObjectName(QStringLiteral("pnlTop2"));
    m_date->setObjectName(QStringLiteral("hmDate"));
    m_cust->setObjectName(QStringLiteral("fbCust"));
    m_sort[0]->setObjectName(QStringLiteral("cmbSort_0"));
    m_sort[1]->setObjectName(QStringLiteral("cmbSort_1"));
    m_rePrn->setObjectName(QStringLiteral("chkRePrn"));
    m_slipBigo->setObjectName(QStringLiteral("chkSlipBigo"));
    m_allSel->setObjectName(QStringLiteral("chkAllSel"));
    m_countLabel->setObjectName(QStringLiteral("lblCountRec"));
    m_query->setObjectName(QStringLiteral("btnQuery"));
    m_print->setObjectName(QStringLiteral("btnPrint"));
    m_recDel->setObjectName(QStringLiteral("btnRecDel"));
    m_excel->setObjectName(QStringLiteral("btnExcel"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_prnForm->setObjectName(QStringLiteral("btnPrnForm"));
    m_list->setObjectName(QStringLiteral("spList"));
    // Stays hidden; the same function is reached by clicking the print button with Ctrl and Shift
    // held.
    m_prnForm->hide();
    m_sort[0]->addItems({QStringLiteral("거래처명"), QStringLiteral("거래번호")});
    m_sort[1]->addItems({QStringLiteral("전표코드"), QStringLiteral("상품명")});
    // Group order and deletion apply to statements already issued, so both controls wait until
    // chkRePrn is switched on.
    m_sort[0]->setEnabled(false);
    m_recDel->setEnabled(false);

    auto* top = new QHBoxLayout(m_top);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(label(QStringLiteral("정렬기준:"), m_top));
    top->addWidget(m_sort[0]);
    top->addWidget(m_sort[1]);
    top->addWidget(m_rePrn);
    top->addStretch();
    top->addWidget(m_recDel);
    top->addWidget(m_excel);
    top->addWidget(m_close);
    auto* top2 = new QHBoxLayout(m_top2);
    top2->setContentsMargins(4, 2, 4, 2);
    top2->addWidget(label(QStringLiteral("기간:"), m_top2));
    m_date->setMinimumWidth(270);
    top2->addWidget(m_date);
    top2->addWidget(label(QStringLiteral("거래처:"), m_top2));
    top2->addWidget(m_cust, 1);
    top2->addWidget(m_slipBigo);
    top2->addWidget(m_allSel);
    top2->addWidget(label(QStringLiteral("선택수:"), m_top2));
    top2->addWidget(m_countLabel);
    top2->addWidget(m_query);
    top2->addWidget(m_print);
    top2->addWidget(m_prnForm);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    lay->addWidget(m_top);
    lay->addWidget(m_top2);
    lay->addWidget(m_list, 1);

    connect(m_query, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { query(); }));
    connect(m_print, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_prnForm, &QPushButton::clicked, this, Slot("btnPrnForm_Click", [this] { btnPrnForm_Click(); }));
    connect(m_recDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { DelDealListNo(); }));
    connect(m_excel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { exportList(); }));
    connect(m_close, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_allSel, &QCheckBox::toggled, this, Slot("chkAllSel_Click", [this](bool on) { SetAllSelected(on); }));
    // Switching between new and issued lines needs a fresh query. The tag "SKIP" is set by
    // InitForm, which ticks the box itself and leaves the query to AutoPrint; without it the list
    // would be loaded twice.
    connect(m_rePrn, &QCheckBox::toggled, this, Slot("chkRePrn_Click", [this](bool on) {
        if (!visibleNow() || m_rePrn->property("tag").toString() == QLatin1String("SKIP"))
            return;
        m_recDel->setEnabled(on);
        m_sort[0]->setEnabled(on);
        query();
    }));
    connect(m_slipBigo, &QCheckBox::toggled, this, [this](bool on) {
        if (visibleNow())
            saveCfg(QStringLiteral("Config"), QStringLiteral("거래명세표_비고직접입력"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // The index i is captured by value, as each handler needs its own number for the setting name
    // after the loop has ended.
    for (int i = 0; i < 2; ++i)
        connect(m_sort[i], &QComboBox::currentIndexChanged, this, Slot("cmbSort_Click", [this, i](int index) {
            if (!visibleNow())
                return;
            saveCfg(QStringLiteral("Config_Form"), QStringLiteral("거래명세표_정렬") + QString::number(i),
                    QString::number(index));
            query();
        }));
    m_print->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    // The check box has already changed when this runs, so just the count and the colour follow.
    // Going through SetTick would find the row unchanged and do nothing.
    connect(m_list, &fpSpread::ButtonClicked, this, [this](int col, int row, int) {
        if (col == Tick && row >= 1)
            tickChanged(row, StatementList::Ticked(m_list, row));
    });
    connect(m_list, &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int col, int row) { doubleClick(col, row); }));
    // In the tick column Space and Return are left to the check box, which would otherwise be
    // switched twice. Delete acts on the ticked rows, not on the active one, and does nothing
    // outside the issued list.
    connect(m_list, &fpSpread::KeyDown, this, Slot("spList_KeyDown", [this](int* key, int) {
        if (*key == VbKeys::Space || *key == VbKeys::Return) {
            const int r = m_list->ActiveRow();
            if (m_list->ActiveCol() != Tick && r > 0 && !StatementList::RowCode(m_list, r).isEmpty()) {
                toggleRow(r);
                *key = 0;
            }
        } else if (*key == VbKeys::Delete) {
            DelDealListNo();
            *key = 0;
        }
    }));
    connect(m_list, &fpSpread::RightClick, this, [this](int clickType, int, int, int, int) {
        if (clickType == 1 || clickType == 2)
            modSpread60::ShowSpreadMenu(this, m_list, false, {}, false, true);
    });
    connect(m_list, &fpSpread::ColWidthChange, this, [this](int c1, int c2) {
        for (int c = c1; c <= c2; ++c)
            modFormIni::SaveColWidthIni(this, m_list, c);
    });
    m_built = true;
}

// Unloads a window that is still open, so that dates, site codes and flags of an earlier caller
// cannot carry over, then asks the registry for one. The result is null if the registry returns no
// FrmPrn_sale.
FrmPrn_sale* FrmPrn_sale::OpenFresh()
{
    if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmPrn_sale")))
        old->Unload();
    return qobject_cast<FrmPrn_sale*>(FormRegistry::Get(QStringLiteral("FrmPrn_sale")));
}

// Tells a change by the user from one made while loading: Form_Load sets combo boxes and check
// boxes before it calls Show, and their handlers must not save or query then.
bool FrmPrn_sale::visibleNow() const { return isVisible(); }

// Resets the state, restores the settings and ends with Show. InitForm has to come after it,
// because the sample flag, the site and warehouse codes and the statement number are all cleared
// here.
void FrmPrn_sale::Form_Load()
{
    double left = 0;
    // Twips again, 15 to a pixel: a main window of 1200 pixels is 18000 wide, which puts the form
    // at (18000 - 15300) / 2 = 1350.
    if (QWidget* main = FormRegistry::MainWindow())
        left = std::max(0.0, (main->width() * 15.0 - 15300) / 2);
    Move(left, 0, 15300, 9195);
    modMain::InitFormLook(this, true);
    m_bSample = false;
    m_iOCODE_i = m_iOCODE_o = m_iSCODE_i = m_iSCODE_o = 0;
    m_ctx = StmtContext{};
    m_sPrnSaleNo.clear();
    m_bBlankFormReq = false;
    m_cust->SetFilterVal(QStringLiteral("1"));
    m_cust->SetText({});
    for (int i = 0; i < 2; ++i) {
        int v = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config_Form"),
                                                 QStringLiteral("거래명세표_정렬") + QString::number(i), QStringLiteral("0"))));
        // A saved index outside the list falls back to the first entry; with two entries, a stored
        // 5 becomes 0.
        if (v < 0 || v >= m_sort[i]->count())
            v = 0;
        m_sort[i]->setCurrentIndex(v);
    }
    m_ctx.priceChangePrn = int(VbVal(cfg(QStringLiteral("매출가변동인쇄"), QStringLiteral("0"))));
    if (m_ctx.priceChangePrn == 1)
        SetCaption(kCaption + QStringLiteral(" - [세액란에 매출가 변동표시] 적용"));
    m_slipBigo->setChecked(VbVal(cfg(QStringLiteral("거래명세표_비고직접입력"), QStringLiteral("1"))) != 0);
    m_date->ToDay();
    StatementList::DesignGrid(m_list);
    modFormIni::LoadFormIni(this);
    m_loadRect[0] = Left();
    m_loadRect[1] = Top();
    m_loadRect[2] = Width();
    m_loadRect[3] = Height();
    // LoadSupplier works on this context, so the site has to be entered first. If no supplier is
    // found the user is told, but the window still opens.
    m_ctx.supplierSite = modMain::CurSiteCode;
    StatementJob job(m_ctx, m_list);
    if (!job.LoadSupplier())
        modMsgBox::MsgInfo(QStringLiteral("공급자정보를 구할수 없습니다."));
    Show();
}

// Saves the layout only if position or size differ from what Form_Load restored.
void FrmPrn_sale::Form_Unload(int*)
{
    if (Left() != m_loadRect[0] || Top() != m_loadRect[1] || Width() != m_loadRect[2] || Height() != m_loadRect[3])
        modFormIni::SaveFormIni(this);
}

void FrmPrn_sale::Form_Resize()
{
    modFrmCtrl::CheckFormMinSize(this);
}

// Handles F3, F4, F5, F7 and F8, counted from F1, and sets the key to 0 once it is used up. F7
// calls the print method directly, without the mouse press that eventFilter looks at.
void FrmPrn_sale::Form_KeyDown(int* key, int)
{
    switch (*key) {
    case VbKeys::F1 + 2:
        m_cust->txtName()->setFocus();
        break;
    case VbKeys::F1 + 3:
        DelDealListNo();
        break;
    case VbKeys::F1 + 4:
        query();
        break;
    case VbKeys::F1 + 6:
        btnPrint_Click();
        break;
    case VbKeys::F1 + 7:
        exportList();
        break;
    default:
        return;
    }
    *key = 0;
}

bool FrmPrn_sale::eventFilter(QObject* o, QEvent* e)
{
    if (!m_built)
        return TaskForm::eventFilter(o, e);
    if (o == m_print && e->type() == QEvent::MouseButtonPress) {
        const auto mods = static_cast<QMouseEvent*>(e)->modifiers();
        // Ctrl and Shift together, without Alt, ask for the blank form. Each press sets the flag
        // anew, so a plain click clears a request left from before.
        m_bBlankFormReq = (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
                          (Qt::ShiftModifier | Qt::ControlModifier);
    } else if (o == m_list->viewport() && e->type() == QEvent::MouseButtonRelease) {
        // A drag over several cells is known only when the button comes up; blockSelected itself
        // ignores plain clicks.
        Guarded("spList_BlockSelected", [this] { blockSelected(); });
    }
    return TaskForm::eventFilter(o, e);
}

// ----------------------------------------------------------------- the list

void FrmPrn_sale::Refresh_Sheet()
{
    // Turns the controls and the values given by InitForm into one query. Everything that
    // numbering and printing do later rests on the rows loaded here.
    StatementQuery q;
    q.from = m_date->Text1();
    q.to = m_date->Text2();
    q.custCode = m_cust->CODE();
    q.reissue = m_rePrn->isChecked();
    q.remarkByHand = m_slipBigo->isChecked();
    // While the group combo is disabled its saved choice must not take effect, so order 0 is used.
    q.groupOrder = m_sort[0]->isEnabled() ? m_sort[0]->currentIndex() : 0;
    q.lineOrder = m_sort[1]->currentIndex();
    q.sample = m_bSample;
    q.prnSaleNo = m_sPrnSaleNo;
    q.ocodeO = m_iOCODE_o;
    q.scodeO = m_iSCODE_o;
    q.ocodeI = m_iOCODE_i;
    q.scodeI = m_iSCODE_i;
    {
        // Blocked because unticking the box would otherwise run SetAllSelected over the old rows.
        const QSignalBlocker b(m_allSel);
        m_allSel->setChecked(false);
    }
    // The returned table name says where the rows come from; "invn_move", for instance, later
    // switches off the mail offer. It must stay paired with the rows in the grid, so both change
    // here together.
    m_ctx.lineTable = StatementList::Refresh(m_list, q, visibleNow());
    // The new rows start unticked as far as the count is concerned, so it goes back to 0 along
    // with its label.
    m_count = 0;
    m_countLabel->setText(QStringLiteral("0"));
}

void FrmPrn_sale::Refresh_SheetRecv()
{
    // Adds the receipts of the period to the rows already in the grid. Unlike Refresh_Sheet it
    // leaves the count, the select-all box and m_ctx.lineTable as they are, so it belongs after
    // that call.
    StatementQuery q;
    q.from = m_date->Text1();
    q.to = m_date->Text2();
    q.custCode = m_cust->CODE();
    q.sample = m_bSample;
    StatementList::AppendReceipts(m_list, q);
}

void FrmPrn_sale::query()
{
    Refresh_Sheet();
    if (m_list->MaxRows() > 0)
        m_list->setFocus();
}

void FrmPrn_sale::paintRow(int row, bool ticked)
{
    CheckMarks::PaintRow(m_list, row, Count, ticked);
}

// Follow-up of a tick that has really changed; a call for an unchanged row would put the count
// out. The floor at 0 keeps a negative number from passing the checks against 0.
void FrmPrn_sale::tickChanged(int row, bool ticked)
{
    m_count += ticked ? 1 : -1;
    if (m_count < 0)
        m_count = 0;
    m_countLabel->setText(QString::number(m_count));
    paintRow(row, ticked);
}

// Rows without a code, such as totals, cannot be ticked. A row already in the wanted state is left
// alone, so repeated calls do not count it twice.
void FrmPrn_sale::SetTick(int row, bool on)
{
    if (StatementList::RowCode(m_list, row).isEmpty() || StatementList::Ticked(m_list, row) == on)
        return;
    m_list->SetText(Tick, row, on ? QStringLiteral("1") : QStringLiteral("0"));
    tickChanged(row, on);
}

void FrmPrn_sale::toggleRow(int row) { SetTick(row, !StatementList::Ticked(m_list, row)); }

void FrmPrn_sale::SetAllSelected(bool on)
{
    // Every selectable row, the receipt rows below the grand total included.
    const int last = StatementList::LastRow(m_list);
    for (int r = 1; r <= last; ++r)
        SetTick(r, on);
    // Needed when code such as AutoPrint makes the call: the box then has to catch up with the
    // rows, and the blocker keeps it from calling back. When the user clicked the box, both
    // already agree.
    if (m_allSel->isChecked() != on) {
        const QSignalBlocker b(m_allSel);
        m_allSel->setChecked(on);
    }
}

// Inverts row by row, so a block with mixed ticks stays mixed: of four rows with one ticked, three
// are ticked afterwards. Rows without a code drop out in SetTick.
void FrmPrn_sale::blockSelected()
{
    int r1 = 0, r2 = 0, lastCol = 0;
    if (!CheckMarks::DraggedRows(m_list, r1, r2, lastCol))
        return;
    for (int r = r1; r <= r2; ++r)
        toggleRow(r);
    m_list->SetActiveCell(lastCol, r2);
}

// In the remark column a double click edits, elsewhere it ticks. The tick column is left out
// because the check box there handles its own clicks.
void FrmPrn_sale::doubleClick(int col, int row)
{
    if (row < 1 || col == Tick || StatementList::RowCode(m_list, row).isEmpty())
        return;
    if (col == Bigo) {
        InputLineBigo(row);
        return;
    }
    const bool on = !StatementList::Ticked(m_list, row);
    int first = row, last = row;
    // In these columns equal neighbours are merged into one cell, so the whole merged range is
    // meant. All its rows take the opposite of the clicked row: if rows 4 to 7 are merged, 5 is
    // ticked and 4 is clicked, all four end up ticked and the count rises by 3.
    if (col == Group || col == DealNo || col == Date)
        modSpread60::GetMergeRange(m_list, row, col, first, last);
    for (int r = first; r <= last; ++r)
        SetTick(r, on);
}

// Edits the remark of one row in a small dialog. The text goes back into the grid cell only;
// nothing is written to the database here.
void FrmPrn_sale::InputLineBigo(int row)
{
    if (row < 1) {
        modMsgBox::MsgInfo(QStringLiteral("비고를 입력할 라인을 선택하세요."));
        return;
    }
    auto* d = new FrmMLnInput;
    d->Load();
    modFrmCtrl::MoveFormByCtrl(d, m_top, 1, 3);
    d->SetsCaption(QStringLiteral("거래명세표 비고입력"));
    d->SetValue(m_list->GetText(Bigo, row));
    // The room for a remark depends on the statement style: styles 2, 3, 7 and 8 take three lines,
    // the others one line of up to 62 characters.
    const int mode = int(VbVal(cfg(QStringLiteral("거래명세표_양식종류"), QStringLiteral("0"))));
    if (mode == 2 || mode == 3 || mode == 7 || mode == 8) {
        d->SetMaxLine(3);
        d->SetMaxChar(0);
    } else {
        d->SetMaxLine(1);
        d->SetMaxChar(62);
    }
    d->ShowModal(this);
    // Read before Unload, while the dialog still holds its text.
    m_list->SetText(Bigo, row, d->Value());
    d->Unload();
    m_list->setFocus();
}

void FrmPrn_sale::exportList()
{
    const QString path = modExcel_sp::ExportToExcelFile(m_list, QStringLiteral("Sheet1"), true, false, false, true, true);
    if (!path.isEmpty())
        modMain_sel::WriteExportLog(this, 1);
}

// ----------------------------------------------------------- numbering, print

void FrmPrn_sale::stampVoucher(const QString& code, const QString& shown)
{
    // Brings the number column of an open sales voucher window up to date, so that it does not go
    // on showing the old state. Samples have no voucher behind them, and if that window is not
    // open there is nothing to do.
    if (m_bSample)
        return;
    TaskForm* v = FormRegistry::Find(QStringLiteral("FrmSlip_sale"));
    fpSpread* g = v ? v->findChild<fpSpread*>(QStringLiteral("spList")) : nullptr;
    if (!g)
        return;
    // The last row is not searched, and the loop ends at the first match.
    for (int r = 1; r < g->MaxRows(); ++r)
        if (g->GetText(COL_SALENO, r) == code) {
            g->SetText(COL_DEALNO, r, shown);
            break;
        }
}

// Takes the statement numbers off the ticked lines so that they can be issued again, also together
// with others. It works in the issued list only, and after a confirmation.
void FrmPrn_sale::DelDealListNo()
{
    if (!m_rePrn->isChecked())
        return;
    if (m_count == 0) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 자료를 선택 후 [F4]나 [Del]키를 누르세요."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 발행내역 자료를 삭제하시겠습니까?\r\n"
                                           "삭제된 자료는 다른건과 합쳐서 새로발행이 가능합니다."),
                            {}, true) != modMsgBox::AnsYes) {
        m_list->setFocus();
        return;
    }
    // Collects what was really cleared. The voucher window is updated from this list, and only
    // once the deletion has succeeded.
    StatementNumbering::Stamps cleared;
    if (!StatementNumbering::DelDealListNo(m_list, m_ctx.lineTable, &cleared))
        return;
    for (const auto& s : cleared)
        stampVoucher(s.first, QStringLiteral(" "));
    modTindrel::ShowFloatNotice(QStringLiteral("발행내역 자료를 삭제하였습니다."), 500);
    // The cleared lines no longer belong in the issued list, so it is loaded again, which also
    // resets the count.
    query();
}

// Runs in a fixed order: options, check of the style, numbering, preview, printing. Each way out
// after the numbering has to settle the new numbers: they are kept with result 2 or a successful
// print, and taken back otherwise.
void FrmPrn_sale::btnPrint_Click()
{
    if (m_bBlankFormReq) {
        m_bBlankFormReq = false;
        btnPrnForm_Click();
        return;
    }
    if (m_count == 0) {
        modMsgBox::MsgInfo(QStringLiteral("발행할 자료가 선택되지 않았습니다."));
        m_list->setFocus();
        return;
    }
    // 0 means cancelled, 1 print, 2 number the lines without printing. If the option dialog is
    // switched off by its setting, the run prints.
    int result = 1;
    if (cfg(QStringLiteral("명세표인쇄옵션생략"), QStringLiteral("0")) != QLatin1String("1")) {
        auto* opt = new FrmPrn_saleopt;
        opt->Load();
        // Lines in the issued list already have numbers, so numbering without printing makes no
        // sense there.
        if (m_rePrn->isChecked())
            opt->btnIgnorePrint()->hide();
        if (m_iSCODE_o > 0)
            opt->hcmbBPlace()->setEnabled(false);
        opt->ShowModal(this);
        result = opt->Result();
        opt->Unload();
        if (result == 0)
            return;
    }
    const bool reissue = m_rePrn->isChecked();
    // Read after the option dialog has closed, so that a style chosen in it counts for this run.
    const int mode = int(VbVal(cfg(QStringLiteral("거래명세표_양식종류"), QStringLiteral("0"))));
    // Checked before numbering, so that no number is spent on a run that cannot print.
    if (result == 1 && !StatementJob::LayoutBuilt(mode)) {
        modMsgBox::MsgInfo(QStringLiteral("선택한 명세표 양식은 아직 인쇄할 수 없습니다.\r\n"
                                          "[발행옵션]에서 다른 양식을 선택하세요."));
        return;
    }
    StatementNumbering::Stamps stamped;
    // A reissue does not go through SetDealListNo and leaves stamped empty; this is why the later
    // steps take nothing back when reissue is set.
    if (reissue) {
        if (!StatementNumbering::SetRecvDealListNo(m_list, m_ctx.lineTable))
            return;
    } else {
        const bool perDay = cfg(QStringLiteral("거래명세표_일별새로발행"), QStringLiteral("0")) == QLatin1String("1");
        if (!StatementNumbering::SetDealListNo(m_list, m_ctx.lineTable, perDay, &stamped)) {
            // After a failed numbering the list is loaded again, so that it shows what the table
            // holds now.
            query();
            return;
        }
        for (const auto& s : stamped)
            stampVoucher(s.first, StatementNumbering::VoucherForm(s.second));
    }
    if (result == 2) {
        query();
        return;
    }
    // The values set by InitForm live in the window and are copied just before the job is made, so
    // the job sees the current ones.
    m_ctx.sample = m_bSample;
    m_ctx.prnSaleNo = m_sPrnSaleNo;
    m_ctx.ocodeO = m_iOCODE_o;
    m_ctx.ocodeI = m_iOCODE_i;
    m_ctx.scodeO = m_iSCODE_o;
    m_ctx.scodeI = m_iSCODE_i;
    StatementJob job(m_ctx, m_list);
    job.LoadSettings();
    if (StatementJob::UsesPreview(mode) && cfg(QStringLiteral("거래명세표_미리보기생략"), QStringLiteral("0")) == QLatin1String("0")) {
        auto* pv = new FrmPrintPreview;
        pv->Load();
        // First pass, drawn onto the preview. It also fills m_ctx.receiver, which the mail offer
        // below reads, so the two cannot change places.
        job.PrnDealList(pv->picPaper()->Target());
        // Page 1 is the first statement's: its customer is the one to mail.
        if (m_ctx.lineTable != QLatin1String("invn_move"))
            PreviewMail::Offer(pv, m_ctx.receiver.value(QStringLiteral("code")), QStringLiteral("거래명세서"));
        pv->ShowModal(this);
        const bool ok = pv->PrnOK();
        pv->Unload();
        // A declined preview counts as not issued. The list is not reloaded, so the ticks stay for
        // another try.
        if (!ok) {
            if (!reissue)
                takeBack(stamped);
            return;
        }
    }
    // A null target sends the pages to the printer. After a preview this is the second drawing of
    // the same job. A reissue that fails falls through to the query and keeps its numbers.
    if (!job.PrnDealList(nullptr) && !reissue) {
        // Nothing came out of the printer: no line may stand as issued.
        takeBack(stamped);
        modMsgBox::MsgInfo(QStringLiteral("인쇄하지 못하여 부여한 명세표 번호를 취소하였습니다."));
        return;
    }
    query();
}

// Undoes the numbering of this run. It works from the rows in the grid, so no query may come
// between numbering and this call. If the clearing fails, the voucher window keeps its numbers, in
// line with the table.
void FrmPrn_sale::takeBack(const StatementNumbering::Stamps& stamped)
{
    if (!StatementNumbering::ClearDealListNo(m_list, m_ctx.lineTable))
        return;
    for (const auto& s : stamped)
        stampVoucher(s.first, QStringLiteral(" "));
}

// Prints empty statement forms on plain paper, after a confirmation. No rows, ticks or numbers are
// involved, so it also works with an empty list.
void FrmPrn_sale::btnPrnForm_Click()
{
    if (modMsgBox::MsgYesNo(QStringLiteral("빈 A4용지에 거래명세표 양식을 인쇄하는 기능입니다.\r\n\r\n"
                                           "인쇄매수가 많을 경우 양식지를 구매하는 편이 훨씬 경제적입니다.\r\n\r\n"
                                           "(용지문의:") +
                                PrnSettings::SupportTel() + QStringLiteral(")\r\n\r\n정말로 인쇄하시겠습니까?"),
                            {}, true) != modMsgBox::AnsYes)
        return;
    const int mode = int(VbVal(cfg(QStringLiteral("거래명세표_양식종류"), QStringLiteral("0"))));
    const int codePrn = int(VbVal(cfg(QStringLiteral("거래명세표_바코드인쇄"), QStringLiteral("0"))));
    // Margins are stored in centimetres and become inches here; the print calls scale them by 12
    // across and 6 down. A setting of 1.27 gives 0.5 and so 6 or 3.
    const double ml = VbVal(cfg(QStringLiteral("거래명세표_Margin_L"), QStringLiteral("0"))) / 2.54;
    const double mt = VbVal(cfg(QStringLiteral("거래명세표_Margin_T"), QStringLiteral("0"))) / 2.54;
    // Stays -1 for the half-page styles; 0 and above selects the variant of the full-page form. A
    // style not listed leaves before PrnInit, so no print job is begun that would have to be
    // closed.
    short all = -1;
    switch (mode) {
    case 0: case 1: case 15: case 16: break;
    case 2: case 3: case 7: case 8: all = 0; break;
    case 18: all = 2; break;
    case 19: case 20: all = 3; break;
    case 21: all = 4; break;
    default:
        modMsgBox::MsgInfo(QStringLiteral("해당양식은 빈양식인쇄를 지원하지 않습니다.\r\n\r\n"
                                          "A4반장(일반)과 A4전체양식만 지원됩니다."));
        return;
    }
    // PrnInit, the drawing, PrnEndDoc and PrnRestorePrinter belong together in this order; a
    // return in between would leave the job or the printer choice open.
    modVBPrint::PrnInit(nullptr, cfg(QStringLiteral("거래명세표_Printer"), {}), ml, mt, 1, 5);
    if (all < 0)
        modVBPrint::Print_Form_DealList_A4Half(ml * 12, mt * 6, (mode == 15 || mode == 16) ? -1 : 0);
    else
        modVBPrint::Print_Form_DealList_A4All(ml * 12, mt * 6, codePrn > 0 ? -1 : 0, all);
    modVBPrint::PrnEndDoc();
    modVBPrint::PrnRestorePrinter();
}

// Loads, ticks and prints in one go for a caller that has preset the window. It may unload the
// window at its end, so InitForm calls it last.
void FrmPrn_sale::AutoPrint()
{
    // With an issuing warehouse the statement covers a move between sites. The supplier is then
    // that warehouse instead of the current site, and both site names are needed; a missing record
    // is reported but does not stop the run.
    if (m_iSCODE_o > 0) {
        auto siteName = [](int code) {
            return modMySQL_Func::Query(QStringLiteral("SELECT compname FROM office WHERE code = ?"), {(long long)code})
                .Value();
        };
        m_ctx.recvSiteName = siteName(m_iOCODE_i);
        m_ctx.sendSiteName = siteName(m_iOCODE_o);
        m_ctx.supplier = StatementJob::WarehouseRecord(m_iSCODE_o, m_ctx.sendSiteName);
        if (m_ctx.supplier.isEmpty())
            modMsgBox::MsgInfo(QStringLiteral("공급창고(出창고) 정보를 구할수 없습니다."));
    }
    query();
    SetAllSelected(true);
    // With nothing to tick, the window stays open with its empty list and no print is tried.
    if (m_count == 0)
        return;
    btnPrint_Click();
    // A reissue closes the window however the printing ended. A first issue closes it once the
    // list is empty; after a cancelled preview the rows are still there, and the window stays for
    // another try.
    if (m_rePrn->isChecked() || StatementList::LastRow(m_list) == 0)
        Unload();
}

// Presets the window for a caller, with one day as the period, and starts AutoPrint if there is a
// customer or an issuing site. With neither, the window just waits for the user.
void FrmPrn_sale::InitForm(const StatementStart& s)
{
    m_date->SetText1(s.date);
    m_date->SetText2(s.date);
    m_bSample = s.sample;
    m_iOCODE_o = s.ocodeO;
    m_iSCODE_o = s.scodeO;
    m_iOCODE_i = s.ocodeI;
    m_iSCODE_i = s.scodeI;
    if (!s.caption.isEmpty())
        SetCaption(s.caption);
    if (s.custLocked)
        m_cust->SetEnabled(false);
    const bool customer = !s.custCode.isEmpty();
    if (customer) {
        m_cust->SetText(s.custName);
        m_cust->SetCODE(s.custCode);
        // A given statement number means a reissue of that statement, and it is taken over only
        // together with a customer.
        if (!s.prnSaleNo.isEmpty()) {
            m_sPrnSaleNo = s.prnSaleNo;
            // The tag keeps the toggle handler quiet while the box is ticked here, and is removed
            // at once so that later clicks by the user work. Because the handler is passed over,
            // the delete button and the group order stay disabled.
            m_rePrn->setProperty("tag", QStringLiteral("SKIP"));
            m_rePrn->setChecked(true);
            m_rePrn->setProperty("tag", QString());
        }
    }
    if (customer || s.ocodeO != 0)
        AutoPrint();
}
