#pragma once

#include <QString>

class QFontMetrics;

// The text a grid cell draws in `width` pixels: a number that does not fit shows as "###" (as a
// printed report does), never with digits cut off; any other text is returned unchanged.
QString FitNumberText(const QString &text, const QFontMetrics &metrics, int width);
