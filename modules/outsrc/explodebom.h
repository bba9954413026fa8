#pragma once

#include "money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TVXDataSetSpool;

namespace outsrc {

// One entry of the list the explosion works on: a material, the quantity required, its usage per
// unit of the starting product, the BOM to explode it by (empty: the material's default BOM, else
// its oldest) and the date it is needed. Quantities and usages are exact decimals of four places.
struct BomItem {
    QString code;
    Money quantity;
    Money ratio = Money::parse(QStringLiteral("1"));
    QString bom;
    QDate date;
};

// Asked for a phantom part (类型 "虚拟件") met as a component: the real material to use instead,
// or no value when the operator cancels. The form shows the selection dialog; tests answer.
using PhantomChoice = std::function<std::optional<QString>(const QString &phantomCode)>;

struct BomExplosion {
    QList<BomItem> items;    // the result, parents replaced by their components
    QStringList messages;    // branches stopped because a BOM contains its own product
    bool cancelled = false;  // a phantom choice was cancelled: the items are the input unchanged
};

// The bills of materials as far as an explosion has needed them. Every pass reads what it lacks in
// three statements (default BOMs of the products, component rows of the BOMs, type and lead time of
// the components), whatever the number of items, and keeps it for the passes after.
class BomReader {
public:
    explicit BomReader(TVXDataSetSpool &pool) : m_pool(pool) {}

    struct Component {
        QString code;
        Money usage;  // 用量
        Money base;   // 基数; a missing or zero base counts as 1
    };
    struct Material {
        QString type;
        int leadDays = 0;
    };

    // Loads the default BOM of every code not yet known (throws DbError).
    void loadDefaultBoms(const QStringList &codes);
    // Loads the component rows of every BOM not yet known (throws DbError).
    void loadComponents(const QStringList &boms);
    // Loads type and lead time of every material not yet known (throws DbError).
    void loadMaterials(const QStringList &codes);

    QString defaultBom(const QString &code) const { return m_defaultBom.value(code); }
    const QList<Component> &components(const QString &bom) const;
    Material material(const QString &code) const { return m_materials.value(code); }

    int statements() const { return m_statements; }

private:
    // Runs "prefix IN (?, …) suffix" over the keys in chunks small enough for every engine.
    template <class RowFn>
    void readIn(const QString &prefix, const QString &suffix, const QStringList &keys, RowFn onRow);

    TVXDataSetSpool &m_pool;
    QHash<QString, QString> m_defaultBom;
    QSet<QString> m_knownProducts;
    QHash<QString, QList<Component>> m_components;
    QHash<QString, Material> m_materials;
    int m_statements = 0;
};

// Replaces every item that has a BOM by its components, merging equal materials (quantities and
// usages added, the earlier date kept), for the given number of passes (the number of BOM levels
// resolved; 0 or less does nothing). A pass stops early when nothing was exploded. A component
// that is one of the item's own ancestors (a BOM containing itself, directly or through a
// sub-assembly) stops that branch: the item stays as it is and a message names the product.
// A phantom component is replaced by the material choosePhantom names, asked once per phantom in
// one explosion; a cancelled choice cancels the whole explosion. Without choosePhantom a phantom
// part stays as itself. Throws DbError when a statement fails.
BomExplosion ExplodeBom(BomReader &reader, const QList<BomItem> &items, int passes,
                        const PhantomChoice &choosePhantom = {});
BomExplosion ExplodeBom(TVXDataSetSpool &pool, const QList<BomItem> &items, int passes,
                        const PhantomChoice &choosePhantom = {});

// The usage per one unit of each product, by material: each product exploded on its own over
// passes levels with its default BOM (or the BOM given in boms). Phantom parts stay as themselves.
// Throws DbError when a statement fails.
QMap<QString, QMap<QString, Money>> BomUsagePerUnit(TVXDataSetSpool &pool, const QStringList &products, int passes,
                                                    const QHash<QString, QString> &boms = {});

// Exact product a × b / c of three decimals, rounded half away from zero to four places (c = 0
// counts as 1). Throws MoneyOverflow when the result does not fit.
Money MulDiv(Money a, Money b, Money c);

// The number of passes an order's "展开层数" box asks for: a whole number from 1 to 20; anything
// else (empty, not a number, out of range) gives the default 2.
int ExplosionLevels(const QString &text);

} // namespace outsrc
