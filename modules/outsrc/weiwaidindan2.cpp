/*
 * Provides the outsourcing order bill. The header names the processing firm, Grid1 holds the
 * products each with a BOM, and Grid2 on its own tab holds the materials sent, which can be filled
 * by exploding the products' BOMs. The received (已交数) and issued (已发数) counts are written by the
 * other bills, so the order guards them. ValidateBill checks an edit against the counts as last
 * loaded, DeleteStoredLines rereads them at save time, and the OnDataSave hooks write them back
 * into the rewritten lines. DeleteFromDatabase refuses any order that has a count.
 */
#include "weiwaidindan2.h"

#include "billdescriptor.h"
#include "billprintpart.h"
#include "billsnapshot.h"
#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "explodebom.h"
#include "functiontag.h"
#include "outsrcforms.h"
#include "pluginhost.h"
#include "queryhelpers.h"
#include "recordset.h"
#include "selectdataform.h"
#include "sqldialect.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace outsrc {

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Empty or unparsable text counts as zero, so a blank quantity neither throws nor adds to a total.
Money ParsedOrZero(const QString &text)
{
    try {
        return Money::parse(text);
    } catch (const std::exception &) {
        return Money();
    }
}

// A line whose quantity is missing or not a number above zero is named and refused.
bool QuantitiesGiven(const TCDBCustomGrid &grid, int qtyColumn, const QString &page)
{
    // Row 0 is skipped and rows without a code are ignored, so a blank line does not block the
    // save.
    for (int r = 1; r < grid.EntryRow(); ++r) {
        const QString code = grid.GetCells(0, r).trimmed();
        if (code.isEmpty())
            continue;
        const QString text = grid.GetCells(qtyColumn, r).trimmed();
        bool ok = !text.isEmpty();
        if (ok) {
            try {
                // Zero and negative quantities are refused, as well as text that does not parse.
                ok = Money::parse(text) > Money();
            } catch (const std::exception &) {
                ok = false;
            }
        }
        if (!ok) {
            ShowInfo(QStringLiteral("%1第%2行 %3 的数量没有录入或不是大于0的数字,请录入数量").arg(page).arg(r).arg(code));
            return false;
        }
    }
    return true;
}

} // namespace

TfdWWDD2::TfdWWDD2(QWidget *parent) : TfdCBaseClass(parent)
{
    // The second line table, WWDDB_YLB, is the one LineGrid(1) gives as the material grid.
    DeclareBill({kFunction, QStringLiteral("外发订单"), QStringLiteral("WWDDB"), QStringLiteral("订单号"),
                 QStringLiteral("下单时间"), {QStringLiteral("WWDDB_ITEM"), QStringLiteral("WWDDB_YLB")}});
    FILEINFO->BillName = QStringLiteral("外发订单");
    Grid2 = LineGrid(1);
    cGYS->FieldName = QStringLiteral("加工厂商");
    cGYS->SetButtonText(QString());
    AddHeaderField(QStringLiteral("加工厂商:"), cGYS);
    AddHeaderField(QStringLiteral("供应商代码:"), eGYSName);
    AddHeaderField(QStringLiteral("联系人:"), eGYSLikeMan);
    AddHeaderField(QStringLiteral("电话:"), eGYSTelephone);
    using F = HeaderField;
    AddFields({
        {F::Lookup, QStringLiteral("cYWY"), QStringLiteral("业务员"), QStringLiteral("业务员:"),
         QStringLiteral("SELECT 业务员 FROM WWDDB GROUP BY 业务员"), 1, F::Modifies},
        {F::Lookup, QStringLiteral("cBB"), QStringLiteral("币别"), QStringLiteral("币别:"),
         QStringLiteral("SELECT 货币符号 FROM STBZB GROUP BY 货币符号"), 1, F::Modifies},
        {F::Lookup, QStringLiteral("cJHDD"), QStringLiteral("交货地点"), QStringLiteral("交货地点:"),
         QStringLiteral("SELECT 交货地点 FROM WWDDB GROUP BY 交货地点"), 1, F::Modifies},
    });
    cYWY = Field<TCDBInplaceGridComboBox>(QStringLiteral("cYWY"));
    cYWY->CanInput = true;
    cBB = Field<TCDBInplaceGridComboBox>(QStringLiteral("cBB"));
    cBB->AutoNewText = true;
    cJHDD = Field<TCDBInplaceGridComboBox>(QStringLiteral("cJHDD"));
    cJHDD->CanInput = true;
    AddHeaderField(QStringLiteral("地址:"), eGYSAddress, 2);
    AddHeaderField(QString(), eCZMan);
    eCZMan->setVisible(false);

    // The returned column index plus 3 lands on 数量, the fourth column of the group; col2Qty below
    // is found the same way.
    colQty = AddGridColumns({{QStringLiteral("物料编号"), QStringLiteral("物料编号"), cbDropDownAndMate, 110},
                             {QStringLiteral("品名规格"), QStringLiteral("品名规格"), cbString, 200},
                             {QStringLiteral("单位"), QStringLiteral("单位"), cbString, 50},
                             {QStringLiteral("数量"), QStringLiteral("数量"), cbNumeric, 80, LineColumn::Total}})
        + 3;
    colPrice = AddGridColumn({QStringLiteral("单价"), QStringLiteral("单价"), cbNumeric, 80});
    const int amount = AddGridColumn({QStringLiteral("金额"), QString(), cbJinE, 90, LineColumn::Total});
    Grid1->Columns(amount).Script = QStringLiteral("[单价]*[数量]");
    colDate = AddGridColumn({QStringLiteral("交货时间"), QStringLiteral("交货时间"), cbString, 90});
    AddGridColumn({QStringLiteral("备注"), QStringLiteral("备注"), cbString, 140});
    colBom = AddGridColumn({QStringLiteral("BOM"), QStringLiteral("BOM"), cbButton, 110});
    // Only the BOM column's button opens the BOM choice.
    Grid1->OnInplaceButtonClick = [this](TCDBCustomGrid *, int row, int col) {
        if (col == colBom)
            Grid1InplaceButtonClick(row);
    };
    // A rewritten product line keeps what has been received of it.
    auto frameworkSave = Grid1->OnDataSave;
    // The framework's save runs first, then 已交数 is set from m_delivered, which DeleteStoredLines
    // filled from the database during the same save. A code not found there writes zero.
    Grid1->OnDataSave = [this, frameworkSave](TCDBCustomGrid *grid, Recordset &record, int row) {
        frameworkSave(grid, record, row);
        record.setValue(QStringLiteral("已交数"), m_delivered.value(grid->GetCells(0, row).trimmed()).toVariant());
    };

    // The material lines, on a page of their own; a rewritten line keeps what has been issued of it.
    Grid2->Unique = true;
    col2Qty = AddGridColumns({{QStringLiteral("物料编号"), QStringLiteral("物料编号"), cbDropDownAndMate, 120},
                              {QStringLiteral("品名规格"), QStringLiteral("品名规格"), cbString, 240, LineColumn::ReadOnly},
                              {QStringLiteral("单位"), QStringLiteral("单位"), cbString, 60, LineColumn::ReadOnly},
                              {QStringLiteral("数量"), QStringLiteral("数量"), cbNumeric, 90, LineColumn::Total}},
                             Grid2)
        + 3;
    AddGridColumn({QStringLiteral("备注"), QStringLiteral("备注"), cbString, 200}, Grid2);
    Grid2->OnLoadData = [this](TCDBCustomGrid *, int c, int r) {
        if (c == 0)
            PickMaterial(Grid2, 1, QString(), Grid2->GetCells(0, r), false);
    };
    auto frameworkSave2 = Grid2->OnDataSave;
    Grid2->OnDataSave = [this, frameworkSave2](TCDBCustomGrid *grid, Recordset &record, int row) {
        frameworkSave2(grid, record, row);
        record.setValue(QStringLiteral("已发数"), m_issued.value(grid->GetCells(0, row).trimmed()).toVariant());
    };
    // The context-menu entry recalculates on demand and replaces the whole material list.
    N5 = new QAction(QStringLiteral("根据BOM重算原材料项目"), Grid2);
    N5->setObjectName(QStringLiteral("N5"));
    connect(N5, &QAction::triggered, this, [this] { CalculateMaterials(); });
    Grid2->addAction(N5);
    Grid2->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *calcPage = new QWidget;
    auto *calcLayout = new QFormLayout(calcPage);
    chkAutoCalc = new QCheckBox(QStringLiteral("自动计算外发所需原材料"), calcPage);
    chkAutoCalc->setObjectName(QStringLiteral("chkAutoCalc"));
    chkAutoCalc->setChecked(true);
    // The default depth is two levels; the text is read through ExplosionLevels at each
    // calculation.
    eLevels = new QLineEdit(QStringLiteral("2"), calcPage);
    eLevels->setObjectName(QStringLiteral("eLevels"));
    eLevels->setMaximumWidth(60);
    calcLayout->addRow(chkAutoCalc);
    calcLayout->addRow(QStringLiteral("展开层数:"), eLevels);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // replaceWidget puts the tab control where Grid1 stood and hands back the old layout item,
    // which is deleted; Grid1 then moves into the first tab.
    if (QLayout *main = layout())
        delete main->replaceWidget(Grid1, PageControl1);
    PageControl1->addTab(Grid1, QStringLiteral("外发产品项目"));
    PageControl1->addTab(Grid2, QStringLiteral("外发去料项目"));
    PageControl1->addTab(calcPage, QStringLiteral("计算外发物料"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { PageControl1Change(index); });

    // Passed to ExplodeBom for replacing a phantom part. The user picks from the non-phantom
    // materials, and an empty pick returns nullopt.
    ChoosePhantom = [](const QString &phantom) -> std::optional<QString> {
        SelectDataQuery query;
        query.table = QStringLiteral("SPMCB");
        query.keyField = QStringLiteral("物料编号");
        query.columns = QStringLiteral("物料编号,品名规格");
        query.filter = QStringLiteral(" 类型<>'虚拟件'");
        // The material editor is offered for adding a material when a module has registered it;
        // without one the choice is still made from the list.
        const FormClass *editor = PluginHost::context().registry
            ? PluginHost::registry().FindFormClass(QStringLiteral("TfAddSP"))
            : nullptr;
        const QString chosen = PickValue(editor ? *editor : FormClass{}, 4, QString(), query,
                                         QStringLiteral("选取虚拟件:") + phantom + QStringLiteral(" 的替代品"));
        if (chosen.trimmed().isEmpty())
            return std::nullopt;
        return chosen;
    };
}

void TfdWWDD2::AfterShow()
{
    TfdCBaseClass::AfterShow();
    // The material list leaves out finished goods and phantom parts.
    FillGridList(pool(), *Grid2, 0,
                 QStringLiteral("SELECT 物料编号,品名规格,计量单位 FROM SPMCB WHERE 类型<>'成品' AND 类型<>'虚拟件' ORDER BY "
                                "物料编号,品名规格,计量单位"),
                 3, QString());
    // The operators stand as the product list has always had them: the firm's finished goods, and
    // every semi-finished part and raw material.
    FillGridList(pool(), *Grid1, 0,
                 QStringLiteral("SELECT 物料编号,品名规格,计量单位 FROM SPMCB WHERE (主供应商=? OR 主供应商='' OR 主供应商 IS "
                                "NULL) AND 类型='成品' OR 类型='半成品' OR 类型='原材料' ORDER BY 物料编号,品名规格,计量单位"),
                 3, QString(), {Supplier()});
}

void TfdWWDD2::cGYSSetNewText()
{
    TfdCBaseClass::cGYSSetNewText();
    // After the base class has taken the new firm, the currency is read from the supplier table by
    // the firm's name.
    cBB->setText(QueryFieldText(pool(), QStringLiteral("币种"), QStringLiteral("SELECT 币种 FROM CGGYSB WHERE 供应商名=?"),
                                {Supplier()}));
}

void TfdWWDD2::CellEdited(TCDBCustomGrid *sender, int column, const QString &value, int row)
{
    // Edits on the material grid only refresh name and unit. On the product grid, only a code
    // change in column 0 fills name, unit, default BOM and delivery date.
    if (sender == Grid2) {
        Grid2SetEditText(column, row, value);
        return;
    }
    if (sender != Grid1 || column != 0)
        return;
    const QString code = Grid1->GetCells(0, row).trimmed();
    FillNameAndUnit(Grid1, row, code);
    // The default BOM is the first by 默认使用 descending and then ID, limited to one row through the
    // dialect.
    Grid1->SetCells(colBom, row,
                    QueryFirstText(pool(), pool().dialect().limitRows(
                                               QStringLiteral("SELECT 编号 FROM BOMDB WHERE 产品编号=? ORDER BY 默认使用 DESC,ID"), 1),
                                   {code}));
    // The first line gets today's date and each later line copies the line above, so a run of
    // lines shares one delivery date.
    Grid1->SetCells(colDate, row, row == 1 ? Today() : Grid1->GetCells(colDate, row - 1));
}

void TfdWWDD2::Grid1InplaceButtonClick(int row)
{
    const QString code = Grid1->GetCells(0, row).trimmed();
    if (code.isEmpty())
        return;
    SelectDataQuery query;
    query.table = QStringLiteral("BOMDB");
    query.keyField = QStringLiteral("编号");
    query.columns = QStringLiteral("编号,产品编号,BOM用途,版本号");
    query.filter = QStringLiteral(" 产品编号=?");
    query.filterValues = {code};
    query.order = QStringLiteral(" 默认使用 DESC,ID");
    const QString chosen =
        PickValue(FormClass{}, 4, Grid1->GetCells(colBom, row), query, QStringLiteral("选取产品BOM"));
    // The bill is marked modified only when a different BOM is picked; an empty pick keeps the old
    // one.
    if (!chosen.isEmpty() && chosen != Grid1->GetCells(colBom, row)) {
        Grid1->SetCells(colBom, row, chosen);
        SetModified();
    }
}

void TfdWWDD2::FillNameAndUnit(TCDBCustomGrid *grid, int row, const QString &code)
{
    QString name, unit;
    // A failed lookup or an unknown code clears name and unit instead of leaving the previous
    // ones.
    try {
        PooledQuery q(pool(), QStringLiteral("SELECT 计量单位,品名规格 FROM SPMCB WHERE 物料编号=?"), {code});
        if (!q->eof()) {
            unit = q->text(0);
            name = q->text(1);
        }
    } catch (const std::exception &) {
    }
    grid->SetCells(1, row, name);
    grid->SetCells(2, row, unit);
}

void TfdWWDD2::Grid2SetEditText(int column, int row, const QString &text)
{
    // Skipped while CalculateMaterials fills the grid, since it sets names and units itself from
    // one query.
    if (!m_fillingMaterials && column == 0)
        FillNameAndUnit(Grid2, row, text.trimmed());
}

void TfdWWDD2::PageControl1Change(int index)
{
    // Automatic calculation happens only the first time the material tab of a new order is opened
    // while its grid is empty, so entered or loaded materials are not replaced this way.
    if (index == 1 && IsNew() && Grid2->EntryRow() < 2 && chkAutoCalc->isChecked())
        CalculateMaterials();
}

void TfdWWDD2::CalculateMaterials()
{
    QList<BomItem> items;
    // Lines without a code or without a quantity above zero are left out; each kept line carries
    // its chosen BOM and the order's date.
    for (int r = 1; r < Grid1->EntryRow(); ++r) {
        const QString code = Grid1->GetCells(0, r).trimmed();
        const Money quantity = ParsedOrZero(Grid1->GetCells(colQty, r));
        if (code.isEmpty() || quantity <= Money())
            continue;
        BomItem item;
        item.code = code;
        item.quantity = quantity;
        item.bom = Grid1->GetCells(colBom, r);
        item.date = Date1->Date();
        items.append(item);
    }
    BomExplosion result;
    try {
        // Reading and overflow errors return before Grid2 is touched, so the material list stays
        // as it was.
        result = ExplodeBom(pool(), items, ExplosionLevels(eLevels->text()), ChoosePhantom);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
        return;
    } catch (const MoneyOverflow &e) {
        ShowInfo(e.message());
        return;
    }
    // A cancelled explosion also leaves the grid unchanged, while its messages, if any, are shown
    // and the fill goes on.
    if (result.cancelled)
        return;
    if (!result.messages.isEmpty())
        ShowInfo(result.messages.join(QLatin1Char('\n')));
    // Names and units of all materials in one statement.
    QHash<QString, QPair<QString, QString>> names;
    // One bound placeholder per exploded item is added. An empty result skips the query, since IN
    // () is not valid SQL.
    if (!result.items.isEmpty()) {
        QStringList marks;
        QVariantList values;
        for (const BomItem &i : result.items) {
            marks << QStringLiteral("?");
            values << i.code;
        }
        try {
            PooledQuery q(pool(),
                          QStringLiteral("SELECT 物料编号,品名规格,计量单位 FROM SPMCB WHERE 物料编号 IN (%1)").arg(marks.join(QLatin1Char(','))),
                          values);
            for (q->first(); !q->eof(); q->next())
                names.insert(q->text(0), {q->text(1), q->text(2)});
        } catch (const DbError &e) {
            // A failed name lookup is reported, but the grid is still filled, with empty names and
            // units.
            ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
        }
    }
    // The flag keeps Grid2SetEditText from looking up each code again while the rows are set.
    m_fillingMaterials = true;
    Grid2->Reset();
    int row = 1;
    for (const BomItem &i : result.items) {
        Grid2->SetNewCells(0, row, i.code);
        Grid2->SetCells(1, row, names.value(i.code).first);
        Grid2->SetCells(2, row, names.value(i.code).second);
        Grid2->SetCells(col2Qty, row, i.quantity.toString());
        ++row;
    }
    m_fillingMaterials = false;
    try {
        // A total that cannot be converted is ignored; the filled list stays.
        Grid2->CalcTotal();
    } catch (const ConversionError &) {
    }
    SetModified();
}

bool TfdWWDD2::ReadCounted(const QString &number, QHash<QString, Money> &delivered, QHash<QString, Money> &issued)
{
    delivered.clear();
    issued.clear();
    // A new order has nothing counted yet.
    if (number.isEmpty())
        return true;
    // Touching the rows first holds them against receipts and issues of other stations until this
    // transaction ends, so that what is read here is what the rewritten lines carry.
    if (!pool().ExecuteStatement(QStringLiteral("UPDATE WWDDB_ITEM SET 已交数=已交数 WHERE 订单号=?"), {number})
        || !pool().ExecuteStatement(QStringLiteral("UPDATE WWDDB_YLB SET 已发数=已发数 WHERE 订单号=?"), {number}))
        return false;
    PooledQuery q(pool(), QStringLiteral("SELECT 物料编号,COALESCE(已交数,0) FROM WWDDB_ITEM WHERE 订单号=?"), {number});
    for (q->first(); !q->eof(); q->next())
        delivered[q->text(0).trimmed()] += Money::fromVariant(q->value(1));
    pool().ReopenQuery(q.get(), QStringLiteral("SELECT 物料编号,COALESCE(已发数,0) FROM WWDDB_YLB WHERE 订单号=?"), {number});
    for (q->first(); !q->eof(); q->next())
        issued[q->text(0).trimmed()] += Money::fromVariant(q->value(1));
    return true;
}

bool TfdWWDD2::CountedLinesKept(const QHash<QString, Money> &delivered, const QHash<QString, Money> &issued)
{
    bool kept = true;
    // Each code counted above zero must still be on the grid, with a quantity no smaller than its
    // count. Every offending code gets its own message, in code order, before false is returned.
    auto check = [&kept](const TCDBCustomGrid &grid, int qtyColumn, const QHash<QString, Money> &counted,
                         const QString &removed, const QString &cut) {
        QStringList codes = counted.keys();
        codes.sort();
        for (const QString &code : codes) {
            const Money done = counted.value(code);
            if (done <= Money::fromUnits(0))
                continue;
            int row = -1;
            // Only the first row with the code is compared.
            for (int r = 1; r < grid.EntryRow() && row < 0; ++r)
                if (grid.GetCells(0, r).trimmed() == code)
                    row = r;
            if (row < 0) {
                DialogService::instance().showMessage(code + removed);
                kept = false;
            } else if (ParsedOrZero(grid.GetCells(qtyColumn, row)) < done) {
                DialogService::instance().showMessage(code + cut);
                kept = false;
            }
        }
    };
    check(*Grid1, colQty, delivered, QStringLiteral(" 已经有交货记录,不能将其从订单中清除"),
          QStringLiteral(" 的已交货数量,大於修改後的订购数量!."));
    check(*Grid2, col2Qty, issued, QStringLiteral(" 已经有发料记录,不能将其从订单中清除"),
          QStringLiteral(" 的已发料数量,大於修改後的外发数量!."));
    return kept;
}

int TfdWWDD2::ValidateBill()
{
    const int base = TfdCBaseClass::ValidateBill();
    // Any result but 1 from the base check is passed back unchanged; a refusal here returns 3.
    if (base != 1)
        return base;
    // The guard on the order as last loaded; the save repeats it on what the database holds then.
    QHash<QString, Money> delivered;
    // Delivered counts come from the loaded product lines, and issued counts from m_loadedIssued,
    // which AfterLoad collects from the loaded material lines.
    const BillSnapshot &lines = LineSnapshot();
    for (int r = 1; r < lines.RowCount(); ++r)
        delivered[lines.Value(QStringLiteral("物料编号"), r).trimmed()] +=
            ParsedOrZero(lines.Value(QStringLiteral("已交数"), r));
    if (!CountedLinesKept(delivered, m_loadedIssued))
        return 3;
    if (!QuantitiesGiven(*Grid1, colQty, QStringLiteral("外发产品项目")) || !QuantitiesGiven(*Grid2, col2Qty, QStringLiteral("外发去料项目")))
        return 3;
    return 1;
}

bool TfdWWDD2::DeleteStoredLines()
{
    // Runs in the save before the old lines are removed. The counts read here fill m_delivered and
    // m_issued for the OnDataSave hooks, and a refusal returns false before anything is deleted.
    if (!ReadCounted(IsNew() ? QString() : StoredNumber(), m_delivered, m_issued))
        return false;
    if (!CountedLinesKept(m_delivered, m_issued))
        return false;
    return TfdCBaseClass::DeleteStoredLines();
}

bool TfdWWDD2::DeleteFromDatabase()
{
    QHash<QString, Money> delivered, issued;
    if (!ReadCounted(StoredNumber(), delivered, issued))
        return false;
    // Any nonzero count, negative ones included, blocks the delete.
    for (const QHash<QString, Money> *counted : {&delivered, &issued})
        for (const Money m : *counted)
            if (m != Money()) {
                ShowInfo(QStringLiteral("此订单已有发料或交货记录,不能删除"));
                return false;
            }
    return TfdCBaseClass::DeleteFromDatabase();
}

void TfdWWDD2::AfterLoad(const QString &)
{
    // Issued counts per code are taken from the material-line snapshot, so that ValidateBill can
    // compare against them.
    m_loadedIssued.clear();
    const BillSnapshot &lines = LineSnapshot(1);
    for (int r = 1; r < lines.RowCount(); ++r)
        m_loadedIssued[lines.Value(QStringLiteral("物料编号"), r).trimmed()] += ParsedOrZero(lines.Value(QStringLiteral("已发数"), r));
}

void TfdWWDD2::ClearForNew()
{
    TfdCBaseClass::ClearForNew();
    // A new bill must not carry the previous bill's issued counts into ValidateBill.
    m_loadedIssued.clear();
}

void TfdWWDD2::BeforePrint()
{
    // The format's first row source runs over the product lines, the second over the material lines.
    if (auto *print = FindPart<BillPrintPart>())
        print->SetSecondLines(Grid2);
}

} // namespace outsrc
