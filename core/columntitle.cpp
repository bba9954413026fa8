/*
 * Splits a two-level title at its first bar: "A|B|C" gives upper "A" and lower "B|C".
 */
#include "columntitle.h"

namespace ColumnTitle {

QString upper(const QString &title)
{
    const qsizetype bar = title.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : title.left(bar);
}

QString lower(const QString &title)
{
    const qsizetype bar = title.indexOf(QLatin1Char('|'));
    return bar < 0 ? title : title.mid(bar + 1);
}

} // namespace ColumnTitle
