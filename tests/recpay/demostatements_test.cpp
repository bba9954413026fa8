// Every statement and list of the module opens on the demo company without a message and with
// lines: the views and columns they read exist on the engine under test.
#include "billfixture.h"

#include "baobiaobaseclass.h"
#include "cdgrid.h"
#include "demodata.h"
#include "mainform.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QSqlDatabase>

namespace {

class DemoStatementsTest : public BillFormTest {};

} // namespace

TEST_F(DemoStatementsTest, EveryStatementAndListOfTheModuleOpensFilledOnTheDemoCompany)
{
    const QDate today(2026, 3, 15);
    QSqlDatabase database = db.db();
    ASSERT_TRUE(database.transaction());
    FillDemoData(database, 1, today);
    ASSERT_TRUE(database.commit());
    db.params().setValue(QStringLiteral("systemdate"), today.toString(Qt::ISODate));
    db.params().setValue(QStringLiteral("kjday"), QStringLiteral("25"));

    recpay::TfdMainForm mainForm;
    for (const char *name : {"bXSDZBiao", "bCGDZBiao", "bXSKBiao", "bCFKBiao", "bZHYEBiao", "bXWJDJ", "bCWJDJ"}) {
        auto *action = mainForm.findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        QApplication::processEvents();
        QMdiSubWindow *sub = area.activeSubWindow();
        ASSERT_NE(sub, nullptr) << name;
        auto *form = dynamic_cast<TfbiaoBaseClass *>(sub->widget());
        ASSERT_NE(form, nullptr) << name;
        EXPECT_GT(form->Grid1->RowCount(), 1) << name << " shows no line";
        EXPECT_TRUE(dialogs.messages.isEmpty()) << name << ": " << dialogs.messages.join('|').toStdString();
        dialogs.messages.clear();
        sub->close();
        QApplication::processEvents();
    }
}
