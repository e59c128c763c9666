/*
 * Builds and runs the window shared by the sales reports: filter controls picked by the setup, a
 * grid, and the query, print and Excel buttons. The constructor makes the controls and connects
 * them; Form_Load fills the lists and restores stored choices, and InitForm then settles buying or
 * selling mode. A query goes from btnQuery_Click through Refresh_Sheet to FillSheet, where the
 * report's description and CurrentFilter are handed to SaleRpt::Query. The outcome is kept in
 * m_run and decides whether the grid is refitted or a notice is shown. Choices that start a query
 * by themselves first check that the window is visible, so loading does not set off statements.
 */
#include "salesrpt/ReportFrame.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_sel.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/PurgeNote.h"
#include "ui/grid/Twips.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"

#include <algorithm>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kConfig = QStringLiteral("Config");
const QString kConfigForm = QStringLiteral("Config_Form");
// Value of the "Tag" property on the returns box that keeps a change of its index from starting a
// query.
const QString kSkip = QStringLiteral("SKIP_EVENT");

// A box with fixed items, owned by its parent. Callers read the choice by index, so the order of
// the items carries meaning and cannot be changed on its own.
QComboBox* plainCombo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    return c;
}
}

// The base class is initialised before m_setup, so form and ownWindow are read from the parameter
// before it is moved from. After that only m_setup may be used.
ReportFrame::ReportFrame(FrameSetup setup, QWidget* parent)
    : TaskForm(setup.form, setup.ownWindow ? Kind::Dialog : Kind::Task, parent), m_setup(std::move(setup))
{
    // Replaces the dialog flags, so that the window gets the frame of an ordinary top-level
    // window.
    if (m_setup.ownWindow)
        setWindowFlags(Qt::Window);
    build();
    connectEvents();
    // Names and remarks give way to the figure the report is for.
    SetGridsGiveWay();
}

// Creates every control whether or not the report uses it. The other methods can then touch any of
// them without a null check, and has() alone decides what is shown and what counts in the filter.
void ReportFrame::build()
{
    SetCaption(m_setup.titleSale);
    m_hmDate = new HCTerm(this);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    m_hmDate->setMinimumSize(230, 24);
    m_hcmbBPlace = new HCCombo(this);
    m_hcmbBPlace->setObjectName(QStringLiteral("hcmbBPlace"));
    m_hcmbSHouse = new HCCombo(this);
    m_hcmbSHouse->setObjectName(QStringLiteral("hcmbSHouse"));
    m_cmbPCls = new HCCombo(this);
    m_cmbPCls->setObjectName(QStringLiteral("cmbPCls"));
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    // Several customers may be ticked at once; CurrentFilter reads them when no single code is
    // set.
    m_fbCust->SetUseMultiSelect(true);
    m_fbConst = new ucFindBox(this);
    m_fbConst->setObjectName(QStringLiteral("fbConst"));
    m_fbConst->SetFindType(6);
    m_fbUser = new ucFindBox(this);
    m_fbUser->setObjectName(QStringLiteral("fbUser"));
    m_fbUser->SetFindType(2);
    m_fbProd = new ucFindBox(this);
    m_fbProd->setObjectName(QStringLiteral("fbProd"));
    m_fbProd->SetFindType(1);
    m_cboChType = plainCombo(this, "cboChType", {QStringLiteral("담당:"), QStringLiteral("실적:")});
    m_cmbLoadPlace = new QComboBox(this);
    m_cmbLoadPlace->setObjectName(QStringLiteral("cmbLoadPlace"));
    m_cmbLoadPlace->setEditable(true);
    m_htBigo = new HCText(this);
    m_htBigo->setObjectName(QStringLiteral("htBigo"));
    m_cmbRecvPrn = plainCombo(this, "cmbRecvPrn", {QStringLiteral("[계산서]"), QStringLiteral("미발행분"), QStringLiteral("발행분")});
    m_cmbProdVat = plainCombo(this, "cmbProdVat", {QStringLiteral("[과/면세품]"), QStringLiteral("면세품만"), QStringLiteral("과세품만")});
    m_cmbBanpum = plainCombo(this, "cmbBanpum", {QStringLiteral("반품포함"), QStringLiteral("반품제외"), QStringLiteral("반품만")});
    m_cmbSumType = plainCombo(this, "cmbSumType", m_setup.sumTypes);
    m_btnQuery = new QPushButton(QStringLiteral("조회 F5"), this);
    m_btnQuery->setObjectName(QStringLiteral("btnQuery"));
    m_btnPrint = new QPushButton(QStringLiteral("인쇄 F7"), this);
    m_btnPrint->setObjectName(QStringLiteral("btnPrint"));
    m_btnExcel = new QPushButton(QStringLiteral("엑셀 F8"), this);
    m_btnExcel->setObjectName(QStringLiteral("btnExcel"));
    m_btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // In a dialog, Enter pressed in a field would otherwise set off an auto-default button.
    for (QPushButton* b : {m_btnQuery, m_btnPrint, m_btnExcel, m_btnClose})
        b->setAutoDefault(false);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    root->setSpacing(3);
    // Who and when, then what, then the window's own choices and the buttons.
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    auto* row3 = new QHBoxLayout;
    // The member m_row2 points to the third row on screen, not the second; AddExtra puts the
    // window's own controls there.
    m_row2 = row3;
    // Lookup boxes may grow with the row; a period box or a list grows only
    // so far, so that a row of few controls leaves its rest empty.
    auto put = [this](QHBoxLayout* row, unsigned c, const QString& caption, QWidget* w, int minWidth,
                      int maxWidth = QWIDGETSIZE_MAX) {
        // A control the report does not use stays alive but hidden and outside the rows, so it
        // takes no space and can still be read.
        if (!has(c)) {
            w->hide();
            return;
        }
        if (!caption.isEmpty())
            row->addWidget(new QLabel(caption, this));
        w->setMinimumWidth(minWidth);
        // A larger font needs more than the cap: never narrower than the box's own need.
        w->setMaximumWidth(std::max(maxWidth, w->minimumSizeHint().width()));
        // The minimum width also sets the share of spare room: the customer box, with 200, grows
        // twice as fast as the person box, with 120, until a cap is reached.
        row->addWidget(w, minWidth >= 150 ? 2 : 1);
    };
    m_hmDate->setMinimumHeight(24);
    put(row1, FrameSetup::Period, QStringLiteral("기간:"), m_hmDate, 260, 320);
    put(row1, FrameSetup::Site, QStringLiteral("사업장:"), m_hcmbBPlace, 120, 220);
    put(row1, FrameSetup::SHouse, QString(), m_hcmbSHouse, 100, 200);
    put(row1, FrameSetup::Cust, m_setup.custLabel, m_fbCust, 200);
    put(row1, FrameSetup::Project, QString(), m_fbConst, 100);
    // A report with a fixed person label hides the 담당/실적 choice. ChargeKind() still reads the
    // hidden box, which Form_Load sets from the stored value.
    if (m_setup.personLabel.isEmpty()) {
        put(row1, FrameSetup::Person, QString(), m_cboChType, 60, 120);
    } else {
        m_cboChType->hide();
    }
    put(row1, FrameSetup::Person, m_setup.personLabel, m_fbUser, 120);
    row1->addStretch();
    put(row2, FrameSetup::Prod, QStringLiteral("상품:"), m_fbProd, 200);
    put(row2, FrameSetup::PClass, QStringLiteral("상품분류:"), m_cmbPCls, 120, 260);
    put(row2, FrameSetup::LoadPlace, QStringLiteral("상품위치:"), m_cmbLoadPlace, 80, 180);
    put(row2, FrameSetup::Memo, QStringLiteral("비고:"), m_htBigo, 100);
    put(row2, FrameSetup::TaxInvoice, QStringLiteral("계산서:"), m_cmbRecvPrn, 80, 180);
    put(row2, FrameSetup::ProdVat, QString(), m_cmbProdVat, 90, 180);
    put(row2, FrameSetup::Returns, m_setup.returnsLabel, m_cmbBanpum, 80, 180);
    row2->addStretch();
    // The summary mode opens the third row: the second, full, fits a 1,024-px screen.
    put(row3, FrameSetup::SumType, QStringLiteral("집계구분:"), m_cmbSumType, 120, 220);
    root->addLayout(row1);
    root->addLayout(row2);
    root->addLayout(row3);
    root->addWidget(m_spList, 1);
    m_purged = PurgeNote::NewLabel(this);
    root->addWidget(m_purged);
    // The buttons close the third row, after the window's own controls.
    m_buttons = new QHBoxLayout;
    for (QPushButton* b : {m_btnQuery, m_btnPrint, m_btnExcel, m_btnClose})
        m_buttons->addWidget(b);
    // The stretch and the button layout must stay the last two items of this row, because AddExtra
    // finds its place by counting back from the end.
    row3->addStretch();
    row3->addLayout(m_buttons);
}

// Adds a control to the third row, with a label before it if a caption is given. Calls appear from
// left to right in the order they are made.
void ReportFrame::AddExtra(QWidget* w, const QString& caption)
{
    // Before the stretch and the buttons.
    const int at = m_row2->count() - 2;
    if (!caption.isEmpty())
        m_row2->insertWidget(at, new QLabel(caption, this));
    // Counted anew because the label may have moved the end. With a label, a box, the stretch and
    // the buttons in the row, the count is 4 and the new label goes in at 2; the count is then 5
    // and the control lands at 3, just after its label.
    m_row2->insertWidget(m_row2->count() - 2, w);
}

// Adds a group of radio buttons whose ids are the positions in items, and stores the chosen id
// under section and key. The list must hold at least one item, since the button at 0 is the
// fallback.
void ReportFrame::AddSort(const QStringList& items, const QString& section, const QString& key)
{
    m_optSort = new QButtonGroup(this);
    m_optSort->setObjectName(QStringLiteral("optSort"));
    AddExtra(new QLabel(QStringLiteral("정렬:"), this));
    const int stored = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, section, key, QStringLiteral("0"))));
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        b->setObjectName(QStringLiteral("optSort%1").arg(i));
        m_optSort->addButton(b, i);
        AddExtra(b);
    }
    // A stored number outside the list falls back to the first button: with three items 2 selects
    // the last, while 5 or -1 selects the first. Checking a button from code does not emit
    // idClicked, so nothing is stored or queried here.
    m_optSort->button(stored >= 0 && stored < items.size() ? stored : 0)->setChecked(true);
    connect(m_optSort, &QButtonGroup::idClicked, this, Slot("optSort_Click", [this, section, key](int id) {
                StoreAndQuery(section, key, QString::number(id));
            }));
}

// Gives 0 when the report has no sort buttons and also when none is checked, where checkedId() is
// -1.
int ReportFrame::SortIndex() const { return m_optSort ? std::max(0, m_optSort->checkedId()) : 0; }

// Adds a check box that starts from its stored value, or from def when nothing is stored. With an
// empty key it is not remembered and starts at def each time. With queries false a click only
// stores the state, and the caller can connect its own action to the returned box.
QCheckBox* ReportFrame::AddCheck(const char* name, const QString& text, const QString& section, const QString& key, bool def,
                                 bool queries)
{
    auto* b = new QCheckBox(text, this);
    b->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        b->setChecked(VbVal(VbSettings::GetSetting(modMain::AppTitle, section, key, def ? QStringLiteral("1") : QStringLiteral("0"))) != 0);
    else
        b->setChecked(def);
    AddExtra(b);
    // clicked comes from the user and not from setChecked, so restoring a state does not write it
    // back.
    connect(b, &QCheckBox::clicked, this, Slot("chk_Click", [this, b, section, key, queries] {
                if (!Visible())
                    return;
                if (!key.isEmpty())
                    VbSettings::SaveSetting(modMain::AppTitle, section, key, b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
                if (queries)
                    RunQueryIfShown();
            }));
    return b;
}

void ReportFrame::connectEvents()
{
    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // activated reports only a choice by the user, so Form_Load can set the index freely.
    // SumTypeChanged runs before the query, so the rows are filled after the report has adapted to
    // the new mode.
    connect(m_cmbSumType, qOverload<int>(&QComboBox::activated), this, Slot("cmbSumType_Click", [this] {
                SumTypeChanged();
                StoreAndQuery(kConfig, m_setup.sumTypeKey, QString::number(SumType()));
            }));
    connect(m_cboChType, qOverload<int>(&QComboBox::activated), this, Slot("cboChType_Click", [this] {
                StoreAndQuery(kConfigForm, m_setup.chargeKey, QString::number(ChargeKind()));
            }));
    // Unlike activated, this signal also comes when code changes the index. SetReturnFilter relies
    // on that to start a query in a visible window, and the tag is the way to hold it back.
    connect(m_cmbBanpum, &QComboBox::currentIndexChanged, this, Slot("cmbBanpum_Click", [this] {
                if (m_cmbBanpum->property("Tag").toString() != kSkip)
                    RunQueryIfShown();
            }));
    for (QComboBox* c : {m_cmbRecvPrn, m_cmbProdVat})
        connect(c, qOverload<int>(&QComboBox::activated), this, Slot("cmb_Click", [this] { RunQueryIfShown(); }));
    connect(m_hcmbBPlace, &HCCombo::Click, this, Slot("hcmbBPlace_Click", [this] {
                if (!Visible())
                    return;
                const QString site = m_hcmbBPlace->ListIndex() > 0 ? QString::number(int(VbVal(m_hcmbBPlace->Text2()))) : QStringLiteral("0");
                // The search box takes its limits as one string with parts separated by a null
                // character: mode, an empty part, site. Selling mode with site 3 gives 1, nothing,
                // 3; the first entry of the site list gives 0 as the site.
                m_fbCust->SetFilterVal(QString::number(m_eBusiMode) + QChar(0) + QString() + QChar(0) + site);
                RunQueryIfShown();
            }));
    // The rows shown would no longer match the chosen warehouse, so the grid is emptied and waits
    // for the next query.
    connect(m_hcmbSHouse, &HCCombo::Click, this, [this] {
        if (Visible())
            m_spList->SetMaxRows(0);
    });
    connect(m_cmbPCls, &HCCombo::Click, this, Slot("cmbPCls_Click", [this] {
                if (!Visible())
                    return;
                // The setup decides whether a new product class queries at once or only empties
                // the grid, as a new warehouse does.
                if (m_setup.classQueries)
                    RunQueryIfShown();
                else
                    m_spList->SetMaxRows(0);
            }));
    connect(m_fbCust, &ucFindBox::AfterFind, this, [this](bool& ok) {
        if (!ok)
            return;
        // A project belongs to the customer it was picked for, so a new customer clears it and
        // limits the next project search to that customer's code and name.
        m_fbConst->SetText(QString());
        m_fbConst->SetCODE(QString());
        m_fbConst->SetFilterVal(m_fbCust->CODE() + QChar(0) + m_fbCust->Text());
    });
    connect(m_spList, &fpSpread::RightClick, this, [this](int type, int, int, int, int) {
        if (type == 2 || type == 0)
            modSpread60::ShowSpreadMenu(this, m_spList, false, QString(), false, true);
    });
    connect(m_spList, &fpSpread::ColWidthChange, this, [this](int c1, int c2) {
        // The signal gives a range of columns, and each one is saved. The copy keeps the loop
        // counter apart from the argument passed on.
        for (int c = c1; c <= c2; ++c) {
            int col = c;
            modFormIni::SaveColWidthIni(this, m_spList, col, QString(), -1);
        }
    });
    connect(m_spList, &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int, int row) {
                // Row 0 is the header and opens nothing. Total and subtotal rows also lie above 0,
                // so OpenRow receives them too.
                if (row > 0)
                    OpenRow(row);
            }));
    // The grand total must not be sorted in among the data, so it is cut before the sort and put
    // back in AfterUserSort. The tag check keeps a data row from being cut when the grid has no
    // total.
    connect(m_spList, &fpSpread::BeforeUserSort, this, [this](int, bool*) {
        const int n = m_spList->MaxRows();
        if (n > 0 && m_spList->RowTag(n) == modSpread60::TagGrandTotal)
            modSpread60::CutLastRow(m_spList);
    });
    connect(m_spList, &fpSpread::AfterUserSort, this, [this](int) { modSpread60::RestoreLastRow(m_spList); });
}

// The order matters: default place and size, then lists and stored choices, then the report's own
// settings, then the grid, and last the saved layout, which must come after the defaults to
// replace them.
void ReportFrame::Form_Load()
{
    double client = 0;
    if (QMdiArea* a = FormRegistry::MdiArea())
        client = Twips::FromPixelsX(a->viewport()->width());
    else if (QWidget* main = FormRegistry::MainWindow())
        client = Twips::FromPixelsX(main->width());
    // A window of its own counts from the top left of the main window's
    // work area, not from the screen's corner over the menu.
    QPoint origin;
    // A task window is placed within the MDI area, but a top-level window takes screen
    // coordinates, so only the latter needs an origin.
    if (m_setup.ownWindow) {
        QWidget* main = FormRegistry::MainWindow();
        if (QMdiArea* a = FormRegistry::MdiArea(); a && a->isVisible())
            origin = a->viewport()->mapToGlobal(QPoint(0, 0));
        else if (main && main->isVisible())
            origin = main->geometry().topLeft();
        // its own title bar goes below that corner too, as tall as the main window's
        if (main && main->isVisible())
            origin.ry() += main->geometry().top() - main->frameGeometry().top();
    }
    // Centred across the client width and set at its top. A client of 19200 and a window of 15000
    // give a left offset of 2100; a client narrower than the window would give a negative offset,
    // which becomes 0 so that the left edge stays in view.
    Move(Twips::FromPixelsX(origin.x()) + std::max(0.0, (client - m_setup.width) / 2), Twips::FromPixelsY(origin.y()),
         m_setup.width, m_setup.height);
    modMain::InitFormLook(this, true);
    for (ucFindBox* b : {m_fbCust, m_fbUser, m_fbProd}) {
        b->SetText(QString());
        b->SetCODE(QString());
    }
    // The project box shows its own caption as text while its code is empty. Its text alone
    // therefore does not mean that a project was chosen.
    m_fbConst->SetText(QStringLiteral("현장명"));
    m_cmbBanpum->setCurrentIndex(0);
    const int kind = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, kConfigForm, m_setup.chargeKey, QStringLiteral("0"))));
    m_cboChType->setCurrentIndex(kind == 1 ? 1 : 0);
    switch (m_setup.period) {
    case FrameSetup::PeriodStart::Today: m_hmDate->ToDay(); break;
    case FrameSetup::PeriodStart::ThisMonth: m_hmDate->ThisMonth(); break;
    case FrameSetup::PeriodStart::ThisYear: m_hmDate->ThisYear(); break;
    }
    if (!m_setup.sumTypes.isEmpty()) {
        // A stored index outside the list becomes 0: with three modes 2 is kept and 3 is not.
        const int st = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, kConfig, m_setup.sumTypeKey, QStringLiteral("0"))));
        m_cmbSumType->setCurrentIndex(st >= 0 && st < m_setup.sumTypes.size() ? st : 0);
    }
    if (has(FrameSetup::PClass))
        modMain::FillPClassTree(m_cmbPCls, true, 0, false);
    if (has(FrameSetup::Site)) {
        modMain::FillOfficeCombo(m_hcmbBPlace, true);
        // Only user code 00 can change the site. For others the box is disabled, but CurrentFilter
        // still reads whatever entry it holds.
        m_hcmbBPlace->setEnabled(modMain::CurUserCode == QLatin1String("00"));
    }
    if (has(FrameSetup::LoadPlace))
        modMain::FillLoadPlace(m_cmbLoadPlace);
    if (has(FrameSetup::SHouse))
        modMain::FillSHouseCombo(m_hcmbSHouse, true, -1, 3440);
    m_cmbRecvPrn->setCurrentIndex(0);
    m_cmbProdVat->setCurrentIndex(0);
    // Comes before InitSheet, so that the grid's design can depend on the settings read here.
    LoadOwnSettings();
    InitSheet();
    SumTypeChanged();
    modFormIni::LoadFormIni(this, false, QString());
    // Taken after the saved layout is loaded. Form_Unload compares against these values to see
    // whether the window was moved or resized.
    m_opened[0] = Left();
    m_opened[1] = Top();
    m_opened[2] = Width();
    m_opened[3] = Height();
}

// Mode 0 is buying and 1 is selling; any other value leaves the window as it is.
void ReportFrame::InitForm(const ModeStart& s)
{
    if (s.busiMode != 0 && s.busiMode != 1)
        return;
    // A report without a buying title has no buying mode, so a request for 0 is treated as 1.
    m_eBusiMode = m_setup.titleBuy.isEmpty() ? 1 : s.busiMode;
    m_fbCust->SetFilterVal(QString::number(m_eBusiMode));
    // The project box needs selling mode, the login's project option and a report that offers it.
    // Its hidden state is read again by CurrentFilter and PrintCentre to decide whether a project
    // counts.
    const bool project = m_eBusiMode == 1 && modMain::UseConstSite && has(FrameSetup::Project);
    m_fbConst->setVisible(project);
    m_fbCust->SetCodeShow(!project);
    if (m_eBusiMode == 0) {
        SetCaption(m_setup.titleBuy);
        modMain::SetFormModeColor(this, modMain::ColBuyMode);
    } else {
        SetCaption(m_setup.titleSale);
    }
    ModeChanged();
}

// An empty list has index -1, which is given as 0.
int ReportFrame::SumType() const { return std::max(0, m_cmbSumType->currentIndex()); }
int ReportFrame::ChargeKind() const { return m_cboChType->currentIndex() == 1 ? 1 : 0; }
QString ReportFrame::ReturnFilter() const { return m_cmbBanpum->currentText(); }

// Selects a returns choice by its text and makes sure a query follows; an unknown text changes
// nothing. In a visible window a real change emits the index signal, and that runs the query.
void ReportFrame::SetReturnFilter(const QString& item)
{
    const int i = m_cmbBanpum->findText(item);
    if (i < 0)
        return;
    const bool skip = m_cmbBanpum->property("Tag").toString() == kSkip;
    const bool changed = i != m_cmbBanpum->currentIndex();
    // Here the signal would not help: an unchanged index emits none, and a hidden window ignores
    // it. The signal is blocked and one query is queued for the next turn of the event loop
    // instead.
    if (!changed || !Visible()) {
        // The query waits until the caller has shown the window.
        const QSignalBlocker block(m_cmbBanpum);
        m_cmbBanpum->setCurrentIndex(i);
        // Several calls before the timer fires share one query, which reads the index as the last
        // call left it. The timer is bound to this window and does not fire once the window is
        // destroyed.
        if (!skip && !m_pendingQuery) {
            m_pendingQuery = true;
            QTimer::singleShot(0, this, [this] {
                m_pendingQuery = false;
                // Calls Refresh_Sheet directly, because RunQueryIfShown would do nothing in a
                // window that is still hidden. The focus is not moved either.
                Guarded("cmbBanpum_Click", [this] { Refresh_Sheet(); });
            });
        }
        return;
    }
    m_cmbBanpum->setCurrentIndex(i);
}

// Does nothing before the window is visible, so loading cannot overwrite a stored choice. An empty
// key skips the storing but still queries.
void ReportFrame::StoreAndQuery(const QString& section, const QString& key, const QString& value)
{
    if (!Visible())
        return;
    if (!key.isEmpty())
        VbSettings::SaveSetting(modMain::AppTitle, section, key, value);
    RunQueryIfShown();
}

void ReportFrame::RunQueryIfShown()
{
    if (Visible())
        btnQuery_Click();
}

// Gathers the conditions from the controls. Fields of controls the report does not use keep the
// filter's defaults, whatever the hidden control holds.
SaleRpt::Filter ReportFrame::CurrentFilter() const
{
    using SaleRpt::Filter;
    Filter f;
    f.table = Table();
    // Read without asking has(): in a report with no period box the dates are those Form_Load set
    // from the setup's starting period.
    f.from = m_hmDate->Text1();
    f.to = m_hmDate->Text2();
    f.loginSite = modMain::CurSiteCode;
    f.chargeKind = ChargeKind();
    if (has(FrameSetup::Cust)) {
        f.custCode = m_fbCust->CODE().trimmed();
        // A single code wins over ticked customers; the list is passed on only when the code is
        // empty.
        if (f.custCode.isEmpty() && m_fbCust->GetMultiSelCount() > 0)
            f.custCodes = m_fbCust->SelectedCodes();
        // isHidden() is used because isVisible() is also false while the window itself is not yet
        // shown, which would drop the project from an early query.
        if (!m_fbConst->isHidden())
            f.project = int(VbVal(m_fbConst->CODE()));
    }
    // Entry 0 stands for no limit, so only a later entry sets a condition; the warehouse and
    // product class follow the same rule.
    if (has(FrameSetup::Site) && m_hcmbBPlace->ListIndex() > 0)
        f.site = int(VbVal(m_hcmbBPlace->Text2()));
    if (has(FrameSetup::SHouse) && m_hcmbSHouse->ListIndex() > 0)
        f.scode = int(VbVal(m_hcmbSHouse->Text2()));
    if (has(FrameSetup::Person))
        f.person = m_fbUser->CODE().trimmed();
    if (has(FrameSetup::Prod)) {
        f.pcode = m_fbProd->CODE().trimmed();
        f.pname = m_fbProd->Text();
    }
    if (has(FrameSetup::LoadPlace))
        f.loadPlace = m_cmbLoadPlace->currentText().trimmed();
    if (has(FrameSetup::PClass) && m_cmbPCls->ListIndex() > 0)
        f.classPath = m_cmbPCls->Text2();
    if (has(FrameSetup::Memo))
        f.memo = m_htBigo->Text();
    if (has(FrameSetup::TaxInvoice))
        f.taxInvoice = m_cmbRecvPrn->currentIndex();
    if (has(FrameSetup::ProdVat))
        f.prodVat = m_cmbProdVat->currentIndex();
    // The index is cast directly, so the items of the returns box must keep the order of
    // SaleRpt::Returns.
    if (has(FrameSetup::Returns))
        f.returns = SaleRpt::Returns(std::max(0, m_cmbBanpum->currentIndex()));
    // Limits the report to the user's own sales only when all four conditions hold; user 00 is
    // exempt.
    if (m_setup.salesPersonRule && modMain::CurUserCode != QLatin1String("00") && modMain::CurSiteCode == 1 &&
        modMain::SpecialBizType == 8)
        f.salesPerson = modMain::CurUserCode;
    // Comes last, so that a report can overrule anything set above.
    AdjustFilter(f);
    return f;
}

SaleRpt::Run ReportFrame::FillSheet()
{
    return SaleRpt::Query(m_spList, Describe(), CurrentFilter(), Name());
}

void ReportFrame::Refresh_Sheet()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Painting is held until the rows, totals and subtotals are in place, so the grid is not
    // redrawn for each cell.
    m_spList->SetReDraw(false);
    m_run = FillSheet();
    m_spList->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    if (m_run.ok && m_run.rows > 0)
        FitToGrids();
    // A failed statement has already been reported, so the notice is kept for a query that worked
    // and found nothing.
    if (m_setup.noticeEmpty && m_run.ok && m_run.rows == 0 && Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    // Without a period, or when the setup does not ask for the note, the value is empty and the
    // label left from an earlier query is hidden.
    const std::optional<QString> from = m_setup.purgeNote ? PeriodStart() : std::nullopt;
    if (from)
        PurgeNote::Show(m_purged, *from, m_setup.purgedAs, PeriodEnd(), !m_setup.purgedWithCashBook);
    else
        m_purged->hide();
}

std::optional<QString> ReportFrame::PeriodStart() const
{
    if (!has(FrameSetup::Period))
        return std::nullopt;
    return m_hmDate->Text1();
}

QString ReportFrame::PeriodEnd() const { return has(FrameSetup::Period) ? m_hmDate->Text2() : QString(); }

// Also reached from the choice boxes through RunQueryIfShown, so a new choice moves the focus to
// the grid as well unless queryKeepsFocus is set.
void ReportFrame::btnQuery_Click()
{
    Refresh_Sheet();
    if (m_setup.queryKeepsFocus)
        return;
    if (m_spList->MaxRows() > 0 || (m_setup.focusEmptyGrid && m_spList->isVisible()))
        m_spList->setFocus();
}

QString ReportFrame::PrintTitle() const
{
    if (!m_setup.returnsInTitle)
        return Caption();
    // Goes by position in the returns box: 1 adds to the caption, 2 replaces it, and 0 leaves it
    // alone.
    switch (m_cmbBanpum->currentIndex()) {
    case 1: return Caption() + QStringLiteral(" (반품제외)");
    case 2: return QStringLiteral("반품 내역서");
    default: return Caption();
    }
}

// The VAT part is always printed, worded one way or the other; customer and person appear only
// when their boxes hold text.
QString ReportFrame::VatCentre(bool withVat, bool withPerson) const
{
    QString h = QStringLiteral("( 검색기간: ") + m_hmDate->Text1() + QStringLiteral(" ~ ") + m_hmDate->Text2();
    if (!m_fbCust->Text().isEmpty())
        h += QStringLiteral(", 거래처: ") + m_fbCust->Text();
    h += withVat ? QStringLiteral(", 부가세 포함") : QStringLiteral(", 부가세 제외");
    if (withPerson && !m_fbUser->Text().isEmpty())
        h += QStringLiteral(", 담당자: ") + m_fbUser->Text();
    return h + QStringLiteral(" )");
}

// Customer and person exclude each other here: the person is named only when no customer text is
// shown.
QString ReportFrame::PrintCentre() const
{
    QString h = QStringLiteral("( ") + m_setup.periodCaption + QStringLiteral(": ") + m_hmDate->Text1() + QStringLiteral(" ~ ") +
                m_hmDate->Text2();
    if (has(FrameSetup::Cust) && !m_fbCust->Text().isEmpty()) {
        h += QStringLiteral(", 거래처: ") + m_fbCust->Text();
        // Tests the code rather than the text, since the box shows its caption before a project is
        // picked.
        if (!m_fbConst->isHidden() && !m_fbConst->CODE().isEmpty())
            h += QLatin1Char('(') + m_fbConst->Text() + QLatin1Char(')');
    } else if (has(FrameSetup::Person) && !m_fbUser->Text().isEmpty()) {
        h += QStringLiteral(", 담당자: ") + m_fbUser->Text();
    }
    if (has(FrameSetup::Prod) && !m_fbProd->Text().isEmpty())
        h += QStringLiteral(", 상품: ") + m_fbProd->Text();
    if (has(FrameSetup::SHouse) && m_hcmbSHouse->ListIndex() > 0)
        h += QStringLiteral(", 창고: ") + m_hcmbSHouse->Text();
    return h + QStringLiteral(" )");
}

void ReportFrame::btnPrint_Click()
{
    if (GridPreview)
        GridPreview->SpreadPreview(m_spList, Name(), PrintTitle(), modMain::CurSiteName, PrintCentre(), m_setup.orientation,
                                   m_setup.margins[0], m_setup.margins[1], m_setup.margins[2], m_setup.margins[3], true, 1,
                                   QString(), false, 16);
    if (m_setup.exportLog)
        modMain_sel::WriteExportLog(this, 0);
}

void ReportFrame::btnExcel_Click()
{
    // An empty result counts as no export, and nothing is logged for it.
    if (!modExcel_sp::ExportToExcelFile(m_spList, QStringLiteral("Sheet1"), true, false, false, true, true).isEmpty() &&
        m_setup.exportLog)
        modMain_sel::WriteExportLog(this, 1);
}

// Three outcomes: an empty string when several customers are ticked without a single code, 전체 when
// the box has no text, and otherwise the text itself.
QString ReportFrame::CustomerText() const
{
    if (m_fbCust->CODE().isEmpty() && m_fbCust->GetMultiSelCount() > 0)
        return QString();
    return m_fbCust->Text().isEmpty() ? QStringLiteral("전체") : m_fbCust->Text();
}

// Opens the voucher window for a line. A blank customer code or a date that is not a full
// yyyy-MM-dd opens nothing; a month alone, for example, fails the check.
void ReportFrame::OpenVoucher(int busiMode, const QString& custCode, const QString& custName, const QString& date,
                              const QString& lineCode, QWidget* from)
{
    Q_UNUSED(from);
    if (custCode.trimmed().isEmpty() || !QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
        return;
    if (busiMode != 0 && busiMode != 1)
        return;
    const bool buy = busiMode == 0;
    // Asked before the old window is closed, so a refusal leaves an open voucher untouched.
    if (!modMain_SQL::PassAuthority(buy ? QStringLiteral("FrmSlip_sale_B") : QStringLiteral("FrmSlip_sale_S"),
                                    buy ? QStringLiteral("매입전표") : QStringLiteral("매출전표")))
        return;
    // The earlier voucher window goes first, so that the start values are given to a newly opened
    // one.
    if (TaskForm* old = FormRegistry::Find(QString::fromLatin1(kSlipSale.name)))
        old->Unload();
    if (TaskForm* f = FormRegistry::OpenWithInit(kSlipSale, SlipStart{busiMode, custCode.trimmed(), custName, date, lineCode}))
        modFrmCtrl::FormFocus(f);
}

// Sets *key to 0 for the keys it takes and leaves the others, so the caller can tell them apart.
// With Shift, Ctrl or Alt held nothing is taken. The buttons are pressed through click(), which
// runs their usual handlers and does nothing on a disabled button.
void ReportFrame::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    switch (*key) {
    case 114:  // F3
        *key = 0;
        m_hmDate->setFocus();
        break;
    case 116:  // F5
        *key = 0;
        m_btnQuery->click();
        break;
    case 118:  // F7
        *key = 0;
        m_btnPrint->click();
        break;
    case 119:  // F8
        *key = 0;
        m_btnExcel->click();
        break;
    default: break;
    }
}

// The minimum size applies only in the normal state; a minimised or maximised window is left
// alone.
void ReportFrame::Form_Resize()
{
    if (WindowState() != StateNormal)
        return;
    if (Width() < m_setup.minWidth)
        SetWidth(m_setup.minWidth);
    if (Height() < m_setup.minHeight)
        SetHeight(m_setup.minHeight);
}

void ReportFrame::Form_Unload(int*)
{
    // Saves only when the place or size differs from that at opening, so a window merely opened
    // and closed leaves the stored layout as it was.
    if (Left() != m_opened[0] || Top() != m_opened[1] || Width() != m_opened[2] || Height() != m_opened[3])
        modFormIni::SaveFormIni(this, QString());
}
