/*
 * Designs grids and adds the behaviour that list windows share: totals, subtotals, a settings menu
 * and shortcut keys. Helpers move the sheet's current cell with SetCol and SetRow, and the
 * property setters that follow act on it, so the order of those calls matters. Grand-total and
 * subtotal rows are recognised by a tag in column 0, which the summing, inserting and hiding code
 * reads. TotalLink keeps a separate total grid aligned with its main grid through Qt signals and
 * events. The last row can be cut into a program-wide store and put back later.
 */
#include "ui/grid/modSpread60.h"
#include "ui/grid/modInputBox.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/SpreadFormula.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modWinApi.h"

#include <QEvent>
#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <memory>

namespace modSpread60 {
using SpreadFormula::LeadingNumber;
namespace {
constexpr long White = fpSpread::RGB(255, 255, 255);

// Sets the cell that following property calls work on; the move stays in force afterwards. -1
// stands for the whole column or row, as in At(sp, -1, r) for row r, and 0 for the headers.
void At(fpSpread* sp, int col, int row)
{
    sp->SetCol(col);
    sp->SetRow(row);
}

// The cells of a row in bold; its row header stays plain.
void BoldRow(fpSpread* sp, int r)
{
    At(sp, -1, r);
    sp->SetFontBold(true);
    if (sp->RowHeadersShow()) {
        At(sp, 0, r);
        sp->SetFontBold(false);
    }
}

// Leaves block mode on: the caller sets its properties and then turns it off, or later single-cell
// calls would still hit the block.
void Block(fpSpread* sp, int c1, int r1, int c2, int r2)
{
    sp->SetCol(c1);
    sp->SetRow(r1);
    sp->SetCol2(c2);
    sp->SetRow2(r2);
    sp->SetBlockMode(true);
}

// The cut-row store: one row for the whole program.
struct CutRow {
    QStringList texts;
    std::shared_ptr<fpSpread::RowState> state;
};
// Holds at most one row: a second CutLastRow replaces it, and RestoreLastRow empties it, whichever
// grid is passed.
std::unique_ptr<CutRow> g_cut;

// SumFormula(3, 9) gives "SUM(R1C3:R9C3)", rows 1 to 9 of column 3.
QString SumFormula(int col, int lastRow)
{
    return QStringLiteral("SUM(R1C") + QString::number(col) + QStringLiteral(":R") + QString::number(lastRow)
        + QStringLiteral("C") + QString::number(col) + QStringLiteral(")");
}
}


// --- colour scheme ---------------------------------------------------------------

long GetLockColor() { return fpSpread::RGB(225, 225, 225); }
long GetOddRowColor() { return White; }

// Read from the settings on each call. An empty or unreadable entry and 0 all give the default, so
// black cannot be chosen as the colour.
long GetEvenRowColor()
{
    QString s = VbSettings::GetSetting(QStringLiteral("노르할공통"), QStringLiteral("Config"),
                                       QStringLiteral("그리드짝수줄배경색"), QString()).trimmed();
    bool ok = false;
    double v = s.toDouble(&ok);
    long n = ok ? long(std::llround(v)) : 0;
    return n == 0 ? fpSpread::RGB(243, 249, 251) : n;
}

// --- designs ------------------------------------------------------------------------

void CommonSpreadDesign(fpSpread* sp, bool locked, bool clearRows, bool headerSort, bool rowSelect, bool oddEven)
{
    sp->SetAppearanceStyle(0);
    // A locked grid is read-only as a whole; an unlocked one stays in edit mode, and typing
    // replaces the cell's content.
    if (locked) {
        if (rowSelect) sp->SetOperationMode(3);
        sp->SetCursorType(0);
        sp->SetCursorStyle(2);
        sp->SetSelectBlockOptions(0);
        At(sp, -1, -1);
        sp->SetLock(true);
    } else {
        sp->SetEditModePermanent(true);
        sp->SetEditModeReplace(true);
    }
    sp->SetNoBeep(true);
    if (headerSort) sp->SetUserColAction(1);
    sp->SetShadowColor(fpSpread::RGB(204, 226, 244));
    sp->SetShadowText(0);
    sp->SetDAutoCellTypes(true);
    sp->SetBackColorStyle(1);
    sp->SetSelBackColor(fpSpread::RGB(254, 254, 186));
    sp->SetTextTip(1);
    if (clearRows) sp->SetMaxRows(0);
    sp->SetRefStyle(2);
    if (oddEven) sp->SetOddEvenRowColor(GetOddRowColor(), 0, GetEvenRowColor(), 0);
    for (int a = 0; a <= 2; ++a) sp->SetActionKey(a, false, false, 0);
    if (sp->RowHeadersShow() && clearRows) sp->SetText(0, 0, QStringLiteral("No"));
}

void CheckListSpreadDesign(fpSpread* sp, int editCol, bool headerSort, bool oddEven)
{
    sp->SetAppearanceStyle(0);
    sp->SetNoBeep(true);
    sp->SetCursorType(0);
    sp->SetCursorStyle(2);
    // The whole sheet is locked first and the check column opened after it; the other way round
    // the sheet-wide lock would cover that column too.
    At(sp, -1, -1);
    sp->SetLock(true);
    At(sp, editCol, -1);
    sp->SetLock(false);
    sp->SetBackColorStyle(1);
    sp->SetSelBackColor(fpSpread::RGB(0, 80, 250));
    sp->SetSelectBlockOptions(4);
    sp->SetMaxRows(0);
    sp->SetRefStyle(2);
    sp->SetShadowColor(fpSpread::RGB(204, 226, 244));
    sp->SetShadowText(0);
    if (sp->RowHeadersShow()) sp->SetText(0, 0, QStringLiteral("No"));
    sp->SetTextTip(1);
    if (headerSort) sp->SetUserColAction(1);
    if (oddEven) sp->SetOddEvenRowColor(GetOddRowColor(), 0, GetEvenRowColor(), 0);
    for (int a = 0; a <= 2; ++a) sp->SetActionKey(a, false, false, 0);
}

// --- cell types, locks, rows and columns -----------------------------------------------

void SetNumberCell(fpSpread* sp, int col, int decimals, bool vCenter, int row, bool negRed, bool hCenter)
{
    At(sp, col, row);
    sp->SetCellType(fpSpread::CT_Number);
    sp->SetTypeNumberDecPlaces(decimals);
    sp->SetTypeNumberShowSep(true);
    sp->SetTypeNumberMax(999999999999.0);
    sp->SetTypeNumberMin(-999999999999.0);
    if (vCenter) sp->SetTypeVAlign(2);
    if (hCenter) sp->SetTypeHAlign(2);
    if (negRed) sp->SetTypeNegRed(true);
}

void SetPercentCell(fpSpread* sp, int col, int decimals, bool vCenter, int row, bool negRed)
{
    At(sp, col, row);
    sp->SetCellType(fpSpread::CT_Percent);
    sp->SetTypePercentDecPlaces(decimals);
    if (vCenter) sp->SetTypeVAlign(2);
    if (negRed) sp->SetTypeNegRed(true);
}

void SetPictureCell(fpSpread* sp, int col, int row)
{
    At(sp, col, row);
    sp->SetCellType(fpSpread::CT_Picture);
    sp->SetTypePictStretch(true);
    sp->SetTypePictCenter(true);
    sp->SetTypePictMaintainScale(true);
}

void SetNumberCol(fpSpread* sp, int col, bool vCenter)
{
    At(sp, col, -1);
    sp->SetCellType(fpSpread::CT_Number);
    sp->SetTypeNumberDecPlaces(0);
    if (vCenter) sp->SetTypeVAlign(2);
}

// With colour, unlocking paints the column white again, unlike SetRowLock, which leaves the colour
// when it unlocks.
void SetColLock(fpSpread* sp, int col, bool colour, bool lock)
{
    At(sp, col, -1);
    sp->SetLock(lock);
    if (colour) sp->SetBackColor(lock ? GetLockColor() : White);
}

// Puts the current column back, so it can be called in the middle of a series of property calls.
void SetColHidden(fpSpread* sp, int col, bool hidden)
{
    int keep = sp->Col();
    sp->SetCol(col);
    sp->SetColHidden(hidden);
    sp->SetCol(keep);
}

void ShowLastRow(fpSpread* sp)
{
    sp->ShowCell(sp->LeftCol(), sp->MaxRows(), fpSpread::PosBottomLeft);
}

// row -2 means the active row, and the caller's variable then holds its number. With shrink the
// sheet ends at the last row that has data, so empty rows at the end go as well.
void DeleteSpreadRow(fpSpread* sp, int& row, bool notify, bool shrink)
{
    if (row == -2) row = sp->ActiveRow();
    sp->DeleteRows(row, 1);
    if (shrink) sp->SetMaxRows(sp->DataRowCnt());
    sp->Refresh();
    if (notify) modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
}

void SpreadMyMoveCols(fpSpread* sp, int firstCol, int lastCol, int destCol)
{
    try {
        sp->SetReDraw(false);
        int n = lastCol - firstCol + 1;
        // Room is made first, so the insertion does not push the last columns off the sheet.
        sp->SetMaxCols(sp->MaxCols() + n);
        sp->InsertCols(destCol, n);
        int s1 = firstCol < destCol ? firstCol : firstCol + n;
        int s2 = firstCol < destCol ? lastCol : lastCol + n;
        sp->MoveColRange(s1, s2, destCol);
        sp->DeleteCols(s1, n);
        sp->SetMaxCols(sp->MaxCols() - n);
        sp->SetReDraw(true);
    } catch (const VbError& e) {
        sp->SetReDraw(true);
        ErrorReport::Show(e, QStringLiteral("SpreadMyMoveCols"), ErrObjKind::Module, QStringLiteral("modSpread60"));
    }
}

// Walks up and down from row while the text in col stays the same. With texts A, A, B, B, B, row 4
// gives 3 to 5. The upward walk ends at row 1, the downward one at the last data row.
void GetMergeRange(fpSpread* sp, int row, int col, int& firstRow, int& lastRow)
{
    const QString ref = modWinApi::GetCellText(sp, col, row);
    sp->SetCol(col);
    QString ref2;
    // In this merge mode a run also breaks where the left neighbour's text changes; an empty left
    // text switches that test off.
    if (sp->ColMerge() == 2 && col > 1) ref2 = modWinApi::GetCellText(sp, col - 1, row);
    auto belongs = [&](int r) {
        if (modWinApi::GetCellText(sp, col, r) != ref) return false;
        return ref2.isEmpty() || modWinApi::GetCellText(sp, col - 1, r) == ref2;
    };
    int r = row;
    while (r - 1 > 0 && belongs(r - 1)) --r;
    firstRow = r;
    r = row;
    int last = sp->DataRowCnt();
    while (r + 1 <= last && belongs(r + 1)) ++r;
    lastRow = r;
}

// --- totals ------------------------------------------------------------------------

namespace {
// Stands in the total grid where the main grid above shows its vertical bar,
// so that both viewports are equally wide and scroll alike; draws nothing.
class BlankBar : public QScrollBar {
public:
    explicit BlankBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
    {
        // TotalLink knows its bar by this name and does not install a second one when the grid is
        // designed again.
        setObjectName(QStringLiteral("totalBlankBar"));
        setEnabled(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
    }
};

// Keeps a total grid in step with its main grid: the same column widths and
// row-header width, the same sideways scroll, no scroll bars of its own and
// a height that fits its row. It holds the main grid's parts by guarded
// pointers: the two grids go in either order when their window closes.
class TotalLink : public QObject {
public:
    // A child of the total grid, so it goes when that grid goes. After connecting signals and
    // event filters it matches row header, bars and height once, so that the grids agree before
    // the first event arrives.
    TotalLink(fpSpread* t, fpSpread* m)
        : QObject(t), m_t(t), m_m(m), m_hbar(m->horizontalScrollBar()), m_vbar(m->verticalScrollBar()),
          m_vbox(m->verticalScrollBar()->parentWidget()), m_vhead(m->verticalHeader())
    {
        setObjectName(QStringLiteral("totalLink"));
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (t->verticalScrollBar()->objectName() != QLatin1String("totalBlankBar"))
            t->setVerticalScrollBar(new BlankBar(t));
        t->setHorizontalScrollMode(m->horizontalScrollMode());
        connect(m_hbar, &QScrollBar::valueChanged, this, [this] { follow(); });
        connect(m_hbar, &QScrollBar::rangeChanged, this, [this] { follow(); });
        // A scroll bar clamps its value to its range, so a position cut short earlier is applied
        // again once the total's range has grown.
        connect(t->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { follow(); });
        // The total row never scrolls by itself (a click on a half-shown cell,
        // a sideways wheel): it snaps back under the main grid's columns.
        connect(t->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
        t->setAutoScroll(false);
        connect(m->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int) {
            // Qt counts sections from 0, the grid its columns from 1.
            copyColumn(logical + 1);
            follow();
        });
        m_vbar->installEventFilter(this);
        if (m_vbox == m)
            m_vbox = nullptr;
        else if (m_vbox)
            m_vbox->installEventFilter(this);
        m_vhead->installEventFilter(this);
        m->installEventFilter(this);
        t->installEventFilter(this);
        // The total's figures are the largest of their columns: once a fill
        // is over, the main grid's column widens to show them whole.
        connect(t->model(), &QAbstractItemModel::dataChanged, this, [this] {
            // A fill sends many changes; the flag lets them share one pass, run when control is
            // back in the event loop.
            if (!m_fitPending) {
                m_fitPending = true;
                QTimer::singleShot(0, this, [this] {
                    m_fitPending = false;
                    fitFigures();
                });
            }
        });
        matchRowHeader();
        matchBars();
        fitHeight();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Watches without consuming: False lets the event go on to its object. Events other than
        // the listed ones are passed over at once.
        const QEvent::Type ty = e->type();
        if (ty != QEvent::Show && ty != QEvent::Hide && ty != QEvent::Resize && ty != QEvent::FontChange &&
            ty != QEvent::Polish)
            return false;
        if (o == m_vhead) {
            matchRowHeader();
        } else if (o == m_vbar || (m_vbox && o == m_vbox)) {
            matchBars();
        } else if (o == m_m) {
            // The grid lays out its bars once it has handled this event.
            if (!m_pending) {
                m_pending = true;
                QTimer::singleShot(0, this, [this] {
                    m_pending = false;
                    matchBars();
                });
            }
        } else if (o == m_t && ty != QEvent::Hide) {
            fitHeight();
            matchBars();
        }
        return false;
    }

private:
    // Takes a column number counted from 1; the row header and columns missing in either grid are
    // ignored. A hidden column is hidden here too, and its width is not copied.
    void copyColumn(int c)
    {
        if (!m_m || c < 1 || c > m_m->MaxCols() || c > m_t->MaxCols())
            return;
        m_t->SetCol(c);
        m_t->SetColHidden(m_m->IsColHidden(c));
        if (!m_m->IsColHidden(c))
            m_t->SetColWidth(c, m_m->ColWidth(c));
    }
    // As wide as the main grid's row header, which widens to its row
    // numbers: set as the total's own width, so its own sizing keeps it.
    void matchRowHeader()
    {
        if (!m_vhead || m_vhead->isHidden() || !m_t->RowHeadersShow())
            return;
        const int cw = std::max(1, m_t->fontMetrics().horizontalAdvance(QLatin1Char('0')));
        // The pixel width, less 6, is turned into a count of digit widths: a header of 48 pixels
        // with digits 7 wide gives (48 - 6) / 7 = 6. The lower limit of 1 on cw avoids a division
        // by zero.
        if (m_t->verticalHeader()->width() != m_vhead->width())
            m_t->SetColWidth(0, (m_vhead->width() - 6) / double(cw));
    }
    // Widens the main grid, not the total: the header signal then copies the new width down
    // through copyColumn. Hidden columns, spanned cells and cells whose text is no number once the
    // commas are gone, such as "[합 계]", are skipped.
    void fitFigures()
    {
        if (!m_m || m_t->MaxRows() < 1)
            return;
        QStyleOptionViewItem opt;
        opt.initFrom(m_t);
        opt.widget = m_t;
        opt.font = m_t->font();
        opt.fontMetrics = m_t->fontMetrics();
        for (int c = 1; c <= std::min(m_t->MaxCols(), m_m->MaxCols()); ++c) {
            const QModelIndex i = m_t->model()->index(0, c - 1);
            bool figure = false;
            i.data(Qt::DisplayRole).toString().remove(QLatin1Char(',')).toDouble(&figure);
            if (!figure || m_t->IsColHidden(c) || m_t->columnSpan(0, c - 1) > 1)
                continue;
            const int have = m_t->columnWidth(c - 1);
            // The difference between column width and cell rectangle is added, so that the text
            // fits the cell and not just the column.
            m_m->WidenColumnTo(c, m_t->itemDelegateForIndex(i)->sizeHint(opt, i).width() + (have - m_t->visualRect(i).width()));
        }
    }
    // Where the main grid has a vertical bar the total grid keeps an empty
    // one of the same width. The bar sits in a box that the grid shows and
    // hides.
    void matchBars()
    {
        if (!m_vbar)
            return;
        // isHidden tells whether the bar itself was hidden, so this also works while the window is
        // not on screen yet, when isVisible would be False.
        const bool bar = !m_vbar->isHidden() && (!m_vbox || !m_vbox->isHidden());
        m_t->setVerticalScrollBarPolicy(bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        follow();
    }
    void follow()
    {
        // the total under the column the main grid keeps in view
        if (m_m) {
            m_t->SetKeyColumn(m_m->KeyColumn());
            // by pixels once the main grid froze its lead (it scrolls so)
            if (m_t->horizontalScrollMode() != m_m->horizontalScrollMode())
                m_t->setHorizontalScrollMode(m_m->horizontalScrollMode());
        }
        // Setting the value it already has sends no signal, so the snap-back connection above does
        // not loop.
        if (m_hbar)
            m_t->horizontalScrollBar()->setValue(m_hbar->value());
    }
    void fitHeight()
    {
        // One row: the total row (a grid left with more shows the first).
        int h = m_t->MaxRows() > 0 ? m_t->rowHeight(0) : m_t->verticalHeader()->defaultSectionSize();
        h += 2 * m_t->frameWidth();
        if (!m_t->horizontalHeader()->isHidden())
            h += m_t->horizontalHeader()->height();
        // Setting the height causes a resize event that leads back here; the comparison ends that
        // circle.
        if (m_t->minimumHeight() != h || m_t->maximumHeight() != h)
            m_t->setFixedHeight(h);
    }

    // A plain pointer is enough: the link is this grid's child and ends with it.
    fpSpread* m_t;
    QPointer<fpSpread> m_m;
    QPointer<QScrollBar> m_hbar, m_vbar;
    QPointer<QWidget> m_vbox;
    QPointer<QHeaderView> m_vhead;
    bool m_pending = false, m_fitPending = false;
};
}

// The main grid's columns must be laid out before the call, since their number, widths and hidden
// state are copied here; TotalLink follows later changes of width.
void TotalSpreadDesign(fpSpread* t, fpSpread* m, int labelCol)
{
    t->SetAppearanceStyle(0);
    // The main grid above carries the captions; the total row shows none,
    // neither its own nor the column letters.
    t->SetColHeadersShow(false);
    t->SetMaxRows(1);
    t->SetMaxCols(m->MaxCols());
    for (int c = 1; c <= m->MaxCols(); ++c) {
        t->SetCol(c);
        if (m->IsColHidden(c)) {
            t->SetColHidden(true);
        } else {
            t->SetColHidden(false);
            t->SetColWidth(c, m->ColWidth(c));
        }
    }
    CommonSpreadDesign(t, true, false, true, true, true);
    // CommonSpreadDesign has just set the row-select mode, which is undone here, so this must come
    // after it.
    t->SetOperationMode(0);
    t->SetSelectBlockOptions(0);
    t->SetText(labelCol, 1, QStringLiteral("[합 계]"));
    t->SetActiveCell(0, 0);
    At(t, -1, t->MaxRows());
    t->SetBackColor(TotalGridColor);
    t->SetGrayAreaBackColor(TotalGridColor);
    if (m->RowHeadersShow()) {
        t->SetRowHeadersShow(true);
        t->SetColWidth(0, m->ColWidth(0));
        At(t, 0, 1);
        t->SetCellType(fpSpread::CT_StaticText);
        t->SetText(0, 1, QStringLiteral(" "));
    }
    // Designed again (a new column layout): the old link goes with it.
    delete t->findChild<QObject*>(QStringLiteral("totalLink"), Qt::FindDirectChildrenOnly);
    new TotalLink(t, m);
}

// Appends the row after the last one and tags its header cell; the menu's subtotals-only command
// tells the row by this tag. InsertSubTotal has to be told about the row with totalRowPresent.
void AddGrandTotalRow(fpSpread* sp, int labelCol, bool bold, const QVariant& caption, long colour)
{
    sp->SetMaxRows(sp->MaxRows() + 1);
    const int r = sp->MaxRows();
    sp->SetText(labelCol, r, caption.toString());
    Block(sp, 1, r, sp->MaxCols(), r);
    sp->SetBackColor(colour);
    sp->SetLock(true);
    sp->SetBlockMode(false);
    sp->SetCellTag(0, r, TagGrandTotal);
    if (bold)
        BoldRow(sp, r);
    if (r > 1) {
        bool hidden = sp->IsRowHidden(r - 1);
        // The hidden row is shown for a moment so that its real height can be read, then hidden
        // again.
        if (hidden) { sp->SetRow(r - 1); sp->SetRowHidden(false); }
        double h = sp->RowHeight(r - 1);
        if (hidden) { sp->SetRow(r - 1); sp->SetRowHidden(true); }
        sp->SetRowHeight(r, h);
    }
}

// The last row is taken as the total row: with 10 rows, column 3 gets "SUM(R1C3:R9C3)" in row 10.
// skipSubTotals writes a plain number instead.
void SetColSumFormula(fpSpread* sp, int col, bool skipSubTotals)
{
    if (skipSubTotals) {
        SetColSumFormula2(sp, col);
        return;
    }
    At(sp, col, sp->MaxRows());
    sp->SetFormula(SumFormula(col, sp->MaxRows() - 1));
}

// Adds up the rows above the last, leaving out tagged subtotals: 100, 200 and a subtotal of 300
// give 300, not 600. The result is a fixed value, so it must be called again after the figures
// change.
void SetColSumFormula2(fpSpread* sp, int col)
{
    try {
        double sum = 0;
        for (int r = 1; r <= sp->MaxRows() - 1; ++r) {
            if (sp->GetCellTag(0, r) == TagSubTotal) continue;
            sum += LeadingNumber(sp->GetValue(col, r));
        }
        sp->SetText(col, sp->MaxRows(), sum);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("SetColSumFormula2"), ErrObjKind::Module, QStringLiteral("modSpread60"));
    }
}

// Empties the whole of destCol and puts the sum of srcCol into its first row, so the two columns
// must differ.
void SetColSumCell(fpSpread* sp, int srcCol, int destCol)
{
    At(sp, destCol, -1);
    sp->SetFormula(QString());
    sp->SetText(QString());
    At(sp, destCol, 1);
    sp->SetFormula(SumFormula(srcCol, sp->MaxRows()));
}

// Pairs with RestoreLastRow: between the two calls the rows can be worked on without the total
// row. The row is saved before it is deleted, and the sheet needs at least one row.
void CutLastRow(fpSpread* sp)
{
    const int n = sp->MaxRows();
    auto cut = std::make_unique<CutRow>();
    for (int c = 1; c <= sp->MaxCols(); ++c) cut->texts.append(modWinApi::GetCellText(sp, c, n));
    // The whole row is kept, so that the total row comes back with its tag,
    // lock, colours and formulas, not as bare texts.
    cut->state = sp->SaveRow(n);
    g_cut = std::move(cut);
    sp->DeleteRows(sp->MaxRows(), 1);
    sp->SetMaxRows(sp->MaxRows() - 1);
}

// Adds a row in either case: with an empty store it stays blank. The saved state is preferred; the
// texts are used when no state was kept.
void RestoreLastRow(fpSpread* sp)
{
    sp->SetMaxRows(sp->MaxRows() + 1);
    const int r = sp->MaxRows();
    if (g_cut) {
        if (g_cut->state) {
            sp->RestoreRow(r, g_cut->state);
        } else {
            for (int c = 1; c <= sp->MaxCols() && c <= g_cut->texts.size(); ++c)
                sp->SetText(c, r, g_cut->texts[c - 1]);
        }
    }
    g_cut.reset();
}

// --- subtotals ------------------------------------------------------------------------

void SetRowLock(fpSpread* sp, int row, bool colour, bool lock)
{
    At(sp, -1, row);
    sp->SetLock(lock);
    if (colour && lock) sp->SetBackColor(GetLockColor());
}

bool IsSubTotRow(fpSpread* sp, int row)
{
    At(sp, 0, row);
    return sp->CellTag() == TagSubTotal;
}

namespace {
// Tags, locks, bolds and colours the subtotal rows row..row+count.
void MarkSubTotRows(fpSpread* sp, int row, bool bold, bool colour, int count, double height)
{
    // count is the number of rows beyond the first: 0 marks one row. SetRowLock paints the lock
    // colour first, and the subtotal colour then covers it; the height is set just with bold.
    for (int r = row; r <= row + count; ++r) {
        sp->SetCellTag(0, r, TagSubTotal);
        SetRowLock(sp, r, true, true);
        if (bold) {
            BoldRow(sp, r);
            sp->SetRowHeight(r, height);
        }
        // The row's colour, not each cell's: the same on every column (the
        // row header keeps its own), without a style per cell of every subtotal.
        if (colour) {
            At(sp, -1, r);
            sp->SetBackColor(SubTotalColor);
        }
    }
}

// Turns drawing off for a pass and puts it back as it was, also on errors.
struct RedrawOff {
    fpSpread* sp;
    bool was;
    explicit RedrawOff(fpSpread* s) : sp(s), was(s->ReDraw()) { sp->SetReDraw(false); }
    ~RedrawOff() { sp->SetReDraw(was); }
};
}

void InsertSubTotRows(fpSpread* sp, int row, bool bold, bool noInsert, bool colour, int count)
{
    // Read before the insertion moves the rows; a row past the end borrows the last row's height.
    double h = sp->RowHeight(row > sp->MaxRows() ? sp->MaxRows() : row);
    if (!noInsert) {
        sp->SetMaxRows(sp->MaxRows() + count + 1);
        sp->InsertRows(row, count + 1);
    }
    MarkSubTotRows(sp, row, bold, colour, count, h);
}

void InsertSubTotal(fpSpread* sp, int keyCol, const std::vector<int>& sumCols, int lastIndex, int labelCol,
                    int copyCol1, int firstRow, bool totalRowPresent, int stopRow, bool twoColKey,
                    int copyCol2, bool writeKey, int firstCopiedCol, bool bold, bool /*unused*/,
                    int lastCopiedCol, const QVariant& caption, int spacer, bool pageBreak, int cumulativeLines)
{
    // Works in two passes. The walk compares keys row by row and notes in blocks where a subtotal
    // belongs, with its sums; the second pass inserts the rows and fills them. Keys A, A, B, B in
    // rows 1 to 4 without a total row give a block before row 3 and one before the added end row
    // 5; once inserted, the subtotals stand in rows 3 and 6. Rows must already be grouped by key,
    // since a change of key closes a group.
    RedrawOff off(sp);
    try {
        // lastIndex is the last index used, not a count: 1 means two sums, and it is cut to the
        // columns given.
        const int nSums = std::max(0, std::min<int>(lastIndex + 1, int(sumCols.size())));
        const int cum = cumulativeLines > 0 ? 1 : 0;
        auto keyOf = [&](int r) {
            QString k = modWinApi::GetCellText(sp, keyCol, r);
            if (twoColKey) k = modWinApi::GetCellText(sp, keyCol - 1, r) + k;
            return k;
        };

        // A total row stays last and keeps the values it shows: its formulas
        // would otherwise widen over the inserted rows and count them twice.
        int need = 2;
        if (totalRowPresent) {
            At(sp, -1, sp->MaxRows());
            sp->SetFormula(QString());
            need = 3;
        }
        // Fewer rows than this leave nothing to group: two data rows are needed, plus the total
        // row when there is one.
        if (sp->DataRowCnt() < need) return;

        // First the walk over the rows as they stand decides where each
        // subtotal goes; then all of them go in at once, so that the pass
        // grows with the rows instead of with rows times subtotals.
        struct Pending {
            int row;  // the subtotal goes in before this row
            QString key;
            // sums belongs to this group alone, totals is the running sum up to and including it,
            // copied at that point of the walk.
            std::vector<double> sums, totals;
            double height;
        };
        std::vector<Pending> blocks;
        std::vector<double> grp(size_t(nSums), 0.0), total(grp.size(), 0.0);
        // A group gets a subtotal when it has more rows than this: one row is enough with
        // OneLineSubTotal 1, otherwise two are needed.
        const int minRows = OneLineSubTotal == 1 ? 0 : 1;

        int r = firstRow;
        QString prevKey = keyOf(r);
        int groups = 0, inGroup = 0;
        bool lastWasSub = false;
        // Without a total row an empty end row closes the last group; with
        // one, the total row itself is where the walk ends.
        const bool endRow = !totalRowPresent;
        if (endRow) sp->SetMaxRows(sp->MaxRows() + 1);
        const int baseMax = sp->MaxRows();
        // 0 walks up to the last row, which is the total row or the empty end row and is not
        // summed.
        if (stopRow == 0) stopRow = baseMax;
        if (firstCopiedCol != 0 && lastCopiedCol == 0) lastCopiedCol = firstCopiedCol;

        for (;;) {
            QString curKey;
            if (r < stopRow) {
                curKey = keyOf(r);
            } else {
                // At the stop row the walk ends without closing the group when it is too short, or
                // when a grand total follows a single group, whose subtotal would repeat it;
                // cumulative lines lift the second case.
                if ((totalRowPresent && groups == 0 && cum == 0) || inGroup <= minRows) break;
                // The added blank makes the key differ from the previous one, so the last group
                // closes through the same branch as the others.
                curKey = prevKey + QLatin1Char(' ');
            }
            if (curKey != prevKey) {
                // No subtotal for a group that is too short, has "[전기이월]" in its key or already
                // ends in a subtotal row.
                if (inGroup > minRows && !prevKey.contains(QStringLiteral("[전기이월]")) && !lastWasSub) {
                    for (int i = 0; i < nSums; ++i)
                        if (sumCols[size_t(i)] > 0) total[size_t(i)] += grp[size_t(i)];
                    blocks.push_back({r, prevKey, grp, total, sp->RowHeight(std::min(r, baseMax))});
                }
                std::fill(grp.begin(), grp.end(), 0.0);
                ++groups;
                prevKey = curKey;
                inGroup = 0;
            }
            // The walk covers every row before the stop row, the last one too.
            if (r >= stopRow) break;
            // Subtotal rows from an earlier pass count as rows of the group but not in its sums.
            if (sp->GetCellTag(0, r) != TagSubTotal) {
                for (int i = 0; i < nSums; ++i)
                    grp[size_t(i)] += LeadingNumber(modWinApi::GetCellText(sp, sumCols[size_t(i)], r));
                lastWasSub = false;
            } else {
                lastWasSub = true;
            }
            ++inGroup;
            ++r;
        }

        const int sp1 = spacer == 1 ? 1 : 0;
        const int count = 1 + cum + sp1;
        std::vector<std::pair<int, int>> at;
        at.reserve(blocks.size());
        for (const Pending& b : blocks) at.emplace_back(b.row, count);
        sp->InsertRowGroups(at);

        int shift = 0;
        for (const Pending& b : blocks) {
            // Blocks above have pushed this one down: original rows 3 and 5 with count 1 become 3
            // and 6, with count 3 they become 3 and 8.
            const int nr = b.row + shift;  // the subtotal row
            shift += count;
            MarkSubTotRows(sp, nr, bold, true, cum, b.height);
            if (pageBreak && b.row < baseMax) {  // not before the last row
                sp->SetRow(nr + count);
                sp->SetRowPageBreak(true);
            }
            const double h = sp->RowHeight(nr);
            if (writeKey) {
                for (int i = 0; i <= cum; ++i) {
                    sp->SetText(keyCol, nr + i, b.key);
                    if (firstCopiedCol > 0)
                        for (int c = firstCopiedCol; c <= lastCopiedCol; ++c)
                            sp->SetText(c, nr + i, modWinApi::GetCellText(sp, c, nr - 1));
                }
            }
            sp->SetText(labelCol, nr, caption.toString());
            if (cum) sp->SetText(labelCol, nr + 1, QStringLiteral("[누 계]"));
            if (sp1) {
                const int sr = nr + 1 + cum;
                sp->SetRowHeight(sr, h * 1.5);
                // The spacer is one cell over the full width and, unlike the lines above it, gets
                // no subtotal tag.
                sp->AddCellSpan(1, sr, sp->MaxCols(), 1);
            }
            for (int i = 0; i < nSums; ++i) {
                if (sumCols[size_t(i)] <= 0) continue;
                sp->SetText(sumCols[size_t(i)], nr, b.sums[size_t(i)]);
                if (cum) sp->SetText(sumCols[size_t(i)], nr + 1, b.totals[size_t(i)]);
            }
            if (copyCol1 > 0) sp->SetText(copyCol1, nr, modWinApi::GetCellText(sp, copyCol1, nr - 1));
            if (copyCol2 > 0) sp->SetText(copyCol2, nr, modWinApi::GetCellText(sp, copyCol2, nr - 1));
        }
        if (endRow) sp->SetMaxRows(sp->MaxRows() - 1);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("InsertSubTotal"), ErrObjKind::Module, QStringLiteral("modMain"));
    }
}

// --- settings menu and keys ----------------------------------------------------------------

namespace {
// Asks for a whole number until it is 0 or within [lo, hi]; false on cancel.
bool AskNumber(const QString& prompt, const QString& title, int current, int lo, int hi, bool zeroAllowed,
               QString* typed, int* value)
{
    // Asks again until the answer fits; an empty answer counts as cancel. Decimals are cut, so
    // "12.7" gives 12, while typed keeps the text as entered.
    for (;;) {
        QString a = modInputBox::InputBox(prompt, title, QString::number(current));
        if (a.isEmpty()) return false;
        int v = int(LeadingNumber(a));
        if ((zeroAllowed && v == 0) || (v >= lo && v <= hi)) {
            *typed = a;
            *value = v;
            return true;
        }
    }
}

// The last answer, shared by the program's grids and kept while it runs; it is stored before the
// check, so a refused entry is offered again.
QString g_lastSeparator = QStringLiteral("5");
}

void ShowSpreadMenu(QWidget* frm, fpSpread* sp, bool reportCols, const QString& suffix, bool shortcuts,
                    bool subTotals)
{
    // The two digits before an item's text are the number of its case below. The shortcut item
    // needs both reportCols and shortcuts.
    QStringList items;
    items << QStringLiteral("08구분선 표시");
    if (sp->RowHeadersShow()) items << QStringLiteral("09그리드 줄번호 넓이 변경");
    items << QStringLiteral("-") << QStringLiteral("01그리드 【줄높이】변경")
          << QStringLiteral("02【글자크기】       변경") << QStringLiteral("-")
          << QStringLiteral("03폼 및 그리드 설정【초기화】");
    if (reportCols) {
        items << QStringLiteral("-") << QStringLiteral("04【보고서】용 칼럼 설정");
        if (shortcuts) items << QStringLiteral("-") << QStringLiteral("05시트내 【단축키】 목록");
    }
    if (subTotals)
        items << QStringLiteral("-") << QStringLiteral("06【소계】숨김/보기") << QStringLiteral("07【소계만】보기/해제");
    items << QStringLiteral("-") << QStringLiteral("00메    뉴      닫    기");

    switch (modWinApi::ShowPopupMenu(frm, items)) {
    case 1: {
        const int cur = int(sp->RowHeight(-1));
        QString typed;
        int v = 0;
        if (!AskNumber(QStringLiteral("변경할 그리드의 줄높이를 입력하세요.(입력범위: 8~300, 0:기본값)"),
                       QStringLiteral("그리드의 줄높이 변경"), cur, 8, 300, true, &typed, &v))
            return;
        if (v == cur) return;
        // 0 goes to the layout file but leaves the grid as it is; otherwise the rows take v and
        // the header row v + 2.
        if (v != 0) {
            sp->SetRowHeight(-1, v);
            sp->SetRowHeight(0, v + 2);
        }
        modFormIni::SaveSpreadIni_Gn(frm, sp, QStringLiteral("RowHeight"), typed, suffix);
        return;
    }
    case 2: {
        const int cur = int(sp->CellFontSize(1, 1));
        QString typed;
        int v = 0;
        if (!AskNumber(QStringLiteral("변경할 글자의 크기를 입력하세요.(입력범위: 8~60, 0:기본값)"),
                       QStringLiteral("그리드내 글자크기 변경"), cur, 8, 60, true, &typed, &v))
            return;
        if (v == cur) return;
        if (v != 0) {
            At(sp, -1, -1);
            sp->SetFontSize(v);
            At(sp, -1, 0);
            sp->SetFontSize(v);
        }
        modFormIni::SaveSpreadIni_Gn(frm, sp, QStringLiteral("FontSize"), typed, suffix);
        return;
    }
    case 3: {
        const QString q = QStringLiteral("해당폼의 폼의 위치 및 크기, 그리드의 각 칸의 넓이\n\n"
                                         ", 줄높이, 글자크기등이 모두 초기화 됩니다.\n\n초기화 하시겠습니까?");
        if (modMsgBox::MsgYesNo(q, QString(), true) != modMsgBox::AnsYes) return;
        modFormIni::DelFormIni(frm->objectName() + suffix);
        modMsgBox::MsgInfo(QStringLiteral("초기화를 완료하였습니다.\n\n현재창을 닫고 다시 열어 주셔야 초기화된 "
                                          "형태가 제대로 보여집니다."));
        return;
    }
    case 4: {
        TaskForm* f = FormRegistry::Get(QStringLiteral("FrmSprRPTCol"));
        if (auto* p = dynamic_cast<ISprRPTColForm*>(f)) {
            p->SetParam(frm, sp);
            f->ShowModal(frm);
        }
        return;
    }
    case 5:
        ShowSpreadShortcuts(sp);
        return;
    case 6:
        sp->SetReDraw(false);
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            if (sp->GetCellTag(0, r) != TagSubTotal) continue;
            sp->SetRow(r);
            sp->SetRowHidden(!sp->IsRowHidden(r));
        }
        sp->SetActiveCell(1, 1);
        sp->SetReDraw(true);
        return;
    case 7:
        sp->SetReDraw(false);
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            const QString tag = sp->GetCellTag(0, r);
            sp->SetRow(r);
            // Detail rows flip, so choosing the command twice brings them back as they were, while
            // both kinds of total stay shown.
            if (tag == TagSubTotal || tag == TagGrandTotal) sp->SetRowHidden(false);
            else sp->SetRowHidden(!sp->IsRowHidden(r));
        }
        sp->SetActiveCell(1, 1);
        sp->SetReDraw(true);
        return;
    case 8: {
        int n = 0;
        for (;;) {
            QString a = modInputBox::InputBox(QStringLiteral("몇줄마다 구분선을 표시하시겠습니까?\n\n가능범위: 2 ~ 10000"),
                                              QString(), g_lastSeparator);
            if (a.isEmpty()) return;
            g_lastSeparator = a;
            bool ok = false;
            double d = a.trimmed().toDouble(&ok);
            if (!ok) {
                modMsgBox::MsgInfo(QStringLiteral("입력값이 숫자가 아닙니다. 다시 입력해 주십시요."));
                continue;
            }
            n = int(std::nearbyint(d));  // halves to even, as whole-number conversion does
            if (n < 2 || n > 10000) {
                modMsgBox::MsgInfo(QStringLiteral("입력값이 범위를 벗어났습니다. 다시 입력해 주십시요."));
                continue;
            }
            break;
        }
        // Rows marked by an earlier choice turn white first, told by their colour, or two spacings
        // would show together.
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            At(sp, -1, r);
            if (sp->BackColor() == SeparatorRowColor) sp->SetBackColor(White);
        }
        // With n = 5 and 12 rows, rows 5 and 10 are marked; with n above the row count, none.
        for (int r = n; r <= sp->MaxRows(); r += n) {
            At(sp, -1, r);
            sp->SetBackColor(SeparatorRowColor);
        }
        sp->Refresh();
        return;
    }
    case 9: {
        const int cur = int(sp->ColWidth(0));
        QString typed;
        int v = 0;
        if (!AskNumber(QStringLiteral("변경할 그리드의 줄번호 넓이를 입력하세요.(입력범위: 1~9)"),
                       QStringLiteral("그리드 줄번호 넓이 변경"), cur, 1, 9, false, &typed, &v))
            return;
        if (v == cur) return;
        sp->SetColWidth(0, v);
        return;
    }
    default:
        return;
    }
}

// shift must be exactly 2, Ctrl alone; Ctrl with Shift or Alt does nothing. The codes are the
// letters F, E, W and H.
void SpreadKeyDown(fpSpread* sp, int keyCode, int shift)
{
    if (shift != 2) return;
    switch (keyCode) {
    case 70:
        ShowFindInSpread(sp, -1, -1);
        break;
    case 69:
        if (sp->ActiveRow() != 0) {
            sp->SetRow(sp->ActiveRow());
            sp->SetRowHidden(true);
        }
        break;
    case 87: {
        const int r = sp->ActiveRow();
        // Shows just the direct neighbours: with rows 4 and 5 hidden and row 6 active, row 5
        // appears.
        if (r > 1) { sp->SetRow(r - 1); sp->SetRowHidden(false); }
        if (r < sp->MaxRows()) { sp->SetRow(r + 1); sp->SetRowHidden(false); }
        break;
    }
    case 72:
        ShowSpreadShortcuts(sp);
        break;
    default:
        break;
    }
}

void ShowSpreadShortcuts(fpSpread* sp)
{
    modMsgBox::MsgInfo(QStringLiteral(" - Ctrl + H : 단축키 목록보기\n\n - Ctrl + F : 찾기\n\n"
                                      " - Ctrl + E : 행숨김\n\n - Ctrl + W : 행숨김 취소(아래/위행)"),
                       QStringLiteral("시트내 단축키 목록"));
    sp->setFocus();
}

void ShowFindInSpread(fpSpread* sp, int firstCol, int lastCol)
{
    TaskForm* f = FormRegistry::Get(QStringLiteral("FrmFindInSpread"));
    if (auto* p = dynamic_cast<IFindInSpreadForm*>(f)) {
        p->SetFormInit(sp, firstCol, lastCol);
        f->ShowModal(sp);
    }
}

// Asks when the new value is already in the cell: No writes prevValue back. The cell is
// highlighted while the question is open and gets its own colours again whatever the answer. A
// VbError is reported and counts as No.
bool ReallyEdit(fpSpread* sp, const QVariant& prevValue, int col, int row, bool defaultYes, const QString& prompt)
{
    try {
        At(sp, col, row);
        const long back = sp->CellBackColor(col, row);
        const long fore = sp->CellForeColor(col, row);
        sp->SetBackColor(fpSpread::RGB(0, 80, 250));
        sp->SetForeColor(fpSpread::RGB(255, 255, 128));
        const QString q = (prompt.isEmpty() ? QStringLiteral("정말 수정하시겠습니까?") : prompt)
            + QStringLiteral("\n이전 데이터: ") + prevValue.toString();
        const int ans = modMsgBox::MsgYesNo(q, QString(), defaultYes);
        // The cell is chosen again, as handlers that ran during the question may have moved the
        // current cell.
        At(sp, col, row);
        sp->SetBackColor(back);
        sp->SetForeColor(fore);
        if (ans != modMsgBox::AnsYes) {
            sp->SetText(col, row, prevValue.toString());
            return false;
        }
        return true;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("ReallyEdit"), ErrObjKind::Module, QStringLiteral("modSpread60"));
        return false;
    }
}
}
