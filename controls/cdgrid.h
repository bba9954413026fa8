#pragma once

#include "cdgridfindbox.h"
#include "cdgridmodel.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

class TCDGrid;
class TCDGridHeader;
class TCDGridDelegate;

// A handle on column c of a report grid: reads and writes its attributes; DispText is header
// cell (c, 0). A handle on a column that does not exist reads defaults and ignores writes.
class TCDColumn {
public:
    TCDColumn(TCDGrid *grid, int index) : m_grid(grid), m_index(index) {}

    bool IsValid() const;
    int Index() const { return m_index; }
    QString DispText() const;
    void SetDispText(const QString &text);
    TCDAlignment Alignment() const { return info().Alignment; }
    void SetAlignment(TCDAlignment value);
    TCDColumnDataType DataType() const { return info().DataType; }
    // cdSequence also makes the column 40 pixels wide and read-only.
    void SetDataType(TCDColumnDataType value);
    bool ReadOnly() const { return info().ReadOnly; }
    void SetReadOnly(bool value);
    bool Total() const { return info().Total; }
    void SetTotal(bool value);
    int Group() const { return info().Group; }
    void SetGroup(int value);
    int Width() const;
    void SetWidth(int value);
    // Copies alignment, read-only, kind, total and group of another column.
    void Assign(const TCDColumn &other);

private:
    TCDColumnInfo info() const;
    void update(const std::function<void(TCDColumnInfo &)> &change);
    TCDGrid *m_grid;
    int m_index;
};

// The report grid of every report and list form: a grid of texts with a header row (row 0 holds
// the titles), typed columns, click-to-sort, subtotal and total rows, multi-line selection, find,
// CSV export and a per-form layout file. Rows and columns are addressed as in a string grid:
// Cells(col, row), lines from row 1 on.
class TCDGrid : public QTableView {
    Q_OBJECT

public:
    explicit TCDGrid(QWidget *parent = nullptr);
    ~TCDGrid() override;

    TCDGridModel *Model() const { return m_model; }

    // The string grid.
    int RowCount() const { return m_model->RowCount(); }
    void SetRowCount(int count) { m_model->SetRowCount(count); }
    int ColCount() const { return m_model->ColCount(); }
    // New columns start kDefaultColWidth wide.
    void SetColCount(int count);
    static constexpr int kDefaultColWidth = 64;
    // Widens every column still at the default width to its title and the text of its first
    // lines, up to a limit, so that a freshly filled list shows whole numbers, dates and names.
    // Columns a layout, the column setup or the operator has sized are left alone. Only the
    // first `columns` columns are looked at when it is not negative.
    void FitDefaultWidthColumns(int columns = -1);
    int FixedRows() const { return 1; }
    int FixedCols = 0;
    QString Cells(int col, int row) const { return m_model->Cell(col, row); }
    void SetCells(int col, int row, const QString &text) { m_model->SetCell(col, row, text); }
    QImage Images(int col, int row) const { return m_model->Image(col, row); }
    void SetImages(int col, int row, const QImage &image) { m_model->SetImage(col, row, image); }
    TCDColumn Columns(int col) { return TCDColumn(this, col); }
    int Row() const;  // the current line, 0 when there is none
    int Col() const;
    void SetCurrent(int col, int row);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int height);
    // Options beyond a plain report grid: whole-row selection and editing of cells.
    bool RowSelect() const { return m_rowSelect; }
    void SetRowSelect(bool on);
    bool Editing() const { return m_model->Editing; }
    void SetEditing(bool on);

    // Grid settings.
    QString ValidText = QStringLiteral("11111111");
    QString SumText;
    bool Total = false;
    bool CanSort = false;
    bool WDraw = true;
    bool SaveStyle = true;
    QString CfgFile;
    QColor JiColor = Qt::white;
    QColor OuColor = Qt::white;
    QColor TopColor;
    QFont TopFont;
    bool MultiTitle() const { return m_multiTitle; }
    void SetMultiTitle(bool on);
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool on);

    // Column list of the report statement.
    QString GetSQLDATA() const;
    void SetSQLDATA(const QString &list);

    // Totals.
    bool TotalCol();  // false when a summed cell held no number (shown, grid unchanged)
    QString GetGroupCol() const;
    QString GetSumText(int level) const;
    QStringList SumTexts() const;
    bool IsTotalRow(int row) const;
    static long double StrToFloat2(const QString &text);

    QString GetValueCell(const QString &title, int row) const;
    void SetValueCell(const QString &title, int row, const QString &text);
    int InsertLine(int row);
    int DeleteLine(int row);
    void Reset();
    // Blanks every value of the column that repeats the one above it.
    void BlankRepeated(int col);

    // Sorting: by a column in the current direction; SortBy sets column and direction first.
    void QuickSort(int col);
    void SortBy(int col, bool ascending);
    // The column the sort mark stands on: it keeps to the title it was sorted by, so when the
    // columns change it follows that title to its new place, and leaves the grid (-1) when no
    // column holds it any more.
    int SortColumn() const;
    bool SortAscending() const { return m_sortAscending; }

    // Selection of lines.
    void SelectRow(int row);
    void UnSelectRow(int row);
    void XorSelectRow(int row);
    void ClearSelectedRows();
    bool IsSelected(int row) const;
    int GetSelect(int i) const;
    int SelectedCount() const { return int(m_selected.size()); }

    // Find: Ctrl+F opens the find box; Ctrl+K finds the next occurrence.
    void ShowFindBox();
    void FindNext();
    bool FindText(const QString &text, bool contain, bool fromNextCell);
    QString LastFindText() const { return m_findText; }
    bool FindContain() const { return m_findContain; }
    TCDGridFindBox *FindBox() const;

    // Export: asks for a file name and writes the CSV file.
    bool ExportFile();

    // Layout file: <home>/TEMP/<CfgFile or owner form name + ".grd">.
    QString LayoutFilePath() const;
    // Reads the layout file when SaveStyle is set; false (and the design kept) when it is missing
    // or damaged. Forms call it once their design is set up; otherwise the first show does.
    bool Loaded();
    bool SaveLayout() const;

signals:
    void OnGetCellColor(TCDGrid *sender, int col, int row, QColor &brush, QColor &font);
    void OnCellDblClick(TCDGrid *sender, int col, int row);
    void OnCheck(TCDGrid *sender, int col, int row, bool checked);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyboardSearch(const QString &search) override;

private:
    friend class TCDColumn;
    friend class TCDGridHeader;
    friend class TCDGridDelegate;

    bool isCheckCell(int col, int row) const;
    void toggleCheck(int col, int row);
    void moveByEnter();
    bool handleMultiSelectKey(QKeyEvent *event);
    void headerClicked(int col);
    // The width of the column's title and of its text in lines 1 .. lastRow, plus a margin.
    int textWidth(int col, int lastRow) const;
    void fitColumnToText(int col);
    void applyRowHeight();
    void rememberOwnerName();

    TCDGridModel *m_model;
    TCDGridHeader *m_header;
    TCDGridDelegate *m_delegate;
    QPointer<TCDGridFindBox> m_findBox;
    int m_defaultRowHeight = 20;
    bool m_rowSelect = false;
    bool m_multiTitle = false;
    bool m_multiSelect = false;
    int m_sortCol = -1;
    QString m_sortTitle;
    bool m_sortAscending = true;
    std::vector<int> m_selected;
    QSet<int> m_selectedSet;
    QString m_findText;
    bool m_findContain = true;
    bool m_layoutRead = false;
    QString m_ownerName;
};
