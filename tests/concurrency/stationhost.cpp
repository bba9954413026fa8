/*
 * Builds one station's test harness and the operator's actions on its forms. The constructor opens
 * a connection from a data-link string, wraps it in a pool, and seeds the session with a
 * per-process operator name and the administrator rights string. attach() hands the area, pool,
 * session and registry to the test host and records that it did, so the destructor detaches only
 * in that case. Teardown releases the pool before closing the connection. The action methods bring
 * the form forward, click or type, and pump events so the widgets react before the next step.
 */
#include "stationhost.h"

#include "cdbmultigrid.h"
#include "custombaseclass.h"
#include "datalink.h"
#include "operatorinput.h"
#include "permissions.h"
#include "testhost.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>
#include <iostream>
#include <string>

Station::Station(const QString &connectionString)
{
    DataLinkConnection c = OpenDataLink(DataLink::parse(connectionString), QString(), QStringLiteral("station"));
    m_db = c.db;
    m_pool = std::make_unique<TVXDataSetSpool>(c.db, std::move(c.dialect));
    // The process id keeps operator names apart across stations; process 4242 becomes 站4242.
    m_params.setValue(QStringLiteral("username"), QStringLiteral("站%1").arg(QCoreApplication::applicationPid()));
    m_params.setValue(QStringLiteral("quanxian"), Permissions::AdministratorString());
}

Station::~Station()
{
    if (m_attached)
        DetachTestHost(m_area);
    // The pool is built on m_db, so it is destroyed before the connection is closed.
    m_pool.reset();
    m_db.close();
}

void Station::attach()
{
    AttachTestHost(m_area, m_pool.get(), &m_params, &m_registry);
    m_attached = true;
}

void Station::signalAndWait(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
    std::string go;
    // Blocks until the coordinator writes a line; end of input also returns.
    std::getline(std::cin, go);
}

void Station::type(QWidget *widget, const QString &text)
{
    BringToFront(widget);
    // Clicks 5 pixels in from the left edge, at half the height, so the click lands inside the
    // editor.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, widget->height() / 2));
    QApplication::processEvents();
    // Falls back to the widget itself when the click left no widget focused.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
    // Ctrl+A selects the old content so the typed text replaces it. For empty text, Delete removes
    // the selection so the field ends up cleared.
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(focus, Qt::Key_Delete);
    TypeText(widget, text);
}

void Station::choose(QWidget *widget, const QString &text)
{
    type(widget, text);
    // Enter goes to whatever holds focus after typing, not necessarily the widget passed in.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

void Station::cell(TfdCustomBaseClass *form, int column, int row, const QString &text)
{
    BringToFront(form);
    // Callers count rows from 1; the grid call counts from 0, so row 1 becomes grid row 0.
    TypeIntoCell(form->Grid1, row - 1, column, text);
}

void Station::press(TfdCustomBaseClass *form, QAction *action)
{
    BringToFront(form);
    // A visible tool-bar button is clicked so the press goes through the button. With no button,
    // or a hidden one, the action is triggered directly.
    if (auto *button = qobject_cast<QToolButton *>(form->ToolBar1->widgetForAction(action)); button && button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton);
    else
        action->trigger();
    QApplication::processEvents();
}
