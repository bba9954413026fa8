#pragma once

#include "formclassregistry.h"
#include "reportformopening.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class TCDGrid;
class TCDBInfo;
class TVXDataSetSpool;

// The list of one master-data table: a report grid of the columns named by its column list,
// with add, modify, delete and import. A derived list names its table, key, columns and editor
// class; the editor is a TbasedataForm descendant opened through EditMasterRecord.
class TbasebiaoForm : public QWidget, public ReportFormOpening {
    Q_OBJECT
public:
    explicit TbasebiaoForm(QWidget *parent = nullptr);
    ~TbasebiaoForm() override;

    TCDBInfo *FILEINFO;
    TCDGrid *Grid1;
    QPlainTextEdit *meoLogic;  // WHERE condition of the list, empty for none
    QToolBar *ToolBar1;
    QLabel *lblTitle;  // the list's title above the grid, hidden while empty
    QAction *aAdd;
    QAction *aEdit;
    QAction *aDelete;
    QAction *aImport;
    QAction *aRefresh;
    QMenu *GridMenu;

    void setTitle(const QString &title);
    // The form's function number (0: not subject to rights); applies the operator's rights.
    void setFunctionNumber(int number);
    int functionNumber() const { return m_functionNumber; }

    template <class Editor>
    void setEditorClass()
    {
        m_editorClass = FormClass{FormClassRegistry::ClassNameOf(Editor::staticMetaObject.className()),
                                  [](QWidget *parent) -> QWidget * { return new Editor(parent); }};
    }
    void setEditorClass(const FormClass &editorClass) { m_editorClass = editorClass; }
    const FormClass &editorClass() const { return m_editorClass; }

    // ---- operator actions
    void Refresh();
    void AddRecord();
    void ModifyRecord();
    void DeleteRecord();
    void ImportData();
    // The key in the key column of the current line; false when the grid has no key column.
    bool CurrentKey(QString &key) const;

    // ---- the openers' view of a list
    void runDefaultQuery() override { Refresh(); }
    void applyCondition(const QString &condition) override;
    void refreshReport() override { Refresh(); }
    int reportGridRowCount() const override;

protected:
    TVXDataSetSpool &pool() const;
    void showEvent(QShowEvent *event) override;

private:
    FormClass m_editorClass;
    int m_functionNumber = 0;
    bool m_refreshed = false;
};
