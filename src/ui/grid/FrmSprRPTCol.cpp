/*
 * Lets the user tick which visible columns of a grid appear in its report and keeps the choice as
 * 1 or 0 per column in the window's layout file. SetParam must run first: it ties the dialog to a
 * window and a grid and fills the list from both. Edits set m_changed, saving clears it, and
 * Form_Unload asks before dropping edits that are still unsaved. m_filling keeps changes made by
 * code from counting as edits one by one.
 */
#include "ui/grid/FrmSprRPTCol.h"
#include "core/util/AppEnv.h"
#include "core/util/modINI.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FrmSprRPTCol::FrmSprRPTCol() : TaskForm(QStringLiteral("FrmSprRPTCol"), Kind::Dialog)
{
    SetCaption(QStringLiteral("보고서용 컬럼설정"));
    auto* lay = new QVBoxLayout(this);
    List1 = new QListWidget(this);
    chkAll = new QCheckBox(QStringLiteral("전체(&A)"), this);
    cmdSave = new QPushButton(QStringLiteral("저장(&S)"), this);
    cmdClose = new QPushButton(QStringLiteral("닫기(&C)"), this);
    Label1 = new QLabel(QStringLiteral("- 체크한 컬럼만 보고서에 나타납니다."), this);
    lay->addWidget(Label1);
    lay->addWidget(List1, 1);
    auto* bl = new QHBoxLayout;
    bl->addWidget(chkAll);
    bl->addStretch();
    bl->addWidget(cmdSave);
    bl->addWidget(cmdClose);
    lay->addLayout(bl);
    connect(chkAll, &QCheckBox::clicked, this, [this] { chkAll_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // itemChanged fires for changes made by code as well as by the user, so code that alters items
    // sets m_filling first.
    connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) { List1_ItemCheck(List1->row(it)); });
}

void FrmSprRPTCol::Form_Load() { m_changed = false; }

// Named after the grid, so several grids of one window can share a file. Empty once the grid is
// gone, as m_sp is a QPointer.
QString FrmSprRPTCol::section() const { return m_sp ? m_sp->Name() + QStringLiteral("_RPTCOL") : QString(); }

// Both pointers must be valid here, as they are used without a test.
void FrmSprRPTCol::SetParam(QWidget* frm, fpSpread* sp)
{
    m_frm = frm;
    m_sp = sp;
    m_filling = true;
    List1->clear();
    // Row 0 holds the column headers, whose text becomes the item captions.
    sp->SetRow(0);
    for (int c = 1; c <= sp->MaxCols(); ++c) {
        sp->SetCol(c);
        if (sp->ColHidden()) continue;
        auto* it = new QListWidgetItem(sp->Text(), List1);
        // Hidden columns are skipped, so list position and column number can differ. If column 2
        // is hidden, column 3 sits at index 1 but still carries 3, the key used for loading and
        // saving.
        it->setData(Qt::UserRole, c);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    const QString path = modFormIni::FormIniPath(frm->objectName());
    const bool exists = QFileInfo::exists(path);
    for (int i = 0; i < List1->count(); ++i) {
        QListWidgetItem* it = List1->item(i);
        // A column counts as ticked unless the file says otherwise: no file, or no entry for it,
        // gives 1.
        bool on = true;
        if (exists)
            on = modINI::GetIniString(path, section(), QString::number(it->data(Qt::UserRole).toInt()),
                                      QStringLiteral("1")).left(1) == QLatin1String("1");
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    m_changed = false;
}

void FrmSprRPTCol::List1_ItemCheck(int)
{
    if (m_filling) return;
    m_changed = true;
}

void FrmSprRPTCol::chkAll_Click()
{
    m_filling = true;
    const Qt::CheckState st = chkAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < List1->count(); ++i) List1->item(i)->setCheckState(st);
    m_filling = false;
    // Set by hand because m_filling silenced the items; the dialog then counts as changed even if
    // no tick moved.
    m_changed = true;
}

void FrmSprRPTCol::cmdSave_Click()
{
    if (!m_frm || !m_sp) return;
    QDir().mkpath(AppEnv::AppFile(QStringLiteral("FormIni")));
    const QString path = modFormIni::FormIniPath(m_frm->objectName());
    for (int i = 0; i < List1->count(); ++i) {
        QListWidgetItem* it = List1->item(i);
        // Only listed columns are written; entries of hidden columns stay as they were.
        modINI::WriteIniString(path, section(), QString::number(it->data(Qt::UserRole).toInt()),
                               it->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
    }
    modMsgBox::MsgInfo(QStringLiteral("저장을 완료하였습니다."));
    // Cleared before Unload, or Form_Unload would ask about edits just saved.
    m_changed = false;
    Unload();
}

void FrmSprRPTCol::cmdClose_Click() { Unload(); }

void FrmSprRPTCol::Form_Unload(int* cancel)
{
    if (m_changed) {
        const int a = modMsgBox::ShowBox(QStringLiteral("수정된 내용이 저장되지 않았습니다. 그래도, 닫으시겠습니까?"), QString(),
                                         modMsgBox::StyleYesNo | modMsgBox::StyleQuestion | modMsgBox::StyleDefaultButton2);
        // Anything but Yes keeps the dialog open, and the return leaves both pointers set so that
        // saving still works.
        if (a != modMsgBox::AnsYes) {
            *cancel = 1;
            return;
        }
    }
    m_frm = nullptr;
    m_sp = nullptr;
}
