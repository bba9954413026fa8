#pragma once

#include "billfixture.h"
#include "pluninform.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

class TCDGrid;
class TfbiaoBaseClass;

// The bill-form fixture for a module's lists and statements: an empty home folder (no stored grid
// layouts), the session date 2026-03-15 and, once a test's SetUp builds it, the module's main form
// whose actions open the forms as the navigation does.
class ModuleListsTest : public BillFormTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the module's main form (which registers its forms); call after the fixture's SetUp.
    template <class MainForm>
    MainForm *buildModule()
    {
        auto *form = new MainForm;
        m_module.reset(form);
        return form;
    }

    // Triggers the module's action and returns the form it brought to the front.
    QWidget *triggerAction(const QString &action);
    template <class Form>
    Form *openFromAction(const QString &action)
    {
        return dynamic_cast<Form *>(triggerAction(action));
    }
    // Opens the form's condition dialog (F3), lets step type into it and confirms with 确定.
    void setConditions(TfbiaoBaseClass *form, const std::function<void()> &step);
    // A click at the centre of a grid cell (line row, 1-based), single or double.
    void clickCell(TCDGrid *grid, int col, int row, bool twice = false);
    // A click on a column title, where sorting answers it.
    void clickHeader(TCDGrid *grid, const QString &title);

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    std::unique_ptr<TfdBasePluninForm> m_module;
};

// Grid texts by column title (the first column of that title; -1 when there is none).
int ColumnOf(const TCDGrid *grid, const QString &title);
// The column titles of a grid.
QStringList Titles(const TCDGrid *grid);
// Every line's text of the column, total rows included.
QStringList Column(const TCDGrid *grid, const QString &title);
// The lines' texts without total rows.
QStringList DataColumn(const TCDGrid *grid, const QString &title);
// The text of the first total row in the column; "<no total row>" without one.
QString FirstTotal(const TCDGrid *grid, const QString &title);
// The text of the last row (the grand total) in the column; "<no total row>" without one.
QString LastTotal(const TCDGrid *grid, const QString &title);
