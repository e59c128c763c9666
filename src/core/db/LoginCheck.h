#pragma once
// The one check of a login id and its password, for the login window and
// for every window that asks for a password again: the id without regard
// to case, hidden users never, a plain password of an older database
// replaced by its hash once it has matched.
#include <QString>

namespace LoginCheck {
bool PasswordMatches(const QString& loginId, const QString& password);
}
