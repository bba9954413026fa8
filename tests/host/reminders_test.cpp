#include "fakedialogservice.h"
#include "formclassregistry.h"
#include "formopening.h"
#include "pluginhost.h"
#include "reminders.h"
#include "reportformopening.h"
#include "testdatabase.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

// Stands in for the report form base; each reminder report finds the rows set for its class. The
// openers know a report by its class name without the namespace; the namespace keeps the stand-in
// apart from the real base of the framework library that this program links too.
namespace reminderstandin {

class TfbiaoBaseClass : public QWidget, public ReportFormOpening {
    Q_OBJECT
public:
    explicit TfbiaoBaseClass(QWidget *parent = nullptr) : QWidget(parent) {}
    // The count includes one header row, so a class with no data rows reports 1. The default query
    // and the refresh both recompute it from the static table.
    void runDefaultQuery() override { rows = 1 + dataRows(); }
    // Conditions go into one shared list so a test can check the filter text a reminder applied.
    void applyCondition(const QString &text) override { conditions() << text; }
    void refreshReport() override { rows = 1 + dataRows(); }
    int reportGridRowCount() const override { return rows; }
    // ClassNameOf drops the namespace from the meta-object class name, so the lookup key matches
    // the plain name a test writes, such as "TNoDinDan".
    int dataRows() const { return rowsByClass().value(FormClassRegistry::ClassNameOf(metaObject()->className())); }

    // Function-local statics are shared by every instance. SetUp clears them so that no counts or
    // conditions carry over from one test to the next.
    static QHash<QString, int> &rowsByClass() { static QHash<QString, int> h; return h; }
    static QStringList &conditions() { static QStringList c; return c; }
    int rows = 1;
};

} // namespace reminderstandin

using reminderstandin::TfbiaoBaseClass;

// Each reminder report is its own Q_OBJECT subclass, so its metaObject class name is the name the
// registry and the openers look up.
#define REMINDER_REPORT(Name)                                                                  \
    class Name : public TfbiaoBaseClass {                                                      \
        Q_OBJECT                                                                               \
    public:                                                                                    \
        explicit Name(QWidget *parent = nullptr) : TfbiaoBaseClass(parent) {}                 \
    };
REMINDER_REPORT(TNoDinDan)
REMINDER_REPORT(TfbCDDB)
REMINDER_REPORT(TfbSafeKC)

namespace {

class Reminders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The area must be shown for the active-subwindow checks later on. SetUp then hands it to
        // FormWorkspace and attaches a host context whose registry holds the three reports.
        area.show();
        FormWorkspace::setMdiArea(&area);
        registry.RegisterFormClass<TNoDinDan>();
        registry.RegisterFormClass<TfbCDDB>();
        registry.RegisterFormClass<TfbSafeKC>();
        PluginHost::attach(HostContext{nullptr, &db.pool(), &db.params(), nullptr, &registry});
        TfbiaoBaseClass::rowsByClass().clear();
        TfbiaoBaseClass::conditions().clear();
        // 600 characters of code 127 switch every right on; setRight then lowers one right at a
        // time.
        db.params().setValue(QStringLiteral("quanxian"), QString(600, QChar(127)));
        reminders.beep = [this] { ++beeps; };
    }
    void TearDown() override
    {
        FormWorkspace::setMdiArea(nullptr);
        PluginHost::attach(HostContext{});
    }
    QStringList openClasses()
    {
        // Flushes deferred deletes first, so a reminder that closed itself with deleteLater no
        // longer appears in the subwindow list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList out;
        for (QMdiSubWindow *sub : area.subWindowList())
            out << QString::fromLatin1(sub->widget()->metaObject()->className());
        return out;
    }
    void setRight(int function, int code)
    {
        QString s = db.params().value(QStringLiteral("quanxian"));
        // Function numbers are 1-based, so right 139 sits at index 138 of the string.
        s[function - 1] = QChar(code);
        db.params().setValue(QStringLiteral("quanxian"), s);
    }

    TestDatabase db;
    FakeDialogService dialogs;
    QMdiArea area;
    FormClassRegistry registry;
    StartupReminders reminders;
    int beeps = 0;
};

} // namespace

TEST_F(Reminders, SwitchedOnButWithoutOpenRightNothingHappens)
{
    db.params().setValue(QStringLiteral("YQCGTX"), QStringLiteral("1"));
    TfbiaoBaseClass::rowsByClass()[QStringLiteral("TNoDinDan")] = 5;
    // With right 139 lowered to 0x3E, the switched-on reminder neither beeps nor opens a window,
    // even though its report has five rows.
    setRight(139, 0x3E);
    reminders.run(db.pool(), db.params());
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(openClasses().isEmpty());
}

TEST_F(Reminders, SwitchesOtherThanExactlyOneAreOff)
{
    // "1 " with a trailing space and "true" both count as off, as does '0' in CONFIG; only the
    // exact text 1 switches a reminder on.
    db.params().setValue(QStringLiteral("YQCGTX"), QStringLiteral("1 "));
    db.params().setValue(QStringLiteral("CGJHTX"), QStringLiteral("true"));
    db.exec(QStringLiteral("INSERT INTO CONFIG (IDTYPE, IDVALUE) VALUES ('SAFEKCTX', '0')"));
    reminders.run(db.pool(), db.params());
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(openClasses().isEmpty());
}

TEST_F(Reminders, EmptyReminderClosesItselfAfterTheBeep)
{
    // The SAFEKCTX switch is read from the CONFIG table. Its report has no data rows, so the
    // window closes itself after the beep.
    db.exec(QStringLiteral("INSERT INTO CONFIG (IDTYPE, IDVALUE) VALUES ('SAFEKCTX', '1')"));
    reminders.run(db.pool(), db.params());
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(openClasses().isEmpty());
}

TEST_F(Reminders, RemindersWithRowsStayOpenTheSecondInFront)
{
    db.params().setValue(QStringLiteral("YQCGTX"), QStringLiteral("1"));
    db.params().setValue(QStringLiteral("CGJHTX"), QStringLiteral("1"));
    // systemdate is set to a fixed date, yet the condition expected below uses today's date, so
    // the filter follows the clock and not the session date.
    db.params().setValue(QStringLiteral("systemdate"), QStringLiteral("2020-01-01"));
    TfbiaoBaseClass::rowsByClass()[QStringLiteral("TNoDinDan")] = 2;
    TfbiaoBaseClass::rowsByClass()[QStringLiteral("TfbCDDB")] = 1;
    reminders.run(db.pool(), db.params());
    // There is one beep per reminder that ran. Both windows stay open in the order they ran, and
    // the last one is active.
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(openClasses(), (QStringList{QStringLiteral("TNoDinDan"), QStringLiteral("TfbCDDB")}));
    ASSERT_NE(area.activeSubWindow(), nullptr);
    EXPECT_STREQ(area.activeSubWindow()->widget()->metaObject()->className(), "TfbCDDB");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(TfbiaoBaseClass::conditions(),
              QStringList{QStringLiteral("交货时间='%1 00:00:00' AND 数量>已交数").arg(today)});
}

TEST_F(Reminders, UnregisteredReportShowsTheRegistryMessage)
{
    // An empty registry replaces the one from SetUp, so the report cannot be created. The beep
    // still comes first, and then the registry's message reaches the dialog service.
    FormClassRegistry empty;
    PluginHost::attach(HostContext{nullptr, &db.pool(), &db.params(), nullptr, &empty});
    db.params().setValue(QStringLiteral("YQCGTX"), QStringLiteral("1"));
    reminders.run(db.pool(), db.params());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("系统没找到对应的功能模块.")});
}

#include "reminders_test.moc"
