/*
 * Guards patient numbers on their way to and from the surgery table. Reading goes through MayRead,
 * whose answer the caller passes to Shown; writing goes through Sealed, which depends on the firm
 * key. SealStored brings rows still held in clear to the same sealed form and can be repeated,
 * because it skips what is already sealed.
 */
#include "schedule/PatientId.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ResidentNo.h"
#include "core/util/SealedText.h"

namespace PatientId {
bool MayRead()
{
    return modMain_SQL::PassAuthority(QStringLiteral("FRMRPT_BODYIO_PATID"), QStringLiteral("환자주민번호 보기"), 0,
                                      QString(), false);
}

QString Shown(const QString& stored, bool mayRead) { return ResidentNo::Shown(stored, mayRead); }

std::optional<QString> Sealed(const QString& typed)
{
    // An empty QString inside a filled optional, which differs from the null optional of a missing
    // key: callers must test the optional, not the text.
    if (typed.isEmpty())
        return QString();
    return FirmKey::Seal(typed);
}

QString NoKeyText()
{
    return QStringLiteral("이 작업장에 회사 키가 설치되어 있지 않아 환자주민번호를 저장할 수 없습니다.\r\n"
                          "관리자에게 회사 키 설치를 요청하세요.");
}

int SealStored()
{
    // 0 also stands for nothing to seal and for a failed transaction.
    if (FirmKey::KeyState() != FirmKey::State::Installed)
        return 0;
    const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code, patid FROM surgery WHERE patid <> '' ORDER BY code"));
    std::vector<std::pair<int, QString>> clear;
    for (const SqlRow row : q.Rows())
        if (!FirmKey::IsSealed(row.Text(1)))
            clear.emplace_back(row.Int(0), row.Text(1));
    if (clear.empty())
        return 0;
    int sealed = 0;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        // Reset here so that the count covers only this run of the lambda.
        sealed = 0;
        for (const auto& [code, plain] : clear) {
            const std::optional<QString> s = FirmKey::Seal(plain);
            if (!s) {
                tx.Fail();
                return false;
            }
            // Only a number still as read: one changed meanwhile is left to its writer.
            const SqlResult u = tx.Execute(QStringLiteral("UPDATE surgery SET patid = ? WHERE code = ? AND patid = ?"),
                                           {*s, code, plain});
            if (!u.Ok())
                return false;
            // A row changed since the SELECT matches nothing and is not counted, yet does not stop
            // the others.
            sealed += u.Affected() > 0 ? 1 : 0;
        }
        return true;
    });
    return r.Ok() ? sealed : 0;
}
}
