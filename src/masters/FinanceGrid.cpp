#include "masters/FinanceGrid.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace FinanceGrid {
void WrapRows(TaskForm* form, fpSpread* sp)
{
    QObject::connect(sp, &fpSpread::KeyDown, form, form->Slot("spList_KeyDown", [sp](int* key, int shift) {
                         const int rows = sp->MaxRows();
                         if (rows < 1 || shift != 0)
                             return;
                         if (*key == VbKeys::Down && sp->ActiveRow() >= rows) {
                             *key = 0;
                             sp->SetActiveCell(sp->ActiveCol(), 1);
                         } else if (*key == VbKeys::Up && sp->ActiveRow() <= 1) {
                             *key = 0;
                             sp->SetActiveCell(sp->ActiveCol(), rows);
                         }
                     }));
}

QList<QRadioButton*> AddOptions(TaskForm* form, QHBoxLayout* bar, const QStringList& captions,
                                const std::function<void()>& clicked)
{
    QList<QRadioButton*> out;
    for (int i = 0; i < captions.size(); ++i) {
        auto* opt = new QRadioButton(captions[i], form);
        opt->setObjectName(QStringLiteral("optGubun%1").arg(i));
        bar->insertWidget(i, opt);
        QObject::connect(opt, &QRadioButton::clicked, form, form->Slot("optGubun_Click", clicked));
        out << opt;
    }
    return out;
}

void MergeColumn(fpSpread* sp, int col)
{
    sp->SetCol(col);
    sp->SetRow(-1);
    sp->SetColMerge(1);
}
}
