#pragma once
// Login passwords as local_user.loginpwd keeps them: a salted PBKDF2-HMAC-
// SHA256 hash. An empty value means "no password". A value without the hash
// mark is a plain password left by an older installation; it still matches
// once, and the caller then stores the hash in its place.
//
// Passwords are compared as the database compared the plain column: Latin
// letters without regard to case and trailing blanks ignored, so both sides
// are normalised before hashing.
#include <QString>

namespace LoginPassword {
// "$pbkdf2-sha256$<iterations>$<salt>$<hash>" (Base64 parts).
QString Hash(const QString& plain);
bool IsHashed(const QString& stored);
// True when typed matches stored; *needsRehash is set when stored is a plain
// password that matched and should be replaced by Hash(typed).
bool Verify(const QString& typed, const QString& stored, bool* needsRehash = nullptr);
// The text that is hashed: ASCII letters in capitals, trailing blanks cut.
QString Normalise(const QString& plain);
}
