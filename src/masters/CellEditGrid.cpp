/*
 * Builds a search bar, grid and button bar, then drives the cycle of listing rows and storing
 * single cells. Form_Load restores settings, fills the search controls, shows the window and calls
 * the derived DispList, which can build its query with SearchCondition and load the result with
 * FillGrid. An edit passes through CellEdit::Left, which keeps the old text on entry and decides
 * on leaving whether SaveCell runs. SaveCell may call StoredAsShown inside its transaction;
 * m_stored and m_showStored carry that refusal back to spList_EditMode, which picks the text to
 * put in the cell.
 */
#include "masters/CellEditGrid.h"
#include "core/db/SqlResult.h"
#include "core/db/SqlTransaction.h"
#include "core/util/AppEnv.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/VbVal.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCLimit.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <cmath>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool CellEdit::Left(fpSpread* sp, int col, int row, int mode, bool changeMade, const QCheckBox* lock, QString& prev)
{
    // The old text is read on entry because by the time the edit ends the grid already holds the
    // new one.
    if (mode == 1) {
        prev = sp->GetText(col, row);
        return false;
    }
    if (!changeMade)
        return false;
    // With the box unticked the test stops at its first half and the change goes through without a
    // question.
    return !lock->isChecked() || modSpread60::ReallyEdit(sp, prev, col, row, true, QString());
}

CellEditGrid::CellEditGrid(const QString& formName, const QString& caption, Setup setup, QWidget* parent)
    : TaskForm(formName, Kind::Task, parent), m_setup(std::move(setup))
{
    SetCaption(caption);
    auto* root = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    m_filterBar = new QHBoxLayout(top);
    m_filterBar->setContentsMargins(0, 0, 0, 0);
    m_filterBar->addWidget(new QLabel(QStringLiteral("검색(F3):"), this));
    m_htName = new QLineEdit(this);
    m_htName->setObjectName(QStringLiteral("htName"));
    m_htName->setToolTip(QStringLiteral("검색어(F3)"));
    m_htName->setMinimumWidth(m_htName->fontMetrics().averageCharWidth() * 18);
    m_filterBar->addWidget(m_htName, 1);
    m_cmbFindKey = new HCCombo(this);
    m_cmbFindKey->setToolTip(QStringLiteral("검색구분(Shift+F3)"));
    m_filterBar->addWidget(m_cmbFindKey);
    m_cmbFindOP = new QComboBox(this);
    m_cmbFindOP->setToolTip(QStringLiteral("검색연산(Ctrl+F3)"));
    m_filterBar->addWidget(m_cmbFindOP);
    m_hclimit = new HCLimit(this);
    m_filterBar->addWidget(m_hclimit);
    m_btnQuery = CtlCommon::BarButton(this, m_filterBar, QStringLiteral("조회 F5"));
    root->addWidget(top);

    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    m_bottomBar = new QHBoxLayout(bottom);
    m_bottomBar->setContentsMargins(0, 0, 0, 0);
    m_chkEditLock = new QCheckBox(QStringLiteral("수정시 묻기"), this);
    m_chkEditLock->setObjectName(QStringLiteral("chkEditLock"));
    m_bottomBar->addWidget(m_chkEditLock);
    m_bottomBar->addStretch();
    m_bottomBar->addWidget(new QLabel(QStringLiteral("전체 자료수:"), this));
    m_lblRecCount = new QLabel(this);
    m_bottomBar->addWidget(m_lblRecCount);
    m_btnPrint = CtlCommon::BarButton(this, m_bottomBar, QStringLiteral("인쇄 F7"));
    m_btnExcel = CtlCommon::BarButton(this, m_bottomBar, QStringLiteral("엑셀 F8"));
    m_btnClose = CtlCommon::BarButton(this, m_bottomBar, QStringLiteral("닫기 &C"));
    root->addWidget(bottom);

    GridMenu::Setup menu;
    menu.print = m_btnPrint;
    menu.excel = m_btnExcel;
    menu.printDefaults = m_setup.print;
    menu.subTotals = true;
    menu.colWidths = m_setup.keepLayout;
    // Column widths follow keepLayout, the same switch that governs the window position in
    // Form_Load and Form_Unload.
    GridMenu::Wire(this, m_spList, menu);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { DispList(); }));
    connect(m_htName, &QLineEdit::returnPressed, this, Slot("htName_KeyPress", [this] { ListAndFocus(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // Guarded wraps the handler because spList_EditMode rethrows what SaveCell throws after
    // putting the old text back.
    connect(m_spList, &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        Guarded("spList_EditMode", [&] { spList_EditMode(c, r, mode, changed); });
    });
    connect(m_chkEditLock, &QCheckBox::clicked, this, Slot("chkEditLock_Click", [this](bool on) {
                // Clicks before Form_Load has finished are not written to the settings.
                if (m_ready)
                    VbSettings::SaveSetting(AppEnv::AppTitle(), m_setup.lockSection, m_setup.lockKey,
                                            on ? QStringLiteral("1") : QStringLiteral("0"));
            }));
}

void CellEditGrid::Form_Load()
{
    m_ready = false;
    const double w = m_setup.width;
    FormKit::CenterTopOrStay(this, w, 9075);
    modMain::InitFormLook(this, true);
    if (m_setup.keepLayout)
        modFormIni::LoadFormIni(this, false);
    // Taken after the saved layout is applied, so Form_Unload compares with the position the
    // window really opened at and writes only when it was moved or resized.
    m_geom[0] = Left();
    m_geom[1] = Top();
    m_geom[2] = Width();
    m_geom[3] = Height();
    m_cmbFindKey->Clear();
    // Items are added in the order of m_setup.keys, since SearchCondition uses the combo's list
    // index to look up the key there.
    for (const SearchKey& k : m_setup.keys)
        m_cmbFindKey->AddItem(k.caption, -1, k.columns);
    m_cmbFindKey->SetListIndex(m_setup.keyIndex);
    m_cmbFindKey->SetListSize(1900, 5000);
    modDBMS_comn::FillFindModeCombo(m_cmbFindOP, 0);
    m_hclimit->ReadProperties(0, Name());
    m_chkEditLock->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), m_setup.lockSection, m_setup.lockKey,
                                                     QStringLiteral("0")) == QLatin1String("1"));
    PrepareLoad();
    m_lblRecCount->setText(RecordCount());
    // The window is shown before the first listing because FillGrid gives its "no results" notice
    // only while the window is visible.
    Show();
    m_ready = true;
    DispList();
}

void CellEditGrid::Form_Unload(int*)
{
    if (m_setup.keepLayout &&
        (Left() != m_geom[0] || Top() != m_geom[1] || Width() != m_geom[2] || Height() != m_geom[3]))
        modFormIni::SaveFormIni(this);
}

void CellEditGrid::Form_Resize()
{
    if (WindowState() != StateNormal)
        return;
    // Each dimension is raised on its own: 4000 by 6000 becomes 4635 by 6000. At or above both
    // minimums nothing moves, so a resize caused by this Move ends here.
    if (Width() < 4635 || Height() < 5000)
        Move(Left(), Top(), std::max(Width(), 4635.0), std::max(Height(), 5000.0));
}

void CellEditGrid::Form_KeyDown(int* key, int shift)
{
    if (*key == VbKeys::F1 + 2) {
        *key = 0;
        // F3 is taken with Shift or Ctrl too, as shift selects which search control gets the
        // focus; F5 below is taken only without modifiers.
        FocusSearchPart(shift, m_htName, m_cmbFindKey, m_cmbFindOP);
    } else if (*key == VbKeys::F1 + 4 && shift == 0) {
        *key = 0;
        DispList();
    }
}

QString CellEditGrid::SearchCondition(MasterValues& values) const
{
    const QString word = m_htName->text();
    if (word.isEmpty())
        return {};
    const int k = m_cmbFindKey->ListIndex();
    // Without a selected key the word is ignored and values stays untouched, the same result as
    // for an empty word.
    if (k < 0 || k >= m_setup.keys.size())
        return {};
    return MasterData::FindCond(m_setup.keys[k].columns, word, m_cmbFindOP->currentText(), values);
}

void CellEditGrid::ListAndFocus()
{
    DispList();
    if (m_spList->MaxRows() > 0)
        m_spList->setFocus();
}

void CellEditGrid::FillGrid(const MasterRows& rows, const QStringList& fields, int col, int rememberedRow)
{
    // Grid rows and columns count from 1, the query rows and fields from 0, hence the + 1 on both
    // below.
    m_spList->SetMaxRows(rows.Count());
    for (int r = 0; r < rows.Count(); ++r)
        for (int c = 0; c < fields.size(); ++c)
            m_spList->SetText(c + 1, r + 1, rows.Value(r, fields[c]));
    // With 5 rows a remembered row 3 stays active, while 7 or 0 falls back to row 1.
    if (rows.Count() > 0)
        m_spList->SetActiveCell(col, rememberedRow >= 1 && rememberedRow <= rows.Count() ? rememberedRow : 1);
    else if (isVisible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
}

void CellEditGrid::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    if (!CellEdit::Left(m_spList, col, row, mode, changeMade, m_chkEditLock, m_prev))
        return;
    // A local copy keeps the old text for the restore even if another edit event overwrites m_prev
    // while SaveCell runs.
    const QString prev = m_prev;
    bool ok = false;
    // Cleared before each save, otherwise a refusal from an earlier cell would put its stored
    // value into this one.
    m_showStored = false;
    try {
        ok = SaveCell(col, row, prev);
    } catch (...) {
        m_spList->SetText(col, row, prev);
        throw;
    }
    // StoredAsShown sets m_showStored when the database value differs from the shown one; other
    // refusals bring back the text from before the edit.
    if (!ok)
        m_spList->SetText(col, row, m_showStored ? m_stored : prev);
    m_spList->setFocus();
}

bool CellEditGrid::StoredAsShown(SqlTransaction& tx, const QString& sql, const MasterValues& key, double shown,
                                 double* stored)
{
    // The clause is appended, so sql must end where FOR UPDATE may follow. The lock holds until
    // the transaction ends, so the value cannot change between this check and the caller's write.
    const SqlResult r = MasterData::Read(tx, sql + QStringLiteral(" FOR UPDATE"), key);
    // On this path stored is not assigned, so the caller must give it a value beforehand if it
    // reads it.
    if (!r.Ok() || r.Empty() || r.Value().isEmpty())
        return true;
    *stored = VbVal(r.Value());
    // The tolerance absorbs binary rounding: 0.1 + 0.2 against 0.3 differs by far less than 1e-9
    // and counts as unchanged.
    if (std::fabs(*stored - shown) < 1e-9)
        return true;
    // Rolled back before the message, so the row locks are not held while the user reads it. The
    // caller's transaction is over after a false.
    tx.Rollback();
    ChangedElsewhere::Tell();
    // Fifteen digits hide binary noise, so 0.30000000000000004 is shown as 0.3.
    m_stored = QString::number(*stored, 'g', 15);
    m_showStored = true;
    return false;
}
