#pragma once

#include <QAbstractTableModel>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

enum TCDColumnDataType {
    cdString = 0,
    cdNumeric = 1,
    cdDateTime = 2,
    cdMemo = 3,
    cdCurrency = 4,
    cdCheck = 5,
    cdImage = 6,
    cdSequence = 7,
};

enum TCDAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// The stored attributes of one report-grid column (its title is header cell (c, 0)).
struct TCDColumnInfo {
    TCDAlignment Alignment = taLeftJustify;
    TCDColumnDataType DataType = cdString;
    bool ReadOnly = false;
    bool Total = false;
    int Group = 0;
};

// One row of texts, and the pictures of its image cells. A row that was never written holds
// nothing; its cells read as the empty text.
struct TCDGridRow {
    std::vector<QString> cells;
    std::vector<QImage> images;

    const QString &cell(int c) const;
    void setCell(int c, const QString &text);
};

// The texts of a report grid. Row 0 is the header (column titles), rows 1.. are the lines; the
// Qt model shows the lines only (model row i = grid row i + 1) and the titles as header data.
class TCDGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TCDGridModel(QObject *parent = nullptr);

    int RowCount() const { return int(m_rows.size()); }
    void SetRowCount(int count);  // at least 1 (the header row)
    int ColCount() const { return int(m_columns.size()); }
    void SetColCount(int count);  // at least 1; columns are added or removed at the end

    bool ValidCell(int col, int row) const { return col >= 0 && col < ColCount() && row >= 0 && row < RowCount(); }
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);
    QImage Image(int col, int row) const;
    void SetImage(int col, int row, const QImage &image);

    bool ValidColumn(int col) const { return col >= 0 && col < ColCount(); }
    const TCDColumnInfo &Column(int col) const { return m_columns[size_t(col)]; }
    void SetColumn(int col, const TCDColumnInfo &info);

    int InsertLine(int row);
    int DeleteLine(int row);

    // Direct access for whole-grid operations (sorting, totals); call Replace to publish changes.
    const std::vector<TCDGridRow> &Rows() const { return m_rows; }
    void ReplaceRows(std::vector<TCDGridRow> rows);
    // Lets `edit` rearrange the rows in place (move, insert or drop rows; the header row stays
    // first) under one reset of the views, without copying them.
    void EditRows(const std::function<void(std::vector<TCDGridRow> &)> &edit);
    // Puts row order[i] at row i (order is a permutation of all rows), moving rows, not texts.
    void ReorderRows(const std::vector<int> &order);
    // Row-by-row writes without a signal per cell; EndUpdate resets the views once.
    void BeginUpdate() { ++m_updating; }
    void EndUpdate();

    bool Editing = false;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void columnsInfoChanged();

private:
    void cellChanged(int col, int row);

    std::vector<TCDGridRow> m_rows;
    std::vector<TCDColumnInfo> m_columns;
    int m_updating = 0;
};
