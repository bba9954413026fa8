#pragma once

#include "fakedialogservice.h"
#include "formclassregistry.h"
#include "operatorinput.h"
#include "testbill.h"
#include "testdatabase.h"

#include <QMdiArea>
#include <QStringList>
#include <gtest/gtest.h>

class QAction;


// An account set with the test bill's tables, an operator with every right on the test bill,
// the host's MDI area shown and the test bill registered under its class name.
class BillFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the test bill through OpenBillFormByName, as a module action or a list does.
    TfdTestBill *openBill(const QString &number = {});
    // The operator's rights character for the test bill.
    void setRights(int rights);
    // A numbering rule for the test bill: prefix TD, three digits.
    void setNumberRule(bool atSave);

    // ---- operator actions
    // Activates the MDI window holding the widget, as a click on its window does.
    void bringToFront(QWidget *widget);
    // Clicks the widget and replaces its text by typing into whatever took the focus.
    void typeInto(QWidget *widget, const QString &text);
    // Clicks a cell of a line grid (Grid1 when none is given) at the centre of its rectangle and
    // types text followed by Enter.
    void typeCell(TfdCustomBaseClass *form, int column, int row, const QString &text, TCDBGrid *grid = nullptr);
    // Types a line into the grid: name and quantity.
    void typeLine(TfdTestBill *form, int row, const QString &name, const QString &qty);
    // Clicks the action's tool-bar button (or triggers it when it has none).
    void press(TfdCustomBaseClass *form, QAction *action);
    // Leaves the focused widget for another one (by clicking it) and lets deferred work run.
    void clickAway(QWidget *target);

    // ---- stored data
    // Inserts a bill with its lines directly.
    void storeBill(const QString &number, const QDate &date, const QString &customer,
                   const QStringList &lineNames, int version = 0, bool audited = false);
    QString scalar(const QString &sql, const QVariantList &values = {}) { return db.scalar(sql, values); }
    int count(const QString &table, const QString &where = {}, const QVariantList &values = {});
    QStringList lineNames(const QString &number);
    QStringList logDescriptions();

    FakeDialogService dialogs;
    TestDatabase db;
    QMdiArea area;
    FormClassRegistry registry;
};
