// Monthly statements and the partner rows of the demo company.
#include "democompany.h"

#include "demowriter.h"

namespace {

// Supplier statements are all cut on this day of the month, whatever closing day the supplier row
// itself records.
constexpr int kCompanyClosingDay = 25;

// The period of a month that ends on a closing day: from the day after the closing day of the
// month before; a closing day of 0 or from 30 on means the calendar month.
QPair<QDate, QDate> StatementPeriod(const QDate &month, int closingDay)
{
    // Example: closing day 25 for March gives the period February 26 to March 25. The qMin clamps
    // keep both ends valid in months shorter than the closing day.
    if (closingDay <= 0 || closingDay >= 30)
        return {QDate(month.year(), month.month(), 1), QDate(month.year(), month.month(), month.daysInMonth())};
    // For January, addMonths(-1) gives December of the year before, so that period runs across the
    // year boundary.
    const QDate previous = month.addMonths(-1);
    return {QDate(previous.year(), previous.month(), qMin(closingDay + 1, previous.daysInMonth())),
            QDate(month.year(), month.month(), qMin(closingDay, month.daysInMonth()))};
}

} // namespace

void DemoCompany::writeStatements()
{
    // StatementPeriod uses only the year and month of each loop value. The current month is
    // therefore included, even though its period can end after m_today.
    const QDate last(m_today.year(), m_today.month(), 1);
    // Shared by the sales and purchase sides. Only the target table, the partner column, the
    // settled column, the closing day and the return kind differ between them.
    auto write = [&](const QString &table, const QString &partnerColumn, const QString &settledColumn,
                     const DemoPartnerBook &book, int closingDay, const QString &returnKind) {
        for (QDate month = m_start; month <= last; month = month.addMonths(1)) {
            const auto [from, to] = StatementPeriod(month, closingDay);
            Cents total = 0, settled = 0;
            bool any = false;
            // Documents are counted when their date falls inside the period, both ends included. A
            // document of returnKind is subtracted from both the total and the settled amount, so
            // a sale of 1000 cents with a return of 300 gives a total of 700.
            for (const DemoDocument &d : book.documents)
                if (d.date >= from && d.date <= to) {
                    const int sign = d.kind == returnKind ? -1 : 1;
                    total += sign * d.amount;
                    settled += sign * d.settled;
                    any = true;
                }
            // A period with no documents writes no row. A period whose documents net to zero still
            // writes one.
            if (!any)
                continue;
            // The statement number is the partner name, then the year and month without zero
            // padding. The end time is 23:59, so the whole closing day is covered. The
            // reconciliation date is 10:00 on the day after the period ends, and is null while the
            // period has not ended by m_today.
            m_w.insert(table, {{QStringLiteral("对帐单号"), QStringLiteral("%1 %2-%3").arg(book.partner.name, QString::number(month.year()), QString::number(month.month()))},
                               {partnerColumn, book.partner.name},
                               {QStringLiteral("年份"), month.year()},
                               {QStringLiteral("月份"), month.month()},
                               {QStringLiteral("起始日期"), DateTimeText(from)},
                               {QStringLiteral("截止日期"), DateTimeText(to, 23, 59)},
                               {QStringLiteral("币种"), book.partner.currency},
                               {QStringLiteral("总金额"), MoneyValue(total)},
                               {settledColumn, MoneyValue(settled)},
                               {QStringLiteral("对帐日期"), to <= m_today ? DateTimeText(to.addDays(1), 10) : QVariant()}});
        }
    };
    // Customers are cut on their own closing day, while suppliers use the company day. Both sides
    // treat documents of kind "退货" as returns.
    for (const DemoPartnerBook &c : m_customers)
        write(QStringLiteral("XSYJB"), QStringLiteral("客户"), QStringLiteral("已收款"), c, c.partner.closingDay,
              QStringLiteral("退货"));
    for (const DemoPartnerBook &s : m_suppliers)
        write(QStringLiteral("CGYJB"), QStringLiteral("供应商"), QStringLiteral("已付款"), s, kCompanyClosingDay,
              QStringLiteral("退货"));
}

void DemoCompany::writePartners()
{
    for (const DemoPartnerBook &c : m_customers) {
        const DemoPartner &p = c.partner;
        m_w.insert(QStringLiteral("XSKHB"), {{QStringLiteral("客户名"), p.name},
                                             {QStringLiteral("客户代码"), p.code},
                                             {QStringLiteral("区域"), p.region},
                                             {QStringLiteral("联系人"), p.contact},
                                             {QStringLiteral("电话"), p.phone},
                                             {QStringLiteral("传真"), p.fax},
                                             {QStringLiteral("地址"), p.address},
                                             {QStringLiteral("币种"), p.currency},
                                             {QStringLiteral("月结日期"), p.closingDay},
                                             {QStringLiteral("预收款"), MoneyValue(c.prepaid)},
                                             {QStringLiteral("业务员"), p.salesman}});
    }
    for (const DemoPartnerBook &s : m_suppliers) {
        const DemoPartner &p = s.partner;
        m_w.insert(QStringLiteral("CGGYSB"), {{QStringLiteral("供应商名"), p.name},
                                              {QStringLiteral("供应商代码"), p.code},
                                              {QStringLiteral("区域"), p.region},
                                              {QStringLiteral("联系人"), p.contact},
                                              {QStringLiteral("电话"), p.phone},
                                              {QStringLiteral("传真"), p.fax},
                                              {QStringLiteral("地址"), p.address},
                                              {QStringLiteral("币种"), p.currency},
                                              {QStringLiteral("月结日期"), p.closingDay},
                                              {QStringLiteral("预付款"), MoneyValue(s.prepaid)}});
    }
}
