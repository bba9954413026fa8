/*
 * Tests how modules are loaded from a folder. LoadPlugins gets a folder that mixes copies of built
 * modules with files that are not modules. It must report each file that is not a module once
 * through the dialog service, and still fill the container with the navigation parts of the two
 * real modules. A folder that does not exist loads nothing and reports nothing.
 */
#include "fakedialogservice.h"
#include "formclassregistry.h"
#include "navigationbar.h"
#include "pluninloader.h"
#include "sessionparams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Looks in the plunin folder beside the test binary for a file whose base name matches, whatever
// its platform suffix. It returns an empty string when none matches, and the test's ASSERT stops
// on that.
QString BuiltModule(const QString &name)
{
    const QDir plunin(QCoreApplication::applicationDirPath() + QStringLiteral("/plunin"));
    for (const QString &file : plunin.entryList(QDir::Files))
        if (QFileInfo(file).baseName() == name)
            return plunin.filePath(file);
    return {};
}

// Gives base the suffix of the built recpay module, so every copied or written file looks like a
// library to the loader. For example, "notes" becomes "notes.so" when recpay was built as
// recpay.so.
QString LibraryName(const QString &base) { return base + QFileInfo(BuiltModule(QStringLiteral("recpay"))).suffix().prepend(QLatin1Char('.')); }

} // namespace

TEST(PluginLoader, FilesThatAreNotModulesAreReportedOnceEachAndTheOthersLoad)
{
    const QString recpay = BuiltModule(QStringLiteral("recpay"));
    const QString outsrc = BuiltModule(QStringLiteral("outsrc"));
    ASSERT_FALSE(recpay.isEmpty());
    ASSERT_FALSE(outsrc.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(recpay, dir.filePath(LibraryName(QStringLiteral("a-recpay")))));
    ASSERT_TRUE(QFile::copy(outsrc, dir.filePath(LibraryName(QStringLiteral("b-outsrc")))));
    QFile junk(dir.filePath(LibraryName(QStringLiteral("notes"))));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a library");
    junk.close();
    // A real shared library without the GetInterface export.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/libcore.so"),
                            dir.filePath(LibraryName(QStringLiteral("plain")))));
    QFile readme(dir.filePath(QStringLiteral("readme.txt")));
    ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
    readme.close();

    FakeDialogService dialogs;
    SessionParams params;
    // The same 600 characters of code 127 that an administrator's session gets in the login tests.
    params.setValue(QStringLiteral("quanxian"), QString(600, QChar(127)));
    FormClassRegistry registry;
    TVXDataSetSpool *pool = nullptr;
    HostContext context{nullptr, pool, &params, nullptr, &registry};
    TPlunLoader loader;
    loader.context = &context;
    TnavPluninContainer container;
    LoadPlugins(loader, dir.path(), container);

    // Two reports are expected: the text file named like a library and the library without the
    // export. readme.txt has no library suffix, so it is not reported.
    ASSERT_EQ(dialogs.plain.size(), 2) << dialogs.plain.join(QLatin1Char('\n')).toStdString();
    for (const QString &message : dialogs.plain)
        EXPECT_TRUE(message.startsWith(QStringLiteral("LoadLibrary failed ,code :"))) << message.toStdString();
    ASSERT_EQ(container.count(), 2);
    QStringList captions;
    for (int i = 0; i < container.count(); ++i) {
        ASSERT_NE(container.groupBars[i], nullptr);
        ASSERT_NE(container.menuRoots[i], nullptr);
        ASSERT_NE(container.mainPanels[i], nullptr);
        ASSERT_NE(container.permissionPages[i], nullptr);
        // The caption comes from the first tab of each module's permission page. The list is
        // sorted because the test does not assert a load order.
        captions << container.permissionPages[i]->tabText(0);
    }
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("外发管理"), QStringLiteral("应收应付")}));
}

TEST(PluginLoader, MissingFolderLoadsNothingQuietly)
{
    FakeDialogService dialogs;
    TPlunLoader loader;
    TnavPluninContainer container;
    // With no folder, there is no count and no message.
    LoadPlugins(loader, QStringLiteral("/nonexistent/plunin"), container);
    EXPECT_EQ(container.count(), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}
