#include "numbering.h"

#include "datasetspool.h"
#include "dberror.h"
#include "numberformat.h"
#include "queryhelpers.h"
#include "sqldialect.h"

#include <QLocale>
#include <algorithm>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace {

// One date part written with `count` letters: 1/2 numeric, 3 short name, 4 long name.
QString datePart(const QDate &date, QChar letter, int count)
{
    const QLocale locale = QLocale::system();
    count = qMin(count, 4);
    switch (letter.unicode()) {
    case 'y':
        return count <= 2 ? date.toString(QStringLiteral("yy")) : date.toString(QStringLiteral("yyyy"));
    case 'm':
        if (count == 1)
            return QString::number(date.month());
        if (count == 2)
            return date.toString(QStringLiteral("MM"));
        return locale.monthName(date.month(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
    default:
        if (count == 1)
            return QString::number(date.day());
        if (count == 2)
            return date.toString(QStringLiteral("dd"));
        return locale.dayName(date.dayOfWeek(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
    }
}

} // namespace

QString NewBillNumber(TVXDataSetSpool &pool, const BillNumberTarget &bill, const QDateTime &now)
{
    // The rule is read afresh on every call, so a changed rule applies to the next number.
    QString prefix;
    int y = 0, m = 0, d = 0, n = 0;
    try {
        PooledQuery rule(pool, QStringLiteral("SELECT 单号前辍,年份位数,月份位数,日期位数,号码位数 FROM DJBHRULE WHERE 单据名称=?"),
                         {bill.BillName});
        if (rule->eof())
            return {};
        prefix = rule->text(0);
        y = int(ParseNumber(rule->text(1)));
        m = int(ParseNumber(rule->text(2)));
        d = int(ParseNumber(rule->text(3)));
        n = qMax(0, int(ParseNumber(rule->text(4))));
    } catch (const DbError &) {
        return {};
    }

    QString stem = prefix;
    const QDate today = now.date();
    if (y > 0)
        stem += datePart(today, QLatin1Char('y'), y);
    if (m > 0)
        stem += datePart(today, QLatin1Char('m'), m);
    if (d > 0)
        stem += datePart(today, QLatin1Char('d'), d);

    const QString pattern = stem + QString(n, QLatin1Char('_'));
    const QString key = bill.KeyFieldName;
    const QString top = QueryFirstText(
        pool, QStringLiteral("SELECT MAX(%1) AS %1 FROM %2 WHERE %1 LIKE ?").arg(key, bill.TableName), {pattern});
    const QString serial = top.isEmpty() ? QStringLiteral("0") : top.mid(stem.size(), 8).trimmed();
    qint64 highest = qint64(ParseNumber(serial));
    // A serial that outgrew its width (after 999 comes 1000) no longer fits the pattern: the
    // numbers of the stem with a longer serial of digits only count as well, so the next number
    // follows the highest serial stored, whatever its width.
    try {
        PooledQuery longer(pool, QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE ?").arg(key, bill.TableName),
                           {pattern + QStringLiteral("_%")});
        for (longer->first(); !longer->eof(); longer->next()) {
            const QString tail = longer->text(0).mid(stem.size());
            if (tail.size() > 18 || tail.isEmpty())
                continue;
            bool digits = true;
            for (const QChar c : tail)
                digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (digits)
                highest = std::max(highest, tail.toLongLong());
        }
    } catch (const DbError &) {
        // As for the highest number of the pattern: a failing read counts as none.
    }
    const qint64 next = highest + 1;
    return stem + PadLeft(QString::number(next), n, QLatin1Char('0'));
}

bool NumberGeneratedAtSave(TVXDataSetSpool &pool, const QString &billName)
{
    return !QueryFirstText(pool, QStringLiteral("SELECT 保存时生成 FROM DJBHRULE WHERE 单据名称=?"), {billName}).isEmpty();
}

namespace {

void RunControlStatement(const QSqlDatabase &db, const QString &sql)
{
    if (sql.isEmpty())
        return;
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(q.lastError().text(), q.lastError().nativeErrorCode());
}

} // namespace

QString StoreWithNewBillNumber(TVXDataSetSpool &pool, const BillNumberTarget &bill,
                               const std::function<void(const QString &number)> &store, const QDateTime &now)
{
    const SqlDialect &dialect = pool.dialect();
    const QSqlDatabase db = pool.database();
    // Stations saving bills of one kind queue up here until the saving transaction ends, so the
    // highest stored number each reads already counts the bills saved before it.
    if (!dialect.transactionLock().isEmpty()) {
        QSqlQuery lock(db);
        lock.prepare(dialect.transactionLock());
        lock.addBindValue(QStringLiteral("bill_number:") + bill.BillName);
        if (!lock.exec())
            throw DbError(lock.lastError().text(), lock.lastError().nativeErrorCode());
    }
    const QString savepoint = QStringLiteral("bill_number");
    // The key of the number column still guards against a program that stores numbers without
    // the lock: each lost race means another station has stored a bill, and the bound only stops
    // a fault from looping for ever.
    constexpr int attempts = 200;
    for (int attempt = 1;; ++attempt) {
        const QString number = NewBillNumber(pool, bill, now);
        if (number.isEmpty())
            throw DbError(QStringLiteral("单据 %1 没有编号规则").arg(bill.BillName));
        RunControlStatement(db, dialect.savepoint(savepoint));
        try {
            store(number);
            RunControlStatement(db, dialect.releaseSavepoint(savepoint));
            return number;
        } catch (const DbError &e) {
            RunControlStatement(db, dialect.rollbackToSavepoint(savepoint));
            RunControlStatement(db, dialect.releaseSavepoint(savepoint));
            if (!dialect.isUniqueViolation(e.nativeCode(), e.message()) || attempt >= attempts)
                throw;
            // A short pause of random length keeps the stations from meeting again at once.
            QThread::usleep(QRandomGenerator::global()->bounded(200, 2000));
        }
    }
}
