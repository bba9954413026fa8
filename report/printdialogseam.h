#pragma once

#include <QString>

class PreparedReport;
class QPrinter;
class QWidget;

// The system print dialog behind a seam: the program shows QPrintDialog, tests install a fake
// that answers at once.
class PrintDialogSeam {
public:
    virtual ~PrintDialogSeam() = default;
    // Lets the operator choose printer and pages; true when confirmed.
    virtual bool exec(QPrinter &printer, QWidget *parent) = 0;
    // Readies the printer for a print without a dialog (the default printer); false refuses.
    virtual bool useDefault(QPrinter &printer) { return true; }

    static PrintDialogSeam &instance();
    // Installs a seam (not owned); nullptr restores the system dialog.
    static void setInstance(PrintDialogSeam *seam);
};

// Prints every page of a prepared report on the default printer at once, without a dialog.
// Returns false when there is nothing to print or the printer refused.
bool PrintDirect(const PreparedReport &report, const QString &documentName = {});
