// The sweep over every form: each form class the loaded modules register, and each form their
// navigation opens, gets the table of bad values typed into every input, then its save or
// refresh. The program must still run, speak Chinese, and leave the database as it was whenever
// it refused a save. Nothing here names a form: a new form is swept as soon as a module
// registers it.
#include "demodata.h"
#include "fakedialogservice.h"
#include "formclassregistry.h"
#include "formopening.h"
#include "formsweep.h"
#include "permissions.h"
#include "pluginhost.h"
#include "pluninclass.h"
#include "testdatabase.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

class FormSweepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldHome = qgetenv("PAXMOR_HOME");
        qputenv("PAXMOR_HOME", m_home.path().toLocal8Bit());
        const QDate today(2026, 3, 15);
        QSqlDatabase database = db.db();
        ASSERT_TRUE(database.transaction());
        FillDemoData(database, 1, today);
        ASSERT_TRUE(database.commit());
        db.params().setValue(QStringLiteral("username"), QStringLiteral("王五"));
        db.params().setValue(QStringLiteral("quanxian"), Permissions::AdministratorString());
        db.params().setValue(QStringLiteral("systemdate"), today.toString(Qt::ISODate));
        db.params().setValue(QStringLiteral("kjday"), QStringLiteral("25"));
        db.params().setValue(QStringLiteral("JEDEC"), QStringLiteral("2"));
        area.resize(1200, 800);
        area.show();
        QApplication::setActiveWindow(&area);
        FormWorkspace::setMdiArea(&area);
        context = HostContext{qApp, &db.pool(), &db.params(), nullptr, &registry};
        PluginHost::attach(context);
    }

    void TearDown() override
    {
        area.closeAllSubWindows();
        QApplication::processEvents();
        qputenv("PAXMOR_HOME", m_oldHome);
    }

    // Loads every module of the program folder's plunin/ as the host does; returns their main
    // windows (whose actions are the navigation).
    QList<QWidget *> loadModules()
    {
        QList<QWidget *> mainForms;
        const QDir plunin(QCoreApplication::applicationDirPath() + QStringLiteral("/plunin"));
        for (const QString &file : plunin.entryList(QDir::Files)) {
            auto *library = new QLibrary(plunin.filePath(file));  // modules stay loaded for the run
            if (!library->load())
                continue;
            auto get = reinterpret_cast<GetInterfaceFunction>(library->resolve(kGetInterfaceExport));
            if (!get)
                continue;
            TvxPlunInterface *module = get();
            module->Attach(&context);
            PluginSurfaces surfaces;
            module->GetSurfaces(&surfaces);
            if (surfaces.mainPanel)
                mainForms << surfaces.mainPanel->window();
        }
        return mainForms;
    }

    void closeForm(QWidget *form)
    {
        QPointer<QWidget> alive(form);
        if (alive)
            CloseForm(alive);
        QApplication::processEvents();
        area.closeAllSubWindows();
        QApplication::processEvents();
    }

    FakeDialogService dialogs;
    TestDatabase db;
    QMdiArea area;
    FormClassRegistry registry;
    HostContext context;

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

} // namespace

TEST_F(FormSweepTest, EveryFormOfEveryModuleTakesBadInputWithoutCrashOrEnglishOrAChangedDatabase)
{
    const QList<QWidget *> mainForms = loadModules();
    ASSERT_FALSE(mainForms.isEmpty()) << "no module in plunin/";
    ASSERT_GT(registry.count(), 0);

    FormSweep sweep(dialogs, db.db());
    QSet<QString> swept;
    for (const QString &name : registry.names()) {
        QWidget *form = OpenFormByName(name);
        QApplication::processEvents();
        if (!form)
            continue;
        swept.insert(QString::fromLatin1(form->metaObject()->className()));
        sweep.sweep(form, name);
        closeForm(form);
    }
    // The navigation reaches forms through actions too (some with a condition of their own).
    for (QWidget *mainForm : mainForms) {
        for (QAction *action : mainForm->findChildren<QAction *>()) {
            if (action->objectName().isEmpty() || !action->isEnabled() || action->menu())
                continue;
            area.closeAllSubWindows();
            QApplication::processEvents();
            action->trigger();
            QApplication::processEvents();
            QMdiSubWindow *sub = area.activeSubWindow();
            if (!sub || !sub->widget())
                continue;
            QWidget *form = sub->widget();
            const QString className = QString::fromLatin1(form->metaObject()->className());
            if (!swept.contains(className)) {
                swept.insert(className);
                sweep.sweep(form, action->text() + QStringLiteral(" (") + className + u')');
            }
            closeForm(form);
        }
    }

    std::cout << "swept " << sweep.formsSwept.size() << " forms and dialogs:\n  "
              << sweep.formsSwept.join(QStringLiteral("\n  ")).toStdString() << "\nmessages shown:\n  "
              << sweep.messagesSeen.join(QStringLiteral("\n  ")).toStdString() << std::endl;
    EXPECT_GE(swept.size(), 10) << "the sweep reached too few forms to mean anything";
    EXPECT_TRUE(sweep.findings.isEmpty()) << sweep.findings.join(QLatin1Char('\n')).toStdString();
}
