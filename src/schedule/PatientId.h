#pragma once
// Patients' resident registration numbers of the implant records: stored
// sealed with the firm key, shown in full only to a user with the right to
// see them, masked to everyone else (the birth date and the first digit of
// the back part).
#include <QString>
#include <optional>

namespace PatientId {
// Whether the logged-in user may see the numbers in full: the right the tissue
// register asks for the same numbers, asked silently.
bool MayRead();
// The text a list shows for a stored number (ResidentNo::Shown).
QString Shown(const QString& stored, bool mayRead);
// The stored form of a typed number: sealed; empty stays empty. Null when the
// firm key is not installed.
std::optional<QString> Sealed(const QString& typed);
// The box shown when no number can be sealed for want of the firm key.
QString NoKeyText();
// Seals the numbers still stored in clear (kept so by older versions) when
// this workstation has the firm key: all of them in one transaction, or none.
// The count sealed.
int SealStored();
}
