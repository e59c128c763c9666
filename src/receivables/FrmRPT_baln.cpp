/*
 * Shows the outstanding balance of each customer, receivables in mode 1 and payables otherwise,
 * with the carried-over balance split over up to twelve months if asked. A query runs through
 * FillSheet, which fixes the month split and calls ShowList; that has Receivables::Compute fill
 * the shared report connection, reads the rows back with ReadList and writes them into the grid
 * with their totals. The computed tables and m_moves outlive the query, so the zero-balance box
 * can rebuild the list from them without computing again. The options are stored as the user
 * changes them and read back by LoadOwnSettings. From a data row the user can open the receipts,
 * ledger or daily sales window with the same period and customer.
 */
#include "receivables/FrmRPT_baln.h"
#include "ui/grid/PurgeNote.h"
#include "masters/modSMSLink.h"
#include "core/db/AdoConnection.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/Clock.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "salesrpt/SalesReports.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modSpread60.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The options lie in three sections: site, delay and phone under Config_Form; zero balances,
// both-sides customers and split months under Config; the sort order under its own. The handlers
// and LoadOwnSettings must name the same section for a key, or a stored choice is not found again.
const QString kConfig = QStringLiteral("Config");
const QString kConfigForm = QStringLiteral("Config_Form");
const QString kSortSection = QStringLiteral("정렬기준");
const QString kSortKey = QStringLiteral("거래처");
const QString kKeySumConst = QStringLiteral("미수금현황_현장별");
const QString kKeyDelay = QStringLiteral("미수금현황_지연일계산");
const QString kKeyHideTel = QStringLiteral("미수금현황_연락처숨김");
const QString kKeyZero = QStringLiteral("미수금현황_잔액0포함");
const QString kKeyBoth = QStringLiteral("미수금현황_동시거래처제외");
const QString kKeyMonths = QStringLiteral("미수금현황_전기이월분할수");

// A free function because its result goes to the base constructor, which runs before the members
// of this class exist.
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_baln");
    s.purgedAs = QStringLiteral("전기이월");
    s.titleSale = QStringLiteral("미수금 현황");
    s.titleBuy = QStringLiteral("미불금 현황");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::Cust | FrameSetup::Person;
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.headerSort = true;
    s.salesPersonRule = false;
    return s;
}

QString setting(const QString& section, const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, section, key, def);
}

void store(const QString& section, const QString& key, const QString& value)
{
    VbSettings::SaveSetting(modMain::AppTitle, section, key, value);
}

// The order here must match the column constants (CCode, CName, B0, Baln and so on) with which
// ShowList writes the cells. It gives 8 leading columns, 12 months, 6 amounts and 3 closing
// columns, 29 in all; a column put in between moves those after it.
std::vector<SaleRpt::Column> columns()
{
    using SaleRpt::Cell;
    std::vector<SaleRpt::Column> c = {
        {QStringLiteral("코드"), 6, Cell::Text, false, 1},
        {QStringLiteral("거래처명"), 15.08, Cell::Text, false, 1},
        {QStringLiteral("공사코드"), 6, Cell::Text, true},
        {QStringLiteral("공사명"), 12.5, Cell::Text, true},
        {QStringLiteral("연락처"), 12},
        {QStringLiteral("담당자"), 6.62},
        {QStringLiteral("지연일"), 5.5, Cell::Whole},
        {QStringLiteral("전기이월"), 11, Cell::Amount},
    };
    // The twelve months follow the carried-over column without a gap, since month i is addressed
    // as B0 + i. The captions are placeholders until SetSplitMonths writes the real ones.
    for (int i = 1; i <= 12; ++i)
        c.push_back({i == 1 ? QStringLiteral("xx월분 미수") : QStringLiteral("xx월분미수"), i <= 3 ? 11.0 : 10.0, Cell::Amount, true});
    c.push_back({QStringLiteral("공급가액"), 11, Cell::Amount});
    c.push_back({QStringLiteral("부가세"), 9, Cell::Amount});
    c.push_back({QStringLiteral("할  인"), 9, Cell::Amount});
    c.push_back({QStringLiteral("합계액"), 11, Cell::Amount});
    c.push_back({QStringLiteral("입금액"), 11, Cell::Amount});
    c.push_back({QStringLiteral("잔액"), 12, Cell::Amount});
    c.push_back({QStringLiteral("주소"), 20, Cell::Text, true});
    c.push_back({QStringLiteral("대표자"), 8, Cell::Text, true});
    c.push_back({QStringLiteral("비고"), 15});
    return c;
}

// The columns that total and subtotal rows add up: the amounts from Suply to Baln, then the
// carried-over balance and its twelve months. Both loops rely on the column constants being
// consecutive.
std::vector<int> sumCols()
{
    std::vector<int> v;
    for (int c = FrmRPT_baln::Suply; c <= FrmRPT_baln::Baln; ++c)
        v.push_back(c);
    for (int c = FrmRPT_baln::B0; c <= FrmRPT_baln::B12; ++c)
        v.push_back(c);
    return v;
}

// False for the heading row 0, a row past the end, the grand total and the subtotals. OpenCell
// asks this first, so that a double meaning of a total line as a customer cannot arise.
bool dataRow(fpSpread* sp, int row)
{
    return row >= 1 && row <= sp->MaxRows() && sp->RowTag(row) != modSpread60::TagGrandTotal && !modSpread60::IsSubTotRow(sp, row);
}
}

FrmRPT_baln::FrmRPT_baln(QWidget* parent) : ReportFrame(setup(), parent)
{
    // The person box filters the customer's person in charge only.
    cboChType()->clear();
    cboChType()->addItem(QStringLiteral("담당:"));
    cboChType()->setEnabled(false);
    m_cboGroup = new QComboBox(this);
    m_cboGroup->setObjectName(QStringLiteral("cboGroup"));
    AddExtra(m_cboGroup, QStringLiteral("그룹:"));
    m_chkSumConst = new QCheckBox(QStringLiteral("현장별"), this);
    m_chkSumConst->setObjectName(QStringLiteral("chkSumConst"));
    // Stays hidden until ModeChanged finds receivables with site handling switched on.
    m_chkSumConst->setVisible(false);
    AddExtra(m_chkSumConst);
    m_chkDelay = new QCheckBox(QStringLiteral("지연일계산"), this);
    m_chkDelay->setObjectName(QStringLiteral("chkDelay"));
    AddExtra(m_chkDelay);
    m_bntHelpmark = new QPushButton(QStringLiteral("?"), this);
    m_bntHelpmark->setObjectName(QStringLiteral("bntHelpmark"));
    m_bntHelpmark->setFixedWidth(24);
    AddExtra(m_bntHelpmark);
    m_cmbOrderBy = new QComboBox(this);
    m_cmbOrderBy->setObjectName(QStringLiteral("cmbOrderBy"));
    m_cmbOrderBy->addItems({QStringLiteral("코드순"), QStringLiteral("이름순")});
    AddExtra(m_cmbOrderBy);
    m_cmbMonth = new QComboBox(this);
    m_cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    // The entries run from 0 to 12, so the current index is itself the number of months; the other
    // methods use it that way.
    for (int i = 0; i <= 12; ++i)
        m_cmbMonth->addItem(QString::number(i));
    AddExtra(m_cmbMonth, QStringLiteral("전기이월:"));
    AddExtra(new QLabel(QStringLiteral("개월분할"), this));
    m_chkZeroView = new QCheckBox(QStringLiteral("잔액0포함"), this);
    m_chkZeroView->setObjectName(QStringLiteral("chkZeroView"));
    AddExtra(m_chkZeroView);
    m_chkBothBHide = new QCheckBox(QStringLiteral("양거래업체 제외"), this);
    m_chkBothBHide->setObjectName(QStringLiteral("chkBothBHide"));
    AddExtra(m_chkBothBHide);
    m_chkHideTelNo = new QCheckBox(QStringLiteral("연락처 숨김"), this);
    m_chkHideTelNo->setObjectName(QStringLiteral("chkHideTelNo"));
    AddExtra(m_chkHideTelNo);

    // The bottom panel: the active row's remark, representative and address,
    // and the text message, call and books buttons.
    auto* bottom = new QHBoxLayout;
    const QString captions[3] = {QStringLiteral("비고:"), QStringLiteral("대표자명:"), QStringLiteral("주소:")};
    for (int i = 0; i < 3; ++i) {
        bottom->addWidget(new QLabel(captions[i], this));
        m_pnlInfo[i] = new QPushButton(this);
        m_pnlInfo[i]->setObjectName(QStringLiteral("pnlInfo%1").arg(i));
        m_pnlInfo[i]->setFlat(true);
        m_pnlInfo[i]->setStyleSheet(QStringLiteral("text-align: left"));
        bottom->addWidget(m_pnlInfo[i], i == 2 ? 3 : 2);
        connect(m_pnlInfo[i], &QPushButton::clicked, this, Slot("pnlInfo_Click", [this, i] {
                    // showRowInfo puts a blank before the remark and the address, so an empty one
                    // still holds spaces. Without the trim a click would bring up an empty box.
                    if (!m_pnlInfo[i]->text().trimmed().isEmpty())
                        modMsgBox::MsgInfo(m_pnlInfo[i]->text());
                }));
    }
    m_btnSMS = new QPushButton(QStringLiteral("문자전송"), this);
    m_btnSMS->setObjectName(QStringLiteral("btnSMS"));
    m_btnTel = new QPushButton(QStringLiteral("전화걸기"), this);
    m_btnTel->setObjectName(QStringLiteral("btnTel"));
    m_btnCallBothB = new QPushButton(QStringLiteral("매입매출장"), this);
    m_btnCallBothB->setObjectName(QStringLiteral("btnCallBothB"));
    for (QPushButton* b : {m_btnSMS, m_btnTel, m_btnCallBothB})
        bottom->addWidget(b);
    m_lblDelayLost = PurgeNote::NewLabel(this);
    m_lblDelayLost->setObjectName(QStringLiteral("lblDelayLost"));
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) {
        root->addWidget(m_lblDelayLost);
        root->addLayout(bottom);
    }

    connect(m_btnSMS, &QPushButton::clicked, this, Slot("btnSMS_Click", [this] { btnSMS_Click(); }));
    connect(m_btnTel, &QPushButton::clicked, this, Slot("btnTel_Click", [this] { btnTel_Click(); }));
    connect(m_btnCallBothB, &QPushButton::clicked, this, Slot("btnCallBothB_Click", [this] { btnCallBothB_Click(); }));
    connect(m_bntHelpmark, &QPushButton::clicked, this, Slot("bntHelpmark_Click", [] {
                modMsgBox::MsgInfo(QStringLiteral("지연일이란?\r\n\r\n최종입금후 오늘까지의 경과일수입니다.\r\n\r\n"
                                                  "지연일 계산시 조회속도가 다소 늦어지니,\r\n\r\n"
                                                  "좀더 빠른 조회를 위해 필요시만 체크하시기 바랍니다."));
            }));
    // The clicked and activated signals used here are not sent by setChecked or setCurrentIndex.
    // Loading the settings therefore neither stores them again nor starts a query. The columns are
    // set before the query, which takes its grouping from ByConst.
    connect(m_chkSumConst, &QCheckBox::clicked, this, Slot("chkSumConst_Click", [this] {
                projectColumns();
                if (Visible()) {
                    store(kConfigForm, kKeySumConst, m_chkSumConst->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
                    RunQueryIfShown();
                }
            }));
    connect(m_chkDelay, &QCheckBox::clicked, this, Slot("chkDelay_Click", [this] {
                if (!Visible())
                    return;
                store(kConfigForm, kKeyDelay, m_chkDelay->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
                // The rows on show were filled under the former choice, so they are dropped. No
                // query starts here: the last money dates are looked up at the next one.
                spList()->SetMaxRows(0);
            }));
    // Only the column is hidden. ShowList fills it in either case, so showing it again needs no
    // query.
    connect(m_chkHideTelNo, &QCheckBox::clicked, this, Slot("chkHideTelNo_Click", [this] {
                modSpread60::SetColHidden(spList(), Tel, m_chkHideTelNo->isChecked());
                if (Visible())
                    store(kConfigForm, kKeyHideTel, m_chkHideTelNo->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            }));
    connect(m_chkZeroView, &QCheckBox::clicked, this, Slot("chkZeroView_Click", [this] {
                if (!Visible())
                    return;
                store(kConfig, kKeyZero, m_chkZeroView->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
                if (spList()->MaxRows() > 0) {
                    // Zero balances are filtered only when the computed rows are read, so the flag
                    // makes FillSheet skip the computation. It must be reset afterwards, or later
                    // queries would keep showing old figures. With an empty grid the full query
                    // runs instead.
                    m_reloadOnly = true;
                    Refresh_Sheet();
                    m_reloadOnly = false;
                } else {
                    RunQueryIfShown();
                }
            }));
    // Unlike the zero-balance box, this choice goes into Receivables::Compute, so the list has to
    // be computed anew.
    connect(m_chkBothBHide, &QCheckBox::clicked, this, Slot("chkBothBHide_Click", [this] {
                if (!Visible())
                    return;
                store(kConfig, kKeyBoth, m_chkBothBHide->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
                RunQueryIfShown();
            }));
    // The number of months goes into the computation as well. Columns and captions follow at once,
    // even while the window is hidden; storing and querying wait until it is visible.
    connect(m_cmbMonth, qOverload<int>(&QComboBox::activated), this, Slot("cmbMonth_Click", [this] {
                monthColumns();
                SetSplitMonths();
                if (Visible()) {
                    store(kConfig, kKeyMonths, QString::number(m_cmbMonth->currentIndex()));
                    RunQueryIfShown();
                }
            }));
    connect(m_cmbOrderBy, qOverload<int>(&QComboBox::activated), this, Slot("cmbOrderBy_Click", [this] {
                if (Visible()) {
                    store(kSortSection, kSortKey, QString::number(m_cmbOrderBy->currentIndex()));
                    RunQueryIfShown();
                }
            }));
    connect(m_cboGroup, qOverload<int>(&QComboBox::activated), this, Slot("cboGroup_Click", [this] { RunQueryIfShown(); }));
    // Moving sideways within a row leaves the panel as it is; only a change of row fills it again.
    connect(spList(), &fpSpread::LeaveCell, this, [this](int, int row, int, int newRow, bool*) {
        if (newRow != row)
            showRowInfo(newRow);
    });
}

void FrmRPT_baln::InitSheet()
{
    SaleRpt::Design(spList(), columns(), true);
    // Short of room the names give way to the balance; shorter still, the
    // customer stays in place while the grid shows it.
    spList()->SetKeyColumn(Baln);
    spList()->SetGiveWayColumns({{CName, 9}, {GName, 5}, {DName, 5}, {Tel, 9}});
    spList()->SetFrozenLead(CName);
    // These three depend on the current options and are applied after Design has set up the
    // columns, so that the design does not override them.
    projectColumns();
    monthColumns();
    modSpread60::SetColHidden(spList(), Tel, m_chkHideTelNo->isChecked());
}

// Without stored values the delay is computed, the sort is by name and the other options are off.
void FrmRPT_baln::LoadOwnSettings()
{
    // Filled while the window is hidden: only the column set-up follows.
    m_chkSumConst->setChecked(VbVal(setting(kConfigForm, kKeySumConst, QStringLiteral("0"))) != 0);
    m_chkDelay->setChecked(VbVal(setting(kConfigForm, kKeyDelay, QStringLiteral("1"))) != 0);
    const int order = int(VbVal(setting(kSortSection, kSortKey, QStringLiteral("1"))));
    // Any stored value other than 0 counts as sorting by name, so the index is 0 or 1 whatever the
    // setting holds.
    m_cmbOrderBy->setCurrentIndex(order == 0 ? 0 : 1);
    m_chkZeroView->setChecked(VbVal(setting(kConfig, kKeyZero, QStringLiteral("0"))) != 0);
    m_chkBothBHide->setChecked(VbVal(setting(kConfig, kKeyBoth, QStringLiteral("0"))) != 0);
    const int months = int(VbVal(setting(kConfig, kKeyMonths, QStringLiteral("0"))));
    // A stored number outside 0 to 12 falls back to no split: 15 gives 0, 12 stays 12.
    m_cmbMonth->setCurrentIndex(months >= 0 && months <= 12 ? months : 0);
    m_chkHideTelNo->setChecked(VbVal(setting(kConfigForm, kKeyHideTel, QStringLiteral("0"))) != 0);
    modMain::FillCustGroupCombo(m_cboGroup, 0, true);
    for (QPushButton* p : m_pnlInfo)
        p->setText(QString());
    m_split = Receivables::Split(hmDate()->Text1(), 0);
}

void FrmRPT_baln::ModeChanged()
{
    m_chkSumConst->setVisible(BusiMode() == 1 && modMain::UseConstSite);
    projectColumns();
}

// The box keeps its tick while ModeChanged hides it, so the tick alone is not enough. In payables
// mode the answer is false even with the box ticked, and the list stays one by customer.
bool FrmRPT_baln::ByConst() const { return m_chkSumConst->isChecked() && BusiMode() == 1 && modMain::UseConstSite; }

// The DName column serves two purposes: the completion date in a list by site, the person in
// charge otherwise. Its heading in row 0 must change together with the grouping, and the site name
// shows only by site.
void FrmRPT_baln::projectColumns()
{
    const bool on = ByConst();
    spList()->SetText(DName, 0, on ? QStringLiteral("완료일자") : QStringLiteral("담당자"));
    modSpread60::SetColHidden(spList(), GName, !on);
}

void FrmRPT_baln::monthColumns()
{
    // A combo box without a current entry has index -1, which counts here as no split. With 3
    // chosen, B0 + 1 to B0 + 3 show and the other nine are hidden.
    const int n = std::max(0, m_cmbMonth->currentIndex());
    for (int i = 1; i <= 12; ++i)
        modSpread60::SetColHidden(spList(), B0 + i, i > n);
}

// Derives the month range and the captions from the start date of the period. It must run before
// Compute, which takes its split range from m_split.
void FrmRPT_baln::SetSplitMonths()
{
    const int n = std::max(0, m_cmbMonth->currentIndex());
    m_split = Receivables::Split(hmDate()->Text1(), n);
    for (int i = 0; i < m_split.captions.size(); ++i)
        spList()->SetText(B1 + i, 0, m_split.captions[i]);
}

SaleRpt::Run FrmRPT_baln::FillSheet()
{
    // A reload keeps the former split. The stored movements were computed for it, and a start date
    // changed since then would no longer fit them.
    if (!m_reloadOnly)
        SetSplitMonths();
    const bool ok = ShowList(m_reloadOnly);
    return {ok, int(spList()->MaxRows())};
}

// Returns false only after a failure; a query that finds nothing returns true with an empty grid.
// With reloadOnly the tables and movements of the last computation are used again.
bool FrmRPT_baln::ShowList(bool reloadOnly)
{
    fpSpread* sp = spList();
    // Taken before the grid is emptied, so that the cursor can go back to the same row number at
    // the end.
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    for (QPushButton* p : m_pnlInfo)
        p->setText(QString());
    m_lblDelayLost->hide();
    // A borrowed pointer: the connection belongs to modReport and is shared. Compute writes the
    // result through it and ReadList reads it back, so it must be open before either runs.
    AdoConnection* work = modReport::g_oRptConn.get();
    if (!work || work->State() != AdoConnection::StateOpen) {
        ErrorReport::Show(91, QStringLiteral("Object variable not set"), QStringLiteral("CreateReport"), ErrObjKind::Form, Name());
        return false;
    }
    const bool byConst = ByConst();
    if (!reloadOnly) {
        const SaleRpt::Filter f = CurrentFilter();
        Receivables::Options o;
        o.busiMode = BusiMode();
        o.from = f.from;
        o.to = f.to;
        o.custCode = f.custCode;
        o.custCodes = f.custCodes;
        o.site = f.site;
        o.person = f.person;
        // The first entry, or none, passes 0; the others pass the group number held as the entry's
        // data.
        o.group = m_cboGroup->currentIndex() > 0 ? m_cboGroup->currentData().toInt() : 0;
        o.bothHide = m_chkBothBHide->isChecked();
        o.byConst = byConst;
        o.splitCount = std::max(0, m_cmbMonth->currentIndex());
        o.splitFrom = m_split.from;
        o.splitTo = m_split.to;
        Receivables::Result r = Receivables::Compute(o, *work);
        // Taken over before the result is tested, so that movements of an earlier query do not
        // remain beside tables that a failed one has already touched.
        m_moves = std::move(r.moves);
        if (!r.ok)
            return false;
    }
    std::vector<Receivables::Row> rows;
    try {
        rows = Receivables::ReadList(*work, m_chkZeroView->isChecked(), m_cmbOrderBy->currentIndex() == 0 ? 0 : 1);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("ShowList"), ErrObjKind::Form, Name());
        return false;
    }
    // No rows means no total line either.
    if (rows.empty())
        return true;

    std::map<QString, QString> lastMoney;
    if (m_chkDelay->isChecked())
        lastMoney = Receivables::LastMoneyDates(BusiMode(), byConst, CurrentFilter().custCode);
    const int n = std::max(0, m_cmbMonth->currentIndex());
    // Groups the movements by customer and site for the split. The pointers lead into m_moves,
    // which must not change until the rows are written.
    std::map<QString, std::vector<const Receivables::Movement*>> moves;
    if (n > 0)
        for (const Receivables::Movement& m : m_moves)
            moves[Receivables::Key(m.ccode, m.gcode)].push_back(&m);
    // Read once, so that all rows count their delay up to the same day.
    const QDate today = Clock::Today();
    bool blankDelay = false;

    sp->SetMaxRows(int(rows.size()));
    int row = 0;
    for (const Receivables::Row& r : rows) {
        ++row;
        const QString key = Receivables::Key(r.ccode, r.gcode);
        sp->SetText(CCode, row, r.ccode);
        sp->SetText(CName, row, r.calias);
        sp->SetText(GCode, row, QString::number(r.gcode));
        sp->SetText(GName, row, r.gname);
        sp->SetText(Tel, row, r.tel);
        sp->SetText(DName, row, r.dname);
        // Only a positive balance gets a delay; a settled or overpaid customer stays blank without
        // counting as missing. If no last money date is found, days is -1, the cell stays blank
        // and the note below is considered. A delay of 0 days is shown as 0.
        if (m_chkDelay->isChecked() && r.baln > 0) {
            const auto it = lastMoney.find(key);
            const int days = it == lastMoney.end() ? -1 : Receivables::DelayDays(it->second, today);
            if (days >= 0)
                sp->SetText(Delay, row, double(days));
            else
                blankDelay = true;
        }
        // Without a split, or with no movements at all, the whole carried-over balance stays in
        // the first element: 500 gives 500 and twelve zeros. Otherwise Age spreads it, and a
        // customer without movements is passed an empty list.
        std::array<double, 13> b{};
        b[0] = r.prebaln;
        const auto mv = moves.find(key);
        if (n > 0 && !m_moves.empty())
            b = Receivables::Age(r.prebaln, mv == moves.end() ? std::vector<const Receivables::Movement*>{} : mv->second,
                                 m_split.from, n);
        // All thirteen values are written, hidden months included, because the total rows add up
        // every one of these columns.
        for (int i = 0; i <= 12; ++i)
            sp->SetText(B0 + i, row, b[size_t(i)]);
        sp->SetText(Suply, row, r.suply);
        sp->SetText(Vat, row, r.vat);
        sp->SetText(Dc, row, r.dc);
        sp->SetText(Tot, row, r.tot);
        sp->SetText(Recv, row, r.recv);
        sp->SetText(Baln, row, r.baln);
        sp->SetText(Addr, row, r.addr1 + QLatin1Char(' ') + r.addr2);
        sp->SetText(Ceo, row, r.ceoname);
        sp->SetText(Bigo, row, r.bigo);
    }
    // A purge of an older version kept no last money dates: the rows it
    // left blank say why under the list.
    if (blankDelay) {
        // The note appears only if a date is known before which the money records were lost;
        // otherwise the blank cells stand without it.
        const QString lost = Receivables::LastMoneyLostBefore();
        if (!lost.isEmpty()) {
            const QString money = BusiMode() == 0 ? QStringLiteral("출금") : QStringLiteral("입금");
            m_lblDelayLost->setText(QStringLiteral("※ %1 이전의 %2은 자료정리로 삭제되어, 그 뒤 %2이 없는 거래처는 지연일이 비어 있습니다.")
                                        .arg(lost, money));
            m_lblDelayLost->show();
        }
    }
    // At this point row is the number of data rows, as no totals are in yet. Row 7 remembered and
    // only 5 rows now gives row 1.
    const int active = remembered >= 1 && remembered <= row ? remembered : 1;
    sp->SetActiveCell(CName, active);
    // Called directly because the LeaveCell handler does nothing when the row number stays the
    // same, and the row may now hold another customer.
    showRowInfo(active);
    // Added while the grid holds data rows only; the subtotals by customer follow.
    addTotalRow();
    if (byConst) {
        const std::vector<int> sums = sumCols();
        // By site a customer can take several rows, hence a subtotal for each customer code. The
        // fourth argument is the last index of the column list: 19 columns give 18.
        modSpread60::InsertSubTotal(sp, CCode, sums, int(sums.size()) - 1, CName, 0, 1, true);
    }
    return true;
}

void FrmRPT_baln::addTotalRow() { SaleRpt::AddTotalRow(spList(), {true, CName, sumCols()}); }

void FrmRPT_baln::showRowInfo(int row)
{
    // Emptied first, so that a row without a customer code, or no row at all, does not leave the
    // details of the row before it.
    for (QPushButton* p : m_pnlInfo)
        p->setText(QString());
    fpSpread* sp = spList();
    if (row <= 0 || row > sp->MaxRows() || sp->GetText(CCode, row).isEmpty())
        return;
    m_pnlInfo[0]->setText(QStringLiteral(" ") + sp->GetText(Bigo, row));
    m_pnlInfo[1]->setText(sp->GetText(Ceo, row));
    m_pnlInfo[2]->setText(QStringLiteral(" ") + sp->GetText(Addr, row));
}

QString FrmRPT_baln::InfoText(int i) const { return i >= 0 && i < 3 ? m_pnlInfo[i]->text() : QString(); }

void FrmRPT_baln::OpenRow(int row) { OpenCell(spList()->ActiveCol(), row); }

// The column decides the window: the money column opens the receipts or payments, the balance
// column the ledger, any other the daily sales or purchases. Each has its own right for the two
// modes.
void FrmRPT_baln::OpenCell(int col, int row)
{
    fpSpread* sp = spList();
    if (!dataRow(sp, row))
        return;
    const bool sale = BusiMode() == 1;
    QString right, title, form;
    if (col == Recv) {
        right = sale ? QStringLiteral("FrmRPT_recv_cust_S") : QStringLiteral("FrmRPT_recv_cust_B");
        title = sale ? QStringLiteral("입금현황") : QStringLiteral("출금현황");
        form = QStringLiteral("FrmRPT_recv_cust");
    } else if (col == Baln) {
        right = sale ? QStringLiteral("FrmRPT_ledger_S") : QStringLiteral("FrmRPT_ledger_B");
        title = sale ? QStringLiteral("매출처 원장") : QStringLiteral("매입처 원장");
        form = QStringLiteral("FrmRPT_ledger");
    } else {
        right = sale ? QStringLiteral("FrmRPT_sale_date_S") : QStringLiteral("FrmRPT_sale_date_B");
        title = sale ? QStringLiteral("일자별 매출현황") : QStringLiteral("일자별 매입현황");
        form = QStringLiteral("FrmRPT_sale_date");
    }
    // The right and the registration are checked before an open window is closed, so a refusal
    // leaves that window as it was.
    if (!modMain_SQL::PassAuthority(right, title))
        return;
    if (!FormRegistry::IsRegistered(form)) {
        FormRegistry::Missing(form);
        return;
    }
    // The mode is handed over only when a window is opened, so one already open is unloaded and
    // opened again instead of being reused.
    if (TaskForm* old = FormRegistry::Find(form))
        old->Unload();
    // The key holds only a pointer to these bytes, so they need a name that lives past the call; a
    // temporary would be gone too early.
    const QByteArray name = form.toLatin1();
    TaskForm* f = FormRegistry::OpenWithInit(FormRegistry::InitKey<ModeStart>{name.constData()}, ModeStart{BusiMode()});
    if (!f)
        return;
    // The boxes are looked up by object name, and a window without one of them is simply opened
    // without that value. Renaming hmDate or fbCust there would end the handover without an error.
    if (QObject* box = f->findChild<QObject*>(QStringLiteral("hmDate"))) {
        box->setProperty("Text1", hmDate()->Text1());
        box->setProperty("Text2", hmDate()->Text2());
    }
    if (auto* box = f->findChild<ucFindBox*>(QStringLiteral("fbCust"))) {
        box->SetText(sp->GetText(CName, row));
        box->SetCODE(sp->GetText(CCode, row));
    }
    modFrmCtrl::FormFocus(f);
    // Comes last, so that the query already sees the period and the customer. It is called by
    // name, as the concrete type of the window is not known here.
    QMetaObject::invokeMethod(f, "Refresh_Sheet");
}

void FrmRPT_baln::btnTel_Click()
{
    fpSpread* sp = spList();
    const int row = sp->ActiveRow();
    if (row <= 0) {
        modMsgBox::MsgInfo(QStringLiteral("거래처 선택후 [전화걸기]버튼을 누르세요."));
        return;
    }
    QString tel, hp;
    // The numbers are read from the customer table by code, not from the grid. A row without a
    // code asks for nothing and hands on two empty numbers.
    const QString code = sp->GetText(CCode, row);
    if (!code.isEmpty()) {
        const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT telno1, hpno FROM customer WHERE code = ?"), {code});
        if (!q.Ok()) {
            q.Report(QStringLiteral("btnTel_Click"), ErrObjKind::Form, Name());
            return;
        }
        for (const SqlRow& r : q.Rows()) {
            tel = r.Text(0);
            hp = r.Text(1);
        }
    }
    // The main window asks which number and dials through the caller-ID unit.
    QWidget* main = FormRegistry::MainWindow();
    // The call by name also fails when the main window has no such method; then the user is told
    // that dialling works only from there.
    if (!main || !QMetaObject::invokeMethod(main, "AutoDialReady", Q_ARG(QString, tel), Q_ARG(QString, hp)))
        modMsgBox::MsgInfo(QStringLiteral("전화걸기는 주 화면에서만 사용할 수 있습니다."));
}

// In contrast to dialling, no customer is needed: without a usable row the message window is
// called with an empty number and name. A failed read stops before that.
void FrmRPT_baln::btnSMS_Click()
{
    fpSpread* sp = spList();
    const int row = sp->ActiveRow();
    QString hp, name;
    if (row > 0 && !sp->GetText(CCode, row).isEmpty()) {
        const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT hpno FROM customer WHERE code = ?"), {sp->GetText(CCode, row)});
        if (!q.Ok()) {
            q.Report(QStringLiteral("btnSMS_Click"), ErrObjKind::Form, Name());
            return;
        }
        hp = q.Value();
        name = sp->GetText(CName, row);
    }
    modSMSLink::TransSMS(hp, name, false, QString());
}

// Takes over neither the period nor the customer, so it works without a selected row.
void FrmRPT_baln::btnCallBothB_Click()
{
    const QString form = QStringLiteral("FrmRPT_salebuy_dtl");
    if (!modMain_SQL::PassAuthority(QStringLiteral("FRMRPT_SALEBUY_DTL"), QStringLiteral("매입매출장 일(월)집계")))
        return;
    if (!FormRegistry::IsRegistered(form)) {
        FormRegistry::Missing(QStringLiteral("FrmRPT_salebuy_dtl"));
        return;
    }
    modFrmCtrl::FormFocus(form);
}

QString FrmRPT_baln::PrintCentre() const
{
    // The person in charge is added only if one is entered; the closing bracket follows in both
    // cases.
    QString h = QStringLiteral("( 검색기간: ") + hmDate()->Text1() + QStringLiteral(" ~ ") + hmDate()->Text2();
    if (!fbUser()->Text().isEmpty())
        h += QStringLiteral(", 담당자: ") + fbUser()->Text();
    return h + QStringLiteral(" )");
}

void FrmRPT_baln::Form_Unload(int* cancel)
{
    // The computed list has to last as long as the window, since a reload reads it again; it is
    // emptied here, and only over an open connection. The base class comes last, after the data of
    // this window is gone.
    if (modReport::g_oRptConn && modReport::g_oRptConn->State() == AdoConnection::StateOpen)
        modReport::ClearTable(QStringLiteral("balnlist"));
    m_moves.clear();
    ReportFrame::Form_Unload(cancel);
}
