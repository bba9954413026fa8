/*
 * Holds the process-wide print dialog seam and the dialog-free direct print. instance returns the
 * installed seam or a built-in one that shows QPrintDialog.
 */
#include "printdialogseam.h"

#include "preparedreport.h"
#include "reportpainter.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

class SystemPrintDialog final : public PrintDialogSeam {
public:
    bool exec(QPrinter &printer, QWidget *parent) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("打印"));
        return dialog.exec() == QDialog::Accepted;
    }
};

PrintDialogSeam *g_seam = nullptr;

} // namespace

PrintDialogSeam &PrintDialogSeam::instance()
{
    static SystemPrintDialog system;
    // The fallback is a function-local static, created on first use and never owned by a caller.
    return g_seam ? *g_seam : system;
}

void PrintDialogSeam::setInstance(PrintDialogSeam *seam) { g_seam = seam; }

bool PrintDirect(const PreparedReport &report, const QString &documentName)
{
    if (report.isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    // SystemPrintDialog keeps the base useDefault, which accepts, so the printer keeps its default
    // settings.
    if (!PrintDialogSeam::instance().useDefault(printer))
        return false;
    return ReportPainter::printPages(printer, report);
}
