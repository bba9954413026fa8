/*
 * Runs the two bare reads once each: the prepared statement is bound, executed and stepped to its
 * first row, and the first column goes to DoNotOptimize. No result or error is checked.
 */
#include "barenumbering.h"

#include <QSqlQuery>
#include <QVariant>
#include <benchmark/benchmark.h>

void ReadReceiptNumberingByHand(const QSqlDatabase &db)
{
    QSqlQuery rule(db);
    rule.prepare(QStringLiteral("SELECT 单号前辍,年份位数,月份位数,日期位数,号码位数 FROM DJBHRULE WHERE 单据名称=?"));
    rule.bindValue(0, QStringLiteral("收款单"));
    rule.exec();
    rule.next();
    benchmark::DoNotOptimize(rule.value(0).toString());
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT MAX(收款单号) FROM XSSKB WHERE 收款单号 LIKE ?"));
    q.bindValue(0, QStringLiteral("SK2412______"));
    q.exec();
    q.next();
    benchmark::DoNotOptimize(q.value(0).toString());
}
