#include "cdgrid.h"

#include "cdgridcsv.h"
#include "cdgriddelegate.h"
#include "cdgridfindbox.h"
#include "cdgridheader.h"
#include "cdgridlayout.h"
#include "cdgridsort.h"
#include "cdgridtotals.h"
#include "dialogservice.h"
#include "exporttarget.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

// ---- TCDColumn ----

bool TCDColumn::IsValid() const { return m_grid && m_grid->Model()->ValidColumn(m_index); }

// An invalid handle reads as a default-constructed column info.
TCDColumnInfo TCDColumn::info() const
{
    return IsValid() ? m_grid->Model()->Column(m_index) : TCDColumnInfo();
}

// Works as read–change–write on a copy of the info; for an invalid handle the change is never
// called.
void TCDColumn::update(const std::function<void(TCDColumnInfo &)> &change)
{
    if (!IsValid())
        return;
    TCDColumnInfo value = m_grid->Model()->Column(m_index);
    change(value);
    m_grid->Model()->SetColumn(m_index, value);
}

QString TCDColumn::DispText() const { return IsValid() ? m_grid->Cells(m_index, 0) : QString(); }
void TCDColumn::SetDispText(const QString &text)
{
    if (IsValid())
        m_grid->SetCells(m_index, 0, text);
}
void TCDColumn::SetAlignment(TCDAlignment value) { update([&](TCDColumnInfo &i) { i.Alignment = value; }); }
// A sequence column is always made read-only and 40 pixels wide; switching to another kind does
// not undo either.
void TCDColumn::SetDataType(TCDColumnDataType value)
{
    update([&](TCDColumnInfo &i) {
        i.DataType = value;
        if (value == cdSequence)
            i.ReadOnly = true;
    });
    if (value == cdSequence)
        SetWidth(40);
}
void TCDColumn::SetReadOnly(bool value) { update([&](TCDColumnInfo &i) { i.ReadOnly = value; }); }
void TCDColumn::SetTotal(bool value) { update([&](TCDColumnInfo &i) { i.Total = value; }); }
// Negative groups are clamped to 0.
void TCDColumn::SetGroup(int value) { update([&](TCDColumnInfo &i) { i.Group = std::max(value, 0); }); }
int TCDColumn::Width() const { return IsValid() ? m_grid->columnWidth(m_index) : 0; }
void TCDColumn::SetWidth(int value)
{
    if (IsValid())
        m_grid->setColumnWidth(m_index, std::max(value, 0));
}
// Copies the column attributes only; the title and the width stay as they are.
void TCDColumn::Assign(const TCDColumn &other)
{
    const TCDColumnInfo source = other.info();
    update([&](TCDColumnInfo &i) {
        i.Alignment = source.Alignment;
        i.ReadOnly = source.ReadOnly;
        i.DataType = source.DataType;
        i.Total = source.Total;
        i.Group = source.Group;
    });
}

// ---- TCDGrid ----

TCDGrid::TCDGrid(QWidget *parent)
    : QTableView(parent), m_model(new TCDGridModel(this)), m_header(new TCDGridHeader(this)),
      m_delegate(new TCDGridDelegate(this))
{
    // The header colour starts as the palette's button colour, and the header font starts as the
    // grid's own font.
    TopColor = palette().color(QPalette::Button);
    TopFont = font();
    setModel(m_model);
    setHorizontalHeader(m_header);
    setItemDelegate(m_delegate);
    m_header->setDefaultSectionSize(kDefaultColWidth);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Qt's selection stays off because selected rows are kept in m_selected; cells open editors
    // only after SetEditing(true).
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    applyRowHeight();
    // Double-clicking a header divider or section fits that column to its texts.
    connect(m_header, &QHeaderView::sectionDoubleClicked, this, [this](int col) { fitColumnToText(col); });
    connect(m_model, &TCDGridModel::modelReset, viewport(), [this] { viewport()->update(); });
}

TCDGrid::~TCDGrid()
{
    // The layout is written when the grid is destroyed, so every change made during the session is
    // kept.
    if (SaveStyle)
        SaveLayout();
}

void TCDGrid::SetColCount(int count)
{
    // Only the newly added columns get the default width; existing columns keep theirs.
    const int old = ColCount();
    m_model->SetColCount(count);
    for (int c = old; c < ColCount(); ++c)
        setColumnWidth(c, kDefaultColWidth);
}

// Widens only columns that are shown and still at exactly the default width, and measures at most
// 200 lines. The result is clamped between the default width and 320: a 500-pixel text gives 320,
// and a 30-pixel one keeps the default. A negative count means all columns.
void TCDGrid::FitDefaultWidthColumns(int columns)
{
    // Enough lines to see what a column holds; a long list is not measured to its end.
    constexpr int kSampleRows = 200;
    constexpr int kMaxFittedWidth = 320;
    const int lastRow = std::min(RowCount() - 1, kSampleRows);
    const int last = columns < 0 ? ColCount() : std::min(columns, ColCount());
    for (int c = 0; c < last; ++c)
        if (columnWidth(c) == kDefaultColWidth && !isColumnHidden(c))
            setColumnWidth(c, std::clamp(textWidth(c, lastRow), kDefaultColWidth, kMaxFittedWidth));
}

// Returns the grid line (model row + 1), or 0 when there is no current cell. Because 0 is also the
// header line, callers test Row() > 0.
int TCDGrid::Row() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() + 1 : 0;
}

int TCDGrid::Col() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.column() : 0;
}

void TCDGrid::SetCurrent(int col, int row)
{
    // The header line and any index out of range are ignored, leaving the current cell as it was.
    if (row < 1 || row >= RowCount() || col < 0 || col >= ColCount())
        return;
    setCurrentIndex(m_model->index(row - 1, col));
    viewport()->update();
}

void TCDGrid::SetDefaultRowHeight(int height)
{
    // Heights below 4 are raised to 4.
    m_defaultRowHeight = std::max(height, 4);
    applyRowHeight();
}

void TCDGrid::applyRowHeight()
{
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);
    // The header is two rows high when multi-line titles are on.
    m_header->setFixedHeight(m_defaultRowHeight * (m_multiTitle ? 2 : 1));
    updateGeometries();
}

void TCDGrid::SetRowSelect(bool on)
{
    m_rowSelect = on;
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    viewport()->update();
}

void TCDGrid::SetEditing(bool on)
{
    m_model->Editing = on;
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                             | QAbstractItemView::EditKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void TCDGrid::SetMultiTitle(bool on)
{
    m_multiTitle = on;
    applyRowHeight();
    m_header->viewport()->update();
}

void TCDGrid::SetMultiSelect(bool on)
{
    m_multiSelect = on;
    // Turning multi-select off also drops any rows already selected.
    if (!on)
        ClearSelectedRows();
    viewport()->update();
}

// Lists the titles of the columns marked in ValidText, skipping untitled columns. Column c is
// listed when the character at index size − count + c is 'k', or when ValidText[c] is '1' and that
// character is not 'b'. Traced with ValidText "110kb" and 3 columns: c=0 looks at index 2 ('0')
// and ValidText[0] is '1', so it is listed; c=1 looks at 'k', so it is listed; c=2 looks at 'b',
// so it is not.
QString TCDGrid::GetSQLDATA() const
{
    QStringList titles;
    const int count = ColCount();
    for (int c = 0; c < count; ++c) {
        const QString title = Cells(c, 0);
        if (title.isEmpty())
            continue;
        const int k = int(ValidText.size()) + c - count + 1;
        const QChar atK = k > 0 ? ValidText[k - 1] : QChar();
        bool listed;
        if (atK == QLatin1Char('k'))
            listed = true;
        else
            listed = c < ValidText.size() && ValidText[c] == QLatin1Char('1') && atK != QLatin1Char('b');
        if (listed)
            titles << title;
    }
    return titles.join(QLatin1Char(',')).trimmed();
}

// Does nothing when the list already matches. Otherwise the column count becomes the item count
// and each title is set; an empty list still yields one column with an empty title.
void TCDGrid::SetSQLDATA(const QString &list)
{
    if (list == GetSQLDATA())
        return;
    const QStringList items = list.split(QLatin1Char(','));
    SetColCount(int(items.size()));
    for (int i = 0; i < items.size(); ++i)
        SetCells(i, 0, items[i]);
}

QStringList TCDGrid::SumTexts() const
{
    // An empty SumText gives no captions rather than one empty caption.
    return SumText.isEmpty() ? QStringList() : SumText.split(QLatin1Char(','));
}

QString TCDGrid::GetSumText(int level) const { return SumCaption(SumTexts(), level); }

bool TCDGrid::IsTotalRow(int row) const
{
    if (row < 0 || row >= RowCount())
        return false;
    return RowHoldsCaption(m_model->Rows()[size_t(row)], ColCount(), SumTexts());
}

long double TCDGrid::StrToFloat2(const QString &text) { return ::StrToFloat2(text); }

// A grid with only its header line has nothing to total and counts as done. The plan is made from
// the unchanged rows, so on failure the message is shown and the rows stay exactly as they were.
bool TCDGrid::TotalCol()
{
    if (RowCount() < 2)
        return true;
    // Planned on the rows as they are; only then are they rearranged, in place.
    TCDTotalRowsPlan plan;
    QString error;
    if (!PlanTotalRows(m_model->Rows(), *m_model, SumTexts(), Total, plan, &error)) {
        ShowInfo(error);
        return false;
    }
    m_model->EditRows([&plan](std::vector<TCDGridRow> &rows) { ApplyTotalRows(rows, std::move(plan)); });
    return true;
}

// Collects titles in group order 1, 2, … and stops at the first missing number, so groups 1 and 3
// without a group 2 yield only group 1's title. Within a group, the lowest column index wins.
QString TCDGrid::GetGroupCol() const
{
    QStringList titles;
    for (int g = 1;; ++g) {
        int found = -1;
        for (int c = 0; c < ColCount() && found < 0; ++c)
            if (m_model->Column(c).Group == g)
                found = c;
        if (found < 0)
            break;
        titles << Cells(found, 0);
    }
    return titles.join(QLatin1Char(','));
}

QString TCDGrid::GetValueCell(const QString &title, int row) const
{
    // The first column whose title matches, ignoring case, is used; a title with no match reads as
    // empty.
    for (int c = 0; c < ColCount(); ++c)
        if (Cells(c, 0).compare(title, Qt::CaseInsensitive) == 0)
            return Cells(c, row);
    return {};
}

void TCDGrid::SetValueCell(const QString &title, int row, const QString &text)
{
    // A title with no matching column changes nothing.
    for (int c = 0; c < ColCount(); ++c)
        if (Cells(c, 0).compare(title, Qt::CaseInsensitive) == 0) {
            SetCells(c, row, text);
            return;
        }
}

int TCDGrid::InsertLine(int row) { return m_model->InsertLine(row); }
int TCDGrid::DeleteLine(int row) { return m_model->DeleteLine(row); }

void TCDGrid::Reset()
{
    ClearSelectedRows();
    // Keeps only the title line.
    m_model->SetRowCount(1);
}

void TCDGrid::BlankRepeated(int col)
{
    if (!m_model->ValidColumn(col))
        return;
    for (int r = RowCount() - 1; r >= 2; --r)
        if (Cells(col, r) == Cells(col, r - 1))
            SetCells(col, r, QString());
}

void TCDGrid::QuickSort(int col)
{
    // With only one data line there is nothing to sort.
    if (!m_model->ValidColumn(col) || RowCount() < 3)
        return;
    const TCDColumnDataType type = m_model->Column(col).DataType;
    const QStringList captions = SumTexts();
    const int colCount = ColCount();
    std::function<bool(const TCDGridRow &)> isTotalRow;
    // Total rows are recognised by their captions only when SumText has any; otherwise no
    // predicate is passed.
    if (!captions.isEmpty())
        isTotalRow = [&](const TCDGridRow &row) { return RowHoldsCaption(row, colCount, captions); };
    const std::vector<int> order =
        SortedRowOrder(m_model->Rows(), col, type == cdNumeric || type == cdCurrency, m_sortAscending, isTotalRow);
    // Selected rows are stored as line numbers, which the reordering invalidates, so the selection
    // is dropped first.
    ClearSelectedRows();
    m_model->ReorderRows(order);
}

void TCDGrid::SortBy(int col, bool ascending)
{
    if (!m_model->ValidColumn(col))
        return;
    m_sortCol = col;
    // The title is kept so SortColumn can find the sorted column again after the columns change.
    m_sortTitle = Cells(col, 0);
    m_sortAscending = ascending;
    QuickSort(col);
    m_header->viewport()->update();
}

int TCDGrid::SortColumn() const
{
    // Prefers the remembered index while its title still matches, and otherwise searches by title.
    // It returns -1 when no column has that title.
    if (m_sortCol < 0)
        return -1;
    if (m_model->ValidColumn(m_sortCol) && m_model->Cell(m_sortCol, 0) == m_sortTitle)
        return m_sortCol;
    for (int c = 0; c < ColCount(); ++c)
        if (m_model->Cell(c, 0) == m_sortTitle)
            return c;
    return -1;
}

void TCDGrid::headerClicked(int col)
{
    if (!CanSort)
        return;
    // Clicking the sorted column again reverses the order; any other column starts ascending.
    SortBy(col, col == SortColumn() ? !m_sortAscending : true);
}

void TCDGrid::fitColumnToText(int col)
{
    if (!m_model->ValidColumn(col))
        return;
    // Measures every line, unlike FitDefaultWidthColumns, and applies no upper limit.
    setColumnWidth(col, textWidth(col, RowCount() - 1));
}

namespace {

// The widths of the texts of the lines, remembered for the font they were measured in: a list
// is refreshed again and again with much the same texts, and laying a text out costs far more
// than looking it up. Kept to a bounded number of texts.
class TextWidths {
public:
    // The cache is static and so shared by all grids. It is emptied when the font key differs from
    // the last one used, or when it holds more than 20000 texts. That check runs only here, so a
    // single measuring pass can grow the cache past the limit.
    explicit TextWidths(const QFont &font) : m_metrics(font)
    {
        static QString cachedFont;
        const QString key = font.key();
        if (key != cachedFont || cache().size() > kMaxTexts) {
            cache().clear();
            cachedFont = key;
        }
    }
    int width(const QString &text)
    {
        auto it = cache().constFind(text);
        if (it == cache().constEnd())
            it = cache().insert(text, m_metrics.horizontalAdvance(text));
        return *it;
    }

private:
    static constexpr qsizetype kMaxTexts = 20000;
    static QHash<QString, int> &cache()
    {
        static QHash<QString, int> widths;
        return widths;
    }
    QFontMetrics m_metrics;
};

}  // namespace

int TCDGrid::textWidth(int col, int lastRow) const
{
    const QString title = Cells(col, 0);
    // The title is measured in TopFont, and only its lower line when titles have two lines.
    int width = QFontMetrics(TopFont).horizontalAdvance(m_multiTitle ? TCDGridHeader::LowerTitle(title) : title);
    TextWidths widths(font());
    const bool sequence = m_model->Column(col).DataType == cdSequence;  // shows row numbers
    for (int r = 1; r <= lastRow; ++r) {
        const QString &text = m_model->Rows()[size_t(r)].cell(col);
        // Sequence columns are measured through Cells(col, r) rather than the stored text; other
        // columns skip empty texts. The 10 added at the end is padding.
        if (sequence)
            width = std::max(width, widths.width(Cells(col, r)));
        else if (!text.isEmpty())
            width = std::max(width, widths.width(text));
    }
    return width + 10;
}

// ---- selection ----

void TCDGrid::SelectRow(int row)
{
    // Out-of-range lines and lines already selected are ignored, so m_selected holds each line
    // once, in the order it was selected; m_selectedSet answers membership.
    if (row < 1 || row >= RowCount() || m_selectedSet.contains(row))
        return;
    m_selected.push_back(row);
    m_selectedSet.insert(row);
    viewport()->update();
}

void TCDGrid::UnSelectRow(int row)
{
    if (!m_selectedSet.remove(row))
        return;
    // A successful removal from the set guarantees that the line is also in the list.
    m_selected.erase(std::find(m_selected.begin(), m_selected.end(), row));
    viewport()->update();
}

void TCDGrid::XorSelectRow(int row)
{
    if (m_selectedSet.contains(row))
        UnSelectRow(row);
    else
        SelectRow(row);
}

void TCDGrid::ClearSelectedRows()
{
    m_selected.clear();
    m_selectedSet.clear();
    viewport()->update();
}

bool TCDGrid::IsSelected(int row) const
{
    // With no explicit selection, the current line counts as the only selected one.
    if (m_selected.empty())
        return row >= 1 && row == Row();
    return m_selectedSet.contains(row);
}

int TCDGrid::GetSelect(int i) const
{
    // Returns the i-th line in selection order, or -1 when i is out of range.
    return i >= 0 && i < int(m_selected.size()) ? m_selected[size_t(i)] : -1;
}

// ---- find ----

void TCDGrid::ShowFindBox()
{
    // While a find box exists, a second call does nothing.
    if (m_findBox)
        return;
    m_findBox = new TCDGridFindBox(m_findText, m_findContain, this);
    m_findBox->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_findBox, &QDialog::accepted, this, [this] {
        m_findText = m_findBox->Text();
        m_findContain = m_findBox->Contain();
        // A search from the dialog starts at the current cell itself, so a match in that cell is
        // found.
        FindText(m_findText, m_findContain, false);
    });
    m_findBox->open();
}

void TCDGrid::FindNext()
{
    // With no earlier search text, the dialog is opened instead of searching.
    if (m_findText.isEmpty()) {
        ShowFindBox();
        return;
    }
    FindText(m_findText, m_findContain, true);
}

bool TCDGrid::FindText(const QString &text, bool contain, bool fromNextCell)
{
    m_findText = text;
    m_findContain = contain;
    int col = Row() > 0 ? Col() : 0;
    int row = std::max(Row(), 1);
    if (fromNextCell && Row() > 0) {
        if (m_rowSelect || col + 1 >= ColCount()) {
            col = 0;
            ++row;
        } else {
            ++col;
        }
    }
    // The search runs to the last line without wrapping. A match is exact, or a substring match
    // when contain is set and the text is not empty; it becomes the current cell, replaces the
    // selection with its line and is scrolled into view.
    for (; row < RowCount(); ++row, col = 0) {
        const TCDGridRow &line = m_model->Rows()[size_t(row)];
        for (; col < ColCount(); ++col) {
            const QString &cell = line.cell(col);
            if (cell == text || (contain && !text.isEmpty() && cell.contains(text))) {
                SetCurrent(col, row);
                ClearSelectedRows();
                SelectRow(row);
                scrollTo(currentIndex());
                return true;
            }
        }
    }
    DialogService::instance().showMessage(QStringLiteral("Not found '") + text + QLatin1Char('\''));
    return false;
}

// ---- export and layout ----

bool TCDGrid::ExportFile()
{
    const QString path = ChooseExportFile(QStringLiteral("导出"), QStringLiteral("excel csv file (*.csv)"));
    if (path.isEmpty())
        return false;
    QString error;
    if (!WriteGridCsv(*m_model, path, &error)) {
        ShowInfo(QStringLiteral("导出失败:") + error);
        return false;
    }
    return true;
}

void TCDGrid::rememberOwnerName()
{
    QWidget *owner = window();
    // Only a non-empty name of a window other than the grid itself is remembered.
    if (owner && owner != this && !owner->objectName().isEmpty())
        m_ownerName = owner->objectName();
}

QString TCDGrid::LayoutFilePath() const
{
    // CfgFile wins; otherwise the file is the owner's name plus ".grd" in GridLayoutFolder, for
    // example Orders.grd. With neither, the path is empty and saving and loading are skipped.
    QString name = CfgFile;
    if (name.isEmpty()) {
        QString owner = m_ownerName;
        if (owner.isEmpty() && window() != this)
            owner = window()->objectName();
        if (owner.isEmpty())
            return {};
        name = owner + QStringLiteral(".grd");
    }
    return QDir(GridLayoutFolder()).filePath(name);
}

bool TCDGrid::SaveLayout() const
{
    const QString path = LayoutFilePath();
    if (path.isEmpty())
        return false;
    TCDGridLayout layout;
    for (int c = 0; c < ColCount(); ++c)
        layout.columns.push_back({Cells(c, 0), columnWidth(c), m_model->Column(c)});
    layout.validText = ValidText;
    layout.sumText = SumText;
    layout.total = Total;
    layout.canSort = CanSort;
    layout.multiTitle = m_multiTitle;
    layout.multiSelect = m_multiSelect;
    layout.wDraw = WDraw;
    layout.rowSelect = m_rowSelect;
    layout.defaultRowHeight = m_defaultRowHeight;
    layout.jiColor = JiColor;
    layout.ouColor = OuColor;
    layout.topColor = TopColor;
    layout.font = font().toString();
    layout.topFont = TopFont.toString();
    return WriteGridLayout(path, layout);
}

bool TCDGrid::Loaded()
{
    rememberOwnerName();
    // m_layoutRead is set even when no layout is read. The function returns false, leaving the
    // grid unchanged, when SaveStyle is off, there is no path, or the file cannot be read.
    m_layoutRead = true;
    if (!SaveStyle)
        return false;
    const QString path = LayoutFilePath();
    if (path.isEmpty())
        return false;
    const std::optional<TCDGridLayout> layout = ReadGridLayout(path);
    if (!layout)
        return false;
    SetColCount(int(layout->columns.size()));
    for (int c = 0; c < ColCount(); ++c) {
        const TCDGridLayout::Column &column = layout->columns[size_t(c)];
        SetCells(c, 0, column.title);
        m_model->SetColumn(c, column.info);
        setColumnWidth(c, column.width);
    }
    ValidText = layout->validText;
    SumText = layout->sumText;
    Total = layout->total;
    CanSort = layout->canSort;
    WDraw = layout->wDraw;
    JiColor = layout->jiColor;
    OuColor = layout->ouColor;
    TopColor = layout->topColor;
    QFont f;
    // Font texts that fail to parse leave the current fonts unchanged.
    if (f.fromString(layout->font))
        setFont(f);
    if (f.fromString(layout->topFont))
        TopFont = f;
    SetRowSelect(layout->rowSelect);
    SetMultiSelect(layout->multiSelect);
    // The row height is stored without being applied; SetMultiTitle then calls applyRowHeight,
    // which applies the height and the header height together, so this order matters.
    m_defaultRowHeight = layout->defaultRowHeight;
    SetMultiTitle(layout->multiTitle);
    return true;
}

void TCDGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // Catches the owner's name when Loaded was never called or the name was still empty at that
    // time.
    if (m_ownerName.isEmpty())
        rememberOwnerName();
}

// ---- keys and mouse ----

bool TCDGrid::isCheckCell(int col, int row) const
{
    // Only editable check columns on data lines toggle.
    if (!m_model->ValidCell(col, row) || row < 1)
        return false;
    const TCDColumnInfo &info = m_model->Column(col);
    return info.DataType == cdCheck && !info.ReadOnly;
}

void TCDGrid::toggleCheck(int col, int row)
{
    const bool checked = Cells(col, row) != QStringLiteral("√");
    SetCells(col, row, checked ? QStringLiteral("√") : QString());
    // OnCheck receives the new state: true when the cell now holds the mark.
    emit OnCheck(this, col, row, checked);
}

void TCDGrid::moveByEnter()
{
    const int row = Row();
    if (row < 1)
        return;
    const int col = Col();
    // Enter moves one column right. From the last column it goes to the next line only when column
    // 0 has text and this is not the last line; otherwise it returns to column 0 of the same line.
    if (col + 1 < ColCount())
        SetCurrent(col + 1, row);
    else if (!Cells(0, row).isEmpty() && row < RowCount() - 1)
        SetCurrent(0, row + 1);
    else
        SetCurrent(0, row);
}

bool TCDGrid::handleMultiSelectKey(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        return false;
    // Arrow and page keys without Ctrl or Shift drop the selection. With either modifier they
    // toggle lines starting at the current one, before the view moves the cursor.
    const bool toggle = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    if (!toggle) {
        ClearSelectedRows();
        return false;
    }
    const int row = Row();
    if (row < 1)
        return false;
    // A page is the number of default-height rows that fit in the view: 400 pixels at 20 per row
    // gives 20.
    const int page = std::max(1, viewport()->height() / std::max(1, m_defaultRowHeight));
    switch (key) {
    case Qt::Key_Up:
        if (row > 1)
            XorSelectRow(row);
        break;
    case Qt::Key_Down:
        XorSelectRow(row);
        break;
    case Qt::Key_PageDown:
        for (int r = row; r < std::min(row + page, RowCount()); ++r)
            XorSelectRow(r);
        break;
    case Qt::Key_PageUp:
        for (int r = row; r > std::max(row - page, 0); --r)
            XorSelectRow(r);
        break;
    }
    // Always false, so the view still handles the key and moves the cursor.
    return false;
}

void TCDGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Delete:
            if (Row() > 0)
                DeleteLine(Row());
            return;
        case Qt::Key_Insert:
            InsertLine(std::max(Row(), 1));
            return;
        case Qt::Key_F:
            ShowFindBox();
            return;
        case Qt::Key_K:
            FindNext();
            return;
        case Qt::Key_S:
            ExportFile();
            return;
        default:
            break;
        }
    }
    // While an editor is open, Enter is left to the view so the edit is committed.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        moveByEnter();
        return;
    }
    if (event->key() == Qt::Key_Space && isCheckCell(Col(), Row())) {
        toggleCheck(Col(), Row());
        return;
    }
    if (m_multiSelect)
        handleMultiSelectKey(event);
    QTableView::keyPressEvent(event);
    viewport()->update();
}

// Left empty so typing does not jump to a line whose text starts with the typed letters.
void TCDGrid::keyboardSearch(const QString &) {}

void TCDGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (m_multiSelect && event->button() == Qt::LeftButton && index.isValid()) {
        // The previous line is read before the base class moves the current cell. Ctrl toggles the
        // clicked line, Shift adds the range from the previous line, and a plain click replaces
        // the selection.
        const int previous = Row();
        const int row = index.row() + 1;
        if (event->modifiers() & Qt::ControlModifier) {
            XorSelectRow(row);
        } else if ((event->modifiers() & Qt::ShiftModifier) && previous > 0) {
            for (int r = std::min(previous, row); r <= std::max(previous, row); ++r)
                SelectRow(r);
        } else {
            ClearSelectedRows();
            SelectRow(row);
        }
    }
    QTableView::mousePressEvent(event);
    viewport()->update();
}

void TCDGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // A check cell toggles on left-button release over it, not on press.
    if (event->button() == Qt::LeftButton && index.isValid() && isCheckCell(index.column(), index.row() + 1))
        toggleCheck(index.column(), index.row() + 1);
    QTableView::mouseReleaseEvent(event);
}

void TCDGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // The hand cursor marks cells that a click would toggle.
    const bool hand = index.isValid() && isCheckCell(index.column(), index.row() + 1);
    viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
}

void TCDGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Reports the grid line number (model row + 1) of the double-clicked cell before the view's
    // own handling.
    if (index.isValid())
        emit OnCellDblClick(this, index.column(), index.row() + 1);
    QTableView::mouseDoubleClickEvent(event);
}

// Returns the open find box, if any.
TCDGridFindBox *TCDGrid::FindBox() const { return m_findBox.data(); }
