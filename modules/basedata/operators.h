#pragma once

#include "rightspages.h"

#include <QDialog>
#include <QWidget>

class QAction;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace basedata {

class OperatorRules;

// Operators and groups (function 234): the tree of groups with their operators on the left, the
// permission pages of every loaded module on the right (reached through the session's QXPanel),
// where the rights of the chosen operator or group are ticked or set through each box's rights
// menu and saved. Members of 管理组 hold every right whatever their string says.
class TfCZYBiao final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFunction = 234;
    explicit TfCZYBiao(QWidget *parent = nullptr);
    ~TfCZYBiao() override;

    QToolBar *ToolBar1;
    QTreeWidget *treUsers;
    QTabWidget *palRights;
    QAction *aAddGroup;
    QAction *aAddUser;
    QAction *aGroup;
    QAction *aDelete;
    QAction *aPassword;
    QAction *aSaveRights;

    // The name of the chosen row (operator or group), empty when none.
    QString current() const;
    void select(const QString &name);
    void fill();
    RightsPages &pages() { return m_pages; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void currentChanged();
    void addGroup();
    void addUser();
    void changeGroup();
    void removeCurrent();
    void setPassword();
    void saveRights();
    OperatorRules rules() const;

    RightsPages m_pages;
};

// Name, group, note and password (typed twice) of a new operator, the name and note of a new
// group, or the group of an existing operator (withPassword false).
class TfAddCZY final : public QDialog {
    Q_OBJECT
public:
    TfAddCZY(bool group, const QStringList &groups, QWidget *parent = nullptr, bool withPassword = false);
    QLineEdit *edtName;
    QComboBox *cbGroup;  // hidden for a group
    QLineEdit *edtNote;
    QLineEdit *edtPassword;  // hidden unless withPassword
    QLineEdit *edtConfirm;
};

// A new password typed twice (and the current one for one's own).
class TfSetPassword final : public QDialog {
    Q_OBJECT
public:
    TfSetPassword(const QString &name, bool own, QWidget *parent = nullptr);
    QLineEdit *edtOld;  // hidden unless own
    QLineEdit *edtNew;
    QLineEdit *edtConfirm;
};

} // namespace basedata
