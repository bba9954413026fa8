#include "fakedialogservice.h"
#include "stockledger.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

namespace {
QString onHand(TestDatabase &t, const QString &warehouse, const QString &item)
{
    return t.scalar(QStringLiteral("SELECT 库存数量 FROM KCB WHERE 仓库名称=? AND 物料编号=?"), {warehouse, item});
}
} // namespace

TEST(UpdateStock, FirstReceiptCreatesTheRowOnceAndMovementsAddUp)
{
    TestDatabase t;
    FakeDialogService dialogs;
    const QString wh = QStringLiteral("成品'仓"), item = QStringLiteral("A-001");
    EXPECT_TRUE(UpdateStock(t.pool(), wh, item, QStringLiteral("1,000.5"), QLatin1Char('+')));
    EXPECT_EQ(onHand(t, wh, item), QStringLiteral("1000.5"));
    EXPECT_TRUE(UpdateStock(t.pool(), wh, item, QStringLiteral("0.1"), QLatin1Char('+')));
    EXPECT_TRUE(UpdateStock(t.pool(), wh, item, QStringLiteral("0.2"), QLatin1Char('+')));
    EXPECT_EQ(onHand(t, wh, item), QStringLiteral("1000.8"));
    EXPECT_TRUE(UpdateStock(t.pool(), wh, item, QStringLiteral("2000"), QLatin1Char('-')));
    EXPECT_EQ(onHand(t, wh, item), QStringLiteral("-999.2"));  // may go below zero
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM KCB")), QStringLiteral("1"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST(UpdateStock, QuantityThatIsNotANumberChangesNothing)
{
    TestDatabase t;
    FakeDialogService dialogs;
    EXPECT_FALSE(UpdateStock(t.pool(), QStringLiteral("W"), QStringLiteral("I"), QStringLiteral("12abc"), QLatin1Char('+')));
    ASSERT_EQ(dialogs.plain.size(), 1);
    EXPECT_TRUE(dialogs.plain[0].startsWith(QStringLiteral("执行失败,代码:")));
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM KCB")), QStringLiteral("0"));
}
