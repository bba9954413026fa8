/*
 * Books processed goods returned by a processing firm into a warehouse, optionally against an
 * outsourcing order. The constructor lays out the header boxes and a grid of code, name, unit,
 * quantity, price, amount and remark. Choosing an order sets the firm and narrows the code list to
 * that order's product lines. Editing a code fills in its name and unit, and editing a quantity is
 * checked against what the order still leaves. ValidateBill needs a warehouse and a readable set
 * of moves; AfterSave posts the grid's moves, also passing the stored moves once the bill is not
 * new, and AfterDelete posts only the stored moves.
 */
#include "weiwairukudan.h"

#include "billmoves.h"
#include "billdescriptor.h"
#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "outsrcforms.h"
#include "outsrcledger.h"
#include "queryhelpers.h"

#include <QLabel>

namespace outsrc {

namespace {
// Without an order, the code list offers every semi-finished or finished item in SPMCB.
const QString kGoods = QStringLiteral(
    "SELECT 物料编号,品名规格,计量单位 FROM SPMCB WHERE 类型='半成品' OR 类型='成品' ORDER BY 物料编号,品名规格,计量单位");
}

TfdWWRKD::TfdWWRKD(QWidget *parent) : TfdCBaseClass(parent)
{
    DeclareBill({kFunction, QStringLiteral("外发入库单"), QStringLiteral("WWRKB"), QStringLiteral("入库单号"),
                 QStringLiteral("入库时间"), {QStringLiteral("WWRKB_ITEM")}});
    FILEINFO->BillName = QStringLiteral("外发入库单");
    // Goods of one product may come back in several lines (batches); they are summed against the order.
    Grid1->Unique = false;
    cGYS->FieldName = QStringLiteral("厂商");
    cGYS->SetColCount(1);
    AddHeaderField(QStringLiteral("厂商:"), cGYS);
    using F = HeaderField;
    AddFields({
        {F::Lookup, QStringLiteral("cDD"), QStringLiteral("外发订单号"), QStringLiteral("外发订单号:"),
         QStringLiteral("SELECT 订单号 FROM WWDDB GROUP BY 订单号 ORDER BY 订单号"), 1},
        {F::Lookup, QStringLiteral("cCK"), QStringLiteral("进货仓"), QStringLiteral("进货仓:"),
         QStringLiteral("SELECT 仓库名称 FROM CKMCB"), 1, F::Modifies},
        {F::Lookup, QStringLiteral("cSHR"), QStringLiteral("收货人"), QStringLiteral("收货人:"),
         QStringLiteral("SELECT 收货人 FROM WWRKB GROUP BY 收货人"), 1, F::Modifies},
    });
    // The header boxes exist only after AddFields, so the members are looked up by object name
    // afterwards.
    cDD = Field<TCDBInplaceGridComboBox>(QStringLiteral("cDD"));
    cDD->AutoNewText = true;
    cCK = Field<TCDBInplaceGridComboBox>(QStringLiteral("cCK"));
    cCK->AutoNewText = true;
    cSHR = Field<TCDBInplaceGridComboBox>(QStringLiteral("cSHR"));
    cSHR->CanInput = true;
    AddHeaderField(QStringLiteral("供应商代码:"), eGYSName);
    AddHeaderField(QStringLiteral("联系人:"), eGYSLikeMan);
    AddHeaderField(QStringLiteral("电话:"), eGYSTelephone);
    AddHeaderField(QStringLiteral("地址:"), eGYSAddress, 2);
    AddHeaderField(QString(), eCZMan);
    eCZMan->setVisible(false);
    // Text set while a stored bill loads is ignored, so loading neither marks the bill modified
    // nor replaces its firm and code list.
    connect(cDD, &QLineEdit::textChanged, this, [this] {
        if (!IsLoading())
            cDDSetNewText();
    });
    // colQty is the returned value plus 3, the offset of 数量 among the four columns added here.
    colQty = AddGridColumns({{QStringLiteral("物料编号"), QStringLiteral("物料编号"), cbDropDownAndMate, 110},
                             {QStringLiteral("品名规格"), QStringLiteral("品名规格"), cbString, 220},
                             {QStringLiteral("单位"), QStringLiteral("单位"), cbString, 60},
                             {QStringLiteral("数量"), QStringLiteral("数量"), cbNumeric, 90, LineColumn::Total}})
        + 3;
    AddGridColumn({QStringLiteral("加工单价"), QStringLiteral("加工单价"), cbNumeric, 90});
    const int amount = AddGridColumn({QStringLiteral("金额"), QStringLiteral("金额"), cbJinE, 100, LineColumn::Total});
    // The amount follows the quantity and price in each row, e.g. 10 × 2.5 gives 25.
    Grid1->Columns(amount).Script = QStringLiteral("[数量]*[加工单价]");
    AddGridColumn({QStringLiteral("备注"), QStringLiteral("备注"), cbString, 200});
}

// An order of only spaces counts as no order.
QString TfdWWRKD::Order() const { return cDD->text().trimmed(); }

void TfdWWRKD::AfterShow()
{
    TfdCBaseClass::AfterShow();
    FillGridList(pool(), *Grid1, 0, kGoods, 3, QStringLiteral("新增"));
}

void TfdWWRKD::MasterDataChanged(int kind)
{
    TfdCBaseClass::MasterDataChanged(kind);
    if (kind == 8)
        FillCombo(pool(), *cCK, QStringLiteral("SELECT 仓库名称 FROM CKMCB"), 1);
}

void TfdWWRKD::cDDSetNewText()
{
    SetModified();
    const QString order = Order();
    if (order.isEmpty()) {
        // Clearing the order restores the full goods list but leaves the firm as it was.
        FillGridList(pool(), *Grid1, 0, kGoods, 3, QStringLiteral("新增"));
        return;
    }
    // The firm follows the order, and with it the details and the firm's materials.
    cGYS->SetNewText(QueryFieldText(pool(), QStringLiteral("加工厂商"),
                                    QStringLiteral("SELECT 加工厂商 FROM WWDDB WHERE 订单号=?"), {order}));
    FillGridList(pool(), *Grid1, 0,
                 QStringLiteral("SELECT 物料编号,品名规格,单位 FROM WWDDB_ITEM WHERE 订单号=? ORDER BY 物料编号,品名规格,单位"), 3,
                 QString(), {order});
}

bool TfdWWRKD::OrderRemainderCheck(int row)
{
    return RefusedBeyondOrderRemainder(*this, *Grid1, colQty, row, MoveKind::Receipt, Order(), QStringLiteral("进货仓"));
}

// A code that is unknown or whose lookup throws leaves name and unit blank; any other column keeps
// its text.
void TfdWWRKD::CellEdited(TCDBCustomGrid *sender, int column, const QString &value, int row)
{
    if (column == 0) {
        QString unit, name;
        try {
            PooledQuery q(pool(), QStringLiteral("SELECT 计量单位,品名规格 FROM SPMCB WHERE 物料编号=?"),
                          {sender->GetCells(0, row)});
            if (!q->eof()) {
                unit = q->text(0);
                name = q->text(1);
            }
        } catch (const std::exception &) {
        }
        sender->SetCells(1, row, name);
        sender->SetCells(2, row, unit);
    }
    // The column is recognised by its title in row 0; the check runs only with an order, and a
    // refused quantity is shown as 0.
    if (sender->GetCells(column, 0) == QStringLiteral("数量") && !Order().isEmpty() && OrderRemainderCheck(row))
        SetCellShown(*sender, column, row, QStringLiteral("0"));
}

// 1 means the bill may be saved and 3 that it is refused; any other result of the base check is
// passed on unchanged.
int TfdWWRKD::ValidateBill()
{
    const int base = TfdCBaseClass::ValidateBill();
    if (base != 1)
        return base;
    if (cCK->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("数据不完整,请选择仓库!"));
        return 3;
    }
    BillMoves current;
    return GridMoves(*Grid1, colQty, Order(), cCK->text(), current) ? 1 : 3;
}

bool TfdWWRKD::AfterSave()
{
    BillMoves current;
    if (!GridMoves(*Grid1, colQty, Order(), cCK->text(), current))
        return false;
    // StoredMoves reads the bill as stored, keyed by its 外发订单号 and 进货仓; a new bill passes nullptr
    // instead, since nothing of it is stored yet.
    const BillMoves stored = StoredMoves(*this, QStringLiteral("外发订单号"), QStringLiteral("进货仓"));
    return PostMoves(pool(), params(), MoveKind::Receipt, IsNew() ? nullptr : &stored, &current);
}

bool TfdWWRKD::AfterDelete()
{
    const BillMoves stored = StoredMoves(*this, QStringLiteral("外发订单号"), QStringLiteral("进货仓"));
    // No current moves are passed, because the bill's lines are gone.
    return PostMoves(pool(), params(), MoveKind::Receipt, &stored, nullptr);
}

} // namespace outsrc
