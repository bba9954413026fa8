/*
 * Lends a hidden panel of a form to a modal dialog. ShowInPopup moves the panel into a
 * TfrmPopForm, runs it, and then gives the panel back. A control inside the panel ends the dialog
 * through ClosePopup, which finds the dialog among its ancestors.
 */
#include "popupform.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TfrmPopForm::TfrmPopForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint)
{
    setWindowTitle(QStringLiteral("设置报表条件"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The fixed-size constraint makes the dialog take its content's size hint and stops the user
    // from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int ShowInPopup(QWidget *panel, QWidget *ownerForm, const QString &caption, QWidget *focusControl)
{
    // A QPointer, so a home widget that is destroyed while the dialog runs reads as null instead
    // of dangling.
    QPointer<QWidget> home = panel->parentWidget() ? panel->parentWidget() : ownerForm;
    const QPoint position = panel->pos();
    TfrmPopForm dialog;
    dialog.setWindowTitle(caption);
    // Adding the panel to the layout reparents it into the dialog.
    dialog.layout()->addWidget(panel);
    panel->show();
    dialog.adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = dialog.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
    if (focusControl) {
        focusControl->setFocus();
        // Once the dialog is up, in case showing it chose another first control.
        QTimer::singleShot(0, focusControl, [focusControl] { focusControl->setFocus(); });
    }
    const int result = dialog.exec();
    panel->hide();
    dialog.layout()->removeWidget(panel);
    // Reparenting before the stack dialog is destroyed keeps the panel from being deleted with it.
    // The old position is restored because the layout moved the panel.
    panel->setParent(home);
    panel->move(position);
    return result;
}

bool ClosePopup(QWidget *control, int result)
{
    for (QWidget *w = control; w; w = w->parentWidget())
        if (auto *popup = qobject_cast<TfrmPopForm *>(w)) {
            popup->done(result);
            return true;
        }
    return false;
}
