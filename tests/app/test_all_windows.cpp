// Every window that the menu and the toolbar open: each registered one opens
// on the fixture firm, on a screen of 1,600 x 1,000 and of 1,024 x 768 under a
// window manager, inside the main window's work area at no less than what its
// contents need, shows no caption cut, no grid column without its caption
// and no one-line box out of shape, and loads and closes without an error
// box, an exception, a crash or a widget left outside its parent's layout;
// every other one is listed as not built yet. The cases grow by themselves
// as windows are registered.
#include "OnDisplay.h"
#include "app/MainMenuDefs.h"
#include "app/AppWindows.h"
#include "app/frmMain.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "support/CutCaptions.h"
#include "support/CutCells.h"
#include "support/FirmFixture.h"
#include "support/ReportFirm.h"
#include "core/util/modMsgBox.h"
#include "support/GridScroll.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/WindowStarts.h"
#include "ui/grid/SpreadFormula.h"
#include "ui/grid/FrozenColumns.h"
#include "ui/grid/fpSpread.h"
#include "ui/controls/MasterForms.h"
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <cctype>
#include <iostream>

namespace {
// Windows of the menu that have no window class yet. A window leaves this
// list when it is registered (the check below says so).
const char* const kNotBuiltYet[] = {
#include "NotBuiltWindows.inc"
};

void AddWindow(QStringList* out, const char* window)
{
    const QString w = QString::fromUtf8(window ? window : "");
    if (!w.isEmpty() && !out->contains(w, Qt::CaseInsensitive))
        *out << w;
}

// The windows of the menu entries and of the toolbar's commands, in menu order.
QStringList MenuWindows()
{
    QStringList out;
    int n = 0;
    const MenuDef* menu = MainMenuDefs::Menu(&n);
    for (int i = 0; i < n; ++i)
        AddWindow(&out, menu[i].window);
    auto viaEntry = [&](const char* command) {
        if (const MenuDef* d = command ? MainMenuDefs::Find(QString::fromUtf8(command)) : nullptr)
            AddWindow(&out, d->window);
    };
    const ToolButtonDef* buttons = MainMenuDefs::Buttons(&n);
    for (int i = 0; i < n; ++i)
        viaEntry(buttons[i].command);
    const ToolEntryDef* entries = MainMenuDefs::Entries(&n);
    for (int i = 0; i < n; ++i)
        viaEntry(entries[i].command);
    return out;
}

bool NotBuiltYet(const QString& w)
{
    for (const char* n : kNotBuiltYet)
        if (w.compare(QString::fromUtf8(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The first entry that opens the window anew with a start argument.
const MenuDef* ReopenEntry(const QString& window)
{
    int n = 0;
    const MenuDef* menu = MainMenuDefs::Menu(&n);
    for (int i = 0; i < n; ++i)
        if (menu[i].cmd == MenuCmd::Reopen && window.compare(QString::fromUtf8(menu[i].window), Qt::CaseInsensitive) == 0)
            return &menu[i];
    return nullptr;
}

// Runs the window's InitForm as the menu entry does; false when the window
// takes no start of the entry's type.
bool StartAsMenu(const MenuDef* d, TaskForm* f)
{
    const QString w = QString::fromUtf8(d->window);
    auto start = [&](const auto& arg) {
        return FormRegistry::detail::Start(w, std::type_index(typeid(arg)), f, &arg);
    };
    switch (d->args) {
    case ArgStyle::Plain:
        return start(ModeStart{d->mode});
    case ArgStyle::SlipEmpty:
        return start(SlipStart{d->mode, {}, {}, {}, {}});
    case ArgStyle::OrdEmpty:
        return start(OrdReportStart{d->mode, false, {}, {}, {}, {}, {}, {}});
    case ArgStyle::ModeKind:
        return start(ModeKindStart{d->mode, d->listKind});
    }
    return false;
}

// Every registered window that no menu entry opens.
std::vector<std::string> WindowsOpenedByWindows()
{
    AppWindows::Install();
    const QStringList menu = MenuWindows();
    // The web windows are windows of their own beside their opener, not
    // in the work area; WebWindowsTest checks where they open under a
    // window manager at both sizes, from the road that opens them.
    const QStringList own{QStringLiteral("FrmShop_Admin"), QStringLiteral("FrmWebBrowser")};
    std::vector<std::string> out;
    for (const QString& w : FormRegistry::RegisteredNames())
        if (!menu.contains(w, Qt::CaseInsensitive) && !own.contains(w, Qt::CaseInsensitive))
            out.push_back(w.toStdString());
    return out;
}

std::vector<std::string> RegisteredMenuWindows()
{
    AppWindows::Install();
    std::vector<std::string> out;
    for (const QString& w : MenuWindows())
        if (FormRegistry::IsRegistered(w))
            out.push_back(w.toStdString());
    return out;
}

class EveryWindow : public FirmTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!ondisplay::OnTheDisplay())
            return;
        ASSERT_EQ(QApplication::primaryScreen()->size(), Screen());
        // The main window with its menu, toolbar and status bar as a user
        // meets it on a 1,600 x 1,000 screen (or the smaller one of the
        // derived suite), maximised by the window manager: its work area is
        // what lies between them.
        AppWindows::Install();
        main = std::make_unique<frmMain>();
        main->SetCloseWithoutAsking(true);
        main->ShowAtRememberedSize();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        for (QSize was; was != main->size();) {
            was = main->size();
            QTest::qWait(150);
        }
        mdi = main->MdiArea();
        modMain::CurUserCode = QStringLiteral("00");  // the administrator sees every part of a window
        FormRegistry::SetModalHandler([this](TaskForm* f) { modals << f->Name(); });
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        FormRegistry::SetModalHandler({});
        main.reset();
        FirmTest::TearDown();
    }
    virtual QSize Screen() const { return {1600, 1000}; }
    // Runs the case again on a display of its size under a window manager;
    // there, runs the check.
    void OnDisplay(const std::function<void()>& check)
    {
        if (!ondisplay::OnTheDisplay())
            return ondisplay::RunOnDisplay(ondisplay::CurrentTest(), Screen());
        check();
    }
    void OpenAndCheck();
    void CheckLooks(TaskForm* f);
    // Runs open (a click that shows a window modally) with the real modal
    // loop; once the window shows, framed by the window manager, checks
    // where it lies and that its buttons can be reached, and closes it.
    // What it found, or why nothing was checked.
    std::string CheckShownModally(const std::function<void()>& open, const QString& what);
    // The editors a master list's add and edit buttons open.
    void CheckEditorsOf(TaskForm* f);
    // The main window's work area on the screen.
    QRect WorkArea() const { return QRect(mdi->viewport()->mapToGlobal(QPoint(0, 0)), mdi->viewport()->size()); }
    QStringList modals;
    std::unique_ptr<frmMain> main;
    QMdiArea* mdi = nullptr;
};

class EveryWindowOnASmallScreen : public EveryWindow {
protected:
    QSize Screen() const override { return {1024, 768}; }
};

// The windows that other windows open (pickers, editors, option and print
// dialogs, vouchers opened from a list), shown as their callers show them.
class EveryOpenedWindow : public EveryWindow {
protected:
    void OpenOpenedAndCheck();
};

class EveryOpenedWindowOnASmallScreen : public EveryOpenedWindow {
protected:
    QSize Screen() const override { return {1024, 768}; }
};

bool InLayout(const QLayout* l, const QWidget* w)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (it->widget() == w || (it->layout() && InLayout(it->layout(), w)))
            return true;
    }
    return false;
}

// Visible widgets that their parent's layout does not place: they sit at the
// parent's corner over the laid-out ones (a field made and never placed).
std::string StrayWidgets(const QWidget* root)
{
    std::string s;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        const QWidget* p = w->parentWidget();
        if (!w->isVisible() || w->isWindow() || !p || !p->layout() || w->size().isEmpty() ||
            InLayout(p->layout(), w))
            continue;
        s += "\n  " + std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() + " in " +
             p->metaObject()->className() + " " + p->objectName().toStdString();
    }
    return s;
}

std::string Describe(const QWidget* w)
{
    std::string s = w->metaObject()->className();
    if (!w->objectName().isEmpty())
        s += " " + w->objectName().toStdString();
    return s;
}

// Where the window opens: inside the work area, its frame included (an MDI
// child's in the area, a top-level window's on the screen), and at least as
// large as its contents need (its layout's minimum, else the children it
// places itself).
std::string PlaceFaults(TaskForm* f, const QRect& work, const QMdiArea* mdi)
{
    std::string s;
    QWidget* frame = f->Frame();
    auto rect = [](const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    };
    QRect at, area;
    if (frame != f) {
        at = frame->geometry();
        area = mdi->viewport()->rect();
    } else {
        at = frame->frameGeometry();
        area = work;
    }
    if (!area.contains(at))
        s += "\n  opens at " + rect(at) + ", outside the work area " + rect(area);
    QSize need;
    if (f->layout())
        need = f->layout()->totalMinimumSize();
    else
        for (const QWidget* c : f->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (c->isVisible())
                need = need.expandedTo(QSize(c->geometry().right() + 1, c->geometry().bottom() + 1));
    if (!area.contains(at) && f->layout() && need.width() > area.width() - (at.width() - f->width())) {
        // What makes it so wide: the widest row of its layout, and that
        // row's widest parts.
        const QLayout* l = f->layout();
        QLayoutItem* widest = nullptr;
        for (int i = 0; i < l->count(); ++i)
            if (!widest || l->itemAt(i)->minimumSize().width() > widest->minimumSize().width())
                widest = l->itemAt(i);
        const QLayout* row = widest ? (widest->layout() ? widest->layout()
                                                        : widest->widget() ? widest->widget()->layout() : nullptr)
                                    : nullptr;
        if (row) {
            s += "\n  its widest row needs " + std::to_string(widest->minimumSize().width()) + " px:";
            for (int i = 0; i < row->count(); ++i)
                if (const QWidget* w = row->itemAt(i)->widget(); w && w->isVisible())
                    s += " " + Describe(w) + "=" + std::to_string(row->itemAt(i)->minimumSize().width());
        }
    }
    if (f->width() < need.width() || f->height() < need.height())
        s += "\n  inner size " + std::to_string(f->width()) + "x" + std::to_string(f->height()) +
             " is smaller than its contents need, " + std::to_string(need.width()) + "x" +
             std::to_string(need.height());
    return s;
}

// One-line boxes stretched to several lines' height by a layout, or squeezed
// below the height of their text.
std::string StretchedBoxes(const QWidget* root)
{
    std::string s;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->size().isEmpty())
            continue;
        if (!qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w) &&
            !qobject_cast<const QAbstractSpinBox*>(w))
            continue;
        // the grid's cell editors take the height of their row
        if (w->parentWidget() && qobject_cast<const QAbstractScrollArea*>(w->parentWidget()->parentWidget()))
            continue;
        const int hint = w->sizeHint().height(), h = w->height();
        const int text = w->fontMetrics().height();
        if (h > 2 * hint)
            s += "\n  " + Describe(w) + " is " + std::to_string(h) + " px tall for one line of " + std::to_string(hint);
        else if (h < text)
            s += "\n  " + Describe(w) + " is " + std::to_string(h) + " px tall, under its text's " + std::to_string(text);
    }
    return s;
}

// Grid columns on show whose header is empty or only the column's letters.
std::string BareColumns(const QWidget* root)
{
    std::string s;
    for (const fpSpread* sp : root->findChildren<fpSpread*>()) {
        if (!sp->isVisible() || !sp->ColHeadersShow() || !sp->horizontalHeader()->isVisible())
            continue;
        for (int c = 1; c <= sp->MaxCols(); ++c) {
            if (sp->IsColHidden(c) || sp->columnWidth(c - 1) <= 0)
                continue;
            const QString h = sp->model()->headerData(c - 1, Qt::Horizontal, Qt::DisplayRole).toString();
            // A column of selection boxes may go without a caption.
            if (h.trimmed().isEmpty() && sp->CellTypeAt(c, 1) == fpSpread::CT_CheckBox)
                continue;
            if (h.trimmed().isEmpty())
                s += "\n  " + Describe(sp) + " column " + std::to_string(c) + " has no caption";
            else if (h == SpreadFormula::ColumnLetters(c))
                s += "\n  " + Describe(sp) + " column " + std::to_string(c) + " shows only its letters \"" +
                     h.toStdString() + "\"";
        }
    }
    return s;
}

// Grid columns of the first screen that the user cannot read whole: a
// caption or a shown cell's text wider than its column, or columns left off
// to the right while the window could still grow within its area.
std::string CutColumns(TaskForm* f, const QMdiArea* mdi)
{
    std::string s;
    QWidget* frame = f->Frame();
    const int room = frame != f ? mdi->viewport()->width() - frame->width()
                                : mdi->viewport()->width() - frame->frameGeometry().width();
    for (fpSpread* sp : f->findChildren<fpSpread*>()) {
        if (!sp->isVisible() || sp->viewport()->width() <= 0)
            continue;
        const QHeaderView* head = sp->horizontalHeader();
        const int beyond = head->length() - sp->viewport()->width();
        if (beyond > 0 && room > 0)
            s += "\n  " + Describe(sp) + " hides " + std::to_string(beyond) + " px of columns to the right while the "
                 "window could be " + std::to_string(room) + " px wider";
        const int margin = 2 * sp->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head);
        const int firstRow = std::max(0, sp->rowAt(0)), lastRow = sp->rowAt(sp->viewport()->height() - 1);
        for (int c = 0; c < sp->model()->columnCount(); ++c) {
            const int width = sp->columnWidth(c);
            if (sp->isColumnHidden(c) || width <= 0 || sp->columnViewportPosition(c) >= sp->viewport()->width())
                continue;
            const QString caption = sp->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (head->isVisible()) {
                int need = 0;
                for (const QString& line : caption.split(QLatin1Char('\n')))
                    need = std::max(need, head->fontMetrics().horizontalAdvance(line.trimmed()));
                if (need + margin > width)
                    s += "\n  " + Describe(sp) + " column " + std::to_string(c + 1) + " \"" + caption.toStdString() +
                         "\" is " + std::to_string(width) + " px for a caption of " + std::to_string(need + margin);
            }
            const int rows = lastRow < 0 ? sp->model()->rowCount() - 1 : lastRow;
            for (int r = firstRow; r <= rows; ++r) {
                const QModelIndex at = sp->model()->index(r, c);
                const QString text = at.data(Qt::DisplayRole).toString();
                if (text.isEmpty() || sp->rowHeight(r) <= 0)
                    continue;
                if (sp->columnSpan(r, c) > 1 || (c > 0 && sp->columnSpan(r, c - 1) > 1))
                    continue;
                const int need = CellTextNeed(sp, at);
                // a column that gives way elides its text and shows it whole in the tip
                if (sp->GivesWay(c + 1) && at.data(Qt::ToolTipRole).toString() == text)
                    continue;
                if (need > sp->visualRect(at).width())
                    s += "\n  " + Describe(sp) + " row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) +
                         " \"" + text.toStdString() + "\" needs " + std::to_string(need) + " px of its " +
                         std::to_string(sp->visualRect(at).width());
            }
        }
    }
    return s;
}

// Figures (amounts, balances, prices, percentages) and code columns
// (captioned "코드") whose text some row shows cut, on the first screen or
// further down.
std::string CutFigures(TaskForm* f)
{
    std::string s;
    for (fpSpread* sp : f->findChildren<fpSpread*>()) {
        if (!sp->isVisible() || sp->viewport()->width() <= 0)
            continue;
        for (int c = 1; c <= sp->MaxCols(); ++c) {
            if (sp->IsColHidden(c) || sp->columnWidth(c - 1) <= 0)
                continue;
            const QString caption = sp->model()->headerData(c - 1, Qt::Horizontal, Qt::DisplayRole).toString();
            const int type = sp->CellTypeAt(c, 1);
            const bool figure = type == fpSpread::CT_Percent || type == fpSpread::CT_Number ||
                                type == fpSpread::CT_Float || type == fpSpread::CT_Integer ||
                                type == fpSpread::CT_Currency;
            if (!figure && !caption.contains(QStringLiteral("코드")))
                continue;
            for (int r = 1; r <= sp->MaxRows(); ++r) {
                const QModelIndex at = sp->model()->index(r - 1, c - 1);
                const QString text = at.data(Qt::DisplayRole).toString();
                if (text.isEmpty() || sp->rowHeight(r - 1) <= 0 || sp->columnSpan(r - 1, c - 1) > 1)
                    continue;
                const int need = CellTextNeed(sp, at);
                if (need > sp->visualRect(at).width()) {
                    s += "\n  " + Describe(sp) + " row " + std::to_string(r) + " column " + std::to_string(c) + " \"" +
                         caption.toStdString() + "\": \"" + text.toStdString() + "\" needs " + std::to_string(need) +
                         " px of its " + std::to_string(sp->visualRect(at).width());
                    break;
                }
            }
        }
    }
    return s;
}

// Grids whose key column (the one they name, else their rightmost numeric
// one: a balance, a total) is not wholly in view: on the first screen, or,
// where the columns before it cannot give way enough, once the user
// scrolls to the far end, beside the lead that stays in place.
std::string KeyColumnsOutOfView(TaskForm* f)
{
    std::string s;
    for (fpSpread* sp : f->findChildren<fpSpread*>()) {
        if (!sp->isVisible() || sp->viewport()->width() <= 0)
            continue;
        const int key = sp->KeyColumn();
        if (key <= 0)
            continue;
        // a grid that never scrolls sideways follows another: its key column is the other's
        if (sp->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            continue;
        int x = sp->columnViewportPosition(key - 1);
        const int width = sp->columnWidth(key - 1);
        if (!ColumnWholeInView(sp, key)) {
            x = ScrollUntilWhole(sp, key) ? 0 : -1;
            sp->horizontalScrollBar()->setValue(sp->horizontalScrollBar()->minimum());
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
            if (x == 0)
                continue;
        }
        if (x < 0 || x + width > sp->viewport()->width())
            s += "\n  " + Describe(sp) + " column " + std::to_string(key) + " \"" +
                 sp->model()->headerData(key - 1, Qt::Horizontal, Qt::DisplayRole).toString().toStdString() +
                 "\" lies at " + std::to_string(x) + ".." + std::to_string(x + width) + " of a view " +
                 std::to_string(sp->viewport()->width()) + " px wide";
    }
    return s;
}

// The grids on show with fixed leading columns, each with the view of them.
std::vector<std::pair<const fpSpread*, const QTableView*>> FixedParts(TaskForm* f)
{
    std::vector<std::pair<const fpSpread*, const QTableView*>> out;
    for (const fpSpread* sp : f->findChildren<fpSpread*>())
        if (const QTableView* v = FrozenColumns::View(sp); sp->isVisible() && v && v->isVisible())
            out.emplace_back(sp, v);
    return out;
}

// Grids whose fixed leading columns do not keep step with the rest: a row of
// the fixed part at another height or place than the same row beside it.
std::string FrozenRowsOutOfStep(TaskForm* f)
{
    std::string s;
    for (const auto& [sp, v] : FixedParts(f)) {
        for (int r = 0; r < sp->model()->rowCount(); ++r) {
            const bool hidden = sp->isRowHidden(r);
            const int y = sp->viewport()->mapToGlobal(QPoint(0, sp->rowViewportPosition(r))).y();
            const int fy = v->viewport()->mapToGlobal(QPoint(0, v->rowViewportPosition(r))).y();
            if (hidden != v->isRowHidden(r) || (!hidden && (sp->rowHeight(r) != v->rowHeight(r) || y != fy))) {
                s += "\n  " + Describe(sp) + " row " + std::to_string(r + 1) + " is " + std::to_string(sp->rowHeight(r)) +
                     " px at " + std::to_string(y) + (hidden ? " (hidden)" : "") + ", in the fixed columns " +
                     std::to_string(v->rowHeight(r)) + " px at " + std::to_string(fy) +
                     (v->isRowHidden(r) ? " (hidden)" : "");
                break;
            }
        }
    }
    return s;
}

// Columns that the fixed leading ones cover in part on the first screen: a
// column begins under them and shows only its end.
std::string CoveredColumns(TaskForm* f)
{
    std::string s;
    for (const auto& [sp, v] : FixedParts(f)) {
        const int fixed = v->width();
        for (int c = FrozenColumns::Count(sp); c < sp->model()->columnCount(); ++c) {
            const int x = sp->columnViewportPosition(c), w = sp->columnWidth(c);
            if (sp->isColumnHidden(c) || w <= 0 || x >= fixed || x + w <= fixed)
                continue;
            s += "\n  " + Describe(sp) + " column " + std::to_string(c + 1) + " \"" +
                 sp->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString() + "\" shows " +
                 std::to_string(x + w - fixed) + " px of its " + std::to_string(w) + " beside the fixed columns";
        }
    }
    return s;
}

// The columns a list is opened for, where a window names them (its name,
// phone, balance or prices): on the first screen each lies whole in view,
// neither under the fixed columns nor off to either side.
QStringList ReadColumnsOf(const QString& window)
{
    static const struct {
        const char* window;
        const char* captions;
    } lists[] = {{"FrmProd_admin", "상품명,매출가,매입가"},
                 {"FrmProd_admin2", "상품명"},
                 {"FrmRPT_ledger", "상품명"},
                 {"FrmCust_admin", "약칭,성명,전화번호,현잔액"},
                 {"FrmRPT_baln", "코드,거래처명"},
                 {"FrmRPT_baln_Sub", "약칭,성명,전화번호"},
                 {"FrmRPT_ord_date", "거래처명"},
                 {"FrmSlip_as", "거래처명"},
                 {"fSTrade_Ready", "거래처"}};
    for (const auto& n : lists)
        if (window == QLatin1String(n.window))
            return QString::fromUtf8(n.captions).split(QLatin1Char(','));
    return {};
}

std::string NamesOutOfView(TaskForm* f)
{
    std::string s;
    const QStringList read = ReadColumnsOf(f->Name());
    if (read.isEmpty())
        return s;
    const fpSpread* list = nullptr;
    for (const fpSpread* sp : f->findChildren<fpSpread*>())
        if (sp->isVisible() && (!list || sp->width() * sp->height() > list->width() * list->height()))
            list = sp;
    if (!list)
        return s;
    const QTableView* fixedPart = FrozenColumns::View(list);
    const int fixed = fixedPart && fixedPart->isVisible() ? fixedPart->width() : 0;
    const int frozen = fixed > 0 ? FrozenColumns::Count(list) : 0;
    for (const QString& want : read) {
        bool found = false;
        for (int c = 0; c < list->model()->columnCount(); ++c) {
            const QString caption = list->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().remove(u' ');
            if (list->isColumnHidden(c) || list->columnWidth(c) <= 0 || caption != want)
                continue;
            found = true;
            const int x = c < frozen ? fixedPart->columnViewportPosition(c) : list->columnViewportPosition(c);
            const int w = list->columnWidth(c);
            if ((c >= frozen && x < fixed) || x < 0 || x + w > list->viewport()->width())
                s += "\n  " + Describe(list) + " column " + std::to_string(c + 1) + " \"" + caption.toStdString() +
                     "\" lies at " + std::to_string(x) + ".." + std::to_string(x + w) + " of a view " +
                     std::to_string(list->viewport()->width()) + " px wide, its fixed columns " + std::to_string(fixed) +
                     " px";
        }
        if (!found)
            s += "\n  " + Describe(list) + " shows no column \"" + want.toStdString() + "\"";
    }
    return s;
}

// Grids that open scrolled sideways away from their first column.
std::string ScrolledAway(TaskForm* f)
{
    std::string s;
    for (const fpSpread* sp : f->findChildren<fpSpread*>()) {
        const QScrollBar* bar = sp->horizontalScrollBar();
        if (sp->isVisible() && bar->value() != bar->minimum())
            s += "\n  " + Describe(sp) + " opens scrolled to " + std::to_string(bar->value()) + " of " +
                 std::to_string(bar->minimum()) + ".." + std::to_string(bar->maximum());
    }
    return s;
}

// Columns half under the fixed ones at the stops the user scrolls to: one
// click on the bar's arrow after another to its end, a page at a time
// back, and a drag let go in the middle.
std::string CoveredWhileScrolling(TaskForm* f)
{
    std::string s;
    for (const auto& [part, v] : FixedParts(f)) {
        auto* sp = const_cast<fpSpread*>(part);
        QScrollBar* bar = sp->horizontalScrollBar();
        if (bar->maximum() <= bar->minimum())
            continue;
        auto settle = [] {
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
        };
        auto look = [&](const char* how) {
            settle();
            const std::string covered = CoveredColumns(f);
            if (!covered.empty())
                s += "\n  after " + std::string(how) + " to " + std::to_string(bar->value()) + ":" + covered;
            return covered.empty();
        };
        for (int i = 0; i < 60 && bar->value() < bar->maximum(); ++i) {
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            if (!look("a click on the right arrow"))
                break;
        }
        for (int i = 0; i < 20 && bar->value() > bar->minimum(); ++i) {
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            if (!look("a page to the left"))
                break;
        }
        bar->setSliderDown(true);
        bar->setSliderPosition((bar->minimum() + bar->maximum()) / 2);
        bar->setSliderDown(false);
        look("a drag");
        bar->setValue(bar->minimum());
        settle();
    }
    return s;
}

// A command of the window: its caption names its function key or the
// close key ("저장 F2", "닫기 &C").
bool IsCommand(const QPushButton* b)
{
    static const QRegularExpression key(QStringLiteral("\\bF\\d{1,2}\\b|&C$"));
    return key.match(b->text().trimmed()).hasMatch();
}

// Buttons the user cannot reach with the mouse: lying outside the work
// area, or cut off by the window or a panel holding them (one inside a
// scrolling area is reached by scrolling it: its view must lie there; the
// window's commands show whole as it opens, never only after a scroll of
// the contents of a window larger than the screen).
std::string UnreachableButtons(TaskForm* f, const QRect& work)
{
    std::string s;
    const QWidget* top = f->Frame();
    for (const QPushButton* b : f->findChildren<QPushButton*>()) {
        if (!b->isVisible() || b->size().isEmpty())
            continue;
        const QRect whole(b->mapToGlobal(QPoint(0, 0)), b->size());
        QRect at = whole;
        bool scrolled = false;
        for (const QWidget* p = b; p && p != top && !p->isWindow();) {
            const QWidget* parent = p->parentWidget();
            if (!parent)
                break;
            const QRect room(parent->mapToGlobal(QPoint(0, 0)), parent->size());
            if (auto* scroll = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
                scroll && scroll->viewport() == parent &&
                !(IsCommand(b) && scroll->parentWidget() == f && qobject_cast<const QScrollArea*>(scroll))) {
                at = room;
                scrolled = true;
            } else {
                at &= room;
            }
            p = parent;
        }
        if (at.isEmpty() || !work.contains(at) || (!scrolled && at != whole))
            s += "\n  " + Describe(b) + " \"" + b->text().toStdString() + "\" at " + ondisplay::Rect(whole) +
                 " shows " + ondisplay::Rect(at) + " of it, the work area being " + ondisplay::Rect(work);
    }
    return s;
}

// Boxes other than a notice or a question: error reports come without an
// icon, warnings with the exclamation mark, failures with the stop sign
// (of the first count shown, when given).
std::string ErrorBoxes(qsizetype count = -1)
{
    std::string s;
    const auto& all = TestEnv::Boxes();
    for (qsizetype i = 0; i < (count < 0 ? all.size() : std::min(count, all.size())); ++i) {
        const auto& b = all[i];
        const int icon = b.style & 0x70;
        if (icon != modMsgBox::StyleInformation && icon != modMsgBox::StyleQuestion)
            s += "\n  [" + std::to_string(b.style) + "] " + b.title.toStdString() + ": " + b.prompt.toStdString();
    }
    return s;
}

// Opens the window as its menu entry does and checks what the user meets:
// at both sizes where it opens, that every grid keeps its key column in
// view and its fixed columns in step; on the large screen what of it the
// user cannot read.
void EveryWindow::OpenAndCheck()
{
    qsizetype shownBeforeEditors = -1;
    const bool small = Screen().width() < 1280;
    const QString name = QString::fromStdString(GetParam());
    try {
        QPointer<TaskForm> f = FormRegistry::Get(name);
        ASSERT_TRUE(f) << "the registry made no window";
        if (const MenuDef* d = ReopenEntry(name))
            EXPECT_TRUE(StartAsMenu(d, f)) << "the window takes no start of the kind its menu entry " << d->name
                                           << " hands over";
        f->Show();
        if (f->Frame() == f) {
            // a window of its own: once the window manager has framed it
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f.data())) << "the window never showed";
            QTest::qWait(400);
        }
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(f) << "the window went away while loading";
        const std::string away = ScrolledAway(f);
        EXPECT_TRUE(away.empty()) << name.toStdString() << ": grids scrolled away from their first column:" << away;
        const std::string key = KeyColumnsOutOfView(f);
        EXPECT_TRUE(key.empty()) << name.toStdString() << ": key columns out of view:" << key;
        const std::string rows = FrozenRowsOutOfStep(f);
        EXPECT_TRUE(rows.empty()) << name.toStdString() << ": fixed columns out of step with their rows:" << rows;
        const std::string covered = CoveredColumns(f);
        EXPECT_TRUE(covered.empty()) << name.toStdString() << ": columns half under the fixed ones:" << covered;
        const std::string names = NamesOutOfView(f);
        EXPECT_TRUE(names.empty()) << name.toStdString() << ": the columns it is opened for out of view:" << names;
        const std::string figures = CutFigures(f);
        EXPECT_TRUE(figures.empty()) << name.toStdString() << ": figures or codes cut:" << figures;
        if (small) {
            const std::string place = PlaceFaults(f, WorkArea(), mdi);
            EXPECT_TRUE(place.empty()) << name.toStdString() << ":" << place;
            const std::string columns = CutColumns(f, mdi);
            EXPECT_TRUE(columns.empty()) << name.toStdString() << ": grid columns cut:" << columns;
        } else {
            CheckLooks(f);
        }
        const std::string scrolling = CoveredWhileScrolling(f);
        EXPECT_TRUE(scrolling.empty()) << name.toStdString() << ": columns half under the fixed ones:" << scrolling;
        shownBeforeEditors = TestEnv::Boxes().size();
        CheckEditorsOf(f);
        EXPECT_TRUE(f->Unload()) << "the window refused to close";
        QCoreApplication::processEvents();
    } catch (const VbError& e) {
        ADD_FAILURE() << "error " << e.number << ": " << e.description.toStdString();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exception: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "unknown exception";
    }
    const std::string errors = ErrorBoxes(shownBeforeEditors);
    EXPECT_TRUE(errors.empty()) << "error boxes shown:" << errors;
}

std::string EveryWindow::CheckShownModally(const std::function<void()>& open, const QString& what)
{
    std::string faults;
    bool checked = false;
    QPointer<TaskForm> shown;
    int ticks = 0, framedAt = -1;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ++ticks;
        auto* m = qobject_cast<TaskForm*>(QApplication::activeModalWidget());
        if (!m || !m->isVisible()) {
            if (ticks > 200)
                poll.stop();
            return;
        }
        // framed by the window manager (or given up waiting), then settled
        if (framedAt < 0 && (m->frameGeometry() != m->geometry() || ticks > 100))
            framedAt = ticks;
        if (framedAt < 0 || ticks < framedAt + 8)
            return;
        poll.stop();
        // windows the shown one opens in turn are played, not shown
        FormRegistry::SetModalHandler([this](TaskForm* f) { modals << f->Name(); });
        checked = true;
        const std::string place = PlaceFaults(m, WorkArea(), mdi);
        const std::string buttons = UnreachableButtons(m, WorkArea());
        faults += place;
        if (!buttons.empty())
            faults += "\n  buttons out of reach:" + buttons;
        if (!faults.empty())
            faults = "\n " + m->Name().toStdString() + " \"" + m->Caption().toStdString() + "\":" + faults;
        m->Unload();
    });
    const qsizetype boxes = TestEnv::Boxes().size();
    FormRegistry::SetModalHandler({});
    poll.start();
    open();
    poll.stop();
    FormRegistry::SetModalHandler([this](TaskForm* f) { modals << f->Name(); });
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // a box that tells why nothing opened (a file missing here) is no fault of the layout
    if (!checked && TestEnv::Boxes().size() == boxes)
        faults += "\n " + what.toStdString() + " showed no window";
    if (checked) {
        const std::string all = ErrorBoxes(), before = ErrorBoxes(boxes);
        if (all != before)
            faults += "\n error boxes while it showed:" + all.substr(before.size());
    }
    return faults;
}

void EveryWindow::CheckEditorsOf(TaskForm* f)
{
    auto* list = qobject_cast<MasterListForm*>(f);
    if (!list)
        return;
    auto click = [](QPushButton* b) {
        return [b] { QTest::mouseClick(b, Qt::LeftButton); };
    };
    if (QPushButton* add = list->btnRecAdd(); add && add->isVisible() && add->isEnabled()) {
        const std::string faults = CheckShownModally(click(add), add->text());
        EXPECT_TRUE(faults.empty()) << f->Name().toStdString() << ": the editor its add button opens:" << faults;
    }
    fpSpread* sp = list->spList();
    QPushButton* edit = list->btnRecEdit();
    if (!edit || !edit->isVisible() || !edit->isEnabled() || !sp || sp->MaxRows() < 1)
        return;
    const QModelIndex first = sp->model()->index(0, std::max(0, sp->columnAt(sp->viewport()->width() / 2)));
    QTest::mouseClick(sp->viewport(), Qt::LeftButton, {}, sp->visualRect(first).center());
    const std::string faults = CheckShownModally(click(edit), edit->text());
    EXPECT_TRUE(faults.empty()) << f->Name().toStdString() << ": the editor its edit button opens:" << faults;
}

// Where it opens and what of it the user cannot read.
void EveryWindow::CheckLooks(TaskForm* f)
{
    const QString name = f->Name();
    const std::string place = PlaceFaults(f, WorkArea(), mdi);
    const std::string stray = StrayWidgets(f->Frame());
    EXPECT_TRUE(stray.empty()) << name.toStdString() << ": widgets outside their parent's layout:" << stray;
    EXPECT_TRUE(place.empty()) << name.toStdString() << ":" << place;
    const std::string cut = CutCaptions(f);
    EXPECT_TRUE(cut.empty()) << name.toStdString() << ": captions cut:" << cut;
    const std::string bare = BareColumns(f);
    EXPECT_TRUE(bare.empty()) << name.toStdString() << ": grid columns without their caption:" << bare;
    const std::string columns = CutColumns(f, mdi);
    EXPECT_TRUE(columns.empty()) << name.toStdString() << ": grid columns cut:" << columns;
    const std::string tall = StretchedBoxes(f);
    EXPECT_TRUE(tall.empty()) << name.toStdString() << ": one-line boxes out of shape:" << tall;
}
}

// A window that another one opens: a picker, editor or dialog modally over
// the main window, any other one in the work area.
void EveryOpenedWindow::OpenOpenedAndCheck()
{
    const QString name = QString::fromStdString(GetParam());
    try {
        QPointer<TaskForm> f = FormRegistry::Get(name);
        ASSERT_TRUE(f) << "the registry made no window";
        const FormRegistry::Role role = FormRegistry::RoleOf(name);
        if (auto* ed = dynamic_cast<modMain_sel::EditorForm*>(f.data()); ed && role == FormRegistry::Role::Editor)
            ed->SetFormMode(1, main.get(), QString());
        if (role != FormRegistry::Role::Window || f->FormKind() == TaskForm::Kind::Dialog) {
            const std::string faults = CheckShownModally([&] { f->ShowModal(main.get()); }, name);
            // a window that closes itself without what it needs (a file) shows nothing to check
            if ((!f || !f->IsLoaded()) && faults.find("showed no window") != std::string::npos) {
                std::cout << name.toStdString() << " closed itself before it showed" << std::endl;
                return;
            }
            EXPECT_TRUE(faults.empty()) << name.toStdString() << ":" << faults;
        } else {
            f->Show();
            if (f->Frame() == f) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(f.data())) << "the window never showed";
                QTest::qWait(400);
            }
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            ASSERT_TRUE(f) << "the window went away while loading";
            const std::string faults = PlaceFaults(f, WorkArea(), mdi) + UnreachableButtons(f, WorkArea());
            EXPECT_TRUE(faults.empty()) << name.toStdString() << ":" << faults;
        }
        if (f)
            f->Unload();
        QCoreApplication::processEvents();
    } catch (const VbError& e) {
        ADD_FAILURE() << "error " << e.number << ": " << e.description.toStdString();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exception: " << e.what();
    }
}

// Each case runs on a display of that size under a window manager.
TEST_P(EveryWindow, OpensLoadsAndClosesOnTheFirm)
{
    REQUIRE_FIRM();
    OnDisplay([this] { OpenAndCheck(); });
}

// On a 1,024 x 768 screen too every window opens inside the work area, and
// every grid keeps the column the user comes for in view (its text columns
// give way, else its lead stays and it scrolls there).
TEST_P(EveryWindowOnASmallScreen, KeepsItsKeyColumnsInView)
{
    REQUIRE_FIRM();
    OnDisplay([this] { OpenAndCheck(); });
}

// The windows other windows open lie inside the work area at both sizes,
// every button of theirs within reach.
TEST_P(EveryOpenedWindow, OpensInsideTheWorkArea)
{
    REQUIRE_FIRM();
    OnDisplay([this] { OpenOpenedAndCheck(); });
}

TEST_P(EveryOpenedWindowOnASmallScreen, OpensInsideTheWorkArea)
{
    REQUIRE_FIRM();
    OnDisplay([this] { OpenOpenedAndCheck(); });
}

static std::string CaseName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string n = info.param;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Menu, EveryWindow, ::testing::ValuesIn(RegisteredMenuWindows()),
                         CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryWindow);
INSTANTIATE_TEST_SUITE_P(Menu, EveryWindowOnASmallScreen, ::testing::ValuesIn(RegisteredMenuWindows()),
                         CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryWindowOnASmallScreen);
INSTANTIATE_TEST_SUITE_P(Opened, EveryOpenedWindow, ::testing::ValuesIn(WindowsOpenedByWindows()), CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryOpenedWindow);
INSTANTIATE_TEST_SUITE_P(Opened, EveryOpenedWindowOnASmallScreen, ::testing::ValuesIn(WindowsOpenedByWindows()),
                         CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryOpenedWindowOnASmallScreen);

namespace {
class LostServerEveryWindow : public ReportFirmTest {
protected:
    void SetUp() override
    {
        ReportFirmTest::SetUp();
        AppWindows::Install();
        modMain::CurUserCode = QStringLiteral("00");
        FormRegistry::SetModalHandler([](TaskForm*) {});
    }
    void TearDown() override
    {
        Reach(true);
        FormRegistry::UnloadAll();
        FormRegistry::SetModalHandler({});
        ReportFirmTest::TearDown();
    }
    // The program's connection reaches no server from now on (as when the
    // server's machine went off), or the test's server again.
    static void Reach(bool server)
    {
        const cMySQL::ReportScope quiet(cMySQL::ReportScope::Hold::All);
        const QString socket = server ? QString::fromLocal8Bit(qgetenv("KORVEX_TEST_MYSQL_SOCKET"))
                                      : TestEnv::TempRoot() + QStringLiteral("/no-server.sock");
        modMySQL_Func::g_oMySQL[0]->real_connect({}, {}, {}, {}, 3306, socket, 0, false);
    }
};
}

// One F5 in every window of the menu while the firm's server cannot be
// reached: the clerk is told once, by the connect box, whatever roads the
// window's query takes (lists loaded first, balances, stock); no window adds
// a box of its own with the server's English.
TEST_F(LostServerEveryWindow, OneF5TellsALostServerOnceInEveryMenuWindow)
{
    REQUIRE_FIRM();
    // The windows whose F5 showed "Error 2006 ..." boxes after the connect box.
    const QStringList named{QStringLiteral("FrmRPT_Invn"), QStringLiteral("FrmRPT_InvnChk"), QStringLiteral("FrmRPT_dailysum"),
                            QStringLiteral("FrmRPT_salebuy_dtl"), QStringLiteral("FrmRPT_salebuy_sum"), QStringLiteral("FrmPrn_bill")};
    QStringList toldOnce, faults;
    for (const std::string& w : RegisteredMenuWindows()) {
        const QString name = QString::fromStdString(w);
        QPointer<TaskForm> f;
        try {
            f = FormRegistry::Get(name);
            if (!f)
                continue;
            if (const MenuDef* d = ReopenEntry(name))
                StartAsMenu(d, f);
            f->Show();
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            if (!f)
                continue;
            Reach(false);
            TestEnv::Clear();
            cMySQL::ReportScope::NewAction();
            QTest::keyClick(f.data(), Qt::Key_F5);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        } catch (const VbError& e) {
            faults << name + QStringLiteral(": error %1 %2").arg(e.number).arg(e.description);
        }
        // What the window asks first (a period, a customer) is no report.
        QStringList shown;
        for (const auto& b : TestEnv::Boxes())
            if ((b.style & 7) == modMsgBox::StyleOkOnly)
                shown << b.prompt;
        if (shown.size() > 1 || !shown.filter(QStringLiteral("Error ")).isEmpty() ||
            !shown.filter(QStringLiteral("server has gone")).isEmpty())
            faults << name + QStringLiteral(": ") + shown.join(QStringLiteral("\n----\n"));
        if (shown.size() == 1 && shown[0].contains(QStringLiteral("데이터베이스 서버에 접속할 수 없습니다.")))
            toldOnce << name;
        Reach(true);
        TestEnv::Clear();
        if (f)
            f->Unload();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n====\n")).toStdString();
    for (const QString& n : named)
        EXPECT_TRUE(toldOnce.contains(n, Qt::CaseInsensitive)) << n.toStdString() << " told the lost server not once";
    std::cout << toldOnce.size() << " windows told the lost server once" << std::endl;
}

TEST(MenuWindows, EachIsRegisteredOrListedAsNotBuiltYet)
{
    AppWindows::Install();
    const QStringList windows = MenuWindows();
    QStringList missing;
    for (const QString& w : windows) {
        const bool listed = NotBuiltYet(w);
        if (FormRegistry::IsRegistered(w)) {
            EXPECT_FALSE(listed) << w.toStdString() << " is registered now: take it off NotBuiltWindows.inc";
        } else {
            missing << w;
            EXPECT_TRUE(listed) << w.toStdString() << " is opened by the menu but neither registered nor listed "
                                                      "in NotBuiltWindows.inc";
        }
    }
    for (const char* n : kNotBuiltYet)
        EXPECT_TRUE(windows.contains(QString::fromUtf8(n), Qt::CaseInsensitive))
            << n << " is listed as not built yet, but no menu entry opens it";
    std::cout << "windows not registered yet (" << missing.size() << " of " << windows.size()
              << "): " << missing.join(QStringLiteral(", ")).toStdString() << std::endl;
}

// Windows that other windows open by name, not through the menu: each one
// unregistered would leave its button doing nothing, so each must be there.
TEST(NamedWindows, EachOpenedByAnotherWindowIsRegistered)
{
    AppWindows::Install();
    const char* const opened[] = {"FrmCust_save",    "FrmSlip_recv",   "FrmSlip_sale2",   "FrmTool_Repair", "frmCommSprEdit",
                                  "FrmPrn_sale",     "FrmSlip_sale",   "frmZipcode",      "FrmSlip_ordsel", "FrmSlip_invn",
                                  "FrmRPT_invnedit", "FrmProd_save",   "FrmTool_BatchSaleReady"};
    for (const char* w : opened)
        EXPECT_TRUE(FormRegistry::IsRegistered(QString::fromLatin1(w))) << w << " is opened by name but not registered";
}
