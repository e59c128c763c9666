/*
 * Computes a stock list into the window's work tables, reads it back with one grouped query and
 * lays it out in a grid with formulas and subtotals. A query runs through btnQuery_Click,
 * Refresh_Sheet and FillRows in that order; most display options skip the computation and enter at
 * Refresh_Sheet(false), or start a full query when the grid is empty. The grid is shared state:
 * the row editors take product, warehouse and cost from its active row, and SyncUpdateInvnEdit
 * writes a saved adjustment back into that row. Form_Load sets the controls, and visibility checks
 * in the handlers keep this from storing or querying.
 */
#include "stockrpt/FrmRPT_invn.h"
#include "core/db/AdoConnection.h"
#include "core/db/BalanceRule.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/UserPrompt.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "products/FrmProd_save.h"
#include "products/ProductImages.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/PurgeNote.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/BarWidgets.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kForm = QStringLiteral("FrmRPT_invn");
const QString kConfig = QStringLiteral("Config");
// Setting keys of the check boxes, stored as "1" or "0". A renamed key would no longer find the
// stored choice and would fall back to the default given in Form_Load.
const QString kKeyPrice = QStringLiteral("재고현황_단가별보기");
const QString kKeyZero = QStringLiteral("재고현황_재고0보기");
const QString kKeyNoP = QStringLiteral("재고현황_비재고포함");
const QString kKeyHidden = QStringLiteral("재고현황_숨긴상품");
const QString kKeyFast = QStringLiteral("재고현황_빠른조회");
const QString kNoRow = QStringLiteral("먼저 수정할 상품을 재고 목록에서 선택하세요.");


// Makes a named bar and hands its layout back through lay for the caller to fill. The layout
// belongs to the new widget and the widget to parent, so neither is deleted by hand.
QWidget* panel(QWidget* parent, const char* name, QHBoxLayout*& lay)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    lay = new QHBoxLayout(w);
    lay->setContentsMargins(2, 2, 2, 2);
    return w;
}

// True for the stored text "1" alone; any other text reads as off. def applies to a key that was
// never stored.
bool setting(const QString& key, const char* def)
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), kConfig, key, QString::fromLatin1(def)) == QLatin1String("1");
}

double cellNum(const fpSpread* sp, int col, int row) { return VbVal(sp->GetText(col, row)); }

// Finds a child by object name and type at any depth. A null w, an unknown name or a child of
// another type gives null, so callers test the result before using it.
template <class T>
T* childOf(QWidget* w, const char* name)
{
    return w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}
}

// Builds and wires the widgets; column layout, list contents and stored options wait for
// Form_Load. The widgets live under this window in Qt's parent tree, so the raw member pointers
// need no delete.
FrmRPT_invn::FrmRPT_invn(QWidget* parent) : TaskForm(kForm, Kind::Task, parent)
{
    SetCaption(QStringLiteral("일별 재고현황"));
    SetGridsGiveWay();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    QHBoxLayout* top2 = nullptr;
    m_pnlTop2 = panel(this, "pnlTop2", top2);
    m_hmDate = BarLabelled<HCTerm>(m_pnlTop2, top2, QStringLiteral("기간:"), "hmDate", 260);
    m_hcmbBPlace = BarLabelled<HCCombo>(m_pnlTop2, top2, QStringLiteral("사업장:"), "hcmbBPlace", 140);
    m_hcmbSHouse = BarLabelled<HCCombo>(m_pnlTop2, top2, QStringLiteral("창고:"), "hcmbSHouse", 120);
    // Exists even where Form_Load leaves it hidden, because QuerySelection reads its index in
    // either case.
    m_cmbGaDe = new QComboBox(m_pnlTop2);
    m_cmbGaDe->setObjectName(QStringLiteral("cmbGaDe"));
    m_cmbGaDe->addItems({QStringLiteral("가대"), QStringLiteral("가출")});
    m_cmbGaDe->hide();
    top2->addWidget(m_cmbGaDe);
    top2->addStretch();
    m_btnQuery = BarButton(m_pnlTop2, top2, QStringLiteral("조회 F5"), "btnQuery");
    m_btnPrint = BarButton(m_pnlTop2, top2, QStringLiteral("인쇄 F7"), "btnPrint");
    root->addWidget(m_pnlTop2);

    QHBoxLayout* top = nullptr;
    m_pnlTop = panel(this, "pnlTop", top);
    m_chkPrice = BarCheck(m_pnlTop, top, QStringLiteral("단가별(&P)"), "chkPrice");
    m_chkViewZero = BarCheck(m_pnlTop, top, QStringLiteral("재고 0 포함(&Z)"), "chkViewZero");
    m_chkViewNoP = BarCheck(m_pnlTop, top, QStringLiteral("비재고 포함(&B)"), "chkViewNoP");
    m_chkHidePD = BarCheck(m_pnlTop, top, QStringLiteral("비관리 상품 포함"), "chkHidePD");
    m_chkFastView = BarCheck(m_pnlTop, top, QStringLiteral("빠른조회(재고금액 생략)"), "chkFastView");
    top->addStretch();
    m_btnEditQnt = BarButton(m_pnlTop, top, QStringLiteral("재고 수정"), "btnEditQnt");
    m_btnEditList = BarButton(m_pnlTop, top, QStringLiteral("수정 내역"), "btnEditList");
    m_btnExcel = BarButton(m_pnlTop, top, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnClose = BarButton(m_pnlTop, top, QStringLiteral("닫기 &C"), "btnClose");
    root->addWidget(m_pnlTop);

    QHBoxLayout* bottom = nullptr;
    m_pnlBottom = panel(this, "pnlBottom", bottom);
    m_cmbLoadPlace = BarLabelled<HCCombo>(m_pnlBottom, bottom, QStringLiteral("위치:"), "cmbLoadPlace", 100);
    m_cmbPCls = BarLabelled<HCCombo>(m_pnlBottom, bottom, QStringLiteral("분류:"), "cmbPCls", 180);
    m_fbProd = BarLabelled<ucFindBox>(m_pnlBottom, bottom, QStringLiteral("상품:"), "fbProd", 200);
    m_fbProd->SetFindType(1);
    // Every warehouse, sales view, one product; the free line can be chosen (the report counts it).
    m_fbProd->SetFilterVal(QStringList{QStringLiteral("0"), QString(), QStringLiteral("2"), QStringLiteral("0"), QString(),
                                       QString(), QStringLiteral("1")}
                               .join(QChar(0)));
    bottom->setStretchFactor(m_fbProd, 1);
    root->addWidget(m_pnlBottom);

    m_sp = StockRpt::AddListPanel(this, root, m_btnPrint, m_btnExcel, 2);
    m_purged = PurgeNote::NewLabel(this);
    root->addWidget(m_purged);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { Print(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { GridMenu::Export(this, m_sp); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnEditQnt, &QPushButton::clicked, this, Slot("btnEditQnt_Click", [this] { btnEditQnt_Click(); }));
    connect(m_btnEditList, &QPushButton::clicked, this, Slot("btnEditList_Click", [this] { btnEditList_Click(); }));
    connect(m_chkPrice, &QCheckBox::toggled, this, Slot("chkPrice_Click", [this] { chkPrice_Click(); }));
    connect(m_chkFastView, &QCheckBox::toggled, this, Slot("chkFastView_Click", [this] { chkFastView_Click(); }));
    // These two boxes filter in FillRows, so a toggle can be served from the work tables and goes
    // through OptionStored.
    DisplayOption(m_chkViewZero, kKeyZero);
    DisplayOption(m_chkViewNoP, kKeyNoP);
    // This box feeds QuerySelection and not FillRows, so reading the work tables again could not
    // apply it. The choice is stored and takes effect with the next computation.
    connect(m_chkHidePD, &QCheckBox::toggled, this, [this](bool on) {
        if (isVisible())
            VbSettings::SaveSetting(AppEnv::AppTitle(), kConfig, kKeyHidden, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // A changed filter leaves no list of the old one behind; so does a
    // changed period, whose header would otherwise print over old figures.
    for (HCCombo* c : {m_hcmbBPlace, m_hcmbSHouse, m_cmbPCls})
        connect(c, &HCCombo::Click, this, [this] { EmptyGrid(); });
    connect(m_fbProd, &ucFindBox::AfterFind, this, [this](bool&) { EmptyGrid(); });
    connect(m_hmDate, &HCTerm::Change, this, [this] { EmptyGrid(); });
    // A double click right of the norm column opens the stock correction, one on or left of it the
    // product editor. Rows up to 0 are headers and are ignored. The button's enabled state is
    // tested here too, so fast view also blocks the correction by double click.
    connect(m_sp, &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int col, int row) {
                if (row <= 0)
                    return;
                if (col > cNorm) {
                    if (m_btnEditQnt->isEnabled())
                        btnEditQnt_Click();
                } else {
                    OpenProdEditor();
                }
            }));
}

FrmRPT_invn::~FrmRPT_invn() = default;

void FrmRPT_invn::Form_Load()
{
    FormKit::CenterTop(this, 15300, 9195);
    modMain::InitFormLook(this, true);
    SpreadDesign();
    m_place.Load(this);
    m_cmbGaDe->setVisible(modMain::UseGaSale);
    m_cmbGaDe->setCurrentIndex(0);
    modMain::FillPClassTree(m_cmbPCls, true, 0, false);
    modMain::FillOfficeCombo(m_hcmbBPlace, true);
    modMain::FillLoadPlace(m_cmbLoadPlace);
    StockRpt::LockSiteList(m_hcmbBPlace);
    modMain::FillSHouseCombo(m_hcmbSHouse, true, -1, 3440);
    m_fbProd->SetText(QString());
    m_fbProd->SetCODE(QString());
    m_hmDate->ToDay();
    // With hidden purchase prices SpreadDesign has already checked and locked this box; a stored
    // "0" would switch it off again. SpreadDesign therefore has to run earlier.
    if (!modMain::BuyPriceHidden)
        m_chkFastView->setChecked(setting(kKeyFast, "0"));
    m_chkPrice->setChecked(setting(kKeyPrice, "0"));
    // setChecked signals toggled only on a change. With "0" stored the box is already clear and
    // nothing would fire, so the handler is called outright to set the cost and amount columns. It
    // runs after the fast view setting, which touches the same two columns, and has the last word.
    chkPrice_Click();
    m_chkViewZero->setChecked(setting(kKeyZero, "1"));
    m_chkViewNoP->setChecked(setting(kKeyNoP, "0"));
    m_chkHidePD->setChecked(setting(kKeyHidden, "0"));
    m_sp->SetMaxRows(0);
}

// Entry c - 1 of cols describes column c, so the table must follow the order of the Col enum: cCur
// is 15 and takes cols[14], "현재고". A column added to the enum needs its entry at the same place.
void FrmRPT_invn::SpreadDesign()
{
    modSpread60::CommonSpreadDesign(m_sp, true, true, true, true, true);
    m_sp->SetMaxCols(kColCount);
    m_sp->SetKeyColumn(cCur);  // the stock on hand
    static const struct {
        const char* header;
        double width;  // 0: the toolkit's default
    } cols[kColCount] = {
        {"C코드", 5.37},     {"분류명", 11.33},   {"코드", 6},         {"관리코드", 0},       {"바코드", 0},
        {"상품명", 13.08},   {"규격", 8.33},      {"이미지", 5.87},    {"창고코드", 0},       {"창고", 7},
        {"위치", 4},         {"이월", 10},        {"입고", 0},         {"출고", 0},           {"현재고", 11},
        {"박스", 5},         {"낱개", 5},         {"단가(원가)", 0},   {"재고금액", 10.83},   {"기본매입가", 9.25},
        {"매입가 재고금액", 12.83}, {"기본매출가", 10.25}, {"매출가 재고금액", 12.75}, {"내품수", 0}};
    for (int c = 1; c <= kColCount; ++c) {
        m_sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].header));
        if (cols[c - 1].width > 0)
            m_sp->SetColWidth(c, cols[c - 1].width);
    }
    // Merges: some columns always, the others only inside the merge of the
    // column at their left.
    for (int c : {int(cClsCode), int(cCode), int(cCode2), int(cBCode), int(cPName)}) {
        m_sp->SetCol(c);
        m_sp->SetColMerge(1);
    }
    for (int c : {int(cClsName), int(cNorm), int(cSCode), int(cSName)}) {
        m_sp->SetCol(c);
        m_sp->SetColMerge(2);
    }
    modSpread60::SetPictureCell(m_sp, cPic);
    for (int c : {int(cPre), int(cIn), int(cOut), int(cCur)})
        modSpread60::SetNumberCell(m_sp, c, modMain::QtyDecimals, true, -1, true);
    for (int c : {int(cBox), int(cPiece), int(cPack)})
        modSpread60::SetNumberCell(m_sp, c, 0, true, -1, true);
    for (int c : {int(cCost), int(cBuyPrice), int(cSalePrice)})
        modSpread60::SetNumberCell(m_sp, c, modMain::PriceDecimals, true, -1, true);
    for (int c : {int(cAmount), int(cBuyAmt), int(cSaleAmt)})
        modSpread60::SetNumberCell(m_sp, c, modMain::AmountDecimals, true, -1, true);
    // Hidden columns still carry data: the class code drives the class subtotal, the warehouse
    // code identifies the row for a correction, and the pack size is needed to split boxes again.
    for (int c : {int(cClsCode), int(cSCode), int(cPack)})
        modSpread60::SetColHidden(m_sp, c, true);
    // The handler is also called directly, since setChecked signals nothing if the box was already
    // checked. It disables the price box and with it the stock correction, which works with
    // purchase costs.
    if (modMain::BuyPriceHidden) {
        for (int c : {int(cCost), int(cBuyPrice), int(cBuyAmt), int(cAmount)})
            modSpread60::SetColHidden(m_sp, c, true);
        m_chkFastView->setChecked(true);
        m_chkFastView->setEnabled(false);
        chkFastView_Click();
    }
    StockRpt::HideBoxColumns(m_sp, cBox, cPiece, cPName, cNorm);
    StockRpt::ShowCodeColumns(m_sp, cCode, cCode2, cBCode);
}

// An index of 0 or below in the site and warehouse lists becomes code 0, no restriction; from
// index 1 on the code comes from Text2. The load place and the other display boxes are absent
// because FillRows applies them while reading.
StockStatus::Selection FrmRPT_invn::QuerySelection() const
{
    StockStatus::Selection s;
    s.from = m_hmDate->Text1();
    s.to = m_hmDate->Text2();
    s.site = m_hcmbBPlace->ListIndex() > 0 ? int(VbVal(m_hcmbBPlace->Text2())) : 0;
    s.store = m_hcmbSHouse->ListIndex() > 0 ? int(VbVal(m_hcmbSHouse->Text2())) : 0;
    s.productCode = m_fbProd->CODE();
    s.productName = m_fbProd->Text();
    s.classPath = m_cmbPCls->Text2();
    s.withHidden = m_chkHidePD->isChecked();
    s.gaItem = StockStatus::GaCondition(m_cmbGaDe->currentIndex());
    return s;
}

void FrmRPT_invn::btnQuery_Click()
{
    if (m_running)
        return;
    // Raised before processEvents, because that call delivers waiting clicks and keys: a second
    // query arriving there returns at once. processEvents in turn lets the disabled button be
    // painted before the computation holds up the event loop.
    m_running = true;
    m_btnQuery->setEnabled(false);
    QApplication::processEvents();
    Guarded("btnQuery_Click", [this] { Refresh_Sheet(true); });
    if (m_sp->MaxRows() > 0) {
        FitToGrids();
        m_sp->setFocus();
    }
    m_btnQuery->setEnabled(true);
    m_running = false;
}

// The steps depend on their order: the active row is noted before the grid is emptied, and the row
// formulas are set while rows 1 to n are still pure data rows. Inserting the subtotals shifts the
// row numbers.
void FrmRPT_invn::Refresh_Sheet(bool bCreate)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Unfreezes drawing and takes back the wait cursor on each way out: failed computation, empty
    // result, exception or normal end. Override cursors stack in Qt, so one missed restore would
    // leave the wait cursor on.
    struct Restore {
        fpSpread* sp;
        ~Restore()
        {
            sp->SetReDraw(true);
            QApplication::restoreOverrideCursor();
        }
    } restore{m_sp};
    m_sp->SetReDraw(false);
    const int remembered = m_sp->ActiveRow();
    m_sp->SetMaxRows(0);
    if (bCreate) {
        const StockStatus::Selection s = QuerySelection();
        // The full computation runs when the stock amount is both wanted and allowed to be seen;
        // fast view or hidden purchase prices take CreateReport2. After a failure the grid stays
        // empty, as its rows were dropped above.
        const bool ok = (!m_chkFastView->isChecked() && !modMain::BuyPriceHidden) ? StockStatus::CreateReport(m_tables, s)
                                                                                   : StockStatus::CreateReport2(m_tables, s);
        if (!ok)
            return;
        UserPrompt::ProgressFinish();
    }
    const bool byPrice = m_chkPrice->isChecked();
    FillRows(byPrice);
    // The stock a purge carried stands in the opening column.
    PurgeNote::Show(m_purged, m_hmDate->Text1(), QStringLiteral("이월"), PurgeNote::Of::Vouchers);
    // Taken before total rows are added, so it counts data rows. A failed read in FillRows also
    // arrives here with 0 rows, and no totals are built on an empty list.
    const int rows = m_sp->MaxRows();
    if (rows == 0) {
        if (isVisible())
            modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
        return;
    }
    // Returns to the row that was active before, or to row 1 when the new list is too short: row
    // 40 remembered with 25 rows gives 1.
    m_sp->SetActiveCell(cPName, remembered >= 1 && remembered <= rows ? remembered : 1);
    for (int r = 1; r <= rows; ++r) {
        // R without a number means the formula's own row, so each row gets the same text:
        // RC15*RC20 is stock on hand times base purchase price. As formulas, the two values follow
        // a changed stock, and SyncUpdateInvnEdit need not write them.
        m_sp->SetFormula(cBuyAmt, r, QStringLiteral("RC%1*RC%2").arg(int(cCur)).arg(int(cBuyPrice)));
        m_sp->SetFormula(cSaleAmt, r, QStringLiteral("RC%1*RC%2").arg(int(cCur)).arg(int(cSalePrice)));
    }
    modSpread60::AddGrandTotalRow(m_sp, cClsName, true, QStringLiteral("[합 계]"), fpSpread::RGB(224, 240, 224));
    // Unit prices are left out, since their sum has no meaning. The subtotal calls below get the
    // index of the last entry, not the count: nine columns give 8.
    const std::vector<int> sums{cPre, cIn, cOut, cCur, cBox, cPiece, cAmount, cBuyAmt, cSaleAmt};
    for (int c : sums)
        modSpread60::SetColSumFormula(m_sp, c, true);
    const int last = int(sums.size()) - 1;
    modSpread60::InsertSubTotal(m_sp, cClsCode, sums, last, cClsName, 0, 1, true, 0, false, 0, false, 0, true, false, 0,
                                QStringLiteral("[분류계]"));
    modSpread60::InsertSubTotal(m_sp, cCode, sums, last, cPName, cClsCode, 1, true, 0, false, cClsName, false, 0, true, false,
                                0, QStringLiteral("[소 계]"));
}

// Writes one grid row per group. By price, a product with layers at 100 and 120 in one warehouse
// gives two rows; otherwise both are summed into one. The filters work on finished tables, which
// is why a display option needs no new computation.
void FrmRPT_invn::FillRows(bool byPrice)
{
    QString sql = QStringLiteral(
        "SELECT p.clscode, p.clsname, p.code, p.code2, p.bcode, p.name AS pname, p.norm, h.name AS sname, i.scode, ");
    // A constant 0 stands in for the price so that the result positions stay the same in both
    // modes: packqnt is field 10 either way.
    sql += byPrice ? QStringLiteral("i.price") : QStringLiteral("0");
    sql += QStringLiteral(
               " AS iprice, p.packqnt, p.pic1, p.buyprice, p.saleprice, p.loadplace, SUM(i.preqnt) AS sumpqnt,"
               " SUM(i.inqnt) AS sumiqnt, SUM(i.outqnt) AS sumoqnt, SUM(i.curqnt) AS sumcqnt, SUM(i.amount) AS sumamt FROM ") +
           m_tables.TmpProduct() + QStringLiteral(" AS p INNER JOIN ") + m_tables.Invnlist() +
           QStringLiteral(" AS i ON p.code = i.pcode INNER JOIN ") + m_tables.TmpSHouse() +
           QStringLiteral(" AS h ON i.scode = h.code");
    // Conditions and values grow in step, because the question marks are bound by position. A
    // condition inserted between two others needs its value appended at the same point.
    QStringList where;
    QVariantList values;
    if (!m_chkViewNoP->isChecked()) {
        where << QStringLiteral("(p.manage = 1 OR p.code = ?)");  // the free line, listed when chosen
        values << BalanceRule::FreeLineCode;
    }
    // An empty load place sets no restriction. Both sides are upper-cased, so "a1" also finds
    // "A1".
    if (!m_cmbLoadPlace->Text().isEmpty()) {
        where << QStringLiteral("UPPER(p.loadplace) = UPPER(?)");
        values << m_cmbLoadPlace->Text();
    }
    // When all three conditions hold, the list is narrowed to products whose salecharge is the
    // current user's code; if one fails, it is not narrowed.
    if (modMain::CurUserCode != QLatin1String("00") && modMain::SpecialBizType == 8 && modMain::CurSiteCode == 1) {
        where << QStringLiteral("p.salecharge = ?");
        values << modMain::CurUserCode;
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Standard SQL wants the plain columns of the SELECT repeated here, so a column added above
    // belongs in this list too, and i.price appears just when it is selected.
    sql += QStringLiteral(" GROUP BY p.clscode, p.clsname, p.code, p.code2, p.bcode, p.name, p.norm, h.name, i.scode, ");
    if (byPrice)
        sql += QStringLiteral("i.price, ");
    sql += QStringLiteral("p.packqnt, p.pic1, p.buyprice, p.saleprice, p.loadplace");
    // The layers carry four decimals: a sum that is zero but for the
    // binary remainder counts as zero.
    if (!m_chkViewZero->isChecked())
        sql += QStringLiteral(" HAVING ROUND(SUM(i.curqnt), 6) <> 0");
    // Keeps the rows of one class and one product together, as merged cells and subtotals need.
    // The codes follow the names so that two products of the same name and norm do not mix.
    sql += QStringLiteral(" ORDER BY p.clsname, p.clscode, p.name, p.norm, p.code, h.name, i.scode");
    if (byPrice)
        sql += QStringLiteral(", i.price");

    RecordsetPtr rs;
    try {
        if (!m_tables.Ensure())
            return;
        rs = modReport::g_oRptConn->OpenRecordset(sql, values);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, kForm, sql);
        return;
    }
    const int n = int(rs->TotalRows());
    m_sp->SetMaxRows(n);
    const bool hidePrices = modMain::BuyPriceHidden;
    for (int i = 0; i < n; ++i) {
        const int r = i + 1;
        // Reads a field by its place in the SELECT, counted from 0. The grid has another order, so
        // fields 7 and 8, warehouse name and code, cross over below.
        auto v = [&](int c) { return rs->Value(size_t(i), c); };
        m_sp->SetText(cClsCode, r, v(0));
        m_sp->SetText(cClsName, r, v(1));
        m_sp->SetText(cCode, r, v(2));
        m_sp->SetText(cCode2, r, v(3));
        m_sp->SetText(cBCode, r, v(4));
        m_sp->SetText(cPName, r, v(5));
        m_sp->SetText(cNorm, r, v(6).isEmpty() ? QStringLiteral(" ") : v(6));
        // The cell stays empty if the product names no picture, the file is not there or it cannot
        // be decoded; isNull catches the last case. The row is listed regardless.
        const QString pic = v(11);
        if (!pic.isEmpty()) {
            const QString path = ProductImages::SharedPath(pic);
            if (QFileInfo::exists(path)) {
                QPixmap px(path);
                if (!px.isNull()) {
                    m_sp->SetCol(cPic);
                    m_sp->SetRow(r);
                    m_sp->SetTypePictPicture(px);
                }
            }
        }
        m_sp->SetText(cSCode, r, v(8));
        m_sp->SetText(cSName, r, v(7));
        m_sp->SetText(cLoad, r, v(14));
        m_sp->SetText(cPre, r, VbVal(v(15)));
        m_sp->SetText(cIn, r, VbVal(v(16)));
        m_sp->SetText(cOut, r, VbVal(v(17)));
        const double cur = VbVal(v(18)), pack = VbVal(v(10)), amount = VbVal(v(19));
        if (StockRpt::UsesBoxes(pack))
            StockRpt::FillBoxCells(m_sp, r, cBox, cPiece, cur, pack);
        m_sp->SetText(cPack, r, pack);
        m_sp->SetText(cCur, r, cur);
        if (!hidePrices) {
            // By price, the layer's own price is the cost. Otherwise it is the average over the
            // layers: an amount of 1500 on a stock of 10 gives 150. A stock of 0 would divide by
            // zero and shows 0 instead.
            m_sp->SetText(cCost, r, byPrice ? VbVal(v(9)) : (amount != 0 && cur != 0 ? amount / cur : 0.0));
            m_sp->SetText(cBuyPrice, r, VbVal(v(12)));
        }
        m_sp->SetText(cSalePrice, r, VbVal(v(13)));
        m_sp->SetText(cAmount, r, amount);
    }
}

QString FrmRPT_invn::GetRowPCode(int row) const
{
    if (m_sp->MaxRows() == 0)
        return {};
    return m_sp->GetText(cCode, row);
}

// The columns change here, the grouping through OptionStored, which has the list read again. What
// is stored is the state of the box and not show, so hidden purchase prices do not overwrite the
// user's choice.
void FrmRPT_invn::chkPrice_Click()
{
    const bool show = m_chkPrice->isChecked() && !modMain::BuyPriceHidden;
    modSpread60::SetColHidden(m_sp, cCost, !show);
    modSpread60::SetColHidden(m_sp, cAmount, !show);
    OptionStored(kKeyPrice, m_chkPrice->isChecked());
}

// Locks the price box and the stock correction, which needs a list by price. With hidden purchase
// prices the columns are left alone, since switching fast view off would otherwise reveal them.
// The list is not read again; the choice between the two computations is made at the next query.
void FrmRPT_invn::chkFastView_Click()
{
    const bool fast = m_chkFastView->isChecked();
    if (!modMain::BuyPriceHidden) {
        modSpread60::SetColHidden(m_sp, cCost, fast);
        modSpread60::SetColHidden(m_sp, cAmount, fast);
    }
    m_chkPrice->setEnabled(!fast);
    m_btnEditQnt->setEnabled(m_chkPrice->isEnabled());
    if (isVisible())
        VbSettings::SaveSetting(AppEnv::AppTitle(), kConfig, kKeyFast, fast ? QStringLiteral("1") : QStringLiteral("0"));
}

// key is captured by value, because the slot outlives this call and the reference passed in.
void FrmRPT_invn::DisplayOption(QCheckBox* box, const QString& key)
{
    connect(box, &QCheckBox::toggled, this, Slot("chk_Click", [this, key](bool on) { OptionStored(key, on); }));
}

void FrmRPT_invn::OptionStored(const QString& key, bool on)
{
    // Only a shown window stores and lists; a list on the grid is re-read,
    // an empty grid computed afresh.
    if (!isVisible())
        return;
    VbSettings::SaveSetting(AppEnv::AppTitle(), kConfig, key, on ? QStringLiteral("1") : QStringLiteral("0"));
    // A toggle that arrives during a query is stored but starts no second refresh inside the
    // first.
    if (m_running)
        return;
    if (m_sp->MaxRows() > 0)
        Refresh_Sheet(false);
    else
        btnQuery_Click();
}

void FrmRPT_invn::EmptyGrid()
{
    if (isVisible())
        m_sp->SetMaxRows(0);
}

// The header reads the controls, not the last query. It fits the rows because a change of period,
// site or warehouse empties the grid.
void FrmRPT_invn::Print()
{
    GridMenu::PrintLandscape(this, m_sp,
                             QStringLiteral("( 검색기간: ") + m_hmDate->Text1() + QStringLiteral(" ~ ") + m_hmDate->Text2() +
                                 QStringLiteral(", 사업장: ") + m_hcmbBPlace->Text() + QStringLiteral(", 창고: ") +
                                 m_hcmbSHouse->Text() + QStringLiteral(" )"));
}

// ---- stock correction and product editing ----

void FrmRPT_invn::btnEditQnt_Click()
{
    // A row not split by price shows a cost averaged over its layers, while the adjustment needs
    // the cost of one layer.
    if (!m_chkPrice->isChecked()) {
        modMsgBox::MsgInfo(QStringLiteral("재고 수정은 [단가별]로 조회한 경우만 가능합니다.\r\n[단가별]체크박스를 선택 후 처리하세요."));
        m_chkPrice->setFocus();
        return;
    }
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmSlip_invn"), QStringLiteral("재고조정(수정)")))
        return;
    const int r = m_sp->ActiveRow();
    const QString pcode = GetRowPCode(r);
    // Total rows are no products: a subtotal is known by its tag in column 0, and a row without a
    // product code is refused as well. An empty grid also gives an empty code.
    if (m_sp->GetCellTag(0, r) == modSpread60::TagSubTotal || pcode.isEmpty()) {
        modMsgBox::MsgInfo(kNoRow);
        return;
    }
    const int store = int(VbVal(m_sp->GetText(cSCode, r)));
    double cost = cellNum(m_sp, cCost, r);
    TaskForm* f = FormRegistry::Make(QStringLiteral("FrmSlip_invn"));
    if (!f) {
        m_sp->setFocus();
        return;
    }
    // The window is known here just as a TaskForm, so the call goes by name at run time. Name and
    // argument types must match its invokable method; the compiler cannot check this and the
    // result is not looked at.
    QMetaObject::invokeMethod(f, "SetFormMode", Q_ARG(int, 1), Q_ARG(QWidget*, this), Q_ARG(QString, pcode));
    // Warehouse and cost are taken from the row and locked, so the adjustment stays on this row's
    // layer. SyncUpdateInvnEdit compares the same two fields before it touches the grid.
    if (auto* sh = childOf<HCCombo>(f, "hcmbSHouse")) {
        sh->FindCODE(QString::number(store), true);
        sh->SetEnabled(false);
    }
    if (cost == 0) {
        double sale = 0, base = 0;
        cost = modMain_SQL::GetProdPrice(pcode, 0, sale, base);
    }
    if (auto* c = childOf<HCText>(f, "htField1")) {
        c->SetText(modMath::DecimalText(cost));
        c->setEnabled(false);
    }
    modFrmCtrl::MoveFormByCtrl(f, m_pnlTop, 2, 3, 0, 0);
    // A saved adjustment is reported through SyncUpdateInvnEdit while this call runs. f is used
    // again afterwards, so the window must not delete itself on closing.
    f->ShowModal(this);
    if (f->IsLoaded())
        f->Unload();
    m_sp->setFocus();
}

void FrmRPT_invn::btnEditList_Click()
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmRPT_invnedit"), QStringLiteral("재고조정(수정) 내역")))
        return;
    modFrmCtrl::FormFocus(QStringLiteral("FrmRPT_invnedit"));
}

void FrmRPT_invn::OpenProdEditor()
{
    const QString pcode = GetRowPCode(m_sp->ActiveRow());
    if (pcode.isEmpty()) {
        m_sp->setFocus();
        return;
    }
    // Null covers both a window that could not be made and one of another class.
    auto* ed = dynamic_cast<FrmProd_save*>(FormRegistry::Make(QStringLiteral("FrmProd_save")));
    if (!ed) {
        m_sp->setFocus();
        return;
    }
    ed->SetFormMode(2, QString(), nullptr, pcode);
    modFrmCtrl::MoveFormByCtrl(ed, m_pnlTop, 2, 3, 0, 0);
    ed->ShowModal(this);
    if (ed->IsLoaded())
        ed->Unload();
    const QString key = QStringLiteral("재고조회 상품수정설명");
    // The stored answer is tested left of &&, so once it is "1" the question no longer appears. A
    // key never stored reads as empty and asks.
    if (VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("MSGSKIP"), key, {}) != QLatin1String("1") &&
        modMsgBox::MsgYesNo(QStringLiteral("상품정보 수정내용은 현화면(재고현황)에 바로 적용되지 않고, 다시 열때부터 적용됩니다.\r\n\r\n"
                                           "다음부터 이 메시지를 생략할까요?"),
                            {}, false) == modMsgBox::AnsYes)
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("MSGSKIP"), key, QStringLiteral("1"));
    m_sp->setFocus();
}

// Adds v to a cell and to the same column of the last row, the grand total. If row is itself the
// last one, it is written once, or v would count twice. With 12 in the row, 340 in the total and v
// = -3, the cells become 9 and 337.
void FrmRPT_invn::AddToRow(int col, int row, double v)
{
    m_sp->SetText(col, row, cellNum(m_sp, col, row) + v);
    const int total = m_sp->MaxRows();
    if (row != total)
        m_sp->SetText(col, total, cellNum(m_sp, col, total) + v);
}

// Carries a saved adjustment into the active row without a new query, provided it is dated no
// later than the period's end and has the row's warehouse and cost. The product is not compared,
// so the active row must still be the one the adjustment window was opened for.
void FrmRPT_invn::SyncUpdateInvnEdit(QWidget* Frm, int eUpdateMode)
{
    if (eUpdateMode != 1 || !Frm || m_sp->MaxRows() == 0)
        return;
    const int r = m_sp->ActiveRow();
    auto text = [&](const char* name) {
        auto* w = childOf<HCText>(Frm, name);
        return w ? w->Text() : QString();
    };
    auto* date = childOf<HCDate>(Frm, "hdField0");
    const QString d = date ? date->Text() : QString();
    // Dates are compared as text, which follows the calendar only in a fixed-width year-month-day
    // form.
    if (d > m_hmDate->Text2())
        return;
    auto* sh = childOf<HCCombo>(Frm, "hcmbSHouse");
    if (!sh || int(VbVal(sh->Text2())) != int(VbVal(m_sp->GetText(cSCode, r))))
        return;
    // Compared as numbers, so another spelling of the same cost still matches. A different cost
    // belongs to another price layer and thus to another row.
    if (VbVal(text("htField1")) != cellNum(m_sp, cCost, r))
        return;
    const double q = VbVal(text("htField0"));
    // Before the period the quantity joins the opening stock. Inside it, a positive one is a
    // receipt and a negative one an issue with its sign turned: q = -3 adds 3 to cOut, takes 3 off
    // cCur and, at a cost of 150, takes 450 off the amount.
    if (d < m_hmDate->Text1())
        AddToRow(cPre, r, q);
    else if (q > 0)
        AddToRow(cIn, r, q);
    else
        AddToRow(cOut, r, -q);
    AddToRow(cCur, r, q);
    AddToRow(cAmount, r, cellNum(m_sp, cCost, r) * q);
    // Split again from the stock just updated, because loose pieces can fill up a box: with 10 to
    // a pack, 18 plus 5 turns 1 box and 8 pieces into 2 and 3.
    const double pack = cellNum(m_sp, cPack, r);
    if (pack > 0 && modMain::UseBoxQty == 1) {
        double b = 0, p = 0;
        StockRpt::SplitBoxes(cellNum(m_sp, cCur, r), pack, b, p);
        m_sp->SetText(cBox, r, b);
        m_sp->SetText(cPiece, r, p);
    }
}

void FrmRPT_invn::Form_KeyDown(int* key, int shift)
{
    StockRpt::HandleKey({m_fbProd, m_btnQuery, m_btnPrint, m_btnExcel}, key, shift);
}

void FrmRPT_invn::Form_Resize()
{
    modFrmCtrl::CheckFormMinSize(this, 4635, 5000);
}

void FrmRPT_invn::Form_Unload(int*)
{
    // The work tables last as long as the window, so that display options can read them again;
    // they are cleared here. Saving the position is the counterpart of m_place.Load in Form_Load.
    m_tables.ClearAll();
    m_place.SaveIfMoved(this);
}
