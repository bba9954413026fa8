/*
 * Shows a prepared report in a maximised preview dialog. build creates the tool bar and preview
 * view and wires each button to a view call or a dialog action. The zoom slider, its label and
 * three exclusive zoom-mode buttons are kept in step through syncTrackBar and zoomMoved, and the
 * page buttons follow the view's page changes. Printing, loading and saving act on the report the
 * view holds. Format editing needs a Report given at construction and m_formatAllowed set. When a
 * bill form opened the preview, each press of Print is announced through a signal and the
 * broadcast hub.
 */
#include "prtpreview.h"

#include "broadcasthub.h"

#include "dialogservice.h"
#include "exporttarget.h"
#include "preparedreport.h"
#include "printdialogseam.h"
#include "report.h"
#include "reportdesignerservice.h"
#include "reportexport.h"
#include "reportformaterror.h"
#include "reportpainter.h"
#include "reportpreviewview.h"

#include <QAction>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Creates a text-only button. The QAction that addWidget returns is kept as a property, which the
// constructor and SetFormatAllowed read to show or hide btnPrintFormat.
QToolButton *toolButton(QToolBar *bar, const QString &name, const QString &caption, const QString &hint, bool checkable = false)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setCheckable(checkable);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A widget on a tool bar is shown and hidden through its action.
    button->setProperty("toolBarAction", QVariant::fromValue(bar->addWidget(button)));
    return button;
}

} // namespace

// Without a bill form or a report, printing announces nothing and the format button stays hidden.
TprtPreview::TprtPreview(QWidget *owner) : TprtPreview(owner, nullptr, nullptr) {}

TprtPreview::TprtPreview(QWidget *owner, QObject *billForm, Report *report)
    : QDialog(owner), m_billForm(billForm), m_report(report)
{
    build();
    // Only a report's own format can be set here; a bill's formats are managed from the bill.
    if (auto *action = btnPrintFormat->property("toolBarAction").value<QAction *>())
        action->setVisible(m_report != nullptr);
    // An already prepared report is shown at once; otherwise the view stays empty until showReport
    // or loadReport.
    if (m_report && !m_report->prepared().isEmpty())
        showReport(m_report->prepared());
}

void TprtPreview::SetFormatAllowed(bool allowed)
{
    // The button is visible only when both a report exists and formats are allowed, the same pair
    // editFormat checks.
    m_formatAllowed = allowed;
    if (auto *action = btnPrintFormat->property("toolBarAction").value<QAction *>())
        action->setVisible(m_report != nullptr && allowed);
}

void TprtPreview::build()
{
    setObjectName(QStringLiteral("prtPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // Its normal size is the whole screen too, for desktops that do not maximise windows.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    setToolTipDuration(-1);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    Zoom = new QSlider(Qt::Horizontal, bar);
    Zoom->setObjectName(QStringLiteral("Zoom"));
    // Zoom is in percent from 10 to 200, starting at the 100 that showEvent also gives the view.
    Zoom->setRange(10, 200);
    Zoom->setSingleStep(5);
    Zoom->setPageStep(20);
    Zoom->setValue(100);
    Zoom->setFixedWidth(160);
    bar->addWidget(Zoom);
    Zoom_Label = new QLabel(QStringLiteral("100 %"), bar);
    Zoom_Label->setObjectName(QStringLiteral("Zoom_Label"));
    Zoom_Label->setMinimumWidth(48);
    bar->addWidget(Zoom_Label);
    bar->addSeparator();
    ZoomFit = toolButton(bar, QStringLiteral("ZoomFit"), QStringLiteral("适合页面"), QStringLiteral("适合页面"), true);
    Zoom100 = toolButton(bar, QStringLiteral("Zoom100"), QStringLiteral("100%"), QStringLiteral("整页"), true);
    ZoomToWidth = toolButton(bar, QStringLiteral("ZoomToWidth"), QStringLiteral("适合宽度"), QStringLiteral("适合宽度"), true);
    // The group makes the three mode buttons exclusive; releaseZoomButtons lifts that briefly to
    // uncheck them all.
    m_zoomGroup = new QButtonGroup(this);
    for (QToolButton *b : {ZoomFit, Zoom100, ZoomToWidth})
        m_zoomGroup->addButton(b);
    bar->addSeparator();
    FirstPage = toolButton(bar, QStringLiteral("FirstPage"), QStringLiteral("首页"), QStringLiteral("首页"));
    PreviousPage = toolButton(bar, QStringLiteral("PreviousPage"), QStringLiteral("前一页"), QStringLiteral("前一页"));
    ToolButton2 = toolButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("后一页"), QStringLiteral("后一页"));
    LastPage = toolButton(bar, QStringLiteral("LastPage"), QStringLiteral("最後一页"), QStringLiteral("最後一页"));
    bar->addSeparator();
    Print = toolButton(bar, QStringLiteral("Print"), QStringLiteral("打印"), QStringLiteral("打印设置"));
    bar->addSeparator();
    LoadReport = toolButton(bar, QStringLiteral("LoadReport"), QStringLiteral("调入报表"), QStringLiteral("调入报表"));
    SaveReport = toolButton(bar, QStringLiteral("SaveReport"), QStringLiteral("保存报表"), QStringLiteral("保存报表"));
    bar->addSeparator();
    ExitButton = toolButton(bar, QStringLiteral("ExitButton"), QStringLiteral("退出"), QStringLiteral("退出"));
    bar->addSeparator();
    btnPrintFormat = toolButton(bar, QStringLiteral("btnPrintFormat"), QStringLiteral("报表格式设定"), QStringLiteral("报表格式设置"));

    frPreview1 = new ReportPreviewView(this);
    frPreview1->setObjectName(QStringLiteral("frPreview1"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(frPreview1, 1);

    Esc = new QAction(QStringLiteral("Esc"), this);
    Esc->setObjectName(QStringLiteral("Esc"));
    Esc->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(Esc);

    // Esc rejects and the exit button accepts, so callers can tell them apart by the result.
    connect(Esc, &QAction::triggered, this, [this] { reject(); });
    connect(ExitButton, &QToolButton::clicked, this, [this] { accept(); });
    connect(Zoom, &QSlider::valueChanged, this, [this](int position) { zoomMoved(position); });
    // The view computes the fit percentage, and syncTrackBar copies it to the slider without
    // triggering zoomMoved.
    connect(ZoomFit, &QToolButton::clicked, this, [this] {
        frPreview1->setZoomMode(ReportPreviewView::FitPage);
        syncTrackBar();
    });
    connect(Zoom100, &QToolButton::clicked, this, [this] {
        frPreview1->setZoom(100);
        syncTrackBar();
    });
    connect(ZoomToWidth, &QToolButton::clicked, this, [this] {
        frPreview1->setZoomMode(ReportPreviewView::FitWidth);
        syncTrackBar();
    });
    connect(FirstPage, &QToolButton::clicked, this, [this] { frPreview1->first(); });
    connect(PreviousPage, &QToolButton::clicked, this, [this] { frPreview1->prior(); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { frPreview1->next(); });
    connect(LastPage, &QToolButton::clicked, this, [this] { frPreview1->last(); });
    connect(frPreview1, &ReportPreviewView::pageChanged, this, [this] { updatePageButtons(); });
    connect(Print, &QToolButton::clicked, this, [this] { printReport(); });
    connect(LoadReport, &QToolButton::clicked, this, [this] { loadReport(); });
    connect(SaveReport, &QToolButton::clicked, this, [this] { saveReport(); });
    connect(btnPrintFormat, &QToolButton::clicked, this, [this] { editFormat(); });
    // Sets the starting enabled state from the view before any report is shown.
    updatePageButtons();
}

void TprtPreview::showReport(const PreparedReport &prepared)
{
    frPreview1->setReport(prepared);
    updatePageButtons();
}

void TprtPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show resets the zoom to 100% with its button checked; later shows keep the
    // user's zoom.
    if (m_activated)
        return;
    m_activated = true;
    Zoom100->setChecked(true);
    frPreview1->setZoom(100);
    syncTrackBar();
}

void TprtPreview::releaseZoomButtons()
{
    // An exclusive group will not let its checked button be unchecked, so exclusivity is off while
    // clearing.
    m_zoomGroup->setExclusive(false);
    for (QAbstractButton *b : m_zoomGroup->buttons())
        b->setChecked(false);
    m_zoomGroup->setExclusive(true);
}

void TprtPreview::syncTrackBar()
{
    // Blocking signals keeps zoomMoved from releasing the fit buttons and fixing a percentage. For
    // example, a fit-width zoom of 87.6 shows 88.
    const QSignalBlocker block(Zoom);
    Zoom->setValue(qRound(frPreview1->zoom()));
    Zoom_Label->setText(QString::number(Zoom->value()) + QStringLiteral(" %"));
}

void TprtPreview::zoomMoved(int position)
{
    // A slider value equal to the rounded zoom in percent mode is ignored. Any other move leaves
    // the fit modes, unchecks the mode buttons and sets that exact percentage.
    if (qRound(frPreview1->zoom()) == position && frPreview1->zoomMode() == ReportPreviewView::Percent)
        return;
    releaseZoomButtons();
    frPreview1->setZoom(position);
    Zoom_Label->setText(QString::number(position) + QStringLiteral(" %"));
}

void TprtPreview::updatePageButtons()
{
    const int page = frPreview1->currentPage();
    const int count = frPreview1->pageCount();
    // Pages count from 1: on page 1 of 3, first and previous are disabled while next and last stay
    // enabled. With no pages, print and save are disabled too.
    FirstPage->setEnabled(page > 1);
    PreviousPage->setEnabled(page > 1);
    ToolButton2->setEnabled(page < count);
    LastPage->setEnabled(page < count);
    Print->setEnabled(count > 0);
    SaveReport->setEnabled(count > 0);
}

void TprtPreview::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    // Only when the user picks a page range are its bounds passed; otherwise both bounds are 0.
    printer.setFromTo(1, frPreview1->pageCount());
    if (PrintDialogSeam::instance().exec(printer, this)) {
        const bool range = printer.printRange() == QPrinter::PageRange;
        if (!ReportPainter::printPages(printer, frPreview1->report(), range ? printer.fromPage() : 0, range ? printer.toPage() : 0))
            DialogService::instance().showInfo(QStringLiteral("打印失败"));
    }
    // Runs whether the print dialog was accepted or cancelled, but only when a bill form opened
    // the preview.
    if (m_billForm) {
        emit printed();
        // The bill counts the print (message 5513 to the form that opened the preview).
        emit BroadcastHub::instance().billPrinted(m_billForm);
    }
}

void TprtPreview::loadReport()
{
    // A cancelled dialog gives an empty path. A file that fails to load is reported, and the
    // current pages stay shown.
    const QString path = DialogService::instance().openFileName(QStringLiteral("调入报表"), QStringLiteral("报表文件 (*.frp)"));
    if (path.isEmpty())
        return;
    try {
        showReport(PreparedReport::loadFromFile(path));
    } catch (const ReportFormatError &e) {
        DialogService::instance().showInfo(QStringLiteral("调入报表失败:%1").arg(e.message()));
    }
}

void TprtPreview::saveReport()
{
    // The export format follows the chosen file's suffix, and a failure shows saveBySuffix's error
    // text.
    const QString path = ChooseExportFile(QStringLiteral("保存报表"), ReportExport::fileFilter());
    if (path.isEmpty())
        return;
    QString error;
    if (!ReportExport::saveBySuffix(frPreview1->report(), path, &error))
        DialogService::instance().showInfo(QStringLiteral("保存报表失败:%1").arg(error));
}

void TprtPreview::editFormat()
{
    // Designs the report in place and then prepares it again; if preparing fails, the previous
    // pages stay shown.
    if (!m_report || !m_formatAllowed)
        return;
    ReportDesignerService::instance().design(*m_report, this);
    if (m_report->prepare())
        showReport(m_report->prepared());
}
