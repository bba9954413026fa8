#include "shippedfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ShippedFiles, AHomeFolderElsewhereGetsTheTemplatesItLacksAndKeepsItsOwn)
{
    QTemporaryDir program, home;
    Write(program.filePath(QStringLiteral("cfg/biaoBaseClass.frf")), "shipped");
    Write(program.filePath(QStringLiteral("cfg/more/fdXSKD.att")), "attributes");
    Write(program.filePath(QStringLiteral("dot/应收票据.xlsx")), "template");
    Write(program.filePath(QStringLiteral("plunin/recpay.so")), "module");
    Write(home.filePath(QStringLiteral("cfg/biaoBaseClass.frf")), "edited by the operator");

    QStringList copied = CopyShippedFiles(program.path(), home.path());
    copied.sort();
    EXPECT_EQ(copied, (QStringList{QStringLiteral("cfg/more/fdXSKD.att"), QStringLiteral("dot/应收票据.xlsx")}));
    EXPECT_EQ(Read(home.filePath(QStringLiteral("cfg/biaoBaseClass.frf"))), QByteArray("edited by the operator"));
    EXPECT_EQ(Read(home.filePath(QStringLiteral("dot/应收票据.xlsx"))), QByteArray("template"));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("plunin/recpay.so"))));
    // A second start copies nothing, and the program folder as home is left as it is.
    EXPECT_EQ(CopyShippedFiles(program.path(), home.path()), QStringList());
    EXPECT_EQ(CopyShippedFiles(program.path(), program.path() + QStringLiteral("/.")), QStringList());
}

} // namespace
