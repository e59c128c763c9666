#include "maint/FrmTool_backup.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "maint/DbBackup.h"
#include "maint/JobProgress.h"
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLocale>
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

    const JobProgress p(this, QStringLiteral("데이터 백업 중"), QStringLiteral("데이터를 백업하고 있습니다. 잠시 기다려 주십시오."),
                        {"lblWritten", "lblTable"}, false);
    dlgProgress = p.dialog;
    lblWritten = p.labels[0];
    lblTable = p.labels[1];
    btnCancel = p.cancel;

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
    QApplication::setOverrideCursor(Qt::BusyCursor);
    DbBackup::Job job(DbBackup::FromConnection(), AppEnv::AppFile(QStringLiteral("BK_DB")), m_program);
    auto show = [this](qint64 bytes, const QString& table) {
        lblWritten->setText(QStringLiteral("기록한 크기: ") + QLocale(QLocale::Korean).toString(bytes) + QStringLiteral(" 바이트"));
        lblTable->setText(QStringLiteral("테이블: ") + (table.isEmpty() ? QStringLiteral("-") : table));
    };
    QEventLoop loop;
    connect(&job, &DbBackup::Job::progress, this, show);
    connect(&job, &DbBackup::Job::finished, &loop, &QEventLoop::quit);
    const auto cancel = connect(btnCancel, &QPushButton::clicked, &job, &DbBackup::Job::Cancel);
    const auto closed = connect(dlgProgress, &QDialog::rejected, &job, &DbBackup::Job::Cancel);
    if (job.Start([this](const QString& line) { WriteLog(line); })) {
        show(0, QString());
        btnBackUp->setEnabled(false);
        btnClose->setEnabled(false);
        dlgProgress->open();
        if (!job.Done())
            loop.exec();
        dlgProgress->hide();
        btnBackUp->setEnabled(true);
        btnClose->setEnabled(true);
    }
    disconnect(cancel);
    disconnect(closed);
    QApplication::restoreOverrideCursor();
    const DbBackup::Result r = job.Outcome();
    if (!r.ok) {
        m_lastFile.clear();
        if (r.cancelled)
            modMsgBox::MsgInfo(r.error);
        else
            modMsgBox::MsgWarn(r.error, QStringLiteral("백업 실패"));
        return;
    }
    m_lastFile = r.file;
    modMsgBox::MsgInfo(QStringLiteral("백업이 완료되었습니다."));
}
