/*
 * Connects a grid's signals and a window's buttons to the grid menu, the Ctrl keys, the stored
 * widths, the preview and the export. Wire does this from a Setup, and its button handlers end in
 * Print and Export, which also write the export log. F7 and F8 come in through an application-wide
 * event filter that clicks the same buttons, so key and mouse take one path.
 */
#include "ui/grid/GridMenu.h"
#include "core/db/modMain_sel.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {
// F7 and F8 anywhere in the window press its print and export buttons, as
// the window's own keys do (seen before the window's key handler).
class FunctionKeys : public QObject {
public:
    FunctionKeys(TaskForm* frm, QAbstractButton* print, QAbstractButton* excel)
        : QObject(frm), m_frm(frm), m_print(print), m_excel(excel)
    {
        // The filter sits on the application because the key goes to whichever child has the
        // focus; eventFilter then narrows it to this window and its descendants.
        qApp->installEventFilter(this);
    }
    ~FunctionKeys() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType() || !m_frm)
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (w != m_frm && !m_frm->isAncestorOf(w))
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        // A key whose button was not given, or has since been deleted, yields null and travels on
        // to the window as usual.
        QAbstractButton* b = ke->key() == Qt::Key_F7 ? m_print.data() : ke->key() == Qt::Key_F8 ? m_excel.data() : nullptr;
        if (!b)
            return false;
        if (b->isEnabled() && b->isVisibleTo(m_frm))
            b->click();
        // The key is consumed even when the button is disabled or hidden, so the window's own
        // handler does not act on it.
        return true;
    }

private:
    QPointer<TaskForm> m_frm;
    QPointer<QAbstractButton> m_print, m_excel;
};
}

namespace GridMenu {
Setup ListWindow(QAbstractButton* print, QAbstractButton* excel)
{
    Setup s;
    s.reportCols = true;
    s.subTotals = true;
    s.print = print;
    s.excel = excel;
    return s;
}

void Wire(TaskForm* frm, fpSpread* sp, const Setup& setup)
{
    QPointer<TaskForm> f(frm);
    // The lambdas copy setup, so the caller's object may go out of scope after Wire. With frm as
    // context the connections end when either the grid or the window is destroyed.
    QObject::connect(sp, &fpSpread::MouseDown, frm, [f, sp, setup](int button, int, double, double) {
        if (button == 2 && f)
            modSpread60::ShowSpreadMenu(f, sp, setup.reportCols, setup.suffix, setup.shortcuts, setup.subTotals);
    });
    if (setup.keys)
        QObject::connect(sp, &fpSpread::KeyDown, frm, [sp](int* key, int shift) {
            if (*key != 0)
                modSpread60::SpreadKeyDown(sp, *key, shift);
        });
    if (setup.colWidths)
        QObject::connect(sp, &fpSpread::ColWidthChange, frm, [f, sp, setup](int c1, int c2) {
            // Both ends are included: a change reported as 2 to 4 stores columns 2, 3 and 4.
            for (int c = c1; f && c <= c2; ++c) {
                int col = c;
                modFormIni::SaveColWidthIni(f, sp, col, setup.suffix, -1);
            }
        });
    if (setup.print)
        QObject::connect(setup.print, &QAbstractButton::clicked, frm, [f, sp, setup] {
            if (f)
                Print(f, sp, setup.printDefaults, setup.reportCols, setup.suffix);
        });
    if (setup.excel)
        QObject::connect(setup.excel, &QAbstractButton::clicked, frm, [f, sp] {
            if (f)
                Export(f, sp);
        });
    // The filter belongs to frm through its QObject parent, so nothing here deletes it.
    if (setup.functionKeys && (setup.print || setup.excel))
        new FunctionKeys(frm, setup.print, setup.excel);
}

bool PrintLandscape(TaskForm* frm, fpSpread* sp, const QString& headCenter, double left, double right)
{
    PrintDefaults p;
    p.title = frm->Caption();
    p.headCenter = headCenter;
    p.orientation = 2;
    p.left = left;
    p.right = right;
    // reportCols keeps its default of false, so the stored report-column choice is not applied to
    // this print.
    return Print(frm, sp, p);
}

bool Print(TaskForm* frm, fpSpread* sp, const PrintDefaults& p, bool reportCols, const QString& suffix)
{
    cFpPreview local;
    cFpPreview* pv = GridPreview;
    // Without a shared preview a local one serves this call; pv points into the stack then and
    // must not be kept.
    if (!pv) {
        local.SetAppName(AppEnv::AppTitle());
        pv = &local;
    }
    if (reportCols)
        modFormIni::LoadRptColHidden(frm, sp, true, suffix);
    const bool printed = pv->SpreadPreview(sp, frm->Name(), p.title.isEmpty() ? frm->Caption() : p.title,
                                           modMain::CurSiteName, p.headCenter, p.orientation, p.left, p.right,
                                           p.top, p.bottom, p.footer, p.scaling, p.footText, false, p.titleFont);
    // Undoes the hiding done before the preview. It must run whether or not the print went ahead,
    // so no early return may come between the two calls.
    if (reportCols)
        modFormIni::LoadRptColHidden(frm, sp, false, suffix);
    modMain_sel::WriteExportLog(frm, 0);
    return printed;
}

QString Export(TaskForm* frm, fpSpread* sp)
{
    const QString file = modExcel_sp::ExportToExcelFile(sp, QStringLiteral("Sheet1"), true, false, false, true, true);
    if (!file.isEmpty())
        modMain_sel::WriteExportLog(frm, 1);
    return file;
}
}
