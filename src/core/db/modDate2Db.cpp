#include "core/db/modDate2Db.h"
#include "core/db/SqlText.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include <QDateTime>

using SqlText::Num;
using SqlText::Quote;

namespace modDate2 {
namespace {
QDateTime serverNow()
{
    return QDateTime::fromString(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT NOW()")),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString localStamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HHmmss")); }
}

void SetUserLogon(bool bClear)
{
    const QDateTime now = serverNow();
    const QString mdate = bClear ? QStringLiteral("0000-00-00") : now.toString(QStringLiteral("yyyy-MM-dd"));
    const QString mtime = bClear ? QStringLiteral("00:00:00") : now.toString(QStringLiteral("HH:mm:ss"));
    const QString user = modMain::CurUserCode;
    const long code = long(VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT code FROM t_userlogon WHERE c_user = ") +
                                                            Quote(user) + QStringLiteral(" LIMIT 1"))));
    if (code != 0)
        modMySQL_Func::ExecSql(QStringLiteral("UPDATE t_userlogon SET c_user = ") + Quote(user) +
                               QStringLiteral(", mdate = ") + Quote(mdate) + QStringLiteral(", mtime = ") + Quote(mtime) +
                               QStringLiteral(", bigo = '', updatechk = ") + Quote(localStamp()) +
                               QStringLiteral(" WHERE code = ") + Num(code));
    else
        modMySQL_Func::ExecSql(QStringLiteral("INSERT INTO t_userlogon (c_user, mdate, mtime, bigo, updatechk) VALUES (") +
                               Quote(user) + QStringLiteral(", ") + Quote(mdate) + QStringLiteral(", ") + Quote(mtime) +
                               QStringLiteral(", '', ") + Quote(localStamp()) + QLatin1Char(')'));
}

bool CheckOtherLogon(bool bCheck)
{
    if (!bCheck) {
        SetUserLogon(false);
        return false;
    }
    const QDateTime now = serverNow();
    const QDateTime limit = now.addSecs(-30);
    // In the first 30 seconds of a day every refresh of that day still counts.
    const QString threshold =
        limit.date() < now.date() ? QStringLiteral("00:00:00") : limit.toString(QStringLiteral("HH:mm:ss"));
    RecordsetPtr rs;
    modMySQL_Func::OpenRecordset(
        rs, QStringLiteral("SELECT t.code, u.name FROM t_userlogon t INNER JOIN local_user u ON u.code = t.c_user "
                           "WHERE t.mdate = ") +
                Quote(now.toString(QStringLiteral("yyyy-MM-dd"))) + QStringLiteral(" AND t.mtime >= ") +
                Quote(threshold) +
                QStringLiteral(" AND t.mdate <> '0000-00-00' AND t.mtime <> '00:00:00' AND t.c_user <> ") +
                Quote(modMain::CurUserCode) + QStringLiteral(" GROUP BY t.code, u.name ORDER BY u.name"));
    if (!rs)
        return false;
    if (!rs->Eof()) {
        QStringList names;
        for (; !rs->Eof(); rs->MoveNext())
            names << rs->Fields(1);
        modAdoDB::CloseAdoObject(rs);
        modMsgBox::MsgInfo(QStringLiteral("현재\r\n\r\n") + names.join(QStringLiteral("\r\n")) +
                           QStringLiteral("\r\n\r\n사용중입니다."));
        return false;
    }
    modAdoDB::CloseAdoObject(rs);
    SetUserLogon(false);
    return true;
}

void AddAutoNotice(const QString& sText)
{
    const QDate today = QDate::currentDate();
    const QString sdate = today.toString(QStringLiteral("yyyy-MM-dd"));
    const QString edate = today.addDays(3).toString(QStringLiteral("yyyy-MM-dd"));
    const int count = modMySQL_Func::GetRecordCount(
        QStringLiteral("t_board"), QStringLiteral("sdate = ") + Quote(sdate) + QStringLiteral(" AND edate = ") +
                                       Quote(edate) + QStringLiteral(" AND bigo = ") + Quote(sText));
    if (count > 0)
        return;
    modMySQL_Func::ExecSql(QStringLiteral("INSERT INTO t_board (ocode, ucode, sdate, edate, bigo, update_chk, todaystop) "
                                          "VALUES (") +
                           Num(int(modMain::CurSiteCode)) + QStringLiteral(", ") + Quote(modMain::CurUserCode) +
                           QStringLiteral(", ") + Quote(sdate) + QStringLiteral(", ") + Quote(edate) +
                           QStringLiteral(", ") + Quote(sText) + QStringLiteral(", ") + Quote(localStamp()) +
                           QStringLiteral(", 0)"));
}
}
