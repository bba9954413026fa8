// Settlement accounts and currencies are named by balances, opening balances, bills and partners:
// deleting one that is named somewhere, renaming one, clearing the table through an import and
// marking the base currency are driven as the accountant and the clerk do it.
#include "cdbcustomedit.h"
#include "rowbuilders.h"
#include "cdgrid.h"
#include "currencies.h"
#include "importbasedata.h"
#include "masterdatarecpayfixture.h"
#include "permissions.h"
#include "settlementaccounts.h"
#include "sheetfiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using recpay::TfAddYH;
using recpay::TfBZBiao;
using recpay::TfJSBiao;

namespace {

class ReferencesTest : public RecpayMasterDataTest {
protected:
    void SetUp() override
    {
        RecpayMasterDataTest::SetUp();
        db.exec("INSERT INTO STBZB(币种名称,货币符号,汇率,本币) VALUES('人民币','RMB',1,1),('美元','USD',7,0),('港币','HKD',0.9,0)");
        db.exec("INSERT INTO STYHB(帐户名,帐户类型) VALUES('现金柜','现金'),('工行','银存'),('空户','现金')");
        db.exec("INSERT INTO ZHJEB(帐户名,币别,金额) VALUES('工行','RMB',1000),('现金柜','USD',50)");
        db.exec("INSERT INTO JCZHB(帐户名,币别,期初金额,年份,月份) VALUES('工行','RMB',1000,2026,1)");
        BillBuilder(db, BillKind::Receipt).number("SK001").partner("甲公司").set("银行存款帐户", "工行").currency("RMB").insert();
        BillBuilder(db, BillKind::Payment).number("FK001").partner("戊工厂").set("现金帐户", "现金柜").currency("USD").insert();
    }
    void rights(int function, int bits)
    {
        QString permissions = db.params().value(QStringLiteral("quanxian"));
        permissions[function - 1] = QChar(bits);
        db.params().setValue(QStringLiteral("quanxian"), permissions);
    }
    static int lineOf(TCDGrid *grid, const QString &key) { return int(columnTexts(grid, 0).indexOf(key)) + 1; }
    void deleteLine(TbasebiaoForm *list, const QString &key)
    {
        dialogs.answers << DialogService::Yes;
        OperatorClicksLine(list->Grid1, lineOf(list->Grid1, key));
        OperatorPresses(list->aDelete);
    }
    QStringList column(const QString &sql)
    {
        QStringList out;
        QSqlQuery q(db.db());
        q.exec(sql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Runs the import dialog on a file: clearing the table first or not.
    void import(TbasebiaoForm *list, const QString &path, bool clear, bool *clearEnabled = nullptr)
    {
        WhenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<TfrmImportData *>(modal);
            ASSERT_TRUE(dialog);
            OperatorTypesInto(dialog->edtFileName, path);
            QTest::mouseClick(dialog->btnNext, Qt::LeftButton);
            if (clearEnabled)
                *clearEnabled = dialog->chkClearOld->isEnabled();
            if (clear)
                QTest::mouseClick(dialog->chkClearOld, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(4, dialog->chkClearOld->height() / 2));
            QTest::mouseClick(dialog->btnStart, Qt::LeftButton);
            QTest::mouseClick(dialog->btnExit, Qt::LeftButton);
        });
        OperatorPresses(list->aImport);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReferencesTest, AnAccountInUseIsNotDeletedAndARenameReachesEveryPlaceThatNamesIt)
{
    auto *list = qobject_cast<TfJSBiao *>(openFromNavigation(QStringLiteral("bZHList")));
    ASSERT_TRUE(list);
    deleteLine(list, QStringLiteral("工行"));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("工行")) && dialogs.infos[0].contains(QStringLiteral("帐户余额"))
                && dialogs.infos[0].contains(QStringLiteral("收款单")) && dialogs.infos[0].contains(QStringLiteral("不能删除")))
        << dialogs.infos[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("STYHB")), 3);
    deleteLine(list, QStringLiteral("现金柜"));  // a USD balance and a payment
    EXPECT_EQ(dialogs.infos.size(), 2);
    EXPECT_TRUE(dialogs.infos.value(1).contains(QStringLiteral("付款单"))) << dialogs.infos.value(1).toStdString();
    deleteLine(list, QStringLiteral("空户"));  // used nowhere
    EXPECT_EQ(dialogs.infos.size(), 2);
    QStringList shown = columnTexts(list->Grid1, 0);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("工行"), QStringLiteral("现金柜")}));

    // The accountant renames 工行: balances, opening balances and the receipt follow.
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddYH *>(dialog);
        ASSERT_TRUE(editor);
        OperatorTypesInto(editor->edtName, QStringLiteral("工商银行"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    });
    OperatorClicksLine(list->Grid1, lineOf(list->Grid1, QStringLiteral("工行")));
    OperatorPresses(list->aEdit);
    EXPECT_EQ(dialogs.infos.size(), 2) << dialogs.infos.join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("STYHB"), QStringLiteral("帐户名='工商银行'")), 1);
    EXPECT_EQ(scalar("SELECT 金额 FROM ZHJEB WHERE 帐户名='工商银行' AND 币别='RMB'").toDouble(), 1000.0);
    EXPECT_EQ(count(QStringLiteral("JCZHB"), QStringLiteral("帐户名='工商银行'")), 1);
    EXPECT_EQ(scalar("SELECT 银行存款帐户 FROM XSSKB WHERE 收款单号='SK001'"), QStringLiteral("工商银行"));
    for (const char *table : {"STYHB", "ZHJEB", "JCZHB"})
        EXPECT_EQ(count(QString::fromUtf8(table), QStringLiteral("帐户名='工行'")), 0) << table;
}

TEST_F(ReferencesTest, TheBaseCurrencyStaysExactlyOneThroughDeleteAndImport)
{
    auto *list = qobject_cast<TfBZBiao *>(openFromNavigation(QStringLiteral("bBZList")));
    ASSERT_TRUE(list);
    deleteLine(list, QStringLiteral("人民币"));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("本币"))) << dialogs.infos[0].toStdString();
    deleteLine(list, QStringLiteral("美元"));  // held by an account balance and a payment
    ASSERT_EQ(dialogs.infos.size(), 2);
    EXPECT_TRUE(dialogs.infos[1].contains(QStringLiteral("帐户余额"))) << dialogs.infos[1].toStdString();
    deleteLine(list, QStringLiteral("港币"));
    EXPECT_EQ(dialogs.infos.size(), 2);
    EXPECT_EQ(column(QStringLiteral("SELECT 币种名称 FROM STBZB ORDER BY 货币符号")),
              (QStringList{QStringLiteral("人民币"), QStringLiteral("美元")}));

    // A sheet that marks a second base currency is refused whole.
    const QString second = dir.filePath(QStringLiteral("两个本币.xlsx"));
    WriteXlsx(second, {{QStringLiteral("币种名称"), QStringLiteral("货币符号"), QStringLiteral("汇率"), QStringLiteral("本币")},
                       {QStringLiteral("欧元"), QStringLiteral("EUR"), 7.8, 1},
                       {QStringLiteral("日元"), QStringLiteral("JPY"), 0.05, 0}});
    dialogs.infos.clear();
    import(list, second, false);
    ASSERT_EQ(dialogs.infos.size(), 1) << dialogs.infos.join('|').toStdString();
    EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("欧元")) && dialogs.infos[0].contains(QStringLiteral("人民币")))
        << dialogs.infos[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("STBZB")), 2);

    // Clearing the table with a sheet without base currency would leave none, and would cut the
    // balances and bills from USD: refused as well; the same sheet with RMB as base goes in.
    const QString noBase = dir.filePath(QStringLiteral("无本币.xlsx"));
    WriteXlsx(noBase, {{QStringLiteral("币种名称"), QStringLiteral("货币符号"), QStringLiteral("汇率")},
                       {QStringLiteral("人民币"), QStringLiteral("RMB"), 1},
                       {QStringLiteral("美元"), QStringLiteral("USD"), 7.1}});
    dialogs.infos.clear();
    dialogs.answers << DialogService::Yes;
    import(list, noBase, true);
    ASSERT_EQ(dialogs.infos.size(), 1) << dialogs.infos.join('|').toStdString();
    EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("本币"))) << dialogs.infos[0].toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT 币种名称 FROM STBZB WHERE 本币=1")), QStringList{QStringLiteral("人民币")});
    const QString good = dir.filePath(QStringLiteral("币种.xlsx"));
    WriteXlsx(good, {{QStringLiteral("币种名称"), QStringLiteral("货币符号"), QStringLiteral("汇率"), QStringLiteral("本币")},
                     {QStringLiteral("人民币"), QStringLiteral("RMB"), 1, 1},
                     {QStringLiteral("美元"), QStringLiteral("USD"), 7.1, 0}});
    dialogs.infos.clear();
    dialogs.answers << DialogService::Yes;
    import(list, good, true);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("导入完成")});
    EXPECT_EQ(scalar("SELECT 汇率 FROM STBZB WHERE 货币符号='USD'").toDouble(), 7.1);
    EXPECT_EQ(column(QStringLiteral("SELECT 币种名称 FROM STBZB WHERE 本币=1")), QStringList{QStringLiteral("人民币")});
}

TEST_F(ReferencesTest, ClearingBeforeAnImportTakesTheDeleteRightAConfirmationAndKeepsUsedAccounts)
{
    const QString sheet = dir.filePath(QStringLiteral("帐户.xlsx"));
    WriteXlsx(sheet, {{QStringLiteral("帐户名"), QStringLiteral("帐户类型")}, {QStringLiteral("农行"), QStringLiteral("银存")}});

    // A clerk who may add and change accounts but not delete them: the clearing box is closed.
    rights(TfJSBiao::kFunction, (1 << Permissions::Enter) | (1 << Permissions::Modify) | (1 << Permissions::Browse));
    auto *list = qobject_cast<TfJSBiao *>(openFromNavigation(QStringLiteral("bZHList")));
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->aDelete->isEnabled());
    bool clearEnabled = true;
    import(list, sheet, true, &clearEnabled);
    EXPECT_FALSE(clearEnabled);
    EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("STYHB")), 4);  // the new one added, none cleared
    // The list is closed; the next one is opened with the accountant's rights.
    QPointer<TfJSBiao> clerksList = list;
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(clerksList.isNull());

    // The accountant may delete: clearing says how many rows go and waits for the answer.
    rights(TfJSBiao::kFunction, 0x3f);
    list = qobject_cast<TfJSBiao *>(openFromNavigation(QStringLiteral("bZHList")));
    ASSERT_TRUE(list);
    dialogs.answers << DialogService::No;
    import(list, sheet, true);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("导入前将清除原有的 4 行数据,确定要清除吗?")});
    EXPECT_EQ(count(QStringLiteral("STYHB")), 4);

    // Yes: but the sheet lacks the accounts that balances and bills name, so nothing changes.
    dialogs.infos.clear();
    dialogs.answers << DialogService::Yes;
    import(list, sheet, true);
    ASSERT_EQ(dialogs.infos.size(), 1) << dialogs.infos.join('|').toStdString();
    EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("帐户余额")) && dialogs.infos[0].contains(QStringLiteral("工行")))
        << dialogs.infos[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("STYHB")), 4);
    EXPECT_EQ(count(QStringLiteral("STYHB"), QStringLiteral("帐户名='工行'")), 1);
}
