/*
 * Tests the currency master data through its list form and its editor dialog, driven by keys and
 * clicks as an operator would drive them. Rows are seeded straight into STBZB. Each modal dialog
 * is handled by a callback that is registered with WhenModalShows before the action that opens it.
 * The checks cover adding, the single base-currency mark (本币=1), editing, duplicate names,
 * deleting, and an import that clears the table and then aborts. Results are read back from the
 * table and from the list grid.
 */
#include "cdbcheckbox.h"
#include "cdbcustomedit.h"
#include "cdgrid.h"
#include "currencies.h"
#include "importbasedata.h"
#include "sheetfiles.h"
#include "masterdatarecpayfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using recpay::TfAddBZ;
using recpay::TfBZBiao;

namespace {

class CurrencyTest : public RecpayMasterDataTest {
protected:
    void store(const QString &name, const QString &symbol, const QString &rate, int base)
    {
        // The remark is always stored empty; base is 1 for the base currency and 0 for the others.
        db.exec(QStringLiteral("INSERT INTO STBZB(币种名称,货币符号,汇率,备注,本币) VALUES(?,?,?,'',?)"),
                {name, symbol, rate, base});
    }
    // The first column of every row of a statement.
    QStringList column(const QString &sql)
    {
        QStringList out;
        QSqlQuery q(db.db());
        // A statement that fails to run is recorded as a test failure, and the result is an empty
        // list.
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // The names are sorted so the comparison does not depend on row order; more than one name
    // would mean the base mark is duplicated.
    QStringList baseCurrencies() { return column(QStringLiteral("SELECT 币种名称 FROM STBZB WHERE 本币=1 ORDER BY 币种名称")); }
    TfBZBiao *openList()
    {
        // qobject_cast gives null if navigation opened some other form; the callers then stop on
        // their ASSERT_TRUE.
        auto *list = qobject_cast<TfBZBiao *>(openFromNavigation(QStringLiteral("bBZList")));
        EXPECT_TRUE(list);
        return list;
    }
    // Adding one turns the index within the column texts into the grid line that
    // OperatorClicksLine takes; a name that is not listed gives 0.
    int lineOf(TfBZBiao *list, const QString &name) { return columnTexts(list->Grid1, 0).indexOf(name) + 1; }
    // Events are processed after each key so the dialog reacts before the next key is sent.
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); QApplication::processEvents(); }
    // Name, symbol, rate and remark, each followed by Enter, as an operator fills the editor.
    static void typeCurrency(const QStringList &fields)
    {
        for (const QString &text : fields) {
            OperatorTypes(text);
            // Enter moves focus to the next field. After the four fields, focus rests on chkBase,
            // which the first test asserts.
            key(Qt::Key_Return);
        }
    }
};

} // namespace

TEST_F(CurrencyTest, AddedFromTheNavigationAndTheBaseMarkMovesToTheNewBaseCurrency)
{
    store(QStringLiteral("人民币"), QStringLiteral("RMB"), QStringLiteral("1"), 1);
    TfBZBiao *list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("币种资料表"));
    QString rateShown;
    bool rateEnabled = true;
    // Inside the dialog, F2 saves 美元 and the dialog stays open for 港'币. Space then ticks the base
    // box, which sets the rate to 1 and disables it. The second F2 saves, and Escape closes the
    // dialog.
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddBZ *>(dialog);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("基本资料--增加币种"));
        typeCurrency({QStringLiteral("美元"), QStringLiteral("USD"), QStringLiteral("7.1234"), QStringLiteral("O'Brien 的")});
        key(Qt::Key_F2);
        typeCurrency({QStringLiteral("港'币"), QStringLiteral("HKD"), QStringLiteral("5"), QString()});
        ASSERT_EQ(QApplication::focusWidget(), editor->chkBase);
        key(Qt::Key_Space);
        rateShown = editor->edtRate->text();
        rateEnabled = editor->edtRate->isEnabled();
        key(Qt::Key_F2);
        key(Qt::Key_Escape);
    });
    OperatorPresses(list->aAdd);
    EXPECT_EQ(rateShown, QStringLiteral("1"));
    EXPECT_FALSE(rateEnabled);
    // The quote and the Chinese text in the remark must come back exactly as typed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 货币符号 || '/' || 汇率 || '/' || 备注 || '/' || 本币 FROM STBZB WHERE 币种名称='美元'")),
              QStringLiteral("USD/7.1234/O'Brien 的/0"));
    // Saving 港'币 as base clears the mark on 人民币, so exactly one base remains.
    EXPECT_EQ(baseCurrencies(), QStringList{QStringLiteral("港'币")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT 汇率 FROM STBZB WHERE 币种名称=?"), {QStringLiteral("港'币")}), QStringLiteral("1"));
    // The list shows all three rows: 人民币, 美元 and 港'币.
    EXPECT_EQ(columnTexts(list->Grid1, 0).size(), 3);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(CurrencyTest, ModifyKeepsExactlyOneBaseCurrency)
{
    store(QStringLiteral("人民币"), QStringLiteral("RMB"), QStringLiteral("1"), 1);
    store(QStringLiteral("美元"), QStringLiteral("USD"), QStringLiteral("7"), 0);
    TfBZBiao *list = openList();
    ASSERT_TRUE(list);

    // Unticking the only base currency is refused; the dialog stays open.
    bool stillOpen = false;
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddBZ *>(dialog);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->chkBase->isChecked());
        // The click lands 4 pixels in from the left at half the height, which hits the box itself
        // and not its label.
        QTest::mouseClick(editor->chkBase, Qt::LeftButton, Qt::NoModifier, QPoint(4, editor->chkBase->height() / 2));
        OperatorTypesInto(editor->edtRate, QStringLiteral("2"));
        key(Qt::Key_F2);
        // Because the F2 was refused, the dialog is still visible and Escape is needed to close
        // it.
        stillOpen = editor->isVisible();
        key(Qt::Key_Escape);
    });
    OperatorClicksLine(list->Grid1, lineOf(list, QStringLiteral("人民币")));
    OperatorPresses(list->aEdit);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("本币")));
    EXPECT_EQ(baseCurrencies(), QStringList{QStringLiteral("人民币")});

    // Marking another one moves the mark; a changed rate that is no number (letters cannot get in, an
    // unfinished one can) is refused.
    dialogs.infos.clear();
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddBZ *>(dialog);
        ASSERT_TRUE(editor);
        // "." gets past the input filter but is no number, so this F2 is refused. The later F2,
        // after the base box is ticked, goes through.
        OperatorTypesInto(editor->edtRate, QStringLiteral("."));
        key(Qt::Key_F2);
        QTest::mouseClick(editor->chkBase, Qt::LeftButton, Qt::NoModifier, QPoint(4, editor->chkBase->height() / 2));
        key(Qt::Key_F2);
    });
    OperatorClicksLine(list->Grid1, lineOf(list, QStringLiteral("美元")));
    OperatorPresses(list->aEdit);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("“汇率”不是有效的数字: .")});
    EXPECT_EQ(baseCurrencies(), QStringList{QStringLiteral("美元")});
    // The typed rate is never kept: making 美元 the base sets its rate to 1, replacing the 7 it had.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 汇率 FROM STBZB WHERE 币种名称='美元'")), QStringLiteral("1"));
}

TEST_F(CurrencyTest, DuplicateNameIsRefusedAndDeleteRemovesTheRow)
{
    store(QStringLiteral("人民币"), QStringLiteral("RMB"), QStringLiteral("1"), 1);
    store(QStringLiteral("张'币"), QStringLiteral("ZB"), QStringLiteral("3"), 0);
    TfBZBiao *list = openList();
    ASSERT_TRUE(list);
    // Saving a second 张'币 is refused by name, even though its symbol differs, so the table keeps 2
    // rows.
    WhenModalShows([&](QWidget *dialog) {
        typeCurrency({QStringLiteral("张'币"), QStringLiteral("Z2"), QStringLiteral("4"), QString()});
        key(Qt::Key_F2);
        key(Qt::Key_Escape);
    });
    OperatorPresses(list->aAdd);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("在系统中已存在币种名称 为 张'币的记录,不允许重复")});
    EXPECT_EQ(count(QStringLiteral("STBZB")), 2);

    // Yes answers the delete confirmation, which is asked after the line is selected.
    dialogs.answers.enqueue(DialogService::Yes);
    OperatorClicksLine(list->Grid1, lineOf(list, QStringLiteral("张'币")));
    OperatorPresses(list->aDelete);
    EXPECT_EQ(count(QStringLiteral("STBZB")), 1);
    EXPECT_EQ(columnTexts(list->Grid1, 0), QStringList{QStringLiteral("人民币")});
}

// An import into the currency list that clears the table first and is aborted at a failing row
// (a repeated currency symbol) leaves every currency as it was.
TEST_F(CurrencyTest, AbortedClearingImportKeepsTheCurrencies)
{
    store(QStringLiteral("人民币"), QStringLiteral("RMB"), QStringLiteral("1"), 1);
    store(QStringLiteral("美元"), QStringLiteral("USD"), QStringLiteral("7"), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("币种.xlsx"));
    // Both imported rows use JPY, so the second row fails on the repeated symbol.
    WriteXlsx(path, {{QStringLiteral("币种名称"), QStringLiteral("货币符号"), QStringLiteral("汇率")},
                     {QStringLiteral("日元"), QStringLiteral("JPY"), 0.05},
                     {QStringLiteral("英镑"), QStringLiteral("JPY"), 9.1}});
    TfBZBiao *list = openList();
    ASSERT_TRUE(list);
    // The two Yes answers go to the questions checked below, in order: clear the old rows, then
    // abort at the problem row.
    dialogs.answers << DialogService::Yes << DialogService::Yes;
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmImportData *>(modal);
        ASSERT_TRUE(dialog);
        OperatorTypesInto(dialog->edtFileName, path);
        QTest::mouseClick(dialog->btnNext, Qt::LeftButton);
        QTest::mouseClick(dialog->chkClearOld, Qt::LeftButton, Qt::NoModifier, QPoint(4, dialog->chkClearOld->height() / 2));
        QTest::mouseClick(dialog->radioAsk, Qt::LeftButton, Qt::NoModifier, QPoint(4, dialog->radioAsk->height() / 2));
        QTest::mouseClick(dialog->btnStart, Qt::LeftButton);
        QTest::mouseClick(dialog->btnExit, Qt::LeftButton);
    });
    OperatorPresses(list->aImport);
    EXPECT_EQ(dialogs.questions, (QStringList{QStringLiteral("导入前将清除原有的 2 行数据,确定要清除吗?"),
                                              QStringLiteral("数据出现问题,中止退出吗?")}));
    // Ordered by symbol, RMB sorts before USD, so the original two come back as 人民币, 美元.
    EXPECT_EQ(column(QStringLiteral("SELECT 币种名称 FROM STBZB ORDER BY 货币符号")),
              (QStringList{QStringLiteral("人民币"), QStringLiteral("美元")}));
    EXPECT_EQ(columnTexts(list->Grid1, 0).size(), 2);
}
