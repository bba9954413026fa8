// Receipts from customers, payments to suppliers and the notes received with them.
#include "democompany.h"

#include "demomasterdata.h"
#include "demowriter.h"

#include <algorithm>

namespace {

// Local currency code: rows in it carry a rate of 10000, and the cash balance is looked up under
// it.
const QString kRmb = QStringLiteral("RMB");

// One line of a settlement: the open document it touches and how much this settlement clears on
// it.
struct Offset {
    // Points into the partner's document list, so that list must not grow while offsets exist.
    // collect and pay build and use them within one partner's pass.
    DemoDocument *document;
    Cents amount;  // positive for the document kind that is paid, negative for returns
};

// The documents of a partner that are due by the given date, oldest first, with what this
// settlement pays on each; now and then the newest one is paid only in part.
QList<Offset> DueOffsets(DemoPartnerBook &book, const QDate &date, const QString &returnKind, QRandomGenerator &rng)
{
    QList<Offset> offsets;
    // A document is due once its date plus the partner's terms in days falls on or before the
    // settlement date. Documents with nothing open are skipped, and returns enter negated.
    for (DemoDocument &d : book.documents)
        if (d.open() > 0 && d.date.addDays(book.partner.terms) <= date)
            offsets.append({&d, d.kind == returnKind ? -d.open() : d.open()});
    // Oldest first; the sort is stable, so same-day documents keep the book's order.
    std::stable_sort(offsets.begin(), offsets.end(),
                     [](const Offset &a, const Offset &b) { return a.document->date < b.document->date; });
    // Walks from the newest and stops at the first amount above 10000, so at most one document is
    // cut and negative return lines never are.
    for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
        if (it->amount > 10000) {
            // One time in three, that amount becomes 60 percent rounded to a multiple of 100:
            // 123456 gives 740736/1000, rounded to 741, times 100 is 74100.
            if (rng.bounded(3) == 0)
                it->amount = RoundDiv(it->amount * 6, 1000) * 100;
            break;
        }
    return offsets;
}

// Net total of the offsets; returns lower it and can bring it to zero or below.
Cents Sum(const QList<Offset> &offsets)
{
    Cents s = 0;
    for (const Offset &o : offsets)
        s += o.amount;
    return s;
}

} // namespace

// Writes opening advances: a customer receipt booked wholly as overpayment turned into prepayment,
// and a supplier payment booked likewise. Each raises the partner's prepaid balance, which collect
// and pay later draw on, and moves the bank balance.
void DemoCompany::prepayments(const QDate &date)
{
    // A deposit from a kitchen-cabinet maker and an advance to the zinc supplier open the books.
    if (m_customers.size() > 2) {
        DemoPartnerBook &c = m_customers[2];
        const Cents amount = 2000000;
        DemoRow row = {{QStringLiteral("收款单号"), m_numbers.next(QStringLiteral("SK"), date)},
                       {QStringLiteral("收款时间"), DateTimeText(date)},
                       {QStringLiteral("客户"), c.partner.name},
                       {QStringLiteral("银行存款"), MoneyValue(amount)},
                       {QStringLiteral("银行存款帐户"), kBankAccount},
                       {QStringLiteral("币种"), kRmb},
                       {QStringLiteral("汇率"), PriceValue(10000)},
                       {QStringLiteral("超收处理"), QStringLiteral("转预收")},
                       {QStringLiteral("超收金额"), MoneyValue(amount)},
                       {QStringLiteral("原币冲帐"), 0},
                       {QStringLiteral("附注"), QStringLiteral("新橱柜系列订金")}};
        row += framework(date, kFinanceUser, isAudited(date));
        m_w.insert(QStringLiteral("XSSKB"), row);
        c.prepaid += amount;
        book(kBankAccount, kRmb, amount);
    }
    // The supplier advance is written in every case.
    DemoPartnerBook &s = supplierByRole(QStringLiteral("zinc"));
    const Cents amount = 1000000;
    DemoRow row = {{QStringLiteral("付款单号"), m_numbers.next(QStringLiteral("FK"), date)},
                   {QStringLiteral("付款时间"), DateTimeText(date)},
                   {QStringLiteral("供应商"), s.partner.name},
                   {QStringLiteral("银行存款"), MoneyValue(amount)},
                   {QStringLiteral("银行存款帐户"), kBankAccount},
                   {QStringLiteral("币种"), kRmb},
                   {QStringLiteral("汇率"), PriceValue(10000)},
                   {QStringLiteral("超付处理"), QStringLiteral("转预付")},
                   {QStringLiteral("超付金额"), MoneyValue(amount)},
                   {QStringLiteral("原币冲帐"), 0},
                   {QStringLiteral("附注"), QStringLiteral("锌锭预付款")}};
    row += framework(date, kFinanceUser, isAudited(date));
    m_w.insert(QStringLiteral("CGFKB"), row);
    s.prepaid += amount;
    // Money leaves the bank, so the amount is negative.
    book(kBankAccount, kRmb, -amount);
}

// For each customer, settles all due documents in one receipt. It splits the sum among prepayment,
// discount, overpayment, note and cash or bank, then writes the header and one item per document.
// Finally it updates the delivery and return tables, raises settled amounts, books the money and
// writes any note.
void DemoCompany::collect(const QDate &date)
{
    for (DemoPartnerBook &c : m_customers) {
        QList<Offset> offsets = DueOffsets(c, date, QStringLiteral("退货"), m_rng);
        const Cents total = Sum(offsets);
        // Nothing is written when no document is due or returns outweigh deliveries, and those
        // documents stay open for a later date.
        if (offsets.isEmpty() || total <= 0)
            continue;
        const QString currency = c.partner.currency;
        const Price4 rate = DemoRate(currency);
        const bool local = currency == kRmb;
        // Prepayment used and discount are in local currency; with a foreign currency neither is used.
        const Cents prepaid = local ? qMin(c.prepaid, total) : 0;
        // A 0.5 percent discount applies only in local currency, with no prepayment used, above
        // 1000000 and one time in ten: 2000000 gives 10000.
        const Cents discount = local && prepaid == 0 && total > 1000000 && m_rng.bounded(10) == 0 ? RoundDiv(total * 5, 1000) : 0;
        // One time in 16, a local customer pays 200000 too much, which is kept as a new prepayment
        // below.
        const Cents over = local && m_rng.bounded(16) == 0 ? 200000 : 0;
        // For example, a total of 1500000 with no prepayment or discount and 200000 over gives
        // 1700000 to pay.
        const Cents paid = total - prepaid - discount + over;
        // About 3 times in 10, a local payment of at least 3000000 comes partly as a note of whole
        // millions: 3456789 gives a note of 3000000 and 456789 left.
        const Cents notes = local && paid >= 3000000 && m_rng.bounded(10) < 3 ? paid / 1000000 * 1000000 : 0;
        const Cents rest = paid - notes;
        // Only local amounts under 500000 go to cash, so the 456789 above would be cash.
        const bool cash = local && rest < 500000;
        // When a note covers everything, the rest is zero and no cash or bank field is filled.
        const QString account = rest == 0 ? QString() : cash ? kCashAccount : (local ? kBankAccount : kForeignAccount);

        const QString number = m_numbers.next(QStringLiteral("SK"), date);
        DemoRow row = {{QStringLiteral("收款单号"), number},
                       {QStringLiteral("收款时间"), DateTimeText(date)},
                       {QStringLiteral("客户"), c.partner.name},
                       {QStringLiteral("现金"), rest && cash ? MoneyValue(rest) : QVariant()},
                       {QStringLiteral("现金帐户"), rest && cash ? account : QString()},
                       {QStringLiteral("银行存款"), rest && !cash ? MoneyValue(rest) : QVariant()},
                       {QStringLiteral("银行存款帐户"), rest && !cash ? account : QString()},
                       {QStringLiteral("票据"), notes ? MoneyValue(notes) : QVariant()},
                       {QStringLiteral("预收"), prepaid ? MoneyValue(prepaid) : QVariant()},
                       {QStringLiteral("折让"), discount ? MoneyValue(discount) : QVariant()},
                       {QStringLiteral("币种"), currency},
                       {QStringLiteral("汇率"), PriceValue(rate)},
                       {QStringLiteral("超收处理"), over ? QStringLiteral("转预收") : QString()},
                       {QStringLiteral("超收金额"), over ? MoneyValue(over) : QVariant()},
                       {QStringLiteral("原币冲帐"), 0},
                       {QStringLiteral("附注"), QString()}};
        row += framework(date, kFinanceUser, isAudited(date));
        m_w.insert(QStringLiteral("XSSKB"), row);
        for (const Offset &o : offsets) {
            m_w.insert(QStringLiteral("XSSKB_ITEM"), {{QStringLiteral("收款单号"), number},
                                                      {QStringLiteral("立帐单据"), o.document->number},
                                                      {QStringLiteral("立帐日期"), DateText(o.document->date)},
                                                      {QStringLiteral("本次冲销"), MoneyValue(o.amount)},
                                                      {QStringLiteral("标"), o.document->kind}});
            // Deliveries raise their received field. A return's amount is negative, so subtracting
            // it raises the refunded field by its size.
            if (o.amount > 0)
                m_w.exec(QStringLiteral("UPDATE XSPTB SET 已收款=已收款+? WHERE 出货单号=?"),
                         {MoneyValue(o.amount), o.document->number});
            else
                m_w.exec(QStringLiteral("UPDATE XSTHB SET 已退款=已退款-? WHERE 退货单号=?"),
                         {MoneyValue(o.amount), o.document->number});
            // settled grows by the size of the offset for both kinds, so a document cut in
            // DueOffsets keeps the uncut part unsettled.
            o.document->settled += qAbs(o.amount);
        }
        // Prepayment used is taken off, and any overpayment is added back.
        c.prepaid += over - prepaid;
        // Only the part outside the note is booked, in the customer's currency.
        if (rest)
            book(account, currency, rest);
        if (notes)
            writeNote(c, number, notes, date);
    }
}

// Mirrors collect for suppliers, always in RMB, with no discount and no notes.
void DemoCompany::pay(const QDate &date)
{
    for (DemoPartnerBook &s : m_suppliers) {
        QList<Offset> offsets = DueOffsets(s, date, QStringLiteral("退货"), m_rng);
        const Cents total = Sum(offsets);
        if (offsets.isEmpty() || total <= 0)
            continue;
        const Cents prepaid = qMin(s.prepaid, total);
        // One time in 20, the payment runs 100000 over and is kept as supplier prepayment.
        const Cents over = m_rng.bounded(20) == 0 ? 100000 : 0;
        const Cents paid = total - prepaid + over;
        // Cash is used only for payments under 300000 that the cash balance, read under the cash
        // account joined with |RMB, can cover; otherwise the bank pays.
        const bool cash = paid < 300000 && m_balances.value(kCashAccount + QStringLiteral("|RMB")) >= paid;
        const QString account = paid == 0 ? QString() : cash ? kCashAccount : kBankAccount;
        const QString number = m_numbers.next(QStringLiteral("FK"), date);
        DemoRow row = {{QStringLiteral("付款单号"), number},
                       {QStringLiteral("付款时间"), DateTimeText(date)},
                       {QStringLiteral("供应商"), s.partner.name},
                       {QStringLiteral("现金"), paid && cash ? MoneyValue(paid) : QVariant()},
                       {QStringLiteral("现金帐户"), paid && cash ? account : QString()},
                       {QStringLiteral("银行存款"), paid && !cash ? MoneyValue(paid) : QVariant()},
                       {QStringLiteral("银行存款帐户"), paid && !cash ? account : QString()},
                       {QStringLiteral("预付"), prepaid ? MoneyValue(prepaid) : QVariant()},
                       {QStringLiteral("币种"), kRmb},
                       {QStringLiteral("汇率"), PriceValue(10000)},
                       {QStringLiteral("超付处理"), over ? QStringLiteral("转预付") : QString()},
                       {QStringLiteral("超付金额"), over ? MoneyValue(over) : QVariant()},
                       {QStringLiteral("原币冲帐"), 0},
                       {QStringLiteral("附注"), QString()}};
        row += framework(date, kFinanceUser, isAudited(date));
        m_w.insert(QStringLiteral("CGFKB"), row);
        for (const Offset &o : offsets) {
            m_w.insert(QStringLiteral("CGFKB_ITEM"), {{QStringLiteral("付款单号"), number},
                                                      {QStringLiteral("立帐单据"), o.document->number},
                                                      {QStringLiteral("立帐日期"), DateText(o.document->date)},
                                                      {QStringLiteral("本次冲销"), MoneyValue(o.amount)},
                                                      {QStringLiteral("标"), o.document->kind}});
            // Receipts into stock raise their paid field, and supplier returns raise their
            // refunded field as in collect.
            if (o.amount > 0)
                m_w.exec(QStringLiteral("UPDATE CGKDB SET 已付款=已付款+? WHERE 入库单号=?"),
                         {MoneyValue(o.amount), o.document->number});
            else
                m_w.exec(QStringLiteral("UPDATE CGTHB SET 已退款=已退款-? WHERE 退货单号=?"),
                         {MoneyValue(o.amount), o.document->number});
            o.document->settled += qAbs(o.amount);
        }
        s.prepaid += over - prepaid;
        if (paid)
            book(account, kRmb, -paid);
    }
}

// Records a note received as part of a receipt, due 180 days later. The header links to the
// receipt, and one history entry records receiving it. If the due date is on or before today, the
// header shows it cashed and a second entry dated on the due day is added.
void DemoCompany::writeNote(const DemoPartnerBook &customer, const QString &receipt, Cents amount, const QDate &date)
{
    const QString number = m_numbers.next(QStringLiteral("PJ"), date);
    const QDate due = date.addDays(180);
    const bool cashed = due <= m_today;
    DemoRow row = {{QStringLiteral("票据号码"), number},
                   {QStringLiteral("收票时间"), DateTimeText(date)},
                   {QStringLiteral("币别"), kRmb},
                   {QStringLiteral("汇率"), PriceValue(10000)},
                   {QStringLiteral("票别"), QStringLiteral("汇票")},
                   {QStringLiteral("票据初况"), QStringLiteral("收票")},
                   {QStringLiteral("客户代码"), customer.partner.code},
                   {QStringLiteral("客户名称"), customer.partner.name},
                   {QStringLiteral("票面金额"), MoneyValue(amount)},
                   {QStringLiteral("本币金额"), MoneyValue(amount)},
                   {QStringLiteral("对方帐号"), QStringLiteral("4400 1762 %1").arg(3000 + m_rng.bounded(6000))},
                   {QStringLiteral("对方银行"), QStringLiteral("中国建设银行") + customer.partner.name.left(3) + QStringLiteral("分行")},
                   {QStringLiteral("到期日期"), DateTimeText(due)},
                   {QStringLiteral("收款帐户"), kBankAccount},
                   {QStringLiteral("收款单号"), receipt},
                   {QStringLiteral("票况"), cashed ? QStringLiteral("兑现") : QStringLiteral("收票")},
                   {QStringLiteral("附注"), QStringLiteral("银行承兑汇票")}};
    row += framework(date, kFinanceUser, isAudited(date));
    m_w.insert(QStringLiteral("YSPJB"), row);
    m_w.insert(QStringLiteral("YSPJB_ITEM"), {{QStringLiteral("票据号码"), number},
                                              {QStringLiteral("票况"), QStringLiteral("收票")},
                                              {QStringLiteral("变动日期"), DateText(date)},
                                              {QStringLiteral("变动人"), kFinanceUser}});
    if (cashed)
        m_w.insert(QStringLiteral("YSPJB_ITEM"), {{QStringLiteral("票据号码"), number},
                                                  {QStringLiteral("票况"), QStringLiteral("兑现")},
                                                  {QStringLiteral("变动日期"), DateText(due)},
                                                  {QStringLiteral("变动人"), kFinanceUser},
                                                  {QStringLiteral("备注"), QStringLiteral("到期兑现")}});
}
