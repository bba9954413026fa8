#pragma once

#include "cdbmessage.h"
#include "cdbmultigridcells.h"
#include "cdbmultigridcolumn.h"

#include <QColor>
#include <QKeySequence>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class ConversionError;
class Recordset;
class TCDBGridModel;
class TCDBGridTotalsBar;
class TInplaceComboGrid;
class TInplaceMemo;
class TCellPicture;

// The line-entry grid of bill forms: a grid of texts with a header row, typed columns, a totals
// row pinned to the bottom, computed columns, one in-cell editor whose style follows the column,
// and saving/loading of its lines through a record set of the line table.
class TCDBCustomGrid : public QTableView, public CDBDataAware {
    Q_OBJECT
    Q_INTERFACES(CDBDataAware)

public:
    explicit TCDBCustomGrid(QWidget *parent = nullptr);
    ~TCDBCustomGrid() override;

    // ---- geometry and columns
    int ColCount() const { return int(m_columns.size()); }
    void SetColCount(int n);
    int RowCount() const { return m_cells.RowCount(); }
    // Keeps the totals row as the last row when FixBottomRow is 1.
    void SetRowCount(int n);
    int FixedRows() const { return 1; }
    int FixedCols() const { return 0; }
    TCDBColumn &Columns(int c) { return *m_columns.at(size_t(c)); }
    const TCDBColumn &Columns(int c) const { return *m_columns.at(size_t(c)); }
    bool HasColumn(int c) const { return c >= 0 && c < ColCount(); }
    // Width of the cell on screen, without the grid line to its right (visualRect's width).
    int ColWidths(int c) const;
    // Sets the column's designed width, from which every later fit to the grid's width starts.
    void SetColWidths(int c, int width);
    int DefaultColWidth() const { return m_defaultColWidth; }
    void SetDefaultColWidth(int w) { m_defaultColWidth = w; }
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int h);

    // ---- properties
    Recordset *DataSet = nullptr;
    bool ContainData = false;
    bool Unique = false;
    TCDBLockFirst ColsChange = cdbFirst;
    QKeySequence ShortCutKey;
    QColor JinEColor = QColor(244, 243, 225);
    QColor JiColor = QColor(205, 201, 201);
    QColor OuColor = QColor(238, 240, 232);
    QColor TopColor;
    int MaxRight = 100;
    int DispRight = 100;
    int Decimal = 2;
    int Tag = 0;
    // When set the editor stays shown while moving from cell to cell.
    bool AlwaysShowEditor = false;

    QString SumText() const { return m_sumText; }
    void SetSumText(const QString &text);
    int FixBottomRow() const { return m_fixBottomRow; }
    void SetFixBottomRow(int n);
    int KeyCol() const { return GetKeyCol(); }
    void SetKeyCol(int c) { m_keyCol = c; }
    int GetKeyCol() const;
    int EntryRow() const { return m_entryRow; }
    int CalcCol() const { return m_calcCol; }
    int CalcRow() const { return m_calcRow; }
    int Col() const { return m_col; }
    int Row() const { return m_row; }
    // Move the current cell, subject to the selection rule; false when refused.
    bool SetCol(int c) { return MoveTo(c, m_row); }
    bool SetRow(int r) { return MoveTo(m_col, r); }
    bool MoveTo(int c, int r);

    // ---- cells
    QString GetCells(int c, int r) const;
    QString GetNewCells(int c, int r) const { return GetCells(c, r); }
    void SetCells(int c, int r, const QString &text);
    void SetNewCells(int c, int r, const QString &text);
    QString GetValueCells(const QString &title, int r) const;
    QString GetNewCell(const QString &title, int r) const { return GetValueCells(title, r); }
    void SetValueCells(const QString &title, int r, const QString &text);
    void SetNewCell(const QString &title, int r, const QString &text);
    // First column whose header text equals title (case-insensitive); -1 when none.
    int FindCell(const QString &title) const;
    TCellObject *GetObjects(int c, int r) const { return m_cells.Object(c, r); }
    void SetObjects(int c, int r, std::unique_ptr<TCellObject> object);
    // The column's drop-down list; one is created and attached when the column has none.
    TMultiStrings *GetGridObjects(int c);
    void SetGridObjects(int c, std::unique_ptr<TMultiStrings> list);
    TCellPicture *Picture(int c, int r) const;
    QStringList GetRows(int r) const;
    QStringList GetCols(int c) const;
    void SetRows(int r, const QStringList &texts);
    void SetCols(int c, const QStringList &texts);

    // ---- bulk updates
    // Between BeginUpdate and EndUpdate (nested pairs count) cell writes and row changes repaint
    // nothing; the last EndUpdate refreshes the whole grid and its totals row once.
    void BeginUpdate() { ++m_bulkUpdate; }
    void EndUpdate();
    bool Updating() const { return m_bulkUpdate > 0; }

    // ---- lines
    int InsertLine(int r);
    int DeleteLine(int r);
    void Reset();
    bool IsTotalRow(int r) const { return r >= RowCount() - m_fixBottomRow; }
    bool IsLineFilled(int r) const;

    // ---- computation (cdbmultigridcalc.cpp); non-numeric texts throw ConversionError
    void CalcTotal();
    void TotalColData(int c, int r = 0);
    void CalcScript(int c, int r);
    // The value of a script variable ([title] or [COLn]) on line CalcRow; false when none.
    bool GetValues(const QString &name, QVariant &value) const;
    // The number in a cell; a text that is not a number throws ConversionError naming the cell.
    long double CellNumber(int c, int r) const;
    static QString FmtFloat(long double value, int decimals, bool thousands);
    static long double StrToFloat2(const QString &text);

    // ---- editor
    // The editor hands its text to cell (c, r): bookkeeping, computed columns, totals, event.
    void SetEditText(int c, int r, const QString &text);
    void ShowEditor();
    void HideEditor();
    bool EditorVisible() const;
    TInplaceComboGrid *InplaceEditor() const { return m_editor; }
    // The editor shown now (the memo editor in cbMemo columns), or nullptr.
    QWidget *ActiveEditor() const;
    bool CanEditCell(int c, int r) const;
    QString GetEditMask(int c, int r) const;
    QString GetEditText(int c, int r) const;
    // The character rule of the grid: false when the character is dropped in the current column.
    bool AcceptsChar(QChar ch) const;
    // Runs the grid's key rules; true when the key was used.
    bool GridKeyDown(QKeyEvent *event);
    // Gives the editor's list entry to the current cell and raises OnItemChange.
    void ListItemChanged(QObject *editor, int listRow, const QString &value);
    void GridButtonClicked(QObject *button, int index);
    void InplaceButtonClicked();

    // ---- records (cdbmultigriddata.cpp)
    bool cdbSaveData(Recordset &record, int tag) override;
    bool cdbGetData(Recordset &record, int tag) override;
    void cdbClearData() override;
    void cdbSetText(const QString &text) override { SetTextToColumn(text, 1001); }
    // Puts text into the given column (above 1000: KeyCol) of the current row and moves down one.
    void SetTextToColumn(const QString &text, int column);
    // 0 saved, 1 failed (message shown); without record set 0 and nothing written.
    int SaveFieldData(Recordset *record);
    // 1 loaded, 0 failed.
    int GetFieldData(Recordset *record);

    // ---- other operations
    void LoadData(int c, int r);
    void ExportFile();
    void LoadImage(int c, int r);
    void LoadImageFromClipboard(int c, int r);
    void DeleteImage(int c, int r);
    void ToggleCheck(int c, int r);
    // (column, row) of a point in the grid's viewport; (-1, -1) outside the cells.
    QPoint MouseToCell(const QPoint &pos) const;
    void UpdateFirstColSize();
    void MoveColumn(int from, int to);
    // Refreshes the view after the column kinds, visibility or widths changed.
    void columnLayoutChanged();
    // Shows a conversion failure the way every event of the grid reports it.
    void ReportConversionError(const ConversionError &error) const;

    // ---- events
    std::function<void(TCDBCustomGrid *, int, int, const QString &)> OnSetEditText;
    std::function<void(TCDBCustomGrid *, Recordset &, int)> OnDataSave;
    std::function<void(TCDBCustomGrid *, Recordset &, int)> OnBeforeDataGet;
    std::function<void(TCDBCustomGrid *, Recordset &, int)> OnDataGet;
    std::function<void(TCDBCustomGrid *, int, int)> OnLoadData;
    std::function<void(TCDBCustomGrid *, int, int, bool)> OnCheck;
    std::function<void(TCDBCustomGrid *, int, int, QColor &, QColor &)> OnGetCellColor;
    std::function<void(TCDBCustomGrid *, int, int, bool)> OnCellDblClick;
    std::function<void(TCDBCustomGrid *, int, int, int, int)> OnCellMove;
    std::function<void(TCDBCustomGrid *, int, int, bool &)> OnSelectCell;
    std::function<void(QObject *, int, int, const QString &)> OnItemChange;
    std::function<void(QObject *, int, int)> OnGridButtonClick;
    std::function<void(TCDBCustomGrid *, int, int)> OnInplaceButtonClick;
    std::function<void(TCDBCustomGrid *, int, int, QString &)> OnGetEditText;
    std::function<void(TCDBCustomGrid *, int, int, QString &)> OnGetEditMask;
    std::function<void(TCDBCustomGrid *, int, int)> OnColumnMoved;
    std::function<void(TCDBCustomGrid *, int, int)> OnRowMoved;
    std::function<void(TCDBCustomGrid *)> OnTopLeftChanged;
    std::function<void(const QString &, QVariant &)> OnGetValue;

    // Grid row of a model row and back (the header and the totals row are not model rows).
    int modelRowCount() const { return std::max(0, RowCount() - 1 - m_fixBottomRow); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    friend class TCDBColumn;
    bool selectCell(int c, int r);
    void afterMove(int fromCol, int fromRow);
    void refreshStructure();
    // True when a script of another column refers to column c by title or number.
    bool HasScriptDependents(int c) const;
    void refreshCell(int c, int r);
    void growForKey(int r, const QString &text);
    void fitRowsToHeight();
    // Fits the columns to the viewport's width and the rows to its height.
    void fitToWidth(bool hideEditor);
    // Fits again when the viewport's size changed since the last fit.
    void fitWhenResized();
    int nextVisibleCol(int c) const;
    int prevVisibleCol(int c) const;
    int firstLineCol() const;
    bool moveTab(bool forward);
    void moveEnter();
    void moveLineStart(int r);
    bool handleCtrlKey(QKeyEvent *event);
    bool handlePlainKey(QKeyEvent *event);
    bool handleCharKey(QKeyEvent *event);
    int lastFullyVisibleLine() const;
    int topVisibleLine() const;
    QRect currentCellRect() const;
    void placeEditor();
    // Sets the width on screen, leaving the designed width alone.
    void applyColWidth(int c, int width);
    void columnResizedByOperator(int c, int width);
    void leaveDropDownCell();
    void onHeaderSectionMoved(int logical, int from, int to);
    void reportError(const std::exception &error) const;
    bool m_movingSection = false;
    bool m_applyingWidths = false;

    CDBGridCells m_cells;
    std::vector<std::unique_ptr<TCDBColumn>> m_columns;
    TCDBGridModel *m_model = nullptr;
    TCDBGridTotalsBar *m_totalsBar = nullptr;
    TInplaceComboGrid *m_editor = nullptr;
    TInplaceMemo *m_memo = nullptr;
    QString m_sumText;
    int m_fixBottomRow = 1;
    int m_keyCol = 0;
    int m_entryRow = 1;
    int m_calcCol = -1;
    int m_calcRow = -1;
    int m_col = 0;
    int m_row = 1;
    int m_editUpdate = 0;
    int m_bulkUpdate = 0;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 22;
    bool m_fitting = false;
    int m_layingOut = 0;
    QSize m_fittedViewport;  // viewport and grid size of the last fit
    QSize m_fittedSize;
    bool m_hidingEditor = false;
    int m_scriptDepth = 0;
};

// Holds a bill grid in a bulk update for the scope's lifetime.
class TCDBGridUpdateScope {
public:
    explicit TCDBGridUpdateScope(TCDBCustomGrid &grid) : m_grid(grid) { m_grid.BeginUpdate(); }
    ~TCDBGridUpdateScope() { m_grid.EndUpdate(); }
    TCDBGridUpdateScope(const TCDBGridUpdateScope &) = delete;
    TCDBGridUpdateScope &operator=(const TCDBGridUpdateScope &) = delete;

private:
    TCDBCustomGrid &m_grid;
};

// The bill grid of forms; every behaviour lives in TCDBCustomGrid.
class TCDBGrid : public TCDBCustomGrid {
    Q_OBJECT

public:
    explicit TCDBGrid(QWidget *parent = nullptr) : TCDBCustomGrid(parent) {}
};
