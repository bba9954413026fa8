#include "sheetfiles.h"
#include "sheetreader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    bool read = false;
    QString error;
    SheetTable sheet;
};

Outcome ReadSheetData(const QByteArray &sheetData)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crafted.xlsx"));
    WriteXlsxSheetData(path, sheetData);
    Outcome out;
    out.read = ReadFirstSheet(path, out.sheet, &out.error);
    return out;
}

} // namespace

// Cell references and row numbers come from the file: one beyond the sheet's limits (1 048 576
// rows × 16 384 columns, letters A–Z) refuses the file with a message naming it, before anything
// is allocated for it.
TEST(SheetBounds, CellsBeyondTheSheetRefuseTheFileNamingTheCell)
{
    struct Case {
        const char *sheetData;
        const char *named;
    };
    const Case cases[] = {
        {"<row r=\"1\"><c r=\"MWLQKVI1\"><v>1</v></c></row>", "MWLQKVI1"},   // overflowed into a negative column
        {"<row r=\"1\"><c r=\"BBBBBBB1\"><v>1</v></c></row>", "BBBBBBB1"},   // asked for gigabytes
        {"<row r=\"2000000000\"><c><v>1</v></c></row>", "2000000000"},
        {"<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", "XFE1"},             // column 16 385
        {"<row r=\"1\"><c r=\"A1048577\"><v>1</v></c></row>", "A1048577"},
        {"<row r=\"1\"><c r=\"\xC3\x84\x31\"><v>1</v></c></row>", "\xC3\x84\x31"},  // a letter, but not A–Z
        {"<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>", "A0"},
        {"<row r=\"-5\"><c><v>1</v></c></row>", "-5"},
        // Cells without a reference follow the one before: past the last column is beyond too.
        {"<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>", "XFE1"},
        {"<row r=\"1048576\"><c><v>1</v></c></row><row><c><v>2</v></c></row>", "1048577"},
    };
    for (const Case &c : cases) {
        const Outcome out = ReadSheetData(c.sheetData);
        EXPECT_FALSE(out.read) << c.sheetData;
        EXPECT_TRUE(out.error.contains(QString::fromUtf8(c.named))) << out.error.toStdString();
        EXPECT_TRUE(out.error.contains(QStringLiteral("超出工作表的范围"))) << out.error.toStdString();
        EXPECT_TRUE(out.sheet.rows.isEmpty());
    }
}

// The last cell of a sheet is still read, lower-case letters too; and the cells a sheet may make
// the reader hold are bounded as a whole, so that far cells on many rows cannot ask for gigabytes.
TEST(SheetBounds, TheSheetsLastCellReadsAndTheHeldCellsAreBounded)
{
    Outcome corner = ReadSheetData("<row r=\"1048576\"><c r=\"xfd1048576\"><v>7</v></c></row>");
    ASSERT_TRUE(corner.read) << corner.error.toStdString();
    EXPECT_EQ(corner.sheet.rows.size(), SheetMaxRows);
    EXPECT_EQ(corner.sheet.cell(SheetMaxRows - 1, SheetMaxColumns - 1).toLongLong(), 7);

    const int fullRows = int(SheetMaxCells / (SheetMaxColumns + 1));
    QByteArray rows;
    for (int r = 1; r <= fullRows + 1; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"XFD" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    const Outcome wide = ReadSheetData(rows);
    EXPECT_FALSE(wide.read);
    EXPECT_TRUE(wide.error.contains(QStringLiteral("XFD%1").arg(fullRows + 1))) << wide.error.toStdString();
}

// Numbers in date cells that are no date of the calendar, and numbers too large for a whole
// number, stay numbers.
TEST(SheetBounds, HugeNumbersInDateAndNumberCellsStayNumbers)
{
    const QByteArray styles = "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
    const QByteArray sheet = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>1e300</v></c>"
                             "<c r=\"B1\"><v>-9.3e18</v></c><c r=\"C1\" s=\"1\"><v>46000</v></c>"
                             "<c r=\"D1\" s=\"1\"><v>-1e20</v></c></row></sheetData></worksheet>";
    SheetTable out;
    QString error;
    ASSERT_TRUE(ReadXlsxSheetParts(sheet, QByteArray(), styles, out, &error)) << error.toStdString();
    EXPECT_EQ(out.cell(0, 0), QVariant(1e300));
    EXPECT_EQ(out.cell(0, 1), QVariant(-9.3e18));
    EXPECT_EQ(out.cell(0, 2).toDateTime().date(), QDate(2025, 12, 9));
    EXPECT_EQ(out.cell(0, 3), QVariant(-1e20));
}
