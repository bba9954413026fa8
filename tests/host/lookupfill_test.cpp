#include "fakedialogservice.h"
#include "lookupfill.h"
#include "testdatabase.h"

#include <QObject>
#include <gtest/gtest.h>

// Stands in for the lookup combo: the service recognises it by its class name.
class TCDBInplaceGridComboBox : public QObject, public LookupListTarget {
    Q_OBJECT
public:
    void setListSize(int rows, int columns) override
    {
        cells.resize(rows);
        for (auto &row : cells)
            row.resize(columns);
        this->columns = columns;
    }
    void setListCell(int column, int row, const QString &text) override { cells[row][column] = text; }
    QList<QStringList> cells;
    int columns = -1;
};

class SomeOtherCombo : public TCDBInplaceGridComboBox {
    Q_OBJECT
};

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
        EXPECT_EQ(combo.columns, c.columns) << c.suffix;
        ASSERT_EQ(combo.cells.size(), 2) << c.suffix;  // the row with a blank first column is skipped
        EXPECT_EQ(combo.cells[0][0], QStringLiteral("A1"));
        EXPECT_EQ(combo.cells[1][0], QStringLiteral("A3"));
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
    service.fillLookup(&other, QStringLiteral("SELECT a FROM T"));
    EXPECT_EQ(other.columns, -1);
    EXPECT_TRUE(other.cells.isEmpty());
}

TEST_F(LookupFill, FailingStatementIsReported)
{
    TCDBInplaceGridComboBox combo;
    service.fillLookup(&combo, QStringLiteral("SELECT nothing FROM nowhere"));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("读数据失败,提示:")));
}

#include "lookupfill_test.moc"
