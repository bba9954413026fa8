#pragma once

#include "keyreferences.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QHBoxLayout;
class QPushButton;
class QToolBar;
class QVBoxLayout;
class Recordset;
class TCDBInfo;
class TVXDataSetSpool;
struct FormClass;

// The editor dialog of one master-data row: its data-aware controls show the row of the key
// `keyValue` (a new row when empty) and "保存" writes them back in one transaction. A derived
// editor names its table and key in FILEINFO, places its controls in body() and overrides the
// few operations it needs.
class TbasedataForm : public QDialog {
    Q_OBJECT
public:
    explicit TbasedataForm(QWidget *parent = nullptr);
    ~TbasedataForm() override;

    // ---- state
    QString keyValue;             // key of the row being edited; empty for a new row
    QString initialValues;        // "name=value" lines preset into a new row
    QList<QWidget *> dataPanels;  // containers of the row's controls; empty: the whole dialog
    QPointer<QWidget> firstControl;  // focused again after clearing for the next row
    bool savedAny = false;        // a new row was saved in this dialog
    int changeKind = 0;           // master-data kind announced after a change (0: none)
    QStringList keyList;          // every key in key order, while navigating
    int keyIndex = 0;
    // Where other tables hold the row's values: saving a stored row whose held value changed (a
    // renamed key) carries the new value to every place in the same transaction.
    KeyReferences keyReferences;

    // ---- components
    TCDBInfo *FILEINFO;
    QToolBar *tblBaseBar;  // navigation, hidden unless a derived editor shows it
    QAction *aSave;
    QAction *aExit;
    QAction *aPrint;
    QAction *aLast;
    QAction *aNext;
    QPushButton *btnSave;
    QPushButton *btnExit;
    QPushButton *btnSaveAs;
    QPushButton *btnPrint;

    // The area where a derived editor lays out its controls.
    QWidget *body() const { return m_body; }
    // A data-aware control bound to column, named after it and placed under the column's name in
    // the editor's form.
    template <class Control>
    Control *AddBoundField(const QString &column)
    {
        auto *control = new Control(m_body);
        control->setObjectName(column);
        control->FieldName = column;
        AddFormRow(column, control);
        return control;
    }
    // Adds a row to the editor's form: a form layout on body(), made at the first row.
    void AddFormRow(const QString &caption, QWidget *control);

    // ---- overridable operations, in slot order
    virtual void AfterCreate() {}
    virtual void MasterDataChanged(int kind) {}
    virtual QString GetTableName();
    virtual bool SaveRecord();
    virtual bool AfterSave() { return true; }
    virtual void RecordSaved() {}
    virtual void ClearForNew();
    virtual void LoadRecord();
    virtual bool ValidateRecord();
    virtual bool GetPrintValue(const QString &name, QString &value);
    virtual void LoadKeyList();

    // ---- operator actions
    bool Save();     // "保存"; true when committed
    bool SaveAs();   // "另存新档"
    void Exit();     // "退出" / Esc
    void GoPrior();  // "往前"
    void GoNext();   // "往后"
    void PrintRecord();

    // The trimmed shown text of the control bound to the key column.
    QString ShownKey() const;
    // The control bound to a column, searched through the containers and their children.
    QWidget *ControlOf(const QString &fieldName) const;
    // The containers the protocol messages go to.
    QList<QWidget *> Containers() const;

protected:
    TVXDataSetSpool &pool() const;
    // Creation hook: called by EditMasterRecord once construction is complete.
    void finishCreation();
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend bool EditMasterRecord(const FormClass &, const QString &, const QString &);
    bool saveInTransaction();
    void applyInitialValues();
    void shake();
    void focusFirstControl();
    void announceChange();

    QWidget *m_body;
    QVBoxLayout *m_layout;
    QHBoxLayout *m_buttons;
    bool m_opened = false;
    bool m_created = false;
};

// Creates the editor class's dialog, lets it edit the row of key (new row when empty, preset
// with initialValues) modally and returns whether it closed with Yes, i.e. something was saved.
// A class that is not a master-data editor is created and destroyed unshown: false.
bool EditMasterRecord(const FormClass &editorClass, const QString &key, const QString &initialValues);
