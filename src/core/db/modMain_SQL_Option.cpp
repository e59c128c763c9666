#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/modMsgBox.h"

namespace {
const QString kErrText = QStringLiteral("프로그램 수행도중 오류가 발생했습니다.");

QString nameCond(const QString& sName)
{
    return QStringLiteral("optname='") + modMySQL_Func::EscapeSqlText(sName) + QLatin1Char('\'');
}
}

namespace modMain_SQL {
QString GetOption(const QString& sName, const QString& sDefault)
{
    RecordsetPtr rs;
    try {
        const int n = modMySQL_Func::OpenRecordset(
            rs, QStringLiteral("SELECT optvalue FROM options WHERE ") + nameCond(sName));
        if (!rs) {
            // The lookup failed (already reported by the query service): not
            // a missing setting, so nothing is written.
            throw VbError(91, QStringLiteral("modMain_SQL"),
                          QStringLiteral("Object variable or With block variable not set"));
        }
        QString value;
        if (n > 0 && !rs->Eof()) {
            value = rs->Fields(0);
        } else {
            modMySQL_Func::ExecSql(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('") +
                                   modMySQL_Func::EscapeSqlText(sName) + QStringLiteral("', '") +
                                   modMySQL_Func::EscapeSqlText(sDefault) + QStringLiteral("')"));
            value = sDefault;
        }
        modAdoDB::CloseAdoObject(rs);
        return value;
    } catch (const VbError& e) {
        modAdoDB::CloseAdoObject(rs);
        ErrorReport::SetLast(e);
        modMsgBox::MsgError(kErrText);
        return sDefault;
    }
}

bool SetOption(const QString& sName, const QString& sValue)
{
    try {
        if (modMySQL_Func::GetRecordCount(QStringLiteral("options"), nameCond(sName)) != 0)
            modMySQL_Func::ExecSql(QStringLiteral("UPDATE options SET optvalue='") +
                                   modMySQL_Func::EscapeSqlText(sValue) + QStringLiteral("' WHERE ") +
                                   nameCond(sName));
        else
            modMySQL_Func::ExecSql(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('") +
                                   modMySQL_Func::EscapeSqlText(sName) + QStringLiteral("', '") +
                                   modMySQL_Func::EscapeSqlText(sValue) + QStringLiteral("')"));
        return true;
    } catch (const VbError& e) {
        ErrorReport::SetLast(e);
        modMsgBox::MsgError(kErrText);
        return false;
    }
}
}
