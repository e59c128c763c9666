/*
 * Deletes data older than a cutoff date for the kinds picked in the list, while the window goes on
 * answering. btnDelete_Click passes a series of checks, starts a DataPurge::Job and waits for it
 * in a local event loop. The job's progress signal feeds the bars and labels; the cancel button or
 * closing the progress window asks the job to stop. Job and loop live on that method's stack, so
 * waiting, disconnecting and reading the result must stay in this order. The outcome ends up in
 * the log box and a message box.
 */
#include "maint/FrmTool_ClearPart.h"
#include "core/db/ReleaseChanges.h"
#include "core/db/modDate2Db.h"
#include "core/db/modMain_SQL.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "maint/DataPurge.h"
#include "maint/JobProgress.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/CtlCommon.h"
#include "ui/grid/modFrmCtrl.h"
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QEventLoop>
#include <QLocale>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

FrmTool_ClearPart::FrmTool_ClearPart(QWidget* parent) : TaskForm(QStringLiteral("FrmTool_ClearPart"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("자료정리(기준일 이전자료 삭제)"));
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("기준일자:"), this));
    hdDate = new HCDate(this);
    hdDate->setObjectName(QStringLiteral("hdDate"));
    // Wide enough for the whole date beside its calendar button, in any font.
    hdDate->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + CtlCommon::Px(285 + 30) + 24);
    date->addWidget(hdDate);
    date->addStretch();
    left->addLayout(date);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    left->addWidget(List1, 1);
    auto* pwd = new QHBoxLayout;
    pwd->addWidget(new QLabel(QStringLiteral("관리자 암호:"), this));
    htPwd = new HCText(this);
    htPwd->setObjectName(QStringLiteral("htPwd"));
    htPwd->SetPasswordChar(QStringLiteral("*"));
    pwd->addWidget(htPwd);
    left->addLayout(pwd);
    for (const char* note : {"- 기준일자 이전의 모든 자료를 삭제합니다.(다른 사업장도 동시에 삭제)", "- 삭제된 자료는 절대 복구할 수 없습니다."})
        left->addWidget(new QLabel(QString::fromUtf8(note), this));
    auto* bars = new QGridLayout;
    const char* labels[] = {"현재:", "전체:"};
    // Index 1 is the total bar and goes in the upper row, index 0 is the current one below it.
    // Creating them in this order also puts the total bar first in the tab and child order.
    for (int i : {1, 0}) {
        ProgressBar1[i] = new QProgressBar(this);
        ProgressBar1[i]->setObjectName(QStringLiteral("ProgressBar1_%1").arg(i));
        const int r = i == 1 ? 0 : 1;
        bars->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), r, 0);
        bars->addWidget(ProgressBar1[i], r, 1);
    }
    left->addLayout(bars);
    auto* buttons = new QHBoxLayout;
    btnDelete = new QPushButton(QStringLiteral("삭제시작"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelQry = new QPushButton(QStringLiteral("삭제한 자료조회"), this);
    btnDelQry->setObjectName(QStringLiteral("btnDelQry"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnDelQry);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    left->addLayout(buttons);
    root->addLayout(left);
    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setReadOnly(true);
    txtLog->setMinimumSize(380, 320);
    root->addWidget(txtLog, 1);
    const JobProgress p(this, QStringLiteral("자료정리 중"), QStringLiteral("자료를 정리하고 있습니다. 잠시 기다려 주십시오."),
                        {"lblStep", "lblTable", "lblRows"}, true);
    dlgProgress = p.dialog;
    // The labels come back in the order of the names passed above, so both lists must change
    // together. The helper object ends with the constructor; only the pointers are kept.
    lblStep = p.labels[0];
    lblTable = p.labels[1];
    lblRows = p.labels[2];
    barRun = p.bar;
    btnCancel = p.cancel;

    connect(btnDelete, &QPushButton::clicked, this, Slot("btnDelete_Click", [this] { btnDelete_Click(); }));
    connect(btnDelQry, &QPushButton::clicked, this, Slot("btnDelQry_Click", [this] { btnDelQry_Click(); }));
    connect(btnClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmTool_ClearPart::Form_Load()
{
    m_gate = AdminGate();
    const char* lines[] = {"",
                           "*자료정리란?",
                           "",
                           "입력된 주문, 견적서, 매입, 매출전표등의",
                           "기준일자 이전 자료를 한꺼번에",
                           "모두 삭제하는 기능으로서 데이터 용량을 줄이거나",
                           "오래된 불필요한 자료를 지울 목적등으로 사용됩니다.",
                           "이 기능은 관리자(ADMIN)만 처리가능합니다.",
                           "",
                           "※전표삭제시 기간내 매입,매출,입금,출금,생산",
                           ",재고조정,창고간이동 자료가 삭제되며,",
                           "재고단가는 선입선출이 아닌 기본단가를 가져갑니다."};
    QStringList text;
    for (const char* l : lines)
        text << QStringLiteral("    ") + QString::fromUtf8(l);
    txtLog->setPlainText(text.join(QLatin1Char('\n')));
    // Proposes January 1 of the current year, as the digits in the format stand for themselves:
    // 2024-08-17 gives "2024-01-01". With that date the current year's data stay.
    hdDate->SetText(Clock::Today().toString(QStringLiteral("yyyy-01-01")));
    // Emptied first, so that loading again does not list the kinds twice.
    List1->clear();
    // Relies on the kinds being consecutive numbers from Orders to Expenses; a new kind outside
    // that range would not be offered. Each item carries its number, so the deletion does not
    // depend on the row's position.
    for (int kind = DataPurge::Orders; kind <= DataPurge::Expenses; ++kind) {
        auto* item = new QListWidgetItem(DataPurge::KindText(kind), List1);
        item->setData(Qt::UserRole, kind);
    }
}

void FrmTool_ClearPart::AddLog(const QString& line)
{
    // insertPlainText writes at the cursor, which a click by the user can have moved into the
    // middle of the text. The second move brings the new line into view.
    txtLog->moveCursor(QTextCursor::End);
    txtLog->insertPlainText(line + QLatin1Char('\n'));
    txtLog->moveCursor(QTextCursor::End);
}

void FrmTool_ClearPart::btnDelete_Click()
{
    // A newer release changed the database last: its purge, not this one's.
    if (const QString newer = ReleaseChanges::NewerReleaseOfDatabase(QStringLiteral("작업전표 정리")); !newer.isEmpty()) {
        modMsgBox::MsgWarn(newer);
        return;
    }
    if (!m_gate.Passes(this, htPwd, htPwd->Text()))
        return;
    const QString cutoff = hdDate->Text();
    const QDate d = QDate::fromString(cutoff, QStringLiteral("yyyy-MM-dd"));
    // Catches dates that look right but do not exist, such as 2024-02-30. The parsed date serves
    // only for this test; the job gets the text itself.
    if (!d.isValid()) {
        modMsgBox::MsgInfo(QStringLiteral("기준일자의 입력형식이 잘못되었습니다."));
        hdDate->setFocus();
        return;
    }
    // Collected in list order, whatever order the user clicked in.
    QList<int> kinds;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected())
            kinds << List1->item(i)->data(Qt::UserRole).toInt();
    if (kinds.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 대상을 선택하세요."));
        List1->setFocus();
        return;
    }
    // The purge is one transaction: stopped, cut off or failed before its
    // commit it leaves the database as it was, else it is whole.
    const QString ask = cutoff + QStringLiteral(
                                     " 이전 자료를 정말로 삭제할까요?\n\n삭제전 반드시 백업하세요.\n\n\n※ 안  내\n\n"
                                     "자료가 많으면 자료정리에 시간이 걸립니다. 자료정리는 끝까지 마치거나\n\n"
                                     "전혀 하지 않으므로, 진행 창에서 [취소]를 누르거나 도중에 프로그램이나\n\n"
                                     "서버 연결이 끊어져도 미수금, 재고등의 자료는 틀려지지 않습니다.");
    if (modMsgBox::MsgYesNo(ask, modMain::AppTitle, false) != modMsgBox::AnsYes)
        return;
    // The others' saves meet the purge's locks: they are told, not kept waiting, but the user decides first.
    bool read = false;
    const QStringList others = modDate2::OtherLogons(&read);
    // An empty list can mean that nobody else is logged on or that the list could not be read.
    // Only read tells them apart, and in the second case the purge does not start.
    if (!read)
        return;
    if (!others.isEmpty() &&
        modMsgBox::MsgYesNo(QStringLiteral("현재 다른 사용자가 작업 중입니다.\n\n") + others.join(QLatin1Char('\n')) +
                                QStringLiteral("\n\n자료정리가 끝날 때까지 이 사용자들이 전표나 자료를 저장하면 "
                                               "저장되지 않을 수 있습니다.\n그래도 자료정리를 시작할까요?"),
                            modMain::AppTitle, false) != modMsgBox::AnsYes)
        return;
    txtLog->clear();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The total bar knows only the start (0) and the end (2) of the run. Progress in between is
    // shown by ProgressBar1[0] and by the progress window's bar.
    ProgressBar1[1]->setMaximum(2);
    ProgressBar1[1]->setValue(0);
    ProgressBar1[0]->setValue(0);
    // The purge runs beside the window on its own connection; the window
    // and the progress window go on answering meanwhile.
    DataPurge::Job job(cutoff, kinds);
    // The step hook has to be in place before Start(), or the first steps could pass without it.
    if (m_onStep)
        job.OnStep(m_onStep);
    auto show = [this](const DataPurge::Progress& p) {
        // A total of 0 is not passed on, because a QProgressBar whose minimum and maximum are both
        // 0 turns into a busy indicator. The labels are updated in any case, with "-" for an empty
        // step or table.
        if (p.total > 0) {
            for (QProgressBar* bar : {ProgressBar1[0], barRun}) {
                bar->setMaximum(p.total);
                bar->setValue(p.done);
            }
        }
        lblStep->setText(QStringLiteral("단계: ") + (p.step.isEmpty() ? QStringLiteral("-") : p.step));
        lblTable->setText(QStringLiteral("테이블: ") + (p.table.isEmpty() ? QStringLiteral("-") : p.table));
        lblRows->setText(QStringLiteral("처리한 행: ") + QLocale(QLocale::Korean).toString(p.rows));
    };
    QEventLoop loop;
    connect(&job, &DataPurge::Job::progress, this, show);
    connect(&job, &DataPurge::Job::finished, &loop, &QEventLoop::quit);
    // Only asks the job to stop; the wait goes on until the job reports its end. The button is
    // disabled so that the request is seen to be taken.
    auto cancel = [&job, this] {
        job.Cancel();
        btnCancel->setEnabled(false);
        lblStep->setText(QStringLiteral("단계: 취소하는 중"));
    };
    // Both connections are kept so that they can be cut later. Closing the progress window counts
    // as cancelling, since the job would otherwise run on unseen.
    const auto cancelled = connect(btnCancel, &QPushButton::clicked, this, cancel);
    const auto closed = connect(dlgProgress, &QDialog::rejected, this, cancel);
    // When the start fails, the whole waiting part is skipped and the result below is handled like
    // that of any other run.
    if (job.Start()) {
        show(DataPurge::Progress());
        // An earlier cancelled run left this button disabled.
        btnCancel->setEnabled(true);
        // The local loop goes on handling clicks, so without this a second purge could start, or
        // the form could be closed, while this method is still waiting.
        for (QPushButton* b : {btnDelete, btnDelQry, btnClose})
            b->setEnabled(false);
        dlgProgress->open();
        // A job that has already ended has sent its finished signal, and quit() does nothing to a
        // loop not yet running. Without this test exec() would then wait for good.
        if (!job.Done())
            loop.exec();
        // hide() does not emit rejected, so putting the window away is not taken for a cancel.
        dlgProgress->hide();
        for (QPushButton* b : {btnDelete, btnDelQry, btnClose})
            b->setEnabled(true);
    }
    // The cancel handler holds a reference to the local job, while the button and the dialog live
    // on with the form. Left connected, a click in a later run would reach a job that no longer
    // exists.
    disconnect(cancelled);
    disconnect(closed);
    ProgressBar1[1]->setValue(2);
    // Done before any message box opens, so that the boxes show the normal cursor.
    QApplication::restoreOverrideCursor();
    const DataPurge::Outcome o = job.Result();
    // Replaced by each run that gets this far, also with an empty name when the run made no
    // archive.
    m_archive = o.archive;
    if (!o.archive.isEmpty())
        AddLog(QStringLiteral("[백업]: ") + QFileInfo(o.archive).fileName());
    // The job's lines are written for failed and cancelled runs too, with the error as the last
    // line after them.
    for (const QString& line : o.log)
        AddLog(line);
    if (!o.ok) {
        AddLog(o.error);
        // A cancel was the user's own choice, so it gets a plain notice instead of a failure
        // warning.
        if (o.cancelled)
            modMsgBox::MsgInfo(o.error);
        else
            modMsgBox::MsgWarn(o.error, QStringLiteral("전표삭제 실패"));
        return;
    }
    modMsgBox::MsgInfo(QStringLiteral("삭제가 완료되었습니다."));
}

void FrmTool_ClearPart::btnDelQry_Click()
{
    // Without the right to see the purged data the form stays open as it is.
    if (!modMain_SQL::PassAuthority(QStringLiteral("FRMRPT_LEDGERDEL"), QStringLiteral("정리된(삭제)자료조회")))
        return;
    // The form is hidden before the report form comes to the front, and unloading is the last
    // step, so nothing here touches the form after that.
    Hide();
    modFrmCtrl::FormFocus(QStringLiteral("FrmRPT_ledgerDel"));
    Unload();
}
