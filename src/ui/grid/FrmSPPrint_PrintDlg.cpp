/*
 * Lets the user choose which part of a grid to print and with which options, then hands both to
 * SpreadPrint. Loading copies the current options into the check boxes; from then on each toggle
 * is saved and applied to g_oPrnSpread at once, while the range is read only when printing starts.
 * PrintSpread leaves its outcome in FrmSPPrint_Preview::m_bPrintedOK, and Command2_Click decides
 * from that flag whether this dialog and the preview close or stay open.
 */
#include "ui/grid/FrmSPPrint_PrintDlg.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/FrmSPPrint_PageSetup.h"
#include "ui/grid/FrmSPPrint_Preview.h"
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpreadPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace modSpreadPrint;

FrmSPPrint_PrintDlg::FrmSPPrint_PrintDlg() : TaskForm(QStringLiteral("FrmSPPrint_PrintDlg"), Kind::Dialog)
{
    SetCaption(QStringLiteral("Print"));
    auto* lay = new QVBoxLayout(this);
    auto* range = new QGroupBox(QStringLiteral("인쇄 범위"), this);
    auto* rl = new QGridLayout(range);
    const char* ranges[] = {"전체", "선택된 셀들", "현재 페이지", "Pages"};
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(ranges[i]), range);
        rl->addWidget(Option1[i], i, 0);
        // The buttons report through clicked, which setChecked does not raise; code that selects a
        // range must call Option1_Click itself.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    auto* pages = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(QStringLiteral("1"), range);
        connect(Text1[i], &QLineEdit::textEdited, this, [this, i] { Text1_KeyUp(i); });
    }
    pages->addWidget(Text1[0]);
    pages->addWidget(new QLabel(QStringLiteral("to"), range));
    pages->addWidget(Text1[1]);
    rl->addLayout(pages, 3, 1);
    lay->addWidget(range);

    auto* opts = new QGroupBox(QStringLiteral("인쇄 옵션"), this);
    auto* ol = new QGridLayout(opts);
    for (int n = 0; n < 9; ++n) {
        Check1[n] = new QCheckBox(OptionCaption(n), opts);
        // Fills three rows of three: option 5 lands in row 1, column 2.
        ol->addWidget(Check1[n], n / 3, n % 3);
        // Unlike clicked, toggled also fires when code changes the box, hence the m_loading guard
        // in Check1_Click.
        connect(Check1[n], &QCheckBox::toggled, this, [this, n] { Check1_Click(n); });
    }
    lay->addWidget(opts);

    auto* buttons = new QHBoxLayout;
    Command4 = new QPushButton(QStringLiteral("프린터 설정"), this);
    Command1 = new QPushButton(QStringLiteral("세부설정"), this);
    Command2 = new QPushButton(QStringLiteral("인쇄"), this);
    Command3 = new QPushButton(QStringLiteral("닫기"), this);
    for (QPushButton* b : {Command4, Command1, Command2, Command3}) buttons->addWidget(b);
    lay->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void FrmSPPrint_PrintDlg::Form_Load()
{
    // Held until every box has its start value; otherwise loading would write the options straight
    // back to the settings and the grid.
    m_loading = true;
    Option1[0]->setChecked(true);
    // Disables the two page fields, since the first range is not the page range.
    Option1_Click(0);
    for (int n = 0; n < 9; ++n) Check1[n]->setChecked(GetOption(n));
    if (g_iPrnScaling == 0) {
        // Cleared while m_loading is still set, so the stored choice for this option is not
        // overwritten.
        Check1[OptFitPage]->setChecked(false);
        Check1[OptFitPage]->setEnabled(false);
    }
    m_loading = false;
}

void FrmSPPrint_PrintDlg::Check1_Click(int n)
{
    if (m_loading) return;
    const bool on = Check1[n]->isChecked();
    // Each option has its own key: switching on box 4 stores "1" under CheckBox_4.
    SavePrnSetting(QStringLiteral("CheckBox_") + QString::number(n), on ? QStringLiteral("1") : QStringLiteral("0"));
    ApplyOption(g_oPrnSpread, n, on);
}

void FrmSPPrint_PrintDlg::Option1_Click(int index)
{
    const bool pages = index == 3;
    Text1[0]->setEnabled(pages);
    Text1[1]->setEnabled(pages);
    // The focus moves to the first page field only on a user's choice, not during loading.
    if (pages && !m_loading) Text1[0]->setFocus();
}

void FrmSPPrint_PrintDlg::Text1_KeyUp(int index)
{
    bool ok = false;
    Text1[index]->text().trimmed().toInt(&ok);
    // An emptied or non-numeric field turns into 1 at once. setText does not raise textEdited, so
    // the handler is not entered again.
    if (!ok) Text1[index]->setText(QStringLiteral("1"));
}

void FrmSPPrint_PrintDlg::PrintSpread()
{
    fpSpread* sp = g_oPrnSpread;
    if (!sp) return;
    // A reference, not a copy: the range written below stays in the grid's print properties, and
    // it must be complete before PrintSheet is called.
    SpreadPrintProps& pr = SpreadPrint::Props(sp);
    if (Option1[1]->isChecked()) {
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        if (!SpreadPrint::SelectedBlock(sp, &c1, &r1, &c2, &r2)) {
            // No block selected: the active cell is the range.
            c1 = c2 = sp->ActiveCol();
            r1 = r2 = sp->ActiveRow();
        }
        // With no selection and the active cell at column 3, row 5, the block runs from 3,5 to
        // 3,5, a single cell.
        pr.BlockCol = c1; pr.BlockRow = r1; pr.BlockCol2 = c2; pr.BlockRow2 = r2;
        pr.PrintType = 1;
    } else if (Option1[2]->isChecked()) {
        // The page number comes from the open preview; without one, PrintCurrentPage keeps its
        // earlier value.
        if (auto* pv = dynamic_cast<FrmSPPrint_Preview*>(FormRegistry::Find(QStringLiteral("FrmSPPrint_Preview"))))
            pr.PrintCurrentPage = pv->Preview()->PageCurrent();
        pr.PrintType = 2;
    } else if (Option1[3]->isChecked()) {
        pr.PrintPageStart = short(Text1[0]->text().toInt());
        pr.PrintPageEnd = short(Text1[1]->text().toInt());
        pr.PrintType = 3;
    } else {
        pr.PrintType = 0;
    }
    // Override cursors stack, so this call needs exactly one matching restore after printing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = SpreadPrint::PrintSheet(sp);
    QApplication::restoreOverrideCursor();
    // A print that could not be made is no print.
    FrmSPPrint_Preview::m_bPrintedOK = ok;
}

void FrmSPPrint_PrintDlg::Command2_Click()
{
    PrintSpread();
    if (!FrmSPPrint_Preview::m_bPrintedOK) {
        modMsgBox::MsgWarn(QStringLiteral("인쇄하지 못했습니다. 프린터 설정을 확인하세요."));
        // The dialog stays open with its choices, so the user can change the printer and try
        // again.
        return;
    }
    Hide();
    if (TaskForm* pv = FormRegistry::Find(QStringLiteral("FrmSPPrint_Preview"))) pv->Unload();
    Unload();
}

void FrmSPPrint_PrintDlg::Command3_Click() { Unload(); }

void FrmSPPrint_PrintDlg::Command1_Click()
{
    auto* d = new FrmSPPrint_PageSetup;
    d->ShowModal(this);
    if (d->IsLoaded()) d->Unload();
}

void FrmSPPrint_PrintDlg::Command4_Click()
{
    // QPrintDialog writes accepted choices into the QPrinter it was given; nothing is printed from
    // here.
    QPrintDialog dlg(SpreadPrint::Printer(), this);
    dlg.setWindowTitle(QStringLiteral("프린터 설정"));
    dlg.exec();
}
