/*
 * Runs the trade-analysis query from a window's filter controls and shows the grouped totals in
 * two ways: graph A passes them to the separate graph window, graph B writes them to its own grid.
 * Each window owns a TradeFilters, lays out and connects its controls in the constructor and loads
 * them in Form_Load. Both then send the current Choice through runQuery, which gives back the
 * groups. Handlers that query on a changed filter check Visible() first, so a hidden window starts
 * no query. In graph B, m_max and m_barsOn link the filling of the grid to the painting of the
 * bars.
 */
#include "profit/FrmRPT_graph.h"
#include "core/db/modMain_sel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "profit/FrmNrGraph.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/Twips.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

namespace {

QPushButton* button(QWidget* owner, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a QDialog an auto-default button answers the Enter key; with this off, Enter in a
    // filter box does not set off the button.
    b->setAutoDefault(false);
    return b;
}

// The grouping options in a frame of their own, three to a row.
QGroupBox* groupingFrame(QWidget* owner, TradeFilters* f, int perRow)
{
    auto* box = new QGroupBox(QStringLiteral("분석기준"), owner);
    auto* g = new QGridLayout(box);
    // perRow is 3 in graph A and 6 in graph B. Option 7, counted from 0, falls in row 2, column 1
    // with three to a row and in row 1, column 1 with six.
    for (int i = 0; i < f->optTypes.size(); ++i)
        g->addWidget(f->optTypes.at(i), i / perRow, i % perRow);
    return box;
}

// A widget can sit in one layout at a time. Graph B passes withData true to get the two data
// combos in this frame; graph A passes false because its constructor puts them in a frame of their
// own.
QGroupBox* directionFrame(QWidget* owner, TradeFilters* f, bool withData)
{
    auto* box = new QGroupBox(withData ? QStringLiteral("데이터") : QStringLiteral("거래구분"), owner);
    auto* h = new QHBoxLayout(box);
    h->addWidget(f->optBuy);
    h->addWidget(f->optSale);
    if (withData) {
        h->addWidget(f->cmbData[0]);
        h->addWidget(f->cmbData[1]);
    }
    return box;
}

// Builds the statement, runs it with its values bound separately and reads the rows with the same
// choice. A failed query is reported here and comes back as an empty list, so callers treat it
// like a query that found nothing.
std::vector<TradeQuery::Group> runQuery(const TradeQuery::Choice& c, const QString& formName)
{
    const TradeQuery::Statement st = TradeQuery::Build(c);
    const SqlResult rows = modMySQL_Func::Query(st.sql, st.values);
    if (rows.Failed()) {
        rows.Report(QStringLiteral("Refresh_Graph"), ErrObjKind::Form, formName);
        return {};
    }
    return TradeQuery::Read(c, rows);
}

// Column 4 of graph B: a red bar from the cell's left edge, a tenth of the
// cell's height clear above and below.
class BarDelegate : public QStyledItemDelegate {
public:
    // The window is both the parent, which deletes the delegate, and the source of the bar widths.
    BarDelegate(FrmRPT_graphB* w) : QStyledItemDelegate(w), m_w(w) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        // The normal cell goes first, as its background would otherwise cover the bar.
        QStyledItemDelegate::paint(p, opt, idx);
        const QRect r = opt.rect;
        // Model rows count from 0 and sheet rows from 1, hence the + 1.
        const int width = m_w->BarWidth(idx.row() + 1, r.width());
        if (width <= 0)
            return;
        // A cell 20 pixels high gets an inset of 2 and so a bar 16 high.
        const int inset = int(std::nearbyint(r.height() / 10.0));
        p->fillRect(QRect(r.left(), r.top() + inset, width, r.height() - 2 * inset), QBrush(QColor(255, 0, 0), Qt::SolidPattern));
    }

private:
    FrmRPT_graphB* m_w;
};
}

// ---------------------------------------------------------------- graph A

FrmRPT_graphA::FrmRPT_graphA(QWidget* parent) : TaskForm(QStringLiteral("FrmRPT_graphA"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("거래분석 그래프(A형)"));
    m_f = new TradeFilters(this, TradeQuery::GroupingCount, QStringLiteral("Graph_담당구분"), QStringLiteral("Graph_Key"));
    m_btnQuery = button(this, QStringLiteral("조회 F5"), "btnQuery");
    m_btnClose = button(this, QStringLiteral("닫기 &C"), "btnClose");

    auto* root = new QVBoxLayout(this);
    auto* search = new QGroupBox(QStringLiteral("검색조건"), this);
    auto* g = new QGridLayout(search);
    g->addWidget(new QLabel(QStringLiteral("사업장:"), this), 0, 0);
    g->addWidget(m_f->hcmbBPlace, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("기  간:"), this), 1, 0);
    g->addWidget(m_f->hmDate, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("거래처:"), this), 2, 0);
    g->addWidget(m_f->fbCust, 2, 1);
    g->addWidget(m_f->cboChType, 3, 0);
    g->addWidget(m_f->fbUser, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("상  품:"), this), 4, 0);
    g->addWidget(m_f->fbProd, 4, 1);
    g->setColumnStretch(1, 1);
    root->addWidget(search);
    root->addWidget(groupingFrame(this, m_f, 3));
    auto* row = new QHBoxLayout;
    row->addWidget(directionFrame(this, m_f, false));
    auto* data = new QGroupBox(QStringLiteral("데이터"), this);
    auto* dh = new QHBoxLayout(data);
    dh->addWidget(m_f->cmbData[0]);
    dh->addWidget(m_f->cmbData[1]);
    row->addWidget(data);
    root->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnQuery);
    buttons->addWidget(m_btnClose);
    root->addLayout(buttons);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // The kind is saved before the query. While the window is hidden neither happens.
    connect(m_f->cboChType, qOverload<int>(&QComboBox::activated), this, Slot("cboChType_Click", [this](int i) {
                if (!Visible())
                    return;
                m_f->SaveChargeKind(i);
                btnQuery_Click();
            }));
    for (QComboBox* c : m_f->cmbData)
        connect(c, qOverload<int>(&QComboBox::activated), this, Slot("cmbData_Click", [this] { queryIfShown(); }));
    connect(m_f->optType, &QButtonGroup::idClicked, this, Slot("optType_Click", [this](int id) {
                if (!Visible())
                    return;
                m_f->SaveGrouping(id);
                btnQuery_Click();
            }));
    // DirectionChanged runs even while the window is hidden; only the query depends on its being
    // shown. It comes first so that the query reads the filters as they stand after the change.
    connect(m_f->optCustType, &QButtonGroup::idClicked, this, Slot("optCustType_Click", [this] {
                m_f->DirectionChanged();
                queryIfShown();
            }));
    // The customer filter is set before the query, which reads its choice from the same filters.
    connect(m_f->hcmbBPlace, &HCCombo::Click, this, Slot("hcmbBPlace_Click", [this] {
                if (!Visible())
                    return;
                m_f->SetCustomerFilter(true);
                btnQuery_Click();
            }));
    // While the period or a lookup box is being filled in, the window lets
    // the lookups' own windows come above it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The signal belongs to the whole application, so it also arrives for focus moves that
        // have nothing to do with this window.
        if (!Visible())
            return;
        bool input = false;
        for (QWidget* box : {static_cast<QWidget*>(m_f->hmDate), static_cast<QWidget*>(m_f->fbCust),
                             static_cast<QWidget*>(m_f->fbUser), static_cast<QWidget*>(m_f->fbProd)})
            if (now && (now == box || box->isAncestorOf(now)))
                input = true;
        // Focus in another window of the program, such as one opened by a lookup, leaves the state
        // as it is. When now is null, as when the program loses focus, the code goes on with input
        // false.
        if (now && now->window() != window())
            return;
        // m_topMost holds the opposite of the flag last given to SetTopMost, so equality means a
        // change is due. Entering the period box gives input true against m_topMost true: the call
        // is made and m_topMost turns false. Moving on to a lookup box gives true against false,
        // and nothing is done.
        if (input == m_topMost) {
            m_topMost = !input;
            modFrmCtrl::SetTopMost(this, input);
        }
    });
}

void FrmRPT_graphA::Form_Load()
{
    m_f->Load();
    modFrmCtrl::SetTopMost(this, false);
    // Must match the call above, or the first focus change would be judged against the wrong
    // state.
    m_topMost = true;
}

void FrmRPT_graphA::queryIfShown()
{
    if (Visible())
        btnQuery_Click();
}

// Gives nullptr when no such window is registered or when the one found is of another class.
FrmNrGraph* FrmRPT_graphA::GraphWindow() { return qobject_cast<FrmNrGraph*>(FormRegistry::Find(QStringLiteral("FrmNrGraph"))); }

// Fetches the graph window, runs the query and hands over the groups in the order that window
// needs: clear, add, redraw. Without a graph window the query still runs and m_last is still
// filled.
void FrmRPT_graphA::btnQuery_Click()
{
    // The same state as while a lookup box has focus, so the graph window can come forward. The
    // matching call with false, together with m_topMost, puts it back at the end.
    modFrmCtrl::SetTopMost(this, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* graph = qobject_cast<FrmNrGraph*>(modFrmCtrl::FormFocus(QStringLiteral("FrmNrGraph")));
    // Clearing comes before the query, so an empty or failed one leaves no points of the previous
    // query in the graph.
    if (graph)
        graph->ClearGraph();
    const TradeQuery::Choice c = m_f->Choice();
    m_last = runQuery(c, Name());
    if (m_last.empty() && Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    // The graph gets the value passed through RoundEven; m_last keeps the value as it was read.
    if (graph) {
        for (const TradeQuery::Group& g : m_last)
            graph->AddData(TradeQuery::RoundEven(g.value), g.label);
        graph->ReDrawGraph();
    }
    // Override cursors are stacked by Qt, so each one set needs its own restore; a return added
    // above this line would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    modFrmCtrl::SetTopMost(this, false);
    m_topMost = true;
    // Graph A floats above the graph window that took the focus.
    raise();
}

// Works only without modifier keys. A handled key is set to 0, and F5 goes through the button's
// click, so it takes the same path as the mouse.
void FrmRPT_graphA::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    if (*key == 114) {  // F3
        *key = 0;
        m_f->hmDate->setFocus();
    } else if (*key == 116) {  // F5
        *key = 0;
        m_btnQuery->click();
    }
}

// ---------------------------------------------------------------- graph B

FrmRPT_graphB::FrmRPT_graphB(QWidget* parent) : TaskForm(QStringLiteral("FrmRPT_graphB"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("거래 분석 그래프(B형)"));
    // Graph B passes one less than graph A's GroupingCount and uses setting names of its own.
    m_f = new TradeFilters(this, TradeQuery::GroupingCount - 1, QStringLiteral("GraphB_담당구분"), QStringLiteral("GraphB_Key"));
    m_btnQuery = button(this, QStringLiteral("조회 F5"), "btnQuery");
    m_btnPrint = button(this, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnExcel = button(this, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnClose = button(this, QStringLiteral("닫기 &C"), "btnClose");
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    auto* top = new QHBoxLayout;
    top->addWidget(directionFrame(this, m_f, true));
    auto* search = new QGroupBox(QStringLiteral("검색조건"), this);
    auto* g = new QGridLayout(search);
    g->addWidget(new QLabel(QStringLiteral("기  간:"), this), 0, 0);
    g->addWidget(m_f->hmDate, 0, 1);
    g->addWidget(m_f->hcmbBPlace, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("거래처:"), this), 1, 0);
    g->addWidget(m_f->fbCust, 1, 1);
    g->addWidget(m_f->cboChType, 1, 2);
    g->addWidget(m_f->fbUser, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("상품:"), this), 2, 0);
    g->addWidget(m_f->fbProd, 2, 1);
    top->addWidget(search, 1);
    root->addLayout(top);
    auto* second = new QHBoxLayout;
    second->addWidget(groupingFrame(this, m_f, 6), 1);
    auto* buttons = new QVBoxLayout;
    auto* brow1 = new QHBoxLayout;
    auto* brow2 = new QHBoxLayout;
    brow1->addWidget(m_btnQuery);
    brow1->addWidget(m_btnPrint);
    brow2->addWidget(m_btnExcel);
    brow2->addWidget(m_btnClose);
    buttons->addLayout(brow1);
    buttons->addLayout(brow2);
    second->addLayout(buttons);
    root->addLayout(second);
    root->addWidget(m_spList, 1);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // The headings follow the grouping even while the window is hidden. Once shown, the old rows
    // are dropped first, since their keys belong to the previous grouping.
    connect(m_f->optType, &QButtonGroup::idClicked, this, Slot("optType_Click", [this](int id) {
                setHeaders();
                if (!Visible())
                    return;
                m_spList->SetMaxRows(0);
                m_f->SaveGrouping(id);
                btnQuery_Click();
            }));
    // Unlike in graph A, changing the direction runs no query: the rows are removed and the value
    // heading changes, and the grid stays empty until the next query.
    connect(m_f->optCustType, &QButtonGroup::idClicked, this, Slot("optCustType_Click", [this] {
                m_f->DirectionChanged();
                m_spList->SetMaxRows(0);
                setValueHeader();
            }));
    // This combo decides between quantity and amount, so the cell format and heading must change
    // with it. The rows go first so that old figures never stand under the new heading.
    connect(m_f->cmbData[0], qOverload<int>(&QComboBox::activated), this, Slot("cmbData_Click", [this] {
                m_spList->SetMaxRows(0);
                setValueCells();
                setValueHeader();
                queryIfShown();
            }));
    // The second combo affects neither the format nor the heading, so a new query is enough.
    connect(m_f->cmbData[1], qOverload<int>(&QComboBox::activated), this, Slot("cmbData_Click", [this] { queryIfShown(); }));
    connect(m_f->cboChType, qOverload<int>(&QComboBox::activated), this, Slot("cboChType_Click", [this](int i) {
                if (!Visible())
                    return;
                m_f->SaveChargeKind(i);
                btnQuery_Click();
            }));
    connect(m_f->hcmbBPlace, &HCCombo::Click, this, Slot("hcmbBPlace_Click", [this] {
                if (!Visible())
                    return;
                m_f->SetCustomerFilter(true);
                btnQuery_Click();
            }));
}

void FrmRPT_graphB::Form_Load()
{
    // Stays 0 without an MDI area, which puts the window at the left edge.
    double client = 0;
    if (QMdiArea* a = FormRegistry::MdiArea())
        client = Twips::FromPixelsX(a->viewport()->width());
    // Centres the window across the MDI area, in twips. A client width of 19200 gives (19200 -
    // 15300) / 2 = 1950; a width below 15300 would give a negative left edge, which max turns into
    // 0.
    Move(std::max(0.0, (client - 15300) / 2), 0, 15300, 9165);
    // Has to come before setValueCells, setValueHeader and setHeaders, which read the loaded combo
    // and grouping.
    m_f->Load();
    modSpread60::CommonSpreadDesign(m_spList, true, true, true, true, true);
    m_spList->SetMaxCols(4);
    const double widths[] = {12, 28, 16, 60};
    for (int c = 1; c <= 4; ++c)
        m_spList->SetColWidth(c, widths[c - 1]);
    for (int c = 1; c <= 2; ++c) {
        m_spList->SetCol(c);
        m_spList->SetColMerge(1);
    }
    m_spList->SetText(4, 0, QStringLiteral("그래프"));
    // Model columns count from 0, so 3 is sheet column 4. The view does not own a column delegate;
    // the window does, as its parent.
    m_spList->setItemDelegateForColumn(3, new BarDelegate(this));
    setValueCells();
    setValueHeader();
    setHeaders();
}

// Index 0 of the first data combo means quantity, any other index amount; setValueHeader tests the
// same index, so the two must stay in step.
void FrmRPT_graphB::setValueCells()
{
    const int dec = m_f->cmbData[0]->currentIndex() == 0 ? modMain::QtyDecimals : modMain::AmountDecimals;
    modSpread60::SetNumberCell(m_spList, 3, dec, true, -1, true);
}

void FrmRPT_graphB::setValueHeader()
{
    // Direction 0 with index 0 gives "매입수량"; another direction with another index gives "매출금액".
    m_spList->SetText(3, 0, QString(m_f->Direction() == 0 ? QStringLiteral("매입") : QStringLiteral("매출")) +
                                (m_f->cmbData[0]->currentIndex() == 0 ? QStringLiteral("수량") : QStringLiteral("금액")));
}

void FrmRPT_graphB::setHeaders()
{
    // One pair per grouping id, in id order: the headings of key1 and key2. A grouping with a
    // single key has a blank second heading.
    static const char* heads[][2] = {{"년월", "일"},       {"년", "월"},         {"년도", " "},        {"코드", "상품분류명"},
                                     {"요일", " "},        {"코드", "업체명"},   {"코드", "상품명"},   {"코드", "담당자명"},
                                     {"주차", " "},        {"지역명", " "},      {"코드", "상품분류명"}, {"코드", "상품분류명"}};
    // Keeps the index within the twelve pairs: -1 becomes 0 and 15 becomes 11. A further grouping
    // needs both a new pair and a higher limit here.
    const int g = std::clamp(m_f->Grouping(), 0, 11);
    m_spList->SetText(1, 0, QString::fromUtf8(heads[g][0]));
    m_spList->SetText(2, 0, QString::fromUtf8(heads[g][1]));
}

void FrmRPT_graphB::queryIfShown()
{
    if (Visible())
        btnQuery_Click();
}

int FrmRPT_graphB::BarWidth(int row, int cellWidth) const
{
    // No bar while the grid is being filled, when no total is above zero, or for a row outside the
    // sheet. The test on m_max also guards the division below.
    if (!m_barsOn || m_max <= 0 || row < 1 || row > m_spList->MaxRows())
        return 0;
    // The value is read back from column 3, so the bar follows what the cell holds.
    const double v = VbVal(m_spList->GetText(3, row));
    if (v <= 0)
        return 0;
    // The largest total fills the cell. With m_max 1000, a value of 250 in a cell 400 pixels wide
    // gives 100; a very small value can round to 0 and show no bar.
    return int(std::nearbyint(v / m_max * cellWidth));
}

void FrmRPT_graphB::Refresh_Sheet()
{
    // Bars stay off until every row is in, because m_max is still growing and a repaint in between
    // would draw them to a wrong scale.
    m_barsOn = false;
    m_spList->SetMaxRows(0);
    m_spList->SetReDraw(false);
    const std::vector<TradeQuery::Group> groups = runQuery(m_f->Choice(), Name());
    if (groups.empty()) {
        if (Visible())
            modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
        // Redrawing was switched off above, so this early way out must switch it on again. The
        // bars stay off, so BarWidth makes no use of the m_max left from an earlier query.
        m_spList->SetReDraw(true);
        return;
    }
    m_spList->SetMaxRows(int(groups.size()));
    // Starting from 0 means negative totals never set the scale; if no total is above zero, m_max
    // stays 0 and no row has a bar.
    m_max = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        const int r = int(i) + 1;
        m_spList->SetText(1, r, groups[i].key1);
        m_spList->SetText(2, r, groups[i].key2);
        m_spList->SetText(3, r, groups[i].value);
        m_max = std::max(m_max, groups[i].value);
    }
    m_barsOn = true;
    m_spList->SetReDraw(true);
    // The bars depend on m_max and m_barsOn, which are not cell contents, so the view is told to
    // repaint now that both are final.
    m_spList->viewport()->update();
}

// Focus moves to the grid only when there are rows; after an empty result it stays where it was.
// Filter changes that query come through here too.
void FrmRPT_graphB::btnQuery_Click()
{
    Refresh_Sheet();
    if (m_spList->MaxRows() > 0)
        m_spList->setFocus();
}

// Builds the bracketed line of search conditions for the printout. The period is always named; the
// person in charge appears only if the customer box is empty, so with both filled just the
// customer is shown. The product is added independently of the two.
QString FrmRPT_graphB::PrintCentre() const
{
    QString h = QStringLiteral("(") + QStringLiteral(" 검색기간: ") + m_f->hmDate->Text1() + QStringLiteral(" ~ ") + m_f->hmDate->Text2();
    if (!m_f->fbCust->Text().isEmpty())
        h += QStringLiteral(", 거래처: ") + m_f->fbCust->Text();
    else if (!m_f->fbUser->Text().isEmpty())
        h += QStringLiteral(", 담당자: ") + m_f->fbUser->Text();
    if (!m_f->fbProd->Text().isEmpty())
        h += QStringLiteral(", 상품: ") + m_f->fbProd->Text();
    return h + QStringLiteral(" )");
}

void FrmRPT_graphB::btnPrint_Click()
{
    if (GridPreview)
        GridPreview->SpreadPreview(m_spList, Name(), Caption(), modMain::CurSiteName, PrintCentre(), 2, 0.4, 0.3, 0.5, 0.5, true, 1,
                                   QString(), false, 16);
    modMain_sel::WriteExportLog(this, 0);
}

void FrmRPT_graphB::btnExcel_Click()
{
    // An empty result means no file was exported, and then no log entry is written. The log call
    // passes 1 for an export and 0 for printing.
    if (!modExcel_sp::ExportToExcelFile(m_spList, QStringLiteral("Sheet1"), true, false, false, true, true).isEmpty())
        modMain_sel::WriteExportLog(this, 1);
}

void FrmRPT_graphB::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    // F3, F5, F7 and F8 in this order. The last three click their buttons, so the work runs
    // through the same slots as with the mouse.
    switch (*key) {
    case 114: *key = 0; m_f->hmDate->setFocus(); break;
    case 116: *key = 0; m_btnQuery->click(); break;
    case 118: *key = 0; m_btnPrint->click(); break;
    case 119: *key = 0; m_btnExcel->click(); break;
    default: break;
    }
}
