/*
 * Writes the demo company's master data in a fixed order: settings, operator groups and operators,
 * currencies and settlement accounts, departments and warehouses, materials with customer item
 * numbers, then bills of materials with their lines, ending with the standard numbering rules.
 * Most rows come from the shared catalog (DemoCurrencies, DemoMaterials, DemoBoms, DemoSuppliers,
 * DemoCustomers); the rest are literal tables here. PermissionString turns pairs of function
 * number and rights bits into the fixed-width rights text stored for each operator.
 */
#include "demomasterdata.h"

#include "democatalog.h"
#include "demowriter.h"
#include "passwordhash.h"
#include "standardsetup.h"

#include <QHash>
#include <QList>
#include <QPair>

namespace {

// Rights bits 0 to 3, combined with | into a value that PermissionString masks to six bits.
constexpr int kEnter = 1, kModify = 2, kDelete = 4, kBrowse = 8;
constexpr int kBillClerk = kEnter | kModify | kDelete | kBrowse;  // bills: no audit rights
constexpr int kAll = 63;                                          // every right (reports in full)
constexpr int kMasterEdit = kEnter | kModify | kBrowse;           // master data: enter, modify, print

// Writes one CONFIG row for each key that StandardCompanySettings yields, taking the demo table's
// value where that key is present. A key found only in the demo table is never written, so each
// override has to name a key the standard settings already produce.
void WriteConfig(DemoWriter &w, const QDate &booksStart)
{
    const QHash<QString, QString> demo = {
        {QStringLiteral("encpyname"), QStringLiteral("Dongguan Hengda Precision Hardware Co., Ltd.")},
        {QStringLiteral("Phone"), QStringLiteral("0769-85321678")},
        {QStringLiteral("fax"), QStringLiteral("0769-85321679")},
        {QStringLiteral("address"), QStringLiteral("广东省东莞市长安镇振安中路128号")},
        {QStringLiteral("kjday"), QStringLiteral("25")},
        {QStringLiteral("CG_ALLOW_CP"), QStringLiteral("1")},  // assembly of finished goods is outsourced
    };
    for (const auto &[key, value] : StandardCompanySettings(QStringLiteral("东莞市恒达精密五金制品有限公司"), booksStart))
        w.insert(QStringLiteral("CONFIG"), {{QStringLiteral("IDTYPE"), key}, {QStringLiteral("IDVALUE"), demo.value(key, value)}});
}

void WriteOperators(DemoWriter &w)
{
    WriteAdministratorGroup(w);
    // Writes one STDLB row per operator with 属性 "0"; the rights text is passed in whole, either a
    // fixed 600-character string or a PermissionString result.
    auto user = [&](const QString &name, const QString &password, const QString &group, const QString &rights,
                    const QString &note) {
        w.insert(QStringLiteral("STDLB"), {{QStringLiteral("用户名"), name},
                                           {QStringLiteral("密码"), HashPassword(password)},
                                           {QStringLiteral("用户组"), group},
                                           {QStringLiteral("权限"), rights},
                                           {QStringLiteral("属性"), QStringLiteral("0")},
                                           {QStringLiteral("备注"), note}});
    };
    // These two group names are the ones the finance and store operators name as their group
    // below.
    WriteGroup(w, QStringLiteral("财务组"), QStringLiteral("应收应付"));
    WriteGroup(w, QStringLiteral("仓库组"), QStringLiteral("外发加工与仓库"));
    // Both administrator-group operators get a 600-character rights text of QChar(127), the same
    // length as a PermissionString result.
    user(kAdminUser, kAdminPassword, kAdministratorGroup, QString(600, QChar(127)), QStringLiteral("系统管理员"));
    user(kLayoutUser, kLayoutPassword, kAdministratorGroup, QString(600, QChar(127)),
         QStringLiteral("系统管理员,设置单据栏位格式"));
    // Function numbers not listed here keep PermissionString's base character, so the operator has
    // no rights there.
    user(kFinanceUser, kFinancePassword, QStringLiteral("财务组"),
         PermissionString({{1, kMasterEdit}, {2, kBrowse}, {5, kMasterEdit}, {7, kMasterEdit}, {12, kBillClerk},
                           {20, kAll}, {81, kBillClerk}, {82, kBillClerk}, {83, kBillClerk}, {84, kBillClerk},
                           {172, kAll}, {174, kAll}, {176, kAll}, {177, kAll}, {178, kAll}, {179, kAll}}),
         QStringLiteral("会计,负责收款与付款"));
    user(kStoreUser, kStorePassword, QStringLiteral("仓库组"),
         PermissionString({{2, kMasterEdit}, {4, kMasterEdit}, {6, kMasterEdit}, {91, kBillClerk}, {92, kBillClerk},
                           {93, kBillClerk}, {94, kBillClerk}, {181, kAll}, {182, kAll}, {183, kAll}, {184, kAll}, {185, kAll},
                           {186, kAll}, {187, kAll}, {210, kAll}}),
         QStringLiteral("仓管员,负责外发领料与入库"));
}

// Currency rows mark the base currency twice, with the note text and with 本币 set to 1; every other
// currency gets an empty note and 0.
void WriteCurrenciesAndAccounts(DemoWriter &w)
{
    for (const DemoCurrency &c : DemoCurrencies())
        w.insert(QStringLiteral("STBZB"), {{QStringLiteral("币种名称"), c.name},
                                           {QStringLiteral("货币符号"), c.symbol},
                                           {QStringLiteral("汇率"), PriceValue(c.rate)},
                                           {QStringLiteral("备注"), c.base ? QStringLiteral("本位币") : QString()},
                                           {QStringLiteral("本币"), c.base ? 1 : 0}});
    // Cash has no account number, bank or deposit kind, so those columns get empty strings.
    struct Account { QString name, type, number, bank, kind, note; };
    const QList<Account> accounts = {
        {kCashAccount, QStringLiteral("现金"), QString(), QString(), QString(), QStringLiteral("出纳保管")},
        {kBankAccount, QStringLiteral("银存"), QStringLiteral("2010 0271 0920 0168 888"),
         QStringLiteral("中国工商银行东莞长安支行"), QStringLiteral("活存"), QStringLiteral("基本户")},
        {kForeignAccount, QStringLiteral("银存"), QStringLiteral("7412 5863 2190"), QStringLiteral("中国银行东莞分行"),
         QStringLiteral("活存"), QStringLiteral("美元、港币收汇")},
        {kDepositAccount, QStringLiteral("银存"), QStringLiteral("4435 0901 0400 0712"),
         QStringLiteral("中国农业银行东莞长安支行"), QStringLiteral("定存"), QStringLiteral("一年期定期存款")},
    };
    // Every account is written under the same department.
    for (const Account &a : accounts)
        w.insert(QStringLiteral("STYHB"), {{QStringLiteral("帐户名"), a.name}, {QStringLiteral("帐户类型"), a.type},
                                           {QStringLiteral("部门"), QStringLiteral("财务部")},
                                           {QStringLiteral("银行帐号"), a.number}, {QStringLiteral("开户银行"), a.bank},
                                           {QStringLiteral("存款类别"), a.kind}, {QStringLiteral("备注"), a.note}});
}

void WriteDepartmentsAndWarehouses(DemoWriter &w)
{
    const QList<QPair<QString, QString>> departments = {
        {QStringLiteral("总经理室"), QStringLiteral("赵恒达")}, {QStringLiteral("财务部"), QStringLiteral("王丽")},
        {QStringLiteral("业务部"), QStringLiteral("周明")},     {QStringLiteral("采购部"), QStringLiteral("郑敏")},
        {QStringLiteral("生产部"), QStringLiteral("孙卫东")},   {QStringLiteral("冲压车间"), QStringLiteral("马建军")},
        {QStringLiteral("装配车间"), QStringLiteral("胡小兵")}, {QStringLiteral("品质部"), QStringLiteral("杨帆")},
        {QStringLiteral("仓储部"), QStringLiteral("李强")}};
    for (const auto &[name, head] : departments)
        w.insert(QStringLiteral("BMB"), {{QStringLiteral("部门名称"), name}, {QStringLiteral("负责人"), head},
                                         {QStringLiteral("电话"), QStringLiteral("0769-85321678")}});
    // These warehouse names are the ones Keeper in the production code checks when picking the
    // storekeeper for a bill.
    const QList<QPair<QString, QString>> warehouses = {
        {QStringLiteral("原材料仓"), QStringLiteral("张伟")}, {QStringLiteral("半成品仓"), QStringLiteral("刘洋")},
        {QStringLiteral("成品仓"), QStringLiteral("陈静")},   {QStringLiteral("外协仓"), QStringLiteral("黄磊")}};
    for (const auto &[name, keeper] : warehouses)
        w.insert(QStringLiteral("CKMCB"), {{QStringLiteral("仓库名称"), name}, {QStringLiteral("仓管"), keeper},
                                           {QStringLiteral("地址"), QStringLiteral("厂区")}});
}

// Both partner lists are taken with argument 0, so main suppliers and customer item numbers refer
// to the partners of that list.
void WriteMaterials(DemoWriter &w)
{
    const QList<DemoPartner> suppliers = DemoSuppliers(0);
    // Returns the name of the first supplier with the given role, or an empty string when none
    // matches.
    auto supplierFor = [&](const QString &role) {
        for (const DemoPartner &p : suppliers)
            if (p.role == role)
                return p.name;
        return QString();
    };
    for (const DemoMaterial &m : DemoMaterials()) {
        // Finished goods are costed at 55% of the catalog price and keep that price as the
        // reference sale price. A price of 20000 gives a cost of 11000, with integer division.
        // Every other material is costed at its catalog price.
        const bool product = m.type == QStringLiteral("成品");
        // The category is the code up to its first dash, so CP-001 files under CP. The reference
        // purchase price and main supplier are filled only for materials with a supplier role, and
        // the safety stock QtyValue(500000) only for finished goods.
        w.insert(QStringLiteral("SPMCB"),
                 {{QStringLiteral("物料编号"), m.code},
                  {QStringLiteral("品名规格"), m.name},
                  {QStringLiteral("类型"), m.type},
                  {QStringLiteral("类别"), m.code.section(QLatin1Char('-'), 0, 0)},
                  {QStringLiteral("计量单位"), m.unit},
                  {QStringLiteral("成本价"), PriceValue(product ? m.price * 55 / 100 : m.price)},
                  {QStringLiteral("参考进价"), m.supplierRole.isEmpty() ? QVariant() : PriceValue(m.price)},
                  {QStringLiteral("参考售价"), product ? PriceValue(m.price) : QVariant()},
                  {QStringLiteral("主供应商"), m.supplierRole.isEmpty() ? QString() : supplierFor(m.supplierRole)},
                  {QStringLiteral("完成周期"), m.leadDays},
                  {QStringLiteral("安全库存"), product ? QtyValue(500000) : QVariant()},
                  {QStringLiteral("默认仓库"), m.warehouse}});
    }
    // Item numbers that two customers use for our products (printed on their delivery notes).
    const QList<DemoPartner> customers = DemoCustomers(0);
    // Needs at least eleven customers in the list, since entries 0 and 10 are read by index.
    const QList<QPair<QString, QString>> codes = {{QStringLiteral("CP-001"), QStringLiteral("HQ-H4-304")},
                                                  {QStringLiteral("CP-002"), QStringLiteral("HQ-S350")}};
    for (const auto &[code, theirs] : codes)
        w.insert(QStringLiteral("SPKHBHB"), {{QStringLiteral("厂商"), customers[0].name}, {QStringLiteral("物料编号"), code},
                                             {QStringLiteral("厂商货号"), theirs},
                                             {QStringLiteral("厂商货名"), DemoMaterialByCode(code).name}});
    w.insert(QStringLiteral("SPKHBHB"), {{QStringLiteral("厂商"), customers[10].name},
                                         {QStringLiteral("物料编号"), QStringLiteral("CP-003")},
                                         {QStringLiteral("厂商货号"), QStringLiteral("OB-128-SN")},
                                         {QStringLiteral("厂商货名"), QStringLiteral("Zinc handle 128mm satin nickel")}});
}

// Each BOM header is stamped ten days before the books start, at hour 9, and written as audited by
// the admin operator. Its lines follow with a loss rate of 0.
void WriteBoms(DemoWriter &w, const QDate &booksStart)
{
    for (const DemoBom &b : DemoBoms()) {
        w.insert(QStringLiteral("BOMDB"), {{QStringLiteral("编号"), b.number},
                                           {QStringLiteral("产品编号"), b.product},
                                           {QStringLiteral("BOM用途"), b.purpose},
                                           {QStringLiteral("版本号"), b.version},
                                           {QStringLiteral("默认使用"), b.isDefault ? 1 : 0},
                                           {QStringLiteral("建档时间"), DateTimeText(booksStart.addDays(-10), 9)},
                                           {QStringLiteral("制单"), kAdminUser},
                                           {QStringLiteral("审核"), QStringLiteral("1")},
                                           {QStringLiteral("审核人"), kAdminUser}});
        for (const DemoBomLine &l : b.lines)
            w.insert(QStringLiteral("BOMDB_ITEM"), {{QStringLiteral("编号"), b.number},
                                                    {QStringLiteral("子件编号"), l.component},
                                                    {QStringLiteral("用量"), l.usage},
                                                    {QStringLiteral("基数"), l.base},
                                                    {QStringLiteral("损耗率"), 0.0}});
    }
}

} // namespace

// Starts from 600 characters of QChar(64). For each pair whose function number is within 1..600,
// it sets character function-1 to 64 | (bits & 63). Numbers outside that range are dropped, and a
// repeated number keeps the last bits. For example, function 12 with kBillClerk (15) sets
// character 11 to QChar(79).
QString PermissionString(const QList<QPair<int, int>> &rights)
{
    QString s(600, QChar(64));
    for (const auto &[function, bits] : rights)
        if (function >= 1 && function <= s.size())
            s[function - 1] = QChar(64 | (bits & 63));
    return s;
}

void WriteDemoMasterData(DemoWriter &writer, const QDate &booksStart)
{
    WriteConfig(writer, booksStart);
    WriteOperators(writer);
    WriteCurrenciesAndAccounts(writer);
    WriteDepartmentsAndWarehouses(writer);
    WriteMaterials(writer);
    WriteBoms(writer, booksStart);
    WriteStandardNumberingRules(writer);
}
