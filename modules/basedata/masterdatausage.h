#pragma once

#include <QList>
#include <QString>

class TVXDataSetSpool;

namespace basedata {

// One place where a master-data key is written: a column of a table, what an operator calls the
// rows there, and the column that names such a row (a bill number) or empty.
struct UsageSite {
    const char *table;
    const char *column;
    const char *what;
    const char *numberColumn;
    const char *extraCondition = nullptr;  // e.g. only rows with stock on hand
};

// The sites of each kind of master data.
const QList<UsageSite> &CustomerUsage();
const QList<UsageSite> &SupplierUsage();
const QList<UsageSite> &MaterialUsage();
const QList<UsageSite> &WarehouseUsage();
const QList<UsageSite> &DepartmentUsage();

// Where value is still used: one line per site that holds it, "出货单 3 张 (CH25010001 …)", in
// site order; empty when nowhere. Statement failures propagate (DbError).
QStringList FindUsage(TVXDataSetSpool &pool, const QList<UsageSite> &sites, const QString &value);

} // namespace basedata
