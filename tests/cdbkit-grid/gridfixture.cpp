#include "gridfixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClicks(widget, QString(ch));
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString(ch));
            QCoreApplication::sendEvent(widget, &event);
        }
    }
}

void BillGridTest::SetUp()
{
    grid = std::make_unique<TCDBGrid>();
    grid->SetColCount(5);
    grid->SetRowCount(3);
    const QStringList titles{QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("数量"),
                             QStringLiteral("单价"), QStringLiteral("金额")};
    for (int c = 0; c < titles.size(); ++c)
        grid->Columns(c).SetDispText(titles[c]);
    grid->Columns(Qty).SetDataType(cbNumeric);
    grid->Columns(Qty).Total = true;
    grid->Columns(Price).SetDataType(cbCurrency);
    grid->Columns(Amount).SetDataType(cbCurrency);
    grid->Columns(Amount).Total = true;
    grid->Columns(Amount).Script = QStringLiteral("[单价]*[数量]");
    grid->SetSumText(QStringLiteral("合计"));
}

void BillGridTest::addLine(int row, const QString &code, const QString &qty, const QString &price)
{
    grid->SetNewCells(Code, row, code);
    if (!qty.isEmpty())
        grid->SetEditText(Qty, row, qty);
    if (!price.isEmpty())
        grid->SetEditText(Price, row, price);
}

void BillGridTest::showGrid(int width, int height)
{
    grid->resize(width, height);
    grid->show();
    QApplication::processEvents();
}
