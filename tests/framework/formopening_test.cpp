/*
 * Tests opening forms by class name into an MDI area through a form class registry: a class
 * already open is brought back instead of opened twice, an unknown name gives a message, and
 * report forms run their query, take a condition or close when empty. The fixture registers a
 * plain form and a sample report, attaches the test host to the area, and resets the static row
 * count that the sample report's query yields. The dialog service fake records the messages the
 * forms show, and TearDown detaches the host before the members go.
 */
#include "fakedialogservice.h"
#include "formclassregistry.h"
#include "formopening.h"
#include "testforms.h"
#include "testhost.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using standin::TfbiaoBaseClass;
using standin::TfbSampleReport;

namespace {

class FormOpening : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only these two classes can be opened by name in these tests.
        registry.RegisterFormClass<TfPlainForm>();
        registry.RegisterFormClass<TfbSampleReport>();
        // The host gets the area, the registry and an 800 by 600 size, with the two null arguments
        // left as they are.
        AttachTestHost(area, nullptr, nullptr, &registry, QSize(800, 600));
        // dataRows is static and shared by every report instance, so it is reset here and a value
        // from an earlier test cannot leak in.
        TfbiaoBaseClass::dataRows = 0;
    }
    void TearDown() override { DetachTestHost(area); }
    int openWindows() const { return int(area.subWindowList().size()); }

    FakeDialogService dialogs;
    QMdiArea area;
    FormClassRegistry registry;
};

} // namespace

TEST_F(FormOpening, OpeningTheSameClassTwiceRestoresTheFirstForm)
{
    // The form stays open between passes, so the second pass reuses it as well.
    for (const auto state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        QWidget *first = OpenFormByName(QStringLiteral("TfPlainForm"));
        ASSERT_NE(first, nullptr);
        auto *sub = qobject_cast<QMdiSubWindow *>(first->parentWidget());
        ASSERT_NE(sub, nullptr);
        sub->setWindowState(state);
        // The name in lower case finds the same form, so the lookup ignores case.
        QWidget *second = OpenFormByName(QStringLiteral("tfplainform"));
        EXPECT_EQ(second, first);
        EXPECT_EQ(openWindows(), 1);
        // Reopening clears both minimized and maximized and makes the sub-window active.
        EXPECT_FALSE(sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
        EXPECT_EQ(area.activeSubWindow(), sub);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FormOpening, UnknownClassNameShowsMessageAndOpensNothing)
{
    // No class of this name is registered.
    EXPECT_EQ(OpenFormByName(QStringLiteral("TfGYSBiao")), nullptr);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("系统没找到对应的功能模块.")});
    EXPECT_EQ(openWindows(), 0);
}

TEST_F(FormOpening, ReportRunsItsQueryWhenOpened)
{
    // OpenForm takes the registry entry directly; FindFormClass is dereferenced without a check,
    // which works because SetUp registered this name.
    auto *report = dynamic_cast<TfbSampleReport *>(OpenForm(*registry.FindFormClass(QStringLiteral("TfbSampleReport"))));
    ASSERT_NE(report, nullptr);
    // No condition was given, so the report ran its default query once.
    EXPECT_EQ(report->defaultQueries, 1);
    EXPECT_TRUE(IsReportForm(report));
}

TEST_F(FormOpening, EmptyReportClosesOnlyWhenAskedTo)
{
    TfbiaoBaseClass::dataRows = 0;
    // A condition, close-if-empty set and zero rows: the form is closed and null returned; its
    // deletion is deferred, so pending DeferredDelete events are flushed before the windows are
    // counted.
    EXPECT_EQ(OpenFormByName(QStringLiteral("TfbSampleReport"), QStringLiteral("数量>0"), true), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openWindows(), 0);

    // With close-if-empty off the empty report stays open after its default query.
    auto *kept = dynamic_cast<TfbSampleReport *>(OpenFormByName(QStringLiteral("TfbSampleReport"), {}, false));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->defaultQueries, 1);
    EXPECT_EQ(openWindows(), 1);
}

TEST_F(FormOpening, ConditionGoesToTheReportAndRefreshesIt)
{
    // Three rows keep the report from being empty, so it stays open.
    TfbiaoBaseClass::dataRows = 3;
    auto *report = dynamic_cast<TfbSampleReport *>(
        OpenFormByName(QStringLiteral("TfbSampleReport"), QStringLiteral("客户名称='张''三'"), true));
    ASSERT_NE(report, nullptr);
    // The condition arrives exactly as given, doubled quote included, and brings one refresh in
    // place of the default query.
    EXPECT_EQ(report->condition, QStringLiteral("客户名称='张''三'"));
    EXPECT_EQ(report->refreshes, 1);
    EXPECT_EQ(report->defaultQueries, 0);
}

TEST_F(FormOpening, PlainFormIgnoresConditionAndCloseOption)
{
    // A plain form opens normally; the condition and the close flag have no effect on it.
    QWidget *form = OpenFormByName(QStringLiteral("TfPlainForm"), QStringLiteral("x=1"), true);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(IsReportForm(form));
    EXPECT_EQ(openWindows(), 1);
}
