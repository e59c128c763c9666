/*
 * Lists customer records of one kind at a time with the balance stored on the record, not computed
 * from vouchers. The current tab supplies the part value, the balance expression and the direction
 * of money, so the list, the threshold and the voucher drill-down agree. Each fill rebuilds the
 * statement from the controls, while the counts in the tab captions come from a separate statement
 * with fewer filters. After a voucher window closes, the one balance is read again and the total
 * moves by the difference, without a new list query.
 */
#include "receivables/Receivables.h"
#include "receivables/FrmRPT_baln_Sub.h"
#include "core/db/modDBMS_comn.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "receivables/VoucherOpen.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCLimit.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// Section and key of the stored sort order. The sort box writes its index here and LoadOwnSettings
// reads it back, so both must use the same pair.
const QString kSortSection = QStringLiteral("정렬기준");
const QString kSortKey = QStringLiteral("거래처");
// The position is both the tab index and the value of customer.part; DispRecordCount uses part
// directly as the index, so the order can't change on its own.
const QString kTags[3] = {QStringLiteral("【 매입처 】"), QStringLiteral("【 매출처 】"), QStringLiteral("【 매입.매출처 】")};
const long kTabColours[3] = {fpSpread::RGB(242, 201, 195), fpSpread::RGB(204, 226, 244), fpSpread::RGB(210, 204, 250)};
// Shown text and the columns searched.
const std::pair<const char*, const char*> kFindKeys[] = {
    {"코드", "c.code"},       {"상호", "c.compname"},  {"약칭", "c.compalias"},      {"성명", "c.ceoname"},
    {"담당자", "u.name"},     {"Tel,HP", "c.telno1,c.hpno"}, {"사업자번호", "c.compsn"}, {"주소일반", "c.addr1"},
    {"주소번지", "c.addr2"},  {"메모1", "c.bigo"},     {"메모2", "c.`note`"}};

// Only the site and person filters of the frame are requested here; the group, search and balance
// controls are added by the constructor.
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_baln_Sub");
    s.purgedAs = QStringLiteral("[전기이월]");
    s.titleSale = QStringLiteral("미수금 현황(약식)");
    s.controls = FrameSetup::Site | FrameSetup::Person;
    s.salesPersonRule = false;
    s.margins[0] = s.margins[1] = s.margins[2] = s.margins[3] = 0.5;
    s.width = 13455;
    s.height = 9075;
    return s;
}

// The object name is set along with the text, so that the box can be found with findChild.
QCheckBox* check(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
}

FrmRPT_baln_Sub::FrmRPT_baln_Sub(QWidget* parent) : ReportFrame(setup(), parent)
{
    // The person box filters the customer's person in charge only.
    cboChType()->clear();
    // The type box gets this single entry and is disabled, because FillSheet compares the person
    // with c.charge and has no second kind to choose.
    cboChType()->addItem(QStringLiteral("담당자:"));
    cboChType()->setEnabled(false);
    m_cboGroup = new QComboBox(this);
    m_cboGroup->setObjectName(QStringLiteral("cboGroup"));
    AddExtra(m_cboGroup, QStringLiteral("그룹:"));
    m_btnGroup = new QPushButton(QStringLiteral("..."), this);
    m_btnGroup->setObjectName(QStringLiteral("btnGroup"));
    m_btnGroup->setFixedWidth(28);
    AddExtra(m_btnGroup);
    m_cmbFindKey = new HCCombo(this);
    m_cmbFindKey->setObjectName(QStringLiteral("cmbFindKey"));
    AddExtra(m_cmbFindKey);
    m_cmbFindOP = new HCCombo(this);
    m_cmbFindOP->setObjectName(QStringLiteral("cmbFindOP"));
    AddExtra(m_cmbFindOP);
    m_htName = new HCText(this);
    m_htName->setObjectName(QStringLiteral("htName"));
    m_htName->setMinimumWidth(110);
    AddExtra(m_htName, QStringLiteral("검색(F3):"));
    m_chkBalance = check(this, "chkBalance", QStringLiteral("현잔액:"));
    AddExtra(m_chkBalance);
    m_htBalance = new HCText(this);
    m_htBalance->setObjectName(QStringLiteral("htBalance"));
    m_htBalance->SetAcceptType(1);
    m_htBalance->setMinimumWidth(80);
    // With the box ticked and the amount left as it is, the condition becomes balance >= 0, which
    // drops negative balances.
    m_htBalance->SetText(QStringLiteral("0"));
    AddExtra(m_htBalance);
    AddExtra(new QLabel(QStringLiteral("이상"), this));
    // The view options in a row of their own, above the tabs.
    auto* options = new QHBoxLayout;
    m_chkFront = check(this, "chkFront", QStringLiteral("선배송거래처만보기"));
    options->addWidget(m_chkFront);
    m_chkShowHidden = check(this, "chkShowHidden", QStringLiteral("숨긴업체보기"));
    options->addWidget(m_chkShowHidden);
    m_cmbOrderBy = new QComboBox(this);
    m_cmbOrderBy->setObjectName(QStringLiteral("cmbOrderBy"));
    m_cmbOrderBy->addItems({QStringLiteral("코드순"), QStringLiteral("이름순")});
    AddExtra(m_cmbOrderBy);
    m_hclimit = new HCLimit(this);
    m_hclimit->setObjectName(QStringLiteral("hclimit"));
    options->addWidget(m_hclimit);
    m_chkViewCName = check(this, "chkViewCName", QStringLiteral("상호명"));
    options->addWidget(m_chkViewCName);
    m_chkAll = check(this, "chkAll", QStringLiteral("전체선택"));
    options->addWidget(m_chkAll);
    m_lblRecCount = new QLabel(QStringLiteral("0"), this);
    m_lblRecCount->setObjectName(QStringLiteral("lblRecCount"));
    options->addWidget(new QLabel(QStringLiteral("자료수:"), this));
    options->addWidget(m_lblRecCount);
    options->addStretch(1);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    // The tabs are added before currentChanged is connected, so the signal that comes with the
    // first tab doesn't reach the handler below.
    for (const QString& t : kTags)
        m_tabs->addTab(t + QStringLiteral(" :  총 0 건"));
    // Both inserts ask for the sheet's position afresh. With the sheet at index 2, the options go
    // to 2 and push it to 3, then the tabs go to 3 and push it to 4, which gives options, tabs,
    // sheet from top to bottom.
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) {
        root->insertLayout(root->indexOf(spList()), options);
        root->insertWidget(root->indexOf(spList()), m_tabs);
    }

    // currentChanged also fires when code sets the index, as LoadOwnSettings and SetTab do. The
    // Visible test keeps such a change from querying while the form isn't shown.
    connect(m_tabs, &QTabBar::currentChanged, this, Slot("TabStrip1_Click", [this](int i) {
                if (!Visible())
                    return;
                modMain::SetFormModeColor(this, kTabColours[std::clamp(i, 0, 2)]);
                Refresh_Sheet();
            }));
    // activated fires for a choice by the user, not for setCurrentIndex. Code that sets the group
    // must therefore start the query itself, as btnGroup_Click does.
    connect(m_cboGroup, qOverload<int>(&QComboBox::activated), this, Slot("cboGroup_Click", [this] { RunQueryIfShown(); }));
    // The frame queries on a new site; the counts follow it.
    connect(hcmbBPlace(), &HCCombo::Click, this, Slot("hcmbBPlace_Count", [this] {
                if (Visible())
                    DispRecordCount();
            }));
    connect(m_cmbOrderBy, qOverload<int>(&QComboBox::activated), this, Slot("cmbOrderBy_Click", [this] {
                StoreAndQuery(kSortSection, kSortKey, QString::number(m_cmbOrderBy->currentIndex()));
            }));
    // The hidden flag is a condition in both statements, so the list and the counts have to be
    // refreshed together.
    connect(m_chkShowHidden, &QCheckBox::clicked, this, Slot("chkShowHidden_Click", [this] {
                Refresh_Sheet();
                DispRecordCount();
            }));
    // Swaps the full name and the short name without a query, since FillSheet fills both columns.
    // The column that appears takes over the width of the one that disappears, so the columns
    // after it keep their place and a width set by the user carries over.
    connect(m_chkViewCName, &QCheckBox::clicked, this, Slot("chkViewCName_Click", [this] {
                fpSpread* sp = spList();
                const bool full = m_chkViewCName->isChecked();
                sp->SetReDraw(false);
                sp->SetColWidth(full ? CompName : Alias, sp->ColWidth(full ? Alias : CompName));
                modSpread60::SetColHidden(sp, CompName, !full);
                modSpread60::SetColHidden(sp, Alias, full);
                sp->SetReDraw(true);
            }));
    connect(m_chkAll, &QCheckBox::clicked, this, Slot("chkAll_Click", [this] {
                spList()->clearSelection();
                if (m_chkAll->isChecked())
                    spList()->selectAll();
            }));
    connect(m_btnGroup, &QPushButton::clicked, this, Slot("btnGroup_Click", [this] { btnGroup_Click(); }));
    // Key 13 is Enter: it runs the query straight from the search text.
    connect(m_htName, &HCText::KeyDown, this, [this](short& key, short&) {
        if (key == 13)
            btnQuery_Click();
    });
}

// The order of these columns must match enum Col and also the SELECT list in FillSheet, which
// copies field c - 1 into column c. A column added in one place has to be added in all three.
void FrmRPT_baln_Sub::InitSheet()
{
    using SaleRpt::Cell;
    const std::vector<SaleRpt::Column> cols = {
        {QStringLiteral("코드"), 8},        {QStringLiteral("상호명"), 15, Cell::Text, true},
        {QStringLiteral("약칭"), 15},       {QStringLiteral("유형"), 6},
        {QStringLiteral("그룹"), 6},        {QStringLiteral("성명"), 8},
        {QStringLiteral("담당자"), 6},      {QStringLiteral("전화번호"), 11},
        {QStringLiteral("전화번호2"), 11},  {QStringLiteral("핸드폰"), 11},
        {QStringLiteral("팩스"), 11},       {QStringLiteral("사업.주민번호"), 12},
        {QStringLiteral("현잔액"), 11, Cell::Amount}, {QStringLiteral("최종거래일"), 10},
        {QStringLiteral("우편번호"), 7},    {QStringLiteral("주소"), 20},
        {QStringLiteral("번지"), 15},       {QStringLiteral("업태"), 8},
        {QStringLiteral("종목"), 8},        {QStringLiteral("이메일"), 12},
        {QStringLiteral("주문ID"), 8},      {QStringLiteral("메모1"), 12},
        {QStringLiteral("메모2"), 12},      {QStringLiteral("부가세"), 6, Cell::Text, true},
        {QStringLiteral("전화3"), 11},      {QStringLiteral("전화4"), 11},
        {QStringLiteral("한도금액"), 11, Cell::Amount},
    };
    SaleRpt::Design(spList(), cols, false);
    // Several rows can be selected at once; the select-all box depends on this mode.
    spList()->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void FrmRPT_baln_Sub::LoadOwnSettings()
{
    // Without a stored value the order is 1, by name. A stored value other than 0 is read as 1
    // too, so the index stays within the two entries.
    const int order = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, kSortSection, kSortKey, QStringLiteral("1"))));
    m_cmbOrderBy->setCurrentIndex(order == 0 ? 0 : 1);
    m_tabs->setCurrentIndex(2);
    modMain::FillCustGroupCombo(m_cboGroup, 0, true);
    m_cmbFindKey->Clear();
    // The second value of an entry holds the columns to search and is what FillSheet hands to
    // GetFindCond. It may name several columns separated by commas: "Tel,HP" stands for c.telno1
    // and c.hpno.
    for (const auto& k : kFindKeys)
        m_cmbFindKey->AddItem(QString::fromUtf8(k.first), -1, QString::fromUtf8(k.second));
    // Index 2 is the third pair, the short name in c.compalias.
    m_cmbFindKey->SetListIndex(2);
    m_cmbFindKey->SetListSize(1900, 5000);
    modDBMS_comn::FillFindModeCombo(m_cmbFindOP, 0);
    m_hclimit->ReadProperties(m_hclimit->CheckLimit(), Name());
    DispRecordCount();
}

// A tab bar without a current tab reports -1, which becomes 0 here. Callers can thus use the
// result as an array index and as a part value without a check of their own.
int FrmRPT_baln_Sub::Tab() const { return std::clamp(m_tabs->currentIndex(), 0, 2); }
void FrmRPT_baln_Sub::SetTab(int i) { m_tabs->setCurrentIndex(std::clamp(i, 0, 2)); }
QString FrmRPT_baln_Sub::TabCaption(int i) const { return m_tabs->tabText(i); }
QString FrmRPT_baln_Sub::RecCount() const { return m_lblRecCount->text(); }

// Gives SQL text, not a number, so that the list, the threshold and the re-read in OpenCell use
// one definition. The statement around it must give customer the alias c. On the third tab the
// result is net: 500 on the sale side and 200 on the buy side give 300, while 200 and 500 give
// -300.
QString FrmRPT_baln_Sub::balanceExpr() const
{
    switch (Tab()) {
    case 0: return QStringLiteral("c.curn_baln_buy");
    case 1: return QStringLiteral("c.curn_baln_sale");
    default: return QStringLiteral("(c.curn_baln_sale - c.curn_baln_buy)");
    }
}

void FrmRPT_baln_Sub::DispRecordCount()
{
    // GROUP BY returns no row for a kind without customers, so the captions are first set to 0 and
    // then overwritten where there is a count. After a failed query the zeros stay.
    for (int i = 0; i < 3; ++i)
        m_tabs->setTabText(i, kTags[i] + QStringLiteral(" :  총 0 건"));
    QStringList conds;
    SqlValues v;
    if (!m_chkShowHidden->isChecked())
        conds << QStringLiteral("hidden = 0");
    // The first entry of the site box adds no condition; from index 1 on, the site code is taken
    // from Text2. FillSheet applies the same test.
    if (hcmbBPlace()->ListIndex() > 0) {
        conds << QStringLiteral("ocode = ?");
        v.push_back(int(VbVal(hcmbBPlace()->Text2())));
    }
    QString sql = QStringLiteral("SELECT part, COUNT(*) FROM customer");
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" GROUP BY part");
    const SqlResult q = modMySQL_Func::Query(sql, v);
    if (!q.Ok()) {
        q.Report(QStringLiteral("DispRecordCount"), ErrObjKind::Form, Name());
        m_lblRecCount->setText(QStringLiteral("0"));
        return;
    }
    long total = 0;
    for (const SqlRow& r : q.Rows()) {
        const int part = r.Int(0);
        // A part outside 0 to 2 has no tab; its customers are left out of the total as well.
        if (part < 0 || part > 2)
            continue;
        m_tabs->setTabText(part, kTags[part] + QStringLiteral(" :  총 ") + QString::number(r.Int(1)) + QStringLiteral(" 건"));
        total += r.Int(1);
    }
    // The sum over the three kinds, not the number of rows in the sheet: counts of 12, 30 and 3
    // show 45 on whichever tab is open.
    m_lblRecCount->setText(QString::number(total));
}

SaleRpt::Run FrmRPT_baln_Sub::FillSheet()
{
    fpSpread* sp = spList();
    // Read before the rows are removed, since the active row is needed again once the new list is
    // in.
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    // Customers without a type or group row, or whose person is no user, are
    // listed too.
    QString sql = QStringLiteral(
        "SELECT c.code, c.compname, c.compalias, IFNULL(ct.name, '') AS ctname, IFNULL(g.name, '') AS gname, c.ceoname,"
        " IFNULL(u.name, '') AS rname, c.telno1, c.telno2, c.hpno, c.fax, c.compsn, ") + balanceExpr() +
        QStringLiteral(" AS curn_baln, c.lasttrade, c.zipcode, c.addr1, c.addr2, c.status, c.item, c.email, c.loginid, c.bigo,"
                       " c.`note`, c.taxmode, c.telno3, c.telno4, c.limitbaln, c.hidden"
                       " FROM customer AS c LEFT JOIN custtype AS ct ON ct.code = c.c_custtype"
                       " LEFT JOIN local_user AS u ON c.charge = u.code LEFT JOIN custgroup AS g ON c.gcode = g.code"
                       " WHERE c.part = ?");
    // The values are bound by position. Each condition below that adds a question mark must push
    // its value at the same point, or the later values land on the wrong conditions.
    SqlValues v{Tab()};
    if (!m_chkShowHidden->isChecked())
        sql += QStringLiteral(" AND c.hidden = 0");
    if (m_chkFront->isChecked())
        sql += QStringLiteral(" AND c.frontpack = 1");
    if (hcmbBPlace()->ListIndex() > 0) {
        sql += QStringLiteral(" AND c.ocode = ?");
        v.push_back(int(VbVal(hcmbBPlace()->Text2())));
    }
    if (m_cboGroup->currentIndex() > 0) {
        sql += QStringLiteral(" AND c.gcode = ?");
        v.push_back(m_cboGroup->currentData().toInt());
    }
    // GetFindCond returns the finished condition as text, so this step pushes nothing to v. It is
    // skipped when the search text is empty or no field is chosen.
    if (!m_htName->Text().isEmpty() && m_cmbFindKey->ListIndex() >= 0)
        sql += QStringLiteral(" AND ") +
               modDBMS_comn::GetFindCond(m_cmbFindKey->List2(m_cmbFindKey->ListIndex()), m_htName->Text(), m_cmbFindOP->Text());
    if (!fbUser()->CODE().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND c.charge = ?");
        v.push_back(fbUser()->CODE().trimmed());
    }
    // The threshold is labelled "이상": at or above the amount.
    if (m_chkBalance->isChecked()) {
        // Compares the expression of the current tab. On the third tab a partner with 100 on the
        // sale side and 400 on the buy side stands at -300 and is dropped by a threshold of 0.
        sql += QStringLiteral(" AND ") + balanceExpr() + QStringLiteral(" >= ?");
        v.push_back(VbVal(m_htBalance->Text()));
    }
    // The name order ends with the code, so customers who share both names keep a fixed order from
    // one query to the next.
    sql += m_cmbOrderBy->currentIndex() == 0 ? QStringLiteral(" ORDER BY c.code") : QStringLiteral(" ORDER BY c.compalias, c.compname, c.code");
    // The row limit has to come last, after ORDER BY, so that it cuts the sorted list.
    sql += m_hclimit->GetSQL();
    SqlResult q;
    // A negative result means failure and 0 an empty list. The first member returned is true for
    // the empty list and false for the failure; in both cases no total row is added.
    const int n = Receivables::ListRows(sp, sql, v, q, QStringLiteral("DispList"), Name());
    if (n <= 0)
        return {n == 0, 0};
    int row = 0;
    for (const SqlRow& r : q.Rows()) {
        ++row;
        // Sheet columns count from 1 and fields from 0. Baln is column 13 and takes field 12,
        // curn_baln. The balance and the limit are written as numbers, the rest as text.
        for (int c = Code; c <= Limit; ++c) {
            if (c == Baln || c == Limit)
                sp->SetText(c, row, r.Num(c - 1));
            else
                sp->SetText(c, row, r.Text(c - 1));
        }
        // Limit without the - 1 is the field after limitbaln, which is c.hidden; it has no column
        // of its own. Hidden customers are shown in red across the whole row.
        if (r.Int(Limit) == 1) {
            sp->SetCol(-1);
            sp->SetRow(row);
            sp->SetForeColor(fpSpread::RGB(255, 0, 0));
        }
    }
    // The row number is kept, not the customer. If row 8 was active and the new list has 5 rows,
    // row 1 becomes active. This runs before the total is added, so row counts customers only.
    sp->SetActiveCell(CompName, remembered >= 1 && remembered <= row ? remembered : 1);
    addTotal();
    return {true, row};
}

// Sums the balance alone; the limit is an amount too but gets no total. OpenCell recognises the
// row by its grand total tag.
void FrmRPT_baln_Sub::addTotal() { SaleRpt::AddTotalRow(spList(), {true, Ceo, {Baln}}); }

// The column comes from the active cell, so opening a row does nothing unless the balance cell is
// active.
void FrmRPT_baln_Sub::OpenRow(int row) { OpenCell(spList()->ActiveCol(), row); }

void FrmRPT_baln_Sub::OpenCell(int col, int row)
{
    fpSpread* sp = spList();
    if (col != Baln || row < 1 || row > sp->MaxRows() || sp->RowTag(row) == modSpread60::TagGrandTotal)
        return;
    const QString code = sp->GetText(Code, row);
    if (code.isEmpty())
        return;
    // The supplier tab pays, the buyer tab receives; partners of both kinds
    // are asked.
    const double baln = VbVal(sp->GetText(Baln, row));
    // Mode 1 is a receipt and 0 a payment. The first two tabs settle it; the third takes it from
    // the answer, where Yes means a receipt.
    int mode = Tab() == 0 ? 0 : 1;
    if (Tab() == 2)
        mode = modMsgBox::MsgYesNo(QStringLiteral("입금전표를 작성할까요?\r\n[아니오]를 누르면 출금전표를 작성합니다.")) ==
                       modMsgBox::AnsYes
                   ? 1
                   : 0;
    // The right is checked per direction, after the mode is known and before a window is fetched.
    if (!modMain_SQL::PassAuthority(mode == 1 ? QStringLiteral("FrmSlip_recv_S") : QStringLiteral("FrmSlip_recv_B"),
                                    mode == 1 ? QStringLiteral("입금전표") : QStringLiteral("출금전표")))
        return;
    // The window can be destroyed while SetFormMode runs. QPointer then turns null, which the test
    // after the call relies on.
    QPointer<TaskForm> f = Receivables::FreeVoucherWindow(QStringLiteral("FrmSlip_recv"));
    if (!f)
        return;
    // Called by name, so this code needs no declaration of the voucher form. The argument types
    // must match the method exactly, or the call fails at run time and not at build time.
    QMetaObject::invokeMethod(f, "SetFormMode", Q_ARG(int, 1), Q_ARG(int, mode), Q_ARG(QString, code), Q_ARG(int, 0));
    if (f) {
        if (auto* b = f->findChild<QCheckBox*>(QStringLiteral("chkContinueAdd")))
            b->setVisible(true);
        if (auto* d = f->findChild<HCDate*>(QStringLiteral("hdField0")))
            d->SetText(Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
        // A payment on the net tab is offered with the sign turned: a net of -300 means 300 to
        // pay. In the other cases the balance goes in as it stands. The format 'f' with 0 decimals
        // avoids an exponent for large amounts.
        if (auto* a = f->findChild<HCText*>(QStringLiteral("htField2")))
            a->SetText(QString::number(mode == 1 || Tab() == 0 ? baln : -baln, 'f', 0));
        modFrmCtrl::MoveFormByCtrl(f, sp, 2, 2);
        f->ShowModal(this);
    }
    // The partner's balance again, saved or not.
    const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT ") + balanceExpr() + QStringLiteral(" FROM customer AS c WHERE c.code = ?"), {code});
    if (!q.Ok()) {
        q.Report(QStringLiteral("spList_DblClick"), ErrObjKind::Form, Name());
        return;
    }
    // The total follows by the difference: with a total of 1000 and a balance that went from 300
    // to 100, it becomes 800. The row stays in the list until the next query, even when its new
    // balance is below the threshold.
    const double now = VbVal(q.Value());
    const int last = sp->MaxRows();
    sp->SetText(Baln, row, now);
    if (last > 0 && sp->RowTag(last) == modSpread60::TagGrandTotal)
        sp->SetText(Baln, last, VbVal(sp->GetText(Baln, last)) + now - baln);
}

void FrmRPT_baln_Sub::btnGroup_Click()
{
    // The group's code is remembered, not its position, because the edit window may add or remove
    // entries and shift the others.
    const int chosen = m_cboGroup->currentIndex() > 0 ? m_cboGroup->currentData().toInt() : -1;
    TaskForm* f = FormRegistry::Make(QStringLiteral("frmCommSprEdit"));
    if (!f) {
        FormRegistry::Missing(QStringLiteral("frmCommSprEdit"));
        return;
    }
    QMetaObject::invokeMethod(f, "SetFormMode", Q_ARG(QString, QStringLiteral("거래처 그룹/지역 관리")), Q_ARG(QString, QStringLiteral("custgroup")),
                              Q_ARG(QString, QStringLiteral("code")), Q_ARG(QString, QStringLiteral("name")),
                              Q_ARG(QString, QStringLiteral("code > 1")));
    f->ShowModal(this);
    if (f->IsLoaded())
        f->Unload();
    // The refill drops the selection, so a group that still exists is looked up by its code,
    // selected again and queried, since names or members may differ now.
    modMain::FillCustGroupCombo(m_cboGroup, 0, true);
    const int i = chosen > 0 ? m_cboGroup->findData(chosen) : -1;
    if (i > 0) {
        m_cboGroup->setCurrentIndex(i);
        RunQueryIfShown();
    }
}

QString FrmRPT_baln_Sub::PrintTitle() const { return QStringLiteral("거래처 리스트"); }

// Prints the tab caption, so the number on paper is the count from DispRecordCount and not the
// number of rows listed.
QString FrmRPT_baln_Sub::PrintCentre() const { return QStringLiteral("( ") + m_tabs->tabText(Tab()) + QStringLiteral(" )"); }

void FrmRPT_baln_Sub::Form_KeyDown(int* key, int shift)
{
    // Setting the key to 0 marks it as handled. Shift is tested first, so Shift and Ctrl together
    // go to the field box. Other keys are left to the frame.
    if (*key == 114) {  // F3: the search text; with Shift the field, with Ctrl the mode
        *key = 0;
        if (shift & 1)
            m_cmbFindKey->setFocus();
        else if (shift & 2)
            m_cmbFindOP->setFocus();
        else
            m_htName->setFocus();
        return;
    }
    ReportFrame::Form_KeyDown(key, shift);
}
