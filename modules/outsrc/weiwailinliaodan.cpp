/*
 * Shared form for outsourced material bills; the MaterialBillKind passed in supplies the tables,
 * key, field names, lists and whether the bill issues material. Choosing an order fills the firm
 * from the order and limits the material list to that order's materials. A quantity edit is
 * checked against the order's remainder and, for issues, against stock. AfterSave and AfterDelete
 * post the stock movements as the difference between the stored bill and the grid. TfdWWLLD is the
 * issue bill on WWLLB.
 */
#include "weiwailinliaodan.h"

#include "billmoves.h"
#include "billdescriptor.h"
#include "cdbdatetimepicker.h"
#include "cdbcustomedit.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "outsrcforms.h"
#include "queryhelpers.h"
#include "selectdataform.h"
#include "sessionparams.h"
#include "stockledger.h"

#include <QLabel>

namespace outsrc {

namespace {

const QString kFirms = QStringLiteral("SELECT 供应商名,供应商代码 FROM CGGYSB ORDER BY 供应商名,供应商代码");

} // namespace

TfdWWMaterialBill::TfdWWMaterialBill(const MaterialBillKind &kind, QWidget *parent)
    : TfdCKBaseClass(parent), m_kind(kind)
{
    DeclareBill({kind.function, kind.title, kind.table, kind.key, kind.dateField, {kind.itemTable}});
    FILEINFO->BillName = kind.title;
    cCK->FieldName = kind.warehouseField;
    cBM->FieldName = QStringLiteral("厂商");
    cCG->FieldName = kind.keeperField;
    cRY->FieldName = kind.personField;
    // Header fields appear in this order: warehouse, firm, order, keeper, person.
    AddHeaderField(kind.warehouseField + QLatin1Char(':'), cCK);
    AddHeaderField(QStringLiteral("厂商:"), cBM);
    using F = HeaderField;
    AddFields({{F::Lookup, QStringLiteral("cDD"), QStringLiteral("外发订单号"), QStringLiteral("外发订单号:"), kind.orderList, 1}});
    cDD = Field<TCDBInplaceGridComboBox>(QStringLiteral("cDD"));
    cDD->AutoNewText = true;
    AddHeaderField(kind.keeperField + QLatin1Char(':'), cCG);
    AddHeaderField(kind.personField + QLatin1Char(':'), cRY);
    // Text set while a bill loads is ignored, so loading neither marks the bill modified nor
    // overwrites the stored firm.
    connect(cDD, &QLineEdit::textChanged, this, [this] {
        if (!IsLoading())
            cDDSetNewText();
    });

    colCost = AddGridColumn({QStringLiteral("成本价"), QStringLiteral("成本价"), cbNumeric, 80});
    // Issue bills get a hidden amount column computed as 数量 × 成本价.
    if (kind.kind == MoveKind::Issue) {
        const int amount = AddGridColumn({QStringLiteral("金额"), QStringLiteral("金额"), cbNumeric, 90});
        Grid1->Columns(amount).Script = QStringLiteral("[数量]*[成本价]");
        Grid1->Columns(amount).SetVisible(false);
    }
    // When the grid loads a value in column 0, that material code is passed to PickMaterial.
    Grid1->OnLoadData = [this](TCDBCustomGrid *, int c, int r) { Grid1LoadData(c, r); };
}

QString TfdWWMaterialBill::Order() const { return cDD->text().trimmed(); }

void TfdWWMaterialBill::AfterShow()
{
    TfdCKBaseClass::AfterShow();
    // The person list offers the distinct names already stored in this bill's table.
    FillCombo(pool(), *cBM, kFirms, 2);
    FillCombo(pool(), *cRY, QStringLiteral("SELECT %1 FROM %2 GROUP BY %1").arg(m_kind.personField, m_kind.table), 1);
    FillGridList(pool(), *Grid1, 0, m_kind.materialList, 3, QStringLiteral("新增"));
}

// An empty order gives back the list of all materials except 成品 and 虚拟件, with the "新增" entry. Any
// order instead sets the firm from the order's 加工厂商 and offers only that order's materials,
// without "新增".
void TfdWWMaterialBill::cDDSetNewText()
{
    SetModified();
    const QString order = Order();
    if (order.isEmpty()) {
        FillGridList(pool(), *Grid1, 0,
                     QStringLiteral("SELECT 物料编号,品名规格,计量单位 FROM SPMCB WHERE 类型<>'成品' AND 类型<>'虚拟件' ORDER BY "
                                    "物料编号,品名规格,计量单位"),
                     3, QStringLiteral("新增"));
        return;
    }
    cBM->setText(QueryFieldText(pool(), QStringLiteral("加工厂商"), QStringLiteral("SELECT 加工厂商 FROM WWDDB WHERE 订单号=?"),
                                {order}));
    FillGridList(pool(), *Grid1, 0, m_kind.orderMaterials, 3, QString(), {order});
}

void TfdWWMaterialBill::Grid1LoadData(int column, int row)
{
    if (column == 0)
        PickMaterial(Grid1, 1, QString(), Grid1->GetCells(0, row), false);
}

bool TfdWWMaterialBill::OrderRemainderCheck(int row)
{
    return RefusedBeyondOrderRemainder(*this, *Grid1, colQty, row, m_kind.kind, Order(), m_kind.warehouseField);
}

void TfdWWMaterialBill::CellEdited(TCDBCustomGrid *sender, int column, const QString &value, int row)
{
    TfdCKBaseClass::CellEdited(sender, column, value, row);
    // Only the column headed 数量 is checked.
    if (sender->GetCells(column, 0) != QStringLiteral("数量"))
        return;
    // A quantity refused by the order-remainder check is reset to 0 and skips the stock check.
    if (!Order().isEmpty() && OrderRemainderCheck(row)) {
        SetCellShown(*sender, column, row, QStringLiteral("0"));
        return;
    }
    if (m_kind.kind != MoveKind::Issue)
        return;
    // The stock limit counts what this save takes out beyond the bill as stored.
    const QString code = sender->GetCells(0, row).trimmed();
    const BillMoves stored = StoredMoves(*this, QString(), m_kind.warehouseField);
    // Example: the stored bill took 10 of A from warehouse W and the grid now holds 15 of A. With
    // W still chosen, 5 is checked against stock; after a change of warehouse the full 15 is
    // checked.
    Money net = GridTotalOf(*Grid1, colQty, code);
    if (stored.warehouse == cCK->text().trimmed())
        net -= stored.totalOf(code);
    if (CheckStock(pool(), params(), code, cCK->text().trimmed(), net.toDouble()))
        SetCellShown(*sender, column, row, QStringLiteral("0"));
}

int TfdWWMaterialBill::ValidateBill()
{
    // Any base result other than 1 is passed on unchanged; this form's own refusals return 3.
    const int base = TfdCKBaseClass::ValidateBill();
    if (base != 1)
        return base;
    if (cBM->text().trimmed().isEmpty()) {
        DialogService::instance().showMessage(QStringLiteral("数据不完整,请录入加工厂商"));
        return 3;
    }
    if (cCG->text().trimmed().isEmpty()) {
        ShowInfo(m_kind.personMissing);
        return 3;
    }
    BillMoves current;
    return GridMoves(*Grid1, colQty, Order(), cCK->text(), current) ? 1 : 3;
}

bool TfdWWMaterialBill::AfterSave()
{
    BillMoves current;
    if (!GridMoves(*Grid1, colQty, Order(), cCK->text(), current))
        return false;
    const BillMoves stored = StoredMoves(*this, QStringLiteral("外发订单号"), m_kind.warehouseField);
    // A new bill posts only the grid. A stored one posts the change from what was stored, so a
    // re-save does not count twice.
    return PostMoves(pool(), params(), m_kind.kind, IsNew() ? nullptr : &stored, &current);
}

bool TfdWWMaterialBill::AfterDelete()
{
    const BillMoves stored = StoredMoves(*this, QStringLiteral("外发订单号"), m_kind.warehouseField);
    // With no current movements, posting reverses everything the stored bill booked.
    return PostMoves(pool(), params(), m_kind.kind, &stored, nullptr);
}

// The order list offers only orders with a material line where 数量 > 已发数, newest number first.
TfdWWLLD::TfdWWLLD(QWidget *parent)
    : TfdWWMaterialBill(
          {MoveKind::Issue, kFunction, QStringLiteral("外发领料单"), QStringLiteral("WWLLB"), QStringLiteral("领料单号"),
           QStringLiteral("WWLLB_ITEM"), QStringLiteral("领料时间"), QStringLiteral("出料仓"), QStringLiteral("发料人"),
           QStringLiteral("领料人"),
           QStringLiteral("SELECT 订单号 FROM WWDDB_YLB WHERE 数量>已发数 GROUP BY 订单号 ORDER BY 订单号 DESC"),
           QStringLiteral("SELECT 物料编号,品名规格,单位 FROM WWDDB_YLB WHERE 订单号=? ORDER BY 物料编号,品名规格,单位"),
           QStringLiteral("SELECT 物料编号,品名规格,计量单位 FROM SPMCB WHERE 类型<>'成品' AND 类型<>'虚拟件' ORDER BY "
                          "物料编号,品名规格,计量单位"),
           QStringLiteral("数据不完整,请录入发料人")},
          parent)
{
}

} // namespace outsrc
