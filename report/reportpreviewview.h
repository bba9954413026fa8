#pragma once

#include "preparedreport.h"

#include <QScrollArea>

class PreviewPageWidget;

// The preview control: shows one page of a prepared report at a zoom, fitted to the window's
// width or to the whole page, with page navigation.
class ReportPreviewView : public QScrollArea {
    Q_OBJECT
public:
    enum ZoomMode { Percent, FitPage, FitWidth };

    explicit ReportPreviewView(QWidget *parent = nullptr);

    void setReport(const PreparedReport &report);
    const PreparedReport &report() const { return m_report; }

    int pageCount() const { return m_report.pageCount(); }
    int currentPage() const { return m_page; }  // 1-based; 0 when there are no pages
    void setCurrentPage(int page);
    void first() { setCurrentPage(1); }
    void prior() { setCurrentPage(m_page - 1); }
    void next() { setCurrentPage(m_page + 1); }
    void last() { setCurrentPage(pageCount()); }

    // The effective zoom in percent (also in the fit modes).
    double zoom() const { return m_zoom; }
    ZoomMode zoomMode() const { return m_mode; }
    void setZoom(double percent);
    void setZoomMode(ZoomMode mode);

signals:
    void pageChanged(int page);
    void zoomChanged(double percent);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateZoom();
    double screenPixelsPerMm() const;

    PreparedReport m_report;
    PreviewPageWidget *m_pageWidget;
    int m_page = 0;
    double m_zoom = 100;
    ZoomMode m_mode = Percent;
};
