#pragma once

#include "preparedreport.h"
#include "textmeasure.h"

#include <QPointF>

class QPaintDevice;
class QPainter;
class QPagedPaintDevice;

// Draws prepared pages with QPainter on any device: the preview, a printer, a PDF, an image.
namespace ReportPainter {

// Draws one page with its top-left corner at origin (device pixels), scaled by pixelsPerMm.
void drawPage(QPainter &painter, const PreparedPage &page, double pixelsPerMm, QPointF origin = {});

// How a text item that keeps to one line is set on a device at pixelsPerMm: the text drawn (a
// number too wide for its box even in the smallest type shows "###") and its font.
TextMeasure::FittedLine fittedLine(const PreparedItem &item, double pixelsPerMm, QPaintDevice *device);

// Prints pages [from, to] (1-based, inclusive; 0 = all) on a paged device such as a QPrinter or
// QPdfWriter, each page on a sheet of its own size. Returns false when the device refused.
bool printPages(QPagedPaintDevice &device, const PreparedReport &report, int from = 0, int to = 0);

} // namespace ReportPainter
