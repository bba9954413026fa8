#include "materialheld.h"

#include "datasetspool.h"
#include "explodebom.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>

namespace outsrc {

namespace {

// The chosen orders as a condition on the order header H, with its values.
struct OrderCondition {
    QString sql;
    QVariantList values;
};

OrderCondition ChosenOrders(const HeldFilter &filter)
{
    if (!filter.order.isEmpty())
        return {QStringLiteral("H.订单号 = ?"), {filter.order}};
    QStringList parts;
    QVariantList values;
    if (filter.openOnly)
        parts << QStringLiteral("EXISTS (SELECT 1 FROM WWDDB_ITEM P WHERE P.订单号 = H.订单号 "
                                "AND P.数量 > COALESCE(P.已交数, 0))");
    if (!filter.firm.isEmpty()) {
        parts << QStringLiteral("H.加工厂商 = ?");
        values << filter.firm;
    }
    return {parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(QStringLiteral(" AND ")), values};
}

QString DateText(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    return value.toString().left(10);
}

struct MaterialKey {
    QString order;
    QString code;
    friend bool operator==(const MaterialKey &, const MaterialKey &) = default;
};
size_t qHash(const MaterialKey &k, size_t seed = 0) { return qHashMulti(seed, k.order, k.code); }

// A product and the BOM it is made by (empty: its default BOM).
struct ProductBom {
    QString product;
    QString bom;
    friend bool operator==(const ProductBom &, const ProductBom &) = default;
    friend bool operator<(const ProductBom &a, const ProductBom &b)
    {
        return a.product != b.product ? a.product < b.product : a.bom < b.bom;
    }
};
size_t qHash(const ProductBom &k, size_t seed = 0) { return qHashMulti(seed, k.product, k.bom); }

struct OrderHead {
    QString firm;
    QString date;
};

// Runs a statement over the chosen orders and hands every row to onRow.
template <class RowFn>
void ReadRows(TVXDataSetSpool &pool, const QString &sql, const OrderCondition &orders, RowFn onRow)
{
    PooledQuery q(pool, sql + QStringLiteral(" WHERE ") + orders.sql, orders.values);
    for (q->first(); !q->eof(); q->next())
        onRow(*q);
}

} // namespace

QList<HeldLine> MaterialHeldAtFirms(TVXDataSetSpool &pool, const HeldFilter &filter)
{
    const OrderCondition orders = ChosenOrders(filter);

    QHash<QString, OrderHead> heads;
    ReadRows(pool, QStringLiteral("SELECT H.订单号, H.加工厂商, H.下单时间 FROM WWDDB H"), orders, [&](Recordset &r) {
        heads.insert(r.text(0), {r.text(1), DateText(r.value(2))});
    });
    if (heads.isEmpty())
        return {};

    // Every material line of an order's list, issue and return adds to one entry per material.
    QHash<MaterialKey, HeldLine> lines;
    auto lineOf = [&](const QString &order, const QString &code, Recordset &r, int nameColumn) -> HeldLine & {
        auto it = lines.find({order, code});
        if (it == lines.end()) {
            HeldLine line;
            line.order = order;
            line.code = code;
            line.name = r.text(nameColumn);
            line.unit = r.text(nameColumn + 1);
            it = lines.insert({order, code}, line);
        }
        return *it;
    };
    ReadRows(pool,
             QStringLiteral("SELECT Y.订单号, Y.物料编号, Y.品名规格, Y.单位, Y.数量 FROM WWDDB_YLB Y "
                            "JOIN WWDDB H ON H.订单号 = Y.订单号"),
             orders, [&](Recordset &r) { lineOf(r.text(0), r.text(1), r, 2).required += Money::fromVariant(r.value(4)); });
    ReadRows(pool,
             QStringLiteral("SELECT L.外发订单号, I.物料编号, I.品名规格, I.单位, I.数量 FROM WWLLB L "
                            "JOIN WWLLB_ITEM I ON I.领料单号 = L.领料单号 JOIN WWDDB H ON H.订单号 = L.外发订单号"),
             orders, [&](Recordset &r) { lineOf(r.text(0), r.text(1), r, 2).issued += Money::fromVariant(r.value(4)); });
    ReadRows(pool,
             QStringLiteral("SELECT T.外发订单号, I.物料编号, I.品名规格, I.单位, I.数量 FROM WWTLB T "
                            "JOIN WWTLB_ITEM I ON I.退料单号 = T.退料单号 JOIN WWDDB H ON H.订单号 = T.外发订单号"),
             orders, [&](Recordset &r) { lineOf(r.text(0), r.text(1), r, 2).returned += Money::fromVariant(r.value(4)); });

    // The BOM each product of an order is made by (its line's BOM; none: the product's default).
    QHash<MaterialKey, QString> productBom;
    ReadRows(pool,
             QStringLiteral("SELECT P.订单号, P.物料编号, P.BOM FROM WWDDB_ITEM P JOIN WWDDB H ON H.订单号 = P.订单号"),
             orders, [&](Recordset &r) {
                 const MaterialKey key{r.text(0), r.text(1)};
                 if (productBom.value(key).trimmed().isEmpty())
                     productBom.insert(key, r.text(2).trimmed());
             });
    QHash<MaterialKey, Money> received;
    ReadRows(pool,
             QStringLiteral("SELECT K.外发订单号, I.物料编号, I.数量 FROM WWRKB K "
                            "JOIN WWRKB_ITEM I ON I.入库单号 = K.入库单号 JOIN WWDDB H ON H.订单号 = K.外发订单号"),
             orders, [&](Recordset &r) { received[{r.text(0), r.text(1)}] += Money::fromVariant(r.value(2)); });

    // Usage per unit of every (product, BOM) received, one BOM level at a time: the explosion of
    // each product by its BOM, then of each component by its own default BOM. One explosion per
    // set of products in which each product appears once.
    const Money one = Money::parse(QStringLiteral("1"));
    QHash<ProductBom, QMap<QString, Money>> firstLevel;
    {
        QSet<ProductBom> seen;
        for (auto it = received.cbegin(); it != received.cend(); ++it)
            seen.insert({it.key().code, productBom.value(it.key())});
        QList<ProductBom> pending(seen.cbegin(), seen.cend());
        std::sort(pending.begin(), pending.end());
        while (!pending.isEmpty()) {
            QStringList products;
            QHash<QString, QString> boms;
            QList<ProductBom> later;
            for (const ProductBom &pair : std::as_const(pending)) {
                if (products.contains(pair.product)) {
                    later << pair;
                    continue;
                }
                products << pair.product;
                if (!pair.bom.isEmpty())
                    boms.insert(pair.product, pair.bom);
            }
            const QMap<QString, QMap<QString, Money>> perProduct = BomUsagePerUnit(pool, products, 1, boms);
            for (const QString &product : std::as_const(products))
                firstLevel.insert({product, boms.value(product)}, perProduct.value(product));
            pending = later;
        }
    }
    QStringList components;
    for (auto it = firstLevel.cbegin(); it != firstLevel.cend(); ++it)
        for (auto c = it->cbegin(); c != it->cend(); ++c)
            if (c.key() != it.key().product && !components.contains(c.key()))
                components << c.key();
    const QMap<QString, QMap<QString, Money>> secondLevel =
        components.isEmpty() ? QMap<QString, QMap<QString, Money>>() : BomUsagePerUnit(pool, components, 1);

    // Consumption of the materials each order lists or was sent. A material the order sends out is
    // used as it is; a component the order does not send is made by the firm from its own
    // components (one level further down, as far as an order's material list is worked out).
    for (auto it = received.cbegin(); it != received.cend(); ++it) {
        const QString &order = it.key().order;
        const QString &product = it.key().code;
        QMap<QString, Money> perUnit;
        const QMap<QString, Money> first = firstLevel.value({product, productBom.value(it.key())});
        for (auto c = first.cbegin(); c != first.cend(); ++c) {
            const bool sent = lines.contains({order, c.key()});
            const auto below = secondLevel.constFind(c.key());
            if (sent || c.key() == product || below == secondLevel.cend() || kHeldExplosionLevels < 2) {
                perUnit[c.key()] += c.value();
                continue;
            }
            for (auto d = below->cbegin(); d != below->cend(); ++d)
                perUnit[d.key()] += MulDiv(c.value(), d.value(), one);
        }
        for (auto u = perUnit.cbegin(); u != perUnit.cend(); ++u) {
            auto line = lines.find({order, u.key()});
            if (line != lines.end())
                line->consumed += MulDiv(it.value(), u.value(), one);
        }
    }

    QList<HeldLine> out;
    out.reserve(lines.size());
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        HeldLine line = it.value();
        const OrderHead head = heads.value(line.order);
        line.firm = head.firm;
        line.orderDate = head.date;
        line.held = line.issued - line.returned - line.consumed;
        out << line;
    }
    std::sort(out.begin(), out.end(), [](const HeldLine &a, const HeldLine &b) {
        if (a.firm != b.firm)
            return a.firm < b.firm;
        if (a.order != b.order)
            return a.order < b.order;
        return a.code < b.code;
    });
    return out;
}

} // namespace outsrc
