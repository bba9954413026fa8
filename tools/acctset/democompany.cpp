/*
 * Simulates the business of one copy of the demo company from the start month to today and writes
 * its documents through DemoWriter. The constructor loads that copy's customers, suppliers and
 * opening balances; run then walks month by month through prepayments, collections, payments,
 * production and sales, and calls finish. Stock and account balances are kept per material code
 * and per account and currency key during the run, then added into the DemoTotals shared by the
 * caller.
 */
#include "democompany.h"

#include "demomasterdata.h"
#include "demowriter.h"

namespace {

// Opening balances of one copy of the company, in cents.
const QList<std::tuple<QString, QString, Cents>> &OpeningBalances()
{
    // The foreign-currency account holds two balances, USD and HKD, kept apart because BalanceKey
    // joins account and currency.
    static const QList<std::tuple<QString, QString, Cents>> list = {
        {kCashAccount, QStringLiteral("RMB"), 3000000},
        {kBankAccount, QStringLiteral("RMB"), 120000000},
        {kForeignAccount, QStringLiteral("USD"), 2000000},
        {kForeignAccount, QStringLiteral("HKD"), 15000000},
        {kDepositAccount, QStringLiteral("RMB"), 50000000},
    };
    return list;
}

QString BalanceKey(const QString &account, const QString &currency) { return account + QLatin1Char('|') + currency; }

} // namespace

DemoCompany::DemoCompany(DemoWriter &writer, BillNumbers &numbers, DemoTotals &totals, int copy, const QDate &start,
                         const QDate &today)
    : m_w(writer), m_numbers(numbers), m_totals(totals), m_copy(copy), m_start(start), m_today(today),
      m_rng(quint32(20260101 + copy))
{
    for (const DemoPartner &p : DemoCustomers(copy))
        m_customers.append({p, 0, {}});
    for (const DemoPartner &p : DemoSuppliers(copy))
        m_suppliers.append({p, 0, {}});
    // Opening balances go both into this company's running balances and, with +=, into the shared
    // totals, so several copies can add into one DemoTotals.
    for (const auto &[account, currency, amount] : OpeningBalances()) {
        m_balances[BalanceKey(account, currency)] += amount;
        m_totals.openingBalances[BalanceKey(account, currency)] += amount;
    }
}

void DemoCompany::run()
{
    // The loop runs from m_start through the first day of the current month, so the current month
    // is simulated too, with its days squeezed by day().
    const QDate last(m_today.year(), m_today.month(), 1);
    for (QDate month = m_start; month <= last; month = month.addMonths(1)) {
        // Prepayments happen only once, in the first simulated month.
        if (month == m_start)
            prepayments(day(month, 3));
        collect(day(month, 10));
        pay(day(month, 15));
        produce(month);
        sell(month);
    }
    finish();
}

bool DemoCompany::isCurrentMonth(const QDate &month) const
{
    return month.year() == m_today.year() && month.month() == m_today.month();
}

// Only dates before the first day of the previous month count as audited, so documents of the
// current and the previous month stay unaudited.
bool DemoCompany::isAudited(const QDate &date) const
{
    return date < QDate(m_today.year(), m_today.month(), 1).addMonths(-1);
}

QDate DemoCompany::day(const QDate &month, int dayOfMonth) const
{
    if (isCurrentMonth(month)) {
        // The month so far: the schedule is squeezed into the days up to today, in the same order.
        const int d = qBound(1, dayOfMonth * m_today.day() / 28, m_today.day());
        return QDate(month.year(), month.month(), d);
    }
    return QDate(month.year(), month.month(), qMin(dayOfMonth, month.daysInMonth()));
}

// Example: copy 1 at hour 10 gives (7 + 130) % 60 = 17 as the value passed after the hour.
QString DemoCompany::stamp(const QDate &date, int hour) const { return DateTimeText(date, hour, (m_copy * 7 + hour * 13) % 60); }

DemoRow DemoCompany::framework(const QDate &date, const QString &clerk, bool audited) const
{
    // The hour is 9 + day % 8, so between 9 and 16; audited rows get 审核 "1", the admin user as 审核人
    // and a print count of 1.
    return {{QStringLiteral("建档时间"), stamp(date, 9 + date.day() % 8)},
            {QStringLiteral("制单"), clerk},
            {QStringLiteral("审核"), audited ? QStringLiteral("1") : QString()},
            {QStringLiteral("审核人"), audited ? kAdminUser : QString()},
            {QStringLiteral("修改版次"), 0},
            {QStringLiteral("打印次数"), audited ? 1 : 0}};
}

void DemoCompany::move(const QString &code, Milli quantity) { m_stock[code] += quantity; }

void DemoCompany::book(const QString &account, const QString &currency, Cents amount)
{
    m_balances[BalanceKey(account, currency)] += amount;
}

DemoPartnerBook &DemoCompany::supplierByRole(const QString &role)
{
    for (DemoPartnerBook &s : m_suppliers)
        if (s.partner.role == role)
            return s;
    // When no supplier has the role, the first supplier is used.
    return m_suppliers.first();
}

void DemoCompany::finish()
{
    // Statements and partners are written before the stock and balances are added into the shared
    // totals.
    writeStatements();
    writePartners();
    for (auto it = m_stock.cbegin(); it != m_stock.cend(); ++it)
        m_totals.stock[it.key()] += it.value();
    for (auto it = m_balances.cbegin(); it != m_balances.cend(); ++it)
        m_totals.balances[it.key()] += it.value();
}
