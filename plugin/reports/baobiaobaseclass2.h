#pragma once

#include "baobiaobaseclass.h"
#include "conditionparser.h"
#include "fieldtypecode.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
class TCDBInplaceGridComboBox;

// A report form with a condition builder and the column setup. The condition is a WHERE
// condition without the word WHERE, kept in the memo meoLogic: either built from the report's own
// condition controls in grpDefault ("快捷条件": data-aware controls whose field name is the column
// and whose Hint is the operator), or assembled piece by piece from field, operator and value
// ("自定条件"), or typed. Whatever its origin, the text is read by ParseReportCondition over the
// report's own columns before it runs: the statement gets the rebuilt condition and its bound
// values, and a text the grammar does not take is shown and refused, not run.
class TfbiaoBaseClass2 : public TfbiaoBaseClass {
    Q_OBJECT
public:
    explicit TfbiaoBaseClass2(QWidget *parent = nullptr);

    QRadioButton *radDefault;
    QRadioButton *radUser;
    QGroupBox *grpDefault;
    QGroupBox *grpUser;
    QPlainTextEdit *meoLogic;
    QPushButton *BitBtn3;  // 清空条件
    QComboBox *cGH1;
    QComboBox *cField;     // columns of FILEINFO's table; item data = field-type code
    QComboBox *cLogic;
    QComboBox *cIsValue;
    TCDBInplaceGridComboBox *cValue;
    QComboBox *cGH2;
    QRadioButton *radFull;
    QRadioButton *radAnd;
    QRadioButton *radOr;
    QPushButton *bAdd;
    QCheckBox *chkRefresh;

    // A quick-condition lookup box in grpDefault (a condition box declared for it): bound to the
    // column field, operator "=", typed text accepted, the operator menu on its context menu and
    // Enter confirming, two columns wide. Its list is read from `list` (blank rows kept) when the
    // form is created.
    TCDBInplaceGridComboBox *AddQuickCondition(const QString &caption, const QString &objectName,
                                               const QString &field, int columns, const QString &list = {});

    // The report's current condition as the memo holds it.
    QString Condition() const;
    // The condition read over the report's own columns (OwnColumns). False, after showing the
    // refusal, when the text is not one the grammar takes; the text stays in the memo.
    bool ReadCondition(ParsedCondition &condition);
    // The columns a condition, the grid's layout and the column setup may name: those of
    // FILEINFO's table (read once).
    QStringList OwnColumns();
    void SetCondition(const QString &condition) override;

    // Fills cField with the columns of FILEINFO's table (done at creation; call again when a
    // derived form sets the table later).
    void LoadFieldList();
    // "增加条件": appends field, operator and value with the chosen connector.
    void AddCondition();
    // "栏目设置": the column setup dialog on FILEINFO's table, written into Grid1; then a refresh.
    void SetColumns();

    // The statement of a report over FILEINFO's table: the grid's columns (all when it has none),
    // the condition and the order of the group columns; it fills Grid1 read-only and totals it.
    bool RefreshFromTable();

protected:
    // The columns the column setup offers: those of FILEINFO's table. A report that computes its
    // lines names its own. False (after a message) when they cannot be read.
    virtual bool ReportColumns(TableColumns &columns);
    void BitBtn1Click() override;
    void FormCreated() override;

private:
    void fieldChanged();
    void buildConditionPanel();

    TableColumns m_columns;
    bool m_fieldsLoaded = false;
};
