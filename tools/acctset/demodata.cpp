/*
 * Builds the whole demo account set through one DemoWriter: master data first, then scale copies
 * of DemoCompany, then the stock and balance rows, a few log rows and the print formats. Every
 * copy draws bill numbers from the same BillNumbers and adds into the same DemoTotals. That is why
 * the KCB, JCZHB and ZHJEB rows can only be written once the last copy has run. Each writer call
 * inserts rows directly and keeps no state of its own.
 */
#include "demodata.h"

#include "democompany.h"
#include "demomasterdata.h"
#include "demoprintformats.h"
#include "demowriter.h"

namespace {

// Writes one KCB row per material code in the summed stock, costed at the catalog price, then one
// JCZHB row per opening balance dated to the year and month the books start, then one ZHJEB row
// per closing balance. Balance keys are "account|currency": section 0 gives the account and
// section 1 gives the currency.
void WriteTotals(DemoWriter &w, const DemoTotals &totals, const QDate &booksStart)
{
    for (auto it = totals.stock.cbegin(); it != totals.stock.cend(); ++it) {
        const DemoMaterial &m = DemoMaterialByCode(it.key());
        w.insert(QStringLiteral("KCB"), {{QStringLiteral("仓库名称"), m.warehouse},
                                         {QStringLiteral("物料编号"), m.code},
                                         {QStringLiteral("库存数量"), QtyValue(it.value())},
                                         {QStringLiteral("成本单价"), PriceValue(m.price)}});
    }
    for (auto it = totals.openingBalances.cbegin(); it != totals.openingBalances.cend(); ++it)
        w.insert(QStringLiteral("JCZHB"), {{QStringLiteral("帐户名"), it.key().section(QLatin1Char('|'), 0, 0)},
                                           {QStringLiteral("币别"), it.key().section(QLatin1Char('|'), 1)},
                                           {QStringLiteral("期初金额"), MoneyValue(it.value())},
                                           {QStringLiteral("年份"), booksStart.year()},
                                           {QStringLiteral("月份"), booksStart.month()}});
    for (auto it = totals.balances.cbegin(); it != totals.balances.cend(); ++it)
        w.insert(QStringLiteral("ZHJEB"), {{QStringLiteral("帐户名"), it.key().section(QLatin1Char('|'), 0, 0)},
                                           {QStringLiteral("币别"), it.key().section(QLatin1Char('|'), 1)},
                                           {QStringLiteral("金额"), MoneyValue(it.value())}});
}

// Three fixed log rows dated the day before today, numbered 1 to 3; the second DateTimeText
// argument is 8 plus the number, so they get 9, 10 and 11.
void WriteLogRows(DemoWriter &w, const QDate &today)
{
    const QList<QStringList> rows = {
        {kAdminUser, QStringLiteral("登录"), QStringLiteral("登陆系统 成功")},
        {kAdminUser, QStringLiteral("退出"), QStringLiteral("退出系统")},
        {kFinanceUser, QStringLiteral("登录"), QStringLiteral("登陆系统 成功")},
    };
    int number = 0;
    for (const QStringList &r : rows) {
        ++number;
        w.insert(QStringLiteral("LOG"), {{QStringLiteral("编号"), number},
                                         {QStringLiteral("时间"), DateTimeText(today.addDays(-1), 8 + number)},
                                         {QStringLiteral("操作员"), r[0]},
                                         {QStringLiteral("类型"), QStringLiteral("信息")},
                                         {QStringLiteral("动作"), r[1]},
                                         {QStringLiteral("描述"), r[2]}});
    }
}

} // namespace

// The books open eleven months before the first of today's month, so the year of bills ends with
// the month under way; a today in March gives a start on 1 April of the year before.
void FillDemoData(const QSqlDatabase &db, int scale, const QDate &today)
{
    DemoWriter writer(db);
    const QDate booksStart = QDate(today.year(), today.month(), 1).addMonths(-11);
    WriteDemoMasterData(writer, booksStart);
    BillNumbers numbers;
    DemoTotals totals;
    // Each copy is built, run and dropped in turn, so copies affect one another only through the
    // shared numbers and totals.
    for (int copy = 0; copy < scale; ++copy)
        DemoCompany(writer, numbers, totals, copy, booksStart, today).run();
    WriteTotals(writer, totals, booksStart);
    WriteLogRows(writer, today);
    WriteDemoPrintFormats(writer);
}
