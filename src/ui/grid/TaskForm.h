#pragma once
// TaskForm: the base class of every window of the system, and FormRegistry,
// which keeps one instance per window name and opens windows by name.
//
// A window is either a task window (an MDI child of the main window when the
// shell has registered its MDI area, else a top-level window) or a dialog
// (always top-level, usually shown modally).
//
// Life cycle, in order:
//   Load()         once, before the first show: runs Form_Load(); the window
//                  then counts as loaded (FormRegistry::LoadedForms).
//   Show()         not modal; an open window comes to the front.
//   ShowModal()    modal; returns when the window is hidden or unloaded.
//   Resize         Form_Resize() after every size change.
//   Unload()       Form_QueryUnload(cancel, mode) then Form_Unload(cancel);
//                  either may cancel. Then the window leaves the registry and
//                  is deleted later. Closing the window by its frame unloads it.
//
// Positions and sizes of the window (Left, Top, Width, Height, ScaleWidth,
// ScaleHeight) are in twips; see Twips.h.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <type_traits>

class QMdiArea;
class QMouseEvent;
class QMdiSubWindow;

class TaskForm : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Task, Dialog };
    // Unload modes passed to Form_QueryUnload.
    enum : int { UnloadByFrame = 0, UnloadByCode = 1, UnloadByApp = 4 };
    // WindowState values.
    enum : int { StateNormal = 0, StateMinimized = 1, StateMaximized = 2 };

    explicit TaskForm(const QString& formName, Kind kind = Kind::Task, QWidget* parent = nullptr);
    ~TaskForm() override;

    QString Name() const { return objectName(); }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& c) { setWindowTitle(c); }
    Kind FormKind() const { return m_kind; }
    // True when the window lives in the main window's MDI area.
    bool IsMdiChild() const;

    bool IsLoaded() const { return m_loaded; }
    void Load();
    void Show();
    // A shown window widens the columns its grids cut and grows, within the
    // main window's area, until its grids show every column (after a fill);
    // where it cannot, the columns a grid lets give way narrow so that its
    // key column stays in view (fpSpread::SetGiveWayColumns).
    void FitToGrids();
    // Every grid of the window that names no columns of its own lets its
    // wide text columns give way (fpSpread::SetGiveWayByDefault), so that
    // its rightmost figure stays in view on a small screen; on by default.
    void SetGridsGiveWay(bool on = true) { m_gridsGiveWay = on; }
    bool GridsGiveWay() const { return m_gridsGiveWay; }
    // Shows the window modally over the owner (or the active window).
    void ShowModal(QWidget* owner = nullptr);
    bool IsModal() const { return m_modal; }
    // True once the window set its own place or size (Move and the like).
    bool Placed() const { return m_placed; }
    // A top-level window opens with its middle on the middle of that
    // widget (the main window's work area), at the size its contents need,
    // inside the main window's area, and follows it while the main window
    // still settles (maximised once shown) until the user moves it.
    void CentreOn(QWidget* area);
    // That widget's rectangle on the screen (empty without one).
    QRect CentredOn() const;
    // Hides a modal window, which ends ShowModal; the window stays loaded.
    void Hide();
    // Returns false when the window refused to close.
    bool Unload(int mode = UnloadByCode);

    // Geometry of the window frame, in twips.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetLeft(double t);
    void SetTop(double t);
    void SetWidth(double t);
    void SetHeight(double t);
    void Move(double left, double top, double width = -1, double height = -1);
    // Inner (client) size in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;
    int WindowState() const;
    void SetWindowState(int state);
    bool Visible() const;

    // Enter in a field moves the focus to the next field (Shift+Enter back).
    bool KeyToTab() const { return m_keyToTab; }
    void SetKeyToTab(bool on) { m_keyToTab = on; }

    // The frame that carries the window: its MDI sub-window, or itself.
    QWidget* Frame() const;

    // The keys of a window are always in one of its controls. A window that
    // opens takes them in its first control: the one it names here (its
    // customer box), else the first box of its tab order that takes typing.
    // Brought forward again by any road (the menu, the window list, its
    // frame, restored from minimised, back from a box over it) it takes them
    // in the control that held them last.
    void SetFirstControl(QWidget* w) { m_first = w; }
    QWidget* FirstControl() const;
    // Gives the keys to the control that held them last, else to the first
    // one; a control of the window that holds them keeps them.
    void TakeFocus();

    // Runs an event handler of the window. What escapes it (a VbError or
    // another exception) becomes the standard error report naming proc of
    // this window, and the wait cursor and the redraw of every grid of the
    // window come back, so that no handler needs its own try/catch.
    void Guarded(const char* proc, const std::function<void()>& fn);
    // A slot for connect() that runs f through Guarded.
    template <class F>
    auto Slot(const char* proc, F f)
    {
        return [this, proc, f](auto&&... args) {
            Guarded(proc, [&] {
                if constexpr (std::is_invocable_v<F, decltype(args)...>)
                    f(args...);
                else
                    f();
            });
        };
    }

protected:
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(int* cancel, int unloadMode) {}
    virtual void Form_Unload(int* cancel) {}
    virtual void Form_Resize() {}
    // Keys of the window's fields before the fields get them (a handler
    // sets *key to 0 to eat it).
    virtual void Form_KeyDown(int* key, int shift) {}
    // Each time the window becomes the active one (the work area's active
    // child, or activated as a window of its own), once the steps that made
    // it so are done and its control holds the keys: a window whose keys go
    // elsewhere then (its list, when it has rows) moves them here.
    virtual void WindowActivated() {}

    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void attachFrame();
    // A shown, enabled widget of the window (not the window itself) that
    // takes the focus.
    bool isControl(const QWidget* w) const;
    // The control that should hold the keys now.
    QWidget* focusTarget() const;
    // WindowActivated, after the events of the moment.
    void activatedLater();
    // The box of the window a dropped list (a popup of it) belongs to, or null.
    QWidget* listOwner(QWidget* w) const;
    static void closeList(QWidget* box, QWidget* list);
    bool clickPastList(QWidget* o, QMouseEvent* e);
    Kind m_kind;
    bool m_loaded = false, m_unloading = false, m_unloaded = false;
    bool m_modal = false, m_keyToTab = false, m_placed = false, m_gridsGiveWay = true;
    QPointer<QWidget> m_centreOn;
    QPoint m_centredAt;
    QMdiSubWindow* m_sub = nullptr;
    // The named first control; the control that held the keys last, and the
    // grid around it (a cell's editor goes away with its edit).
    QPointer<QWidget> m_first, m_last, m_lastGrid;
};

namespace FormRegistry {
using Factory = std::function<TaskForm*()>;
// Later libraries register their windows at start-up, so that earlier ones
// can open them by name without including their headers.
void Register(const QString& name, Factory factory);
bool IsRegistered(const QString& name);
// What a window is to the lookups: a plain window, or the picker or the
// editor of an entity (the entity named as the lookups name it, "사업장").
enum class Role { Window, Picker, Editor };
// One registration: name, factory and role. The menu, the toolbar, the
// lookup driver and FormFocus all find the window through it.
void Register(const QString& name, Factory factory, Role role, const QString& entity = {});
Role RoleOf(const QString& name);
QString EntityOf(const QString& name);
// The registered picker or editor of an entity; empty when there is none.
QString WindowFor(const QString& entity, Role role);
// A new instance, made and loaded through its factory, beside any loaded one
// (pickers and editors of the lookups); null for an unknown name.
TaskForm* Make(const QString& name);
// The names of every registered window.
QStringList RegisteredNames();
// Every window, picker and editor is registered at start; a missing one is a
// fault of the build (the all-windows test catches it), written to the log.
void Missing(const QString& name);
// The loaded window of that name (letter case ignored), or null.
TaskForm* Find(const QString& name);
// The loaded window, or a new instance made and loaded through its factory;
// null for an unknown name.
TaskForm* Get(const QString& name);
// Loaded windows in the order they were loaded.
QList<TaskForm*> LoadedForms();

void SetMdiArea(QMdiArea* area);
QMdiArea* MdiArea();
// The main window: owner of dialogs opened over task windows.
void SetMainWindow(QWidget* w);
QWidget* MainWindow();

// Tests: a handler that plays a modal window instead of running its loop.
using ModalHandler = std::function<void(TaskForm*)>;
void SetModalHandler(ModalHandler h);
// Unloads every window (tests, shutdown) and forgets the registrations when asked.
void UnloadAll(bool forgetFactories = false);

// Used by TaskForm.
void Loaded(TaskForm* f);
void Unloaded(TaskForm* f);
}
