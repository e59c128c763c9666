/*
 * Gives task windows their common icon and panel colours and marks provisional-sale cells by
 * parentheses or text colour. InitFormLook and SetFormModeColor walk the nested widgets of a
 * window and pick panels, buttons and grids by type. WrapCellParens turns a number cell into a
 * text cell, and GetParenCellValue reads such a cell back as a number.
 */
#include "ui/grid/modMainLook.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "ui/grid/SSPanel.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QIcon>
#include <QPointer>

namespace {
// Built on first use, not during static initialisation.
QIcon& MainIcon()
{
    static QIcon icon;
    return icon;
}

// Controls of the window in their order, the window's own nested ones included.
QList<QWidget*> Controls(QWidget* frm) { return frm->findChildren<QWidget*>(); }
}

namespace modMain {

void SetMainIcon(const QWidget* mainWindow)
{
    if (mainWindow)
        MainIcon() = mainWindow->windowIcon();
}

void InitFormLook(QWidget* frm, bool bSetIcon)
{
    if (!frm)
        return;
    if (bSetIcon)
        frm->setWindowIcon(MainIcon().isNull() ? QApplication::windowIcon() : MainIcon());
    if (!FormLookOn)
        return;
    for (QWidget* w : Controls(frm)) {
        if (auto* p = qobject_cast<SSPanel*>(w)) {
            // Panels in another colour are left alone, so a second call does not undo a colour set
            // since.
            if (p->BackColor() != ColPanelDesign)
                continue;
            p->SetBackColor(ColPanel);
            p->SetForeColor(p->Caption().startsWith(u'*') ? ColRequired : 0);
        } else if (auto* b = qobject_cast<chameleonButton*>(w)) {
            b->SetMousePointer(0);
        }
    }
}

void SetFormModeColor(QWidget* frm, long nColor)
{
    if (!frm)
        return;
    for (QWidget* w : Controls(frm)) {
        if (auto* p = qobject_cast<SSPanel*>(w)) {
            // The raised bevel is what picks the panels to tint; other panels keep their colour.
            if (p->BevelOuter() == SSPanel::BevelRaised)
                p->SetBackColor(nColor);
        } else if (auto* g = qobject_cast<fpSpread*>(w)) {
            g->SetShadowColor(nColor);
        }
    }
}

void WrapCellParens(fpSpread* sp, long nCol, long nRow)
{
    // The shown text is read while the cell is still a number cell, so the
    // separators and decimals stay ("(4,000)").
    const QString shown = sp->FormattedText(int(nCol), int(nRow));
    sp->SetCol(int(nCol));
    sp->SetRow(int(nRow));
    sp->SetCellType(fpSpread::CT_Edit);
    sp->SetTypeHAlign(1);
    sp->SetText(u'(' + shown + u')');
}

// Type 1 marks the single cell in nCol, type 2 the cells in cols; other types mark nothing, and
// nCol -1 stands for no column.
void MarkGaTypeCells(fpSpread* sp, long nRow, int nGaType, long nCol, const QList<long>& cols)
{
    if (nGaType == 1) {
        if (nCol != -1)
            WrapCellParens(sp, nCol, nRow);
    } else if (nGaType == 2) {
        for (long c : cols)
            WrapCellParens(sp, c, nRow);
    }
}

// Differs from MarkGaTypeCells in that type 1 just colours the text, so the cell stays a number,
// and type 2 wraps nCol as well as cols.
void MarkGaTypeCells2(fpSpread* sp, long nRow, int nGaType, long nCol, const QList<long>& cols)
{
    if (nGaType == 1) {
        if (nCol != -1) {
            sp->SetCol(int(nCol));
            sp->SetRow(int(nRow));
            sp->SetForeColor(ColGaMark);
        }
    } else if (nGaType == 2) {
        if (nCol != -1)
            WrapCellParens(sp, nCol, nRow);
        for (long c : cols)
            WrapCellParens(sp, c, nRow);
    }
}

double GetParenCellValue(fpSpread* sp, long nCol, long nRow)
{
    sp->SetCol(int(nCol));
    sp->SetRow(int(nRow));
    QString t = sp->Text();
    // "(4,000)" becomes "4000" and gives 4000.
    t.remove(u'(').remove(u')').remove(u',');
    return VbVal(t);
}
}
