/*
 * Builds and wires a front-desk window in which the customer held by fbCust() drives everything: a
 * query refreshes the customer panel, the look-up log, the statement grid and the waiting-sales
 * grid, in that order. The constructor makes the widgets first and connects them last. Columns and
 * stored choices come in through the ReportFrame overrides InitSheet() and LoadOwnSettings().
 * StatementChoices() gathers the statement's options from the controls at each run, with
 * m_sFindSaleCodes as an extra limit that one run uses up. The switches write their settings only
 * while the window is visible, so loading them stores nothing back.
 */
#include "frontdesk/FrmRPT_ledger2.h"
#include "ui/grid/SSPanel.h"
#include "books/BooksWindow.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "frontdesk/FrontDeskForms.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/Twips.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "vouchers/LineEntry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace FrontDesk;

namespace {
// Sections of the stored settings. A switch has to be read back from the same section its handler
// stores to, or the choice is lost when the window is next loaded.
const QString kConfig = QStringLiteral("Config");
const QString kConfigForm = QStringLiteral("Config_Form");
constexpr long kFormColour = fpSpread::RGB(210, 204, 250);

// Describes this window to ReportFrame. It is a free function because the base constructor needs
// the result before any member of this class exists.
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_ledger2");
    s.purgedAs = QStringLiteral("[전기이월]");
    s.titleSale = QStringLiteral("매출장 약식");
    // StatementChoices() reads hmDate(), fbCust(), fbUser() and cmbPCls() without null checks, so
    // look there before taking a flag out.
    s.controls = FrameSetup::Period | FrameSetup::Cust | FrameSetup::Person | FrameSetup::PClass;
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.personLabel = QStringLiteral("담당자:");
    s.salesPersonRule = false;
    s.noticeEmpty = false;
    s.queryKeepsFocus = true;
    s.minHeight = 7755;
    s.ownWindow = true;
    return s;
}

// Settings come back as text, also for switches and numbers; callers convert with VbVal() or
// compare with "1".
QString setting(const QString& section, const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, section, key, def);
}

// Writes "1" or "0", which both ways of reading back understand: VbVal(...) != 0 and the
// comparison with "1".
void store(const QString& section, const QString& key, bool on)
{
    VbSettings::SaveSetting(modMain::AppTitle, section, key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

// The web shop's product search for a code; the host is a setting of the
// installation, and nothing opens without one.
void openShopPage(const QString& code)
{
    const QString host = setting(QStringLiteral("Config_Web"), QStringLiteral("ShopHost"), QString());
    if (host.isEmpty() || !FrontDeskForms::Current().openWebPage)
        return;
    // The code is percent-encoded so that a character such as & stays inside good_search: "A&B"
    // goes out as A%26B. The encoded bytes are plain ASCII, so fromLatin1() loses nothing.
    FrontDeskForms::Current().openWebPage(QStringLiteral("http://") + host +
                                          QStringLiteral("/index.html?var=GoodList&searchDist=codes&good_search=") +
                                          QString::fromLatin1(QUrl::toPercentEncoding(code)) + QStringLiteral("&realQuery=1"));
}

// The object name is the handle by which the member function button() finds the widget again. That
// member hides this function inside the class, which is why the calls there are written ::button.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog a push button is auto-default and may take Enter, which this window needs for
    // the search box and the entry grid.
    b->setAutoDefault(false);
    return b;
}
}

FrmRPT_ledger2::FrmRPT_ledger2(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_chkTerm = BooksWindow::TermBox(this);
    m_cboGroup = BooksWindow::GroupBox(this);
    AddExtra(m_cboGroup, QStringLiteral("그룹:"));
    m_cmbOrderBy = BooksWindow::OrderBox(this);
    AddExtra(m_cmbOrderBy);
    // The options are stored and acted on here, so the checks store nothing themselves.
    m_chkHideNoData = AddCheck("chkHideNoData", QStringLiteral("무거래업체 숨김"), kConfigForm, QString(), false, false);
    m_chkShowOffset = AddCheck("chkShowOffset", QStringLiteral("상계처리 보기"), kConfig, QString(), false, false);
    m_chkBothBOnly = AddCheck("chkBothBOnly", QStringLiteral("양거래 업체만"), kConfig, QString(), false, false);
    m_chkAddVat = AddCheck("chkAddVat", QStringLiteral("부가세포함(&V)"), kConfig, QString(), true, false);
    // Not shown to the user, but its state still reaches the statement through addVat;
    // LoadOwnSettings() ticks it when nothing is stored.
    m_chkAddVat->hide();
    m_btnRepair = ::button(this, "btnRepair", QStringLiteral("잔액맞춤"));
    AddExtra(m_btnRepair);
    // buildPanes() puts m_fraMain into the window's layout, so the panel has to exist first.
    buildPanel();
    buildPanes();
    // Comes last because it connects widgets made by the calls above; Qt makes no connection from
    // a null sender.
    connectOwn();
}

// Searches all children by object name and gives null for a name that no button carries.
QPushButton* FrmRPT_ledger2::button(const char* name) const { return findChild<QPushButton*>(QString::fromLatin1(name)); }

// The cells are made by index and then placed by meaning. The index, not the position, identifies
// a cell for pnlInfo() and CopyCell(), so moving one on the grid must not renumber it.
void FrmRPT_ledger2::buildPanel()
{
    m_fraMain = new QFrame(this);
    m_fraMain->setObjectName(QStringLiteral("fraMain"));
    m_fraMain->setFrameShape(QFrame::StyledPanel);
    m_fraMain->setToolTip(QStringLiteral(" 거래처 / 배송처 정보 "));
    auto* g = new QGridLayout(m_fraMain);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    // The count has to match the size of m_pnlInfo and the loop in eventFilter() that looks for
    // the clicked cell.
    for (int i = 0; i < 22; ++i) {
        // A panel widens with its caption (a fixed minimum cut a telephone
        // number beside a long name); an empty one still shows as a box.
        auto* p = new SSPanel(QString(), m_fraMain);
        p->SetBevelOuter(SSPanel::BevelInset);
        p->SetLeastWidth(60);
        m_pnlInfo[i] = p;
        m_pnlInfo[i]->setObjectName(QStringLiteral("pnlInfo_%1").arg(i));
        // The filter turns a mouse release on the cell into CopyCell() with its index.
        m_pnlInfo[i]->installEventFilter(this);
    }
    m_btnCustEdit = ::button(m_fraMain, "btnCustEdit", QStringLiteral("&E"));
    m_btnCustEdit->setMaximumWidth(28);
    m_txtBigo = new QPlainTextEdit(m_fraMain);
    m_txtBigo->setObjectName(QStringLiteral("txtBigo"));
    m_txtBigo->setMaximumHeight(60);
    // Focus events drive the memo: the text is remembered on entry and SaveMemo() is called on
    // leaving.
    m_txtBigo->installEventFilter(this);
    m_htAccount = new HCText(m_fraMain);
    m_htAccount->setObjectName(QStringLiteral("htField_6"));
    // The filter goes on the inner box, because eventFilter() compares the sender with txtBox(),
    // not with the HCText around it.
    m_htAccount->txtBox()->installEventFilter(this);
    auto label = [this](const QString& t) { return new QLabel(t, m_fraMain); };
    // Left half: the customer; right half: memo and numbers.
    g->addWidget(m_btnCustEdit, 0, 0);
    g->addWidget(label(QStringLiteral("약칭:")), 0, 1);
    g->addWidget(m_pnlInfo[0], 0, 2);
    g->addWidget(m_pnlInfo[17], 0, 3);
    g->addWidget(label(QStringLiteral("잔액:")), 1, 1);
    g->addWidget(m_pnlInfo[8], 1, 2);
    g->addWidget(label(QStringLiteral("메일:")), 1, 3);
    g->addWidget(m_pnlInfo[16], 1, 4);
    g->addWidget(label(QStringLiteral("대표/담당:")), 2, 1);
    g->addWidget(m_pnlInfo[1], 2, 2);
    g->addWidget(m_pnlInfo[15], 2, 3);
    g->addWidget(label(QStringLiteral("최종거래일:")), 3, 1);
    g->addWidget(m_pnlInfo[12], 3, 2);
    g->addWidget(label(QStringLiteral("계좌:")), 3, 3);
    g->addWidget(m_htAccount, 3, 4);
    g->addWidget(label(QStringLiteral("유형/사업자:")), 4, 1);
    g->addWidget(m_pnlInfo[13], 4, 2);
    g->addWidget(m_pnlInfo[11], 4, 3);
    g->addWidget(label(QStringLiteral("지역/그룹:")), 5, 1);
    g->addWidget(m_pnlInfo[14], 5, 2);
    g->addWidget(label(QStringLiteral("메모:")), 0, 5);
    // Spans rows 0 to 2 and columns 6 to 10, the same five columns the telephone cells take below
    // it.
    g->addWidget(m_txtBigo, 0, 6, 3, 5);
    g->addWidget(label(QStringLiteral("전화:")), 3, 5);
    // Each pass fills one column in two rows: k = 0 puts cell 2 in row 3 and cell 5 in row 4, both
    // in column 6; k = 3 puts cells 18 and 20 in column 9.
    const int tel1[5] = {2, 3, 4, 18, 19}, tel2[5] = {5, 6, 7, 20, 21};
    for (int k = 0; k < 5; ++k) {
        g->addWidget(m_pnlInfo[tel1[k]], 3, 6 + k);
        g->addWidget(m_pnlInfo[tel2[k]], 4, 6 + k);
    }
    g->addWidget(label(QStringLiteral("주소:")), 5, 3);
    g->addWidget(m_pnlInfo[9], 5, 4, 1, 3);
    g->addWidget(label(QStringLiteral("배송처:")), 5, 7);
    g->addWidget(m_pnlInfo[10], 5, 8, 1, 3);
}

// Makes the new panes, then rearranges the layout the frame already has, moving the frame's own
// statement grid into a pane of this window.
void FrmRPT_ledger2::buildPanes()
{
    // The bottom bar: call list and the window's switches.
    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* bl = new QHBoxLayout(bottom);
    bl->setContentsMargins(2, 0, 2, 0);
    m_cmbCIDList = new QComboBox(bottom);
    m_cmbCIDList->setObjectName(QStringLiteral("cmbCIDList"));
    m_cmbCIDList->setMinimumWidth(360);
    // Hidden at first; the chkLinkCID switch shows and hides the list.
    m_cmbCIDList->hide();
    m_chkTopMost = new QCheckBox(QStringLiteral("항상위"), bottom);
    m_chkTopMost->setObjectName(QStringLiteral("chkTopMost"));
    m_chkLinkCID = new QCheckBox(QStringLiteral("CID연동"), bottom);
    m_chkLinkCID->setObjectName(QStringLiteral("chkLinkCID"));
    m_chkCustHidden = new QCheckBox(QStringLiteral("거래처목록 숨김"), bottom);
    m_chkCustHidden->setObjectName(QStringLiteral("chkCustHidden"));
    bl->addWidget(m_cmbCIDList, 1);
    bl->addStretch();
    bl->addWidget(m_chkTopMost);
    bl->addWidget(m_chkLinkCID);
    bl->addWidget(m_chkCustHidden);

    // The customer-list pane.
    m_pnlTop1 = new QWidget(this);
    m_pnlTop1->setObjectName(QStringLiteral("pnlTop1"));
    m_pnlTop1->setFixedWidth(int(Twips::ToPixelsX(2985)));
    auto* side = new QVBoxLayout(m_pnlTop1);
    side->setContentsMargins(0, 0, 0, 0);
    auto* search = new QHBoxLayout;
    m_htSearch = new HCText(m_pnlTop1);
    m_htSearch->setObjectName(QStringLiteral("htField_0"));
    m_btnQueryCust = ::button(m_pnlTop1, "btnQueryCust", QStringLiteral("거래처검색"));
    search->addWidget(m_htSearch, 1);
    search->addWidget(m_btnQueryCust);
    side->addLayout(search);
    m_spCList = new fpSpread(m_pnlTop1);
    m_spCList->setObjectName(QStringLiteral("spCList"));
    side->addWidget(m_spCList, 1);
    m_spListLog = new fpSpread(m_pnlTop1);
    m_spListLog->setObjectName(QStringLiteral("spListLog"));
    m_spListLog->setFixedHeight(150);
    side->addWidget(m_spListLog);

    // The statement pane over the waiting-sales pane.
    auto* pnlList = new QWidget(this);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    auto* ll = new QVBoxLayout(pnlList);
    ll->setContentsMargins(0, 0, 0, 0);
    auto* pnlRList = new QWidget(this);
    pnlRList->setObjectName(QStringLiteral("pnlRList"));
    auto* rl = new QVBoxLayout(pnlRList);
    rl->setContentsMargins(0, 0, 0, 0);
    auto* rb = new QHBoxLayout;
    m_btnRecDel = ::button(pnlRList, "btnRecDel", QStringLiteral("삭제 F4"));
    m_btnDealList = ::button(pnlRList, "btnDealList", QStringLiteral("거래명세서 임의발행"));
    m_btnPay = ::button(pnlRList, "btnPay", QStringLiteral("선입금 F6"));
    m_btnQueryNo = ::button(pnlRList, "btnQueryNo", QStringLiteral("체결번호검색"));
    m_btnInvoice = ::button(pnlRList, "btnInvoice", QStringLiteral("배송추적"));
    for (QPushButton* b : {m_btnRecDel, m_btnDealList, m_btnPay, m_btnQueryNo, m_btnInvoice})
        rb->addWidget(b);
    rb->addStretch();
    rl->addLayout(rb);
    m_spRList = new fpSpread(pnlRList);
    m_spRList->setObjectName(QStringLiteral("spRList"));
    m_spSum = new fpSpread(pnlRList);
    m_spSum->setObjectName(QStringLiteral("spSum"));
    // 375 twips at 15 to the pixel give 25 pixels.
    m_spSum->setFixedHeight(375 / 15);  // one total row
    rl->addWidget(m_spRList, 1);
    rl->addWidget(m_spSum);

    // The panes are placed only if the frame's top layout is a QVBoxLayout; with another kind the
    // cast gives null and the whole block is skipped.
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) {
        BooksWindow::TermInPlaceOfCaption(this, root, m_chkTerm);
        // A widget belongs to one layout at a time, so the grid leaves the root before it joins
        // ll, which also makes pnlList its parent.
        root->removeWidget(spList());
        ll->addWidget(spList());
        // The order of these additions is the order on screen: this bar, then the customer panel,
        // then the body, the one of the three that takes the spare height.
        root->addWidget(bottom);
        root->addWidget(m_fraMain);
        auto* body = new QHBoxLayout;
        body->addWidget(m_pnlTop1);
        auto* right = new QVBoxLayout;
        // Equal stretch factors let the statement and the waiting sales share the height evenly.
        right->addWidget(pnlList, 1);
        right->addWidget(pnlRList, 1);
        body->addLayout(right, 1);
        root->addLayout(body, 1);
    }
}

void FrmRPT_ledger2::connectOwn()
{
    // The query runs the panel, the look-up log, the statement and the waiting sales.
    disconnect(btnQuery(), nullptr, this, nullptr);
    // Whatever connected this button to the window before has been dropped, so a click runs this
    // handler alone.
    connect(btnQuery(), &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(fbCust(), &ucFindBox::AfterFind, this, [this](bool& ok) {
        // Copied out of the reference, so the inner lambda holds a value of its own and not the
        // signal's argument.
        const bool found = ok;
        Guarded("fbCust_AfterFind", [this, found] { fbCust_AfterFind(found); });
    });
    auto queryIfShown = [this] {
        if (Visible())
            btnQuery_Click();
    };
    connect(m_chkHideNoData, &QCheckBox::clicked, this, [this] {
        if (!Visible())
            return;
        store(kConfigForm, QStringLiteral("원장_무거래숨김"), m_chkHideNoData->isChecked());
        // The rows on show were made under the old choice, so they are emptied here and come back
        // with the next query.
        spList()->SetMaxRows(0);
    });
    // Each switch with the key it is stored under; LoadOwnSettings() reads the same keys, so a
    // changed key has to change in both places.
    const std::pair<QCheckBox*, const char*> queried[] = {{m_chkAddVat, "매입매출상세_부가세"},
                                                          {m_chkBothBOnly, "매입매출상세_동시거래처만"},
                                                          {m_chkShowOffset, "매입매출상세_상계보기"}};
    // The handler runs long after the loop, so it keeps copies of box and key; written as box =
    // box because C++17 does not let a lambda capture a structured binding by its plain name.
    for (const auto& [box, key] : queried)
        connect(box, &QCheckBox::clicked, this, Slot("chk_Click", [this, box = box, key = key, queryIfShown] {
                    if (!Visible())
                        return;
                    store(kConfig, QString::fromUtf8(key), box->isChecked());
                    queryIfShown();
                }));
    // activated comes from the user's choice alone, so setCurrentIndex() in LoadOwnSettings()
    // starts no query here.
    connect(m_cmbOrderBy, qOverload<int>(&QComboBox::activated), this, Slot("cmbOrderBy_Click", [this, queryIfShown](int i) {
                if (!Visible())
                    return;
                VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("정렬기준"), QStringLiteral("거래처"), QString::number(i));
                queryIfShown();
            }));
    connect(m_cboGroup, qOverload<int>(&QComboBox::activated), this, [this] {
        if (Visible())
            spList()->SetMaxRows(0);
    });
    // Unlike clicked, toggled also fires when setChecked() changes the box, so the pane follows a
    // choice that is being loaded; only the storing waits for the window to be visible.
    connect(m_chkCustHidden, &QCheckBox::toggled, this, [this](bool on) {
        m_pnlTop1->setVisible(!on);
        if (Visible())
            store(kConfigForm, QStringLiteral("약식_거래처목록숨김"), on);
    });
    connect(m_chkLinkCID, &QCheckBox::toggled, this, [this](bool on) {
        m_cmbCIDList->setVisible(on);
        if (Visible())
            store(kConfigForm, QStringLiteral("매출장_CID연동"), on);
    });
    connect(m_chkTopMost, &QCheckBox::toggled, this, [this](bool on) {
        modFrmCtrl::SetTopMost(this, !on);
        if (Visible())
            store(kConfig, QStringLiteral("매출장약식_항상위"), on);
    });
    // This signal also fires when code changes the current entry, for example when the first call
    // is added to an empty list and Qt makes it current.
    connect(m_cmbCIDList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            Slot("cmbCIDList_Click", [this] { cmbCIDList_Click(); }));

    // The statement grid.
    connect(spList(), &fpSpread::LeaveCell, this, [this](int, int row, int, int newRow, bool*) {
        // A move within the same row, or to a row number of 0 or less, leaves the customer panel
        // alone.
        if (newRow > 0 && newRow != row)
            Guarded("spList_LeaveCell", [this, newRow] { SyncCustPanel(newRow); });
    });
    // Removes the double-click handling connected to this window before, so that one double click
    // does not set off two actions.
    disconnect(spList(), &fpSpread::DblClick, this, nullptr);
    connect(spList(), &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int col, int row) {
                if (row < 1)
                    return;
                // The two code columns lead to the web shop, and an empty code there does nothing;
                // a double click in another column goes on to btnInvoice_Click().
                if (col == FrontDesk::stSetCode || col == FrontDesk::stCode2) {
                    const QString code = spList()->GetText(col, row).trimmed();
                    if (code.isEmpty())
                        return;
                    openShopPage(code);
                    return;
                }
                btnInvoice_Click();
            }));

    // The customer side.
    connect(m_btnQueryCust, &QPushButton::clicked, this, Slot("btnQueryCust_Click", [this] {
                // Row numbers of the old list mean nothing in the new one, so the remembered row
                // goes back to -1, no row.
                m_nLastCustRow = -1;
                SearchCust();
            }));
    connect(m_htSearch, &HCText::KeyDown, this, [this](short& key, short&) {
        if (key != 13)
            return;
        // The key arrives by reference; it is zeroed before the search so that the sender sees
        // Enter as used up.
        key = 0;
        Guarded("htField_KeyDown", [this] {
            m_nLastCustRow = -1;
            SearchCust();
        });
    });
    connect(m_spCList, &fpSpread::LeaveCell, this, [this](int, int row, int, int newRow, bool*) {
        if (newRow > 0 && newRow != row)
            Guarded("spCList_LeaveCell", [this, newRow] { SelectCustRow(newRow); });
    });
    // Covers a click on the row that is already active, which the LeaveCell handler above passes
    // over.
    connect(m_spCList, &fpSpread::Click, this, Slot("spCList_Click", [this](int, int row) { SelectCustRow(row); }));
    connect(m_btnCustEdit, &QPushButton::clicked, this, Slot("btnCustEdit_Click", [this] { btnCustEdit_Click(); }));
    connect(m_btnPay, &QPushButton::clicked, this, Slot("btnPay_Click", [this] { btnPay_Click(); }));
    connect(m_btnDealList, &QPushButton::clicked, this, Slot("btnDealList_Click", [this] { btnDealList_Click(); }));
    connect(m_btnInvoice, &QPushButton::clicked, this, Slot("btnInvoice_Click", [this] { btnInvoice_Click(); }));
    connect(m_btnRepair, &QPushButton::clicked, this, Slot("btnRepair_Click", [this] { btnRepair_Click(); }));
    connect(m_btnQueryNo, &QPushButton::clicked, this, Slot("btnQueryNo_Click", [this] { btnQueryNo_Click(); }));
    // Lets eventFilter() notice when the name box is left without a customer, which empties the
    // waiting sales.
    fbCust()->txtName()->installEventFilter(this);
    // Enter in the box that holds its customer goes where taking the
    // customer goes: the entry row's product.
    LineEntry::EnterWhenFound(fbCust(), Slot("fbCust_KeyPress", [this] { LineEntry::KeysToEntryRow(m_spRList, RList::PName); }));

    // The waiting sales.
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
    connect(m_spRList, &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        Guarded("spRList_EditMode", [&] { spRList_EditMode(c, r, mode, changed); });
    });
    connect(m_spRList, &fpSpread::BlockSelected, this, [this](int c, int r, int c2, int r2) {
        Guarded("spRList_BlockSelected", [&] { spRList_BlockSelected(c, r, c2, r2); });
    });
    connect(m_spRList, &fpSpread::KeyDown, this, [this](int* key, int shift) {
        // Enter (13) is only remembered here, and the LeaveCell handler below turns it into a
        // move. Down (40) makes the Date column of the same row active.
        if (*key == 13)
            m_enter = true;
        else if (*key == 40)
            m_spRList->SetActiveCell(RList::Date, m_spRList->ActiveRow());
        else
            modSpread60::SpreadKeyDown(m_spRList, *key, shift);
    });
    connect(m_spRList, &fpSpread::LeaveCell, this, [this](int col, int row, int, int newRow, bool* cancel) {
        // Without a remembered Enter, or when the row changes, the grid's own move stands.
        if (!m_enter || newRow != row)
            return;
        // Cleared before the cursor is moved, so that a LeaveCell raised by that move is not
        // steered again.
        m_enter = false;
        // The cursor is steered within the move, never after it: keys the
        // clerk typed ahead meanwhile would land in the cell Enter left.
        // After the courier the line's keys end: what is typed next is the
        // next line's product (the cells after it are the clerk's choice).
        if (col == RList::Deliver) {
            *cancel = true;
            LineEntry::KeysToEntryRow(m_spRList, RList::PName);
            return;
        }
        // Enter leads from PName to Qnt, from Price to DC and from DC to Deliver. From other
        // columns, Qnt among them, the result is 0 and the grid moves as it would by itself.
        const int to = col == RList::PName ? RList::Qnt : col == RList::Price ? RList::DC : col == RList::DC ? RList::Deliver : 0;
        if (to == 0)
            return;
        *cancel = true;
        m_spRList->SetActiveCell(to, row);
    });
    connect(m_spRList, &fpSpread::ButtonClicked, this, [this](int col, int row, int) {
        // The mark is read back from the cell, not taken from the signal, and clicks in the
        // heading row are left out.
        if (col == RList::Mark && row > 0)
            markRow(row, rcell(RList::Mark, row) == QLatin1String("1"));
    });
    connect(m_spRList, &fpSpread::Click, this, Slot("spRList_Click", [this](int col, int row) {
                if (row < 1 || (col != RList::SetCode && col != RList::Code2))
                    return;
                const QString code = rcell(col, row).trimmed();
                if (code.isEmpty() ||
                    modMsgBox::MsgYesNo(QStringLiteral("해당관리코드 상품을 웹에서 확인하시겠습니까?")) != modMsgBox::AnsYes)
                    return;
                openShopPage(code);
            }));
    connect(m_spRList, &fpSpread::BeforeUserSort, this, [this](int, bool*) {
        // The last row is the blank entry row. It comes off before a sort, so that it is not
        // sorted in among the sales, and AddRListRow(-1) puts it back afterwards; the two handlers
        // only work as a pair.
        if (m_spRList->MaxRows() > 0)
            m_spRList->SetMaxRows(m_spRList->MaxRows() - 1);
    });
    connect(m_spRList, &fpSpread::AfterUserSort, this, [this](int) { AddRListRow(-1); });
    connect(m_spRList, &fpSpread::ColWidthChange, this, [this](int c1, int c2) {
        modSpread60::TotalSpreadDesign(m_spSum, m_spRList, RList::PName);
        // A drag can change several columns at once, so each one from c1 to c2 is saved. The copy
        // keeps the loop counter untouched should the call alter its argument.
        for (int c = c1; c <= c2; ++c) {
            int col = c;
            modFormIni::SaveColWidthIni(this, m_spRList, col, QString(), -1);
        }
    });
    connect(m_spRList, &fpSpread::RightClick, this, [this](int type, int, int, int, int) {
        if (type == 2 || type == 0)
            modSpread60::ShowSpreadMenu(this, m_spRList, false, QString(), false, true);
    });
}

// ---------------------------------------------------------------- loading

void FrmRPT_ledger2::Form_Load()
{
    ReportFrame::Form_Load();
    // The box starts unticked, so a stored "1" raises toggled and applies the setting, while "0"
    // changes nothing and raises no signal.
    m_chkTopMost->setChecked(setting(kConfig, QStringLiteral("매출장약식_항상위"), QStringLiteral("0")) == QLatin1String("1"));
    modMain::SetFormModeColor(this, kFormColour);
    m_nLastCustRow = -1;
}

void FrmRPT_ledger2::LoadOwnSettings()
{
    modMain::FillCustGroupCombo(m_cboGroup, 0, true);
    // The whole window serves one customer at a time: panel, log and waiting sales have room for
    // one code.
    fbCust()->SetUseMultiSelect(false);
    fbCust()->SetFilterVal(QStringLiteral("2"));
    // The period limit is not a stored choice; loading ticks it, so PeriodStart() begins with the
    // first date box.
    m_chkTerm->setChecked(true);
    m_chkHideNoData->setChecked(VbVal(setting(kConfigForm, QStringLiteral("원장_무거래숨김"), QStringLiteral("0"))) != 0);
    m_chkCustHidden->setChecked(setting(kConfigForm, QStringLiteral("약식_거래처목록숨김"), QStringLiteral("0")) == QLatin1String("1"));
    // Set directly as well, because toggled stays silent when the stored value equals the state
    // the box already has.
    m_pnlTop1->setVisible(!m_chkCustHidden->isChecked());
    m_chkAddVat->setChecked(VbVal(setting(kConfig, QStringLiteral("매입매출상세_부가세"), QStringLiteral("1"))) != 0);
    m_chkBothBOnly->setChecked(VbVal(setting(kConfig, QStringLiteral("매입매출상세_동시거래처만"), QStringLiteral("0"))) != 0);
    m_chkShowOffset->setChecked(VbVal(setting(kConfig, QStringLiteral("매입매출상세_상계보기"), QStringLiteral("0"))) != 0);
    // Anything but 0 gives entry 1: "0" gives 0, a missing setting gives 1, and a stray "7" also
    // gives 1, so the index stays within the two orders that StatementChoices() knows.
    m_cmbOrderBy->setCurrentIndex(int(VbVal(setting(QStringLiteral("정렬기준"), QStringLiteral("거래처"), QStringLiteral("1")))) == 0 ? 0 : 1);
    ClearCustInfo();
    m_htSearch->SetText(QString());
    m_chkLinkCID->setChecked(VbVal(setting(kConfigForm, QStringLiteral("매출장_CID연동"), QStringLiteral("0"))) != 0);
    m_cmbCIDList->setVisible(m_chkLinkCID->isChecked());
}

// Both menu entries give the same window: the lookup offers customers of every kind.
void FrmRPT_ledger2::ModeChanged() { fbCust()->SetFilterVal(QStringLiteral("2")); }

void FrmRPT_ledger2::InitSheet()
{
    DesignStatement(spList());
    BooksWindow::DesignCustomerList(m_spCList);
    modSpread60::CommonSpreadDesign(m_spListLog, true, true, true, true, true);
    m_spListLog->SetMaxCols(3);
    m_spListLog->setToolTip(QStringLiteral("거래처검색기록"));
    // Row 0 is the heading row, so these texts stay when SetMaxRows(0) empties the log.
    m_spListLog->SetText(1, 0, QStringLiteral("일자"));
    m_spListLog->SetText(2, 0, QStringLiteral("검색자"));
    m_spListLog->SetText(3, 0, QStringLiteral("구분"));
    m_spListLog->SetColWidth(1, 6);
    m_spListLog->SetColWidth(2, 8);
    m_spListLog->SetColWidth(3, 5);
    m_spListLog->SetMaxRows(0);
    designRList();
}

void FrmRPT_ledger2::Form_Unload(int* cancel)
{
    // The window can close while the cursor is still in the memo, before a loss of focus has saved
    // it. The text is therefore compared with the one remembered on entry; without a customer
    // there is no record to save it to.
    if (!fbCust()->CODE().isEmpty() && m_txtBigo->toPlainText().trimmed() != m_sMemo)
        SaveMemo();
    ReportFrame::Form_Unload(cancel);
}

// F4 and F6 count only without Shift, Ctrl or Alt; all other keys go to the frame.
void FrmRPT_ledger2::Form_KeyDown(int* key, int shift)
{
    if (shift == 0) {
        if (*key == 115) {  // F4
            *key = 0;
            // Goes through click(), so a disabled button stays without effect for the key as well.
            m_btnRecDel->click();
            return;
        }
        if (*key == 117) {  // F6
            *key = 0;
            m_btnPay->click();
            return;
        }
    }
    ReportFrame::Form_KeyDown(key, shift);
}

bool FrmRPT_ledger2::eventFilter(QObject* o, QEvent* e)
{
    // The text at entry is kept as the measure of whether the clerk changed anything;
    // Form_Unload() compares the memo with it.
    if (e->type() == QEvent::FocusIn) {
        if (o == m_txtBigo)
            m_sMemo = m_txtBigo->toPlainText().trimmed();
        else if (o == m_htAccount->txtBox())
            m_sAccount = m_htAccount->Text();
    } else if (e->type() == QEvent::FocusOut) {
        // Leaving the box is what saves the memo or the account. Leaving the name box without a
        // customer empties the waiting sales, as they belong to the customer.
        if (o == m_txtBigo)
            Guarded("txtBigo_LostFocus", [this] { SaveMemo(); });
        else if (o == m_htAccount->txtBox())
            Guarded("htField_LostFocus", [this] { SaveAccount(); });
        else if (o == fbCust()->txtName() && fbCust()->CODE().isEmpty())
            m_spRList->SetMaxRows(0);
    } else if (e->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 22; ++i)
            if (o == m_pnlInfo[i]) {
                Guarded("pnlInfo_Click", [this, i] { CopyCell(i); });
                break;
            }
    }
    // Nothing is swallowed here: every event still goes to the frame's filter, and so on to its
    // widget if the frame lets it pass.
    return ReportFrame::eventFilter(o, e);
}

// -------------------------------------------------------------- statement

StatementOptions FrmRPT_ledger2::StatementChoices() const
{
    StatementOptions o;
    o.custCode = fbCust()->CODE().trimmed();
    o.person = fbUser()->CODE().trimmed();
    o.term = m_chkTerm->isChecked();
    o.from = hmDate()->Text1();
    o.to = hmDate()->Text2();
    // Entry 0 sets no limit and -1 means no entry is chosen; in both cases classPath keeps its
    // initial value.
    if (cmbPCls()->ListIndex() > 0)
        o.classPath = cmbPCls()->Text2();
    o.addVat = m_chkAddVat->isChecked();
    o.showOffset = m_chkShowOffset->isChecked();
    o.hideIdle = m_chkHideNoData->isChecked();
    // A missing choice (-1) counts as order 1, the same default LoadOwnSettings() uses.
    o.orderBy = m_cmbOrderBy->currentIndex() == 0 ? 0 : 1;
    o.saleCodes = m_sFindSaleCodes;
    return o;
}

SaleRpt::Run FrmRPT_ledger2::FillSheet()
{
    const StatementOptions o = StatementChoices();
    // Without a customer nothing is rebuilt: the grid keeps its rows, and the run reports success
    // with their number.
    if (o.custCode.isEmpty())
        return {true, spList()->MaxRows()};
    // Cleared only after o has its copy. The limit to the sales of one searched number thus holds
    // for a single statement, and the next plain query is free of it.
    m_sFindSaleCodes.clear();
    m_stmt = BuildStatement(spList(), o, Name());
    // Catches a customer who changed without the panel following; when the codes already agree the
    // call returns at once.
    SyncCustPanel(spList()->ActiveRow());
    return {m_stmt.ok, m_stmt.rows};
}

void FrmRPT_ledger2::btnQuery_Click()
{
    // The question comes up only when there is neither a single customer nor a multiple selection;
    // any answer but Yes leaves all parts of the window as they are.
    if (fbCust()->CODE().isEmpty() && fbCust()->GetMultiSelCount() == 0 &&
        modMsgBox::MsgYesNo(QStringLiteral("거래처가 선택되지 않았습니다. 검색을 계속하시겠습니까?")) != modMsgBox::AnsYes)
        return;
    DispCustInfo(fbCust()->CODE());
    DispQueryLog(fbCust()->CODE());
    Refresh_Sheet();
    Refresh_RList();
}

// Brings the panel and the log to the customer in the lookup box, which holds for the whole
// statement; the row serves only as a test. With row 0 the panel is cleared and not filled again.
void FrmRPT_ledger2::SyncCustPanel(int nRow)
{
    const QString code = fbCust()->CODE();
    if (code.isEmpty() || code == m_sCustCode)
        return;
    // Cleared before the new customer is shown, so that no field of the former one is left
    // standing.
    ClearCustInfo();
    if (nRow != 0) {
        DispCustInfo(code);
        DispQueryLog(code);
    }
}

void FrmRPT_ledger2::btnQueryNo_Click()
{
    const QString no = modInputBox::InputBox(QStringLiteral("검색을 원하시는 체결번호를 입력하세요")).trimmed();
    if (no.isEmpty())
        return;
    // The result is a list in SQL quoting, such as 'A1','B''2'. If no handler is installed the
    // list is empty, and the user gets the same message as for a number without sales.
    const QString quoted = FrontDeskForms::Current().saleCodesByInvoice ? FrontDeskForms::Current().saleCodesByInvoice(no) : QString();
    QStringList codes;
    for (QString c : quoted.split(u',', Qt::SkipEmptyParts)) {
        c = c.trimmed();
        // Takes off the outer quotes and halves the doubled ones, so 'B''2' becomes B'2; an item
        // without quotes is kept as it is.
        if (c.size() >= 2 && c.startsWith(u'\'') && c.endsWith(u'\''))
            c = c.mid(1, c.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        if (!c.isEmpty())
            codes << c;
    }
    if (codes.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("해당 체결번호로 검색된 매출이 없습니다."));
        return;
    }
    // The first sale decides the customer for the whole list. The code is bound to the
    // placeholder, so it has to be the bare text made above; with its quotes it would match no
    // row.
    const QString ccode = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT ccode FROM sale WHERE code = ?"), {codes.first()});
    if (ccode.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("해당 체결번호로 검색된 매출이 없습니다."));
        return;
    }
    // The log code belongs to the customer shown until now, so it is dropped when the sale leads
    // to another one.
    if (ccode != m_sCustCode)
        m_nQueryLogCode = 0;
    fbCust()->FindName(ccode);
    // Set after FindName(), since the lookup may report its find and start a statement of its own,
    // which would use up the codes before the refresh below.
    m_sFindSaleCodes = codes;
    DispCustInfo(ccode);
    DispQueryLog(ccode);
    Refresh_Sheet();
    Refresh_RList();
}

QString FrmRPT_ledger2::PrintCentre() const
{
    return BooksWindow::PeriodCaption(m_chkTerm->isChecked(), hmDate(), fbUser());
}

// Unticked: every line from the first day.
std::optional<QString> FrmRPT_ledger2::PeriodStart() const { return m_chkTerm->isChecked() ? hmDate()->Text1() : QString(); }
