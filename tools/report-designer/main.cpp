// report-designer [template.frf]            design a template file (a new one when none is given)
// report-designer --export template.frf out  prepare the template without data and export it
//                                             (.pdf, .png, .jpg, .html, .xlsx or .frp by suffix)
// report-designer --screenshot out.png [template.frf]  save a picture of the designer window
#include "commandline.h"
#include "homefolder.h"
#include "programicon.h"
#include "report.h"
#include "reportdesigner.h"
#include "reportdesignerservice.h"
#include "reportexport.h"
#include "shippedfiles.h"
#include "widgetdialogservice.h"

#include <QApplication>
#include <QTextStream>

namespace {

// The usage text passed to AnswerHelpOrVersion, with %1 as a placeholder. The Chinese text below
// lists the same commands and has to be kept in step with this one.
const char kUsage[] = R"(Usage: %1 [TEMPLATE.frf]
       %1 --export TEMPLATE.frf OUTPUT
       %1 --screenshot PICTURE.png [TEMPLATE.frf]
The report designer of Paxmor: designs print formats and report templates
(.frf). It needs a display.

  %1 [TEMPLATE.frf]
         opens the template (a new one without a file); the designer opens and
         saves in cfg/ of the home folder
  %1 --export TEMPLATE.frf OUTPUT
         prepares the template's pages without data and exports them, as the
         suffix of OUTPUT says: .pdf, .png, .jpg, .html, .xlsx or .frp
  %1 --screenshot PICTURE.png [TEMPLATE.frf]
         saves a picture of the designer window

Options:
  -h, --help     show this help and exit
  --version      show the version and exit

Environment:
  PAXMOR_HOME    the home folder (see paxmor(1)).
)";

const char kUsageChinese[] = R"(用法: %1 [模板.frf]
      %1 --export 模板.frf 输出文件
      %1 --screenshot 图片.png [模板.frf]
Paxmor 的报表设计器: 设计打印格式与报表模板 (.frf)。须有图形界面。

  %1 [模板.frf]
         打开模板 (不给文件时为新模板); 打开与保存的目录是主目录的 cfg/
  %1 --export 模板.frf 输出文件
         不带数据生成模板的页面并导出, 格式按输出文件的后缀:
         .pdf、.png、.jpg、.html、.xlsx 或 .frp
  %1 --screenshot 图片.png [模板.frf]
         把设计器窗口存成图片

选项:
  -h, --help     显示本帮助并退出
  --version      显示版本并退出

环境变量:
  PAXMOR_HOME    主目录 (见 paxmor(1))。
)";

} // namespace

int main(int argc, char **argv)
{
    // Runs before QApplication is built, so help and version need no display. A negative code
    // means neither was asked for, and the program goes on.
    if (const int code = AnswerHelpOrVersion(argc, argv, kUsage, kUsageChinese); code >= 0)
        return code;
    QApplication app(argc, argv);
    app.setWindowIcon(ReportDesignerIcon());
    // mid(1) drops the program's own path, so args[0] is the first argument.
    const QStringList args = app.arguments().mid(1);
    WidgetDialogService dialogs;
    // dialogs lives until main returns, which covers every use of the instance below.
    DialogService::setInstance(&dialogs);

    Report report;
    // Export needs exactly three arguments. With any other count, "--export" falls through and is
    // taken as a template file name below.
    if (args.size() == 3 && args[0] == QLatin1String("--export")) {
        // A failed load or prepare returns 1 without printing anything here; only the export's
        // error text is written to stderr.
        if (!report.loadFromFile(args[1]) || !report.prepare())
            return 1;
        QString error;
        if (!ReportExport::saveBySuffix(report.prepared(), args[2], &error)) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
        return 0;
    }
    // The picture path is args[1] and the template is optional. Without a template, file is empty
    // and a new template is shown.
    const bool screenshot = args.size() >= 2 && args[0] == QLatin1String("--screenshot");
    const QString file = screenshot ? args.value(2) : args.value(0);
    if (!file.isEmpty()) {
        report.fileName = file;
        // The load's result is not checked, so fileName is set even when the file cannot be read.
        report.loadFromFile(file);
    }
    PrepareHomeFolder();  // a first start from the menu finds the shipped templates in the home folder
    ReportDesignerService &designer = ReportDesignerService::instance();
    designer.setFolder(HomePath(QStringLiteral("cfg")));
    designer.setWindowIcon(ReportDesignerIcon());
    // The window is built directly rather than through design. It is shown and given one
    // processEvents pass so that it is laid out before grab, and the exit code reports whether the
    // picture was saved.
    if (screenshot) {
        ReportDesigner window(report, designer);
        window.resize(1280, 800);
        window.show();
        app.processEvents();
        return window.grab().save(args[1]) ? 0 : 1;
    }
    // The result of design is not used, and main returns 0 once design returns.
    designer.design(report, nullptr);
    return 0;
}
