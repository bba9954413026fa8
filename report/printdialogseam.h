#pragma once

class QPrinter;
class QWidget;

// The system print dialog behind a seam: the program shows QPrintDialog, tests install a fake
// that answers at once.
class PrintDialogSeam {
public:
    virtual ~PrintDialogSeam() = default;
    // Lets the operator choose printer and pages; true when confirmed.
    virtual bool exec(QPrinter &printer, QWidget *parent) = 0;

    static PrintDialogSeam &instance();
    // Installs a seam (not owned); nullptr restores the system dialog.
    static void setInstance(PrintDialogSeam *seam);
};
