#include "ui/grid/TaskForm.h"
#include "ui/grid/Twips.h"
#include "ui/grid/StorableText.h"
#include "ui/grid/TypeAhead.h"
#include "ui/grid/WaitNotice.h"
#include "ui/grid/XFill.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbError.h"

#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QAbstractButton>
#include <QBoxLayout>
#include <QScrollArea>
#include <QSet>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTimer>
#include <QStyle>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionTitleBar>
#include <QTextEdit>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QGroupBox>
#include <QKeySequence>
#include <memory>
#include <QPlainTextEdit>

namespace FormRegistry {
namespace {
QHash<QString, Factory>& factories()
{
    static QHash<QString, Factory> f;
    return f;
}
struct RoleEntry {
    QString name;  // as registered
    Role role = Role::Window;
    QString entity;
};
QHash<QString, RoleEntry>& roles()
{
    static QHash<QString, RoleEntry> r;
    return r;
}
QList<TaskForm*>& loaded()
{
    static QList<TaskForm*> l;
    return l;
}
QPointer<QMdiArea> g_mdi;
QPointer<QWidget> g_main;
ModalHandler g_modal;
}

void Register(const QString& name, Factory factory) { Register(name, std::move(factory), Role::Window); }

void Register(const QString& name, Factory factory, Role role, const QString& entity)
{
    factories()[name.toUpper()] = std::move(factory);
    roles()[name.toUpper()] = RoleEntry{name, role, entity};
}

Role RoleOf(const QString& name) { return roles().value(name.toUpper()).role; }
QString EntityOf(const QString& name) { return roles().value(name.toUpper()).entity; }

QString WindowFor(const QString& entity, Role role)
{
    for (const RoleEntry& e : std::as_const(roles()))
        if (e.role == role && e.entity == entity) return e.name;
    return {};
}

QStringList RegisteredNames()
{
    QStringList l;
    for (const RoleEntry& e : std::as_const(roles())) l << e.name;
    l.sort();
    return l;
}
bool IsRegistered(const QString& name) { return factories().contains(name.toUpper()); }

TaskForm* Find(const QString& name)
{
    for (TaskForm* f : loaded())
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

TaskForm* Get(const QString& name)
{
    if (TaskForm* f = Find(name)) return f;
    auto it = factories().constFind(name.toUpper());
    if (it == factories().constEnd() || !*it) return nullptr;
    TaskForm* f = (*it)();
    if (!f) return nullptr;
    f->Load();
    return f;
}

void Missing(const QString& name) { qCritical("%s is not registered", qPrintable(name)); }

TaskForm* Make(const QString& name)
{
    auto it = factories().constFind(name.toUpper());
    if (it == factories().constEnd() || !*it) return nullptr;
    TaskForm* f = (*it)();
    if (f) f->Load();
    return f;
}

QList<TaskForm*> LoadedForms() { return loaded(); }
void SetMdiArea(QMdiArea* area)
{
    g_mdi = area;
    // A window that closes hands the work area back to the one the user
    // worked in before, not to the one opened after it.
    if (area)
        area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
}
QMdiArea* MdiArea() { return g_mdi; }
void SetMainWindow(QWidget* w) { g_main = w; }
QWidget* MainWindow() { return g_main; }
void SetModalHandler(ModalHandler h) { g_modal = std::move(h); }
ModalHandler ModalHandlerNow() { return g_modal; }

void UnloadAll(bool forgetFactories)
{
    const QList<TaskForm*> all = loaded();
    for (TaskForm* f : all) {
        f->Unload(TaskForm::UnloadByApp);
    }
    // Windows that refused stay loaded; tests force them out.
    for (TaskForm* f : loaded()) delete f;
    loaded().clear();
    if (forgetFactories) {
        factories().clear();
        roles().clear();
    }
}

void Loaded(TaskForm* f)
{
    if (!loaded().contains(f)) loaded().append(f);
}

void Unloaded(TaskForm* f) { loaded().removeAll(f); }
}

TaskForm::TaskForm(const QString& formName, Kind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind)
{
    setObjectName(formName);
    if (kind == Kind::Dialog) setWindowFlags(Qt::Dialog);
    qApp->installEventFilter(this);
    StorableText::Install();
    // Keys typed ahead are kept before any window's filter sees them.
    TypeAhead::Install();
    WaitNotice::Install();
    XFill::Install();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now == this || !isAncestorOf(now) || now->focusPolicy() == Qt::NoFocus)
            return;
        m_last = now;
        m_lastGrid = nullptr;
        for (QWidget* p = now->parentWidget(); p && p != this; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p)) {
                m_lastGrid = p;
                break;
            }
    });
}

TaskForm::~TaskForm()
{
    qApp->removeEventFilter(this);
    FormRegistry::Unloaded(this);
    if (m_sub) {
        m_sub->setWidget(nullptr);
        m_sub->deleteLater();
    }
}

void TaskForm::Guarded(const char* proc, const std::function<void()>& fn)
{
    auto recover = [this] {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        for (fpSpread* sp : findChildren<fpSpread*>()) sp->SetReDraw(true);
    };
    try {
        fn();
    } catch (const VbError& e) {
        recover();
        ErrorReport::Show(e, QString::fromLatin1(proc), ErrObjKind::Form, Name());
    } catch (const std::exception& e) {
        recover();
        ErrorReport::Show(-1, QString::fromLocal8Bit(e.what()), QString::fromLatin1(proc), ErrObjKind::Form, Name());
    }
}

bool TaskForm::IsMdiChild() const
{
    return m_kind == Kind::Task && (m_sub || FormRegistry::MdiArea());
}

QWidget* TaskForm::Frame() const
{
    return m_sub ? static_cast<QWidget*>(m_sub) : const_cast<TaskForm*>(this);
}

void TaskForm::Load()
{
    if (m_loaded) return;
    m_loaded = true;
    FormRegistry::Loaded(this);
    attachFrame();
    Form_Load();
}

void TaskForm::attachFrame()
{
    if (m_kind != Kind::Task || m_sub) return;
    QMdiArea* area = FormRegistry::MdiArea();
    if (!area) return;
    m_sub = area->addSubWindow(this);
    m_sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // Made the active child (the menu, the window list, a click on its
    // frame, restored): the keys go to its control before the work area
    // hands them to the first widget of its tab order, a button as often as not.
    connect(m_sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates now) {
        if (!(now & Qt::WindowActive) || (now & Qt::WindowMinimized))
            return;
        TakeFocus();
        if (!(was & Qt::WindowActive))
            activatedLater();
        // A window restored from minimised shows its controls only once
        // the restore is done.
        QTimer::singleShot(0, this, [this] {
            if (m_sub && m_sub->mdiArea() && m_sub->mdiArea()->activeSubWindow() == m_sub && !m_sub->isMinimized())
                TakeFocus();
        });
    });
}

namespace {
QWidget* focusLeaf(QWidget* w)
{
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

// A control the keys typed into mean something to: no button, no tab of a
// tab bar, no box that is read-only.
bool takesTyping(const QWidget* w)
{
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabBar*>(w))
        return false;
    if (auto* t = qobject_cast<const QLineEdit*>(w))
        return !t->isReadOnly();
    if (auto* t = qobject_cast<const QAbstractSpinBox*>(w))
        return !t->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->isReadOnly();
    return true;
}
}

namespace {
// A control that never held the keys is entered as a tab enters it (its
// text selected, so that what is typed replaces it); the one that held them
// last keeps its caret.
void handKeysTo(QWidget* to, bool heldThem)
{
    to->setFocus(heldThem ? Qt::ActiveWindowFocusReason : Qt::TabFocusReason);
}
}

namespace {
// The key as the mnemonic of a text names it (Alt and the letter), or an
// empty sequence for a key that is no mnemonic.
QKeySequence mnemonicOf(const QKeyEvent* ke)
{
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::AltModifier || ke->key() == Qt::Key_Alt || ke->key() == Qt::Key_unknown)
        return {};
    return QKeySequence(ke->keyCombination());
}

int tabNamed(const QTabBar* bar, const QKeySequence& key)
{
    for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabEnabled(i) && bar->isTabVisible(i) && QKeySequence::mnemonic(bar->tabText(i)) == key)
            return i;
    return -1;
}

QWidget* firstControlIn(QWidget* box)
{
    for (QWidget* w = box->nextInFocusChain(); w && w != box && box->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

// The window's own controls that an Alt key of w's (a button's, a label's,
// a group's, a tab's mnemonic) names, when w is a control of the window and
// of no window inside it.
QList<QWidget*> mnemonicTargets(const TaskForm* form, QWidget* w, const QKeyEvent* ke)
{
    QList<QWidget*> out;
    if (!form->IsLoaded() || !w || (w != form && !form->isAncestorOf(w)))
        return out;
    // The keys belong to the innermost window that holds the control.
    for (QWidget* p = w; p && p != form; p = p->parentWidget())
        if (qobject_cast<TaskForm*>(p))
            return out;
    const QKeySequence key = mnemonicOf(ke);
    if (key.isEmpty())
        return out;
    auto own = [form](QWidget* c) {
        if (!c->isVisible() || !c->isEnabled())
            return false;
        for (QWidget* p = c->parentWidget(); p && p != form; p = p->parentWidget())
            if (qobject_cast<TaskForm*>(p))
                return false;
        return true;
    };
    for (QWidget* c : form->findChildren<QWidget*>()) {
        if (!own(c))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            if (b->shortcut() == key)
                out << c;
        } else if (auto* l = qobject_cast<QLabel*>(c)) {
            if (l->buddy() && l->buddy()->isEnabled() && QKeySequence::mnemonic(l->text()) == key)
                out << c;
        } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
            if (QKeySequence::mnemonic(g->title()) == key)
                out << c;
        } else if (auto* t = qobject_cast<QTabBar*>(c)) {
            if (tabNamed(t, key) >= 0)
                out << c;
        }
    }
    return out;
}

void activateMnemonic(const QList<QWidget*>& targets, const QKeySequence& key)
{
    if (targets.isEmpty())
        return;
    if (targets.size() > 1) {
        // One key for several controls moves the keys on from one to the next.
        const int at = int(targets.indexOf(QApplication::focusWidget()));
        QWidget* next = targets[(at + 1) % targets.size()];
        if (auto* l = qobject_cast<QLabel*>(next); l && l->buddy())
            next = l->buddy();
        else if (auto* g = qobject_cast<QGroupBox*>(next); g && !g->isCheckable())
            next = firstControlIn(g) ? firstControlIn(g) : next;
        next->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    QWidget* t = targets.first();
    if (auto* b = qobject_cast<QAbstractButton*>(t)) {
        b->animateClick();
    } else if (auto* l = qobject_cast<QLabel*>(t)) {
        QWidget* buddy = l->buddy();
        if (buddy->focusPolicy() != Qt::NoFocus)
            buddy->setFocus(Qt::ShortcutFocusReason);
        if (auto* bb = qobject_cast<QAbstractButton*>(buddy))
            bb->animateClick();
    } else if (auto* g = qobject_cast<QGroupBox*>(t)) {
        if (g->isCheckable())
            g->setChecked(!g->isChecked());
        if (QWidget* first = firstControlIn(g))
            first->setFocus(Qt::ShortcutFocusReason);
    } else if (auto* bar = qobject_cast<QTabBar*>(t)) {
        const int i = tabNamed(bar, key);
        if (i >= 0)
            bar->setCurrentIndex(i);
    }
}
}

bool TaskForm::isControl(const QWidget* w) const
{
    return w && w != this && isAncestorOf(w) && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

QWidget* TaskForm::FirstControl() const
{
    if (QWidget* named = focusLeaf(m_first); isControl(named))
        return named;
    // The tab order runs through the whole main window: the window's part of it.
    QWidget* any = nullptr;
    int steps = 0;
    for (QWidget* w = nextInFocusChain(); w && w != this && ++steps < 100000; w = w->nextInFocusChain()) {
        if (w->focusProxy() || !isControl(w))
            continue;
        if (takesTyping(w))
            return w;
        if (!any)
            any = w;
    }
    return any;
}

QWidget* TaskForm::focusTarget() const
{
    // What the window's own steps gave the focus while it was hidden or in
    // the back (Qt keeps it as its focus child), else the control that held
    // the keys, else its grid.
    for (QWidget* w : {focusLeaf(focusWidget()), m_last.data(), m_lastGrid.data()})
        if (isControl(w))
            return w;
    return FirstControl();
}

void TaskForm::TakeFocus()
{
    if (isControl(QApplication::focusWidget()))
        return;
    if (QWidget* to = focusTarget())
        handKeysTo(to, to == m_last.data());
    else if (isVisible())
        setFocus(Qt::ActiveWindowFocusReason);  // a window without a control
}

void TaskForm::activatedLater()
{
    QTimer::singleShot(0, this, [this] {
        const bool active = m_sub ? m_sub->mdiArea() && m_sub->mdiArea()->activeSubWindow() == m_sub && !m_sub->isMinimized()
                                  : isActiveWindow();
        if (m_loaded && isVisible() && active)
            Guarded("Form_Activate", [this] { WindowActivated(); });
    });
}

void TaskForm::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    // The window itself takes no keys: they go on to its control.
    if (QWidget* to = focusTarget())
        handKeysTo(to, to == m_last.data());
}

void TaskForm::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !m_loaded || !isVisible() || !isActiveWindow())
        return;
    // Back in front (a box over it closed, another program left): only the
    // work area's active child takes the keys, a window of its own when it
    // is the window activated.
    if (m_sub) {
        if (!m_sub->mdiArea() || m_sub->mdiArea()->activeSubWindow() != m_sub || m_sub->isMinimized())
            return;
        TakeFocus();
        return;
    }
    if (!isWindow())
        return;
    TakeFocus();
    activatedLater();
}

namespace {
// The frame's size before it was ever shown or sized: what its contents
// ask for, not the default size of a widget never laid out.
QSize shownSize(const QWidget* f)
{
    if (!f->testAttribute(Qt::WA_Resized) && !f->isVisible()) {
        const QSize hint = f->sizeHint();
        if (hint.isValid())
            return hint.expandedTo(f->minimumSizeHint());
    }
    return f->size();
}

// What the window manager adds around a top-level window: its own frame
// once it has one, else at least what it adds around the main window.
QMargins decoration(const QWidget* f, const QWidget* main)
{
    auto of = [](const QWidget* x) {
        const QRect in = x->geometry(), out = x->frameGeometry();
        return QMargins(in.left() - out.left(), in.top() - out.top(), out.right() - in.right(), out.bottom() - in.bottom());
    };
    const QMargins own = of(f), around = main ? of(main) : QMargins();
    return {std::max(own.left(), around.left()), std::max(own.top(), around.top()),
            std::max(own.right(), around.right()), std::max(own.bottom(), around.bottom())};
}

// The main window's work area on the screen: below its menu and toolbar.
QRect workAreaOnScreen(const QWidget* main)
{
    QMdiArea* mdi = FormRegistry::MdiArea();
    if (mdi && mdi->isVisible() && mdi->window() == main)
        return {mdi->viewport()->mapToGlobal(QPoint(0, 0)), mdi->viewport()->size()};
    return main->geometry();
}

// Where the window may lie: the main window's work area for a child; for
// a top-level window (its frame included) the work area on the screen;
// nothing to keep to without one.
QRect frameArea(const TaskForm* w, const QWidget* f)
{
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(f); sub && sub->mdiArea())
        return sub->mdiArea()->viewport()->rect();
    if (QWidget* main = FormRegistry::MainWindow(); main && main != w && main->isVisible())
        return workAreaOnScreen(main).marginsRemoved(decoration(f, main));
    return {};
}

// The middle a window nobody placed opens on: the work area's for a child,
// the main window's for a top-level window.
QPoint openingMiddle(const TaskForm* w, const QWidget* f, const QRect& area)
{
    if (f->isWindow())
        if (QWidget* main = FormRegistry::MainWindow(); main && main != w && main->isVisible())
            return main->geometry().center();
    return area.center();
}

const char* const kFitScroll = "korvexFitScroll";

// The scroll area that holds the contents of a window larger than its area.
QScrollArea* fitScroller(const QWidget* w)
{
    return w->findChild<QScrollArea*>(QLatin1String(kFitScroll), Qt::FindDirectChildrenOnly);
}

// The least size the window's contents need: its layout's minimum, else
// the room of the children it places itself; for contents put in a scroll
// area, what they need beside its frame.
QSize contentsMinimum(const QWidget* w)
{
    if (const QScrollArea* scroll = fitScroller(w)) {
        const int fw = 2 * scroll->frameWidth();
        QSize need = contentsMinimum(scroll->widget()) + QSize(fw, fw);
        // the command bars kept beside the scroll area
        const QLayout* box = w->layout();
        for (int i = 0; box && i < box->count(); ++i) {
            const QLayoutItem* item = box->itemAt(i);
            if (item->widget() == scroll || item->isEmpty())
                continue;
            const QSize bar = item->minimumSize();
            need.rheight() += bar.height() + std::max(0, box->spacing());
            need.rwidth() = std::max(need.width(), bar.width());
        }
        return need.expandedTo(w->minimumSize());
    }
    QSize need;
    if (w->layout()) {
        need = w->layout()->totalMinimumSize();
    } else {
        for (const QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (c->isWindow() || c->isHidden())
                continue;
            // a part that reaches the window's edge (within rounding) follows its size (its
            // Form_Resize lays it out): it needs only its own least room
            const QRect g = c->geometry();
            const QSize least = c->minimumSizeHint().expandedTo(c->minimumSize()).expandedTo(QSize(1, 1));
            const int right = g.right() + 3 >= w->width() ? g.left() + least.width() : g.right() + 1;
            const int bottom = g.bottom() + 3 >= w->height() ? g.top() + least.height() : g.bottom() + 1;
            need = need.expandedTo(QSize(right, bottom));
        }
    }
    return need.expandedTo(w->minimumSize());
}

// The widgets a layout item places, its nested layouts' too.
void collectWidgets(QLayoutItem* item, QSet<const QWidget*>& into)
{
    if (QWidget* c = item->widget())
        into.insert(c);
    if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            collectWidgets(l->itemAt(i), into);
}

// A row of the window's command buttons: a layout or a plain panel holding
// buttons (a check box or a note beside them), no boxes to type in.
bool isCommandBar(QLayoutItem* item)
{
    QSet<const QWidget*> widgets;
    collectWidgets(item, widgets);
    if (QWidget* panel = item->widget()) {
        if (qobject_cast<QAbstractButton*>(panel) || qobject_cast<QLabel*>(panel))
            return false;
        for (QWidget* c : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!c->isWindow())
                widgets.insert(c);
        widgets.remove(panel);
    }
    bool button = false;
    for (const QWidget* c : widgets) {
        if (qobject_cast<const QPushButton*>(c))
            button = true;
        else if (!qobject_cast<const QAbstractButton*>(c) && !qobject_cast<const QLabel*>(c))
            return false;
    }
    return button;
}

// Adds a command bar taken out of the window's layout to the one beside
// its scroll area.
void addBar(QVBoxLayout* box, QLayoutItem* bar, const QMargins& edge)
{
    if (QLayout* l = bar->layout()) {
        // the window's own margins, now outside the scroll area
        const QMargins m = l->contentsMargins();
        l->setContentsMargins(m.left() + edge.left(), m.top() + edge.top(), m.right() + edge.right(),
                              m.bottom() + edge.bottom());
        box->addLayout(l);
    } else if (QWidget* panel = bar->widget()) {
        box->addWidget(panel);
        delete bar;
    } else
        box->addItem(bar);
}

// Puts the window's contents (its layout and the children it places itself,
// as they lie) into a scroll area filling the window, so that a window whose
// contents need more room than its area has fits the area and scrolls there.
QScrollArea* wrapInScroller(QWidget* w)
{
    if (QScrollArea* scroll = fitScroller(w))
        return scroll;
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("korvexFitContents"));
    const QList<QWidget*> kids = w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // a window that places its children itself keeps the room they take now
    QSize least = w->layout() ? w->minimumSize() : contentsMinimum(w);
    // The command bars above and below the contents stay in view beside the
    // scroll area: a user sees the window's buttons as it opens.
    QList<QLayoutItem*> above, below;
    QSet<const QWidget*> kept;
    const QMargins edge = w->layout() ? w->layout()->contentsMargins() : QMargins();
    if (auto* l = qobject_cast<QBoxLayout*>(w->layout());
        l && (l->direction() == QBoxLayout::TopToBottom || l->direction() == QBoxLayout::BottomToTop)) {
        const bool down = l->direction() == QBoxLayout::TopToBottom;
        auto take = [&](bool last) -> QLayoutItem* {
            int i = last ? l->count() - 1 : 0;
            while (i >= 0 && i < l->count() && l->itemAt(i)->spacerItem())
                i += last ? -1 : 1;
            if (i < 0 || i >= l->count() || l->count() < 2 || !isCommandBar(l->itemAt(i)))
                return nullptr;
            const int height = l->itemAt(i)->minimumSize().height() + std::max(0, l->spacing());
            QLayoutItem* item = l->takeAt(i);
            least.setHeight(std::max(0, least.height() - height));
            return item;
        };
        if (QLayoutItem* bar = take(down))
            below << bar;
        if (QLayoutItem* bar = take(!down))
            above << bar;
        for (QLayoutItem* bar : above + below)
            collectWidgets(bar, kept);
    }
    if (QLayout* l = w->layout())
        inner->setLayout(l);  // takes the layout and the widgets it places
    for (QWidget* c : kids) {
        if (c->isWindow() || c->parentWidget() != w || kept.contains(c))
            continue;
        const QRect at = c->geometry();
        const bool hidden = c->isHidden() && c->testAttribute(Qt::WA_WState_ExplicitShowHide);
        c->setParent(inner);
        c->setGeometry(at);
        if (!hidden)
            c->show();
    }
    // The window's own least size becomes its contents'.
    inner->setMinimumSize(least);
    w->setMinimumSize(0, 0);
    auto* scroll = new QScrollArea(w);
    scroll->setObjectName(QLatin1String(kFitScroll));
    scroll->setFrameShape(QFrame::NoFrame);
    // Only a frame around the contents: the keys are for the controls in it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    for (QLayoutItem* bar : above)
        addBar(box, bar, QMargins(edge.left(), edge.top(), edge.right(), 0));
    box->addWidget(scroll, 1);
    for (QLayoutItem* bar : below)
        addBar(box, bar, QMargins(edge.left(), 0, edge.right(), edge.bottom()));
    scroll->show();
    return scroll;
}

// What the window needs inside that area (a frame of the size of frame):
// its contents' least size, or, for contents that need more than the area,
// the area, the contents then scrolling inside it.
QSize fittedNeed(QWidget* w, const QRect& area, const QSize& frame)
{
    QSize need = contentsMinimum(w) + frame;
    if (!area.isValid() || (need.width() <= area.width() && need.height() <= area.height()))
        return need;
    QScrollArea* scroll = wrapInScroller(w);
    need = contentsMinimum(w) + frame;
    // the scroll bar across a side that scrolls takes room of the other
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    if (need.height() > area.height())
        need.rwidth() += bar;
    if (need.width() > area.width())
        need.rheight() += bar;
    return need.boundedTo(area.size());
}

QString shownCaption(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

int captionWidth(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// The widths the layouts give in twips were measured for another font: a
// label, button, check box or closed list whose width is held below what its
// caption needs in the font in use gets that width.
void widenCaptions(QWidget* root)
{
    for (QWidget* w : root->findChildren<QWidget*>()) {
        int need = 0;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->wordWrap() || l->text().trimmed().isEmpty() || Qt::mightBeRichText(l->text()))
                continue;
            const int frame = l->width() - l->contentsRect().width() + 2 * std::max(0, l->margin());
            need = captionWidth(l->fontMetrics(), l->buddy() ? shownCaption(l->text()) : l->text()) + std::max(0, frame);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            if (static_cast<QAbstractButton*>(w)->text().trimmed().isEmpty())
                continue;
            need = w->sizeHint().width();
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text().trimmed().isEmpty())
                continue;
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.rect = QRect(0, 0, 1000, b->height());
            const QRect inner = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            need = captionWidth(b->fontMetrics(), shownCaption(b->text())) + (1000 - inner.width());
            if (!b->icon().isNull())
                need += b->iconSize().width() + 4;
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // A closed list shows its chosen entry as its caption.
            if (c->isEditable() || c->currentText().trimmed().isEmpty())
                continue;
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.rect = QRect(0, 0, 1000, c->height());
            const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
            need = captionWidth(c->fontMetrics(), c->currentText()) + (1000 - field.width());
            // A list wrapped in a box of the system's own (its focus goes to the list) widens the box.
            QWidget* box = c->parentWidget();
            if (box && box != root && box->parentWidget() && !box->layout() && box->focusProxy() == c)
                w = box;
        } else {
            continue;
        }
        // A button or a list in a layout may shrink to its caption (the style's
        // least width of a button leaves a bar of them too wide).
        if ((qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QComboBox*>(w->focusProxy())) &&
            w->minimumWidth() == 0 && w->parentWidget()->layout())
            w->setMinimumWidth(need);
        if (w->maximumWidth() < need)
            w->setMaximumWidth(need);
        if (w->minimumWidth() > 0 && w->minimumWidth() < need)
            w->setMinimumWidth(need);
        if (w->width() < need && !w->parentWidget()->layout())
            w->resize(need, w->height());
    }
}

// What the frame adds around the window: the title bar and border of a
// child of the work area.
QSize frameExtra(const QWidget* f)
{
    auto* sub = qobject_cast<const QMdiSubWindow*>(f);
    if (!sub)
        return {0, 0};
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    const int fw = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int th = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
    return {2 * fw, th + fw};
}

// Where the fitting put a window nobody placed, while it stays there.
const char* const kOpenedAt = "korvexOpenedAt";
// and the middle it opened on
const char* const kOpenedMiddle = "korvexOpenedMiddle";

// A shown window whose contents came to need more or less room (texts
// filled in, parts shown or hidden after it opened) keeps to what they
// need, within the main window's area.
void growToContents(TaskForm* w)
{
    QWidget* f = w->Frame();
    if (!f->isVisible() || f->isMaximized() || f->isMinimized() || w->isFullScreen())
        return;
    const QRect area = frameArea(w, f);
    const QSize need = fittedNeed(w, area, frameExtra(f));
    QSize size = f->size();
    if (area.isValid())
        size = size.boundedTo(area.size());
    size = size.expandedTo(need);
    QRect at(f->geometry().topLeft(), size);
    // A window that opened in the middle and stayed there grows about it.
    const QVariant opened = f->property(kOpenedAt);
    const bool unmoved = opened.isValid() && opened.toPoint() == f->geometry().topLeft();
    if (unmoved)
        at.moveCenter(f->property(kOpenedMiddle).toPoint());
    if (area.isValid()) {
        at.moveLeft(std::max(area.left(), std::min(at.left(), area.right() + 1 - at.width())));
        at.moveTop(std::max(area.top(), std::min(at.top(), area.bottom() + 1 - at.height())));
    }
    if (at != f->geometry()) {
        f->setGeometry(at);
        if (unmoved)
            f->setProperty(kOpenedAt, at.topLeft());
    }
}

// Once the window manager has framed a top-level window that just opened,
// the frame it really has comes inside the work area too.
void keepFrameInside(TaskForm* w)
{
    QWidget* f = w->Frame();
    if (!f->isWindow() || !f->isVisible() || f->isMaximized() || f->isMinimized() || w->isFullScreen())
        return;
    const QRect area = frameArea(w, f);
    if (!area.isValid())
        return;
    const QSize need = fittedNeed(w, area, QSize(0, 0));
    QRect at = f->geometry();
    at.setSize(at.size().boundedTo(area.size()).expandedTo(need));
    at.moveLeft(std::max(area.left(), std::min(at.left(), area.right() + 1 - at.width())));
    at.moveTop(std::max(area.top(), std::min(at.top(), area.bottom() + 1 - at.height())));
    if (at != f->geometry()) {
        const bool unmoved = f->property(kOpenedAt).toPoint() == f->geometry().topLeft();
        f->setGeometry(at);
        if (unmoved)
            f->setProperty(kOpenedAt, at.topLeft());
    }
}

// How much wider the window's widest-lacking grid would have to be to show
// all its columns without scrolling sideways (0 when each grid fits).
int gridShortfall(const QWidget* w)
{
    int lack = 0;
    for (const fpSpread* sp : w->findChildren<fpSpread*>()) {
        if (!sp->isVisible() || sp->width() <= 0 || sp->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            continue;
        const int cols = sp->horizontalHeader()->length();
        const int seen = sp->viewport()->width();
        if (cols > seen)
            lack = std::max(lack, cols - seen);
    }
    return lack;
}

const char* const kFittedSize = "korvexFittedSize";

// A shown window whose grids hide columns off to the right grows by what
// they lack, as far as the area it lies in allows, about its own middle.
void widenToGrids(TaskForm* w)
{
    QWidget* f = w->Frame();
    if (!f->isVisible() || f->isMaximized() || f->isMinimized() || w->isFullScreen())
        return;
    for (fpSpread* sp : w->findChildren<fpSpread*>())
        if (sp->isVisible())
            sp->WidenCutColumns();
    // A size kept from a larger screen first comes back inside the area.
    growToContents(w);
    const QRect area = frameArea(w, f);
    // What the fitting leaves is remembered: a window still at that size
    // fits itself again when its area grows (refitToArea).
    struct Remember {
        QWidget* f;
        ~Remember() { f->setProperty(kFittedSize, f->size()); }
    } remember{f};
    // A layout may hand only part of the growth to the grid: a few rounds.
    for (int round = 0; round < 10; ++round) {
        const int lack = gridShortfall(w);
        if (lack <= 0)
            return;
        QRect at = f->geometry();
        int width = at.width() + lack;
        if (area.isValid())
            width = std::min(width, area.width());
        if (width <= at.width())
            break;
        at.setLeft(at.left() - (width - at.width()) / 2);
        at.setWidth(width);
        if (area.isValid())
            at.moveLeft(std::max(area.left(), std::min(at.left(), area.right() + 1 - at.width())));
        f->setGeometry(at);
    }
    // Still too narrow: the text columns the window named give way to the
    // column the user comes for.
    for (fpSpread* sp : w->findChildren<fpSpread*>())
        if (sp->isVisible()) {
            if (w->GridsGiveWay())
                sp->SetGiveWayByDefault(true);
            sp->GiveWay();
        }
}

// The area a window was fitted into grew (the main window settled,
// maximised after the window opened): a window the user has not sized
// since fits its grids again, its narrowed columns first as they were.
void refitToArea(TaskForm* w)
{
    QWidget* f = w->Frame();
    const QVariant fitted = f->property(kFittedSize);
    if (!fitted.isValid() || fitted.toSize() != f->size() || !f->isVisible() || f->isMaximized() || f->isMinimized())
        return;
    for (fpSpread* sp : w->findChildren<fpSpread*>())
        sp->TakeBackGivenWay();
    widenToGrids(w);
}

// Before the frame shows: at least as large as its contents need and
// inside the main window's area.
void fitFrame(TaskForm* w)
{
    QWidget* f = w->Frame();
    if (f->isVisible() || f->isMaximized() || f->isMinimized() || w->isFullScreen())
        return;
    widenCaptions(w);
    const QRect area = frameArea(w, f);
    const QSize extra = frameExtra(f);
    const QSize need = fittedNeed(w, area, extra);
    QSize size = shownSize(f);
    size = size.expandedTo(need);
    if (area.isValid())
        size = size.boundedTo(area.size()).expandedTo(need);
    QRect at(f->geometry().topLeft(), size);
    // A window nobody placed opens centred on the main window (a child on
    // its work area), not in its corner over the menu and the toolbar nor
    // where the work area would cascade it.
    // (The work area moves a child it cascades, so only the window's own
    // placing counts.)
    const bool placed = f->isWindow() ? f->testAttribute(Qt::WA_Moved) : w->Placed();
    if (f->isWindow() && w->CentredOn().isValid())
        at.moveCenter(w->CentredOn().center());
    else if (area.isValid() && !placed)
        at.moveCenter(openingMiddle(w, f, area));
    f->setProperty(kOpenedMiddle, at.center());
    if (area.isValid()) {
        at.moveLeft(std::max(area.left(), std::min(at.left(), area.right() + 1 - at.width())));
        at.moveTop(std::max(area.top(), std::min(at.top(), area.bottom() + 1 - at.height())));
    }
    f->setProperty(kOpenedAt, placed && !(f->isWindow() && w->CentredOn().isValid()) ? QVariant() : QVariant(at.topLeft()));
    if (at.topLeft() != f->geometry().topLeft() || f->testAttribute(Qt::WA_Moved))
        f->setGeometry(at);
    else if (at.size() != f->size() || !f->testAttribute(Qt::WA_Resized))
        f->resize(at.size());
}

// The window manager frames a shown window a moment later, and tells no
// event of it: the window looks until it has a frame (a few seconds at
// most), then keeps that frame inside the work area.
void awaitFrame(TaskForm* w)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    auto* poll = new QTimer(w);
    poll->setInterval(50);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, w, [w, poll, ticks] {
        if (w->frameGeometry() != w->geometry()) {
            keepFrameInside(w);
            // A window manager that framed the window late may have put it
            // back at the size it was mapped with: fitted again once framed.
            widenToGrids(w);
            poll->deleteLater();
        } else if (++*ticks > 60 || !w->isVisible()) {
            poll->deleteLater();
        }
    });
    poll->start();
}

// A shown top-level window centred on a widget follows it, while it stays
// where it was put.
bool recentre(TaskForm* w, const QPoint& was)
{
    QWidget* f = w->Frame();
    const QRect on = w->CentredOn();
    if (!f->isWindow() || !f->isVisible() || !on.isValid() || f->geometry().topLeft() != was)
        return false;
    QRect at = f->geometry();
    at.moveCenter(on.center());
    const QRect area = frameArea(w, f);
    if (area.isValid()) {
        at.moveLeft(std::max(area.left(), std::min(at.left(), area.right() + 1 - at.width())));
        at.moveTop(std::max(area.top(), std::min(at.top(), area.bottom() + 1 - at.height())));
    }
    if (at != f->geometry())
        f->setGeometry(at);
    return true;
}
}

void TaskForm::CentreOn(QWidget* area)
{
    if (m_centreOn)
        m_centreOn->removeEventFilter(this);
    m_centreOn = area;
    if (area)
        area->installEventFilter(this);
}

QRect TaskForm::CentredOn() const
{
    if (!m_centreOn || !m_centreOn->isVisible())
        return {};
    return {m_centreOn->mapToGlobal(QPoint(0, 0)), m_centreOn->size()};
}

void TaskForm::Show()
{
    Load();
    QWidget* f = Frame();
    fitFrame(this);
    m_centredAt = f->geometry().topLeft();
    if (f->isMinimized()) f->showNormal();
    else f->show();
    if (f->isWindow())
        awaitFrame(this);
    widenToGrids(this);
    f->raise();
    if (m_sub && m_sub->mdiArea()) {
        m_sub->mdiArea()->setActiveSubWindow(m_sub);
    } else {
        // The window manager activates it a moment later: keys typed
        // meanwhile are for this window.
        TypeAhead::Activating(this);
        activateWindow();
    }
}

void TaskForm::FitToGrids() { widenToGrids(this); }

void TaskForm::ShowModal(QWidget* owner)
{
    Load();
    m_modal = true;
    if (auto h = FormRegistry::ModalHandlerNow()) {
        QPointer<TaskForm> self(this);
        TypeAhead::Played played(this);
        h(this);
        if (self) m_modal = false;
        return;
    }
    // A modal window is always a top-level dialog, even a task window.
    if (m_sub) {
        m_sub->setWidget(nullptr);
        m_sub->deleteLater();
        m_sub = nullptr;
    }
    QPointer<QWidget> o = owner ? owner->window() : QApplication::activeWindow();
    setParent(o, Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    fitFrame(this);
    m_centredAt = geometry().topLeft();
    QPointer<TaskForm> self(this);
    QEventLoop loop;
    QMetaObject::Connection c = connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    TypeAhead::SlowPause();
    // Keys typed from now until the window is active are its own.
    TypeAhead::Opening(this);
    show();
    awaitFrame(this);
    widenToGrids(this);
    activateWindow();
    while (self && isVisible() && !m_unloaded) loop.processEvents(QEventLoop::WaitForMoreEvents);
    disconnect(c);
    if (self) {
        m_modal = false;
        setWindowModality(Qt::NonModal);
    }
    // Closed, it hands the keys back to the window it was shown over,
    // where no other window has taken them.
    if (o && o->isVisible() && !QApplication::activeWindow())
        o->activateWindow();
}

void TaskForm::Hide()
{
    Frame()->hide();
}

bool TaskForm::Unload(int mode)
{
    if (!m_loaded || m_unloading) return !m_loaded;
    m_unloading = true;
    int cancel = 0;
    Form_QueryUnload(&cancel, mode);
    if (!cancel) Form_Unload(&cancel);
    m_unloading = false;
    if (cancel) return false;
    m_loaded = false;
    m_unloaded = true;
    FormRegistry::Unloaded(this);
    Frame()->hide();
    deleteLater();
    return true;
}

double TaskForm::Left() const { return Twips::FromPixelsX(Frame()->geometry().x()); }
double TaskForm::Top() const { return Twips::FromPixelsY(Frame()->geometry().y()); }
double TaskForm::Width() const { return Twips::FromPixelsX(shownSize(Frame()).width()); }
double TaskForm::Height() const { return Twips::FromPixelsY(shownSize(Frame()).height()); }

// The window's geometry is its frame widget's (for an MDI child the
// sub-window, title bar included), so that stored bounds come back exactly.
void TaskForm::Move(double left, double top, double width, double height)
{
    QWidget* f = Frame();
    const QSize now = shownSize(f);
    int w = width < 0 ? now.width() : std::max(0, Twips::ToPixelsX(width));
    int h = height < 0 ? now.height() : std::max(0, Twips::ToPixelsY(height));
    m_placed = true;
    f->setGeometry(Twips::ToPixelsX(left), Twips::ToPixelsY(top), w, h);
}

void TaskForm::SetLeft(double t) { Move(t, Top()); }
void TaskForm::SetTop(double t) { Move(Left(), t); }
// A size alone places nothing: the window still opens where it would.
void TaskForm::SetWidth(double t)
{
    QWidget* f = Frame();
    f->resize(std::max(0, Twips::ToPixelsX(t)), shownSize(f).height());
}
void TaskForm::SetHeight(double t)
{
    QWidget* f = Frame();
    f->resize(shownSize(f).width(), std::max(0, Twips::ToPixelsY(t)));
}
double TaskForm::ScaleWidth() const { return Twips::FromPixelsX(width()); }
double TaskForm::ScaleHeight() const { return Twips::FromPixelsY(height()); }

int TaskForm::WindowState() const
{
    QWidget* f = Frame();
    if (f->isMinimized()) return StateMinimized;
    if (f->isMaximized()) return StateMaximized;
    return StateNormal;
}

void TaskForm::SetWindowState(int state)
{
    QWidget* f = Frame();
    Qt::WindowStates s = f->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == StateMinimized) s |= Qt::WindowMinimized;
    else if (state == StateMaximized) s |= Qt::WindowMaximized;
    f->setWindowState(s);
}

bool TaskForm::Visible() const { return Frame()->isVisible(); }

void TaskForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (m_loaded) Form_Resize();
}

void TaskForm::closeEvent(QCloseEvent* e)
{
    if (m_unloaded || !m_loaded) { e->accept(); return; }
    if (Unload(UnloadByFrame)) e->accept();
    else e->ignore();
}

QWidget* TaskForm::listOwner(QWidget* w) const
{
    QWidget* list = w ? w->window() : nullptr;
    if (!list || list->windowType() != Qt::Popup || qobject_cast<QMenu*>(list)) return nullptr;
    QWidget* box = list->parentWidget();
    return box && (box == this || isAncestorOf(box)) ? box : nullptr;
}

void TaskForm::closeList(QWidget* box, QWidget* list)
{
    if (auto* cb = qobject_cast<QComboBox*>(box)) cb->hidePopup();
    if (list->isVisible()) list->close();
}

bool TaskForm::clickPastList(QWidget* o, QMouseEvent* e)
{
    // Where a press beside a dropped list only closes it, the window gets a
    // click there instead, so that the first click on a button presses it.
    // The release that follows finds no pressed widget and goes nowhere.
    QWidget* box = listOwner(o);
    if (!box || o != o->window()) return false;
    const QPoint at = e->globalPosition().toPoint();
    if (o->rect().contains(o->mapFromGlobal(at))) return false;
    QWidget* top = box->window();
    QPointer<QWidget> target = top->childAt(top->mapFromGlobal(at));
    if (!target || target == box || box->isAncestorOf(target) || !target->isEnabled())
        return false;
    o->setAttribute(Qt::WA_NoMouseReplay);
    closeList(box, o);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        if (!target) break;
        QMouseEvent m(t, target->mapFromGlobal(at), top->mapFromGlobal(at), at, e->button(),
                      t == QEvent::MouseButtonPress ? e->buttons() : e->buttons() & ~e->button(), e->modifiers(),
                      e->pointingDevice());
        QApplication::sendEvent(target, &m);
    }
    return true;
}

bool TaskForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_centreOn && o != this && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) {
        // After the main window has laid the area out anew.
        const QPoint was = m_centredAt;
        QTimer::singleShot(0, this, [this, was] {
            if (recentre(this, was))
                m_centredAt = Frame()->geometry().topLeft();
        });
        return false;
    }
    if (e->type() == QEvent::Resize && m_loaded && o->parent() && qobject_cast<fpSpread*>(o->parent())) {
        // A fill that brings a grid's vertical scroll bar narrows its view:
        // a window still at the size it was fitted to fits its grids again
        // (grows, else its texts give way), so that the last column is not
        // cut at the view's edge; one sized since keeps its size.
        auto* sp = static_cast<fpSpread*>(o->parent());
        auto* re = static_cast<QResizeEvent*>(e);
        if (o == sp->viewport() && re->size().width() < re->oldSize().width() && re->oldSize().width() > 0 &&
            isAncestorOf(sp)) {
            QPointer<fpSpread> grid(sp);
            const int narrowed = re->size().width();
            QTimer::singleShot(0, this, [this, grid, narrowed] {
                const QVariant fitted = Frame()->property(kFittedSize);
                // Once a width: a fit that brings the bar back (its texts
                // giving way, the fill moving) would fit again without end.
                if (grid && grid->isVisible() && fitted.isValid() && fitted.toSize() == Frame()->size() &&
                    grid->horizontalHeader()->length() > grid->viewport()->width() &&
                    grid->property("korvexRefitAt").toInt() != narrowed) {
                    grid->setProperty("korvexRefitAt", narrowed);
                    widenToGrids(this);
                }
            });
        }
        return false;
    }
    if (e->type() == QEvent::Resize && m_loaded && o->isWidgetType()) {
        // the area the window lies in: the work area for a child, the main window else
        QWidget* area = nullptr;
        if (m_sub && m_sub->mdiArea())
            area = m_sub->mdiArea()->viewport();
        else if (isWindow())
            area = FormRegistry::MainWindow();
        auto* re = static_cast<QResizeEvent*>(e);
        if (area && o == area && area != this &&
            (re->size().width() > re->oldSize().width() || re->size().height() > re->oldSize().height()))
            QTimer::singleShot(0, this, [this] { refitToArea(this); });
        return false;
    }
    if (e->type() == QEvent::LayoutRequest && m_loaded &&
        (o == this || (o->parent() && o->parent()->parent() == fitScroller(this)))) {
        // After the layout has taken the change in.
        QTimer::singleShot(0, this, [this] { growToContents(this); });
        return false;
    }
    if (e->type() == QEvent::FocusIn && m_sub && o == m_sub && m_loaded && !m_sub->isMinimized()) {
        // The work area gave the focus to the frame itself: on to the control.
        TakeFocus();
        return false;
    }
    if (e->type() == QEvent::MouseButtonPress && o->isWidgetType())
        return clickPastList(static_cast<QWidget*>(o), static_cast<QMouseEvent*>(e));
    if (e->type() == QEvent::ShortcutOverride && o->isWidgetType()) {
        // The window's own Alt keys come before the main window's menu:
        // taken here, they arrive as a key press of the window's control.
        if (!mnemonicTargets(this, static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e)).isEmpty()) {
            e->accept();
            return true;
        }
        return false;
    }
    if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    auto* ke = static_cast<QKeyEvent*>(e);
    int key = VbKeys::FromQt(ke->key());
    int shift = VbKeys::ShiftState(ke->modifiers());
    if (w != this && !isAncestorOf(w)) {
        // A function key in a dropped list of the window acts as in its box:
        // the list closes and the window's keys take it.
        QWidget* box = listOwner(w);
        if (!box || key < VbKeys::F1 || key > VbKeys::F1 + 11) return false;
        closeList(box, w->window());
    }
    if (key) {
        Guarded("Form_KeyDown", [&] { Form_KeyDown(&key, shift); });
        if (key == 0) return true;
    }
    if (const QList<QWidget*> named = mnemonicTargets(this, w, ke); !named.isEmpty()) {
        activateMnemonic(named, mnemonicOf(ke));
        return true;
    }
    if (m_keyToTab && key == VbKeys::Return && !qobject_cast<QTextEdit*>(w)
        && !qobject_cast<QPlainTextEdit*>(w) && !w->inherits("QAbstractItemView")
        && !(w->parentWidget() && w->parentWidget()->parentWidget()
             && w->parentWidget()->parentWidget()->inherits("QAbstractItemView"))) {
        focusNextPrevChild(!(shift & VbKeys::ShiftMask));
        return true;
    }
    return false;
}
