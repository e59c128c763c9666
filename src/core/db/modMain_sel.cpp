#include "core/db/modMain_sel.h"
#include "core/db/SqlText.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include <QDateTime>
#include <QObject>

using SqlText::Num;
using SqlText::Quote;

namespace modMain_sel {
void WriteExportLog(QObject* frm, int nBranch)
{
    if (!frm)
        return;
    try {
        // The form name is the window's object name, else its class name.
        const QString formName =
            frm->objectName().isEmpty() ? QString::fromLatin1(frm->metaObject()->className()) : frm->objectName();
        QString title = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT bigo FROM app_menu WHERE menuname = ") +
                                                   Quote(formName.toUpper()));
        if (title.isEmpty())
            title = frm->property("windowTitle").toString();
        const QDateTime now = QDateTime::currentDateTime();
        modMySQL_Func::ExecSql(
            QStringLiteral("INSERT INTO exportlog (dealdate, dealtime, ocode, ucode, menuname, branch) VALUES (") +
            Quote(now.toString(QStringLiteral("yyyy-MM-dd"))) + QStringLiteral(", ") +
            Quote(now.toString(QStringLiteral("HH:mm:ss"))) + QStringLiteral(", ") + Num(int(modMain::CurSiteCode)) +
            QStringLiteral(", ") + Quote(modMain::CurUserCode) + QStringLiteral(", ") + Quote(title) +
            QStringLiteral(", ") + Num(nBranch) + QLatin1Char(')'));
    } catch (const VbError& e) {
        // The print or export is already done; only the log line is lost.
        ErrorReport::SetLast(e);
    }
}
}
