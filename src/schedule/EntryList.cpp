#include "schedule/EntryList.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

namespace EntryList {
void KeepEntryRowLast(TaskForm* frm, fpSpread* sp, const std::function<void()>& addEntryRow)
{
    QObject::connect(sp, &fpSpread::BeforeUserSort, frm, [sp](int, bool*) {
        if (sp->MaxRows() > 0)
            sp->SetMaxRows(sp->MaxRows() - 1);
    });
    QObject::connect(sp, &fpSpread::AfterUserSort, frm, [addEntryRow](int) { addEntryRow(); });
}

void Print(TaskForm* frm, fpSpread* sp)
{
    GridMenu::PrintDefaults p;
    p.title = frm->Caption();
    p.orientation = 2;
    p.left = 0.4;
    p.right = 0.2;
    p.top = p.bottom = 0.5;
    GridMenu::Print(frm, sp, p);
}

void DeleteActive(fpSpread* sp, long code, const Delete& d)
{
    int row = sp->ActiveRow();
    if (code == 0) {
        modMsgBox::MsgInfo(d.none);
        sp->setFocus();
        return;
    }
    sp->SelectBlock(1, row, d.lastCol, row);
    if (modMsgBox::MsgYesNo(d.question, d.title, true) == modMsgBox::AnsYes) {
        const SqlResult r =
            modMySQL_Func::Execute(QStringLiteral("DELETE FROM ") + d.table + QStringLiteral(" WHERE code = ?"), {qlonglong(code)});
        if (r.Affected() < 1)
            modMsgBox::MsgWarn(d.failPrefix + QString::number(code) + QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다."));
        else
            modSpread60::DeleteSpreadRow(sp, row, true, true);
    }
    sp->ClearSelection();
    sp->setFocus();
}
}
