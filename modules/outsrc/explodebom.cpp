/*
 * Explodes bills of materials into component requirements through a caching reader. BomReader
 * loads default BOMs, component rows and material data for whatever keys it lacks, in chunked IN
 * statements. It keeps them across passes and explosions. ExplodeBom works pass by pass on a list
 * of entries: it loads what the pass needs, replaces each explodable parent by its scaled
 * components, merges equal materials and drops the exploded parents. BomUsagePerUnit preloads
 * every level, then explodes one unit of each product.
 */
#include "explodebom.h"

#include "datasetspool.h"
#include "sqldialect.h"

#include <QSet>

namespace outsrc {

namespace {

constexpr int kChunk = 500;  // bound values per statement, well inside every engine's limit
const QString kPhantom = QStringLiteral("虚拟件");

using Wide = __int128;

// The divisor is made positive first. C++ division truncates toward zero and the remainder keeps
// the dividend's sign, so an exact half rounds away from zero. 7/2 gives q 3 and r 1, and 2 ≥ 2
// yields 4. -7/2 gives q -3 and r -1, and -2 ≤ -2 yields -4.
Wide roundedQuotient(Wide n, Wide d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const Wide q = n / d;
    const Wide r = n % d;
    if (r * 2 >= d)
        return q + 1;
    if (r * 2 <= -d)
        return q - 1;
    return q;
}

// One entry of the working list: the item and the codes of every product above it, through which
// a BOM that contains itself is recognised.
struct Entry {
    BomItem item;
    QSet<QString> ancestors;
};

// Keeps each non-empty key that is not yet known, once and in first-seen order.
QStringList uniqueMissing(const QStringList &keys, const auto &known)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &k : keys)
        if (!k.isEmpty() && !known.contains(k) && !seen.contains(k)) {
            seen.insert(k);
            out << k;
        }
    return out;
}

} // namespace

// Multiplying two unit counts doubles the scale, and dividing by c's units restores it; c = 0
// divides by Scale, the units of 1. With four places, 2.5 × 3 ÷ 1 is 25000 × 30000 ÷ 10000 =
// 75000, which is 7.5. The 128-bit product cannot overflow for any two 64-bit unit counts.
Money MulDiv(Money a, Money b, Money c)
{
    const Wide divisor = c.isZero() ? Money::Scale : Wide(c.units());
    const Wide result = roundedQuotient(Wide(a.units()) * Wide(b.units()), divisor);
    if (result > Wide(std::numeric_limits<qint64>::max()) || result < Wide(std::numeric_limits<qint64>::min()))
        throw MoneyOverflow(QStringLiteral("数值超出范围:%1×%2÷%3").arg(a.toString(), b.toString(), c.toString()));
    return Money::fromUnits(qint64(result));
}

// " 5 " gives 5; "0", "21" and "abc" give 2.
int ExplosionLevels(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 20 ? n : 2;
}

template <class RowFn>
void BomReader::readIn(const QString &prefix, const QString &suffix, const QStringList &keys, RowFn onRow)
{
    // Each chunk is one statement and is counted in m_statements: 1200 keys run as 500, 500 and
    // 200.
    for (qsizetype from = 0; from < keys.size(); from += kChunk) {
        const QStringList chunk = keys.mid(from, kChunk);
        QStringList marks;
        QVariantList values;
        for (const QString &k : chunk) {
            marks << QStringLiteral("?");
            values << k;
        }
        PooledQuery q(m_pool, prefix + QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) + QStringLiteral(") ") + suffix,
                      values);
        ++m_statements;
        for (q->first(); !q->eof(); q->next())
            onRow(*q);
    }
}

void BomReader::loadDefaultBoms(const QStringList &codes)
{
    const QStringList missing = uniqueMissing(codes, m_knownProducts);
    if (missing.isEmpty())
        return;
    // Codes are marked known before the read. A product with no BOM row is therefore never queried
    // again, and defaultBom returns an empty string for it.
    for (const QString &c : missing)
        m_knownProducts.insert(c);
    // The default BOM first, else the oldest: the first row per product in this order wins.
    readIn(QStringLiteral("SELECT 产品编号,编号 FROM BOMDB WHERE 产品编号"),
           QStringLiteral("ORDER BY 产品编号,默认使用 DESC,ID"), missing, [this](Recordset &r) {
               const QString product = r.text(0);
               if (!m_defaultBom.contains(product))
                   m_defaultBom.insert(product, r.text(1).trimmed());
           });
}

void BomReader::loadComponents(const QStringList &boms)
{
    const QStringList missing = uniqueMissing(boms, m_components);
    if (missing.isEmpty())
        return;
    // An empty list is inserted first, so a BOM without rows counts as known and empty.
    for (const QString &b : missing)
        m_components.insert(b, {});
    readIn(QStringLiteral("SELECT 编号,子件编号,用量,基数 FROM BOMDB_ITEM WHERE 编号"), QStringLiteral("ORDER BY 编号,ID"),
           missing, [this](Recordset &r) {
               Component c;
               c.code = r.text(1).trimmed();
               c.usage = Money::fromVariant(r.value(2));
               // A missing or zero base becomes 1, so usage is per single unit of the parent.
               c.base = r.isNull(QStringLiteral("基数")) ? Money::parse(QStringLiteral("1")) : Money::fromVariant(r.value(3));
               if (c.base.isZero())
                   c.base = Money::parse(QStringLiteral("1"));
               m_components[r.text(0)].append(c);
           });
}

void BomReader::loadMaterials(const QStringList &codes)
{
    const QStringList missing = uniqueMissing(codes, m_materials);
    if (missing.isEmpty())
        return;
    for (const QString &c : missing)
        m_materials.insert(c, {});
    readIn(QStringLiteral("SELECT 物料编号,类型,完成周期 FROM SPMCB WHERE 物料编号"), QString(), missing,
           [this](Recordset &r) {
               Material m;
               m.type = r.text(1).trimmed();
               // Lead time in whole days, truncated toward zero.
               m.leadDays = int(Money::fromVariant(r.value(2)).toDouble());
               // A code not found keeps the empty type and zero lead days inserted above.
               m_materials.insert(r.text(0), m);
           });
}

const QList<BomReader::Component> &BomReader::components(const QString &bom) const
{
    // The static empty list lets an unknown BOM return a reference that stays valid.
    static const QList<Component> none;
    const auto it = m_components.constFind(bom);
    return it == m_components.cend() ? none : *it;
}

BomExplosion ExplodeBom(BomReader &reader, const QList<BomItem> &items, int passes, const PhantomChoice &choosePhantom)
{
    BomExplosion result;
    QList<Entry> list;
    list.reserve(items.size());
    for (const BomItem &item : items)
        list.append({item, {}});
    QHash<QString, QString> phantomChoices;
    QSet<QString> reported;

    for (int pass = 0; pass < passes; ++pass) {
        const qsizetype n = list.size();
        // What this pass needs, read in a few statements.
        QStringList withoutBom;
        for (qsizetype i = 0; i < n; ++i)
            if (list[i].item.bom.trimmed().isEmpty())
                withoutBom << list[i].item.code;
        reader.loadDefaultBoms(withoutBom);
        // Only the first n entries, those present when the pass began, are exploded. Entries
        // appended during the pass wait for the next pass.
        QList<QString> bomOf(n);
        QStringList boms;
        for (qsizetype i = 0; i < n; ++i) {
            const QString own = list[i].item.bom.trimmed();
            bomOf[i] = own.isEmpty() ? reader.defaultBom(list[i].item.code) : own;
            boms << bomOf[i];
        }
        reader.loadComponents(boms);
        QStringList componentCodes;
        for (qsizetype i = 0; i < n; ++i)
            for (const BomReader::Component &c : reader.components(bomOf[i]))
                componentCodes << c.code;
        reader.loadMaterials(componentCodes);

        // Where each material stands in the list; an item exploded in this pass no longer takes
        // components, so what a later parent needs of it is not lost with it.
        QHash<QString, qsizetype> indexOf;
        // Walking backwards leaves the lowest index for a code that appears more than once.
        for (qsizetype i = list.size() - 1; i >= 0; --i)
            indexOf.insert(list[i].item.code, i);
        QList<bool> exploded(n, false);
        bool any = false;
        for (qsizetype i = 0; i < n; ++i) {
            const QList<BomReader::Component> &components = reader.components(bomOf[i]);
            if (components.isEmpty())
                continue;
            // The parent is copied because list.append below may reallocate and invalidate a
            // reference into list.
            const Entry parent = list[i];
            QSet<QString> lineage = parent.ancestors;
            lineage.insert(parent.item.code);
            bool loops = false;
            // Every component is checked before any is added. A looping item is therefore left
            // whole, and each distinct message is reported once.
            for (const BomReader::Component &c : components)
                if (lineage.contains(c.code)) {
                    loops = true;
                    const QString text = c.code == parent.item.code
                        ? QStringLiteral("%1 的BOM包含其自身,该项不再展开").arg(c.code)
                        : QStringLiteral("%1 的BOM经 %2 又包含其自身,该项不再展开").arg(c.code, parent.item.code);
                    if (!reported.contains(text)) {
                        reported.insert(text);
                        result.messages << text;
                    }
                }
            if (loops)
                continue;
            exploded[i] = true;
            any = true;
            if (indexOf.value(parent.item.code, -1) == i)
                indexOf.remove(parent.item.code);
            for (const BomReader::Component &c : components) {
                QString code = c.code;
                // A phantom is replaced only when choosePhantom is set. The answer is cached per
                // phantom code, and the chosen material is loaded so its lead time is known.
                if (reader.material(code).type == kPhantom && choosePhantom) {
                    auto chosen = phantomChoices.constFind(code);
                    if (chosen == phantomChoices.cend()) {
                        const std::optional<QString> answer = choosePhantom(code);
                        // A missing or blank answer returns the input items unchanged, with
                        // messages cleared.
                        if (!answer || answer->trimmed().isEmpty()) {
                            result.cancelled = true;
                            result.items = items;
                            result.messages.clear();
                            return result;
                        }
                        chosen = phantomChoices.insert(code, answer->trimmed());
                        reader.loadMaterials({*chosen});
                    }
                    code = *chosen;
                }
                // Parent quantity 10, usage 3, base 2 gives 10 × 3 ÷ 2 = 15. The ratio scales the
                // same way from the parent's ratio.
                const Money quantity = MulDiv(parent.item.quantity, c.usage, c.base);
                const Money ratio = MulDiv(parent.item.ratio, c.usage, c.base);
                QDate date = parent.item.date;
                // The need date moves earlier by the lead time of the material actually used,
                // which is the replacement for a phantom.
                if (date.isValid())
                    date = date.addDays(-reader.material(code).leadDays);
                // A merge may hit an entry added in this pass or one left unexploded. The earlier
                // date wins, and the ancestors are united so that a loop through either path is
                // still detected.
                const qsizetype k = indexOf.value(code, -1);
                if (k < 0) {
                    Entry e{{code, quantity, ratio, QString(), date}, lineage};
                    indexOf.insert(code, list.size());
                    list.append(e);
                } else {
                    Entry &e = list[k];
                    e.item.quantity += quantity;
                    e.item.ratio += ratio;
                    if (date.isValid() && (!e.item.date.isValid() || date < e.item.date))
                        e.item.date = date;
                    e.ancestors.unite(lineage);
                }
            }
        }
        // When no item was exploded, the list is already final and further passes would change
        // nothing.
        if (!any)
            break;
        QList<Entry> kept;
        kept.reserve(list.size());
        // Exploded parents are dropped, and entries appended in this pass (i ≥ n) are always kept.
        for (qsizetype i = 0; i < list.size(); ++i)
            if (i >= n || !exploded[i])
                kept.append(list[i]);
        list = std::move(kept);
    }
    for (const Entry &e : list)
        result.items.append(e.item);
    return result;
}

BomExplosion ExplodeBom(TVXDataSetSpool &pool, const QList<BomItem> &items, int passes, const PhantomChoice &choosePhantom)
{
    BomReader reader(pool);
    return ExplodeBom(reader, items, passes, choosePhantom);
}

// The preload reads the given BOM only at level 0 and the default BOM below it. Duplicate keys in
// a frontier are filtered by the loaders, so each explosion below only reads from the cache.
QMap<QString, QMap<QString, Money>> BomUsagePerUnit(TVXDataSetSpool &pool, const QStringList &products, int passes,
                                                    const QHash<QString, QString> &boms)
{
    BomReader reader(pool);
    // Read every level for all products at once, so that the explosions below only look up.
    QStringList frontier = products;
    for (int level = 0; level < passes && !frontier.isEmpty(); ++level) {
        reader.loadDefaultBoms(frontier);
        QStringList levelBoms;
        for (const QString &p : frontier) {
            const QString own = level == 0 ? boms.value(p).trimmed() : QString();
            levelBoms << (own.isEmpty() ? reader.defaultBom(p) : own);
        }
        reader.loadComponents(levelBoms);
        QStringList next;
        for (const QString &b : levelBoms)
            for (const BomReader::Component &c : reader.components(b))
                next << c.code;
        reader.loadMaterials(next);
        frontier = next;
    }
    QMap<QString, QMap<QString, Money>> usage;
    for (const QString &product : products) {
        // A product listed twice is exploded once.
        if (usage.contains(product))
            continue;
        BomItem item;
        item.code = product;
        item.quantity = Money::parse(QStringLiteral("1"));
        item.bom = boms.value(product);
        QMap<QString, Money> &materials = usage[product];
        // Without choosePhantom, phantom parts stay. Because the quantity is 1 and the ratio
        // starts at 1, summing the ratios gives usage per unit.
        for (const BomItem &m : ExplodeBom(reader, {item}, passes).items)
            materials[m.code] += m.ratio;
    }
    return usage;
}

} // namespace outsrc
