/*
 * Keeps the cash book as an editable grid in which each finished cell edit is written to the
 * database at once. ListRecords fills it with a balance brought forward in row 1, one row per
 * record and an empty entry row at the end, and the other methods rely on that layout. An edit
 * arrives in spList_EditMode, which may open a picker, then calls RecSave and, for amounts,
 * recomputes balances and totals. Choosing an account in the entry row inserts the record and adds
 * the next entry row. Lines made by a receipt are shown but cannot be changed or deleted here.
 */
#include "receipts/FrmSlip_inout.h"
#include "core/db/FundBalance.h"
#include "core/util/Clock.h"
#include "receipts/RecvLook.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "masters/FrmAcnt_sel.h"
#include "masters/FrmSTL_sel.h"
#include "masters/MasterOpen.h"
#include "masters/modCashBook_Link.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/Twips.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/PurgeNote.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kForm = QStringLiteral("FrmSlip_inout");
// The section and the two keys below name the stored check box settings; renaming one would lose
// the user's saved choice.
const QString kSection = QStringLiteral("Config_Form");
const QString kTransferKey = QStringLiteral("경비관리_대체입력");
const QString kDetailKey = QStringLiteral("경비관리_사용자사용처입력");
// Told when a write raised no error yet touched no row.
const QString kNoChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
constexpr long kBlue = 0 + 80 * 256 + 250 * 65536;  // RGB(0, 80, 250)
// Grid columns, counted from 1, so cOutSum is 16. The order carries meaning: SpreadDesign's header
// table follows it, AddNewRow copies the run cType to cSubName, and spList_EditMode takes
// everything right of cAcnt as needing an account first.
enum Col { cKey = 1, cDate, cType, cTypeName, cSub, cSubName, cAcnt, cDetail, cUser, cPlace, cIn, cOut, cBaln,
           cTransfer, cInSum, cOutSum };

using RecvLook::AddButton;

// A zero amount becomes an empty cell, so a line shows only the side it uses. Up to 15 significant
// digits keep large amounts out of exponent form: 1234567.5 gives "1234567.5".
QString amountText(double v) { return v == 0 ? QString() : QString::number(v, 'g', 15); }
}

// Builds the two filter rows, the list, the total line and the purge note, then wires them. The
// filters and the grid are filled later by Form_Load and ListRecords.
FrmSlip_inout::FrmSlip_inout(QWidget* parent) : TaskForm(kForm, Kind::Task, parent)
{
    SetCaption(QStringLiteral("경비 입출 관리"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    auto* rows = new QVBoxLayout(top);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    auto* bar2 = new QHBoxLayout;
    rows->addLayout(bar);
    rows->addLayout(bar2);
    m_hmDate = new HCTerm(top);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    m_hmDate->setMinimumSize(260, 24);  // the control places its parts by its own size
    m_cboType = new QComboBox(top);
    m_cboType->setObjectName(QStringLiteral("cboType"));
    // The position in this list is used as the ctype value in the query: 1 cash, 2 bank book, 3
    // card, with 0 for no filter. Reordering the entries would change what is searched.
    m_cboType->addItems({QStringLiteral("전체"), QStringLiteral("현금"), QStringLiteral("통장"), QStringLiteral("카드")});
    m_cboSub = new QComboBox(top);
    m_cboSub->setObjectName(QStringLiteral("cboSubcode"));
    m_cboSub->setMinimumWidth(160);
    m_cmbAcnt = new QComboBox(top);
    m_cmbAcnt->setObjectName(QStringLiteral("cmbAcnt"));
    m_cmbAcnt->setEditable(true);
    m_cmbAcnt->setMinimumWidth(120);
    m_detail = new HCText(top);
    m_detail->setObjectName(QStringLiteral("HCTxtDetail"));
    m_cmbGubun = new QComboBox(top);
    m_cmbGubun->setObjectName(QStringLiteral("cmbGubun"));
    // ListRecords tests the position: 0 adds an income condition, 1 an outlay condition, 2 adds
    // neither.
    m_cmbGubun->addItems({QStringLiteral("수입만"), QStringLiteral("지출만"), QStringLiteral("수입지출")});
    m_site = new HCCombo(top);
    m_site->setObjectName(QStringLiteral("hcmbBPlace"));
    m_chkTransfer = new QCheckBox(QStringLiteral("대체칼럼 입력"), top);
    m_chkTransfer->setObjectName(QStringLiteral("chkTransfer"));
    m_chkUseDetail = new QCheckBox(QStringLiteral("사용처입력"), top);
    m_chkUseDetail->setObjectName(QStringLiteral("chkUseDetail"));
    bar->addWidget(new QLabel(QStringLiteral("기간:"), top));
    bar->addWidget(m_hmDate);
    bar->addWidget(new QLabel(QStringLiteral("구분:"), top));
    bar->addWidget(m_cboType);
    bar->addWidget(m_cboSub);
    bar->addWidget(new QLabel(QStringLiteral("계정:"), top));
    bar->addWidget(m_cmbAcnt);
    bar->addWidget(new QLabel(QStringLiteral("내역:"), top));
    bar->addWidget(m_detail, 1);
    bar->addWidget(m_cmbGubun);
    bar2->addWidget(new QLabel(QStringLiteral("사업장:"), top));
    bar2->addWidget(m_site);
    bar2->addWidget(m_chkTransfer);
    bar2->addWidget(m_chkUseDetail);
    m_btnHelp = AddButton(top, bar2, QStringLiteral("?"), "bntHelpmark");
    bar2->addStretch();
    m_btnQuery = AddButton(top, bar2, QStringLiteral("조회 F5"), "btnQuery");
    m_btnDel = AddButton(top, bar2, QStringLiteral("삭제 F4"), "btnRecDel");
    m_btnAccount = AddButton(top, bar2, QStringLiteral("계정 F6"), "btnAccount");
    m_btnPrint = AddButton(top, bar2, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnExcel = AddButton(top, bar2, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnList = AddButton(top, bar2, QStringLiteral("현황 (&L)"), "btnList");
    m_btnClose = AddButton(top, bar2, QStringLiteral("닫기 &C"), "btnClose");
    root->addWidget(top);
    m_sp = new fpSpread(this);
    m_sp->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_sp, 1);
    m_total = new fpSpread(this);
    m_total->setObjectName(QStringLiteral("spTotal"));
    m_total->setMaximumHeight(m_total->fontMetrics().height() * 2 + 8);
    root->addWidget(m_total);
    m_purged = PurgeNote::NewLabel(this);
    root->addWidget(m_purged);

    GridMenu::Setup menu;
    menu.subTotals = true;
    // The function keys F4 to F8 are handled by this form's own Form_KeyDown.
    menu.functionKeys = false;
    GridMenu::Wire(this, m_sp, menu);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { ListRecords(); }));
    connect(m_btnDel, &QPushButton::clicked, this, Slot("RecDelete", [this] { RecDelete(); }));
    connect(m_btnAccount, &QPushButton::clicked, this, Slot("btnAccount_Click", [this] {
                auto* p = new FrmAcnt_sel;
                p->Load();
                p->FindRecords(QString());
                modFrmCtrl::MoveFormByCtrl(p, m_btnQuery->parentWidget(), 2, 3, 0, 0);
                p->ShowModal(this);
                p->Unload();
            }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { Print(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { GridMenu::Export(this, m_sp); }));
    connect(m_btnList, &QPushButton::clicked, this, Slot("btnList_Click", [] {
                if (TaskForm* w = MasterOpen::Window(QStringLiteral("FrmRPT_cashbook")))
                    w->Show();
            }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnHelp, &QPushButton::clicked, this, [] {
        modMsgBox::MsgInfo(QStringLiteral("대체는 수입과 지출 등의 변동이 없는 거래(대체거래)를 기입하는 전표입니다.\n\n"
                                          "예를 들어 통장간 이체, 어음만기입금, 카드대금 입금등입니다.\n\n"
                                          "각 줄의 대체칸에 체크해 두면 일계표등의 관련 보고서 조회시 제외됩니다."));
    });
    // A new kind only refills the fund list beside it; the grid keeps its lines until the next
    // query.
    connect(m_cboType, &QComboBox::currentIndexChanged, this, Slot("cboType_Click", [this] { cboType_Click(); }));
    // Form_Load sets this box too; the visibility test keeps that from starting a query before the
    // form is shown.
    connect(m_cmbGubun, &QComboBox::currentIndexChanged, this, Slot("cmbGubun_Click", [this] {
                if (isVisible())
                    ListRecords();
            }));
    // Filling the site box fires this signal as well, so the form must be visible and fully loaded
    // before a change counts as the user's.
    connect(m_site->cmbMain(), &QComboBox::currentIndexChanged, this, Slot("hcmbBPlace_Click", [this] {
                if (isVisible() && m_ready)
                    ListRecords();
            }));
    connect(m_chkTransfer, &QCheckBox::toggled, this, Slot("chkTransfer_Click", [this] { ShowColumns(m_chkTransfer); }));
    connect(m_chkUseDetail, &QCheckBox::toggled, this,
            Slot("chkUseDetail_Click", [this] { ShowColumns(m_chkUseDetail); }));
    connect(m_sp, &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        Guarded("spList_EditMode", [&] { spList_EditMode(c, r, mode, changed); });
    });
    // Remembers that Enter was pressed during the current edit. The flag is cleared when an edit
    // starts and is read when the edit ends and when the cell is left.
    connect(m_sp, &fpSpread::KeyDown, this, [this](int* key, int) {
        if (*key == VbKeys::Return)
            m_enter = true;
    });
    // Steers the cursor in two cases. Entering the entry row anywhere but the account, while that
    // account is empty, is turned to the account cell; only a move that starts from this very cell
    // is let through. On the last recorded line, an Enter that would step from a non-zero outlay
    // back to income goes on to the entry row's account instead, ready for the next record.
    connect(m_sp, &fpSpread::LeaveCell, this, [this](int col, int row, int newCol, int newRow, bool* cancel) {
        const int entry = m_sp->MaxRows();
        if (newRow == entry && newCol != cAcnt && newCol > 0 && m_sp->GetText(cAcnt, entry).isEmpty() &&
            !(row == entry && col == cAcnt)) {
            *cancel = true;
            // The move still in progress is cancelled first, and the new position is set
            // afterwards rather than from inside the event.
            m_sp->SetActiveCellLater(cAcnt, entry);
        } else if (row == entry - 1 && newRow == row && col == cOut && newCol == cIn && m_enter &&
                   VbVal(m_sp->GetText(cOut, row)) != 0) {
            *cancel = true;
            m_sp->SetActiveCellLater(cAcnt, entry);
        }
    });
}

// Runs with m_ready off, because filling the boxes fires their change signals. The grid is
// designed before the check boxes are restored, since their handlers show columns and shift widths
// in it.
void FrmSlip_inout::Form_Load()
{
    m_ready = false;
    // Centred over the main window in twips, never left of 0. At 15 twips a pixel, a main window
    // of 1920 pixels is 28800 twips wide and gives (28800 - 15300) / 2 = 6750; one of 900 pixels
    // would give -900 and is held at 0.
    if (QWidget* main = FormRegistry::MainWindow())
        Move(std::max(0.0, (Twips::FromPixelsX(main->width()) - 15300) / 2), 0, 15300, 9195);
    modMain::InitFormLook(this, true);
    SpreadDesign();
    // Both boxes start unticked and their columns start hidden, so a stored "0" fires nothing and
    // needs nothing. A stored "1" fires the toggle, and ShowColumns brings the columns out.
    m_chkUseDetail->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), kSection, kDetailKey, QStringLiteral("0")) ==
                               QStringLiteral("1"));
    m_chkTransfer->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), kSection, kTransferKey, QStringLiteral("0")) ==
                              QStringLiteral("1"));
    m_cboType->setCurrentIndex(0);
    // Called directly, because setting an index that is already current sends no signal and the
    // fund list would stay unfilled.
    cboType_Click();
    m_cboSub->setCurrentIndex(0);
    m_cmbGubun->setCurrentIndex(2);
    m_hmDate->ToDay();
    modCashBook_Link::FillAccountCombo(m_cmbAcnt, true);
    m_cmbAcnt->setCurrentIndex(0);
    modMain::FillOfficeCombo(m_site, true);
    // Only user code 00 can switch sites; for others the box stays as FillOfficeCombo left it.
    m_site->setEnabled(modMain::CurUserCode == QStringLiteral("00"));
    modFormIni::LoadFormIni(this, false);
    // Taken after the stored position has been applied, so that Form_Unload sees a difference only
    // if the window was moved or resized since.
    m_geom[0] = Left();
    m_geom[1] = Top();
    m_geom[2] = Width();
    m_geom[3] = Height();
    // The date given to a new entry row until the user types another one.
    m_lastDate = Clock::Today().toString(Qt::ISODate);
    m_first = true;
    m_ready = true;
}

// The first listing is queued, so it runs once the show event is over and the window is visible,
// which the focus and notice steps of ListRecords require. The flag is dropped first, so hiding
// and showing the form again does not query again.
void FrmSlip_inout::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    if (!m_first)
        return;
    m_first = false;
    QMetaObject::invokeMethod(this, [this] { Guarded("Form_Activate", [this] { ListRecords(); }); }, Qt::QueuedConnection);
}

// One table gives header, width and visibility of all 16 columns; its lines must stay in the order
// of the Col enum, as entry c - 1 describes column c.
void FrmSlip_inout::SpreadDesign()
{
    modSpread60::CommonSpreadDesign(m_sp, false, true, false, true, true);
    m_sp->SetMaxCols(16);
    const struct {
        const char* header;
        double width;
        bool hidden;
    } cols[] = {{"Key", 5, true},        {"일자", 10.5, false},   {"구분코드", 4, true},  {"구분", 4.25, false},
                {"상세구분코드", 4, true}, {"상세구분", 12, false}, {"계정", 16.12, false}, {"내역", 42.75, false},
                {"사용자", 10, true},     {"사용처", 10, true},   {"수입", 11, false},    {"지출", 11, false},
                {"잔액", 12, false},      {"대체", 4, true},      {"수입합계", 8, true},  {"지출합계", 8, true}};
    for (int c = 1; c <= 16; ++c) {
        // Row 0 is the header row.
        m_sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].header));
        m_sp->SetColWidth(c, cols[c - 1].width);
        modSpread60::SetColHidden(m_sp, c, cols[c - 1].hidden);
    }
    for (int c : {int(cIn), int(cOut), int(cBaln), int(cInSum), int(cOutSum)})
        modSpread60::SetNumberCell(m_sp, c, modMain::AmountDecimals, true, -1, true);
    m_sp->SetKeyColumn(cBaln);
    m_sp->SetGiveWayColumns({{cDetail, 16}});
    // The kind name follows the fund picked and the balance is computed, so neither column has a
    // case of its own in RecSave.
    modSpread60::SetColLock(m_sp, cTypeName, false, true);
    modSpread60::SetColLock(m_sp, cBaln, false, true);
    m_sp->SetCol(cTransfer);
    // Row -1 addresses the whole column, so rows added later get the check box too.
    m_sp->SetRow(-1);
    m_sp->SetCellType(fpSpread::CT_CheckBox);
    // A day's date once, and equal kinds, funds and accounts within it once.
    for (int c = cDate; c <= cAcnt; ++c) {
        m_sp->SetCol(c);
        m_sp->SetColMerge(c == cDate ? 1 : 2);
    }
    modSpread60::TotalSpreadDesign(m_total, m_sp, cDate);
    for (int c : {int(cIn), int(cOut)})
        modSpread60::SetNumberCell(m_total, c, modMain::AmountDecimals, true, -1, true);
}

// Serves both boxes: one governs the transfer column, the other the user and place columns
// together.
void FrmSlip_inout::ShowColumns(QCheckBox* box)
{
    const bool on = box->isChecked();
    const QList<int> cols = box == m_chkTransfer ? QList<int>{cTransfer} : QList<int>{cUser, cPlace};
    double width = 0;
    for (int c : cols) {
        width += m_sp->ColWidth(c);
        modSpread60::SetColHidden(m_sp, c, !on);
    }
    // Shown or hidden, the description column keeps the row as wide as it was.
    if (on != (m_sp->property(box == m_chkTransfer ? "transferShown" : "detailShown").toBool())) {
        // With the designed widths, showing the transfer column (4) narrows the description from
        // 42.75 to 38.75, and hiding it gives the 4 back. The property kept on the grid records
        // the present state, so calling this twice with the same state does not shift the width
        // twice.
        m_sp->SetColWidth(cDetail, m_sp->ColWidth(cDetail) + (on ? -width : width));
        m_sp->setProperty(box == m_chkTransfer ? "transferShown" : "detailShown", on);
    }
    // While the form is still loading, the setting has just been read and need not be written
    // back.
    if (isVisible())
        VbSettings::SaveSetting(AppEnv::AppTitle(), kSection, box == m_chkTransfer ? kTransferKey : kDetailKey,
                                on ? QStringLiteral("1") : QStringLiteral("0"));
}

// Refills the fund list for the chosen kind. Bank books and cards start on the first entry; for
// cash and for all kinds no entry is selected, which ListRecords reads as fund 0, no filter.
void FrmSlip_inout::cboType_Click()
{
    long site = -1;
    modCashBook_Link::FillSTLDtl(m_cboSub, m_cboType->currentIndex(), false, site, true);
    const int kind = m_cboType->currentIndex();
    m_cboSub->setCurrentIndex(kind == 2 || kind == 3 ? 0 : -1);
}

// Answers 0 for every site, both for the first entry and when nothing is selected (index -1);
// otherwise the number held in the entry's second text.
int FrmSlip_inout::SiteChosen() const
{
    // "[전체 사업장]" first, then the sites.
    return m_site->ListIndex() <= 0 ? 0 : int(VbVal(m_site->List2(m_site->ListIndex())));
}

// Rebuilds the grid from the filters. Drawing is off from here to the end, and the wait cursor is
// taken back in the last step, so an early return added in between would have to undo both.
void FrmSlip_inout::ListRecords()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_sp->SetReDraw(false);
    m_sp->SetMaxRows(0);
    const int kind = m_cboType->currentIndex();
    const int sub = m_cboSub->currentIndex() < 0 ? 0 : m_cboSub->currentData().toInt();
    const QString acnt = m_cmbAcnt->currentText();
    const int site = SiteChosen();
    // The balance brought forward of the lines listed, the receipts' own
    // among them: the chosen site (0 all).
    FundBalance::Scope scope = FundBalance::Of(m_hmDate->Text1(), m_hmDate->Text2(), site, kind, QString::number(sub));
    scope.cashBook = true;
    scope.account = acnt;
    const double prev = FundBalance::BroughtForward(scope);
    // Row 1 holds the balance brought forward. It has no key, so GetRowCode gives 0 for it, and it
    // is locked because its figure belongs to no single record.
    m_sp->SetMaxRows(1);
    m_sp->SetText(cDate, 1, QStringLiteral("[전기이월]"));
    m_sp->SetText(cBaln, 1, prev);
    m_sp->SetCol(-1);
    m_sp->SetRow(1);
    m_sp->SetLock(true);
    m_sp->SetForeColor(kBlue);

    // The names are read once into maps, so that the loop below needs no query per line. A code
    // not found in its map shows an empty name.
    QMap<int, QString> banks, cards;
    const SqlResult bq = modMySQL_Func::Query(
        QStringLiteral("SELECT code, TRIM(CONCAT(bkname, ' ', name)) FROM bankbook WHERE ocode = ? AND hidden = 0"),
        {int(modMain::CurSiteCode)});
    for (const SqlRow& r : bq.Rows())
        banks.insert(r.Int(0), r.Text(1));
    const SqlResult cq = modMySQL_Func::Query(QStringLiteral("SELECT code, name FROM crcard WHERE hidden = 0"));
    for (const SqlRow& r : cq.Rows())
        cards.insert(r.Int(0), r.Text(1));

    // A purge's carried rows are in the balance above, never lines to change.
    QString sql = QStringLiteral("SELECT code, sdate, ctype, subcode, acntname, detail, income, outlay, uname, cname, "
                                 "transfer FROM cashbook WHERE sdate BETWEEN ? AND ? AND carried = 0");
    SqlValues values{m_hmDate->Text1(), m_hmDate->Text2()};
    if (site > 0) {
        sql += QStringLiteral(" AND ocode = ?");
        values.push_back(site);
    }
    // No wildcards are added, so the whole account name must match unless the user types % or _.
    // The detail filter below puts % on both sides and finds the text anywhere.
    if (!acnt.isEmpty()) {
        sql += QStringLiteral(" AND acntname LIKE ?");
        values.push_back(acnt);
    }
    if (!m_detail->Text().isEmpty()) {
        sql += QStringLiteral(" AND detail LIKE ?");
        values.push_back(QStringLiteral("%") + m_detail->Text() + QStringLiteral("%"));
    }
    if (m_cmbGubun->currentIndex() == 0)
        sql += QStringLiteral(" AND income <> 0");
    else if (m_cmbGubun->currentIndex() == 1)
        sql += QStringLiteral(" AND outlay <> 0");
    if (kind > 0) {
        sql += QStringLiteral(" AND ctype = ?");
        values.push_back(kind);
        // A fund number has meaning only together with its kind, since bank book 3 and card 3 are
        // different funds; it is therefore tested only inside the kind condition.
        if (sub > 0) {
            sql += QStringLiteral(" AND subcode = ?");
            values.push_back(sub);
        }
    }
    // CalcBalance adds from top to bottom, so this order decides each line's running balance. The
    // code settles the order within a day.
    const SqlResult q = modMySQL_Func::Query(sql + QStringLiteral(" ORDER BY sdate, code"), values);
    // One row more than the result, for the balance in row 1; the records start at row 2.
    m_sp->SetMaxRows(1 + q.RowCount());
    int row = 1;
    for (const SqlRow& r : q.Rows()) {
        ++row;
        const int type = r.Int(2), code = r.Int(3);
        m_sp->SetText(cKey, row, r.Text(0));
        m_sp->SetText(cDate, row, r.Text(1));
        m_sp->SetText(cType, row, r.Text(2));
        m_sp->SetText(cTypeName, row, modCashBook_Link::GetCashTypeName(type));
        m_sp->SetText(cSub, row, r.Text(3));
        m_sp->SetText(cSubName, row,
                      type == 1 ? QStringLiteral("현금") : type == 2 ? banks.value(code) : type == 3 ? cards.value(code)
                                                                                                  : QString());
        m_sp->SetText(cAcnt, row, r.Text(4));
        m_sp->SetText(cDetail, row, r.Text(5));
        m_sp->SetText(cUser, row, r.Text(8));
        m_sp->SetText(cPlace, row, r.Text(9));
        m_sp->SetText(cTransfer, row, r.Text(10));
        m_sp->SetText(cIn, row, amountText(r.Num(6)));
        m_sp->SetText(cOut, row, amountText(r.Num(7)));
        // Lines with income are coloured across the whole row, column -1 standing for all columns.
        if (r.Num(6) != 0) {
            m_sp->SetCol(-1);
            m_sp->SetRow(row);
            m_sp->SetForeColor(kBlue);
        }
    }
    if (q.RowCount() == 0 && isVisible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    // The entry row must exist before the balances are computed: CalcBalance stops short of the
    // last row and would otherwise leave the last record without one.
    AddNewRow();
    CalcBalance(2);
    CalcTotal();
    m_sp->SetActiveCell(cAcnt, m_sp->MaxRows());
    if (isVisible())
        m_sp->setFocus();
    PurgeNote::Show(m_purged, m_hmDate->Text1(), QStringLiteral("[전기이월]"), m_hmDate->Text2());
    m_sp->SetReDraw(true);
    QApplication::restoreOverrideCursor();
}

// Appends the entry row. It takes the date last typed and the kind and fund of the line above, so
// a series of similar records needs only the account. Nothing is stored until that account is
// chosen.
void FrmSlip_inout::AddNewRow()
{
    const int before = m_sp->MaxRows();
    m_sp->SetMaxRows(before + 1);
    const int row = before + 1;
    m_sp->SetText(cDate, row, m_lastDate);
    // With one row there is only the balance brought forward, which has no fund to copy; the new
    // row then starts as cash with fund 1.
    if (before > 1 && VbVal(m_sp->GetText(cType, before)) != 0) {
        for (int c = cType; c <= cSubName; ++c)
            m_sp->SetText(c, row, m_sp->GetText(c, before));
    } else {
        m_sp->SetText(cType, row, QStringLiteral("1"));
        m_sp->SetText(cTypeName, row, QStringLiteral("현금"));
        m_sp->SetText(cSub, row, QStringLiteral("1"));
        m_sp->SetText(cSubName, row, QStringLiteral("현금"));
    }
    m_sp->SetText(cTransfer, row, QStringLiteral("0"));
    CalcTotal();
}

// Recomputes the running balance from firstRow down, starting from the figure in the row above.
// With 100000 brought forward, an income of 50000 and then an outlay of 30000 give 150000 and
// 120000. The last row is the entry row and gets none.
void FrmSlip_inout::CalcBalance(int firstRow)
{
    // Row 1 is the starting figure itself and must not be overwritten, so the work begins at row 2
    // at the earliest.
    if (firstRow < 2)
        firstRow = 2;
    double balance = VbVal(m_sp->GetText(cBaln, firstRow - 1));
    for (int r = firstRow; r < m_sp->MaxRows(); ++r) {
        balance += VbVal(m_sp->GetText(cIn, r)) - VbVal(m_sp->GetText(cOut, r));
        m_sp->SetText(cBaln, r, balance);
    }
}

// Sums every row; the empty amounts of the first and the entry row count as 0. The sums go to the
// total line and also into the hidden sum columns of row 1.
void FrmSlip_inout::CalcTotal()
{
    double in = 0, out = 0;
    for (int r = 1; r <= m_sp->MaxRows(); ++r) {
        in += VbVal(m_sp->GetText(cIn, r));
        out += VbVal(m_sp->GetText(cOut, r));
    }
    m_sp->SetText(cInSum, 1, in);
    m_sp->SetText(cOutSum, 1, out);
    if (m_total->MaxRows() < 1)
        m_total->SetMaxRows(1);
    m_total->SetText(cIn, 1, in);
    m_total->SetText(cOut, 1, out);
}

// Row -2 means the row under the cursor. The result is 0 for a row without a record, such as the
// balance row or the entry row, and callers take 0 as nothing to act on.
long FrmSlip_inout::GetRowCode(int row) const
{
    if (m_sp->MaxRows() == 0)
        return 0;
    if (row == -2)
        row = m_sp->ActiveRow();
    return long(VbVal(m_sp->GetText(cKey, row)));
}

// Always opens the fund window, started with the typed word. The result is a text of code, kind
// and name separated by spaces: "3 2 Main account" puts 3 in the fund column, 2 in the kind column
// and "Main account" in the name. Without a choice the row stays untouched. Nothing is stored
// here; the caller does that.
bool FrmSlip_inout::PickFund(int row, const QString& word)
{
    auto* p = new FrmSTL_sel;
    p->Load();
    p->FindRecords(word);
    modFrmCtrl::MoveFormByCtrl(p, m_btnQuery->parentWidget(), 2, 3, 0, 0);
    p->ShowModal(this);
    // Read before Unload, while the window still holds it.
    const QString result = p->Result();
    p->Unload();
    m_sp->setFocus();
    if (result.isEmpty())
        return false;
    const QString code = modString::GetFirstWord(result);
    const QString rest = modString::GetAfterFirstWord(result);
    const QString kind = modString::GetFirstWord(rest);
    m_sp->SetText(cSub, row, code);
    m_sp->SetText(cType, row, kind);
    m_sp->SetText(cTypeName, row, modCashBook_Link::GetCashTypeName(kind.toInt()));
    m_sp->SetText(cSubName, row, modString::GetAfterFirstWord(rest));
    return true;
}

// Opens the window only when the word does not match exactly one account; a single match is taken
// silently. The first word of the result is the account's code and is dropped, so "12 Travel"
// gives the name "Travel". On false, name is left as it was.
bool FrmSlip_inout::PickAccount(int row, const QString& word, QString& name)
{
    Q_UNUSED(row);
    auto* p = new FrmAcnt_sel;
    p->Load();
    if (p->FindRecords(word) != 1) {
        modFrmCtrl::MoveFormByCtrl(p, m_btnQuery->parentWidget(), 2, 3, 0, 0);
        p->ShowModal(this);
    }
    const QString result = p->Result();
    p->Unload();
    if (result.isEmpty())
        return false;
    name = modString::GetAfterFirstWord(result);
    return true;
}

// Called at both ends of an edit. Mode 1 is the start and only remembers the old text; the other
// call checks the new text, completes it through a picker where needed, and saves it. A refused
// step puts the old text back.
void FrmSlip_inout::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    if (mode == 1) {
        m_prev = m_sp->GetText(col, row);
        // An unticked box may read as empty or as "0"; taking both as "0" keeps that difference
        // from passing for a change.
        if (col == cTransfer && m_prev.isEmpty())
            m_prev = QStringLiteral("0");
        m_enter = false;
        return;
    }
    QString text = m_sp->GetText(col, row);
    // An unchanged cell needs no work, with one exception: Enter in an empty account cell goes on,
    // so that the account window opens with the full list.
    if (!changeMade && !(text.isEmpty() && m_enter && col == cAcnt))
        return;
    // A copy, because m_prev is overwritten as soon as another edit starts.
    const QString prev = m_prev;
    auto back = [&] { m_sp->SetText(col, row, prev); };
    if (col == cDate) {
        if (!modDate2::MyFormatDate(text)) {
            back();
            return;
        }
        m_sp->SetText(col, row, text);
        // Following entry rows start with this date, which helps when several records of one past
        // day are typed in.
        m_lastDate = text;
    } else if (col == cSubName) {
        if (!PickFund(row, text)) {
            back();
            return;
        }
        text = m_sp->GetText(cSubName, row);
    } else if (col == cAcnt) {
        QString name;
        if (!PickAccount(row, text, name)) {
            m_sp->SetActiveCell(col, row);
            back();
            return;
        }
        text = name;
        m_sp->SetText(col, row, text);
    }
    if (text == prev)
        return;
    const int entry = m_sp->MaxRows();
    // In the entry row only the account creates a record. A date or fund changed before that stays
    // in the cells and is stored with the insert; a detail or amount typed too early is refused
    // and the cursor sent to the account.
    if (row == entry) {
        if (col > cAcnt) {
            modMsgBox::MsgInfo(QStringLiteral("계정을 먼저 입력하세요."));
            m_sp->SetActiveCell(cAcnt, row);
            back();
        } else if (col == cAcnt) {
            long code = 0;
            if (RecSave(code, col, row, text, 1)) {
                // The key turns the row into a recorded line, so later edits update it; the new
                // row added next takes over as entry row.
                m_sp->SetText(cKey, row, QString::number(code));
                AddNewRow();
            } else {
                back();
            }
        }
        return;
    }
    long code = GetRowCode(-2);
    if (!RecSave(code, col, row, text, 2)) {
        back();
        return;
    }
    // An amount changes this line's balance and all those below it, while the rows above keep
    // theirs.
    if (code > 0 && (col == cIn || col == cOut)) {
        CalcBalance(row);
        CalcTotal();
    }
}

// Tells whether the line belongs to a receipt and, if so, explains to the user where to change it.
// A recvcode of 0, or no such record, counts as an ordinary line and gives false without a
// message.
bool FrmSlip_inout::receiptLine(long code)
{
    // A cash receipt's own line changes and goes with its receipt only.
    const long recv = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT recvcode FROM cashbook WHERE code = ?"),
                                                 {qlonglong(code)})
                          .toLong();
    if (recv == 0)
        return false;
    modMsgBox::MsgInfo(QStringLiteral("입금전표의 현금 입금으로 만들어진 줄입니다.\n\n"
                                      "이 줄은 입금전표(전표번호 %1)에서 수정하거나 삭제하세요.")
                           .arg(recv));
    m_sp->setFocus();
    return true;
}

// Mode 1 inserts the whole row and hands the new key back in code; any other mode updates just the
// edited column of the record code names. It returns true only if a row was really written, and
// tells the user the reason otherwise, except for a column that has no field of its own.
bool FrmSlip_inout::RecSave(long& code, int col, int row, const QString& text, int mode)
{
    SqlResult r;
    if (mode == 1) {
        r = modMySQL_Func::Execute(
            QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay, uname, "
                           "cname, transfer, regucode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {int(modMain::CurSiteCode), m_sp->GetText(cDate, row), int(VbVal(m_sp->GetText(cType, row))),
             int(VbVal(m_sp->GetText(cSub, row))), m_sp->GetText(cAcnt, row), m_sp->GetText(cDetail, row),
             VbVal(m_sp->GetText(cIn, row)), VbVal(m_sp->GetText(cOut, row)), m_sp->GetText(cUser, row),
             m_sp->GetText(cPlace, row), int(VbVal(m_sp->GetText(cTransfer, row))), modMain::CurUserCode});
        if (r.Affected() > 0)
            code = long(r.InsertId());
    } else {
        QString set;
        SqlValues values;
        // The field names are fixed texts and only the values are bound. A fund is stored as a
        // pair, kind and number, taken from the hidden cells that PickFund has already filled, not
        // from the name in text.
        switch (col) {
        case cDate: set = QStringLiteral("sdate = ?"), values = {text}; break;
        case cSubName:
            set = QStringLiteral("ctype = ?, subcode = ?");
            values = {int(VbVal(m_sp->GetText(cType, row))), int(VbVal(m_sp->GetText(cSub, row)))};
            break;
        case cAcnt: set = QStringLiteral("acntname = ?"), values = {text}; break;
        case cDetail: set = QStringLiteral("detail = ?"), values = {text}; break;
        case cUser: set = QStringLiteral("uname = ?"), values = {text}; break;
        case cPlace: set = QStringLiteral("cname = ?"), values = {text}; break;
        case cIn: set = QStringLiteral("income = ?"), values = {VbVal(text)}; break;
        case cOut: set = QStringLiteral("outlay = ?"), values = {VbVal(text)}; break;
        case cTransfer: set = QStringLiteral("transfer = ?"), values = {int(VbVal(text))}; break;
        default: return false;
        }
        if (receiptLine(code))
            return false;
        // Last in the list, since its question mark comes after those of the SET part.
        values.push_back(qlonglong(code));
        // The receipt condition is repeated in the statement itself, so a line that became a
        // receipt's own after the check above is still not changed.
        r = modMySQL_Func::Execute(QStringLiteral("UPDATE cashbook SET ") + set +
                                       QStringLiteral(" WHERE code = ? AND recvcode = 0"),
                                   values);
    }
    if (r.Affected() > 0)
        return true;
    // A database error is reported as such. No error and no affected row means that nothing was
    // changed, for instance because the record is already gone.
    if (r.Failed())
        r.Report(QStringLiteral("RecSave"), ErrObjKind::Form, kForm);
    else
        modMsgBox::MsgNotSaved(kNoChange);
    m_sp->setFocus();
    return false;
}

// Deletes the record under the cursor. Receipt lines are turned away before the question, so the
// user is not asked to confirm something that will not happen; the statement excludes them once
// more.
bool FrmSlip_inout::RecDelete()
{
    const long code = GetRowCode(-2);
    bool deleted = false;
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 줄을 선택하세요."));
    } else if (receiptLine(code)) {
        // told why; the line goes with its receipt
    } else if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("삭제"), true) ==
               modMsgBox::AnsYes) {
        const SqlResult r = modMySQL_Func::Execute(QStringLiteral("DELETE FROM cashbook WHERE code = ? AND recvcode = 0"),
                                                   {qlonglong(code)});
        if (r.Affected() > 0) {
            int row = m_sp->ActiveRow();
            modSpread60::DeleteSpreadRow(m_sp, row, true, false);
            // The balances below still include the deleted line until they are computed again. If
            // the cursor ends up on row 1, CalcBalance starts at row 2.
            CalcBalance(m_sp->ActiveRow());
            CalcTotal();
            deleted = true;
        } else if (r.Failed()) {
            // Refused (a purge of another workstation, say): told as it was.
            r.Report(QStringLiteral("RecDelete"), ErrObjKind::Form, kForm);
        } else {
            modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\n\n"
                                              "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
        }
    }
    m_sp->setFocus();
    return deleted;
}

// Prints the list as it stands in the grid. The period in the heading is read from the date boxes
// at this moment, not from the last query.
void FrmSlip_inout::Print()
{
    GridMenu::PrintDefaults p;
    p.title = QStringLiteral("경비입출 현황");
    p.headCenter = QStringLiteral("( 검색기간: ") + m_hmDate->Text1() + QStringLiteral(" ~ ") + m_hmDate->Text2() +
                   QStringLiteral(" )");
    p.orientation = 2;
    p.left = 0.3;
    p.right = 0.25;
    p.top = p.bottom = 0.5;
    GridMenu::Print(this, m_sp, p);
}

// The position is stored only if it differs from the one Form_Load noted, so just opening and
// closing the form writes nothing.
void FrmSlip_inout::Form_Unload(int*)
{
    if (Left() != m_geom[0] || Top() != m_geom[1] || Width() != m_geom[2] || Height() != m_geom[3])
        modFormIni::SaveFormIni(this);
}

// The numbers are the function keys, 4 for F4 up to 8 for F8. Each clicks its button, so key and
// mouse run the same code.
void FrmSlip_inout::Form_KeyDown(int* key, int shift)
{
    FormKit::ClickKeys(key, shift, nullptr, {{4, m_btnDel}, {5, m_btnQuery}, {6, m_btnAccount}, {7, m_btnPrint}, {8, m_btnExcel}});
}
