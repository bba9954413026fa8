/*
 * Creates and checks operator password hashes in three stored forms: Argon2id strings made by
 * libsodium, PBKDF2-HMAC-SHA256 strings split into four '$'-separated fields, and legacy plain
 * text. VerifyPassword picks the form by the Argon2id prefix, then by whether the text parses as
 * PBKDF2. Anything else is compared byte for byte as plain text. The one-argument HashPassword
 * writes Argon2id at the cost held in a single process-wide limits value. NeedsRehash compares
 * stored hashes against that same value, so lowering it for tests changes both. libsodium is
 * initialised lazily, once, before its first use.
 */
#include "passwordhash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>

#include <sodium.h>

namespace {

const QString kPrefix = QStringLiteral("pbkdf2-sha256");
const QString kArgonPrefix = QStringLiteral("$argon2id$");
constexpr int kSaltLength = 16;
constexpr int kHashLength = 32;
constexpr int kMaxIterations = 10000000;

// Always walks the longer length, padding the shorter input with zeros. A size mismatch starts
// diff at 1, so "ab" against "abc" still fails even though every compared byte is ORed in.
bool ConstantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const qsizetype n = qMax(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned char>(x ^ y);
    }
    return diff == 0;
}

struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// Accepts exactly prefix$iterations$salt$hash. A value with an extra '$' gives five parts and is
// refused. Base64 that fails to decode, or decodes to nothing, is refused too.
bool ParseHash(const QString &stored, ParsedHash *out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kPrefix)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The upper bound keeps a stored iteration count from making one verification run arbitrarily
    // long.
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.isEmpty())
        return false;
    out->iterations = iterations;
    out->salt = salt.decoded;
    out->hash = hash.decoded;
    return true;
}

// A function-local static, so it is initialised on first use. After that it holds whatever
// SetPasswordHashLimitsForTests last wrote.
PasswordHashLimits &CurrentLimits()
{
    static PasswordHashLimits limits = DefaultPasswordHashLimits();
    return limits;
}

bool SodiumReady()
{
    // sodium_init is safe to call again and from several threads; it returns 1 when already done.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool IsArgonHash(const QString &stored) { return stored.startsWith(kArgonPrefix); }

} // namespace

PasswordHashLimits DefaultPasswordHashLimits()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

void SetPasswordHashLimitsForTests(PasswordHashLimits limits) { CurrentLimits() = limits; }

QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength)
{
    QByteArray derived;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // Each pass yields one 32-byte SHA-256 block, keyed by the password, over the salt and the
    // block index in big-endian order. For keyLength 40, blocks 1 and 2 give 64 bytes and left(40)
    // keeps the first 40.
    for (quint32 block = 1; derived.size() < keyLength; ++block) {
        QByteArray counter(4, '\0');
        qToBigEndian(block, counter.data());
        mac.reset();
        mac.addData(salt);
        mac.addData(counter);
        QByteArray u = mac.result();
        QByteArray t = u;
        char *acc = t.data();
        const qsizetype n = t.size();
        // Each further round hashes the previous round's output and XORs it into t. With
        // iterations 1 the loop body never runs and t is the first HMAC alone.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            const char *next = u.constData();
            for (qsizetype j = 0; j < n; ++j)
                acc[j] = static_cast<char>(acc[j] ^ next[j]);
        }
        derived += t;
    }
    return derived.left(keyLength);
}

QString HashPassword(const QString &plain, const QByteArray &salt, int iterations)
{
    const QByteArray hash = Pbkdf2Sha256(plain.toUtf8(), salt, iterations, kHashLength);
    return kPrefix + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
           + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

QString HashPassword(const QString &plain)
{
    if (!SodiumReady())
        qFatal("libsodium could not be initialised");
    const QByteArray utf8 = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const PasswordHashLimits limits = CurrentLimits();
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), limits.passes,
                          limits.memoryBytes)
        != 0)
        qFatal("crypto_pwhash_str: out of memory");
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString &stored)
{
    if (IsArgonHash(stored))
        return true;
    ParsedHash parsed;
    return ParseHash(stored, &parsed);
}

bool NeedsRehash(const QString &stored)
{
    if (!IsArgonHash(stored) || !SodiumReady())
        return true;
    const PasswordHashLimits limits = CurrentLimits();
    return crypto_pwhash_str_needs_rehash(stored.toLatin1().constData(), limits.passes, limits.memoryBytes) != 0;
}

bool VerifyPassword(const QString &plain, const QString &stored)
{
    if (stored.isEmpty())
        return false;
    if (IsArgonHash(stored)) {
        if (!SodiumReady())
            return false;
        const QByteArray utf8 = plain.toUtf8();
        const QByteArray hash = stored.toLatin1();
        // crypto_pwhash_str output fits in crypto_pwhash_STRBYTES including its terminating zero.
        // A longer stored value is therefore refused here, before libsodium reads it.
        if (hash.size() >= crypto_pwhash_STRBYTES)
            return false;
        return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                        static_cast<unsigned long long>(utf8.size()))
               == 0;
    }
    ParsedHash parsed;
    if (ParseHash(stored, &parsed)) {
        const QByteArray computed =
            Pbkdf2Sha256(plain.toUtf8(), parsed.salt, parsed.iterations, int(parsed.hash.size()));
        return ConstantTimeEquals(computed, parsed.hash);
    }
    // Reached for a value that is neither Argon2id nor well-formed PBKDF2, including a malformed
    // PBKDF2 string, which is then compared as though it were a plain password.
    return ConstantTimeEquals(plain.toUtf8(), stored.toUtf8());
}
