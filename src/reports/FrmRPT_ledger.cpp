/*
 * Shows a customer's ledger for a period, as sales or as purchases, with a pick list on the left
 * and the customer's details below. Form_Load restores the stored options and InitForm sets the
 * side of the business in m_eBusiMode. A query collects the filters in QueryOptions and passes
 * them to Ledger::Build or, if so chosen, to LedgerOld::Display. Moving through the rows refreshes
 * the detail panel, and a double click opens the voucher named by the tag of the row's date cell.
 * m_info[4] and m_nLastCListRow remember what is shown, so that repeated events do not repeat the
 * work.
 */
#include "reports/FrmRPT_ledger.h"
#include "core/db/CommonOptions.h"
#include "reports/LedgerOld.h"
#include "core/db/SqlText.h"
#include "core/db/modMain_SQL_Option.h"
#include "ui/controls/MasterData.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/modSMSLink.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/BarWidgets.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/Twips.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/PurgeNote.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Ledger;

namespace {
const QString kForm = QStringLiteral("FrmRPT_ledger");
const QString kConfig = QStringLiteral("Config");
const QString kConfigForm = QStringLiteral("Config_Form");

QCheckBox* check(QWidget* parent, const QString& text, const QString& name)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

QString setting(const QString& section, const QString& key, const QString& def)
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), section, key, def);
}
}

// The signals are connected before Form_Load restores the stored values, so the handlers that
// store an option first ask isVisible: values set before the window is shown neither write
// settings nor run a query.
FrmRPT_ledger::FrmRPT_ledger(QWidget* parent) : TaskForm(kForm, Kind::Task, parent)
{
    SetCaption(QStringLiteral("매출처 원장"));
    auto* root = new QVBoxLayout(this);
    // Top bar: filters, summarising kind, order, the detail settings.
    m_pnlTop = new QWidget(this);
    m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* top = new QHBoxLayout(m_pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    m_chkTaxOnly = check(m_pnlTop, QStringLiteral("계산서 발행분만 조회"), QStringLiteral("chkTaxOnly"));
    m_chkDraftOnly = check(m_pnlTop, QStringLiteral("명세표 발행분만 조회"), QStringLiteral("chkDraftOnly"));
    // The index in m_chkSetup is also the number at the end of the stored key, so the boxes are
    // not in screen order: 2 stands here and the others in the settings frame. All six must exist
    // before the loop that connects them.
    m_chkSetup[2] = check(m_pnlTop, QStringLiteral("무거래업체 숨김"), QStringLiteral("chkSetup(2)"));
    m_chkSumConst = check(m_pnlTop, QStringLiteral("현장별"), QStringLiteral("chkSumConst"));
    m_chkOldVer = check(m_pnlTop, QStringLiteral("구버전 처리방식(신버전버그 발생시만 사용)"), QStringLiteral("chkOldVer"));
    m_cmbOrderBy = new QComboBox(m_pnlTop);
    m_cmbOrderBy->setObjectName(QStringLiteral("cmbOrderBy"));
    m_cmbOrderBy->addItems({QStringLiteral("코드순"), QStringLiteral("이름순")});
    m_cboSUMType = new QComboBox(m_pnlTop);
    m_cboSUMType->setObjectName(QStringLiteral("cboSUMType"));
    // The position in this list is the summary kind itself: it is stored, passed on as sumType and
    // compared with Detail, ByProduct and ByDay. Inserting or reordering entries changes the
    // meaning of stored settings.
    m_cboSUMType->addItems({QStringLiteral("상세"), QStringLiteral("상품별"), QStringLiteral("일집계"), QStringLiteral("월집계")});
    for (QWidget* w : std::initializer_list<QWidget*>{m_chkTaxOnly, m_chkDraftOnly, m_chkSetup[2], m_chkSumConst, m_chkOldVer,
                                                     m_cmbOrderBy, m_cboSUMType})
        top->addWidget(w);
    m_btnSetup = BarButton(m_pnlTop, top, QStringLiteral("세부설정"), "btnSetup");
    m_btnSetup->setCheckable(true);
    top->addStretch();
    m_btnExcel = BarButton(m_pnlTop, top, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnClose = BarButton(m_pnlTop, top, QStringLiteral("닫기 &C"), "btnClose");
    root->addWidget(m_pnlTop);

    // Query bar.
    auto* bar2w = new QWidget(this);
    bar2w->setObjectName(QStringLiteral("pnlTop2"));
    auto* bar2 = new QHBoxLayout(bar2w);
    bar2->setContentsMargins(0, 0, 0, 0);
    m_fbConst = new ucFindBox(bar2w);
    m_fbConst->setObjectName(QStringLiteral("fbConst"));
    m_fbConst->SetFindType(6);
    m_chkTerm = check(bar2w, QStringLiteral("기간:"), QStringLiteral("chkTerm"));
    m_hmDate = new HCTerm(bar2w);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    m_hmDate->setMinimumSize(260, 24);
    m_fbCust = new ucFindBox(bar2w);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    m_fbCust->SetUseMultiSelect(true);
    m_fbUser = new ucFindBox(bar2w);
    m_fbUser->setObjectName(QStringLiteral("fbUser"));
    m_fbUser->SetFindType(2);
    bar2->addWidget(m_fbConst);
    bar2->addWidget(m_chkTerm);
    bar2->addWidget(m_hmDate);
    bar2->addWidget(new QLabel(QStringLiteral("거래처:"), bar2w));
    bar2->addWidget(m_fbCust, 2);
    bar2->addWidget(new QLabel(QStringLiteral("담당자:"), bar2w));
    bar2->addWidget(m_fbUser, 1);
    m_btnQuery = BarButton(bar2w, bar2, QStringLiteral("조회 F5"), "btnQuery");
    m_btnPrint = BarButton(bar2w, bar2, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnQueryNo = BarButton(bar2w, bar2, QStringLiteral("체결번호검색"), "btnQueryNo");
    root->addWidget(bar2w);

    // Customer list at the left, the ledger in the centre.
    auto* mid = new QHBoxLayout;
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("pnlTop1"));
    auto* leftLay = new QVBoxLayout(left);
    leftLay->setContentsMargins(0, 0, 0, 0);
    auto* find = new QHBoxLayout;
    m_search = new QLineEdit(left);
    m_search->setObjectName(QStringLiteral("htField(0)"));
    find->addWidget(m_search, 1);
    m_btnQueryCust = BarButton(left, find, QStringLiteral("검색"), "btnQueryCust");
    leftLay->addLayout(find);
    m_cList = new fpSpread(left);
    m_cList->setObjectName(QStringLiteral("spCList"));
    leftLay->addWidget(m_cList, 1);
    left->setMaximumWidth(180);
    mid->addWidget(left);
    m_sp = new fpSpread(this);
    m_sp->setObjectName(QStringLiteral("spList"));
    mid->addWidget(m_sp, 1);
    root->addLayout(mid, 1);
    m_purged = PurgeNote::NewLabel(this);
    root->addWidget(m_purged);

    // The customer panel.
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* grid = new QGridLayout(bottom);
    grid->setContentsMargins(0, 0, 0, 0);
    // DispCustPanel fills these labels by number, so number and place must agree: 3 name, 1
    // representative, 0 phone and fax, 2 address, 8 to 11 the receiver, 12 the group.
    for (int i = 0; i < 13; ++i) {
        m_info[i] = new QLabel(bottom);
        m_info[i]->setObjectName(QStringLiteral("pnlInfo(%1)").arg(i));
        m_info[i]->setFrameShape(QFrame::Panel);
        m_info[i]->setFrameShadow(QFrame::Sunken);
    }
    // 4 keeps the shown customer's code; 5 to 7 are unused numbers.
    for (int i : {4, 5, 6, 7})
        m_info[i]->hide();
    grid->addWidget(new QLabel(QStringLiteral("거래처정보"), bottom), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("상호:"), bottom), 0, 1);
    grid->addWidget(m_info[3], 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("대표자명:"), bottom), 0, 3);
    grid->addWidget(m_info[1], 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("전화/팩스:"), bottom), 0, 5);
    grid->addWidget(m_info[0], 0, 6);
    grid->addWidget(new QLabel(QStringLiteral("주소:"), bottom), 1, 1);
    grid->addWidget(m_info[2], 1, 2, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("수취인명정보"), bottom), 2, 0);
    grid->addWidget(m_info[8], 2, 2);
    grid->addWidget(m_info[9], 2, 4);
    grid->addWidget(m_info[10], 2, 6);
    grid->addWidget(m_info[11], 3, 2, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("지역/그룹"), bottom), 1, 7);
    grid->addWidget(m_info[12], 1, 8);
    auto* btns = new QHBoxLayout;
    m_btnSMS = BarButton(bottom, btns, QStringLiteral("문자"), "btnSMS");
    m_btnTel = BarButton(bottom, btns, QStringLiteral("전화걸기"), "btnTel");
    m_btnCustEdit = BarButton(bottom, btns, QStringLiteral("거래처수정"), "btnCustEdit");
    grid->addLayout(btns, 0, 7, 1, 2);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(4, 1);
    grid->setColumnStretch(6, 1);
    root->addWidget(bottom);

    // Detail settings, shown in front of the grid while the toggle is down.
    m_fraSetup = new QGroupBox(QStringLiteral("세부설정"), this);
    m_fraSetup->setObjectName(QStringLiteral("fraSetup"));
    auto* fl = new QVBoxLayout(m_fraSetup);
    m_chkSetup[3] = check(m_fraSetup, QStringLiteral("일계생략"), QStringLiteral("chkSetup(3)"));
    m_chkSetup[4] = check(m_fraSetup, QStringLiteral("월계생략"), QStringLiteral("chkSetup(4)"));
    m_chkDC = check(m_fraSetup, QStringLiteral("입금시의 할인금액 입금액에 포함"), QStringLiteral("chkDC"));
    m_chkSetup[1] = check(m_fraSetup, QStringLiteral("건별잔액 숨김"), QStringLiteral("chkSetup(1)"));
    m_chkSetup[0] = check(m_fraSetup, QStringLiteral("일별 빈줄삽입"), QStringLiteral("chkSetup(0)"));
    m_chkSetup[5] = check(m_fraSetup, QStringLiteral("거래처별 빈줄삽입"), QStringLiteral("chkSetup(5)"));
    for (QCheckBox* c : {m_chkSetup[3], m_chkSetup[4], m_chkDC, m_chkSetup[1]})
        fl->addWidget(c);
    for (QCheckBox* c : {m_chkSetup[0], m_chkSetup[5]}) {
        auto* line = new QHBoxLayout;
        line->addWidget(c);
        auto* note = new QLabel(QStringLiteral("(처리시간 지연)"), m_fraSetup);
        note->setStyleSheet(QStringLiteral("color: red"));
        line->addWidget(note);
        fl->addLayout(line);
    }
    auto* cancel = new QPushButton(QStringLiteral("숨김"), m_fraSetup);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    fl->addWidget(cancel);
    m_fraSetup->hide();
    m_fraSetup->move(300, 60);
    m_fraSetup->adjustSize();

    GridMenu::Setup menu;
    menu.subTotals = true;
    // The print and export buttons run the window's own handlers below (a
    // button given here too would print or export twice a click).
    GridMenu::Wire(this, m_sp, menu);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { Print(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { GridMenu::Export(this, m_sp); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnQueryNo, &QPushButton::clicked, this, Slot("btnQueryNo_Click", [this] { btnQueryNo_Click(); }));
    connect(m_btnQueryCust, &QPushButton::clicked, this, Slot("btnQueryCust_Click", [this] { btnQueryCust_Click(); }));
    connect(m_search, &QLineEdit::returnPressed, this, Slot("htField_KeyPress", [this] { btnQueryCust_Click(); }));
    connect(m_btnSetup, &QPushButton::toggled, this, [this](bool on) {
        m_fraSetup->setVisible(on);
        if (on)
            m_fraSetup->raise();
    });
    // Hiding goes through the toggle button, whose toggled signal hides the frame. Calling hide
    // here directly would leave the button pressed, and the next click would only release it.
    connect(cancel, &QPushButton::clicked, this, [this] { m_btnSetup->setChecked(false); });
    connect(m_btnSMS, &QPushButton::clicked, this, Slot("btnSMS_Click", [this] { SendSMS(); }));
    connect(m_btnTel, &QPushButton::clicked, this, Slot("btnTel_Click", [this] { CallPhone(); }));
    connect(m_btnCustEdit, &QPushButton::clicked, this, Slot("btnCustEdit_Click", [this] { btnCustEdit_Click(); }));

    // Options: stored while the window is shown; some run the query, the
    // others empty the grid so that no figure of the old setting is left.
    OptionChanged(m_chkOldVer, kConfigForm, QStringLiteral("원장_구버전"), true);
    OptionChanged(m_chkDC, kConfigForm, QStringLiteral("원장_입금시할인"), false);
    OptionChanged(m_chkSumConst, kConfigForm, QStringLiteral("원장_현장별"), true);
    OptionChanged(m_chkDraftOnly, kConfig, QStringLiteral("원장_명세표발행분"), true);
    OptionChanged(m_chkTaxOnly, kConfig, QStringLiteral("원장_계산서발행분"), true);
    for (int i = 0; i < 6; ++i)
        OptionChanged(m_chkSetup[i], kConfigForm, QStringLiteral("원장_설정값") + QString::number(i), false);
    connect(m_cmbOrderBy, &QComboBox::currentIndexChanged, this, Slot("cmbOrderBy_Click", [this](int i) {
                if (!isVisible())
                    return;
                VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("정렬기준"), QStringLiteral("거래처"), QString::number(i));
                btnQuery_Click();
            }));
    // The columns follow the kind even before the window is shown, as Form_Load sets the stored
    // one then; only storing and querying wait for a visible window.
    connect(m_cboSUMType, &QComboBox::currentIndexChanged, this, Slot("cboSUMType_Click", [this](int i) {
                SumTypeColumns();
                if (!isVisible())
                    return;
                VbSettings::SaveSetting(AppEnv::AppTitle(), kConfig, QStringLiteral("거래처원장집계방법"), QString::number(i));
                btnQuery_Click();
            }));
    connect(m_fbCust, &ucFindBox::AfterFind, this, [this](bool& ok) {
        if (!ok)
            return;
        // Another customer clears the chosen site and narrows the site box to the new customer;
        // the filter is code and name joined by a null character. The grid is emptied because its
        // figures belong to the earlier choice.
        m_fbConst->SetText(QString());
        m_fbConst->SetCODE(QString());
        m_fbConst->SetFilterVal(m_fbCust->CODE() + QChar(0) + m_fbCust->Text());
        EmptyGrid();
    });
    // The selection is queued, so it runs after the grid has finished leaving the cell. It starts
    // a query and moves the focus, which would otherwise happen in the middle of the grid's own
    // move.
    connect(m_cList, &fpSpread::LeaveCell, this, [this](int, int, int, int newRow, bool*) {
        if (newRow > 0)
            QMetaObject::invokeMethod(this, [this, newRow] { Guarded("spCList_LeaveCell", [&] { SelectCListRow(newRow); }); },
                                      Qt::QueuedConnection);
    });
    // Catches a click that does not move to another row. When a click raises both signals,
    // m_nLastCListRow makes the second call return at once.
    connect(m_cList, &fpSpread::Click, this, Slot("spCList_Click", [this](int, int row) {
                if (row > 0)
                    SelectCListRow(row);
            }));
    connect(m_sp, &fpSpread::LeaveCell, this, [this](int, int row, int, int newRow, bool*) {
        if (newRow > 0 && newRow != row)
            DispCustPanel(newRow);
    });
    connect(m_sp, &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int, int row) {
                if (row > 0)
                    OpenLine(row);
            }));
}

// Uses toggled, which setChecked emits too; the isVisible test tells a user's change from a
// restored one. section and key are captured as copies, because the callers' strings may be
// temporaries that are gone when the box is next toggled.
void FrmRPT_ledger::OptionChanged(QCheckBox* box, const QString& section, const QString& key, bool query)
{
    connect(box, &QCheckBox::toggled, this, Slot("chk_Click", [this, box, section, key, query](bool on) {
                if (!isVisible())
                    return;
                VbSettings::SaveSetting(AppEnv::AppTitle(), section, key, on ? QStringLiteral("1") : QStringLiteral("0"));
                if (query)
                    btnQuery_Click();
                else
                    EmptyGrid();
                (void)box;
            }));
}

void FrmRPT_ledger::Form_Load()
{
    // Centres the form over the main window but not left of its edge: a main width of 19300 twips
    // gives 2000, while 12000 would give -1650 and becomes 0.
    if (QWidget* main = FormRegistry::MainWindow())
        Move(std::max(0.0, (Twips::FromPixelsX(main->width()) - 15300) / 2), 0, 15300, 9195);
    modMain::InitFormLook(this, true);
    m_fbCust->SetText(QString());
    m_fbCust->SetCODE(QString());
    m_fbUser->SetText(QString());
    m_fbUser->SetCODE(QString());
    m_fbConst->SetText(QStringLiteral("현장명"));
    m_hmDate->ThisMonth();
    m_chkTerm->setChecked(true);
    // The clamp keeps a stored number outside the list usable: 7 becomes 3. SumTypeColumns is
    // called right after it because Qt emits no change signal when the stored index is the one
    // already set.
    m_cboSUMType->setCurrentIndex(std::clamp(int(VbVal(setting(kConfig, QStringLiteral("거래처원장집계방법"), QStringLiteral("0")))), 0, 3));
    SumTypeColumns();
    m_chkOldVer->setChecked(setting(kConfigForm, QStringLiteral("원장_구버전"), QStringLiteral("0")) == QStringLiteral("1"));
    m_chkDC->setChecked(setting(kConfigForm, QStringLiteral("원장_입금시할인"), QStringLiteral("0")) == QStringLiteral("1"));
    m_cmbOrderBy->setCurrentIndex(std::clamp(int(VbVal(setting(QStringLiteral("정렬기준"), QStringLiteral("거래처"), QStringLiteral("1")))), 0, 1));
    m_chkSumConst->setChecked(setting(kConfigForm, QStringLiteral("원장_현장별"), QStringLiteral("0")) == QStringLiteral("1"));
    m_chkDraftOnly->setChecked(setting(kConfig, QStringLiteral("원장_명세표발행분"), QStringLiteral("0")) == QStringLiteral("1"));
    m_chkTaxOnly->setChecked(setting(kConfig, QStringLiteral("원장_계산서발행분"), QStringLiteral("0")) == QStringLiteral("1"));
    ClearCustPanel();
    for (int i = 0; i < 6; ++i)
        m_chkSetup[i]->setChecked(setting(kConfigForm, QStringLiteral("원장_설정값") + QString::number(i), QStringLiteral("0")) ==
                                  QStringLiteral("1"));
    SpreadDesign();
    m_place.Load(this);
}

void FrmRPT_ledger::SpreadDesign()
{
    modSpread60::CommonSpreadDesign(m_cList, true, true, false, true, true);
    m_cList->SetMaxCols(2);
    m_cList->SetText(1, 0, QStringLiteral("코드"));
    m_cList->SetText(2, 0, QStringLiteral("거래처명"));
    // The code stays in the hidden first column, where SelectCListRow reads it; the user sees only
    // the name.
    modSpread60::SetColHidden(m_cList, 1, true);
    m_cList->SetColWidth(2, 16);

    modSpread60::CommonSpreadDesign(m_sp, true, true, false, true, true);
    m_sp->SetMaxCols(kColCount);
    // Entry c - 1 gives heading and width of column c, so the order must be that of the column
    // constants in Ledger. The headings are plain char strings read as UTF-8, so they have to be
    // compiled in that encoding.
    static const struct {
        const char* header;
        double width;
    } cols[kColCount] = {
        {"ccode", 6},   {"거래처명", 12}, {"gcode", 6},   {"년월", 7},      {"일자", 10},     {"상품코드", 8},
        {"관리코드", 8}, {"바코드", 10},  {"상  품  명", 22}, {"규  격", 10}, {"박스", 6},      {"수량", 7},
        {"단위", 5},    {"중량", 7},     {"정가", 9},     {"단가율", 6},    {"단가", 9},      {"공급가액", 11},
        {"부가세", 9},  {"할인", 8},     {"합계액", 11},  {"입금액", 11},   {"잔액", 12},     {"거래구분", 8},
        {"택배사", 8},  {"송장번호", 12}, {"마켓", 8},     {"라벨링", 8},    {"선/착불", 6},   {"증빙서류", 8},
        {"메세지", 14}, {"비고", 14},    {"GATYPE", 4},   {"대표자명", 8},  {"전화번호", 10}, {"팩스번호", 10},
        {"주소", 20}};
    for (int c = 1; c <= kColCount; ++c) {
        m_sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].header));
        m_sp->SetColWidth(c, cols[c - 1].width);
    }
    // Hidden does not mean empty: DispCustPanel takes code, representative, phone, fax and address
    // from these columns. The three product code columns are hidden here too and may be shown
    // again just below.
    for (int c : {cCCode, cKey, cMonth, cPCode, cPCode2, cBCode, cWeight, cListPrice, cPriceRate, cGaType, cCeo, cTel, cFax, cAddr})
        modSpread60::SetColHidden(m_sp, c, true);
    // One number holds three switches: 1 shows cPCode, 2 cPCode2 and 4 cBCode. A setting of 5
    // therefore shows the first and the last and leaves cPCode2 hidden; 0, the default, hides all
    // three.
    const int codeBits = int(VbVal(setting(kConfig, QStringLiteral("전표_표시상품코드"), QStringLiteral("0"))));
    modSpread60::SetColHidden(m_sp, cPCode, !(codeBits & 1));
    modSpread60::SetColHidden(m_sp, cPCode2, !(codeBits & 2));
    modSpread60::SetColHidden(m_sp, cBCode, !(codeBits & 4));
    if (modMain::SpecialBizType == 3) {
        modSpread60::SetColHidden(m_sp, cListPrice, false);
        modSpread60::SetColHidden(m_sp, cPriceRate, false);
        modSpread60::SetNumberCell(m_sp, cListPrice, modMain::PriceDecimals, true, -1, true);
        modSpread60::SetPercentCell(m_sp, cPriceRate, 0, true, -1, true);
    }
    // Part of the width freed by the box column is given to product name and size: 22 becomes 24
    // and 10 becomes 12.
    if (modMain::UseBoxQty != 1) {
        modSpread60::SetColHidden(m_sp, cBox, true);
        m_sp->SetColWidth(cPName, m_sp->ColWidth(cPName) + 2);
        m_sp->SetColWidth(cPNorm, m_sp->ColWidth(cPNorm) + 2);
    }
    // Where the window cannot grow enough, the names give way to the balance;
    // in a narrower one still, the customer, the date and the product stay
    // in place while the grid shows the balance.
    m_sp->SetKeyColumn(cBaln);
    m_sp->SetGiveWayColumns({{cPName, 10}, {cPNorm, 6}, {cName, 8}});
    m_sp->SetFrozenLead(cPName);
    // A customer's code once; its name, month and date once within it.
    m_sp->SetCol(cCCode);
    m_sp->SetColMerge(1);
    for (int c : {cName, cMonth, cDate, cPCode, cPCode2, cBCode, cPName}) {
        m_sp->SetCol(c);
        m_sp->SetColMerge(2);
    }
    modSpread60::SetNumberCell(m_sp, cQnt, modMain::QtyDecimals, true, -1, true);
    modSpread60::SetNumberCell(m_sp, cWeight, modMain::WeightDecimals, true, -1, true);
    modSpread60::SetNumberCell(m_sp, cBox, 0, true, -1, true);
    modSpread60::SetNumberCell(m_sp, cPrice, modMain::PriceDecimals, true, -1, true);
    // Runs over neighbouring columns, 공급가액 to 잔액 in the table above. A column inserted between
    // them gets the amount format as well.
    for (int c = cSupply; c <= cBaln; ++c)
        modSpread60::SetNumberCell(m_sp, c, modMain::AmountDecimals, true, -1, true);
    if (modMain::SaleMemoSum)
        modSpread60::SetNumberCell(m_sp, cMemo, 0, true, -1, true);
}

void FrmRPT_ledger::SumTypeColumns()
{
    // Three things depend on the kind: the columns from cTrade to cMessage show only for sales in
    // full detail, the unit disappears in daily and monthly totals, and a blank line per day can
    // be chosen only for the first two kinds. Since the mode counts too, InitForm calls this
    // again.
    const int kind = m_cboSUMType->currentIndex();
    for (int c = cTrade; c <= cMessage; ++c)
        modSpread60::SetColHidden(m_sp, c, !(m_eBusiMode == 1 && kind == Detail));
    modSpread60::SetColHidden(m_sp, cUnit, kind >= ByDay);
    m_chkSetup[0]->setEnabled(kind <= ByProduct);
}

void FrmRPT_ledger::InitForm(const ModeStart& s)
{
    // 0 is purchases; any other value is taken as 1, sales. The queries and the other methods rely
    // on just these two values.
    m_eBusiMode = s.busiMode == 0 ? 0 : 1;
    m_fbCust->SetFilterVal(QString::number(m_eBusiMode));
    m_search->clear();
    m_nLastCListRow = -1;
    SumTypeColumns();
    // Sites need the general switch; for purchases there is a second option, and only an explicit
    // 0 in it turns them off. Hiding the two controls is also what makes QueryOptions and
    // btnQuery_Click ignore them.
    const bool sites = modMain::UseConstSite &&
                       !(m_eBusiMode == 0 && CommonOptions::Get(CommonOptions::BuyConstSite) == QStringLiteral("0"));
    m_fbConst->setVisible(sites);
    m_chkSumConst->setVisible(sites);
    m_fbCust->SetCodeShow(!sites);
    const bool buy = m_eBusiMode == 0;
    SetCaption(buy ? QStringLiteral("매입처 원장") : QStringLiteral("매출처 원장"));
    // This heading replaces the sales wording that SpreadDesign writes, so for purchases InitForm
    // has to run after it.
    m_sp->SetText(cMoney, 0, buy ? QStringLiteral("출금액") : QStringLiteral("입금액"));
    if (modMain::SpecialBizType == 3) {
        m_sp->SetText(cPrice, 0, buy ? QStringLiteral("매입가") : QStringLiteral("공급가"));
        m_sp->SetText(cPriceRate, 0, buy ? QStringLiteral("매입율") : QStringLiteral("공급율"));
    }
    m_chkDraftOnly->setEnabled(!buy);
    if (buy)
        modMain::SetFormModeColor(this, modMain::ColBuyMode);
}

Ledger::Options FrmRPT_ledger::QueryOptions() const
{
    Options o = FromLogin();
    o.busiMode = m_eBusiMode;
    o.term = m_chkTerm->isChecked();
    o.from = m_hmDate->Text1();
    o.to = m_hmDate->Text2();
    o.custCode = m_fbCust->CODE();
    if (o.custCode.isEmpty() && m_fbCust->GetMultiSelCount() >= 1)
        o.multiSql = m_fbCust->GetSQL();
    o.charge = m_fbUser->CODE();
    // isVisible is false for a box in a window not yet shown, even if the box itself was not
    // hidden. isHidden asks about the box alone, so the chosen site counts then too; a box hidden
    // by InitForm gives 0.
    o.siteCode = m_fbConst->isVisible() || !m_fbConst->isHidden() ? int(VbVal(m_fbConst->CODE())) : 0;
    o.byConst = m_bByConst;
    o.draftOnly = m_chkDraftOnly->isChecked() && m_eBusiMode == 1;
    o.taxOnly = m_chkTaxOnly->isChecked();
    o.sumType = m_cboSUMType->currentIndex();
    o.orderBy = m_cmbOrderBy->currentIndex();
    // SumTypeColumns disables this box for daily and monthly totals but leaves its tick, hence the
    // second test.
    o.blankDay = m_chkSetup[0]->isChecked() && o.sumType <= ByProduct;
    o.hideLineBaln = m_chkSetup[1]->isChecked();
    o.hideIdle = m_chkSetup[2]->isChecked();
    o.noDayTotal = m_chkSetup[3]->isChecked();
    o.noMonthTotal = m_chkSetup[4]->isChecked();
    o.blankCust = m_chkSetup[5]->isChecked();
    o.dcInMoney = m_chkDC->isChecked();
    // Set only by btnQueryNo_Click, and cleared by Refresh_Sheet once copied, so it narrows one
    // query and not the ones after.
    o.saleCodes = m_sSaleCodes;
    return o;
}

void FrmRPT_ledger::btnQuery_Click()
{
    if (m_fbCust->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처가 선택되지 않았습니다."));
        m_fbCust->setFocus();
        return;
    }
    // A tick in a box that InitForm has hidden must not count. The result is kept in m_bByConst,
    // from which QueryOptions takes it, so it has to be set before either refresh.
    m_bByConst = !m_chkSumConst->isHidden() && m_chkSumConst->isChecked();
    if (m_chkOldVer->isChecked())
        Refresh_Sheet222();
    else
        Refresh_Sheet();
    if (m_sp->MaxRows() > 0)
        m_sp->setFocus();
}

void FrmRPT_ledger::Refresh_Sheet()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Options o = QueryOptions();
    // The options already hold their copy of the sale codes. Clearing the member before
    // QueryOptions would lose the restriction; not clearing it would carry it into the next query.
    m_sSaleCodes.clear();
    m_last = Ledger::Build(m_sp, o);
    QApplication::restoreOverrideCursor();
    ShowPurged(o);
    if (m_sp->MaxRows() == 0) {
        if (isVisible())
            modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
        ClearCustPanel();
        return;
    }
    FitToGrids();
    // The panel is filled by the direct call below because the LeaveCell handler reacts only to a
    // change of row, which going to row 1 need not be.
    m_sp->SetActiveCell(cPName, 1);
    DispCustPanel(1);
}

void FrmRPT_ledger::Refresh_Sheet222()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Options o = QueryOptions();
    o.saleCodes.clear();
    m_last = LedgerOld::Display(m_sp, o);
    QApplication::restoreOverrideCursor();
    ShowPurged(o);
    if (m_sp->MaxRows() == 0) {
        // An empty grid after a failed query is not reported as no result, hence the test of ok.
        if (isVisible() && m_last.ok)
            modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
        return;
    }
    FitToGrids();
    DispCustPanel(m_sp->ActiveRow());
}

void FrmRPT_ledger::EmptyGrid() { m_sp->SetMaxRows(0); }

void FrmRPT_ledger::ShowPurged(const Ledger::Options& o)
{
    // Takes the dates from the options that were queried, not from the controls, so that note and
    // figures agree. Without a period both ends are passed empty.
    PurgeNote::Show(m_purged, o.term ? o.from : QString(), QStringLiteral("[전기이월]"), o.term ? o.to : QString(), true);
}

void FrmRPT_ledger::btnQueryCust_Click()
{
    // Row numbers will stand for other customers after the search, so the remembered one is
    // forgotten; otherwise SelectCListRow would ignore a choice of the same number.
    m_nLastCListRow = -1;
    const QString word = m_search->text().trimmed();
    if (word.isEmpty() &&
        modMsgBox::MsgYesNo(QStringLiteral("검색어가 없어서 모든 거래처를 불러옵니다. 계속하시겠습니까?"), {}, false) != modMsgBox::AnsYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int remembered = m_cList->ActiveRow();
    m_cList->SetMaxRows(0);
    // The pattern goes with the ESCAPE '!' of both LIKE tests, so the two must use the same escape
    // character. Customers with part = 2 turn up in both modes, as the mode itself is only 0 or 1.
    const QString like = MasterData::LikePattern(word, QStringLiteral("*s*"));
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT code, compname, compalias FROM customer WHERE (part = ? OR part = 2)"
                       " AND (compname LIKE ? ESCAPE '!' OR compalias LIKE ? ESCAPE '!') AND hidden = 0"
                       " ORDER BY compalias, compname, code"),
        {m_eBusiMode, like, like});
    m_cList->SetMaxRows(q.RowCount());
    int row = 0;
    for (const SqlRow& r : q.Rows()) {
        ++row;
        m_cList->SetText(2, row, r.Text(2));
        m_cList->SetText(1, row, r.Text(0));
    }
    QApplication::restoreOverrideCursor();
    if (row > 0) {
        // The former row is taken again if the new list reaches that far: row 8 remembered and 5
        // found goes to row 1. It had to be read before the list was emptied.
        m_cList->SetActiveCell(2, remembered >= 1 && remembered <= row ? remembered : 1);
        if (row == 1)
            SelectCListRow(1);
    } else if (isVisible()) {
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    }
}

void FrmRPT_ledger::SelectCListRow(int row)
{
    if (row == -1 || row == m_nLastCListRow)
        return;
    // Noted before the query runs, so a second event for the same row, raised meanwhile or right
    // after, ends at the test above.
    m_nLastCListRow = row;
    const QString code = m_cList->GetText(1, row);
    if (code.isEmpty())
        return;
    m_fbCust->SetText(m_cList->GetText(2, row));
    m_fbCust->SetCODE(code);
    btnQuery_Click();
    // btnQuery_Click gives the focus to a filled ledger; taking it back lets the arrow keys go on
    // down the customer list.
    if (isVisible())
        m_cList->setFocus();
}

void FrmRPT_ledger::ClearCustPanel()
{
    for (QLabel* l : m_info)
        l->clear();
}

void FrmRPT_ledger::DispCustPanel(int row)
{
    // Moving between rows of the same customer needs no new query: the code kept in m_info[4] is
    // compared first. ClearCustPanel empties it, and an empty code is not accepted as a match, so
    // a cleared panel is filled again.
    if (row > 0 && row <= m_sp->MaxRows() && m_sp->GetText(cCCode, row) == m_info[4]->text() && !m_info[4]->text().isEmpty())
        return;
    ClearCustPanel();
    if (row <= 0 || row > m_sp->MaxRows())
        return;
    const QString code = m_sp->GetText(cCCode, row).trimmed();
    if (code.isEmpty())
        return;
    m_info[3]->setText(QLatin1Char(' ') + m_sp->GetText(cName, row));
    m_info[2]->setText(QLatin1Char(' ') + m_sp->GetText(cAddr, row));
    m_info[1]->setText(m_sp->GetText(cCeo, row));
    m_info[0]->setText(m_sp->GetText(cTel, row) + QStringLiteral(" / ") + m_sp->GetText(cFax, row));
    m_info[4]->setText(code);
    // The row's customer (the chosen one in a one-customer ledger).
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT c.recename, c.recetel, c.recehp, c.addr41, c.addr42, g.name FROM customer AS c"
                       " INNER JOIN custgroup AS g ON g.code = c.gcode WHERE c.code = ?"),
        {code});
    // The inner join finds nothing for a customer whose group has no record. The receiver and
    // group labels then stay blank, while the ones filled from the grid keep their text.
    if (q.RowCount() > 0) {
        const SqlRow r = q.Row(0);
        m_info[8]->setText(r.Text(0));
        m_info[9]->setText(r.Text(1));
        m_info[10]->setText(r.Text(2));
        m_info[11]->setText(r.Text(3) + QLatin1Char(' ') + r.Text(4));
        m_info[12]->setText(r.Text(5));
    }
}

void FrmRPT_ledger::SyncUpdateCust(QWidget*, int)
{
    if (m_sp->MaxRows() > 0)
        DispCustPanel(1);
}

void FrmRPT_ledger::btnQueryNo_Click()
{
    const QString no = modInputBox::InputBox(QStringLiteral("검색을 원하시는 체결번호를 입력하세요"), Caption()).trimmed();
    if (no.isEmpty())
        return;
    QStringList codes;
    // The number can stand in the sale itself or in the invoice table linked to it, so both are
    // searched. The codes are quoted because they are later joined into one text instead of being
    // bound as parameters.
    const SqlResult a = modMySQL_Func::Query(QStringLiteral("SELECT code FROM sale WHERE invoiceno = ? ORDER BY code"), {no});
    for (const SqlRow& r : a.Rows())
        codes << SqlText::Quote(r.Text(0));
    const SqlResult b = modMySQL_Func::Query(
        QStringLiteral("SELECT DISTINCT s.code FROM sale AS s INNER JOIN invoice AS i ON i.salecode = s.code"
                       " WHERE i.invoiceno = ? ORDER BY s.code"),
        {no});
    for (const SqlRow& r : b.Rows())
        codes << SqlText::Quote(r.Text(0));
    if (codes.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("해당 체결번호로 검색된 매출이 없습니다."));
        return;
    }
    m_sSaleCodes = codes.join(QStringLiteral(", "));
    // The customer comes from the first sale found, with a match in the sale table going before
    // one in the invoice table. One of the two has a row here, as an empty list has returned
    // above.
    const SqlResult c = modMySQL_Func::Query(QStringLiteral("SELECT ccode FROM sale WHERE code = ?"),
                                             {a.RowCount() > 0 ? a.Row(0).Text(0) : b.Row(0).Text(0)});
    m_fbCust->FindName(c.Value());
    // Goes straight to Refresh_Sheet, past the choice of the old method, because the refresh for
    // that method drops the sale codes.
    Refresh_Sheet();
}

void FrmRPT_ledger::OpenLine(int row)
{
    // Rows without a customer code or a full date, such as blank lines, open nothing.
    const QString code = m_sp->GetText(cCCode, row).trimmed();
    const QString date = m_sp->GetText(cDate, row);
    if (code.isEmpty() || !QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
        return;
    // The first character of the tag tells the kind, the rest the record: kMoneyTag leads to the
    // payment voucher, kLineTag to one line of a sale or purchase voucher. With another tag or
    // none, that voucher opens by customer and date alone.
    const QString tag = m_sp->GetCellTag(cDate, row);
    const bool buy = m_eBusiMode == 0;
    if (tag.startsWith(QLatin1Char(kMoneyTag))) {
        if (!modMain_SQL::PassAuthority(buy ? QStringLiteral("FrmSlip_recv_B") : QStringLiteral("FrmSlip_recv_S"),
                                        buy ? QStringLiteral("출금전표") : QStringLiteral("입금전표")))
            return;
        TaskForm* f = FormRegistry::Make(QStringLiteral("FrmSlip_recv"));
        if (!f) {
            return;
        }
        // The call is made by name at run time, so argument types and order must match the form's
        // SetFormMode; the compiler does not check them. mid(1) cuts off the kind character.
        QMetaObject::invokeMethod(f, "SetFormMode", Q_ARG(int, 2), Q_ARG(int, m_eBusiMode), Q_ARG(QString, tag.mid(1)),
                                  Q_ARG(int, 0));
        f->ShowModal(this);
        f->Unload();
        return;
    }
    if (!modMain_SQL::PassAuthority(buy ? QStringLiteral("FrmSlip_sale_B") : QStringLiteral("FrmSlip_sale_S"),
                                    buy ? QStringLiteral("매입전표") : QStringLiteral("매출전표")))
        return;
    // An open voucher window is unloaded first, so that the new one starts with this row's
    // customer, date and line.
    if (TaskForm* old = FormRegistry::Find(QString::fromLatin1(kSlipSale.name)))
        old->Unload();
    const QString line = tag.startsWith(QLatin1Char(kLineTag)) ? tag.mid(1) : QString();
    if (TaskForm* f = FormRegistry::OpenWithInit(kSlipSale, SlipStart{m_eBusiMode, code, m_sp->GetText(cName, row), date, line}))
        modFrmCtrl::FormFocus(f);
}

void FrmRPT_ledger::btnCustEdit_Click()
{
    // Edits the customer shown in the panel, which follows the ledger rows and need not be the one
    // in the search box.
    const QString code = m_info[4]->text();
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("수정할 거래처가 선택되지 않았습니다."));
        m_sp->setFocus();
        return;
    }
    TaskForm* ed = FormRegistry::Make(QStringLiteral("FrmCust_save"));
    if (!ed) {
        return;
    }
    QMetaObject::invokeMethod(ed, "SetFormMode", Q_ARG(int, 2), Q_ARG(int, 0), Q_ARG(QWidget*, this), Q_ARG(QString, code));
    modFrmCtrl::MoveFormByCtrl(ed, m_pnlTop, 2, 3, 0, 0);
    ed->ShowModal(this);
    ed->Unload();
    m_sp->setFocus();
}

void FrmRPT_ledger::SendSMS()
{
    // With an empty grid TransSMS is still called, with empty number and name. The mobile number
    // is not a ledger column, so it is read from the customer table.
    const int row = m_sp->MaxRows() > 0 ? m_sp->ActiveRow() : 0;
    QString number, name;
    if (row > 0) {
        const QString code = m_sp->GetText(cCCode, row).trimmed();
        if (!code.isEmpty())
            number = modMySQL_Func::Query(QStringLiteral("SELECT hpno FROM customer WHERE code = ?"), {code}).Value();
        name = m_sp->GetText(cName, row);
    }
    modSMSLink::TransSMS(number, name, false, QString());
}

void FrmRPT_ledger::CallPhone()
{
    const int row = m_sp->MaxRows() > 0 ? m_sp->ActiveRow() : 0;
    if (row < 1) {
        modMsgBox::MsgInfo(QStringLiteral("거래처 선택후 [전화걸기]버튼을 누르세요."));
        return;
    }
    // Both numbers are fetched and passed on, and either may be empty; the main window's
    // AutoDialReady is found by name at run time.
    QString tel, hp;
    const QString code = m_sp->GetText(cCCode, row).trimmed();
    if (!code.isEmpty()) {
        const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT telno1, hpno FROM customer WHERE code = ?"), {code});
        if (q.RowCount() > 0) {
            tel = q.Row(0).Text(0);
            hp = q.Row(0).Text(1);
        }
    }
    QWidget* main = FormRegistry::MainWindow();
    if (main)
        QMetaObject::invokeMethod(main, "AutoDialReady", Q_ARG(QString, tel), Q_ARG(QString, hp));
}

void FrmRPT_ledger::Print()
{
    GridMenu::PrintDefaults p;
    // The head line states the filters: the period or 전체 for no limit, the person in charge if
    // given, and the customer's phone and fax. The title is the customer's name before the
    // caption, or the caption alone without a customer.
    QString centre = QStringLiteral("기간: ") +
                     (m_chkTerm->isChecked() ? m_hmDate->Text1() + QLatin1Char('~') + m_hmDate->Text2() : QStringLiteral("전체"));
    if (!m_fbUser->Text().isEmpty())
        centre += QStringLiteral(",담당자: ") + m_fbUser->Text();
    QString title;
    if (!m_fbCust->CODE().isEmpty()) {
        title = m_fbCust->Text() + QLatin1Char(' ');
        const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT telno1, fax FROM customer WHERE code = ?"), {m_fbCust->CODE()});
        if (q.RowCount() > 0)
            centre += QStringLiteral(" (☏") + q.Row(0).Text(0) + QStringLiteral(",F:") + q.Row(0).Text(1) + QLatin1Char(')');
    }
    p.title = title + Caption();
    p.headCenter = centre;
    p.orientation = 2;
    p.left = 0.4;
    p.right = 0.3;
    p.top = p.bottom = 0.5;
    GridMenu::Print(this, m_sp, p);
}

void FrmRPT_ledger::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    // The offsets give F3, F5, F7 and F8. The buttons are clicked rather than their handlers
    // called, so a disabled button stays without effect. default returns before the key is
    // cleared, leaving other keys as they came.
    switch (*key) {
    case VbKeys::F1 + 2: m_hmDate->setFocus(); break;
    case VbKeys::F1 + 4: m_btnQuery->click(); break;
    case VbKeys::F1 + 6: m_btnPrint->click(); break;
    case VbKeys::F1 + 7: m_btnExcel->click(); break;
    default: return;
    }
    *key = 0;
}

void FrmRPT_ledger::Form_Unload(int*)
{
    // The old method's work tables are this window's.
    if (modReport::g_oRptConn && modReport::g_oRptConn->State() == AdoConnection::StateOpen) {
        // Reached only when the report connection exists and is open; the pointer is tested before
        // its state.
        modReport::ClearTable(QStringLiteral("salerecv"));
        modReport::ClearTable(QStringLiteral("tmp_customer"));
    }
    m_place.SaveIfMoved(this);
}
