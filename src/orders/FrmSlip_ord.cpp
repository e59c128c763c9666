/*
 * Lets a clerk enter and edit one sales or purchase order, a header above a grid of lines, and
 * stores each change as it is made, with no separate save step. The first stored line creates the
 * order: InsertDetail sends header values with it and gets the order number back, and later header
 * edits go through UpdateMaster. OrdNo(), read from the number label, tells handlers which phase
 * they are in. The last grid row is a blank entry row; the rows above it are stored lines, a
 * parent followed by its deliveries under the same No.
 */
#include "orders/FrmSlip_ord.h"
#include "core/util/Clock.h"
#include "core/db/CommonOptions.h"
#include "core/db/ShownRow.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Price.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "orders/FrmSlip_ordsel.h"
#include "orders/FrmSlip_ordsub.h"
#include "orders/FrmSlip_ordsub2.h"
#include "orders/OrderBook.h"
#include "orders/OrderDelivery.h"
#include "orders/OrderPrint.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "core/util/modBasic.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modMy_Function.h"
#include "ui/grid/modSpread60.h"
#include "vouchers/LineEntry.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

using namespace OrdCol;

namespace {
const QString kSection = QStringLiteral("Config_Form");
const QString kStateRefused = QStringLiteral("이미 접수과정을 거친 자료는 추가나 수정을 할 수 없습니다.");
const long kBlue = fpSpread::RGB(0, 0, 255);

QString setting(const QString& section, const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, section, key, def);
}
void saveSetting(const QString& section, const QString& key, const QString& value)
{
    VbSettings::SaveSetting(modMain::AppTitle, section, key, value);
}
QString plain(double v) { return modMath::DecimalText(v); }
// Whole numbers of a box split: halves to the even number.
double whole(double v) { return std::nearbyint(v); }

using FormKit::Button;
using FormKit::FieldCaption;
using FormKit::Panel;
}

// Builds the widgets and wires the signals, but reads no order. Array indexes matter beyond this
// method: the positions of dates, text fields and state buttons are reused as keys to database
// columns and stored values in the handlers below.
FrmSlip_ord::FrmSlip_ord(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_ord"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("수주 등록 관리(매출)"));
    auto* root = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    root->addLayout(top);
    int r = 0;
    top->addWidget(FieldCaption(this, QStringLiteral(" 주문번호")), r, 0);
    // The text "0" marks a form that has not been set up yet. InitForm looks for exactly this text
    // to decide whether to start a new order; setOrdNo writes an empty text for "no order", so the
    // mark is gone after the first clear.
    m_lblCode = Panel(this, QStringLiteral("0"));
    m_lblCode->setObjectName(QStringLiteral("lblCode"));
    top->addWidget(m_lblCode, r, 1);
    top->addWidget(FieldCaption(this, QStringLiteral("*거래처명")), r, 2);
    top->addLayout(LineEntry::CustomerSiteRow(this, m_fbCust, m_fbConst), r, 3, 1, 3);
    // The label carries its own caption ("등록일시: 2024-05-02 14:30").
    m_lblOrdTime = new QLabel(QStringLiteral("등록일시: "), this);
    m_lblOrdTime->setObjectName(QStringLiteral("lblOrdTime"));
    top->addWidget(m_lblOrdTime, r, 6, 1, 2);

    ++r;
    const char* dates[] = {"주문일자", "납품예정일", "선적예정일"};
    for (int i = 0; i < 3; ++i) {
        QLabel* l = FieldCaption(this, QString::fromUtf8(dates[i]));
        top->addWidget(l, r, i * 2);
        m_hdField[i] = new HCDate(this);
        m_hdField[i]->setObjectName(QStringLiteral("hdField%1").arg(i));
        // Empty dates have to be possible: ClearForm blanks the third date, and hdField_Change
        // stores an empty text as a valid value.
        m_hdField[i]->SetAllowEmpty(true);
        top->addWidget(m_hdField[i], r, i * 2 + 1);
        if (i == 2)
            m_lblShipDate = l;
    }
    top->addWidget(FieldCaption(this, QStringLiteral(" 주문유형")), r, 6);
    m_cboField0 = new QComboBox(this);
    m_cboField0->setObjectName(QStringLiteral("cboField0"));
    // The position in this list is the stored value: the index goes to the route column as it is,
    // and DispMaster turns route 1 back into the second entry. Reordering the entries would change
    // the meaning of stored orders.
    m_cboField0->addItems({QStringLiteral("오프라인(자체처리)"), QStringLiteral("온라인(인터넷 연동)")});
    top->addWidget(m_cboField0, r, 7);

    ++r;
    top->addWidget(FieldCaption(this, QStringLiteral("전    화")), r, 0);
    m_pnlInfo[0] = Panel(this);
    top->addWidget(m_pnlInfo[0], r, 1);
    top->addWidget(FieldCaption(this, QStringLiteral("팩    스")), r, 2);
    m_pnlInfo[1] = Panel(this);
    top->addWidget(m_pnlInfo[1], r, 3);
    m_pnlInfo[2] = Panel(this);
    top->addWidget(m_pnlInfo[2], r, 4, 1, 2);
    top->addWidget(FieldCaption(this, QStringLiteral("합계금액")), r, 6);
    m_pnlTot = Panel(this, QStringLiteral("0 "));
    m_pnlTot->setObjectName(QStringLiteral("pnlTot"));
    m_pnlTot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(m_pnlTot, r, 7);

    ++r;
    top->addWidget(FieldCaption(this, QStringLiteral("진행상태")), r, 0);
    auto* states = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    // The button index is the value of ordstate, 0 to 4. SelState returns it, optState_Click
    // stores it, and the checks for a state of 2 or more, which block line edits and deletes,
    // depend on this order.
    const char* stateNames[] = {"작성", "신청", "접수", "배송", "도착"};
    for (int i = 0; i < 5; ++i) {
        m_optState[i] = new QRadioButton(QString::fromUtf8(stateNames[i]), this);
        m_optState[i]->setObjectName(QStringLiteral("optState%1").arg(i));
        group->addButton(m_optState[i], i);
        states->addWidget(m_optState[i]);
    }
    states->addStretch();
    top->addLayout(states, r, 1, 1, 3);
    top->addWidget(FieldCaption(this, QStringLiteral(" 주문메모")), r, 4);
    // The memo takes index 5 and index 4 has no control, which is why the loops over text fields
    // run through 0, 1, 2, 3, 5 and why the column table in htField_LostFocus has an empty entry
    // at 4.
    m_htField[5] = new HCText(this);
    m_htField[5]->setObjectName(QStringLiteral("htField5"));
    top->addWidget(m_htField[5], r, 5);
    top->addWidget(FieldCaption(this, QStringLiteral("신규 온라인주문:")), r, 6);
    m_lblNewOrd = new QLabel(QStringLiteral("0건"), this);
    top->addWidget(m_lblNewOrd, r, 7);

    root->addLayout(LineEntry::CustomerHint(this, QStringLiteral("거래처를 먼저 입력후 엔터를 치세요."), m_pnlHighLight, m_chkHideHighLight));

    m_pnlTop2 = new QGroupBox(QStringLiteral("배송정보"), this);
    auto* del = new QGridLayout(m_pnlTop2);
    m_chkSkipBeSong = new QCheckBox(QStringLiteral("배송정보 생략"), m_pnlTop2);
    m_chkSkipBeSong->setObjectName(QStringLiteral("chkSkipBeSong"));
    del->addWidget(m_chkSkipBeSong, 0, 0);
    del->addWidget(new QLabel(QStringLiteral("배송처명:"), m_pnlTop2), 0, 1);
    m_fbCust2 = new ucFindBox(m_pnlTop2);
    m_fbCust2->setObjectName(QStringLiteral("fbCust2"));
    del->addWidget(m_fbCust2, 0, 2);
    del->addWidget(new QLabel(QStringLiteral("배송지 연락처:"), m_pnlTop2), 0, 3);
    // Indexes 0 to 3 are phone, zip code, address and delivery memo, in the same order as the
    // column table in htField_LostFocus.
    for (int i = 0; i < 4; ++i) {
        m_htField[i] = new HCText(m_pnlTop2);
        m_htField[i]->setObjectName(QStringLiteral("htField%1").arg(i));
    }
    del->addWidget(m_htField[0], 0, 4);
    del->addWidget(new QLabel(QStringLiteral("배송주소:"), m_pnlTop2), 1, 1);
    del->addWidget(m_htField[1], 1, 2);
    del->addWidget(m_htField[2], 1, 3, 1, 2);
    m_btnZipcode = Button(m_pnlTop2, QStringLiteral("주소검색"));
    del->addWidget(m_btnZipcode, 1, 5);
    del->addWidget(new QLabel(QStringLiteral("배송메모:"), m_pnlTop2), 2, 1);
    del->addWidget(m_htField[3], 2, 2, 1, 4);
    root->addWidget(m_pnlTop2);

    auto* bar = new QHBoxLayout;
    m_btnNew = Button(this, QStringLiteral("새 주문서(&N)"));
    m_btnRecDel = Button(this, QStringLiteral("전체삭제"));
    m_btnBatchSale = Button(this, QStringLiteral("일괄완납"));
    m_btnPrint = Button(this, QStringLiteral("인쇄 F7"));
    m_btnExcel = Button(this, QStringLiteral("엑셀 F8"));
    m_btnFind = Button(this, QStringLiteral("검색 F3"));
    m_btnClose = Button(this, QStringLiteral("닫기 &C"));
    for (QPushButton* b : {m_btnNew, m_btnRecDel, m_btnBatchSale})
        bar->addWidget(b);
    bar->addStretch();
    for (QPushButton* b : {m_btnPrint, m_btnExcel, m_btnFind, m_btnClose})
        bar->addWidget(b);
    root->addLayout(bar);

    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);

    connect(m_btnNew, &QPushButton::clicked, this, Slot("btnNew_Click", [this] { btnNew_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
    connect(m_btnFind, &QPushButton::clicked, this, Slot("btnFind_Click", [this] { btnFind_Click(); }));
    connect(m_btnBatchSale, &QPushButton::clicked, this, Slot("btnBatchSale_Click", [this] { btnBatchSale_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnZipcode, &QPushButton::clicked, this, Slot("btnZipcode_Click", [this] { btnZipcode_Click(); }));
    connect(m_chkSkipBeSong, &QCheckBox::clicked, this, Slot("chkSkipBeSong_Click", [this] { chkSkipBeSong_Click(); }));
    // Qt sends clicked for a user's click and not for setChecked, so restoring the box in
    // Form_Load does not come through here and does not write the setting back.
    connect(m_chkHideHighLight, &QCheckBox::clicked, this, [this] {
        m_pnlHighLight->setVisible(false);
        if (Visible())
            saveSetting(kSection, QStringLiteral("주문서_도움말1숨김"), m_chkHideHighLight->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    m_pnlHighLight->installEventFilter(this);
    connect(m_fbCust, &ucFindBox::AfterFind, this, [this](bool& s) { Guarded("fbCust_AfterFind", [&] { fbCust_AfterFind(s); }); });
    connect(m_fbCust, &ucFindBox::KeyDown, this, [this](short&, short&) {
        if (m_pnlHighLight->isVisible())
            m_pnlHighLight->setVisible(false);
    });
    LineEntry::SiteNeedsCustomer(m_fbCust, m_fbConst);
    LineEntry::FocusGoesOn(this, m_fbCust->txtName());
    LineEntry::CustomerEnterGoesOn(m_fbCust, m_fbConst, m_spList, PName);
    connect(m_fbConst, &ucFindBox::AfterFind, this, [this](bool& s) { Guarded("fbConst_AfterFind", [&] { fbConst_AfterFind(s); }); });
    connect(m_fbCust2, &ucFindBox::AfterFind, this, [this](bool& s) { Guarded("fbCust2_AfterFind", [&] { fbCust2_AfterFind(s); }); });
    // Enter stores the receiver's name as typed, so a name without a customer record can be kept
    // as well. When a record is found, fbCust2_AfterFind stores the name along with phone and
    // address.
    connect(m_fbCust2, &ucFindBox::KeyPress, this, [this](short& k) {
        if (k == VbKeys::Return && OrdNo() > 0)
            OrderBook::UpdateMaster(OrdNo(), QStringLiteral("shop_receiver_uname"), m_fbCust2->Text(), true);
    });
    // The clicked signal is used instead of toggled, so that DispMaster and ClearForm can check a
    // button without writing a state to the database.
    for (int i = 0; i < 5; ++i)
        connect(m_optState[i], &QRadioButton::clicked, this, Slot("optState_Click", [this, i] { optState_Click(i); }));
    for (int i = 0; i < 3; ++i)
        connect(m_hdField[i], &HCDate::Change, this, Slot("hdField_Change", [this, i] { hdField_Change(i); }));
    for (int i : {0, 1, 2, 3, 5})
        m_htField[i]->txtBox()->installEventFilter(this);
    connect(m_htField[1], &HCText::KeyPress, this, [this](short& k) {
        if (k != VbKeys::Return)
            return;
        k = 0;
        if (!m_htField[2]->Text().isEmpty())
            btnZipcode_Click();
        m_htField[3]->txtBox()->setFocus();
    });
    // The combo is watched for focus in and focus out: eventFilter notes the text on entry, and
    // cboField_LostFocus compares with it on leaving.
    m_cboField0->installEventFilter(this);

    LineEntry::WireGrid(this, m_spList,
                        {[this](int c, int r, int mode, bool changed) { spList_EditMode(c, r, mode, changed); },
                         [this](int* key, int shift) { spList_KeyDown(key, shift); },
                         [this](int c, int r, int nc, int nr, bool* cancel) { spList_LeaveCell(c, r, nc, nr, cancel); }});
    connect(m_spList, &fpSpread::ButtonClicked, this, [this](int c, int r, int down) {
        Guarded("spList_ButtonClicked", [&] { spList_ButtonClicked(c, r, down); });
    });
}

// ------------------------------------------------------------------ load

void FrmSlip_ord::Form_Load()
{
    modMain::InitFormLook(this, true);
    FormKit::CenterTop(this, 12840, 9165);
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    // Read once per load and handed to the customer check after each search, so a change to this
    // option takes effect when the form is loaded again.
    m_stopSetting = int(CommonOptions::Number(CommonOptions::AdminSellToStopped));
    const bool hideHint = setting(kSection, QStringLiteral("주문서_도움말1숨김"), QStringLiteral("0")) == QLatin1String("1");
    m_chkHideHighLight->setChecked(hideHint);
    m_pnlHighLight->setVisible(!hideHint);
    InitSpread();
    if (!modMain::UseConstSite)
        m_fbConst->setVisible(false);
    m_fbCust2->SetFilterVal(QStringLiteral("2"));
    m_cboField0->setCurrentIndex(0);
    m_place.Load(this);
}

// Sets up the columns. Their numbers are shared with the formulas and with the code that reads
// cells back, so a moved column has to be followed up in both.
void FrmSlip_ord::InitSpread()
{
    fpSpread* sp = m_spList;
    modSpread60::CommonSpreadDesign(sp, false, true, false, true, true);
    // Enter moves on to the next cell; leaving the cell steers the cursor
    // through the last line.
    sp->SetEditEnterAction(fpSpread::EnterRight);
    sp->SetMaxCols(Count);
    // Headings and widths in column order: entry c - 1 belongs to column c, so the list must have
    // exactly Count entries. Counting from 1 gives quantity 9, price 12, remaining quantity 16 and
    // remaining price 18, the numbers used in the formulas.
    const std::pair<const char*, double> cols[] = {
        {"No", 4}, {"상품코드", 8}, {"관리코드", 8}, {"바코드", 10}, {"상품명", 22}, {"규격", 12}, {"박스", 5},
        {"낱개", 5}, {"수량", 8}, {"단위", 5}, {"상태", 9}, {"단가", 9}, {"금액", 11}, {"일자", 10},
        {"비고", 14}, {"잔량", 8}, {"잔량금액", 10}, {"잔량단가", 8}, {"순번", 4}, {"레벨표시", 4},
        {"합계금액", 10}, {"상태코드", 4}, {"상위코드", 4}, {"내품수", 4}};
    for (int c = 1; c <= Count; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    modSpread60::SetNumberCell(sp, No, 0);
    for (int c : {Box, Piece, Pack})
        modSpread60::SetNumberCell(sp, c, 0, true);
    for (int c : {Qnt, Remain})
        modSpread60::SetNumberCell(sp, c, modMain::QtyDecimals);
    for (int c : {Price, RemainPrice})
        modSpread60::SetNumberCell(sp, c, modMain::PriceDecimals);
    for (int c : {Amount, RemainAmt, Total})
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals);
    sp->SetKeyColumn(RemainAmt);
    sp->SetGiveWayColumns({{PName, 10}, {Bigo, 6}, {PNorm, 6}});
    // These cells are filled from the product record, numbered by the form or calculated, so
    // typing into them is locked. Box, Piece and Qnt stay open, and updateStored keeps the three
    // in step.
    for (int c : {No, PCode, Code2, BCode, Unit, Amount, Remain, RemainAmt})
        modSpread60::SetColLock(sp, c, true, true);
    // Row -1 addresses all rows, so a button is the default for the whole State column.
    // ShowLineState later turns the cell of a delivery row into plain text.
    sp->SetCol(State);
    sp->SetRow(-1);
    sp->SetCellType(fpSpread::CT_Button);
    sp->SetCol(No);
    sp->SetColMerge(1);
    for (int c = PCode; c <= PNorm; ++c) {
        sp->SetCol(c);
        sp->SetColMerge(2);
    }
    // The setting is a sum of bits, one for each code column: 1 for PCode, 2 for Code2, 4 for
    // BCode. A value of 5 shows PCode and BCode and hides Code2; the default 0 hides all three.
    const int bits = int(VbVal(setting(QStringLiteral("Config"), QStringLiteral("전표_표시상품코드"), QStringLiteral("0"))));
    modSpread60::SetColHidden(sp, PCode, !(bits & 1));
    modSpread60::SetColHidden(sp, Code2, !(bits & 2));
    modSpread60::SetColHidden(sp, BCode, !(bits & 4));
    LineEntry::FoldBoxColumns(sp, PName, Box, PNorm, Piece);
    // Hidden, but still working data: Seq, Level, Parent, DelType and Pack are read back when a
    // line is edited, deleted or delivered, and the order total is read from the Total column.
    for (int c : {RemainPrice, Seq, Level, Total, DelType, Parent, Pack})
        modSpread60::SetColHidden(sp, c, true);
}

// Puts the form into its mode: 0 is purchase and any other value counts as 1, sales. The mode
// picks the customer filter, the caption, the remembered delivery choice and the price and order
// type used later.
void FrmSlip_ord::InitForm(const ModeStart& s)
{
    // Loading has to come first, because Form_Load sets the customer filter to the sales value and
    // the mode must have the last word on it.
    Load();
    m_eBusiMode = s.busiMode == 0 ? 0 : 1;
    m_fbCust->SetFilterVal(QString::number(m_eBusiMode));
    // The choice is remembered per mode, as the mode number is part of the key. Without a stored
    // value the delivery part starts out skipped.
    const bool skip = setting(kSection, QStringLiteral("주문서_배송정보생략") + QString::number(m_eBusiMode), QStringLiteral("1")) ==
                      QLatin1String("1");
    m_chkSkipBeSong->setChecked(skip);
    setDeliveryEnabled(!skip);
    const bool ship = m_eBusiMode == 0 && modMain::SpecialBizType == 5;
    m_lblShipDate->setVisible(ship);
    m_hdField[2]->setVisible(ship);
    if (m_eBusiMode == 0) {
        SetCaption(QStringLiteral("발주 등록 관리(매입)"));
        modMain::SetFormModeColor(this, fpSpread::RGB(242, 201, 195));
    } else {
        SetCaption(QStringLiteral("수주 등록 관리(매출)"));
    }
    // Starts a blank order on the first call. When the form is already in use, the label no longer
    // reads "0" and the order on screen is left alone.
    if (m_lblCode->text() == QLatin1String("0"))
        btnNew_Click();
}

// --------------------------------------------------------------- display

long FrmSlip_ord::OrdNo() const { return long(VbVal(m_lblCode->text())); }

// The label is the one place where this form keeps the order number. Zero or less gives an empty
// label, which OrdNo() reads back as 0, and also turns off the three buttons that need an order.
void FrmSlip_ord::setOrdNo(long n)
{
    m_lblCode->setText(n > 0 ? QString::number(n) : QString());
    const bool on = n > 0;
    m_btnRecDel->setEnabled(on);
    m_btnNew->setEnabled(on);
    m_btnBatchSale->setEnabled(on);
}

int FrmSlip_ord::SelState() const
{
    for (int i = 0; i < 5; ++i)
        if (m_optState[i]->isChecked())
            return i;
    return 0;
}

// Resets the header to a new, unsaved order. The grid is not touched, so callers that start over
// must empty it themselves. With bKeepCust the customer, the site and the customer's details stay.
void FrmSlip_ord::ClearForm(bool bKeepCust)
{
    m_filling = true;
    // The number goes first. The handlers write to the database when OrdNo() is above 0, so
    // clearing a field while the old number still stood could blank that field in the stored
    // order.
    setOrdNo(0);
    const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    m_hdField[0]->SetText(today);
    m_hdField[1]->SetText(today);
    m_hdField[2]->SetText(QString());
    for (int i : {0, 1, 2, 3, 5})
        m_htField[i]->SetText(QString());
    LineEntry::ClearCustomerSite(m_fbCust, m_fbConst, bKeepCust);
    if (!bKeepCust)
        for (QLabel* l : m_pnlInfo)
            l->clear();
    m_fbCust2->SetText(QString());
    m_fbCust2->SetCODE(QString());
    m_lblOrdTime->setText(QStringLiteral("등록일시: "));
    m_cboField0->setCurrentIndex(0);
    m_optState[0]->setChecked(true);
    // A new order can start in just the first two states; enableStates sets the choice for a
    // stored one.
    for (int i = 0; i < 5; ++i)
        m_optState[i]->setEnabled(i < 2);
    m_pnlTot->setText(QStringLiteral("0 "));
    m_filling = false;
}

// Header before lines: DispDetail takes the order number from the label that DispMaster fills. If
// the order is not found the label stays empty, and DispDetail then simply leaves the grid without
// rows.
void FrmSlip_ord::DispData(long nCode)
{
    DispMaster(nCode);
    DispDetail();
}

// Lets a state move forward from the stored one but not back, and blocks two states per mode. A
// sales order stored at 2 gets 2, 3 and 4 from the loop and loses 4 afterwards, leaving 2 and 3. A
// purchase order stored at 0 ends up with 0, 1 and 4.
void FrmSlip_ord::enableStates(int stored)
{
    for (int i = 0; i < 5; ++i)
        m_optState[i]->setEnabled(i >= stored);
    if (m_eBusiMode == 1) {
        m_optState[1]->setEnabled(false);
        m_optState[4]->setEnabled(false);
    } else {
        m_optState[2]->setEnabled(false);
        m_optState[3]->setEnabled(false);
    }
}

// Loads the header of order n. ClearForm runs first, so with n == 0 or a missing record the form
// is left as a blank new order.
void FrmSlip_ord::DispMaster(long n)
{
    ClearForm(false);
    if (n == 0)
        return;
    SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT * FROM ordbook_m WHERE ordno = ?"), {n});
    if (!r.Ok() || r.Empty()) {
        modMsgBox::MsgInfo(QStringLiteral("주문서 자료를 찾을 수 없습니다.(코드:") + QString::number(n) + QStringLiteral(")"));
        return;
    }
    // ClearForm has switched this flag off again, so it is set anew to keep the date fields from
    // storing the values being loaded.
    m_filling = true;
    const SqlRow row = r.Row(0);
    LineEntry::ShowCustomerSite(m_fbCust, m_fbConst, row.Text(QStringLiteral("ccode")), row.Int(QStringLiteral("gcode")));
    DispCustInfo();
    m_hdField[0]->SetText(row.Text(QStringLiteral("orddate")));
    m_hdField[1]->SetText(row.Text(QStringLiteral("deldate")));
    m_hdField[2]->SetText(row.Text(QStringLiteral("extradate")));
    m_htField[5]->SetText(row.Text(QStringLiteral("bigo")));
    m_fbCust2->SetText(row.Text(QStringLiteral("shop_receiver_uname")));
    m_htField[0]->SetText(row.Text(QStringLiteral("shop_receiver_phone01")));
    m_htField[1]->SetText(row.Text(QStringLiteral("shop_receiver_zipcode")));
    m_htField[2]->SetText(row.Text(QStringLiteral("shop_receiver_address")));
    m_htField[3]->SetText(row.Text(QStringLiteral("shop_memo")));
    const int route = row.Int(QStringLiteral("route"));
    // Must come after DispCustInfo, which presets the order type from the customer while no order
    // number is set. The stored route then replaces that guess.
    m_cboField0->setCurrentIndex(route == 1 ? 1 : 0);
    // The value is used as an index into the five state buttons, so anything outside 0 to 4 is
    // pulled to the nearest end.
    const int st = std::clamp(row.Int(QStringLiteral("ordstate")), 0, 4);
    m_optState[st]->setChecked(true);
    enableStates(st);
    // The time is ten digits, two each for year, month, day, hour and minute. Padding restores
    // leading zeros that were lost: "905021430" becomes "0905021430" and shows as 2009-05-02
    // 14:30.
    const QString t = row.Text(QStringLiteral("ordtime")).rightJustified(10, QLatin1Char('0'));
    m_lblOrdTime->setText(QStringLiteral("등록일시: 20") + t.mid(0, 2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') +
                          t.mid(4, 2) + QLatin1Char(' ') + t.mid(6, 2) + QLatin1Char(':') + t.mid(8, 2));
    // Set after the fields are filled, so that handlers set off by the filling still see no order
    // and write nothing.
    setOrdNo(n);
    m_filling = false;
}

void FrmSlip_ord::DispCustInfo()
{
    if (!LineEntry::ShowSlipCustomer(m_fbCust, m_fbConst, m_pnlInfo, m_cust))
        return;
    m_pnlInfo[2]->setText(m_cust.addr1 + QLatin1Char(' ') + m_cust.addr2);
    // An unsaved order is preset to the online type when the customer has a login id. A stored
    // order keeps the type it was saved with.
    if (OrdNo() <= 0)
        m_cboField0->setCurrentIndex(m_cust.loginid.isEmpty() ? 0 : 1);
}

// Rebuilds the grid from the stored lines. A parent row shows the ordered quantity and each child
// below it a processed quantity, with the remainder counted down from row to row.
void FrmSlip_ord::DispDetail()
{
    fpSpread* sp = m_spList;
    sp->SetMaxRows(0);
    const long n = OrdNo();
    if (n <= 0)
        return;
    sp->SetReDraw(false);
    // The join drops a line whose code is not in product_m, so code 000000 needs a record there
    // too. Sorting by parentseq, then seq, keeps the deliveries of one line together, and the
    // running remainder relies on that.
    SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT d.*, p.unit AS punit, p.packqnt, p.code2, p.bcode "
                                                      "FROM ordbook_d AS d, product_m AS p WHERE d.pcode = p.code "
                                                      "AND d.ordno = ? ORDER BY d.parentseq, d.seq"),
                                       {n});
    const int rows = r.Ok() ? r.RowCount() : 0;
    sp->SetMaxRows(rows);
    int g = 0;
    double rem = 0;
    for (int i = 0; i < rows; ++i) {
        const SqlRow row = r.Row(size_t(i));
        const int R = i + 1;
        const int seq = row.Int(QStringLiteral("seq")), parent = row.Int(QStringLiteral("parentseq"));
        // A line is its own parent when parentseq is 0 or equals its own seq; anything else is a
        // delivery under another line.
        const bool child = !(parent == 0 || parent == seq);
        double q;
        if (!child) {
            // The group number goes up for parents only, so children share the No of their parent.
            // Later code finds the rows that belong together by comparing this column.
            ++g;
            rem = row.Num(QStringLiteral("ordqnt"));
            sp->SetText(Level, R, QStringLiteral("+"));
            q = row.Num(QStringLiteral("ordqnt"));
        } else {
            // Example: 10 ordered, then deliveries of 4 and 3. The remainder starts at 10 on the
            // parent, and the child rows show 6 and 3.
            rem -= row.Num(QStringLiteral("delqnt"));
            q = row.Num(QStringLiteral("delqnt"));
        }
        const QString pcode = row.Text(QStringLiteral("pcode"));
        const double pack = row.Num(QStringLiteral("packqnt"));
        sp->SetText(No, R, QString::number(g));
        sp->SetText(PCode, R, pcode);
        const QString c2 = row.Text(QStringLiteral("code2")), bc = row.Text(QStringLiteral("bcode"));
        sp->SetText(Code2, R, c2.isEmpty() ? QStringLiteral(" ") : c2);
        sp->SetText(BCode, R, bc.isEmpty() ? QStringLiteral(" ") : bc);
        sp->SetText(PName, R, row.Text(QStringLiteral("pname")));
        sp->SetText(PNorm, R, row.Text(QStringLiteral("pnorm")));
        sp->SetText(Qnt, R, plain(q));
        sp->SetText(Pack, R, plain(pack));
        // A quantity of 25 with 10 to a box shows 2 boxes and 5 pieces. Both figures are rounded
        // to whole numbers for this split, while the Qnt cell keeps the exact value.
        if (pack > 1 && modMain::UseBoxQty == 1) {
            const long long wq = (long long)whole(q), wp = (long long)whole(pack);
            sp->SetText(Box, R, QString::number(wq / wp));
            sp->SetText(Piece, R, QString::number(wq % wp));
        } else {
            sp->SetText(Piece, R, plain(q));
        }
        // Lines under code 000000 take the unit saved with the line itself; other lines take it
        // from the product record.
        sp->SetText(Unit, R, pcode == QLatin1String("000000") ? row.Text(QStringLiteral("unit")) : row.Text(QStringLiteral("punit")));
        sp->SetText(RemainPrice, R, plain(row.Num(QStringLiteral("price"))));
        // A child gets no price in the visible column. Its amount is therefore 0, and the order
        // total counts the ordered quantity once, on the parent.
        if (child) {
            for (int c : {Price, State, PName, PNorm}) {
                sp->SetCol(c);
                sp->SetRow(R);
                sp->SetLock(true);
                sp->SetBackColor(modSpread60::GetLockColor());
            }
        } else {
            sp->SetText(Price, R, plain(row.Num(QStringLiteral("price"))));
        }
        sp->SetText(Bigo, R, row.Text(QStringLiteral("bigo")));
        sp->SetText(Date, R, row.Text(QStringLiteral("dealdate")));
        const int dt = row.Int(QStringLiteral("deltype"));
        ShowLineState(R, dt, plain(row.Num(QStringLiteral("ordqnt")) - row.Num(QStringLiteral("delqnt"))), child);
        // A parent that has left state 0 keeps this cell empty. The edit and delete code treats an
        // empty cell as "no remainder shown" and skips it.
        if (child || dt == 0)
            sp->SetText(Remain, R, plain(rem));
        sp->SetText(Seq, R, QString::number(seq));
        // The row number of the line, which a later line under its seq lacks.
        sp->SetCellTag(Seq, R, row.Text(QStringLiteral("rowno")));
        sp->SetText(Parent, R, QString::number(parent));
        // RC9 and RC12 are quantity and price in the same row, RC16 and RC18 remaining quantity
        // and remaining price.
        sp->SetFormula(Amount, R, QStringLiteral("RC9*RC12"));
        sp->SetFormula(RemainAmt, R, QStringLiteral("RC16*RC18"));
    }
    LineEntry::LinesShown(this, sp, rows, PName, [this] { AddEntryRow(); });
}

// Shows state d in words and stores the number beside it. For a parent in a state other than 0 or
// 1, a remainder that is not zero is added in brackets: with 10 ordered and 6 left the state name
// is followed by "(6)".
void FrmSlip_ord::ShowLineState(int nRow, int d, const QString& sRemain, bool bChild)
{
    fpSpread* sp = m_spList;
    QString text;
    if (d == 1 && bChild)
        text = QStringLiteral("납품");
    else {
        text = modBasic::GetOrdStateName(d);
        if (!bChild && d != 0 && d != 1 && VbVal(sRemain) != 0)
            text += QLatin1Char('(') + sRemain + QLatin1Char(')');
    }
    sp->SetCol(State);
    sp->SetRow(nRow);
    // A child gets plain text in place of a button, since deliveries are opened from the parent.
    // On a parent the button text is blue while the line is in state 0.
    if (bChild) {
        sp->SetCellType(fpSpread::CT_StaticText);
        sp->SetTypeHAlign(2);
        sp->SetText(text);
    } else {
        sp->SetCellType(fpSpread::CT_Button);
        sp->SetText(text);
        sp->SetForeColor(d == 0 ? kBlue : 0);
    }
    // Batch delivery, quantity edits and deletes read the state from this hidden number, so it
    // must change together with the text.
    sp->SetText(DelType, nRow, QString::number(d));
}

// Adds the blank last row for the next product. Its Seq stays empty and so reads as 0, which
// editing and deleting refuse as not stored.
void FrmSlip_ord::AddEntryRow()
{
    fpSpread* sp = m_spList;
    const int n = sp->MaxRows() + 1;
    sp->SetMaxRows(n);
    sp->SetText(No, n, n == 1 ? QStringLiteral("1") : QString::number(int(VbVal(sp->GetText(No, n - 1))) + 1));
    sp->SetText(Level, n, QStringLiteral("+"));
    sp->SetFormula(Amount, n, QStringLiteral("RC9*RC12"));
    sp->SetFormula(RemainAmt, n, QStringLiteral("RC16*RC18"));
    sp->SetCol(State);
    sp->SetRow(n);
    sp->SetCellType(fpSpread::CT_Button);
    sp->SetForeColor(kBlue);
    sp->SetText(State, n, QStringLiteral("주문"));
    if (n == 1)
        sp->SetActiveCell(PName, 1);
    ShowTotal();
}

// The sum goes into the hidden Total column and is read back from row 1, so at least one row is
// needed. Without rows the panel keeps its text; ClearForm is what sets it back to zero.
void FrmSlip_ord::ShowTotal()
{
    fpSpread* sp = m_spList;
    if (sp->MaxRows() < 1)
        return;
    modSpread60::SetColSumCell(sp, Amount, Total);
    m_pnlTot->setText(modBasic::FormatDecNum(VbVal(sp->GetText(Total, 1)), modMain::AmountDecimals, true, true) +
                      QLatin1Char(' '));
}

// Recalculates Box and Piece from Qnt. With 12 to a box, 30 gives 2 and 6, and -30 gives -2 and
// -6, as integer division cuts toward zero. A box size that rounds to 0 puts the whole quantity
// into Piece, which avoids dividing by zero; so does a missing box size.
void FrmSlip_ord::SplitBoxQty(int nRow)
{
    if (modMain::UseBoxQty == 0)
        return;
    fpSpread* sp = m_spList;
    const double p = VbVal(sp->GetText(Pack, nRow)), q = VbVal(sp->GetText(Qnt, nRow));
    if (p > 0 && q != 0) {
        const long long wq = (long long)whole(q), wp = (long long)whole(p);
        sp->SetText(Box, nRow, QString::number(wp == 0 ? 0 : wq / wp));
        sp->SetText(Piece, nRow, QString::number(wp == 0 ? wq : wq % wp));
    } else if (p > 0) {
        sp->SetText(Box, nRow, QStringLiteral("0"));
        sp->SetText(Piece, nRow, QStringLiteral("0"));
    } else {
        sp->SetText(Piece, nRow, sp->GetText(Qnt, nRow));
    }
}

// Returns the stored sequence number of a row, or 0 for the entry row, whose cell is empty.
// Passing -2 asks for the active row.
int FrmSlip_ord::GetRowSeq(int nRow) const
{
    const int r = nRow == -2 ? m_spList->ActiveRow() : nRow;
    return int(VbVal(m_spList->GetText(Seq, r)));
}

// The last row is by definition the entry row. That is why loops over stored lines stop before
// MaxRows(), and why a row may be added below a line only once that line has been stored.
bool FrmSlip_ord::isEntryRow(int Row) const { return Row == m_spList->MaxRows(); }

// ------------------------------------------------------------- customer

void FrmSlip_ord::AfterFindCust()
{
    // The site was chosen for the earlier customer, so it is dropped before the new customer's
    // details are shown.
    m_fbConst->SetText(QString());
    m_fbConst->SetCODE(QString());
    DispCustInfo();
    // Choosing a customer while a stored order is open does not change that order. The form moves
    // on to a new order that keeps the chosen customer.
    if (OrdNo() > 0) {
        ClearForm(true);
        m_spList->SetMaxRows(0);
    }
    if (m_spList->MaxRows() == 0)
        AddEntryRow();
}

void FrmSlip_ord::fbCust_AfterFind(bool& Succ)
{
    if (!Succ)
        return;
    if (LineEntry::CustomerRefused(m_fbCust, m_stopSetting))
        return;
    AfterFindCust();
}

// Keeps to one search window. If it is open in the same mode it is just brought to the front, and
// the customer and term passed in are not applied. If it is open in the other mode it is closed
// and a new report is run.
void FrmSlip_ord::FindOrderList(const QString& CCode, const QString& CName, int iTerm)
{
    if (auto* f = qobject_cast<FrmSlip_ordsel*>(FormRegistry::Find(QStringLiteral("FrmSlip_ordsel")))) {
        if (f->m_eBusiMode == m_eBusiMode) {
            modFrmCtrl::FormFocus(f);
            return;
        }
        f->Unload();
    }
    auto* f = qobject_cast<FrmSlip_ordsel*>(FormRegistry::Get(QStringLiteral("FrmSlip_ordsel")));
    if (!f)
        return;
    f->DoReport(m_eBusiMode, CCode, CName, iTerm);
    modFrmCtrl::FormFocus(f);
}

// ---------------------------------------------------------------- buttons

void FrmSlip_ord::btnNew_Click()
{
    ClearForm(false);
    // No entry row is added here. AfterFindCust adds it once a customer is chosen, so lines cannot
    // be typed before that.
    m_spList->SetMaxRows(0);
    if (Visible())
        m_fbCust->txtName()->setFocus();
}

void FrmSlip_ord::btnRecDel_Click()
{
    const long n = OrdNo();
    if (n <= 0) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 자료를 먼저 검색하세요."));
        return;
    }
    const QString q = QStringLiteral("현재 주문서를 삭제하시겠습니까?\r\n삭제시 모든 내역이 한꺼번에 삭제 됩니다.\r\n\r\n"
                                     "※한 줄만 삭제 할 경우는 삭제할 줄에 커서를 두고 [F4]키를 누르세요.      ");
    if (modMsgBox::MsgYesNo(q, QStringLiteral("주문서 삭제"), false) != modMsgBox::AnsYes) {
        m_spList->setFocus();
        return;
    }
    // The screen is cleared when the delete has gone through; any other result leaves the order in
    // view.
    if (OrderBook::DeleteOrder(n) == OrderBook::DeleteResult::Done) {
        modTindrel::ShowFloatNotice(QStringLiteral("자료가 삭제되었습니다."), 500);
        btnNew_Click();
    }
}

void FrmSlip_ord::btnFind_Click() { FindOrderList(QString(), QString(), -1); }

void FrmSlip_ord::btnPrint_Click() { OrderPrint::Print(this); }

void FrmSlip_ord::btnExcel_Click() { OrderPrint::Export(this); }

void FrmSlip_ord::Form_KeyDown(int* key, int shift)
{
    FormKit::HandleKeys(this, key, shift, {[this] { btnFind_Click(); }, [this] { btnPrint_Click(); }, [this] { btnExcel_Click(); }});
}

void FrmSlip_ord::Form_Resize() { FormKit::KeepMinSize(this); }

void FrmSlip_ord::Form_Unload(int*) { m_place.SaveIfMoved(this); }

// Stores header fields when the cursor leaves them and hides the hint when it is clicked. The
// event is passed on to the base class in every case, so the controls still handle their own focus
// changes.
bool FrmSlip_ord::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_pnlHighLight && e->type() == QEvent::MouseButtonPress) {
        m_pnlHighLight->setVisible(false);
        m_fbCust->txtName()->setFocus();
    } else if (o == m_cboField0) {
        if (e->type() == QEvent::FocusIn)
            m_sOldComboText = m_cboField0->currentText();
        else if (e->type() == QEvent::FocusOut)
            Guarded("cboField_LostFocus", [this] { cboField_LostFocus(); });
    } else if (e->type() == QEvent::FocusOut) {
        for (int i : {0, 1, 2, 3, 5})
            if (m_htField[i] && o == m_htField[i]->txtBox())
                Guarded("htField_LostFocus", [this, i] { htField_LostFocus(i); });
    }
    return TaskForm::eventFilter(o, e);
}

// ---------------------------------------------------------- header fields

bool FrmSlip_ord::UpdateMaster(const QString& sField, const QString& vValue, bool bQuote)
{
    // Callers check for an order number first. Before the first line is stored there is no header
    // record to update.
    return OrderBook::UpdateMaster(OrdNo(), sField, vValue, bQuote);
}

void FrmSlip_ord::fbConst_AfterFind(bool& Succ)
{
    if (Succ && !m_lblCode->text().isEmpty() && OrdNo() > 0)
        UpdateMaster(QStringLiteral("gcode"), QString::number(long(VbVal(m_fbConst->CODE()))), true);
}

void FrmSlip_ord::cboField_LostFocus()
{
    if (OrdNo() > 0 && m_cboField0->currentText() != m_sOldComboText) {
        UpdateMaster(QStringLiteral("route"), QString::number(m_cboField0->currentIndex()), false);
        // Taking over the new text keeps the next focus loss from writing the same value again.
        m_sOldComboText = m_cboField0->currentText();
    }
}

void FrmSlip_ord::optState_Click(int Index)
{
    // Without a stored order nothing is written here; InsertDetail reads the chosen state from the
    // buttons when the first line is saved.
    if (OrdNo() > 0)
        UpdateMaster(QStringLiteral("ordstate"), QString::number(Index), false);
}

// Runs on changes to a date field, by the user or by code. Changes made while the form is being
// filled are ignored, and so is a date that is still incomplete, such as "2024-05-0"; a full date
// or an empty field is stored.
void FrmSlip_ord::hdField_Change(int Index)
{
    if (m_filling || OrdNo() <= 0)
        return;
    QString t = m_hdField[Index]->Text();
    if (!t.isEmpty() && !QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid())
        return;
    static const char* const cols[] = {"orddate", "deldate", "extradate"};
    UpdateMaster(QString::fromLatin1(cols[Index]), t, true);
}

void FrmSlip_ord::htField_LostFocus(int Index)
{
    if (OrdNo() <= 0 || !m_htField[Index]->bChanged())
        return;
    // Looked up by field index. Index 4 has no text field and its empty name just holds the place,
    // so that 5 finds the memo column.
    static const char* const cols[] = {"shop_receiver_phone01", "shop_receiver_zipcode", "shop_receiver_address", "shop_memo", "",
                                       "bigo"};
    UpdateMaster(QString::fromLatin1(cols[Index]), m_htField[Index]->Text(), true);
}

void FrmSlip_ord::btnZipcode_Click()
{
    modMy_Function::InputZipCode(m_htField[1], m_htField[2], m_htField[3]);
    // The search fills the boxes from code, so zip code and address are stored right away instead
    // of waiting for the user to pass through those fields.
    if (OrdNo() > 0) {
        UpdateMaster(QStringLiteral("shop_receiver_zipcode"), m_htField[1]->Text(), true);
        UpdateMaster(QStringLiteral("shop_receiver_address"), m_htField[2]->Text(), true);
    }
}

void FrmSlip_ord::fbCust2_AfterFind(bool& Succ)
{
    if (!Succ)
        return;
    // The columns are read by position below: 1 is phone, 3 and 4 the address, 5 the zip code. A
    // change to this list shifts those numbers. If the query fails or finds nothing, the boxes
    // keep their text.
    SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT compname, telno1, fax, addr1, addr2, zipcode FROM customer WHERE code = ?"),
                                       {m_fbCust2->CODE()});
    if (!r.Ok() || r.Empty())
        return;
    const SqlRow row = r.Row(0);
    m_htField[0]->SetText(row.Text(1));
    m_htField[1]->SetText(row.Text(5));
    m_htField[2]->SetText(row.Text(3) + QLatin1Char(' ') + row.Text(4));
    if (OrdNo() > 0) {
        UpdateMaster(QStringLiteral("shop_receiver_uname"), m_fbCust2->Text(), true);
        UpdateMaster(QStringLiteral("shop_receiver_phone01"), m_htField[0]->Text(), true);
        UpdateMaster(QStringLiteral("shop_receiver_zipcode"), m_htField[1]->Text(), true);
        UpdateMaster(QStringLiteral("shop_receiver_address"), m_htField[2]->Text(), true);
    }
}

// Focus is switched off on the outer control and on its inner text box, so that the Tab key passes
// over both. The texts stay in the fields while they are disabled.
void FrmSlip_ord::setDeliveryEnabled(bool on)
{
    m_fbCust2->SetEnabled(on);
    for (int i = 0; i < 4; ++i) {
        m_htField[i]->SetEnabled(on);
        m_htField[i]->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
        m_htField[i]->txtBox()->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    }
    m_fbCust2->txtName()->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    m_btnZipcode->setEnabled(on);
}

void FrmSlip_ord::chkSkipBeSong_Click()
{
    const bool skip = m_chkSkipBeSong->isChecked();
    setDeliveryEnabled(!skip);
    if (Visible())
        saveSetting(kSection, QStringLiteral("주문서_배송정보생략") + QString::number(m_eBusiMode), skip ? QStringLiteral("1") : QStringLiteral("0"));
}

// ----------------------------------------------------------- line editing

void FrmSlip_ord::restore(int Col, int Row)
{
    // Just one old text is kept, the one noted when the current cell went into edit mode, so this
    // works for that cell alone.
    m_spList->SetText(Col, Row, m_sOldCellText);
    m_spList->setFocus();
}

// Handles both ends of a cell edit. Mode 1 notes the old text; on leaving, the change is checked
// and then goes to the product search or to updateStored. A refused change gets the old text back.
void FrmSlip_ord::spList_EditMode(int Col, int Row, int Mode, bool ChangeMade)
{
    fpSpread* sp = m_spList;
    if (Mode == 1) {
        m_sOldCellText = sp->GetText(Col, Row);
        // Cleared at the start of each edit, so that on leaving it tells whether Enter was pressed
        // during this one.
        m_bEnterKey = false;
        return;
    }
    const QString newText = sp->GetText(Col, Row);
    if (ChangeMade && Col == PNorm && sp->GetText(PCode, Row) != QLatin1String("000000") && LineEntry::SizeNoticeOn() &&
        !LineEntry::SizeEditConfirmed(modMain::AppTitle)) {
        restore(Col, Row);
        return;
    }
    // An unchanged cell needs no work, with one exception: Enter in an empty name cell goes on to
    // the product search with an empty text.
    if (!(ChangeMade || (newText.isEmpty() && Col == PName && m_bEnterKey)))
        return;
    if (SelState() > 1) {
        modMsgBox::MsgInfo(kStateRefused);
        restore(Col, Row);
        return;
    }
    // The name column branches off before the entry row check below, because picking a product is
    // how the entry row becomes a stored line.
    if (Col == PName) {
        productLookup(Col, Row, newText);
        return;
    }
    QString text = newText;
    if (Col == Date && !text.isEmpty()) {
        // The call rewrites text into the standard form, so the cell is set again and the same
        // form is stored.
        if (!modDate2::MyFormatDate(text)) {
            restore(Col, Row);
            return;
        }
        sp->SetText(Col, Row, text);
    }
    if (isEntryRow(Row)) {
        modMsgBox::MsgInfo(QStringLiteral("품목을 먼저 입력하세요."));
        sp->SetActiveCell(PName, Row);
        restore(Col, Row);
        return;
    }
    updateStored(Col, Row, text);
}

// Takes the box size from the product and splits the quantity with it. Pack has to be in the grid
// before SplitBoxQty runs, as that reads the cell.
void FrmSlip_ord::fillPack(int Row, const QString& pcode)
{
    if (modMain::UseBoxQty == 0)
        return;
    const QString p = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT packqnt FROM product_m WHERE code = ?"), {pcode});
    m_spList->SetText(Pack, Row, plain(VbVal(p)));
    SplitBoxQty(Row);
}

// Looks up the price for this customer as of the order date. It also goes into RemainPrice, so
// that the remaining amount is worked out at the same price.
void FrmSlip_ord::fillPrice(int Row, const QString& pcode)
{
    const double price = modMain_SQL::GetSlipUnitPrice(pcode, m_hdField[0]->Text(), m_eBusiMode, m_fbCust->CODE(),
                                                       m_cust.grade != 0, true, m_cust.dc, false);
    m_spList->SetText(Price, Row, plain(price));
    m_spList->SetText(RemainPrice, Row, plain(price));
}

// Opens the product search for the typed text and puts the choice into the row. On the entry row
// the choice is stored as a new line and further picked products follow as lines of their own; on
// a stored row the line's product is replaced.
void FrmSlip_ord::productLookup(int Col, int Row, const QString& text)
{
    fpSpread* sp = m_spList;
    const bool entry = isEntryRow(Row);
    // The options travel as one text split by NUL characters, so empty entries count as positions
    // and must stay. Sales mode adds one more entry at the end.
    QString filter = QString() + QChar(0) + m_fbCust->CODE() + QChar(0) + QStringLiteral("1") + QChar(0) +
                     (entry ? QStringLiteral("1") : QStringLiteral("0")) + QChar(0) + QString();
    if (m_eBusiMode == 1)
        filter += QChar(0) + QStringLiteral("1");
    QString code;
    QString rest = modMain_sel::SelProd(text, code, FormRegistry::MainWindow(), 2, true, true, filter);
    if (code.isEmpty()) {
        // The cell holds the keys again, with its old text.
        restore(Col, Row);
        sp->SetActiveCell(Col, Row);
        return;
    }
    // FirstPicked returns the fields of the first product and leaves the other picked ones in
    // more, which only the entry row goes on to use.
    QString more;
    const QStringList f = LineEntry::FirstPicked(rest, more);
    sp->SetText(PCode, Row, code);
    if (code != QLatin1String("000000")) {
        sp->SetText(BCode, Row, f.value(2));
        sp->SetText(Code2, Row, f.value(6));
    }
    sp->SetText(PName, Row, f.value(0));
    sp->SetText(PNorm, Row, f.value(1));
    LineEntry::PickedUnitQnt(sp, Row, Unit, Qnt, f, entry);
    fillPack(Row, code);
    fillPrice(Row, code);
    if (entry) {
        const QString oldName = m_sOldCellText;
        saveNewLine(Row, oldName);
        int r = Row;
        QString name;
        // Each further product goes to the entry row that the previous save added. If one cannot
        // be stored, its row gets the old name back and the products after it are dropped; the
        // lines already stored remain.
        while (AddNextPickedLine(more, r, name)) {
            int seq = -1;
            if (!InsertDetail(r, seq)) {
                sp->SetText(PName, r, oldName);
                break;
            }
            sp->SetText(Seq, r, QString::number(seq));
            sp->SetText(Parent, r, QString::number(seq));
            AddEntryRow();
            modSpread60::ShowLastRow(sp);
        }
        return;
    }
    updateStored(Col, Row, f.value(0));
}

// Stores the entry row and then opens a new one. After a failure no row is added, so this one
// remains the entry row and can be tried again.
void FrmSlip_ord::saveNewLine(int Row, const QString& oldName)
{
    int seq = -1;
    if (!InsertDetail(Row, seq)) {
        m_spList->SetText(PName, Row, oldName);
        m_spList->setFocus();
        return;
    }
    // Seq and Parent get the same number, which marks the line as its own parent, just as
    // DispDetail reads it.
    m_spList->SetText(Seq, Row, QString::number(seq));
    m_spList->SetText(Parent, Row, QString::number(seq));
    AddEntryRow();
    modSpread60::ShowLastRow(m_spList);
}

bool FrmSlip_ord::AddNextPickedLine(QString& sRest, int& nRow, QString& sName)
{
    QStringList f;
    // The record lands on the entry row below the line just stored.
    if (!LineEntry::PutNextPicked(m_spList, sRest, nRow, {PCode, PName, PNorm, Unit, Qnt, BCode, Code2}, [this] { AddEntryRow(); }, f))
        return false;
    // In these records the code is field 0 and the name field 1, unlike the first picked product,
    // whose fields start with the name.
    fillPack(nRow, f.value(0));
    fillPrice(nRow, f.value(0));
    sName = f.value(1);
    return true;
}

// Stores one grid row as an order line. The header is sent along with every line because the first
// one has to create the order. On failure nSeq stays -1, which UpdateDetail refuses as a sequence
// number.
bool FrmSlip_ord::InsertDetail(int nRow, int& nSeq)
{
    nSeq = -1;
    fpSpread* sp = m_spList;
    OrderHeader h;
    h.part = m_eBusiMode;
    h.route = m_cboField0->currentIndex();
    h.ordstate = SelState();
    h.ccode = m_fbCust->CODE();
    h.orddate = m_hdField[0]->Text();
    h.deldate = m_hdField[1]->Text();
    h.extradate = m_hdField[2]->Text();
    h.bigo = m_htField[5]->Text();
    h.gcode = int(VbVal(m_fbConst->CODE()));
    OrderLine l;
    l.pcode = sp->GetText(PCode, nRow);
    l.pname = sp->GetText(PName, nRow);
    l.pnorm = sp->GetText(PNorm, nRow);
    l.ordqnt = VbVal(sp->GetText(Qnt, nRow));
    l.price = VbVal(sp->GetText(Price, nRow));
    l.bigo = sp->GetText(Bigo, nRow);
    l.dealdate = sp->GetText(Date, nRow);
    // Passed by reference: it goes in as 0 for a new order and comes back as the number given to
    // it, which is then put on screen below.
    long ordno = OrdNo();
    int seq = 0;
    QString rowNo;
    if (!OrderBook::InsertDetail(ordno, h, l, seq, nullptr, &rowNo))
        return false;
    nSeq = seq;
    // The tag identifies the stored record. Later edits and deletes send it along to make sure the
    // line is still the one shown.
    sp->SetCellTag(Seq, nRow, rowNo);
    if (OrdNo() != ordno)
        setOrdNo(ordno);
    // Nothing has been delivered on a new line, so the remainder equals the ordered quantity.
    sp->SetText(Remain, nRow, plain(l.ordqnt));
    if (modMain::OrderQtyToStock[0] || modMain::OrderQtyToStock[1])
        modMain_SQL_Trans::AlertStock(l.pcode, modMain::CurSiteCode, 0, false);
    return true;
}

// Writes an edit of a stored line. A change in Box or Piece is first turned into a change of Qnt,
// so the database sees just the quantity.
void FrmSlip_ord::updateStored(int Col, int Row, QString newText)
{
    fpSpread* sp = m_spList;
    QString oldText = m_sOldCellText;
    int col = Col;
    if (Col == Box || Col == Piece) {
        const double pack = VbVal(sp->GetText(Pack, Row));
        if (pack <= 0 && Col == Box) {
            modMsgBox::MsgInfo(QStringLiteral("내품수량이 관리되지 않는 품목입니다.\r\n상품관리창에서 내품수량을 입력 후, 주문창을 다시 여세요."));
            restore(Col, Row);
            return;
        }
        const double oldQ = VbVal(sp->GetText(Qnt, Row));
        double newQ;
        if (pack <= 0) {
            newQ = VbVal(sp->GetText(Piece, Row));
        } else {
            long long boxes = (long long)whole(VbVal(sp->GetText(Box, Row)));
            long long units = (long long)whole(VbVal(sp->GetText(Piece, Row)));
            const long long wp = (long long)whole(pack);
            // Pieces that fill whole boxes are carried over. With 12 to a box, 1 box and 30 pieces
            // become 3 boxes and 6 pieces, 42 in all. Comparing without the sign lets negative
            // pieces carry in the same way.
            if (wp > 0 && std::llabs(units) >= wp) {
                boxes += units / wp;
                units = units % wp;
                sp->SetText(Box, Row, QString::number(boxes));
                sp->SetText(Piece, Row, QString::number(units));
            }
            newQ = double(boxes) * pack + double(units);
        }
        if (newQ == oldQ)
            return;
        sp->SetText(Qnt, Row, plain(newQ));
        // From here on the edit counts as one of Qnt, with old and new quantity in place of the
        // Box or Piece text.
        oldText = plain(oldQ);
        newText = plain(newQ);
        col = Qnt;
    }
    if (col == Qnt)
        SplitBoxQty(Row);
    const int seq = GetRowSeq(Row);
    if (!UpdateDetail(OrdNo(), seq, col, newText, Row, oldText)) {
        // For Box or Piece, putting back the one cell would not be enough, as Qnt and the other
        // part may have changed too. The old quantity is restored and split again.
        if (Col == Box || Col == Piece) {
            sp->SetText(Qnt, Row, oldText);
            SplitBoxQty(Row);
        } else {
            restore(Col, Row);
        }
        return;
    }
    ShowTotal();
    if (col == Price && sp->GetText(PCode, Row) != QLatin1String("000000"))
        LineEntry::PriceTyped(VbVal(newText), sp->GetText(PCode, Row), m_hdField[0]->Text(), m_fbCust->CODE(), m_eBusiMode);
}

// Writes one changed cell of a stored line and then brings the dependent cells in its group up to
// date. It returns false when nothing was written, and the caller puts the old value back.
bool FrmSlip_ord::UpdateDetail(long nBillNo, int nBillSEQ, int Col, const QString& vNewValue, int Row, const QString& sOldValue)
{
    if (nBillSEQ == -1 || nBillSEQ == 0) {
        modMsgBox::MsgWarn(QStringLiteral("내역순번 정의 오류입니다."));
        return false;
    }
    fpSpread* sp = m_spList;
    using W = OrderBook::LineWrite;
    const bool alert = modMain::OrderQtyToStock[0] || modMain::OrderQtyToStock[1];
    // The line as the row showed it before this edit: a parent shows what
    // was ordered, a child what it processed. A purge or another
    // workstation's delete may have handed its number to another line.
    const bool child = sp->GetText(Level, Row) != QLatin1String("+");
    ShownRow shown;
    shown.Row(sp->GetCellTag(Seq, Row));
    // By now productLookup has put the new code into the row, so a product change is checked
    // against the old name. For other columns the code cell still holds the stored value.
    if (Col == PName)
        shown.Text("pname", sOldValue);
    else
        shown.Text("pcode", sp->GetText(PCode, Row));
    // When the quantity itself is edited, the cell already shows the new one, so the old text is
    // the value to compare.
    shown.Number(child ? "delqnt" : "ordqnt", VbVal(Col == Qnt ? sOldValue : sp->GetText(Qnt, Row)));
    switch (Col) {
    case PName: {
        if (OrderBook::UpdateProduct(nBillNo, nBillSEQ, sp->GetText(PCode, Row), vNewValue, sp->GetText(PNorm, Row),
                                     VbVal(sp->GetText(Price, Row)), &shown) != W::Done)
            return false;
        const QString g = sp->GetText(No, Row);
        // Deliveries show the same product as their parent, so the product cells are copied down
        // to the rows with the same No. The entry row is left out.
        for (int r = Row + 1; r < sp->MaxRows() && sp->GetText(No, r) == g; ++r)
            for (int c = PCode; c <= PNorm; ++c)
                sp->SetText(c, r, sp->GetText(c, Row));
        if (alert)
            modMain_SQL_Trans::AlertStock(sp->GetText(PCode, Row), modMain::CurSiteCode, 0, false);
        return true;
    }
    case PNorm: {
        // A new size can turn the line into another product with the same name. If one is found
        // its code is saved with the size; 000000 means no match, and the line keeps its code.
        const QString code = modMain_SQL::GetPCodeByName(sp->GetText(PName, Row), vNewValue);
        const bool match = code != QLatin1String("000000");
        if (OrderBook::UpdateColumn(nBillNo, nBillSEQ, QStringLiteral("pnorm"), vNewValue, match ? code : QString(), &shown) !=
            W::Done)
            return false;
        if (match)
            sp->SetText(PCode, Row, code);
        return true;
    }
    case Qnt: {
        const bool parent = sp->GetText(Level, Row) == QLatin1String("+");
        const double oldQ = VbVal(sOldValue), newQ = VbVal(vNewValue);
        int parentRow = Row;
        int parentState = 0;
        if (parent) {
            if (OrderBook::UpdateColumn(nBillNo, nBillSEQ, QStringLiteral("ordqnt"), vNewValue, {}, &shown) != W::Done)
                return false;
        } else {
            // Walks up to the nearest row marked "+", the parent of this delivery, whose number is
            // needed for the update.
            while (parentRow > 1 && sp->GetText(Level, parentRow) != QLatin1String("+"))
                --parentRow;
            if (OrderBook::UpdateChildQnt(nBillNo, nBillSEQ, GetRowSeq(parentRow), newQ, &parentState, &shown) != W::Done)
                return false;
        }
        // d is the amount by which the remainder drops. A parent raised from 10 to 12 gives -2, so
        // a remainder of 6 becomes 8; a delivery raised from 4 to 5 gives 1, so 6 becomes 5.
        // Rounding to 6 places removes floating point residue.
        const double d = modMath::RoundNum(parent ? oldQ - newQ : newQ - oldQ, 6);
        const QString g = sp->GetText(No, Row);
        int last = Row;
        // Starts at the edited row, because the remainder runs downward: deliveries above are not
        // affected. Empty cells stay empty.
        for (int r = Row; r < sp->MaxRows() && sp->GetText(No, r) == g; ++r) {
            last = r;
            if (!sp->GetText(Remain, r).isEmpty())
                sp->SetText(Remain, r, plain(modMath::RoundNum(VbVal(sp->GetText(Remain, r)) - d, 6)));
        }
        Q_UNUSED(last);
        if (!parent && int(VbVal(sp->GetText(DelType, parentRow))) != parentState)
            ShowLineState(parentRow, parentState, QStringLiteral("0"), false);
        if (alert)
            modMain_SQL_Trans::AlertStock(sp->GetText(PCode, Row), modMain::CurSiteCode, 0, false);
        return true;
    }
    case Price:
        return OrderBook::UpdateColumn(nBillNo, nBillSEQ, QStringLiteral("price"), vNewValue, {}, &shown) == W::Done;
    case Date:
        return OrderBook::UpdateColumn(nBillNo, nBillSEQ, QStringLiteral("dealdate"), vNewValue, {}, &shown) == W::Done;
    case Bigo:
        return OrderBook::UpdateColumn(nBillNo, nBillSEQ, QStringLiteral("bigo"), vNewValue, {}, &shown) == W::Done;
    // Columns without a field of their own in the order line count as done, with nothing written.
    default:
        return true;
    }
}

// Notes Enter and Up for the two handlers that run when a cell is left, and deletes the active
// line on F4.
void FrmSlip_ord::spList_KeyDown(int* KeyCode, int Shift)
{
    fpSpread* sp = m_spList;
    if (*KeyCode == VbKeys::Return)
        m_bEnterKey = true;
    // LeaveCell cannot see which key moved the cursor, so the flag tells it that Up was pressed on
    // the entry row.
    if (*KeyCode == VbKeys::Up && isEntryRow(sp->ActiveRow()) && sp->ActiveCol() != Qnt) {
        m_bUpFromEntryRow = true;
        return;
    }
    m_bUpFromEntryRow = false;
    if (*KeyCode != VbKeys::F1 + 3)
        return;
    *KeyCode = 0;
    const int row = sp->ActiveRow();
    const long n = OrdNo();
    const int seq = GetRowSeq(row);
    if (n <= 0 || seq == 0) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 행을 먼저 선택하세요."));
        sp->setFocus();
        return;
    }
    if (SelState() >= 2) {
        modMsgBox::MsgInfo(QStringLiteral("이미 접수과정을 거친 자료는 삭제를 할 수 없습니다."));
        return;
    }
    const QString g = sp->GetText(No, row);
    // True for a parent with at least one delivery row below it. The question then warns that the
    // deliveries go as well, and DeleteLine is told to remove them.
    const bool withChildren = row < sp->MaxRows() && sp->GetText(No, row + 1) == g &&
                              (row == 1 || sp->GetText(No, row - 1) != g) && sp->GetText(Level, row) == QLatin1String("+");
    sp->SetOperationMode(2);
    const QString q = withChildren ? QStringLiteral("선택된 내역을 삭제하시겠습니까?\r\n해당 하위 처리내역이 모두 삭제됩니다.")
                                   : QStringLiteral("선택된 내역을 삭제하시겠습니까?");
    const int ans = modMsgBox::MsgYesNo(q, QStringLiteral("주문내역 삭제"), false);
    // The grid returns to its normal mode before the answer is looked at, so a "no" does not leave
    // it in the other mode.
    sp->SetOperationMode(0);
    if (ans != modMsgBox::AnsYes)
        return;
    const bool child = sp->GetText(Level, row) != QLatin1String("+");
    int parentRow = row;
    while (child && parentRow > 1 && sp->GetText(Level, parentRow) != QLatin1String("+"))
        --parentRow;
    const int parentSeq = child ? GetRowSeq(parentRow) : 0;
    // The line as the row shows it: a parent shows what was ordered, a
    // child what it processed.
    ShownRow shown;
    shown.Row(sp->GetCellTag(Seq, row))
        .Text("pcode", sp->GetText(PCode, row))
        .Number(child ? "delqnt" : "ordqnt", VbVal(sp->GetText(Qnt, row)));
    if (OrderBook::DeleteLine(n, seq, withChildren, parentSeq, &shown) != OrderBook::DeleteResult::Done) {
        sp->setFocus();
        return;
    }
    if (withChildren) {
        int r = row;
        // The rows below move up after each delete, so r stays where it is until the group number
        // changes or the entry row is reached.
        while (r < sp->MaxRows() && sp->GetText(No, r) == g) {
            int del = r;
            modSpread60::DeleteSpreadRow(sp, del, false, true);
        }
        modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."));
    } else {
        // Read before the row is deleted, since afterwards this index holds the next line.
        const double q9 = VbVal(sp->GetText(Qnt, row));
        if (child && int(VbVal(sp->GetText(DelType, parentRow))) != 0)
            ShowLineState(parentRow, 0, QStringLiteral("0"), false);
        int del = row;
        modSpread60::DeleteSpreadRow(sp, del, false, true);
        modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."));
        // A deleted delivery gives its quantity back to the rows after it. With 10 ordered and
        // deliveries of 4 and 3 the remainders are 6 and 3; once the 4 is deleted, the other row
        // shows 7.
        if (q9 != 0 && child) {
            for (int r = row; r < sp->MaxRows() && sp->GetText(No, r) == g; ++r)
                if (!sp->GetText(Remain, r).isEmpty())
                    sp->SetText(Remain, r, plain(VbVal(sp->GetText(Remain, r)) + q9));
            // A parent that was closed had an empty remainder. It is open again now, so the
            // ordered quantity is filled in.
            if (sp->GetText(Remain, parentRow).isEmpty() && int(VbVal(sp->GetText(DelType, parentRow))) == 0)
                sp->SetText(Remain, parentRow, sp->GetText(Qnt, parentRow));
        }
    }
    ShowTotal();
}

// Steers the cursor. Where the normal next cell is not wanted, the move is cancelled and another
// cell is made active instead.
void FrmSlip_ord::spList_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool* Cancel)
{
    fpSpread* sp = m_spList;
    if (NewRow > 0 && NewRow != Row) {
        // An entry row without a product accepts the cursor in the name cell alone, because
        // EditMode refuses the other columns there.
        if (isEntryRow(NewRow) && NewCol != PName && sp->GetText(PName, NewRow).isEmpty()) {
            *Cancel = true;
            sp->SetActiveCell(PName, NewRow);
            return;
        }
        if (isEntryRow(Row) && NewRow == Row - 1 && m_bUpFromEntryRow) {
            m_bUpFromEntryRow = false;
            *Cancel = true;
            sp->SetActiveCell(Qnt, NewRow);
            return;
        }
    }
    // Enter's moves within the last line (a click elsewhere is the clerk's own).
    if (!m_bEnterKey || Row != sp->MaxRows() - 1 || NewRow != Row)
        return;
    // On the last stored line Enter goes from the name to the quantity, or to Box or Piece when
    // boxes are in use. From quantity or price it goes on to the entry row once the line has an
    // amount. With an amount still at 0 it skips the State button and stops at Price.
    const int entry = sp->MaxRows();
    int target = 0, targetRow = Row;
    if (Col == PName) {
        target = Qnt;
        if (modMain::UseBoxQty == 1)
            target = VbVal(sp->GetText(Pack, Row)) > 1 ? Box : Piece;
    } else if (Col == Qnt || Col == Price) {
        if (VbVal(sp->GetText(Amount, Row)) != 0) {
            target = PName;
            targetRow = entry;
        } else if (NewCol == State) {
            target = Price;
        }
    } else if (Col == Bigo) {
        target = PName;
        targetRow = entry;
    }
    if (target) {
        *Cancel = true;
        // Cleared before the cursor is moved, so that one press of Enter leads to one jump.
        m_bEnterKey = false;
        sp->SetActiveCell(target, targetRow);
    }
}

// --------------------------------------------------------------- delivery

void FrmSlip_ord::spList_ButtonClicked(int Col, int Row, int)
{
    // Opens the delivery dialog for a line. The line must be stored and the delivery date in the
    // header must not lie in a closed month.
    if (Col != State)
        return;
    if (isEntryRow(Row)) {
        modMsgBox::MsgInfo(QStringLiteral("자료입력후 클릭해 주세요."));
        return;
    }
    if (OrderDelivery::InClosedMonth(m_hdField[1]->Text())) {
        OrderDelivery::ShowClosedMonth();
        return;
    }
    const long n = OrdNo();
    if (n <= 0)
        return;
    const int seq = GetRowSeq(Row);
    auto* dlg = new FrmSlip_ordsub;
    dlg->Load();
    dlg->DispRec(n, seq, int(VbVal(m_fbConst->CODE())));
    dlg->SetBusiMode(m_eBusiMode);
    m_spList->SetOperationMode(2);
    dlg->ShowModal(this);
    m_spList->SetOperationMode(0);
    // The results are copied out before the dialog is unloaded. An empty Result means there is
    // nothing to redraw.
    const QString result = dlg->Result;
    const int sub = dlg->m_nNewSubCode;
    const double q = dlg->m_fDelQnt;
    dlg->Unload();
    if (!result.isEmpty())
        redrawAfterDelivery(Row, result, sub, q);
    m_spList->setFocus();
}

// Updates the grid after a delivery without loading the order again. A newSub other than 0 is the
// number of a new delivery row to insert under the line; with 0 the parent itself changed state.
void FrmSlip_ord::redrawAfterDelivery(int Row, const QString& result, int newSub, double delQnt)
{
    fpSpread* sp = m_spList;
    // The text has fixed positions: ten characters of date, one skipped, one digit of state, one
    // skipped, then the remainder. "2024-05-02 2 6" gives the date, state 2 and a remainder of 6.
    const QString date = result.left(10);
    const int code = result.mid(11, 1).toInt();
    const QString remain = result.mid(13);
    if (newSub != 0) {
        const QString g = sp->GetText(No, Row);
        int after = Row;
        // Finds the last row of the group, so the new delivery goes below the earlier ones and the
        // remainders keep running downward.
        while (after + 1 < sp->MaxRows() && sp->GetText(No, after + 1) == g)
            ++after;
        const int nr = after + 1;
        // Inserting keeps the row count (the last row falls off): grow first.
        sp->SetMaxRows(sp->MaxRows() + 1);
        sp->InsertRows(nr, 1);
        sp->SetText(Seq, nr, QString::number(newSub));
        sp->SetText(Parent, nr, QString::number(GetRowSeq(Row)));
        for (int c : {No, PCode, Code2, BCode, PName, PNorm, Unit, RemainPrice, Pack})
            sp->SetText(c, nr, sp->GetText(c, Row));
        sp->SetText(Level, nr, QString());
        sp->SetText(Qnt, nr, plain(delQnt));
        SplitBoxQty(nr);
        // Left empty so that the delivery adds nothing to the order total, as in DispDetail.
        sp->SetText(Price, nr, QString());
        sp->SetFormula(Amount, nr, QStringLiteral("RC9*RC12"));
        sp->SetFormula(RemainAmt, nr, QStringLiteral("RC16*RC18"));
        for (int c : {Price, PName, PNorm, State}) {
            sp->SetCol(c);
            sp->SetRow(nr);
            sp->SetLock(true);
            sp->SetBackColor(modSpread60::GetLockColor());
        }
        ShowLineState(nr, code, QStringLiteral("0"), true);
        // Counts on from the row above, or from its quantity if it shows no remainder. With 10
        // ordered, a delivery of 4 leaves 6, and a later one of 3 starts from that 6 and leaves 3.
        const QString above = sp->GetText(Remain, nr - 1).isEmpty() ? sp->GetText(Qnt, nr - 1) : sp->GetText(Remain, nr - 1);
        const double left = modMath::RoundNum(VbVal(above) - delQnt, 6);
        sp->SetText(Remain, nr, plain(left));
        sp->SetText(Date, nr, date);
        // While something is left the parent stays open, or goes back to open; at zero or below it
        // is shown in state 1.
        if (left > 0) {
            if (sp->GetText(State, Row) != QStringLiteral("주문"))
                ShowLineState(Row, 0, QStringLiteral("0"), false);
        } else {
            ShowLineState(Row, 1, QStringLiteral("0"), false);
        }
    } else {
        ShowLineState(Row, code, remain, false);
        sp->SetText(Date, Row, date);
        sp->SetText(Remain, Row, QString());
    }
    ShowTotal();
}

// Delivers in full, with one date for all, the lines that are still untouched. Lines that already
// have a delivery row are passed over.
void FrmSlip_ord::btnBatchSale_Click()
{
    fpSpread* sp = m_spList;
    const int last = sp->MaxRows() - 1;
    // A line counts as open when it is a parent in state 0 and the next row is not its child. A
    // line with seq 3 followed by a row whose Parent is 3 is therefore left out. The entry row's
    // empty Parent reads as 0.
    auto open = [&](int r) {
        if (sp->GetText(Level, r) != QLatin1String("+") || int(VbVal(sp->GetText(DelType, r))) != 0)
            return false;
        const int nextParent = int(VbVal(sp->GetText(Parent, r + 1)));
        return nextParent == 0 || nextParent != GetRowSeq(r) || r + 1 > last;
    };
    int start = 0;
    for (int r = 1; r <= last && !start; ++r)
        if (open(r))
            start = r;
    if (!start) {
        modMsgBox::MsgInfo(QStringLiteral("주문내역중 미납인 자료가 없습니다."));
        return;
    }
    auto* dlg = new FrmSlip_ordsub2;
    dlg->Load();
    dlg->ShowModal(this);
    const bool ok = dlg->m_bOk;
    const QString date = dlg->m_sDate;
    const int scode = dlg->m_iSCode;
    dlg->Unload();
    if (!ok)
        return;
    // The month is checked for the date chosen in the dialog, as this is the date passed on for
    // the deliveries, not the one in the header.
    if (OrderDelivery::InClosedMonth(date)) {
        OrderDelivery::ShowClosedMonth();
        return;
    }
    // The bar covers the rows from the first open line to the last, and the loop advances it for
    // skipped rows too, so the steps match this count.
    FrmProgress::SetFormMode(QStringLiteral("일괄완납 처리중..."), last - start + 1);
    for (int r = start; r <= last; ++r) {
        if (open(r)) {
            OrderDelivery::BatchLine l;
            l.row = r;
            l.seq = GetRowSeq(r);
            l.pcode = sp->GetText(PCode, r);
            l.pname = sp->GetText(PName, r);
            l.pnorm = sp->GetText(PNorm, r);
            l.bigo = sp->GetText(Bigo, r);
            l.qnt = VbVal(sp->GetText(Qnt, r));
            l.price = VbVal(sp->GetText(Price, r));
            l.amount = VbVal(sp->GetText(Amount, r));
            const auto o = OrderDelivery::DeliverWhole(OrdNo(), m_eBusiMode, m_fbCust->CODE(), int(VbVal(m_fbConst->CODE())), l,
                                                       date, scode);
            // Stop ends the run, but lines delivered before it stay delivered and are already
            // shown so. Other results carry on with the next row, and Done is the one that changes
            // the state on screen.
            if (o == OrderDelivery::BatchOutcome::Stop)
                break;
            if (o == OrderDelivery::BatchOutcome::Done)
                ShowLineState(r, 1, QStringLiteral("0"), false);
        }
        FrmProgress::ProgInc();
    }
    FrmProgress::Unload();
}
