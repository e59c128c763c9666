/*
 * Adds a row of option buttons to a form's bar and merges equal cells in a grid column;
 * FrmAcnt_sel uses both.
 */
#include "masters/FinanceGrid.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace FinanceGrid {
// The buttons come back in the order of the captions, so the caller can keep them by index. Qt
// sends clicked for a user's click but not for setChecked, so choosing an option from code does
// not run the handler.
QList<QRadioButton*> AddOptions(TaskForm* form, QHBoxLayout* bar, const QStringList& captions,
                                const std::function<void()>& clicked)
{
    QList<QRadioButton*> out;
    for (int i = 0; i < captions.size(); ++i) {
        auto* opt = new QRadioButton(captions[i], form);
        opt->setObjectName(QStringLiteral("optGubun%1").arg(i));
        // Inserting at i keeps the caption order and pushes what the bar already holds to the
        // right: a bar with X becomes option 0, option 1, X.
        bar->insertWidget(i, opt);
        QObject::connect(opt, &QRadioButton::clicked, form, form->Slot("optGubun_Click", clicked));
        out << opt;
    }
    return out;
}

void MergeColumn(fpSpread* sp, int col)
{
    sp->SetCol(col);
    // Row -1 addresses the whole column, not one cell.
    sp->SetRow(-1);
    sp->SetColMerge(1);
}
}
