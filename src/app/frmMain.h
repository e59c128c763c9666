#pragma once
// The one multiple-document main window. Its menu bar and toolbar are built
// from MainMenuDefs; every entry runs one command: the rights check through
// the rights service, then the entry's window through the window registry.
// Entries whose window does not exist in this build stay disabled.
//
// Load() finishes the start-up in the fixed order of the main window's load
// (status bar, toolbar, hidden entries, caption, restriction pass, show,
// devices, first-run site editor, reminders, start screen, ...). Devices,
// background, reminders and the user's own menu belong to other parts of the
// shell; they plug in through MainWindowHooks.
#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;
class QTimer;
class Recordset;
struct MenuDef;

// Steps of the load and the shutdown that other parts of the shell provide.
struct MainWindowHooks {
    std::function<void(class frmMain*)> LoadMainBG, ReDrawMainBG, FreeMainBG, ShowBGMenu;
    std::function<void(class frmMain*)> OpenSeeID, CloseSeeID;
    std::function<void(class frmMain*)> ScannerSetup, ScannerClose, DisplaySetup;
    std::function<void(class frmMain*)> CheckSched, ShowTodayNotice;
    std::function<void(class frmMain*)> LoadRemoteCID;
    // Product pictures fetched at start; the arguments of the download program.
    std::function<void(const QStringList& args)> RunVarlokDown;
    // Start program of the workstation (path); the default starts it detached.
    std::function<bool(const QString& path)> StartProgram;
};

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The window of this run (null before it is made and after it is gone).
    static frmMain* Instance();
    static MainWindowHooks& Hooks();
    // Commands with steps of their own, by entry name; an entry whose command
    // is not registered stays disabled.
    using OwnCommand = std::function<void(frmMain*, int index)>;
    static void RegisterOwnCommand(const QString& entry, OwnCommand cmd);

    // The load steps; shows the window.
    void Load();
    // Shows the window at the size and place it had when it last closed on
    // this workstation; the first time maximised.
    void ShowAtRememberedSize();
    void SaveGeometry();
    // Status-bar user fields and the user panel.
    void DispLUserInfo();
    // The restriction pass for users other than "00".
    void HideMenu();
    // Applies the pass with a catalogue (menuid, bigo) and the user's grants
    // (menuid, menuname) in hand.
    void ApplyRestrictions(const std::vector<std::pair<QString, QString>>& catalogue,
                           const std::vector<std::pair<QString, QString>>& grants);

    // Runs the command of a menu entry ("mnuSlip2", "mnuOrdbook(8)").
    void RunCommand(const QString& entry);
    // Public command of the front-desk ledger (the sales voucher calls it).
    void mnuSLedger2_Click();
    // Dialling of the caller-ID unit, for windows that reach the main window by name.
    Q_INVOKABLE void AutoDialReady(const QString& sTel, const QString& sTel2);

    // Toolbar.
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(const QString& buttonKey, int entryNumber);
    // The drop-down captions from the remembered choices (at load).
    void RestoreToolCaptions();
    QToolButton* ToolButton(const QString& key) const;
    QAction* ToolAction(const QString& key) const;       // the button's place on the bar
    QAction* ToolEntry(const QString& entryKey) const;   // a drop-down entry
    QList<QAction*> ToolSeparators() const { return m_toolSeps; }

    // Menu items by control name.
    QAction* MenuAction(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    QMdiArea* MdiArea() const { return m_mdi; }
    QLabel* Panel(int number) const;       // status-bar panel 1..10
    QLabel* pnlUserName() const { return m_pnlUserName; }
    void SetCloseWithoutAsking(bool on) { m_closeWithoutAsking = on; }
    bool m_bCIDOpened = false;
    bool IsRemoteServer() const { return m_remoteServer; }

    // The caption as Load builds it.
    QString BuildCaption(const QString& remoteTag) const;
    // The matching key of a menu text (blanks, access key and shortcut removed).
    static QString MenuKey(const QString& text);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    struct ToolBtn {
        QString key, caption, right, command;
        int style = 0;
        QToolButton* button = nullptr;
        QAction* place = nullptr;
        std::vector<QAction*> entries;
    };
    void buildMenu();
    void buildToolbar();
    void buildStatusBar();
    void updateAvailability();
    bool entryAvailable(const MenuDef* d, int depth = 0) const;
    bool HideMenuSub1(QAction* item, const std::vector<std::pair<QString, QString>>& catalogue,
                      const QHash<QString, bool>& grantedIds);
    void runToolEntry(const QString& buttonKey, int n);
    // The entry a click on the drop-down button runs: n while it can open,
    // else the first entry that can; 0 when none can.
    int usableEntry(const ToolBtn& t, int n) const;
    void openWindow(const MenuDef* d);
    void ResizeUserPanel();
    void fitUserPanelFont();
    bool unloadChildren();
    void guarded(int step, const std::function<void()>& fn);

    QMdiArea* m_mdi = nullptr;
    QToolBar* m_toolbar = nullptr;
    QLabel* m_pnlUserName = nullptr;
    QLabel* m_imgNetworkTag = nullptr;
    QTimer* m_clock = nullptr;
    std::vector<QLabel*> m_panels;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QString> m_shortcuts;  // entry -> shortcut text of its design
    std::vector<ToolBtn> m_buttons;
    QList<QAction*> m_toolSeps;
    bool m_closeWithoutAsking = false;
    bool m_remoteServer = false;
    bool m_closed = false;
    QString m_scannerBuffer;
};
