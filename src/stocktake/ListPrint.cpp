/*
 * Hands a list to the installed grid preview with the settings its callers share.
 */
#include "stocktake/ListPrint.h"
#include "core/db/modMain_sel.h"
#include "core/util/LoginState.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/modSpreadPrint.h"

namespace ListPrint {
void Preview(TaskForm* form, fpSpread* sp, const QString& title, const QString& centre, const Page& page, bool log)
{
    // Without an installed GridPreview nothing is shown; the log row depends on log alone.
    if (GridPreview)
        GridPreview->SpreadPreview(sp, form->Name(), title, modMain::CurSiteName, centre, page.orientation, page.left, page.right,
                                   page.top, page.bottom, true, 1, QString(), false, 16);
    if (log)
        modMain_sel::WriteExportLog(form, 0);
}
}
