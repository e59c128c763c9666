/*
 * Turns spreadsheet rows of market orders into stored waiting sales, finding or creating each
 * row's customer on the way. An ImportFrame reads the sheet and maps its columns; columns, markers
 * and options are saved under the market's name and return when it is picked. The import button
 * runs the checks first, then stores row after row, each in its own transaction. Two things live
 * across rows: m_cust, the customer code per sheet row, and m_pkg, the open package of successive
 * lines of one customer. The next customer or the end of the run closes a package, so sheet order
 * matters.
 */
#include "vimport/FrmTool_BatchSaleReady.h"
#include "core/db/CommonOptions.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modDate2Db.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modDate2.h"
#include "core/util/modMsgBox.h"
#include "core/util/modVerifyRule.h"
#include "import/ImportFrame.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "vimport/OrderText.h"
#include "waiting/WaitingStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Shared by tpl and saveTpl; under another section name the choices saved so far would no longer
// be read.
const QString kSection = QStringLiteral("EXCEL_SALEREADY");
const QString kDash = QStringLiteral("------------------------------------");

// A caption's position is its field number, used by Combo(0, n), GetFieldText and the saved column
// choice, so reordering the list would attach saved columns to other fields. Each caption must end
// with its colon, because ApplyColumnTemplate and storeRow cut off the last character.
QStringList captions()
{
    return {QStringLiteral("상품코드:"),       QStringLiteral("비고:"),           QStringLiteral("명(거래처):"),
            QStringLiteral("Tel(거래처):"),    QStringLiteral("HP(거래처):"),     QStringLiteral("명(배송처):"),
            QStringLiteral("Tel(배송처):"),    QStringLiteral("HP(배송처):"),     QStringLiteral("우편번호(배송처):"),
            QStringLiteral("주소일반(배송처):"), QStringLiteral("주소상세(배송처):"), QStringLiteral("일자:"),
            QStringLiteral("수량:"),           QStringLiteral("합계:"),           QStringLiteral("배송비(선/착):"),
            QStringLiteral("메세지:"),         QStringLiteral("ID(거래처):"),     QStringLiteral("주문번호:"),
            QStringLiteral("추가상품:"),       QStringLiteral("옵션상품:"),       QStringLiteral("추가상품기준가:"),
            QStringLiteral("사업자번호:"),     QStringLiteral("대표자명:"),       QStringLiteral("사업장주소(일반):"),
            QStringLiteral("업태:"),           QStringLiteral("종목:"),           QStringLiteral("메일:"),
            QStringLiteral("사업장주소(상세):"), QStringLiteral("사업장주소(우편번호):"), QStringLiteral("상호:"),
            QStringLiteral("정산금액:")};
}

// The text markers: caption, key after the market name (box 3 has none: it
// is the common division code), default.
struct Marker {
    const char* caption;
    // Saved markers are found by this exact spelling; changing a key loses the text stored under
    // it.
    const char* key;
    const char* def;
};
// The markers are taken by index. 1 and 2 are the pair for the product code; 4 to 7, 12 and 13
// belong to the added products, 8 to 11, 14 and 15 to the option products. In each group the
// quantity pair comes first, then the price pair, then the pair for the common quantity.
const Marker kMarkerTable[16] = {
    {"착불인식단어:", "_RECEIP_TTYPE", ""}, {"상품구분:", "_추가정보시작", "["}, {"상품구분:", "_추가정보끝", "]"},
    {"구분코드:", nullptr, "9999"},        {"개별수량:", "_QNT_START", "-"},  {"개별수량:", "_QNT_ENT", "개"},
    {"가격:", "_PRICE_START1", "(+"},     {"가격:", "_PRICE_ENT1", "원)"},   {"개별수량:", "_QNT_START2", "-"},
    {"개별수량:", "_QNT_ENT2", "개"},      {"가격:", "_PRICE_START2", "(+"},  {"가격:", "_PRICET_ENT2", "원)"},
    {"통합수량:", "_QNT_UNITY_START1", ""}, {"통합수량:", "_QNT_UNITY_END1", ""}, {"통합수량:", "_QNT_UNITY_START2", ""},
    {"통합수량:", "_QNT_UNITY_END2", ""}};
// Same index as m_chkMulti. For added products 0 multiplies the quantity by the row's, 1
// multiplies the price by it, 4 adds the base price and 6 takes the price as a unit price; 2, 3, 5
// and 7 do the same for option products. 8 skips the customer lookup and sets the proof text.
const char* const kOptionCaptions[9] = {"×수량", "×기준수량", "×수량", "×기준수량", "+기준가", "+기준가", "×수량", "×수량", "미발행"};

QString noBlanks(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}
// Lets numbers stored with and without dashes compare as equal.
QString noDash(QString s)
{
    s.remove(QLatin1Char('-'));
    return s;
}
double number(const QString& s) { return ImportFrame::ReadNumber(s); }

// Restores the cursor on every way out of the scope, early returns included. Qt stacks override
// cursors, so each one set needs its own restore.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
}

// Builds the window from the widgets of an ImportFrame, which it places itself, and connects the
// signals that save the template. The lists and the last file follow in Form_Load.
FrmTool_BatchSaleReady::FrmTool_BatchSaleReady(QWidget* parent)
    : TaskForm(QStringLiteral("FrmTool_BatchSaleReady"), Kind::Dialog, parent)
{
    m_frame = new ImportFrame(this, QStringLiteral("DataImp"));
    const QStringList caps = captions();
    m_frame->AddFieldSet(QStringLiteral("cmbColumn"), QStringLiteral("lblCol"), caps);
    // The frame's own buttons stay hidden, as the import has to start from m_btnImport, which goes
    // through the checks of btnImport_Click.
    m_frame->btnFileLoad()->hide();
    m_frame->btnImport()->hide();
    m_frame->Notes()->hide();

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("마켓:"), this));
    m_cmbMarket = new QComboBox(this);
    m_cmbMarket->setObjectName(QStringLiteral("cmbMarket"));
    m_cmbMarket->setMinimumWidth(160);
    top->addWidget(m_cmbMarket);
    top->addStretch();
    m_btnImport = new QPushButton(QStringLiteral("가져오기"), this);
    m_btnImport->setObjectName(QStringLiteral("btnImport"));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    top->addWidget(m_btnImport);
    top->addWidget(close);
    root->addLayout(top);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_frame->FileBox());
    left->addWidget(m_frame->spList(), 3);
    // The link basis and the excluded characters go under the groups on the
    // right, the hint on its own line: in one row they made the window
    // wider than a small screen.
    auto* link = new QGridLayout;
    link->addWidget(new QLabel(QStringLiteral("거래처 연결 기준:"), this), 0, 0);
    m_opMatchstd[0] = new QRadioButton(QStringLiteral("거래처 정보"), this);
    m_opMatchstd[1] = new QRadioButton(QStringLiteral("배송처 정보"), this);
    m_opMatchstd[0]->setChecked(true);
    auto* basis = new QHBoxLayout;
    basis->addWidget(m_opMatchstd[0]);
    basis->addWidget(m_opMatchstd[1]);
    basis->addStretch();
    link->addLayout(basis, 0, 1);
    link->addWidget(new QLabel(QStringLiteral("주소제외용 특수문자"), this), 1, 0);
    m_txtExChar = new QLineEdit(this);
    m_txtExChar->setObjectName(QStringLiteral("txtExChar"));
    m_txtExChar->setMinimumWidth(90);
    m_txtExChar->setToolTip(QStringLiteral("다중지정일경우 ,로 구분 (ex) :,\\"));
    link->addWidget(m_txtExChar, 1, 1);
    auto* hint = new QLabel(QStringLiteral("다중지정일경우 ,로 구분 (ex) :,\\"), this);
    hint->setWordWrap(true);
    link->addWidget(hint, 2, 1);
    left->addWidget(m_frame->txtLog(), 1);
    left->addWidget(m_frame->ProgressBar1());
    body->addLayout(left, 3);

    body->addWidget(m_frame->FieldFrame(0));
    auto* right = new QVBoxLayout;
    auto* cust = new QGroupBox(QStringLiteral(" 거래처정보 지정 "), this);
    auto* cg = new QGridLayout(cust);
    m_cboGroup = new QComboBox(cust);
    m_cboGroup->setObjectName(QStringLiteral("cboGroup"));
    m_cboGroup2 = new QComboBox(cust);
    m_cboGroup2->setObjectName(QStringLiteral("cboGroup2"));
    cg->addWidget(new QLabel(QStringLiteral("유형:"), cust), 0, 0);
    cg->addWidget(m_cboGroup, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("그룹:"), cust), 0, 2);
    cg->addWidget(m_cboGroup2, 0, 3);
    right->addWidget(cust);
    auto* sale = new QGroupBox(QStringLiteral(" 매출정보 지정 "), this);
    auto* sg = new QGridLayout(sale);
    m_cmbDeliver = new QComboBox(sale);
    m_cmbDeliver->setObjectName(QStringLiteral("cmbDeliver"));
    m_cmbBPlace = new HCCombo(sale);
    m_cmbBPlace->setObjectName(QStringLiteral("hcmbBPlace"));
    m_cmbSHouse = new HCCombo(sale);
    m_cmbSHouse->setObjectName(QStringLiteral("hcmbSHouse"));
    m_fbUser = new ucFindBox(sale);
    m_fbUser->setObjectName(QStringLiteral("fbUser"));
    m_fbUser->SetFindType(2);
    sg->addWidget(new QLabel(QStringLiteral("택배사:"), sale), 0, 0);
    sg->addWidget(m_cmbDeliver, 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("사업장:"), sale), 0, 2);
    sg->addWidget(m_cmbBPlace, 0, 3);
    sg->addWidget(new QLabel(QStringLiteral("창고:"), sale), 1, 0);
    sg->addWidget(m_cmbSHouse, 1, 1);
    sg->addWidget(new QLabel(QStringLiteral("담당자:"), sale), 1, 2);
    sg->addWidget(m_fbUser, 1, 3);
    for (int i = 0; i < kMarkers; ++i) {
        // The default shows until cmbMarket_Click puts in the market's saved text; Form_Load fills
        // box 3 from the common options.
        m_htField[i] = new QLineEdit(QString::fromUtf8(kMarkerTable[i].def), sale);
        m_htField[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        m_htField[i]->setMinimumWidth(44);
        m_htField[i]->setMaximumWidth(64);
    }
    for (int i = 0; i < kOptions; ++i) {
        m_chkMulti[i] = new QCheckBox(QString::fromUtf8(kOptionCaptions[i]), sale);
        m_chkMulti[i]->setObjectName(QStringLiteral("chkMulti%1").arg(i));
    }
    // Markers 0 and 3 have no partner and get plain cells here; the others are laid out as start
    // and end pairs below.
    sg->addWidget(new QLabel(QString::fromUtf8(kMarkerTable[0].caption), sale), 2, 0);
    sg->addWidget(m_htField[0], 2, 1);
    sg->addWidget(new QLabel(QString::fromUtf8(kMarkerTable[3].caption), sale), 2, 2);
    sg->addWidget(m_htField[3], 2, 3);
    // Several markers share a caption: the columns say start and end, the
    // headings which product column (added or option products) they read.
    auto* marks = new QGridLayout;
    marks->setHorizontalSpacing(4);
    marks->setColumnStretch(4, 1);
    int line = 0;
    // Writes a bold heading over all five columns and moves line on, so the calls below must stand
    // in the order the rows should appear.
    auto head = [&](const QString& text) {
        auto* l = new QLabel(text, sale);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        marks->addWidget(l, line++, 0, 1, 5);
    };
    // Puts a start and an end marker on one row, with the options for the same product column
    // beside them. Tooltip and accessible name are built from group and caption without the colon:
    // pair(4, 5, "추가상품", {0}) gives "추가상품 개별수량 시작" and "추가상품 개별수량 끝".
    auto pair = [&](int start, int end, const QString& group, std::initializer_list<int> options) {
        const QString caption = QString::fromUtf8(kMarkerTable[start].caption);
        marks->addWidget(new QLabel(caption, sale), line, 0);
        marks->addWidget(m_htField[start], line, 1);
        marks->addWidget(new QLabel(QStringLiteral("~"), sale), line, 2, Qt::AlignCenter);
        marks->addWidget(m_htField[end], line, 3);
        const QString name = (group.isEmpty() ? QString() : group + QLatin1Char(' ')) + caption.chopped(1);
        m_htField[start]->setToolTip(name + QStringLiteral(" 시작"));
        m_htField[end]->setToolTip(name + QStringLiteral(" 끝"));
        m_htField[start]->setAccessibleName(m_htField[start]->toolTip());
        m_htField[end]->setAccessibleName(m_htField[end]->toolTip());
        auto* opts = new QHBoxLayout;
        opts->setSpacing(6);
        for (int o : options)
            opts->addWidget(m_chkMulti[o]);
        opts->addStretch();
        marks->addLayout(opts, line, 4);
        ++line;
    };
    marks->addWidget(new QLabel(QStringLiteral("시작"), sale), line, 1, Qt::AlignCenter);
    marks->addWidget(new QLabel(QStringLiteral("끝"), sale), line, 3, Qt::AlignCenter);
    ++line;
    pair(1, 2, QString(), {});
    head(QStringLiteral("추가상품"));
    pair(4, 5, QStringLiteral("추가상품"), {0});
    pair(6, 7, QStringLiteral("추가상품"), {1, 4, 6});
    pair(12, 13, QStringLiteral("추가상품"), {});
    head(QStringLiteral("옵션상품"));
    pair(8, 9, QStringLiteral("옵션상품"), {2});
    pair(10, 11, QStringLiteral("옵션상품"), {3, 5, 7});
    pair(14, 15, QStringLiteral("옵션상품"), {});
    sg->addLayout(marks, 3, 0, 1, 4);
    sg->addWidget(m_chkMulti[8], 4, 0, 1, 4);
    right->addWidget(sale);
    right->addLayout(link);
    right->addStretch();
    body->addLayout(right);
    root->addLayout(body, 1);
    resize(1010, 700);  // within a 1024 x 768 screen

    ImportFrame::Hooks h;
    h.reportMissingFile = false;
    h.rowPrefix = QStringLiteral("Row:%1 ");
    h.finalMessage = QStringLiteral("작업이 완료되었습니다.");
    // m_cust goes by row number, so codes left from the previous sheet would be given to unrelated
    // rows.
    h.matchFields = [this] {
        // A sheet read anew: its customer-code column is gone, the market's
        // template applies again.
        m_cust.clear();
        cmbMarket_Click();
    };
    m_frame->SetHooks(h);

    m_timer = new QTimer(this);
    // Ten seconds; Form_Load starts the timer and Form_Unload stops it.
    m_timer->setInterval(10000);
    connect(m_timer, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(m_cmbMarket, QOverload<int>::of(&QComboBox::activated), this, Slot("cmbMarket_Click", [this] { cmbMarket_Click(); }));
    // currentIndexChanged also fires when code sets the index, which is why cmbColumn_Click tests
    // m_applying before it saves.
    for (int n = 0; n < kFields; ++n)
        connect(m_frame->Combo(0, n), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, n] { cmbColumn_Click(n); });
    // activated is sent for the user's choice only, not for setCurrentIndex, so restoring a
    // template does not write it back. What is saved is the position in the list, not the
    // courier's code.
    connect(m_cmbDeliver, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        saveTpl(QStringLiteral("SALE_READY_BASE_DELIVER_") + m_cmbMarket->currentText(), QString::number(i));
    });
    connect(m_cboGroup, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { saveTpl(key(QStringLiteral("_GROUP")), QString::number(i)); });
    connect(m_cboGroup2, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { saveTpl(key(QStringLiteral("_GROUP2")), QString::number(i)); });
    // clicked is not sent by setChecked, so cmbMarket_Click can restore the boxes without saving
    // them again.
    for (int i = 0; i < kOptions; ++i)
        connect(m_chkMulti[i], &QCheckBox::clicked, this, [this, i](bool on) {
            saveTpl(key(QStringLiteral("_QNT_MULTI_%1").arg(i)), on ? QStringLiteral("1") : QStringLiteral("0"));
        });
    for (int i = 0; i < kMarkers; ++i)
        connect(m_htField[i], &QLineEdit::editingFinished, this, [this, i] {
            const QString t = m_htField[i]->text();
            // Box 3 is common to the markets and has no key, so it goes to the common options. An
            // emptied box is not saved; the stored division code stays.
            if (i == 3) {
                if (!t.isEmpty())
                    CommonOptions::Set(CommonOptions::MarketDivisionCode, t);
            } else {
                saveTpl(key(QString::fromUtf8(kMarkerTable[i].key)), t);
            }
        });
    connect(m_txtExChar, &QLineEdit::editingFinished, this, [this] {
        if (Visible())
            m_frame->SaveSetting(QStringLiteral("EXEMPTION_CHAR"), m_txtExChar->text());
    });
    connect(m_btnImport, &QPushButton::clicked, this, Slot("btnImport_Click", [this] { btnImport_Click(); }));
    connect(close, &QPushButton::clicked, this, [this] { Unload(); });
}

FrmTool_BatchSaleReady::~FrmTool_BatchSaleReady() = default;

void FrmTool_BatchSaleReady::InitForm()
{
    SetCaption(QStringLiteral("대기매출 일괄처리"));
    QPalette p = m_frame->FileBox()->palette();
    p.setColor(QPalette::Window, QColor(204, 226, 244));
    m_frame->FileBox()->setAutoFillBackground(true);
    m_frame->FileBox()->setPalette(p);
}

// The lists are filled before the last file is opened: the matchFields hook calls cmbMarket_Click,
// which restores positions in these lists and could select nothing in empty ones.
void FrmTool_BatchSaleReady::Form_Load()
{
    modMain::InitFormLook(this, true);
    InitForm();
    m_htField[3]->setText(CommonOptions::Get(CommonOptions::MarketDivisionCode));
    m_giftCode = CommonOptions::Get(CommonOptions::MarketFreeGiftCode);
    modMain::FillOfficeCombo(m_cmbBPlace, true);
    modMain::FillSHouseCombo(m_cmbSHouse, false, -1, 0);
    m_cmbDeliver->clear();
    // Courier 1 is left out of the list; InsertReadyLine stores that code when no courier is
    // selected.
    const SqlResult couriers = modMySQL_Func::Query(QStringLiteral("SELECT code, name FROM t_deliver WHERE code <> 1 ORDER BY code"));
    for (const SqlRow& r : couriers.Rows())
        m_cmbDeliver->addItem(r.Text(1), r.Int(0));
    m_cmbDeliver->setCurrentIndex(-1);
    // No market is chosen yet, so the key ends without a name. With nothing saved, position 1, the
    // second courier, is taken; a position outside the list leaves the combo without a selection.
    const int deliver = tpl(QStringLiteral("SALE_READY_BASE_DELIVER_"), QStringLiteral("1")).toInt();
    if (deliver >= 0 && deliver < m_cmbDeliver->count())
        m_cmbDeliver->setCurrentIndex(deliver);
    m_fbUser->SetText(QString());
    m_fbUser->SetCODE(QString());
    m_fbUser->FindName(modMain::CurUserCode);
    modMain::FillCustTypeCombo(m_cboGroup, -1, false);
    m_cmbMarket->clear();
    // Market 1 is left out as well; ImportExl_Trade falls back to it when the market's name finds
    // no code.
    const SqlResult markets = modMySQL_Func::Query(QStringLiteral("SELECT code, name FROM t_market WHERE code <> 1 ORDER BY code"));
    for (const SqlRow& r : markets.Rows())
        m_cmbMarket->addItem(r.Text(1), r.Int(0));
    m_cmbMarket->setCurrentIndex(-1);
    modMain::FillCustGroupCombo(m_cboGroup2, -1, false);
    m_txtExChar->setText(m_frame->Setting(QStringLiteral("EXEMPTION_CHAR")));
    {
        WaitCursor wait;
        m_frame->txtPathExcel()->setText(m_frame->Setting(QStringLiteral("ExcelFilePath")));
        if (!m_frame->txtPathExcel()->text().isEmpty())
            m_frame->OpenExcelFile(m_frame->txtPathExcel()->text());
    }
    m_timer->start();
}

void FrmTool_BatchSaleReady::Timer1_Timer() { modDate2::SetUserLogon(false); }

// The timer stops first, so that no SetUserLogon(false) can follow the closing call with true.
void FrmTool_BatchSaleReady::Form_Unload(int* cancel)
{
    m_timer->stop();
    modDate2::SetUserLogon(true);
}

// ---------------------------------------------------------------- template

QString FrmTool_BatchSaleReady::key(const QString& suffix) const { return m_cmbMarket->currentText() + suffix; }

QString FrmTool_BatchSaleReady::tpl(const QString& k, const QString& def) const
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), kSection, k, def);
}

void FrmTool_BatchSaleReady::saveTpl(const QString& k, const QString& v) const
{
    VbSettings::SaveSetting(AppEnv::AppTitle(), kSection, k, v);
}

// Loads everything saved for the market shown in the combo. m_applying stays set until the end, so
// the column combos changed on the way are not saved as the user's choices. With no market chosen
// the keys are the bare suffixes, so that case has a template of its own.
void FrmTool_BatchSaleReady::cmbMarket_Click()
{
    m_applying = true;
    for (int n = 0; n < kFields; ++n)
        m_stored[n] = tpl(key(QString::number(n)), QString());
    // Index 3 is left out: its key is null, and the lookup would then use the market's name alone.
    for (int i : {0, 1, 2, 4, 5, 8, 9, 6, 7, 10, 11, 12, 13, 14, 15})
        m_htField[i]->setText(tpl(key(QString::fromUtf8(kMarkerTable[i].key)), QString::fromUtf8(kMarkerTable[i].def)));
    // A saved position that is no number or lies past the list is ignored and the combo keeps its
    // selection, for instance position 7 in a list that now has 5 entries.
    auto select = [](QComboBox* c, const QString& v) {
        bool ok = false;
        const int i = v.toInt(&ok);
        if (ok && i >= 0 && i < c->count())
            c->setCurrentIndex(i);
    };
    select(m_cboGroup, tpl(key(QStringLiteral("_GROUP")), QStringLiteral("0")));
    select(m_cboGroup2, tpl(key(QStringLiteral("_GROUP2")), QStringLiteral("0")));
    for (int i = 0; i < kOptions; ++i)
        m_chkMulti[i]->setChecked(tpl(key(QStringLiteral("_QNT_MULTI_%1").arg(i)), QString()) == QLatin1String("1"));
    select(m_cmbDeliver, tpl(QStringLiteral("SALE_READY_BASE_DELIVER_") + m_cmbMarket->currentText(), QStringLiteral("0")));
    ApplyColumnTemplate();
    m_applying = false;
}

// Selects for each field the column whose heading equals the saved one, or the field's caption
// when nothing is saved. Blanks do not count, so "상품코드:" finds a heading "상품 코드". The first match
// wins; without one the combo goes to entry 0, which the search leaves out.
void FrmTool_BatchSaleReady::ApplyColumnTemplate()
{
    const QStringList caps = captions();
    // cmbMarket_Click calls this with m_applying already set. Putting back the former value
    // instead of false keeps its guard up until it has finished.
    const bool was = m_applying;
    m_applying = true;
    for (int n = 0; n < kFields; ++n) {
        QString target = m_stored[n];
        if (target.isEmpty()) {
            target = caps[n];
            target.chop(1);
        }
        target = noBlanks(target);
        QComboBox* c = m_frame->Combo(0, n);
        int pick = 0;
        for (int k = 1; k < c->count(); ++k)
            if (noBlanks(c->itemText(k)) == target) {
                pick = k;
                break;
            }
        c->setCurrentIndex(pick);
    }
    m_applying = was;
}

// Saves a column picked by the user. Changes made while the frame refills the combos or a template
// is applied are passed over; otherwise loading a sheet would overwrite the saved columns.
void FrmTool_BatchSaleReady::cmbColumn_Click(int n)
{
    if (m_frame->Refilling() || m_applying)
        return;
    const QString text = m_frame->Combo(0, n)->currentText();
    m_stored[n] = text == QLatin1String("*") ? QString() : text;
    // "*" is saved as it is. Being non-empty, it keeps ApplyColumnTemplate from falling back to
    // the caption, so a field the user cleared stays cleared next time.
    saveTpl(key(QString::number(n)), text);
}

// ---------------------------------------------------------------- rows

QString FrmTool_BatchSaleReady::GetFieldText(int n, int row) const { return m_frame->Text(row, n); }

QString FrmTool_BatchSaleReady::CustCode(int row) const
{
    // m_cust may be shorter than the sheet until a check or the run resizes it; a row beyond its
    // end has no customer yet.
    return row >= 0 && size_t(row) < m_cust.size() ? m_cust[size_t(row)] : QString();
}

int FrmTool_BatchSaleReady::lastRow() const { return m_frame->spList()->DataRowCnt(); }

void FrmTool_BatchSaleReady::rangeOf(int& start, int& end) const
{
    // Callers loop over both bounds inclusively. With 120 data rows, an end of 500 or an empty end
    // box gives 120.
    start = m_frame->txtStartRow()->text().trimmed().toInt();
    const QString e = m_frame->txtEndRow()->text().trimmed();
    // Rows past the data hold nothing: the range ends with the data.
    end = std::min(e.isEmpty() ? lastRow() : e.toInt(), lastRow());
}

void FrmTool_BatchSaleReady::AppendLog(const QString& s) { m_frame->AppendLog(s); }

// Part 0 reads the customer side of a row and part 1 the order side; neither touches the other's
// fields, so the run loads both into one RowRec, while matching needs part 0 only. Part 0 can
// write to the log, and during the check btnImport_Click counts such a line as a problem found.
void FrmTool_BatchSaleReady::LoadRowFields(int part, int row, RowRec& r)
{
    auto t = [&](int n) { return GetFieldText(n, row); };
    if (part == 0) {
        const QString name = t(fOrdName);
        // Without a trade name the orderer's name serves as one. The ID goes into ordName only:
        // name "A" with ID "k1" gives trade "A" and ordName "A(k1)".
        r.trade = t(fTrade).isEmpty() ? name : t(fTrade);
        r.ordName = t(fId).isEmpty() ? name : name + QLatin1Char('(') + t(fId) + QLatin1Char(')');
        r.ordTel = t(fOrdTel);
        r.ordHp = t(fOrdHp);
        r.recName = t(fRecName);
        r.recTel = t(fRecTel);
        r.recHp = t(fRecHp);
        r.recZip = t(fRecZip);
        r.recAddr1 = t(fRecAddr1);
        r.recAddr2 = t(fRecAddr2);
        const QString biz = t(fBizNo);
        // A business number that fails the check counts as none: the row is then matched by name
        // and phone, and its lines get no proof text.
        r.bizNo = !biz.isEmpty() && modVerifyRule::BizNo_Check(biz) ? modVerifyRule::FormatBizNo(biz) : QString();
        r.ceo = t(fCeo);
        r.bizAddr1 = t(fBizAddr1);
        r.bizAddr2 = t(fBizAddr2);
        r.bizZip = t(fBizZip);
        r.status = t(fStatus);
        r.item = t(fItem);
        const QString mail = t(fMail);
        // Splits at the first @; without one the whole text goes to mail1 and mail2 stays empty.
        const qsizetype at = mail.indexOf(QLatin1Char('@'));
        r.mail1 = at < 0 ? mail : mail.left(at);
        r.mail2 = at < 0 ? QString() : mail.mid(at + 1);
        // Tested against the assignment, because an unassigned column would give this message for
        // each row.
        if (m_frame->Assigned(fRecAddr2) && r.recAddr2.isEmpty())
            AppendLog(QStringLiteral("Row:%1 주소상세(배송처) 정보가 없습니다.").arg(ImportFrame::SheetRow(row)));
        return;
    }
    r.row = row;
    r.site = int(VbVal(m_cmbBPlace->Text2()));
    if (r.site <= 0)
        r.site = modMain::CurSiteCode;  // the all-sites entry: the user's own site
    r.charge = m_fbUser->CODE();
    r.scode = int(VbVal(m_cmbSHouse->Text2()));
    r.code = t(fCode);
    r.bigo = t(fBigo);
    const QString d = t(fDate);
    // An empty date cell is no error and means today.
    if (d.isEmpty()) {
        r.date = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
        r.dateOk = true;
    } else {
        // Only the first ten characters are read, so a time after the date is dropped. A text that
        // is no date stays in r.date for the message with which storeRow refuses the row.
        const QDate dd = modDate2::ParseDateText(d.left(10));
        r.dateOk = dd.isValid();
        r.date = dd.isValid() ? dd.toString(QStringLiteral("yyyy-MM-dd")) : d;
    }
    r.qnt = number(t(fQnt));
    r.total = number(t(fTotal));
    r.fee = t(fFee);
    r.message = t(fMessage);
    r.orderNo = t(fOrderNo);
    r.added = t(fAdded);
    r.option = t(fOption);
    r.basePrice = number(t(fBasePrice));
    r.countAmt = number(t(fCountAmt));
    // Read just before the row is stored, not at the start of the run, since an earlier row may
    // have spread its customer's code to this one.
    r.ccode = CustCode(row);
}

// ---------------------------------------------------------------- checks

bool FrmTool_BatchSaleReady::RequireField(int n, const QString& name)
{
    if (m_frame->Assigned(n))
        return true;
    modMsgBox::ShowBox(name + QStringLiteral("는 필수입니다. 필드를 지정하세요."), {}, modMsgBox::StyleOkOnly);
    m_frame->Combo(0, n)->setFocus();
    return false;
}

// Stops at the first address cell in the range that contains a listed text. The list is split at
// commas and trimmed, so ":, #" looks for ":" and "#". An entry may have several characters, but a
// comma cannot be one.
bool FrmTool_BatchSaleReady::CheckAddressChars()
{
    if (m_txtExChar->text().isEmpty())
        return true;
    QStringList pieces;
    for (const QString& p : m_txtExChar->text().split(QLatin1Char(',')))
        if (!p.trimmed().isEmpty())
            pieces << p.trimmed();
    int start, end;
    rangeOf(start, end);
    for (int pass = 0; pass < 2; ++pass) {
        const int field = pass == 0 ? fRecAddr1 : fRecAddr2;
        if (!m_frame->Assigned(field))
            continue;
        for (int row = start; row <= end; ++row) {
            const QString cell = GetFieldText(field, row);
            for (const QString& p : pieces)
                if (cell.contains(p)) {
                    modMsgBox::MsgInfo(pass == 0 ? QStringLiteral("%1 : 행 자료중 사용할수 없는 [특수문자 :").arg(ImportFrame::SheetRow(row)) + p +
                                                       QStringLiteral("]가 발견되었습니다.")
                                                 : QStringLiteral("%1 : 행 자료중 사용할수 없는 특수문자 :").arg(ImportFrame::SheetRow(row)) + p +
                                                       QStringLiteral("가 발견되었습니다."));
                    return false;
                }
        }
    }
    return true;
}

// Goes through all data rows, not just the chosen range, and stops at the first main code that is
// empty or unknown. The division code passes, although readyProduct gives nullptr for it. Unknown
// codes in the added and option cells are only logged, which still makes btnImport_Click ask
// before the run.
bool FrmTool_BatchSaleReady::CheckProductCodes()
{
    const QString division = m_htField[3]->text();
    const QString is = m_htField[1]->text(), ie = m_htField[2]->text();
    for (int row = 1; row <= lastRow(); ++row) {
        const QString code = GetFieldText(fCode, row);
        if (code.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("%1: 행에 상품코드 정보가 없습니다.").arg(ImportFrame::SheetRow(row)));
            return false;
        }
        if (code != division && !readyProduct(code)) {
            modMsgBox::MsgInfo(QStringLiteral("%1: 행에 상품코드(").arg(ImportFrame::SheetRow(row)) + code + QStringLiteral(") 은(는) 등록되지 않은 상품입니다."));
            return false;
        }
        // Items of the text cells that name no product are told before the run.
        for (int f : {int(fAdded), int(fOption)}) {
            const QString cell = GetFieldText(f, row);
            if (cell.isEmpty())
                continue;
            // Items come as code;quantity;price. Only the code is needed here, so the quantity and
            // price markers are left empty.
            for (const QString& item : OrderText::ParseOrderText(cell, is, ie, {}, {}, {}, {}, {}, {})) {
                const QString c = item.section(QLatin1Char(';'), 0, 0).trimmed();
                if (!c.isEmpty() && c != division && !readyProduct(c))
                    AppendLog(QStringLiteral("Row:%1 등록되지 않은 상품코드(").arg(ImportFrame::SheetRow(row)) + c + QStringLiteral(")는 건너뜁니다."));
            }
        }
    }
    return true;
}

// Finds existing customers for rows that have no code yet, by business number if the row has a
// valid one, otherwise by recipient name together with a recipient phone. Among several hits the
// one registered last wins. A hit is spread at once to later rows of the same orderer, which the
// loop then passes over without a query.
void FrmTool_BatchSaleReady::MatchCustomers(int from)
{
    if (m_cust.size() < size_t(lastRow() + 1))
        m_cust.resize(size_t(lastRow() + 1));
    for (int row = from; row <= lastRow(); ++row) {
        if (!m_cust[size_t(row)].isEmpty())
            continue;
        RowRec r;
        LoadRowFields(0, row, r);
        SqlResult q;
        if (!r.bizNo.isEmpty()) {
            // Numbers stored earlier without their dashes are found too.
            q = modMySQL_Func::Query(QStringLiteral("SELECT code FROM customer WHERE compsn IN (?, ?) ORDER BY regdate DESC, code DESC LIMIT 1"),
                                     {r.bizNo, noDash(r.bizNo)});
        } else {
            // An empty name or phone finds nobody: it would match everyone.
            const QString name = modCompileEnv::LeftByte(r.recName, 40, true).trimmed();
            SqlValues phones;
            for (const QString& p : {r.recTel, r.recHp})
                if (!p.isEmpty())
                    phones.push_back(p);
            if (name.isEmpty() || phones.empty())
                continue;
            QString in = QStringLiteral("?");
            if (phones.size() == 2)
                in += QStringLiteral(", ?");
            QString sql = QStringLiteral("SELECT code FROM customer WHERE (compname LIKE ? ESCAPE '!' OR compalias LIKE ? ESCAPE '!') AND (");
            SqlValues v{SqlLike::Contains(name), SqlLike::Contains(name)};
            const char* cols[] = {"telno1", "telno2", "telno3", "hpno", "recetel", "recehp"};
            // The phone list is repeated for each of the six columns, so its values are appended
            // six times: two phones make 12 values after the two names, in the order of the
            // question marks.
            for (int i = 0; i < 6; ++i) {
                sql += (i ? QStringLiteral(" OR ") : QString()) + QString::fromLatin1(cols[i]) + QStringLiteral(" IN (") + in +
                       QLatin1Char(')');
                v.insert(v.end(), phones.begin(), phones.end());
            }
            sql += QStringLiteral(") ORDER BY regdate DESC, code DESC LIMIT 1");
            q = modMySQL_Func::Query(sql, v);
        }
        if (q.Ok() && !q.Empty()) {
            m_cust[size_t(row)] = q.Value();
            SpreadCustomerCode(row);
        }
    }
}

// Gives row p's code to later rows of the same orderer and returns those rows. The trade names
// must be equal and not empty, and one phone must match, telephone against mobile included: if row
// 2 has mobile 111 and row 5 the same name with telephone 111, row 5 takes row 2's code. Numbers
// are compared as written, dashes included. Rows that have a code keep it.
std::vector<int> FrmTool_BatchSaleReady::SpreadCustomerCode(int p)
{
    std::vector<int> changed;
    if (m_cust.size() < size_t(lastRow() + 1))
        m_cust.resize(size_t(lastRow() + 1));
    RowRec a;
    LoadRowFields(0, p, a);
    const QString code = CustCode(p);
    if (code.isEmpty())
        return changed;
    // Empty phones join nobody.
    auto same = [](const QString& x, const QString& y) { return !x.isEmpty() && x == y; };
    for (int i = p + 1; i <= lastRow(); ++i) {
        if (!m_cust[size_t(i)].isEmpty())
            continue;
        // Reads just the fields compared; LoadRowFields would also log a missing address for each
        // row looked at.
        RowRec b;
        b.trade = GetFieldText(fTrade, i).isEmpty() ? GetFieldText(fOrdName, i) : GetFieldText(fTrade, i);
        b.ordTel = GetFieldText(fOrdTel, i);
        b.ordHp = GetFieldText(fOrdHp, i);
        if (b.trade != a.trade || a.trade.isEmpty())
            continue;
        if (same(a.ordHp, b.ordHp) || same(a.ordTel, b.ordTel) || same(a.ordTel, b.ordHp) || same(a.ordHp, b.ordTel)) {
            m_cust[size_t(i)] = code;
            changed.push_back(i);
        }
    }
    return changed;
}

// Stops the import when an order number already belongs to a waiting sale of the last 30 days; one
// dated exactly 30 days back no longer counts. Only stored sales are compared, so rows of one
// sheet may share a number.
bool FrmTool_BatchSaleReady::CheckDuplicateOrders(int from)
{
    if (!m_frame->Assigned(fOrderNo))
        return true;
    if (m_cust.size() < size_t(lastRow() + 1))
        m_cust.resize(size_t(lastRow() + 1));
    const QString since = Clock::Today().addDays(-30).toString(QStringLiteral("yyyy-MM-dd"));
    for (int row = from; row <= lastRow(); ++row) {
        const QString no = GetFieldText(fOrderNo, row);
        if (no.isEmpty())
            continue;
        const QString n = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT COUNT(*) FROM sale_ready WHERE chknum = ? AND sdate > ?"),
                                                     {no, since});
        if (VbVal(n) > 0) {
            modMsgBox::MsgInfo(QStringLiteral("%1 : 행에서 중복된 고유번호가 있습니다. 이미 등록된 대기매출입니다.").arg(ImportFrame::SheetRow(row)));
            return false;
        }
    }
    return true;
}

// Settles the required fields and the user's confirmations first, then runs the checks, then the
// import. Up to ImportExl_Trade the database is only read, so each early return leaves it
// unchanged.
void FrmTool_BatchSaleReady::btnImport_Click()
{
    m_pkg = Package();
    if (!m_frame->Assigned(fCode)) {
        modMsgBox::ShowBox(QStringLiteral("상품코드는 필수입니다. 필드를 지정하세요.\r\n또는 [상품 인식방법]을 확인하세요."), {},
                           modMsgBox::StyleOkOnly);
        m_frame->Combo(0, fCode)->setFocus();
        return;
    }
    if (!RequireField(fOrdName, QStringLiteral("거래처명")))
        return;
    if (m_fbUser->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("담당자는 필수 입니다. 담당자를 선택하세요"));
        m_fbUser->setFocus();
        return;
    }
    if (!m_frame->Assigned(fOrderNo) &&
        modMsgBox::MsgYesNo(QStringLiteral("고유번호 체크를 위한 필드가 지정되지 않았습니다.\r\n그래도 계속 하시겠습니까?"), {}, false) !=
            modMsgBox::AnsYes) {
        m_frame->Combo(0, fOrderNo)->setFocus();
        return;
    }
    if (modMsgBox::ShowBox(ImportFrame::BackupQuestion(), {}, modMsgBox::StyleYesNo | modMsgBox::StyleQuestion | modMsgBox::StyleDefaultButton2) != modMsgBox::AnsYes)
        return;
    m_frame->ClearLog();
    WaitCursor wait;
    // Products and tax modes may have been edited since the last run, so both caches start empty.
    m_products.clear();
    m_custTax.clear();
    const QString checkLine = QStringLiteral("자료검사중...  ") + Clock::Now().toString(QStringLiteral("HH:mm:ss"));
    AppendLog(checkLine);
    if (!CheckAddressChars() || !CheckProductCodes())
        return;
    // With box 8 ticked no existing customer is looked up; a row still without a code gets a new
    // customer in storeRow, unless an earlier row of the same orderer passes its code on.
    if (!m_chkMulti[8]->isChecked())
        MatchCustomers(1);
    if (!CheckDuplicateOrders(1)) {
        AppendLog(QStringLiteral("작업중단!"));
        return;
    }
    // Dates that read as no date are told before the run.
    int start, end;
    rangeOf(start, end);
    for (int row = start; row <= end; ++row) {
        const QString d = GetFieldText(fDate, row);
        if (!d.isEmpty() && !modDate2::ParseDateText(d.left(10)).isValid())
            AppendLog(QStringLiteral("Row:%1 일자형식이 잘못되었습니다.(").arg(ImportFrame::SheetRow(row)) + d + QLatin1Char(')'));
    }
    // The log was cleared before the check, so it should hold the time line and nothing else. Any
    // further line, such as an unknown item code, a missing address or a bad date, brings up the
    // question.
    if (m_frame->LogText() != checkLine + QLatin1Char('\n') &&
        modMsgBox::MsgYesNo(QStringLiteral("자료검사도중 문제가 발견되었습니다.\r\n그래도 가져오기를 하시겠습니까?"), {}, false) !=
            modMsgBox::AnsYes) {
        AppendLog(QStringLiteral("작업중단!"));
        return;
    }
    AppendLog(kDash);
    AppendLog(QStringLiteral("가져오기작업 시작 ") + Clock::Now().toString(QStringLiteral("HH:mm:ss")));
    AppendLog(kDash);
    AppendLog(QString());
    fpSpread* g = m_frame->spList();
    // Row and column -1 address the whole sheet, so no cell stays bold from an earlier run.
    g->SetCol(-1);
    g->SetRow(-1);
    g->SetFontBold(false);
    ImportExl_Trade();
    AppendLog(QString());
    AppendLog(kDash);
    AppendLog(QStringLiteral("가져오기작업 종료 ") + Clock::Now().toString(QStringLiteral("HH:mm:ss")));
    AppendLog(kDash);
    modMsgBox::MsgInfo(QStringLiteral("작업이 완료되었습니다."));
}

// ---------------------------------------------------------------- the run

void FrmTool_BatchSaleReady::ImportExl_Trade()
{
    // Stores the range in sheet order and goes on after a refused row, whose sheet number is
    // listed at the end. Lines stored one after another for the same customer form one package, so
    // the rows cannot be reordered freely.
    m_frame->BeginPass();
    if (m_cust.size() < size_t(lastRow() + 1))
        m_cust.resize(size_t(lastRow() + 1));
    int start, end;
    rangeOf(start, end);
    m_market = int(VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT code FROM t_market WHERE name = ? ORDER BY code LIMIT 1"),
                                                    {m_cmbMarket->currentText()})));
    // 1 is the code the market list leaves out; it stands for no market found.
    if (m_market <= 0)
        m_market = 1;
    m_pkg = Package();
    int count = 0;
    QStringList refused;
    for (int row = start; row <= end; ++row) {
        RowRec r;
        LoadRowFields(0, row, r);
        LoadRowFields(1, row, r);
        QStringList problems;
        if (storeRow(row, r, problems)) {
            m_frame->MarkRow(row);
            ++count;
        } else {
            refused << QString::number(ImportFrame::SheetRow(row));
        }
        for (const QString& p : problems)
            AppendLog(p);
        // Repeats the timer's call after every 50 stored rows, since the timer may not get its
        // turn while this loop runs. The test for count > 0 is needed because 0 % 50 is 0 as well.
        if (count > 0 && count % 50 == 0)
            modDate2::SetUserLogon(false);
        m_frame->Step();
    }
    // A package is closed by the next customer's line; the last one has no successor and gets its
    // gift line here, in a transaction of its own. lastLine is 0 when no package is open, and then
    // nothing is due.
    if (m_pkg.lastLine != 0) {
        SqlResult gift = SqlTransaction::Run([&](SqlTransaction&) { return AddFreeGiftLine(); });
        if (!gift.Ok())
            AppendLog(QStringLiteral("마지막 묶음의 무료기획 라인을 저장하지 못하였습니다."));
    }
    AppendLog(QString::number(count) + QStringLiteral("건의 자료를 가져오기 하였습니다."));
    if (!refused.isEmpty())
        AppendLog(QStringLiteral("가져오지 못한 행: ") + refused.join(QStringLiteral(", ")));
}

// One row with its customer and lines in one transaction; false when the
// row was refused (nothing of it stays).
bool FrmTool_BatchSaleReady::storeRow(int row, RowRec& r, QStringList& problems)
{
    // A text the code page lacks refuses the row, naming the character.
    for (int n = 0; n < kFields; ++n) {
        if (!m_frame->Assigned(n))
            continue;
        QString label = m_frame->Label(0, n)->text();
        label.chop(1);
        if (const QString u = ImportFrame::Unstorable(GetFieldText(n, row), label.trimmed()); !u.isEmpty()) {
            problems << QStringLiteral("Row:%1 ").arg(ImportFrame::SheetRow(row)) + u + QStringLiteral(" 이 행을 가져오지 않았습니다.");
            return false;
        }
    }
    if (!r.dateOk) {
        problems << QStringLiteral("Row:%1 일자형식이 잘못되어 이 행을 가져오지 않았습니다.(").arg(ImportFrame::SheetRow(row)) + r.date + QLatin1Char(')');
        return false;
    }
    // These outlive the row. A refused row must leave neither its step in the package nor its
    // customer codes behind, since a customer that was rolled back has no record.
    const Package before = m_pkg;
    const std::vector<QString> custBefore = m_cust;
    std::vector<int> spread;
    QStringList found;
    bool refusedCust = false;
    SqlResult res = SqlTransaction::Run([&](SqlTransaction& tx) {
        // The body may run again after RetryLater, so each attempt goes back to the state before
        // the row and works on its own copy of r.
        m_pkg = before;
        m_cust = custBefore;
        found.clear();
        refusedCust = false;
        RowRec rec = r;
        // A row without a code creates its customer, one with a code updates it. Afterwards the
        // code stands in m_cust in both cases and is read from there.
        if (rec.ccode.isEmpty() ? !newCustomer(tx, row, rec, spread) : !foundCustomer(row, rec, spread)) {
            refusedCust = true;
            return false;
        }
        rec.ccode = CustCode(row);
        const QString division = m_htField[3]->text();
        // The unit price is total / quantity: 3 pieces for 30000 make 10000 each. Quantity 0
        // cannot divide, so the main line is left out while the items of the text cells are still
        // stored. The division code names no product, so nothing is reported for it.
        if (rec.qnt == 0) {
            if (rec.code != division)
                found << QStringLiteral("Row:%1 수량이 0이어서 주상품(").arg(ImportFrame::SheetRow(row)) + rec.code + QStringLiteral(") 라인을 만들지 않았습니다.");
        } else if (!AddProductLines(rec, rec.code, rec.qnt, rec.total / rec.qnt, true, found)) {
            return false;
        }
        // With the division code as main code no main line is stored, so the settlement amount
        // moves to the first item; otherwise the items do not carry it.
        bool first = rec.code == division;
        for (int part = 0; part < 2; ++part) {
            const QString cell = part == 0 ? rec.added : rec.option;
            if (cell.isEmpty())
                continue;
            const int q0 = part == 0 ? 4 : 8;
            const int all = part == 0 ? 12 : 14;
            const QStringList items =
                OrderText::ParseOrderText(cell, m_htField[1]->text(), m_htField[2]->text(), m_htField[q0]->text(),
                                          m_htField[q0 + 1]->text(), m_htField[q0 + 2]->text(), m_htField[q0 + 3]->text(),
                                          m_htField[all]->text(), m_htField[all + 1]->text());
            const bool byQnt = m_chkMulti[part == 0 ? 0 : 2]->isChecked();
            const bool unitPrice = m_chkMulti[part == 0 ? 6 : 7]->isChecked();
            const bool priceByQnt = m_chkMulti[part == 0 ? 1 : 3]->isChecked();
            const bool addBase = m_chkMulti[part == 0 ? 4 : 5]->isChecked();
            for (const QString& item : items) {
                const QStringList bits = item.split(QLatin1Char(';'));
                // Item "A1;2;6000" in a row of quantity 3: multiplied by the row it becomes 6
                // pieces, and as 6000 is the amount for all of them, the unit price is 6000 / 6 =
                // 1000. With the unit price option 6000 stays as it is. After that the price may
                // be multiplied by the row's quantity, 3000, and raised by a base price of 500,
                // 3500. The quantity must be final before the division.
                double qnt = number(bits.value(1)), price = number(bits.value(2));
                if (byQnt)
                    qnt *= rec.qnt;
                if (!unitPrice) {
                    if (qnt == 0)
                        found << QStringLiteral("Row:%1 수량이 0인 추가상품(").arg(ImportFrame::SheetRow(row)) + bits.value(0).trimmed() +
                                     QStringLiteral(")은 단가를 나눌 수 없어 적힌 금액을 그대로 씁니다.");
                    else
                        price /= qnt;
                }
                if (priceByQnt)
                    price *= rec.qnt;
                if (addBase)
                    price += rec.basePrice;
                if (!AddProductLines(rec, bits.value(0).trimmed(), qnt, price, first, found))
                    return false;
                first = false;
            }
        }
        return true;
    });
    if (!res.Ok()) {
        m_pkg = before;
        m_cust = custBefore;
        problems << found;
        problems << (refusedCust ? QStringLiteral("Row:%1 거래처를 저장하지 못하여 이 행을 가져오지 않았습니다.").arg(ImportFrame::SheetRow(row))
                                 : QStringLiteral("Row:%1 대기매출 저장중 오류가 발생하여 이 행을 가져오지 않았습니다.").arg(ImportFrame::SheetRow(row)));
        // A customer created by this row may have its tax mode cached under a code that no longer
        // exists and could be handed out again, so the caches are dropped with the row.
        m_products.clear();
        m_custTax.clear();
        return false;
    }
    problems << found;
    return true;
}

// Creates the customer from the row and from the type and group chosen in the window. On success
// the code is in m_cust for this row and for later rows of the same orderer, which then update
// this customer instead of making another.
bool FrmTool_BatchSaleReady::newCustomer(SqlTransaction& tx, int row, RowRec& r, std::vector<int>& spread)
{
    const QString code = ImportFrame::NextDigitCode(QStringLiteral("customer"), QStringLiteral("code"), 8);
    if (code.isEmpty())
        return false;
    const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    const int gcode = m_cboGroup2->currentIndex() < 0 ? -1 : m_cboGroup2->currentData().toInt();
    const int ctype = m_cboGroup->currentIndex() < 0 ? -1 : m_cboGroup->currentData().toInt();
    // 29 values serve 30 columns, as part is the constant 2. The mobile number is given twice, for
    // telno2 and hpno, and so is the person in charge, for charge and custuser.
    SqlResult ins = modMySQL_Func::Execute(
        QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, telno1, telno2, hpno, charge, regdate, part, lastmodify, "
                       "zip4, addr41, addr42, recename, recetel, recehp, scode, custuser, zipcode, addr1, addr2, gcode, c_custtype, "
                       "compsn, ceoname, status, item, email, emaildomain) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {code, r.site, r.trade, r.ordName, r.ordTel, r.ordHp, r.ordHp, r.charge, today, today, r.recZip, r.recAddr1, r.recAddr2,
         r.recName, r.recTel, r.recHp, r.scode, r.charge, r.bizZip, r.bizAddr1, r.bizAddr2, gcode, ctype, r.bizNo, r.ceo, r.status,
         r.item, r.mail1, r.mail2});
    // 1062 is MySQL's error for a duplicate key. A new attempt asks NextDigitCode again, so false
    // does not by itself refuse the row here.
    if (ins.ErrorNumber() == 1062) {
        tx.RetryLater();  // another workstation took the number
        return false;
    }
    if (!ins.Ok() || ins.NoChange())
        return false;
    modMain_SQL_Trans::CreateCustBase(code, 0, 0);
    // Must be set before the next call, which reads the code to spread from m_cust.
    m_cust[size_t(row)] = code;
    spread = SpreadCustomerCode(row);
    return true;
}

// Brings an existing customer up to date: recipient data from each row, business number and
// address only where the sheet has them. FOR UPDATE locks the record until the transaction ends,
// so a phone field found free is still free at the UPDATE. A code without a record refuses the
// row.
bool FrmTool_BatchSaleReady::foundCustomer(int row, RowRec& r, std::vector<int>& spread)
{
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT telno1, telno2, telno3, telno4, telno5, telno6, hpno, recetel, recehp "
                                                      "FROM customer WHERE code = ? FOR UPDATE"),
                                       {r.ccode});
    if (!q.Ok() || q.Empty())
        return false;
    const SqlRow c = q.Row(0);
    QString tel[6];
    for (int i = 0; i < 6; ++i)
        tel[i] = c.Text(i);
    const QString hpno = c.Text(6);
    QString extra;
    SqlValues extraV;
    // A recipient number that the customer does not hold yet goes into the
    // first free one of telno3..telno6; the customer's own numbers (mobile
    // included) are never copied there.
    auto addExtra = [&](const QString& phone, const QString& stored) {
        // stored is the recipient number held so far, recetel or recehp; an unchanged number needs
        // no further field. Dashes are ignored in these comparisons.
        if (phone.isEmpty() || noDash(phone) == noDash(stored))
            return;
        for (int i = 0; i < 6; ++i)
            if (noDash(tel[i]) == noDash(phone))
                return;
        if (noDash(hpno) == noDash(phone))
            return;
        for (int i = 2; i < 6; ++i)
            if (tel[i].isEmpty()) {
                // Noted in tel too, so the second call neither takes the same field nor adds the
                // same number again. With only telno3 in use, recTel goes to telno4 and a
                // different recHp to telno5. With all four in use the number is not added.
                tel[i] = phone;
                extra += QStringLiteral(", telno%1 = ?").arg(i + 1);
                extraV.push_back(phone);
                return;
            }
    };
    addExtra(r.recTel, c.Text(7));
    addExtra(r.recHp, c.Text(8));
    QString sql = QStringLiteral("UPDATE customer SET lastmodify = ?, zip4 = ?, addr41 = ?, addr42 = ?, recename = ?, recetel = ?, "
                                 "recehp = ?");
    SqlValues v{Clock::Today().toString(QStringLiteral("yyyy-MM-dd")), r.recZip, r.recAddr1, r.recAddr2, r.recName, r.recTel, r.recHp};
    // Question marks and values must stay in step, so the values of each added piece are appended
    // before the next piece.
    sql += extra;
    v.insert(v.end(), extraV.begin(), extraV.end());
    if (!r.bizZip.isEmpty()) {
        sql += QStringLiteral(", zipcode = ?");
        v.push_back(r.bizZip);
    }
    // Both address lines change together; a new first line beside the old detail line would mix
    // two addresses.
    if (!r.bizAddr1.isEmpty()) {
        sql += QStringLiteral(", addr1 = ?, addr2 = ?");
        v.push_back(r.bizAddr1);
        v.push_back(r.bizAddr2);
    }
    // Company name, owner, status and item are replaced only along with a business number that
    // passed the check; otherwise the stored ones stay.
    if (!r.bizNo.isEmpty()) {
        sql += QStringLiteral(", compsn = ?, compname = ?, ceoname = ?, status = ?, item = ?");
        for (const QString& s : {r.bizNo, r.trade, r.ceo, r.status, r.item})
            v.push_back(s);
    }
    sql += QStringLiteral(", email = ?, emaildomain = ? WHERE code = ?");
    v.push_back(r.mail1);
    v.push_back(r.mail2);
    v.push_back(r.ccode);
    if (!modMySQL_Func::Execute(sql, v).Ok())
        return false;
    spread = SpreadCustomerCode(row);
    return true;
}

// Finds a product by the sheet's code, which is code2, and remembers the answer, misses included.
// nullptr stands for an empty, unknown or division code. If products share a code2, the lowest
// code wins. The pointer leads into the cache, so do not hold it across a further lookup or a
// clear.
const FrmTool_BatchSaleReady::ReadyProduct* FrmTool_BatchSaleReady::readyProduct(const QString& code2)
{
    if (code2.isEmpty() || code2 == m_htField[3]->text())
        return nullptr;
    auto it = m_products.find(code2);
    if (it == m_products.end()) {
        // The LEFT JOIN keeps a product that has no price record at the user's site; an inner join
        // would make it look unregistered.
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT m.code, m.name, m.norm, m.taxmode, d.saleprice FROM product_m m "
                                                          "LEFT JOIN product_d d ON d.pcode = m.code AND d.ocode = ? "
                                                          "WHERE m.code2 = ? ORDER BY m.code LIMIT 1"),
                                           {int(modMain::CurSiteCode), code2});
        ReadyProduct p;
        if (q.Ok() && !q.Empty())
            p = {q.Row(0).Text(0), q.Row(0).Text(1), q.Row(0).Text(2), q.Row(0).Int(3), q.Row(0).Num(4)};
        it = m_products.insert(code2, p);
    }
    return it->code.isEmpty() ? nullptr : &*it;
}

// Asked once per customer and then taken from the cache, which storeRow empties when a row is
// rolled back.
int FrmTool_BatchSaleReady::custTaxMode(const QString& ccode)
{
    auto it = m_custTax.find(ccode);
    if (it == m_custTax.end())
        it = m_custTax.insert(
            ccode, int(VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT taxmode FROM customer WHERE code = ?"), {ccode}))));
    return *it;
}

// Stores one line for a plain product, or one per component for a set. The set has no line of its
// own; its code goes into setcode of the component lines. A set of 2 A and 1 B ordered 3 times
// gives 6 A and 3 B. Components are passed price 0 and so get their own sale price; the price
// argument counts for plain products only.
bool FrmTool_BatchSaleReady::AddProductLines(const RowRec& r, const QString& code, double qnt, double price, bool first,
                                             QStringList& problems)
{
    const ReadyProduct* set = readyProduct(code);
    if (set) {
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT m.code2, s.qnt FROM prodset s INNER JOIN product_m m ON m.code = s.pscode "
                                                          "WHERE s.pcode = ? ORDER BY s.seq"),
                                           {set->code});
        if (!q.Ok())
            return false;
        if (!q.Empty()) {
            bool firstLine = first;
            for (const SqlRow& c : q.Rows()) {
                if (!InsertReadyLine(r, c.Text(0), c.Num(1) * qnt, 0, firstLine, code, problems))
                    return false;
                // Otherwise the settlement amount would be counted once per component.
                firstLine = false;
            }
            return true;
        }
    }
    // Codes that name no product arrive here too; InsertReadyLine reports and skips them.
    return InsertReadyLine(r, code, qnt, price, first, QString(), problems);
}

// Stores one waiting sale and moves the package on. An empty or unknown code is skipped with a
// message and still returns true, so the rest of the row is stored; the division code is skipped
// silently. false means a failed write and rolls back the whole row.
bool FrmTool_BatchSaleReady::InsertReadyLine(const RowRec& r, const QString& code, double qnt, double price, bool first,
                                             const QString& setCode, QStringList& problems)
{
    if (code.isEmpty()) {
        problems << QStringLiteral("%1행: 관리코드가 지정되지 않은 상품이 발견되었습니다.").arg(ImportFrame::SheetRow(r.row));
        return true;
    }
    const ReadyProduct* p = readyProduct(code);
    if (!p) {
        if (code != m_htField[3]->text())
            problems << QStringLiteral("Row:%1 등록되지 않은 상품코드(").arg(ImportFrame::SheetRow(r.row)) + code + QStringLiteral(")는 건너뜁니다.");
        return true;
    }
    // Price 0 stands for "not given"; the components of a set rely on this.
    if (price == 0)
        price = p->saleprice;
    // A product with taxmode 0 overrides the customer's tax mode; for the others the customer
    // decides.
    int vat = p->taxmode == 0 ? 0 : custTaxMode(r.ccode);
    double amount = 0, tax = 0;
    modMain_SQL::CalcVATByType(vat, qnt, price, amount, tax);
    // Lines are numbered from 1 within a package. For customers A, A, B the lines of A get 1 and
    // 2, then the gift line closes A's package and B starts at 1. That gift line belongs to the
    // transaction of B's row: if the row is refused, storeRow restores m_pkg and the gift line is
    // due again.
    if (m_pkg.cust.isEmpty()) {
        m_pkg.cust = r.ccode;
        m_pkg.line = 1;
    } else if (m_pkg.cust != r.ccode) {
        if (m_pkg.lastLine != 0 && !AddFreeGiftLine())
            return false;
        m_pkg.cust = r.ccode;
        m_pkg.line = 1;
    } else {
        ++m_pkg.line;
    }
    WaitingSale s;
    s.ocode = r.site;
    s.sdate = r.date;
    s.scode = r.scode;
    s.charge = r.charge;
    s.ccode = r.ccode;
    s.pcode = p->code;
    s.pname = p->name;
    s.pnorm = p->norm;
    s.qnt = qnt;
    s.price = price;
    s.amount = amount;
    s.tax = tax;
    s.dc = 0;
    s.total = amount + tax;
    s.message = r.message;
    s.bigo = r.bigo;
    s.c_deliver = m_cmbDeliver->currentIndex() < 0 ? 1 : m_cmbDeliver->currentData().toInt();
    s.c_market = m_market;
    // 0 for an empty cell, 2 when the cell equals marker 0 exactly, 1 for any other text.
    s.receipttype = r.fee.isEmpty() ? 0 : (r.fee == m_htField[0]->text() ? 2 : 1);
    s.detel = r.recTel;
    s.dehp = r.recHp;
    s.dezip = r.recZip;
    s.deaddr1 = r.recAddr1;
    s.deaddr2 = r.recAddr2;
    s.chknum = r.orderNo;
    s.decname = r.recName;
    // The order decides: no business number means no proof, and a product with taxmode 0 keeps its
    // own kind even when box 8 is ticked.
    s.proof = r.bizNo.isEmpty() ? QString()
              : p->taxmode == 0 ? QStringLiteral("면세계산서")
              : m_chkMulti[8]->isChecked() ? QStringLiteral("미발행")
                                           : QStringLiteral("전자계산서");
    s.countamt = first ? r.countAmt : 0;
    s.setcode = setCode;
    s.packageno = QString::number(m_pkg.line);
    if (WaitingStore::InsertAt(s) != WaitingStore::Write::Done)
        return false;
    // AddFreeGiftLine copies the last line of the package, so its code is kept here.
    m_pkg.lastLine = s.code;
    return true;
}

// Closes the open package. It loads the last line, replaces product, quantity and amounts and
// stores the result as a new line, so customer, date, delivery and market data carry over. Call it
// only while lastLine is not 0; resetting it at the end prevents a second gift line for the same
// package.
bool FrmTool_BatchSaleReady::AddFreeGiftLine()
{
    WaitingSale s;
    if (!WaitingStore::Load(m_pkg.lastLine, s))
        return false;
    s.pcode = m_giftCode;
    s.pname = QStringLiteral("[[무료기획]]1");
    s.pnorm = QStringLiteral("무료기획");
    s.qnt = 1;
    s.price = s.amount = s.tax = s.dc = s.total = 0;
    // The gift line takes no number within the package.
    s.packageno.clear();
    s.bigo.clear();
    // The package's settlement is on its first line already.
    s.countamt = 0;
    // Put aside before InsertAt, which works on s itself and leaves the new line's code in it.
    const QString stamp = s.inserttime;
    const QString edited = s.lasteditnow;
    if (WaitingStore::InsertAt(s) != WaitingStore::Write::Done)
        return false;
    // The copy keeps the stamps of the line it copies.
    if (!modMySQL_Func::Execute(QStringLiteral("UPDATE sale_ready SET inserttime = ?, lasteditnow = ? WHERE code = ?"),
                                {stamp, edited, (long long)s.code})
             .Ok())
        return false;
    m_pkg.lastLine = 0;
    return true;
}
