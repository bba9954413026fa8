#include "passwordhash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>

namespace {

const QString kPrefix = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltLength = 16;
constexpr int kHashLength = 32;
constexpr int kMaxIterations = 10000000;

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

bool ParseHash(const QString &stored, ParsedHash *out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kPrefix)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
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

} // namespace

QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength)
{
    QByteArray derived;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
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
    QByteArray salt(kSaltLength, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltLength / 4);
    return HashPassword(plain, salt, kPasswordHashIterations);
}

bool IsPasswordHash(const QString &stored)
{
    ParsedHash parsed;
    return ParseHash(stored, &parsed);
}

bool VerifyPassword(const QString &plain, const QString &stored)
{
    ParsedHash parsed;
    if (ParseHash(stored, &parsed)) {
        const QByteArray computed =
            Pbkdf2Sha256(plain.toUtf8(), parsed.salt, parsed.iterations, int(parsed.hash.size()));
        return ConstantTimeEquals(computed, parsed.hash);
    }
    return ConstantTimeEquals(plain.toUtf8(), stored.toUtf8());
}
