/*
 * Lists the installed printers and stores the picked one in PrnSettings under the document kind
 * that InitForm set. Form_Load has to fill the list before InitForm runs, because InitForm looks
 * for the stored printer among the rows already there. The select button, a double click and Enter
 * meet in Choose, and the default button goes to ChooseDefault; both store under m_kind and
 * unload, while the close button unloads without storing.
 */
#include "print/FrmPrn_selPRT.h"

#include "print/PrnPrinters.h"
#include "print/PrnSettings.h"
#include "ui/grid/Twips.h"
#include "ui/grid/modMainLook.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace {
const QString kCaption = QStringLiteral("프린터 드라이버 선택");
void place(QWidget* w, double l, double t, double wd, double h) { w->setGeometry(Twips::ToPixels(l, t, wd, h)); }
}

FrmPrn_selPRT::FrmPrn_selPRT(QWidget* parent)
    : TaskForm(QStringLiteral("FrmPrn_selPRT"), Kind::Dialog, parent), m_list(new QListWidget(this)),
      m_select(new QPushButton(QStringLiteral("선택 &O"), this)),
      m_default(new QPushButton(QStringLiteral("기본프린터 선택"), this)),
      m_close(new QPushButton(QStringLiteral("닫기 &C"), this))
{
    SetCaption(kCaption);
    m_list->setObjectName(QStringLiteral("List1"));
    m_select->setObjectName(QStringLiteral("btnSelect"));
    m_default->setObjectName(QStringLiteral("btnDefault"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    // In twips the list and the close button share the right edge 5520 (120 + 5400 and 4260 +
    // 1260), so a change to one needs the other adjusted.
    place(m_list, 120, 120, 5400, 2800);
    place(m_default, 120, 3060, 1700, 420);
    place(m_select, 2880, 3060, 1260, 420);
    place(m_close, 4260, 3060, 1260, 420);
    SetWidth(5760);
    SetHeight(4000);
    // Brings the list's key presses to eventFilter, where Enter becomes Choose.
    m_list->installEventFilter(this);
    connect(m_select, &QPushButton::clicked, this, Slot("btnSelect_Click", [this] { Choose(); }));
    connect(m_default, &QPushButton::clicked, this, Slot("btnDefault_Click", [this] { ChooseDefault(); }));
    connect(m_close, &QPushButton::clicked, this, Slot("btnClose_Click", [this] { Unload(); }));
    connect(m_list, &QListWidget::itemDoubleClicked, this, Slot("List1_DblClick", [this] { Choose(); }));
}

void FrmPrn_selPRT::Form_Load()
{
    modMain::InitFormLook(this, true);
    Guarded("Form_Load", [&] {
        m_list->clear();
        const QString current = PrnPrinters::Current();
        for (const QString& name : PrnPrinters::Installed()) {
            m_list->addItem(name);
            // The first row with the current printer's name wins; without a match no row is
            // selected here.
            if (name == current && m_list->currentRow() < 0)
                m_list->setCurrentRow(m_list->count() - 1);
        }
    });
}

void FrmPrn_selPRT::InitForm(short PrnKind, const QString& sECTName)
{
    m_kind = PrnSettings::KindName(PrnKind, sECTName);
    SetCaption(m_kind + QStringLiteral(" ") + kCaption);
    const QString stored = PrnSettings::Printer(m_kind);
    // Nothing stored means the system's current printer, whose row Form_Load has already looked
    // for. A stored name missing from the list leaves that selection as well.
    if (stored.isEmpty())
        return;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->text() == stored) {
            m_list->setCurrentRow(i);
            return;
        }
    }
}

void FrmPrn_selPRT::Choose()
{
    // With no row selected the stored printer stays unchanged, and the window closes all the same.
    if (QListWidgetItem* it = m_list->currentItem())
        PrnSettings::SetPrinter(m_kind, it->text());
    Unload();
}

void FrmPrn_selPRT::ChooseDefault()
{
    PrnSettings::SetPrinter(m_kind, QString());
    Unload();
}

bool FrmPrn_selPRT::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_list && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Guarded("List1_KeyPress", [&] { Choose(); });
            // True stops the key here, so the list does not handle Enter a second time.
            return true;
        }
    }
    return TaskForm::eventFilter(o, e);
}
