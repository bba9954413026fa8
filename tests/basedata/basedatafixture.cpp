/*
 * Helpers shared by the basic-data tests. They seed a warehouse row and read the first column of a
 * query's rows. They also send a key to whichever widget has focus, and edit one cell of a table
 * grid the way an operator would. The key and cell helpers process pending events after each
 * input, so the form has reacted before the test checks anything.
 */
#include "basedatafixture.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

void BasedataTest::warehouse(const QString &name)
{
    db.exec(QStringLiteral("INSERT INTO CKMCB(仓库名称) VALUES(?)"), {name});
}

QStringList BasedataTest::column(const QString &sql, const QVariantList &values)
{
    QStringList out;
    QSqlQuery q(db.db());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    // A failed statement is reported as a test failure with the driver's text. The method still
    // returns, with an empty list in that case.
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
    // The click lands at the cell's centre in viewport coordinates, which is where visualRect
    // places the cell.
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
