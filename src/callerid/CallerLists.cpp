#include "callerid/CallerLists.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/Twips.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modSystem.h"
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
constexpr WorkstationSettings::Key kPosX{"발신번호대기창x", "-1", "환경설정"};
constexpr WorkstationSettings::Key kPosY{"발신번호대기창y", "-1", "환경설정"};

void RestoreWhenMinimised(QEvent* e, TaskForm* f)
{
    if (e->type() == QEvent::ActivationChange && f->isActiveWindow() && f->WindowState() == TaskForm::StateMinimized)
        f->SetWindowState(TaskForm::StateNormal);
}
}

QString CallerLists::Stamped(const QString& number)
{
    return number + QStringLiteral(" [") + QLocale::system().toString(Clock::Now(), QLocale::ShortFormat) + u']';
}

// ---------------------------------------------------------------- caller log

FrmSeeidList::FrmSeeidList(QWidget* parent) : TaskForm(QStringLiteral("FrmSeeidList"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("수신번호 내역"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    txtMsg = new QPlainTextEdit(this);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    root->addWidget(txtMsg);
    resize(360, 320);
}

void FrmSeeidList::Form_Load() { txtMsg->clear(); }

void FrmSeeidList::AddMsg(const QString& sMsg)
{
    QTextCursor c(txtMsg->document());
    c.movePosition(QTextCursor::End);
    c.insertText(sMsg + QStringLiteral("\r\n"));
    txtMsg->verticalScrollBar()->setValue(txtMsg->verticalScrollBar()->maximum());
}

void FrmSeeidList::Form_QueryUnload(int* cancel, int unloadMode)
{
    // The user's close only hides it: the lines stay for the run.
    if (unloadMode == UnloadByFrame && Visible()) {
        *cancel = 1;
        Frame()->hide();
    }
}

void FrmSeeidList::changeEvent(QEvent* e)
{
    TaskForm::changeEvent(e);
    RestoreWhenMinimised(e, this);
}

// -------------------------------------------------------------- waiting list

FrmSeeIDStanbyList::FrmSeeIDStanbyList(QWidget* parent) : TaskForm(QStringLiteral("FrmSeeIDStanbyList"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("수신전화 처리대기"));
    auto* root = new QVBoxLayout(this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    root->addWidget(List1);
    auto* bar = new QHBoxLayout;
    btnDel = FormKit::Button(this, QStringLiteral("삭제(&E)"), "btnDel");
    btnAllDel = FormKit::Button(this, QStringLiteral("전체삭제(&A)"), "btnAllDel");
    btnAllList = FormKit::Button(this, QStringLiteral("전체수신List"), "btnAllList");
    cmdHelp = FormKit::Button(this, QStringLiteral("?"), "cmdHelp");
    Command1 = FormKit::Button(this, QStringLiteral("T"), "Command1");
    for (QPushButton* b : {btnDel, btnAllDel, btnAllList, cmdHelp, Command1})
        bar->addWidget(b);
    root->addLayout(bar);
    connect(btnDel, &QPushButton::clicked, this, Slot("btnDel_Click", [this] { btnDel_Click(); }));
    connect(btnAllDel, &QPushButton::clicked, this, Slot("btnAllDel_Click", [this] { btnAllDel_Click(); }));
    connect(btnAllList, &QPushButton::clicked, this, Slot("btnAllList_Click", [this] { btnAllList_Click(); }));
    connect(cmdHelp, &QPushButton::clicked, this, Slot("cmdHelp_Click", [this] { cmdHelp_Click(); }));
    connect(Command1, &QPushButton::clicked, this, Slot("Command1_Click", [this] { Command1_Click(); }));
    resize(380, 300);
}

QString FrmSeeIDStanbyList::HelpFile() { return AppEnv::AppPath() + QStringLiteral("/doc/발신번호안내.txt"); }

void FrmSeeIDStanbyList::Form_Load()
{
    const double x = WorkstationSettings::Number(kPosX), y = WorkstationSettings::Number(kPosY);
    if (x > 0 && y > 0)
        Move(x, y);
    cmdHelp->setVisible(QFileInfo::exists(HelpFile()));
}

void FrmSeeIDStanbyList::AddStanbyTel(const QString& sTel) { List1->addItem(CallerLists::Stamped(sTel)); }

QString FrmSeeIDStanbyList::GetStanbyTel()
{
    if (List1->count() == 0)
        return QString();
    const QString entry = List1->item(0)->text();
    const qsizetype blank = entry.indexOf(u' ');
    delete List1->takeItem(0);
    return blank < 0 ? QString() : entry.left(blank);
}

void FrmSeeIDStanbyList::btnDel_Click()
{
    if (List1->selectedItems().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 항목을 선택해 주세요."));
        return;
    }
    for (int i = 0; i < List1->count();) {
        if (List1->item(i)->isSelected())
            delete List1->takeItem(i);
        else
            ++i;
    }
}

void FrmSeeIDStanbyList::btnAllDel_Click() { List1->clear(); }

void FrmSeeIDStanbyList::btnAllList_Click()
{
    if (TaskForm* f = FormRegistry::Get(QStringLiteral("FrmSeeidList")))
        f->Show();
}

void FrmSeeIDStanbyList::cmdHelp_Click()
{
    const QString file = HelpFile();
    if (QFileInfo::exists(file))
        modSystem::ShellOpen(this, file);
    else
        modMsgBox::MsgInfo(QStringLiteral("도움말 파일을 찾을 수 없습니다.\r\n") + file);
}

void FrmSeeIDStanbyList::Command1_Click()
{
    List1->addItem(modInputBox::InputBox(QStringLiteral("string"), QStringLiteral("test")));
}

void FrmSeeIDStanbyList::Form_QueryUnload(int* cancel, int unloadMode)
{
    if (unloadMode == UnloadByFrame && Visible()) {
        *cancel = 1;
        Frame()->hide();
    }
}

void FrmSeeIDStanbyList::Form_Unload(int*)
{
    if (!Visible() && WindowState() != StateMinimized && Left() > 0 && Top() > 0) {
        WorkstationSettings::Save(kPosX, QString::number(qRound(Left())));
        WorkstationSettings::Save(kPosY, QString::number(qRound(Top())));
    }
    if (TaskForm* log = FormRegistry::Find(QStringLiteral("FrmSeeidList"))) {
        log->Frame()->hide();
        log->Unload();
    }
}

void FrmSeeIDStanbyList::changeEvent(QEvent* e)
{
    TaskForm::changeEvent(e);
    RestoreWhenMinimised(e, this);
}
