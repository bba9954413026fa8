// The module as the host loads it: its actions 收款单 and 付款单 open the module's own bills.
#include "billfixture.h"

#include "pluninclass.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QMdiSubWindow>

namespace {

QString BuiltModule(const QString &name)
{
    // Looks in the plunin folder beside the test executable.
    const QDir plunin(QCoreApplication::applicationDirPath() + QStringLiteral("/plunin"));
    // Matches on base name only, so any platform suffix on the library file is accepted. An empty
    // result, when nothing matches, makes the load below fail with its error text.
    for (const QString &file : plunin.entryList(QDir::Files))
        if (QFileInfo(file).baseName() == name)
            return plunin.filePath(file);
    return {};
}

} // namespace

class RecpayModuleTest : public BillFormTest {};

TEST_F(RecpayModuleTest, ReceiptAndPaymentActionsOpenTheRealBills)
{
    QLibrary library(BuiltModule(QStringLiteral("recpay")));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    using GetInterface = TvxPlunInterface *(*)();
    // GetInterface is resolved by its unmangled name and called with no arguments to obtain the
    // module.
    auto get = reinterpret_cast<GetInterface>(library.resolve("GetInterface"));
    ASSERT_TRUE(get);
    TvxPlunInterface *module = get();
    HostContext context{qApp, &db.pool(), &db.params(), nullptr, &registry};
    module->Attach(&context);
    const QStringList names = registry.names();
    ASSERT_GE(names.size(), 3);
    // Attach registers the module's form classes: entries 1 and 2 must be the receipt and payment
    // bill classes.
    EXPECT_EQ(names.mid(1, 2), (QStringList{"TfdXSKD", "TfdCFKD"}));

    PluginSurfaces surfaces;
    module->GetSurfaces(&surfaces);
    ASSERT_TRUE(surfaces.mainPanel);
    QWidget *mainForm = surfaces.mainPanel->window();
    for (const auto &[action, className, caption] :
         {std::tuple{"aNewXSK", "recpay::TfdXSKD", "收款单"}, std::tuple{"aNewCFK", "recpay::TfdCFKD", "付款单"}}) {
        auto *a = mainForm->findChild<QAction *>(QString::fromLatin1(action));
        ASSERT_TRUE(a) << action;
        a->trigger();
        // Events are processed so the sub-window opened by the action is active before it is read.
        QApplication::processEvents();
        QMdiSubWindow *sub = area.activeSubWindow();
        ASSERT_TRUE(sub) << action;
        EXPECT_STREQ(sub->widget()->metaObject()->className(), className);
        EXPECT_EQ(qobject_cast<TfdCustomBaseClass *>(sub->widget())->BillName(), QString::fromUtf8(caption));
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}
