/*
 * Extends the bill-form fixture with a home folder of each test's own, handed over through
 * PAXMOR_HOME, plus helpers that drive modal dialogs, menus and trees. SetUp records the
 * variable's previous state and points it at the temporary home before the base fixture starts.
 * TearDown tears down the base fixture and runs pending deletions before restoring or unsetting
 * the variable, so the forms live and die with the test's home in place.
 */
#include "billpartfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

void BillPartTest::SetUp()
{
    // Records whether the variable was set at all, since an unset variable is removed on teardown
    // rather than set back to empty.
    m_hadHome = qEnvironmentVariableIsSet("PAXMOR_HOME");
    m_previousHome = qgetenv("PAXMOR_HOME");
    QDir().mkpath(home());
    qputenv("PAXMOR_HOME", home().toUtf8());
    // The base fixture starts only after the variable is set, so everything it opens sees the
    // test's home.
    BillFormTest::SetUp();
}

void BillPartTest::TearDown()
{
    BillFormTest::TearDown();
    // Deferred deletions run before the variable is restored, so the destroyed forms still see the
    // test's home.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_hadHome)
        qputenv("PAXMOR_HOME", m_previousHome);
    else
        qunsetenv("PAXMOR_HOME");
}

QString BillPartTest::home(const QString &relative) const
{
    // The home is the subfolder "home" of homeParent; an empty relative path returns the home
    // folder itself.
    const QString path = QDir(homeParent.path()).filePath(QStringLiteral("home"));
    return relative.isEmpty() ? path : QDir(path).filePath(relative);
}

QString BillPartTest::sourceFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(sourceDir.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
    return path;
}

void BillPartTest::closeForm(TfdCustomBaseClass *form)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        sub->close();
    else
        form->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BillPartTest::whileModal(const std::function<void(QWidget *)> &work, const std::function<void()> &action)
{
    bool ran = false;
    // The timer polls every 10 ms. Since action usually enters the dialog's modal loop, the timer
    // keeps firing inside that loop and finds the dialog there.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            timer->stop();
            ran = true;
            // The guard is needed because work may close and delete the dialog.
            QPointer<QWidget> guard(dialog);
            work(dialog);
            QApplication::processEvents();
            // A dialog left open is reported and rejected, so that action returns and the test
            // does not hang.
            if (auto *open = qobject_cast<QDialog *>(guard.data()); open && open->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                open->reject();
            }
        }
    });
    timer->start();
    action();
    // The timer is deleted only after action returns, because the lambda captures locals by
    // reference.
    delete timer;
    EXPECT_TRUE(ran) << "no dialog came up";
}

void BillPartTest::clickMenuItem(QMenu *menu, const QString &text)
{
    ASSERT_TRUE(menu->isVisible()) << "the menu is not shown";
    for (QAction *action : menu->actions())
        if (action->text() == text) {
            // Clicks at the centre of the item's geometry, as a mouse user would.
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no menu item " << text.toStdString();
}

void BillPartTest::clickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    ASSERT_TRUE(node);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(node).center());
    QApplication::processEvents();
}

void BillPartTest::addOperator(const QString &name, const QString &group)
{
    // An empty group writes 属性 1 (a group row); an operator row gets 0.
    db.exec(QStringLiteral("INSERT INTO STDLB(用户名, 用户组, 属性) VALUES(?,?,?)"),
            {name, group, group.isEmpty() ? QStringLiteral("1") : QStringLiteral("0")});
}
