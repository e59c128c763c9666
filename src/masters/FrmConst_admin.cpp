/*
 * Shows customers in a left grid and the projects of the chosen one in the base form's grid, or
 * the projects of all customers at once when the all-projects box is ticked. Choosing a customer,
 * finding a person in charge or switching the view ends in Refresh_Sheet, whose filter
 * ListConditions builds from m_queryCust, the box and the person. m_queryCust therefore has to be
 * set before Refresh_Sheet is called for a customer. Saved edits come back through SyncUpdate,
 * which fits the project into the view now showing.
 */
#include "masters/FrmConst_admin.h"
#include "core/db/modMain_sel.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "masters/FrmConst_save.h"
#include "masters/OtherMasters.h"
#include "masters/modSMSLink.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The selected row of a grid is light yellow while the grid has the focus
// and light green otherwise.
constexpr long kSelFocused = fpSpread::RGB(254, 254, 186), kSelUnfocused = fpSpread::RGB(224, 255, 224);

// One object serves both grids: Form_Load installs it on each, and the cast finds out which grid
// the event belongs to.
class SelColourByFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            if (auto* sp = qobject_cast<fpSpread*>(o))
                sp->SetSelBackColor(e->type() == QEvent::FocusIn ? kSelFocused : kSelUnfocused);
        // False passes the event on, so the grid still does its own focus handling.
        return false;
    }
};
const QList<ListColumn> kCustColumns = {ListColumn::Field(QStringLiteral("코드"), 6, QStringLiteral("code")),
                                        ListColumn::Field(QStringLiteral("거래처명"), 16.5, QStringLiteral("compalias"))};

// The columns must stay in the order of FrmConst_admin::Col, which counts from 1: ccode is entry 0
// here and ColCust = 1 in the grid. The handlers reach cells through those values, so a column
// added here needs its place in the enum too.
MasterListForm::Setup setup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("constrt");
    s.from = QStringLiteral("constrt AS g, customer AS c");
    s.width = 13995;
    s.height = 9075;
    s.select = QStringLiteral("g.ccode, c.compalias, g.code, g.constname, g.overdate, g.bigo, g.startdate, g.charge2, "
                              "g.con_tel, g.con_fax");
    s.order = QStringLiteral("g.constname, g.code");
    s.siteColumn = QStringLiteral("g.ocode");
    s.keys = {{QStringLiteral("코드"), QStringLiteral("g.code")},
              {QStringLiteral("현장명"), QStringLiteral("g.constname")},
              {QStringLiteral("완료일"), QStringLiteral("g.overdate")},
              {QStringLiteral("메모"), QStringLiteral("g.bigo")}};
    s.keyIndex = 1;
    // The projects depend on the active customer, and the customer grid is filled only later in
    // Form_Load, which then runs the first project query itself.
    s.queryAtLoad = false;
    s.countCaption = QStringLiteral("자료수:");
    s.codeCol = FrmConst_admin::ColCode;
    s.cursorCol = FrmConst_admin::ColName;
    ListColumn code = ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code"), ListColumn::Whole);
    // Out of sight but still needed: codeCol points at this column for the code of a row's
    // project.
    code.hidden = true;
    // The select list has no sms column. The marks in the last column are written by the click
    // handlers, as "1" for chosen and "0" for not chosen.
    s.columns = {
        ListColumn::Field(QStringLiteral("코드"), 6, QStringLiteral("ccode")),
        ListColumn::Field(QStringLiteral("거래처명"), 19.12, QStringLiteral("compalias")),
        code,
        ListColumn::Field(QStringLiteral("현장명"), 27.12, QStringLiteral("constname")),
        ListColumn::Field(QStringLiteral("업체담당"), 10, QStringLiteral("charge2")),
        ListColumn::Field(QStringLiteral("전화번호"), 12, QStringLiteral("con_tel")),
        ListColumn::Field(QStringLiteral("팩스번호"), 12, QStringLiteral("con_fax")),
        ListColumn::Field(QStringLiteral("개시일"), 9, QStringLiteral("startdate")),
        ListColumn::Field(QStringLiteral("완료일"), 9, QStringLiteral("overdate")),
        ListColumn::Field(QStringLiteral("메모"), 17.25, QStringLiteral("bigo")),
        ListColumn::Field(QStringLiteral("SMS"), 4.37, QStringLiteral("sms")),
    };
    s.printTitle = QStringLiteral("현장 리스트");
    s.makeEditor = [] { return new FrmConst_save; };
    return s;
}

// Qt lets Enter press an auto-default button in a dialog, so that is switched off for the buttons
// of the bars.
QPushButton* button(QWidget* owner, const QString& text)
{
    auto* b = new QPushButton(text, owner);
    b->setAutoDefault(false);
    return b;
}
}

FrmConst_admin::FrmConst_admin(QWidget* parent)
    : MasterListForm(QStringLiteral("FrmConst_admin"), QStringLiteral("현장 관리"), setup(), parent)
{
    // Top bar: the staff filter, the view of all projects and the messages.
    m_fbUser = new ucFindBox(this);
    m_fbUser->setObjectName(QStringLiteral("fbUser"));
    m_fbUser->SetFindType(2);
    m_fbUser->SetCodeShow(false);
    m_fbUser->setMinimumWidth(m_fbUser->fontMetrics().averageCharWidth() * 12);
    m_chkAllPList = new QCheckBox(QStringLiteral("전체 현장"), this);
    m_chkAllPList->setObjectName(QStringLiteral("chkAllPList"));
    m_btnSMS = button(this, QString());
    m_btnSMS->setObjectName(QStringLiteral("btnSMS"));
    m_btnSMS->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    m_btnSMS->setToolTip(QStringLiteral("문자전송"));
    m_chkAll = new QCheckBox(QStringLiteral("전체선택"), this);
    m_chkAll->setObjectName(QStringLiteral("chkAll"));
    // Counting up from 0 puts these widgets, in this order, ahead of the ones already in the bar.
    int at = 0;
    topBar()->insertWidget(at++, new QLabel(QStringLiteral("담당자:"), this));
    topBar()->insertWidget(at++, m_fbUser);
    topBar()->insertWidget(at++, m_chkAllPList);
    topBar()->insertWidget(at++, m_btnSMS);
    topBar()->insertWidget(at++, m_chkAll);
    m_lblTotal = new QLabel(this);
    m_lblTotal->setObjectName(QStringLiteral("lblRecCount1"));
    // Looked up only after the insertions above, since each of them shifts the label. With the
    // label at 7, the slash goes to 8 and the total to 9.
    const int countAt = topBar()->indexOf(lblRecCount());
    topBar()->insertWidget(countAt + 1, new QLabel(QStringLiteral("/"), this));
    topBar()->insertWidget(countAt + 2, m_lblTotal);

    // Search bar: the headings over the two grids and the customer refresh.
    searchBar()->insertWidget(0, new QLabel(QStringLiteral("【 거래처 목록 】"), this));
    searchBar()->insertWidget(1, new QLabel(QStringLiteral("【 현장 목록 】"), this));
    m_btnCRefresh = button(this, QStringLiteral("↻"));
    m_btnCRefresh->setObjectName(QStringLiteral("btnCRefresh"));
    m_btnCRefresh->setToolTip(QStringLiteral("거래처 다시보기"));
    searchBar()->addWidget(m_btnCRefresh);

    // The customer grid on the left of the project grid.
    m_spCList = new fpSpread(this);
    m_spCList->setObjectName(QStringLiteral("spCList"));
    auto* pnlList = new QWidget(this);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    auto* lay = new QHBoxLayout(pnlList);
    lay->setContentsMargins(0, 0, 0, 0);
    // The panel must take the project grid's place while that grid is still in the form's layout.
    // Adding the grid to the panel first would take it out of there, and nothing would be left to
    // replace.
    static_cast<QVBoxLayout*>(layout())->replaceWidget(spList(), pnlList);
    lay->addWidget(m_spCList);
    lay->addWidget(spList(), 1);
    m_spCList->setMinimumWidth(m_spCList->fontMetrics().averageCharWidth() * 30);
    m_spCList->setMaximumWidth(m_spCList->fontMetrics().averageCharWidth() * 34);

    // toggled fires for a change made by code as well as for a click, and SetAllProjects relies on
    // that when it sets the box itself.
    connect(m_chkAllPList, &QCheckBox::toggled, this, Slot("chkAllPList_Click", [this](bool on) { SetAllProjects(on); }));
    connect(m_btnCRefresh, &QPushButton::clicked, this, Slot("btnCRefresh_Click", [this] {
                QueryCustomers();
                QueryProjects();
            }));
    connect(m_btnSMS, &QPushButton::clicked, this, Slot("btnSMS_Click", [this] { btnSMS_Click(); }));
    // Marks every row the grid holds at this moment. Rows listed by a later query are not touched
    // by an earlier tick.
    connect(m_chkAll, &QCheckBox::clicked, this, Slot("chkAll_Click", [this](bool on) {
                for (int r = 1; r <= spList()->MaxRows(); ++r)
                    spList()->SetText(ColSMS, r, on ? QStringLiteral("1") : QStringLiteral("0"));
            }));
    connect(m_fbUser, &ucFindBox::AfterFind, this, [this](bool&) { Guarded("fbUser_AfterFind", [this] { QueryProjects(); }); });
    // The customer is read from newRow rather than through ActiveCustomer(), so the result does
    // not depend on whether the active row has moved yet. Moves within a row, and moves to no row,
    // do not query again.
    connect(m_spCList, &fpSpread::LeaveCell, this, Slot("spCList_LeaveCell", [this](int, int row, int, int newRow, bool*) {
                if (newRow > 0 && newRow != row && !m_chkAllPList->isChecked()) {
                    m_queryCust = m_spCList->GetText(1, newRow);
                    Refresh_Sheet();
                }
            }));
    // Right and Left step between the two grids. The key is set to 0 so that the grid does not
    // also move its cursor with it.
    connect(m_spCList, &fpSpread::KeyDown, this, Slot("spCList_KeyDown", [this](int* key, int) {
                if (*key == VbKeys::Right && spList()->MaxRows() > 0) {
                    *key = 0;
                    spList()->setFocus();
                }
            }));
    // In the view of all projects the customer grid is hidden, so Left keeps its usual meaning
    // there.
    connect(spList(), &fpSpread::KeyDown, this, Slot("spPList_KeyDown", [this](int* key, int) {
                if (*key == VbKeys::Left && !m_chkAllPList->isChecked()) {
                    *key = 0;
                    m_spCList->setFocus();
                }
            }));
    // Row 0 is the heading and is left out. A cell holding "1" turns to "0"; anything else, a
    // blank cell included, turns to "1".
    connect(spList(), &fpSpread::Click, this, Slot("spPList_Click", [this](int col, int row) {
                if (col == ColSMS && row > 0 && modMain::SpecialBizType == 2)
                    spList()->SetText(ColSMS, row,
                                      spList()->GetText(ColSMS, row) == QLatin1String("1") ? QStringLiteral("0")
                                                                                          : QStringLiteral("1"));
            }));
}

// The order matters: the base load comes before the changes to its grid's columns, and the
// customers are filled before the projects, because QueryProjects reads the active customer row.
void FrmConst_admin::Form_Load()
{
    m_fbUser->FindName(QString());
    MasterListForm::Form_Load();
    MasterGrid::Design(m_spCList, kCustColumns);
    m_spCList->SetMaxRows(0);
    auto* selColour = new SelColourByFocus(this);
    for (fpSpread* sp : {m_spCList, spList()}) {
        // The filter only sees later focus changes, so the colour for the present state is set by
        // hand.
        sp->SetSelBackColor(sp->hasFocus() ? kSelFocused : kSelUnfocused);
        sp->installEventFilter(selColour);
    }
    const bool sms = modMain::SpecialBizType == 2;
    m_btnSMS->setVisible(sms);
    m_chkAll->setVisible(sms);
    modSpread60::SetColHidden(spList(), ColSMS, !sms);
    // The memo column gives up the room that the message column takes. With the widths from
    // setup() that is 17.25 - 4.37 = 12.88; the lower limit of 1 keeps the memo column from
    // vanishing.
    if (sms)
        spList()->SetColWidth(ColMemo, std::max(1.0, spList()->ColWidth(ColMemo) - spList()->ColWidth(ColSMS)));
    ApplyView();
    QueryCustomers();
    QueryProjects();
    // With no project listed, the window goes straight on to adding one, or to the notice that a
    // customer must be registered first.
    if (spList()->MaxRows() == 0)
        btnRecAdd_Click();
}

// Signals are blocked so that filling the grid and moving its cursor do not start a project query
// through LeaveCell; callers run QueryProjects afterwards. The cursor returns to the same row
// number, not to the same customer: with row 7 remembered and 5 rows found, it goes to row 1.
void FrmConst_admin::QueryCustomers()
{
    const int remembered = m_spCList->ActiveRow();
    const QSignalBlocker block(m_spCList);
    m_spCList->SetReDraw(false);
    const MasterRows rows = MasterData::Query(
        QStringLiteral("SELECT code, compalias FROM customer WHERE ocode = ? AND hidden = 0 AND part >= 1 "
                       "ORDER BY compalias, code"),
        {int(modMain::CurSiteCode)});
    MasterGrid::Fill(m_spCList, kCustColumns, rows);
    if (rows.Count() > 0)
        m_spCList->SetActiveCell(2, remembered >= 1 && remembered <= rows.Count() ? remembered : 1);
    m_spCList->SetReDraw(true);
}

QString FrmConst_admin::ActiveCustomer() const
{
    if (m_spCList->MaxRows() < 1 || m_spCList->ActiveRow() < 1)
        return {};
    return m_spCList->GetText(1, m_spCList->ActiveRow());
}

// Takes the customer from the active row, for callers outside LeaveCell. Without customer rows
// m_queryCust becomes empty, and ListConditions then lets nothing through unless all projects are
// shown.
void FrmConst_admin::QueryProjects()
{
    m_queryCust = ActiveCustomer();
    Refresh_Sheet();
}

// Each "?" needs its value appended in the same order, customer before person. The join condition
// is required in both views, and projects of a hidden customer are left out of both. The person in
// charge narrows either view, but only once the box holds a code.
void FrmConst_admin::ListConditions(QStringList& where, MasterValues& values) const
{
    where << QStringLiteral("g.ccode = c.code") << QStringLiteral("c.hidden = 0");
    if (!m_chkAllPList->isChecked()) {
        // Without a customer the grid stays empty.
        if (m_queryCust.isEmpty()) {
            where << QStringLiteral("0 = 1");
        } else {
            where << QStringLiteral("g.ccode = ?");
            values << m_queryCust;
        }
    }
    if (!m_fbUser->CODE().isEmpty()) {
        where << QStringLiteral("g.charge = ?");
        values << m_fbUser->CODE();
    }
}

// Uses m_queryCust, not the active row, because a fill started by LeaveCell may run before the
// active row has changed. The number covers all projects of that customer, whatever the person
// filter lets through.
void FrmConst_admin::AfterFill(const MasterRows&)
{
    lblRecCount()->setText(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM constrt WHERE ccode = ?"),
                                             {m_queryCust}));
}

void FrmConst_admin::DispRecordCount()
{
    lblRecCount()->setText(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM constrt WHERE ccode = ?"),
                                             {ActiveCustomer()}));
    m_lblTotal->setText(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM constrt")));
}

// Changes only what is visible and enabled, without a query. The two customer columns appear just
// when the customer grid is gone, since otherwise each row would repeat the chosen customer.
void FrmConst_admin::ApplyView()
{
    const bool all = m_chkAllPList->isChecked();
    m_spCList->setVisible(!all);
    modSpread60::SetColHidden(spList(), ColCust, !all);
    modSpread60::SetColHidden(spList(), ColCustName, !all);
    m_btnCRefresh->setEnabled(!all);
}

// Works in two passes when called from code: the first only sets the box, whose toggled signal
// calls back with box and argument equal, and the second does the work. A click on the box starts
// directly with the second. ApplyView runs first, so that column 1 is no longer hidden when the
// cursor is put there.
void FrmConst_admin::SetAllProjects(bool on)
{
    if (m_chkAllPList->isChecked() != on) {
        m_chkAllPList->setChecked(on);  // toggled comes back here
        return;
    }
    ApplyView();
    if (on && spList()->MaxRows() > 0)
        spList()->SetActiveCell(1, spList()->ActiveRow());
    QueryProjects();
    if (spList()->MaxRows() > 0)
        spList()->setFocus();
}

void FrmConst_admin::btnRecAdd_Click()
{
    if (m_spCList->MaxRows() == 0) {
        modMsgBox::MsgInfo(QStringLiteral("등록된 거래처가 하나도 없습니다. 먼저, 거래처를 등록하세요."));
        m_spCList->setFocus();
        return;
    }
    MasterListForm::btnRecAdd_Click();
}

// The cast relies on setup() creating no other editor than FrmConst_save. A new project (mode 1)
// starts with the active customer; other modes leave the customer alone.
void FrmConst_admin::PrepareEditor(MasterEditorForm* ed, int mode)
{
    auto* e = static_cast<FrmConst_save*>(ed);
    if (mode == 1 && m_spCList->ActiveRow() > 0)
        e->SetCustomer(ActiveCustomer(), m_spCList->GetText(2, m_spCList->ActiveRow()));
}

// When one customer's projects are listed and the saved project belongs to another, the base
// update is skipped, as it would put the project in the wrong list. A changed project (mode 2)
// loses its row, and a new one (mode 1) only alters the total. In the view of all projects the
// customer does not matter and the base update always runs.
void FrmConst_admin::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    auto* e = static_cast<FrmConst_save*>(frm);
    fpSpread* sp = spList();
    if (e->CustCode() != ActiveCustomer() && !m_chkAllPList->isChecked()) {
        // Moved to another customer: no longer a project of this one.
        if (eUpdateMode == 2 && sp->ActiveRow() > 0) {
            int row = -2;
            modSpread60::DeleteSpreadRow(sp, row, false, true);
        }
        lblRecCount()->setText(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM constrt WHERE ccode = ?"),
                                                 {ActiveCustomer()}));
        if (eUpdateMode == 1)
            m_lblTotal->setText(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM constrt")));
        return;
    }
    MasterListForm::SyncUpdate(frm, eUpdateMode);
    const int row = sp->ActiveRow();
    // The customer's name comes from the joined customer table and is no column field of the
    // editor, so it is copied into the row separately.
    if (row > 0)
        sp->SetText(ColCustName, row, e->CustName());
}

// A project is kept as long as a sales, purchase, receipt or payment voucher carries its code in
// gcode. No condition on the type is needed here, unlike for cards.
bool FrmConst_admin::RecDelete(int code)
{
    if (RefusedInUse({{QStringLiteral("sale"), QStringLiteral("gcode"), QStringLiteral("매출전표")},
                      {QStringLiteral("buy"), QStringLiteral("gcode"), QStringLiteral("매입전표")},
                      {QStringLiteral("receive"), QStringLiteral("gcode"), QStringLiteral("입금전표")},
                      {QStringLiteral("payment"), QStringLiteral("gcode"), QStringLiteral("출금전표")}},
                     code))
        return false;
    return OtherMasters::DeleteRow(QStringLiteral("constrt"), code);
}

void FrmConst_admin::btnPrint_Click()
{
    const bool all = m_chkAllPList->isChecked();
    // The name printed in brackets under the title is that of the active customer, or a fixed text
    // for all projects; it is empty when no customer row is active.
    const QString center = all ? QStringLiteral("전체현장")
                               : (m_spCList->ActiveRow() > 0 ? m_spCList->GetText(2, m_spCList->ActiveRow()) : QString());
    if (GridPreview)
        GridPreview->SpreadPreview(spList(), Name(), QStringLiteral("현장 리스트"), modMain::CurSiteName,
                                   QStringLiteral("( ") + center + QStringLiteral(" )"), all ? 2 : 1, 0.5, 0.5, 0.5,
                                   0.5, true, 1, QString(), false, 16);
    modMain_sel::WriteExportLog(this, 0);
}

void FrmConst_admin::btnSMS_Click()
{
    // The numbers are the project's telephone, not its memo.
    modSMSLink::TransFromSpread(spList(), ColSMS, ColCharge2, ColTel, false);
}
