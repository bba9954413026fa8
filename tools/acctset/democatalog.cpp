/*
 * Holds the fixed data of the demo company: materials, bills of materials, outsourced processing
 * stages, currencies, monthly demand and the customer and supplier lists. Each list is a
 * function-local static built on first call and returned by reference, so callers share one copy.
 * Small builders in the anonymous namespace fill in the defaults of each material type. Partners
 * of copy 0 are written out by hand; later copies are generated from name fragments by their
 * index.
 */
#include "democatalog.h"

#include <QStringList>
#include <stdexcept>

namespace {

// Warehouse names: raw materials and tools go to kRaw, semi-finished and virtual items to kSemi,
// products to kFinished.
const QString kRaw = QStringLiteral("原材料仓");
const QString kSemi = QStringLiteral("半成品仓");
const QString kFinished = QStringLiteral("成品仓");

// A bought material whose price, supplier role, lead days and purchase lot are all given by the
// caller.
DemoMaterial Raw(const char *code, const char *name, const char *unit, Price4 price, const char *role, int lead, Milli lot)
{
    return {QString::fromUtf8(code), QString::fromUtf8(name), QStringLiteral("原材料"), QString::fromUtf8(unit),
            kRaw, price, QString::fromUtf8(role), lead, lot};
}

// Tools share the raw warehouse and get fixed values: supplier role "parts", 15 lead days and a
// lot of 1000.
DemoMaterial Tool(const char *code, const char *name, const char *unit, Price4 price)
{
    return {QString::fromUtf8(code), QString::fromUtf8(name), QStringLiteral("工具"), QString::fromUtf8(unit),
            kRaw, price, QStringLiteral("parts"), 15, 1000};
}

// Semi-finished items default to no supplier role and lot 0, with 3 lead days; BCP-007 is the one
// given a role and a lot below.
DemoMaterial Semi(const char *code, const char *name, const char *unit, Price4 cost, const char *role = "", Milli lot = 0)
{
    return {QString::fromUtf8(code), QString::fromUtf8(name), QStringLiteral("半成品"), QString::fromUtf8(unit),
            kSemi, cost, QString::fromUtf8(role), 3, lot};
}

// The price field of a product holds its sale price; products get no supplier role, lot 0 and 5
// lead days.
DemoMaterial Product(const char *code, const char *name, const char *unit, Price4 salePrice)
{
    return {QString::fromUtf8(code), QString::fromUtf8(name), QStringLiteral("成品"), QString::fromUtf8(unit),
            kFinished, salePrice, QString(), 5, 0};
}

// base defaults to 1; the matching process steps list each input as usage / base in thousandths,
// e.g. Line("YL-008", 1, 2) for CP-001 becomes 500 in its assembly step.
DemoBomLine Line(const char *component, double usage, double base = 1)
{
    return {QString::fromUtf8(component), usage, base};
}

// Builds a step from (code, thousandths) pairs in the order given; the structured binding works
// because each element is a std::pair.
DemoProcessStep Step(const char *product, std::initializer_list<std::pair<const char *, Milli>> inputs, Price4 fee)
{
    DemoProcessStep s{QString::fromUtf8(product), {}, fee};
    for (const auto &[code, usage] : inputs)
        s.inputs.append({QString::fromUtf8(code), usage});
    return s;
}

// Fragments of generated partner names; a name is city + brand + trade + company form.
const QStringList kCities = {
    QStringLiteral("东莞市"), QStringLiteral("深圳市"), QStringLiteral("广州市"), QStringLiteral("佛山市"),
    QStringLiteral("中山市"), QStringLiteral("惠州市"), QStringLiteral("江门市"), QStringLiteral("珠海市"),
    QStringLiteral("厦门市"), QStringLiteral("泉州市"), QStringLiteral("温州市"), QStringLiteral("宁波市"),
    QStringLiteral("杭州市"), QStringLiteral("苏州市"), QStringLiteral("无锡市"), QStringLiteral("常州市"),
    QStringLiteral("上海市"), QStringLiteral("天津市"), QStringLiteral("青岛市"), QStringLiteral("长沙市")};
const QStringList kBrands = {
    QStringLiteral("宏达"), QStringLiteral("永盛"), QStringLiteral("金源"), QStringLiteral("恒信"), QStringLiteral("鑫隆"),
    QStringLiteral("华盛"), QStringLiteral("嘉禾"), QStringLiteral("联发"), QStringLiteral("顺昌"), QStringLiteral("瑞丰"),
    QStringLiteral("德胜"), QStringLiteral("汇通"), QStringLiteral("新锐"), QStringLiteral("广源"), QStringLiteral("富强"),
    QStringLiteral("天成"), QStringLiteral("盛世"), QStringLiteral("长城"), QStringLiteral("东方"), QStringLiteral("鼎新"),
    QStringLiteral("伟业"), QStringLiteral("精艺"), QStringLiteral("佳美"), QStringLiteral("和顺"), QStringLiteral("荣达"),
    QStringLiteral("兴旺"), QStringLiteral("明辉"), QStringLiteral("利源"), QStringLiteral("创美"), QStringLiteral("安泰"),
    QStringLiteral("冠华"), QStringLiteral("浩宇"), QStringLiteral("凯瑞"), QStringLiteral("宝丰"), QStringLiteral("亿达"),
    QStringLiteral("诚信"), QStringLiteral("金鹏"), QStringLiteral("正兴"), QStringLiteral("华阳"), QStringLiteral("通达")};
const QStringList kCustomerTrades = {
    QStringLiteral("家具"), QStringLiteral("橱柜"), QStringLiteral("五金"), QStringLiteral("门窗"), QStringLiteral("机柜"),
    QStringLiteral("办公家具"), QStringLiteral("家居用品"), QStringLiteral("建材"), QStringLiteral("柜业"), QStringLiteral("装饰材料")};
const QStringList kSupplierTrades = {
    QStringLiteral("钢材"), QStringLiteral("不锈钢"), QStringLiteral("五金配件"), QStringLiteral("塑胶制品"), QStringLiteral("纸品包装"),
    QStringLiteral("金属材料"), QStringLiteral("锌业"), QStringLiteral("紧固件"), QStringLiteral("弹簧"), QStringLiteral("锁具配件")};
const QStringList kSurnames = {
    QStringLiteral("陈"), QStringLiteral("李"), QStringLiteral("张"), QStringLiteral("王"), QStringLiteral("刘"),
    QStringLiteral("黄"), QStringLiteral("林"), QStringLiteral("吴"), QStringLiteral("周"), QStringLiteral("何")};
const QStringList kGivenNames = {
    QStringLiteral("志强"), QStringLiteral("美玲"), QStringLiteral("建华"), QStringLiteral("晓燕"), QStringLiteral("国栋"),
    QStringLiteral("丽华"), QStringLiteral("伟明"), QStringLiteral("秀英"), QStringLiteral("俊杰"), QStringLiteral("海燕")};
const QStringList kSalesmen = {QStringLiteral("周明"), QStringLiteral("吴婷"), QStringLiteral("郑浩")};

// Treats index as a mixed-radix number whose digits pick the city, the brand and the trade. With
// 20 cities, 40 brands and 10 trades, one round covers 8000 names, and a later round adds a branch
// suffix so that names do not repeat within one trades list and form.
QString GeneratedName(int index, const QStringList &trades, const QString &form)
{
    const int c = int(kCities.size()), b = int(kBrands.size()), t = int(trades.size());
    // Example for index 25: city 25 % 20 = 5 (惠州市), brand (25 / 20) % 40 = 1 (永盛), trade (25 /
    // 800) % 10 = 0; then form is appended.
    QString name = kCities[index % c] + kBrands[(index / c) % b] + trades[(index / (c * b)) % t] + form;
    // For index 8000 with 10 trades, round = 1 and the suffix reads 第2分公司, since rounds are
    // numbered from 1.
    const int round = index / (c * b * t);
    if (round > 0)
        name += QStringLiteral("第%1分公司").arg(round + 1);
    return name;
}

// The given name is offset by index / 10, so for index 12 the surname is 12 % 10 = 2 (张) and the
// given name (1 + 12) % 10 = 3 (晓燕).
QString Contact(int index) { return kSurnames[index % 10] + kGivenNames[(index / 10 + index) % 10]; }

QString Phone(int index)
{
    // The number lies in 5000000..8999999 and so always has seven digits; index 1 gives 5000000 +
    // 7919, so the text ends in 85007919.
    return QStringLiteral("0769-8%1").arg(5000000 + (index * 7919) % 4000000, 7, 10, QLatin1Char('0'));
}

DemoPartner Customer(const char *name, const char *code, const char *region, const char *contact, const char *phone,
                     const char *address, const char *currency, int closingDay, int terms, int salesman)
{
    // The fax is the phone with its last character replaced by '9', e.g. 0755-83216688 becomes
    // 0755-83216689; customers get no role, and salesman indexes kSalesmen.
    const QString ph = QString::fromUtf8(phone);
    return {QString::fromUtf8(name), QString::fromUtf8(code), QString::fromUtf8(region), QString::fromUtf8(contact), ph,
            ph.left(ph.size() - 1) + QLatin1Char('9'), QString::fromUtf8(address), QString::fromUtf8(currency),
            closingDay, terms, QString(), kSalesmen[salesman]};
}

DemoPartner Supplier(const char *name, const char *code, const char *region, const char *contact, const char *phone,
                     const char *address, int terms, const char *role)
{
    const QString ph = QString::fromUtf8(phone);
    // Suppliers always use RMB and closing day 25, and their fax ends in '8' instead; they get a
    // role and no salesman.
    return {QString::fromUtf8(name), QString::fromUtf8(code), QString::fromUtf8(region), QString::fromUtf8(contact), ph,
            ph.left(ph.size() - 1) + QLatin1Char('8'), QString::fromUtf8(address), QStringLiteral("RMB"), 25, terms,
            QString::fromUtf8(role), QString()};
}

} // namespace

const QList<DemoMaterial> &DemoMaterials()
{
    // Prices are in the unit of Price4 and lots in thousandths, so Raw YL-004 with lot 10000000 is
    // a lot of ten thousand balls; XN-001 is written in full because it is a virtual item with
    // price, lead days and lot all 0.
    static const QList<DemoMaterial> list = {
        Raw("YL-001", "304不锈钢带 2.0×100mm", "公斤", 185000, "ss", 7, 100000),
        Raw("YL-002", "冷轧钢带 SPCC 1.2×120mm", "公斤", 62000, "cr", 7, 100000),
        Raw("YL-003", "锌合金锭 ZAMAK-3", "公斤", 240000, "zinc", 10, 50000),
        Raw("YL-004", "轴承钢珠 Φ4mm", "粒", 80, "parts", 5, 10000000),
        Raw("YL-005", "半圆头铆钉 M4×8", "个", 300, "parts", 5, 5000000),
        Raw("YL-006", "POM滑轨保持架", "个", 500, "plastic", 7, 2000000),
        Raw("YL-007", "压缩弹簧 0.8×6×15", "个", 600, "parts", 5, 2000000),
        Raw("YL-008", "五金彩盒 120×80×30", "个", 4500, "packaging", 5, 1000000),
        Raw("YL-009", "五层瓦楞纸箱 60×40×30", "个", 38000, "packaging", 5, 100000),
        Raw("YL-011", "不锈钢铰链销轴 Φ5×60", "个", 900, "parts", 5, 2000000),
        Raw("YL-012", "十字盘头螺丝 M4×25", "个", 400, "parts", 5, 5000000),
        Raw("YL-013", "铜钥匙坯 MS705", "个", 3500, "lockparts", 10, 1000000),
        Semi("BCP-001", "铰链叶片 4寸(冲压件)", "片", 12000),
        Semi("BCP-002", "铰链叶片 4寸(镀镍)", "片", 15000),
        Semi("BCP-003", "滑轨外轨 350mm(冲压件)", "支", 30000),
        Semi("BCP-004", "滑轨中轨 350mm(冲压件)", "支", 25000),
        Semi("BCP-005", "滑轨内轨 350mm(冲压件)", "支", 21000),
        Semi("BCP-006", "拉手毛坯 128mm(压铸件)", "支", 21000),
        Semi("BCP-007", "锁芯组件 MS705", "套", 32000, "lockparts", 500000),
        {QStringLiteral("XN-001"), QStringLiteral("滑轨钢珠组件(虚拟件)"), QStringLiteral("虚拟件"), QStringLiteral("套"),
         kSemi, 0, QString(), 0, 0},
        // Tools lent to the processing firms (类型 工具): issued and returned without an order.
        Tool("GJ-001", "铰链叶片冲压模具 4寸", "套", 3800000),
        Tool("GJ-002", "滑轨冲压级进模 350mm", "套", 6500000),
        Tool("GJ-003", "电镀挂具 铰链叶片", "个", 45000),
        Product("CP-001", "304不锈钢门铰链 4寸 拉丝", "只", 68000),
        Product("CP-002", "三节钢珠抽屉滑轨 350mm", "副", 185000),
        Product("CP-003", "锌合金拉手 128mm 拉丝镍", "支", 42000),
        Product("CP-004", "机柜平面锁 MS705", "把", 126000),
    };
    return list;
}

// Linear search over DemoMaterials; an unknown code throws std::out_of_range instead of returning
// a value.
const DemoMaterial &DemoMaterialByCode(const QString &code)
{
    for (const DemoMaterial &m : DemoMaterials())
        if (m.code == code)
            return m;
    throw std::out_of_range("unknown demo material");
}

const QList<DemoBom> &DemoBoms()
{
    // CP-001 has two BOMs: version A is the default and version B, marked false, has no colour box
    // line. Each semi-finished item has one default BOM for the firm that makes it, and CP-002
    // lists XN-001, whose own BOM expands it into balls and cages.
    static const QList<DemoBom> list = {
        {QStringLiteral("BOM-CP001-A"), QStringLiteral("CP-001"), QStringLiteral("生产"), QStringLiteral("A"), true,
         {Line("BCP-002", 2), Line("YL-011", 1), Line("YL-008", 1, 2)}},
        {QStringLiteral("BOM-CP001-B"), QStringLiteral("CP-001"), QStringLiteral("旧版(无彩盒)"), QStringLiteral("B"), false,
         {Line("BCP-002", 2), Line("YL-011", 1)}},
        {QStringLiteral("BOM-BCP002"), QStringLiteral("BCP-002"), QStringLiteral("外发电镀"), QStringLiteral("A"), true,
         {Line("BCP-001", 1)}},
        {QStringLiteral("BOM-BCP001"), QStringLiteral("BCP-001"), QStringLiteral("外发冲压"), QStringLiteral("A"), true,
         {Line("YL-001", 0.045)}},
        {QStringLiteral("BOM-CP002-A"), QStringLiteral("CP-002"), QStringLiteral("生产"), QStringLiteral("A"), true,
         {Line("BCP-003", 1), Line("BCP-004", 1), Line("BCP-005", 1), Line("XN-001", 1), Line("YL-005", 4),
          Line("YL-009", 1, 20)}},
        {QStringLiteral("BOM-XN001"), QStringLiteral("XN-001"), QStringLiteral("虚拟件展开"), QStringLiteral("A"), true,
         {Line("YL-004", 24), Line("YL-006", 2)}},
        {QStringLiteral("BOM-BCP003"), QStringLiteral("BCP-003"), QStringLiteral("外发冲压"), QStringLiteral("A"), true,
         {Line("YL-002", 0.42)}},
        {QStringLiteral("BOM-BCP004"), QStringLiteral("BCP-004"), QStringLiteral("外发冲压"), QStringLiteral("A"), true,
         {Line("YL-002", 0.35)}},
        {QStringLiteral("BOM-BCP005"), QStringLiteral("BCP-005"), QStringLiteral("外发冲压"), QStringLiteral("A"), true,
         {Line("YL-002", 0.28)}},
        {QStringLiteral("BOM-CP003-A"), QStringLiteral("CP-003"), QStringLiteral("生产"), QStringLiteral("A"), true,
         {Line("BCP-006", 1), Line("YL-012", 2), Line("YL-008", 1, 10)}},
        {QStringLiteral("BOM-BCP006"), QStringLiteral("BCP-006"), QStringLiteral("外发压铸"), QStringLiteral("A"), true,
         {Line("YL-003", 0.065)}},
        {QStringLiteral("BOM-CP004-A"), QStringLiteral("CP-004"), QStringLiteral("生产"), QStringLiteral("A"), true,
         {Line("BCP-007", 1), Line("YL-007", 2), Line("YL-013", 2)}},
    };
    return list;
}

const QList<DemoProcess> &DemoProcesses()
{
    // Fields after the name are the order day and the receipt day. The stages chain within a
    // month: stamping receives BCP-001 on day 11 before plating orders on day 12, and plating
    // receives BCP-002 on day 15 before assembly orders on day 16. The CP-002 step lists XN-001's
    // parts directly, as 24000 of YL-004 and 2000 of YL-006.
    static const QList<DemoProcess> list = {
        {QStringLiteral("stamping"), QStringLiteral("冲压"), 5, 11,
         {Step("BCP-001", {{"YL-001", 45}}, 1200), Step("BCP-003", {{"YL-002", 420}}, 3500),
          Step("BCP-004", {{"YL-002", 350}}, 3000), Step("BCP-005", {{"YL-002", 280}}, 2800)}},
        {QStringLiteral("diecast"), QStringLiteral("压铸"), 5, 11, {Step("BCP-006", {{"YL-003", 65}}, 4500)}},
        {QStringLiteral("plating"), QStringLiteral("电镀"), 12, 15, {Step("BCP-002", {{"BCP-001", 1000}}, 1800)}},
        {QStringLiteral("assembly"), QStringLiteral("装配"), 16, 21,
         {Step("CP-001", {{"BCP-002", 2000}, {"YL-011", 1000}, {"YL-008", 500}}, 3000),
          Step("CP-002", {{"BCP-003", 1000}, {"BCP-004", 1000}, {"BCP-005", 1000}, {"YL-004", 24000},
                          {"YL-006", 2000}, {"YL-005", 4000}, {"YL-009", 50}}, 12000),
          Step("CP-003", {{"BCP-006", 1000}, {"YL-012", 2000}, {"YL-008", 100}}, 2500),
          Step("CP-004", {{"BCP-007", 1000}, {"YL-007", 2000}, {"YL-013", 2000}}, 8000)}},
    };
    return list;
}

const QList<DemoCurrency> &DemoCurrencies()
{
    // Rates are in the unit of Price4, with 10000 for the base currency 人民币; each other rate is
    // given on the same scale.
    static const QList<DemoCurrency> list = {
        {QStringLiteral("人民币"), QStringLiteral("RMB"), 10000, true},
        {QStringLiteral("美元"), QStringLiteral("USD"), 71000, false},
        {QStringLiteral("港币"), QStringLiteral("HKD"), 9100, false},
        {QStringLiteral("欧元"), QStringLiteral("EUR"), 77500, false},
    };
    return list;
}

// An unknown symbol falls back to 10000, the rate of the base currency.
Price4 DemoRate(const QString &symbol)
{
    for (const DemoCurrency &c : DemoCurrencies())
        if (c.symbol == symbol)
            return c.rate;
    return 10000;
}

const QList<QPair<QString, Milli>> &DemoMonthlyDemand()
{
    // Quantities in thousandths, e.g. 6000000 means 6000 units of CP-001 per month.
    static const QList<QPair<QString, Milli>> list = {
        {QStringLiteral("CP-001"), 6000000}, {QStringLiteral("CP-002"), 2500000},
        {QStringLiteral("CP-003"), 4000000}, {QStringLiteral("CP-004"), 1500000}};
    return list;
}

QList<DemoPartner> DemoCustomers(int copy)
{
    // Copy 0 returns the twelve fixed customers with codes C001..C012; they include an HKD and a
    // USD customer.
    if (copy == 0)
        return {
            Customer("深圳市华强五金制品有限公司", "C001", "华南", "陈志强", "0755-83216688", "深圳市宝安区石岩街道塘头大道18号", "RMB", 25, 30, 0),
            Customer("广州市白云家具配件有限公司", "C002", "华南", "李美玲", "020-36452217", "广州市白云区太和镇大源北路66号", "RMB", 0, 60, 0),
            Customer("佛山市顺德区美居橱柜有限公司", "C003", "华南", "张建华", "0757-22803356", "佛山市顺德区乐从镇家具大道3号", "RMB", 25, 30, 1),
            Customer("中山市小榄锁业有限公司", "C004", "华南", "王晓燕", "0760-22156809", "中山市小榄镇工业大道南32号", "RMB", 20, 30, 1),
            Customer("东莞市虎门嘉宏家具有限公司", "C005", "华南", "刘国栋", "0769-85112235", "东莞市虎门镇北栅东坊工业区", "RMB", 25, 60, 0),
            Customer("厦门金鹭橱柜五金有限公司", "C006", "华东", "黄丽华", "0592-57203318", "厦门市集美区杏林湾路88号", "RMB", 0, 30, 2),
            Customer("宁波市北仑海天机电有限公司", "C007", "华东", "林伟明", "0574-86812276", "宁波市北仑区长江路1088号", "RMB", 25, 60, 2),
            Customer("苏州工业园区精工家居有限公司", "C008", "华东", "吴秀英", "0512-62583319", "苏州工业园区星湖街328号", "RMB", 20, 30, 2),
            Customer("天津市滨海新区鑫源柜业有限公司", "C009", "华北", "周俊杰", "022-25316607", "天津市滨海新区塘沽福州道12号", "RMB", 0, 60, 1),
            Customer("北京顺义宏达办公家具有限公司", "C010", "华北", "何海燕", "010-69452238", "北京市顺义区林河工业区林河大街9号", "RMB", 25, 30, 1),
            Customer("O'Brien 五金贸易(香港)有限公司", "C011", "香港", "O'Brien", "00852-23916677", "香港九龙观塘道388号创纪之城一期12楼", "HKD", 0, 30, 2),
            Customer("新加坡太平洋家居贸易有限公司", "C012", "海外", "陈伟明", "0065-62258810", "新加坡裕廊西大道21号", "USD", 0, 60, 2),
        };
    QList<DemoPartner> list;
    static const QStringList regions = {QStringLiteral("华南"), QStringLiteral("华东"), QStringLiteral("华北"), QStringLiteral("华中")};
    // Each later copy makes twelve customers with index = copy * 12 + i, so copy 1 uses indices
    // 12..23 and index 0..11 is never generated.
    for (int i = 0; i < 12; ++i) {
        const int index = copy * 12 + i;
        DemoPartner p;
        p.name = GeneratedName(index, kCustomerTrades, QStringLiteral("有限公司"));
        // Codes are padded to five digits, e.g. index 12 gives C00013, a different width from the
        // three-digit codes of copy 0.
        p.code = QStringLiteral("C%1").arg(index + 1, 5, 10, QLatin1Char('0'));
        p.region = regions[index % regions.size()];
        p.contact = Contact(index);
        p.phone = Phone(index);
        p.fax = Phone(index + 1);
        // The first three characters of the generated name are the city, since every entry of
        // kCities has three characters.
        p.address = p.name.left(3) + QStringLiteral("工业区%1号").arg(index % 300 + 1);
        // Only indices where index % 11 == 10, such as 21, bill in HKD; all others use RMB.
        p.currency = index % 11 == 10 ? QStringLiteral("HKD") : QStringLiteral("RMB");
        // Closing day cycles through 0, 20 and 25 by index % 3; terms alternate 30 for even and 60
        // for odd indices, and salesmen rotate by index % 3.
        p.closingDay = QList<int>{0, 20, 25}[index % 3];
        p.terms = index % 2 ? 60 : 30;
        p.salesman = kSalesmen[index % kSalesmen.size()];
        list << p;
    }
    return list;
}

QList<DemoPartner> DemoSuppliers(int copy)
{
    if (copy == 0)
        return {
            Supplier("佛山市南海区鸿运不锈钢有限公司", "S001", "华南", "梁振华", "0757-86702218", "佛山市南海区大沥镇钢铁市场B区8号", 30, "ss"),
            Supplier("东莞市常平恒通钢材有限公司", "S002", "华南", "郭文斌", "0769-83395516", "东莞市常平镇钢材物流园15号", 60, "cr"),
            Supplier("宁波市镇海金达锌业有限公司", "S003", "华东", "徐立新", "0574-86623307", "宁波市镇海区蛟川街道金达路5号", 30, "zinc"),
            Supplier("东莞市塘厦明辉五金配件厂", "S004", "华南", "罗明辉", "0769-87921145", "东莞市塘厦镇林村工业区", 30, "parts"),
            Supplier("东莞市大朗佳美塑胶制品有限公司", "S005", "华南", "叶佳美", "0769-83016629", "东莞市大朗镇松木山村", 30, "plastic"),
            Supplier("东莞市长安华丰纸品包装有限公司", "S006", "华南", "邓华丰", "0769-85338801", "东莞市长安镇上沙工业区", 30, "packaging"),
            Supplier("温州市瓯海精锁配件有限公司", "S007", "华东", "潘志远", "0577-86551203", "温州市瓯海区娄桥工业园", 60, "lockparts"),
            Supplier("东莞市长安精冲五金厂", "S008", "华南", "钟永强", "0769-85401172", "东莞市长安镇乌沙工业区", 30, "stamping"),
            Supplier("东莞市长安宏利电镀厂", "S009", "华南", "谢宏利", "0769-85632290", "东莞市长安镇新安电镀城", 30, "plating"),
            Supplier("东莞市厚街锦泰压铸厂", "S010", "华南", "曾锦泰", "0769-85821163", "东莞市厚街镇赤岭工业区", 30, "diecast"),
            Supplier("东莞市清溪鑫达五金加工厂", "S011", "华南", "卢鑫达", "0769-87306651", "东莞市清溪镇大埔工业区", 30, "assembly"),
        };
    // One supplier per role, in the same order as the copy-0 list; positions 7 to 10 are the
    // processing firms, and processorForms is indexed by i - 7 in that order (冲压厂 for stamping
    // through 五金加工厂 for assembly).
    static const QStringList roles = {QStringLiteral("ss"),        QStringLiteral("cr"),        QStringLiteral("zinc"),
                                      QStringLiteral("parts"),     QStringLiteral("plastic"),   QStringLiteral("packaging"),
                                      QStringLiteral("lockparts"), QStringLiteral("stamping"),  QStringLiteral("plating"),
                                      QStringLiteral("diecast"),   QStringLiteral("assembly")};
    static const QStringList processorForms = {QStringLiteral("冲压厂"), QStringLiteral("电镀厂"), QStringLiteral("压铸厂"),
                                               QStringLiteral("五金加工厂")};
    QList<DemoPartner> list;
    for (int i = 0; i < roles.size(); ++i) {
        // Each copy uses 11 indices, so copy 1 covers 11..21.
        const int index = copy * int(roles.size()) + i;
        DemoPartner p;
        const bool processor = i >= 7;
        // Processing firms pass a trades list holding one empty string, which gives t = 1 in
        // GeneratedName, so their name is city + brand + firm form.
        p.name = processor ? GeneratedName(index, {QString()}, processorForms[i - 7])
                           : GeneratedName(index, kSupplierTrades, QStringLiteral("有限公司"));
        p.code = QStringLiteral("S%1").arg(index + 1, 5, 10, QLatin1Char('0'));
        // Region is 华东 when index is a multiple of 3 and 华南 otherwise; contacts and phones use
        // offset indices (index + 3, index + 500) to differ from the customers' series.
        p.region = index % 3 ? QStringLiteral("华南") : QStringLiteral("华东");
        p.contact = Contact(index + 3);
        p.phone = Phone(index + 500);
        p.fax = Phone(index + 501);
        p.address = p.name.left(3) + QStringLiteral("工业园%1号").arg(index % 200 + 1);
        p.currency = QStringLiteral("RMB");
        p.closingDay = 25;
        p.terms = index % 2 ? 60 : 30;
        p.role = roles[i];
        list << p;
    }
    return list;
}
