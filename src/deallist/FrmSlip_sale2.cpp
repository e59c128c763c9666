/*
 * Runs the statement window: header and lines on the left, the stored statements on the right,
 * with changes saved as they are made. m_nDealCode links screen and database: at 0 nothing is
 * stored yet and header changes stay on screen, otherwise they are written at once through
 * DealListStore. Moving through the list loads a statement with DispDealList; grid formulas feed
 * ShowTotals, which updates labels, balance and list. m_filling, m_bLoading and m_listMoving hold
 * the handlers back while code fills the controls, and the m_prev values drop repeated events.
 * Form_Load must follow the constructor, which only builds and wires.
 */
#include "deallist/FrmSlip_sale2.h"
#include "core/util/Clock.h"

#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "deallist/DealListCalc.h"
#include "deallist/DealListPrint.h"
#include "deallist/DealListStore.h"
#include "documents/StatementNumbering.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modComboBox.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"
#include "vouchers/LineEntry.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace DealCol;

namespace {
const int kStartRows = 15;
// The focus colour of the header boxes, red 255, green 224, blue 192.
const QColor kFocusColour(255, 224, 192);

QString cfg(const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), key, def);
}
void saveCfg(const QString& key, const QString& value)
{
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), key, value);
}
// Text for numeric grid cells and balance boxes, whereas amountText below formats the total labels
// to the configured decimals.
QString plain(double v) { return modMath::DecimalText(v); }
QString amountText(double v) { return modBasic::FormatDecNum(v, modMain::AmountDecimals, true, true); }

QPushButton* button(QWidget* owner, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog an auto-default button can answer Enter. Entry in this window moves on with
    // Enter, so that is switched off.
    b->setAutoDefault(false);
    return b;
}
QLabel* panel(QWidget* owner, const QString& name)
{
    auto* l = new QLabel(owner);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumHeight(20);
    return l;
}
}

FrmSlip_sale2::FrmSlip_sale2(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_sale2"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("거래명세표"));
    auto* root = new QHBoxLayout(this);

    // ---- left: the statement
    auto* left = new QVBoxLayout;
    root->addLayout(left, 3);
    auto* hint = new QLabel(QStringLiteral("- 저장버튼이 따로 없으며, 입력즉시 바로 저장됩니다."), this);
    hint->setObjectName(QStringLiteral("Label1_2"));
    hint->setStyleSheet(QStringLiteral("color: #c00000;"));
    left->addWidget(hint);

    auto* head = new QGridLayout;
    left->addLayout(head);
    head->addWidget(new QLabel(QStringLiteral("일련번호"), this), 0, 0);
    m_lblSN = panel(this, QStringLiteral("lblSN"));
    head->addWidget(m_lblSN, 0, 1);
    m_lblDispTax = new QLabel(QStringLiteral("(계산서 미발행분)"), this);
    m_lblDispTax->setObjectName(QStringLiteral("lblDispTax"));
    head->addWidget(m_lblDispTax, 0, 2);
    head->addWidget(new QLabel(QStringLiteral("일자"), this), 0, 3);
    m_hdField = new HCDate(this);
    m_hdField->setObjectName(QStringLiteral("hdField0"));
    head->addWidget(m_hdField, 0, 4);

    auto* fr = new QGroupBox(QStringLiteral("공급자"), this);
    auto* to = new QGroupBox(QStringLiteral("공급받는자"), this);
    auto* frL = new QGridLayout(fr);
    auto* toL = new QGridLayout(to);
    // Box 0 is the site that issues the statement; box 1, created further down, filters the list.
    m_cboBPlace[0] = new QComboBox(fr);
    m_cboBPlace[0]->setObjectName(QStringLiteral("cboBPlace0"));
    m_btnUserEdit = button(fr, QStringLiteral("..."), "btnUserEdit");
    m_btnUserEdit->setMaximumWidth(28);
    m_fbCust = new ucFindBox(to);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_btnCustEdit = button(to, QStringLiteral("..."), "btnCustEdit");
    m_btnCustEdit->setMaximumWidth(28);
    auto* frName = new QHBoxLayout;
    frName->addWidget(m_cboBPlace[0], 1);
    frName->addWidget(m_btnUserEdit);
    auto* toName = new QHBoxLayout;
    toName->addWidget(m_fbCust, 1);
    toName->addWidget(m_btnCustEdit);
    frL->addWidget(new QLabel(QStringLiteral("상호"), fr), 0, 0);
    frL->addLayout(frName, 0, 1, 1, 3);
    toL->addWidget(new QLabel(QStringLiteral("상호"), to), 0, 0);
    toL->addLayout(toName, 0, 1, 1, 3);
    const char* captions[8] = {"등록번호", "대표자", "주소", "", "업태", "종목", "전화", "팩스"};
    for (int i = 0; i < 8; ++i) {
        m_lblDispFr[i] = panel(fr, QStringLiteral("lblDispFr%1").arg(i));
        m_lblDispTo[i] = panel(to, QStringLiteral("lblDispTo%1").arg(i));
        // Two caption and value pairs share a row: index 5 gives row 3 and column 2, with its
        // value in column 3.
        const int r = 1 + i / 2, c = (i % 2) * 2;
        frL->addWidget(new QLabel(QString::fromUtf8(captions[i]), fr), r, c);
        frL->addWidget(m_lblDispFr[i], r, c + 1);
        toL->addWidget(new QLabel(QString::fromUtf8(captions[i]), to), r, c);
        toL->addWidget(m_lblDispTo[i], r, c + 1);
    }
    for (QGridLayout* g : {frL, toL}) {
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }
    auto* blocks = new QHBoxLayout;
    blocks->addWidget(fr);
    blocks->addWidget(to);
    left->addLayout(blocks);

    auto* tools = new QHBoxLayout;
    auto* vat = new QGroupBox(this);
    vat->setObjectName(QStringLiteral("pnlVat"));
    auto* vatL = new QHBoxLayout(vat);
    auto* vatGroup = new QButtonGroup(this);
    const char* vats[3] = {"VAT포함", "VAT별도", "면세"};
    for (int i = 0; i < 3; ++i) {
        m_optVat[i] = new QRadioButton(QString::fromUtf8(vats[i]), vat);
        m_optVat[i]->setObjectName(QStringLiteral("OptVat%1").arg(i));
        vatGroup->addButton(m_optVat[i], i);
        vatL->addWidget(m_optVat[i]);
    }
    tools->addWidget(vat);
    m_chkAutoUncollect = new QCheckBox(QStringLiteral("미수계산"), this);
    m_chkAutoUncollect->setObjectName(QStringLiteral("chkAutoUncollect"));
    tools->addWidget(m_chkAutoUncollect);
    m_btnBigo = button(this, QStringLiteral("비고입력"), "btnBigo");
    tools->addWidget(m_btnBigo);
    m_lblBigo = panel(this, QStringLiteral("lblBigo"));
    m_lblBigo->setMaximumHeight(24);
    tools->addWidget(m_lblBigo, 1);
    m_btnRowDel = button(this, QStringLiteral("한줄삭제"), "btnRowDel");
    m_btnRowDel->setToolTip(QStringLiteral("한줄삭제(F4)"));
    tools->addWidget(m_btnRowDel);
    left->addLayout(tools);

    m_spDetl = new fpSpread(this);
    m_spDetl->setObjectName(QStringLiteral("spDetl"));
    left->addWidget(m_spDetl, 1);

    auto* foot = new QGridLayout;
    left->addLayout(foot);
    foot->addWidget(new QLabel(QStringLiteral("건수"), this), 0, 0);
    m_lblListCnt = panel(this, QStringLiteral("lblListCnt"));
    m_lblListCnt->setText(QStringLiteral("000"));
    foot->addWidget(m_lblListCnt, 0, 1);
    const char* tots[3] = {"공급가액", "세액", "합계"};
    for (int i = 0; i < 3; ++i) {
        foot->addWidget(new QLabel(QString::fromUtf8(tots[i]), this), 0, 2 + i * 2);
        m_lblDispTot[i] = panel(this, QStringLiteral("lblDispTot%1").arg(i));
        m_lblDispTot[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        foot->addWidget(m_lblDispTot[i], 0, 3 + i * 2);
    }
    const char* balns[2] = {"전잔액", "현잔액"};
    for (int i = 0; i < 2; ++i) {
        foot->addWidget(new QLabel(QString::fromUtf8(balns[i]), this), 1, 2 + i * 2);
        m_htbaln[i] = new HCText(this);
        m_htbaln[i]->setObjectName(QStringLiteral("htbaln%1").arg(i));
        m_htbaln[i]->SetAcceptType(1);
        m_htbaln[i]->SetShowSeparate(true);
        m_htbaln[i]->SetDecPlace(short(modMain::AmountDecimals));
        foot->addWidget(m_htbaln[i], 1, 3 + i * 2);
    }
    m_chkSkipOption = new QCheckBox(QStringLiteral("인쇄옵션 생략"), this);
    m_chkSkipOption->setObjectName(QStringLiteral("chkSkipOption"));
    foot->addWidget(m_chkSkipOption, 1, 6, 1, 2);

    auto* bar = new QHBoxLayout;
    m_btnNew = button(this, QStringLiteral("새로입력 &N"), "btnNew");
    m_btnPrintSale = button(this, QStringLiteral("인쇄 F7"), "btnPrintSale");
    m_btnOptions = button(this, QStringLiteral("환경설정"), "btnOptions");
    m_btnClose = button(this, QStringLiteral("닫기 &C"), "btnClose");
    bar->addWidget(m_btnNew);
    bar->addStretch();
    for (QPushButton* b : {m_btnPrintSale, m_btnOptions, m_btnClose})
        bar->addWidget(b);
    left->addLayout(bar);

    // ---- right: the stored statements
    auto* right = new QGroupBox(QStringLiteral("발행된 명세표 자료 조회"), this);
    right->setObjectName(QStringLiteral("pnlRight"));
    root->addWidget(right, 2);
    auto* rl = new QVBoxLayout(right);
    auto* filt = new QGridLayout;
    rl->addLayout(filt);
    m_cboBPlace[1] = new QComboBox(right);
    m_cboBPlace[1]->setObjectName(QStringLiteral("cboBPlace1"));
    filt->addWidget(m_cboBPlace[1], 0, 0);
    m_cmbPeriod = new QComboBox(right);
    m_cmbPeriod->setObjectName(QStringLiteral("cmbPeriod"));
    filt->addWidget(m_cmbPeriod, 0, 1);
    m_chkSearch = new QCheckBox(QStringLiteral("거래처 자동조회"), right);
    m_chkSearch->setObjectName(QStringLiteral("chkSearch"));
    filt->addWidget(m_chkSearch, 0, 2);
    m_htDate = new HCTerm(right);
    m_htDate->setObjectName(QStringLiteral("htDate"));
    m_htDate->setMinimumSize(220, 22);
    filt->addWidget(m_htDate, 1, 0, 1, 2);
    m_fbCust2 = new ucFindBox(right);
    m_fbCust2->setObjectName(QStringLiteral("fbCust2"));
    filt->addWidget(m_fbCust2, 2, 0, 1, 2);
    m_btnDelCustomer = button(right, QStringLiteral("전체조회"), "btnDelCustomer");
    filt->addWidget(m_btnDelCustomer, 2, 2);
    auto* rbar = new QHBoxLayout;
    m_btnQuery = button(right, QStringLiteral("조회 F5"), "btnQuery");
    m_btnRecDel = button(right, QStringLiteral("삭제"), "btnRecDel");
    m_btnPrint2 = button(right, QStringLiteral("목록인쇄"), "btnPrint2");
    m_btnExcel = button(right, QStringLiteral("엑셀"), "btnExcel");
    for (QPushButton* b : {m_btnQuery, m_btnRecDel, m_btnPrint2, m_btnExcel})
        rbar->addWidget(b);
    rl->addLayout(rbar);
    m_spMast = new fpSpread(right);
    m_spMast->setObjectName(QStringLiteral("spMast"));
    rl->addWidget(m_spMast, 1);

    // ---- wiring
    connect(m_btnNew, &QPushButton::clicked, this, Slot("btnNew_Click", [this] { btnNew_Click(); }));
    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnDelCustomer, &QPushButton::clicked, this, Slot("btnDelCustomer_Click", [this] { btnDelCustomer_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
    connect(m_btnPrintSale, &QPushButton::clicked, this, Slot("btnPrintSale_Click", [this] { btnPrintSale_Click(); }));
    connect(m_btnPrint2, &QPushButton::clicked, this, Slot("btnPrint2_Click", [this] { btnPrint2_Click(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnOptions, &QPushButton::clicked, this, Slot("btnOptions_Click", [this] { btnOptions_Click(); }));
    connect(m_btnBigo, &QPushButton::clicked, this, Slot("btnBigo_Click", [this] { btnBigo_Click(); }));
    connect(m_btnCustEdit, &QPushButton::clicked, this, Slot("btnCustEdit_Click", [this] { btnCustEdit_Click(); }));
    connect(m_btnUserEdit, &QPushButton::clicked, this, Slot("btnUserEdit_Click", [this] { btnUserEdit_Click(); }));
    connect(m_btnRowDel, &QPushButton::clicked, this, Slot("btnRowDel_Click", [this] { btnRowDel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // clicked does not fire on setChecked, so code that selects an option itself has to call
    // OptVat_Click too, as DispCustomer does.
    for (int i = 0; i < 3; ++i)
        connect(m_optVat[i], &QRadioButton::clicked, this, Slot("OptVat_Click", [this, i] { OptVat_Click(i); }));
    // currentIndexChanged also fires when code changes the site, which is how loading a statement
    // refreshes the supplier block. cboBPlace_Click looks at m_filling to keep such a change out
    // of the database.
    connect(m_cboBPlace[0], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            Slot("cboBPlace_Click", [this] { cboBPlace_Click(); }));
    // activated reports choices made by the user, so filling this box in Form_Load starts no
    // query.
    connect(m_cboBPlace[1], QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        if (Visible())
            Guarded("btnQuery_Click", [this] { btnQuery_Click(); });
    });
    // The choice is just stored here; it takes effect when setPeriod runs after a customer has
    // been found.
    connect(m_cmbPeriod, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        saveCfg(QStringLiteral("SALE_PERIOD_INDEX"), QString::number(i));
    });
    connect(m_chkAutoUncollect, &QCheckBox::clicked, this, [this] {
        saveCfg(QStringLiteral("AUTO_UNCOLLECT"), m_chkAutoUncollect->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(m_chkSkipOption, &QCheckBox::clicked, this, [this] {
        if (Visible())
            saveCfg(QStringLiteral("명세표인쇄옵션생략"), m_chkSkipOption->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(m_fbCust, &ucFindBox::AfterFind, this, [this](bool& s) { Guarded("fbCust_AfterFind", [&] { fbCust_AfterFind(s); }); });
    // Enter in the box that holds its customer goes where taking it goes.
    LineEntry::EnterWhenFound(m_fbCust, Slot("fbCust_KeyPress", [this] { LineEntry::KeysToCell(m_spDetl, PName, EntryRow()); }));
    connect(m_fbCust2, &ucFindBox::AfterFind, this, [this](bool& s) {
        if (s)
            Guarded("Refresh_Sheet", [this] { Refresh_Sheet(); });
    });
    // Picking a day in the calendar and leaving the box share one handler. m_prevDate turns the
    // second call into a no-op.
    connect(m_hdField, &HCDate::CalendarChange, this, Slot("hdField_LostFocus", [this] { hdField_LostFocus(); }));
    // Enter is taken whole here: the date box would tab on from the
    // customer box to its editor button.
    connect(m_hdField, &HCDate::KeyPress, this, [this](short& k) {
        if (k == 13) {
            k = 0;
            m_fbCust->txtName()->setFocus();
        }
    });
    // Focus events reach the inner edit field and not the control around it, so the filter is set
    // on the inner widgets.
    m_hdField->meDate()->installEventFilter(this);
    for (HCText* b : m_htbaln)
        b->txtBox()->installEventFilter(this);
    m_cboBPlace[0]->installEventFilter(this);
    m_fbCust->txtName()->installEventFilter(this);
    m_spDetl->installEventFilter(this);

    connect(m_spDetl, &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        Guarded("spDetl_EditMode", [&] { spDetl_EditMode(c, r, mode, changed); });
    });
    connect(m_spDetl, &fpSpread::KeyDown, this, [this](int* key, int shift) {
        Guarded("spDetl_KeyDown", [&] { spDetl_KeyDown(key, shift); });
    });
    // The cancel pointer is passed on because the handler may refuse to let the cell go.
    connect(m_spDetl, &fpSpread::LeaveCell, this, [this](int c, int r, int nc, int nr, bool* cancel) {
        Guarded("spDetl_LeaveCell", [&] { spDetl_LeaveCell(c, r, nc, nr, cancel); });
    });
    connect(m_spMast, &fpSpread::LeaveCell, this, [this](int c, int r, int nc, int nr, bool* cancel) {
        Guarded("spMast_LeaveCell", [&] { spMast_LeaveCell(c, r, nc, nr, cancel); });
    });
    connect(m_spMast, &fpSpread::KeyDown, this, [this](int* key, int) {
        // F1 + 3 is F4. The key is set to 0 so that the grid does not act on it as well.
        if (*key == VbKeys::F1 + 3) {
            *key = 0;
            Guarded("btnRecDel_Click", [this] { btnRecDel_Click(); });
        } else if (*key == VbKeys::Left) {
            *key = 0;
            m_fbCust->txtName()->setFocus();
        }
    });
    // The total row is taken out before sorting and put back afterwards; left in, it would be
    // sorted in among the statements.
    connect(m_spMast, &fpSpread::BeforeUserSort, this, [this](int, bool*) { modSpread60::CutLastRow(m_spMast); });
    connect(m_spMast, &fpSpread::AfterUserSort, this, [this](int) { modSpread60::RestoreLastRow(m_spMast); });
}

// ------------------------------------------------------------------ load

void FrmSlip_sale2::Form_Load()
{
    // Settings and sheets are prepared first, then the sites, and the query comes last because it
    // reads the filters set up before it.
    modMain::InitFormLook(this, true);
    Move(0, 0, 15600, 9600);
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    m_fbCust2->SetFilterVal(QStringLiteral("1"));
    m_htDate->ThisMonth();
    m_chkSkipOption->setChecked(VbVal(cfg(QStringLiteral("명세표인쇄옵션생략"), QStringLiteral("0"))) != 0);
    m_sCurrency = cfg(QStringLiteral("거래명세표_화폐기호"), QStringLiteral("￦")).trimmed();
    m_optVat[DealVat::Included]->setChecked(true);
    InitSheets();
    m_cmbPeriod->addItems({QStringLiteral("전체"), QStringLiteral("분기"), QStringLiteral("반기"), QStringLiteral("연간")});
    // A stored index outside the four entries is pulled back into 0 to 3: a 7 becomes 3.
    m_cmbPeriod->setCurrentIndex(std::clamp(int(VbVal(cfg(QStringLiteral("SALE_PERIOD_INDEX"), QStringLiteral("0")))), 0, 3));
    m_chkSearch->setChecked(VbVal(cfg(QStringLiteral("SAIL_SEARCH_VALUE"), QStringLiteral("1"))) != 0);
    m_sealPath.clear();
    m_bLoading = false;
    // The explicit call shows the supplier even if filling the box raised no change. If it did,
    // m_prevSite already holds the site and the second call returns at once.
    modMain::FillOfficeCombo2(m_cboBPlace[0], false);
    cboBPlace_Click();
    // Copied before the entry for all sites is put in front. In box 1 index 0 therefore means no
    // site filter, and the real sites start at 1.
    modComboBox::CmbCopyItems(m_cboBPlace[0], m_cboBPlace[1], false);
    m_cboBPlace[1]->insertItem(0, QStringLiteral("전체 사업장"), 0);
    m_cboBPlace[1]->setCurrentIndex(0);
    btnQuery_Click();
}

void FrmSlip_sale2::InitSheets()
{
    fpSpread* sp = m_spDetl;
    modSpread60::CommonSpreadDesign(sp, false, true, false, false, false);
    // Enter moves on to the next cell; leaving the cell steers the caret
    // through the last line (its quantity, then the next entry row).
    sp->SetEditEnterAction(fpSpread::EnterRight);
    sp->SetMaxCols(Count);
    // One caption and width per column, in column order. The loop reads Count entries, so a new
    // column in DealCol needs an entry at the same position.
    const std::pair<const char*, double> cols[] = {{"SEQ", 4},   {"품목", 26},   {"단위", 5},     {"수량", 8},
                                                   {"단가", 9},  {"금액", 11},   {"세액", 9},     {"pcode", 6},
                                                   {"공급가합", 8}, {"세액합", 8}, {"수량합", 8}};
    for (int c = 1; c <= Count; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    modSpread60::SetNumberCell(sp, Qnt, modMain::QtyDecimals, true);
    modSpread60::SetNumberCell(sp, Price, modMain::PriceDecimals, true);
    for (int c : {Amount, Tax, SumAmount, SumTax})
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals, true);
    modSpread60::SetNumberCell(sp, SumQnt, modMain::QtyDecimals, true);
    // The hidden columns carry the product code of a line and, in row 1, the three column sums
    // that the rest of the window reads.
    for (int c : {PCode, SumAmount, SumTax, SumQnt})
        modSpread60::SetColHidden(sp, c, true);
    ResetLines();

    fpSpread* l = m_spMast;
    modSpread60::CommonSpreadDesign(l, true);
    l->SetMaxCols(DealListCol::Count);
    const std::pair<const char*, double> lc[] = {{"일자", 10}, {"거래처명", 18}, {"건수", 5}, {"합계액", 11}, {"ROWKEY", 4}};
    for (int c = 1; c <= DealListCol::Count; ++c) {
        l->SetText(c, 0, QString::fromUtf8(lc[c - 1].first));
        l->SetColWidth(c, lc[c - 1].second);
    }
    modSpread60::SetNumberCell(l, DealListCol::Lines, 0);
    modSpread60::SetNumberCell(l, DealListCol::Total, modMain::PriceDecimals);
    modSpread60::SetColHidden(l, DealListCol::RowKey, true);
}

// An empty statement: 15 locked rows, row 1 the entry row.
void FrmSlip_sale2::ResetLines()
{
    fpSpread* sp = m_spDetl;
    // Going down to 0 rows first throws away the old cells, so the 15 rows that follow start out
    // empty.
    sp->SetMaxRows(0);
    sp->SetMaxRows(kStartRows);
    // Column -1 with row -1 addresses the whole sheet. Everything is locked, then AddNewLine opens
    // the one row that may be typed in.
    sp->SetCol(-1);
    sp->SetRow(-1);
    sp->SetLock(true);
    AddNewLine();
}

// Searches upwards for the last row with text in Seq. The entry row carries a 0 there and so is
// found itself: with three stored lines the result is 4. A sheet without such a row gives 1.
int FrmSlip_sale2::EntryRow() const
{
    for (int r = m_spDetl->MaxRows(); r >= 1; --r)
        if (!m_spDetl->GetText(Seq, r).isEmpty())
            return r;
    return 1;
}

// Rebuilds the three sums over the present number of rows, so it must run again when the sheet
// grows. With 15 rows and source column 6 the formula is SUM(R1C6:R15C6). It ends in ShowTotals,
// which can write the balance of an open statement.
void FrmSlip_sale2::SetSumCells()
{
    fpSpread* sp = m_spDetl;
    const QString n = QString::number(sp->MaxRows());
    const std::pair<int, int> sums[] = {{SumAmount, Amount}, {SumTax, Tax}, {SumQnt, Qnt}};
    for (const auto& [dest, src] : sums) {
        sp->SetFormula(dest, 1, QString());
        sp->SetText(dest, 1, QString());
        const QString c = QString::number(src);
        sp->SetFormula(dest, 1, QStringLiteral("SUM(R1C") + c + QStringLiteral(":R") + n + QStringLiteral("C") + c + QLatin1Char(')'));
    }
    ShowTotals();
}

void FrmSlip_sale2::UnlockRow(int row) { modSpread60::SetRowLock(m_spDetl, row, false, false); }

// Opens the row after the last numbered one for entry. The old entry row must have been given its
// real number by then, because its 0 counts as a number too and a second call would open one row
// too many.
void FrmSlip_sale2::AddNewLine()
{
    fpSpread* sp = m_spDetl;
    int last = 0;
    for (int r = sp->MaxRows(); r >= 1; --r)
        if (!sp->GetText(Seq, r).isEmpty()) {
            last = r;
            break;
        }
    // Beyond the last row the sheet grows by one: after 15 filled lines row 16 is added, locked
    // like the others and then unlocked as the entry row.
    if (last + 1 > sp->MaxRows()) {
        sp->SetMaxRows(last + 1);
        modSpread60::SetRowLock(sp, last + 1, false, true);
    }
    UnlockRow(last + 1);
    m_lblListCnt->setText(QString::number(last).rightJustified(3, QLatin1Char('0')));
    sp->SetText(Seq, last + 1, QStringLiteral("0"));
    // Comes last because the formulas have to cover a row that may just have been added.
    SetSumCells();
}

void FrmSlip_sale2::SetListTotal()
{
    fpSpread* l = m_spMast;
    modSpread60::AddGrandTotalRow(l, DealListCol::Date, true, QStringLiteral("[합 계]"));
    modSpread60::SetColSumFormula(l, DealListCol::Total);
}

// Finds the list row of a statement by its hidden key, or gives 0 when the current filter does not
// show it. The loop stops one row early since the last row holds the grand total.
int FrmSlip_sale2::listRowOf(long code) const
{
    for (int r = 1; r < m_spMast->MaxRows(); ++r)
        if (long(VbVal(m_spMast->GetText(DealListCol::RowKey, r))) == code)
            return r;
    return 0;
}

// Gives -1 when no site is selected or the entry has no code; entering the grid tests for this.
int FrmSlip_sale2::siteCode() const
{
    const QVariant v = m_cboBPlace[0]->currentData();
    return m_cboBPlace[0]->currentIndex() < 0 || !v.isValid() ? -1 : v.toInt();
}

int FrmSlip_sale2::VatOption() const
{
    for (int i = 0; i < 3; ++i)
        if (m_optVat[i]->isChecked())
            return i;
    return DealVat::Included;
}

// --------------------------------------------------------------- display

void FrmSlip_sale2::ClearDeal(bool bKeepCust)
{
    m_filling = true;
    // Set to 0 before ResetLines. That call runs through SetSumCells into ShowTotals, which would
    // otherwise store a balance computed from the emptied grid for the statement being left.
    m_nDealCode = 0;
    m_lblSN->clear();
    m_lblDispTax->setText(QStringLiteral("(계산서 미발행분)"));
    m_lblDispTax->setStyleSheet(QStringLiteral("color: black;"));
    m_lblDispTax->setProperty("tag", QString());
    // The customer stays when the user has just chosen a new one while a stored statement was
    // open; the rest of the header is cleared either way.
    if (!bKeepCust) {
        for (QLabel* l : m_lblDispTo)
            l->clear();
        m_fbCust->SetText(QString());
        m_fbCust->SetCODE(QString());
        m_prevCust.clear();
    }
    m_hdField->SetText(Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    // Kept equal to the box, so that leaving the date untouched is not taken for a change.
    m_prevDate = m_hdField->Text();
    m_lblBigo->clear();
    m_htbaln[0]->SetText(QStringLiteral("0"));
    m_htbaln[1]->SetText(QStringLiteral("0"));
    ResetLines();
    m_filling = false;
}

void FrmSlip_sale2::DispOffice(int site)
{
    const SqlResult r = modMySQL_Func::Query(
        QStringLiteral("SELECT compsn, ceoname, addr1, addr2, status, item, telno1, fax FROM office WHERE code = ?"), {site});
    // When the query fails or finds no site, the labels keep what they showed before.
    if (!r.Ok() || r.Empty())
        return;
    for (int i = 0; i < 8; ++i)
        m_lblDispFr[i]->setText(r.Row(0).Text(i));
}

void FrmSlip_sale2::DispCustomer(const QString& code)
{
    const SqlResult r = modMySQL_Func::Query(
        QStringLiteral("SELECT compsn, ceoname, addr1, addr2, status, item, telno1, fax, taxmode FROM customer WHERE code = ?"),
        {code});
    if (!r.Ok() || r.Empty())
        return;
    const SqlRow row = r.Row(0);
    for (int i = 0; i < 8; ++i)
        m_lblDispTo[i]->setText(row.Text(i));
    // A negative result means that the customer's tax mode selects no option, and the present
    // choice stays. Otherwise the handler is called by hand, because setChecked raises no click.
    const int opt = DealVat::FromTaxMode(row.Int(8));
    if (opt >= 0) {
        m_optVat[opt]->setChecked(true);
        OptVat_Click(opt);
    }
}

void FrmSlip_sale2::setCurBaln(double v)
{
    m_htbaln[1]->SetText(modBasic::FormatDecNum(v, modMain::AmountDecimals, false, true));
}

void FrmSlip_sale2::ShowTotals()
{
    // Both sums come from row 1 of the hidden columns, where SetSumCells keeps its formulas.
    const double s = VbVal(m_spDetl->GetText(SumAmount, 1)), v = VbVal(m_spDetl->GetText(SumTax, 1));
    m_lblDispTot[0]->setText(m_sCurrency + amountText(s));
    m_lblDispTot[1]->setText(m_sCurrency + amountText(v));
    m_lblDispTot[2]->setText(m_sCurrency + amountText(s + v));
    // Up to here only labels change. While a statement loads, or before one is stored, nothing
    // further may happen: the balance below would be written to the database.
    if (m_nDealCode == 0 || m_bLoading)
        return;
    // The current balance is the previous one plus supply and tax: 120000 + 10000 + 1000 gives
    // 131000. It is stored straight away.
    if (m_chkAutoUncollect->isChecked()) {
        setCurBaln(VbVal(m_htbaln[0]->Text()) + s + v);
        UpdateMaster(QStringLiteral("curbaln"), m_htbaln[1]->Text(), false);
    }
    if (const int r = listRowOf(m_nDealCode))
        m_spMast->SetText(DealListCol::Total, r, plain(s + v));
}

// Unchanged values count as success, since the record holds what was asked for. A missing
// statement is reported here with its code.
bool FrmSlip_sale2::UpdateMaster(const QString& field, const QString& value, bool bQuote)
{
    const DealListStore::Write w = DealListStore::UpdateMaster(m_nDealCode, field, value, bQuote);
    if (w == DealListStore::Write::Missing)
        modMsgBox::MsgInfo(QStringLiteral("명세표 자료를 찾을 수 없습니다.(코드:") + QString::number(m_nDealCode) +
                           QStringLiteral(")"));
    return w == DealListStore::Write::Done || w == DealListStore::Write::NoChange;
}

bool FrmSlip_sale2::DispDealList(const QString& code)
{
    m_bLoading = true;
    // Lowers the loading flag through its destructor, so every return below ends the loading
    // state.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_bLoading};
    ClearDeal(false);
    // An empty key, as a list row without a statement gives, leaves a cleared window and counts as
    // success.
    if (code.trimmed().isEmpty())
        return true;
    DealHeader h;
    QList<DealLine> lines;
    bool found = false;
    if (!DealListStore::Load(long(VbVal(code)), h, lines, &found))
        return false;
    if (!found) {
        modMsgBox::MsgInfo(QStringLiteral("명세표 자료를 찾을 수 없습니다.(코드:") + code + QStringLiteral(")"));
        return false;
    }
    // Raised while the header controls are set, so that their handlers do not write the loaded
    // values back as if they had been edited.
    m_filling = true;
    m_lblSN->setText(DealListStore::ShownNo(h.dealno));
    if (!h.taxlistno.isEmpty()) {
        m_lblDispTax->setText(QStringLiteral("(계산서 발행분)"));
        m_lblDispTax->setStyleSheet(QStringLiteral("color: red;"));
        m_lblDispTax->setProperty("tag", h.taxlistno);
    }
    // The site box is moved only when the site differs and is among its entries; its change
    // handler then shows the supplier.
    if (h.ocode != siteCode()) {
        const int i = m_cboBPlace[0]->findData(qlonglong(h.ocode));
        if (i >= 0)
            m_cboBPlace[0]->setCurrentIndex(i);
    }
    m_fbCust->SetCODE(h.ccode);
    m_fbCust->FindName(h.ccode);
    // Remembered here so that finding the same customer again does not count as a change, which
    // would clear the statement.
    m_prevCust = h.ccode;
    DispCustomer(h.ccode);
    m_hdField->SetText(h.dealdate);
    m_prevDate = h.dealdate;
    m_lblBigo->setText(h.bigo);
    m_htbaln[0]->SetText(plain(h.prebaln));
    m_htbaln[1]->SetText(plain(h.curbaln));
    m_filling = false;
    // Set once the header is filled. m_bLoading is still up, so the totals computed by AddNewLine
    // below do not replace the stored current balance.
    m_nDealCode = long(VbVal(code));

    fpSpread* sp = m_spDetl;
    sp->SetReDraw(false);
    if (lines.size() > sp->MaxRows())
        sp->SetMaxRows(int(lines.size()));
    for (const DealLine& l : lines) {
        // A line goes to the row of its number, not to its place in the result. With the numbers
        // 1, 2 and 17 the sheet grows to 17 rows although there are three lines.
        const int r = l.seq;
        if (r < 1)
            continue;
        if (r > sp->MaxRows())
            sp->SetMaxRows(r);
        sp->SetText(Seq, r, QString::number(r));
        sp->SetText(PName, r, l.pname);
        sp->SetText(Unit, r, l.unit);
        sp->SetText(Qnt, r, plain(l.qnt));
        sp->SetText(Price, r, plain(l.price));
        sp->SetText(Amount, r, plain(l.amount));
        sp->SetText(Tax, r, plain(l.tax));
        sp->SetText(PCode, r, l.pcode);
        UnlockRow(r);
    }
    AddNewLine();
    sp->SetReDraw(true);
    sp->SetActiveCell(PName, EntryRow());
    return true;
}

// ----------------------------------------------------------------- list

void FrmSlip_sale2::Refresh_Sheet(bool)
{
    fpSpread* l = m_spMast;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    l->SetReDraw(false);
    l->SetMaxRows(0);
    DealListFilter f;
    f.from = m_htDate->Text1();
    f.to = m_htDate->Text2();
    f.ccode = m_fbCust2->CODE();
    // Index 0 stands for all sites and leaves ocode at 0, which List takes as no filter.
    if (m_cboBPlace[1]->currentIndex() > 0)
        f.ocode = m_cboBPlace[1]->currentData().toInt();
    const QList<DealListRow> rows = DealListStore::List(f);
    l->SetMaxRows(int(rows.size()));
    int r = 0;
    for (const DealListRow& x : rows) {
        ++r;
        l->SetText(DealListCol::Date, r, x.dealdate);
        l->SetText(DealListCol::CName, r, x.compname);
        l->SetText(DealListCol::Lines, r, QString::number(x.lines));
        l->SetText(DealListCol::Total, r, plain(x.total));
        l->SetText(DealListCol::RowKey, r, QString::number(x.code));
    }
    // Added after the rows are filled, since it appends the row that sums them. The cursor then
    // goes to that last row, so no statement is selected or loaded.
    SetListTotal();
    moveList(l->MaxRows());
    l->SetReDraw(true);
    QApplication::restoreOverrideCursor();
}

void FrmSlip_sale2::removeListRow(long code)
{
    int r = listRowOf(code);
    if (r == 0)
        return;
    // Once a row is gone the total covers a shorter range, so its formula is set again below.
    modSpread60::DeleteSpreadRow(m_spMast, r, false, true);
    modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
    modSpread60::SetColSumFormula(m_spMast, DealListCol::Total);
}

void FrmSlip_sale2::moveList(int row)
{
    // Mutes spMast_LeaveCell: the cursor moves without loading the statement of the new row.
    // Callers that want it shown call DispDealList themselves.
    m_listMoving = true;
    m_spMast->SetActiveCell(DealListCol::Date, row);
    m_listMoving = false;
}

void FrmSlip_sale2::spMast_LeaveCell(int, int Row, int, int NewRow, bool* Cancel)
{
    // Moves within a row and onto the header load nothing. If the load fails, the move is
    // cancelled and the cursor stays on the old row.
    if (m_listMoving || NewRow == Row || NewRow < 1)
        return;
    if (!DispDealList(m_spMast->GetText(DealListCol::RowKey, NewRow)))
        *Cancel = true;
}

// ---------------------------------------------------------------- header

void FrmSlip_sale2::cboBPlace_Click()
{
    const int code = siteCode();
    // Compared as text with the last site handled, so a repeated event neither queries nor writes
    // again.
    if (QString::number(code) == m_prevSite)
        return;
    m_prevSite = QString::number(code);
    DispOffice(code);
    // The supplier block follows in every case, but the site is written only when the user changed
    // it on a stored statement.
    if (!m_filling && m_nDealCode != 0)
        UpdateMaster(QStringLiteral("ocode"), QString::number(code), false);
}

// Turns the chosen period into the dates of the list filter, counted from today. For the entry
// covering everything both dates stay invalid and the boxes are emptied, and List then leaves out
// its date condition.
void FrmSlip_sale2::setPeriod()
{
    const QDate t = Clock::Today();
    const int y = t.year(), m = t.month();
    const QString p = m_cmbPeriod->currentText();
    QDate from, to;
    if (p == QStringLiteral("분기")) {
        // August gives (8 - 1) / 3 = 2, so the quarter starts in month 7. Its end is the first of
        // September plus a month less a day, the 30th.
        const int q = (m - 1) / 3;
        from = QDate(y, q * 3 + 1, 1);
        to = QDate(y, q * 3 + 3, 1).addMonths(1).addDays(-1);
    } else if (p == QStringLiteral("반기")) {
        from = QDate(y, m <= 6 ? 1 : 7, 1);
        to = m <= 6 ? QDate(y, 6, 30) : QDate(y, 12, 31);
    } else if (p == QStringLiteral("연간")) {
        from = QDate(y, 1, 1);
        to = QDate(y, 12, 31);
    }
    const QString fmt = QStringLiteral("yyyy-MM-dd");
    m_htDate->SetText1(from.isValid() ? from.toString(fmt) : QString());
    m_htDate->SetText2(to.isValid() ? to.toString(fmt) : QString());
}

// Handles the result of a customer search. A new customer clears an open stored statement,
// refreshes the list and shows the customer's data; lines typed but not yet stored stay. The same
// customer found again just moves the focus.
void FrmSlip_sale2::fbCust_AfterFind(bool& Succ)
{
    const QString code = m_fbCust->CODE();
    if (!Succ || code.isEmpty()) {
        // A customer box emptied: the typed but unsaved lines go; a stored
        // statement keeps its lines on screen.
        if (m_fbCust->Text().isEmpty() && m_nDealCode == 0)
            ResetLines();
        return;
    }
    m_fbCust->FindName(code);
    // Taken by Enter, the customer is followed by the entry row's item (the
    // box would tab on to its editor button).
    const auto keysOn = qScopeGuard([this] {
        // The guard runs on each return from here on, so Enter also moves to the grid when the
        // customer did not change. It acts only while the name box still has the focus.
        if (Visible() && m_fbCust->txtName()->hasFocus())
            LineEntry::KeysToCell(m_spDetl, PName, EntryRow());
    });
    if (code == m_prevCust)
        return;
    // Stored before the calls below, so that a search event raised by them for this customer would
    // end at the test above.
    m_prevCust = code;
    if (m_nDealCode != 0)
        ClearDeal(true);
    Refresh_Sheet();
    DispCustomer(code);
    // With automatic search on, the customer and the chosen period become the list filter and the
    // list is read with them.
    if (m_chkSearch->isChecked()) {
        m_fbCust2->SetText(m_fbCust->Text());
        m_fbCust2->SetCODE(code);
        setPeriod();
        Refresh_Sheet();
    }
}

// Runs the search handler as if a search had just succeeded, for callers that set the customer
// without one.
void FrmSlip_sale2::CustAfterFind()
{
    bool succ = true;
    fbCust_AfterFind(succ);
}

void FrmSlip_sale2::hdField_LostFocus()
{
    const QString t = m_hdField->Text();
    if (t == m_prevDate)
        return;
    // Noted even when nothing is stored yet, so the comparison refers to the last date seen and
    // not the last one written.
    m_prevDate = t;
    if (m_nDealCode == 0 || m_filling)
        return;
    // The list shows the new date only after the write has succeeded. The row stays where it is,
    // though the list was read in date order.
    if (UpdateMaster(QStringLiteral("dealdate"), t, true))
        if (const int r = listRowOf(m_nDealCode))
            m_spMast->SetText(DealListCol::Date, r, t);
}

void FrmSlip_sale2::htbaln_LostFocus(int Index)
{
    const bool edited = m_htbaln[Index]->bChanged();
    bool recomputed = false;
    // Leaving the previous balance recomputes the current one when automatic calculation is on:
    // 50000 plus a statement of 11000 gives 61000. Without a stored statement this stays on
    // screen.
    if (Index == 0 && m_chkAutoUncollect->isChecked()) {
        const double grand = VbVal(m_spDetl->GetText(SumAmount, 1)) + VbVal(m_spDetl->GetText(SumTax, 1));
        setCurBaln(VbVal(m_htbaln[0]->Text()) + grand);
        recomputed = true;
    }
    if (m_nDealCode == 0)
        return;
    if (edited)
        UpdateMaster(Index == 0 ? QStringLiteral("prebaln") : QStringLiteral("curbaln"), m_htbaln[Index]->Text(), false);
    // The computed balance has its own write, because the one above covers just the box that was
    // left, and only if it was edited.
    if (recomputed)
        UpdateMaster(QStringLiteral("curbaln"), m_htbaln[1]->Text(), false);
}

void FrmSlip_sale2::btnBigo_Click()
{
    const QString cur = m_lblBigo->text();
    // As the prompt says, cancelling deletes the remark, so an empty answer is a valid one. An
    // unchanged answer is dropped below, and one made of blanks is stored as empty.
    const QString a = modInputBox::InputBox(QStringLiteral("비고를 입력하세요.\r\n\r\n([취소]버튼 클릭시 비고가 삭제됩니다.)"), QString(), cur);
    if (a == cur)
        return;
    m_lblBigo->setText(a.trimmed().isEmpty() ? QString() : a);
    if (m_nDealCode != 0)
        UpdateMaster(QStringLiteral("bigo"), m_lblBigo->text(), true);
}

bool FrmSlip_sale2::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t == QEvent::FocusIn || t == QEvent::FocusOut) {
        QWidget* w = qobject_cast<QWidget*>(o);
        const bool in = t == QEvent::FocusIn;
        // The header boxes take the focus colour on entry; an empty style sheet gives them back
        // their normal look on exit.
        if (w && (o == m_cboBPlace[0] || o == m_hdField->meDate() || o == m_fbCust->txtName() ||
                  o == m_htbaln[0]->txtBox() || o == m_htbaln[1]->txtBox()))
            w->setStyleSheet(in ? QStringLiteral("background: %1;").arg(kFocusColour.name()) : QString());
        // Leaving a box is what saves it: the date and both balances are handled here.
        if (!in) {
            if (o == m_hdField->meDate())
                Guarded("hdField_LostFocus", [this] { hdField_LostFocus(); });
            for (int i = 0; i < 2; ++i)
                if (o == m_htbaln[i]->txtBox())
                    Guarded("htbaln_LostFocus", [this, i] { htbaln_LostFocus(i); });
        } else if (o == m_spDetl) {
            // Lines need a supplier and a customer. Without one of them, entering the grid shows a
            // message and sends the focus to the missing box.
            if (siteCode() < 0) {
                modMsgBox::MsgInfo(QStringLiteral("공급자가 입력되지 않았습니다."));
                m_cboBPlace[0]->setFocus();
            } else if (m_fbCust->CODE().isEmpty()) {
                modMsgBox::MsgInfo(QStringLiteral("공급받는자가 입력되지 않았습니다.\r\n\r\n상호입력후 엔터키를 눌러주세요."));
                m_fbCust->txtName()->setFocus();
            }
        }
    } else if (t == QEvent::KeyPress && o == m_cboBPlace[0]) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Enter and the two arrow keys become movement between the boxes. Returning true keeps
        // them from the combo box, where the arrows would change the selected site.
        const int vb = (k == Qt::Key_Return || k == Qt::Key_Enter) ? VbKeys::Return
                       : k == Qt::Key_Right                        ? VbKeys::Right
                       : k == Qt::Key_Left                         ? VbKeys::Left
                                                                   : 0;
        if (vb != 0) {
            modBasic::KeyToTab(vb);
            return true;
        }
    }
    return TaskForm::eventFilter(o, e);
}

void FrmSlip_sale2::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    // F1 plus 2, 4 and 6 are F3, F5 and F7: customer box, query and print. A key pressed with a
    // modifier is left alone, and a handled one is set to 0 so that it goes no further.
    if (*key == VbKeys::F1 + 2) {
        *key = 0;
        m_fbCust->txtName()->setFocus();
    } else if (*key == VbKeys::F1 + 4) {
        *key = 0;
        Guarded("btnQuery_Click", [this] { btnQuery_Click(); });
    } else if (*key == VbKeys::F1 + 6) {
        *key = 0;
        Guarded("btnPrintSale_Click", [this] { btnPrintSale_Click(); });
    }
}

// --------------------------------------------------------------- buttons

void FrmSlip_sale2::btnNew_Click()
{
    // The list cursor first goes to the last row, without loading, so that no statement stays
    // selected beside the emptied window.
    if (m_spMast->MaxRows() > 0)
        moveList(m_spMast->MaxRows());
    ClearDeal(false);
    if (m_fbCust->isVisible())
        m_fbCust->txtName()->setFocus();
}

void FrmSlip_sale2::btnQuery_Click()
{
    Refresh_Sheet();
    // A query also closes the open statement and starts a new one. That puts the focus in the
    // customer box, so the list has to take it afterwards.
    btnNew_Click();
    if (Visible())
        m_spMast->setFocus();
}

void FrmSlip_sale2::btnDelCustomer_Click()
{
    m_fbCust2->SetText(QString());
    m_fbCust2->SetCODE(QString());
    btnQuery_Click();
}

void FrmSlip_sale2::btnRecDel_Click()
{
    // The statement to delete is taken from the active list row, by its hidden key. The total row
    // has none and leads to the message below.
    const int row = m_spMast->ActiveRow();
    const QString key = row > 0 ? m_spMast->GetText(DealListCol::RowKey, row) : QString();
    if (key.trimmed().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 명세표를 우측목록에서 먼저 선택하세요."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("현재 화면의 명세표를 삭제하시겠습니까?"), QStringLiteral("명세표 삭제"), false) !=
        modMsgBox::AnsYes) {
        m_spMast->setFocus();
        return;
    }
    const long code = long(VbVal(key));
    if (!DealListStore::DeleteStatement(code)) {
        modMsgBox::MsgInfo(QStringLiteral("삭제도중 오류가 발생하였습니다."));
        return;
    }
    removeListRow(code);
    // More than one row means that a statement is left besides the total. The cursor row is kept
    // within the list, and since moveList loads nothing, the statement is shown explicitly. With
    // just the total left the window is cleared.
    if (m_spMast->MaxRows() > 1) {
        const int r = std::clamp(m_spMast->ActiveRow(), 1, m_spMast->MaxRows());
        moveList(r);
        DispDealList(m_spMast->GetText(DealListCol::RowKey, r));
    } else {
        btnNew_Click();
    }
}

void FrmSlip_sale2::btnPrintSale_Click()
{
    if (m_nDealCode == 0) {
        modMsgBox::MsgInfo(QStringLiteral("입력된 내용이 없습니다. 먼저 명세표 내역을 입력하세요."));
        return;
    }
    // Read afresh for each print, so changes made in the options window apply. The currency sign
    // is taken over before ShowTotals redraws the labels; with automatic calculation on, that call
    // also stores the current balance.
    DealPrintSettings s = DealPrintSettings::Load();
    m_sCurrency = s.currency;
    ShowTotals();
    // The picture is read again only when its path has changed; otherwise the one in memory is
    // used.
    if (s.sealPath != m_sealPath) {
        m_sealPath = s.sealPath;
        DealListPrint::LoadSealImg(m_sealPath, m_seal);
    }
    s.seal = m_seal;
    // The document is collected from what the screen shows, not read back from the database.
    DealPrintDoc d;
    d.supplier = m_cboBPlace[0]->currentText();
    d.recipient = m_fbCust->Text();
    for (int i = 0; i < 8; ++i) {
        d.fr[i] = m_lblDispFr[i]->text();
        d.to[i] = m_lblDispTo[i]->text();
    }
    d.dealdate = m_hdField->Text();
    d.number = m_lblSN->text();
    d.remark = m_lblBigo->text();
    d.prebaln = VbVal(m_htbaln[0]->Text());
    d.curbaln = VbVal(m_htbaln[1]->Text());
    // The entry row is left out: with three lines EntryRow gives 4 and rows 1 to 3 are printed.
    const int last = EntryRow() - 1;
    for (int r = 1; r <= last; ++r)
        d.lines.append(rowLine(r));
    d.supplyTotal = VbVal(m_spDetl->GetText(SumAmount, 1));
    d.taxTotal = VbVal(m_spDetl->GetText(SumTax, 1));
    d.qntTotal = VbVal(m_spDetl->GetText(SumQnt, 1));
    DealListPrint::Print(d, s);
}

void FrmSlip_sale2::btnPrint2_Click()
{
    if (GridPreview)
        GridPreview->SpreadPreview(m_spMast, Name(), QStringLiteral("발행된 명세표"), modMain::CurSiteName, QString(), 1, 0.3, 0.2,
                                   0.5, 0.5, true, 1, QString(), false, 16);
}

void FrmSlip_sale2::btnExcel_Click() { modExcel_sp::ExportToExcelFile(m_spMast, QStringLiteral("Sheet1"), true, false, false, true, true); }

void FrmSlip_sale2::btnOptions_Click()
{
    // The result is tested because the registry can come back without a form. The settings need no
    // return value, as the next print loads them again.
    TaskForm* f = FormRegistry::Get(QStringLiteral("FrmPrn_saleopt"));
    if (!f) {
        modMsgBox::MsgInfo(QStringLiteral("명세표 인쇄 환경설정 화면을 열 수 없습니다."));
        return;
    }
    f->ShowModal(this);
    f->Unload();
}

void FrmSlip_sale2::btnCustEdit_Click()
{
    const QString code = m_fbCust->CODE();
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("공급받는자의 사업자 정보를 변경하는 버튼입니다.\r\n먼저 공급받는자를 입력후 엔터를 치세요."));
    } else if (auto* ed = qobject_cast<MasterEditorForm*>(FormRegistry::Make(QStringLiteral("FrmCust_save")))) {
        ed->Load();
        // This window is passed along so that the editor can report a saved change through
        // SyncUpdate. The editor has to be loaded before its mode is set.
        ed->SetFormMode(2, this, code);
        modFrmCtrl::MoveFormByCtrl(ed, m_btnCustEdit, 2, 3);
        ed->ShowModal(this);
        ed->Unload();
    } else {
        modMsgBox::MsgInfo(QStringLiteral("거래처 등록 화면이 아직 준비되지 않았습니다."));
    }
    m_fbCust->txtName()->setFocus();
}

void FrmSlip_sale2::btnUserEdit_Click()
{
    if (auto* ed = qobject_cast<MasterEditorForm*>(FormRegistry::Make(QStringLiteral("FrmOffice_save")))) {
        ed->Load();
        // The editor opens on the site selected in the box.
        ed->SetFormMode(2, this, QString::number(siteCode()));
        modFrmCtrl::MoveFormByCtrl(ed, m_cboBPlace[0], 0, 3);
        ed->ShowModal(this);
        ed->Unload();
    } else {
        modMsgBox::MsgInfo(QStringLiteral("사업장 등록 화면이 아직 준비되지 않았습니다."));
    }
    m_cboBPlace[0]->setFocus();
}

// Called back by the master editors. The form's name decides whether the site or the customer is
// refreshed; a null form takes the customer path, which tests for it.
void FrmSlip_sale2::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    if (frm && frm->Name() == QLatin1String("FrmOffice_save"))
        SyncUpdateBPlace(frm, eUpdateMode);
    else
        SyncUpdateCust(frm, eUpdateMode);
}

void FrmSlip_sale2::SyncUpdateBPlace(MasterEditorForm* frm, int eUpdateMode)
{
    if (eUpdateMode == 1)
        return;
    // Mode 2 takes the new name from the editor's field into both site boxes. Modes other than 1
    // and 2 just read the supplier block again.
    if (eUpdateMode == 2 && frm && frm->htField(1)) {
        const QString name = frm->htField(1)->Text();
        const int code = siteCode();
        m_cboBPlace[0]->setItemText(m_cboBPlace[0]->currentIndex(), name);
        const int i = m_cboBPlace[1]->findData(qlonglong(code));
        // Index 0 is the entry for all sites and -1 means not found; neither may be renamed.
        if (i > 0)
            m_cboBPlace[1]->setItemText(i, name);
    }
    DispOffice(siteCode());
}

void FrmSlip_sale2::SyncUpdateCust(MasterEditorForm* frm, int eUpdateMode)
{
    if (eUpdateMode == 1)
        return;
    // Name and code are taken over together, because the query below uses the code now held by the
    // box.
    if (eUpdateMode == 2 && frm && frm->htField(1) && frm->htField(0)) {
        m_fbCust->SetText(frm->htField(1)->Text());
        m_fbCust->SetCODE(frm->htField(0)->Text());
    }
    // Besides the labels this applies the customer's tax mode again, so a change made in the
    // editor can switch the VAT option of the window.
    DispCustomer(m_fbCust->CODE());
}

