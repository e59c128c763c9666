#include "core/db/modMain_SQL_Option.h"
#include "core/db/Tables.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/modMsgBox.h"

namespace {
const QString kErrText = QStringLiteral("프로그램 수행도중 오류가 발생했습니다.");

// The failure box, unless the connect box told it already or a caller
// holds boxes of this failure back.
void tell(const SqlResult& r)
{
    ErrorReport::SetLast(r.ErrorNumber(), r.ErrorText());
    if (!r.Told() && !cMySQL::ReportScope::Holds(r.ErrorNumber()))
        modMsgBox::MsgError(kErrText);
}
}

namespace modMain_SQL {
QString GetOption(const QString& sName, const QString& sDefault)
{
    SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"), {sName});
    if (r.Failed()) {
        // The lookup failed: not a missing setting, so nothing is written.
        tell(r);
        return sDefault;
    }
    if (!r.Empty())
        return r.Value();
    // Another workstation may store the default at the same moment: the
    // name is the key, so the second insert changes nothing.
    SqlResult w = modMySQL_Func::Execute(QStringLiteral("INSERT IGNORE INTO options (optname, optvalue) VALUES (?, ?)"),
                                         {sName, sDefault});
    if (w.Failed()) {
        tell(w);
    }
    return sDefault;
}

bool SetOption(const QString& sName, const QString& sValue)
{
    // The name is the key: one statement stores or replaces the value.
    SqlResult r = modMySQL_Func::Execute(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES (?, ?) "
                                                        "ON DUPLICATE KEY UPDATE optvalue = VALUES(optvalue)"),
                                         {sName, sValue});
    if (r.Ok())
        return true;
    // A refused statement is a failure, not a saved setting.
    tell(r);
    return false;
}
}
