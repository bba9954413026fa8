#pragma once

#include "reportstyle.h"

#include <QString>

// Heights of wrapped text in millimetres, measured the same way the painter draws it.
namespace TextMeasure {

// Inner padding between a text object's frame and its text, millimetres.
constexpr double Padding = 0.6;

// Height the text needs inside a box of the given width (padding included).
double textHeight(const QString &text, const ReportStyle &style, double widthMm);

// Qt text flags for a style (alignment and word wrap).
int textFlags(const ReportStyle &style);

} // namespace TextMeasure
