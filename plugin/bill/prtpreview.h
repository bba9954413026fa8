#pragma once

#include <QDialog>
#include <QPointer>

class QAction;
class QButtonGroup;
class QLabel;
class QSlider;
class QToolButton;
class Report;
class ReportPreviewView;
class PreparedReport;

// The print preview window of every module. Bill forms open it with themselves attached and no
// report (printing is reported back through printed()); report forms pass their report, which
// shows the "报表格式设定" button; master-data editors pass neither.
class TprtPreview : public QDialog {
    Q_OBJECT
public:
    explicit TprtPreview(QWidget *owner);
    TprtPreview(QWidget *owner, QObject *billForm, Report *report);

    // Shows a prepared report (the report's own result when it has one).
    void showReport(const PreparedReport &prepared);

    // Hides "报表格式设定" from an operator without the report's 打印格式 right.
    void SetFormatAllowed(bool allowed);

    QObject *billForm() const { return m_billForm; }
    Report *report() const { return m_report; }

    QSlider *Zoom;
    QLabel *Zoom_Label;
    QToolButton *ZoomFit;
    QToolButton *Zoom100;
    QToolButton *ZoomToWidth;
    QToolButton *FirstPage;
    QToolButton *PreviousPage;
    QToolButton *ToolButton2;
    QToolButton *LastPage;
    QToolButton *Print;
    QToolButton *LoadReport;
    QToolButton *SaveReport;
    QToolButton *ExitButton;
    QToolButton *btnPrintFormat;
    QAction *Esc;
    ReportPreviewView *frPreview1;

signals:
    // The bill attached to this window was printed (whether or not the print dialog was confirmed).
    void printed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void releaseZoomButtons();
    void syncTrackBar();
    void zoomMoved(int position);
    void printReport();
    void loadReport();
    void saveReport();
    void editFormat();
    void updatePageButtons();

    QPointer<QObject> m_billForm;
    Report *m_report = nullptr;
    bool m_formatAllowed = true;
    QButtonGroup *m_zoomGroup = nullptr;
    bool m_activated = false;
};
