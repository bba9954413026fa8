#pragma once

#include <QAbstractTableModel>

class TCDBCustomGrid;

// The bill grid's cells as a table model for the view: model row i is grid line i + 1 (the
// header row is the view's header, the totals row is drawn by the totals bar).
class TCDBGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TCDBGridModel(TCDBCustomGrid *grid);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void refreshAll();
    void refreshCell(int col, int gridRow);
    void refreshHeader();

private:
    TCDBCustomGrid *m_grid;
};
