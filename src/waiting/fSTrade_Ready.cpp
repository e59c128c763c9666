/*
 * Lists waiting sales in a grid, lets the clerk edit, copy, delete and settle them, and turns
 * marked ones into sales. Refresh_Sheet fills the cells from WaitingStore, spList_EditMode
 * recalculates an edited row and stores it through RecSave, and btnSel_Click passes marked rows to
 * WaitingStore::Converter. GetRowCode ties a row to its record, 0 meaning none. A save that meets
 * a change made elsewhere reloads the list and raises m_reloads, so row numbers held across a save
 * may be stale. m_filling and m_busy keep the form's own cell changes from counting as edits.
 */
#include "waiting/fSTrade_Ready.h"
#include "core/db/CommonOptions.h"
#include "core/db/modDate2Db.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "receipts/FrmSlip_recv.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/modMain_Search.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modMy_ComboBox.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSystem.h"
#include "vouchers/LineDiscount.h"
#include "vouchers/LineEntry.h"
#include "waiting/ReadyGrid.h"
#include "waiting/WaitingCalc.h"
#include "waiting/WaitingStore.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace ReadyCol;

namespace {
const QString kNotStored = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
// Rows with this product code are left out of the tax-exempt treatment, even with taxmode 0:
// Refresh_Sheet and fillProduct both test for it before colouring the name.
const QString kNoProduct = QStringLiteral("000000");

// Numbers go into the grid as text through here and come back through num(), so both ends must
// agree on the form of a decimal.
QString plain(double v) { return modMath::DecimalText(v); }
QString setting(const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), key, def);
}
void saveSetting(const QString& key, const QString& value)
{
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), key, value);
}
// Tells ReadyGrid which column holds what. A column added to ReadyCol that ReadyGrid has to read
// or store needs its entry here as well, in the order the struct declares its members, as
// designated initializers require.
ReadyColumns readyColumns()
{
    return {.mark = Sel, .date = Date, .dateFull = DateFull, .shouse = SHouse, .pname = PName, .pnorm = PNorm, .stock = Stock, .qnt = Qnt, .price = Price, .amount = Amount,
            .tax = Tax, .dc = DC, .total = Total, .rate = Rate, .chargeRate = ChargeRate, .countAmt = CountAmt, .freight = Freight,
            .proof = Proof, .sumQnt = SumQnt, .sumAmount = SumAmount, .sumTax = SumTax, .sumDC = SumDC, .sumTotal = SumTotal,
            .code = Code, .scode = SCode, .chargeC = ChargeC, .ccode = CCode, .pcode = PCode, .setcode = SetCode, .deliverC = DeliverC,
            .marketC = MarketC, .package = PackageNo, .message = Message, .decname = DecName, .tel = Tel, .hp = HP, .zip = Zip,
            .addr1 = Addr1, .addr2 = Addr2, .bigo = Bigo};
}

// The captions stand in column order, so a column inserted in ReadyCol needs its caption at the
// same place here. The array is sized by Count: a caption too many does not compile, while one too
// few leaves a blank header at the end without any error.
const ReadyHeader kHeaders[Count] = {
    {"S", 3},         {"일자", 9},      {"거래처", 12},    {"수취인명", 8},  {"창고", 7},       {"담당자", 6},
    {"관리자", 6},    {"상태", 5},      {"상품명", 18},    {"규격", 8},      {"현재고", 7},     {"수량", 6},
    {"단가", 8},      {"공급가", 9},    {"부가세", 8},     {"할인", 7},      {"합계액", 9},     {"택배사", 8},
    {"마켓", 8},      {"라벨링", 7},    {"선/착불", 6},    {"증빙서류", 9},  {"메세지", 14},    {"정산률", 6},
    {"카드수수료", 6}, {"정산금액", 9}, {"고유번호", 12},  {"전화번호", 11}, {"휴대폰", 11},    {"우편번호", 7},
    {"주소일반", 24}, {"주소상세", 16}, {"E-Mail", 14},    {"비고", 14},     {"cost", 6},       {"code", 6},
    {"창고 c", 4},    {"담당자c", 4},   {"거래처c", 8},    {"세트코드", 6},  {"상품c", 6},      {"택배사 c", 4},
    {"마켓 c", 4},    {"일자 Full", 9}, {"수량 합", 8},    {"공급가 합", 8}, {"부가세 합", 8},  {"할인합", 8},
    {"합계액 합", 8}, {"", 4},          {"", 4},           {"등록시간", 12}, {"적재위치", 8}};

// Widths are given in fifteenths of a pixel: the default 1125 makes a minimum of 75 pixels, 1485
// makes 99 and 510 makes 34.
QPushButton* button(QWidget* owner, const QString& text, const char* name, int width = 1125)
{
    QPushButton* b = FormKit::Button(owner, text, name);
    b->setMinimumWidth(width / 15);
    return b;
}
}

// Builds the controls and their connections; no data is read until Form_Load. The object names are
// set alongside the members and should stay paired with them.
fSTrade_Ready::fSTrade_Ready(QWidget* parent) : TaskForm(QStringLiteral("fSTrade_Ready"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("대기 매출 등록"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    // Makes panel i and returns its layout. The panels are kept in m_pnlTop because lookups and
    // the receipt and customer forms are later placed relative to them.
    auto row = [&](int i) {
        m_pnlTop[i] = new QWidget(this);
        m_pnlTop[i]->setObjectName(QStringLiteral("pnlTop%1").arg(i));
        auto* h = new QHBoxLayout(m_pnlTop[i]);
        h->setContentsMargins(2, 1, 2, 1);
        return h;
    };
    const auto rightSlots = ReadyGrid::RightSlots;

    // pnlTop(0): period and deposit date.
    QHBoxLayout* p0 = row(0);
    p0->addWidget(FormKit::FieldCaption(this, QStringLiteral("일자:")));
    m_htDate = new HCTerm(this);
    m_htDate->setObjectName(QStringLiteral("htDate"));
    p0->addWidget(m_htDate);
    p0->addWidget(FormKit::FieldCaption(this, QStringLiteral("입금일:")));
    m_hcDate = new HCDate(this);
    m_hcDate->setObjectName(QStringLiteral("hcDate"));
    // Empty is a real choice here: conversionOf then dates the sale by the row's own date instead
    // of this one.
    m_hcDate->SetAllowEmpty(true);
    p0->addWidget(m_hcDate);
    m_btnClose = button(this, QStringLiteral("닫기 &C"), "btnClose");
    m_btnSel = button(this, QStringLiteral("주문 &S"), "btnSel");
    m_btnPay = button(this, QStringLiteral("입금 ^F2"), "btnPay");
    m_btnAutoPay = button(this, QStringLiteral("주문 + 입금 F2"), "btnAutoPay", 1485);
    rightSlots(p0, {m_btnClose, m_btnSel, m_btnPay, m_btnAutoPay});

    // pnlTop(1): the filter boxes.
    QHBoxLayout* p1 = row(1);
    auto* specials = new QVBoxLayout;
    m_chkSpecial = new QCheckBox(QStringLiteral("특수지역만 보기"), this);
    m_chkSpecial->setObjectName(QStringLiteral("chkSpecial"));
    m_chkFront = new QCheckBox(QStringLiteral("선배송거래처만보기"), this);
    m_chkFront->setObjectName(QStringLiteral("chkFront"));
    specials->addWidget(m_chkSpecial);
    specials->addWidget(m_chkFront);
    p1->addLayout(specials);
    m_chkAutoBranch = new QCheckBox(QStringLiteral("배송처 기준 주문입금"), this);
    m_chkAutoBranch->setObjectName(QStringLiteral("chkAutoBranch"));
    m_chkAheadReceive = new QCheckBox(QStringLiteral("선입금거래처만 보기"), this);
    m_chkAheadReceive->setObjectName(QStringLiteral("chkAheadReceive"));
    m_chkDivision = new QCheckBox(QStringLiteral("분할대상만 보기"), this);
    m_chkDivision->setObjectName(QStringLiteral("chkDivision"));
    for (QCheckBox* c : {m_chkAutoBranch, m_chkAheadReceive, m_chkDivision})
        p1->addWidget(c);
    m_btnRecDel = button(this, QStringLiteral("삭제 F8"), "btnRecDel");
    m_btnExcel = button(this, QStringLiteral("엑셀"), "btnExcel");
    m_btnPrint = button(this, QStringLiteral("인쇄"), "btnPrint");
    m_btnAccountSum = button(this, QStringLiteral("정산합계"), "btnAccountSum");
    m_btnQuery = button(this, QStringLiteral("조회 F5"), "btnQuery");
    rightSlots(p1, {m_btnRecDel, m_btnExcel, m_btnPrint, m_btnAccountSum, m_btnQuery});

    // pnlTop(4): block mode, selection, state and the row buttons.
    QHBoxLayout* p4 = row(4);
    m_btnBlockMode = button(this, QStringLiteral("블럭"), "btnBlockMode", 510);
    // A checkable button changes its state before clicked is sent, so btnBlockMode_Click and
    // applyBlockMode already read the new mode.
    m_btnBlockMode->setCheckable(true);
    p4->addWidget(m_btnBlockMode);
    m_chkSelTotal = new QCheckBox(QStringLiteral("전체선택"), this);
    m_chkSelTotal->setObjectName(QStringLiteral("chkSelTotal"));
    p4->addWidget(m_chkSelTotal);
    // The group makes the two buttons exclusive, which lets state() look at the second one alone.
    auto* states = new QButtonGroup(this);
    const char* stateNames[] = {"주문전", "주문후"};
    for (int i = 0; i < 2; ++i) {
        m_opState[i] = new QRadioButton(QString::fromUtf8(stateNames[i]), this);
        m_opState[i]->setObjectName(QStringLiteral("opState%1").arg(i));
        states->addButton(m_opState[i], i);
        p4->addWidget(m_opState[i]);
    }
    // The form starts on the unordered list. setChecked sends no clicked signal, so opState_Click
    // does not run and Form_Load does the first fill itself.
    m_opState[0]->setChecked(true);
    m_btnCellCopy = button(this, QStringLiteral("셀복사 F4"), "btnCellCopy");
    m_btnAutoDivision = button(this, QStringLiteral("자동분할"), "btnAutoDivision");
    p4->addWidget(m_btnCellCopy);
    p4->addWidget(m_btnAutoDivision);
    m_btnExcelGet = button(this, QStringLiteral("가져오기"), "btnExcelGet");
    m_btnCustEdit = button(this, QStringLiteral("거래처수정"), "btnCustEdit");
    m_btnRecCopy = button(this, QStringLiteral("복사 F4"), "btnRecCopy");
    m_btnOption[0] = button(this, QStringLiteral("사은품 F9"), "btnOption0");
    m_btnOption[1] = button(this, QStringLiteral("택배비 F7"), "btnOption1");
    m_btnAccount = button(this, QStringLiteral("정산 F11"), "btnAccount");
    rightSlots(p4, {m_btnExcelGet, m_btnCustEdit, m_btnRecCopy, m_btnOption[0], m_btnOption[1], m_btnAccount});

    // pnlTop(3): the search bar.
    QHBoxLayout* p3 = row(3);
    p3->addWidget(FormKit::FieldCaption(this, QStringLiteral("검색(F6):")));
    m_cmbFindKey = new QComboBox(this);
    m_cmbFindKey->setObjectName(QStringLiteral("cmbFindKey"));
    m_cmbFindOP = new QComboBox(this);
    m_cmbFindOP->setObjectName(QStringLiteral("cmbFindOP"));
    m_htName = new HCText(this);
    m_htName->setObjectName(QStringLiteral("htName"));
    p3->addWidget(m_cmbFindKey);
    p3->addWidget(m_cmbFindOP);
    p3->addWidget(m_htName, 1);
    p3->addWidget(FormKit::FieldCaption(this, QStringLiteral("지역/그룹별:")));
    m_cmbCustGroup = new QComboBox(this);
    m_cmbCustGroup->setObjectName(QStringLiteral("cmbCustGroup"));
    p3->addWidget(m_cmbCustGroup);
    p3->addWidget(FormKit::FieldCaption(this, QStringLiteral("마켓:")));
    m_cmbMarket = new QComboBox(this);
    m_cmbMarket->setObjectName(QStringLiteral("cmbMarket"));
    p3->addWidget(m_cmbMarket);
    p3->addWidget(FormKit::FieldCaption(this, QStringLiteral("담당자:")));
    m_hcUser = new HCCombo(this);
    m_hcUser->setObjectName(QStringLiteral("hcUser"));
    p3->addWidget(m_hcUser);
    p3->addWidget(FormKit::FieldCaption(this, QStringLiteral("거래처:")));
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    p3->addWidget(m_fbCust, 1);
    p3->addWidget(FormKit::FieldCaption(this, QStringLiteral("정렬:")));
    m_cmbOrder = new QComboBox(this);
    m_cmbOrder->setObjectName(QStringLiteral("cmbOrder"));
    p3->addWidget(m_cmbOrder);

    // The panel numbers are not the screen order: panel 4 with the row buttons sits above panel 3
    // with the search bar, and panel 2 with the grids comes last and takes the remaining height.
    for (int i : {0, 1, 4, 3})
        root->addWidget(m_pnlTop[i]);
    m_pnlTop[2] = new QWidget(this);
    m_pnlTop[2]->setObjectName(QStringLiteral("pnlTop2"));
    auto* grids = new QVBoxLayout(m_pnlTop[2]);
    grids->setContentsMargins(2, 2, 2, 2);
    grids->setSpacing(2);
    // Both grids must exist before the connections below, which use m_spList as sender.
    ReadyGrid::MakeGrids(this, grids, m_spList, m_spSum);
    root->addWidget(m_pnlTop[2], 1);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnExcelGet, &QPushButton::clicked, this, Slot("btnExcelGet_Click", [this] { btnExcelGet_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
    connect(m_btnRecCopy, &QPushButton::clicked, this, Slot("btnRecCopy_Click", [this] { btnRecCopy_Click(); }));
    connect(m_btnCellCopy, &QPushButton::clicked, this, Slot("btnCellCopy_Click", [this] { btnCellCopy_Click(); }));
    connect(m_btnCustEdit, &QPushButton::clicked, this, Slot("btnCustEdit_Click", [this] { btnCustEdit_Click(); }));
    for (int i = 0; i < 2; ++i)
        connect(m_btnOption[i], &QPushButton::clicked, this, Slot("btnOption_Click", [this, i] { btnOption_Click(i); }));
    connect(m_btnBlockMode, &QPushButton::clicked, this, Slot("btnBlockMode_Click", [this] { btnBlockMode_Click(); }));
    connect(m_btnSel, &QPushButton::clicked, this, Slot("btnSel_Click", [this] { btnSel_Click(); }));
    connect(m_btnPay, &QPushButton::clicked, this, Slot("btnPay_Click", [this] { btnPay_Click(); }));
    connect(m_btnAutoPay, &QPushButton::clicked, this, Slot("btnAutoPay_Click", [this] { btnAutoPay_Click(); }));
    connect(m_btnAccount, &QPushButton::clicked, this, Slot("btnAccount_Click", [this] { btnAccount_Click(); }));
    connect(m_btnAccountSum, &QPushButton::clicked, this, Slot("btnAccountSum_Click", [this] { btnAccountSum_Click(); }));
    // clicked is used instead of toggled, because toggled would fire for both buttons at one
    // change and load the list twice.
    for (int i = 0; i < 2; ++i)
        connect(m_opState[i], &QRadioButton::clicked, this, Slot("opState_Click", [this, i] { opState_Click(i); }));
    connect(m_chkSelTotal, &QCheckBox::clicked, this, Slot("chkSelTotal_Click", [this] { chkSelTotal_Click(); }));
    // A click here reloads the list at once, while chkAheadReceive and chkDivision are read at the
    // next load.
    for (QCheckBox* c : {m_chkSpecial, m_chkFront})
        connect(c, &QCheckBox::clicked, this, Slot("chkSpecial_Click", [this] { Refresh_Sheet(); }));
    // activated comes from the user's choice alone, so InitSearchBar can set the index without
    // writing the setting back. The new order shows at the next load of the list.
    connect(m_cmbOrder, &QComboBox::activated, this, [this](int i) {
        if (Visible())
            saveSetting(QStringLiteral("TRADE_READY_ORDER"), QString::number(i));
    });
    ReadyGrid::WireEdits(this, m_spList);
    connect(m_spList, &fpSpread::Click, this, [this](int c, int r) {
        // The read-only list of ordered sales toggles its mark by a click.
        if (state() == 1 && c == Sel && r > 0)
            markRow(r, !isMarked(r));
    });
    // Guarded is called by hand here because the slot needs the four block coordinates, which the
    // plain button slots do not have.
    connect(m_spList, &fpSpread::BlockSelected, this, [this](int c, int r, int c2, int r2) {
        Guarded("spList_BlockSelected", [&] { spList_BlockSelected(c, r, c2, r2); });
    });
    connect(m_spList, &fpSpread::ColWidthChange, this, [this](int, int) {
        modSpread60::TotalSpreadDesign(m_spSum, m_spList, PName);
    });
    GridMenu::Setup g;
    g.subTotals = true;
    // Form_KeyDown gives F2, F4 to F9 and F11 to this form's own actions, so the grid menu is
    // wired without function keys.
    g.functionKeys = false;
    GridMenu::Wire(this, m_spList, g);
}

// ------------------------------------------------------------------ load

void fSTrade_Ready::Form_Load()
{
    Move(0, 0, 15300, 9195);
    modMain::InitFormLook(this, true);
    // Comes after the default Move, so that a place kept by Form_Unload can replace it.
    m_place.Load(this);
    // Each label carries the SQL columns it searches, stored as item data and passed on as
    // findCols. The prefixes c, r, u and m have to match the table aliases of the list query, and
    // a comma separates several columns, as for telno1 and hpno.
    const std::pair<const char*, const char*> keys[] = {
        {"코드", "c.code"},        {"상호", "c.compname"},     {"약칭", "c.compalias"},     {"성명", "c.ceoname"},
        {"수취인명", "r.decname"}, {"담당자", "u.name"},        {"마켓", "m.name"},           {"Tel,HP", "c.telno1,c.hpno"},
        {"사업자번호", "c.compsn"}, {"주소일반", "r.deaddr1"},  {"주소번지", "r.deaddr2"},    {"메모1", "c.bigo"},
        {"메모2", "c.`note`"},     {"비고", "r.bigo"}};
    for (const auto& [label, cols] : keys)
        m_cmbFindKey->addItem(QString::fromUtf8(label), QString::fromLatin1(cols));
    // Index 2 is the customer's short name, the third entry above; inserting an entry before it
    // would change the default search.
    m_cmbFindKey->setCurrentIndex(2);
    modDBMS_comn::FillFindModeCombo(m_cmbFindOP, 0);
    DesignGrid();
    // The combos, the dates and the block mode have to be set before Refresh_Sheet, which reads
    // the filters straight from the controls.
    InitSearchBar();
    m_htDate->ToDay();
    Refresh_Sheet();
}

void fSTrade_Ready::InitSearchBar()
{
    // With today as the starting deposit date, converted sales are dated today until the clerk
    // changes or clears the box.
    m_hcDate->SetText(Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    m_cmbOrder->clear();
    m_cmbOrder->addItems({QStringLiteral("등록순"), QStringLiteral("거래처순")});
    // A stored value other than 0 or 1 falls back to 0, the order of registration, so a damaged
    // setting cannot select a missing entry.
    const int order = int(VbVal(setting(QStringLiteral("TRADE_READY_ORDER"), QStringLiteral("0"))));
    m_cmbOrder->setCurrentIndex(order >= 0 && order < 2 ? order : 0);
    modMain::FillUserCombo(m_hcUser, true);
    // The item data is the table's code. Index 0 is read by Refresh_Sheet as no filter, so the
    // first entry must remain the one that stands for all markets; the customer group below
    // follows the same rule.
    modMy_ComboBox::FillTableCombo(m_cmbMarket, QStringLiteral("t_market"), QStringLiteral("name"), true,
                                   QStringLiteral("code <> 1"), QStringLiteral("code"));
    m_cmbMarket->setCurrentIndex(0);
    modMy_ComboBox::FillTableCombo(m_cmbCustGroup, QStringLiteral("custgroup"), QStringLiteral("name"), true,
                                   QStringLiteral("code > 1"), QStringLiteral("code"));
    m_cmbCustGroup->setCurrentIndex(0);
    m_fbCust->SetText(QString());
    m_fbCust->SetCODE(QString());
}

// A new ReadyGrid is made for each call over the same two sheets, so nothing may be kept in the
// object itself. The seen stamp set in Refresh_Sheet, for instance, is read back in RecDelete
// through another instance.
ReadyGrid fSTrade_Ready::grid() const { return ReadyGrid(m_spList, m_spSum, readyColumns()); }

// Runs at load and again when the clerk returns to the unordered list, where it has to undo the
// lock and colours that opState_Click set for the ordered one.
void fSTrade_Ready::DesignGrid()
{
    fpSpread* sp = m_spList;
    modSpread60::CommonSpreadDesign(sp, false, true, true, false, true);
    grid().DesignCells(kHeaders, Count);
    sp->SetSelBackColor(fpSpread::RGB(0, 240, 250));
    // The mode comes from the saved setting each time, so it must be stored when the button is
    // pressed or a change of state would put the old mode back.
    m_btnBlockMode->setChecked(setting(QStringLiteral("대기매출블럭설정모드"), QStringLiteral("0")) == QLatin1String("1"));
    applyBlockMode();
    // Hides one unbroken run of columns, so it depends on their order in ReadyCol: a new column
    // placed between Cost and InsertTime disappears from view with them.
    for (int c = Cost; c <= InsertTime; ++c)
        modSpread60::SetColHidden(sp, c, true);
    // These cells are filled from the customer, the product or a calculation, so the clerk cannot
    // type in them; the customer's data change through the customer editor and SyncUpdate.
    for (int c : {Cust, DecName, Charge, Manager, State, PNorm, Stock, Market, Rate, ChkNum, Tel, HP, Zip, Addr1, Addr2, Email})
        modSpread60::SetColLock(sp, c, true, true);
    for (int c : {Addr1, Addr2}) {
        sp->SetCol(c);
        sp->SetTypeMaxEditLen(100);
    }
    grid().DesignSum(PName);
}

// Typing and block selection exclude each other: cells open for editing at once only in the
// unordered list with block mode off. Call it after a change of either one.
void fSTrade_Ready::applyBlockMode()
{
    const bool edit = state() == 0 && !m_btnBlockMode->isChecked();
    m_spList->SetEditModePermanent(edit);
    m_spList->SetEditModeReplace(edit);
}

// 0 is the unordered, editable list and 1 the ordered one. Methods that add or change rows test
// for 1 first, since function keys reach them whatever the buttons show.
int fSTrade_Ready::state() const { return m_opState[1]->isChecked() ? 1 : 0; }

QString fSTrade_Ready::cell(int col, int row) const { return m_spList->GetText(col, row); }
// An empty cell counts as 0, which GetRowCode relies on to recognise a row without a record.
double fSTrade_Ready::num(int col, int row) const { return VbVal(m_spList->GetText(col, row)); }

void fSTrade_Ready::focusGrid()
{
    if (Visible() && m_spList->isEnabled())
        m_spList->setFocus();
}

// Returns 0 for a row outside the list as well as for one not stored yet, so callers need a single
// test. In a list of 5 rows, row 0, row 6 and a new row with an empty code cell all give 0.
long fSTrade_Ready::GetRowCode(int row) const
{
    if (m_spList->MaxRows() == 0 || row < 1 || row > m_spList->MaxRows())
        return 0;
    return long(VbVal(cell(Code, row)));
}

// row goes in as the wanted place and comes out as the real one: -1 appends, any other value
// inserts there. In the ordered list it returns at once and leaves both row and sheet unchanged.
void fSTrade_Ready::AddNewRow(int& row)
{
    if (state() == 1)
        return;
    fpSpread* sp = m_spList;
    if (row == -1) {
        sp->SetMaxRows(sp->MaxRows() + 1);
        row = sp->MaxRows();
    } else {
        // The sheet is lengthened before the insert so that the last row has somewhere to go.
        // Inserting at 3 in a list of 5 makes 6 rows and moves the old rows 3 to 5 to 4 to 6.
        sp->SetMaxRows(sp->MaxRows() + 1);
        sp->InsertRows(row, 1);
    }
    // A new row takes the date of the one above it. Row 1 has none above, so its date stays empty
    // until SyncUpdate or RecSave puts in the end of the period.
    if (row > 1)
        sp->SetText(Date, row, cell(Date, row - 1));
    sp->SetText(SHouse, row, modMySQL_Func::GetSqlValue(QStringLiteral("SELECT name FROM storehouse WHERE code = 1")));
    // Name and code are set in pairs, here and for the clerk below: the grid shows the name, and
    // the hidden column holds the code that belongs to it.
    sp->SetText(SCode, row, QStringLiteral("1"));
    sp->SetText(Charge, row, modMain::CurUserName);
    sp->SetText(ChargeC, row, modMain::CurUserCode);
}

void fSTrade_Ready::Form_Unload(int* cancel) { m_place.SaveIfMoved(this); }

void fSTrade_Ready::Form_Resize() { FormKit::KeepMinSize(this); }

// ------------------------------------------------------------------ list

void fSTrade_Ready::Refresh_Sheet()
{
    // Reads the filters, refills the sheet and puts the cursor back where it was if that row still
    // exists. Marks and unsaved rows are lost, and any row number taken before the call may point
    // to another sale afterwards.
    fpSpread* sp = m_spList;
    const int oldCol = sp->ActiveCol(), oldRow = sp->ActiveRow();
    sp->SetReDraw(false);
    // While this is set spList_EditMode ignores the grid's events; without it, filling the cells
    // could be taken for typing and start saves.
    m_filling = true;
    sp->SetMaxRows(0);
    WaitingStore::ListFilter f;
    f.date1 = m_htDate->Text1();
    f.date2 = m_htDate->Text2();
    f.state = state();
    f.findWord = m_htName->Text();
    f.findCols = m_cmbFindKey->currentData().toString();
    // The search operator is the first three characters of the combo's text without blanks, so the
    // entries of that combo must begin with the operator.
    f.findMode = m_cmbFindOP->currentText().left(3).trimmed();
    if (m_cmbCustGroup->currentIndex() > 0)
        f.custGroup = m_cmbCustGroup->currentData().toInt();
    if (m_cmbMarket->currentIndex() > 0)
        f.market = m_cmbMarket->currentData().toInt();
    // The entry for everyone sets no clerk filter. Text that matches no entry does not drop the
    // filter but uses 01, and a chosen entry uses its second text.
    if (m_hcUser->Text() != QStringLiteral("전체"))
        f.charge = m_hcUser->ListIndex() < 0 ? QStringLiteral("01") : m_hcUser->Text2();
    f.ccode = m_fbCust->CODE();
    f.divisible = m_chkDivision->isChecked();
    f.prepaid = m_chkAheadReceive->isChecked();
    f.special = m_chkSpecial->isChecked();
    f.order = m_cmbOrder->currentIndex() == 1 ? 1 : 0;
    SqlResult r = WaitingStore::List(f);
    // A failed query is handled like an empty result: the list is cleared and the notice of no
    // results appears.
    const int rows = r.Ok() ? r.RowCount() : 0;
    sp->SetMaxRows(rows);
    if (rows == 0) {
        if (Visible())
            modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    } else {
        // Column positions are looked up by name once before the loop rather than for each cell,
        // and they do not depend on the order of the SELECT.
        const auto col = [&](const char* n) { return r.Col(QString::fromLatin1(n)); };
        const int cDate = col("sdate"), cS = col("sname"), cU = col("uname"), cAlias = col("compalias"),
                  cDec = col("decname"), cU2 = col("u2name"), cState = col("salestate"), cPName = col("pname"),
                  cNorm = col("pnorm"), cQnt = col("qnt"), cPrice = col("price"), cAmt = col("amount"), cTax = col("tax"),
                  cDC = col("dc"), cTotal = col("total"), cD = col("dname"), cM = col("mname"), cPack = col("packageno"),
                  cRT = col("receipttype"), cProof = col("proof"), cMsg = col("message"), cBigo = col("bigo"),
                  cCode = col("code"), cSCode = col("scode"), cCharge = col("charge"), cCCode = col("ccode"),
                  cPCode = col("pcode"), cDel = col("c_deliver"), cMkt = col("c_market"), cCost = col("avecost"),
                  cTel = col("detel"), cHP = col("dehp"), cZip = col("dezip"), cA1 = col("deaddr1"), cA2 = col("deaddr2"),
                  cChk = col("chknum"), cMail = col("email"), cSpecial = col("special"), cLabel = col("labelexclude"),
                  cPack2 = col("packageunit"), cIns = col("inserttime"), cLoad = col("loadplace"), cTaxMode = col("taxmode"),
                  cStock = col("stock"), cCharge2 = col("chargerate"), cCount = col("countamt"), cSet = col("setcode"),
                  cTerms = col("termsqnt"), cSeen = col("seen");
        const ReadyGrid g = grid();
        int n = 0;
        for (const SqlRow row : r.Rows()) {
            ++n;
            const bool special = row.Int(cSpecial) == 1;
            sp->SetCol(-1);
            sp->SetRow(n);
            // The colour of the whole row comes first, because the product name, quantity and rate
            // cells get their own colours further down and would be overwritten by it.
            sp->SetForeColor(special ? fpSpread::RGB(0, 0, 255) : 0);
            const std::pair<int, int> texts[] = {
                {Date, cDate},    {SHouse, cS},      {Charge, cU},       {Cust, cAlias},  {DecName, cDec},  {Manager, cU2},
                {State, cState},  {PName, cPName},   {PNorm, cNorm},     {Deliver, cD},   {Market, cM},     {PackageNo, cPack},
                {Proof, cProof},  {Message, cMsg},   {Bigo, cBigo},      {Code, cCode},   {SCode, cSCode},  {ChargeC, cCharge},
                {CCode, cCCode},  {PCode, cPCode},   {DeliverC, cDel},   {MarketC, cMkt}, {Cost, cCost},    {Tel, cTel},
                {HP, cHP},        {Zip, cZip},       {Addr1, cA1},       {Addr2, cA2},    {ChkNum, cChk},   {Email, cMail},
                {LabelEx, cLabel}, {PackUnit, cPack2}, {InsertTime, cIns}, {LoadPlace, cLoad}, {SetCode, cSet}, {DateFull, cDate}};
            for (const auto& [gc, rc] : texts)
                sp->SetText(gc, n, row.Text(rc));
            // The stamp records the state in which the row was read. Saving and deleting hand it
            // back, which is how a change made elsewhere in the meantime is noticed.
            g.SetSeen(n, row.Text(cSeen));
            const std::pair<int, int> nums[] = {{Qnt, cQnt},   {Price, cPrice},       {Amount, cAmt},      {Tax, cTax},
                                                {DC, cDC},     {Total, cTotal},       {Stock, cStock},     {ChargeRate, cCharge2},
                                                {CountAmt, cCount}};
            for (const auto& [gc, rc] : nums)
                sp->SetText(gc, n, plain(row.Num(rc)));
            // Product names with taxmode 0 turn red, over the blue of a special area. fillProduct
            // uses the same test, so a row looks the same after an edit as after a reload.
            if (row.Int(cTaxMode) == 0 && row.Text(cPCode) != kNoProduct) {
                sp->SetCol(PName);
                sp->SetForeColor(fpSpread::RGB(240, 0, 39));
            }
            sp->SetText(Freight, n, modBasic::GetFreightName(row.Int(cRT)));
            // The rate is worked out again from the settled amount and the total at each load, so
            // the column cannot disagree with those two figures.
            sp->SetText(Rate, n, plain(WaitingCalc::RateOf(row.Num(cCount), row.Num(cTotal))));
            const double terms = row.Num(cTerms);
            sp->SetCol(Qnt);
            // A quantity over the product's limit turns red, and a limit of 0 means there is none.
            // With a limit of 10, 12 is red and 10 keeps the row's colour; with a limit of 0, 500
            // keeps it too.
            sp->SetForeColor(terms != 0 && row.Num(cQnt) > terms ? fpSpread::RGB(255, 0, 0) : (special ? fpSpread::RGB(0, 0, 255) : 0));
            CheckCountRate(n);
        }
        // In customer order the background changes per delivery, not per row, so lines that ship
        // together stand out. The key joins customer, both address parts and recipient: keys A, A,
        // B, A give odd, odd, even, odd.
        if (f.order == 1) {
            long odd = modSpread60::GetOddRowColor(), even = modSpread60::GetEvenRowColor();
            bool useOdd = true;
            QString last;
            for (int i = 1; i <= rows; ++i) {
                const QString key = cell(CCode, i) + QLatin1Char(' ') + cell(Addr1, i) + QLatin1Char(' ') + cell(Addr2, i) +
                                    QLatin1Char(' ') + cell(DecName, i);
                if (i > 1 && key != last)
                    useOdd = !useOdd;
                last = key;
                setRowColor(i, useOdd ? odd : even);
            }
        }
        // A remembered row past the new end falls back to row 1: row 7 is lost when 5 rows come
        // back.
        sp->SetActiveCell(oldCol > 0 ? oldCol : Cust, oldRow > 0 && oldRow <= rows ? oldRow : 1);
    }
    // Cleared after SetActiveCell, so that placing the cursor does not count as the start of an
    // edit.
    m_filling = false;
    SumColumns();
    focusGrid();
    sp->SetReDraw(true);
    // The tick for selecting all does not outlive a reload. setChecked sends no clicked signal, so
    // the handler is called by hand to bring the marks in line with the box.
    if (m_chkSelTotal->isChecked()) {
        m_chkSelTotal->setChecked(false);
        chkSelTotal_Click();
    }
}

void fSTrade_Ready::setRowColor(int row, long color) { grid().SetRowColor(row, color); }

void fSTrade_Ready::SumColumns() { grid().SumColumns(); }

void fSTrade_Ready::CheckCountRate(int row)
{
    // Colours the rate red above 100; exactly 100 stays black. A negative rate also brings a
    // message, once per row and call, so a load with three such rows shows three messages.
    const double rate = num(Rate, row);
    m_spList->SetCol(Rate);
    m_spList->SetRow(row);
    m_spList->SetForeColor(rate > 100 ? fpSpread::RGB(255, 0, 0) : 0);
    if (rate < 0)
        modMsgBox::MsgInfo(QStringLiteral("정산율이 [-] 입니다. 확인 바랍니다."));
}

// ------------------------------------------------------------------ records

bool fSTrade_Ready::RecSave(long& code, int row, int mode)
{
    // Mode 1 stores a new record and mode 2 changes an existing one. A new row without a date
    // takes the end of the search period, so it falls inside the period now shown.
    if (mode == 1 && cell(Date, row).isEmpty())
        m_spList->SetText(Date, row, m_htDate->Text2());
    // The ordered list changes only by the settlement.
    const WaitingStore::Write w = grid().Save(code, row, mode == 1, state() == 1);
    // Another station has converted, deleted or changed the sale. The list is read again instead
    // of overwriting that work, and the cell values just typed are dropped.
    if (w == WaitingStore::Write::Taken || w == WaitingStore::Write::Stale) {
        listAgain(w == WaitingStore::Write::Taken ? WaitingStore::TakenText() : ChangedElsewhere::Text());
        return false;
    }
    // A save that finds the row as it was is no failure.
    const bool ok = w == WaitingStore::Write::Done || w == WaitingStore::Write::Unchanged;
    if (!ok)
        modMsgBox::MsgNotSaved(kNotStored);
    SumColumns();
    focusGrid();
    return ok;
}

void fSTrade_Ready::listAgain(const QString& why)
{
    // Raising m_reloads tells callers further up that their row numbers are no longer good.
    // productLookup and btnAccount_Click compare it before and after RecSave and stop when it has
    // moved.
    modMsgBox::MsgInfo(why);
    Refresh_Sheet();
    ++m_reloads;
}

bool fSTrade_Ready::RecDelete(int row)
{
    // Returns true when the record is gone and its row has been taken off the list. On any false
    // the caller should stop using the row, since the list may have been reloaded.
    const long code = GetRowCode(row);
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
        focusGrid();
        return false;
    }
    // The stamp goes along so that a sale changed since it was read is not deleted unseen; that
    // case comes back as Stale.
    const WaitingStore::Write w = WaitingStore::Delete(code, grid().Sale(row).seen);
    if (w == WaitingStore::Write::Taken || w == WaitingStore::Write::Stale) {
        listAgain(w == WaitingStore::Write::Taken ? WaitingStore::TakenText() : ChangedElsewhere::Text());
        return false;
    }
    bool ok = false;
    if (w == WaitingStore::Write::Done) {
        int r = row;
        modSpread60::DeleteSpreadRow(m_spList, r, false, false);
        // Taking out a row moves the ones below up but leaves the sheet its length, so the count
        // is lowered by hand; otherwise an empty row would stay at the end.
        m_spList->SetMaxRows(m_spList->MaxRows() - 1);
        ok = true;
    } else {
        modMsgBox::MsgWarn(QStringLiteral("코드[") + QString::number(code) + QStringLiteral("]에 해당하는 ") +
                           QStringLiteral("자료를 삭제 할 수 없습니다.") + QStringLiteral("\r\n\r\n") +
                           QStringLiteral("이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
    }
    applyBlockMode();
    focusGrid();
    SumColumns();
    return ok;
}

void fSTrade_Ready::CopyRow(int row, bool cellCopy)
{
    // Puts a copy under the row and stores it at once as a new sale. A cell copy leaves product
    // and amounts blank for another product to the same customer, while a full copy keeps them.
    if (state() == 1)
        return;
    // Inserting below the source keeps its row number valid for the copy loop that follows.
    int target = row + 1;
    AddNewRow(target);
    static const QList<int> cellSkip = {PName, Qnt, Price, Amount, Tax, Total, PackageNo, Rate, ChargeRate, CountAmt, Code, PCode, LabelEx};
    // Code has to be left out, or the copy would point to the original record. The label number
    // and settlement figures belong to the original too and are not repeated.
    static const QList<int> recordSkip = {Sel, PackageNo, Rate, ChargeRate, CountAmt, Code};
    const QList<int>& skip = cellCopy ? cellSkip : recordSkip;
    // Runs after AddNewRow, so the date, warehouse and clerk of the source replace the defaults
    // that AddNewRow filled in.
    for (int c = 1; c <= m_spList->MaxCols(); ++c)
        if (!skip.contains(c))
            m_spList->SetText(c, target, cell(c, row));
    for (int c : {Cust, Tel, HP, Zip, Addr1, Addr2})
        modSpread60::SetColLock(m_spList, c, true, true);
    long code = 0;
    RecSave(code, target, 1);
}

// ------------------------------------------------------------------ editing

bool fSTrade_Ready::CalcRowAmounts(int col, int row)
{
    // col tells CalcAmounts which value was changed, so that the others can be worked out from it.
    // The result is written to the cells but not stored; saving is up to the caller.
    const ReadyGrid g = grid();
    g.SetMoney(row, g.CalcAmounts(col, row));
    CheckCountRate(row);
    return true;
}

QString fSTrade_Ready::specialCode(int index) const
{
    // The index is that of m_btnOption: 0 is the gift and 1 the courier fee. fillProduct compares
    // against the same codes to know a product that is settled in full.
    return index == 0 ? CommonOptions::Get(CommonOptions::WaitGiftCode)
                      : CommonOptions::Get(CommonOptions::WaitCourierCode);
}

void fSTrade_Ready::spList_EditMode(int col, int row, int mode, bool changed)
{
    if (m_filling || row < 1)
        return;
    // The lookups and moves below open and close other cells' editors:
    // those events belong to no edit of the user's.
    if (m_busy)
        return;
    // The editor opens: the old text is kept for undoing and for telling whether anything changed,
    // and an earlier Enter is forgotten.
    if (mode == 1) {
        m_editOld = cell(col, row);
        m_enter = false;
        return;
    }
    if (state() == 1)
        return;
    QString text = cell(col, row);
    // Leaving a cell unchanged does nothing, with one exception: Enter on an empty cell goes on,
    // so a lookup can be opened without typing.
    if (!changed && !(text.isEmpty() && m_enter))
        return;
    m_busy = true;
    // The guard frees the flag on each of the many returns below. If it stayed set, later edits
    // would be ignored without a message.
    const auto done = qScopeGuard([this] { m_busy = false; });
    const QString old = m_editOld;
    fpSpread* sp = m_spList;
    // A line cannot be filled in before it has a customer: the typed text is cleared and the
    // cursor goes to the customer cell.
    if (cell(CCode, row).isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처를 먼저 선택 하세요"));
        sp->SetText(col, row, QString());
        sp->SetActiveCell(Cust, row);
        focusGrid();
        return;
    }
    switch (col) {
    case Date:
        if (!grid().TypedDate(row, text, old, m_htDate->Text2())) {
            focusGrid();
            return;
        }
        break;
    case SHouse:
        if (!grid().PickSHouse(row, text, old, m_pnlTop[0], 0)) {
            // No warehouse chosen: the row keeps the one it had.
            sp->SetActiveCell(SHouse, row);
            return;
        }
        break;
    case PName:
        // productLookup stores the row itself and may add more, so this case returns instead of
        // reaching the common save below.
        productLookup(row, text, old);
        return;
    case Deliver: {
        long code = 0;
        bool keep = false;
        const QString name = modMain_Search::FindMarketDeliver(1, text, code, keep);
        if (code >= 1) {
            sp->SetText(DeliverC, row, QString::number(code));
            sp->SetText(Deliver, row, name);
            text = name;
        } else {
            // Without a match the row falls back to courier code 1. Clearing text steers the save
            // below: if the cell held a name before, empty differs from it and the row is stored;
            // if it was empty already, nothing is.
            sp->SetText(DeliverC, row, QStringLiteral("1"));
            sp->SetText(Deliver, row, name);
            text.clear();
        }
        break;
    }
    default:
        if (grid().IsMoneyCell(col)) {
            // A discount over what the line is then worth stores nothing.
            RowMoney m;
            if (!grid().TypedAmounts(col, row, old, m)) {
                sp->SetActiveCell(col, row);
                focusGrid();
                return;
            }
            grid().SetMoney(row, m);
            CheckCountRate(row);
            // A line with a negative quantity keeps no label number.
            if (col == Qnt && num(Qnt, row) < 0)
                sp->SetText(PackageNo, row, QString());
            // Read again, because SetMoney may have written the amount in another form than the
            // one typed.
            text = cell(col, row);
        }
        break;
    }
    // The save is skipped when the cell was empty and still is. A row without a record is not
    // stored here either; it gets one through SyncUpdate, CopyRow or productLookup.
    if (text != old || !text.isEmpty()) {
        long code = GetRowCode(row);
        if (code != 0)
            RecSave(code, row, 2);
    }
}

void fSTrade_Ready::productLookup(int row, const QString& text, const QString& old)
{
    // Opens the product search with the typed text and puts the first pick into this row; further
    // picks become new rows below it, each stored by itself.
    fpSpread* sp = m_spList;
    QString pcode;
    // Six filter fields joined by null characters, with the fourth and sixth set. The empty ones
    // hold the positions and must not be dropped.
    const QString filter = QStringList{QString(), QString(), QString(), QStringLiteral("1"), QString(), QStringLiteral("1")}.join(QChar(0));
    const QString records = modMain_sel::SelProd(text, pcode, m_pnlTop[0], 0, true, true, filter);
    focusGrid();
    if (pcode.isEmpty()) {
        // A cancelled lookup leaves the row as it was.
        sp->SetText(PName, row, old);
        sp->SetActiveCell(Qnt, row);
        return;
    }
    QString rest;
    // First record without its code: name, size, barcode, price, unit, quantity, management code, set code.
    const QStringList first = LineEntry::FirstPicked(records, rest);
    // The copy is taken before fillProduct so that a refused discount can put the row back. The
    // product cell already holds the search text, so the old name is written in by hand; texts
    // counts from 0 and columns from 1, hence the minus one.
    ReadyGrid::Shown before = grid().Keep(row);
    before.texts[PName - 1] = old;
    // The first record lacks its code, which came back in pcode, so name is field 0, price 3,
    // quantity 5 and set code 7.
    fillProduct(row, pcode, first.value(0), first.value(1), first.value(3), first.value(5), first.value(7));
    // The row's discount stays: a product worth less than it is refused
    // with the ones picked beside it.
    if (grid().DiscountRefused(row, before)) {
        sp->SetActiveCell(PName, row);
        focusGrid();
        return;
    }
    sp->SetActiveCell(Qnt, row);
    long code = GetRowCode(row);
    const int reloads = m_reloads;
    if (code != 0)
        RecSave(code, row, 2);
    // The list was read again during the save, so row may now be another sale; the remaining picks
    // are dropped rather than inserted beside the wrong one.
    if (reloads != m_reloads)
        return;
    QStringList fields;
    // last is the newest row that was kept. If the pick placed in row 5 is refused and removed,
    // last stays 4 and the next pick goes into row 5 again.
    int last = row;
    while (LineEntry::NextPicked(rest, fields)) {
        int r = last + 1;
        AddNewRow(r);
        // Customer, address and the rest carry over from the row above. The code does not, because
        // the new line needs a record of its own.
        for (int c = 1; c <= sp->MaxCols(); ++c)
            if (c != Code)
                sp->SetText(c, r, cell(c, last));
        // From the second pick on the record begins with its code, so every field sits one place
        // later than in the first: name 1, price 4, quantity 6, set code 8.
        fillProduct(r, fields.value(0), fields.value(1), fields.value(2), fields.value(4), fields.value(6), fields.value(8));
        // It takes the row's discount too: one worth less is not stored.
        const RowMoney m = grid().Money(r);
        if (LineDiscount::Refused(m.amount, m.tax, m.dc, cell(PName, r))) {
            modSpread60::DeleteSpreadRow(sp, r, false, false);
            sp->SetMaxRows(sp->MaxRows() - 1);
            continue;
        }
        long newCode = 0;
        RecSave(newCode, r, 1);
        last = r;
    }
}

void fSTrade_Ready::fillProduct(int row, const QString& pcode, const QString& name, const QString& norm, const QString& price,
                                const QString& qnt, const QString& setcode)
{
    // Fills what depends on the product and recalculates the amounts, but stores nothing. The
    // discount is left as it is, so callers have to check it against the new worth before saving.
    fpSpread* sp = m_spList;
    sp->SetText(PCode, row, pcode);
    sp->SetText(SetCode, row, setcode);
    sp->SetText(PName, row, name);
    const double q = VbVal(qnt);
    // A missing, zero or negative quantity becomes 1: an empty field gives 1, and 3 stays 3.
    sp->SetText(Qnt, row, plain(q > 0 ? q : 1));
    sp->SetText(PNorm, row, norm);
    sp->SetText(Price, row, plain(VbVal(price)));
    // The gift and courier-fee products are settled in full.
    const bool special = pcode == specialCode(0) || pcode == specialCode(1);
    if (special)
        sp->SetText(Rate, row, QStringLiteral("100"));
    // Quantity and price must be in their cells by now, since the calculation works on the row as
    // it stands.
    grid().SetMoney(row, grid().CalcAmounts(Qnt, row));
    // A line refused for its discount is told that alone.
    if (const RowMoney m = grid().Money(row); LineDiscount::Fits(m.amount, m.tax, m.dc))
        CheckCountRate(row);
    // The settled amount can be set only now that Total is known, and the rate is written again in
    // case the calculation changed it. A total of 3000 gives a settled amount of 3000 and a rate
    // of 100.
    if (special) {
        sp->SetText(CountAmt, row, cell(Total, row));
        sp->SetText(Rate, row, QStringLiteral("100"));
    }
    sp->SetText(Cost, row, plain(modMain_SQL::GetAveCost(pcode)));
    SqlResult p = modMySQL_Func::Query(QStringLiteral("SELECT labelexclude, packageunit, taxmode FROM product_m WHERE code = ?"), {pcode});
    const bool found = p.Ok() && !p.Empty();
    // For a product missing from the master table the label and package values become 0, so
    // nothing of the previous product stays behind.
    sp->SetText(LabelEx, row, found ? plain(p.Row(0).Num(0)) : QStringLiteral("0"));
    sp->SetText(PackUnit, row, found ? plain(p.Row(0).Num(1)) : QStringLiteral("0"));
    // The storage place is kept per site, so the same product can show another place at another
    // site.
    sp->SetText(LoadPlace, row,
                modMySQL_Func::GetSqlValue(QStringLiteral("SELECT loadplace FROM product_d WHERE pcode = ? AND ocode = ?"),
                                           {pcode, int(modMain::CurSiteCode)}));
    // COALESCE turns the empty sum of a product without stock rows into 0.
    sp->SetText(Stock, row,
                plain(VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT COALESCE(SUM(qnt), 0) FROM invn_real WHERE pcode = ?"),
                                                       {pcode}))));
    // A product that was not found is not taken for exempt, although its missing taxmode could
    // look like 0.
    const bool exempt = found && p.Row(0).Int(2) == 0 && pcode != kNoProduct;
    sp->SetCol(PName);
    sp->SetRow(row);
    sp->SetForeColor(exempt ? fpSpread::RGB(240, 0, 39) : 0);
    // The exempt invoice follows the product: it is set for an exempt one and removed when a taxed
    // one takes its place. Any other proof the clerk chose for a taxed product is kept.
    if (exempt)
        sp->SetText(Proof, row, QStringLiteral("면세계산서"));
    else if (cell(Proof, row) == QStringLiteral("면세계산서"))
        sp->SetText(Proof, row, QString());
}

void fSTrade_Ready::spList_KeyDown(int* key, int shift)
{
    // Enter is remembered for spList_EditMode, which needs it to tell a wish for the lookup from
    // simply leaving an empty cell. Down is left to the grid.
    if (*key == VbKeys::Return)
        m_enter = true;
    else if (*key != VbKeys::Down)
        modSpread60::SpreadKeyDown(m_spList, *key, shift);
}

bool fSTrade_Ready::isMarked(int row) const { return grid().Marked(row); }

void fSTrade_Ready::markRow(int row, bool on) { grid().Mark(row, on, QStringLiteral("0")); }

void fSTrade_Ready::spList_ButtonClicked(int col, int row, int down)
{
    if (col == Sel && row > 0)
        grid().MarkClicked(row);
}

void fSTrade_Ready::spList_BlockSelected(int col, int row, int col2, int row2)
{
    if (!m_btnBlockMode->isChecked())
        return;
    // A row below 1 means that whole columns were selected, so the full list is taken. Otherwise
    // the ends are sorted: dragging from row 5 up to 3 covers 3 to 5.
    const int from = row < 1 ? 1 : std::min(row, row2), to = row < 1 ? m_spList->MaxRows() : std::max(row, row2);
    // Each stored row in the block is flipped, not just marked, so selecting the same block twice
    // restores the marks it had.
    for (int r = from; r <= to; ++r)
        if (GetRowCode(r) != 0)
            markRow(r, !isMarked(r));
    m_spList->SetActiveCell(std::max(col, col2), to);
}

void fSTrade_Ready::chkSelTotal_Click()
{
    const bool on = m_chkSelTotal->isChecked();
    // Rows without a record are passed over, because most actions on marked rows need a stored
    // sale.
    for (int r = 1; r <= m_spList->MaxRows(); ++r)
        if (GetRowCode(r) != 0)
            markRow(r, on);
    if (Visible() && m_spList->MaxRows() > 0)
        m_spList->SetActiveCell(Cust, m_spList->MaxRows());
}

void fSTrade_Ready::clearStoredMarks()
{
    for (int r = 1; r <= m_spList->MaxRows(); ++r)
        if (GetRowCode(r) != 0 && isMarked(r))
            markRow(r, false);
}

// ------------------------------------------------------------------ state, keys

void fSTrade_Ready::opState_Click(int index)
{
    // Switches between the two lists. The buttons for deleting and copying go off in the ordered
    // list, and the key handlers behind F4 and F8 test the same buttons.
    const bool open = index == 0;
    for (QPushButton* b : {m_btnRecDel, m_btnRecCopy, m_btnCellCopy})
        b->setEnabled(open);
    if (open) {
        m_spList->SetOperationMode(0);
        DesignGrid();
    } else {
        // Column and row -1 address the whole sheet. Edit mode is switched off as well, so no
        // editor opens in a locked cell.
        m_spList->SetCol(-1);
        m_spList->SetRow(-1);
        m_spList->SetLock(true);
        m_spList->SetEditModePermanent(false);
        m_spList->SetEditModeReplace(false);
        m_spList->SetSelBackColor(fpSpread::RGB(254, 254, 186));
    }
    Refresh_Sheet();
}

void fSTrade_Ready::Form_KeyDown(int* key, int shift)
{
    // Turns the key into its function key number, so F5 becomes 5. Other keys give a number
    // outside the cases and return with *key untouched, so the grid still gets them.
    const int f = *key - VbKeys::F1 + 1;
    switch (f) {
    case 2:
        if (shift == 0)
            btnAutoPay_Click();
        else if (shift == VbKeys::CtrlMask)
            btnPay_Click();
        break;
    case 4: btnRecCopy_Click(); break;
    case 5: Refresh_Sheet(); break;
    case 6:
        if (shift == VbKeys::ShiftMask)
            m_cmbFindKey->setFocus();
        else if (shift == VbKeys::CtrlMask)
            m_cmbFindOP->setFocus();
        else
            m_htName->setFocus();
        break;
    case 7: btnOption_Click(1); break;
    case 8: btnRecDel_Click(); break;
    case 9: btnOption_Click(0); break;
    case 11: btnAccount_Click(); break;
    default: return;
    }
    // Handled here: the grid must not act on it as well (F2 would open its editor).
    *key = 0;
}

// ------------------------------------------------------------------ buttons

void fSTrade_Ready::btnPrint_Click()
{
    GridMenu::PrintDefaults p;
    p.title = QStringLiteral("대기 매출 등록");
    p.orientation = 2;
    p.left = 0.3;
    p.right = 0.2;
    p.top = 0.5;
    p.bottom = 0.5;
    p.footer = false;
    p.scaling = 1;
    p.titleFont = 16;
    GridMenu::Print(this, m_spList, p);
}

void fSTrade_Ready::btnExcel_Click() { GridMenu::Export(this, m_spList); }

void fSTrade_Ready::btnExcelGet_Click()
{
    if (!modDate2::CheckOtherLogon(true))
        return;
    TaskForm* f = FormRegistry::Make(QStringLiteral("FrmTool_BatchSaleReady"));
    if (!f) {
        modDate2::SetUserLogon(true);
        return;
    }
    f->ShowModal(FormRegistry::MainWindow());
    f->Unload();
}

void fSTrade_Ready::btnRecDel_Click()
{
    // F8 comes here without passing the button, so its state has to be tested again.
    if (!m_btnRecDel->isEnabled())
        return;
    fpSpread* sp = m_spList;
    int first = 0;
    for (int r = 1; r <= sp->MaxRows() && first == 0; ++r)
        if (isMarked(r))
            first = r;
    // With no marks the active row is meant. It is marked for the questions below and unmarked
    // again if the clerk declines, while marks set by hand stay.
    bool markedHere = false;
    if (first == 0) {
        const int r = sp->ActiveRow();
        if (GetRowCode(r) == 0) {
            modMsgBox::MsgInfo(QStringLiteral("삭제할 행을 선택하세요."));
            focusGrid();
            return;
        }
        markRow(r, true);
        markedHere = true;
        first = r;
    }
    auto endNo = [&] {
        if (markedHere)
            markRow(first, false);
        focusGrid();
    };
    if (num(CountAmt, first) != 0 &&
        modMsgBox::MsgYesNo(QStringLiteral("정산금액이 등록된 자료 입니다. 그래도 삭제 하시겠습니까?"), QString(), false) !=
            modMsgBox::AnsYes) {
        endNo();
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 내용들을 정말로 삭제 하시겠습니까?"), QStringLiteral("대기매출 삭제"), true) !=
        modMsgBox::AnsYes) {
        endNo();
        return;
    }
    int deleted = 0;
    int r = first;
    // After a deletion r stays where it is, because the next row has moved up into its place. With
    // marks on 3 and 4, deleting 3 makes the old row 4 the new 3. A failure ends the loop, since a
    // reload may have wiped the marks.
    while (sp->MaxRows() > 0 && r <= sp->MaxRows()) {
        if (!isMarked(r)) {
            ++r;
            continue;
        }
        sp->SetActiveCell(sp->ActiveCol() > 0 ? sp->ActiveCol() : Cust, r);
        if (!RecDelete(r))
            break;
        ++deleted;
    }
    if (deleted > 0)
        modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
}

void fSTrade_Ready::btnRecCopy_Click()
{
    // F4 also arrives here, so a disabled or hidden button has to stop the copy.
    if (!m_btnRecCopy->isEnabled() || !m_btnRecCopy->isVisible())
        return;
    const int row = m_spList->ActiveRow();
    if (GetRowCode(row) == 0) {
        modMsgBox::MsgInfo(QStringLiteral("복사할 내용이 없습니다."));
    } else {
        const int col = Cust;
        CopyRow(row, false);
        m_spList->SetActiveCell(col, row);
    }
    focusGrid();
}

void fSTrade_Ready::btnCellCopy_Click()
{
    const int row = m_spList->ActiveRow();
    if (GetRowCode(row) == 0) {
        modMsgBox::MsgInfo(QStringLiteral("복사할 내용이 없습니다."));
    } else if (state() == 0) {
        CopyRow(row, true);
        m_spList->SetActiveCell(Cust, row + 1);
    }
    focusGrid();
}

void fSTrade_Ready::btnOption_Click(int index)
{
    if (state() == 1)
        return;
    const int row = m_spList->ActiveRow();
    if (GetRowCode(row) == 0)
        return;
    // The gift or courier fee becomes a line of its own under the active row, with the same
    // customer and address.
    CopyRow(row, true);
    const int target = row + 1;
    m_spList->SetText(PName, target, specialCode(index));
    m_editOld.clear();
    // Runs the product cell's edit handler as if the code had been typed. changed is true to pass
    // the handler's early return, and m_editOld is cleared first so that a cancelled lookup leaves
    // the name blank.
    spList_EditMode(PName, target, 0, true);
    m_spList->SetActiveCell(Qnt, target);
}

void fSTrade_Ready::btnBlockMode_Click()
{
    applyBlockMode();
    if (Visible()) {
        saveBlockMode();
        m_spList->Refresh();
        m_spList->setFocus();
    }
}

void fSTrade_Ready::saveBlockMode()
{
    saveSetting(QStringLiteral("대기매출블럭설정모드"), m_btnBlockMode->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void fSTrade_Ready::btnCustEdit_Click()
{
    const int row = m_spList->MaxRows() > 0 ? m_spList->ActiveRow() : 0;
    // With no row yet the clerk starts one by hand: the customer of the
    // search bar, or a new one, and its save opens the row.
    const QString ccode = row >= 1 ? cell(CCode, row) : m_fbCust->CODE();
    if (row >= 1 && ccode.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("수정할 거래처가 선택되지 않았습니다."));
    } else if (auto* ed = qobject_cast<MasterEditorForm*>(FormRegistry::Make(QStringLiteral("FrmCust_save")))) {
        // Mode 1 opens the editor for a new customer and 2 for an existing one. The form hands
        // itself over so that SyncUpdate can be called with the result.
        ed->SetFormMode(ccode.isEmpty() ? 1 : 2, this, ccode);
        modFrmCtrl::MoveFormByCtrl(ed, m_pnlTop[1], 2, 5);
        ed->ShowModal(this);
        ed->Unload();
    }
    focusGrid();
}

void fSTrade_Ready::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    if (state() == 1)
        return;
    // The editor's first field gives the customer code; if it is empty, the customer of the active
    // row is used.
    QString ccode = frm && frm->htField(0) ? frm->htField(0)->Text() : QString();
    int row = m_spList->MaxRows() > 0 ? m_spList->ActiveRow() : 0;
    if (ccode.isEmpty() && row >= 1)
        ccode = cell(CCode, row);
    // The values are read from the database and not from the editor's fields, so the row takes
    // what was actually stored. If the customer is not found, the list is left alone.
    SqlResult c = modMySQL_Func::Query(QStringLiteral("SELECT compalias, recename, email, recetel, recehp, zip4, addr41, addr42 "
                                                      "FROM customer WHERE code = ?"),
                                       {ccode});
    if (!c.Ok() || c.Empty())
        return;
    // A customer added in the editor, or one saved with no row to take it,
    // begins a new waiting sale at the end of the list.
    const bool appended = eUpdateMode == 1 || row < 1;
    if (appended) {
        row = -1;
        AddNewRow(row);
        // A first row has no date to inherit from AddNewRow. It is filled here rather than in
        // RecSave so that DateFull can take the same value.
        if (cell(Date, row).isEmpty())
            m_spList->SetText(Date, row, m_htDate->Text2());
        m_spList->SetText(DateFull, row, cell(Date, row));
    }
    const SqlRow v = c.Row(0);
    const std::pair<int, int> cells[] = {{Cust, 0}, {DecName, 1}, {Email, 2}, {Tel, 3}, {HP, 4}, {Zip, 5}, {Addr1, 6}, {Addr2, 7}};
    for (const auto& [col, i] : cells)
        m_spList->SetText(col, row, v.Text(i));
    m_spList->SetText(CCode, row, ccode);
    long code = GetRowCode(row);
    // A row with a code is updated and one without is inserted, so an active row that was never
    // stored gets its record here.
    RecSave(code, row, code != 0 ? 2 : 1);
    // A new row waits for its product.
    m_spList->SetActiveCell(appended ? PName : m_spList->ActiveCol(), row);
}

bool fSTrade_Ready::CheckDupLabel(int row)
{
    if (row <= 0)
        return false;
    // True means that no label for this customer and number was printed today. btnAutoPay_Click
    // asks the clerk when it is false.
    return !WaitingStore::LabelPrintedToday(cell(CCode, row), cell(PackageNo, row));
}

// ------------------------------------------------------------------ into sales

WaitingStore::Conversion fSTrade_Ready::conversionOf(int row) const
{
    WaitingStore::Conversion c;
    // The deposit date goes before the row's own date. The storage place is read from the cell, so
    // btnSel_Click has to write its letters there before it calls this.
    c.dealdate = m_hcDate->Text().isEmpty() ? cell(Date, row) : m_hcDate->Text();
    c.location = cell(LoadPlace, row);
    return c;
}

// Says what kept a row from becoming a sales line; true when it became one.
bool fSTrade_Ready::converted(WaitingStore::Convert r, int row, const QString& refusal)
{
    switch (r) {
    case WaitingStore::Convert::Done:
    case WaitingStore::Convert::Overflow: break;  // the numbering has said so
    case WaitingStore::Convert::Closed: modMsgBox::MsgInfo(WaitingStore::ClosedMonthText()); break;
    case WaitingStore::Convert::Discount: modMsgBox::MsgInfo(refusal); break;
    case WaitingStore::Convert::Taken:
        modMsgBox::MsgInfo(QStringLiteral("이미 매출처리되었거나 삭제된 대기매출입니다.(코드:") + cell(Code, row) + QLatin1Char(')'));
        break;
    case WaitingStore::Convert::Failed: modMsgBox::MsgNotSaved(kNotStored); break;
    }
    return r == WaitingStore::Convert::Done;
}

bool fSTrade_Ready::ConvertToSale(int row, QString& saleCode, const WaitingStore::Converter* run)
{
    const WaitingStore::Conversion c = conversionOf(row);
    QString refusal;
    // With a Converter the caller's run is used, without one the sale is converted by itself. The
    // row stays in the list either way; btnSel_Click takes its rows off on its own.
    const WaitingStore::Convert r = run ? run->Run(GetRowCode(row), c, saleCode, &refusal)
                                        : WaitingStore::ToSale(GetRowCode(row), c, saleCode, &refusal);
    const bool ok = converted(r, row, refusal);
    SumColumns();
    focusGrid();
    return ok;
}

void fSTrade_Ready::btnSel_Click()
{
    if (state() == 1) {
        modMsgBox::MsgInfo(QStringLiteral("이미 매출처리된 대기매출은 중복 매출처리 할수 없습니다."));
        return;
    }
    // Both lists start empty for each run, because btnAutoPay_Click reads them afterwards to set
    // the card fee on exactly these sales.
    m_sSaleCodeList.clear();
    m_sReadyCodeList.clear();
    fpSpread* sp = m_spList;
    std::vector<WaitingCalc::PlaceRow> rows;
    // Unmarked rows go in too, so that index r - 1 stands for row r in both rows and letters.
    for (int r = 1; r <= sp->MaxRows(); ++r)
        rows.push_back({isMarked(r), cell(CCode, r), cell(Addr1, r) + QLatin1Char(' ') + cell(Addr2, r), cell(LoadPlace, r)});
    const std::vector<QString> letters = WaitingCalc::PlaceLetters(rows, m_chkAutoBranch->isChecked());
    // Done before the jobs are built, since conversionOf copies the storage place out of the cell.
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (rows[size_t(r - 1)].marked)
            sp->SetText(LoadPlace, r, letters[size_t(r - 1)]);
    // Only a stored waiting sale can be set to ordered.
    int unstored = 0;
    std::vector<WaitingStore::Converter::Job> jobs;
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        if (!isMarked(r))
            continue;
        if (GetRowCode(r) == 0) {
            ++unstored;
            continue;
        }
        WaitingStore::Converter::Job j;
        j.code = GetRowCode(r);
        j.conversion = conversionOf(r);
        jobs.push_back(j);
    }
    WaitingStore::Converter run;
    // All the conversions are run before the list changes, and each job then holds its own result,
    // sale code and refusal text.
    run.RunAll(jobs);
    // The rows in their order, each told about or taken off the list.
    int r = 1;
    for (const WaitingStore::Converter::Job& j : jobs) {
        // Jobs are matched by record code because row numbers shift with each removal. Codes 11
        // and 12 in rows 2 and 3: once 11 is taken off, 12 is in row 2, and r still stands at 2.
        // One pass is enough, as jobs and rows have the same order.
        while (r <= sp->MaxRows() && GetRowCode(r) != j.code)
            ++r;
        if (r > sp->MaxRows())
            break;
        // A row that did not become a sale stays in the list, so the clerk can correct it and try
        // again.
        if (!converted(j.result, r, j.refusal)) {
            ++r;
            continue;
        }
        // Sale codes are quoted and waiting codes are not: two sales give 'A1', 'A2' in one list
        // and 11, 12 in the other. btnAutoPay_Click splits them at comma and blank, so the
        // separator must stay the same.
        m_sSaleCodeList += (m_sSaleCodeList.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1Char('\'') + j.saleCode +
                           QLatin1Char('\'');
        m_sReadyCodeList += (m_sReadyCodeList.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(j.code);
        int at = r;
        modSpread60::DeleteSpreadRow(sp, at, false, false);
        sp->SetMaxRows(sp->MaxRows() - 1);
    }
    if (unstored > 0)
        modMsgBox::MsgInfo(QStringLiteral("저장되지 않은 행 ") + QString::number(unstored) +
                           QStringLiteral("건은 매출처리하지 않았습니다."));
    SumColumns();
    focusGrid();
}

// ------------------------------------------------------------------ money

void fSTrade_Ready::btnAccount_Click()
{
    fpSpread* sp = m_spList;
    // The unordered list must first be narrowed by a customer or a search word; the ordered list
    // can be settled without that.
    if (state() == 0 && m_fbCust->CODE().isEmpty() && m_htName->Text().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처가 선택되지 않아 정산처리 할수 없습니다."));
        return;
    }
    bool any = false;
    for (int r = 1; r <= sp->MaxRows() && !any; ++r)
        any = isMarked(r);
    if (!any) {
        // With nothing marked, the rows sharing the active row's ChkNum are taken together. An
        // empty ChkNum marks nothing, or rows without one would be joined.
        const QString chk = cell(ChkNum, sp->ActiveRow());
        if (!chk.isEmpty())
            for (int r = 1; r <= sp->MaxRows(); ++r)
                if (cell(ChkNum, r) == chk)
                    markRow(r, true);
    }
    std::vector<int> marked;
    std::vector<double> totals, amounts;
    QString ccode;
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        if (!isMarked(r))
            continue;
        // The first marked row sets the customer. The check ends before anything is written, so a
        // mixed selection leaves the amounts as they were.
        if (marked.empty())
            ccode = cell(CCode, r);
        else if (cell(CCode, r) != ccode) {
            modMsgBox::MsgInfo(QStringLiteral("선택된 매출이 같은 거래처가 아니기 때문에 정산할수 없습니다."));
            return;
        }
        marked.push_back(r);
        totals.push_back(num(Total, r));
        amounts.push_back(num(CountAmt, r));
    }
    double rate = 0;
    std::vector<double> spread;
    // The three lists run in parallel: spread[i] belongs to row marked[i]. When no settlement can
    // be worked out the amounts stay, and the marks are cleared all the same.
    if (WaitingCalc::SpreadSettlement(totals, amounts, rate, spread)) {
        for (size_t i = 0; i < marked.size(); ++i) {
            const int r = marked[i];
            sp->SetText(CountAmt, r, plain(spread[i]));
            sp->SetText(Rate, r, plain(rate));
            CheckCountRate(r);
            long code = GetRowCode(r);
            if (code != 0) {
                const int reloads = m_reloads;
                RecSave(code, r, 2);
                // After a reload the numbers in marked may belong to other sales, so the rest is
                // not written. Rows stored before that keep their new amounts.
                if (reloads != m_reloads)
                    return;
                // The sales line gets the settlement amount that goes with its rate.
                WaitingStore::SettleSales(code, rate, spread[i]);
            }
        }
    }
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (isMarked(r))
            markRow(r, false);
}

void fSTrade_Ready::btnAccountSum_Click()
{
    // Collects the settled amounts of the marked rows on the first of them. Amounts of 3000, 2000
    // and 1000 leave 6000 on the first and 0 on the others.
    fpSpread* sp = m_spList;
    std::vector<int> marked;
    std::vector<WaitingStore::SeenRow> rows;
    double sum = 0;
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        if (!isMarked(r))
            continue;
        sum += num(CountAmt, r);
        marked.push_back(r);
        rows.push_back({GetRowCode(r), grid().Sale(r).seen});
    }
    if (marked.empty())
        return;
    // The rate compares the whole sum with the total of the first row alone, as that row will
    // carry it.
    const double rate = WaitingCalc::RateOf(sum, num(Total, marked.front()));
    // All the rows or none: a sum half gathered would lose amounts.
    const WaitingStore::Write w = WaitingStore::GatherCountAmt(rows, sum, rate);
    if (w == WaitingStore::Write::Stale) {
        listAgain(ChangedElsewhere::Text());
        return;
    }
    if (w != WaitingStore::Write::Done) {
        modMsgBox::MsgNotSaved(kNotStored);
        return;
    }
    for (size_t i = 0; i < marked.size(); ++i) {
        const int r = marked[i];
        // The cells change only after the database has accepted the lot, so a refusal leaves the
        // list as it was.
        sp->SetText(CountAmt, r, i == 0 ? plain(sum) : QStringLiteral("0"));
        CalcRowAmounts(CountAmt, r);
        // The stored rows have changed, so the grid takes over the stamps in rows. With the old
        // ones the next save of these rows would look like a change made elsewhere.
        grid().SetSeen(r, rows[i].seen);
    }
}

bool fSTrade_Ready::openReceipt(const QString& ccode, int bankbook, QString* rate)
{
    auto* v = new FrmSlip_recv;
    v->Load();
    v->SetFormMode(1, 1, ccode, bankbook);
    v->chkContinueAdd()->setVisible(true);
    v->hdField(0)->SetText(m_hcDate->Text());
    modFrmCtrl::MoveFormByCtrl(v, m_pnlTop[1], 2, 5);
    v->ShowModal(this);
    // Taken before Unload, while the form is sure to exist. btnAutoPay_Click uses it as the card
    // fee rate, and btnPay_Click passes null because it has no use for it.
    if (rate)
        *rate = v->g_sRate;
    v->Unload();
    return true;
}

void fSTrade_Ready::btnPay_Click()
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmSlip_recv_S"), QStringLiteral("입금전표")))
        return;
    // The customer is read before the reload, which can move the cursor to another sale.
    const QString ccode = cell(CCode, m_spList->ActiveRow());
    Refresh_Sheet();
    openReceipt(ccode, 0, nullptr);
    focusGrid();
}

void fSTrade_Ready::btnAutoPay_Click()
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmSlip_recv_S"), QStringLiteral("입금전표")))
        return;
    fpSpread* sp = m_spList;
    // This action chooses its own rows from the active one down, so marks set earlier would add
    // foreign sales to the same run.
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (isMarked(r)) {
            modMsgBox::MsgInfo(QStringLiteral("[주문+입금] 처리는 한거래처의 모든 매출을 동시에 처리함으로\r\n"
                                              "다중선택을 지원하지 않습니다.\r\n\r\n"
                                              "선택된 체크를 모두 취소하시기 바랍니다.\r\n"));
            return;
        }
    // Customer, address and bankbook are taken now, because btnSel_Click removes the converted
    // rows and the active row then shows something else.
    const int active = sp->ActiveRow();
    const QString ccode = cell(CCode, active);
    const QString address = cell(Addr1, active) + QLatin1Char(' ') + cell(Addr2, active);
    const int bankbook = WaitingStore::MarketBankbook(int(num(MarketC, active)));
    if (ccode.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("우선 [주문+입금]처리할 자료를 선택하여 주십시요."));
        return;
    }
    m_sSaleCodeList.clear();
    m_sReadyCodeList.clear();
    // Takes the unbroken run of the same customer from the active row down and stops at the first
    // other one. With customers A, B, B, A, B and row 2 active, rows 2 and 3 are taken and row 5
    // is not.
    for (int r = active; r <= sp->MaxRows(); ++r) {
        if (cell(CCode, r) != ccode)
            break;
        // With the option for delivery places the run also ends where the address changes, so one
        // branch is handled at a time.
        if (m_chkAutoBranch->isChecked() && cell(Addr1, r) + QLatin1Char(' ') + cell(Addr2, r) != address)
            break;
        // Asks about a missing label only where one is expected: the number is empty, the product
        // is not excluded from labels and the quantity is above 0.
        if (cell(PackageNo, r).isEmpty() && num(LabelEx, r) == 0 && num(Qnt, r) > 0 &&
            modMsgBox::MsgYesNo(QString::number(r) + QStringLiteral(":행의 라벨링이 작성되지 않았습니다.\r\n"
                                                                    "그래도 계속 진행하시겠습니까?\r\n"),
                                QStringLiteral("라벨링 체크"), false) != modMsgBox::AnsYes) {
            clearStoredMarks();
            return;
        }
        if (!CheckDupLabel(r) &&
            modMsgBox::MsgYesNo(QStringLiteral("금일 동일 거래처에 이미출력된 라벨링의 송장이 존재합니다. 계속하시겠습니까?"),
                                QString(), false) != modMsgBox::AnsYes)
            return;
        markRow(r, true);
    }
    // Converts the rows just marked and fills the two code lists used below. Rows that were
    // refused are not in them, so they get no fee rate.
    btnSel_Click();
    QString rate;
    openReceipt(ccode, bankbook, &rate);
    const double fee = VbVal(rate);
    // A rate of 0 or an empty text means that the receipt had no card fee, and the sales are left
    // alone.
    if (fee != 0) {
        // The quotes are taken off again, since SetChargeRate receives the codes as separate
        // values and not as SQL text.
        QStringList sales;
        for (const QString& c : m_sSaleCodeList.split(QStringLiteral(", "), Qt::SkipEmptyParts))
            sales << QString(c).remove(QLatin1Char('\''));
        QList<long> ready;
        for (const QString& c : m_sReadyCodeList.split(QStringLiteral(", "), Qt::SkipEmptyParts))
            ready << long(VbVal(c));
        WaitingStore::SetChargeRate(sales, ready, fee);
    }
    focusGrid();
}
