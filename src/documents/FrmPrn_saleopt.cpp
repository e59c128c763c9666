/*
 * Offers the print options of a statement: paper layout, header, line and footer switches, seal,
 * printer and account number. The constructor builds the check boxes from one table, and Form_Load
 * fills them from the settings under m_loading. After that a box with a key of its own is stored
 * as soon as it is toggled, so cancelling does not take it back, while the fixed date and the site
 * are stored only by btnPrint_Click. The buttons hide the window and leave the outcome in
 * m_result: 0 cancelled, 1 print, 2 ignored. paperChosen and applyDependencies decide which
 * controls show or can be used.
 */
#include "documents/FrmPrn_saleopt.h"

#include "core/util/DesktopOpener.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "documents/FrmPrn_saleWhoUse.h"
#include "print/FrmPrn_margin.h"
#include "print/FrmPrn_selPRT.h"
#include "print/PrnPrinters.h"
#include "print/PrnSettings.h"
#include "ui/controls/FrmMLnInput.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modCMDialog.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modMainLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// One check box of the table in the constructor. name is the object name as well as the lookup key
// in m_checks, and def is the value assumed while the setting is absent, "1" for ticked. An empty
// key keeps the generic code from loading or saving the box, as for chkPrnDateCust, whose state
// follows from the stored date.
struct FrmPrn_saleopt::CheckDef {
    const char* name;
    const char* caption;
    const char* key;  // empty: stored elsewhere
    const char* def;
    int frame;        // 0 top, 1 header, 2 lines, 3 footer, 4 general
};

namespace {
QString cfg(const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), key, def);
}
void save(const QString& key, const QString& value)
{
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), key, value);
}
// The account number is kept per site, so the key ends in the site code: site 3 reads and writes
// the key ending in 3.
QString bookKey() { return QStringLiteral("거래명세표_계좌번호") + QString::number(modMain::CurSiteCode); }
const QString kSep = QString(28, QChar(0x2501));
}

// Pairs each row text with the layout number that is stored as the chosen paper, so rows may move
// but a number must keep its layout. Gaps and separators carry -1. Layout 0 has to stay in the
// first row, because paperChosen and btnPrint_Click accept a number of 0 or less only at index 0.
QList<QPair<QString, int>> FrmPrn_saleopt::LayoutRows()
{
    QList<QPair<QString, int>> rows;
    auto add = [&](const char* text, int mode) { rows.append({QString::fromUtf8(text), mode}); };
    auto gap = [&] { rows.append({QString(), -1}); };
    auto sep = [&] { rows.append({kSep, -1}); };
    add("『 A4 반장 일반 』양식지", 0);
    add("『 A4 반장 일반 』백지(양식인쇄)", 1);
    gap();
    add("『 A4 반장 B형 』백지(양식인쇄)", 10);
    // Rows under a condition appear only while the matching modMain value is set. When a stored
    // layout has no row, SelectMode fails and Form_Load leaves the list without a choice.
    if (modMain::SpecialBizType == 3) {
        add("『 A4 반장 도서유통 』양식지", 22);
        gap();
    }
    add("『 A4 반장 비고 』양식지", 15);
    add("『 A4 반장 합계 』백지(양식인쇄)", 16);
    if (modMain::SpecialBizType == 6) {
        gap();
        add("『 A4 반장 바코드/비고 』양식지", 23);
    }
    sep();
    add("『 A4 전체 42라인 일반 』양식지", 2);
    add("『 A4 전체 42라인 일반 』백지(양식인쇄)", 3);
    gap();
    add("『 A4 전체 42라인  B형 』백지(양식인쇄)", 18);
    gap();
    add("『 A4 전체 42라인  C형(렌즈용) 』양식지", 20);
    add("『 A4 전체 42라인  C형(렌즈용) 』백지(양식인쇄)", 19);
    gap();
    add("『 A4 전체 42라인  D형(합계금액) 』백지(양식인쇄)", 21);
    gap();
    add("『 A4 전체 21라인 일반 』양식지", 7);
    add("『 A4 전체 21라인 일반 』백지(양식인쇄)", 8);
    if (modMain::UseConstSite) {
        gap();
        add("『 A4 전체 21라인 공사현장용 』", 11);
    }
    gap();
    add("『 A4 전체 30라인 일반 』양식지", 27);
    sep();
    add("『 연속용지(DOT) 27라인 』", 12);
    add("『 연속용지(DOT) 27라인 』박스/낱개용", 4);
    add("『 연속용지(DOT) 11라인 』DC표시", 5);
    add("『 연속용지(DOT) 10라인 』", 6);
    add("『 연속용지(DOT) 46라인 』", 14);
    if (modMain::SpecialBizType == 9)
        add("『 연속용지(DOT) 18라인 』", 24);
    sep();
    add("『 영수증 프린터(8cm 롤지) 』A형", 9);
    add("『 영수증 프린터(8cm 롤지) 』B형 - 약식", 13);
    if (modMain::OrderFormKind == 1)
        add("『 A4 견적서 』양식지", 17);
    if (modMain::OrderFormKind == 2)
        add("『 A4 1/4 10라인 』양식지", 25);
    if (modMain::OrderFormKind == 3)
        add("『 A4 계약서 』백지(양식인쇄)", 26);
    return rows;
}

FrmPrn_saleopt::FrmPrn_saleopt(QWidget* parent)
    : TaskForm(QStringLiteral("FrmPrn_saleopt"), Kind::Dialog, parent), m_paper(new QComboBox(this)),
      m_prnCode(new QComboBox(this)), m_fontSize(new QComboBox(this)), m_totPage(new QComboBox(this)),
      m_prevBal{new QRadioButton(QStringLiteral("이전거래 미수금"), this),
                new QRadioButton(QStringLiteral("(현미수) - (명세표합계)"), this)},
      m_site(new HCCombo(this)), m_date(new HCDate(this)), m_normLen(new QLineEdit(this)),
      m_bookNo(new QLineEdit(this)), m_money(new QLineEdit(this)),
      m_moneyBtn{new QPushButton(QStringLiteral("￦"), this), new QPushButton(QStringLiteral("$"), this),
                 new QPushButton(QStringLiteral("￥"), this), new QPushButton(QString(), this)},
      m_print(new QPushButton(QStringLiteral("발행 F7"), this)), m_close(new QPushButton(QStringLiteral("취소 &C"), this)),
      m_ignore(new QPushButton(QStringLiteral("재발행 넘김"), this)), m_note(new QPushButton(QStringLiteral("알림판"), this)),
      m_margin(new QPushButton(QStringLiteral("여백설정(&M)"), this)),
      m_printer(new QPushButton(QStringLiteral("프린터선택(&P)"), this)), m_seal(new QPushButton(QStringLiteral("도장"), this)),
      m_paperSample(new QPushButton(QStringLiteral("용지 견본 보기"), this)),
      m_whoUse(new QPushButton(QStringLiteral("받는자 설정"), this)), m_title(new QPushButton(QStringLiteral("제목"), this)),
      m_printerLabel(new QLabel(QStringLiteral("프린터:"), this)), m_sealPic(new QLabel(this)),
      m_sealBig(new QLabel(this))
{
    SetCaption(QStringLiteral("거래명세표 발행 환경설정"));
    // The rows are placed in this order inside their frames, so moving a row here moves the box on
    // screen. Names are looked up as literals elsewhere in this class, and a renamed row needs
    // those changed as well.
    static const CheckDef defs[] = {
        {"chkSeal", "도장인쇄", "거래명세표_도장인쇄", "1", 0},
        {"chkLoginOCode", "항상 로그인 사업장", "거래명세표_항상로그인사업장", "1", 1},
        {"chkPrnDate", "[발행일자] 인쇄", "거래명세표_발행일자인쇄", "1", 1},
        {"chkPrnSerial", "[명세서 일련번호] 인쇄", "거래명세표_일련번호인쇄", "1", 1},
        {"chkPrnDateCust", "[발행일자] 임의 지정:", "", "0", 1},
        {"chkPrnCP", "공급자 정보 인쇄", "거래명세표_공급자인쇄", "1", 1},
        {"chk_Phone", "공급자/공급받는자 [전화번호, 팩스번호] 인쇄", "거래명세표_전화번호", "0", 1},
        {"chkDamDang", "[담당자] 인쇄", "거래명세표_담당자인쇄", "1", 1},
        {"chkProductBigo", "비고란에 상품비고를 인쇄", "거래명세표_비고란상품비고인쇄", "0", 2},
        {"chkNormBigo", "규격옆에 상품비고 인쇄", "거래명세표_규격옆상품비고인쇄", "0", 2},
        {"chkTwoLn", "2줄인쇄", "거래명세표_2줄인쇄", "0", 2},
        {"chkAddVat", "부가세를 공급가칸에 합산표시", "거래명세표_부가세공급가에합산", "0", 2},
        {"chkPrnBox", "박스/낱개로 표시", "거래명세표_박스인쇄", "0", 2},
        {"chkNoPrnListDate", "기간발행시 내역에 일자인쇄 생략", "거래명세표_거래내역일자생략", "0", 2},
        {"chkPrnBCode", "", "", "0", 2},
        {"chkPrnSEQ", "[거래순번] 인쇄", "거래명세표_거래순번인쇄", "0", 2},
        {"chkPrnQntTot", "[수량합계] 인쇄", "거래명세표_수량합계인쇄", "0", 2},
        {"chkDC", "[DC금액] 합계로 표시", "거래명세표_DC계산법", "0", 2},
        {"chkReceive", "[입금액] 인쇄", "거래명세표_입금인쇄", "0", 2},
        {"chkSplitNorm", "상품명과 규격 분리(구분선) - A4반장,A4전체만 적용", "거래명세표_규격분리", "0", 2},
        {"chkPrnPrice", "단가인쇄", "거래명세표_단가인쇄", "1", 2},
        {"chkPrnMoney", "금액인쇄", "거래명세표_금액인쇄", "1", 2},
        {"chkSumProd", "동일상품 모아 규격을 한줄에 인쇄(의류용)", "거래명세표_동일상품묶기", "0", 2},
        {"chkBigo", "세액란에 비고인쇄", "거래명세표_세액란비고인쇄", "0", 2},
        {"ChkNonKum", "미수금, 전미수인쇄", "거래명세표_미수금인쇄", "0", 3},
        {"chkLastBeln", "기준일 무시한 [최종 미수금] 표시", "거래명세표_최종미수표시", "0", 3},
        {"chkAutoSangGe", "미수금에 매입금 차감(자동상계)", "거래명세표_자동상계", "1", 3},
        {"chkPrnTotMoney", "합계금액 인쇄", "거래명세표_합계금액인쇄", "1", 3},
        {"chkDailyNewPage", "일별로 새로 발행", "거래명세표_일별새로발행", "0", 4},
        {"chkTwoCopy", "2부 인쇄", "거래명세표_2부인쇄", "0", 4},
        {"chkUpPaperOnly", "윗면만 인쇄", "거래명세표_윗면만인쇄", "0", 4},
        {"chkSkipPreview", "미리보기 생략", "거래명세표_미리보기생략", "0", 4},
        {"chkVatDiv", "[부가세]포함으로 발행(면세로 처리된 경우)", "거래명세표_부가세포함", "0", 4},
    };
    m_paper->setObjectName(QStringLiteral("cmbPaperStyle"));
    m_site->setObjectName(QStringLiteral("hcmbBPlace"));
    m_date->setObjectName(QStringLiteral("hdDate_0"));
    m_normLen->setObjectName(QStringLiteral("htNormLen"));
    m_bookNo->setObjectName(QStringLiteral("htBBookNo"));
    m_money->setObjectName(QStringLiteral("txtMoneySign"));
    m_print->setObjectName(QStringLiteral("btnPrint"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_ignore->setObjectName(QStringLiteral("btnIgnorePrint"));
    m_whoUse->setObjectName(QStringLiteral("btnWhoUseSetUp"));
    m_printerLabel->setObjectName(QStringLiteral("Label2"));
    m_sealPic->setObjectName(QStringLiteral("imgPic"));
    m_sealPic->setFixedSize(40, 40);
    m_sealPic->setFrameShape(QFrame::Box);
    m_sealPic->setScaledContents(true);
    m_sealPic->setToolTip(QStringLiteral("확대: 클릭"));
    m_sealPic->setFocusPolicy(Qt::ClickFocus);
    m_sealPic->installEventFilter(this);
    m_sealBig->setObjectName(QStringLiteral("picSign"));
    m_sealBig->setFrameShape(QFrame::Box);
    m_sealBig->setToolTip(QStringLiteral("도장삭제: DEL키"));
    // The enlarged seal must be able to hold the focus: Delete reaches it as a key event, and
    // losing the focus is one of the ways it closes.
    m_sealBig->setFocusPolicy(Qt::StrongFocus);
    m_sealBig->hide();
    m_sealBig->installEventFilter(this);
    m_prnCode->addItems({QStringLiteral("바코드"), QStringLiteral("관리코드"), QStringLiteral("기본코드")});
    m_fontSize->addItems({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                          QStringLiteral("11"), QStringLiteral("12")});
    m_totPage->addItems({QStringLiteral("첫페이지에 인쇄"), QStringLiteral("마지막페이지에 인쇄")});

    QGroupBox* frames[5] = {nullptr, new QGroupBox(QStringLiteral("상단(머리) 부분 설정(일자, 사업자 정보등)"), this),
                            new QGroupBox(QStringLiteral("거래내역 부분 설정"), this),
                            new QGroupBox(QStringLiteral("하단(꼬리) 부분 설정(합계,미수금등)"), this),
                            new QGroupBox(QStringLiteral("일반 설정"), this)};
    QVBoxLayout* frameLay[5] = {nullptr};
    for (int i = 1; i < 5; ++i)
        frameLay[i] = new QVBoxLayout(frames[i]);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("용지선택:"), this));
    top->addWidget(m_paper, 1);
    // Some boxes share a row with the control they govern, such as chkPrnDateCust with m_date; the
    // plain ones go one per row into their frame.
    for (const CheckDef& d : defs) {
        QWidget* parentBox = d.frame == 0 ? static_cast<QWidget*>(this) : frames[d.frame];
        QCheckBox* cb = addCheck(d, parentBox);
        const QString name = QString::fromUtf8(d.name);
        if (d.frame == 0) {
            top->addWidget(cb);
        } else if (name == QLatin1String("chkLoginOCode")) {
            auto* row = new QHBoxLayout;
            row->addWidget(cb);
            row->addWidget(new QLabel(QStringLiteral("사업장:"), frames[1]));
            row->addWidget(m_site, 1);
            frameLay[1]->addLayout(row);
        } else if (name == QLatin1String("chkPrnDateCust")) {
            auto* row = new QHBoxLayout;
            row->addWidget(cb);
            row->addWidget(m_date);
            frameLay[1]->addLayout(row);
        } else if (name == QLatin1String("chkPrnBCode")) {
            auto* row = new QHBoxLayout;
            row->addWidget(cb);
            row->addWidget(m_prnCode);
            row->addWidget(new QLabel(QStringLiteral("인쇄"), frames[2]));
            row->addStretch();
            frameLay[2]->addLayout(row);
        } else if (name == QLatin1String("chkSplitNorm")) {
            frameLay[2]->addWidget(cb);
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("- 규격넓이(글자수):"), frames[2]));
            row->addWidget(m_normLen);
            row->addWidget(new QLabel(QStringLiteral("(최소 2, 최대 40)"), frames[2]));
            frameLay[2]->addLayout(row);
        } else if (name == QLatin1String("ChkNonKum")) {
            frameLay[3]->addWidget(cb);
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("- 전미수 계산방법:"), frames[3]));
            row->addWidget(m_prevBal[0]);
            row->addWidget(m_prevBal[1]);
            frameLay[3]->addLayout(row);
        } else {
            frameLay[d.frame]->addWidget(cb);
        }
    }
    top->addWidget(m_seal);
    top->addWidget(m_sealPic);
    top->addWidget(m_printer);
    top->addWidget(m_printerLabel, 1);
    top->addWidget(m_margin);
    top->addWidget(m_paperSample);
    auto* hdr = new QHBoxLayout;
    hdr->addWidget(m_title);
    hdr->addWidget(m_whoUse);
    hdr->addStretch();
    frameLay[1]->addLayout(hdr);
    auto* font = new QHBoxLayout;
    font->addWidget(new QLabel(QStringLiteral("상품명 폰트:"), frames[2]));
    font->addWidget(m_fontSize);
    font->addWidget(new QLabel(QStringLiteral("(A4반장만 적용)"), frames[2]));
    font->addStretch();
    frameLay[2]->addLayout(font);
    frameLay[3]->addWidget(m_totPage);
    auto* book = new QHBoxLayout;
    book->addWidget(new QLabel(QStringLiteral("계좌번호:"), frames[4]));
    book->addWidget(m_bookNo, 1);
    frameLay[4]->addLayout(book);
    auto* money = new QHBoxLayout;
    money->addWidget(new QLabel(QStringLiteral("화폐기호:"), frames[4]));
    money->addWidget(m_money);
    for (QPushButton* b : m_moneyBtn) {
        b->setFixedWidth(28);
        money->addWidget(b);
    }
    money->addWidget(new QLabel(QStringLiteral("(화폐기호 직접입력 가능)"), frames[4]));
    frameLay[4]->addLayout(money);
    for (int i = 1; i < 5; ++i)
        frameLay[i]->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(frames[1], 0, 0);
    grid->addWidget(frames[2], 0, 1, 2, 1);
    grid->addWidget(frames[3], 1, 0);
    grid->addWidget(frames[4], 2, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_note);
    buttons->addStretch();
    buttons->addWidget(m_ignore);
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(grid);
    lay->addLayout(buttons);

    connect(m_paper, &QComboBox::currentIndexChanged, this, Slot("cmbPaperStyle_Click", [this](int i) { paperChosen(i); }));
    connect(m_print, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_ignore, &QPushButton::clicked, this, Slot("btnIgnorePrint_Click", [this] { btnIgnorePrint_Click(); }));
    connect(m_close, &QPushButton::clicked, this, [this] {
        m_result = 0;
        Hide();
    });
    // List index and on/off state share one setting: 0 means the box is off, 1 to 3 is the index
    // plus one. Choosing the second entry stores 2, and with the box unticked a new choice is not
    // stored.
    connect(m_prnCode, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_loading && isVisible() && Check(QStringLiteral("chkPrnBCode"))->isChecked())
            save(QStringLiteral("거래명세표_바코드인쇄"), QString::number(i + 1));
    });
    connect(m_fontSize, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!m_loading && isVisible())
            save(QStringLiteral("거래명세표_상품명폰트크기"), t);
    });
    connect(m_totPage, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_loading && isVisible())
            save(QStringLiteral("거래명세표_합계인쇄위치"), QString::number(i));
    });
    // A switch between the two radio buttons fires toggled twice, once for the button going off;
    // only the one turned on saves its index.
    for (int i = 0; i < 2; ++i)
        connect(m_prevBal[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_loading && isVisible())
                save(QStringLiteral("거래명세표_전미수계산법"), QString::number(i));
        });
    connect(m_money, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loading && isVisible())
            save(QStringLiteral("거래명세표_화폐기호"), t.trimmed());
    });
    // The buttons only set the text; the textChanged handler above stores it. The fourth button
    // has no text and so clears the symbol.
    for (QPushButton* b : m_moneyBtn)
        connect(b, &QPushButton::clicked, this, [this, b] { m_money->setText(b->text()); });
    connect(m_normLen, &QLineEdit::editingFinished, this, [this] {
        if (!m_loading && isVisible())
            SaveNormLen();
    });
    // textEdited comes from the user's editing and not from setText, so filling the field in
    // Form_Load does not mark it as changed.
    connect(m_bookNo, &QLineEdit::textEdited, this, [this] { m_bookNoChanged = true; });
    connect(m_bookNo, &QLineEdit::editingFinished, this, [this] {
        if (m_bookNoChanged && isVisible())
            save(bookKey(), m_bookNo->text());
        m_bookNoChanged = false;
    });
    connect(m_seal, &QPushButton::clicked, this, Slot("cmdSeal_Click", [this] { chooseSeal(); }));
    connect(m_printer, &QPushButton::clicked, this, Slot("btnPrnterSetup_Click", [this] {
        auto* d = new FrmPrn_selPRT;
        d->Load();
        d->InitForm(PrnSettings::DealList);
        d->ShowModal(this);
        d->Unload();
        showPrinter();
    }));
    connect(m_margin, &QPushButton::clicked, this, Slot("btnMargin_Click", [this] {
        auto* d = new FrmPrn_margin;
        d->Load();
        d->InitForm(PrnSettings::DealList);
        d->ShowModal(this);
        d->Unload();
    }));
    connect(m_whoUse, &QPushButton::clicked, this, Slot("btnWhoUseSetUp_Click", [this] {
        auto* d = new FrmPrn_saleWhoUse;
        d->Load();
        d->ShowModal(this);
        d->Unload();
    }));
    connect(m_note, &QPushButton::clicked, this, Slot("btnNote_Click", [this] {
        auto* d = new FrmMLnInput;
        d->Load();
        modFrmCtrl::MoveFormByCtrl(d, m_note, 1, 3);
        d->SetsCaption(QStringLiteral("거래명세표 알림판 입력"));
        d->SetValue(cfg(QStringLiteral("명세서_알림판"), {}));
        d->SetMaxLine(3);
        d->SetMaxChar(0);
        d->ShowModal(this);
        save(QStringLiteral("명세서_알림판"), d->Value());
        d->Unload();
    }));
    connect(m_title, &QPushButton::clicked, this, Slot("btnTitle_Click", [this] {
        const QString t = modInputBox::InputBox(QStringLiteral("영수증에 인쇄할 제목을 입력하세요."),
                                                QStringLiteral("영수증 제목"),
                                                cfg(QStringLiteral("거래명세표_영수증제목"), QStringLiteral("거래명세표")));
        if (t.isEmpty())
            return;
        save(QStringLiteral("거래명세표_영수증제목"), t);
        modTindrel::ShowFloatNotice(QStringLiteral("제목을 변경하였습니다."), 500);
    }));
    connect(m_paperSample, &QPushButton::clicked, this, [] {
        const QString url = PrnSettings::FormSetting(QStringLiteral("프로그램홈페이지")).trimmed();
        if (url.isEmpty())
            modMsgBox::MsgInfo(QStringLiteral("용지 견본 페이지 주소가 설정되어 있지 않습니다."));
        else
            DesktopOpener::Open(url);
    });
    // From here on eventFilter handles the seal labels; events that reach them earlier, during
    // construction, go to the base class.
    m_built = true;
}

// Creates the box, registers it under its name and ties it to its setting. The default travels as
// a property, because Form_Load walks m_keys and has no access to the table.
QCheckBox* FrmPrn_saleopt::addCheck(const CheckDef& d, QWidget* parent)
{
    auto* cb = new QCheckBox(QString::fromUtf8(d.caption), parent);
    const QString name = QString::fromUtf8(d.name);
    const QString key = QString::fromUtf8(d.key);
    cb->setObjectName(name);
    m_checks.insert(name, cb);
    m_keys.insert(cb, key);
    cb->setProperty("default", QString::fromUtf8(d.def));
    connect(cb, &QCheckBox::toggled, this, [this, cb, name, key](bool on) {
        // setChecked in Form_Load fires this handler too; the guard keeps loading from writing
        // defaults into the settings.
        if (m_loading || !isVisible())
            return;
        if (!key.isEmpty())
            save(key, on ? QStringLiteral("1") : QStringLiteral("0"));
        if (name == QLatin1String("chkPrnBCode"))
            save(QStringLiteral("거래명세표_바코드인쇄"), on ? QString::number(m_prnCode->currentIndex() + 1) : QStringLiteral("0"));
        // Ticking the box puts the current site back into the list. Clearing it leaves the
        // selection alone and, with more than one office, unlocks the list through
        // applyDependencies.
        if (name == QLatin1String("chkLoginOCode") && on)
            m_site->FindCODE(QString::number(modMain::CurSiteCode), true);
        applyDependencies();
    });
    return cb;
}

// Fills the controls from the settings. m_loading covers the whole run, since many setters below
// fire change handlers that save user input. The boxes have to be set before applyDependencies
// reads them near the end.
void FrmPrn_saleopt::Form_Load()
{
    m_loading = true;
    m_result = 0;
    modMain::InitFormLook(this, true);
    m_paper->clear();
    for (const auto& row : LayoutRows())
        m_paper->addItem(row.first, row.second);
    // Only the exact text 1 ticks a box. Boxes without a key are set further down from the value
    // they depend on.
    for (auto it = m_keys.constBegin(); it != m_keys.constEnd(); ++it)
        if (!it.value().isEmpty())
            it.key()->setChecked(cfg(it.value(), it.key()->property("default").toString()) == QLatin1String("1"));
    modMain::FillOfficeCombo(m_site, false);
    const bool login = Check(QStringLiteral("chkLoginOCode"))->isChecked();
    const QString site = login ? QString::number(modMain::CurSiteCode)
                               : cfg(QStringLiteral("거래명세표_처리사업장"), QString::number(modMain::CurSiteCode));
    if (m_site->Text2() != site)
        m_site->FindCODE(site, true);
    m_site->setEnabled(modMain::OfficeCount > 1);
    Check(QStringLiteral("chkPrnBox"))->setVisible(modMain::UseBoxQty == 1);
    // A stored 1 to 3 becomes a tick and an index one lower: 2 ticks the box and selects the
    // second entry. Zero or a number out of range leaves the box clear with the first entry
    // selected.
    const int code = int(VbVal(cfg(QStringLiteral("거래명세표_바코드인쇄"), QStringLiteral("0"))));
    Check(QStringLiteral("chkPrnBCode"))->setChecked(code >= 1 && code <= 3);
    m_prnCode->setCurrentIndex(code >= 1 && code <= 3 ? code - 1 : 0);
    const QString size = cfg(QStringLiteral("거래명세표_상품명폰트크기"), QStringLiteral("10"));
    // Sizes are matched by their beginning, so a stored 9 finds index 2. An unlisted size such as
    // 14 falls back to index 3, which is 10.
    const int fi = m_fontSize->findText(size, Qt::MatchStartsWith);
    m_fontSize->setCurrentIndex(fi >= 0 ? fi : 3);
    const int prev = int(VbVal(cfg(QStringLiteral("거래명세표_전미수계산법"), QStringLiteral("0"))));
    m_prevBal[prev == 1 ? 1 : 0]->setChecked(true);
    const int pos = int(VbVal(cfg(QStringLiteral("거래명세표_합계인쇄위치"), QStringLiteral("0"))));
    m_totPage->setCurrentIndex(pos == 1 ? 1 : 0);
    m_normLen->setText(cfg(QStringLiteral("거래명세표_규격넓이"), QStringLiteral("20")));
    m_bookNo->setText(cfg(bookKey(), {}));
    m_money->setText(cfg(QStringLiteral("거래명세표_화폐기호"), QStringLiteral("￦")).trimmed());
    // The date itself serves as the on/off state: a valid yyyy-MM-dd text ticks the box, and an
    // empty or invalid one shows today with the box clear. btnPrint_Click matches this by storing
    // an empty text for a clear box.
    const QString fixed = cfg(QStringLiteral("거래명세표_발행일임의지정"), {}).trimmed();
    if (QDate::fromString(fixed, QStringLiteral("yyyy-MM-dd")).isValid()) {
        m_date->SetText(fixed);
        Check(QStringLiteral("chkPrnDateCust"))->setChecked(true);
    } else {
        m_date->ToDay();
        Check(QStringLiteral("chkPrnDateCust"))->setChecked(false);
    }
    // No stored layout selects the first row, whereas a stored number without a row selects
    // nothing, so that btnPrint_Click asks for a paper instead of going on with another one.
    const QString mode = cfg(QStringLiteral("거래명세표_양식종류"), {});
    if (mode.isEmpty())
        m_paper->setCurrentIndex(0);
    else if (!SelectMode(int(VbVal(mode))))
        m_paper->setCurrentIndex(-1);
    // Called directly because the combo box emits no signal when the index is already the wanted
    // one, for instance 0 after the list was filled.
    paperChosen(m_paper->currentIndex());
    applyDependencies();
    m_sealPath.clear();
    loadSeal();
    showPrinter();
    m_loading = false;
}

// Selects the row carrying this number, or returns false with the selection unchanged if there is
// none. The text tests keep gaps and separators out even for a mode of -1, the number they carry.
bool FrmPrn_saleopt::SelectMode(int mode)
{
    for (int i = 0; i < m_paper->count(); ++i)
        if (m_paper->itemData(i).toInt() == mode && !m_paper->itemText(i).isEmpty() && m_paper->itemText(i) != kSep) {
            m_paper->setCurrentIndex(i);
            return true;
        }
    return false;
}

void FrmPrn_saleopt::Form_KeyDown(int* key, int)
{
    // F1 + 6 is F7, the key named on the print button. The key is cleared before the call, which
    // may hide the form.
    if (*key == VbKeys::F1 + 6) {
        *key = 0;
        btnPrint_Click();
    }
}

bool FrmPrn_saleopt::eventFilter(QObject* o, QEvent* e)
{
    if (!m_built)
        return TaskForm::eventFilter(o, e);
    const auto type = e->type();
    if (o == m_sealPic && type == QEvent::MouseButtonPress) {
        showSealBig();
        return true;
    }
    // A click is consumed here, but a focus loss is passed on after the picture is hidden, so the
    // label still does its own focus handling.
    if (o == m_sealBig && (type == QEvent::MouseButtonPress || type == QEvent::FocusOut)) {
        m_sealBig->hide();
        return type == QEvent::MouseButtonPress;
    }
    if ((o == m_sealBig || o == m_sealPic) && type == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        deleteSeal();
        return true;
    }
    return TaskForm::eventFilter(o, e);
}

void FrmPrn_saleopt::showSealBig()
{
    const QPixmap p = m_sealPic->pixmap();
    if (p.isNull())
        return;
    // At full size from the left edge of the seal button, at the button's height.
    m_sealBig->setPixmap(p);
    // Two pixels more each way leave room for the one-pixel frame on both sides: a 100 x 60
    // picture gets a 102 x 62 label.
    m_sealBig->resize(p.size() + QSize(2, 2));
    m_sealBig->move(m_seal->mapTo(this, QPoint(0, 0)));
    m_sealBig->raise();
    m_sealBig->show();
    m_sealBig->setFocus();
}

// After a yes, only the stored path is emptied and the image file stays. loadSeal then finds no
// path and clears both labels, which is why it has to run after the save.
void FrmPrn_saleopt::deleteSeal()
{
    if (modMsgBox::MsgYesNo(QStringLiteral("공급자도장을 삭제하시겠습니까?\r\n삭제시 도장인쇄를 하지 않게 됩니다.\r\n"
                                           "※도장파일이 삭제되지는 않습니다. 언제든지 재지정 가능합니다."),
                            QStringLiteral("공급자도장 삭제"), false) != modMsgBox::AnsYes)
        return;
    save(QStringLiteral("거래명세표_공급자도장경로"), QString());
    loadSeal();
    m_sealBig->hide();
}

// Enables controls according to the boxes they depend on. It runs at the end of loading and after
// a toggle by the user, and reads the boxes afresh, so the order in which they were changed does
// not matter.
void FrmPrn_saleopt::applyDependencies()
{
    auto on = [this](const char* n) { return Check(QString::fromUtf8(n))->isChecked(); };
    if (modMain::OfficeCount > 1)
        m_site->setEnabled(!on("chkLoginOCode"));
    Check(QStringLiteral("chkPrnSerial"))->setEnabled(on("chkPrnDate"));
    Check(QStringLiteral("chkPrnDateCust"))->setEnabled(on("chkPrnDate"));
    // The date needs both boxes. If chkPrnDate is cleared while chkPrnDateCust is ticked, the date
    // locks but the tick is kept and counts again once chkPrnDate is ticked.
    m_date->setEnabled(on("chkPrnDate") && on("chkPrnDateCust"));
    for (QWidget* w : {static_cast<QWidget*>(m_prevBal[0]), static_cast<QWidget*>(m_prevBal[1]),
                       static_cast<QWidget*>(Check(QStringLiteral("chkLastBeln"))),
                       static_cast<QWidget*>(Check(QStringLiteral("chkAutoSangGe")))})
        w->setEnabled(on("ChkNonKum"));
    m_normLen->setEnabled(on("chkSplitNorm"));
    m_prnCode->setEnabled(on("chkPrnBCode"));
}

// Adapts the options to the chosen paper and stores the choice once the form is visible. Gaps and
// separators return early, leaving the stored layout and the options as they were; index 0 is
// exempt because layout 0 is a real one.
void FrmPrn_saleopt::paperChosen(int index)
{
    if (index < 0)
        return;
    const int mode = m_paper->itemData(index).toInt();
    if (index != 0 && mode <= 0)
        return;
    if (!m_loading && isVisible())
        save(QStringLiteral("거래명세표_양식종류"), QString::number(mode));
    // Whether a layout is half A4 is read from its row text, so the wording in LayoutRows matters
    // here: layouts 10 and 22 count as half A4, 2 and 3 do not.
    const bool half = m_paper->itemText(index).contains(QStringLiteral("A4 반장"));
    Check(QStringLiteral("chkUpPaperOnly"))->setVisible(half);
    Check(QStringLiteral("chkDamDang"))->setVisible(half);
    Check(QStringLiteral("chkNormBigo"))->setVisible(mode == 0 || mode == 1);
    m_whoUse->setVisible(mode == 1);
    Check(QStringLiteral("chkPrnBox"))->setEnabled(mode != 15 && mode != 16);
    m_note->setVisible(mode == 23 || mode == 24 || mode == 26);
    Check(QStringLiteral("chkTwoLn"))->setVisible(mode == 13);
    m_title->setVisible(mode == 9);
}

// Stores the width only if it is a whole number from 2 to 40, both included. For 1, 41 or other
// text it shows the message, returns the focus to the field and keeps the stored value.
bool FrmPrn_saleopt::SaveNormLen()
{
    bool ok = false;
    const int n = m_normLen->text().trimmed().toInt(&ok);
    if (!ok || n < 2 || n > 40) {
        modMsgBox::MsgInfo(QStringLiteral("입력된 규격길이가 범위를 벗어납니다. 2 ~ 40 사이의 값을 입력하세요."));
        m_normLen->setFocus();
        return false;
    }
    save(QStringLiteral("거래명세표_규격넓이"), QString::number(n));
    return true;
}

// Checks the paper first, then stores the remaining choices and reports 1. Without a valid paper
// it ends early, with the form still open and m_result untouched.
void FrmPrn_saleopt::btnPrint_Click()
{
    const int i = m_paper->currentIndex();
    if (i < 0 || (i != 0 && m_paper->itemData(i).toInt() <= 0)) {
        modMsgBox::MsgInfo(QStringLiteral("용지를 선택해 주세요."));
        m_paper->setFocus();
        return;
    }
    // paperChosen saves only choices made on the visible form, so a first row preselected for lack
    // of a stored layout gets stored here.
    save(QStringLiteral("거래명세표_양식종류"), QString::number(m_paper->itemData(i).toInt()));
    save(QStringLiteral("거래명세표_발행일임의지정"),
         Check(QStringLiteral("chkPrnDateCust"))->isChecked() ? m_date->Text() : QString());
    save(QStringLiteral("거래명세표_처리사업장"), QString::number(int(VbVal(m_site->Text2()))));
    // F7 can arrive while the cursor is still in the account field, before editingFinished has
    // saved the text.
    if (m_bookNoChanged)
        save(bookKey(), m_bookNo->text());
    m_result = 1;
    Hide();
}

// Reports 2 and, unlike the print button, stores neither the fixed date nor the site.
void FrmPrn_saleopt::btnIgnorePrint_Click()
{
    m_result = 2;
    Hide();
}

// Shows the stored seal in the small label; the enlarged one takes its picture from there in
// showSealBig. An empty path clears both.
void FrmPrn_saleopt::loadSeal()
{
    const QString path = cfg(QStringLiteral("거래명세표_공급자도장경로"), {});
    if (path.isEmpty()) {
        m_sealPic->clear();
        m_sealBig->clear();
    } else if (QFileInfo(path).isFile()) {
        QPixmap p(path);
        if (!p.isNull())
            m_sealPic->setPixmap(p);
    }
    m_sealPath = path;
}

void FrmPrn_saleopt::chooseSeal()
{
    const QString file = modCMDialog::ShowOpenDlg(this, QStringLiteral("공급자도장 이미지(그림) 선택"),
                                                  cfg(QStringLiteral("거래명세표_공급자도장경로"), {}),
                                                  QStringLiteral("Pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"));
    if (file.isEmpty())
        return;
    save(QStringLiteral("거래명세표_공급자도장경로"), file);
    loadSeal();
}

void FrmPrn_saleopt::showPrinter()
{
    // The system default is only displayed when no printer has been chosen and is not saved, so
    // the label can show a different default the next time it is built.
    QString name = cfg(QStringLiteral("거래명세표_Printer"), {}).trimmed();
    if (name.isEmpty() && PrnPrinters::AnyInstalled())
        name = PrnPrinters::SystemDefault();
    m_printerLabel->setText(QStringLiteral("프린터: ") + name);
}
