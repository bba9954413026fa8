/*
 * Implements the bill-form fixture. SetUp creates the test bill's header, line and side tables,
 * sets the session's operator, rights and numbering rule, registers the test bill and only then
 * attaches the test host to the MDI area; TearDown detaches it. The operator helpers drive forms
 * with QTest mouse and key clicks on whatever holds the focus, each followed by processEvents so
 * queued work finishes before a test looks. The stored-data helpers write and read rows with SQL
 * directly, past the forms.
 */
#include "billfixture.h"

#include "billformopening.h"
#include "cdbmultigrid.h"
#include "formopening.h"
#include "permissions.h"
#include "pluginhost.h"
#include "recordset.h"
#include "testhost.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

void BillFormTest::SetUp()
{
    db.exec(QStringLiteral(
        "CREATE TABLE TESTDD (订单号 TEXT NOT NULL PRIMARY KEY, 下单时间 TEXT, 客户 TEXT, 附注 TEXT, 建档时间 TEXT,"
        " 制单 TEXT, 修改时间 TEXT, 修改人 TEXT, 修改版次 INTEGER DEFAULT 0, 审核 TEXT, 审核人 TEXT,"
        " 打印次数 INTEGER DEFAULT 0)"));
    db.exec(QStringLiteral("CREATE TABLE TESTDD_ITEM (%1, 订单号 TEXT NOT NULL, 品名 TEXT, 数量 NUMERIC, 备注 TEXT)")
                .arg(db.pool().dialect().identityColumn(QStringLiteral("ID"))));
    db.exec(QStringLiteral("CREATE TABLE TESTSIDE (单号 TEXT, 动作 TEXT)"));
    // 王五 is the session operator, so bills saved through a form carry him as 制单, while storeBill
    // writes 李四 instead.
    db.params().setValue(QStringLiteral("username"), QStringLiteral("王五"));
    db.params().setValue(QStringLiteral("JEDEC"), QStringLiteral("2"));
    setRights(63);
    setNumberRule(false);

    registry.RegisterFormClass<TfdTestBill>();
    AttachTestHost(area, &db.pool(), &db.params(), &registry);
}

void BillFormTest::TearDown()
{
    DetachTestHost(area);
}

TfdTestBill *BillFormTest::openBill(const QString &number)
{
    // qobject_cast yields null when nothing opened or the form is not a TfdTestBill; processEvents
    // lets work queued by the opening run first.
    auto *form = qobject_cast<TfdTestBill *>(OpenBillFormByName(QStringLiteral("TfdTestBill"), number));
    QApplication::processEvents();
    return form;
}

void BillFormTest::setRights(int rights)
{
    QString permissions = Permissions::AdministratorString();
    // Only the test bill's position, kFunction - 1, changes; every other function keeps the
    // administrator string's character. The character's code is the rights value itself:
    // setRights(63) stores QChar(63).
    permissions[TfdTestBill::kFunction - 1] = QChar(rights);
    db.params().setValue(QStringLiteral("quanxian"), permissions);
}

void BillFormTest::setNumberRule(bool atSave)
{
    // Deleting first keeps a single 测试单 rule row however often this runs; the last column is '1'
    // when atSave and NULL otherwise.
    db.exec(QStringLiteral("DELETE FROM DJBHRULE WHERE 单据名称='测试单'"));
    db.exec(QStringLiteral("INSERT INTO DJBHRULE VALUES('测试单','TD','0','0','0','3',?)"),
            {atSave ? QStringLiteral("1") : QString()});
}

void BillFormTest::bringToFront(QWidget *widget) { BringToFront(widget); }

void BillFormTest::typeInto(QWidget *widget, const QString &text)
{
    bringToFront(widget);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, widget->height() / 2));
    QApplication::processEvents();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "no widget took the focus";
    // Ctrl+A selects the old text so typing replaces it; typing nothing would leave it, hence
    // Delete for an empty text.
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(focus, Qt::Key_Delete);
    TypeText(focus, text);
}

void BillFormTest::typeCell(TfdCustomBaseClass *form, int column, int row, const QString &text, TCDBGrid *grid)
{
    bringToFront(form);
    if (!grid)
        grid = form->Grid1;
    if (!text.isEmpty()) {
        // Rows are 1-based here and 0-based in the model, so row 1 is model row 0; columns pass
        // through unchanged.
        TypeIntoCell(grid, row - 1, column, text);
        return;
    }
    // Emptying a cell: open the editor with a blank, then remove it.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
    // A space opens the cell editor; the keys then go to whichever widget holds the focus, and
    // Return commits the emptied cell.
    TypeText(grid, QStringLiteral(" "));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

void BillFormTest::typeLine(TfdTestBill *form, int row, const QString &name, const QString &qty)
{
    typeCell(form, 0, row, name);
    typeCell(form, form->QtyColumn, row, qty);
}

void BillFormTest::press(TfdCustomBaseClass *form, QAction *action)
{
    bringToFront(form);
    // A visible tool-bar button is clicked so the button's own path runs; without one, or when it
    // is hidden, the action is triggered directly.
    if (auto *button = qobject_cast<QToolButton *>(form->ToolBar1->widgetForAction(action));
        button && button->isVisible()) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        action->trigger();
    }
    QApplication::processEvents();
}

void BillFormTest::clickAway(QWidget *target)
{
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, target->height() / 2));
    QApplication::processEvents();
    // The second round runs events posted while the first was handled.
    QApplication::processEvents();
}

void BillFormTest::storeBill(const QString &number, const QDate &date, const QString &customer,
                             const QStringList &names, int version, bool audited)
{
    db.exec(QStringLiteral("INSERT INTO TESTDD(订单号, 下单时间, 客户, 制单, 修改版次, 审核, 审核人) VALUES(?,?,?,?,?,?,?)"),
            {number, date.toString(QStringLiteral("yyyy-MM-dd 00:00:00")), customer, QStringLiteral("李四"), version,
             audited ? QStringLiteral("1") : QString(), audited ? QStringLiteral("李四") : QString()});
    // Quantities count up from 1 in list order: names {A, B} store A with 数量 1 and B with 数量 2.
    int qty = 1;
    for (const QString &name : names)
        db.exec(QStringLiteral("INSERT INTO TESTDD_ITEM(订单号, 品名, 数量) VALUES(?,?,?)"), {number, name, qty++});
}

int BillFormTest::count(const QString &table, const QString &where, const QVariantList &values)
{
    // An empty where drops the WHERE clause; table and where are pasted into the SQL text, only
    // values are bound.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                     values)
        .toInt();
}

QStringList BillFormTest::lineNames(const QString &number)
{
    QStringList names;
    QSqlQuery q(db.db());
    // ORDER BY ID returns the lines in insertion order, ID being the identity column.
    q.prepare(QStringLiteral("SELECT 品名 FROM TESTDD_ITEM WHERE 订单号=? ORDER BY ID"));
    q.addBindValue(number);
    q.exec();
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QStringList BillFormTest::logDescriptions()
{
    QStringList rows;
    QSqlQuery q(db.db());
    q.exec(QStringLiteral("SELECT 描述 FROM LOG ORDER BY 编号"));
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}
