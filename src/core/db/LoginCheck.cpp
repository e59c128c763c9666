/*
 * Checks a password against the visible users whose login id matches in upper case, stopping at
 * the first that verifies, and renews the stored text when the verification asks for it.
 */
#include "core/db/LoginCheck.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginPassword.h"

bool LoginCheck::PasswordMatches(const QString& loginId, const QString& password)
{
    const QString id = loginId.trimmed().toUpper();
    if (id.isEmpty())
        return false;
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT code, loginpwd FROM local_user WHERE UPPER(loginid) = ? AND hidden = 0"), {id});
    for (const SqlRow& r : q.Rows()) {
        const QString code = r.Text(0);
        const QString stored = r.Text(1);
        bool rehash = false;
        if (!LoginPassword::Verify(password, stored, &rehash))
            continue;
        // The UPDATE also names the stored text just verified, so a password changed meanwhile is
        // not overwritten.
        if (rehash) {
            // The plain password of an older database gives way to its hash.
            modMySQL_Func::Execute(QStringLiteral("UPDATE local_user SET loginpwd = ? WHERE code = ? AND loginpwd = ?"),
                                   {LoginPassword::Hash(password), code, stored});
        }
        return true;
    }
    return false;
}
