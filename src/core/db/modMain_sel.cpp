/*
 * Writes one exportlog row for a window, taking its title from the menu table or the window
 * itself, and keeps a database error from reaching the caller.
 */
#include "core/db/modMain_sel.h"
#include "core/util/Clock.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include <QDateTime>
#include <QObject>

namespace modMain_sel {
void WriteExportLog(QObject* frm, int nBranch)
{
    if (!frm)
        return;
    try {
        // The form name is the window's object name, else its class name.
        const QString formName =
            frm->objectName().isEmpty() ? QString::fromLatin1(frm->metaObject()->className()) : frm->objectName();
        // A failed lookup raises VbError and ends in the catch below, without a log row; a form
        // that has no menu row merely gives an empty title.
        QString title = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT bigo FROM app_menu WHERE menuname = ?"),
                                                   {formName.toUpper()});
        if (title.isEmpty())
            title = frm->property("windowTitle").toString();
        // Date and time come from one clock reading, so they cannot fall on different days around
        // midnight.
        const QDateTime now = Clock::Now();
        const SqlResult r = modMySQL_Func::Execute(
            QStringLiteral("INSERT INTO exportlog (dealdate, dealtime, ocode, ucode, menuname, branch) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {now.toString(QStringLiteral("yyyy-MM-dd")), now.toString(QStringLiteral("HH:mm:ss")),
             int(modMain::CurSiteCode), modMain::CurUserCode, title, nBranch});
        // Execute returns its failure instead of raising it, so the catch would not see it.
        if (r.Failed() || r.Unknown())
            r.Report(QStringLiteral("WriteExportLog"), ErrObjKind::Module, QStringLiteral("modMain_sel"));
    } catch (const VbError& e) {
        // The print or export is already done; only the log line is lost.
        ErrorReport::SetLast(e);
    }
}
}
