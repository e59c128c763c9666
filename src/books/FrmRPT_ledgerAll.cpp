/*
 * Shows the combined ledger with a customer search list at its left and an information strip above
 * it. Picking a list row puts that customer into the customer box and runs the same query as the
 * button; CurrentOptions gathers the choices, BuildLedger fills the grid, and the strip then
 * follows the ledger's current row. Two pieces of state tie this together: the hidden fifth label
 * of the strip holds the code of the customer shown, which the editor button and SyncUpdateCust
 * work from, and m_nLastCustRow keeps one list row from being queried twice in a row.
 */
#include "books/FrmRPT_ledgerAll.h"
#include "books/BooksWindow.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/Twips.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Books;

namespace {
const QString kConfig = QStringLiteral("Config");
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_ledgerAll");
    s.purgedAs = QStringLiteral("[전기이월]");
    s.titleSale = QStringLiteral("매입매출장 상세");
    s.controls = FrameSetup::Period | FrameSetup::Cust | FrameSetup::Person | FrameSetup::PClass;
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.salesPersonRule = false;
    return s;
}
}

FrmRPT_ledgerAll::FrmRPT_ledgerAll(QWidget* parent) : ReportFrame(setup(), parent)
{
    // Not added through AddExtra like the other filters: TermInPlaceOfCaption puts it where the
    // period's caption stood.
    m_chkTerm = BooksWindow::TermBox(this);
    m_cboGroup = BooksWindow::GroupBox(this);
    AddExtra(m_cboGroup, QStringLiteral("그룹:"));
    m_chkAddVat = AddCheck("chkAddVat", QStringLiteral("부가세포함(&V)"), kConfig, QStringLiteral("매입매출상세_부가세"), true, true);
    m_chkBothBOnly = AddCheck("chkBothBOnly", QStringLiteral("양거래 업체만"), kConfig, QStringLiteral("매입매출상세_동시거래처만"), false, true);
    m_chkShowOffset = AddCheck("chkShowOffset", QStringLiteral("상계처리 보기"), kConfig, QStringLiteral("매입매출상세_상계보기"), false, true);
    m_chkHideNoData = AddCheck("chkHideNoData", QStringLiteral("무거래업체 숨김"), QStringLiteral("Config_Form"),
                               QStringLiteral("원장_무거래숨김"), false, false);
    m_cmbOrderBy = BooksWindow::OrderBox(this);
    AddExtra(m_cmbOrderBy);

    // The information strip, then the side list beside the ledger.
    m_pnlBottom = new QFrame(this);
    m_pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* strip = new QHBoxLayout(m_pnlBottom);
    strip->setContentsMargins(2, 0, 2, 0);
    const char* names[5] = {"lblName", "lblCeo", "lblTel", "lblAddr", "lblCode"};
    const QString captions[4] = {QStringLiteral("상호:"), QStringLiteral("대표자명:"), QStringLiteral("전화/팩스:"),
                                 QStringLiteral("주소:")};
    for (int i = 0; i < 5; ++i) {
        if (i < 4)
            strip->addWidget(new QLabel(captions[i], m_pnlBottom));
        m_info[i] = new QLabel(m_pnlBottom);
        m_info[i]->setObjectName(QString::fromLatin1(names[i]));
        m_info[i]->setFrameShape(QFrame::StyledPanel);
        m_info[i]->setMinimumWidth(i == 3 ? 260 : 90);
        strip->addWidget(m_info[i], i == 3 ? 3 : 1);
    }
    // Hidden, but not idle: this label is the only place where the code of the customer on the
    // strip is kept.
    m_info[4]->hide();
    m_btnCustEdit = new QPushButton(QStringLiteral("거래처수정"), m_pnlBottom);
    m_btnCustEdit->setObjectName(QStringLiteral("btnCustEdit"));
    m_btnCustEdit->setAutoDefault(false);
    strip->addWidget(m_btnCustEdit);

    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("pnlTop1"));
    side->setFixedWidth(int(Twips::ToPixelsX(2985)));
    auto* sideLay = new QVBoxLayout(side);
    sideLay->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    m_htField = new HCText(side);
    m_htField->setObjectName(QStringLiteral("htField"));
    m_btnQueryCust = new QPushButton(QStringLiteral("검색"), side);
    m_btnQueryCust->setObjectName(QStringLiteral("btnQueryCust"));
    m_btnQueryCust->setAutoDefault(false);
    searchRow->addWidget(m_htField, 1);
    searchRow->addWidget(m_btnQueryCust);
    sideLay->addLayout(searchRow);
    m_spCList = new fpSpread(side);
    m_spCList->setObjectName(QStringLiteral("spCList"));
    sideLay->addWidget(m_spCList, 1);

    // The ledger is taken out of the frame's layout and put back in a row with the side panel. The
    // strip is added before that row, which places it above both.
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) {
        BooksWindow::TermInPlaceOfCaption(this, root, m_chkTerm);
        root->removeWidget(spList());
        root->addWidget(m_pnlBottom);
        auto* body = new QHBoxLayout;
        body->addWidget(side);
        body->addWidget(spList(), 1);
        root->addLayout(body, 1);
    }

    // The query button asks first when no customer is chosen.
    disconnect(btnQuery(), nullptr, this, nullptr);
    // The frame's own connections from this button to the window were dropped just above;
    // otherwise one click would also run the query without the question.
    connect(btnQuery(), &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnLedgerQuery_Click(); }));
    // This choice and the group only empty the ledger, so that it never shows rows for a filter no
    // longer set; the clerk starts the next query.
    connect(m_chkHideNoData, &QCheckBox::clicked, this, [this] {
        if (Visible())
            spList()->SetMaxRows(0);
    });
    connect(m_cboGroup, qOverload<int>(&QComboBox::activated), this, [this] {
        if (Visible())
            spList()->SetMaxRows(0);
    });
    // activated comes only from the clerk's own choice, not from setCurrentIndex, so loading the
    // settings neither saves the order again nor starts a query.
    connect(m_cmbOrderBy, qOverload<int>(&QComboBox::activated), this, Slot("cmbOrderBy_Click", [this](int i) {
                if (!Visible())
                    return;
                BooksWindow::SaveCustomerOrder(i);
                RunQueryIfShown();
            }));
    connect(spList(), &fpSpread::LeaveCell, this, [this](int, int row, int, int newRow, bool*) {
        // Moves along the same row are skipped, as the customer cannot change there.
        if (newRow > 0 && newRow != row)
            Guarded("spList_LeaveCell", [this, newRow] { ShowCustInfo(newRow); });
    });
    connect(m_btnQueryCust, &QPushButton::clicked, this, Slot("btnQueryCust_Click", [this] {
                // A new search renumbers the rows. Without the reset, a new customer on the row
                // number taken last would be ignored.
                m_nLastCustRow = -1;
                SearchCustList();
            }));
    connect(m_htField, &HCText::KeyDown, this, [this](short& key, short&) {
        if (key == 13) {
            key = 0;
            Guarded("htField_KeyDown", [this] {
                m_nLastCustRow = -1;
                SearchCustList();
            });
        }
    });
    connect(m_spCList, &fpSpread::Click, this, Slot("spCList_Click", [this](int, int row) { SelectListCust(row); }));
    // Covers the arrow keys, while Click covers the mouse. Where both arrive for one row,
    // m_nLastCustRow lets only the first through.
    connect(m_spCList, &fpSpread::LeaveCell, this, [this](int, int row, int, int newRow, bool*) {
        if (newRow > 0 && newRow != row)
            Guarded("spCList_LeaveCell", [this, newRow] { SelectListCust(newRow); });
    });
    m_spCList->installEventFilter(this);
    // Columns that gave way or were widened: the summaries wrap anew, once
    // the widths have settled.
    connect(spList()->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // The flag folds a burst of resizes into one fit. When three columns change together, the
        // first signal sets it and queues the timer, the other two return here, and the summaries
        // wrap once when control is back in the event loop.
        if (std::exchange(m_fitPending, true))
            return;
        QTimer::singleShot(0, this, [this] {
            // Cleared before the fit, so that a width changed during it queues another one.
            m_fitPending = false;
            FitLedgerSummaries(spList());
        });
    });
    connect(m_btnCustEdit, &QPushButton::clicked, this, Slot("btnCustEdit_Click", [this] { btnCustEdit_Click(); }));
}

bool FrmRPT_ledgerAll::eventFilter(QObject* o, QEvent* e)
{
    // Entering the customer list sets the strip to the ledger's first row. The event is only
    // observed and still goes on to the frame's filter.
    if (o == m_spCList && e->type() == QEvent::FocusIn && spList()->MaxRows() > 0)
        Guarded("spCList_GotFocus", [this] { ShowCustInfo(1); });
    return ReportFrame::eventFilter(o, e);
}

void FrmRPT_ledgerAll::LoadOwnSettings()
{
    modMain::FillCustGroupCombo(m_cboGroup, 0, true);
    fbCust()->SetFilterVal(QStringLiteral("2"));
    m_chkTerm->setChecked(true);
    // Any stored value other than 0 is shown as order by name, the same reading as in
    // CurrentOptions.
    m_cmbOrderBy->setCurrentIndex(BooksWindow::CustomerOrder() == 0 ? 0 : 1);
    ClearCustInfo();
    m_htField->SetText(QString());
    m_nLastCustRow = -1;
    modMain::SetFormModeColor(this, BooksWindow::kColour);
}

void FrmRPT_ledgerAll::InitSheet()
{
    DesignLedger(spList());
    BooksWindow::DesignCustomerList(m_spCList);
}

// Translates the controls into the options of one query. Options without a control here, such as
// zeroView and byMonth, keep their defaults.
Books::Options FrmRPT_ledgerAll::CurrentOptions() const
{
    Books::Options o;
    o.term = m_chkTerm->isChecked();
    o.from = hmDate()->Text1();
    o.to = hmDate()->Text2();
    BooksWindow::CustomerChoice(fbCust(), o.custCode, o.custCodes);
    o.person = fbUser()->CODE().trimmed();
    // The first entry, index 0, and no selection, index -1, both mean no class filter; the group
    // box below is read the same way.
    if (cmbPCls()->ListIndex() > 0)
        o.classPath = cmbPCls()->Text2();
    if (m_cboGroup->currentIndex() > 0)
        o.group = int(modBasic::ItemData(m_cboGroup, m_cboGroup->currentIndex()));
    o.addVat = m_chkAddVat->isChecked();
    o.bothOnly = m_chkBothBOnly->isChecked();
    o.showOffset = m_chkShowOffset->isChecked();
    o.hideIdle = m_chkHideNoData->isChecked();
    o.orderBy = m_cmbOrderBy->currentIndex() == 0 ? 0 : 1;
    return o;
}

void FrmRPT_ledgerAll::btnLedgerQuery_Click()
{
    // The question comes only when there is neither a single code nor a multiple selection.
    // Declining returns before the query, so the ledger stays as it was. SelectListCust sets the
    // code first and so passes without being asked.
    if (fbCust()->CODE().trimmed().isEmpty() && fbCust()->GetMultiSelCount() < 1 &&
        modMsgBox::MsgYesNo(QStringLiteral("거래처가 선택되지 않았습니다. 검색을 계속하시겠습니까?"), {}, false) != modMsgBox::AnsYes)
        return;
    btnQuery_Click();
}

SaleRpt::Run FrmRPT_ledgerAll::FillSheet()
{
    // The rows must exist before their summaries can be fitted and the strip filled. An empty
    // ledger passes row 0, which clears the strip.
    m_result = BuildLedger(spList(), CurrentOptions(), Name());
    FitLedgerSummaries(spList());
    ShowCustInfo(spList()->MaxRows() > 0 ? spList()->ActiveRow() : 0);
    return {m_result.ok, m_result.customers};
}

QString FrmRPT_ledgerAll::PrintCentre() const
{
    return BooksWindow::PeriodCaption(m_chkTerm->isChecked(), hmDate(), fbUser());
}

// Unticked: every line from the first day.
std::optional<QString> FrmRPT_ledgerAll::PeriodStart() const { return m_chkTerm->isChecked() ? hmDate()->Text1() : QString(); }

QString FrmRPT_ledgerAll::InfoText(int field) const
{
    return field >= 0 && field < 5 ? m_info[field]->text() : QString();
}

void FrmRPT_ledgerAll::ClearCustInfo()
{
    for (QLabel* l : m_info)
        l->clear();
}

// Brings the strip in line with a ledger row. A row out of range or without a code empties it,
// after which the editor button reports that no customer is chosen.
void FrmRPT_ledgerAll::ShowCustInfo(int row)
{
    fpSpread* sp = spList();
    const QString code = row > 0 && row <= sp->MaxRows() ? sp->GetText(lCCode, row) : QString();
    // Moving between lines of one customer leaves the labels alone. The price is that changed data
    // under the same code is not picked up here, which is why SyncUpdateCust writes the labels
    // itself.
    if (!code.isEmpty() && code == m_info[4]->text())
        return;
    ClearCustInfo();
    if (row <= 0 || code.isEmpty())
        return;
    m_info[0]->setText(QLatin1Char(' ') + sp->GetText(lName, row));
    m_info[1]->setText(sp->GetText(lCeo, row));
    m_info[2]->setText(sp->GetText(lTel, row));
    m_info[3]->setText(QLatin1Char(' ') + sp->GetText(lAddr, row));
    m_info[4]->setText(code);
}

void FrmRPT_ledgerAll::SearchCustList()
{
    const QString word = m_htField->Text().trimmed();
    int remembered = 0;
    if (!BooksWindow::BeginCustomerSearch(m_spCList, word, remembered))
        return;
    // An empty word, once the clerk has agreed, becomes "%%", which matches any name.
    const QString pattern = QLatin1Char('%') + word + QLatin1Char('%');
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT code, compname, compalias FROM customer WHERE part = 2 AND hidden = 0"
                       " AND (compname LIKE ? OR compalias LIKE ?) ORDER BY compalias, compname, code"),
        {pattern, pattern});
    // No return here: FillCustomerList must still run after a failure to restore the cursor and
    // the drawing.
    if (q.Failed())
        q.Report(QStringLiteral("SearchCustList"), ErrObjKind::Form, Name());
    const int n = BooksWindow::FillCustomerList(m_spCList, q, 2);
    if (n > 0) {
        // Goes back to the row that was active before the search if the new list is long enough:
        // row 7 is kept with 10 hits, but becomes row 1 with 5. Column 2 is used because column 1
        // is hidden.
        m_spCList->SetActiveCell(2, remembered > 0 && remembered <= n ? remembered : 1);
        // A single hit is taken at once, so typing a name and pressing Enter is enough to see its
        // ledger.
        if (n == 1)
            SelectListCust(1);
    } else if (Visible()) {
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    }
}

void FrmRPT_ledgerAll::SelectListCust(int row)
{
    // Empty for the row already taken, so choosing it again runs no second query until a new
    // search resets m_nLastCustRow.
    const QString code = BooksWindow::PickCustomerRow(m_spCList, row, m_nLastCustRow);
    if (code.isEmpty())
        return;
    fbCust()->SetText(m_spCList->GetText(2, row));
    fbCust()->SetCODE(code);
    btnLedgerQuery_Click();
    // Gives the keyboard back to the list after the query, so that the next arrow key moves on to
    // the next customer.
    if (Visible())
        m_spCList->setFocus();
}

void FrmRPT_ledgerAll::btnCustEdit_Click()
{
    // The result is not needed: whether the editor opened or not, the focus returns to the ledger.
    BooksWindow::EditCustomer(this, m_info[4]->text(), btnQuery()->parentWidget());
    spList()->setFocus();
}

// A saved customer shows its new name and address at the next query; the
// strip is refreshed now from the saved row.
void FrmRPT_ledgerAll::SyncUpdateCust(QWidget*, int)
{
    // Without a customer on the strip there is nothing to refresh.
    const QString code = m_info[4]->text();
    if (code.isEmpty())
        return;
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT compalias, ceoname, telno1, addr1, addr2 FROM customer WHERE code = ?"), {code});
    // If the row cannot be read, the strip keeps its old text rather than going blank.
    if (!q.Ok() || q.RowCount() == 0)
        return;
    const SqlRow r = q.Row(0);
    // The column numbers follow the order of the SELECT above; columns 3 and 4, the two address
    // parts, share one label.
    m_info[0]->setText(QLatin1Char(' ') + r.Text(0));
    m_info[1]->setText(r.Text(1));
    m_info[2]->setText(r.Text(2));
    m_info[3]->setText(QLatin1Char(' ') + r.Text(3) + QLatin1Char(' ') + r.Text(4));
}

void FrmRPT_ledgerAll::Form_Unload(int* cancel)
{
    BooksWindow::ClearWorkTable();
    ReportFrame::Form_Unload(cancel);
}
