/*
 * Shows a number too wide for its cell as "###" so digits are never cut off; wide non-number text
 * passes through unchanged.
 */
#include "cellnumbertext.h"

#include <QFontMetrics>
#include <QRegularExpression>

QString FitNumberText(const QString &text, const QFontMetrics &metrics, int width)
{
    if (text.isEmpty() || metrics.horizontalAdvance(text) <= width)
        return text;
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?[0-9][0-9,]*(\\.[0-9]+)?%?\\s*$"));
    return number.match(text).hasMatch() ? QStringLiteral("###") : text;
}
