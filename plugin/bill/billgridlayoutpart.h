#pragma once

#include "billformpart.h"

class QMenu;
class QPushButton;
class QTreeWidget;

// Stored layouts of the bill grid (column order, visibility, widths) in BILL_FACE_B, for all
// operators ("全部用户", level 0), a user group (1) or one operator (2). The layout is applied when
// the form is created (unless Shift is held). The operator named "管理员" gets the column menu
// popmenuGridField on a right click in the grid's header: "赋位栏格式给操作员" opens the panel
// panelgridfieldSet (tree of groups and operators, store and clear buttons), and one checked item
// per column shows or hides it.
class BillGridLayoutPart : public BillFormPart {
    Q_OBJECT
public:
    explicit BillGridLayoutPart(TfdCustomBaseClass *form);

    void formCreated(bool shiftDown) override;

    QMenu *popmenuGridField() const { return m_menu; }
    QTreeWidget *treeSet() const { return m_tree; }
    QPushButton *btnStore() const { return m_store; }
    QPushButton *btnClear() const { return m_clear; }
    QPushButton *btnExit() const { return m_exit; }

    // Reads the first stored layout for the operator, his group or all operators (in the order of
    // their levels) into the grid. A damaged layout is skipped with a warning in the log.
    void ApplyLayout();
    // "赋位栏格式给操作员": the panel as a dialog.
    void ShowLayoutPanel();
    // "赋当前格式" / "清除栏格式" for the selected node of the tree.
    void StoreLayout();
    void ClearLayout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowColumnMenu(const QPoint &globalPos);
    void BuildColumnMenu();
    void BuildTree();

    QMenu *m_menu;
    QTreeWidget *m_tree;
    QPushButton *m_store;
    QPushButton *m_clear;
    QPushButton *m_exit;
    bool m_menuBuilt = false;
};
