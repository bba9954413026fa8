#include "fakedialogservice.h"
#include "cdbinplacecombogrid.h"
#include "inplacegrid.h"
#include "lookupfill.h"
#include "testdatabase.h"

#include <QObject>
#include <gtest/gtest.h>

// The service recognises the lookup combo by its class name; a subclass is another control. (The
// real combo is used: a stand-in of the same class name would clash with the product's class
// wherever the module's forms are loaded into the same test program.)
class SomeOtherCombo : public TCDBInplaceGridComboBox {
    Q_OBJECT
};

// The list a fill left in a combo, row by row.
QList<QStringList> ListRows(const TCDBInplaceGridComboBox &combo)
{
    QList<QStringList> rows;
    for (int r = 0; r < combo.ListGrid()->RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < combo.ListGrid()->ColCount(); ++c)
            row << combo.ListGrid()->Cells(c, r);
        rows << row;
    }
    return rows;
}

namespace {

class LookupFill : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec(QStringLiteral("CREATE TABLE T (a TEXT, b TEXT, c TEXT)"));
        db.exec(QStringLiteral("INSERT INTO T VALUES ('A1','B1','C1'), ('  ','B2','C2'), ('A3','B3','C3')"));
    }
    TestDatabase db;
    FakeDialogService dialogs;
    HostLookupFillService service{db.pool()};
};

} // namespace

TEST_F(LookupFill, ColumnCountIsTheOneCharacterAfterTheMark)
{
    struct Case {
        const char *suffix;
        int columns;
    };
    const Case cases[] = {{"$$$1", 1}, {"$$$0", 3}, {"", 3}, {"$$$12", 1}, {"$$$", 3}, {"$$$-", 3}, {"$$$9", 3}};
    for (const Case &c : cases) {
        TCDBInplaceGridComboBox combo;
        service.fillLookup(&combo, QStringLiteral("SELECT a, b, c FROM T ORDER BY b") + QLatin1String(c.suffix));
        const QList<QStringList> rows = ListRows(combo);
        EXPECT_EQ(combo.ListGrid()->ColCount(), c.columns) << c.suffix;
        ASSERT_EQ(rows.size(), 2) << c.suffix;  // the row with a blank first column is skipped
        EXPECT_EQ(rows[0][0], QStringLiteral("A1"));
        EXPECT_EQ(rows[1][0], QStringLiteral("A3"));
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(LookupFill, ParsesTheRequestText)
{
    EXPECT_EQ(LookupRequest::parse(QStringLiteral("SELECT 1")).columns, -1);
    EXPECT_EQ(LookupRequest::parse(QStringLiteral("SELECT 1$$$2")).statement, QStringLiteral("SELECT 1"));
    EXPECT_EQ(LookupRequest::parse(QStringLiteral("SELECT 1$$$2")).columns, 2);
}

TEST_F(LookupFill, OtherControlsAreLeftAlone)
{
    SomeOtherCombo other;
    const QList<QStringList> before = ListRows(other);
    service.fillLookup(&other, QStringLiteral("SELECT a, b FROM T"));
    EXPECT_EQ(ListRows(other), before);
}

TEST_F(LookupFill, FailingStatementIsReported)
{
    TCDBInplaceGridComboBox combo;
    service.fillLookup(&combo, QStringLiteral("SELECT nothing FROM nowhere"));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("读数据失败,提示:")));
}

#include "lookupfill_test.moc"
