/*
 * Lets the user close the books up to a typed month or release them again, with modLockMon doing
 * the work. Form_Load puts the first open month in m_sFirstOpen, which the check and the closing
 * job later take together with the month from typedMonth(). A closing runs as a job while a local
 * event loop holds btnLock_Click, and StoreClosed records the month only after the job reports
 * Done. The month box and the up-down control follow each other, with m_syncing breaking the
 * circle.
 */
#include "tools/FrmTool_LockMon.h"
#include "core/db/ReleaseChanges.h"
#include "maint/JobProgress.h"
#include "core/db/CommonOptions.h"
#include "core/util/Clock.h"
#include "core/db/modLockMon.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCText.h"
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

FrmTool_LockMon::FrmTool_LockMon(QWidget* parent) : TaskForm(QStringLiteral("FrmTool_LockMon"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("월 마감"));
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    lblTitle = new QLabel(QStringLiteral("마감년월"), this);
    lblTitle->setFrameShape(QFrame::Panel);
    lblTitle->setFrameShadow(QFrame::Sunken);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setMinimumWidth(80);
    htYear = new HCText(this);
    htYear->setObjectName(QStringLiteral("htYear"));
    htYear->SetAcceptType(1);
    htYear->SetShowSeparate(false);
    htYear->SetMaxLength(4);
    htYear->setFixedWidth(60);
    htMon = new HCText(this);
    htMon->setObjectName(QStringLiteral("htMon"));
    htMon->SetAcceptType(1);
    htMon->SetShowSeparate(false);
    htMon->SetMaxLength(2);
    htMon->setFixedWidth(36);
    udLimit = new QSpinBox(this);
    udLimit->setObjectName(QStringLiteral("udLimit"));
    udLimit->setRange(1, 12);
    udLimit->setSingleStep(1);
    udLimit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    udLimit->setFixedWidth(18);
    row->addWidget(lblTitle);
    row->addWidget(htYear);
    row->addWidget(new QLabel(QStringLiteral("년"), this));
    row->addWidget(htMon);
    row->addWidget(udLimit);
    row->addWidget(new QLabel(QStringLiteral("월"), this));
    row->addStretch();
    root->addLayout(row);
    // The notes are plain char literals read with fromUtf8, so the compiler must keep them as
    // UTF-8.
    for (const char* note : {"- 마감된 월의 전표는 해제하기 전까지는 변경이 불가능합니다.",
                             "- 최종적으로 마감할 년월을 입력하면 그 전달도 자동으로 마감처리됩니다.",
                             "- 마감을 하지 않아도 문제가 발생하지는 않습니다. 단, 마감을 하면 처리속도가 빨라집니다."}) {
        auto* l = new QLabel(QString::fromUtf8(note), this);
        l->setWordWrap(true);
        root->addWidget(l);
    }
    auto* buttons = new QHBoxLayout;
    btnLock = new QPushButton(QStringLiteral("마감시작"), this);
    btnUnLock = new QPushButton(QStringLiteral("마감해제"), this);
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnLock->setObjectName(QStringLiteral("btnLock"));
    btnUnLock->setObjectName(QStringLiteral("btnUnLock"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addStretch();
    buttons->addWidget(btnLock);
    buttons->addWidget(btnUnLock);
    buttons->addWidget(btnClose);
    root->addLayout(buttons);
    // Only this helper is local; the widgets it made are kept through the member pointers and
    // serve every closing of this window.
    const JobProgress p(this, QStringLiteral("월마감 처리중"), QStringLiteral("월마감을 하고 있습니다. 잠시 기다려 주십시오."),
                        {"lblStep"}, true);
    dlgProgress = p.dialog;
    lblStep = p.labels[0];
    barRun = p.bar;
    btnCancel = p.cancel;

    connect(btnLock, &QPushButton::clicked, this, [this] { btnLock_Click(); });
    connect(btnUnLock, &QPushButton::clicked, this, [this] { btnUnLock_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    connect(htMon, &HCText::Change, this, [this] { htMon_Change(); });
    // valueChanged also fires when htMon_Change moves the control. Without the flag, typing "1" on
    // the way to "12" would come back as "01" in the middle of the typing.
    connect(udLimit, &QSpinBox::valueChanged, this, [this] {
        if (!m_syncing)
            udLimit_Change();
    });
    // The focus sits in the inner line edit, not in HCText itself, so the filter has to watch that
    // one.
    htMon->txtBox()->installEventFilter(this);
}

// Only looks on: the event still goes to the base class, so the box gets its own FocusOut as well.
bool FrmTool_LockMon::eventFilter(QObject* o, QEvent* e)
{
    if (htMon && o == htMon->txtBox() && e->type() == QEvent::FocusOut)
        htMon_Validate();
    return TaskForm::eventFilter(o, e);
}

// Callers take an empty result as a date that cannot be used.
QString FrmTool_LockMon::typedMonth() const { return modLockMon::TypedMonth(htYear->Text(), htMon->Text()); }

// Three outcomes: empty means the read failed, "000000" means there is nothing to close, and
// anything else is proposed in the boxes, "2024-03" as "2024" and "03".
void FrmTool_LockMon::Form_Load()
{
    const QString closed = CommonOptions::Get(CommonOptions::CloseMonth);
    m_sFirstOpen = modLockMon::FirstOpenMonth(closed);
    // Unread (a table held, told by the read): nothing proposed to close.
    if (m_sFirstOpen.isEmpty()) {
        btnLock->setEnabled(false);
        btnUnLock->setEnabled(false);
        return;
    }
    if (m_sFirstOpen == QLatin1String("000000")) {
        const QDate today = Clock::Today();
        htYear->SetText(QString::number(today.year()));
        htMon->SetText(QString::number(today.month()));
        // Switched off after the boxes are filled, because htMon_Change sets btnUnLock anew from
        // the month it finds.
        btnLock->setEnabled(false);
        btnUnLock->setEnabled(false);
        modMsgBox::MsgInfo(QStringLiteral("입력된 자료가 하나도 없어, 마감 할 필요가 없습니다."));
        return;
    }
    htYear->SetText(m_sFirstOpen.left(4));
    htMon->SetText(m_sFirstOpen.right(2));
}

// Runs on half-typed input too, so release is offered only once the text makes a month and that
// month is closed.
void FrmTool_LockMon::htMon_Change()
{
    const QString t = typedMonth();
    btnUnLock->setEnabled(!t.isEmpty() && modLockMon::IsClosed(t));
    // Keep the up-down control on the typed month.
    const int m = htMon->Text().toInt();
    // An empty box reads as 0 and, like 13, leaves the control where it was. An equal value is
    // skipped as well.
    if (m >= 1 && m <= 12 && udLimit->value() != m) {
        m_syncing = true;
        udLimit->setValue(m);
        m_syncing = false;
    }
}

// Pads when the focus leaves rather than while typing: "3" becomes "03", while an empty or
// two-digit text stays.
void FrmTool_LockMon::htMon_Validate()
{
    const QString t = htMon->Text();
    if (t.size() == 1)
        htMon->SetText(t.rightJustified(2, QLatin1Char('0')));
}

// Should the new text come back through htMon_Change, it ends there: 3 gives "03", which reads as
// 3 again and equals the control's value.
void FrmTool_LockMon::udLimit_Change()
{
    htMon->SetText(QString::number(udLimit->value()).rightJustified(2, QLatin1Char('0')));
}

// Refuses what can be told beforehand, runs the job, then reports its result. Only a stored
// closing unloads the window; every other way out leaves it open for another try.
void FrmTool_LockMon::btnLock_Click()
{
    // A newer release changed the database last: its closing, not this one's.
    if (const QString newer = ReleaseChanges::NewerReleaseOfDatabase(QStringLiteral("월마감")); !newer.isEmpty()) {
        modMsgBox::MsgWarn(newer);
        return;
    }
    const QString t = typedMonth();
    if (t.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("날짜입력이 잘못 되었습니다."));
        htYear->txtBox()->setFocus();
        return;
    }
    switch (modLockMon::CheckLock(t, m_sFirstOpen)) {
    case modLockMon::LockResult::AlreadyClosed:
        modMsgBox::MsgInfo(QStringLiteral("이미 마감된 년월입니다.\r\n해제후 마감이 가능합니다."));
        return;
    case modLockMon::LockResult::CurrentMonth:
        modMsgBox::MsgInfo(QStringLiteral("당월은 마감처리를 할 수 없습니다.\r\n전월까지만 가능합니다."));
        return;
    default:
        break;
    }
    // The bases are built beside the window on a connection of their own;
    // the window and the progress window go on answering meanwhile.
    modLockMon::Job job(t, m_sFirstOpen);
    // A total of 0 leaves the bar alone, so no maximum of 0 is set, which Qt would draw as a busy
    // bar.
    auto show = [this](const modLockMon::Progress& p) {
        if (p.total > 0) {
            barRun->setMaximum(p.total);
            barRun->setValue(p.done);
        }
        // The disabled cancel button doubles as the mark that a cancel was asked for; progress
        // still arriving must not overwrite the cancelling text.
        if (btnCancel->isEnabled())
            lblStep->setText(p.month.isEmpty() ? QStringLiteral("마감 준비 중")
                                               : p.month + (p.stock ? QStringLiteral("월 재고 마감 중")
                                                                    : QStringLiteral("월 거래처 잔액 마감 중")));
    };
    // Connected before Start(), so that neither an early progress report nor an early finish goes
    // unheard.
    QEventLoop loop;
    connect(&job, &modLockMon::Job::progress, this, show);
    connect(&job, &modLockMon::Job::finished, &loop, &QEventLoop::quit);
    // Only asks the job to stop. The loop goes on until the job says it has finished, and Result()
    // then tells whether it was cancelled or still got done.
    auto cancel = [&job, this] {
        job.Cancel();
        btnCancel->setEnabled(false);
        lblStep->setText(QStringLiteral("취소하는 중"));
    };
    const auto cancelled = connect(btnCancel, &QPushButton::clicked, this, cancel);
    // Closing the progress window with Esc or its title bar counts as a cancel too.
    const auto closed = connect(dlgProgress, &QDialog::rejected, this, cancel);
    const bool started = job.Start();
    if (started) {
        // A cancel in an earlier closing left this button disabled. It must be enabled before
        // show(), which writes the label only then.
        btnCancel->setEnabled(true);
        barRun->setValue(0);
        show(modLockMon::Progress());
        // The loop below keeps delivering clicks: a second closing could start inside this one, or
        // the window unload while this method is still running.
        for (QPushButton* b : {btnLock, btnUnLock, btnClose})
            b->setEnabled(false);
        dlgProgress->open();
        // quit() does nothing to a loop that is not yet running, so after a job already done
        // exec() would wait for an end that has passed.
        if (!job.Done())
            loop.exec();
        // hide() does not send rejected, so the normal end is not taken for a cancel.
        dlgProgress->hide();
        btnLock->setEnabled(true);
        btnClose->setEnabled(true);
        // Sets btnUnLock by the state of the typed month instead of simply enabling it.
        htMon_Change();
    }
    // The cancel lambda refers to the local job, but its senders outlive this method. Left
    // connected, a later click would reach a destroyed job, and each closing would add another
    // connection.
    disconnect(cancelled);
    disconnect(closed);
    const QString why = job.Error().isEmpty() ? QString() : QStringLiteral("\r\n") + job.Error();
    if (!started) {
        modMsgBox::MsgInfo(job.Error());
        return;
    }
    // Done alone goes on to store the month; the other results give their message and return, so
    // the closing month is not written.
    switch (job.Result()) {
    case modLockMon::LockResult::Cancelled:
        modMsgBox::MsgInfo(QStringLiteral("월마감을 취소했습니다.\r\n마감년월과 월 기초는 바뀌지 않았습니다."));
        return;
    case modLockMon::LockResult::Done:
        break;
    case modLockMon::LockResult::Running:
        modMsgBox::MsgInfo(QStringLiteral("다른 작업장에서 월마감을 하고 있어 마감하지 못했습니다.\r\n"
                                          "마감년월과 월 기초는 바뀌지 않았습니다. 그 마감이 끝난 뒤 다시 확인하세요."));
        return;
    case modLockMon::LockResult::PurgeRunning:
        modMsgBox::MsgInfo(QStringLiteral("다른 작업장에서 자료정리(작업전표 정리)를 하고 있어 마감하지 못했습니다.\r\n"
                                          "마감년월과 월 기초는 바뀌지 않았습니다. 자료정리가 끝난 뒤 다시 마감하세요."));
        return;
    case modLockMon::LockResult::TableHeld:
        modMsgBox::MsgInfo(job.Error());
        return;
    case modLockMon::LockResult::Beside:
        modMsgBox::MsgInfo(QStringLiteral("다른 작업장에서 하고 있는 작업과 겹쳐 마감하지 못했습니다.\r\n"
                                          "마감년월과 월 기초는 바뀌지 않았습니다. 잠시 뒤 다시 마감하세요."));
        return;
    default:
        modMsgBox::MsgInfo(QStringLiteral("마감작업 도중 오류가 발생하여 마감하지 못했습니다.\r\n"
                                          "마감년월은 바뀌지 않았습니다.") + why);
        return;
    }
    if (!modLockMon::StoreClosed(t))
        return;  // the options store has reported it
    modMsgBox::MsgInfo(QStringLiteral("마감작업이 완료 되었습니다."));
    Unload();
}

// Releases the typed month and the closed ones after it, once the user has confirmed.
void FrmTool_LockMon::btnUnLock_Click()
{
    // A newer release changed the database last: its closing, not this one's.
    if (const QString newer = ReleaseChanges::NewerReleaseOfDatabase(QStringLiteral("월마감")); !newer.isEmpty()) {
        modMsgBox::MsgWarn(newer);
        return;
    }
    const QString u = typedMonth();
    if (u.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("날짜입력이 잘못되었습니다."));
        return;
    }
    if (modMsgBox::MsgYesNo(u + QStringLiteral("월이후의 모든 마감을 정말로 해제 하시겠습니까?"), {}, false)
        != modMsgBox::AnsYes)
        return;
    switch (modLockMon::UnlockMonths(u)) {
    case modLockMon::UnlockResult::NotClosed:
        modMsgBox::MsgInfo(QStringLiteral("해당월은 마감처리가 되어 있지 않습니다."));
        return;
    case modLockMon::UnlockResult::Done:
        // The released month is now the first open one. With closings up to 2024-05, releasing
        // 2024-03 makes the next closing from this window start its check at 2024-03 without a
        // reload.
        m_sFirstOpen = u;
        modMsgBox::MsgInfo(QStringLiteral("마감해제가 완료 되었습니다."));
        break;
    case modLockMon::UnlockResult::Failed:
        modMsgBox::MsgInfo(QStringLiteral("마감해제 도중 오류가 발생하여 해제하지 못했습니다."));
        break;
    case modLockMon::UnlockResult::StoreFailed:
        break;
    }
    // Reached after success and failure alike, but not for a month that was not closed. The button
    // comes back through htMon_Change, when the month text changes or a closing ends.
    btnUnLock->setEnabled(false);
}

void FrmTool_LockMon::btnClose_Click() { Unload(); }

namespace ToolsForms {
void Register()
{
    // The same name is given to TaskForm in the constructor; keep the two alike.
    FormRegistry::Register(QStringLiteral("FrmTool_LockMon"), [] { return new FrmTool_LockMon; });
}
}
