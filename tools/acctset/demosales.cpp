// Deliveries to customers and their returns.
#include "democompany.h"

#include "demowriter.h"

namespace {

// Lot size in Milli: stock is split among customers in whole lots of this size, and each share is
// multiplied back by it into a quantity.
constexpr Milli kHundredUnits = 100000;
// Warehouse written on both delivery and return headers, so goods leave and come back through the
// same store.
const QString kFinished = QStringLiteral("成品仓");

// A unit price in the customer's currency, to the cent.
Price4 PriceIn(Price4 localPrice, Price4 rate) { return RoundDiv(localPrice * 100, rate) * 100; }

} // namespace

// Builds per-customer lists of product and quantity from the finished stock. It then writes one
// delivery per customer, takes the goods out of stock, keeps the delivery in the customer's book
// for later collection and now and then adds a return.
void DemoCompany::sell(const QDate &month)
{
    // Share what the assembly shop delivered among a few customers, in lots of a hundred.
    QMap<int, QList<QPair<QString, Milli>>> allocations;
    for (const auto &[product, base] : DemoMonthlyDemand()) {
        Q_UNUSED(base);
        // Whole lots only, and the remainder stays in stock: 250 units give 2 lots and leave 50
        // behind.
        qint64 lots = m_stock.value(product) / kHundredUnits;
        if (lots <= 0)
            continue;
        // Between 2 and 5 buyers, never more than there are customers.
        const int buyers = qMin<int>(int(m_customers.size()), 2 + int(m_rng.bounded(4)));
        const int first = int(m_rng.bounded(int(m_customers.size())));
        for (int i = 0; i < buyers && lots > 0; ++i) {
            // Every share but the last is lots times 1 to 3, divided by buyers plus 2, and at
            // least 1. That is at most three quarters of what is left, so lots never goes
            // negative. With 10 lots, 3 buyers and factors 2 then 3, the shares are 10*2/5=4, then
            // 6*3/5=3, and the last buyer takes 3.
            const qint64 share = i == buyers - 1 ? lots : qMax<qint64>(1, lots * (1 + m_rng.bounded(3)) / (buyers + 2));
            // Customers are picked five apart, wrapping round the list, so two shares can land on
            // one customer as two lines of one delivery.
            allocations[(first + i * 5) % int(m_customers.size())].append({product, share * kHundredUnits});
            lots -= share;
        }
    }
    int index = 0;
    for (auto it = allocations.cbegin(); it != allocations.cend(); ++it, ++index) {
        DemoPartnerBook &customer = m_customers[it.key()];
        const DemoPartner &p = customer.partner;
        // Delivery days run from the 22nd to the 28th, cycling in customer order.
        const QDate date = day(month, 22 + index % 7);
        const Price4 rate = DemoRate(p.currency);
        const QString number = m_numbers.next(QStringLiteral("CH"), date);
        const QString customerOrder = QStringLiteral("PO-%1-%2").arg(p.code, date.toString(QStringLiteral("yyMM")));
        Cents total = 0;
        for (const auto &[product, qty] : it.value()) {
            const DemoMaterial &m = DemoMaterialByCode(product);
            const Price4 price = PriceIn(m.price, rate);
            const Cents amount = LineAmount(qty, price);
            total += amount;
            // Odd-indexed deliveries get an acceptance number made by swapping the two-letter
            // delivery prefix for YS; even ones leave it empty.
            m_w.insert(QStringLiteral("XSPTB_ITEM"),
                       {{QStringLiteral("出货单号"), number},
                        {QStringLiteral("订单号"), customerOrder},
                        {QStringLiteral("验收单号"), index % 2 ? QStringLiteral("YS") + number.mid(2) : QString()},
                        {QStringLiteral("产品编号"), product},
                        {QStringLiteral("品名规格"), m.name},
                        {QStringLiteral("单位"), m.unit},
                        {QStringLiteral("数量"), QtyValue(qty)},
                        {QStringLiteral("单价"), PriceValue(price)},
                        {QStringLiteral("金额"), MoneyValue(amount)}});
            move(product, -qty);
        }
        // The received field starts at zero, and collect raises it later through an UPDATE on this
        // table.
        DemoRow header = {{QStringLiteral("出货单号"), number},
                          {QStringLiteral("出货时间"), DateTimeText(date)},
                          {QStringLiteral("客户"), p.name},
                          {QStringLiteral("客户代码"), p.code},
                          {QStringLiteral("业务员"), p.salesman},
                          {QStringLiteral("出货仓"), kFinished},
                          {QStringLiteral("币别"), p.currency},
                          {QStringLiteral("汇率"), PriceValue(rate)},
                          {QStringLiteral("原币金额"), MoneyValue(total)},
                          {QStringLiteral("本币金额"), MoneyValue(ToLocal(total, rate))},
                          {QStringLiteral("已收款"), MoneyValue(0)},
                          {QStringLiteral("立帐方式"), QStringLiteral("单张立帐")},
                          {QStringLiteral("附注"), QString()}};
        header += framework(date, p.salesman, isAudited(date));
        m_w.insert(QStringLiteral("XSPTB"), header);
        // Kept in the customer's book so DueOffsets can later find it as a document to settle.
        const DemoDocument delivery{number, date, QStringLiteral("出货"), total, 0, p.currency, rate};
        customer.documents.append(delivery);
        if (m_rng.bounded(100) < 15) {
            const auto &[product, qty] = it.value().first();
            // The return is 2 percent of the line, rounded up to a multiple of 10000, at least
            // 10000 and capped at the line quantity. For example, 300000 gives 6000, which is
            // raised to 10000.
            const Milli back = qMax<Milli>(10000, RoundUp(qty * 2 / 100, 10000));
            // Same price as the delivery, dated three days after it.
            salesReturn(customer, delivery, product, qMin(back, qty),
                        PriceIn(DemoMaterialByCode(product).price, rate), date.addDays(3));
        }
    }
}

void DemoCompany::salesReturn(DemoPartnerBook &customer, const DemoDocument &delivery, const QString &product,
                              Milli quantity, Price4 price, const QDate &date)
{
    // A return dated after today is dropped whole, with no rows, no stock movement and no
    // document.
    if (date > m_today)
        return;
    const DemoPartner &p = customer.partner;
    const DemoMaterial &m = DemoMaterialByCode(product);
    const QString number = m_numbers.next(QStringLiteral("XT"), date);
    const Cents amount = LineAmount(quantity, price);
    m_w.insert(QStringLiteral("XSTHB_ITEM"), {{QStringLiteral("退货单号"), number},
                                              {QStringLiteral("出货单号"), delivery.number},
                                              {QStringLiteral("产品编号"), product},
                                              {QStringLiteral("品名规格"), m.name},
                                              {QStringLiteral("单位"), m.unit},
                                              {QStringLiteral("数量"), QtyValue(quantity)},
                                              {QStringLiteral("单价"), PriceValue(price)},
                                              {QStringLiteral("金额"), MoneyValue(amount)},
                                              {QStringLiteral("备注"), QStringLiteral("包装破损")}});
    // Currency and rate come from the delivery, so the return values the goods exactly as the
    // delivery did.
    DemoRow header = {{QStringLiteral("退货单号"), number},
                      {QStringLiteral("退货时间"), DateTimeText(date)},
                      {QStringLiteral("客户"), p.name},
                      {QStringLiteral("客户代码"), p.code},
                      {QStringLiteral("业务员"), p.salesman},
                      {QStringLiteral("进货仓"), kFinished},
                      {QStringLiteral("币别"), delivery.currency},
                      {QStringLiteral("汇率"), PriceValue(delivery.rate)},
                      {QStringLiteral("原币金额"), MoneyValue(amount)},
                      {QStringLiteral("本币金额"), MoneyValue(ToLocal(amount, delivery.rate))},
                      {QStringLiteral("已退款"), MoneyValue(0)},
                      {QStringLiteral("立帐方式"), QStringLiteral("单张立帐")},
                      {QStringLiteral("附注"), QStringLiteral("客户退货")}};
    header += framework(date, p.salesman, isAudited(date));
    m_w.insert(QStringLiteral("XSTHB"), header);
    // Returned goods go back into stock.
    move(product, quantity);
    // Kind 退货 makes DueOffsets count this document negatively against the customer's deliveries.
    customer.documents.append({number, date, QStringLiteral("退货"), amount, 0, delivery.currency, delivery.rate});
}
