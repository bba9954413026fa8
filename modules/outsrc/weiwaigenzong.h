#pragma once

#include "baobiaobaseclass.h"

class QSplitter;
class QTabWidget;
class TCDBInplaceGridComboBox;

namespace outsrc {

// "外发入库单跟踪情况表": everything booked against one outsourcing order. Enter in the order box
// "外发订单号" shows the order's product lines (Grid1) and, on its pages, the issues and returns
// ("订单领料情况", returns as negative quantities so that the total is the net issued), the
// inspections ("外发检验情况"), the receipts ("外发入库情况") and the material still at the firm
// ("外发物料在厂情况"). Every grid sorts by a header click, keeps its total line "合计" last and
// its column layout in its own file. Print and export take the grid that last had the focus.
class TfbWWZBiao final : public TfbiaoBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 186;
    explicit TfbWWZBiao(QWidget *parent = nullptr);

    TCDBInplaceGridComboBox *cDD;  // 外发订单号
    QTabWidget *PageControl1;
    TCDGrid *GridLL;  // 订单领料情况
    TCDGrid *GridJN;  // 外发检验情况
    TCDGrid *GridRK;  // 外发入库情况
    TCDGrid *GridZC;  // 外发物料在厂情况

    // Shows the order's lines and movements; an empty number empties every grid.
    void ShowOrder(const QString &order);
    QString CurrentOrder() const { return m_order; }

    void RefreshData() override;
    TCDGrid *ReportGrid() override;

protected:
    void BitBtn1Click() override;
    void FormCreated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TCDGrid *addPage(const QString &caption, const QString &name, const QString &layoutFile);
    void fillGrid(TCDGrid *grid, const QString &sql, const QStringList &totals);

    QSplitter *m_splitter = nullptr;
    TCDGrid *m_lastGrid = nullptr;
    QString m_order;
};

} // namespace outsrc
