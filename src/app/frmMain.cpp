/*
 * Builds the main window from the tables in MainMenuDefs and turns clicks, keys and start-up
 * settings into commands. The constructor makes the menu, toolbar and status bar; Load then sets
 * icons, availability, captions and user rights before it shows the window and opens the start
 * windows. Menu entries, toolbar entries and start settings meet in RunCommand, which looks the
 * entry up, checks its availability and right, and opens a window or runs a registered command.
 * The maps m_actions, m_menus and m_shortcuts, keyed by entry name, are shared by these steps.
 * closeEvent asks, saves the geometry, unloads the children and ends the application.
 */
#include "app/frmMain.h"
#include "core/db/CommonOptions.h"
#include "core/util/Clock.h"
#include "ui/controls/modMain_sel.h"
#include "app/CallerId.h"
#include "app/MainMenuDefs.h"
#include "app/ShellForms.h"
#include "app/modMain.h"
#include "app/modWinver.h"
#include "core/db/Recordset.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Cp949.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/TypeAhead.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

namespace {
// Set by the constructor and cleared by the destructor; being a QPointer it also turns null by
// itself once the window is gone, so Instance() cannot hand out a dangling pointer.
QPointer<frmMain> g_main;

// Replaces the caption of an entry the user has no right to, see HideMenuSub1. As the old caption
// is lost then, the entry can no longer be found by its text.
const QString kRestricted = QStringLiteral("[사용이 제한된 메뉴]");

// A menu key comes before a control's own use of it (to a line edit Ctrl+E
// is the end of the line): whatever in the main window holds the focus, a
// key that a usable menu entry carries is left to the menu.
class MenuKeys : public QObject {
public:
    // Parented to the frame, which therefore owns the filter. The map is held by reference, not
    // copied, so an entry inserted after construction takes part too.
    MenuKeys(frmMain* main, const QHash<QString, QAction*>& actions) : QObject(main), m_main(main), m_actions(actions) {}

protected:
    // Qt sends ShortcutOverride to the focused widget before it tries shortcuts; a widget that
    // accepts it gets the key as ordinary input. Returning true with the event ignored keeps the
    // widget from doing so, and Qt goes on to the menu's shortcut.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A widget in another top-level window, such as a dialog, has a different window() and
        // keeps its own keys.
        if (e->type() != QEvent::ShortcutOverride || !o->isWidgetType() || static_cast<QWidget*>(o)->window() != m_main)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        // A key on the numeric pad carries an extra modifier. With it masked out, Ctrl+5 typed on
        // the pad equals a shortcut written as Ctrl+5.
        const QKeySequence key(QKeyCombination(ke->modifiers() & ~Qt::KeypadModifier, Qt::Key(ke->key())));
        // The action's own flags count here, not those of the menu above it: an entry whose own
        // flag is visible matches even when it sits under a hidden menu.
        for (const QAction* a : m_actions)
            if (a->isEnabled() && a->isVisible() && !a->shortcut().isEmpty() && a->shortcut() == key) {
                yieldOfSubWindow(static_cast<QWidget*>(o), key);
                e->ignore();
                return true;
            }
        return false;
    }

private:
    // A child window's own menu may carry the key too (Ctrl+W closes it on
    // some desktops): both holding it, neither would run.
    static void yieldOfSubWindow(QWidget* w, const QKeySequence& key)
    {
        // Climbs from the focused widget to the nearest enclosing child window and stops there. A
        // widget outside the child windows, for instance on the toolbar, runs the loop to its end
        // and changes nothing.
        for (; w; w = w->parentWidget()) {
            auto* sub = qobject_cast<QMdiSubWindow*>(w);
            if (!sub)
                continue;
            if (QMenu* m = sub->systemMenu())
                for (QAction* a : m->actions()) {
                    // Just the clashing key is taken away; other shortcuts of the same system menu
                    // action stay. The removal lasts as long as that child window, so the next
                    // press of the key finds nothing left to remove.
                    QList<QKeySequence> keys = a->shortcuts();
                    if (keys.removeAll(key) > 0)
                        a->setShortcuts(keys);
                }
            return;
        }
    }

    frmMain* m_main;
    // Refers to the frame's own map of entry name to action, filled by buildMenu.
    const QHash<QString, QAction*>& m_actions;
};

// The table is built at the first call, so RegisterOwnCommand may be called at any point of the
// start, even before a main window exists. The reference returned is to the one shared table that
// entryAvailable and RunCommand search.
QHash<QString, frmMain::OwnCommand>& ownCommands()
{
    // Closing windows, logging in again and the exit entries belong to the
    // frame itself; the other commands with steps of their own register.
    static QHash<QString, frmMain::OwnCommand> h = [] {
        QHash<QString, frmMain::OwnCommand> d;
        // Closing goes through closeEvent, so both exit entries ask the same question as the
        // window's close button.
        const frmMain::OwnCommand quit = [](frmMain* m, int) { m->close(); };
        d.insert(QStringLiteral("mnuExit"), quit);
        d.insert(QStringLiteral("mnuBase_Exit"), quit);
        d.insert(QStringLiteral("mnuAllWinClose"), [](frmMain* m, int) { ShellForms::UnloadOtherForms(m->objectName()); });
        return d;
    }();
    return h;
}

// A null pointer in a definition table becomes an empty string, which is why the callers can test
// isEmpty() instead of checking the pointer.
QString S(const char* p) { return p ? QString::fromUtf8(p) : QString(); }

// "mnuSlip1(1)" -> base "mnuSlip1", index 1; plain names give index -1.
void SplitEntry(const QString& entry, QString* base, int* index)
{
    // For "mnuSlip1(1)" the bracket is at 8 and the size is 11, so the base is the first 8
    // characters and the index is the 11 - 8 - 2 = 1 character after the bracket. A bracket at
    // position 0 does not count, as the base would be empty; text in the brackets that is no
    // number gives index 0.
    const int open = entry.indexOf(u'(');
    if (open > 0 && entry.endsWith(u')')) {
        *base = entry.left(open);
        *index = entry.mid(open + 1, entry.size() - open - 2).toInt();
    } else {
        *base = entry;
        *index = -1;
    }
}

// Whole number of a stored setting, as the settings are read everywhere.
int SettingNumber(const QString& section, const QString& key, const QString& def)
{
    // The cast drops a fraction: a stored 2.7 is read as 2.
    return int(VbVal(VbSettings::GetSetting(modMain::AppTitle, section, key, def)));
}

// Exactly "1" means on; an empty value or another text is off.
bool OptionSwitch(const CommonOptions::Option& o) { return CommonOptions::Get(o) == QLatin1String("1"); }

// A picture of the toolbar's picture list: a rounded tile with the caption's
// first character.
QIcon ToolIcon(int number, const QString& caption)
{
    static const QColor colours[] = {"#3b7dd8", "#2e9e6b", "#c0504d", "#4f81bd", "#8064a2",
                                     "#f79646", "#4bacc6", "#9bbb59", "#1f497d", "#c0504d",
                                     "#7f6084", "#31859c", "#e46c0a", "#7f7f7f"};
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Picture numbers start at 1 and wrap round the 14 colours: 1 gives index 0, 15 gives index 0
    // again. Adding 14 before the remainder keeps 0 in range, as (0 - 1 + 14) % 14 is 13.
    p.setBrush(colours[(number - 1 + 14) % 14]);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 18, 18), 4, 4);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, caption.left(1));
    return QIcon(pm);
}
}

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    // Closing hides the window but does not delete it, so whoever created it remains responsible
    // for its lifetime.
    setAttribute(Qt::WA_DeleteOnClose, false);
    g_main = this;
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    // Lets eventFilter see right clicks on the empty work area; the viewport, not the QMdiArea
    // itself, receives the mouse events there.
    m_mdi->viewport()->installEventFilter(this);
    setCentralWidget(m_mdi);
    // The child windows are opened through ShellForms, not by this class; registering the area and
    // the frame makes them known outside it. The destructor takes both back.
    FormRegistry::SetMdiArea(m_mdi);
    FormRegistry::SetMainWindow(this);
    buildMenu();
    buildToolbar();
    buildStatusBar();
    // Installed on the application and not on single widgets, so it also covers the controls of
    // child windows opened later.
    qApp->installEventFilter(new MenuKeys(this, m_actions));
    resize(1024, 720);  // until Load shows it at the remembered size
}

frmMain::~frmMain()
{
    // Each registration is withdrawn only if it is this object's own. Had another frame registered
    // itself meanwhile, it would keep its entries.
    if (g_main == this)
        g_main = nullptr;
    if (FormRegistry::MdiArea() == m_mdi)
        FormRegistry::SetMdiArea(nullptr);
    if (FormRegistry::MainWindow() == this)
        FormRegistry::SetMainWindow(nullptr);
}

// Null before the constructor has run and after the destructor.
frmMain* frmMain::Instance() { return g_main; }

MainWindowHooks& frmMain::Hooks()
{
    // One set of hooks for the whole program, which other modules fill. A hook may stay empty: it
    // is tested before each call here, and an empty one skips its step.
    static MainWindowHooks h;
    return h;
}

void frmMain::RegisterOwnCommand(const QString& entry, OwnCommand cmd)
{
    // A later registration under the same name replaces the earlier one, built-in commands
    // included. Register before Load runs updateAvailability, which disables an Own entry that has
    // no command yet. A plain base name serves all the indexes of that entry, which arrive as the
    // command's second argument.
    ownCommands().insert(entry, std::move(cmd));
}

// ---------------------------------------------------------------- building

void frmMain::buildMenu()
{
    // The table is flat: Top and Sub open a menu and push it, End pops it, and what lies between
    // goes into the menu on top of the stack. The rows have to balance, because an End, separator
    // or Item with no open menu would reach into an empty vector.
    int n = 0;
    const MenuDef* defs = MainMenuDefs::Menu(&n);
    std::vector<QMenu*> stack;
    for (int i = 0; i < n; ++i) {
        const MenuDef& d = defs[i];
        const QString name = S(d.name);
        switch (d.kind) {
        case MenuKind::Top:
        case MenuKind::Sub: {
            // Top and Sub are built alike; whether the menu lands on the menu bar or inside
            // another is decided by the stack alone.
            QMenu* m = stack.empty() ? menuBar()->addMenu(S(d.caption)) : stack.back()->addMenu(S(d.caption));
            m->setObjectName(name);
            m->menuAction()->setObjectName(name);
            m->menuAction()->setVisible(!d.hidden);
            // By default Qt merges neighbouring separators and drops those at the ends of a menu.
            // With that off, a separator shows exactly when its own flag says so.
            m->setSeparatorsCollapsible(false);
            m_menus.insert(name, m);
            // The menu's own action is entered under the same name as the menu, so the hide and
            // showIf helpers in Load can switch a whole menu like a single entry.
            m_actions.insert(name, m->menuAction());
            stack.push_back(m);
            break;
        }
        case MenuKind::End:
            stack.pop_back();
            break;
        case MenuKind::Sep: {
            QAction* a = stack.back()->addSeparator();
            // An unnamed separator is left out of the map; all of them would otherwise share the
            // empty name and overwrite one another.
            if (!name.isEmpty()) {
                a->setObjectName(name);
                m_actions.insert(name, a);
            }
            a->setVisible(!d.hidden);
            break;
        }
        case MenuKind::Item:
        case MenuKind::TopCmd: {
            QAction* a = new QAction(S(d.caption), this);
            a->setObjectName(name);
            if (d.shortcut) {
                a->setShortcut(QKeySequence(S(d.shortcut)));
                a->setShortcutContext(Qt::WindowShortcut);
                // QAction::text() does not contain the shortcut, so its text from the table is
                // kept here for HideMenuSub1, which puts caption and key together again.
                m_shortcuts.insert(name, S(d.shortcut));
            }
            a->setVisible(!d.hidden);
            a->setEnabled(!d.disabled);
            // The action carries its name and nothing else; RunCommand looks the row up anew at
            // each click. That way the toolbar and the start settings can run the same entry by
            // name.
            connect(a, &QAction::triggered, this, [this, name] { RunCommand(name); });
            if (d.kind == MenuKind::TopCmd)
                menuBar()->addAction(a);
            else
                stack.back()->addAction(a);
            m_actions.insert(name, a);
            break;
        }
        }
    }
    // The help-desk entry sits under a hidden menu; its key works from the
    // whole window all the same.
    if (QAction* a = m_actions.value(QStringLiteral("mnuHelpDeskSub")))
        addAction(a);
    // "창(&W)" also lists the open child windows.
    if (QMenu* w = m_menus.value(QStringLiteral("mnu_window"))) {
        // The window list is rebuilt each time the menu is about to open. Entries made here carry
        // the property "childWindow", by which the next opening finds and removes them while the
        // fixed entries stay.
        connect(w, &QMenu::aboutToShow, this, [this, w] {
            for (QAction* a : w->actions())
                if (a->property("childWindow").toBool())
                    w->removeAction(a), a->deleteLater();
            const auto subs = m_mdi->subWindowList();
            if (!subs.isEmpty()) {
                QAction* sep = w->addSeparator();
                sep->setProperty("childWindow", true);
            }
            int i = 1;
            for (QMdiSubWindow* s : subs) {
                // The number with "&" gives the entry a mnemonic: the first three windows are
                // reached with 1, 2 and 3.
                QAction* a = w->addAction(QStringLiteral("&%1 %2").arg(i++).arg(s->windowTitle()));
                a->setProperty("childWindow", true);
                a->setCheckable(true);
                a->setChecked(s == m_mdi->activeSubWindow());
                connect(a, &QAction::triggered, this, [this, s] { m_mdi->setActiveSubWindow(s); });
            }
        });
    }
}

void frmMain::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(20, 20));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    int nb = 0, ne = 0;
    const ToolButtonDef* btns = MainMenuDefs::Buttons(&nb);
    const ToolEntryDef* ents = MainMenuDefs::Entries(&ne);
    for (int i = 0; i < nb; ++i) {
        const ToolButtonDef& b = btns[i];
        if (b.style == ToolStyle::Separator) {
            // Kept so that ApplyRestrictions can hide them.
            m_toolSeps.push_back(m_toolbar->addSeparator());
            continue;
        }
        ToolBtn t;
        t.key = S(b.key);
        t.caption = S(b.caption);
        t.right = S(b.right);
        t.command = S(b.command);
        t.style = int(b.style);
        t.button = new QToolButton(m_toolbar);
        t.button->setObjectName(QStringLiteral("Toolbar1_") + t.key);
        t.button->setText(t.caption);
        t.button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // A separate copy for the lambdas below: t is moved into m_buttons at the end of the loop,
        // and the lambdas outlive it.
        const QString key = t.key;
        if (b.style == ToolStyle::DropDown) {
            auto* menu = new QMenu(t.button);
            // Counts this button's entries alone, starting at 1. If rows 5 and 6 of the entry
            // table belong to it, they become entries 1 and 2. This position is what gets stored
            // as the user's choice, so reordering the table changes what a stored number means.
            int number = 0;
            for (int k = 0; k < ne; ++k) {
                if (S(ents[k].button) != t.key)
                    continue;
                ++number;
                QAction* a = menu->addAction(S(ents[k].text));
                a->setObjectName(S(ents[k].key));
                a->setProperty("right", S(ents[k].right));
                // Right and command travel with the action as properties; updateAvailability,
                // ApplyRestrictions and runToolEntry read them back by these names.
                a->setProperty("command", S(ents[k].command));
                connect(a, &QAction::triggered, this, [this, key, number] { Toolbar1_ButtonMenuClick(key, number); });
                t.entries.push_back(a);
            }
            t.button->setMenu(menu);
            // Splits the button: the arrow opens the menu, while a click on the face emits clicked
            // and runs the remembered entry.
            t.button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        connect(t.button, &QToolButton::clicked, this, [this, key] { Toolbar1_ButtonClick(key); });
        // A widget in a QToolBar is shown and hidden through the action that addWidget returns,
        // not through the widget. ApplyRestrictions and Load therefore use place for visibility
        // and button for text, icon and the enabled state.
        t.place = m_toolbar->addWidget(t.button);
        t.place->setObjectName(t.key);
        m_buttons.push_back(std::move(t));
    }
    // The user panel right of the exit button, with the network icon; on a
    // wide window it moves right so that it ends at the window's edge.
    auto* spring = new QWidget(m_toolbar);
    spring->setObjectName(QStringLiteral("pnlUserNameSpring"));
    spring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    spring->setMinimumWidth(0);
    m_toolbar->addWidget(spring);
    m_pnlUserName = new QLabel(m_toolbar);
    m_pnlUserName->setObjectName(QStringLiteral("pnlUserName"));
    m_pnlUserName->setAlignment(Qt::AlignCenter);
    m_pnlUserName->setMinimumHeight(40);
    // A child of the user panel and not of the toolbar, so it keeps its place at the panel's left
    // edge wherever the spring pushes the panel.
    m_imgNetworkTag = new QLabel(m_pnlUserName);
    m_imgNetworkTag->setObjectName(QStringLiteral("imgNetworkTag"));
    m_imgNetworkTag->setToolTip(QStringLiteral("네트워크 버전(클라이언트)"));
    m_imgNetworkTag->setGeometry(2, 4, 32, 32);
    m_imgNetworkTag->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    m_imgNetworkTag->installEventFilter(this);
    m_toolbar->addWidget(m_pnlUserName);
}

void frmMain::buildStatusBar()
{
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("StatusBar1"));
    struct P { const char* key; const char* text; };
    static const P panels[] = {{"", ""}, {"", "월"}, {"", ""}, {"", "Host"}, {"", "DB Name"},
                               {"tid", "TID"}, {"userid", "UserID"}, {"username", "UserName"},
                               {"cid", "CID"}, {"displayer", ""}};
    // Panels are numbered from 1 in the order of the table, and Load and DispLUserInfo fill them
    // by number. A row inserted in the middle would shift the numbers they use.
    int no = 0;
    for (const P& p : panels) {
        ++no;
        auto* l = new QLabel(S(p.text), sb);
        l->setObjectName(QStringLiteral("panel%1").arg(no));
        // eventFilter recognises the panels that open the login window by this property.
        l->setProperty("key", S(p.key));
        // The captions of panels 4 to 9 are placeholders that real values may replace later; the
        // tooltip keeps saying what the field is.
        if (no >= 4 && no <= 9)
            l->setToolTip(S(p.text));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMargin(2);
        l->installEventFilter(this);
        // Panel 10 has the stretch factor 1 and takes the width the others leave.
        sb->addWidget(l, no == 10 ? 1 : 0);
        m_panels.push_back(l);
    }
    // Date, weekday and time are kept current by the status bar itself, so
    // that after midnight the new date shows with its own weekday.
    auto tick = [this] {
        // The time is read once per tick, so that date, weekday and hour come from the same moment
        // even at midnight.
        const QDateTime now = Clock::Now();
        m_panels[0]->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
        m_panels[1]->setText(QLocale(QLocale::Korean).dayName(now.date().dayOfWeek(), QLocale::ShortFormat));
        m_panels[2]->setText(now.time().toString(QStringLiteral("HH:mm")));
    };
    // The first call fills the fields at once; the timer fires only after a second.
    tick();
    m_clock = new QTimer(this);
    connect(m_clock, &QTimer::timeout, this, tick);
    m_clock->start(1000);
}

QLabel* frmMain::Panel(int number) const
{
    // Null for a number outside 1 to 10. Load and DispLUserInfo use the result unchecked, which
    // holds because buildStatusBar has made all ten panels by then.
    return number >= 1 && number <= int(m_panels.size()) ? m_panels[number - 1] : nullptr;
}

// An unknown name gives null, here as in Menu, ToolButton, ToolAction and ToolEntry, so callers
// have to test the result.
QAction* frmMain::MenuAction(const QString& name) const { return m_actions.value(name); }
QMenu* frmMain::Menu(const QString& name) const { return m_menus.value(name); }

QToolButton* frmMain::ToolButton(const QString& key) const
{
    for (const ToolBtn& t : m_buttons)
        if (t.key == key)
            return t.button;
    return nullptr;
}

QAction* frmMain::ToolAction(const QString& key) const
{
    // Returns the toolbar's place for the button, the one to use for visibility; ToolButton
    // returns the widget, needed for its geometry.
    for (const ToolBtn& t : m_buttons)
        if (t.key == key)
            return t.place;
    return nullptr;
}

QAction* frmMain::ToolEntry(const QString& entryKey) const
{
    // Searches the entries of all drop-down buttons by their own key; the first match wins, so
    // entry keys have to be unique across buttons.
    for (const ToolBtn& t : m_buttons)
        for (QAction* a : t.entries)
            if (a->objectName() == entryKey)
                return a;
    return nullptr;
}

// ------------------------------------------------------------ availability

bool frmMain::entryAvailable(const MenuDef* d, int depth) const
{
    // An As entry leads to another entry, which may be an As entry itself. Up to three such hops
    // are followed; the fourth is refused, which also ends a circle of entries pointing at one
    // another. RunCommand makes this check before it follows an As entry, so it cannot recurse
    // without end either.
    if (!d || depth > 3)
        return false;
    switch (d->cmd) {
    case MenuCmd::None:
        return true;
    case MenuCmd::Open:
    case MenuCmd::Reopen:
    case MenuCmd::Modal:
        return ShellForms::Available(S(d->window));
    case MenuCmd::As:
        return entryAvailable(MainMenuDefs::Find(S(d->asEntry)), depth + 1);
    case MenuCmd::Own: {
        QString base;
        int index;
        SplitEntry(S(d->name), &base, &index);
        // A command with steps of its own that opens a window needs that
        // window too; without it the command would open nothing.
        if (d->window && !ShellForms::Available(S(d->window)))
            return false;
        // RunCommand has built-in steps for this entry, so it counts as available without a
        // registered command.
        if (base == QLatin1String("mnuReLogin") && !ownCommands().contains(base))
            return true;
        // Either the full name or the base name will do, as RunCommand tries both.
        return ownCommands().contains(S(d->name)) || ownCommands().contains(base);
    }
    }
    return false;
}

void frmMain::updateAvailability()
{
    // Has to run before HideMenu: it sets the enabled state from the tables alone and would enable
    // again what the user's rights have disabled. RestoreToolCaptions and HideMenuSub1 read the
    // state it leaves.
    int n = 0;
    const MenuDef* defs = MainMenuDefs::Menu(&n);
    for (int i = 0; i < n; ++i) {
        const MenuDef& d = defs[i];
        // Menus and separators are passed over; a menu without a usable entry is disabled later by
        // HideMenuSub1.
        if (d.kind != MenuKind::Item && d.kind != MenuKind::TopCmd)
            continue;
        if (QAction* a = m_actions.value(S(d.name)))
            a->setEnabled(!d.disabled && entryAvailable(&d));
    }
    for (ToolBtn& t : m_buttons) {
        // A button without a command, such as a drop-down or one handled by its key, is not
        // touched here.
        if (!t.command.isEmpty())
            t.button->setEnabled(entryAvailable(MainMenuDefs::Find(t.command)));
        bool anyEntry = false;
        for (QAction* a : t.entries) {
            const QString cmd = a->property("command").toString();
            // An entry with no command at all is disabled, since clicking it could do nothing.
            a->setEnabled(!cmd.isEmpty() && entryAvailable(MainMenuDefs::Find(cmd)));
            anyEntry = anyEntry || a->isEnabled();
        }
        // A drop-down button none of whose entries has its window is greyed.
        if (t.style == int(ToolStyle::DropDown))
            t.button->setEnabled(anyEntry);
    }
}

// ---------------------------------------------------------------- commands

void frmMain::mnuSLedger2_Click() { RunCommand(QStringLiteral("mnuSLedger2")); }

void frmMain::AutoDialReady(const QString& sTel, const QString& sTel2) { CallerId::AutoDialReady(sTel, sTel2); }

// The one road to a command. The order is lookup, availability, right, then the action itself; an
// entry that cannot open returns before the user is asked or told anything about rights.
void frmMain::RunCommand(const QString& entry)
{
    const MenuDef* d = MainMenuDefs::Find(entry);
    if (!d)
        return;  // separators, labels and indexes no entry has
    // An entry whose window this build does not have opens nothing and asks
    // nothing (the start screens and the toolbar reach such entries too).
    if (!entryAvailable(d))
        return;
    // A row without a right runs unchecked. For an As entry the right of this row is checked here
    // and that of its target in the call below, so a user may have to pass both.
    if (d->right) {
        if (!modMain_SQL::PassAuthority(S(d->right), S(d->title), 0, QString(), true, false))
            return;
    }
    switch (d->cmd) {
    case MenuCmd::None:
        return;
    case MenuCmd::As:
        RunCommand(S(d->asEntry));
        return;
    case MenuCmd::Own: {
        QString base;
        int index;
        SplitEntry(entry, &base, &index);
        // The exact name goes before the base: a command registered for "name(2)" is taken for
        // that entry, while the other indexes fall to the one registered for "name", which gets
        // the index, or -1 for a plain entry.
        auto it = ownCommands().find(entry);
        if (it == ownCommands().end())
            it = ownCommands().find(base);
        // A registered command takes precedence over the built-in login steps, which run only when
        // none is found.
        if (it != ownCommands().end()) {
            (*it)(this, index);
        } else if (base == QLatin1String("mnuReLogin")) {
            // No window of the previous user stays open.
            ShellForms::UnloadOtherForms(objectName());
            if (QWidget* w = ShellForms::Load(QStringLiteral("FrmReLogin")))
                ShellForms::ShowModal(w);
        }
        return;
    }
    case MenuCmd::Open:
    case MenuCmd::Reopen:
    case MenuCmd::Modal:
        openWindow(d);
        return;
    }
}

void frmMain::openWindow(const MenuDef* d)
{
    const QString win = S(d->window);
    if (!ShellForms::Available(win))
        return;
    // Reopen unloads a copy that is already open, so the window starts from fresh state, and hands
    // it its start values before it gets the focus. Open and Modal pass no values.
    if (d->cmd == MenuCmd::Reopen) {
        ShellForms::Unload(win);
        QWidget* w = ShellForms::Load(win);
        if (!w)
            return;
        // Stays false when the row's args match none of the cases, so such a row ends in the
        // warning below and not in a window without a mode.
        bool started = false;
        switch (d->args) {
        case ArgStyle::Plain:
            started = ShellForms::Start(win, w, ModeStart{d->mode});
            break;
        case ArgStyle::SlipEmpty:
            started = ShellForms::Start(win, w, SlipStart{d->mode, {}, {}, {}, {}});
            break;
        case ArgStyle::OrdEmpty:
            started = ShellForms::Start(win, w, OrdReportStart{d->mode, false, {}, {}, {}, {}, {}, {}});
            break;
        case ArgStyle::ModeKind:
            started = ShellForms::Start(win, w, ModeKindStart{d->mode, d->listKind});
            break;
        }
        // A window that cannot take its mode is never shown in a wrong one.
        if (!started) {
            ShellForms::Unload(win);
            modMsgBox::MsgWarn(QStringLiteral("[") + S(d->title) + QStringLiteral("] 창을 열 수 없습니다."));
            return;
        }
        ShellForms::FormFocus(w);
    } else if (d->cmd == MenuCmd::Modal) {
        if (QWidget* w = ShellForms::Load(win))
            ShellForms::ShowModal(w);
    } else {
        if (QWidget* w = ShellForms::Load(win))
            ShellForms::FormFocus(w);
    }
}

// ----------------------------------------------------------------- toolbar

void frmMain::Toolbar1_ButtonClick(const QString& key)
{
    // Finds the button by key and handles it in one of three ways: "exit" closes the frame, a
    // drop-down runs the remembered entry, and another button runs its own command.
    for (ToolBtn& t : m_buttons) {
        if (t.key != key)
            continue;
        // Tested before the style and the command, so whatever the table says about this button,
        // it closes the frame.
        if (t.key == QLatin1String("exit")) {
            close();
        } else if (t.style == int(ToolStyle::DropDown)) {
            const QString stored = VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config_Form"),
                                                          QStringLiteral("툴바_") + key, QStringLiteral("1"));
            // With three entries, a stored 2 runs entry 2, or the first enabled one if 2 is
            // disabled. A stored 2.5 fails the floor test, and 0 or 4 the range test; in these
            // cases nothing opens. A setting never written counts as 1.
            const double n = VbVal(stored);
            // Only a whole number naming an entry selects a command; while
            // that entry cannot open, the first one that can opens instead.
            if (n == std::floor(n) && n >= 1 && n <= double(t.entries.size()))
                if (const int e = usableEntry(t, int(n)))
                    runToolEntry(key, e);
        } else if (!t.command.isEmpty()) {
            RunCommand(t.command);
        }
        return;
    }
}

// Choosing an entry makes it the button's default: the number is saved, the button takes the
// entry's text, and the click handler then reads the number back and runs it. Saving therefore has
// to come first, or the former choice would run.
void frmMain::Toolbar1_ButtonMenuClick(const QString& buttonKey, int entryNumber)
{
    for (ToolBtn& t : m_buttons) {
        // A number outside the list ends the loop without saving, so a valid stored choice is not
        // overwritten.
        if (t.key != buttonKey || entryNumber < 1 || entryNumber > int(t.entries.size()))
            continue;
        VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_Form"),
                                QStringLiteral("툴바_") + buttonKey, QString::number(entryNumber));
        t.button->setText(t.entries[size_t(entryNumber - 1)]->text());
        Toolbar1_ButtonClick(buttonKey);
        return;
    }
}

// Entry n counts from 1 and must exist, as it is used as an index unchecked; Toolbar1_ButtonClick
// ensures this through its range test and usableEntry.
void frmMain::runToolEntry(const QString& buttonKey, int n)
{
    for (ToolBtn& t : m_buttons) {
        if (t.key != buttonKey)
            continue;
        const QString cmd = t.entries[size_t(n - 1)]->property("command").toString();
        if (!cmd.isEmpty())
            RunCommand(cmd);
        return;
    }
}

// Puts the remembered entry's text on each drop-down button. With three entries, a stored 5 leaves
// the caption from the table, and 0 or less is taken as 1. If the remembered entry is disabled,
// the caption is that of the first enabled one; if none is enabled, it is that of the remembered
// one.
void frmMain::RestoreToolCaptions()
{
    for (ToolBtn& t : m_buttons) {
        if (t.entries.empty())
            continue;
        int n = SettingNumber(QStringLiteral("Config_Form"), QStringLiteral("툴바_") + t.key, QStringLiteral("1"));
        if (n > int(t.entries.size()))
            continue;
        if (n < 1)
            n = 1;
        if (const int e = usableEntry(t, n))
            n = e;
        t.button->setText(t.entries[size_t(n - 1)]->text());
    }
}

// Returns n itself, else the first enabled entry, else 0. As entries count from 1, 0 is free to
// mean none, and the callers test for it. n must lie between 1 and the number of entries.
int frmMain::usableEntry(const ToolBtn& t, int n) const
{
    if (t.entries[size_t(n - 1)]->isEnabled())
        return n;
    for (size_t i = 0; i < t.entries.size(); ++i)
        if (t.entries[i]->isEnabled())
            return int(i) + 1;
    return 0;
}

// ------------------------------------------------------------ restrictions

QString frmMain::MenuKey(const QString& textIn)
{
    QString text = textIn;
    // Text from the first NUL character on is ignored.
    const int nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    QString key;
    // An "&" takes precedence over the tab, as cutting there removes the shortcut after the tab as
    // well. "창(&W)" has it at 2, and left(1) leaves "창": the bracket before the "&" goes too.
    // Without "&", "일보", a tab and "F5" give "일보". An "&" at position 0 is not used for cutting.
    const int amp = text.lastIndexOf(u'&');
    const int tab = text.lastIndexOf(u'\t');
    if (amp >= 1)
        key = text.left(amp - 1);
    else if (tab >= 1)
        key = text.left(tab);
    else
        key = text;
    // Blanks do not count in the comparison; HideMenuSub1 strips them from the catalogue's text
    // too.
    key.remove(u' ');
    return key;
}

// Returns true when nothing under the item can be used, so that the caller can disable a menu
// whose entries are all out of use. Entries are matched to the catalogue by caption, not by name:
// an item whose caption matches no row keeps its state. Menu captions and catalogue texts must
// therefore be changed together.
bool frmMain::HideMenuSub1(QAction* item, const std::vector<std::pair<QString, QString>>& catalogue,
                           const QHash<QString, bool>& grantedIds)
{
    try {
        QMenu* sub = item->menu();
        // A disabled entry counts as out of use and keeps its caption. A disabled submenu is
        // walked all the same.
        if (!sub && !item->isSeparator() && !item->isEnabled())
            return true;
        if (sub) {
            QList<QAction*> items;
            for (QAction* a : sub->actions())
                if (a->isVisible())
                    items << a;
            if (!items.isEmpty()) {
                // Counts without leaving early, since the call also restricts each entry it
                // visits. Separators return true, so a menu holding nothing else usable is not
                // kept enabled by them.
                int count = 0;
                for (QAction* a : items)
                    if (HideMenuSub1(a, catalogue, grantedIds))
                        ++count;
                if (count == items.size()) {
                    item->setEnabled(false);
                    return true;
                }
                return false;
            }
        }
        // Reached by plain entries and by submenus with no visible entry, which are then judged by
        // their own caption.
        if (item->isSeparator())
            return true;
        // The text as the menu shows it, with the shortcut after a tab.
        QString text = item->text();
        if (text.isEmpty())
            return true;
        const QString sc = m_shortcuts.value(item->objectName());
        if (!sc.isEmpty())
            text += u'\t' + sc;
        const QString key = MenuKey(text);
        for (const auto& row : catalogue) {
            QString bigo = row.second;
            bigo.remove(u' ');
            if (bigo != key)
                continue;
            // The first row with this caption decides; a later row with the same text is not
            // looked at. The grant is looked up by the row's menuid.
            if (grantedIds.contains(row.first))
                return false;
            // The entry remains visible but disabled, with its caption replaced and its key taken
            // away, so MenuKeys no longer claims that key from the focused control.
            item->setEnabled(false);
            item->setText(kRestricted);
            item->setShortcut(QKeySequence());
            return true;
        }
        return false;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("HideMenuSub1"), ErrObjKind::Form, QStringLiteral("frmMain"));
        // After an error the item counts as usable, so the menu above it is not disabled on its
        // account.
        return false;
    }
}

void frmMain::ApplyRestrictions(const std::vector<std::pair<QString, QString>>& catalogue,
                                const std::vector<std::pair<QString, QString>>& grants)
{
    // The menu is matched by id and the toolbar by name, so the grants go into two lookups. Names
    // are compared in upper case on both sides.
    QHash<QString, bool> grantedIds;
    QHash<QString, bool> grantedNames;
    for (const auto& g : grants) {
        grantedIds.insert(g.first, true);
        grantedNames.insert(g.second.toUpper(), true);
    }
    for (QAction* top : menuBar()->actions())
        if (top->isVisible())
            HideMenuSub1(top, catalogue, grantedIds);

    // The separators go whatever the rights are, so hidden buttons leave no doubled lines behind.
    for (QAction* sep : m_toolSeps)
        sep->setVisible(false);
    for (ToolBtn& t : m_buttons) {
        // A button with a right of its own is judged by that right alone. A drop-down without one
        // is judged by its entries: with three entries and one granted, two are hidden and the
        // button stays; with none granted the button goes too. A button with neither is left as it
        // is.
        if (!t.right.isEmpty()) {
            if (!grantedNames.contains(t.right.toUpper()))
                t.place->setVisible(false);
        } else if (!t.entries.empty()) {
            int available = 0;
            for (QAction* a : t.entries) {
                const QString r = a->property("right").toString();
                if (r.isEmpty() || grantedNames.contains(r.toUpper())) {
                    // An entry hidden earlier, as Load does with "stock_bom", does not keep its
                    // button on the bar even when it is granted.
                    if (a->isVisible())
                        ++available;
                } else {
                    a->setVisible(false);
                }
            }
            if (available == 0)
                t.place->setVisible(false);
        }
    }
}

void frmMain::HideMenu()
{
    // This user code is exempt: no query runs and the menus stay as the earlier steps of Load left
    // them.
    if (modMain::CurUserCode == QLatin1String("00"))
        return;
    std::vector<std::pair<QString, QString>> catalogue, grants;
    const SqlResult menu = modMySQL_Func::Query(QStringLiteral("SELECT m.menuid, m.bigo FROM app_menu AS m"));
    for (const SqlRow& r : menu.Rows())
        catalogue.emplace_back(r.Text(0), r.Text(1));
    // The join supplies both halves of a grant for the current user: the id for the menu and the
    // name for the toolbar.
    const SqlResult priv = modMySQL_Func::Query(QStringLiteral("SELECT p.menuid, m.menuname FROM priv_menu AS p, app_menu AS m"
                                                               " WHERE p.menuid = m.menuid AND p.ucode = ?"),
                                                {modMain::CurUserCode});
    for (const SqlRow& r : priv.Rows())
        grants.emplace_back(r.Text(0), r.Text(1));
    // Without the grants every entry stays restricted.
    for (const SqlResult* q : {&menu, &priv})
        if (q->Failed())
            q->Report(QStringLiteral("HideMenu"), ErrObjKind::Form, QStringLiteral("frmMain"));
    try {
        ApplyRestrictions(catalogue, grants);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("HideMenu"), ErrObjKind::Form, QStringLiteral("frmMain"));
    }
}

// -------------------------------------------------------------------- load

void frmMain::guarded(int step, const std::function<void()>& fn)
{
    // Each step of Load runs in a guard of its own, so a VbError or standard exception is reported
    // and the next step goes on. A step that depends on an earlier one therefore has to cope with
    // that one having failed midway.
    try {
        fn();
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("MDIForm_Load"), ErrObjKind::Form, QStringLiteral("frmMain"));
    } catch (const std::exception& e) {
        ErrorReport::Show(5, QString::fromLocal8Bit(e.what()), QStringLiteral("MDIForm_Load"),
                          ErrObjKind::Form, QStringLiteral("frmMain"));
    }
    Q_UNUSED(step);
}

// Puts together firm, program name, tags and version. The remote tag comes first, followed by a
// tag for each option that is on; of the special business types at most one applies, and a value
// without a case adds nothing.
QString frmMain::BuildCaption(const QString& remoteTag) const
{
    QString tags = remoteTag;
    if (modMain::UseSetProd) tags += QStringLiteral(" [세트관리]");
    if (modMain::UseSalePriceMgmt) tags += QStringLiteral(" [판매가]");
    if (modMain::UseConstSite) tags += QStringLiteral(" [공사현장]");
    if (modMain::ShareProdImg) tags += QStringLiteral(" [사진웹공유]");
    switch (modMain::SpecialBizType) {
    case 1: tags += QStringLiteral(" [액자제작]"); break;
    case 2: tags += QStringLiteral(" [세린셀전용]"); break;
    case 3: tags += QStringLiteral(" [도서유통]"); break;
    case 7: tags += QStringLiteral(" [철강업종]"); break;
    case 8: tags += QStringLiteral(" [상품담당제]"); break;
    default: break;
    }
    if (modMain::UseShopLink) tags += QStringLiteral(" [쇼핑몰연동]");
    if (modMain::WinVerCode > 0)
        tags += QStringLiteral(" [내윈도우:") + modWinver::GetOSTypeName(modMain::WinVerCode) + u']';
    return modMain::CompanyName() + QStringLiteral(" 벼루솔C/S") + tags + QStringLiteral(" Ver.") + modMain::VersionText();
}

// To be called once after construction, with the user logged in, because it reads the current user
// and options. The order counts: availability goes before captions and rights, both read its
// result; rights are applied before the window is shown; start windows come last, as they need the
// frame and go through RunCommand.
void frmMain::Load()
{
    // Keys the clerk types while the window loads and opens the windows it
    // starts with wait until it is done: a menu's key typed meanwhile opens
    // its window then, and is not lost in a window not yet active.
    TypeAhead::Holding loading;
    MainWindowHooks& h = Hooks();
    // Filled while the remote options are read and used for the window title further down, so the
    // title has to be set after that step.
    QString remoteTag;
    // Both helpers pass over a name that is not in the map. showIf also shows an entry that the
    // menu table marks as hidden, when its option is on.
    auto hide = [this](const char* name) {
        if (QAction* a = m_actions.value(S(name)))
            a->setVisible(false);
    };
    auto showIf = [this](const char* name, bool on) {
        if (QAction* a = m_actions.value(S(name)))
            a->setVisible(on);
    };

    guarded(1, [&] {
        m_closeWithoutAsking = false;
        m_scannerBuffer.clear();
        m_pnlUserName->setStyleSheet(QStringLiteral("QLabel#pnlUserName { background: rgb(155,196,250); color: white; }"));
        QFont f(QStringLiteral("굴림"), 16);
        f.setBold(true);
        m_pnlUserName->setFont(f);
        m_bCIDOpened = false;
    });
    guarded(2, [&] { setWindowIcon(QApplication::windowIcon()); });
    // Hidden first and shown again below when the remote option is off.
    guarded(3, [&] { Panel(9)->setVisible(false); });
    guarded(5, [&] { DispLUserInfo(); });
    guarded(6, [&] {
        // ToolBtn does not keep the picture number, so the table row is looked up again by key.
        for (ToolBtn& t : m_buttons) {
            int nb = 0;
            const ToolButtonDef* b = MainMenuDefs::Buttons(&nb);
            for (int i = 0; i < nb; ++i)
                if (S(b[i].key) == t.key)
                    t.button->setIcon(ToolIcon(b[i].picture, t.caption));
        }
    });
    // Must stay ahead of RestoreToolCaptions and HideMenu below, see there.
    updateAvailability();
    guarded(7, [&] { hide("mnuSaleRPT_monthterm"); hide("mnuBuyRPT_monthterm"); });
    guarded(8, [&] { hide("mnuFile_DBAS"); hide("mnuFile_Restore"); });
    guarded(9, [&] { Panel(4)->setText(QStringLiteral("DB: ") + modMain::DBHost); });
    // The field headed "DB Name" names the firm's database, on either road.
    guarded(10, [&] {
        // With no schema name the placeholder "DB Name" remains in the field.
        if (!modMain::DBSchema.isEmpty())
            Panel(5)->setText(modMain::DBSchema);
    });
    guarded(11, [&] {
        if (QAction* a = ToolAction(QStringLiteral("생산등록"))) a->setVisible(false);
        hide("mnuBomStock");
        if (QAction* a = ToolEntry(QStringLiteral("stock_bom"))) a->setVisible(false);
        hide("mnuSlip1(0)");
    });
    guarded(12, [&] {
        showIf("mnuOrd_OnLine(2)", modMain::UseShopLink);
        showIf("mnuPicFramework", modMain::SpecialBizType == 1);
        showIf("mnuBodyIO", modMain::UseImplant);
        showIf("mnuPDImageUpload", modMain::ShareProdImg);
        showIf("mnuPDImageSetUp", modMain::ShareProdImg);
    });
    guarded(12, [&] { showIf("mnuSupp", OptionSwitch(CommonOptions::MenuSalesActivity)); });
    bool remoteOn = false;
    guarded(13, [&] {
        remoteOn = OptionSwitch(CommonOptions::MenuRemoteCid);
        if (!remoteOn)
            return;
        // With server 1 and client 0 the tag reads " [원격CID 서버]", and the sum of 1 runs the hook.
        // With both 0 the tag is just " [원격CID]" and the hook is not called.
        const int svr = int(WorkstationSettings::Number(WorkstationSettings::RemoteCidServer));
        const int cli = int(WorkstationSettings::Number(WorkstationSettings::RemoteCidClient));
        remoteTag = QStringLiteral(" [원격CID");
        if (svr == 1) {
            remoteTag += QStringLiteral(" 서버");
            m_remoteServer = true;
        }
        if (cli == 1)
            remoteTag += QStringLiteral(" 클라이언트");
        remoteTag += u']';
        if (svr + cli >= 1 && h.LoadRemoteCID)
            h.LoadRemoteCID(this);
    });
    // remoteOn starts false and is set in the step above, so the panel also appears when reading
    // that option failed.
    guarded(14, [&] {
        if (!remoteOn)
            Panel(9)->setVisible(true);
    });
    guarded(16, [&] {
        // The option is read here and kept in modMain, then decides on the five entries together.
        modMain::UseDelCar = modMain::ReadDelCarUse() == QLatin1String("1");
        for (const char* n : {"mnuDelCar", "mnuBase_bar12", "mnuCartageList_Buy", "mnuCartageList_Sale", "mnuSaleBar105_10"})
            showIf(n, modMain::UseDelCar);
    });
    guarded(17, [&] {
        showIf("mnuQLTYDC", modMain::UseMaterial);
        showIf("mnuUserLog", modMain::UseUserLog);
        showIf("mnuConst", modMain::UseConstSite);
    });
    guarded(17, [&] { showIf("mnuBarcodePrn", OptionSwitch(CommonOptions::MenuBarcodePrint)); });
    guarded(17, [&] {
        showIf("mnuSaleRPT_gadetail", modMain::UseGaSale);
        showIf("mnuSaleRPT_gasum", modMain::UseGaSale);
    });
    guarded(18, [&] { RestoreToolCaptions(); });
    guarded(19, [&] { setWindowTitle(BuildCaption(remoteTag)); });
    guarded(20, [&] { if (h.LoadMainBG) h.LoadMainBG(this); });
    // Runs before the window is shown, so the user does not see the full menu first and entries
    // vanishing afterwards.
    guarded(21, [&] { HideMenu(); });
    guarded(22, [&] {
        ShowAtRememberedSize();
        // Keys typed until the window manager has activated it are its own.
        TypeAhead::Activating(this);
    });
    guarded(23, [&] { if (h.OpenSeeID) h.OpenSeeID(this); });
    guarded(24, [&] {
        if (WorkstationSettings::Number(WorkstationSettings::SerialBarcode) == 1 && h.ScannerSetup)
            h.ScannerSetup(this);
    });
    guarded(25, [&] {
        if (WorkstationSettings::Number(WorkstationSettings::CdpUse) == 1) {
            // Set before the hook is called, so that the hook finds the flag on.
            modMain::UseCustDisplay = true;
            if (h.DisplaySetup)
                h.DisplaySetup(this);
        }
    });
    guarded(26, [&] {
        const QString name = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT compname FROM office WHERE code = 1"));
        // The editor opens at the start only while the stored name is exactly this text and the
        // window is available; with another name the step ends here.
        if (name != QStringLiteral("노르할Soft(본사)") || !ShellForms::Available(QStringLiteral("FrmOffice_save")))
            return;
        QWidget* ed = ShellForms::Load(QStringLiteral("FrmOffice_save"));
        if (!ed)
            return;
        if (auto* editor = dynamic_cast<modMain_sel::EditorForm*>(ed))
            editor->SetFormMode(2, nullptr, QStringLiteral("1"));
        // In the middle of the work area, at the size it opens with (known
        // only once it is laid out), and still there once this window has
        // settled (maximised after it was shown).
        if (auto* f = qobject_cast<TaskForm*>(ed))
            f->CentreOn(m_mdi);
        else
            ed->move(m_mdi->mapToGlobal(m_mdi->rect().center()) - QPoint(ed->width() / 2, ed->height() / 2));
        ShellForms::ShowModal(ed);
    });
    guarded(27, [&] {
        if (h.CheckSched) h.CheckSched(this);
        if (h.ShowTodayNotice) h.ShowTodayNotice(this);
    });
    guarded(28, [&] {
        const double v = WorkstationSettings::Number(WorkstationSettings::StartForm);
        // Rounded to the nearest whole number: 1.6 counts as 2. A number without a case opens
        // nothing. RunCommand applies the same availability and rights checks as a click.
        switch (int(std::lround(v))) {
        case 1: RunCommand(QStringLiteral("mnuSlip1(1)")); break;
        case 2: RunCommand(QStringLiteral("mnuSlip2")); break;
        case 3: RunCommand(QStringLiteral("mnuDeposite")); break;
        case 4: RunCommand(QStringLiteral("mnuSlip1(2)")); break;
        case 5:
            // The frame is minimised before the command runs, so the window it opens is not behind
            // it.
            showMinimized();
            RunCommand(QStringLiteral("mnuPOS"));
            break;
        case 6: RunCommand(QStringLiteral("mnuDay")); break;
        default: break;
        }
    });
    guarded(29, [&] {
        // The comparison is case-sensitive. It comes after HideMenu and can only take the entry
        // away, not give it back.
        if (modMain::CurLoginID != QLatin1String("ADMIN"))
            hide("mnuBase_MAC");
    });
    guarded(30, [&] {
        // The default is "1": the menu opens unless the setting holds something else.
        if (VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("MyMenuStartUp"),
                                   QStringLiteral("1")) != QLatin1String("1"))
            return;
        // The menu opens at the work area's left edge; a window opened at the
        // start stays in front of it with its focused field uncovered.
        QPointer<QMdiSubWindow> before = m_mdi ? m_mdi->activeSubWindow() : nullptr;
        // Both are QPointers because the command below may destroy what they point to; they are
        // then null and the tests skip them.
        QPointer<QWidget> focus = QApplication::focusWidget();
        RunCommand(QStringLiteral("mnuMyMenu"));
        // With no window open before, the menu keeps the front. Otherwise the earlier window is
        // raised and activated, and its field gets the focus back if it lies inside that window.
        if (before && m_mdi->activeSubWindow() != before) {
            before->raise();
            m_mdi->setActiveSubWindow(before);
            if (focus && before->isAncestorOf(focus))
                focus->setFocus();
        }
    });
    guarded(31, [&] {
        if (SettingNumber(QStringLiteral("Config_Form"), QStringLiteral("주간계획서_시작시띄움"), QStringLiteral("0")) == 1)
            RunCommand(QStringLiteral("mnuWeeklyPlan"));
    });
    guarded(32, [&] {
        if (SettingNumber(QStringLiteral("Config_Form"), QStringLiteral("매출장_CID연동"), QStringLiteral("0")) == 1)
            RunCommand(QStringLiteral("mnuSLedger2"));
    });
    guarded(33, [&] {
        if (modMain::ShareProdImg)
            modMain::StartPictureDownload();
    });
    guarded(34, [&] {
        const QString prog = WorkstationSettings::Get(WorkstationSettings::StartProgram);
        // No program set, or a path that is not a file, ends the step silently; a program that
        // exists but does not start raises the error below, which guarded reports.
        if (prog.isEmpty() || !QFileInfo(prog).isFile())
            return;
        // The hook, when set, replaces the launch entirely, and its result is judged like that of
        // startDetached.
        const bool ok = h.StartProgram ? h.StartProgram(prog) : QProcess::startDetached(prog, {});
        if (!ok)
            throw VbError(53, QStringLiteral("frmMain"), QStringLiteral("File not found: ") + prog);
    });
}

namespace {
const QString kGeometryKey = QStringLiteral("frmMain_Geometry");
}

void frmMain::ShowAtRememberedSize()
{
    // The settings hold text, so the binary geometry is stored as Base64. A setting never written
    // gives an empty array.
    const QByteArray stored = QByteArray::fromBase64(
        VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config_Form"), kGeometryKey).toLatin1());
    // restoreGeometry returns false for data it cannot use, which leads to the maximised start as
    // on the first run.
    if (!stored.isEmpty() && restoreGeometry(stored)) {
        show();
        return;
    }
    // First start on this workstation: the whole screen, as the main window
    // of a multiple-document program opens.
    showMaximized();
}

void frmMain::SaveGeometry()
{
    // A minimised or hidden window has no size worth keeping, so the last stored one stays.
    // closeEvent calls this while the window is visible.
    if (isMinimized() || !isVisible())
        return;
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_Form"), kGeometryKey,
                            QString::fromLatin1(saveGeometry().toBase64()));
}

void frmMain::DispLUserInfo()
{
    Panel(6)->setText(modMain::CurUserCode);
    Panel(7)->setText(modMain::CurLoginID);
    Panel(8)->setText(modMain::CurUserName);
    QString caption = modMain::CurSiteName;
    caption.replace(u'&', QStringLiteral("&&"));
    // A label shows "&" as it is; the caption keeps the doubled form for the
    // byte count that decides the font size.
    m_pnlUserName->setText(QStringLiteral("      ") + modMain::CurSiteName);
    // Set before the font is fitted, because fitUserPanelFont reads this property and not the
    // label's text.
    m_pnlUserName->setProperty("Caption", caption);
    fitUserPanelFont();
}

void frmMain::fitUserPanelFont()
{
    // 16 points, 12 when the caption is longer than 17 bytes.
    QFont f = m_pnlUserName->font();
    // Hangul takes two bytes in code page 949: eight syllables are 16 bytes and keep 16 points,
    // nine are 18 bytes and get 12. An "&" counts twice, since the property holds it doubled.
    f.setPointSize(Cp949::ByteLen(m_pnlUserName->property("Caption").toString()) > 17 ? 12 : 16);
    m_pnlUserName->setFont(f);
}

// ------------------------------------------------------- resize and closing

void frmMain::ResizeUserPanel()
{
    if (isMinimized())
        return;
    QAction* exitPlace = ToolAction(QStringLiteral("exit"));
    QWidget* exitBtn = ToolButton(QStringLiteral("exit"));
    if (!exitPlace || !exitBtn)
        return;
    // 50 twips beyond the exit button; at most 4000 twips wide, ending at the
    // window's right edge.
    const int gap = 50 / 15, maxW = 4000 / 15;
    // right() is the last pixel inside the button, hence the + 1. At 15 twips to the pixel the
    // whole-number divisions give a gap of 3 and a largest width of 266. A button ending at 699
    // gives left = 699 + 1 + 3 = 703.
    int left = exitBtn->geometry().right() + 1 + gap;
    // What the bar needs without the panel (frame and item spacing included):
    // a panel reaching beyond the bar's width would push itself behind the
    // overflow arrow.
    const QSize panelHint = m_pnlUserName->sizeHint().expandedTo(m_pnlUserName->minimumSize())
                                .boundedTo(m_pnlUserName->maximumSize());
    // After setFixedWidth the panel's minimum and maximum are equal, so the bounded hint is the
    // width the layout counts for it. Subtracting that gives the same remainder at each call,
    // whatever width the panel has at the moment.
    const int others = m_toolbar->layout()->sizeHint().width() - panelHint.width();
    // The smaller of two limits: the room to the window's edge and the room left on the bar. With
    // a width of 1024, left 703 and others 710 they are 321 and 311, so 311 is taken and then cut
    // to 266. With no room the panel keeps its width.
    int free = std::min(width() - left, m_toolbar->width() - others - gap);
    if (free > 0) {
        if (free > maxW) {
            left += free - maxW;
            free = maxW;
        }
        m_pnlUserName->setFixedWidth(free);
    }
}

void frmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    try {
        if (Hooks().ReDrawMainBG)
            Hooks().ReDrawMainBG(this);
        ResizeUserPanel();
    } catch (const VbError& err) {
        ErrorReport::Show(err, QStringLiteral("MDIForm_Resize"), ErrObjKind::Form, QStringLiteral("frmMain"));
    }
}

bool frmMain::unloadChildren()
{
    // First the forms known to ShellForms, then whatever remains in the work area. subWindowList
    // returns a copy, so closing windows inside the loop does not disturb it. The result is true
    // even if a window refuses to close.
    ShellForms::UnloadOtherForms(objectName());
    for (QMdiSubWindow* s : m_mdi->subWindowList())
        s->close();
    return true;
}

void frmMain::closeEvent(QCloseEvent* e)
{
    // A further close event after the shutdown is accepted at once, with no second question and no
    // second teardown.
    if (m_closed) {
        e->accept();
        return;
    }
    // m_closeWithoutAsking skips the question; Load resets it to false. Any answer other than yes
    // leaves the program running untouched.
    if (!m_closeWithoutAsking &&
        modMsgBox::MsgYesNo(QStringLiteral("프로그램을 종료하시겠습니까?"), QStringLiteral("프로그램 종료"), true) != modMsgBox::AnsYes) {
        e->ignore();
        return;
    }
    MainWindowHooks& h = Hooks();
    // Taken before the children are unloaded, while the window has the size and state the user
    // left.
    SaveGeometry();
    unloadChildren();
    try {
        if (h.CloseSeeID) h.CloseSeeID(this);
        if (h.ScannerClose) h.ScannerClose(this);
        ShellForms::Unload(QStringLiteral("FrmSeeIDStanbyList"));
        if (h.FreeMainBG) h.FreeMainBG(this);
    } catch (const VbError& err) {
        // An error while closing is reported but does not keep the program open; the steps below
        // run all the same.
        ErrorReport::Show(err, QStringLiteral("MDIForm_Unload"), ErrObjKind::Form, QStringLiteral("frmMain"));
    }
    // Set before DestroyApp, so that a close event arising from it passes straight through the
    // test at the top. The clock is stopped first as well, and no tick runs during the shutdown.
    m_closed = true;
    m_clock->stop();
    modMain::DestroyApp();
    e->accept();
}

// Sees events of the objects it was installed on: the work area's viewport, the status panels and
// the network icon. Returning true ends the event there; what is not handled goes on to
// QMainWindow.
bool frmMain::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        // An object without the property gives an empty key, so a double click elsewhere passes
        // on.
        const QString key = obj->property("key").toString();
        if (key == QLatin1String("tid") || key == QLatin1String("userid") || key == QLatin1String("username")) {
            RunCommand(QStringLiteral("mnuReLogin"));
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        // The press is consumed even when no hook is set, so a right click on the empty area has
        // no further effect.
        if (obj == m_mdi->viewport() && me->button() == Qt::RightButton) {
            if (Hooks().ShowBGMenu)
                Hooks().ShowBGMenu(this);
            return true;
        }
        if (obj == m_imgNetworkTag && me->button() == Qt::LeftButton) {
            modMsgBox::MsgInfo(QStringLiteral("방금 클릭한 아이콘은 본 컴퓨터가 네트워크버전 클라이언트임을 표시하는 기호입니다."),
                               modMain::AppTitle);
            return true;
        }
    }
    return QMainWindow::eventFilter(obj, e);
}
