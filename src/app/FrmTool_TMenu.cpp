/*
 * Mirrors a menu bar as a tree whose nodes can start the real menu entries or be struck off the
 * list. BuildMenuTree walks the actions and gives each node two hidden values: the raw menu text,
 * by which removals are stored and found, and a key ending in a command number. OpenSelectedEntry
 * takes the number from the key and MenuCommands triggers the action behind it. Removals live in
 * the settings as a counter and numbered texts, so RemoveHiddenEntries must run after a build,
 * when the nodes exist. The command numbers are shared by the whole process and are not stored.
 */
#include "app/FrmTool_TMenu.h"
#include "app/frmMain.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/Twips.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modMainLook.h"
#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
const QString kSec = QStringLiteral("MyMenu");
// The entry's text as the menu holds it ("&" included): what removed entries
// are stored and found by. The tree shows it without the access keys.
constexpr int kRawText = Qt::UserRole + 2;

// Command numbers count up from 1000, which keeps them apart from 0 (no action) and -1 (sub-menu).
// byId holds guarded pointers that turn null when an action is destroyed, while byAction keeps the
// bare address as its key.
struct Ids {
    QHash<QAction*, int> byAction;
    QHash<int, QPointer<QAction>> byId;
    QHash<QObject*, qint64> menus;
    int next = 1000;
};
Ids& ids()
{
    static Ids i;
    return i;
}
}

namespace MenuCommands {
int CommandId(QAction* a)
{
    if (!a)
        return 0;
    if (a->menu())
        return -1;
    Ids& i = ids();
    auto it = i.byAction.find(a);
    // A new action may be given the address of a destroyed one. The guarded pointer under the old
    // number is then null and differs from a, so the new action gets a fresh number instead of
    // inheriting the old one.
    if (it != i.byAction.end() && i.byId.value(*it) == a)
        return *it;
    const int id = i.next++;
    i.byAction.insert(a, id);
    i.byId.insert(id, a);
    return id;
}

qint64 MenuHandle(QObject* menu)
{
    Ids& i = ids();
    auto it = i.menus.find(menu);
    if (it != i.menus.end())
        return *it;
    // Entries are never taken out of the table, so its size grows with each new menu and the
    // numbers do not repeat: 65536 for the first, 65538 for the second.
    const qint64 h = 0x10000 + i.menus.size() * 2;
    i.menus.insert(menu, h);
    return h;
}

// An unknown number and the number of a destroyed action both give a null pointer here and so
// false. True means only that the action was found; QAction::trigger does nothing on a disabled
// one.
bool SendMenuCommand(int id)
{
    QPointer<QAction> a = ids().byId.value(id);
    if (!a)
        return false;
    a->trigger();  // runs the entry's handler before returning
    return true;
}
}

FrmTool_TMenu::FrmTool_TMenu() : TaskForm(QStringLiteral("FrmTool_TMenu"))
{
    SetCaption(QStringLiteral("나만의 메뉴"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* row = new QHBoxLayout(pnlTop);
    row->setContentsMargins(4, 4, 4, 4);
    chkStartShow = new QCheckBox(QStringLiteral("시작시 띄움"), pnlTop);
    chkStartShow->setObjectName(QStringLiteral("chkStartShow"));
    btnRecDel = new QPushButton(QStringLiteral("삭제 F4"), pnlTop);
    btnRecDel->setObjectName(QStringLiteral("btnRecDel"));
    btnInit = new QPushButton(QStringLiteral("초기화"), pnlTop);
    btnInit->setObjectName(QStringLiteral("btnInit"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), pnlTop);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    row->addWidget(chkStartShow);
    row->addWidget(btnRecDel);
    row->addWidget(btnInit);
    row->addStretch(1);
    row->addWidget(btnClose);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(true);
    TreeView1->installEventFilter(this);
    connect(btnRecDel, &QPushButton::clicked, this, [this] { btnRecDel_Click(); });
    connect(btnInit, &QPushButton::clicked, this, [this] { btnInit_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSelectedEntry(); });
    // Listens to clicked, which setChecked does not emit, so showing the stored choice in
    // Form_Load does not write it back.
    connect(chkStartShow, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_loading && isVisible())
            VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("MyMenuStartUp"),
                                    on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

void FrmTool_TMenu::Form_Load()
{
    m_loading = true;
    modMain::InitFormLook(this, true);
    // The top bar's captions at the font's real width ("시작시 띄움" whole).
    for (QWidget* w : {static_cast<QWidget*>(chkStartShow), static_cast<QWidget*>(btnRecDel),
                       static_cast<QWidget*>(btnInit), static_cast<QWidget*>(btnClose)})
        w->setMinimumWidth(w->sizeHint().width());
    setMinimumWidth(pnlTop->minimumSizeHint().width() + Twips::ToPixelsX(50));
    // The default place and size come before LoadFormIni, so that values it applies are not
    // overwritten by them.
    Move(0, 0, 4770, 9195);
    // A bar given earlier through SetMenuBar is kept; the main window's is only the fallback. With
    // neither, the tree stays empty.
    if (!m_bar)
        if (frmMain* m = frmMain::Instance())
            m_bar = m->menuBar();
    modFormIni::LoadFormIni(this);
    // Taken after the form settings have been applied, as the reference for Form_Unload, which
    // saves only if the window was moved or resized since.
    m_loadedGeometry = QRect{int(Left()), int(Top()), int(Width()), int(Height())};
    chkStartShow->setChecked(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"),
                                                    QStringLiteral("MyMenuStartUp"), QStringLiteral("1")) == QLatin1String("1"));
    BuildMenuTree();
    RemoveHiddenEntries();
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    m_loading = false;
}

void FrmTool_TMenu::Form_Unload(int*)
{
    const QRect now{int(Left()), int(Top()), int(Width()), int(Height())};
    if (now != m_loadedGeometry)
        modFormIni::SaveFormIni(this);
}

// Shows the full menu, without regard to stored removals; a caller that wants them applied runs
// RemoveHiddenEntries afterwards.
void FrmTool_TMenu::BuildMenuTree()
{
    TreeView1->clear();
    if (!m_bar)
        return;
    const QList<QAction*> top = m_bar->actions();
    for (int pos = 0; pos < top.size(); ++pos)
        AddMenuNode(nullptr, m_bar, top[pos], pos);
    // A second pass, because a node's child count is known only once the whole tree is built.
    // Nodes with children get the folder icon and the mark 1, the others the file icon and 2.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        (*it)->setExpanded(true);
        (*it)->setIcon(0, style()->standardIcon((*it)->childCount() > 0 ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
        (*it)->setData(0, Qt::UserRole + 1, (*it)->childCount() > 0 ? 1 : 2);
    }
}

// Adds one entry and then, by calling itself, what its sub-menu holds, so the tree keeps the
// menu's order. A skipped entry still uses up its position, since the callers count over the full
// action list.
void FrmTool_TMenu::AddMenuNode(QTreeWidgetItem* parent, QObject* menu, QAction* entry, int position)
{
    // Entries not in the menu at all (hidden, the window list) and the
    // greyed ones are left out with all they hold.
    if (!entry->isVisible() || entry->property("childWindow").toBool() || !entry->isEnabled())
        return;
    const QString text = entry->text().trimmed();
    if (entry->isSeparator() || text.isEmpty())
        return;
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
    node->setText(0, DisplayText(text));
    node->setData(0, kRawText, text);
    // Holds menu number, position and command number. With nothing numbered yet, a first top entry
    // that opens a sub-menu gets "K65536 0 -1", and a plain command first in that sub-menu gets
    // "K65538 0 1000".
    const QString key = QStringLiteral("K%1 %2 %3")
                            .arg(MenuCommands::MenuHandle(menu))
                            .arg(position)
                            .arg(MenuCommands::CommandId(entry));
    node->setData(0, Qt::UserRole, key);
    if (QMenu* sub = entry->menu()) {
        const QList<QAction*> items = sub->actions();
        for (int pos = 0; pos < items.size(); ++pos)
            AddMenuNode(node, sub, items[pos], pos);
    }
}

QString FrmTool_TMenu::DisplayText(const QString& menuText)
{
    QString out;
    for (int i = 0; i < menuText.size(); ++i) {
        const QChar c = menuText[i];
        // "(&U)" after a Korean caption: the whole bracket goes.
        if (c == u'(' && i + 3 < menuText.size() && menuText[i + 1] == u'&' && menuText[i + 2] != u'&'
            && menuText[i + 3] == u')') {
            // Three here and one from the loop step over the four characters, so "관리(&U)" gives
            // "관리". The test above excludes "(&&)", which goes on to the "&&" rule and shows as
            // "(&)".
            i += 3;
            continue;
        }
        if (c == u'&') {
            if (i + 1 < menuText.size() && menuText[i + 1] == u'&')
                out += u'&', ++i;  // "&&" shows one "&"
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

QString FrmTool_TMenu::NodeText(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kRawText).toString() : QString();
}

// Compares the raw menu text exactly: a node made from "파일(&F)" is found by that text and not by
// the "파일" it shows.
QTreeWidgetItem* FrmTool_TMenu::FindNodeByText(const QString& text) const
{
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if (NodeText(*it) == text)
            return *it;
    return nullptr;
}

void FrmTool_TMenu::RemoveHiddenEntries()
{
    const int cnt = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, kSec, QStringLiteral("Cnt"), QStringLiteral("0"))));
    for (int n = 1; n <= cnt; ++n) {
        const QString t = VbSettings::GetSetting(modMain::AppTitle, kSec, QStringLiteral("Del%1").arg(n));
        if (t.isEmpty())
            continue;
        // Deleting a node takes its children along. A text that is no longer in the tree, perhaps
        // because its parent was removed first, gives null, and deleting null does nothing.
        delete FindNodeByText(t);
    }
}

// Removes the node from the tree at once and records it for later builds. Only the node's own text
// is stored, even for a sub-menu, as its children vanish with it each time.
void FrmTool_TMenu::btnRecDel_Click()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    // A node can be current without being selected, so both are required; otherwise a key press
    // could remove an entry that is not highlighted.
    if (!node || !node->isSelected())
        return;
    const QString text = NodeText(node);
    delete node;
    // The new text goes under the next number: with Cnt at 2, Cnt becomes 3 and the text is stored
    // as Del3.
    const int cnt = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, kSec, QStringLiteral("Cnt"), QStringLiteral("0")))) + 1;
    VbSettings::SaveSetting(modMain::AppTitle, kSec, QStringLiteral("Cnt"), QString::number(cnt));
    VbSettings::SaveSetting(modMain::AppTitle, kSec, QStringLiteral("Del%1").arg(cnt), text);
}

void FrmTool_TMenu::btnInit_Click()
{
    if (VbSettings::GetAllSettings(modMain::AppTitle, kSec).isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("이미 초기화된 상태입니다."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("초기화 할 경우 제거한 모든 메뉴가 다 나타납니다.\n정말 초기화 하시겠습니까?"),
                            modMain::AppTitle, false) != modMsgBox::AnsYes)
        return;
    // Drops the whole section with the counter and all removed texts. The start-up choice is kept
    // under "Config" and survives. The rebuild below therefore needs no RemoveHiddenEntries.
    VbSettings::DeleteSetting(modMain::AppTitle, kSec);
    BuildMenuTree();
    // Leaves nothing selected, so F4, Delete and Enter have no effect until the user picks a node.
    TreeView1->setCurrentItem(nullptr);
    TreeView1->clearSelection();
}

// Reads the part after the last space: "K65538 0 1000" gives 1000. A key without a space, or with
// no number there, gives 0, which no action carries.
int FrmTool_TMenu::CommandIdOfKey(const QString& key)
{
    const int b = key.lastIndexOf(u' ');
    if (b < 0)
        return 0;
    return key.mid(b + 1).toInt();
}

void FrmTool_TMenu::OpenSelectedEntry()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node || !node->isSelected())
        return;
    const int id = CommandIdOfKey(node->data(0, Qt::UserRole).toString());
    // A node that stands for a sub-menu has no command to run.
    if (id == -1)
        return;
    MenuCommands::SendMenuCommand(id);
}

void FrmTool_TMenu::Form_KeyDown(int* key, int)
{
    if (*key == 0x73) {  // F4
        *key = 0;
        btnRecDel_Click();
    }
}

// Delete and Enter act only while the tree has the focus, unlike F4, which comes through
// Form_KeyDown. Returning true keeps the tree from handling the key as well.
bool FrmTool_TMenu::eventFilter(QObject* o, QEvent* e)
{
    if (o == TreeView1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete) {
            btnRecDel_Click();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            OpenSelectedEntry();
            return true;
        }
    }
    return TaskForm::eventFilter(o, e);
}

// Corrects the window size first and lays out the controls afterwards, so that the width read
// below is the corrected one.
void FrmTool_TMenu::Form_Resize()
{
    if (WindowState() == StateMinimized)
        return;
    try {
        if (Width() < 2000)
            SetWidth(2000);
        if (Height() < 2000)
            SetHeight(2000);
        // The frame of a child window does not ask its window for the
        // minimum: widen it until the top bar's captions stand whole.
        if (QWidget* f = Frame(); f != this && f->width() < f->minimumSizeHint().width())
            f->resize(f->minimumSizeHint().width(), f->height());
        const int w = width();
        const int h = pnlTop->sizeHint().height();
        pnlTop->setGeometry(0, 0, w, h);
        // The tree gets what the top panel leaves: with a height of 300 and a panel of 40 it is
        // 260 high. The lower bound of 0 avoids a negative height in a very small window.
        TreeView1->setGeometry(0, h, w, std::max(0, height() - h));
        // The close button 50 twips from the panel's right edge.
        if (auto* lay = pnlTop->layout())
            lay->setContentsMargins(4, 4, Twips::ToPixelsX(50), 4);
    } catch (const VbError& e) {
        // Error 380 is passed over silently; any other number is shown to the user.
        if (e.number != 380)
            modMsgBox::ShowBox(QStringLiteral("Error %1 (%2) in procedure Form_Resize of Form FrmTool_TMenu")
                                   .arg(e.number)
                                   .arg(e.description),
                               QString(), modMsgBox::StyleOkOnly);
    }
}
