#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TVXDataSetSpool;

namespace basedata {

// One line of a BOM's structure: a component at some level below the top product.
struct BomNode {
    int level = 0;       // 1 = a component of the top BOM
    int parent = -1;     // index of the parent line, -1 for the top BOM's components
    QString bom;         // the BOM this line belongs to
    QString code;        // 子件编号
    QString name;        // 品名规格
    QString type;        // 类型
    double usage = 0;    // 用量
    double base = 1;     // 基数 (1 when missing or 0)
    double perProduct = 0;  // quantity for one top product: the product of usage/base down the path
    QString subBom;      // the BOM the component is made by (empty: bought or made without a BOM)
    bool loop = false;   // the component is one of its own ancestors: not expanded
};

// The structure of a BOM as the explosion sees it: each sub-assembly is expanded through its
// default BOM (else its oldest), level by level, down to maxLevels. Lines are in tree order (a
// component is followed by its own components). Two statements per level, whatever the count of
// components. Statement failures propagate (DbError).
QList<BomNode> LoadBomTree(TVXDataSetSpool &pool, const QString &bomNumber, int maxLevels = 30);

// The BOM used for a product: its default BOM, else its oldest; empty when it has none.
QString DefaultBomOf(TVXDataSetSpool &pool, const QString &product);

// A path product → … → product when the product is among its own components through any BOM of
// any sub-assembly (every version counts, since any may be chosen); empty when there is none.
QStringList FindBomLoop(TVXDataSetSpool &pool, const QString &product);

} // namespace basedata
