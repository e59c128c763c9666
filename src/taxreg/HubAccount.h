#pragma once
// The firm's account on the tax-invoice hub (bill_norhal, one row per
// registration number, db/hub/bill_norhal.sql). The hub password is kept
// only as a salted slow hash, checked here on the workstation; an account
// without a password never logs in. Every statement takes bound values on
// the hub connection (TaxHub::Open).
//
//   if (HubAccount::Check(compsn, typed) == HubAccount::Outcome::Match)
//       modMain::ETaxLoginID = compsn;
#include "core/db/SqlResult.h"
#include <QString>
#include <functional>

namespace HubAccount {
enum class Outcome {
    Match,      // the password is right
    Wrong,      // the account exists, the password is not its own
    NoPassword, // the account has no password yet
    NoAccount,  // no account of that number
    Failed,     // the hub statement failed (reported)
};

// The site data that go to the hub.
struct Firm {
    QString compsn, compname, ceoname, addr1, addr2, status, item, email, telno1;
};
// The office row whose compsn is that number (the first one); false when none.
bool ReadFirm(const QString& compsn, Firm* out);
// The office's compsn of a site; empty without a row.
QString SiteNumber(int site);

// 1 when the account exists, 0 when not, -1 after a failed statement.
int Exists(const QString& compsn);
// Checks a typed password against the account's hash. A password kept in
// the clear by an older hub matches once and is replaced by its hash.
Outcome Check(const QString& compsn, const QString& typed);
// Signs the firm up with the password's hash (never empty) and the hub's date.
SqlResult SignUp(const Firm& f, const QString& password);
// Brings the firm's data up to date; NoChange when they were the same.
SqlResult Update(const Firm& f);
// Replaces the account's password by the new one's hash.
SqlResult SetPassword(const QString& compsn, const QString& newPassword);
// companyAddr: the two lines joined by a blank, trimmed.
QString Address(const Firm& f);

// The support telephone of the usage text (a deployment setting,
// "전자세금계산서"/"HubSupportTel").
QString SupportTel();

// The remembered hub password of this workstation user ("eTaxPwd" in the
// platform's credential store; the shell installs the store).
using Reader = std::function<QString()>;
using Writer = std::function<void(const QString&)>;
void SetMemory(Reader read, Writer write);
QString Remembered();
// Empty clears it.
void Remember(const QString& password);
}
