#include "passwordhash.h"

#include <gtest/gtest.h>

namespace {

struct Pbkdf2Vector {
    QByteArray password;
    QByteArray salt;
    int iterations;
    int length;
    const char *hex;
};

TEST(Pbkdf2Sha256, MatchesPublishedVectors)
{
    const Pbkdf2Vector vectors[] = {
        {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 2, 32, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        // Longer than one block of the hash: two blocks concatenated, the second cut.
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
        {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, 16, "89b69d0516f829893c696226650a8687"},
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    };
    for (const Pbkdf2Vector &v : vectors)
        EXPECT_EQ(Pbkdf2Sha256(v.password, v.salt, v.iterations, v.length).toHex(), QByteArray(v.hex))
            << v.password.constData() << " / " << v.iterations;
}

TEST(PasswordHash, StoresAnArgon2idHashThatVerifiesOnlyTheRightPassword)
{
    const QString stored = HashPassword(QStringLiteral("管理员密码"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$v=19$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("管理员密码")));
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_FALSE(NeedsRehash(stored));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("管理员密码"), stored));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("管理员密"), stored));
    EXPECT_FALSE(VerifyPassword(QString(), stored));
    // A fresh salt every time: the same password never gives the same stored text.
    EXPECT_NE(HashPassword(QStringLiteral("管理员密码")), stored);
    // A damaged hash verifies nothing.
    QString damaged = stored;
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(VerifyPassword(QStringLiteral("管理员密码"), damaged));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("管理员密码"), QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$")));
}

// The program's cost is at least OWASP's minimum for Argon2id (19 MiB, 2 passes); a hash made at
// another cost (the tests' lowered one, or an older setting) is replaced at the next sign-in, as
// is any PBKDF2 hash or plain value.
TEST(PasswordHash, ProgramCostAndWhatNeedsARehash)
{
    const PasswordHashLimits program = DefaultPasswordHashLimits();
    EXPECT_GE(program.memoryBytes, size_t(19) * 1024 * 1024);
    EXPECT_GE(program.passes, 2u);
    const QString cheap = HashPassword(QStringLiteral("pw"));
    EXPECT_FALSE(NeedsRehash(cheap));
    SetPasswordHashLimitsForTests({2, 128 * 1024});
    EXPECT_TRUE(NeedsRehash(cheap));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("pw"), cheap));  // still verified at its own cost
    SetPasswordHashLimitsForTests({1, 64 * 1024});
    EXPECT_TRUE(NeedsRehash(HashPassword(QStringLiteral("pw"), QByteArray("salt"), 1000)));
    EXPECT_TRUE(NeedsRehash(QStringLiteral("plain")));
}

TEST(PasswordHash, OlderPbkdf2TextWithKnownSaltAndIterations)
{
    EXPECT_EQ(HashPassword(QStringLiteral("password"), QByteArray("salt"), 1),
              QStringLiteral("pbkdf2-sha256$1$c2FsdA==$Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs="));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("password"),
                               QStringLiteral("pbkdf2-sha256$1$c2FsdA==$Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=")));
}

TEST(PasswordHash, LegacyPlainValuesAreComparedExactly)
{
    struct Case {
        QString typed;
        QString stored;
        bool matches;
    };
    const Case cases[] = {
        {QStringLiteral("1234"), QStringLiteral("1234"), true},
        {QStringLiteral("abc"), QStringLiteral("ABC"), false},  // letter case counts
        {QStringLiteral("123"), QStringLiteral("1234"), false},
        {QStringLiteral("12345"), QStringLiteral("1234"), false},
        {QString(), QString(), false},  // no password stored: nothing matches
        {QStringLiteral("x"), QStringLiteral(""), false},
        {QStringLiteral("x"), QString(), false},
        {QStringLiteral("张'三"), QStringLiteral("张'三"), true},
        // Something that looks like a hash but is not one is a plain password.
        {QStringLiteral("pbkdf2-sha256$x$y$z"), QStringLiteral("pbkdf2-sha256$x$y$z"), true},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(IsPasswordHash(c.stored)) << c.stored.toStdString();
        EXPECT_EQ(VerifyPassword(c.typed, c.stored), c.matches) << c.typed.toStdString() << " vs " << c.stored.toStdString();
    }
}

TEST(PasswordHash, MalformedHashesAreNotTakenForHashes)
{
    for (const QString &s : {QStringLiteral("pbkdf2-sha256$0$c2FsdA==$Eg+2"), QStringLiteral("pbkdf2-sha256$1$$Eg+2"),
                             QStringLiteral("pbkdf2-sha256$1$c2FsdA==$***"), QStringLiteral("pbkdf2-sha256$1$c2FsdA=="),
                             QStringLiteral("pbkdf2-sha512$1$c2FsdA==$Eg+2")})
        EXPECT_FALSE(IsPasswordHash(s)) << s.toStdString();
}

} // namespace
