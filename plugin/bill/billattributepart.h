#pragma once

#include "billformpart.h"

#include <QString>

class QLineEdit;
class QPushButton;
class QTabWidget;

// The bill's attributes panel panelAttrible ("单据属性", aAttrible or a double-click in the header
// area) with its page "常用" and the edit "打印固定行" (edtPrintRowCount). Concrete bills add their
// own controls directly to panelAttrible: their values are kept in cfg/<form name>.att of the home
// folder, written when the form closes and read back when it is shown.
class BillAttributePart : public BillFormPart {
    Q_OBJECT
public:
    explicit BillAttributePart(TfdCustomBaseClass *form);

    void formShown() override;
    void formClosing() override;

    // The fixed count of grid rows a printed bill has (打印固定行); 0 when none is set.
    int PrintFixedRows() const;

    QTabWidget *pages() const { return m_pages; }
    QLineEdit *edtPrintRowCount() const { return m_printRows; }
    QPushButton *btnOk() const { return m_ok; }

    // cfg/<form name>.att below the home folder.
    QString AttributesFile() const;
    // Shows the panel as a dialog when it holds at least two controls.
    void ShowAttributes();
    void SaveAttributes();
    void RestoreAttributes();

private:
    QTabWidget *m_pages;
    QLineEdit *m_printRows;
    QPushButton *m_ok;
};
