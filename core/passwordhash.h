#pragma once

#include <QByteArray>
#include <QString>

// Operator passwords of STDLB.密码 are stored as salted PBKDF2-HMAC-SHA256 hashes in the text form
//   pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>
// A stored value without that prefix is a legacy plain-text password.

inline constexpr int kPasswordHashIterations = 120000;

// A new hash of the password with a fresh random salt.
QString HashPassword(const QString &plain);
// The same with a given salt and iteration count (for tests and re-hashing).
QString HashPassword(const QString &plain, const QByteArray &salt, int iterations);
// Whether the stored value is a hash of the form above (rather than a legacy plain password).
bool IsPasswordHash(const QString &stored);
// Whether the typed password matches the stored value. A hash is checked by recomputing it; a
// legacy value is compared as plain text. Both comparisons take the same time for every
// mismatching position. An empty stored value matches only the empty password.
bool VerifyPassword(const QString &plain, const QString &stored);

// PBKDF2 with HMAC-SHA256 (RFC 8018), keyLength bytes of derived key.
QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength);
