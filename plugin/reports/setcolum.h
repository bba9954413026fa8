#pragma once

#include "fieldtypecode.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class TVXDataSetSpool;

// "报表项目": which columns of a table a report shows (in the table's column order), which of the
// shown numeric columns are summed, which group the lines (in order) and whether a grand total
// closes the report.
class TfSetColum : public QDialog {
    Q_OBJECT
public:
    TfSetColum(const TableColumns &table, const QString &columns, const QString &groups, bool sumAll,
               const QString &totals, QWidget *parent = nullptr);

    QListWidget *lstField;   // 栏目项: every column, checked = shown; item data = type code
    QListWidget *lstGroup;   // 分栏项
    QListWidget *lstTotal;   // 汇总项: checked = summed
    QToolButton *SpeedButton1;  // >>(&L)
    QToolButton *SpeedButton2;  // <<(&R)
    QCheckBox *chkSumAll;    // 统计总数
    QPushButton *btnOk;      // 确定(&y)
    QPushButton *btnExit;    // 退出(&x)

    // The choice as the caller reads it after confirmation.
    QString Columns() const;  // checked columns in table order joined by ","
    QString Groups() const;   // group columns in order, one per line
    QString Totals() const;   // checked summed columns joined by ","
    bool SumAll() const;

private:
    void fieldChanged(QListWidgetItem *item);
    void addGroup();
    void removeGroup();
    int totalIndex(const QString &name) const;
};

// Runs TfSetColum on the table's columns with the current choice; on confirmation writes the new
// choice back and returns true; on cancel returns false and changes nothing. A table that cannot
// be read is reported ("读数据失败,提示:") and gives false.
bool ChooseReportColumns(TVXDataSetSpool &pool, const QString &table, QString &columns, QString &groups,
                         bool &sumAll, QString &totals, QWidget *parent = nullptr);
// The same over a list of columns that no table holds (a report computed by the program).
bool ChooseReportColumns(const TableColumns &fields, QString &columns, QString &groups, bool &sumAll,
                         QString &totals, QWidget *parent = nullptr);
