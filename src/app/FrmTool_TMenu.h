#pragma once
// "나만의 메뉴": the main window's menu as an expanded tree, from which the
// user opens entries and removes the ones he does not want. Removed entries
// ("MyMenu"/"Cnt", "Del"n) and the start-up choice ("Config"/
// "MyMenuStartUp") are kept in the settings store.
#include "ui/grid/TaskForm.h"
#include <QString>

class QAction;
class QCheckBox;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace MenuCommands {
// The command identifier of a menu entry (-1 for an entry that opens a
// sub-menu), and the number that stands for a menu.
int CommandId(QAction* a);
qint64 MenuHandle(QObject* menu);
// Runs the entry of that identifier as if the user had chosen it; false
// when no entry has it.
bool SendMenuCommand(int id);
}

class FrmTool_TMenu : public TaskForm {
    Q_OBJECT
public:
    FrmTool_TMenu();
    QWidget* pnlTop = nullptr;
    QCheckBox* chkStartShow = nullptr;
    QPushButton* btnRecDel = nullptr;
    QPushButton* btnInit = nullptr;
    QPushButton* btnClose = nullptr;
    QTreeWidget* TreeView1 = nullptr;

    void BuildMenuTree();
    void RemoveHiddenEntries();
    void btnRecDel_Click();
    void btnInit_Click();
    void OpenSelectedEntry();
    // First node in tree order whose menu text (access keys included) is text.
    QTreeWidgetItem* FindNodeByText(const QString& text) const;
    // The text a node shows: the menu text without its access keys
    // ("사용자(직원) 관리(&U)" shows "사용자(직원) 관리", "A&&B" shows "A&B").
    static QString DisplayText(const QString& menuText);
    // The menu text a node stands for.
    static QString NodeText(const QTreeWidgetItem* node);
    static int CommandIdOfKey(const QString& key);
    // The menu bar the tree is built from (the main window's unless set).
    void SetMenuBar(QMenuBar* bar) { m_bar = bar; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AddMenuNode(QTreeWidgetItem* parent, QObject* menu, QAction* entry, int position);
    QMenuBar* m_bar = nullptr;
    bool m_loading = false;
    QRect m_loadedGeometry;
};
