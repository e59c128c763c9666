/*
 * Supplies the button row shared by the margin windows and leaves their boxes and storing to the
 * derived class. A derived window calls AddButtons while building its controls; the clicks then
 * reach its own OK through the virtual call, and its ChoosePrinter if it overrides that.
 */
#include "print/MarginDialog.h"

#include "print/FrmPrn_selPRT.h"
#include "print/PrnSettings.h"
#include "ui/grid/Twips.h"
#include "ui/grid/modMainLook.h"

#include <QPointer>
#include <QPushButton>

MarginDialog::MarginDialog(const QString& name, QWidget* parent) : TaskForm(name, Kind::Dialog, parent) {}

// The widths are fixed at 1600, 1260 and 1260 twips, so the left positions must leave that much
// room.
void MarginDialog::AddButtons(double setupLeft, double okLeft, double cancelLeft, double top)
{
    m_setup = new QPushButton(QStringLiteral("프린터선택(&P)"), this);
    m_ok = new QPushButton(QStringLiteral("확인 &O"), this);
    m_cancel = new QPushButton(QStringLiteral("취소 &C"), this);
    m_setup->setObjectName(QStringLiteral("btnPrnterSetup"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_setup->setGeometry(Twips::ToPixels(setupLeft, top, 1600, 420));
    m_ok->setGeometry(Twips::ToPixels(okLeft, top, 1260, 420));
    m_cancel->setGeometry(Twips::ToPixels(cancelLeft, top, 1260, 420));
    connect(m_ok, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { OK(); }));
    connect(m_cancel, &QPushButton::clicked, this, Slot("btnCancel_Click", [this] { Unload(); }));
    connect(m_setup, &QPushButton::clicked, this, Slot("btnPrnterSetup_Click", [this] { ChoosePrinter(); }));
}

void MarginDialog::Form_Load()
{
    modMain::InitFormLook(this, true);
}

void MarginDialog::ChoosePrinter()
{
    // The chooser can unload itself from its own buttons, so the pointer is checked again after
    // the modal call. Load comes before InitForm, which searches the filled list.
    QPointer<FrmPrn_selPRT> f = new FrmPrn_selPRT;
    f->Load();
    f->InitForm(PrnSettings::A4);
    f->ShowModal(this);
    if (f)
        f->Unload();
}
