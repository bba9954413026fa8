#pragma once

#include "formclassregistry.h"

#include <QDialog>
#include <QPointer>
#include <QVariantList>

class QAction;
class QPushButton;
class TCDGrid;

// What the selection dialog lists: "SELECT columns FROM table [WHERE filter] ORDER BY order|key".
// Table, columns, key and order come from the program; values in the filter are bound from
// filterValues.
struct SelectDataQuery {
    QString table;
    QString keyField;
    QString columns;
    QString filter;
    QVariantList filterValues;
    QString order;
};

// The dialog "选定数据": the rows of a master-data table, whose keys go to a control one after the
// other (add-to mode) or back to the caller (pick mode), with the table's editor at hand to add or
// modify a row.
class TfrmSelectDataForm : public QDialog {
    Q_OBJECT
public:
    enum Mode { ModeAddTo = 1, ModePick = 2 };

    // addDialog: the table's editor class (none when its create is empty); target: the control
    // that receives keys in add-to mode.
    TfrmSelectDataForm(Mode mode, const SelectDataQuery &query, const FormClass &addDialog, int kind,
                       const QString &caption, const QString &initialValue, QWidget *target, QWidget *parent = nullptr);
    ~TfrmSelectDataForm() override;

    TCDGrid *Grid1;
    QPushButton *btnAddTo;
    QPushButton *btnAdd;
    QPushButton *btnModify;
    QAction *aAddTo;
    QAction *aNew;
    QAction *aEdit;
    QAction *aEsc;

    Mode mode() const { return m_mode; }
    int kind() const { return m_kind; }

    // Runs the listing statement and makes the initial value's row current.
    void ListData();
    // The key of a line; empty for the title row or a line without key.
    QString KeyOf(int row) const;
    QString CurrentKey() const;
    // F5: hands the current key over (add-to) or closes (pick).
    void AddTo();
    void NewRecord();
    void ModifyRecord();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void sendToTarget(const QString &key);

    Mode m_mode;
    SelectDataQuery m_query;
    FormClass m_addDialog;
    int m_kind;
    QString m_initialValue;
    QPointer<QWidget> m_target;
};

// ---- openers

// Shows the selection dialog modally in add-to mode for target; addDialogClass is looked up in the
// registry (an unknown name shows "无法加载此功能模块" + name and nothing opens).
void PickIntoControl(QWidget *target, const QString &addDialogClass, int kind, const SelectDataQuery &query,
                     const QString &caption, const QString &initialValue);
// Pick mode: the key of the row current when the dialog closed (empty when none).
QString PickValue(const FormClass &addDialog, int kind, const QString &initialValue, const SelectDataQuery &query,
                  const QString &caption);
QString PickValueByName(const QString &addDialogClass, int kind, const QString &initialValue,
                        const SelectDataQuery &query, const QString &caption);
// EditMasterRecord with the editor class registered under className.
bool OpenAddDialog(const QString &className, const QString &key, const QString &initialValues);
// The supplier list (CGGYSB) into a combo.
void PickSupplier(QWidget *combo, const QString &currentValue);
// The material list (SPMCB) into a bill grid: kind 1 purchasing side (partner = supplier), 2 sales
// side (partner = customer), 0 partnerOrFilter is a filter of the program's own; phantom parts are
// left out unless includeVirtual.
void PickMaterial(QWidget *grid, int kind, const QString &partnerOrFilter, const QString &currentValue,
                  bool includeVirtual);
// The filter PickMaterial lists with.
SelectDataQuery MaterialQuery(int kind, const QString &partnerOrFilter, bool includeVirtual, QString *caption = nullptr);
