#pragma once

#include "reportstyle.h"

#include <QFont>
#include <QString>

class QPaintDevice;

// Heights of wrapped text in millimetres, measured the same way the painter draws it.
namespace TextMeasure {

// Inner padding between a text object's frame and its text, millimetres.
constexpr double Padding = 0.6;

// Height the text needs inside a box of the given width (padding included).
double textHeight(const QString &text, const ReportStyle &style, double widthMm);

// Width in millimetres of the text set on one line (the widest line of a text with line breaks),
// padding not included.
double lineWidth(const QString &text, const ReportStyle &style);

// Qt text flags for a style (alignment and word wrap).
int textFlags(const ReportStyle &style);

// The smallest a line is drawn to make it fit its box, as a share of its font size.
constexpr double SmallestShrink = 0.4;

// How a single line is drawn in a box innerWidth device pixels wide: a line wider than the box
// is drawn with a smaller font, down to SmallestShrink of its size; a number that still does not
// fit shows as "###" (never with digits cut off); other text is then cut off at the box.
struct FittedLine {
    QString text;
    QFont font;
};
FittedLine fitLine(const QString &text, const QFont &font, double innerWidth, QPaintDevice *device);

} // namespace TextMeasure
