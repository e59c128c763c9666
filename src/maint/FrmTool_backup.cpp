#include "maint/FrmTool_backup.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "maint/DbBackup.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmTool_backup::FrmTool_backup(QWidget* parent) : TaskForm(QStringLiteral("FrmTool_backup"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("데이터 백업"));
    auto* root = new QVBoxLayout(this);
    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setReadOnly(true);
    txtLog->setMinimumSize(420, 220);
    root->addWidget(txtLog, 1);
    auto* buttons = new QHBoxLayout;
    btnBackUp = new QPushButton(QStringLiteral("시작"), this);
    btnBackUp->setObjectName(QStringLiteral("btnBackUp"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addStretch();
    buttons->addWidget(btnBackUp);
    buttons->addWidget(btnClose);
    root->addLayout(buttons);
    connect(btnBackUp, &QPushButton::clicked, this, Slot("btnBackUp_Click", [this] { btnBackUp_Click(); }));
    connect(btnClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmTool_backup::WriteLog(const QString& text)
{
    txtLog->moveCursor(QTextCursor::End);
    txtLog->insertPlainText(text + QStringLiteral("\r\n"));
    txtLog->moveCursor(QTextCursor::End);
}

void FrmTool_backup::btnBackUp_Click()
{
    const QString ask = QStringLiteral(
        "[데이터 백업]\n\n\n데이터의 양과 서버의 부하정도(접속수등) 따라 시간이 많이 걸릴수 있으며,(수십분이 될수도 있습니다.)\n\n"
        "백업하는 동안에는 아무 작업도 할 수 없으며, 다른 사용자도 프로그램이 멈출수가 있습니다.\n\n"
        "그러므로, 백업은 한가한 시간(출근전 혹은 퇴근후)에 하시길 권장합니다.\n\n그래도, 지금 데이터를 백업하시겠습니까?");
    if (modMsgBox::MsgYesNo(ask, modMain::AppTitle, false) != modMsgBox::AnsYes)
        return;
    txtLog->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DbBackup::Result r = DbBackup::Run(DbBackup::FromConnection(), AppEnv::AppFile(QStringLiteral("BK_DB")),
                                             [this](const QString& line) {
                                                 WriteLog(line);
                                                 QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                             },
                                             m_program);
    QApplication::restoreOverrideCursor();
    if (!r.ok) {
        m_lastFile.clear();
        modMsgBox::MsgWarn(r.error, QStringLiteral("백업 실패"));
        return;
    }
    m_lastFile = r.file;
    modMsgBox::MsgInfo(QStringLiteral("백업이 완료되었습니다."));
}
