#pragma once

#include "baobiaobaseclass2.h"
#include "formclassregistry.h"
#include "keyreferences.h"

class QAction;

// The list of one master-data table: a report form whose grid shows the columns named by its
// column list, with add, modify, delete and import besides what every report has (conditions,
// column setup, print, export). A derived list names its table, key, columns and editor class;
// the editor is a TbasedataForm descendant opened through EditMasterRecord.
class TbasebiaoForm : public TfbiaoBaseClass2 {
    Q_OBJECT
public:
    explicit TbasebiaoForm(QWidget *parent = nullptr);
    ~TbasebiaoForm() override;

    QAction *aAdd;
    QAction *aEdit;
    QAction *aDelete;
    QAction *aImport;

    // The heading above the grid (also the window caption unless setCaption names another).
    void setTitle(const QString &title);
    // A window caption other than the heading.
    void setCaption(const QString &caption);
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
    // The table's shown columns under the list's condition, in the order of the group columns,
    // totalled.
    void RefreshData() override;
    void Refresh() { RefreshData(); }
    void AddRecord();
    void ModifyRecord();
    void DeleteRecord();
    void ImportData();
    // The key in the key column of the current line; false when the grid has no key column.
    bool CurrentKey(QString &key) const;

    // Where other tables hold this table's values: a row still held somewhere is not deleted, and
    // an import must leave every held value in the table.
    KeyReferences keyReferences;

protected:
    void FormCreated() override;
    // Inside the delete's transaction, before the row goes: false refuses (after saying why).
    virtual bool DeleteAllowed(const QString &key) { return true; }
    // Inside an import's transaction, before it commits: false refuses the whole import with the
    // reason in `error`. By default: every value the references hold is still in the table.
    virtual bool ImportAcceptable(QStringList &messages, QString &error);

private:
    FormClass m_editorClass;
    QString m_caption;
    int m_functionNumber = 0;
};
