/*
 * Edits one estimate and stores it piece by piece instead of through a save button. While Code()
 * is empty nothing is written; the first product picked in the grid's last row, the entry row,
 * goes through storeEntryRow and SaveNewLine, which store header and line and bring back the code.
 * From then on header fields are saved by UpdateMasterField when they change or lose the focus,
 * and cells by UpdateDetail. Row numbers read with the data (m_shownRowNo, the tag of the Seq
 * cell) are handed along with these writes. m_filling marks values set by the program, so that
 * hdField_Change does not store them again.
 */
#include "estimates/FrmSlip_esti.h"
#include "core/util/Clock.h"
#include "core/db/CommonOptions.h"
#include "core/db/ShownRow.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMain_SQL_Price.h"
#include "core/db/modMain_sel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "estimates/EstimateBook.h"
#include "estimates/EstimatePrint.h"
#include "estimates/FrmEsti_sel.h"
#include "estimates/FrmSlip_esti_prnopt.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "vouchers/LineEntry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

using namespace EstCol;

namespace {
// Product code that stands for no product: a line carrying it gets no size question and no price
// follow-up, and a lookup that returns it leaves the line's code as it was.
const QString kNoProduct = QStringLiteral("000000");

QString setting(const QString& section, const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, section, key, def);
}
void saveSetting(const QString& section, const QString& key, const QString& value)
{
    VbSettings::SaveSetting(modMain::AppTitle, section, key, value);
}
QString plain(double v) { return modMath::DecimalText(v); }

using FormKit::Button;
using FormKit::FieldCaption;
using FormKit::Panel;
// The header columns of the text boxes htField(0) to htField(3).
const char* const kTextCols[] = {"refer", "extra1", "extra2", "title"};
}

FrmSlip_esti::FrmSlip_esti(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_esti"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("견적서"));
    auto* root = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    m_btnFind = Button(this, QStringLiteral("검색 F3"), "btnFind");
    m_btnMoveSale = Button(this, QStringLiteral("매출로 넘김"), "btnMoveSale");
    m_btnExcel = Button(this, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnPrnSale = Button(this, QStringLiteral("납품서(&P)"), "btnPrnSale");
    m_chkVatHide = new QCheckBox(QStringLiteral("부가세 사용안함"), this);
    m_chkVatHide->setObjectName(QStringLiteral("chkVatHide"));
    m_btnPrnterSetup = Button(this, QStringLiteral("인쇄설정"), "btnPrnterSetup");
    m_btnNew = Button(this, QStringLiteral("새 견적서(&N)"), "btnNew");
    m_btnRecDel = Button(this, QStringLiteral("전체삭제"), "btnRecDel");
    m_btnPrint = Button(this, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnClose = Button(this, QStringLiteral("닫기 &C"), "btnClose");
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnFind, m_btnMoveSale, m_btnExcel, m_btnPrnSale, m_chkVatHide})
        bar->addWidget(w);
    bar->addStretch();
    for (QPushButton* b : {m_btnPrnterSetup, m_btnNew, m_btnRecDel, m_btnPrint, m_btnClose})
        bar->addWidget(b);
    root->addLayout(bar);

    auto* top = new QGridLayout;
    root->addLayout(top);
    int r = 0;
    top->addWidget(FieldCaption(this, QStringLiteral("견적번호")), r, 0);
    m_lblCode = Panel(this);
    m_lblCode->setObjectName(QStringLiteral("lblCode"));
    top->addWidget(m_lblCode, r, 1);
    top->addWidget(FieldCaption(this, QStringLiteral("*거래처명")), r, 2);
    // The row creates both boxes and returns them through the two members, which are null before
    // this call.
    top->addLayout(LineEntry::CustomerSiteRow(this, m_fbCust, m_fbConst), r, 3, 1, 3);
    m_fbUser = new ucFindBox(this);
    m_fbUser->setObjectName(QStringLiteral("fbUser"));
    m_fbUser->SetFindType(2);
    // The box for the person in charge stays hidden; LoadCustInfo and the site lookup fill it,
    // ChargeName reads it.
    m_fbUser->setVisible(false);

    ++r;
    top->addWidget(FieldCaption(this, QStringLiteral("견적일자")), r, 0);
    top->addWidget(FieldCaption(this, QStringLiteral("납품예정일")), r, 2);
    for (int i = 0; i < 2; ++i) {
        m_hdField[i] = new HCDate(this);
        m_hdField[i]->setObjectName(QStringLiteral("hdField%1").arg(i));
        m_hdField[i]->SetAllowEmpty(true);
        m_hdField[i]->setMinimumWidth(125);
        // Box 0, the estimate date, goes to column 1 and box 1, the delivery date, to column 3,
        // each beside its caption.
        top->addWidget(m_hdField[i], r, 1 + 2 * i);
    }
    top->addWidget(FieldCaption(this, QStringLiteral("전    화")), r, 4);
    m_pnlInfo[0] = Panel(this);
    top->addWidget(m_pnlInfo[0], r, 5);
    top->addWidget(FieldCaption(this, QStringLiteral("팩    스")), r, 6);
    m_pnlInfo[1] = Panel(this);
    top->addWidget(m_pnlInfo[1], r, 7);

    // Boxes 0 to 3 are texts whose columns stand in kTextCols at the same index; box 4 is the
    // amount and is stored as a number.
    for (int i = 0; i < 5; ++i) {
        m_htField[i] = new HCText(this);
        m_htField[i]->setObjectName(QStringLiteral("htField%1").arg(i));
    }
    for (int i = 0; i < 2; ++i) {
        m_cboField[i] = new QComboBox(this);
        m_cboField[i]->setEditable(true);
        m_cboField[i]->setObjectName(QStringLiteral("cboField%1").arg(i));
    }
    ++r;
    top->addWidget(FieldCaption(this, QStringLiteral("참    조")), r, 0);
    top->addWidget(m_htField[0], r, 1);
    top->addWidget(FieldCaption(this, QStringLiteral("유효기간")), r, 2);
    top->addWidget(m_cboField[1], r, 3);
    top->addWidget(FieldCaption(this, QStringLiteral("견적내용")), r, 4);
    top->addWidget(m_htField[3], r, 5, 1, 3);
    ++r;
    top->addWidget(FieldCaption(this, QStringLiteral("결제조건")), r, 0);
    top->addWidget(m_cboField[0], r, 1, 1, 3);
    top->addWidget(FieldCaption(this, QStringLiteral("견적금액")), r, 4);
    m_htField[4]->SetAcceptType(1);
    m_htField[4]->SetShowSeparate(true);
    top->addWidget(m_htField[4], r, 5);
    m_lblHanKum = new QLabel(QStringLiteral("원"), this);
    m_lblHanKum->setObjectName(QStringLiteral("lblHanKum"));
    top->addWidget(m_lblHanKum, r, 6);
    auto* vats = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const char* vatNames[] = {"부가세 포함", "부가세 별도", "면세"};
    for (int i = 0; i < 3; ++i) {
        m_optVat[i] = new QRadioButton(QString::fromUtf8(vatNames[i]), this);
        m_optVat[i]->setObjectName(QStringLiteral("OptVat%1").arg(i));
        // The button's index is not the stored vattype: DispMaster and OptVat_Click translate
        // between the two.
        group->addButton(m_optVat[i], i);
        vats->addWidget(m_optVat[i]);
    }
    top->addLayout(vats, r, 7);
    ++r;
    top->addWidget(FieldCaption(this, QStringLiteral("비    고")), r, 0);
    m_txtBigo = new QPlainTextEdit(this);
    m_txtBigo->setObjectName(QStringLiteral("txtBigo"));
    m_txtBigo->setMaximumHeight(60);
    top->addWidget(m_txtBigo, r, 1, 2, 3);
    m_cmdDefBigo = Button(this, QStringLiteral("기본비고"), "cmdDefBigo");
    top->addWidget(m_cmdDefBigo, r + 1, 0);
    top->addWidget(FieldCaption(this, QStringLiteral("기타사항1")), r, 4);
    top->addWidget(m_htField[1], r, 5, 1, 3);
    ++r;
    top->addWidget(FieldCaption(this, QStringLiteral("기타사항2")), r, 4);
    top->addWidget(m_htField[2], r, 5, 1, 3);

    for (int c : {1, 3, 5, 7})
        top->setColumnStretch(c, c == 5 ? 2 : 1);

    root->addLayout(
        LineEntry::CustomerHint(this, QStringLiteral("☜  거래처를 먼저 입력후 엔터를 치세요."), m_pnlHighLight, m_chkHideHighLight));

    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);

    connect(m_btnFind, &QPushButton::clicked, this, Slot("btnFind_Click", [this] { btnFind_Click(); }));
    connect(m_btnMoveSale, &QPushButton::clicked, this, Slot("btnMoveSale_Click", [this] { btnMoveSale_Click(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnPrnSale, &QPushButton::clicked, this, Slot("btnPrnSale_Click", [this] { btnPrnSale_Click(); }));
    connect(m_btnPrnterSetup, &QPushButton::clicked, this, Slot("btnPrnterSetup_Click", [this] { btnPrnterSetup_Click(); }));
    connect(m_btnNew, &QPushButton::clicked, this, Slot("btnNew_Click", [this] { btnNew_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_chkVatHide, &QCheckBox::clicked, this, Slot("chkVatHide_Click", [this] { chkVatHide_Click(); }));
    connect(m_cmdDefBigo, &QPushButton::clicked, this, Slot("cmdDefBigo_Click", [this] { cmdDefBigo_Click(); }));
    for (int i = 0; i < 3; ++i) {
        connect(m_optVat[i], &QRadioButton::clicked, this, Slot("OptVat_Click", [this, i] { OptVat_Click(i); }));
        // The filter notes the focus of the buttons in m_sPrevValue; OptVat_Click saves nothing
        // while that is empty.
        m_optVat[i]->installEventFilter(this);
    }
    connect(m_chkHideHighLight, &QCheckBox::clicked, this, [this] {
        m_pnlHighLight->setVisible(!m_chkHideHighLight->isChecked());
        if (Visible())
            saveSetting(QStringLiteral("Config_Form"), QStringLiteral("견적서_도움말1숨김"),
                        m_chkHideHighLight->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    m_pnlHighLight->installEventFilter(this);
    connect(m_fbCust, &ucFindBox::AfterFind, this, [this](bool& s) { Guarded("fbCust_AfterFind", [&] { fbCust_AfterFind(s); }); });
    // Typing in the customer box hides the hint for the moment; the saved setting changes with the
    // check box alone.
    connect(m_fbCust, &ucFindBox::KeyDown, this, [this](short&, short&) { m_pnlHighLight->setVisible(false); });
    LineEntry::SiteNeedsCustomer(m_fbCust, m_fbConst);
    LineEntry::FocusGoesOn(this, m_fbCust->txtName());
    LineEntry::CustomerEnterGoesOn(m_fbCust, m_fbConst, m_spList, PName);
    connect(m_fbConst, &ucFindBox::AfterFind, this, [this](bool& s) { Guarded("fbConst_AfterFind", [&] { fbConst_AfterFind(s); }); });
    for (int i = 0; i < 2; ++i) {
        connect(m_hdField[i], &HCDate::Change, this, Slot("hdField_Change", [this, i] { hdField_Change(i); }));
        m_cboField[i]->installEventFilter(this);
    }
    for (int i = 0; i < 5; ++i)
        m_htField[i]->txtBox()->installEventFilter(this);
    m_txtBigo->installEventFilter(this);
    // Hangs on Change, so the amount in words follows typed amounts as well as those set by
    // setAmount. An empty box clears the words.
    connect(m_htField[4], &HCText::Change, this, [this] {
        const QString t = m_htField[4]->Text();
        m_lblHanKum->setText(t.isEmpty() ? QString() : modString::AmountToHangul(plain(VbVal(t))));
    });

    LineEntry::WireGrid(this, m_spList,
                        {[this](int c, int r, int mode, bool changed) { spList_EditMode(c, r, mode, changed); },
                         [this](int* key, int shift) { spList_KeyDown(key, shift); },
                         [this](int c, int r, int nc, int nr, bool* cancel) { spList_LeaveCell(c, r, nc, nr, cancel); }});
}

// ------------------------------------------------------------------ load

void FrmSlip_esti::Form_Load()
{
    FormKit::CenterTop(this, 13245, 9195);
    modMain::InitFormLook(this, true);
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    // Read once per load; fbCust_AfterFind passes it on when it decides whether a customer is
    // refused.
    m_iStopCustAllow = int(VbVal(CommonOptions::Get(CommonOptions::AdminSellToStopped)));
    // A site without a record in office gives a notice, and loading goes on.
    if (VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT COUNT(*) FROM office WHERE code = ?"),
                                         {int(modMain::CurSiteCode)})) == 0)
        modMsgBox::MsgInfo(QStringLiteral("공급자정보를 구할수 없습니다."));
    m_cboField[0]->addItems({QStringLiteral("현금"), QStringLiteral("어음"), QStringLiteral("1.계약금:  2.중도금:  3.잔금: ")});
    m_cboField[1]->addItems({QStringLiteral("1개월"), QStringLiteral("2개월"), QStringLiteral("3개월")});
    m_htField[4]->SetDecPlace(short(modMain::AmountDecimals));
    m_nQntNextPos = int(VbVal(setting(QStringLiteral("Config"), QStringLiteral("전표_수량NextPos"), QStringLiteral("0"))));
    // The starting choice. ClearWindow does not touch the VAT buttons, so a new estimate keeps the
    // mode last clicked or last shown.
    m_optVat[0]->setChecked(true);
    DesignGrid();
    m_chkVatHide->setChecked(CommonOptions::Get(CommonOptions::EstimateNoVat) == QLatin1String("1"));
    // Needs the designed grid, because it rewrites a heading and hides columns. At load it runs
    // without the notice.
    applyVatHide(false);
    const bool hideHint = setting(QStringLiteral("Config_Form"), QStringLiteral("견적서_도움말1숨김"), QStringLiteral("0")) ==
                          QLatin1String("1");
    m_chkHideHighLight->setChecked(hideHint);
    m_pnlHighLight->setVisible(!hideHint);
    if (!modMain::UseConstSite)
        m_fbConst->setVisible(false);
    m_place.Load(this);
    // An estimate already shown is left alone; otherwise the window starts with an empty one.
    if (Code().isEmpty())
        btnNew_Click();
}

void FrmSlip_esti::DesignGrid()
{
    fpSpread* sp = m_spList;
    modSpread60::CommonSpreadDesign(sp, false, true, false, true, true);
    // Enter moves on to the next cell; leaving the cell steers the caret
    // through the last line (the product's quantity, its price, the next
    // line).
    sp->SetEditEnterAction(fpSpread::EnterRight);
    sp->SetMaxCols(Count);
    const std::pair<const char*, double> cols[] = {{"No", 4},       {"상품명", 24}, {"규격", 12}, {"단위", 5},
                                                   {"수량", 8},     {"단가", 10},   {"공급가액", 12}, {"세 액", 10},
                                                   {"합계금액", 12}, {"비고", 14},   {"순번", 4},  {"pcode", 6}};
    // The headings are taken by position, so their order has to match the column numbers of
    // EstCol. The Total formula also counts on this: Amount is column 7 and Vat column 8.
    for (int c = 1; c <= Count; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    modSpread60::SetNumberCell(sp, Price, modMain::PriceDecimals);
    modSpread60::SetNumberCell(sp, Qnt, modMain::QtyDecimals);
    for (int c : {Amount, Vat, Total})
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals);
    // The total is a formula of its row and is locked against typing.
    modSpread60::SetColLock(sp, Total, true, true);
    // Hidden, but in use: Seq names the line in the database and PCode its product. No is filled
    // and shown just for the Excel export.
    for (int c : {No, Seq, PCode})
        modSpread60::SetColHidden(sp, c, true);
}

// Hiding leaves the contents of the VAT cells as they are, and they still go into the line's total
// and the stored line. The notice tells the user so when the box is clicked; at load it is left
// out.
void FrmSlip_esti::applyVatHide(bool announce)
{
    const bool hide = m_chkVatHide->isChecked();
    if (hide && announce)
        modMsgBox::MsgInfo(QStringLiteral("이미 입력된 부가세는 직접 지우셔야 제대로 처리됩니다."));
    m_spList->SetText(Amount, 0, hide ? QStringLiteral("금액") : QStringLiteral("공급가액"));
    modSpread60::SetColHidden(m_spList, Vat, hide);
    modSpread60::SetColHidden(m_spList, Total, hide);
}

// --------------------------------------------------------------- display

QString FrmSlip_esti::Code() const { return m_lblCode->text().trimmed(); }

// Gathers what the window knows of the header, its row number and customer, for the writes that
// take a ShownRow. Deletion of the estimate asks with "ccode", the line writes with "m.ccode".
ShownRow FrmSlip_esti::shownHeader(const char* column) const
{
    ShownRow shown;
    // "m.ccode" reads the estimate beside its line: "m.rowno" then.
    const bool joined = qstrncmp(column, "m.", 2) == 0;
    // "m.ccode" gives "m.rowno", a plain "ccode" gives the usual row number column, so both
    // columns name the same table.
    shown.Row(m_shownRowNo, joined ? "m.rowno" : ShownRow::RowNoColumn);
    if (!m_shownCust.isEmpty())
        shown.Text(column, m_shownCust);
    return shown;
}

// Shows the code and sets the buttons that need an estimate. A blank code also drops the
// remembered customer and row number; for a filled one the caller sets them afterwards, as
// DispMaster and SaveNewLine do.
void FrmSlip_esti::setCode(const QString& code)
{
    if (code.trimmed().isEmpty()) {
        m_shownCust.clear();
        m_shownRowNo.clear();
    }
    m_lblCode->setText(code);
    const bool on = !code.trimmed().isEmpty();
    m_btnRecDel->setEnabled(on);
    m_btnNew->setEnabled(on);
    m_btnMoveSale->setEnabled(on);
    // Just the switching off is done here. DispMaster and btnMoveSale_Click switch the delivery
    // note on, since it depends on the estimate's state.
    if (!on)
        m_btnPrnSale->setEnabled(false);
}

// Exempt is what remains when neither of the first two buttons is checked.
int FrmSlip_esti::VatMode() const
{
    if (m_optVat[0]->isChecked())
        return EstimateBook::VatIncluded;
    if (m_optVat[1]->isChecked())
        return EstimateBook::VatAdded;
    return EstimateBook::VatExempt;
}

bool FrmSlip_esti::VatHidden() const { return m_chkVatHide->isChecked(); }

QString FrmSlip_esti::ChargeName() const { return m_fbUser->Text(); }

void FrmSlip_esti::setAmount(double v) { m_htField[4]->SetText(plain(v)); }

// Empties the header but not the grid; callers clear the lines themselves. With bKeepCust the
// phone and fax panels stay, as they belong to the customer being kept.
void FrmSlip_esti::ClearWindow(bool bKeepCust)
{
    m_filling = true;
    // The code goes first, so that the values set below cannot be written to the estimate shown
    // before.
    setCode(QString());
    const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    m_hdField[0]->SetText(today);
    m_hdField[1]->SetText(today);
    for (QComboBox* c : m_cboField)
        c->setEditText(QString());
    for (int i = 0; i < 4; ++i)
        m_htField[i]->SetText(QString());
    m_htField[4]->SetText(QStringLiteral("0"));
    // The default remark is kept per site, with the site code at the end of the key: site 3 reads
    // "견적서_비고유지3". cmdDefBigo_Click writes the same key.
    m_txtBigo->setPlainText(setting(QStringLiteral("Config"), QStringLiteral("견적서_비고유지") + QString::number(modMain::CurSiteCode),
                                    QString()));
    LineEntry::ClearCustomerSite(m_fbCust, m_fbConst, bKeepCust);
    if (!bKeepCust)
        for (QLabel* l : m_pnlInfo)
            l->clear();
    m_iEstiState = 0;
    // The flag is not nested: a caller that goes on filling, like DispMaster, has to set it again.
    m_filling = false;
}

void FrmSlip_esti::btnNew_Click()
{
    ClearWindow(false);
    // Not even the entry row is left. fbCust_AfterFind adds it once a customer has been found, so
    // lines start after the customer.
    m_spList->SetMaxRows(0);
    if (Visible())
        m_fbCust->txtName()->setFocus();
}

void FrmSlip_esti::DispData(const QString& sCode)
{
    // The header has to come first: LoadDetail takes the code from the window, and when the
    // estimate was not found that code is empty and the grid stays empty.
    DispMaster(sCode);
    LoadDetail();
}

void FrmSlip_esti::DispMaster(const QString& sCode)
{
    // Cleared before the search, so a code that is not found leaves an empty window rather than
    // the previous estimate.
    ClearWindow(false);
    if (sCode.isEmpty())
        return;
    SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT * FROM estimate_m WHERE code = ?"), {sCode});
    if (!r.Ok() || r.Empty()) {
        modMsgBox::MsgInfo(QStringLiteral("견적서 자료를 찾을 수 없습니다.(코드:") + sCode + QStringLiteral(")"));
        return;
    }
    // Set again because ClearWindow has just reset it; without it the two dates below would be
    // written back to the database while being shown.
    m_filling = true;
    const SqlRow row = r.Row(0);
    setCode(sCode);
    m_shownCust = row.Text(QStringLiteral("ccode"));
    m_shownRowNo = row.Text(QStringLiteral("rowno"));
    // Customer and site have to stand in their boxes before LoadCustInfo, which reads both to find
    // phone, fax and the person in charge.
    LineEntry::ShowCustomerSite(m_fbCust, m_fbConst, row.Text(QStringLiteral("ccode")), row.Int(QStringLiteral("gcode")));
    LoadCustInfo();
    m_hdField[0]->SetText(row.Text(QStringLiteral("estidate")));
    m_hdField[1]->SetText(row.Text(QStringLiteral("derivedate")));
    m_htField[1]->SetText(row.Text(QStringLiteral("extra1")));
    m_htField[2]->SetText(row.Text(QStringLiteral("extra2")));
    m_htField[3]->SetText(row.Text(QStringLiteral("title")));
    setAmount(row.Num(QStringLiteral("amount")));
    // Stored values and buttons are crossed: 0 is VAT added (button 1), 1 is VAT included (button
    // 0), 2 is exempt (button 2). Any other value leaves the buttons as they were.
    switch (row.Int(QStringLiteral("vattype"))) {
    case 0: m_optVat[1]->setChecked(true); break;
    case 1: m_optVat[0]->setChecked(true); break;
    case 2: m_optVat[2]->setChecked(true); break;
    default: break;
    }
    m_htField[0]->SetText(row.Text(QStringLiteral("refer")));
    m_cboField[0]->setEditText(row.Text(QStringLiteral("paytype")));
    m_cboField[1]->setEditText(row.Text(QStringLiteral("validate")));
    m_txtBigo->setPlainText(row.Text(QStringLiteral("bigo")));
    m_iEstiState = row.Int(QStringLiteral("state"));
    // A delivery note can be printed once the estimate has a state other than 0, which
    // btnMoveSale_Click sets to 1 after a transfer.
    m_btnPrnSale->setEnabled(m_iEstiState != 0);
    m_filling = false;
}

void FrmSlip_esti::LoadDetail()
{
    fpSpread* sp = m_spList;
    sp->SetMaxRows(0);
    if (Code().isEmpty())
        return;
    sp->SetReDraw(false);
    SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT pcode, pname, pnorm, qnt, unit, price, amount, vat, dtlbigo, seq, rowno "
                                                      "FROM estimate_d WHERE mcode = ? ORDER BY seq"),
                                       {Code()});
    const int rows = r.Ok() ? r.RowCount() : 0;
    sp->SetMaxRows(rows);
    for (int i = 0; i < rows; ++i) {
        const SqlRow row = r.Row(size_t(i));
        const int R = i + 1;
        sp->SetText(PCode, R, row.Text(0));
        sp->SetText(PName, R, row.Text(1));
        sp->SetText(PNorm, R, row.Text(2));
        sp->SetText(Qnt, R, plain(row.Num(3)));
        sp->SetText(Unit, R, row.Text(4));
        sp->SetText(Price, R, plain(row.Num(5)));
        sp->SetText(Amount, R, plain(row.Num(6)));
        sp->SetText(Vat, R, plain(row.Num(7)));
        sp->SetText(Bigo, R, row.Text(8));
        sp->SetText(Seq, R, row.Text(9));
        sp->SetCellTag(Seq, R, row.Text(10));  // the line's row number
        // Column 7 plus column 8 of the same row: an amount of 10000 with 1000 VAT shows 11000. It
        // follows typed changes by itself.
        sp->SetFormula(Total, R, QStringLiteral("RC7+RC8"));
    }
    LineEntry::LinesShown(this, sp, rows, PName, [this] { AddEntryRow(); });
}

// Appends the empty row in which new products are typed. The other methods know it by its place as
// the last row and by its empty Seq cell, so it has to stay below the stored lines.
void FrmSlip_esti::AddEntryRow()
{
    fpSpread* sp = m_spList;
    const int n = sp->MaxRows() + 1;
    sp->SetMaxRows(n);
    sp->SetFormula(Total, n, QStringLiteral("RC7+RC8"));
    if (n == 1)
        sp->SetActiveCell(PName, 1);
}

// -2 stands for the active row. A row without a number gives 0, which deleteLine takes to mean
// that nothing is stored there.
int FrmSlip_esti::GetRowSeq(int nRow) const
{
    const int r = nRow == -2 ? m_spList->ActiveRow() : nRow;
    return int(VbVal(m_spList->GetText(Seq, r)));
}

void FrmSlip_esti::LoadCustInfo()
{
    // Emptied first, so a customer that cannot be read does not leave the previous person in
    // charge behind.
    m_fbUser->SetText(QString());
    m_fbUser->SetCODE(QString());
    if (!LineEntry::ShowSlipCustomer(m_fbCust, m_fbConst, m_pnlInfo, m_cust))
        return;
    QString charge = m_cust.charge;
    // With a site chosen, the person in charge of the site replaces the customer's, even when the
    // site has none.
    if (int(VbVal(m_fbConst->CODE())) != 0)
        charge = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT charge FROM constrt WHERE code = ?"), {int(VbVal(m_fbConst->CODE()))});
    m_fbUser->SetCODE(charge);
    m_fbUser->FindName(charge);
}

// ------------------------------------------------------- customer, project

void FrmSlip_esti::fbCust_AfterFind(bool& Succ)
{
    if (!Succ)
        return;
    if (LineEntry::CustomerRefused(m_fbCust, m_iStopCustAllow))
        return;
    // The site belonged to the customer before. It goes before LoadCustInfo runs, which would
    // otherwise take the person in charge from it.
    m_fbConst->SetText(QString());
    m_fbConst->SetCODE(QString());
    LoadCustInfo();
    if (!Code().isEmpty()) {
        // An estimate's customer never changes: a new estimate for this one.
        ClearWindow(true);
        // This clears the grid alone; the lines of the estimate shown before stay in the database.
        // The entry row is added again just below.
        m_spList->SetMaxRows(0);
    }
    if (m_spList->MaxRows() == 0)
        AddEntryRow();
    // Taken by Enter, the customer is followed by the first line's product,
    // unless the site box asks for the customer's site first.
    if (Visible() && m_fbCust->txtName()->hasFocus() && !m_fbConst->isVisible()) {
        m_spList->setFocus();
        m_spList->SetActiveCell(PName, m_spList->MaxRows());
    }
}

void FrmSlip_esti::fbConst_AfterFind(bool& Succ)
{
    if (!Succ)
        return;
    const int g = int(VbVal(m_fbConst->CODE()));
    // The site's name replaces the title. On a stored estimate it is written right here, together
    // with the site code.
    m_htField[3]->SetText(m_fbConst->Text());
    const QString charge = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT charge FROM constrt WHERE code = ?"), {g});
    m_fbUser->SetCODE(charge);
    m_fbUser->FindName(charge);
    if (!Code().isEmpty()) {
        UpdateMasterField(QStringLiteral("gcode"), QString::number(g), false);
        UpdateMasterField(QStringLiteral("title"), m_fbConst->Text(), true);
    }
}

// ---------------------------------------------------------- header fields

bool FrmSlip_esti::UpdateMasterField(const QString& sField, const QString& vValue, bool bQuote)
{
    // bQuote chooses the type of the stored value: true sends the text as it is, false its number,
    // so gcode "12" goes out as 12.
    return EstimateBook::UpdateMaster(Code(), sField, bQuote ? SqlValue(vValue) : SqlValue(double(VbVal(vValue))), m_shownRowNo);
}

void FrmSlip_esti::hdField_Change(int Index)
{
    // Without a code there is nothing to update; a date typed early is stored by collectHeader
    // with the first line.
    if (m_filling || Code().isEmpty())
        return;
    const QString t = m_hdField[Index]->Text();
    // Change also comes in the middle of typing. A text such as "2024-02-3" is no full date and
    // waits, while an empty date is stored as empty.
    if (!t.isEmpty() && !QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid())
        return;
    UpdateMasterField(Index == 0 ? QStringLiteral("estidate") : QStringLiteral("derivedate"), t, true);
}

void FrmSlip_esti::htField_LostFocus(int Index)
{
    // Leaving a box without a change writes nothing. Before the first line is stored the change
    // mark stays set, since the return comes before it is reset.
    if (Code().isEmpty() || !m_htField[Index]->bChanged())
        return;
    // A typed amount holds until the next line is added, changed or deleted: each of these puts
    // the amount returned by EstimateBook into the box.
    if (Index == 4)
        UpdateMasterField(QStringLiteral("amount"), m_htField[4]->Text(), false);
    else
        UpdateMasterField(QString::fromLatin1(kTextCols[Index]), m_htField[Index]->Text(), true);
    m_htField[Index]->SetbChanged(false);
}

void FrmSlip_esti::OptVat_Click(int Index)
{
    if (!Visible() || Code().isEmpty() || m_sPrevValue.isEmpty())
        return;
    // By button index: included is stored as 1, added as 0, exempt as 2, the reverse of the switch
    // in DispMaster. The stored lines keep their VAT; the new mode counts from the next line that
    // is calculated.
    static const int kStored[] = {1, 0, 2};
    UpdateMasterField(QStringLiteral("vattype"), QString::number(kStored[Index]), false);
    m_sPrevValue = QString::number(Index);
}

void FrmSlip_esti::chkVatHide_Click()
{
    // The columns change first, then the choice is stored in the common option that Form_Load
    // reads.
    applyVatHide(Visible());
    if (Visible())
        CommonOptions::Set(CommonOptions::EstimateNoVat, m_chkVatHide->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmSlip_esti::cmdDefBigo_Click()
{
    if (modMsgBox::MsgYesNo(QStringLiteral("현 견적서에 입력된 비고내용을 매 견적서 작성시\r\n기본으로 자동입력되게 하시겠습니까?\r\n\r\n"
                                           "단, 현 컴퓨터에만 적용됩니다."),
                            QString(), true) != modMsgBox::AnsYes)
        return;
    saveSetting(QStringLiteral("Config"), QStringLiteral("견적서_비고유지") + QString::number(modMain::CurSiteCode),
                m_txtBigo->toPlainText());
    modTindrel::ShowFloatNotice(QStringLiteral("기본비고가 저장되었습니다."), 500);
}

// Supplies the focus events for header fields. On FocusIn the present text goes to m_sPrevValue,
// on FocusOut a different text is stored. The drop-downs, the remark and the VAT buttons share
// that one member, which works because one widget has the focus at a time.
bool FrmSlip_esti::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_pnlHighLight && e->type() == QEvent::MouseButtonPress) {
        m_pnlHighLight->setVisible(false);
        m_fbCust->txtName()->setFocus();
    }
    for (int i = 0; i < 2; ++i) {
        if (o != m_cboField[i])
            continue;
        if (e->type() == QEvent::FocusIn) {
            m_sPrevValue = m_cboField[i]->currentText();
        } else if (e->type() == QEvent::FocusOut && !Code().isEmpty() && m_cboField[i]->currentText() != m_sPrevValue) {
            // The text is taken once, so the value stored and the value kept for the next
            // comparison are the same.
            const QString t = m_cboField[i]->currentText();
            Guarded("cboField_LostFocus", [&] {
                UpdateMasterField(i == 0 ? QStringLiteral("paytype") : QStringLiteral("validate"), t, true);
            });
            m_sPrevValue = t;
        }
    }
    if (o == m_txtBigo) {
        if (e->type() == QEvent::FocusIn)
            m_sPrevValue = m_txtBigo->toPlainText();
        else if (e->type() == QEvent::FocusOut && !Code().isEmpty() && m_txtBigo->toPlainText() != m_sPrevValue)
            Guarded("txtBigo_LostFocus", [this] { UpdateMasterField(QStringLiteral("bigo"), m_txtBigo->toPlainText(), true); });
    }
    // The focus arrives before the click is reported, so m_sPrevValue is filled by the time
    // OptVat_Click looks at it.
    for (int i = 0; i < 3; ++i)
        if (o == m_optVat[i] && e->type() == QEvent::FocusIn)
            m_sPrevValue = QString::number(i);
    if (e->type() == QEvent::FocusOut)
        for (int i = 0; i < 5; ++i)
            if (o == m_htField[i]->txtBox())
                Guarded("htField_LostFocus", [this, i] { htField_LostFocus(i); });
    // The events are watched, not consumed: the base class gets them in any case, so focus
    // handling goes on as usual.
    return TaskForm::eventFilter(o, e);
}

// ----------------------------------------------------------- line editing

void FrmSlip_esti::restore(int Col, int Row)
{
    // m_sOldText is the text that spList_EditMode noted when editing of the cell began.
    m_spList->SetText(Col, Row, m_sOldText);
    m_spList->setFocus();
}

// Works out amount and VAT from the quantity and price now in the row. It returns false and leaves
// both results alone when neither differs from the old values, so an amount typed by hand survives
// an edit that changes nothing.
bool FrmSlip_esti::CalcLineAmount(double oldQ, double oldP, double& amount, double& vat, int nRow)
{
    const double q = VbVal(m_spList->GetText(Qnt, nRow)), p = VbVal(m_spList->GetText(Price, nRow));
    if (q == oldQ && p == oldP)
        return false;
    EstimateBook::CalcLine(q, p, VatMode(), VatHidden(), amount, vat);
    return true;
}

void FrmSlip_esti::fillPrice(int Row, const QString& pcode)
{
    // The price depends on the product, the estimate date and the customer's grade and discount,
    // so m_cust has to be loaded by LoadCustInfo beforehand.
    const double price = modMain_SQL::GetSlipUnitPrice(pcode, m_hdField[0]->Text(), 1, m_fbCust->CODE(), m_cust.grade != 0, true,
                                                       m_cust.dc, false);
    m_spList->SetText(Price, Row, plain(price));
    double a = 0, v = 0;
    // Old values of 0 force a calculation for any row that has a quantity or a price. With both at
    // 0 the call returns false, and the zeros set above go into the cells.
    CalcLineAmount(0, 0, a, v, Row);
    m_spList->SetText(Amount, Row, plain(a));
    m_spList->SetText(Vat, Row, plain(v));
}

// Turns the typed text into a product and fills the row from it, without storing anything. False
// means that no product was taken and the old name is back. Further products picked in the same
// dialog come out in rest, for storeEntryRow.
bool FrmSlip_esti::productLookup(int Row, const QString& text, QString& rest)
{
    fpSpread* sp = m_spList;
    const bool entry = Row == sp->MaxRows();
    // Six fields parted by zero characters, found by position: the second is the customer code,
    // the fourth tells whether this is the entry row. The empty ones have to stay, or the later
    // fields would move up.
    const QString filter = QString() + QChar(0) + m_fbCust->CODE() + QChar(0) + QStringLiteral("1") + QChar(0) +
                           (entry ? QStringLiteral("1") : QStringLiteral("0")) + QChar(0) + QString() + QChar(0) +
                           QStringLiteral("1");
    QString code;
    QString rec = modMain_sel::SelProd(text, code, FormRegistry::MainWindow(), 2, true, true, filter);
    if (code.isEmpty()) {
        // The old text first: the cell made active again opens its editor on it.
        restore(PName, Row);
        sp->SetActiveCell(PName, Row);
        return false;
    }
    const QStringList f = LineEntry::FirstPicked(rec, rest);
    sp->SetText(PCode, Row, code);
    sp->SetText(PName, Row, f.value(0));
    sp->SetText(PNorm, Row, f.value(1));
    LineEntry::PickedUnitQnt(sp, Row, Unit, Qnt, f, entry);
    // Last, because the amount is calculated from the quantity cell, which PickedUnitQnt may just
    // have filled.
    fillPrice(Row, code);
    return true;
}

// Puts the next product of sRest into a row and prices it; false when there was none to put. The
// field list starts with the code here, so the name is f[1], while in productLookup, where the
// code comes separately, it is f[0].
bool FrmSlip_esti::AddSetComponentRow(QString& sRest, int& nRow, QString& sName)
{
    QStringList f;
    if (!LineEntry::PutNextPicked(m_spList, sRest, nRow, {PCode, PName, PNorm, Unit, Qnt}, [this] { AddEntryRow(); }, f))
        return false;
    fillPrice(nRow, f.value(0));
    sName = f.value(1);
    return true;
}

// Reads the whole header from the window. This is how fields filled in before the first line reach
// the database, as their own handlers do nothing without a code.
void FrmSlip_esti::collectHeader(EstimateHeader& h) const
{
    h.ccode = m_fbCust->CODE();
    h.estidate = m_hdField[0]->Text();
    h.derivedate = m_hdField[1]->Text();
    h.title = m_htField[3]->Text();
    h.amount = VbVal(m_htField[4]->Text());
    h.vattype = VatMode();
    h.refer = m_htField[0]->Text();
    h.validate = m_cboField[1]->currentText();
    h.paytype = m_cboField[0]->currentText();
    h.bigo = m_txtBigo->toPlainText();
    h.gcode = int(VbVal(m_fbConst->CODE()));
    h.extra1 = m_htField[1]->Text();
    h.extra2 = m_htField[2]->Text();
}

// Stores the row as a new line, together with the header when there is no estimate yet. On failure
// nSeq is -1 and neither the window nor the grid has been changed.
bool FrmSlip_esti::SaveNewLine(int nRow, int& nSeq)
{
    nSeq = -1;
    fpSpread* sp = m_spList;
    EstimateHeader h;
    collectHeader(h);
    EstimateLine l;
    l.pcode = sp->GetText(PCode, nRow);
    l.pname = sp->GetText(PName, nRow);
    l.pnorm = sp->GetText(PNorm, nRow);
    l.unit = sp->GetText(Unit, nRow);
    l.qnt = VbVal(sp->GetText(Qnt, nRow));
    l.price = VbVal(sp->GetText(Price, nRow));
    l.amount = VbVal(sp->GetText(Amount, nRow));
    l.vat = VbVal(sp->GetText(Vat, nRow));
    l.dtlbigo = sp->GetText(Bigo, nRow);
    QString code = Code();
    int seq = 0;
    double amount = 0;
    EstimateBook::RowNos rows;
    // A new estimate has no row number to pass; an existing one passes the number it was shown
    // with. The number for the header and that of the new line come back in rows.
    rows.header = code.isEmpty() ? QString() : m_shownRowNo;
    if (!EstimateBook::SaveNewLine(code, h, l, seq, &amount, &rows))
        return false;
    // The code differs when the call has just created the estimate. Showing it enables delete, new
    // and transfer, and from here on header changes are stored directly.
    if (Code() != code) {
        setCode(code);
        m_shownCust = h.ccode;
    }
    m_shownRowNo = rows.header;
    // The tag travels with later changes and the deletion of this line, as the tags set in
    // LoadDetail do.
    sp->SetCellTag(Seq, nRow, rows.line);
    nSeq = seq;
    m_filling = true;
    setAmount(amount);
    m_filling = false;
    return true;
}

// Stores the entry row and then the remaining picked products, one row per turn. With three
// products picked, the loop stores three lines and ends when AddSetComponentRow finds no more,
// leaving an empty entry row below them.
void FrmSlip_esti::storeEntryRow(int Row, QString rest)
{
    fpSpread* sp = m_spList;
    int r = Row;
    QString name;
    for (;;) {
        int seq = -1;
        if (!SaveNewLine(r, seq)) {
            // The typed row gets its old text back, a later row is emptied. Lines stored in
            // earlier turns stay stored.
            sp->SetText(PName, r, r == Row ? m_sOldText : QString());
            sp->setFocus();
            return;
        }
        // From here the row counts as a stored line: edits and deletion find it by this number.
        sp->SetText(Seq, r, QString::number(seq));
        AddEntryRow();
        modSpread60::ShowLastRow(sp);
        if (!AddSetComponentRow(rest, r, name))
            break;
    }
}

// Stores one edited cell of an existing line, plus the columns that depend on it, in a single
// UpdateLine call. On false the caller puts the old text back into the cell.
bool FrmSlip_esti::UpdateDetail(const QString& sBillNo, int nBillSEQ, const QString& sColName, const QString& vNewValue,
                                int nRow, const QString& sOldValue)
{
    fpSpread* sp = m_spList;
    const QString col = sColName.toLower();
    QStringList cols, recalc;
    SqlValues vals;
    if (col == QLatin1String("qnt") || col == QLatin1String("price")) {
        cols << col;
        vals.emplace_back(double(VbVal(vNewValue)));
        // The grid already holds the new value, so the old one comes from the caller; the other
        // factor is unchanged and read from its cell. Changing 2 to 3 at a price of 1000 gives
        // oldQ 2 and oldP 1000, against 3 and 1000 in the row.
        const double oldQ = col == QLatin1String("qnt") ? VbVal(sOldValue) : VbVal(sp->GetText(Qnt, nRow));
        const double oldP = col == QLatin1String("price") ? VbVal(sOldValue) : VbVal(sp->GetText(Price, nRow));
        double a = 0, v = 0;
        if (CalcLineAmount(oldQ, oldP, a, v, nRow)) {
            cols << QStringLiteral("amount") << QStringLiteral("vat");
            vals.emplace_back(a);
            vals.emplace_back(v);
            // The cells follow once the line is stored.
            recalc = {plain(a), plain(v)};
        }
    } else if (col == QLatin1String("amount") || col == QLatin1String("vat")) {
        // A typed amount or VAT is stored as it stands; quantity, price and the other of the two
        // are not adjusted to it.
        cols << col;
        vals.emplace_back(double(VbVal(vNewValue)));
    } else if (col == QLatin1String("pname")) {
        // A new product changes the whole line. productLookup has already filled these cells, so
        // their present contents are stored with the name.
        cols << QStringLiteral("pname") << QStringLiteral("pcode") << QStringLiteral("pnorm") << QStringLiteral("unit")
             << QStringLiteral("price") << QStringLiteral("amount") << QStringLiteral("vat");
        vals = {vNewValue, sp->GetText(PCode, nRow), sp->GetText(PNorm, nRow), sp->GetText(Unit, nRow),
                double(VbVal(sp->GetText(Price, nRow))), double(VbVal(sp->GetText(Amount, nRow))),
                double(VbVal(sp->GetText(Vat, nRow)))};
    } else if (col == QLatin1String("pnorm")) {
        cols << QStringLiteral("pnorm");
        vals.emplace_back(vNewValue);
        // The same name in another size may be another registered product. If one is found, its
        // code is stored along with the size; otherwise the line keeps the code it has.
        const QString pcode = modMain_SQL::GetPCodeByName(sp->GetText(PName, nRow), vNewValue);
        if (!pcode.isEmpty() && pcode != kNoProduct) {
            cols << QStringLiteral("pcode");
            vals.emplace_back(pcode);
        }
    } else if (col == QLatin1String("unit") || col == QLatin1String("dtlbigo")) {
        cols << col;
        vals.emplace_back(vNewValue);
    } else {
        return false;
    }
    double amount = 0;
    // Line writes pass the header's and the line's row number together, hence the prefixes m. and
    // d.
    ShownRow shown = shownHeader("m.ccode");
    shown.Row(sp->GetCellTag(Seq, nRow), "d.rowno");
    if (EstimateBook::UpdateLine(sBillNo, nBillSEQ, cols, vals, &amount, &shown) != EstimateBook::LineWrite::Done)
        return false;
    if (!recalc.isEmpty()) {
        sp->SetText(Amount, nRow, recalc[0]);
        sp->SetText(Vat, nRow, recalc[1]);
    }
    // Two columns with pcode second occur in the size branch alone: quantity and price give one or
    // three columns, a product name seven. vals[1] is then the code that was found.
    if (cols.size() == 2 && cols[1] == QLatin1String("pcode"))
        sp->SetText(PCode, nRow, vals[1].text());
    m_filling = true;
    setAmount(amount);
    m_filling = false;
    return true;
}

void FrmSlip_esti::priceFollowUp(int Row, const QString& price)
{
    const QString pcode = m_spList->GetText(PCode, Row);
    if (pcode == kNoProduct || pcode.isEmpty())
        return;
    LineEntry::PriceTyped(VbVal(price), pcode, m_hdField[0]->Text(), m_fbCust->CODE(), 1);
    m_spList->setFocus();
}

// Called when editing of a cell begins (Mode 1) and ends. The end has three ways on: a product is
// looked up first, the entry row goes to storeEntryRow, any other row to UpdateDetail.
void FrmSlip_esti::spList_EditMode(int Col, int Row, int Mode, bool ChangeMade)
{
    fpSpread* sp = m_spList;
    if (Mode == 1) {
        m_sOldText = sp->GetText(Col, Row);
        // Enter pressed before this edit must not count; spList_KeyDown sets the flag anew if
        // Enter ends the edit.
        m_bPickEmpty = false;
        return;
    }
    QString newText = sp->GetText(Col, Row);
    // For a line with a real product the size change is confirmed first, if that notice is
    // switched on; a refusal brings the old size back and nothing is stored.
    if (ChangeMade && Col == PNorm && sp->GetText(PCode, Row) != kNoProduct && LineEntry::SizeNoticeOn()) {
        if (!LineEntry::SizeEditConfirmed(QString())) {
            restore(Col, Row);
            return;
        }
        sp->setFocus();
    }
    // An unchanged cell is left without a write. The exception is an empty product cell left with
    // Enter, which opens the product lookup.
    if (!(ChangeMade || (Col == PName && newText.isEmpty() && m_bPickEmpty)))
        return;
    const bool entry = Row == sp->MaxRows();
    QString rest;
    if (Col == PName) {
        if (!productLookup(Row, newText, rest))
            return;
        // The lookup has put the product's own name in place of the search text, and that name is
        // what gets stored.
        newText = sp->GetText(PName, Row);
    }
    if (entry) {
        // A line exists from its product on. A quantity or price typed before it is taken back,
        // and the caret goes to the product cell.
        if (Col != PName) {
            modMsgBox::MsgInfo(QStringLiteral("품목을 먼저 입력하세요."));
            sp->SetActiveCell(PName, Row);
            restore(Col, Row);
            return;
        }
        storeEntryRow(Row, rest);
        return;
    }
    // Indexed by column number: 2 is the product name, 5 the quantity, 10 the remark. The empty
    // entries are columns that are not stored this way, and the test below keeps them out.
    static const char* const ids[] = {"", "", "pname", "pnorm", "unit", "qnt", "price", "amount", "vat", "", "dtlbigo"};
    if (Col < PName || Col > Bigo || Col == Total)
        return;
    if (!UpdateDetail(Code(), GetRowSeq(Row), QString::fromLatin1(ids[Col]), newText, Row, m_sOldText)) {
        restore(Col, Row);
        return;
    }
    // Follow-ups of a typed price only once it is stored.
    if (Col == Price)
        priceFollowUp(Row, newText);
}

void FrmSlip_esti::spList_KeyDown(int* KeyCode, int Shift)
{
    fpSpread* sp = m_spList;
    // Tells the handlers that follow that Enter was used: EditMode opens the lookup on an empty
    // product, LeaveCell moves on to the quantity.
    if (*KeyCode == VbKeys::Return)
        m_bPickEmpty = true;
    // Up from the entry row is noted here and carried out in spList_LeaveCell, which goes to the
    // quantity of the line above. From the quantity column the normal move already ends there.
    if (*KeyCode == VbKeys::Up && sp->ActiveRow() == sp->MaxRows() && sp->ActiveCol() != Qnt) {
        m_bUpFromEntry = true;
        return;
    }
    m_bUpFromEntry = false;
    // F4, the key named in the question of btnRecDel_Click.
    if (*KeyCode == VbKeys::F1 + 3 && Shift == 0) {
        *KeyCode = 0;
        deleteLine();
    }
}

void FrmSlip_esti::deleteLine()
{
    fpSpread* sp = m_spList;
    const int row = sp->ActiveRow();
    const int seq = GetRowSeq(row);
    // The entry row has no number yet and gives 0, so it cannot be deleted.
    if (Code().isEmpty() || seq == 0) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 행을 먼저 선택하세요."));
        sp->setFocus();
        return;
    }
    sp->SetOperationMode(2);
    const int ans = modMsgBox::MsgYesNo(QStringLiteral("선택된 내역을 삭제하시겠습니까?"), QStringLiteral("견적내역 삭제"), false);
    // The mode goes back to 0 before the answer is tested, so both answers leave the grid in its
    // normal mode.
    sp->SetOperationMode(0);
    if (ans != modMsgBox::AnsYes) {
        sp->setFocus();
        return;
    }
    bool gone = false;
    double amount = 0;
    ShownRow shown = shownHeader("m.ccode");
    // A deletion passes more of the line than an edit does: besides the row number also its
    // product code, name and quantity as shown.
    shown.Row(sp->GetCellTag(Seq, row), "d.rowno")
        .Text("d.pcode", sp->GetText(PCode, row))
        .Text("d.pname", sp->GetText(PName, row))
        .Number("d.qnt", VbVal(sp->GetText(Qnt, row)));
    if (EstimateBook::DeleteLine(Code(), seq, &gone, &amount, &shown) != EstimateBook::LineWrite::Done) {
        sp->setFocus();
        return;
    }
    int del = row;
    modSpread60::DeleteSpreadRow(sp, del, true, true);
    // The entry row went with the shrink: one again below the lines.
    if (sp->MaxRows() == 0 || !sp->GetText(Seq, sp->MaxRows()).isEmpty())
        AddEntryRow();
    m_filling = true;
    // gone means that the estimate went with its last line. Customer and header fields stay
    // filled, and since the code is now empty, the next product picked starts a new estimate with
    // them.
    if (gone) {
        setCode(QString());
        m_htField[4]->SetText(QStringLiteral("0"));
    } else {
        setAmount(amount);
    }
    m_filling = false;
}

// Steers the caret while lines are typed. Where a target is set here, *Cancel stops the grid's own
// move, which would otherwise win over SetActiveCell.
void FrmSlip_esti::spList_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool* Cancel)
{
    fpSpread* sp = m_spList;
    const int entry = sp->MaxRows();
    if (NewRow != Row && NewRow > 0) {
        // An entry row without a product can be entered at its product cell alone.
        if (NewRow == entry && NewCol != PName && sp->GetText(PName, entry).isEmpty()) {
            *Cancel = true;
            sp->SetActiveCell(PName, entry);
        } else if (Row == entry && NewRow == Row - 1 && m_bUpFromEntry) {
            // The flag is used up by one move; the caret lands on the quantity of the last stored
            // line.
            m_bUpFromEntry = false;
            *Cancel = true;
            sp->SetActiveCell(Qnt, NewRow);
        }
        return;
    }
    // Enter on the entry row's empty product (its lookup cancelled) stays
    // there: nothing else of the line can be typed before the product.
    if (NewRow == Row && Row == entry && Col == PName && m_bPickEmpty && sp->GetText(PName, entry).isEmpty()) {
        *Cancel = true;
        return;
    }
    if (NewRow != Row || Row != entry - 1)
        return;
    // After Enter on the product, the size and unit cells are skipped, since the lookup has filled
    // them.
    if (m_bPickEmpty && Col == PName) {
        *Cancel = true;
        sp->SetActiveCell(Qnt, Row);
    } else if ((Col == Qnt && m_nQntNextPos != 0 && VbVal(sp->GetText(Total, Row)) != 0) ||
               (Col == Price && VbVal(sp->GetText(Total, Row)) != 0)) {
        *Cancel = true;
        // The line is finished, on to the next product. This happens after the price, or already
        // after the quantity if the setting asks for it, and in both cases only when the total is
        // not 0; a line without a price keeps the caret for typing it.
        sp->SetActiveCell(PName, entry);
    }
}

// ---------------------------------------------------------------- buttons

void FrmSlip_esti::btnRecDel_Click()
{
    if (Code().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 자료를 먼저 검색하세요."));
        return;
    }
    const QString q = QStringLiteral("현재 견적서를 삭제하시겠습니까?\r\n삭제시 모든 내역이 한꺼번에 삭제 됩니다.\r\n\r\n"
                                     "※한 줄만 삭제 할 경우는 삭제할 줄에 커서를 두고 [F4]키를 누르세요.      ");
    if (modMsgBox::MsgYesNo(q, QStringLiteral("견적서 삭제"), false) != modMsgBox::AnsYes) {
        m_spList->setFocus();
        return;
    }
    // Without the prefix "m.", unlike the line writes, as this concerns the header by itself.
    const ShownRow shown = shownHeader("ccode");
    if (EstimateBook::DeleteEstimate(Code(), &shown) == EstimateBook::LineWrite::Done)
        btnNew_Click();
}

void FrmSlip_esti::btnFind_Click()
{
    // A search list that is already open comes to the front with its results and is not searched
    // again.
    if (TaskForm* f = FormRegistry::Find(QStringLiteral("FrmEsti_sel"))) {
        modFrmCtrl::FormFocus(f);
        return;
    }
    auto* f = qobject_cast<FrmEsti_sel*>(FormRegistry::Get(QStringLiteral("FrmEsti_sel")));
    if (!f)
        return;
    // Searched before it is shown, so the list appears filled, and an empty result brings no
    // notice because the window is not visible yet.
    f->DoReport();
    f->Show();
}

// Asks until a valid date or an empty answer comes. An empty answer returns false and leaves date
// untouched.
bool FrmSlip_esti::askSaleDate(QString& date)
{
    QString proposed = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    for (;;) {
        const QString t = modInputBox::InputBox(QStringLiteral("매출일자를 입력하세요."), QString(), proposed).trimmed();
        if (t.isEmpty())
            return false;
        const QStringList p = t.split(QLatin1Char('-'));
        // Takes three numbers parted by hyphens, so "2024-3-5" is accepted and returned as
        // "2024-03-05". "2024-02-30" makes an invalid QDate and is offered again for correction.
        const QDate d = p.size() == 3 ? QDate(int(VbVal(p[0])), int(VbVal(p[1])), int(VbVal(p[2]))) : QDate();
        if (d.isValid()) {
            date = d.toString(QStringLiteral("yyyy-MM-dd"));
            return true;
        }
        modMsgBox::MsgInfo(QStringLiteral("올바른 날짜 형식이 아닙니다.\r\n") + t);
        proposed = t;
    }
}

// Gives the warehouse the goods leave from. The user is asked only when no default is set and more
// than one is registered; false means the question was left empty.
bool FrmSlip_esti::chooseWarehouse(int& scode)
{
    if (modMain::DefSHouseCode > 0) {
        scode = modMain::DefSHouseCode;
        return true;
    }
    SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT code, name FROM storehouse ORDER BY code"));
    if (!r.Ok() || r.RowCount() <= 1) {
        // With a single warehouse its code is taken; with none registered, or when the query
        // failed, it is 1.
        scode = r.Ok() && r.RowCount() == 1 ? r.Row(0).Int(0) : 1;
        return true;
    }
    QString list;
    for (const SqlRow row : r.Rows())
        list += QStringLiteral("\r\n") + row.Text(0) + QStringLiteral(": ") + row.Text(1);
    for (;;) {
        const QString t = modInputBox::InputBox(QStringLiteral("재고가 나갈 창고번호를 입력하세요.") + list, QString(),
                                                r.Row(0).Text(0))
                              .trimmed();
        if (t.isEmpty())
            return false;
        // The answer is compared as text with the listed codes, so "01" does not match "1".
        for (const SqlRow row : r.Rows())
            if (row.Text(0) == t) {
                scode = row.Int(0);
                return true;
            }
        modMsgBox::MsgInfo(QStringLiteral("등록된 창고번호가 아닙니다.\r\n") + t);
    }
}

void FrmSlip_esti::btnMoveSale_Click()
{
    if (Code().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("매출로 넘길 견적서 자료를 먼저 검색하세요."));
        return;
    }
    // A state above 0 changes the question to a warning about double entries; the transfer can
    // still be repeated.
    const bool again = m_iEstiState > 0;
    const QString q = again ? QStringLiteral("이미 매출로 넘긴 자료입니다. 정말로 다시 넘기겠습니까?\r\n중복처리될수 있음에 유의 바랍니다.")
                            : QStringLiteral("현재 견적서를 매출로 자동등록 하시겠습니까?\r\n등록시 모든 내역이 한꺼번에 처리 됩니다.");
    if (modMsgBox::MsgYesNo(q, QStringLiteral("견적서->매출"), !again) != modMsgBox::AnsYes)
        return;
    QString date;
    if (!askSaleDate(date))
        return;
    // Tested as soon as the date is known and before the warehouse is asked for; a closed month
    // ends the transfer with nothing written.
    if (EstimateBook::InClosedMonth(date)) {
        modMsgBox::MsgInfo(QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.\r\n"
                                          "전표를 처리하실려면 마감을 풀어주세요."));
        return;
    }
    int scode = 1;
    if (!chooseWarehouse(scode))
        return;
    EstimateBook::SalesInput in;
    // No lines are passed, just the code: the transfer works from the stored estimate, which the
    // window has kept up to date with each edit.
    in.code = Code();
    in.date = date;
    in.scode = scode;
    in.vatHidden = VatHidden();
    EstimateBook::SalesResult out;
    if (!EstimateBook::ToSales(in, out))
        return;
    modTindrel::ShowFloatNotice(QString::number(out.saleCodes.size()) + QStringLiteral("건이 정상적으로 처리되었습니다."), 500);
    // The window follows the new state without loading again: the delivery note becomes available,
    // and a second transfer gets the warning.
    m_btnPrnSale->setEnabled(true);
    m_iEstiState = 1;
}

void FrmSlip_esti::btnPrint_Click() { EstimatePrint::Print(this, 0); }

void FrmSlip_esti::btnPrnSale_Click() { EstimatePrint::Print(this, 1); }

void FrmSlip_esti::btnPrnterSetup_Click()
{
    auto* d = new FrmSlip_esti_prnopt;
    d->Load();
    d->ShowModal(this);
    if (d->IsLoaded())
        d->Unload();
}

void FrmSlip_esti::btnExcel_Click()
{
    fpSpread* sp = m_spList;
    // Stops before the last row, which is the empty entry row and gets no number.
    for (int r = 1; r < sp->MaxRows(); ++r)
        sp->SetText(No, r, QString::number(r));
    // The number column is visible just for the export and hidden again afterwards, whether or not
    // a file was written.
    modSpread60::SetColHidden(sp, No, false);
    // An empty result means no file was exported, and then nothing goes into the export log.
    if (!modExcel_sp::ExportToExcelFile(sp, QStringLiteral("Sheet1"), true, false, false, true, true).isEmpty())
        modMain_sel::WriteExportLog(this, 1);
    modSpread60::SetColHidden(sp, No, true);
}

void FrmSlip_esti::Form_KeyDown(int* key, int shift)
{
    // The actions are told apart by position: find, print, Excel.
    FormKit::HandleKeys(this, key, shift, {[this] { btnFind_Click(); }, [this] { btnPrint_Click(); }, [this] { btnExcel_Click(); }});
}

void FrmSlip_esti::Form_Resize() { FormKit::KeepMinSize(this); }

void FrmSlip_esti::Form_Unload(int*) { m_place.SaveIfMoved(this); }
