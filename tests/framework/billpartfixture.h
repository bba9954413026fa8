#pragma once

#include "billfixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// The bill-form fixture with a home folder of its own (PAXMOR_HOME, for attachtemp/ and cfg/)
// and helpers for the parts' dialogs.
class BillPartTest : public BillFormTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The home folder: a folder inside a temporary folder of the test's own, so that whatever
    // lands next to the home folder is the test's to see (and is removed with it).
    QString home(const QString &relative = {}) const;
    // A file with the given bytes in a folder of the test (outside the home folder).
    QString sourceFile(const QString &name, const QByteArray &bytes);
    // Closes the form's window and lets it be destroyed.
    void closeForm(TfdCustomBaseClass *form);
    // Runs work as soon as a modal dialog is up (inside its event loop), then lets action start it.
    void whileModal(const std::function<void(QWidget *dialog)> &work, const std::function<void()> &action);
    // Clicks the menu's item of that text (the menu is shown).
    void clickMenuItem(QMenu *menu, const QString &text);
    // Clicks a tree node at the centre of its rectangle.
    void clickNode(QTreeWidget *tree, QTreeWidgetItem *node);
    // An operator (or, with an empty group, a group row) in STDLB.
    void addOperator(const QString &name, const QString &group);

    QTemporaryDir homeParent;
    QTemporaryDir sourceDir;

private:
    QByteArray m_previousHome;
    bool m_hadHome = false;
};
