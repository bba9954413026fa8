/*
 * Supports tests of a module's list and statement forms. SetUp points PAXMOR_HOME at an empty
 * temporary folder before the bill fixture starts. TearDown restores the old value after the
 * fixture ends and after the module's main form is released. Actions are found by object name, and
 * the form then active in the MDI area is returned. The free functions read grid texts by column
 * title, where row 0 holds the titles and total rows are recognised through IsTotalRow.
 */
#include "modulelistsfixture.h"

#include "baobiaobaseclass.h"
#include "cdgrid.h"
#include "reportfixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

void ModuleListsTest::SetUp()
{
    // Stops at once if the temporary folder could not be created, before the environment is
    // touched.
    ASSERT_TRUE(m_home.isValid());
    // Saved for TearDown; an empty value is treated as unset and removed again.
    m_oldHome = qgetenv("PAXMOR_HOME");
    qputenv("PAXMOR_HOME", m_home.path().toUtf8());
    BillFormTest::SetUp();
    db.params().setValue(QStringLiteral("systemdate"), QStringLiteral("2026-03-15"));
}

void ModuleListsTest::TearDown()
{
    BillFormTest::TearDown();
    m_module.reset();
    if (m_oldHome.isEmpty())
        qunsetenv("PAXMOR_HOME");
    else
        qputenv("PAXMOR_HOME", m_oldHome);
}

QWidget *ModuleListsTest::triggerAction(const QString &action)
{
    // Without buildModule there is no module; both that case and an unknown name record a failure
    // and return null.
    auto *a = m_module ? m_module->findChild<QAction *>(action) : nullptr;
    if (!a) {
        ADD_FAILURE() << "no action " << action.toStdString();
        return nullptr;
    }
    a->trigger();
    QApplication::processEvents();
    QMdiSubWindow *sub = area.activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

void ModuleListsTest::setConditions(TfbiaoBaseClass *form, const std::function<void()> &step)
{
    // step fills the condition dialog and BitBtn1 confirms it; the script is armed before aAdvance
    // opens the dialog modally.
    WhenModal([form, step](QWidget *) {
        step();
        Click(form->BitBtn1);
    });
    form->aAdvance->trigger();
    QApplication::processEvents();
}

void ModuleListsTest::clickCell(TCDGrid *grid, int col, int row, bool twice)
{
    const QPoint at = grid->visualRect(grid->model()->index(row - 1, col)).center();
    // A double click is a click followed by the second press, as the mouse delivers it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

void ModuleListsTest::clickHeader(TCDGrid *grid, const QString &title)
{
    QHeaderView *header = grid->horizontalHeader();
    const int col = ColumnOf(grid, title);
    // Sorting answers a click near the left edge of the title.
    const QPoint at(header->sectionViewportPosition(col) + 12, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

int ColumnOf(const TCDGrid *grid, const QString &title)
{
    // Row 0 holds the titles, and the first matching column wins.
    for (int c = 0; c < grid->ColCount(); ++c)
        if (grid->Cells(c, 0) == title)
            return c;
    return -1;
}

QStringList Titles(const TCDGrid *grid)
{
    QStringList out;
    for (int c = 0; c < grid->ColCount(); ++c)
        out << grid->Cells(c, 0);
    return out;
}

namespace {

QStringList Texts(const TCDGrid *grid, const QString &title, bool totals)
{
    const int c = ColumnOf(grid, title);
    // An unknown title yields a one-item list naming it, so a failed comparison shows which column
    // was missing.
    if (c < 0)
        return {QStringLiteral("<no column %1>").arg(title)};
    QStringList out;
    for (int r = 1; r < grid->RowCount(); ++r)
        if (totals || !grid->IsTotalRow(r))
            out << grid->Cells(c, r);
    return out;
}

} // namespace

QStringList Column(const TCDGrid *grid, const QString &title) { return Texts(grid, title, true); }

QStringList DataColumn(const TCDGrid *grid, const QString &title) { return Texts(grid, title, false); }

QString FirstTotal(const TCDGrid *grid, const QString &title)
{
    const int c = ColumnOf(grid, title);
    // The c >= 0 test in the loop condition lets an unknown title fall through to the placeholder.
    for (int r = 1; c >= 0 && r < grid->RowCount(); ++r)
        if (grid->IsTotalRow(r))
            return grid->Cells(c, r);
    return QStringLiteral("<no total row>");
}

QString LastTotal(const TCDGrid *grid, const QString &title)
{
    const int c = ColumnOf(grid, title);
    const int last = grid->RowCount() - 1;
    // Only the last row is checked; a grid with no data rows (RowCount 1 gives last 0) or whose
    // last row is not a total gives the placeholder.
    if (c < 0 || last < 1 || !grid->IsTotalRow(last))
        return QStringLiteral("<no total row>");
    return grid->Cells(c, last);
}
