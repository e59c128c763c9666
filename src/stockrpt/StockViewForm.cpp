/*
 * Builds the controls that the stock list windows share and runs query, print and export around a
 * grid whose content the derived class supplies. Form_Load places the window and then calls the
 * virtual SpreadDesign and LoadLists; a query goes through btnQuery_Click to Refresh_Sheet, which
 * wraps the virtual Fill. The grid's row count ties the steps together: a change of site or
 * product sets it to 0, and after a fill it decides on the notice, FitToGrids and the focus.
 */
#include "stockrpt/StockViewForm.h"
#include "core/db/modMain_sel.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "stockrpt/StockReportCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/Twips.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

StockViewForm::StockViewForm(const QString& formName, const QString& caption, QWidget* parent)
    : TaskForm(formName, Kind::Task, parent)
{
    SetCaption(caption);
    SetGridsGiveWay();
    m_hcmbBPlace = new HCCombo(this);
    m_hcmbBPlace->setObjectName(QStringLiteral("hcmbBPlace"));
    m_hcmbSHouse = new HCCombo(this);
    m_hcmbSHouse->setObjectName(QStringLiteral("hcmbSHouse"));
    m_cmbPCls = new HCCombo(this);
    m_cmbPCls->setObjectName(QStringLiteral("cmbPCls"));
    m_cmbLoadPlace = new QComboBox(this);
    m_cmbLoadPlace->setObjectName(QStringLiteral("cmbLoadPlace"));
    m_cmbLoadPlace->setEditable(true);
    m_fbProd = new ucFindBox(this);
    m_fbProd->setObjectName(QStringLiteral("fbProd"));
    m_fbProd->SetFindType(1);
    m_btnQuery = new QPushButton(QStringLiteral("조회 F5"), this);
    m_btnPrint = new QPushButton(QStringLiteral("인쇄 F7"), this);
    m_btnExcel = new QPushButton(QStringLiteral("엑셀 F8"), this);
    m_btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    // In a dialog, Enter would press an auto-default button; Enter is used here to move the focus
    // on.
    for (QPushButton* b : {m_btnQuery, m_btnPrint, m_btnExcel, m_btnClose})
        b->setAutoDefault(false);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // Rows listed for the previous site must not stay under the new choice. The Visible test keeps
    // selections made while the window is still hidden from touching the grid.
    connect(m_hcmbBPlace, &HCCombo::Click, this, [this] {
        if (Visible())
            m_spList->SetMaxRows(0);
    });
    connect(m_fbProd, &ucFindBox::AfterFind, this, [this](bool&) { m_spList->SetMaxRows(0); });
    FormKit::WireGridLayout(this, m_spList);
}

QLabel* StockViewForm::Label(const QString& text) { return new QLabel(text, this); }

void StockViewForm::EnterMovesOn(QWidget* w)
{
    m_enterTab << w;
}

// Sees every event of the application (TaskForm's filter).
bool StockViewForm::eventFilter(QObject* o, QEvent* e)
{
    // The filter can run while the constructor is still creating controls; the member is null
    // until then, and the lines below dereference it.
    if (!m_cmbLoadPlace)  // still being built
        return TaskForm::eventFilter(o, e);
    // The selection is queued behind the current event, because the line edit's own focus and
    // mouse handling would otherwise undo it. With the line edit as context, the timer is dropped
    // if the edit is destroyed first.
    if (o == m_cmbLoadPlace->lineEdit() && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_cmbLoadPlace->lineEdit(), &QLineEdit::selectAll);
    auto* w = qobject_cast<QWidget*>(o);
    // An editable combo box gets its keys through its line edit.
    if (e->type() == QEvent::KeyPress && w && (m_enterTab.contains(w) || m_enterTab.contains(w->parentWidget()))) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Returning true swallows the key, so the control itself never sees Enter.
            focusNextChild();
            return true;
        }
    }
    return TaskForm::eventFilter(o, e);
}

void StockViewForm::Form_Load()
{
    // Centres the window across the MDI area, or the main window without one, in twips. A client
    // width of 15000 gives a left edge of (15000 - 11115) / 2 = 1942.5; a width of 10000 would
    // give a negative edge and is held at 0. This is the default place, so it has to come before
    // m_place.Load, which may replace it.
    double client = 0;
    if (QMdiArea* a = FormRegistry::MdiArea())
        client = Twips::FromPixelsX(a->viewport()->width());
    else if (QWidget* main = FormRegistry::MainWindow())
        client = Twips::FromPixelsX(main->width());
    Move(std::max(0.0, (client - 11115) / 2), 0, 11115, 9195);
    modMain::InitFormLook(this, true);
    SpreadDesign();
    m_place.Load(this);
    LoadLists();
}

void StockViewForm::Refresh_Sheet()
{
    fpSpread* sp = m_spList;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sp->SetReDraw(false);
    // A failed fill gets neither the notice nor the fit, so an error is not presented as an empty
    // result. Drawing and cursor are restored on both paths.
    const bool ok = Fill();
    if (ok && sp->MaxRows() == 0 && Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    sp->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    if (ok && sp->MaxRows() > 0)
        FitToGrids();
}

void StockViewForm::btnQuery_Click()
{
    Refresh_Sheet();
    if (m_spList->MaxRows() > 0)
        m_spList->setFocus();
}

void StockViewForm::btnExcel_Click()
{
    // An empty return means no file was written, so nothing is logged. Kind 1 marks an export in
    // the log, 0 a print.
    if (!modExcel_sp::ExportToExcelFile(m_spList, QStringLiteral("Sheet1"), true, false, false, true, true).isEmpty())
        modMain_sel::WriteExportLog(this, 1);
}

void StockViewForm::btnPrint_Click()
{
    if (GridPreview)
        GridPreview->SpreadPreview(m_spList, Name(), Caption(), modMain::CurSiteName, PrintCentre(), 1, 0.3, 0.2, 0.5, 0.5, true, 1,
                                   QString(), false, 16);
    modMain_sel::WriteExportLog(this, 0);
}

QString StockViewForm::SiteText() const { return m_hcmbBPlace->Text(); }
QString StockViewForm::SHouseText() const { return m_hcmbSHouse->Text(); }
// Index 0 is the all entry and -1 means nothing is selected; both yield the empty or 0 value that
// stands for no restriction. A code text that is not a number also becomes 0 through toInt.
QString StockViewForm::ClassPath() const { return m_cmbPCls->ListIndex() > 0 ? m_cmbPCls->Text2() : QString(); }
int StockViewForm::SiteCode() const { return m_hcmbBPlace->ListIndex() > 0 ? m_hcmbBPlace->Text2().toInt() : 0; }
int StockViewForm::SHouseCode() const { return m_hcmbSHouse->ListIndex() > 0 ? m_hcmbSHouse->Text2().toInt() : 0; }

void StockViewForm::Form_KeyDown(int* key, int shift)
{
    StockRpt::HandleKey({m_fbProd->txtName(), m_btnQuery, m_btnPrint, m_btnExcel}, key, shift);
}

void StockViewForm::Form_Resize() { FormKit::KeepMinSize(this); }

void StockViewForm::Form_Unload(int*) { m_place.SaveIfMoved(this); }
