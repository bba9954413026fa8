/*
 * Starts the gallery and, when asked for a screenshot, puts the chosen tab into a state worth
 * showing and saves pictures of it. On tab 0 it moves into a bill grid cell, commits typed text
 * through an input method event and opens the drop-down; on tab 1 it does the same on the customer
 * combo. After 300 ms a timer grabs the window and, on those two tabs, the open list, then quits.
 */
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "gallerywindow.h"
#include "gridhelpers.h"
#include "inplacegrideditor.h"
#include "inplacegridpopup.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTabWidget>
#include <QTimer>

// cdbkit-gallery [--screenshot file.png [tab]]: shows every control with sample data; with
// --screenshot it saves a picture of the given tab (and, on the combo tab, of its open list
// as file-popup.png) and exits.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    GalleryWindow window;
    window.show();
    FocusFirstCell(*window.billGrid());
    const QStringList args = app.arguments();
    const qsizetype shot = args.indexOf(QStringLiteral("--screenshot"));
    // shot > 0 stops the program name from counting as the flag, and a path must follow it. A
    // missing or non-numeric tab argument gives 0.
    if (shot > 0 && shot + 1 < args.size()) {
        const QString path = args.at(shot + 1);
        const int tab = args.value(shot + 2, QStringLiteral("0")).toInt();
        window.tabs()->setCurrentIndex(tab);
        if (tab == 0) {
            TCDBGrid *grid = window.billGrid();
            grid->MoveTo(1, 4);
            grid->InplaceEditor()->setFocus();
            // The text arrives as an input method commit, the way an input method would send it,
            // so the editor handles it as typed input.
            QInputMethodEvent typed;
            typed.setCommitString(QStringLiteral("弹"));
            QCoreApplication::sendEvent(grid->InplaceEditor(), &typed);
            grid->InplaceEditor()->DropDown();
        }
        if (tab == 1) {
            TCDBInplaceGridComboBox *combo = window.customerCombo();
            combo->setFocus();
            QInputMethodEvent typed;
            typed.setCommitString(QStringLiteral("张"));
            QCoreApplication::sendEvent(combo, &typed);
            combo->DropDown();
        }
        // The delay lets the window and the popup lay out and paint before grab. window stays
        // valid here because exec returns only after quit.
        QTimer::singleShot(300, &window, [&window, path, tab] {
            window.grab().save(path);
            if (tab == 0 && window.billGrid()->InplaceEditor()) {
                QString popupPath = path;
                // shots/a.png becomes shots/a-popup.png. Every ".png" in the path is replaced, and
                // a path without one leaves popupPath equal to path.
                popupPath.replace(QStringLiteral(".png"), QStringLiteral("-popup.png"));
                window.billGrid()->InplaceEditor()->Popup()->grab().save(popupPath);
            }
            if (tab == 1) {
                QString popupPath = path;
                popupPath.replace(QStringLiteral(".png"), QStringLiteral("-popup.png"));
                window.customerCombo()->Popup()->grab().save(popupPath);
            }
            QApplication::quit();
        });
    }
    return app.exec();
}
