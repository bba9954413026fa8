#pragma once

#include "fakedialogservice.h"
#include "formclassregistry.h"
#include "testdatabase.h"

#include <QMdiArea>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QAction;
class TbasedataForm;
class TfdBasePluninForm;
class TCDGrid;

// Types text into the widget that has the focus, as an operator does: ASCII through key presses,
// other characters committed by the input method.
void OperatorTypes(const QString &text);
// Clicks the widget, selects what it shows and types text over it.
void OperatorTypesInto(QWidget *widget, const QString &text);
// Clicks a line of a report grid at the centre of its first cell.
void OperatorClicksLine(TCDGrid *grid, int row);
// Presses the tool-bar button of an action (or triggers it when it has none).
void OperatorPresses(QAction *action);
// Runs script on the next modal dialog as soon as it shows (inside its event loop).
void WhenModalShows(std::function<void(QWidget *dialog)> script);

// An account set, the host's MDI area shown, the pool and session attached for the framework,
// and an operator with every right.
class MasterDataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    int count(const QString &table, const QString &where = {}, const QVariantList &values = {});
    QString scalar(const QString &sql, const QVariantList &values = {}) { return db.scalar(sql, values); }
    // The texts of one column of a report grid, line by line.
    static QStringList columnTexts(TCDGrid *grid, int column);

    FakeDialogService dialogs;
    TestDatabase db;
    QMdiArea area;
    FormClassRegistry registry;
};

// Presses a navigation entry of a module's main form and returns the form it brought up in the
// area (null when the entry is not in the module's navigation group or opened nothing).
QWidget *OpenFromNavigation(TfdBasePluninForm &mainForm, QMdiArea &area, const QString &actionName);

// The master-data fixture with a module's main form built (its forms registered) and the
// navigation actions at hand.
template <class MainForm>
class ModuleMasterDataTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        mainForm = std::make_unique<MainForm>();
    }
    void TearDown() override
    {
        MasterDataTest::TearDown();
        mainForm.reset();
    }

    // Presses a navigation entry of the module and returns the form it brought up.
    QWidget *openFromNavigation(const QString &actionName) { return OpenFromNavigation(*mainForm, area, actionName); }

    std::unique_ptr<MainForm> mainForm;
};
