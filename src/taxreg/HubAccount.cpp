/*
 * Keeps a firm's login row on the tax-invoice hub and checks typed passwords against it. ReadFirm
 * takes the firm's data from the local office table, and the resulting Firm goes on to SignUp or
 * Update. The account functions open the hub connection through TaxHub::Open before their
 * statement. Check fetches the stored password value and compares it on this workstation. The
 * remembered password goes through two callbacks that SetMemory installs and a state reset drops.
 */
#include "taxreg/HubAccount.h"

#include "core/db/modMDBMySQL_func.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginPassword.h"
#include "core/util/StateReset.h"
#include "core/util/VbSettings.h"
#include "documents/TaxHub.h"

namespace {
const QString kModule = QStringLiteral("HubAccount");
HubAccount::Reader s_read;
HubAccount::Writer s_write;
[[maybe_unused]] const bool s_reset = StateReset::Add([] {
    s_read = nullptr;
    s_write = nullptr;
});

// A failed statement that carries a password hash is reported without it.
void reportQuiet(const SqlResult& r, const char* proc)
{
    ErrorReport::Show(r.ErrorNumber(), r.ErrorText(), QString::fromLatin1(proc), ErrObjKind::Module, kModule);
}
}

namespace HubAccount {
QString SiteNumber(int site)
{
    return modMySQL_Func::GetSqlValue(QStringLiteral("SELECT compsn FROM office WHERE code = ?"), {site});
}

// *out is written only when a row was found; after false it still holds what the caller put there.
bool ReadFirm(const QString& compsn, Firm* out)
{
    // Should several office rows carry the number, the one with the lowest code is taken.
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT compsn, compname, ceoname, addr1, addr2, status, item, email, telno1 FROM office "
                       "WHERE compsn = ? ORDER BY code LIMIT 1"),
        {compsn});
    if (q.Failed()) {
        q.Report(QStringLiteral("ReadFirm"), ErrObjKind::Module, kModule);
        return false;
    }
    if (q.Empty())
        return false;
    const SqlRow r = q.Row(0);
    *out = Firm{r.Text(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4), r.Text(5), r.Text(6), r.Text(7), r.Text(8)};
    return true;
}

// Trimming matters when a line is empty: "Road 1" and "" would otherwise leave a trailing blank,
// and two empty lines a lone one.
QString Address(const Firm& f) { return (f.addr1 + QStringLiteral(" ") + f.addr2).trimmed(); }

// A hub that cannot be opened also gives -1. Compare with 1 or 0 explicitly: as a plain condition
// -1 would count as an existing account.
int Exists(const QString& compsn)
{
    if (!TaxHub::Open())
        return -1;
    const SqlResult q =
        modMDBMySQL_func::Query_MYSQL(QStringLiteral("SELECT companyNum FROM bill_norhal WHERE companyNum = ?"), {compsn});
    if (q.Failed()) {
        q.Report(QStringLiteral("Exists"), ErrObjKind::Module, kModule);
        return -1;
    }
    return q.Empty() ? 0 : 1;
}

Outcome Check(const QString& compsn, const QString& typed)
{
    if (!TaxHub::Open())
        return Outcome::Failed;
    const SqlResult q =
        modMDBMySQL_func::Query_MYSQL(QStringLiteral("SELECT pwd FROM bill_norhal WHERE companyNum = ?"), {compsn});
    if (q.Failed()) {
        reportQuiet(q, "Check");
        return Outcome::Failed;
    }
    if (q.Empty())
        return Outcome::NoAccount;
    const QString stored = q.Value();
    // An account without a password is open to anyone who knows the
    // firm's public number: it never logs in.
    if (stored.isEmpty())
        return Outcome::NoPassword;
    if (typed.isEmpty())
        return Outcome::Wrong;
    bool rehash = false;
    if (!LoginPassword::Verify(typed, stored, &rehash))
        return Outcome::Wrong;
    // The new hash can only be made while the typed password is at hand. Matching pwd against the
    // old value keeps a password changed in the meantime from being overwritten. A failed update
    // is reported, but the login still counts as Match.
    if (rehash) {
        const SqlResult u = modMDBMySQL_func::Execute_MYSQL(
            QStringLiteral("UPDATE bill_norhal SET pwd = ? WHERE companyNum = ? AND pwd = ?"),
            {LoginPassword::Hash(typed), compsn, stored});
        if (u.Failed())
            reportQuiet(u, "Check");
    }
    return Outcome::Match;
}

SqlResult SignUp(const Firm& f, const QString& password)
{
    if (!TaxHub::Open())
        return SqlResult::Failure(2003, QStringLiteral("no hub connection"));
    // This failure and the one above come back without a report from this function, while a failed
    // INSERT is both reported here and returned.
    if (password.isEmpty())
        return SqlResult::Failure(0, QStringLiteral("empty password"));
    SqlResult r = modMDBMySQL_func::Execute_MYSQL(
        QStringLiteral("INSERT INTO bill_norhal (companyNum, companyName, chiefName, companyAddr, opt_1, opt_2, pwd, "
                       "joindate, lastbilldate, send_mail, companytel) VALUES (?, ?, ?, ?, ?, ?, ?, CURDATE(), '', ?, ?)"),
        {f.compsn, f.compname, f.ceoname, Address(f), f.status, f.item, LoginPassword::Hash(password), f.email, f.telno1});
    if (r.Failed())
        reportQuiet(r, "SignUp");
    return r;
}

SqlResult Update(const Firm& f)
{
    if (!TaxHub::Open())
        return SqlResult::Failure(2003, QStringLiteral("no hub connection"));
    SqlResult r = modMDBMySQL_func::Execute_MYSQL(
        QStringLiteral("UPDATE bill_norhal SET companyName = ?, chiefName = ?, companyAddr = ?, opt_1 = ?, opt_2 = ?, "
                       "send_mail = ?, companytel = ? WHERE companyNum = ?"),
        {f.compname, f.ceoname, Address(f), f.status, f.item, f.email, f.telno1, f.compsn});
    // This statement carries no password hash, so it is reported in full, unlike those of SignUp
    // and SetPassword.
    if (r.Failed())
        r.Report(QStringLiteral("Update"), ErrObjKind::Module, kModule);
    return r;
}

SqlResult SetPassword(const QString& compsn, const QString& newPassword)
{
    if (!TaxHub::Open())
        return SqlResult::Failure(2003, QStringLiteral("no hub connection"));
    if (newPassword.isEmpty())
        return SqlResult::Failure(0, QStringLiteral("empty password"));
    SqlResult r = modMDBMySQL_func::Execute_MYSQL(QStringLiteral("UPDATE bill_norhal SET pwd = ? WHERE companyNum = ?"),
                                                        {LoginPassword::Hash(newPassword), compsn});
    if (r.Failed())
        reportQuiet(r, "SetPassword");
    return r;
}

QString SupportTel()
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("전자세금계산서"), QStringLiteral("HubSupportTel"));
}

void SetMemory(Reader read, Writer write)
{
    s_read = std::move(read);
    s_write = std::move(write);
}
// Without an installed reader this gives a null string; likewise Remember does nothing without a
// writer.
QString Remembered() { return s_read ? s_read() : QString(); }
void Remember(const QString& password)
{
    if (s_write)
        s_write(password);
}
}
