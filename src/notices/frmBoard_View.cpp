/*
 * Shows a notice text read-only and prints it on the printer chosen for notices. The window loads
 * no text itself; a caller fills it through txtBigo(). Printing, from the button or F7, and the
 * printer choice share one printer kind.
 */
#include "notices/frmBoard_View.h"
#include "print/FrmPrn_selPRT.h"
#include "print/PrnSettings.h"
#include "print/modVBPrint.h"
#include "ui/grid/BarWidgets.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modMainLook.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// Used both to look the printer up and to open its selection, so a printer chosen there is the one
// btnPrint_Click asks for.
const QString kPrinterKind = QStringLiteral("공지사항");
}

frmBoard_View::frmBoard_View(QWidget* parent) : TaskForm(QStringLiteral("frmBoard_View"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("공지사항"));
    auto* root = new QVBoxLayout(this);
    m_txtBigo = new QPlainTextEdit(this);
    m_txtBigo->setObjectName(QStringLiteral("txtBigo"));
    m_txtBigo->setReadOnly(true);
    m_txtBigo->setMinimumSize(m_txtBigo->fontMetrics().averageCharWidth() * 80,
                              m_txtBigo->fontMetrics().lineSpacing() * 20);
    root->addWidget(m_txtBigo, 1);
    auto* bar = new QHBoxLayout;
    m_btnPrnterSetup = BarButton(this, bar, QStringLiteral("프린터선택(&P)"), "btnPrnterSetup");
    bar->addStretch();
    m_btnPrint = BarButton(this, bar, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnClose = BarButton(this, bar, QStringLiteral("닫기 &C"), "btnClose");
    root->addLayout(bar);
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnPrnterSetup, &QPushButton::clicked, this,
            Slot("btnPrnterSetup_Click", [this] { btnPrnterSetup_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmBoard_View::Form_Load() { modMain::InitFormLook(this, true); }

void frmBoard_View::Form_KeyDown(int* key, int shift)
{
    // F1 plus 6 is F7, as the button says. The key is set to zero before printing so that it is
    // not handled a second time.
    if (*key == VbKeys::F1 + 6 && shift == 0) {
        *key = 0;
        btnPrint_Click();
    }
}

bool frmBoard_View::btnPrint_Click()
{
    // The printer is set up first, the text follows, and PrnEndDoc closes the job and gives the
    // result. toPlainText parts lines with a bare line feed, hence the change to CR LF.
    modVBPrint::PrnInit(nullptr, PrnSettings::Printer(kPrinterKind), 0, 0, 1, 5);
    // Each line break ends a printed line.
    modVBPrint::PrintTextLines(m_txtBigo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")), 3, 5);
    return modVBPrint::PrnEndDoc();
}

void frmBoard_View::btnPrnterSetup_Click()
{
    // The QPointer turns null if the dialog is deleted while it is open, which is why it is tested
    // again before Unload.
    QPointer<FrmPrn_selPRT> f = new FrmPrn_selPRT;
    f->Load();
    f->InitForm(10, kPrinterKind);
    f->ShowModal(this);
    if (f && f->IsLoaded())
        f->Unload();
}
