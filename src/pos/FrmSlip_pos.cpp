/*
 * Runs the counter's sales slip: scanned or typed text becomes grid lines, and the lines become a
 * stored slip that can be paid, held, recalled or reprinted. Keys pass through eventFilter and
 * InputKey to InputEnter, which decides between a quantity, a discount and a product. The grid
 * holds the working data, hidden columns included; LineAt and SetLine carry it to and from
 * PosStore. m_slipNo splits the two modes: while it is empty, edits stay on the screen, and once
 * SaveSlip has set it each line edit is written at once. A nonzero m_nRecvCode marks a paid slip,
 * and NewSlip resets this state for the next sale.
 */
#include "pos/FrmSlip_pos.h"
#include "core/db/CommonOptions.h"
#include "core/util/Clock.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMain_SQL_Price.h"
#include "core/db/modMain_SQL_Trans_Price.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "pos/FrmPosHotKey.h"
#include "pos/FrmPosMoney.h"
#include "pos/FrmPosSetUp.h"
#include "pos/FrmSlip_posCardCCL.h"
#include "pos/FrmSlip_posholdsel.h"
#include "pos/FrmSlip_posrcptsel.h"
#include "pos/PosHandOff.h"
#include "pos/VanDevices.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/Twips.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modSpread60.h"
#include "vouchers/LineDiscount.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QString kForm = QStringLiteral("FrmSlip_pos");
const QString kCaption = QStringLiteral("POS용 매출전표");
const QString kNewSlip = QStringLiteral("신규 등록중");
const QString kUnsaved = QStringLiteral("자료가 저장되지 않았습니다.\r\n지금 저장하시겠습니까?\r\n\r\n"
                                        "※저장하지 않을 경우 입력한 자료는 사라집니다.");

// Read at each use, so the delete question, for one, follows the settings window without reopening
// this one.
QString config(const QString& key, const QString& def)
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), key, def);
}

QString today() { return Clock::Today().toString(QStringLiteral("yyyy-MM-dd")); }

QString money(double v) { return modBasic::FormatDecNum(v, modMain::AmountDecimals, true, true); }

// InputEnter uses this to tell a quantity from a product text. "12", "-3" and ".5" pass; an empty
// text, "1,000" and "10%" don't.
bool isNumber(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return re.match(s).hasMatch();
}

// The customer's price grade. Callers keep it in m_nMultiPrice and must fetch it again when the
// customer changes, since AddProduct hands GetListPrice whether it is nonzero.
int multiPriceOf(const QString& ccode)
{
    if (ccode.isEmpty())
        return 0;
    return int(VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT multypriceno FROM customer WHERE code = ?"), {ccode})));
}

// Qt stacks override cursors, so each set needs its own restore. The destructor does that on any
// way out of the block, early returns and exceptions included.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The payment window, when the system has one.
TaskForm* paymentWindow(PosPaymentForm** p)
{
    *p = nullptr;
    // The form and its payment interface are two views of one object. Both come back set, or both
    // null after the user has been told, so callers need test just one. The caller must unload the
    // form it gets.
    TaskForm* f = FormRegistry::IsRegistered(QStringLiteral("FrmSlip_posrecv")) ? FormRegistry::Make(QStringLiteral("FrmSlip_posrecv"))
                                                                                  : nullptr;
    *p = dynamic_cast<PosPaymentForm*>(f);
    // A form registered under this name without the payment interface can't be used, and is
    // unloaded here since the caller gets no pointer to it.
    if (!*p) {
        if (f)
            f->Unload();
        modMsgBox::MsgInfo(QStringLiteral("입금 화면(FrmSlip_posrecv)이 아직 준비되지 않았습니다.\r\n"
                                          "전표는 저장되었으며, 입금되지 않은 외상 전표로 남습니다."));
        return nullptr;
    }
    return f;
}
}

FrmSlip_pos::FrmSlip_pos(QWidget* parent)
    : TaskForm(kForm, Kind::Task, parent), m_date(new HCDate(this)), m_shouse(new HCCombo(this)),
      m_cust(new ucFindBox(this)), m_saleNo(new QLabel(kNewSlip, this)), m_baln(new QLabel(QStringLiteral("0"), this)),
      m_balnTitle(new QLabel(QStringLiteral("전미수:"), this)), m_point(new QLabel(QStringLiteral("0"), this)),
      m_pointTitle(new QLabel(QStringLiteral("포인트:"), this)), m_tot(new QLabel(QStringLiteral("0"), this)),
      m_input(new QLineEdit(this)), m_grid(new fpSpread(this)), m_top(new QWidget(this)), m_right(new QWidget(this)),
      m_bottom(new QWidget(this))
{
    SetCaption(kCaption);
    m_top->setObjectName(QStringLiteral("pnlTop"));
    m_right->setObjectName(QStringLiteral("pnlRight"));
    m_bottom->setObjectName(QStringLiteral("pnlBottom"));
    m_grid->setObjectName(QStringLiteral("spList"));
    m_date->setObjectName(QStringLiteral("hdDate"));
    m_shouse->setObjectName(QStringLiteral("hcmbSHouse"));
    m_cust->setObjectName(QStringLiteral("fbCust"));
    m_saleNo->setObjectName(QStringLiteral("lblSaleNo"));
    m_baln->setObjectName(QStringLiteral("lblBaln"));
    m_balnTitle->setObjectName(QStringLiteral("lblMisuTitle"));
    m_point->setObjectName(QStringLiteral("lblPoint"));
    m_pointTitle->setObjectName(QStringLiteral("lblPointTitle"));
    m_tot->setObjectName(QStringLiteral("lblTot"));
    m_input->setObjectName(QStringLiteral("txtInput"));
    m_input->setToolTip(QStringLiteral("3자리이내 숫자입력시 수량이 수정됩니다."));
    QFont big = m_input->font();
    big.setPointSize(14);
    big.setBold(true);
    m_input->setFont(big);
    m_tot->setFont(big);
    m_tot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont mid = m_saleNo->font();
    mid.setPointSize(12);
    mid.setBold(true);
    m_saleNo->setFont(mid);
    m_baln->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_point->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Top panel: date, warehouse and customer above; slip number, balance and buttons below.
    auto* top = new QGridLayout(m_top);
    top->setContentsMargins(4, 2, 4, 2);
    top->setVerticalSpacing(2);
    m_date->setParent(m_top);
    m_shouse->setParent(m_top);
    m_cust->setParent(m_top);
    m_saleNo->setParent(m_top);
    m_cust->SetFilterVal(QStringLiteral("1"));
    m_cust->setMinimumWidth(Twips::ToPixelsX(3000));
    m_date->setMinimumWidth(Twips::ToPixelsX(1800));
    m_shouse->setMinimumWidth(Twips::ToPixelsX(1600));
    top->addWidget(new QLabel(QStringLiteral("일자:"), m_top), 0, 0);
    top->addWidget(m_date, 0, 1);
    top->addWidget(m_shouse, 0, 2);
    top->addWidget(makeButton(m_top, QStringLiteral("btnCustFind"), QStringLiteral("고객명")), 0, 3);
    top->addWidget(m_cust, 0, 4, 1, 2);
    m_balnTitle->setParent(m_top);
    m_baln->setParent(m_top);
    m_pointTitle->setParent(m_top);
    m_point->setParent(m_top);
    top->addWidget(m_balnTitle, 0, 6);
    top->addWidget(m_baln, 0, 7);
    top->addWidget(new QLabel(QStringLiteral("거래번호:"), m_top), 1, 0);
    top->addWidget(m_saleNo, 1, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeButton(m_top, QStringLiteral("btnSetUp"), QStringLiteral("POS 설정")));
    buttons->addWidget(makeButton(m_top, QStringLiteral("btnPosMoney"), QStringLiteral("시재확인")));
    buttons->addWidget(makeButton(m_top, QStringLiteral("btnClose"), QStringLiteral("닫기")));
    top->addLayout(buttons, 1, 4, 1, 2);
    top->addWidget(m_pointTitle, 1, 6);
    top->addWidget(m_point, 1, 7);
    top->setColumnStretch(5, 1);

    // Right panel: line moves and the line buttons.
    auto* right = new QVBoxLayout(m_right);
    right->setContentsMargins(2, 0, 2, 0);
    for (const auto& [name, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"btnUp", "↑"}, {"btnDown", "↓"}, {"btnPlus", "+"}, {"btnMinus", "-"}, {"btnCardCancel", "카드취소(F12)"},
             {"btnDelRow", "한줄삭제(F4)"}, {"btnSaleHold", "계산보류(F8)"}}) {
        QPushButton* b = makeButton(m_right, QString::fromUtf8(name), QString::fromUtf8(caption));
        b->setMinimumHeight(Twips::ToPixelsY(600));
        right->addWidget(b);
    }
    right->addStretch(1);

    // Bottom panel: input line, function buttons, number pad, total.
    auto* bottom = new QGridLayout(m_bottom);
    bottom->setContentsMargins(2, 2, 2, 2);
    m_input->setParent(m_bottom);
    m_tot->setParent(m_bottom);
    bottom->addWidget(makeButton(m_bottom, QStringLiteral("btnProdHotKey"), QStringLiteral("단축키")), 0, 0);
    bottom->addWidget(m_input, 0, 1, 1, 3);
    bottom->addWidget(new QLabel(QStringLiteral("합계:"), m_bottom), 0, 4);
    bottom->addWidget(m_tot, 0, 5, 1, 2);
    const std::pair<const char*, const char*> fn[] = {
        {"btnNew", "신규등록(F2)"},     {"btnFindSlip", "전표검색(F3)"}, {"btnPay0", "현금입금(F5)"},
        {"btnPay1", "카드입금(F6)"},    {"btnPriceCng", "단가변경(F11)"}, {"btnQntCng", "수량변경(F7)"},
        {"btnDCPct0", "%할인(&D)"},     {"btnDCPct1", "원할인(&W)"},     {"btnOpenCD", "금 전 함(F9)"},
        {"btnPrnRcpt", "영 수 증 재 발 행"}};
    // Five buttons to a row below the input line: index 7 goes to row 2, column 2.
    for (int i = 0; i < 10; ++i) {
        QPushButton* b = makeButton(m_bottom, QString::fromUtf8(fn[i].first), QString::fromUtf8(fn[i].second));
        b->setMinimumHeight(Twips::ToPixelsY(500));
        bottom->addWidget(b, 1 + i / 5, i % 5);
    }
    // Index 0 is cash and 1 is card, as btnPay_Click expects. The array can be filled only after
    // the loop above has made the buttons, because button() searches the children by name.
    m_pay = {button(QStringLiteral("btnPay0")), button(QStringLiteral("btnPay1"))};
    auto* pad = new QGridLayout;
    // 0 to 9 are digits, 10 is Enter and 11 is Backspace; btnNumPad_Click uses the same numbering.
    // Six keys go to a row.
    for (int i = 0; i < 12; ++i) {
        const QString caption = i < 10 ? QString::number(i) : i == 10 ? QStringLiteral("엔터") : QStringLiteral("←");
        m_numPad[size_t(i)] = makeButton(m_bottom, QStringLiteral("btnNumPad%1").arg(i), caption);
        // A click on the pad must not take the focus away from the input line, where the digit
        // goes.
        m_numPad[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        pad->addWidget(m_numPad[size_t(i)], i / 6, i % 6);
        connect(m_numPad[size_t(i)], &QPushButton::clicked, this, Slot("btnNumPad_Click", [this, i] { btnNumPad_Click(i); }));
    }
    bottom->addLayout(pad, 1, 5, 2, 2);

    // Connects a button by object name. button() returns null for a name that doesn't exist, so
    // these names must match the ones given to makeButton above.
    auto on = [this](const char* name, const char* proc, std::function<void()> f) {
        connect(button(QString::fromUtf8(name)), &QPushButton::clicked, this, Slot(proc, f));
    };
    on("btnCustFind", "btnCustFind_Click", [this] { btnCustFind_Click(); });
    on("btnSetUp", "btnSetUp_Click", [this] { btnSetUp_Click(); });
    on("btnPosMoney", "btnPosMoney_Click", [this] { btnPosMoney_Click(); });
    on("btnClose", "btnClose_Click", [this] { Unload(); });
    on("btnUp", "btnUp_Click", [this] { btnUp_Click(); });
    on("btnDown", "btnDown_Click", [this] { btnDown_Click(); });
    on("btnPlus", "btnPlus_Click", [this] { btnPlus_Click(); });
    on("btnMinus", "btnMinus_Click", [this] { btnMinus_Click(); });
    on("btnCardCancel", "btnCardCancel_Click", [this] { OpenApprovalCancel(); });
    on("btnDelRow", "btnDelRow_Click", [this] { btnDelRow_Click(); });
    on("btnSaleHold", "btnSaleHold_Click", [this] { btnSaleHold_Click(); });
    on("btnProdHotKey", "btnProdHotKey_Click", [this] { btnProdHotKey_Click(); });
    on("btnNew", "btnNew_Click", [this] { btnNew_Click(); });
    on("btnFindSlip", "btnFindSlip_Click", [this] { btnFindSlip_Click(); });
    on("btnPay0", "btnPay_Click", [this] { btnPay_Click(0); });
    on("btnPay1", "btnPay_Click", [this] { btnPay_Click(1); });
    on("btnPriceCng", "btnPriceCng_Click", [this] { btnPriceCng_Click(); });
    on("btnQntCng", "btnQntCng_Click", [this] { btnQntCng_Click(); });
    on("btnDCPct0", "btnDCPct_Click", [this] { btnDCPct_Click(0); });
    on("btnDCPct1", "btnDCPct_Click", [this] { btnDCPct_Click(1); });
    on("btnOpenCD", "btnOpenCD_Click", [this] { btnOpenCD_Click(); });
    on("btnPrnRcpt", "btnPrnRcpt_Click", [this] { btnPrnRcpt_Click(); });
    connect(m_cust, &ucFindBox::AfterFind, this, Slot("fbCust_AfterFind", [this](bool& s) { fbCust_AfterFind(s); }));
    connect(m_grid, &fpSpread::KeyDown, this, Slot("spList_KeyDown", [this](int* key, int) {
                // The key is zeroed to mark it as used, and the deletion then runs through the
                // same checks as the button.
                if (*key == VbKeys::Delete) {
                    *key = 0;
                    btnDelRow_Click();
                }
            }));
    connect(m_grid, &fpSpread::RightClick, this, Slot("spList_RightClick", [this] { modSpread60::ShowSpreadMenu(this, m_grid); }));
    connect(m_grid, &fpSpread::ColWidthChange, this, Slot("spList_ColWidthChange", [this](int c1, int c2) {
                for (int c = c1; c <= c2; ++c) {
                    int col = c;
                    modFormIni::SaveColWidthIni(this, m_grid, col);
                }
            }));
    // Set last: eventFilter can be called while the controls are still being built, and leaves the
    // input and date events alone until now.
    m_ready = true;
}

QPushButton* FrmSlip_pos::makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Returns null when no button has the name. Callers use the result untested, so renaming a button
// means renaming it everywhere.
QPushButton* FrmSlip_pos::button(const QString& name) const { return findChild<QPushButton*>(name); }

// ---------------------------------------------------------------- opening

void FrmSlip_pos::Form_Load()
{
    // Centred in the main window's work area (else on the screen); the
    // frame, title bar included, is what is sized and placed.
    const double w = 11940, h = 9120;
    // Sizes are in twips. An area 15,000 wide puts the left edge at (15,000 - 11,940) / 2 = 1,530;
    // an area smaller than the window puts it at 0 instead of off the edge.
    double areaW = 0, areaH = 0;
    if (QWidget* parent = Frame()->parentWidget(); parent && !Frame()->isWindow()) {
        areaW = Twips::FromPixelsX(parent->width());
        areaH = Twips::FromPixelsY(parent->height());
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        areaW = Twips::FromPixelsX(s->availableGeometry().width());
        areaH = Twips::FromPixelsY(s->availableGeometry().height());
    }
    Move(std::max(0.0, (areaW - w) / 2), std::max(0.0, (areaH - h) / 2), w, h);
    // With scale barcodes on, AddProduct reads the price out of the barcode and stops merging
    // equal products.
    if (config(QStringLiteral("전자저울바코드인식"), QStringLiteral("0")) == QLatin1String("1")) {
        m_bScaleBarcode = true;
        SetCaption(kCaption + QStringLiteral(" [전자저울 바코드 인식]"));
    }
    m_input->clear();
    m_sOldDate.clear();
    m_nRecvCode = 0;
    m_nMultiPrice = 0;
    m_bMergeSame = config(QStringLiteral("동일상품한건처리"), QStringLiteral("0")) == QLatin1String("1");
    m_pointTitle->setVisible(modMain::PointMgmtOn);
    m_point->setVisible(modMain::PointMgmtOn);

    // Must come before the lines below and before NewSlip, as all of them rely on m_sPosCust. It
    // may stay empty, and the customer box then starts blank.
    setDefaultCustomer();
    m_cust->FindName(QString());
    m_cust->SetFilterVal(QStringLiteral("1"));
    if (!m_sPosCust.isEmpty()) {
        m_cust->FindName(m_sPosCust);
        ShowCustBalance();
        m_nMultiPrice = multiPriceOf(m_sPosCust);
    }
    LoadHotKeys();
    m_date->SetText(today());
    modMain::FillSHouseCombo(m_shouse, false, -1, 0);
    PrepareGrid();
    modFormIni::LoadFormIni(this, true);
    // Taken after the saved layout is loaded, so Form_Unload can tell whether the window was moved
    // or resized since.
    m_loadGeom = geometry();
    // The grid is still empty here, so this asks nothing and just sets the starting state.
    NewSlip(false);
    // The counter opens ready to scan; without its customer, in the customer box.
    SetFirstControl(cust().isEmpty() ? static_cast<QWidget*>(m_cust) : m_input);
}

void FrmSlip_pos::setDefaultCustomer()
{
    // Finds the default customer for the site. A stored code is checked against the customer
    // table; without one the user may register a customer, pick one or leave it for later. The
    // outcome goes to m_sPosCust, empty included.
    const int site = modMain::CurSiteCode;
    QString code = CommonOptions::Get(CommonOptions::PosDefaultCustomer, site);
    if (!code.isEmpty()) {
        // A deleted customer can't carry a slip. The option is cleared as well, so the next
        // opening asks for a new one instead of repeating this notice.
        if (VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT COUNT(*) FROM customer WHERE code = ?"), {code})) == 0) {
            modMsgBox::MsgInfo(QStringLiteral("POS판매에 지정된 고객이 삭제 되었습니다.\r\n"
                                              "이창(POS창)을 닫고 다시 열어 재지정하시기 바랍니다."));
            CommonOptions::Set(CommonOptions::PosDefaultCustomer, QString(), site);
            code.clear();
        }
    } else {
        // Yes registers a customer, No picks an existing one; any other answer leaves the code
        // empty and the option untouched.
        const int ans = modMsgBox::MsgButtons(
            QStringLiteral("POS로 매출발생시 기본으로 사용될 고객명이 지정되어 있지 않습니다.\r\n\r\n"
                           "지금 신규로 등록하시겠습니까?\r\n아니면 등록된 고객중 선택하시겠습니까?\r\n\r\n"
                           "[   예   ]: 고객 신규등록\r\n[아니오]: 이미 등록된 고객중 선택\r\n[ 취 소 ]: 다음에 지정"));
        if (ans == modMsgBox::AnsYes) {
            TaskForm* f = FormRegistry::Make(QStringLiteral("FrmCust_save"));
            if (auto* ed = dynamic_cast<modMain_sel::EditorForm*>(f)) {
                ed->SetFormMode(1, this, QStringLiteral("POS판매"));
                modFrmCtrl::MoveFormByCtrl(f, m_date, 2, 3);
                f->ShowModal(this);
                // Read before the form is unloaded. The record's fields are separated by a NUL
                // character and the code is the first; an empty record means nothing was added.
                const QString rec = ed->AddedRec();
                if (!rec.isEmpty())
                    code = rec.section(QChar(0), 0, 0);
            } else {
                modMsgBox::MsgInfo(QStringLiteral("고객 등록 화면(FrmCust_save)이 준비되지 않았습니다."));
            }
            if (f)
                f->Unload();
        } else if (ans == modMsgBox::AnsNo) {
            modMain_sel::SelCust(QString(), code, QStringLiteral("1"), m_date, 3, false);
        }
        if (!code.isEmpty())
            CommonOptions::Set(CommonOptions::PosDefaultCustomer, code, site);
    }
    m_sPosCust = code;
}

namespace {
// One entry for each column in grid order, widths in characters. Grid columns count from 1, hence
// kCols[c - 1] below; a column added to the enum needs its entry here at the same place.
const struct {
    const char* header;
    double width;
} kCols[] = {{"바코드", 14.25}, {"상품명", 23.5}, {"규격", 18.62}, {"수량", 5},     {"단가", 10},   {"금액", 13},
             {"할인", 8},       {"ROWKEY", 8},    {"PCODE", 8},    {"공급가", 10}, {"부가세", 10}, {"합계금액", 10}};
}

// The grid keeps no horizontal scroll bar: where its columns do not fit, the
// name, then the size (규격), then the barcode give way, so that the
// amount stays in view.
void FrmSlip_pos::FitColumns()
{
    fpSpread* sp = m_grid;
    // At least 1, because the excess is divided by it further down.
    const int cw = std::max(1, sp->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    // Character width to pixels, with 6 added per column: at 8 pixels a character, 14.25 becomes
    // 120.
    auto px = [&](double w) { return int(std::lround(w * cw + 6)); };
    int need = 0;
    for (int c = 1; c < ColDC; ++c)
        need += px(kCols[c - 1].width);
    // May be negative when there is room to spare; the widths then just go back to the full ones.
    int excess = need - sp->viewport()->width();
    // Starts again from the full widths on each call, so columns shrunk in a small window grow
    // back in a larger one.
    for (int c = 1; c < ColDC; ++c)
        sp->SetColWidth(c, kCols[c - 1].width);
    const struct {
        int col;
        double least;
    } give[] = {{ColName, 10}, {ColNorm, 6}, {ColBarcode, 8}};
    // At 8 pixels a character and an excess of 150, the name gives its full 13.5 characters (108
    // pixels), and the size gives 5.25 for the other 42. The barcode then keeps its width. Once
    // all three are at their least, any further excess stays.
    for (const auto& g : give) {
        if (excess <= 0)
            break;
        const double w = kCols[g.col - 1].width;
        const double cut = std::min(w - g.least, double(excess) / cw);
        sp->SetColWidth(g.col, w - cut);
        excess -= int(std::ceil(cut * cw));
    }
}

void FrmSlip_pos::PrepareGrid()
{
    fpSpread* sp = m_grid;
    sp->SetMaxCols(ColCount);
    sp->SetMaxRows(0);
    sp->SetOperationMode(3);
    sp->SetNoBeep(true);
    // Column and row -1 address the whole sheet, so the lock covers each cell. Lines are changed
    // by code such as editLine and not by typing into the grid.
    sp->SetCol(-1);
    sp->SetRow(-1);
    sp->SetLock(true);
    sp->SetUserColAction(0);
    sp->SetCursorType(0);
    sp->SetCursorStyle(2);
    sp->SetSelectBlockOptions(0);
    sp->SetDAutoCellTypes(true);
    sp->SetBackColorStyle(1);
    sp->SetSelBackColor(12254974);
    sp->SetGrayAreaBackColor(fpSpread::RGB(255, 255, 255));
    sp->SetTextTip(1);
    // Row-column references, which the RC formula written by SetLine needs.
    sp->SetRefStyle(1);
    sp->SetOddEvenRowColor(modSpread60::GetOddRowColor(), 0, modSpread60::GetEvenRowColor(), 0);
    for (int a = 0; a < 3; ++a)
        sp->SetActionKey(a, false, false, 0);
    sp->SetShadowColor(13395541);
    sp->SetShadowText(fpSpread::RGB(255, 255, 255));
    sp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The columns from the discount on are hidden but not spare: they hold the row key, product
    // code, supply, tax and sum that LineAt and total() read.
    for (int c = 1; c <= ColCount; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(kCols[c - 1].header));
        sp->SetColWidth(c, kCols[c - 1].width);
        sp->SetCol(c);
        sp->SetColHidden(c >= ColDC);
    }
    // The viewport is the part that changes size with the grid, so the filter goes on it to call
    // FitColumns. eventFilter tests the pointer, as it can run before this line.
    m_gridView = sp->viewport();
    m_gridView->installEventFilter(this);
    modSpread60::SetNumberCell(sp, ColQnt, modMain::QtyDecimals, true, -1, true);
    modSpread60::SetNumberCell(sp, ColPrice, modMain::PriceDecimals, true, -1, true);
    for (int c : {int(ColTotal), int(ColDC), int(ColSupply), int(ColTax), int(ColSum)})
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals, true, -1, true);
    // The lower bound is negative so that a minus quantity and its amounts fit.
    for (int c : {int(ColQnt), int(ColPrice), int(ColTotal), int(ColDC), int(ColSupply), int(ColTax), int(ColSum)}) {
        sp->SetCol(c);
        sp->SetRow(-1);
        sp->SetTypeNumberMin(-99999999);
        sp->SetTypeNumberMax(99999999);
    }
}

void FrmSlip_pos::LoadHotKeys()
{
    // Cleared first, so keys that were switched off, or a file that can't be read, leave no old
    // shortcuts behind.
    for (QString& s : m_sHotKey)
        s.clear();
    m_bHotKeyOn = VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), QStringLiteral("포스단축키사용"),
                                         QStringLiteral("1")) == QLatin1String("1");
    QPushButton* b = button(QStringLiteral("btnProdHotKey"));
    b->setStyleSheet(m_bHotKeyOn ? QStringLiteral("background-color: rgb(211, 233, 178);")
                                 : QStringLiteral("background-color: rgb(187, 219, 232);"));
    if (!m_bHotKeyOn)
        return;
    QFile f(FrmPosHotKey::FilePath());
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Splitting the raw bytes is sound, because a line feed is never part of a two-byte CP949
    // character. Each line is decoded by itself afterwards.
    for (const QByteArray& raw : f.readAll().split('\n')) {
        QString line = Cp949::ToUnicode(raw);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // The first letter picks the slot and the rest is the text to enter: "B1234" puts "1234"
        // in slot 2. Slots run from 1 to 26. A line that doesn't start with a capital A to Z is
        // skipped, and a later line for the same letter replaces the earlier one.
        const char16_t c = line.at(0).unicode();
        if (c >= u'A' && c <= u'Z')
            m_sHotKey[size_t(c - u'A' + 1)] = line.mid(1);
    }
}

// ---------------------------------------------------------------- grid lines

int FrmSlip_pos::Rows() const { return m_grid->MaxRows(); }

QString FrmSlip_pos::cust() const { return m_cust->CODE(); }

PosHead FrmSlip_pos::Head() const
{
    PosHead h;
    h.date = m_date->Text();
    h.ccode = cust();
    h.scode = int(VbVal(m_shouse->Text2()));
    return h;
}

PosLine FrmSlip_pos::LineAt(int row) const
{
    // Reads a row back from its cells, hidden ones included. Line total and sum are left out,
    // since the grid derives them. SetLine is the counterpart: a field added to one must be added
    // to the other, or restoring a line in editLine would lose it.
    PosLine l;
    l.bcode = m_grid->GetText(ColBarcode, row);
    l.name = m_grid->GetText(ColName, row);
    l.norm = m_grid->GetText(ColNorm, row);
    l.qnt = VbVal(m_grid->GetText(ColQnt, row));
    l.price = VbVal(m_grid->GetText(ColPrice, row));
    l.dc = VbVal(m_grid->GetText(ColDC, row));
    l.code = m_grid->GetText(ColRowKey, row);
    l.pcode = m_grid->GetText(ColPCode, row);
    l.amount = VbVal(m_grid->GetText(ColSupply, row));
    l.tax = VbVal(m_grid->GetText(ColTax, row));
    return l;
}

void FrmSlip_pos::SetLine(int row, const PosLine& l)
{
    m_grid->SetText(ColBarcode, row, l.bcode);
    m_grid->SetText(ColName, row, l.name);
    m_grid->SetText(ColNorm, row, l.norm);
    m_grid->SetText(ColQnt, row, l.qnt);
    m_grid->SetText(ColPrice, row, l.price);
    m_grid->SetText(ColDC, row, l.dc);
    m_grid->SetText(ColRowKey, row, l.code);
    m_grid->SetText(ColPCode, row, l.pcode);
    m_grid->SetText(ColSupply, row, l.amount);
    m_grid->SetText(ColTax, row, l.tax);
    // Supply plus tax less discount, in columns 10, 11 and 7: 10,000 + 1,000 - 500 = 10,500. As a
    // formula it follows later changes to those cells, so RecalcLine needn't write it. Moving one
    // of these columns means changing the numbers here.
    m_grid->SetFormula(ColTotal, row, QStringLiteral("RC10+RC11-RC7"));
}

void FrmSlip_pos::appendLine(const PosLine& l)
{
    // The row has to exist before SetLine can fill it.
    const int row = Rows() + 1;
    m_grid->SetMaxRows(row);
    SetLine(row, l);
}

void FrmSlip_pos::RecalcLine(int row)
{
    // Also turns away row 0, which callers use for "no line".
    if (row < 1 || row > Rows())
        return;
    double supply = 0, tax = 0;
    // The split depends on the customer and the product as well as on quantity and price. The
    // discount cell isn't touched; the line total follows through its formula.
    modMain_SQL::CalcSupplyVAT(cust(), m_grid->GetText(ColPCode, row), VbVal(m_grid->GetText(ColQnt, row)),
                               VbVal(m_grid->GetText(ColPrice, row)), supply, tax);
    m_grid->SetText(ColSupply, row, supply);
    m_grid->SetText(ColTax, row, tax);
}

// The sum stands in the hidden sum column of row 1, where UpdateTotal puts it. After lines change,
// UpdateTotal must run before this is read.
double FrmSlip_pos::total() const { return Rows() > 0 ? VbVal(m_grid->GetText(ColSum, 1)) : 0; }

void FrmSlip_pos::UpdateTotal()
{
    // The sum cell comes first, because the label and the customer display below both show what
    // total() reads from it.
    if (Rows() > 0)
        modSpread60::SetColSumCell(m_grid, ColTotal, ColSum);
    m_tot->setText(money(total()));
    showDisplayTotal();
}

void FrmSlip_pos::showDisplayTotal()
{
    if (modMain::UseCustDisplay)
        VanDevices::DisplayerPrint(QString(), QString(), QStringLiteral("합계:"), m_tot->text());
}

void FrmSlip_pos::ShowCustBalance()
{
    double baln = modMain_SQL::GetCustBaln(cust(), 1);
    // A stored slip is already in the customer's balance, so its total is taken off to show what
    // was owed before it: 50,000 with a slip of 20,000 shows 30,000. An unsaved slip isn't in the
    // balance yet.
    if (!m_slipNo.isEmpty())
        baln -= total();
    m_baln->setText(money(baln));
    if (modMain::PointMgmtOn)
        m_point->setText(modBasic::FormatDecNum(modMain_SQL::GetCustPoint(cust()), 0, true, true));
}

QString FrmSlip_pos::GetLineCode(int row) const
{
    if (Rows() == 0)
        return {};
    // -2 stands for the active row.
    if (row == -2)
        row = m_grid->ActiveRow();
    return m_grid->GetText(ColRowKey, row);
}

void FrmSlip_pos::focusInput()
{
    // The input line is disabled on a paid slip, and the window isn't visible yet when NewSlip
    // runs during loading.
    if (m_input->isEnabled() && isVisible())
        m_input->setFocus();
}

// ---------------------------------------------------------------- adding lines

void FrmSlip_pos::AddProduct()
{
    // The customer comes first because both the price and the tax split below depend on it.
    if (cust().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("고객명을 먼저 입력하세요."));
        m_cust->setFocus();
        return;
    }
    if (PosStore::InClosedMonth(m_date->Text())) {
        PosStore::ShowClosedMonth();
        return;
    }
    const QString text = m_input->text();
    PosLine l;
    l.qnt = 1;
    bool priced = false;
    // A scale label has 13 characters: six for the product, six for the price and a last one that
    // isn't used. "2000120045008" looks up "200012" and takes 4500 as the price.
    if (m_bScaleBarcode && text.size() == 13 && text.startsWith(QLatin1String("20"))) {
        RecordsetPtr rs;
        QString setInfo;
        const QString code = modMain_SQL::GetProdByBarCode(rs, text.left(6), true, setInfo);
        if (!code.isEmpty() && rs) {
            l.pcode = rs->Fields(QStringLiteral("code"));
            l.bcode = rs->Fields(QStringLiteral("bcode"));
            l.name = rs->Fields(QStringLiteral("name"));
            l.norm = rs->Fields(QStringLiteral("norm"));
            l.price = VbVal(text.mid(6, 6));
            // The price on the label stands, so the price lookup below is skipped.
            priced = true;
        }
    }
    // Also reached when a scale label's product isn't found; the whole text is then tried as an
    // ordinary barcode.
    if (l.pcode.isEmpty() && !text.isEmpty()) {
        // A scanned barcode is found on its index; the search serves the rest.
        RecordsetPtr rs;
        QString setInfo;
        const QString code = modMain_SQL::GetProdByBarCode(rs, text, false, setInfo);
        if (!code.isEmpty() && rs) {
            l.pcode = code;
            l.bcode = rs->Fields(QStringLiteral("bcode"));
            l.name = rs->Fields(QStringLiteral("name"));
            l.norm = rs->Fields(QStringLiteral("norm"));
        }
    }
    if (l.pcode.isEmpty()) {
        // Six fields in a fixed order, joined by NUL characters as one filter text for SelProd.
        const QString filter = QStringList{m_shouse->Text2(), cust(), QStringLiteral("1"), QStringLiteral("0"), QString(),
                                           QStringLiteral("1")}
                                   .join(QChar(0));
        QString code;
        const QString rec = modMain_sel::SelProd(text, code, button(QStringLiteral("btnClose")), 1, true, true, filter);
        // Nothing chosen: the text stays in the input line so it can be corrected.
        if (code.isEmpty()) {
            focusInput();
            return;
        }
        if (code == QLatin1String("000000")) {
            modMsgBox::MsgInfo(QStringLiteral("포스화면에서는 임의상품을 등록할 수 없습니다."));
            return;
        }
        // The record holds name, size and barcode in that order; value() gives an empty text for a
        // field that is missing.
        const QStringList f = rec.split(QChar(0));
        l.pcode = code;
        l.name = f.value(0);
        l.norm = f.value(1);
        l.bcode = f.value(2);
    }
    if (!priced) {
        // A special price is tried first when the option is on. Its -1 is turned into 0, and 0
        // leads on to the list price, so a special price of zero has no effect of its own.
        double price = 0;
        if (modMain::UseSpecialPrice == 1) {
            price = modMain_SQL::GetSpecialPrice(cust(), l.pcode, m_date->Text(), 1,
                                                 modMain_SQL::NameWithNorm(l.name, l.norm), false);
            if (price == -1)
                price = 0;
        }
        if (price == 0)
            price = modMain_SQL::GetListPrice(l.pcode, 1, cust(), m_nMultiPrice != 0);
        l.price = price;
    }
    // Cleared once the product is settled, so the next scan doesn't run on behind this text.
    m_input->clear();

    // A product already on the slip gets one more instead of a second line. With scale barcodes
    // on, this is skipped: two labels of one product can carry different prices, and raising the
    // quantity would charge the first price twice.
    if (m_bMergeSame && !m_bScaleBarcode) {
        for (int r = 1; r <= Rows(); ++r)
            if (m_grid->GetText(ColPCode, r) == l.pcode) {
                m_grid->SetActiveCell(1, r);
                ChangeQty(r, 1);
                return;
            }
    }
    appendLine(l);
    const int row = Rows();
    // Supply and tax must be in the grid before SaveLine, which reads the row back through LineAt.
    RecalcLine(row);
    if (!m_slipNo.isEmpty()) {
        if (!SaveLine(row)) {
            // Nothing on the screen that the stored slip does not hold.
            m_grid->DeleteRows(row, 1);
            m_grid->SetMaxRows(row - 1);
            UpdateTotal();
            return;
        }
    }
    UpdateTotal();
    // The new line becomes the active one, so a quantity, plus or discount entered next applies to
    // it.
    m_grid->SetActiveCell(1, row);
    m_grid->ShowCell(1, row, fpSpread::PosNearest);
    if (modMain::UseCustDisplay)
        VanDevices::DisplayerPrint(modMain_SQL::NameWithNorm(l.name, l.norm),
                                   modBasic::FormatDecNum(l.price, modMain::PriceDecimals, true, true),
                                   QStringLiteral("합계:"), m_tot->text());
}

bool FrmSlip_pos::SaveLine(int row)
{
    PosLine l = LineAt(row);
    // The row's key comes back in l.code and goes into the hidden column. Without it, later edits
    // and deletions couldn't name the stored row.
    if (!PosStore::SaveLine(Head(), m_slipNo, l))
        return false;
    m_grid->SetText(ColRowKey, row, l.code);
    return true;
}

bool FrmSlip_pos::SaveSlip()
{
    if (Rows() == 0)
        return false;
    if (PosStore::InClosedMonth(m_date->Text())) {
        PosStore::ShowClosedMonth();
        return false;
    }
    // Turns the screen into a stored slip. The lines go out as one list and come back with their
    // keys. m_slipNo and the row keys are set after success only, so a failed save leaves an
    // unsaved slip that can be tried again.
    std::vector<PosLine> lines;
    for (int r = 1; r <= Rows(); ++r)
        lines.push_back(LineAt(r));
    QString number;
    // The hold number goes along because this slip may come from a held sale, which stays in
    // salehold until now. It is cleared below so the next save doesn't refer to it.
    if (!PosStore::SaveSlip(Head(), lines, m_sHoldNo, number))
        return false;
    // Rows count from 1 and the list from 0, in the same order, so row 1 takes the key of
    // lines[0].
    for (int r = 1; r <= Rows(); ++r)
        m_grid->SetText(ColRowKey, r, lines[size_t(r - 1)].code);
    m_slipNo = number;
    m_saleNo->setText(PosStore::MaskSlipNo(number));
    m_sHoldNo.clear();
    return true;
}

// ---------------------------------------------------------------- line edits

bool FrmSlip_pos::ChangeQty(int row, double change)
{
    // editLine has already brought the total up to date, which the balance of a stored slip is
    // worked out from.
    if (!editLine(row, ColQnt, change))
        return false;
    if (!m_slipNo.isEmpty())
        ShowCustBalance();
    return true;
}

bool FrmSlip_pos::ChangePrice(int row, double change) { return editLine(row, ColPrice, change); }

// Quantity or price of a line changed by `change`; a saved slip writes the
// line at once (the posting follows the difference to the stored row).
bool FrmSlip_pos::editLine(int row, int col, double change)
{
    // A change of 0 returns false like a failure, so callers that take "no change" as success must
    // test for it first.
    if (change == 0 || row < 1 || row > Rows())
        return false;
    if (PosStore::InClosedMonth(m_date->Text())) {
        PosStore::ShowClosedMonth();
        return false;
    }
    // The whole line is kept, since recalculating changes supply and tax as well; both ways back
    // below restore it.
    const PosLine before = LineAt(row);
    m_grid->SetText(col, row, VbVal(m_grid->GetText(col, row)) + change);
    RecalcLine(row);
    // A line that carries a discount (given it in the voucher window, say)
    // is never worth less than it.
    if (const PosLine now = LineAt(row); LineDiscount::Refused(now.amount, now.tax, now.dc)) {
        SetLine(row, before);
        UpdateTotal();
        return false;
    }
    bool ok = true;
    if (!m_slipNo.isEmpty()) {
        const PosLine after = LineAt(row);
        ok = false;
        // An empty key or "*" names no stored row, so there is nothing to update and the edit is
        // undone.
        if (after.code.isEmpty() || after.code == QLatin1String("*"))
            modMsgBox::MsgInfo(QStringLiteral("전표번호를 찾을 수 없습니다."));
        else
            ok = PosStore::UpdateLine(after);
        if (!ok)
            SetLine(row, before);  // the screen keeps what is stored
    }
    // Runs after a restored line too, as the sum has to match the grid again.
    UpdateTotal();
    return ok;
}

void FrmSlip_pos::QtyFromInput()
{
    // A nonzero receipt code means the slip is paid, and its amounts must stay as they were paid.
    if (m_nRecvCode != 0) {
        modMsgBox::MsgInfo(QStringLiteral("입금완료된 전표는 수량을 수정할 수 없습니다."));
        return;
    }
    const int row = Rows() > 0 ? m_grid->ActiveRow() : 0;
    if (m_input->text().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 수량을 입력하세요."));
    } else if (row == 0) {
        modMsgBox::MsgInfo(QStringLiteral("수량을 수정할 행이 없습니다.\r\n먼저, 수량을 수정할 줄을 선택하세요."));
    } else {
        const double qnt = VbVal(m_input->text());
        // A refused quantity has been told; the text stays to be mended.
        const double change = qnt - VbVal(m_grid->GetText(ColQnt, row));
        // Typing the quantity the line already has counts as done. The test for 0 is needed
        // because ChangeQty returns false for it. With 3 on the line, "5" gives a change of 2.
        if (change == 0 || ChangeQty(row, change)) {
            modTindrel::ShowFloatNotice(QStringLiteral("수량이 수정되었습니다."));
            m_input->clear();
        }
    }
    focusInput();
}

void FrmSlip_pos::Proc_PriceEdit(int mode)
{
    if (m_nRecvCode != 0) {
        modMsgBox::MsgInfo(QStringLiteral("입금완료된 전표는 단가를 수정할 수 없습니다."));
        return;
    }
    if (m_input->text().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 단가 또는 할인율을 입력하세요."));
        focusInput();
        return;
    }
    const int row = Rows() > 0 ? m_grid->ActiveRow() : 0;
    if (row == 0) {
        modMsgBox::MsgInfo(QStringLiteral("단가를 수정할 행이 없습니다.\r\n먼저, 단가를 수정할 줄을 선택하세요."));
        focusInput();
        return;
    }
    // Works out the new unit price by mode. From an old price of 12,000, mode 1 with "10" takes
    // 10% and gives 10,800, mode 2 with "500" gives 11,500, and any other mode takes the number as
    // the price itself.
    const double old = VbVal(m_grid->GetText(ColPrice, row));
    const double n = VbVal(m_input->text());
    double price = n;
    if (mode == 1 || mode == 2) {
        // A rate or an amount of 0 (a lone "%") changes nothing.
        if (n == 0)
            return;
        // A rate rarely gives a round amount, so the discount is brought to the price's number of
        // decimals before it is subtracted. An amount typed in mode 2 is used as it is.
        const double dc =
            mode == 1 ? VbVal(modBasic::FormatDecNum(n / 100 * old, modMain::PriceDecimals, false, true)) : n;
        // The discount of a unit is never more than its price: the line
        // would credit the customer for the goods it sells.
        if (LineDiscount::Refused(old, 0, dc)) {
            focusInput();
            return;
        }
        price = old - dc;
    }
    // A price refused (the line's discount, a closed month) has been told,
    // and the base price stays with the line.
    if (price == old || ChangePrice(row, price - old)) {
        modTindrel::ShowFloatNotice(QStringLiteral("단가가 수정되었습니다."));
        m_input->clear();
        // With this option on, the new price is also written to the product, so it applies beyond
        // this slip.
        if (modMain::BasePriceChange[1] == 1)
            modMain_SQL_Trans::UpdateProdPrice(price, m_grid->GetText(ColPCode, row), 1);
    }
    focusInput();
}

bool FrmSlip_pos::DeleteLine(const QString& code)
{
    // A slip not saved yet has no stored row, so removing the line from the grid is enough.
    if (m_slipNo.isEmpty())
        return true;
    return PosStore::DeleteLine(code);
}

void FrmSlip_pos::btnDelRow_Click()
{
    QPushButton* b = button(QStringLiteral("btnDelRow"));
    // The Delete key in the grid calls this method directly, so the button's state is tested here
    // as well; a paid slip has it disabled.
    if (!b->isEnabled())
        return;
    const QString code = GetLineCode(-2);
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 행을 선택하세요."));
        return;
    }
    if (PosStore::InClosedMonth(m_date->Text())) {
        PosStore::ShowClosedMonth();
        return;
    }
    if (config(QStringLiteral("POS삭제시묻지않기"), QStringLiteral("0")) != QLatin1String("1") &&
        modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?\r\n\r\n"
                                           "※[POS설정]에서 이 메시지를 생략할 수 있습니다."),
                            QStringLiteral("전표 삭제"), true) != modMsgBox::AnsYes)
        return;
    // The stored row goes first. If that fails, the grid keeps the line and still shows what is
    // stored.
    if (DeleteLine(code)) {
        int row = m_grid->ActiveRow();
        modSpread60::DeleteSpreadRow(m_grid, row, false, true);
        // Removing the last line ends the slip: NewSlip clears the number and, with no rows left,
        // asks nothing.
        if (Rows() > 0) {
            UpdateTotal();
            if (!m_slipNo.isEmpty())
                ShowCustBalance();
        } else {
            NewSlip(false);
        }
    }
    focusInput();
}

// The line buttons leave the keys to the input line: the next scan is a
// line, not keys into the button clicked.
void FrmSlip_pos::btnUp_Click()
{
    const int r = m_grid->ActiveRow();
    // Stops at the first line, as btnDown_Click stops at the last, instead of wrapping round.
    if (r > 1)
        m_grid->SetActiveCell(1, r - 1);
    focusInput();
}

void FrmSlip_pos::btnDown_Click()
{
    const int r = m_grid->ActiveRow();
    if (r < Rows())
        m_grid->SetActiveCell(1, r + 1);
    focusInput();
}

void FrmSlip_pos::btnPlus_Click()
{
    // InputKey calls this for "+" without going through the button, so the enabled state is tested
    // here. ActiveRow is used only when there is a line.
    if (button(QStringLiteral("btnPlus"))->isEnabled() && Rows() > 0)
        ChangeQty(m_grid->ActiveRow(), 1);
    focusInput();
}

void FrmSlip_pos::btnMinus_Click()
{
    if (button(QStringLiteral("btnMinus"))->isEnabled() && Rows() > 0)
        ChangeQty(m_grid->ActiveRow(), -1);
    focusInput();
}

// ---------------------------------------------------------------- input line

void FrmSlip_pos::InputEnter()
{
    QString text = m_input->text();
    // One leading mark is dropped before the text is read, so ";12" counts as "12".
    if (!text.isEmpty() && (text[0] == QLatin1Char('&') || text[0] == QLatin1Char('+') || text[0] == QLatin1Char(';'))) {
        text = text.mid(1);
        m_input->setText(text);
    }
    const int row = Rows() > 0 ? m_grid->ActiveRow() : 0;
    static const QRegularExpression dashes(QStringLiteral("^-+$"));
    // Each dash takes one off the active line: "---" lowers the quantity by 3. This must come
    // before the number test, which would send the dashes on to a product search. Without a line,
    // editLine refuses row 0.
    if (dashes.match(text).hasMatch()) {
        ChangeQty(row, -double(text.size()));
        m_input->clear();
    } else if (!isNumber(text)) {
        if (text.endsWith(QLatin1Char('%'))) {
            if (row == 0)
                modMsgBox::MsgInfo(QStringLiteral("할인율을 적용할 줄을 먼저 선택하세요.\r\n"
                                                  "(맨우측에 %입력시 할인율로 인식합니다.)"));
            else
                Proc_PriceEdit(1);
        } else {
            AddProduct();
        }
    } else if (text.size() > 3) {
        AddProduct();
    } else if (row == 0) {
        modMsgBox::MsgInfo(QStringLiteral("수량을 수정할 행이 없습니다.\r\n(3자리이내 숫자는 수량수정으로 인식합니다.)"));
    } else {
        // ChangeQty takes a difference, so the present quantity is subtracted: "5" on a line of 2
        // passes 3.
        ChangeQty(row, VbVal(text) - VbVal(m_grid->GetText(ColQnt, row)));
        m_input->clear();
    }
}

bool FrmSlip_pos::InputKey(int key, const QString& text)
{
    // True tells eventFilter that the key is used up, so the text box doesn't get it; false lets
    // it be typed.
    if (key == Qt::Key_Up) {
        btnUp_Click();
        return true;
    }
    if (key == Qt::Key_Down) {
        btnDown_Click();
        return true;
    }
    // A plus key raises the quantity wherever the cursor stands, so it can't be typed into the
    // text.
    if (text == QLatin1String("+")) {
        btnPlus_Click();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        InputEnter();
        return true;
    }
    // Shortcuts work just while the box is empty; once there is text, a letter belongs to the name
    // being typed. "a" and "A" both use slot 1, and a letter whose slot is empty is typed as
    // usual.
    if (m_bHotKeyOn && m_input->text().isEmpty() && text.size() == 1) {
        const QChar c = text[0].toUpper();
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z') && !m_sHotKey[size_t(c.unicode() - u'A' + 1)].isEmpty()) {
            m_input->setText(m_sHotKey[size_t(c.unicode() - u'A' + 1)]);
            InputEnter();
            return true;
        }
    }
    return false;
}

bool FrmSlip_pos::eventFilter(QObject* o, QEvent* e)
{
    // The base form goes first, and an event it uses up isn't looked at here.
    if (TaskForm::eventFilter(o, e))
        return true;
    if (m_gridView && o == m_gridView && e->type() == QEvent::Resize) {
        // Returns false after fitting the columns, because the grid has to handle the resize
        // itself too.
        FitColumns();
        return false;
    }
    if (!m_ready)
        return false;
    if (o == m_input && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // Stays false if InputKey doesn't finish, and the key then goes on to the text box.
        bool eaten = false;
        Guarded("txtInput_KeyPress", [&] { eaten = InputKey(ke->key(), ke->text()); });
        return eaten;
    }
    // The focus events are watched and not consumed: entering notes the date, and leaving compares
    // it and stores the change.
    if (o == m_date->meDate()) {
        if (e->type() == QEvent::FocusIn)
            Guarded("hdDate_GotFocus", [&] { hdDate_GotFocus(); });
        else if (e->type() == QEvent::FocusOut)
            Guarded("hdDate_LostFocus", [&] { hdDate_LostFocus(); });
    }
    return false;
}

void FrmSlip_pos::Form_KeyDown(int* key, int shift)
{
    const char* name = nullptr;
    // F1 + n is the key F(n + 1), so F1 + 4 is F5, cash payment. F1 and F10 have no entry and pass
    // through unchanged, as do the other keys.
    switch (*key) {
    case VbKeys::F1 + 1: name = "btnNew"; break;
    case VbKeys::F1 + 2: name = "btnFindSlip"; break;
    case VbKeys::F1 + 3: name = "btnDelRow"; break;
    case VbKeys::F1 + 4: name = "btnPay0"; break;
    case VbKeys::F1 + 5: name = "btnPay1"; break;
    case VbKeys::F1 + 6: name = "btnQntCng"; break;
    case VbKeys::F1 + 7: name = "btnSaleHold"; break;
    case VbKeys::F1 + 8: name = "btnOpenCD"; break;
    case VbKeys::F1 + 10: name = "btnPriceCng"; break;
    case VbKeys::F1 + 11: name = "btnCardCancel"; break;
    default: return;
    }
    *key = 0;
    // A key acts as a click, with the button's own enabled test.
    button(QString::fromLatin1(name))->click();
}

void FrmSlip_pos::btnNumPad_Click(int i)
{
    if (!m_input->isEnabled())
        return;
    m_input->setFocus();
    // Sends the pad's key as a real key event, so it takes the same way as the keyboard: Enter
    // reaches InputKey, and digits and Backspace edit the text. sendEvent delivers at once, so the
    // events may live on the stack.
    const int key = i < 10 ? Qt::Key_0 + i : i == 10 ? Qt::Key_Return : Qt::Key_Backspace;
    const QString text = i < 10 ? QString::number(i) : i == 10 ? QStringLiteral("\r") : QStringLiteral("\b");
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(m_input, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(m_input, &release);
}

// ---------------------------------------------------------------- slips

void FrmSlip_pos::setPaidState(bool paid)
{
    // One switch for what a paid slip allows: no payment, no line changes and no input, but a
    // receipt can be printed. An unpaid slip has it the other way round.
    for (QPushButton* b : {m_pay[0], m_pay[1], button(QStringLiteral("btnDelRow")), button(QStringLiteral("btnPlus")),
                           button(QStringLiteral("btnMinus"))})
        b->setEnabled(!paid);
    for (QPushButton* b : m_numPad)
        b->setEnabled(!paid);
    m_input->setEnabled(!paid);
    m_shouse->setEnabled(!paid);
    button(QStringLiteral("btnPrnRcpt"))->setEnabled(paid);
    // Sets a notice in the locked box or empties it, so text typed before this call is lost either
    // way.
    m_input->setText(paid ? QStringLiteral("입력불가") : QString());
}

void FrmSlip_pos::NewSlip(bool noAsk)
{
    // The question comes up for lines that aren't stored yet, unless noAsk is set. A failed save
    // or an answer other than yes or no returns with the screen unchanged. Callers see this from
    // Rows() still being above 0.
    if (Rows() > 0 && m_slipNo.isEmpty() && !noAsk) {
        const int ans = modMsgBox::MsgButtons(kUnsaved);
        if (ans == modMsgBox::AnsYes) {
            if (!SaveSlip())
                return;
            modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."));
        } else if (ans != modMsgBox::AnsNo) {
            return;
        }
    }
    m_saleNo->setText(kNewSlip);
    m_slipNo.clear();
    m_sHoldNo.clear();  // a held sale that was dropped stays held
    m_grid->SetMaxRows(0);
    m_tot->setText(QStringLiteral("0"));
    m_date->SetText(today());
    setPaidState(false);
    // The last slip may have had another customer, so both the default customer and the price
    // grade go back.
    if (cust() != m_sPosCust) {
        m_cust->FindName(m_sPosCust);
        m_nMultiPrice = multiPriceOf(m_sPosCust);
    }
    m_nRecvCode = 0;
    // Runs after m_slipNo is cleared; otherwise the slip's total would be taken off the new
    // balance.
    ShowCustBalance();
    focusInput();
}

void FrmSlip_pos::DispMaster(const QString& key, bool held)
{
    if (key.isEmpty())
        return;
    PosStore::Loaded d;
    // Loaded before anything on the screen is touched, so a slip that can't be read changes
    // nothing here.
    if (!PosStore::LoadSlip(key, held, d))
        return;
    m_grid->SetMaxRows(0);
    m_date->SetText(d.head.date);
    m_shouse->FindCODE(QString::number(d.head.scode), true);
    if (cust() != d.head.ccode) {
        // Text and code are set directly, since the loaded slip already brings both.
        m_cust->SetText(d.custName);
        m_cust->SetCODE(d.head.ccode);
    }
    // This decides the mode. A stored slip sets m_slipNo, so its edits are written at once. A held
    // sale sets just m_sHoldNo and stays an unsaved slip until SaveSlip or HoldSale gets that
    // number.
    if (!held) {
        m_saleNo->setText(PosStore::MaskSlipNo(key));
        m_slipNo = key;
    } else {
        m_sHoldNo = key;
    }
    for (const PosLine& l : d.lines)
        appendLine(l);
    if (Rows() > 0) {
        m_grid->SetActiveCell(1, 1);
        UpdateTotal();
    }
}

void FrmSlip_pos::RecallSlip(const QString& slipNo)
{
    // Lines left after NewSlip mean the user kept the present slip or saving it failed, so nothing
    // is recalled over it.
    NewSlip(false);
    if (Rows() > 0)
        return;
    WaitCursor wait;
    DispMaster(slipNo, false);
    // The payment state is read after loading, because DispMaster sets m_slipNo. A nonzero code
    // locks the slip for editing.
    m_nRecvCode = PosStore::ReceiptCode(m_slipNo);
    setPaidState(m_nRecvCode != 0);
    // The recalled customer's price grade and balance, not the default's.
    m_nMultiPrice = multiPriceOf(cust());
    // Needs m_slipNo and the total in place, as the recalled slip is taken off the balance.
    ShowCustBalance();
}

void FrmSlip_pos::btnFindSlip_Click()
{
    TaskForm* f = FormRegistry::IsRegistered(QStringLiteral("FrmSlip_possel")) ? FormRegistry::Make(QStringLiteral("FrmSlip_possel"))
                                                                                 : nullptr;
    auto* s = dynamic_cast<PosSlipSearchForm*>(f);
    if (!s) {
        // Registered but without the search interface: the form is unloaded and the user is told,
        // as if it weren't there.
        if (f)
            f->Unload();
        modMsgBox::MsgInfo(QStringLiteral("POS 전표검색 화면(FrmSlip_possel)이 아직 준비되지 않았습니다."));
        return;
    }
    s->SetCustomer(m_cust->Text(), cust());
    s->DoReport();
    modFrmCtrl::MoveFormByCtrl(f, button(QStringLiteral("btnClose")), 1, 3);
    f->ShowModal(this);
    // The result has to be fetched before the form is unloaded.
    const QString no = s->Result();
    f->Unload();
    if (!no.isEmpty())
        RecallSlip(no);
    focusInput();
}

bool FrmSlip_pos::HoldSale()
{
    std::vector<PosLine> lines;
    for (int r = 1; r <= Rows(); ++r)
        lines.push_back(LineAt(r));
    QString holdNo;
    // The old hold number goes along when the sale was recalled from hold before, and is cleared
    // only after success, so a failed attempt keeps it.
    if (!PosStore::HoldSale(Head(), lines, m_sHoldNo, holdNo))
        return false;
    m_sHoldNo.clear();
    modTindrel::ShowFloatNotice(QStringLiteral("보류 처리 되었습니다"));
    return true;
}

void FrmSlip_pos::btnSaleHold_Click()
{
    // One button, two uses: unsaved lines are put on hold, while an empty screen or a stored slip
    // opens the list of held sales.
    if (Rows() > 0 && m_slipNo.isEmpty()) {
        if (modMsgBox::MsgYesNo(QStringLiteral("보류 하시겠습니까?"), QString(), true) != modMsgBox::AnsYes)
            return;
        // The lines are held now, so NewSlip is told not to ask about saving them. After a failure
        // they stay on the screen.
        if (HoldSale())
            NewSlip(true);
        return;
    }
    auto* picker = new FrmSlip_posholdsel;
    picker->Load();
    picker->DoReport();
    QString holdNo;
    // The picker is loaded and filled before it is shown, so an empty list gives an explanation
    // and no empty window. It is unloaded either way.
    if (picker->spList()->MaxRows() > 0) {
        modFrmCtrl::MoveFormByCtrl(picker, button(QStringLiteral("btnClose")), 1, 3);
        picker->ShowModal(this);
        holdNo = picker->Result();
    } else {
        modMsgBox::MsgInfo(QStringLiteral("보류된 자료가 한건도 없습니다.\r\n\r\n"
                                          "[보류]버튼 하나로 보류저장과 불러오기를 자동처리합니다.\r\n\r\n"
                                          "입력된 자료가 있을 경우 보류저장 처리가 되며,\r\n\r\n"
                                          "빈화면일 경우 보류된 자료를 불러옵니다."));
    }
    picker->Unload();
    if (!holdNo.isEmpty())
        RecallHeldSale(holdNo);
    focusInput();
}

void FrmSlip_pos::RecallHeldSale(const QString& holdNo)
{
    // As in RecallSlip, remaining lines mean that the present sale stays.
    NewSlip(false);
    if (Rows() > 0)
        return;
    WaitCursor wait;
    // The held sale stays in salehold until the recalled slip is saved.
    DispMaster(holdNo, true);
    // The held sale's customer may differ from the default one, so the price grade for further
    // lines is fetched again.
    m_nMultiPrice = multiPriceOf(cust());
    ShowCustBalance();
}

// ---------------------------------------------------------------- date and customer

void FrmSlip_pos::hdDate_GotFocus() { m_sOldDate = m_date->Text(); }

void FrmSlip_pos::hdDate_LostFocus()
{
    const QString d = m_date->Text();
    // An unsaved slip needs nothing here, as its date is stored with it when it is saved.
    if (d == m_sOldDate || m_slipNo.isEmpty())
        return;
    const bool valid = QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).isValid();
    // Stays false unless the new date was stored. Both months are tested, because moving a slip
    // changes the month it leaves as well as the one it enters.
    bool ok = false;
    if (!valid)
        modMsgBox::MsgInfo(QStringLiteral("일자가 올바른 형식이 아닙니다."));
    else if (PosStore::InClosedMonth(d) || PosStore::InClosedMonth(m_sOldDate))
        PosStore::ShowClosedMonth();
    else
        ok = PosStore::SetSlipDate(m_slipNo, d, m_nRecvCode != 0);
    if (!ok)
        m_date->SetText(m_sOldDate);  // the box shows the date the slip keeps
    else
        m_sOldDate = d;
}

void FrmSlip_pos::btnCustFind_Click()
{
    QString code;
    const QString name = modMain_sel::SelCust(QString(), code, QStringLiteral("1"), button(QStringLiteral("btnClose")), 3, false);
    // A cancelled search or the same customer changes nothing, so the stored slip isn't written.
    if (code.isEmpty() || code == cust()) {
        focusInput();
        return;
    }
    m_cust->SetText(name);
    m_cust->SetCODE(code);
    // Called by hand, so a customer picked from the list takes the same path as one found in the
    // box: stored slip, price grade, balance.
    fbCust_AfterFind(true);
}

void FrmSlip_pos::fbCust_AfterFind(bool succ)
{
    if (!succ)
        return;
    // Comes before the price grade is read: if the slip keeps its old customer, this call puts
    // that customer back in the box, and the grade must be theirs.
    ChangeSlipCustomer();
    m_nMultiPrice = multiPriceOf(cust());
    focusInput();
}

void FrmSlip_pos::ChangeSlipCustomer()
{
    if (!m_slipNo.isEmpty()) {
        // 1 means changed and a negative result means not changed. Any other result shows no
        // notice and leaves the box as it is. An unsaved slip skips all this and takes its
        // customer from the box when it is saved.
        const int r = PosStore::ChangeSlipCustomer(m_slipNo, cust(), m_nRecvCode != 0);
        if (r == 1) {
            modTindrel::ShowFloatNotice(QStringLiteral("현 전표의 고객이 수정되었습니다."));
        } else if (r < 0) {
            // The box shows the customer the slip keeps.
            m_cust->FindName(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT ccode FROM sale WHERE deallistno = ? ORDER BY code"),
                                                        {m_slipNo}));
        }
    }
    ShowCustBalance();
}

// ---------------------------------------------------------------- hand-offs

void FrmSlip_pos::btnPay_Click(int i)
{
    if (!m_pay[size_t(i)]->isEnabled())
        return;
    if (Rows() == 0) {
        modMsgBox::MsgInfo(QStringLiteral("입력된 거래자료가 없습니다."));
        return;
    }
    // Payment needs a stored slip with a number, so an unsaved one is saved first; if that fails,
    // no payment window opens.
    if (m_slipNo.isEmpty() && !SaveSlip())
        return;
    // Only what the slip holds is offered for payment.
    const double stored =
        VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT SUM(total) FROM sale WHERE deallistno = ?"), {m_slipNo}));
    // Half a hundredth of leeway, so rounding in the floating-point sums doesn't count as a
    // difference.
    if (std::fabs(stored - total()) > 0.005) {
        modMsgBox::MsgInfo(QStringLiteral("화면의 합계와 저장된 전표의 합계가 다릅니다.\r\n전표를 다시 불러온 뒤 입금하세요."));
        return;
    }
    ShowCustBalance();
    PosPaymentForm* p = nullptr;
    TaskForm* f = paymentWindow(&p);
    if (!f)
        return;
    // The label holds a formatted amount; "12,300" is passed on as "12300".
    const QString due = m_tot->text().remove(QLatin1Char(','));
    // The full amount is preset as cash for button 0 and as card for button 1; the other one stays
    // empty.
    p->SetAmounts(due, i == 0 ? due : QString(), i == 1 ? due : QString());
    p->InitForm(m_date->Text(), cust(), m_slipNo, i == 1, false);
    f->move(mapToGlobal(QPoint(m_grid->x() + (m_grid->width() - f->width()) / 2, m_grid->y())));
    f->ShowModal(this);
    // Read before the window is unloaded. An unpaid slip stays on the screen, already stored, and
    // can be paid later.
    const bool paid = p->Succ();
    f->Unload();
    if (paid) {
        modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."));
        // The slip has a number by now, so NewSlip doesn't ask about saving.
        NewSlip(false);
    }
    focusInput();
}

void FrmSlip_pos::btnPrnRcpt_Click()
{
    if (!button(QStringLiteral("btnPrnRcpt"))->isEnabled())
        return;
    auto* dlg = new FrmSlip_posrcptsel;
    dlg->Load();
    modFrmCtrl::MoveFormByCtrl(dlg, button(QStringLiteral("btnPrnRcpt")), 2, 4);
    dlg->ShowModal(this);
    // Copied before the dialog is unloaded, since it can't be read afterwards.
    const bool ok = dlg->m_bOk;
    dlg->Unload();
    if (!ok)
        return;
    PosPaymentForm* p = nullptr;
    TaskForm* f = paymentWindow(&p);
    if (!f)
        return;
    const QString due = m_tot->text().remove(QLatin1Char(','));
    p->SetAmounts(due, QString(), QString());
    // The payment window is prepared here but not shown: the last argument differs from the one
    // btnPay_Click passes, and the form is unloaded straight after this call.
    p->InitForm(m_date->Text(), cust(), m_slipNo, false, true);
    f->Unload();
}

// The drawer opened, the keys go back to the input line: the goods scanned
// next are lines, not Enters that open the drawer again.
void FrmSlip_pos::btnOpenCD_Click()
{
    VanDevices::OpenCashDrawer();
    focusInput();
}

// A window of the counter's own buttons: once it closes the next scans go
// to the input line, not to the button clicked.
void FrmSlip_pos::showOwn(TaskForm* f)
{
    // The caller hands over a new form and must not use it afterwards, as it is unloaded here.
    // ShowModal returns when the form closes or hides itself.
    f->Load();
    f->ShowModal(this);
    f->Unload();
    focusInput();
}

void FrmSlip_pos::btnPosMoney_Click()
{
    // The cash window needs its own permission; without it, nothing is opened.
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmPosMoney"), QStringLiteral("포스시재확인"), 0, QString(), true))
        return;
    showOwn(new FrmPosMoney);
}

void FrmSlip_pos::btnSetUp_Click()
{
    showOwn(new FrmPosSetUp);
}

void FrmSlip_pos::btnProdHotKey_Click()
{
    showOwn(new FrmPosHotKey);
    // The shortcut file or the on/off setting may have changed in that window, so the slots are
    // filled again and the new keys work at once.
    LoadHotKeys();
}

void FrmSlip_pos::OpenApprovalCancel()
{
    auto* f = new FrmSlip_posCardCCL;
    f->Load();
    f->move(mapToGlobal(QPoint(m_grid->x() + (m_grid->width() - f->width()) / 2, m_grid->y())));
    f->ShowModal(this);
    f->Unload();
    focusInput();
}

// ---------------------------------------------------------------- layout and closing

void FrmSlip_pos::Form_Resize()
{
    // A minimized window has no useful size to lay out.
    if (WindowState() == StateMinimized)
        return;
    // Below this size the layout stops shrinking, and the panels run past the window's edge
    // instead of overlapping.
    const int w = std::max(width(), Twips::ToPixelsX(4635));
    const int h = std::max(height(), Twips::ToPixelsY(5000));
    const int topH = std::max(m_top->sizeHint().height(), Twips::ToPixelsY(700));
    const int rightW = std::max(m_right->sizeHint().width(), Twips::ToPixelsX(1500));
    const int bottomH = std::max(m_bottom->sizeHint().height(), Twips::ToPixelsY(2200));
    // The grid gets what the panels leave over, at least 50 pixels each way. The 6 covers the gaps
    // between the parts. Setting its size resizes the viewport, which leads to FitColumns.
    const int gridW = std::max(50, w - rightW - 6);
    const int gridH = std::max(50, h - topH - bottomH - 6);
    m_top->setGeometry(2, 2, gridW, topH);
    m_grid->setGeometry(2, topH + 2, gridW, gridH);
    m_right->setGeometry(gridW + 4, topH + 2, rightW, gridH);
    m_bottom->setGeometry(2, topH + gridH + 4, w - 4, bottomH);
}

void FrmSlip_pos::Form_Unload(int* cancel)
{
    // Lines without a slip number would be lost on closing, so the user is asked. An answer other
    // than yes or no sets cancel, and the window stays open.
    if (Rows() > 0 && m_slipNo.isEmpty()) {
        const int ans = modMsgBox::MsgButtons(kUnsaved);
        if (ans == modMsgBox::AnsYes) {
            if (SaveSlip())
                modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."));
        } else if (ans != modMsgBox::AnsNo) {
            *cancel = 1;
            return;
        }
    }
    // Written only when the window was moved or resized since loading.
    if (geometry() != m_loadGeom)
        modFormIni::SaveFormIni(this);
    if (QWidget* main = FormRegistry::MainWindow(); main && main->isMinimized())
        main->showMaximized();
}
