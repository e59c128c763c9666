/*
 * Lists customers one kind at a time, with the current tab index serving as the value of
 * customer.part, the choice of balance and the tab colour. The base list form builds its query
 * from setup(), ListSelect, ListConditions and ListOrder, and AfterFill then colours the hidden
 * customers. Filter changes query the list again, while an editor save changes only the affected
 * row through SyncUpdate. PrepareLoad sets the controls with m_ready off, and Form_Load turns it
 * on last, so that handlers do not query during loading. DispRecordCount keeps the tab counts and
 * picks the opening tab once per load.
 */
#include "masters/FrmCust_admin.h"
#include "masters/modSMSLink.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/CustColumns.h"
#include "masters/FrmCust_save.h"
#include "masters/MasterDelete.h"
#include "masters/MasterOpen.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/Twips.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/frmCommSprEdit.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kOrderSection = QStringLiteral("정렬기준");
const QString kOrderKey = QStringLiteral("거래처");
// Indexed by tab, like customer.part: 0, 1 and 2. A new kind needs an entry here, in TabTag and in
// the balance list of ListSelect.
constexpr long kTabColour[] = {12831218, 16048844, 16436434};
constexpr long kRed = fpSpread::RGB(255, 0, 0);
const char* const kMarker[] = {"▶", "▷"};

// Grid columns count from 1 and must stay in step with s.columns in setup(): ColBaln is 13 and
// curn_baln is the thirteenth entry there. A column inserted in one place only makes every later
// constant read its neighbour's text.
enum {
    ColCode = 1, ColName, ColAlias, ColType, ColGroup, ColCeo, ColCharge, ColTel1, ColTel2, ColHp, ColFax, ColSn,
    ColBaln, ColLastSale, ColZip, ColAddr1, ColAddr2, ColStatus, ColItem, ColEmail, ColLoginId, ColBigo, ColNote,
    ColVat, ColTel3, ColTel4, ColLimit
};

MasterListForm::Setup setup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("customer");
    s.width = 13455;
    // The inner join lists only customers whose type exists in custtype. The left joins keep
    // customers without a person in charge or a group, with those names null.
    s.from = QStringLiteral("(((customer AS c INNER JOIN custtype AS ct ON ct.code = c.c_custtype) "
                            "LEFT JOIN local_user AS u ON c.charge = u.code) "
                            "LEFT JOIN custgroup AS g ON c.gcode = g.code)");
    s.keys = CustColumns::SearchKeys();
    s.keyIndex = 2;
    s.queryAtLoad = false;
    s.countCaption = QStringLiteral("자료수:");
    s.reportCols = true;
    // Headers hold Korean text and need fromUtf8; the column names are plain ASCII, so fromLatin1
    // is enough. The column name is the key by which a value is found in a row, so it must match a
    // name or alias in ListSelect.
    auto field = [](const char* header, double width, const char* column) {
        return ListColumn::Field(QString::fromUtf8(header), width, QString::fromLatin1(column));
    };
    auto amount = [](const char* header, double width, const char* column) {
        ListColumn c = ListColumn::Field(QString::fromUtf8(header), width, QString::fromLatin1(column),
                                         ListColumn::Number);
        c.decimals = modMain::AmountDecimals;
        return c;
    };
    // Hidden columns still take up a position and still hold their text. ApplyNameView can bring
    // this one forward, and the SMS button reads it whether it is shown or not.
    ListColumn name = field("상호명", 13.33, "compname");
    name.hidden = true;
    ListColumn vat = field("부가세", 9, "taxmode");
    vat.hidden = true;
    // The order here is the order of the Col constants above.
    s.columns = {field("코드", 8.5, "code"),          name,
                 field("약칭", 12, "compalias"),    field("유형", 9, "ctname"),
                 field("그룹", 4.5, "gname"),       field("성명", 6, "ceoname"),
                 field("담당자", 6, "rname"),       field("전화번호", 10.83, "telno1"),
                 field("전화번호2", 10.83, "telno2"), field("핸드폰", 10.58, "hpno"),
                 field("팩스", 11, "fax"),          field("사업.주민번호", 11.08, "compsn"),
                 amount("현잔액", 9, "curn_baln"),  field("최종거래일", 10, "sdate"),
                 field("우편번호", 7, "zip4"),      field("주소(배송처)", 9, "addr41"),
                 field("번지(배송처)", 9, "addr42"), field("업태", 11.83, "status"),
                 field("종목", 12.08, "item"),      field("이메일", 9, "email"),
                 field("주문ID", 6, "loginid"),     field("메모1", 5.62, "bigo"),
                 field("메모2", 42.35, "note"),     vat,
                 field("전화3", 12, "telno3"),      field("전화4", 12, "telno4"),
                 amount("한도금액", 9, "limitbaln")};
    s.printTitle = QStringLiteral("거래처 리스트");
    s.makeEditor = [] { return new FrmCust_save; };
    return s;
}

QPushButton* addButton(QWidget* owner, QHBoxLayout* bar, int at, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    bar->insertWidget(at, b);
    return b;
}
}

QString FrmCust_admin::TabTag(int index)
{
    // The spaces around each tag are part of the tab caption, and so also of the heading that
    // btnPrint_Click takes from it. An index outside 0 to 2 gives an empty string.
    static const QString tags[] = {QStringLiteral(" 매입처 "), QStringLiteral(" 매출처 "), QStringLiteral(" 매입.매출처 ")};
    return index >= 0 && index < 3 ? tags[index] : QString();
}

FrmCust_admin::FrmCust_admin(QWidget* parent)
    : MasterListForm(QStringLiteral("FrmCust_admin"), QStringLiteral("거래처 관리"), setup(), parent)
{
    // Filters beside the search.
    m_hcmbBPlace = new HCCombo(this);
    m_hcmbBPlace->setObjectName(QStringLiteral("hcmbBPlace"));
    m_hcmbBPlace->setMinimumWidth(fontMetrics().averageCharWidth() * 16);
    m_cboGroup = new QComboBox(this);
    m_cboGroup->setObjectName(QStringLiteral("cboGroup"));
    m_cmbOrderBy = new QComboBox(this);
    m_cmbOrderBy->setObjectName(QStringLiteral("cmbOrderBy"));
    m_cmbOrderBy->addItems({QStringLiteral("코드순"), QStringLiteral("이름순")});
    m_chkShowHidden = new QCheckBox(QStringLiteral("숨긴업체보기"), this);
    m_chkViewCName = new QCheckBox(QStringLiteral("상호명"), this);
    m_chkAll = new QCheckBox(QStringLiteral("전체선택"), this);
    QHBoxLayout* bar = searchBar();
    bar->insertWidget(0, m_hcmbBPlace);
    bar->insertWidget(1, m_cboGroup);
    int at = 0;
    for (QWidget* w : {static_cast<QWidget*>(m_cmbOrderBy), static_cast<QWidget*>(m_chkShowHidden),
                       static_cast<QWidget*>(m_chkViewCName), static_cast<QWidget*>(m_chkAll)})
        topBar()->insertWidget(at++, w);

    // Commands of the top bar.
    QHBoxLayout* top = topBar();
    // Each insert pushes the widgets behind it one place to the right, so at++ leaves the buttons
    // in the order of these calls.
    at = top->count() - 4;  // before the stretch, the count and the close button
    auto* grp = addButton(this, top, at++, QStringLiteral("..."), "btnGroup");
    grp->setToolTip(QStringLiteral("거래처 그룹/지역 관리"));
    auto* dm = addButton(this, top, at++, QStringLiteral("DM발송"), "btnDM");
    m_btnBasePoint = addButton(this, top, at++, QStringLiteral("기초포인트"), "btnBasePoint");
    // Stays hidden until PrepareLoad knows whether point management is on.
    m_btnBasePoint->setVisible(false);
    auto* sms = addButton(this, top, at++, QString(), "btnSMS");
    sms->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    sms->setToolTip(QStringLiteral("문자 보내기"));
    auto* tel = addButton(this, top, at++, QStringLiteral("☏"), "btnTel");
    auto* imp = addButton(this, top, at++, QStringLiteral("가져오기"), "btnImport");
    auto* rep = addButton(this, top, at++, QStringLiteral("잔액재정리"), "btnRepair");

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    // The first tab added becomes current and emits currentChanged; the connection is made further
    // down, so no handler runs while the form is half built.
    for (int i = 0; i < 3; ++i)
        m_tabs->addTab(TabTag(i) + QStringLiteral(" :  총 0 건"));
    // Relies on the base form having a QVBoxLayout that holds the grid directly. Inserting at the
    // grid's own index puts the tabs just above it.
    auto* root = qobject_cast<QVBoxLayout*>(layout());
    root->insertWidget(root->indexOf(spList()), m_tabs);
    // A child of the tab bar, so that PlaceMarker can use tab coordinates without converting them.
    m_picArrow = new QLabel(m_tabs);
    m_picArrow->setObjectName(QStringLiteral("picArrow"));
    m_timer = new QTimer(this);
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Alternates between 1 and 2: from 0 the first tick gives 1, then 2, then 1 again. The
        // array index is therefore 0 or 1, and the marker blinks between its two shapes.
        m_frame = m_frame % 2 + 1;
        m_picArrow->setText(QString::fromUtf8(kMarker[m_frame - 1]));
    });

    connect(grp, &QPushButton::clicked, this, Slot("btnGroup_Click", [this] { btnGroup_Click(); }));
    connect(dm, &QPushButton::clicked, this, Slot("btnDM_Click", [this] { btnDM_Click(); }));
    connect(m_btnBasePoint, &QPushButton::clicked, this, Slot("btnBasePoint_Click", [this] { btnBasePoint_Click(); }));
    connect(sms, &QPushButton::clicked, this, Slot("btnSMS_Click", [this] { btnSMS_Click(); }));
    connect(tel, &QPushButton::clicked, this, Slot("btnTel_Click", [this] { btnTel_Click(); }));
    connect(imp, &QPushButton::clicked, this, Slot("btnImport_Click", [this] { btnImport_Click(); }));
    connect(rep, &QPushButton::clicked, this, Slot("btnRepair_Click", [this] { btnRepair_Click(); }));
    connect(m_tabs, &QTabBar::currentChanged, this, Slot("TabStrip1_Click", [this](int i) { TabStrip1_Click(i); }));
    // The handlers of the combo boxes check both flags: m_ready is off while the controls are
    // being filled, and a form that is not visible has no need to query.
    connect(m_cboGroup, &QComboBox::currentIndexChanged, this, Slot("cboGroup_Click", [this] {
                if (m_ready && isVisible())
                    Refresh_Sheet();
            }));
    connect(m_hcmbBPlace, &HCCombo::Click, this, Slot("hcmbBPlace_Click", [this] {
                if (!m_ready || !isVisible())
                    return;
                // The counts depend on the site as well, so both are renewed. The group filter
                // above has no part in the counts and renews only the list.
                DispRecordCount();
                Refresh_Sheet();
            }));
    connect(m_cmbOrderBy, &QComboBox::currentIndexChanged, this, Slot("cmbOrderBy_Click", [this](int i) {
                if (!m_ready || !isVisible())
                    return;
                // Stored as "0" for code order or "1" for name order, the form PrepareLoad reads
                // back.
                VbSettings::SaveSetting(AppEnv::AppTitle(), kOrderSection, kOrderKey, QString::number(i));
                Refresh_Sheet();
            }));
    // clicked comes only from the user, so code that sets this box does not start a query. The
    // name box below uses toggled and follows changes made by code too.
    connect(m_chkShowHidden, &QCheckBox::clicked, this, Slot("chkShowHidden_Click", [this] {
                Refresh_Sheet();
                DispRecordCount();
            }));
    connect(m_chkViewCName, &QCheckBox::toggled, this, Slot("chkViewCName_Click", [this] { ApplyNameView(); }));
    connect(m_chkAll, &QCheckBox::clicked, this, Slot("chkAll_Click", [this](bool on) {
                // Both directions clear first; switching off needs nothing more. The block runs
                // from cell 1,1 to the last cell and is skipped for an empty grid.
                spList()->ClearSelection();
                if (on && spList()->MaxRows() > 0)
                    spList()->SelectBlock(1, 1, spList()->MaxCols(), spList()->MaxRows());
            }));
}

void FrmCust_admin::PrepareLoad()
{
    // Must come first: the site combo is filled below without a signal blocker, and only this flag
    // stops its click handler from querying.
    m_ready = false;
    // Lets the next DispRecordCount choose the opening tab again, so a second load does not keep
    // the choice of the first.
    m_tabChosen = false;
    m_btnBasePoint->setVisible(modMain::PointMgmtOn);
    const int order =
        int(VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), kOrderSection, kOrderKey, QStringLiteral("1"))));
    {
        const QSignalBlocker b1(m_cmbOrderBy), b2(m_tabs), b3(m_cboGroup);
        // Only a stored 0 selects code order. A missing setting defaults to "1", and any other
        // number also falls to name order.
        m_cmbOrderBy->setCurrentIndex(order == 0 ? 0 : 1);
        m_tabs->setCurrentIndex(2);
        modMain::FillCustGroupCombo(m_cboGroup, 0, true);
    }
    modMain::FillOfficeCombo(m_hcmbBPlace, true);
    // Only user "00" may switch sites; for everyone else the combo stays on what the fill
    // selected.
    m_hcmbBPlace->SetEnabled(modMain::CurUserCode == QLatin1String("00"));
    // The tab was set with its signals blocked, so the marker has to be placed by hand.
    PlaceMarker();
}

void FrmCust_admin::Form_Load()
{
    // The base load comes first because the cell formats below are applied to the grid it
    // prepares.
    MasterListForm::Form_Load();
    fpSpread* sp = spList();
    sp->SetOperationMode(5);
    // The two money columns are made number cells with the same decimals that setup() gives them.
    for (int c : {int(ColBaln), int(ColLimit)})
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals, true, -1, true);
    // The list is read for its names, phones and balances: on a narrow
    // screen the wide texts give way to the current balance, not to the
    // credit limit at the far end.
    sp->SetKeyColumn(ColBaln);
    m_frame = 0;
    m_timer->start();
    // Last on purpose: from here on, changes to the filters reach the database.
    m_ready = true;
}

void FrmCust_admin::Form_Unload(int* cancel)
{
    // Stopped before the base unload, so that no tick repaints the marker on a form being taken
    // down.
    m_timer->stop();
    MasterListForm::Form_Unload(cancel);
}

// QTabBar reports -1 when no tab is current; 0 is used then, because the result indexes arrays and
// is bound as customer.part.
int FrmCust_admin::Kind() const { return std::max(0, m_tabs->currentIndex()); }

int FrmCust_admin::SiteFilter() const
{
    // Entry 0 of the combo, or no selection, gives 0, which callers read as "no site condition". A
    // real site code must therefore not be 0.
    return m_hcmbBPlace->ListIndex() > 0 ? int(VbVal(m_hcmbBPlace->Text2())) : 0;
}

void FrmCust_admin::PlaceMarker()
{
    // The rectangle is in the tab bar's coordinates, and so is the label's position. The offset is
    // in twips and is converted, so that it follows the screen resolution.
    const QRect r = m_tabs->tabRect(Kind());
    m_picArrow->move(r.left() + Twips::ToPixelsX(400), r.top());
}

void FrmCust_admin::TabStrip1_Click(int index)
{
    // Done before the check, so the marker follows the tab even when no query is wanted.
    PlaceMarker();
    if (!m_ready || !isVisible())
        return;
    modMain::SetFormModeColor(this, kTabColour[std::clamp(index, 0, 2)]);
    m_timer->start();
    Refresh_Sheet();
}

QString FrmCust_admin::ListSelect() const
{
    // Indexed by kind: payable, receivable, or receivable less payable. With 500 on the sale side
    // and 200 on the buy side, the third tab shows 300. SyncUpdate repeats this rule for a single
    // row, and the two must agree.
    static const char* const balance[] = {" c.curn_baln_buy", " c.curn_baln_sale",
                                          " c.curn_baln_sale - c.curn_baln_buy"};
    // The latest sale of each customer through the sale index, one row each.
    return QStringLiteral("c.compname, c.compalias, c.ceoname, c.telno1, c.telno2, c.telno3, c.telno4, c.limitbaln, "
                          "c.compsn, c.addr41, c.addr42, c.bigo, c.code, c.status, c.item, c.fax, c.hpno, c.taxmode, "
                          "c.zip4, c.`note`, c.email,") +
           QString::fromLatin1(balance[Kind()]) +
           QStringLiteral(" AS curn_baln, u.name AS rname, c.loginid, g.name AS gname, c.hidden, ct.name AS ctname, "
                          "(SELECT MAX(s.dealdate) FROM sale AS s WHERE s.ccode = c.code) AS sdate");
}

void FrmCust_admin::ListConditions(QStringList& where, MasterValues& values) const
{
    where << QStringLiteral("c.part = ?");
    // Values are bound by position, so each one is appended together with its question mark. Tab 1
    // with site 3 and no group gives part, hidden and ocode conditions with the values 1 and 3;
    // the hidden condition carries no value.
    values << Kind();
    if (!m_chkShowHidden->isChecked())
        where << QStringLiteral("c.hidden = 0");
    if (const int site = SiteFilter()) {
        where << QStringLiteral("c.ocode = ?");
        values << site;
    }
    // Entry 0 means all groups. The group code is the item's data, not its position.
    if (m_cboGroup->currentIndex() > 0) {
        where << QStringLiteral("c.gcode = ?");
        values << m_cboGroup->currentData().toInt();
    }
}

QString FrmCust_admin::ListOrder() const
{
    // Aliases can repeat, so the company name and then the code settle the order among equals.
    return m_cmbOrderBy->currentIndex() == 0 ? QStringLiteral("c.code")
                                              : QStringLiteral("c.compalias, c.compname, c.code");
}

void FrmCust_admin::PaintRow(int row, bool hidden)
{
    fpSpread* sp = spList();
    // Column -1 addresses the whole row, so one colour call covers all its cells.
    sp->SetCol(-1);
    sp->SetRow(row);
    // The plain colour is set as well, because a customer can be un-hidden in the editor and its
    // row must then lose the red.
    sp->SetForeColor(hidden ? kRed : 0);
}

void FrmCust_admin::AfterFill(const MasterRows& rows)
{
    for (int r = 0; r < rows.Count(); ++r)
        if (VbVal(rows.Value(r, QStringLiteral("hidden"))) == 1)
            PaintRow(r + 1, true);
}

void FrmCust_admin::DispRecordCount()
{
    // GROUP BY returns no row for a kind without customers, so every caption starts at zero and
    // only the kinds found are overwritten.
    for (int i = 0; i < 3; ++i)
        m_tabs->setTabText(i, TabTag(i) + QStringLiteral(" :  총 0 건"));
    QStringList where;
    MasterValues v;
    if (!m_chkShowHidden->isChecked())
        where << QStringLiteral("hidden = 0");
    if (const int site = SiteFilter()) {
        where << QStringLiteral("ocode = ?");
        v << site;
    }
    // Counts follow the site and the hidden box but not the group or the search, so a tab can show
    // more customers than its list.
    const MasterRows q = MasterData::Query(QStringLiteral("SELECT part, COUNT(*) AS n FROM customer") +
                                               (where.isEmpty() ? QString()
                                                                : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
                                               QStringLiteral(" GROUP BY part"),
                                           v);
    long total = 0;
    long counts[3] = {0, 0, 0};
    for (int r = 0; r < q.Count(); ++r) {
        const int part = q.Value(r, QStringLiteral("part")).toInt();
        const long n = q.Value(r, QStringLiteral("n")).toLong();
        if (part >= 0 && part < 3) {
            m_tabs->setTabText(part, TabTag(part) + QStringLiteral(" :  총 ") + QString::number(n) + QStringLiteral(" 건"));
            counts[part] = n;
        }
        // Added for every row returned, including a part outside 0 to 2 that has no tab. Three
        // customers of part 0 and five of part 2 give captions 3, 0 and 5 and a total of 8.
        total += n;
    }
    lblRecCount()->setText(QString::number(total));
    // On opening, a tab without customers gives way to one that has them
    // (buyers and suppliers first, then buyers, then suppliers).
    if (!m_tabChosen) {
        // Set whatever the outcome, so the choice is made once per load. Deleting the last
        // customer of a tab later does not move the user to another one.
        m_tabChosen = true;
        if (counts[Kind()] == 0)
            for (int part : {2, 1, 0})
                if (counts[part] > 0) {
                    // The blocker keeps TabStrip1_Click from running its query, so the colour and
                    // the marker that it would have set are set here. If no kind has customers,
                    // the current tab stays.
                    const QSignalBlocker b(m_tabs);
                    m_tabs->setCurrentIndex(part);
                    modMain::SetFormModeColor(this, kTabColour[part]);
                    PlaceMarker();
                    break;
                }
    }
}

QString FrmCust_admin::GetCode(int row) const
{
    fpSpread* sp = spList();
    if (sp->MaxRows() < 1)
        return {};
    return sp->GetText(ColCode, row == -2 ? sp->ActiveRow() : row);
}

void FrmCust_admin::ApplyNameView()
{
    const bool on = m_chkViewCName->isChecked();
    // The name and the alias take turns in the grid. btnDM_Click reads the same box, so the name
    // it copies is the one the user sees.
    CustColumns::ShowInstead(spList(), on ? ColName : ColAlias, on ? ColAlias : ColName);
}

// ---------------------------------------------------------------- actions

void FrmCust_admin::btnRecAdd_Click()
{
    auto* ed = new FrmCust_save;
    ed->Load();
    // Mode 1 with an empty code opens the editor for a new customer and passes the kind of the
    // current tab along.
    ed->SetFormMode(1, Kind(), this, QString());
    ed->chkContinueAdd()->setVisible(true);
    ed->chkContinueAdd()->setChecked(true);
    modFrmCtrl::MoveFormByCtrl(ed, pnlBottom(), 2, 3);
    ed->ShowModal(this);
    // Closing the modal window may or may not have unloaded the editor; unloading is asked for
    // only while it is still loaded.
    if (ed->IsLoaded())
        ed->Unload();
    spList()->setFocus();
}

void FrmCust_admin::btnRecEdit_Click()
{
    const QString code = GetCode(-2);
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
        spList()->setFocus();
        return;
    }
    auto* ed = new FrmCust_save;
    ed->Load();
    // Mode 2 carries the code of the customer to change. The list is passed as well, since saves
    // come back to it through SyncUpdate.
    ed->SetFormMode(2, 0, this, code);
    modFrmCtrl::MoveFormByCtrl(ed, pnlTop(), 2, 3);
    ed->ShowModal(this);
    if (ed->IsLoaded())
        ed->Unload();
    spList()->setFocus();
}

void FrmCust_admin::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    fpSpread* sp = spList();
    MasterRecord r = frm->Record();
    const bool otherKind = int(VbVal(r.value(QStringLiteral("part")))) != Kind();
    const int site = SiteFilter();
    const bool otherSite = site != 0 && int(VbVal(r.value(QStringLiteral("ocode")))) != site;
    // The saved customer no longer belongs in this view. In mode 2 its row is the active one and
    // is removed; a newly added customer has no row yet. The counts change either way.
    if (otherKind || otherSite) {
        if (eUpdateMode == 2 && sp->MaxRows() > 0) {
            int row = -2;
            modSpread60::DeleteSpreadRow(sp, row, false, true);
        }
        DispRecordCount();
        return;
    }
    int row = sp->ActiveRow();
    if (eUpdateMode == 1) {
        // A new customer goes to the end whatever the sort order and takes its sorted place at the
        // next query.
        sp->SetMaxRows(sp->MaxRows() + 1);
        row = sp->MaxRows();
        DispRecordCount();
    }
    // An edit without an active row has nothing to refill.
    if (row < 1)
        return;
    const double buy = VbVal(r.value(QStringLiteral("curn_baln_buy")));
    const double sale = VbVal(r.value(QStringLiteral("curn_baln_sale")));
    // The record holds the two balances separately, while the grid column wants the one for this
    // tab. This is the same rule as in ListSelect.
    const double baln = Kind() == 0 ? buy : Kind() == 1 ? sale : sale - buy;
    // 15 digits are asked for because the default of 6 would turn 12345678 into 1.23457e+07.
    r.insert(QStringLiteral("curn_baln"), QString::number(baln, 'g', 15));
    // The last sale date is computed by the list query and an editor save does not change it. The
    // text already in the cell is put back, and a new row gets an empty one.
    r.insert(QStringLiteral("sdate"), sp->GetText(ColLastSale, row));
    MasterGrid::FillRow(sp, row, setup().columns, r);
    PaintRow(row, r.value(QStringLiteral("hidden")) == QLatin1String("1"));
    sp->SetActiveCell(sp->ActiveCol(), row);
}

void FrmCust_admin::btnRecDel_Click()
{
    fpSpread* sp = spList();
    QList<int> rows = sp->SelectedRows();
    // Without a selection the active row stands in for it.
    if (rows.isEmpty() && sp->MaxRows() > 0 && sp->ActiveRow() > 0)
        rows = {sp->ActiveRow()};
    if (rows.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QString(), true) != modMsgBox::AnsYes)
        return;
    // With a single row the active row decides, not the selected one.
    if (rows.size() == 1)
        rows = {sp->ActiveRow() > 0 ? sp->ActiveRow() : rows.first()};
    // The codes first: a deleted row moves the rows below it up.
    QStringList codes;
    for (int row : std::as_const(rows)) {
        const QString code = GetCode(row);
        if (code.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("해당라인에서 코드를 찾을 수 없습니다. Row: ") + QString::number(row));
            break;
        }
        codes << code;
    }
    int deleted = 0;
    // Each customer is deleted in a transaction of its own. The first refusal or failure ends the
    // loop, and customers deleted before it stay deleted and are counted in the notice.
    for (const QString& code : std::as_const(codes)) {
        if (!RecDelete(code))
            break;
        // The row is looked up by code each time: with rows 2 and 4 chosen, the second has moved
        // to row 3 once the first is gone.
        for (int row = 1; row <= sp->MaxRows(); ++row)
            if (sp->GetText(ColCode, row) == code) {
                modSpread60::DeleteSpreadRow(sp, row, false, true);
                break;
            }
        ++deleted;
    }
    modTindrel::ShowFloatNotice(QString::number(deleted) + QStringLiteral("건의 자료를 삭제하였습니다."));
    DispRecordCount();
    sp->setFocus();
}

bool FrmCust_admin::RecDelete(const QString& code)
{
    // Checked before any query and without regard to case, so "Guest" is refused as well.
    if (code.compare(QLatin1String("guest"), Qt::CaseInsensitive) == 0) {
        modMsgBox::MsgInfo(QStringLiteral("비회원(guest)은 쇼핑몰버전에 필수자료이므로, 삭제할 수 없습니다."));
        return false;
    }
    const QString c = QStringLiteral("ccode");
    // Orders, links between sites and the customer's prices and discounts
    // keep it as well as its vouchers.
    if (RefusedInUse({{QStringLiteral("sale"), c, QStringLiteral("매출전표(샘플출고)")},
                      {QStringLiteral("buy"), c, QStringLiteral("매입전표")},
                      {QStringLiteral("receive"), c, QStringLiteral("입금전표")},
                      {QStringLiteral("payment"), c, QStringLiteral("출금전표")},
                      {QStringLiteral("billnote"), c, QStringLiteral("어음")},
                      {QStringLiteral("taxlist_m"), c, QStringLiteral("세금계산서")},
                      {QStringLiteral("estimate_m"), c, QStringLiteral("견적서")},
                      {QStringLiteral("constrt"), c, QStringLiteral("공사")},
                      {QStringLiteral("aslist"), c, QStringLiteral("AS관리")},
                      {QStringLiteral("sale_ready"), c, QStringLiteral("대기매출")},
                      {QStringLiteral("ordbook_m"), c, QStringLiteral("주문서")},
                      {QStringLiteral("ocustlink"), c, QStringLiteral("사업장-거래처연결")},
                      {QStringLiteral("special_price"), c, QStringLiteral("특별단가")},
                      {QStringLiteral("special_dc"), c, QStringLiteral("특별DC")},
                      {QStringLiteral("pclsdc"), c, QStringLiteral("분류별 할인율")},
                      {QStringLiteral("qltydc"), c, QStringLiteral("재질별 할인율")}},
                     code))
        return false;
    SqlTransaction tx;
    // The customer row goes first, and its outcome decides whether the rest is tried at all.
    if (MasterData::Execute(tx, QStringLiteral("DELETE FROM customer WHERE code = ?"), {code}) !=
        MasterData::Outcome::Done) {
        tx.Rollback();
        MasterDelete::ShowFailed();
        return false;
    }
    // Its month bases, the last money dates and project balances a purge
    // kept (a customer given the code later has paid nothing yet), order
    // notices and the supplier mark of products go with it.
    MasterData::Execute(tx, QStringLiteral("DELETE FROM cust_base WHERE ccode = ?"), {code});
    MasterData::Execute(tx, QStringLiteral("DELETE FROM moneylast WHERE ccode = ?"), {code});
    MasterData::Execute(tx, QStringLiteral("DELETE FROM const_base WHERE ccode = ?"), {code});
    // This table does not exist in every database, and a delete from a missing table would be an
    // error.
    if (MasterData::TableExists(QStringLiteral("ordnotice")))
        MasterData::Execute(tx, QStringLiteral("DELETE FROM ordnotice WHERE ccode = ?"), {code});
    // Products outlive their supplier, so the reference is emptied and the rows stay.
    MasterData::Execute(tx, QStringLiteral("UPDATE product_m SET ccode = '' WHERE ccode = ?"), {code});
    // True is returned only after the commit, because the caller then removes the row from the
    // grid.
    if (!tx.Commit()) {
        MasterDelete::ShowFailed();
        return false;
    }
    return true;
}

void FrmCust_admin::btnPrint_Click()
{
    GridMenu::PrintDefaults p;
    p.title = QStringLiteral("거래처 리스트");
    // The caption of the current tab is reused, so the printout shows both the kind and its count.
    p.headCenter = QStringLiteral("( ") + m_tabs->tabText(Kind()) + QStringLiteral(" )");
    p.orientation = 2;
    GridMenu::Print(this, spList(), p, true);
}

void FrmCust_admin::btnSMS_Click()
{
    fpSpread* sp = spList();
    const int row = sp->MaxRows() > 0 ? sp->ActiveRow() : 0;
    // Without a usable row the SMS window is still called, with an empty number and name. The
    // company name is sent even when the grid shows the alias.
    modSMSLink::TransSMS(row > 0 ? sp->GetText(ColHp, row) : QString(), row > 0 ? sp->GetText(ColName, row) : QString(),
                         false, QString());
}

void FrmCust_admin::btnDM_Click()
{
    fpSpread* sp = spList();
    const QList<int> rows = sp->SelectedRows();
    // Only a hint: the window still opens, and the loop below then has nothing to add.
    if (rows.isEmpty())
        modMsgBox::MsgInfo(QStringLiteral("거래처들을 선택후 [DB발송]버튼 클릭시 자동으로 복사됩니다."));
    TaskForm* dm = MasterOpen::Window(QStringLiteral("FrmCust_DM"));
    if (!dm)
        return;
    modFrmCtrl::FormFocus(dm);
    const int nameCol = m_chkViewCName->isChecked() ? ColName : ColAlias;
    for (int row : rows)
        QMetaObject::invokeMethod(dm, "AddOneLine", Q_ARG(QString, sp->GetText(nameCol, row)),
                                  Q_ARG(QString, sp->GetText(ColAddr1, row)), Q_ARG(QString, sp->GetText(ColAddr2, row)),
                                  Q_ARG(QString, sp->GetText(ColZip, row)), Q_ARG(QString, sp->GetText(ColTel1, row)));
}

void FrmCust_admin::btnTel_Click()
{
    fpSpread* sp = spList();
    const int row = sp->ActiveRow();
    if (sp->MaxRows() < 1 || row < 1) {
        modMsgBox::MsgInfo(QStringLiteral("거래처 선택후 [전화걸기]버튼을 누르세요."));
        return;
    }
    QWidget* main = FormRegistry::MainWindow();
    // The main window is also reached by method name, which spares this form from including its
    // header. Without a main window nothing is dialled.
    if (main)
        QMetaObject::invokeMethod(main, "AutoDialReady", Q_ARG(QString, sp->GetText(ColTel1, row)),
                                  Q_ARG(QString, sp->GetText(ColHp, row)));
}

void FrmCust_admin::btnGroup_Click()
{
    // The group's code is remembered, not its position, because groups may be added or removed in
    // the editor. 0 stands for all groups.
    const long remembered = m_cboGroup->currentIndex() > 0 ? m_cboGroup->currentData().toLongLong() : 0;
    auto* ed = new frmCommSprEdit;
    ed->Load();
    ed->SetFormMode(QStringLiteral("거래처 그룹/지역 관리"), QStringLiteral("custgroup"), QStringLiteral("code"),
                    QStringLiteral("name"), QStringLiteral("code > 1"));
    ed->ShowModal(this);
    if (ed->IsLoaded())
        ed->Unload();
    // Refilling and reselecting would each fire the group handler. The blocker lasts to the end of
    // the method, so the list is not queried here.
    const QSignalBlocker b(m_cboGroup);
    modMain::FillCustGroupCombo(m_cboGroup, 0, true);
    if (remembered > 0)
        modBasic::FindCmbItemData(m_cboGroup, remembered, true);
}

void FrmCust_admin::btnRepair_Click() { MasterOpen::RepairBalance(GetCode(-2)); }

void FrmCust_admin::btnImport_Click()
{
    // A window already open is unloaded first, so the import starts from its initial state and not
    // from a half-finished one.
    if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmTool_ImpData")))
        old->Unload();
    TaskForm* imp = MasterOpen::Window(QStringLiteral("FrmTool_ImpData"));
    if (!imp)
        return;
    // The option is found by its object name and set before the window is shown. If no such button
    // exists, the window opens with its own default.
    if (auto* opt = imp->findChild<QAbstractButton*>(QStringLiteral("optDataType1")))
        opt->setChecked(true);
    imp->Show();
}

void FrmCust_admin::btnBasePoint_Click()
{
    // The button shows only with point management on, but the user's authority is still checked at
    // each click.
    if (!modMain_SQL::PassAuthority(QStringLiteral("frmBasePoint_spr"), QStringLiteral("기초포인트 관리")))
        return;
    if (TaskForm* f = MasterOpen::Window(QStringLiteral("frmBasePoint_spr")))
        modFrmCtrl::FormFocus(f);
}
