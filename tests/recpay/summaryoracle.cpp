/*
 * Builds the partner summary grid one query at a time, as a reference the product's
 * ComputePartnerSummary must equal line for line. Partners of the kind's table are read in region
 * and name order. Each gets its currency's rate and, for every month step of the range, the
 * average open amount of the statements numbered "name year-month". Partners with no month above
 * 0.0099 are left out. A total line is always appended. The local column totals and each line's
 * two sums are then added up from the formatted cell texts, so rounding in the texts is what gets
 * summed.
 */
#include "summaryoracle.h"

#include "datasetspool.h"
#include "money.h"
#include "numberformat.h"
#include "queryhelpers.h"
#include "recordset.h"

using recpay::PartnerSummaryKind;
using recpay::SummaryRange;

QList<QStringList> OraclePartnerSummary(TVXDataSetSpool &pool, const PartnerSummaryKind &kind,
                                        const SummaryRange &range, const QString &nameFilter)
{
    // Region then name is the row order the product grid must also have. A name filter keeps only
    // an exact match.
    QString sql = QStringLiteral("SELECT 区域,%1,币种 FROM %2").arg(kind.nameColumn, kind.partnerTable);
    QVariantList values;
    if (!nameFilter.isEmpty()) {
        sql += QStringLiteral(" WHERE %1=?").arg(kind.nameColumn);
        values << nameFilter;
    }
    sql += QStringLiteral(" ORDER BY 区域,%1").arg(kind.nameColumn);
    const int m1 = range.firstStep(), m2 = range.lastStep();
    // There are m2 − m1 + 1 months at two columns each, plus region, partner and the two total
    // columns: 2(m2 − m1 + 1) + 4.
    const int columns = 2 * (m2 - m1) + 6;
    // A range whose last month is below its first starts in the year before. For example, 2006
    // with 10 to 3 starts in 2005.
    const int year = range.last < range.first ? range.year - 1 : range.year;
    QList<QStringList> grid;
    PooledQuery partners(pool, sql, values);
    for (partners->first(); !partners->eof(); partners->next()) {
        const QString name = partners->text(1), currency = partners->text(2);
        // An unknown currency symbol has no STBZB row, and the resulting rate decides that
        // partner's local cells.
        const long double rate = ParseNumber(QueryFieldText(
            pool, QStringLiteral("汇率"), QStringLiteral("SELECT 汇率 FROM STBZB WHERE 货币符号=?"), {currency}));
        QStringList line(columns);
        line[0] = partners->text(0);
        line[1] = name + QStringLiteral("(") + currency + QStringLiteral(")");
        bool used = false;
        for (int k = m1; k <= m2; ++k) {
            // Steps from 13 on fall in the following year: k = 13 gives year + 1 and month 1, and
            // k = 15 gives month 3. Month numbers carry no leading zero, as in "甲 2005-9".
            const QString number = QStringLiteral("%1 %2-%3").arg(name).arg(year + k / 13).arg(k % 13 + k / 13);
            // AVG over every statement with that number. Two statements of 100 and 300 open give
            // 200.
            PooledQuery avg(pool, QStringLiteral("SELECT AVG(总金额-%1) AS 未收款 FROM %2 WHERE 对帐单号=?")
                                      .arg(kind.settledColumn, kind.statementTable),
                            {number});
            const QString v = avg->isEmpty() ? QString() : Money::fromVariant(avg->value(0)).toString();
            // Only amounts above 0.0099 count as open, so 0.0099, zero and negative (overpaid)
            // months leave both cells empty.
            if (ParseNumber(v) > 0.0099L) {
                line[2 * (k - m1) + 2] = Money::parse(v).format(4, false, false);
                line[2 * (k - m1) + 3] = FormatAmount(4, false, false, ParseNumber(v) * rate);
                used = true;
            }
        }
        if (used)
            grid << line;
    }
    // The total line is appended even when no partner has an open month. Then the grid holds only
    // it.
    QStringList total(columns);
    total[0] = QStringLiteral("合计");
    grid << total;

    // Totals from the cell texts: local-currency columns over the partner lines, then every
    // line's two sums.
    const int rows = int(grid.size());
    // Only local columns are summed down, because currency columns mix currencies. The total
    // line's currency cells stay empty.
    for (int c = 3; c < columns; c += 2) {
        long double sum = 0;
        for (int r = 0; r < rows - 1; ++r)
            sum += ParseNumber(grid[r][c]);
        if (sum > 0.0099L)
            grid[rows - 1][c] = FormatAmount(4, false, false, sum);
    }
    // Runs over the total line too. Its currency cells are empty, so its currency sum is 0 and its
    // 币种金额 total stays empty.
    for (QStringList &line : grid) {
        long double a = 0, b = 0;
        for (int c = 2; c < columns - 2; c += 2)
            a += ParseNumber(line[c]);
        for (int c = 3; c < columns - 1; c += 2)
            b += ParseNumber(line[c]);
        if (a > 0.0099L)
            line[columns - 2] = FormatAmount(4, false, false, a);
        if (b > 0.0099L)
            line[columns - 1] = FormatAmount(4, false, false, b);
    }
    return grid;
}
