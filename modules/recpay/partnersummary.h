#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TVXDataSetSpool;

namespace recpay {

// What tells the receivables summary from the payables summary: the partner table and its name
// column, the monthly statement table and its settled column, the header of the name column.
struct PartnerSummaryKind {
    QString partnerTable;    // XSKHB / CGGYSB
    QString nameColumn;      // 客户名 / 供应商名
    QString nameHeader;      // 客户 / 供应商
    QString statementTable;  // XSYJB / CGYJB
    QString settledColumn;   // 已收款 / 已付款
    QString title;           // 应收款总表 / 应付款总表

    static const PartnerSummaryKind &receivables();
    static const PartnerSummaryKind &payables();
};

// A range of months: from `first` to `last` included of `year`; a last month before the first
// runs over the turn of the year and `year` is then the year of the last month.
struct SummaryRange {
    int year = 0;
    int first = 1;
    int last = 12;

    // Steps first … last (last + 12 over the turn of the year); step k is calendar month
    // MonthOfStep(k) of year YearOfStep(k).
    int firstStep() const { return first; }
    int lastStep() const { return last < first ? last + 12 : last; }
    int stepCount() const { return lastStep() - firstStep() + 1; }
    static int MonthOfStep(int k) { return k % 13 + k / 13; }
    int YearOfStep(int k) const { return (last < first ? year - 1 : year) + k / 13; }
    // The statement number of a partner for step k: name, a blank, year-month.
    QString StatementNumber(const QString &name, int k) const;
    // " 2006-3": what every statement number of step k ends with.
    QString StatementSuffix(int k) const;
    int ColumnCount() const { return 2 * stepCount() + 4; }
};

// The grid's headers for a range: 区域, the name header, two per month ("三月|币种金额",
// "三月|本币金额", months written digit by digit), the two totals.
QStringList SummaryHeaders(const PartnerSummaryKind &kind, const SummaryRange &range);

// The summary's lines below the header: one per partner (region, then name) with an amount of
// more than 0.0099 outstanding in a month of the range, then the total line "合计". Each line
// holds range.ColumnCount() texts; amounts are written with at most four decimals, zero as "".
// Reads the partners, the rates and the statements of the range in one statement each,
// whatever the number of partners and months. nameFilter (when not empty) restricts it to one
// partner, otherwise regionFilter (when not empty) to one region. progress is told of every
// partner as its line is made. Throws DbError.
QList<QStringList> ComputePartnerSummary(TVXDataSetSpool &pool, const PartnerSummaryKind &kind,
                                         const SummaryRange &range, const QString &nameFilter,
                                         const QString &regionFilter = {},
                                         const std::function<void(int done, int total)> &progress = {});

} // namespace recpay
