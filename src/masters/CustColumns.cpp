#include "masters/CustColumns.h"
#include "ui/grid/fpSpread.h"

namespace CustColumns {
void ShowInstead(fpSpread* sp, int shown, int gone)
{
    sp->SetReDraw(false);
    sp->SetColWidth(shown, sp->ColWidth(gone));
    sp->SetCol(shown);
    sp->SetColHidden(false);
    sp->SetCol(gone);
    sp->SetColHidden(true);
    sp->SetReDraw(true);
}
}
