/*
 * Shows one prepared page inside a scroll area. PreviewPageWidget paints the page it points at,
 * scaled by pixelsPerMm, and ReportPreviewView owns the report and decides that scale. setReport
 * and setCurrentPage point the widget at a page of the stored report. updateZoom turns the zoom
 * mode, the screen's resolution and the viewport size into pixelsPerMm and the widget's size, and
 * resizeEvent repeats this in the fit modes.
 */
#include "reportpreviewview.h"

#include "reportpainter.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

// Paints the current page on white paper with a thin shadow.
class PreviewPageWidget : public QWidget {
public:
    explicit PreviewPageWidget(QWidget *parent) : QWidget(parent) {}

    // Points into ReportPreviewView's m_report.pages; setCurrentPage sets it again each time,
    // including after setReport replaces the report.
    const PreparedPage *page = nullptr;
    double pixelsPerMm = 1;
    // Pixels of dark background left around the paper; updateZoom reserves twice this, plus 4
    // pixels, in both directions.
    static constexpr int Gap = 12;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!page)
            return;
        QPainter painter(this);
        const QRectF paper(Gap, Gap, page->size.width() * pixelsPerMm, page->size.height() * pixelsPerMm);
        // The shadow is painted first, 3 pixels down and right, so the paper covers all of it
        // except a strip along its right and bottom edges.
        painter.fillRect(paper.translated(3, 3), QColor(60, 60, 60));
        painter.fillRect(paper, Qt::white);
        // Clipping keeps items that reach past the paper from painting onto the background.
        painter.setClipRect(paper);
        ReportPainter::drawPage(painter, *page, pixelsPerMm, paper.topLeft());
    }
};

ReportPreviewView::ReportPreviewView(QWidget *parent) : QScrollArea(parent), m_pageWidget(new PreviewPageWidget(this))
{
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(m_pageWidget);
    setWidgetResizable(false);
}

void ReportPreviewView::setReport(const PreparedReport &report)
{
    m_report = report;
    m_page = 0;
    setCurrentPage(1);
    updateZoom();
}

void ReportPreviewView::setCurrentPage(int page)
{
    // Clamps to 1..pageCount, or 0 when there are no pages. For example, next() on page 5 of 5
    // asks for 6, gets 5 and returns below without a signal.
    const int bounded = pageCount() == 0 ? 0 : qBound(1, page, pageCount());
    // Set before the early return: setReport may keep the same page number while the report behind
    // the pointer has been replaced.
    m_pageWidget->page = bounded > 0 ? &m_report.pages[bounded - 1] : nullptr;
    if (bounded == m_page)
        return;
    m_page = bounded;
    updateZoom();
    verticalScrollBar()->setValue(0);
    emit pageChanged(m_page);
}

void ReportPreviewView::setZoom(double percent)
{
    m_mode = Percent;
    // An explicit zoom is kept within 10–400 %; the fit modes can go down to 5 %.
    m_zoom = qBound(10.0, percent, 400.0);
    updateZoom();
}

void ReportPreviewView::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    updateZoom();
}

double ReportPreviewView::screenPixelsPerMm() const { return logicalDpiX() / 25.4; }

void ReportPreviewView::updateZoom()
{
    // With no page, the size used is 210 × 297 mm.
    const QSizeF size = m_pageWidget->page ? m_pageWidget->page->size : QSizeF(210, 297);
    const double base = screenPixelsPerMm();
    const QSize view = viewport()->size() - QSize(2 * PreviewPageWidget::Gap + 4, 2 * PreviewPageWidget::Gap + 4);
    double zoom = m_zoom;
    // Example: an 800-pixel viewport leaves 772 pixels; a 210 mm page at 96 dpi (about 3.78 px/mm)
    // gives 100 × 772 / 793.7 ≈ 97.3 %.
    if (m_mode == FitWidth)
        zoom = 100.0 * view.width() / (size.width() * base);
    else if (m_mode == FitPage)
        zoom = 100.0 * qMin(view.width() / (size.width() * base), view.height() / (size.height() * base));
    zoom = qBound(5.0, zoom, 400.0);
    // zoomChanged is emitted only when the zoom really moved.
    const bool changed = !qFuzzyCompare(zoom, m_zoom);
    m_zoom = zoom;
    m_pageWidget->pixelsPerMm = base * m_zoom / 100.0;
    m_pageWidget->resize(qRound(size.width() * m_pageWidget->pixelsPerMm) + 2 * PreviewPageWidget::Gap + 4,
                         qRound(size.height() * m_pageWidget->pixelsPerMm) + 2 * PreviewPageWidget::Gap + 4);
    m_pageWidget->update();
    if (changed)
        emit zoomChanged(m_zoom);
}

void ReportPreviewView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // In Percent mode the page keeps its size and the scroll bars absorb the resize.
    if (m_mode != Percent)
        updateZoom();
}
