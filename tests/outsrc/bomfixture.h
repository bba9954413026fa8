#pragma once

#include "testdatabase.h"

#include <QString>
#include <initializer_list>

// Builders for materials and bills of materials on a test database.
struct BomComponentRow {
    const char *code;
    double usage;
    double base;  // 0: no base stored (counts as 1)
};

inline void AddMaterial(TestDatabase &t, const QString &code, const QString &type, int leadDays = 0)
{
    t.exec(QStringLiteral("INSERT INTO SPMCB(物料编号,品名规格,类型,计量单位,完成周期) VALUES(?,?,?,?,?)"),
           {code, code + QStringLiteral(" 品名"), type, QStringLiteral("个"), leadDays});
}

inline void AddBom(TestDatabase &t, const QString &number, const QString &product, bool isDefault,
                   std::initializer_list<BomComponentRow> rows)
{
    t.exec(QStringLiteral("INSERT INTO BOMDB(编号,产品编号,默认使用) VALUES(?,?,?)"), {number, product, isDefault ? 1 : 0});
    for (const BomComponentRow &r : rows)
        t.exec(QStringLiteral("INSERT INTO BOMDB_ITEM(编号,子件编号,用量,基数) VALUES(?,?,?,?)"),
               {number, QString::fromUtf8(r.code), r.usage, r.base == 0 ? QVariant() : QVariant(r.base)});
}
