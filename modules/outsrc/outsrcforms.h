#pragma once

#include <QString>
#include <QVariantList>

class QWidget;
class TCDBCustomGrid;
class TCDBInplaceGridComboBox;
class TVXDataSetSpool;

namespace outsrc {

// List fillers the module's bills share.
// Fills a combo's list; a failing statement shows "读数据失败,提示:" + the error, once.
void FillCombo(TVXDataSetSpool &pool, TCDBInplaceGridComboBox &combo, const QString &sql, int columns,
               const QVariantList &values = {});
// Fills the drop-down list of a grid column (button text "新增" or none); failures as FillCombo.
void FillGridList(TVXDataSetSpool &pool, TCDBCustomGrid &grid, int column, const QString &sql, int columns,
                  const QString &buttonText, const QVariantList &values = {});

// Sets a cell's text, and the open cell editor's when it stands on that cell, so that a refused
// quantity shows what the cell now holds.
void SetCellShown(TCDBCustomGrid &grid, int column, int row, const QString &text);

} // namespace outsrc
