/*
 * Works out the expected held figures for each "order|material" straight from the stored tables,
 * in whole units of 1/10 000 so that no sums go through binary fractions. HeldOracle first reads
 * each order's firm, which orders are open and each order line's BOM, then adds required, issued
 * and returned quantities from their bills for the orders chosen. It then loads every BOM into a
 * Boms, converting each usage to per-unit form. For each product received on an order, Boms::usage
 * gives the materials used per unit, and received × usage is added as consumption to the lines the
 * order already has. Each query runs through Rows, which fails the test on an SQL error.
 */
#include "heldoracle.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// 1 unit = 0.0001, so four decimal places are kept exactly.
constexpr qint64 kScale = 10000;

// Going through fixed six-decimal text avoids the binary error of the double. Example: 2.34565 →
// "2.345650" → 2 345 650 millionths → (2 345 650+50)/100 = 23 457 units, i.e. 2.3457. The sign is
// taken off first so that rounding goes away from zero; null counts as 0.
qint64 Units(const QVariant &v)
{
    if (v.isNull())
        return 0;
    const QString text = QString::number(v.toDouble(), 'f', 6);
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString digits = negative ? text.mid(1) : text;
    const qint64 whole = digits.section(QLatin1Char('.'), 0, 0).toLongLong();
    const QString frac = (digits.section(QLatin1Char('.'), 1) + QStringLiteral("000000")).left(6);
    qint64 micro = whole * 1000000 + frac.toLongLong();
    const qint64 units = (micro + 50) / 100;  // half away from zero at the fourth place
    return negative ? -units : units;
}

// a × b / kScale rounded half away from zero.
qint64 Times(qint64 a, qint64 b)
{
    // A 128-bit product cannot overflow for any two qint64 values. Example: 20 (200 000) × 0.5 (5
    // 000) = 10⁹, / 10 000 = 100 000, i.e. 10.
    const __int128 p = __int128(a) * b;
    const __int128 half = kScale / 2;
    return qint64(p >= 0 ? (p + half) / kScale : -((-p + half) / kScale));
}

// a / b in units, rounded half away from zero.
qint64 Divide(qint64 a, qint64 b)
{
    // A zero base counts as 1, the same rule as in MulDiv.
    if (b == 0)
        b = kScale;
    const __int128 n = __int128(a) * kScale;
    const bool negative = (n < 0) != (b < 0);
    const __int128 an = n < 0 ? -n : n, ab = b < 0 ? -b : b;
    // Adding half the divisor before dividing rounds half up in magnitude; the sign is restored
    // after. Example: 1/3 → 10⁸/30 000 = 3 333.33 → 3 333, i.e. 0.3333.
    const qint64 q = qint64((an + ab / 2) / ab);
    return negative ? -q : q;
}

template <class Fn>
void Rows(const QSqlDatabase &db, const QString &sql, Fn fn)
{
    QSqlQuery q(db);
    // Each query is read once, front to back.
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        // An SQL error fails the test and contributes no rows, so the comparison that follows
        // fails too.
        ADD_FAILURE() << q.lastError().text().toStdString();
        return;
    }
    while (q.next())
        fn(q);
}

// BOM data keyed by code; usages are per unit of the product, in units.
struct Boms {
    QHash<QString, QString> defaultOf;                   // product → BOM
    QHash<QString, QList<QPair<QString, qint64>>> rows;  // BOM → component, usage per unit

    QList<QPair<QString, qint64>> components(const QString &product, const QString &bom) const
    {
        // An explicit line BOM is used as given; otherwise the product's entry in defaultOf.
        const QString b = bom.isEmpty() ? defaultOf.value(product) : bom;
        // No rows for that BOM, including no BOM at all, means the product stands for itself at 1
        // per unit.
        if (!rows.contains(b))
            return {{product, kScale}};
        // Repeated components of one BOM are summed into one entry, and the QMap returns them
        // sorted by code.
        QMap<QString, qint64> merged;
        for (const auto &[component, u] : rows.value(b))
            merged[component] += u;
        return {merged.keyValueBegin(), merged.keyValueEnd()};
    }

    // Usage per unit of product: its components, each made in turn from its own components unless
    // the order sends it (sent) or it has none.
    QMap<QString, qint64> usage(const QString &product, const QString &bom, const QSet<QString> &sent) const
    {
        QMap<QString, qint64> out;
        for (const auto &[c, u] : components(product, bom)) {
            // The product itself or a material the order lists stays as it is; every other
            // component is replaced by its own default-BOM components.
            if (c == product || sent.contains(c)) {
                out[c] += u;
                continue;
            }
            // A component with no BOM comes back as itself at kScale, so Times(u, kScale) keeps u
            // unchanged.
            for (const auto &[d, u2] : components(c, QString()))
                out[d] += Times(u, u2);
        }
        return out;
    }
};

} // namespace

// The fraction is padded to four digits, then trailing zeros are dropped: 3 → "0.0003", 125 000 →
// "12.5".
QString UnitsText(qint64 units)
{
    const bool negative = units < 0;
    const qint64 a = negative ? -units : units;
    QString text = QString::number(a / kScale);
    if (const qint64 frac = a % kScale) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        text += QLatin1Char('.') + f;
    }
    return negative ? QLatin1Char('-') + text : text;
}

QMap<QString, OracleHeld> HeldOracle(const QSqlDatabase &db, bool openOnly)
{
    QHash<QString, QString> firmOf;
    Rows(db, QStringLiteral("SELECT 订单号, 加工厂商 FROM WWDDB"), [&](QSqlQuery &q) {
        firmOf.insert(q.value(0).toString(), q.value(1).toString());
    });
    // An order is open when any of its product lines was received less than ordered.
    QSet<QString> open;
    QHash<QString, QString> lineBom;  // order|product → BOM
    Rows(db, QStringLiteral("SELECT 订单号, 物料编号, 数量, 已交数, BOM FROM WWDDB_ITEM ORDER BY ID"), [&](QSqlQuery &q) {
        const QString order = q.value(0).toString();
        if (Units(q.value(2)) > Units(q.value(3)))
            open.insert(order);
        const QString key = order + QLatin1Char('|') + q.value(1).toString();
        // Lines are read in ID order, and a BOM is stored only while the key has none yet, so the
        // first line of that order and product with a non-blank BOM decides it.
        if (lineBom.value(key).trimmed().isEmpty())
            lineBom.insert(key, q.value(4).toString().trimmed());
    });
    // An order must be in WWDDB; with openOnly it must also be open.
    auto chosen = [&](const QString &order) { return firmOf.contains(order) && (!openOnly || open.contains(order)); };

    QMap<QString, OracleHeld> out;
    // Creates the entry on first use and stamps it with the order's firm.
    auto entry = [&](const QString &order, const QString &code) -> OracleHeld & {
        OracleHeld &h = out[order + QLatin1Char('|') + code];
        h.firm = firmOf.value(order);
        return h;
    };
    Rows(db, QStringLiteral("SELECT 订单号, 物料编号, 数量 FROM WWDDB_YLB"), [&](QSqlQuery &q) {
        if (chosen(q.value(0).toString()))
            entry(q.value(0).toString(), q.value(1).toString()).required += Units(q.value(2));
    });
    Rows(db, QStringLiteral("SELECT H.外发订单号, I.物料编号, I.数量 FROM WWLLB H, WWLLB_ITEM I WHERE I.领料单号 = H.领料单号"),
         [&](QSqlQuery &q) {
             if (chosen(q.value(0).toString()))
                 entry(q.value(0).toString(), q.value(1).toString()).issued += Units(q.value(2));
         });
    Rows(db, QStringLiteral("SELECT H.外发订单号, I.物料编号, I.数量 FROM WWTLB H, WWTLB_ITEM I WHERE I.退料单号 = H.退料单号"),
         [&](QSqlQuery &q) {
             if (chosen(q.value(0).toString()))
                 entry(q.value(0).toString(), q.value(1).toString()).returned += Units(q.value(2));
         });

    Boms boms;
    Rows(db, QStringLiteral("SELECT 产品编号, 编号 FROM BOMDB ORDER BY 默认使用 DESC, ID DESC"), [&](QSqlQuery &q) {
        boms.defaultOf.insert(q.value(0).toString(), q.value(1).toString());  // the last insert wins
    });
    Rows(db, QStringLiteral("SELECT 编号, 子件编号, 用量, 基数 FROM BOMDB_ITEM ORDER BY ID"), [&](QSqlQuery &q) {
        // A blank or zero base gives 0 units, which Divide treats as 1; usage 1 over base 3
        // becomes 3 333 units per product.
        const qint64 base = Units(q.value(3));
        boms.rows[q.value(0).toString()].append({q.value(1).toString(), Divide(Units(q.value(2)), base)});
    });
    QMap<QString, qint64> received;  // order|product
    Rows(db, QStringLiteral("SELECT H.外发订单号, I.物料编号, I.数量 FROM WWRKB H, WWRKB_ITEM I WHERE I.入库单号 = H.入库单号"),
         [&](QSqlQuery &q) {
             if (chosen(q.value(0).toString()))
                 received[q.value(0).toString() + QLatin1Char('|') + q.value(1).toString()] += Units(q.value(2));
         });
    for (auto it = received.cbegin(); it != received.cend(); ++it) {
        const QString order = it.key().section(QLatin1Char('|'), 0, 0);
        const QString product = it.key().section(QLatin1Char('|'), 1);
        // The materials that already have an entry for this order are those the order lists or
        // that were issued or returned on it; the product's explosion stops at them.
        QSet<QString> sent;
        for (auto l = out.cbegin(); l != out.cend(); ++l)
            if (l.key().startsWith(order + QLatin1Char('|')))
                sent.insert(l.key().section(QLatin1Char('|'), 1));
        const QMap<QString, qint64> perUnit = boms.usage(product, lineBom.value(it.key()), sent);
        for (auto u = perUnit.cbegin(); u != perUnit.cend(); ++u) {
            // find rather than operator[] means consumption is only added to existing lines and
            // never creates one, so out's keys and the sets built from it stay the same throughout
            // the loop.
            auto line = out.find(order + QLatin1Char('|') + u.key());
            if (line != out.end())
                line->consumed += Times(it.value(), u.value());
        }
    }
    return out;
}
