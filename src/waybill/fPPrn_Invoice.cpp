/*
 * Lists the shipping lines and packages of a period and turns the ticked ones into a courier
 * sheet, printed or written as a workbook, and into a total sheet by product. The grid is the
 * working state: hidden columns hold codes, print states and booking numbers, and the later steps
 * read them back from the cells. A query completes addresses, reads the list and fills the grid.
 * An output run groups ticked rows into shipments, fills the hidden work sheets from them and, for
 * the export and the total sheet, marks the rows in the database. Package rows can also be edited
 * in place, and a changed quantity is balanced against another package of the same sale.
 */
#include "waybill/fPPrn_Invoice.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_sel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/modMain_Search.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modMy_ComboBox.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"
#include "ui/grid/modWinApi.h"
#include "ui/grid/SpreadXls.h"
#include "waybill/WaybillRules.h"
#include "waybill/WaybillSerial.h"
#include "waybill/WaybillStore.h"
#include "waybill/fPPrn_Invoice_Search.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <vector>

using namespace WaybillCol;

namespace {
// Both keys lie in the Config section. The sort index is written when the user picks an order and
// read back by InitFilters; the file kind is read at each export.
const QString kSortKey = QStringLiteral("송장출력_정렬순서");
const QString kFileKindKey = QStringLiteral("송장출력_파일형식");
const QString kRight = QStringLiteral("fPPrn_Invoice_print");
const QString kRightTitle = QStringLiteral("송장출력권한");
const long kTicked = fpSpread::RGB(254, 254, 186);
// The address cell of a line that has neither postcode nor address.
const QString kNoAddress = QStringLiteral("(주소 없음)");

struct Header {
    const char* text;
    double width;
};
// Entry c - 1 heads column c, so the order has to follow the column numbers of WaybillCol. The two
// untitled entries hold places as well; taking one out would shift the titles after it.
const Header kHeaders[Count] = {
    {"S", 3},          {"P", 3},          {"거래일자", 10},   {"거래번호", 11},  {"담당자", 6},     {"거래처명", 12},
    {"적재위치", 7},   {"수취인명", 8},   {"전화번호", 11},  {"이동통신", 11},  {"우편번호", 7},   {"주소", 28},
    {"배송지주소(비교용)", 28},           {"담당자", 6},     {"상태", 6},       {"상품명", 20},    {"규격", 8},
    {"수량", 6},       {"단위", 5},       {"합계금액", 9},   {"거래구분", 7},   {"택배사", 8},     {"송장번호", 12},
    {"마켓", 8},       {"라벨링", 8},     {"선/착불", 6},    {"메세지", 16},    {"비고", 12},      {"담당자c", 4},
    {"거래처c", 8},    {"상품c", 6},      {"택배사c", 4},    {"마켓c", 4},      {"", 4},           {"", 4},
    {"선택 수치", 4},  {"선택 Cnt", 4},   {"출력확인", 4},   {"송장합계 출력확인", 4},             {"테이블 구분(매출, 송장)", 4},
    {"코드", 8},       {"체크인", 10},    {"상품관리코드", 8}, {"묶음단위", 4}, {"폰트지정", 4},   {"상품이미지 경로", 10}};

// Same order as the columns 1 to 14 that BuildCourierSheets writes.
const char* kSheetHeaders[14] = {"구분번호", "체결번호", "주문자명", "수취인명", "우편번호", "전화번호", "이동통신",
                                 "주소",     "상품명",   "상품명",   "수량",     "부피",     "요금납부구분", "메세지"};

// Only these proof names are put in front of a row's message; another value in the proof field is
// not shown.
const QStringList kProofs = {QStringLiteral("세금계산서"), QStringLiteral("카드영수증"), QStringLiteral("현금영수증"),
                             QStringLiteral("간이영수증"), QStringLiteral("거래명세서"), QStringLiteral("면세계산서")};

// Pictures kept in the shared folder are named there by their file name.
QString pictureFile(const QString& stored)
{
    // A path that already begins with the shared folder is kept. Otherwise its own folder is
    // dropped: C:/pics/a.png becomes the shared folder's text followed directly by a.png, so that
    // text has to end in a separator.
    if (!modMain::ShareProdImg || stored.startsWith(modMain::ProdImgFolder))
        return stored;
    return modMain::ProdImgFolder + QFileInfo(stored).fileName();
}

QPushButton* button(QWidget* owner, const QString& text, const char* name)
{
    QPushButton* b = FormKit::Button(owner, text, name);
    b->setMinimumWidth(75);
    return b;
}
}

// Creates the controls and wires them to the handlers. The filter entries, the grid's columns and
// the first query follow in Form_Load.
fPPrn_Invoice::fPPrn_Invoice(QWidget* parent) : TaskForm(QStringLiteral("fPPrn_Invoice"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("송장출력"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);

    auto* r0 = new QHBoxLayout;
    r0->addWidget(FormKit::FieldCaption(this, QStringLiteral("기간:")));
    m_hmDate = new HCTerm(this);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    r0->addWidget(m_hmDate);
    r0->addWidget(FormKit::FieldCaption(this, QStringLiteral("사업장:")));
    m_hcmbBPlace = new HCCombo(this);
    m_hcmbBPlace->setObjectName(QStringLiteral("hcmbBPlace"));
    r0->addWidget(m_hcmbBPlace);
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    m_fbCust->setMinimumWidth(150);
    r0->addWidget(m_fbCust, 1);
    r0->addWidget(FormKit::FieldCaption(this, QStringLiteral("정렬:")));
    m_cmbSort = new QComboBox(this);
    m_cmbSort->setObjectName(QStringLiteral("cmbSort"));
    m_cmbSort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    r0->addWidget(m_cmbSort);
    r0->addWidget(FormKit::FieldCaption(this, QStringLiteral("담당자:")));
    m_hcUser = new HCCombo(this);
    m_hcUser->setObjectName(QStringLiteral("hcUser"));
    r0->addWidget(m_hcUser);
    r0->addStretch();
    m_btnQuery = button(this, QStringLiteral("조회 F5"), "btnQuery");
    m_btnSearchSale = button(this, QStringLiteral("구분 번호 검색"), "btnSearchSale");
    m_btnCont = button(this, QStringLiteral("체결번호"), "btnCont");
    m_btnClose = button(this, QStringLiteral("닫기 &C"), "btnClose");
    // Two buttons here, the others on the row of the list's commands, so
    // that the window fits a 1024-pixel screen.
    for (QPushButton* b : {m_btnQuery, m_btnClose})
        r0->addWidget(b);
    root->addLayout(r0);

    auto* r1 = new QHBoxLayout;
    // Sets the member through the reference, so each of these combos exists only once its call has
    // run.
    auto combo = [&](const QString& label, QComboBox*& cmb, const char* name) {
        r1->addWidget(FormKit::FieldCaption(this, label));
        cmb = new QComboBox(this);
        cmb->setObjectName(QString::fromLatin1(name));
        r1->addWidget(cmb);
    };
    combo(QStringLiteral("택배사:"), m_cmbDeliver, "cmbDeliver");
    combo(QStringLiteral("마켓구분:"), m_cmbMarket, "cmbMarket");
    combo(QStringLiteral("적재위치:"), m_cmbLoadPlace, "cmbLoadPlace");
    r1->addWidget(FormKit::FieldCaption(this, QStringLiteral("체결번호:")));
    m_htCheckNo = new HCText(this);
    m_htCheckNo->setObjectName(QStringLiteral("htField6"));
    r1->addWidget(m_htCheckNo);
    combo(QStringLiteral("거래구분:"), m_cmbTrade, "cmbTrade");
    m_chkSpecial = new QCheckBox(QStringLiteral("특수지역만 보기"), this);
    m_chkSpecial->setObjectName(QStringLiteral("chkSpecial"));
    m_chkAddr = new QCheckBox(QStringLiteral("틀린배송지 검색"), this);
    m_chkAddr->setObjectName(QStringLiteral("chkAddr"));
    r1->addWidget(m_chkSpecial);
    r1->addWidget(m_chkAddr);
    r1->addStretch();
    root->addLayout(r1);

    auto* r2 = new QHBoxLayout;
    m_chkAllSel = new QCheckBox(QStringLiteral("전체선택(&A)"), this);
    m_chkAllSel->setObjectName(QStringLiteral("chkAllSel"));
    m_chkRece = new QCheckBox(QStringLiteral("수취인 정보숨김"), this);
    m_chkRece->setObjectName(QStringLiteral("chkRece"));
    // Checked before the grid is set up, so the first call of setColumnsShown already hides the
    // recipient's phones, postcode and address.
    m_chkRece->setChecked(true);
    r2->addWidget(m_chkAllSel);
    r2->addWidget(m_chkRece);
    auto* group = new QButtonGroup(this);
    const char* states[5] = {"전체", "출력", "미출력", "수정", "미검수"};
    for (int i = 0; i < 5; ++i) {
        m_opPrint[i] = new QRadioButton(QString::fromUtf8(states[i]), this);
        m_opPrint[i]->setObjectName(QStringLiteral("opPrint%1").arg(i));
        group->addButton(m_opPrint[i], i);
        r2->addWidget(m_opPrint[i]);
    }
    m_opPrint[0]->setChecked(true);
    r2->addStretch();
    m_btnRecDel = button(this, QStringLiteral("제외 F4"), "btnRecDel");
    m_btnPrint = button(this, QStringLiteral("발행 F7"), "btnPrint");
    m_btnExcel = button(this, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnInvoiceSum = button(this, QStringLiteral("송장합계"), "btnInvoiceSum");
    for (QPushButton* b : {m_btnSearchSale, m_btnCont, m_btnRecDel, m_btnPrint, m_btnExcel, m_btnInvoiceSum})
        r2->addWidget(b);
    root->addLayout(r2);

    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);
    // Work sheets of the courier papers; never shown.
    auto hidden = [this](const char* name) {
        auto* sp = new fpSpread(this);
        sp->setObjectName(QString::fromLatin1(name));
        sp->hide();
        return sp;
    };
    // m_spExcel is the courier sheet, m_spProd collects the sums per product, and m_spProd2 is the
    // total sheet laid out from m_spProd.
    m_spExcel = hidden("spExcel");
    m_spProd = hidden("spProd");
    m_spProd2 = hidden("spProd2");

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnSearchSale, &QPushButton::clicked, this, Slot("btnSearchSale_Click", [this] { btnSearchSale_Click(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnInvoiceSum, &QPushButton::clicked, this, Slot("btnInvoiceSum_Click", [this] { btnInvoiceSum_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("RecDelete", [this] {
                RecDelete();
                focusList();
            }));
    connect(m_btnCont, &QPushButton::clicked, this,
            Slot("btnCont_Click", [] { modFrmCtrl::FormFocus(QStringLiteral("FrmTool_BatchInvoiceno")); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // activated fires for a choice of the user only. InitFilters can therefore restore the saved
    // index without saving it again or starting a query.
    connect(m_cmbSort, &QComboBox::activated, this, Slot("cmbSort_Click", [this](int i) {
                VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), kSortKey, QString::number(i));
                btnQuery_Click();
            }));
    // clicked is not emitted by setChecked, so Form_Load can check a button without starting an
    // extra query.
    for (int i = 0; i < 5; ++i)
        connect(m_opPrint[i], &QRadioButton::clicked, this, Slot("opPrint_Click", [this] { btnQuery_Click(); }));
    connect(m_chkAllSel, &QCheckBox::clicked, this, Slot("chkAllSel_Click", [this] { chkAllSel_Click(); }));
    connect(m_chkRece, &QCheckBox::clicked, this, Slot("chkRece_Click", [this] { setColumnsShown(); }));
    connect(m_chkAddr, &QCheckBox::clicked, this, Slot("chkAddr_Click", [this] { setColumnsShown(); }));
    connect(m_spList, &fpSpread::ButtonClicked, this,
            [this](int c, int r, int) { Guarded("spList_ButtonClicked", [&] { spList_ButtonClicked(c, r); }); });
    connect(m_spList, &fpSpread::BlockSelected, this, [this](int c, int r, int c2, int r2) {
        Guarded("spList_BlockSelected", [&] { spList_BlockSelected(c, r, c2, r2); });
    });
    connect(m_spList, &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        Guarded("spList_EditMode", [&] { spList_EditMode(c, r, mode, changed); });
    });
    // Form_KeyDown handles F4, F5, F7 and F8 for this form, so the grid menu is wired with its
    // function keys off.
    GridMenu::Setup g;
    g.subTotals = true;
    g.functionKeys = false;
    GridMenu::Wire(this, m_spList, g);
}

// ------------------------------------------------------------------ load

void fPPrn_Invoice::Form_Load()
{
    // The order counts: the closing query reads the filters and writes into the grid's columns, so
    // both must be set up, and the user's right applied, before it runs.
    Move(0, 0, 15300, 9195);
    modMain::InitFormLook(this, true);
    SetupGrid();
    InitFilters();
    m_place.Load(this);
    // Without the right, only the buttons 1 and 4 stay usable. Disabling button 0 does not uncheck
    // it, so button 1 is checked here; otherwise the first query would still run with state 0.
    const bool all = modMain_SQL::PassAuthority(kRight, kRightTitle, 0, QString(), true);
    if (!all) {
        for (int i : {0, 2, 3})
            m_opPrint[i]->setEnabled(false);
        m_opPrint[1]->setChecked(true);
    }
    btnQuery_Click();
}

void fPPrn_Invoice::Form_Unload(int* cancel) { m_place.SaveIfMoved(this); }

void fPPrn_Invoice::Form_Resize() { FormKit::KeepMinSize(this); }

void fPPrn_Invoice::Form_KeyDown(int* key, int shift)
{
    // Combinations with Shift, Ctrl or Alt are left to others; only the bare keys are commands
    // here.
    if (shift != 0)
        return;
    std::function<void()> run;
    const char* name = nullptr;
    // The function key codes are consecutive: F1 + 4 is F5, F1 + 3 is F4, F1 + 6 is F7 and F1 + 7
    // is F8, as the buttons say.
    if (*key == VbKeys::F1 + 4) {
        run = [this] { btnQuery_Click(); };
        name = "btnQuery_Click";
    } else if (*key == VbKeys::F1 + 3) {
        run = [this] {
            RecDelete();
            focusList();
        };
        name = "RecDelete";
    } else if (*key == VbKeys::F1 + 6) {
        run = [this] { btnPrint_Click(); };
        name = "btnPrint_Click";
    } else if (*key == VbKeys::F1 + 7) {
        run = [this] { btnExcel_Click(); };
        name = "btnExcel_Click";
    }
    // A matched key is cleared before its command runs, so the caller gets 0 back; an unmatched
    // one returns unchanged.
    if (run) {
        *key = 0;
        Guarded(name, run);
    }
}

void fPPrn_Invoice::SetupGrid()
{
    fpSpread* sp = m_spList;
    modSpread60::CheckListSpreadDesign(sp, Sel, true, false);
    sp->SetMaxCols(Count);
    for (int c = 1; c <= Count; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(kHeaders[c - 1].text));
        sp->SetColWidth(c, kHeaders[c - 1].width);
    }
    // Locked, because the flag is set by fillRows and by a successful export, not by the user.
    sp->SetCol(Printed);
    sp->SetRow(-1);
    sp->SetCellType(fpSpread::CT_CheckBox);
    sp->SetLock(true);
    modSpread60::SetNumberCell(sp, Qnt, modMain::QtyDecimals, true);
    modSpread60::SetNumberCell(sp, Total, modMain::AmountDecimals, true);
    for (int c : {OrderKey, SelNum, SelCnt})
        modSpread60::SetNumberCell(sp, c, 0, true);
    for (int c : {Addr, CustAddr}) {
        sp->SetCol(c);
        sp->SetRow(-1);
        sp->SetTypeMaxEditLen(200);
    }
    // The list entries are parted by a tab. The cell holds the text, and packageEdit turns it into
    // the freight code when the row is saved.
    sp->SetCol(Freight);
    sp->SetRow(-1);
    sp->SetCellType(fpSpread::CT_ComboBox);
    sp->SetTypeComboBoxList(QStringLiteral("착불\t선불"));
    // From RegUserC on the columns are storage for the form itself. They are hidden, but marking,
    // grouping and saving depend on their contents.
    for (int c = RegUserC; c <= Count; ++c)
        modSpread60::SetColHidden(sp, c, true);
    setColumnsShown();

    m_spExcel->SetMaxCols(14);
    m_spExcel->SetMaxRows(0);
    // Widths the printed sheet and the courier's file are read with.
    const double sheetWidths[14] = {10, 12, 10, 8, 7, 12, 12, 30, 24, 16, 6, 6, 10, 16};
    for (int c = 1; c <= 14; ++c) {
        m_spExcel->SetText(c, 0, QString::fromUtf8(kSheetHeaders[c - 1]));
        m_spExcel->SetColWidth(c, sheetWidths[c - 1]);
    }
    modSpread60::SetNumberCell(m_spExcel, 11, 0);
    modSpread60::SetNumberCell(m_spExcel, 12, 0);
    // Columns of m_spProd: product code, sheet name, summed quantity, short booking numbers,
    // management code, load place. buildProductSheets reorders them for m_spProd2.
    m_spProd->SetMaxCols(6);
    m_spProd->SetMaxRows(0);
    m_spProd2->SetMaxCols(6);
    m_spProd2->SetMaxRows(0);
    const double widths[6] = {12, 8, 30, 6, 12, 24};
    for (int c = 1; c <= 6; ++c)
        m_spProd2->SetColWidth(c, widths[c - 1]);
}

void fPPrn_Invoice::InitFilters()
{
    m_hmDate->ToDay();
    modMain::FillOfficeCombo(m_hcmbBPlace, false);
    m_fbCust->SetText(QStringLiteral("거래처"));
    m_fbCust->SetCODE(QString());
    m_cmbSort->clear();
    m_cmbSort->addItems({QStringLiteral("등록순서"), QStringLiteral("거래처")});
    // Only a saved 1 selects the customer order; any other value falls back to the order of
    // registration.
    const int sort = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), kSortKey, QStringLiteral("0"))));
    m_cmbSort->setCurrentIndex(sort == 1 ? 1 : 0);
    modMain::FillUserCombo(m_hcUser, true);
    // Code 1 is kept out of the couriers and the markets offered. Refresh_Sheet reads index 0 of
    // either combo as no filter.
    modMy_ComboBox::FillTableCombo(m_cmbDeliver, QStringLiteral("t_deliver"), QStringLiteral("name"), true,
                                   QStringLiteral("code <> 1"), QStringLiteral("code"));
    m_cmbDeliver->setCurrentIndex(0);
    modMy_ComboBox::FillTableCombo(m_cmbMarket, QStringLiteral("t_market"), QStringLiteral("name"), true,
                                   QStringLiteral("code <> 1"), QStringLiteral("code"));
    m_cmbMarket->setCurrentIndex(0);
    FillLoadPlace2(m_cmbLoadPlace);
    m_cmbTrade->clear();
    m_cmbTrade->addItems({QStringLiteral("전체"), QStringLiteral("마켓"), QStringLiteral("직거래"), QStringLiteral("자판기"),
                          QStringLiteral(" ")});
    m_cmbTrade->setCurrentIndex(0);
}

void fPPrn_Invoice::FillLoadPlace2(QComboBox* cmb)
{
    cmb->clear();
    cmb->addItem(QString());
    cmb->addItems(WaybillStore::LoadPlaces(modMain::CurSiteCode));
    // With no entry selected currentText is empty, so the load place does not filter until the
    // user picks one.
    cmb->setCurrentIndex(-1);
}

// Only the columns are hidden; their cells keep the texts, so the courier sheet gets the
// recipient's data even while the user does not see it. The address checkbox is also a filter, but
// that part takes effect at the next query.
void fPPrn_Invoice::setColumnsShown()
{
    const bool hide = m_chkRece->isChecked();
    for (int c : {Tel, Hp, Zip, Addr})
        modSpread60::SetColHidden(m_spList, c, hide);
    modSpread60::SetColHidden(m_spList, CustAddr, !m_chkAddr->isChecked());
}

// ------------------------------------------------------------------ list

QString fPPrn_Invoice::cell(int col, int row) const { return m_spList->GetText(col, row); }
// Read as a number, so an empty cell and "0" both count as not ticked.
bool fPPrn_Invoice::marked(int row) const { return VbVal(cell(Sel, row)) == 1; }
// fillRows leaves the package code of a plain line empty, which reads as 0 here. The test decides
// which code is marked and whether a row may be edited.
bool fPPrn_Invoice::isPackage(int row) const { return VbVal(cell(PackageCode, row)) != 0; }

void fPPrn_Invoice::focusList()
{
    if (Visible())
        m_spList->setFocus();
}

QString fPPrn_Invoice::GetSaleCode(int nRow) const
{
    // An empty list gives "0" rather than an empty text.
    return m_spList->MaxRows() == 0 ? QStringLiteral("0") : cell(SaleCode, nRow);
}

QString fPPrn_Invoice::GetProdSheetName(int nRow) const
{
    return WaybillRules::ProdSheetName(cell(PName, nRow), cell(SaleState, nRow));
}

void fPPrn_Invoice::btnQuery_Click()
{
    // The header of the tick column shows the number of ticked rows. The refresh drops the rows
    // and their ticks, so the title is put back afterwards.
    Refresh_Sheet();
    m_spList->SetText(Sel, 0, QStringLiteral("S"));
}

void fPPrn_Invoice::btnSearchSale_Click()
{
    auto* dlg = qobject_cast<fPPrn_Invoice_Search*>(FormRegistry::Get(QStringLiteral("fPPrn_Invoice_Search")));
    if (!dlg)
        return;
    dlg->ShowModal(this);
    // Copied and cleared at once, so that a later visit that ends without a choice does not hand
    // over the old one. An empty choice leaves the list as it is.
    const QString sel = dlg->g_sSelCode;
    dlg->g_sSelCode.clear();
    if (!sel.isEmpty())
        Refresh_Sheet(sel);
}

// Rebuilds the list from the filter controls; ticks not yet used are lost with the old rows.
// sSelCodes holds booking numbers joined by "|" and narrows the list to them; an empty one leaves
// that filter out.
void fPPrn_Invoice::Refresh_Sheet(const QString& sSelCodes)
{
    // The wait cursor and the stopped drawing are undone further down, so no return may be added
    // in between: the cursor would stay and the grid would remain frozen.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fpSpread* sp = m_spList;
    sp->SetReDraw(false);
    sp->SetMaxRows(0);
    WaybillStore::Filter f;
    f.from = m_hmDate->Text1();
    f.to = m_hmDate->Text2();
    f.site = int(VbVal(m_hcmbBPlace->Text2()));
    f.loginSite = modMain::CurSiteCode;
    f.custCode = m_fbCust->CODE();
    f.userCode = m_hcUser->ListIndex() > 0 ? m_hcUser->Text2() : QString();
    f.deliver = m_cmbDeliver->currentIndex() > 0 ? int(modBasic::GetCmbItemData(m_cmbDeliver, 0)) : 0;
    f.market = m_cmbMarket->currentIndex() > 0 ? int(modBasic::GetCmbItemData(m_cmbMarket, 0)) : 0;
    f.loadPlace = m_cmbLoadPlace->currentText();
    f.checkNo = m_htCheckNo->Text();
    const int trade = m_cmbTrade->currentIndex();
    // The combo's positions are not the stored types: index 0, or none, becomes -1 for all, 1 to 3
    // stay as they are, and 4, the blank entry, becomes type 0.
    f.tradeType = trade <= 0 ? -1 : (trade == 4 ? 0 : trade);
    f.specialOnly = m_chkSpecial->isChecked();
    f.wrongAddress = m_chkAddr->isChecked();
    // The index of the checked button is cast straight to the filter value, so changing the order
    // of the buttons changes what is queried.
    for (int i = 0; i < 5; ++i)
        if (m_opPrint[i]->isChecked())
            f.print = WaybillStore::PrintFilter(i);
    if (!sSelCodes.isEmpty())
        f.shortNumbers = sSelCodes.split(QLatin1Char('|'));
    f.byCustomer = m_cmbSort->currentIndex() == 1;

    // A failed completion is reported by the statement; the list is still built.
    WaybillStore::CompleteAddresses(f.from, f.to, f.site);
    // Read after the completion, so that addresses it has just filled in already show in the list.
    SqlResult r = WaybillStore::List(f);
    // The form goes on after a failure: fillRows takes a failed result as zero rows, which leaves
    // the list empty, and the notice for an empty list follows.
    if (r.Failed())
        r.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, Name());
    fillRows(r);
    sp->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    if (sp->MaxRows() == 0) {
        if (Visible())
            modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    } else {
        UpdateSelCount();
        sp->SetActiveCell(1, 1);
    }
}

// Works in two steps: first each result row gets an order key and the row indexes are sorted by
// it, then the cells are written in that order. The result itself is not rearranged.
void fPPrn_Invoice::fillRows(const SqlResult& r)
{
    fpSpread* sp = m_spList;
    const int n = r.Ok() ? r.RowCount() : 0;
    // The order key: with "등록순서" a customer's rows stand together, customers
    // in the order of their first row; with "거래처" the statement's order.
    std::vector<int> key(size_t(n), 0), order(size_t(n), 0);
    const bool byCustomer = m_cmbSort->currentIndex() == 1;
    std::map<QString, int> groups;
    // Looked up only when there are rows, so a failed result is not asked for its columns.
    const int cCust = n > 0 ? r.Col(QStringLiteral("ccode")) : 0;
    for (int i = 0; i < n; ++i) {
        if (byCustomer) {
            // Rising keys leave the sort below nothing to move, which keeps the statement's order.
            key[size_t(i)] = i + 1;
        } else {
            // Customers are numbered as they first appear. Rows of the customers A, B, A, C get
            // the keys 1, 2, 1, 3 and end up as A, A, B, C.
            const QString c = r.Row(size_t(i)).Text(cCust);
            auto it = groups.find(c);
            if (it == groups.end())
                it = groups.emplace(c, int(groups.size()) + 1).first;
            key[size_t(i)] = it->second;
        }
        order[size_t(i)] = i;
    }
    // The sort has to be stable: rows of one customer have equal keys and must keep the order the
    // statement gave them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[size_t(a)] < key[size_t(b)]; });
    sp->SetMaxRows(n);
    // These are the column names of the list statement. Their positions are looked up once here
    // instead of for each cell.
    const char* names[] = {"printed",  "dealdate",  "salecode", "reguser",     "compalias", "loadplace", "decname",
                           "detel",    "dehp",      "dezip",    "addr",        "custaddr",  "prodcharge", "salestate",
                           "pname",    "pnorm",     "qnt",      "unit",        "amount",    "tradetype", "deliver",
                           "invoiceno", "market",   "packageno", "receipttype", "message",  "bigo",      "regucode",
                           "ccode",    "pcode",     "c_deliver", "c_market",   "pkgcode",   "print_ox",  "print2_ox",
                           "kind",     "rowcode",   "checkno",  "code2",       "packageunit", "fontcolor", "pic1",
                           "proof"};
    std::map<QString, int> col;
    if (n > 0)
        for (const char* nm : names)
            col[QString::fromLatin1(nm)] = r.Col(QString::fromLatin1(nm));
    // A name missing from the list above would be entered by operator[] with position 0 and
    // silently read the first column. A field newly read below needs its name there as well.
    auto text = [&](const SqlRow& row, const char* nm) { return row.Text(col[QString::fromLatin1(nm)]); };
    for (int k = 0; k < n; ++k) {
        const int row = k + 1;
        const SqlRow q = r.Row(size_t(order[size_t(k)]));
        sp->SetText(Printed, row, text(q, "printed"));
        sp->SetText(DealDate, row, text(q, "dealdate"));
        sp->SetText(SaleCode, row, text(q, "salecode"));
        sp->SetText(RegUser, row, text(q, "reguser"));
        sp->SetText(CustName, row, text(q, "compalias"));
        sp->SetText(LoadPlace, row, text(q, "loadplace"));
        sp->SetText(DecName, row, text(q, "decname"));
        sp->SetText(Tel, row, text(q, "detel"));
        sp->SetText(Hp, row, text(q, "dehp"));
        sp->SetText(Zip, row, text(q, "dezip"));
        // The placeholder is for the eye only, with the customer's name in red beside it.
        // address() turns it back into an empty text before a sheet is filled.
        if (WaybillStore::HasNoAddress(text(q, "dezip"), text(q, "addr"))) {
            sp->SetText(Addr, row, kNoAddress);
            for (int c : {CustName, Addr}) {
                sp->SetCol(c);
                sp->SetRow(row);
                sp->SetForeColor(fpSpread::RGB(255, 0, 0));
            }
        } else {
            sp->SetText(Addr, row, text(q, "addr"));
        }
        sp->SetText(CustAddr, row, text(q, "custaddr"));
        sp->SetText(ProdCharge, row, text(q, "prodcharge"));
        sp->SetText(SaleState, row, text(q, "salestate"));
        sp->SetText(PName, row, text(q, "pname"));
        sp->SetText(PNorm, row, text(q, "pnorm"));
        sp->SetText(Qnt, row, text(q, "qnt"));
        sp->SetText(Unit, row, text(q, "unit"));
        sp->SetText(Total, row, text(q, "amount"));
        sp->SetText(TradeType, row, modBasic::GetMarketTypeName(long(VbVal(text(q, "tradetype")))));
        sp->SetText(Deliver, row, text(q, "deliver"));
        sp->SetText(InvoiceNo, row, text(q, "invoiceno"));
        sp->SetText(Market, row, text(q, "market"));
        sp->SetText(PackageNo, row, text(q, "packageno"));
        sp->SetText(Freight, row, modBasic::GetFreightName(long(VbVal(text(q, "receipttype")))));
        const QString proof = text(q, "proof");
        // The joined text is what the courier sheet gets too, since BuildCourierSheets takes the
        // message from this cell.
        sp->SetText(Message, row, kProofs.contains(proof) ? proof + QLatin1Char(' ') + text(q, "message") : text(q, "message"));
        sp->SetText(Bigo, row, text(q, "bigo"));
        sp->SetText(RegUserC, row, text(q, "regucode"));
        sp->SetText(CustC, row, text(q, "ccode"));
        sp->SetText(ProdC, row, text(q, "pcode"));
        sp->SetText(DeliverC, row, text(q, "c_deliver"));
        sp->SetText(MarketC, row, text(q, "c_market"));
        sp->SetText(OrderKey, row, QString::number(key[size_t(order[size_t(k)])]));
        // An empty cell stands for a line without a package. This has to be written before
        // isPackage is asked further down, as that reads the cell.
        const QString pkg = text(q, "pkgcode");
        sp->SetText(PackageCode, row, pkg == QLatin1String("0") ? QString() : pkg);
        sp->SetText(PrintOx, row, text(q, "print_ox"));
        sp->SetText(Print2Ox, row, text(q, "print2_ox"));
        sp->SetText(TableKind, row, text(q, "kind"));
        sp->SetText(RowCode, row, text(q, "rowcode"));
        sp->SetText(CheckNo, row, text(q, "checkno"));
        sp->SetText(Code2, row, text(q, "code2"));
        sp->SetText(PackageUnit, row, text(q, "packageunit"));
        sp->SetText(FontColor, row, text(q, "fontcolor"));
        sp->SetText(PicPath, row, text(q, "pic1"));
        // Package rows: quantity, courier, waybill, label and freight are edited here.
        const bool pkgRow = isPackage(row);
        // On a plain line these five cells stay locked. What is typed into them on a package row
        // arrives in spList_EditMode, which saves it.
        for (int c : {Qnt, Deliver, InvoiceNo, PackageNo, Freight}) {
            sp->SetCol(c);
            sp->SetRow(row);
            sp->SetLock(!pkgRow);
            if (pkgRow)
                sp->SetBackColor(modSpread60::GetLockColor());
        }
        // Column -1 addresses the whole row. Bold marks a row whose total sheet is printed;
        // btnInvoiceSum_Click sets it the same way without a new query.
        sp->SetCol(-1);
        sp->SetRow(row);
        sp->SetFontBold(VbVal(text(q, "print2_ox")) != 0);
    }
}

void fPPrn_Invoice::UpdateSelCount()
{
    if (m_spList->MaxRows() > 0)
        modSpread60::SetColSumCell(m_spList, SelNum, SelCnt);
}

// A tick's colour goes before the colour of the print state, and unticking brings the state's
// colour back. State 1 is exported, 2 is changed after an export, 3 is exported again after a
// change; other states are white.
void fPPrn_Invoice::paintRow(int row)
{
    long colour = kTicked;
    if (!marked(row)) {
        switch (int(VbVal(cell(PrintOx, row)))) {
        case 1: colour = fpSpread::RGB(255, 223, 223); break;
        case 2: colour = fpSpread::RGB(223, 224, 255); break;
        case 3: colour = fpSpread::RGB(241, 194, 248); break;
        default: colour = fpSpread::RGB(255, 255, 255); break;
        }
    }
    modWinApi::SetBlockBackColor(m_spList, 1, row, m_spList->MaxCols(), row, colour);
}

// Follows a tick: colours the row, copies the tick into SelNum and shows the number of ticked rows
// in the column's header. Clicks on the header or in other columns are ignored.
void fPPrn_Invoice::spList_ButtonClicked(int col, int row)
{
    if (row < 1 || (col != Sel && col != Printed))
        return;
    paintRow(row);
    // SelNum holds a plain 1 or 0 for each tick and has to be current before the count below,
    // which adds up this column and not the ticks.
    m_spList->SetText(SelNum, row, QString::number(int(VbVal(cell(Sel, row)))));
    int count = 0;
    for (int r = 1; r <= m_spList->MaxRows(); ++r)
        count += int(VbVal(cell(SelNum, r)));
    m_spList->SetText(Sel, 0, QString::number(count));
    m_spList->Refresh();
}

void fPPrn_Invoice::spList_BlockSelected(int col, int row, int col2, int row2)
{
    fpSpread* sp = m_spList;
    // A block can be dragged upwards or reach past the rows, so its ends are ordered and clamped.
    // From row 5 up to row 0 in a list of three rows, a becomes 1 and b becomes 3. In an empty
    // list b is 0 and the method returns.
    const int a = std::max(1, std::min(row, row2)), b = std::min(sp->MaxRows(), std::max(row, row2));
    if (a > b)
        return;
    for (int r = a; r <= b; ++r) {
        if (cell(SaleCode, r).isEmpty())
            continue;
        // Each row is switched on its own: a ticked one is cleared, an unticked one is ticked
        // unless it is already printed. A printed row therefore has to be ticked singly or through
        // the select-all box.
        if (cell(Sel, r) == QLatin1String("1"))
            sp->SetText(Sel, r, QString());
        else if (VbVal(cell(Printed, r)) == 0)
            sp->SetText(Sel, r, QStringLiteral("1"));
    }
    sp->SetActiveCell(col2, row2);
}

// Unlike the block selection this ticks printed rows as well; only rows without a sale code are
// passed over.
void fPPrn_Invoice::chkAllSel_Click()
{
    const QString v = m_chkAllSel->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Comparing numbers makes an empty cell equal to "0", so unticking writes only to rows that
    // were really ticked.
    const int last = m_spList->DataRowCnt();
    for (int r = 1; r <= last; ++r)
        if (!cell(SaleCode, r).isEmpty() && VbVal(cell(Sel, r)) != VbVal(v))
            m_spList->SetText(Sel, r, v);
}

// Takes the active row out after a question, whether or not it is ticked. The method sends no
// statement to the database itself.
void fPPrn_Invoice::RecDelete()
{
    int row = m_spList->ActiveRow();
    // An empty list or an active row on the header yields an empty code, which leads to the same
    // message as a row without one.
    const QString code = m_spList->MaxRows() == 0 || row < 1 ? QString() : cell(SaleCode, row);
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("제외"), true) !=
        modMsgBox::AnsYes)
        return;
    modSpread60::DeleteSpreadRow(m_spList, row, true, true);
    modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
}

// ------------------------------------------------------------------ courier sheet

QString fPPrn_Invoice::address(int row) const
{
    // Whatever leaves the form has to read the address through here; straight from the cell, the
    // placeholder would go to the courier as a street.
    const QString a = cell(Addr, row);
    return a == kNoAddress ? QString() : a;
}

// Returns true when the run may go on: no ticked row lacks its address, or the user agreed to
// leave those out and at least one ticked row remains. Declining returns false with the ticks
// untouched.
bool fPPrn_Invoice::LeaveOutLinesWithoutAddress()
{
    // Named before anything is numbered or marked: a courier returns a
    // parcel without an address, and the line would stand as shipped.
    QList<int> rows;
    QStringList named;
    for (int r = 1; r <= m_spList->MaxRows(); ++r)
        if (marked(r) && WaybillStore::HasNoAddress(cell(Zip, r), address(r))) {
            rows << r;
            if (named.size() < 10)
                named << QStringLiteral("%1행: %2 %3 (%4)").arg(r).arg(cell(CustName, r), cell(PName, r), cell(SaleCode, r));
        }
    if (rows.isEmpty())
        return true;
    // At most ten rows are named. With 13 found, the last line of the message tells of the other
    // 3.
    if (rows.size() > named.size())
        named << QStringLiteral("외 %1건").arg(rows.size() - named.size());
    if (modMsgBox::MsgYesNo(QStringLiteral("배송지 주소가 없는 줄이 %1건 있습니다.\n\n").arg(rows.size()) +
                                named.join(QLatin1Char('\n')) +
                                QStringLiteral("\n\n주소가 없는 줄은 빼고 내보내시겠습니까?"),
                            {}, false) != modMsgBox::AnsYes)
        return false;
    // Unticking runs through the click handler, so that SelNum, the count in the header and the
    // row's colour follow the tick.
    for (int r : rows) {
        m_spList->SetText(Sel, r, QString());
        spList_ButtonClicked(Sel, r);
    }
    // Leaving rows out may have emptied the selection; going on would then produce a sheet without
    // shipments.
    for (int r = 1; r <= m_spList->MaxRows(); ++r)
        if (marked(r))
            return true;
    modMsgBox::MsgInfo(QStringLiteral("내보낼 줄이 없습니다. 배송지 주소가 있는 줄을 선택하세요."));
    return false;
}

// Stops at the first ticked row without a courier name and tells its number. It tests the name
// shown, not the hidden courier code.
bool fPPrn_Invoice::CheckCourierSet()
{
    for (int r = 1; r <= m_spList->MaxRows(); ++r) {
        if (cell(Sel, r) == QLatin1String("1") && cell(Deliver, r).isEmpty()) {
            modMsgBox::MsgInfo(QString::number(r) + QStringLiteral(" : 행에 택배사가 등록되지 않았습니다."));
            return false;
        }
    }
    return true;
}

// Fills the courier sheet with one row per shipment, then the product sheets. With bNoNumbers
// nothing is drawn, the number column stays empty and the CheckNo cells keep what they hold. False
// comes only from a failed draw, which happens before a sheet or a cell of the list is changed.
bool fPPrn_Invoice::BuildCourierSheets(bool bNoNumbers)
{
    const QString before = CommonOptions::Get(CommonOptions::WaybillQtyBefore);
    const QString after = CommonOptions::Get(CommonOptions::WaybillQtyAfter);
    fpSpread* sp = m_spList;
    std::vector<WaybillRules::Row> rows;
    // Unticked rows are copied too, with their flag, so that index i always stands for grid row i
    // + 1. Skipping them here would break the way back from a shipment to its rows.
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        WaybillRules::Row w;
        w.marked = marked(r);
        w.custCode = cell(CustC, r);
        w.packageNo = cell(PackageNo, r);
        w.deliverCode = int(VbVal(cell(DeliverC, r)));
        w.address = address(r);
        w.recipient = cell(DecName, r);
        w.checkNo = cell(CheckNo, r);
        rows.push_back(w);
    }
    const std::vector<WaybillRules::Shipment> ships = WaybillRules::GroupShipments(rows);
    std::vector<QString> numbers(ships.size());
    if (!bNoNumbers) {
        int needed = 0;
        for (size_t i = 0; i < ships.size(); ++i) {
            // A shipment that already has a booking number keeps it, and only the others are
            // counted. With five shipments of which two have one, three numbers are drawn.
            numbers[i] = WaybillRules::StoredNumber(rows, ships[i]);
            needed += numbers[i].isEmpty() ? 1 : 0;
        }
        // The day is taken once and used for the draw and for the numbers, so a run across
        // midnight cannot mix two days.
        const QDate today = WaybillRules::BookingDay();
        const WaybillSerial::Drawn d = WaybillSerial::Draw(modMain::CurUserCode, today, needed);
        if (!d.ok) {
            modMsgBox::MsgInfo(d.message);
            return false;
        }
        // The drawn serials are used without gaps in the order of the shipments: with 41 as the
        // first and three shipments open, they get 41, 42 and 43.
        int next = d.first;
        for (QString& n : numbers)
            if (n.isEmpty())
                n = WaybillRules::BookingNumber(today, next++);
    }
    m_spExcel->SetMaxRows(int(ships.size()));
    for (size_t i = 0; i < ships.size(); ++i) {
        const WaybillRules::Shipment& s = ships[i];
        // Shipments count rows from 0, the grid from 1. Customer, recipient, phones, postcode,
        // address and freight come from the shipment's first row; products and messages are
        // gathered from each of its rows.
        const int first = s.rows.front() + 1;
        WaybillRules::ProductTexts t;
        for (int idx : s.rows) {
            const int r = idx + 1;
            // The booking number goes into each row of the shipment, not only the first, because
            // the export marks the rows one by one from their own CheckNo cells.
            t.Add(cell(PName, r), cell(Qnt, r), long(VbVal(cell(FontColor, r))), VbVal(cell(Total, r)), cell(Message, r),
                  before, after);
            if (!bNoNumbers)
                sp->SetText(CheckNo, r, numbers[i]);
        }
        const int row = int(i) + 1;
        m_spExcel->SetText(1, row, bNoNumbers ? QString() : WaybillRules::SheetNumber(numbers[i]));
        m_spExcel->SetText(2, row, QString());
        m_spExcel->SetText(3, row, cell(CustName, first));
        m_spExcel->SetText(4, row, cell(DecName, first));
        m_spExcel->SetText(5, row, cell(Zip, first));
        m_spExcel->SetText(6, row, cell(Tel, first));
        m_spExcel->SetText(7, row, cell(Hp, first));
        m_spExcel->SetText(8, row, address(first));
        m_spExcel->SetText(9, row, t.first);
        m_spExcel->SetText(10, row, t.SecondColumn());
        // The same fixed texts for each shipment; the real quantities went into the product texts
        // through t.Add.
        m_spExcel->SetText(11, row, QStringLiteral("0"));
        m_spExcel->SetText(12, row, QStringLiteral("140"));
        m_spExcel->SetText(13, row, cell(Freight, first));
        m_spExcel->SetText(14, row, t.messages);
        for (const auto& [c, colour] : {std::pair<int, long>{9, t.firstColor}, {10, t.secondColor}}) {
            m_spExcel->SetCol(c);
            m_spExcel->SetRow(row);
            m_spExcel->SetForeColor(colour);
        }
    }
    // The sheet's widths follow the list's (a hidden list column leaves them);
    // the two number columns keep their own.
    const std::pair<int, int> widths[] = {{3, CustName}, {4, DecName}, {5, Zip}, {6, Tel}, {7, Hp},
                                          {8, Addr}, {9, PName}, {10, PName}, {11, Qnt}, {12, Qnt}, {13, Freight},
                                          {14, Message}};
    for (const auto& [dest, src] : widths) {
        const double w = sp->ColWidth(src);
        if (w > 0)
            m_spExcel->SetColWidth(dest, w);
    }
    // In this order only: the product sheets read the CheckNo cells filled above, and the rows
    // appended last are copied from the finished m_spProd2.
    buildProductSheets();
    appendLabelRows();
    return true;
}

// First sums the ticked rows per product into m_spProd, products in the order they first appear,
// then lays the result out in m_spProd2 with head rows, colours and pictures.
void fPPrn_Invoice::buildProductSheets()
{
    fpSpread* sp = m_spList;
    m_spProd->SetMaxRows(0);
    QSet<QString> counted;
    std::map<QString, int> rowOf;
    std::vector<int> firstRow;  // per product row: its first list row (colour, picture)
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        if (!marked(r))
            continue;
        // The first ticked row of a product supplies its name, colour, management code and load
        // place. Later rows add their quantity only: 2 and then 3.5 give 5.5.
        const QString p = cell(ProdC, r);
        auto it = rowOf.find(p);
        int pr;
        if (it == rowOf.end()) {
            pr = m_spProd->MaxRows() + 1;
            m_spProd->SetMaxRows(pr);
            rowOf[p] = pr;
            firstRow.push_back(r);
            m_spProd->SetText(1, pr, p);
            m_spProd->SetText(2, pr, GetProdSheetName(r));
            m_spProd->SetCol(2);
            m_spProd->SetRow(pr);
            m_spProd->SetForeColor(long(VbVal(cell(FontColor, r))));
            m_spProd->SetText(3, pr, modMath::DecimalText(VbVal(cell(Qnt, r))));
            m_spProd->SetText(5, pr, cell(Code2, r));
            m_spProd->SetText(6, pr, cell(LoadPlace, r));
        } else {
            pr = it->second;
            m_spProd->SetText(3, pr, modMath::DecimalText(VbVal(m_spProd->GetText(3, pr)) + VbVal(cell(Qnt, r))));
        }
        // Each booking number is noted once, at the product that meets it first. A parcel with the
        // products A and B shows its short number beside A only and counts as one label in the
        // total.
        const QString k = cell(CheckNo, r);
        if (!k.isEmpty() && !counted.contains(k)) {
            counted.insert(k);
            m_spProd->SetText(4, pr, m_spProd->GetText(4, pr) + WaybillRules::ShortNumber(k) + QLatin1Char(' '));
        }
    }

    fpSpread* lb = m_spProd2;
    lb->SetMaxRows(0);
    // With nothing ticked m_spProd2 stays at zero rows, which appendLabelRows and
    // btnInvoiceSum_Click take as nothing to do.
    const int n = m_spProd->MaxRows();
    if (n == 0)
        return;
    // Four head rows come first: an empty one, the print time, the writer with the label total,
    // and the titles. Product j therefore stands in row 4 + j, and appendLabelRows counts on the
    // same four.
    lb->SetMaxRows(4 + n);
    const QDateTime now = Clock::Now();
    lb->SetText(1, 2, QStringLiteral("출력일시:") + now.toString(QStringLiteral("yyyy년 MM월 dd일 HH:mm")));
    lb->SetText(1, 3, QStringLiteral("작 성 자(") + modMain::CurUserName + QLatin1Char(')'));
    lb->SetText(6, 3, QStringLiteral("라벨합계=") + QString::number(counted.size()));
    lb->AddCellSpan(1, 2, 3, 1);
    lb->AddCellSpan(1, 3, 3, 1);
    const char* heads[6] = {"관리코드", "적재위치", "상품명", "수량", "이미지", "고객정보"};
    for (int c = 1; c <= 6; ++c)
        lb->SetText(c, 4, QString::fromUtf8(heads[c - 1]));
    for (int c : {3, 4}) {
        lb->SetCol(c);
        lb->SetRow(4);
        lb->SetFontSize(9);
    }
    for (int j = 1; j <= n; ++j) {
        const int row = 4 + j;
        lb->SetText(1, row, m_spProd->GetText(5, j));
        lb->SetText(2, row, m_spProd->GetText(6, j));
        lb->SetText(3, row, m_spProd->GetText(2, j));
        lb->SetText(4, row, m_spProd->GetText(3, j));
        lb->SetText(6, row, m_spProd->GetText(4, j));
        // The product's colour, unless black.
        const int src = firstRow[size_t(j - 1)];
        const long colour = long(VbVal(cell(FontColor, src)));
        if (colour != 0) {
            lb->SetCol(3);
            lb->SetRow(row);
            lb->SetForeColor(colour);
        }
        // A picture that is missing or cannot be loaded leaves its cell empty; the sheet is
        // finished without it.
        const QString pic = cell(PicPath, src);
        if (!pic.isEmpty()) {
            const QString path = pictureFile(pic);
            QPixmap pm;
            if (QFileInfo::exists(path) && pm.load(path)) {
                modSpread60::SetPictureCell(lb, 5, row);
                lb->SetCol(5);
                lb->SetRow(row);
                lb->SetTypePictPicture(pm);
            }
        }
    }
}

// Puts the product list under the shipments, so that the printed sheet and the workbook carry
// both.
void fPPrn_Invoice::appendLabelRows()
{
    const int n = m_spProd2->MaxRows();
    if (n == 0)
        return;
    // Taken before the sheet grows: base is the last shipment row, and row r of the product sheet
    // lands in base + r.
    const int base = m_spExcel->MaxRows();
    m_spExcel->SetMaxRows(base + n);
    // Only the first five columns are copied, so the short booking numbers in the sixth stay
    // behind. Column 5 holds pictures from row 5 on and is left empty there, while its title in
    // row 4 is kept.
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= 5; ++c)
            m_spExcel->SetText(c, base + r, r > 4 && c == 5 ? QString() : m_spProd2->GetText(c, r));
    // The print time and the writer read across the first columns, as on the label sheet.
    m_spExcel->AddCellSpan(1, base + 2, 4, 1);
    m_spExcel->AddCellSpan(1, base + 3, 4, 1);
}

// True means go on. The question is asked only when the list is not sorted by customer.
bool fPPrn_Invoice::askSortOrder()
{
    if (m_cmbSort->currentIndex() == 1)
        return true;
    return modMsgBox::MsgYesNo(QStringLiteral("정렬기준이 거래처순이 아닙니다. 그래도 출력하시겠습니까?"), QString(), false) ==
           modMsgBox::AnsYes;
}

// Writes the courier's workbook, then marks each ticked row as exported and takes it off the list.
void fPPrn_Invoice::btnExcel_Click()
{
    // Evaluated from left to right, stopping at the first refusal. The build stands last because
    // it draws booking numbers, so an export the user calls off in one of the questions uses none
    // up.
    if (!askSortOrder() || !CheckCourierSet() || !LeaveOutLinesWithoutAddress() || !BuildCourierSheets(false))
        return;
    // Couriers read the binary workbook; a workstation whose courier takes
    // the zipped one says so in its settings.
    const bool xlsx = VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), kFileKindKey,
                                             QStringLiteral("xls")).compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0;
    const QString file = xlsx ? modExcel_sp::ExportToExcelFile(m_spExcel, QStringLiteral("Sheet1"), true, false, false, true, true)
                              : SpreadXls::ExportToXlsFile(m_spExcel, QStringLiteral("Sheet1"), false, true, true);
    // Without a file nothing is marked and the rows stay ticked. Their CheckNo cells keep the
    // drawn numbers, and the next build hands those to StoredNumber.
    if (file.isEmpty())
        return;
    fpSpread* sp = m_spList;
    int r = 1;
    // r moves on only when its row stays. Deleting row 1 brings the old row 2 up to its place, and
    // a plain counting loop would skip it. MaxRows is asked anew each time because the list
    // shrinks.
    while (r <= sp->MaxRows()) {
        if (!marked(r)) {
            ++r;
            continue;
        }
        const bool pkg = isPackage(r);
        // A package is marked under its own code, a plain line under its sale code; pkg tells the
        // store which of the two it gets.
        const QString code = pkg ? cell(PackageCode, r) : GetSaleCode(r);
        sp->SetText(PrintOx, r, QString::number(WaybillRules::ExportedState(int(VbVal(cell(PrintOx, r))))));
        // A row leaves the list only after the database has taken the mark. One that could not be
        // marked stays there, still ticked.
        if (WaybillStore::MarkExported(pkg, code, cell(CheckNo, r))) {
            sp->SetText(Printed, r, QStringLiteral("1"));
            sp->SetText(Sel, r, QString());
            int row = r;
            // The helper gets a copy, so r keeps its value whatever becomes of the argument.
            modSpread60::DeleteSpreadRow(sp, row, false, true);
        } else {
            ++r;
        }
    }
}

// Prints the courier sheet. Booking numbers are drawn and put into the list's cells, but no row is
// marked as exported or taken off the list.
void fPPrn_Invoice::btnPrint_Click()
{
    if (!askSortOrder() || !BuildCourierSheets(false))
        return;
    // Holds when nothing is ticked: there is no shipment then, and no product rows were appended.
    if (m_spExcel->MaxRows() == 0) {
        modMsgBox::MsgInfo(QStringLiteral("출력할 내용이 없습니다\r\n출력할 내용을 선택후 발행 버튼을 클릭하십시요."));
        return;
    }
    GridMenu::PrintDefaults p;
    p.left = 0.3;
    p.right = 0.2;
    p.footer = false;
    GridMenu::Print(this, m_spExcel, p);
}

// Shows the total sheet and marks its rows. It builds without booking numbers, so a row that has
// none yet is marked with an empty one.
void fPPrn_Invoice::btnInvoiceSum_Click()
{
    if (!CheckCourierSet() || !BuildCourierSheets(true))
        return;
    // Rows are marked only when the preview returns true. A missing preview hook, an empty sheet
    // or a false result ends here with nothing changed.
    if (!GridPreview || m_spProd2->MaxRows() == 0 ||
        !GridPreview->SpreadPreview(m_spProd2, Name(), Caption(), modMain::CurSiteName, QString(), 1, 0.3, 0.2, 0.5, 0.5,
                                    false, 1, QString(), false, 16))
        return;
    fpSpread* sp = m_spList;
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        if (!marked(r))
            continue;
        const bool pkg = isPackage(r);
        sp->SetText(Print2Ox, r, QStringLiteral("1"));
        // Bold follows the stored mark, so a row the database did not take keeps its weight.
        // Unlike after an export, the rows stay listed and ticked.
        if (WaybillStore::MarkTotalSheet(pkg, pkg ? cell(PackageCode, r) : GetSaleCode(r), cell(CheckNo, r))) {
            sp->SetCol(-1);
            sp->SetRow(r);
            sp->SetFontBold(true);
        }
    }
}

// ------------------------------------------------------------------ packages

WaybillStore::PackageEdit fPPrn_Invoice::packageEdit(int row, double qnt) const
{
    // The quantity is passed in rather than read, because balance saves the partner's new quantity
    // before it stands in the grid. The other fields come from the row's cells.
    WaybillStore::PackageEdit e;
    e.code = long(VbVal(cell(PackageCode, row)));
    e.qnt = qnt;
    e.deliver = int(VbVal(cell(DeliverC, row)));
    e.invoiceNo = cell(InvoiceNo, row);
    e.packageNo = cell(PackageNo, row);
    e.freight = int(modBasic::GetFreightCode(cell(Freight, row)));
    return e;
}

void fPPrn_Invoice::savePackageRow(int row)
{
    if (!isPackage(row))
        return;
    // The state shown moves on only after a successful save: an exported package, state 1, becomes
    // 2, as in the stored row.
    if (WaybillStore::SavePackage(packageEdit(row, VbVal(cell(Qnt, row)))))
        m_spList->SetText(PrintOx, row, QString::number(WaybillRules::SavedState(int(VbVal(cell(PrintOx, row))))));
}

void fPPrn_Invoice::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    if (col == Sel || row < 1)
        return;
    // Mode 1 is an editor opening, mode 0 one closing. The text found at the opening is kept for
    // the comparison below and for working out the change in quantity.
    if (mode == 1) {
        m_oldValue = cell(col, row);
        return;
    }
    // Only packages are saved from here; an edit on a plain line ends without a save.
    if (mode != 0 || !isPackage(row))
        return;
    const QString now = cell(col, row);
    // An editor closed on the text it opened with changes nothing.
    if (now == m_oldValue)
        return;
    // A quantity goes its own way: balance changes and saves two packages together, so the single
    // save at the end must not follow.
    if (col == Qnt) {
        const double oldQ = VbVal(m_oldValue), newQ = VbVal(now);
        // The price of one unit comes from the total still shown for the old quantity: 12000 for 4
        // gives 3000. An old quantity of 0 cannot be divided by, so the stored unit total is asked
        // for.
        const double unit = oldQ != 0 ? VbVal(cell(Total, row)) / oldQ
                                      : WaybillStore::PackageUnitTotal(long(VbVal(cell(PackageCode, row))));
        balance(row, newQ - oldQ, unit);
        return;
    }
    // The typed text is looked up as a courier. When no code is found, 1 is stored, the code the
    // courier filter does not offer.
    if (col == Deliver) {
        long code = 0;
        bool keep = false;
        const QString name = modMain_Search::FindMarketDeliver(1, now, code, keep);
        // Has to be set before the save, since packageEdit takes the courier from this hidden cell
        // and not from the name.
        m_spList->SetText(DeliverC, row, QString::number(code > 0 ? code : 1));
        m_spList->SetText(Deliver, row, name);
    }
    savePackageRow(row);
}

// Keeps the sale's total quantity when one package changes: another package of the same sale takes
// the opposite difference. Going from 4 to 6 with a partner of 5 gives diff 2 and leaves the
// partner 3; the sum is 9 before and after.
void fPPrn_Invoice::balance(int row, double diff, double unit)
{
    fpSpread* sp = m_spList;
    const QString sale = cell(SaleCode, row);
    // The nearest package below the row is taken, and only if there is none the first one from the
    // top. A single partner bears the whole difference, even when the sale has more packages.
    int partner = 0;
    for (int r = row + 1; r <= sp->MaxRows() && !partner; ++r)
        if (isPackage(r) && cell(SaleCode, r) == sale)
            partner = r;
    for (int r = 1; r < row && !partner; ++r)
        if (isPackage(r) && cell(SaleCode, r) == sale)
            partner = r;
    // The grid already shows the new quantity, so the old one is worked back from the difference;
    // each refusal below puts it back.
    const double oldQ = VbVal(cell(Qnt, row)) - diff;
    if (!partner) {
        // No other package of the line is listed: the change would break the
        // line's total quantity.
        modMsgBox::MsgInfo(QStringLiteral("같은 거래의 다른 송장이 목록에 없어 수량을 바꿀 수 없습니다."));
        sp->SetText(Qnt, row, modMath::DecimalText(oldQ));
        return;
    }
    const double partnerQ = VbVal(cell(Qnt, partner)) - diff;
    // Neither package may go below zero, though zero itself is allowed. A partner of 1 cannot give
    // 2, so the edit is refused and the partner's quantity is told.
    if (partnerQ < 0 || VbVal(cell(Qnt, row)) < 0) {
        modMsgBox::MsgInfo(QStringLiteral("나눌 수량이 부족합니다. 같은 거래의 다른 송장 수량은 %1 입니다.")
                               .arg(modMath::DecimalText(VbVal(cell(Qnt, partner)))));
        sp->SetText(Qnt, row, modMath::DecimalText(oldQ));
        return;
    }
    const double newQ = VbVal(cell(Qnt, row));
    // The partner's cells and both totals are still untouched here, so after a failed save only
    // the edited quantity has to be set back.
    if (!WaybillStore::SavePackages(packageEdit(partner, partnerQ), packageEdit(row, newQ))) {
        sp->SetText(Qnt, row, modMath::DecimalText(oldQ));
        return;
    }
    // Totals follow from the unit: at 3000 each, a partner left with 3 shows 9000 and an edited
    // row of 6 shows 18000.
    sp->SetText(Qnt, partner, modMath::DecimalText(partnerQ));
    sp->SetText(Total, partner, modMath::DecimalText(partnerQ * unit));
    sp->SetText(Total, row, modMath::DecimalText(newQ * unit));
    // Both packages were saved, so both print states move on, the partner's as well as the edited
    // row's.
    for (int r : {partner, row})
        sp->SetText(PrintOx, r, QString::number(WaybillRules::SavedState(int(VbVal(cell(PrintOx, r))))));
}
