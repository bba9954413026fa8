/*
 * Checks three host readers against files written into a HostHome folder: ReadCatalog takes the
 * Initial Catalog value from a data link file, AccountSets lists the sections of a database.ini
 * and resolves their data links, and LoginIni picks the login for a given data link. Each test
 * writes its input bytes first and then calls the reader, so every expectation depends only on
 * those bytes.
 */
#include "accountsets.h"
#include "hosthome.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Writes raw bytes so a test controls the exact encoding, byte order mark included. The open
// result is not checked, so a failed open leaves no file and shows up later as a failing
// expectation.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

} // namespace

TEST(ReadCatalog, ReadsUtf16And8BitDataLinks)
{
    HostHome home;
    const QString text = QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                                        "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;"
                                        "Initial Catalog=ABC;Data Source=server1\r\n");
    // WriteBom puts the little-endian byte order mark first. The same text is also written as
    // UTF-8, so the reader must give "ABC" for both encodings.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    WriteBytes(home.path(QStringLiteral("wide.udl")), utf16.encode(text));
    WriteBytes(home.path(QStringLiteral("narrow.udl")), text.toUtf8());
    WriteBytes(home.path(QStringLiteral("chinese.udl")),
               QStringLiteral("Provider=PostgreSQL;Initial Catalog=帐套一;Data Source=localhost").toUtf8());

    // Bare names resolve against the home folder, and the next lines show that a full path works
    // too. A missing file gives a null QString rather than an error.
    EXPECT_EQ(ReadCatalog(QStringLiteral("wide.udl")), QStringLiteral("ABC"));
    EXPECT_EQ(ReadCatalog(QStringLiteral("narrow.udl")), QStringLiteral("ABC"));
    EXPECT_EQ(ReadCatalog(home.path(QStringLiteral("narrow.udl"))), QStringLiteral("ABC"));
    EXPECT_EQ(ReadCatalog(QStringLiteral("chinese.udl")), QStringLiteral("帐套一"));
    EXPECT_EQ(ReadCatalog(QStringLiteral("missing.udl")), QString());
}

TEST(AccountSets, SectionsInFileOrderWithDataLinkDefault)
{
    HostHome home;
    WriteBytes(home.path(QStringLiteral("database.ini")),
               QStringLiteral("[乙公司]\nDATALINK=b.udl\n\n[甲公司]\n; no data link\n[Z]\ndatalink = z.udl\n").toUtf8());
    const QString ini = home.path(QStringLiteral("database.ini"));
    // Names keep the order in which the sections appear in the file; they are not sorted.
    EXPECT_EQ(AccountSets::Names(ini), (QStringList{QStringLiteral("乙公司"), QStringLiteral("甲公司"), QStringLiteral("Z")}));
    EXPECT_EQ(AccountSets::DataLinkOf(ini, QStringLiteral("乙公司")), QStringLiteral("b.udl"));
    // A section without DATALINK and a section absent from the file both fall back to connect.udl.
    // "z" finds section "Z" through a spaced, lowercase key, so both the section and the key are
    // matched without regard to case here.
    EXPECT_EQ(AccountSets::DataLinkOf(ini, QStringLiteral("甲公司")), QStringLiteral("connect.udl"));
    EXPECT_EQ(AccountSets::DataLinkOf(ini, QStringLiteral("z")), QStringLiteral("z.udl"));
    EXPECT_EQ(AccountSets::DataLinkOf(ini, QStringLiteral("removed")), QStringLiteral("connect.udl"));

    QString error;
    // A missing file and an empty file both give an empty list and set the error text.
    EXPECT_TRUE(AccountSets::Names(home.path(QStringLiteral("none.ini")), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    WriteBytes(ini, QByteArray());
    EXPECT_TRUE(AccountSets::Names(ini, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(LoginIni, AnAccountSetWithItsOwnSectionLogsInWithItElseWithTheSharedOne)
{
    HostHome home;
    WriteBytes(home.path(QStringLiteral("login.ini")),
               QStringLiteral("[LOGIN]\nUSER NAME=old_office\nPASSWORD=\n"
                              "[LOGIN:data/华东.udl]\nUSER NAME=huadong\nPASSWORD=p'w\n")
                   .toUtf8());
    // Each case gives a data link and the credentials expected for it. Only data/华东.udl has its
    // own section, matched also with a backslash separator; any other link, or an empty one, gets
    // the shared [LOGIN] section.
    const struct {
        const char *dataLink, *user, *password;
    } cases[] = {{"data/华东.udl", "huadong", "p'w"},
                 {"data\\华东.udl", "huadong", "p'w"},  // as a Windows database.ini may write it
                 {"data/其他.udl", "old_office", ""},
                 {"", "old_office", ""}};
    for (const auto &c : cases) {
        LoginIni login;
        QString error;
        ASSERT_TRUE(login.read(home.path(QStringLiteral("login.ini")), &error, QString::fromUtf8(c.dataLink)));
        EXPECT_EQ(login.userName, QString::fromUtf8(c.user)) << c.dataLink;
        EXPECT_EQ(login.password, QString::fromUtf8(c.password)) << c.dataLink;
    }
}
