// Every statement and list of the module opens on the demo company without a message and with
// lines: the views and columns they read exist on the engine under test.
#include "billfixture.h"

#include "baobiaobaseclass.h"
#include "billprintpart.h"
#include "cdgrid.h"
#include "custombaseclass.h"
#include "demodata.h"
#include "recpaymainform.h"
#include "printdialogseam.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QSqlDatabase>
#include <QTemporaryDir>

namespace {

// Uses the bill-form fixture unchanged.
class DemoStatementsTest : public BillFormTest {};

// The default printer writes a PDF file.
class PdfPrinter : public PrintDialogSeam {
public:
    // Each print gets its own PDF file in this folder, which is removed together with the printer
    // object.
    QTemporaryDir dir;
    int printed = 0;
    // The print dialog is never accepted, so only printing to the default printer produces output.
    bool exec(QPrinter &, QWidget *) override { return false; }
    bool useDefault(QPrinter &printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The counter numbers the files print1.pdf, print2.pdf and so on, and also tells how many
        // prints were made.
        printer.setOutputFileName(dir.filePath(QStringLiteral("print%1.pdf").arg(++printed)));
        return true;
    }
};

} // namespace

TEST_F(DemoStatementsTest, EveryStatementAndListOfTheModuleOpensFilledOnTheDemoCompany)
{
    const QDate today(2026, 3, 15);
    QSqlDatabase database = db.db();
    // The demo company is filled inside one transaction for company 1 at the test date. The date
    // is then set as the session's systemdate before any form opens.
    ASSERT_TRUE(database.transaction());
    FillDemoData(database, 1, today);
    ASSERT_TRUE(database.commit());
    db.params().setValue(QStringLiteral("systemdate"), today.toString(Qt::ISODate));
    db.params().setValue(QStringLiteral("kjday"), QStringLiteral("25"));

    recpay::TfdMainForm mainForm;
    // Each action is found by object name, and its form is taken from the active MDI sub-window.
    // More than one grid row means at least one line beyond the first row.
    for (const char *name : {"bXSDZBiao", "bCGDZBiao", "bXSKBiao", "bCFKBiao", "bZHYEBiao", "bXWJDJ", "bCWJDJ"}) {
        auto *action = mainForm.findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        QApplication::processEvents();
        QMdiSubWindow *sub = area.activeSubWindow();
        ASSERT_NE(sub, nullptr) << name;
        auto *form = dynamic_cast<TfbiaoBaseClass *>(sub->widget());
        ASSERT_NE(form, nullptr) << name;
        EXPECT_GT(form->Grid1->RowCount(), 1) << name << " shows no line";
        EXPECT_TRUE(dialogs.messages.isEmpty()) << name << ": " << dialogs.messages.join('|').toStdString();
        // Messages are cleared for each form so that a failure names the form that raised it. The
        // window is closed and events processed so the next action's window becomes the active
        // one.
        dialogs.messages.clear();
        sub->close();
        QApplication::processEvents();
    }
}

// The demo company prints its receipts and payments from the start, with the formats it ships.
TEST_F(DemoStatementsTest, TheDemoReceiptAndPaymentPrintWithTheFormatsTheyShipWith)
{
    const QDate today(2026, 12, 12);
    QSqlDatabase database = db.db();
    ASSERT_TRUE(database.transaction());
    FillDemoData(database, 1, today);
    ASSERT_TRUE(database.commit());
    db.params().setValue(QStringLiteral("systemdate"), today.toString(Qt::ISODate));
    PdfPrinter printer;
    PrintDialogSeam::setInstance(&printer);

    recpay::TfdMainForm mainForm;
    const struct {
        const char *action, *format, *table, *key, *partner;
    } bills[] = {{"aNewXSK", "收款单", "XSSKB", "收款单号", "客户"}, {"aNewCFK", "付款单", "CGFKB", "付款单号", "供应商"}};
    for (const auto &b : bills) {
        SCOPED_TRACE(b.format);
        // 前单 on a new bill brings up the newest stored one.
        const QString number = db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString::fromUtf8(b.key), QString::fromUtf8(b.table)));
        ASSERT_FALSE(number.isEmpty());
        mainForm.findChild<QAction *>(QString::fromLatin1(b.action))->trigger();
        QApplication::processEvents();
        auto *form = qobject_cast<TfdCustomBaseClass *>(area.activeSubWindow()->widget());
        ASSERT_NE(form, nullptr);
        press(form, form->aLast);
        ASSERT_EQ(form->StoredNumber(), number);
        QAction *item = nullptr;
        // Print-menu entries carry their format name in data(); if several match, the last one is
        // kept.
        for (QAction *a : form->tbPrint->actions())
            if (a->data().toString() == QString::fromUtf8(b.format))
                item = a;
        ASSERT_NE(item, nullptr) << "no shipped format";
        const int before = printer.printed;
        item->trigger();
        QApplication::processEvents();
        EXPECT_EQ(printer.printed, before + 1);
        QStringList texts;
        // The texts of every prepared page are gathered. They must include "key:number", 合计,
        // "partner:name" and the written-out total. Any '[' left over means a format variable was
        // not replaced.
        for (const PreparedPage &page : form->FindPart<BillPrintPart>()->frReport1.prepared().pages)
            texts << page.texts();
        const QString joined = texts.join(QLatin1Char('\n'));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(b.key) + QLatin1Char(':') + number)) << joined.toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("合计"))) << joined.toStdString();
        const QString partner = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                              .arg(QString::fromUtf8(b.partner), QString::fromUtf8(b.table), QString::fromUtf8(b.key)),
                                          {number});
        EXPECT_TRUE(texts.contains(QString::fromUtf8(b.partner) + QLatin1Char(':') + partner)) << joined.toStdString();
        EXPECT_TRUE(joined.contains(QStringLiteral("本次冲销合计(大写):"))) << joined.toStdString();
        EXPECT_FALSE(joined.contains(QLatin1Char('['))) << "an unresolved variable: " << joined.toStdString();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        area.activeSubWindow()->close();
        QApplication::processEvents();
    }
    PrintDialogSeam::setInstance(nullptr);
}
