#pragma once

#include <QByteArray>
#include <QString>

// Operator passwords of STDLB.密码 are stored as Argon2id hashes made by libsodium
// (crypto_pwhash_str: "$argon2id$v=19$m=...,t=...,p=1$<salt>$<hash>").
// Older account sets may hold salted PBKDF2-HMAC-SHA256 hashes in the text form
//   pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>
// or a legacy plain-text password (a value with neither prefix). Both are still verified and are
// replaced by an Argon2id hash at the next successful sign-in (NeedsRehash).

inline constexpr int kPasswordHashIterations = 120000;

// The cost of a new Argon2id hash: passes and memory in bytes.
struct PasswordHashLimits {
    unsigned long long passes;
    size_t memoryBytes;
};
// libsodium's interactive limits (2 passes, 64 MiB), above OWASP's minimum of 19 MiB / 2 passes.
PasswordHashLimits DefaultPasswordHashLimits();
// Test seam: tests lower the cost so that hashing does not dominate their run time. Never called
// by the program.
void SetPasswordHashLimitsForTests(PasswordHashLimits limits);

// A new Argon2id hash of the password with a fresh random salt.
QString HashPassword(const QString &plain);
// A PBKDF2 hash with a given salt and iteration count (the format of older account sets).
QString HashPassword(const QString &plain, const QByteArray &salt, int iterations);
// Whether the stored value is a hash (Argon2id or PBKDF2) rather than a legacy plain password.
bool IsPasswordHash(const QString &stored);
// Whether the stored value should be replaced by a fresh hash once the password is known: a
// legacy plain value, a PBKDF2 hash, or an Argon2id hash made with other limits.
bool NeedsRehash(const QString &stored);
// Whether the typed password matches the stored value. An Argon2id hash is checked by libsodium,
// a PBKDF2 hash by recomputing it; a legacy value is compared as plain text. Comparisons take the
// same time for every mismatching position. An empty stored value matches nothing.
bool VerifyPassword(const QString &plain, const QString &stored);

// PBKDF2 with HMAC-SHA256 (RFC 8018), keyLength bytes of derived key.
QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength);
