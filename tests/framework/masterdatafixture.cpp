/*
 * Simulates operator input for the form tests and sets up the master-data fixture. Each input
 * helper works through real Qt events and then processes events, so the form's reaction is
 * finished when the helper returns. WhenModalShows polls for a visible modal dialog and runs its
 * script once, inside that dialog's event loop. MasterDataTest::SetUp stores the session
 * parameters and attaches the test host, and TearDown detaches it.
 */
#include "masterdatafixture.h"

#include "cdgrid.h"
#include "formopening.h"
#include "navigationbar.h"
#include "operatorinput.h"
#include "permissions.h"
#include "pluginhost.h"
#include "pluninform.h"
#include "testhost.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QToolButton>

void OperatorTypes(const QString &text)
{
    for (const QChar ch : text) {
        // The focus is looked up anew for each character, so typing follows it if it moves within
        // the text.
        QWidget *target = QApplication::focusWidget();
        ASSERT_TRUE(target) << "nothing has the focus";
        TypeCharacter(target, ch);
    }
}

void OperatorTypesInto(QWidget *widget, const QString &text)
{
    ActivateWindowOf(widget);
    // Clicks 5 pixels in from the left edge, halfway down.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, widget->height() / 2));
    QApplication::processEvents();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "no widget took the focus";
    // Select-all then Delete clears what the widget showed, so the typed text replaces it.
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focus, Qt::Key_Delete);
    OperatorTypes(text);
}

void OperatorClicksLine(TCDGrid *grid, int row)
{
    ActivateWindowOf(grid);
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
}

void OperatorPresses(QAction *action)
{
    // A visible tool button is clicked as an operator would; only when none is visible is the
    // action triggered directly.
    for (QObject *o : action->associatedObjects())
        if (auto *button = qobject_cast<QToolButton *>(o))
            if (button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                QApplication::processEvents();
                return;
            }
    action->trigger();
    QApplication::processEvents();
}

void WhenModalShows(std::function<void(QWidget *dialog)> script)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    // Polls every 5 ms. On finding a visible modal it stops and deletes the timer, so the script
    // runs once, and processes events first so the dialog has finished showing.
    QObject::connect(timer, &QTimer::timeout, [timer, script] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        QApplication::processEvents();
        script(modal);
    });
    timer->start();
}

void MasterDataTest::SetUp()
{
    db.params().setValue(QStringLiteral("quanxian"), Permissions::AdministratorString());
    db.params().setValue(QStringLiteral("username"), QStringLiteral("王五"));
    db.params().setValue(QStringLiteral("JEDEC"), QStringLiteral("2"));
    AttachTestHost(area, &db.pool(), &db.params(), &registry);
}

void MasterDataTest::TearDown() { DetachTestHost(area); }

int MasterDataTest::count(const QString &table, const QString &where, const QVariantList &values)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table
                         + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                     values)
        .toInt();
}

QStringList MasterDataTest::columnTexts(TCDGrid *grid, int column)
{
    QStringList out;
    // Row 0 is skipped as the title row, and so are total rows and lines whose first cell is
    // empty.
    for (int row = 1; row < grid->RowCount(); ++row)
        if (!grid->IsTotalRow(row) && !grid->Cells(0, row).isEmpty())
            out << grid->Cells(column, row);
    return out;
}

QWidget *OpenFromNavigation(TfdBasePluninForm &mainForm, QMdiArea &area, const QString &actionName)
{
    QAction *action = mainForm.action(actionName);
    // Null for entries missing from the navigation group, so a test fails on an action the
    // navigation does not offer.
    if (!action || !mainForm.rzGroup1()->items().contains(action))
        return nullptr;
    OperatorPresses(action);
    QMdiSubWindow *sub = area.activeSubWindow();
    return sub ? sub->widget() : nullptr;
}
