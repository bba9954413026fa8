/*
 * A bill line grid on a QTableView. Cell text and cell objects live in m_cells, with row 0 holding
 * the column titles and, when FixBottomRow is 1, the last row holding the totals. Model row r-1 is
 * grid row r, and the totals are drawn by a separate bar in the viewport's bottom margin.
 * m_entryRow is the line where the next entry goes; selection and editing stop there. An in-place
 * combo or memo editor is shown over the current cell; hiding it writes its text back through
 * SetEditText, SetNewCells, CalcScript and TotalColData. Column widths are refitted from the
 * design widths whenever the viewport size changes, and BeginUpdate/EndUpdate nesting in
 * m_bulkUpdate defers every refresh.
 */
#include "cdbmultigrid.h"

#include "cdbmultigriddelegate.h"
#include "cdbmultigridfit.h"
#include "cdbmultigridmodel.h"
#include "cdbmultigridpicture.h"
#include "cdbmultigridtotals.h"
#include "dberror.h"
#include "dialogservice.h"
#include "inplacegrideditor.h"
#include "inplacegridmemo.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

namespace {
// Height of the totals bar and of the viewport's bottom margin reserved for it.
constexpr int TotalsBarHeight = 25;
// A column section holds the cell and the grid line to its right.
constexpr int GridLineWidth = 1;
}

// Editing and selection are done by the grid's own editors, so the view's edit triggers and
// selection are switched off. Header and row sections are one pixel taller than m_defaultRowHeight
// for the grid line.
TCDBCustomGrid::TCDBCustomGrid(QWidget *parent) : QTableView(parent)
{
    TopColor = palette().color(QPalette::Button);
    m_model = new TCDBGridModel(this);
    setModel(m_model);
    setItemDelegate(new TCDBGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(true);  // Tab moves between cells (see the key rules)
    setMouseTracking(true);
    setWordWrap(false);
    setGridStyle(Qt::SolidLine);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(m_defaultRowHeight + 1);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setFixedHeight(m_defaultRowHeight + 1);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int logical, int from, int to) { onHeaderSectionMoved(logical, from, to); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Only sizes the operator sets count: applyColWidth raises m_applyingWidths around its own
        // resizes. The section includes the grid line, hence the subtraction.
        if (!m_applyingWidths && HasColumn(logical) && size > 0)
            columnResizedByOperator(logical, size - GridLineWidth);
        if (m_totalsBar)
            m_totalsBar->update();
    });
    m_totalsBar = new TCDBGridTotalsBar(this);
    // Five rows: the title row, data lines, and the totals row when one is set.
    m_cells.SetRowCount(5);
    SetColCount(1);
    Reset();
}

TCDBCustomGrid::~TCDBCustomGrid() = default;

// ---------------------------------------------------------------- geometry and columns

void TCDBCustomGrid::SetColCount(int n)
{
    // At least one column. A new column gets the default width both as its width and as its design
    // width, and the current column is clamped into range.
    n = std::max(1, n);
    if (n == ColCount())
        return;
    HideEditor();
    while (ColCount() < n) {
        auto column = std::make_unique<TCDBColumn>(this, ColCount());
        column->m_width = m_defaultColWidth;
        column->m_designWidth = m_defaultColWidth;
        m_columns.push_back(std::move(column));
    }
    while (ColCount() > n)
        m_columns.pop_back();
    m_cells.SetColCount(n);
    if (m_col >= n)
        m_col = n - 1;
    refreshStructure();
    columnLayoutChanged();
    UpdateFirstColSize();
}

void TCDBCustomGrid::SetRowCount(int n)
{
    // The least row count is the title row, one line and the totals row: 2 without totals, 3 with.
    n = std::max(1 + m_fixBottomRow + 1, n);
    const int old = RowCount();
    if (n == old)
        return;
    if (m_fixBottomRow == 1 && old > 0 && n > old) {
        // the totals row stays the last row
        m_cells.SetRowCount(n);
        m_cells.MoveRow(old - 1, n - 1);
    } else if (m_fixBottomRow == 1 && old > 0) {
        m_cells.MoveRow(old - 1, n - 1);
        m_cells.SetRowCount(n);
    } else {
        m_cells.SetRowCount(n);
    }
    // The entry row and the current row are clamped to the last line above the totals, and to no
    // less than 1.
    if (m_entryRow > n - 1 - m_fixBottomRow)
        m_entryRow = std::max(1, n - 1 - m_fixBottomRow);
    if (m_row > n - 1 - m_fixBottomRow)
        m_row = std::max(1, n - 1 - m_fixBottomRow);
    refreshStructure();
}

int TCDBCustomGrid::ColWidths(int c) const
{
    return HasColumn(c) ? m_columns[size_t(c)]->m_width : 0;
}

void TCDBCustomGrid::SetColWidths(int c, int width)
{
    if (!HasColumn(c))
        return;
    // Unlike applyColWidth, this also sets the design width that later fits start from.
    m_columns[size_t(c)]->m_designWidth = std::max(0, width);
    applyColWidth(c, width);
}

void TCDBCustomGrid::applyColWidth(int c, int width)
{
    m_columns[size_t(c)]->m_width = std::max(0, width);
    // The previous flag is restored rather than cleared, so a call nested in columnLayoutChanged
    // keeps its guard.
    const bool applying = m_applyingWidths;
    m_applyingWidths = true;
    horizontalHeader()->resizeSection(c, m_columns[size_t(c)]->m_width + GridLineWidth);
    m_applyingWidths = applying;
}

void TCDBCustomGrid::columnResizedByOperator(int c, int width)
{
    // the operator's layout becomes the basis of later fits
    m_columns[size_t(c)]->m_width = std::max(0, width);
    // Any resize by the operator snapshots every column's current width as its design width.
    for (const auto &column : m_columns)
        column->m_designWidth = column->m_width;
}

void TCDBCustomGrid::SetDefaultRowHeight(int h)
{
    // Rows are at least 8 pixels high.
    m_defaultRowHeight = std::max(8, h);
    verticalHeader()->setDefaultSectionSize(m_defaultRowHeight + 1);
    horizontalHeader()->setFixedHeight(m_defaultRowHeight + 1);
}

void TCDBCustomGrid::SetSumText(const QString &text)
{
    m_sumText = text;
    // The sum text is written into column 0 of the last row only when there is a totals row;
    // otherwise it is just kept for Reset.
    if (m_fixBottomRow == 1)
        SetCells(0, RowCount() - 1, text);
}

void TCDBCustomGrid::SetFixBottomRow(int n)
{
    m_fixBottomRow = std::clamp(n, 0, 1);
    refreshStructure();
    updateGeometries();
}

int TCDBCustomGrid::GetKeyCol() const
{
    // A key column of 0 that holds sequence numbers is moved to 1 once and stays cached in
    // m_keyCol.
    if (m_keyCol == 0 && HasColumn(0) && m_columns[0]->DataType() == cbSequence)
        const_cast<TCDBCustomGrid *>(this)->m_keyCol = 1;
    return m_keyCol;
}

void TCDBCustomGrid::columnLayoutChanged()
{
    // A current column that became a sequence, hidden or beyond DispRight jumps to firstLineCol.
    if (HasColumn(m_col)) {
        const TCDBColumn &current = *m_columns[size_t(m_col)];
        if (current.DataType() == cbSequence || !current.Visible || m_col >= DispRight)
            m_col = firstLineCol();
    }
    const bool applying = m_applyingWidths;
    m_applyingWidths = true;  // showing a hidden section again is no resize by the operator
    for (int c = 0; c < ColCount(); ++c) {
        setColumnHidden(c, !m_columns[size_t(c)]->Visible || c >= DispRight);
        applyColWidth(c, m_columns[size_t(c)]->m_width);
    }
    m_applyingWidths = applying;
    viewport()->update();
    m_totalsBar->update();
}

void TCDBCustomGrid::MoveColumn(int from, int to)
{
    if (!HasColumn(from) || !HasColumn(to) || from == to)
        return;
    HideEditor();
    // Cells move with their column, and every column's m_index is renumbered to its new position.
    m_cells.MoveColumn(from, to);
    auto column = std::move(m_columns[size_t(from)]);
    m_columns.erase(m_columns.begin() + from);
    m_columns.insert(m_columns.begin() + to, std::move(column));
    for (int c = 0; c < ColCount(); ++c)
        m_columns[size_t(c)]->m_index = c;
    m_model->refreshAll();
    columnLayoutChanged();
    if (OnColumnMoved)
        OnColumnMoved(this, from, to);
}

void TCDBCustomGrid::onHeaderSectionMoved(int, int from, int to)
{
    if (m_movingSection)
        return;
    // the view keeps logical and visual order equal; the column itself moves with its cells
    m_movingSection = true;
    // moveSection(to, from) undoes the drag and raises sectionMoved again, which m_movingSection
    // ignores.
    horizontalHeader()->moveSection(to, from);
    m_movingSection = false;
    MoveColumn(from, to);
}

// ---------------------------------------------------------------- cells

QString TCDBCustomGrid::GetCells(int c, int r) const
{
    if (!HasColumn(c))
        return {};
    // A sequence column shows the row number for rows 1 to RowCount-2; with 10 rows that is 1 to
    // 8. The title row and the last row show their stored text.
    if (r >= 1 && r <= RowCount() - 2 && m_columns[size_t(c)]->DataType() == cbSequence)
        return QString::number(r);
    return m_cells.Text(c, r);
}

void TCDBCustomGrid::SetCells(int c, int r, const QString &text)
{
    if (!HasColumn(c) || r < 0 || r >= RowCount())
        return;
    QString stored = text;
    const TCDBColumn &column = *m_columns[size_t(c)];
    // Currency text in data rows is reformatted to the column's Decimal places; the title row and
    // blank text are stored unchanged.
    if (column.DataType() == cbCurrency && r > 0 && !text.trimmed().isEmpty()) {
        try {
            stored = FmtFloat(StrToFloat2(text), column.Decimal, true);
        } catch (const ConversionError &) {
            stored = text;  // kept as typed; totals and scripts report it
        }
    }
    m_cells.SetText(c, r, stored);
    refreshCell(c, r);
}

void TCDBCustomGrid::refreshCell(int c, int r)
{
    // During a bulk update nothing is refreshed; EndUpdate repaints everything.
    if (m_bulkUpdate > 0)
        return;
    // Row 0 refreshes the header, a totals row repaints the bar, and any other row refreshes its
    // model cell.
    if (r == 0)
        m_model->refreshHeader();
    else if (r >= RowCount() - m_fixBottomRow)
        m_totalsBar->update();
    else
        m_model->refreshCell(c, r);
}

void TCDBCustomGrid::EndUpdate()
{
    // Only the outermost EndUpdate refreshes; a call with no bulk update open does nothing.
    if (m_bulkUpdate > 0 && --m_bulkUpdate == 0) {
        refreshStructure();
        m_totalsBar->update();
    }
}

void TCDBCustomGrid::refreshStructure()
{
    if (m_bulkUpdate > 0)
        return;
    m_model->refreshAll();
    columnLayoutChanged();
    // The current index is row m_row-1, because the model has no title row.
    const QModelIndex current = m_model->index(m_row - 1, m_col);
    if (current.isValid())
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void TCDBCustomGrid::SetNewCells(int c, int r, const QString &text)
{
    if (!HasColumn(c) || r < 0 || r >= RowCount())
        return;
    // Setting the text a cell already shows does nothing: the entry row, the uniqueness check and
    // OnSetEditText are all skipped.
    if (text == GetCells(c, r))
        return;
    SetCells(c, r, text);
    const int key = GetKeyCol();
    QString value = text;
    // Key text typed on the entry row moves the entry row down one. The grid grows by two rows
    // once the entry row reaches the last row.
    if (c == key && r > 0 && r <= m_entryRow) {
        if (!text.isEmpty() && r == m_entryRow)
            ++m_entryRow;
        if (!text.isEmpty() && m_entryRow >= RowCount() - 1)
            SetRowCount(RowCount() + 2);
    } else if (c == key && r > m_entryRow) {
        // Key text set below the entry row makes the next row the entry row. With 8 rows and a
        // totals row, r = 6 gives an entry row of 7, and the grid grows to 9 rows.
        m_entryRow = r + 1;
        if (m_entryRow >= RowCount() - m_fixBottomRow)
            SetRowCount(m_entryRow + 1 + m_fixBottomRow);
    }
    if (Unique && c == key && !text.isEmpty()) {
        // The loop stops at the first row whose key text matches. Only a match above r clears the
        // new text; when r itself comes first, rows below it are not compared.
        for (int other = 0; other < RowCount(); ++other) {
            if (GetCells(key, other) != text)
                continue;
            if (other != r) {
                ShowInfo(QStringLiteral("On line ") + QString::number(other) + QStringLiteral(" exists same data"));
                SetCells(c, r, QString());
                value.clear();
                if (m_editor && m_editor->isVisible() && m_editor->EditCol == c && m_editor->EditRow == r)
                    m_editor->SetTextQuietly(QString());
            }
            break;
        }
    }
    // Inside SetEditText (m_editUpdate > 0) this handler is left out, because SetEditText fires it
    // after scripts and totals have run.
    if (r >= FixedRows() && m_editUpdate == 0 && OnSetEditText)
        OnSetEditText(this, c, r, value);
}

QString TCDBCustomGrid::GetValueCells(const QString &title, int r) const
{
    const int c = FindCell(title);
    return c < 0 ? QString() : GetCells(c, r);
}

void TCDBCustomGrid::SetValueCells(const QString &title, int r, const QString &text)
{
    const int c = FindCell(title);
    if (c >= 0)
        SetCells(c, r, text);
}

void TCDBCustomGrid::SetNewCell(const QString &title, int r, const QString &text)
{
    const int c = FindCell(title);
    if (c >= 0)
        SetNewCells(c, r, text);
}

int TCDBCustomGrid::FindCell(const QString &title) const
{
    // Titles are matched case-insensitively in row 0; the first match wins.
    const QString wanted = title.toUpper();
    for (int c = 0; c < ColCount(); ++c) {
        if (m_cells.Text(c, 0).toUpper() == wanted)
            return c;
    }
    return -1;
}

void TCDBCustomGrid::SetObjects(int c, int r, std::unique_ptr<TCellObject> object)
{
    m_cells.SetObject(c, r, std::move(object));
    if (r > 0)
        refreshCell(c, r);
}

TMultiStrings *TCDBCustomGrid::GetGridObjects(int c)
{
    if (!HasColumn(c))
        return nullptr;
    // The drop-down list of a column is kept as the object of its title cell and is made on first
    // use, replacing any other object there.
    if (auto *list = dynamic_cast<TMultiStrings *>(m_cells.Object(c, 0)))
        return list;
    m_cells.SetObject(c, 0, std::make_unique<TMultiStrings>());
    return static_cast<TMultiStrings *>(m_cells.Object(c, 0));
}

void TCDBCustomGrid::SetGridObjects(int c, std::unique_ptr<TMultiStrings> list)
{
    m_cells.SetObject(c, 0, std::move(list));
}

TCellPicture *TCDBCustomGrid::Picture(int c, int r) const
{
    return dynamic_cast<TCellPicture *>(m_cells.Object(c, r));
}

QStringList TCDBCustomGrid::GetRows(int r) const
{
    QStringList texts;
    for (int c = 0; c < ColCount(); ++c)
        texts << GetCells(c, r);
    return texts;
}

QStringList TCDBCustomGrid::GetCols(int c) const
{
    QStringList texts;
    for (int r = 0; r < RowCount(); ++r)
        texts << GetCells(c, r);
    return texts;
}

void TCDBCustomGrid::SetRows(int r, const QStringList &texts)
{
    for (int c = 0; c < ColCount() && c < texts.size(); ++c)
        SetCells(c, r, texts[c]);
}

void TCDBCustomGrid::SetCols(int c, const QStringList &texts)
{
    for (int r = 0; r < RowCount() && r < texts.size(); ++r)
        SetCells(c, r, texts[r]);
}

bool TCDBCustomGrid::IsLineFilled(int r) const
{
    // A filled line lies between row 1 and the entry row and has text in the key column.
    return r >= 1 && r < m_entryRow && !GetCells(GetKeyCol(), r).isEmpty();
}

// ---------------------------------------------------------------- lines

int TCDBCustomGrid::InsertLine(int r)
{
    // r may be 0, which inserts before the first line. A row past the entry row is refused with 0;
    // otherwise the new empty row's number is returned.
    if (r < 0 || r >= m_entryRow)
        return 0;
    HideEditor();
    m_cells.SetRowCount(RowCount() + 1);
    m_cells.InsertRowAt(r + 1);
    ++m_entryRow;
    refreshStructure();
    return r + 1;
}

int TCDBCustomGrid::DeleteLine(int r)
{
    // The removed row is replaced by an empty one at the entry row, so the row count and the
    // totals row stay where they were. -1 means nothing was deleted.
    if (r < 1 || r >= m_entryRow)
        return -1;
    HideEditor();
    m_cells.RemoveRowAt(r);
    m_cells.InsertRowAt(m_entryRow);
    --m_entryRow;
    m_cells.ClearRow(m_entryRow);
    if (m_row > m_entryRow)
        m_row = m_entryRow;
    refreshStructure();
    CalcTotal();
    return r;
}

void TCDBCustomGrid::Reset()
{
    HideEditor();
    // Data lines are emptied, but the title row and the columns stay; the totals row gets the sum
    // text back.
    m_entryRow = 1;
    m_row = 1;
    for (int r = 1; r < RowCount(); ++r)
        m_cells.ClearRow(r);
    if (m_fixBottomRow == 1)
        m_cells.SetText(0, RowCount() - 1, m_sumText);
    refreshStructure();
    m_totalsBar->update();
}

// ---------------------------------------------------------------- current cell

bool TCDBCustomGrid::selectCell(int c, int r)
{
    // Only cells in data lines, on visible non-sequence columns within DispRight, can be selected.
    // OnSelectCell may veto, and rows past the entry row are refused even when allowed.
    if (!HasColumn(c) || r < 1 || r >= RowCount())
        return false;
    if (IsTotalRow(r) || m_columns[size_t(c)]->DataType() == cbSequence)
        return false;
    if (!m_columns[size_t(c)]->Visible || c >= DispRight)
        return false;
    bool can = true;
    if (OnSelectCell)
        OnSelectCell(this, c, r, can);
    return can && r <= m_entryRow;
}

bool TCDBCustomGrid::MoveTo(int c, int r)
{
    if (c == m_col && r == m_row)
        return true;
    if (!selectCell(c, r))
        return false;
    const int fromCol = m_col;
    const int fromRow = m_row;
    const bool editorWasShown = EditorVisible();
    // The editor's text is committed to the old cell before m_col and m_row change.
    if (editorWasShown) {
        leaveDropDownCell();
        HideEditor();
    }
    m_col = c;
    m_row = r;
    const QModelIndex index = m_model->index(r - 1, c);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
    viewport()->update();
    afterMove(fromCol, fromRow);
    // The editor comes back on the new cell only when it was shown, AlwaysShowEditor is set and
    // afterMove did not already open it.
    if (editorWasShown && AlwaysShowEditor && !EditorVisible())
        ShowEditor();
    return true;
}

void TCDBCustomGrid::afterMove(int fromCol, int fromRow)
{
    // OnCellMove fires only once an editor has been created.
    if (m_editor && OnCellMove)
        OnCellMove(this, fromCol, fromRow, m_col, m_row);
    const TCDBColumnDataType kind = m_columns[size_t(m_col)]->DataType();
    // Drop-down and button columns open their editor as soon as the cell is entered.
    if (kind == cbDropDown || kind == cbDropDownAndMate || kind == cbButton)
        ShowEditor();
}

// ---------------------------------------------------------------- editor

bool TCDBCustomGrid::CanEditCell(int c, int r) const
{
    if (!HasColumn(c) || r < 1 || r > m_entryRow || IsTotalRow(r))
        return false;
    const TCDBColumn &column = *m_columns[size_t(c)];
    const TCDBColumnDataType kind = column.DataType();
    // Check, image and sequence columns and read-only columns are never edited in place.
    return !column.ReadOnly && kind != cbCheck && kind != cbImage && kind != cbSequence;
}

QString TCDBCustomGrid::GetEditMask(int c, int r) const
{
    QString mask;
    // Date-time columns get a date mask by default; OnGetEditMask may replace it.
    if (HasColumn(c) && m_columns[size_t(c)]->DataType() == cbDateTime)
        mask = QStringLiteral("!0000/99/99;1;_");
    if (OnGetEditMask)
        OnGetEditMask(const_cast<TCDBCustomGrid *>(this), c, r, mask);
    return mask;
}

QString TCDBCustomGrid::GetEditText(int c, int r) const
{
    QString text = GetCells(c, r);
    if (OnGetEditText)
        OnGetEditText(const_cast<TCDBCustomGrid *>(this), c, r, text);
    return text;
}

bool TCDBCustomGrid::EditorVisible() const
{
    return ActiveEditor() != nullptr;
}

QWidget *TCDBCustomGrid::ActiveEditor() const
{
    if (m_editor && m_editor->isVisible())
        return m_editor;
    if (m_memo && m_memo->isVisible())
        return m_memo;
    return nullptr;
}

void TCDBCustomGrid::ShowEditor()
{
    if (!CanEditCell(m_col, m_row))
        return;
    const TCDBColumn &column = *m_columns[size_t(m_col)];
    const TCDBColumnDataType kind = column.DataType();
    // Memo columns use a separate memo editor and return before the combo editor is touched.
    if (kind == cbMemo) {
        if (!m_memo)
            m_memo = new TInplaceMemo(this);
        m_memo->EditCol = m_col;
        m_memo->EditRow = m_row;
        m_memo->UpdateContents();
        m_memo->PlaceOn(currentCellRect());
        m_memo->show();
        m_memo->raise();
        m_memo->setFocus();
        return;
    }
    if (!m_editor)
        m_editor = new TInplaceComboGrid(this);
    if (kind == cbDropDown || kind == cbDropDownAndMate)
        m_editor->SetStyle(cdbDropDown);
    else if (kind == cbButton)
        m_editor->SetStyle(cdbButton);
    else
        m_editor->SetStyle(cdbSimple);
    // cbDropDownAndMate columns accept only list entries; other types allow free input.
    m_editor->CanInput = kind != cbDropDownAndMate;
    // The editor's list is the object kept in the column's title cell, or null when there is none.
    m_editor->SetList(dynamic_cast<const TMultiStrings *>(m_cells.Object(m_col, 0)));
    m_editor->EditCol = m_col;
    m_editor->EditRow = m_row;
    m_editor->UpdateContents();
    m_editor->setGeometry(currentCellRect());
    m_editor->show();
    m_editor->setFocus();
    m_editor->selectAll();
}

QRect TCDBCustomGrid::currentCellRect() const
{
    // the editors are children of the viewport, whose coordinates visualRect uses
    return visualRect(m_model->index(m_row - 1, m_col));
}

void TCDBCustomGrid::placeEditor()
{
    const QRect rect = currentCellRect();
    if (m_memo && m_memo->isVisible())
        m_memo->PlaceOn(rect);
    if (m_editor && m_editor->isVisible()) {
        m_editor->setGeometry(rect);
        if (m_editor->DroppedDown())
            m_editor->InitPopupWindow(true);  // the list stays under its cell
    }
}

void TCDBCustomGrid::leaveDropDownCell()
{
    // On leaving a drop-down cell, the highlighted list row's text replaces what was typed. With
    // no highlighted row and no free input, the text is cleared.
    if (!m_editor || m_editor->Style() != cdbDropDown)
        return;
    const int row = m_editor->ItemIndex();
    if (row >= 0)
        m_editor->SetTextQuietly(m_editor->ListCell(0, row));
    else if (!m_editor->CanInput)
        m_editor->SetTextQuietly(QString());
}

void TCDBCustomGrid::HideEditor()
{
    // m_hidingEditor stops reentry from code run while the editor hides.
    if (!EditorVisible() || m_hidingEditor)
        return;
    m_hidingEditor = true;
    if (m_memo && m_memo->isVisible()) {
        const bool memoFocus = m_memo->hasFocus();
        m_memo->hide();
        // Focus goes back to the grid only when the hidden editor had it.
        if (memoFocus)
            setFocus();
        m_hidingEditor = false;
        return;
    }
    m_editor->DropUp();
    const bool hadFocus = m_editor->hasFocus();
    // Only a drop-down or button style editor's text is written back here.
    if (m_editor->Style() != cdbSimple)
        SetEditText(m_editor->EditCol, m_editor->EditRow, m_editor->text());
    m_editor->hide();
    if (hadFocus)
        setFocus();
    m_hidingEditor = false;
}

void TCDBCustomGrid::SetEditText(int c, int r, const QString &text)
{
    if (!HasColumn(c) || r < 1 || r >= RowCount())
        return;
    const bool differs = text != GetCells(c, r);
    if (differs) {
        // m_editUpdate keeps SetNewCells from firing OnSetEditText itself. An error in SetNewCells
        // or CalcScript is reported and stops before totals are recalculated.
        ++m_editUpdate;
        try {
            SetNewCells(c, r, text);
            CalcScript(c, r);
        } catch (const std::exception &e) {
            --m_editUpdate;
            reportError(e);
            return;
        }
        --m_editUpdate;
        try {
            TotalColData(c, r);
        } catch (const std::exception &e) {
            reportError(e);
        }
    }
    // The handler is given the stored text, which may differ from what was typed: a cleared
    // duplicate or reformatted currency.
    if (differs && OnSetEditText)
        OnSetEditText(this, c, r, GetCells(c, r));
}

void TCDBCustomGrid::ListItemChanged(QObject *editor, int listRow, const QString &value)
{
    if (OnItemChange)
        OnItemChange(editor, m_col, listRow, value);
}

void TCDBCustomGrid::GridButtonClicked(QObject *button, int index)
{
    if (!OnGridButtonClick)
        return;
    // The column is read before HideEditor, since committing the editor's text can run handlers.
    const int col = m_col;
    HideEditor();
    OnGridButtonClick(button, index, col);
}

void TCDBCustomGrid::InplaceButtonClicked()
{
    if (OnInplaceButtonClick)
        OnInplaceButtonClick(this, m_row, m_col);
}

void TCDBCustomGrid::ReportConversionError(const ConversionError &error) const
{
    ShowInfo(error.message());
}

void TCDBCustomGrid::reportError(const std::exception &error) const
{
    // Conversion errors show their own message; other exceptions show what().
    if (const auto *conversion = dynamic_cast<const ConversionError *>(&error))
        ShowInfo(conversion->message());
    else
        ShowInfo(QString::fromUtf8(error.what()));
}

// ---------------------------------------------------------------- layout

void TCDBCustomGrid::updateGeometries()
{
    // QTableView::updateGeometries drops the bottom margin that holds the totals row and it is put
    // back below: the viewport passes through a size that is no real resize, which the fitting
    // must not see. What really changed (a scroll bar came or went) is fitted once it is over.
    ++m_layingOut;
    QTableView::updateGeometries();
    const QMargins m = viewportMargins();
    const int bottom = m_fixBottomRow > 0 ? TotalsBarHeight : 0;
    if (m.bottom() != bottom)
        setViewportMargins(m.left(), m.top(), m.right(), bottom);
    if (m_totalsBar) {
        const QRect vp = viewport()->geometry();
        m_totalsBar->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), bottom);
        m_totalsBar->setVisible(bottom > 0);
    }
    // The counter is lowered before fitWhenResized so that the real outcome of the layout is
    // fitted.
    --m_layingOut;
    fitWhenResized();
    if (EditorVisible())
        placeEditor();
}

void TCDBCustomGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitWhenResized();
}

void TCDBCustomGrid::fitWhenResized()
{
    if (m_layingOut > 0 || m_fitting || !isVisible())
        return;
    // A fit can add or remove a scroll bar and so change the viewport again, so at most three
    // passes are made until the sizes stop changing.
    for (int pass = 0; pass < 3; ++pass) {
        if (viewport()->size() == m_fittedViewport && size() == m_fittedSize)
            return;
        // a resized window hides the editor first; a scroll bar that came or went while the
        // operator types leaves the editor where it is, moved with its cell
        const bool windowResized = size() != m_fittedSize;
        fitToWidth(windowResized);
    }
}

void TCDBCustomGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    m_totalsBar->update();
    if (EditorVisible())
        placeEditor();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

void TCDBCustomGrid::UpdateFirstColSize()
{
    // A forced fit that also hides the editor.
    fitToWidth(true);
}

void TCDBCustomGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    fitWhenResized();
}

void TCDBCustomGrid::fitToWidth(bool hideEditor)
{
    // A hidden grid forgets its fitted size, so the next show or resize fits it again.
    if (!isVisible())
        m_fittedSize = QSize();  // fitted when next shown
    if (m_fitting || !isVisible())
        return;
    m_fitting = true;
    if (hideEditor)
        HideEditor();
    m_fittedViewport = viewport()->size();
    m_fittedSize = size();
    const int last = std::min(ColCount(), DispRight);
    // Only columns before DispRight are fitted, and none when ColsChange is cdbNo.
    if (ColsChange != cdbNo && last > 0) {
        // always from the designed widths, so that a fit never builds on the rounding of the last
        std::vector<FitColumn> fit;
        for (int c = 0; c < last; ++c) {
            const TCDBColumn &column = *m_columns[size_t(c)];
            fit.push_back({column.m_designWidth, column.Visible, column.DataType()});
        }
        const std::vector<int> widths = FitColumnWidths(fit, m_fittedViewport.width());
        for (int c = 0; c < last; ++c)
            applyColWidth(c, widths[size_t(c)]);
    }
    fitRowsToHeight();
    m_fitting = false;
    if (EditorVisible())
        placeEditor();
}

void TCDBCustomGrid::fitRowsToHeight()
{
    // Row count is fitted to the height only when there is a totals row.
    if (m_fixBottomRow <= 0)
        return;
    const int lineHeight = m_defaultRowHeight + 1;
    const int clientHeight = viewport()->height() + TotalsBarHeight + horizontalHeader()->height();
    // the totals bar is two pixels taller than a line: where the last line would reach into it,
    // one line fewer, or an empty grid would show a scroll bar and its columns would narrow
    const int fitting = viewport()->height() / lineHeight + 1 + m_fixBottomRow;
    // For a line height of 21, a viewport of 200 and a header of 21: client height 246,
    // (246-23)/21+1 = 11, and 200/21+1+1 = 11, so 11 rows.
    const int n = std::min((clientHeight - 23) / lineHeight + 1, fitting);
    // The row count changes only while the entry row plus one is below the fitted count, so
    // entered lines are never cut off.
    if (m_entryRow + 1 < n && RowCount() != n)
        SetRowCount(n);
}
