#pragma once

#include "baobiaobaseclass2.h"

#include <QStringList>

class TCDBDateTimePicker;
class TCDBInplaceGridComboBox;

// What a bill list is, written once in the list.
struct BillListDescriptor {
    int function = 0;  // function number: the form's tag and its permission slot
    QString title;
    QString table;      // table or view of the lines
    QString key;        // number column; the current line's key opens the bill
    QString dateField;  // the column For1 and To1 compare
    QString billClass;  // the bill form class the list opens
};

// The base of every bill list: the lines of one kind of bill over a date range (the current
// month at first), from which the bills are opened. A concrete list declares itself (DeclareList),
// its quick conditions (AddQuickCondition of TfbiaoBaseClass2) and its default columns
// (SetDefaultColumns):
//
//   TfbSample::TfbSample(QWidget *parent) : TfbillbiaoBaseClass(parent)
//   {
//       DeclareList({kFunction, u"样品单汇总表"_s, u"YPDB"_s, u"样品单号"_s, u"下单时间"_s, u"TfdSample"_s});
//       cKH = AddQuickCondition(u"客户"_s, u"cKH"_s, u"客户"_s, 1, u"SELECT 客户名 FROM XSKHB ORDER BY 客户名"_s);
//       SetDefaultColumns(u"样品单号,下单时间,客户,金额"_s, {u"金额"_s});
//   }
class TfbillbiaoBaseClass : public TfbiaoBaseClass2 {
    Q_OBJECT
public:
    explicit TfbillbiaoBaseClass(QWidget *parent = nullptr);

    // Tag, title, table, key, the date column of For1 and To1 and the bill class it opens.
    void DeclareList(const BillListDescriptor &list);
    // The designed columns, those titled in totals summed; a stored layout ("栏目设置") replaces them
    // when the form is created.
    void SetDefaultColumns(const QString &columns, const QStringList &totals = {});

    TCDBDateTimePicker *For1;  // 起始时间, Hint ">="
    TCDBDateTimePicker *To1;   // Hint "<="
    QAction *aAdd;
    QAction *aEdit;
    QString BillClassName;

    // The key column's value in the current line; empty on a total row, without a current line or
    // without a column titled FILEINFO's KeyFieldName.
    QString GetCurrentKey() const;
    // Opens the bill form class with the bill of that number (an empty bill for an empty key).
    void OpenDocument(const QString &key) override;
    void RefreshData() override;

protected:
    void FormCreated() override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};
