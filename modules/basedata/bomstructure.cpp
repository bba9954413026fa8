/*
 * Reads the BOMDB and BOMDB_ITEM tables to explode a BOM and to find loops, binding keys in chunks
 * through ForChunks. LoadBomTree reads one level of BOM lines per pass and collects, for each
 * component, the BOMs that make it into a DefaultChoice. It then builds the node list depth first
 * from what it read, querying again only for the top product. DefaultBomOf applies the same choice
 * rule to a single product. FindBomLoop ignores the default choice and searches breadth first
 * through every BOM of every product reached.
 */
#include "bomstructure.h"

#include "datasetspool.h"

#include <QHash>
#include <QSet>
#include <functional>

namespace basedata {

namespace {

// Keys are bound at most 400 per statement: 950 keys run three statements of 400, 400 and 150
// values.
constexpr int kChunk = 400;  // values bound in one IN list

// Returns n question marks separated by commas: 3 gives "?,?,?".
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
    // An empty key list runs no statement. Each chunk's placeholders replace the %1 in sql.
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

// Keeps the default BOM (highest 默认使用, then lowest ID) of each product seen.
class DefaultChoice {
public:
    // A higher 默认使用 wins, and on a tie the lower ID wins. Offers (B1, 0, 5), (B2, 1, 9) and (B3,
    // 1, 7) for one product keep B3; offering the same BOM twice changes nothing.
    void offer(const QString &product, const QString &number, int preferred, qlonglong id)
    {
        auto it = m_best.find(product);
        if (it == m_best.end())
            m_best.insert(product, Best{number, preferred, id});
        else if (preferred > it->preferred || (preferred == it->preferred && id < it->id))
            *it = Best{number, preferred, id};
    }
    // Returns an empty string for a product never offered; has tells that case apart.
    QString of(const QString &product) const { return m_best.value(product).number; }
    bool has(const QString &product) const { return m_best.contains(product); }

private:
    struct Best { QString number; int preferred; qlonglong id; };
    QHash<QString, Best> m_best;
};

// The default BOM of each of the products.
QHash<QString, QString> DefaultBoms(TVXDataSetSpool &pool, const QStringList &products)
{
    DefaultChoice choice;
    ForChunks(pool, QStringLiteral("SELECT 产品编号, 编号, COALESCE(默认使用,0), ID FROM BOMDB WHERE 产品编号 IN (%1)"),
              products, [&](Recordset &r) { choice.offer(r.text(0), r.text(1), r.value(2).toInt(), r.value(3).toLongLong()); });
    QHash<QString, QString> out;
    // Only products with at least one BOM get an entry, so a missing key means the product has no
    // BOM.
    for (const QString &p : products)
        if (choice.has(p))
            out.insert(p, choice.of(p));
    return out;
}

} // namespace

QString DefaultBomOf(TVXDataSetSpool &pool, const QString &product)
{
    return DefaultBoms(pool, {product}).value(product);
}

QList<BomNode> LoadBomTree(TVXDataSetSpool &pool, const QString &bomNumber, int maxLevels)
{
    // Level by level: the components of every BOM of the level in one statement, each with the
    // BOMs its material is made by (from which the default one is chosen).
    QHash<QString, QList<Component>> components;
    DefaultChoice choice;
    QStringList level{bomNumber};
    QSet<QString> seenBoms{bomNumber};
    // Each pass queries the BOMs of one level. The loop ends at maxLevels or when a level brings
    // no BOM not queried before.
    for (int depth = 0; depth < maxLevels && !level.isEmpty(); ++depth) {
        QSet<QString> lineSeen;  // one line per BOM line, whatever the count of versions joined to it
        ForChunks(pool,
                  QStringLiteral("SELECT I.编号, I.ID, I.子件编号, S.品名规格, S.类型, I.用量, I.基数, B.编号, COALESCE(B.默认使用,0), B.ID "
                                 "FROM BOMDB_ITEM I LEFT JOIN SPMCB S ON S.物料编号=I.子件编号 "
                                 "LEFT JOIN BOMDB B ON B.产品编号=I.子件编号 WHERE I.编号 IN (%1) ORDER BY I.编号, I.ID"),
                  level, [&](Recordset &r) {
                      const QString code = r.text(2);
                      // Every joined version of the component is offered before the duplicate
                      // check, so the choice sees all of them even though the line is kept once.
                      if (!r.value(7).isNull())
                          choice.offer(code, r.text(7), r.value(8).toInt(), r.value(9).toLongLong());
                      // The BOM number and item ID, separated by a control character, identify the
                      // line.
                      const QString line = r.text(0) + QLatin1Char('\x1f') + r.text(1);
                      if (lineSeen.contains(line))
                          return;
                      lineSeen.insert(line);
                      Component c{code, r.text(3), r.text(4), r.value(5).toDouble(), r.value(6).toDouble()};
                      // A NULL or zero 基数 becomes 1, so the division when nodes are built never
                      // divides by zero.
                      if (r.value(6).isNull() || c.base == 0)
                          c.base = 1;
                      components[r.text(0)] << c;
                  });
        // The next level holds the chosen BOM of each component that has one, skipping BOMs
        // already queried, so a shared sub-assembly or a loop is read only once.
        QStringList next;
        for (const QString &bom : level)
            for (const Component &c : components.value(bom))
                if (choice.has(c.code)) {
                    const QString sub = choice.of(c.code);
                    if (!seenBoms.contains(sub)) {
                        seenBoms.insert(sub);
                        next << sub;
                    }
                }
        level = next;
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
            // The quantity per top product multiplies down the path. A top line with 用量 2 and 基数 1
            // gives 2, and a line below it with 用量 3 and 基数 4 gives 2 × 3 / 4 = 1.5.
            node.perProduct = f.factor * c.usage / c.base;
            node.subBom = choice.of(c.code);
            // ancestors holds the top product and the component codes above this line, so a
            // component equal to any of them is marked as a loop.
            node.loop = f.ancestors.contains(c.code);
            const int index = int(nodes.size());
            nodes << node;
            // A sub-BOM is expanded only when its lines were loaded and the level is below
            // maxLevels. A BOM read once is still expanded again under every line that uses it.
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
    // Top-level lines start at level 1 with factor 1 and no parent. The top product counts as an
    // ancestor when the BOM has a header row.
    expand(Frame{bomNumber, -1, 1, 1.0, top.isEmpty() ? QStringList{} : QStringList{top}});
    return nodes;
}

QStringList FindBomLoop(TVXDataSetSpool &pool, const QString &product)
{
    // Breadth first over "a product is made of the components of all its BOMs", remembering
    // how each product was first reached.
    QHash<QString, QString> reachedFrom;
    QStringList level{product};
    // seen holds every product ever queued, so each is queried at most once and the search ends
    // when a level adds none.
    QSet<QString> seen{product};
    while (!level.isEmpty()) {
        QStringList next;
        QString closing;
        ForChunks(pool,
                  QStringLiteral("SELECT DISTINCT B.产品编号, I.子件编号 FROM BOMDB B JOIN BOMDB_ITEM I ON I.编号=B.编号 "
                                 "WHERE B.产品编号 IN (%1)"),
                  level, [&](Recordset &r) {
                      const QString parent = r.text(0), child = r.text(1);
                      // Only the first parent found listing the product closes the loop. The
                      // product itself is never queued again because it is already in seen.
                      if (child == product && closing.isEmpty())
                          closing = parent;
                      if (!seen.contains(child)) {
                          seen.insert(child);
                          reachedFrom.insert(child, parent);
                          next << child;
                      }
                  });
        if (!closing.isEmpty()) {
            // The path is rebuilt backwards through reachedFrom. With P made of A, A of B and B of
            // P, closing is B, the walk prepends B and then A, and the result is P, A, B, P. A
            // product listing itself gives P, P.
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
