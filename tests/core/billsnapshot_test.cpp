/*
 * Checks BillSnapshot over a header recordset and a lines recordset, and the OriginalValue lookup
 * across both. With a column list, only those columns are loaded. Row 0 holds the column names and
 * data starts at row 1. Rows past the end and columns not loaded read as empty, and ValueWhere
 * finds a row by another column's value.
 */
#include "billsnapshot.h"
#include "recordset.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

TEST(BillSnapshot, ValuesByColumnAndRowAndOriginalValueFallbacks)
{
    TestDatabase t;
    Recordset header(t.db(), &t.pool().dialect());
    header.open(QStringLiteral("SELECT 'XS001' AS 单号, '客户甲' AS 客户, 'W1' AS 仓库"));
    Recordset lines(t.db(), &t.pool().dialect());
    lines.open(QStringLiteral("SELECT 'XS001' AS 单号, 'M1' AS 物料编号, '5' AS 数量, '' AS 仓库 "
                              "UNION ALL SELECT 'XS001', 'M2', '7', 'W2'"));
    BillSnapshot h, l;
    h.Load(header);
    l.Load(lines, QStringLiteral("物料编号, 数量,仓库"));
    // Two data rows plus the name row make 3.
    EXPECT_EQ(l.RowCount(), 3);
    EXPECT_EQ(l.Value(QStringLiteral("数量"), 0), QStringLiteral("数量"));
    EXPECT_EQ(l.Value(QStringLiteral("数量"), 2), QStringLiteral("7"));
    EXPECT_EQ(l.Value(QStringLiteral("数量"), 3), QString());
    EXPECT_EQ(l.Value(QStringLiteral("单号"), 1), QString());  // not loaded
    EXPECT_EQ(l.ValueWhere(QStringLiteral("物料编号"), QStringLiteral("M2"), QStringLiteral("数量")), QStringLiteral("7"));
    // Loading leaves the recordset at recNo 0.
    EXPECT_EQ(lines.recNo(), 0);

    EXPECT_EQ(OriginalValue(h, l, QStringLiteral("单号"), 1), QStringLiteral("XS001"));
    EXPECT_EQ(OriginalValue(h, l, QStringLiteral("数量"), 1), QStringLiteral("5"));       // header lacks it
    // Row 1's line 仓库 is empty and row 2's is W2, so these two rows tell the header-first and
    // lines-first cases apart.
    EXPECT_EQ(OriginalValue(h, l, QStringLiteral("仓库"), 1), QStringLiteral("W1"));      // header first
    EXPECT_EQ(OriginalValue(h, l, QStringLiteral("仓库"), 2), QStringLiteral("W2"));      // lines first
    BillSnapshot emptyHeader;
    EXPECT_EQ(OriginalValue(emptyHeader, BillSnapshot(), QStringLiteral("单号"), 1), QString());  // a new bill
}
