#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <QVector>

class TInplaceGrid;

// Cells of the drop-down list, column by column.
class TInplaceGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TInplaceGridModel(TInplaceGrid *grid);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    friend class TInplaceGrid;
    TInplaceGrid *m_grid;
    QVector<QVector<QString>> m_columns;
    int m_rows = 1;
};

// The drop-down list: a small grid of texts without fixed rows or columns whose current row may
// be -1 (nothing highlighted). Every change of the current row is reported by rowChanged; a
// released mouse button by released; a text wider than its column widens the column and asks
// for a re-fit.
class TInplaceGrid : public QTableView {
    Q_OBJECT

public:
    explicit TInplaceGrid(QWidget *parent = nullptr);

    int RowCount() const { return m_model->m_rows; }
    void SetRowCount(int n);
    int ColCount() const { return int(m_model->m_columns.size()); }
    void SetColCount(int n);
    QString Cells(int c, int r) const;
    void SetCells(int c, int r, const QString &text);
    // Column c's texts, row 0 upward.
    QStringList Column(int c) const;
    void SetColumn(int c, const QStringList &texts);
    int ColWidths(int c) const;
    void SetColWidths(int c, int width);
    int DefaultRowHeight() const { return m_rowHeight; }
    void SetDefaultRowHeight(int h);

    int Row() const { return m_row; }
    // -1 removes the highlight; out-of-range rows are refused.
    void SetRow(int r);
    // Moves the highlight as the list keys do (Up, Down, Page Up, Page Down); false for other keys.
    bool ListKeyDown(int key);
    int PageRows = 8;

    // The first row of column col that begins with text (case-insensitive); with text ending in
    // CR LF the first row equal to it. -1 for an empty text, a bare line break, a column beyond
    // the last, or no match.
    int FindStr(const QString &text, int col) const;

signals:
    void rowChanged(int row);
    void released();
    void refitRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void widenFor(int c, const QString &text);

    TInplaceGridModel *m_model;
    QVector<int> m_widths;
    int m_rowHeight = 18;
    int m_row = -1;
};
