#pragma once

#include "preparedreport.h"

#include <QPointF>

class QPainter;
class QPagedPaintDevice;

// Draws prepared pages with QPainter on any device: the preview, a printer, a PDF, an image.
namespace ReportPainter {

// Draws one page with its top-left corner at origin (device pixels), scaled by pixelsPerMm.
void drawPage(QPainter &painter, const PreparedPage &page, double pixelsPerMm, QPointF origin = {});

// Prints pages [from, to] (1-based, inclusive; 0 = all) on a paged device such as a QPrinter or
// QPdfWriter, each page on a sheet of its own size. Returns false when the device refused.
bool printPages(QPagedPaintDevice &device, const PreparedReport &report, int from = 0, int to = 0);

} // namespace ReportPainter
