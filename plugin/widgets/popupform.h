#pragma once

#include <QDialog>
#include <QString>

// The plain dialog that shows a hidden panel of a form: it sizes itself to its content, stands in
// the middle of the screen, has only the system menu and the minimise button, and closes on Esc.
class TfrmPopForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPopForm(QWidget *parent = nullptr);
};

// Shows panel (a hidden panel of ownerForm) as a modal dialog captioned caption, with the focus
// in focusControl when given; afterwards the panel is hidden and back in the widget it came from
// (ownerForm when it had none). Returns the dialog's result: QDialog::Rejected after Esc, or what
// ClosePopup gave.
int ShowInPopup(QWidget *panel, QWidget *ownerForm, const QString &caption, QWidget *focusControl = nullptr);

// Closes the popup dialog that shows the panel holding control with the given result (a button of
// the panel calls this). Returns false when control is not in a popup dialog.
bool ClosePopup(QWidget *control, int result);
