/*
 * Tests moving bill-grid lines between the grid and a database. GridDataTest adds a GRID_ITEM
 * table and two more columns (a date and a picture) to the bill fixture. It names each column's
 * field after its header text and stamps every saved line with BH 'XS001' through OnDataSave.
 * SaveFieldData writes lines into a Recordset opened on that BH, and GetFieldData reads a query
 * back into the grid. Further tests cover CSV and SQLite export, the list-filling helpers,
 * ColumnSum and the combo box's own get and save calls.
 */
#include "cdbinplacecombogrid.h"
#include "cdbmultigridexport.h"
#include "cdbmultigridpicture.h"
#include "dberror.h"
#include "gridfixture.h"
#include "gridhelpers.h"
#include "inplacegrid.h"
#include "recordset.h"
#include "testdatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

class GridDataTest : public BillGridTest {
protected:
    // The base setup must run first so that the five bill columns exist before SetColCount(7) adds
    // columns 5 and 6.
    void SetUp() override
    {
        BillGridTest::SetUp();
        // The ID column's definition is taken from the pool's dialect rather than written out. The
        // other column names match the grid's header titles so that fields can be found by title.
        db.exec(QStringLiteral("CREATE TABLE GRID_ITEM (%1, BH TEXT, "
                               "编码 TEXT, 名称 TEXT, 数量 TEXT, 单价 REAL, 金额 REAL, 日期 TEXT, 图片 BLOB)")
                    .arg(db.pool().dialect().identityColumn(QStringLiteral("ID"))));
        grid->SetColCount(7);
        grid->Columns(5).SetDispText(QStringLiteral("日期"));
        grid->Columns(5).SetDataType(cbDateTime);
        grid->Columns(6).SetDispText(QStringLiteral("图片"));
        grid->Columns(6).SetDataType(cbImage);
        // Copies each header cell (row 0, which holds the DispText) into FieldName, so column c
        // reads and writes the table column of the same title; for example, column 2 maps to 数量.
        for (int c = 0; c < grid->ColCount(); ++c)
            grid->Columns(c).FieldName = grid->GetCells(c, 0);
        // Every saved line gets BH 'XS001', the same value lineTable filters on, so rows written
        // by a save stay visible to that Recordset and to the COUNT checks.
        grid->OnDataSave = [](TCDBCustomGrid *, Recordset &rs, int) { rs.setValue(QStringLiteral("BH"), QStringLiteral("XS001")); };
    }

    // Opens GRID_ITEM limited to BH='XS001'. The caller owns the returned Recordset, and the save
    // tests hand it to SaveFieldData.
    std::unique_ptr<Recordset> lineTable()
    {
        auto rs = std::make_unique<Recordset>(db.db(), &db.pool().dialect());
        rs->openTable(QStringLiteral("GRID_ITEM"), QStringLiteral("BH=?"), {QStringLiteral("XS001")});
        return rs;
    }

    TestDatabase db;
};

TEST_F(GridDataTest, SavingWritesFilledLinesWithTheColumnsConversions)
{
    addLine(1, QStringLiteral("A01"), QStringLiteral("1,234.50"), QStringLiteral("1,234.50"));
    grid->SetCells(Name, 1, QStringLiteral("O'Brien 螺丝"));
    grid->SetCells(5, 1, QStringLiteral("2026/12/12"));
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    auto cell = std::make_unique<TCellPicture>();
    cell->image = picture;
    grid->SetObjects(6, 1, std::move(cell));
    addLine(2, QStringLiteral("B02"), QStringLiteral("2"));
    grid->SetNewCells(Code, 2, QString());  // an emptied key: the line is skipped
    addLine(3, QStringLiteral("C03"), QStringLiteral("3"));

    auto rs = lineTable();
    // A result of 0 together with no messages means every filled line was written.
    EXPECT_EQ(grid->SaveFieldData(rs.get()), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRID_ITEM WHERE BH='XS001'")), QStringLiteral("2"));
    // A number cell is stored without its thousands separators, whatever the column's type.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 数量 FROM GRID_ITEM WHERE 编码='A01'")), QStringLiteral("1234.50"));
    // 单价 is a REAL column, so '1,234.50' arrives as the number 1234.5, while the TEXT column 数量
    // keeps both decimals.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 单价 FROM GRID_ITEM WHERE 编码='A01'")), QStringLiteral("1234.5"));
    // Checks that an apostrophe and non-ASCII text reach the database unchanged.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 名称 FROM GRID_ITEM WHERE 编码='A01'")), QStringLiteral("O'Brien 螺丝"));
    // The date typed as 2026/12/12 is stored in the form yyyy-MM-dd hh:mm:ss.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 日期 FROM GRID_ITEM WHERE 编码='A01'")), QStringLiteral("2026-12-12 00:00:00"));
    // C03 has no picture object, so its BLOB is NULL, while A01's 8x4 picture gives a non-empty
    // BLOB.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CASE WHEN 图片 IS NULL THEN 1 ELSE 0 END FROM GRID_ITEM WHERE 编码='C03'")),
              QStringLiteral("1"));
    EXPECT_NE(db.scalar(QStringLiteral("SELECT length(图片) FROM GRID_ITEM WHERE 编码='A01'")), QStringLiteral("0"));
}

TEST_F(GridDataTest, SavingAndLoadingGiveBackTheSameLines)
{
    addLine(1, QStringLiteral("A01"), QStringLiteral("2"), QStringLiteral("3"));
    grid->SetCells(5, 1, QStringLiteral("2026/1/5"));
    QImage picture(6, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    auto cell = std::make_unique<TCellPicture>();
    cell->image = picture;
    grid->SetObjects(6, 1, std::move(cell));
    addLine(2, QStringLiteral("B02"), QStringLiteral("1"), QStringLiteral("4"));
    auto rs = lineTable();
    ASSERT_EQ(grid->SaveFieldData(rs.get()), 0);

    // Reset empties the grid, so everything checked below comes from the load alone.
    grid->Reset();
    QStringList keyEvents;
    // Records every key the load writes; this should be one event per loaded line.
    grid->OnSetEditText = [&](TCDBCustomGrid *, int c, int r, const QString &v) { keyEvents << v; };
    std::vector<int> got;
    grid->OnDataGet = [&](TCDBCustomGrid *, Recordset &, int r) { got.push_back(r); };
    Recordset load(db.db(), &db.pool().dialect());
    load.open(QStringLiteral("SELECT * FROM GRID_ITEM ORDER BY ID"));
    // Two rows are loaded and the test expects a result of 1; the entry line then sits just below
    // them, at row 3.
    EXPECT_EQ(grid->GetFieldData(&load), 1);
    EXPECT_EQ(grid->EntryRow(), 3);
    EXPECT_EQ(keyEvents, (QStringList{"A01", "B02"}));
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
    // Dates load back in yyyy-MM-dd form rather than as typed, so 2026/1/5 becomes 2026-01-05.
    EXPECT_EQ(grid->GetCells(5, 1), QStringLiteral("2026-01-05"));
    // Money columns show two decimals, so the stored 4 loads as 4.00.
    EXPECT_EQ(grid->GetCells(Price, 2), QStringLiteral("4.00"));
    ASSERT_NE(grid->Picture(6, 1), nullptr);
    EXPECT_EQ(grid->Picture(6, 1)->image.size(), QSize(6, 6));
    // A NULL picture field leaves the cell with no picture object at all, not an empty one.
    EXPECT_EQ(grid->Picture(6, 2), nullptr);
    EXPECT_EQ(grid->GetCells(Amount, 1), QStringLiteral("6.00"));  // stored computed values load as they were
    // Totals are not filled by the load. CalcTotal sums 金额: 6.00 for A01 (2 × 3) plus 4.00 for B02
    // (1 × 4) gives 10.00.
    grid->CalcTotal();
    EXPECT_EQ(totals(Amount), QStringLiteral("10.00"));
}

TEST_F(GridDataTest, AFailingSaveShowsTheMessageAndStopsAtThatLine)
{
    addLine(1, QStringLiteral("A01"), QStringLiteral("1"));
    addLine(2, QStringLiteral("B02"), QStringLiteral("1"));
    grid->SetCells(5, 2, QStringLiteral("不是日期"));
    addLine(3, QStringLiteral("C03"), QStringLiteral("1"));
    auto rs = lineTable();
    EXPECT_EQ(grid->SaveFieldData(rs.get()), 1);
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("Save Data Failed,Code: ")));
    // Joins MIN and COUNT into one string, so 'A01/1' means exactly one row and that row is A01.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MIN(编码) || '/' || COUNT(*) FROM GRID_ITEM")), QStringLiteral("A01/1"));
}

// With a null Recordset, SaveFieldData writes nothing and returns 0. cdbSaveData returns true in
// both calls but writes only when its second argument equals Tag: 0 writes nothing, while 5 writes
// the line.
TEST_F(GridDataTest, SaveMessageHonoursTagAndNeedsARecordSet)
{
    addLine(1, QStringLiteral("A01"));
    EXPECT_EQ(grid->SaveFieldData(nullptr), 0);
    grid->Tag = 5;
    auto rs = lineTable();
    EXPECT_TRUE(grid->cdbSaveData(*rs, 0));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRID_ITEM")), QStringLiteral("0"));
    EXPECT_TRUE(grid->cdbSaveData(*rs, 5));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRID_ITEM")), QStringLiteral("1"));
}

// Cells holding commas are quoted (RFC 4180), so that no digit of "1,000" is lost or moved.
TEST_F(GridDataTest, CsvExportWritesEveryRowQuotingCommasAndWithABom)
{
    // Quantity 1,000 times price 2 gives an amount of 2,000.00, so both the quantity and the
    // amount hold a comma and must be quoted.
    addLine(1, QStringLiteral("A01"), QStringLiteral("1,000"), QStringLiteral("2"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.csv"));
    dialogs.fileNames.enqueue(path);
    grid->ExportFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with the UTF-8 byte order mark; the text after those three bytes is split on
    // CRLF.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // There is one CSV line per grid row, with the header and the totals row included.
    ASSERT_EQ(lines.size(), grid->RowCount());
    EXPECT_EQ(lines[0], QStringLiteral("编码,名称,数量,单价,金额,日期,图片"));
    // The quantity is written as typed and quoted. Money is written with two decimals and a
    // thousands separator, and the empty date and picture cells give empty fields.
    EXPECT_EQ(lines[1], QStringLiteral("A01,,\"1,000\",2.00,\"2,000.00\",,"));
    // The totals row writes the quantity total without a separator (1000) and the amount total
    // formatted and quoted.
    EXPECT_EQ(lines.last(), QStringLiteral("合计,,1000,,\"2,000.00\",,"));
}

// WriteGridDatabase writes the grid into an SQLite file holding a table named lines. The file is
// then read through a connection of its own.
TEST_F(GridDataTest, DatabaseExportMakesOneTableOfTextNumberAndMemoColumns)
{
    grid->Columns(Name).SetDataType(cbMemo);
    addLine(1, QStringLiteral("A01"), QStringLiteral("1,000"), QStringLiteral("2"));
    grid->SetCells(Name, 1, QString(100, u'长'));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.db"));
    QString error;
    ASSERT_TRUE(WriteGridDatabase(*grid, path, &error)) << error.toStdString();
    {
        // The separate connection name keeps this check apart from the test's own connection. The
        // block makes sure out and q are destroyed before removeDatabase, as Qt requires.
        QSqlDatabase out = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("exportcheck"));
        out.setDatabaseName(path);
        ASSERT_TRUE(out.open());
        QSqlQuery q(out);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT 编码, 名称, 数量 FROM lines ORDER BY rowid")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("A01"));
        EXPECT_EQ(q.value(1).toString().size(), 100);  // memo keeps its length
        // The quantity cell '1,000' is stored as the number 1000.0.
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 1000.0);
        int rows = 1;
        while (q.next())
            ++rows;
        // The table holds one row fewer than the grid has rows.
        EXPECT_EQ(rows, grid->RowCount() - 1);
        EXPECT_FALSE(q.exec(QStringLiteral("SELECT 单价 FROM lines")));  // money columns get no field
        out.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("exportcheck"));
}

TEST_F(GridDataTest, HelpersFillListsFromStatements)
{
    db.exec(QStringLiteral("CREATE TABLE PARTS (SEQ INTEGER, CODE TEXT, NAME TEXT, UNIT TEXT)"));  // SEQ: written order
    int seq = 0;
    // The codes are A01, a single space and B02, whose name contains an apostrophe. The
    // blank-looking code shows how each helper treats such values.
    for (const auto &[code, name] : std::vector<std::pair<QString, QString>>{{"A01", "螺丝"}, {" ", "空"}, {"B02", "张'三"}})
        db.exec(QStringLiteral("INSERT INTO PARTS VALUES (?, ?, ?, '个')"), {++seq, code, name});

    // Fills the list of the column whose field is 名称 with 3 sub-lists, one per selected column.
    // Because the select has only two columns, the third sub-list stays empty, and 新增 becomes the
    // list's button text.
    FillColumnListByField(db.pool(), QStringLiteral("SELECT CODE, NAME FROM PARTS ORDER BY SEQ"), 3, *grid,
                          QStringLiteral("新增"), QStringLiteral("名称"));
    const TMultiStrings *list = grid->GetGridObjects(Name);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetItems(0), (QStringList{"A01", " ", "B02"}));
    EXPECT_EQ(list->GetItems(1), (QStringList{"螺丝", "空", "张'三"}));
    EXPECT_TRUE(list->GetItems(2).isEmpty());
    EXPECT_EQ(list->ButtonText, QStringLiteral("新增"));

    // A field name that matches no column fills no list; instead it shows one plain dialog naming
    // that field.
    FillColumnListByField(db.pool(), QStringLiteral("SELECT CODE FROM PARTS"), 1, *grid, {}, QStringLiteral("无此列"));
    EXPECT_EQ(dialogs.plain, QStringList{QStringLiteral("字段:无此列 有问题")});

    TCDBInplaceGridComboBox combo;
    // The combo gets 2 columns from a three-column select. With false, the row whose code is a
    // single space is left out of the items, leaving A01 and B02; with true, at the next call,
    // that row is kept.
    FillLookupGrid(db.pool(), QStringLiteral("SELECT CODE, NAME, UNIT FROM PARTS ORDER BY SEQ"), 2, combo, false);
    EXPECT_EQ(combo.ColCount(), 2);
    EXPECT_EQ(combo.GetItems(), (QStringList{"A01", "B02"}));
    // B02's name sits next to A01's, so the skipped blank row leaves no gap in the list grid.
    EXPECT_EQ(combo.ListGrid()->Cells(1, 1), QStringLiteral("张'三"));
    FillLookupGrid(db.pool(), QStringLiteral("SELECT CODE FROM PARTS WHERE NAME=?"), 0, combo, true, {QStringLiteral("空")});
    EXPECT_EQ(combo.GetItems(), QStringList{QStringLiteral(" ")});
    // A bad statement throws DbError out of FillLookupGrid; the pool check that follows confirms
    // the borrowed query was still handed back.
    EXPECT_THROW(FillLookupGrid(db.pool(), QStringLiteral("SELECT nope FROM PARTS"), 0, combo, true), DbError);
    EXPECT_EQ(db.pool().at(0)->tag, 0);  // the query went back to the pool
}

// The separator is removed before summing, so 1,000.5 + 2 = 1002.5. A column number past the
// grid's columns gives 0.
TEST_F(GridDataTest, ColumnSumAddsTheFilledLines)
{
    addLine(1, QStringLiteral("A"), QStringLiteral("1,000.5"));
    addLine(2, QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(double(ColumnSum(*grid, Qty)), 1002.5);
    EXPECT_DOUBLE_EQ(double(ColumnSum(*grid, 42)), 0.0);
}

TEST_F(GridDataTest, ComboLoadsAndSavesItsFieldThroughTheProtocol)
{
    // The stored code has both a comma and surrounding spaces, so each step below shows what it
    // keeps and what it strips.
    db.exec(QStringLiteral("INSERT INTO GRID_ITEM (BH, 编码, 名称) VALUES ('XS001', ' 1,234 ', 'x')"));
    TCDBInplaceGridComboBox combo;
    combo.FieldName = QStringLiteral("编码");
    bool got = false;
    combo.OnDataGet = [&](TCDBInplaceGridComboBox *c, Recordset &) { got = c->text() == QStringLiteral(" 1,234 "); };
    auto rs = lineTable();
    // cdbGetData puts the field text into the combo unchanged, spaces included, and this has
    // happened by the time OnDataGet runs.
    EXPECT_TRUE(combo.cdbGetData(*rs, 0));
    EXPECT_TRUE(got);
    rs->edit();
    // With Numeric false, saving trims the text, so ' 1,234 ' becomes '1,234'. With Numeric true,
    // the comma is removed but the spaces stay, giving ' 1234 '.
    EXPECT_TRUE(combo.cdbSaveData(*rs, 0));
    EXPECT_EQ(rs->value(QStringLiteral("编码")).toString(), QStringLiteral("1,234"));
    combo.Numeric = true;
    EXPECT_TRUE(combo.cdbSaveData(*rs, 0));
    EXPECT_EQ(rs->value(QStringLiteral("编码")).toString(), QStringLiteral(" 1234 "));
    combo.FieldName = QStringLiteral("无此列");
    // An unknown field makes cdbGetData return false with a 'Get Data Failed' info message, and
    // the combo keeps its earlier text.
    EXPECT_FALSE(combo.cdbGetData(*rs, 0));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("Get Data Failed,Code: ")));
    EXPECT_EQ(combo.text(), QStringLiteral(" 1,234 "));
}
