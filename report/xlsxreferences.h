#pragma once

#include <QString>
#include <QStringView>
#include <functional>

// Cell references of an .xlsx workbook ("$B$5", "'明细 表'!A1:D5") and their editing when rows
// are inserted or copied.
namespace Xlsx {

// The last row and column of a worksheet; references beyond them are no references.
inline constexpr int MaxSheetRow = 1048576;
inline constexpr int MaxSheetColumn = 16384;

struct Ref {
    int row = 0;  // 1-based
    int col = 0;  // 1-based
    bool absRow = false;
    bool absCol = false;
};

QString columnName(int col);             // 1 -> "A"
int columnNumber(QStringView letters);    // "A" -> 1
QString refText(const Ref &r);
bool parseRef(const QString &text, Ref &out);  // false beyond the sheet's limits

// A cell or range reference found in a formula or a reference list; sheet is empty when unqualified.
struct Area {
    QString sheet;
    Ref first;
    Ref last;
    bool range = false;
};

using AreaEdit = std::function<void(Area &)>;

// Rewrites every cell reference of a formula or defined name (outside its string literals) through edit.
QString editReferences(const QString &formula, const AreaEdit &edit);
// Rewrites every range of a blank-separated range list ("D5 F5:F9", as sqref holds).
QString editRangeList(const QString &list, const AreaEdit &edit);

// Rows inserted into a sheet: count rows after row `after`.
struct RowInsertion {
    QString sheet;
    int after = 0;
    int count = 0;

    // Whether a reference to refSheet (unqualified: ownSheet) points into the sheet that grows.
    bool applies(const QString &refSheet, const QString &ownSheet) const;
    // A reference moves with the rows under the block; a range that reaches the block's last row
    // grows with it, so that a total over the line row covers every line.
    void grow(Area &a) const;
    // Cells and ranges move with the rows under the block, without growing (merged cells).
    void move(Area &a) const;
};

} // namespace Xlsx
