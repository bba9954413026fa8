/*
 * Tests UpdateShippedFiles, which copies templates from a program folder into a home folder and
 * records what it copied in a manifest, so that later runs can tell untouched copies from edited
 * ones. Each run returns three lists of relative paths: files copied fresh, files replaced in
 * place, and files offered beside a kept copy under a name carrying the version. Tests call it
 * repeatedly on one home with different program folders to mimic upgrades, so the order of calls
 * within a test matters.
 */
#include "shippedfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Write(const QString &path, const QByteArray &data)
{
    // Creates the parent folders first because template paths such as cfg/more/ are nested. A
    // failed open aborts only this helper, through ASSERT_TRUE.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

QByteArray Read(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as an empty array, which keeps the comparisons simple.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The copied lists have no fixed order, so they are sorted before comparison.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

TEST(ShippedFiles, AHomeFolderElsewhereGetsTheTemplatesItLacksAndKeepsItsOwn)
{
    QTemporaryDir program, home;
    Write(program.filePath(QStringLiteral("cfg/biaoBaseClass.frf")), "shipped");
    Write(program.filePath(QStringLiteral("cfg/more/fdXSKD.att")), "attributes");
    Write(program.filePath(QStringLiteral("dot/应收票据.xlsx")), "template");
    // plunin holds a module rather than a template. The test expects it never to reach the home
    // folder, while the cfg and dot files do.
    Write(program.filePath(QStringLiteral("plunin/recpay.so")), "module");
    // A home folder from before the program remembered what it copied: whether the operator
    // edited this file is unknown, so it is kept and the shipped one put beside it.
    Write(home.filePath(QStringLiteral("cfg/biaoBaseClass.frf")), "edited by the operator");

    const ShippedFilesUpdate first = UpdateShippedFiles(program.path(), home.path(), QStringLiteral("4.0.0"));
    EXPECT_EQ(Sorted(first.copied), (QStringList{QStringLiteral("cfg/more/fdXSKD.att"), QStringLiteral("dot/应收票据.xlsx")}));
    EXPECT_EQ(first.replaced, QStringList());
    // The offered name puts new-<version> before the extension, so biaoBaseClass.frf becomes
    // biaoBaseClass.new-4.0.0.frf.
    EXPECT_EQ(first.offered, QStringList{QStringLiteral("cfg/biaoBaseClass.new-4.0.0.frf")});
    EXPECT_EQ(Read(home.filePath(QStringLiteral("cfg/biaoBaseClass.frf"))), QByteArray("edited by the operator"));
    EXPECT_EQ(Read(home.filePath(QStringLiteral("cfg/biaoBaseClass.new-4.0.0.frf"))), QByteArray("shipped"));
    EXPECT_EQ(Read(home.filePath(QStringLiteral("dot/应收票据.xlsx"))), QByteArray("template"));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("plunin/recpay.so"))));
    // A second start changes nothing, and the program folder as home is left as it is.
    const ShippedFilesUpdate second = UpdateShippedFiles(program.path(), home.path(), QStringLiteral("4.0.0"));
    EXPECT_TRUE(second.copied.isEmpty() && second.replaced.isEmpty() && second.offered.isEmpty());
    // A home path spelled as the program folder plus "/." counts as the same folder. Nothing is
    // copied, and no manifest is written into the program folder.
    const ShippedFilesUpdate own = UpdateShippedFiles(program.path(), program.path() + QStringLiteral("/."), QStringLiteral("4.0.0"));
    EXPECT_TRUE(own.copied.isEmpty() && own.replaced.isEmpty() && own.offered.isEmpty());
    EXPECT_FALSE(QFile::exists(program.filePath(kShippedManifest)));
}

TEST(ShippedFiles, AnUpgradeReplacesAnUnchangedTemplateAndKeepsAChangedOne)
{
    QTemporaryDir home;
    QTemporaryDir v1, v2, v3;
    const QString a = QStringLiteral("cfg/biaoBaseClass.frf"), b = QStringLiteral("cfg/fdXSKD.frf"),
                  x = QStringLiteral("dot/应收票据.xlsx");
    Write(v1.filePath(a), "a 1");
    Write(v1.filePath(b), "b 1");
    Write(v1.filePath(x), "x 1");
    Write(v2.filePath(a), "a 2");
    Write(v2.filePath(b), "b 2");
    Write(v2.filePath(x), "x 1");
    Write(v3.filePath(a), "a 2");
    Write(v3.filePath(b), "b 3");
    Write(v3.filePath(x), "x 1");

    // The first run into an empty home copies all three files and records them in the manifest.
    EXPECT_EQ(UpdateShippedFiles(v1.path(), home.path(), QStringLiteral("4.0.0")).copied.size(), 3);
    Write(home.filePath(b), "b 1, edited by the operator");

    // Against v2, file a is unchanged in the home folder, so it is replaced. File b was edited, so
    // v2's b is offered as fdXSKD.new-4.1.0.frf. File x is the same in v1 and v2, so it is left
    // alone.
    const ShippedFilesUpdate upgrade = UpdateShippedFiles(v2.path(), home.path(), QStringLiteral("4.1.0"));
    EXPECT_EQ(upgrade.copied, QStringList());
    EXPECT_EQ(upgrade.replaced, QStringList{a});
    EXPECT_EQ(upgrade.offered, QStringList{QStringLiteral("cfg/fdXSKD.new-4.1.0.frf")});
    EXPECT_EQ(Read(home.filePath(a)), QByteArray("a 2"));
    EXPECT_EQ(Read(home.filePath(b)), QByteArray("b 1, edited by the operator"));
    EXPECT_EQ(Read(home.filePath(QStringLiteral("cfg/fdXSKD.new-4.1.0.frf"))), QByteArray("b 2"));
    EXPECT_EQ(Read(home.filePath(x)), QByteArray("x 1"));
    // The replaced file must stay writable for the operator.
    EXPECT_TRUE(QFileInfo(home.filePath(a)).isWritable());

    // Starting the same version again offers nothing twice; an operator who deletes a template
    // gets the shipped one back.
    QFile::remove(home.filePath(x));
    const ShippedFilesUpdate again = UpdateShippedFiles(v2.path(), home.path(), QStringLiteral("4.1.0"));
    // Only the deleted x is copied again, and the b file already offered for 4.1.0 is not offered
    // a second time.
    EXPECT_EQ(again.copied, QStringList{x});
    EXPECT_TRUE(again.replaced.isEmpty() && again.offered.isEmpty());

    // The next version offers its own file beside the still-changed one; once the operator takes
    // over a shipped version as it is, that file follows upgrades again.
    const ShippedFilesUpdate third = UpdateShippedFiles(v3.path(), home.path(), QStringLiteral("4.2.0"));
    EXPECT_EQ(third.offered, QStringList{QStringLiteral("cfg/fdXSKD.new-4.2.0.frf")});
    EXPECT_EQ(Read(home.filePath(b)), QByteArray("b 1, edited by the operator"));
    // Writing exactly v3's content into b makes the home copy match the shipped one. The next run
    // then reports nothing, and b follows upgrades again: going back to v1 replaces both a and b.
    Write(home.filePath(b), "b 3");
    const ShippedFilesUpdate adopted = UpdateShippedFiles(v3.path(), home.path(), QStringLiteral("4.2.0"));
    EXPECT_TRUE(adopted.copied.isEmpty() && adopted.replaced.isEmpty() && adopted.offered.isEmpty());
    const ShippedFilesUpdate back = UpdateShippedFiles(v1.path(), home.path(), QStringLiteral("4.3.0"));
    EXPECT_EQ(Sorted(back.replaced), Sorted({a, b}));
    EXPECT_EQ(Read(home.filePath(b)), QByteArray("b 1"));
}

TEST(ShippedFiles, AFileNoLongerShippedStaysInTheHomeFolder)
{
    QTemporaryDir home, v1, v2;
    Write(v1.filePath(QStringLiteral("cfg/old.frf")), "old");
    Write(v2.filePath(QStringLiteral("cfg/new.frf")), "new");
    UpdateShippedFiles(v1.path(), home.path(), QStringLiteral("4.0.0"));
    EXPECT_EQ(UpdateShippedFiles(v2.path(), home.path(), QStringLiteral("4.1.0")).copied,
              QStringList{QStringLiteral("cfg/new.frf")});
    EXPECT_EQ(Read(home.filePath(QStringLiteral("cfg/old.frf"))), QByteArray("old"));
    // A file dropped from the shipped set keeps its home copy but leaves the manifest.
    EXPECT_FALSE(Read(home.filePath(kShippedManifest)).contains("cfg/old.frf"));
    // Shipped again later, the copy is of unknown origin to the manifest: kept when it differs.
    Write(v2.filePath(QStringLiteral("cfg/old.frf")), "old 2");
    // With no manifest entry, the differing home copy is kept and the shipped one is offered as
    // old.new-4.2.0.frf.
    EXPECT_EQ(UpdateShippedFiles(v2.path(), home.path(), QStringLiteral("4.2.0")).offered,
              QStringList{QStringLiteral("cfg/old.new-4.2.0.frf")});
}

} // namespace
