#include "basedatafixture.h"

#include "basedatamainform.h"
#include "navigationbar.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

void BasedataTest::SetUp()
{
    MasterDataTest::SetUp();
    mainForm = std::make_unique<basedata::TfdMainForm>();
}

void BasedataTest::TearDown()
{
    MasterDataTest::TearDown();
    mainForm.reset();
}

QWidget *BasedataTest::openFromNavigation(const QString &actionName)
{
    QAction *action = mainForm->action(actionName);
    if (!action || !mainForm->rzGroup1()->items().contains(action))
        return nullptr;
    OperatorPresses(action);
    QMdiSubWindow *sub = area.activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

void BasedataTest::customer(const QString &name, const QString &code)
{
    db.exec(QStringLiteral("INSERT INTO XSKHB(客户名,客户代码) VALUES(?,?)"),
            {name, code.isEmpty() ? QVariant() : QVariant(code)});
}

void BasedataTest::supplier(const QString &name, const QString &code)
{
    db.exec(QStringLiteral("INSERT INTO CGGYSB(供应商名,供应商代码) VALUES(?,?)"),
            {name, code.isEmpty() ? QVariant() : QVariant(code)});
}

void BasedataTest::material(const QString &code, const QString &type, const QString &name)
{
    db.exec(QStringLiteral("INSERT INTO SPMCB(物料编号,品名规格,类型) VALUES(?,?,?)"),
            {code, name.isEmpty() ? code + QStringLiteral(" 品名") : name, type});
}

void BasedataTest::warehouse(const QString &name)
{
    db.exec(QStringLiteral("INSERT INTO CKMCB(仓库名称) VALUES(?)"), {name});
}

void BasedataTest::bom(const QString &number, const QString &product,
                       const QList<std::tuple<QString, double, double>> &lines, bool preferred)
{
    db.exec(QStringLiteral("INSERT INTO BOMDB(编号,产品编号,默认使用) VALUES(?,?,?)"), {number, product, preferred ? 1 : 0});
    for (const auto &[component, usage, base] : lines)
        db.exec(QStringLiteral("INSERT INTO BOMDB_ITEM(编号,子件编号,用量,基数) VALUES(?,?,?,?)"),
                {number, component, usage, base});
}

QStringList BasedataTest::column(const QString &sql, const QVariantList &values)
{
    QStringList out;
    QSqlQuery q(db.db());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next())
        out << q.value(0).toString();
    return out;
}

void BasedataTest::key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    QApplication::processEvents();
}

void OperatorTypesInCell(QTableWidget *table, int row, int column, const QString &text)
{
    const QRect cell = table->visualRect(table->model()->index(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
    // Typing over the cell replaces what it holds; Tab keeps it and moves on.
    if (QWidget *editor = QApplication::focusWidget(); editor && editor != table && editor != table->viewport())
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    OperatorTypes(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}
