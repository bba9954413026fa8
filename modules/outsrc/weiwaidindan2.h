#pragma once

#include "caidanbaseclass.h"
#include "money.h"

#include <QHash>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QLineEdit;
class QTabWidget;
class TCDBGrid;

namespace outsrc {

// 外发订单: goods ordered from a processing firm (page "外发产品项目", WWDDB_ITEM) and the material
// sent out for them (page "外发去料项目", WWDDB_YLB), the latter worked out from the bills of
// materials. Receipts count 已交数 on the product lines, issues and returns 已发数 on the material
// lines; a re-save keeps both and refuses to drop a line or cut it below what was counted.
class TfdWWDD2 final : public TfdCBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 91;
    explicit TfdWWDD2(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    TCDBGrid *Grid2;
    TCDBInplaceGridComboBox *cYWY;
    TCDBInplaceGridComboBox *cBB;
    TCDBInplaceGridComboBox *cJHDD;
    QCheckBox *chkAutoCalc;
    QLineEdit *eLevels;  // "展开层数"
    QAction *N5;         // "根据BOM重算原材料项目"
    int colQty = 3, colPrice = 4, colDate = 6, colBom = 8;
    int col2Qty = 3;

    // Works out the material lines from the product lines and their BOMs. A cancelled phantom
    // choice leaves the material lines as they were.
    void CalculateMaterials();
    // Asked for a phantom part met in the explosion (the selection dialog; tests may replace it).
    std::function<std::optional<QString>(const QString &)> ChoosePhantom;

    int ValidateBill() override;
    bool DeleteStoredLines() override;
    bool DeleteFromDatabase() override;
    void ClearForNew() override;
    void CellEdited(TCDBCustomGrid *sender, int column, const QString &value, int row) override;
    void AfterLoad(const QString &number) override;
    void AfterShow() override;
    void BeforePrint() override;

    void cGYSSetNewText() override;
    void Grid1InplaceButtonClick(int row);
    void Grid2SetEditText(int column, int row, const QString &text);
    void PageControl1Change(int index);

private:
    // Reads what the stored order's lines have counted: 已交数 by product, 已发数 by material.
    bool ReadCounted(const QString &number, QHash<QString, Money> &delivered, QHash<QString, Money> &issued);
    // Refuses lines removed or cut below what was counted (one message per line); false = refuse.
    bool CountedLinesKept(const QHash<QString, Money> &delivered, const QHash<QString, Money> &issued);
    // Name and unit of the material typed into column 0 of a line (both grids keep them in 1 and 2).
    void FillNameAndUnit(TCDBCustomGrid *grid, int row, const QString &code);

    // Counted quantities read inside the save transaction, carried into the rewritten lines.
    QHash<QString, Money> m_delivered;
    QHash<QString, Money> m_issued;
    // 已发数 of the material lines as last loaded (the entry-time guard).
    QHash<QString, Money> m_loadedIssued;
    bool m_fillingMaterials = false;
};

} // namespace outsrc
