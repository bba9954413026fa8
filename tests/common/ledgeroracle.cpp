/*
 * Checks stored settlement figures against what the bills imply. LedgerOpening::read snapshots
 * document, return, prepayment and account figures before the bills under test run.
 * LedgerMismatches then rebuilds each figure from that snapshot plus both bill tables' lines and
 * headers, compares it with what is stored now, and lists documents settled outside their amount.
 */
#include "ledgeroracle.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// Column 0 is the key and column 1 the amount; a repeated key keeps its last row, and a failed
// query gives an empty map.
QMap<QString, Money> Read(const QSqlDatabase &db, const QString &sql)
{
    QMap<QString, Money> values;
    QSqlQuery q(db);
    q.exec(sql);
    while (q.next())
        values[q.value(0).toString()] = Money::fromVariant(q.value(1));
    return values;
}

const char *const kDocuments = "SELECT 出货单号, 已收款 FROM XSPTB UNION ALL SELECT 入库单号, 已付款 FROM CGKDB";
const char *const kReturns = "SELECT 退货单号, 已退款 FROM XSTHB UNION ALL SELECT 退货单号, 已退款 FROM CGTHB";
const char *const kPrepayments = "SELECT 客户名, 预收款 FROM XSKHB UNION ALL SELECT 供应商名, 预付款 FROM CGGYSB";
const char *const kAccounts = "SELECT 帐户名 || '/' || 币别, 金额 FROM ZHJEB";

} // namespace

LedgerOpening LedgerOpening::read(const QSqlDatabase &db)
{
    LedgerOpening o;
    o.documents = Read(db, QString::fromUtf8(kDocuments));
    const QMap<QString, Money> returns = Read(db, QString::fromUtf8(kReturns));
    // Returns share the documents map, so a return number equal to a document number replaces that
    // document's amount.
    for (auto it = returns.cbegin(); it != returns.cend(); ++it)
        o.documents[it.key()] = it.value();
    o.prepayments = Read(db, QString::fromUtf8(kPrepayments));
    o.accounts = Read(db, QString::fromUtf8(kAccounts));
    return o;
}

QStringList LedgerMismatches(const QSqlDatabase &db, const LedgerOpening &opening)
{
    QStringList out;
    auto differ = [&out](const QString &what, const QString &name, Money stored, Money implied) {
        if (stored != implied)
            out << QStringLiteral("%1 %2: stored %3, the bills imply %4").arg(what, name, stored.toString(), implied.toString());
    };
    QMap<QString, Money> lines;  // document -> what stored lines put on it (returns negative)
    QMap<QString, Money> prepay = opening.prepayments;
    QMap<QString, Money> accounts = opening.accounts;
    // One pass per bill table: false reads the customer side, true the supplier side; they differ
    // only in column names and in the sign of cash and bank movements.
    for (bool supplier : {false, true}) {
        const QString head = supplier ? "CGFKB" : "XSSKB";
        const QString partner = supplier ? "供应商" : "客户";
        const QString used = supplier ? "预付" : "预收";
        const QString mode = supplier ? "超付处理" : "超收处理", excess = supplier ? "超付金额" : "超收金额";
        const QString toPrepay = supplier ? "转预付" : "转预收";
        const int sign = supplier ? -1 : 1;
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT 立帐单据, 本次冲销 FROM %1_ITEM").arg(head));
        while (q.next())
            lines[q.value(0).toString()] += Money::fromVariant(q.value(1));
        q.exec(QStringLiteral("SELECT %1, %2, %3, %4, 现金, 现金帐户, 银行存款, 银行存款帐户, 币种 FROM %5")
                   .arg(partner, used, mode, excess, head));
        while (q.next()) {
            const QString who = q.value(0).toString();
            const Money u = Money::fromVariant(q.value(1));
            const Money x = Money::fromVariant(q.value(3));
            // Example: opening prepayment 100, an excess of 30 under the to-prepay mode and 20
            // used give 110; an excess under any other mode adds nothing.
            if (x > Money() && q.value(2).toString().trimmed() == toPrepay)
                prepay[who] += x;
            if (u > Money())
                prepay[who] -= u;
            const QString currency = q.value(8).toString();
            // Columns 4 and 6 hold the cash and bank amounts, each followed by its account; a
            // blank account or currency skips it. Example: opening 100 on A/X, 30 cash into A on a
            // customer bill and 50 bank from A on a supplier bill imply 80.
            for (int c : {4, 6}) {
                const QString account = q.value(c + 1).toString();
                if (!account.trimmed().isEmpty() && !currency.trimmed().isEmpty()) {
                    const Money m = Money::fromVariant(q.value(c));
                    accounts[account + '/' + currency] += sign > 0 ? m : -m;
                }
            }
        }
    }
    const QMap<QString, Money> documents = Read(db, QString::fromUtf8(kDocuments));
    for (auto it = documents.cbegin(); it != documents.cend(); ++it)
        differ(QStringLiteral("document"), it.key(), it.value(), opening.documents.value(it.key()) + lines.value(it.key()));
    const QMap<QString, Money> returns = Read(db, QString::fromUtf8(kReturns));
    for (auto it = returns.cbegin(); it != returns.cend(); ++it)
        differ(QStringLiteral("return"), it.key(), it.value(), opening.documents.value(it.key()) - lines.value(it.key()));
    const QMap<QString, Money> prepayments = Read(db, QString::fromUtf8(kPrepayments));
    for (auto it = prepayments.cbegin(); it != prepayments.cend(); ++it)
        differ(QStringLiteral("prepayment"), it.key(), it.value(), prepay.value(it.key()));
    const QMap<QString, Money> balances = Read(db, QString::fromUtf8(kAccounts));
    for (auto it = balances.cbegin(); it != balances.cend(); ++it)
        differ(QStringLiteral("account"), it.key(), it.value(), accounts.value(it.key()));
    // The loop above walks only stored rows, so accounts the bills bring to a nonzero balance
    // without a row are reported here.
    for (auto it = accounts.cbegin(); it != accounts.cend(); ++it)
        if (!it.value().isZero() && !balances.contains(it.key()))
            out << QStringLiteral("account %1: no row, the bills imply %2").arg(it.key(), it.value().toString());
    // No document is settled beyond its amount.
    const char *const beyond[] = {
        "SELECT 出货单号 FROM XSPTB WHERE (原币金额>=0 AND (已收款>原币金额 OR 已收款<0)) OR (原币金额<0 AND (已收款<原币金额 OR 已收款>0))",
        "SELECT 退货单号 FROM XSTHB WHERE 已退款>原币金额 OR 已退款<0",
        "SELECT 入库单号 FROM CGKDB WHERE 已付款>原币金额 OR 已付款<0"};
    // Each query lists documents settled outside the range from zero to their amount; only the
    // first allows a negative amount, with the range reversed.
    for (const char *sql : beyond) {
        QSqlQuery q(db);
        q.exec(QString::fromUtf8(sql));
        while (q.next())
            out << QStringLiteral("document %1 settled beyond its amount").arg(q.value(0).toString());
    }
    return out;
}
