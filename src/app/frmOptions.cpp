/*
 * Builds a two-tab settings window for options shared by every computer on the same database,
 * fills it, checks it and writes changes back. The constructor only creates controls; Form_Load
 * fills the lists, then ReadValue puts in the stored values, taken partly from the options and
 * partly from the modMain globals. An edit marks a holder, which is a name such as a control's
 * object name or one name shared by several controls. CheckInput and WriteMarked act on marked
 * holders only, so the name used while building must be the name used while writing. After a
 * successful write, some options also update their modMain global or are pushed to the voucher
 * window, so that running code sees the new value.
 */
#include "app/frmOptions.h"
#include "app/modMain.h"
#include "core/db/CommonOptions.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCText.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/VbKeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace O = CommonOptions;

namespace {
// The position in this list is the stored number of decimals: 0 is whole numbers, 2 is "1.00".
// Entries can't be reordered without changing the meaning of stored values.
const QStringList kDecimals{QStringLiteral("적용안함(정수)"), QStringLiteral("한자리(1.0)"), QStringLiteral("두자리(1.00)"),
                            QStringLiteral("세자리(1.000)"), QStringLiteral("네자리(1.0000)")};

// The stored text of a switch; On() is the reading side.
QString Sw(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }
// Only exactly 1 counts as on, so a stored 2 shows as an unticked box.
bool On(const O::Option& o) { return O::Number(o) == 1; }

// The switches that show families of menu entries, with the entries named.
struct MenuSwitch {
    // Points at the shared option object. ReadValue and WriteMarked both go through this pointer,
    // so a box can't read one option and write another.
    const O::Option* option;
    // Becomes the object name of the box, which is also the holder name putSwitch checks for a
    // mark, so it has to be unique in the window.
    const char* name;
    // Decoded with fromUtf8, unlike the name, which is plain Latin-1.
    const char* caption;
};
// The row order ties the table to m_chkMenuSwitch: buildVouchers appends one box per row, and
// reading and writing pair box i with row i. A new row therefore gets its box, its loading and its
// saving without further code.
const MenuSwitch kMenuSwitches[] = {
    {&O::MenuBarcodePrint, "chkMenuBarcodePrn", "바코드 인쇄"},
    {&O::MenuSalesActivity, "chkMenuSupp", "영업활동 관리"},
    {&O::FeatureUserLog, "chkMenuUserLog", "사용자 로그 기록 (사용자 로그 조회)"},
    {&O::FeatureMaterial, "chkMenuMaterial", "재질 관리 (재질별 할인설정)"},
    {&O::FeatureConstSite, "chkMenuConst", "공사현장 관리 (공사 관리)"},
    {&O::FeatureGaSale, "chkMenuGaSale", "가매출 관리 (가매출 명세서, 가매출 미납현황)"},
    {&O::FeatureShopLink, "chkMenuShopLink", "쇼핑몰 연동 (쇼핑몰 주문자료 매출처리)"},
    {&O::FeatureProdImg, "chkMenuProdImg", "상품사진 웹공유 (상품이미지 웹전송, 웹설정)"},
    {&O::FeatureImplant, "chkMenuImplant", "병원 이식 관리 (조직입출고대장)"},
};

// Word wrap lets a long explanation break into lines instead of forcing its column to the full
// text width. The parent owns the label.
QLabel* Note(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

}

// No option is read here. The lists of decimals, price mode, rounding unit and barcode length stay
// empty until Form_Load.
frmOptions::frmOptions()
    : SettingsForm(QStringLiteral("frmOptions"),
                   QStringLiteral("환경설정(공통) - 동일한 DB에 접속하는 모든 컴퓨터에 공통적으로 적용됩니다."),
                   {QStringLiteral("확인(&O)"), QStringLiteral("취소(&C)"), QStringLiteral("적용(&A)")})
{
    buildGeneral(AddTab(QStringLiteral("  일  반  ")));
    buildVouchers(AddTab(QStringLiteral("  전  표  ")));
}

// Lays the frames out in two columns. The change signals are connected here, before the lists have
// entries, so filling and selecting in Form_Load and ReadValue run MarkChanged as well; LoadDone
// closes that phase.
void frmOptions::buildGeneral(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);

    QGroupBox* dec = GroupFrame(page, QStringLiteral("소수점"));
    auto* dl = new QGridLayout(dec);
    dl->addWidget(Note(dec, QStringLiteral("- 수량, 단가의 소수점 자리수 설정")), 0, 0, 1, 2);
    // Quantity, unit price, amount: ReadValue and WriteMarked index m_cmbDecNum in this same
    // order.
    const QStringList decLabels{QStringLiteral("수량:"), QStringLiteral("단가:"), QStringLiteral("금액:")};
    for (int i = 0; i < 3; ++i) {
        auto* c = new QComboBox(dec);
        c->setObjectName(QStringLiteral("cmbDecNum%1").arg(i));
        // All three lists mark the one holder "cmbDecNum", not their own object names, so a change
        // in one makes WriteMarked store all three.
        connect(c, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(QStringLiteral("cmbDecNum")); });
        m_cmbDecNum << c;
        dl->addWidget(new QLabel(decLabels[i], dec), i + 1, 0);
        dl->addWidget(c, i + 1, 1);
    }
    left->addWidget(dec);

    QGroupBox* tax = GroupFrame(page, QStringLiteral("부가세"));
    auto* tl = new QVBoxLayout(tax);
    tl->addWidget(Note(tax, QStringLiteral("- 부가세 별도의 계산시 소수점 이하 금액의 처리에 대한 설정")));
    auto* trow = new QHBoxLayout;
    // The caption order matters: the group is loaded and stored as a single number through
    // SelectOption and SelectedOption, so moving a caption would change what a stored number
    // selects.
    m_optTaxCalcType = NewOptions(tax, QStringLiteral("optTaxCalcType"),
                                  {QStringLiteral("버림(절하)"), QStringLiteral("반올림(사사오입)"), QStringLiteral("올림(절상)")});
    for (QRadioButton* r : std::as_const(m_optTaxCalcType))
        trow->addWidget(r);
    tl->addLayout(trow);
    left->addWidget(tax);

    QGroupBox* sp = GroupFrame(page, QStringLiteral("특별단가"));
    auto* sl = new QGridLayout(sp);
    sl->addWidget(Note(sp, QStringLiteral("- 거래처마다 상품별로 단가를 적용할 지에 대한 설정")), 0, 0, 1, 3);
    // Button 1 has to stay the "in use" choice, because its toggled signal enables the mode list
    // below.
    m_OptSpecPri = NewOptions(sp, QStringLiteral("OptSpecPri"), {QStringLiteral("사용안함"), QStringLiteral("사용함")});
    sl->addWidget(m_OptSpecPri[0], 1, 0);
    sl->addWidget(m_OptSpecPri[1], 1, 1);
    m_cmbSPriceType = new QComboBox(sp);
    m_cmbSPriceType->setObjectName(QStringLiteral("cmbSPriceType"));
    connect(m_cmbSPriceType, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(QStringLiteral("cmbSPriceType")); });
    sl->addWidget(new QLabel(QStringLiteral("방식:"), sp), 2, 0);
    sl->addWidget(m_cmbSPriceType, 2, 1, 1, 2);
    // The mode means something only while special prices are in use, whoever selects.
    connect(m_OptSpecPri[1], &QRadioButton::toggled, m_cmbSPriceType, &QComboBox::setEnabled);
    left->addWidget(sp);

    QGroupBox* sdc = GroupFrame(page, QStringLiteral("특별DC(할인)"));
    auto* sdl = new QVBoxLayout(sdc);
    sdl->addWidget(Note(sdc, QStringLiteral("- 거래처마다 상품별로 할인을 적용할지에 대한 설정")));
    auto* sdrow = new QHBoxLayout;
    m_OptSpecDC = NewOptions(sdc, QStringLiteral("OptSpecDC"), {QStringLiteral("특별DC 사용안함"), QStringLiteral("특별DC 사용함")});
    for (QRadioButton* r : std::as_const(m_OptSpecDC))
        sdrow->addWidget(r);
    sdl->addLayout(sdrow);
    left->addWidget(sdc);
    left->addStretch();

    QGroupBox* mp = GroupFrame(page, QStringLiteral("다중단가"));
    auto* ml = new QGridLayout(mp);
    ml->addWidget(Note(mp, QStringLiteral("- 다중단가 계산시 금액 원단위 처리에 대한 설정")), 0, 0, 1, 2);
    m_optMPriCalcType = NewOptions(mp, QStringLiteral("optMPriCalcType"),
                                   {QStringLiteral("그대로 적용"), QStringLiteral("반올림(사사오입)"), QStringLiteral("올림(절상)"),
                                    QStringLiteral("버림(절하)")});
    // Fills two by two below the note: button 2 goes to row 2, column 0 and button 3 to row 2,
    // column 1.
    for (int i = 0; i < 4; ++i)
        ml->addWidget(m_optMPriCalcType[i], 1 + i / 2, i % 2);
    // Chooses the unit of the rounding selected above. Its position is stored with the sign turned
    // round, see WriteMarked.
    m_cmbDecRnd = new QComboBox(mp);
    m_cmbDecRnd->setObjectName(QStringLiteral("cmbDecRnd"));
    connect(m_cmbDecRnd, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(QStringLiteral("cmbDecRnd")); });
    ml->addWidget(m_cmbDecRnd, 3, 0, 1, 2);
    right->addWidget(mp);

    QGroupBox* lim = GroupFrame(page, QStringLiteral("기능제한"));
    auto* ll = new QVBoxLayout(lim);
    ll->addWidget(Note(lim, QStringLiteral("- 관리자란 로그인시 [ADMIN] ID로 들어온 경우입니다.")));
    // Index 0 is editing registered sales, index 1 is selling to stopped customers; loading and
    // saving use these indexes.
    m_chkAdminAllow << NewCheck(lim, QStringLiteral("chkAdminAllow0"),
                                 QStringLiteral("관리자만 기 등록된 매출의 단가,수량등을 수정 및 삭제 허용(단, 명세표 발행분에 한함)"));
    m_chkAdminAllow << NewCheck(lim, QStringLiteral("chkAdminAllow1"),
                                 QStringLiteral("관리자일 경우 거래중지 업체에 매출처리 허용(한도금액 초과시도 포함)"));
    for (QCheckBox* c : std::as_const(m_chkAdminAllow))
        ll->addWidget(c);
    right->addWidget(lim);

    QGroupBox* etc = GroupFrame(page, QStringLiteral("기타"));
    auto* el = new QGridLayout(etc);
    m_cmbBarcodeLen = new QComboBox(etc);
    m_cmbBarcodeLen->setObjectName(QStringLiteral("cmbBarcodeLen"));
    connect(m_cmbBarcodeLen, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(QStringLiteral("cmbBarcodeLen")); });
    el->addWidget(new QLabel(QStringLiteral("- 바코드 자동생성시 길이:"), etc), 0, 0);
    el->addWidget(m_cmbBarcodeLen, 0, 1);
    m_chkBoxInput = NewCheck(etc, QStringLiteral("chkBoxInput"),
                              QStringLiteral("박스와 낱개수를 전표에 직접입력(기본은 자동계산방식입니다.)"));
    el->addWidget(m_chkBoxInput, 1, 0, 1, 2);
    m_chkEditLog = NewCheck(etc, QStringLiteral("chkEditLog"), QStringLiteral("[매출전표] 수정 및 삭제시 기록 남기기"));
    el->addWidget(m_chkEditLog, 2, 0, 1, 2);
    m_htField0 = new HCText(etc);
    m_htField0->setObjectName(QStringLiteral("htField0"));
    m_htField0->SetAcceptType(1);
    m_htField0->SetShowSeparate(true);
    connect(m_htField0, &HCText::Change, this, [this] { MarkChanged(QStringLiteral("htField0")); });
    el->addWidget(new QLabel(QStringLiteral("- 매입가 수정일 기본 알림 기간:"), etc), 3, 0);
    el->addWidget(m_htField0, 3, 1);
    right->addWidget(etc);
    right->addStretch();
}

// Places everything in one grid by a running row counter, so a new line can be put in without
// renumbering those after it. Most lines span three columns because the three input-mode frames
// further down sit side by side.
void frmOptions::buildVouchers(QWidget* page)
{
    auto* root = new QVBoxLayout(page);
    QGroupBox* slip = GroupFrame(page, QStringLiteral("매입(출) 전표"));
    auto* sl = new QGridLayout(slip);
    root->addWidget(slip);
    int row = 0;
    // Index 0 is the purchase side and index 1 the sales side. The index is also passed as the
    // number of the option when it is written.
    m_chkCngBasicUnit << NewCheck(slip, QStringLiteral("chkCngBasicUnit0"),
                                   QStringLiteral("1-1.단가변경시 상품의 <기초단가>도 변경(매입전표)"));
    m_chkCngBasicUnit << NewCheck(slip, QStringLiteral("chkCngBasicUnit1"),
                                   QStringLiteral("1-2.단가변경시 상품의 <기초단가>도 변경(매출전표)"));
    m_chkOnlyViewMine = NewCheck(slip, QStringLiteral("chkOnlyViewMine"), QStringLiteral("1-3.<본인>이 입력한 <전표>만 보기"));
    m_chkProdCharge = NewCheck(slip, QStringLiteral("chkProdCharge"), QStringLiteral("1-4.매출시 상품별 영업담당자 적용"));
    for (QCheckBox* c : {m_chkCngBasicUnit[0], m_chkCngBasicUnit[1], m_chkOnlyViewMine, m_chkProdCharge})
        sl->addWidget(c, row++, 0, 1, 3);
    auto* qrow = new QHBoxLayout;
    qrow->addWidget(new QLabel(QStringLiteral("1-5.수량 입력시"), slip));
    m_htQntLimit = new HCText(slip);
    m_htQntLimit->setObjectName(QStringLiteral("htQntLimit"));
    m_htQntLimit->SetAcceptType(1);
    m_htQntLimit->SetShowSeparate(true);
    // A box of its own has no natural size in a row of labels.
    m_htQntLimit->setFixedSize(m_htQntLimit->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999")) + 16,
                               m_htQntLimit->txtBox()->sizeHint().height());
    connect(m_htQntLimit, &HCText::Change, this, [this] { MarkChanged(QStringLiteral("htQntLimit")); });
    qrow->addWidget(m_htQntLimit);
    qrow->addWidget(new QLabel(QStringLiteral("이상이면 알림(입력오류 방지)"), slip));
    qrow->addStretch();
    sl->addLayout(qrow, row++, 0, 1, 3);
    m_chkStockAlert << NewCheck(slip, QStringLiteral("chkStockAlert0"), QStringLiteral("2-1.<적정보유량> 벗어날 경우 알림"));
    m_chkStockAlert << NewCheck(slip, QStringLiteral("chkStockAlert1"), QStringLiteral("2-2.<재고>가 없을 경우 알림"));
    // Index 0 is orders placed, index 1 orders received, matching OrderQtyToStock[0] and [1].
    m_chkJegoAddOrd << NewCheck(slip, QStringLiteral("chkJegoAddOrd0"), QStringLiteral("2-3.발주량 적정재고 계산에 반영"));
    m_chkJegoAddOrd << NewCheck(slip, QStringLiteral("chkJegoAddOrd1"), QStringLiteral("2-4.수주량 적정재고 계산에 반영"));
    for (QCheckBox* c : {m_chkStockAlert[0], m_chkStockAlert[1], m_chkJegoAddOrd[0], m_chkJegoAddOrd[1]})
        sl->addWidget(c, row++, 0, 1, 3);
    m_chkStockShare = NewCheck(slip, QStringLiteral("chkStockShare"),
                                QStringLiteral("2-5.전사업장 재고공유(이 기능은 완전히 이해 후 사용바랍니다. 대부분 사용자는 이기능을 사용치 않습니다.)"));
    m_bntHelpmark = HelpButton(slip, QStringLiteral("bntHelpmark"));
    connect(m_bntHelpmark, &QPushButton::clicked, this, Slot("bntHelpmark_Click", [this] { bntHelpmark_Click(); }));
    auto* srow = new QHBoxLayout;
    srow->addWidget(m_chkStockShare);
    srow->addWidget(m_bntHelpmark);
    srow->addStretch();
    sl->addLayout(srow, row++, 0, 1, 3);

    // Returns the frame together with its buttons, since the frame goes into the grid while the
    // buttons are kept in a member for reading and writing.
    auto optFrame = [&](const QString& title, const QString& group, const QStringList& captions) {
        QGroupBox* f = GroupFrame(slip, title);
        auto* l = new QVBoxLayout(f);
        const QList<QRadioButton*> g = NewOptions(f, group, captions);
        for (QRadioButton* r : g)
            l->addWidget(r);
        return std::make_pair(f, g);
    };
    const QStringList input{QStringLiteral("금액 입력"), QStringLiteral("퍼센트(%)로 입력(자동으로 금액 환산)")};
    auto price = optFrame(QStringLiteral("단가칸 입력 값"), QStringLiteral("OptPriceType"), input);
    auto dc = optFrame(QStringLiteral("DC칸 입력 값"), QStringLiteral("OptDCType"), input);
    auto batch = optFrame(QStringLiteral("일괄DC표기법(업체별일괄DC, 소분류별DC등에 해당)"), QStringLiteral("OptDCBatch"),
                          {QStringLiteral("D/C란에 적용"), QStringLiteral("단가란에 적용")});
    m_OptPriceType = price.second;
    m_OptDCType = dc.second;
    m_OptDCBatch = batch.second;
    // The three frames share one grid row, so only the last of these calls advances the counter.
    sl->addWidget(price.first, row, 0);
    sl->addWidget(dc.first, row, 1);
    sl->addWidget(batch.first, row++, 2);

    QGroupBox* special = GroupFrame(slip, QStringLiteral("특수 기능"));
    auto* spl = new QVBoxLayout(special);
    m_chkBuyConst = NewCheck(special, QStringLiteral("chkBuyConst"), QStringLiteral("a.매입전표에 <공사현장>사용"));
    m_chkSetAutoMake = NewCheck(special, QStringLiteral("chkSetAutoMake"), QStringLiteral("c.세트상품 매출시 <세트명>으로 기입"));
    spl->addWidget(m_chkBuyConst);
    spl->addWidget(m_chkSetAutoMake);
    sl->addWidget(special, row++, 0, 1, 3);

    // Read at start-up only: the window says so when one is changed.
    QGroupBox* menus = GroupFrame(slip, QStringLiteral("메뉴 표시 (프로그램을 다시 시작하면 적용)"), "fraMenuSwitch");
    auto* ml = new QGridLayout(menus);
    int n = 0;
    for (const MenuSwitch& s : kMenuSwitches) {
        QCheckBox* c = NewCheck(menus, QString::fromLatin1(s.name), QString::fromUtf8(s.caption));
        m_chkMenuSwitch << c;
        // Three boxes to a line: the eighth switch has n = 7 and lands in row 2, column 1.
        ml->addWidget(c, n / 3, n % 3);
        ++n;
    }
    sl->addWidget(menus, row++, 0, 1, 3);

    auto* lower = new QHBoxLayout;
    QGroupBox* online = GroupFrame(page, QStringLiteral("온라인주문서"));
    auto* ol = new QVBoxLayout(online);
    m_ChkOnOrd = NewCheck(online, QStringLiteral("ChkOnOrd"), QStringLiteral("신규거래처 등록 사용"));
    m_chkOnOrdSPPrice = NewCheck(online, QStringLiteral("chkOnOrdSPPrice"), QStringLiteral("주문시 특별단가 적용"));
    m_chkOnOrdHidePrice = NewCheck(online, QStringLiteral("chkOnOrdHidePrice"), QStringLiteral("주문서에 단가/금액표시 안함"));
    m_chkOrdBuyAuto = NewCheck(online, QStringLiteral("chkOrdBuyAuto"), QStringLiteral("매출주문 일괄완납처리시 매입도 자동생성"));
    m_chkOrdLimit = NewCheck(online, QStringLiteral("chkOrdLimit"), QStringLiteral("<선수금>만큼만 주문허용(단, 한도 일시해제시는 예외)"));
    m_chkOrdHanDoHide = NewCheck(online, QStringLiteral("chkOrdHanDoHide"), QStringLiteral("주문서에 한도금액 숨김"));
    for (QCheckBox* c : {m_ChkOnOrd, m_chkOnOrdSPPrice, m_chkOnOrdHidePrice, m_chkOrdBuyAuto, m_chkOrdLimit, m_chkOrdHanDoHide})
        ol->addWidget(c);
    lower->addWidget(online, 1);

    // Kept as a member because ReadValue decides whether it is shown.
    m_fraFrame = GroupFrame(page, QStringLiteral("액자업종"), "fraFrame");
    auto* fl = new QHBoxLayout(m_fraFrame);
    const QStringList after{QStringLiteral("이하"), QStringLiteral("이상"), QStringLiteral("% 가산")};
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLineEdit(m_fraFrame);
        t->setObjectName(QStringLiteral("txtFrame%1").arg(i));
        t->setFixedWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
        // Routes focus and key events of the box through eventFilter, which recognises it by its
        // place in m_txtFrame.
        t->installEventFilter(this);
        // Copied into the lambda by value, since this string is gone once the pass of the loop
        // ends.
        const QString holder = t->objectName();
        connect(t, &QLineEdit::textChanged, this, [this, holder] { MarkChanged(holder); });
        m_txtFrame << t;
        fl->addWidget(t);
        fl->addWidget(new QLabel(after[i], m_fraFrame));
    }
    fl->addStretch();
    // Stays hidden unless ReadValue finds SpecialBizType equal to 1.
    m_fraFrame->setVisible(false);
    lower->addWidget(m_fraFrame, 1, Qt::AlignTop);
    root->addLayout(lower);
    root->addStretch();
}

// Serves the three picture-frame boxes only: focus selects the whole text, and Return, Down and Up
// move on through EnterToTab. Everything else, including the focus event itself, continues to the
// base class.
bool frmOptions::eventFilter(QObject* o, QEvent* e)
{
    // The cast gives null for objects that aren't line edits, and the list test leaves out line
    // edits that belong to other controls.
    auto* t = qobject_cast<QLineEdit*>(o);
    if (t && m_txtFrame.contains(t)) {
        if (e->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, t, [t] { t->selectAll(); });
        } else if (e->type() == QEvent::KeyPress) {
            // Qt key codes are converted first because both the comparisons and EnterToTab work
            // with VbKeys codes.
            const int key = VbKeys::FromQt(static_cast<QKeyEvent*>(e)->key());
            if (key == VbKeys::Return || key == VbKeys::Down || key == VbKeys::Up) {
                modFrmCtrl::EnterToTab(key);
                // The key has been used up here; returning true keeps the line edit from handling
                // it too.
                return true;
            }
        }
    }
    return SettingsForm::eventFilter(o, e);
}

// The lists must be filled before ReadValue runs, because it checks stored positions against their
// count. With an empty price-mode list, for instance, every stored mode would fail the check and
// be overwritten with 0 in the database.
void frmOptions::Form_Load()
{
    modMain::InitFormLook(this, true);
    // Clearing first keeps a second load from doubling the entries. The order of the entries is
    // the stored mode number, 0 to 2.
    m_cmbSPriceType->clear();
    m_cmbSPriceType->addItem(QStringLiteral("최종 입력단가 적용"));
    m_cmbSPriceType->addItem(QStringLiteral("거래내역 보며 선택"));
    m_cmbSPriceType->addItem(QStringLiteral("적용기간 설정 방식"));
    // Business type 1 can't use direct box entry, whatever UseBoxQty says; otherwise the box
    // follows UseBoxQty. Disabling blocks only the user: ReadValue still sets the tick.
    if (modMain::SpecialBizType == 1)
        m_chkBoxInput->setEnabled(false);
    else
        m_chkBoxInput->setEnabled(modMain::UseBoxQty != 0);
    m_chkSetAutoMake->setEnabled(modMain::UseSetProd);
    m_chkBuyConst->setEnabled(modMain::UseConstSite);
    for (QComboBox* c : std::as_const(m_cmbDecNum)) {
        c->clear();
        c->addItems(kDecimals);
        // Adding entries to an empty combo box selects the first one, so the selection is taken
        // away again. A stored value outside the list then shows as blank, and WriteMarked leaves
        // it alone instead of storing 0.
        c->setCurrentIndex(-1);
    }
    m_cmbDecRnd->clear();
    m_cmbDecRnd->addItems({QStringLiteral("일원 단위"), QStringLiteral("십원 단위"), QStringLiteral("백원 단위"),
                           QStringLiteral("천원 단위")});
    // Blank for the same reason as the decimals: WriteMarked stores nothing while no entry is
    // selected.
    m_cmbDecRnd->setCurrentIndex(-1);
    m_cmbBarcodeLen->clear();
    // Each length stands in two places: as item data, by which ReadValue looks up the entry, and
    // as the number at the front of the text, which WriteMarked stores. Both have to agree.
    modBasic::AddItem(m_cmbBarcodeLen, QStringLiteral(" 6자리 (000001~999999)"), 6);
    modBasic::AddItem(m_cmbBarcodeLen, QStringLiteral(" 8자리 (00000001~99999999)"), 8);
    modBasic::AddItem(m_cmbBarcodeLen, QStringLiteral("10자리 (0000000001~9999999999)"), 10);
    ReadValue();
}

// Values come from two sources: options with a modMain global are mostly shown from that global,
// the others straight from CommonOptions. Each group of controls is filled in a LoadStep of its
// own.
void frmOptions::ReadValue()
{
    using namespace modMain;
    auto tick = [](QCheckBox* c, bool on) { c->setChecked(on); };
    // Has to come first, since later steps show modMain globals such as QtyDecimals, VatRounding
    // and WonUnitMode.
    LoadStep([] { modMain::ReadOptions(); });
    LoadStep([&] {
        // Same order as m_cmbDecNum. A stored 7 has no entry, so that list stays blank.
        const int pos[3] = {QtyDecimals, PriceDecimals, AmountDecimals};
        for (int i = 0; i < 3; ++i)
            if (pos[i] >= 0 && pos[i] < m_cmbDecNum[i]->count())
                m_cmbDecNum[i]->setCurrentIndex(pos[i]);
    });
    LoadStep([&] {
        // The stored value is zero or negative: -2 becomes position 2, the hundred-won unit. A
        // positive value gives a negative position and leaves the list blank.
        if (-WonUnitDigits >= 0 && -WonUnitDigits < m_cmbDecRnd->count())
            m_cmbDecRnd->setCurrentIndex(-WonUnitDigits);
    });
    LoadStep([&] {
        // A length without an entry shows as the first one, 6 digits. Unlike the price mode
        // further down, the stored option isn't touched here.
        if (modBasic::FindCmbItemData(m_cmbBarcodeLen, long(O::Number(O::BarcodeLength)), true) < 0)
            m_cmbBarcodeLen->setCurrentIndex(0);
    });
    LoadStep([&] { SelectOption(m_optTaxCalcType, VatRounding); });
    LoadStep([&] { SelectOption(m_OptSpecPri, int(O::Number(O::UseSpecialPrice))); });
    LoadStep([&] {
        // The mode is kept per site, which is why the write below passes CurSiteCode, as
        // WriteMarked does.
        if (SpecialPriceMode >= 0 && SpecialPriceMode < m_cmbSPriceType->count()) {
            m_cmbSPriceType->setCurrentIndex(SpecialPriceMode);
        } else {
            // A mode without an entry is put back to the first one at once.
            O::Set(O::SpecialPriceMode, QStringLiteral("0"), CurSiteCode);
            // List and global are both set to 0 so that they agree with the value just written.
            m_cmbSPriceType->setCurrentIndex(0);
            SpecialPriceMode = 0;
        }
    });
    LoadStep([&] { SelectOption(m_OptSpecDC, int(O::Number(O::UseSpecialDC))); });
    LoadStep([&] {
        // Box i belongs to table row i, as buildVouchers created them.
        for (qsizetype i = 0; i < m_chkMenuSwitch.size(); ++i)
            tick(m_chkMenuSwitch[i], On(*kMenuSwitches[i].option));
    });
    LoadStep([&] { SelectOption(m_optMPriCalcType, WonUnitMode); });
    LoadStep([&] {
        tick(m_chkBoxInput, On(O::BoxDirectInput));
        tick(m_chkEditLog, On(O::SlipEditLog));
        tick(m_chkAdminAllow[0], On(O::AdminEditSale));
        tick(m_chkAdminAllow[1], On(O::AdminSellToStopped));
        O::Get(O::ServerOnlyWrite);  // creates its row; shown nowhere
    });
    LoadStep([&] {
        tick(m_chkSetAutoMake, SetProdMode == 1);
        tick(m_chkCngBasicUnit[0], BasePriceChange[0] == 1);
        tick(m_chkCngBasicUnit[1], BasePriceChange[1] == 1);
        tick(m_chkJegoAddOrd[0], OrderQtyToStock[0] == 1);
        tick(m_chkJegoAddOrd[1], OrderQtyToStock[1] == 1);
    });
    LoadStep([&] {
        // Other business types leave this step early, so the frame stays hidden and its boxes stay
        // empty.
        if (SpecialBizType != 1)
            return;
        m_fraFrame->setVisible(true);
        m_txtFrame[0]->setText(LeadingNumber(O::Get(O::FrameMin)));
        m_txtFrame[1]->setText(LeadingNumber(O::Get(O::FrameMax)));
        m_txtFrame[2]->setText(LeadingNumber(O::Get(O::FrameSurcharge)));
    });
    LoadStep([&] {
        tick(m_chkBuyConst, On(O::BuyConstSite));
        tick(m_chkOrdLimit, On(O::PrepaidOrderOnly));
        tick(m_chkOrdBuyAuto, On(O::OrderBuyAuto));
        tick(m_chkOrdHanDoHide, On(O::HideOrderLimit));
        tick(m_chkOnOrdSPPrice, On(O::OnlineSpecialPrice));
        tick(m_ChkOnOrd, On(O::OnlineNewCustomer));
        tick(m_chkOnOrdHidePrice, On(O::OnlineHidePrice));
        tick(m_chkProdCharge, On(O::ProductCharge));
    });
    LoadStep([&] { m_htQntLimit->SetText(LeadingNumber(O::Get(O::SlipQtyLimit))); });
    LoadStep([&] {
        // One number holds both alerts: 1 for the stock range, 2 for no stock. With 2, the first
        // test gives 2 % 2 = 0 and the second 2 / 2 % 2 = 1, so only the second box is ticked; 3
        // ticks both.
        tick(m_chkStockAlert[0], SafeStockAlarm % 2 == 1);
        tick(m_chkStockAlert[1], SafeStockAlarm / 2 % 2 == 1);
    });
    LoadStep([&] {
        tick(m_chkOnlyViewMine, On(O::ViewOnlyMine));
        tick(m_chkStockShare, ShareSiteStock == 1);
    });
    LoadStep([&] {
        SelectOption(m_OptDCBatch, int(O::Number(O::BatchDCMode)));
        SelectOption(m_OptPriceType, int(O::Number(O::SlipPriceInput)));
        SelectOption(m_OptDCType, SlipDCMode);
    });
    LoadStep([&] { m_htField0->SetText(LeadingNumber(O::Get(O::BuyPriceEditAlarm))); });
    // Belongs after the last step, when the controls have their loaded values.
    LoadDone();
}

void frmOptions::bntHelpmark_Click()
{
    modMsgBox::MsgInfo(QStringLiteral("매출(입)전표 하단에 재고량 및 상품검색시 재고량을 보여줄때\r\n\r\n"
                                      "모든 사업장(본사,지사,대리점등)의 재고량을 합산하여 보여주는 기능입니다."));
}

// Returns false, after a message, when the period is too large: 32767 passes, 32768 doesn't. The
// test applies only to a period changed in this window, so a large value already stored doesn't
// block saving other options.
bool frmOptions::CheckInput()
{
    // The login state holds the period in a small whole number; a larger one
    // would stop every later start-up at reading the options.
    if (Marked(QStringLiteral("htField0")) && VbVal(m_htField0->Text()) > 32767) {
        modMsgBox::MsgInfo(QStringLiteral("매입가 수정일 기본 알림 기간은 32,767일 이하로 입력하세요."));
        return false;
    }
    return true;
}

// Writes the marked options one after another, each with its own result, so a failed write doesn't
// hold up those after it. A global, a push or a message follows only a successful write, which
// keeps the running program in step with the database. The order matters in places: the online
// special-price check uses the price mode written earlier in the same pass.
void frmOptions::WriteMarked()
{
    using namespace modMain;
    // One option of a marked holder; the holder's mark goes only when written.
    auto put = [this](const QString& holder, const O::Option& o, const QString& value, int number = -1) {
        // False means "not changed" as well as "not stored". Callers can therefore put the
        // follow-up work straight behind the call, and it runs only for a changed and stored
        // option.
        if (!Marked(holder))
            return false;
        // The number tells apart several values of one option: the site for the price mode, 0 or 1
        // for the paired switches. Options with a single value pass the default -1.
        const bool ok = O::Set(o, value, number);
        Written(holder, ok);
        return ok;
    };
    // The holder is the object name of the box, so renaming a box needs no change here.
    auto putSwitch = [&](QCheckBox* c, const O::Option& o, int number = -1) { return put(c->objectName(), o, Sw(c), number); };
    // The group name must be the one given to NewOptions for these buttons, or the mark won't be
    // found.
    auto putOption = [&](const QString& group, const QList<QRadioButton*>& g, const O::Option& o) {
        return put(group, o, QString::number(SelectedOption(g)));
    };
    // Asked once before the writes; it decides only whether the hints about reopening the voucher
    // window appear.
    const bool voucher = VoucherOpen();

    // 1. Decimals: the three lists together.
    if (Marked(QStringLiteral("cmbDecNum"))) {
        // Options and globals stand in the order of the lists, so one index serves all three
        // arrays.
        const O::Option* opts[3] = {&O::QtyDecimals, &O::PriceDecimals, &O::AmountDecimals};
        int* copies[3] = {&QtyDecimals, &PriceDecimals, &AmountDecimals};
        bool ok = true;
        for (int i = 0; i < 3; ++i) {
            const int pos = m_cmbDecNum[i]->currentIndex();
            if (pos < 0)
                continue;  // an out-of-range stored value stays as it is
            // A failure doesn't end the loop. If only the price write fails, quantity and amount
            // are stored and their globals updated, but the shared mark stays, so the next attempt
            // writes all three again.
            if (O::Set(*opts[i], QString::number(pos)))
                *copies[i] = pos;
            else
                ok = false;
        }
        Written(QStringLiteral("cmbDecNum"), ok);
    }
    // 2-7. Tax, special prices and discounts, multiple-price rounding.
    if (putOption(QStringLiteral("optTaxCalcType"), m_optTaxCalcType, O::VatRounding))
        VatRounding = SelectedOption(m_optTaxCalcType);
    if (putOption(QStringLiteral("OptSpecPri"), m_OptSpecPri, O::UseSpecialPrice))
        UseSpecialPrice = short(SelectedOption(m_OptSpecPri));
    // The selection is tested first, so put isn't called and the mark isn't touched while nothing
    // is selected.
    if (m_cmbSPriceType->currentIndex() >= 0
        && put(QStringLiteral("cmbSPriceType"), O::SpecialPriceMode, QString::number(m_cmbSPriceType->currentIndex()), CurSiteCode))
        SpecialPriceMode = short(m_cmbSPriceType->currentIndex());
    // Here the new value goes to the voucher window instead of a modMain global. The receiving
    // member is named by a string, so renaming it there isn't caught when compiling.
    if (putOption(QStringLiteral("OptSpecDC"), m_OptSpecDC, O::UseSpecialDC))
        PushToVoucher("m_iUseSpecDC", SelectedOption(m_OptSpecDC));
    if (putOption(QStringLiteral("optMPriCalcType"), m_optMPriCalcType, O::WonUnitMode))
        WonUnitMode = SelectedOption(m_optMPriCalcType);
    // Stored with the sign turned round: position 3, the thousand-won unit, is written as "-3".
    // The global keeps the same sign, and ReadValue turns it back.
    if (m_cmbDecRnd->currentIndex() >= 0
        && put(QStringLiteral("cmbDecRnd"), O::WonUnitDigits, QString::number(-m_cmbDecRnd->currentIndex())))
        WonUnitDigits = -m_cmbDecRnd->currentIndex();
    // 8. The digit count the chosen entry begins with.
    put(QStringLiteral("cmbBarcodeLen"), O::BarcodeLength, LeadingNumber(m_cmbBarcodeLen->currentText()));
    // 9-12.
    if (putSwitch(m_chkBoxInput, O::BoxDirectInput)) {
        BoxDirectInput = short(m_chkBoxInput->isChecked());
        modMsgBox::MsgInfo(QStringLiteral("프로그램을 다시 시작하셔야 박스관리가 제대로 적용됩니다."));
    }
    if (putSwitch(m_chkEditLog, O::SlipEditLog))
        PushToVoucher("m_iEditLog", int(m_chkEditLog->isChecked()));
    if (putSwitch(m_chkAdminAllow[0], O::AdminEditSale))
        PushToVoucher("m_iAllowEditSale", int(m_chkAdminAllow[0]->isChecked()));
    if (putSwitch(m_chkAdminAllow[1], O::AdminSellToStopped))
        PushToVoucher("m_iAllowTStop", int(m_chkAdminAllow[1]->isChecked()));
    // 13-14. One option per side.
    for (int i = 0; i < 2; ++i)
        if (putSwitch(m_chkCngBasicUnit[i], O::BasePriceChange, i))
            BasePriceChange[size_t(i)] = int(m_chkCngBasicUnit[i]->isChecked());
    // The loop index is both the box and the number of the option, so the two sides are marked,
    // stored and copied separately.
    for (int i = 0; i < 2; ++i)
        if (putSwitch(m_chkJegoAddOrd[i], O::OrderQtyToStock, i))
            OrderQtyToStock[size_t(i)] = int(m_chkJegoAddOrd[i]->isChecked());
    // 15. The picture-frame numbers.
    const O::Option* frame[3] = {&O::FrameMin, &O::FrameMax, &O::FrameSurcharge};
    // The write stands before the test for an open voucher window. Turned round, a closed window
    // would short-circuit the condition and the value wouldn't be stored. The hint appears once
    // for each box written.
    for (int i = 0; i < 3; ++i)
        if (put(m_txtFrame[i]->objectName(), *frame[i], LeadingNumber(m_txtFrame[i]->text())) && voucher)
            modMsgBox::MsgInfo(QStringLiteral("설정한 액자계산법이 제대로 적용될려면 전표화면을 닫고 다시 열어야 합니다."));
    // 16-25.
    if (putSwitch(m_chkBuyConst, O::BuyConstSite))
        modMsgBox::MsgInfo(QStringLiteral("매입전표를 닫고 다시 열어야 현장설정이 적용됩니다."));
    if (putSwitch(m_chkSetAutoMake, O::SetProdMode))
        SetProdMode = short(m_chkSetAutoMake->isChecked());
    putSwitch(m_chkOrdLimit, O::PrepaidOrderOnly);
    // As with the picture-frame numbers, put has to run before voucher is tested.
    if (putSwitch(m_chkProdCharge, O::ProductCharge) && voucher)
        modMsgBox::MsgInfo(QStringLiteral("설정한 [상품별 담당자 적용]이 제대로 적용 될려면 전표화면을 닫고 다시 열어야 합니다."));
    if (put(QStringLiteral("htQntLimit"), O::SlipQtyLimit, LeadingNumber(m_htQntLimit->Text())) && voucher)
        modMsgBox::MsgInfo(QStringLiteral("설정한 [전표 입력수량 체크]가 제대로 적용 될려면 전표화면을 닫고 다시 열어야 합니다."));
    putSwitch(m_chkOrdBuyAuto, O::OrderBuyAuto);
    putSwitch(m_chkOrdHanDoHide, O::HideOrderLimit);
    // Warns only when the switch has just been turned on. SpecialPriceMode was already updated
    // above, so a mode changed in the same pass is the one tested.
    if (putSwitch(m_chkOnOrdSPPrice, O::OnlineSpecialPrice) && m_chkOnOrdSPPrice->isChecked() && SpecialPriceMode != 0)
        modMsgBox::MsgInfo(QStringLiteral("온라인주문서에 특별단가를 적용하기 위해선\r\n"
                                          "특별단가 적용방식이 [최종단가 적용]인 경우만 사용가능합니다."));
    putSwitch(m_ChkOnOrd, O::OnlineNewCustomer);
    putSwitch(m_chkOnOrdHidePrice, O::OnlineHidePrice);
    // 26. Both stock alerts make one value.
    const QString alert0 = m_chkStockAlert[0]->objectName(), alert1 = m_chkStockAlert[1]->objectName();
    // A mark on either box is enough, and the value is always built from both. With only the
    // second ticked, v = 0 + 2 * 1 = 2. One write settles both marks, so they clear or stay
    // together.
    if (Marked(alert0) || Marked(alert1)) {
        const int v = int(m_chkStockAlert[0]->isChecked()) + 2 * int(m_chkStockAlert[1]->isChecked());
        const bool ok = O::Set(O::SafeStockAlarm, QString::number(v));
        if (ok)
            SafeStockAlarm = v;
        Written(alert0, ok);
        Written(alert1, ok);
    }
    // 27-32.
    if (putSwitch(m_chkOnlyViewMine, O::ViewOnlyMine))
        PushToVoucher("m_iViewOnlyMine", int(m_chkOnlyViewMine->isChecked()));
    if (putSwitch(m_chkStockShare, O::ShareSiteStock))
        ShareSiteStock = short(m_chkStockShare->isChecked());
    if (putOption(QStringLiteral("OptDCBatch"), m_OptDCBatch, O::BatchDCMode))
        PushToVoucher("m_iTypeBatchDC", SelectedOption(m_OptDCBatch));
    if (putOption(QStringLiteral("OptPriceType"), m_OptPriceType, O::SlipPriceInput))
        PushToVoucher("m_iInputTypePri", SelectedOption(m_OptPriceType));
    if (putOption(QStringLiteral("OptDCType"), m_OptDCType, O::SlipDCMode))
        SlipDCMode = short(SelectedOption(m_OptDCType));
    // Taken once so that the stored text and the global below come from the same number. The clamp
    // keeps the conversion to short in range, and its LL limits match the type llround returns.
    const QString alarm = LeadingNumber(m_htField0->Text());
    if (put(QStringLiteral("htField0"), O::BuyPriceEditAlarm, alarm))
        BuyPriceEditAlarm = short(std::clamp(std::llround(VbVal(alarm)), -32768LL, 32767LL));
    bool menuChanged = false;
    // putSwitch stands on the left of the "or" so that it runs for every box. With menuChanged
    // first, the first stored change would short-circuit the rest and later boxes wouldn't be
    // written.
    for (qsizetype i = 0; i < m_chkMenuSwitch.size(); ++i)
        menuChanged = putSwitch(m_chkMenuSwitch[i], *kMenuSwitches[i].option) || menuChanged;
    // One message covers all the switches, however many were changed.
    if (menuChanged)
        modMsgBox::MsgInfo(QStringLiteral("메뉴 표시 설정은 프로그램을 다시 시작하면 적용됩니다."));
}
