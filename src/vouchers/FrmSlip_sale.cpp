// FrmSlip_sale: the frame of the voucher window: layout, load, opening,
// function keys, day or month, calendar, customer panel and totals, the
// lookups of the top band, resize and unload.
#include "vouchers/FrmSlip_sale.h"
#include "vouchers/LineEntry.h"
#include "core/db/CommonOptions.h"
#include "core/util/Clock.h"
#include "vouchers/FrmSlip_buyadd.h"
#include "vouchers/FrmSlip_sale_copy.h"
#include "core/db/modDBMS_comn.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/SqlValue.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "core/util/modMath.h"
#include "ui/grid/FigureFit.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/PurgeNote.h"
#include "ui/grid/SSPanel.h"
#include "ui/grid/Twips.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modMy_Function.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
// This text is also a marker: fbCust_AfterFind puts it into the product box when there is no
// customer, and eventFilter empties the box on focus only while it holds exactly this text.
const QString kCustFirst = QStringLiteral("거래처를 먼저 입력하세요.");
const QString kCrLf = QStringLiteral("\r\n");

QFrame* band(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QLabel* title(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    return l;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a dialog Qt lets Enter press an auto-default button. Here Enter belongs to the find
    // boxes and the grid, so that is switched off.
    b->setAutoDefault(false);
    return b;
}

// Keys and sections are read as UTF-8 because many of them are Korean words; a Latin-1 conversion
// would look up other names.
QString ws(const char* key, const char* def, const char* section = "Config")
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QString::fromUtf8(section), QString::fromUtf8(key),
                                  QString::fromUtf8(def));
}

// Numbers are stored as text; VbVal reads them and the cast drops a fraction. Callers that use the
// result as an index still have to check its range.
int wsInt(const char* key, const char* def, const char* section = "Config") { return int(VbVal(ws(key, def, section))); }

int optInt(const CommonOptions::Option& o) { return int(CommonOptions::Number(o)); }
}

// SpreadSlipGrid wraps *m_spList and m_slip works on *m_grid, so the three must come to life in
// that order. C++ initialises members in the order of their declaration, not of this list; a
// reordering in the class would hand out a pointer that is not set yet.
FrmSlip_sale::FrmSlip_sale(QWidget* parent)
    : TaskForm(QStringLiteral("FrmSlip_sale"), Kind::Task, parent), m_spList(new fpSpread(this)),
      m_grid(std::make_unique<SpreadSlipGrid>(*m_spList)), m_slip(*m_grid, this)
{
    SetCaption(QStringLiteral("매출 등록"));
    buildLayout();
    wire();
    LineEntry::FocusGoesOn(this, m_fbCust->txtName());
    // Until this is set, eventFilter passes events straight on, because it compares the sender
    // with controls that buildLayout creates and would go through null pointers such as m_fbCust.
    m_built = true;
}

FrmSlip_sale::~FrmSlip_sale() = default;

// ---------------------------------------------------------------- layout

void FrmSlip_sale::buildLayout()
{
    // Creates every control before wire() connects any of them. The object names matter beyond
    // looks: other windows find boxes such as "fbCust" by name with findChild, and the style sheet
    // of fraProduct addresses it the same way.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);

    // Top band: month and customer, panels and boxes, commands, totals.
    m_pnlTop = band(this, "pnlTop");
    auto* top = new QHBoxLayout(m_pnlTop);
    top->setContentsMargins(2, 2, 2, 2);
    auto* left = new QVBoxLayout;
    auto* sub0 = new QHBoxLayout;
    m_btnRefresh = button(QStringLiteral("↻"), "btnRefresh", m_pnlTop);
    m_cmdMoveMon[0] = button(QStringLiteral("◀"), "cmdMoveMon_0", m_pnlTop);
    m_cmdMoveMon[1] = button(QStringLiteral("▶"), "cmdMoveMon_1", m_pnlTop);
    m_btnDate = button(QString(), "btnDate", m_pnlTop);
    m_cmdMoveMon[0]->setToolTip(QStringLiteral("단축키: F2"));
    m_cmdMoveMon[1]->setToolTip(QStringLiteral("단축키: Ctrl + F2"));
    m_btnDate->setToolTip(QStringLiteral("단축키: Shift + F2"));
    m_fbCust = new ucFindBox(m_pnlTop);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    m_fbCust->SetbAddNew(true);
    m_fbCust->setMinimumWidth(220);
    m_btnCustEdit = button(QStringLiteral("&E"), "btnCustEdit", m_pnlTop);
    m_btnQuery2 = button(QStringLiteral("…"), "btnQuery2", m_pnlTop);
    for (QWidget* w : {static_cast<QWidget*>(m_btnRefresh), static_cast<QWidget*>(m_cmdMoveMon[0])})
        sub0->addWidget(w);
    sub0->addWidget(m_btnDate);
    sub0->addWidget(m_cmdMoveMon[1]);
    sub0->addWidget(title(QStringLiteral("작업년월"), m_pnlTop));
    sub0->addWidget(title(QStringLiteral("거래처"), m_pnlTop));
    sub0->addWidget(m_fbCust, 1);
    sub0->addWidget(m_btnCustEdit);
    sub0->addWidget(m_btnQuery2);
    left->addLayout(sub0);

    auto* sub1 = new QGridLayout;
    m_btnSMS = button(QStringLiteral("문자"), "btnSMS", m_pnlTop);
    m_btnTel = button(QStringLiteral("전화"), "btnTel", m_pnlTop);
    m_optListDay[0] = new QRadioButton(QStringLiteral("하루"), m_pnlTop);
    m_optListDay[1] = new QRadioButton(QStringLiteral("월"), m_pnlTop);
    m_optListDay[0]->setObjectName(QStringLiteral("optListDay_0"));
    m_optListDay[1]->setObjectName(QStringLiteral("optListDay_1"));
    // The thirteen info boxes are filled by index in DispCustInfo. 0 to 3 stand in the band beside
    // their titles, 4 to 7 move to the hidden panel further down, and 8 to 12 go under the totals.
    // A changed index has to be changed in all of these places.
    for (int i = 0; i < 13; ++i) {
        m_pnlInfo[i] = new SSPanel(QString(), m_pnlTop);
        m_pnlInfo[i]->setObjectName(QStringLiteral("pnlInfo_%1").arg(i));
        m_pnlInfo[i]->SetBevelOuter(1);
        m_pnlInfo[i]->SetLeastWidth(60);
    }
    // An address of any length keeps its box: it would widen the band past
    // the screen. The tax mode ("별도") is as wide as its word.
    m_pnlInfo[11]->setMinimumWidth(60);
    m_pnlInfo[3]->SetLeastWidth(0);
    m_txtPrice = new QLineEdit(m_pnlTop);
    m_txtPrice->setObjectName(QStringLiteral("txtInput_2"));
    m_txtPrice->setReadOnly(true);
    m_txtDC = new QLineEdit(m_pnlTop);
    m_txtDC->setObjectName(QStringLiteral("txtInput_5"));
    m_txtDC->setReadOnly(true);
    m_hcmbSHouse = new HCCombo(m_pnlTop);
    m_hcmbSHouse->setObjectName(QStringLiteral("hcmbSHouse"));
    m_fbUser = new ucFindBox(m_pnlTop);
    m_fbUser->setObjectName(QStringLiteral("fbUser"));
    m_fbUser->SetFindType(2);
    m_btnBlockMode = new QToolButton(m_pnlTop);
    m_btnBlockMode->setObjectName(QStringLiteral("btnBlockMode"));
    m_btnBlockMode->setText(QStringLiteral("블럭"));
    m_btnBlockMode->setCheckable(true);
    m_btnBlockMode->setToolTip(QStringLiteral("그리드에서 블럭설정 모드로 전환"));
    // Three rows in the height the totals beside them take: the telephone
    // numbers and the staff name get their room on a screen 1,024 wide.
    sub1->setHorizontalSpacing(4);
    sub1->setVerticalSpacing(2);
    sub1->addWidget(m_btnSMS, 0, 0);
    sub1->addWidget(m_btnTel, 1, 0);
    sub1->addWidget(m_optListDay[0], 0, 1);
    sub1->addWidget(m_optListDay[1], 1, 1);
    sub1->addWidget(m_btnBlockMode, 2, 0, 1, 2, Qt::AlignLeft);
    sub1->addWidget(title(QStringLiteral("성 명"), m_pnlTop), 0, 2);
    sub1->addWidget(m_pnlInfo[0], 0, 3, 1, 2);
    sub1->addWidget(title(QStringLiteral("☏전화"), m_pnlTop), 1, 2);
    sub1->addWidget(m_pnlInfo[1], 1, 3);
    sub1->addWidget(m_pnlInfo[2], 1, 4);
    sub1->addWidget(title(QStringLiteral("세 액"), m_pnlTop), 0, 5);
    sub1->addWidget(m_pnlInfo[3], 0, 6);
    sub1->addWidget(title(QStringLiteral("적용단가"), m_pnlTop), 0, 7);
    sub1->addWidget(m_txtPrice, 0, 8);
    sub1->addWidget(title(QStringLiteral("할인율"), m_pnlTop), 1, 7);
    sub1->addWidget(m_txtDC, 1, 8);
    sub1->addWidget(title(QStringLiteral("창    고"), m_pnlTop), 2, 2);
    sub1->addWidget(m_hcmbSHouse, 2, 3);
    sub1->addWidget(title(QStringLiteral("주담당자"), m_pnlTop), 2, 4, Qt::AlignRight | Qt::AlignVCenter);
    sub1->addWidget(m_fbUser, 2, 5, 1, 4);
    for (int c : {3, 4, 8})
        sub1->setColumnStretch(c, 1);
    left->addLayout(sub1);

    auto* sub2 = new QHBoxLayout;
    m_btnTax = button(QStringLiteral("계산서 F11"), "btnTax", m_pnlTop);
    m_btnPrnSale = button(QStringLiteral("명세서 F10"), "btnPrnSale", m_pnlTop);
    m_btnOrder = button(QStringLiteral("주문 &R"), "btnOrder", m_pnlTop);
    m_btnExcel = button(QStringLiteral("엑셀 F8"), "btnExcel", m_pnlTop);
    m_btnClose = button(QStringLiteral("닫기 &C"), "btnClose", m_pnlTop);
    m_btnDelete = button(QStringLiteral("삭제 F4"), "btnDelete", m_pnlTop);
    m_btnPay = button(QStringLiteral("입금 F5  "), "btnPay", m_pnlTop);
    m_btnMemo = button(QStringLiteral("메모 &M"), "btnMemo", m_pnlTop);
    for (QPushButton* b : {m_btnTax, m_btnPrnSale, m_btnOrder, m_btnExcel, m_btnClose, m_btnDelete, m_btnPay, m_btnMemo})
        sub2->addWidget(b);
    left->addLayout(sub2);
    top->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    m_spSum = new fpSpread(m_pnlTop);
    m_spSum->setObjectName(QStringLiteral("spSum"));
    m_spSum->SetMaxCols(7);
    m_spSum->SetMaxRows(3);
    m_spSum->setMinimumSize(420, 96);
    right->addWidget(m_spSum);
    m_lblSumPurged = PurgeNote::NewLabel(m_pnlTop);
    m_lblSumPurged->setObjectName(QStringLiteral("lblSumPurged"));
    right->addWidget(m_lblSumPurged);
    auto* recv = new QGridLayout;
    static const char* recvTitles[] = {"수취인명정보", "", "", "주소", "지역/그룹"};
    // Each entry takes a title column and a box column, three entries to a row: box 11 gives (3 /
    // 3, 0), so row 1, columns 0 and 1; box 12 lands in row 1, columns 2 and 3. The two empty
    // titles leave their column blank.
    for (int i = 8; i <= 12; ++i) {
        const QString t = QString::fromUtf8(recvTitles[i - 8]);
        if (!t.isEmpty())
            recv->addWidget(title(t, m_pnlTop), (i - 8) / 3, ((i - 8) % 3) * 2);
        recv->addWidget(m_pnlInfo[i], (i - 8) / 3, ((i - 8) % 3) * 2 + 1);
    }
    right->addLayout(recv);
    top->addLayout(right, 2);
    root->addWidget(m_pnlTop);

    // Search band.
    m_pnlTop1 = band(this, "pnlTop1");
    auto* search = new QHBoxLayout(m_pnlTop1);
    search->setContentsMargins(2, 1, 2, 1);
    m_cmbBranch = new QComboBox(m_pnlTop1);
    m_cmbBranch->setObjectName(QStringLiteral("cmbBranch"));
    m_cmbFindOP = new QComboBox(m_pnlTop1);
    m_cmbFindOP->setObjectName(QStringLiteral("cmbFindOP"));
    m_cmbFindOP->setToolTip(QStringLiteral("검색연산(Ctrl+F3)"));
    m_cmbFindKey = new HCCombo(m_pnlTop1);
    m_cmbFindKey->setObjectName(QStringLiteral("cmbFindKey"));
    m_cmbFindKey->setToolTip(QStringLiteral("검색구분(Shift+F3)"));
    m_htName = new QLineEdit(m_pnlTop1);
    m_htName->setObjectName(QStringLiteral("htName"));
    m_btnQuery = button(QStringLiteral("조회 &Q"), "btnQuery", m_pnlTop1);
    search->addWidget(title(QStringLiteral("거래구분:"), m_pnlTop1));
    search->addWidget(m_cmbBranch);
    search->addStretch(1);
    search->addWidget(m_cmbFindOP);
    search->addWidget(m_cmbFindKey);
    search->addWidget(title(QStringLiteral("검색(F3):"), m_pnlTop1));
    search->addWidget(m_htName);
    search->addWidget(m_btnQuery);
    root->addWidget(m_pnlTop1);

    // The voucher grid.
    m_pnlList = band(this, "pnlList");
    auto* list = new QVBoxLayout(m_pnlList);
    list->setContentsMargins(1, 1, 1, 1);
    m_spList->setObjectName(QStringLiteral("spList"));
    // The grid was created in the constructor with the window as parent, because m_slip needs it
    // before any band exists; here it moves into its band.
    m_spList->setParent(m_pnlList);
    list->addWidget(m_spList);
    root->addWidget(m_pnlList, 1);

    // Bottom band.
    m_pnlBottom1 = band(this, "pnlBottom1");
    auto* bottom = new QHBoxLayout(m_pnlBottom1);
    bottom->setContentsMargins(2, 1, 2, 1);
    m_cmbSort = new QComboBox(m_pnlBottom1);
    m_cmbSort->setObjectName(QStringLiteral("cmbSort"));
    m_cmbSort->addItems({QStringLiteral("거래번호순"), QStringLiteral("처리시간순")});
    m_btnPriceList = button(QStringLiteral("단가변동"), "btnPriceList", m_pnlBottom1);
    m_cboIME = new QComboBox(m_pnlBottom1);
    m_cboIME->setObjectName(QStringLiteral("cboIME"));
    m_cboIME->addItems({QStringLiteral("한글"), QStringLiteral("영문"), QStringLiteral("유지")});
    m_lblMemo = title(QStringLiteral("비고:"), m_pnlBottom1);
    m_txtMemo = new QLineEdit(m_pnlBottom1);
    m_txtMemo->setObjectName(QStringLiteral("txtMemo"));
    m_pnlJego = band(m_pnlBottom1, "pnlJego");
    auto* jego = new QHBoxLayout(m_pnlJego);
    jego->setContentsMargins(1, 0, 1, 0);
    m_lblJegoTitle = title(QStringLiteral(" 재고:"), m_pnlJego);
    m_lblJego = new QLabel(QStringLiteral("0"), m_pnlJego);
    m_lblJego->setObjectName(QStringLiteral("lblJego"));
    m_lblJego->setMinimumWidth(70);
    m_lblJego->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    jego->addWidget(m_lblJegoTitle);
    jego->addWidget(m_lblJego);
    m_btnCopyData[1] = button(QStringLiteral("사업장입고"), "btnCopyData_1", m_pnlBottom1);
    m_btnMoveDate = button(QStringLiteral("일자변경"), "btnMoveDate", m_pnlBottom1);
    m_btnCopyData[0] = button(QStringLiteral("거래복사"), "btnCopyData_0", m_pnlBottom1);
    m_btnFindDealNo = button(QStringLiteral("거래N&o검색"), "btnFindDealNo", m_pnlBottom1);
    m_btnFindProd = button(QStringLiteral("상품필터"), "btnFindProd", m_pnlBottom1);
    m_btnFindProd->setToolTip(QStringLiteral("특정상품만 걸러줍니다."));
    bottom->addWidget(m_cmbSort);
    bottom->addWidget(m_btnPriceList);
    bottom->addWidget(m_cboIME);
    bottom->addWidget(m_pnlJego);
    bottom->addWidget(m_lblMemo);
    bottom->addWidget(m_txtMemo, 1);
    for (QPushButton* b : {m_btnCopyData[1], m_btnMoveDate, m_btnCopyData[0], m_btnFindDealNo, m_btnFindProd})
        bottom->addWidget(b);
    root->addWidget(m_pnlBottom1);

    // Profit panel.
    m_pnlProfit = band(this, "pnlProfit");
    auto* profit = new QHBoxLayout(m_pnlProfit);
    profit->setContentsMargins(2, 1, 2, 1);
    m_chkRealProfit = new QCheckBox(QStringLiteral("실시간 이익계산"), m_pnlProfit);
    m_chkRealProfit->setObjectName(QStringLiteral("ChkRealTimeProfit"));
    profit->addWidget(m_chkRealProfit);
    m_btnCalcProfit = button(QStringLiteral("이익계산"), "btnCalcProfit", m_pnlProfit);
    m_btnShowProfitList = button(QStringLiteral("이익현황"), "btnShowProfitList", m_pnlProfit);
    m_btnBuyList = button(QStringLiteral("최근매입"), "btnBuyList", m_pnlProfit);
    for (QPushButton* b : {m_btnCalcProfit, m_btnShowProfitList, m_btnBuyList})
        profit->addWidget(b);
    static const char* profitTitles[] = {"상품원가:", "상품이익율:", "전표이익율:"};
    for (int i = 0; i < 3; ++i) {
        profit->addWidget(title(QString::fromUtf8(profitTitles[i]), m_pnlProfit));
        m_lblProfit[i] = new QLabel(QStringLiteral("0"), m_pnlProfit);
        m_lblProfit[i]->setObjectName(QStringLiteral("lblProfit_%1").arg(i));
        m_lblProfit[i]->setMinimumWidth(70);
        profit->addWidget(m_lblProfit[i]);
    }
    profit->addStretch(1);
    root->addWidget(m_pnlProfit);

    // The floating product box (one line per product) and the hidden panel.
    m_fraProduct = new QFrame(this);
    m_fraProduct->setObjectName(QStringLiteral("fraProduct"));
    m_fraProduct->setFrameShape(QFrame::Box);
    auto* fp = new QVBoxLayout(m_fraProduct);
    fp->setContentsMargins(4, 2, 4, 4);
    fp->addWidget(title(QStringLiteral("상품입력(거래추가)(&A)"), m_fraProduct));
    m_fbProdInput = new ucFindBox(m_fraProduct);
    m_fbProdInput->setObjectName(QStringLiteral("fbProdInput"));
    m_fbProdInput->SetFindType(1);
    fp->addWidget(m_fbProdInput);
    // The box has a fixed place and no layout, so that it can float above the grid and be dragged;
    // the event filter installed next does the moving.
    m_fraProduct->setGeometry(420, 200, 320, 60);
    m_fraProduct->installEventFilter(this);
    m_fraProduct->hide();

    m_pnlCustInfoAdv = new QFrame(this);
    m_pnlCustInfoAdv->setObjectName(QStringLiteral("pnlCustInfoAdv"));
    auto* adv = new QHBoxLayout(m_pnlCustInfoAdv);
    adv->addWidget(title(QStringLiteral("거래처 추가 정보"), m_pnlCustInfoAdv));
    // These four boxes are not seen but are read as data: DispCustInfo stores the stop flag in 4,
    // the credit limit in 5, whatcode in 6 and the rate in 7, and the stop check and the barcode
    // labels read 4, 6 and 7 back from the captions.
    for (int i = 4; i <= 7; ++i) {
        m_pnlInfo[i]->setParent(m_pnlCustInfoAdv);
        adv->addWidget(m_pnlInfo[i]);
    }
    m_pnlCustInfoAdv->hide();

    m_monthView = new QCalendarWidget(this);
    m_monthView->setObjectName(QStringLiteral("MonthView1"));
    m_monthView->setGridVisible(true);
    m_monthView->hide();
    // The calendar is a plain child widget and not a popup, so closing it on Escape or on loss of
    // focus is the work of eventFilter.
    m_monthView->installEventFilter(this);
}

// ---------------------------------------------------------------- wiring


void FrmSlip_sale::wire()
{
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // The refresh button, the query button and Enter in the search box share one handler, so all
    // three reload the list in the same way.
    auto refresh = Slot("btnRefresh_Click", [this] { DispSlipList(false, QString()); });
    connect(m_btnRefresh, &QPushButton::clicked, this, refresh);
    connect(m_btnQuery, &QPushButton::clicked, this, refresh);
    connect(m_htName, &QLineEdit::returnPressed, this, refresh);
    for (int i = 0; i < 2; ++i) {
        connect(m_cmdMoveMon[i], &QPushButton::clicked, this, Slot("cmdMoveMon_Click", [this, i] { cmdMoveMon_Click(i); }));
        // A radio button sends toggled both when it goes on and when it goes off. Only the one
        // going on counts; otherwise one click would run the handler for both indexes.
        connect(m_optListDay[i], &QRadioButton::toggled, this, Slot("optListDay_Click", [this, i](bool on) {
                    if (on)
                        optListDay_Click(i);
                }));
    }
    connect(m_btnDate, &QPushButton::clicked, this, Slot("btnDate_Click", [this] {
                const QDate d = QDate::fromString(GetRowDate(-2), QStringLiteral("yyyy-MM-dd"));
                if (d.isValid())
                    m_monthView->setSelectedDate(d);
                const QPoint p = m_btnDate->mapTo(this, QPoint(0, m_btnDate->height() + 2));
                m_monthView->adjustSize();
                // The calendar is centred under the button but kept inside the left edge. With the
                // button at x 100 and 80 wide and a calendar 300 wide, 100 + 40 - 150 gives -10,
                // which becomes 0.
                m_monthView->move(std::max(0, p.x() + m_btnDate->width() / 2 - m_monthView->width() / 2), p.y());
                m_monthView->show();
                m_monthView->raise();
                m_monthView->setFocus();
            }));
    connect(m_monthView, &QCalendarWidget::clicked, this,
            Slot("MonthView1_DateClick", [this](const QDate& d) { MonthView1_DateClick(d); }));
    connect(m_monthView, &QCalendarWidget::activated, this,
            Slot("MonthView1_KeyPress", [this](const QDate& d) { MonthView1_DateClick(d); }));

    connect(m_fbCust, &ucFindBox::AfterFind, this, Slot("fbCust_AfterFind", [this](bool& s) { fbCust_AfterFind(s); }));
    // Enter in the box that holds its customer goes where taking the
    // customer goes (a tab would land in the grid's next cell, the size).
    LineEntry::EnterWhenFound(m_fbCust, Slot("fbCust_KeyPress", [this] {
        if (Visible())
            focusAfterCustomer();
    }));
    m_fbCust->txtName()->installEventFilter(this);
    connect(m_fbProdInput, &ucFindBox::AfterFind, this,
            Slot("fbProdInput_AfterFind", [this](bool& s) { fbProdInput_AfterFind(s); }));
    m_fbProdInput->txtName()->installEventFilter(this);
    connect(m_fbUser, &ucFindBox::AfterFind, this, Slot("fbUser_AfterFind", [this](bool& s) { fbUser_AfterFind(s); }));
    connect(m_hcmbSHouse, &HCCombo::Click, this, Slot("hcmbSHouse_Click", [this] { hcmbSHouse_Click(); }));

    // m_nInGridEvent counts how deep the window is inside grid events. It is a count and not a
    // flag because one handler can set off another event, and the inner one must not end the state
    // of the outer. An early return in the handler leaves only the inner lambda, so the decrement
    // still runs.
    connect(m_spList, &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        ++m_nInGridEvent;
        Guarded("spList_EditMode", [&] { spList_EditMode(c, r, mode, changed); });
        --m_nInGridEvent;
    });
    connect(m_spList, &fpSpread::LeaveCell, this, [this](int c, int r, int nc, int nr, bool* cancel) {
        ++m_nInGridEvent;
        Guarded("spList_LeaveCell", [&] { spList_LeaveCell(c, r, nc, nr, cancel); });
        --m_nInGridEvent;
    });
    // A line done, the cursor on the next line's first cell: the grid shows
    // that line from its start (the cells the clerk types next), not
    // scrolled to where the last line ended.
    connect(m_spList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& was) {
                // Model indexes start at 0 and grid rows and columns at 1, hence the + 1. With 5
                // rows and first column 3, only a move from another row to index (4, 2) passes.
                if (!now.isValid() || !was.isValid() || now.row() == was.row() || now.row() + 1 != m_spList->MaxRows() ||
                    now.column() + 1 != m_nFirstCol)
                    return;
                // The scroll waits for the event loop, so that the grid's own scrolling to the new
                // cell is done first. By then the cursor may have moved on, so the position is
                // checked again.
                QTimer::singleShot(0, this, [this] {
                    if (m_spList->ActiveRow() == m_spList->MaxRows() && m_spList->ActiveCol() == m_nFirstCol)
                        m_spList->horizontalScrollBar()->setValue(m_spList->horizontalScrollBar()->minimum());
                });
            });
    connect(m_spList, &fpSpread::ButtonClicked, this,
            Slot("spList_ButtonClicked", [this](int c, int r, int d) { spList_ButtonClicked(c, r, d); }));
    connect(m_spList, &fpSpread::KeyDown, this, [this](int* key, int shift) {
        Guarded("spList_KeyDown", [&] { spList_KeyDown(key, shift); });
    });
    connect(m_spList, &fpSpread::ComboSelChange, this,
            Slot("spList_ComboCloseUp", [this](int c, int r) { spList_ComboCloseUp(c, r); }));
    // The last row is the input line and not a stored one. It is taken out before a sort and put
    // back afterwards, so it stays at the bottom whatever column is sorted; the two handlers
    // belong together.
    connect(m_spList, &fpSpread::BeforeUserSort, this, [this](int, bool*) {
        if (m_spList->MaxRows() > 0)
            modSpread60::CutLastRow(m_spList);
    });
    connect(m_spList, &fpSpread::AfterUserSort, this, [this](int) {
        if (m_spList->MaxRows() > 0)
            modSpread60::RestoreLastRow(m_spList);
    });
    connect(m_spList, &fpSpread::ColWidthChange, this, [this](int c1, int c2) {
        for (int c = c1; c <= c2; ++c)
            modFormIni::SaveColWidthIni(this, m_spList, c);
    });
    connect(m_spList, &fpSpread::RightClick, this, [this](int, int, int, int, int) {
        modSpread60::ShowSpreadMenu(this, m_spList, false, QString(), false, true);
    });
    // Mouse events of a scroll area arrive at its viewport and not at the grid itself, so the
    // block selection has to be watched here.
    m_spList->viewport()->installEventFilter(this);
    // Only cell (7, 3), the view box, is a choice of the user. The chosen view is stored first;
    // then the rows it hides are blanked and the visible ones are computed again.
    connect(m_spSum, &fpSpread::ComboSelChange, this, Slot("spSum_Change", [this](int c, int r) {
                if (!Visible() || c != 7 || r != 3)
                    return;
                const int v = GetSumHideMode();
                VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("전표_HideSum"),
                                        QString::number(v));
                // The loop starts at the number of the view: 3 blanks the year row, 2 the month
                // and year rows, 1 all three. Column 7 is left out, since it also holds the points
                // and the view box itself; only view 1 clears the balance in its first row.
                if (v != 0) {
                    for (int row = v; row <= 3; ++row)
                        for (int col = 2; col <= 6; ++col)
                            m_spSum->SetText(col, row, QString());
                    if (v == 1)
                        m_spSum->SetText(7, 1, QString());
                }
                // A change to a wider view needs figures for rows blanked before, so the totals
                // are read again. With everything hidden there is nothing to read, and the purge
                // note has to go as well.
                if (v != 1)
                    DispSumInfo(GetRowDate(-2), false);
                else
                    m_lblSumPurged->hide();
            }));

    connect(m_btnBlockMode, &QToolButton::toggled, this, Slot("btnBlockMode_Click", [this] { btnBlockMode_Click(); }));
    // activated comes only from a choice of the user, so setting the index in Form_Load neither
    // saves the setting nor loads the list.
    connect(m_cmbSort, &QComboBox::activated, this, Slot("cmbSort_Click", [this](int i) {
                VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), QStringLiteral("전표_정렬기준"),
                                        QString::number(i));
                DispSlipList(true, QString());
            }));
    // textEdited leaves out setText, so showing the remark of another line does not bring up the
    // length message. The text is not cut here; txtMemo_LostFocus refuses to store it while it is
    // too long.
    connect(m_txtMemo, &QLineEdit::textEdited, this, Slot("txtMemo_Change", [this] {
                if (m_nMemoMax > 0 && modString::LenByte(m_txtMemo->text()) > m_nMemoMax) {
                    modMsgBox::MsgInfo(QStringLiteral("비고는 최대 한글") + QString::number(m_nMemoMax) +
                                       QStringLiteral("자까지 입력 가능합니다."));
                    m_txtMemo->setFocus();
                }
            }));
    m_txtMemo->installEventFilter(this);
    connect(m_btnDelete, &QPushButton::clicked, this, Slot("btnDelete_Click", [this] { btnDelete_Click(); }));
    connect(m_btnMemo, &QPushButton::clicked, this, Slot("btnMemo_Click", [this] {
                if (TaskForm* memo = OpenByName(QStringLiteral("FrmCust_memo"), QStringLiteral("거래처 메모"))) {
                    // The memo window is reached by object and method name only, so its class is
                    // not needed here. The filter is set before the customer, and Proc_Load comes
                    // last because it loads what the box then holds. Without a customer the window
                    // opens with just the filter set.
                    if (auto* box = memo->findChild<ucFindBox*>(QStringLiteral("fbCust"))) {
                        box->SetFilterVal(QString::number(BusiMode()));
                        if (!m_fbCust->CODE().isEmpty()) {
                            box->SetText(m_fbCust->Text());
                            box->SetCODE(m_fbCust->CODE());
                            QMetaObject::invokeMethod(memo, "Proc_Load");
                        }
                    }
                    modFrmCtrl::FormFocus(memo);
                }
            }));
    // Commands without arguments are wired from one table: the button, the procedure name handed
    // to Slot, and the member to run. The name need not follow the button, as with btnPrnTax_Click
    // on m_btnTax.
    struct Command {
        QPushButton* button;
        const char* proc;
        void (FrmSlip_sale::*member)();
    };
    const Command commands[] = {
        {m_btnPrnSale, "btnPrnSale_Click", &FrmSlip_sale::btnPrnSale_Click},
        {m_btnTax, "btnPrnTax_Click", &FrmSlip_sale::btnPrnTax_Click},
        {m_btnExcel, "btnExcel_Click", &FrmSlip_sale::btnExcel_Click},
        {m_btnOrder, "btnOrdbook_Click", &FrmSlip_sale::btnOrdbook_Click},
        {m_btnPriceList, "btnPriceList_Click", &FrmSlip_sale::btnPriceList_Click},
        {m_btnBuyList, "btnBuyList_Click", &FrmSlip_sale::btnBuyList_Click},
        {m_btnCalcProfit, "btnCalcProfit_Click", &FrmSlip_sale::btnCalcProfit_Click},
        {m_btnShowProfitList, "btnShowProfitList_Click", &FrmSlip_sale::btnShowProfitList_Click},
        {m_btnQuery2, "btnQuery2_Click", &FrmSlip_sale::btnQuery2_Click},
        {m_btnSMS, "btnSMS_Click", &FrmSlip_sale::btnSMS_Click},
        {m_btnTel, "btnTel_Click", &FrmSlip_sale::btnTel_Click},
        {m_btnCustEdit, "btnCustEdit_Click", &FrmSlip_sale::btnCustEdit_Click},
    };
    // The member pointer is copied into each lambda; the table is local and gone when the buttons
    // are pressed.
    for (const Command& c : commands)
        connect(c.button, &QPushButton::clicked, this, Slot(c.proc, [this, m = c.member] { (this->*m)(); }));
    // Commands that later issues' dialogs carry out.
    for (int i = 0; i < 2; ++i)
        connect(m_btnCopyData[i], &QPushButton::clicked, this, Slot("btnCopyData_Click", [this, i] {
                    // The index travels through to AskCopyTarget: 0 copies lines, 1 is the receipt
                    // at the other site, which needs the link that fbCust_AfterFind sets up.
                    m_slip.CopySelectedLines(i);
                    FocusGrid();
                }));
    connect(m_btnPay, &QPushButton::clicked, this, Slot("btnPay_Click", [this] { btnPay_Click(); }));
    connect(m_btnFindDealNo, &QPushButton::clicked, this, Slot("btnFindDealNo_Click", [this] { btnFindDealNo_Click(); }));
    connect(m_btnFindProd, &QPushButton::clicked, this, Slot("btnFindProd_Click", [this] { btnFindProd_Click(); }));
    // Unlike activated, currentIndexChanged and toggled also fire when the program changes the
    // value. These two handlers can therefore run during Form_Load, while the settings are being
    // applied.
    connect(m_cboIME, &QComboBox::currentIndexChanged, this, Slot("cboIME_Click", [this] { cboIME_Click(); }));
    connect(m_chkRealProfit, &QCheckBox::toggled, this,
            Slot("ChkRealTimeProfit_Click", [this] { ChkRealTimeProfit_Click(); }));
}

bool FrmSlip_sale::eventFilter(QObject* o, QEvent* e)
{
    // The frame sees the application's events too, before the controls exist.
    if (!m_built)
        return TaskForm::eventFilter(o, e);
    // Entering the remark box keeps its text for comparison and puts the grid into mode 3;
    // txtMemo_LostFocus sets the mode back and writes only when the text differs from the kept
    // one. The events go on to the box, except the Up key, which returns to the grid.
    if (o == m_txtMemo) {
        if (e->type() == QEvent::FocusIn) {
            m_sOldMemo = m_txtMemo->text();
            m_spList->SetOperationMode(3);
        } else if (e->type() == QEvent::FocusOut) {
            Guarded("txtMemo_LostFocus", [&] { txtMemo_LostFocus(); });
        } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Up) {
            FocusGrid();
            return true;
        }
    } else if (o == m_fbCust->txtName() && e->type() == QEvent::FocusIn) {
        // An empty argument makes InputFromSeeID ask the caller list for a waiting number, so
        // entering the customer box can fill it and search at once.
        Guarded("fbCust_GotFocus", [&] { InputFromSeeID(QString()); });
    } else if (o == m_fbProdInput->txtName()) {
        if (e->type() == QEvent::FocusIn && m_fbProdInput->Text() == kCustFirst)
            m_fbProdInput->SetText(QString());
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            FocusGrid();
            return true;
        }
    } else if (o == m_monthView) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            m_monthView->hide();
            return true;
        }
        // Focus also leaves the calendar when it passes to one of its own parts, such as the month
        // button. Only a focus outside of it, or none at all, closes it.
        if (e->type() == QEvent::FocusOut && !m_monthView->isAncestorOf(QApplication::focusWidget()))
            m_monthView->hide();
    } else if (o == m_fraProduct) {
        // The cast is done for every event but the pointer is used only in the press and move
        // branches, where the event is a mouse event.
        auto* me = static_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonPress) {
            m_dragging = true;
            m_dragStart = me->pos();
        } else if (e->type() == QEvent::MouseMove && m_dragging) {
            // Mouse positions are relative to the box. A box at (420, 200), pressed at (10, 5) and
            // now at (30, 5), moves to (440, 200), so the pressed point stays under the mouse.
            m_fraProduct->move(m_fraProduct->pos() + me->pos() - m_dragStart);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            m_dragging = false;
        }
    } else if (o == m_spList->viewport() && e->type() == QEvent::MouseButtonRelease && m_btnBlockMode->isChecked()) {
        // In block mode the end of a drag hands the last selected block to spList_BlockSelected.
        // The event is not consumed, because the grid still has to end its own selection.
        const auto blocks = m_spList->SelectedBlocks();
        if (!blocks.isEmpty()) {
            const auto b = blocks.last();
            Guarded("spList_BlockSelected", [&] { spList_BlockSelected(b.col, b.row, b.col2, b.row2); });
        }
    }
    return TaskForm::eventFilter(o, e);
}

// ---------------------------------------------------------------- load

void FrmSlip_sale::readSettings()
{
    // Settings used by the line logic live in m_slip.Settings; the values below belong to the
    // window. Those read with wsInt come from the stored program settings, while the last two come
    // from CommonOptions.
    m_slip.Settings.Load();
    m_iNoLOCK = wsInt("전표수정묻지않기", "0");
    m_iAutoToday = QString::number(wsInt("전표오늘일자자동입력", "0"));
    m_iAutoMVCol = wsInt("전표_수량NextPos", "0");
    m_iSkipQnt = wsInt("전표수량Skip", "0");
    m_iAllowTStop = optInt(CommonOptions::AdminSellToStopped);
    m_fQntLimit = VbVal(CommonOptions::Get(CommonOptions::SlipQtyLimit));
}

// Prepares a sales window for today without a customer; InitForm then sets the mode, customer and
// date. The steps depend on each other: the options before the panels they switch, the month
// before any list, and the stored form settings before the geometry that Form_Unload compares
// with.
void FrmSlip_sale::Form_Load()
{
    // While this is set, optListDay_Click only notes the choice and neither saves it nor loads a
    // list. It is cleared as the last step.
    m_bLoading = true;
    // The window is centred across the main window in twips. If the main window is narrower than
    // 15300, the left edge stays at 0 instead of going negative; without a main window the place
    // is kept and only the size is set.
    if (QWidget* main = FormRegistry::MainWindow())
        Move(std::max(0.0, (Twips::FromPixelsX(main->width()) - 15300) / 2), 0, 15300, 9195);
    else
        Move(Left(), Top(), 15300, 9195);
    modMain::InitFormLook(this, true);
    m_sFindDealNo.clear();
    m_bSyncSHouse = false;
    m_bFirstActivate = true;
    clearSiteLink();
    m_fbCust->setToolTip(QStringLiteral("F3"));
    // The floating box appears only with this setting. It is created either way, and
    // focusAfterCustomer tells by its visibility where typing goes next.
    if (wsInt("동일상품한건처리", "0") == 1) {
        m_fraProduct->setStyleSheet(QStringLiteral("QFrame#fraProduct { background: rgb(204, 226, 244); color: black; }"));
        m_fraProduct->show();
        m_fraProduct->raise();
        m_fbProdInput->SetText(kCustFirst);
    }
    // No product can be entered without a customer; fbCust_AfterFind or InitForm enables the box
    // once there is one.
    m_fbProdInput->SetEnabled(false);
    readSettings();
    m_nMemoMax = optInt(CommonOptions::SlipMemoLength);
    const int dayOrMonth = wsInt("전표일월설정", "0") == 1 ? 1 : 0;
    m_optListDay[dayOrMonth]->setChecked(true);
    // Checking the button sets OneDay through its handler, but a button that is already checked
    // sends no signal. The direct assignment keeps the two in step in both cases.
    m_slip.OneDay = dayOrMonth == 0;
    if (m_slip.Settings.showStock == 0)
        m_pnlJego->hide();
    if (m_slip.Settings.showProfit != 0) {
        m_pnlProfit->show();
        m_iProfitView = 1;
        m_chkRealProfit->setChecked(optInt(CommonOptions::SlipRealProfit) != 0);
    } else {
        m_pnlProfit->hide();
        m_iProfitView = 0;
        m_chkRealProfit->setChecked(false);
    }
    m_sOldMemo.clear();
    // The working date comes from the server, so a workstation with a wrong clock does not open on
    // the wrong day or month. The local clock serves only when the server gives no valid time.
    const QDateTime now = modMy_DBFunction::GetServerNow();
    const QDate today = now.isValid() ? now.date() : Clock::Today();
    setMonth(today.toString(QStringLiteral("yyyy-MM")));
    m_slip.Day = today.toString(QStringLiteral("dd"));
    // The sense is reversed here: holding this right hides the totals. User "00" is left out of
    // the check and so sees them.
    m_bSumHidden = modMain::CurUserCode != QLatin1String("00") &&
                   modMain_SQL::PassAuthority(QStringLiteral("SaleSumHide"), QStringLiteral("전표집계숨김"), 0, QString(), false);
    m_slip.SetBusiMode(1);
    modMain::FillSHouseCombo(m_hcmbSHouse, false, -1, 0);
    m_slip.SHouse = int(VbVal(m_hcmbSHouse->Text2()));
    // With a single warehouse there is nothing to choose, so the box drops out of the focus order.
    // focusAfterCustomer reads this same policy, so a change here also changes where the cursor
    // goes after the customer.
    m_hcmbSHouse->setFocusPolicy(m_hcmbSHouse->ListCount() > 1 ? Qt::StrongFocus : Qt::NoFocus);
    const int sort = wsInt("전표_정렬기준", "0", "Config_Form");
    // The stored number may not fit the list, for example -1 or 7 with two entries; such a value
    // falls back to the first.
    m_cmbSort->setCurrentIndex(sort >= 0 && sort < m_cmbSort->count() ? sort : 0);
    m_bUpFromNew = false;
    // The first cell to type in depends on the options: site name, else car number, else product
    // name. applyMode changes it again when the purchase side hides the site column.
    m_nFirstCol = modMain::UseConstSite ? SlipCol::SiteName : (modMain::UseDelCar ? SlipCol::CarNo : SlipCol::PName);
    modDBMS_comn::FillFindModeCombo(m_cmbFindOP, 0);
    m_cmbFindKey->Clear();
    m_cmbFindKey->AddItem(QStringLiteral("택배회사"), -1, QStringLiteral("d.name"));
    m_cmbFindKey->AddItem(QStringLiteral("마켓"), -1, QStringLiteral("m.name"));
    m_cmbFindKey->SetListIndex(1);
    m_cmbBranch->clear();
    m_cmbBranch->addItems({QStringLiteral("마켓"), QStringLiteral("직거래"), QStringLiteral("자판기"), QStringLiteral(" ")});
    m_cmbBranch->setCurrentIndex(3);

    // The totals grid.
    modSpread60::CommonSpreadDesign(m_spSum, true, false, false, false, false);
    m_spSum->SetMaxCols(7);
    m_spSum->SetMaxRows(3);
    static const char* heads[] = {"", "공급가", "부가세", "할인", "합계", "수금", "미수금"};
    for (int c = 1; c <= 7; ++c)
        m_spSum->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
    m_spSum->SetText(1, 0, QStringLiteral("구분"));
    m_spSum->SetColWidth(1, 3);
    for (int c = 2; c <= 7; ++c)
        m_spSum->SetColWidth(c, c == 7 ? 10 : 8);
    m_spSum->SetText(1, 1, QStringLiteral("일"));
    m_spSum->SetText(1, 2, QStringLiteral("월"));
    m_spSum->SetText(1, 3, QStringLiteral("년"));
    m_spSum->SetRowHeadersShow(false);
    // SetCol and SetRow choose the cell that the calls after them work on. Cell (7, 3), the year
    // row of the balance column, becomes the view box; (7, 1) holds the balance and (7, 2) the
    // points.
    m_spSum->SetCol(7);
    m_spSum->SetRow(3);
    m_spSum->SetCellType(fpSpread::CT_ComboBox);
    m_spSum->SetTypeComboBoxList(QStringLiteral("집계 보기\t집계 숨김\t년월 숨김\t년도 숨김"));
    m_spSum->SetLock(false);
    // For a user who may not see totals, the text forced into the view box is what does the
    // hiding: GetSumHideMode reads it as 1, so DispSumInfo stops before any query. The disabled
    // grid keeps the user from choosing another view.
    if (m_bSumHidden) {
        m_spSum->setEnabled(false);
        m_spSum->SetText(7, 3, QStringLiteral("집계 숨김"));
        m_spSum->SetCol(7);
        m_spSum->SetRow(2);
        m_spSum->SetCellType(fpSpread::CT_Edit);
        m_spSum->SetText(7, 2, QStringLiteral("집계보기 차단"));
        m_spSum->SetForeColor(fpSpread::RGB(255, 0, 0));
    } else {
        static const char* views[] = {"집계 보기", "집계 숨김", "년월 숨김", "년도 숨김"};
        // The stored value is clamped because it indexes the four names below.
        const int v = std::clamp(wsInt("전표_HideSum", "0"), 0, 3);
        m_spSum->SetText(7, 3, QString::fromUtf8(views[v]));
    }
    FigureFit::Follow(m_spSum, 1);
    fitSumColumns();
    modFormIni::LoadFormIni(this, false);
    // The geometry is noted after LoadFormIni has applied the stored one. Taken earlier, the
    // loaded position would look like a move by the user and be saved at each closing.
    m_geom[0] = Left();
    m_geom[1] = Top();
    m_geom[2] = Width();
    m_geom[3] = Height();
    const int ime = wsInt("전표상품IME모드", "0", "Config_Form");
    m_cboIME->setCurrentIndex(ime >= 0 && ime < m_cboIME->count() ? ime : 0);
    m_nLastEditRow = -1;
    // The columns stand from the start; InitForm sets them up again by mode.
    SetupGrid();
    m_bLoading = false;
}

// The month of the list and the text on the button change together here. The form is "yyyy-MM";
// other methods compare it with the first seven characters of a date, or append "-01" to it.
void FrmSlip_sale::setMonth(const QString& month)
{
    m_slip.Month = month;
    m_btnDate->setText(month);
}

QString FrmSlip_sale::serverMonth() const
{
    const QDateTime now = modMy_DBFunction::GetServerNow();
    return (now.isValid() ? now.date() : Clock::Today()).toString(QStringLiteral("yyyy-MM"));
}

// Both halves are reset together: the flag in the window and the target that m_slip works with.
void FrmSlip_sale::clearSiteLink()
{
    m_bSiteLink = false;
    m_slip.Link = SlipSiteLink();
}

// ---------------------------------------------------------------- opening

void FrmSlip_sale::InitForm(const SlipStart& s)
{
    // Opens the window for a mode, customer, date and line. The mode comes first because the
    // grid's columns, the customer filter and the table names depend on it; SetupGrid goes before
    // applyMode, which renames and hides columns. The list is loaded once, after customer and date
    // are both known.
    m_slip.SetBusiMode(s.busiMode);
    m_fbCust->SetFilterVal(QString::number(BusiMode()));
    SetupGrid();
    applyMode();
    m_fbUser->SetText(QString());
    // With signals blocked, filling the box does not run fbCust_AfterFind, which would load the
    // list before the date below is set. The parts of that handler needed here follow by hand:
    // loading the customer, enabling the product box and filling the panel.
    m_fbCust->blockSignals(true);
    m_fbCust->SetText(QString());
    m_fbCust->SetCODE(QString());
    if (!s.sCCode.isEmpty()) {
        // A code that comes with its name is taken as it is; a code alone is looked up through the
        // box, which then fills in both.
        if (!s.sCName.isEmpty()) {
            m_fbCust->SetText(s.sCName);
            m_fbCust->SetCODE(s.sCCode);
        } else {
            m_fbCust->FindName(s.sCCode);
        }
    }
    m_fbCust->blockSignals(false);
    m_slip.LoadCustomer(m_fbCust->CODE());
    m_fbProdInput->SetEnabled(!m_fbCust->CODE().isEmpty());
    DispCustInfo();
    if (!s.sDate.isEmpty()) {
        setMonth(s.sDate.left(7));
        // The length of the date chooses the view. "2024-03-15" sets month "2024-03" and day "15"
        // and shows one day; "2024-03" shows the month and leaves the day unchanged.
        const int index = s.sDate.size() == 10 ? 0 : 1;
        if (index == 0)
            m_slip.Day = s.sDate.mid(8, 2);
        // The SKIP mark makes optListDay_Click leave out saving and reloading, since this view
        // comes from the caller and is not the user's preference. It is taken off at once, or the
        // next click of the user would be ignored.
        m_optListDay[index]->setProperty("Tag", QStringLiteral("SKIP"));
        m_optListDay[index]->setChecked(true);
        m_optListDay[index]->setProperty("Tag", QString());
        m_slip.OneDay = index == 0;
    }
    DispSlipList(true, QString());
    if (!s.sSaleCode.trimmed().isEmpty()) {
        // The search ends before the last row, the input line. If the line is not in the list, the
        // cursor stays where loading left it.
        for (int r = 1; r < m_spList->MaxRows(); ++r)
            if (m_spList->GetText(COL_SALENO, r) == s.sSaleCode) {
                m_spList->SetActiveCell(m_nFirstCol, r);
                break;
            }
    }
    if (Visible())
        m_fbCust->txtName()->setFocus();
}

// Fits captions, headers and columns to the purchase or sales side. It builds on a fresh
// SetupGrid, since it only changes what differs.
void FrmSlip_sale::applyMode()
{
    const QString suffix = modMain::PointMgmtOn ? QStringLiteral("/포인트") : QString();
    if (BusiMode() == 0) {
        m_pnlProfit->hide();
        m_iProfitView = 0;
        m_slip.Settings.showProfit = 0;
        SetCaption(QStringLiteral("매입전표 등록"));
        m_spSum->SetText(6, 0, QStringLiteral("지불"));
        m_spSum->SetText(7, 0, QStringLiteral("미불금") + suffix);
        m_btnPay->setText(QStringLiteral("출금 F5  "));
        if (modMain::SpecialBizType == 3) {
            m_spList->SetText(31, 0, QStringLiteral("매입가"));
            m_spList->SetText(30, 0, QStringLiteral("매입율"));
            m_spList->SetText(32, 0, QStringLiteral("매입금액"));
        }
        m_btnPrnSale->setEnabled(false);
        m_btnFindDealNo->setEnabled(false);
        // Half of the column's width goes to the product name and half to the norm before the
        // column is hidden, so the total stays the same: a column of 10 adds 5 to each. Callers
        // check first that it is not hidden yet; a second call would widen both again.
        auto share = [this](int col) {
            const double w = m_spList->ColWidth(col);
            m_spList->SetColWidth(SlipCol::PName, m_spList->ColWidth(SlipCol::PName) + w / 2);
            m_spList->SetColWidth(SlipCol::PNorm, m_spList->ColWidth(SlipCol::PNorm) + w / 2);
            modSpread60::SetColHidden(m_spList, col, true);
        };
        if (modMain::UseConstSite && optInt(CommonOptions::BuyConstSite) == 0) {
            if (!m_spList->IsColHidden(SlipCol::SiteName))
                share(SlipCol::SiteName);
            // With the site column gone the cursor needs another first cell, or it would be sent
            // to a hidden one.
            m_nFirstCol = modMain::UseDelCar ? SlipCol::CarNo : SlipCol::PName;
        }
        if (!m_spList->IsColHidden(COL_DEALNO) && m_spList->ColWidth(COL_DEALNO) > 0)
            share(COL_DEALNO);
        modMain::SetFormModeColor(this, modMain::ColBuyMode);
    } else {
        SetCaption(QStringLiteral("매출전표 등록"));
        m_spSum->SetText(6, 0, QStringLiteral("수금"));
        m_spSum->SetText(7, 0, QStringLiteral("미수금") + suffix);
        m_btnPay->setText(QStringLiteral("입금 F5  "));
        if (modMain::SpecialBizType == 1)
            for (int c = SlipCol::Width; c <= SlipCol::Perimeter; ++c)
                modSpread60::SetColHidden(m_spList, c, false);
        if (modMain::SpecialBizType == 3) {
            m_spList->SetText(31, 0, QStringLiteral("공급가"));
            m_spList->SetText(30, 0, QStringLiteral("공급율"));
        }
        modSpread60::SetColHidden(m_spList, SlipCol::ShelfLife, true);
    }
    fitSumColumns();  // the headers of the mode
}

void FrmSlip_sale::SetCaptionTaxNo(int nRow)
{
    // The pattern groups a twelve-digit number as six, two and four digits, so 202403150012 reads
    // 202403-15-0012. A line without a tax invoice shows the caption with the number left empty.
    const QString t = m_spList->GetText(SlipCol::TaxListNo, nRow);
    SetCaption(QStringLiteral("매출전표 등록 (계산서No : ") +
               (t.isEmpty() ? QString() : modBasic::FormatNumber(VbVal(t), QStringLiteral("000000-00-0000"))) +
               QStringLiteral(")"));
}

// Puts a caller's telephone number into the customer box and searches for it, but only while that
// box has the focus. True means that the search was run, not that a customer was found.
bool FrmSlip_sale::InputFromSeeID(const QString& sTelNo)
{
    QWidget* f = QApplication::focusWidget();
    const bool inBox = f && (f == m_fbCust || m_fbCust->isAncestorOf(f));
    QString no = sTelNo;
    // A waiting caller number is taken off its list only when it is used.
    if (no.isEmpty() && inBox)
        if (TaskForm* list = FormRegistry::Find(QStringLiteral("FrmSeeIDStanbyList")))
            QMetaObject::invokeMethod(list, "GetStanbyTel", Q_RETURN_ARG(QString, no));
    if (no.isEmpty() || !inBox)
        return false;
    m_fbCust->SetText(no);
    m_fbCust->ProcFind();
    return true;
}

void FrmSlip_sale::SetMemoExist(bool bExist)
{
    m_btnMemo->setStyleSheet(bExist ? QStringLiteral("color: rgb(128, 128, 255);") : QString());
}

void FrmSlip_sale::SyncUpdateCust()
{
    // The customer is held twice, in m_slip for the line logic and in the panel for display, so
    // both are read again. The lines on screen are not reloaded.
    m_slip.LoadCustomer(m_fbCust->CODE());
    DispCustInfo();
}

void FrmSlip_sale::SyncUpdateRecv(int busiMode, const QString& ccode)
{
    // An empty ccode stands for any customer. Otherwise a payment concerns this window only when
    // side and customer both match; then the totals are read again, balance included.
    if (busiMode != BusiMode() || m_fbCust->CODE().isEmpty() || (!ccode.isEmpty() && ccode != m_fbCust->CODE()))
        return;
    DispSumInfo(GetRowDate(-2), false);
}

// ---------------------------------------------------------------- activation and keys

void FrmSlip_sale::changeEvent(QEvent* e)
{
    TaskForm::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        // The flag is cleared before the message box opens. The box takes the activation away and
        // gives it back, which leads here again; with the flag still set the tip would open a
        // second time.
        if (m_bFirstActivate) {
            m_bFirstActivate = false;
            if (wsInt("전표V칼럼설명", "0", "MSGSKIP") < 1) {
                const QString eq(69, QLatin1Char('='));
                const QString tip = QStringList{
                    QStringLiteral("[ 전표사용 Tip ]"), eq, QString(),
                    QStringLiteral("- 시트내 두번째 위치한 V컬럼은 세금계산서 발행여부를 표시합니다."), QString(),
                    QStringLiteral("- [블럭]버튼은 여러줄을 선택하기 쉽게 해줍니다.(드래그 지원)"), QString(),
                    QStringLiteral("- 블럭모드에서 시트의 좌측상단 모서리를 클릭할 경우 전체선택이 됩니다."), QString(),
                    QStringLiteral("- [○월]옵션버튼 선택시 해당 거래처의 한달치 거래내역을 볼 수 있습니다."), QString(),
                    QStringLiteral("- 거래처입력 단축키는 [F3]입니다."), QString(),
                    QStringLiteral("- 시트의 헤드라인(첫줄) 클릭시 해당 컬럼순으로 정렬이 됩니다."), QString(), eq, QString(),
                    QStringLiteral("다음부터 이 메시지를 숨길까요?")}.join(kCrLf);
                if (modMsgBox::MsgYesNo(tip, {}, false) == modMsgBox::AnsYes)
                    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("MSGSKIP"), QStringLiteral("전표V칼럼설명"),
                                            QStringLiteral("1"));
                m_fbCust->txtName()->setFocus();
            }
        }
        showKeyHint(true);
    } else {
        showKeyHint(false);
    }
}

void FrmSlip_sale::showKeyHint(bool on)
{
    // The display hook may be unset; then there is nowhere to show the hint. An empty text clears
    // it, which is done when the window loses the activation and again when it closes.
    if (!s_hooks.displayerPanel)
        return;
    if (!on) {
        s_hooks.displayerPanel(QString());
        return;
    }
    QString hint = QStringLiteral("새거래처:[F3], 삭제:[F4], 입금:[F5], 반품내역:[F6], 샘플출고:[F7]");
    if (modMain::UseImplant)
        hint += QStringLiteral(", 매입추가정보:[F9]");
    hint += QStringLiteral(", 바코드인쇄:[F12]");
    s_hooks.displayerPanel(hint);
}

// Handles the function keys by their virtual key codes, 114 being F3. Each key taken here is set
// to 0; F9 without the implant option and all keys not listed keep their value for the caller.
void FrmSlip_sale::Form_KeyDown(int* key, int shift)
{
    Q_UNUSED(shift);
    switch (*key) {
    case 114:  // F3
        *key = 0;
        m_fbCust->SetText(QString());
        m_fbCust->txtName()->setFocus();
        break;
    case 116:  // F5
        *key = 0;
        // The focus moves to the button before the click, so a cell or remark being edited is left
        // and its handlers run before the command starts. The same holds for F8, F10 and F11.
        // click() on a disabled button does nothing.
        m_btnPay->setFocus();
        m_btnPay->click();
        break;
    case 117: {  // F6: the customer's returns in the daily report
        *key = 0;
        // Sales and purchases have separate rights for one and the same report window. InitForm
        // goes before the customer and the filter for returns, so that setting the mode cannot
        // undo them.
        const bool sale = BusiMode() == 1;
        if (!modMain_SQL::PassAuthority(sale ? QStringLiteral("FrmRPT_sale_date_S") : QStringLiteral("FrmRPT_sale_date_B"),
                                        sale ? QStringLiteral("일자별 매출현황") : QStringLiteral("일자별 매입현황")))
            break;
        if (TaskForm* f = OpenByName(QStringLiteral("FrmRPT_sale_date"), QStringLiteral("일자별 현황"))) {
            QMetaObject::invokeMethod(f, "InitForm", Q_ARG(int, BusiMode()));
            if (auto* box = f->findChild<ucFindBox*>(QStringLiteral("fbCust"))) {
                box->SetText(m_fbCust->Text());
                box->SetCODE(m_fbCust->CODE());
            }
            f->setProperty("ReturnFilter", QStringLiteral("반품만"));
            modFrmCtrl::FormFocus(f);
        }
        break;
    }
    case 118:  // F7
        *key = 0;
        if (modMain_SQL::PassAuthority(QStringLiteral("FrmSlip_samp"), QStringLiteral("샘플출고 관리")))
            if (TaskForm* f = OpenByName(QStringLiteral("FrmSlip_samp"), QStringLiteral("샘플출고 관리")))
                modFrmCtrl::FormFocus(f);
        break;
    case 119:  // F8
        *key = 0;
        m_btnExcel->setFocus();
        m_btnExcel->click();
        break;
    case 120:  // F9
        if (!modMain::UseImplant)
            break;
        *key = 0;
        if (BusiMode() == 1) {
            // Patients' data: the window has a right of its own.
            if (!modMain_SQL::PassAuthority(QStringLiteral("FrmSlip_transplan"), QStringLiteral("이식관리")))
                break;
            if (TaskForm* f = OpenByName(QStringLiteral("FrmSlip_transplan"), QStringLiteral("임플란트 기록"))) {
                modFrmCtrl::FormFocus(f);
                const int r = m_spList->ActiveRow();
                if (r > 0)
                    QMetaObject::invokeMethod(f, "ShowProduct", Q_ARG(QString, m_spList->GetText(SlipCol::PCode, r)));
            }
        } else if (GetSaleNo(-2).isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("정보를 입력할 거래자료를 먼저 선택하세요."));
        } else if (auto* f = static_cast<FrmSlip_buyadd*>(FormRegistry::Make(QStringLiteral("FrmSlip_buyadd")))) {
            // Setting comes before ShowModal, which does not return until the dialog is done; the
            // labels and stored numbers have to be there when it appears.
            f->Setting(GetSaleNo(-2), m_spList->GetText(SlipCol::PCode, m_spList->ActiveRow()));
            f->ShowModal(this);
            f->Unload();
        }
        break;
    case 121:  // F10
        *key = 0;
        if (m_btnPrnSale->isEnabled()) {
            m_btnPrnSale->setFocus();
            m_btnPrnSale->click();
        }
        break;
    case 122:  // F11
        *key = 0;
        m_btnTax->setFocus();
        m_btnTax->click();
        break;
    case 123: {  // F12: marked lines into the barcode label list
        *key = 0;
        // The first ticked line is looked for, leaving out the input line. If nothing is ticked,
        // the active line is ticked by the command itself, so the loop below handles both cases in
        // the same way.
        int first = 0;
        for (int r = 1; r < m_spList->MaxRows() && !first; ++r)
            if (m_spList->GetText(SlipCol::Check, r) == QLatin1String("1"))
                first = r;
        if (!first) {
            const int r = m_spList->ActiveRow();
            if (GetSaleNo(-2).isEmpty()) {
                modMsgBox::MsgInfo(QStringLiteral("F12는 선택한 자료를 바코드 인쇄목록에 추가하는 기능입니다.") + kCrLf +
                                   QStringLiteral("먼저 처리할 줄을 선택하세요."));
                FocusGrid();
                break;
            }
            m_spList->SetText(SlipCol::Check, r, QStringLiteral("1"));
            first = r;
        }
        // The right is asked for only when the window is registered; otherwise OpenByName deals
        // with the missing window and returns null.
        if (FormRegistry::IsRegistered(QStringLiteral("FrmProd_prnbar")) &&
            !modMain_SQL::PassAuthority(QStringLiteral("FrmProd_prnbar"), QStringLiteral("바코드 인쇄"))) {
            FocusGrid();
            break;
        }
        TaskForm* f = OpenByName(QStringLiteral("FrmProd_prnbar"), QStringLiteral("바코드 인쇄"));
        if (!f)
            break;
        modFrmCtrl::FormFocus(f);
        // The rate is read from the hidden box 7, which DispCustInfo filled from endsalerate.
        const double rate = VbVal(m_pnlInfo[7]->Caption());
        for (int r = first; r < m_spList->MaxRows(); ++r) {
            if (m_spList->GetText(SlipCol::Check, r) != QLatin1String("1"))
                continue;
            const QString pcode = m_spList->GetText(SlipCol::PCode, r);
            double price = VbVal(m_spList->GetText(SlipCol::Price, r));
            // The label needs a selling price. With price management it is the line's price plus
            // the customer's rate: 1000 at rate 30 gives 1300 before Round50, and a rate of 0
            // gives 0. Without it a purchase line carries a buying price, so the selling price of
            // the current site is read from product_d; a sales line keeps its own.
            if (modMain::UseSalePriceMgmt)
                price = rate == 0 ? 0 : modMath::Round50(modMath::RoundNum(price * (rate + 100) / 100, 0));
            else if (BusiMode() == 0)
                price = VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT saleprice FROM product_d WHERE pcode = ? AND ocode = ?"),
                                                         {pcode, int(modMain::CurSiteCode)}));
            QMetaObject::invokeMethod(f, "AddRowData", Q_ARG(QString, pcode),
                                      Q_ARG(double, VbVal(m_spList->GetText(SlipCol::Qnt, r))),
                                      Q_ARG(bool, m_pnlInfo[6]->Caption() == QLatin1String("2")), Q_ARG(double, price));
            // Each line is unticked once it is handed over, so pressing F12 again does not add it
            // a second time.
            m_spList->SetText(SlipCol::Check, r, QStringLiteral("0"));
        }
        modTindrel::ShowFloatNotice(QStringLiteral("바코드 인쇄목록에 추가되었습니다."), 500);
        FocusGrid();
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------- day, month, calendar

void FrmSlip_sale::optListDay_Click(int index)
{
    // The choice is noted before the checks, so OneDay follows the button even while loading or
    // under the SKIP mark. Saving the preference and reloading happen only for a click in the
    // visible window.
    m_slip.OneDay = index == 0;
    if (m_bLoading || !Visible() || m_optListDay[index]->property("Tag").toString() == QLatin1String("SKIP"))
        return;
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("전표일월설정"), QString::number(index));
    DispSlipList(false, QString());
}

void FrmSlip_sale::MonthView1_DateClick(const QDate& d)
{
    m_monthView->hide();
    if (!d.isValid())
        return;
    const QString date = d.toString(QStringLiteral("yyyy-MM-dd"));
    m_slip.Day = d.toString(QStringLiteral("dd"));
    const int n = m_spList->MaxRows();
    // If the cursor is on the input line, its day cell follows the calendar at once, since the
    // branch below may return without a reload.
    if (n > 0 && m_spList->ActiveRow() == n)
        m_spList->SetText(SlipCol::Day, n, m_slip.Day);
    // In month view a day of the same month is already in the list, so nothing is loaded and the
    // cursor just goes back to the grid.
    if (m_optListDay[1]->isChecked() && date.left(7) == m_slip.Month) {
        FocusGrid();
        return;
    }
    setMonth(date.left(7));
    DispSlipList(false, QString());
    // true leaves the balance alone: it belongs to the customer and not to the chosen date.
    DispSumInfo(date, true);
}

void FrmSlip_sale::cmdMoveMon_Click(int index)
{
    // The step is taken from the first of the month, which exists in every month, so the
    // calculation cannot slide on short ones.
    const QDate first = QDate::fromString(m_slip.Month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!first.isValid())
        return;
    const QDate to = first.addMonths(index == 0 ? -1 : 1);
    setMonth(to.toString(QStringLiteral("yyyy-MM")));
    // The working day stays, never past the new month's end.
    const int day = std::min(int(VbVal(m_slip.Day)), to.daysInMonth());
    // From day 31 in January the next month gives min(31, 29) = 29 in a leap year. The lower bound
    // of 1 covers an empty day, and two digits are needed because days are compared as text and
    // appended to the month.
    m_slip.Day = QString::number(std::max(1, day)).rightJustified(2, QLatin1Char('0'));
    DispSlipList(true, QString());
    DispSumInfo(m_slip.Month + QLatin1Char('-') + m_slip.Day, true);
}

// ---------------------------------------------------------------- resize and unload

void FrmSlip_sale::Form_Resize()
{
    // The bands and the grid follow by their layouts; the frame keeps its least size.
    if (WindowState() == StateNormal && (Width() < 4635 || Height() < 5000))
        Move(Left(), Top(), std::max(Width(), 4635.0), std::max(Height(), 5000.0));
}

void FrmSlip_sale::Form_Unload(int* cancel)
{
    Q_UNUSED(cancel);
    showKeyHint(false);
    // The position is saved only when it differs from the one noted in Form_Load, so opening and
    // closing the window leaves the stored settings alone.
    if (Left() != m_geom[0] || Top() != m_geom[1] || Width() != m_geom[2] || Height() != m_geom[3])
        modFormIni::SaveFormIni(this);
}

// ---------------------------------------------------------------- customer panel and totals

void FrmSlip_sale::DispCustInfo()
{
    // Everything is emptied first, so that a missing customer or a failed query shows blanks and
    // not the data of the one before.
    for (SSPanel* p : m_pnlInfo)
        p->SetCaption(QString());
    m_fbUser->SetText(QString());
    m_fbUser->SetCODE(QString());
    m_txtPrice->setProperty("Tag", QString());
    m_txtPrice->clear();
    m_txtDC->clear();
    m_pnlInfo[3]->setProperty("Tag", QString());
    const QString code = m_fbCust->CODE();
    if (code.isEmpty())
        return;
    // A customer without a group still shows: nothing of it is hidden.
    SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT c.ceoname, c.telno1, c.charge, c.taxmode, c.hpno, c.multypriceno, c.sale_dc, c.salestop, "
                       "c.limitbaln, c.whatcode, c.endsalerate, c.recename, c.recetel, c.recehp, c.addr41, c.addr42, "
                       "c.scode, IFNULL(g.name, '') AS gname FROM customer AS c LEFT JOIN custgroup AS g ON g.code = c.gcode "
                       "WHERE c.code = ?"),
        {code});
    if (!q.Ok()) {
        q.Report(QStringLiteral("DispCustInfo"), ErrObjKind::Form, Name());
        return;
    }
    if (q.Empty())
        return;
    const SqlRow r = q.Row(0);
    m_pnlInfo[0]->SetCaption(r.Text("ceoname"));
    m_pnlInfo[1]->SetCaption(r.Text("telno1"));
    m_pnlInfo[2]->SetCaption(r.Text("hpno"));
    m_pnlInfo[3]->SetCaption(modMain::GetVatModeName(r.Int("taxmode")));
    // The box shows the name of the tax mode while its Tag keeps the number. The price box below
    // does the same with the price grade.
    m_pnlInfo[3]->setProperty("Tag", r.Text("taxmode"));
    m_pnlInfo[4]->SetCaption(r.Text("salestop"));
    m_pnlInfo[5]->SetCaption(r.Text("limitbaln"));
    m_pnlInfo[6]->SetCaption(r.Text("whatcode"));
    m_pnlInfo[7]->SetCaption(r.Text("endsalerate"));
    m_pnlInfo[8]->SetCaption(r.Text("recename"));
    m_pnlInfo[9]->SetCaption(r.Text("recetel"));
    m_pnlInfo[10]->SetCaption(r.Text("recehp"));
    m_pnlInfo[11]->SetCaption(r.Text("addr41") + QLatin1Char(' ') + r.Text("addr42"));
    m_pnlInfo[12]->SetCaption(r.Text("gname"));
    m_fbUser->FindName(r.Text("charge"));
    const QString grade = r.Text("multypriceno");
    m_txtPrice->setProperty("Tag", grade);
    // Grade 0 is the basic price. Other grades get their name from the options under a three-digit
    // key: grade 2 looks for "다중단가명_002" and shows "2번단가" when no name is stored.
    if (VbVal(grade) == 0) {
        m_txtPrice->setText(QStringLiteral("기본단가"));
    } else {
        const QString name = modMySQL_Func::GetSqlValue(
            QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"),
            {QStringLiteral("다중단가명_") + QString::number(int(VbVal(grade))).rightJustified(3, QLatin1Char('0'))});
        m_txtPrice->setText(name.isEmpty() ? QString::number(int(VbVal(grade))) + QStringLiteral("번단가") : name);
    }
    m_txtDC->setText(r.Text("sale_dc"));
    // Selecting the customer's warehouse fires the same Click as a user would. The flag makes
    // hcmbSHouse_Click ignore it; otherwise it could ask to change the warehouse of the active
    // line. A warehouse that is not in the list leaves the current one in force.
    m_bSyncSHouse = true;
    if (m_hcmbSHouse->FindCODE(r.Text("scode"), true) >= 0)
        m_slip.SHouse = int(VbVal(m_hcmbSHouse->Text2()));
    m_bSyncSHouse = false;
    DispCustPoint();
}

// The cell may hold the text of the view or its number, so both are understood: "년도 숨김" and "3"
// give 3. Any other text counts as its numeric value, held between 0 and 3.
int FrmSlip_sale::GetSumHideMode() const
{
    static const QStringList views{QStringLiteral("집계 보기"), QStringLiteral("집계 숨김"), QStringLiteral("년월 숨김"),
                                   QStringLiteral("년도 숨김")};
    const QString t = m_spSum->GetText(7, 3);
    const int i = int(views.indexOf(t));
    return i >= 0 ? i : std::clamp(int(VbVal(t)), 0, 3);
}

// Fills the day, month and year rows of the totals for one date: lines first, then payments, then
// the purge note and, unless skipped, the balance. Nothing is queried without a customer or with
// the totals hidden.
void FrmSlip_sale::DispSumInfo(const QString& sDate, bool bSkipBaln)
{
    const QString ccode = m_fbCust->CODE();
    const int c = GetSumHideMode();
    if (ccode.isEmpty() || c == 1) {
        m_lblSumPurged->hide();
        return;
    }
    // View 2 hides month and year and leaves 1 row, view 3 hides the year and leaves 2, view 0
    // shows all 3. Hidden rows are not queried either.
    const int n = c == 2 ? 1 : (c == 3 ? 2 : 3);
    for (int d = 1; d <= n; ++d)
        for (int col = 2; col <= 6; ++col)
            m_spSum->SetText(col, d, QStringLiteral("0"));
    if (!bSkipBaln)
        m_spSum->SetText(7, 1, QStringLiteral("0"));
    const QString money = BusiMode() == 0 ? QStringLiteral("payment") : QStringLiteral("receive");
    // With this setting a user other than "00" sees the sums of the lines and payments registered
    // under the own code. The balance further down is not narrowed by it.
    const bool mine = modMain::CurUserCode != QLatin1String("00") && m_slip.Settings.viewOnlyMine == 1;
    for (int d = 1; d <= n; ++d) {
        QString period;
        SqlValues v;
        if (d == 1) {
            period = QStringLiteral("dealdate = ?");
            v.emplace_back(sDate);
        } else {
            // The date is cut to the length of the period: for 2024-03-15 the month row looks for
            // dates starting with "2024-03", the year row for "2024". The escape character named
            // here has to be the one SqlLike uses.
            period = QStringLiteral("dealdate LIKE ? ESCAPE '!'");
            v.emplace_back(SqlLike::StartsWith(sDate.left(d == 2 ? 7 : 4)));
        }
        // Both queries of a row share this list, so their question marks have to stand in the same
        // order: period, customer, then the user if there is one.
        v.emplace_back(ccode);
        QString who;
        if (mine) {
            who = QStringLiteral(" AND regucode = ?");
            v.emplace_back(modMain::CurUserCode);
        }
        SqlResult s = modMySQL_Func::Query(QStringLiteral("SELECT SUM(amount), SUM(dc), SUM(tax), SUM(total) FROM ") + Table() +
                                               QStringLiteral(" WHERE ") + period +
                                               QStringLiteral(" AND tcode = 1 AND gatype <> 2 AND ccode = ?") + who,
                                           v);
        // SUM over no rows gives NULL, read here as empty text; the zeros written above then stay.
        // Tax and discount change places between query and grid: result column 2 goes to grid
        // column 3 and result column 1 to grid column 4.
        if (s.Ok() && !s.Empty() && !s.Row(0).Text(0).isEmpty()) {
            m_spSum->SetText(2, d, s.Row(0).Text(0));
            m_spSum->SetText(3, d, s.Row(0).Text(2));
            m_spSum->SetText(4, d, s.Row(0).Text(1));
            m_spSum->SetText(5, d, s.Row(0).Text(3));
        }
        SqlResult m = modMySQL_Func::Query(QStringLiteral("SELECT SUM(amount), SUM(dc) FROM ") + money +
                                               QStringLiteral(" WHERE ") + period + QStringLiteral(" AND ccode = ?") + who,
                                           v);
        if (m.Ok() && !m.Empty() && !m.Row(0).Text(0).isEmpty()) {
            m_spSum->SetText(6, d, m.Row(0).Text(0));
            // Discounts given with a payment are added to those of the lines: 500 on the lines and
            // 200 with a receipt show 700.
            m_spSum->SetText(4, d, modMath::DecimalText(VbVal(m_spSum->GetText(4, d)) + m.Row(0).Num(1)));
        }
    }
    // The rows whose period a purge cut lack its lines: said under them.
    static const QString rowNames[] = {QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("년")};
    // Each row is judged by the first day of its period: 2024-03-15 gives that day, 2024-03-01 and
    // 2024-01-01. A purge in February can thus cut the year while day and month are still whole.
    const QString starts[] = {sDate, sDate.left(7) + QStringLiteral("-01"), sDate.left(4) + QStringLiteral("-01-01")};
    QStringList cut;
    for (int d = 1; d <= n; ++d)
        if (!PurgeNote::ShortText(starts[d - 1], QString()).isEmpty())
            cut << rowNames[d - 1];
    PurgeNote::ShowShort(m_lblSumPurged, cut.isEmpty() ? sDate : starts[n - 1],
                         cut.join(QStringLiteral("·")) + QStringLiteral(" 합계"));
    if (!bSkipBaln) {
        SqlResult b = modMySQL_Func::Query(
            QStringLiteral("SELECT SUM(curn_baln_buy), SUM(curn_baln_sale) FROM customer WHERE code = ?"), {ccode});
        // The customer row holds a balance for each side, and the mode picks the column. A missing
        // customer or a failed query shows 0.
        const QString baln = b.Ok() && !b.Empty() ? b.Row(0).Text(BusiMode() == 0 ? 0 : 1) : QString();
        m_spSum->SetText(7, 1, baln.isEmpty() ? QStringLiteral("0") : baln);
    }
    fitSumColumns();
}

// The totals show whole inside the grid's own width: a long figure takes
// a smaller font, never more of the window.
void FrmSlip_sale::fitSumColumns() { FigureFit::Fit(m_spSum, 1); }

void FrmSlip_sale::DispCustPoint()
{
    // Points exist on the sales side only and share the balance column, in row 2. DispSumInfo does
    // not write that cell, so the two can run in either order.
    if (BusiMode() != 1 || !modMain::PointMgmtOn || m_fbCust->CODE().isEmpty() || m_bSumHidden)
        return;
    m_spSum->SetText(7, 2, modMath::DecimalText(modMain_SQL::GetCustPoint(m_fbCust->CODE())));
}

// ---------------------------------------------------------------- lookups of the top band

void FrmSlip_sale::fbCust_AfterFind(bool succ)
{
    // Runs after each search in the customer box. Not found empties all that belonged to the
    // former customer; found sets up the site link, an open memo window, the customer data and
    // then the list. The other-site copy is offered only for sales and with more than one office.
    const bool sites = modMain::OfficeCount > 1 && BusiMode() == 1;
    m_fbProdInput->SetEnabled(succ);
    if (!succ) {
        m_fbProdInput->SetText(kCustFirst);
        if (sites) {
            clearSiteLink();
            m_btnCopyData[1]->setEnabled(false);
        }
        // An empty customer goes to m_slip together with the cleared grid, so no line can be
        // written for the customer who was shown before.
        m_slip.Cust = SlipCustomer();
        clearGrid();
        m_txtMemo->clear();
        m_slip.ClearStockLabel();
        m_slip.ClearProfitLabels(true);
        return;
    }
    const QString ccode = m_fbCust->CODE();
    m_fbProdInput->SetText(QString());
    if (sites) {
        clearSiteLink();
        m_btnCopyData[1]->setEnabled(false);
        // The link has to exist in both directions: this site's customer names the other site, and
        // the other site must have a customer that stands for this one. If the second is missing,
        // the site number goes back to 0 and the button stays off.
        const QString other = modMySQL_Func::GetSqlValue(
            QStringLiteral("SELECT ocode_to FROM ocustlink WHERE ocode_from = ? AND ccode = ?"), {int(modMain::CurSiteCode), ccode});
        if (!other.isEmpty()) {
            m_slip.Link.site = int(VbVal(other));
            SqlResult back = modMySQL_Func::Query(
                QStringLiteral("SELECT k.ccode, c.compname FROM ocustlink AS k INNER JOIN customer AS c ON c.code = k.ccode "
                               "WHERE k.ocode_from = ? AND k.ocode_to = ?"),
                {m_slip.Link.site, int(modMain::CurSiteCode)});
            if (!back.Ok() || back.Empty()) {
                modMsgBox::MsgInfo(QStringLiteral("상대 사업장에 사업장-거래처연결 설정이 되어 있지 않아,") + kCrLf +
                                   QStringLiteral("사업장출고를 사용할 수 없습니다."));
                m_slip.Link.site = 0;
            } else {
                m_slip.Link.ccode = back.Row(0).Text(0);
                m_slip.Link.cname = back.Row(0).Text(1);
                m_bSiteLink = true;
                m_btnCopyData[1]->setEnabled(true);
            }
        }
    }
    if (TaskForm* memo = FormRegistry::Find(QStringLiteral("FrmCust_memo"))) {
        if (auto* box = memo->findChild<ucFindBox*>(QStringLiteral("fbCust"))) {
            box->SetText(m_fbCust->Text());
            box->SetCODE(ccode);
            QMetaObject::invokeMethod(memo, "Proc_Load");
        }
    }
    SetMemoExist(VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT COUNT(*) FROM customer WHERE code = ? AND note <> ''"),
                                                  {ccode})) > 0);
    // The order matters: the lines are loaded for the customer held in m_slip, and the stop check
    // below reads box 4, which DispCustInfo has just filled.
    m_slip.LoadCustomer(ccode);
    DispCustInfo();
    DispSlipList(false, QString());
    m_nLastEditRow = -1;
    if (m_pnlInfo[4]->Caption() == QLatin1String("1")) {
        const QString name = m_fbCust->Text();
        // A stopped customer can be used only by user "00" and only with the option set; everyone
        // else gets the message and an empty box.
        if (!(modMain::CurUserCode == QLatin1String("00") && m_iAllowTStop == 1)) {
            modMsgBox::MsgInfo(name + QStringLiteral("는『거래중지』업체입니다."));
            m_fbCust->SetText(QString());  // comes back here as not found
            // A code still present shows that clearing the text did not bring the not-found call,
            // so the code is removed and that path is run by hand. Without this the stopped
            // customer's lines would stay open for entry.
            if (!m_fbCust->CODE().isEmpty()) {
                m_fbCust->SetCODE(QString());
                fbCust_AfterFind(false);
            }
            m_fbCust->txtName()->setFocus();
            return;
        }
        modMsgBox::MsgInfo(name + QStringLiteral("는『거래중지』업체지만") + kCrLf +
                           QStringLiteral("환경설정에 의해 관리자는 처리가능합니다."));
        FocusGrid();
    }
    if (Visible())
        focusAfterCustomer();
}

void FrmSlip_sale::focusAfterCustomer()
{
    m_fbCust->txtName()->setFocus();
    // The product box gets the cursor only when it is shown and there is no warehouse to choose.
    // In all other cases typing goes on in the grid.
    if (m_hcmbSHouse->focusPolicy() != Qt::NoFocus || m_fraProduct->isHidden()) {
        FocusGrid();
        // The input line's first cell takes what is typed next: its
        // editor, closed as the box above took the focus back, opens
        // again (a grid without one would lose the first key).
        if (m_spList->EditModePermanent() && m_spList->MaxRows() > 0) {
            m_spList->SetActiveCell(m_nFirstCol, m_spList->MaxRows());
            m_spList->SetEditMode(true);
        }
    } else {
        m_fbProdInput->txtName()->setFocus();
    }
}

void FrmSlip_sale::fbProdInput_AfterFind(bool succ)
{
    if (!succ)
        return;
    if (m_fbCust->Text().isEmpty()) {
        modMsgBox::MsgInfo(kCustFirst);
        return;
    }
    const QString pcode = m_fbProdInput->CODE();
    const int n = m_spList->MaxRows();
    int taken = 0;
    // Looks upwards from the newest line for the same product and stops at the first line of an
    // earlier day. Days are two-digit text, so "09" < "15" compares correctly; "9" would not.
    for (int r = n - 1; r >= 1; --r) {
        if (m_spList->GetText(SlipCol::Day, r) < m_slip.Day)
            break;
        if (m_spList->GetText(SlipCol::PCode, r) == pcode) {
            taken = r;
            break;
        }
    }
    // The blue quantity of the product entered before goes back to the normal colour. The row is
    // checked against the current count, since the list may have become shorter since.
    if (m_nHighRow > 0 && m_nHighRow <= n) {
        m_spList->SetCol(SlipCol::Qnt);
        m_spList->SetRow(m_nHighRow);
        m_spList->SetForeColor(0);
    }
    if (taken) {
        m_spList->ShowCell(SlipCol::Qnt, std::max(1, taken - 5), fpSpread::PosUpperLeft);
        m_spList->SetActiveCell(SlipCol::Qnt, taken);
        m_spList->SetCol(SlipCol::Qnt);
        m_spList->SetRow(taken);
        m_spList->SetForeColor(fpSpread::RGB(0, 0, 255));
        m_nHighRow = taken;
        // A repeated product raises its quantity by one, 3 becoming 4, between a simulated start
        // and end of a cell edit. The change thus takes the same path as a typed quantity; writing
        // the cell alone would change only the screen.
        spList_EditMode(SlipCol::Qnt, taken, 1, false);
        m_spList->SetText(SlipCol::Qnt, taken, modMath::DecimalText(VbVal(m_spList->GetText(SlipCol::Qnt, taken)) + 1));
        spList_EditMode(SlipCol::Qnt, taken, 0, true);
    } else {
        const int entry = m_spList->MaxRows();
        if (entry > 0) {
            m_sPrevText.clear();
            // A new product is entered like typing on the input line: the code goes into the name
            // cell and the end of the edit is reported, which starts the normal lookup.
            m_spList->SetText(SlipCol::PName, entry, m_fbProdInput->CODE());
            spList_EditMode(SlipCol::PName, entry, 0, true);
        }
    }
    m_fbProdInput->SetText(QString());
    // The box is emptied and keeps the cursor, so products can be entered one after another.
    m_fbProdInput->txtName()->setFocus();
}

void FrmSlip_sale::fbUser_AfterFind(bool succ)
{
    const QString ccode = m_fbCust->CODE();
    if (!succ || ccode.isEmpty())
        return;
    const QString staff = m_fbUser->CODE(), name = m_fbUser->Text();
    if (modMsgBox::MsgYesNo(QStringLiteral("거래처【") + m_fbCust->Text() + QStringLiteral("】에 대한 주담당자를【") + name +
                                QStringLiteral("】로 변경하시겠습니까?"),
                            QStringLiteral("담당자 변경"), true) != modMsgBox::AnsYes)
        return;
    SqlResult u = modMySQL_Func::Execute(QStringLiteral("UPDATE customer SET charge = ? WHERE code = ?"), {staff, ccode});
    // Three outcomes are told apart: changed, statement fine but nothing changed, and failed. Only
    // a real change passes the new staff member to the input line; lines already stored keep
    // theirs.
    if (u.Ok() && !u.NoChange()) {
        modTindrel::ShowFloatNotice(QStringLiteral("담당자가 변경되었습니다."), 500);
        const int entry = m_spList->MaxRows();
        if (entry > 0) {
            m_spList->SetText(SlipCol::Charge, entry, staff);
            m_spList->SetText(SlipCol::ChargeName, entry, name);
        }
    } else if (u.Ok()) {
        modTindrel::ShowFloatNotice(QStringLiteral("수정된 내용이 없습니다."), 500);
    } else {
        modMsgBox::MsgNotSaved(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
    }
    FocusGrid();
}

void FrmSlip_sale::hcmbSHouse_Click()
{
    // Changes made by DispCustInfo or before the window is shown are not choices of the user.
    if (!Visible() || m_bSyncSHouse)
        return;
    const QString chosen = m_hcmbSHouse->Text2();
    const int row = m_spList->ActiveRow();
    // On the input line, or with no line active, the choice only sets the warehouse for lines to
    // come. On a stored line it is a change of that line and goes through the checks and the
    // question below.
    if (row <= 0 || row == m_spList->MaxRows()) {
        m_slip.SHouse = int(VbVal(chosen));
        return;
    }
    const QString old = m_spList->GetText(SlipCol::SHouse, row);
    if (old == chosen)
        return;
    // The guards of a cell edit: a line on a tax invoice stays where it is.
    const QString taxNo = m_spList->GetText(SlipCol::TaxListNo, row);
    if (!taxNo.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("계산서가 발행된 전표는 수정할 수 없습니다.") + kCrLf + kCrLf +
                               QStringLiteral("먼저 계산서 발행화면에서 발행내역자료 중 해당 자료를 찾아 삭제하세요."),
                           QStringLiteral("계산서번호:") + taxNo);
        FocusGrid();
        return;
    }
    m_spList->SetOperationMode(3);
    const bool yes = modMsgBox::MsgYesNo(QStringLiteral("현재라인의 거래창고를 변경하시겠습니까?"), {}, false) == modMsgBox::AnsYes;
    // The grid returns to mode 4 when block selection is on and to 0 otherwise, the same pair as
    // in txtMemo_LostFocus. It is set back before the answer is looked at, so a No does not leave
    // the grid in mode 3.
    m_spList->SetOperationMode(m_btnBlockMode->isChecked() ? 4 : 0);
    if (!yes)
        return;
    // The cell follows only when the change was carried out, so the grid does not show a warehouse
    // that was not stored.
    if (m_slip.ChangeLineSHouse(GetSaleNo(row), row, old, chosen))
        m_spList->SetText(SlipCol::SHouse, row, chosen);
}

void FrmSlip_sale::btnDelete_Click()
{
    fpSpread* sp = m_spList;
    // "2024-03" becomes "202403" and is compared as text with the closed month in the same form.
    // An empty option closes nothing, because no month sorts before an empty text.
    if (QString(m_slip.Month).remove(QLatin1Char('-')) <= CommonOptions::Get(CommonOptions::CloseMonth)) {
        modMsgBox::MsgInfo(SlipLines::ClosedMonthText());
        FocusGrid();
        return;
    }
    const int last = sp->MaxRows();
    int first = 0;
    for (int r = 1; r < last && !first; ++r)
        if (sp->GetText(SlipCol::Check, r) == QLatin1String("1"))
            first = r;
    int ticked = 0;  // the row the command ticked itself
    // Without ticks the active line is meant. The command ticks it and remembers that, so the tick
    // can be taken back if the deletion does not happen; ticks set by the user are left alone.
    if (!first) {
        if (GetSaleNo(-2).isEmpty() || sp->ActiveRow() >= last) {
            modMsgBox::MsgInfo(QStringLiteral("삭제할 행을 선택하세요."));
            FocusGrid();
            return;
        }
        first = ticked = sp->ActiveRow();
        sp->SetText(SlipCol::Check, first, QStringLiteral("1"));
    }
    auto untick = [&] {
        if (ticked)
            sp->SetText(SlipCol::Check, ticked, QStringLiteral("0"));
        FocusGrid();
    };
    // Every ticked line of a day already paid is kept, on either side.
    for (int r = first; r < last; ++r) {
        // Lines with quantity 0 are not held back by a payment.
        if (sp->GetText(SlipCol::Check, r) != QLatin1String("1") || VbVal(sp->GetText(SlipCol::Qnt, r)) == 0)
            continue;
        // All ticked lines are checked before the question is asked, so one line of a paid day
        // stops the whole command and not half of it.
        if (m_slip.IsPaidToday(m_fbCust->CODE(), GetRowDate(r))) {
            modMsgBox::MsgInfo(BusiMode() == 1 ? QStringLiteral("이미 입금처리된 매출은 삭제할수 없습니다.")
                                               : QStringLiteral("이미 출금처리된 매입은 삭제할수 없습니다."));
            untick();
            return;
        }
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 전표자료들을 정말로 삭제 하시겠습니까?"), QStringLiteral("전표 삭제"), true) !=
        modMsgBox::AnsYes) {
        untick();
        return;
    }
    int deleted = 0;
    // The row number moves on only past unticked lines. A deleted line leaves the grid and the
    // next one takes its place: with 3 and 4 ticked, the old row 4 is row 3 after the first
    // deletion. The count is read anew each time for the same reason.
    for (int r = first; r < sp->MaxRows();) {
        if (sp->GetText(SlipCol::Check, r) != QLatin1String("1")) {
            ++r;
            continue;
        }
        sp->SetActiveCell(sp->ActiveCol(), r);
        // The first refused line ends the run; lines already deleted stay deleted and the later
        // ones keep their ticks.
        if (!m_slip.RecDelete(r))
            break;
        ++deleted;
    }
    // A refused line the command ticked itself is not left for the next delete.
    if (deleted == 0 && ticked)
        sp->SetText(SlipCol::Check, ticked, QStringLiteral("0"));
    if (deleted > 0) {
        // The ticks are counted again from the lines that are left, because btnEditDate_Click
        // relies on this number to know whether anything is chosen.
        m_nCheckCount = 0;
        for (int r = 1; r < sp->MaxRows(); ++r)
            if (sp->GetText(SlipCol::Check, r) == QLatin1String("1"))
                ++m_nCheckCount;
        DispSumInfo(GetRowDate(-2), false);
        modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
    }
    // Another line is active now, so the remark, stock and profit figures must follow it; with no
    // line left they are emptied.
    const int row = sp->ActiveRow();
    if (row <= 0) {
        m_txtMemo->clear();
        m_slip.ClearStockLabel();
        m_slip.ClearProfitLabels(true);
    } else {
        m_txtMemo->setText(sp->GetText(SlipCol::PrnBigo, row));
        dispStockInfo(row);
        m_slip.DispLineProfit(row, true);
    }
    FocusGrid();
}

void FrmSlip_sale::txtMemo_LostFocus()
{
    // The mode is set back before any of the returns below, or an unchanged remark would leave the
    // grid in mode 3.
    m_spList->SetOperationMode(m_btnBlockMode->isChecked() ? 4 : 0);
    const QString text = m_txtMemo->text();
    if (text == m_sOldMemo)
        return;
    const int row = m_spList->ActiveRow();
    const QString code = GetSaleNo(-2);
    // The input line has no stored voucher yet, so there is no row to write the remark to.
    if (code.isEmpty() || row >= m_spList->MaxRows()) {
        modMsgBox::MsgInfo(QStringLiteral("메모를 입력할 거래자료를 먼저 선택하세요."));
        return;
    }
    // An over-long remark is not stored; the box keeps it for shortening.
    if (m_nMemoMax > 0 && modString::LenByte(text) > m_nMemoMax) {
        modMsgBox::MsgInfo(QStringLiteral("비고는 최대 한글") + QString::number(m_nMemoMax) + QStringLiteral("자까지 입력 가능합니다."));
        return;
    }
    // Only the table name is put into the text, and it comes from the mode; the remark and the
    // code are bound as values.
    SqlResult u = modMySQL_Func::Execute(QStringLiteral("UPDATE ") + Table() + QStringLiteral(" SET prnbigo = ? WHERE code = ?"),
                                         {text, code});
    if (!u.Ok() || u.NoChange()) {
        modMsgBox::MsgNotSaved(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        return;
    }
    m_spList->SetText(SlipCol::PrnBigo, row, text);
    const bool wasBlank = m_sOldMemo.trimmed().isEmpty(), nowBlank = text.trimmed().isEmpty();
    // A bold product name marks a line with a remark. It changes only when the remark appears or
    // disappears, not when its wording does.
    if (wasBlank != nowBlank) {
        m_spList->SetCol(SlipCol::PName);
        m_spList->SetRow(row);
        m_spList->SetFontBold(!nowBlank);
    }
    // The stored text becomes the new base of comparison, so leaving the box again without a
    // change writes nothing.
    m_sOldMemo = text;
}

void FrmSlip_sale::btnEditDate_Click()
{
    fpSpread* sp = m_spList;
    if (m_nCheckCount == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저, 변경할 자료들의 선택칼럼에 체크하세요.") + kCrLf + kCrLf +
                               QStringLiteral("※일자칸에서 직접입력하여 수정할 수도 있습니다."),
                           QStringLiteral("일자 일괄변경"));
        return;
    }
    const QString closing = CommonOptions::Get(CommonOptions::CloseMonth);
    if (QString(m_slip.Month).remove(QLatin1Char('-')) <= closing) {
        modMsgBox::MsgInfo(SlipLines::ClosedMonthText());
        return;
    }
    QList<int> rows;
    for (int r = 1; r < sp->MaxRows(); ++r)
        if (sp->GetText(SlipCol::Check, r) == QLatin1String("1"))
            rows << r;
    // One line with a statement or a tax invoice stops the whole change before the date is even
    // asked for, since those papers show the old date.
    for (int r : rows) {
        if (!sp->GetText(COL_DEALNO, r).trimmed().isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("선택된 전표자료는 명세표가 발행이 되어 일자를 수정할 수 없습니다.") + kCrLf + kCrLf +
                               QStringLiteral("먼저 명세표 발행화면에서 발행내역자료 중 해당 자료를 찾아 삭제하세요."));
            return;
        }
        const QString taxNo = sp->GetText(SlipCol::TaxListNo, r);
        if (!taxNo.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("선택된 전표자료는 계산서가 발행이 되어 일자를 수정할 수 없습니다.") + kCrLf + kCrLf +
                                   QStringLiteral("먼저 계산서 발행화면에서 발행내역자료 중 해당 자료를 찾아 삭제하세요."),
                               QStringLiteral("계산서번호:") + taxNo);
            return;
        }
    }
    const QString prompt = QStringList{QStringLiteral("[일자 일괄변경]"), QString(), QStringLiteral("변경할 날짜를 입력하세요."),
                                       QStringLiteral("선택된 모든 라인이 일괄적으로 한꺼번에 변경됩니다."), QString(),
                                       QStringLiteral("※일자셀(칸)에 직접입력하여 수정도 가능합니다."), QString(),
                                       QStringLiteral("주의) 일자변경 후 자동으로 되돌리는 기능은 없습니다.")}
                               .join(kCrLf);
    QString answer = GetRowDate(-2);
    QDate date;
    // Asks until the date is valid or the answer is empty, which cancels. The rejected text is
    // offered again for correction. The formats are tried in turn: "20240305" fits the second,
    // "2024-3-5" only the last.
    for (;;) {
        answer = modInputBox::InputBox(prompt, QStringLiteral("일자 일괄변경"), answer).trimmed();
        if (answer.isEmpty())
            return;
        for (const char* f : {"yyyy-MM-dd", "yyyyMMdd", "yyyy/MM/dd", "yyyy.MM.dd", "yyyy-M-d"}) {
            date = QDate::fromString(answer, QString::fromLatin1(f));
            if (date.isValid())
                break;
        }
        if (date.isValid())
            break;
        modMsgBox::MsgInfo(answer + QStringLiteral(": 날짜 형식이 잘못되었거나, 존재하지 않는 날짜입니다."));
    }
    const QString newDate = date.toString(QStringLiteral("yyyy-MM-dd"));
    // The closed month is checked on both sides: above for the month the lines leave, here for the
    // one they go to.
    if (date.toString(QStringLiteral("yyyyMM")) <= closing) {
        modMsgBox::MsgInfo(SlipLines::ClosedMonthText());
        return;
    }
    ProgressStart(QStringLiteral("거래일자 ") + newDate + QStringLiteral("로 변경중..."), int(rows.size()));
    for (int r : rows) {
        QString code;
        // A moved line gets a new sale number, which is put into the grid at once. A line that
        // cannot be moved keeps its number and date, and the run goes on with the next. Rows do
        // not shift in this loop, so the collected numbers stay valid until the reload.
        if (m_slip.MoveLineDate(GetSaleNo(r), newDate, code))
            sp->SetText(COL_SALENO, r, code);
        ProgressStep();
    }
    ProgressEnd();
    modTindrel::ShowFloatNotice(QStringLiteral("거래일자 변경을 완료하였습니다."), 500);
    DispSlipList(false, QString());
}

// ---------------------------------------------------------------- SlipView

void FrmSlip_sale::FocusGrid() { modMy_Function::SetFocusSafe(m_spList); }

void FrmSlip_sale::SetStockLabel(const QString& text) { m_lblJego->setText(text); }

bool FrmSlip_sale::AskCopyTarget(int nIndex, const SlipCopyTarget& preset, SlipCopyTarget& chosen)
{
    auto* dlg = static_cast<FrmSlip_sale_copy*>(FormRegistry::Make(QStringLiteral("FrmSlip_sale_copy")));
    if (!dlg)
        return false;
    // The suggestions are filled in before the dialog is placed under its button and shown. The
    // answer is read before Unload, while the dialog still holds it; after a cancel, chosen is
    // left untouched.
    dlg->InitForm(preset.side, preset.ccode, preset.cname, preset.ocode, preset.scode);
    if (nIndex == 1)
        dlg->SetSiteReceipt();
    modFrmCtrl::MoveFormByCtrl(dlg, m_btnCopyData[nIndex], 2, 1, 0, 0);
    dlg->ShowModal(this);
    const bool ok = dlg->isOK();
    if (ok)
        chosen = dlg->Target();
    dlg->Unload();
    return ok;
}

void FrmSlip_sale::ShowCopiedLines(const SlipCopyTarget& target)
{
    // The voucher of the copies, without reloading the window.
    InitForm(SlipStart{target.side, target.ccode, target.cname, target.date.left(7), {}});
}

void FrmSlip_sale::ProgressStart(const QString& title, int steps) { FrmProgress::SetFormMode(title, steps); }
void FrmSlip_sale::ProgressStep() { FrmProgress::ProgInc(); }
void FrmSlip_sale::ProgressEnd() { FrmProgress::Unload(); }

void FrmSlip_sale::SetProfitLabel(int index, const QString& text)
{
    // 0 is the product's cost, 1 the margin of the product, 2 that of the voucher; any other index
    // is ignored.
    if (index >= 0 && index < 3)
        m_lblProfit[index]->setText(text);
}
