#pragma once

#include <QString>
#include <Qt>

class TCDBCustomGrid;

// Kind of value and editor of a bill-grid column, stored by its ordinal.
enum TCDBColumnDataType {
    cbNumeric = 0,
    cbString = 1,
    cbDateTime = 2,
    cbCheck = 3,
    cbJinE = 4,
    cbDropDown = 5,
    cbDropDownAndMate = 6,
    cbCurrency = 7,
    cbImage = 8,
    cbButton = 9,
    cbMemo = 10,
    cbSequence = 11,
};

enum TVAlignment { tvTop, tvCenter, tvBottom };

// How the grid fits its column widths to its own width.
enum TCDBLockFirst { cdbFirst, cdbAverage, cdbNo };

// The check mark of cbCheck cells.
inline const QString CheckMark = QStringLiteral("√");

// True for the kinds whose cells hold numbers (totals, script values).
inline bool IsNumericKind(TCDBColumnDataType t)
{
    return t == cbNumeric || t == cbJinE || t == cbCurrency;
}

// One column of the bill grid. The title lives in the header cell of the column, so DispText
// reads and writes cell (index, 0) of the grid.
class TCDBColumn {
public:
    TCDBColumn(TCDBCustomGrid *grid, int index) : m_grid(grid), m_index(index) {}

    int Index() const { return m_index; }

    QString FieldName;
    Qt::AlignmentFlag Alignment = Qt::AlignLeft;
    TVAlignment VAlignment = tvCenter;
    bool Visible = true;
    bool ReadOnly = false;
    bool Total = false;
    QString Script;
    int Tag = 0;
    int Decimal = 2;

    QString DispText() const;
    void SetDispText(const QString &text);

    TCDBColumnDataType DataType() const { return m_dataType; }
    // cbJinE columns become 121 pixels wide; cbSequence columns 40 pixels and read-only.
    void SetDataType(TCDBColumnDataType type);

    void SetVisible(bool visible);

private:
    friend class TCDBCustomGrid;
    TCDBCustomGrid *m_grid;
    int m_index;
    TCDBColumnDataType m_dataType = cbString;
    int m_width = 64;        // width on screen now (without the grid line)
    int m_designWidth = 64;  // the width set by the form or the operator; every fit starts here
};
