/*
 * Keeps one presence row per user in t_userlogon and posts notices to t_board. CheckOtherLogon
 * reads the fresh rows of other users through OtherLogons and, when there are none, stamps the
 * user's own row through SetUserLogon. Presence lasts 30 seconds, so it has to be refreshed more
 * often than that to stay visible. Failed statements are told through report, and the methods then
 * return early where a later step depends on the result.
 */
#include "core/db/modDate2Db.h"
#include "core/util/Clock.h"
#include "core/util/ErrorReport.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include <QDateTime>

namespace modDate2 {
namespace {
void report(const SqlResult& r, const char* proc)
{
    if (r.Failed() || r.Unknown())
        r.Report(QString::fromLatin1(proc), ErrObjKind::Module, QStringLiteral("modDate2"));
}

QDateTime serverNow()
{
    return Clock::ServerNow();
}

// The server's time could not be asked: told as the read's failure.
void reportNoTime(const char* proc)
{
    report(SqlResult::Failure(ErrorReport::LastNumber(), ErrorReport::LastDescription()), proc);
}

QString localStamp() { return Clock::Now().toString(QStringLiteral("yyyyMMdd HHmmss")); }
}

void SetUserLogon(bool bClear)
{
    const QDateTime now = serverNow();
    // Only a refresh needs the time; clearing writes fixed zeros and goes on without it.
    if (!bClear && !now.isValid()) {
        reportNoTime("SetUserLogon");
        return;
    }
    // Clearing keeps the row: OtherLogons leaves out these zero values, so the user no longer
    // counts as present.
    const QString mdate = bClear ? QStringLiteral("0000-00-00") : now.toString(QStringLiteral("yyyy-MM-dd"));
    const QString mtime = bClear ? QStringLiteral("00:00:00") : now.toString(QStringLiteral("HH:mm:ss"));
    const QString user = modMain::CurUserCode;
    const SqlResult found =
        modMySQL_Func::Query(QStringLiteral("SELECT code FROM t_userlogon WHERE c_user = ? LIMIT 1"), {user});
    // Must come before the code is read: a failed lookup would otherwise look like a missing row
    // and insert a second one for the user.
    if (found.Failed()) {
        report(found, "SetUserLogon");
        return;
    }
    const long long code = found.Value().toLongLong();
    if (code != 0)
        report(modMySQL_Func::Execute(
            QStringLiteral("UPDATE t_userlogon SET c_user = ?, mdate = ?, mtime = ?, bigo = '', updatechk = ? "
                           "WHERE code = ?"),
            {user, mdate, mtime, localStamp(), code}),
               "SetUserLogon");
    else
        report(modMySQL_Func::Execute(QStringLiteral("INSERT INTO t_userlogon (c_user, mdate, mtime, bigo, updatechk) "
                                                     "VALUES (?, ?, ?, '', ?)"),
                                      {user, mdate, mtime, localStamp()}),
               "SetUserLogon");
}

QStringList OtherLogons(bool* ok)
{
    const QDateTime now = serverNow();
    if (!now.isValid()) {
        if (ok)
            *ok = false;
        reportNoTime("CheckOtherLogon");
        return {};
    }
    // At 14:05:10 refreshes from 14:04:40 on count. At 00:00:20 the limit falls on the day before,
    // and since the query matches today's date only, the threshold becomes 00:00:00.
    const QDateTime limit = now.addSecs(-30);
    // In the first 30 seconds of a day every refresh of that day still counts.
    const QString threshold =
        limit.date() < now.date() ? QStringLiteral("00:00:00") : limit.toString(QStringLiteral("HH:mm:ss"));
    // The user's own code is excluded, so the same user at another workstation is not reported.
    // The inner join drops rows whose user is not in local_user.
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT t.code, u.name FROM t_userlogon t INNER JOIN local_user u ON u.code = t.c_user "
                       "WHERE t.mdate = ? AND t.mtime >= ? AND t.mdate <> '0000-00-00' AND t.mtime <> '00:00:00' "
                       "AND t.c_user <> ? GROUP BY t.code, u.name ORDER BY u.name"),
        {now.toString(QStringLiteral("yyyy-MM-dd")), threshold, modMain::CurUserCode});
    // An empty list alone cannot tell "nobody present" from a failed read; this flag does.
    if (ok)
        *ok = !q.Failed();
    QStringList names;
    if (q.Failed()) {
        report(q, "CheckOtherLogon");
        return names;
    }
    for (const SqlRow& r : q.Rows())
        names << r.Text(1);
    return names;
}

bool CheckOtherLogon(bool bCheck)
{
    if (!bCheck) {
        SetUserLogon(false);
        return false;
    }
    bool ok = false;
    const QStringList names = OtherLogons(&ok);
    // OtherLogons has already told the failure. With presence unknown, nothing is registered and
    // the answer is the same as for a busy window.
    if (!ok)
        return false;
    if (!names.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("현재\r\n\r\n") + names.join(QStringLiteral("\r\n")) +
                           QStringLiteral("\r\n\r\n사용중입니다."));
        return false;
    }
    SetUserLogon(false);
    return true;
}

void AddAutoNotice(const QString& sText)
{
    const QDate today = Clock::Today();
    const QString sdate = today.toString(QStringLiteral("yyyy-MM-dd"));
    const QString edate = today.addDays(3).toString(QStringLiteral("yyyy-MM-dd"));
    // User and site are not compared, so a notice posted by someone else also counts. The dates
    // must match exactly: the same text is posted again on the next day, when both dates have
    // moved on.
    const SqlResult seen = modMySQL_Func::Query(
        QStringLiteral("SELECT 1 FROM t_board WHERE sdate = ? AND edate = ? AND bigo = ? LIMIT 1"), {sdate, edate, sText});
    // Without an answer a duplicate cannot be ruled out, so nothing is posted.
    if (seen.Failed()) {
        report(seen, "AddAutoNotice");
        return;
    }
    if (seen.RowCount() > 0)
        return;
    report(modMySQL_Func::Execute(QStringLiteral("INSERT INTO t_board (ocode, ucode, sdate, edate, bigo, update_chk, todaystop) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                           {int(modMain::CurSiteCode), modMain::CurUserCode, sdate, edate, sText, localStamp()}),
           "AddAutoNotice");
}
}
