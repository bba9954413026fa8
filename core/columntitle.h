#pragma once

#include <QString>

// A column title of two levels, "A|B": A is shared by neighbouring columns and shown once above
// them (the report grid's header, a printed report's header), B is the column's own title.
namespace ColumnTitle {

// A, or empty when the title has no bar.
QString upper(const QString &title);
// B, or the whole title when it has no bar.
QString lower(const QString &title);

} // namespace ColumnTitle
