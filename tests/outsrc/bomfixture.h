#pragma once

#include "rowbuilders.h"
#include "testdatabase.h"

#include <QString>
#include <initializer_list>

// Materials and bills of materials in the explosion tests' short form, on the row builders.
struct BomComponentRow {
    const char *code;
    double usage;
    double base;  // 0: no base stored (counts as 1)
};

inline void AddMaterial(TestDatabase &t, const QString &code, const QString &type, int leadDays = 0)
{
    MaterialBuilder(t, code).type(type).unit(QStringLiteral("个")).leadDays(leadDays).insert();
}

inline void AddBom(TestDatabase &t, const QString &number, const QString &product, bool isDefault,
                   std::initializer_list<BomComponentRow> rows)
{
    BomBuilder bom(t, product);
    bom.number(number).preferred(isDefault);
    for (const BomComponentRow &r : rows)
        bom.line(QString::fromUtf8(r.code), r.usage, r.base == 0 ? QVariant() : QVariant(r.base));
    bom.insert();
}
