/*
 * Deletes all work data, and on request the customers and products too, after the administrator's
 * password and a confirmation. Form_Load sets up a new password gate and the explanation text.
 * btnDelete_Click runs the checks, hands the two choices to DataClear::Run and stays in that call
 * until it ends, while a callback moves the bar and lets the window repaint. The run's log then
 * replaces the explanation, whether the run succeeded or not.
 */
#include "maint/FrmTool_ClearAll.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "maint/DataClear.h"
#include "ui/controls/HCText.h"
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

FrmTool_ClearAll::FrmTool_ClearAll(QWidget* parent) : TaskForm(QStringLiteral("FrmTool_ClearAll"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("작업전표 삭제"));
    auto* root = new QVBoxLayout(this);
    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setReadOnly(true);
    txtLog->setMinimumSize(420, 300);
    root->addWidget(txtLog, 1);
    for (const char* note : {"- 거래처나 상품삭제와는 무관하게 모든전표가 삭제됩니다.", "- 삭제된 자료는 절대 복구할 수 없습니다."})
        root->addWidget(new QLabel(QString::fromUtf8(note), this));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("관리자 암호:"), this));
    htPwd = new HCText(this);
    htPwd->setObjectName(QStringLiteral("htPwd"));
    htPwd->SetPasswordChar(QStringLiteral("*"));
    row->addWidget(htPwd);
    // The order matters: btnDelete_Click reads box 0 as customers and box 1 as products, and the
    // object names chkDelItem0 and chkDelItem1 follow the same index.
    const char* items[] = {"거래처 삭제", "상품 삭제"};
    for (int i = 0; i < 2; ++i) {
        chkDelItem[i] = new QCheckBox(QString::fromUtf8(items[i]), this);
        chkDelItem[i]->setObjectName(QStringLiteral("chkDelItem%1").arg(i));
        row->addWidget(chkDelItem[i]);
    }
    row->addStretch();
    root->addLayout(row);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    root->addWidget(ProgressBar1);
    auto* buttons = new QHBoxLayout;
    btnDelete = new QPushButton(QStringLiteral("삭제시작"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addStretch();
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnClose);
    root->addLayout(buttons);
    connect(btnDelete, &QPushButton::clicked, this, Slot("btnDelete_Click", [this] { btnDelete_Click(); }));
    connect(btnClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmTool_ClearAll::Form_Load()
{
    // A new gate for each load, so that Failures() does not carry over attempts from an earlier
    // one.
    m_gate = AdminGate();
    // This list is only text for the user. What is really deleted is decided in DataClear::Run, so
    // a change there has to be repeated here by hand.
    const char* lines[] = {"",
                           "*작업전표 삭제란?",
                           "",
                           "입력된 매입, 매출전표등을 한꺼번에 모두 삭제하는 기능으로서",
                           "테스트로 입력한 모든 자료를 삭제하는 등의 용도로 사용됩니다.",
                           "",
                           "※상품, 거래처등의 기초자료는 선택한 경우만 삭제됩니다.",
                           "",
                           "삭제목록은 아래와 같습니다.",
                           " - 매입, 매출전표",
                           " - 입금, 출금전표",
                           " - 어음",
                           " - 경비입출  전표",
                           " - 기초미수금, 기초재고",
                           " - 견적서",
                           " - 주문서",
                           " - 재고조정(수정)",
                           " - 주문자 공지사항",
                           " - 매출전표 수정로그",
                           " - 거래명세표, 세금계산서 발행내역",
                           "",
                           " - 창고/사업장간 재고이동",
                           "",
                           " 이 기능은 관리자(ADMIN)만 처리가능합니다."};
    QStringList text;
    for (const char* l : lines)
        text << QStringLiteral("    ") + QString::fromUtf8(l);
    txtLog->setPlainText(text.join(QLatin1Char('\n')));
}

void FrmTool_ClearAll::btnDelete_Click()
{
    // The password comes before the question, and any answer other than yes ends the method with
    // nothing touched.
    if (!m_gate.Passes(this, htPwd, htPwd->Text()))
        return;
    if (modMsgBox::MsgYesNo(QStringLiteral("정말로 삭제할까요?"), modMain::AppTitle, false) != modMsgBox::AnsYes)
        return;
    // Both choices are read once before the run, so the whole run works with the same pair.
    const bool customers = chkDelItem[0]->isChecked(), products = chkDelItem[1]->isChecked();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setValue(0);
    const DataClear::Outcome o = DataClear::Run(customers, products, [this](int done, int total) {
        // The maximum has to be set first: QProgressBar ignores a value outside its range, so step
        // 120 of 250 would be lost while the maximum is still the default 100.
        ProgressBar1->setMaximum(total);
        ProgressBar1->setValue(done);
        // The bar is drawn between the long deletes; user input waits for the end.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Restored before the message boxes below, which would otherwise show the wait cursor. Each
    // setOverrideCursor needs exactly one restore, so no return may come between the two.
    QApplication::restoreOverrideCursor();
    // The log is shown before the outcome is tested, so after a failure the user can still read
    // how far the run came.
    txtLog->setPlainText(o.log.join(QLatin1Char('\n')));
    if (!o.ok) {
        modMsgBox::MsgWarn(QStringLiteral("[") + o.failedStep +
                               QStringLiteral("] 삭제중 오류가 발생하여 아무것도 삭제하지 않았습니다."),
                           QStringLiteral("삭제 실패"));
        return;
    }
    modMsgBox::MsgInfo(QStringLiteral("삭제가 완료되었습니다."));
}
