/*
 * Edits the opening quantity of a material in a warehouse in KCB. The editor loads and checks a
 * row by its warehouse-and-material pair. Saving moves the ledger through UpdateStock by the
 * difference instead of writing the quantity, then logs the change. The list opens the editor on
 * the grid row's pair and offers no delete or import.
 */
#include "openingstock.h"

#include "cdbinfo.h"
#include "cdgrid.h"
#include "companyconfig.h"
#include "controlwalk.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "money.h"
#include "pluginhost.h"
#include "queryhelpers.h"
#include "sessionparams.h"
#include "stockledger.h"

#include <QAction>

namespace basedata {

TfAddQCKC::TfAddQCKC(QWidget *parent)
    : TfFieldEditor(parent, QStringLiteral("期初库存"), QStringLiteral("KCB"), QStringLiteral("物料编号"), KindMaterial,
                    {{"仓库名称", FieldSpec::Lookup, "SELECT 仓库名称 FROM CKMCB ORDER BY 仓库名称"},
                     {"物料编号", FieldSpec::Lookup, "SELECT 物料编号,品名规格 FROM SPMCB ORDER BY 物料编号"},
                     {"库存数量", FieldSpec::Number}},
                    nullptr)
{
    setObjectName(QStringLiteral("fAddQCKC"));
    m_what = QStringLiteral("库存");
    resize(420, 200);
}

// Loads nothing when keyValue is not a pair; otherwise the matching KCB row fills the controls,
// and a read failure is shown.
void TfAddQCKC::LoadRecord()
{
    QString warehouse, material;
    if (!SplitPairKey(keyValue, warehouse, material))
        return;
    try {
        PooledQuery q(pool(), QStringLiteral("SELECT * FROM KCB WHERE 仓库名称=? AND 物料编号=?"), {warehouse, material});
        if (!q->eof())
            SendToControls(Containers(), CDBDataAware::CDBGetData, q.get(), true, -1);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}

// All three fields are required, and an existing pair cannot be changed in the editor. The base
// checks then run with keyValue swapped for ShownKey(), which is restored afterwards whatever the
// result.
bool TfAddQCKC::ValidateRecord()
{
    for (const char *column : {"仓库名称", "物料编号", "库存数量"})
        if (fieldText(QString::fromUtf8(column)).isEmpty()) {
            ShowInfo(QStringLiteral("数据不完整,") + QString::fromUtf8(column) + QStringLiteral(" 没有录入"));
            return false;
        }
    // The key check of the base does not fit a key of two columns; the field checks do.
    QString warehouse, material;
    if (SplitPairKey(keyValue, warehouse, material)
        && (warehouse != fieldText(QStringLiteral("仓库名称")) || material != fieldText(QStringLiteral("物料编号")))) {
        ShowInfo(QStringLiteral("仓库和物料不能更改,请新增一笔"));
        return false;
    }
    const QString saved = keyValue;
    keyValue = ShownKey();  // the material: no duplicate check for a pair key here
    const bool ok = TfFieldEditor::ValidateRecord();
    keyValue = saved;
    return ok;
}

bool TfAddQCKC::SaveRecord()
{
    const QString warehouse = fieldText(QStringLiteral("仓库名称"));
    const QString material = fieldText(QStringLiteral("物料编号"));
    // Example: with 10 on hand and 7 wanted, change is -3, so UpdateStock gets "3" with '-'. With
    // 12 wanted it gets "2" with '+'. An unchanged quantity passes zero with '+'.
    const Money wanted = Money::parse(fieldText(QStringLiteral("库存数量")));
    const Money onHand = Money::parse(QueryFirstText(
        pool(), QStringLiteral("SELECT 库存数量 FROM KCB WHERE 仓库名称=? AND 物料编号=?"), {warehouse, material}));
    const Money change = wanted - onHand;
    const bool add = change >= Money();
    // A false from UpdateStock stops before logging, and the save reports failure.
    if (!UpdateStock(pool(), warehouse, material, (add ? change : -change).toString(), add ? QLatin1Char('+') : QLatin1Char('-')))
        return false;
    // The log names the signed-in user when session parameters are present, and an empty user
    // otherwise.
    const QString user = PluginHost::context().params ? PluginHost::params().value(QStringLiteral("username")) : QString();
    WriteLog(pool(), user, QStringLiteral("信息"), QStringLiteral("期初库存"),
             warehouse + QLatin1Char(' ') + material + QStringLiteral(" 由 ") + onHand.toString() + QStringLiteral(" 改为 ")
                 + wanted.toString());
    return true;
}

TfQCKCBiao::TfQCKCBiao(QWidget *parent)
    : TfFieldList(parent, QStringLiteral("期初库存"), QStringLiteral("KCB"), QStringLiteral("物料编号"),
                  QStringLiteral("仓库名称,物料编号,库存数量"), nullptr, KindMaterial, QStringLiteral("库存"))
{
    setObjectName(QStringLiteral("fQCKCBiao"));
    setEditorClass<TfAddQCKC>();
    setFunctionNumber(kFunction);
    // Delete and import are hidden and disabled; DeleteRecord is also overridden to do nothing.
    aDelete->setVisible(false);
    aDelete->setEnabled(false);
    aImport->setVisible(false);
    aImport->setEnabled(false);
}

void TfQCKCBiao::ModifyRecord()
{
    QString warehouse, material;
    if (CurrentPairOf(Grid1, QStringLiteral("仓库名称"), QStringLiteral("物料编号"), warehouse, material)
        && EditMasterRecord(editorClass(), PairKey(warehouse, material), {}))
        Refresh();
}

} // namespace basedata
