// report-designer [template.frf]            design a template file (a new one when none is given)
// report-designer --export template.frf out  prepare the template without data and export it
//                                             (.pdf, .png, .jpg, .html, .xlsx or .frp by suffix)
// report-designer --screenshot out.png [template.frf]  save a picture of the designer window
#include "homefolder.h"
#include "report.h"
#include "reportdesigner.h"
#include "reportdesignerservice.h"
#include "reportexport.h"
#include "shippedfiles.h"
#include "widgetdialogservice.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    WidgetDialogService dialogs;
    DialogService::setInstance(&dialogs);

    Report report;
    if (args.size() == 3 && args[0] == QLatin1String("--export")) {
        if (!report.loadFromFile(args[1]) || !report.prepare())
            return 1;
        QString error;
        if (!ReportExport::saveBySuffix(report.prepared(), args[2], &error)) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
        return 0;
    }
    const bool screenshot = args.size() >= 2 && args[0] == QLatin1String("--screenshot");
    const QString file = screenshot ? args.value(2) : args.value(0);
    if (!file.isEmpty()) {
        report.fileName = file;
        report.loadFromFile(file);
    }
    PrepareHomeFolder();  // a first start from the menu finds the shipped templates in the home folder
    ReportDesignerService &designer = ReportDesignerService::instance();
    designer.setFolder(HomePath(QStringLiteral("cfg")));
    if (screenshot) {
        ReportDesigner window(report, designer);
        window.resize(1280, 800);
        window.show();
        app.processEvents();
        return window.grab().save(args[1]) ? 0 : 1;
    }
    designer.design(report, nullptr);
    return 0;
}
