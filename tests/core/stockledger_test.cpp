/*
 * Tests UpdateStock, which adds or subtracts a quantity given as text on the KCB row of a
 * warehouse and item. It also tests CheckStock, which, while the CKKZ parameter is on, refuses an
 * issue larger than that row holds. The messages the code shows are read back from a
 * FakeDialogService created in each test.
 */
#include "fakedialogservice.h"
#include "stockledger.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

namespace {
// Returns the on-hand quantity as text, so the tests compare the exact decimal string the row
// holds.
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
    // "1,000.5" carries a thousands separator and still counts as 1000.5.
    EXPECT_TRUE(UpdateStock(t.pool(), wh, item, QStringLiteral("1,000.5"), QLatin1Char('+')));
    EXPECT_EQ(onHand(t, wh, item), QStringLiteral("1000.5"));
    EXPECT_TRUE(UpdateStock(t.pool(), wh, item, QStringLiteral("0.1"), QLatin1Char('+')));
    EXPECT_TRUE(UpdateStock(t.pool(), wh, item, QStringLiteral("0.2"), QLatin1Char('+')));
    // 1000.5 + 0.1 + 0.2 must read exactly 1000.8, with nothing left over from rounding.
    EXPECT_EQ(onHand(t, wh, item), QStringLiteral("1000.8"));
    // Subtracting 2000 from 1000.8 gives -999.2.
    EXPECT_TRUE(UpdateStock(t.pool(), wh, item, QStringLiteral("2000"), QLatin1Char('-')));
    EXPECT_EQ(onHand(t, wh, item), QStringLiteral("-999.2"));  // may go below zero
    // Every movement reused the row that the first receipt created.
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM KCB")), QStringLiteral("1"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST(UpdateStock, QuantityThatIsNotANumberChangesNothing)
{
    TestDatabase t;
    FakeDialogService dialogs;
    // "12abc" is rejected as a whole rather than read as 12, and no KCB row is created.
    EXPECT_FALSE(UpdateStock(t.pool(), QStringLiteral("W"), QStringLiteral("I"), QStringLiteral("12abc"), QLatin1Char('+')));
    ASSERT_EQ(dialogs.plain.size(), 1);
    EXPECT_TRUE(dialogs.plain[0].startsWith(QStringLiteral("执行失败,代码:")));
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM KCB")), QStringLiteral("0"));
}

TEST(CheckStock, RefusesAnIssueAboveStockOnlyUnderStockControl)
{
    TestDatabase t;
    const QString wh = QStringLiteral("原料'仓"), item = QStringLiteral("B-2");
    t.exec(QStringLiteral("INSERT INTO KCB(仓库名称,物料编号,库存数量) VALUES(?,?,?)"), {wh, item, 8});
    t.exec(QStringLiteral("INSERT INTO KCB(仓库名称,物料编号,库存数量) VALUES(?,?,?)"),
           {QStringLiteral("别的仓"), item, 100});
    // With CKKZ "1" and 8 on hand, an issue of 10 is refused but exactly 8 or 7.5 is allowed. An
    // item with no row refuses 0.5, with the amount left blank, but allows 0. With CKKZ empty or
    // "0", nothing is refused. The 100 in 别的仓 never counts, so the check is per warehouse.
    struct Case {
        const char *ckkz;
        const char *item;
        double quantity;
        bool refused;
        const char *message;
    } cases[] = {
        {"1", "B-2", 10, true, "仓库存量只有:8,出库数不能超过库存数"},
        {"1", "B-2", 8, false, nullptr},
        {"1", "B-2", 7.5, false, nullptr},
        {"1", "NONE", 0.5, true, "仓库存量只有:,出库数不能超过库存数"},  // no row: nothing on hand
        {"1", "NONE", 0, false, nullptr},
        {"", "B-2", 1000, false, nullptr},   // stock control off
        {"0", "NONE", 1000, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.ckkz), QLatin1String(c.item)).arg(c.quantity).toStdString());
        // A fresh FakeDialogService for each case, so each case sees only its own messages.
        FakeDialogService dialogs;
        t.params().setValue(QStringLiteral("CKKZ"), QLatin1String(c.ckkz));
        EXPECT_EQ(CheckStock(t.pool(), t.params(), QLatin1String(c.item), wh, c.quantity), c.refused);
        if (c.message) {
            ASSERT_EQ(dialogs.infos.size(), 1);
            EXPECT_EQ(dialogs.infos[0], QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        }
    }
}

TEST(CheckStock, StockBuiltFromMovementsCoversItsExactSum)
{
    TestDatabase t;
    FakeDialogService dialogs;
    t.params().setValue(QStringLiteral("CKKZ"), QStringLiteral("1"));
    const QString wh = QStringLiteral("W"), item = QStringLiteral("I");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(UpdateStock(t.pool(), wh, item, QStringLiteral("0.1"), QLatin1Char('+')));
    // Three receipts of 0.1 make 0.3, which has to cover an issue of exactly 0.3; 0.3001 is
    // refused, and the message shows 0.3.
    EXPECT_FALSE(CheckStock(t.pool(), t.params(), item, wh, 0.3L));
    EXPECT_TRUE(CheckStock(t.pool(), t.params(), item, wh, 0.3001L));
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("仓库存量只有:0.3,出库数不能超过库存数")});
}

TEST(CheckStock, FailingStockQueryReadsAsNothingOnHand)
{
    TestDatabase t;
    FakeDialogService dialogs;
    t.params().setValue(QStringLiteral("CKKZ"), QStringLiteral("1"));
    t.exec(QStringLiteral("DROP TABLE KCB"));
    // With KCB dropped, the query fails and the stock counts as none: 0 passes, and 1 is refused
    // with the amount blank.
    EXPECT_FALSE(CheckStock(t.pool(), t.params(), QStringLiteral("I"), QStringLiteral("W"), 0));
    EXPECT_TRUE(CheckStock(t.pool(), t.params(), QStringLiteral("I"), QStringLiteral("W"), 1));
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("仓库存量只有:,出库数不能超过库存数")});
}
