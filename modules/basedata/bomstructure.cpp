#include "bomstructure.h"

#include "datasetspool.h"

#include <QHash>
#include <QSet>
#include <functional>

namespace basedata {

namespace {

constexpr int kChunk = 400;  // values bound in one IN list

QString Placeholders(int n)
{
    QString s;
    s.reserve(n * 2);
    for (int i = 0; i < n; ++i)
        s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

// Runs sql (with one %1 for the placeholders of an IN list) for the keys, chunk by chunk.
template <class RowFunction>
void ForChunks(TVXDataSetSpool &pool, const QString &sql, const QStringList &keys, RowFunction row)
{
    for (qsizetype from = 0; from < keys.size(); from += kChunk) {
        const QStringList part = keys.mid(from, kChunk);
        QVariantList values;
        values.reserve(part.size());
        for (const QString &k : part)
            values << k;
        PooledQuery q(pool, sql.arg(Placeholders(int(part.size()))), values);
        for (q->first(); !q->eof(); q->next())
            row(*q);
    }
}

struct Component {
    QString code, name, type;
    double usage = 0, base = 1;
};

// The default BOM (highest 默认使用, then lowest ID) of each of the products.
QHash<QString, QString> DefaultBoms(TVXDataSetSpool &pool, const QStringList &products)
{
    struct Best { QString number; int preferred; qlonglong id; };
    QHash<QString, Best> best;
    ForChunks(pool, QStringLiteral("SELECT 产品编号, 编号, COALESCE(默认使用,0), ID FROM BOMDB WHERE 产品编号 IN (%1)"),
              products, [&](Recordset &r) {
                  const QString product = r.text(0);
                  const Best candidate{r.text(1), r.value(2).toInt(), r.value(3).toLongLong()};
                  auto it = best.find(product);
                  if (it == best.end())
                      best.insert(product, candidate);
                  else if (candidate.preferred > it->preferred
                           || (candidate.preferred == it->preferred && candidate.id < it->id))
                      *it = candidate;
              });
    QHash<QString, QString> out;
    for (auto it = best.cbegin(); it != best.cend(); ++it)
        out.insert(it.key(), it->number);
    return out;
}

// The component lines of each of the BOMs, in line order.
QHash<QString, QList<Component>> ComponentsOf(TVXDataSetSpool &pool, const QStringList &boms)
{
    QHash<QString, QList<Component>> out;
    ForChunks(pool,
              QStringLiteral("SELECT I.编号, I.子件编号, S.品名规格, S.类型, I.用量, I.基数 FROM BOMDB_ITEM I "
                             "LEFT JOIN SPMCB S ON S.物料编号=I.子件编号 WHERE I.编号 IN (%1) ORDER BY I.编号, I.ID"),
              boms, [&](Recordset &r) {
                  Component c{r.text(1), r.text(2), r.text(3), r.value(4).toDouble(), r.value(5).toDouble()};
                  if (r.value(5).isNull() || c.base == 0)
                      c.base = 1;
                  out[r.text(0)] << c;
              });
    return out;
}

} // namespace

QString DefaultBomOf(TVXDataSetSpool &pool, const QString &product)
{
    return DefaultBoms(pool, {product}).value(product);
}

QList<BomNode> LoadBomTree(TVXDataSetSpool &pool, const QString &bomNumber, int maxLevels)
{
    // Level by level: the components of every BOM of the level in one go, then the default BOMs
    // of every component in one go.
    QHash<QString, QList<Component>> components;
    QHash<QString, QString> defaults;
    QStringList level{bomNumber};
    QSet<QString> seenBoms{bomNumber}, seenProducts;
    for (int depth = 0; depth < maxLevels && !level.isEmpty(); ++depth) {
        const QHash<QString, QList<Component>> found = ComponentsOf(pool, level);
        QStringList products;
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            components.insert(it.key(), it.value());
            for (const Component &c : it.value())
                if (!seenProducts.contains(c.code)) {
                    seenProducts.insert(c.code);
                    products << c.code;
                }
        }
        const QHash<QString, QString> more = DefaultBoms(pool, products);
        level.clear();
        for (auto it = more.cbegin(); it != more.cend(); ++it) {
            defaults.insert(it.key(), it.value());
            if (!seenBoms.contains(it.value())) {
                seenBoms.insert(it.value());
                level << it.value();
            }
        }
    }

    // Assemble the tree depth first; a component that is one of its own ancestors is marked.
    QList<BomNode> nodes;
    struct Frame { QString bom; int parent; int level; double factor; QStringList ancestors; };
    std::function<void(const Frame &)> expand = [&](const Frame &f) {
        for (const Component &c : components.value(f.bom)) {
            BomNode node;
            node.level = f.level;
            node.parent = f.parent;
            node.bom = f.bom;
            node.code = c.code;
            node.name = c.name;
            node.type = c.type;
            node.usage = c.usage;
            node.base = c.base;
            node.perProduct = f.factor * c.usage / c.base;
            node.subBom = defaults.value(c.code);
            node.loop = f.ancestors.contains(c.code);
            const int index = int(nodes.size());
            nodes << node;
            if (!node.loop && !node.subBom.isEmpty() && f.level < maxLevels && components.contains(node.subBom))
                expand(Frame{node.subBom, index, f.level + 1, node.perProduct, f.ancestors + QStringList{c.code}});
        }
    };
    QString top;
    {
        PooledQuery q(pool, QStringLiteral("SELECT 产品编号 FROM BOMDB WHERE 编号=?"), {bomNumber});
        if (!q->eof())
            top = q->text(0);
    }
    expand(Frame{bomNumber, -1, 1, 1.0, top.isEmpty() ? QStringList{} : QStringList{top}});
    return nodes;
}

QStringList FindBomLoop(TVXDataSetSpool &pool, const QString &product)
{
    // Breadth first over "a product is made of the components of all its BOMs", remembering
    // how each product was first reached.
    QHash<QString, QString> reachedFrom;
    QStringList level{product};
    QSet<QString> seen{product};
    while (!level.isEmpty()) {
        QStringList next;
        QString closing;
        ForChunks(pool,
                  QStringLiteral("SELECT DISTINCT B.产品编号, I.子件编号 FROM BOMDB B JOIN BOMDB_ITEM I ON I.编号=B.编号 "
                                 "WHERE B.产品编号 IN (%1)"),
                  level, [&](Recordset &r) {
                      const QString parent = r.text(0), child = r.text(1);
                      if (child == product && closing.isEmpty())
                          closing = parent;
                      if (!seen.contains(child)) {
                          seen.insert(child);
                          reachedFrom.insert(child, parent);
                          next << child;
                      }
                  });
        if (!closing.isEmpty()) {
            QStringList path{product};
            for (QString at = closing; at != product; at = reachedFrom.value(at))
                path.prepend(at);
            path.prepend(product);
            return path;
        }
        level = next;
    }
    return {};
}

} // namespace basedata
