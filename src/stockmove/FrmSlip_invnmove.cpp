/*
 * Lists the stock transfers of a period in a grid and lets the user add, change, delete and print
 * them there. Refresh_Sheet loads the lines and AddNewRow puts an entry row below them; the last
 * row is the entry row by position alone. A cell edit passes through spList_EditMode to editMode,
 * which looks up names and calls RecSave to add or change a line through StockMove. A refused edit
 * is put back from the text and code remembered when the edit began. Sums sit in hidden cells of
 * row 1 and are copied to the separate total grid.
 */
#include "stockmove/FrmSlip_invnmove.h"
#include "core/db/BalanceRule.h"
#include "core/db/ShownRow.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "stockmove/StockMoveGrid.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/WindowStarts.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "vouchers/LineEntry.h"

#include <QComboBox>
#include <QApplication>
#include <QDate>
#include <cmath>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace MoveCol;
using FormKit::Button;
using FormKit::FieldCaption;
using StockMove::Outcome;

namespace {
const QString kFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
const QString kOtherSite = QStringLiteral("다른 사업장에서 등록한 자료는 수정할 수 없습니다.");
// FormatMsg puts the name of the missing field in place of %0.
const QString kNoBlank = QStringLiteral("%0은(는) 공백이 허용되지 않습니다.");
const long kBlue = fpSpread::RGB(0, 0, 255);
const long kBlack = fpSpread::RGB(0, 0, 0);

QString setting(const QString& section, const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, section, key, def);
}
QString plain(double v) { return modMath::DecimalText(v); }
// Turns a code cell into a number. An empty cell gives 0, which the checks below read as "no
// warehouse chosen".
int whole(const QString& t) { return int(VbVal(t)); }
// The columns the total row sums, each with the hidden cell of its sum.
const std::pair<int, int> kTotals[] = {{MoveCol::Box, MoveCol::TotBox},
                                       {MoveCol::Piece, MoveCol::TotPiece},
                                       {MoveCol::Qnt, MoveCol::TotQnt},
                                       {MoveCol::Amount, MoveCol::TotAmount},
                                       {MoveCol::SaleAmount, MoveCol::TotSaleAmount}};
}

FrmSlip_invnmove::FrmSlip_invnmove(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_invnmove"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("창고/사업장간 재고이동"));
    auto* root = new QVBoxLayout(this);

    m_pnlTop = new QWidget(this);
    m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* top = new QHBoxLayout(m_pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(FieldCaption(m_pnlTop, QStringLiteral("검색조건")));
    top->addWidget(new QLabel(QStringLiteral("기간:"), m_pnlTop));
    m_hmDate = new HCTerm(m_pnlTop);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    m_hmDate->setMinimumWidth(300);
    top->addWidget(m_hmDate);
    m_chkViewSalePrice = new QCheckBox(QStringLiteral("기본 매출가 보기"), m_pnlTop);
    m_chkViewSalePrice->setObjectName(QStringLiteral("chkViewSalePrice"));
    top->addWidget(m_chkViewSalePrice);
    top->addStretch();
    m_btnQuery = Button(m_pnlTop, QStringLiteral("조회 F5"), "btnQuery");
    m_btnPrint2 = Button(m_pnlTop, QStringLiteral("명세서F10"), "btnPrint2");
    m_btnPrint = Button(m_pnlTop, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnExcel = Button(m_pnlTop, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnClose = Button(m_pnlTop, QStringLiteral("닫기 &C"), "btnClose");
    for (QPushButton* b : {m_btnQuery, m_btnPrint2, m_btnPrint, m_btnExcel, m_btnClose})
        top->addWidget(b);
    root->addWidget(m_pnlTop);

    auto* top2 = new QHBoxLayout;
    top2->addWidget(FieldCaption(this, QStringLiteral("검색조건")));
    for (int i = 0; i < 2; ++i) {
        top2->addWidget(new QLabel(i == 0 ? QStringLiteral("出창고:") : QStringLiteral("入창고:"), this));
        m_site[i] = new HCCombo(this);
        m_site[i]->setObjectName(QStringLiteral("hcmbBPlace%1").arg(i));
        m_store[i] = new HCCombo(this);
        m_store[i]->setObjectName(QStringLiteral("hcmbSHouse%1").arg(i));
        top2->addWidget(m_site[i]);
        top2->addWidget(m_store[i]);
    }
    top2->addWidget(new QLabel(QStringLiteral("상품:"), this));
    m_fbProd = new ucFindBox(this);
    m_fbProd->setObjectName(QStringLiteral("fbProd"));
    m_fbProd->SetFindType(1);
    top2->addWidget(m_fbProd, 1);
    m_btnRecDel = Button(this, QStringLiteral("삭제 F4"), "btnRecDel");
    top2->addWidget(m_btnRecDel);
    root->addLayout(top2);

    m_sp = new fpSpread(this);
    m_sp->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_sp, 1);
    m_total = new fpSpread(this);
    m_total->setObjectName(QStringLiteral("spTotal"));
    m_total->setFixedHeight(m_total->fontMetrics().height() * 2 + 8);
    root->addWidget(m_total);

    // The quick entry floats over the grid; its title bar drags it.
    m_fraProduct = new QGroupBox(QStringLiteral("상품입력(거래추가)(&A)"), this);
    m_fraProduct->setObjectName(QStringLiteral("fraProduct"));
    auto* fra = new QHBoxLayout(m_fraProduct);
    m_fbProdInput = new ucFindBox(m_fraProduct);
    m_fbProdInput->setObjectName(QStringLiteral("fbProdInput"));
    m_fbProdInput->SetFindType(1);
    fra->addWidget(m_fbProdInput);
    m_fraProduct->resize(320, 56);
    m_fraProduct->hide();
    m_fraProduct->installEventFilter(this);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] {
                m_btnQuery->setFocus();
                Refresh_Sheet();
            }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnPrint2, &QPushButton::clicked, this, Slot("btnPrint2_Click", [this] { btnPrint2_Click(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // A changed filter empties the grid, so that lines of the old filter do not stand under the
    // new one until the next query. The activated signal comes from the user's choice, not from
    // filling the combos in Form_Load.
    for (int i = 0; i < 2; ++i) {
        connect(m_site[i]->cmbMain(), QOverload<int>::of(&QComboBox::activated), this, [this] { emptyGrid(); });
        connect(m_store[i]->cmbMain(), QOverload<int>::of(&QComboBox::activated), this, [this] { emptyGrid(); });
    }
    connect(m_fbProd, &ucFindBox::AfterFind, this, [this](bool& found) {
        if (found)
            emptyGrid();
    });
    connect(m_fbProdInput, &ucFindBox::AfterFind, this,
            [this](bool& found) { Guarded("fbProdInput_AfterFind", [&] { fbProdInput_AfterFind(found); }); });
    connect(m_fbProdInput, &ucFindBox::KeyPress, this, [this](short& k) {
        if (k == VbKeys::Escape)
            m_sp->setFocus();
    });
    // Turning the prices off needs no more than hiding the columns. Turning them on queries again,
    // because Refresh_Sheet looks the prices up only while the box is ticked.
    connect(m_chkViewSalePrice, &QCheckBox::clicked, this, Slot("chkViewSalePrice_Click", [this] {
                const bool on = m_chkViewSalePrice->isChecked();
                modSpread60::SetColHidden(m_sp, SalePrice, !on);
                modSpread60::SetColHidden(m_sp, SaleAmount, !on);
                if (!Visible())
                    return;
                VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_Form"), QStringLiteral("기본매출가보기"),
                                        on ? QStringLiteral("1") : QStringLiteral("0"));
                if (on)
                    Refresh_Sheet();
            }));
    // F1 + 3 is F4, the delete key; zeroing it marks it as used.
    StockMoveGrid::WireLines(this, m_sp, Qnt, m_bEnterKey, m_bUpKey, [this](int* key) {
        if (*key == VbKeys::F1 + 3) {
            *key = 0;
            btnRecDel_Click();
        }
    });
    // The sum cells are in row 1 of the hidden columns. When one of this range is recalculated,
    // the total grid has to copy it anew, as it holds plain text and no formulas.
    connect(m_sp, &fpSpread::Change, this, [this](int c, int r) {
        if (r == 1 && c >= TotBox && c <= TotSaleAmount)
            ShowTotals();
    });
    // The entry row is taken out before a sort and a fresh one is added after it. Sorted in among
    // the stored lines, it would no longer be last, and a stored line would be treated as the
    // entry row.
    connect(m_sp, &fpSpread::BeforeUserSort, this, [this](int, bool*) {
        if (m_sp->MaxRows() > 0)
            m_sp->SetMaxRows(m_sp->MaxRows() - 1);
    });
    connect(m_sp, &fpSpread::AfterUserSort, this, [this](int) { AddNewRow(); });
}

// ------------------------------------------------------------------ load

void FrmSlip_invnmove::Form_Load()
{
    FormKit::CenterTop(this, 15300, 9195);
    modMain::InitFormLook(this, true);
    if (setting(QStringLiteral("Config"), QStringLiteral("동일상품한건처리"), QStringLiteral("0")) == QLatin1String("1")) {
        m_fbProdInput->SetText(QString());
        m_fraProduct->setStyleSheet(QStringLiteral("QGroupBox { background: rgb(204, 226, 244); color: black; }"));
        m_fraProduct->move(40, 120);
        m_fraProduct->show();
        m_fraProduct->raise();
    }
    // The date given to new entry rows. It starts as today and follows the date the user last
    // typed in the grid.
    m_sDealDate = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    m_hmDate->SetText1(m_sDealDate);
    m_hmDate->SetText2(m_sDealDate);
    for (int i = 0; i < 2; ++i)
        modMain::FillOfficeCombo(m_site[i], true);
    // Index 0 means no restriction: Refresh_Sheet filters by a site or warehouse from index 1 up.
    m_site[1]->SetListIndex(0);
    // Users other than "00" cannot choose the source site. Refresh_Sheet reads this enabled state
    // as well, so changing it also changes which lines are listed.
    m_site[0]->SetEnabled(modMain::CurUserCode == QLatin1String("00"));
    m_iOwnSlipOnly = int(CommonOptions::Number(CommonOptions::ViewOnlyMine));
    m_chkViewSalePrice->setChecked(
        setting(QStringLiteral("Config_Form"), QStringLiteral("기본매출가보기"), QStringLiteral("0")) == QLatin1String("1"));
    for (int i = 0; i < 2; ++i)
        modMain::FillSHouseCombo(m_store[i], true, -1, 3440);
    // The filter bar gives the product box what is left, never a cut site or warehouse name.
    for (HCCombo* c : {m_site[0], m_site[1], m_store[0], m_store[1]}) {
        // Done after the combos are filled, because the size hint is measured from their entries.
        c->cmbMain()->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setMinimumWidth(c->cmbMain()->sizeHint().width());
    }
    m_fbProd->SetText(QString());
    m_fbProd->SetCODE(QString());
    m_bUpKey = false;
    // Reads the sale price check box to decide which columns to hide, so the box must have been
    // set by now.
    spreadDesign();
    m_place.Load(this);
    // The first query waits for the event loop, so that loading is finished first. Refresh_Sheet
    // sets the focus only in a visible window.
    QMetaObject::invokeMethod(this, [this] { Guarded("Form_Load", [this] { Refresh_Sheet(); }); }, Qt::QueuedConnection);
}

void FrmSlip_invnmove::Form_Unload(int*) { m_place.SaveIfMoved(this); }

void FrmSlip_invnmove::Form_Resize() { FormKit::KeepMinSize(this); }

void FrmSlip_invnmove::spreadDesign()
{
    fpSpread* sp = m_sp;
    modSpread60::CommonSpreadDesign(sp, false, true, true, true, true);
    sp->SetEditEnterAction(fpSpread::EnterRight);
    sp->SetMaxCols(Count);
    // Captions and widths go to the columns by position: entry 0 is column 1, entry 16 is column
    // 17, the quantity. A column added or moved in MoveCol needs the same change here.
    const std::pair<const char*, double> cols[] = {
        {"일자", 10}, {"出사업장코드", 4}, {"出사업장", 9}, {"出창고코드", 4}, {"出창고", 8.58}, {"入사업장코드", 4},
        {"入사업장", 7.5}, {"入창고코드", 4}, {"入창고", 8.75}, {"상품코드", 8}, {"관리코드", 8}, {"바코드", 10},
        {"상  품  명", 13.08}, {"규  격", 10}, {"박스", 5}, {"낱개", 5}, {"수량", 5.87}, {"단가(원가)", 9},
        {"재고금액", 10}, {"매출단가", 9}, {"매출금액", 10}, {"비고", 14}, {"전표번호", 6}, {"명세서No", 8},
        {"내품수", 4}, {"TOTQNT", 4}, {"TOTBOX", 4}, {"TOTPICE", 4}, {"TOTAMT", 4}, {"TOTSAMT", 4}};
    for (int c = 1; c <= Count; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    modSpread60::SetNumberCell(sp, Qnt, modMain::QtyDecimals, true, -1, true);
    for (int c : {Price, SalePrice})
        modSpread60::SetNumberCell(sp, c, modMain::PriceDecimals, true, -1, true);
    for (int c : {SaleAmount, Amount})
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals, true, -1, true);
    for (int c : {Box, Piece, Pack, TotBox, TotPiece})
        modSpread60::SetNumberCell(sp, c, 0, true, -1, true);
    modSpread60::SetNumberCell(sp, TotQnt, modMain::QtyDecimals, true, -1, true);
    for (int c : {TotAmount, TotSaleAmount})
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals, true, -1, true);
    for (int c : {SalePrice, SaleAmount, PCode, Code2, BCode, OSiteName})
        modSpread60::SetColLock(sp, c, true, true);
    for (int c : {OSite, OStore, ISite, IStore, Code, DealNo, Pack, TotBox, TotPiece, TotQnt, TotAmount, TotSaleAmount})
        modSpread60::SetColHidden(sp, c, true);
    // With a single site the site columns would repeat one name, so their width goes to the
    // warehouse columns beside them and they are hidden.
    if (modMain::OfficeCount == 1) {
        sp->SetColWidth(OStoreName, sp->ColWidth(OStoreName) + sp->ColWidth(OSiteName));
        sp->SetColWidth(IStoreName, sp->ColWidth(IStoreName) + sp->ColWidth(ISiteName));
        modSpread60::SetColHidden(sp, OSiteName, true);
        modSpread60::SetColHidden(sp, ISiteName, true);
    }
    sp->SetRow(-1);
    sp->SetCol(Date);
    sp->SetColMerge(1);
    for (int c = OSite; c <= PName; ++c) {
        sp->SetCol(c);
        sp->SetColMerge(2);
    }
    // The setting is a sum of flags: 2 shows Code2, 4 shows BCode, 6 shows both and 0 hides both.
    const int bits = int(VbVal(setting(QStringLiteral("Config"), QStringLiteral("전표_표시상품코드"), QStringLiteral("0"))));
    modSpread60::SetColHidden(sp, Code2, !(bits & 2));
    modSpread60::SetColHidden(sp, BCode, !(bits & 4));
    LineEntry::FoldBoxColumns(sp, PName, Box, PNorm, Piece);
    const bool sale = m_chkViewSalePrice->isChecked();
    modSpread60::SetColHidden(sp, SalePrice, !sale);
    modSpread60::SetColHidden(sp, SaleAmount, !sale);
    modSpread60::TotalSpreadDesign(m_total, sp, Date);
    for (int c : {Box, Piece})
        modSpread60::SetNumberCell(m_total, c, 0);
    modSpread60::SetNumberCell(m_total, Qnt, modMain::QtyDecimals);
    for (int c : {Amount, SaleAmount})
        modSpread60::SetNumberCell(m_total, c, modMain::AmountDecimals);
}

// Leaves no rows at all, not even the entry row, until the next query. Code that uses the last row
// or the sum cells therefore has to allow for a row count of 0.
void FrmSlip_invnmove::emptyGrid()
{
    if (Visible())
        m_sp->SetMaxRows(0);
}

// ------------------------------------------------------------------ list

void FrmSlip_invnmove::Refresh_Sheet()
{
    fpSpread* sp = m_sp;
    sp->SetMaxRows(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sp->SetReDraw(false);
    // The order of the selected columns fixes the numbers used with row.Text below: 5 is the
    // product code, 8 the pack size, 14 the quantity. New columns belong at the end. The inner
    // joins leave out a transfer whose product, warehouse or site has no record.
    QString sql = QStringLiteral(
        "SELECT m.dealdate, m.scode_o, so.name, m.scode_i, si.name, m.pcode, p.name, p.norm, p.packqnt, m.code, p.code2, "
        "p.bcode, m.boxqnt, m.piceqnt, m.qnt, m.price, m.prnbigo, m.ocode_o, m.ocode_i, oo.compname, oi.compname "
        "FROM invn_move m JOIN product_m p ON p.code = m.pcode JOIN storehouse so ON so.code = m.scode_o "
        "JOIN storehouse si ON si.code = m.scode_i JOIN office oo ON oo.code = m.ocode_o JOIN office oi ON oi.code = m.ocode_i "
        "WHERE m.dealdate >= ? AND m.dealdate <= ?");
    SqlValues v{m_hmDate->Text1(), m_hmDate->Text2()};
    // A user tied to one site who has picked no receiving site sees what leaves that site and what
    // arrives there. Once a receiving site is picked, the two site combos filter separately.
    if (m_site[1]->ListIndex() <= 0 && !m_site[0]->cmbMain()->isEnabled()) {
        sql += QStringLiteral(" AND (m.ocode_o = ? OR m.ocode_i = ?)");
        v.emplace_back(int(modMain::CurSiteCode));
        v.emplace_back(int(modMain::CurSiteCode));
    } else {
        for (int i = 0; i < 2; ++i)
            if (m_site[i]->ListIndex() > 0) {
                sql += i == 0 ? QStringLiteral(" AND m.ocode_o = ?") : QStringLiteral(" AND m.ocode_i = ?");
                v.emplace_back(whole(m_site[i]->Text2()));
            }
    }
    for (int i = 0; i < 2; ++i)
        if (m_store[i]->ListIndex() > 0) {
            sql += i == 0 ? QStringLiteral(" AND m.scode_o = ?") : QStringLiteral(" AND m.scode_i = ?");
            v.emplace_back(whole(m_store[i]->Text2()));
        }
    if (!m_fbProd->CODE().isEmpty()) {
        sql += QStringLiteral(" AND m.pcode = ?");
        v.emplace_back(m_fbProd->CODE());
    }
    // With this option on, users other than "00" see just the transfers registered under their own
    // code.
    if (modMain::CurUserCode != QLatin1String("00") && m_iOwnSlipOnly == 1) {
        sql += QStringLiteral(" AND m.regucode = ?");
        v.emplace_back(modMain::CurUserCode);
    }
    // The date comes first because the quick entry searches upward from the end and stops at the
    // first line older than the entry date.
    sql += QStringLiteral(" ORDER BY m.dealdate, oo.compname, so.name, oi.compname, si.name, m.code");
    SqlResult q = modMySQL_Func::Query(sql, v);
    const bool sale = m_chkViewSalePrice->isChecked();
    sp->SetMaxRows(q.RowCount());
    int r = 0;
    for (const SqlRow row : q.Rows()) {
        ++r;
        // These columns match the first twelve selected ones in order, so index i serves both
        // sides.
        const int put[] = {Date, OStore, OStoreName, IStore, IStoreName, PCode, PName, PNorm, Pack, Code, Code2, BCode};
        for (int i = 0; i < 12; ++i)
            sp->SetText(put[i], r, row.Text(i));
        for (int c : {Code2, BCode})
            if (sp->GetText(c, r).isEmpty())
                sp->SetText(c, r, QStringLiteral(" "));
        sp->SetText(Qnt, r, row.Text(14));
        sp->SetText(Price, r, row.Text(15));
        sp->SetText(Bigo, r, row.Text(16));
        sp->SetText(OSite, r, row.Text(17));
        sp->SetText(ISite, r, row.Text(18));
        sp->SetText(OSiteName, r, row.Text(19));
        sp->SetText(ISiteName, r, row.Text(20));
        // RC17 and RC18 mean columns 17 and 18 of the same row, quantity and cost: 5 at 1200 gives
        // 6000. The numbers are fixed text, so moving a column means changing them here and in
        // AddNewRow.
        sp->SetFormula(Amount, r, QStringLiteral("RC17*RC18"));
        sp->SetFormula(SaleAmount, r, QStringLiteral("RC17*RC20"));
        if (sale) {
            double s = 0, b = 0;
            modMain_SQL::GetProdPrice(row.Text(5), 1, s, b);
            sp->SetText(SalePrice, r, plain(modMain_SQL::GetProdPrice(row.Text(5), 1, s, b)));
        }
        const double pack = row.Num(8);
        // With a pack size above 1, boxes and pieces are either worked out from the quantity or,
        // with direct input, shown as stored. A quantity of 27 in packs of 12 gives 2 boxes and 3
        // pieces. Otherwise the whole quantity stands under pieces.
        if (modMain::UseBoxQty == 1 && pack > 1) {
            if (modMain::BoxDirectInput == 0) {
                const StockMoveGrid::BoxSplit b = StockMoveGrid::SplitBoxes(row.Num(14), pack);
                sp->SetText(Box, r, plain(b.boxes));
                sp->SetText(Piece, r, plain(b.pieces));
            } else {
                sp->SetText(Box, r, row.Text(12));
                sp->SetText(Piece, r, row.Text(13));
            }
        } else {
            sp->SetText(Piece, r, row.Text(14));
        }
    }
    if (r == 0)
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    // Also runs after an empty result, so there is a row to type the first transfer into.
    AddNewRow();
    SetSumCells();
    sp->SetReDraw(true);
    // The last row is the entry row just added, so the user can go on typing without a click.
    sp->SetActiveCell(OStoreName, sp->MaxRows());
    if (Visible()) {
        if (m_fraProduct->isVisible())
            m_fbProdInput->txtName()->setFocus();
        else  // the source warehouse takes a name typed at once
            LineEntry::KeysToCell(sp, OStoreName, sp->MaxRows());
    }
    QApplication::restoreOverrideCursor();
}

void FrmSlip_invnmove::AddNewRow()
{
    fpSpread* sp = m_sp;
    const int n = sp->MaxRows() + 1;
    sp->SetMaxRows(n);
    sp->SetText(Date, n, m_sDealDate);
    // A new transfer leaves from the logged-in site; editMode refuses changes to lines with
    // another source site.
    sp->SetText(OSite, n, QString::number(modMain::CurSiteCode));
    sp->SetText(OSiteName, n, modMain::CurSiteName);
    // The first line has nothing above it to copy, so it takes the own site as receiver. Later
    // ones repeat both warehouses and the receiving site of the line above, so that a run of
    // transfers between the same places needs just the product.
    if (n == 1) {
        sp->SetText(ISite, n, QString::number(modMain::CurSiteCode));
        sp->SetText(ISiteName, n, modMain::CurSiteName);
    } else {
        for (int c : {OStore, OStoreName, IStore, IStoreName, ISite, ISiteName})
            sp->SetText(c, n, sp->GetText(c, n - 1));
    }
    sp->SetFormula(Amount, n, QStringLiteral("RC17*RC18"));
    sp->SetFormula(SaleAmount, n, QStringLiteral("RC17*RC20"));
    sp->Refresh();
    SetSumCells();
}

// The sums are kept in row 1 of the grid itself, so without rows there is no cell to hold them.
void FrmSlip_invnmove::SetSumCells()
{
    if (m_sp->MaxRows() == 0)
        return;
    for (const auto& [src, dst] : kTotals)
        modSpread60::SetColSumCell(m_sp, src, dst);
    ShowTotals();
}

void FrmSlip_invnmove::ShowTotals()
{
    if (m_sp->MaxRows() == 0)
        return;
    // The total grid uses the same column numbers as the list: the sum from the hidden column dst
    // goes under column src.
    for (const auto& [src, dst] : kTotals)
        m_total->SetText(src, 1, m_sp->GetText(dst, 1));
}

// Does nothing in direct input mode, where typed boxes and pieces must stand. Otherwise 30 in
// packs of 12 becomes 2 boxes and 6 pieces, and without a pack size the whole quantity counts as
// pieces.
void FrmSlip_invnmove::ShowBoxPiece(int row)
{
    if (modMain::UseBoxQty != 1 || modMain::BoxDirectInput != 0)
        return;
    const double p = VbVal(m_sp->GetText(Pack, row));
    const double q = VbVal(m_sp->GetText(Qnt, row));
    if (p <= 0) {
        m_sp->SetText(Piece, row, plain(q));
        return;
    }
    const StockMoveGrid::BoxSplit b = StockMoveGrid::SplitBoxes(q, p);
    m_sp->SetText(Box, row, plain(b.boxes));
    m_sp->SetText(Piece, row, plain(b.pieces));
}

// Row -2 stands for the active row. The result is 0 for an empty grid and for the entry row, which
// has no number yet; callers take 0 as "nothing stored here".
long FrmSlip_invnmove::GetRowCode(int row) const
{
    if (m_sp->MaxRows() == 0)
        return 0;
    return long(VbVal(m_sp->GetText(Code, row == -2 ? m_sp->ActiveRow() : row)));
}

// Being last is the sole mark of the entry row. A saved one becomes an ordinary line when
// AddNewRow puts another below it, so a successful insert must be followed by that call.
bool FrmSlip_invnmove::isEntryRow(int row) const { return row == m_sp->MaxRows(); }

// ------------------------------------------------------------------ entry

void FrmSlip_invnmove::restore(int col, int row)
{
    // Uses the text remembered at the start of the edit, so it suits just the cell whose edit
    // began last.
    m_sp->SetText(col, row, m_sOldText);
    // A lookup's code goes back with its name.
    if (m_nCodeCol > 0 && m_nCodeCol == col - 1)
        m_sp->SetText(m_nCodeCol, row, m_sOldCode);
    m_sp->setFocus();
}

// Serves both warehouse columns, since the code column stands directly left of its name. If
// nothing is picked, no cell is written and false makes the caller put the old name back.
bool FrmSlip_invnmove::lookupStore(int col, int row, const QString& text)
{
    QString code;
    const QString rec = modMain_sel::SelSHouse(text, code, m_pnlTop, 2);
    if (code.isEmpty())
        return false;
    m_sp->SetText(col - 1, row, code);
    m_sp->SetText(col, row, rec.section(QChar(0), 0, 0));
    return true;
}

bool FrmSlip_invnmove::lookupSite(int col, int row, const QString& text)
{
    QString code;
    const QString rec = modMain_sel::SelOffice(text, code, m_pnlTop, 2);
    if (code.isEmpty())
        return false;
    // The target is fixed: the receiving site is the one site column that can be edited, the
    // source site being locked.
    m_sp->SetText(ISite, row, code);
    m_sp->SetText(col, row, rec.section(QChar(0), 0, 0));
    return true;
}

// Needs the quantity to be in the row already, because it ends by splitting it into boxes and
// pieces. Without box handling the pack cell stays empty and reads as 0.
void FrmSlip_invnmove::fillPack(int row, const QString& pcode)
{
    if (modMain::UseBoxQty == 0)
        return;
    m_sp->SetText(Pack, row,
                  plain(VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT packqnt FROM product_m WHERE code = ?"), {pcode}))));
    ShowBoxPiece(row);
}

bool FrmSlip_invnmove::lookupProduct(int col, int row, const QString& text, QString& rest)
{
    const bool entry = isEntryRow(row);
    const QChar nul(0);
    // Six fields joined by null characters. The first is the source warehouse, and the fourth is
    // "1" on the entry row and "0" on a stored line. Empty fields must stay, as their places
    // count.
    const QString filter = m_sp->GetText(OStore, row) + nul + QString() + nul + QStringLiteral("1") + nul +
                           (entry ? QStringLiteral("1") : QStringLiteral("0")) + nul + QString() + nul + QString();
    QString code;
    const QString rec = modMain_sel::SelProd(text, code, m_pnlTop, 2, false, true, filter);
    if (code.isEmpty())
        return false;
    // Splits off the first product picked; the others stay in rest, for saveEntryRow to turn into
    // lines of their own.
    const QStringList f = LineEntry::FirstPicked(rec, rest);
    m_sp->SetText(PCode, row, code);
    if (code != BalanceRule::FreeLineCode) {
        m_sp->SetText(BCode, row, f.value(2));
        m_sp->SetText(Code2, row, f.value(6));
    }
    m_sp->SetText(col, row, f.value(0));
    m_sp->SetText(PNorm, row, f.value(1));
    // A quantity from the selection is taken over on the entry row alone. On a stored line a
    // change of product keeps the quantity.
    if (f.size() >= 5 && entry)
        m_sp->SetText(Qnt, row, QString(f.value(5)).remove(QLatin1Char('|')));
    if (m_chkViewSalePrice->isChecked())
        m_sp->SetText(SalePrice, row, f.value(3));
    if (VbVal(m_sp->GetText(Qnt, row)) == 0)
        m_sp->SetText(Qnt, row, QStringLiteral("1"));
    // Comes after the quantity is set, since the box split is worked out from it.
    fillPack(row, code);
    return true;
}

// The fields stand one place later than in lookupProduct, because the product code comes first
// here: the name is 1 instead of 0, the quantity 6 instead of 5. The row moves on by one, so the
// caller must have added that row before.
bool FrmSlip_invnmove::nextPicked(QString& rest, int& row, QString& name)
{
    QStringList f;
    if (!LineEntry::NextPicked(rest, f))
        return false;
    ++row;
    m_sp->SetText(PCode, row, f.value(0));
    m_sp->SetText(Code2, row, f.value(7));
    m_sp->SetText(BCode, row, f.value(3));
    m_sp->SetText(PName, row, f.value(1));
    m_sp->SetText(PNorm, row, f.value(2));
    m_sp->SetText(Qnt, row, QString(f.value(6)).remove(QLatin1Char('|')));
    if (VbVal(m_sp->GetText(Qnt, row)) == 0)
        m_sp->SetText(Qnt, row, QStringLiteral("1"));
    fillPack(row, f.value(0));
    if (m_chkViewSalePrice->isChecked())
        m_sp->SetText(SalePrice, row, f.value(4));
    name = f.value(1);
    return true;
}

// Date, sites and warehouses stay, so the user can try another product for the same transfer.
void FrmSlip_invnmove::clearProduct(int row)
{
    for (int c : {PCode, Code2, BCode, PName, PNorm, Box, Piece, Qnt, Price, SalePrice, Pack})
        m_sp->SetText(c, row, QString());
}

// Stores the entry row and then the other products picked with it. AddNewRow must run before
// nextPicked, which writes into the row below. With three products picked at row 8, rows 8, 9 and
// 10 are stored and row 11 is left as the entry row.
void FrmSlip_invnmove::saveEntryRow(int col, int row, QString rest)
{
    long code = 0;
    if (!RecSave(code, col, row, m_sOldText, m_sp->GetText(col, row), 1)) {
        // Nothing was stored: the row shows no product, neither name nor code.
        clearProduct(row);
        restore(col, row);
        return;
    }
    // Further products picked at once become lines of their own.
    for (;;) {
        m_sp->SetText(Code, row, QString::number(code));
        ShowBoxPiece(row);
        AddNewRow();
        modSpread60::ShowLastRow(m_sp);
        QString name;
        if (!nextPicked(rest, row, name))
            break;
        code = 0;
        // The first failure ends the run: lines stored before it stay, the products still waiting
        // are dropped, and the cleared row remains as the entry row.
        if (!RecSave(code, PName, row, QString(), name, 1)) {
            clearProduct(row);
            break;
        }
    }
}

void FrmSlip_invnmove::spList_EditMode(int col, int row, int mode, bool changed)
{
    editMode(col, row, mode, changed);
    // The sums are formulas read when shown: the total row reads them anew
    // after every edit, whatever it stored or put back.
    if (mode != 1)
        ShowTotals();
}

void FrmSlip_invnmove::editMode(int col, int row, int mode, bool changed)
{
    fpSpread* sp = m_sp;
    // Mode 1 is the start of an edit. The old text, and for a looked-up name its code, are kept
    // for restore. The Enter flag is cleared so that an earlier Enter does not count for this
    // edit.
    if (mode == 1) {
        m_sOldText = sp->GetText(col, row);
        m_bEnterKey = false;
        m_nCodeCol = col == OStoreName ? OStore : col == ISiteName ? ISite : col == IStoreName ? IStore : 0;
        m_sOldCode = m_nCodeCol ? sp->GetText(m_nCodeCol, row) : QString();
        return;
    }
    // Tested before a lookup or save is started. The amount is a formula, the norm belongs to the
    // product, and lines leaving another site can be changed only there.
    if (changed) {
        QString refusal;
        if (col == Amount)
            refusal = QStringLiteral("재고금액은 직접 수정할 수 없습니다.");
        else if (col == PNorm)
            refusal = QStringLiteral("규격은 수정할 수 없습니다.");
        else if (whole(sp->GetText(OSite, row)) != modMain::CurSiteCode)
            refusal = kOtherSite;
        if (!refusal.isEmpty()) {
            modMsgBox::MsgInfo(refusal);
            restore(col, row);
            return;
        }
    }
    QString text = sp->GetText(col, row);
    // Enter in an empty name cell opens the lookup although nothing was typed, so the user can
    // choose from the list. Leaving the cell without Enter does nothing.
    const bool forced = text.isEmpty() && m_bEnterKey && (col == OStoreName || col == ISiteName || col == IStoreName || col == PName);
    if (!changed && !forced)
        return;
    QString rest;
    bool back = false;
    switch (col) {
    case Date:
        if (!text.isEmpty()) {
            // Stores the date back in the form MyFormatDate gives it, the one RecSave requires.
            // Entry rows added later take this date too.
            if (modDate2::MyFormatDate(text)) {
                sp->SetText(col, row, text);
                m_sDealDate = text;
            } else {
                back = true;
            }
            sp->setFocus();
        }
        break;
    case OStoreName:
    case IStoreName:
        back = !lookupStore(col, row, text);
        break;
    case ISiteName:
        back = !lookupSite(col, row, text);
        break;
    case PName:
        back = !lookupProduct(col, row, text, rest);
        break;
    default:
        break;
    }
    if (back) {
        restore(col, row);
        return;
    }
    // Read again because a lookup has replaced the typed text with the full name.
    text = sp->GetText(col, row);
    // On the entry row, date, site and warehouse just stay in their cells; the line is stored once
    // a product is known. Columns right of the product name are refused until then.
    if (isEntryRow(row)) {
        if (col > PName) {
            modMsgBox::MsgInfo(QStringLiteral("상품명을 먼저 입력하세요."));
            sp->SetActiveCell(PName, row);
            sp->setFocus();
            return;
        }
        if (sp->GetText(PCode, row).isEmpty())
            return;
        saveEntryRow(col, row, rest);
        return;
    }
    int editCol = col;
    QString oldText = m_sOldText;
    // Boxes and pieces are two ways of writing the quantity, so an edit of either is turned into a
    // new quantity. A box count has no meaning without a pack size and is put back.
    if (col == Box || col == Piece) {
        const double pack = VbVal(sp->GetText(Pack, row));
        if (col == Box && pack <= 0) {
            modMsgBox::MsgInfo(QStringLiteral("내품수량이 관리되지 않는 품목입니다.\r\n상품관리창에서 내품수량을 입력 후, 전표창을 다시 여세요."));
            restore(col, row);
            return;
        }
        const QString oldQnt = sp->GetText(Qnt, row);
        double newQnt;
        if (pack <= 0) {
            newQnt = VbVal(sp->GetText(Piece, row));
        } else {
            double b = VbVal(sp->GetText(Box, row));
            double p = VbVal(sp->GetText(Piece, row));
            // Pieces that fill a pack are carried into boxes: with packs of 12, 2 boxes and 15
            // pieces become 3 boxes and 3 pieces, still 39. The absolute value lets negative
            // pieces carry as well. Direct input keeps them as typed.
            if (modMain::BoxDirectInput == 0 && std::fabs(p) >= pack) {
                const StockMoveGrid::BoxSplit carry = StockMoveGrid::SplitBoxes(p, pack);
                b = std::nearbyint(b) + carry.boxes;
                p = carry.pieces;
                sp->SetText(Box, row, plain(b));
                sp->SetText(Piece, row, plain(p));
            }
            newQnt = b * pack + p;
        }
        if (VbVal(oldQnt) == newQnt)
            return;
        sp->SetText(Qnt, row, plain(newQnt));
        // From here on the old and new text are quantities, not box or piece counts, because
        // RecSave sends their difference.
        oldText = oldQnt;
        text = plain(newQnt);
        editCol = col;  // RecSave stores the box or piece cell with the quantity
    } else if (col == Qnt) {
        ShowBoxPiece(row);
    }
    long code = GetRowCode(row);
    // Set by RecSave when the line was changed elsewhere and the stored values are already on
    // show. Putting the old text back would then cover them with outdated ones.
    m_bShownStored = false;
    if (!RecSave(code, editCol, row, oldText, text, 2) && !m_bShownStored) {
        // The quantity was written by the code above, not by the cell editor, so restore would
        // leave it at the refused value.
        if (editCol == Box || editCol == Piece)
            sp->SetText(Qnt, row, oldText);
        restore(col, row);
    }
}

// Mode 1 adds the whole row and returns its new number in code; mode 2 changes just the field
// behind the edited column. The date, month, product and warehouse checks apply to both. On false
// the caller has to put the cells back, except after a conflict.
bool FrmSlip_invnmove::RecSave(long& code, int col, int row, const QString& oldText, const QString& newText, int mode)
{
    fpSpread* sp = m_sp;
    QString date = sp->GetText(Date, row);
    if (!QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid()) {
        modMsgBox::MsgInfo(QStringLiteral("존재하지 않는 날짜입니다."));
        return false;
    }
    // A changed date touches two months, the one the line leaves and the one it enters, so both
    // must be open.
    if (StockMove::MonthClosed(date) || (col == Date && !oldText.isEmpty() && StockMove::MonthClosed(oldText))) {
        StockMove::ShowClosedMonth();
        sp->setFocus();
        return false;
    }
    const QString pcode = sp->GetText(PCode, row);
    if (pcode.isEmpty()) {
        modMsgBox::MsgInfo(modMain_MSG::FormatMsg(kNoBlank, {QStringLiteral("상품")}));
        return false;
    }
    if (whole(sp->GetText(OStore, row)) == 0 || whole(sp->GetText(IStore, row)) == 0) {
        modMsgBox::MsgInfo(modMain_MSG::FormatMsg(kNoBlank, {QStringLiteral("창고")}));
        return false;
    }
    // The same warehouse code under two different sites still counts as two places.
    const bool sameSides = whole(sp->GetText(OStore, row)) == whole(sp->GetText(IStore, row)) &&
                           whole(sp->GetText(OSite, row)) == whole(sp->GetText(ISite, row));
    Outcome o;
    StockMove::Transfer t;
    if (mode == 1) {
        // A new transfer onto itself is refused, while a change to a stored line asks first. That
        // lets the user correct both sides one after the other, though they match for a moment.
        if (sameSides) {
            modMsgBox::MsgInfo(QStringLiteral("입고와 출고 창고가 동일하여 처리할 수 없습니다."));
            return false;
        }
        double qnt = VbVal(sp->GetText(Qnt, row));
        const double pack = VbVal(sp->GetText(Pack, row));
        // A missing quantity becomes one full pack, or 1 without a pack size: with packs of 12 the
        // line gets 12 and a box count of 1.
        if (qnt == 0) {
            if (pack > 0 && modMain::UseBoxQty == 1) {
                qnt = pack;
                t.boxqnt = 1;
                if (modMain::BoxDirectInput == 1) {
                    sp->SetText(Box, row, QStringLiteral("1"));
                    sp->SetText(Piece, row, QStringLiteral("0"));
                }
            } else {
                qnt = 1;
            }
        }
        t.dealdate = date;
        t.ocodeO = whole(sp->GetText(OSite, row));
        t.ocodeI = whole(sp->GetText(ISite, row));
        t.scodeO = whole(sp->GetText(OStore, row));
        t.scodeI = whole(sp->GetText(IStore, row));
        t.pcode = pcode;
        t.qnt = qnt;
        o = StockMove::AddTransfer(t);
        // The cost is not read from the row; the one AddTransfer leaves in t is shown. The number
        // goes back to the caller, which writes it into the code cell and so makes this a stored
        // line.
        if (o == Outcome::Done) {
            code = t.code;
            sp->SetText(Qnt, row, plain(t.qnt));
            sp->SetText(Price, row, plain(t.price));
        }
    } else {
        StockMove::TransferChange c;
        switch (col) {
        case Date:
            c.dealdate = date;
            break;
        case OStoreName:
        case IStoreName:
        case ISiteName:
            if (sameSides &&
                modMsgBox::MsgYesNo(QStringLiteral("입고와 출고 창고가 동일합니다. 그래도 수정하시겠습니까?"), {}, false) != modMsgBox::AnsYes)
                return false;
            if (col == OStoreName)
                c.scodeO = whole(sp->GetText(OStore, row));
            else if (col == IStoreName)
                c.scodeI = whole(sp->GetText(IStore, row));
            else
                c.ocodeI = whole(sp->GetText(ISite, row));
            break;
        case PName:
            c.pcode = pcode;
            break;
        case Box:
        case Piece:
        case Qnt:
            // Sent as a difference together with the quantity the user saw: changing 10 to 12
            // gives a delta of 2 and a shown quantity of 10. A bare 12 would not tell what the
            // user had started from.
            c.qntDelta = VbVal(newText) - VbVal(oldText);
            c.shownQnt = VbVal(oldText);
            if (col == Box)
                c.boxqnt = VbVal(sp->GetText(Box, row));
            else if (col == Piece)
                c.piceqnt = VbVal(sp->GetText(Piece, row));
            break;
        case Price:
            c.price = VbVal(newText);
            break;
        case Bigo:
            c.prnbigo = newText;
            break;
        // Columns without a stored field count as done, so the caller does not put their text
        // back.
        default:
            return true;
        }
        o = StockMove::ChangeTransfer(code, c, &t);
        // After a conflict the row shows the stored values as well, so the user decides anew from
        // what is really there.
        if (o == Outcome::Done || o == Outcome::Stale)
            showStored(row, t);
        if (o == Outcome::Stale) {
            m_bShownStored = true;
            ChangedElsewhere::Tell();
            sp->setFocus();
            return false;
        }
    }
    if (o == Outcome::Closed) {
        StockMove::ShowClosedMonth();
        sp->setFocus();
        return false;
    }
    if (o != Outcome::Done) {
        if (o == Outcome::Invalid && mode == 1)
            modMsgBox::MsgInfo(QStringLiteral("입고와 출고 창고가 동일하여 처리할 수 없습니다."));
        else
            modMsgBox::MsgNotSaved(kFailed);
        sp->setFocus();
        return false;
    }
    sp->setFocus();
    return true;
}

// The stored line as it now is: what another workstation changed meanwhile
// shows too.
void FrmSlip_invnmove::showStored(int row, const StockMove::Transfer& t)
{
    m_sp->SetText(Qnt, row, plain(t.qnt));
    m_sp->SetText(Price, row, plain(t.price));
    ShowBoxPiece(row);
}

// ------------------------------------------------------------------ delete

void FrmSlip_invnmove::btnRecDel_Click()
{
    m_btnRecDel->setFocus();
    fpSpread* sp = m_sp;
    const long code = GetRowCode(-2);
    // The entry row also ends here, as it has no number.
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 행을 선택하세요."));
        sp->setFocus();
        return;
    }
    StockMoveGrid::RowDelete d;
    d.dateCol = Date;
    d.lastCol = Count;
    d.question = QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?");
    d.title = QStringLiteral("전표 삭제");
    // Date, product and quantity as they stand on the screen go along with the number, so the
    // removal can tell which version of the line the user meant. The lambda holds its own copies.
    ShownRow shown;
    const int row = sp->ActiveRow();
    shown.Text("dealdate", sp->GetText(Date, row))
        .Text("pcode", sp->GetText(PCode, row))
        .Number("qnt", VbVal(sp->GetText(Qnt, row)));
    d.remove = [code, shown] { return StockMove::RemoveTransfer(code, nullptr, &shown); };
    // The sums are set up again only when a row has really gone.
    if (StockMoveGrid::DeleteActiveRow(sp, d))
        SetSumCells();
}

// ------------------------------------------------------------------ print

void FrmSlip_invnmove::btnPrint_Click()
{
    m_btnPrint->setFocus();
    GridMenu::PrintLandscape(this, m_sp,
                             QStringLiteral("( 검색기간: ") + m_hmDate->Text1() + QStringLiteral(" ~ ") + m_hmDate->Text2() +
                                 QStringLiteral(" )"));
}

void FrmSlip_invnmove::btnExcel_Click()
{
    m_btnExcel->setFocus();
    GridMenu::Export(this, m_sp);
}

void FrmSlip_invnmove::btnPrint2_Click()
{
    m_btnPrint2->setFocus();
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmPrn_Sale"), QStringLiteral("거래명세표 발행"), 0, QString(), true))
        return;
    fpSpread* sp = m_sp;
    // After a query the cursor rests on the entry row, which has nothing to print, so the line
    // above is taken: with 5 rows and the cursor on row 5 it is row 4.
    int row = sp->ActiveRow();
    if (row == sp->MaxRows() && sp->MaxRows() > 1)
        --row;
    if (row <= 0 || GetRowCode(row) == 0)
        return;
    StatementStart s;
    s.date = sp->GetText(Date, row);
    s.ocodeO = whole(sp->GetText(OSite, row));
    // The statement is for goods going out, so just the site they leave may issue it.
    if (s.ocodeO != modMain::CurSiteCode) {
        modMsgBox::MsgInfo(QStringLiteral("출고 사업장이 로그인한 사용자의 사업장이 아닙니다."));
        return;
    }
    s.ocodeI = whole(sp->GetText(ISite, row));
    s.scodeO = whole(sp->GetText(OStore, row));
    s.scodeI = whole(sp->GetText(IStore, row));
    s.sample = true;
    s.custLocked = true;
    s.caption = QStringLiteral("출고명세서 발행");
    StockMoveGrid::PrintSheet(s);
}

// ------------------------------------------------------------------ keys and cursor

void FrmSlip_invnmove::Form_KeyDown(int* key, int shift)
{
    // The numbers are function keys, matching the button captions: 5 is F5, the query, and 10 is
    // F10, the statement. F4 is handled with the grid's own keys in the constructor.
    FormKit::ClickKeys(key, shift, m_hmDate, {{5, m_btnQuery}, {7, m_btnPrint}, {8, m_btnExcel}, {10, m_btnPrint2}});
}

void FrmSlip_invnmove::spList_LeaveCell(int col, int row, int newCol, int newRow, bool* cancel)
{
    fpSpread* sp = m_sp;
    // While the quick entry moves the cursor itself, the rules below must not send it elsewhere.
    if (m_bQuick)
        return;
    if (newRow != row) {
        if (newRow <= 0)
            return;
        // An entry row without a product can be entered at the product name alone. The redirected
        // move has that column as its target, so it passes this test and does not loop.
        if (isEntryRow(newRow) && newCol != PName && sp->GetText(PName, newRow).isEmpty()) {
            *cancel = true;
            sp->SetActiveCell(PName, newRow);
            return;
        }
        // Up from the product name of the entry row goes to the quantity of the last stored line,
        // where a correction is most likely. The flag is cleared before the move, so that it works
        // once per key press.
        if (newRow == sp->MaxRows() - 1 && isEntryRow(row) && col == PName && m_bUpKey) {
            m_bUpKey = false;
            *cancel = true;
            sp->SetActiveCell(Qnt, newRow);
        }
        return;
    }
    // From here on just Enter is steered; other moves within a row go where the user sent them.
    if (!m_bEnterKey)
        return;
    // Enter never rests on the product's locked codes: the product name
    // takes what is typed next.
    if (StockMoveGrid::EnterPastLocked(sp, col, row, newCol, cancel))
        return;
    // After the product, Enter skips to where the amount is typed: boxes if a pack holds more than
    // 1, otherwise pieces, or the quantity when boxes are not used.
    if (col == PName) {
        *cancel = true;
        if (modMain::UseBoxQty == 1)
            sp->SetActiveCell(VbVal(sp->GetText(Pack, row)) > 1 ? Box : Piece, row);
        else
            sp->SetActiveCell(Qnt, row);
    } else if ((col == Qnt || col == Price) && row == sp->MaxRows() - 1) {
        *cancel = true;
        // From the quantity or cost of the last stored line, Enter goes to the product of the
        // entry row, so entry can go on without the mouse.
        sp->SetActiveCell(PName, sp->MaxRows());
    }
}

// ------------------------------------------------------------------ quick entry

void FrmSlip_invnmove::fbProdInput_AfterFind(bool found)
{
    if (!found)
        return;
    fpSpread* sp = m_sp;
    // The entry row supplies the warehouses for the quick entry, so both must be filled in there
    // first.
    const int entry = sp->MaxRows();
    if (entry == 0)
        return;
    if (whole(sp->GetText(OStore, entry)) == 0 || whole(sp->GetText(IStore, entry)) == 0) {
        modMsgBox::MsgInfo(QStringLiteral("입/출창고를 먼저입력하세요."));
        return;
    }
    const QString pcode = m_fbProdInput->CODE();
    // The cell edits below are the window's own: no cell editor may stay
    // open over them (closing it later would count as a second edit), so the
    // cursor first rests on the locked code cell, past the cursor rules.
    m_bQuick = true;
    sp->SetActiveCell(PCode, entry);
    m_bQuick = false;
    int match = 0;
    // Looks for the latest line with the same product and warehouses, from the bottom up.
    // Comparing dates as text works because year, month and day stand in that order with fixed
    // widths.
    for (int r = entry - 1; r >= 1; --r) {
        if (sp->GetText(Date, r) < m_sDealDate)
            break;
        if (sp->GetText(OStore, r) == sp->GetText(OStore, entry) && sp->GetText(IStore, r) == sp->GetText(IStore, entry) &&
            sp->GetText(PCode, r) == pcode) {
            match = r;
            break;
        }
    }
    // Takes the colour off the line marked last time. The row number may be out of date after a
    // query or a delete, hence the range test.
    if (m_nMarkedRow > 0 && m_nMarkedRow <= sp->MaxRows()) {
        sp->SetCol(Qnt);
        sp->SetRow(m_nMarkedRow);
        sp->SetForeColor(kBlack);
    }
    if (match > 0) {
        sp->ShowCell(Qnt, match, 0);
        sp->SetCol(Qnt);
        sp->SetRow(match);
        sp->SetForeColor(kBlue);
        m_nMarkedRow = match;
        // Plays a user's edit through: start, new text, end. The start call fills m_sOldText,
        // which the next line needs, and the end call runs the usual checks and the save. A line
        // with 4 goes to 5 and is stored as a delta of 1.
        spList_EditMode(Qnt, match, 1, false);
        sp->SetText(Qnt, match, plain(VbVal(m_sOldText) + 1));
        spList_EditMode(Qnt, match, 0, true);
        m_bQuick = true;
        sp->SetActiveCell(Qnt, match);
        m_bQuick = false;
    } else {
        // With no matching line, the product code is entered as if typed in the name cell;
        // lookupProduct then replaces it with the name and the line is stored as new.
        spList_EditMode(PName, entry, 1, false);
        sp->SetText(PName, entry, pcode);
        spList_EditMode(PName, entry, 0, true);
    }
    // Emptied and focused again, so the next product can be entered straight away.
    m_fbProdInput->SetText(QString());
    m_fbProdInput->SetCODE(QString());
    m_fbProdInput->txtName()->setFocus();
}

bool FrmSlip_invnmove::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_fraProduct) {
        // The cast is made before the event type is known, so me may be used only in the mouse
        // cases below.
        auto* me = static_cast<QMouseEvent*>(e);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            m_bDrag = true;
            m_dragFrom = me->position().toPoint();
            return true;
        case QEvent::MouseMove:
            // Mouse positions are relative to the frame, so the distance from the point first
            // gripped is added to the frame's place: gripped at x 10 and now at 25, a frame at 40
            // moves to 55.
            if (m_bDrag)
                m_fraProduct->move(m_fraProduct->pos() + me->position().toPoint() - m_dragFrom);
            return m_bDrag;
        case QEvent::MouseButtonRelease:
            m_bDrag = false;
            return true;
        default:
            break;
        }
    }
    return TaskForm::eventFilter(o, e);
}
