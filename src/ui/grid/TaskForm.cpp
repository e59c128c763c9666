#include "ui/grid/TaskForm.h"
#include "ui/grid/Twips.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbError.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTextEdit>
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

TaskForm* Make(const QString& name)
{
    auto it = factories().constFind(name.toUpper());
    if (it == factories().constEnd() || !*it) return nullptr;
    TaskForm* f = (*it)();
    if (f) f->Load();
    return f;
}

QList<TaskForm*> LoadedForms() { return loaded(); }
void SetMdiArea(QMdiArea* area) { g_mdi = area; }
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
}

void TaskForm::Show()
{
    Load();
    QWidget* f = Frame();
    if (f->isMinimized()) f->showNormal();
    else f->show();
    f->raise();
    if (m_sub && m_sub->mdiArea()) m_sub->mdiArea()->setActiveSubWindow(m_sub);
    else activateWindow();
}

void TaskForm::ShowModal(QWidget* owner)
{
    Load();
    m_modal = true;
    if (auto h = FormRegistry::ModalHandlerNow()) {
        QPointer<TaskForm> self(this);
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
    QWidget* o = owner ? owner->window() : QApplication::activeWindow();
    setParent(o, Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    QPointer<TaskForm> self(this);
    QEventLoop loop;
    QMetaObject::Connection c = connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    activateWindow();
    while (self && isVisible() && !m_unloaded) loop.processEvents(QEventLoop::WaitForMoreEvents);
    disconnect(c);
    if (self) {
        m_modal = false;
        setWindowModality(Qt::NonModal);
    }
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
double TaskForm::Width() const { return Twips::FromPixelsX(Frame()->geometry().width()); }
double TaskForm::Height() const { return Twips::FromPixelsY(Frame()->geometry().height()); }

// The window's geometry is its frame widget's (for an MDI child the
// sub-window, title bar included), so that stored bounds come back exactly.
void TaskForm::Move(double left, double top, double width, double height)
{
    QWidget* f = Frame();
    int w = width < 0 ? f->width() : std::max(0, Twips::ToPixelsX(width));
    int h = height < 0 ? f->height() : std::max(0, Twips::ToPixelsY(height));
    f->setGeometry(Twips::ToPixelsX(left), Twips::ToPixelsY(top), w, h);
}

void TaskForm::SetLeft(double t) { Move(t, Top()); }
void TaskForm::SetTop(double t) { Move(Left(), t); }
void TaskForm::SetWidth(double t) { Move(Left(), Top(), t, -1); }
void TaskForm::SetHeight(double t) { Move(Left(), Top(), -1, t); }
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

bool TaskForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (w != this && !isAncestorOf(w)) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    int key = VbKeys::FromQt(ke->key());
    int shift = VbKeys::ShiftState(ke->modifiers());
    if (key) {
        Guarded("Form_KeyDown", [&] { Form_KeyDown(&key, shift); });
        if (key == 0) return true;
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
