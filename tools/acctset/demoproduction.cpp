// Purchasing of materials and outsourced processing of the demo company.
#include "democompany.h"

#include "demomasterdata.h"
#include "demowriter.h"

namespace {

// Materials in this unit are counted in tenths by Countable; every other unit is counted in whole
// pieces.
const QString kUnitsKg = QStringLiteral("公斤");
const QString kToolType = QStringLiteral("工具");
// One hundred whole units in Milli, where 1000 is one piece; planned and delivered quantities are
// rounded to this step.
constexpr Milli kHundredUnits = 100000;

// Any warehouse other than the first two, including 外协仓, falls through to the third keeper.
QString Keeper(const QString &warehouse)
{
    if (warehouse == QStringLiteral("原材料仓"))
        return QStringLiteral("张伟");
    if (warehouse == QStringLiteral("半成品仓"))
        return QStringLiteral("刘洋");
    return QStringLiteral("陈静");
}

// Rounds a quantity up to what can be counted out: tenths of a kilogram or whole pieces.
Milli Countable(const DemoMaterial &m, Milli q) { return RoundUp(q, m.unit == kUnitsKg ? 100 : 1000); }

// Quantity of an input for qty units of product; raw materials carry a 2% allowance for scrap.
Milli InputQuantity(const QString &code, Milli qty, Milli usage)
{
    const DemoMaterial &m = DemoMaterialByCode(code);
    // usage is given per thousand units of product, so qty × usage goes through RoundDiv by 1000.
    // For 100000 at usage 250 that gives 25000; a raw material then becomes 25500, and Countable
    // rounds kilograms up to the next 100.
    Milli q = RoundDiv(qty * usage, 1000);
    if (m.type == QStringLiteral("原材料"))
        q = RoundDiv(q * 102, 100);
    return Countable(m, q);
}

// Returns the number of the first default BOM for the product, or an empty string when it has
// none.
QString DefaultBom(const QString &product)
{
    for (const DemoBom &b : DemoBoms())
        if (b.product == product && b.isDefault)
            return b.number;
    return {};
}

} // namespace

// Purchasing comes before the outsourcing orders so that the material they issue is already in
// stock. It also runs before lendTools, whose tools are bought only in the start month. The order
// still waiting for material is added only in the month under way.
void DemoCompany::produce(const QDate &month)
{
    QMap<QString, QMap<QString, Milli>> plan;
    QMap<QString, Milli> needs = planProcesses(&plan);
    // The tools lent to the processors are bought once, with the first month's materials.
    if (month == m_start)
        for (const DemoMaterial &m : DemoMaterials())
            if (m.type == kToolType)
                needs[m.code] += 2000;
    purchase(month, needs);
    // Processes with nothing planned for this month get no order.
    for (const DemoProcess &process : DemoProcesses())
        if (!plan.value(process.role).isEmpty())
            outsource(month, process, plan.value(process.role));
    lendTools(month);
    if (isCurrentMonth(month))
        orderNotYetIssued(month);
}

// Tools go out to the firms without an order: last month the stamping die and the plating rack
// (the rack came back), this month the progressive die and the rack again.
void DemoCompany::lendTools(const QDate &month)
{
    // The first day of today's month, compared with month to pick last month's or this month's
    // loans.
    const QDate current(m_today.year(), m_today.month(), 1);
    struct Loan {
        const char *tool;
        const char *role;
        bool back;
    };
    QList<Loan> loans;
    // Loans happen only in the last two months; in any other month the list stays empty and
    // nothing is written.
    if (month == current.addMonths(-1))
        loans = {{"GJ-001", "stamping", false}, {"GJ-003", "plating", true}};
    else if (month == current)
        loans = {{"GJ-002", "stamping", false}, {"GJ-003", "plating", false}};
    for (const Loan &loan : loans) {
        const DemoMaterial &m = DemoMaterialByCode(QString::fromUtf8(loan.tool));
        const DemoPartner &firm = supplierByRole(QString::fromUtf8(loan.role)).partner;
        const Milli qty = 1000;
        // A tool that is not in stock is skipped, so no issue bill is written and stock is not
        // taken below what is on hand.
        if (m_stock.value(m.code) < qty)
            continue;
        const QDate out = day(month, 3);
        const QString issue = m_numbers.next(QStringLiteral("WL"), out);
        DemoRow h = {{QStringLiteral("领料单号"), issue},
                     {QStringLiteral("领料时间"), DateTimeText(out)},
                     {QStringLiteral("出料仓"), m.warehouse},
                     {QStringLiteral("厂商"), firm.name},
                     {QStringLiteral("发料人"), Keeper(m.warehouse)},
                     {QStringLiteral("领料人"), firm.contact},
                     {QStringLiteral("附注"), QStringLiteral("借出模具/治具")}};
        // The audited flag follows the bill's date, so last month's loans can come out audited
        // while this month's do not.
        h += framework(out, kStoreUser, isAudited(out));
        m_w.insert(QStringLiteral("WWLLB"), h);
        m_w.insert(QStringLiteral("WWLLB_ITEM"), {{QStringLiteral("领料单号"), issue},
                                                  {QStringLiteral("物料编号"), m.code},
                                                  {QStringLiteral("品名规格"), m.name},
                                                  {QStringLiteral("单位"), m.unit},
                                                  {QStringLiteral("数量"), QtyValue(qty)},
                                                  {QStringLiteral("成本价"), PriceValue(m.price)},
                                                  {QStringLiteral("金额"), MoneyValue(LineAmount(qty, m.price))}});
        move(m.code, -qty);
        // Only loans marked back get the return bill on day 20, which puts the tool back into
        // stock.
        if (!loan.back)
            continue;
        const QDate in = day(month, 20);
        const QString ret = m_numbers.next(QStringLiteral("WT"), in);
        DemoRow r = {{QStringLiteral("退料单号"), ret},
                     {QStringLiteral("退料时间"), DateTimeText(in)},
                     {QStringLiteral("进料仓"), m.warehouse},
                     {QStringLiteral("厂商"), firm.name},
                     {QStringLiteral("收料人"), Keeper(m.warehouse)},
                     {QStringLiteral("退料人"), firm.contact},
                     {QStringLiteral("附注"), QStringLiteral("模具/治具归还")}};
        r += framework(in, kStoreUser, isAudited(in));
        m_w.insert(QStringLiteral("WWTLB"), r);
        m_w.insert(QStringLiteral("WWTLB_ITEM"), {{QStringLiteral("退料单号"), ret},
                                                  {QStringLiteral("物料编号"), m.code},
                                                  {QStringLiteral("品名规格"), m.name},
                                                  {QStringLiteral("单位"), m.unit},
                                                  {QStringLiteral("数量"), QtyValue(qty)},
                                                  {QStringLiteral("成本价"), PriceValue(m.price)}});
        move(m.code, qty);
    }
}

// An order placed today whose material has not gone out yet.
void DemoCompany::orderNotYetIssued(const QDate &month)
{
    // Writes a plating order for 5000000 of BCP-002 made from the same quantity of BCP-001, with
    // issued and delivered counts at 0. No issue bill or stock move follows, and framework gets
    // audited false whatever the date.
    const DemoPartner &firm = supplierByRole(QStringLiteral("plating")).partner;
    const QString order = m_numbers.next(QStringLiteral("WD"), m_today);
    DemoRow header = {{QStringLiteral("订单号"), order},
                      {QStringLiteral("下单时间"), DateTimeText(m_today)},
                      {QStringLiteral("加工厂商"), firm.name},
                      {QStringLiteral("供应商代码"), firm.code},
                      {QStringLiteral("供应商联系人"), firm.contact},
                      {QStringLiteral("供应商电话"), firm.phone},
                      {QStringLiteral("供应商地址"), firm.address},
                      {QStringLiteral("供应商传真"), firm.fax},
                      {QStringLiteral("业务员"), QStringLiteral("郑敏")},
                      {QStringLiteral("币别"), QStringLiteral("RMB")},
                      {QStringLiteral("交货地点"), QStringLiteral("本厂仓库")},
                      {QStringLiteral("附注"), QStringLiteral("电镀外发加工(待发料)")}};
    header += framework(m_today, kStoreUser, false);
    m_w.insert(QStringLiteral("WWDDB"), header);
    const DemoMaterial &product = DemoMaterialByCode(QStringLiteral("BCP-002"));
    const DemoMaterial &input = DemoMaterialByCode(QStringLiteral("BCP-001"));
    const Milli qty = 5000000;
    m_w.insert(QStringLiteral("WWDDB_ITEM"), {{QStringLiteral("订单号"), order},
                                              {QStringLiteral("物料编号"), product.code},
                                              {QStringLiteral("品名规格"), product.name},
                                              {QStringLiteral("单位"), product.unit},
                                              {QStringLiteral("数量"), QtyValue(qty)},
                                              {QStringLiteral("单价"), PriceValue(1800)},
                                              {QStringLiteral("交货时间"), DateText(m_today.addDays(5))},
                                              {QStringLiteral("BOM"), DefaultBom(product.code)},
                                              {QStringLiteral("已交数"), QtyValue(0)}});
    m_w.insert(QStringLiteral("WWDDB_YLB"), {{QStringLiteral("订单号"), order},
                                             {QStringLiteral("物料编号"), input.code},
                                             {QStringLiteral("品名规格"), input.name},
                                             {QStringLiteral("单位"), input.unit},
                                             {QStringLiteral("数量"), QtyValue(qty)},
                                             {QStringLiteral("已发数"), QtyValue(0)}});
    Q_UNUSED(month);
}

// The month's demand of finished goods, what each processing stage has to make for it (after the
// stock on hand) and how much of every bought material that takes.
QMap<QString, Milli> DemoCompany::planProcesses(QMap<QString, QMap<QString, Milli>> *plan)
{
    QMap<QString, Milli> need;
    for (const auto &[product, base] : DemoMonthlyDemand())
        need[product] = RoundUp(base * (85 + m_rng.bounded(31)) / 100, kHundredUnits);
    const QList<DemoProcess> &processes = DemoProcesses();
    // Processes are walked from last to first, so the inputs of a later stage are already added to
    // need before the stage that makes them is planned. This only works if DemoProcesses lists the
    // stages in the order goods flow through them.
    for (auto it = processes.crbegin(); it != processes.crend(); ++it)
        for (const DemoProcessStep &step : it->steps) {
            // Only what stock cannot cover is ordered; the shortfall is rounded up to hundreds,
            // and the inputs for that rounded quantity are added to need.
            const Milli shortfall = need.value(step.product) - m_stock.value(step.product);
            if (shortfall <= 0)
                continue;
            const Milli qty = RoundUp(shortfall, kHundredUnits);
            (*plan)[it->role][step.product] = qty;
            for (const auto &[input, usage] : step.inputs)
                need[input] += InputQuantity(input, qty, usage);
        }
    // Only materials with a supplier role are handed on as purchase needs; made items stay in need
    // just for planning.
    QMap<QString, Milli> bought;
    for (auto it = need.cbegin(); it != need.cend(); ++it)
        if (!DemoMaterialByCode(it.key()).supplierRole.isEmpty())
            bought[it.key()] = it.value();
    return bought;
}

void DemoCompany::purchase(const QDate &month, const QMap<QString, Milli> &rawNeeds)
{
    // One receiving bill per supplier and warehouse.
    QMap<QString, QList<QPair<QString, Milli>>> orders;
    for (auto it = rawNeeds.cbegin(); it != rawNeeds.cend(); ++it) {
        const DemoMaterial &m = DemoMaterialByCode(it.key());
        const Milli shortfall = it.value() - m_stock.value(m.code);
        // Buys the shortfall after stock plus 3%, rounded up to the material's lot: a shortfall of
        // 42000 with a lot of 10000 gives 43260 and then 50000. Lines are grouped by supplier role
        // and warehouse.
        if (shortfall > 0)
            orders[m.supplierRole + QLatin1Char('|') + m.warehouse].append({m.code, RoundUp(shortfall * 103 / 100, m.lot)});
    }
    int index = 0;
    // index sets the receiving day to 2, 3 or 4 in turn across the groups, taken in key order.
    for (auto it = orders.cbegin(); it != orders.cend(); ++it, ++index) {
        DemoPartnerBook &supplier = supplierByRole(it.key().section(QLatin1Char('|'), 0, 0));
        const QString warehouse = it.key().section(QLatin1Char('|'), 1);
        const QDate date = day(month, 2 + index % 3);
        // The order number on each line is this receipt number with its first two characters
        // replaced by CG.
        const QString number = m_numbers.next(QStringLiteral("RK"), date);
        Cents total = 0;
        for (const auto &[code, qty] : it.value()) {
            const DemoMaterial &m = DemoMaterialByCode(code);
            const Cents amount = LineAmount(qty, m.price);
            total += amount;
            m_w.insert(QStringLiteral("CGKDB_ITEM"), {{QStringLiteral("入库单号"), number},
                                                      {QStringLiteral("订单号"), QStringLiteral("CG") + number.mid(2)},
                                                      {QStringLiteral("物料编号"), code},
                                                      {QStringLiteral("品名规格"), m.name},
                                                      {QStringLiteral("单位"), m.unit},
                                                      {QStringLiteral("数量"), QtyValue(qty)},
                                                      {QStringLiteral("单价"), PriceValue(m.price)},
                                                      {QStringLiteral("金额"), MoneyValue(amount)}});
            move(code, qty);
        }
        DemoRow header = {{QStringLiteral("入库单号"), number},
                          {QStringLiteral("入库时间"), DateTimeText(date)},
                          {QStringLiteral("供应商"), supplier.partner.name},
                          {QStringLiteral("供应商代码"), supplier.partner.code},
                          {QStringLiteral("采购员"), QStringLiteral("郑敏")},
                          {QStringLiteral("进货仓"), warehouse},
                          {QStringLiteral("币别"), QStringLiteral("RMB")},
                          {QStringLiteral("汇率"), PriceValue(10000)},
                          {QStringLiteral("原币金额"), MoneyValue(total)},
                          {QStringLiteral("本币金额"), MoneyValue(total)},
                          {QStringLiteral("已付款"), MoneyValue(0)},
                          {QStringLiteral("立帐方式"), QStringLiteral("单张立帐")},
                          {QStringLiteral("附注"), QString()}};
        header += framework(date, kStoreUser, isAudited(date));
        m_w.insert(QStringLiteral("CGKDB"), header);
        // The receipt opens a payable for its full total with nothing settled, in RMB at rate
        // 10000.
        supplier.documents.append({number, date, QStringLiteral("采入"), total, 0, QStringLiteral("RMB"), 10000});
        // In about 12% of receipts, part of the first line goes back two days later.
        if (m_rng.bounded(100) < 12) {
            const auto &[code, qty] = it.value().first();
            purchaseReturn(supplier, number, code, qty, DemoMaterialByCode(code).price, date.addDays(2));
        }
    }
}

void DemoCompany::purchaseReturn(DemoPartnerBook &supplier, const QString &receipt, const QString &code,
                                 Milli received, Price4 price, const QDate &date)
{
    const DemoMaterial &m = DemoMaterialByCode(code);
    // Returns a hundredth of what was received, rounded up to a countable amount; 50000 of a
    // kilogram material gives 500.
    const Milli qty = Countable(m, received / 100);
    // No bill is written for a return dated after today, for a quantity of zero, or when stock
    // cannot cover it.
    if (date > m_today || qty <= 0 || m_stock.value(code) < qty)
        return;
    const QString number = m_numbers.next(QStringLiteral("CT"), date);
    const Cents amount = LineAmount(qty, price);
    m_w.insert(QStringLiteral("CGTHB_ITEM"), {{QStringLiteral("退货单号"), number},
                                              {QStringLiteral("入库单号"), receipt},
                                              {QStringLiteral("物料编号"), code},
                                              {QStringLiteral("品名规格"), m.name},
                                              {QStringLiteral("单位"), m.unit},
                                              {QStringLiteral("数量"), QtyValue(qty)},
                                              {QStringLiteral("单价"), PriceValue(price)},
                                              {QStringLiteral("金额"), MoneyValue(amount)},
                                              {QStringLiteral("备注"), QStringLiteral("来料表面划伤")}});
    DemoRow header = {{QStringLiteral("退货单号"), number},
                      {QStringLiteral("退货时间"), DateTimeText(date)},
                      {QStringLiteral("供应商"), supplier.partner.name},
                      {QStringLiteral("供应商代码"), supplier.partner.code},
                      {QStringLiteral("采购员"), QStringLiteral("郑敏")},
                      {QStringLiteral("出货仓"), m.warehouse},
                      {QStringLiteral("币别"), QStringLiteral("RMB")},
                      {QStringLiteral("汇率"), PriceValue(10000)},
                      {QStringLiteral("原币金额"), MoneyValue(amount)},
                      {QStringLiteral("本币金额"), MoneyValue(amount)},
                      {QStringLiteral("已退款"), MoneyValue(0)},
                      {QStringLiteral("立帐方式"), QStringLiteral("单张立帐")},
                      {QStringLiteral("附注"), QStringLiteral("来料不良退回")}};
    header += framework(date, kStoreUser, isAudited(date));
    m_w.insert(QStringLiteral("CGTHB"), header);
    move(code, -qty);
    // The return is kept as its own positive 退货 document rather than being subtracted from the
    // receipt.
    supplier.documents.append({number, date, QStringLiteral("退货"), amount, 0, QStringLiteral("RMB"), 10000});
}

void DemoCompany::outsource(const QDate &month, const DemoProcess &process, const QMap<QString, Milli> &quantities)
{
    const DemoPartner &firm = supplierByRole(process.role).partner;
    // Material goes out the day after the order; goods come back on the process's receipt day.
    const QDate orderDate = day(month, process.orderDay);
    const QDate issueDate = day(month, process.orderDay + 1);
    const QDate receiptDate = day(month, process.receiptDay);
    const QString order = m_numbers.next(QStringLiteral("WD"), orderDate);
    const DemoRow firmColumns = {{QStringLiteral("供应商代码"), firm.code},
                                 {QStringLiteral("供应商联系人"), firm.contact},
                                 {QStringLiteral("供应商电话"), firm.phone},
                                 {QStringLiteral("供应商地址"), firm.address},
                                 {QStringLiteral("供应商传真"), firm.fax}};

    DemoRow header = {{QStringLiteral("订单号"), order},
                      {QStringLiteral("下单时间"), DateTimeText(orderDate)},
                      {QStringLiteral("加工厂商"), firm.name},
                      {QStringLiteral("业务员"), QStringLiteral("郑敏")},
                      {QStringLiteral("币别"), QStringLiteral("RMB")},
                      {QStringLiteral("交货地点"), QStringLiteral("本厂仓库")},
                      {QStringLiteral("附注"), process.name + QStringLiteral("外发加工")}};
    header += firmColumns;
    header += framework(orderDate, kStoreUser, isAudited(orderDate));
    m_w.insert(QStringLiteral("WWDDB"), header);

    // Inputs are summed by code across all steps of the order; the warehouse of the last step
    // ordered becomes the receiving warehouse.
    QMap<QString, Milli> materials;
    QString productWarehouse;
    for (const DemoProcessStep &step : process.steps) {
        const Milli qty = quantities.value(step.product);
        if (qty <= 0)
            continue;
        const DemoMaterial &m = DemoMaterialByCode(step.product);
        productWarehouse = m.warehouse;
        m_w.insert(QStringLiteral("WWDDB_ITEM"), {{QStringLiteral("订单号"), order},
                                                  {QStringLiteral("物料编号"), m.code},
                                                  {QStringLiteral("品名规格"), m.name},
                                                  {QStringLiteral("单位"), m.unit},
                                                  {QStringLiteral("数量"), QtyValue(qty)},
                                                  {QStringLiteral("单价"), PriceValue(step.fee)},
                                                  {QStringLiteral("交货时间"), DateText(receiptDate)},
                                                  {QStringLiteral("BOM"), DefaultBom(m.code)},
                                                  {QStringLiteral("已交数"), QtyValue(0)}});
        for (const auto &[input, usage] : step.inputs)
            materials[input] += InputQuantity(input, qty, usage);
    }
    // Groups input codes by their warehouse so that each warehouse gets one issue bill.
    QMap<QString, QList<QString>> byWarehouse;
    for (auto it = materials.cbegin(); it != materials.cend(); ++it) {
        const DemoMaterial &m = DemoMaterialByCode(it.key());
        m_w.insert(QStringLiteral("WWDDB_YLB"), {{QStringLiteral("订单号"), order},
                                                 {QStringLiteral("物料编号"), m.code},
                                                 {QStringLiteral("品名规格"), m.name},
                                                 {QStringLiteral("单位"), m.unit},
                                                 {QStringLiteral("数量"), QtyValue(it.value())},
                                                 {QStringLiteral("已发数"), QtyValue(0)}});
        byWarehouse[m.warehouse] << m.code;
    }

    // This month the stamping shop has had only part of its material so far, and nothing back yet.
    const bool partIssue = isCurrentMonth(month) && process.role == QLatin1String("stamping");
    // Issue the materials, one bill per warehouse.
    for (auto it = byWarehouse.cbegin(); it != byWarehouse.cend(); ++it) {
        const QString issue = m_numbers.next(QStringLiteral("WL"), issueDate);
        DemoRow h = {{QStringLiteral("领料单号"), issue},
                     {QStringLiteral("领料时间"), DateTimeText(issueDate)},
                     {QStringLiteral("出料仓"), it.key()},
                     {QStringLiteral("厂商"), firm.name},
                     {QStringLiteral("发料人"), Keeper(it.key())},
                     {QStringLiteral("领料人"), firm.contact},
                     {QStringLiteral("外发订单号"), order}};
        h += framework(issueDate, kStoreUser, isAudited(issueDate));
        m_w.insert(QStringLiteral("WWLLB"), h);
        for (const QString &code : it.value()) {
            const DemoMaterial &m = DemoMaterialByCode(code);
            // The issue is capped at what is in stock. In the stamping shop's current month only
            // 60% goes out, rounded up to countable, so 10000 becomes 6000.
            Milli qty = qMin(materials.value(code), m_stock.value(code));
            if (partIssue)
                qty = Countable(m, qty * 6 / 10);
            m_w.insert(QStringLiteral("WWLLB_ITEM"), {{QStringLiteral("领料单号"), issue},
                                                      {QStringLiteral("物料编号"), code},
                                                      {QStringLiteral("品名规格"), m.name},
                                                      {QStringLiteral("单位"), m.unit},
                                                      {QStringLiteral("数量"), QtyValue(qty)},
                                                      {QStringLiteral("成本价"), PriceValue(m.price)},
                                                      {QStringLiteral("金额"), MoneyValue(LineAmount(qty, m.price))}});
            move(code, -qty);
            // Keeps the order's issued count in step with the bill and the stock move.
            m_w.exec(QStringLiteral("UPDATE WWDDB_YLB SET 已发数=已发数+? WHERE 订单号=? AND 物料编号=?"),
                     {QtyValue(qty), order, code});
            // From here on, materials holds what actually went out, and the surplus return takes
            // its hundredth from that.
            materials[code] = qty;
        }
    }

    // Surplus strip or ingot comes back with the goods now and then.
    const QString firstInput = materials.isEmpty() ? QString() : materials.firstKey();
    // QMap orders keys, so the first input is the lowest code. The return needs a raw material
    // that actually went out, and happens on a coin toss or always in the stamping shop's current
    // month.
    if (!firstInput.isEmpty() && materials.value(firstInput) > 0 && DemoMaterialByCode(firstInput).type == QStringLiteral("原材料")
        && (m_rng.bounded(2) == 0 || partIssue)) {
        const DemoMaterial &m = DemoMaterialByCode(firstInput);
        const Milli qty = Countable(m, materials.value(firstInput) / 100);
        const QString ret = m_numbers.next(QStringLiteral("WT"), receiptDate);
        DemoRow h = {{QStringLiteral("退料单号"), ret},
                     {QStringLiteral("退料时间"), DateTimeText(receiptDate)},
                     {QStringLiteral("进料仓"), m.warehouse},
                     {QStringLiteral("厂商"), firm.name},
                     {QStringLiteral("收料人"), Keeper(m.warehouse)},
                     {QStringLiteral("退料人"), firm.contact},
                     {QStringLiteral("外发订单号"), order},
                     {QStringLiteral("附注"), QStringLiteral("加工余料退回")}};
        h += framework(receiptDate, kStoreUser, isAudited(receiptDate));
        m_w.insert(QStringLiteral("WWTLB"), h);
        m_w.insert(QStringLiteral("WWTLB_ITEM"), {{QStringLiteral("退料单号"), ret},
                                                  {QStringLiteral("物料编号"), m.code},
                                                  {QStringLiteral("品名规格"), m.name},
                                                  {QStringLiteral("单位"), m.unit},
                                                  {QStringLiteral("数量"), QtyValue(qty)},
                                                  {QStringLiteral("成本价"), PriceValue(m.price)},
                                                  {QStringLiteral("备注"), QStringLiteral("余料")}});
        move(m.code, qty);
        // The returned surplus is taken back off the order's issued count.
        m_w.exec(QStringLiteral("UPDATE WWDDB_YLB SET 已发数=已发数-? WHERE 订单号=? AND 物料编号=?"),
                 {QtyValue(qty), order, m.code});
    }

    // With only part of the material out, nothing comes back from stamping this month: no receipt
    // or inspection is written.
    if (partIssue)
        return;
    // Goods come back; in the month under way the assembly shop has delivered only part so far.
    const bool partly = isCurrentMonth(month) && process.role == QLatin1String("assembly");
    // One receipt and one inspection bill, both dated on the receipt day, cover every ordered step
    // of the process.
    const QString receipt = m_numbers.next(QStringLiteral("WR"), receiptDate);
    const QString inspection = m_numbers.next(QStringLiteral("WJ"), receiptDate);
    DemoRow h = {{QStringLiteral("入库单号"), receipt},
                 {QStringLiteral("入库时间"), DateTimeText(receiptDate)},
                 {QStringLiteral("厂商"), firm.name},
                 {QStringLiteral("外发订单号"), order},
                 {QStringLiteral("进货仓"), productWarehouse},
                 {QStringLiteral("收货人"), Keeper(productWarehouse)}};
    h += firmColumns;
    h += framework(receiptDate, kStoreUser, isAudited(receiptDate));
    m_w.insert(QStringLiteral("WWRKB"), h);
    DemoRow j = {{QStringLiteral("检验单号"), inspection},
                 {QStringLiteral("检验时间"), DateTimeText(receiptDate)},
                 {QStringLiteral("厂商"), firm.name},
                 {QStringLiteral("外发订单号"), order},
                 {QStringLiteral("检验员"), QStringLiteral("杨帆")}};
    j += framework(receiptDate, QStringLiteral("杨帆"), isAudited(receiptDate));
    m_w.insert(QStringLiteral("WWJNB"), j);
    for (const DemoProcessStep &step : process.steps) {
        const Milli ordered = quantities.value(step.product);
        if (ordered <= 0)
            continue;
        const DemoMaterial &m = DemoMaterialByCode(step.product);
        // In the assembly shop's current month only 60% is delivered, rounded down to whole
        // hundreds: 1000000 gives 600000, while 100000 gives 0 and that line is skipped.
        const Milli qty = partly ? ordered * 6 / 10 / kHundredUnits * kHundredUnits : ordered;
        if (qty <= 0)
            continue;
        m_w.insert(QStringLiteral("WWRKB_ITEM"), {{QStringLiteral("入库单号"), receipt},
                                                  {QStringLiteral("物料编号"), m.code},
                                                  {QStringLiteral("品名规格"), m.name},
                                                  {QStringLiteral("单位"), m.unit},
                                                  {QStringLiteral("数量"), QtyValue(qty)},
                                                  {QStringLiteral("加工单价"), PriceValue(step.fee)},
                                                  {QStringLiteral("金额"), MoneyValue(LineAmount(qty, step.fee))}});
        // Stock and the order's delivered count move by the same quantity as the receipt line.
        move(m.code, qty);
        m_w.exec(QStringLiteral("UPDATE WWDDB_ITEM SET 已交数=已交数+? WHERE 订单号=? AND 物料编号=?"),
                 {QtyValue(qty), order, m.code});
        // About one line in five is marked with a minor surface flaw and accepted anyway, so the
        // returned quantity stays 0 either way; at most 200000 is sampled.
        const bool flaw = m_rng.bounded(5) == 0;
        m_w.insert(QStringLiteral("WWJNB_ITEM"), {{QStringLiteral("检验单号"), inspection},
                                                  {QStringLiteral("物料编号"), m.code},
                                                  {QStringLiteral("品名规格"), m.name},
                                                  {QStringLiteral("单位"), m.unit},
                                                  {QStringLiteral("总数量"), QtyValue(qty)},
                                                  {QStringLiteral("抽检数量"), QtyValue(qMin<Milli>(qty, 200000))},
                                                  {QStringLiteral("品质问题"), flaw ? QStringLiteral("个别表面划伤,让步接收")
                                                                                   : QStringLiteral("合格")},
                                                  {QStringLiteral("退回数量"), QtyValue(0)}});
    }
}
