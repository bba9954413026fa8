#include "partnersummary.h"

#include "datasetspool.h"
#include "dberror.h"
#include "money.h"
#include "numberformat.h"
#include "poolstatement.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringBuilder>
#include <QVector>
#include <algorithm>
#include <utility>

namespace recpay {

namespace {

// What a month must have outstanding to count as open.
constexpr Money kOpenThreshold = Money::fromUnits(99);  // 0.0099

// At most four decimals, no separators, zero as the empty text (what format(4, false, false)
// gives, without parsing the digits a second time).
QString AmountText(Money m) { return m == Money() ? QString() : m.toString(); }

} // namespace

const PartnerSummaryKind &PartnerSummaryKind::receivables()
{
    static const PartnerSummaryKind kind{QStringLiteral("XSKHB"), QStringLiteral("客户名"), QStringLiteral("客户"),
                                         QStringLiteral("XSYJB"), QStringLiteral("已收款"), QStringLiteral("应收款总表")};
    return kind;
}

const PartnerSummaryKind &PartnerSummaryKind::payables()
{
    static const PartnerSummaryKind kind{QStringLiteral("CGGYSB"), QStringLiteral("供应商名"), QStringLiteral("供应商"),
                                         QStringLiteral("CGYJB"), QStringLiteral("已付款"), QStringLiteral("应付款总表")};
    return kind;
}

QString SummaryRange::StatementSuffix(int k) const
{
    return QStringLiteral(" %1-%2").arg(YearOfStep(k)).arg(MonthOfStep(k));
}

QString SummaryRange::StatementNumber(const QString &name, int k) const { return name + StatementSuffix(k); }

QStringList SummaryHeaders(const PartnerSummaryKind &kind, const SummaryRange &range)
{
    QStringList headers{QStringLiteral("区域"), kind.nameHeader};
    for (int k = range.firstStep(); k <= range.lastStep(); ++k) {
        const QString month = DigitsToChinese(SummaryRange::MonthOfStep(k)) + QStringLiteral("月");
        headers << month + QStringLiteral("|币种金额") << month + QStringLiteral("|本币金额");
    }
    headers << QStringLiteral("合计|币种金额") << QStringLiteral("合计|本币金额");
    return headers;
}

QList<QStringList> ComputePartnerSummary(TVXDataSetSpool &pool, const PartnerSummaryKind &kind,
                                         const SummaryRange &range, const QString &nameFilter,
                                         const QString &regionFilter,
                                         const std::function<void(int, int)> &progress)
{
    // The partners, in the order of the summary.
    QString partnerSql = QStringLiteral("SELECT 区域,%1,币种 FROM %2").arg(kind.nameColumn, kind.partnerTable);
    QVariantList partnerValues;
    if (!nameFilter.isEmpty()) {
        partnerSql += QStringLiteral(" WHERE %1=?").arg(kind.nameColumn);
        partnerValues << nameFilter;
    } else if (!regionFilter.isEmpty()) {
        partnerSql += QStringLiteral(" WHERE 区域=?");
        partnerValues << regionFilter;
    }
    partnerSql += QStringLiteral(" ORDER BY 区域,%1").arg(kind.nameColumn);
    struct Partner {
        QString region, name, currency;
    };
    QVector<Partner> partners;
    {
        QSqlQuery q = RunOnPool(pool, partnerSql, partnerValues);
        while (q.next())
            partners.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    }

    // The rates, once: the first row of a symbol counts, as a look-up of that symbol gives it.
    QHash<QString, long double> rates;
    {
        QSqlQuery q = RunOnPool(pool, QStringLiteral("SELECT 货币符号,汇率 FROM STBZB"), {});
        while (q.next())
            if (!rates.contains(q.value(0).toString()))
                rates.insert(q.value(0).toString(), ParseNumber(q.value(1).toString()));
    }

    // The statements of the range, grouped by number: one partner's numbers when a name is
    // given, otherwise every number that ends in a month of the range.
    const int steps = range.stepCount();
    QVector<QString> suffixOfStep(steps);
    for (int k = range.firstStep(); k <= range.lastStep(); ++k)
        suffixOfStep[k - range.firstStep()] = range.StatementSuffix(k);
    QString statementSql = QStringLiteral("SELECT 对帐单号,SUM(总金额-%1),COUNT(总金额-%1) FROM %2 WHERE ")
                               .arg(kind.settledColumn, kind.statementTable);
    QVariantList statementValues;
    QStringList tests;
    for (int s = 0; s < steps; ++s) {
        if (!nameFilter.isEmpty()) {
            tests << QStringLiteral("对帐单号=?");
            statementValues << nameFilter + suffixOfStep[s];
        } else {
            // The suffix holds digits, '-' and a blank only: no pattern characters.
            tests << QStringLiteral("对帐单号 LIKE ?");
            statementValues << QStringLiteral("%") + suffixOfStep[s];
        }
    }
    // Settled months stay in the database: a month whose average is at most 0.0098 can never
    // count as open, so only the few that may are read (the exact test follows below).
    statementSql += tests.join(QStringLiteral(" OR "))
        + QStringLiteral(" GROUP BY 对帐单号 HAVING SUM(总金额-%1)>0.0098*COUNT(总金额-%1)").arg(kind.settledColumn);

    // The step a number's suffix (" 2006-3") names, or -1: read from its digits, then checked
    // against the suffix the step writes, so "2006-03" or a year out of the range count as no step.
    const int firstYear = range.YearOfStep(range.firstStep());
    const auto stepOfSuffix = [&](QStringView suffix) {
        const qsizetype dash = suffix.lastIndexOf(QLatin1Char('-'));
        if (dash < 2)
            return -1;
        bool yearOk = false, monthOk = false;
        const int year = suffix.sliced(1, dash - 1).toInt(&yearOk);
        const int month = suffix.sliced(dash + 1).toInt(&monthOk);
        if (!yearOk || !monthOk || month < 1 || month > 12 || year < firstYear || year > firstYear + 1)
            return -1;
        const int s = month + 12 * (year - firstYear) - range.firstStep();
        return s >= 0 && s < steps && suffix == suffixOfStep[s] ? s : -1;
    };

    // Looked up by a view into the number, without a copy of the name; the views point into
    // `partners`, which stays as it is from here on.
    QMultiHash<QStringView, int> partnerOfName;
    partnerOfName.reserve(partners.size());
    for (int i = 0; i < partners.size(); ++i)
        partnerOfName.insert(QStringView(partners[i].name), i);
    // outstanding[partner * steps + step]; months without statement stay 0.
    QVector<Money> outstanding(partners.size() * steps);
    {
        QString lastName;
        auto lastPartners = std::as_const(partnerOfName).equal_range(QStringView());
        QSqlQuery q = RunOnPool(pool, statementSql, statementValues);
        while (q.next()) {
            const qint64 count = q.value(2).toLongLong();
            if (count <= 0)
                continue;
            const QString number = q.value(0).toString();
            const qsizetype blank = number.lastIndexOf(QLatin1Char(' '));
            if (blank < 0)
                continue;
            const int step = stepOfSuffix(QStringView(number).sliced(blank));
            if (step < 0)
                continue;
            const Money average = Money::fromVariant(q.value(1)) / count;
            // A partner's months usually come one after the other: look its name up once.
            const QStringView name = QStringView(number).first(blank);
            if (name != lastName) {
                lastName = name.toString();
                lastPartners = std::as_const(partnerOfName).equal_range(QStringView(lastName));
            }
            for (auto it = lastPartners.first; it != lastPartners.second; ++it)
                outstanding[*it * steps + step] = average;
        }
    }

    const int columns = range.ColumnCount();
    QList<QStringList> lines;
    QVector<Money> columnTotals(steps);
    for (int i = 0; i < partners.size(); ++i) {
        if (progress)
            progress(i + 1, int(partners.size()));
        const Partner &p = partners[i];
        const Money *amounts = outstanding.constData() + i * steps;
        if (std::none_of(amounts, amounts + steps, [](Money m) { return m > kOpenThreshold; }))
            continue;
        const long double rate = rates.value(p.currency, 0);
        QStringList line(columns);
        Money inCurrency, local;
        for (int s = 0; s < steps; ++s) {
            const Money amount = amounts[s];
            if (amount <= kOpenThreshold)
                continue;
            // (a rate of 1 or 0 needs no multiplication: the common local-currency partner)
            const Money converted = rate == 1 ? amount : rate == 0 ? Money() : amount * rate;
            // Each amount written once: a local-currency partner shares the text.
            line[2 * s + 2] = AmountText(amount);
            line[2 * s + 3] = converted == amount ? line[2 * s + 2] : AmountText(converted);
            inCurrency += amount;
            local += converted;
            columnTotals[s] += converted;
        }
        line[0] = p.region;
        line[1] = p.name % QLatin1Char('(') % p.currency % QLatin1Char(')');
        if (inCurrency > kOpenThreshold)
            line[columns - 2] = AmountText(inCurrency);
        if (local > kOpenThreshold)
            line[columns - 1] = AmountText(local);
        lines << line;
    }

    // The total line: the local-currency columns, and their sum; the partners' currencies differ,
    // so their columns get no total.
    QStringList total(columns);
    total[0] = QStringLiteral("合计");
    Money grand;
    for (int s = 0; s < steps; ++s)
        if (columnTotals[s] > kOpenThreshold) {
            total[2 * s + 3] = AmountText(columnTotals[s]);
            grand += columnTotals[s];
        }
    if (grand > kOpenThreshold)
        total[columns - 1] = AmountText(grand);
    lines << total;
    return lines;
}

} // namespace recpay
