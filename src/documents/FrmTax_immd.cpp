// The manual invoice window: its header, the proposed numbers, the saving of
// each header field, the search, the deletion and the hand-over to printing.
#include "documents/FrmTax_immd.h"
#include "documents/TaxUi.h"
#include "documents/FrmTax_immd_sel.h"
#include "documents/TaxList.h"

#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "vouchers/LineEntry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The id of the VAT button clicked is saved under this key, 0 for VAT included and 1 for VAT
// separate. Form_Load reads it back and takes a value other than 1 as 0.
const WorkstationSettings::Key kVatKey{"계산서임의발행_부가세계산", "0"};

// The text must be a real calendar date in this exact form: 2023-02-28 passes, while 2023-02-29, a
// half-typed date and an empty text fail.
bool validDate(const QString& s) { return QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).isValid(); }


// The panel starts with the text ClearForm puts back. The trailing space keeps the right-aligned
// digit off the sunken frame.
QLabel* panel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(QStringLiteral("0 "), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(CtlCommon::Px(1500));
    return l;
}
}

// The constructor only creates the widgets. Settings, the proposed numbers and the grid's columns
// wait for Form_Load.
FrmTax_immd::FrmTax_immd(QWidget* parent) : TaskForm(QStringLiteral("FrmTax_immd"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("매출 계산서 임의발행"));
    BuildUi();
    setMinimumSize(CtlCommon::Px(4635), CtlCommon::Px(5000));
}

// The signals are connected at the end, after the default buttons are checked, so setting those
// defaults runs no handler and writes nothing.
void FrmTax_immd::BuildUi()
{
    auto* root = new QVBoxLayout(this);
    auto* top = TaxUi::TopPanel(this, m_pnlTop);

    auto* row1 = new QHBoxLayout;
    auto* gSide = new QButtonGroup(this);
    // Sales is placed first on screen, but the array index, the button id and the stored part
    // value stay the same number: 0 purchases, 1 sales.
    for (int i : {1, 0}) {
        m_optBMode[i] = new QRadioButton(i == 1 ? QStringLiteral("매출 계산서") : QStringLiteral("매입 계산서"), this);
        m_optBMode[i]->setObjectName(QStringLiteral("OptBMode_%1").arg(i));
        gSide->addButton(m_optBMode[i], i);
        row1->addWidget(m_optBMode[i]);
    }
    m_optBMode[1]->setChecked(true);
    row1->addSpacing(CtlCommon::Px(200));
    row1->addWidget(new QLabel(QStringLiteral("계산서No"), this));
    m_lblCode = new QLabel(this);
    m_lblCode->setObjectName(QStringLiteral("lblCode"));
    m_lblCode->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblCode->setMinimumWidth(CtlCommon::Px(1500));
    row1->addWidget(m_lblCode);
    m_pnlNumbers = new QWidget(this);
    m_pnlNumbers->setObjectName(QStringLiteral("pnlOptCtin_2"));
    auto* nums = new QHBoxLayout(m_pnlNumbers);
    nums->setContentsMargins(0, 0, 0, 0);
    // Builds one number box with its optional labels. The focus filter goes on the inner text box,
    // since that is the widget eventFilter compares with when a number has to be saved.
    auto number = [&](const QString& before, const QString& after, const char* name, int width, int len) {
        if (!before.isEmpty())
            nums->addWidget(new QLabel(before, this));
        auto* t = new HCText(this);
        t->setObjectName(QString::fromLatin1(name));
        t->SetAcceptType(1);
        t->SetMaxLength(len);
        t->setFixedWidth(CtlCommon::Px(width));
        nums->addWidget(t);
        if (!after.isEmpty())
            nums->addWidget(new QLabel(after, this));
        t->txtBox()->installEventFilter(this);
        return t;
    };
    m_htTaxSn = number(QStringLiteral("일련번호:"), QString(), "htTaxSn", 900, 6);
    m_htBookNo = number(QStringLiteral("책번호:"), QStringLiteral("권"), "htBookNo", 600, 3);
    m_htisueNo = number(QString(), QStringLiteral("호"), "htisueNo", 600, 3);
    row1->addWidget(m_pnlNumbers);
    row1->addStretch(1);
    top->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    row2->addWidget(new QLabel(QStringLiteral("*거래처명"), this));
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    m_fbCust->SetbAddNew(true);
    m_fbCust->setMinimumWidth(CtlCommon::Px(2800));
    row2->addWidget(m_fbCust, 1);
    row2->addSpacing(CtlCommon::Px(120));
    row2->addWidget(new QLabel(QStringLiteral("발행일자"), this));
    m_hdField0 = new HCDate(this);
    m_hdField0->setObjectName(QStringLiteral("hdField_0"));
    m_hdField0->setFixedSize(CtlCommon::Px(1980), CtlCommon::Px(390));
    row2->addWidget(m_hdField0);
    auto* gRecved = new QButtonGroup(this);
    // The index again equals the stored value: recved is 1 for the first button shown and 0 for
    // the second, which is the default.
    for (int i : {1, 0}) {
        m_opRecved[i] = new QRadioButton(i == 1 ? QStringLiteral("영수") : QStringLiteral("청구"), this);
        m_opRecved[i]->setObjectName(QStringLiteral("opRecved_%1").arg(i));
        gRecved->addButton(m_opRecved[i], i);
        row2->addWidget(m_opRecved[i]);
    }
    m_opRecved[0]->setChecked(true);
    m_chkFreeTax = new QCheckBox(QStringLiteral("면세 계산서(&F)"), this);
    m_chkFreeTax->setObjectName(QStringLiteral("chkFreeTax"));
    row2->addWidget(m_chkFreeTax);
    m_pnlVat = new QWidget(this);
    m_pnlVat->setObjectName(QStringLiteral("pnlVat"));
    auto* vat = new QHBoxLayout(m_pnlVat);
    vat->setContentsMargins(0, 0, 0, 0);
    auto* gVat = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_optVat[i] = new QRadioButton(i == 0 ? QStringLiteral("부가세 포함") : QStringLiteral("부가세 별도"), this);
        m_optVat[i]->setObjectName(QStringLiteral("OptVat_%1").arg(i));
        gVat->addButton(m_optVat[i], i);
        vat->addWidget(m_optVat[i]);
    }
    m_optVat[0]->setChecked(true);
    row2->addWidget(m_pnlVat);
    top->addLayout(row2);

    auto* row3 = new QHBoxLayout;
    row3->addWidget(new QLabel(QStringLiteral("비    고"), this));
    m_htRemark = new HCText(this);
    m_htRemark->setObjectName(QStringLiteral("htField_5"));
    m_htRemark->SetIMEMode(10);
    // The remark is saved like the numbers, when its inner text box loses the focus.
    m_htRemark->txtBox()->installEventFilter(this);
    row3->addWidget(m_htRemark, 1);
    const char* const names[] = {"pnlTot_0", "pnlTot_1", "pnlTot_2"};
    const QString labels[] = {QStringLiteral("공급가액"), QStringLiteral("세  액"), QStringLiteral("합계금액")};
    for (int i = 0; i < 3; ++i) {
        row3->addWidget(new QLabel(labels[i], this));
        m_pnlTot[i] = panel(this, names[i]);
        row3->addWidget(m_pnlTot[i]);
    }
    top->addLayout(row3);

    auto* row4 = new QHBoxLayout;
    row4->addStretch(1);
    m_btnNew = TaxUi::Button(this, row4, QStringLiteral("새 계산서(&N)"), "btnNew");
    m_btnRecDel = TaxUi::Button(this, row4, QStringLiteral("전체삭제"), "btnRecDel");
    m_btnPrint = TaxUi::Button(this, row4, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnFind = TaxUi::Button(this, row4, QStringLiteral("검색 F3"), "btnFind");
    m_btnClose = TaxUi::Button(this, row4, QStringLiteral("닫기 &C"), "btnClose");
    top->addLayout(row4);
    root->addWidget(m_pnlTop);

    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);

    connect(m_btnNew, &QPushButton::clicked, this, Slot("btnNew_Click", [this] { btnNew_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnFind, &QPushButton::clicked, this, Slot("btnFind_Click", [this] { btnFind_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // The flag arrives by reference. The handler gets a copy, so it can't change the result the
    // find box goes on with.
    connect(m_fbCust, &ucFindBox::AfterFind, this, [this](bool& succ) {
        const bool s = succ;
        Guarded("fbCust_AfterFind", [this, s] { fbCust_AfterFind(s); });
    });
    // Enter in the box that holds its customer goes where taking it goes.
    LineEntry::EnterWhenFound(m_fbCust, Slot("fbCust_KeyPress", [this] { LineEntry::KeysToEntryRow(m_spList, cPName); }));
    connect(m_hdField0, &HCDate::Change, this, Slot("hdField_Change", [this] { hdField0_Change(); }));
    // idClicked comes from a user's click and not from setChecked, so showing a stored invoice
    // does not write this value back. Without a code there is no row to update yet; InsertDetail
    // reads the button later.
    connect(gRecved, &QButtonGroup::idClicked, this, Slot("opRecved_Click", [this](int id) {
                if (!Code().isEmpty())
                    UpdateMaster(QStringLiteral("recved"), id);
            }));
    // Unlike idClicked, toggled also fires when the code sets the box, which is why the handler
    // has to look at m_loading itself.
    connect(m_chkFreeTax, &QCheckBox::toggled, this, Slot("chkFreeTax_Click", [this] { chkFreeTax_Click(); }));
    // A change of side reports two buttons, the one going off and the one going on; only the
    // second is handled. A change made by InitForm or DispMaster arrives here too.
    connect(gSide, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            Guarded("OptBMode_Click", [this] { OptBMode_Click(); });
    });
    // The choice is only remembered for this workstation. Stored lines are not recalculated;
    // windowVatMode reads the button when a line needs a mode.
    connect(gVat, &QButtonGroup::idClicked, this, Slot("OptVat_Click", [this](int id) {
                if (isVisible() && m_ready)
                    WorkstationSettings::Save(kVatKey, QString::number(id));
            }));
    connect(m_spList, &fpSpread::EditModeChanged, this,
            Slot("spList_EditMode", [this](int c, int r, int mode, bool changed) { spList_EditMode(c, r, mode, changed); }));
    // The key is passed on as a pointer, because the handler sets it to 0 to swallow it. LeaveCell
    // hands its cancel flag on in the same way.
    connect(m_spList, &fpSpread::KeyDown, this, [this](int* key, int shift) {
        Guarded("spList_KeyDown", [&] { spList_KeyDown(key, shift); });
    });
    connect(m_spList, &fpSpread::LeaveCell, this, [this](int c, int r, int nc, int nr, bool* cancel) {
        Guarded("spList_LeaveCell", [&] { spList_LeaveCell(c, r, nc, nr, cancel); });
    });
    TaxUi::WireGrid(this, m_spList);
}

// ---------------------------------------------------------------- load

void FrmTax_immd::Form_Load()
{
    // This is the default place; LoadFormIni runs later and can put a saved one over it.
    Move(0, 0, 12600, 8400);
    modMain::InitFormLook(this, true);
    // The customer filter takes the same numbers as the side, and the window starts on sales.
    // InitForm sets the filter again for the side it is given.
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    InitSpread();
    modFormIni::LoadFormIni(this, false, QString());
    // The geometry is noted after the saved layout is loaded, so Form_Unload sees only what
    // changed since then.
    m_geom[0] = Left();
    m_geom[1] = Top();
    m_geom[2] = Width();
    m_geom[3] = Height();
    const int vat = WorkstationSettings::Whole(kVatKey);
    m_optVat[vat == 1 ? 1 : 0]->setChecked(true);
    lblCode_Change();
    btnNew_Click();
    // Set last, so that no VAT choice is saved while the window is still loading.
    m_ready = true;
}

void FrmTax_immd::Form_Unload(int*)
{
    // The layout is saved only if the window was moved or resized; a window left alone writes
    // nothing.
    if (Left() != m_geom[0] || Top() != m_geom[1] || Width() != m_geom[2] || Height() != m_geom[3])
        modFormIni::SaveFormIni(this, QString());
}

void FrmTax_immd::InitForm(const ModeStart& s)
{
    m_fbCust->SetFilterVal(QString::number(s.busiMode));
    m_fbCust->SetText(QString());
    m_fbCust->SetCODE(QString());
    if (s.busiMode == 0) {
        SetCaption(QStringLiteral("매입 계산서 임의발행"));
        m_optBMode[0]->setChecked(true);
        modMain::SetFormModeColor(this, TaxUi::PurchaseColor);
    } else if (s.busiMode == 1) {
        SetCaption(QStringLiteral("매출 계산서 임의발행"));
        m_optBMode[1]->setChecked(true);
    }
    // The side is set before this call, because the proposed numbers depend on Part(). When an
    // invoice is shown, its code and lines stay.
    if (Code().isEmpty())
        btnNew_Click();
}

// Purchases must be checked to give 0; in any other state the window counts as sales.
int FrmTax_immd::Part() const { return m_optBMode[0]->isChecked() ? 0 : 1; }

// The label is the only place that holds the invoice's code. Empty means the header is not stored
// yet, and the save handlers test exactly that. Code that changes the label must call
// lblCode_Change itself.
QString FrmTax_immd::Code() const { return m_lblCode->text().trimmed(); }

void FrmTax_immd::ClearForm(bool keepCust)
{
    // The flag is put back to what it was instead of to false, so a clear made during a load would
    // not lift that load's guard. While it is set, the date change below is not taken for an edit.
    const bool was = m_loading;
    m_loading = true;
    m_lblCode->clear();
    lblCode_Change();
    m_hdField0->ToDay();
    m_sShownDate.clear();
    // fbCust_AfterFind keeps the customer, since the one just picked is to head the new invoice.
    if (!keepCust) {
        m_fbCust->SetText(QString());
        m_fbCust->SetCODE(QString());
    }
    m_htRemark->SetText(QString());
    for (QLabel* p : m_pnlTot)
        p->setText(QStringLiteral("0 "));
    m_loading = was;
}

void FrmTax_immd::btnNew_Click()
{
    // The clear comes first: it sets the date to today, and showNumbers proposes numbers for the
    // date on screen. The grid stays without an input row until a customer is found.
    ClearForm(false);
    showNumbers();
    m_spList->SetMaxRows(0);
    m_sDefDate.clear();
    if (isVisible())
        m_fbCust->setFocus();
}

void FrmTax_immd::showNumbers()
{
    // These are proposals only. Nothing is stored here; InsertDetail reads the three boxes when
    // the first line is saved, so the user can overtype them before that.
    const TaxList::Numbers n = TaxList::GetNextTaxNumbers(Part(), modMain::CurSiteCode, m_hdField0->Text());
    m_htTaxSn->SetText(n.serial);
    m_htBookNo->SetText(n.book);
    m_htisueNo->SetText(n.issue);
}

void FrmTax_immd::lblCode_Change()
{
    // Deleting and starting anew both need a stored invoice on screen, so the two buttons follow
    // the code.
    const bool shown = !Code().isEmpty();
    m_btnRecDel->setEnabled(shown);
    m_btnNew->setEnabled(shown);
}

void FrmTax_immd::fbCust_AfterFind(bool succ)
{
    // DispMaster also fills the find box through FindName; m_loading keeps that from starting a
    // new invoice.
    if (!succ || m_loading)
        return;
    // Picking a customer while an invoice is shown does not reassign that invoice. The code is
    // cleared, so what follows belongs to a new one under this customer.
    if (!Code().isEmpty()) {
        ClearForm(true);
        m_spList->SetMaxRows(0);
    }
    // The input row is already there, so what was typed in it is kept. InsertDetail reads the
    // customer only when the line is stored.
    if (m_spList->MaxRows() > 0)
        return;
    if (validDate(m_hdField0->Text())) {
        AddNewRow();
        // Taken by Enter, the customer is followed by the input row's item.
        if (isVisible() && m_fbCust->txtName()->hasFocus())
            LineEntry::KeysToEntryRow(m_spList, cPName);
    } else {
        modMsgBox::MsgInfo(QStringLiteral("발행일자 형식이 잘못되었습니다."));
        m_hdField0->setFocus();
    }
}

// ---------------------------------------------------------------- header saves

bool FrmTax_immd::UpdateMaster(const QString& column, const SqlValue& value)
{
    // Values put on screen by a load must not be written back. This returns silently, while a
    // missing code below is reported.
    if (m_loading)
        return false;
    if (Code().isEmpty()) {
        modMsgBox::MsgWarn(QStringLiteral("전표코드 정의 오류입니다."));
        return false;
    }
    // The column name becomes part of the statement text, so callers pass fixed names of taxlist_m
    // columns; the value and the code are bound.
    const SqlResult r = modMySQL_Func::Execute(QStringLiteral("UPDATE taxlist_m SET ") + column + QStringLiteral(" = ? WHERE code = ?"),
                                               {value, Code()});
    if (r.Failed()) {
        r.Report(QStringLiteral("UpdateMaster"), ErrObjKind::Form, Name());
        // The refused value would otherwise stay on screen as if stored.
        reloadHeader();
        return false;
    }
    return true;
}

void FrmTax_immd::numberLeft(HCText* box, const char* column)
{
    // Before the first line is stored there is no row to update; the box keeps its number for
    // InsertDetail. An untouched box costs no statement.
    if (Code().isEmpty() || !box->bChanged())
        return;
    UpdateMaster(QString::fromLatin1(column), TaxList::NumberValue(box->Text()));
}

bool FrmTax_immd::eventFilter(QObject* o, QEvent* e)
{
    // Text fields are saved on leaving them and not per keystroke. The event still goes to the
    // base class afterwards, so the box handles its own loss of focus.
    if (e->type() == QEvent::FocusOut) {
        if (o == m_htTaxSn->txtBox())
            Guarded("htTaxSn_LostFocus", [this] { numberLeft(m_htTaxSn, "taxsn"); });
        else if (o == m_htBookNo->txtBox())
            Guarded("htBookNo_LostFocus", [this] { numberLeft(m_htBookNo, "bookno"); });
        else if (o == m_htisueNo->txtBox())
            Guarded("htisueNo_LostFocus", [this] { numberLeft(m_htisueNo, "issueno"); });
        else if (o == m_htRemark->txtBox())
            Guarded("htField_LostFocus", [this] {
                if (!Code().isEmpty() && m_htRemark->bChanged())
                    UpdateMaster(QStringLiteral("bigo"), m_htRemark->Text());
            });
    }
    return TaskForm::eventFilter(o, e);
}

void FrmTax_immd::hdField0_Change()
{
    if (m_loading || Code().isEmpty())
        return;
    const QString t = m_hdField0->Text();
    if (t.isEmpty()) {
        // An invoice always keeps its issue date: the stored one comes back.
        modMsgBox::MsgInfo(QStringLiteral("발행일자는 비워둘 수 없습니다."));
        reloadHeader();
        return;
    }
    // An incomplete date is ignored until it is whole. m_sShownDate is the date known to be
    // stored, so the same date reported again is not written twice.
    if (!validDate(t) || t == m_sShownDate)
        return;
    if (UpdateMaster(QStringLiteral("issuedate"), t))
        m_sShownDate = t;
}

void FrmTax_immd::chkFreeTax_Click()
{
    // The VAT choice is switched before the guard below, so it also follows the box when a stored
    // invoice is shown.
    const bool free = m_chkFreeTax->isChecked();
    m_pnlVat->setEnabled(!free);
    for (QRadioButton* o : m_optVat)
        o->setEnabled(!free);
    if (Code().isEmpty() || !isVisible() || m_loading)
        return;
    // taxtype is 0 for tax-free and 1 for taxable. If the save is refused, reloadHeader sets the
    // box back; that toggles it again, but m_loading then stops a second save.
    if (!UpdateMaster(QStringLiteral("taxtype"), free ? QStringLiteral("0") : QStringLiteral("1")))
        return;
    // The lines keep the tax they have. The user is told about it when the tax total is not zero.
    if (free && VbVal(m_pnlTot[1]->text()) != 0)
        modMsgBox::MsgInfo(QStringLiteral("면세계산서인데 세액이 입력되어 있습니다.\n이 세액은 합계표등에 적용되지 않을 수도 있습니다."));
}

void FrmTax_immd::OptBMode_Click()
{
    const bool sales = Part() == 1;
    // Numbers and printing belong to the sales side. F7 asks this button's enabled state, so the
    // key follows from here.
    m_btnPrint->setEnabled(sales);
    m_pnlNumbers->setVisible(sales);
}

void FrmTax_immd::reloadHeader()
{
    const QString code = Code();
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT issuedate, taxsn, bookno, issueno, bigo, recved, taxtype FROM taxlist_m WHERE code = ?"), {code});
    // With no row, after a failed query or a deletion elsewhere, the screen is left as it is.
    if (q.RowCount() == 0)
        return;
    const SqlRow row = q.Row(0);
    const bool was = m_loading;
    m_loading = true;
    // The indexes follow the order of the SELECT list, so a column added there must go last or the
    // numbers here shift.
    m_hdField0->SetText(row.Text(0));
    m_sShownDate = row.Text(0);
    m_htTaxSn->SetText(row.Text(1));
    m_htBookNo->SetText(row.Text(2));
    m_htisueNo->SetText(row.Text(3));
    m_htRemark->SetText(row.Text(4));
    m_opRecved[row.Int(5) == 1 ? 1 : 0]->setChecked(true);
    m_chkFreeTax->setChecked(row.Int(6) == 0);
    m_loading = was;
}

// ---------------------------------------------------------------- show, delete, print

void FrmTax_immd::btnFind_Click()
{
    auto* sel = new FrmTax_immd_sel;
    sel->Load();
    sel->InitForm(Part());
    sel->DoReport();
    modFrmCtrl::MoveFormByCtrl(sel, m_btnFind, 0, 3, 0, 0);
    sel->ShowModal(this);
    // The result is read before the window is unloaded. The user may have closed it already, hence
    // the check before Unload.
    const QString code = sel->Result();
    if (sel->IsLoaded())
        sel->Unload();
    if (code.isEmpty())
        return;
    // The header goes first, because DispDetail loads the lines of whatever Code() returns. If the
    // invoice was not found the code is empty, and DispDetail just empties the grid.
    DispMaster(code);
    DispDetail();
}

void FrmTax_immd::DispMaster(const QString& code)
{
    ClearForm(false);
    if (code.isEmpty())
        return;
    // Set for the whole fill: the date, the tax-free box and the find box can all report changes
    // while they are being loaded.
    m_loading = true;
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT ccode, issuedate, taxtype, taxsn, bookno, issueno, part, bigo, recved FROM taxlist_m WHERE code = ?"),
        {code});
    if (q.RowCount() == 0) {
        m_loading = false;
        if (q.Failed())
            q.Report(QStringLiteral("DispMaster"), ErrObjKind::Form, Name());
        modMsgBox::MsgInfo(QStringLiteral("계산서 자료를 찾을 수 없습니다.(코드:") + code + QStringLiteral(")"));
        return;
    }
    const SqlRow row = q.Row(0);
    // The code is shown only once the row is there, so an invoice that was not found leaves the
    // window in its unsaved state.
    m_lblCode->setText(code);
    lblCode_Change();
    m_fbCust->FindName(row.Text(QStringLiteral("ccode")));
    m_hdField0->SetText(row.Text(QStringLiteral("issuedate")));
    m_sShownDate = row.Text(QStringLiteral("issuedate"));
    m_chkFreeTax->setChecked(row.Int(QStringLiteral("taxtype")) == 0);
    m_htTaxSn->SetText(row.Text(QStringLiteral("taxsn")));
    m_htBookNo->SetText(row.Text(QStringLiteral("bookno")));
    m_htisueNo->SetText(row.Text(QStringLiteral("issueno")));
    m_optBMode[row.Int(QStringLiteral("part")) == 0 ? 0 : 1]->setChecked(true);
    m_htRemark->SetText(row.Text(QStringLiteral("bigo")));
    m_opRecved[row.Int(QStringLiteral("recved")) == 1 ? 1 : 0]->setChecked(true);
    m_loading = false;
}

void FrmTax_immd::btnRecDel_Click()
{
    if (Code().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 자료를 먼저 검색하세요."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("현재 계산서를 삭제하시겠습니까?\n삭제시 모든 내역이 한꺼번에 삭제 됩니다.\n\n"
                                           "※한 줄만 삭제 할 경우는 삭제할 줄에 커서를 두고 [F4]키를 누르세요.      "),
                            QStringLiteral("계산서 삭제"), false) != modMsgBox::AnsYes) {
        m_spList->setFocus();
        return;
    }
    // A result above zero counts as deleted; only then is the window cleared, otherwise the
    // invoice stays on screen.
    if (TaxList::RemoveInvoice(Code(), Part()) > 0)
        btnNew_Click();
    else
        modMsgBox::MsgInfo(QStringLiteral("삭제도중 오류가 발생하였습니다."));
}

void FrmTax_immd::btnPrint_Click()
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmPrn_tax"), QStringLiteral("세금계산서 발행")))
        return;
    if (!FormRegistry::IsRegistered(kPrnTax.name)) {
        FormRegistry::Missing(QStringLiteral("FrmPrn_tax"));
        return;
    }
    // A print window still open is closed first, so the one opened below starts from the values
    // handed over here.
    if (TaskForm* f = FormRegistry::Find(QString::fromLatin1(kPrnTax.name)))
        f->Unload();
    TaxIssueStart s;
    s.sDate = m_hdField0->Text();
    s.immdMode = 1;
    s.taxFree = m_chkFreeTax->isChecked();
    // Without a chosen customer both fields keep their defaults.
    if (!m_fbCust->CODE().isEmpty()) {
        s.sCCode = m_fbCust->CODE();
        s.sCName = m_fbCust->Text();
    }
    FormRegistry::OpenWithInit(kPrnTax, s);
}

void FrmTax_immd::Form_KeyDown(int* key, int)
{
    // Function keys are counted from F1: plus 2 is F3, plus 6 is F7. Setting the key to 0 swallows
    // it, which F7 does even when printing is disabled.
    if (*key == VbKeys::F1 + 2) {
        btnFind_Click();
        *key = 0;
    } else if (*key == VbKeys::F1 + 6) {
        // The key follows the button: purchase invoices are not printed.
        if (m_btnPrint->isEnabled())
            btnPrint_Click();
        *key = 0;
    }
}
