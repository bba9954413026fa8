/*
 * Sets up each master-data table as a list form and an editor form. The constructors hand the base
 * classes a title, the table, its key column, the fields with their kinds and, where given, the
 * usage sites to consult. Each list names its editor class and function number. The material
 * editor adds one rule on top of the base checks. Partner part numbers are keyed by two columns,
 * so their editor and list override load, validate, save, modify and delete to carry the pair
 * through PairKey and SplitPairKey instead of the single key column the base classes are given.
 */
#include "masterdataforms.h"

#include "cdbinfo.h"
#include "cdgrid.h"
#include "controlwalk.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "formclassregistry.h"
#include "queryhelpers.h"
#include "recordset.h"
#include "reportgridfill.h"

namespace basedata {

namespace {

// Statements that feed the Lookup fields below; the supplier and customer lookups also select the
// code column next to the name.
const char *const kCurrencies = "SELECT 币种名称 FROM STBZB ORDER BY 币种名称";
const char *const kSuppliers = "SELECT 供应商名,供应商代码 FROM CGGYSB ORDER BY 供应商名";
const char *const kCustomers = "SELECT 客户名,客户代码 FROM XSKHB ORDER BY 客户名";
const char *const kWarehouses = "SELECT 仓库名称 FROM CKMCB ORDER BY 仓库名称";
const char *const kDepartments = "SELECT 部门名称 FROM BMB ORDER BY 部门名称";

} // namespace

TfAddKH::TfAddKH(QWidget *parent)
    : TfFieldEditor(parent, QStringLiteral("基本资料--客户"), QStringLiteral("XSKHB"), QStringLiteral("客户名"),
                    KindCustomer,
                    {{"客户名"}, {"客户代码", FieldSpec::Unique}, {"区域"}, {"联系人"}, {"电话"}, {"传真"},
                     {"地址"}, {"邮编"}, {"币种", FieldSpec::Lookup, kCurrencies}, {"月结日期", FieldSpec::Whole},
                     {"业务员"}, {"开户银行"}, {"银行帐号"}, {"税号"}, {"备注", FieldSpec::Memo}},
                    &CustomerUsage())
{
    setObjectName(QStringLiteral("fAddKH"));
    m_what = QStringLiteral("客户");
}

// The list shows 预收款, which the customer editor has no field for, so it is displayed here but not
// entered through TfAddKH.
TfKHBiao::TfKHBiao(QWidget *parent)
    : TfFieldList(parent, QStringLiteral("客户资料表"), QStringLiteral("XSKHB"), QStringLiteral("客户名"),
                  QStringLiteral("客户名,客户代码,区域,联系人,电话,传真,地址,币种,月结日期,预收款,业务员,备注"),
                  &CustomerUsage(), KindCustomer, QStringLiteral("客户"))
{
    setObjectName(QStringLiteral("fKHBiao"));
    setEditorClass<TfAddKH>();
    setFunctionNumber(kFunction);
}

TfAddGYS::TfAddGYS(QWidget *parent)
    : TfFieldEditor(parent, QStringLiteral("基本资料--供应商"), QStringLiteral("CGGYSB"), QStringLiteral("供应商名"),
                    KindSupplier,
                    {{"供应商名"}, {"供应商代码", FieldSpec::Unique}, {"区域"}, {"联系人"}, {"电话"}, {"传真"},
                     {"地址"}, {"邮编"}, {"币种", FieldSpec::Lookup, kCurrencies}, {"月结日期", FieldSpec::Whole},
                     {"开户银行"}, {"银行帐号"}, {"税号"}, {"备注", FieldSpec::Memo}},
                    &SupplierUsage())
{
    setObjectName(QStringLiteral("fAddGYS"));
    m_what = QStringLiteral("供应商");
}

// As with customers, 预付款 is listed but is not among the supplier editor's fields.
TfGYSBiao::TfGYSBiao(QWidget *parent)
    : TfFieldList(parent, QStringLiteral("供应商资料表"), QStringLiteral("CGGYSB"), QStringLiteral("供应商名"),
                  QStringLiteral("供应商名,供应商代码,区域,联系人,电话,传真,地址,币种,月结日期,预付款,备注"),
                  &SupplierUsage(), KindSupplier, QStringLiteral("供应商"))
{
    setObjectName(QStringLiteral("fGYSBiao"));
    setEditorClass<TfAddGYS>();
    setFunctionNumber(kFunction);
}

// 类型 is a Choice among five values separated by '|'. 主供应商, 主客户 and 默认仓库 pick from the existing
// suppliers, customers and warehouses.
TfAddSP::TfAddSP(QWidget *parent)
    : TfFieldEditor(parent, QStringLiteral("基本资料--物料"), QStringLiteral("SPMCB"), QStringLiteral("物料编号"),
                    KindMaterial,
                    {{"物料编号"}, {"品名规格"}, {"类型", FieldSpec::Choice, "成品|半成品|原材料|虚拟件|工具"}, {"类别"},
                     {"计量单位"}, {"成本价", FieldSpec::Number}, {"参考进价", FieldSpec::Number},
                     {"参考售价", FieldSpec::Number}, {"主供应商", FieldSpec::Lookup, kSuppliers},
                     {"主客户", FieldSpec::Lookup, kCustomers}, {"完成周期", FieldSpec::Whole},
                     {"安全库存", FieldSpec::Number}, {"默认仓库", FieldSpec::Lookup, kWarehouses},
                     {"备注", FieldSpec::Memo}},
                    &MaterialUsage())
{
    setObjectName(QStringLiteral("fAddSP"));
    m_what = QStringLiteral("物料");
}

// Runs the base checks first and stops if they fail, so at most one message is shown. It then
// requires 类型 and rejects an empty choice with its own message.
bool TfAddSP::ValidateRecord()
{
    if (!TfFieldEditor::ValidateRecord())
        return false;
    if (fieldText(QStringLiteral("类型")).isEmpty()) {
        ShowInfo(QStringLiteral("数据不完整,类型 没有录入"));
        return false;
    }
    return true;
}

TfSPBiao::TfSPBiao(QWidget *parent)
    : TfFieldList(parent, QStringLiteral("物料资料表"), QStringLiteral("SPMCB"), QStringLiteral("物料编号"),
                  QStringLiteral("物料编号,品名规格,类型,类别,计量单位,成本价,参考进价,参考售价,主供应商,主客户,"
                                 "完成周期,安全库存,默认仓库,备注"),
                  &MaterialUsage(), KindMaterial, QStringLiteral("物料"))
{
    setObjectName(QStringLiteral("fSPBiao"));
    setEditorClass<TfAddSP>();
    setFunctionNumber(kFunction);
}

TfAddCK::TfAddCK(QWidget *parent)
    : TfFieldEditor(parent, QStringLiteral("基本资料--仓库"), QStringLiteral("CKMCB"), QStringLiteral("仓库名称"),
                    KindWarehouse, {{"仓库名称"}, {"仓管"}, {"地址"}, {"电话"}, {"备注", FieldSpec::Memo}},
                    &WarehouseUsage())
{
    setObjectName(QStringLiteral("fAddCK"));
    m_what = QStringLiteral("仓库");
}

TfCKBiao::TfCKBiao(QWidget *parent)
    : TfFieldList(parent, QStringLiteral("仓库资料表"), QStringLiteral("CKMCB"), QStringLiteral("仓库名称"),
                  QStringLiteral("仓库名称,仓管,地址,电话,备注"), &WarehouseUsage(), KindWarehouse,
                  QStringLiteral("仓库"))
{
    setObjectName(QStringLiteral("fCKBiao"));
    setEditorClass<TfAddCK>();
    setFunctionNumber(kFunction);
}

TfAddBM::TfAddBM(QWidget *parent)
    : TfFieldEditor(parent, QStringLiteral("基本资料--部门/车间"), QStringLiteral("BMB"), QStringLiteral("部门名称"),
                    KindDepartment, {{"部门名称"}, {"负责人"}, {"电话"}, {"备注", FieldSpec::Memo}},
                    &DepartmentUsage())
{
    setObjectName(QStringLiteral("fAddBM"));
    m_what = QStringLiteral("部门");
}

TfBMBiao::TfBMBiao(QWidget *parent)
    : TfFieldList(parent, QStringLiteral("部门/车间资料表"), QStringLiteral("BMB"), QStringLiteral("部门名称"),
                  QStringLiteral("部门名称,负责人,电话,备注"), &DepartmentUsage(), KindDepartment,
                  QStringLiteral("部门"))
{
    setObjectName(QStringLiteral("fBMBiao"));
    setEditorClass<TfAddBM>();
    setFunctionNumber(kFunction);
}

// ---- partner part numbers

TfAddKHBH::TfAddKHBH(QWidget *parent)
    : TfFieldEditor(parent, QStringLiteral("基本资料--厂商货号"), QStringLiteral("SPKHBHB"), QStringLiteral("物料编号"),
                    KindMaterial,
                    {{"厂商", FieldSpec::Lookup,
                      "SELECT 名称 FROM (SELECT 客户名 AS 名称 FROM XSKHB UNION SELECT 供应商名 FROM CGGYSB) P ORDER BY 名称"},
                     {"物料编号", FieldSpec::Lookup, "SELECT 物料编号,品名规格 FROM SPMCB ORDER BY 物料编号"},
                     {"厂商货号"}, {"厂商货名"}},
                    nullptr)
{
    // The 厂商 lookup is the union of customer and supplier names, so a partner may be either. No
    // usage sites are passed. The base is given only 物料编号 as its key column, which is why the
    // methods below work on the pair.
    setObjectName(QStringLiteral("fAddKHBH"));
    m_what = QStringLiteral("厂商货号");
}

// Reads the stored row for the pair in keyValue. When keyValue does not split into a pair, nothing
// is loaded and the controls keep their state. A read failure is shown, not thrown.
void TfAddKHBH::LoadRecord()
{
    QString partner, material;
    if (!SplitPairKey(keyValue, partner, material))
        return;
    try {
        PooledQuery q(pool(), QStringLiteral("SELECT * FROM SPKHBHB WHERE 厂商=? AND 物料编号=?"), {partner, material});
        if (!q->eof())
            SendToControls(Containers(), CDBDataAware::CDBGetData, q.get(), true, -1);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}

// Checks, in order, that both fields are filled (厂商 is reported first when both are empty), that
// the partner exists as a customer or supplier name, that the material exists, and that the pair
// is not already taken. Each failure shows one message and stops.
bool TfAddKHBH::ValidateRecord()
{
    const QString partner = fieldText(QStringLiteral("厂商"));
    const QString material = fieldText(QStringLiteral("物料编号"));
    if (partner.isEmpty() || material.isEmpty()) {
        ShowInfo(QStringLiteral("数据不完整,") + (partner.isEmpty() ? QStringLiteral("厂商") : QStringLiteral("物料编号"))
                 + QStringLiteral(" 没有录入"));
        return false;
    }
    // The same name is bound twice, once for each side of the UNION.
    if (!RecordExists(pool(), QStringLiteral("SELECT 客户名 FROM XSKHB WHERE 客户名=? UNION SELECT 供应商名 FROM CGGYSB WHERE 供应商名=?"),
                      {partner, partner})) {
        ShowInfo(QStringLiteral("厂商 ") + partner + QStringLiteral(" 不存在,请先建立它的资料"));
        return false;
    }
    if (!RecordExists(pool(), QStringLiteral("SELECT 物料编号 FROM SPMCB WHERE 物料编号=?"), {material})) {
        ShowInfo(QStringLiteral("物料编号 ") + material + QStringLiteral(" 不存在,请先建立它的资料"));
        return false;
    }
    // The duplicate check is skipped when the entered pair equals keyValue, so a record saved
    // under its unchanged pair does not flag itself.
    if (PairKey(partner, material) != keyValue
        && RecordExists(pool(), QStringLiteral("SELECT 厂商 FROM SPKHBHB WHERE 厂商=? AND 物料编号=?"), {partner, material})) {
        ShowInfo(QStringLiteral("在系统中已存在厂商 ") + partner + QStringLiteral(" 物料编号 ") + material
                 + QStringLiteral("的记录,不允许重复"));
        return false;
    }
    return true;
}

// Opens SPKHBHB filtered on the pair from keyValue, not on the entered fields, puts it in edit
// mode and lets the controls write into it. A return of 1 from SendToControls stops before post.
// Database errors are shown and give false.
bool TfAddKHBH::SaveRecord()
{
    QString partner, material;
    SplitPairKey(keyValue, partner, material);
    try {
        PooledQuery q(pool());
        q->openTable(QStringLiteral("SPKHBHB"), QStringLiteral("厂商=? AND 物料编号=?"), {partner, material});
        q->edit();
        if (SendToControls(Containers(), CDBDataAware::CDBSaveData, q.get(), true, 1) == 1)
            return false;
        q->post();
        return true;
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("保存数据失败,代码:") + e.message());
        return false;
    }
}

// The list is built on 物料编号 alone; ModifyRecord and DeleteRecord below replace the single-key
// handling with the pair from the grid row.
TfKHBHBiao::TfKHBHBiao(QWidget *parent)
    : TfFieldList(parent, QStringLiteral("厂商货号对照表"), QStringLiteral("SPKHBHB"), QStringLiteral("物料编号"),
                  QStringLiteral("厂商,物料编号,厂商货号,厂商货名"), nullptr, KindMaterial, QStringLiteral("厂商货号"))
{
    setObjectName(QStringLiteral("fKHBHBiao"));
    setEditorClass<TfAddKHBH>();
    setFunctionNumber(kFunction);
}

namespace {

// Reads 厂商 and 物料编号 of the grid's current row; the callers act only when this returns true.
bool CurrentPair(TCDGrid *grid, QString &partner, QString &material)
{
    return CurrentPairOf(grid, QStringLiteral("厂商"), QStringLiteral("物料编号"), partner, material);
}

} // namespace

// Opens the editor on the pair key and refreshes only when EditMasterRecord reports true.
void TfKHBHBiao::ModifyRecord()
{
    QString partner, material;
    if (CurrentPair(Grid1, partner, material) && EditMasterRecord(editorClass(), PairKey(partner, material), {}))
        Refresh();
}

// Deletes the current pair after a yes to the question. No usage sites are consulted for this
// table, and a failure of ExecuteStatement is not caught here.
void TfKHBHBiao::DeleteRecord()
{
    QString partner, material;
    if (!CurrentPair(Grid1, partner, material))
        return;
    if (AskQuestion(QStringLiteral("真的要删除吗?"), QStringLiteral("提示"), 4) != DialogService::Yes)
        return;
    pool().ExecuteStatement(QStringLiteral("DELETE FROM SPKHBHB WHERE 厂商=? AND 物料编号=?"), {partner, material});
    Refresh();
}

} // namespace basedata
