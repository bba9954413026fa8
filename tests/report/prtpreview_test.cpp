/*
 * Tests the TprtPreview print preview window through its widgets: tool buttons, zoom slider, page
 * navigation, saving and loading prepared reports, and the format button. The print dialog and the
 * designer are replaced with fakes through the PrintDialogSeam and ReportDesignerService
 * instances. These are installed in SetUp and cleared in TearDown. A preview is built from a bill
 * form object, from a Report or from neither, and the tests check how each kind prints and what it
 * shows. Printing goes to PDF files named by the fake dialog.
 */
#include "reportbuilders.h"

#include "fakedialogservice.h"
#include "printdialogseam.h"
#include "prtpreview.h"
#include "report.h"
#include "reportdesignerservice.h"
#include "reportpreviewview.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class FakePrintDialog : public PrintDialogSeam {
public:
    bool confirm = false;
    QString outputFile;
    int shown = 0;
    // Counts each time the dialog is shown. On confirm it points the printer at a PDF file; on
    // cancel it leaves the printer alone and returns false.
    bool exec(QPrinter &printer, QWidget *) override
    {
        ++shown;
        if (confirm) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(outputFile);
        }
        return confirm;
    }
    // The no-dialog path used by direct printing: it is not counted in shown, and it fails unless
    // confirm is set.
    bool useDefault(QPrinter &printer) override
    {
        if (!confirm)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFile);
        return true;
    }
};

class FakeDesigner : public ReportDesignerService {
public:
    int opened = 0;
    void design(Report &report, QWidget *) override
    {
        ++opened;
        // Imitates an operator edit by retitling the first object of the first band, so a test can
        // see whether the preview prepared the report again.
        report.design().bands[0].objects[0].text = QStringLiteral("改过的标题");
    }
};

class PreviewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The instances are global, so the code under test picks up the fixture's fakes.
        PrintDialogSeam::setInstance(&printDialog);
        ReportDesignerService::setInstance(&designer);
        for (int i = 0; i < 3; ++i)
            env.lines << QStringList{QStringLiteral("L%1").arg(i)};
        env.headers = {QStringLiteral("名称")};
        env.values.insert(QStringLiteral("title"), QStringLiteral("标题"));
        env.setup();
        // 80 records from only 3 lines: the rows past the third print empty, which fills several
        // pages; the ASSERT below relies on that.
        env.rows.setRangeEndCount(80);
        report.setDesign(GridTemplate());
        report.setEnvironment(&env);
        report.addDataset(&env.rows);
        report.addDataset(&env.columns);
        ASSERT_TRUE(report.prepare());
        ASSERT_GT(report.prepared().pageCount(), 1);
    }
    void TearDown() override
    {
        // Clearing the instances keeps later tests from reaching fakes that are destroyed with
        // this fixture.
        PrintDialogSeam::setInstance(nullptr);
        ReportDesignerService::setInstance(nullptr);
    }

    FakeDialogService dialogs;
    FakePrintDialog printDialog;
    FakeDesigner designer;
    GridEnvironment env;
    Report report;
    QObject billForm;
    QTemporaryDir dir;
};

TEST_F(PreviewWindow, FormatButtonOnlyForAReport)
{
    // The constructor arguments are parent, bill form and report; plain has neither a bill form
    // nor a report.
    TprtPreview fromBill(nullptr, &billForm, nullptr);
    TprtPreview fromReport(nullptr, nullptr, &report);
    TprtPreview plain(nullptr);
    // As the operator sees them: shown windows wide enough for the whole tool bar, the button on
    // it or not.
    for (TprtPreview *preview : {&fromBill, &fromReport, &plain}) {
        preview->setWindowState(Qt::WindowNoState);
        preview->resize(1800, 500);
        preview->show();
        // isVisible is only true once the window is shown, and the wait lets it be exposed before
        // the checks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    }
    EXPECT_FALSE(fromBill.btnPrintFormat->isVisible());
    EXPECT_TRUE(fromReport.btnPrintFormat->isVisible());
    EXPECT_FALSE(plain.btnPrintFormat->isVisible());
    EXPECT_EQ(fromReport.windowTitle(), QStringLiteral("打印预览"));
    EXPECT_EQ(fromReport.btnPrintFormat->text(), QStringLiteral("报表格式设定"));
    EXPECT_EQ(fromReport.btnPrintFormat->toolTip(), QStringLiteral("报表格式设置"));
}

TEST_F(PreviewWindow, PrintFromABillNotifiesEvenWhenTheDialogIsCancelled)
{
    TprtPreview preview(nullptr, &billForm, nullptr);
    preview.showReport(report.prepared());
    QSignalSpy printed(&preview, &TprtPreview::printed);
    QTest::mouseClick(preview.Print, Qt::LeftButton);
    EXPECT_EQ(printDialog.shown, 1);
    // For a bill form, a cancelled dialog still emits printed.
    EXPECT_EQ(printed.count(), 1);

    printDialog.confirm = true;
    printDialog.outputFile = dir.filePath(QStringLiteral("out.pdf"));
    QTest::mouseClick(preview.Print, Qt::LeftButton);
    EXPECT_EQ(printed.count(), 2);
    // On confirm the fake sends the output to a PDF; more than 1000 bytes shows that pages were
    // rendered.
    EXPECT_GT(QFile(printDialog.outputFile).size(), 1000);
}

TEST_F(PreviewWindow, PrintFromAReportSendsNothing)
{
    TprtPreview preview(nullptr, nullptr, &report);
    QSignalSpy printed(&preview, &TprtPreview::printed);
    printDialog.confirm = true;
    printDialog.outputFile = dir.filePath(QStringLiteral("out.pdf"));
    QTest::mouseClick(preview.Print, Qt::LeftButton);
    EXPECT_EQ(printDialog.shown, 1);
    // A preview built from a Report shows the dialog but never emits printed.
    EXPECT_EQ(printed.count(), 0);
}

TEST_F(PreviewWindow, ActivationPressesZoom100AndTheTrackBarReleasesTheZoomButtons)
{
    TprtPreview preview(nullptr, nullptr, &report);
    preview.show();
    // Showing the window checks Zoom100 and sets the view to 100 %, and the slider spans 10 to
    // 200.
    EXPECT_TRUE(preview.Zoom100->isChecked());
    EXPECT_DOUBLE_EQ(preview.frPreview1->zoom(), 100);
    EXPECT_EQ(preview.Zoom->minimum(), 10);
    EXPECT_EQ(preview.Zoom->maximum(), 200);

    QTest::mouseClick(preview.ZoomToWidth, Qt::LeftButton);
    EXPECT_TRUE(preview.ZoomToWidth->isChecked());
    EXPECT_EQ(preview.frPreview1->zoomMode(), ReportPreviewView::FitWidth);

    // Moving the slider sets a free zoom: the label reads the value with a percent sign, and all
    // three zoom buttons are released.
    preview.Zoom->setValue(150);
    EXPECT_EQ(preview.Zoom_Label->text(), QStringLiteral("150 %"));
    EXPECT_DOUBLE_EQ(preview.frPreview1->zoom(), 150);
    EXPECT_FALSE(preview.ZoomFit->isChecked());
    EXPECT_FALSE(preview.Zoom100->isChecked());
    EXPECT_FALSE(preview.ZoomToWidth->isChecked());
}

TEST_F(PreviewWindow, PageButtonsMoveThroughThePages)
{
    TprtPreview preview(nullptr, nullptr, &report);
    preview.show();
    const int pages = report.prepared().pageCount();
    // Pages count from 1. PreviousPage is disabled on the first page, and ToolButton2, which moves
    // to the next page, is disabled on the last.
    EXPECT_EQ(preview.frPreview1->currentPage(), 1);
    EXPECT_FALSE(preview.PreviousPage->isEnabled());
    QTest::mouseClick(preview.ToolButton2, Qt::LeftButton);
    EXPECT_EQ(preview.frPreview1->currentPage(), 2);
    QTest::mouseClick(preview.LastPage, Qt::LeftButton);
    EXPECT_EQ(preview.frPreview1->currentPage(), pages);
    EXPECT_FALSE(preview.ToolButton2->isEnabled());
    QTest::mouseClick(preview.FirstPage, Qt::LeftButton);
    EXPECT_EQ(preview.frPreview1->currentPage(), 1);
}

TEST_F(PreviewWindow, SaveAndLoadAPreparedReport)
{
    TprtPreview preview(nullptr, nullptr, &report);
    const QString path = dir.filePath(QStringLiteral("r.frp"));
    // Each file prompt takes the next queued path.
    dialogs.fileNames.enqueue(path);
    QTest::mouseClick(preview.SaveReport, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(path));

    TprtPreview other(nullptr);
    dialogs.fileNames.enqueue(path);
    QTest::mouseClick(other.LoadReport, Qt::LeftButton);
    // The plain preview shows loaded pages equal to the prepared report.
    EXPECT_EQ(other.frPreview1->report(), report.prepared());

    QFile bad(dir.filePath(QStringLiteral("bad.frp")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a report");
    bad.close();
    dialogs.fileNames.enqueue(bad.fileName());
    // A file that is not a prepared report shows one info and leaves the current pages in place.
    QTest::mouseClick(other.LoadReport, Qt::LeftButton);
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("调入报表失败")));
    EXPECT_EQ(other.frPreview1->report(), report.prepared());
}

TEST_F(PreviewWindow, FormatButtonOpensTheDesignerAndShowsTheReportAgain)
{
    TprtPreview preview(nullptr, nullptr, &report);
    QTest::mouseClick(preview.btnPrintFormat, Qt::LeftButton);
    EXPECT_EQ(designer.opened, 1);
    // After the designer closes, the preview prepares the report again and shows the retitled
    // first text.
    EXPECT_EQ(preview.frPreview1->report().pages[0].texts().first(), QStringLiteral("改过的标题"));
}

TEST_F(PreviewWindow, DirectPrintNeedsNoDialog)
{
    printDialog.outputFile = dir.filePath(QStringLiteral("direct.pdf"));
    // PrintDirect goes through useDefault and never shows the dialog. It returns false while
    // confirm is off and true once it is on. An empty report also returns false.
    EXPECT_FALSE(PrintDirect(report.prepared()));
    printDialog.confirm = true;
    EXPECT_TRUE(PrintDirect(report.prepared()));
    EXPECT_EQ(printDialog.shown, 0);
    EXPECT_GT(QFile(printDialog.outputFile).size(), 1000);
    EXPECT_FALSE(PrintDirect(PreparedReport()));
}

TEST_F(PreviewWindow, ExitClosesWithOk)
{
    TprtPreview preview(nullptr, &billForm, nullptr);
    preview.show();
    QTest::mouseClick(preview.ExitButton, Qt::LeftButton);
    // Exit accepts the dialog and hides the window.
    EXPECT_EQ(preview.result(), QDialog::Accepted);
    EXPECT_FALSE(preview.isVisible());
}

} // namespace
